// Object loads in rooms and on placed mobs, and the contents of their
// containers, driven through the dialog service.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/resets/frmOggettoPosiziona.h"
#include "editors/resets/frmOggettoPosizionaInContenitore.h"
#include "editors/rooms/frmStanze.h"
#include "resets/caricamenti.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/elenchi.h"
#include "support/workspace.h"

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

// Switches the dialog to percentage mode and fills the boxes TxtPrcnt_0, TxtPrcnt_1, … in order.
// An empty string leaves its box blank, so gaps between values can be tested.
void percentuali(QWidget* f, const QStringList& valori)
{
    Controllo<QRadioButton>(f, "optPercentuale")->setChecked(true);
    for (int i = 0; i < valori.size(); ++i)
        f->findChild<QLineEdit*>(QStringLiteral("TxtPrcnt_%1").arg(i))->setText(valori[i]);
}

// Reads all NumeroPercentuali boxes and drops only the trailing blanks. Unused boxes are then
// ignored, while a blank between values would still show in the comparison.
QStringList caselle(QWidget* f)
{
    QStringList t;
    for (int i = 0; i < NumeroPercentuali; ++i)
        t << f->findChild<QLineEdit*>(QStringLiteral("TxtPrcnt_%1").arg(i))->text();
    while (!t.isEmpty() && t.last().isEmpty())
        t.removeLast();
    return t;
}

}  // namespace

class TestFrmOggettoPosiziona : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Thin helpers that run SQL or read one value straight from the workspace database, bypassing
    // the forms.
    void esegui(const QString& sql) { test::EseguiSql(ws->db(), sql); }
    qint64 numero(const QString& sql) { return test::LeggiValore(ws->db(), sql).toLongLong(); }
    QString testo(const QString& sql) { return test::LeggiValore(ws->db(), sql).toString(); }

