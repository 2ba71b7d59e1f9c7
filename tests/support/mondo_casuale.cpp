/*
 * Fills a workspace database with a random world that the same parameters always reproduce,
 * because every value comes from one QRandomGenerator seeded with `seme` and drawn in a fixed
 * order. Generatore::genera prepares each INSERT once and reuses it for every row. For each zone
 * it writes the zone row, then the objects, then the rooms with their exits, door states and extra
 * descriptions, then the mobs, the shops and last the mob and object loads. Later rows refer to
 * vnums and row ids written earlier, and the counters in c_ grow with each insert.
 * GeneraMondoCasuale opens the database, runs the generator and commits once at the end.
 */
#include "support/mondo_casuale.h"

#include "store/database.h"
#include "support/mondo_fixture.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QVariantList>

namespace nolk::test {

namespace {

// Line ending of every multi-line text the generator writes.
const QString CRLF = QStringLiteral("\r\n");

// Built once on first call and shared by every draw; it holds accented words so texts carry
// non-ASCII characters.
const QStringList& Vocaboli()
{
    static const QStringList v =
        QString::fromUtf8(
            "la il un una del della nel sulla tra fra con per foresta sentiero radura fiume ponte torre città "
            "vecchio antica scura luminosa pietra legno ferro argento oro muschio nebbia vento pioggia silenzio "
            "perché più già però così virtù caffè àncora sotto sopra verso lontano vicino grande piccolo strano "
            "alto basso freddo caldo umido secco guardia drago lupo orco mercante taverna porta scrigno spada "
            "scudo anello elmo mantello lanterna libro pergamena pozione chiave moneta sabbia duna oasi palma")
            .split(u' ', Qt::SkipEmptyParts);
    return v;
}

class Generatore {
public:
    Generatore(Database& db, const ParametriMondoCasuale& p) : db_(db), p_(p), r_(p.seme) {}

    ConteggiMondoCasuale genera();

private:
    // Uniform value in 0..limite-1, and 0 without drawing when limite is 0 or less, so
    // n(oggettiZona) on a zone with no objects stays harmless.
    int n(int limite) { return limite <= 0 ? 0 : int(r_.bounded(limite)); }
    // True with a chance of `cento` percent: su(0) is never true, su(100) always.
    bool su(int cento) { return n(100) < cento; }
    qint64 flag32()
    {
        // Sparse sets, with now and then the top bit or every bit set.
        switch (n(20)) {
            // 1 draw in 20 gives all 32 low bits set.
            case 0:
                return Q_INT64_C(4294967295);
            // 1 in 20 gives bit 31 plus one bit among 0..30.
            case 1:
                return (qint64(1) << 31) | (qint64(1) << n(31));
            case 2:
            case 3:
            case 4:
                return 0;
            // The other 15 in 20 set up to three bits among 0..30; a repeated bit collapses, so
            // this branch can also give 0.
            default: {
                qint64 v = 0;
                for (int i = n(4); i > 0; --i)
                    v |= qint64(1) << n(31);
                return v;
            }
        }
    }
    // Zero to two bits among 0..bits-1; for example flag(11) only touches bits 0..10.
    qint64 flag(int bits)
    {
        qint64 v = 0;
        for (int i = n(3); i > 0; --i)
            v |= qint64(1) << n(bits);
        return v;
    }
    // Draws `quante` words with repetition and joins them with single spaces.
    QString parole(int quante)
    {
        QStringList r;
        for (int i = 0; i < quante; ++i)
            r << Vocaboli().at(n(int(Vocaboli().size())));
        return r.join(u' ');
    }
    // Two to six words.
    QString frase() { return parole(2 + n(5)); }
    // Lines of at most 79 characters ending in CR LF, now and then a colour
    // code or an empty line.
    QString testo(int righeMax, bool finaleACapo = true)
    {
        QStringList righe;
        // From 1 to righeMax lines; with righeDescrizione 4 a description has 1..4 lines.
        const int quante = 1 + n(righeMax);
        for (int i = 0; i < quante; ++i) {
            // An empty line only between two others: a text that ends in
            // an empty line does not come back whole from a reimport.
            if (i > 0 && i + 1 < quante && su(10)) {
                righe << QString();
                continue;
            }
            // In 15% of lines a colour code "$c00" plus two digits 00..15 comes first, e.g. n(16)
            // = 9 gives "$c0009"; `inizio` keeps that code out of the length count.
            QString riga = su(15) ? QStringLiteral("$c00%1").arg(n(16), 2, 10, QLatin1Char('0')) : QString();
            const qsizetype inizio = riga.size();
            for (;;) {
                const QString p = Vocaboli().at(n(int(Vocaboli().size())));
                // Counts a space before each word, the first included, so the words of a line stay
                // under 79 characters; the word that would cross the limit ends the line.
                if (riga.size() - inizio + p.size() + 1 > 79)
                    break;
                if (riga.size() > inizio)
                    riga += u' ';
                riga += p;
                // A 12% stop after each word makes lines of varied length.
                if (su(12))
                    break;
            }
            righe << riga;
        }
        QString t = righe.join(CRLF);
        // With finaleACapo false the last line has no CR LF, as the object action needs.
        if (finaleACapo)
            t += CRLF;
        return t;
    }
    // Runs a prepared insert and returns the id of the new row, which the loads use as the parent
    // key of their commands.
    qint64 inserisci(Query& q, const QVariantList& valori)
    {
        q.eseguiVarianti(valori);
        return db_.ultimoId();
    }

