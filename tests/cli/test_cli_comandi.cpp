// nolk-cli as a command line tool: help and version on standard output with
// success, usage errors that name the offending option, and the workspace
// check.
#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "support/workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;

using test::EseguiCli;
using test::LeggiFile;

// Each slot named *_data supplies rows to the slot of the same name without the suffix, which
// QtTest runs once per row.
class TestCliComandi : public QObject {
    Q_OBJECT
private slots:
    void aiutoEVersione_data();
    void aiutoEVersione();
    void opzioneSconosciutaNominata_data();
    void opzioneSconosciutaNominata();
    void verifica();
    void workspaceRifiutato_data();
    void workspaceRifiutato();
    void programma();
};

// Each row gives a command line and the text its standard output must start with. General help and
// --version start with the program name and version. Help for a single command starts with its own
// "Uso: nolk-cli" line.
void TestCliComandi::aiutoEVersione_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("inizio");
    const QString uso = QStringLiteral("Uso:\n  nolk-cli crea-database FILE\n");
    QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("nolk-cli 2027: ");
    QTest::newRow("-h") << QStringList{"-h"} << QStringLiteral("nolk-cli 2027: ");
    QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("nolk-cli 2027\n");
    QTest::newRow("esporta --help") << QStringList{"esporta", "--help"} << QStringLiteral("Uso: nolk-cli esporta --db");
    QTest::newRow("importa -h") << QStringList{"importa", "-h"} << QStringLiteral("Uso: nolk-cli importa --db");
    QTest::newRow("verifica --help") << QStringList{"verifica", "--help"}
                                     << QStringLiteral("Uso: nolk-cli verifica --db FILE\n");
    QTest::newRow("crea-database --help")
        << QStringList{"crea-database", "--help"} << QStringLiteral("Uso: nolk-cli crea-database FILE\n");
}

// Help is a success: status Successo and nothing on standard error.
void TestCliComandi::aiutoEVersione()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, inizio);
    const test::Esecuzione r = EseguiCli(argomenti);
    QCOMPARE(r.esito, int(cli::Successo));
    QCOMPARE(r.err, QString());
    QVERIFY2(r.out.startsWith(inizio), qPrintable(r.out));
    // Only the row whose first argument is "--help" gets this check (not "-h" or a command's
    // help). The general help must list a usage line for each of the four commands.
    if (argomenti.first() == QLatin1String("--help"))
        for (const char* comando : {"crea-database", "esporta", "importa", "verifica"})
            QVERIFY(r.out.contains(QStringLiteral("  nolk-cli %1 ").arg(QLatin1String(comando))));
}

// Each row gives a command line and the first line expected on standard error. The rows cover an
// unknown option at top level and inside each command, including a single-dash "-stanza", a --db
// with no value and an extra positional argument.
void TestCliComandi::opzioneSconosciutaNominata_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("errore");
    QTest::newRow("generale") << QStringList{"--colore"} << QStringLiteral("Opzione sconosciuta: --colore");
    QTest::newRow("esporta") << QStringList{"esporta", "--db", "x", "--tutte", "--cartella", ".", "--zonaa", "1"}
                             << QStringLiteral("Opzione sconosciuta: --zonaa");
    QTest::newRow("importa") << QStringList{"importa", "--db", "x", "-stanza", "f"}
                             << QStringLiteral("Opzione sconosciuta: -stanza");
    QTest::newRow("verifica") << QStringList{"verifica", "--db", "x", "--subito"}
                              << QStringLiteral("Opzione sconosciuta: --subito");
    QTest::newRow("valore mancante") << QStringList{"verifica", "--db"} << QStringLiteral("Manca il valore di --db");
    QTest::newRow("argomento in piu'") << QStringList{"verifica", "--db", "x", "y"}
                                       << QStringLiteral("Argomento non riconosciuto: y");
}

// The error line comes first and the usage text follows it. Standard output stays empty so that
// scripts reading it get nothing.
void TestCliComandi::opzioneSconosciutaNominata()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, errore);
    const test::Esecuzione r = EseguiCli(argomenti);
    QCOMPARE(r.esito, int(cli::ErroreUso));
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(errore + u'\n'), qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("Uso")));
}

// A fresh workspace passes verifica. The path is echoed with the platform's native separators.
void TestCliComandi::verifica()
{
    const test::WorkspaceTest ws;
    test::Esecuzione r = EseguiCli({"verifica", "--db", ws.db()});
    QCOMPARE(r.esito, int(cli::Successo));
    QCOMPARE(r.out, QStringLiteral("Il database %1 e' utilizzabile.\n").arg(QDir::toNativeSeparators(ws.db())));
    QCOMPARE(r.err, QString());

    // An empty string from EseguiSqlGrezzo means the raw SQL ran. A workspace holding a view is
    // refused, and the message names the view. The bytes compared afterwards show that verifica
    // reports the problem without touching the file.
    QCOMPARE(test::EseguiSqlGrezzo(ws.db(), "CREATE VIEW Stanze AS SELECT * FROM Room;"), QString());
    const QByteArray prima = LeggiFile(ws.db());
    r = EseguiCli({"verifica", "--db", ws.db()});
    QCOMPARE(r.esito, int(cli::ErroreDati));
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(QStringLiteral("contiene la vista \"Stanze\"")), qPrintable(r.err));
    QCOMPARE(LeggiFile(ws.db()), prima);

    // For a path that does not exist, verifica reports it and must not create the file.
    r = EseguiCli({"verifica", "--db", ws.percorso("manca.mdb")});
    QCOMPARE(r.esito, int(cli::ErroreDati));
    QVERIFY2(r.err.contains(QStringLiteral("non esiste")), qPrintable(r.err));
    QVERIFY(!QFile::exists(ws.percorso("manca.mdb")));
}

