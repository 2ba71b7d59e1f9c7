#pragma once

#include "editors/finestra.h"
#include "rooms/stanze.h"
#include "rooms/uscite.h"

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QAbstractButton;
class QRadioButton;

namespace Ui {
class frmStanze;
}

namespace nolk {

class Database;
class NavigazioneElementi;

// The room editor: one room of the current zone at a time, with the zone's
// room list beside it, its exits panel, and the lists of what is loaded in
// it. The controls are the only copy of the room; every action that leaves
// the room writes them back first.
class frmStanze : public FinestraEditor {
    Q_OBJECT
public:
    explicit frmStanze(QWidget* parent = nullptr);
    ~frmStanze() override;

    // Shows the room with that vnum; false, with nothing changed, when no
    // room has it.
    bool LeggiStanza(qint64 vnum);
    // Shows the lowest room of the first zone, asking for a new area while
    // the workspace has no zone and creating a room when the zone has none.
    void LeggiPrimaStanza();
    // Switching to this window: stores the room on screen and shows the
    // room selected in the zone editor, or a sound substitute when that
    // room has gone. The second form takes that selection directly.
    void RichiamaROOM();
    void RichiamaROOM(std::optional<qint64> selezionataInZona);
    // Stores the room on screen; raises ElementoSalvato when it was stored.
    void SalvaElemento() override;
    // Deletes the room on screen after asking, then shows a neighbour.
    void EliminaElemento() override;

    void NuovoElemento() override { cmdNuovo_Click(); }
    void InserisciMudprog() override { cmdMudprog_Click(); }
    void AssociaProceduraSpeciale() override { cmdProceduraSpeciale_Click(); }
    void AggiungiNota() override { lblNota_Click(); }
    void Richiama() override { RichiamaROOM(); }
    bool VaiAElemento(qint64 vnum) override { return salvaPrimaDiLasciare() && LeggiStanza(vnum); }
    // Stores the element on screen before the program ends.
    bool PrimaDiUscire() override;
    // Forgets the room on screen without storing it and shows the first
    // room of the current zone, or of the first zone when the current one
    // is not in the database.
    void Ricarica() override;
    // The room's own teleport, when it leads to the room that changed, and
    // the lists of its exits, extra descriptions and loads.
    void SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo) override;
    // Refills the list of the room's extra descriptions.
    void LeggiExtradescrizione();
    // The flag word on screen: "flag" or "flag2" in any case; nothing for
    // any other name.
    std::optional<qint64> LeggiValoreRoom(const QString& nome) const;
    // The room whose values the controls hold.
    std::optional<qint64> VnumMostrato() const { return mostrata_; }

public slots:
    void cmdNuovo_Click();
    void cmdSalva_Click();
    void lblVnum_Click();
    void cmdDirezione_Click(int direzione);
    void lblDirezione_Click(int direzione);
    void LblTipo_Click();
    void LblTipo2_Click();
    void lblTlpOpzioni_Click();
    void lblTlpProprieta_Click();
    void chkTeletrasporto_Click(bool spuntato);
    void cmbSettore_Click();
    void scrlCorrente_Change(int valore);
    void txtDescrizione_Change();
    void chkUsciteOpposte_Click();
    void lblNuovaExtradescrizione_Click();
    void cmdProceduraSpeciale_Click();
    void cmdMudprog_Click();
    void lblNota_Click();

private:
    enum class Salvataggio { Salvata, NessunaStanza, Scomparsa, Rifiutata };
    Salvataggio salva();
    // Stores before the window leaves the room; false when it must stay.
    bool salvaPrimaDiLasciare();
    bool controllaValori(const Stanza& s);
    void aggiornaElenco();

    void mostra(Database& db, const Stanza& s);
    // Shows the room with that vnum, when there is one.
    bool mostra(Database& db, qint64 vnum);
    Stanza stanzaDaControlli() const;
    StanzaCorrente stanzaCorrente() const;
    qint64 settoreMostrato() const;
    void aggiornaFlag1();
    void aggiornaFlag2();
    void mostraTeletrasporto(const Stanza* s);
    void mostraCorrente(qint64 velocita, qint64 direzione);
    void riempiUscite(Database& db);
    void aggiornaUscite();
    void riempiElencoStanze(Database& db, qint64 zona);
    void coloraNota();
    // The placement screens, on a stored load or a new one; the two load
    // lists are read again afterwards.
    void apriMob(std::optional<qint64> id);
    void apriOggetto(std::optional<qint64> id);
    void riempiCaricamenti();
    // Opens the extra description screen on that row, or on a new one.
    void apriExtradescrizione(std::optional<qint64> id);
    void mostraStanzaEsistente(std::optional<qint64> preferita, qint64 zona);
    std::optional<qint64> stanzaSelezionataInZona() const;

    std::unique_ptr<Ui::frmStanze> ui_;
    NavigazioneElementi* navigazione_ = nullptr;
    std::optional<qint64> mostrata_;
    qint64 zonaMostrata_ = 0;
    // Raised while the controls are filled from a record.
    bool riempimento_ = false;
    // Stored values the controls cannot show (a sector with no entry, a
    // current direction with no button): saving keeps them as they are.
    qint64 settoreLetto_ = 0;
    qint64 direzioneCorrenteLetta_ = 0;
    std::array<std::optional<Uscita>, NumeroDirezioni> uscite_;

    std::array<QAbstractButton*, NumeroDirezioni> cmdDirezione_{};
    std::array<QAbstractButton*, NumeroDirezioni> lblDirezione_{};
    std::array<std::array<QLabel*, 4>, NumeroDirezioni> imgPorta_{};
    std::array<QLabel*, NumeroDirezioni> imgWld_{};
    std::array<QLabel*, NumeroDirezioni> imgExitDesc_{};
    std::array<QRadioButton*, NumeroDirezioni> optCorrente_{};
};

}  // namespace nolk
