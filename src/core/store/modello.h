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

}  // namespace nolk
