// The mob statistics: filters, orders and the detail of a found mob.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/controlli.h"
#include "editors/mobs/frmMobStatistiche.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace nolk;

namespace {

using test::Controllo;

QList<qint64> trovati(QWidget* f)
{
    return ChiaviElenco(Controllo<QListWidget>(f, "lstMob"));
}

QString testo(QWidget* f, const char* etichetta)
{
    return Controllo<QLabel>(f, etichetta)->text();
}

}  // namespace

class TestFrmMobStatistiche : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    // Mobs in two zones: 1200 a human mage of level 20, 1201 with alignment
    // -1, 1300 a level 1 mob with alignment 0 and the most hit points, 1301
    // with NULL in its columns (no filter keeps it).
    void init()
    {
        // Each test builds a fresh workspace, so every data row of filtriEOrdini starts from the
        // same four mobs.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        // The dialog service runs in test mode; cleanup then checks its recorded problems and
        // drains its messages.
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        // Both zones must be created, because the mobs inserted below name zones 12 and 13.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        // Mob 1201 is the only one with a non-empty MUDprg and a non-zero Spec, which dettaglio
        // reads back as "Si" and "9999".
        db.esegui(QStringLiteral(
            "INSERT INTO Mob (Vnum, Zona, Keywords, Short, Act1, \"All\", HP, livello, Attacchi, Race, Sex, Res, "
            "Ndadi, Fdadi, Bdadi, Exp, Spec, MUDprg) VALUES "
            "(1200, 12, 'mago', 'un mago', 2097152, 500, 10, 20, 2, 1, 1, 1, 2, 6, 3, 0, 0, ''), "
            "(1201, 12, 'ladro', 'un ladro', 16777216, -1, 20, 5, 1, 2, 2, 0, 1, 1, 0, -50, 9999, 'x'), "
            "(1300, 13, 'rospo', 'un rospo', 0, 0, 90, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, '')"));
        // The inserts are committed before the raw SQL below writes to the same database.
        db.commit();
        // The raw insert leaves the listed columns NULL for 1301; an empty returned string is the
        // success check.
        QCOMPARE(test::EseguiSqlGrezzo(
                     ws->db(), QStringLiteral("INSERT INTO Mob (Vnum, Zona, Act1, \"All\", HP, livello, Race, Sex) "
                                              "VALUES (1301, 13, NULL, NULL, NULL, NULL, NULL, NULL)")),
                 QString());
    }
    void cleanup()
    {
        // A logged problem fails the test, with one problem per line in the failure text.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        // Leftover messages are drained so none carry into the next test.
        dialoghi().prendi();
        ws.reset();
    }

    // Each row sets one filter combo to one entry, picks an order and lists the vnums expected in
    // that order; "TUTTE" on cmbRazza leaves the search unfiltered.
    void filtriEOrdini_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("ordine");
        QTest::addColumn<QList<qint64>>("attesi");
        QTest::newRow("nessun filtro") << "cmbRazza"
                                       << "TUTTE"
                                       << "Vnum" << QList<qint64>{1200, 1201, 1300, 1301};
        QTest::newRow("Mago") << "cmbClasse"
                              << "Mago"
                              << "Vnum" << QList<qint64>{1200};
        QTest::newRow("Ladro") << "cmbClasse"
                               << "Ladro"
                               << "Vnum" << QList<qint64>{1201};
        // 1200 (500) and 1300 (0) stay, while 1201 (-1) and 1301 (NULL) are dropped.
        QTest::newRow("allineamento 0") << "cmbAllineamento"
                                        << "0"
                                        << "Vnum" << QList<qint64>{1200, 1300};
        QTest::newRow("razza UMANO") << "cmbRazza"
                                     << "UMANO"
                                     << "Vnum" << QList<qint64>{1200};
        // 1200 (level 20) and 1201 (level 5) stay, while 1300 (level 1) and 1301 (NULL) are
        // dropped.
        QTest::newRow("livello 5") << "cmbLivello"
                                   << "5"
                                   << "Vnum" << QList<qint64>{1200, 1201};
        // Ordering is by HP, highest first: 1300 (90), 1201 (20), 1200 (10), with 1301's NULL
        // last.
        QTest::newRow("punti ferita") << "cmbRazza"
                                      << "TUTTE"
                                      << "Punti ferita" << QList<qint64>{1300, 1201, 1200, 1301};
    }
    void filtriEOrdini()
    {
        QFETCH(QString, lista);
        QFETCH(QString, voce);
        QFETCH(QString, ordine);
        QFETCH(QList<qint64>, attesi);
        frmMobStatistiche f;
        QComboBox* filtro = f.findChild<QComboBox*>(lista);
        QVERIFY(filtro);
        // findText gives -1 for a missing entry, which clears the combo; the check that follows
        // catches a misspelled entry in the data.
        filtro->setCurrentIndex(filtro->findText(voce));
        QVERIFY(filtro->currentIndex() >= 0);
        Controllo<QComboBox>(&f, "CmbOrder")->setCurrentIndex(Controllo<QComboBox>(&f, "CmbOrder")->findText(ordine));
        // The search runs only when the button is clicked, after both the filter and the order are
        // set.
        Controllo<QPushButton>(&f, "CmdQuery")->click();
        // trovati keeps the list's row order, so a wrong sort fails here even when the set of
        // vnums is right.
        QCOMPARE(trovati(&f), attesi);
    }

    void filtriIniziali()
    {
        frmMobStatistiche f;
        // Every combo on the form, the order combo included, starts on its first entry.
        for (QComboBox* c : f.findChildren<QComboBox*>())
            QCOMPARE(c->currentIndex(), 0);
        QCOMPARE(Controllo<QComboBox>(&f, "CmbOrder")->currentText(), QStringLiteral("Vnum"));
        QCOMPARE(Controllo<QComboBox>(&f, "cmbClasse")->count(), 12);
        QCOMPARE(Controllo<QComboBox>(&f, "cmbRazza")->count(), 110);
        QCOMPARE(Controllo<QComboBox>(&f, "cmbProprieta2")->count(), 27);
        QCOMPARE(Controllo<QComboBox>(&f, "cmbSuscettibilita")->count(), 23);
        // Because CmdQuery is the default button, Enter in the dialog runs the search.
        QVERIFY(Controllo<QPushButton>(&f, "CmdQuery")->isDefault());
    }

    // The detail of each mob clicked, with nothing left from the one before.
    void dettaglio()
    {
        frmMobStatistiche f;
        // With no filter and Vnum order, row 0 is 1200, row 1 is 1201 and row 3 is 1301.
        Controllo<QPushButton>(&f, "CmdQuery")->click();
        QListWidget* lista = Controllo<QListWidget>(&f, "lstMob");
        lista->setCurrentRow(0);
        QCOMPARE(testo(&f, "lblNome"), QStringLiteral("mago"));
        QCOMPARE(testo(&f, "lblVnum"), QStringLiteral("1200"));
        QCOMPARE(testo(&f, "lblRazza"), QStringLiteral("umano (1)"));
        QCOMPARE(testo(&f, "lblSesso"), QStringLiteral("M"));
        QCOMPARE(testo(&f, "lblPECalcolati"), QString::number(4500 + 33 * 90));
        // 1200 has dice 2, 6 and 3 and two attacks, so the expected 10 per attack doubles to 20
        // per round.
        QCOMPARE(testo(&f, "lblDannoAttacco"), QStringLiteral("10"));
        QCOMPARE(testo(&f, "lblDannoRound"), QStringLiteral("20"));
        QCOMPARE(testo(&f, "lblProcedura"), QStringLiteral("No"));
        QCOMPARE(testo(&f, "lblMProg"), QStringLiteral("No"));
        // The Act1 and Res values of 1200 each give exactly one entry in their list.
        QCOMPARE(Controllo<QListWidget>(&f, "lstProprieta1")->count(), 1);
        QCOMPARE(Controllo<QListWidget>(&f, "lstResistenze")->count(), 1);

        // Row 1 (1201) has Sex 2, Exp -50 and Res 0; an empty resistance list proves that 1200's
        // entry was cleared.
        lista->setCurrentRow(1);
        QCOMPARE(testo(&f, "lblSesso"), QStringLiteral("F"));
        // A procedure the catalogue lacks shows its bare number.
        QCOMPARE(testo(&f, "lblProcedura"), QStringLiteral("9999"));
        QCOMPARE(testo(&f, "lblMProg"), QStringLiteral("Si"));
        QCOMPARE(testo(&f, "lblPECalcolati"), QStringLiteral("50"));
        QCOMPARE(Controllo<QListWidget>(&f, "lstResistenze")->count(), 0);

        // Row 3 is 1301, whose NULL columns show as empty text, level 0 and race 0.
        lista->setCurrentRow(3);
        QCOMPARE(testo(&f, "lblNome"), QString());
        QCOMPARE(testo(&f, "lblCorta"), QString());
        QCOMPARE(testo(&f, "lblLivello"), QStringLiteral("0"));
        QCOMPARE(testo(&f, "lblRazza"), QStringLiteral("sanguemisto (0)"));
        QCOMPARE(testo(&f, "lblMProg"), QStringLiteral("No"));
        QCOMPARE(Controllo<QListWidget>(&f, "lstProprieta1")->count(), 0);

        // A new search empties the detail.
        Controllo<QPushButton>(&f, "CmdQuery")->click();
        QCOMPARE(testo(&f, "lblVnum"), QString());
    }

    void apertaDalMenuEChiusaDaEsci()
    {
        bool vista = false;
        // The handler is registered before the dialog opens; it checks the title, then closes the
        // dialog through its exit button and returns the dialog's result.
        dialoghi().suFinestra([&](QDialog* d) {
            vista = d->windowTitle() == QStringLiteral(" Statistiche mob");
            Controllo<QPushButton>(d, "CmdEsci")->click();
            return d->result();
        });
        // Apri blocks while the dialog is open, and the handler above runs during that time.
        frmMobStatistiche::Apri(nullptr);
        // The handler is cleared so no later dialog reaches it.
        dialoghi().suFinestra({});
        QVERIFY(vista);
    }
};

QTEST_MAIN(TestFrmMobStatistiche)
#include "test_frmMobStatistiche.moc"
