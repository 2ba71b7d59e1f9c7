#pragma once

#include "editors/finestra.h"
#include "shops/negozi.h"

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace Ui {
class frmNegozi;
}

namespace nolk {

class Database;

// The shop editor: one shop of the current zone at a time, with the zone's
// shop list beside it. A zone may have no shop at all; the screen is then
// empty until the builder creates one. The controls are the only copy of
// the shop; leaving it (another shop, a new one, another window) writes
// them back first.
class frmNegozi : public FinestraEditor {
    Q_OBJECT
public:
    explicit frmNegozi(QWidget* parent = nullptr);
    ~frmNegozi() override;

    // Shows the shop with that number; false, with nothing changed, when no
    // shop has it.
    bool LeggiNegozio(qint64 vnum);
    // Writes the shop on screen. False when nothing was written: no shop is
    // shown, a value was refused, or the shop has gone.
    bool ScriviNegozio();
    // Refills the list of the zone's shops.
    void CaricaElencoNegozi();
    // Empties the screen: no shop shown.
    void AzzeraShop();
    // Switching to this window: writes the shop on screen, then shows the
    // current zone's lowest shop when the zone has changed.
    void RichiamaShop();

    void NuovoElemento() override { cmdNuovo_Click(); }
    // Writes the shop on screen; raises ElementoSalvato when it was written.
    void SalvaElemento() override;
    // Deletes the shop on screen after asking, then shows a neighbour.
    void EliminaElemento() override;
    void Richiama() override { RichiamaShop(); }
    bool VaiAElemento(qint64 vnum) override { return scriviPrimaDiLasciare() && LeggiNegozio(vnum); }
    // Stores the element on screen before the program ends.
    bool PrimaDiUscire() override;
    // The current zone's lowest shop, the shop on screen left unwritten.
    void Ricarica() override;
    // The keeper, the place and the sold objects on screen follow the mob,
    // room or object they name.
    void SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo) override;

    std::optional<qint64> NumeroMostrato() const { return mostrato_; }

public slots:
    void cmdNuovo_Click();
    void cmdSalva_Click();
    void LblVnum_Click();
    void txtNegoziante_Click();
    void txtLocazione_Click();
    void lblAggiungiVendo_Click();
    void lblRimuoviVendo_Click();
    void lstVendo_DblClick();
    void lblAggiungiCompro_Click();
    void lblRimuoviCompro_Click();
    void lstCompro_DblClick();

private:
    enum class Scrittura { Scritto, NessunNegozio, Scomparso, Rifiutato };
    Scrittura scrivi();
    // Writes before the window leaves the shop; false when it must stay.
    bool scriviPrimaDiLasciare();
    bool controllaValori(const Negozio& n);
    void segnalaScomparso(qint64 vnum);

    void mostra(Database& db, const Negozio& n);
    bool mostra(Database& db, qint64 vnum);
    void mostraPrimoDellaZona(Database& db, qint64 zona);
    void riempiElencoNegozi(Database& db);
    Negozio negozioDaControlli() const;
    void mostraFattore(QSpinBox* controllo, double fattore, qint64 minimo, qint64 massimo,
                       std::optional<double>& conservato, const QString& suggerimento);

    // The sold and bought lists.
    void togliVuote(QListWidget* lista);
    void aggiungi(QListWidget* lista, const QString& idLista, bool controllaMassimo);
    void rimuovi(QListWidget* lista, ElencoNegozio elenco, qint64 valore);
    void riempiVendo(Database& db, const std::array<qint64, PostiNegozio>& vendo);
    void riempiCompro(const std::array<qint64, PostiNegozio>& compro);

    std::unique_ptr<Ui::frmNegozi> ui_;
    std::array<QLineEdit*, NumeroFrasiNegozio> frasi_{};
    std::optional<qint64> mostrato_;
    qint64 zonaMostrata_ = 0;
    // Stored values the controls cannot show (a factor beyond its control's
    // range or between its steps, an hour or a temper with no entry): the
    // write keeps them while the builder leaves the control alone.
    std::optional<double> maggConservato_;
    std::optional<double> ridConservato_;
    std::array<qint64, 4> oreLette_{};
    std::array<qint64, 2> tempreLette_{};
};

}  // namespace nolk
