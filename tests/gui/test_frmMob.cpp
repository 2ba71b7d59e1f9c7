// The mob editor, driven through its named controls and the dialog service.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/controlli.h"
#include "editors/mobs/frmMob.h"
#include "mobs/mob.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace nolk;

namespace {

using test::Controllo;
// Shorthand for the QLineEdit named nome inside w, found through test::Controllo, so the tests can
// read and type into a box by its object name.
QLineEdit* casella(QWidget* w, const char* nome)
{
    return Controllo<QLineEdit>(w, nome);
}
// Same lookup for a QComboBox, used for the race, sex and position choices.
QComboBox* scelta(QWidget* w, const char* nome)
{
    return Controllo<QComboBox>(w, nome);
}
// The vnum is the caption of a push button named lblVnum, which cambioDiVnum clicks to change the
// vnum, so its text is the number shown.
QString vnumMostrato(QWidget* w)
{
    return Controllo<QPushButton>(w, "lblVnum")->text();
}
// Collects the text of every row of the named list in order, so one QCOMPARE checks a whole list;
// a list with no rows gives an empty QStringList.
QStringList righe(QWidget* w, const char* nome)
{
    QStringList t;
    // The list is looked up again on each pass, and count() is read again before each row.
    for (int i = 0; i < Controllo<QListWidget>(w, nome)->count(); ++i)
        t << Controllo<QListWidget>(w, nome)->item(i)->text();
    return t;
}
// Selects everything first so the typed keys replace the old value instead of adding to it; the
// keys go through the box's own key handling, so what the window does on typing runs as it would
// for a builder, unlike setText.
void digita(QLineEdit* casella, const QString& testo)
{
    casella->selectAll();
    QTest::keyClicks(casella, testo);
}

// The columns the window writes, as one text, so that a comparison shows
// every value at once.
const char* const ColonneScritte =
    "SELECT IFNULL(Keywords, '<null>') || '|' || IFNULL(Short, '<null>') || '|' || IFNULL(Long, '<null>') || '|' || "
    "IFNULL(Descr, '<null>') || '|' || \"All\" || ' ' || Act1 || ' ' || Act2 || ' ' || Flag || ' ' || Flag2 || ' ' || "
    "Res || ' ' || Imm || ' ' || Sus || ' ' || livello || ' ' || Attacchi || ' ' || Thac0 || ' ' || AC || ' ' || HP "
    "|| ' ' || Gold || ' ' || Exp || ' ' || Ndadi || ' ' || Fdadi || ' ' || Bdadi || ' ' || Race || ' ' || Sex || ' ' "
    "|| Pos || ' ' || DefPos || ' ' || Rumor || '|' || IFNULL(Vicino, '<null>') || '|' || IFNULL(Lontano, '<null>') "
    "|| '|' || Clan || ' ' || Corretto FROM Mob WHERE Vnum = ?";

}  // namespace

// Each slot gets a fresh workspace from init and is checked by cleanup; every helper opens its own
// Database on the workspace file, so each read sees what the window has committed up to that call.
class TestFrmMob : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Runs one statement on a separate connection and commits at once, so an open window's next
    // read sees the change; used to alter rows behind the window's back.
    void esegui(const QString& sql, Valori valori = {})
    {
        Database db(ws->db());
        db.esegui(sql, valori);
        db.commit();
    }
    // Reads the written columns of one mob as a single string: NULL texts come back as '<null>',
    // numbers are joined by spaces, and '|' separates the groups.
    QString riga(qint64 vnum)
    {
        Database db(ws->db());
        return db.valore(QString::fromLatin1(ColonneScritte), {vnum}).toString();
    }
    // Returns the first column of the first row as a 64-bit integer, wide enough for COUNT(*) and
    // for Act1 values above 2^31.
    qint64 numero(const QString& sql, Valori valori = {})
    {
        Database db(ws->db());
        return db.valore(sql, valori).toLongLong();
    }

