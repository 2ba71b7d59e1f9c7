// Qt's own texts speak Italian: the buttons of a real question box.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "app/lingua.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace nolk;

class TestLingua : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ImpostaLinguaItaliana()); }
    void cleanup() { dialoghi().attivaModalitaTest(); }

    void domandaSiNo_data()
    {
        QTest::addColumn<bool>("immortali");
        QTest::newRow("costruttore") << false;
        QTest::newRow("staff") << true;
    }
    void domandaSiNo()
    {
        QFETCH(bool, immortali);
        impostazioni().VersioneImmortali = immortali;
        // The real box, as the program shows it; a timer reads its buttons
        // and answers "No" once it is up.
        dialoghi().disattivaModalitaTest();
        QStringList pulsanti;
        bool noPredefinito = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton* b : box->buttons())
                pulsanti << b->text().remove(u'&');
            noPredefinito = box->defaultButton() == box->button(QMessageBox::No);
            box->button(QMessageBox::No)->click();
        });
        const Risposta r =
            dialoghi().messaggio(nullptr, QStringLiteral("Vuoi davvero eliminare la zona selezionata?"),
                                 QStringLiteral("Elimina zona"), Icona::Nessuna, Pulsanti::SiNo, Risposta::No);
        QCOMPARE(r, Risposta::No);
        // A question that destroys leaves No chosen, for a hurried Enter.
        QVERIFY(noPredefinito);
        pulsanti.sort();
        QCOMPARE(pulsanti, (QStringList{QStringLiteral("No"), QStringLiteral("Sì")}));
        QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    }
};

QTEST_MAIN(TestLingua)
#include "test_lingua.moc"
