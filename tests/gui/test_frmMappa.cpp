// The zone map window, driven with the mouse as a builder would: a click
// shows a room in the room editor, a drag from a room's side digs or links,
// a drag of a room moves it, and the map follows the room editor.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanze.h"
#include "map/disegno.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "ui_frmMappa.h"
#include "utilities/map/frmMappa.h"
#include "utilities/map/vistamappa.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace nolk;

namespace {

// Presses at `da`, moves in steps and releases at `a`, in scene points.
void trascina(VistaMappa* v, const QPointF& da, const QPointF& a, Qt::KeyboardModifiers tasti = {})
{
    QWidget* w = v->viewport();
    const QPoint p0 = v->mapFromScene(da);
    const QPoint p1 = v->mapFromScene(a);
    QVERIFY(w->rect().contains(p0) && w->rect().contains(p1));
    QTest::mousePress(w, Qt::LeftButton, tasti, p0);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(w, p0 + (p1 - p0) * i / 4);
    QTest::mouseRelease(w, Qt::LeftButton, tasti, p1);
}

QPointF centro(const Cella& c)
{
    return CentroCella(c.x, c.y);
}

// The target of a room's exit, or nothing.
std::optional<qint64> meta(const QString& db, qint64 vnum, int direzione)
{
    Database d(db);
    const std::optional<Uscita> u = UscitaStanza(d, vnum, direzione);
    return u ? std::optional<qint64>(u->vnumUscita) : std::nullopt;
}

}  // namespace

class TestFrmMappa : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    frmMappa* apri()
    {
        frmMappa* m = frmMappa::Apri(FinestraStanze());
        m->Vista()->ImpostaZoom(0.7);
        return m;
    }

private slots:
    // Zone 12: 1200 "La piazza" with 1201 "La fontana" east of it (both
    // ways), and 1202 "Il pozzo" that no exit reaches, laid out below.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il borgo"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        for (const char* sql : {
                 "UPDATE Room SET Titolo = 'La piazza' WHERE Vnum = 1200",
                 "INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1201, 12, 'La fontana'), (1202, 12, 'Il pozzo')",
                 "INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1200, 1, 1201, 1), (1201, 3, 1200, 1)",
             })
            db.esegui(QString::fromLatin1(sql));
        db.commit();
        QVERIFY(ApriEditor());
    }
    void cleanup()
    {
        ChiudiEditor();
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void clicMostraLaStanzaEMappaLaSegue()
    {
        frmMappa* m = apri();
        QVERIFY(m->isVisible());
        QCOMPARE(m->windowTitle(), QStringLiteral("Mappa della zona 12"));
        QCOMPARE(m->Dati().stanze.size(), 3);
        QCOMPARE(FinestraStanze()->VnumMostrato(), std::optional<qint64>(1200));
        QCOMPARE(m->StanzaEvidenziata(), std::optional<qint64>(1200));

        // The builder's unsaved title is stored as browsing would.
        FinestraStanze()
            ->findChild<QLineEdit*>(QStringLiteral("TxtTitolo"))
            ->setText(QStringLiteral("La piazza grande"));
        VistaMappa* v = m->Vista();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->mapFromScene(v->CentroStanza(1201)));
        QCOMPARE(FinestraStanze()->VnumMostrato(), std::optional<qint64>(1201));
        QCOMPARE(m->StanzaEvidenziata(), std::optional<qint64>(1201));
        {
            Database db(ws->db());
            QCOMPARE(db.valore(std::string_view("SELECT Titolo FROM Room WHERE Vnum = 1200")).toString(),
                     QStringLiteral("La piazza grande"));
        }

        // The room editor browses: the map marks the room it shows.
        QVERIFY(FinestraStanze()->LeggiStanza(1202));
        QCOMPARE(m->StanzaEvidenziata(), std::optional<qint64>(1202));

        // Ctrl+plus and Ctrl+minus zoom.
        QApplication::setActiveWindow(m);
        const double prima = v->Zoom();
        QTest::keyClick(m, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(v->Zoom() > prima);
        QTest::keyClick(m, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(m, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(v->Zoom() < prima);
    }

    // A drag from the east side of 1201 to the empty cell east of it digs a
    // room there, with the exit back since the room editor's box says so.
    void trascinareScavaUnaStanza()
    {
        frmMappa* m = apri();
        VistaMappa* v = m->Vista();
        const Cella c = m->Dati().disposizione.celle.value(1201);
        const Cella vuota{c.x + 1, c.y, c.livello};
        trascina(v, v->PuntoDelLato(1201, 1), centro(vuota));
        QCOMPARE(meta(ws->db(), 1201, 1), std::optional<qint64>(1203));
        QCOMPARE(meta(ws->db(), 1203, 3), std::optional<qint64>(1201));
        QCOMPARE(m->Dati().disposizione.celle.value(1203), vuota);
        QVERIFY(m->Dati().disposizione.storti.isEmpty());

        // A side that already has an exit is left alone.
        trascina(v, v->PuntoDelLato(1200, 1), centro({c.x, c.y + 1, 0}));
        QCOMPARE(dialoghi().prendi().size(), 1);
        QCOMPARE(meta(ws->db(), 1200, 1), std::optional<qint64>(1201));
    }

    // A drag from the south side of 1200 onto 1202 links the two.
    void trascinareCollegaDueStanze()
    {
        frmMappa* m = apri();
        VistaMappa* v = m->Vista();
        trascina(v, v->PuntoDelLato(1200, 2), v->CentroStanza(1202));
        QCOMPARE(meta(ws->db(), 1200, 2), std::optional<qint64>(1202));
        QCOMPARE(meta(ws->db(), 1202, 0), std::optional<qint64>(1200));
        // Now in the first walk: straight south of 1200.
        const Cella a = m->Dati().disposizione.celle.value(1200);
        QCOMPARE(m->Dati().disposizione.celle.value(1202), (Cella{a.x, a.y + 1, a.livello}));
    }

    // A room moved on the map keeps its cell after the program starts again.
    void spostataResta()
    {
        frmMappa* m = apri();
        VistaMappa* v = m->Vista();
        const Cella c = m->Dati().disposizione.celle.value(1201);
        const Cella nuova{c.x + 1, c.y + 1, c.livello};
        trascina(v, v->CentroStanza(1201), centro(nuova));
        QCOMPARE(m->Dati().disposizione.celle.value(1201), nuova);
        QCOMPARE(m->Dati().disposizione.storti.size(), 2);

        ChiudiEditor();
        QVERIFY(ApriEditor());
        m = apri();
        QCOMPARE(m->Dati().disposizione.celle.value(1201), nuova);
    }

    // The export writes the picture the dialog service names.
    void esportaPng()
    {
        frmMappa* m = apri();
        const QString file = ws->percorso(QStringLiteral("borgo.png"));
        dialoghi().accoda(QVariant(file));
        m->cmdEsportaPng_Click();
        QCOMPARE(dialoghi().prendi().size(), 1);
        QVERIFY(!QImage(file).isNull());
    }
};

QTEST_MAIN(TestFrmMappa)
#include "test_frmMappa.moc"
