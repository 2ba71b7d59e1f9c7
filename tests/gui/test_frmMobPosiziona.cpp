// The mob placement screen in its two modes, the hates and fears and the
// noises, driven as a builder would through the dialog service.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/mobs/frmMob.h"
#include "editors/resets/frmMobOpinioni.h"
#include "editors/resets/frmMobPosiziona.h"
#include "editors/resets/frmMobSuoni.h"
#include "editors/resets/frmOggettoPosiziona.h"
#include "editors/rooms/frmStanze.h"
#include "resets/caricamenti.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/elenchi.h"
#include "support/workspace.h"
#include "vocab/liste.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace nolk;
using test::Controllo;
using test::Righe;
using test::Scegli;
using test::TestiMostrati;

namespace {

// The object placement screen, as a builder answers it: picks `inizio`
// and presses OK.
std::function<int(QDialog*)> posizionaOggetto(const QString& inizio)
{
    // The lambda holds its own copy of inizio, because it runs later, when the screen opens.
    return [inizio](QDialog* d) {
        auto* f = qobject_cast<frmOggettoPosiziona*>(d);
        // Any other window ends the run with its class name, so a wrong dialog cannot be answered
        // by mistake.
        if (!f)
            qFatal("unexpected window %s", d->metaObject()->className());
        Scegli(Controllo<QListWidget>(f, "LstObj"), inizio);
        // OK is pressed through its slot, and the dialog's result is returned to the dialog
        // service.
        f->CmdOK_Click();
        return f->result();
    };
}

// The message each equipment or inventory action gives while no mob is confirmed.
const QString NonConfermato = QStringLiteral("Devi prima confermare il Mob, e poi caricare gli oggetti.");

}  // namespace

// Each slot gets a fresh workspace from init; the helpers go to the workspace file directly, so
// they see whatever the screens have written.
class TestFrmMobPosiziona : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    void esegui(const QString& sql) { test::EseguiSql(ws->db(), sql); }
    qint64 numero(const QString& sql) { return test::LeggiValore(ws->db(), sql).toLongLong(); }
    // Returns the value as text, for SELECTs that join several columns into one string.
    QString testo(const QString& sql) { return test::LeggiValore(ws->db(), sql).toString(); }

