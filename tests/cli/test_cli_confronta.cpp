// nolk-cli confronta: its three formats, its scope and its exit statuses.

#include "cli/esecuzione.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace nolk;

namespace {

// Prefixes every command line with "confronta".
test::Esecuzione Esegui(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{"confronta"} + argomenti);
}

}  // namespace

class TestCliConfronta : public QObject {
    Q_OBJECT

private:
    // Recreated for each test by init.
    std::unique_ptr<test::WorkspaceTest> ws;
    // A byte-for-byte copy of the filled workspace, used as the "after" side of the comparison.
    QString copia;

private slots:
    // The copy is made after the world is filled, so each test starts from two identical files.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        test::RiempiMondoCompleto(ws->db());
        copia = ws->percorso("copia.nolk");
        QVERIFY(QFile::copy(ws->db(), copia));
    }

    // Identical files give exit status 0 with an empty JSON array, and in text the line for no
    // differences.
    void stessiFile()
    {
        const test::Esecuzione json = Esegui({"--prima", ws->db(), "--dopo", copia, "--formato", "json"});
        QCOMPARE(json.esito, 0);
        QCOMPARE(json.out, QString("[]\n"));
        const test::Esecuzione testo = Esegui({"--prima", ws->db(), "--dopo", copia});
        QCOMPARE(testo.esito, 0);
        QCOMPARE(testo.out, QString("Confronto: nessuna differenza.\n"));
    }

    // The braces close each Database before the command opens the files. In the copy, the
    // description of room 1300 becomes two lines and mob 1205 is deleted.
    void formati()
    {
        {
            Database db(copia);
            db.esegui(QStringLiteral("UPDATE Room SET Descr = 'Uno\nDue' WHERE Vnum = 1300"));
            db.esegui(QStringLiteral("DELETE FROM Mob WHERE Vnum = 1205"));
            db.commit();
        }
        QString descr;
        {
            Database db(ws->db(), Database::Modo::SoloLettura);
            descr = db.valore(QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 1300")).toString();
        }
        // Finding differences is still exit status 0. The two entries are ordered with the removed
        // mob of zone 12 before the changed room of zone 13. A removal carries empty campo, prima
        // and dopo. A change names the field and holds both values, with the newline kept as it is
        // in JSON.
        const test::Esecuzione json = Esegui({"--prima", ws->db(), "--dopo", copia, "--formato", "json", "--tutte"});
        QCOMPARE(json.esito, 0);
        const QJsonArray elenco = QJsonDocument::fromJson(json.out.toUtf8()).array();
        QCOMPARE(elenco.size(), 2);
        const QJsonObject rimosso = elenco.at(0).toObject();
        QCOMPARE(rimosso.value("zona").toInteger(), qint64(12));
        QCOMPARE(rimosso.value("tipo").toString(), QString("mob"));
        QCOMPARE(rimosso.value("vnum").toInteger(), qint64(1205));
        QCOMPARE(rimosso.value("cambio").toString(), QString("rimosso"));
        for (const char* k : {"campo", "prima", "dopo"})
            QCOMPARE(rimosso.value(k).toString(), QString());
        const QJsonObject stanza = elenco.at(1).toObject();
        QCOMPARE(stanza.value("zona").toInteger(), qint64(13));
        QCOMPARE(stanza.value("tipo").toString(), QString("stanza"));
        QCOMPARE(stanza.value("cambio").toString(), QString("modificato"));
        QCOMPARE(stanza.value("campo").toString(), QString("Descr"));
        QCOMPARE(stanza.value("prima").toString(), descr);
        QCOMPARE(stanza.value("dopo").toString(), QString("Uno\nDue"));

        // With --zona 13, only room 1300 is reported. TSV turns CR and LF into spaces, so each
        // record stays on one line. Two newlines in all means exactly the header and one row.
        const test::Esecuzione tsv = Esegui({"--prima", ws->db(), "--dopo", copia, "--formato", "tsv", "--zona", "13"});
        QCOMPARE(tsv.esito, 0);
        QCOMPARE(tsv.out.split('\n').mid(0, 2),
                 QStringList({"zona\ttipo\tvnum\tcambio\tcampo\tprima\tdopo",
                              "13\tstanza\t1300\tmodificato\tDescr\t" +
                                  QString(descr).replace('\r', ' ').replace('\n', ' ') + "\tUno Due"}));
        QCOMPARE(tsv.out.count('\n'), 2);

        // Text gives a heading per element, then an indented line per field. The new value is
        // quoted with its newline written as \n, and a closing line sums up the counts.
        const test::Esecuzione testo = Esegui({"--prima", ws->db(), "--dopo", copia, "--zona", "13"});
        QVERIFY2(testo.out.contains("zona 13, stanza 1300: modificato\n    Descr: "), qPrintable(testo.out));
        QVERIFY(testo.out.contains("-> \"Uno\\nDue\"\n"));
        QVERIFY(testo.out.endsWith("Confronto: nessun aggiunto, nessun rimosso, 1 modificato.\n"));
    }

    void fileNonLeggibili_data()
    {
        QTest::addColumn<QString>("quale");
        QTest::newRow("mancante") << "manca.nolk";
        QTest::newRow("vuoto") << "vuoto.nolk";
        QTest::newRow("non un database") << "testo.nolk";
    }
    // Both unreadable files are written on every row, and the row picks which one is the "after"
    // side. A missing, empty or non-database file gives status 1, an error naming that file and
    // nothing on standard output.
    void fileNonLeggibili()
    {
        QFETCH(QString, quale);
        QFile f(ws->percorso("vuoto.nolk"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QFile t(ws->percorso("testo.nolk"));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("non sono un database, ma una lettera lunga abbastanza da sembrare un file.\n");
        t.close();
        const test::Esecuzione r = Esegui({"--prima", ws->db(), "--dopo", ws->percorso(quale)});
        QCOMPARE(r.esito, 1);
        QVERIFY2(r.err.contains(quale), qPrintable(r.err));
        QCOMPARE(r.out, QString());
    }

    void erroriDUso_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::newRow("niente") << QStringList();
        QTest::newRow("senza dopo") << QStringList({"--prima", "a"});
        QTest::newRow("zona e tutte") << QStringList({"--prima", "a", "--dopo", "b", "--zona", "1", "--tutte"});
        QTest::newRow("zona non numerica") << QStringList({"--prima", "a", "--dopo", "b", "--zona", "x"});
        QTest::newRow("formato") << QStringList({"--prima", "a", "--dopo", "b", "--formato", "xml"});
    }
    // Every usage error ends with status 2, and its standard error carries the confronta usage.
    void erroriDUso()
    {
        QFETCH(QStringList, argomenti);
        const test::Esecuzione r = Esegui(argomenti);
        QCOMPARE(r.esito, 2);
        QVERIFY2(r.err.contains("Uso: nolk-cli confronta"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliConfronta)
#include "test_cli_confronta.moc"
