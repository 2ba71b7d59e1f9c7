/*
 * Builds the complete test world in a workspace database by inserting rows table by table through
 * one generic INSERT helper. RiempiMondoCompleto runs the zone, reset, room, mob, object and shop
 * fillers on one Database and commits once at the end. TogliDifettiMondoCompleto reopens the same
 * file afterwards, rewrites some rows and adds others so that the zone check has nothing left to
 * report. Reset rows carry the keys that InserisciRiga returns for their parent loads, so each
 * child row is inserted after its parent.
 */
#include "support/mondo_fixture.h"

#include "store/database.h"

#include <QStringList>

namespace nolk::test {

// Columns, placeholders and values are built in the same loop, so they stay paired. QVariantMap
// walks its keys in sorted order, so the column order follows the keys, not the order they were
// written in. For example, {{"Max",1},{"IDmob",7}} on Zona_Mob becomes INSERT INTO "Zona_Mob"
// ("IDmob","Max") VALUES (?,?).
qint64 InserisciRiga(Database& db, const QString& tabella, const QVariantMap& valori)
{
    QStringList colonne, segnaposto;
    QVariantList dati;
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
        // Every column name is double-quoted so that names such as From, which is an SQL keyword
        // and a column of Zona_Obj_Cmd, can be used as they stand.
        colonne << u'"' + it.key() + u'"';
        segnaposto << QStringLiteral("?");
        dati << it.value();
    }
    // Values are bound through placeholders, never pasted into the text, so tildes, apostrophes
    // and CRLF inside texts reach the table unchanged.
    Query q = db.prepara(
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabella, colonne.join(u','), segnaposto.join(u',')));
    q.eseguiVarianti(dati);
    return db.ultimoId();
}

