#include "search/ricerca.h"

#include "search/parole.h"
#include "worldfiles/regole.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace nolk {

namespace {

// How much of the text an excerpt shows on each side of the hit.
constexpr qsizetype Contesto = 40;

// One source text as the search reads it back.
struct TestoSorgente {
    qint64 vnum = 0;
    qint64 zona = 0;
    QString testo;
    qint64 direzione = 0;  // exits
    QString parole;        // extra descriptions: their keywords
    bool graffa = false;   // extra descriptions closed by "}"
};

// Reads the source texts of many rows of one column in one statement: a
// common word is in most texts of a world, and a statement run once per row
// would cost more than the rest of the search.
class LettoreTesti {
public:
    explicit LettoreTesti(Database& db) : db_(db) {}

    // The texts of rows `righe` (their rowids) of column `c`, by rowid; a
    // row that is gone is left out.
    QHash<qint64, TestoSorgente> leggi(const CampoIndicizzato& c, const std::vector<qint64>& righe)
    {
        QHash<qint64, TestoSorgente> r;
        r.reserve(qsizetype(righe.size()));
        // The rowids go in as one bound JSON array.
        QByteArray elenco;
        elenco.reserve(qsizetype(righe.size()) * 8 + 2);
        elenco += '[';
        for (size_t i = 0; i < righe.size(); ++i) {
            if (i > 0)
                elenco += ',';
            elenco += QByteArray::number(righe[i]);
        }
        elenco += ']';
        Query q = db_.esegui(Sql(c), {QString::fromLatin1(elenco)});
        while (q.next()) {
            TestoSorgente t;
            t.vnum = q.intero(1);
            t.zona = q.intero(2);
            t.testo = q.testo(3);
            if (c.tabella == 2)
                t.direzione = q.intero(4);
            if (c.tabella == 3 || c.tabella == 6) {
                t.parole = q.testo(4);
                t.graffa = q.testo(5).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
            }
            r.insert(q.intero(0), std::move(t));
        }
        return r;
    }

private:
    static QString Sql(const CampoIndicizzato& c)
    {
        const QString col = u'"' + QString::fromLatin1(c.colonna) + u'"';
        const QString righe = QStringLiteral(" WHERE x.rowid IN (SELECT value FROM json_each(?))");
        switch (c.tabella) {
            case 1:
                return QStringLiteral("SELECT x.rowid, x.Vnum, x.Zona, x.%1 FROM Room x").arg(col) + righe;
            case 2:
                return QStringLiteral(
                           "SELECT x.rowid, x.Vnum, (SELECT Zona FROM Room WHERE Vnum = x.Vnum LIMIT 1), x.%1, x.Dir "
                           "FROM RoomExit x")
                           .arg(col) +
                       righe;
            case 3:
                return QStringLiteral(
                           "SELECT x.rowid, x.Vnum, (SELECT Zona FROM Room WHERE Vnum = x.Vnum LIMIT 1), x.%1, "
                           "x.Keywords, x.Tipo FROM RoomDescr x")
                           .arg(col) +
                       righe;
            case 4:
                return QStringLiteral("SELECT x.rowid, x.Vnum, x.Zona, x.%1 FROM Mob x").arg(col) + righe;
            case 5:
                return QStringLiteral("SELECT x.rowid, x.Vnum, x.Zone, x.%1 FROM Obj x").arg(col) + righe;
            case 6:
                return QStringLiteral(
                           "SELECT x.rowid, x.Vnum, (SELECT Zone FROM Obj WHERE Vnum = x.Vnum LIMIT 1), x.%1, "
                           "x.Keywords, x.Tipo FROM ObjDescr x")
                           .arg(col) +
                       righe;
            default:
                return QStringLiteral("SELECT x.rowid, x.Vnum, x.Zona, x.%1 FROM Shop x").arg(col) + righe;
        }
    }

