#pragma once

// Steps that the save and delete commands of every editor window share.

#include "store/ricerche.h"
#include "worldfiles/regole.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <optional>

class QWidget;

namespace nolk {

class Database;
enum class Icona;

// A number the window is about to store, the column it goes to, the name
// the builder knows the field by, and the control to take him back to.
struct CampoNumerico {
    const char* colonna;
    qint64 valore;
    QString nome;
    QWidget* controllo;
};

// Checks each number against its column's range before anything is stored.
// The first one outside is refused with the range message, followed by
// `nonSalvato` ("La stanza non e' stata salvata."), and the focus goes to
// its control; false then. A control that is a text box must hold a whole
// number as typed ("", "-12"): "12x" or "tre" is refused naming the field,
// never stored as its leading number or as 0.
bool CampiNeiLimiti(QWidget* finestra, QStringView tabella, std::initializer_list<CampoNumerico> campi,
                    const QString& nonSalvato);

// Refuses a save, naming the field, the way CampiNeiLimiti refuses a number:
// `errore` and `nonSalvato` in one warning, the focus on `controllo`.
// Always false, so a check reads `return RifiutaCampo(...)`.
bool RifiutaCampo(QWidget* finestra, const QString& errore, const QString& nonSalvato, QWidget* controllo);
// "Il valore \"12x\" non e' un numero valido per il campo \"Livello\"."
QString MessaggioNonNumero(const QString& testo, const QString& nomeCampo);

// The texts a record's world file could not hold, as the export's check
// finds them (worldfiles/regole.h), refused before the record is stored with
// the words the export would use: "Mob 1201, Descrizione corta: contiene un
// a capo". True when there is none.
bool TestiScrivibili(QWidget* finestra, const QString& tipo, qint64 vnum, const QList<DifettoCampo>& difetti,
                     const QString& nonSalvato, QWidget* controllo = nullptr);

// The questions before a delete: with fewer than two elements of the kind
// `soloUno` explains why not ("E' presente una sola stanza. Modifica
// quella!"); otherwise the builder confirms with `domanda` under `titolo`,
// No being the button Enter presses. True when the delete may go on.
bool ConfermaEliminazione(QWidget* finestra, qint64 quanti, const QString& soloUno, const QString& domanda,
                          const QString& titolo, Icona icona);

// A new element refused because its zone has no free vnum of the kind
// stored in `tabella` ("Room", "MOB", "OBJ", "Shop"): tells the builder
// which range is full.
void SegnalaZonaPiena(QWidget* finestra, Database& db, const QString& tabella, qint64 zona);

// The end of an action that made an element in `zona` (a new one, a copy):
// none made (`nuovo` empty) means the zone has no free vnum of the kind in
// `tabella`, which is told (SegnalaZonaPiena) and stores nothing; else
// `etichetta` with the new vnum for its last placeholder ("Creato il mob %1")
// names the action. Answers what the action answers to Scrivi.
bool FattoNellaZona(QWidget* finestra, Database& db, const std::optional<qint64>& nuovo, const QString& tabella,
                    qint64 zona, const QString& etichetta);

// One writing action of a window or screen, the one way they write the
// workspace: opens it, runs `azione`, records what it changed in the history
// under `etichetta` ("Salvata la stanza 4201"; `azione` may name it better
// with Database::azione once it knows more), commits, and reports a failure
// through the dialog service (nothing is written then). `azione` answers
// false to write nothing and say nothing (a refusal it has reported, a row
// gone); Scrivi answers whether the action was stored. `dopo`, when given,
// runs after the commit on the same connection, for the window to read back
// what it shows; a failure there is reported too, the action stays stored.
bool Scrivi(QWidget* finestra, const QString& etichetta, const std::function<bool(Database&)>& azione,
            const std::function<void(Database&)>& dopo = {});
// The same, telling apart an action `azione` gave up (nothing written,
// nothing said) from one that failed (reported).
enum class EsitoAzione { Scritta, Rinunciata, Fallita };
EsitoAzione ScriviAzione(QWidget* finestra, const QString& etichetta, const std::function<bool(Database&)>& azione,
                         const std::function<void(Database&)>& dopo = {});

// What a window's save came to.
enum class EsitoScrittura { Scritto, Scomparso, Rifiutato };

// The store step of a window's save, once the values were checked: runs
// `scrivi` as one action labelled `etichetta` (it answers whether the
// element's row was written), reports a failure of the database, tells the
// builder with `scomparso` when the element has gone behind the window's
// back (deleted or renumbered elsewhere: nothing was written then), and
// raises ElementoSalvato when the element was stored.
EsitoScrittura ScriviElemento(QWidget* finestra, const QString& etichetta, const std::function<bool(Database&)>& scrivi,
                              const QString& scomparso);

// What an element window does before the program ends: the element on
// screen (`vnum`), when it is still in the database (`esiste`), is stored
// with `salva` as moving to another element would store it. False only
// when that store was refused.
bool SalvaPrimaDiUscire(QWidget* finestra, std::optional<qint64> vnum, bool (*esiste)(Database&, qint64),
                        const std::function<bool()>& salva);

// The special procedure and mudprog screens of a room, mob or object, run
// modally on the stored element. Nothing opens for an element that has gone.
void ApriProceduraSpeciale(QWidget* finestra, TipoElemento tipo, qint64 vnum);
void ApriMudprog(QWidget* finestra, TipoElemento tipo, qint64 vnum);

// The busy pointer over the whole program while a long action runs on the
// one user interface thread; the normal pointer comes back however the
// action ends.
class PuntatoreOccupato {
public:
    PuntatoreOccupato();
    ~PuntatoreOccupato();
    PuntatoreOccupato(const PuntatoreOccupato&) = delete;
    PuntatoreOccupato& operator=(const PuntatoreOccupato&) = delete;
};

}  // namespace nolk
