// The rows that name a room, a mob or an object: which of them follow a
// change of its vnum, which go or lose it when it is deleted, and the one
// question that says so beforehand.
#include "mobs/mob.h"
#include "objects/oggetti.h"
#include "rooms/stanze.h"
#include "shops/negozi.h"
#include "store/database.h"
#include "store/riferimenti.h"
#include "store/zone.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QtTest>

using namespace nolk;
using test::InserisciRiga;

// Registers the enum with Qt's meta-type system so that QTest::addColumn and QFETCH can carry it
// as a column of the data-driven rows below.
Q_DECLARE_METATYPE(SpazioVnum)

namespace {

// Zone 12 names room 1202, mob 1205 and objects 1207 (a key) and 1208 (a
// container) in every place a vnum can stand, and so does zone 30 where
// another zone can. Beside each reference stands one that only looks like
// it: a weapon's values, an opinion of a race, a description-only exit, a
// mudprog line.
void Riempi(Database& db)
{
    InserisciRiga(db, "Zona", {{"Number", 12}, {"VnumLow", 1200}, {"VnumHigh", 1299}});
    InserisciRiga(db, "Zona", {{"Number", 30}, {"VnumLow", 3000}, {"VnumHigh", 3099}});
    InserisciRiga(db, "Room", {{"Vnum", 1202}, {"Zona", 12}});
    InserisciRiga(db, "Room",
                  {{"Vnum", 1203},
                   {"Zona", 12},
                   {"TlpOn", 1},
                   {"tlpflag", 2},
                   {"TlpVnum", 1202},
                   {"TlpCount", 3},
                   {"MUDprg", ">in_file_prog 1202~"}});
    InserisciRiga(db, "Room", {{"Vnum", 3001}, {"Zona", 30}, {"TlpOn", 1}, {"TlpVnum", 1202}});
    InserisciRiga(db, "Mob", {{"Vnum", 1205}, {"Zona", 12}});
    InserisciRiga(db, "Mob", {{"Vnum", 1206}, {"Zona", 12}});
    // 1207 is the object the fixture uses as a key: it is the VnumKey of two exits, the Val3 of
    // container 1208 and a shop slot, and it sits inside 1208 in two content rows.
    InserisciRiga(db, "Obj", {{"Vnum", 1207}, {"Zone", 12}, {"Type", 18}});
    // Val3 of container 1208 names 1207. It follows 1207 to 1250 on a change and becomes -1 when
    // 1207 is deleted.
    InserisciRiga(db, "Obj", {{"Vnum", 1208}, {"Zone", 12}, {"Type", 15}, {"Val3", 1207}});
    // Val2 of 1209 names room 1202. It follows a room change and becomes -1 when the room is
    // deleted.
    InserisciRiga(db, "Obj", {{"Vnum", 1209}, {"Zone", 12}, {"Type", 35}, {"Val2", 1202}});
    // Object 1210 carries 1202 and 1207 in the same value slots as the portal and the container.
    // The tests expect both to stay untouched on a change and on a deletion, so the rewrite must
    // look at the type and not only at the number.
    InserisciRiga(db, "Obj", {{"Vnum", 1210}, {"Zone", 12}, {"Type", 5}, {"Val2", 1202}, {"Val3", 1207}});
    InserisciRiga(db, "RoomDescr", {{"Vnum", 1202}, {"Keywords", "muro"}});
    InserisciRiga(db, "MappaPosizione", {{"Vnum", 1202}, {"X", 3}, {"Y", -1}, {"Livello", 1}});
    InserisciRiga(db, "ObjDescr", {{"Vnum", 1207}, {"Keywords", "runa"}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 1202}, {"Dir", 0}, {"VnumExit", 1203}, {"VnumKey", 1207}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 1203}, {"Dir", 2}, {"VnumExit", 1202}});
    // VnumExit -1 is the description-only exit. It must survive both the change and the deletion
    // of 1202.
    InserisciRiga(db, "RoomExit", {{"Vnum", 1203}, {"Dir", 3}, {"VnumExit", -1}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 3001}, {"Dir", 1}, {"VnumExit", 1202}, {"VnumKey", 1207}});
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 12}, {"RoomVnum", 1202}, {"Exit", 0}, {"stato", 1}});
    // This door sits on 1203's exit towards 1202, not on 1202 itself. Deleting 1202 still removes
    // it, because that exit goes with the room.
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 12}, {"RoomVnum", 1203}, {"Exit", 2}, {"stato", 2}});
    InserisciRiga(db, "Zona_Mob", {{"ID", 50}, {"ZoneNumber", 12}, {"RoomVnum", 1202}, {"MobVnum", 1205}});
    InserisciRiga(db, "Zona_Mob", {{"ID", 51}, {"ZoneNumber", 30}, {"RoomVnum", 3001}, {"MobVnum", 1205}});
    InserisciRiga(db, "Zona_Mob", {{"ID", 52}, {"ZoneNumber", 12}, {"RoomVnum", 1203}, {"MobVnum", 1206}});
    // IDmob points at the Zona_Mob ID, so command 60 belongs to placement 50 and goes whenever
    // placement 50 goes.
    InserisciRiga(db, "Zona_Mob_Cmd", {{"ID", 60}, {"IDmob", 50}, {"Cmd", "G"}, {"ObjVnum", 1207}});
    InserisciRiga(db, "Zona_Mob_Cmd", {{"ID", 61}, {"IDmob", 52}, {"Cmd", "E"}, {"EqPos", 5}, {"ObjVnum", 1208}});
    // Rows 80 and 81 both hold 1205 in Operator. Only row 80 (Cmd H, Field 7) is treated as naming
    // a mob; row 81 (Cmd F, Field 2) must stay as it is.
    InserisciRiga(db, "Zona_Mob_Chr", {{"ID", 80}, {"IDmob", 52}, {"Cmd", "H"}, {"Field", 7}, {"Operator", 1205}});
    InserisciRiga(db, "Zona_Mob_Chr", {{"ID", 81}, {"IDmob", 52}, {"Cmd", "F"}, {"Field", 2}, {"Operator", 1205}});
    InserisciRiga(db, "Zona_Obj", {{"ID", 70}, {"ZoneNumber", 12}, {"ObjVnum", 1208}, {"RoomVnum", 1202}});
    InserisciRiga(db, "Zona_Obj", {{"ID", 71}, {"ZoneNumber", 30}, {"ObjVnum", 1207}, {"RoomVnum", 3001}});
    // With From "r", IDobj points at a Zona_Obj ID (70). With From "m", as in row 91, it points at
    // a Zona_Mob_Cmd ID (61). The owner of a content row depends on that pair.
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"ID", 90}, {"From", "r"}, {"IDobj", 70}, {"ObjVnum", 1207}, {"ContenitoreVnum", 1208}});
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"ID", 91}, {"From", "m"}, {"IDobj", 61}, {"ObjVnum", 1207}, {"ContenitoreVnum", 1208}});
    InserisciRiga(db, "Shop",
                  {{"Vnum", 5},
                   {"Zona", 12},
                   {"Vendo0", 1210},
                   {"Vendo1", 1207},
                   {"Vendo2", 1208},
                   {"VnumMob", 1205},
                   {"VnumRoom", 1202}});
    // The second shop sells 1207 from another zone, so its slots show how a shop in zone 30 is
    // rewritten or closed up.
    InserisciRiga(db, "Shop", {{"Vnum", 3000}, {"Zona", 30}, {"Vendo0", 1207}, {"VnumMob", 1206}, {"VnumRoom", 3001}});
}

