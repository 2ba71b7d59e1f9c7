/*
 * Reads and writes shops in the Shop table through the caller's Database. Reads and updates go to
 * the first stored row of a vnum, RigaNegozio appended by `sql`, so a duplicate row left by an
 * import is never touched by them. New shops are built by NegozioVuoto and written by `inserisci`,
 * either at the zone's first free number (ShopVuoto) or under a chosen number
 * (CambiaNumeroNegozio). Listing, renumbering and deletion also rely on EtichettaElemento,
 * SpostaVnum and EliminaElemento.
 */
#include "shops/negozi.h"

#include "store/ricerche.h"
#include "store/riferimenti.h"

#include <QStringList>
#include <algorithm>
#include <string_view>

namespace nolk {

using namespace std::string_view_literals;

namespace {

// The first stored row of a number: the one every screen reads and writes.
constexpr const char* RigaNegozio = "(SELECT rowid FROM Shop WHERE Vnum = ? ORDER BY rowid LIMIT 1)";

// The caller's text must end in "WHERE rowid = " for the subquery to complete the comparison. Its
// "?" is the last placeholder, which is why the vnum is bound last in every update.
QString sql(const QString& prima)
{
    return prima + QLatin1String(RigaNegozio);
}

const std::array<const char16_t*, NumeroFrasiNegozio> FrasiIniziali{
    u"Non mi sembra di averlo...",
    u"Non mi sembra di vederlo tra le tue cose...",
    u"Non tratto questi articoli, mi spiace!",
    u"Al momento mi trovo a corto di denaro...",
    u"Non mi sembra tu abbia denaro a sufficienza!",
    u"Grande affare! Sono %s monete in tutto!",
    u"Ecco le %s monete pattuite...",
};

// colonne("Messaggio", 3) gives "Messaggio0, Messaggio1, Messaggio2".
QString colonne(const char* radice, int quante)
{
    QStringList c;
    for (int i = 0; i < quante; ++i)
        c << QString::fromLatin1(radice) + QString::number(i);
    return c.join(QStringLiteral(", "));
}

// Twenty placeholders: Vnum, Zona, Magg and Rid, then seven sentences, then nine more columns. The
// count must follow NumeroFrasiNegozio. Vendo, Compro and Corretto are not listed, so they take
// the table's column defaults.
void inserisci(Database& db, const Negozio& n)
{
    db.esegui(QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg, Rid, %1, Tempra1, Tempra2, VnumMob, VnumRoom, "
                             "Open1, Close1, Open2, Close2, Inventario) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(colonne("Messaggio", NumeroFrasiNegozio)),
              {n.vnum,     n.zona,     n.magg,     n.rid,      n.frasi[0], n.frasi[1],          n.frasi[2],
               n.frasi[3], n.frasi[4], n.frasi[5], n.frasi[6], n.tempra1,  n.tempra2,           n.vnumMob,
               n.vnumRoom, n.open1,    n.close1,   n.open2,    n.close2,   n.inventario ? 1 : 0});
}

}  // namespace

// Sale and purchase slots stay at 0, so a new shop sells and buys nothing.
Negozio NegozioVuoto(qint64 vnum, qint64 zona)
{
    Negozio n;
    n.vnum = vnum;
    n.zona = zona;
    n.magg = 1.5;
    n.rid = 0.7;
    for (int i = 0; i < NumeroFrasiNegozio; ++i)
        n.frasi[size_t(i)] = QString::fromUtf16(FrasiIniziali[size_t(i)]);
    n.open1 = 5;
    n.close1 = 13;
    n.open2 = 14;
    n.close2 = 23;
    return n;
}

std::optional<Negozio> TrovaNegozio(Database& db, qint64 vnum)
{
    // Same first-row rule as RigaNegozio, so the row read is the row written back.
    Query q = db.esegui("SELECT * FROM Shop WHERE Vnum = ? ORDER BY rowid LIMIT 1"sv, {vnum});
    if (!q.next())
        return std::nullopt;
    Negozio n;
    n.vnum = intero(q, "Vnum");
    n.zona = intero(q, "Zona");
    for (int i = 0; i < PostiNegozio; ++i) {
        // Column names are built per slot, Vendo0..Vendo4 and Compro0..Compro4.
        n.vendo[size_t(i)] = intero(q, QStringLiteral("Vendo%1").arg(i).toLatin1().constData());
        n.compro[size_t(i)] = intero(q, QStringLiteral("Compro%1").arg(i).toLatin1().constData());
    }
    n.magg = reale(q, "Magg");
    n.rid = reale(q, "Rid");
    for (int i = 0; i < NumeroFrasiNegozio; ++i)
        n.frasi[size_t(i)] = testo(q, QStringLiteral("Messaggio%1").arg(i).toLatin1().constData());
    n.tempra1 = intero(q, "Tempra1");
    n.tempra2 = intero(q, "Tempra2");
    n.vnumMob = intero(q, "VnumMob");
    n.vnumRoom = intero(q, "VnumRoom");
    n.open1 = intero(q, "Open1");
    n.close1 = intero(q, "Close1");
    n.open2 = intero(q, "Open2");
    n.close2 = intero(q, "Close2");
    // Any stored value other than 1, NULL included, reads as false.
    n.inventario = intero(q, "Inventario") == 1;
    n.corretto = intero(q, "Corretto") == 1;
    return n;
}

bool NegozioEsiste(Database& db, qint64 vnum)
{
    // Any row with the number counts, duplicates included.
    return db.valore("SELECT 1 FROM Shop WHERE Vnum = ? LIMIT 1"sv, {vnum}).isValid();
}

std::optional<qint64> ShopVuoto(Database& db, qint64 zona)
{
    // When the range is full the number is empty and nothing is inserted.
    const std::optional<qint64> vnum = VnumLiberoNellaZona(db, QStringLiteral("Shop"), zona);
    if (vnum)
        inserisci(db, NegozioVuoto(*vnum, zona));
    return vnum;
}

bool ScriviNegozio(Database& db, const Negozio& n)
{
    // Twenty-nine column values, then the vnum for the rowid subquery. Zona is not among the
    // columns.
    const Query q = db.esegui(
        sql(QStringLiteral(
            "UPDATE Shop SET Vendo0 = ?, Vendo1 = ?, Vendo2 = ?, Vendo3 = ?, Vendo4 = ?, "
            "Compro0 = ?, Compro1 = ?, Compro2 = ?, Compro3 = ?, Compro4 = ?, Magg = ?, Rid = ?, "
            "Messaggio0 = ?, Messaggio1 = ?, Messaggio2 = ?, Messaggio3 = ?, Messaggio4 = ?, Messaggio5 = ?, "
            "Messaggio6 = ?, Tempra1 = ?, Tempra2 = ?, VnumMob = ?, VnumRoom = ?, Open1 = ?, Close1 = ?, "
            "Open2 = ?, Close2 = ?, Inventario = ?, Corretto = ? WHERE rowid = ")),
        {n.vendo[0],         n.vendo[1],  n.vendo[2],  n.vendo[3], n.vendo[4], n.compro[0], n.compro[1],
         n.compro[2],        n.compro[3], n.compro[4], n.magg,     n.rid,      n.frasi[0],  n.frasi[1],
         n.frasi[2],         n.frasi[3],  n.frasi[4],  n.frasi[5], n.frasi[6], n.tempra1,   n.tempra2,
         n.vnumMob,          n.vnumRoom,  n.open1,     n.close1,   n.open2,    n.close2,    n.inventario ? 1 : 0,
         n.corretto ? 1 : 0, n.vnum});
    // With no row for the vnum the subquery yields NULL, "rowid = NULL" matches nothing, and zero
    // modified rows give false.
    return q.modificate() == 1;
}

bool EliminaNegozio(Database& db, qint64 vnum)
{
    return EliminaElemento(db, SpazioVnum::Negozi, vnum);
}

QList<VoceElenco> ElencoNegozi(Database& db, qint64 zona)
{
    QList<VoceElenco> negozi;
    // Each subquery takes the first room or mob with that number. coalesce turns a stored NULL
    // title into "". When no such record exists the subquery itself is NULL, which `nome` passes
    // on as an invalid QVariant.
    Query q = db.esegui(
        "SELECT s.Vnum, s.VnumRoom, (SELECT coalesce(Titolo, '') FROM Room WHERE Vnum = s.VnumRoom LIMIT 1), "
        "s.VnumMob, (SELECT coalesce(Short, '') FROM Mob WHERE Vnum = s.VnumMob LIMIT 1) "
        "FROM Shop s WHERE s.Zona = ? ORDER BY s.Vnum, s.rowid"sv,
        {zona});
    const auto nome = [&q](int colonna) { return q.nullo(colonna) ? QVariant() : QVariant(q.testo(colonna)); };
    // Single-digit numbers get two leading spaces: 7 becomes "  7", while 12 or -1 stay as they
    // are.
    const auto allinea = [](qint64 n, const QString& testo) {
        return n >= 0 && n < 10 ? QStringLiteral("  ") + testo : testo;
    };
    while (q.next()) {
        const qint64 vnum = q.intero(0);
        // A number stored twice is one shop on screen.
        if (!negozi.isEmpty() && negozi.last().chiave == vnum)
            continue;
        const qint64 stanza = q.intero(1);
        negozi.append({vnum, allinea(vnum, QString::number(vnum)) + QStringLiteral("  [Stanza: ") +
                                 allinea(stanza, EtichettaElemento(TipoElemento::Stanza, stanza, nome(2))) +
                                 QStringLiteral("]  [Mob : ") +
                                 EtichettaElemento(TipoElemento::Mob, q.intero(3), nome(4)) + u']'});
    }
    return negozi;
}

EsitoCambioVnum CambiaNumeroNegozio(Database& db, qint64 zona, std::optional<qint64> vecchio, qint64 nuovo)
{
    // Checked before the empty-`vecchio` case, so creating a shop also refuses a used number. A
    // `nuovo` equal to `vecchio` is reported as GiaUsato too.
    if (NegozioEsiste(db, nuovo))
        return EsitoCambioVnum::GiaUsato;
    if (!vecchio) {
        // The row the builder will fill in: with the starting values, so
        // that a shop left as it is still opens and sells at sane prices.
        inserisci(db, NegozioVuoto(nuovo, zona));
        return EsitoCambioVnum::Cambiato;
    }
    // A false from SpostaVnum is reported as Scomparso.
    return SpostaVnum(db, SpazioVnum::Negozi, *vecchio, nuovo) ? EsitoCambioVnum::Cambiato : EsitoCambioVnum::Scomparso;
}

bool RimuoviDalNegozio(Database& db, qint64 vnum, ElencoNegozio elenco, qint64 valore)
{
    const std::optional<Negozio> n = TrovaNegozio(db, vnum);
    // 0 marks an empty slot, so it is never a value to remove.
    if (!n || valore == 0)
        return false;
    // A copy: the shop read stays as it was, and only the update below changes the row.
    std::array<qint64, PostiNegozio> posti = elenco == ElencoNegozio::Vendita ? n->vendo : n->compro;
    // Only the first slot holding the value is cleared; a second copy of it stays.
    const auto trovato = std::find(posti.begin(), posti.end(), valore);
    if (trovato == posti.end())
        return false;
    *trovato = 0;
    // Filled from the first slot on again, in the same order.
    std::stable_partition(posti.begin(), posti.end(), [](qint64 v) { return v != 0; });
    const char* radice = elenco == ElencoNegozio::Vendita ? "Vendo" : "Compro";
    // The replace turns "Vendo0, Vendo1, ..." into "Vendo0 = ?, Vendo1 = ?, ...", and the template
    // adds the last " = ?". All five slots are then rewritten.
    const Query q =
        db.esegui(sql(QStringLiteral("UPDATE Shop SET %1 = ? WHERE rowid = ")
                          .arg(colonne(radice, PostiNegozio).replace(QStringLiteral(", "), QStringLiteral(" = ?, ")))),
                  {posti[0], posti[1], posti[2], posti[3], posti[4], vnum});
    return q.modificate() == 1;
}

}  // namespace nolk
