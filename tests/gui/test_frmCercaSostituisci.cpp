// The find and replace window and spelling as the builder writes: a search
// opens its hits, a replacement applies only the ticked changes and keeps
// colour codes, a refused replacement writes nothing, an unknown word is
// underlined in a real editor window with its suggestions, and a word added
// to the dictionary stays known after a restart.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanze.h"
#include "search/ortografia.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "utilities/search/frmCercaSostituisci.h"
#include "utilities/search/ortografia.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>
#include <QtTest>

using namespace nolk;

namespace {

QString Testo(const QString& percorso, const QString& sql)
{
    // Opened read-only so reading a value cannot change what the tests compare. The first column
    // of the first row comes back as a string.
    Database db(percorso, Database::Modo::SoloLettura);
    return db.valore(sql).toString();
}

template <typename T>
T* Controllo(QWidget* w, const char* nome)
{
    // Q_ASSERT stops only debug builds; elsewhere a wrong name gives back null.
    T* c = w->findChild<T*>(QString::fromLatin1(nome));
    Q_ASSERT(c);
    return c;
}

QPlainTextEdit* Descrizione()
{
    // The room editor must already be open, as init's ApriEditor ensures.
    return Controllo<QPlainTextEdit>(FinestraStanze(), "txtDescrizione");
}

// The words the spelling underlines in the first line of the room's
// description, as drawn.
QStringList Sottolineate()
{
    QPlainTextEdit* box = Descrizione();
    // Forces the highlighter to redo the formats before they are read, so a word just added to the
    // dictionary or just typed is reflected.
    for (auto* e : box->document()->findChildren<EvidenziatoreOrtografia*>())
        e->rehighlight();
    const QTextBlock blocco = box->document()->firstBlock();
    QStringList r;
    // The layout's format ranges mark flagged words with the spell-check underline; mid(start,
    // length) cuts out the word itself.
    for (const QTextLayout::FormatRange& f : blocco.layout()->formats())
        if (f.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            r << blocco.text().mid(f.start, f.length);
    return r;
}

}  // namespace

class TestFrmCercaSostituisci : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        DimenticaOrtografia();
        {
            Database db(ws->db());
            // Room 1200's description wraps "città" in colour codes and ends in CRLF. Room 1201
            // has the misspelled "fontanna" and the name Zarbul, also a mob of zone 12, used by
            // the spelling test.
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
            db.esegui(QStringLiteral("UPDATE Room SET Titolo = ?, Descr = ? WHERE Vnum = 1200"),
                      {QStringLiteral("La Città"), QStringLiteral("   Le mura della $c0009città$c0007.\r\n")});
            db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (?, 12, ?, ?)"),
                      {1201, QStringLiteral("Piazza"),
                       QStringLiteral("   Una fontanna zampilla e Zarbul guarda la città.\r\n")});
            db.esegui(
                QStringLiteral("INSERT INTO Mob (Vnum, Zona, Keywords, Short) VALUES (1200, 12, 'zarbul', 'Zarbul')"));
            db.commit();
        }
        // Set after the commit so ApriEditor opens straight on zone 12 without asking for a new
        // area.
        impostazioni().ZonaCorrente = 12;
        QVERIFY(ApriEditor());
    }

    void cleanup()
    {
        ChiudiEditor();
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void cercaApreESostituisce()
    {
        frmCercaSostituisci* f = frmCercaSostituisci::Apri(FinestraStanze());
        QVERIFY(QTest::qWaitForWindowActive(f));
        // Upper case and no accent still match "Città" and "città": three hits, the title and
        // description of 1200 and the description of 1201.
        QTest::keyClicks(Controllo<QLineEdit>(f, "txtCerca"), QStringLiteral("CITTA"));
        QTest::keyClick(Controllo<QLineEdit>(f, "txtCerca"), Qt::Key_Return);
        QTreeWidget* lista = Controllo<QTreeWidget>(f, "lstRisultati");
        QCOMPARE(lista->topLevelItemCount(), 3);
        // Column 2 shows the hit in its text, marked with « ».
        QCOMPARE(lista->topLevelItem(0)->text(2), QStringLiteral("La «Città»"));
        QCOMPARE(lista->topLevelItem(2)->text(0), QStringLiteral("Stanza 1201"));

        // The hit opens its room in the room editor.
        f->lstRisultati_Activated(lista->topLevelItem(2));
        QCOMPARE(Controllo<QPushButton>(FinestraStanze(), "lblVnum")->text(), QStringLiteral("1201"));

        QTest::keyClicks(Controllo<QLineEdit>(f, "txtSostituisci"), QStringLiteral("capitale"));
        // With this box ticked, the preview in column 3 follows each hit's case: "Città" becomes
        // "Capitale", "città" becomes "capitale".
        Controllo<QCheckBox>(f, "chkMaiuscole")->setChecked(true);
        Controllo<QPushButton>(f, "cmdAnteprima")->click();
        QCOMPARE(lista->topLevelItemCount(), 3);
        QCOMPARE(lista->topLevelItem(0)->text(3), QStringLiteral("La «Capitale»"));
        // The colour codes around the word are kept in the replacement.
        QCOMPARE(lista->topLevelItem(1)->text(3), QStringLiteral("Le mura della $c0009«capitale»$c0007."));
        // Unticking the 1200 description hit leaves two of the three to apply, as lblEsito
        // reports.
        lista->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        Controllo<QPushButton>(f, "cmdSostituisci")->click();
        QVERIFY(dialoghi().prendi().isEmpty());

        QCOMPARE(Testo(ws->db(), QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 1200")),
                 QStringLiteral("La Capitale"));
        QCOMPARE(Testo(ws->db(), QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 1200")),
                 QStringLiteral("   Le mura della $c0009città$c0007.\r\n"));
        QCOMPARE(Testo(ws->db(), QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 1201")),
                 QStringLiteral("   Una fontanna zampilla e Zarbul guarda la capitale.\r\n"));
        // The room editor shows the new text, not its old copy.
        QVERIFY(Descrizione()->toPlainText().contains(QStringLiteral("capitale")) ||
                Controllo<QPushButton>(FinestraStanze(), "lblVnum")->text() != QStringLiteral("1201"));
        QCOMPARE(Controllo<QLabel>(f, "lblEsito")->text(), QStringLiteral("Fatte 2 sostituzioni."));

        // A screenshot for people to look at; nothing checks it.
        f->grab().save(QDir::temp().filePath(QStringLiteral("frmCercaSostituisci.png")));
        f->close();
    }

    void tildeRifiutata()
    {
        frmCercaSostituisci* f = frmCercaSostituisci::Apri(FinestraStanze());
        Controllo<QLineEdit>(f, "txtCerca")->setText(QStringLiteral("mura"));
        Controllo<QLineEdit>(f, "txtSostituisci")->setText(QStringLiteral("mura~"));
        Controllo<QPushButton>(f, "cmdAnteprima")->click();
        // The snapshot is taken after the preview, so it covers only what cmdSostituisci might
        // write.
        const QString prima = test::Istantanea(ws->db());
        Controllo<QPushButton>(f, "cmdSostituisci")->click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).titolo, QStringLiteral("Attenzione..."));
        // The message ends by naming the room and field where the "~" would land.
        QVERIFY2(m.at(0).testo.endsWith(QStringLiteral("Stanza 1200, Descrizione: contiene \"~\"")),
                 qPrintable(m.at(0).testo));
        QCOMPARE(test::Istantanea(ws->db()), prima);
        f->close();
    }

    void ortografiaNellaFinestra()
    {
        // The test is skipped, not failed, where the Italian Hunspell dictionary is missing.
        if (!OrtografiaCondivisa().disponibile())
            QSKIP("Manca il dizionario italiano di Hunspell (hunspell-it)");
        QVERIFY(MostraElemento(Modulo::Stanze, 1201));
        // The zone's own mob name is not underlined, the misspelled word is.
        QCOMPARE(Sottolineate(), QStringList{"fontanna"});

        // Adding 2 puts the position inside the word rather than on its edge, between "fo" and
        // "ntanna".
        const int posizione = int(Descrizione()->toPlainText().indexOf(QStringLiteral("fontanna"))) + 2;
        std::unique_ptr<QMenu> menu(MenuOrtografia(Descrizione(), posizione));
        QStringList voci;
        for (QAction* a : menu->actions())
            voci << a->text();
        QVERIFY2(voci.contains(QStringLiteral("fontana")), qPrintable(voci.join(u',')));
        // Suggestions come before the fixed entries of the menu.
        QVERIFY(voci.indexOf(QStringLiteral("fontana")) < voci.indexOf(QStringLiteral("Ignora")));
        const auto aggiungi = std::find_if(menu->actions().cbegin(), menu->actions().cend(), [](QAction* a) {
            return a->text() == QStringLiteral("Aggiungi al dizionario");
        });
        QVERIFY(aggiungi != menu->actions().cend());
        (*aggiungi)->trigger();
        QCOMPARE(Sottolineate(), QStringList{});
        menu.reset();  // a child of the box, which the restart destroys

        // After a restart the personal list still knows the word.
        ChiudiEditor();
        // The spelling state is reset as well as the editor, so the word can only be known again
        // from the personal dictionary file checked below.
        DimenticaOrtografia();
        QVERIFY(ApriEditor());
        QVERIFY(MostraElemento(Modulo::Stanze, 1201));
        QCOMPARE(Sottolineate(), QStringList{});
        QVERIFY(test::LeggiFile(PercorsoDizionarioPersonale(ws->db())).contains("fontanna"));

        // A suggestion replaces the word in the box.
        Descrizione()->setPlainText(QStringLiteral("   Una spadda lucente."));
        QCOMPARE(Sottolineate(), QStringList{"spadda"});
        // In "   Una spadda lucente." the word "spadda" starts at 7, so 8 falls inside it.
        std::unique_ptr<QMenu> altro(MenuOrtografia(Descrizione(), 8));
        for (QAction* a : altro->actions())
            if (a->text() == QStringLiteral("spada")) {
                a->trigger();
                break;
            }
        QCOMPARE(Descrizione()->toPlainText(), QStringLiteral("   Una spada lucente."));
    }
};

QTEST_MAIN(TestFrmCercaSostituisci)
#include "test_frmCercaSostituisci.moc"
