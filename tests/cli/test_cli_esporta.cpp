// nolk-cli esporta, end to end on the complete fixture workspace.

#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/insieme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace nolk;
using test::FileNella;
using test::SeiFile;

namespace {

// Every call goes through the esporta subcommand, so each test passes only the options; the result
// carries the exit code esito, standard output out and standard error err.
test::Esecuzione Esegui(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{"esporta"} + argomenti);
}

}  // namespace

// Each slot runs esporta with one set of arguments, then checks the exit code, both streams and
// the exact list of files left in the output folder.
class TestCliEsporta : public QObject {
    Q_OBJECT

private slots:
    void init();
    void unaZona();
    void tutteLeZone();
    void perZona();
    void nomeScelto();
    void zonaInesistente();
    void databaseIlleggibile_data();
    void databaseIlleggibile();
    void cartellaNonScrivibile();
    void nomeFuoriDallaCartella_data();
    void nomeFuoriDallaCartella();
    void testiNonValidi();
    void controlloConErrori();
    void controlloConAvvisi();
    void erroriDUso_data();
    void erroriDUso();
    void eseguibile();

private:
    // Rebuilt by init before every test function, so an UPDATE made by one test, such as the tilde
    // in a room title, is never seen by the next.
    std::unique_ptr<test::WorkspaceTest> ws_;
    // Replaced before every test; the previous QTemporaryDir is destroyed on replacement, taking
    // its files with it, so each test starts from an empty folder.
    std::unique_ptr<QTemporaryDir> uscita_;
};

// QtTest calls this before each test function, and the order matters: the full fixture world is
// filled first, then TogliDifettiMondoCompleto runs on it. Tests such as unaZona expect exit 0
// with an empty standard error from this state, and controlloConErrori and controlloConAvvisi each
// add a single defect on top of it.
void TestCliEsporta::init()
{
    ws_ = std::make_unique<test::WorkspaceTest>();
    test::RiempiMondoCompleto(ws_->db());
    test::TogliDifettiMondoCompleto(ws_->db());
    uscita_ = std::make_unique<QTemporaryDir>();
}

void TestCliEsporta::unaZona()
{
    // Options are accepted in any order: here --db comes first, while tutteLeZone passes it last.
    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--zona", "12", "--cartella", uscita_->path()});
    QCOMPARE(r.esito, 0);
    QCOMPARE(r.err, QString());
    // Checked with endsWith because other output may come before the final success message.
    QVERIFY(r.out.endsWith("L'area e' stata esportata correttamente.\n"));
    // Comparing the whole list proves that the set for area_12 was written and that no temporary
    // or stray file was left beside it.
    QCOMPARE(FileNella(uscita_->path()), SeiFile("area_12"));
    const QByteArray zon = test::LeggiFile(uscita_->filePath("area_12.zon"));
    // Lines end in CRLF; the zone header is "#12", followed by the zone name closed by "~".
    QVERIFY(zon.startsWith("#12\r\nLa foresta di Sabbiella~\r\n"));
    QVERIFY(zon.contains("D 0 1211 1 0\r\n"));
    QVERIFY(zon.endsWith("\r\nS\r\n"));
    // The objects file of a single zone must not carry the "#99999" terminator, which only the
    // combined --tutte set ends with.
    QVERIFY(!test::LeggiFile(uscita_->filePath("area_12.ogg")).contains("#99999"));
}

