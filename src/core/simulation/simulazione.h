#pragma once

// The reset simulator: a zone's reset rows played forward over a day of
// play, many times, with a seeded random generator of our own, so that a seed
// gives the same figures on every machine and compiler. Players are modelled
// only by two shares: between two resets they pick up part of what lies
// loose and kill part of the mobs. The builder's manual states the rules in
// words; they are the ones written in simulazione.cpp.
//
// Reading the rows (LeggiResetZona) is the only step that touches the
// database; the simulation itself is a pure function of the rows and the
// parameters.

#include "store/database.h"

#include <QtGlobal>
#include <functional>
#include <vector>

namespace nolk {

// A repop rule as the simulator uses it: classic (at most `massimo` copies
// in the world) or, when `percentuali` is not empty, the chance in percent
// of the first, second, ... copy, the last one also for every further copy.
struct RegolaSimulata {
    qint64 massimo = 1;
    std::vector<double> percentuali;
    bool perPercentuale() const { return !percentuali.empty(); }
};

// An object put into a container by a reset row (`Zona_Obj_Cmd`).
struct ContenutoSimulato {
    qint64 oggetto = 0;
    RegolaSimulata repop;
};

// An object a placed mob wears ("E") or carries ("G") (`Zona_Mob_Cmd`).
struct OggettoSuMobSimulato {
    qint64 oggetto = 0;
    bool equipaggiato = false;
    qint64 posizione = 0;  // EqPos, for a worn object
    RegolaSimulata repop;
    std::vector<ContenutoSimulato> contenuti;
};

// A mob placed in a room (`Zona_Mob`), with what it is given.
struct CaricoMobSimulato {
    qint64 id = 0;
    qint64 mob = 0;
    qint64 stanza = 0;
    qint64 massimo = 1;
    std::vector<OggettoSuMobSimulato> oggetti;
};

// An object placed in a room (`Zona_Obj`), with the contents of its container.
struct CaricoOggettoSimulato {
    qint64 id = 0;
    qint64 oggetto = 0;
    qint64 stanza = 0;
    qint64 maxStanza = 1;
    RegolaSimulata repop;
    std::vector<ContenutoSimulato> contenuti;
};

// The reset codes of `Zona.ResetMode`.
enum ModalitaReset : qint64 { ResetMai = 0, ResetAreaVuota = 1, ResetSempre = 2 };

// A zone's reset rows in the order the game runs them: the mob loads, each
// followed by what the mob is given, then the object loads.
struct ResetZona {
    qint64 zona = 0;
    qint64 minutiReset = 0;  // ResetTime
    qint64 modalita = ResetSempre;
    std::vector<CaricoMobSimulato> mob;
    std::vector<CaricoOggettoSimulato> oggetti;
    // Objects players cannot pick up (no "take" bit in their Wear set): they
    // stay where the reset put them, though what they hold can be taken.
    std::vector<qint64> fissi;
};

// Reads the reset rows of a zone. Worn or carried rows with a command other
// than "E" or "G" are left out, as the game would not run them.
ResetZona LeggiResetZona(Database& db, qint64 zona);

// The resets of a day of play: 1440 minutes over the zone's minutes per
// reset, 48 when that is 0 (or less).
int ResetInUnGiorno(qint64 minutiReset);

struct ParametriSimulazione {
    int reset = 48;     // reset moments played, the first one included
    int prelievo = 0;   // percent of what lies loose that players take between two resets
    int uccisioni = 0;  // percent of the mobs players kill between two resets
    int prove = 100;    // independent runs
    quint64 seme = 1;
    // Called after each run with the runs done; returning false stops the
    // simulation, which then reports the runs finished so far.
    std::function<bool(int)> avanzamento;
};

enum class TipoSimulato { Mob, Oggetto };

// The figures of one mob or object over the runs, taken right after the last
// reset: its count in the whole zone and in the room that holds most of it.
struct EsitoElemento {
    TipoSimulato tipo = TipoSimulato::Mob;
    qint64 vnum = 0;
    double media = 0;               // average count in the world
    qint64 massimo = 0;             // highest count in the world in any run
    double mediaStanza = 0;         // average count in its fullest room
    qint64 massimoStanza = 0;       // highest count in one room in any run
    double entrati = 0;             // copies the resets loaded in a run, on average
    std::vector<double> andamento;  // average count in the world after each reset
    // The smallest classic world maximum and room maximum among the rows
    // that load it; 0 when no row sets one.
    qint64 limiteMondo = 0;
    qint64 limiteStanza = 0;
    bool oltreMassimo() const
    {
        return (limiteMondo > 0 && massimo > limiteMondo) || (limiteStanza > 0 && massimoStanza > limiteStanza);
    }
};

struct EsitoSimulazione {
    int reset = 0;
    int prove = 0;  // runs finished
    bool interrotta = false;
    std::vector<EsitoElemento> elementi;  // mobs by vnum, then objects by vnum
};

EsitoSimulazione SimulaReset(const ResetZona& reset, const ParametriSimulazione& parametri);

// ---- what the first reset puts in the rooms ----

struct OggettoCaricato {
    qint64 oggetto = 0;
    bool equipaggiato = false;  // worn by a mob, at `posizione`
    qint64 posizione = 0;
    std::vector<OggettoCaricato> contenuto;  // what the reset put inside it
};

struct MobCaricato {
    qint64 mob = 0;
    qint64 caricamento = 0;                // ID of its `Zona_Mob` row
    std::vector<OggettoCaricato> oggetti;  // worn and carried, in the order they were given
};

struct StanzaCaricata {
    qint64 stanza = 0;
    std::vector<MobCaricato> mob;          // in load order
    std::vector<OggettoCaricato> oggetti;  // lying in the room, in load order
};

// The zone right after its first reset, before any player acts: the rooms
// that received something, by ascending vnum. A percentage load is decided by
// the generator seeded with `seme`, as the first run of SimulaReset with the
// same seed decides it.
std::vector<StanzaCaricata> PrimoReset(const ResetZona& reset, quint64 seme = 1);

}  // namespace nolk
