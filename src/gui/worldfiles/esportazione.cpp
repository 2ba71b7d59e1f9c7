/*
 * Runs the export of world files from the user's side. It proposes a base name for the current
 * zone and lets the user pick folder, name and whether every zone goes out. It then calls
 * EsportaMondo while a frameless wait window stays on top, and turns the outcome into one message.
 * The database is read twice, for the proposed name and by the export itself, and a DbError from
 * either ends the run with the same warning. Warnings from the zone check reach the user through a
 * callback that hides the wait window while the question is open.
 */
#include "worldfiles/esportazione.h"

#include "app/dialoghi.h"
#include "app/frmSelezionaFile.h"
#include "app/impostazioni.h"
#include "editors/comandi.h"
#include "store/database.h"
#include "worldfiles/export/esportazione.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace nolk {

namespace {

const QString TitoloScelta = QStringLiteral(" Esportazione del file di un'area o gruppo di aree");
const QString TitoloAttenzione = QStringLiteral("Attenzione...");
// The chooser's pattern; a chosen name equal to it is treated below as no name at all.
const QString SchemaEsportazione = QStringLiteral("*.*");
// Long lists are cut in a message box; the rest is summed up.
constexpr int RigheMassime = 25;

// The small yellow window shown while the files are written. It has no
// title bar and ignores attempts to close it: only the run closes it.
class FinestraAttesa : public QWidget {
public:
    // Tool, frameless and kept on top, the window floats over the main one without a title bar,
    // and WA_ShowWithoutActivating leaves the keyboard focus where it was.
    explicit FinestraAttesa(QWidget* padre)
        : QWidget(padre, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setObjectName(QStringLiteral("frmEsportazioneInCorso"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
        p.setColor(QPalette::WindowText, Qt::black);
        setPalette(p);
        auto* testo = new QLabel(QStringLiteral("Esportazione in corso... attendere prego..."), this);
        testo->setObjectName(QStringLiteral("lblAttesa"));
        testo->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 18, 24, 18);
        layout->addWidget(testo);
        setCursor(Qt::WaitCursor);
        // At least 320 by 70, and larger when the label's own size hint asks for more.
        setFixedSize(sizeHint().expandedTo(QSize(320, 70)));
        const QRect area =
            padre ? padre->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600));
        // Centred on the parent's frame, else on the screen's free area, else on an 800x600 box.
        // For a parent frame at (100,100) sized 800x600 the centre is (499,399); a 320x70 window
        // has rect centre (159,34), so it moves to (340,365).
        move(area.center() - rect().center());
    }

    // The only way the window closes: raising the flag first is what lets closeEvent accept the
    // close.
    void chiudi()
    {
        chiudibile_ = true;
        close();
    }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // An ignored close keeps the window up, so a close request coming from anywhere but chiudi
        // leaves it shown.
        if (!chiudibile_)
            e->ignore();
    }

private:
    bool chiudibile_ = false;
};

void Avviso(QWidget* padre, const QString& testo)
{
    dialoghi().messaggio(padre, testo, TitoloAttenzione, Icona::Avviso);
}

QString DatabaseIlleggibile(const QString& dettaglio)
{
    return QStringLiteral("Impossibile leggere il database:\n\n") + dettaglio;
}

}  // namespace

