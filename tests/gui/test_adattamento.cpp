// Every window and dialog fits the smallest screen start-up accepts, with
// its frame, and is finished for keyboard and screen reader users. A new
// window joins with one line in elencoFinestre() below.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/frmAvvio.h"
#include "app/frmInfo.h"
#include "app/frmSelezionaFile.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/mobs/frmMob.h"
#include "editors/mobs/frmMobStatistiche.h"
#include "editors/objects/frmOggetti.h"
#include "editors/objects/frmOggettiStatistiche.h"
#include "editors/objects/frmOggettoModificatore.h"
#include "editors/objects/frmOggettoValore.h"
#include "editors/resets/frmMobOpinioni.h"
#include "editors/resets/frmMobPosiziona.h"
#include "editors/resets/frmMobSuoni.h"
#include "editors/resets/frmOggettoPosiziona.h"
#include "editors/resets/frmOggettoPosizionaInContenitore.h"
#include "editors/rooms/frmStanzaUscita.h"
#include "editors/rooms/frmStanze.h"
#include "editors/shops/frmNegozi.h"
#include "editors/testi/frmExtradescrizione.h"
#include "editors/testi/frmMudprogs.h"
#include "editors/testi/frmNota.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "shops/negozi.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "utilities/check/frmControllo.h"
#include "utilities/compare/frmConfronta.h"
#include "utilities/compare/frmUnisci.h"
#include "utilities/compare/vistaconfronto.h"
#include "utilities/frmConvertiPeso.h"
#include "utilities/frmVnumWilderness.h"
#include "utilities/search/frmCercaSostituisci.h"
#include "utilities/simulation/frmSimulazione.h"
#include "vocab/frmLista.h"
#include "worldfiles/frmAreaImporta.h"
#include "worldfiles/frmAreaImportaErrore.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QtTest>
#include <functional>
#include <memory>

using namespace nolk;

namespace {

using Fabbrica = std::function<std::unique_ptr<QWidget>()>;

// An editor window, sized the way start-up sizes it.
template <class Editor>
std::unique_ptr<QWidget> editor()
{
    // The editor is sized as start-up sizes it, but against a rectangle at the origin the size of
    // SchermoMinimo. The checks then see the size the smallest accepted screen would give, not the
    // size the test machine's screen would give.
    auto w = std::make_unique<Editor>();
    DimensionaPerSchermo(w.get(), {LarghezzaEditor, AltezzaEditor}, QRect(QPoint(0, 0), SchermoMinimo));
    return w;
}

// Dialogs keep the size their own layout gives them, with no sizing for the screen, so the checks
// measure that size.
template <class Dialogo>
std::unique_ptr<QWidget> dialogo()
{
    return std::make_unique<Dialogo>();
}

// Opens the list picker on a named list with a current value. A list that does not load ends the
// whole run through qFatal rather than failing one row, so a blank picker never passes the size
// checks.
std::unique_ptr<QWidget> picker(const char* id, qint64 valore)
{
    auto w = std::make_unique<frmLista>();
    if (!w->CaricaLista(QString::fromLatin1(id), valore))
        qFatal("list %s not loaded", id);
    return w;
}

// The shop editor on a shop with every list full and the longest texts.
std::unique_ptr<QWidget> negozioPieno()
{
    {
        // The rows go straight into the workspace database that settings point at, before the
        // editor exists, so the editor reads the full shop when it loads. The inner scope ends
        // db's life before the editor is built.
        Database db(impostazioni().PercorsoDB);
        // The shop keeper, mob 1201, belongs to zone 12, the zone initTestCase creates.
        db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1201, 12, 'il mercante di stoffe')"));
        // Five objects are bound through the ? parameter: i = 1 gives 1201 and i = 5 gives 1205.
        // These are the five vnums the Vendo columns below refer to.
        for (int i = 1; i <= 5; ++i)
            db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short) VALUES (?, 12, 'una tunica di lino')"),
                      {1200 + i});
        // value() takes the vnum of the new empty shop in zone 12, which the UPDATE then fills.
        const qint64 vnum = ShopVuoto(db, 12).value();
        // Every Vendo and Compro slot, zero to four, gets a value, and the shop is tied to mob
        // 1201 and room 1200, so each list in the editor starts full.
        db.esegui(QStringLiteral("UPDATE Shop SET Vendo0 = 1201, Vendo1 = 1202, Vendo2 = 1203, Vendo3 = 1204, "
                                 "Vendo4 = 1205, Compro0 = 5, Compro1 = 9, Compro2 = 15, Compro3 = 17, Compro4 = 39, "
                                 "VnumMob = 1201, VnumRoom = 1200 WHERE Vnum = ?"),
                  {vnum});
        // Committed before the editor opens, so the editor's own reads see these rows.
        db.commit();
    }
    return editor<frmNegozi>();
}