private slots:
    // Zone 12 with room 1200: a chest (a container), a sword and a coin;
    // zone 13 has a helmet.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        {
            // Scoped so this connection is destroyed, after its commit, before the helpers below
            // open their own.
            Database db(ws->db());
            QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
            db.commit();
        }
        // The chest (type 15) is the container and the coin its content. The helmet is the only
        // object outside zone 12, which the builder test relies on.
        esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Wear, Type) VALUES "
                           "(1200, 12, 'un baule', 1, 15), (1201, 12, 'una spada', 8193, 5), "
                           "(1202, 12, 'una moneta', 1, 20), (1300, 13, 'un elmo', 17, 9)"));
        // Zone 12 is the zone whose objects a builder may pick.
        impostazioni().ZonaCorrente = 12;
    }
    void cleanup()
    {
        // The window handler is cleared before the problem check, and leftover messages are taken,
        // so nothing carries into the next test.
        dialoghi().suFinestra({});
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    // A chest in the room, by percentages, holding a coin; the contents
    // are refused until the chest is stored.
    void cassaConContenutoDallaStanza()
    {
        frmStanze stanze;
        QVERIFY(stanze.LeggiStanza(1200));
        // Handler invoked when the room editor opens a dialog; it drives the placement dialog and
        // returns its result.
        dialoghi().suFinestra([](QDialog* d) {
            auto* f = qobject_cast<frmOggettoPosiziona*>(d);
            if (!f)
                qFatal("object placement expected");
            if (!Controllo<QWidget>(f, "fraMaxRoom")->isVisibleTo(f))
                qFatal("room maximum hidden for a room load");
            Scegli(Controllo<QListWidget>(f, "LstObj"), QStringLiteral("1200"));
            // Asking for contents before the chest is stored must be refused; the message is
            // checked after the click.
            f->LblCaricaContenitore_Click();
            // Boxes 0, 2 and 5 are filled and the rest left blank. The load is stored with three
            // parameters, "100 50 25", packed together.
            percentuali(f, {QStringLiteral("100"), QString(), QStringLiteral("50"), QString(), QString(),
                            QStringLiteral("25")});
            Controllo<QLineEdit>(f, "TxtMaxRoom")->setText(QStringLiteral("2"));
            // Saving stores the load first, which is what allows a container's contents to be
            // added afterwards.
            f->LblSalva_Click();
            // The contents: a coin, three percentages, put in at once.
            dialoghi().suFinestra([](QDialog* c) {
                auto* cont = qobject_cast<frmOggettoPosizionaInContenitore*>(c);
                if (!cont)
                    qFatal("container window expected");
                Scegli(Controllo<QListWidget>(cont, "LstObj"), QStringLiteral("1202"));
                Controllo<QLineEdit>(cont, "TxtMax")->setText(QStringLiteral("5"));
                cont->CmdOK_Click();
                return cont->result();
            });
            f->LblCaricaContenitore_Click();
            // The contents list must show the coin as soon as the container window closes.
            if (Righe(Controllo<QListWidget>(f, "LstContenuto")) != QStringList{QStringLiteral("1202 - una moneta")})
                qFatal("contents list not refreshed");
            f->CmdOK_Click();
            return f->result();
        });
        Controllo<QPushButton>(&stanze, "lblPosizionaOggetto")->click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()),
                 QStringList{QStringLiteral("Devi prima confermare l'oggetto, e poi caricare gli altri oggetti.")});
        // Zone 12, chest 1200 in room 1200, MaxRoom 2 as typed, Max -100, three parameters, then
        // the percentages.
        QCOMPARE(testo(QStringLiteral("SELECT ZoneNumber || ' ' || ObjVnum || ' ' || RoomVnum || ' ' || MaxRoom || "
                                      "' ' || Max || ' ' || quanti_parametri || ' ' || repop_percent FROM Zona_Obj")),
                 QStringLiteral("12 1200 1200 2 -100 3 100 50 25"));
        // The coin row is marked 'r' as room content, sits inside the chest and has the maximum of
        // 5 typed above.
        QCOMPARE(testo(QStringLiteral("SELECT \"From\" || ' ' || ObjVnum || ' ' || ContenitoreVnum || ' ' || Max "
                                      "FROM Zona_Obj_Cmd WHERE IDobj = (SELECT ID FROM Zona_Obj)")),
                 QStringLiteral("r 1202 1200 5"));
        QCOMPARE(Controllo<QListWidget>(&stanze, "lstOggetti")->count(), 1);

        // Opened again, the load shows its percentages in the first boxes
        // and its content its maximum.
        const qint64 id = numero(QStringLiteral("SELECT ID FROM Zona_Obj"));
        frmOggettoPosiziona f;
        // Reopens the stored load by its ID; -1 is passed where no wear bit applies, as in the
        // other room and inventory cases.
        f.Prepara(QStringLiteral("r"), 1200, 12, 0, id);
        f.CaricaOggetti(-1);
        QCOMPARE(caselle(&f), (QStringList{QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("25")}));
        QVERIFY(Controllo<QRadioButton>(&f, "optPercentuale")->isChecked());
        frmOggettoPosizionaInContenitore c;
        // Opens the existing content row, found by its ID, in the container window.
        c.Prepara(QStringLiteral("r"), id, numero(QStringLiteral("SELECT ID FROM Zona_Obj_Cmd")));
        c.CaricaOggettiCont();
        QCOMPARE(Controllo<QLineEdit>(&c, "TxtMax")->text(), QStringLiteral("5"));

        // The chest cannot become a sword while it holds the coin.
        Scegli(Controllo<QListWidget>(&f, "LstObj"), QStringLiteral("1201"));
        f.CmdOK_Click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()),
                 QStringList{QStringLiteral(
                     "Il caricamento contiene altri oggetti: puoi sostituirlo solo con un contenitore.")});
        // Either the dialog stays open or it was not accepted; the stored vnum must still be 1200.
        QVERIFY(f.isVisible() || f.result() != QDialog::Accepted);
        QCOMPARE(numero(QStringLiteral("SELECT ObjVnum FROM Zona_Obj")), qint64(1200));

        // Deleting the content removes its row alone.
        dialoghi().accoda(Risposta::Si);
        c.LblElimina_Click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()).size(), 1);
        // Only the content row is gone; the chest load remains.
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Obj_Cmd")), qint64(0));
        QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Obj")), qint64(1));
    }

    // A builder picks only the zone's objects: a load of another zone's
    // object shows no choice and cannot be stored as it is.
    void versioneBuilderSoloZona()
    {
        // Load 7 places zone 13's helmet, which a builder cannot choose from zone 12's list.
        esegui(
            QStringLiteral("INSERT INTO Zona_Obj (ID, ZoneNumber, ObjVnum, RoomVnum, Max, MaxRoom) VALUES "
                           "(7, 12, 1300, 1200, 1, 1)"));
        frmOggettoPosiziona f;
        f.Prepara(QStringLiteral("r"), 1200, 12, 0, 7);
        f.CaricaOggetti(-1);
        auto* lista = Controllo<QListWidget>(&f, "LstObj");
        // A builder sees only zone 12's three objects, so the helmet is neither listed nor
        // selected.
        QCOMPARE(lista->count(), 3);
        QVERIFY(!lista->currentItem() || !lista->currentItem()->isSelected());
        // Saving without a selection is refused and load 7 keeps object 1300.
        f.LblSalva_Click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()), QStringList{QStringLiteral("Nessun oggetto selezionato.")});
        QCOMPARE(numero(QStringLiteral("SELECT ObjVnum FROM Zona_Obj WHERE ID = 7")), qint64(1300));

        // With the immortal setting, all four objects are listed and the stored helmet is
        // preselected.
        impostazioni().VersioneImmortali = true;
        frmOggettoPosiziona g;
        g.Prepara(QStringLiteral("r"), 1200, 12, 0, 7);
        g.CaricaOggetti(-1);
        QCOMPARE(Controllo<QListWidget>(&g, "LstObj")->count(), 4);
        QCOMPARE(Controllo<QListWidget>(&g, "LstObj")->currentItem()->text(), QStringLiteral("1300 un elmo"));
    }

    // A percentage is a fraction, with a comma or a point; anything else
    // is refused naming the box, and nothing is stored.
    void percentualiDigitate_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("salvato");  // repop_percent, or "" when refused
        QTest::addColumn<QString>("errore");
        // A comma and a point are both accepted and stored as "12.5". Over 100 or non-numeric
        // input is refused, and the message names the first box, "Percentuale 1".
        QTest::newRow("virgola") << "12,5"
                                 << "12.5"
                                 << "";
        QTest::newRow("punto") << "12.5"
                               << "12.5"
                               << "";
        QTest::newRow("oltre cento") << "150"
                                     << ""
                                     << "Il valore 150 non e' valido per il campo \"Percentuale 1\": sono ammesse "
                                        "percentuali da 0 a 100.";
        QTest::newRow("lettere") << "tre"
                                 << ""
                                 << "Il valore \"tre\" non e' un numero valido per il campo \"Percentuale 1\".";
    }
    void percentualiDigitate()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, salvato);
        QFETCH(QString, errore);
        frmOggettoPosiziona f;
        // std::nullopt asks for a new load, not the editing of an existing one.
        f.Prepara(QStringLiteral("r"), 1200, 12, 0, std::nullopt);
        f.CaricaOggetti(-1);
        Scegli(Controllo<QListWidget>(&f, "LstObj"), QStringLiteral("1201"));
        percentuali(&f, {digitato});
        f.LblSalva_Click();
        const QStringList m = TestiMostrati(dialoghi().prendi());
        if (errore.isEmpty()) {
            QCOMPARE(m, QStringList());
            QCOMPARE(testo(QStringLiteral("SELECT repop_percent FROM Zona_Obj")), salvato);
        } else {
            // A refusal appends the note that nothing was saved, and no row may exist.
            QCOMPARE(m, QStringList{errore + QStringLiteral("\n\nIl caricamento non e' stato salvato.")});
            QCOMPARE(numero(QStringLiteral("SELECT COUNT(*) FROM Zona_Obj")), qint64(0));
        }
    }

    // A chest a mob carries: its contents (only an import makes them) are
    // listed by the mob's load, never by the room load with the same ID,
    // and shown read-only.
    void contenutoDelMobSoloLettura()
    {
        // Mob load 3 in room 1200, carrying the chest through a 'G' command.
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum, Max) VALUES (3, 12, 1200, 0, 1)"));
        esegui(QStringLiteral("INSERT INTO Zona_Mob_Cmd (ID, IDmob, Cmd, ObjVnum, Max) VALUES (9, 3, 'G', 1200, 1)"));
        // Room load 9 shares its ID with the chest's mob-side owner. Only the "From" column ('m'
        // or 'r') tells rows 20 and 21 apart.
        esegui(
            QStringLiteral("INSERT INTO Zona_Obj (ID, ZoneNumber, ObjVnum, RoomVnum, Max, MaxRoom) VALUES "
                           "(9, 12, 1200, 1200, 1, 1)"));
        esegui(
            QStringLiteral("INSERT INTO Zona_Obj_Cmd (ID, \"From\", IDobj, ObjVnum, ContenitoreVnum, Max) VALUES "
                           "(20, 'm', 9, 1202, 1200, 4), (21, 'r', 9, 1201, 1200, 1)"));
        frmOggettoPosiziona f;
        // A mob origin hides the room maximum and must list only row 20, the 'm' content of ID 9.
        f.Prepara(QStringLiteral("m100"), 1200, 12, 3, 9);
        f.CaricaOggetti(-1);
        QVERIFY(!Controllo<QWidget>(&f, "fraMaxRoom")->isVisibleTo(&f));
        auto* contenuto = Controllo<QListWidget>(&f, "LstContenuto");
        QCOMPARE(Righe(contenuto), QStringList{QStringLiteral("1202 - una moneta")});
        // Adding to a container in a mob's inventory is refused.
        f.LblCaricaContenitore_Click();
        QCOMPARE(TestiMostrati(dialoghi().prendi()),
                 QStringList{QStringLiteral("Non e' consentito caricare oggetti all'interno di un contenitore "
                                            "nell'inventario di un mob.")});

        // The content must open read-only with its maximum of 4. Picking the sword and confirming
        // must leave row 20 unchanged, as the check afterwards proves.
        dialoghi().suFinestra([](QDialog* d) {
            auto* c = qobject_cast<frmOggettoPosizionaInContenitore*>(d);
            if (!c->SoloLettura() || Controllo<QLineEdit>(c, "TxtMax")->text() != QStringLiteral("4"))
                qFatal("mob content not shown read-only");
            Scegli(Controllo<QListWidget>(c, "LstObj"), QStringLiteral("1201"));
            c->CmdOK_Click();
            return c->result();
        });
        contenuto->setCurrentRow(0);
        f.LstContenuto_DblClick();
        // Exactly one message is expected from the attempt to change the read-only content.
        QCOMPARE(TestiMostrati(dialoghi().prendi()).size(), 1);
        QCOMPARE(testo(QStringLiteral("SELECT \"From\" || ObjVnum || ':' || IDobj FROM Zona_Obj_Cmd WHERE ID = 20")),
                 QStringLiteral("m1202:9"));

        // The room load numbered 9 as well lists only its own content.
        frmOggettoPosiziona r;
        // The room load numbered 9 lists only its own 'r' row, the sword.
        r.Prepara(QStringLiteral("r"), 1200, 12, 0, 9);
        r.CaricaOggetti(-1);
        QCOMPARE(Righe(Controllo<QListWidget>(&r, "LstContenuto")), QStringList{QStringLiteral("1201 - una spada")});
    }

    // Equipment and inventory of a placed mob.
    void caricamentiSulMob()
    {
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum, Max) VALUES (3, 12, 1200, 0, 1)"));
        // Origin "n16" with wear bit 16 must store equipment 'E' at position 16. "m100" must store
        // inventory 'G' with no position, which IFNULL shows as 0.
        for (const auto& [origine, atteso] : {std::pair{"n16", "E:16"}, std::pair{"m100", "G:0"}}) {
            frmOggettoPosiziona f;
            f.Prepara(QLatin1String(origine), 1200, 12, 3, std::nullopt);
            f.CaricaOggetti(QLatin1String(origine) == QLatin1String("n16") ? BitIndossabile(16) : -1);
            Scegli(Controllo<QListWidget>(&f, "LstObj"), QStringLiteral("1201"));
            f.CmdOK_Click();
            // The new load's ID comes from IdCaricamento, which is set only after a successful
            // confirmation.
            QCOMPARE(f.result(), int(QDialog::Accepted));
            QCOMPARE(testo(QStringLiteral("SELECT Cmd || ':' || IFNULL(EqPos, 0) FROM Zona_Mob_Cmd WHERE ID = %1")
                               .arg(*f.IdCaricamento())),
                     QLatin1String(atteso));
        }
        // Neither of the two loads may produce any message.
        QVERIFY(TestiMostrati(dialoghi().prendi()).isEmpty());
    }
};

QTEST_MAIN(TestFrmOggettoPosiziona)
#include "test_frmOggettoPosiziona.moc"
