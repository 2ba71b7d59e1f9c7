// The five world file readers: what each stores from a small hand-written
// zone, and where each stops on a file it cannot read.
#include "store/database.h"
#include "support/workspace.h"
#include "worldfiles/export/filemondo.h"
#include "worldfiles/export/scrittura.h"
#include "worldfiles/import/copia.h"
#include "worldfiles/import/importa.h"

#include <QBuffer>
#include <QFile>
#include <QtTest>

using namespace nolk;

// Q_DECLARE_METATYPE lets TipoFileMondo travel in a QVariant, which every QTest data column needs;
// initTestCase also registers it at run time.
Q_DECLARE_METATYPE(nolk::TipoFileMondo)

namespace {

// Loads a fixture from the import folder under NOLK_FIXTURES_DIR, which must be a string literal
// because it is joined to the next literal at compile time. A missing or unreadable fixture stops
// the whole run through qFatal, naming the file, instead of failing one row with a puzzling empty
// input.
QByteArray Fixture(const QString& nome)
{
    QFile f(QStringLiteral(NOLK_FIXTURES_DIR "/import/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture mancante: %s", qPrintable(nome));
    return f.readAll();
}

// Reads `contenuto` as a file of the kind into the database and commits,
// as the import screen does whatever the outcome.
EsitoImportazione Importa(const QString& percorsoDb, TipoFileMondo tipo, const QByteArray& contenuto)
{
    // The reader is given a QBuffer, so it takes the same QIODevice path as a real file without
    // touching the disk; the name "prova" is what errori expects back in errore->file.
    QBuffer buffer;
    buffer.setData(contenuto);
    // Each helper opens its own Database on the path, so what the reader wrote is visible to
    // ValoreDb only after the commit at the end of this function.
    Database db(percorsoDb);
    EsitoImportazione e;
    const QString nome = QStringLiteral("prova");
    switch (tipo) {
        case TipoFileMondo::Stanze:
            e = ImportaFileStanze(buffer, nome, db);
            break;
        case TipoFileMondo::Mob:
            e = ImportaFileMob(buffer, nome, db);
            break;
        case TipoFileMondo::Oggetti:
            e = ImportaFileOggetti(buffer, nome, db);
            break;
        case TipoFileMondo::Negozi:
            e = ImportaFileNegozi(buffer, nome, db);
            break;
        case TipoFileMondo::Zone:
            e = ImportaFileZone(buffer, nome, db);
            break;
        // There is no reader for notes: e stays as default-constructed.
        case TipoFileMondo::Note:
            break;
    }
    // Committed whatever the outcome, so records stored before a failing one remain; errori and
    // the shop rows rely on this.
    db.commit();
    return e;
}

// Returns the first value of the query as text. The queries join several columns with ' ' or '|'
// so that one comparison checks a whole row.
QString ValoreDb(const QString& percorsoDb, const QString& sql)
{
    Database db(percorsoDb);
    return db.valore(sql).toString();
}

// Runs one statement and commits, so the Database opened next on the same path sees the seeded
// rows.
void Esegui(const QString& percorsoDb, const QString& sql)
{
    Database db(percorsoDb);
    db.esegui(sql);
    db.commit();
}

// Turns each LF into CR LF, e.g. "a\nb" becomes "a\r\nb"; text that already has CR LF would come
// out with CR CR LF, so it is only given LF text.
QByteArray Crlf(const char* testo)
{
    return QByteArray(testo).replace("\n", "\r\n");
}

// A shopkeeper for the shop fixture: the shop's zone comes from its mob.
void MobNegozianti(const QString& percorsoDb)
{
    // Keeper 1205 sits in zone 12 and keeper 1206 in zone 14. The shop rows expect these zones,
    // and errori seeds them too so that only the fault under test stops the read.
    Esegui(percorsoDb, QStringLiteral("INSERT INTO Mob (Vnum, Zona) VALUES (1205, 12), (1206, 14)"));
}

}  // namespace

// QTest runs the private slots in the order they are declared, and each slot ending in _data
// supplies the rows for the slot with the same name without the suffix.
class TestImportFile : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so the TipoFileMondo columns can be created in the _data
    // slots.
    void initTestCase() { qRegisterMetaType<TipoFileMondo>(); }
    void campiLetti_data();
    void campiLetti();
    void casiSingoli_data();
    void casiSingoli();
    void rilettura_data();
    void rilettura();
    void fineSenzaMarca();
    void zonaEsistente();
    void zonaRiscritta();
    void errori_data();
    void errori();
    void fileInesistente();
    void copiaDiLavoro();
};

