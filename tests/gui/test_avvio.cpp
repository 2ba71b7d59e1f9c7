// Start-up refusals, the splash screen, the about box and the small helpers.
#include "app/avvio.h"
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/frmAvvio.h"
#include "app/frmInfo.h"
#include "app/impostazioni.h"
#include "app/opzioni.h"
#include "editors/zone/frmAreaNuova.h"
#include "support/workspace.h"
#include "ui_frmAvvio.h"
#include "ui_frmInfo.h"
#include "workspace/filenolk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtTest>

using namespace nolk;

namespace {

// A copy laid out as the package installs it: the programs in usr/bin/ with
// no db/ beside them, the template and the manuals in usr/share/nolk-editor/,
// and a user's home with nothing of the editor in it yet.
class Installazione {
public:
    // Only usr/bin, the pdf folder and home/Documenti are made, so the path utente() returns does
    // not exist until start-up creates it.
    Installazione()
    {
        QDir radice(dir_.path());
        radice.mkpath(QStringLiteral("usr/bin"));
        radice.mkpath(QStringLiteral("usr/share/nolk-editor/pdf"));
        radice.mkpath(QStringLiteral("home/Documenti"));
        // The shared template is copied to the installed template path under
        // usr/share/nolk-editor.
        QFile::copy(test::ModelloCondiviso(), modello());
    }
    QString bin() const { return dir_.filePath(QStringLiteral("usr/bin")); }
    QString dati() const { return dir_.filePath(QStringLiteral("usr/share/nolk-editor")); }
    QString modello() const { return dir_.filePath(QStringLiteral("usr/share/nolk-editor/sabbiella_v.mdb")); }
    QString utente() const { return dir_.filePath(QStringLiteral("home/.local/share/nolk-editor")); }
    QString documenti() const { return dir_.filePath(QStringLiteral("home/Documenti")); }

private:
    // The whole tree lives in this temporary folder and goes when the object goes.
    QTemporaryDir dir_;
};

}  // namespace

class TestAvvio : public QObject {
    Q_OBJECT

    static AmbienteAvvio ambiente(const test::WorkspaceTest& ws, QSize schermo = {1024, 768})
    {
        // The splash waits zero seconds, and the default screen of 1024x768 is above the minimum,
        // so only the case under test can stop start-up.
        AmbienteAvvio a;
        a.cartellaProgramma = ws.cartella();
        a.schermo = schermo;
        a.secondiSplash = 0;
        return a;
    }

