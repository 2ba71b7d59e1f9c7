#pragma once

// The six world files of an export run. Each writer reads the records of the
// scope with one statement per table and appends them, in the order the MUD
// server expects, to a FileMondo; the caller decides when the bytes go to a
// device or a file (see esportazione.h for the whole run).

#include "shops/prezzi.h"
#include "store/database.h"
#include "worldfiles/export/scrittura.h"

#include <QString>
#include <array>

namespace nolk {

// Which zones an export covers: one zone, or every zone of the database.
struct AmbitoEsportazione {
    bool tutteLeZone = false;
    qint64 zona = 0;  // the zone's Number, for a single-zone export

    static AmbitoEsportazione Zona(qint64 numero) { return {false, numero}; }
    static AmbitoEsportazione Tutte() { return {true, 0}; }
};

enum class TipoFileMondo { Zone, Stanze, Mob, Oggetti, Negozi, Note };

// The order in which a run writes the files.
inline constexpr std::array<TipoFileMondo, 6> OrdineFileMondo{TipoFileMondo::Zone,   TipoFileMondo::Stanze,
                                                              TipoFileMondo::Mob,    TipoFileMondo::Oggetti,
                                                              TipoFileMondo::Negozi, TipoFileMondo::Note};

// ".zon", ".stn", ".mob", ".ogg", ".neg", ".txt".
QString EstensioneFileMondo(TipoFileMondo tipo);

// Zone headers and reset commands (.zon).
void ScriviFileZone(Database& db, const AmbitoEsportazione& ambito, FileMondo& file);
// Rooms with exits, extra descriptions and mudprogs (.stn).
void ScriviFileStanze(Database& db, const AmbitoEsportazione& ambito, FileMondo& file);
// Mobs (.mob).
void ScriviFileMob(Database& db, const AmbitoEsportazione& ambito, FileMondo& file);
// Objects (.ogg).
void ScriviFileOggetti(Database& db, const AmbitoEsportazione& ambito, FileMondo& file);
// Shops (.neg).
void ScriviFileNegozi(Database& db, const AmbitoEsportazione& ambito, FileMondo& file);
// The staff report of zone data and room notes (.txt).
void ScriviRapportoNote(Database& db, const AmbitoEsportazione& ambito, FileMondo& file);
// The writer of the given kind.
void ScriviFileMondo(Database& db, TipoFileMondo tipo, const AmbitoEsportazione& ambito, FileMondo& file);

}  // namespace nolk