// Each row names the reader, a query over what it stored, and the expected text; campiLetti picks
// the zona12 fixture that matches the reader.
void TestImportFile::campiLetti_data()
{
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("atteso");
    const auto riga = [](const char* nome, TipoFileMondo tipo, const char* sql, const QString& atteso) {
        QTest::newRow(nome) << tipo << QString::fromUtf8(sql) << atteso;
    };
    using T = TipoFileMondo;

    // Rooms.
    riga("zona segnaposto", T::Stanze,
         "SELECT Name || '|' || VnumLow || '|' || VnumHigh || '|' || Email || '|' || Author || '|' || Difficulty || "
         "'|' || Max_Access_Lvl || '|' || ResetTime || '|' || ResetMode FROM Zona WHERE \"Number\" = 12",
         QStringLiteral("Zona Importata, da verificare!|1200|1299|nessuno|Sconosciuto|da impostare|50|0|0"));
    // A rooms file creates only a placeholder zone. Its number and range come from the vnum: 1200
    // / 100 = 12, giving 1200 to 1299.
    riga("una zona sola", T::Stanze, "SELECT COUNT(*) FROM Zona", QStringLiteral("1"));
    // The leading spaces are kept, and the lines of a multi-line text are joined with CR LF.
    riga("descrizione su piu' righe", T::Stanze, "SELECT Descr FROM Room WHERE Vnum = 1200",
         QStringLiteral("   Una radura nel bosco. Il sole filtra tra gli alberi e illumina l'erba alta\r\nche ondeggia "
                        "al vento. Pi\u00f9 a nord si sente il fiume."));
    // With only the three values of "12 0 1" on the line, the teleport, current and tunnel fields
    // are stored as 0.
    riga("riga 12 0 1", T::Stanze,
         "SELECT Zona || ' ' || RoomFlag || ' ' || Sector || ' ' || Spec || ' ' || TlpOn || ' ' || RiverSpeed || ' ' "
         "|| tunnel FROM Room WHERE Vnum = 1200",
         QStringLiteral("12 0 1 0 0 0 0"));
    // RoomFlag 256 carries bit 8, which casiSingoli shows is what lets the tunnel value be read.
    riga("procedura con parametri, corrente, tunnel", T::Stanze,
         "SELECT Spec || ' ' || Param1 || ' ' || Param2 || ' ' || RoomFlag || ' ' || Sector || ' ' || RiverSpeed || "
         "' ' || RiverDir || ' ' || tunnel || ' ' || RoomFlag2 FROM Room WHERE Vnum = 1201",
         QStringLiteral("5 1 2 256 7 50 1 2 2"));
    // A teleport room with an empty description: the query ends in '|' followed by nothing.
    riga("teletrasporto con conteggio", T::Stanze,
         "SELECT Spec || ' ' || TlpOn || ' ' || TlpTIme || ' ' || TlpVnum || ' ' || tlpflag || ' ' || TlpCount || ' ' "
         "|| Sector || ' ' || RoomFlag2 || ' ' || RiverSpeed || '|' || Descr FROM Room WHERE Vnum = 1202",
         QStringLiteral("5 1 10 1250 2 3 0 0 0|"));
    // A plain exit is stored with Normale 1, Command 0 and empty keywords.
    riga("uscita normale", T::Stanze,
         "SELECT VnumExit || '|' || Descr || '|' || Keywords || '|' || Normale || '|' || \"Command\" FROM RoomExit "
         "WHERE Vnum = 1200 AND Dir = 0",
         QStringLiteral("1201|Un sentiero porta a nord.||1|0"));
    riga("uscita con porta", T::Stanze,
         "SELECT DoorFlag || ' ' || VnumKey || ' ' || VnumExit || ' ' || \"Command\" || '|' || Keywords || '|' || "
         "Descr FROM RoomExit WHERE Vnum = 1200 AND Dir = 2",
         QStringLiteral("7 1250 1202 224|cancello ferro|"));
    // VnumExit -2 marks a wilderness exit: Normale is 0 and its coordinates go into WldNumber,
    // WldX and WldY.
    riga("uscita nella wilderness", T::Stanze,
         "SELECT VnumExit || ' ' || Normale || ' ' || WldNumber || ' ' || WldX || ' ' || WldY || ' ' || \"Command\" "
         "|| ' ' || WldZ FROM RoomExit WHERE Vnum = 1201 AND Dir = 1",
         QStringLiteral("-2 0 3 10 20 0 1"));
    // An exit that only has a description, with VnumExit -1, is still stored as a normal exit.
    riga("uscita solo descritta", T::Stanze,
         "SELECT VnumExit || ' ' || Normale || ' ' || \"Command\" FROM RoomExit WHERE Vnum = 1201 AND Dir = 3",
         QStringLiteral("-1 1 0"));
    // Extra descriptions come back in file order by ID, and the tildes inside the F text are kept
    // as part of it.
    riga("descrizioni extra in ordine", T::Stanze,
         "SELECT group_concat(Tipo || ':' || Keywords || ':' || Testo, '|') FROM (SELECT * FROM RoomDescr WHERE "
         "Vnum = 1200 ORDER BY ID)",
         QStringLiteral("E:erba alta:L'erba e' alta fino alle ginocchia.|F:cartello:C'e' scritto: ~ non toccare ~"));
    // The room's program is stored as raw text, with its tilde and its CR LF line end.
    riga("mudprog della stanza", T::Stanze, "SELECT MUDprg FROM Room WHERE Vnum = 1201",
         QStringLiteral(">greet_prog 100~\r\n|"));

    // Mobs.
    riga("mob con procedura e resistenze", T::Mob,
         "SELECT Zona || ' ' || Act1 || ' ' || Flag || ' ' || \"All\" || ' ' || Spec || ' ' || Attacchi || ' ' || "
         "livello || ' ' || Act2 || ' ' || Clan || ' ' || Thac0 || ' ' || AC || ' ' || HP || ' ' || Ndadi || 'd' || "
         "Fdadi || '+' || Bdadi || ' ' || Gold || ' ' || Exp || ' ' || Race || ' ' || Flag2 || ' ' || Param1 || ' ' "
         "|| Sex || ' ' || Res || ' ' || Imm || ' ' || Rumor FROM Mob WHERE Vnum = 1205",
         QStringLiteral("12 262144 8 -350 7 1 10 2 101 5 -2 20 2d6+3 100 50 1 4 5 2 8 0 0"));
    riga("descrizione del mob", T::Mob, "SELECT Descr FROM Mob WHERE Vnum = 1205",
         QStringLiteral("E' una guardia robusta.\r\nPorta una lancia."));
    riga("mob rumoroso", T::Mob,
         "SELECT Attacchi || ' ' || Rumor || ' ' || Sex || ' ' || Res || '|' || Vicino || '|' || Lontano || '|' || "
         "MUDprg FROM Mob WHERE Vnum = 1206",
         QStringLiteral("3 1 1 0|Gra gra|Senti gracidare.|>greet_prog 100~\r\n|"));
    // The NULL check is a separate term because in SQLite, joining NULL with || makes the whole
    // result NULL.
    riga("mob semplice con dadi dei punti ferita", T::Mob,
         "SELECT Attacchi || ' ' || HP || ' ' || Gold || ' ' || Exp || ' ' || Race || ' ' || Flag2 || ' ' || "
         "Rumor || ' ' || (Vicino IS NULL) FROM Mob WHERE Vnum = 1207",
         QStringLiteral("1 28 100 50 0 0 0 1"));

    // Objects.
    riga("oggetto con tutte le sezioni", T::Oggetti,
         "SELECT Zone || ' ' || \"Type\" || ' ' || Flag || ' ' || Wear || ' ' || Val2 || ' ' || Peso || ' ' || "
         "Costo || ' ' || Affitto || ' ' || Apply1 || ' ' || Mod1 || ' ' || Apply2 || ' ' || Mod2 || ' ' || "
         "Apply3 || ' ' || SpecProc || ' ' || Param1 || ' ' || Sex || ' ' || LivelloMin || ' ' || LivelloMax || "
         "' ' || Durata || ' ' || Proprieta2 || ' ' || TipoMetallo || ' ' || QuantitaMetallo FROM Obj WHERE "
         "Vnum = 1230",
         QStringLiteral("12 5 4 8193 2 10 100 -1 18 2 19 1 0 12 1 1 10 40 -1 2147483648 3 10"));
    riga("testi dell'oggetto", T::Oggetti,
         "SELECT Long || '|' || \"Action\" || '|' || MUDprg FROM Obj WHERE Vnum = 1230",
         QStringLiteral("Una spada lunga giace qui.|La impugni con decisione.\r\n|>wield_prog 100~\r\n|"));
    riga("descrizione extra dell'oggetto", T::Oggetti,
         "SELECT group_concat(Tipo || ':' || Keywords || ':' || Testo, '|') FROM ObjDescr WHERE Vnum = 1230",
         QStringLiteral("E:spada:Una lama affilata."));
    // When the file gives no levels or procedure, the object gets 1 and 50 as its levels and 0 for
    // the procedure, parameter and sex.
    riga("livelli e procedura predefiniti", T::Oggetti,
         "SELECT LivelloMin || ' ' || LivelloMax || ' ' || SpecProc || ' ' || Param1 || ' ' || Sex FROM Obj "
         "WHERE Vnum = 1231",
         QStringLiteral("1 50 0 0 0"));
    // Only two object rows exist: no row is stored for 99999.
    riga("nessun oggetto 99999", T::Oggetti, "SELECT COUNT(*) FROM Obj", QStringLiteral("2"));

    // Shops (after their keepers).
    riga("negozio", T::Negozi,
         "SELECT Zona || ' ' || Vendo0 || ' ' || Vendo1 || ' ' || Vendo2 || ' ' || Magg || ' ' || Rid || ' ' || "
         "Compro0 || ' ' || Compro1 || ' ' || Tempra2 || ' ' || VnumMob || ' ' || VnumRoom || ' ' || Inventario "
         "FROM Shop WHERE Vnum = 1201",
         QStringLiteral("12 1230 1231 0 1.5 0.7 5 9 1 1205 1210 1"));
    // An empty message is stored as an empty string, which shows as nothing between the two bars.
    riga("messaggi", T::Negozi,
         "SELECT Messaggio0 || '|' || Messaggio1 || '|' || Messaggio5 FROM Shop WHERE Vnum = 1201",
         QStringLiteral("Non ho nulla del genere!||Sono %s monete."));
    // Opening hours run up to 23, closing hours up to 24.
    riga("orari", T::Negozi,
         "SELECT Open1 || ' ' || Close1 || ' ' || Open2 || ' ' || Close2 FROM Shop WHERE Vnum = 1201",
         QStringLiteral("0 24 23 24"));
    // Shop 1202 lands in zone 14, from keeper 1206, not 1202 / 100 = 12 from its own vnum.
    riga("zona del negoziante", T::Negozi, "SELECT Zona || ' ' || Magg || ' ' || Rid FROM Shop WHERE Vnum = 1202",
         QStringLiteral("14 2.0 1.0"));

    // Zones.
    riga("intestazione", T::Zone,
         "SELECT VnumLow || ' ' || VnumHigh || '|' || Name || '|' || Author || '|' || Difficulty || '|' || Email || "
         "'|' || NDifficulty || ' ' || MobOutRange || ' ' || Max_Access_Lvl || ' ' || Civilized || ' ' || "
         "ResetTime || ' ' || ResetMode || ' ' || WldNum || ' ' || WldX || ' ' || WldY || ' ' || WldZ FROM Zona "
         "WHERE \"Number\" = 12",
         QStringLiteral("1200 1299|La foresta|Tevrin|Facile|nessuno|3 0 50 1 30 2 0 0 0 0"));
    // Zone 13 gives wilderness coordinates and has no commands, so no Zona_Mob row refers to it.
    riga("wilderness e zona senza comandi", T::Zone,
         "SELECT WldNum || ' ' || WldX || ' ' || WldY || ' ' || WldZ || ' ' || (SELECT COUNT(*) FROM Zona_Mob WHERE "
         "ZoneNumber = 13) FROM Zona WHERE \"Number\" = 13",
         QStringLiteral("5 10 20 1 0"));
    // The H and F lines are stored as traits of the load of mob 1205, in file order.
    riga("odio e paura del caricamento", T::Zone,
         "SELECT group_concat(c.Cmd || ' ' || c.\"Field\" || ' ' || c.\"Operator\", '|') FROM Zona_Mob_Chr c JOIN "
         "Zona_Mob m ON m.ID = c.IDmob WHERE m.MobVnum = 1205",
         QStringLiteral("H 1 2|F 7 1206"));
    // The G line has no percentages, so quanti_parametri is 0 and repop_percent is empty; the E
    // line stores its count and its percentages.
    riga("oggetti del mob e percentuali", T::Zone,
         "SELECT group_concat(c.Cmd || ' ' || c.ObjVnum || ' ' || c.\"Max\" || ' ' || c.EqPos || ' ' || "
         "c.quanti_parametri || ' ' || c.repop_percent, '|') FROM Zona_Mob_Cmd c JOIN Zona_Mob m ON "
         "m.ID = c.IDmob WHERE m.MobVnum = 1205",
         QStringLiteral("G 1231 1 0 0 |E 1230 -100 16 3 50 25 12.5"));
    // The content of an object carried by a mob hangs from that object's
    // load, where the writer looks for it.
    riga("contenuto di un oggetto del mob", T::Zone,
         "SELECT p.\"From\" || ' ' || p.ObjVnum || ' ' || p.ContenitoreVnum FROM Zona_Obj_Cmd p JOIN Zona_Mob_Cmd c "
         "ON c.ID = p.IDobj WHERE p.\"From\" = 'm' AND c.Cmd = 'G'",
         QStringLiteral("m 1232 1231"));
    // Content put in an object in room 1210 is tied to that room's object load and stores two
    // percentages after the count 2.
    riga("contenuto di un oggetto nella stanza", T::Zone,
         "SELECT p.\"From\" || ' ' || p.\"Max\" || ' ' || p.quanti_parametri || ' ' || p.repop_percent FROM "
         "Zona_Obj_Cmd p JOIN Zona_Obj o ON o.ID = p.IDobj WHERE p.\"From\" = 'r' AND o.RoomVnum = 1210",
         QStringLiteral("r -100 2 50 25"));
    // The only door state is the fixture's own, in zone 12.
    riga("stato della porta", T::Zone,
         "SELECT group_concat(ZoneNumber || ' ' || RoomVnum || ' ' || \"Exit\" || ' ' || stato) FROM Zona_Door",
         QStringLiteral("12 1210 2 1"));
}

