// The review window: a .nolk file set against the workspace, browsed by
// keyboard.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "utilities/compare/frmConfronta.h"
#include "utilities/compare/vistaconfronto.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace nolk;

namespace {

QStringList Voci(QTreeWidget* albero)
{
    QStringList r;
    for (int i = 0; i < albero->topLevelItemCount(); ++i) {
        QTreeWidgetItem* z = albero->topLevelItem(i);
        r << z->text(0);
        for (int j = 0; j < z->childCount(); ++j)
            r << QStringLiteral("  ") + z->child(j)->text(0);
    }
    return r;
}

// What the window shows for the handover of init(), and how the keyboard
// moves through it.
void VerificaFinestra(frmConfronta* f)
{
    QTreeWidget* albero = f->vista()->albero();
    // The marks follow init's changes to the copy: * for changed room 1210 and mob 1201, + for
    // added room 1214, - for room 1300 deleted from zone 13.
    QCOMPARE(Voci(albero), (QStringList{"Zona 12", "  * stanza 1210", "  + stanza 1214", "  * mob 1201", "Zona 13",
                                        "  - stanza 1300"}));
    QVERIFY(f->findChild<QLabel*>("lblRiepilogo")->text().contains("1 aggiunto, 1 rimosso, 2 modificati"));

    // The first change opens on its first differing field, its text
    // line by line.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTableWidget* campi = f->vista()->campi();
    // The current field row is the first one that differs, and bold marks differing fields; row 0
    // is unchanged.
    QCOMPARE(campi->item(campi->currentRow(), 0)->text(), QString("Descr"));
    QVERIFY(campi->item(campi->currentRow(), 0)->font().bold());
    QVERIFY(!campi->item(0, 0)->font().bold());
    const QString righe = f->vista()->righe()->toPlainText();
    // In the line view the copy's two lines carry "+ " and at least one line of the workspace text
    // carries "- ".
    QVERIFY2(righe.contains("+ Una radura.") && righe.contains("+ Nuova riga.") &&
                 !righe.split('\n').filter(QRegularExpression("^- ")).isEmpty(),
             qPrintable(righe));
    f->grab().save(QStringLiteral("/tmp/frmConfronta.png"));

    // By keyboard: down the tree to the mob, whose level changed.
    albero->setFocus();
    // From the first change, "* stanza 1210", one Down reaches "+ stanza 1214" and the second
    // reaches "* mob 1201".
    QTest::keyClick(albero, Qt::Key_Down);
    QTest::keyClick(albero, Qt::Key_Down);
    QCOMPARE(albero->currentItem()->text(0), QString("* mob 1201"));
    QCOMPARE(campi->item(campi->currentRow(), 0)->text(), QString("livello"));
    // Column 2 holds the copy's value, the 44 set in init.
    QCOMPARE(campi->item(campi->currentRow(), 2)->text(), QString("44"));
}

}  // namespace

class TestFrmConfronta : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WorkspaceTest> ws;
    // Path of the .nolk file, a copy of the workspace database with changes of its own.
    QString copia;

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        // The world is filled before copying, so copy and workspace differ only by the four
        // statements below.
        test::RiempiMondoCompleto(ws->db());
        copia = ws->percorso(QStringLiteral("consegna.nolk"));
        QVERIFY(QFile::copy(ws->db(), copia));
        Database db(copia);
        db.esegui(
            QStringLiteral("UPDATE Room SET Descr = 'Una radura.' || char(10) || 'Nuova riga.' WHERE Vnum = 1210"));
        db.esegui(QStringLiteral("UPDATE Mob SET livello = 44 WHERE Vnum = 1201"));
        db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1214, 12, 'Il guado')"));
        db.esegui(QStringLiteral("DELETE FROM Room WHERE Vnum = 1300"));
        db.commit();
    }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
    }

    void mostraLeDifferenze()
    {
        // Queues the path as the answer to the file request; the first recorded message is that
        // request.
        dialoghi().accoda(copia.toUtf8().constData());
        bool vista = false;
        dialoghi().suFinestra([&](QDialog* d) {
            vista = true;
            VerificaFinestra(qobject_cast<frmConfronta*>(d));
            // The check runs inside the callback, while the window is open.
            return int(QDialog::Accepted);
        });
        frmConfronta::Apri(nullptr);
        QVERIFY(vista);
        QVERIFY(dialoghi().prendi().at(0).tipo == QStringLiteral("apri"));
    }

    void fileRifiutatoOAnnullato()
    {
        QFile vuoto(ws->percorso(QStringLiteral("vuoto.nolk")));
        QVERIFY(vuoto.open(QIODevice::WriteOnly));
        vuoto.close();
        bool vista = false;
        dialoghi().suFinestra([&](QDialog*) {
            vista = true;
            return int(QDialog::Accepted);
        });
        // An empty answer cancels the file request.
        dialoghi().accoda("");
        frmConfronta::Apri(nullptr);
        dialoghi().accoda(vuoto.fileName().toUtf8().constData());
        frmConfronta::Apri(nullptr);
        // Neither the cancelled request nor the empty file opens the window.
        QVERIFY(!vista);
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Three messages in all, the last one the warning that names the empty file.
        QCOMPARE(m.size(), 3);
        QCOMPARE(m.at(2).icona, Icona::Avviso);
        QVERIFY2(m.at(2).testo.contains("vuoto.nolk"), qPrintable(m.at(2).testo));
    }
};

QTEST_MAIN(TestFrmConfronta)
#include "test_frmConfronta.moc"