// A comparison with an element of each kind of change and a long text.
QList<Differenza> confrontoEsempio()
{
    // There is one entry for each of Modificato, Aggiunto and Rimosso, so every kind of row the
    // comparison view draws is present.
    QList<Differenza> d;
    // Each field is a triple of name, old text and new text. Both sides of Descr hold a newline,
    // so the view has to lay out a text of more than one line.
    d << Differenza{
        12,
        TipoRilievo::Stanza,
        1210,
        Cambio::Modificato,
        QStringLiteral("stanza 1210"),
        {{QStringLiteral("Titolo"), QStringLiteral("La radura"), QStringLiteral("La radura del vecchio faggio")},
         {QStringLiteral("Descr"), QStringLiteral("Una radura.\nAlberi."),
          QStringLiteral("Una radura ampia e silenziosa.\nAlberi.")}}};
    // An added element has an empty old value ({}) and only a new one, here "2".
    d << Differenza{12,
                    TipoRilievo::Caricamento,
                    1211,
                    Cambio::Aggiunto,
                    QStringLiteral("mob 1201 posizionato nella stanza 1211"),
                    {{QStringLiteral("Max"), {}, "2"}}};
    // A removed element is the mirror case: it has an old value, "12", and an empty new one.
    d << Differenza{13,
                    TipoRilievo::Mob,
                    1305,
                    Cambio::Rimosso,
                    QStringLiteral("mob 1305"),
                    {{QStringLiteral("livello"), "12", {}}}};
    return d;
}

// Both review dialogs expose vista(). It is filled with the sample before the window is shown, so
// the size checks see the view with content in it.
template <class Dialogo>
std::unique_ptr<QWidget> revisione()
{
    auto w = std::make_unique<Dialogo>();
    w->vista()->Mostra(confrontoEsempio());
    return w;
}

// nome names the data row in the test output. crea builds a new window on each call, and the
// caller owns it.
struct Finestra {
    const char* nome;
    Fabbrica crea;
};

