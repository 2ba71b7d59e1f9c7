/*
 * Writes two hand-built zones into a workspace database through InserisciRiga, setting only the
 * columns each row needs. ZonaPulita builds zone 20, whose rooms, doors, keys, loads and shop
 * refer only to rows it writes. ZonaGuasta builds zones 30 and 31, plus a mob of zone 70, with one
 * deviation of each kind: vnums with no row, rows outside their zone's range, open colour codes,
 * stray "~" and a shop keeper never placed. The small helpers fill the fixed fields, and the Mob
 * and Oggetto ones let a map override them.
 */
#include "support/mondo_controllo.h"

#include "rooms/uscite.h"
#include "store/database.h"
#include "support/mondo_fixture.h"

namespace nolk::test {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The zone covers vnums primo..ultimo with a reset time of 15.
void Zona(Database& db, qint64 numero, qint64 primo, qint64 ultimo)
{
    InserisciRiga(db, "Zona",
                  {{"Number", numero},
                   {"VnumLow", primo},
                   {"VnumHigh", ultimo},
                   {"Name", QStringLiteral("Zona %1").arg(numero)},
                   {"Author", "Nolk"},
                   {"Email", "nolk@example.it"},
                   {"Difficulty", "Media"},
                   {"ResetTime", 15}});
}

// The default description has a three-space indent and ends in CR LF.
void Stanza(Database& db, qint64 vnum, qint64 zona, const QString& descrizione = QStringLiteral("   Una stanza.\r\n"),
            const QString& titolo = QStringLiteral("Una stanza"))
{
    InserisciRiga(db, "Room", {{"Vnum", vnum}, {"Zona", zona}, {"Titolo", titolo}, {"Descr", descrizione}});
}

}  // namespace

// Normale is always 1; keywords are written only for an exit with door flags.
void Esce(Database& db, qint64 vnum, int dir, qint64 destinazione, qint64 porta, qint64 chiave)
{
    InserisciRiga(db, "RoomExit",
                  {{"Vnum", vnum},
                   {"Dir", dir},
                   {"VnumExit", destinazione},
                   {"Normale", 1},
                   {"DoorFlag", porta},
                   {"VnumKey", chiave},
                   {"Keywords", porta ? "porta" : ""}});
}

namespace {

// QVariantMap::insert of a map replaces shared keys, so `altro` overrides these defaults.
void Mob(Database& db, qint64 vnum, qint64 zona, const QVariantMap& altro = {})
{
    QVariantMap v{{"Vnum", vnum},
                  {"Zona", zona},
                  {"Keywords", "lupo grigio"},
                  {"Short", "un lupo grigio"},
                  {"Long", "Un lupo grigio ringhia qui."},
                  {"Descr", "E' un lupo magro.\r\n"},
                  {"livello", 5},
                  {"Pos", 8},
                  {"DefPos", 8},
                  {"Ndadi", 1},
                  {"Fdadi", 1}};
    v.insert(altro);
    InserisciRiga(db, "Mob", v);
}

// Val3 is -1 for a type 15 object and 0 otherwise, unless `altro` sets it.
void Oggetto(Database& db, qint64 vnum, qint64 zona, qint64 tipo, const QVariantMap& altro = {})
{
    QVariantMap v{{"Vnum", vnum},
                  {"Zone", zona},
                  {"Keywords", "cosa"},
                  {"Short", "una cosa"},
                  {"Long", "Una cosa e' per terra."},
                  {"Type", tipo},
                  {"Wear", 1},
                  {"Val3", tipo == 15 ? -1 : 0}};
    v.insert(altro);
    InserisciRiga(db, "Obj", v);
}

// Returns the new row id, used as IDmob by the load's commands.
qint64 MobPiazzato(Database& db, qint64 zona, qint64 stanza, qint64 mob)
{
    return InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", zona}, {"RoomVnum", stanza}, {"MobVnum", mob}, {"Max", 1}});
}

// Returns the new row id, used as IDobj by the contents.
qint64 OggettoPiazzato(Database& db, qint64 zona, qint64 stanza, qint64 oggetto)
{
    return InserisciRiga(
        db, "Zona_Obj", {{"ZoneNumber", zona}, {"RoomVnum", stanza}, {"ObjVnum", oggetto}, {"Max", 1}, {"MaxRoom", 1}});
}

// The shop opens at 0 and closes at 24, with one default text per Messaggio column.
void Negozio(Database& db, qint64 vnum, qint64 zona, qint64 negoziante, qint64 stanza)
{
    QVariantMap v{{"Vnum", vnum}, {"Zona", zona}, {"VnumMob", negoziante}, {"VnumRoom", stanza}, {"Magg", 1.5},
                  {"Rid", 0.5},   {"Open1", 0},   {"Close1", 24}};
    const QStringList frasi = test::MessaggiNegozioPredefiniti();
    for (int i = 0; i < frasi.size(); ++i)
        v.insert(QStringLiteral("Messaggio%1").arg(i), frasi.at(i));
    InserisciRiga(db, "Shop", v);
}

}  // namespace

