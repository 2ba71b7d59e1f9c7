// The note screen, opened from the room editor.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanze.h"
#include "editors/testi/frmNota.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace nolk;

// Qt test fixture for the room editor's note dialog; each test slot gets a fresh workspace,
// settings and dialog service through init and cleanup.
class TestFrmNota : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WorkspaceTest> ws;

    // Opens its own connection on each call, so it returns only what the room editor has written
    // to room 1200's Note column, never what is merely on screen.
    QString nota()
    {
        Database db(ws->db());
        return db.valore(QStringLiteral("SELECT Note FROM Room WHERE Vnum = 1200")).toString();
    }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        // Settings point at the new workspace folder before any window is built, so the editor
        // opens on this test's database.
        impostazioni().reimposta(ws->cartella(), false);
        // In test mode the dialog service hands each opened dialog to the suFinestra handler and
        // records messages instead of showing them.
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        // Zone 12 is the zone whose room 1200 the editor shows and nota() reads; it is committed
        // so the editor's own connection sees it.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        db.commit();
    }
    void cleanup()
    {
        // Any problem the dialog service recorded during the test fails it here, with all of them
        // listed one per line.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        // Leftover messages are drained and the dialog handler is cleared, so nothing carries into
        // the next test before the workspace is dropped.
        dialoghi().prendi();
        dialoghi().suFinestra({});
        ws.reset();
    }

    void colorazioneESalvataggio()
    {
        frmStanze stanze;
        QPushButton* etichetta = stanze.findChild<QPushButton*>(QStringLiteral("lblNota"));
        // Arms the handler for the next dialog: a null text leaves the note box as it is, then the
        // named button is clicked; after lblCancella, lblOk is also clicked to close the dialog,
        // and its result is returned.
        auto scrivi = [](const QString& t, const char* pulsante) {
            dialoghi().suFinestra([t, pulsante](QDialog* d) {
                auto* box = d->findChild<QPlainTextEdit*>(QStringLiteral("txtNota"));
                if (!t.isNull())
                    box->setPlainText(t);
                d->findChild<QPushButton*>(QLatin1String(pulsante))->click();
                if (QLatin1String(pulsante) == QLatin1String("lblCancella"))
                    d->findChild<QPushButton*>(QStringLiteral("lblOk"))->click();
                return d->result();
            });
        };
        // The note button is pink while the room has no note and green once it has one.
        QCOMPARE(etichetta->palette().color(QPalette::Button), QColor(0xFF, 0xC0, 0xC0));

        scrivi(QStringLiteral("Manca la porta\nverso est."), "lblOk");
        etichetta->click();
        QCOMPARE(etichetta->palette().color(QPalette::Button), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(nota(), QString());  // stored with the room, not before
        stanze.SalvaElemento();
        QCOMPARE(nota(), QStringLiteral("Manca la porta\nverso est."));

        scrivi(QString(), "lblCancella");
        etichetta->click();
        QCOMPARE(etichetta->palette().color(QPalette::Button), QColor(0xFF, 0xC0, 0xC0));
        stanze.SalvaElemento();
        QCOMPARE(nota(), QString());
        // Drains the messages left by the two saves, so cleanup starts with an empty queue.
        dialoghi().prendi();
    }
};

QTEST_MAIN(TestFrmNota)
#include "test_frmNota.moc"
