#pragma once

// The mobs of the workspace: the `Mob` row the mob editor shows and saves,
// the zone's mob list, duplication, deletion, the change of vnum and the
// search of the mob statistics. Creating a mob stays NuovoMob's job
// (store/ricerche.h). Every function runs inside the caller's Database
// handle, so one user action is one transaction.

#include "store/database.h"
#include "store/zone.h"
#include "worldfiles/regole.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace nolk {

// One row of table `Mob`. An empty (NULL) column reads as 0 or "".
struct Mob {
    qint64 vnum = 0;                    // Vnum
    qint64 zona = 0;                    // Zona
    QString nomi;                       // Keywords
    QString corta;                      // Short
    QString lunga;                      // Long
    QString descrizione;                // Descr
    qint64 allineamento = 0;            // All
    qint64 proprieta1 = 0;              // Act1: a flag set, up to 4294967295
    qint64 proprieta2 = 0;              // Act2
    qint64 alterazioni1 = 0;            // Flag
    qint64 alterazioni2 = 0;            // Flag2
    qint64 resistenze = 0;              // Res
    qint64 immunita = 0;                // Imm
    qint64 suscettibilita = 0;          // Sus
    qint64 livello = 0;                 // livello
    qint64 attacchi = 0;                // Attacchi
    qint64 modificatoreColpire = 0;     // Thac0
    qint64 modificatoreCA = 0;          // AC
    qint64 modificatorePF = 0;          // HP
    qint64 monete = 0;                  // Gold
    qint64 bonusEsperienza = 0;         // Exp
    qint64 dadi = 0;                    // Ndadi
    qint64 facce = 0;                   // Fdadi
    qint64 bonusDanno = 0;              // Bdadi
    qint64 razza = 0;                   // Race
    qint64 sesso = 0;                   // Sex
    qint64 posizione = 0;               // Pos
    qint64 posizioneDefault = 0;        // DefPos
    bool rumoroso = false;              // Rumor = 1
    QString vicino;                     // Vicino
    QString lontano;                    // Lontano
    qint64 clan = 0;                    // Clan
    qint64 procedura = 0;               // Spec: a MobSP number, 0 for none
    std::array<qint64, 4> parametri{};  // Param1..Param4
    QString mudprog;                    // MUDprg
    bool corretto = false;              // Corretto = 1
};

// The mob with that vnum. An imported workspace may hold two rows with one
// vnum: the first stored row is the mob, here and in every write below.
std::optional<Mob> TrovaMob(Database& db, qint64 vnum);
bool MobEsiste(Database& db, qint64 vnum);

// Writes what the mob window edits into the mob's row: everything but the
// vnum, the zone, the special procedure and the mudprog, which belong to
// other actions. Without noises both noise texts are stored empty. False
// when no mob has that vnum any more: nothing is written then.
bool SalvaMob(Database& db, const Mob& m);

// A new mob in `m.zona` at the zone's first free vnum, with every value of
// `m`, special procedure and mudprog included. Returns its vnum.
// Nothing (and nothing written) when the zone has no free mob vnum.
std::optional<qint64> DuplicaMob(Database& db, const Mob& m);

// Removes the mob with its loads (and what they carry and feel) and the
// hates and fears that name it; its shops lose their keeper. False when no
// mob has that vnum.
bool EliminaMob(Database& db, qint64 vnum);

// The mobs of a zone by vnum, each row reading "  7  -  short".
QList<VoceElenco> ElencoMob(Database& db, qint64 zona);

// Change of a mob's vnum: its loads, the shops it keeps and the hates and
// fears that name it follow the new number.
EsitoCambioVnum CambiaVnumMob(Database& db, qint64 zona, qint64 vecchio, qint64 nuovo);

// The search of the mob statistics, over every zone. A filter left empty
// applies no condition.
struct FiltriMob {
    std::optional<qint64> razza;               // Race equal to it
    std::optional<int> classe;                 // bit of Act1 set
    std::optional<qint64> livelloMinimo;       // livello >= it
    std::optional<qint64> allineamentoMinimo;  // All >= it
    std::optional<qint64> attacchiMinimo;      // Attacchi >= it
    // A bit that must be set in each flag set, in the order Act1, Act2,
    // Flag, Flag2, Res, Imm, Sus.
    std::array<std::optional<int>, 7> bit{};
};
enum class OrdineMob { Vnum, Livello, Attacchi, Thac0, Armatura, PuntiFerita, Monete, Esperienza, Razza, Clan };
// The found mobs in that order (vnum ascending, every other order
// descending, ties by vnum); each row is the vnum and `Short`.
QList<VoceElenco> CercaMob(Database& db, const FiltriMob& filtri, OrdineMob ordine);

// One mob of the statistics chart, with the figures the statistics window
// shows for it: the level, the hit points added, the average damage of a
// round and the experience the game gives.
struct PuntoMob {
    qint64 vnum = 0;
    qint64 zona = 0;
    QString corta;
    qint64 livello = 0;
    qint64 puntiFerita = 0;
    float dannoRound = 0;
    qint64 esperienza = 0;
};
// Every mob of the workspace by vnum; a vnum stored twice counts once, as
// the window shows the first row.
QList<PuntoMob> PuntiMob(Database& db);

}  // namespace nolk