namespace {

// Texts in the fixture end their lines with \r\n, built from this constant, rather than a bare \n.
const QString CRLF = QStringLiteral("\r\n");

// Zone 13 goes in before zone 12. Of the wilderness columns, zone 13 sets only WldZ to a nonzero
// value. Zone 12 leaves all of them out, so they take the table's defaults.
void Zone(Database& db)
{
    InserisciRiga(db, "Zona",
                  {{"Number", 13},
                   {"VnumLow", 1300},
                   {"VnumHigh", 1399},
                   {"Name", "Le paludi"},
                   {"Author", "Nolk"},
                   {"Email", "nolk@example.it"},
                   {"Difficulty", "Difficile (+)"},
                   {"NDifficulty", 5},
                   {"MobOutRange", 1},
                   {"Max_Access_Lvl", -1},
                   {"Civilized", 0},
                   {"ResetTime", 15},
                   {"ResetMode", 1},
                   {"WldNum", 0},
                   {"WldX", 0},
                   {"WldY", 0},
                   {"WldZ", 2}});
    InserisciRiga(db, "Zona",
                  {{"Number", 12},
                   {"VnumLow", 1200},
                   {"VnumHigh", 1299},
                   {"Name", "La foresta di Sabbiella"},
                   {"Author", "Tevrin, Nolk"},
                   {"Email", "tevrin@example.it"},
                   {"Difficulty", "Media"},
                   {"NDifficulty", 3},
                   {"MobOutRange", 0},
                   {"Max_Access_Lvl", 50},
                   {"Civilized", 1},
                   {"ResetTime", 30},
                   {"ResetMode", 2}});
}

// The dragon load's key, drago, links its hate and fear rows and its give and equip commands. The
// key of the give command, dato, is the IDobj of the content row with From 'm'. The chest load's
// key, scrigno, is the IDobj of the rows with From 'r'.
void Reset(Database& db)
{
    const qint64 drago =
        InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", 12}, {"RoomVnum", 1210}, {"MobVnum", 1205}, {"Max", 1}});
    InserisciRiga(db, "Zona_Mob_Chr", {{"IDmob", drago}, {"Cmd", "H"}, {"Field", 2}, {"Operator", 1}});
    InserisciRiga(db, "Zona_Mob_Chr", {{"IDmob", drago}, {"Cmd", "F"}, {"Field", 5}, {"Operator", -500}});
    const qint64 dato = InserisciRiga(db, "Zona_Mob_Cmd",
                                      {{"IDmob", drago}, {"Cmd", "G"}, {"ObjVnum", 1202}, {"EqPos", 0}, {"Max", 1}});
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "m"}, {"IDobj", dato}, {"ObjVnum", 1201}, {"ContenitoreVnum", 1202}, {"Max", 2}});
    // Each percentage repop row here pairs Max -100 with a quanti_parametri equal to the count of
    // numbers in repop_percent: 2 for "50 25", 1 for "75" and 3 for "50 25 12.5".
    InserisciRiga(db, "Zona_Mob_Cmd",
                  {{"IDmob", drago},
                   {"Cmd", "E"},
                   {"ObjVnum", 1201},
                   {"EqPos", 16},
                   {"Max", -100},
                   {"quanti_parametri", 2},
                   {"repop_percent", "50 25"}});
    InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", 12}, {"RoomVnum", 1211}, {"MobVnum", 1203}, {"Max", 3}});

    const qint64 scrigno = InserisciRiga(
        db, "Zona_Obj", {{"ZoneNumber", 12}, {"ObjVnum", 1202}, {"RoomVnum", 1210}, {"Max", 1}, {"MaxRoom", 1}});
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "r"},
                   {"IDobj", scrigno},
                   {"ObjVnum", 1200},
                   {"ContenitoreVnum", 1202},
                   {"Max", -100},
                   {"quanti_parametri", 1},
                   {"repop_percent", "75"}});
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "r"}, {"IDobj", scrigno}, {"ObjVnum", 1201}, {"ContenitoreVnum", 1202}, {"Max", 5}});
    InserisciRiga(db, "Zona_Obj",
                  {{"ZoneNumber", 12},
                   {"ObjVnum", 1201},
                   {"RoomVnum", 1211},
                   {"Max", -100},
                   {"MaxRoom", 1},
                   {"quanti_parametri", 3},
                   {"repop_percent", "50 25 12.5"}});
    // The content of a load that was deleted: nothing reaches it any more.
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "r"}, {"IDobj", 9999}, {"ObjVnum", 1200}, {"ContenitoreVnum", 1202}, {"Max", 1}});

    // Door states 0, 1 and 2 stand for open, closed and locked, as the header lists them. The
    // locked one, 1210/0, is the exit given DoorFlag 3 and a key in Stanze.
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 12}, {"RoomVnum", 1211}, {"Exit", 1}, {"stato", 0}});
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 12}, {"RoomVnum", 1210}, {"Exit", 2}, {"stato", 1}});
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 12}, {"RoomVnum", 1210}, {"Exit", 0}, {"stato", 2}});
}

