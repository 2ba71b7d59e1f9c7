#pragma once

// Undo and redo of the builder's stored actions. Every write to the
// workspace is recorded as one action of the history (store/registrazione.h);
// Annulla applies the inverse of the newest action not yet undone, Ripeti
// applies again the oldest action undone, and a new action drops what was
// undone. The history lives in the workspace and survives a restart.
//
// An action whose rows were changed since in a way its changeset cannot
// apply cleanly is refused and nothing changes. Failures of the database
// throw DbError; refusals are values.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nolk {

class Database;

// The element an action touched, as a window shows it: the table of its main
// row ("Zona", "Room", "Mob", "Obj", "Shop") and its vnum (the zone number
// for "Zona"). Exits, extra descriptions and placements name their room,
// object extra descriptions their object. Empty when the action touched none
// of these.
struct ElementoToccato {
    QString tabella;
    qint64 vnum = 0;
    bool valido() const { return !tabella.isEmpty(); }
    bool operator==(const ElementoToccato&) const = default;
};

// One action of the history.
struct VoceCronologia {
    qint64 id = 0;
    QDateTime quando;
    QString etichetta;
    bool annullata = false;
};

// What an undo or a redo did.
struct EsitoCronologia {
    bool riuscito = false;
    QString messaggio;         // why nothing changed, when not riuscito
    QStringList etichette;     // the actions undone or redone, in the order applied
    ElementoToccato elemento;  // what the last one applied touched, as it now is
};

// The actions of the history, newest first.
QList<VoceCronologia> Cronologia(const QString& percorso);
// The action Annulla would undo, and the one Ripeti would redo.
std::optional<VoceCronologia> DaAnnullare(const QString& percorso);
std::optional<VoceCronologia> DaRipetere(const QString& percorso);

// Whether an undone action waits to be redone, read in `db`: a new action
// would drop it.
bool CiSonoDaRipetere(Database& db);

EsitoCronologia Annulla(const QString& percorso);
EsitoCronologia Ripeti(const QString& percorso);
// Undoes every action newer than `id` and then `id` itself, as one step:
// either all of them are undone or, on a conflict, none.
EsitoCronologia AnnullaFinoA(const QString& percorso, qint64 id);

// The element a changeset touches, read in `db` after it was applied.
ElementoToccato ElementoDelleModifiche(Database& db, const QByteArray& modifiche);

}  // namespace nolk
