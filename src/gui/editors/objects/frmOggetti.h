#pragma once

#include "editors/comandi.h"
#include "editors/finestra.h"
#include "objects/oggetti.h"

#include <array>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace Ui {
class frmOggetti;
}

namespace nolk {

class Database;
class NavigazioneElementi;

// The object editor: one object of the current zone at a time, with the
// zone's object list beside it. The controls are the only copy of the
// object; every action that leaves the object writes them back first.
class frmOggetti : public FinestraEditor {
    Q_OBJECT
public:
    explicit frmOggetti(QWidget* parent = nullptr);
    ~frmOggetti() override;

    // Shows the object with that vnum; false, with nothing changed, when no
    // object has it.
    bool LeggiOggetto(qint64 vnum);
    // Switching to this window: shows the current zone's first object, or
    // keeps the screen when the window already shows that zone.
    void RichiamaOBJ();
    void SalvaElemento() override;
    void EliminaElemento() override;
    void DuplicaElemento() override;
    void NuovoElemento() override { cmdNuovo_Click(); }
    void InserisciMudprog() override { cmdMudprog_Click(); }
    void AssociaProceduraSpeciale() override { cmdProceduraSpeciale_Click(); }
    void Richiama() override { RichiamaOBJ(); }
    bool VaiAElemento(qint64 vnum) override { return salvaPrimaDiLasciare() && LeggiOggetto(vnum); }
    bool LeggiElemento(qint64 vnum) override { return LeggiOggetto(vnum); }
    // Stores the element on screen before the program ends.
    bool PrimaDiUscire() override;
    // Forgets the object on screen without storing it.
    void Ricarica() override;
    // A container's key or a portal's room on screen follows the element it
    // names.
    void SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo) override;
    // Refills the list of the object's extra descriptions.
    void LeggiExtradescrizione();
    // Rewrites the explanation of the four values from the type and the
    // boxes, writing back the corrections it makes (as when a value box is
    // left).
    void SpiegaValori();
    // The object whose values the controls hold.
    std::optional<qint64> VnumMostrato() const { return mostrato_; }

public slots:
    void cmdNuovo_Click();
    void cmdSalva_Click();
    void LblVnum_Click();
    void cmbTipo_Click();
    void cmdValori_Click(int posizione);
    void LblProprieta1_Click();
    void LblProprieta2_Click();
    void LblPosizioni_Click();
    void cmdTipoMetallo_Click();
    void lblSlot_Click(int slot);
    void cmdImposta_Click();
    void lblNuovaExtra_Click();
    void cmdMudprog_Click();
    void cmdProceduraSpeciale_Click();

private:
    EsitoScrittura salva();
    bool salvaPrimaDiLasciare();
    Oggetto oggettoDaControlli() const;
    bool controllaValori(const Oggetto& o);

    bool mostra(Database& db, qint64 vnum);
    void mostra(Database& db, const Oggetto& o);
    void mostraPrimoOggetto(qint64 zona);
    // The zone `zona` with no object on screen.
    void mostraVuota(Database& db, qint64 zona);
    void riempiElencoOggetti(Database& db, qint64 zona);
    // Applies the type table: captions, starting values, enabled boxes.
    void scegliTipo(qint64 tipo);
    qint64 tipoMostrato() const;
    void aggiornaPosizioni();
    void aggiornaProprieta1();
    void aggiornaProprieta2();
    // Metal fields on or off with the "Metallico" property; off clears them.
    void abilitaMetallo(bool metallico);
    // The first value and its "+" of a weapon follow "Si puo' LANCIARE".
    void abilitaLancio();
    void aggiornaPeso();
    void mostraModificatori(Database& db, qint64 vnum);
    void deselezionaSlot();
    void apriExtradescrizione(std::optional<qint64> id);
    void arrotondaQuantitaMetallo();
    // Pulls a weight, value, rent or level into its range once its box is
    // left.
    void correggiCasella(QLineEdit* casella);
    // Every correction of a box left, for a save that comes while the
    // caret is still in one.
    void correggiCaselle();
    // The sentence of the four values; with `correggi` the corrections it
    // makes are written back into the boxes.
    void spiega(bool correggi);
    void aggiornaElenco();

    std::unique_ptr<Ui::frmOggetti> ui_;
    NavigazioneElementi* navigazione_ = nullptr;
    std::optional<qint64> mostrato_;
    qint64 zonaMostrata_ = 0;
    // Raised while the controls are filled from a record.
    bool riempimento_ = false;
    // Stored values the controls cannot show (a type above 39, a weight
    // tendency outside the three options): saving keeps them as they are.
    qint64 tipoLetto_ = 0;
    qint64 tendenzaLetta_ = 0;
    int slotSelezionato_ = -1;

    std::array<QLabel*, 4> lblValore_{};
    std::array<QLineEdit*, 4> txtValori_{};
    std::array<QAbstractButton*, 4> cmdValori_{};
    std::array<QAbstractButton*, NumeroSlotModificatori> lblSlot_{};
};

}  // namespace nolk
