#pragma once

// The reset rules of a zone, as the placement screens store them: mobs
// placed in rooms (`Zona_Mob`) with the objects they wear or carry
// (`Zona_Mob_Cmd`) and their hates and fears (`Zona_Mob_Chr`), objects
// placed in rooms (`Zona_Obj`) and the contents of placed containers
// (`Zona_Obj_Cmd`). The zone writer turns them into the M, E, G, H, F, O and
// P lines of the zone file, so what is stored here must be exactly what the
// MUD reads back. Every function runs inside the caller's Database handle.

#include "store/database.h"
#include "store/riferimenti.h"
#include "store/zone.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace nolk {

// ---- repop rules ----

// `Max` of a load repopped by percentages.
inline constexpr qint64 MaxPercentuale = -100;
// How many percentages the screens offer.
inline constexpr int NumeroPercentuali = 24;

// A repop rule: classic (at most `massimo` copies in the world) or, when
// `percentuali` is not empty, the chance of each copy in turn.
struct Repop {
    qint64 massimo = 1;
    QStringList percentuali;
    bool perPercentuale() const { return !percentuali.isEmpty(); }
    bool operator==(const Repop&) const = default;
};

// What a percentage box stores: its numeric reading written back as a
// number with "." as the decimal separator ("12.5" stays, "12,5" is 12, a
// text that is no number is 0). An empty box stays empty: it is skipped.
QString NormalizzaPercentuale(const QString& digitato);
// The rule of the boxes as typed: the non-empty ones, normalised, in order;
// none gives the classic rule with `massimo`.
Repop RepopDaCaselle(bool perPercentuale, qint64 massimo, const QStringList& caselle);
// The stored percentages spread over the boxes: cut at blanks, several
// blanks counting as one.
QStringList DividiPercentuali(const QString& memorizzate);

// ---- what the placement screens offer ----

// The mobs of a zone, or of every zone without one, in vnum order; each row
// the vnum, one space and the short description.
QList<VoceElenco> MobDaPosizionare(Database& db, std::optional<qint64> zona);
// The same for objects, keeping only those whose `Wear` set has the bit
// `bitIndossabile` (-1: every object).
QList<VoceElenco> OggettiDaPosizionare(Database& db, std::optional<qint64> zona, int bitIndossabile);
// The row of one mob, as above; a vnum with no mob reads "Mob extra
// database" in place of the short description.
VoceElenco MobDaModificare(Database& db, qint64 vnum);

// ---- mobs placed in rooms ----

struct CaricamentoMob {
    qint64 id = 0;       // ID; 0 before it is stored
    qint64 zona = 0;     // ZoneNumber
    qint64 stanza = 0;   // RoomVnum
    qint64 mob = 0;      // MobVnum
    qint64 massimo = 1;  // Max
};

std::optional<CaricamentoMob> LeggiCaricamentoMob(Database& db, qint64 id);
// Adds the load (id 0) or rewrites it; returns its ID, or 0 when the row to
// rewrite is gone. A maximum of 0 is the caller's to refuse.
qint64 ScriviCaricamentoMob(Database& db, const CaricamentoMob& c);
// Removes the load with what it wears and carries (and what that holds) and
// its hates and fears: nothing is left whose parent is gone.
void EliminaCaricamentoMob(Database& db, qint64 id);
// What that takes along, for the question before it.
Dipendenze DipendenzeCaricamentoMob(Database& db, qint64 id);
// The loads of a mob in every zone.
qint64 ContaCaricamentiDelMob(Database& db, qint64 mob);
// Gives every load of the mob, in every zone, the number of its loads as
// maximum; returns that number.
qint64 UniformaMaxDelMob(Database& db, qint64 mob);

// ---- objects worn or carried by a placed mob ----

inline constexpr int NumeroPosizioni = 22;
// The placement code of the mob's inventory, beside the positions 0..21.
inline constexpr int CodiceInventario = 100;

struct OggettoSuMob {
    qint64 id = 0;
    qint64 idMob = 0;          // IDmob: the Zona_Mob row
    bool equipaggiato = true;  // Cmd "E"; "G" for the inventory
    qint64 posizione = 0;      // EqPos, for "E" only
    qint64 oggetto = 0;        // ObjVnum
    Repop repop;
};