void TestCliEsporta::tutteLeZone()
{
    const test::Esecuzione r = Esegui({"--tutte", "--cartella", uscita_->path(), "--db", ws_->db()});
    QCOMPARE(r.esito, 0);
    QVERIFY(r.out.endsWith("Le aree sono state esportate correttamente.\n"));
    QCOMPARE(FileNella(uscita_->path()), SeiFile("gruppo_aree"));
    const QByteArray zon = test::LeggiFile(uscita_->filePath("gruppo_aree.zon"));
    // In the combined file the zones appear in ascending order, so "#12" comes before "#13".
    QVERIFY(zon.indexOf("#12\r\n") < zon.indexOf("#13\r\n"));
    // The combined zone file closes with "$~" after the last zone's final "S".
    QVERIFY(zon.endsWith("S\r\n$~\r\n"));
    QVERIFY(test::LeggiFile(uscita_->filePath("gruppo_aree.ogg")).endsWith("#99999\r\n$~\r\n"));
    // The shops file closes with a bare "$", without the tilde the other files use.
    QVERIFY(test::LeggiFile(uscita_->filePath("gruppo_aree.neg")).endsWith("\r\n$\r\n"));
}

// One set per zone, each byte for byte its one-zone export, and the set an
// interrupted run left in the folder finished first.
void TestCliEsporta::perZona()
{
    // Leaves a hidden temporary file, as an interrupted earlier export would, holding the bytes
    // "#1\r\n".
    QFile resto(uscita_->filePath(".vecchio.zon.abc123"));
    QVERIFY(resto.open(QIODevice::WriteOnly));
    resto.write("#1\r\n");
    resto.close();
    // Records that the temporary ".vecchio.zon.abc123" was meant to become "vecchio.zon"; a return
    // of 0 is required before the run starts.
    QCOMPARE(ScriviRegistroEsportazione(uscita_->path(), {{".vecchio.zon.abc123", "vecchio.zon"}}), 0);

    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--tutte", "--per-zona", "--cartella", uscita_->path()});
    QCOMPARE(r.esito, 0);
    QVERIFY(r.out.endsWith("Le aree sono state esportate correttamente.\n"));
    // One file set is written per zone, named area_<zone>, and the leftover is finished under its
    // recorded name.
    QCOMPARE(FileNella(uscita_->path()), SeiFile("area_12") + SeiFile("area_13") + QStringList{"vecchio.zon"});
    // The finished file keeps the leftover's bytes unchanged.
    QCOMPARE(test::LeggiFile(uscita_->filePath("vecchio.zon")), QByteArray("#1\r\n"));
    // Each zone is exported alone into its own temporary folder as a reference, and the --per-zona
    // output must match it byte for byte.
    for (const QString zona : {"12", "13"}) {
        QTemporaryDir sola;
        QCOMPARE(Esegui({"--db", ws_->db(), "--zona", zona, "--cartella", sola.path()}).esito, 0);
        for (const QString& f : SeiFile("area_" + zona)) {
            const QByteArray attesi = test::LeggiFile(sola.filePath(f));
            const QByteArray visti = test::LeggiFile(uscita_->filePath(f));
            // The failure message names the file and, through PrimaDifferenza, the first point
            // where the two contents differ.
            QVERIFY2(visti == attesi, qPrintable(f + ": " + test::PrimaDifferenza(attesi, visti)));
        }
    }
}

// With --nome "mia", the set is named mia instead of area_13.
void TestCliEsporta::nomeScelto()
{
    // An old file of the same name is replaced.
    QFile vecchio(uscita_->filePath("mia.stn"));
    QVERIFY(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio contenuto");
    vecchio.close();
    const test::Esecuzione r =
        Esegui({"--db", ws_->db(), "--zona", "13", "--cartella", uscita_->path(), "--nome", "mia"});
    QCOMPARE(r.esito, 0);
    // Only the set for mia is present, so the old mia.stn was overwritten rather than kept
    // alongside the new files.
    QCOMPARE(FileNella(uscita_->path()), SeiFile("mia"));
    // The rooms file now starts with "#1300" instead of the old text.
    QVERIFY(test::LeggiFile(uscita_->filePath("mia.stn")).startsWith("#1300\r\n"));
}

void TestCliEsporta::zonaInesistente()
{
    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--zona", "99", "--cartella", uscita_->path()});
    QCOMPARE(r.esito, 1);
    QVERIFY2(r.err.contains("La zona 99 non esiste"), qPrintable(r.err));
    // A failed run leaves the output folder empty.
    QCOMPARE(FileNella(uscita_->path()), QStringList());
}

void TestCliEsporta::databaseIlleggibile_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    // Empty content means no file is written at all, so this row covers a database path that does
    // not exist.
    QTest::newRow("file mancante") << QByteArray();
    QTest::newRow("non e' un database") << QByteArray("questo non e' un database SQLite, ma testo qualsiasi\n");
}

