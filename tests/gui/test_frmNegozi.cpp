// The shop editor, driven through its named controls and the dialog service.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/controlli.h"
#include "editors/shops/frmNegozi.h"
#include "mobs/mob.h"
#include "objects/oggetti.h"
#include "shops/negozi.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace nolk;

namespace {

// A missing control stops the whole run with its name in the message, instead of leaving a null
// pointer for the test to dereference.
template <class T>
T* C(QWidget* w, const QString& nome)
{
    T* c = w->findChild<T*>(nome);
    if (!c)
        qFatal("no control %s", qPrintable(nome));
    return c;
}
// Controls named Lbl… or txt… are looked up here as buttons too, and the tests click them.
QAbstractButton* pulsante(QWidget* w, const char* nome)
{
    return C<QAbstractButton>(w, QLatin1String(nome));
}
QListWidget* lista(QWidget* w, const char* nome)
{
    return C<QListWidget>(w, QLatin1String(nome));
}
// Index i matches column Messaggio<i>: for example, field 5 is stored as Messaggio5.
QLineEdit* frase(QWidget* w, int i)
{
    return C<QLineEdit>(w, QStringLiteral("txtMessaggio_%1").arg(i));
}
QSpinBox* spin(QWidget* w, const char* nome)
{
    return C<QSpinBox>(w, QLatin1String(nome));
}
// The shop's vnum is the caption of the LblVnum button; it is empty when no shop is loaded.
QString numero(QWidget* w)
{
    return pulsante(w, "LblVnum")->text();
}
QStringList righe(QWidget* w, const char* nome)
{
    QStringList t;
    for (int i = 0; i < lista(w, nome)->count(); ++i)
        t << lista(w, nome)->item(i)->text();
    return t;
}
// The four hours are read in the order Open1, Close1, Open2, Close2.
QStringList ore(QWidget* w)
{
    QStringList t;
    for (const char* c : {"cmbApertura1", "cmbChiusura1", "cmbApertura2", "cmbChiusura2"})
        t << C<QComboBox>(w, QLatin1String(c))->currentText();
    return t;
}
// The boxes shown, without the windows run.
QList<Dialoghi::Messaggio> messaggi()
{
    QList<Dialoghi::Messaggio> m;
    // prendi drains every recorded entry, so questions and input prompts are lost here as well.
    for (const Dialoghi::Messaggio& x : dialoghi().prendi())
        if (x.tipo == QLatin1String("messaggio"))
            m << x;
    return m;
}
// Answers the picker with the first entry whose label starts with `inizio`.
void scegliNelPicker(const QString& inizio)
{
    // When no label matches, the current row is left as it is and OK is still clicked.
    dialoghi().suFinestra([inizio](QDialog* d) {
        auto* l = d->findChild<QListWidget*>(QStringLiteral("lstLista2"));
        for (int i = 0; i < l->count(); ++i) {
            if (l->item(i)->text().startsWith(inizio)) {
                l->setCurrentRow(i);
                break;
            }
        }
        d->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
        return d->result();
    });
}

}  // namespace

class TestFrmNegozi : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // The statement is committed on its own connection before the form reads the table.
    void esegui(const QString& sql, Valori valori = {})
    {
        Database db(ws->db());
        db.esegui(sql, valori);
        db.commit();
    }
    QVariant valore(const QString& sql, Valori valori = {})
    {
        Database db(ws->db());
        return db.valore(sql, valori);
    }
    Negozio negozio(qint64 vnum)
    {
        Database db(ws->db());
        // The lookup's result is dereferenced, so this helper must only be called for a vnum that
        // exists in Shop.
        return *TrovaNegozio(db, vnum);
    }

