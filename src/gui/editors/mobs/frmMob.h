#pragma once

#include "editors/finestra.h"
#include "mobs/mob.h"

#include <array>
#include <memory>
#include <optional>

class QAbstractButton;
class QLineEdit;
class QListWidget;
class QWidget;

namespace Ui {
class frmMob;
}

namespace nolk {

class Database;
class ListaBit;
class NavigazioneElementi;

// The mob editor: one mob of the current zone at a time, with the zone's
// mob list beside it. The controls are the only copy of the mob; every
// action that leaves the mob writes them back first.
class frmMob : public FinestraEditor {
    Q_OBJECT
public:
    explicit frmMob(QWidget* parent = nullptr);
    ~frmMob() override;

    // Shows the mob with that vnum (-1: the shown zone's lowest); false,
    // with nothing changed, when there is none.
    bool LeggiMob(qint64 vnum);
    // Switching to this window: when the current zone is no longer the
    // shown mob's, stores the mob on screen and shows the zone's first mob,
    // creating one when the zone has none.
    void RichiamaMOB();
    // Stores the mob on screen; raises ElementoSalvato when it was stored.
    void SalvaElemento() override;
    // Deletes the mob on screen after asking, then shows a neighbour.
    void EliminaElemento() override;
    // Copies what the controls hold into a new mob of the zone and shows
    // it. The mob copied is not stored first.
    void DuplicaElemento() override;

    void NuovoElemento() override { cmdNuovo_Click(); }
    void InserisciMudprog() override { cmdMudprog_Click(); }
    void AssociaProceduraSpeciale() override { cmdProceduraSpeciale_Click(); }
    void Richiama() override { RichiamaMOB(); }
    bool VaiAElemento(qint64 vnum) override { return salvaPrimaDiLasciare() && LeggiMob(vnum); }
    bool LeggiElemento(qint64 vnum) override { return LeggiMob(vnum); }
    // Stores the element on screen before the program ends.
    bool PrimaDiUscire() override;
    // The workspace database was replaced: the controls belong to a mob of
    // the old one and are dropped unsaved. The window reads the new one
    // when it is next shown (RichiamaMOB), so a replacement never creates a
    // mob in a zone nobody looked at.
    void Ricarica() override;

    // The mob whose values the controls hold.
    std::optional<qint64> VnumMostrato() const { return mostrato_; }

public slots:
    void cmdNuovo_Click();
    void cmdSalva_Click();
    void lblVnum_Click();
    void cmdProceduraSpeciale_Click();
    void cmdMudprog_Click();
    void cmdExtradescrizione_Click();
    void chkRumori_Click(bool spuntato);
    void lblImpostaFrasi_Click();
    void scrlAllineamento_Change(int valore);
    // The "Imposta" label of flag set `insieme` (0..6: properties 1 and 2,
    // alterations 1 and 2, resistances, immunities, susceptibilities).
    void lblImpostaFlag_Click(int insieme);

private:
    enum class Salvataggio { Salvato, NessunMob, Scomparso, Rifiutato };
    Salvataggio salva();
    bool salvaPrimaDiLasciare();
    bool controllaValori(const Mob& m);

    void mostra(Database& db, const Mob& m);
    bool mostra(Database& db, qint64 vnum);
    // Shows the zone's first mob, creating one when it has none.
    void mostraZona(qint64 zona);
    // The zone `zona` with no mob on screen.
    void mostraVuota(Database& db, qint64 zona);
    // Opening: the current zone, or the first one.
    void mostraZonaCorrente();
    Mob mobDaControlli() const;
    void riempiElencoMob(Database& db, qint64 zona);

    void mostraAllineamento(qint64 valore);
    void aggiornaFlag();
    void aggiornaEsperienza();
    void aggiornaDanno();
    void correggiIntervallo(QLineEdit* casella, qint64 minimo, qint64 massimo);
    // The level and the dice pulled into their ranges: when their box is
    // left, and before a save that comes while the caret is still in one.
    void correggiCaselle();
    void aggiornaElenco();
    void txtNomi_Change();

    struct InsiemeFlag {
        const char* idLista;
        QAbstractButton* imposta;
        QListWidget* lista;
        QLineEdit* valore;
        const ListaBit* bit;
        int quanti;
    };

    std::unique_ptr<Ui::frmMob> ui_;
    NavigazioneElementi* navigazione_ = nullptr;
    std::array<InsiemeFlag, 7> flag_{};
    std::optional<qint64> mostrato_;
    qint64 zonaMostrata_ = 0;
    // Raised while the controls are filled from a record.
    bool riempimento_ = false;
    // Stored codes the lists cannot show (an imported race above 108, a sex
    // or position with no entry): saving keeps them while no entry is
    // chosen.
    qint64 razzaLetta_ = 0;
    qint64 sessoLetto_ = 0;
    qint64 posizioneLetta_ = 0;
    qint64 posizioneDefaultLetta_ = 0;
};

}  // namespace nolk
