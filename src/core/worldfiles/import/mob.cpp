/*
 * Imports a mob file into the Mob table. For each record, ImportaFileMob takes the vnum and
 * keywords, LeggiMob reads the rest of the record into a Mob, and ScritturaMob::Salva replaces any
 * existing row with that vnum. Reading is strictly ordered, because a line's first token decides
 * how many values follow on it. The reader's pending line buffer is shared state: optional fields
 * test it with bufferVuoto, and SvuotaBuffer empties it once the position line is done. Any
 * malformed value throws ErroreFileMondo naming the field.
 */
#include "vocab/testo.h"
#include "worldfiles/import/comune.h"

#include <array>

namespace nolk {

using namespace importazione;

namespace {

// One parsed record. Fields that a record's format does not carry keep these defaults: one attack,
// Act2 and Clan 0, and race 0 on the older two-value treasure line.
struct Mob {
    qint64 vnum = 0;
    QString keywords;
    QString breve;
    QString lunga;
    QString descr;
    qint64 act1 = 0;
    qint64 flag = 0;
    qint64 all = 0;
    qint64 procedura = 0;
    QString tipo;
    qint64 attacchi = 1;
    qint64 livello = 0;
    qint64 act2 = 0;
    qint64 clan = 0;
    qint64 thac0 = 0;
    qint64 ac = 0;
    qint64 hp = 0;
    qint64 ndadi = 0;
    qint64 fdadi = 0;
    qint64 bdadi = 0;
    qint64 gold = 0;
    qint64 exp = 0;
    qint64 race = 0;
    qint64 flag2 = 0;
    std::array<qint64, 4> param{};
    qint64 pos = 0;
    qint64 defPos = 0;
    qint64 sex = 0;
    qint64 res = 0;
    qint64 imm = 0;
    qint64 sus = 0;
    QString vicino;
    QString lontano;
    QString mudprog = QStringLiteral("");
};

// The three parts of an NdF+B text, each read as its own integer.
struct Dadi {
    qint64 numero = 0;
    qint64 facce = 0;
    qint64 bonus = 0;
};

// A dice text XdY+Z.
Dadi LeggiDadi(const QString& parola, const QString& campo)
{
    // Finds the first 'd' and the first '+' after it, and both are required, so "3d8" or "3d8-2"
    // throws. Example "3d8+20": d is 1 and piu is 3, giving numero 3, facce 8 from the one
    // character between them, and bonus 20. Each part is checked against the Mob dice columns'
    // ranges, even when the text holds hit points.
    const qsizetype d = parola.indexOf(u'd');
    const qsizetype piu = d < 0 ? -1 : parola.indexOf(u'+', d + 1);
    if (d < 0 || piu < 0)
        throw ErroreFileMondo{QStringLiteral("Dadi non validi per %1: \"%2\" (atteso NdF+B)").arg(campo, parola)};
    const QStringView p(parola);
    return {Intero(p.first(d), Colonna("Mob", "Ndadi"), campo),
            Intero(p.sliced(d + 1, piu - d - 1), Colonna("Mob", "Fdadi"), campo),
            Intero(p.sliced(piu + 1), Colonna("Mob", "Bdadi"), campo)};
}

// Reads everything after the keywords line in file order. Each step consumes its tokens from the
// reader, so moving or skipping one step shifts every later field.
void LeggiMob(LettoreMondo& l, Mob& m)
{
    m.breve = l.TestoRiga(QStringLiteral("descrizione corta"));
    m.lunga = l.TestoMultiriga(u'~', QStringLiteral("descrizione lunga"));
    m.descr = l.TestoMultiriga(u'~', QStringLiteral("descrizione estesa"), LettoreMondo::FineTesto::RigaVuotaFinale);

    // Behaviour line: [-1] Act1 Flag All [Spec] kind [attacks].
    QString t = l.Parola();
    if (t.isEmpty())
        throw ErroreFileMondo{FineNelRecord};
    // A first token of "-1" marks a line that also carries Spec, and Act1 is then the next token
    // on the same line. Otherwise the token already read is Act1 itself.
    const bool conSpec = t == u"-1";
    if (conSpec)
        t = l.ParolaSullaRiga(QStringLiteral("Act1"));
    m.act1 = Intero(t, Colonna("Mob", "Act1"), QStringLiteral("Act1"));
    m.flag = NumeroSullaRiga(l, Colonna("Mob", "Flag"), QStringLiteral("Flag"));
    m.all = NumeroSullaRiga(l, Colonna("Mob", "All"), QStringLiteral("All"));
    if (conSpec)
        m.procedura = NumeroSullaRiga(l, Colonna("Mob", "Spec"), QStringLiteral("Spec"));
    m.tipo = l.ParolaSullaRiga(QStringLiteral("tipo del mob"));
    // Only kinds A, L and B may carry an attack count, and only while tokens remain on the line.
    // Otherwise attacchi stays 1.
    if ((m.tipo == u"A" || m.tipo == u"L" || m.tipo == u"B") && !l.bufferVuoto())
        m.attacchi = NumeroSullaRiga(l, Colonna("Mob", "Attacchi"), QStringLiteral("Attacchi"));
    // "B" is the huge mob: the kind letter stands for bit 18 of Act1.
    if (m.tipo == u"B" && !BitImpostato(m.act1, 18))
        m.act1 += 262144;

    // Combat line: level (or -1 level Act2 Clan), to-hit, armour, hit points,
    // damage dice.
    t = l.Parola();
    if (t.isEmpty())
        throw ErroreFileMondo{FineNelRecord};
    // With "-1", the level, Act2 and Clan follow on the same line. Otherwise the token is the
    // level, and Act2 and Clan stay 0.
    if (t == u"-1") {
        m.livello = NumeroSullaRiga(l, Colonna("Mob", "livello"), QStringLiteral("livello"));
        m.act2 = NumeroSullaRiga(l, Colonna("Mob", "Act2"), QStringLiteral("Act2"));
        m.clan = NumeroSullaRiga(l, Colonna("Mob", "Clan"), QStringLiteral("Clan"));
    } else {
        m.livello = Intero(t, Colonna("Mob", "livello"), QStringLiteral("livello"));
    }
    m.thac0 = NumeroSullaRiga(l, Colonna("Mob", "Thac0"), QStringLiteral("Thac0"));
    m.ac = NumeroSullaRiga(l, Colonna("Mob", "AC"), QStringLiteral("AC"));
    if (m.tipo == u"S") {
        // The simple mobs of older files give their hit points as dice: what
        // the dice add beyond the game's own 8 per level becomes the bonus.
        const Dadi pf = LeggiDadi(l.ParolaSullaRiga(QStringLiteral("HP")), QStringLiteral("HP"));
        // Example with 3d8+20: at level 10 the dice give 24, which is below 80, so hp is 20. At
        // level 2 they give 24 against 16, so hp is 8 + 20 = 28. The value is computed rather than
        // parsed, so its range is checked here by hand.
        m.hp = pf.bonus + std::max<qint64>(0, pf.numero * pf.facce - 8 * m.livello);
        const Intervallo hp = Colonna("Mob", "HP");
        if (m.hp < hp.minimo || m.hp > hp.massimo)
            throw ErroreFileMondo{QStringLiteral("Il valore %1 non rientra nel campo HP (da %2 a %3)")
                                      .arg(m.hp)
                                      .arg(hp.minimo)
                                      .arg(hp.massimo)};
    } else {
        m.hp = NumeroSullaRiga(l, Colonna("Mob", "HP"), QStringLiteral("HP"));
    }
    const Dadi danno = LeggiDadi(l.ParolaSullaRiga(QStringLiteral("dadi del danno")), QStringLiteral("dadi del danno"));
    m.ndadi = danno.numero;
    m.fdadi = danno.facce;
    m.bdadi = danno.bonus;

    // Treasure line: -1 gold exp race, -2 gold exp race Flag2, or the older
    // gold exp.
    t = l.Parola();
    if (t.isEmpty())
        throw ErroreFileMondo{FineNelRecord};
    // "-2" adds Flag2 to the "-1" form. On the older form the first token is the gold, and race
    // and Flag2 stay 0.
    if (t == u"-1" || t == u"-2") {
        m.gold = NumeroSullaRiga(l, Colonna("Mob", "Gold"), QStringLiteral("Gold"));
        m.exp = NumeroSullaRiga(l, Colonna("Mob", "Exp"), QStringLiteral("Exp"));
        m.race = NumeroSullaRiga(l, Colonna("Mob", "Race"), QStringLiteral("Race"));
        if (t == u"-2")
            m.flag2 = NumeroSullaRiga(l, Colonna("Mob", "Flag2"), QStringLiteral("Flag2"));
    } else {
        m.gold = Intero(t, Colonna("Mob", "Gold"), QStringLiteral("Gold"));
        m.exp = NumeroSullaRiga(l, Colonna("Mob", "Exp"), QStringLiteral("Exp"));
    }

    // The special procedure's parameters, when the line is there.
    t = l.Parola();
    // After "-1", up to four parameters are read while the line still has tokens, all against
    // Param1's range; missing ones stay 0. The next token is then fetched, so either way t holds
    // the position line's first token.
    if (t == u"-1") {
        for (int i = 0; i < 4; ++i) {
            if (!l.bufferVuoto())
                m.param[i] = NumeroSullaRiga(l, Colonna("Mob", "Param1"), QStringLiteral("Param%1").arg(i + 1));
        }
        t = l.Parola();
    }

    // Position line: a sex of 3 or more says that the three resistance sets
    // follow.
    if (t.isEmpty())
        throw ErroreFileMondo{FineNelRecord};
    m.pos = Intero(t, Colonna("Mob", "Pos"), QStringLiteral("Pos"));
    m.defPos = NumeroSullaRiga(l, Colonna("Mob", "DefPos"), QStringLiteral("DefPos"));
    // The line carries the sex plus 3 when the resistances follow, so it may
    // read up to 3 past the column's own range.
    const Intervallo sesso = Colonna("Mob", "Sex");
    // Example: a written 4 passes the widened range, becomes sex 1, and requires Res, Imm and Sus
    // to follow.
    m.sex = NumeroSullaRiga(l, Intervallo{sesso.minimo, sesso.massimo + 3}, QStringLiteral("Sex"));
    if (m.sex > 2) {
        m.sex -= 3;
        m.res = NumeroSullaRiga(l, Colonna("Mob", "Res"), QStringLiteral("Res"));
        m.imm = NumeroSullaRiga(l, Colonna("Mob", "Imm"), QStringLiteral("Imm"));
        m.sus = NumeroSullaRiga(l, Colonna("Mob", "Sus"), QStringLiteral("Sus"));
    } else {
        // Without the offset the three resistance values are optional, each read only while tokens
        // remain on the line.
        if (!l.bufferVuoto())
            m.res = NumeroSullaRiga(l, Colonna("Mob", "Res"), QStringLiteral("Res"));
        if (!l.bufferVuoto())
            m.imm = NumeroSullaRiga(l, Colonna("Mob", "Imm"), QStringLiteral("Imm"));
        if (!l.bufferVuoto())
            m.sus = NumeroSullaRiga(l, Colonna("Mob", "Sus"), QStringLiteral("Sus"));
        // Resistances are written after the sex plus 3, which a negative sex
        // would turn into another sex without them.
        if (m.sex < 0 && (m.res != 0 || m.imm != 0 || m.sus != 0))
            throw ErroreFileMondo{QStringLiteral("Sesso %1 non valido per un mob con resistenze").arg(m.sex)};
    }
    // Discards whatever is left on the position line, so the next read starts on a fresh line.
    l.SvuotaBuffer();

    if (m.tipo == u"L") {
        m.vicino = l.TestoMultiriga(u'~', QStringLiteral("Vicino"));
        m.lontano = l.TestoMultiriga(u'~', QStringLiteral("Lontano"));
    }

    // The token after the record decides what comes next. An empty token ends the data. "#" or "$"
    // is pushed back for the next record. ">" is pushed back so TestoMudprog reads the whole
    // mudprog. Anything else is refused.
    t = l.Parola();
    if (t.isEmpty())
        return;
    if (t.startsWith(u'#') || t.startsWith(u'$')) {
        l.Rimetti(t);
    } else if (t.startsWith(u'>')) {
        l.Rimetti(t);
        m.mudprog = l.TestoMudprog();
    } else {
        throw ErroreFileMondo{QStringLiteral("Riga inattesa dopo il mob: \"%1\"").arg(t)};
    }
}

// Prepares the lookup of existing vnums and the delete and insert statements once per file, and
// Salva reuses them for every mob.
class ScritturaMob {
public:
    explicit ScritturaMob(Database& db)
        : db_(db),
          zone_(db),
          presenti_(db, QStringLiteral("SELECT Vnum FROM Mob")),
          cancella_(db.prepara(QStringLiteral("DELETE FROM Mob WHERE Vnum = ?"))),
          aggiungi_(db.prepara(QStringLiteral(
              "INSERT INTO Mob (Vnum, Zona, Keywords, Short, Long, Descr, Spec, Param1, Param2, Param3, Param4, "
              "Act1, Act2, Flag, Flag2, \"All\", Attacchi, livello, Thac0, AC, HP, Ndadi, Fdadi, Bdadi, Gold, Exp, "
              "Race, Sex, Pos, DefPos, Res, Imm, Sus, Clan, MUDprg, Rumor, Vicino, Lontano) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, ?, ?, ?, ?)")))
    {
    }