    Database& db_;
};

const CampoIndicizzato* CampoDaChiave(qint64 chiave)
{
    return CampoIndicizzatoDa(int((chiave / 8) % 16), int(chiave % 8));
}

qint64 RigaDaChiave(qint64 chiave)
{
    return chiave / 8 / 16;
}

// The field as the windows and the text refusals name it.
QString NomeCampo(const CampoIndicizzato& c, const TestoSorgente& t)
{
    const QLatin1String col(c.colonna);
    switch (c.tabella) {
        case 1:
            return col == QLatin1String("Titolo")  ? QStringLiteral("Titolo")
                   : col == QLatin1String("Descr") ? QStringLiteral("Descrizione")
                                                   : QStringLiteral("Note");
        case 2:
            return NomeUscita(t.direzione) +
                   (c.indice == 0 ? QStringLiteral(": parole chiave") : QStringLiteral(": descrizione"));
        case 3:
        case 6:
            return QStringLiteral("Extradescrizione \"") + t.parole +
                   (c.indice == 0 ? QStringLiteral("\": parole chiave") : QStringLiteral("\": testo"));
        case 4: {
            static const QStringList nomi{QStringLiteral("Nomi"),
                                          QStringLiteral("Descrizione corta"),
                                          QStringLiteral("Descrizione lunga"),
                                          QStringLiteral("Descrizione estesa"),
                                          QStringLiteral("Rumore vicino"),
                                          QStringLiteral("Rumore lontano")};
            return nomi.value(c.indice);
        }
        case 5: {
            static const QStringList nomi{QStringLiteral("Nomi"), QStringLiteral("Descrizione corta"),
                                          QStringLiteral("Descrizione lunga"), QStringLiteral("Azione")};
            return nomi.value(c.indice);
        }
        default:
            return QStringLiteral("Frase %1").arg(c.indice + 1);
    }
}

QString NomeElemento(TipoTesto tipo, qint64 vnum)
{
    switch (tipo) {
        case TipoTesto::Stanza:
            return QStringLiteral("Stanza %1").arg(vnum);
        case TipoTesto::Mob:
            return QStringLiteral("Mob %1").arg(vnum);
        case TipoTesto::Oggetto:
            return QStringLiteral("Oggetto %1").arg(vnum);
        case TipoTesto::Negozio:
            return QStringLiteral("Negozio %1").arg(vnum);
    }
    return {};
}

// Why `testo` cannot go into the field's world file line; empty when it can.
// Room notes never go into a world file.
QStringList DifettiCampo(const CampoIndicizzato& c, const TestoSorgente& t, const QString& testo)
{
    const QLatin1String col(c.colonna);
    if (c.tabella == 1 && col == QLatin1String("Note"))
        return {};
    FormaTesto forma = FormaTesto::Riga;
    if (col == QLatin1String("Descr") || col == QLatin1String("Action") || col == QLatin1String("Vicino") ||
        col == QLatin1String("Lontano") || (c.tabella == 4 && col == QLatin1String("Long")))
        forma = FormaTesto::TestoTilde;
    if (col == QLatin1String("Testo"))
        forma = t.graffa ? FormaTesto::TestoGraffa : FormaTesto::TestoTilde;
    QStringList difetti = DifettiTesto(testo, forma);
    if ((c.tabella == 4 || c.tabella == 5) && col == QLatin1String("Keywords")) {
        if (NomiVuoti(testo))
            difetti.prepend(QStringLiteral("e' vuoto: il MUD non saprebbe come chiamarlo"));
        if (c.tabella == 4 && testo.size() > LunghezzaMassimaNomiMob)
            difetti << QStringLiteral("ha %1 caratteri o piu'").arg(LunghezzaMassimaNomiMob + 1);
    }
    return difetti;
}

// The text around [inizio, fine), that span between the marks, on one line.
QString Estratto(const QString& testo, qsizetype inizio, qsizetype fine)
{
    qsizetype da = std::max<qsizetype>(0, inizio - Contesto);
    qsizetype a = std::min<qsizetype>(testo.size(), fine + Contesto);
    // Never start or end inside a word when the text goes on.
    while (da > 0 && da < inizio && !testo.at(da - 1).isSpace())
        ++da;
    while (a < testo.size() && a > fine && !testo.at(a).isSpace())
        --a;
    QString r;
    if (da > 0)
        r += QStringLiteral("...");
    r += testo.mid(da, inizio - da) + QChar(InizioEvidenza) + testo.mid(inizio, fine - inizio) + QChar(FineEvidenza) +
         testo.mid(fine, a - fine);
    if (a < testo.size())
        r += QStringLiteral("...");
    // On one line, without the blanks a text ends its lines with.
    return r.simplified();
}

bool Ammesso(const CampoIndicizzato& c, const FiltroRicerca& f)
{
    return (f.tipi.isEmpty() || f.tipi.contains(c.tipo)) && (f.gruppi.isEmpty() || f.gruppi.contains(c.gruppo));
}

int OrdineTipo(TipoTesto t)
{
    return int(t);
}

// Every text holding the words, read back with the hits in it.
struct TestoTrovato {
    qint64 chiave = 0;
    const CampoIndicizzato* campo = nullptr;
    TestoSorgente sorgente;
    QList<std::pair<qsizetype, qsizetype>> colpi;  // [inizio, fine) of each hit
};

QList<TestoTrovato> TestiTrovati(Database& db, const QString& cercato, const FiltroRicerca& filtro)
{
    QList<TestoTrovato> r;
    const QStringList cercate = ParoleCercate(cercato);
    if (cercate.isEmpty())
        return r;
    AggiornaIndiceRicerca(db);
    // The keys by column, each column's texts read at once.
    std::map<const CampoIndicizzato*, std::vector<qint64>> perCampo;
    for (const qint64 chiave : CercaNellIndice(db, cercate)) {
        const CampoIndicizzato* campo = CampoDaChiave(chiave);
        if (campo && Ammesso(*campo, filtro))
            perCampo[campo].push_back(chiave);
    }
    LettoreTesti lettore(db);
    for (const auto& [campo, chiavi] : perCampo) {
        std::vector<qint64> righe;
        righe.reserve(chiavi.size());
        for (const qint64 chiave : chiavi)
            righe.push_back(RigaDaChiave(chiave));
        QHash<qint64, TestoSorgente> testi = lettore.leggi(*campo, righe);
        for (const qint64 chiave : chiavi) {
            const auto sorgente = testi.find(RigaDaChiave(chiave));
            if (sorgente == testi.end() || (filtro.zona && sorgente->zona != *filtro.zona))
                continue;
            TestoTrovato t{chiave, campo, std::move(*sorgente), {}};
            // The index only narrows the search: the text itself says where
            // the words are, so a stale index row finds nothing.
            t.colpi = OccorrenzeNelTesto(t.sorgente.testo, cercate);
            if (!t.colpi.isEmpty())
                r << std::move(t);
        }
    }
    std::sort(r.begin(), r.end(), [](const TestoTrovato& a, const TestoTrovato& b) {
        const auto chiave = [](const TestoTrovato& t) {
            return std::tuple(OrdineTipo(t.campo->tipo), t.sorgente.vnum, t.campo->tabella, t.chiave);
        };
        return chiave(a) < chiave(b);
    });
    return r;
}

Risultato RisultatoDi(const TestoTrovato& t, const QString& campo, qsizetype inizio, qsizetype fine, bool estratto)
{
    Risultato r;
    r.tipo = t.campo->tipo;
    r.vnum = t.sorgente.vnum;
    r.zona = t.sorgente.zona;
    r.campo = campo;
    if (estratto)
        r.estratto = Estratto(t.sorgente.testo, inizio, fine);
    r.chiave = t.chiave;
    r.testo = t.sorgente.testo;
    r.inizio = inizio;
    r.fine = fine;
    return r;
}

// What takes the place of `colpito`: the replacement, its first letter in
// the case of the word replaced when asked, followed by the colour codes the
// hit held, so the text after it keeps its colour.
QString Sostituto(const QString& colpito, const RichiestaSostituzione& richiesta)
{
    QString sostituto = richiesta.con;
    if (richiesta.mantieniMaiuscole) {
        const QList<Parola> vecchie = ParoleTesto(colpito);
        const QList<Parola> nuove = ParoleTesto(sostituto);
        if (!vecchie.isEmpty() && !nuove.isEmpty()) {
            const QChar prima = colpito.at(vecchie.first().inizio);
            QChar& iniziale = sostituto[nuove.first().inizio];
            if (prima.isUpper())
                iniziale = iniziale.toUpper();
            else if (prima.isLower())
                iniziale = iniziale.toLower();
        }
    }
    for (qsizetype i = 0; i < colpito.size();) {
        if (const qsizetype n = LunghezzaCodiceColore(colpito, i)) {
            sostituto += colpito.mid(i, n);
            i += n;
        } else {
            ++i;
        }
    }
    return sostituto;
}

}  // namespace

