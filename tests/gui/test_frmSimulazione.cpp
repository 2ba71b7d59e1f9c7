// The reset simulator's window: the zone's day of play as the default, a
// run in its own thread with the figures, the marks and the chart, a run
// stopped half way, and the zone editor's button.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/zone/frmZona.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/workspace.h"
#include "utilities/simulation/frmSimulazione.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace nolk;
using test::Controllo;

class TestFrmSimulazione : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;
    qint64 mob = 0, stanza = 0;

private slots:
    // Zone 12, reset every 30 minutes: a mob loaded with maximum 3 and,
    // in a second room, with maximum 1, so the world can hold more than
    // the second load allows.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        mob = NuovoMob(db, 12).value();
        stanza = db.valore(QStringLiteral("SELECT min(Vnum) FROM Room WHERE Zona = 12")).toLongLong();
        db.esegui(QStringLiteral("UPDATE Zona SET ResetTime = 30, ResetMode = 2 WHERE Number = 12"));
        db.esegui(QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES "
                                 "(12, ?, ?, 3), (12, ?, ?, 1)"),
                  {stanza, mob, stanza + 1, mob});
        db.commit();
        impostazioni().ZonaCorrente = 12;
    }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void unGiornoDiGioco()
    {
        frmSimulazione f;
        QCOMPARE(Controllo<QComboBox>(&f, "cmbZona")->currentData().toLongLong(), 12);
        QCOMPARE(Controllo<QSpinBox>(&f, "spnReset")->value(), 48);
        QVERIFY2(Controllo<QLabel>(&f, "lblGiorno")->text().contains(QStringLiteral("48 reset")),
                 qPrintable(Controllo<QLabel>(&f, "lblGiorno")->text()));
        // Zone 13 has no reset time: 48 resets too; mode "never" is said.
        {
            Database db(ws->db());
            db.esegui(QStringLiteral("UPDATE Zona SET ResetTime = 15, ResetMode = 0 WHERE Number = 13"));
            db.commit();
        }
        auto* zona = Controllo<QComboBox>(&f, "cmbZona");
        zona->setCurrentIndex(zona->findData(13));
        QCOMPARE(Controllo<QSpinBox>(&f, "spnReset")->value(), 96);
        QVERIFY(Controllo<QLabel>(&f, "lblGiorno")->text().contains(QStringLiteral("mai ripristinata")));
    }

    void simula()
    {
        frmSimulazione f;
        f.show();
        Controllo<QSpinBox>(&f, "spnReset")->setValue(6);
        Controllo<QSpinBox>(&f, "spnProve")->setValue(20);
        QSignalSpy finita(&f, &frmSimulazione::simulazioneFinita);
        Controllo<QPushButton>(&f, "cmdSimula")->click();
        QVERIFY(finita.wait(20000) || finita.count() == 1);
        QVERIFY(!f.inCorso());
        QVERIFY(Controllo<QPushButton>(&f, "cmdSimula")->isEnabled());

        // The first load brings one copy a reset up to three; the second
        // always finds at least one in the world, its maximum, and adds
        // none: 3 in the world, more than the second load allows.
        auto* t = Controllo<QTableWidget>(&f, "tblRisultati");
        QCOMPARE(t->rowCount(), 1);
        QVERIFY(t->item(0, 0)->text().contains(QStringLiteral("un semplice mob")));
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("3.00"));
        QCOMPARE(t->item(0, 2)->text(), QStringLiteral("3"));
        QCOMPARE(t->item(0, 5)->text(), QStringLiteral("3.00"));
        QCOMPARE(t->item(0, 6)->text(), QStringLiteral("mondo 1"));
        QCOMPARE(t->item(0, 7)->text(), QStringLiteral("Si"));
        QVERIFY(t->item(0, 0)->font().bold());

        // The chosen row's count after each of the six resets.
        const QList<QAbstractSeries*> serie = f.grafico()->chart()->series();
        QCOMPARE(serie.size(), 1);
        const QList<QPointF> punti = static_cast<QLineSeries*>(serie.first())->points();
        QCOMPARE(punti.size(), 6);
        QCOMPARE(punti.first(), QPointF(1, 1));
        QCOMPARE(punti.last(), QPointF(6, 3));

        f.resize(780, 560);
        QTest::qWait(50);  // the chart lays out its axes in the event loop
        QVERIFY(f.grab().save(QStringLiteral("/tmp/nolk-simulazione.png")));
    }

    void interrompi()
    {
        frmSimulazione f;
        f.show();
        Controllo<QSpinBox>(&f, "spnReset")->setValue(1000);
        Controllo<QSpinBox>(&f, "spnProve")->setValue(1000000);
        QSignalSpy finita(&f, &frmSimulazione::simulazioneFinita);
        Controllo<QPushButton>(&f, "cmdSimula")->click();
        QVERIFY(f.inCorso());
        // The window answers while the runs go on.
        QVERIFY(Controllo<QPushButton>(&f, "cmdInterrompi")->isEnabled());
        QVERIFY(!Controllo<QPushButton>(&f, "cmdSimula")->isEnabled());
        QTest::qWait(50);
        Controllo<QPushButton>(&f, "cmdInterrompi")->click();
        QVERIFY(finita.wait(20000) || finita.count() == 1);
        QVERIFY(f.esito().interrotta);
        QVERIFY(f.esito().prove < 1000000);
        QCOMPARE(Controllo<QTableWidget>(&f, "tblRisultati")->rowCount(), 1);
        // Closing while a run goes on stops it and waits for it.
        Controllo<QPushButton>(&f, "cmdSimula")->click();
        QVERIFY(f.inCorso());
        f.reject();
        QVERIFY(!f.inCorso());
    }

    void dallEditorDellaZona()
    {
        frmZona z;
        z.Richiama();
        qint64 zonaMostrata = -1;
        dialoghi().suFinestra([&](QDialog* d) {
            if (auto* s = qobject_cast<frmSimulazione*>(d))
                zonaMostrata = Controllo<QComboBox>(s, "cmbZona")->currentData().toLongLong();
            return int(QDialog::Rejected);
        });
        Controllo<QPushButton>(&z, "cmdSimulazione")->click();
        QCOMPARE(zonaMostrata, 12);
        QCOMPARE(dialoghi().prendi().size(), 1);  // the window it ran
    }
};

QTEST_MAIN(TestFrmSimulazione)
#include "test_frmSimulazione.moc"