// Reads the fixture for the row's reader and checks one query. The default branch covers the zone
// reader; no row uses the notes type.
void TestImportFile::campiLetti()
{
    QFETCH(TipoFileMondo, tipo);
    QFETCH(QString, sql);
    QFETCH(QString, atteso);
    // Each row gets a new WorkspaceTest, so one row never sees another row's import.
    const test::WorkspaceTest ws;
    QString fixture;
    switch (tipo) {
        case TipoFileMondo::Stanze:
            fixture = QStringLiteral("zona12.stn");
            break;
        case TipoFileMondo::Mob:
            fixture = QStringLiteral("zona12.mob");
            break;
        case TipoFileMondo::Oggetti:
            fixture = QStringLiteral("zona12.ogg");
            break;
        case TipoFileMondo::Negozi:
            MobNegozianti(ws.db());
            fixture = QStringLiteral("zona12.neg");
            break;
        default:
            fixture = QStringLiteral("zona12.zon");
            break;
    }
    const EsitoImportazione e = Importa(ws.db(), tipo, Fixture(fixture));
    // On failure, QVERIFY2 prints the reader's reason, or an empty one when there is no error.
    QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));
    QCOMPARE(ValoreDb(ws.db(), sql), atteso);
}

// Same check as campiLetti, but on a few lines built by hand that isolate one rule each.
void TestImportFile::casiSingoli_data()
{
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("atteso");
    using T = TipoFileMondo;
    // Builds room 1200 with the title X, an empty description and the given flags line, closed by
    // S.
    const auto stanza = [](const char* riga) { return "#1200\nX~\n~\n" + QByteArray(riga) + "\nS\n"; };
    const QString sqlStanza = QStringLiteral(
        "SELECT Sector || ' ' || RiverSpeed || ' ' || RiverDir || ' ' || tunnel || ' ' || TlpOn || ' ' || TlpVnum "
        "FROM Room");
    // The current is told by the sector as written: "07" is sector 7 without one.
    QTest::newRow("settore 07") << T::Stanze << stanza("12 0 07") << sqlStanza << QStringLiteral("7 0 0 0 0 0");
    QTest::newRow("settore 7 senza corrente")
        << T::Stanze << stanza("12 0 7") << sqlStanza << QStringLiteral("7 0 0 0 0 0");
    // The fourth value is read as tunnel only when RoomFlag has bit 8 (256). With flags 0 the 5 is
    // dropped; with 256 it is kept.
    QTest::newRow("tunnel senza il bit 8")
        << T::Stanze << stanza("12 0 1 5") << sqlStanza << QStringLiteral("1 0 0 0 0 0");
    QTest::newRow("tunnel con il bit 8") << T::Stanze << stanza("12 256 1 5") << sqlStanza
                                         << QStringLiteral("1 0 0 5 0 0");
    // This teleport line is stored with sector 0 and every teleport field 0.
    QTest::newRow("teletrasporto mai attivo")
        << T::Stanze << stanza("12 0 -1 -1 1250 0 0") << sqlStanza << QStringLiteral("0 0 0 0 0 0");

    // Builds room 1200 with exit D1, empty description and keywords, and the given door line.
    const auto porta = [](const char* riga) { return "#1200\nX~\n~\n12 0 1\nD1\n~\n~\n" + QByteArray(riga) + "\nS\n"; };
    const QString sqlPorta = QStringLiteral(
        "SELECT VnumExit || ' ' || Normale || ' ' || WldNumber || ' ' || WldX || ' ' || WldY || ' ' || \"Command\" "
        "|| ' ' || WldZ FROM RoomExit");
    // An exit line of three values gets Command 0 and Normale 1.
    QTest::newRow("porta senza comando") << T::Stanze << porta("0 0 1205") << sqlPorta
                                         << QStringLiteral("1205 1 0 0 0 0 0");
    // A wilderness exit with a command but no level gets WldZ 0.
    QTest::newRow("porta wilderness senza piano")
        << T::Stanze << porta("0 0 -2 3 10 20 224") << sqlPorta << QStringLiteral("-2 0 3 10 20 224 0");
    // The writer puts a level after the command of any exit that has one.
    QTest::newRow("porta normale con piano")
        << T::Stanze << porta("0 0 1205 224 2") << sqlPorta << QStringLiteral("1205 1 0 0 0 224 2");
    // An extra description whose text is only its closing tilde is stored with an empty text.
    QTest::newRow("extra senza testo") << T::Stanze << QByteArray("#1200\nX~\n~\n12 0 1\nE\nerba~\n~\nS\n")
                                       << QStringLiteral("SELECT Keywords || '|' || Testo FROM RoomDescr")
                                       << QStringLiteral("erba|");

    // At level 10, the hit dice 3d8+20 are stored as HP 20, the dice's bonus.
    QTest::newRow("dadi dei punti ferita al livello 10")
        << T::Mob << QByteArray("#1207\nm~\nun m~\nUn m.~\n~\n0 0 0 S\n10 0 0 3d8+20 1d4+0\n100 50\n8 8 0\n")
        << QStringLiteral("SELECT HP FROM Mob") << QStringLiteral("20");

    // A command the reader does not know is passed over token by token.
    QTest::newRow("comando sconosciuto")
        << T::Zone
        << QByteArray(
               "#12\nLa foresta~\nTevrin~\nFacile~\n3 0 50 1 30 2\nM 0 1205 1 1210\nT 1 2 3\n"
               "G 1 1231 1\nS\n")
        << QStringLiteral("SELECT m.MobVnum || ' ' || c.ObjVnum FROM Zona_Mob_Cmd c JOIN Zona_Mob m ON m.ID = c.IDmob")
        << QStringLiteral("1205 1231");
}

