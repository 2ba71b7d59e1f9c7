// The chart pages of the mob and object statistics, in the real windows on
// the benchmark's world of 10,200 mobs and 10,200 objects: every mob a
// point, the current zone's apart, the search's result set marked, the name
// under the pointer, a click that asks for the mob, and the PNG export.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "editors/graficopunti.h"
#include "editors/mobs/frmMobStatistiche.h"
#include "editors/objects/frmOggettiStatistiche.h"
#include "mobs/mob.h"
#include "objects/statistiche.h"
#include "store/database.h"
#include "support/controlli.h"
#include "support/mondo_casuale.h"
#include "support/workspace.h"

#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace nolk;
using test::Controllo;

class TestGraficiStatistiche : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;
    QTemporaryDir cartella;

private slots:
    void initTestCase()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        const test::ConteggiMondoCasuale c = test::GeneraMondoCasuale(ws->db(), 2027, 300, 2);
        QCOMPARE(c.mob, 10200);
        impostazioni().reimposta(ws->cartella(), false);
        impostazioni().ZonaCorrente = 20;
        impostazioni().CartellaDocumenti = cartella.path();
        dialoghi().attivaModalitaTest();
        // The editor windows, which a click on a point moves to.
        QVERIFY(ApriEditor());
    }
    void cleanupTestCase() { ChiudiEditor(); }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
    }

    void mob()
    {
        frmMobStatistiche f;
        f.resize(780, 560);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The pointer's events are sent to the chart straight: the offscreen
        // platform does not pass QTest's on to a second top-level window.
        // A search first: the mobs of level 60 and more.
        auto* livello = Controllo<QComboBox>(&f, "cmbLivello");
        livello->setCurrentIndex(livello->findText(QStringLiteral("60")));
        Controllo<QPushButton>(&f, "CmdQuery")->click();
        const int trovati = Controllo<QListWidget>(&f, "lstMob")->count();
        QVERIFY(trovati > 0);

        QElapsedTimer t;
        t.start();
        auto* pagine = Controllo<QTabWidget>(&f, "tabPagine");
        pagine->setCurrentWidget(Controllo<QWidget>(&f, "pagGrafico"));
        GraficoPunti* g = f.grafico();
        g->vista()->repaint();
        qInfo("grafico dei mob: %d punti letti e disegnati in %lld ms", g->numeroPunti(), t.elapsed());
        QCOMPARE(g->numeroPunti(), 10200);
        QCOMPARE(g->puntiDellaZona(), 34);
        QCOMPARE(g->puntiEvidenziati(), trovati);

        // The points stand where the figures the detail shows put them.
        QList<PuntoMob> punti;
        {
            Database db(ws->db());
            punti = PuntiMob(db);
        }
        // A mob of zone 20 that no other point hides.
        PuntoMob scelto;
        QPoint dove;
        for (const PuntoMob& m : punti)
            if (m.zona == 20 && g->puntoIn(g->posizioneDi(m.vnum).value()) == m.vnum) {
                scelto = m;
                dove = g->posizioneDi(m.vnum).value();
                break;
            }
        QCOMPARE(scelto.zona, qint64(20));
        QMouseEvent sopra(QEvent::MouseMove, dove, g->vista()->viewport()->mapToGlobal(dove), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g->vista()->viewport(), &sopra);
        QTRY_VERIFY(Controllo<QLabel>(g, "lblPunto")->text().startsWith(QString::number(scelto.vnum) + u' '));

        for (int vista = 0; vista < 3; ++vista) {
            g->scelta()->setCurrentIndex(vista);
            QTest::qWait(20);  // the chart lays itself out in the event loop
            const QString file = QStringLiteral("/tmp/nolk-grafico-mob-%1.png").arg(vista);
            QVERIFY(g->salvaPng(file));
        }
        // Export through the file chooser of the dialog service.
        const QString png = cartella.filePath(QStringLiteral("mob.png"));
        dialoghi().accoda(png.toUtf8().constData());
        Controllo<QPushButton>(g, "cmdEsportaGrafico")->click();
        QCOMPARE(dialoghi().prendi().first().tipo, QStringLiteral("salva"));
        QVERIFY(QFileInfo(png).size() > 1000);
        g->scelta()->setCurrentIndex(0);
        QTest::qWait(20);
        QVERIFY(f.grab().save(QStringLiteral("/tmp/nolk-statistiche-mob.png")));

        // A click opens that mob in the mob editor and leaves the statistics.
        g->scelta()->setCurrentIndex(0);
        g->vista()->grab();  // lays the chart out again for the first figure
        dove = g->posizioneDi(scelto.vnum).value();
        QSignalSpy scelta(g, &GraficoPunti::puntoScelto);
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent clic(tipo, dove, g->vista()->viewport()->mapToGlobal(dove), Qt::LeftButton,
                             tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(g->vista()->viewport(), &clic);
        }
        QCOMPARE(scelta.count(), 1);
        QCOMPARE(scelta.first().first().toLongLong(), scelto.vnum);
        FinestraEditor* mob = Finestra(Modulo::Mob);
        QVERIFY(mob->isVisible());
        QCOMPARE(Controllo<QPushButton>(mob, "lblVnum")->text(), QString::number(scelto.vnum));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!f.isVisible());
    }

    void oggetti()
    {
        frmOggettiStatistiche f;
        f.resize(780, 560);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* tipo = Controllo<QComboBox>(&f, "cmbTipo");
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("Arma")));
        Controllo<QPushButton>(&f, "cmdCerca")->click();
        const int armi = Controllo<QListWidget>(&f, "lstOggetti")->count();

        Controllo<QTabWidget>(&f, "tabPagine")->setCurrentWidget(Controllo<QWidget>(&f, "pagGrafico"));
        GraficoPunti* g = f.grafico();
        Database db(ws->db());
        QCOMPARE(g->numeroPunti(), PuntiOggetti(db, {5}).size());
        QCOMPARE(g->numeroPunti(), armi);
        QCOMPARE(g->puntiEvidenziati(), armi);
        for (int vista = 0; vista < 3; ++vista) {
            g->scelta()->setCurrentIndex(vista);
            QTest::qWait(20);
            QVERIFY(g->numeroPunti() > 0);
            QVERIFY(g->salvaPng(QStringLiteral("/tmp/nolk-grafico-oggetti-%1.png").arg(vista)));
        }
        QVERIFY(f.grab().save(QStringLiteral("/tmp/nolk-statistiche-oggetti.png")));
    }
};

QTEST_MAIN(TestGraficiStatistiche)
#include "test_grafici_statistiche.moc"
