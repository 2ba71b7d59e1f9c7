// Zone rows, new areas, the difficulty choice and the reset overview lists.
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "zones/rinumera.h"

#include <QtTest>

using namespace nolk;

// Registers std::optional<qint64> with the meta-type system so it can be a test-data column in
// numeroZonaDigitato_data.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Texts of the list items in their original order, so a test can compare display order and wording
// in one QCOMPARE.
QStringList testi(const QList<VoceElenco>& voci)
{
    QStringList t;
    for (const VoceElenco& v : voci)
        t << v.testo;
    return t;
}

// Keys of the list items in order; tests check them apart from the texts, since the key is what a
// selection refers to.
QList<qint64> chiavi(const QList<VoceElenco>& voci)
{
    QList<qint64> k;
    for (const VoceElenco& v : voci)
        k << v.chiave;
    return k;
}

}  // namespace

class TestZone : public QObject {
    Q_OBJECT

private slots:
    // Numbers below 10 get four leading spaces and 10 to 99 get two, both with "  -  " as
    // separator. From 100 up there is no padding and the separator is " - ". For example, 5 gives
    // "    5  -  Nome" and 317 gives "317 - Nome".
    void etichettaZona_data()
    {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("etichetta");
        QTest::newRow("5") << qint64(5) << "    5  -  Nome";
        QTest::newRow("9") << qint64(9) << "    9  -  Nome";
        QTest::newRow("10") << qint64(10) << "  10  -  Nome";
        QTest::newRow("42") << qint64(42) << "  42  -  Nome";
        QTest::newRow("99") << qint64(99) << "  99  -  Nome";
        QTest::newRow("100") << qint64(100) << "100 - Nome";
        QTest::newRow("317") << qint64(317) << "317 - Nome";
    }
    void etichettaZona()
    {
        QFETCH(qint64, numero);
        QFETCH(QString, etichetta);
        QCOMPARE(EtichettaZona(numero, QStringLiteral("Nome")), etichetta);
    }