private slots:
    // Zone 12 with room 1200, two mobs of its own and one of zone 13; a
    // lantern (worn as light, bit 14), a breastplate (body, bit 3) and a bag.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        // Settings are reset to this workspace's folder before any screen reads them.
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        {
            Database db(ws->db());
            // Only zone 12 is created; room 1200 is where the loads in these tests are written.
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
            db.commit();
        }
        // 1300 belongs to zone 13, so it appears only when every zone is listed.
        esegui(
            QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1200, 12, 'un lupo'), "
                           "(1201, 12, 'un orso'), (1300, 13, 'un troll')"));
        // Wear 16385 is 16384 + 1, bits 14 and 0; 9 is 8 + 1, bits 3 and 0; the bag has bit 0
        // alone, so it fits no wear slot and goes to inventory.
        esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Wear, Type) VALUES "
                           "(1200, 12, 'una lanterna', 16385, 1), (1201, 12, 'una corazza', 9, 9), "
                           "(1202, 12, 'una sacca', 1, 15)"));
        impostazioni().ZonaCorrente = 12;
    }
    void cleanup()
    {
        // Drops any handler a test left before the check for problems.
        dialoghi().suFinestra({});
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void posizionaEquipaggiaERiempieLInventario()
    {
        frmMobPosiziona f;
        // Prepares the screen for room 1200 of zone 12, where the confirmed load is written.
        f.Prepara(1200, 12);
        auto* elenco = Controllo<QListWidget>(&f, "LstMOB");
        // Only zone 12's two mobs, as 'vnum short'.
        QCOMPARE(Righe(elenco), (QStringList{QStringLiteral("1200 un lupo"), QStringLiteral("1201 un orso")}));
        // Until a mob is picked, neither confirming nor OK is possible.
        QVERIFY(!Controllo<QPushButton>(&f, "LblSalva")->isEnabled());
        QVERIFY(!Controllo<QPushButton>(&f, "CmdOK")->isEnabled());

        // Nothing works on a mob not yet confirmed.
        f.LblWear_Click(0);
        f.LblFear_Click();
        // Each refused action records one message, in the order of the calls.
        QCOMPARE(
            TestiMostrati(dialoghi().prendi()),
            (QStringList{NonConfermato, QStringLiteral("Devi prima confermare il Mob, e poi settare ODIO e PAURA.")}));

        Scegli(elenco, QStringLiteral("1200"));
        QVERIFY(Controllo<QPushButton>(&f, "LblSalva")->isEnabled());
        // Both '0' and an empty box are refused with the same message, and nothing reaches
        // Zona_Mob.
        for (const char* zero : {"0", ""}) {
            Controllo<QLineEdit>(&f, "TxtMax")->setText(QLatin1String(zero));
            f.LblSalva_Click();
            QCOMPARE(TestiMostrati(dialoghi().prendi()), QStringList{QStringLiteral("Il maxaggio a 0 non e' valido.")});
        }
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")), qint64(0));

        Controllo<QLineEdit>(&f, "TxtMax")->setText(QStringLiteral("2"));
        f.LblSalva_Click();
        // IdCaricamento holds the Zona_Mob id once confirmed; it is kept to look up the commands
        // below.
        QVERIFY(f.IdCaricamento());
        const qint64 id = *f.IdCaricamento();
        QCOMPARE(Controllo<QLabel>(&f, "lblMobInPosizionamento")->text(),
                 QStringLiteral("Mob che verra' posizionato:  1200 - un lupo"));
        QVERIFY(Controllo<QPushButton>(&f, "CmdOK")->isEnabled());
        QVERIFY(!Controllo<QPushButton>(&f, "LblSalva")->isEnabled());

        // A second confirmation with another mob rewrites the same load.
        Scegli(elenco, QStringLiteral("1201"));
        // Called directly although the button is disabled: the row keeps its id and max 2 while
        // MobVnum becomes 1201.
        f.LblSalva_Click();
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")), qint64(1));
        QCOMPARE(testo(QStringLiteral("SELECT ZoneNumber || ' ' || RoomVnum || ' ' || MobVnum || ' ' || Max "
                                      "FROM Zona_Mob")),
                 QStringLiteral("12 1200 1201 2"));

        // The light slot offers only what can be worn as a light.
        dialoghi().suFinestra([](QDialog* d) {
            // Checks what slot 0 offers before answering: only the lantern, whose Wear has bit 14
            // set.
            auto* o = qobject_cast<frmOggettoPosiziona*>(d);
            if (Righe(Controllo<QListWidget>(o, "LstObj")) != QStringList{QStringLiteral("1200 una lanterna")})
                qFatal("light slot offers %s", qPrintable(Righe(Controllo<QListWidget>(o, "LstObj")).join(u',')));
            return posizionaOggetto(QStringLiteral("1200"))(d);
        });
        f.LblWear_Click(0);
        dialoghi().suFinestra(posizionaOggetto(QStringLiteral("1201")));
        // Slot 5 takes the breastplate.
        f.LblWear_Click(5);
        dialoghi().suFinestra(posizionaOggetto(QStringLiteral("1202")));
        // The bag goes to the inventory list.
        f.LblInv_Click();
        // A filled slot's button shows 'vnum - short'; a slot not filled stays empty.
        QCOMPARE(Controllo<QPushButton>(&f, "LblWear_0")->text(), QStringLiteral("1200 - una lanterna"));
        QCOMPARE(Controllo<QPushButton>(&f, "LblWear_5")->text(), QStringLiteral("1201 - una corazza"));
        QCOMPARE(Controllo<QPushButton>(&f, "LblWear_1")->text(), QString());
        QCOMPARE(Righe(Controllo<QListWidget>(&f, "LstInv")), QStringList{QStringLiteral("1202 - una sacca")});
        // The commands in ID order: E with the slot number for each equipped item, G with EqPos 0
        // for the inventory item.
        QCOMPARE(testo(QStringLiteral("SELECT group_concat(Cmd || ObjVnum || ':' || IFNULL(EqPos, '-'), ' ') FROM "
                                      "(SELECT * FROM Zona_Mob_Cmd WHERE IDmob = %1 ORDER BY ID)")
                           .arg(id)),
                 QStringLiteral("E1200:0 E1201:5 G1202:0"));

        // Cancelling keeps what was confirmed.
        f.CmdAnnulla_Click();
        // Cancelling after confirmation keeps the Zona_Mob row and shows no message.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")), qint64(1));
        QVERIFY(TestiMostrati(dialoghi().prendi()).isEmpty());
    }

    // Deleting the placement asks once what goes with it, No chosen; Yes
    // takes the equipment, the inventory with what the bag holds and the
    // hates along.
    void eliminaIlPosizionamentoConCioCheHa()
    {
        // Load 40 has one equipped item (command 7), the bag in inventory (command 8), an object
        // loaded inside the bag off command 8, and one hate.
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum, Max) VALUES "
                           "(40, 12, 1200, 1200, 1)"));
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob_Cmd (ID, IDmob, Cmd, ObjVnum, EqPos, Max) VALUES "
                           "(7, 40, 'E', 1201, 5, 1), (8, 40, 'G', 1202, 0, 1)"));
        esegui(
            QStringLiteral("INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, Max) VALUES "
                           "('m', 8, 1200, 1202, 1)"));
        esegui(QStringLiteral("INSERT INTO Zona_Mob_Chr (IDmob, Cmd, Field, Operator) VALUES (40, 'H', 2, 1)"));
        const QString domanda = QStringLiteral(
            "Il mob posizionato ha 1 oggetto equipaggiato, 1 oggetto nell'inventario, 1 oggetto contenuto e 1 odio o "
            "paura. Eliminare il caricamento del mob dalla stanza con tutto questo?");
        // Opened in modify mode, on an existing load.
        frmMobPosiziona f(nullptr, frmMobPosiziona::Modo::Modifica);
        f.Prepara(1200, 12);
        // Loads row 40 and its commands into the screen; true means it was found.
        QVERIFY(f.ApriCaricamento(40));
        dialoghi().accoda(Risposta::No);
        f.LblElimina_Click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        QCOMPARE(TestiMostrati(m), QStringList{domanda});
        // The question defaults to No.
        QCOMPARE(m.first().predefinita, std::optional<Risposta>(Risposta::No));
        // After No both commands remain.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob_Cmd")), qint64(2));
        dialoghi().accoda(Risposta::Si);
        f.LblElimina_Click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()), QStringList{domanda});
        // After Yes all four tables are empty, including the object in the bag, which is tied to
        // command 8 and not to the load.
        for (const char* tabella : {"Zona_Mob", "Zona_Mob_Cmd", "Zona_Obj_Cmd", "Zona_Mob_Chr"})
            QVERIFY2(numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))) == 0, tabella);
    }

    void tutteLeZoneRiportaIlMaxAUno()
    {
        frmMobPosiziona f;
        f.Prepara(1200, 12);
        // A max of 7 that switching to all zones must reset.
        Controllo<QLineEdit>(&f, "TxtMax")->setText(QStringLiteral("7"));
        f.LblAllMOB_Click();
        // Switching lists zone 13's 1300 too, sets TxtMax back to 1, and the button then offers to
        // go back to the active zone.
        QCOMPARE(Controllo<QLineEdit>(&f, "TxtMax")->text(), QStringLiteral("1"));
        QCOMPARE(Controllo<QListWidget>(&f, "LstMOB")->count(), 3);
        QCOMPARE(Controllo<QPushButton>(&f, "LblAllMOB")->text(), QStringLiteral("Mob della ZONA ATTIVA"));
    }

    void maxUguagliatoSuTutteLeStanze()
    {
        // 1200 is already placed in room 1201 and in zone 13's room 1300; with the load confirmed
        // below there are three placements.
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, Max) VALUES "
                           "(12, 1201, 1200, 1), (13, 1300, 1200, 1)"));
        frmMobPosiziona f;
        f.Prepara(1200, 12);
        Scegli(Controllo<QListWidget>(&f, "LstMOB"), QStringLiteral("1200"));
        f.LblSalva_Click();
        // The queued Yes answers the question LblMaxAll_Click asks.
        dialoghi().accoda(Risposta::Si);
        f.LblMaxAll_Click();
        f.LblMaxAsk_Click();
        const QList<Dialoghi::Messaggio> m = dialoghi().prendi();
        // Two messages: that question and the count of 1200's placements in the world.
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[1].testo, QStringLiteral("Nel mondo sono presenti <3> Mob:\n [1200 - un lupo]."));
        QCOMPARE(Controllo<QLineEdit>(&f, "TxtMax")->text(), QStringLiteral("3"));
        // TxtMax and all three rows end at 3.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob WHERE Max = 3")), qint64(3));
    }

    // The room editor opens the placed-mob screen on its list, and lists
    // again what it stored; a position the MUD lacks is listed apart and
    // can only be deleted.
    void mobPosizionatoDallaStanza()
    {
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum, Max) VALUES "
                           "(40, 12, 1200, 1200, 2)"));
        // The breastplate goes in slot 5; the lantern is at position 30, which the screen treats
        // as unknown.
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, Max) VALUES "
                           "(40, 'E', 1201, 5, 1), (40, 'E', 1200, 30, 1)"));
        frmStanze stanze;
        // Reading the room fills lstMob with its placed mobs.
        QVERIFY(stanze.LeggiStanza(1200));
        auto* lista = Controllo<QListWidget>(&stanze, "lstMob");
        QCOMPARE(lista->count(), 1);
        // Checks that the screen opens in modify mode, already confirmed, with the known slot
        // filled and the unknown position listed in the inventory.
        dialoghi().suFinestra([this](QDialog* d) {
            auto* f = qobject_cast<frmMobPosiziona*>(d);
            if (!f || f->windowTitle() != QStringLiteral("Modifica il mob posizionato in stanza"))
                qFatal("placed-mob screen expected");
            if (!Controllo<QPushButton>(f, "CmdOK")->isEnabled() || Controllo<QPushButton>(f, "LblSalva")->isVisible())
                qFatal("placed-mob screen not confirmed on opening");
            if (Controllo<QPushButton>(f, "LblWear_5")->text() != QStringLiteral("1201 - una corazza"))
                qFatal("slot 5 not filled");
            auto* inv = Controllo<QListWidget>(f, "LstInv");
            if (inv->count() != 1 || !inv->item(0)->text().startsWith(QStringLiteral("[posizione sconosciuta 30]")))
                qFatal("unknown position not listed apart");
            // Double-clicking the unknown row, with Yes queued, deletes that command; its question
            // is the one message counted below.
            inv->setCurrentRow(0);
            dialoghi().accoda(Risposta::Si);
            f->LstInv_DblClick();
            // The new max is written when OK is pressed.
            Controllo<QLineEdit>(f, "TxtMax")->setText(QStringLiteral("4"));
            f->CmdOK_Click();
            return f->result();
        });
        lista->setCurrentRow(0);
        // A double-click on the row opens the placed-mob screen.
        emit lista->itemDoubleClicked(lista->item(0));
        QCOMPARE(numero(QStringLiteral("SELECT Max FROM Zona_Mob WHERE ID = 40")), qint64(4));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob_Cmd")), qint64(1));
        QCOMPARE(TestiMostrati(dialoghi().prendi()).size(), 1);

        // Placing a mob and cancelling still shows it in the list.
        dialoghi().suFinestra([](QDialog* d) {
            // Confirming writes the load, so cancelling afterwards still leaves 1201 in the room's
            // list.
            auto* f = qobject_cast<frmMobPosiziona*>(d);
            Scegli(Controllo<QListWidget>(f, "LstMOB"), QStringLiteral("1201"));
            f->LblSalva_Click();
            f->CmdAnnulla_Click();
            return f->result();
        });
        Controllo<QPushButton>(&stanze, "lblPosizionaMob")->click();
        QCOMPARE(Righe(lista), (QStringList{QStringLiteral("1200 - un lupo"), QStringLiteral("1201 - un orso")}));
    }

    // A load with maximum 0 (the import lets it in) opens as any other, so
    // it can be fixed; it is not stored again until it is.
    void maxZeroSiApreESiCorregge()
    {
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum, Max) VALUES "
                           "(41, 12, 1200, 1201, 0)"));
        frmStanze stanze;
        QVERIFY(stanze.LeggiStanza(1200));
        auto* lista = Controllo<QListWidget>(&stanze, "lstMob");
        // QVERIFY cannot be used inside the handler, which returns int, so the opening state goes
        // into a flag checked afterwards.
        bool aperta = false;
        dialoghi().suFinestra([&aperta](QDialog* d) {
            auto* f = qobject_cast<frmMobPosiziona*>(d);
            aperta = f && Controllo<QPushButton>(f, "CmdOK")->isEnabled() &&
                     Controllo<QPushButton>(f, "LblElimina")->isEnabled() &&
                     Controllo<QLineEdit>(f, "TxtMax")->text() == u"0";
            f->CmdOK_Click();  // still 0: refused, the screen stays
            // With 3 the second OK is accepted and the row is corrected.
            Controllo<QLineEdit>(f, "TxtMax")->setText(QStringLiteral("3"));
            f->CmdOK_Click();
            return f->result();
        });
        lista->setCurrentRow(0);
        emit lista->itemDoubleClicked(lista->item(0));
        QVERIFY(aperta);
        // The refused first OK is the only message.
        QCOMPARE(TestiMostrati(dialoghi().prendi()), QStringList{QStringLiteral("Il maxaggio a 0 non e' valido.")});
        QCOMPARE(numero(QStringLiteral("SELECT Max FROM Zona_Mob WHERE ID = 41")), qint64(3));
    }

    void opinioni()
    {
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum, Max) VALUES "
                           "(40, 12, 1200, 1200, 1)"));
        frmMobOpinioni f;
        // Opened on load 40 of zone 12.
        f.Prepara(QStringLiteral("m500"), 40, 12);
        auto* elenco = Controllo<QListWidget>(&f, "lstElencoOpinioni");
        QCOMPARE(elenco->count(), 0);
        // Nothing to remove while the list is empty.
        QVERIFY(!Controllo<QPushButton>(&f, "lblRimuovi")->isEnabled());

        // No kind, then a kind with no target chosen: nothing is written.
        f.lblAggiungi_Click();
        // A kind is chosen but no target is picked in lstObiettivi.
        f.OptTarget_Click(1);
        f.lblAggiungi_Click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()),
                 (QStringList{QStringLiteral("Scegli prima verso chi e' rivolto l'odio o la paura."),
                              QStringLiteral("Scegli prima l'obiettivo dell'odio o della paura.")}));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob_Chr")), qint64(0));

        // Race 3 is picked by its label; it is stored as Cmd H, Field 2, Operator 3 and IDmob 40.
        Scegli(Controllo<QListWidget>(&f, "lstObiettivi"), Vocabolario::Razze().etichetta(3));
        f.lblAggiungi_Click();
        QCOMPARE(testo(QStringLiteral("SELECT Cmd || Field || ':' || Operator || ':' || IDmob FROM Zona_Mob_Chr")),
                 QStringLiteral("H2:3:40"));
        // With a race hate stored, OptTarget_1 is disabled while the others stay enabled.
        QVERIFY(!Controllo<QRadioButton>(&f, "OptTarget_1")->isEnabled());
        QVERIFY(Controllo<QRadioButton>(&f, "OptTarget_3")->isEnabled());

        // A fear of the evil, its alignment limited to 1000.
        Controllo<QRadioButton>(&f, "OptChr_1")->setChecked(true);
        elenco->setCurrentRow(-1);
        // Target 4 is stored as Field 5, and OptChr_1 makes the entry F.
        f.OptTarget_Click(4);
        Controllo<QLineEdit>(&f, "TxtValore")->setText(QStringLiteral("1500"));
        // 1500 is stored as 1000.
        f.lblAggiungi_Click();
        QCOMPARE(testo(QStringLiteral("SELECT Cmd || Field || ':' || Operator FROM Zona_Mob_Chr WHERE Field = 5")),
                 QStringLiteral("F5:1000"));
        // The box shows what was stored, not what was typed.
        QCOMPARE(Controllo<QLineEdit>(&f, "TxtValore")->text(), QStringLiteral("1000"));
        QCOMPARE(elenco->count(), 2);

        // In the builder edition a mob is chosen among the zone's.
        f.OptTarget_Click(6);
        // Only zone 12's mobs are offered, as 'vnum short'.
        QCOMPARE(Righe(Controllo<QListWidget>(&f, "lstObiettivi")),
                 (QStringList{QStringLiteral("1200 un lupo"), QStringLiteral("1201 un orso")}));

        // Removing the race offers it again.
        elenco->setCurrentRow(0);
        dialoghi().accoda(Risposta::Si);
        // One confirmation is asked and answered Yes; the race entry goes, the fear stays.
        f.lblRimuovi_Click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()).size(), 1);
        QVERIFY(Controllo<QRadioButton>(&f, "OptTarget_1")->isEnabled());
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob_Chr")), qint64(1));
    }

    void rumoriDalMob()
    {
        // Rumor = 1 enables the noise button.
        esegui(QStringLiteral("UPDATE Mob SET Rumor = 1, Vicino = 'ulula', Lontano = 'un ululato' WHERE Vnum = 1200"));
        frmMob m;
        QVERIFY(m.LeggiMob(1200));
        auto* imposta = Controllo<QPushButton>(&m, "lblImpostaFrasi");
        QVERIFY(imposta->isEnabled());
        // The handler checks the near noise shown, changes the far one and returns Accepted
        // without pressing any button.
        dialoghi().suFinestra([](QDialog* d) {
            auto* s = qobject_cast<frmMobSuoni*>(d);
            if (s->Vicino() != QStringLiteral("ulula"))
                qFatal("noise not shown");
            Controllo<QLineEdit>(s, "TxtLontano")->setText(QStringLiteral("un ringhio lontano"));
            return int(QDialog::Accepted);
        });
        imposta->click();
        // The accepted screen's far noise is copied into the mob window's TxtLontano.
        QCOMPARE(Controllo<QLineEdit>(&m, "TxtLontano")->text(), QStringLiteral("un ringhio lontano"));
    }
};

// Creates the application object the widgets need and runs every private slot with init and
// cleanup around each.
QTEST_MAIN(TestFrmMobPosiziona)
#include "test_frmMobPosiziona.moc"
