// Workspace files: opening one over the workspace, saving the workspace as
// one, resetting to the template, and the db folder's writability check.
#include "search/indice.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/verifica.h"
#include "support/workspace.h"
#include "workspace/filenolk.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace nolk;

namespace {

// Contact string passed to every open and check call; the refusal messages expected in
// rifiuti_data carry it in parentheses, so changing it means changing those texts too.
const QString Contatto = QStringLiteral("staff@example.it");
// Exact refusal text expected when the chosen file carries the header written in the "jet" case of
// rifiuti.
const QString MessaggioFileJet = QStringLiteral(
    "Questo file e' un database di Microsoft Access (Jet), il formato delle versioni del Nolk Editor "
    "precedenti la 2027, che questa versione non apre.\nPer portarne le zone qui, esportarle nei file del "
    "mondo con la versione che lo ha scritto e importare quei file con \"Importa file del mondo\" del menu "
    "File dell'edizione Immortali.");
// Every copy failure must begin with this text; fallimenti also rejects an error number written
// right after it that begins with 0.
const QString PrefissoCopiaFallita =
    QStringLiteral("Operazione non riuscita. Se l'errore persiste riavviare l'editor.\nErrore numero ");

// The message of a check or operation; empty when it passed.
QString Messaggio(const std::optional<QString>& esito)
{
    // Turns a passing result into QString(), so one QCOMPARE checks both success (empty) and the
    // exact failure text.
    return esito.value_or(QString());
}

// Replaces whatever was at percorso with dati. QVERIFY and QCOMPARE return only from this helper
// on failure, and QtTest still records the failure for the calling test.
void Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(dati), dati.size());
}

// Opens db read-only and reads the name of zone numero; the tests expect an empty string when no
// such zone exists, as for zone 40 in salvaERiapri.
QString NomeZona(const QString& db, int numero)
{
    Database d(db, Database::Modo::SoloLettura);
    return d.valore(QStringLiteral("SELECT Name FROM Zona WHERE Number = ?"), {numero}).toString();
}

}  // namespace

