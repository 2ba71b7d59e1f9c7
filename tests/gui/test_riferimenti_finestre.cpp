// A builder's session through the real editor windows, loaded by the shell
// as the program loads them: vnums changed, a room deleted, rooms created on
// the freed vnums and a zone filled. Afterwards no row of the workspace
// points at nothing, and no window brought an old number back.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "editors/rooms/frmStanze.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/controlli.h"
#include "support/elenchi.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace nolk;
using test::Controllo;
using test::TestiMostrati;

namespace {

void scegli(QWidget* finestra, const char* voce)
{
    auto* a = finestra->findChild<QAction*>(QLatin1String(voce));
    QVERIFY2(a && a->isEnabled(), voce);
    a->trigger();
}

// Rows whose parent or target is not in the workspace, each kind of
// reference on its own line; a zone that names no other zone holds none.
const char* const Orfani[] = {
    "SELECT 'uscita di ' || Vnum FROM RoomExit WHERE Vnum NOT IN (SELECT Vnum FROM Room)",
    "SELECT 'uscita verso ' || VnumExit FROM RoomExit WHERE VnumExit > 0 AND VnumExit NOT IN (SELECT Vnum FROM Room)",
    "SELECT 'chiave ' || VnumKey FROM RoomExit WHERE VnumKey > 0 AND VnumKey NOT IN (SELECT Vnum FROM Obj)",
    "SELECT 'extradescrizione di ' || Vnum FROM RoomDescr WHERE Vnum NOT IN (SELECT Vnum FROM Room)",
    "SELECT 'porta di ' || RoomVnum FROM Zona_Door d WHERE NOT EXISTS (SELECT 1 FROM RoomExit e "
    "WHERE e.Vnum = d.RoomVnum AND e.Dir = d.\"Exit\")",
    "SELECT 'mob in ' || RoomVnum FROM Zona_Mob WHERE RoomVnum NOT IN (SELECT Vnum FROM Room) "
    "OR MobVnum NOT IN (SELECT Vnum FROM Mob)",
    "SELECT 'equipaggiamento ' || ID FROM Zona_Mob_Cmd WHERE IDmob NOT IN (SELECT ID FROM Zona_Mob) "
    "OR ObjVnum NOT IN (SELECT Vnum FROM Obj)",
    "SELECT 'opinione ' || ID FROM Zona_Mob_Chr WHERE IDmob NOT IN (SELECT ID FROM Zona_Mob) "
    "OR (\"Field\" = 7 AND Operator NOT IN (SELECT Vnum FROM Mob))",
    "SELECT 'oggetto in ' || RoomVnum FROM Zona_Obj WHERE RoomVnum NOT IN (SELECT Vnum FROM Room) "
    "OR ObjVnum NOT IN (SELECT Vnum FROM Obj)",
    "SELECT 'contenuto ' || ID FROM Zona_Obj_Cmd WHERE ObjVnum NOT IN (SELECT Vnum FROM Obj) "
    "OR (\"From\" = 'r' AND IDobj NOT IN (SELECT ID FROM Zona_Obj)) "
    "OR (\"From\" = 'm' AND IDobj NOT IN (SELECT ID FROM Zona_Mob_Cmd))",
    "SELECT 'negozio ' || Vnum FROM Shop WHERE (VnumMob <> 0 AND VnumMob NOT IN (SELECT Vnum FROM Mob)) "
    "OR (VnumRoom <> 0 AND VnumRoom NOT IN (SELECT Vnum FROM Room)) "
    "OR (Vendo0 <> 0 AND Vendo0 NOT IN (SELECT Vnum FROM Obj))",
    "SELECT 'teletrasporto di ' || Vnum FROM Room WHERE TlpVnum <> 0 AND TlpVnum NOT IN (SELECT Vnum FROM Room)",
    "SELECT 'chiave del contenitore ' || Vnum FROM Obj WHERE Type = 15 AND Val3 > 0 "
    "AND Val3 NOT IN (SELECT Vnum FROM Obj)",
    "SELECT 'extradescrizione di ' || Vnum FROM ObjDescr WHERE Vnum NOT IN (SELECT Vnum FROM Obj)",
};

}  // namespace

class TestRiferimentiFinestre : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    QString valore(const QString& sql)
    {
        Database db(ws->db(), Database::Modo::SoloLettura);
        return db.valore(sql).toString();
    }

