// The shell: the menu bar every editor window carries, switching between the
// windows, the workspace file commands and the edition checks, driven
// through the menu's own actions and the dialog service.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/menu.h"
#include "editors/finestra.h"
#include "editors/rooms/frmStanze.h"
#include "editors/zone/frmZona.h"
#include "rooms/stanze.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/workspace.h"
#include "workspace/filenolk.h"
#include "worldfiles/frmAreaImporta.h"
#include "worldfiles/import/copia.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

using namespace nolk;

// Registering these enums lets them serve as QTest data columns and QFETCH types, as the
// salvaFileNolk and default-answer tests use with addColumn<Modulo> and addColumn<Risposta>.
Q_DECLARE_METATYPE(nolk::Modulo)
Q_DECLARE_METATYPE(nolk::Risposta)

namespace {

// Opens its own connection to the given database file and reads the stored title, so a test sees
// only what a window actually wrote, not what it still shows; the result of TrovaStanza is
// dereferenced unchecked, so the vnum must exist in that file.
QString titoloStanza(const QString& db, qint64 vnum)
{
    Database d(db);
    return TrovaStanza(d, vnum)->titolo;
}

// The room window shows the vnum of its element as the caption of the lblVnum button; tests read
// it to learn which room is on screen.
QString vnumMostrato()
{
    return FinestraStanze()->findChild<QPushButton*>(QStringLiteral("lblVnum"))->text();
}

// Typing into this box makes an unsaved edit in the room window, which the tests then expect to be
// stored or dropped depending on the command.
QLineEdit* titolo()
{
    return FinestraStanze()->findChild<QLineEdit*>(QStringLiteral("TxtTitolo"));
}

}  // namespace

// Each test runs on a fresh workspace built by init and released by cleanup; ws owns it for the
// length of one test, and the free helpers above always go through the room window that ApriEditor
// opened.
class TestShell : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // The items the menu gives in every window, with their caption and key.
    QStringList voci(QWidget* finestra)
    {
        // Flattens the menu bar into text: each top caption as is, each item indented by two
        // spaces with its shortcut after a tab, each separator as "-", e.g. "  &Salva file
        // nolk\tCtrl+S"; every top-level action must carry a menu, since menu() is dereferenced.
        QStringList r;
        for (QAction* m : finestra->findChild<QMenuBar*>()->actions()) {
            r << m->text();
            for (QAction* a : m->menu()->actions())
                r << (a->isSeparator() ? QStringLiteral("-")
                                       : QStringLiteral("  ") + a->text() +
                                             (a->shortcut().isEmpty() ? QString() : u'\t' + a->shortcut().toString()));
        }
        return r;
    }
    QStringList disabilitate(QWidget* finestra)
    {
        // Gathers the object names of the window's disabled actions; separators and unnamed
        // actions are left out, and sorting makes the result independent of the order the actions
        // were created in.
        QStringList r;
        for (QAction* a : finestra->findChildren<QAction*>())
            if (!a->isSeparator() && !a->isEnabled() && !a->objectName().isEmpty())
                r << a->objectName();
        r.sort();
        return r;
    }

