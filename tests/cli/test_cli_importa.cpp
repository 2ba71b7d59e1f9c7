// nolk-cli importa, end to end: the database is replaced only when every
// file given was read, by one program at a time, leaving no working copy.
#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "store/database.h"
#include "support/workspace.h"
#include "workspace/blocco.h"

#include <sys/resource.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

using namespace nolk;

namespace {

// Puts the "importa" subcommand in front of the options given by each test.
test::Esecuzione Importa(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{QStringLiteral("importa")} + argomenti);
}

// NOLK_FIXTURES_DIR is joined to "/import/" by string-literal concatenation, so it must expand to
// a string literal.
QString Fixture(const char* nome)
{
    return QStringLiteral(NOLK_FIXTURES_DIR "/import/") + QLatin1String(nome);
}

// Passes all five file options for zone 12, listing zones first; importaTutto shows that rooms are
// still read first.
QStringList TuttiIFile()
{
    return {QStringLiteral("--zone"),    Fixture("zona12.zon"), QStringLiteral("--negozi"), Fixture("zona12.neg"),
            QStringLiteral("--oggetti"), Fixture("zona12.ogg"), QStringLiteral("--mob"),    Fixture("zona12.mob"),
            QStringLiteral("--stanze"),  Fixture("zona12.stn")};
}

QString NolkCli()
{
    return test::ProgrammaNolkCli();
}

// Opens the database read-only for a row count; the table name is pasted into the SQL, so only
// literal names from these tests are passed.
qint64 Conta(const QString& db, const char* tabella)
{
    Database d(db, Database::Modo::SoloLettura);
    return d.valore(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella)).toLongLong();
}

// The working copy and its journal, where a run would leave them.
QString CopiaDi(const test::WorkspaceTest& ws)
{
    // The journal of this copy is this path with "-journal" appended.
    return ws.percorso(QStringLiteral("db/sabbiella_tmp.mdb"));
}

// A failing QVERIFY or QCOMPARE here returns only from Scrivi, so the calling test goes on and
// fails later on the file's content.
void Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dati), dati.size());
}

}  // namespace

// Each slot runs importa on a fresh WorkspaceTest and checks the exit code, both streams, and
// whether the database file changed byte for byte.
class TestCliImporta : public QObject {
    Q_OBJECT
private slots:
    void importaTutto();
    void erroreLasciaIlDatabase();
    void workspaceConTriggerRifiutato();
    void erroriDUso_data();
    void erroriDUso();
    void bloccoDiUnAltroProgramma();
    void dueImportazioniInsieme();
    void copiaDiLavoroMaiLasciata();
    void scritturaFallitaNessunSuccesso();
    void dialettoClassico();
};

void TestCliImporta::importaTutto()
{
    // The options may come in any order: the files are read rooms first,
    // shops and zones last.
    const test::WorkspaceTest ws;
    const test::Esecuzione r = Importa(QStringList{QStringLiteral("--db"), ws.db()} + TuttiIFile());
    QCOMPARE(r.err, QString());
    // cli::Successo is the code expected from a complete import.
    QCOMPARE(r.esito, int(cli::Successo));
    QVERIFY(r.out.startsWith(QStringLiteral("Il file delle stanze e' stato importato correttamente.")));
    Database db(ws.db());
    // A single query joins the five counts, in order Room, Mob, Obj, Shop and Zona_Mob, so "3 3 2
    // 2 2" checks them all in one comparison.
    QCOMPARE(db.valore(QStringLiteral("SELECT (SELECT COUNT(*) FROM Room) || ' ' || (SELECT COUNT(*) FROM Mob) || ' ' "
                                      "|| (SELECT COUNT(*) FROM Obj) || ' ' || (SELECT COUNT(*) FROM Shop) || ' ' || "
                                      "(SELECT COUNT(*) FROM Zona_Mob)"))
                 .toString(),
             QStringLiteral("3 3 2 2 2"));
}

