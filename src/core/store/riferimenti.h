#pragma once

// Where the workspace names a vnum. Every column of every table that holds
// the vnum of a room, a mob, an object or a shop is listed once, in
// TabelleVnum(), with what becomes of its rows when that element changes
// its vnum, moves with its zone, or is deleted. The change of one vnum, the
// renumbering of a zone and every deletion read that one table, so a
// reference is followed by all of them or by none.
//
// Everything runs inside the caller's Database handle: one user action is
// one transaction, and nothing is stored unless the caller commits.

#include "store/database.h"
#include "store/ricerche.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace nolk {

// Each kind of element numbers itself apart: a room and a mob may share a
// vnum.
enum class SpazioVnum { Stanze, Mob, Oggetti, Negozi };

// The table of a kind's elements ("Room", "Mob", "Obj", "Shop").
QString TabellaDelloSpazio(SpazioVnum spazio);
SpazioVnum SpazioDi(TipoElemento tipo);

// What a deletion does to a row that names the deleted element.
enum class SeEliminato {
    Elimina,   // the row goes, with what hangs from it
    Azzera,    // the row stays; `azzera` says what it holds instead
    Compatta,  // a shop's sold slot: emptied, the slots after it move up
};

// A column that holds a vnum of `spazio` whenever `quando` holds for its
// row. The two words name one and many of such rows in the question asked
// before a deletion ("uscita", "uscite"); a row no builder thinks of as a
// reference (a room's place on the map) has none and is never named.
struct ColonnaVnum {
    SpazioVnum spazio;
    QStringView colonna;
    QStringView quando;  // empty: always
    // The staff edition's renumbering also follows it in other zones' rows.
    bool altreZone;
    SeEliminato seEliminato;
    QStringView azzera;  // the SET clause of Azzera
    QStringView singolare;
    QStringView plurale;
};

// A table with its vnum columns. `righeZona` selects the rows that belong
// to zone ?4 (its own or those hanging from its own), `colonnaZona` is the
// column that holds the zone's number, if any. The list is ordered so that
// a row's parents come after it: each statement of the renumbering still
// finds its rows by the old numbers.
struct TabellaVnum {
    QStringView tabella;
    QStringView colonnaZona;
    QStringView righeZona;
    QList<ColonnaVnum> colonne;
};
const QList<TabellaVnum>& TabelleVnum();

// The element's own row: its kind's table and its Vnum column.
bool RigaDellElemento(const TabellaVnum& t, const ColonnaVnum& c);

// A column whose 0 means "none" (an empty shop slot, no keeper, no
// teleport) rather than the element numbered 0: a 0 there never follows
// element 0 or zone 0 to a new number.
bool ZeroENessuno(const ColonnaVnum& c);

// Moves the element `vecchio` of a kind to `nuovo`: its own row (the first
// stored with that vnum) and every row that names it, in every zone.
// Mudprog texts are not touched. The caller has checked that `nuovo` is free
// and allowed; false when no element has the vnum `vecchio` (nothing is
// changed then).
bool SpostaVnum(Database& db, SpazioVnum spazio, qint64 vecchio, qint64 nuovo);

// ---- deletion ----

// A number of rows of one kind, with the words that name one and many.
struct Conteggio {
    qint64 quanti = 0;
    QString singolare;
    QString plurale;
    // "1 uscita", "3 uscite".
    QString testo() const;
    bool operator==(const Conteggio&) const = default;
};

// What a deletion takes along (`vanno`) and what stays but loses the
// deleted element (`perdono`: a key that becomes no key, a shop left
// without its keeper), each in the order the question names them.
struct Dipendenze {
    QList<Conteggio> vanno;
    QList<Conteggio> perdono;
    bool vuote() const { return vanno.isEmpty() && perdono.isEmpty(); }
};

// The one question asked before a deletion: `soggetto` ("La stanza 1202")
// and what goes with it, what loses it, then `conTutto` ("Eliminare la
// stanza con tutto questo?"). When nothing goes, `semplice` takes the
// place of `conTutto`; when nothing goes and nothing changes, it is
// `semplice` alone.
QString DomandaEliminazione(const QString& soggetto, const Dipendenze& d, const QString& conTutto,
                            const QString& semplice);

// What deleting an element takes along, counted before anything changes.
Dipendenze DipendenzeElemento(Database& db, SpazioVnum spazio, qint64 vnum);
// Deletes the element's own row (the first stored with that vnum) and,
// unless another row keeps the vnum alive, every row that names it: rows
// that hang from it go, keys become no key, shops lose it. False when no
// element has that vnum.
bool EliminaElemento(Database& db, SpazioVnum spazio, qint64 vnum);

// Deletes the rows of `tabella` where `dove` holds (?1 bound to `chiave`)
// and what hangs from them: the equipment, inventory and opinions of a
// placed mob, the contents of a placed container, the door state of an
// exit.
void EliminaConFigli(Database& db, QStringView tabella, const QString& dove, qint64 chiave);

}  // namespace nolk
