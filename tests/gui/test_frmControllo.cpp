// "Controllo dell'area" through the real shell: opened from the Utilità
// menu on a workspace with a fault of every code, it groups the findings by
// gravity with their counts, filters them by code, repairs the selected
// ones (each an action of its own) and opens a finding's element in its
// editor window, by double click and by Enter.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "check/controllo.h"
#include "editors/finestra.h"
#include "rooms/uscite.h"
#include "search/ortografia.h"
#include "store/database.h"
#include "support/controlli.h"
#include "support/mondo_controllo.h"
#include "support/workspace.h"
#include "utilities/check/frmControllo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace nolk;
using test::Controllo;

namespace {

QString Riga(const Rilievo& r)
{
    return RigaRilievo(r);
}

QStringList Righe(const QList<Rilievo>& rilievi)
{
    QStringList r;
    for (const Rilievo& f : rilievi)
        r << Riga(f);
    return r;
}

}  // namespace

class TestFrmControllo : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;
    frmControllo* f = nullptr;

    QTreeWidget* albero() { return Controllo<QTreeWidget>(f, "treRilievi"); }

    // Waits for the check the window runs off its thread.
    void attendi() { QTRY_VERIFY_WITH_TIMEOUT(!f->inCorso(), 20000); }

    void scegliZona(QComboBox* zone, qint64 numero)
    {
        const int i = zone->findData(numero);
        QVERIFY(i >= 0);
        zone->setCurrentIndex(i);
        attendi();
    }

    QTreeWidgetItem* voce(const QString& codice, const QString& elemento)
    {
        for (int g = 0; g < albero()->topLevelItemCount(); ++g)
            for (int i = 0; i < albero()->topLevelItem(g)->childCount(); ++i) {
                QTreeWidgetItem* v = albero()->topLevelItem(g)->child(i);
                if (v->text(0) == codice && v->text(1) == elemento)
                    return v;
            }
        return nullptr;
    }

    QString vnumMostrato(Modulo modulo) { return Controllo<QPushButton>(Finestra(modulo), "lblVnum")->text(); }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        {
            Database db(ws->db());
            test::ZonaPulita(db);
            test::ZonaGuasta(db);
            // The containers hold something, as the object editor wants
            // before it stores one on the way to another window.
            db.esegui(QStringLiteral("UPDATE Obj SET Val1 = 10 WHERE Type = 15"));
            db.commit();
        }
        QVERIFY(ApriEditor());
        // Opened from the menu of the window on screen, on its zone.
        FinestraEditor* stanze = Finestra(Modulo::Stanze);
        auto* voceMenu = stanze->findChild<QAction*>(QStringLiteral("mnuControllo"));
        QVERIFY(voceMenu && voceMenu->isEnabled());
        voceMenu->trigger();
        f = frmControllo::Aperta();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Controllo dell'area"));
        attendi();
        scegliZona(Controllo<QComboBox>(f, "cmbZona"), 30);
    }

    void cleanup()
    {
        delete frmControllo::Aperta();
        ChiudiEditor();
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    // The groups count what the check finds, in its order; the code filter
    // keeps one code and the counts follow it; every zone is one choice.
    void gruppiConteggiEFiltro()
    {
        const QList<Rilievo> attesi = ControllaZone(ws->db(), 30);
        const ConteggioRilievi c = ContaRilievi(attesi);
        QCOMPARE(albero()->topLevelItemCount(), 3);
        QCOMPARE(albero()->topLevelItem(0)->text(0), QStringLiteral("Errori (%1)").arg(c.errori));
        QCOMPARE(albero()->topLevelItem(1)->text(0), QStringLiteral("Avvisi (%1)").arg(c.avvisi));
        QCOMPARE(albero()->topLevelItem(2)->text(0), QStringLiteral("Note (%1)").arg(c.note));
        QVERIFY(c.errori > 0 && c.avvisi > 0 && c.note > 0);
        QCOMPARE(Righe(f->rilieviMostrati()), Righe(attesi));
        QVERIFY(Controllo<QLabel>(f, "lblRiepilogo")->text().startsWith(QString::number(c.errori) + u' '));

        auto* codici = Controllo<QComboBox>(f, "cmbCodice");
        codici->setCurrentIndex(codici->findData(QStringLiteral("uscita-senza-ritorno")));
        const QList<Rilievo> mostrati = f->rilieviMostrati();
        QVERIFY(!mostrati.isEmpty());
        for (const Rilievo& r : mostrati)
            QCOMPARE(r.codice, QStringLiteral("uscita-senza-ritorno"));
        QCOMPARE(albero()->topLevelItem(0)->text(0), QStringLiteral("Errori (0)"));
        QCOMPARE(albero()->topLevelItem(1)->text(0), QStringLiteral("Avvisi (%1)").arg(mostrati.size()));

        auto* zone = Controllo<QComboBox>(f, "cmbZona");
        zone->setCurrentIndex(zone->count() - 1);
        QCOMPARE(zone->currentText(), QStringLiteral("Tutte le zone"));
        attendi();
        codici->setCurrentIndex(0);
        QCOMPARE(Righe(f->rilieviMostrati()), Righe(ControllaZone(ws->db(), std::nullopt)));
    }

    // "Correggi" applies the repair of the selected finding as one action:
    // the exit back is there, and "Ricontrolla" no longer finds it.
    void correggiERicontrolla()
    {
        auto* correggi = Controllo<QPushButton>(f, "cmdCorreggi");
        QTreeWidgetItem* senzaRitorno = voce(QStringLiteral("uscita-senza-ritorno"), QStringLiteral("uscita 3001"));
        QVERIFY(senzaRitorno);
        albero()->setCurrentItem(senzaRitorno);
        QVERIFY(correggi->isEnabled());
        QVERIFY(Controllo<QLabel>(f, "lblMessaggio")->text().contains(QStringLiteral("Correzione: Aggiungere")));
        // A finding without a repair leaves the button off.
        albero()->setCurrentItem(voce(QStringLiteral("uscita-verso-nulla"), QStringLiteral("uscita 3000")));
        QVERIFY(!correggi->isEnabled());

        albero()->setCurrentItem(senzaRitorno);
        correggi->click();
        attendi();
        {
            Database db(ws->db(), Database::Modo::SoloLettura);
            QCOMPARE(UscitaStanza(db, 3002, 0)->vnumUscita, 3001);
        }
        Controllo<QPushButton>(f, "cmdRicontrolla")->click();
        attendi();
        QVERIFY(!voce(QStringLiteral("uscita-senza-ritorno"), QStringLiteral("uscita 3001")));
        QVERIFY(voce(QStringLiteral("uscita-verso-nulla"), QStringLiteral("uscita 3000")));
    }

    // A double click on a finding about an exit opens its room in the room
    // editor; Enter on a mob's finding opens the mob in the mob editor.
    void apreLElemento()
    {
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTreeWidgetItem* uscita = voce(QStringLiteral("uscita-verso-nulla"), QStringLiteral("uscita 3000"));
        QVERIFY(uscita);
        albero()->scrollToItem(uscita);
        const QRect dove = albero()->visualItemRect(uscita);
        // A double click is a click and a second, quick one.
        QTest::mouseClick(albero()->viewport(), Qt::LeftButton, {}, dove.center());
        QTest::mouseDClick(albero()->viewport(), Qt::LeftButton, {}, dove.center());
        QVERIFY(Finestra(Modulo::Stanze)->isVisible());
        QCOMPARE(vnumMostrato(Modulo::Stanze), QStringLiteral("3000"));
        QCOMPARE(impostazioni().ZonaCorrente, 30);

        QTreeWidgetItem* mob = voce(QStringLiteral("testo-non-esportabile"), QStringLiteral("mob 3001"));
        QVERIFY(mob);
        albero()->setCurrentItem(mob);
        albero()->setFocus();
        QTest::keyClick(albero(), Qt::Key_Return);
        QVERIFY(Finestra(Modulo::Mob)->isVisible());
        QCOMPARE(vnumMostrato(Modulo::Mob), QStringLiteral("3001"));
        // Enter opened the finding; the default button did not check again.
        QVERIFY(!f->inCorso());
    }

    // "Ortografia" (Alt+G) checks again with the words the dictionary does
    // not know; without it the check leaves them out.
    void ortografia()
    {
        if (!Ortografia().disponibile())
            QSKIP("Manca il dizionario italiano di Hunspell (hunspell-it)");
        {
            Database db(ws->db());
            db.esegui(QStringLiteral("UPDATE Room SET Descr = ? WHERE Vnum = 3002"),
                      {QStringLiteral("Una fontanna zampilla.\r\n")});
            db.commit();
        }
        Controllo<QPushButton>(f, "cmdRicontrolla")->click();
        attendi();
        QVERIFY(!voce(QStringLiteral("ortografia"), QStringLiteral("stanza 3002")));

        // Alt+G reaches it: no other control of the window takes the letter.
        QStringList lettere;
        for (const QWidget* w : f->findChildren<QWidget*>()) {
            const auto* b = qobject_cast<const QAbstractButton*>(w);
            const auto* l = qobject_cast<const QLabel*>(w);
            const QString testo = b ? b->text() : l ? l->text() : QString();
            if (const qsizetype e = testo.indexOf(u'&'); e >= 0 && e + 1 < testo.size())
                lettere << testo.at(e + 1).toLower();
        }
        QCOMPARE(Controllo<QCheckBox>(f, "chkOrtografia")->text(), QStringLiteral("Orto&grafia"));
        QCOMPARE(lettere.count(QStringLiteral("g")), 1);
        QCOMPARE(QSet<QString>(lettere.cbegin(), lettere.cend()).size(), lettere.size());

        Controllo<QCheckBox>(f, "chkOrtografia")->click();
        attendi();
        QTreeWidgetItem* parola = voce(QStringLiteral("ortografia"), QStringLiteral("stanza 3002"));
        QVERIFY(parola);
        QVERIFY2(parola->text(2).contains(QStringLiteral("fontanna")), qPrintable(parola->text(2)));
        QCOMPARE(parola->parent()->text(0).left(4), QStringLiteral("Note"));

        Controllo<QCheckBox>(f, "chkOrtografia")->click();
        attendi();
        QVERIFY(!voce(QStringLiteral("ortografia"), QStringLiteral("stanza 3002")));
    }

    // The window as the builder sees it on the smallest screen.
    void figura()
    {
        f->resize(800, 600);
        albero()->setCurrentItem(voce(QStringLiteral("uscita-senza-ritorno"), QStringLiteral("uscita 3001")));
        QCoreApplication::processEvents();
        QVERIFY(f->grab().save(QStringLiteral("/tmp/frmControllo.png")));
    }
};

QTEST_MAIN(TestFrmControllo)
#include "test_frmControllo.moc"
