// Bringing a builder's zone in through the window: the question, the
// refusal with "Unisci comunque", and a zone brought in under a new number.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "compare/confronto.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "utilities/compare/frmUnisci.h"
#include "utilities/compare/vistaconfronto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace nolk;

namespace {

// Opens its own connection to the file at `db`, runs one statement and commits before returning,
// so the change is stored before the window opens that file.
void Sql(const QString& db, const QString& sql)
{
    Database d(db);
    d.esegui(sql);
    d.commit();
}

// Looks a push button up by object name. It returns null when no child has that name, and callers
// click the result directly.
QPushButton* Pulsante(QWidget* f, const char* nome)
{
    return f->findChild<QPushButton*>(QLatin1String(nome));
}

}  // namespace

class TestFrmUnisci : public QObject {
    Q_OBJECT

private:
    // A new workspace for every test, made in init and released when the next init replaces it.
    std::unique_ptr<test::WorkspaceTest> ws;
    // Path of the copy of the workspace database that the tests hand to the window as the
    // builder's file.
    QString costruttore;

    // Opens the window on the builder's file and hands it to `azione`;
    // what Apri returned.
    bool Apri(const std::function<void(frmUnisci*)>& azione)
    {
        // The queued path answers the first prompt, the choice of the builder's file. That is why
        // each test's message list starts with "the file".
        dialoghi().accoda(costruttore.toUtf8().constData());
        // The hook gets the window once it is shown and hands it to `azione`; the cast yields null
        // for any other kind of dialog. Returning `d->result()` makes the window's own outcome the
        // modal result.
        dialoghi().suFinestra([&](QDialog* d) {
            azione(qobject_cast<frmUnisci*>(d));
            return d->result();
        });
        return frmUnisci::Apri(nullptr);
    }

private slots:
    void init()
    {
        // Zone 12 is made current so the window preselects it. Test mode records message boxes and
        // answers them from the queue instead of showing them.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), true);
        impostazioni().ZonaCorrente = 12;
        dialoghi().attivaModalitaTest();
        test::RiempiMondoCompleto(ws->db());
        test::TogliDifettiMondoCompleto(ws->db());
        costruttore = ws->percorso(QStringLiteral("costruttore.nolk"));
        // The copy is taken after the world is filled and its faults removed, so database and file
        // start equal. QFile::copy refuses an existing target, and each test has a fresh
        // workspace.
        QVERIFY(QFile::copy(ws->db(), costruttore));
        // These two statements are the only differences between file and database: room 1214 is
        // added and mob 1201 is changed. The question later reports them as "1 aggiunto, nessun
        // rimosso, 1 modificato".
        Sql(costruttore, "INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1214, 12, 'Il guado')");
        Sql(costruttore, "UPDATE Mob SET livello = 44 WHERE Vnum = 1201");
    }
    void cleanup()
    {
        // A problem left in the list, such as a dialog nobody answered, fails the test. prendi
        // then drains the recorded messages so the next test starts empty.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
    }