void TestCliImporta::erroreLasciaIlDatabase()
{
    // The rooms and mobs read fine; the objects do not: nothing is kept.
    const test::WorkspaceTest ws;
    const QString oggetti = ws.percorso(QStringLiteral("rotto.ogg"));
    QByteArray rotto = test::LeggiFile(Fixture("zona12.ogg"));
    // Drops the trailing "-1" from one object line so that the objects file no longer parses.
    rotto.replace("10 0 100 -1", "10 0 100");
    QFile f(oggetti);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(rotto);
    f.close();
    // The database bytes are snapshotted so the test can prove the failed run changed nothing.
    const QByteArray prima = test::LeggiFile(ws.db());

    const test::Esecuzione r =
        Importa({QStringLiteral("--db"), ws.db(), QStringLiteral("--stanze"), Fixture("zona12.stn"),
                 QStringLiteral("--mob"), Fixture("zona12.mob"), QStringLiteral("--oggetti"), oggetti});
    QCOMPARE(r.esito, int(cli::ErroreDati));
    const QStringList righe = r.err.split(u'\n');
    QVERIFY2(righe.at(0).startsWith(oggetti + QStringLiteral(":9: ")), qPrintable(r.err));
    // The next two lines show the offending line and the VNUM it belongs to.
    QCOMPARE(righe.at(1), QStringLiteral("  Riga: 10 0 100"));
    QCOMPARE(righe.at(2), QStringLiteral("  VNUM: 1230"));
    // The rooms and mobs were read fine, yet the database is identical to the snapshot.
    QCOMPARE(test::LeggiFile(ws.db()), prima);

    // A file that is not there is the same kind of failure.
    const test::Esecuzione manca =
        Importa({QStringLiteral("--db"), ws.db(), QStringLiteral("--zone"), ws.percorso(QStringLiteral("manca.zon"))});
    QCOMPARE(manca.esito, int(cli::ErroreDati));
    QVERIFY(manca.err.startsWith(ws.percorso(QStringLiteral("manca.zon")) + QStringLiteral(":0: ")));
    QCOMPARE(test::LeggiFile(ws.db()), prima);
}