// Compares every result as text, so single numbers, concatenations and group_concat lists are all
// checked the same way.
QString leggi(Database& db, const QString& sql)
{
    return db.valore(sql).toString();
}

// One row of the tables below: an element, and a query with what it reads
// afterwards.
void riga(const char* nome, SpazioVnum s, qint64 vnum, const char* sql, const char* atteso)
{
    // The order of the values must match the order of the addColumn calls in both _data functions:
    // space, vnum, query, expected text.
    QTest::newRow(nome) << s << vnum << QString::fromUtf8(sql) << QString::fromUtf8(atteso);
}

// Always passes zone 12 and the matching function for the space, and demands Cambiato. A refused
// change therefore fails the row before its query runs.
void cambia(Database& db, SpazioVnum spazio, qint64 vecchio, qint64 nuovo)
{
    switch (spazio) {
        case SpazioVnum::Stanze:
            QCOMPARE(CambiaVnumStanza(db, 12, vecchio, nuovo), EsitoCambioVnum::Cambiato);
            return;
        case SpazioVnum::Mob:
            QCOMPARE(CambiaVnumMob(db, 12, vecchio, nuovo), EsitoCambioVnum::Cambiato);
            return;
        case SpazioVnum::Oggetti:
            QCOMPARE(CambiaVnumOggetto(db, 12, vecchio, nuovo), EsitoCambioVnum::Cambiato);
            return;
        case SpazioVnum::Negozi:
            QCOMPARE(CambiaNumeroNegozio(db, 12, vecchio, nuovo), EsitoCambioVnum::Cambiato);
            return;
    }
}

}  // namespace