// Every window of the program, in the state it is first shown in.
const QList<Finestra>& elencoFinestre()
{
    // Static, so the list is built once and finestre_data and finestre read the same list. A row's
    // index is a window's place here, and the two functions meet through that index.
    static const QList<Finestra> f{
        {"frmZona", editor<frmZona>},
        {"frmStanze", editor<frmStanze>},
        {"frmMob", editor<frmMob>},
        {"frmMobStatistiche", dialogo<frmMobStatistiche>},
        {"frmOggetti", editor<frmOggetti>},
        {"frmOggettoValore",
         [] {
             auto w = std::make_unique<frmOggettoValore>();
             w->frmValoreSetta(30000, 10, 2, 0, 10);
             // A long help text, so the dialog's layout must make room for it within the screen.
             w->ImpostaAiuto(QStringLiteral("Il numero di monete d'oro contenute nel mucchio."));
             return w;
         }},
        {"frmOggettoModificatore",
         [] {
             auto w = std::make_unique<frmOggettoModificatore>(nullptr, 1200, 0);
             w->frmOggettoModificatoreLeggi(26, 5);
             return w;
         }},
        {"frmOggettiStatistiche", dialogo<frmOggettiStatistiche>},
        {"frmSimulazione", dialogo<frmSimulazione>},
        {"frmNegozi", negozioPieno},
        {"frmStanzaUscita", [] { return std::make_unique<frmStanzaUscita>(nullptr, 1200, 12); }},
        {"frmAreaNuova", dialogo<frmAreaNuova>},
        {"frmAreaNuova primo avvio",
         [] {
             // The same dialog as the row before, but showing the first-start notice. Its long
             // path makes the notice the widest part of the window.
             auto w = std::make_unique<frmAreaNuova>();
             w->MostraAvviso(
                 QStringLiteral("Primo avvio: il database di lavoro è stato creato in\n"
                                "/home/costruttore-con-un-nome-lungo/.local/share/nolk-editor/db/"
                                "sabbiella.mdb"));
             return w;
         }},
        {"frmMobPosiziona", dialogo<frmMobPosiziona>},
        {"frmOggettoPosiziona", dialogo<frmOggettoPosiziona>},
        {"frmOggettoPosizionaInContenitore", dialogo<frmOggettoPosizionaInContenitore>},
        {"frmMobOpinioni", dialogo<frmMobOpinioni>},
        {"frmMobSuoni", dialogo<frmMobSuoni>},
        {"frmExtradescrizione",
         [] {
             // Opened on a text with leading spaces and $c codes, so the dialog is measured with
             // such a text loaded.
             auto w = std::make_unique<frmExtradescrizione>(nullptr, frmExtradescrizione::Provenienza::Stanza, 1200);
             w->ApriTesto(QStringLiteral("insegna"), QStringLiteral("   $c0009Rosso $c0007e $c0012blu"), true);
             return w;
         }},
        {"frmProcedureSpeciali",
         [] {
             auto w = std::make_unique<frmProcedureSpeciali>(nullptr, TipoElemento::Stanza, 1200);
             // The list is loaded before showing. The Tab check below fails on any item view that
             // has no rows.
             w->CaricaElencoProcedureSpeciali();
             return w;
         }},
        {"frmMudprogs",
         [] {
             return std::make_unique<frmMudprogs>(nullptr, TipoElemento::Stanza, 1200,
                                                  QStringLiteral(">in_file_prog a~\n|"));
         }},
        {"frmNota", [] { return std::make_unique<frmNota>(nullptr, QStringLiteral("Una nota")); }},
        {"frmVnumWilderness", dialogo<frmVnumWilderness>},
        {"frmConvertiPeso", dialogo<frmConvertiPeso>},
        {"frmControllo",
         [] {
             auto w = std::make_unique<frmControllo>();
             // The check may still be running when Ricontrolla returns. The loop polls inCorso and
             // processes events for up to 50 ms each pass until it ends, so the window is measured
             // with its results. If inCorso never turns false, the row never finishes.
             w->Ricontrolla();
             while (w->inCorso())
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
             return w;
         }},
        {"frmConfronta", revisione<frmConfronta>},
        {"frmUnisci", revisione<frmUnisci>},
        {"frmCercaSostituisci", dialogo<frmCercaSostituisci>},
        {"frmLista bit", [] { return picker("stanza_proprieta1", 257); }},
        {"frmLista difficolta", [] { return picker("difficolta_zona", 0); }},
        {"frmLista stanze", [] { return picker("elenco_stanze", 1200); }},
        {"frmAvvio", dialogo<frmAvvio>},
        {"frmInfo", dialogo<frmInfo>},
        {"frmSelezionaFile", dialogo<frmSelezionaFile>},
        {"frmAreaImporta", dialogo<frmAreaImporta>},
        {"frmAreaImportaErrore",
         [] {
             // A single error whose line is long enough to fill the window.
             return std::make_unique<frmAreaImportaErrore>(ErroreImportazione{
                 QStringLiteral("/home/costruttore/aree/area_12.mob"), 1234,
                 QStringLiteral("#1205 un goblin con una riga abbastanza lunga da riempire la finestra"),
                 QStringLiteral("1205"), QStringLiteral("Numero non valido")});
         }},
        {"frmAreaImportaErrore avvisi",
         [] {
             const ErroreImportazione a{QStringLiteral("/home/costruttore/aree/tinyworld.wld"), 88412,
                                        QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"),
                                        QStringLiteral("24017"),
                                        QStringLiteral("Il flag 4096 della stanza non esiste in Sabbiella: tolto")};
             // Three thousand copies of one warning, so the window is measured with a very long
             // list.
             return std::make_unique<frmAreaImportaErrore>(QList<ErroreImportazione>(3000, a));
         }},
    };
    return f;
}