void TestCliImporta::workspaceConTriggerRifiutato()
{
    const test::WorkspaceTest ws;
    // EseguiSqlGrezzo returns an empty string on success; the trigger would delete from Zona on
    // every room insert.
    QCOMPARE(test::EseguiSqlGrezzo(ws.db(), "CREATE TRIGGER t AFTER INSERT ON Room BEGIN DELETE FROM Zona; END;"),
             QString());
    const QByteArray prima = test::LeggiFile(ws.db());
    const test::Esecuzione r = Importa(QStringList{QStringLiteral("--db"), ws.db()} + TuttiIFile());
    // The workspace is refused as unusable, the trigger is named, and the database is left byte
    // for byte as it was.
    QCOMPARE(r.esito, int(cli::ErroreDati));
    QVERIFY2(
        r.err.contains(QStringLiteral("non e' un database di Nolk Editor utilizzabile: contiene il trigger \"t\"")),
        qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QCOMPARE(test::LeggiFile(ws.db()), prima);
}

void TestCliImporta::erroriDUso_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("esito");
    // "@db" and "@manca" are placeholders, replaced in erroriDUso once its own workspace exists.
    const QString db = QStringLiteral("@db");
    const QString stn = Fixture("zona12.stn");
    QTest::newRow("nessun argomento") << QStringList{} << int(cli::ErroreUso);
    QTest::newRow("senza --db") << QStringList{QStringLiteral("--stanze"), stn} << int(cli::ErroreUso);
    // --db with no file option is a usage error.
    QTest::newRow("nessun file") << QStringList{QStringLiteral("--db"), db} << int(cli::ErroreUso);
    QTest::newRow("valore mancante") << QStringList{QStringLiteral("--db"), db, QStringLiteral("--stanze")}
                                     << int(cli::ErroreUso);
    QTest::newRow("opzione sconosciuta") << QStringList{QStringLiteral("--db"), db, QStringLiteral("--note"), stn}
                                         << int(cli::ErroreUso);
    // Giving an option twice is a usage error.
    QTest::newRow("opzione ripetuta") << QStringList{QStringLiteral("--db"),     db, QStringLiteral("--stanze"), stn,
                                                     QStringLiteral("--stanze"), stn}
                                      << int(cli::ErroreUso);
    QTest::newRow("dialetto sconosciuto")
        << QStringList{QStringLiteral("--db"),     db, QStringLiteral("--dialetto"), QStringLiteral("rom"),
                       QStringLiteral("--stanze"), stn}
        << int(cli::ErroreUso);
    // --come-zona is only accepted with the classic dialect, and the next row shows that 1000 is
    // out of range.
    QTest::newRow("come zona senza dialetto classico")
        << QStringList{QStringLiteral("--db"),     db, QStringLiteral("--come-zona"), QStringLiteral("40"),
                       QStringLiteral("--stanze"), stn}
        << int(cli::ErroreUso);
    QTest::newRow("come zona fuori intervallo") << QStringList{QStringLiteral("--db"),        db,
                                                               QStringLiteral("--dialetto"),  QStringLiteral("dalemud"),
                                                               QStringLiteral("--come-zona"), QStringLiteral("1000"),
                                                               QStringLiteral("--stanze"),    stn}
                                                << int(cli::ErroreUso);
    // A database that does not exist is a data error, not a usage error.
    QTest::newRow("database inesistente")
        << QStringList{QStringLiteral("--db"), QStringLiteral("@manca"), QStringLiteral("--stanze"), stn}
        << int(cli::ErroreDati);
}

void TestCliImporta::erroriDUso()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, esito);
    const test::WorkspaceTest ws;
    argomenti.replaceInStrings(QStringLiteral("@db"), ws.db());
    argomenti.replaceInStrings(QStringLiteral("@manca"), ws.percorso(QStringLiteral("manca.mdb")));
    const QByteArray prima = test::LeggiFile(ws.db());
    const test::Esecuzione r = Importa(argomenti);
    QCOMPARE(r.esito, esito);
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(r.out, QString());
    QCOMPARE(test::LeggiFile(ws.db()), prima);
    // A failed run must not create the database file it was pointed at.
    QVERIFY(!QFile::exists(ws.percorso(QStringLiteral("manca.mdb"))));
}

void TestCliImporta::bloccoDiUnAltroProgramma()
{
    // The editor holds the workspace; an import, in process or as the
    // program, refuses naming it and touches nothing, not even the working
    // copy the editor may be filling.
    const test::WorkspaceTest ws;
    // This test process takes the workspace lock, as the editor would, and holds it until editor
    // is reset.
    auto editor = std::make_unique<BloccoWorkspace>(ws.db());
    const BloccoWorkspace::Esito preso = editor->prendi();
    QCOMPARE(preso, BloccoWorkspace::Esito::Preso);
    // The working copy the holder may be filling must come out of the refused run untouched.
    Scrivi(CopiaDi(ws), "la copia di lavoro dell'editor");
    const QByteArray prima = test::LeggiFile(ws.db());
    // The refusal names the holder by program file name and process id; here that holder is this
    // test process.
    const QString programma = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString pid = QString::number(QCoreApplication::applicationPid());

    const test::Esecuzione r = Importa(QStringList{QStringLiteral("--db"), ws.db()} + TuttiIFile());
    QCOMPARE(r.esito, int(cli::ErroreDati));
    QCOMPARE(r.out, QString());
    // The text after "computer " is not checked.
    QVERIFY2(
        r.err.startsWith(QStringLiteral("Il database %1 e' in uso da un altro programma: %2 (processo %3, computer ")
                             .arg(ws.db(), programma, pid)),
        qPrintable(r.err));
    QVERIFY(r.err.endsWith(QStringLiteral("Il database %1 non e' stato modificato.\n").arg(ws.db())));

    // The separate process, when the binary is built, must also find this process holding the
    // lock.
    if (QFile::exists(NolkCli())) {
        QProcess p;
        p.start(NolkCli(), QStringList{QStringLiteral("importa"), QStringLiteral("--db"), ws.db()} + TuttiIFile());
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), int(cli::ErroreDati));
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("in uso da un altro programma: %1 (processo %2").arg(programma, pid)),
                 qPrintable(err));
    }
    QCOMPARE(test::LeggiFile(ws.db()), prima);
    QCOMPARE(test::LeggiFile(CopiaDi(ws)), QByteArray("la copia di lavoro dell'editor"));

    // Once the editor is gone the import goes through.
    editor.reset();
    QCOMPARE(Importa(QStringList{QStringLiteral("--db"), ws.db()} + TuttiIFile()).esito, int(cli::Successo));
}

