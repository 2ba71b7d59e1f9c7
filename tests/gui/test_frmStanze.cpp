// The room editor, driven through its named controls and the dialog service.
#include "app/avvio.h"
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/controlli.h"
#include "editors/edita.h"
#include "editors/rooms/frmStanze.h"
#include "editors/zone/frmZona.h"
#include "rooms/stanze.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using namespace nolk;

namespace {

// Finds the child control of type T called nome under w. When no child matches, it stops the whole
// run through qFatal, so a renamed or retyped control fails at once instead of becoming a null
// pointer later in a comparison.
template <class T>
T* C(QWidget* w, const QString& nome)
{
    T* c = w->findChild<T*>(nome);
    if (!c)
        qFatal("no control %s", qPrintable(nome));
    return c;
}

// A shorthand over C that takes a plain C string, so call sites can pass literal control names.
// The two helpers below work the same way.
QLineEdit* casella(QWidget* w, const char* nome)
{
    return C<QLineEdit>(w, QLatin1String(nome));
}
// Asking for QAbstractButton matches both ordinary push buttons and the label-style buttons such
// as lblVnum, LblTipo and the lblDirezione_ family, which the tests click.
QAbstractButton* pulsante(QWidget* w, const char* nome)
{
    return C<QAbstractButton>(w, QLatin1String(nome));
}
QListWidget* lista(QWidget* w, const char* nome)
{
    return C<QListWidget>(w, QLatin1String(nome));
}

// Collects the text of each row of the named list in row order and gives an empty list for an
// empty control. The control is looked up again on every pass, so the helper keeps no pointer
// between calls.
QStringList righe(QWidget* w, const char* nome)
{
    QStringList t;
    for (int i = 0; i < lista(w, nome)->count(); ++i)
        t << lista(w, nome)->item(i)->text();
    return t;
}

// The vnum on screen is read from the caption of the lblVnum button. The tests also click that
// button to change the vnum, in cambioVnum and cambioVnumPortaConSeUsciteETeletrasporto.
QString vnumMostrato(QWidget* w)
{
    return pulsante(w, "lblVnum")->text();
}

// Reduces the messages collected by the dialog service to their texts, keeping the order in which
// they were raised. A test can then compare a whole sequence of prompts and refusals in one
// QCOMPARE.
QStringList testi(const QList<Dialoghi::Messaggio>& m)
{
    QStringList t;
    for (const Dialoghi::Messaggio& x : m)
        t << x.testo;
    return t;
}

}  // namespace

// Every slot gets a new workspace from init and loses it in cleanup. The three private helpers
// each open a new Database on that workspace per call, so a test can change rows behind an open
// window or read back what the window stored.
class TestFrmStanze : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Runs one statement with optional bound values and commits at once. A window built
    // afterwards, or one already open, can then meet the change.
    void esegui(const QString& sql, Valori valori = {})
    {
        Database db(ws->db());
        db.esegui(sql, valori);
        db.commit();
    }
    // The result of TrovaStanza is dereferenced directly, so callers pass only vnums the test
    // knows exist.
    QString titolo(qint64 vnum)
    {
        Database db(ws->db());
        return TrovaStanza(db, vnum)->titolo;
    }
    // Reads the first column of the first row as a 64-bit integer. Tests fold several columns into
    // one sum or product so that one number checks them all, for example 3262 for sector 3, flag
    // 256 and tunnel 6.
    qint64 numero(const QString& sql, Valori valori = {})
    {
        Database db(ws->db());
        return db.valore(sql, valori).toLongLong();
    }

