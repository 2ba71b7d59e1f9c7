// The colour text screen, on its own in each mode and opened from the room
// and exit editors.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanzaUscita.h"
#include "editors/rooms/frmStanze.h"
#include "editors/testi/frmExtradescrizione.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "vocab/colori.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <functional>

using namespace nolk;
using Provenienza = frmExtradescrizione::Provenienza;

namespace {

// qFatal stops the whole run when no child of that type and name exists, so every caller can use
// the pointer without checking.
template <class T>
T* C(QWidget* w, const QString& nome)
{
    T* c = w->findChild<T*>(nome);
    if (!c)
        qFatal("no control %s", qPrintable(nome));
    return c;
}
QTextEdit* rtf(QWidget* w)
{
    return C<QTextEdit>(w, QStringLiteral("Rtf1"));
}
QAbstractButton* pulsante(QWidget* w, const QString& nome)
{
    return C<QAbstractButton>(w, nome);
}
QAbstractButton* colore(QWidget* w, int i)
{
    return pulsante(w, QStringLiteral("LblColore_%1").arg(i));
}

// The boxes and questions shown, without the windows opened.
QStringList messaggi()
{
    // prendi() drains dialoghi()'s record, so each call sees only what happened since the previous
    // one. Entries of type "finestra" (opened windows) are left out.
    QStringList t;
    for (const Dialoghi::Messaggio& m : dialoghi().prendi())
        if (m.tipo != QLatin1String("finestra"))
            t << m.testo;
    return t;
}

// Colour index 9. codiciMostratiComeColori expects it to render as (0xFF, 0, 0).
const QString CodiceRosso = CodiceColore(9);
const QString Vuota = QStringLiteral("La descrizione non puo' essere vuota!");

}  // namespace

class TestFrmExtradescrizione : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WorkspaceTest> ws;

    // Each call opens its own Database on the workspace file.
    QVariant valore(const QString& sql)
    {
        Database db(ws->db());
        return db.valore(sql);
    }
    void esegui(const QString& sql)
    {
        // The commit makes the row visible to the connection the form under test opens.
        Database db(ws->db());
        db.esegui(sql);
        db.commit();
    }
    // Hands the next modal extra description screen to `fai`.
    void sulloSchermo(std::function<void(frmExtradescrizione*)> fai)
    {
        // Any other dialog stops the run. The value returned becomes the modal dialog's outcome.
        dialoghi().suFinestra([fai](QDialog* d) {
            auto* f = qobject_cast<frmExtradescrizione*>(d);
            if (!f)
                qFatal("unexpected window %s", qPrintable(d->objectName()));
            fai(f);
            return f->result();
        });
    }

