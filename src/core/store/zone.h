#pragma once

// The zones of the workspace: the `Zona` rows the zone editor shows and
// saves, the creation of a new area with its first room, and the read-only
// overview of what a zone puts back at reset (rooms, placed mobs and objects,
// doors, carried and contained objects). Every function runs inside the
// caller's Database handle, so one user action is one transaction.

#include "store/database.h"
#include "store/riferimenti.h"

#include <QList>
#include <QString>
#include <optional>

namespace nolk {

// One row of table `Zona`, with the names of the zone editor's controls.
struct Zona {
    qint64 numero = 0;             // Number
    qint64 vnumPrimo = 0;          // VnumLow
    qint64 vnumUltimo = 0;         // VnumHigh
    QString nome;                  // Name
    QString autore;                // Author
    QString email;                 // Email
    QString difficolta;            // Difficulty: the label, with " (+)" when mobs are off level
    qint64 livelloDifficolta = 0;  // NDifficulty: 0..16, or -1 for "(servizio)"
    qint64 mobFuoriMedia = 0;      // MobOutRange
    qint64 livelloMaxAccesso = 0;  // Max_Access_Lvl
    qint64 civilizzata = 0;        // Civilized
    qint64 minutiReset = 0;        // ResetTime
    qint64 modalitaReset = 0;      // ResetMode
    qint64 wildNumero = 0;         // WldNum
    qint64 wildX = 0;              // WldX
    qint64 wildY = 0;              // WldY
    qint64 wildPiano = 0;          // WldZ
    bool corretto = false;         // Corretto = 1
};

// A row of one of the zone editor's lists: what it shows and the key it
// stands for (a zone number, a room vnum or the ID of a reset record).
struct VoceElenco {
    qint64 chiave = 0;
    QString testo;
    bool operator==(const VoceElenco&) const = default;
};

// Every zone by ascending number; `testo` is the zone's name alone, the
// window formats the row.
QList<VoceElenco> ElencoZone(Database& db);
// The label of a row of the zone list: numbers below 10 take four leading
// blanks and numbers below 100 two, so that the names line up; numbers
// from 100 up read "317 - name".
QString EtichettaZona(qint64 numero, const QString& nome);

// The outcome of a change of vnum, for rooms, mobs and objects alike.
enum class EsitoCambioVnum { Cambiato, FuoriRange, GiaUsato, Scomparso };

// The elements of a kind (rooms, mobs, objects) in a zone by vnum, each row
// reading "  7  -  title" (EtichettaStanza). A vnum stored twice is one row.
QList<VoceElenco> ElencoElementi(Database& db, TipoElemento tipo, qint64 zona);
// Vnums below 10 get two leading blanks, so that short and long vnums line
// up.
QString EtichettaStanza(qint64 vnum, const QString& titolo);
// The extra descriptions of a room or an object in stored order: their ID
// and keywords.
QList<VoceElenco> Extradescrizioni(Database& db, TipoElemento tipo, qint64 vnum);

// The change of vnum of a room, mob or object of zone `zona`: refused
// outside the zone's range and for a vnum its kind already uses. The
// element's own row (the first stored with that vnum) takes the new number
// and every row of the workspace that names it follows (SpostaVnum);
// Scomparso when it is no longer there.
EsitoCambioVnum CambiaVnumElemento(Database& db, TipoElemento tipo, qint64 zona, qint64 vecchio, qint64 nuovo);

// The vnum a builder typed into the change-of-vnum box: a whole number,
// blanks around it allowed. Anything else ("", "12abc", "1201.5", "12 01",
// "-5") is no answer. Digits beyond the 64-bit range read as the largest
// number, which no zone's range holds.
std::optional<qint64> VnumDigitato(const QString& testo);

// The zone the editors open on: the first zone row in stored order.
std::optional<qint64> PrimaZona(Database& db);

std::optional<Zona> LeggiZona(Database& db, qint64 numero);
// Writes every field of the zone whose number is `z.numero`. False when no
// such zone exists any more.
bool SalvaZona(Database& db, const Zona& z);
// What deleting a zone takes along: its rooms, mobs, objects and shops
// (with their exits and extra descriptions) and its reset records, which
// are the rows its renumbering would move. References other zones make to
// it are theirs and stay, as links to a zone the workspace does not hold.
Dipendenze DipendenzeZona(Database& db, qint64 zona);
// Removes the `Zona` row and every row that belongs to the zone, so that
// nothing of it comes back under a new zone with the same number.
void EliminaZona(Database& db, qint64 numero);
bool ZonaEsiste(Database& db, qint64 numero);

// A new area: the checks of the dialog and the rows it writes.
enum class EsitoAreaNuova { Creata, NomeMancante, NumeroNonValido, NumeroInUso };
struct AreaNuova {
    EsitoAreaNuova esito = EsitoAreaNuova::NomeMancante;
    qint64 numero = 0;       // the zone created
    qint64 primaStanza = 0;  // vnum of its first room
};
// The zone number typed into the dialog: a whole number from 1 to 999,
// blanks around it allowed. Anything else ("12abc", "1.5", "0", "1000", "")
// is no zone number.
std::optional<qint64> NumeroZonaDigitato(const QString& testo);
// Checks the name (any text but the empty one, blanks included) and the
// number, then writes the zone with its starting values and gives it its
// first room. Nothing is written unless the result is Creata.
AreaNuova CreaAreaNuova(Database& db, const QString& nome, const QString& numeroDigitato);

// The difficulty fields of a zone, as the picker's choice sets them.
struct ValoriDifficolta {
    QString difficolta;
    qint64 livello = 0;
    qint64 mobFuoriMedia = 0;
};
// The fields after choosing entry `scelta` of the difficulty list (-1: none)
// with the "mobs off level" box ticked or not. Levels 0..15 take the box
// (and " (+)" on the label); "(memoriale)" and "(servizio)" leave the stored
// box as it is, and "(servizio)" stores -1. With nothing chosen the fields
// keep their values.
ValoriDifficolta DifficoltaScelta(const ValoriDifficolta& attuali, int scelta, bool fuoriMedia);

// The overview lists. Rooms of a zone by vnum ("1203 - title"); placed mobs
// and objects of a room in stored order, as their element descriptions;
// doors set at reset ordered by direction ("La porta Nord è Chiusa"); the
// objects a placed mob carries, ordered by command ("Eq ..." or "Inv ...");
// the objects put inside a placed container. Each list is one statement.
QList<VoceElenco> StanzeZona(Database& db, qint64 zona);
QList<VoceElenco> MobCaricati(Database& db, qint64 stanza);
QList<VoceElenco> OggettiCaricati(Database& db, qint64 stanza);
QList<VoceElenco> PorteChiuse(Database& db, qint64 stanza);
QList<VoceElenco> OggettiDelMob(Database& db, qint64 idMob);
// Where the container was loaded: in a room (`Zona_Obj`) or on a mob
// (`Zona_Mob_Cmd`); the two kinds of parent have separate key spaces.
enum class Contenitore { InStanza, SulMob };
QList<VoceElenco> OggettiContenuti(Database& db, qint64 idContenitore, Contenitore dove);

}  // namespace nolk