bool senzaCornice(const QWidget* w)
{
    // Frameless windows get no frame margins in the size check.
    return w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

QString nomeAccessibile(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    // The name comes from the accessible interface, which is what a screen reader reads. The
    // widget's own accessibleName is used only when Qt gives no interface.
    return i ? i->text(QAccessible::Name) : w->accessibleName();
}

// The width a text box has for its text, as QLineEdit lays it out.
int spazioPerTesto(const QLineEdit* casella)
{
    QStyleOptionFrame opzioni;
    opzioni.initFrom(casella);
    // The frame width is set as QLineEdit sets it: the style's default when the box has a frame,
    // otherwise 0.
    opzioni.lineWidth = casella->hasFrame() ? casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect r = casella->style()->subElementRect(QStyle::SE_LineEditContents, &opzioni, casella);
    const QMargins m = casella->textMargins();
    // Text margins and two pixels on each side come off the contents rectangle. For example, a 200
    // px wide contents rectangle with margins of 3 and 3 leaves 200 - 3 - 3 - 4 = 190.
    return r.width() - m.left() - m.right() - 2 * 2;
}

// What the Tab key stops on, in order, starting from the first stop.
QList<QWidget*> fermateTab(QWidget* finestra)
{
    QList<QWidget*> fermate;
    QWidget* w = finestra;
    do {
        // Qt's focus chain is circular, so the walk ends when it comes back to the window it
        // started from.
        w = w->nextInFocusChain();
        // A widget counts as a stop only if it belongs to this window and not a child window,
        // takes Tab focus, and is both visible and enabled.
        if (w != finestra && w->window() == finestra && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled())
            fermate << w;
    } while (w != finestra);
    return fermate;
}

}  // namespace

