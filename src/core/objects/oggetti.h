#pragma once

// The objects of the workspace: the `Obj` row the object editor shows and
// saves, the object list of a zone, duplication, deletion, the change of
// vnum, the extra descriptions of an object and its five modifier slots.
// Creating an object stays NuovoOggetto's job (store/ricerche.h). Every
// function runs inside the caller's Database handle, so one user action is
// one transaction.

#include "store/database.h"
#include "store/zone.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace nolk {

inline constexpr int NumeroSlotModificatori = 5;

struct Modificatore {
    qint64 apply = 0;   // ApplyN: a code of the modifier list, 0 for none
    qint64 valore = 0;  // ModN
    bool operator==(const Modificatore&) const = default;
};

// One row of table `Obj`.
struct Oggetto {
    qint64 vnum = 0;                                                  // Vnum
    qint64 zona = 0;                                                  // Zone
    QString nomi;                                                     // Keywords
    QString corta;                                                    // Short
    QString lunga;                                                    // Long
    QString azione;                                                   // Action
    qint64 tipo = 0;                                                  // Type
    qint64 flag = 0;                                                  // Flag: a flag set, up to 4294967295
    qint64 flag2 = 0;                                                 // Proprieta2
    qint64 indossabile = 0;                                           // Wear
    std::array<qint64, 4> valori{};                                   // Val1..Val4
    qint64 peso = 0;                                                  // Peso
    qint64 tendenzaPeso = 0;                                          // Tendenza_peso: 0 normal, 1 light, 2 heavy
    qint64 costo = 0;                                                 // Costo
    qint64 affitto = 0;                                               // Affitto
    qint64 livelloMin = 0;                                            // LivelloMin
    qint64 livelloMax = 0;                                            // LivelloMax
    qint64 durata = 0;                                                // Durata
    qint64 sesso = 0;                                                 // Sex
    qint64 tipoMetallo = 0;                                           // TipoMetallo
    qint64 quantitaMetallo = 0;                                       // QuantitaMetallo
    std::array<Modificatore, NumeroSlotModificatori> modificatori{};  // Apply1/Mod1 .. Apply5/Mod5
    qint64 procedura = 0;                                             // SpecProc
    std::array<qint64, 4> parametri{};                                // Param1..Param4
    QString mudprog;                                                  // MUDprg
    bool corretto = false;                                            // Corretto = 1
    qint64 livello = 0;                                               // livello: the older single level column
};

// The object with that vnum: the first stored row when an import left two.
std::optional<Oggetto> TrovaOggetto(Database& db, qint64 vnum);
bool OggettoEsiste(Database& db, qint64 vnum);

// Writes what the object window edits into the object's row: everything but
// the vnum, the modifier slots, the special procedure and the mudprog, which
// other actions store. False when no object has that vnum any more: nothing
// is written then, the row is not recreated.
bool SalvaOggetto(Database& db, const Oggetto& o);

// A copy of `o` (what the screen holds, not what is stored) under the first
// free vnum of `o.zona`, with the extra descriptions of the object
// `o.vnum`; the copy has no modifiers. Returns the new vnum.
// Nothing (and nothing written) when the zone has no free object vnum.
std::optional<qint64> DuplicaOggetto(Database& db, const Oggetto& o);

// Removes the object with its extra descriptions and every load of it (in
// rooms, on mobs, in containers, and what its own loads contain); keys that
// named it become no key and the shops that sold it close up their slots.
// False when no object has that vnum.
bool EliminaOggetto(Database& db, qint64 vnum);

// The objects of a zone by vnum, each row reading "  7  -  short".
QList<VoceElenco> ElencoOggetti(Database& db, qint64 zona);

// Change of an object's vnum: its loads, equipment, inventory and contents
// (as object and as container), the keys of exits and containers, shop
// slots and extra descriptions follow the new number.
EsitoCambioVnum CambiaVnumOggetto(Database& db, qint64 zona, qint64 vecchio, qint64 nuovo);

// The extra descriptions of an object in ID order: their ID and keywords.
QList<VoceElenco> ExtradescrizioniOggetto(Database& db, qint64 vnum);

// The five slots as stored; nothing when the object has gone.
std::optional<std::array<Modificatore, NumeroSlotModificatori>> LeggiModificatori(Database& db, qint64 vnum);
// Stores one slot (0..4) in place; false when the object has gone.
bool SalvaModificatore(Database& db, qint64 vnum, int slot, const Modificatore& m);

}  // namespace nolk
