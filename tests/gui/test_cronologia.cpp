// Annulla, Ripeti and the Cronologia window, driven through the editor
// windows' menu as the builder uses them: what each undoes, what the windows
// show afterwards, the typed edits asked about, the refusal of a conflict,
// and the history kept across a restart.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "editors/rooms/frmStanze.h"
#include "editors/zone/frmZona.h"
#include "history/cronologia.h"
#include "store/database.h"
#include "store/struttura.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/workspace.h"
#include "utilities/history/frmCronologia.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace nolk;

namespace {

// The Elemento menu's two items as the builder sees them when it opens.
QStringList vociCronologia(QWidget* finestra)
{
    auto* menu = finestra->findChild<QMenu*>(QStringLiteral("mnuElemento"));
    emit menu->aboutToShow();
    QStringList r;
    for (const char* nome : {"mnuAnnulla", "mnuRipeti"}) {
        QAction* a = test::VoceMenu(finestra, nome);
        r << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (grigia)"));
    }
    emit menu->aboutToHide();
    return r;
}

QString titoloNelDb(const QString& db, qint64 vnum)
{
    Database d(db, Database::Modo::SoloLettura);
    return d.valore(QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = ?"), {vnum}).toString();
}

QLineEdit* titolo()
{
    return FinestraStanze()->findChild<QLineEdit*>(QStringLiteral("TxtTitolo"));
}

QString vnumMostrato()
{
    return FinestraStanze()->findChild<QPushButton*>(QStringLiteral("lblVnum"))->text();
}

}  // namespace

class TestCronologiaFinestre : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Types a title into the room on screen and stores it with Elemento >
    // Salva, as the builder does.
    void salvaTitolo(const QString& testo)
    {
        titolo()->setText(testo);
        test::Scegli(FinestraStanze(), "mnuSalvaElemento");
        dialoghi().prendi();
    }

private slots:
    // Zone 12 with rooms 1200 "Prima" and 1201 "Seconda" joined north-south;
    // the history starts empty, as after opening a workspace file.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), true);
        dialoghi().attivaModalitaTest();
        {
            Database db(ws->db(), Database::Modo::SenzaCronologia);
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
            db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Prima' WHERE Vnum = 1200"));
            db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (1201, 12, 'Seconda', 'b')"));
            db.esegui(
                QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1200, 2, 1201, 1), "
                               "(1201, 0, 1200, 1)"));
            db.commit();
        }
        QVERIFY(ApriEditor());
        QCOMPARE(vnumMostrato(), QStringLiteral("1200"));
        // The mob and object windows made the zone's first mob and object
        // as they opened: actions of their own, not part of these tests.
        QCOMPARE(DaAnnullare(ws->db())->etichetta, QStringLiteral("Creato l'oggetto 1200"));
        NuovaCronologia(ws->db());
    }
    void cleanup()
    {
        ChiudiEditor();
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        dialoghi().suFinestra({});
        ws.reset();
    }

    void titoloAnnullatoERipetuto()
    {
        QCOMPARE(vociCronologia(FinestraStanze()), (QStringList{"Ann&ulla (grigia)", "Ri&peti (grigia)"}));
        salvaTitolo(QStringLiteral("La radura"));
        QCOMPARE(vociCronologia(FinestraStanze()),
                 (QStringList{"Ann&ulla: Salvata la stanza 1200", "Ri&peti (grigia)"}));

        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("Prima"));
        QCOMPARE(titolo()->text(), QStringLiteral("Prima"));
        QCOMPARE(vociCronologia(FinestraStanze()),
                 (QStringList{"Ann&ulla (grigia)", "Ri&peti: Salvata la stanza 1200"}));

        test::Scegli(FinestraStanze(), "mnuRipeti");
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("La radura"));
        QCOMPARE(titolo()->text(), QStringLiteral("La radura"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // A dig is one action: the new room and both exits go together.
    void scavoAnnullatoIntero()
    {
        const QString prima = test::Istantanea(ws->db());
        dialoghi().accoda(Risposta::Si);
        FinestraStanze()->findChild<QAbstractButton*>(QStringLiteral("cmdDirezione_1"))->click();
        dialoghi().prendi();
        QCOMPARE(vnumMostrato(), QStringLiteral("1202"));
        QCOMPARE(DaAnnullare(ws->db())->etichetta, QStringLiteral("Scavata la stanza 1202 a est della 1200"));
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(test::Istantanea(ws->db()), prima);
        QVERIFY(FinestraStanze()->isVisible());
        QVERIFY(vnumMostrato() != QStringLiteral("1202"));
        test::Scegli(FinestraStanze(), "mnuRipeti");
        QCOMPARE(vnumMostrato(), QStringLiteral("1202"));
    }

    // A delete takes what hangs from the room with it; the undo brings all
    // of it back, and the window shows the room again.
    void eliminazioneAnnullataIntera()
    {
        QVERIFY(FinestraStanze()->LeggiElemento(1201));
        const QString prima = test::Istantanea(ws->db());
        dialoghi().accoda(Risposta::Si);
        test::Scegli(FinestraStanze(), "mnuElimina");
        dialoghi().prendi();
        QCOMPARE(titoloNelDb(ws->db(), 1201), QString());
        QCOMPARE(DaAnnullare(ws->db())->etichetta, QStringLiteral("Eliminata la stanza 1201"));
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(test::Istantanea(ws->db()), prima);
        QCOMPARE(vnumMostrato(), QStringLiteral("1201"));
    }

    void rinumerazioneAnnullata()
    {
        const QString prima = test::Istantanea(ws->db());
        PassaA(FinestraStanze(), Modulo::Zona);
        dialoghi().accoda("45");
        test::Scegli(FinestraZona(), "mnuRinumera");
        dialoghi().prendi();
        QCOMPARE(DaAnnullare(ws->db())->etichetta, QStringLiteral("Rinumerata la zona 12 in 45"));
        test::Scegli(FinestraZona(), "mnuAnnulla");
        QCOMPARE(test::Istantanea(ws->db()), prima);
        QVERIFY(FinestraZona()->isVisible());
        QCOMPARE(FinestraZona()->findChild<QLabel*>(QStringLiteral("lblZona"))->text(), QStringLiteral("12"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    void conflittoRifiutato()
    {
        salvaTitolo(QStringLiteral("La radura"));
        {
            // Another program changed the row since.
            Database db(ws->db(), Database::Modo::SenzaCronologia);
            db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Altro' WHERE Vnum = 1200"));
            db.commit();
        }
        FinestraStanze()->LeggiElemento(1200);
        const QString prima = test::Istantanea(ws->db());
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QVERIFY(m[0].testo.startsWith(QStringLiteral("Impossibile annullare \"Salvata la stanza 1200\"")));
        QCOMPARE(m[0].icona, Icona::Avviso);
        QCOMPARE(test::Istantanea(ws->db()), prima);
        QCOMPARE(DaAnnullare(ws->db())->etichetta, QStringLiteral("Salvata la stanza 1200"));
    }

    // The history lives in the workspace: after the program is closed and
    // started again, the last action still undoes.
    void dopoIlRiavvio()
    {
        salvaTitolo(QStringLiteral("La radura"));
        ChiudiEditor();
        QVERIFY(ApriEditor());
        QCOMPARE(titolo()->text(), QStringLiteral("La radura"));
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("Prima"));
        QCOMPARE(titolo()->text(), QStringLiteral("Prima"));
    }

    // Typed edits not yet stored: Annulla keeps them, No drops them and
    // undoes, Si stores them as a new action and undoes nothing.
    void modificheDigitateChiedono()
    {
        salvaTitolo(QStringLiteral("La radura"));
        titolo()->setText(QStringLiteral("Digitato"));
        dialoghi().accoda(Risposta::Annulla);
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(titolo()->text(), QStringLiteral("Digitato"));
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("La radura"));

        dialoghi().accoda(Risposta::Si);
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("Digitato"));
        QCOMPARE(Cronologia(ws->db()).size(), 2);

        titolo()->setText(QStringLiteral("Ancora"));
        dialoghi().accoda(Risposta::No);
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("La radura"));
        QCOMPARE(titolo()->text(), QStringLiteral("La radura"));
        QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        m.removeIf([](const Dialoghi::Messaggio& x) { return x.testo != QLatin1String("Salvare le modifiche?"); });
        QCOMPARE(m.size(), 3);
        // Nothing typed: no question.
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("Prima"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // Every window reloads after an undo: the typed edits of a hidden one
    // are asked about too, named, and stored or dropped with the others.
    void modificheNascosteChiedono()
    {
        salvaTitolo(QStringLiteral("La radura"));
        auto* corta = Finestra(Modulo::Mob)->findChild<QLineEdit*>(QStringLiteral("txtDescrizioneCorta"));
        QVERIFY(!Finestra(Modulo::Mob)->isVisible());
        const QString mobNelDb = QStringLiteral("SELECT Short FROM Mob WHERE Vnum = 1200");
        const QString prima = Database(ws->db(), Database::Modo::SoloLettura).valore(mobNelDb).toString();
        corta->setText(QStringLiteral("un lupo grigio"));

        dialoghi().accoda(Risposta::Si);
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().testo,
                 QStringLiteral("Salvare le modifiche?\n\nCi sono modifiche non salvate nelle finestre: mob."));
        QCOMPARE(Database(ws->db(), Database::Modo::SoloLettura).valore(mobNelDb).toString(),
                 QStringLiteral("un lupo grigio"));
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("La radura"));

        // Both windows typed in; No drops both and undoes the mob's save.
        titolo()->setText(QStringLiteral("Digitato"));
        corta->setText(QStringLiteral("un lupo nero"));
        dialoghi().accoda(Risposta::No);
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        m = dialoghi().prendi();
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.first().testo,
                 QStringLiteral("Salvare le modifiche?\n\nCi sono modifiche non salvate nelle finestre: stanza, mob."));
        QCOMPARE(Database(ws->db(), Database::Modo::SoloLettura).valore(mobNelDb).toString(), prima);
        QCOMPARE(corta->text(), prima);
        QCOMPARE(titolo()->text(), QStringLiteral("La radura"));
    }

    // The mob and object windows give a zone without any its first one as
    // they show: undoing that leaves the zone without, and neither showing
    // the window again nor going back to it makes another one, which would
    // drop what can be redone.
    void primoElementoAnnullato_data()
    {
        QTest::addColumn<int>("modulo");
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("pulsanteVnum");
        QTest::addColumn<QString>("etichetta");
        QTest::newRow("mob") << int(Modulo::Mob) << "Mob"
                             << "mnuMob"
                             << "lblVnum"
                             << "Creato il mob 1200";
        QTest::newRow("oggetto") << int(Modulo::Oggetti) << "Obj"
                                 << "mnuOggetti"
                                 << "LblVnum"
                                 << "Creato l'oggetto 1200";
    }
    void primoElementoAnnullato()
    {
        QFETCH(int, modulo);
        QFETCH(QString, tabella);
        QFETCH(QString, voce);
        QFETCH(QString, pulsanteVnum);
        QFETCH(QString, etichetta);
        FinestraEditor* f = Finestra(Modulo(modulo));
        const QString conta = QStringLiteral("SELECT count(*) FROM \"%1\" WHERE Vnum = 1200").arg(tabella);
        const auto quanti = [&] { return Database(ws->db(), Database::Modo::SoloLettura).valore(conta).toInt(); };
        QCOMPARE(test::EseguiSqlGrezzo(ws->db(), QStringLiteral("DELETE FROM \"%1\"").arg(tabella)), QString());
        f->Ricarica();
        test::Scegli(FinestraStanze(), voce.toLatin1());
        QCOMPARE(quanti(), 1);
        QCOMPARE(DaAnnullare(ws->db())->etichetta, etichetta);

        test::Scegli(f, "mnuAnnulla");
        QCOMPARE(quanti(), 0);
        test::Scegli(f, "mnuStanze");
        test::Scegli(FinestraStanze(), voce.toLatin1());
        QCOMPARE(quanti(), 0);
        QCOMPARE(f->findChild<QPushButton*>(pulsanteVnum)->text(), QString());
        QCOMPARE(Cronologia(ws->db()).size(), 1);
        QCOMPARE(DaRipetere(ws->db())->etichetta, etichetta);

        test::Scegli(f, "mnuRipeti");
        QCOMPARE(quanti(), 1);
        QCOMPARE(f->findChild<QPushButton*>(pulsanteVnum)->text(), QStringLiteral("1200"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // Ctrl+Z undoes the typing of the focused box first, then the stored
    // action.
    void ctrlZPrimaAlTesto()
    {
        salvaTitolo(QStringLiteral("La radura"));
        FinestraStanze()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FinestraStanze()));
        titolo()->setFocus();
        QTest::keyClicks(titolo(), QStringLiteral("xy"));
        QCOMPARE(titolo()->text(), QStringLiteral("La raduraxy"));
        QTest::keyClick(titolo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(titolo()->text(), QStringLiteral("La radura"));
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("La radura"));
        QTest::keyClick(titolo(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("Prima"));
        QCOMPARE(titolo()->text(), QStringLiteral("Prima"));
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    // The window lists the actions newest first; choosing one undoes it and
    // every newer one.
    void finestraCronologia()
    {
        salvaTitolo(QStringLiteral("Uno"));
        salvaTitolo(QStringLiteral("Due"));
        salvaTitolo(QStringLiteral("Tre"));
        test::Scegli(FinestraStanze(), "mnuAnnulla");
        QStringList righe;
        dialoghi().suFinestra([&righe](QDialog* d) {
            auto* f = qobject_cast<frmCronologia*>(d);
            if (!f)
                return 0;
            auto* lista = f->findChild<QTreeWidget*>(QStringLiteral("lstAzioni"));
            for (int i = 0; i < lista->topLevelItemCount(); ++i)
                righe << lista->topLevelItem(i)->text(1);
            // The newest still done is chosen first; the builder takes the oldest.
            lista->setCurrentItem(lista->topLevelItem(lista->topLevelItemCount() - 1));
            f->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
            return f->result();
        });
        test::Scegli(FinestraStanze(), "mnuCronologia");
        QCOMPARE(righe, (QStringList{"Salvata la stanza 1200 (annullata)", "Salvata la stanza 1200",
                                     "Salvata la stanza 1200"}));
        QCOMPARE(titoloNelDb(ws->db(), 1200), QStringLiteral("Prima"));
        QCOMPARE(titolo()->text(), QStringLiteral("Prima"));
        QVERIFY(!DaAnnullare(ws->db()));
        dialoghi().prendi();
    }
};

QTEST_MAIN(TestCronologiaFinestre)
#include "test_cronologia.moc"
