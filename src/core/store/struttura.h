#pragma once

// The layout of a workspace file. Files of the earlier layout have tables
// without a key of their own and no history table; SQLite's session
// extension records changes only for tables with a declared primary key, so
// such a file is brought up to the current layout when it becomes the
// workspace. Its rows, values and version row stay as they are: the new
// "ID" key names the rowid each row already had.

#include <QString>
#include <QStringList>

namespace nolk {

// The layout of files this editor writes, kept in PRAGMA user_version
// (0 for the earlier layout).
inline constexpr int VersioneStruttura = 1;

// The tables that had no key in the earlier layout and have "ID" now.
const QStringList& TabelleConChiaveAggiunta();

// Brings the workspace file `percorso` up to the current layout, in one
// transaction: every table of TabelleConChiaveAggiunta without its key is rebuilt with one
// (same columns, same rows, same rowids, same indexes), the history table
// and its index are added when missing, and user_version is set. The map's
// positions table is added when missing too, and positions of rooms that no
// longer exist are dropped. A file already current is only read. Call it on
// a file that passed VerificaWorkspace. Throws DbError.
void AggiornaStruttura(const QString& percorso);

// Brings `percorso` up (see AggiornaStruttura) and empties its history:
// called when a file takes the workspace's place (a workspace file opened,
// the reset, an import), which starts a new history. Throws DbError.
void NuovaCronologia(const QString& percorso);

}  // namespace nolk