private slots:
    // Zone 12 with mobs 1200 "primo" (reviewed, many flags, a special
    // procedure and a mudprog) and 1201 "secondo" as NuovoMob makes it;
    // zone 13 without mobs. The window opens on zone 12.
    void init()
    {
        // A new workspace per test; nothing is shared between slots except the global settings and
        // dialog service, which are reset just below.
        ws = std::make_unique<test::WorkspaceTest>();
        // The settings are reset to this workspace's folder before any window reads them.
        impostazioni().reimposta(ws->cartella(), true);
        // From here on the dialog service records messages for prendi() and answers dialogs from
        // what accoda() and suFinestra() supply, instead of waiting for a user.
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        // Both zones must be created anew, since every vnum checked later (1200, 1201, 1300)
        // assumes zones 12 and 13 exist and are empty.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        // The tests expect these two calls to produce 1200 and then 1201.
        NuovoMob(db, 12);
        NuovoMob(db, 12);
        // Mob 1200 gets a value in nearly every column: Act1 = 4294967295 has all 32 bits set and
        // Act2 = 3 has two, which is why lstProprieta1 lists 32 rows and lstProprieta2 lists 2;
        // All = -400 makes it evil; Descr ends in CR LF.
        db.esegui(QStringLiteral(
            "UPDATE Mob SET Keywords = 'orco', Short = 'primo', Long = 'Un orco.', Descr = '   Verde.' || "
            "char(13, 10), \"All\" = -400, Act1 = 4294967295, Act2 = 3, Flag = 5, Flag2 = 6, Res = 7, Imm = 8, "
            "Sus = 9, livello = 10, Attacchi = 2, Thac0 = -3, AC = 4, HP = 50, Gold = 100, Exp = 0, Ndadi = 2, "
            "Fdadi = 6, Bdadi = 3, Race = 5, Sex = 2, Pos = 4, DefPos = 6, Rumor = 1, Vicino = 'grr', "
            "Lontano = 'gr', Clan = 121, Spec = 2, Param1 = 7, MUDprg = '>in_file_prog orco~' || char(13, 10) || "
            "'|', Corretto = 1 WHERE Vnum = 1200"));
        // 1201 keeps what NuovoMob stored except its short description, so it behaves as a freshly
        // made mob whose stored level is 0.
        db.esegui(QStringLiteral("UPDATE Mob SET Short = 'secondo' WHERE Vnum = 1201"));
        // Committed before any window opens, so the window's own connection reads this data.
        db.commit();
        // Must be set before each frmMob is built, because the window opens on the current zone
        // when it is constructed (unaZonaSenzaMobNeRiceveUno changes it to 13 first).
        impostazioni().ZonaCorrente = 12;
    }
    void cleanup()
    {
        // Fails the test if the dialog service recorded any problem during it, printing each one
        // on its own line.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        // Takes the remaining messages so that none carry over into the next test.
        dialoghi().prendi();
        // The workspace goes last; windows built in a slot have already been destroyed when the
        // slot returned.
        ws.reset();
    }

    void apreIlPrimoMobDellaZona()
    {
        // Building the window loads zone 12, selects its lowest vnum and fills every list and
        // combo.
        frmMob f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Nolk Editor 2027 - Modulo di creazione dei mob"));
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
        QCOMPARE(Controllo<QLabel>(&f, "lblZona")->text(), QStringLiteral("12"));
        // Rows read 'vnum  -  short', with two spaces on each side of the dash.
        QCOMPARE(righe(&f, "lstElencoMob"), (QStringList{"1200  -  primo", "1201  -  secondo"}));
        QVERIFY(Controllo<QListWidget>(&f, "lstElencoMob")->item(0)->isSelected());
        QCOMPARE(righe(&f, "lstProprieta1").size(), 32);
        QCOMPARE(righe(&f, "lstProprieta2").size(), 2);
        QCOMPARE(scelta(&f, "cmbPosizione")->count(), 10);
        QCOMPARE(scelta(&f, "cmbSesso")->count(), 3);
        QCOMPARE(scelta(&f, "cmbRazza")->count(), 109);
        // The race combo holds the race code as item data, so 5 matches Race = 5 from init even
        // though the items are ordered by name.
        QCOMPARE(scelta(&f, "cmbRazza")->currentData().toInt(), 5);
        // The races are listed by name.
        QVERIFY(scelta(&f, "cmbRazza")->itemText(0).compare(scelta(&f, "cmbRazza")->itemText(1), Qt::CaseInsensitive) <
                0);
        QCOMPARE(casella(&f, "txtEsperienzaCalcolata")->text(), QStringLiteral("1775"));
        // The expected 10 matches the average of 2d6 (7) plus Bdadi 3, and 20 for the round is
        // that times Attacchi 2.
        QCOMPARE(casella(&f, "txtDannoAttacco")->text(), QStringLiteral("10"));
        QCOMPARE(casella(&f, "txtDannoRound")->text(), QStringLiteral("20"));
        // All = -400 is below -350, so the tooltip reads evil; tooltipDellAllineamento checks the
        // bounds.
        QCOMPARE(Controllo<QLabel>(&f, "lblAllineamento")->toolTip(), QStringLiteral("Mob Malvagio"));
        // Spec = 2 and the non-empty MUDprg make both 'yes' images visible; isVisibleTo works even
        // though the window was never shown.
        QVERIFY(Controllo<QLabel>(&f, "ImgSpecYes")->isVisibleTo(&f));
        QVERIFY(Controllo<QLabel>(&f, "ImgMudPrgYes")->isVisibleTo(&f));
        QVERIFY(Controllo<QCheckBox>(&f, "chkRumori")->isChecked());
        QVERIFY(Controllo<QCheckBox>(&f, "chkElementoCorretto")->isEnabled());
        QVERIFY(Controllo<QPushButton>(&f, "lblImpostaFrasi")->isEnabled());

        // A new mob shows level 1 although it stores 0; saving stores 1.
        Controllo<QAbstractButton>(&f, "cmdSuccessivo")->click();
        QCOMPARE(casella(&f, "txtLivello")->text(), QStringLiteral("1"));
        QCOMPARE(scelta(&f, "cmbRazza")->currentText(), QStringLiteral("UMANO"));
        QCOMPARE(scelta(&f, "cmbPosizione")->currentIndex(), 8);
        // SalvaElemento writes the level shown, so the stored 0 becomes 1.
        f.SalvaElemento();
        QCOMPARE(numero(QStringLiteral("SELECT livello FROM Mob WHERE Vnum = 1201")), qint64(1));
    }

    // Only the staff marks a mob as reviewed: the builder edition shows the
    // mark but cannot change it.
    void elementoCorrettoNellaVersioneCostruttori()
    {
        // Must be set before the window is built, since the check box's state is set up when it
        // opens.
        impostazioni().VersioneImmortali = false;
        frmMob f;
        // Corretto = 1 from init still shows as checked.
        QVERIFY(Controllo<QCheckBox>(&f, "chkElementoCorretto")->isChecked());
        QVERIFY(!Controllo<QCheckBox>(&f, "chkElementoCorretto")->isEnabled());
    }

    void unaZonaSenzaMobNeRiceveUno()
    {
        // Zone 13 has no mobs, so opening the window creates exactly one, with the zone's first
        // vnum and the default short description.
        impostazioni().ZonaCorrente = 13;
        frmMob f;
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1300"));
        QCOMPARE(casella(&f, "txtDescrizioneCorta")->text(), QStringLiteral("un semplice mob"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Zona = 13")), qint64(1));
    }

    // Browsing saves the mob left, and a mob whose columns are NULL shows
    // nothing of the one before: saving it stores nothing of it either.
    void sfogliareNonPortaValoriDaUnMobAllAltro()
    {
        // Inserted directly with every listed column NULL, as an import could leave them; the
        // empty string compared against is what EseguiSqlGrezzo returns when the statement
        // succeeds.
        QCOMPARE(test::EseguiSqlGrezzo(
                     ws->db(), QStringLiteral(
                                   "INSERT INTO Mob (Vnum, Zona, \"All\", Act1, livello, Ndadi, Race, Sex, Pos, Rumor, "
                                   "Clan, Spec, Corretto) VALUES (1203, 12, NULL, NULL, NULL, NULL, NULL, "
                                   "NULL, NULL, NULL, NULL, NULL, NULL)")),
                 QString());
        frmMob f;
        // Read before any edit, so the comparison below shows that leaving 1200 changed only its
        // Keywords.
        const QString primo = riga(1200);
        casella(&f, "txtNomi")->setText(QStringLiteral("orco scritto"));
        // 1203 is the highest vnum, so cmdUltimo jumps there, saving 1200 on the way out.
        Controllo<QAbstractButton>(&f, "cmdUltimo")->click();
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1203"));
        // Keywords is the first field and ends at '|', so replacing 'orco|' touches only that
        // field.
        QCOMPARE(riga(1200), QString(primo).replace(QStringLiteral("orco|"), QStringLiteral("orco scritto|")));

        // Each NULL column shows an empty or zero state here, never 1200's value still held in the
        // control.
        QCOMPARE(casella(&f, "txtNomi")->text(), QString());
        QCOMPARE(Controllo<QPlainTextEdit>(&f, "txtExtradescrizione")->toPlainText(), QString());
        QCOMPARE(righe(&f, "lstProprieta1"), QStringList());
        // A NULL race selects SANGUEMISTO instead of leaving 1200's race selected; saving below
        // stores it as race 0.
        QCOMPARE(scelta(&f, "cmbRazza")->currentText(), QStringLiteral("SANGUEMISTO"));
        QCOMPARE(scelta(&f, "cmbSesso")->currentIndex(), 0);
        QCOMPARE(scelta(&f, "cmbPosizione")->currentIndex(), 0);
        QCOMPARE(Controllo<QScrollBar>(&f, "scrlAllineamento")->value(), 0);
        QVERIFY(!Controllo<QCheckBox>(&f, "chkRumori")->isChecked());
        QVERIFY(!Controllo<QCheckBox>(&f, "chkElementoCorretto")->isChecked());
        QVERIFY(Controllo<QLabel>(&f, "ImgSpecNo")->isVisibleTo(&f));
        QVERIFY(Controllo<QLabel>(&f, "ImgMudPrgNo")->isVisibleTo(&f));
        // A NULL Clan shows as 0, not as an empty box.
        QCOMPARE(casella(&f, "txtClan")->text(), QStringLiteral("0"));

        // A mob nobody can name cannot be stored: the builder names it.
        Controllo<QAbstractButton>(&f, "cmdPrimo")->click();
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1203"));
        QVERIFY(dialoghi().prendi().first().testo.contains(QStringLiteral("Mob 1203, Nomi: e' vuoto")));
        casella(&f, "txtNomi")->setText(QStringLiteral("nuovo"));
        Controllo<QAbstractButton>(&f, "cmdPrimo")->click();
        // NULL texts are stored as empty strings, not NULL; among the numbers only livello, Ndadi
        // and Fdadi become 1, the minimums that regoleDiDigitazione shows, and every other column,
        // Race included, becomes 0.
        QCOMPARE(riga(1203), QStringLiteral("nuovo||||0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 1 1 0 0 0 0 0 0|||0 0"));
        // Spec 0 and a NULL or empty MUDprg sum to 0, so neither 1200's procedure nor its program
        // reached 1203.
        QCOMPARE(numero(QStringLiteral("SELECT Spec + IFNULL(length(MUDprg), 0) FROM Mob WHERE Vnum = 1203")),
                 qint64(0));
        QVERIFY(dialoghi().registrati().isEmpty());
    }

    // Values an import may store that no entry shows are kept while the
    // builder leaves their control alone.
    void valoriCheIControlliNonMostrano()
    {
        // Each value lies outside its control: race 150 is not among the entries, Sex 3 and Pos 12
        // are past the 3 and 10 items of their combos, DefPos is negative, and All is 2000.
        esegui(QStringLiteral(
            "UPDATE Mob SET Race = 150, Sex = 3, Pos = 12, DefPos = -1, \"All\" = 2000 WHERE Vnum = 1201"));
        frmMob f;
        // LeggiMob returns true when the mob was found and shown.
        QVERIFY(f.LeggiMob(1201));
        // No race entry matches 150, so the combo selects nothing (index -1).
        QCOMPARE(scelta(&f, "cmbRazza")->currentIndex(), -1);
        QCOMPARE(Controllo<QLabel>(&f, "lblAllineamento")->text(), QStringLiteral("2000"));
        // Saving without touching those controls must write back the stored values, not what the
        // controls could show.
        f.SalvaElemento();
        Database db(ws->db());
        QCOMPARE(db.valore(QStringLiteral("SELECT Race || ' ' || Sex || ' ' || Pos || ' ' || DefPos || ' ' || "
                                          "\"All\" FROM Mob WHERE Vnum = 1201"))
                     .toString(),
                 QStringLiteral("150 3 12 -1 2000"));
    }

    // A box is pulled into its range when it is left, never under the
    // caret: clearing the level to type 25 gives 25. Letters are not taken.
    void regoleDiDigitazione_data()
    {
        // nome is the box's object name, digitato the keys typed after clearing it, scrivendo its
        // text while still editing, uscendo its text after Return, and salvato 'column value' as
        // read back.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("scrivendo");
        QTest::addColumn<QString>("uscendo");
        QTest::addColumn<QString>("salvato");  // the column, as stored
        QTest::newRow("livello 25") << "txtLivello"
                                    << "25"
                                    << "25"
                                    << "25"
                                    << "livello 25";
        // 0 is accepted while typing, but on leaving it is raised to the minimum level, 1.
        QTest::newRow("livello 0") << "txtLivello"
                                   << "0"
                                   << "0"
                                   << "1"
                                   << "livello 1";
        // 99 is accepted while typing and lowered to 70 on leaving.
        QTest::newRow("livello 99") << "txtLivello"
                                    << "99"
                                    << "99"
                                    << "70"
                                    << "livello 70";
        // Every letter is refused as it is typed, so the box stays empty, and an empty level
        // becomes 1 on leaving.
        QTest::newRow("livello tre") << "txtLivello"
                                     << "tre"
                                     << ""
                                     << "1"
                                     << "livello 1";
        // The die's faces are limited to 100.
        QTest::newRow("facce 150") << "txtDannoFdadi"
                                   << "150"
                                   << "150"
                                   << "100"
                                   << "Fdadi 100";
        QTest::newRow("dadi 0") << "txtDannoNdadi"
                                << "0"
                                << "0"
                                << "1"
                                << "Ndadi 1";
        // The x is refused and the digits are kept, so leaving changes nothing.
        QTest::newRow("monete 12x") << "txtMonete"
                                    << "12x"
                                    << "12"
                                    << "12"
                                    << "Gold 12";
    }
    void regoleDiDigitazione()
    {
        QFETCH(QString, nome);
        QFETCH(QString, digitato);
        QFETCH(QString, scrivendo);
        QFETCH(QString, uscendo);
        QFETCH(QString, salvato);
        frmMob f;
        QLineEdit* c = f.findChild<QLineEdit*>(nome);
        // Select-all and Backspace empty the box through key handling, so the empty state a
        // builder passes through is checked as well.
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClicks(c, digitato);
        QCOMPARE(c->text(), scrivendo);
        // Return stands for leaving the box, which is when the range is applied.
        QTest::keyClick(c, Qt::Key_Return);
        QCOMPARE(c->text(), uscendo);
        f.SalvaElemento();
        // salvato is split at its first space: for 'livello 70' the column is livello and the
        // expected text is '70'.
        const QString colonna = salvato.section(u' ', 0, 0);
        // The column name is quoted because it comes from the data row.
        QCOMPARE(QString::number(numero(QStringLiteral("SELECT \"%1\" FROM Mob WHERE Vnum = 1200").arg(colonna))),
                 salvato.section(u' ', 1));
    }

    void valoriCalcolati()
    {
        frmMob f;
        // One die of 100 faces, with Bdadi 3 kept from 1200.
        digita(casella(&f, "txtDannoNdadi"), QStringLiteral("1"));
        digita(casella(&f, "txtDannoFdadi"), QStringLiteral("100"));
        // The computed values follow what is typed.
        digita(casella(&f, "txtLivello"), QStringLiteral("10"));
        // Each digita goes through key presses, so the computed boxes are recalculated as values
        // are typed.
        digita(casella(&f, "txtBonusEsperienza"), QStringLiteral("-500"));
        QCOMPARE(casella(&f, "txtEsperienzaCalcolata")->text(), QStringLiteral("500"));
        digita(casella(&f, "txtAttacchi"), QStringLiteral("3"));
        // 1d100 averages 50.5, plus 3 gives 53.5 per attack; three attacks give 160.5 per round.
        QCOMPARE(casella(&f, "txtDannoAttacco")->text(), QStringLiteral("53.5"));
        QCOMPARE(casella(&f, "txtDannoRound")->text(), QStringLiteral("160.5"));
    }

    void nomiDi100CaratteriAvvertono()
    {
        frmMob f;
        QLineEdit* nomi = casella(&f, "txtNomi");
        // The base colour before the limit is reached, so the check below can tell that it stays
        // unchanged at 99 characters.
        const QColor bianco = nomi->palette().color(QPalette::Base);
        // setText puts 98 characters in without key presses; only the keys typed after it go
        // through the length check.
        nomi->setText(QString(98, u'a'));
        QTest::keyClicks(nomi, QStringLiteral("b"));
        // At 99 characters nothing is reported and the colour stays as it was.
        QCOMPARE(nomi->text().size(), 99);
        QVERIFY(dialoghi().registrati().isEmpty());
        QCOMPARE(nomi->palette().color(QPalette::Base), bianco);
        // The 100th character gives exactly one information message and turns the base red.
        QTest::keyClicks(nomi, QStringLiteral("c"));
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).testo, QStringLiteral("La stringa per i nomi di un mob non puo' superare i 100 caratteri "
                                               "pena il CRASH del server!"));
        QCOMPARE(m.at(0).titolo, QStringLiteral("Attenzione..."));
        QCOMPARE(m.at(0).icona, Icona::Informazione);
        QCOMPARE(nomi->palette().color(QPalette::Base), QColor(Qt::red));
    }

    void tooltipDellAllineamento_data()
    {
        QTest::addColumn<int>("valore");
        QTest::addColumn<QString>("tooltip");
        // The bounds shown: above 350 is good, -350 to 350 is neutral, below -350 is evil.
        QTest::newRow("400") << 400 << "Mob Buono";
        QTest::newRow("350") << 350 << "Mob Neutrale";
        QTest::newRow("-350") << -350 << "Mob Neutrale";
        QTest::newRow("-351") << -351 << "Mob Malvagio";
    }
    void tooltipDellAllineamento()
    {
        QFETCH(int, valore);
        QFETCH(QString, tooltip);
        frmMob f;
        // Setting the scroll bar alone updates both the label's text and its tooltip.
        Controllo<QScrollBar>(&f, "scrlAllineamento")->setValue(valore);
        QCOMPARE(Controllo<QLabel>(&f, "lblAllineamento")->toolTip(), tooltip);
        QCOMPARE(Controllo<QLabel>(&f, "lblAllineamento")->text(), QString::number(valore));
        // The scroll bar's value is what gets stored in All.
        f.SalvaElemento();
        QCOMPARE(numero(QStringLiteral("SELECT \"All\" FROM Mob WHERE Vnum = 1200")), qint64(valore));
    }

    // The copy has the special procedure and the mudprog and what was
    // typed; the mob copied keeps what it had stored.
    void duplicaMostraLaCopiaSelezionata()
    {
        frmMob f;
        // Typed but not saved before duplicating.
        casella(&f, "txtDescrizioneCorta")->setText(QStringLiteral("la copia"));
        // The copy takes 1202, the first free vnum after 1201, and the window moves to it.
        f.DuplicaElemento();
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1202"));
        QCOMPARE(ChiaveCorrente(Controllo<QListWidget>(&f, "lstElencoMob")), std::optional<qint64>(1202));
        QCOMPARE(righe(&f, "lstElencoMob").last(), QStringLiteral("1202  -  la copia"));
        // riga(1200) is read after the copy, so this shows both that 1202 equals 1200 except for
        // Short and that 1200 kept 'primo'.
        QCOMPARE(riga(1202), QString(riga(1200)).replace(QStringLiteral("|primo|"), QStringLiteral("|la copia|")));
        // Spec 2 and Param1 7 combine as 2 × 10 + 7 = 27, so one number checks both.
        QCOMPARE(numero(QStringLiteral("SELECT Spec * 10 + Param1 FROM Mob WHERE Vnum = 1202")), qint64(27));
        // The comparison inside SQL gives 1 when the two programs are equal.
        QCOMPARE(numero(QStringLiteral("SELECT MUDprg = (SELECT MUDprg FROM Mob WHERE Vnum = 1200) FROM Mob "
                                       "WHERE Vnum = 1202")),
                 qint64(1));
        QVERIFY(Controllo<QLabel>(&f, "ImgSpecYes")->isVisibleTo(&f));
    }

    void salvareUnMobScomparso()
    {
        frmMob f;
        // The row moves to 1250 behind the open window, which still shows 1200.
        esegui(QStringLiteral("UPDATE Mob SET Vnum = 1250 WHERE Vnum = 1200"));
        // Saving finds no row 1200: one message follows, ElementoSalvato stays false, and no row
        // is inserted, so there are still 2 mobs.
        Controllo<QPushButton>(&f, "cmdSalva")->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QVERIFY(m.at(0).testo.startsWith(QStringLiteral("Il mob 1200 non esiste piu' nel database")));
        QVERIFY(!impostazioni().ElementoSalvato);
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob")), qint64(2));
    }

    void cambioDiVnum_data()
    {
        // risposta is the text typed into the input dialog, messaggio the message expected after
        // the prompt, if any, and vnum the number shown afterwards.
        QTest::addColumn<QString>("risposta");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<qint64>("vnum");
        QTest::newRow("libero") << "1250" << QString() << qint64(1250);
        // Non-integers, decimals and an empty answer are dropped without a message and leave the
        // vnum unchanged.
        QTest::newRow("non intero") << "12abc" << QString() << qint64(1200);
        QTest::newRow("decimale") << "1201.5" << QString() << qint64(1200);
        QTest::newRow("vuoto") << "" << QString() << qint64(1200);
        // 1300 belongs to zone 13, outside zone 12's range.
        QTest::newRow("fuori zona") << "1300"
                                    << "Operazione non consentita. E' stato scelto un vnum fuori dal range della zona!"
                                    << qint64(1200);
        // 1201 is already used by the other mob.
        QTest::newRow("usato") << "1201"
                               << "Operazione non consentita. E' stato scelto un vnum già utilizzato." << qint64(1200);
    }
    void cambioDiVnum()
    {
        QFETCH(QString, risposta);
        QFETCH(QString, messaggio);
        QFETCH(qint64, vnum);
        frmMob f;
        // The queued answer is consumed by the input dialog that clicking lblVnum opens.
        dialoghi().accoda(QVariant(risposta));
        Controllo<QPushButton>(&f, "lblVnum")->click();
        QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // The first message is the input prompt; takeFirst leaves only what came after it.
        QCOMPARE(m.takeFirst().testo, QStringLiteral("Inserisci il vnum nuovo."));
        QCOMPARE(m.isEmpty() ? QString() : m.first().testo, messaggio);
        QCOMPARE(vnumMostrato(&f), QString::number(vnum));
        // Exactly one 'primo' at the expected vnum: a refused change leaves it at 1200, an
        // accepted one moves the row.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Short = 'primo' AND Vnum = ?"), {vnum}),
                 qint64(1));
    }

    void eliminazione()
    {
        frmMob f;
        // Shows 1201, which is the mob deleted next.
        Controllo<QAbstractButton>(&f, "cmdSuccessivo")->click();
        // Yes answers the confirmation that EliminaElemento asks.
        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        QCOMPARE(dialoghi().prendi().at(0).titolo, QStringLiteral("Elimina elemento..."));
        // After the delete the window falls back to 1200, and the list keeps only it.
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1200"));
        QCOMPARE(righe(&f, "lstElencoMob"), QStringList{"1200  -  primo"});
        // The zone's only mob stays.
        f.EliminaElemento();
        // Deleting the zone's last mob asks nothing: one message refuses it and no row is removed.
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).testo, QStringLiteral("E' presente un solo mob. Modifica quello!"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob")), qint64(1));
    }

    void cambioDiZona()
    {
        frmMob f;
        // Typed but not saved.
        casella(&f, "txtNomi")->setText(QStringLiteral("lasciato"));
        f.RichiamaMOB();  // same zone: nothing happens
        // The typed name has not been stored.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Keywords = 'lasciato'")), qint64(0));
        impostazioni().ZonaCorrente = 13;
        // With a different zone, RichiamaMOB first stores the mob left and then loads zone 13,
        // which gets mob 1300 because it had none.
        f.RichiamaMOB();
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Keywords = 'lasciato'")), qint64(1));
        QCOMPARE(vnumMostrato(&f), QStringLiteral("1300"));
        QCOMPARE(righe(&f, "lstElencoMob"), QStringList{"1300  -  un semplice mob"});
    }

    // After the workspace database was replaced the controls belong to the
    // old one: reloading drops them unsaved, and the next RichiamaMOB shows
    // the new database.
    void ricaricaSenzaSalvare()
    {
        frmMob f;
        casella(&f, "txtNomi")->setText(QStringLiteral("vecchio"));
        {
            // Scoped so this connection commits and closes before the window reloads.
            Database db(ws->db());
            db.esegui(QStringLiteral("UPDATE Mob SET Keywords = 'nuovo', Short = 'dal file' WHERE Vnum = 1200"));
            db.commit();
        }
        // Order matters: Ricarica comes first, so RichiamaMOB loads 1200 from the database instead
        // of storing 'vecchio' over it.
        f.Ricarica();
        f.RichiamaMOB();
        QCOMPARE(casella(&f, "txtNomi")->text(), QStringLiteral("nuovo"));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Keywords = 'vecchio'")), qint64(0));
    }

    void salvaConferma()
    {
        frmMob f;
        casella(&f, "txtDescrizioneCorta")->setText(QStringLiteral("salvato"));
        Controllo<QPushButton>(&f, "cmdSalva")->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        // One confirmation with this title, and the list row already shows the new short
        // description.
        QCOMPARE(m.at(0).titolo, QStringLiteral("Salvataggio mob"));
        QCOMPARE(righe(&f, "lstElencoMob").first(), QStringLiteral("1200  -  salvato"));
        // A number beyond its column cannot be typed; one that reaches the
        // box otherwise is refused before anything is stored, and so is a
        // box that holds no number at all.
        for (const char* valore : {"99999999999", "molte"}) {
            casella(&f, "txtMonete")->setText(QString::fromLatin1(valore));
            // A changed short description shows whether any part of the refused save was stored.
            casella(&f, "txtDescrizioneCorta")->setText(QStringLiteral("non salvato"));
            Controllo<QPushButton>(&f, "cmdSalva")->click();
            const QList<Dialoghi::Messaggio> rifiuto = dialoghi().prendi();
            QCOMPARE(rifiuto.size(), 1);
            QVERIFY2(rifiuto[0].testo.contains(QStringLiteral("\"Monete\"")), qPrintable(rifiuto[0].testo));
            // Only the earlier save's 'salvato' is in the table.
            QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Short = 'salvato'")), qint64(1));
        }
    }

    // The world file's rules for texts hold when the mob is stored, with the
    // words the export uses.
    void testiCheIlFileNonRegge_data()
    {
        // difetto is the part of the message that names the mob, the field and its fault.
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("difetto");
        QTest::newRow("tilde nella descrizione corta") << "txtDescrizioneCorta"
                                                       << "un orco~"
                                                       << "Mob 1200, Descrizione corta: contiene \"~\"";
        // A single space counts as no names at all.
        QTest::newRow("nomi vuoti") << "txtNomi"
                                    << " "
                                    << "Mob 1200, Nomi: e' vuoto: il MUD non saprebbe come chiamarlo";
        QTest::newRow("rumore con tilde") << "TxtVicino"
                                          << "grr~"
                                          << "Mob 1200, Rumore vicino: contiene \"~\"";
    }
    void testiCheIlFileNonRegge()
    {
        QFETCH(QString, nome);
        QFETCH(QString, testo);
        QFETCH(QString, difetto);
        frmMob f;
        // setText puts the text in without typing, so it reaches the save as it is.
        f.findChild<QLineEdit*>(nome)->setText(testo);
        f.SalvaElemento();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        // The faults are listed in one message, which ends by saying the mob was not saved.
        QVERIFY2(m[0].testo.contains(difetto), qPrintable(m[0].testo));
        QVERIFY(m[0].testo.endsWith(QStringLiteral("Il mob non e' stato salvato.")));
        QVERIFY(!impostazioni().ElementoSalvato);
        // 1200 still has its original keywords and near noise, so nothing of the refused save was
        // written.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Keywords = 'orco' AND Vicino = 'grr'")),
                 qint64(1));
    }

    // "MUDProg" stores the mob first, the screen stores its text, and the
    // window shows the mob as stored then; the picker fills the flag lists.
    void mudprogEFlag()
    {
        frmMob f;
        // Works on 1201 so the stored program cannot be confused with 1200's.
        Controllo<QAbstractButton>(&f, "cmdSuccessivo")->click();
        casella(&f, "txtNomi")->setText(QStringLiteral("prima del mudprog"));
        // Handles the MUDprog screen as a builder would: fills txtMudprog, presses cmdOk, and
        // returns the dialog's result.
        dialoghi().suFinestra([](QDialog* d) {
            d->findChild<QPlainTextEdit*>(QStringLiteral("txtMudprog"))
                ->setPlainText(QStringLiteral(">in_file_prog saluto~\n|"));
            d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            return d->result();
        });
        Controllo<QPushButton>(&f, "cmdMudprog")->click();
        // Both the typed keywords and the new program are on 1201: the mob was stored before the
        // screen ran, and the screen stored its text.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Mob WHERE Vnum = 1201 AND Keywords = 'prima del mudprog' "
                                       "AND MUDprg LIKE '>in_file_prog saluto~%'")),
                 qint64(1));
        // The window reloads the mob, so the 'yes' image appears.
        QVERIFY(Controllo<QLabel>(&f, "ImgMudPrgYes")->isVisibleTo(&f));

        dialoghi().suFinestra([](QDialog* d) {
            auto* l = d->findChild<QListWidget*>(QStringLiteral("lstLista"));
            // Item 21 checked alone sets bit 21, so Act1 becomes 2^21 = 2097152.
            l->item(21)->setCheckState(Qt::Checked);
            d->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
            return d->result();
        });
        Controllo<QPushButton>(&f, "lblProprieta1")->click();
        // Clears the handler so no later dialog is answered by it.
        dialoghi().suFinestra({});
        // The picker writes the bits into TxtAct1, and lstProprieta1 lists the one flag.
        QCOMPARE(casella(&f, "TxtAct1")->text(), QStringLiteral("2097152"));
        QCOMPARE(righe(&f, "lstProprieta1").size(), 1);
        f.SalvaElemento();
        // Saving stores the picked bits in Act1.
        QCOMPARE(numero(QStringLiteral("SELECT Act1 FROM Mob WHERE Vnum = 1201")), qint64(2097152));
    }
};

// Creates the application object the widgets need and runs every private slot, calling init before
// and cleanup after each one.
QTEST_MAIN(TestFrmMob)
#include "test_frmMob.moc"