// Reads the hand-built file of the row and compares the query with the expected text.
void TestImportFile::casiSingoli()
{
    QFETCH(TipoFileMondo, tipo);
    QFETCH(QByteArray, file);
    QFETCH(QString, sql);
    QFETCH(QString, atteso);
    const test::WorkspaceTest ws;
    const EsitoImportazione e = Importa(ws.db(), tipo, file);
    QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));
    QCOMPARE(ValoreDb(ws.db(), sql), atteso);
}

// The counts expected after two reads are those of a single read: 3 rooms, 4 exits and 2 extras; 2
// objects and 1 extra; 2 zones, 2 mob loads, 1 object load and 1 door.
void TestImportFile::rilettura_data()
{
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("stanze") << TipoFileMondo::Stanze << QStringLiteral("zona12.stn")
                            << QStringLiteral(
                                   "SELECT (SELECT COUNT(*) FROM Room) || ' ' || (SELECT COUNT(*) FROM "
                                   "RoomExit) || ' ' || (SELECT COUNT(*) FROM RoomDescr)")
                            << QStringLiteral("3 4 2");
    QTest::newRow("oggetti") << TipoFileMondo::Oggetti << QStringLiteral("zona12.ogg")
                             << QStringLiteral(
                                    "SELECT (SELECT COUNT(*) FROM Obj) || ' ' || (SELECT COUNT(*) FROM "
                                    "ObjDescr)")
                             << QStringLiteral("2 1");
    QTest::newRow("zone") << TipoFileMondo::Zone << QStringLiteral("zona12.zon")
                          << QStringLiteral(
                                 "SELECT (SELECT COUNT(*) FROM Zona) || ' ' || (SELECT COUNT(*) FROM "
                                 "Zona_Mob) || ' ' || (SELECT COUNT(*) FROM Zona_Obj) || ' ' || (SELECT "
                                 "COUNT(*) FROM Zona_Door)")
                          << QStringLiteral("2 2 1 1");
}

