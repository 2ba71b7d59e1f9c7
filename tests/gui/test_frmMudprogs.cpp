// The mudprog attachment screen, from the room editor and on its own.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanze.h"
#include "editors/testi/frmMudprogs.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace nolk;

namespace {

QPlainTextEdit* testo(QWidget* f)
{
    // The mudprog text box is looked up by object name; the callers use the pointer without
    // checking it.
    return f->findChild<QPlainTextEdit*>(QStringLiteral("txtMudprog"));
}
QPushButton* ok(QWidget* f)
{
    return f->findChild<QPushButton*>(QStringLiteral("cmdOk"));
}

}  // namespace

class TestFrmMudprogs : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WorkspaceTest> ws;

    // A new Database is opened on each call, so the value read is the one the dialog committed.
    QString mudprog()
    {
        Database db(ws->db());
        return db.valore(QStringLiteral("SELECT MUDprg FROM Room WHERE Vnum = 1200")).toString();
    }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        // Room 1200 starts with a one-line anchor, so a refused save shows up as this text left
        // unchanged.
        db.esegui(QStringLiteral("UPDATE Room SET MUDprg = '>in_file_prog vecchio~' WHERE Vnum = 1200"));
        db.commit();
    }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        // The window handler is cleared so a handler left by dallEditorDelleStanze cannot answer
        // another test's dialog.
        dialoghi().suFinestra({});
        ws.reset();
    }

    void righeMalformateChiedono()
    {
        frmMudprogs f(nullptr, TipoElemento::Stanza, 1200, QString());
        QVERIFY(f.findChild<QPlainTextEdit*>(QStringLiteral("txtNote"))
                    ->toPlainText()
                    .contains(QStringLiteral(" >in_file_prog nomefileN~\n |\n")));
        testo(&f)->setPlainText(QStringLiteral(">in_file_prog guardia.prg~\n>in_file_prog /etc/passwd~\n|"));
        // The answer is queued before the click, because the question is asked during the click.
        dialoghi().accoda(Risposta::No);
        ok(&f)->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().icona, Icona::Domanda);
        QCOMPARE(m.first().testo, QStringLiteral("Le righe seguenti non rispettano il formato di ancoraggio:\n\n"
                                                 "riga 2: >in_file_prog /etc/passwd~\n\nSalvare comunque?"));
        // Answering No keeps the dialog open as rejected and writes nothing.
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(mudprog(), QStringLiteral(">in_file_prog vecchio~"));

        dialoghi().accoda(Risposta::Si);
        ok(&f)->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Answering Yes stores the text exactly as typed, the malformed line included.
        QCOMPARE(mudprog(), QStringLiteral(">in_file_prog guardia.prg~\n>in_file_prog /etc/passwd~\n|"));
        // The second question is drained so cleanup finds no leftover messages.
        dialoghi().prendi();
    }

    void elementoScomparso()
    {
        // Mob 4242 does not exist in the database, so OK can only report that and reject.
        frmMudprogs f(nullptr, TipoElemento::Mob, 4242, QString());
        ok(&f)->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QVERIFY(m.first().testo.startsWith(QStringLiteral("L'elemento 4242 non esiste piu' nel database")));
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void dallEditorDelleStanze()
    {
        frmStanze stanze;
        QVERIFY(!stanze.findChild<QLabel*>(QStringLiteral("ImgMUDPrgYes"))->isHidden());
        dialoghi().suFinestra([](QDialog* d) {
            // A failing QCOMPARE returns without a value, which a lambda that returns a result
            // cannot do, so a mismatch aborts the run instead.
            if (testo(d)->toPlainText() != QLatin1String(">in_file_prog vecchio~"))
                qFatal("stored text not shown");
            testo(d)->clear();  // an empty text needs no question
            ok(d)->click();
            return d->result();
        });
        // The click opens the mudprog dialog for the room on screen, and the handler answers it.
        stanze.findChild<QPushButton*>(QStringLiteral("cmdMudprog"))->click();
        QCOMPARE(mudprog(), QString());
        // The room editor hides its mudprog marker once the stored text is empty.
        QVERIFY(stanze.findChild<QLabel*>(QStringLiteral("ImgMUDPrgYes"))->isHidden());
    }
};

QTEST_MAIN(TestFrmMudprogs)
#include "test_frmMudprogs.moc"
