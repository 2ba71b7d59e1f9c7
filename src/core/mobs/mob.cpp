/*
 * Reads, saves, duplicates, lists, searches and charts the workspace's mobs through the caller's
 * Database. Reads and writes of a single mob target the first stored row of its vnum. For those
 * writes, `sql` joins the statement to the RigaMob subquery, and the vnum is bound last to feed
 * that subquery. Deletion, listing and vnum changes are handed to the shared store helpers.
 * DuplicaMob inserts the columns SalvaMob leaves out, then lets SalvaMob write the rest.
 */
#include "mobs/mob.h"

#include "mobs/calcoli.h"

#include "store/ricerche.h"
#include "store/riferimenti.h"

#include <QStringList>
#include <string_view>

namespace nolk {

using namespace std::string_view_literals;

namespace {

// The first stored row of a vnum: the one every screen reads and writes.
constexpr const char* RigaMob = "(SELECT rowid FROM Mob WHERE Vnum = ? ORDER BY rowid LIMIT 1)";

QString sql(const char* prima, const char* dopo = "")
{
    // The subquery goes between `prima` and `dopo`, so the statement's last placeholder before
    // `dopo` is the vnum.
    return QString::fromLatin1(prima) + QString::fromLatin1(RigaMob) + QString::fromLatin1(dopo);
}

// An empty box gives a null text, which would be stored as NULL: the texts
// of a mob are stored empty instead, as NuovoMob writes them.
QString nonNullo(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

}  // namespace

std::optional<Mob> TrovaMob(Database& db, qint64 vnum)
{
    // The first row by rowid is the one SalvaMob updates, so what is shown and what is saved stay
    // the same row.
    Query q = db.esegui("SELECT * FROM Mob WHERE Vnum = ? ORDER BY rowid LIMIT 1"sv, {vnum});
    if (!q.next())
        return std::nullopt;
    Mob m;
    m.vnum = intero(q, "Vnum");
    m.zona = intero(q, "Zona");
    m.nomi = testo(q, "Keywords");
    m.corta = testo(q, "Short");
    m.lunga = testo(q, "Long");
    m.descrizione = testo(q, "Descr");
    m.allineamento = intero(q, "All");
    m.proprieta1 = intero(q, "Act1");
    m.proprieta2 = intero(q, "Act2");
    m.alterazioni1 = intero(q, "Flag");
    m.alterazioni2 = intero(q, "Flag2");
    m.resistenze = intero(q, "Res");
    m.immunita = intero(q, "Imm");
    m.suscettibilita = intero(q, "Sus");
    m.livello = intero(q, "livello");
    m.attacchi = intero(q, "Attacchi");
    m.modificatoreColpire = intero(q, "Thac0");
    m.modificatoreCA = intero(q, "AC");
    m.modificatorePF = intero(q, "HP");
    m.monete = intero(q, "Gold");
    m.bonusEsperienza = intero(q, "Exp");
    m.dadi = intero(q, "Ndadi");
    m.facce = intero(q, "Fdadi");
    m.bonusDanno = intero(q, "Bdadi");
    m.razza = intero(q, "Race");
    m.sesso = intero(q, "Sex");
    m.posizione = intero(q, "Pos");
    m.posizioneDefault = intero(q, "DefPos");
    // Any value other than 1, NULL included, reads as false.
    m.rumoroso = intero(q, "Rumor") == 1;
    m.vicino = testo(q, "Vicino");
    m.lontano = testo(q, "Lontano");
    m.clan = intero(q, "Clan");
    m.procedura = intero(q, "Spec");
    m.parametri = {intero(q, "Param1"), intero(q, "Param2"), intero(q, "Param3"), intero(q, "Param4")};
    m.mudprog = testo(q, "MUDprg");
    m.corretto = intero(q, "Corretto") == 1;
    return m;
}

bool MobEsiste(Database& db, qint64 vnum)
{
    return db.valore("SELECT 1 FROM Mob WHERE Vnum = ? LIMIT 1"sv, {vnum}).isValid();
}

bool SalvaMob(Database& db, const Mob& m)
{
    // The bound values follow the SET list in order, and the vnum comes last for the RigaMob
    // subquery after "WHERE rowid = ". The noise texts are stored empty whenever `rumoroso` is
    // false, whatever the boxes hold.
    const Query q = db.esegui(
        sql("UPDATE Mob SET Keywords = ?, Short = ?, Long = ?, Descr = ?, \"All\" = ?, Imm = ?, Res = ?, Sus = ?, "
            "Flag = ?, Flag2 = ?, Act1 = ?, Act2 = ?, Ndadi = ?, Fdadi = ?, Bdadi = ?, livello = ?, Gold = ?, "
            "AC = ?, Attacchi = ?, Sex = ?, Race = ?, Thac0 = ?, HP = ?, Exp = ?, Pos = ?, DefPos = ?, Rumor = ?, "
            "Vicino = ?, Lontano = ?, Clan = ?, Corretto = ? WHERE rowid = "),
        {nonNullo(m.nomi),
         nonNullo(m.corta),
         nonNullo(m.lunga),
         nonNullo(m.descrizione),
         m.allineamento,
         m.immunita,
         m.resistenze,
         m.suscettibilita,
         m.alterazioni1,
         m.alterazioni2,
         m.proprieta1,
         m.proprieta2,
         m.dadi,
         m.facce,
         m.bonusDanno,
         m.livello,
         m.monete,
         m.modificatoreCA,
         m.attacchi,
         m.sesso,
         m.razza,
         m.modificatoreColpire,
         m.modificatorePF,
         m.bonusEsperienza,
         m.posizione,
         m.posizioneDefault,
         m.rumoroso ? 1 : 0,
         m.rumoroso ? nonNullo(m.vicino) : QStringLiteral(""),
         m.rumoroso ? nonNullo(m.lontano) : QStringLiteral(""),
         m.clan,
         m.corretto ? 1 : 0,
         m.vnum});
    // No row means no mob with that vnum, so nothing changed and the result is false.
    return q.modificate() == 1;
}

std::optional<qint64> DuplicaMob(Database& db, const Mob& m)
{
    // With no free vnum in the zone, this returns before any write.
    const std::optional<qint64> libero = VnumLiberoNellaZona(db, QStringLiteral("MOB"), m.zona);
    if (!libero)
        return std::nullopt;
    const qint64 vnum = *libero;
    // Spec, parameters and mudprog are the columns SalvaMob does not touch, so they go in with the
    // insert. SalvaMob then fills every other value on the new row.
    db.esegui(
        "INSERT INTO Mob (Vnum, Zona, Spec, Param1, Param2, Param3, Param4, MUDprg) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"sv,
        {vnum, m.zona, m.procedura, m.parametri[0], m.parametri[1], m.parametri[2], m.parametri[3],
         nonNullo(m.mudprog)});
    Mob copia = m;
    copia.vnum = vnum;
    SalvaMob(db, copia);
    return vnum;
}

bool EliminaMob(Database& db, qint64 vnum)
{
    return EliminaElemento(db, SpazioVnum::Mob, vnum);
}

QList<VoceElenco> ElencoMob(Database& db, qint64 zona)
{
    return ElencoElementi(db, TipoElemento::Mob, zona);
}

EsitoCambioVnum CambiaVnumMob(Database& db, qint64 zona, qint64 vecchio, qint64 nuovo)
{
    return CambiaVnumElemento(db, TipoElemento::Mob, zona, vecchio, nuovo);
}

QList<VoceElenco> CercaMob(Database& db, const FiltriMob& filtri, OrdineMob ordine)
{
    // Column names are constants of this function; every value chosen in
    // the filters goes in as a bound parameter.
    static const char* const ColonneBit[] = {"Act1", "Act2", "Flag", "Flag2", "Res", "Imm", "Sus"};
    static const char* const ColonneOrdine[] = {"Vnum", "livello", "Attacchi", "Thac0", "AC",
                                                "HP",   "Gold",    "Exp",      "Race",  "Clan"};
    QStringList condizioni;
    QVariantList valori;
    // Each condition and its value are appended together, so the i-th '?' always meets the i-th
    // value.
    auto aggiungi = [&](const char* condizione, qint64 valore) {
        condizioni << QString::fromLatin1(condizione);
        valori << valore;
    };
    if (filtri.razza)
        aggiungi("Race = ?", *filtri.razza);
    if (filtri.classe)
        aggiungi("(Act1 >> ?) & 1 = 1", *filtri.classe);
    if (filtri.livelloMinimo)
        aggiungi("livello >= ?", *filtri.livelloMinimo);
    if (filtri.allineamentoMinimo)
        aggiungi("\"All\" >= ?", *filtri.allineamentoMinimo);
    if (filtri.attacchiMinimo)
        aggiungi("Attacchi >= ?", *filtri.attacchiMinimo);
    for (size_t i = 0; i < filtri.bit.size(); ++i) {
        if (filtri.bit[i]) {
            // Index i of filtri.bit picks ColonneBit[i]. For example, bit[2] = 5 adds "(Flag >> ?)
            // & 1 = 1" with the value 5.
            condizioni << QStringLiteral("(%1 >> ?) & 1 = 1").arg(QLatin1String(ColonneBit[i]));
            valori << qint64(*filtri.bit[i]);
        }
    }
    QString testoSql = QStringLiteral("SELECT Vnum, Short FROM Mob");
    if (!condizioni.isEmpty())
        testoSql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
    // ColonneOrdine follows OrdineMob's enumerators one for one: Armatura reads AC, PuntiFerita
    // HP, Monete Gold.
    const QLatin1String colonna(ColonneOrdine[static_cast<int>(ordine)]);
    // Order Livello gives ORDER BY "livello" DESC, Vnum, rowid, so ties fall back to ascending
    // vnum.
    testoSql += ordine == OrdineMob::Vnum ? QStringLiteral(" ORDER BY Vnum, rowid")
                                          : QStringLiteral(" ORDER BY \"%1\" DESC, Vnum, rowid").arg(colonna);
    Query q = db.prepara(testoSql);
    q.eseguiVarianti(valori);
    QList<VoceElenco> trovati;
    while (q.next())
        trovati.append({q.intero(0), q.testo(1)});
    return trovati;
}

QList<PuntoMob> PuntiMob(Database& db)
{
    QList<PuntoMob> punti;
    Query q = db.esegui(
        "SELECT Vnum, Zona, Short, livello, HP, Ndadi, Fdadi, Bdadi, Attacchi, \"Exp\" FROM Mob ORDER BY Vnum, rowid"sv);
    while (q.next()) {
        const qint64 vnum = q.intero(0);
        // Rows come by vnum, then rowid, so any later row repeating the last vnum is skipped and
        // the first row counts.
        if (!punti.isEmpty() && punti.constLast().vnum == vnum)
            continue;
        PuntoMob p;
        p.vnum = vnum;
        p.zona = q.intero(1);
        p.corta = q.testo(2);
        p.livello = q.intero(3);
        p.puntiFerita = q.intero(4);
        p.dannoRound = DannoMedioRound(q.intero(5), q.intero(6), q.intero(7), q.intero(8));
        // Uses the same formula as the editor, so a negative Exp shows its absolute value.
        p.esperienza = EsperienzaCalcolata(p.livello, q.intero(9));
        punti.append(std::move(p));
    }
    return punti;
}

}  // namespace nolk