QList<Risultato> Cerca(Database& db, const QString& cercato, const FiltroRicerca& filtro, bool estratti)
{
    QList<Risultato> r;
    const QList<TestoTrovato> testi = TestiTrovati(db, cercato, filtro);
    qsizetype colpi = 0;
    for (const TestoTrovato& t : testi)
        colpi += t.colpi.size();
    r.reserve(colpi);
    for (const TestoTrovato& t : testi) {
        const QString campo = NomeCampo(*t.campo, t.sorgente);
        for (const auto& [inizio, fine] : t.colpi)
            r << RisultatoDi(t, campo, inizio, fine, estratti);
    }
    return r;
}

QString EstrattoRisultato(const Risultato& r)
{
    return Estratto(r.testo, r.inizio, r.fine);
}

QList<Modifica> AnteprimaSostituzione(Database& db, const RichiestaSostituzione& richiesta)
{
    QList<Modifica> r;
    for (const TestoTrovato& t : TestiTrovati(db, richiesta.cerca, richiesta.filtro))
        for (const auto& [inizio, fine] : t.colpi) {
            Modifica m;
            m.risultato = RisultatoDi(t, NomeCampo(*t.campo, t.sorgente), inizio, fine, true);
            m.sostituto = Sostituto(t.sorgente.testo.mid(inizio, fine - inizio), richiesta);
            const QString nuovo = t.sorgente.testo.left(inizio) + m.sostituto + t.sorgente.testo.mid(fine);
            m.dopo = Estratto(nuovo, inizio, inizio + m.sostituto.size());
            r << m;
        }
    return r;
}