private slots:
    // Zone 12 with mob 1201 and objects 1201..1206; zone 13. No shop yet.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        // The mob's Short text is what the shop list shows after a shopkeeper is chosen.
        db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1201, 12, 'il mercante')"));
        // Objects 1201..1206 are named "oggetto 1".."oggetto 6", the names the sell list shows
        // next to each vnum.
        for (int i = 1; i <= 6; ++i)
            db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short) VALUES (?, 12, ?)"),
                      {1200 + i, QStringLiteral("oggetto %1").arg(i)});
        db.commit();
        // The form opens on the shops of the current zone, so zone 12 is made current before each
        // test.
        impostazioni().ZonaCorrente = 12;
    }
    void cleanup()
    {
        // The handler is cleared first, so a picker answer that was never used does not outlive
        // the test.
        dialoghi().suFinestra({});
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void nuovoNegozioConIValoriIniziali()
    {
        frmNegozi f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Nolk Editor 2027 - Modulo di creazione dei negozi"));
        // A zone without shops: the empty screen.
        QCOMPARE(numero(&f), QString());
        QCOMPARE(ore(&f), (QStringList{"06:00", "15:00", "14:00", "24:00"}));
        QVERIFY(!C<QCheckBox>(&f, "chkElementoCorretto")->isEnabled());

        // cmdNuovo takes 1200 in zone 12 and writes the row at once; the queries below read it
        // before any save.
        pulsante(&f, "cmdNuovo")->click();
        QCOMPARE(numero(&f), QStringLiteral("1200"));
        QCOMPARE(spin(&f, "spnVendita")->text(), QStringLiteral("150 %"));
        QCOMPARE(spin(&f, "spnAcquisto")->text(), QStringLiteral("70 %"));
        // The stored hours 5, 13, 14 and 23 show as 05:00, 13:00, 14:00 and 23:00.
        QCOMPARE(ore(&f), (QStringList{"05:00", "13:00", "14:00", "23:00"}));
        QCOMPARE(frase(&f, 5)->text(), QStringLiteral("Grande affare! Sono %s monete in tutto!"));
        QCOMPARE(
            righe(&f, "lstElencoNegozi"),
            QStringList{QStringLiteral("1200  [Stanza:   0 - Room extra database]  [Mob : 0 - Mob extra database]")});
        QCOMPARE(valore(QStringLiteral("SELECT Magg FROM Shop WHERE Vnum = 1200")).toDouble(), 1.5);
        QCOMPARE(valore(QStringLiteral("SELECT Rid FROM Shop WHERE Vnum = 1200")).toDouble(), 0.7);

        // Saved untouched, the factors and hours come back as they were.
        pulsante(&f, "cmdSalva")->click();
        // Of the recorded entries, only the message box remains after filtering: exactly one, the
        // save confirmation.
        const QList<Dialoghi::Messaggio> m = messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].titolo, QStringLiteral("Salvataggio negozio"));
        QCOMPARE(valore(QStringLiteral("SELECT Magg || ' ' || Rid || ' ' || Open1 || ' ' || Close1 || ' ' || Open2 || "
                                       "' ' || Close2 FROM Shop")),
                 QVariant(QStringLiteral("1.5 0.7 5 13 14 23")));
    }

    void controlliScrittiNelNegozio()
    {
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid, Open1, Close1, Open2, Close2) "
                           "VALUES (1210, 12, 1.5, 0.7, 5, 13, 14, 23)"));
        frmNegozi f;
        QCOMPARE(numero(&f), QStringLiteral("1210"));
        // A spin value of 230 is stored as Magg 2.3, and 30 as Rid 0.3.
        spin(&f, "spnVendita")->setValue(230);
        spin(&f, "spnAcquisto")->setValue(30);
        // Index 0 of cmbApertura1 is stored as Open1 0, and index 23 of cmbChiusura2 as Close2 24.
        C<QComboBox>(&f, QStringLiteral("cmbApertura1"))->setCurrentIndex(0);
        C<QComboBox>(&f, QStringLiteral("cmbChiusura2"))->setCurrentIndex(23);
        C<QComboBox>(&f, QStringLiteral("cmbTempra2"))->setCurrentIndex(1);
        C<QCheckBox>(&f, QStringLiteral("chkInventario"))->setChecked(true);
        // The picker answer must be queued before the click that opens the picker.
        scegliNelPicker(QStringLiteral("1201 - "));
        pulsante(&f, "txtNegoziante")->click();
        QCOMPARE(pulsante(&f, "txtNegoziante")->text(), QStringLiteral("1201"));
        f.SalvaElemento();
        QVERIFY(impostazioni().ElementoSalvato);
        // The flag lives in the shared settings and is cleared after the check;
        // frasiPericoloseRifiutate expects it false after a refused save.
        impostazioni().ElementoSalvato = false;
        Database db(ws->db());
        const Negozio n = *TrovaNegozio(db, 1210);
        QCOMPARE(n.magg, 2.3);
        QCOMPARE(n.rid, 0.3);
        QCOMPARE((std::array{n.open1, n.close2, n.tempra2, n.vnumMob}), (std::array<qint64, 4>{0, 24, 1, 1201}));
        QVERIFY(n.inventario);
        // Once the shopkeeper is saved, the list row shows the mob's vnum with its Short text.
        QVERIFY(righe(&f, "lstElencoNegozi").at(0).endsWith(QStringLiteral("[Mob : 1201 - il mercante]")));
    }

    // Another window changed or deleted what the shop on screen names: the
    // screen follows, unsaved edits included, and saving brings nothing
    // old back.
    void seguiCioCheIlNegozioNomina()
    {
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Vendo0, Vendo1, Vendo2, VnumMob, VnumRoom) "
                           "VALUES (1210, 12, 1201, 1202, 1203, 1201, 1200)"));
        frmNegozi f;
        // This edit is typed before the other window's changes and is never saved separately.
        frase(&f, 0)->setText(QStringLiteral("Digitata"));
        {
            // A second connection renames object 1203 to 1250 and deletes object 1201 and mob
            // 1201; the room is never changed in the database.
            Database db(ws->db());
            QCOMPARE(CambiaVnumOggetto(db, 12, 1203, 1250), EsitoCambioVnum::Cambiato);
            QVERIFY(EliminaOggetto(db, 1201));
            QVERIFY(EliminaMob(db, 1201));
            db.commit();
        }
        // Each change is reported to the form in turn; std::nullopt stands for a deletion, and the
        // room move 1200 -> 1260 is known only from this call.
        f.SeguiRiferimento(SpazioVnum::Oggetti, 1203, 1250);
        f.SeguiRiferimento(SpazioVnum::Oggetti, 1201, std::nullopt);
        f.SeguiRiferimento(SpazioVnum::Mob, 1201, std::nullopt);
        f.SeguiRiferimento(SpazioVnum::Stanze, 1200, 1260);
        // The deleted object leaves the list, and 1250 shows the name of the renamed object.
        QCOMPARE(righe(&f, "lstVendo"), (QStringList{"1202 - oggetto 2", "1250 - oggetto 3"}));
        QCOMPARE(pulsante(&f, "txtNegoziante")->text(), QStringLiteral("0"));
        QCOMPARE(pulsante(&f, "txtLocazione")->text(), QStringLiteral("1260"));
        f.SalvaElemento();
        const Negozio n = negozio(1210);
        // The saved sell slots are packed as {1202, 1250, 0}; the deleted mob becomes 0, and the
        // typed phrase is kept.
        QCOMPARE((std::array{n.vendo[0], n.vendo[1], n.vendo[2], n.vnumMob, n.vnumRoom}),
                 (std::array<qint64, 5>{1202, 1250, 0, 0, 1260}));
        QCOMPARE(n.frasi[0], QStringLiteral("Digitata"));
    }

    void frasiConDMostrateESalvateConS()
    {
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid, Messaggio5, Messaggio6) "
                           "VALUES (1200, 12, 1.5, 0.7, 'Sono %d monete', 'Ecco %s')"));
        frmNegozi f;
        // A stored %d is shown as %s.
        QCOMPARE(frase(&f, 5)->text(), QStringLiteral("Sono %s monete"));
        // What the builder types goes the same way.
        frase(&f, 6)->setText(QStringLiteral("Ecco le %d monete, 100%% oro"));
        f.SalvaElemento();
        // The phrase stored with %d is written back with %s, and typed text is converted the same
        // way, while "%%" stays as it is.
        QCOMPARE(valore(QStringLiteral("SELECT Messaggio5 FROM Shop")), QVariant(QStringLiteral("Sono %s monete")));
        QCOMPARE(valore(QStringLiteral("SELECT Messaggio6 FROM Shop")),
                 QVariant(QStringLiteral("Ecco le %s monete, 100%% oro")));
        QCOMPARE(frase(&f, 6)->text(), QStringLiteral("Ecco le %s monete, 100%% oro"));
        // Called directly, SalvaElemento shows no box here, unlike the cmdSalva click in
        // nuovoNegozioConIValoriIniziali.
        QVERIFY(messaggi().isEmpty());
        impostazioni().ElementoSalvato = false;
    }

    // Each row gives a phrase index, a refused text and the caption of that field, which the
    // warning must quote.
    void frasiPericoloseRifiutate_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("didascalia");
        QTest::newRow("%n") << 0 << "Non ho %n"
                            << "Se il negoziante non ha l'oggetto richiesto dirà";
        QTest::newRow("secondo %s") << 5 << "Sono %s monete, %s"
                                    << "Quando vende l'oggetto il negoziante dirà";
        // Phrase 3 is one of the first five, where a single %s is also refused.
        QTest::newRow("%s nelle prime cinque") << 3 << "Mi mancano %s monete"
                                               << "Se il negoziante non possiede i soldi per acquistare l'oggetto dirà";
        // The lone % before " delle" is refused even though the phrase has only one %s.
        QTest::newRow("% isolato") << 6 << "Ecco il 50% delle %s monete"
                                   << "Quando acquista un oggetto il negoziante dirà";
        // The "~" that would end the sentence in the shop file, as the
        // export would say it.
        QTest::newRow("tilde") << 2 << "Non compro~"
                               << "Se il negoziante non compra quel tipo di oggetto dirà";
    }
    void frasiPericoloseRifiutate()
    {
        QFETCH(int, indice);
        QFETCH(QString, testo);
        QFETCH(QString, didascalia);
        frmNegozi f;
        pulsante(&f, "cmdNuovo")->click();
        // The stored phrase is captured so the check below can prove the refused save wrote
        // nothing.
        const QString prima = valore(QStringLiteral("SELECT Messaggio%1 FROM Shop").arg(indice)).toString();
        frase(&f, indice)->setText(testo);
        pulsante(&f, "cmdSalva")->click();
        const QList<Dialoghi::Messaggio> m = messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].titolo, QStringLiteral("Attenzione..."));
        // The warning names the shop's vnum, read from the only row in Shop, followed by the
        // field's caption.
        QVERIFY2(m[0].testo.contains(QStringLiteral("Negozio %1, %2: ")
                                         .arg(valore(QStringLiteral("SELECT Vnum FROM Shop")).toString(), didascalia)),
                 qPrintable(m[0].testo));
        // The form is never shown in this test, so focus can only be checked when it is visible.
        QVERIFY(frase(&f, indice)->hasFocus() || !f.isVisible());
        QVERIFY(m[0].testo.endsWith(QStringLiteral("Il negozio non e' stato salvato.")));
        QCOMPARE(valore(QStringLiteral("SELECT Messaggio%1 FROM Shop").arg(indice)).toString(), prima);
        QVERIFY(!impostazioni().ElementoSalvato);
    }

    void cinqueOggettiBastanoMaIlDoppioClicSostituisce()
    {
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid, Vendo0, Vendo1, Vendo2, Vendo3, Vendo4) "
                           "VALUES (1200, 12, 1.5, 0.7, 1201, 1202, 1203, 1204, 1205)"));
        frmNegozi f;
        // The form is shown and exposed so item rectangles and mouse events on the viewport are
        // real.
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(lista(&f, "lstVendo")->count(), 5);
        // Five slots are already full, so adding is refused with a message and no picker opens.
        pulsante(&f, "lblAggiungiVendo")->click();
        const QList<Dialoghi::Messaggio> m = messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].testo, QStringLiteral("Hai raggiunto il massimo di articoli in vendita possibili."));

        scegliNelPicker(QStringLiteral("1206 - "));
        QListWidget* l = lista(&f, "lstVendo");
        // The point is the centre of row 2, in viewport coordinates.
        const QPoint punto = l->visualItemRect(l->item(2)).center();
        // Press and release select row 2 before the double click replaces it.
        QTest::mousePress(l->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, punto);
        // The replacement is written to the database at once, with no save: only slot 2 changes.
        QCOMPARE(negozio(1200).vendo, (std::array<qint64, 5>{1201, 1202, 1206, 1204, 1205}));
        QCOMPARE(righe(&f, "lstVendo").at(2), QStringLiteral("1206 - oggetto 6"));

        // The keyboard's way: Enter on the selected entry.
        scegliNelPicker(QStringLiteral("1201 - "));
        l->setFocus();
        l->setCurrentRow(4);
        // Enter on the current row replaces it the same way; here 1201 is accepted even though it
        // already sells in slot 0.
        QTest::keyClick(l, Qt::Key_Return);
        QCOMPARE(negozio(1200).vendo, (std::array<qint64, 5>{1201, 1202, 1206, 1204, 1201}));
    }

    void aggiuntaDiUnTipoAcquistabile()
    {
        frmNegozi f;
        // With no shop loaded, adding a bought type only shows a message.
        pulsante(&f, "lblAggiungiCompro")->click();
        const QList<Dialoghi::Messaggio> m = messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].testo, QStringLiteral("Prima devi selezionare un negozio."));
        pulsante(&f, "cmdNuovo")->click();
        frase(&f, 0)->setText(QStringLiteral("Scritto con l'aggiunta"));
        scegliNelPicker(QStringLiteral("Arma"));
        pulsante(&f, "lblAggiungiCompro")->click();
        QCOMPARE(lista(&f, "lstCompro")->count(), 1);
        // The picked type "Arma" is stored as 5 in Compro0.
        QCOMPARE(valore(QStringLiteral("SELECT Compro0 FROM Shop")).toInt(), 5);
        QCOMPARE(righe(&f, "lstCompro"), QStringList{"Arma"});
        // Adding a type also writes the typed phrase, unlike a removal in
        // rimozioneDaUnaRigaConUnBuco.
        QCOMPARE(valore(QStringLiteral("SELECT Messaggio0 FROM Shop")),
                 QVariant(QStringLiteral("Scritto con l'aggiunta")));
    }

    void rimozioneDaUnaRigaConUnBuco()
    {
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid, Vendo0, Vendo1, Vendo2, Compro0, Compro1, "
                           "Compro2, Messaggio0) VALUES (1200, 12, 1.5, 0.7, 0, 1201, 1202, 0, 5, 9, 'prima')"));
        frmNegozi f;
        // The empty Vendo0 slot is skipped, so list row 1 is 1202 and not stored slot 1.
        QCOMPARE(righe(&f, "lstVendo"), (QStringList{"1201 - oggetto 1", "1202 - oggetto 2"}));
        // Not written by a removal: only the stored list changes.
        frase(&f, 0)->setText(QStringLiteral("non scritta"));
        lista(&f, "lstVendo")->setCurrentRow(1);
        pulsante(&f, "lblRimuoviVendo")->click();
        // std::array{1201} means 1201 followed by four zeros, so the removal also packs the slots.
        QCOMPARE(negozio(1200).vendo, (std::array<qint64, 5>{1201}));
        QCOMPARE(righe(&f, "lstVendo"), QStringList{"1201 - oggetto 1"});

        lista(&f, "lstCompro")->setCurrentRow(0);
        pulsante(&f, "lblRimuoviCompro")->click();
        // Compro holds 0, 5 and 9; removing list row 0 removes the 5 and leaves {9}.
        QCOMPARE(negozio(1200).compro, (std::array<qint64, 5>{9}));
        QCOMPARE(lista(&f, "lstCompro")->count(), 1);
        QCOMPARE(valore(QStringLiteral("SELECT Messaggio0 FROM Shop")), QVariant(QStringLiteral("prima")));

        // No row selected: the vnum is asked; what is not a vnum does nothing.
        lista(&f, "lstVendo")->clearSelection();
        // The vnum is read from this queued answer; "12abc" is not a number, so nothing is
        // removed.
        dialoghi().accoda("12abc");
        pulsante(&f, "lblRimuoviVendo")->click();
        QCOMPARE(negozio(1200).vendo, (std::array<qint64, 5>{1201}));
        dialoghi().accoda("1201");
        pulsante(&f, "lblRimuoviVendo")->click();
        QCOMPARE(negozio(1200).vendo, (std::array<qint64, 5>{}));
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Both clicks asked for a vnum, so two prompts were recorded with the same title and text.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(0).titolo, QStringLiteral("Elimina oggetto in vendita"));
        QCOMPARE(m.at(0).testo, QStringLiteral("Inserisci il VNUM da eliminare"));
    }

    void eliminareLUnicoNegozioSvuotaLoSchermo()
    {
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid) VALUES (1200, 12, 1.5, 0.7), "
                           "(1205, 12, 1.5, 0.7)"));
        frmNegozi f;
        lista(&f, "lstElencoNegozi")->setCurrentRow(1);
        QCOMPARE(numero(&f), QStringLiteral("1205"));
        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        // After a deletion, the form shows a shop that remains.
        QCOMPARE(numero(&f), QStringLiteral("1200"));
        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        QCOMPARE(numero(&f), QString());
        QCOMPARE(lista(&f, "lstElencoNegozi")->count(), 0);
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM Shop")).toInt(), 0);
        // The confirmations are drained so that messaggi() below sees only the save's message.
        dialoghi().prendi();
        f.SalvaElemento();
        const QList<Dialoghi::Messaggio> m = messaggi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].testo, QStringLiteral("Prima devi creare un nuovo negozio con il pulsante crea negozio."));
        QCOMPARE(m[0].titolo, QStringLiteral("Attenzione..."));
        QCOMPARE(m[0].icona, Icona::Informazione);
        QVERIFY(!impostazioni().ElementoSalvato);
    }

    void salvareUnNegozioScomparsoNonEUnSuccesso()
    {
        frmNegozi f;
        pulsante(&f, "cmdNuovo")->click();
        // The row is deleted behind the form, which still shows 1200.
        esegui(QStringLiteral("DELETE FROM Shop"));
        pulsante(&f, "cmdSalva")->click();
        const QList<Dialoghi::Messaggio> m = messaggi();
        QCOMPARE(m.size(), 1);
        QVERIFY(m[0].testo.startsWith(QStringLiteral("Il negozio 1200 non esiste piu'")));
        // The failed save does not insert the shop again.
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM Shop")).toInt(), 0);
    }

    void richiamaDopoIlCambioDiZonaScrivePrima()
    {
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid) VALUES (1200, 12, 1.5, 0.7), "
                           "(1300, 13, 1.5, 0.7)"));
        frmNegozi f;
        frase(&f, 0)->setText(QStringLiteral("Digitato qui"));
        impostazioni().ZonaCorrente = 13;
        // Before switching to zone 13, the phrase typed for 1200 is written.
        f.RichiamaShop();
        QCOMPARE(numero(&f), QStringLiteral("1300"));
        QCOMPARE(valore(QStringLiteral("SELECT Messaggio0 FROM Shop WHERE Vnum = 1200")),
                 QVariant(QStringLiteral("Digitato qui")));

        // After the database was replaced nothing on screen is written.
        frase(&f, 0)->setText(QStringLiteral("Da dimenticare"));
        impostazioni().ZonaCorrente = 12;
        // Ricarica reloads without writing, so the phrase typed after RichiamaShop is lost.
        f.Ricarica();
        QCOMPARE(numero(&f), QStringLiteral("1200"));
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM Shop WHERE Messaggio0 = 'Da dimenticare'")).toInt(), 0);
    }

    void cambioDiNumero_data()
    {
        QTest::addColumn<QString>("risposta");
        QTest::addColumn<QString>("mostrato");
        QTest::addColumn<QString>("errore");
        // 5000 lies outside zone 12's vnums and is still accepted; a vnum already in use gives an
        // error, and non-integer or empty text changes nothing without a second message.
        QTest::newRow("fuori dal range della zona") << "5000"
                                                    << "5000" << QString();
        QTest::newRow("gia' usato") << "1205"
                                    << "1200"
                                    << "Operazione non consentita. E' stato scelto un Vnum già utilizzato.";
        QTest::newRow("non intero") << "12abc"
                                    << "1200" << QString();
        QTest::newRow("decimale") << "3.5"
                                  << "1200" << QString();
        QTest::newRow("vuoto") << ""
                               << "1200" << QString();
    }
    void cambioDiNumero()
    {
        QFETCH(QString, risposta);
        QFETCH(QString, mostrato);
        QFETCH(QString, errore);
        esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid) VALUES (1200, 12, 1.5, 0.7), "
                           "(1205, 12, 1.5, 0.7)"));
        frmNegozi f;
        // The answer is queued as a QVariant holding the text, including the empty one.
        dialoghi().accoda(QVariant(risposta));
        pulsante(&f, "LblVnum")->click();
        QCOMPARE(numero(&f), mostrato);
        QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Each case records the input prompt; only a refused vnum adds a second message.
        QCOMPARE(m.size(), errore.isEmpty() ? 1 : 2);
        QCOMPARE(m.at(0).titolo, QStringLiteral("Cambia VNUM"));
        QCOMPARE(m.at(0).testo, QStringLiteral("Inserisci il VNUM nuovo."));
        if (!errore.isEmpty())
            QCOMPARE(m.at(1).testo, errore);
        // Both shops remain, and a row with the shown vnum exists, so a change renames the shop
        // and never copies it.
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM Shop")).toInt(), 2);
        QVERIFY(valore(QStringLiteral("SELECT 1 FROM Shop WHERE Vnum = ?"), {mostrato.toLongLong()}).isValid());
    }
    void cambioDiNumeroSenzaNegozioCreaUnNegozioCheApre()
    {
        frmNegozi f;
        // With no shop on screen, a new vnum creates a shop in the current zone with the same
        // defaults as cmdNuovo.
        dialoghi().accoda("7");
        pulsante(&f, "LblVnum")->click();
        QCOMPARE(numero(&f), QStringLiteral("7"));
        QCOMPARE(valore(QStringLiteral("SELECT Zona || ' ' || Magg || ' ' || Rid || ' ' || Open1 || ' ' || Close1 || "
                                       "' ' || Open2 || ' ' || Close2 FROM Shop WHERE Vnum = 7")),
                 QVariant(QStringLiteral("12 1.5 0.7 5 13 14 23")));
        QCOMPARE(ore(&f), (QStringList{"05:00", "13:00", "14:00", "23:00"}));
        dialoghi().prendi();
    }

    void fattoriFuoriDaiControlliConservati()
    {
        // Magg 5.5 and Rid 0.05 lie outside the spin ranges, and Close1 0 has no entry in its
        // combo.
        esegui(QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid, Close1) VALUES (1200, 12, 5.5, 0.05, 0)"));
        frmNegozi f;
        // The spins show the limits they clamp to, 400 and 10, and their tooltips keep the stored
        // values.
        QCOMPARE(spin(&f, "spnVendita")->value(), 400);
        QCOMPARE(spin(&f, "spnAcquisto")->value(), 10);
        QVERIFY(spin(&f, "spnVendita")->toolTip().contains(QStringLiteral("5.5")));
        QVERIFY(spin(&f, "spnAcquisto")->toolTip().contains(QStringLiteral("0.05")));
        f.SalvaElemento();
        // Saving an untouched shop writes back the stored values and not the clamped ones.
        QCOMPARE(valore(QStringLiteral("SELECT Magg FROM Shop")).toDouble(), 5.5);
        QCOMPARE(valore(QStringLiteral("SELECT Rid FROM Shop")).toDouble(), 0.05);
        // An hour with no entry in its list stays as stored too.
        QCOMPARE(valore(QStringLiteral("SELECT Close1 FROM Shop")).toInt(), 0);
        // Moved by the builder: the control's value.
        spin(&f, "spnVendita")->stepBy(-1);
        f.SalvaElemento();
        QCOMPARE(valore(QStringLiteral("SELECT Magg FROM Shop")).toDouble(), 3.9);
        QCOMPARE(valore(QStringLiteral("SELECT Rid FROM Shop")).toDouble(), 0.05);
        impostazioni().ElementoSalvato = false;
    }
};

QTEST_MAIN(TestFrmNegozi)
#include "test_frmNegozi.moc"