    // Makes sure the zone derived from the vnum exists and deletes any row with the same vnum,
    // then inserts the whole record. A reimported mob therefore replaces the old one.
    void Salva(const Mob& m, Contesto& c)
    {
        const qint64 zona = ZonaDelVnum(m.vnum);
        zone_.Assicura(zona, c.esito);
        if (presenti_.Presente(m.vnum))
            db_.esegui(cancella_, {m.vnum});
        // Rumor is 1 only for kind L, whose Vicino and Lontano texts are stored. Other kinds get
        // Rumor 0 and a default-constructed Valore for both texts.
        const bool rumoroso = m.tipo == u"L";
        db_.esegui(aggiungi_, {m.vnum,
                               zona,
                               m.keywords,
                               m.breve,
                               m.lunga,
                               m.descr,
                               m.procedura,
                               m.param[0],
                               m.param[1],
                               m.param[2],
                               m.param[3],
                               m.act1,
                               m.act2,
                               m.flag,
                               m.flag2,
                               m.all,
                               m.attacchi,
                               m.livello,
                               m.thac0,
                               m.ac,
                               m.hp,
                               m.ndadi,
                               m.fdadi,
                               m.bdadi,
                               m.gold,
                               m.exp,
                               m.race,
                               m.sex,
                               m.pos,
                               m.defPos,
                               m.res,
                               m.imm,
                               m.sus,
                               m.clan,
                               m.mudprog,
                               rumoroso ? 1 : 0,
                               rumoroso ? Valore(m.vicino) : Valore(),
                               rumoroso ? Valore(m.lontano) : Valore()});
        ++c.esito.record;
    }

private:
    Database& db_;
    ZoneMancanti zone_;
    VnumPresenti presenti_;
    Query cancella_;
    Query aggiungi_;
};

}  // namespace

// Runs inside Leggi, which supplies the reader and the context. The loop ends when ProssimoRecord
// yields no vnum, or when MarcaFinale sees the closing mark after a vnum. Keywords are checked for
// length and for empty names before the rest of the record is read.
EsitoImportazione ImportaFileMob(QIODevice& file, const QString& nomeFile, Database& db, const Avanzamento& avanzamento)
{
    return Leggi(file, nomeFile, avanzamento, [&](LettoreMondo& l, Contesto& c) {
        ScritturaMob scrittura(db);
        while (const std::optional<qint64> vnum = ProssimoRecord(l, c)) {
            Mob m;
            m.vnum = *vnum;
            if (MarcaFinale(l))
                break;
            m.keywords = l.TestoRiga(QStringLiteral("parole chiave"));
            // The server crashes on keywords this long; the export refuses
            // them as well.
            if (m.keywords.size() > LunghezzaMassimaNomiMob)
                throw ErroreFileMondo{QStringLiteral("Parole chiave di %1 caratteri: il massimo e' %2")
                                          .arg(m.keywords.size())
                                          .arg(LunghezzaMassimaNomiMob)};
            if (NomiVuoti(m.keywords))
                throw ErroreFileMondo{QStringLiteral("Parole chiave vuote: il MUD non saprebbe come chiamare il mob")};
            LeggiMob(l, m);
            scrittura.Salva(m, c);
        }
    });
}

}  // namespace nolk
