/*
 * Imports an object file into the Obj and ObjDescr tables. ImportaFileOggetti reads each record's
 * vnum and keywords, and LeggiParteFissa reads the fixed text blocks and three number lines.
 * LeggiSezioni then reads lettered sections in any order until the next record or a mudprog, and
 * ScritturaOggetti::Salva replaces the object's old rows in both tables. Each record is built in
 * one Oggetto and written before the next one is read.
 */
#include "worldfiles/import/comune.h"

#include <QList>
#include <array>
#include <cstdlib>

namespace nolk {

using namespace importazione;

namespace {

// A flag set read by its magnitude: written with a minus sign it may reach
// 2^32 - 1 all the same.
constexpr Intervallo BitConSegno{-4294967295LL, 4294967295LL};

// Defaults stand for sections a record omits: levels 1 to 50, no special procedure, and zero for
// the rest. modificatori counts the A sections read so far and is the next free index into apply
// and mod.
struct Oggetto {
    qint64 vnum = 0;
    QString keywords;
    QString breve;
    QString lunga;
    QString azione;
    qint64 type = 0;
    qint64 flag = 0;
    qint64 wear = 0;
    std::array<qint64, 4> val{};
    qint64 peso = 0;
    qint64 tendenzaPeso = 0;
    qint64 costo = 0;
    qint64 affitto = 0;
    QList<DescrizioneExtra> extra;
    std::array<qint64, 5> apply{};
    std::array<qint64, 5> mod{};
    int modificatori = 0;
    qint64 specProc = 0;
    std::array<qint64, 4> param{};
    qint64 sex = 0;
    qint64 livelloMin = 1;
    qint64 livelloMax = 50;
    qint64 durata = 0;
    qint64 proprieta2 = 0;
    qint64 tipoMetallo = 0;
    qint64 quantitaMetallo = 0;
    QString mudprog = QStringLiteral("");
};

// Reads in a fixed order: the short line, the long and action texts, then type, flag and wear.
// Next come the four values, then weight, weight tendency, cost and rent. Each group starts with
// PrimoNumero and continues with NumeroSullaRiga, and Val2 to Val4 reuse Val1's range.
void LeggiParteFissa(LettoreMondo& l, Oggetto& o)
{
    o.breve = l.TestoRiga(QStringLiteral("descrizione corta"));
    o.lunga = l.TestoMultiriga(u'~', QStringLiteral("descrizione lunga"));
    o.azione = l.TestoMultiriga(u'~', QStringLiteral("azione"), LettoreMondo::FineTesto::ACapoTenuto);
    o.type = PrimoNumero(l, Colonna("Obj", "Type"), QStringLiteral("Type"));
    // A flag set written negative is stored without its sign.
    o.flag = std::abs(NumeroSullaRiga(l, BitConSegno, QStringLiteral("Flag")));
    o.wear = NumeroSullaRiga(l, Colonna("Obj", "Wear"), QStringLiteral("Wear"));
    o.val[0] = PrimoNumero(l, Colonna("Obj", "Val1"), QStringLiteral("Val1"));
    for (int i = 1; i < 4; ++i)
        o.val[i] = NumeroSullaRiga(l, Colonna("Obj", "Val1"), QStringLiteral("Val%1").arg(i + 1));
    o.peso = PrimoNumero(l, Colonna("Obj", "Peso"), QStringLiteral("Peso"));
    o.tendenzaPeso = NumeroSullaRiga(l, Colonna("Obj", "Tendenza_peso"), QStringLiteral("Tendenza_peso"));
    o.costo = NumeroSullaRiga(l, Colonna("Obj", "Costo"), QStringLiteral("Costo"));
    o.affitto = NumeroSullaRiga(l, Colonna("Obj", "Affitto"), QStringLiteral("Affitto"));
}

// The second flag set: a value of 2^31 or more is written as a blank, a minus
// sign and its digits, so the line's first token is empty and the value is
// the digits that follow the sign.
qint64 LeggiProprieta2(LettoreMondo& l)
{
    const QString campo = QStringLiteral("Proprieta2");
    QString t = l.LeggiParola();
    // An empty token that is not at the end of data is the blank before a minus sign. The next
    // token is then read against BitConSegno and its sign dropped, so " -2147483648" gives
    // 2147483648.
    if (t.isEmpty() && !l.fineDati()) {
        return std::abs(Intero(l.ParolaSullaRiga(campo), BitConSegno, campo));
    }
    // An empty token at the end of data means the record was cut off.
    if (t.isEmpty())
        throw ErroreFileMondo{FineNelRecord};
    // A plain token must fit the Proprieta2 column.
    return Intero(t, Colonna("Obj", "Proprieta2"), campo);
}

// The lettered sections after the fixed part, in any order, up to the next
// record or a mudprog. A letter the format does not have is reported rather
// than guessed at, since its values would be read as something else.
void LeggiSezioni(LettoreMondo& l, Oggetto& o)
{
    // Each section's first character picks its case. E, F and A add to the record, while the other
    // sections overwrite, so a repeated S, X, L, W, T, P or M keeps the last one. An empty token
    // ends the object at the end of data.
    for (;;) {
        const QString t = l.Parola();
        if (t.isEmpty())
            return;
        switch (t[0].unicode()) {
            case u'E':
            case u'F':
                o.extra << LeggiDescrizioneExtra(l, t[0]);
                break;
            case u'A': {
                // A sixth A section throws instead of writing past the five apply and mod slots.
                if (o.modificatori == 5)
                    throw ErroreFileMondo{QStringLiteral("Piu' di cinque modificatori")};
                const int i = o.modificatori++;
                o.apply[i] = PrimoNumero(l, Colonna("Obj", "Apply1"), QStringLiteral("Apply%1").arg(i + 1));
                o.mod[i] = NumeroSullaRiga(l, Colonna("Obj", "Mod1"), QStringLiteral("Mod%1").arg(i + 1));
                break;
            }
            case u'S':
                o.specProc = PrimoNumero(l, Colonna("Obj", "SpecProc"), QStringLiteral("SpecProc"));
                for (int i = 0; i < 4; ++i)
                    o.param[i] = NumeroSullaRiga(l, Colonna("Obj", "Param1"), QStringLiteral("Param%1").arg(i + 1));
                break;
            case u'X':
                o.sex = PrimoNumero(l, Colonna("Obj", "Sex"), QStringLiteral("Sex"));
                break;
            case u'L':
                o.livelloMin = PrimoNumero(l, Colonna("Obj", "LivelloMin"), QStringLiteral("LivelloMin"));
                break;
            case u'W':
                o.livelloMax = PrimoNumero(l, Colonna("Obj", "LivelloMax"), QStringLiteral("LivelloMax"));
                break;
            case u'T':
                o.durata = PrimoNumero(l, Colonna("Obj", "Durata"), QStringLiteral("Durata"));
                break;
            case u'P':
                o.proprieta2 = LeggiProprieta2(l);
                break;
            case u'M':
                o.tipoMetallo = PrimoNumero(l, Colonna("Obj", "TipoMetallo"), QStringLiteral("TipoMetallo"));
                o.quantitaMetallo =
                    NumeroSullaRiga(l, Colonna("Obj", "QuantitaMetallo"), QStringLiteral("QuantitaMetallo"));
                break;
            case u'C':
                // An older section with one number that the editor does not keep.
                PrimoNumero(l, I32, QStringLiteral("C"));
                break;
            // "#" or "$" opens the next record or the end mark, so it is pushed back for the
            // record loop.
            case u'#':
            case u'$':
                l.Rimetti(t);
                return;
            // The mudprog closes the object, so the loop returns after reading it.
            case u'>':
                l.Rimetti(t);
                o.mudprog = l.TestoMudprog();
                return;
            default:
                throw ErroreFileMondo{QStringLiteral("Sezione sconosciuta nell'oggetto: \"%1\"").arg(t)};
        }
    }
}

// Prepares its statements once per file. presenti_ takes vnums from both Obj and ObjDescr, so a
// vnum with only extra descriptions is still cleared before the insert.
class ScritturaOggetti {
public:
    explicit ScritturaOggetti(Database& db)
        : db_(db),
          zone_(db),
          presenti_(db, QStringLiteral("SELECT Vnum FROM Obj UNION SELECT Vnum FROM ObjDescr")),
          cancella_(db.prepara(QStringLiteral("DELETE FROM Obj WHERE Vnum = ?"))),
          cancellaExtra_(db.prepara(QStringLiteral("DELETE FROM ObjDescr WHERE Vnum = ?"))),
          aggiungi_(db.prepara(QStringLiteral(
              "INSERT INTO Obj (Vnum, Zone, Keywords, Short, Long, \"Action\", \"Type\", Flag, Wear, Peso, "
              "Tendenza_peso, Costo, Affitto, Val1, Val2, Val3, Val4, Apply1, Mod1, Apply2, Mod2, Apply3, Mod3, "
              "Apply4, Mod4, Apply5, Mod5, SpecProc, Param1, Param2, Param3, Param4, Sex, LivelloMin, LivelloMax, "
              "Durata, Proprieta2, TipoMetallo, QuantitaMetallo, MUDprg) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, ?, ?, ?, ?, ?, ?)"))),
          aggiungiExtra_(
              db.prepara(QStringLiteral("INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) VALUES (?, ?, ?, ?)")))
    {
    }

