#pragma once

// Workspaces for the zone check: a zone built as a careful builder builds
// one, and a zone that plants one fault of every code of the check.

#include <QtGlobal>

namespace nolk {
class Database;
}

namespace nolk::test {

// Zone 20 (2000-2099): three rooms joined both ways, a locked door on both
// sides of a passage with a real key and the same reset state, a
// shopkeeper placed in his shop, a container with its content, a worn
// sword, closed colours, a mudprog attachment as the mudprog screen writes
// it. Nothing of it is an error or a warning.
void ZonaPulita(Database& db);

// Zone 30 (3000-3099), zone 31 (3100 alone, full) and a mob of zone 70,
// which does not exist: one fault of every code of the check, each at the
// element the check's tests name.
void ZonaGuasta(Database& db);

// Adds an exit (Normale 1) with its door bits and key.
void Esce(Database& db, qint64 vnum, int dir, qint64 destinazione, qint64 porta = 0, qint64 chiave = 0);

}  // namespace nolk::test