private slots:
    // Zone 12 with rooms 1200 "Prima" and 1201 "Seconda"; zone 13 with 1300.
    void init()
    {
        // A new workspace per test, the settings pointed at its folder, and the dialog service in
        // test mode, where answers are queued with accoda and what was shown is read back with
        // prendi.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), true);
        dialoghi().attivaModalitaTest();
        {
            Database db(ws->db());
            // Zone 12 comes with room 1200, which the UPDATE below relies on; zone 13 likewise
            // brings 1300, which later tests reach through the zone list.
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito,
                     EsitoAreaNuova::Creata);
            db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Prima' WHERE Vnum = 1200"));
            // A second room in zone 12, so the zone editor lists two rooms and the room editor has
            // 1201 to move to.
            db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (1201, 12, 'Seconda', 'b')"));
            // Committed before the editor opens, so the windows load these rooms rather than an
            // empty area.
            db.commit();
        }
        QVERIFY(ApriEditor());
    }
    void cleanup()
    {
        // The editor is closed before the checks, so whatever it reports on closing is also
        // counted among the problems.
        ChiudiEditor();
        // Anything the dialog service flagged during the test fails it here, with every problem on
        // its own line in the failure text.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        // Draining the messages and removing any dialog handler keeps one test's leftovers from
        // reaching the next.
        dialoghi().prendi();
        dialoghi().suFinestra({});
        // The workspace is released only after the editor is closed and no longer uses its files.
        ws.reset();
    }

    void ilMenuEUgualeInOgniFinestra()
    {
        // The full expected menu of the room window, item by item; any added, moved or renamed
        // entry, or a changed shortcut, fails the comparison.
        const QStringList attese{
            "&File",
            "  &Apri file nolk",
            "  &Salva file nolk\tCtrl+S",
            "-",
            "  &Resetta database",
            "  &Importa file del mondo",
            "  &Esporta file del mondo",
            "-",
            "  C&onfronta con un file nolk…",
            "  &Unisci una zona da un file nolk…",
            "-",
            "  Es&ci\tCtrl+Q",
            "&Modulo",
            "  &Stanze",
            "  &Mob",
            "  &Oggetti",
            "  &Negozi",
            "  &Zona",
            "&Elemento",
            "  &Nuovo\tCtrl+N",
            "  &Duplica\tCtrl+D",
            "  &Salva",
            "  &Rinumera",
            "  &Elimina",
            "-",
            "  &Inserisci mudprog",
            "  &Associa procedura speciale",
            "  Aggiungi una &nota",
            "-",
            "  Ann&ulla\tCtrl+Z",
            "  Ri&peti\tCtrl+Y",
            "&Utilità",
            "  Convertitore vnum stanza &wilderness",
            "  Convertitore &peso libbre <-> kg",
            "  Statistiche &mob",
            "  Statistiche &oggetti",
            "  Simulazione dei &reset",
            "  Percorr&i la zona",
            "  Controllo dell'&area",
            "  Cro&nologia",
            "  Mappa della &zona",
            "  Cerca e &sostituisci...\tCtrl+F",
            "  &Calcolatrice",
            "  &Blocco note",
            "&Aiuto",
            "  Manuale del Costruttore di aree",
            "  Manuale di MUDProg",
            "-",
            "  Gruppo Telegram",
            "  Canale Discord",
            "  Pagina Facebook",
            "  Sito Web",
            "-",
            "  Informazioni su...\tF1",
        };
        QCOMPARE(voci(FinestraStanze()), attese);
        // The zone window differs in just two entries, Duplica on Ctrl+E and the wilderness
        // converter without an access key; editing a copy keeps every other entry bound to match.
        QStringList zona = attese;
        zona.replace(zona.indexOf("  &Duplica\tCtrl+D"), "  &Duplica\tCtrl+E");
        zona.replace(zona.indexOf("  Convertitore vnum stanza &wilderness"), "  Convertitore vnum stanza wilderness");
        QCOMPARE(voci(FinestraZona()), zona);
    }

    // The fixed enabled states, and the switching items of the windows this
    // build has.
    void vociDisabilitatePerFinestra_data()
    {
        // The module goes in as an int and comes back through Modulo(modulo); each row lists the
        // action names that must be disabled there, including the window's own switching item,
        // since a window cannot switch to itself.
        QTest::addColumn<int>("modulo");
        QTest::addColumn<QStringList>("attese");
        QTest::newRow("stanze") << int(Modulo::Stanze)
                                << (QStringList{"mnuStanze", "mnuDuplica", "mnuRinumera", "mnuConvertiPeso",
                                                "mnuStatisticheMob", "mnuStatisticheOggetti"});
        QTest::newRow("mob") << int(Modulo::Mob)
                             << (QStringList{"mnuMob", "mnuRinumera", "mnuNota", "mnuCalcolaWild", "mnuConvertiPeso",
                                             "mnuStatisticheOggetti"});
        QTest::newRow("oggetti") << int(Modulo::Oggetti)
                                 << (QStringList{"mnuOggetti", "mnuRinumera", "mnuNota", "mnuCalcolaWild",
                                                 "mnuStatisticheMob"});
        QTest::newRow("negozi") << int(Modulo::Negozi)
                                << (QStringList{"mnuNegozi", "mnuDuplica", "mnuRinumera", "mnuMudprog",
                                                "mnuProceduraSpeciale", "mnuNota", "mnuCalcolaWild", "mnuConvertiPeso",
                                                "mnuStatisticheMob", "mnuStatisticheOggetti"});
        QTest::newRow("zona") << int(Modulo::Zona)
                              << (QStringList{"mnuZona", "mnuDuplica", "mnuMudprog", "mnuProceduraSpeciale", "mnuNota",
                                              "mnuCalcolaWild", "mnuConvertiPeso", "mnuStatisticheMob",
                                              "mnuStatisticheOggetti"});
    }
    void vociDisabilitatePerFinestra()
    {
        QFETCH(int, modulo);
        QFETCH(QStringList, attese);
        // Sorted and de-duplicated to match what disabilitate returns, and joined with commas so a
        // failure prints both lists side by side.
        attese.removeDuplicates();
        attese.sort();
        QCOMPARE(disabilitate(Finestra(Modulo(modulo))).join(u','), attese.join(u','));
    }

    void passareTraLeFinestreTieneLaMisuraERichiama()
    {
        frmStanze* stanze = FinestraStanze();
        frmZona* zona = FinestraZona();
        // A size and an unsaved title set before switching, to see the size carried over and the
        // title stored.
        stanze->resize(810, 570);
        titolo()->setText(QStringLiteral("Cambiata"));
        // test::Scegli triggers the named menu action of the given window, as a builder choosing
        // it would.
        test::Scegli(stanze, "mnuZona");
        QVERIFY(!stanze->isVisible());
        QVERIFY(zona->isVisible());
        QCOMPARE(zona->size(), QSize(810, 570));

        // The zone editor chooses zone 13: the room editor comes back on it,
        // having stored the room it showed.
        auto* zone = zona->findChild<QListWidget*>(QStringLiteral("lstElencoZone"));
        // Row 1 is the second zone, 13; choosing it in the list makes it the current zone at once.
        zone->setCurrentRow(1);
        QCOMPARE(impostazioni().ZonaCorrente, 13);
        zona->resize(800, 560);
        test::Scegli(zona, "mnuStanze");
        QVERIFY(stanze->isVisible() && !zona->isVisible());
        QCOMPARE(stanze->size(), QSize(800, 560));
        // Back in the room window, it shows the first room of zone 13 rather than the room it had
        // before, 1200.
        QCOMPARE(vnumMostrato(), QStringLiteral("1300"));
        // The title typed before leaving was written to room 1200 on the way out, without any
        // dialog being shown.
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Cambiata"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // Alt and a menu's letter opens that menu: no control of an editor window
    // takes the same letter, or the first press would go to the control.
    // "M&UDProg" is the one caption the builders have always known.
    void tastiDeiMenuLiberi()
    {
        // For every module window the captions of buttons, labels and tabs are collected, since
        // each of them can carry an access key.
        for (int i = 0; i < NumeroModuli; ++i) {
            QWidget* f = Finestra(Modulo(i));
            QStringList testi;
            for (auto* b : f->findChildren<QAbstractButton*>())
                testi << b->text();
            for (auto* l : f->findChildren<QLabel*>())
                testi << l->text();
            for (auto* t : f->findChildren<QTabBar*>())
                for (int k = 0; k < t->count(); ++k)
                    testi << t->tabText(k);
            for (const QString& t : testi) {
                // Only the first '&' is looked at; texts without one, or ending in it, give no
                // key.
                const qsizetype e = t.indexOf(u'&');
                // This one caption is allowed its U even though it is a menu's key.
                if (e < 0 || e + 1 >= t.size() || t == QLatin1String("M&UDProg"))
                    continue;
                // f, m, e, u and a are the keys of File, Modulo, Elemento, Utilità and Aiuto; a
                // button captioned "&Elimina" would fail here on e. Lowercasing makes "&E" and
                // "&e" count alike, and the failure names the window and the text.
                QVERIFY2(!QStringLiteral("fmeua").contains(t.at(e + 1).toLower()),
                         qPrintable(f->objectName() + QStringLiteral(": ") + t));
            }
        }
    }

    // Rooms to mobs and back: the size stays, each window shows the current
    // zone, and what each showed is stored when it comes back.
    void stanzeMobEDiNuovoStanze()
    {
        frmStanze* stanze = FinestraStanze();
        FinestraEditor* mob = Finestra(Modulo::Mob);
        // A size and an unsaved title set before switching to the mob window.
        stanze->resize(805, 575);
        titolo()->setText(QStringLiteral("Prima del mob"));
        test::Scegli(stanze, "mnuMob");
        QVERIFY(mob->isVisible() && !stanze->isVisible());
        QCOMPARE(mob->size(), QSize(805, 575));
        // The mob window opens on zone 12, the current zone, which lists a single mob whose vnum
        // reads 1200.
        QCOMPARE(mob->findChild<QListWidget*>(QStringLiteral("lstElencoMob"))->count(), 1);
        QCOMPARE(mob->findChild<QPushButton*>(QStringLiteral("lblVnum"))->text(), QStringLiteral("1200"));

        // The current zone is changed in the settings directly, with no zone window involved; the
        // room window must still follow it when it comes back.
        impostazioni().ZonaCorrente = 13;
        test::Scegli(mob, "mnuStanze");
        QVERIFY(stanze->isVisible() && !mob->isVisible());
        QCOMPARE(stanze->size(), QSize(805, 575));
        QCOMPARE(vnumMostrato(), QStringLiteral("1300"));
        // The room edit typed before going to the mobs was stored when the room window was left.
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Prima del mob"));
        test::Scegli(stanze, "mnuMob");
        // Going to the mobs again, the mob window now also shows zone 13.
        QCOMPARE(mob->findChild<QPushButton*>(QStringLiteral("lblVnum"))->text(), QStringLiteral("1300"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // In the builder's edition a file saved with errors in it says so,
    // with the summary of the zone check; without errors it says nothing.
    void salvaFileNolkConErrori()
    {
        // False here selects the builder edition, where the save checks the zone.
        impostazioni().VersioneImmortali = false;
        const QString file = ws->percorso(QStringLiteral("consegna"));
        // The path without extension answers the file chooser; the saved file takes the ".nolk"
        // suffix, as the check at the end of this test shows.
        dialoghi().accoda(file.toUtf8().constData());
        test::Scegli(FinestraStanze(), "mnuSalva");
        // With an area free of errors only the chooser itself is recorded: no warning.
        QCOMPARE(dialoghi().prendi().size(), 1);

        {
            Database db(ws->db());
            // An exit from 1201 in direction 0 to room 1299, which does not exist, gives the one
            // error; the expected text shows direction 0 reported as Nord.
            db.esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 0, 1299, 1)"));
            db.commit();
        }
        dialoghi().accoda((file + QStringLiteral(".nolk")).toUtf8().constData());
        // The target now exists, so the overwrite question comes up and Si lets the save go on.
        dialoghi().accoda(Risposta::Si);
        test::Scegli(FinestraStanze(), "mnuSalva");
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Three messages: the chooser, the overwrite question and the final warning carrying the
        // check's summary.
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.last().icona, Icona::Avviso);
        QVERIFY2(m.last().testo.startsWith(
                     QStringLiteral("Il file e' stato salvato, ma il controllo dell'area ha trovato: 1 errore, ")),
                 qPrintable(m.last().testo));
        QVERIFY2(m.last().testo.contains(QStringLiteral("errore uscita-verso-nulla zona 12 uscita 1201: L'uscita Nord "
                                                        "della stanza 1201 porta alla stanza 1299")),
                 qPrintable(m.last().testo));
        QVERIFY(QFile::exists(file + QStringLiteral(".nolk")));
    }

    // Ctrl+S stores the element without the success message and then asks
    // for the file; the file opens again.
    void salvaFileNolkERiapri()
    {
        titolo()->setText(QStringLiteral("Salvata"));
        const QString file = ws->percorso(QStringLiteral("lavoro"));
        dialoghi().accoda(file.toUtf8().constData());
        test::Scegli(FinestraStanze(), "mnuSalva");
        // The one message is the file chooser: the element is stored without a success message of
        // its own.
        QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].tipo, QStringLiteral("salva"));
        QCOMPARE(m[0].titolo, QStringLiteral("Salva aree..."));
        QVERIFY(QFile::exists(file + QStringLiteral(".nolk")));
        // The saved file holds the typed title, so the element was stored before the workspace was
        // written out.
        QCOMPARE(titoloStanza(file + QStringLiteral(".nolk"), 1200), QStringLiteral("Salvata"));

        // Over an existing file: the command asks, and No keeps the file.
        const QByteArray prima = test::Impronta(file + QStringLiteral(".nolk"));
        titolo()->setText(QStringLiteral("Ancora"));
        dialoghi().accoda((file + QStringLiteral(".nolk")).toUtf8().constData());
        dialoghi().accoda(Risposta::No);
        test::Scegli(FinestraStanze(), "mnuSalva");
        m = dialoghi().prendi();
        QCOMPARE(m.last().testo, QStringLiteral("File esistente. Sovrascrivere il file?"));
        QCOMPARE(m.last().titolo, QStringLiteral("Richiesta conferma..."));
        QCOMPARE(test::Impronta(file + QStringLiteral(".nolk")), prima);

        // The workspace changes; opening the file brings the saved one back
        // into every window, without storing what they showed.
        titolo()->setText(QStringLiteral("Da perdere"));
        // Ok answers the question that opens the command, then the path answers the chooser that
        // follows.
        dialoghi().accoda(Risposta::Ok);
        dialoghi().accoda((file + QStringLiteral(".nolk")).toUtf8().constData());
        test::Scegli(FinestraStanze(), "mnuApri");
        m = dialoghi().prendi();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0].titolo, QStringLiteral("Apertura di un file .nolk"));
        QCOMPARE(m[1].titolo, QStringLiteral("Carica aree..."));
        // The workspace holds the title from the file; "Da perdere" was never stored, since
        // opening drops what the windows showed.
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Salvata"));
        // The window reloaded from the opened file rather than keeping its typed text.
        QCOMPARE(titolo()->text(), QStringLiteral("Salvata"));
        QVERIFY(FinestraStanze()->isVisible());
    }

    // Every refusal of the open command leaves the workspace byte for byte
    // and the window as it was.
    void rifiutiDellApertura_data()
    {
        // caso picks how the file is spoiled or where the dialog is cancelled; an empty messaggio
        // means no warning is expected, otherwise it must appear inside the warning's text.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("annulla la domanda") << "domanda"
                                            << "";
        QTest::newRow("annulla la scelta") << "scelta"
                                           << "";
        QTest::newRow("altra versione") << "versione"
                                        << "diversa versione del Nolk Editor (2019)";
        QTest::newRow("senza tabella della versione") << "senzaVersione"
                                                      << "non e' compatibile con la versione 2027";
        QTest::newRow("con un trigger") << "trigger"
                                        << "non e' compatibile con la versione 2027";
        QTest::newRow("danneggiato") << "danneggiato"
                                     << "non e' compatibile con la versione 2027";
        QTest::newRow("non un database") << "testo"
                                         << "non e' compatibile con la versione 2027";
    }
    void rifiutiDellApertura()
    {
        QFETCH(QString, caso);
        QFETCH(QString, messaggio);
        const QString file = ws->percorso(QStringLiteral("altro.nolk"));
        // Every row starts from a copy of the workspace model, then spoils it in its own way.
        QVERIFY(QFile::copy(ws->modello(), file));
        if (caso == QLatin1String("versione")) {
            // The helper returns an error text, so an empty result means the statement ran.
            QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("UPDATE NolkEditor SET Version = '2019'")), QString());
        } else if (caso == QLatin1String("senzaVersione")) {
            QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("DROP TABLE NolkEditor")), QString());
        } else if (caso == QLatin1String("trigger")) {
            QCOMPARE(test::EseguiSqlGrezzo(file, QStringLiteral("CREATE TRIGGER t AFTER UPDATE ON Room BEGIN "
                                                                "DELETE FROM Zona; END")),
                     QString());
        } else if (caso == QLatin1String("danneggiato") || caso == QLatin1String("testo")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (caso == QLatin1String("testo")) {
                // The file is emptied and filled with plain text, so it is not a database at all.
                f.resize(0);
                f.write("non sono un database\n");
            } else {
                // 4096 bytes written over the middle of the file spoil its contents while keeping
                // it non-empty.
                f.seek(f.size() / 2);
                f.write(QByteArray(4096, '\xA5'));
            }
        }
        // An unsaved title and a fingerprint of the workspace, both of which every refusal must
        // leave untouched.
        titolo()->setText(QStringLiteral("Mostrata"));
        const QByteArray prima = test::Impronta(ws->db());

        // The domanda row cancels the first question, so no chooser follows; every other row
        // answers Ok and then gives the chooser its answer.
        dialoghi().accoda(caso == QLatin1String("domanda") ? Risposta::Annulla : Risposta::Ok);
        if (caso != QLatin1String("domanda"))
            dialoghi().accoda(caso == QLatin1String("scelta") ? "" : file.toUtf8().constData());
        test::Scegli(FinestraStanze(), "mnuApri");

        // Byte for byte the same workspace, the window still up and its typed text neither stored
        // nor reloaded.
        QCOMPARE(test::Impronta(ws->db()), prima);
        QVERIFY(FinestraStanze()->isVisible());
        QCOMPARE(titolo()->text(), QStringLiteral("Mostrata"));
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // A refusal counts as reported only when the last message is a plain message titled
        // "Attenzione..."; the two cancel rows must show none.
        const bool segnalato = !m.isEmpty() && m.last().tipo == QLatin1String("messaggio") &&
                               m.last().titolo == QLatin1String("Attenzione...");
        QCOMPARE(segnalato, !messaggio.isEmpty());
        if (segnalato)
            QVERIFY2(m.last().testo.contains(messaggio), qPrintable(m.last().testo));
    }

    // A copy or rename that fails keeps the old workspace and the window.
    void copiaFallita_data()
    {
        // Each row names the menu action that is run; all three go through a copy or rename of
        // workspace files.
        QTest::addColumn<QString>("comando");
        QTest::newRow("apri") << "mnuApri";
        QTest::newRow("salva") << "mnuSalva";
        QTest::newRow("resetta") << "mnuResetta";
    }
    void copiaFallita()
    {
        QFETCH(QString, comando);
        const QString file = ws->percorso(QStringLiteral("altro.nolk"));
        if (comando == QLatin1String("mnuApri")) {
            QVERIFY(QFile::copy(ws->modello(), file));
            // The open row blocks the working copy path derived from the workspace, then queues Ok
            // and the file to open.
            test::Blocca(PercorsoCopiaDiLavoro(ws->db()));
            dialoghi().accoda(Risposta::Ok);
            dialoghi().accoda(file.toUtf8().constData());
        } else if (comando == QLatin1String("mnuSalva")) {
            // The save row blocks the target file itself and agrees to overwrite it.
            test::Blocca(file);
            dialoghi().accoda(file.toUtf8().constData());
            dialoghi().accoda(Risposta::Si);
        } else {
            // The reset row blocks the temporary model path and answers Ok to the question.
            test::Blocca(PercorsoModelloProvvisorio(ws->db()));
            dialoghi().accoda(Risposta::Ok);
        }
        const QByteArray prima = test::Impronta(ws->db());
        test::Scegli(FinestraStanze(), comando.toLatin1().constData());
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Every row must end on the generic failure message.
        QVERIFY(!m.isEmpty());
        QVERIFY2(m.last().testo.startsWith(QStringLiteral("Operazione non riuscita. Se l'errore persiste riavviare "
                                                          "l'editor.")),
                 qPrintable(m.last().testo));
        // The save row is left out of the fingerprint check; the title and window checks below
        // hold for all three rows.
        if (comando != QLatin1String("mnuSalva"))
            QCOMPARE(test::Impronta(ws->db()), prima);
        // Room 1200 still has its original title, and the room window still shows it.
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Prima"));
        QVERIFY(FinestraStanze()->isVisible());
        QCOMPARE(vnumMostrato(), QStringLiteral("1200"));
    }

    void resettaRichiedeUnaNuovaArea()
    {
        // An unsaved title is on screen when the reset starts.
        titolo()->setText(QStringLiteral("Non salvata"));
        dialoghi().accoda(Risposta::Ok);
        // The handler fills the new-area dialog with name "Nuova" and zone 40, presses its OK
        // button and returns the dialog's result as its answer.
        dialoghi().suFinestra([](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("Nuova"));
            d->findChild<QLineEdit*>(QStringLiteral("txtZona"))->setText(QStringLiteral("40"));
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return d->result();
        });
        // The reset is started from the zone window, so the test also sees which window is shown
        // afterwards.
        FinestraZona()->show();
        FinestraStanze()->hide();
        test::Scegli(FinestraZona(), "mnuResetta");
        Database db(ws->db());
        // group_concat over every zone gives "40" only when zones 12 and 13 are gone and the new
        // one is the sole zone.
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(Number) FROM Zona")).toString(), QStringLiteral("40"));
        // After the reset the room window comes up on the new area's room 4000, and the zone list
        // has a single entry.
        QVERIFY(FinestraStanze()->isVisible() && !FinestraZona()->isVisible());
        QCOMPARE(vnumMostrato(), QStringLiteral("4000"));
        QCOMPARE(FinestraZona()->findChild<QListWidget*>(QStringLiteral("lstElencoZone"))->count(), 1);
    }

    // The builder edition answers import and export with the edition
    // message and changes nothing.
    void edizioneDeiCostruttori()
    {
        // Builder edition again: import and export must refuse.
        impostazioni().VersioneImmortali = false;
        const QByteArray prima = test::Impronta(ws->db());
        // Each command gives exactly one informational message with this text and title.
        for (const char* comando : {"mnuImporta", "mnuEsporta"}) {
            test::Scegli(FinestraStanze(), comando);
            const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
            QCOMPARE(m.size(), 1);
            QCOMPARE(m[0].testo, QStringLiteral("Questa funzione e' disponibile solo nella versione per Immortali."));
            QCOMPARE(m[0].titolo, QStringLiteral("Funzionalita' non disponibile"));
            QCOMPARE(m[0].icona, Icona::Informazione);
        }
        // Neither command touched the workspace.
        QCOMPARE(test::Impronta(ws->db()), prima);
    }

    // An import confirmed replaces the workspace: the room editor must not
    // write what it showed over the imported room when it comes back.
    void dopoLImportazioneNessunaFinestraScriveIlVecchio()
    {
        titolo()->setText(QStringLiteral("Vecchia"));
        // Left as it is when the handler never meets the import dialog, so the empty-string check
        // below fails in that case.
        QString errore = QStringLiteral("nessuna finestra di importazione");
        dialoghi().suFinestra([&errore](QDialog* d) {
            auto* importa = qobject_cast<frmAreaImporta*>(d);
            // Any other dialog is rejected so it cannot hang the test.
            if (!importa)
                return int(QDialog::Rejected);
            // What the readers would have written into the working copy.
            errore = test::EseguiSqlGrezzo(impostazioni().PercorsoDBTmp,
                                           QStringLiteral("UPDATE Room SET Titolo = 'Importata' WHERE Vnum = 1200"));
            importa->ImpOK_Click();
            return d->result();
        });
        test::Scegli(FinestraStanze(), "mnuImporta");
        QCOMPARE(errore, QString());
        // One recorded message, and the zone window is what shows after the import.
        QCOMPARE(dialoghi().prendi().size(), 1);
        QVERIFY(FinestraZona()->isVisible() && !FinestraStanze()->isVisible());
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Importata"));
        test::Scegli(FinestraZona(), "mnuStanze");
        // The room window comes back with the imported title, not the typed "Vecchia".
        QCOMPARE(titolo()->text(), QStringLiteral("Importata"));
        test::Scegli(FinestraStanze(), "mnuZona");
        // Leaving the room window again does not write the old text over the imported room.
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Importata"));
        // The working copy is gone once the import has been taken over.
        QVERIFY(!QFile::exists(impostazioni().PercorsoDBTmp));
    }

    // Manuals, links and programs: each failure is told and the editor goes
    // on.
    void manualiCollegamentiEProgrammi()
    {
        QWidget* f = FinestraStanze();
        // With no manuals in the workspace each command reports the missing file by its path, with
        // "Errore..." as the title.
        for (const char* manuale : {"mnuManualeCostruttore", "mnuManualeMudprogs"}) {
            test::Scegli(f, manuale);
            const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
            QCOMPARE(m.size(), 1);
            QVERIFY(m[0].testo.startsWith(QStringLiteral("Impossibile trovare il file:\n")));
            QVERIFY(m[0].testo.endsWith(QStringLiteral("Manuale del Costruttore 2027.pdf")) ||
                    m[0].testo.endsWith(QStringLiteral("Manuale di MUDProg 2027.pdf")));
            QCOMPARE(m[0].titolo, QStringLiteral("Errore..."));
        }
        QVERIFY(QDir().mkpath(ws->percorso(QStringLiteral("pdf"))));
        // An empty file at the MUDProg manual's path, in the folder just made, is enough for the
        // command to go ahead.
        QFile pdf(PercorsoManualeMudprog());
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        test::Scegli(f, "mnuManualeMudprogs");
        // The command now shows a message of type "documento" instead of an error.
        QCOMPARE(dialoghi().prendi().first().tipo, QStringLiteral("documento"));
        // With false queued as the answer, the same command ends on a message titled
        // "ATTENZIONE!".
        dialoghi().accoda(QVariant(false));
        test::Scegli(f, "mnuManualeMudprogs");
        QCOMPARE(dialoghi().prendi().last().titolo, QStringLiteral("ATTENZIONE!"));

        test::Scegli(f, "mnuSitoWeb");
        QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        // The web site command shows one message whose text is an https address.
        QVERIFY(m[0].testo.startsWith(QStringLiteral("https://")));
        dialoghi().accoda(QVariant(false));
        // With false queued, the group link ends on the unexpected-error message, whose title
        // keeps its leading space.
        test::Scegli(f, "mnuTelegram");
        m = dialoghi().prendi();
        QCOMPARE(m.last().titolo, QStringLiteral(" Errore..."));
        QVERIFY(m.last().testo.startsWith(QStringLiteral("Si è verificato un errore imprevisto:")));

        // No calculator on the PATH; then one.
        const QByteArray path = qgetenv("PATH");
        QTemporaryDir bin;
        qputenv("PATH", bin.path().toUtf8());
        test::Scegli(f, "mnuCalcolatrice");
        m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QVERIFY(m[0].testo.contains(QStringLiteral("calcolatrice")));
        QFile calc(QDir(bin.path()).filePath(QStringLiteral("xcalc")));
        QVERIFY(calc.open(QIODevice::WriteOnly));
        // An empty file named xcalc made executable for its owner is found on PATH on the second
        // try.
        calc.setPermissions(calc.permissions() | QFileDevice::ExeOwner);
        calc.close();
        test::Scegli(f, "mnuCalcolatrice");
        m = dialoghi().prendi();
        // PATH is restored before the checks, since a failing QCOMPARE returns at once and would
        // leave it changed.
        qputenv("PATH", path);
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].tipo, QStringLiteral("programma"));
        // The message is of type "programma" and its title is the path of the program found.
        QCOMPARE(m[0].titolo, calc.fileName());
        QVERIFY(f->isVisible());
    }

    // The menu's save shows what was stored in the element list, as the
    // window's own save button does.
    void salvaDalMenuAggiornaLElenco_data()
    {
        QTest::addColumn<Modulo>("modulo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("casella");
        // Each row gives the module, its element list and the box typed into.
        QTest::newRow("stanze") << Modulo::Stanze << "lstElencoStanze"
                                << "TxtTitolo";
        QTest::newRow("oggetti") << Modulo::Oggetti << "lstElencoOggetti"
                                 << "txtDescrizioneCorta";
    }
    void salvaDalMenuAggiornaLElenco()
    {
        QFETCH(Modulo, modulo);
        QFETCH(QString, lista);
        QFETCH(QString, casella);
        FinestraEditor* f = Finestra(modulo);
        // The room window is the one showing after init, so other modules are reached by switching
        // from it.
        if (modulo != Modulo::Stanze)
            PassaA(FinestraStanze(), modulo);
        f->findChild<QLineEdit*>(casella)->setText(QStringLiteral("Nuovo nome"));
        test::Scegli(f, "mnuSalvaElemento");
        // The menu's save shows exactly one message.
        QCOMPARE(dialoghi().prendi().size(), 1);
        const QListWidget* elenco = f->findChild<QListWidget*>(lista);
        // The list's current entry reflects the stored name, ending in "-  Nuovo nome".
        QVERIFY2(elenco->currentItem()->text().endsWith(QStringLiteral("-  Nuovo nome")),
                 qPrintable(elenco->currentItem()->text()));
    }

    // The zone editor keeps its typed properties when the builder goes to
    // another module and comes back, but shows the rooms made meanwhile.
    void laZonaMostraLeStanzeNuove()
    {
        frmZona* zona = FinestraZona();
        PassaA(FinestraStanze(), Modulo::Zona);
        // Zone 12 lists its two rooms, 1200 and 1201.
        QCOMPARE(zona->findChild<QListWidget*>(QStringLiteral("lstStanze"))->count(), 2);
        PassaA(zona, Modulo::Stanze);
        // A new room made in the room window must appear in the zone list on return.
        FinestraStanze()->NuovoElemento();
        PassaA(FinestraStanze(), Modulo::Zona);
        QCOMPARE(zona->findChild<QListWidget*>(QStringLiteral("lstStanze"))->count(), 3);
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // The tools that list elements open one in its editor: the room on
    // screen is stored first, the element's zone becomes the current one,
    // the target takes the place of the window on screen; an element that
    // has gone is said, and nothing moves.
    void mostraElementoApreLaFinestraGiusta()
    {
        frmStanze* stanze = FinestraStanze();
        frmZona* zona = FinestraZona();
        titolo()->setText(QStringLiteral("Cambiata"));
        // MostraElemento returns true when the element is found and shown; 1300 makes zone 13
        // current and stores the typed room first.
        QVERIFY(MostraElemento(Modulo::Stanze, 1300));
        QCOMPARE(vnumMostrato(), QStringLiteral("1300"));
        QCOMPARE(impostazioni().ZonaCorrente, 13);
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Cambiata"));

        // Asking for a zone shows the zone window in place of the room window, with 12 in its
        // label.
        QVERIFY(MostraElemento(Modulo::Zona, 12));
        QVERIFY(zona->isVisible() && !stanze->isVisible());
        QCOMPARE(zona->findChild<QLabel*>(QStringLiteral("lblZona"))->text(), QStringLiteral("12"));
        QVERIFY(MostraElemento(Modulo::Stanze, 1201));
        QVERIFY(stanze->isVisible() && !zona->isVisible());
        QCOMPARE(vnumMostrato(), QStringLiteral("1201"));
        QVERIFY(dialoghi().prendi().isEmpty());

        // A missing mob and a missing zone both return false and leave the room window showing
        // 1201.
        QVERIFY(!MostraElemento(Modulo::Mob, 1250));
        QVERIFY(!MostraElemento(Modulo::Zona, 77));
        QVERIFY(stanze->isVisible());
        QCOMPARE(vnumMostrato(), QStringLiteral("1201"));
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // One message for each missing element; the first names the mob by its vnum.
        QCOMPARE(m.size(), 2);
        QVERIFY(m[0].testo.contains(QStringLiteral("(mob 1250)")));
    }

    // Leaving the zone editor for another module with typed edits asks
    // first; Annulla stays, Si' stores and goes.
    void lasciareLaZonaChiede()
    {
        frmZona* zona = FinestraZona();
        PassaA(FinestraStanze(), Modulo::Zona);
        // A typed change to the zone's name makes leaving the window ask first.
        zona->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("Il bosco fitto"));
        dialoghi().accoda(Risposta::Annulla);
        test::Scegli(zona, "mnuStanze");
        // Annulla keeps the zone window on screen and the room window hidden.
        QVERIFY(zona->isVisible() && !FinestraStanze()->isVisible());
        dialoghi().accoda(Risposta::Si);
        test::Scegli(zona, "mnuStanze");
        QVERIFY(!zona->isVisible() && FinestraStanze()->isVisible());
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Both attempts asked, and the second question's text is the zone save prompt.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1].testo, QStringLiteral("Salvare le modifiche alla zona?"));
        Database db(ws->db());
        // Si stored the typed name of zone 12 in the workspace.
        QCOMPARE(db.valore(QStringLiteral("SELECT Name FROM Zona WHERE Number = 12")).toString(),
                 QStringLiteral("Il bosco fitto"));
    }

    // Questions whose "yes" destroys something have No or Annulla as the
    // button Enter presses.
    void domandeDistruttiveSenzaPredefinitoSi_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<Risposta>("predefinita");
        // Each row pairs a command whose question can destroy data with the answer Enter must
        // give.
        QTest::newRow("resetta") << "mnuResetta" << Risposta::Annulla;
        QTest::newRow("apri file nolk") << "mnuApri" << Risposta::Annulla;
        QTest::newRow("elimina stanza") << "mnuElimina" << Risposta::No;
    }
    void domandeDistruttiveSenzaPredefinitoSi()
    {
        QFETCH(QString, comando);
        QFETCH(Risposta, predefinita);
        // Queuing the expected default as the answer also stops the command without changing
        // anything.
        dialoghi().accoda(predefinita);
        test::Scegli(FinestraStanze(), comando.toLatin1().constData());
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        // The message records which button was the default, and it must be exactly this one.
        QCOMPARE(m[0].predefinita, std::optional<Risposta>(predefinita));
        // Room 1200 still has its original title, whichever command ran.
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Prima"));
    }

    // A store refused on the way out keeps the program open, on the window
    // that refused, with its message.
    void chiusuraRifiutataRestaSullaFinestra()
    {
        FinestraEditor* mob = Finestra(Modulo::Mob);
        // "tre" is not a number, so storing the mob window on the way out must fail.
        mob->findChild<QLineEdit*>(QStringLiteral("txtLivello"))->setText(QStringLiteral("tre"));
        // Asked from the room window, the close is refused and returns false.
        QVERIFY(!ChiudiProgramma(FinestraStanze()));
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].testo, QStringLiteral("Il valore \"tre\" non e' un numero valido per il campo \"Livello\".\n\n"
                                            "Il mob non e' stato salvato."));
        // The program moves to the mob window that refused and hides the room window.
        QVERIFY(mob->isVisible() && !FinestraStanze()->isVisible());
    }

    // The close box of any editor window ends the program, as "Es&ci" does,
    // and both store what the windows show, as moving to another element
    // would. Last of the file: once the program is told to end, no event
    // loop of this process runs again.
    void chiudereUnaFinestraTerminaIlProgramma()
    {
        titolo()->setText(QStringLiteral("Chiusa dalla finestra"));
        FinestraEditor* negozi = Finestra(Modulo::Negozi);
        // The shop window is shown so that its close box can be used.
        negozi->show();
        QEventLoop ciclo;
        // Closing the window once the loop runs ends the program, which makes the loop return 0.
        QTimer::singleShot(0, negozi, [negozi] { negozi->close(); });
        // If the program never ends, after five seconds the loop exits with 7 and the comparison
        // fails instead of hanging.
        QTimer::singleShot(5000, &ciclo, [&ciclo] { ciclo.exit(7); });
        QCOMPARE(ciclo.exec(), 0);
        // Closing the window stored the room's typed title.
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Chiusa dalla finestra"));

        titolo()->setText(QStringLiteral("Chiusa con Ctrl+Q"));
        // Es&ci from the shop window stores the room title as well, without asking anything.
        test::Scegli(negozi, "mnuEsci");
        QCOMPARE(titoloStanza(ws->db(), 1200), QStringLiteral("Chiusa con Ctrl+Q"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }
};

// QTEST_MAIN builds the program's main around TestShell; the moc include is needed because the
// Q_OBJECT class sits in this .cpp file.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