    static QString mancante(const QString& percorso)
    {
        // The text start-up shows for a missing file, with the path in native separators.
        return QStringLiteral("Impossibile trovare il file:\n\n") + QDir::toNativeSeparators(percorso) +
               QStringLiteral(".\n\nE' necessario reinstallare l'applicazione!");
    }

private slots:
    // Test mode is set again before every test, so each one starts with a clean record of dialogs.
    void init() { dialoghi().attivaModalitaTest(); }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        // The started program is closed after every test, so the next Avvia starts from nothing.
        ChiudiAvvio();
    }

    void risoluzioneMinima_data()
    {
        QTest::addColumn<QSize>("schermo");
        QTest::addColumn<bool>("rifiutato");
        // 800x600 is exactly the minimum and is accepted. Each row below is one short in one
        // dimension and is refused.
        QTest::newRow("800x600") << QSize(800, 600) << false;
        QTest::newRow("799x600") << QSize(799, 600) << true;
        QTest::newRow("800x599") << QSize(800, 599) << true;
    }
    void risoluzioneMinima()
    {
        QFETCH(QSize, schermo);
        QFETCH(bool, rifiutato);
        test::WorkspaceTest ws;
        // Past the checks, start-up asks for a new area in the empty
        // workspace; leaving that dialog ends the program.
        dialoghi().suFinestra([](QDialog*) { return int(QDialog::Rejected); });
        // Start-up returns 0 both when it refuses and when the user leaves.
        QCOMPARE(Avvia(ambiente(ws, schermo)), 0);
        const auto msg = dialoghi().prendi();
        QVERIFY(!msg.isEmpty());
        if (rifiutato) {
            // A refused start shows the resolution warning and nothing else.
            QCOMPARE(msg.size(), 1);
            QCOMPARE(msg[0].titolo, QStringLiteral(" Attenzione..."));
            QCOMPARE(msg[0].icona, Icona::Avviso);
            // The text carries the real size, so the 799x600 row expects "799x600" in it.
            QCOMPARE(msg[0].testo, QStringLiteral("La risoluzione attuale dello schermo è: %1x%2.\nPer l'esecuzione di "
                                                  "Nolk Editor è necessaria\runa risoluzione minima di 800x600!")
                                       .arg(schermo.width())
                                       .arg(schermo.height()));
        } else {
            // Accepted: start-up goes on to the editor windows.
            QVERIFY(!msg[0].testo.startsWith(QStringLiteral("La risoluzione")));
        }
    }

    void databaseMancanti_data()
    {
        QTest::addColumn<bool>("togliWorkspace");
        QTest::addColumn<bool>("svuotaWorkspace");
        QTest::addColumn<bool>("togliModello");
        QTest::addColumn<QString>("segnalato");
        QTest::newRow("workspace mancante") << true << false << false << "db/sabbiella.mdb";
        QTest::newRow("workspace vuoto") << false << true << false << "db/sabbiella.mdb";
        QTest::newRow("modello mancante") << false << false << true << "db/sabbiella_v.mdb";
        // With both files gone, the workspace is the one reported, so it is checked before the
        // template.
        QTest::newRow("entrambi mancanti") << true << false << true << "db/sabbiella.mdb";
    }
    void databaseMancanti()
    {
        QFETCH(bool, togliWorkspace);
        QFETCH(bool, svuotaWorkspace);
        QFETCH(bool, togliModello);
        QFETCH(QString, segnalato);
        test::WorkspaceTest ws;
        if (togliWorkspace)
            QVERIFY(QFile::remove(ws.db()));
        if (svuotaWorkspace)
            QVERIFY(QFile(ws.db()).resize(0));
        if (togliModello)
            QVERIFY(QFile::remove(ws.modello()));
        QCOMPARE(Avvia(ambiente(ws)), 0);
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QCOMPARE(msg[0].icona, Icona::Avviso);
        QCOMPARE(msg[0].titolo, QStringLiteral(" Attenzione..."));
        if (svuotaWorkspace)
            QCOMPARE(msg[0].testo, QStringLiteral("Il file %1 non e' un database di Nolk Editor utilizzabile: il file "
                                                  "e' vuoto.")
                                       .arg(QDir::toNativeSeparators(ws.db())));
        else
            QCOMPARE(msg[0].testo, mancante(ws.percorso(segnalato)));
    }

    void workspaceConVistaRifiutato()
    {
        test::WorkspaceTest ws;
        // An empty result from EseguiSqlGrezzo is what these tests take as success.
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("CREATE VIEW Stanze AS SELECT * FROM Room;")),
                 QString());
        QFile f(ws.db());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are kept so the test can check the refused file was not changed.
        const QByteArray prima = f.readAll();
        f.close();
        QCOMPARE(Avvia(ambiente(ws)), 0);
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QCOMPARE(msg[0].icona, Icona::Avviso);
        QCOMPARE(msg[0].testo, QStringLiteral("Il file %1 non e' un database di Nolk Editor utilizzabile: contiene la "
                                              "vista \"Stanze\".")
                                   .arg(QDir::toNativeSeparators(ws.db())));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Refusing the workspace left it byte for byte as it was.
        QCOMPARE(f.readAll(), prima);
    }

    // An install the user cannot write is refused before any window opens.
    // Root writes anywhere, so there the folder's mode cannot show it.
    void cartellaDbNonScrivibile()
    {
        test::WorkspaceTest ws;
        const QString cartella = QFileInfo(ws.db()).absolutePath();
        // Write permission is taken from the db folder.
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile prova(QDir(cartella).filePath(QStringLiteral("prova")));
        // A probe write shows whether this user can still write the folder anyway.
        const bool scrivibile = prova.open(QIODevice::WriteOnly);
        if (scrivibile) {
            prova.remove();
            // Permission is restored before skipping, so the temporary folder can still be
            // removed.
            QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user writes into a read-only folder");
        }
        const int esito = Avvia(ambiente(ws));
        // Permission is restored before any check, since a failing QCOMPARE returns at once and
        // would leave the folder locked.
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(esito, 0);
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QVERIFY2(msg[0].testo.contains(QDir::toNativeSeparators(cartella)), qPrintable(msg[0].testo));
        // Refused before any window opened.
        QVERIFY(!FinestraStanze());
    }

    void secondaCopiaRifiutata()
    {
        test::WorkspaceTest ws;
        QDir(ws.cartella()).mkpath(QStringLiteral("db"));
        QLockFile altra(ws.percorso(QStringLiteral("db/nolk-editor.lock")));
        // This process holds the lock with no wait, so to Avvia it looks like another running
        // copy. The lock is released when altra goes out of scope.
        QVERIFY(altra.tryLock(0));
        QCOMPARE(Avvia(ambiente(ws)), 0);
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QCOMPARE(msg[0].icona, Icona::Informazione);
        // A second copy gets an information message, not a warning.
        QCOMPARE(msg[0].testo, QStringLiteral("Nolk Editor 2027\n è già in esecuzione!"));
    }

    // nolk-cli importing or renumbering holds the same lock: the editor
    // names it rather than claiming to be running already.
    void workspaceTenutoDaNolkCli()
    {
        test::WorkspaceTest ws;
        QDir(ws.cartella()).mkpath(QStringLiteral("db"));
        // A running program called nolk-cli (a copy of "sleep") holds the
        // lock, as its lock file says.
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        // The test fails on a system where no sleep program is found.
        QVERIFY(!sleep.isEmpty());
        const QString cli = ws.percorso(QStringLiteral("nolk-cli"));
        // The copy is named nolk-cli, so the running process carries that name.
        QVERIFY(QFile::copy(sleep, cli));
        QVERIFY(QFile::setPermissions(cli, QFile::permissions(cli) | QFileDevice::ExeOwner));
        QProcess titolare;
        // Sixty seconds is far more than the start-up attempt needs. The process is killed right
        // after.
        titolare.start(cli, {QStringLiteral("60")});
        QVERIFY(titolare.waitForStarted());
        QFile blocco(ws.percorso(QStringLiteral("db/nolk-editor.lock")));
        QVERIFY(blocco.open(QIODevice::WriteOnly));
        // Three lines are written: the pid of the live copy, the name nolk-cli and this machine's
        // host name. The lock then names a running process on this host.
        blocco.write(
            QStringLiteral("%1\nnolk-cli\n%2\n").arg(titolare.processId()).arg(QSysInfo::machineHostName()).toUtf8());
        blocco.close();
        const int esito = Avvia(ambiente(ws));
        // The holder is stopped before any check, so a failing check leaves no stray process.
        titolare.kill();
        titolare.waitForFinished();
        QCOMPARE(esito, 0);
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QVERIFY2(msg[0].testo.contains(QStringLiteral("in uso da un altro programma: nolk-cli")),
                 qPrintable(msg[0].testo));
        QVERIFY(!FinestraStanze());
    }

    void impostazioniDiAvvio()
    {
        test::WorkspaceTest ws;
        // A value is set beforehand, so the -1 checked below shows that start-up reset it.
        impostazioni().ZonaImportata = 7;
        AmbienteAvvio a = ambiente(ws);
        a.immortali = true;
        dialoghi().suFinestra([](QDialog*) { return int(QDialog::Rejected); });
        // The result and the messages are not checked here. Only the settings start-up leaves
        // behind are.
        Avvia(a);
        dialoghi().prendi();
        const Impostazioni& s = impostazioni();
        QVERIFY(s.VersioneImmortali);
        QCOMPARE(s.ZonaImportata, -1);
        QVERIFY(s.TerminaAllaChiusura);
        QVERIFY(!s.ElementoSalvato);
        QCOMPARE(s.PercorsoDB, ws.db());
        QCOMPARE(s.PercorsoDBVuoto, ws.modello());
        // Both temporary copies sit in db/ beside the workspace.
        QCOMPARE(s.PercorsoDBTmp, ws.percorso(QStringLiteral("db/sabbiella_tmp.mdb")));
        QCOMPARE(s.PercorsoDBVuotoTmp, ws.percorso(QStringLiteral("db/sabbiella_v_tmp.mdb")));
    }

    // Where a run keeps its files: beside the program when it can write
    // there, in the user's data folder for an installed copy.
    void cartelle()
    {
        test::WorkspaceTest ws;
        Installazione inst;
        // The test workspace's folder is writable, so everything stays beside the program and
        // perUtente is false.
        const Cartelle accanto = TrovaCartelle(ws.cartella(), inst.utente(), inst.documenti());
        QVERIFY(!accanto.perUtente);
        QCOMPARE(accanto.db, ws.percorso(QStringLiteral("db")));
        QCOMPARE(accanto.modello, ws.modello());
        QCOMPARE(accanto.manuali, ws.percorso(QStringLiteral("pdf")));
        QCOMPARE(accanto.documenti, ws.cartella());

        // usr/bin has no db/ beside it, so the work moves to the user's folder, while the template
        // and manuals come from usr/share.
        const Cartelle installata = TrovaCartelle(inst.bin(), inst.utente(), inst.documenti());
        QVERIFY(installata.perUtente);
        QCOMPARE(installata.db, QDir(inst.utente()).filePath(QStringLiteral("db")));
        QCOMPARE(installata.modello, inst.modello());
        QCOMPARE(installata.manuali, QDir(inst.dati()).filePath(QStringLiteral("pdf")));

        // Without a user folder the program stays beside itself, and start-up
        // says what is wrong there.
        const Cartelle senzaUtente = TrovaCartelle(inst.bin(), QString(), inst.documenti());
        QVERIFY(!senzaUtente.perUtente);
        QCOMPARE(senzaUtente.db, QDir(inst.bin()).filePath(QStringLiteral("db")));
    }

    // A db/ folder beside the program that cannot be written (a copy the
    // administrator installed) leaves the work to the user's folder, and the
    // file dialogs to the documents.
    void dbAccantoNonScrivibile()
    {
        test::WorkspaceTest ws;
        Installazione inst;
        const QString db = ws.percorso(QStringLiteral("db"));
        const auto sola = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        const auto piena = sola | QFileDevice::WriteOwner;
        // Both db/ and its parent are made read-only, so no db/ can be made or written beside the
        // program.
        QFile::setPermissions(db, sola);
        QFile::setPermissions(ws.cartella(), sola);
        // A false result from ControllaCartellaScrivibile means the folder could still be written,
        // for example when run as root.
        const bool scrivibile = !ControllaCartellaScrivibile(db);
        // The folders are chosen while still read-only. Permissions come back right after, before
        // any check or skip.
        const Cartelle c = TrovaCartelle(ws.cartella(), inst.utente(), inst.documenti());
        QFile::setPermissions(ws.cartella(), piena);
        QFile::setPermissions(db, piena);
        if (scrivibile)
            QSKIP("this user writes into a read-only folder");
        QVERIFY(c.perUtente);
        QCOMPARE(c.db, QDir(inst.utente()).filePath(QStringLiteral("db")));
        // The template is still found beside the program. Only the work and the documents move.
        QCOMPARE(c.modello, ws.modello());
        QCOMPARE(c.documenti, inst.documenti());
    }

    // The first start of an installed copy makes the user's workspace from
    // the installed template and says where it is once, in the first window,
    // with no message box before it; the next start finds it.
    void primoAvvioPerUtente()
    {
        Installazione inst;
        AmbienteAvvio a;
        a.cartellaProgramma = inst.bin();
        a.cartellaUtente = inst.utente();
        a.cartellaDocumenti = inst.documenti();
        a.schermo = {1024, 768};
        a.secondiSplash = 0;
        QStringList avvisi;
        int volte = 0;
        dialoghi().suFinestra([&](QDialog* d) {
            const auto* avviso = d->findChild<QLabel*>(QStringLiteral("lblAvviso"));
            // One entry is recorded per dialog shown: the notice text, or an empty string when the
            // notice is hidden.
            avvisi << (avviso && !avviso->isHidden() ? avviso->text() : QString());
            // Closed once without a zone, the dialog comes back.
            return ++volte == 1 ? frmAreaNuova::Chiusa : frmAreaNuova::Esci;
        });
        QCOMPARE(Avvia(a), 0);
        const QString db = QDir(inst.utente()).filePath(QStringLiteral("db/sabbiella.mdb"));
        QCOMPARE(avvisi, (QStringList{QStringLiteral("Primo avvio: il database di lavoro è stato creato in\n") +
                                          QDir::toNativeSeparators(db),
                                      QString()}));
        // Only the dialog twice: no message box before it.
        for (const auto& r : dialoghi().prendi())
            QCOMPARE(r.tipo, QStringLiteral("finestra"));
        // Equal fingerprints show the new workspace is an unchanged copy of the template.
        QCOMPARE(test::Impronta(db), test::Impronta(inst.modello()));
        const Impostazioni& s = impostazioni();
        QCOMPARE(s.PercorsoDB, db);
        QCOMPARE(s.PercorsoDBVuoto, inst.modello());
        QCOMPARE(s.PercorsoDBVuotoTmp, QDir(inst.utente()).filePath(QStringLiteral("db/sabbiella_v_tmp.mdb")));
        QCOMPARE(s.CartellaManuali, QDir(inst.dati()).filePath(QStringLiteral("pdf")));
        // Nothing was created beside the installed program.
        QVERIFY(!QFileInfo::exists(QDir(inst.bin()).filePath(QStringLiteral("db"))));
        ChiudiAvvio();

        avvisi.clear();
        QCOMPARE(Avvia(a), 0);
        // The second start finds the workspace, so its one dialog shows no notice.
        QCOMPARE(avvisi, QStringList{QString()});
        QCOMPARE(test::Impronta(db), test::Impronta(inst.modello()));
    }

    void opzioniSenzaFinestre_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<bool>("immortali");
        QTest::addColumn<bool>("termina");
        QTest::addColumn<QString>("inizio");
        QTest::newRow("versione") << QStringList{"--version"} << false << true << "nolk-editor 2027\n";
        QTest::newRow("versione immortali")
            << QStringList{"--version"} << true << true << "nolk-editor-immortali 2027\n";
        QTest::newRow("aiuto") << QStringList{"--help"} << false << true
                               << "nolk-editor 2027: Nolk Editor, l'editor di aree di Sabbiella MUD (versione per "
                                  "Mortali).\n\nUso:\n  nolk-editor [opzioni di Qt]\n";
        QTest::newRow("aiuto breve immortali") << QStringList{"-h"} << true << true
                                               << "nolk-editor-immortali 2027: Nolk Editor, l'editor di aree di "
                                                  "Sabbiella MUD (versione per Immortali).";
        // Qt's own options and an empty list leave nothing printed and no exit code, so start-up
        // goes on.
        QTest::newRow("opzioni di Qt") << QStringList{"-platform", "offscreen"} << false << false << QString();
        QTest::newRow("nessuna") << QStringList{} << true << false << QString();
    }
    void opzioniSenzaFinestre()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(bool, immortali);
        QFETCH(bool, termina);
        QFETCH(QString, inizio);
        QString testo;
        QTextStream out(&testo);
        const std::optional<int> esito = OpzioniSenzaFinestre(argomenti, immortali, out);
        QCOMPARE(esito.has_value(), termina);
        if (termina)
            QCOMPARE(*esito, 0);
        // Text is printed exactly when the options end the program.
        QCOMPARE(testo.isEmpty(), !termina);
        // An empty inizio matches any text, so the rows without output rest on the isEmpty check
        // above.
        QVERIFY2(testo.startsWith(inizio), qPrintable(testo));
    }

    // A save killed while it committed left SQLite's journal: the next start
    // rolls it back and opens the workspace as it was before that save,
    // without a word.
    void giornaleRipristinatoAllAvvio()
    {
        test::WorkspaceTest ws;
        // A row that the interrupted save will change.
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("INSERT INTO Zona (Number, Name, VnumLow, VnumHigh) "
                                                               "VALUES (12, 'La foresta', 1200, 1299)")),
                 QString());
        const QString prima = test::Istantanea(ws.db());
        QCOMPARE(test::LasciaGiornaleCaldo(
                     ws.db(), QStringLiteral("UPDATE Zona SET Name = replace(hex(zeroblob(60000)), '0', 'x');")),
                 QString());
        // The journal must be on disk before start-up, or the test would not show the rollback.
        QVERIFY(QFile::exists(ws.db() + QStringLiteral("-journal")));
        dialoghi().suFinestra([](QDialog*) { return int(QDialog::Rejected); });
        Avvia(ambiente(ws));
        // Recovery must raise no warning.
        for (const auto& m : dialoghi().prendi())
            QVERIFY2(m.icona != Icona::Avviso, qPrintable(m.testo));
        QVERIFY(FinestraStanze());
        // The rollback consumed the journal.
        QVERIFY(!QFile::exists(ws.db() + QStringLiteral("-journal")));
        // Only the text after the first "Zona\n" is compared, so whatever precedes it in the
        // snapshots does not count.
        QCOMPARE(test::Istantanea(ws.db()).section(QStringLiteral("Zona\n"), 1),
                 prima.section(QStringLiteral("Zona\n"), 1));
    }

    // A workspace another version wrote is refused as a .nolk file of
    // another version is, and left untouched.
    void workspaceDiUnAltraVersione()
    {
        test::WorkspaceTest ws;
        // Written straight into the file, as another version would leave it.
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("UPDATE NolkEditor SET Version = '1999'")), QString());
        const QByteArray prima = test::Impronta(ws.db());
        QCOMPARE(Avvia(ambiente(ws)), 0);
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QVERIFY2(msg[0].testo.startsWith(QStringLiteral("Questo file appartiene ad una diversa versione del Nolk "
                                                        "Editor (1999)")),
                 qPrintable(msg[0].testo));
        // The refused file is left untouched, as its fingerprint shows.
        QCOMPARE(test::Impronta(ws.db()), prima);
    }

    void verificaFile()
    {
        QTemporaryDir dir;
        const QString pieno = dir.filePath(QStringLiteral("a")), vuoto = dir.filePath(QStringLiteral("b"));
        QFile f(pieno);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        f.close();
        QFile g(vuoto);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        // Only a file with content counts: an empty file, a missing path and a folder all give 0.
        QCOMPARE(VerificaFile(pieno), 1);
        QCOMPARE(VerificaFile(vuoto), 0);
        QCOMPARE(VerificaFile(dir.filePath(QStringLiteral("nessuno"))), 0);
        QCOMPARE(VerificaFile(dir.path()), 0);
    }

    void attendiSecondiAttendeEProcessaEventi()
    {
        bool eseguito = false;
        // The timer fires within the wait, so it shows AttendiSecondi keeps processing events
        // while it waits.
        QTimer::singleShot(10, [&] { eseguito = true; });
        QElapsedTimer t;
        t.start();
        AttendiSecondi(0.2);
        // 0.2 s must take at least 200 ms. The 2000 ms ceiling leaves room for a slow machine.
        QVERIFY(t.elapsed() >= 200);
        QVERIFY(t.elapsed() < 2000);
        QVERIFY(eseguito);
    }

    void etichetteDellEdizione_data()
    {
        QTest::addColumn<bool>("immortali");
        QTest::addColumn<QString>("splash");
        QTest::addColumn<QString>("info");
        QTest::newRow("mortali") << false << " - Versione per Mortali - "
                                 << "Versione 2027 [Mortali]";
        QTest::newRow("immortali") << true << " - Versione per Immortali - "
                                   << "Versione 2027 [Immortali]";
    }
    void etichetteDellEdizione()
    {
        QFETCH(bool, immortali);
        QFETCH(QString, splash);
        QFETCH(QString, info);
        // Set before the windows are built, so their labels show this edition.
        impostazioni().VersioneImmortali = immortali;
        frmAvvio a;
        QCOMPARE(a.ui()->lblVersione2->text(), splash);
        QCOMPARE(a.ui()->lblNome_B->text(), QStringLiteral("Nolk Editor"));
        QCOMPARE(a.ui()->lblVersione1_A->text(), QStringLiteral("2027"));
        frmInfo f;
        QCOMPARE(f.ui()->lblVersione->text(), info);
        // Only the fixed start of the label is compared.
        QVERIFY(f.ui()->lblUltimoAggiornamento->text().startsWith(QStringLiteral("Agg.: 05/10/2026 - Per contatti: ")));
    }

    void infoSiChiudeAlClic()
    {
        frmInfo f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // A click on the version label closes the box and accepts it.
        QTest::mouseClick(f.ui()->lblVersione, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAvvio)
#include "test_avvio.moc"