// What a placed mob wears and carries, in stored order. A row whose
// position is outside 0..21, or whose command is neither "E" nor "G" (only
// an import can store one), is listed apart so that it can be seen and
// deleted but never fills a slot.
struct EquipaggiamentoMob {
    std::array<std::optional<OggettoSuMob>, NumeroPosizioni> posizioni;
    QList<OggettoSuMob> inventario;
    QList<OggettoSuMob> ignoti;
    // Two rows for one slot: the later one is in the slot.
    bool doppioni = false;
};
EquipaggiamentoMob LeggiEquipaggiamento(Database& db, qint64 idMob);
std::optional<OggettoSuMob> LeggiOggettoSuMob(Database& db, qint64 id);

// The bit of an object's `Wear` set that lets it be worn in a position.
int BitIndossabile(int posizione);

// ---- objects placed in rooms ----

struct CaricamentoOggetto {
    qint64 id = 0;
    qint64 zona = 0;       // ZoneNumber
    qint64 oggetto = 0;    // ObjVnum
    qint64 stanza = 0;     // RoomVnum
    qint64 maxStanza = 1;  // MaxRoom
    Repop repop;
};
std::optional<CaricamentoOggetto> LeggiCaricamentoOggetto(Database& db, qint64 id);

// ---- storing an object load, in a room or on a mob ----

enum class EsitoCaricamento {
    Scritto,
    Scomparso,      // the row to rewrite is gone
    NonContenitore  // the load has contents and the new object is no container
};
// Adds (id 0, then set) or rewrites a load. When the load's object changes,
// its contents follow it (their ContenitoreVnum); an object that is no
// container cannot replace the container of a load with contents.
EsitoCaricamento ScriviCaricamentoOggetto(Database& db, CaricamentoOggetto& c);
EsitoCaricamento ScriviOggettoSuMob(Database& db, OggettoSuMob& o);
// Remove the load with the contents of its container.
void EliminaCaricamentoOggetto(Database& db, qint64 id);
void EliminaOggettoSuMob(Database& db, qint64 id);

// ---- contents of placed containers ----

// `From`: the kind of load the container belongs to. The two kinds number
// their loads apart, so a content is always looked up by both.
enum class Genitore { Stanza, Mob };  // "r", "m"

struct Contenuto {
    qint64 id = 0;
    Genitore genitore = Genitore::Stanza;
    qint64 idGenitore = 0;   // IDobj
    qint64 oggetto = 0;      // ObjVnum
    qint64 contenitore = 0;  // ContenitoreVnum: the parent load's object
    Repop repop;
};

QList<Contenuto> ContenutiDi(Database& db, Genitore genitore, qint64 idGenitore);
// What deleting a load of an object (in a room, or on a mob) takes along:
// the contents of its container.
Dipendenze DipendenzeCaricamentoOggetto(Database& db, Genitore genitore, qint64 id);
std::optional<Contenuto> LeggiContenuto(Database& db, qint64 id);

enum class EsitoContenuto {
    Scritto,
    Scomparso,      // the content or its room load is gone
    SoloLettura,    // a content of a mob's container: only an import makes them
    NonContenitore  // the load's object is no container
};
// Adds (id 0, then set) or rewrites a content of a room load. The container
// is always the stored load's object.
EsitoContenuto ScriviContenuto(Database& db, Contenuto& c);
void EliminaContenuto(Database& db, qint64 id);

// ---- hates and fears of a placed mob ----

struct Opinione {
    qint64 id = 0;
    qint64 idMob = 0;
    bool odio = true;      // Cmd "H"; "F" for fear
    qint64 tipo = 0;       // Field: the target kind, 1..8
    qint64 bersaglio = 0;  // Operator
};
QList<Opinione> OpinioniDi(Database& db, qint64 idMob);
bool HaOpinioni(Database& db, qint64 idMob);
// Adds (id 0, then set) or rewrites an opinion; false when the row to
// rewrite is gone.
bool ScriviOpinione(Database& db, Opinione& o);
void EliminaOpinione(Database& db, qint64 id);
// "ODIO:  Razza UMANO", "PAURA: Mob 1205 - un lupo", as the list shows it.
QString DescriviOpinione(Database& db, const Opinione& o);

}  // namespace nolk