// A file read a second time (the corrected file after "Modifica eseguita",
// or a newer copy of a zone) replaces what the first read stored.
void TestImportFile::rilettura()
{
    QFETCH(TipoFileMondo, tipo);
    QFETCH(QString, fixture);
    QFETCH(QString, sql);
    QFETCH(QString, atteso);
    const test::WorkspaceTest ws;
    // The two reads run back to back on the same workspace, so a reader that appended instead of
    // replacing would double the counts.
    QVERIFY(Importa(ws.db(), tipo, Fixture(fixture)).riuscito());
    QVERIFY(Importa(ws.db(), tipo, Fixture(fixture)).riuscito());
    QCOMPARE(ValoreDb(ws.db(), sql), atteso);
}

void TestImportFile::fineSenzaMarca()
{
    // The last record runs to the end of the file, with or without a final
    // line break, and the Unix line ends of a hand-edited file read the same.
    const test::WorkspaceTest ws;
    // The last line is "2", with no line break after it. The X section's value still reaches Sex,
    // and the zone is 1240 / 100 = 12.
    QVERIFY(Importa(ws.db(), TipoFileMondo::Oggetti,
                    "#1240\nsasso~\nun sasso~\nUn sasso.~\n~\n0 0 1\n0 0 0 0\n"
                    "1 0 0 0\nX\n2")
                .riuscito());
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT Sex || ' ' || Zone FROM Obj WHERE Vnum = 1240")),
             QStringLiteral("2 12"));
    // A mob whose last line "8 8 0" has no line break is still stored whole.
    QVERIFY(Importa(ws.db(), TipoFileMondo::Mob, "#1250\nm~\nun m~\nUn m.~\n~\n0 0 0 N\n1 0 0 0 1d1+0\n-1 0 0 1\n8 8 0")
                .riuscito());
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT Race FROM Mob WHERE Vnum = 1250")), QStringLiteral("1"));
}