    void unisceDopoLaDomanda()
    {
        const bool unita = Apri([&](frmUnisci* f) {
            auto* zona = f->findChild<QComboBox*>("cboZona");
            // The combo holds two entries, and zone 12 is current as set in init.
            QCOMPARE(zona->count(), 2);
            QCOMPARE(zona->currentData().toLongLong(), qint64(12));
            // Two children under the first top-level item, one for each difference made in init.
            QCOMPARE(f->vista()->albero()->topLevelItem(0)->childCount(), 2);
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            // The screenshot is only saved and is never compared.
            f->grab().save(QStringLiteral("/tmp/frmUnisci.png"));
            // No keeps the workspace; Yes brings the zone in.
            dialoghi().accoda(Risposta::No);
            Pulsante(f, "cmdUnisci")->click();
            // After "No" the window stays open, so the second click can answer "Si" and go ahead.
            QVERIFY(f->isVisible());
            dialoghi().accoda(Risposta::Si);
            Pulsante(f, "cmdUnisci")->click();
        });
        QVERIFY(unita);
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 5);  // the file, the window, two questions, the outcome
        QCOMPARE(m.at(2).testo, QStringLiteral("Sostituire la zona 12 del database con la zona 12 del file?\n\n"
                                               "Confronto: 1 aggiunto, nessun rimosso, 1 modificato."));
        // The default answer is No, so Enter alone does not replace the zone.
        QCOMPARE(m.at(2).predefinita, std::optional<Risposta>(Risposta::No));
        QCOMPARE(m.at(4).testo, QStringLiteral("La zona 12 e' stata unita al database."));
        // After the merge, comparing the database with the file for zone 12 finds nothing left to
        // differ.
        QVERIFY(ConfrontaFile(ws->db(), costruttore, 12).differenze.isEmpty());
    }

    void rifiutoEUnisciComunque()
    {
        // The file's new room 1214 gets an exit to 1377, which lies outside zone 12's vnums
        // 1200–1299. The merge is refused with a warning that names that room.
        Sql(costruttore, "INSERT INTO RoomExit (Vnum, Dir, VnumExit) VALUES (1214, 0, 1377)");
        // Fingerprint taken before the attempt, to show later that the refusal wrote nothing.
        const QByteArray prima = test::Impronta(ws->db());
        const bool unita = Apri([&](frmUnisci* f) {
            QPushButton* comunque = Pulsante(f, "cmdUnisciComunque");
            // "Unisci comunque" stays disabled until a merge has been refused.
            QVERIFY(!comunque->isEnabled());
            dialoghi().accoda(Risposta::Si);
            Pulsante(f, "cmdUnisci")->click();
            // Draining the messages here makes `m.last()` the refusal itself, not an earlier
            // message.
            const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
            QCOMPARE(m.last().icona, Icona::Avviso);
            QVERIFY2(m.last().testo.contains("- la stanza 1377: 1 uscita da un'altra stanza verso di lei"),
                     qPrintable(m.last().testo));
            QCOMPARE(test::Impronta(ws->db()), prima);
            QVERIFY(comunque->isEnabled());
            comunque->click();
        });
        QVERIFY(unita);
        // After the forced merge, the final message says the zone check will show the references
        // named in the refusal.
        QVERIFY(dialoghi().prendi().last().testo.contains("Il controllo della zona mostrera' questi riferimenti."));
        QVERIFY(ConfrontaFile(ws->db(), costruttore, 12).differenze.isEmpty());
    }

    void comeAltraZona()
    {
        const bool unita = Apri([&](frmUnisci* f) {
            f->show();
            auto* come = f->findChild<QCheckBox*>("chkComeZona");
            auto* numero = f->findChild<QLineEdit*>("txtComeZona");
            // Ticking the box enables the number field for the new zone number.
            come->click();
            QVERIFY(numero->isEnabled());
            // A number out of range is refused before anything is read.
            QTest::keyClicks(numero, "0");
            Pulsante(f, "cmdConfronta")->click();
            // Zero is outside 1 to 999, so "Confronta" only reports the range.
            QCOMPARE(dialoghi().prendi().last().testo, QStringLiteral("Numero non valido [da 1 a 999]"));
            // Selecting all makes "15" replace the "0" instead of giving "015".
            numero->selectAll();
            QTest::keyClicks(numero, "15");
            Pulsante(f, "cmdConfronta")->click();
            QVERIFY(f->findChild<QLabel*>("lblRiepilogo")->text().startsWith("Zona 15 del database: "));
            dialoghi().accoda(Risposta::Si);
            Pulsante(f, "cmdUnisci")->click();
        });
        QVERIFY(unita);
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // The question is next to last, and the outcome message is last.
        QVERIFY(m.at(m.size() - 2).testo.startsWith("Aggiungere al database la zona 12 del file come zona 15?"));
        // The merge makes the new number the current zone.
        QCOMPARE(impostazioni().ZonaCorrente, qint64(15));
        Database db(ws->db(), Database::Modo::SoloLettura);
        // Room vnums move with the zone: 1214 keeps its last two digits and takes 15 as its zone,
        // giving 1514.
        QCOMPARE(db.valore(QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 1514")).toString(),
                 QString("Il guado"));
        // Database zone 12 never received room 1214, so zone 15, the file's zone 12, has exactly
        // one room more.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Zona = 12")).toInt(),
                 db.valore(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Zona = 15")).toInt() - 1);
    }
};

QTEST_MAIN(TestFrmUnisci)
#include "test_frmUnisci.moc"