// Rooms go in as 1211, 1210, 1212, 1213, 1300, out of vnum order.
void Stanze(Database& db)
{
    // The description opens with colour code $c0009 and never closes it, and its first line runs
    // past 83 characters. The teleport target 1250 is no room of the fixture.
    // TogliDifettiMondoCompleto points the teleport at 1212 and appends $c0007 to close the
    // colour. The note holds only blanks.
    InserisciRiga(db, "Room",
                  {{"Vnum", 1211},
                   {"Zona", 12},
                   {"Titolo", QString::fromUtf8("Il sentiero è àrido")},
                   {"Descr", QString::fromUtf8("$c0009Il sentiero si snoda tra gli alberi secolari della foresta, "
                                               "e la luce filtra piano tra le fronde più alte.") +
                                 CRLF + "Un cartello indica la via."},
                   {"Sector", 0},
                   {"RoomFlag", 0},
                   {"RoomFlag2", 2},
                   {"TlpOn", 1},
                   {"tlpflag", 2},
                   {"TlpTIme", 10},
                   {"TlpVnum", 1250},
                   {"TlpCount", 3},
                   {"Spec", 5},
                   {"MUDprg", ">greet_prog 100~" + CRLF + "|"},
                   {"Note", "   "}});
    InserisciRiga(db, "Room",
                  {{"Vnum", 1210},
                   {"Zona", 12},
                   {"Titolo", "La radura"},
                   {"Descr", "   Una radura tranquilla." + CRLF},
                   {"Sector", 1},
                   {"Note", "Controllare la porta."}});
    // 4294967295 is 2^32 - 1, every bit of a 32-bit flag word set. Q_INT64_C keeps the literal
    // 64-bit. The description is the empty string.
    InserisciRiga(db, "Room",
                  {{"Vnum", 1212},
                   {"Zona", 12},
                   {"Titolo", "La riva del fiume"},
                   {"Descr", ""},
                   {"Sector", 7},
                   {"RoomFlag", Q_INT64_C(4294967295)},
                   {"TlpOn", 1},
                   {"tlpflag", 1},
                   {"TlpTIme", 5},
                   {"TlpVnum", 1210},
                   {"TlpCount", 9},
                   {"RiverSpeed", 50},
                   {"RiverDir", 1},
                   {"tunnel", 2},
                   {"Spec", 12},
                   {"Param1", 1},
                   {"Param2", 2}});
    // The two CRLF in a row produce the empty line inside the description.
    InserisciRiga(db, "Room",
                  {{"Vnum", 1213},
                   {"Zona", 12},
                   {"Titolo", "Sott'acqua"},
                   {"Descr", "Acqua scura." + CRLF + CRLF + "Alghe." + CRLF},
                   {"Sector", 9},
                   {"RoomFlag", 256},
                   {"RiverSpeed", 0},
                   {"RiverDir", 5},
                   {"tunnel", 3}});
    InserisciRiga(db, "Room",
                  {{"Vnum", 1300},
                   {"Zona", 13},
                   {"Titolo", "Palude"},
                   {"Descr", "Fango." + CRLF},
                   {"Sector", 3},
                   {"Note", "Da rivedere: il fango e' troppo." + CRLF}});

    // Exits, the south one first so that the order by direction shows.
    InserisciRiga(db, "RoomExit", {{"Vnum", 1210}, {"Dir", 2}, {"VnumExit", -1}, {"Normale", 1}});
    // The key 1203 is no object of this fixture, since the objects are 1200, 1201, 1202 and 1300.
    // TogliDifettiMondoCompleto sets VnumKey to 0 here and copies this DoorFlag to the way back.
    InserisciRiga(db, "RoomExit",
                  {{"Vnum", 1210},
                   {"Dir", 0},
                   {"VnumExit", 1211},
                   {"Normale", 1},
                   {"DoorFlag", 3},
                   {"VnumKey", 1203},
                   {"Keywords", "porta legno"},
                   {"Descr", "Una porta di legno." + CRLF},
                   {"Command", 0}});
    // The two wilderness exits of 1211 both use VnumExit -2 with Normale 0. They differ in WldX,
    // WldZ (0 and 1) and Command (224 and 0). The second has a description of blanks only.
    InserisciRiga(db, "RoomExit",
                  {{"Vnum", 1211},
                   {"Dir", 3},
                   {"VnumExit", -2},
                   {"Normale", 0},
                   {"Keywords", "varco"},
                   {"WldNumber", 3},
                   {"WldX", 11},
                   {"WldY", 20},
                   {"Command", 224},
                   {"WldZ", 0}});
    InserisciRiga(db, "RoomExit",
                  {{"Vnum", 1211},
                   {"Dir", 1},
                   {"VnumExit", -2},
                   {"Normale", 0},
                   {"Descr", "   "},
                   {"WldNumber", 3},
                   {"WldX", 10},
                   {"WldY", 20},
                   {"Command", 0},
                   {"WldZ", 1}});
    // 1300 leads to 1210 with no way back until TogliDifettiMondoCompleto adds exit 4 of 1210 to
    // 1300.
    InserisciRiga(db, "RoomExit", {{"Vnum", 1300}, {"Dir", 5}, {"VnumExit", 1210}, {"Normale", 1}});

    InserisciRiga(
        db, "RoomDescr",
        {{"Vnum", 1211}, {"Keywords", "cartello"}, {"Testo", "Il cartello dice: benvenuti." + CRLF}, {"Tipo", "E"}});
    // The "F" extra description holds a bare tilde and has no final CRLF.
    InserisciRiga(db, "RoomDescr",
                  {{"Vnum", 1211}, {"Keywords", "scritta tilde"}, {"Testo", "Una scritta ~ strana."}, {"Tipo", "F"}});
}