void TestCliEsporta::databaseIlleggibile()
{
    QFETCH(QByteArray, contenuto);
    const QString percorso = uscita_->filePath("altro.mdb");
    if (!contenuto.isEmpty()) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The text is written 200 times over, so the file is of some size yet still not an SQLite
        // database.
        f.write(contenuto.repeated(200));
    }
    // Output goes to the subfolder "out", so the database file written above does not show up in
    // the folder list being checked.
    QDir(uscita_->path()).mkdir("out");
    const test::Esecuzione r = Esegui({"--db", percorso, "--tutte", "--cartella", uscita_->filePath("out")});
    QCOMPARE(r.esito, 1);
    // Both cases, a missing file and a non-database file, share the same leading message.
    QVERIFY2(r.err.startsWith("Impossibile leggere il database"), qPrintable(r.err));
    QCOMPARE(FileNella(uscita_->filePath("out")), QStringList());
}

void TestCliEsporta::cartellaNonScrivibile()
{
    // The room file's name is taken by a folder: the run fails on it and the
    // folder keeps its old set, the zone file written before it included;
    // no temporary file is left.
    QVERIFY(QDir(uscita_->path()).mkdir("area_12.stn"));
    // The old zone file must keep "vecchio": even though the zone file is written before the rooms
    // file, nothing from a failed run is put in place.
    QFile vecchio(uscita_->filePath("area_12.zon"));
    QVERIFY(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--zona", "12", "--cartella", uscita_->path()});
    QCOMPARE(r.esito, 1);
    QVERIFY2(r.err.contains("Impossibile scrivere il file del mondo"), qPrintable(r.err));
    // The failing path is reported with native separators.
    QVERIFY2(r.err.contains(QDir::toNativeSeparators(uscita_->filePath("area_12.stn"))), qPrintable(r.err));
    // The system's text for EISDIR, taken from strerror in the local encoding, appears in
    // parentheses, so the check holds whatever the platform's wording is.
    QVERIFY2(r.err.contains(u'(' + QString::fromLocal8Bit(std::strerror(EISDIR)) + u')'), qPrintable(r.err));
    QVERIFY(!r.out.contains("correttamente"));
    // Hidden entries are listed too, so a leftover dot-named temporary file would make this
    // comparison fail.
    QCOMPARE(QDir(uscita_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"area_12.stn", "area_12.zon"}));
    QCOMPARE(test::LeggiFile(uscita_->filePath("area_12.zon")), QByteArray("vecchio"));

    // When the folder does not exist, the run fails on the first file it tries, and the error
    // names area_12.zon.
    const test::Esecuzione mancante =
        Esegui({"--db", ws_->db(), "--zona", "12", "--cartella", uscita_->filePath("non/esiste")});
    QCOMPARE(mancante.esito, 1);
    QVERIFY2(mancante.err.contains("area_12.zon"), qPrintable(mancante.err));
}

void TestCliEsporta::nomeFuoriDallaCartella_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("risale") << "../x";
    // The "@" is replaced in the test by the absolute path of the output folder.
    QTest::newRow("assoluto") << "@/x";
    QTest::newRow("punto") << ".";
    QTest::newRow("due punti") << "..";
    QTest::newRow("sottocartella") << "sotto/x";
    QTest::newRow("barra rovescia") << "..\\x";
    // Names a script listing the folder or another program would misread.
    QTest::newRow("a capo") << "a\nb";
    QTest::newRow("tabulazione") << "a\tb";
    // A name that is blank once trimmed gets the "Indicare il nome dei file" message instead of
    // the invalid-name one.
    QTest::newRow("solo un blank") << " ";
    QTest::newRow("trattino iniziale") << "-x";
}

