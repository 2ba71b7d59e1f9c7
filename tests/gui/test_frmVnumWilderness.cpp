// The wilderness vnum calculator, typed into as a builder would.
#include "app/dialoghi.h"
#include "utilities/frmVnumWilderness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace nolk;

namespace {

// Finds a line edit by object name and returns null if there is none.
QLineEdit* casella(QWidget* w, const char* nome)
{
    return w->findChild<QLineEdit*>(QLatin1String(nome));
}

// The coordinate boxes in the order each data row lists its four values: piano, numero, X, Y.
const char* const Coordinate[] = {"txtPiano", "txtNumero", "txtX", "txtY"};

// True when the box's base colour is exactly RGB C0,FF,C0. The tests expect that colour on the
// read-only result box of the current direction and not on the boxes open for typing.
bool verde(QLineEdit* c)
{
    return c->palette().color(QPalette::Base) == QColor(0xC0, 0xFF, 0xC0);
}

// Focus, select all, then type, so the new text replaces the old the way a builder typing over a
// box would.
void digita(QLineEdit* c, const QString& testo)
{
    c->setFocus();
    c->selectAll();
    QTest::keyClicks(c, testo);
}

}  // namespace

class TestFrmVnumWilderness : public QObject {
    Q_OBJECT

private slots:
    void init() { dialoghi().attivaModalitaTest(); }
    void cleanup()
    {
        // A problem left in the list fails the test, and prendi clears the recorded messages for
        // the next test.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
    }

    void apertura()
    {
        frmVnumWilderness f;
        // The title is compared exactly, leading space included.
        QCOMPARE(f.windowTitle(), QStringLiteral(" Convertitore vnum wilderness"));
        // The form opens in the direction from coordinates to vnum. Only the vnum box is read-only
        // and coloured, and each coordinate box is centred.
        QVERIFY(f.findChild<QRadioButton*>(QStringLiteral("optSelezione_0"))->isChecked());
        QVERIFY(casella(&f, "txtVnum")->isReadOnly());
        QVERIFY(verde(casella(&f, "txtVnum")));
        for (const char* n : Coordinate) {
            QVERIFY(!casella(&f, n)->isReadOnly());
            QVERIFY(!verde(casella(&f, n)));
            QCOMPARE(casella(&f, n)->alignment(), Qt::AlignCenter);
        }
    }

    // Every expected vnum equals piano×100000000 + numero×100000 + X×100 + Y. For example,
    // 1,5,10,20 gives 100000000+500000+1000+20 = 100501020, and the largest accepted values
    // 20,100,100,100 give 2010010100.
    void daCoordinate_data()
    {
        QTest::addColumn<QStringList>("coordinate");
        QTest::addColumn<QString>("vnum");
        QTest::addColumn<QString>("titolo");  // of the refusal, when there is one
        QTest::newRow("1 5 10 20") << QStringList{"1", "5", "10", "20"} << "100501020"
                                   << "";
        QTest::newRow("il massimo") << QStringList{"20", "100", "100", "100"} << "2010010100"
                                    << "";
        QTest::newRow("X 1 Y 100") << QStringList{"0", "1", "1", "100"} << "100200"
                                   << "";
        // Blanks around a value are accepted. Zero for numero, piano 21, fractions, words and
        // negatives are refused as invalid, and an empty box asks for every field instead.
        QTest::newRow("blank intorno") << QStringList{" 1", "5 ", "10", "20"} << "100501020"
                                       << "";
        QTest::newRow("numero 0") << QStringList{"1", "0", "10", "20"} << ""
                                  << "Errore...";
        QTest::newRow("piano 21") << QStringList{"21", "5", "10", "20"} << ""
                                  << "Errore...";
        QTest::newRow("frazione") << QStringList{"1", "5", "10.5", "20"} << ""
                                  << "Errore...";
        QTest::newRow("parola") << QStringList{"uno", "5", "10", "20"} << ""
                                << "Errore...";
        QTest::newRow("negativo") << QStringList{"-1", "5", "10", "20"} << ""
                                  << "Errore...";
        QTest::newRow("campo vuoto") << QStringList{"1", "5", "", "20"} << ""
                                     << "Attenzione...";
    }
    // Each value is typed into its box, Return computes, and the vnum box is compared. A refusal
    // leaves the vnum box empty and records one information message.
    void daCoordinate()
    {
        QFETCH(QStringList, coordinate);
        QFETCH(QString, vnum);
        QFETCH(QString, titolo);
        frmVnumWilderness f;
        f.show();
        // The window must be active for the typed keys to reach the focused boxes.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        for (int i = 0; i < 4; ++i)
            digita(casella(&f, Coordinate[i]), coordinate[i]);
        // Enter presses "&Calcola" from any box.
        QTest::keyClick(casella(&f, "txtY"), Qt::Key_Return);
        QCOMPARE(casella(&f, "txtVnum")->text(), vnum);
        const auto msg = dialoghi().prendi();
        // A successful calculation records no message at all.
        QCOMPARE(msg.size(), titolo.isEmpty() ? 0 : 1);
        if (!titolo.isEmpty()) {
            QCOMPARE(msg[0].titolo, titolo);
            QCOMPARE(msg[0].icona, Icona::Informazione);
            QCOMPARE(msg[0].testo, titolo == u"Errore..."
                                       ? QStringLiteral("Numero di wilderness non valido.")
                                       : QStringLiteral("Devi compilare tutti i campi prima di calcolare il valore."));
        }
        // Neither result nor refusal closes the calculator.
        QVERIFY(f.isVisible());
    }