// Each mob starts from the base row the lambda returns. QVariantMap::insert with a map overwrites
// keys already present, so only the listed fields change. Mobs left with Keywords "mob" are the
// ones whose texts TogliDifettiMondoCompleto rewrites.
void Mob(Database& db)
{
    const auto nuovo = [](qint64 vnum, qint64 zona) {
        return QVariantMap{{"Vnum", vnum},
                           {"Zona", zona},
                           {"Keywords", "mob"},
                           {"Short", "un semplice mob"},
                           {"Long", "Vedi un mob che attende di essere impostato."},
                           {"Descr", "E' un povero mob ancora non definito." + CRLF},
                           {"Ndadi", 1},
                           {"Fdadi", 1},
                           {"Pos", 8},
                           {"DefPos", 8},
                           {"Race", 1},
                           {"Vicino", ""},
                           {"Lontano", ""},
                           {"MUDprg", ""}};
    };
    QVariantMap m = nuovo(1205, 12);
    // The dragon sets Flag to all 32 bits, a Long text over 83 characters, Spec with Param1, and a
    // mudprog ending in CRLF and "|".
    m.insert({{"Keywords", "drago argento"},
              {"Short", "un drago d'argento"},
              {"Long",
               "Un drago enorme dalle scaglie d'argento dorme acciambellato sul suo tesoro, "
               "sbuffando fumo dalle narici."},
              {"Descr", "Le scaglie brillano." + CRLF},
              {"Flag", Q_INT64_C(4294967295)},
              {"Attacchi", 2},
              {"livello", 10},
              {"Clan", 121},
              {"Flag2", 4},
              {"Gold", 5000},
              {"Exp", 2000},
              {"Race", 61},
              {"Sex", 2},
              {"Res", 8},
              {"Spec", 7},
              {"Param1", 5},
              {"MUDprg", ">fight_prog 50~" + CRLF + "|"}});
    InserisciRiga(db, "Mob", m);

    InserisciRiga(db, "Mob", nuovo(1200, 12));
    m = nuovo(1201, 12);
    // The guard has negative All and Exp, an empty Descr, and dice 2d6+3 in place of the base 1d1.
    m.insert({{"Keywords", "guardia"},
              {"Short", "una guardia"},
              {"Long", "Una guardia sorveglia il passaggio."},
              {"Descr", ""},
              {"All", -350},
              {"Attacchi", 3},
              {"livello", 5},
              {"Thac0", -2},
              {"AC", 3},
              {"HP", 10},
              {"Ndadi", 2},
              {"Fdadi", 6},
              {"Bdadi", 3},
              {"Gold", 100},
              {"Exp", -50},
              {"Sex", 1}});
    InserisciRiga(db, "Mob", m);
    m = nuovo(1202, 12);
    // 262144 is 2^18, a single bit of Act1.
    m.insert({{"Act1", 262144}, {"Attacchi", 1}});
    InserisciRiga(db, "Mob", m);
    m = nuovo(1203, 12);
    // Vicino holds a sound and Lontano stays empty.
    m.insert({{"Act1", 262144}, {"Attacchi", 3}, {"Rumor", 1}, {"Vicino", "Senti un ruggito."}, {"Lontano", ""}});
    InserisciRiga(db, "Mob", m);
    m = nuovo(1204, 12);
    // Spec without Param1: a special procedure with no parameters.
    m.insert({{"Spec", 7}});
    InserisciRiga(db, "Mob", m);
    InserisciRiga(db, "Mob", nuovo(1300, 13));
}

