// The flag and list picker, driven the way a builder drives it: a caller's
// box holds a value, the picker opens on it, entries are ticked or chosen
// and OK writes the new value back.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "store/database.h"
#include "support/workspace.h"
#include "vocab/frmLista.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace nolk;

namespace {

QListWidget* spunte(QWidget* f)
{
    // lstLista is the ticked list used for bit lists, and lstLista2 is the single-choice list.
    return f->findChild<QListWidget*>(QStringLiteral("lstLista"));
}
QListWidget* scelte(QWidget* f)
{
    return f->findChild<QListWidget*>(QStringLiteral("lstLista2"));
}
QPushButton* pulsante(QWidget* f, const char* nome)
{
    return f->findChild<QPushButton*>(QLatin1String(nome));
}

// Labels of the ticked entries, in list order.
QStringList spuntate(QWidget* f)
{
    QStringList t;
    for (int i = 0; i < spunte(f)->count(); ++i)
        if (spunte(f)->item(i)->checkState() == Qt::Checked)
            t << spunte(f)->item(i)->text();
    return t;
}

// The label of the chosen row, "" when none.
QString scelta(QWidget* f)
{
    const QList<QListWidgetItem*> s = scelte(f)->selectedItems();
    return s.isEmpty() ? QString() : s.first()->text();
}

// Flips the tick of the entry with exactly this label. A missing label fails the test and returns
// from the helper without ticking anything.
void spunta(QWidget* f, const QString& etichetta)
{
    const QList<QListWidgetItem*> voci = spunte(f)->findItems(etichetta, Qt::MatchExactly);
    QVERIFY2(!voci.isEmpty(), qPrintable(etichetta));
    voci.first()->setCheckState(voci.first()->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Makes the exact-label entry current, which also selects it in lstLista2, so scelta() and OK see
// it.
void scegli(QWidget* f, const QString& etichetta)
{
    const QList<QListWidgetItem*> voci = scelte(f)->findItems(etichetta, Qt::MatchExactly);
    QVERIFY2(!voci.isEmpty(), qPrintable(etichetta));
    scelte(f)->setCurrentItem(voci.first());
}

// One expected catalogue entry: its id, window title, whether it is a bit list, its entry count
// and its first label. A count of -1 means spells, counted from the database.
struct VoceCatalogo {
    const char* id;
    const char* titolo;
    bool bit;
    int voci;
    const char* prima;
};

QList<VoceCatalogo> catalogoAtteso()
{
    // These 36 fixed ids plus the 9 spell ids below make 45. catalogoCompleto needs exactly this
    // set.
    QList<VoceCatalogo> c{
        {"negozio_vendita", " Seleziona un oggetto da vendere", false, 1, "NESSUNO"},
        {"negozio_acquisto", " Selezione una categoria di oggetti", false, 40, "NESSUNO"},
        {"negozio_stanza", " Scegli una locazione", false, 0, ""},
        {"negozio_mob", " Scegli un negoziante", false, 0, ""},
        {"oggetto_statoliquido", " Stato del liquido", true, 2, "Avvelenato"},
        {"cibo_stato", " Stato del cibo", true, 2, "Avvelenato"},
        {"oggetto_tipoliquido", " Tipo di liquido", false, 29, "Acqua"},
        {"fontana", " Tipo di liquido erogato", false, 29, "Acqua"},
        {"applicazione_composti", " Oggetto a cui si puo' applicare il composto alchemico", false, 5, "Arma"},
        {"effetti_composti", " Effetto del composto alchemico", false, 55, "benedizione"},
        {"lingue", " Seleziona la lingua", false, 12, "Comune"},
        {"sceglichiave", " Scegli una chiave", false, 1, "NESSUNA"},
        {"lista_chiavi", " Elenco chiavi", false, 1, "NESSUNA"},
        {"oggetto_statocontenitore", " Stato del contenitore", true, 4, "Si può chiudere"},
        {"oggetto_azionitrappola", " Attivazioni della trappola", true, 9, "Si attiva con movimento"},
        {"oggetto_tipotrappola", " Tipo di trappola", false, 11, "Veleno"},
        {"arma_tipodanno", " Tipo di danno", false, 15, "Botta  - Sciabolare"},
        {"armalancio_tipodanno", " Tipo di danno", false, 15, "Botta  - Sciabolare"},
        {"proiettile_tipodanno", " Tipo di danno", false, 15, "Botta  - Sciabolare"},
        {"teletrasporto_stanza", " Seleziona una stanza", false, 0, ""},
        {"elenco_stanze", " Elenco stanze", false, 0, ""},
        {"teletrasporto_proprieta", " Proprieta' del teletrasporto", true, 5, "Guarda dopo teletrasporto"},
        {"stanza_proprieta1", " Imposta le proprieta' della stanza - Set 1", true, 32, "Buia"},
        {"stanza_proprieta2", " Imposta le proprieta' della stanza - Set 2", true, 2, "No posizione"},
        {"mob_proprieta1", " Elenco Proprietà 1 del mob", true, 32, " *** riservato ***"},
        {"mob_proprieta2", " Elenco Proprietà 2 del mob", true, 26, " *** riservato ***"},
        {"mob_alterazioni1", " Elenco Alterazioni 1 del mob", true, 32, "Cecita'"},
        {"mob_alterazioni2", " Elenco Alterazioni 2 del mob", true, 26, "Invisibile agli animali"},
        {"mob_resistenze", " Elenco Resistenze del mob", true, 22, "Fuoco"},
        {"mob_immunita", " Elenco Immunità del mob", true, 22, "Fuoco"},
        {"mob_suscettibilita", " Elenco Suscettibilità del mob", true, 22, "Fuoco"},
        {"oggetto_proprieta1", " Elenco Proprietà1 dell'oggetto", true, 32, "Luminoso"},
        {"oggetto_proprieta2", " Elenco Proprietà2 dell'oggetto", true, 11, "Non indossabile - Necromante"},
        {"oggetto_posizioni", " Posizioni di equipaggiamento", true, 20, "Si può PRENDERE"},
        {"oggetto_tipometallo", " Tipo di metallo", false, 12, "Nessuno"},
        {"difficolta_zona", " Livello medio cui è destinata la zona", false, 18, "1- 3"},
    };
    // Every spell id shares one title and a leading "NESSUNO" row.
    for (const char* id : {"pergamena1", "pergamena2", "pergamena3", "pozione1", "pozione2", "pozione3", "bacchetta",
                           "bastone", "unguento"})
        c.append({id, " Seleziona una conoscenza", false, -1, "NESSUNO"});
    return c;
}

// Opens the picker on a caller's box holding `valore`, lets `utente` act on
// the window and returns the box's text afterwards.
QString apri(const QString& id, const QString& valore, const std::function<void(frmLista*)>& utente)
{
    // The caller is a plain widget owning a QLineEdit that holds the starting value. Apri reads it
    // and writes the new value back into it.
    QWidget chiamante;
    QLineEdit casella(&chiamante);
    casella.setText(valore);
    // Any dialog other than frmLista is rejected without running utente. That is what keeps
    // idSconosciuto's QFAIL from being reached when its error box is not a picker.
    dialoghi().suFinestra([&](QDialog* d) {
        auto* f = qobject_cast<frmLista*>(d);
        if (!f)
            return int(QDialog::Rejected);
        utente(f);
        return d->result();
    });
    // Apri runs the picker modally, so the handler has already finished when it returns.
    frmLista::Apri(&chiamante, id, &casella);
    return casella.text();
}

void ok(frmLista* f)
{
    pulsante(f, "CmdOK")->click();
}

}  // namespace

class TestFrmLista : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Zones 12 and 13, each with rooms, mobs, objects and a key.
    void riempiDueZone()
    {
        // Zone 12 gets two rooms, a mob and two objects, and zone 13 gets one of each; rows are
        // inserted out of vnum order. Obj takes its zone in the Zone column while Room and Mob use
        // Zona. The Type 18 rows are the ones the key lists show, and the Type 5 row (the sword)
        // is not.
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1301, 13, 'Il molo'), "
                           "(1200, 12, 'La piazza'), (1201, 12, 'Il vicolo')"));
        db.esegui(
            QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1200, 12, 'un oste'), "
                           "(1300, 13, 'un pescatore')"));
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type) VALUES (1300, 13, 'una chiave di ferro', 18), "
                           "(1200, 12, 'una chiave d''ottone', 18), (1201, 12, 'una spada', 5)"));
        db.commit();
    }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
    }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        ws.reset();
    }

    // Every list id of the catalogue loads, with its title, its kind of
    // list and its entries (on an empty workspace: the record lists hold
    // only their leading entry).
    void catalogo_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<bool>("bit");
        // For the spell ids, voci is 1 for "NESSUNO" plus the Spell rows marked 'Y' in the column
        // named after the id.
        QTest::addColumn<int>("voci");  // -1: the spells the template marks for the object
        QTest::addColumn<QString>("prima");
        for (const VoceCatalogo& v : catalogoAtteso())
            QTest::newRow(v.id) << QString::fromUtf8(v.id) << QString::fromUtf8(v.titolo) << v.bit << v.voci
                                << QString::fromUtf8(v.prima);
    }
    void catalogo()
    {
        QFETCH(QString, id);
        QFETCH(QString, titolo);
        QFETCH(bool, bit);
        QFETCH(int, voci);
        QFETCH(QString, prima);
        if (voci < 0) {
            // The column name is the id without any trailing digit, with an upper-case first
            // letter: "pergamena2" gives "Pergamena" and "bacchetta" gives "Bacchetta".
            QString colonna = id.left(id.size() - (id.back().isDigit() ? 1 : 0));
            colonna[0] = colonna[0].toUpper();
            Database db(ws->db());
            voci = 1 + db.valore(QStringLiteral("SELECT COUNT(*) FROM Spell WHERE %1 = 'Y'").arg(colonna)).toInt();
            // At least one spell must be marked, or the count check would prove nothing.
            QVERIFY(voci > 1);
        }

        // Ids match without regard to case.
        frmLista f;
        // Passing the id upper-cased shows the lookup ignores case, while TxtLista holds the
        // lower-case id.
        QVERIFY(f.CaricaLista(id.toUpper(), 0));
        QCOMPARE(f.windowTitle(), titolo);
        QCOMPARE(f.findChild<QLineEdit*>(QStringLiteral("TxtLista"))->text(), id);
        // A bit list shows lstLista and a single-choice list shows lstLista2; the hidden one must
        // stay empty.
        QListWidget* mostrata = bit ? spunte(&f) : scelte(&f);
        QListWidget* nascosta = bit ? scelte(&f) : spunte(&f);
        QVERIFY(mostrata->isVisibleTo(&f));
        QVERIFY(!nascosta->isVisibleTo(&f));
        QCOMPARE(nascosta->count(), 0);
        QCOMPARE(mostrata->count(), voci);
        if (voci > 0)
            QCOMPARE(mostrata->item(0)->text(), prima);
        // chkListaDifficolta is visible only for difficolta_zona.
        QCOMPARE(f.findChild<QCheckBox*>(QStringLiteral("chkListaDifficolta"))->isVisibleTo(&f),
                 id == QLatin1String("difficolta_zona"));
        // Loading any catalogue entry must record no message.
        QVERIFY(dialoghi().registrati().isEmpty());
    }

    void catalogoCompleto()
    {
        // The table above names every id the picker knows.
        QStringList attesi;
        for (const VoceCatalogo& v : catalogoAtteso())
            attesi << QString::fromUtf8(v.id);
        // Both lists are sorted so the comparison ignores order.
        QStringList ids = IdListe();
        attesi.sort();
        ids.sort();
        QCOMPARE(ids, attesi);
    }

    void idSconosciuto()
    {
        // An unknown id shows one error box and does not open the picker, so the box keeps "7".
        // The message quotes the id lower-cased.
        const QString scritto = apri(QStringLiteral("Stanza_Proprieta9"), QStringLiteral("7"),
                                     [](frmLista*) { QFAIL("the picker must not open"); });
        QCOMPARE(scritto, QStringLiteral("7"));
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QCOMPARE(msg[0].tipo, QStringLiteral("messaggio"));
        QCOMPARE(msg[0].icona, Icona::Errore);
        QCOMPARE(msg[0].titolo, QStringLiteral("Errore..."));
        QCOMPARE(msg[0].testo,
                 QStringLiteral("Si e' verificato un errore inaspettato (stanza_proprieta9). Contattare Tevrin."));
    }

    void listaDiBit_data()
    {
        // valore is the caller's box on opening. spuntateAllApertura lists the ticks then shown,
        // daCambiare the labels toggled, and scritto what OK writes back.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QStringList>("spuntateAllApertura");
        QTest::addColumn<QStringList>("daCambiare");
        QTest::addColumn<QString>("scritto");
        // 257 = bit 0 + bit 8, ticking Buia (row 0) and Tunnel (row 8).
        QTest::newRow("257 invariato") << "stanza_proprieta1"
                                       << "257" << QStringList{"Buia", "Tunnel"} << QStringList{} << "257";
        // Dropping Tunnel and adding Mortale (row 1) leaves bits 0 and 1: 1 + 2 = 3.
        QTest::newRow("257 meno Tunnel piu' Mortale")
            << "stanza_proprieta1"
            << "257" << QStringList{"Buia", "Tunnel"} << QStringList{"Tunnel", "Mortale"} << "3";
        // Bits past the list's end are neither shown nor written back.
        QTest::newRow("8 nel set 2") << "stanza_proprieta2"
                                     << "8" << QStringList{} << QStringList{} << "0";
        // 11 = 8 + 2 + 1. This list has 2 rows, so bits 0 and 1 are ticked and bit 3 is lost,
        // writing 3.
        QTest::newRow("11 nel set 2") << "stanza_proprieta2"
                                      << "11" << QStringList{"No posizione", "Trasporto"} << QStringList{} << "3";
        // No volo is the 32nd row of stanza_proprieta1, and bit 31 is written as the unsigned
        // 2147483648.
        QTest::newRow("solo bit 31") << "stanza_proprieta1"
                                     << "0" << QStringList{} << QStringList{"No volo"} << "2147483648";
        QTest::newRow("32 bit pieni") << "oggetto_proprieta1"
                                      << "4294967295" << QStringList{} << QStringList{} << "4294967295";
        // An empty box opens with nothing ticked. Inesauribile is row 1 of cibo_stato, so 2 is
        // written.
        QTest::newRow("casella vuota") << "cibo_stato"
                                       << "" << QStringList{} << QStringList{"Inesauribile"} << "2";
    }
    void listaDiBit()
    {
        QFETCH(QString, id);
        QFETCH(QString, valore);
        QFETCH(QStringList, spuntateAllApertura);
        QFETCH(QStringList, daCambiare);
        QFETCH(QString, scritto);
        const QString risultato = apri(id, valore, [&](frmLista* f) {
            // With all 32 bits set, only the count of ticks is checked rather than every label.
            if (valore != QLatin1String("4294967295"))
                QCOMPARE(spuntate(f), spuntateAllApertura);
            else
                QCOMPARE(spuntate(f).size(), 32);
            for (const QString& e : daCambiare)
                spunta(f, e);
            ok(f);
        });
        QCOMPARE(risultato, scritto);
        // A single recorded entry means the window opened and no message appeared.
        QCOMPARE(dialoghi().prendi().size(), 1);  // the window alone, no message
    }

    void annullaNonScriveNulla()
    {
        // Cancel after a toggle leaves the caller's box as it was.
        const QString risultato = apri(QStringLiteral("stanza_proprieta1"), QStringLiteral("257"), [](frmLista* f) {
            spunta(f, QStringLiteral("Buia"));
            pulsante(f, "CmdAnnulla")->click();
        });
        QCOMPARE(risultato, QStringLiteral("257"));
    }

    void bitRiservato()
    {
        // A reserved bit already set raises no warning when the picker opens;
        // ticking one does, and the tick stays.
        const QString risultato = apri(QStringLiteral("mob_proprieta1"), QStringLiteral("8"), [](frmLista* f) {
            // 8 is bit 3, so row 3 is ticked on opening. The single entry drained here is the
            // window, so the checks that follow see only new messages.
            QCOMPARE(spunte(f)->item(3)->checkState(), Qt::Checked);
            QVERIFY(dialoghi().prendi().size() == 1);
            // Ticking Sentinella, row 1, raises nothing.
            spunta(f, QStringLiteral("Sentinella"));
            QVERIFY(dialoghi().registrati().isEmpty());
            // Row 0 is reserved: ticking it raises one information box, yet the tick stays. The
            // result is 8 | 2 | 1 = 11.
            spunte(f)->item(0)->setCheckState(Qt::Checked);
            const auto msg = dialoghi().prendi();
            QCOMPARE(msg.size(), 1);
            QCOMPARE(msg[0].icona, Icona::Informazione);
            QCOMPARE(msg[0].titolo, QStringLiteral("Attenzione..."));
            QCOMPARE(msg[0].testo, QStringLiteral("Questo elemento non e' selezionabile. Lascia invariato!"));
            QCOMPARE(spunte(f)->item(0)->checkState(), Qt::Checked);
            ok(f);
        });
        QCOMPARE(risultato, QStringLiteral("11"));
    }

    void clicSullaVoce()
    {
        // A click on the label ticks the entry; a click on its box ticks it
        // once, not twice.
        const QString risultato = apri(QStringLiteral("stanza_proprieta1"), QStringLiteral("0"), [](frmLista* f) {
            // The picker is shown so clicks land on real positions.
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            QListWidget* l = spunte(f);
            const QRect buia = l->visualItemRect(l->item(0));
            // 80 pixels in lands on the label and 10 pixels in on the check box. Each must toggle
            // the entry once, and the third click unticks Buia, leaving bit 1 = 2.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(buia.left() + 80, buia.center().y()));
            QCOMPARE(spuntate(f), QStringList{"Buia"});
            const QRect mortale = l->visualItemRect(l->item(1));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(mortale.left() + 10, mortale.center().y()));
            QCOMPARE(spuntate(f), (QStringList{"Buia", "Mortale"}));
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(buia.left() + 80, buia.center().y()));
            QCOMPARE(spuntate(f), QStringList{"Mortale"});
            ok(f);
        });
        QCOMPARE(risultato, QStringLiteral("2"));
    }

    void tastieraEDoppioClic()
    {
        // Nothing is chosen at first: tabbing into the list and pressing
        // Down chooses its first entry rather than skipping to the second,
        // and a double click on an entry chooses it and closes the picker.
        const QString risultato = apri(QStringLiteral("lingue"), QStringLiteral("99"), [](frmLista* f) {
            // 99 is beyond the 12 languages, so nothing is chosen on opening.
            f->show();
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            QListWidget* l = scelte(f);
            l->setFocus(Qt::TabFocusReason);
            QCOMPARE(scelta(f), QString());
            // The first Down chooses row 0, the next row 1.
            QTest::keyClick(l, Qt::Key_Down);
            QCOMPARE(scelta(f), l->item(0)->text());
            QTest::keyClick(l, Qt::Key_Down);
            QCOMPARE(scelta(f), l->item(1)->text());
            // The first click of a double click arrives as a click of its own.
            const QPoint quarta = l->visualItemRect(l->item(3)).center();
            // A single click only chooses row 3 and leaves the dialog open.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, quarta);
            QCOMPARE(f->result(), int(QDialog::Rejected));
            // The double click accepts, and the chosen row index, 3, is written.
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, quarta);
            QCOMPARE(f->result(), int(QDialog::Accepted));
        });
        QCOMPARE(risultato, QStringLiteral("3"));
    }

    void listaPosizionale_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("sceltaAllApertura");
        // In these lists the value is the row index.
        QTest::addColumn<QString>("azione");  // a label to choose, "-" for Deseleziona, "" for none
        QTest::addColumn<QString>("scritto");
        // 14 opens on row 14, "Botta  - Colpire", and OK without changes writes 14 back.
        QTest::newRow("danno 14") << "arma_tipodanno"
                                  << "14"
                                  << "Botta  - Colpire"
                                  << ""
                                  << "14";
        QTest::newRow("danno scelto") << "proiettile_tipodanno"
                                      << "0"
                                      << "Botta  - Sciabolare"
                                      << "Punta  - Trafiggere"
                                      << "11";
        QTest::newRow("prima voce") << "fontana"
                                    << "3"
                                    << "Birra chiara"
                                    << "Acqua"
                                    << "0";
        // Out of range, oggetto_tipoliquido falls back to its first row while the other lists
        // below choose nothing; every one of these rows writes 0.
        QTest::newRow("oltre la lista: prima voce") << "oggetto_tipoliquido"
                                                    << "40"
                                                    << "Acqua"
                                                    << ""
                                                    << "0";
        // 12, 5 and 55 are one past the last row of lists with 12, 5 and 55 entries.
        QTest::newRow("oltre la lista: lingue") << "lingue"
                                                << "12"
                                                << ""
                                                << ""
                                                << "0";
        QTest::newRow("oltre la lista: composti") << "applicazione_composti"
                                                  << "5"
                                                  << ""
                                                  << ""
                                                  << "0";
        QTest::newRow("oltre la lista: effetti") << "effetti_composti"
                                                 << "55"
                                                 << ""
                                                 << ""
                                                 << "0";
        QTest::newRow("negativo") << "oggetto_tipometallo"
                                  << "-3"
                                  << ""
                                  << ""
                                  << "0";
        // Deseleziona clears the choice and OK writes 0.
        QTest::newRow("deseleziona") << "lingue"
                                     << "7"
                                     << "Draconica"
                                     << "-"
                                     << "0";
    }
    void listaPosizionale()
    {
        QFETCH(QString, id);
        QFETCH(QString, valore);
        QFETCH(QString, sceltaAllApertura);
        QFETCH(QString, azione);
        QFETCH(QString, scritto);
        const QString risultato = apri(id, valore, [&](frmLista* f) {
            QCOMPARE(scelta(f), sceltaAllApertura);
            if (azione == QLatin1String("-"))
                pulsante(f, "cmdDeseleziona")->click();
            else if (!azione.isEmpty())
                scegli(f, azione);
            ok(f);
        });
        QCOMPARE(risultato, scritto);
    }

    void listaCodificata_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("valore");
        QTest::addColumn<QString>("sceltaAllApertura");
        QTest::addColumn<QString>("azione");
        QTest::addColumn<QString>("scritto");
        // In these lists the value is a code, not the row index. The trap type 1002 opens on
        // Botta, -4 on Veleno, and choosing Fuoco writes 26. An unknown code chooses nothing and
        // writes 0.
        QTest::newRow("trappola 1002") << "oggetto_tipotrappola"
                                       << "1002"
                                       << "Botta"
                                       << ""
                                       << "1002";
        QTest::newRow("trappola scelta") << "oggetto_tipotrappola"
                                         << "-4"
                                         << "Veleno"
                                         << "Fuoco"
                                         << "26";
        QTest::newRow("trappola ignota") << "oggetto_tipotrappola"
                                         << "5"
                                         << ""
                                         << ""
                                         << "0";
        QTest::newRow("acquisto 15") << "negozio_acquisto"
                                     << "15"
                                     << "Contenitore"
                                     << ""
                                     << "15";
        // 0 opens on NESSUNO, and choosing Unguento writes 39.
        QTest::newRow("acquisto nessuno") << "negozio_acquisto"
                                          << "0"
                                          << "NESSUNO"
                                          << "Unguento"
                                          << "39";
        // For sceglichiave the value is a key's vnum. NESSUNA writes 0, and an unknown vnum such
        // as 777 opens on NESSUNA.
        QTest::newRow("chiave: NESSUNA vale 0") << "sceglichiave"
                                                << "1200"
                                                << "1200 - una chiave d'ottone"
                                                << "NESSUNA"
                                                << "0";
        QTest::newRow("chiave ignota: NESSUNA") << "sceglichiave"
                                                << "777"
                                                << "NESSUNA"
                                                << ""
                                                << "0";
        // lista_chiavi writes NESSUNA as -1 but writes 0 when nothing is chosen.
        QTest::newRow("lista chiavi: 0 e' NESSUNA") << "lista_chiavi"
                                                    << "0"
                                                    << "NESSUNA"
                                                    << ""
                                                    << "-1";
        QTest::newRow("lista chiavi: nulla scelto") << "lista_chiavi"
                                                    << "0"
                                                    << "NESSUNA"
                                                    << "-"
                                                    << "0";
        // For spells NESSUNO writes -1, nothing chosen also writes -1, and benedizione writes 3
        // and is chosen again when the box holds 3.
        QTest::newRow("incantesimo NESSUNO") << "pergamena2"
                                             << "0"
                                             << "NESSUNO"
                                             << ""
                                             << "-1";
        QTest::newRow("incantesimo nulla scelto") << "bacchetta"
                                                  << "-1"
                                                  << ""
                                                  << ""
                                                  << "-1";
        QTest::newRow("incantesimo scelto") << "pozione3"
                                            << "-1"
                                            << ""
                                            << "benedizione"
                                            << "3";
        QTest::newRow("incantesimo 3 all'apertura") << "pozione1"
                                                    << "3"
                                                    << "benedizione"
                                                    << ""
                                                    << "3";
        // difficolta_zona opens with nothing chosen even for 3, and writes 0.
        QTest::newRow("difficolta' parte da nulla") << "difficolta_zona"
                                                    << "3"
                                                    << ""
                                                    << ""
                                                    << "0";
    }
    void listaCodificata()
    {
        QFETCH(QString, id);
        QFETCH(QString, valore);
        QFETCH(QString, sceltaAllApertura);
        QFETCH(QString, azione);
        QFETCH(QString, scritto);
        // The key rows need both zones, and zone 12 is current.
        riempiDueZone();
        impostazioni().ZonaCorrente = 12;
        const QString risultato = apri(id, valore, [&](frmLista* f) {
            QCOMPARE(scelta(f), sceltaAllApertura);
            if (azione == QLatin1String("-"))
                pulsante(f, "cmdDeseleziona")->click();
            else if (!azione.isEmpty())
                scegli(f, azione);
            ok(f);
        });
        QCOMPARE(risultato, scritto);
    }

    void listeDiRecord_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("immortali");
        QTest::addColumn<QStringList>("voci");
        // A builder (VersioneImmortali false) sees only rooms of zone 12, and staff see every
        // zone, by vnum. The fixture inserted 1301 first, so the order shown is the list's own.
        const QStringList stanzeZona{"1200 - La piazza", "1201 - Il vicolo"};
        const QStringList tutteLeStanze{"1200 - La piazza", "1201 - Il vicolo", "1301 - Il molo"};
        QTest::newRow("stanze, costruttore") << "elenco_stanze" << false << stanzeZona;
        QTest::newRow("stanze, staff") << "elenco_stanze" << true << tutteLeStanze;
        QTest::newRow("teletrasporto, costruttore") << "teletrasporto_stanza" << false << stanzeZona;
        QTest::newRow("locazione, staff") << "negozio_stanza" << true << tutteLeStanze;
        QTest::newRow("negoziante, costruttore") << "negozio_mob" << false << QStringList{"1200 - un oste"};
        QTest::newRow("negoziante, staff")
            << "negozio_mob" << true << QStringList{"1200 - un oste", "1300 - un pescatore"};
        QTest::newRow("vendita, costruttore")
            << "negozio_vendita" << false << QStringList{"NESSUNO", "1200 - una chiave d'ottone", "1201 - una spada"};
        QTest::newRow("vendita, staff") << "negozio_vendita" << true
                                        << QStringList{"NESSUNO", "1200 - una chiave d'ottone", "1201 - una spada",
                                                       "1300 - una chiave di ferro"};
        QTest::newRow("chiavi, costruttore")
            << "sceglichiave" << false << QStringList{"NESSUNA", "1200 - una chiave d'ottone"};
        QTest::newRow("chiavi, staff") << "sceglichiave" << true
                                       << QStringList{"NESSUNA", "1200 - una chiave d'ottone",
                                                      "1300 - una chiave di ferro"};
        // The keys of an object's value are those of its own zone, always.
        QTest::newRow("chiavi della zona, staff")
            << "lista_chiavi" << true << QStringList{"NESSUNA", "1200 - una chiave d'ottone"};
    }
    void listeDiRecord()
    {
        QFETCH(QString, id);
        QFETCH(bool, immortali);
        QFETCH(QStringList, voci);
        riempiDueZone();
        // VersioneImmortali and ZonaCorrente are set before CaricaLista, which reads them while
        // filling the list.
        impostazioni().VersioneImmortali = immortali;
        impostazioni().ZonaCorrente = 12;
        frmLista f;
        QVERIFY(f.CaricaLista(id, 0));
        QStringList mostrate;
        for (int i = 0; i < scelte(&f)->count(); ++i)
            mostrate << scelte(&f)->item(i)->text();
        QCOMPARE(mostrate, voci);

        // The chosen record's vnum is what OK hands back.
        scegli(&f, voci.last());
        // The expected vnum is the label's first word: "1300 - una chiave di ferro" gives 1300.
        // The last row of each case is a record, never "NESSUNO", so the number always parses.
        QCOMPARE(f.Esito().valore, voci.last().section(u' ', 0, 0).toLongLong());
        QCOMPARE(f.Esito().etichetta, voci.last());
    }

    void consegnaAlChiamante()
    {
        // A caller with side effects receives the whole outcome after the
        // value has been written into its box.
        QWidget chiamante;
        // A QLabel stands in for the caller's box, so Apri writes into a widget that is not a
        // QLineEdit. It starts at "6".
        QLabel casella(&chiamante);
        casella.setText(QStringLiteral("6"));
        dialoghi().suFinestra([](QDialog* d) {
            auto* f = qobject_cast<frmLista*>(d);
            scegli(f, QStringLiteral("Mithril"));
            ok(f);
            return d->result();
        });
        EsitoLista ricevuto;
        QString casellaAllaConsegna;
        // The callback records the box's text when it runs. Seeing "8" there proves the value is
        // written before the outcome is handed over.
        QVERIFY(frmLista::Apri(&chiamante, QStringLiteral("oggetto_tipometallo"), &casella, [&](const EsitoLista& e) {
            ricevuto = e;
            casellaAllaConsegna = casella.text();
        }));
        QCOMPARE(casella.text(), QStringLiteral("8"));
        QCOMPARE(casellaAllaConsegna, QStringLiteral("8"));
        QCOMPARE(ricevuto.id, QStringLiteral("oggetto_tipometallo"));
        // Mithril is row 8 of oggetto_tipometallo, so the value and the row are both 8.
        QCOMPARE(ricevuto.valore, 8);
        QCOMPARE(ricevuto.riga, 8);
        QCOMPARE(ricevuto.etichetta, QStringLiteral("Mithril"));
    }
};

QTEST_MAIN(TestFrmLista)
#include "test_frmLista.moc"
