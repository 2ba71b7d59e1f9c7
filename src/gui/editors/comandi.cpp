/*
 * Implements the save, delete and open steps that editor windows share. Checks such as
 * CampiNeiLimiti and TestiScrivibili refuse through RifiutaCampo, which shows one warning, moves
 * the focus and always answers false, so a caller can return its result directly. Every write goes
 * through ScriviAzione, which builds a Database on impostazioni().PercorsoDB for that one action,
 * labels it, runs the caller's function, commits and then runs `dopo`. Scrivi and ScriviElemento
 * turn its three outcomes into their own answers. SalvaPrimaDiUscire and ApriMudprog also open
 * their own short-lived connection, and PuntatoreOccupato ties the busy pointer to its lifetime.
 */
#include "editors/comandi.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "editors/testi/frmMudprogs.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "rooms/procedure.h"
#include "store/database.h"
#include "store/intervalli.h"
#include "vocab/testo.h"
#include "worldfiles/export/scrittura.h"

#include <QApplication>
#include <QLineEdit>

namespace nolk {

QString MessaggioNonNumero(const QString& testo, const QString& nomeCampo)
{
    return QStringLiteral("Il valore \"%1\" non e' un numero valido per il campo \"%2\".").arg(testo, nomeCampo);
}

bool RifiutaCampo(QWidget* finestra, const QString& errore, const QString& nonSalvato, QWidget* controllo)
{
    dialoghi().messaggio(finestra, errore + QStringLiteral("\n\n") + nonSalvato, QStringLiteral("Attenzione..."),
                         Icona::Avviso);
    // controllo may be null (TestiScrivibili defaults to nullptr), and then only the warning is
    // shown.
    if (controllo) {
        controllo->setFocus();
        // With the whole text selected, the builder's next keystroke replaces the refused value.
        if (auto* casella = qobject_cast<QLineEdit*>(controllo))
            casella->selectAll();
    }
    return false;
}

bool CampiNeiLimiti(QWidget* finestra, QStringView tabella, std::initializer_list<CampoNumerico> campi,
                    const QString& nonSalvato)
{
    // Fields are checked in the order given and the loop stops at the first refusal, so the
    // builder sees one warning at a time.
    for (const CampoNumerico& c : campi) {
        // What the box holds is what would be stored: a number it only
        // starts with is no number.
        if (const auto* casella = qobject_cast<const QLineEdit*>(c.controllo);
            casella && !LeggiInteroDigitato(casella->text()))
            return RifiutaCampo(finestra, MessaggioNonNumero(casella->text(), c.nome), nonSalvato, c.controllo);
        // The range is checked on c.valore, the number the window computed, and this runs for
        // every control, including ones that are not text boxes.
        const QString errore = ControllaIntervallo(tabella, QString::fromLatin1(c.colonna), c.valore, c.nome);
        if (!errore.isEmpty())
            return RifiutaCampo(finestra, errore, nonSalvato, c.controllo);
    }
    return true;
}

bool TestiScrivibili(QWidget* finestra, const QString& tipo, qint64 vnum, const QList<DifettoCampo>& difetti,
                     const QString& nonSalvato, QWidget* controllo)
{
    if (difetti.isEmpty())
        return true;
    QStringList righe;
    // One line per defect; the lines are joined with newlines under the common heading.
    for (const DifettoCampo& d : difetti)
        righe << TestoNonValido{{tipo, vnum}, d.campo, d.motivo}.descrizione();
    return RifiutaCampo(finestra,
                        QStringLiteral("Questi testi non si possono scrivere nei file del mondo: il MUD li "
                                       "leggerebbe male.\n\n") +
                            righe.join(u'\n'),
                        nonSalvato, controllo);
}

bool ConfermaEliminazione(QWidget* finestra, qint64 quanti, const QString& soloUno, const QString& domanda,
                          const QString& titolo, Icona icona)
{
    // With 0 or 1 elements there is nothing left to delete down to; for example, quanti == 1
    // informs and refuses, while quanti == 2 asks.
    if (quanti < 2) {
        dialoghi().messaggio(finestra, soloUno, QStringLiteral("Attenzione..."), Icona::Informazione);
        return false;
    }
    // Because No is the default, only an explicit Si lets the delete go on.
    return dialoghi().messaggio(finestra, domanda, titolo, icona, Pulsanti::SiNo, Risposta::No) == Risposta::Si;
}

void SegnalaZonaPiena(QWidget* finestra, Database& db, const QString& tabella, qint64 zona)
{
    dialoghi().messaggio(finestra, MessaggioZonaPiena(db, tabella, zona), QStringLiteral("Attenzione..."),
                         Icona::Avviso);
}

bool FattoNellaZona(QWidget* finestra, Database& db, const std::optional<qint64>& nuovo, const QString& tabella,
                    qint64 zona, const QString& etichetta)
{
    if (!nuovo) {
        SegnalaZonaPiena(finestra, db, tabella, zona);
        return false;
    }
    // Renames the action Scrivi opened; for example, "Creato il mob %1" with 1201 becomes "Creato
    // il mob 1201".
    db.azione(etichetta.arg(*nuovo));
    return true;
}

EsitoAzione ScriviAzione(QWidget* finestra, const QString& etichetta, const std::function<bool(Database&)>& azione,
                         const std::function<void(Database&)>& dopo)
{
    // Starting at Fallita means any exception, even one from the Database constructor, ends as
    // Fallita.
    EsitoAzione esito = EsitoAzione::Fallita;
    try {
        Database db(impostazioni().PercorsoDB);
        db.azione(etichetta);
        // Returns before commit and without a dialog: the action reported its own refusal or found
        // its row gone.
        if (!azione(db))
            return EsitoAzione::Rinunciata;
        db.commit();
        // Set right after the commit, so an exception thrown by `dopo` is reported but the result
        // stays Scritta.
        esito = EsitoAzione::Scritta;
        if (dopo)
            dopo(db);
    } catch (const std::exception& e) {
        SegnalaErrore(finestra, e);
    }
    return esito;
}

bool Scrivi(QWidget* finestra, const QString& etichetta, const std::function<bool(Database&)>& azione,
            const std::function<void(Database&)>& dopo)
{
    return ScriviAzione(finestra, etichetta, azione, dopo) == EsitoAzione::Scritta;
}

EsitoScrittura ScriviElemento(QWidget* finestra, const QString& etichetta, const std::function<bool(Database&)>& scrivi,
                              const QString& scomparso)
{
    switch (ScriviAzione(finestra, etichetta, scrivi)) {
        case EsitoAzione::Fallita:
            return EsitoScrittura::Rifiutato;
        case EsitoAzione::Rinunciata:
            dialoghi().messaggio(finestra, scomparso, QStringLiteral("Attenzione..."), Icona::Avviso);
            return EsitoScrittura::Scomparso;
        case EsitoAzione::Scritta:
            break;
    }
    // Reached only on Scritta, since the other two cases returned above.
    impostazioni().ElementoSalvato = true;
    // What is on screen is now what is stored: Annulla has no typed edits
    // to ask about.
    if (auto* editor = qobject_cast<FinestraEditor*>(finestra ? finestra->window() : nullptr))
        editor->RicordaStato();
    return EsitoScrittura::Scritto;
}

bool SalvaPrimaDiUscire(QWidget* finestra, std::optional<qint64> vnum, bool (*esiste)(Database&, qint64),
                        const std::function<bool()>& salva)
{
    // No vnum means no element on screen, so there is nothing to store and the program may end.
    if (!vnum)
        return true;
    bool presente = false;
    try {
        Database db(impostazioni().PercorsoDB);
        presente = esiste(db, *vnum);
    } catch (const std::exception& e) {
        // A database that cannot be read takes nothing more either.
        SegnalaErrore(finestra, e);
        return true;
    }
    // An element deleted or renumbered meanwhile has nothing to store into.
    return !presente || salva();
}

void ApriProceduraSpeciale(QWidget* finestra, TipoElemento tipo, qint64 vnum)
{
    frmProcedureSpeciali f(finestra, tipo, vnum);
    // When the list cannot be loaded, no dialog opens.
    if (f.CaricaElencoProcedureSpeciali())
        dialoghi().esegui(&f);
}

void ApriMudprog(QWidget* finestra, TipoElemento tipo, qint64 vnum)
{
    std::optional<QString> testo;
    try {
        Database db(impostazioni().PercorsoDB);
        // An empty result opens no screen; a read failure is reported and also opens nothing.
        testo = LeggiMudprog(db, tipo, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(finestra, e);
        return;
    }
    if (testo) {
        frmMudprogs f(finestra, tipo, vnum, *testo);
        dialoghi().esegui(&f);
    }
}

PuntatoreOccupato::PuntatoreOccupato()
{
    // Qt keeps override cursors on a stack, so nested instances push and pop in pairs and the
    // destructor undoes only this one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

PuntatoreOccupato::~PuntatoreOccupato()
{
    QApplication::restoreOverrideCursor();
}

}  // namespace nolk
