// The object editor, driven through its named controls and the dialog
// service: browsing, saving, the typing rules, types and values, the
// modifier slots, duplicate, delete and the change of vnum.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/objects/frmOggetti.h"
#include "editors/objects/frmOggettoModificatore.h"
#include "editors/objects/frmOggettoValore.h"
#include "editors/testi/frmExtradescrizione.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "objects/oggetti.h"
#include "store/database.h"
#include "store/riferimenti.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace nolk;

namespace {

// Finds a child control by object name and stops the whole test run with qFatal if it is missing,
// so a renamed control fails loudly instead of giving a null pointer.
template <class T>
T* C(QObject* w, const QString& nome)
{
    T* c = w->findChild<T*>(nome);
    if (!c)
        qFatal("no control %s", qPrintable(nome));
    return c;
}
QLineEdit* casella(QObject* w, const char* nome)
{
    return C<QLineEdit>(w, QLatin1String(nome));
}
QAbstractButton* pulsante(QObject* w, const char* nome)
{
    return C<QAbstractButton>(w, QLatin1String(nome));
}
// Text of the named QLabel, used for captions and the computed summaries the window writes.
QString etichetta(QObject* w, const char* nome)
{
    return C<QLabel>(w, QLatin1String(nome))->text();
}

// Each call opens its own connection and returns the first column of the first row as a string, so
// it reads only what has been written to the database.
QString valore(const QString& db, const char* sql)
{
    Database d(db);
    return d.valore(QString::fromLatin1(sql)).toString();
}

// Drains every record the dialog service holds and keeps only those of type "messaggio" as "title
// | text"; a call with the result unused empties the queue.
QStringList messaggi()
{
    QStringList t;
    for (const Dialoghi::Messaggio& m : dialoghi().prendi())
        if (m.tipo == u"messaggio")
            t << m.titolo + QStringLiteral(" | ") + m.testo;
    return t;
}

}  // namespace

// Qt test fixture for the object editor; each slot gets a fresh workspace with zone 12 and objects
// 1200, 1201 and 1202, and cleanup fails the test on any recorded dialog problem.
class TestFrmOggetti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Runs one statement and commits it at once, so a window already open sees the change on its
    // next read.
    void sql(const char* testo)
    {
        Database db(ws->db());
        db.esegui(QString::fromLatin1(testo));
        db.commit();
    }