void TestImportFile::zonaEsistente()
{
    // A zone already in the database keeps its row; records of a zone that
    // is missing get the placeholder.
    const test::WorkspaceTest ws;
    // Zone 12 exists beforehand under its own name, which the import must not overwrite with the
    // placeholder.
    Esegui(ws.db(), QStringLiteral("INSERT INTO Zona (\"Number\", Name) VALUES (12, 'La foresta')"));
    // The added record 9912 is converted to CR LF, so that it is written like the lines of a
    // Windows world file.
    const EsitoImportazione e =
        Importa(ws.db(), TipoFileMondo::Mob,
                Fixture(QStringLiteral("zona12.mob")) + Crlf("#9912\nm~\nun m~\nUn m.~\n~\n0 0 0 N\n"
                                                             "1 0 0 0 1d1+0\n-1 0 0 1\n8 8 0\n"));
    QVERIFY(e.riuscito());
    // zonaImportata reports the zone of the last record read: 9912 / 100 = 99.
    QCOMPARE(e.zonaImportata, qint64(99));
    // The fixture's three mobs (1205, 1206, 1207) plus 9912 make 4 records.
    QCOMPARE(e.record, qint64(4));
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT group_concat(\"Number\" || ':' || Name, '|') FROM Zona")),
             QStringLiteral("12:La foresta|99:Zona Importata, da verificare!"));
}

void TestImportFile::zonaRiscritta()
{
    // The zone file replaces the zone's loads and door states (zone 13, a
    // record without commands, is left with none); a door state of the same
    // exit stored under another zone goes too, and the zone's own fields that
    // the file does not carry stay.
    const test::WorkspaceTest ws;
    // Corretto and Email are set in advance: after the import, Corretto keeps its 1, while Email
    // is overwritten with the "nessuno" the file's header leads to.
    Esegui(ws.db(), QStringLiteral("INSERT INTO Zona (\"Number\", Corretto, Email) VALUES (12, 1, 'a@b.it')"));
    // The loads in zones 12 and 13 are the ones the file rewrites; the load in zone 14 must
    // survive.
    Esegui(ws.db(),
           QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, MobVnum) VALUES (12, 1299), (13, 1399), (14, 1499)"));
    Esegui(ws.db(), QStringLiteral("INSERT INTO Zona_Obj (ZoneNumber, ObjVnum) VALUES (13, 1398)"));
    // The door of zone 14 at 1210 exit 2 is the same exit as the fixture's zone 12 door, so it
    // goes. Exit 3 stays, and the zone 13 door goes because zone 13 is rewritten.
    Esegui(ws.db(), QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\", stato) VALUES "
                                   "(14, 1210, 2, 2), (14, 1210, 3, 2), (13, 1310, 0, 1)"));
    QVERIFY(Importa(ws.db(), TipoFileMondo::Zone, Fixture(QStringLiteral("zona12.zon"))).riuscito());
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT (SELECT COUNT(*) FROM Zona_Obj WHERE ZoneNumber = 13) + (SELECT "
                                              "COUNT(*) FROM Zona_Door WHERE ZoneNumber = 13)")),
             QStringLiteral("0"));
    // 1499 survives from zone 14, while 1299 and 1399 are replaced by the fixture's 1205 and 1206.
    QCOMPARE(ValoreDb(ws.db(),
                      QStringLiteral("SELECT group_concat(MobVnum) FROM (SELECT MobVnum FROM Zona_Mob ORDER BY ID)")),
             QStringLiteral("1499,1205,1206"));
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT group_concat(ZoneNumber || ' ' || \"Exit\" || ' ' || stato, "
                                              "'|') FROM (SELECT * FROM Zona_Door ORDER BY ID)")),
             QStringLiteral("14 3 2|12 2 1"));
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT Corretto || ' ' || Email FROM Zona WHERE \"Number\" = 12")),
             QStringLiteral("1 nessuno"));

    // The writer finds every load where the reader put it: the zone comes
    // back line for line.
    Esegui(ws.db(), QStringLiteral("INSERT INTO Room (Vnum, Zona) VALUES (1210, 12)"));
    Esegui(ws.db(), QStringLiteral("DELETE FROM Zona_Door WHERE ZoneNumber = 14"));
    FileMondo file;
    {
        Database db(ws.db());
        // The Database lives only for the write; ScriviFileZone fills file from every zone.
        ScriviFileZone(db, AmbitoEsportazione::Tutte(), file);
    }
    // The writer ends every line with CR LF, whatever line ends the fixture
    // has on this checkout.
    QCOMPARE(file.byte(), Fixture(QStringLiteral("zona12.zon")).replace("\r\n", "\n").replace("\n", "\r\n"));
}

