#pragma once

// The rooms of the workspace: the `Room` row the room editor shows and
// saves, the room list of a zone, deletion and the change of vnum. Creating
// a room stays NuovaStanza's job (store/ricerche.h). Every function runs
// inside the caller's Database handle, so one user action is one
// transaction.

#include "store/database.h"
#include "store/zone.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace nolk {

// One row of table `Room`.
struct Stanza {
    qint64 vnum = 0;                    // Vnum
    qint64 zona = 0;                    // Zona
    QString titolo;                     // Titolo
    QString descrizione;                // Descr
    qint64 settore = 0;                 // Sector
    qint64 flag = 0;                    // RoomFlag: a flag set, up to 4294967295
    qint64 flag2 = 0;                   // RoomFlag2
    bool teletrasporto = false;         // TlpOn = 1
    qint64 tlpFlag = 0;                 // tlpflag
    qint64 tlpTempo = 0;                // TlpTIme
    qint64 tlpVnum = 0;                 // TlpVnum
    qint64 tlpConteggio = 0;            // TlpCount
    qint64 velocitaCorrente = 0;        // RiverSpeed
    qint64 direzioneCorrente = 0;       // RiverDir
    qint64 tunnel = 0;                  // tunnel
    qint64 procedura = 0;               // Spec: a RoomSP number, 0 for none
    std::array<qint64, 4> parametri{};  // Param1..Param4
    QString mudprog;                    // MUDprg
    QString nota;                       // Note
    bool corretto = false;              // Corretto = 1
};

// Sectors whose rooms have a water current.
inline constexpr qint64 SettoreAcquaBarca = 7;
inline constexpr qint64 SettoreSubacqueo = 9;
bool SettoreConCorrente(qint64 settore);
// The speeds the current control offers.
inline constexpr int VelocitaCorrenteMassima = 300;

// The room with that vnum. Vnums are unique, but an imported workspace may
// hold two rows with one vnum: the first stored row is the room, here and in
// every write below.
std::optional<Stanza> TrovaStanza(Database& db, qint64 vnum);
bool StanzaEsiste(Database& db, qint64 vnum);

// Writes what the room window edits (title, description, sector, flags,
// tunnel, current, teleport, note, reviewed mark) into the room's row.
// Vnum, zone, special procedure and mudprog belong to other actions. False
// when no room has that vnum any more: nothing is written then, the row is
// not recreated.
bool SalvaStanza(Database& db, const Stanza& s);

// Removes the room with what belongs to it: its exits and those of other
// rooms that lead to it, its extra descriptions, door states and loads;
// teleports, portals and shops that named it lose it (EliminaElemento). A
// room created later with the same vnum starts bare. False when no room
// has that vnum.
bool EliminaStanza(Database& db, qint64 vnum);

// The rooms of a zone by vnum, each row reading "  7  -  title" (vnums
// below 10 get two leading blanks, so that short and long vnums line up).
QList<VoceElenco> ElencoStanze(Database& db, qint64 zona);

// Change of a room's vnum: its exits, the exits and teleports that lead to
// it, its extra descriptions, door states and loads, portals and shops
// follow the new number.
EsitoCambioVnum CambiaVnumStanza(Database& db, qint64 zona, qint64 vecchio, qint64 nuovo);

// The extra descriptions of a room in stored order: their ID and keywords.
QList<VoceElenco> ExtradescrizioniStanza(Database& db, qint64 vnum);

}  // namespace nolk
