#pragma once

// The zone check: every fault a builder can leave in a zone that the MUD,
// the export or a player would trip over, found in the workspace before any
// of them does. The check only reads; it returns findings as values, and the
// window, the export and nolk-cli decide how to show them. Each finding
// carries a stable code (scripts and the builder's manual name faults by it)
// and, where the fix is obvious and safe, the one action that repairs it.
//
// The rules are not written again here: texts and numbers are judged by the
// export's own writers (worldfiles/regole.h, store/intervalli.h), wear
// positions by the placement table of resets/, mudprog attachments by the
// mudprog screen's rule, colour codes by vocab/colori.h.

#include "store/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nolk {

enum class Gravita {
    Errore,  // the MUD would load it wrong, or the export refuses it
    Avviso,  // almost surely a mistake
    Nota,    // worth a look
};

// What a finding is about; the names are part of nolk-cli's output.
enum class TipoRilievo { Zona, Stanza, Uscita, Extradescrizione, Mob, Oggetto, Negozio, Caricamento };

// "errore", "avviso", "nota".
QString NomeGravita(Gravita g);
// "zona", "stanza", "uscita", "extradescrizione", "mob", "oggetto", "negozio",
// "caricamento".
QString NomeTipoRilievo(TipoRilievo t);

// One code of the check and the gravity it always has.
struct CodiceControllo {
    QString codice;
    Gravita gravita;
    QString descrizione;  // one Italian line, as the manual and the window's filter show it
};
// Every code, in the order of the manual: errors, then warnings, then notes.
const QList<CodiceControllo>& CodiciControllo();
// The gravity of a code; Nota for a code the check does not have.
Gravita GravitaDelCodice(const QString& codice);

// The one action that repairs a finding. Each is applied on its own, in its
// own transaction, and does nothing when the workspace no longer shows the
// fault it was made for.
struct Riparazione {
    enum class Azione {
        EliminaRiga,            // delete the orphan row `id` of `tabella` (its rowid)
        AggiungiUscitaRitorno,  // add the exit back from `destinazione` to `vnum`
        CopiaPorta,             // give the exit back of (`vnum`, `direzione`) the same door, key and reset state
        ChiudiColore,           // end the text `colonna` of row `id` of `tabella` in the default colour
    };
    Azione azione = Azione::EliminaRiga;
    QString tabella;  // a table of the workspace (a constant of the check, never user input)
    QString colonna;
    qint64 id = 0;
    qint64 vnum = 0;
    int direzione = 0;
    qint64 destinazione = 0;
    QString descrizione;  // what the repair does, in Italian, for the window

    friend bool operator==(const Riparazione&, const Riparazione&) = default;
};

struct Rilievo {
    std::optional<qint64> zona;  // none for a row no zone can be told for (a child of a deleted load)
    TipoRilievo tipo = TipoRilievo::Zona;
    // The element's vnum; for an exit or a reset row the vnum of its room,
    // for a zone its number; none when the row has no room left.
    std::optional<qint64> vnum;
    Gravita gravita = Gravita::Nota;
    QString codice;
    QString messaggio;  // names the element, every other element involved by vnum, and what to do
    std::optional<Riparazione> riparazione;
    // The element the windows open for this finding: a room (exits, extra
    // descriptions of rooms, loads), a mob, an object, a shop or the zone.
    TipoRilievo apri = TipoRilievo::Zona;
    qint64 vnumDaAprire = 0;

    friend bool operator==(const Rilievo&, const Rilievo&) = default;
};

// Checks zone `zona`, or every zone and every row of the workspace without
// one. The findings come sorted by gravity, then zone, then kind and vnum.
// With `regoleEsportazione` false the texts and numbers the export refuses
// are left out (the export finds them itself while it writes). Throws
// DbError when the database cannot be read.
// With `ortografia` the texts' unknown words are findings too (`ortografia`).
class Ortografia;
QList<Rilievo> ControllaZone(Database& db, std::optional<qint64> zona, bool regoleEsportazione = true,
                             const Ortografia* ortografia = nullptr);
QList<Rilievo> ControllaZone(const QString& percorsoDb, std::optional<qint64> zona);

// The findings of the export's own refusals, one per refused text or value:
// `testo-non-esportabile`, `valore-fuori-intervallo`, or the reference code
// where the export refuses a reference the check names itself.
struct TestoNonValido;
QList<Rilievo> RilieviEsportazione(Database& db, const QList<TestoNonValido>& problemi);

// Sorts findings as ControllaZone returns them.
void OrdinaRilievi(QList<Rilievo>& rilievi);

// How many findings have each gravity.
struct ConteggioRilievi {
    int errori = 0;
    int avvisi = 0;
    int note = 0;
};
ConteggioRilievi ContaRilievi(const QList<Rilievo>& rilievi);
// "2 errori, 1 avviso, nessuna nota".
QString RiepilogoRilievi(const QList<Rilievo>& rilievi);
// One finding as a line for people: "errore uscita-verso-nulla zona 12 uscita
// 1205: ...".
QString RigaRilievo(const Rilievo& r);
// The findings of `gravita`, one line each; past `massimo` lines (when not
// negative) the rest is summed up in a last line.
QString ElencoRilievi(const QList<Rilievo>& rilievi, Gravita gravita, int massimo = -1);

// Applies a finding's repair. False when the fault is no longer there to
// repair (the row is gone, the direction was taken meanwhile); nothing is
// written then. Runs inside the caller's handle: the caller commits.
bool ApplicaRiparazione(Database& db, const Riparazione& r);

}  // namespace nolk

// A whole world gives tens of thousands of findings: the list grows by
// moving its memory, not by moving each finding (their members hold no
// pointer into themselves).
Q_DECLARE_TYPEINFO(nolk::Riparazione, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(nolk::Rilievo, Q_RELOCATABLE_TYPE);