// Each row gives the 1-based number and the text of the line where the read stops, the vnum of the
// record being read (empty when none), and how many records were stored before it.
void TestImportFile::errori_data()
{
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("riga");
    QTest::addColumn<QString>("testoRiga");
    QTest::addColumn<QString>("vnum");
    QTest::addColumn<qint64>("recordPrima");
    using T = TipoFileMondo;
    const QByteArray stanza = "#1200\nLa radura~\nErba.\n~\n12 0 1\nS\n";
    const QByteArray mob = "#1205\nm~\nun m~\nUn m.~\n~\n0 0 0 N\n1 0 0 0 1d1+0\n-1 0 0 1\n8 8 0\n";
    const QByteArray oggetto = "#1230\no~\nun o~\nUn o.~\n~\n0 0 1\n0 0 0 0\n0 0 0 0\n";
    const QByteArray zona = "#12\nLa foresta~\nTevrin~\nFacile~\n3 0 50 1 30 2\n";

    QTest::newRow("stanza troncata") << T::Stanze << stanza + "#1201\nIl fiume~\nAcqua" << qint64(9)
                                     << QStringLiteral("Acqua") << QStringLiteral("1201") << qint64(1);
    QTest::newRow("stanza senza S") << T::Stanze << QByteArray("#1200\nLa radura~\n~\n12 0 1\n") << qint64(4)
                                    << QStringLiteral("12 0 1") << QStringLiteral("1200") << qint64(0);
    QTest::newRow("direzione errata") << T::Stanze << QByteArray("#1200\nX~\n~\n12 0 1\nD7\n~\n~\n0 0 1201\nS\n")
                                      << qint64(5) << QStringLiteral("D7") << QStringLiteral("1200") << qint64(0);
    // 4294967296 is 2^32, one past what 32 bits can hold.
    QTest::newRow("numero troppo grande") << T::Stanze << QByteArray("#1200\nX~\n~\n12 4294967296 1\nS\n") << qint64(4)
                                          << QStringLiteral("12 4294967296 1") << QStringLiteral("1200") << qint64(0);
    // 40000 exceeds 32767, the limit of a signed 16-bit value.
    QTest::newRow("settore oltre i 16 bit") << T::Stanze << QByteArray("#1200\nX~\n~\n12 0 40000\nS\n") << qint64(4)
                                            << QStringLiteral("12 0 40000") << QStringLiteral("1200") << qint64(0);
    QTest::newRow("valore mancante") << T::Stanze << QByteArray("#1200\nX~\n~\n12 0\nS\n") << qint64(4)
                                     << QStringLiteral("12 0") << QStringLiteral("1200") << qint64(0);
    // A title without its tilde is reported on its own line, 2.
    QTest::newRow("titolo senza tilde") << T::Stanze << QByteArray("#1200\nLa radura\n~\n12 0 1\nS\n") << qint64(2)
                                        << QStringLiteral("La radura") << QStringLiteral("1200") << qint64(0);
    // A file that does not start with a record has no vnum to report.
    QTest::newRow("non e' un file del mondo") << T::Stanze << QByteArray("Caro diario,\noggi niente.\n") << qint64(1)
                                              << QStringLiteral("Caro diario,") << QString() << qint64(0);
    static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR#";
    QTest::newRow("binario") << T::Oggetti << QByteArray(png, sizeof png - 1) << qint64(1)
                             << QStringLiteral("\u2030PNG") << QString() << qint64(0);
    QTest::newRow("riga inattesa nella stanza")
        << T::Stanze << QByteArray("#1200\nX~\n~\n12 0 1\nQ 5\nS\n") << qint64(5) << QStringLiteral("Q 5")
        << QStringLiteral("1200") << qint64(0);

    QTest::newRow("dadi senza d") << T::Mob << mob + "#1206\nm~\nun m~\nUn m.~\n~\n0 0 0 N\n1 0 0 0 1x4\n"
                                  << qint64(16) << QStringLiteral("1 0 0 0 1x4") << QStringLiteral("1206") << qint64(1);
    QTest::newRow("riga inattesa dopo il mob")
        << T::Mob << mob + "8 8 0\n"
        << qint64(10) << QStringLiteral("8 8 0") << QStringLiteral("1205") << qint64(0);
    QTest::newRow("mob troncato") << T::Mob << QByteArray("#1205\nm~\nun m~\nUn m.~\n~\n0 0 0 N\n1 0 0 0 1d1+0\n")
                                  << qint64(7) << QStringLiteral("1 0 0 0 1d1+0") << QStringLiteral("1205")
                                  << qint64(0);

    QTest::newRow("sei modificatori") << T::Oggetti << oggetto + "A\n1 1\nA\n2 1\nA\n3 1\nA\n4 1\nA\n5 1\nA\n6 1\n"
                                      << qint64(19) << QStringLiteral("A") << QStringLiteral("1230") << qint64(0);
    QTest::newRow("oggetto troncato nella parte fissa")
        << T::Oggetti << oggetto.left(oggetto.size() - 8) << qint64(7) << QStringLiteral("0 0 0 0")
        << QStringLiteral("1230") << qint64(0);
    // The weight line must have four numbers, and this one has three.
    QTest::newRow("peso su tre numeri") << T::Oggetti
                                        << QByteArray("#1\no~\nun o~\nUn o.~\n~\n9 0 17\n2 2 0 0\n3 0 8\n") << qint64(8)
                                        << QStringLiteral("3 0 8") << QStringLiteral("1") << qint64(0);
    QTest::newRow("sezione sconosciuta") << T::Oggetti << oggetto + "X\n0\nQ\n1\n"
                                         << qint64(11) << QStringLiteral("Q") << QStringLiteral("1230") << qint64(0);

    // Cut to its first shop, 1201, with LF line ends, so that the line numbers below count the
    // same on every checkout.
    QByteArray negozio = Fixture(QStringLiteral("zona12.neg")).replace("\r\n", "\n");
    negozio.truncate(negozio.indexOf("#1202~"));
    // Appends a copy of shop 1201 renamed 1203, with one text replaced, so the fault is in the
    // second record and shop 1201 is already stored.
    const auto altroNegozio = [&](const QByteArray& da, const QByteArray& a) {
        return negozio + QByteArray(negozio).replace("#1201~", "#1203~").replace(da, a);
    };
    // The shops before the one that stops the read stay.
    QTest::newRow("negoziante mancante") << T::Negozi << altroNegozio("\n1205\n", "\n9999\n") << qint64(60)
                                         << QStringLiteral("1") << QString() << qint64(1);
    // An hour past the game's day is refused where it stands, never read as
    // another hour.
    QTest::newRow("ora oltre il giorno") << T::Negozi << altroNegozio("\n1210\n0\n", "\n1210\n24\n") << qint64(56)
                                         << QStringLiteral("24") << QString() << qint64(1);
    QTest::newRow("messaggio troppo corto")
        << T::Negozi << altroNegozio("%s ~", "%s") << qint64(45) << QStringLiteral("%s") << QString() << qint64(1);
    // A record one line short is caught within the record, here where a
    // closing hour is read as an opening one, not several records later.
    QTest::newRow("negozio di una riga in meno") << T::Negozi << altroNegozio("\n1\n1205\n", "\n1205\n") + negozio
                                                 << qint64(56) << QStringLiteral("24") << QString() << qint64(1);
    QTest::newRow("G prima di M") << T::Zone << zona + "G 1 1231 1\nS\n"
                                  << qint64(6) << QStringLiteral("G 1 1231 1") << QString() << qint64(0);
    QTest::newRow("G di una zona precedente") << T::Zone << zona + "M 0 1205 1 1210\nS\n" + zona + "G 1 1231 1\nS\n"
                                              << qint64(13) << QStringLiteral("G 1 1231 1") << QString() << qint64(1);
    QTest::newRow("contenitore senza caricamento")
        << T::Zone << zona + "P 1 1232 1 1231\nS\n"
        << qint64(6) << QStringLiteral("P 1 1232 1 1231") << QString() << qint64(0);
    // After an M with no G or E, a P has no object to put its content into.
    QTest::newRow("P dopo M senza oggetti") << T::Zone << zona + "M 0 1205 1 1210\nP 1 1232 1 1231\nS\n"
                                            << qint64(7) << QStringLiteral("P 1 1232 1 1231") << QString() << qint64(0);
    // 70000 exceeds 65535, which even an unsigned 16-bit value cannot hold.
    QTest::newRow("massimo oltre i 16 bit")
        << T::Zone << zona + "M 0 1205 70000 1210\nS\n"
        << qint64(6) << QStringLiteral("M 0 1205 70000 1210") << QString() << qint64(0);
    QTest::newRow("zona senza S") << T::Zone << zona + "M 0 1205 1 1210\n"
                                  << qint64(6) << QStringLiteral("M 0 1205 1 1210") << QString() << qint64(0);
    // quanti_parametri 3 asks for three percentages, but only 50 and 25 follow; compare "r -100 2
    // 50 25" in campiLetti.
    QTest::newRow("percentuali mancanti")
        << T::Zone << zona + "O 0 1231 -100 1210 1 3 50 25\nS\n"
        << qint64(6) << QStringLiteral("O 0 1231 -100 1210 1 3 50 25") << QString() << qint64(0);
}