private slots:
    // Zone 12 with rooms 1200 "Prima", 1201 "Seconda", 1202 "Terza"; zone
    // 13 with room 1300.
    void init()
    {
        // A workspace per test, with settings pointed at its folder and dialogs in test mode.
        // Prompts then take answers queued with accoda, and raised messages are collected for
        // prendi instead of blocking the run.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        // The UPDATEs below retitle rooms 1200 and 1300 rather than insert them, so creating each
        // area is expected to leave a room at its first vnum.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        db.esegui(
            QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (1201, 12, 'Seconda', 'b'), "
                           "(1202, 12, 'Terza', 'c')"));
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Prima' WHERE Vnum = 1200"));
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Palude' WHERE Vnum = 1300"));
        // Committed before any window opens, so every later Database on the workspace sees the
        // fixture.
        db.commit();
    }
    void cleanup()
    {
        // Windows opened through ApriEditor or Avvia are closed first, because the workspace is
        // released only at the end of this slot, after every window that read it is gone.
        ChiudiEditor();
        // Any problem the dialog service recorded fails the test, with all problems joined one per
        // line in the failure text.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        // Drains the collected messages, so nothing a test left unread leaks into the next one.
        dialoghi().prendi();
        ws.reset();
    }

    void apreLaPrimaStanzaDellaPrimaZona()
    {
        frmStanze f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Nolk Editor 2027 - Modulo di creazione delle stanze"));
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
        QCOMPARE(C<QLabel>(&f, "lblZona")->text(), QStringLiteral("12"));
        QCOMPARE(impostazioni().ZonaCorrente, qint64(12));
        QCOMPARE(casella(&f, "TxtTitolo")->text(), QStringLiteral("Prima"));
        // List rows read vnum, two spaces, a dash, two spaces, then the title, in vnum order.
        QCOMPARE(righe(&f, "lstElencoStanze"), (QStringList{"1200  -  Prima", "1201  -  Seconda", "1202  -  Terza"}));
        QCOMPARE(lista(&f, "lstElencoStanze")->currentRow(), 0);
        QVERIFY(lista(&f, "lstElencoStanze")->currentItem()->isSelected());
        QVERIFY(C<QLabel>(&f, "LblRighello")->text().startsWith(QStringLiteral("1234567890")));
        // The sector combo has 17 entries. A stored sector without an entry shows as no selection,
        // as valoriCheIControlliNonMostranoRestano checks.
        QCOMPARE(C<QComboBox>(&f, "cmbSettore")->count(), 17);
        // chkUsciteOpposte starts ticked. scavare relies on that for its default case and unticks
        // it with one click for the other.
        QVERIFY(!C<QCheckBox>(&f, "chkElementoCorretto")->isEnabled());
        QVERIFY(C<QCheckBox>(&f, "chkUsciteOpposte")->isChecked());
    }

    void unaZonaSenzaStanzeNeRiceveUna()
    {
        // With every zone 12 row deleted, opening the window must make room 1200 again, with the
        // same placeholder title that cmdNuovo gives a new room.
        esegui(QStringLiteral("DELETE FROM Room WHERE Zona = 12"));
        frmStanze f;
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
        QCOMPARE(casella(&f, "TxtTitolo")->text(), QStringLiteral("Inserire il titolo"));
    }

    // Each row gives the room to start on, the button to click and where the window must end. The
    // last two rows check that Next on the last room and Previous on the first stay put, yet still
    // save.
    void navigazione_data()
    {
        QTest::addColumn<QString>("partenza");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("arrivo");
        QTest::newRow(">") << "1200"
                           << "CmdNext"
                           << "1201";
        QTest::newRow("<") << "1202"
                           << "CmdPrevious"
                           << "1201";
        QTest::newRow("<<") << "1202"
                            << "CmdFirst"
                            << "1200";
        QTest::newRow(">>") << "1200"
                            << "CmdLast"
                            << "1202";
        QTest::newRow("> sull'ultima") << "1202"
                                       << "CmdNext"
                                       << "1202";
        QTest::newRow("< sulla prima") << "1200"
                                       << "CmdPrevious"
                                       << "1200";
    }
    void navigazione()
    {
        QFETCH(QString, partenza);
        QFETCH(QString, comando);
        QFETCH(QString, arrivo);
        frmStanze f;
        QVERIFY(f.LeggiStanza(partenza.toLongLong()));
        // Read before the click. The click saves the room being left, and the test must prove that
        // this save does not reach the room arrived at.
        const QString vecchio = titolo(arrivo.toLongLong());
        // Typed but never saved by the test: the navigation button must store it on its own.
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Scritto qui"));
        pulsante(&f, qPrintable(comando))->click();
        QCOMPARE(vnumMostrato(&f), arrivo);
        // The room left keeps what was typed; the room shown is its own.
        QCOMPARE(titolo(partenza.toLongLong()), QStringLiteral("Scritto qui"));
        // When the button does not move, arrivo equals partenza, whose title was just overwritten,
        // so the old title is compared only after a real move.
        if (arrivo != partenza) {
            QCOMPARE(titolo(arrivo.toLongLong()), vecchio);
            QCOMPARE(casella(&f, "TxtTitolo")->text(), vecchio);
        }
        // The list's current row must follow the button too, not only the vnum caption.
        QCOMPARE(ChiaveCorrente(lista(&f, "lstElencoStanze")), std::optional<qint64>(arrivo.toLongLong()));
        // Moving between rooms must leave the dialog service's registrati list empty.
        QVERIFY(dialoghi().registrati().isEmpty());
    }

    void clicNellElencoSalvaEMostra()
    {
        frmStanze f;
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Cambiato"));
        // Changing the current row by code is enough to save 1200 and load 1202; no mouse event is
        // sent.
        lista(&f, "lstElencoStanze")->setCurrentRow(2);
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1202"));
        QCOMPARE(titolo(1200), QStringLiteral("Cambiato"));
        // The list row is rebuilt from the saved title at once, without reopening the window.
        QCOMPARE(righe(&f, "lstElencoStanze").first(), QStringLiteral("1200  -  Cambiato"));
        // A click that leaves nothing selected only stores; the shown room
        // stays the selected one.
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Ancora"));
        lista(&f, "lstElencoStanze")->clearSelection();
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1202"));
        QCOMPARE(titolo(1202), QStringLiteral("Ancora"));
        QVERIFY(lista(&f, "lstElencoStanze")->item(2)->isSelected());
    }

    void caricareUnaStanzaSovrascriveOgniControllo()
    {
        // A room full of values, then one whose columns are all NULL: the
        // second must show nothing of the first, and saving it must store
        // nothing of the first.
        esegui(
            QStringLiteral("UPDATE Room SET Titolo = 'Piena', Descr = '   Piena.', Sector = 7, RoomFlag = 257, "
                           "RoomFlag2 = 3, tunnel = 4, TlpOn = 1, tlpflag = 2, TlpTIme = 10, TlpVnum = 1202, "
                           "TlpCount = 5, RiverSpeed = 45, RiverDir = 3, Note = 'nota', Corretto = 1, Spec = 1, "
                           "MUDprg = 'x.prg' WHERE Vnum = 1200"));
        // Only Vnum and Zona are given, so every other column of room 1203 is NULL.
        esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona) VALUES (1203, 12)"));
        frmStanze f;
        // RoomFlag 257 is 256 + 1, two set bits, so lstTipo holds two rows, one per bit.
        QCOMPARE(righe(&f, "lstTipo").size(), 2);
        // Tunnel 4 is shown because flag 257 includes 256, the bit that flagETunnel shows the
        // tunnel box depends on.
        QCOMPARE(casella(&f, "TxtTunnel")->text(), QStringLiteral("4"));
        QCOMPARE(C<QLabel>(&f, "lblCorrente")->text(), QStringLiteral("45"));
        QVERIFY(C<QRadioButton>(&f, "optCorrente_3")->isChecked());
        QVERIFY(C<QCheckBox>(&f, "chkTeletrasporto")->isChecked());
        QVERIFY(C<QLabel>(&f, "ImgSpecYes")->isVisibleTo(&f));
        QVERIFY(C<QLabel>(&f, "ImgMUDPrgYes")->isVisibleTo(&f));

        // Loading over the full room must reset each control, not leave it as it was when the
        // column is NULL.
        QVERIFY(f.LeggiStanza(1203));
        QCOMPARE(casella(&f, "TxtTitolo")->text(), QString());
        QCOMPARE(C<QPlainTextEdit>(&f, "txtDescrizione")->toPlainText(), QString());
        QCOMPARE(C<QComboBox>(&f, "cmbSettore")->currentIndex(), 0);
        // A NULL flag shows as 0, while the NULL title and note show as empty boxes.
        QCOMPARE(casella(&f, "TxtFlag")->text(), QStringLiteral("0"));
        QCOMPARE(righe(&f, "lstTipo"), QStringList());
        QCOMPARE(righe(&f, "lstTipo2"), QStringList());
        QVERIFY(!casella(&f, "TxtTunnel")->isEnabled());
        QCOMPARE(C<QLabel>(&f, "lblCorrente")->text(), QString());
        QVERIFY(!C<QCheckBox>(&f, "chkTeletrasporto")->isChecked());
        QCOMPARE(casella(&f, "TxtTlpVnum")->text(), QString());
        QCOMPARE(casella(&f, "txtNote")->text(), QString());
        QVERIFY(!C<QCheckBox>(&f, "chkElementoCorretto")->isChecked());
        QVERIFY(C<QLabel>(&f, "ImgSpecNo")->isVisibleTo(&f));
        QVERIFY(!C<QLabel>(&f, "ImgMUDPrgYes")->isVisibleTo(&f));

        f.SalvaElemento();
        // Saving the NULL room must write zeros everywhere. Any value carried over from room 1200,
        // such as sector 7 or speed 45, would make the sum non-zero.
        QCOMPARE(numero(QStringLiteral("SELECT Sector + RoomFlag + RoomFlag2 + tunnel + TlpOn + tlpflag + TlpTIme + "
                                       "TlpVnum + TlpCount + RiverSpeed + RiverDir + Corretto FROM Room "
                                       "WHERE Vnum = 1203")),
                 qint64(0));
        QCOMPARE(numero(QStringLiteral("SELECT length(Note) + length(Titolo) FROM Room WHERE Vnum = 1203")), qint64(0));
    }

    void unaStanzaSoloGuardataNonCambia()
    {
        // Stored texts keep their CR LF line ends and their NULLs: a room a
        // builder only looked at is written back as it was.
        esegui(QStringLiteral("UPDATE Room SET Descr = ?, Note = NULL, Sector = 9, RiverSpeed = 45, RiverDir = 2, "
                              "RoomFlag = 256, tunnel = 3, TlpOn = 1, TlpVnum = 1202 WHERE Vnum = 1201"),
               {QStringLiteral("   Prima riga.\r\n   Seconda riga.\r\n")});
        // quote() turns each value into an SQL literal, so a NULL Note reads as NULL and the CR LF
        // inside Descr stay in the joined text. Comparing this string before and after checks
        // types and line ends, not only the visible words.
        const QString riga = QStringLiteral(
            "SELECT group_concat(quote(x), '|') FROM (SELECT Vnum AS x FROM Room "
            "WHERE Vnum = 1201 UNION ALL SELECT Titolo FROM Room WHERE Vnum = 1201 "
            "UNION ALL SELECT Descr FROM Room WHERE Vnum = 1201 UNION ALL SELECT Note "
            "FROM Room WHERE Vnum = 1201)");
        Database prima(ws->db());
        const QString attesa = prima.valore(riga).toString();
        // The numbers are joined as text in a fixed order, so a change in any one of them changes
        // the whole string.
        const QString numeri = QStringLiteral(
            "SELECT Sector || RiverSpeed || RiverDir || RoomFlag || tunnel || TlpOn || "
            "TlpVnum FROM Room WHERE Vnum = 1201");
        const QString numeriAttesi = prima.valore(numeri).toString();
        prima.commit();
        frmStanze f;
        QVERIFY(f.LeggiStanza(1201));
        // The control shows LF line ends only. The save must restore the stored CR LF for the
        // comparison at the end to hold.
        QCOMPARE(C<QPlainTextEdit>(&f, "txtDescrizione")->toPlainText(),
                 QStringLiteral("   Prima riga.\n   Seconda riga.\n"));
        f.SalvaElemento();
        Database dopo(ws->db());
        QCOMPARE(dopo.valore(riga).toString(), attesa);
        QCOMPARE(dopo.valore(numeri).toString(), numeriAttesi);
    }

    void valoriCheIControlliNonMostranoRestano()
    {
        // An import can store a sector, a speed and a direction the controls
        // have no place for: saving untouched keeps them.
        esegui(QStringLiteral("UPDATE Room SET Sector = 20 WHERE Vnum = 1201"));
        esegui(QStringLiteral("UPDATE Room SET Sector = 7, RiverSpeed = 450, RiverDir = 9 WHERE Vnum = 1202"));
        frmStanze f;
        QVERIFY(f.LeggiStanza(1201));
        // Sector 20 has no entry among the 17, so the combo shows no selection at all.
        QCOMPARE(C<QComboBox>(&f, "cmbSettore")->currentIndex(), -1);
        f.SalvaElemento();
        // With nothing selected, the save must keep the stored 20 rather than write -1 or 0.
        QCOMPARE(numero(QStringLiteral("SELECT Sector FROM Room WHERE Vnum = 1201")), qint64(20));

        QVERIFY(f.LeggiStanza(1202));
        // The bar is expected at 300 while it cannot show 450, and the label keeps the stored 450.
        QCOMPARE(C<QScrollBar>(&f, "scrlCorrente")->value(), 300);
        QCOMPARE(C<QLabel>(&f, "lblCorrente")->text(), QStringLiteral("450"));
        f.SalvaElemento();
        // RiverSpeed * 100 + RiverDir packs both into one number: speed 450 and direction 9 give
        // 45009.
        QCOMPARE(numero(QStringLiteral("SELECT RiverSpeed * 100 + RiverDir FROM Room WHERE Vnum = 1202")),
                 qint64(45009));
        // Moving the control stores what it shows.
        C<QScrollBar>(&f, "scrlCorrente")->setValue(150);
        C<QRadioButton>(&f, "optCorrente_1")->setChecked(true);
        f.SalvaElemento();
        // Bar 150 and direction 1 give 150 * 100 + 1 = 15001, so once moved, the bar's value
        // replaces the stored speed.
        QCOMPARE(numero(QStringLiteral("SELECT RiverSpeed * 100 + RiverDir FROM Room WHERE Vnum = 1202")),
                 qint64(15001));
    }

    void settoreSenzaAcquaSpegneLaCorrente()
    {
        // Sector 9 is one with the current panel enabled, as the first check after opening shows.
        esegui(QStringLiteral("UPDATE Room SET Sector = 9, RiverSpeed = 30, RiverDir = 4 WHERE Vnum = 1200"));
        frmStanze f;
        QVERIFY(C<QWidget>(&f, "fraCorrente")->isEnabled());
        QComboBox* settore = C<QComboBox>(&f, "cmbSettore");
        // setCurrentIndex by code does not raise activated, which Qt emits only for user picks, so
        // the test emits it by hand to make the window react.
        settore->setCurrentIndex(1);
        emit settore->activated(1);
        QVERIFY(!C<QWidget>(&f, "fraCorrente")->isEnabled());
        QCOMPARE(C<QLabel>(&f, "lblCorrente")->text(), QString());
        // Back to water: the stored current comes back.
        settore->setCurrentIndex(7);
        emit settore->activated(7);
        // Speed 30 and direction 4 come back from the stored row after the panel was cleared.
        QCOMPARE(C<QLabel>(&f, "lblCorrente")->text(), QStringLiteral("30"));
        QVERIFY(C<QRadioButton>(&f, "optCorrente_4")->isChecked());
    }

    void teletrasportoRiportaIValoriSalvati()
    {
        esegui(
            QStringLiteral("UPDATE Room SET TlpOn = 1, tlpflag = 2, TlpTIme = 10, TlpVnum = 1202, TlpCount = 5 "
                           "WHERE Vnum = 1200"));
        frmStanze f;
        QCheckBox* tlp = C<QCheckBox>(&f, "chkTeletrasporto");
        // Unticking empties and disables the teleport boxes.
        tlp->click();
        QCOMPARE(casella(&f, "TxtTlpTmp")->text(), QString());
        QVERIFY(!casella(&f, "TxtTlpTmp")->isEnabled());
        // Ticking again refills each box from the stored row: time 10, target 1202, count 5, flag
        // 2.
        tlp->click();
        QCOMPARE(casella(&f, "TxtTlpTmp")->text(), QStringLiteral("10"));
        QCOMPARE(casella(&f, "TxtTlpVnum")->text(), QStringLiteral("1202"));
        QCOMPARE(casella(&f, "TxtTlpCount")->text(), QStringLiteral("5"));
        QCOMPARE(casella(&f, "TxtTlp")->text(), QStringLiteral("2"));
        // An edit made while ticked is dropped by an untick and retick: the box returns to the
        // stored 10, not 99.
        casella(&f, "TxtTlpTmp")->setText(QStringLiteral("99"));
        tlp->click();
        tlp->click();
        QCOMPARE(casella(&f, "TxtTlpTmp")->text(), QStringLiteral("10"));
        // Unticked and saved: the teleport is gone from the row.
        tlp->click();
        f.SalvaElemento();
        // The sum is 0 only if TlpOn, the time and the target were all cleared on save.
        QCOMPARE(numero(QStringLiteral("SELECT TlpOn + TlpTIme + TlpVnum FROM Room WHERE Vnum = 1200")), qint64(0));
    }

    void descrizioneDigitataRientraECorreggeGliAccenti()
    {
        // An empty but non-NULL description, so the first typed key starts the text.
        esegui(QStringLiteral("UPDATE Room SET Descr = '' WHERE Vnum = 1200"));
        frmStanze f;
        QPlainTextEdit* d = C<QPlainTextEdit>(&f, "txtDescrizione");
        QCOMPARE(d->toPlainText(), QString());
        d->setFocus();
        // Typed into an empty box, the text is expected to gain a three-space indent.
        QTest::keyClicks(d, QStringLiteral("Una stanza "));
        // Test's key tables know ASCII only: the accented letter comes as
        // the text of a key press, as a keyboard layout sends it.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("è"));
        QApplication::sendEvent(d, &e);
        // The accented è is replaced by e and an apostrophe, and the cursor must stay at the end
        // after the replacement, not before the inserted text.
        QCOMPARE(d->toPlainText(), QStringLiteral("   Una stanza e'"));
        QCOMPARE(d->textCursor().position(), int(d->toPlainText().size()));
        // A stored description without the indent is shown as it is.
        esegui(QStringLiteral("UPDATE Room SET Descr = 'Senza rientro' WHERE Vnum = 1201"));
        QVERIFY(f.LeggiStanza(1201));
        QCOMPARE(d->toPlainText(), QStringLiteral("Senza rientro"));
    }

    void flagETunnel()
    {
        frmStanze f;
        // Every bit but the tunnel's, the top one included.
        casella(&f, "TxtFlag")->setText(QStringLiteral("4294967039"));
        casella(&f, "TxtTunnel")->setText(QStringLiteral("3"));
        f.SalvaElemento();
        // The full 32-bit value survives the column as a 64-bit integer, with no sign change.
        QCOMPARE(numero(QStringLiteral("SELECT RoomFlag FROM Room WHERE Vnum = 1200")), qint64(4294967039LL));
        // The tunnel box only counts while the tunnel bit is on.
        QCOMPARE(numero(QStringLiteral("SELECT tunnel FROM Room WHERE Vnum = 1200")), qint64(0));
        QVERIFY(f.LeggiStanza(1200));
        // 4294967039 has 31 set bits, so lstTipo lists 31 rows.
        QCOMPARE(righe(&f, "lstTipo").size(), 31);
        QVERIFY(!casella(&f, "TxtTunnel")->isEnabled());
        QCOMPARE(casella(&f, "TxtTunnel")->text(), QString());
        // LeggiValoreRoom answers nullopt for the tunnel while its bit is off, but 0 for an empty
        // flag2.
        QCOMPARE(f.LeggiValoreRoom(QStringLiteral("FLAG")), std::optional<qint64>(4294967039LL));
        QCOMPARE(f.LeggiValoreRoom(QStringLiteral("flag2")), std::optional<qint64>(0));
        QCOMPARE(f.LeggiValoreRoom(QStringLiteral("tunnel")), std::nullopt);

        // The picker turns the tunnel on: the box opens with 0.
        dialoghi().suFinestra([](QDialog* d) {
            auto* l = d->findChild<QListWidget*>(QStringLiteral("lstLista"));
            l->item(8)->setCheckState(Qt::Checked);
            d->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
            return d->result();
        });
        pulsante(&f, "LblTipo")->click();
        // Cleared so the handler cannot answer a later dialog.
        dialoghi().suFinestra({});
        // 4294967039 + 256 = 4294967295: row 8 added the one missing bit.
        QCOMPARE(casella(&f, "TxtFlag")->text(), QStringLiteral("4294967295"));
        QCOMPARE(righe(&f, "lstTipo").size(), 32);
        QVERIFY(casella(&f, "TxtTunnel")->isEnabled());
        // The box opens with 0 rather than staying empty.
        QCOMPARE(casella(&f, "TxtTunnel")->text(), QStringLiteral("0"));
    }

    void nuovaStanzaCopiaSettoreEFlag()
    {
        esegui(QStringLiteral("UPDATE Room SET Sector = 3, RoomFlag = 256, tunnel = 6 WHERE Vnum = 1202"));
        frmStanze f;
        QVERIFY(f.LeggiStanza(1202));
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Salvata prima"));
        // cmdNuovo saves the shown room first, then makes 1203, the next free vnum after 1202.
        pulsante(&f, "cmdNuovo")->click();
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1203"));
        QCOMPARE(titolo(1202), QStringLiteral("Salvata prima"));
        // 3 * 1000 + 256 + 6 = 3262: the new room copies sector, flag and tunnel from 1202.
        QCOMPARE(numero(QStringLiteral("SELECT Sector * 1000 + RoomFlag + tunnel FROM Room WHERE Vnum = 1203")),
                 qint64(3262));
        // The new room shows up at the end of the list with the placeholder title.
        QCOMPARE(righe(&f, "lstElencoStanze").last(), QStringLiteral("1203  -  Inserire il titolo"));
    }

    // Deleting the first room shows the next one; deleting any other room shows the one before it.
    void elimina_data()
    {
        QTest::addColumn<qint64>("eliminata");
        QTest::addColumn<QString>("mostrata");
        QTest::newRow("la prima mostra la seconda") << qint64(1200) << "1201";
        QTest::newRow("un'altra mostra la precedente") << qint64(1202) << "1201";
        QTest::newRow("quella di mezzo") << qint64(1201) << "1200";
    }
    void elimina()
    {
        QFETCH(qint64, eliminata);
        QFETCH(QString, mostrata);
        frmStanze f;
        QVERIFY(f.LeggiStanza(eliminata));
        // Queued answer to the confirmation; the next prendi also checks which question was asked.
        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        QCOMPARE(dialoghi().prendi().first().testo, QStringLiteral("Vuoi davvero eliminare la stanza corrente?"));
        QCOMPARE(vnumMostrato(&f), mostrata);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Vnum = ?"), {eliminata}), qint64(0));
        QCOMPARE(righe(&f, "lstElencoStanze").size(), 2);
        QCOMPARE(ChiaveCorrente(lista(&f, "lstElencoStanze")), std::optional<qint64>(mostrata.toLongLong()));
    }

    void eliminaRifiutataORinunciata()
    {
        frmStanze f;
        // No leaves all three zone 12 rooms in place.
        dialoghi().accoda(Risposta::No);
        f.EliminaElemento();
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Zona = 12")), qint64(3));
        dialoghi().prendi();
        // Leaves 1200 as the zone's only room.
        esegui(QStringLiteral("DELETE FROM Room WHERE Vnum > 1200 AND Zona = 12"));
        // With one room left, the window refuses with a single message and asks nothing, so no
        // answer is queued.
        f.EliminaElemento();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().testo, QStringLiteral("E' presente una sola stanza. Modifica quella!"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Vnum = 1200")), qint64(1));
    }

    // A room with exits both ways and a placed mob: one question says what
    // goes, with No chosen; No keeps everything, Yes takes it all.
    void eliminaDiceCosaVaConLaStanza()
    {
        // 1201 gets one exit of its own plus two rows pointing at it, from 1202 and from 1200. The
        // mob row places one mob in it, which gives the counts in the question.
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 0, 1202, 1), "
                           "(1202, 2, 1201, 1), (1200, 1, 1201, 1)"));
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES (12, 1201, 1200, 1)"));
        frmStanze f;
        QVERIFY(f.LeggiStanza(1201));
        const QString domanda = QStringLiteral(
            "La stanza 1201 ha 1 uscita, 2 uscite da altre stanze verso di lei e 1 mob posizionato. "
            "Eliminare la stanza con tutto questo?");
        dialoghi().accoda(Risposta::No);
        f.EliminaElemento();
        QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(testi(m), QStringList{domanda});
        // The question's default answer is carried in predefinita.
        QCOMPARE(m.first().predefinita, std::optional<Risposta>(Risposta::No));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RoomExit")), qint64(3));

        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        QCOMPARE(testi(dialoghi().prendi()), QStringList{domanda});
        // Yes removes every exit row, including 1201's own, and the placed mob.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RoomExit")), qint64(0));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")), qint64(0));
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
        // The exit 1200 had in direction 1 went with 1201, so that button now reads Nessuna.
        QCOMPARE(C<QAbstractButton>(&f, "lblDirezione_1")->text(), QStringLiteral("Nessuna"));
    }

    // What hangs from the room moved with it and is on screen at once; the
    // teleport into the room itself follows too, so that saving the room
    // does not bring the old number back.
    void cambioVnumPortaConSeUsciteETeletrasporto()
    {
        // An exit from 1201 to itself, an extra description and a teleport to itself: all three
        // name the vnum being changed.
        esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 4, 1201, 1)"));
        esegui(QStringLiteral("INSERT INTO RoomDescr (Vnum, Keywords, Testo, Tipo) VALUES (1201, 'muro', 'x', 'E')"));
        esegui(QStringLiteral("UPDATE Room SET TlpOn = 1, TlpVnum = 1201 WHERE Vnum = 1201"));
        frmStanze f;
        QVERIFY(f.LeggiStanza(1201));
        // Queued as the answer to the input prompt that the vnum button opens.
        dialoghi().accoda("1250");
        pulsante(&f, "lblVnum")->click();
        dialoghi().prendi();
        // The self exit now points at 1250, shown without reloading.
        QCOMPARE(C<QAbstractButton>(&f, "lblDirezione_4")->text(), QStringLiteral("1250"));
        QCOMPARE(casella(&f, "TxtTlpVnum")->text(), QStringLiteral("1250"));
        QCOMPARE(righe(&f, "lstExtradescrizione"), QStringList{"muro"});
        f.SalvaElemento();
        // After the save, the teleport still names the new vnum and not 1201.
        QCOMPARE(numero(QStringLiteral("SELECT TlpVnum FROM Room WHERE Vnum = 1250")), qint64(1250));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RoomDescr WHERE Vnum = 1250")), qint64(1));
    }

    // A zone whose room vnums are all used: neither "Nuova stanza" nor a
    // direction button gives a room of another zone's range.
    void zonaPienaRifiutaUnaNuovaStanza()
    {
        Database db(ws->db());
        Query ins = db.prepara(QStringLiteral("INSERT INTO Room (Vnum, Zona) VALUES (?, 12)"));
        // Fills 1203 to 1299, so together with 1200 to 1202 every vnum of 1200-1299 is taken.
        for (int v = 1203; v <= 1299; ++v)
            db.esegui(ins, {v});
        db.commit();
        frmStanze f;
        const QString piena =
            QStringLiteral("La zona 12 non ha vnum liberi per una nuova stanza: 1200-1299 sono tutti usati.");
        // Called directly rather than through a click, and expected to raise only the full-zone
        // message.
        f.cmdNuovo_Click();
        QCOMPARE(testi(dialoghi().prendi()), QStringList{piena});
        dialoghi().accoda(Risposta::Si);
        pulsante(&f, "cmdDirezione_0")->click();
        // The direction button first asks whether to open a room, gets Yes, then meets the full
        // zone and stops.
        QCOMPARE(testi(dialoghi().prendi()), (QStringList{"Aprire una nuova stanza?", piena}));
        // No room above 1299 was filed under zone 12 and no exit was left pointing nowhere.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Vnum > 1299 AND Zona = 12")), qint64(0));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RoomExit")), qint64(0));
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
    }

    // Empty, non-digit, decimal, spaced and negative answers are dropped without a message. A vnum
    // outside 1200-1299, or one already used, is refused with a message. In every refused case the
    // room stays 1201.
    void cambioVnum_data()
    {
        QTest::addColumn<QString>("risposta");
        QTest::addColumn<QString>("vnum");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("libero") << "1250"
                                << "1250"
                                << "";
        QTest::newRow("vuoto") << ""
                               << "1201"
                               << "";
        QTest::newRow("lettere") << "12abc"
                                 << "1201"
                                 << "";
        QTest::newRow("decimale") << "1201.5"
                                  << "1201"
                                  << "";
        QTest::newRow("con spazio") << "12 05"
                                    << "1201"
                                    << "";
        QTest::newRow("negativo") << "-1205"
                                  << "1201"
                                  << "";
        QTest::newRow("fuori") << "1300"
                               << "1201"
                               << "Operazione non consentita. E' stato scelto un vnum fuori dal range della zona!";
        QTest::newRow("usato altrove") << "1260"
                                       << "1201"
                                       << "Operazione non consentita. E' stato scelto un vnum già utilizzato.";
    }
    void cambioVnum()
    {
        QFETCH(QString, risposta);
        QFETCH(QString, vnum);
        QFETCH(QString, messaggio);
        // 1260 lies in zone 12's range but is a room filed under zone 13.
        esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1260, 13, 'x')"));
        frmStanze f;
        QVERIFY(f.LeggiStanza(1201));
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Non ancora salvata"));
        // Queued as text, since an input prompt answers with a string.
        dialoghi().accoda(QVariant(risposta));
        pulsante(&f, "lblVnum")->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // The first message is the prompt itself; any refusal follows it, hence mid(1).
        QCOMPARE(m.first().titolo, QStringLiteral("Cambia il vnum attuale"));
        QCOMPARE(m.first().testo, QStringLiteral("Inserisci il vnum nuovo."));
        QCOMPARE(testi(m.mid(1)), messaggio.isEmpty() ? QStringList() : QStringList{messaggio});
        QCOMPARE(vnumMostrato(&f), vnum);
        // Exactly one row carries the shown vnum, so a change must move the room, not copy it.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Vnum = ?"), {vnum.toLongLong()}), qint64(1));
        // The typed title is kept on screen and reaches the room's new row.
        f.SalvaElemento();
        // Whether or not the vnum changed, the typed title reaches the row now shown.
        QCOMPARE(titolo(vnum.toLongLong()), QStringLiteral("Non ancora salvata"));
        QCOMPARE(ChiaveCorrente(lista(&f, "lstElencoStanze")), std::optional<qint64>(vnum.toLongLong()));
    }

    void salvataggioDiUnaStanzaEliminataAltrove()
    {
        frmStanze f;
        // Deleted behind the open window, after it loaded 1200.
        esegui(QStringLiteral("DELETE FROM Room WHERE Vnum = 1200"));
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Persa"));
        // The save warns instead of making the room again.
        f.cmdSalva_Click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QVERIFY(m.first().testo.startsWith(QStringLiteral("La stanza 1200 non esiste piu' nel database")));
        QCOMPARE(m.first().icona, Icona::Avviso);
        // ElementoSalvato stays false after the failed save.
        QVERIFY(!impostazioni().ElementoSalvato);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Vnum = 1200")), qint64(0));
        // Leaving it is still possible.
        pulsante(&f, "CmdNext")->click();
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1201"));
        // The move adds exactly one message to the dialog service.
        QCOMPARE(dialoghi().prendi().size(), 1);
    }

    void salvaConConferma()
    {
        // An explicit save of an untouched room still confirms with one message and the window's
        // save title.
        frmStanze f;
        f.cmdSalva_Click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().testo, QStringLiteral("L'elemento e' stato salvato con successo."));
        QCOMPARE(m.first().titolo, QStringLiteral("Salvataggio stanza"));
    }

    // A number outside its column, a box that holds no number and a text
    // the room file cannot hold are each refused naming the field; the
    // window stays on the room and nothing is stored.
    void valoreRifiutatoNonSalvaENonLascia_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("errore");
        // A number too large for its column is quoted bare in the message; text that is not a
        // number is quoted in double quotes.
        QTest::newRow("vnum fuori intervallo") << "TxtTlpVnum"
                                               << "99999999999"
                                               << "Il valore 99999999999 non e' valido per il campo \"Stanza\"";
        QTest::newRow("tempo abc") << "TxtTlpTmp"
                                   << "abc"
                                   << "Il valore \"abc\" non e' un numero valido per il campo \"Tempo\".";
        QTest::newRow("conteggio 12x") << "TxtTlpCount"
                                       << "12x"
                                       << "Il valore \"12x\" non e' un numero valido per il campo \"Conteggio\".";
        // The tilde case names the room and the field instead of the value.
        QTest::newRow("titolo con tilde") << "TxtTitolo"
                                          << "Non salvata~"
                                          << "Stanza 1200, Titolo: contiene \"~\"";
    }
    void valoreRifiutatoNonSalvaENonLascia()
    {
        QFETCH(QString, nome);
        QFETCH(QString, testo);
        QFETCH(QString, errore);
        // TlpOn set, so the teleport boxes are in use when the window opens.
        esegui(QStringLiteral("UPDATE Room SET TlpOn = 1 WHERE Vnum = 1200"));
        frmStanze f;
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Non salvata"));
        // Looked up without C's check, since every name in the data rows is a line edit.
        f.findChild<QLineEdit*>(nome)->setText(testo);
        // Next first tries to save, and that save must fail.
        pulsante(&f, "CmdNext")->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().testo.contains(errore), qPrintable(m.first().testo));
        QVERIFY(m.first().testo.endsWith(QStringLiteral("La stanza non e' stata salvata.")));
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
        // The valid title typed beside the bad field is not stored either: nothing of the room is
        // written.
        QCOMPARE(titolo(1200), QStringLiteral("Prima"));
    }

    void pannelloUscite()
    {
        // VnumExit -2 with Normale 0 shows as Wild, -1 shows as the bare number, and direction 5
        // has no row. Each DoorFlag pairs with the icon at the same index in porte.
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, DoorFlag, Descr) VALUES "
                           "(1200, 0, 1201, 1, 1, ''), (1200, 1, 1202, 1, 15, 'Un arco.'), "
                           "(1200, 2, -2, 0, 0, NULL), (1200, 3, 1300, 1, 7, NULL), (1200, 4, -1, 1, 9, 'Su.')"));
        frmStanze f;
        const QStringList etichette{"1201", "1202", "Wild", "1300", "-1", "Nessuna"};
        const QStringList porte{"ImgDoor", "Img_Hid_Key", "", "ImgKey", "ImgHidden", ""};
        for (int d = 0; d < 6; ++d) {
            const QString n = QString::number(d);
            QCOMPARE(C<QAbstractButton>(&f, QStringLiteral("lblDirezione_") + n)->text(), etichette[d]);
            for (const char* img : {"ImgDoor", "ImgKey", "ImgHidden", "Img_Hid_Key"})
                QCOMPARE(C<QLabel>(&f, QLatin1String(img) + u'_' + n)->isVisibleTo(&f), porte[d] == QLatin1String(img));
            QCOMPARE(C<QLabel>(&f, QStringLiteral("ImgWld_") + n)->isVisibleTo(&f), d == 2);
            // Only non-empty exit descriptions show ImgExitDesc: '' and NULL both leave it hidden.
            QCOMPARE(C<QLabel>(&f, QStringLiteral("ImgExitDesc_") + n)->isVisibleTo(&f), d == 1 || d == 4);
        }
        // A wild exit, no exit and an ordinary exit each get their own button colour.
        QCOMPARE(C<QAbstractButton>(&f, "lblDirezione_2")->palette().color(QPalette::Button), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(C<QAbstractButton>(&f, "lblDirezione_5")->palette().color(QPalette::Button), QColor(0xFF, 0xE0, 0xC0));
        QCOMPARE(C<QAbstractButton>(&f, "lblDirezione_0")->palette().color(QPalette::Button), QColor(0xC0, 0xFF, 0xFF));
    }

    void pulsantiDirezione_data()
    {
        QTest::addColumn<int>("direzione");
        QTest::addColumn<QString>("mostrata");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("stanza della zona") << 0 << "1201"
                                           << "";
        QTest::newRow("stanza di un'altra zona") << 3 << "1300"
                                                 << "";
        QTest::newRow("wilderness") << 2 << "1200"
                                    << "L'uscita selezionata si trova nella wilderness.";
        QTest::newRow("stanza assente") << 1 << "1200"
                                        << "L'uscita non si trova nell'area corrente.";
    }
    void pulsantiDirezione()
    {
        QFETCH(int, direzione);
        QFETCH(QString, mostrata);
        QFETCH(QString, messaggio);
        // Direction 1 leads to 4711, a vnum with no room.
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1200, 0, 1201, 1), "
                           "(1200, 1, 4711, 1), (1200, 2, -2, 0), (1200, 3, 1300, 1)"));
        frmStanze f;
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Salvata"));
        pulsante(&f, qPrintable(QStringLiteral("cmdDirezione_%1").arg(direzione)))->click();
        // Each direction click saves first, even when it then only shows a message and stays.
        QCOMPARE(titolo(1200), QStringLiteral("Salvata"));
        QCOMPARE(vnumMostrato(&f), mostrata);
        QCOMPARE(testi(dialoghi().prendi()), messaggio.isEmpty() ? QStringList() : QStringList{messaggio});
        if (mostrata == QLatin1String("1300")) {
            // The window moves into the other zone.
            QCOMPARE(C<QLabel>(&f, "lblZona")->text(), QStringLiteral("13"));
            QCOMPARE(impostazioni().ZonaCorrente, qint64(13));
            QCOMPARE(righe(&f, "lstElencoStanze"), QStringList{"1300  -  Palude"});
        }
    }

    // Each row gives the answer to the new-room question, whether chkUsciteOpposte stays ticked,
    // and how many exit rows must result: none on No, one without the opposite, two with it.
    void scavare_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("opposta");
        QTest::addColumn<qint64>("uscite");
        QTest::newRow("no") << int(Risposta::No) << true << qint64(0);
        QTest::newRow("si con l'opposta") << int(Risposta::Si) << true << qint64(2);
        QTest::newRow("si senza l'opposta") << int(Risposta::Si) << false << qint64(1);
    }
    void scavare()
    {
        QFETCH(int, risposta);
        QFETCH(bool, opposta);
        QFETCH(qint64, uscite);
        frmStanze f;
        QVERIFY(f.LeggiStanza(1202));
        QCheckBox* chk = C<QCheckBox>(&f, "chkUsciteOpposte");
        // One click unticks the box, which starts ticked.
        if (!opposta)
            chk->click();
        // The box's caption tells what the next click will do.
        QCOMPARE(chk->text(), opposta ? QStringLiteral("Deselezionare per non creare l'uscita opposta")
                                      : QStringLiteral("Selezionare per creare l'uscita opposta"));
        dialoghi().accoda(Risposta(risposta));
        pulsante(&f, "cmdDirezione_4")->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.first().testo, QStringLiteral("Aprire una nuova stanza?"));
        QCOMPARE(m.first().titolo, QStringLiteral("Nuova stanza"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM RoomExit")), uscite);
        // Four zone 12 rooms when one was dug, three otherwise.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Zona = 12")), qint64(uscite ? 4 : 3));
        QCOMPARE(vnumMostrato(&f), uscite ? QStringLiteral("1203") : QStringLiteral("1202"));
        if (uscite == 2)
            QCOMPARE(C<QAbstractButton>(&f, "lblDirezione_5")->text(), QStringLiteral("1202"));
    }

    void richiamaROOM()
    {
        frmStanze f;
        QVERIFY(f.LeggiStanza(1201));
        casella(&f, "TxtTitolo")->setText(QStringLiteral("Salvata al cambio"));
        // The zone editor's choice, when it still exists.
        f.RichiamaROOM(1202);
        QCOMPARE(titolo(1201), QStringLiteral("Salvata al cambio"));
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1202"));
        // Gone since: the room on screen stays.
        f.RichiamaROOM(1299);
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1202"));
        // The room on screen gone as well: the zone's first room.
        esegui(QStringLiteral("DELETE FROM Room WHERE Vnum = 1202"));
        f.RichiamaROOM(std::nullopt);
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
        // Another zone, with no rooms: one is made for it.
        esegui(QStringLiteral("DELETE FROM Room WHERE Zona = 13"));
        // The current zone is changed through the settings, and RichiamaROOM follows it.
        impostazioni().ZonaCorrente = 13;
        f.RichiamaROOM(std::nullopt);
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1300"));
        QCOMPARE(C<QLabel>(&f, "lblZona")->text(), QStringLiteral("13"));
        QVERIFY(dialoghi().registrati().isEmpty());
    }

    void comandoEditaAgisceSullaRigaScelta()
    {
        // The "Edita" label-button the load lists share: off until a row is
        // clicked, off again when the list loses the focus to anything but
        // the button, and inert without a screen to open.
        QWidget finestra;
        auto* l = new QListWidget(&finestra);
        auto* edita = new QPushButton(QStringLiteral("Edita"), &finestra);
        auto* altro = new QLineEdit(&finestra);
        // Rows keyed 7 and 9, so the opened keys can be told apart from row numbers.
        RiempiElenco(l, {{7, QStringLiteral("sette")}, {9, QStringLiteral("nove")}});
        QList<qint64> aperti;
        int ricariche = 0;
        // The first callback records each key opened; the second counts reloads, expected once by
        // the end.
        new ComandoEdita(
            l, edita, [&](qint64 k) { aperti << k; }, [&] { ++ricariche; }, &finestra);
        auto* inerte = new QPushButton(&finestra);
        // Built with empty callbacks, so this button must stay disabled throughout.
        new ComandoEdita(l, inerte, {}, {}, &finestra);
        finestra.show();
        // Focus changes are only delivered once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&finestra));
        QVERIFY(!edita->isEnabled());
        l->setFocus();
        l->setCurrentRow(1);
        emit l->itemClicked(l->item(1));
        QVERIFY(edita->isEnabled());
        // Focus passing to the button itself keeps it enabled, so it can still be clicked.
        edita->setFocus();
        QVERIFY(edita->isEnabled());
        edita->click();
        // A double click opens the row too, so key 9 is opened twice.
        emit l->itemDoubleClicked(l->item(1));
        QCOMPARE(aperti, (QList<qint64>{9, 9}));
        QVERIFY(!inerte->isEnabled());
        l->setFocus();
        emit l->itemClicked(l->item(0));
        // Focus moving to anything else disables it again.
        altro->setFocus();
        QVERIFY(!edita->isEnabled());
        QCOMPARE(ricariche, 1);
    }

    void richiamaROOMSegueLaSceltaDellEditorDelleZone()
    {
        QVERIFY(ApriEditor());
        frmStanze* stanze = FinestraStanze();
        QCOMPARE(vnumMostrato(stanze), QStringLiteral("1200"));
        // The zone editor's room list; row 2 holds 1202.
        QListWidget* scelta = FinestraZona()->findChild<QListWidget*>(QStringLiteral("lstStanze"));
        scelta->setCurrentRow(2);
        // Without an argument, the room comes from the zone editor's current row.
        stanze->RichiamaROOM();
        QCOMPARE(vnumMostrato(stanze), QStringLiteral("1202"));
    }

    void avvioMostraLEditorDelleStanze()
    {
        AmbienteAvvio a;
        a.cartellaProgramma = ws->cartella();
        a.schermo = QSize(1024, 768);
        a.secondiSplash = 0;
        // Avvia returns -1 here, with the room editor shown and the zone editor built but hidden.
        QCOMPARE(Avvia(a), -1);
        QVERIFY(FinestraStanze() && FinestraStanze()->isVisible());
        QCOMPARE(FinestraStanze()->windowTitle(),
                 QStringLiteral("Nolk Editor 2027 - Modulo di creazione delle stanze"));
        QVERIFY(FinestraZona() && !FinestraZona()->isVisible());
        // Closes what Avvia opened.
        ChiudiAvvio();
    }
};

// Creates the application object the widgets need and runs each private slot as a test, with init
// before and cleanup after each one.
QTEST_MAIN(TestFrmStanze)
#include "test_frmStanze.moc"