// Zone 20: three rooms joined both ways, a locked door on both sides with a
// real key and the same reset state, a shopkeeper placed in his shop, a
// container with its content, a worn sword, closed colours, a mudprog
// attachment as the mudprog screen writes it.
void ZonaPulita(Database& db)
{
    Zona(db, 20, 2000, 2099);
    Stanza(db, 2000, 20, QStringLiteral("   Una piazza $c0009rossa$c0007 e tranquilla.\r\n"),
           QStringLiteral("La piazza $c0011gialla$c0007"));
    Stanza(db, 2001, 20);
    Stanza(db, 2002, 20);
    const qint64 porta = PortaPresente | PortaChiusa | PortaChiave;
    // The same locked door and key 2003 on both sides of the 2000-2001 link.
    Esce(db, 2000, 1, 2001, porta, 2003);
    Esce(db, 2001, 3, 2000, porta, 2003);
    Esce(db, 2001, 0, 2002);
    Esce(db, 2002, 2, 2001);
    // The two special destinations, a description only and the wilderness.
    Esce(db, 2002, 4, VnumSoloDescrizione);
    Esce(db, 2002, 5, VnumWilderness);
    ImpostaStatoPortaReset(db, 20, 2000, 1, PortaResetChiave);
    ImpostaStatoPortaReset(db, 20, 2001, 3, PortaResetChiave);
    InserisciRiga(db, "RoomDescr",
                  {{"Vnum", 2000}, {"Keywords", "fontana"}, {"Testo", "Una fontana $c0014azzurra$c0007.\r\n"}});
    Mob(db, 2000, 20, {{"MUDprg", ">in_file_prog negozio.prg~\r\n|"}});
    // Container 2001 names object 2003 in Val3, the key of the door.
    Oggetto(db, 2001, 20, 15, {{"Val3", 2003}});
    Oggetto(db, 2002, 20, 12);
    Oggetto(db, 2003, 20, 18);
    // Bit 13 is added to the wear bit 0.
    Oggetto(db, 2004, 20, 5, {{"Wear", 1 | (1 << 13)}});
    // Shop keeper 2000 stands in room 2002, the shop's room.
    const qint64 mob = MobPiazzato(db, 20, 2002, 2000);
    InserisciRiga(db, "Zona_Mob_Cmd", {{"IDmob", mob}, {"Cmd", "E"}, {"ObjVnum", 2004}, {"EqPos", 16}, {"Max", 1}});
    const qint64 baule = OggettoPiazzato(db, 20, 2001, 2001);
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "r"}, {"IDobj", baule}, {"ObjVnum", 2002}, {"ContenitoreVnum", 2001}, {"Max", 1}});
    Negozio(db, 2000, 20, 2000, 2002);
}

