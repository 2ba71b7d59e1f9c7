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
// index of its own. The search index is accepted only with
// `indiceAmmesso` (the workspace; a .nolk file never carries it) and only
// exactly as the program creates it. Never throws.
std::optional<QString> VerificaWorkspace(const QString& percorso, bool indiceAmmesso = true);

// Rolls back the journal that a program killed while it committed (or a
// power cut) left beside `percorso`, so the file holds what it held before
// the interrupted transaction; SQLite does this at the first read of a
// connection that may write, and a read-only check could not. Nothing
// happens when there is no journal or the journal is a live transaction's.
// Call it only on a file this program may write, holding the workspace's
// lock: a user's .nolk file is never written, its copy is. Never throws: a
// file that cannot be read is left for the check to report.
void RipristinaGiornale(const QString& percorso);

// The version row of the workspace file `percorso`: nothing when it names
// this editor's version, or the message that refuses the file, the same for
// the workspace and for .nolk files. `contatto` is the maintainer's address,
// named in the messages. Never throws.
std::optional<QString> ControllaVersione(const QString& percorso, const QString& contatto);
// "Questo file non e' compatibile con la versione ...": a file the
// maintainer would have to convert.
QString MessaggioFileIncompatibile(const QString& contatto);

// "Il file ... non e' un database di Nolk Editor utilizzabile: <motivo>."
QString MessaggioWorkspaceNonValido(const QString& percorso, const QString& motivo);

}  // namespace nolk
