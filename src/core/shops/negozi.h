#pragma once

// The shops of the workspace: the `Shop` row the shop editor shows and
// writes, a new shop with its starting values, the zone's shop list,
// deletion, the change of number and the removal of a sold object or a
// bought type. Every function runs inside the caller's Database handle, so
// one user action is one transaction.

#include "shops/frasi.h"
#include "store/database.h"
#include "store/zone.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace nolk {

inline constexpr int PostiNegozio = 5;

// One row of table `Shop`.
struct Negozio {
    qint64 vnum = 0;                                  // Vnum
    qint64 zona = 0;                                  // Zona
    std::array<qint64, PostiNegozio> vendo{};         // Vendo0..Vendo4: object vnums, 0 = empty slot
    std::array<qint64, PostiNegozio> compro{};        // Compro0..Compro4: object type codes, 0 = empty slot
    double magg = 0;                                  // Magg: price asked = real price x Magg
    double rid = 0;                                   // Rid: price paid = real price x Rid
    std::array<QString, NumeroFrasiNegozio> frasi{};  // Messaggio0..Messaggio6
    qint64 tempra1 = 0;                               // Tempra1
    qint64 tempra2 = 0;                               // Tempra2
    qint64 vnumMob = 0;                               // VnumMob: the shopkeeper, 0 = none
    qint64 vnumRoom = 0;                              // VnumRoom: the shop's room, 0 = none
    qint64 open1 = 0;                                 // Open1: morning opening, 0..23
    qint64 close1 = 0;                                // Close1: lunch closing, 1..24
    qint64 open2 = 0;                                 // Open2: afternoon opening, 0..23
    qint64 close2 = 0;                                // Close2: evening closing, 1..24
    bool inventario = false;                          // Inventario = 1: closed for stocktaking
    bool corretto = false;                            // Corretto = 1: marked as revised
};

// A new shop of the zone as ShopVuoto writes it: selling at 150 %, buying
// at 70 %, open 5-13 and 14-23, the keeper's default sentences.
Negozio NegozioVuoto(qint64 vnum, qint64 zona);

// The shop with that number. Numbers are unique, but an imported workspace
// may hold two rows with one number: the first stored row is the shop, here
// and in every write below.
std::optional<Negozio> TrovaNegozio(Database& db, qint64 vnum);
bool NegozioEsiste(Database& db, qint64 vnum);

// Adds a shop with the starting values at the first free shop number of the
// zone's range and returns that number; nothing (and nothing written) when
// every number of the range is used.
std::optional<qint64> ShopVuoto(Database& db, qint64 zona);

// Writes every field of the shop but its zone. False when no shop has that
// number any more: nothing is written then, the row is not recreated.
bool ScriviNegozio(Database& db, const Negozio& n);

// Removes the shop's row; nothing else names a shop. False when no shop has
// that number.
bool EliminaNegozio(Database& db, qint64 vnum);

// The zone's shops by number: "  7  [Stanza:   3 - Bottega]  [Mob : 1201 - Mercante]".
QList<VoceElenco> ElencoNegozi(Database& db, qint64 zona);

// Change of a shop's number. Shops have their own numbers, not tied to the
// zone's range: only a number another shop uses is refused. With no shop
// (`vecchio` empty) a new shop with the starting values is added under the
// new number in `zona`.
EsitoCambioVnum CambiaNumeroNegozio(Database& db, qint64 zona, std::optional<qint64> vecchio, qint64 nuovo);

// Removes a sold object (`Vendo`) or a bought type (`Compro`) from the
// stored row: the slot holding `valore` is found in the row itself (an
// imported row may have empty slots before full ones), cleared, and the
// remaining entries move up so that the row is filled from its first slot.
// False when the shop or the value is not there.
enum class ElencoNegozio { Vendita, Acquisto };
bool RimuoviDalNegozio(Database& db, qint64 vnum, ElencoNegozio elenco, qint64 valore);

}  // namespace nolk