class TestRiferimenti : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    // QtTest calls init before each test function and each data row, so every row starts from a
    // fresh workspace filled by Riempi.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        Database db(ws->db());
        Riempi(db);
        // Without the commit, the Database that each test opens on the same path would not see the
        // fixture.
        db.commit();
    }
    // Dropping the workspace after every row keeps one row's changes from reaching the next.
    void cleanup() { ws.reset(); }

    // Each row moves one element to 1250 and reads one place that names it
    // (or only looks as if it did) afterwards.
    void cambioVnum_data()
    {
        QTest::addColumn<SpazioVnum>("spazio");
        QTest::addColumn<qint64>("vecchio");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("atteso");
        using S = SpazioVnum;
        // Only 1250 may come back. A leftover 1202 would mean the room was copied rather than
        // moved.
        riga("stanza: la riga", S::Stanze, 1202, "SELECT group_concat(Vnum) FROM Room WHERE Vnum IN (1202, 1250)",
             "1250");
        riga("stanza: le sue uscite", S::Stanze, 1202, "SELECT group_concat(Dir) FROM RoomExit WHERE Vnum = 1250", "0");
        // Both incoming exits follow, including the one from room 3001 in zone 30.
        riga("stanza: le uscite verso di lei, anche da un'altra zona", S::Stanze, 1202,
             "SELECT group_concat(Vnum) FROM RoomExit WHERE VnumExit = 1250 ORDER BY Vnum", "1203,3001");
        riga("stanza: i teletrasporti", S::Stanze, 1202,
             "SELECT group_concat(Vnum) FROM Room WHERE TlpVnum = 1250 ORDER BY Vnum", "1203,3001");
        riga("stanza: le extradescrizioni", S::Stanze, 1202, "SELECT Keywords FROM RoomDescr WHERE Vnum = 1250",
             "muro");
        riga("stanza: la posizione sulla mappa", S::Stanze, 1202,
             "SELECT X || '/' || Y || '/' || Livello FROM MappaPosizione WHERE Vnum = 1250", "3/-1/1");
        // Exit number and state must both survive, because the door row is rewritten and not
        // rebuilt.
        riga("stanza: lo stato della porta", S::Stanze, 1202,
             "SELECT \"Exit\" || '/' || stato FROM Zona_Door WHERE RoomVnum = 1250", "0/1");
        riga("stanza: il mob posizionato", S::Stanze, 1202, "SELECT RoomVnum FROM Zona_Mob WHERE ID = 50", "1250");
        riga("stanza: l'oggetto posizionato", S::Stanze, 1202, "SELECT RoomVnum FROM Zona_Obj WHERE ID = 70", "1250");
        riga("stanza: il portale", S::Stanze, 1202, "SELECT Val2 FROM Obj WHERE Vnum = 1209", "1250");
        riga("stanza: il negozio", S::Stanze, 1202, "SELECT VnumRoom FROM Shop WHERE Vnum = 5", "1250");
        riga("stanza: non i valori di un'arma", S::Stanze, 1202, "SELECT Val2 FROM Obj WHERE Vnum = 1210", "1202");
        // The mudprog text mentions 1202 but is never rewritten.
        riga("stanza: non i mudprog", S::Stanze, 1202, "SELECT MUDprg FROM Room WHERE Vnum = 1203",
             ">in_file_prog 1202~");
        riga("stanza: non un'uscita solo descritta", S::Stanze, 1202,
             "SELECT VnumExit FROM RoomExit WHERE Vnum = 1203 AND Dir = 3", "-1");

        riga("mob: i posizionamenti in ogni zona", S::Mob, 1205,
             "SELECT group_concat(ID) FROM Zona_Mob WHERE MobVnum = 1250 ORDER BY ID", "50,51");
        riga("mob: il negozio che tiene", S::Mob, 1205, "SELECT VnumMob FROM Shop WHERE Vnum = 5", "1250");
        riga("mob: l'odio che lo nomina", S::Mob, 1205, "SELECT Operator FROM Zona_Mob_Chr WHERE ID = 80", "1250");
        riga("mob: non la paura di una razza", S::Mob, 1205, "SELECT Operator FROM Zona_Mob_Chr WHERE ID = 81", "1205");

        riga("oggetto: l'inventario", S::Oggetti, 1207, "SELECT ObjVnum FROM Zona_Mob_Cmd WHERE ID = 60", "1250");
        riga("oggetto: il posizionamento in stanza", S::Oggetti, 1207, "SELECT ObjVnum FROM Zona_Obj WHERE ID = 71",
             "1250");
        riga("oggetto: i contenuti, in stanza e sul mob", S::Oggetti, 1207,
             "SELECT group_concat(ID) FROM Zona_Obj_Cmd WHERE ObjVnum = 1250 ORDER BY ID", "90,91");
        riga("oggetto: le chiavi delle uscite", S::Oggetti, 1207,
             "SELECT group_concat(Vnum) FROM RoomExit WHERE VnumKey = 1250 ORDER BY Vnum", "1202,3001");
        riga("oggetto: la chiave del contenitore", S::Oggetti, 1207, "SELECT Val3 FROM Obj WHERE Vnum = 1208", "1250");
        // Shop 5 keeps 1210 in Vendo0 and moves Vendo1. Shop 3000 moves Vendo0, while its unset
        // Vendo1 reads 0.
        riga("oggetto: i posti in negozio", S::Oggetti, 1207,
             "SELECT group_concat(Vendo0 || '/' || Vendo1, ' ') FROM Shop ORDER BY Vnum", "1210/1250 1250/0");
        riga("oggetto: le extradescrizioni", S::Oggetti, 1207, "SELECT Keywords FROM ObjDescr WHERE Vnum = 1250",
             "runa");
        riga("oggetto: non i valori di un'arma", S::Oggetti, 1207, "SELECT Val3 FROM Obj WHERE Vnum = 1210", "1207");
        // Rows 90 and 91 both follow, whether their owner is a room placement or a mob command.
        riga("contenitore: i suoi contenuti", S::Oggetti, 1208,
             "SELECT group_concat(ContenitoreVnum) FROM Zona_Obj_Cmd ORDER BY ID", "1250,1250");
        riga("contenitore: l'equipaggiamento", S::Oggetti, 1208, "SELECT ObjVnum FROM Zona_Mob_Cmd WHERE ID = 61",
             "1250");
        riga("contenitore: il posizionamento in stanza", S::Oggetti, 1208, "SELECT ObjVnum FROM Zona_Obj WHERE ID = 70",
             "1250");
        // Only shop 5 is renumbered; shop 3000 keeps its number.
        riga("negozio: il numero", S::Negozi, 5, "SELECT group_concat(Vnum) FROM Shop ORDER BY Vnum", "1250,3000");
    }
    void cambioVnum()
    {
        QFETCH(SpazioVnum, spazio);
        QFETCH(qint64, vecchio);
        QFETCH(QString, sql);
        QFETCH(QString, atteso);
        Database db(ws->db());
        // 1250 lies within zone 12's range of 1200 to 1299 and is used by nothing in the fixture.
        cambia(db, spazio, vecchio, 1250);
        QCOMPARE(leggi(db, sql), atteso);
    }

    // Each row deletes one element and reads one place that named it.
    void eliminazione_data()
    {
        QTest::addColumn<SpazioVnum>("spazio");
        QTest::addColumn<qint64>("vnum");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("atteso");
        using S = SpazioVnum;
        // Exits 1202/0, 1203/2 and 3001/1 go. Only the description-only exit 1203/3 remains.
        riga("stanza: le uscite, sue e verso di lei", S::Stanze, 1202,
             "SELECT group_concat(Vnum || '/' || Dir) FROM RoomExit ORDER BY Vnum, Dir", "1203/3");
        riga("stanza: le porte, sue e delle uscite verso di lei", S::Stanze, 1202, "SELECT COUNT(*) FROM Zona_Door",
             "0");
        riga("stanza: le extradescrizioni", S::Stanze, 1202, "SELECT COUNT(*) FROM RoomDescr", "0");
        riga("stanza: la posizione sulla mappa", S::Stanze, 1202, "SELECT COUNT(*) FROM MappaPosizione", "0");
        // Placement 50 goes with its command 60. Placement 51 (zone 30, room 3001) and placement
        // 52 with command 61 remain.
        riga("stanza: il mob posizionato e cio' che porta", S::Stanze, 1202,
             "SELECT (SELECT group_concat(ID) FROM Zona_Mob) || ' ' || (SELECT group_concat(ID) FROM Zona_Mob_Cmd)",
             "51,52 61");
        // Placement 70 goes with content 90. Content 91 hangs under mob command 61, so it stays.
        riga("stanza: l'oggetto posizionato e cio' che contiene", S::Stanze, 1202,
             "SELECT (SELECT group_concat(ID) FROM Zona_Obj) || ' ' || (SELECT group_concat(ID) FROM Zona_Obj_Cmd)",
             "71 91");
        // In both remaining rooms, 1203 and 3001, all four teleport fields read 0, so each
        // concatenation is "0000".
        riga("stanza: i teletrasporti verso di lei", S::Stanze, 1202,
             "SELECT group_concat(TlpOn || tlpflag || TlpCount || TlpVnum) FROM Room", "0000,0000");
        // The portal's lost target becomes -1, while the shop's lost room becomes 0.
        riga("stanza: il portale", S::Stanze, 1202, "SELECT Val2 FROM Obj WHERE Vnum = 1209", "-1");
        riga("stanza: il negozio", S::Stanze, 1202, "SELECT VnumRoom FROM Shop WHERE Vnum = 5", "0");
        riga("stanza: non i valori di un'arma", S::Stanze, 1202, "SELECT Val2 FROM Obj WHERE Vnum = 1210", "1202");

        // Both placements of 1205 go, in zone 12 and zone 30, together with command 60 under
        // placement 50.
        riga("mob: i posizionamenti e cio' che portano", S::Mob, 1205,
             "SELECT (SELECT group_concat(ID) FROM Zona_Mob) || ' ' || (SELECT group_concat(ID) FROM Zona_Mob_Cmd)",
             "52 61");
        riga("mob: l'odio che lo nomina, non la paura di una razza", S::Mob, 1205,
             "SELECT group_concat(ID) FROM Zona_Mob_Chr", "81");
        riga("mob: il negozio che tiene", S::Mob, 1205, "SELECT VnumMob FROM Shop WHERE Vnum = 5", "0");

        // Lost exit keys become 0.
        riga("oggetto: le chiavi delle uscite", S::Oggetti, 1207,
             "SELECT group_concat(VnumKey) FROM RoomExit WHERE Vnum IN (1202, 3001)", "0,0");
        riga("oggetto: la chiave del contenitore", S::Oggetti, 1207, "SELECT Val3 FROM Obj WHERE Vnum = 1208", "-1");
        // The remaining slots shift left. Shop 5 goes from 1210, 1207, 1208 to 1210, 1208, 0, read
        // as "121012080". Shop 3000 goes from 1207, 0, 0 to "000".
        riga("oggetto: i posti in negozio si richiudono", S::Oggetti, 1207,
             "SELECT group_concat(Vendo0 || Vendo1 || Vendo2, ' ') FROM Shop ORDER BY Vnum", "121012080 000");
        // Placement 71 and command 60 go. Contents 90 and 91 both held 1207, so none remain.
        riga("oggetto: i posizionamenti e i contenuti", S::Oggetti, 1207,
             "SELECT (SELECT group_concat(ID) FROM Zona_Obj) || ' ' || (SELECT group_concat(ID) FROM Zona_Mob_Cmd) || "
             "' ' || (SELECT COUNT(*) FROM Zona_Obj_Cmd)",
             "70 61 0");
        riga("oggetto: le extradescrizioni", S::Oggetti, 1207, "SELECT COUNT(*) FROM ObjDescr", "0");
        riga("oggetto: non i valori di un'arma", S::Oggetti, 1207, "SELECT Val3 FROM Obj WHERE Vnum = 1210", "1207");
        // Placement 70 and command 61 go. Contents 90 and 91 hung under them, so they go too.
        riga("contenitore: i suoi caricamenti con cio' che contengono", S::Oggetti, 1208,
             "SELECT (SELECT group_concat(ID) FROM Zona_Obj) || ' ' || (SELECT group_concat(ID) FROM Zona_Mob_Cmd) || "
             "' ' || (SELECT COUNT(*) FROM Zona_Obj_Cmd)",
             "71 60 0");
        riga("negozio: la riga", S::Negozi, 5, "SELECT group_concat(Vnum) FROM Shop", "3000");
    }
    void eliminazione()
    {
        QFETCH(SpazioVnum, spazio);
        QFETCH(qint64, vnum);
        QFETCH(QString, sql);
        QFETCH(QString, atteso);
        Database db(ws->db());
        // The first deletion reports that it removed something.
        QVERIFY(EliminaElemento(db, spazio, vnum));
        // The element's own row is looked up by Vnum in the table that TabellaDelloSpazio gives
        // for the space.
        QVERIFY(
            !db.valore(QStringLiteral("SELECT 1 FROM \"%1\" WHERE Vnum = ?").arg(TabellaDelloSpazio(spazio)), {vnum})
                 .isValid());
        QCOMPARE(leggi(db, sql), atteso);
        // Deleting the same element again reports false.
        QVERIFY(!EliminaElemento(db, spazio, vnum));
    }

    // The question names what goes and what loses the element, counted
    // before anything changes; the deletion then matches it.
    void domanda_data()
    {
        QTest::addColumn<SpazioVnum>("spazio");
        QTest::addColumn<qint64>("vnum");
        QTest::addColumn<QString>("domanda");
        // 1 exit (direction 0), 2 incoming exits (from 1203 and 3001) and placement 50. The two
        // rooms that teleport are 1203 and 3001; 1202 itself is excluded.
        QTest::newRow("stanza")
            << SpazioVnum::Stanze << qint64(1202)
            << "L'elemento 1202 ha 1 uscita, 2 uscite da altre stanze verso di lei, 1 mob "
               "posizionato, 1 porta impostata al reset, 1 oggetto posizionato e 1 extradescrizione. "
               "Perderanno il riferimento: 1 negozio che vi ha sede, 1 portale che vi conduce e 2 "
               "stanze che vi teletrasportano. Eliminare con tutto questo?";
        // Placements 50 and 51, only hate row 80, and shop 5. A single group takes the singular
        // "Perdera'".
        QTest::newRow("mob") << SpazioVnum::Mob << qint64(1205)
                             << "L'elemento 1205 ha 2 posizionamenti e 1 odio o paura che lo nomina. Perdera' il "
                                "riferimento: 1 negozio che lo ha come negoziante. Eliminare con tutto questo?";
        // Content rows 90 and 91, shops 5 and 3000, container 1208, and the exits from 1202 and
        // 3001.
        QTest::newRow("oggetto") << SpazioVnum::Oggetti << qint64(1207)
                                 << "L'elemento 1207 ha 1 extradescrizione, 1 posizionamento in stanza, 1 "
                                    "posizionamento su un mob e 2 posizionamenti in contenitori. Perderanno il "
                                    "riferimento: 2 negozi che lo vendono, 1 contenitore che lo usa come chiave e 2 "
                                    "uscite che lo usano come chiave. Eliminare con tutto questo?";
        QTest::newRow("contenitore") << SpazioVnum::Oggetti << qint64(1208)
                                     << "L'elemento 1208 ha 1 posizionamento in stanza, 1 posizionamento su un mob e 2 "
                                        "oggetti messi dentro di lui. Perdera' il riferimento: 1 negozio che lo vende. "
                                        "Eliminare con tutto questo?";
        // With nothing to name, only the short question is returned.
        QTest::newRow("negozio") << SpazioVnum::Negozi << qint64(5) << "Eliminare?";
        // 1299 is inserted only for this row, so the element exists but nothing refers to it.
        QTest::newRow("mob senza nulla") << SpazioVnum::Mob << qint64(1299) << "Eliminare?";
    }
    void domanda()
    {
        QFETCH(SpazioVnum, spazio);
        QFETCH(qint64, vnum);
        QFETCH(QString, domanda);
        Database db(ws->db());
        if (vnum == 1299)
            InserisciRiga(db, "Mob", {{"Vnum", 1299}, {"Zona", 12}});
        // One room teleports to itself: it goes with the room, it is not
        // counted among those that lose it.
        db.esegui(QStringLiteral("UPDATE Room SET TlpOn = 1, TlpVnum = 1202 WHERE Vnum = 1202"));
        // The arguments are the subject, the dependencies, the question used when there are
        // dependencies, and the question used when there are none.
        QCOMPARE(DomandaEliminazione(QStringLiteral("L'elemento %1").arg(vnum), DipendenzeElemento(db, spazio, vnum),
                                     QStringLiteral("Eliminare con tutto questo?"), QStringLiteral("Eliminare?")),
                 domanda);
    }

    // Each entry holds a count, a singular and a plural. A count of 3 picks the plural, 1 the
    // singular, and the last item is joined with "e". With no groups that lose the element, the
    // "Perderanno" sentence is left out.
    void domandaDellEsempio()
    {
        Dipendenze d;
        d.vanno = {{3, QStringLiteral("uscita"), QStringLiteral("uscite")},
                   {2, QStringLiteral("uscita da un'altra stanza verso di lei"),
                    QStringLiteral("uscite da altre stanze verso di lei")},
                   {1, QStringLiteral("mob posizionato"), QStringLiteral("mob posizionati")},
                   {1, QStringLiteral("extradescrizione"), QStringLiteral("extradescrizioni")}};
        QCOMPARE(DomandaEliminazione(QStringLiteral("La stanza 1202"), d,
                                     QStringLiteral("Eliminare la stanza con tutto questo?"), QString()),
                 QStringLiteral("La stanza 1202 ha 3 uscite, 2 uscite da altre stanze verso di lei, 1 mob posizionato "
                                "e 1 extradescrizione. Eliminare la stanza con tutto questo?"));
    }

    // A zone goes with its rooms, mobs, objects, shops and resets, so that
    // nothing of it comes back under a new zone with its number; what zone
    // 30 says of it stays, as links to a zone the workspace does not hold.
    void eliminaZona()
    {
        Database db(ws->db());
        // Rooms 1202 and 1203, mobs 1205 and 1206, objects 1207 to 1210, shop 5, placements 50 and
        // 52, placement 70, and the two doors.
        QCOMPARE(DomandaEliminazione(QStringLiteral("La zona 12"), DipendenzeZona(db, 12),
                                     QStringLiteral("Eliminare la zona con tutto questo?"), QString()),
                 QStringLiteral("La zona 12 ha 2 stanze, 2 mob, 4 oggetti, 1 negozio, 2 mob posizionati, 1 oggetto "
                                "posizionato e 2 porte impostate al reset. Eliminare la zona con tutto questo?"));
        EliminaZona(db, 12);
        // Left behind: room 3001, its exit 3001/1, shop 3000, placement 51 and placement 71. Rows
        // 80, 81 and 91 go because they hang under placement 52.
        const std::pair<const char*, int> resti[] = {
            {"Room", 1},     {"RoomDescr", 0},    {"RoomExit", 1},  {"Mob", 0},           {"Obj", 0},
            {"ObjDescr", 0}, {"Shop", 1},         {"Zona_Mob", 1},  {"Zona_Mob_Cmd", 0},  {"Zona_Mob_Chr", 0},
            {"Zona_Obj", 1}, {"Zona_Obj_Cmd", 0}, {"Zona_Door", 0}, {"MappaPosizione", 0}};
        for (const auto& [tabella, quante] : resti)
            QVERIFY2(leggi(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))) ==
                         QString::number(quante),
                     tabella);
        // Zone 30's exit still names 1202, which no longer exists.
        QCOMPARE(leggi(db, QStringLiteral("SELECT VnumExit FROM RoomExit")), QStringLiteral("1202"));
        QCOMPARE(leggi(db, QStringLiteral("SELECT MobVnum FROM Zona_Mob")), QStringLiteral("1205"));
        QVERIFY(!ZonaEsiste(db, 12));
    }
};

// Runs the tests without a GUI application. The moc include below is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestRiferimenti)
#include "test_riferimenti.moc"
