#pragma once

#include "map/disegno.h"
#include "map/mappa.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class frmMappa;
}

namespace nolk {

class VistaMappa;
class Database;
struct Stanza;

// "Mappa della zona": the zone laid out on a grid, beside the editor
// windows. It follows the room editor (the room shown there is marked, its
// zone and level are shown) and edits through it: a click shows a room, a
// drag from a room's side digs a new room or links two rooms, a drag of a
// room moves it on the map. Each edit is one transaction.
class frmMappa : public QWidget {
    Q_OBJECT
public:
    explicit frmMappa(QWidget* parent = nullptr);
    ~frmMappa() override;

    // Shows the program's one map window, beside the editor windows, on the
    // zone of the room the room editor shows (or the current zone), and
    // returns it.
    static frmMappa* Apri(QWidget* padre);

    // Reads zone `zona` from the workspace and draws it.
    void MostraZona(qint64 zona);
    // Reads the shown zone again (after the workspace changed).
    void Aggiorna();
    // Marks room `vnum` as the one the room editor shows, moving to its
    // zone and level.
    void SeguiStanza(qint64 vnum);

    const DatiMappa& Dati() const { return dati_; }
    // The room marked as the one the room editor shows.
    std::optional<qint64> StanzaEvidenziata() const { return evidenze_.mostrata; }
    VistaMappa* Vista() const;

public slots:
    void cmbLivello_Change(int indice);
    void cmdZoomPiu_Click();
    void cmdZoomMeno_Click();
    void cmdEsportaPng_Click();
    void cmdEsportaSvg_Click();
    // What the view's gestures ask for.
    void ScegliStanza(qint64 vnum);
    void Scava(qint64 da, int direzione, nolk::Cella cella);
    void Collega(qint64 da, int direzione, qint64 a);
    void Sposta(qint64 vnum, nolk::Cella cella);

private:
    void disegna();
    void esporta(bool png);
    // False, after telling the builder, when room `da` already has an exit
    // towards `direzione`: the map never replaces one.
    bool direzioneLibera(Database& db, qint64 da, int direzione);
    // An edit from side `direzione` of room `da` (a dig, a link) as one
    // transaction: the side must be free and the room still there;
    // `azione` writes and returns the action's label, or "" to store
    // nothing. The map is read again afterwards.
    void dalLato(qint64 da, int direzione,
                 const std::function<QString(Database&, const Stanza&, bool opposta)>& azione);

    std::unique_ptr<Ui::frmMappa> ui_;
    DatiMappa dati_;
    EvidenzeMappa evidenze_;
    int livello_ = 0;
    bool riempimento_ = false;
};

}  // namespace nolk