private slots:
    // Zone 12 with a full weapon 1200, a row of NULL columns 1201 and a
    // metal ring 1202 with modifiers in slots 2 and 4.
    void init()
    {
        // Unlike the note test, reimposta is called with true here.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), true);
        dialoghi().attivaModalitaTest();
        {
            Database db(ws->db());
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
            // The weapon's Val1 to Val4 (40, 2, 6, 3) are what the first test reads back as a 40%
            // breakage and 2d6 damage; its SpecProc and MUDprg are checked again after
            // duplication.
            db.esegui(QStringLiteral(
                "INSERT INTO Obj (Vnum, Zone, Keywords, Short, Long, Action, Type, Flag, Proprieta2, Wear, Val1, Val2, "
                "Val3, Val4, Peso, Tendenza_peso, Costo, Affitto, LivelloMin, LivelloMax, Durata, Sex, TipoMetallo, "
                "QuantitaMetallo, SpecProc, Param1, MUDprg, Corretto) VALUES (1200, 12, 'spada', 'una spada', "
                "'Una spada e'' qui.', 'azione', 5, 4, 3, 32768 + 8193, 40, 2, 6, 3, 12, 2, 500, 6000, 10, 30, 150, "
                "1, 3, 20, 1, 7, '>in_file_prog x~', 1)"));
            // Every column except Vnum and Zone is NULL, to show how the window fills empty data
            // and what it stores after.
            db.esegui(QStringLiteral(
                "INSERT INTO Obj (Vnum, Zone, Keywords, Short, Long, Action, Type, Flag, Proprieta2, Wear, Val1, Val2, "
                "Val3, Val4, Peso, Tendenza_peso, Costo, Affitto, LivelloMin, LivelloMax, Durata, Sex, TipoMetallo, "
                "QuantitaMetallo, SpecProc, MUDprg, Corretto) VALUES (1201, 12, NULL, NULL, NULL, NULL, NULL, NULL, "
                "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                "NULL, NULL, NULL)"));
            // Only Apply2/Mod2 (17, -2) and Apply4/Mod4 (26, 5) are set, leaving modifier slots 1
            // and 3 unset; it also carries a metal type and quantity that a save clears.
            db.esegui(QStringLiteral(
                "INSERT INTO Obj (Vnum, Zone, Keywords, Short, Type, Flag, Wear, Val1, LivelloMin, LivelloMax, "
                "TipoMetallo, QuantitaMetallo, Apply2, Mod2, Apply4, Mod4) VALUES (1202, 12, 'anello', 'un anello', "
                "9, 0, 3, 4, 1, 50, 3, 20, 17, -2, 26, 5)"));
            db.commit();
        }
        // Set after the commit and before any window exists, so every frmOggetti below opens on
        // zone 12.
        impostazioni().ZonaCorrente = 12;
    }
    void cleanup()
    {
        // A recorded problem fails the test; the handler is reset before the workspace goes.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().suFinestra({});
        ws.reset();
    }

    // The window opens on the lowest vnum of the current zone, 1200, and fills its boxes and
    // computed labels from that row.
    void siApreSulPrimoOggetto()
    {
        frmOggetti f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Nolk Editor 2027 - Modulo di creazione degli oggetti"));
        QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1200));
        QCOMPARE(C<QListWidget>(&f, QStringLiteral("lstElencoOggetti"))->item(0)->text(),
                 QStringLiteral("1200  -  una spada"));
        QCOMPARE(casella(&f, "txtNomi")->text(), QStringLiteral("spada"));
        QCOMPARE(etichetta(&f, "lblValore_1"), QStringLiteral("Numero di dadi"));
        QCOMPARE(casella(&f, "txtValori_0")->text(), QStringLiteral("40"));
        // The first value box stays enabled for this weapon, matching the breakage given in the
        // summary.
        QVERIFY(casella(&f, "txtValori_0")->isEnabled());  // can be thrown
        QCOMPARE(etichetta(&f, "lblSpiegaValori"),
                 QStringLiteral("Arma di tipo (Taglio - Tagliare) con danno 2d6 (danno medio=7). Se lanciata, la "
                                "rottura e' del 40%."));
        QCOMPARE(casella(&f, "txtTipoMetallo")->text(), QStringLiteral("Platino"));
        QCOMPARE(casella(&f, "txtQuantitaMetallo")->text(), QStringLiteral("20"));
        QCOMPARE(etichetta(&f, "LblAffitto"), QStringLiteral("raro"));
        QCOMPARE(etichetta(&f, "LblDurata"), QStringLiteral("medio-alta"));
        QVERIFY(C<QRadioButton>(&f, QStringLiteral("optPesante"))->isChecked());
        QVERIFY(!C<QRadioButton>(&f, QStringLiteral("optPesante"))->isEnabled());  // weapons ignore it
        // The Wear value of 1200 is listed as three wear positions.
        QCOMPARE(C<QListWidget>(&f, QStringLiteral("lstPosizioni"))->count(), 3);
    }

    // Browsing between objects must reset every box from the row shown, never keep what the
    // previous object left.
    void sfogliareNonPortaValoriDaUnOggettoAllAltro()
    {
        {
            frmOggetti f;
            // The NULL row shows "0" in numeric boxes and an empty text in the metal and name
            // boxes.
            pulsante(&f, "CmdNext")->click();
            QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1201));
            QCOMPARE(casella(&f, "txtNomi")->text(), QString());
            QCOMPARE(casella(&f, "txtValori_0")->text(), QStringLiteral("0"));
            QCOMPARE(casella(&f, "TxtPeso")->text(), QStringLiteral("0"));
            QCOMPARE(casella(&f, "txtQuantitaMetallo")->text(), QString());
            QCOMPARE(C<QListWidget>(&f, QStringLiteral("lstProprieta1"))->count(), 0);
            QVERIFY(!C<QLabel>(&f, QStringLiteral("ImgSpecYes"))->isVisibleTo(&f));
            QVERIFY(!C<QAbstractButton>(&f, QStringLiteral("chkElementoCorretto"))->isChecked());
            // An object nobody can name is not stored: the builder names it,
            // and the rest is stored as shown.
            pulsante(&f, "CmdNext")->click();
            QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1201));
            QVERIFY(messaggi().join(u'\n').contains(QStringLiteral("Oggetto 1201, Nomi: e' vuoto")));
            casella(&f, "txtNomi")->setText(QStringLiteral("cosa"));
            // Once named, moving on stores 1201 and moving back shows the stored name.
            pulsante(&f, "CmdNext")->click();
            pulsante(&f, "CmdPrevious")->click();
            QCOMPARE(casella(&f, "txtNomi")->text(), QStringLiteral("cosa"));
        }
        // The inner block has already destroyed the window, so the rows are read with no editor
        // open.
        Database db(ws->db());
        const std::optional<Oggetto> vuoto = TrovaOggetto(db, 1201);
        QCOMPARE(vuoto->nomi, QStringLiteral("cosa"));
        // The NULL columns of 1201 are stored as zero, not as the weapon's values seen just
        // before.
        QCOMPARE(vuoto->valori, (std::array<qint64, 4>{0, 0, 0, 0}));
        QCOMPARE(vuoto->indossabile, qint64(0));
        QCOMPARE(vuoto->costo, qint64(0));
        QCOMPARE(vuoto->corretto, false);
        const std::optional<Oggetto> spada = TrovaOggetto(db, 1200);
        QCOMPARE(spada->nomi, QStringLiteral("spada"));
        QCOMPARE(spada->valori, (std::array<qint64, 4>{40, 2, 6, 3}));
        QCOMPARE(spada->affitto, qint64(6000));
        QCOMPARE(spada->procedura, qint64(1));
        // Nothing else was queued by browsing or by closing the window.
        QCOMPARE(messaggi(), QStringList());
    }

    void salvaScriveLoSchermoESegnalaLaScomparsa()
    {
        frmOggetti f;
        casella(&f, "txtNomi")->setText(QStringLiteral("spada corta"));
        pulsante(&f, "cmdSalva")->click();
        // A save through cmdSalva confirms with exactly one message and writes the edited names.
        QCOMPARE(messaggi(),
                 QStringList{QStringLiteral("Salvataggio oggetto | L'elemento e' stato salvato con successo.")});
        QCOMPARE(valore(ws->db(), "SELECT Keywords FROM Obj WHERE Vnum = 1200"), QStringLiteral("spada corta"));
        // The metal of a non-metallic object is cleared by the next save.
        pulsante(&f, "CmdLast")->click();
        pulsante(&f, "cmdSalva")->click();
        // Discards the confirmation of the second save.
        messaggi();
        QCOMPARE(valore(ws->db(), "SELECT TipoMetallo || ' ' || QuantitaMetallo FROM Obj WHERE Vnum = 1202"),
                 QStringLiteral("0 0"));

        // The row is deleted behind the window; the next save warns once and does not recreate it.
        sql("DELETE FROM Obj WHERE Vnum = 1202");
        pulsante(&f, "cmdSalva")->click();
        const QStringList m = messaggi();
        QCOMPARE(m.size(), 1);
        QVERIFY(m[0].startsWith(QStringLiteral("Attenzione... | L'oggetto 1202 non esiste piu' nel database")));
        QCOMPARE(valore(ws->db(), "SELECT COUNT(*) FROM Obj WHERE Vnum = 1202"), QStringLiteral("0"));
    }

    void valoriCheIControlliNonMostrano()
    {
        // Type 45 has no entry in the type combo, so the combo shows nothing (index -1).
        sql("UPDATE Obj SET Type = 45, Tendenza_peso = 7 WHERE Vnum = 1201");
        frmOggetti f;
        QVERIFY(f.LeggiOggetto(1201));
        QCOMPARE(C<QComboBox>(&f, QStringLiteral("cmbTipo"))->currentIndex(), -1);
        // Saving must keep both the type and the weight tendency the controls could not show.
        f.SalvaElemento();
        QCOMPARE(valore(ws->db(), "SELECT Type || ' ' || Tendenza_peso FROM Obj WHERE Vnum = 1201"),
                 QStringLiteral("45 7"));
    }

    // What is typed stays as typed until the box is left; then the
    // window's corrections apply (a step of 5 for the metal quantity, the
    // limits of weight and levels, the values one object value bounds).
    void correzioniAllUscita_data()
    {
        // Column meanings: tipo is a combo index set before typing; nome is the box typed into;
        // digitato are the keys; scrivendo is the text while typing; uscendo is the text after
        // Return.
        QTest::addColumn<int>("tipo");  // -1: the object as stored
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("scrivendo");
        QTest::addColumn<QString>("uscendo");
        QTest::addColumn<QString>("altra");  // "box=text" another box holds afterwards, or ""
        // The metal quantity goes to the nearest step of 5 on leaving: 7 becomes 5 and 98 becomes
        // 100.
        QTest::newRow("metallo 7") << -1 << "txtQuantitaMetallo"
                                   << "7"
                                   << "7"
                                   << "5"
                                   << "";
        QTest::newRow("metallo 98") << -1 << "txtQuantitaMetallo"
                                    << "98"
                                    << "98"
                                    << "100"
                                    << "";
        // Letters are refused keystroke by keystroke, so the box stays empty even after leaving.
        QTest::newRow("metallo lettere") << -1 << "txtQuantitaMetallo"
                                         << "ab"
                                         << ""
                                         << ""
                                         << "";
        // Weight above 9999 is cut to 9999 on leaving, not while typing.
        QTest::newRow("peso oltre il massimo") << -1 << "TxtPeso"
                                               << "12000"
                                               << "12000"
                                               << "9999"
                                               << "";
        // An empty maximum level becomes 1 on leaving.
        QTest::newRow("livello vuoto") << -1 << "txtLivelloMax"
                                       << ""
                                       << ""
                                       << "1"
                                       << "";
        // Armour 5: typing 10 as its maximum is 10, not 1 raised to 5 and
        // then 50.
        QTest::newRow("CA massima 10") << 9 << "txtValori_1"
                                       << "10"
                                       << "10"
                                       << "10"
                                       << "txtValori_0=5";
        QTest::newRow("CA massima 3") << 9 << "txtValori_1"
                                      << "3"
                                      << "3"
                                      << "5"
                                      << "txtValori_0=5";
        // A wand: clearing the maximum to type another leaves the charges
        // left alone until the box is left.
        QTest::newRow("cariche massime 8") << 3 << "txtValori_1"
                                           << "8"
                                           << "8"
                                           << "8"
                                           << "txtValori_2=5";
        QTest::newRow("cariche massime 2") << 3 << "txtValori_1"
                                           << "2"
                                           << "2"
                                           << "2"
                                           << "txtValori_2=2";
    }
    // Runs one row of correzioniAllUscita_data.
    void correzioniAllUscita()
    {
        QFETCH(int, tipo);
        QFETCH(QString, nome);
        QFETCH(QString, digitato);
        QFETCH(QString, scrivendo);
        QFETCH(QString, uscendo);
        QFETCH(QString, altra);
        frmOggetti f;
        // The type is chosen by index and its handler is called directly, then the first three
        // values are set to 5 as the row comments describe.
        if (tipo >= 0) {
            C<QComboBox>(&f, QStringLiteral("cmbTipo"))->setCurrentIndex(tipo);
            f.cmbTipo_Click();
            // CA 5 / maximum charges 5 and 5 left.
            casella(&f, "txtValori_0")->setText(QStringLiteral("5"));
            casella(&f, "txtValori_1")->setText(QStringLiteral("5"));
            casella(&f, "txtValori_2")->setText(QStringLiteral("5"));
        }
        QLineEdit* c = C<QLineEdit>(&f, nome);
        QVERIFY(c->isEnabled());
        // Selecting all and pressing Backspace clears the box as a user would, so any correction
        // tied to editing runs on the empty text too.
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        // For the wand rows, an emptied maximum must not yet lower the charges left.
        if (!altra.isEmpty() && tipo == 3)
            QCOMPARE(casella(&f, "txtValori_2")->text(), QStringLiteral("5"));
        QTest::keyClicks(c, digitato);
        QCOMPARE(c->text(), scrivendo);
        // Return stands for leaving the box; the corrections apply only now.
        QTest::keyClick(c, Qt::Key_Return);
        QCOMPARE(c->text(), uscendo);
        // The "box=text" pair is split at the first '=' into the other box's name and its expected
        // text.
        if (!altra.isEmpty())
            QCOMPARE(C<QLineEdit>(&f, altra.section(u'=', 0, 0))->text(), altra.section(u'=', 1));
    }

    // What the object's world file or its "+" helpers cannot take is
    // refused at save, naming the field; nothing is stored.
    void rifiutiAlSalvataggio_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("caselle");  // box=text pairs
        QTest::addColumn<QString>("errore");
        // Each row names the type index, the boxes to fill and the part of the warning that must
        // name the field; -1 keeps the stored type.
        QTest::newRow("armatura 99") << 9 << QStringList{"txtValori_0=99"}
                                     << "Il valore 99 non e' valido per il campo \"CA\": sono ammessi numeri interi da "
                                        "-15 a 15.";
        QTest::newRow("capienza molto")
            << 15 << QStringList{"txtValori_0=molto"}
            << "Il valore \"molto\" non e' un numero valido per il campo \"Capienza in libbre\".";
        QTest::newRow("livello minimo oltre il massimo")
            << -1 << QStringList{"txtLivelloMin=40", "txtLivelloMax=20"}
            << "Il livello minimo (40) e' piu' alto del livello massimo (20): nessun personaggio potrebbe usare "
               "l'oggetto.";
        QTest::newRow("nomi vuoti") << -1 << QStringList{"txtNomi="} << "Oggetto 1200, Nomi: e' vuoto";
        QTest::newRow("descrizione lunga con tilde")
            << -1 << QStringList{"txtDescrizioneLunga=Una spada~"} << "Oggetto 1200, Descrizione lunga: contiene \"~\"";
    }
    void rifiutiAlSalvataggio()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, caselle);
        QFETCH(QString, errore);
        // Fingerprint of all object rows taken before the save; a row with NULL in any of these
        // columns, such as 1201, yields NULL and is left out by group_concat.
        const QString prima = valore(ws->db(), "SELECT group_concat(Type || Val1 || Keywords || LivelloMin) FROM Obj");
        frmOggetti f;
        if (tipo >= 0) {
            C<QComboBox>(&f, QStringLiteral("cmbTipo"))->setCurrentIndex(tipo);
            f.cmbTipo_Click();
        }
        // casella takes a const char*, so the box name is turned into Latin-1 for each pair.
        for (const QString& c : caselle)
            casella(&f, c.section(u'=', 0, 0).toLatin1().constData())->setText(c.section(u'=', 1));
        f.SalvaElemento();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // A refused save gives exactly one warning, naming the field and ending with the not-saved
        // sentence, and the fingerprint must match the one taken before.
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].titolo, QStringLiteral("Attenzione..."));
        QVERIFY2(m[0].testo.contains(errore), qPrintable(m[0].testo));
        QVERIFY(m[0].testo.endsWith(QStringLiteral("L'oggetto non e' stato salvato.")));
        QCOMPARE(valore(ws->db(), "SELECT group_concat(Type || Val1 || Keywords || LivelloMin) FROM Obj"), prima);
    }

    void cambiareTipoRiscriveIQuattroValori()
    {
        frmOggetti f;
        auto* tipo = C<QComboBox>(&f, QStringLiteral("cmbTipo"));
        // Index 15 is the container, whose captions and default values "1", "0", "-1" and an empty
        // fourth replace the weapon's.
        tipo->setCurrentIndex(15);
        f.cmbTipo_Click();
        QStringList didascalie, valori;
        for (const char* n : {"lblValore_0", "lblValore_1", "lblValore_2", "lblValore_3"})
            didascalie << etichetta(&f, n);
        for (const char* n : {"txtValori_0", "txtValori_1", "txtValori_2", "txtValori_3"})
            valori << casella(&f, n)->text();
        QCOMPARE(didascalie, (QStringList{QStringLiteral("Capienza in libbre"), QStringLiteral("Stato di chisura"),
                                          QStringLiteral("Chiave (vnum)"), QStringLiteral("Nessuno")}));
        QCOMPARE(valori, (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-1"), QString()}));
        // The unused fourth value disables both its box and its "+" button.
        QVERIFY(!casella(&f, "txtValori_3")->isEnabled());
        QVERIFY(!pulsante(&f, "cmdValori_3")->isEnabled());
        QCOMPARE(etichetta(&f, "lblSpiegaValori"), QStringLiteral("Il contenitore porta al massimo 1 libbre ed è "
                                                                  "senza particolari flag, e non ha chiave"));
        // A key's weight follows the tendency, and the options come alive.
        tipo->setCurrentIndex(18);
        f.cmbTipo_Click();
        QVERIFY(C<QRadioButton>(&f, QStringLiteral("optLeggero"))->isEnabled());
        QCOMPARE(etichetta(&f, "lblPesoAssegnato"), QStringLiteral("2"));  // heavy key
        C<QRadioButton>(&f, QStringLiteral("optLeggero"))->click();
        QCOMPARE(etichetta(&f, "lblPesoAssegnato"), QStringLiteral("0"));
        // A wand never holds more charges than its maximum.
        tipo->setCurrentIndex(3);
        f.cmbTipo_Click();
        casella(&f, "txtValori_1")->setText(QStringLiteral("3"));
        casella(&f, "txtValori_2")->setText(QStringLiteral("5"));
        QTest::keyClick(casella(&f, "txtValori_2"), Qt::Key_Return);
        QCOMPARE(casella(&f, "txtValori_2")->text(), QStringLiteral("3"));
    }

    void ilPiuApreIlSelettoreDelNumero()
    {
        frmOggetti f;
        // The handler rejects any other dialog, or a spin box not ranging 1 to 15 and holding the
        // dice count 2, so a mismatch shows as an unchanged box; otherwise it steps 2 up to 3 and
        // accepts.
        dialoghi().suFinestra([](QDialog* d) {
            auto* v = qobject_cast<frmOggettoValore*>(d);
            if (!v)
                return int(QDialog::Rejected);
            auto* spn = C<QSpinBox>(v, QStringLiteral("spnValore"));
            if (spn->minimum() != 1 || spn->maximum() != 15 || spn->value() != 2)
                return int(QDialog::Rejected);
            spn->stepUp();
            return int(QDialog::Accepted);
        });
        pulsante(&f, "cmdValori_1")->click();
        QCOMPARE(casella(&f, "txtValori_1")->text(), QStringLiteral("3"));
        // 3d6 averages 3 x 3.5 = 10.5; either decimal separator is accepted, since it depends on
        // the locale.
        QVERIFY(etichetta(&f, "lblSpiegaValori").contains(QStringLiteral("3d6 (danno medio=10,5)")) ||
                etichetta(&f, "lblSpiegaValori").contains(QStringLiteral("3d6 (danno medio=10.5)")));
    }

    void modificatori()
    {
        frmOggetti f;
        QVERIFY(f.LeggiOggetto(1202));
        // Slot buttons count from 0: lblSlot_1 shows database slot 2 (17, -2) and lblSlot_3 shows
        // slot 4 (26, 5); unset slots read "Non impostato".
        QCOMPARE(pulsante(&f, "lblSlot_1")->text(), QStringLiteral("Classe Armatura <-2>"));
        QCOMPARE(pulsante(&f, "lblSlot_3")->text(), QStringLiteral("Resistenza: Fuoco Elettricità"));
        QCOMPARE(pulsante(&f, "lblSlot_0")->text(), QStringLiteral("Non impostato"));

        // The button is enabled by hand with no slot chosen, so the handler itself must refuse
        // with a warning.
        pulsante(&f, "cmdImposta")->setEnabled(true);
        f.cmdImposta_Click();
        QCOMPARE(messaggi(), QStringList{QStringLiteral("Attenzione... | Devi selezionare il modificatore che vuoi "
                                                        "cambiare cliccandoci sopra.")});

        // Opening a slot and confirming stores the same pair.
        pulsante(&f, "lblSlot_3")->click();
        QVERIFY(pulsante(&f, "cmdImposta")->isEnabled());
        dialoghi().suFinestra([](QDialog* d) {
            C<QPushButton>(d, QStringLiteral("cmdOK"))->click();
            return d->result();
        });
        pulsante(&f, "cmdImposta")->click();
        QCOMPARE(valore(ws->db(), "SELECT Apply4 || ' ' || Mod4 FROM Obj WHERE Vnum = 1202"), QStringLiteral("26 5"));
        QVERIFY(!pulsante(&f, "cmdImposta")->isEnabled());

        // The reserved entry is refused; then "Forza" +3 goes into slot 4 only.
        pulsante(&f, "lblSlot_3")->click();
        // Row 16 must be refused with a warning and leave the dialog open; the handler then picks
        // row 1, needs the value frame visible and steps the value three times from 0.
        dialoghi().suFinestra([](QDialog* d) {
            auto* elenco = C<QListWidget>(d, QStringLiteral("lstModificatori"));
            elenco->setCurrentRow(16);
            C<QPushButton>(d, QStringLiteral("cmdOK"))->click();
            if (d->result() == QDialog::Accepted)
                return int(QDialog::Accepted);
            elenco->setCurrentRow(1);
            if (!C<QWidget>(d, QStringLiteral("fraValore"))->isVisibleTo(d))
                return int(QDialog::Rejected);
            auto* spn = C<QSpinBox>(d, QStringLiteral("spnValore"));
            spn->stepUp();
            spn->stepUp();
            spn->stepUp();
            C<QPushButton>(d, QStringLiteral("cmdOK"))->click();
            return d->result();
        });
        pulsante(&f, "cmdImposta")->click();
        QCOMPARE(messaggi(), QStringList{QStringLiteral("Attenzione... | Voce non selezionabile.")});
        // Only slot 4 changes, to 1 3; slot 2 keeps 17 -2.
        QCOMPARE(valore(ws->db(),
                        "SELECT Apply2 || ' ' || Mod2 || ' ' || Apply4 || ' ' || Mod4 FROM Obj WHERE Vnum "
                        "= 1202"),
                 QStringLiteral("17 -2 1 3"));
        QCOMPARE(pulsante(&f, "lblSlot_3")->text(), QStringLiteral("Forza <+3>"));
    }

    // Pairs the dialog cannot show as a choice: a large value, a bit set with bits 21 and 30 and
    // bit 0, and apply codes the code has no entry for.
    void modificatoreFuoriScalaSiConserva_data()
    {
        QTest::addColumn<qint64>("apply");
        QTest::addColumn<qint64>("mod");
        QTest::newRow("valore 5000") << qint64(1) << qint64(5000);
        QTest::newRow("RIS con bit 21 e 30") << qint64(26) << qint64((1LL << 21) | (1LL << 30) | 1);
        QTest::newRow("razza ignota") << qint64(48) << qint64(500);
        QTest::newRow("modificatore ignoto") << qint64(99) << qint64(7);
    }
    void modificatoreFuoriScalaSiConserva()
    {
        QFETCH(qint64, apply);
        QFETCH(qint64, mod);
        // The modifier dialog is built without a parent for object 1202, slot 0; loading the pair
        // and confirming must write it back unchanged.
        frmOggettoModificatore m(nullptr, 1202, 0);
        m.frmOggettoModificatoreLeggi(apply, mod);
        m.cmdOK_Click();
        Database db(ws->db());
        QCOMPARE(LeggiModificatori(db, 1202)->at(0), (Modificatore{apply, mod}));
    }

    // Duplicating takes the unsaved screen, not the stored row, into the first free vnum 1203,
    // copies the extra descriptions, and leaves 1200 untouched.
    void duplicaPrendeLoSchermo()
    {
        sql("INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) VALUES (1200, 'lama', 'affilata', 'E')");
        frmOggetti f;
        casella(&f, "txtNomi")->setText(QStringLiteral("spada nuova"));
        f.DuplicaElemento();
        QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1203));
        QCOMPARE(valore(ws->db(), "SELECT Keywords FROM Obj WHERE Vnum = 1200"), QStringLiteral("spada"));
        QCOMPARE(valore(ws->db(), "SELECT Keywords || ' ' || SpecProc || ' ' || MUDprg FROM Obj WHERE Vnum = 1203"),
                 QStringLiteral("spada nuova 1 >in_file_prog x~"));
        QCOMPARE(valore(ws->db(), "SELECT Keywords FROM ObjDescr WHERE Vnum = 1203"), QStringLiteral("lama"));
        QCOMPARE(C<QListWidget>(&f, QStringLiteral("lstExtradescrizione"))->count(), 1);
        // The new object is selected in the list, which shows its short description.
        QCOMPARE(C<QListWidget>(&f, QStringLiteral("lstElencoOggetti"))->currentItem()->text(),
                 QStringLiteral("1203  -  una spada"));
    }

    // The object of the issue: a copy in a full zone got vnum 1300, in the
    // next zone's range. Now it is refused, naming the range.
    void duplicaInUnaZonaPienaRifiuta()
    {
        {
            // With 1203 to 1299 filled, zone 12 holds 100 objects and no vnum in 1200-1299 is
            // free.
            Database db(ws->db());
            Query ins = db.prepara(QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short) VALUES (?, 12, 'x')"));
            for (int v = 1203; v <= 1299; ++v)
                db.esegui(ins, {v});
            db.commit();
        }
        frmOggetti f;
        // Both duplicate and new give the same warning, add no row and leave the screen on 1200.
        f.DuplicaElemento();
        f.cmdNuovo_Click();
        const QString piena = QStringLiteral(
            "Attenzione... | La zona 12 non ha vnum liberi per un nuovo oggetto: 1200-1299 sono tutti usati.");
        QCOMPARE(messaggi(), (QStringList{piena, piena}));
        QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1200));
        QCOMPARE(valore(ws->db(), "SELECT COUNT(*) || ' ' || MAX(Vnum) FROM Obj"), QStringLiteral("100 1299"));
    }

    // The key of the container and the room of the portal on screen follow
    // the element they name when another window moves or deletes it.
    void chiaveEPortaleSeguonoCioCheNominano()
    {
        // 1202 becomes a container whose key vnum 1201 is the third value, shown in txtValori_2;
        // 1201 becomes a portal whose room 1200 is the second value, in txtValori_1.
        sql("UPDATE Obj SET Type = 15, Val3 = 1201 WHERE Vnum = 1202");
        sql("UPDATE Obj SET Type = 35, Val2 = 1200 WHERE Vnum = 1201");
        frmOggetti f;
        QVERIFY(f.LeggiOggetto(1202));
        // SeguiRiferimento takes the vnum space, the old vnum and the new one: an object moved
        // from 1201 to 1250 updates the key box.
        f.SeguiRiferimento(SpazioVnum::Oggetti, 1201, 1250);
        QCOMPARE(casella(&f, "txtValori_2")->text(), QStringLiteral("1250"));
        // A room with the same vnum does not touch the key, which names an object.
        f.SeguiRiferimento(SpazioVnum::Stanze, 1250, 1260);  // a room: not this value
        QCOMPARE(casella(&f, "txtValori_2")->text(), QStringLiteral("1250"));
        // A deleted object (no new vnum) sets the key to -1, the container's no-key value.
        f.SeguiRiferimento(SpazioVnum::Oggetti, 1250, std::nullopt);
        QCOMPARE(casella(&f, "txtValori_2")->text(), QStringLiteral("-1"));
        QVERIFY(f.LeggiOggetto(1201));
        // The portal's room follows a room move from 1200 to 1260.
        f.SeguiRiferimento(SpazioVnum::Stanze, 1200, 1260);
        QCOMPARE(casella(&f, "txtValori_1")->text(), QStringLiteral("1260"));
        QVERIFY(messaggi().isEmpty());
    }

    void elimina()
    {
        frmOggetti f;
        // The lowest shows the next one; any other the previous one.
        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1201));
        dialoghi().accoda(Risposta::Si);
        QVERIFY(f.LeggiOggetto(1202));
        f.EliminaElemento();
        QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1201));
        const QStringList m = messaggi();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0], QStringLiteral("Elimina elemento... | Vuoi davvero eliminare l'oggetto corrente?"));
        // With one object left, deletion is refused with a warning and no question.
        f.EliminaElemento();
        QCOMPARE(messaggi(),
                 QStringList{QStringLiteral("Attenzione... | E' presente un solo oggetto. Modifica quello!")});
        QCOMPARE(valore(ws->db(), "SELECT COUNT(*) FROM Obj"), QStringLiteral("1"));
    }

    void richiamaPortaAllaZonaCorrente()
    {
        frmOggetti f;
        casella(&f, "txtNomi")->setText(QStringLiteral("spada modificata"));
        // The same zone: the screen stays as it is, unsaved edits included.
        f.RichiamaOBJ();
        QCOMPARE(casella(&f, "txtNomi")->text(), QStringLiteral("spada modificata"));
        QCOMPARE(valore(ws->db(), "SELECT Keywords FROM Obj WHERE Vnum = 1200"), QStringLiteral("spada"));
        {
            Database db(ws->db());
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito,
                     EsitoAreaNuova::Creata);
            db.commit();
        }
        // A zone without objects gets one; the object left is stored first.
        impostazioni().ZonaCorrente = 13;
        f.RichiamaOBJ();
        QCOMPARE(f.VnumMostrato(), std::optional<qint64>(1300));
        QCOMPARE(etichetta(&f, "lblZona"), QStringLiteral("13"));
        QCOMPARE(valore(ws->db(), "SELECT Keywords FROM Obj WHERE Vnum = 1200"), QStringLiteral("spada modificata"));
        QCOMPARE(C<QListWidget>(&f, QStringLiteral("lstElencoOggetti"))->count(), 1);
    }

    void laPrimaExtraPortaINomiDellOggetto()
    {
        frmOggetti f;
        QStringList viste;
        // The handler records the keywords box of each extra dialog, marking it when read-only,
        // and rejects so nothing is stored.
        dialoghi().suFinestra([&viste](QDialog* d) {
            auto* parole = C<QLineEdit>(d, QStringLiteral("txtParoleChiave"));
            viste << parole->text() + (parole->isReadOnly() ? QStringLiteral(" (bloccate)") : QString());
            return int(QDialog::Rejected);
        });
        pulsante(&f, "lblNuovaExtra")->click();
        sql("INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) VALUES (1200, 'lama', 'affilata', 'E')");
        // The extra inserted behind the window is read in, so the second new extra is no longer
        // the first.
        f.LeggiExtradescrizione();
        pulsante(&f, "lblNuovaExtra")->click();
        // The first extra gets the object's names locked; a later one starts empty and editable.
        QCOMPARE(viste, (QStringList{QStringLiteral("spada (bloccate)"), QString()}));
    }

    void proceduraSpecialeSalvaPrimaERilegge()
    {
        frmOggetti f;
        casella(&f, "txtNomi")->setText(QStringLiteral("spada magica"));
        bool aperta = false;
        // The handler only notes that the procedure window opened and writes SpecProc 2 to the
        // row, as that window does.
        dialoghi().suFinestra([this, &aperta](QDialog* d) {
            aperta = qobject_cast<frmProcedureSpeciali*>(d) != nullptr;
            // The procedure window stores straight into the row.
            sql("UPDATE Obj SET SpecProc = 2 WHERE Vnum = 1200");
            return int(QDialog::Accepted);
        });
        pulsante(&f, "cmdProceduraSpeciale")->click();
        QVERIFY(aperta);
        // Opening the procedure window first stored the edited names; after it closes the window
        // reads the row again and shows procedure 2 with its tooltip.
        QCOMPARE(valore(ws->db(), "SELECT Keywords FROM Obj WHERE Vnum = 1200"), QStringLiteral("spada magica"));
        QCOMPARE(casella(&f, "txtSpec_N")->text(), QStringLiteral("2"));
        QCOMPARE(C<QLabel>(&f, QStringLiteral("ImgSpecYes"))->toolTip(), QStringLiteral(" anello del ritorno "));
    }

    void cambiaVnum_data()
    {
        QTest::addColumn<QString>("risposta");
        QTest::addColumn<qint64>("vnum");
        QTest::addColumn<int>("avvisi");
        // Columns: the text answered to the vnum prompt, the vnum shown after, and the warnings
        // expected; text that is not a whole number leaves 1200 without a warning, while a used
        // vnum or one outside 1200-1299 warns.
        QTest::newRow("libero") << QStringLiteral("1250") << qint64(1250) << 0;
        QTest::newRow("12abc") << QStringLiteral("12abc") << qint64(1200) << 0;
        QTest::newRow("1201.5") << QStringLiteral("1201.5") << qint64(1200) << 0;
        QTest::newRow("usato") << QStringLiteral("1201") << qint64(1200) << 1;
        QTest::newRow("altra zona") << QStringLiteral("1350") << qint64(1200) << 1;
    }
    void cambiaVnum()
    {
        QFETCH(QString, risposta);
        QFETCH(qint64, vnum);
        QFETCH(int, avvisi);
        frmOggetti f;
        // The queued text answers the prompt that clicking LblVnum opens; in every row an object
        // must exist at the vnum shown afterwards.
        dialoghi().accoda(QVariant(risposta));
        pulsante(&f, "LblVnum")->click();
        QCOMPARE(f.VnumMostrato(), std::optional<qint64>(vnum));
        QCOMPARE(messaggi().size(), avvisi);
        Database db(ws->db());
        QVERIFY(OggettoEsiste(db, vnum));
    }
};

QTEST_MAIN(TestFrmOggetti)
#include "test_frmOggetti.moc"