// A workspace of another version, or no workspace at all, is refused by
// every command that would read or change it, with a message that says what
// the file is; the file is left as it was.
void TestCliComandi::workspaceRifiutato_data()
{
    // Each row gives a case and a fragment of the expected message. The case is either raw SQL run
    // on the workspace, or "link" / "vuoto", which the test handles on the file itself.
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("un'altra versione") << "UPDATE NolkEditor SET Version = '1999'"
                                       << "appartiene ad una diversa versione del Nolk Editor (1999)";
    QTest::newRow("senza versione") << "DELETE FROM NolkEditor"
                                    << "non e' compatibile con la versione 2027";
    QTest::newRow("collegamento a /dev/null") << "link"
                                              << "non e' un file normale";
    QTest::newRow("file vuoto") << "vuoto"
                                << "il file e' vuoto";
}

void TestCliComandi::workspaceRifiutato()
{
    QFETCH(QString, caso);
    QFETCH(QString, messaggio);
    const test::WorkspaceTest ws;
    QTemporaryDir cartella;
    // The database file is replaced by a symbolic link to /dev/null, so the path exists but is not
    // a regular file.
    if (caso == QLatin1String("link")) {
        QVERIFY(QFile::remove(ws.db()));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), ws.db()));
    } else if (caso == QLatin1String("vuoto")) {
        // The file is truncated to zero bytes.
        QVERIFY(QFile(ws.db()).resize(0));
    } else {
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), caso), QString());
    }
    // In the link case there are no bytes of its own to keep, so nothing is read and the
    // unchanged-file check is skipped below.
    const QByteArray prima = caso == QLatin1String("link") ? QByteArray() : LeggiFile(ws.db());
    // An empty zone file, so that importa has an existing file to read and fails only because of
    // the workspace.
    const QString zon = cartella.filePath(QStringLiteral("a.zon"));
    QFile(zon).open(QIODevice::WriteOnly);
    // Reading, exporting, importing and renumbering must all refuse with the same message.
    const QList<QStringList> comandi{
        {"verifica", "--db", ws.db()},
        {"esporta", "--db", ws.db(), "--tutte", "--cartella", cartella.path()},
        {"importa", "--db", ws.db(), "--zone", zon},
        {"rinumera", "--db", ws.db(), "--zona", "12", "--nuova", "45"},
    };
    for (const QStringList& comando : comandi) {
        const test::Esecuzione r = EseguiCli(comando);
        QCOMPARE(r.esito, int(cli::ErroreDati));
        QVERIFY2(r.err.contains(messaggio), qPrintable(comando.first() + QStringLiteral(": ") + r.err));
        // The workspace exists, so the message must describe what is wrong with it, never report
        // it as missing.
        QVERIFY2(!r.err.contains(QLatin1String("non esiste")), qPrintable(r.err));
        if (caso != QLatin1String("link"))
            QCOMPARE(LeggiFile(ws.db()), prima);
    }
    // The refused export must have written nothing into the folder, which still holds only the
    // zone file made above.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.zon"});
    // Nor may the workspace be left with the temporary database file checked here.
    QVERIFY(!QFile::exists(ws.percorso(QStringLiteral("db/sabbiella_tmp.mdb"))));
}

// Runs the built executable as a separate process, to check which real stream each text goes to
// and the exit code.
void TestCliComandi::programma()
{
    // The real program: help on standard output, errors on standard error.
    const QString nolkCli = test::ProgrammaNolkCli();
    if (!QFile::exists(nolkCli))
        QSKIP("nolk-cli is not built beside the tests");
    QProcess p;
    p.start(nolkCli, {"--help"});
    // The wait is bounded at 60 seconds, so a hung program fails the test instead of blocking it.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().startsWith("nolk-cli 2027: "));
    QCOMPARE(p.readAllStandardError(), QByteArray());

    p.start(nolkCli, {"importa", "--db", "x.mdb", "--note", "y"});
    QVERIFY(p.waitForFinished(60000));
    // An unknown option ends the real program with exit code 2 and an empty standard output.
    QCOMPARE(p.exitCode(), 2);
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QVERIFY(p.readAllStandardError().startsWith("Opzione sconosciuta: --note\n"));
}

QTEST_GUILESS_MAIN(TestCliComandi)
#include "test_cli_comandi.moc"