private slots:
    // Zone 12: room 1200 with exits north to 1201 and east to 1202; 1201
    // with a door back south, its state at reset and an extra description;
    // 1202 with an exit back west, the shop 5 of the merchant 1205 who is
    // placed there carrying a sword, and a chest placed there holding it.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il mercato"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        for (const char* sql : {
                 "INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1201, 12, 'La porta'), (1202, 12, 'La bottega')",
                 "INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, DoorFlag, Keywords) VALUES "
                 "(1200, 0, 1201, 1, 0, ''), (1200, 1, 1202, 1, 0, ''), (1201, 2, 1200, 1, 3, 'porta'), "
                 "(1202, 3, 1200, 1, 0, '')",
                 "INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\", stato) VALUES (12, 1201, 2, 1)",
                 "INSERT INTO RoomDescr (Vnum, Keywords, Testo, Tipo) VALUES (1201, 'cardini', 'Arrugginiti.', 'E')",
                 "INSERT INTO Mob (Vnum, Zona, Keywords, Short, Long) VALUES (1205, 12, 'mercante', "
                 "'il mercante', 'Un mercante ti guarda.')",
                 "INSERT INTO Obj (Vnum, Zone, Keywords, Short, Long, Type, Wear) VALUES "
                 "(1207, 12, 'forziere', 'un forziere', 'Un forziere e'' qui.', 15, 0), "
                 "(1208, 12, 'spada', 'una spada', 'Una spada e'' qui.', 5, 8193)",
                 "INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES (40, 12, 1202, 1205, 1)",
                 "INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, \"Max\") VALUES (40, 'E', 1208, 16, 1)",
                 "INSERT INTO Zona_Obj (ID, ZoneNumber, ObjVnum, RoomVnum, \"Max\", MaxRoom) VALUES "
                 "(50, 12, 1207, 1202, 1, 1)",
                 "INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, \"Max\") VALUES "
                 "('r', 50, 1208, 1207, 1)",
             })
            db.esegui(QString::fromLatin1(sql));
        const QStringList frasi = test::MessaggiNegozioPredefiniti();
        db.esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Vendo0, VnumMob, VnumRoom, Magg, Rid, Open1, Close1, "
                           "Open2, Close2, Messaggio0, Messaggio1, Messaggio2, Messaggio3, Messaggio4, Messaggio5, "
                           "Messaggio6) VALUES (5, 12, 1208, 1205, 1202, 1.5, 0.7, 5, 13, 14, 23, ?, ?, ?, ?, ?, "
                           "?, ?)"),
            {frasi[0], frasi[1], frasi[2], frasi[3], frasi[4], frasi[5], frasi[6]});
        db.commit();
        QVERIFY(ApriEditor());
    }
    void cleanup()
    {
        ChiudiEditor();
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        ws.reset();
    }

    void sessioneCheNonLasciaOrfani()
    {
        frmStanze* stanze = FinestraStanze();
        FinestraEditor* mob = Finestra(Modulo::Mob);
        FinestraEditor* negozi = Finestra(Modulo::Negozi);

        // The merchant becomes 1250: his placement and his shop follow, and
        // the shop window, which showed him, shows the new number.
        scegli(stanze, "mnuMob");
        QCOMPARE(Controllo<QPushButton>(mob, "lblVnum")->text(), QStringLiteral("1205"));
        dialoghi().accoda("1250");
        Controllo<QPushButton>(mob, "lblVnum")->click();
        QCOMPARE(valore(QStringLiteral("SELECT MobVnum FROM Zona_Mob WHERE ID = 40")), QStringLiteral("1250"));
        QCOMPARE(Controllo<QPushButton>(negozi, "txtNegoziante")->text(), QStringLiteral("1250"));
        scegli(mob, "mnuNegozi");
        QCOMPARE(valore(QStringLiteral("SELECT VnumMob FROM Shop WHERE Vnum = 5")), QStringLiteral("1250"));
        QVERIFY(test::Righe(Controllo<QListWidget>(negozi, "lstElencoNegozi"))
                    .first()
                    .endsWith(QStringLiteral("[Mob : 1250 - il mercante]")));

        // Room 1201 becomes 1260 with its door, both exits, the door's state
        // and its extra description, all on screen at once.
        scegli(negozi, "mnuStanze");
        QVERIFY(stanze->LeggiStanza(1201));
        dialoghi().accoda("1260");
        Controllo<QPushButton>(stanze, "lblVnum")->click();
        QCOMPARE(Controllo<QAbstractButton>(stanze, "lblDirezione_2")->text(), QStringLiteral("1200"));
        QCOMPARE(test::Righe(Controllo<QListWidget>(stanze, "lstExtradescrizione")), QStringList{"cardini"});
        QCOMPARE(valore(QStringLiteral("SELECT VnumExit FROM RoomExit WHERE Vnum = 1200 AND Dir = 0")),
                 QStringLiteral("1260"));
        QCOMPARE(valore(QStringLiteral("SELECT RoomVnum || '/' || \"Exit\" FROM Zona_Door")), QStringLiteral("1260/2"));

        // Room 1202 goes, with one question, and takes along what is in it.
        QVERIFY(stanze->LeggiStanza(1202));
        dialoghi().prendi();
        dialoghi().accoda(Risposta::Si);
        stanze->EliminaElemento();
        const QList<Dialoghi::Messaggio> domanda = dialoghi().prendi();
        QCOMPARE(TestiMostrati(domanda),
                 QStringList{"La stanza 1202 ha 1 uscita, 1 uscita da un'altra stanza verso di lei, 1 mob posizionato "
                             "e 1 oggetto posizionato. Perdera' il riferimento: 1 negozio che vi ha sede. Eliminare la "
                             "stanza con tutto questo?"});
        QCOMPARE(domanda.first().predefinita, std::optional<Risposta>(Risposta::No));
        QCOMPARE(Controllo<QPushButton>(negozi, "txtLocazione")->text(), QStringLiteral("0"));

        // The freed vnums are taken again by bare rooms.
        for (const char* attesa : {"1201", "1202"}) {
            Controllo<QPushButton>(stanze, "cmdNuovo")->click();
            QCOMPARE(Controllo<QPushButton>(stanze, "lblVnum")->text(), QLatin1String(attesa));
            for (int d = 0; d < 6; ++d)
                QCOMPARE(
                    Controllo<QAbstractButton>(stanze, qPrintable(QStringLiteral("lblDirezione_%1").arg(d)))->text(),
                    QStringLiteral("Nessuna"));
            QVERIFY(Controllo<QListWidget>(stanze, "lstMob")->count() == 0 &&
                    Controllo<QListWidget>(stanze, "lstOggetti")->count() == 0 &&
                    Controllo<QListWidget>(stanze, "lstExtradescrizione")->count() == 0);
        }
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM RoomExit WHERE Vnum IN (1201, 1202) "
                                       "OR VnumExit IN (1201, 1202)")),
                 QStringLiteral("0"));
        QVERIFY(TestiMostrati(dialoghi().prendi()).isEmpty());

        // The zone fills up: the next room is refused, naming the range,
        // and none lands in the next zone's.
        QStringList rifiuto;
        for (int i = 0; i < 100 && rifiuto.isEmpty(); ++i) {
            Controllo<QPushButton>(stanze, "cmdNuovo")->click();
            rifiuto = TestiMostrati(dialoghi().prendi());
        }
        QCOMPARE(rifiuto,
                 QStringList{"La zona 12 non ha vnum liberi per una nuova stanza: 1200-1299 sono tutti usati."});
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(Vnum) || ' ' || MAX(Vnum) FROM Room")),
                 QStringLiteral("100 1200 1299"));

        // Leaving for the shops writes the shop on screen: keeper and place
        // as the database has them, not as they were.
        scegli(stanze, "mnuNegozi");
        QCOMPARE(valore(QStringLiteral("SELECT VnumMob || ' ' || VnumRoom FROM Shop WHERE Vnum = 5")),
                 QStringLiteral("1250 0"));

        for (const char* sql : Orfani)
            QCOMPARE(valore(QLatin1String(sql)), QString());
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")), QStringLiteral("0"));
        QCOMPARE(valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Obj_Cmd")), QStringLiteral("0"));
        QVERIFY(TestiMostrati(dialoghi().prendi()).isEmpty());
    }
};

QTEST_MAIN(TestRiferimentiFinestre)
#include "test_riferimenti_finestre.moc"