// Zone 30 (and 31, 70): one fault of every code.
void ZonaGuasta(Database& db)
{
    Zona(db, 30, 3000, 3099);
    Zona(db, 31, 3100, 3100);
    // Colour 19 lies past 0..15, and the code in room 3001 is never closed with $c0007.
    Stanza(db, 3000, 30, QStringLiteral("   Una piazza $c0019viola.\r\n"));
    Stanza(db, 3001, 30, QStringLiteral("   Un vicolo $c0009rosso.\r\n"));
    // Room 3007 teleports to 3998, a vnum with no room row.
    InserisciRiga(db, "Room",
                  {{"Vnum", 3007}, {"Zona", 30}, {"Titolo", "Una botola"}, {"TlpOn", 1}, {"TlpVnum", 3998}});
    Stanza(db, 3002, 30);
    Stanza(db, 3003, 30);
    Stanza(db, 3004, 30);
    Stanza(db, 3005, 30);
    Stanza(db, 3006, 30, QStringLiteral("   Un ripostiglio.\r\n"), QStringLiteral("Inserire il titolo"));
    // Room 5000 belongs to zone 30 but lies outside 3000..3099.
    Stanza(db, 5000, 30);
    Stanza(db, 3100, 31);
    const qint64 porta = PortaPresente | PortaChiusa | PortaChiave;
    // Exit to 3999, a room never written.
    Esce(db, 3000, 0, 3999);
    // Key 3097 has no object row.
    Esce(db, 3000, 1, 3001, porta, 3097);
    Esce(db, 3001, 3, 3000, porta, 3097);
    Esce(db, 3001, 2, 3002);
    // Key 3000 is an object of type 5.
    Esce(db, 3002, 4, 3003, porta, 3000);
    Esce(db, 3003, 5, 3002, porta, 3000);
    // A door with no key.
    Esce(db, 3002, 1, 3004, porta);
    // Return exit without the door of 3002's east side.
    Esce(db, 3004, 3, 3002);
    // Leads into zone 20.
    Esce(db, 3003, 0, 2000);
    Esce(db, 3004, 0, 3006);
    Esce(db, 3006, 2, 3004);
    Esce(db, 3004, 1, 3007);
    Esce(db, 3007, 3, 3004);
    // Extra description for room 3050, never written.
    InserisciRiga(db, "RoomDescr", {{"Vnum", 3050}, {"Keywords", "orfana"}, {"Testo", "Nessuno la legge."}});

    Mob(db, 3000, 30);
    // Mob 3001's short has a "~", 3003's mudprog lacks its closing "~", and 3004's description is
    // one 100-character line.
    Mob(db, 3001, 30, {{"Short", "un lupo~"}});
    Mob(db, 3002, 30, {{"livello", 99999999}});
    Mob(db, 3003, 30, {{"MUDprg", ">in_file_prog lupo.prg\r\n|"}});
    Mob(db, 3004, 30, {{"Descr", QString(100, u'x') + CRLF}});
    // Mob of zone 70, which has no Zona row.
    Mob(db, 7000, 70);
    Oggetto(db, 3000, 30, 5);
    Oggetto(db, 3001, 30, 12);
    // Container Val3 names 3096, never written; object 3004 has an empty short.
    Oggetto(db, 3003, 30, 15, {{"Val3", 3096}});
    Oggetto(db, 3004, 30, 12, {{"Short", ""}});
    Oggetto(db, 3005, 30, 5);

    // Loads of mob 3095 and object 3094, never written, and a load into room 3993.
    MobPiazzato(db, 30, 3000, 3095);
    OggettoPiazzato(db, 30, 3001, 3094);
    MobPiazzato(db, 30, 3993, 3000);
    const qint64 arma = OggettoPiazzato(db, 30, 3002, 3000);
    // Content placed into object 3000, which is of type 5.
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "r"}, {"IDobj", arma}, {"ObjVnum", 3001}, {"ContenitoreVnum", 3000}, {"Max", 1}});
    const qint64 mob = MobPiazzato(db, 30, 3002, 3000);
    InserisciRiga(db, "Zona_Mob_Cmd", {{"IDmob", mob}, {"Cmd", "E"}, {"ObjVnum", 3005}, {"EqPos", 6}, {"Max", 1}});
    // A command whose IDmob 99999 has no Zona_Mob row.
    InserisciRiga(db, "Zona_Mob_Cmd", {{"IDmob", 99999}, {"Cmd", "G"}, {"ObjVnum", 3001}, {"Max", 1}});

    // Keeper 3093 is never written, shop 3001 stands in room 3992, and keeper 3003 is never
    // placed.
    Negozio(db, 3000, 30, 3093, 3000);
    Negozio(db, 3001, 30, 3000, 3992);
    Negozio(db, 3002, 30, 3003, 3000);
}

}  // namespace nolk::test
