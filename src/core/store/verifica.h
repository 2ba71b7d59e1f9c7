#pragma once

// The check a workspace file passes before the editor or nolk-cli works on
// it. A workspace comes from outside (a builder's .nolk file, a copy made by
// hand): it must hold our tables, columns and indexes and nothing else, since
// a trigger or a view would run or answer in place of the data the editor
// thinks it reads and writes.

#include <QString>
#include <optional>

namespace nolk {

// Opens `percorso` read-only (it is never changed nor created) and returns
// nothing when it is a sound workspace, or the reason in Italian when it is
// not: damaged, not a database, a trigger, a view, or a table, column or
// index of its own. Never throws.
std::optional<QString> VerificaWorkspace(const QString& percorso);

// "Il file ... non e' un database di Nolk Editor utilizzabile: <motivo>."
QString MessaggioWorkspaceNonValido(const QString& percorso, const QString& motivo);

}  // namespace nolk