void TestCliEsporta::nomeFuoriDallaCartella()
{
    // The files go into --cartella under a plain name, or nowhere.
    QFETCH(QString, nome);
    nome.replace("@", uscita_->path());
    // The target folder is "dentro" and holds a subfolder "sotto", so "sotto/x" would have a real
    // place to land and "../x" would land in uscita_. The final check over all three folders
    // therefore proves that nothing was written anywhere.
    const QString cartella = uscita_->filePath("dentro");
    QVERIFY(QDir(uscita_->path()).mkpath("dentro/sotto"));
    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--zona", "12", "--cartella", cartella, "--nome", nome});
    // Exit code 2 is the usage-error code also checked in erroriDUso.
    QCOMPARE(r.esito, 2);
    const QString mostrato =
        QString(nome).replace(u'\n', QStringLiteral("\\u000a")).replace(u'\t', QStringLiteral("\\u0009"));
    QVERIFY2(r.err.startsWith(nome.trimmed().isEmpty() ? QStringLiteral("Indicare il nome dei file")
                                                       : QStringLiteral("Il nome \"%1\" non e' valido").arg(mostrato)),
             qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // Only files are listed, since the "sotto" directory made above is expected to remain.
    for (const QString& c : {uscita_->path(), cartella, cartella + "/sotto"})
        QCOMPARE(QDir(c).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestCliEsporta::testiNonValidi()
{
    {
        // The database is opened in its own scope, so it is destroyed, and its change committed,
        // before the command opens the file.
        Database db(ws_->db());
        // "~" ends text fields in the exported files, as the zone header shows, so a title that
        // contains one must be refused.
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Il bivio~' WHERE Vnum = 1210"));
        db.commit();
    }
    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--zona", "12", "--cartella", uscita_->path()});
    QCOMPARE(r.esito, 1);
    // The error names the room's vnum and the field that holds the tilde.
    QVERIFY2(r.err.contains("Stanza 1210, Titolo: contiene \"~\""), qPrintable(r.err));
    QCOMPARE(FileNella(uscita_->path()), QStringList());
}

void TestCliEsporta::erroriDUso_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("niente") << QStringList();
    // "x.mdb" does not exist, but every row still expects exit 2, so the argument checks happen
    // before the database is read, which would otherwise give exit 1.
    QTest::newRow("senza ambito") << QStringList({"--db", "x.mdb", "--cartella", "."});
    QTest::newRow("zona e tutte") << QStringList({"--db", "x.mdb", "--zona", "1", "--tutte", "--cartella", "."});
    QTest::newRow("zona non numerica") << QStringList({"--db", "x.mdb", "--zona", "dodici", "--cartella", "."});
    QTest::newRow("senza cartella") << QStringList({"--db", "x.mdb", "--zona", "12"});
    QTest::newRow("senza db") << QStringList({"--tutte", "--cartella", "."});
    // --cartella is the last argument and has no value after it.
    QTest::newRow("valore mancante") << QStringList({"--db", "x.mdb", "--tutte", "--cartella"});
    QTest::newRow("opzione sconosciuta") << QStringList({"--db", "x.mdb", "--tutte", "--cartella", ".", "--x"});
    QTest::newRow("nome vuoto") << QStringList({"--db", "x.mdb", "--tutte", "--cartella", ".", "--nome", ""});
    // --per-zona is refused together with --zona, as is --per-zona with --nome in the next row.
    QTest::newRow("per zona di una zona")
        << QStringList({"--db", "x.mdb", "--zona", "1", "--per-zona", "--cartella", "."});
    QTest::newRow("per zona con nome") << QStringList(
        {"--db", "x.mdb", "--tutte", "--per-zona", "--cartella", ".", "--nome", "a"});
}

void TestCliEsporta::erroriDUso()
{
    QFETCH(QStringList, argomenti);
    const test::Esecuzione r = Esegui(argomenti);
    QCOMPARE(r.esito, 2);
    QVERIFY2(r.err.contains("Uso: nolk-cli esporta"), qPrintable(r.err));
}

void TestCliEsporta::eseguibile()
{
    // The real program, for its exit status and streams.
    const QString programma = test::ProgrammaNolkCli();
    // This test needs the built binary and is skipped without it.
    if (!QFile::exists(programma))
        QSKIP("nolk-cli is not built beside the tests");
    QProcess p;
    // Runs the real executable, so the exit code and streams of a separate process are checked,
    // not just those of an in-process call.
    p.start(programma, {"esporta", "--db", ws_->db(), "--zona", "12", "--cartella", uscita_->path()});
    // The wait is 60 seconds; a timeout fails the test instead of leaving it hanging.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(FileNella(uscita_->path()), SeiFile("area_12"));

    // The same QProcess is started again once the previous run has finished.
    p.start(programma, {"esporta", "--db", ws_->db(), "--zona", "77", "--cartella", uscita_->path()});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("La zona 77 non esiste"));

    // --db and --cartella are both missing, so the expected exit code is 2.
    p.start(programma, {"esporta", "--zona", "12"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
}

// The zone check runs first: an error refuses the export with the list,
// and nothing is written.
void TestCliEsporta::controlloConErrori()
{
    {
        Database db(ws_->db());
        // Points room 1211's TlpVnum at 1250, which the zone check reports as a teleport to
        // nowhere.
        db.esegui(QStringLiteral("UPDATE Room SET TlpVnum = 1250 WHERE Vnum = 1211"));
        db.commit();
    }
    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--zona", "12", "--cartella", uscita_->path()});
    QCOMPARE(r.esito, 1);
    // Standard output is empty: the check refuses the export before anything is printed to it.
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith(QStringLiteral("Esportazione annullata, nessun file e' stato scritto.\n"
                                             "Il controllo dell'area ha trovato questi errori")),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("errore teletrasporto-verso-nulla zona 12 stanza 1211: La stanza 1211 "
                                           "teletrasporta nella stanza 1250")),
             qPrintable(r.err));
    QCOMPARE(FileNella(uscita_->path()), QStringList());
}

// Warnings go to the standard error and the export goes on: a script is
// not there to answer.
void TestCliEsporta::controlloConAvvisi()
{
    {
        Database db(ws_->db());
        // Gives mob 1201 a long description that the zone check flags as placeholder text, which
        // is only a warning.
        db.esegui(
            QStringLiteral("UPDATE Mob SET Long = 'Vedi un mob che attende di essere impostato.' WHERE Vnum = "
                           "1201"));
        db.commit();
    }
    const test::Esecuzione r = Esegui({"--db", ws_->db(), "--zona", "12", "--cartella", uscita_->path()});
    QCOMPARE(r.esito, 0);
    // Standard error must equal exactly this one warning block, so the baseline from init must
    // raise no other warning.
    QCOMPARE(r.err, QStringLiteral("Attenzione: Il controllo dell'area ha trovato questi avvisi:\n\n"
                                   "avviso testo-segnaposto zona 12 mob 1201: Il mob 1201 ha ancora il testo scritto "
                                   "dal programma in: descrizione lunga. Scrivere il testo vero.\n"));
    QCOMPARE(FileNella(uscita_->path()), SeiFile("area_12"));
}

// Builds a QCoreApplication-based main, with no GUI, that runs every slot.
QTEST_GUILESS_MAIN(TestCliEsporta)
#include "test_cli_esporta.moc"
