// The exit editor, on its own and opened from the room editor.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanzaUscita.h"
#include "editors/rooms/frmStanze.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace nolk;

namespace {

// Finds a named child of type T. A missing control stops the whole run with qFatal and its name.
template <class T>
T* C(QWidget* w, const QString& nome)
{
    T* c = w->findChild<T*>(nome);
    if (!c)
        qFatal("no control %s", qPrintable(nome));
    return c;
}

QLineEdit* casella(QWidget* w, const char* nome)
{
    return C<QLineEdit>(w, QLatin1String(nome));
}
// Door checkboxes are named by bit, chkPorta_0 upwards. Ticking bits 0, 1 and 2 gives door flags 1
// + 2 + 4 = 7.
QCheckBox* porta(QWidget* w, int bit)
{
    return C<QCheckBox>(w, QStringLiteral("chkPorta_%1").arg(bit));
}
QRadioButton* opzione(QWidget* w, const char* nome)
{
    return C<QRadioButton>(w, QLatin1String(nome));
}

// Unlike the helper of the same name elsewhere, this one keeps every message text, with no
// filtering by type.
QStringList testi(const QList<Dialoghi::Messaggio>& m)
{
    QStringList t;
    for (const Dialoghi::Messaggio& x : m)
        t << x.testo;
    return t;
}

// The questions are compared word for word with what the screen asks.
const QString DomandaPorta = QStringLiteral("Non hai impostato il nome della porta, vuoi farlo ora?");
const QString DomandaCrea = QStringLiteral("Creo la stesso tipo di uscita nella stanza di destinazione?");
const QString DomandaAllinea =
    QStringLiteral("Modifico la stanza di destinazione con gli stessi parametri impostati in questa?");

}  // namespace

// Drives the exit editor for room 1200 of zone 12, directly and through the room editor, and
// checks the exit and door reset rows it writes.
class TestFrmStanzaUscita : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Commits on its own connection, so the rows are there when the screen reads.
    void esegui(const QString& sql)
    {
        Database db(ws->db());
        db.esegui(sql);
        db.commit();
    }
    // Gives an empty optional when the room has no exit in that direction.
    std::optional<Uscita> uscita(qint64 vnum, int dir)
    {
        Database db(ws->db());
        return UscitaStanza(db, vnum, dir);
    }
    int stato(qint64 vnum, int dir)
    {
        Database db(ws->db());
        return StatoPortaReset(db, vnum, dir);
    }

    // The screen as the room editor opens it for room 1200.
    std::unique_ptr<frmStanzaUscita> apri(int dir, const QString& destinazione)
    {
        // "Nessuna" stands for a new exit with no destination, so there is nothing to read.
        // LeggiUscita runs only when a destination is given.
        auto f = std::make_unique<frmStanzaUscita>(nullptr, 1200, 12);
        f->Prepara(dir, QStringLiteral("Stanza 1200: uscita verso Nord"), destinazione);
        if (destinazione != QLatin1String("Nessuna"))
            f->LeggiUscita();
        return f;
    }

