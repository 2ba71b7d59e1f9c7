// The weight converter, typed into as a builder would.
#include "app/dialoghi.h"
#include "utilities/frmConvertiPeso.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace nolk;

namespace {

// Returns null when no child has that name; every caller uses the pointer straight away.
QLineEdit* casella(QWidget* w, const char* nome)
{
    return w->findChild<QLineEdit*>(QLatin1String(nome));
}

QRadioButton* opzione(QWidget* w, const char* nome)
{
    return w->findChild<QRadioButton*>(QLatin1String(nome));
}

// True only when the box's Base palette colour is exactly (0xC0, 0xFF, 0xC0). The tests pair it
// with isReadOnly to tell the computed box from the one being typed into.
bool verde(QLineEdit* c)
{
    return c->palette().color(QPalette::Base) == QColor(0xC0, 0xFF, 0xC0);
}

// Replaces the box's text keystroke by keystroke.
void digita(QLineEdit* c, const QString& testo)
{
    // Focus comes first so the key events reach this box. Selecting all and pressing Delete
    // empties it through the keyboard, so the form sees every change as typing rather than a
    // setText. keyClicks then sends one key per character.
    c->setFocus();
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    QTest::keyClicks(c, testo);
}

}  // namespace

class TestFrmConvertiPeso : public QObject {
    Q_OBJECT

private slots:
    // dialoghi() goes into its test mode before each test. cleanup fails the test if any problem
    // was logged, listing them one per line.
    void init() { dialoghi().attivaModalitaTest(); }
    void cleanup() { QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n'))); }

    void apertura()
    {
        frmConvertiPeso f;
        QCOMPARE(f.windowTitle(), QStringLiteral(" Convertitore peso libbre <-> kilogrammi"));
        // On opening the kg-to-lb direction (optModalita_0) is set. Both boxes hold "0", the kg
        // box is writable and plain, and the lb box is read-only and marked.
        QVERIFY(opzione(&f, "optModalita_0")->isChecked());
        QCOMPARE(casella(&f, "txtKg")->text(), QStringLiteral("0"));
        QCOMPARE(casella(&f, "txtLibbre")->text(), QStringLiteral("0"));
        QVERIFY(!casella(&f, "txtKg")->isReadOnly() && !verde(casella(&f, "txtKg")));
        QVERIFY(casella(&f, "txtLibbre")->isReadOnly() && verde(casella(&f, "txtLibbre")));
    }

    void digitazione_data()
    {
        // daLibbre picks the typed box. risultato is what the other box must show, and mostrato is
        // what the typed box kept of the keystrokes.
        QTest::addColumn<bool>("daLibbre");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("risultato");
        QTest::addColumn<QString>("mostrato");  // what the box took of it
        // The expected results keep only the whole part. 1 kg is about 2.20 lb, giving "2". 2.5 kg
        // is about 5.51 lb, giving "5". 10 lb is about 4.54 kg, giving "4".
        QTest::newRow("1 kg") << false << "1"
                              << "2"
                              << "1";
        QTest::newRow("10 kg") << false << "10"
                               << "22"
                               << "10";
        QTest::newRow("2.5 kg") << false << "2.5"
                                << "5"
                                << "2.5";
        // A weight is a fraction with a comma too; letters and signs are
        // not taken.
        QTest::newRow("2,5 kg") << false << "2,5"
                                << "5"
                                << "2,5";
        // The minus sign is not taken, so "-1" is shown as "1" and converts as 1 kg.
        QTest::newRow("-1 kg") << false << "-1"
                               << "2"
                               << "1";
        QTest::newRow("3kg") << false << "3kg"
                             << "6"
                             << "3";
        // With no digit taken the box stays empty and the other box shows "0", as for empty input.
        QTest::newRow("parola") << false << "tre"
                                << "0"
                                << "";
        QTest::newRow("vuoto") << false << ""
                               << "0"
                               << "";
        QTest::newRow("10 libbre") << true << "10"
                                   << "4"
                                   << "10";
        QTest::newRow("1 libbra") << true << "1"
                                  << "0"
                                  << "1";
    }
    void digitazione()
    {
        QFETCH(bool, daLibbre);
        QFETCH(QString, testo);
        QFETCH(QString, risultato);
        QFETCH(QString, mostrato);
        frmConvertiPeso f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The lb option is clicked first, so the lb box is the writable one before typing.
        if (daLibbre)
            opzione(&f, "optModalita_1")->click();
        digita(casella(&f, daLibbre ? "txtLibbre" : "txtKg"), testo);
        QCOMPARE(casella(&f, daLibbre ? "txtKg" : "txtLibbre")->text(), risultato);
        QCOMPARE(casella(&f, daLibbre ? "txtLibbre" : "txtKg")->text(), mostrato);
    }

    // Switching keeps both numbers; the next keystroke recomputes the other.
    void cambioDirezione()
    {
        frmConvertiPeso f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        digita(casella(&f, "txtKg"), QStringLiteral("10"));
        QCOMPARE(casella(&f, "txtLibbre")->text(), QStringLiteral("22"));
        // Right arrow on the focused first option moves the check to optModalita_1, as a keyboard
        // user would.
        opzione(&f, "optModalita_0")->setFocus();
        QTest::keyClick(opzione(&f, "optModalita_0"), Qt::Key_Right);
        QVERIFY(opzione(&f, "optModalita_1")->isChecked());
        QCOMPARE(casella(&f, "txtKg")->text(), QStringLiteral("10"));
        QCOMPARE(casella(&f, "txtLibbre")->text(), QStringLiteral("22"));
        QVERIFY(casella(&f, "txtKg")->isReadOnly() && verde(casella(&f, "txtKg")));
        QVERIFY(!casella(&f, "txtLibbre")->isReadOnly() && !verde(casella(&f, "txtLibbre")));
        // QTRY waits because focus moves only after events are processed. The lb box then holds
        // "22" selected, so the next keystroke replaces it.
        QTRY_COMPARE(QApplication::focusWidget(), casella(&f, "txtLibbre"));
        QCOMPARE(casella(&f, "txtLibbre")->selectedText(), QStringLiteral("22"));
        // "1" replaces the selected "22", and 1 lb (about 0.45 kg) shows as "0".
        QTest::keyClicks(casella(&f, "txtLibbre"), QStringLiteral("1"));
        QCOMPARE(casella(&f, "txtKg")->text(), QStringLiteral("0"));
        // Going back, the kg box gets focus at once with its "0" selected.
        opzione(&f, "optModalita_0")->click();
        QCOMPARE(QApplication::focusWidget(), casella(&f, "txtKg"));
        QCOMPARE(casella(&f, "txtKg")->selectedText(), QStringLiteral("0"));
    }

    void apri()
    {
        bool vista = false;
        // The handler is installed before Apri because Apri runs the window modally. It presses
        // CmdEsci and hands back the dialog's result, and vista records that the window was this
        // form.
        dialoghi().suFinestra([&vista](QDialog* d) {
            vista = qobject_cast<frmConvertiPeso*>(d) != nullptr;
            d->findChild<QPushButton*>(QStringLiteral("CmdEsci"))->click();
            return d->result();
        });
        frmConvertiPeso::Apri(nullptr);
        QVERIFY(vista);
        // Takes the recorded entries so none are left behind.
        dialoghi().prendi();
    }
};

QTEST_MAIN(TestFrmConvertiPeso)
#include "test_frmConvertiPeso.moc"