EsitoSostituzione Sostituisci(Database& db, const RichiestaSostituzione& richiesta, const QList<Risultato>& scelte)
{
    EsitoSostituzione esito;
    std::set<std::tuple<qint64, qsizetype, qsizetype>> scelti;
    for (const Risultato& s : scelte)
        scelti.insert({s.chiave, s.inizio, s.fine});
    struct Scrittura {
        const CampoIndicizzato* campo;
        qint64 riga;
        QString testo;
    };
    QList<Scrittura> scritture;
    for (const TestoTrovato& t : TestiTrovati(db, richiesta.cerca, richiesta.filtro)) {
        QString testo = t.sorgente.testo;
        int qui = 0;
        // From the last hit back, so the places of the earlier ones hold.
        for (auto it = t.colpi.crbegin(); it != t.colpi.crend(); ++it) {
            const auto [inizio, fine] = *it;
            if (!scelti.count({t.chiave, inizio, fine}))
                continue;
            testo.replace(inizio, fine - inizio, Sostituto(testo.mid(inizio, fine - inizio), richiesta));
            ++qui;
        }
        if (qui == 0)
            continue;
        for (const QString& d : DifettiCampo(*t.campo, t.sorgente, testo))
            esito.rifiuti << QStringLiteral("%1, %2: %3")
                                 .arg(NomeElemento(t.campo->tipo, t.sorgente.vnum), NomeCampo(*t.campo, t.sorgente), d);
        esito.sostituzioni += qui;
        scritture.append({t.campo, RigaDaChiave(t.chiave), testo});
    }
    if (!esito.rifiuti.isEmpty()) {
        esito.sostituzioni = 0;
        return esito;
    }
    for (const Scrittura& s : scritture) {
        // Table and column come from the index's own table of constants.
        db.esegui(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?")
                      .arg(QLatin1String(s.campo->nomeTabella), QLatin1String(s.campo->colonna)),
                  {s.testo, s.riga});
        ++esito.testi;
    }
    if (esito.testi > 0)
        db.azione(EtichettaSostituzione(richiesta, esito.sostituzioni));
    return esito;
}

QString EtichettaSostituzione(const RichiestaSostituzione& richiesta, int sostituzioni)
{
    return QStringLiteral("Sostituito \"%1\" con \"%2\" (%3 %4)")
        .arg(richiesta.cerca, richiesta.con)
        .arg(sostituzioni)
        .arg(sostituzioni == 1 ? QStringLiteral("volta") : QStringLiteral("volte"));
}

}  // namespace nolk
