#pragma once

#include <QString>

namespace nolk {

// The editor's version mark, stored in every workspace database and file.
inline const QString VersioneEditor = QStringLiteral("2027");
// The maintainer's address, shown wherever builders are told whom to contact.
inline const QString ContattoManutentore = QStringLiteral("staff@sabbiella.it");

// Writes an empty template database at `percorso`: every table, the version
// row and the reference catalogues (spells, special procedures). The file is
// built beside the target and renamed over it, so a failure never leaves half
// a database. Throws DbError.
void CreaDatabaseVuoto(const QString& percorso);

// Names of the tables of a workspace database, in creation order.
QStringList TabelleWorkspace();

// The statements that create an empty workspace's tables and indexes.
QStringList IstruzioniSchema();

class Database;
// Creates table `tabella` (one of the template's, with its indexes) when the
// workspace does not have it yet: a workspace of an earlier edition lacks
// the tables added since. Throws DbError.
void CreaTabellaSeManca(Database& db, const QString& tabella);
// Whether the workspace has table `tabella`.
bool TabellaPresente(Database& db, const QString& tabella);

}  // namespace nolk
