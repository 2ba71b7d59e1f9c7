#pragma once

// Recording of the builder's actions. A write handle on the workspace
// watches its own transaction through SQLite's session extension; at commit
// the changeset of what it changed is stored, with the action's Italian
// label, in the workspace's history table, in the same transaction. Undo and
// redo (history/cronologia.h) apply those changesets backwards and forwards.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;
struct sqlite3_session;

namespace nolk {

class Database;

// The history table of the workspace.
inline const QString TabellaCronologia = QStringLiteral("Cronologia");
// The index of the history on the size of each action: the bounds below are
// summed over it without reading the changesets. A file handed over as .nolk
// leaves it out with the history, and gets it back when it becomes the
// workspace (store/struttura.h).
inline const QString IndiceCronologia = QStringLiteral("Cronologia_Dimensione");
// The label of an action whose handle was given none: the change is still
// recorded, and can be undone, under this name.
inline const QString EtichettaGenerica = QStringLiteral("Modifica del database di lavoro");

// The history keeps at most this many actions and this many bytes of
// changesets, whichever comes first; the oldest go first, and one action
// larger than the byte bound alone is kept as the only entry.
inline constexpr int MassimoAzioni = 1000;
inline constexpr qint64 MassimoByteCronologia = 20LL * 1024 * 1024;

// Tables whose changes are never recorded: the history itself (undoing it
// would undo the undo) and the tables that are rebuilt from the others.
const QStringList& TabelleNonRegistrate();

// Nothing when the SQLite the program runs with can record changes (the
// session extension and the pre-update hook are compiled in), or the Italian
// message that says it cannot. Start-up and nolk-cli refuse to work without.
std::optional<QString> ControllaRegistrazione();

// The session of one write handle: what its transaction changed, table by
// table, from the moment it was created. Owned by the Database.
class Registrazione {
public:
    explicit Registrazione(sqlite3* db);
    ~Registrazione();
    Registrazione(const Registrazione&) = delete;
    Registrazione& operator=(const Registrazione&) = delete;

    // The changeset of everything recorded so far; empty when nothing
    // changed (an UPDATE that stored the same values changes nothing).
    QByteArray modifiche();

private:
    sqlite3_session* sessione_ = nullptr;
};

// Whether the file `db` is open on has the history table (a file of the
// earlier layout, not brought up, has none). Read from the connection's
// schema, without a query.
bool HaCronologia(Database& db);

// Stores `modifiche` as the newest action of the history of the database
// `db` is open on, with `etichetta`, inside the transaction the handle holds:
// the actions undone before it can no longer be redone and go, and the
// oldest go when the history passes its bounds. Does nothing when the file
// has no history table (a file of the earlier layout, not brought up).
void SalvaNellaCronologia(Database& db, const QByteArray& modifiche, const QString& etichetta);

}  // namespace nolk
