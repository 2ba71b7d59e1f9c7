#pragma once

// Renumbering a zone: its number fixes its vnum range, so every vnum of the
// zone and every reference to one moves with it. The whole operation runs
// inside the caller's Database handle: nothing is stored unless the caller
// commits, and a failure part-way leaves the workspace as it was.

#include "store/database.h"

#include <QString>

namespace nolk {

enum class EsitoRinumera {
    Rinumerata,
    NumeroNonValido,  // not a whole number from 1 to 999
    StessoNumero,     // the zone already has that number
    NumeroInUso,      // a zone, or records left by a deleted one, use it
    ZonaInesistente,  // the zone to renumber is gone
};

// A vnum moved from zone `da` to zone `a`: only vnums in the old range
// (da x 100 .. da x 100 + 99) move; any other vnum is returned unchanged.
qint64 VnumRinumerato(qint64 vnum, qint64 da, qint64 a);

// True when zone `numero` exists or any room, object, mob or shop lies in
// its range or carries its number: rows a deleted zone left behind would
// otherwise be merged into the renumbered zone.
bool NumeroZonaOccupato(Database& db, qint64 numero);

// Renumbers zone `zona` to the number typed in `nuovoDigitato` (a whole
// number from 1 to 999, blanks around it allowed). The rows of the zone are
// moved, not copied: rooms, objects, mobs and the shops numbered in its
// range take the new vnums, and their exits, extra descriptions, reset
// records, the keys and destinations in object values and the teleports
// between its rooms follow. References that other zones make to the zone
// follow only when `immortali` (the staff edition). Mudprog texts are not
// touched. Throws DbError; nothing is changed unless the result is
// Rinumerata.
EsitoRinumera RinumeraZona(Database& db, qint64 zona, const QString& nuovoDigitato, bool immortali);

// What the editor says for a refusal; empty for Rinumerata.
QString MessaggioRinumera(EsitoRinumera esito);
// The title of that message box: the used number has its own.
QString TitoloRinumera(EsitoRinumera esito);

}  // namespace nolk