    // Only 1 to 999 are accepted, after trimming surrounding spaces; leading zeros are allowed, so
    // "012" gives 12. Empty text, zero in any spelling, 1000, signs, decimals and trailing letters
    // all give no number.
    void numeroZonaDigitato_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<std::optional<qint64>>("numero");
        const std::optional<qint64> nessuno;
        QTest::newRow("12") << "12" << std::optional<qint64>(12);
        QTest::newRow("1") << "1" << std::optional<qint64>(1);
        QTest::newRow("999") << "999" << std::optional<qint64>(999);
        QTest::newRow("spazi attorno") << " 7 " << std::optional<qint64>(7);
        QTest::newRow("zeri iniziali") << "012" << std::optional<qint64>(12);
        QTest::newRow("vuoto") << "" << nessuno;
        QTest::newRow("solo spazi") << "   " << nessuno;
        QTest::newRow("0") << "0" << nessuno;
        QTest::newRow("000") << "000" << nessuno;
        QTest::newRow("1000") << "1000" << nessuno;
        QTest::newRow("12abc") << "12abc" << nessuno;
        QTest::newRow("12a") << "12a" << nessuno;
        QTest::newRow("1.5") << "1.5" << nessuno;
        QTest::newRow("-1") << "-1" << nessuno;
        QTest::newRow("+5") << "+5" << nessuno;
        QTest::newRow("parola") << "abc" << nessuno;
    }
    void numeroZonaDigitato()
    {
        QFETCH(QString, testo);
        QFETCH(std::optional<qint64>, numero);
        QCOMPARE(NumeroZonaDigitato(testo), numero);
    }

    void areaNuovaScriveZonaEPrimaStanza_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<qint64>("zona");
        // 12 and 999 are the smallest two-digit case and the largest accepted number; 999 gives
        // rooms 99900 to 99999.
        QTest::newRow("12") << "12" << qint64(12);
        QTest::newRow("999") << "999" << qint64(999);
    }
    void areaNuovaScriveZonaEPrimaStanza()
    {
        QFETCH(QString, numero);
        QFETCH(qint64, zona);
        test::WorkspaceTest ws;
        Database db(ws.db());
        // The number is passed as typed text; CreaAreaNuova parses it and reports the chosen
        // number back.
        const AreaNuova a = CreaAreaNuova(db, QStringLiteral("La palude"), numero);
        QCOMPARE(a.esito, EsitoAreaNuova::Creata);
        QCOMPARE(a.numero, zona);
        // The first room is the zone number times 100: zone 12 gives room 1200, with vnums 1200 to
        // 1299.
        QCOMPARE(a.primaStanza, zona * 100);

        Query q = db.esegui(QStringLiteral("SELECT * FROM Zona"));
        QVERIFY(q.next());
        QCOMPARE(intero(q, "Number"), zona);
        QCOMPARE(intero(q, "VnumLow"), zona * 100);
        QCOMPARE(intero(q, "VnumHigh"), zona * 100 + 99);
        QCOMPARE(testo(q, "Name"), QStringLiteral("La palude"));
        // New zones get placeholder texts in place of real author, email and difficulty values.
        QCOMPARE(testo(q, "Author"), QStringLiteral("Inserisci il tuo nome"));
        QCOMPARE(testo(q, "Email"), QStringLiteral("Non consegnare l'area senza email!"));
        QCOMPARE(testo(q, "Difficulty"), QStringLiteral("Imposta la difficolta' media"));
        QCOMPARE(intero(q, "Max_Access_Lvl"), 50);
        QCOMPARE(intero(q, "ResetTime"), 30);
        QCOMPARE(intero(q, "ResetMode"), 2);
        // These numeric fields must be stored as 0, not left NULL, so the loop checks both value
        // and nullness.
        for (const char* campo :
             {"NDifficulty", "MobOutRange", "Civilized", "WldNum", "WldX", "WldY", "WldZ", "Corretto"})
            QVERIFY2(intero(q, campo) == 0 && !q.nullo(q.colonna(campo)), campo);
        // The new area is the only zone row, so the workspace starts with no zones.
        QVERIFY(!q.next());

        // Exactly one room, the first vnum of the zone, is created with a placeholder title.
        Query r = db.esegui(QStringLiteral("SELECT Vnum, Zona, Sector, RoomFlag, RoomFlag2, Titolo FROM Room"));
        QVERIFY(r.next());
        QCOMPARE(intero(r, "Vnum"), zona * 100);
        QCOMPARE(intero(r, "Zona"), zona);
        // Sector and the two room-flag fields are checked only through their sum.
        QCOMPARE(intero(r, "Sector") + intero(r, "RoomFlag") + intero(r, "RoomFlag2"), 0);
        QCOMPARE(testo(r, "Titolo"), QStringLiteral("Inserire il titolo"));
        QVERIFY(!r.next());
    }

    void areaNuovaRifiuti_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<EsitoAreaNuova>("esito");
        // The name is checked before the number.
        QTest::newRow("nome vuoto, numero errato") << ""
                                                   << "abc" << EsitoAreaNuova::NomeMancante;
        QTest::newRow("nome vuoto") << ""
                                    << "13" << EsitoAreaNuova::NomeMancante;
        // Once the name is present, empty, zero, trailing-letter and decimal numbers are all
        // rejected as invalid.
        QTest::newRow("numero vuoto") << "x"
                                      << "" << EsitoAreaNuova::NumeroNonValido;
        QTest::newRow("numero 0") << "x"
                                  << "0" << EsitoAreaNuova::NumeroNonValido;
        QTest::newRow("numero 12abc") << "x"
                                      << "12abc" << EsitoAreaNuova::NumeroNonValido;
        QTest::newRow("numero 1.5") << "x"
                                    << "1.5" << EsitoAreaNuova::NumeroNonValido;
        // 12 is taken by the area created first. " 12" is trimmed before the clash check, so it is
        // in use too.
        QTest::newRow("numero in uso") << "x"
                                       << "12" << EsitoAreaNuova::NumeroInUso;
        QTest::newRow("in uso con spazi") << "x"
                                          << " 12" << EsitoAreaNuova::NumeroInUso;
    }
    void areaNuovaRifiuti()
    {
        QFETCH(QString, nome);
        QFETCH(QString, numero);
        QFETCH(EsitoAreaNuova, esito);
        test::WorkspaceTest ws;
        Database db(ws.db());
        // Zone 12 exists before each rejected attempt, so the in-use cases have something to clash
        // with.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Prima"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, nome, numero).esito, esito);
        // Nothing beyond the first area was written.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona")).toInt(), 1);
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Room")).toInt(), 1);
        QCOMPARE(db.valore(QStringLiteral("SELECT Name FROM Zona")).toString(), QStringLiteral("Prima"));
    }

    // A name of only spaces counts as present and is stored as typed, not trimmed.
    void nomeDiSoliSpaziAccettato()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("  "), QStringLiteral("3")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(db.valore(QStringLiteral("SELECT Name FROM Zona WHERE Number = 3")).toString(), QStringLiteral("  "));
    }

    // Negative values (-1 for max access, -5 for X) and the bool are included so sign and type
    // survive the round trip.
    void salvaERileggeOgniCampo()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        CreaAreaNuova(db, QStringLiteral("Prima"), QStringLiteral("12"));
        Zona z;
        z.numero = 12;
        z.vnumPrimo = 1200;
        z.vnumUltimo = 1299;
        z.nome = QStringLiteral("L'oasi");
        z.autore = QStringLiteral("Tevrin, Nolk");
        z.email = QStringLiteral("a@b.it");
        z.difficolta = QStringLiteral("11-15 (+)");
        z.livelloDifficolta = 3;
        z.mobFuoriMedia = 1;
        z.livelloMaxAccesso = -1;
        z.civilizzata = 1;
        z.minutiReset = 99;
        z.modalitaReset = 1;
        z.wildNumero = 4;
        z.wildX = -5;
        z.wildY = 6;
        z.wildPiano = 7;
        z.corretto = true;
        // SalvaZona writes over the existing row 12 made by CreaAreaNuova.
        QVERIFY(SalvaZona(db, z));
        const std::optional<Zona> letta = LeggiZona(db, 12);
        QVERIFY(letta);
        const Zona& l = *letta;
        QCOMPARE(std::tuple(l.numero, l.vnumPrimo, l.vnumUltimo, l.nome, l.autore, l.email, l.difficolta),
                 std::tuple(z.numero, z.vnumPrimo, z.vnumUltimo, z.nome, z.autore, z.email, z.difficolta));
        QCOMPARE(std::tuple(l.livelloDifficolta, l.mobFuoriMedia, l.livelloMaxAccesso, l.civilizzata, l.minutiReset,
                            l.modalitaReset),
                 std::tuple(z.livelloDifficolta, z.mobFuoriMedia, z.livelloMaxAccesso, z.civilizzata, z.minutiReset,
                            z.modalitaReset));
        QCOMPARE(std::tuple(l.wildNumero, l.wildX, l.wildY, l.wildPiano, l.corretto),
                 std::tuple(z.wildNumero, z.wildX, z.wildY, z.wildPiano, z.corretto));
        // The bool corretto is stored as the integer 1.
        QCOMPARE(db.valore(QStringLiteral("SELECT Corretto FROM Zona WHERE Number = 12")).toInt(), 1);

        // Zone 13 has no row, so SalvaZona fails and does not insert one.
        z.numero = 13;
        QVERIFY(!SalvaZona(db, z));
        QVERIFY(!LeggiZona(db, 13));
    }

    // A deleted zone leaves nothing behind: a new zone with its number
    // starts bare, and renumbering to it is allowed.
    void eliminaLaZonaConTutto()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        CreaAreaNuova(db, QStringLiteral("Prima"), QStringLiteral("12"));
        CreaAreaNuova(db, QStringLiteral("Seconda"), QStringLiteral("5"));
        // An exit from the zone's first room, and below it a mob load in zone 12, so the deletion
        // has dependent rows to clear.
        db.esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit) VALUES (1200, 0, 1250)"));
        db.esegui(QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum) VALUES (12, 1200, 1200)"));
        EliminaZona(db, 12);
        // Only zone 5 is left in the list, and zone 12 no longer exists or counts as occupied.
        QCOMPARE(chiavi(ElencoZone(db)), QList<qint64>{5});
        QVERIFY(!ZonaEsiste(db, 12));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Zona = 12")).toInt(), 0);
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")).toInt(), 0);
        QVERIFY(!NumeroZonaOccupato(db, 12));
        // Recreating zone 12 starts again at room 1200, so no stale room blocks the new first
        // room.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Di nuovo"), QStringLiteral("12")).primaStanza, qint64(1200));
        // The old exit from room 1200 is gone, and the new area adds no exits.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM RoomExit")).toInt(), 0);
    }

    void elencoZoneInOrdineDiNumero()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        // Created in the order 317, 5, 42; the list must come back sorted by number, not by
        // insertion.
        for (const char* n : {"317", "5", "42"})
            CreaAreaNuova(db, QStringLiteral("Z") + QLatin1String(n), QLatin1String(n));
        const QList<VoceElenco> zone = ElencoZone(db);
        QCOMPARE(chiavi(zone), (QList<qint64>{5, 42, 317}));
        QCOMPARE(testi(zone), (QStringList{"Z5", "Z42", "Z317"}));
    }

    // The base values are "6-10 (+)", level 2, mobs off level 1. Out-of-range choices (-1, 18)
    // return them unchanged. Indexes 0 to 16 set the level to the index, and 17 sets it to -1. For
    // a range, the flag adds " (+)" and sets mobs to 1 or 0, so choice 3 with the flag gives
    // "11-15 (+)", 3, 1. For 16 and 17 the flag is ignored and mobs stays 1.
    void difficoltaScelta_data()
    {
        QTest::addColumn<int>("scelta");
        QTest::addColumn<bool>("fuoriMedia");
        QTest::addColumn<QString>("difficolta");
        QTest::addColumn<qint64>("livello");
        QTest::addColumn<qint64>("mobFuoriMedia");
        // The zone starts as "6-10 (+)", level 2, mobs off level.
        QTest::newRow("nessuna scelta") << -1 << false << "6-10 (+)" << qint64(2) << qint64(1);
        QTest::newRow("oltre la lista") << 18 << true << "6-10 (+)" << qint64(2) << qint64(1);
        QTest::newRow("1- 3") << 0 << false << "1- 3" << qint64(0) << qint64(0);
        QTest::newRow("11-15 con mob fuori media") << 3 << true << "11-15 (+)" << qint64(3) << qint64(1);
        QTest::newRow("11-15 senza") << 3 << false << "11-15" << qint64(3) << qint64(0);
        QTest::newRow("(trasporto) con mob") << 15 << true << "(trasporto) (+)" << qint64(15) << qint64(1);
        QTest::newRow("(memoriale)") << 16 << false << "(memoriale)" << qint64(16) << qint64(1);
        QTest::newRow("(servizio) spuntato") << 17 << true << "(servizio)" << qint64(-1) << qint64(1);
        QTest::newRow("(servizio)") << 17 << false << "(servizio)" << qint64(-1) << qint64(1);
    }
    void difficoltaScelta()
    {
        QFETCH(int, scelta);
        QFETCH(bool, fuoriMedia);
        QFETCH(QString, difficolta);
        QFETCH(qint64, livello);
        QFETCH(qint64, mobFuoriMedia);
        // The braces fill the starting values in the order difficulty text, level, mobs off level.
        const ValoriDifficolta v = DifficoltaScelta({QStringLiteral("6-10 (+)"), 2, 1}, scelta, fuoriMedia);
        QCOMPARE(v.difficolta, difficolta);
        QCOMPARE(v.livello, livello);
        QCOMPARE(v.mobFuoriMedia, mobFuoriMedia);
    }

    void contenutiDiUnaStanza()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        CreaAreaNuova(db, QStringLiteral("Prima"), QStringLiteral("12"));
        // Room 1201 has a NULL title and room 1300 belongs to zone 13, so the zone list must show
        // an empty title and skip 1300.
        db.esegui(
            QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1205, 12, 'Il pozzo'), "
                           "(1201, 12, NULL), (1300, 13, 'Altrove')"));
        db.esegui(
            QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1200, 12, 'un goblin'), "
                           "(1201, 12, NULL)"));
        // Three objects of zone 12 that are used below as a bag, a worn item and an inventory
        // item.
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type) VALUES (1200, 12, 'una borsa', 15), "
                           "(1201, 12, 'una spada', 5), (1202, 12, 'un anello', 9)"));
        // Mob loads of room 1200: the second names a mob of another zone and
        // the third a mob without a name; one load is in another room.
        const qint64 goblin = db.inserisci(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, Max) VALUES (12, 1200, 1200, 1)"));
        db.esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum) VALUES (12, 1200, 3050), "
                           "(12, 1201, 1200), (12, 1200, 1201)"));
        // What the goblin carries: listed worn first ("E" before "G"), the
        // lower-case "e" an import may leave counts as worn.
        const qint64 borsaDelGoblin = db.inserisci(
            QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum) VALUES (?, 'G', 1200)"), {goblin});
        // The last command goes to the load key after the goblin's, so only the first two here and
        // the earlier 'G' belong to the goblin.
        db.esegui(QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum) VALUES (?, 'e', 1201), "
                                 "(?, 'E', 9999), (?, 'G', 1202)"),
                  {goblin, goblin, goblin + 1});
        // Object loads of room 1200 and the contents of the bag on the floor
        // and of the bag the goblin carries.
        const qint64 borsa = db.inserisci(
            QStringLiteral("INSERT INTO Zona_Obj (ZoneNumber, ObjVnum, RoomVnum) VALUES (12, 1200, 1200)"));
        db.esegui(
            QStringLiteral("INSERT INTO Zona_Obj (ZoneNumber, ObjVnum, RoomVnum) VALUES (12, 4000, 1200), "
                           "(12, 1201, 1205)"));
        // Both parents have key 1: only "From" tells a bag on the floor from
        // a bag a mob carries.
        QCOMPARE(borsa, borsaDelGoblin);
        // Upper- and lower-case "R" both mark contents of the bag on the floor; "M" marks contents
        // of the bag the goblin carries.
        db.esegui(QStringLiteral("INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum) VALUES "
                                 "('R', ?, 1202, 1200), ('r', ?, 1201, 1200), ('M', ?, 1200, 1200)"),
                  {borsa, borsa, borsaDelGoblin});
        // Doors of room 1200, stored out of direction order.
        db.esegui(
            QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\", stato) VALUES "
                           "(12, 1200, 2, 2), (12, 1200, 0, 1), (12, 1201, 1, 1), (12, 1200, 4, 7)"));

        // Rooms are sorted by vnum, a NULL title shows as nothing after " - ", and room 1300 of
        // zone 13 is left out.
        QCOMPARE(testi(StanzeZona(db, 12)), (QStringList{"1200 - Inserire il titolo", "1201 - ", "1205 - Il pozzo"}));
        QCOMPARE(chiavi(StanzeZona(db, 12)), (QList<qint64>{1200, 1201, 1205}));

        const QList<VoceElenco> mob = MobCaricati(db, 1200);
        // Only loads in room 1200 appear, in the order they were inserted. Vnum 3050 is not in Mob
        // and shows a placeholder, and the mob with a NULL short shows an empty name.
        QCOMPARE(testi(mob), (QStringList{"1200 - un goblin", "3050 - Mob extra database", "1201 - "}));
        // Each item's key is the load's row key, not the mob's vnum.
        QCOMPARE(mob.first().chiave, goblin);

        // Vnum 4000 has no Obj row and shows a placeholder; the load in room 1205 is not listed.
        QCOMPARE(testi(OggettiCaricati(db, 1200)), (QStringList{"1200 - una borsa", "4000 - Obj extra database"}));
        QCOMPARE(OggettiCaricati(db, 1200).first().chiave, borsa);

        // Doors are sorted by direction whatever the insert order. State 1 reads "Chiusa", state 2
        // "Chiusa a chiave", and state 7 has no meaning, so it shows as wrong. The door of room
        // 1201 is left out.
        QCOMPARE(testi(PorteChiuse(db, 1200)), (QStringList{"La porta Nord è Chiusa", "La porta Sud è Chiusa a chiave",
                                                            "La porta Alto è VALORE ERRATO"}));

        // The lower-case "e" counts as worn, worn items come before inventory, and 9999 has no Obj
        // row, so it shows a placeholder.
        QCOMPARE(testi(OggettiDelMob(db, goblin)),
                 (QStringList{"Eq 1201 - una spada", "Eq 9999 - Obj extra database", "Inv 1200 - una borsa"}));

        // The floor bag lists only the "R" and "r" rows; the goblin's bag lists only the "M" row,
        // although both parents share the same key.
        QCOMPARE(testi(OggettiContenuti(db, borsa, Contenitore::InStanza)),
                 (QStringList{"1202 - un anello", "1201 - una spada"}));
        QCOMPARE(testi(OggettiContenuti(db, borsaDelGoblin, Contenitore::SulMob)), QStringList{"1200 - una borsa"});
        // A parent key with no contents gives an empty list.
        QVERIFY(OggettiContenuti(db, 99, Contenitore::InStanza).isEmpty());

        // A room with nothing placed in it.
        QVERIFY(MobCaricati(db, 1205).isEmpty());
        // Room 1205 has one object load, the sword placed there, and no mobs or doors.
        QCOMPARE(OggettiCaricati(db, 1205).size(), 1);
        QVERIFY(PorteChiuse(db, 1205).isEmpty());
        // Room 1299 is in the zone's vnum range but has no room row and nothing placed in it.
        QVERIFY(MobCaricati(db, 1299).isEmpty() && OggettiCaricati(db, 1299).isEmpty() &&
                PorteChiuse(db, 1299).isEmpty());
    }
};

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TestZone)
#include "test_zone.moc"