void EsportaFileMondo(QWidget* padre)
{
    const Impostazioni& s = impostazioni();
    QString proposto;
    try {
        // The proposed base name already needs the database; if it cannot be read the chooser
        // never opens.
        proposto = NomeBaseZona(s.PercorsoDB, s.ZonaCorrente);
    } catch (const DbError& e) {
        Avviso(padre, DatabaseIlleggibile(e.messaggio()));
        return;
    }

    frmSelezionaFile scelta(padre);
    scelta.setWindowTitle(TitoloScelta);
    scelta.impostaSchema(SchemaEsportazione);
    scelta.impostaCartella(s.CartellaDocumenti);
    scelta.impostaModalita(frmSelezionaFile::ModalitaEsportazione);
    scelta.mostraTutteLeZone(true);
    scelta.impostaNome(proposto);
    dialoghi().esegui(&scelta);

    // Whatever the window returned, an empty name box is a cancellation and
    // the bare pattern is no name at all.
    if (scelta.nome().isEmpty())
        return;
    const QString base = scelta.scelta();
    if (base == scelta.schema())
        return;
    // Taken from the chooser before it is changed again: every zone, or only ZonaCorrente.
    const AmbitoEsportazione ambito =
        scelta.tutteLeZone() ? AmbitoEsportazione::Tutte() : AmbitoEsportazione::Zona(s.ZonaCorrente);
    const QString cartella = scelta.cartella();
    scelta.abilitaTutteLeZone(false);

    EsitoEsportazione esito;
    QString erroreDatabase;
    {
        // Built inside a block so that it is closed and destroyed before any message below
        // appears.
        FinestraAttesa attesa(padre);
        attesa.show();
        const PuntatoreOccupato occupato;
        // Lets the wait window paint before the long work starts, while clicks and keys stay
        // queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            // The zone check runs with the export: errors refuse it below,
            // warnings are the builder's to accept.
            const auto conferma = [&](const QList<Rilievo>& rilievi) {
                if (!HaAvvisi(rilievi))
                    return true;
                // The wait window stays on top of everything, so it is hidden while the question
                // is open and shown again only when the export goes on; after a No it stays hidden
                // until chiudi.
                attesa.hide();
                const bool avanti =
                    dialoghi().messaggio(padre, MessaggioAvvisiEsportazione(rilievi, true, RigheMassime),
                                         TitoloAttenzione, Icona::Domanda, Pulsanti::SiNo) == Risposta::Si;
                if (avanti) {
                    attesa.show();
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                }
                return avanti;
            };
            // The per-file callback only keeps the window painted between one file and the next;
            // the kind it receives is not used.
            esito = EsportaMondo(
                s.PercorsoDB, ambito, cartella, base,
                [](TipoFileMondo) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }, conferma);
        } catch (const DbError& e) {
            // Only stored here, so that the message comes after the wait window has been closed.
            erroreDatabase = e.messaggio();
        }
        attesa.chiudi();
    }

    // A database fault is reported in place of whatever state the outcome holds.
    if (!erroreDatabase.isEmpty()) {
        Avviso(padre, DatabaseIlleggibile(erroreDatabase));
        return;
    }
    // Each failing state has its own message and ends the run; Annullata ends it with no message.
    switch (esito.stato) {
        case EsitoEsportazione::Stato::ZonaInesistente:
            Avviso(padre, MessaggioZonaInesistente(s.ZonaCorrente));
            return;
        case EsitoEsportazione::Stato::TestiNonValidi:
            Avviso(padre, MessaggioTestiNonValidi(esito.problemi, RigheMassime));
            return;
        case EsitoEsportazione::Stato::ScritturaFallita:
            Avviso(padre, MessaggioScritturaFallita(esito.fileFallito, esito.errore));
            return;
        case EsitoEsportazione::Stato::NomeNonValido:
            // The name is reported as the user typed it, base, not as any file name built from it.
            Avviso(padre, MessaggioNomeNonValido(base));
            return;
        case EsitoEsportazione::Stato::EsportazioneInterrotta:
            Avviso(padre, MessaggioEsportazioneInterrotta(esito.errore));
            return;
        case EsitoEsportazione::Stato::Rifiutata:
            Avviso(padre, MessaggioEsportazioneRifiutata(esito.rilievi, RigheMassime));
            return;
        case EsitoEsportazione::Stato::Annullata:
            return;
        case EsitoEsportazione::Stato::Riuscita:
            break;
    }
    // Success is reported first; any replacements in esito.sostituiti follow in a second box, cut
    // at RigheMassime rows.
    dialoghi().messaggio(padre, MessaggioEsportazioneEseguita(ambito), TitoloEsportazioneEseguita, Icona::Informazione);
    if (!esito.sostituiti.isEmpty())
        dialoghi().messaggio(padre, MessaggioSostituzioni(esito.sostituiti, RigheMassime), TitoloAttenzione,
                             Icona::Informazione);
}

}  // namespace nolk