void TestCliImporta::dueImportazioniInsieme()
{
    // Two programs import different files into one workspace at the same
    // moment: each either lands with all its rows or is refused, never
    // reports success and loses them.
    if (!QFile::exists(NolkCli()))
        QSKIP("nolk-cli is not built beside the tests");
    int rifiutate = 0;
    // Six rounds of two processes each make up the 12 runs counted in the final message.
    for (int prova = 0; prova < 6; ++prova) {
        const test::WorkspaceTest ws;
        QProcess stanze, mob;
        // Both processes are started before either is waited on, so that their runs overlap.
        stanze.start(NolkCli(), {QStringLiteral("importa"), QStringLiteral("--db"), ws.db(), QStringLiteral("--stanze"),
                                 Fixture("zona12.stn")});
        mob.start(NolkCli(), {QStringLiteral("importa"), QStringLiteral("--db"), ws.db(), QStringLiteral("--mob"),
                              Fixture("zona12.mob")});
        QVERIFY(stanze.waitForFinished(60000));
        QVERIFY(mob.waitForFinished(60000));
        const QString erroreStanze = QString::fromUtf8(stanze.readAllStandardError());
        const QString erroreMob = QString::fromUtf8(mob.readAllStandardError());
        for (const auto& [esito, errore] :
             {std::pair(stanze.exitCode(), erroreStanze), std::pair(mob.exitCode(), erroreMob)}) {
            // The holder is named unless its lock file was caught before
            // the holder had written it.
            QVERIFY2(esito == 0 || (esito == 1 && errore.contains(QStringLiteral("e' in uso da un altro programma"))),
                     qPrintable(errore));
            // The bool counts as 1 for a refused run and 0 otherwise.
            rifiutate += esito == 1;
        }
        // At least one of the two runs must succeed in each round.
        QVERIFY(stanze.exitCode() == 0 || mob.exitCode() == 0);
        // The row counts must match each run's reported outcome: 3 rooms only if the rooms run
        // succeeded, and likewise 3 mobs for the mobs run.
        QCOMPARE(Conta(ws.db(), "Room"), stanze.exitCode() == 0 ? 3 : 0);
        QCOMPARE(Conta(ws.db(), "Mob"), mob.exitCode() == 0 ? 3 : 0);
        // After both runs end, neither the working copy nor the lock file is left behind.
        QVERIFY(!QFile::exists(CopiaDi(ws)));
        QVERIFY(!QFile::exists(ws.percorso(QStringLiteral("db/nolk-editor.lock"))));
    }
    qInfo("%d of 12 runs refused while the other held the workspace", rifiutate);
}