private slots:
    // Zone 12, room 1200 with three extra descriptions.
    void init()
    {
        // Each test gets a fresh workspace with the settings pointed at its folder. Zone 12 must
        // be created or the test stops. Rows 'uno' and 'due' are Tipo 'E' and 'tre' is Tipo 'F';
        // the editor later shows 'F' as chkOggAmmettiTilde ticked.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        db.esegui(
            QStringLiteral("INSERT INTO RoomDescr (Vnum, Keywords, Testo, Tipo) VALUES "
                           "(1200, 'uno', '   primo', 'E'), (1200, 'due', '   secondo', 'E'), "
                           "(1200, 'tre', '   terzo', 'F')"));
        db.commit();
    }
    void cleanup()
    {
        // The order matters: check for problems, drain the record, clear the window handler so no
        // later test runs a lambda from this one, and only then delete the workspace.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        dialoghi().suFinestra({});
        ws.reset();
    }

    void codiciMostratiComeColori()
    {
        // Provenienza::Mob with no vnum, so nothing touches the database.
        frmExtradescrizione f(nullptr, Provenienza::Mob);
        f.ApriTesto(QStringLiteral("guardia"), "   " + CodiceRosso + "Rosso " + CodiceColore(7) + "grigio", false);
        QTextDocument* doc = rtf(&f)->document();
        QCOMPARE(doc->toPlainText(), QStringLiteral("   Rosso grigio"));
        // A cursor's charFormat is that of the character before it, hence pos + 1 to read the
        // character at pos. Position 3 is the 'R' of "Rosso" and position 10 lies inside "grigio".
        auto coloreIn = [doc](int pos) {
            QTextCursor c(doc);
            c.setPosition(pos + 1);
            return c.charFormat().foreground().color();
        };
        QCOMPARE(coloreIn(3), QColor(0xFF, 0, 0));
        QCOMPARE(coloreIn(10), QColor(0xC0, 0xC0, 0xC0));
        // In Mob mode cmdDisegna is disabled, the keywords box is read-only, and the tilde box and
        // delete button are hidden.
        QVERIFY(!pulsante(&f, "cmdDisegna")->isEnabled());
        QVERIFY(C<QLineEdit>(&f, "txtParoleChiave")->isReadOnly());
        QVERIFY(C<QCheckBox>(&f, "chkOggAmmettiTilde")->isHidden());
        QVERIFY(pulsante(&f, "lblEliminaDescrizione")->isHidden());

        // cmdTesto swaps to the raw view, where the colour codes appear as text, and hides the
        // coloured editor.
        pulsante(&f, "cmdTesto")->click();
        QCOMPARE(C<QPlainTextEdit>(&f, "txtTesto")->toPlainText(),
                 "   " + CodiceRosso + "Rosso " + CodiceColore(7) + "grigio");
        QVERIFY(rtf(&f)->isHidden());
        QVERIFY(messaggi().isEmpty());
    }

    void codiceFuoriScalaAvvisa()
    {
        frmExtradescrizione f(nullptr, Provenienza::Mob);
        // The colour code here is outside 0 to 15. It gives exactly one warning and is dropped
        // from the shown text, leaving "   ab".
        f.ApriTesto(QString(), QStringLiteral("   a$c0016b"), false);
        QCOMPARE(messaggi(), QStringList{"Valore di colore errato. Possibili solo range tra 0 e 15."});
        QCOMPARE(rtf(&f)->toPlainText(), QStringLiteral("   ab"));
    }

    // A description whose lines end in a lone LF keeps its lines.
    void righeConSoloLF()
    {
        frmExtradescrizione f(nullptr, Provenienza::Mob);
        // A lone LF and a lone CR each end a line, and Testo() joins the lines with CRLF.
        f.ApriTesto(QString(), QStringLiteral("   uno\ndue\rtre"), false);
        pulsante(&f, "cmdOK")->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.Testo(), QStringLiteral("   uno\r\ndue\r\ntre"));
    }

    void laTavolozzaColoraLaSelezione()
    {
        frmExtradescrizione f(nullptr, Provenienza::Mob);
        f.ApriTesto(QString(), QStringLiteral("   Rosso grigio"), false);
        QTextCursor c = rtf(&f)->textCursor();
        // Positions 3 to 8 select "Rosso". After colour 9, the saved text puts the red code before
        // it and CodiceColore(7) right after it, before the space. The uncoloured indent at the
        // start gets no code.
        c.setPosition(3);
        c.setPosition(8, QTextCursor::KeepAnchor);
        rtf(&f)->setTextCursor(c);
        colore(&f, 9)->click();
        pulsante(&f, "cmdOK")->click();
        QCOMPARE(f.Testo(), "   " + CodiceRosso + "Rosso" + CodiceColore(7) + " grigio");
    }

    // Typing: new text is colour 7, the indent comes in front without
    // touching the colours, an accented vowel becomes vowel and apostrophe.
    void digitazione()
    {
        frmExtradescrizione f(nullptr, Provenienza::Mob);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        rtf(&f)->setFocus();
        // "ab" typed into the empty editor is plain, and the three-space indent is put in front of
        // it. The colour click applies 9 to what is typed next.
        QTest::keyClicks(rtf(&f), QStringLiteral("ab"));
        colore(&f, 9)->click();
        rtf(&f)->setFocus();
        QTest::keyClicks(rtf(&f), QStringLiteral("Perch"));
        // A text-only key event with Key_unknown delivers "è" the way an input method would. The
        // editor stores it as "e'".
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("è"));
        QApplication::sendEvent(rtf(&f), &e);
        QTest::keyClicks(rtf(&f), QStringLiteral("x"));
        QCOMPARE(rtf(&f)->toPlainText(), QStringLiteral("   abPerche'x"));
        // 13 = 3 indent spaces + the 10 characters of "abPerche'x", so the caret ends after the
        // text even though the indent was inserted before it.
        QCOMPARE(rtf(&f)->textCursor().position(), 13);
        pulsante(&f, "cmdOK")->click();
        QCOMPARE(f.Testo(), "   ab" + CodiceRosso + "Perche'x");
    }

    // A click on a colour leaves the caret in the text: what is typed next
    // goes on in that colour.
    void laTavolozzaLasciaIlCursoreNelTesto()
    {
        frmExtradescrizione f(nullptr, Provenienza::Mob);
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        rtf(&f)->setFocus();
        QTest::keyClicks(rtf(&f), QStringLiteral("ab"));
        // A real mouse click rather than click(), so it would move focus if the colour button took
        // it.
        QTest::mouseClick(colore(&f, 9), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), rtf(&f));
        QTest::keyClicks(rtf(&f), QStringLiteral("cd"));
        pulsante(&f, "cmdOK")->click();
        QCOMPARE(f.Testo(), "   ab" + CodiceRosso + "cd");
    }

    void rifiuti_data()
    {
        // Every row must give exactly one message, leave the dialog Rejected and leave both tables
        // as init made them. Rooms and objects need keywords. Three spaces are only the indent,
        // and a single character from an exit is refused as empty too.
        QTest::addColumn<int>("provenienza");
        QTest::addColumn<QString>("parole");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("stanza senza parole") << int(Provenienza::Stanza) << ""
                                             << "   testo"
                                             << "Inserire le parole-chiave della extra descrizione.";
        QTest::newRow("oggetto senza parole") << int(Provenienza::Oggetto) << ""
                                              << "   testo"
                                              << "Inserire le parole-chiave della extra descrizione.";
        QTest::newRow("tre spazi") << int(Provenienza::Stanza) << "porta"
                                   << "   " << Vuota;
        QTest::newRow("mob vuoto") << int(Provenienza::Mob) << ""
                                   << "" << Vuota;
        QTest::newRow("uscita di un carattere") << int(Provenienza::Uscita) << ""
                                                << "a" << Vuota;
        // What the room file could not hold is refused as the export would.
        QTest::newRow("parole con tilde") << int(Provenienza::Stanza) << "porta~"
                                          << "   testo"
                                          << "Questi testi non si possono scrivere nei file del mondo: il MUD li "
                                             "leggerebbe male.\n\nStanza 1200, Extradescrizione \"porta~\": parole "
                                             "chiave: contiene \"~\"\n\nL'extra descrizione non e' stata salvata.";
    }
    void rifiuti()
    {
        QFETCH(int, provenienza);
        QFETCH(QString, parole);
        QFETCH(QString, testo);
        QFETCH(QString, messaggio);
        // Vnum 1200 lets the tilde message name "Stanza 1200".
        frmExtradescrizione f(nullptr, Provenienza(provenienza), 1200);
        f.ApriTesto(parole, testo, false);
        C<QLineEdit>(&f, "txtParoleChiave")->setText(parole);
        pulsante(&f, "cmdOK")->click();
        QCOMPARE(messaggi(), QStringList{messaggio});
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM RoomDescr")).toInt(), 3);
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM ObjDescr")).toInt(), 0);
    }

    // A mob's description needs no keywords; an object's row is its own.
    void mobEOggettoSenzaLeLoroFinestre()
    {
        // Mob mode accepts with no keywords, and Testo() returns the text as typed.
        frmExtradescrizione mob(nullptr, Provenienza::Mob);
        mob.ApriTesto(QString(), QString(), false);
        rtf(&mob)->setPlainText(QStringLiteral("   Un orco."));
        pulsante(&mob, "cmdOK")->click();
        QCOMPARE(mob.result(), int(QDialog::Accepted));
        QCOMPARE(mob.Testo(), QStringLiteral("   Un orco."));

        // ApriExtradescrizione(std::nullopt) starts a new description for object 1234. OK writes
        // one ObjDescr row with Tipo 'E' (tilde box unticked), and RoomDescr stays at 3.
        frmExtradescrizione ogg(nullptr, Provenienza::Oggetto, 1234);
        QVERIFY(ogg.ApriExtradescrizione(std::nullopt));
        C<QLineEdit>(&ogg, "txtParoleChiave")->setText(QStringLiteral("runa"));
        rtf(&ogg)->setPlainText(QStringLiteral("   Una runa."));
        pulsante(&ogg, "cmdOK")->click();
        QCOMPARE(valore(QStringLiteral("SELECT Vnum || '|' || Keywords || '|' || Testo || '|' || Tipo FROM ObjDescr"))
                     .toString(),
                 QStringLiteral("1234|runa|   Una runa.|E"));
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM RoomDescr")).toInt(), 3);
    }

    void nuovaDallEditorDelleStanze()
    {
        frmStanze stanze;
        QCOMPARE(C<QListWidget>(&stanze, "lstExtradescrizione")->count(), 3);
        // The handler goes in first because the New button opens the dialog modally. The first OK,
        // with no keywords, is refused with one message and the dialog stays open. With the tilde
        // box ticked the text keeps its tildes and is saved as Tipo 'F'.
        sulloSchermo([](frmExtradescrizione* f) {
            QVERIFY(f->findChild<QWidget*>(QStringLiteral("lblEliminaDescrizione"))->isHidden());
            pulsante(f, "cmdOK")->click();  // no keywords yet: refused, stays
            QCOMPARE(f->result(), int(QDialog::Rejected));
            C<QLineEdit>(f, "txtParoleChiave")->setText(QStringLiteral("insegna"));
            rtf(f)->setPlainText(QStringLiteral("   Dice: ~benvenuti~"));
            C<QCheckBox>(f, "chkOggAmmettiTilde")->setChecked(true);
            pulsante(f, "cmdOK")->click();
        });
        pulsante(&stanze, "lblNuovaExtradescrizione")->click();
        QCOMPARE(messaggi(), QStringList{"Inserire le parole-chiave della extra descrizione."});
        QCOMPARE(valore(QStringLiteral("SELECT Vnum || '|' || Testo || '|' || Tipo FROM RoomDescr "
                                       "WHERE Keywords = 'insegna'"))
                     .toString(),
                 QStringLiteral("1200|   Dice: ~benvenuti~|F"));
        // The new keyword is added as row 3, after the three from init.
        QCOMPARE(C<QListWidget>(&stanze, "lstExtradescrizione")->item(3)->text(), QStringLiteral("insegna"));
    }

    void modificaEdEliminaLaRigaGiusta()
    {
        frmStanze stanze;
        QListWidget* l = C<QListWidget>(&stanze, "lstExtradescrizione");
        sulloSchermo([](frmExtradescrizione* f) {
            QCOMPARE(C<QLineEdit>(f, "txtParoleChiave")->text(), QStringLiteral("due"));
            QCOMPARE(rtf(f)->toPlainText(), QStringLiteral("   secondo"));
            QVERIFY(!C<QCheckBox>(f, "chkOggAmmettiTilde")->isChecked());
            C<QLineEdit>(f, "txtParoleChiave")->setText(QStringLiteral("due bis"));
            pulsante(f, "cmdOK")->click();
        });
        // Selecting row 1 and emitting the double click opens 'due'. The rename updates that row
        // in place, so the order stays uno, due bis, tre.
        l->setCurrentRow(1);
        emit l->itemDoubleClicked(l->item(1));
        QCOMPARE(valore(QStringLiteral("SELECT group_concat(Keywords, ',') FROM RoomDescr")).toString(),
                 QStringLiteral("uno,due bis,tre"));
        // Drains the window entry left by the first edit.
        dialoghi().prendi();

        sulloSchermo([](frmExtradescrizione* f) {
            QVERIFY(C<QCheckBox>(f, "chkOggAmmettiTilde")->isChecked());
            pulsante(f, "lblEliminaDescrizione")->click();  // answered No: stays
            QCOMPARE(f->result(), int(QDialog::Rejected));
            pulsante(f, "lblEliminaDescrizione")->click();
        });
        // The answers are used in order: the first delete click gets No and the dialog stays open;
        // the second gets Si and deletes. Row 2 is 'tre', Tipo 'F', so its tilde box opens ticked.
        dialoghi().accoda(Risposta::No);
        dialoghi().accoda(Risposta::Si);
        l->setCurrentRow(2);
        emit l->itemClicked(l->item(2));
        pulsante(&stanze, "lblEditExtradescrizione")->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Three entries: the window, then the two questions, so at(1) is the first question.
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.at(1).titolo, QStringLiteral("Elimina extra descrizione..."));
        QCOMPARE(m.at(1).testo, QStringLiteral("Vuoi davvero eliminare questa extra descrizione?"));
        QCOMPARE(valore(QStringLiteral("SELECT group_concat(Keywords, ',') FROM RoomDescr")).toString(),
                 QStringLiteral("uno,due bis"));
        QCOMPARE(l->count(), 2);
    }

    void descrizioneDellUscita()
    {
        // Exit in direction 0 of room 1200, whose description has a line ending in a lone LF.
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Descr, Normale) "
                           "VALUES (1200, 0, -1, '   Un sentiero\nverso nord.', 1)"));
        frmStanzaUscita u(nullptr, 1200, 12);
        u.Prepara(0, QStringLiteral("Nord"), QStringLiteral("-1"));
        u.LeggiUscita();
        // In exit mode the keywords box is hidden and delete is shown. The LF text is edited and
        // comes back joined with CRLF, and optSolodescrizione is then ticked.
        sulloSchermo([](frmExtradescrizione* f) {
            QVERIFY(f->findChild<QWidget*>(QStringLiteral("txtParoleChiave"))->isHidden());
            QVERIFY(!f->findChild<QWidget*>(QStringLiteral("lblEliminaDescrizione"))->isHidden());
            QCOMPARE(rtf(f)->toPlainText(), QStringLiteral("   Un sentiero\nverso nord."));
            QTextCursor c(rtf(f)->document());
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral(" Fa freddo."));
            pulsante(f, "cmdOK")->click();
        });
        pulsante(&u, "cmdDescrizione")->click();
        QCOMPARE(C<QLineEdit>(&u, "txtDescrizione")->text(),
                 QStringLiteral("   Un sentiero\r\nverso nord. Fa freddo."));
        QVERIFY(C<QAbstractButton>(&u, "optSolodescrizione")->isChecked());

        // Deleting with Si empties the exit's description box.
        sulloSchermo([](frmExtradescrizione* f) { pulsante(f, "lblEliminaDescrizione")->click(); });
        dialoghi().accoda(Risposta::Si);
        pulsante(&u, "cmdDescrizione")->click();
        QCOMPARE(C<QLineEdit>(&u, "txtDescrizione")->text(), QString());
        dialoghi().prendi();
    }
};

QTEST_MAIN(TestFrmExtradescrizione)
#include "test_frmExtradescrizione.moc"
