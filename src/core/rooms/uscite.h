#pragma once

// The exits of rooms (`RoomExit`) and the state the zone reset gives their
// doors (`Zona_Door`): what the exits panel shows, what the direction
// buttons dig, and what the exit editor stores, the opposite exit included.

#include "store/database.h"
#include "store/ricerche.h"
#include "vocab/liste.h"

#include <QString>
#include <array>
#include <optional>

namespace nolk {

inline constexpr int NumeroDirezioni = 6;

// Targets of exits that lead to no room of the workspace.
inline constexpr qint64 VnumSoloDescrizione = -1;
inline constexpr qint64 VnumWilderness = -2;

// Door bits of `DoorFlag`.
inline constexpr qint64 PortaPresente = 1;
inline constexpr qint64 PortaChiusa = 2;
inline constexpr qint64 PortaChiave = 4;
inline constexpr qint64 PortaNascosta = 8;
inline constexpr qint64 PortaRiservata = 16;
inline constexpr qint64 PortaAntiAbilita = 32;

// The door states a reset can set; 3 ("E' indifferente") is never stored.
inline constexpr int PortaAperta = 0;
inline constexpr int PortaResetChiusa = 1;
inline constexpr int PortaResetChiave = 2;

// One row of table `RoomExit`.
struct Uscita {
    qint64 vnum = 0;        // Vnum: the room the exit leaves from
    int direzione = 0;      // Dir
    qint64 vnumUscita = 0;  // VnumExit
    bool normale = true;    // Normale: false for a wilderness exit
    qint64 flagPorta = 0;   // DoorFlag
    qint64 vnumChiave = 0;  // VnumKey
    QString paroleChiave;   // Keywords
    QString descrizione;    // Descr
    qint64 comando = 0;     // Command: the opening action
    qint64 wildNumero = 0;  // WldNumber
    qint64 wildX = 0;       // WldX
    qint64 wildY = 0;       // WldY
    qint64 wildPiano = 0;   // WldZ
};

// The exit of a room in one direction: the first stored row of the pair.
std::optional<Uscita> UscitaStanza(Database& db, qint64 vnum, int direzione);
// The six exits of a room in one statement, indexed by direction.
std::array<std::optional<Uscita>, NumeroDirezioni> UsciteStanza(Database& db, qint64 vnum);

// Which picture the exits panel shows for a door.
enum class FiguraPorta { Nessuna, Porta, Chiave, Nascosta, NascostaChiave };
FiguraPorta FiguraDellaPorta(qint64 flagPorta);

// What ticking a door box also ticks: a closed, locked or pick-proof door
// is a door and is closed; a hidden exit is a door.
qint64 BitPortaImplicati(qint64 bit);

// The door state the zone reset sets for an exit; StatoPortaIndifferente
// when the reset leaves it alone (no row).
int StatoPortaReset(Database& db, qint64 vnum, int direzione);
// Stores the state: "indifferent" removes the row, any other state adds or
// updates it under the given zone.
void ImpostaStatoPortaReset(Database& db, qint64 zona, qint64 vnum, int direzione, int stato);

// The direction buttons' new room: creates a room in `zona` with the
// sector and flags of the room on screen, an exit from `da` towards it and,
// with `opposta`, the exit back (updating one an older workspace may have
// left under that vnum). Exits written here carry only their room,
// direction, target and Normale = 1. Returns the new vnum, or nothing (and
// nothing written) when the zone has no free room vnum.
std::optional<qint64> ScavaStanza(Database& db, qint64 zona, const StanzaCorrente& corrente, qint64 da, int direzione,
                                  bool opposta);

// The exit editor's view of the exit back from its target.
enum class SituazioneOpposta {
    Nessuna,      // no room with the target's vnum, or a wilderness exit: nothing to offer
    DaCreare,     // the target room has no exit in the opposite direction
    DaAllineare,  // it has one that leads back here
    Altrove,      // it has one that leads elsewhere: left alone
};
SituazioneOpposta EsaminaOpposta(Database& db, const Uscita& uscita, qint64 destinazione);

// What the exit editor's OK stores: the exit (added, or the first row of its
// pair updated), its door state, and, when asked, the opposite exit in the
// target room with the same door state. A created opposite exit copies the
// description, words, door, key and action; an aligned one keeps its own
// description. `destinazione` is the target room as typed, before the
// wilderness and description-only overrides.
enum class AzioneOpposta { Nessuna, Crea, Allinea };
void SalvaUscita(Database& db, const Uscita& uscita, qint64 zona, int statoPorta, qint64 destinazione,
                 AzioneOpposta opposta);

// Removes the exit's row. Door states stay: the reset of the zone keeps
// what the builder set until he changes it.
void EliminaUscita(Database& db, qint64 vnum, int direzione);
// True when room `destinazione` has an exit in the opposite direction that
// leads back to `vnum`; EliminaUscitaOpposta removes that exit.
bool OppostaTornaQui(Database& db, qint64 vnum, int direzione, qint64 destinazione);
void EliminaUscitaOpposta(Database& db, qint64 vnum, int direzione, qint64 destinazione);

}  // namespace nolk
