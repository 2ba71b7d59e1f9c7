#pragma once

#include "editors/finestra.h"

#include <memory>
#include <optional>
#include <utility>

namespace Ui {
class frmZona;
}

namespace nolk {

class Database;
struct Zona;
enum class Contenitore;

// The zone editor: every zone of the workspace, the properties of the
// selected one, and a read-only overview of what its reset puts in each
// room. Selecting a zone makes it the current zone of every window.
class frmZona : public FinestraEditor {
    Q_OBJECT
public:
    explicit frmZona(QWidget* parent = nullptr);
    ~frmZona() override;

    // Refills the zone list and selects the current zone (or the first).
    void CaricaElencoZone();
    // Stores the zone on screen; raises ElementoSalvato when it was stored.
    void SalvaElemento() override;
    // Deletes the selected zone after asking; never the last one.
    void EliminaElemento() override;

    // Gives the selected zone a new number, asked of the builder: every vnum
    // of the zone moves with it. Then the zone list is read again.
    void RinumeraZona() override;

    void NuovoElemento() override { cmdNuovo_Click(); }
    // The zone list read again; nothing shown is stored.
    void Ricarica() override { CaricaElencoZone(); }
    // The overview of the selected zone read again, on the same room.
    void SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo) override;
    // Switching back here: the zone's properties stay as they are on
    // screen, the lists of what the zone holds are read again, so rooms and
    // loads made in the other windows show at once.
    void Richiama() override;
    // Typed edits of the zone are not dropped without a word: "Salvare le
    // modifiche alla zona?" (Si' stores them, No drops them, Annulla stays).
    bool PrimaDiLasciare() override { return ConfermaAbbandono(); }
    bool PrimaDiUscire() override { return ConfermaAbbandono(); }
    bool VaiAElemento(qint64 numero) override;
    // The question above; true when the builder may go on.
    bool ConfermaAbbandono();

public slots:
    void cmdSalva_Click();
    void cmdNuovo_Click();
    void lblDifficolta_Click();
    void lblRinumera_Click() { RinumeraZona(); }
    void lstElencoZone_Click();
    // Another zone chosen in the list: asks about the edits of the one
    // shown first, and stays on it when the builder cancels.
    void lstElencoZone_Cambio();
    void lstStanze_Click();
    void lstMob_Click();
    void lstOggetti_Click();
    void lstMobOggetti_Click();
    void txtLMA_LostFocus();

private:
    void mostraZona(const Zona& z);
    // Stores the controls into zone `numero`; false when refused.
    bool salvaZona(qint64 numero);
    // Everything the builder can change on screen, as one list of texts:
    // equal to what was read means nothing was changed.
    QStringList statoControlli() const;
    Zona zonaDaControlli() const;
    void svuotaZona();
    void riempiZone(bool allineate, std::optional<qint64> daSelezionare);
    void caricaStanze(Database& db, qint64 zona);
    void mostraContenuto(Database& db);
    void mostraOggettiContenuti(Contenitore dove, std::optional<qint64> contenitore);
    // Pulls the maximum access level back into -1 or 1..50.
    void correggiLMA();
    // Checks every typed number against the range of its column; on the
    // first one outside it tells the builder and puts the caret there.
    bool numeriNeiLimiti();

    std::unique_ptr<Ui::frmZona> ui_;
    // The codes read for the two drop-down lists, kept for a stored code
    // that has no entry: saving then writes it back unchanged.
    qint64 modalitaResetLetta_ = 0;
    qint64 civilizzataLetta_ = 0;
    bool correzioneLMA_ = false;
    // The zone whose properties the controls hold, and their state as read.
    std::optional<qint64> zonaMostrata_;
    QStringList statoLetto_;
    // Whose contents lstOggettiContenuti shows: a placed object or an object
    // carried by a placed mob. The same row clicked again loads nothing.
    std::optional<std::pair<Contenitore, qint64>> contenitoreMostrato_;
};

}  // namespace nolk