// Each test builds its own test::WorkspaceTest, so no test sees another's workspace, files or
// journals.
class TestWorkspaceFile : public QObject {
    Q_OBJECT

private slots:
    // Every refusal leaves the workspace and the chosen file byte for byte as
    // they were, and leaves no working copy behind.
    void rifiuti_data()
    {
        // caso chooses how the chosen file is spoiled before the open; atteso is the whole refusal
        // message, compared exactly.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("atteso");
        // The shared message for files that open as databases with a wrong schema, and for damaged
        // or plain-text files.
        const QString incompatibile = QStringLiteral(
            "Questo file non e' compatibile con la versione 2027.\nContattare Tevrin (staff@example.it) per "
            "verificare la fattibilita' di conversione.");
        QTest::newRow("altra versione")
            << "versione"
            << "Questo file appartiene ad una diversa versione del Nolk Editor (2026) e non e' "
               "compatibile con la 2027.\nContattare Tevrin (staff@example.it) per la conversione.";
        QTest::newRow("senza tabella della versione") << "senzaVersione" << incompatibile;
        QTest::newRow("trigger") << "trigger" << incompatibile;
        QTest::newRow("vista") << "vista" << incompatibile;
        QTest::newRow("tabella sconosciuta") << "tabella" << incompatibile;
        QTest::newRow("danneggiato") << "danneggiato" << incompatibile;
        QTest::newRow("non un database") << "testo" << incompatibile;
        // A missing file and a zero-length file get the same message.
        QTest::newRow("mancante") << "mancante"
                                  << "Non esiste alcun file con il nome selezionato.";
        QTest::newRow("vuoto") << "vuoto"
                               << "Non esiste alcun file con il nome selezionato.";
        QTest::newRow("Jet") << "jet" << MessaggioFileJet;
    }
    void rifiuti()
    {
        QFETCH(QString, caso);
        QFETCH(QString, atteso);
        test::WorkspaceTest ws;
        const QString file = ws.percorso(QStringLiteral("area.nolk"));
        // Every case except "mancante" starts from a byte copy of the valid workspace, then
        // changes one thing in it.
        if (caso != QLatin1String("mancante"))
            QVERIFY(QFile::copy(ws.db(), file));
        // Each SQL branch alters only the copy. EseguiSqlGrezzo returns empty on success, so a
        // setup failure stops the test before the open.
        if (caso == QLatin1String("versione"))
            QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("UPDATE NolkEditor SET Version = '2026'")), QString());
        else if (caso == QLatin1String("senzaVersione"))
            QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("DROP TABLE NolkEditor")), QString());
        else if (caso == QLatin1String("trigger"))
            QCOMPARE(test::EseguiSqlGrezzo(
                         file, QStringLiteral("CREATE TRIGGER spia AFTER INSERT ON Room BEGIN DELETE FROM Zona; END")),
                     QString());
        else if (caso == QLatin1String("vista"))
            QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("CREATE VIEW Stanze AS SELECT * FROM Room")),
                     QString());
        else if (caso == QLatin1String("tabella"))
            QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("CREATE TABLE Altro (x)")), QString());
        else if (caso == QLatin1String("danneggiato")) {
            // The schema page past the header, overwritten.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Offset 100 skips SQLite's 100-byte file header, so the file still starts like a
            // database while the 900 bytes after it are garbage.
            QVERIFY(f.seek(100));
            f.write(QByteArray(900, '\xAA'));
        } else if (caso == QLatin1String("testo"))
            Scrivi(file, QByteArray("Questo non e' un database.\n").repeated(300));
        else if (caso == QLatin1String("vuoto"))
            Scrivi(file, {});
        else if (caso == QLatin1String("jet"))
            Scrivi(file, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\x00'));

        // The row is added only to the workspace after the copy, so the two fingerprints differ.
        // An open that replaced the workspace anyway would change its fingerprint.
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (5, 'mia')")),
                 QString());
        // Fingerprints are taken before the open, so the checks after it prove a refusal wrote to
        // neither file.
        const QByteArray workspace = test::Impronta(ws.db());
        const QByteArray scelto = test::Impronta(file);

        const EsitoApertura esito = ApriFileNolk(file, ws.db(), Contatto);
        QCOMPARE(int(esito.tipo), int(EsitoApertura::Tipo::Rifiutata));
        QCOMPARE(esito.messaggio, atteso);
        // ControllaFileNolk alone must reach the same verdict and message as the full open.
        QCOMPARE(Messaggio(ControllaFileNolk(file, Contatto)), esito.messaggio);

        QCOMPARE(test::Impronta(ws.db()), workspace);
        QCOMPARE(test::Impronta(file), scelto);
        // The open must not create the missing file.
        QCOMPARE(QFile::exists(file), caso != QLatin1String("mancante"));
        // A refusal must remove its working copy and leave no rollback journal beside the
        // workspace.
        QVERIFY(!QFile::exists(PercorsoCopiaDiLavoro(ws.db())));
        QVERIFY(!QFile::exists(ws.db() + QStringLiteral("-journal")));
    }

    // A .nolk file left with its journal by a program killed while it wrote
    // it is opened as it was before that write; the file and its journal are
    // only read.
    void fileConGiornale()
    {
        test::WorkspaceTest ws;
        const QString file = ws.percorso(QStringLiteral("area.nolk"));
        QVERIFY(QFile::copy(ws.db(), file));
        {
            // A .nolk file never carries the workspace's search index.
            Database db(file);
            TogliIndiceRicerca(db);
            // The commit writes the removal into the file before the hot journal is made below, so
            // the journal's old pages already lack the index.
            db.commit();
        }
        // Zone 12 is committed here, so it is part of the state the journal restores.
        QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (12, 'Bosco')")),
                 QString());
        // hex of 60000 zero bytes is 120000 '0' characters, turned into 'x', so every zone name
        // grows to 120000 characters. The write touches many pages, and its journal is left behind
        // as if the program had been killed.
        QCOMPARE(test::LasciaGiornaleCaldo(
                     file, QStringLiteral("UPDATE Zona SET Name = replace(hex(zeroblob(60000)), '0', 'x');")),
                 QString());
        // Both fingerprints are taken so the test can show later that the check and the open only
        // read the file and its journal.
        const QByteArray impronta = test::Impronta(file);
        const QByteArray giornale = test::Impronta(file + QStringLiteral("-journal"));
        QCOMPARE(Messaggio(ControllaFileNolk(file, Contatto)), QString());
        const EsitoApertura esito = ApriFileNolk(file, ws.db(), Contatto);
        QCOMPARE(esito.messaggio, QString());
        // The workspace has "Bosco" and not the long name, so the opened data is the file as it
        // was before the interrupted update.
        QCOMPARE(NomeZona(ws.db(), 12), QStringLiteral("Bosco"));
        QCOMPARE(Messaggio(VerificaWorkspace(ws.db())), QString());
        // The journal copied in is consumed; none remains beside the workspace.
        QVERIFY(!QFile::exists(ws.db() + QStringLiteral("-journal")));
        QCOMPARE(test::Impronta(file), impronta);
        QCOMPARE(test::Impronta(file + QStringLiteral("-journal")), giornale);
    }

    // A saved file carries the data and this version (even when the workspace
    // held another), and opening it puts the data back in the workspace.
    void salvaERiapri()
    {
        test::WorkspaceTest ws;
        // Setting version 1999 in the workspace shows that the save writes this editor's version:
        // ControllaFileNolk accepts the saved file below.
        QCOMPARE(
            test::EseguiSqlGrezzo(ws.db(), QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (12, "
                                                          "'La foresta'); UPDATE NolkEditor SET Version = '1999'")),
            QString());
        // "progetto" has no extension, so NomeFileNolk appends ".nolk" (see nomi_data).
        const QString file = NomeFileNolk(ws.percorso(QStringLiteral("progetto")));
        QCOMPARE(Messaggio(SalvaFileNolk(ws.db(), file)), QString());
        // The save leaves no temporary ".copia" file beside the target.
        QVERIFY(!QFile::exists(file + QStringLiteral(".copia")));
        QCOMPARE(Messaggio(ControllaFileNolk(file, Contatto)), QString());

        // The workspace moves on; the file opened back replaces it whole.
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("DELETE FROM Zona; INSERT INTO Zona (Number, Name) "
                                                               "VALUES (40, 'Altro')")),
                 QString());
        // Fingerprint of the saved file, to show that opening it writes nothing to it.
        const QByteArray salvato = test::Impronta(file);
        const EsitoApertura esito = ApriFileNolk(file, ws.db(), Contatto);
        QCOMPARE(esito.messaggio, QString());
        QCOMPARE(int(esito.tipo), int(EsitoApertura::Tipo::Aperta));
        // The workspace is the file with its search index built again.
        QCOMPARE(test::Impronta(file), salvato);
        {
            Database db(ws.db(), Database::Modo::SoloLettura);
            // The saved file carries no search index, so finding one here shows the open rebuilt
            // it in the workspace.
            QVERIFY(IndiceRicercaPresente(db));
        }
        QCOMPARE(NomeZona(ws.db(), 12), QStringLiteral("La foresta"));
        // Zone 40 was added after the save. Its absence shows the open replaced the workspace
        // instead of merging into it.
        QCOMPARE(NomeZona(ws.db(), 40), QString());
        QCOMPARE(Messaggio(VerificaWorkspace(ws.db())), QString());
        QVERIFY(QFile::exists(file));
        // A successful open also removes its working copy.
        QVERIFY(!QFile::exists(PercorsoCopiaDiLavoro(ws.db())));

        // Saving again over the existing file replaces it.
        QCOMPARE(Messaggio(SalvaFileNolk(ws.db(), file)), QString());
        // Reading zone 12 from the file itself shows the second save wrote the workspace's current
        // data over the old file.
        QCOMPARE(NomeZona(file, 12), QStringLiteral("La foresta"));
    }

    // ".nolk" is added unless the name already ends in ".nolk" in any letter case, and the typed
    // case is kept. "areanolk" lacks the dot and "area.nolk.bak" ends otherwise, so both get it
    // appended.
    void nomi_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("salvato");
        QTest::newRow("senza estensione") << "/lavori/area"
                                          << "/lavori/area.nolk";
        QTest::newRow("con estensione") << "/lavori/area.nolk"
                                        << "/lavori/area.nolk";
        QTest::newRow("in maiuscolo") << "/lavori/Area.NOLK"
                                      << "/lavori/Area.NOLK";
        QTest::newRow("mista") << "/lavori/area.NoLk"
                               << "/lavori/area.NoLk";
        QTest::newRow("nolk senza punto") << "/lavori/areanolk"
                                          << "/lavori/areanolk.nolk";
        QTest::newRow("altra estensione") << "/lavori/area.nolk.bak"
                                          << "/lavori/area.nolk.bak.nolk";
    }
    void nomi()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, salvato);
        QCOMPARE(NomeFileNolk(digitato), salvato);
    }

    // ResettaDatabase copies the template over the workspace through a provisional file that must
    // be gone afterward.
    void reset()
    {
        test::WorkspaceTest ws;
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (12, 'x')")),
                 QString());
        QCOMPARE(Messaggio(ResettaDatabase(ws.modello(), ws.db())), QString());
        // After the reset, the workspace is byte for byte the template, so the inserted zone 12 is
        // gone.
        QCOMPARE(test::Impronta(ws.db()), test::Impronta(ws.modello()));
        QVERIFY(!QFile::exists(PercorsoModelloProvvisorio(ws.db())));
        // The provisional template path is a fixed name in the workspace's db folder.
        QCOMPARE(PercorsoModelloProvvisorio(ws.db()), ws.percorso(QStringLiteral("db/sabbiella_v_tmp.mdb")));
    }

    // A workspace left by a crash in the middle of a write, with its rollback
    // journal beside it: the journal belongs to the old file and must not be
    // played back onto the one that replaces it.
    void giornaleDiUnCrash()
    {
        test::WorkspaceTest ws;
        const QString crash = ws.percorso(QStringLiteral("db/crash.mdb"));
        {
            sqlite3* db = nullptr;
            // The raw C API is used so a transaction can be left open in the middle of a write,
            // which Database would not allow here.
            QCOMPARE(sqlite3_open(QFile::encodeName(ws.db()).constData(), &db), SQLITE_OK);
            // A tiny cache makes the transaction spill pages into the file,
            // and the copies taken in the middle are what a crash leaves.
            QCOMPARE(sqlite3_exec(db,
                                  "PRAGMA cache_size = 2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                  "SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO Zona (Number, Name) "
                                  "SELECT i, printf('%0500d', i) FROM n;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            // The database and its hot journal are copied while the transaction is still open,
            // which is the pair a crash would leave.
            QVERIFY(QFile::copy(ws.db(), crash));
            QVERIFY(QFile::copy(ws.db() + QStringLiteral("-journal"), crash + QStringLiteral("-journal")));
            // Rolling back and closing restores the real workspace; only the crash copies keep the
            // interrupted state.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        // The reset targets the crashed copy. If the stale journal were played back onto the fresh
        // template, verification or the fingerprint comparison would fail.
        QCOMPARE(Messaggio(ResettaDatabase(ws.modello(), crash)), QString());
        QCOMPARE(Messaggio(VerificaWorkspace(crash)), QString());
        QCOMPARE(test::Impronta(crash), test::Impronta(ws.modello()));
        QVERIFY(!QFile::exists(crash + QStringLiteral("-journal")));
    }

    // A copy or rename that fails leaves the old workspace (or the old saved
    // file) whole and reports the copy failure with the system's error.
    void fallimenti_data()
    {
        // Each case blocks one path that its operation must copy to or rename onto.
        QTest::addColumn<QString>("operazione");
        QTest::newRow("apertura: copia di lavoro bloccata") << "apri";
        QTest::newRow("salvataggio: il nome e' una cartella") << "salvaSuCartella";
        QTest::newRow("salvataggio: copia provvisoria bloccata") << "salvaSuFile";
        QTest::newRow("reset: copia del modello bloccata") << "reset";
    }
    void fallimenti()
    {
        QFETCH(QString, operazione);
        test::WorkspaceTest ws;
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (5, 'mia')")),
                 QString());
        const QString file = ws.percorso(QStringLiteral("area.nolk"));
        std::optional<QString> messaggio;
        // intatto is the file that must survive whole. It is the workspace unless the case changes
        // it to the old saved file.
        QString intatto = ws.db();
        if (operazione == QLatin1String("apri")) {
            QVERIFY(QFile::copy(ws.modello(), file));
            // Blocking the working-copy path makes the open fail at its copy step, so the result
            // type must be CopiaFallita.
            test::Blocca(PercorsoCopiaDiLavoro(ws.db()));
            const EsitoApertura esito = ApriFileNolk(file, ws.db(), Contatto);
            QCOMPARE(int(esito.tipo), int(EsitoApertura::Tipo::CopiaFallita));
            messaggio = esito.messaggio;
        } else if (operazione == QLatin1String("salvaSuCartella")) {
            test::Blocca(file);
            messaggio = SalvaFileNolk(ws.db(), file);
            // The blocked target is still a directory afterward, and no ".copia" file is left
            // beside it.
            QVERIFY(QFileInfo(file).isDir());
            QVERIFY(!QFile::exists(file + QStringLiteral(".copia")));
        } else if (operazione == QLatin1String("salvaSuFile")) {
            QVERIFY(QFile::copy(ws.modello(), file));
            test::Blocca(file + QStringLiteral(".copia"));
            // Here the save would replace an existing file, so the file that must stay whole is
            // that file, a template copy, and not the workspace.
            intatto = file;
            messaggio = SalvaFileNolk(ws.db(), file);
        } else {
            test::Blocca(PercorsoModelloProvvisorio(ws.db()));
            messaggio = ResettaDatabase(ws.modello(), ws.db());
        }
        // Every case must return a message.
        QVERIFY(messaggio);
        QVERIFY2(messaggio->startsWith(PrefissoCopiaFallita), qPrintable(*messaggio));
        // Rejects a system error number of 0, or one written with a leading zero, after the
        // prefix.
        QVERIFY2(!messaggio->startsWith(PrefissoCopiaFallita + u'0'), qPrintable(*messaggio));
        // The preserved file still passes workspace verification.
        QCOMPARE(Messaggio(VerificaWorkspace(intatto)), QString());
        // For the workspace, zone 5 inserted at the start must still be there. For the saved file,
        // it must still equal the template it was copied from.
        if (intatto == ws.db())
            QCOMPARE(NomeZona(ws.db(), 5), QStringLiteral("mia"));
        else
            QCOMPARE(test::Impronta(file), test::Impronta(ws.modello()));
    }

    void cartellaScrivibile()
    {
        QTemporaryDir dir;
        // The check passes on an existing temporary folder and leaves no entry behind, hidden ones
        // included.
        QCOMPARE(Messaggio(ControllaCartellaScrivibile(dir.path())), QString());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        // A folder that does not exist fails, and its message names the path with native
        // separators.
        const QString assente = dir.filePath(QStringLiteral("db"));
        const std::optional<QString> mancante = ControllaCartellaScrivibile(assente);
        QVERIFY(mancante);
        QVERIFY2(mancante->contains(QDir::toNativeSeparators(assente)), qPrintable(*mancante));

        // A file where the folder should be.
        Scrivi(assente, "x");
        // With a plain file at the folder's path, the message names the file rather than the
        // missing folder.
        QVERIFY(Messaggio(ControllaCartellaScrivibile(assente)).contains(QStringLiteral("c'e' un file")));
    }
};

// Runs the tests with a non-GUI application object, so no display is needed.
QTEST_GUILESS_MAIN(TestWorkspaceFile)
#include "test_workspace_file.moc"