void TestCliImporta::copiaDiLavoroMaiLasciata()
{
    // A copy and journal left by a killed run are cleared once the lock is
    // held; the run's own copy goes whatever way it ends.
    const test::WorkspaceTest ws;
    QByteArray rotto = test::LeggiFile(Fixture("zona12.mob"));
    // "2x6" replaces the dice expression "2d6+3", which breaks the mob file.
    rotto.replace("2d6+3", "2x6");
    Scrivi(ws.percorso(QStringLiteral("rotto.mob")), rotto);
    // Three runs: one success, a failure on the broken mob file, and a failure on a missing rooms
    // file.
    const QList<std::pair<QStringList, int>> esecuzioni{
        {{QStringLiteral("--stanze"), Fixture("zona12.stn")}, cli::Successo},
        {{QStringLiteral("--stanze"), Fixture("zona12.stn"), QStringLiteral("--mob"),
          ws.percorso(QStringLiteral("rotto.mob"))},
         cli::ErroreDati},
        {{QStringLiteral("--stanze"), ws.percorso(QStringLiteral("manca.stn"))}, cli::ErroreDati},
    };
    for (const auto& [file, atteso] : esecuzioni) {
        // Before each run, a leftover copy and its journal are put in place, as a killed run would
        // leave them.
        Scrivi(CopiaDi(ws), "resto di un'importazione interrotta");
        Scrivi(CopiaDi(ws) + QStringLiteral("-journal"), "e il suo giornale");
        const test::Esecuzione r = Importa(QStringList{QStringLiteral("--db"), ws.db()} + file);
        QCOMPARE(r.esito, atteso);
        // Whatever the outcome, only the two database files remain in db/.
        QCOMPARE(QDir(ws.percorso(QStringLiteral("db"))).entryList(QDir::Files),
                 QStringList({QStringLiteral("sabbiella.mdb"), QStringLiteral("sabbiella_v.mdb")}));
    }
    // Only the first run's rooms are kept; the second run's rooms went away with its failed mobs.
    QCOMPARE(Conta(ws.db(), "Room"), 3);
    QCOMPARE(Conta(ws.db(), "Mob"), 0);
}

void TestCliImporta::scritturaFallitaNessunSuccesso()
{
    // The disk takes the rooms but not the mobs (a file size limit stands in
    // for a full disk): no file may be reported as imported, since the
    // workspace holds none of them.
    QByteArray molti;
    // 600 mobs, with vnums 2000 to 2599, make the mobs file large enough to overrun the limit set
    // below.
    for (int vnum = 2000; vnum < 2600; ++vnum)
        molti +=
            "#" + QByteArray::number(vnum) +
            "\nmob semplice~\nun mob semplice~\nUn mob semplice.\n~\n~\n0 0 0 S\n2 0 0 3d8+20 1d4+0\n100 50\n8 8 0\n";
    // misura gives the database size after importing the rooms, soloStanze shows the rooms alone
    // fit under that limit, and ws is the target.
    const test::WorkspaceTest misura, soloStanze, ws;
    Scrivi(ws.percorso(QStringLiteral("molti.mob")), molti);
    QCOMPARE(Importa({QStringLiteral("--db"), misura.db(), QStringLiteral("--stanze"), Fixture("zona12.stn")}).esito,
             int(cli::Successo));
    const qint64 conLeStanze = QFileInfo(misura.db()).size();
    const QByteArray prima = test::LeggiFile(ws.db());

    rlimit vecchio{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
    rlimit limite = vecchio;
    limite.rlim_cur = rlim_t(conLeStanze);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of killing the
    // process.
    const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const int stanzeSotto =
        Importa({QStringLiteral("--db"), soloStanze.db(), QStringLiteral("--stanze"), Fixture("zona12.stn")}).esito;
    // Too little room even for the working copy: refused with the reason.
    limite.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limite);
    const test::Esecuzione senzaCopia =
        Importa({QStringLiteral("--db"), ws.db(), QStringLiteral("--stanze"), Fixture("zona12.stn")});
    limite.rlim_cur = rlim_t(conLeStanze);
    setrlimit(RLIMIT_FSIZE, &limite);
    const test::Esecuzione r =
        Importa({QStringLiteral("--db"), ws.db(), QStringLiteral("--stanze"), Fixture("zona12.stn"),
                 QStringLiteral("--mob"), ws.percorso(QStringLiteral("molti.mob"))});
    // The limit and the signal handler are restored before any comparison, since a failing
    // QCOMPARE returns from the test and would otherwise leave them in place for the tests that
    // follow.
    setrlimit(RLIMIT_FSIZE, &vecchio);
    std::signal(SIGXFSZ, segnale);

    QCOMPARE(stanzeSotto, int(cli::Successo));  // the rooms alone fit: it is the mobs that fail
    QCOMPARE(r.esito, int(cli::ErroreDati));
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.endsWith(QStringLiteral("Il database %1 non e' stato modificato.\n").arg(ws.db())),
             qPrintable(r.err));
    QCOMPARE(test::LeggiFile(ws.db()), prima);
    QVERIFY(!QFile::exists(CopiaDi(ws)));

    QCOMPARE(senzaCopia.esito, int(cli::ErroreDati));
    QCOMPARE(senzaCopia.out, QString());
    // The reason is given as the error number EFBIG together with its strerror text.
    QVERIFY2(senzaCopia.err.startsWith(QStringLiteral("Operazione non riuscita. Se l'errore persiste riavviare "
                                                      "l'editor.\nErrore numero %1: %2\n")
                                           .arg(EFBIG)
                                           .arg(QString::fromLocal8Bit(std::strerror(EFBIG)))),
             qPrintable(senzaCopia.err));
}

