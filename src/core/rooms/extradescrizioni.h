#pragma once

// Extra descriptions of rooms (`RoomDescr`) and objects (`ObjDescr`): the
// two tables have the same columns and are edited by the same screen.

#include "store/database.h"

#include <QString>
#include <optional>

namespace nolk {

enum class TabellaExtradescrizioni { Stanze, Oggetti };

struct Extradescrizione {
    qint64 id = 0;  // ID; 0 for one not stored yet
    qint64 vnum = 0;
    QString parole;  // Keywords
    QString testo;   // Testo, with its colour codes
    // Tipo: "F" when the text may hold a tilde, "E" otherwise.
    bool conTilde = false;
};

std::optional<Extradescrizione> TrovaExtradescrizione(Database& db, TabellaExtradescrizioni t, qint64 id);
// Updates the row of `e.id`, or adds one when `e.id` is 0 or its row has
// gone (another window may have deleted it meanwhile); returns the row's ID.
qint64 SalvaExtradescrizione(Database& db, TabellaExtradescrizioni t, const Extradescrizione& e);
void EliminaExtradescrizione(Database& db, TabellaExtradescrizioni t, qint64 id);

}  // namespace nolk
