// "Percorri la zona" through the shell: opened from the Utilità menu at the
// room on screen, a scripted walk typed in its command line, a marked line
// opening its room in the room editor, the transcript copied.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "editors/rooms/frmStanze.h"
#include "store/database.h"
#include "support/mondo_controllo.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "utilities/walk/frmPercorso.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace nolk;

// Each test runs against a fresh workspace, with the room editor already open on room 2000, so the
// Utilità menu action starts the walk from that room.
class TestFrmPercorso : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Looks the window up among the visible top-level widgets, because triggering the menu action
    // returns nothing to hold on to; gives null when none is open, and callers check that before
    // using it.
    static frmPercorso* findPercorso()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmPercorso*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // Sends each command with the Return key, so it takes the same path as a command a user types
    // and submits.
    static void digita(frmPercorso* f, const QString& comando)
    {
        auto* riga = f->findChild<QLineEdit*>(QStringLiteral("txtComando"));
        riga->setText(comando);
        QTest::keyClick(riga, Qt::Key_Return);
    }

private slots:
    // Settings are pointed at the new workspace folder, and dialogs are put in test mode, before
    // anything that could raise one runs.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), true);
        dialoghi().attivaModalitaTest();
        {
            // The connection lives only inside this block, so it is committed and destroyed before
            // the editor opens the same database.
            Database db(ws->db());
            test::ZonaPulita(db);
            // Object 2003 becomes a key and is loaded in room 2000 at most once. The first screen
            // therefore lists it, and "prendi chiave" finds it there.
            db.esegui(
                QStringLiteral("UPDATE Obj SET Keywords = 'chiave ottone', Short = 'una chiave d''ottone', "
                               "Long = 'Una chiave d''ottone luccica per terra.' WHERE Vnum = 2003"));
            test::InserisciRiga(
                db, "Zona_Obj",
                {{"ZoneNumber", 20}, {"RoomVnum", 2000}, {"ObjVnum", 2003}, {"Max", 1}, {"MaxRoom", 1}});
            // Exit from room 2002 in direction 3, which the transcript calls west, towards 2098;
            // no such room exists, so the walk marks that line.
            test::Esce(db, 2002, 3, 2098);
            db.commit();
        }
        // The menu action walks from the room on screen, so the editor must be open and showing
        // room 2000 before each test.
        QVERIFY(ApriEditor());
        QVERIFY(MostraElemento(Modulo::Stanze, 2000));
    }
    void cleanup()
    {
        // Any problem recorded by the dialogs fails the test, with all their texts as the message.
        // Taking the rest empties the queue before the workspace goes.
        ChiudiEditor();
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void percorsoDalMenu()
    {
        FinestraStanze()->findChild<QAction*>(QStringLiteral("mnuPercorso"))->trigger();
        frmPercorso* f = findPercorso();
        QVERIFY(f);
        // The window must fit in 800 by 600.
        QVERIFY(f->width() <= 800 && f->height() <= 600);
        auto* schermo = f->findChild<QTextEdit*>(QStringLiteral("txtSchermo"));
        // The screen opens with the room title, then its description indented by three spaces.
        QVERIFY(schermo->toPlainText().startsWith(QStringLiteral("La piazza gialla\n   Una piazza rossa")));
        QVERIFY(schermo->toPlainText().contains(QStringLiteral("Una chiave d'ottone luccica per terra.")));

        // The order matters. The first "e" and the first unlock fail because the door is locked
        // and the key still lies on the floor. Only after the key is taken do unlock and open
        // succeed, and "e" then passes.
        for (const char* c : {"e", "sblocca porta", "prendi chiave", "sblocca porta", "apri porta", "e", "n"})
            digita(f, QString::fromLatin1(c));
        const QString t = f->Trascrizione();
        // Each piece is checked by containment, so other lines may come between them; a failure
        // names the missing piece.
        for (const char* atteso :
             {"> e\nNon puoi passare: la via e' chiusa (porta).\n", "> sblocca porta\nNon hai la chiave.\n",
              "> prendi chiave\nPrendi una chiave d'ottone.\n", "> sblocca porta\n*Click*\n",
              "> apri porta\nAperto (porta).\n", "[ Uscite: nord ovest ]\n",
              "[L'uscita verso ovest porta alla stanza 2098, che non c'e'.]   [uscita-verso-nulla]\n",
              "Un lupo grigio ringhia qui.\n"})
            QVERIFY2(t.contains(QString::fromUtf8(atteso)), atteso);

        // The colours are drawn, not printed as codes.
        QVERIFY(!schermo->toPlainText().contains(QStringLiteral("$c00")));
        // The word "rossa" must carry pure red in the document, proof that the colour code became
        // formatting.
        QTextCursor rosso = schermo->document()->find(QStringLiteral("rossa"));
        QCOMPARE(rosso.charFormat().foreground().color(), QColor(0xFF, 0x00, 0x00));

        // The screenshot goes to the temporary folder and is not compared with anything.
        QPixmap foto = f->grab();
        foto.save(QDir::temp().filePath(QStringLiteral("percorso.png")));

        // Enter on the marked line opens its room in the room editor.
        const QTextBlock segnata = schermo->document()->find(QStringLiteral("uscita-verso-nulla")).block();
        // Puts the cursor on the marked line. Return then opens the room that printed it: 2002,
        // whose west exit leads to the missing 2098.
        QTextCursor c(segnata);
        schermo->setTextCursor(c);
        QTest::keyClick(schermo, Qt::Key_Return);
        QCOMPARE(FinestraStanze()->VnumMostrato(), 2002);

        // The copy button must place exactly the transcript on the clipboard and raise no dialog.
        f->findChild<QPushButton*>(QStringLiteral("cmdCopia"))->click();
        QCOMPARE(QApplication::clipboard()->text(), t);
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // The walk starts at the room the room editor shows, storing it first.
    void dallEditorDelleStanze()
    {
        // The title is only typed into the form, not saved. The walk's first line still shows it.
        QVERIFY(MostraElemento(Modulo::Stanze, 2002));
        FinestraStanze()->findChild<QLineEdit*>(QStringLiteral("TxtTitolo"))->setText(QStringLiteral("La torre"));
        FinestraStanze()->findChild<QAction*>(QStringLiteral("mnuPercorso"))->trigger();
        frmPercorso* f = findPercorso();
        QVERIFY(f);
        QVERIFY(f->Trascrizione().startsWith(QStringLiteral("La torre\n")));
        // Closed here so that this window stays hidden once the test ends.
        f->close();
    }
};

QTEST_MAIN(TestFrmPercorso)
#include "test_frmPercorso.moc"