    Database& db_;
    // Held by reference: the parameters must outlive the generator, as they do inside
    // GeneraMondoCasuale.
    const ParametriMondoCasuale& p_;
    QRandomGenerator r_;
    ConteggiMondoCasuale c_;
};

ConteggiMondoCasuale Generatore::genera()
{
    // Each statement has one placeholder per listed column; the value lists below follow these
    // column orders exactly.
    Query zona = db_.prepara(
        QStringLiteral("INSERT INTO Zona (\"Number\", VnumLow, VnumHigh, Name, Author, Email, Difficulty, NDifficulty, "
                       "MobOutRange, Max_Access_Lvl, Civilized, ResetTime, ResetMode, WldNum, WldX, WldY, WldZ) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Query stanza = db_.prepara(QStringLiteral(
        "INSERT INTO Room (Vnum, Zona, Titolo, Descr, Sector, RoomFlag, RoomFlag2, TlpOn, tlpflag, TlpTIme, "
        "TlpVnum, TlpCount, RiverSpeed, RiverDir, tunnel, Spec, Param1, Param2, Param3, Param4, MUDprg, \"Note\") "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Query uscita = db_.prepara(QStringLiteral(
        "INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, DoorFlag, VnumKey, Keywords, Descr, \"Command\", "
        "WldNumber, WldX, WldY, WldZ) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Query extraStanza =
        db_.prepara(QStringLiteral("INSERT INTO RoomDescr (Vnum, Keywords, Testo, Tipo) VALUES (?,?,?,?)"));
    Query porta =
        db_.prepara(QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\", stato) VALUES (?,?,?,?)"));
    Query mob = db_.prepara(QStringLiteral(
        "INSERT INTO Mob (Vnum, Zona, Keywords, Short, Long, Descr, \"All\", Act1, Act2, Flag, Flag2, Res, Imm, "
        "Sus, livello, Attacchi, Thac0, AC, HP, Gold, Exp, Ndadi, Fdadi, Bdadi, Race, Sex, Pos, DefPos, Rumor, "
        "Vicino, Lontano, Clan, Spec, Param1, Param2, Param3, Param4, MUDprg) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Query oggetto = db_.prepara(QStringLiteral(
        "INSERT INTO Obj (Vnum, Zone, Keywords, Short, Long, \"Action\", \"Type\", Flag, Proprieta2, Wear, Val1, "
        "Val2, Val3, Val4, Peso, Tendenza_peso, Costo, Affitto, LivelloMin, LivelloMax, Durata, Sex, TipoMetallo, "
        "QuantitaMetallo, Apply1, Apply2, Apply3, Apply4, Apply5, Mod1, Mod2, Mod3, Mod4, Mod5, SpecProc, Param1, "
        "Param2, Param3, Param4, MUDprg) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Query extraOggetto =
        db_.prepara(QStringLiteral("INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) VALUES (?,?,?,?)"));
    Query negozio = db_.prepara(QStringLiteral(
        "INSERT INTO Shop (Vnum, Zona, Vendo0, Vendo1, Vendo2, Vendo3, Vendo4, Compro0, Compro1, Compro2, Compro3, "
        "Compro4, Magg, Rid, Messaggio0, Messaggio1, Messaggio2, Messaggio3, Messaggio4, Messaggio5, Messaggio6, "
        "Tempra1, Tempra2, VnumMob, VnumRoom, Open1, Close1, Open2, Close2, Inventario) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Query caricoMob =
        db_.prepara(QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES (?,?,?,?)"));
    Query sulMob = db_.prepara(QStringLiteral(
        "INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, \"Max\", quanti_parametri, repop_percent) "
        "VALUES (?,?,?,?,?,?,?)"));
    Query opinione =
        db_.prepara(QStringLiteral("INSERT INTO Zona_Mob_Chr (IDmob, Cmd, \"Field\", \"Operator\") VALUES (?,?,?,?)"));
    Query caricoOggetto = db_.prepara(QStringLiteral(
        "INSERT INTO Zona_Obj (ZoneNumber, ObjVnum, RoomVnum, \"Max\", MaxRoom, quanti_parametri, repop_percent) "
        "VALUES (?,?,?,?,?,?,?)"));
    Query contenuto = db_.prepara(QStringLiteral(
        "INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, \"Max\", quanti_parametri, "
        "repop_percent) VALUES (?,?,?,?,?,?,?)"));

    // The shop insert takes one text per column Messaggio0..Messaggio6 from this list, so its
    // length must match those seven columns.
    const QStringList messaggi = MessaggiNegozioPredefiniti();
    const QString nulla;  // an empty text, stored as ""
    // Rooms are clamped to 1..100 because vnums are base + i inside the zone's 100 vnums, and
    // exits and teleports pick base + n(stanze), which needs at least one room.
    const int stanze = qBound(1, p_.stanzePerZona, 100);
    const int mobZona = qBound(0, p_.mobPerZona, 100);
    const int oggettiZona = qBound(0, p_.oggettiPerZona, 100);
    const int negoziZona = qBound(0, p_.negoziPerZona, 100);

    for (int z = 0; z < p_.zone; ++z) {
        // Zone 12, for example, owns vnums 1200..1299.
        const qint64 numero = p_.primaZona + z;
        const qint64 base = numero * 100;
        // Only a wilderness zone gets nonzero WldNum, WldX, WldY and WldZ.
        const bool wilderness = su(30);
        // NDifficulty ranges -1..16; Max_Access_Lvl is -1 in 10% of zones, else 1..50.
        db_.esegui(zona, {numero, base, base + 99, QStringLiteral("Zona ") + frase(), parole(1 + n(2)),
                          QStringLiteral("autore%1@example.it").arg(numero), parole(1 + n(3)), n(18) - 1, n(2),
                          su(10) ? -1 : 1 + n(50), n(2), n(100), n(3), wilderness ? n(20) : 0, wilderness ? n(200) : 0,
                          wilderness ? n(200) : 0, wilderness ? n(3) : 0});
        ++c_.zone;

        // Objects first: rooms use them as keys, shops and loads place them.
        QList<qint64> contenitori;
        for (int i = 0; i < oggettiZona; ++i) {
            const qint64 vnum = base + i;
            // Type 15 comes from the 15% branch or from n(40); both cases land in contenitori.
            const qint64 tipo = su(15) ? 15 : n(40);
            if (tipo == 15)
                contenitori << vnum;
            const qint64 proprieta = flag32();
            // Only objects with bit 2 (value 4) of their flags get a metal type and a quantity,
            // the latter a multiple of 5 from 0 to 100.
            const bool metallo = (proprieta & 4) != 0;
            // Wear always has bit 0 and in half the objects one more bit among 1..18.
            QVariantList v{vnum, numero, parole(1 + n(3)), parole(2 + n(3)), frase() + u'.',
                           // The action's "~" closes its last line: an action that ends in a
                           // line break comes back from a reimport without it.
                           su(40) ? testo(2, false) : nulla, tipo, proprieta, su(20) ? flag(11) : 0,
                           1 + (su(50) ? (qint64(1) << (1 + n(18))) : 0), n(20) - 5, n(100), n(30), n(5) - 1, n(10000),
                           n(3), n(100000), n(1000) - 1, 1 + n(70), 1 + n(70), su(20) ? n(1000) - 1 : 0, n(3),
                           metallo ? n(12) : 0, metallo ? 5 * n(21) : 0};
            // Five Apply values, then five Mod values in -10..10, completing the 40 columns with
            // SpecProc, four params and MUDprg.
            for (int s = 0; s < 5; ++s)
                v << (su(25) ? 1 + n(60) : 0);
            for (int s = 0; s < 5; ++s)
                v << n(21) - 10;
            // Params are filled only when a special procedure is set.
            const bool procedura = su(10);
            v << (procedura ? 1 + n(50) : 0);
            for (int s = 0; s < 4; ++s)
                v << (procedura && su(40) ? n(200) : 0);
            v << (su(10) ? QStringLiteral(">wear_prog 100~") + CRLF + u'|' : nulla);
            inserisci(oggetto, v);
            ++c_.oggetti;
            // 30% of objects get one or two extra descriptions; a text with "~" is always stored
            // with Tipo "F", any other with "E".
            for (int e = su(30) ? 1 + n(2) : 0; e > 0; --e) {
                const bool conTilde = su(25);
                inserisci(extraOggetto,
                          {vnum, parole(1 + n(2)),
                           conTilde ? QStringLiteral("~ ") + frase() + QStringLiteral(" ~") + CRLF : testo(3),
                           conTilde ? QStringLiteral("F") : QStringLiteral("E")});
                ++c_.descrizioniOggetti;
            }
        }
        // A random object vnum of the zone, or 0 when the zone has none.
        const auto oggettoACaso = [&]() -> qint64 { return oggettiZona > 0 ? base + n(oggettiZona) : 0; };

        for (int i = 0; i < stanze; ++i) {
            const qint64 vnum = base + i;
            const qint64 settore = n(17);
            const qint64 proprieta = flag32();
            // 5% of rooms teleport: TlpOn 1, a time of 1..60 and a target room of the same zone.
            const bool teletrasporto = su(5);
            const bool procedura = su(8);
            // The description is empty in 3% of rooms and ends in CR LF in 85% of the others.
            QVariantList v{vnum,
                           numero,
                           frase(),
                           su(3) ? nulla : testo(p_.righeDescrizione, su(85)),
                           settore,
                           proprieta,
                           n(4),
                           teletrasporto ? 1 : 0,
                           teletrasporto ? n(32) : 0,
                           teletrasporto ? 1 + n(60) : 0,
                           teletrasporto ? base + n(stanze) : 0,
                           teletrasporto ? n(10) : 0,
                           (settore == 7 || settore == 9) ? n(301) : 0,
                           (settore == 7 || settore == 9) ? n(6) : 0,
                           (proprieta & 256) ? 1 + n(5) : 0,
                           procedura ? 1 + n(40) : 0};
            for (int s = 0; s < 4; ++s)
                v << (procedura && su(30) ? n(100) : 0);
            v << (su(8) ? QStringLiteral(">greet_prog 100~") + CRLF + QStringLiteral(">speech_prog ciao~") + CRLF + u'|'
                        : nulla)
              << (su(10) ? testo(2) : nulla);
            inserisci(stanza, v);
            ++c_.stanze;

            // Each of the six directions gets an exit with a chance of uscitePercento.
            for (int dir = 0; dir < 6; ++dir) {
                if (!su(p_.uscitePercento))
                    continue;
                const int genere = n(10);  // 0 wilderness, 1 description only, else a room
                // 10% of exits lead to -2, 10% to -1, the rest to a room of the zone; only the -2
                // case has Normale 0 and wilderness coordinates.
                const qint64 destinazione = genere == 0 ? -2 : genere == 1 ? -1 : base + n(stanze);
                // A quarter of exits to rooms get door flags 1..7; only those get keywords, a key
                // in 30% and command 371 in 20%.
                const qint64 porte = genere >= 2 && su(25) ? 1 + n(7) : 0;
                inserisci(uscita, {vnum, dir, destinazione, genere == 0 ? 0 : 1, porte,
                                   porte && su(30) ? oggettoACaso() : 0, porte ? parole(1 + n(2)) : nulla,
                                   su(30) ? testo(2) : (su(10) ? QStringLiteral("   ") : nulla),
                                   porte && su(20) ? 371 : 0, genere == 0 ? n(10) : 0, genere == 0 ? n(200) : 0,
                                   genere == 0 ? n(200) : 0, genere == 0 ? n(2) : 0});
                ++c_.uscite;
                // 60% of doors also get a reset state 0..2 in Zona_Door.
                if (porte && su(60)) {
                    inserisci(porta, {numero, vnum, dir, n(3)});
                    ++c_.porte;
                }
            }
            // A share of extraPercento of rooms gets one or two extra descriptions.
            for (int e = su(p_.extraPercento) ? 1 + n(2) : 0; e > 0; --e) {
                const bool conTilde = su(20);
                inserisci(extraStanza,
                          {vnum, parole(1 + n(2)), conTilde ? QStringLiteral("Un segno ~ inciso.") + CRLF : testo(3),
                           conTilde ? QStringLiteral("F") : QStringLiteral("E")});
                ++c_.descrizioniStanze;
            }
        }

        for (int i = 0; i < mobZona; ++i) {
            const qint64 vnum = base + i;
            const bool rumoroso = su(10);
            const bool procedura = su(10);
            // Long is three comma-joined phrases in 10% of mobs; Act1 has bit 18 forced on in 10%.
            QVariantList v{vnum,
                           numero,
                           parole(1 + n(3)),
                           parole(2 + n(3)),
                           su(10) ? frase() + QStringLiteral(", ") + frase() + QStringLiteral(", ") + frase() + u'.'
                                  : frase() + u'.',
                           su(10) ? nulla : testo(4),
                           n(2001) - 1000,
                           su(10) ? qint64(262144) | flag(31) : flag(31),
                           su(20) ? flag(26) : 0,
                           flag32(),
                           su(20) ? flag(26) : 0,
                           su(20) ? flag(22) : 0,
                           su(10) ? flag(22) : 0,
                           su(10) ? flag(22) : 0,
                           1 + n(70),
                           n(6),
                           n(21) - 10,
                           n(21) - 10,
                           n(200),
                           n(10000),
                           n(5000) - 500,
                           1 + n(100),
                           1 + n(100),
                           n(50),
                           n(109),
                           n(3),
                           n(10),
                           n(10),
                           rumoroso ? 1 : 0,
                           rumoroso ? frase() : nulla,
                           rumoroso && su(70) ? frase() : nulla,
                           su(15) ? numero * 10 + 1 + n(9) : 0,
                           procedura ? 1 + n(60) : 0};
            for (int s = 0; s < 4; ++s)
                v << (procedura && su(40) ? n(100) : 0);
            v << (su(10) ? QStringLiteral(">fight_prog 50~") + CRLF + u'|' : nulla);
            inserisci(mob, v);
            ++c_.mob;
        }

        // A shop takes its zone from its keeper, so it needs a mob of the zone.
        for (int i = 0; i < (mobZona > 0 ? negoziZona : 0); ++i) {
            // Shop i takes vnum base + i, up to five sold object vnums and up to five bought types
            // in 1..39.
            QVariantList v{base + i, numero};
            const int vendo = n(6);
            for (int s = 0; s < 5; ++s)
                v << (s < vendo ? oggettoACaso() : 0);
            const int compro = n(6);
            for (int s = 0; s < 5; ++s)
                v << (s < compro ? 1 + n(39) : 0);
            // Magg runs 0.0..4.0 and Rid 0.1..1.0, both in steps of 0.1.
            v << n(41) / 10.0 << (1 + n(10)) / 10.0;
            for (const QString& m : messaggi)
                v << (su(10) ? nulla : m);
            // Hours stay below 24: the import stores 24 as 0.
            v << n(2) << n(2) << base + n(mobZona) << base + n(stanze) << n(12) << 12 + n(12) << n(24) << 1 + n(23)
              << (su(10) ? 1 : 0);
            inserisci(negozio, v);
            ++c_.negozi;
        }

        // In 85% of calls the caller's defaults stay; otherwise Max becomes -100 with 1..4
        // percentages, each an integer 1..100 or "N.5" with N 0..99, e.g. "37 12.5", and
        // quanti_parametri equals that count.
        const auto repop = [&](qint64& max, qint64& quanti, QString& percentuali) {
            if (!su(15))
                return;
            max = -100;
            quanti = 1 + n(4);
            QStringList p;
            for (int i = 0; i < quanti; ++i)
                p << (su(20) ? QStringLiteral("%1.5").arg(n(100)) : QString::number(1 + n(100)));
            percentuali = p.join(u' ');
        };
        // Loads are written only when the zone has both mobs and objects, since every load command
        // names one of each.
        if (mobZona > 0 && oggettiZona > 0) {
            for (int i = 0; i < p_.caricamentiMobPerZona; ++i) {
                // The Zona_Mob id becomes IDmob of its commands and opinions.
                const qint64 id = inserisci(caricoMob, {numero, base + n(stanze), base + n(mobZona), 1 + n(5)});
                ++c_.caricamentiMob;
                for (int o = n(4); o > 0; --o) {
                    // Half the objects are worn ("E" with EqPos 0..21), the rest given ("G" with
                    // 0); 20% are taken from the containers.
                    const bool indossato = su(50);
                    const qint64 obj =
                        !contenitori.isEmpty() && su(20) ? contenitori.at(n(int(contenitori.size()))) : oggettoACaso();
                    qint64 max = 1 + n(10), quanti = 0;
                    QString percentuali = nulla;
                    repop(max, quanti, percentuali);
                    const qint64 idCmd = inserisci(sulMob, {id, indossato ? QStringLiteral("E") : QStringLiteral("G"),
                                                            obj, indossato ? n(22) : 0, max, quanti, percentuali});
                    ++c_.oggettiSuMob;
                    // Half the containers on a mob get content with From "m", tied to the
                    // Zona_Mob_Cmd row just written.
                    if (contenitori.contains(obj) && su(50)) {
                        inserisci(contenuto, {QStringLiteral("m"), idCmd, oggettoACaso(), obj, 1 + n(5), 0, nulla});
                        ++c_.contenuti;
                    }
                }
                // Two opinion fields 1..8 are drawn, each written with a 25% chance.
                for (int field : {1 + n(8), 1 + n(8)}) {
                    if (!su(25))
                        continue;
                    inserisci(opinione, {id, su(50) ? QStringLiteral("H") : QStringLiteral("F"), field, n(100)});
                    ++c_.opinioni;
                }
            }
            for (int i = 0; i < p_.caricamentiOggettiPerZona; ++i) {
                // 30% of object loads place a container and then get 1..3 contents with From "r",
                // tied to the Zona_Obj id.
                const bool inContenitore = !contenitori.isEmpty() && su(30);
                const qint64 obj = inContenitore ? contenitori.at(n(int(contenitori.size()))) : oggettoACaso();
                qint64 max = 1 + n(10), quanti = 0;
                QString percentuali = nulla;
                repop(max, quanti, percentuali);
                const qint64 id =
                    inserisci(caricoOggetto, {numero, obj, base + n(stanze), max, 1 + n(3), quanti, percentuali});
                ++c_.caricamentiOggetti;
                for (int k = inContenitore ? 1 + n(3) : 0; k > 0; --k) {
                    qint64 maxC = 1 + n(5), quantiC = 0;
                    QString percentualiC = nulla;
                    repop(maxC, quantiC, percentualiC);
                    inserisci(contenuto, {QStringLiteral("r"), id, oggettoACaso(), obj, maxC, quantiC, percentualiC});
                    ++c_.contenuti;
                }
            }
        }
    }
    // Totals across every zone.
    return c_;
}

}  // namespace

// The commit runs only after genera has returned, so all rows are written in one transaction.
ConteggiMondoCasuale GeneraMondoCasuale(const QString& percorsoDb, const ParametriMondoCasuale& parametri)
{
    Database db(percorsoDb);
    Generatore g(db, parametri);
    const ConteggiMondoCasuale c = g.genera();
    db.commit();
    return c;
}

// Leaves the loads, the first zone and the shape of rooms at the defaults of
// ParametriMondoCasuale.
ConteggiMondoCasuale GeneraMondoCasuale(const QString& percorsoDb, quint32 seme, int zone, int stanzePerZona,
                                        int mobPerZona, int oggettiPerZona, int negoziPerZona)
{
    ParametriMondoCasuale p;
    p.seme = seme;
    p.zone = zone;
    p.stanzePerZona = stanzePerZona;
    p.mobPerZona = mobPerZona;
    p.oggettiPerZona = oggettiPerZona;
    p.negoziPerZona = negoziPerZona;
    return GeneraMondoCasuale(percorsoDb, p);
}

}  // namespace nolk::test