// The reader must fail; errori compares every field of its error with the row, and the record
// count with what was stored before the stop.
void TestImportFile::errori()
{
    QFETCH(TipoFileMondo, tipo);
    QFETCH(QByteArray, file);
    QFETCH(qint64, riga);
    QFETCH(QString, testoRiga);
    QFETCH(QString, vnum);
    QFETCH(qint64, recordPrima);
    const test::WorkspaceTest ws;
    if (tipo == TipoFileMondo::Negozi)
        MobNegozianti(ws.db());
    const EsitoImportazione e = Importa(ws.db(), tipo, file);
    QVERIFY(!e.riuscito());
    QCOMPARE(e.errore->file, QStringLiteral("prova"));
    QCOMPARE(e.errore->riga, riga);
    QCOMPARE(e.errore->testoRiga, testoRiga);
    QCOMPARE(e.errore->vnum, vnum);
    QVERIFY(!e.errore->motivo.isEmpty());
    QCOMPARE(e.record, recordPrima);
}

void TestImportFile::fileInesistente()
{
    const test::WorkspaceTest ws;
    Database db(ws.db());
    const QString percorso = ws.percorso(QStringLiteral("manca.stn"));
    const EsitoImportazione e = ImportaFileMondo(TipoFileMondo::Stanze, percorso, db);
    QVERIFY(!e.riuscito());
    QCOMPARE(e.errore->file, percorso);
    QCOMPARE(e.errore->riga, qint64(0));
    QVERIFY(e.errore->motivo.startsWith(QStringLiteral("Impossibile aprire il file")));
}

// Imports into a working copy, checks the workspace database is untouched, then confirms the copy
// back.
void TestImportFile::copiaDiLavoro()
{
    const test::WorkspaceTest ws;
    const QString copia = ws.percorso(QStringLiteral("db/sabbiella_tmp.mdb"));
    QVERIFY(CreaCopiaDiLavoro(ws.db(), copia).riuscita);
    QVERIFY(Importa(copia, TipoFileMondo::Stanze, Fixture(QStringLiteral("zona12.stn"))).riuscito());
    // Before confirmation, the three imported rooms exist only in the copy.
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT COUNT(*) FROM Room")), QStringLiteral("0"));

    QVERIFY(ConfermaCopiaDiLavoro(copia, ws.db()).riuscita);
    // Confirming moves the copy's contents into the workspace database and removes the copy file.
    QVERIFY(!QFile::exists(copia));
    QCOMPARE(ValoreDb(ws.db(), QStringLiteral("SELECT COUNT(*) FROM Room")), QStringLiteral("3"));

    // A copy that cannot be made leaves the workspace as it was and tells
    // why, with the system's error.
    QFile db(ws.db());
    QVERIFY(db.open(QIODevice::ReadOnly));
    const QByteArray prima = db.readAll();
    db.close();
    // The copy does not exist, so the confirmation fails. Its message starts with the fixed text
    // and the "Errore numero " prefix.
    const EsitoCopia e = ConfermaCopiaDiLavoro(ws.percorso(QStringLiteral("db/manca.mdb")), ws.db());
    QVERIFY(!e.riuscita);
    QVERIFY(MessaggioCopiaFallita(e).startsWith(
        QStringLiteral("Operazione non riuscita. Se l'errore persiste riavviare l'editor.\nErrore numero ")));
    QVERIFY(db.open(QIODevice::ReadOnly));
    QCOMPARE(db.readAll(), prima);
}

// Builds main on a QCoreApplication, with no GUI. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestImportFile)
#include "test_import_file.moc"