// Objects store their zone in a column named Zone, where Mob and Shop use Zona.
void Oggetti(Database& db)
{
    const auto nuovo = [](qint64 vnum, qint64 zona) {
        return QVariantMap{{"Vnum", vnum},
                           {"Zone", zona},
                           {"Keywords", "oggetto"},
                           {"Short", "un semplice oggetto"},
                           {"Long", "A pochi passi da te si trova un oggetto che attende di essere impostato."},
                           {"Action", ""},
                           {"LivelloMin", 1},
                           {"LivelloMax", 50},
                           {"MUDprg", ""},
                           {"Wear", 1},
                           {"Tendenza_peso", 0}};
    };
    QVariantMap o = nuovo(1201, 12);
    // Wear 8193 is 8192 + 1, two bits set. Levels 0/0 override the base 1/50. Apply and Mod are
    // filled only in slots 2 and 4. The Action text spans two lines joined by CRLF.
    o.insert({{"Keywords", "spada lunga"},
              {"Short", "una spada lunga"},
              {"Long", "Una spada lunga giace qui."},
              {"Action", "Lo brandisci." + CRLF + "Riluce."},
              {"Type", 5},
              {"Flag", 4},
              {"Wear", 8193},
              {"Val2", 3},
              {"Val3", 6},
              {"Val4", 11},
              {"Peso", 10},
              {"Costo", 500},
              {"Affitto", -1},
              {"LivelloMin", 0},
              {"LivelloMax", 0},
              {"Durata", -1},
              {"Sex", 1},
              {"TipoMetallo", 3},
              {"QuantitaMetallo", 10},
              {"Apply2", 1},
              {"Mod2", 2},
              {"Apply4", 18},
              {"Mod4", -3},
              {"SpecProc", 4},
              {"Proprieta2", 5},
              {"MUDprg", ">wear_prog 100~" + CRLF + "|"}});
    InserisciRiga(db, "Obj", o);
    InserisciRiga(db, "Obj", nuovo(1200, 12));
    o = nuovo(1202, 12);
    // LivelloMin 71 above LivelloMax 70 is kept as inserted. Flag has every bit set.
    o.insert({{"Keywords", "scrigno"},
              {"Short", "uno scrigno"},
              {"Long", "Uno scrigno di ferro e' appoggiato al muro."},
              {"Action", "Apri lo scrigno."},
              {"Type", 15},
              {"Flag", Q_INT64_C(4294967295)},
              {"Val1", 100},
              {"Peso", 30},
              {"Tendenza_peso", 2},
              {"LivelloMin", 71},
              {"LivelloMax", 70},
              {"TipoMetallo", 11},
              {"QuantitaMetallo", 100}});
    InserisciRiga(db, "Obj", o);
    InserisciRiga(db, "Obj", nuovo(1300, 13));

    InserisciRiga(db, "ObjDescr",
                  {{"Vnum", 1201},
                   {"Keywords", "spada lunga"},
                   {"Testo", "La lama porta incisa una runa." + CRLF},
                   {"Tipo", "E"}});
    // The text starts and ends its line with tildes.
    InserisciRiga(db, "ObjDescr", {{"Vnum", 1201}, {"Keywords", "runa"}, {"Testo", "~ RUNA ~" + CRLF}, {"Tipo", "F"}});
}

void Negozi(Database& db)
{
    const QStringList messaggi = MessaggiNegozioPredefiniti();
    // Every shop gets the same opening hours and the seven default messages, Messaggio0 to
    // Messaggio6.
    const auto negozio = [&messaggi](qint64 vnum, qint64 zona, double magg, double rid) {
        QVariantMap n{{"Vnum", vnum}, {"Zona", zona}, {"Magg", magg}, {"Rid", rid},
                      {"Open1", 5},   {"Close1", 13}, {"Open2", 14},  {"Close2", 23}};
        for (int i = 0; i < 7; ++i)
            n.insert(QStringLiteral("Messaggio%1").arg(i), messaggi.at(i));
        return n;
    };
    QVariantMap n = negozio(1201, 12, 2.0, 1.25);
    // Shop 1201 replaces the messages: even indices get an empty string and odd ones a null
    // QString QVariant, so both empty and NULL texts are present.
    for (int i = 0; i < 7; ++i)
        n.insert(QStringLiteral("Messaggio%1").arg(i),
                 i % 2 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString("")));
    // Keeper 1204 stands in room 1212, where no reset loads him until TogliDifettiMondoCompleto
    // adds that load.
    n.insert({{"Inventario", 1}, {"VnumMob", 1204}, {"VnumRoom", 1212}});
    InserisciRiga(db, "Shop", n);
    n = negozio(1200, 12, 1.2, 0.7);
    // Keeper 1205 is the dragon that Reset already loads in 1210.
    n.insert(
        {{"Vendo0", 1201}, {"Compro0", 5}, {"Compro1", 15}, {"Tempra2", 1}, {"VnumMob", 1205}, {"VnumRoom", 1210}});
    InserisciRiga(db, "Shop", n);
    n = negozio(1300, 13, 2.3, 1.0);
    // Keeper 1300 is loaded in 1300 only by TogliDifettiMondoCompleto.
    n.insert({{"VnumMob", 1300}, {"VnumRoom", 1300}});
    InserisciRiga(db, "Shop", n);
}

}  // namespace