    void Salva(const Oggetto& o, Contesto& c)
    {
        const qint64 zona = ZonaDelVnum(o.vnum);
        zone_.Assicura(zona, c.esito);
        // As with rooms, the record is the whole object: its old extra
        // descriptions go with the old row.
        if (presenti_.Presente(o.vnum)) {
            db_.esegui(cancella_, {o.vnum});
            db_.esegui(cancellaExtra_, {o.vnum});
        }
        // The value list must match the column list position by position. The five apply and mod
        // pairs are interleaved, and slots no A section filled stay 0.
        db_.esegui(aggiungi_,
                   {o.vnum,     zona,         o.keywords,    o.breve,           o.lunga,    o.azione,     o.type,
                    o.flag,     o.wear,       o.peso,        o.tendenzaPeso,    o.costo,    o.affitto,    o.val[0],
                    o.val[1],   o.val[2],     o.val[3],      o.apply[0],        o.mod[0],   o.apply[1],   o.mod[1],
                    o.apply[2], o.mod[2],     o.apply[3],    o.mod[3],          o.apply[4], o.mod[4],     o.specProc,
                    o.param[0], o.param[1],   o.param[2],    o.param[3],        o.sex,      o.livelloMin, o.livelloMax,
                    o.durata,   o.proprieta2, o.tipoMetallo, o.quantitaMetallo, o.mudprog});
        // Each extra description becomes its own ObjDescr row, in the order the E and F sections
        // appeared.
        for (const DescrizioneExtra& e : o.extra)
            db_.esegui(aggiungiExtra_, {o.vnum, e.keywords, e.testo, e.tipo});
        ++c.esito.record;
    }

private:
    Database& db_;
    ZoneMancanti zone_;
    VnumPresenti presenti_;
    Query cancella_;
    Query cancellaExtra_;
    Query aggiungi_;
    Query aggiungiExtra_;
};

}  // namespace

// Uses the same record loop as the mob import. The end mark stops it before any keywords are read,
// and empty keywords are refused before the fixed part is parsed.
EsitoImportazione ImportaFileOggetti(QIODevice& file, const QString& nomeFile, Database& db,
                                     const Avanzamento& avanzamento)
{
    return Leggi(file, nomeFile, avanzamento, [&](LettoreMondo& l, Contesto& c) {
        ScritturaOggetti scrittura(db);
        while (const std::optional<qint64> vnum = ProssimoRecord(l, c)) {
            Oggetto o;
            o.vnum = *vnum;
            // An all-zones file ends with "#99999" and "$~": no object 99999.
            if (MarcaFinale(l))
                break;
            o.keywords = l.TestoRiga(QStringLiteral("parole chiave"));
            if (NomiVuoti(o.keywords))
                throw ErroreFileMondo{
                    QStringLiteral("Parole chiave vuote: il MUD non saprebbe come chiamare l'oggetto")};
            LeggiParteFissa(l, o);
            LeggiSezioni(l, o);
            scrittura.Salva(o, c);
        }
    });
}

}  // namespace nolk