    // The reverse direction, from vnum to coordinates. Read back with the same place values,
    // 100200 gives numero 1, X 2 and Y 0.
    void daVnum_data()
    {
        QTest::addColumn<QString>("vnum");
        QTest::addColumn<QStringList>("coordinate");  // empty: refused
        QTest::newRow("100501020") << "100501020" << QStringList{"1", "5", "10", "20"};
        QTest::newRow("100200") << "100200" << QStringList{"0", "1", "2", "0"};
        QTest::newRow("2010010099") << "2010010099" << QStringList{"20", "100", "100", "99"};
        // 2010010100 is refused: its last five digits 10100 read back as X 101 and Y 0, since Y
        // 100 has carried into the hundreds.
        QTest::newRow("Y 100 riportato in X") << "2010010100" << QStringList{};
        // Any vnum under 100000 would need numero 0, which is refused. Oversized,
        // 64-bit-overflowing and empty inputs are refused as well.
        QTest::newRow("sotto 100000") << "99999" << QStringList{};
        QTest::newRow("oltre 32 bit") << "99999999999" << QStringList{};
        QTest::newRow("oltre 64 bit") << "99999999999999999999999" << QStringList{};
        QTest::newRow("vuoto") << "" << QStringList{};
    }
    void daVnum()
    {
        QFETCH(QString, vnum);
        QFETCH(QStringList, coordinate);
        frmVnumWilderness f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* opzione0 = f.findChild<QRadioButton*>(QStringLiteral("optSelezione_0"));
        opzione0->setFocus();
        // Down on the first radio button checks the second, as the arrow keys do inside a radio
        // group.
        QTest::keyClick(opzione0, Qt::Key_Down);
        QVERIFY(f.findChild<QRadioButton*>(QStringLiteral("optSelezione_1"))->isChecked());
        // Focus moves to the vnum box after the event is handled, so the check retries until it
        // does.
        QTRY_COMPARE(QApplication::focusWidget(), casella(&f, "txtVnum"));
        QTest::keyClicks(casella(&f, "txtVnum"), vnum);
        QTest::keyClick(casella(&f, "txtVnum"), Qt::Key_Return);
        QStringList letto;
        for (const char* n : Coordinate)
            letto << casella(&f, n)->text();
        // A refusal leaves all four coordinate boxes empty.
        const QStringList attese = coordinate.isEmpty() ? QStringList(4, QString()) : coordinate;
        QCOMPARE(letto, attese);
        // One message on refusal and none on success.
        QCOMPARE(dialoghi().prendi().size(), coordinate.isEmpty() ? 1 : 0);
    }

    // A change of direction empties every box, results included.
    void cambioDirezione()
    {
        frmVnumWilderness f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* opzione0 = f.findChild<QRadioButton*>(QStringLiteral("optSelezione_0"));
        auto* opzione1 = f.findChild<QRadioButton*>(QStringLiteral("optSelezione_1"));
        for (int i = 0; i < 4; ++i)
            digita(casella(&f, Coordinate[i]), QStringLiteral("5"));
        // 5,5,5,5 gives 500000000+500000+500+5 = 500500505.
        f.findChild<QPushButton*>(QStringLiteral("cmdCalcola"))->click();
        QCOMPARE(casella(&f, "txtVnum")->text(), QStringLiteral("500500505"));
        // Switching direction clears all five boxes. The vnum box becomes editable, and the
        // coordinates become read-only and coloured.
        opzione1->click();
        for (const char* n : {"txtPiano", "txtNumero", "txtX", "txtY", "txtVnum"})
            QCOMPARE(casella(&f, n)->text(), QString());
        QVERIFY(!casella(&f, "txtVnum")->isReadOnly());
        QVERIFY(casella(&f, "txtPiano")->isReadOnly() && verde(casella(&f, "txtPiano")));
        digita(casella(&f, "txtVnum"), QStringLiteral("100501020"));
        f.findChild<QPushButton*>(QStringLiteral("cmdCalcola"))->click();
        // Switching back clears everything again and puts the focus on piano, the first box to
        // fill.
        opzione0->click();
        for (const char* n : {"txtPiano", "txtNumero", "txtX", "txtY", "txtVnum"})
            QCOMPARE(casella(&f, n)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), casella(&f, "txtPiano"));
    }

    void apri()
    {
        bool vista = false;
        // The hook records whether the shown dialog is the calculator and closes it through
        // "CmdOK". Apri returns only once the dialog has closed, so `vista` is set when it is
        // checked.
        dialoghi().suFinestra([&vista](QDialog* d) {
            vista = qobject_cast<frmVnumWilderness*>(d) != nullptr;
            d->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
            return d->result();
        });
        frmVnumWilderness::Apri(nullptr);
        QVERIFY(vista);
    }
};

QTEST_MAIN(TestFrmVnumWilderness)
#include "test_frmVnumWilderness.moc"