void RiempiMondoCompleto(const QString& percorsoDb)
{
    Database db(percorsoDb);
    Zone(db);
    Reset(db);
    Stanze(db);
    Mob(db);
    Oggetti(db);
    Negozi(db);
    // Nothing written by the fillers is committed before this single commit.
    db.commit();
}

void TogliDifettiMondoCompleto(const QString& percorsoDb)
{
    Database db(percorsoDb);
    // In order: the teleport target becomes 1212, the colour left open gets closed, the key 1203
    // is cleared, mobs and objects still carrying the default keywords get texts with their own
    // vnum (char(13, 10) is CRLF in SQL), and the content row whose load is gone (IDobj 9999) is
    // deleted.
    for (const char* sql : {
             "UPDATE Room SET TlpVnum = 1212 WHERE Vnum = 1211",
             "UPDATE Room SET Descr = Descr || '$c0007' WHERE Vnum = 1211",
             "UPDATE RoomExit SET VnumKey = 0 WHERE Vnum = 1210 AND VnumKey = 1203",
             "UPDATE Mob SET Keywords = 'mob' || Vnum, Short = 'il mob ' || Vnum, Long = 'Il mob ' || Vnum || ' e'' "
             "qui.', "
             "Descr = 'Un mob.' || char(13, 10) WHERE Keywords = 'mob'",
             "UPDATE Obj SET Keywords = 'oggetto' || Vnum, Short = 'l''oggetto ' || Vnum, Long = 'Un oggetto e'' qui.' "
             "WHERE Keywords = 'oggetto'",
             "DELETE FROM Zona_Obj_Cmd WHERE \"From\" = 'r' AND IDobj NOT IN (SELECT ID FROM Zona_Obj)",
         })
        db.esegui(QString::fromUtf8(sql));
    // The way back from 1211 copies the north door's DoorFlag. Its door state, stato 2, matches
    // that of 1210/0, so both sides of the passage agree.
    const qint64 porta =
        db.valore(QStringLiteral("SELECT DoorFlag FROM RoomExit WHERE Vnum = 1210 AND Dir = 0")).toLongLong();
    InserisciRiga(db, "RoomExit",
                  {{"Vnum", 1211}, {"Dir", 2}, {"VnumExit", 1210}, {"Normale", 1}, {"DoorFlag", porta}});
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 12}, {"RoomVnum", 1211}, {"Exit", 2}, {"stato", 2}});
    // These three exits join 1210 with 1300 and 1212 with 1213 in both directions.
    InserisciRiga(db, "RoomExit", {{"Vnum", 1210}, {"Dir", 4}, {"VnumExit", 1300}, {"Normale", 1}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 1212}, {"Dir", 0}, {"VnumExit", 1213}, {"Normale", 1}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 1213}, {"Dir", 2}, {"VnumExit", 1212}, {"Normale", 1}});
    // These loads place the shopkeepers 1204 and 1300, which until now no reset loaded.
    InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", 12}, {"RoomVnum", 1212}, {"MobVnum", 1204}, {"Max", 1}});
    InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", 13}, {"RoomVnum", 1300}, {"MobVnum", 1300}, {"Max", 1}});
    db.commit();
}

}  // namespace nolk::test