private slots:
    // Zone 12 with rooms 1200 and 1201.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1201, 12, 'Seconda')"));
        db.commit();
        // Zone 12 is made current before any test builds a screen.
        impostazioni().ZonaCorrente = 12;
    }
    // Any problem recorded by the dialogs fails the test. Taking the rest empties the queue before
    // the workspace goes.
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void nuovaUscitaSenzaDestinazione()
    {
        auto f = apri(0, QStringLiteral("Nessuna"));
        // A new exit starts as a room exit with the first opening action and repop option 3; the
        // wilderness frame and door bit 4 are disabled.
        QVERIFY(opzione(f.get(), "optStanza")->isChecked());
        QVERIFY(opzione(f.get(), "optApertura_0")->isChecked());
        QVERIFY(opzione(f.get(), "optRepop_3")->isChecked());
        QVERIFY(!C<QWidget>(f.get(), "fraWilderness")->isEnabled());
        QVERIFY(!porta(f.get(), 4)->isEnabled());
        // "Nessuna" is no room: the exit is refused, never stored towards 0.
        f->CmdOK_Click();
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QCOMPARE(testi(dialoghi().prendi()),
                 QStringList{QStringLiteral("Il valore \"Nessuna\" non e' un numero valido per il campo \"Va al "
                                            "Vnum\".\n\nL'uscita non e' stata salvata.")});
        QVERIFY(!uscita(1200, 0));
        // Room 1250 does not exist, yet the exit is stored, so the destination need not be a room
        // of this workspace.
        casella(f.get(), "txtVaiVnum")->setText(QStringLiteral("1250"));
        f->CmdOK_Click();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QVERIFY(dialoghi().registrati().isEmpty());
        const std::optional<Uscita> u = uscita(1200, 0);
        QVERIFY(u);
        QCOMPARE(u->vnumUscita, qint64(1250));
        QVERIFY(u->normale);
        // With no door bits ticked, the door's reset state reads as indifferent.
        QCOMPARE(stato(1200, 0), StatoPortaIndifferente);
    }

    // The room file's rules for the exit's texts hold when it is stored.
    void testiCheIlFileNonRegge()
    {
        // A "~" in the keywords stops the save. The message names the room, the direction and the
        // field.
        auto f = apri(0, QStringLiteral("Nessuna"));
        casella(f.get(), "txtVaiVnum")->setText(QStringLiteral("1250"));
        casella(f.get(), "txtParoleChiave")->setText(QStringLiteral("porta~"));
        f->CmdOK_Click();
        QCOMPARE(f->result(), int(QDialog::Rejected));
        const QStringList m = testi(dialoghi().prendi());
        QCOMPARE(m.size(), 1);
        QVERIFY2(m[0].contains(QStringLiteral("Stanza 1200, Uscita Nord: parole chiave: contiene \"~\"")),
                 qPrintable(m[0]));
        QVERIFY(!uscita(1200, 0));
    }

    // "Si" sends the user back to write the name, so nothing is saved. "No" saves the exit without
    // a name.
    void portaSenzaNome_data()
    {
        QTest::addColumn<int>("risposta");
        QTest::addColumn<bool>("salvata");
        QTest::newRow("si: torna a scriverlo") << int(Risposta::Si) << false;
        QTest::newRow("no: salva lo stesso") << int(Risposta::No) << true;
    }
    void portaSenzaNome()
    {
        QFETCH(int, risposta);
        QFETCH(bool, salvata);
        auto f = apri(0, QStringLiteral("Nessuna"));
        casella(f.get(), "txtVaiVnum")->setText(QStringLiteral("1250"));
        // Ticking bit 2 also ticks bits 0 and 1. Unticking bit 1 leaves bit 0 ticked, and ticking
        // it again restores flags 7.
        porta(f.get(), 2)->click();  // "Chiusa con chiave" alone
        QVERIFY(porta(f.get(), 0)->isChecked() && porta(f.get(), 1)->isChecked());
        porta(f.get(), 1)->click();  // unticking ticks nothing back off
        QVERIFY(porta(f.get(), 0)->isChecked());
        porta(f.get(), 1)->click();
        // The answer is queued before OK because the question is asked inside CmdOK_Click.
        dialoghi().accoda(Risposta(risposta));
        f->CmdOK_Click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(testi(m), QStringList{DomandaPorta});
        QCOMPARE(m.first().titolo, QStringLiteral("Nuova uscita..."));
        QCOMPARE(bool(uscita(1200, 0)), salvata);
        if (salvata)
            QCOMPARE(uscita(1200, 0)->flagPorta, qint64(7));
    }

    void uscitaWildernessEsistente()
    {
        // This wilderness exit is stored with door flags 3 and key 1290. The screen shows neither,
        // and saving writes 0 for both while the coordinates and keywords are kept.
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, DoorFlag, VnumKey, Keywords, "
                           "WldNumber, WldX, WldY, WldZ) VALUES (1200, 1, -2, 0, 3, 1290, 'passo', 2, 10, 20, 1)"));
        auto f = apri(1, QStringLiteral("Wild"));
        QVERIFY(opzione(f.get(), "optWilderness")->isChecked());
        QVERIFY(!C<QWidget>(f.get(), "fraStanza")->isEnabled());
        QVERIFY(!porta(f.get(), 0)->isChecked());
        QCOMPARE(casella(f.get(), "txtVnumChiave")->text(), QString());
        QCOMPARE(casella(f.get(), "txtWildX")->text(), QStringLiteral("10"));
        QCOMPARE(casella(f.get(), "txtWildPiano")->text(), QStringLiteral("1"));
        f->CmdOK_Click();
        const std::optional<Uscita> u = uscita(1200, 1);
        QCOMPARE(u->flagPorta, qint64(0));
        QCOMPARE(u->vnumChiave, qint64(0));
        QCOMPARE(u->vnumUscita, VnumWilderness);
        QVERIFY(!u->normale);
        QCOMPARE(u->wildY, qint64(20));
        QCOMPARE(u->paroleChiave, QStringLiteral("passo"));
        QVERIFY(dialoghi().registrati().isEmpty());
    }

    void soloDescrizioneNonOffreLOpposta()
    {
        // Room -1 exists, so an exit opposite direction 0 could be made in its direction 2. None
        // appears, and no question is asked.
        esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona) VALUES (-1, 12)"));
        auto f = apri(0, QStringLiteral("1201"));
        opzione(f.get(), "optSolodescrizione")->click();
        QCOMPARE(casella(f.get(), "txtVaiVnum")->text(), QStringLiteral("-1"));
        QVERIFY(!C<QWidget>(f.get(), "fraStanza")->isEnabled());
        f->CmdOK_Click();
        QVERIFY(dialoghi().registrati().isEmpty());
        QCOMPARE(uscita(1200, 0)->vnumUscita, VnumSoloDescrizione);
        QVERIFY(uscita(1200, 0)->normale);
        QVERIFY(!uscita(-1, 2));
    }

    void creaLOppostaConLoStatoDellaPorta()
    {
        // Destination 1201, keywords, key 1299, door bit 2 (so flags 7), opening action 3 and
        // repop option 2. "Si" answers the question about creating the opposite exit.
        auto f = apri(0, QStringLiteral("Nessuna"));
        casella(f.get(), "txtVaiVnum")->setText(QStringLiteral("1201"));
        casella(f.get(), "txtParoleChiave")->setText(QStringLiteral("porta"));
        casella(f.get(), "txtVnumChiave")->setText(QStringLiteral("1299"));
        porta(f.get(), 2)->click();
        opzione(f.get(), "optApertura_3")->click();
        opzione(f.get(), "optRepop_2")->click();
        dialoghi().accoda(Risposta::Si);
        f->CmdOK_Click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(testi(m), QStringList{DomandaCrea});
        QCOMPARE(m.first().titolo, QStringLiteral("Crea uscita opposta..."));
        // The opposite exit in 1201, direction 2, leads back to 1200 with the same flags, key and
        // command. Both doors get the same reset state.
        const std::optional<Uscita> u = uscita(1201, 2);
        QVERIFY(u);
        QCOMPARE(u->vnumUscita, qint64(1200));
        QCOMPARE(u->flagPorta, qint64(7));
        QCOMPARE(u->vnumChiave, qint64(1299));
        QCOMPARE(u->comando, qint64(372));
        QCOMPARE(stato(1200, 0), PortaResetChiave);
        QCOMPARE(stato(1201, 2), PortaResetChiave);
    }

    void allineaLOppostaEsistente()
    {
        // Both sides already exist with their own descriptions.
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, Descr) VALUES "
                           "(1200, 0, 1201, 1, 'Verso nord.'), (1201, 2, 1200, 1, 'Verso sud.')"));
        auto f = apri(0, QStringLiteral("1201"));
        QCOMPARE(casella(f.get(), "txtVaiVnum")->text(), QStringLiteral("1201"));
        casella(f.get(), "txtParoleChiave")->setText(QStringLiteral("grata"));
        // Ticking bit 1 also ticks bit 0, so the flags become 3.
        porta(f.get(), 1)->click();
        opzione(f.get(), "optRepop_1")->click();
        dialoghi().accoda(Risposta::Si);
        f->CmdOK_Click();
        QCOMPARE(testi(dialoghi().prendi()), QStringList{DomandaAllinea});
        // Aligning copies the keywords, flags and reset state to the opposite side, but each side
        // keeps its own description.
        QCOMPARE(uscita(1201, 2)->paroleChiave, QStringLiteral("grata"));
        QCOMPARE(uscita(1201, 2)->flagPorta, qint64(3));
        QCOMPARE(uscita(1201, 2)->descrizione, QStringLiteral("Verso sud."));
        QCOMPARE(uscita(1200, 0)->descrizione, QStringLiteral("Verso nord."));
        QCOMPARE(stato(1201, 2), PortaResetChiusa);
        QCOMPARE(stato(1200, 0), PortaResetChiusa);
    }

    void leggeIlRepopEsistente()
    {
        // Command 999 is not among the opening actions, and the door row holds state 1, so the
        // screen opens on repop option 1.
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, DoorFlag, Command, Keywords) "
                           "VALUES (1200, 5, 1201, 1, 7, 999, 'botola')"));
        esegui(QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, Exit, stato) VALUES (12, 1200, 5, 1)"));
        auto f = apri(5, QStringLiteral("1201"));
        QVERIFY(opzione(f.get(), "optRepop_1")->isChecked());
        // An opening action that is not in the table reads as the first.
        QVERIFY(opzione(f.get(), "optApertura_0")->isChecked());
        QVERIFY(porta(f.get(), 2)->isChecked());
        QCOMPARE(casella(f.get(), "txtParoleChiave")->text(), QStringLiteral("botola"));
        // Cancelling writes nothing back, so the unknown command 999 survives.
        f->CmdAnnulla_Click();
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QCOMPARE(uscita(1200, 5)->comando, qint64(999));
    }

    void eliminaLasciaLoStatoDellaPorta()
    {
        esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1200, 0, 1201, 1), "
                           "(1201, 2, 1200, 1)"));
        // The door row for 1200, direction 0, holds state 2.
        esegui(QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, Exit, stato) VALUES (12, 1200, 0, 2)"));
        auto f = apri(0, QStringLiteral("1201"));
        // Two answers are queued, one for each question in the order they are asked.
        dialoghi().accoda(Risposta::Si);
        dialoghi().accoda(Risposta::Si);
        f->cmdElimina_Click();
        QCOMPARE(testi(dialoghi().prendi()), (QStringList{QStringLiteral("Vuoi davvero eliminare questa uscita?"),
                                                          QStringLiteral("Elimino anche la stanza opposta?")}));
        QVERIFY(!uscita(1200, 0));
        QVERIFY(!uscita(1201, 2));
        // Both exits are gone, but the door row stays and still reads as PortaResetChiave.
        QCOMPARE(stato(1200, 0), PortaResetChiave);
    }

    void apertaDalleditorDelleStanze()
    {
        esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1200, 3, 1201, 1)"));
        frmStanze stanze;
        QString titolo;
        // The handler reads the title, turns the exit into a description-only one towards -1, and
        // presses OK, returning the dialog's result.
        dialoghi().suFinestra([&](QDialog* d) {
            titolo = C<QLabel>(d, QStringLiteral("LblTitolo"))->text();
            C<QLineEdit>(d, QStringLiteral("txtVaiVnum"))->setText(QStringLiteral("-1"));
            C<QRadioButton>(d, QStringLiteral("optSolodescrizione"))->click();
            C<QPushButton>(d, QStringLiteral("CmdOK"))->click();
            return d->result();
        });
        // The direction button for 3 opens the exit editor, whose title calls that direction west.
        // Afterwards the button shows the stored destination, "-1".
        C<QAbstractButton>(&stanze, QStringLiteral("lblDirezione_3"))->click();
        QCOMPARE(titolo, QStringLiteral("Stanza 1200: uscita verso Ovest"));
        // The panel follows what the screen stored.
        QCOMPARE(C<QAbstractButton>(&stanze, QStringLiteral("lblDirezione_3"))->text(), QStringLiteral("-1"));
        // The handler is removed so no later test runs it.
        dialoghi().suFinestra({});
    }
};

QTEST_MAIN(TestFrmStanzaUscita)
#include "test_frmStanzaUscita.moc"
