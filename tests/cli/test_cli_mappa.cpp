// nolk-cli mappa: the cells of a zone's rooms on standard output, and the
// map drawn to SVG and PNG without a display.

#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QImage>
#include <QProcess>
#include <QtTest>

using namespace nolk;

namespace {

// Puts "mappa" before the given arguments and runs nolk-cli through test::EseguiCli; the tests
// read its esito, out and err.
test::Esecuzione Mappa(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{"mappa"} + argomenti);
}

}  // namespace

class TestCliMappa : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws_;

private slots:
    // Qt Test calls init before every test function, so each test gets a new workspace holding the
    // complete fixture world with its defects removed. Assigning ws_ drops the previous test's
    // workspace.
    void init()
    {
        ws_ = std::make_unique<test::WorkspaceTest>();
        test::RiempiMondoCompleto(ws_->db());
        test::TogliDifettiMondoCompleto(ws_->db());
    }

    // 1211 is north of 1210; 1212 and 1213, linked to each other only,
    // are put below them.
    void tsv()
    {
        const test::Esecuzione r = Mappa({"--db", ws_->db(), "--zona", "12"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        // Splitting with SkipEmptyParts keeps the final newline from counting as a row. The
        // expected 5 rows are the header plus the four rooms of zone 12.
        const QStringList righe = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(righe.size(), 5);
        QCOMPARE(righe.at(0), QStringLiteral("vnum\tx\ty\tlivello"));
        // The zone's first room is the origin at level 0. 1211, north of it, is at y -1, so north
        // runs towards negative y.
        QCOMPARE(righe.at(1), QStringLiteral("1210\t0\t0\t0"));
        QCOMPARE(righe.at(2), QStringLiteral("1211\t0\t-1\t0"));
        const QStringList a = righe.at(3).split(u'\t');
        const QStringList b = righe.at(4).split(u'\t');
        QCOMPARE(a.at(0), QStringLiteral("1212"));
        QCOMPARE(b.at(0), QStringLiteral("1213"));
        // Column 2 is y. The pair 1212/1213 only has to sit below the origin row; its exact offset
        // is not fixed by the test.
        QVERIFY(a.at(2).toInt() > 0);  // below the zone's first room
        QCOMPARE(b.at(1), a.at(1));    // 1213 straight north of 1212
        // 1213 is one step north of 1212, so its y is one less: if 1212 is at y 2, 1213 is at y 1.
        QCOMPARE(b.at(2).toInt(), a.at(2).toInt() - 1);
    }

    void disegni()
    {
        const QString svg = ws_->percorso("mappa.svg");
        // Written to a file in the workspace folder, so the SVG is checked as text without a
        // display.
        test::Esecuzione r = Mappa({"--db", ws_->db(), "--zona", "12", "--formato", "svg", "--uscita", svg});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        const QByteArray testo = test::LeggiFile(svg);
        QVERIFY(testo.contains("<svg"));
        // The vnum appears as the text of an element, so the room boxes carry their labels.
        QVERIFY(testo.contains(">1210<"));
        QVERIFY(testo.contains("Mappa della zona 12"));

        // The program itself, started with no display at all.
        const QString png = ws_->percorso("mappa.png");
        // A separate QProcess is started directly, not through EseguiCli, so its environment can
        // be changed.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM gone, the child has no display server
        // and no forced platform, and must still draw the PNG.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(test::ProgrammaNolkCli(),
                {"mappa", "--db", ws_->db(), "--zona", "12", "--formato", "png", "--uscita", png});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QImage immagine(png);
        QVERIFY(!immagine.isNull());
        QVERIFY(immagine.width() > 200 && immagine.height() > 200);
        // Not blank: the boxes are drawn.
        QSet<QRgb> colori;
        // Samples every seventh pixel in both directions. More than three distinct colours in the
        // sample shows that more than a plain background was drawn.
        for (int y = 0; y < immagine.height(); y += 7)
            for (int x = 0; x < immagine.width(); x += 7)
                colori.insert(immagine.pixel(x, y));
        QVERIFY(colori.size() > 3);

        // The other commands, and the map as text, run as a plain program:
        // no platform is loaded and nothing but the data is printed.
        p.start(test::ProgrammaNolkCli(), {"verifica", "--db", ws_->db()});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        p.start(test::ProgrammaNolkCli(), {"mappa", "--db", ws_->db(), "--zona", "12"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // An empty standard error also rules out platform plugin warnings mixed into the output.
        QCOMPARE(p.readAllStandardError(), QByteArray());
        QVERIFY(p.readAllStandardOutput().startsWith("vnum\tx\ty\tlivello\n1210\t0\t0\t0\n"));
    }

    void errori_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("messaggio");
        // In these rows an argument that is just "@" becomes the workspace database, and "@"
        // inside a longer argument becomes the workspace folder (see errori).
        QTest::newRow("senza zona") << QStringList{"--db", "@"} << int(cli::ErroreUso) << "Serve --zona.";
        QTest::newRow("zona non numerica")
            << QStringList{"--db", "@", "--zona", "xx"} << int(cli::ErroreUso) << "--zona vuole un numero: xx";
        QTest::newRow("formato sconosciuto") << QStringList{"--db", "@", "--zona", "12", "--formato", "pdf"}
                                             << int(cli::ErroreUso) << "Formato sconosciuto: pdf (tsv, svg o png).";
        QTest::newRow("png senza uscita") << QStringList{"--db", "@", "--zona", "12", "--formato", "png"}
                                          << int(cli::ErroreUso) << "Il formato png vuole --uscita FILE.";
        // Zone 77 is not in the fixture: the arguments parse, and the failure is a data error, not
        // a usage error.
        QTest::newRow("zona inesistente") << QStringList{"--db", "@", "--zona", "77"} << int(cli::ErroreDati)
                                          << "La zona 77 non esiste nel database.";
        // The folder "cartella/mancante" does not exist in the workspace folder, so writing the
        // PNG fails and is reported as a data error.
        QTest::newRow("uscita non scrivibile")
            << QStringList{"--db", "@", "--zona", "12", "--formato", "png", "--uscita", "@/cartella/mancante/m.png"}
            << int(cli::ErroreDati) << "Impossibile scrivere";
    }
    void errori()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, esito);
        QFETCH(QString, messaggio);
        for (QString& a : argomenti)
            a.replace(u'@', a == u"@" ? ws_->db() : ws_->cartella());
        const test::Esecuzione r = Mappa(argomenti);
        QCOMPARE(r.esito, esito);
        QVERIFY2(r.err.contains(messaggio), qPrintable(r.err));
        // No error case writes anything to standard output.
        QCOMPARE(r.out, QString());
    }
};

QTEST_MAIN(TestCliMappa)
#include "test_cli_mappa.moc"