// Every test runs against one workspace made in initTestCase, and each window row builds a fresh
// window on top of it.
class TestAdattamento : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    void initTestCase()
    {
        // A temporary workspace, kept for the whole run through ws.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), true);
        // Dialogs run in test mode, so cleanup can read what they recorded through problemi().
        dialoghi().attivaModalitaTest();
        // A zone as a new area makes it, with its starting texts.
        Database db(ws->db());
        // Zone 12 must be created, or the test stops here. The editors, the shop rows and the
        // pickers all use it and its vnums.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La foresta di Sabbiella"), QStringLiteral("12")).esito,
                 EsitoAreaNuova::Creata);
        db.commit();
        // Editors open on zone 12, the zone that now holds data.
        impostazioni().ZonaCorrente = 12;
    }
    // After every row, any problem the dialogs recorded fails that row, and all the problems are
    // listed in the message.
    void cleanup() { QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n'))); }

    void finestre_data()
    {
        QTest::addColumn<int>("indice");
        // Each row is named after its window and carries only its index into elencoFinestre().
        for (int i = 0; i < elencoFinestre().size(); ++i)
            QTest::newRow(elencoFinestre().at(i).nome) << i;
    }
    void finestre()
    {
        QFETCH(int, indice);
        // Built new for this row and destroyed when the row ends, so one window's state never
        // reaches the next row.
        const std::unique_ptr<QWidget> w = elencoFinestre().at(indice).crea();
        w->show();
        // Waiting for exposure lets the layout settle before any size is read.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QMargins cornice = senzaCornice(w.get()) ? QMargins() : CorniceStimata;
        // Equal to the screen in a dimension counts as fitting.
        const auto entra = [](QSize s) {
            return s.width() <= SchermoMinimo.width() && s.height() <= SchermoMinimo.height();
        };

        // The window, frame and title bar included, fits the screen, and its
        // layout could shrink it that far too.
        const QSize ingombro = w->size().grownBy(cornice);
        QVERIFY2(entra(ingombro), qPrintable(QStringLiteral("%1x%2").arg(ingombro.width()).arg(ingombro.height())));
        // The larger of the minimum size hint and any minimum size, plus the frame, must fit too.
        // Otherwise the window could not be shrunk onto the smallest screen.
        QVERIFY(entra(w->minimumSizeHint().expandedTo(w->minimumSize()).grownBy(cornice)));

        // All descendants are checked, except hidden ones and those inside another top-level
        // window.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisible() || c->window() != w.get())
                continue;
            const QString nome = c->objectName();
            // Captions are never cut.
            if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
                (qobject_cast<QLabel*>(c) && c->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)) {
                const QSize necessario = c->minimumSizeHint();
                QVERIFY2(c->width() >= necessario.width() && c->height() >= necessario.height(), qPrintable(nome));
            }
            // Text boxes show their text whole.
            if (auto* casella = qobject_cast<QLineEdit*>(c)) {
                // The text's width in the box's own font must fit the space spazioPerTesto
                // computes.
                QVERIFY2(casella->fontMetrics().horizontalAdvance(casella->text()) <= spazioPerTesto(casella),
                         qPrintable(nome + QStringLiteral(": ") + casella->text()));
            }
            // Every control a user can reach has a name a screen reader can say.
            const bool controllo = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                                   qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) ||
                                   qobject_cast<QPlainTextEdit*>(c);
            // A control fails when both the accessible interface and the accessibleName give no
            // name.
            if (controllo)
                QVERIFY2(!nomeAccessibile(c).isEmpty(), qPrintable(nome + u' ' + c->metaObject()->className()));
            // Every box one types into is named by a label that is its buddy;
            // a box the form gives no label carries a name of its own.
            auto* modificabile = qobject_cast<QLineEdit*>(c);
            // Read-only boxes are left out. Combo boxes are always checked, editable or not.
            if ((modificabile && !modificabile->isReadOnly()) || qobject_cast<QComboBox*>(c)) {
                bool haEtichetta = false;
                // Every label in the window is scanned to see whether it names c as its buddy.
                for (QLabel* l : w->findChildren<QLabel*>())
                    haEtichetta = haEtichetta || l->buddy() == c;
                QVERIFY2(haEtichetta || !c->accessibleName().isEmpty(), qPrintable(nome));
            }
        }

        // Tab never stops where nothing can be typed or chosen.
        for (QWidget* f : fermateTab(w.get())) {
            auto* casella = qobject_cast<QLineEdit*>(f);
            // A read-only text box must not be a Tab stop.
            QVERIFY2(!casella || !casella->isReadOnly(), qPrintable(f->objectName()));
            auto* vista = qobject_cast<QAbstractItemView*>(f);
            // An item view is a Tab stop only while its root has at least one row.
            QVERIFY2(!vista || vista->model()->rowCount(vista->rootIndex()) > 0, qPrintable(f->objectName()));
        }
    }

    void casellaBloccataDopo()
    {
        // A window that locks a box after start (the metal fields of an
        // object, say) takes it out of the Tab chain, and puts it back.
        QWidget finestra;
        // The box is created before RifinisciFinestra runs, so the finishing applies to it.
        auto* casella = new QLineEdit(&finestra);
        RifinisciFinestra(&finestra);
        // A writable box gets StrongFocus, which reaches it by Tab and by click.
        QCOMPARE(casella->focusPolicy(), Qt::StrongFocus);
        casella->setReadOnly(true);
        // Once the box is read-only it gets ClickFocus: it drops out of the Tab chain but can
        // still be clicked.
        QCOMPARE(casella->focusPolicy(), Qt::ClickFocus);
        casella->setReadOnly(false);
        // Writable again, the box is back in the Tab chain.
        QCOMPARE(casella->focusPolicy(), Qt::StrongFocus);
    }
};

// The test needs a running application, which QTEST_MAIN creates, because it builds real windows
// and waits for them to be shown.
QTEST_MAIN(TestAdattamento)
#include "test_adattamento.moc"