// A classic world: the warnings go to standard error, one a line, the
// zones each hundred went to to standard output; a refusal leaves the
// database as it was.
void TestCliImporta::dialettoClassico()
{
    const test::WorkspaceTest ws;
    const QString stanze = ws.percorso(QStringLiteral("area.wld"));
    // Two rooms in the classic format, with vnums 5 and 1205, one from each hundred.
    Scrivi(stanze, "#5\nVoid~\n~\n0 8 1\nS\n#1205\nGate~\nA gate.\n~\n12 0 1\nS\n");
    const QByteArray prima = test::LeggiFile(ws.db());
    const QStringList base{QStringLiteral("--db"),     ws.db(), QStringLiteral("--dialetto"), QStringLiteral("dalemud"),
                           QStringLiteral("--stanze"), stanze};
    // Without --come-zona the import is refused, because vnums 0-99 belong to no zone.
    test::Esecuzione r = Importa(base);
    QCOMPARE(r.esito, int(cli::ErroreDati));
    QVERIFY2(r.err.contains(QStringLiteral("I vnum 0-99 non stanno in una zona")), qPrintable(r.err));
    QCOMPARE(test::LeggiFile(ws.db()), prima);

    // With --come-zona 40, vnums 0-99 go to zone 40 and vnums 1200-1299 go to zone 41, as the
    // output reports.
    r = Importa(base + QStringList{QStringLiteral("--come-zona"), QStringLiteral("40")});
    QCOMPARE(r.esito, int(cli::Successo));
    QVERIFY2(r.err.contains(QStringLiteral("avviso: ") + stanze + QStringLiteral(":0: Il formato non ha")),
             qPrintable(r.err));
    // Every line on standard error is either a warning or an indented continuation of one.
    for (const QString& riga : r.err.split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(riga.startsWith(QStringLiteral("avviso: ")) || riga.startsWith(QStringLiteral("  ")),
                 qPrintable(riga));
    QVERIFY2(r.out.contains(QStringLiteral("Vnum 0-99 nella zona 40")), qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("Vnum 1200-1299 nella zona 41")), qPrintable(r.out));
    QCOMPARE(Conta(ws.db(), "Room"), 2);
}

// Builds a QCoreApplication-based main, with no GUI, that runs every slot.
QTEST_GUILESS_MAIN(TestCliImporta)
#include "test_cli_importa.moc"
