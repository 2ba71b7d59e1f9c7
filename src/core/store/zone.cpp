/*
 * Reads, saves, creates and deletes the zones of the workspace and builds the rows of the zone
 * editor's lists. CreaAreaNuova checks the name and the typed number before it inserts a `Zona`
 * row, then asks NuovaStanza for the area's first room. DipendenzeZona and EliminaZona walk the
 * same TabelleVnum list: each entry's table name and `righeZona` condition are formatted into a
 * statement, and eseguiSullaZona binds the zone to it. The reset lists fetch each element's name
 * with a correlated subquery, and descrizione turns it into the label.
 */
#include "store/zone.h"

#include "rooms/procedure.h"
#include "store/ricerche.h"
#include "store/riferimenti.h"
#include "store/segnaposto.h"
#include "vocab/liste.h"

#include <array>
#include <limits>

namespace nolk {

namespace {

// The element description of a row whose name came from a subquery: NULL
// means no element has that vnum, "" an element without a name. This is the
// text DescrizioneMob/DescrizioneOggetto give, without a query per row.
QString descrizione(const Query& q, TipoElemento tipo, const char* campoVnum)
{
    // The `Nome` value goes through as a QVariant, so a NULL from the subquery (no such element)
    // stays distinct from an empty name.
    return EtichettaElemento(tipo, intero(q, campoVnum), q.valore(q.colonna("Nome")));
}

}  // namespace

QList<VoceElenco> ElencoZone(Database& db)
{
    QList<VoceElenco> zone;
    Query q = db.esegui(QStringLiteral("SELECT Number, Name FROM Zona ORDER BY Number"));
    while (q.next())
        zone.append({intero(q, "Number"), testo(q, "Name")});
    return zone;
}

QString EtichettaZona(qint64 numero, const QString& nome)
{
    // Numbers below 10 take four blanks, e.g. 7 gives "    7  -  Foresta", and 42 gives "  42  -
    // Foresta". From 100 up there is no padding and single spaces around the dash: "317 -
    // Foresta". A negative number falls into the first branch.
    const QString n = QString::number(numero);
    if (numero < 10)
        return QStringLiteral("    ") + n + QStringLiteral("  -  ") + nome;
    if (numero < 100)
        return QStringLiteral("  ") + n + QStringLiteral("  -  ") + nome;
    return n + QStringLiteral(" - ") + nome;
}

std::optional<qint64> VnumDigitato(const QString& testo)
{
    // Only ASCII digits pass the loop, so "+5", "-5" and "1.5" are refused, while "007" reads as
    // 7. Since every character is a digit, toLongLong can only fail by overflow: a 20-digit string
    // reads as the largest qint64.
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? n : std::numeric_limits<qint64>::max();
}

std::optional<qint64> PrimaZona(Database& db)
{
    // Ordering by rowid gives the first row inserted, not the lowest number. An empty `Zona` table
    // yields an invalid value and so nullopt.
    const QVariant zona = db.valore(QStringLiteral("SELECT Number FROM Zona ORDER BY rowid LIMIT 1"));
    return zona.isValid() ? std::optional<qint64>(zona.toLongLong()) : std::nullopt;
}

std::optional<Zona> LeggiZona(Database& db, qint64 numero)
{
    // With duplicate numbers, only the first row the query returns is read.
    Query q = db.esegui(QStringLiteral("SELECT * FROM Zona WHERE Number = ?"), {numero});
    if (!q.next())
        return std::nullopt;
    Zona z;
    z.numero = intero(q, "Number");
    z.vnumPrimo = intero(q, "VnumLow");
    z.vnumUltimo = intero(q, "VnumHigh");
    z.nome = testo(q, "Name");
    z.autore = testo(q, "Author");
    z.email = testo(q, "Email");
    z.difficolta = testo(q, "Difficulty");
    z.livelloDifficolta = intero(q, "NDifficulty");
    z.mobFuoriMedia = intero(q, "MobOutRange");
    z.livelloMaxAccesso = intero(q, "Max_Access_Lvl");
    z.civilizzata = intero(q, "Civilized");
    z.minutiReset = intero(q, "ResetTime");
    z.modalitaReset = intero(q, "ResetMode");
    z.wildNumero = intero(q, "WldNum");
    z.wildX = intero(q, "WldX");
    z.wildY = intero(q, "WldY");
    z.wildPiano = intero(q, "WldZ");
    // Only a stored 1 reads as true; NULL, 0 or any other value reads as false.
    z.corretto = intero(q, "Corretto") == 1;
    return z;
}

bool SalvaZona(Database& db, const Zona& z)
{
    // Number sits only in the WHERE clause, so saving never renumbers a zone. modificate() is 0
    // when no row matched, which makes the result false.
    Query q = db.esegui(
        QStringLiteral("UPDATE Zona SET VnumLow = ?, VnumHigh = ?, Name = ?, Author = ?, Email = ?, Difficulty = ?, "
                       "NDifficulty = ?, MobOutRange = ?, Max_Access_Lvl = ?, Civilized = ?, ResetTime = ?, "
                       "ResetMode = ?, WldNum = ?, WldX = ?, WldY = ?, WldZ = ?, Corretto = ? WHERE Number = ?"),
        {z.vnumPrimo, z.vnumUltimo, z.nome, z.autore, z.email, z.difficolta, z.livelloDifficolta, z.mobFuoriMedia,
         z.livelloMaxAccesso, z.civilizzata, z.minutiReset, z.modalitaReset, z.wildNumero, z.wildX, z.wildY,
         z.wildPiano, z.corretto ? 1 : 0, z.numero});
    return q.modificate() > 0;
}

namespace {

// What the question before a zone's deletion counts: its elements and its
// reset records, each in its own words. Exits and extra descriptions go
// with their rooms and objects without being named.
struct ContoZona {
    QStringView tabella;
    QStringView singolare;
    QStringView plurale;
};
// The order of these entries is the order of the counts in the deletion question. A table of
// TabelleVnum missing here is still deleted by EliminaZona but never counted.
constexpr ContoZona ContiZona[] = {
    {u"Room", u"stanza", u"stanze"},
    {u"Mob", u"mob", u"mob"},
    {u"Obj", u"oggetto", u"oggetti"},
    {u"Shop", u"negozio", u"negozi"},
    {u"Zona_Mob", u"mob posizionato", u"mob posizionati"},
    {u"Zona_Obj", u"oggetto posizionato", u"oggetti posizionati"},
    {u"Zona_Door", u"porta impostata al reset", u"porte impostate al reset"},
};

// The rows of each table that belong to zone ?4 are those the renumbering
// moves with it; the statement binds the zone there.
void eseguiSullaZona(Query& q, qint64 zona)
{
    // Slots 1 to 3 are bound to 0, so a `righeZona` condition that names them reads 0 there.
    const std::array<Valore, 4> parametri{0, 0, 0, zona};
    q.esegui(parametri.data(), int(parametri.size()));
}

}  // namespace

Dipendenze DipendenzeZona(Database& db, qint64 zona)
{
    Dipendenze d;
    // The outer loop is ContiZona, so its order wins over TabelleVnum's. An entry whose table is
    // not in TabelleVnum adds nothing.
    for (const ContoZona& conto : ContiZona) {
        for (const TabellaVnum& t : TabelleVnum()) {
            if (t.tabella != conto.tabella)
                continue;
            // Both the table name and the condition come from TabelleVnum, never from typed text,
            // which is why they can be formatted into the SQL.
            Query q = db.prepara(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(t.tabella, t.righeZona));
            eseguiSullaZona(q, zona);
            // A missing row counts as 0, and counts of 0 are left out of `vanno`.
            const qint64 quanti = q.next() ? q.intero(0) : 0;
            if (quanti > 0)
                d.vanno << Conteggio{quanti, conto.singolare.toString(), conto.plurale.toString()};
        }
    }
    return d;
}

void EliminaZona(Database& db, qint64 numero)
{
    // Children before their parents: each statement still finds its rows
    // through the rows it hangs from.
    for (const TabellaVnum& t : TabelleVnum()) {
        // The statements run in TabelleVnum's order, and every table in that list is emptied of
        // the zone's rows, counted or not.
        Query q = db.prepara(QStringLiteral("DELETE FROM \"%1\" WHERE %2").arg(t.tabella, t.righeZona));
        eseguiSullaZona(q, numero);
    }
    // The `Zona` row goes last: each `righeZona` condition may still need it.
    db.esegui(QStringLiteral("DELETE FROM Zona WHERE Number = ?"), {numero});
}

bool ZonaEsiste(Database& db, qint64 numero)
{
    // Any matching row gives a valid value; no row gives an invalid one.
    return db.valore(QStringLiteral("SELECT 1 FROM Zona WHERE Number = ? LIMIT 1"), {numero}).isValid();
}

std::optional<qint64> NumeroZonaDigitato(const QString& testo)
{
    const QString t = testo.trimmed();
    // Digits only: a sign, a decimal point or trailing letters would make the
    // stored number differ from the one the builder thinks he typed.
    if (t.isEmpty() || t.size() > 3)
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1 || n > 999)
        return std::nullopt;
    return n;
}

AreaNuova CreaAreaNuova(Database& db, const QString& nome, const QString& numeroDigitato)
{
    AreaNuova r;
    // The name is not trimmed, so a name made only of blanks is accepted.
    if (nome.isEmpty()) {
        r.esito = EsitoAreaNuova::NomeMancante;
        return r;
    }
    const std::optional<qint64> numero = NumeroZonaDigitato(numeroDigitato);
    if (!numero) {
        r.esito = EsitoAreaNuova::NumeroNonValido;
        return r;
    }
    r.numero = *numero;
    if (ZonaEsiste(db, r.numero)) {
        r.esito = EsitoAreaNuova::NumeroInUso;
        return r;
    }
    // The vnum range is the number times 100 plus 0..99, e.g. zone 12 gets 1200..1299. Reset time
    // 30, reset mode 2, max access level 50 and wild coordinates 0 are the starting values;
    // author, email and difficulty start as placeholders.
    db.esegui(QStringLiteral("INSERT INTO Zona (Number, VnumLow, VnumHigh, Name, ResetTime, ResetMode, Author, Email, "
                             "Difficulty, Max_Access_Lvl, WldNum, WldX, WldY) "
                             "VALUES (?, ?, ?, ?, 30, 2, ?, ?, ?, 50, 0, 0, 0)"),
              {r.numero, r.numero * 100, r.numero * 100 + 99, nome, SegnapostoAutoreArea, SegnapostoEmailArea,
               SegnapostoDifficoltaArea});
    // A range already taken by rooms another zone left there leaves the
    // area without a first room; the room editor then says why.
    r.primaStanza = NuovaStanza(db, r.numero, true).value_or(0);
    r.esito = EsitoAreaNuova::Creata;
    return r;
}

ValoriDifficolta DifficoltaScelta(const ValoriDifficolta& attuali, int scelta, bool fuoriMedia)
{
    const ListaCodici& lista = Vocabolario::Difficolta();
    // Nothing chosen keeps the zone as it was: the label of a missing entry
    // would be the list's fallback, which is no difficulty at all.
    if (scelta < 0 || scelta >= lista.conta())
        return attuali;
    ValoriDifficolta v = attuali;
    v.difficolta = lista.etichetta(scelta);
    // Only entries 0..15 touch the off-level box. E.g. choice 3 with the box ticked gives entry
    // 3's label plus " (+)", mobFuoriMedia 1 and level 3. Later entries keep the stored
    // mobFuoriMedia.
    if (scelta <= 15) {
        if (fuoriMedia)
            v.difficolta += QStringLiteral(" (+)");
        v.mobFuoriMedia = fuoriMedia ? 1 : 0;
    }
    // The list's last entry stores -1; any other entry stores its own index.
    v.livello = scelta == lista.conta() - 1 ? -1 : scelta;
    return v;
}

QList<VoceElenco> StanzeZona(Database& db, qint64 zona)
{
    QList<VoceElenco> stanze;
    // Unlike ElencoElementi, a vnum stored twice appears here twice, ordered by rowid.
    Query q = db.esegui(QStringLiteral("SELECT Vnum, Titolo FROM Room WHERE Zona = ? ORDER BY Vnum, rowid"), {zona});
    while (q.next()) {
        const qint64 vnum = intero(q, "Vnum");
        stanze.append({vnum, QString::number(vnum) + QStringLiteral(" - ") + testo(q, "Titolo")});
    }
    return stanze;
}

QList<VoceElenco> MobCaricati(Database& db, qint64 stanza)
{
    QList<VoceElenco> mob;
    // IFNULL turns a mob without a short description into "", while a vnum with no mob leaves the
    // subquery NULL. LIMIT 1 picks one mob when the vnum is stored twice. The key is the Zona_Mob
    // record's ID, not the vnum.
    Query q = db.esegui(QStringLiteral("SELECT z.ID, z.MobVnum, "
                                       "(SELECT IFNULL(m.Short, '') FROM Mob m WHERE m.Vnum = z.MobVnum LIMIT 1) "
                                       "AS Nome FROM Zona_Mob z WHERE z.RoomVnum = ? ORDER BY z.ID"),
                        {stanza});
    while (q.next())
        mob.append({intero(q, "ID"), descrizione(q, TipoElemento::Mob, "MobVnum")});
    return mob;
}

QList<VoceElenco> OggettiCaricati(Database& db, qint64 stanza)
{
    QList<VoceElenco> oggetti;
    Query q = db.esegui(QStringLiteral("SELECT z.ID, z.ObjVnum, "
                                       "(SELECT IFNULL(o.Short, '') FROM Obj o WHERE o.Vnum = z.ObjVnum LIMIT 1) "
                                       "AS Nome FROM Zona_Obj z WHERE z.RoomVnum = ? ORDER BY z.ID"),
                        {stanza});
    while (q.next())
        oggetti.append({intero(q, "ID"), descrizione(q, TipoElemento::Oggetto, "ObjVnum")});
    return oggetti;
}

QList<VoceElenco> PorteChiuse(Database& db, qint64 stanza)
{
    QList<VoceElenco> porte;
    // Exit and stato are shown through the vocabulary's labels, so the direction and door-state
    // words come from Vocabolario.
    Query q = db.esegui(
        QStringLiteral("SELECT ID, \"Exit\", stato FROM Zona_Door WHERE RoomVnum = ? ORDER BY \"Exit\", ID"), {stanza});
    while (q.next())
        porte.append(
            {intero(q, "ID"), QStringLiteral("La porta ") + Vocabolario::Direzioni().etichetta(intero(q, "Exit")) +
                                  QStringLiteral(" è ") + Vocabolario::StatiPorta().etichetta(intero(q, "stato"))});
    return porte;
}

QList<VoceElenco> OggettiDelMob(Database& db, qint64 idMob)
{
    QList<VoceElenco> oggetti;
    // Cmd is matched without regard to case, as the column's collation does
    // for every other reader: "E" and "e" are both worn.
    Query q = db.esegui(QStringLiteral("SELECT c.ID, c.Cmd, c.ObjVnum, "
                                       "(SELECT IFNULL(o.Short, '') FROM Obj o WHERE o.Vnum = c.ObjVnum LIMIT 1) "
                                       "AS Nome FROM Zona_Mob_Cmd c WHERE c.IDmob = ? ORDER BY c.Cmd, c.ID"),
                        {idMob});
    while (q.next()) {
        // Any command other than "E" or "e" is listed as inventory.
        const bool equipaggiato = testo(q, "Cmd").compare(QLatin1String("E"), Qt::CaseInsensitive) == 0;
        oggetti.append({intero(q, "ID"), (equipaggiato ? QStringLiteral("Eq ") : QStringLiteral("Inv ")) +
                                             descrizione(q, TipoElemento::Oggetto, "ObjVnum")});
    }
    return oggetti;
}

QList<VoceElenco> OggettiContenuti(Database& db, qint64 idContenitore, Contenitore dove)
{
    QList<VoceElenco> oggetti;
    // "R" selects containers loaded in a room and "M" those on a mob, because the two kinds of
    // parent have separate ID spaces.
    Query q = db.esegui(QStringLiteral("SELECT c.ID, c.ObjVnum, "
                                       "(SELECT IFNULL(o.Short, '') FROM Obj o WHERE o.Vnum = c.ObjVnum LIMIT 1) "
                                       "AS Nome FROM Zona_Obj_Cmd c WHERE c.IDobj = ? AND c.\"From\" = ? "
                                       "ORDER BY c.ID"),
                        {idContenitore, dove == Contenitore::InStanza ? QStringLiteral("R") : QStringLiteral("M")});
    while (q.next())
        oggetti.append({intero(q, "ID"), descrizione(q, TipoElemento::Oggetto, "ObjVnum")});
    return oggetti;
}

QString EtichettaStanza(qint64 vnum, const QString& titolo)
{
    const QString n = QString::number(vnum);
    // 7 gives "  7  -  Ingresso" and 1203 gives "1203  -  Ingresso"; negative vnums get no
    // padding.
    return (vnum >= 0 && vnum < 10 ? QStringLiteral("  ") + n : n) + QStringLiteral("  -  ") + titolo;
}

QList<VoceElenco> ElencoElementi(Database& db, TipoElemento tipo, qint64 zona)
{
    // The zone and name columns of each kind; names are the code's own.
    const QString sql = QStringLiteral("SELECT Vnum, \"%2\" FROM \"%1\" WHERE \"%3\" = ? ORDER BY Vnum, rowid")
                            .arg(TabellaElemento(tipo),
                                 tipo == TipoElemento::Stanza ? QStringLiteral("Titolo") : QStringLiteral("Short"),
                                 tipo == TipoElemento::Oggetto ? QStringLiteral("Zone") : QStringLiteral("Zona"));
    QList<VoceElenco> elementi;
    Query q = db.esegui(sql, {zona});
    while (q.next()) {
        const qint64 vnum = q.intero(0);
        // Rows arrive sorted by vnum and then rowid, so a repeated vnum follows its first row at
        // once and only the first stored row's title is kept.
        if (!elementi.isEmpty() && elementi.last().chiave == vnum)
            continue;
        elementi.append({vnum, EtichettaStanza(vnum, q.testo(1))});
    }
    return elementi;
}

QList<VoceElenco> Extradescrizioni(Database& db, TipoElemento tipo, qint64 vnum)
{
    // Any kind other than Oggetto reads RoomDescr.
    const QString sql = tipo == TipoElemento::Oggetto
                            ? QStringLiteral("SELECT ID, Keywords FROM ObjDescr WHERE Vnum = ? ORDER BY ID")
                            : QStringLiteral("SELECT ID, Keywords FROM RoomDescr WHERE Vnum = ? ORDER BY ID");
    QList<VoceElenco> voci;
    Query q = db.esegui(sql, {vnum});
    while (q.next())
        voci.append({q.intero(0), q.testo(1)});
    return voci;
}

EsitoCambioVnum CambiaVnumElemento(Database& db, TipoElemento tipo, qint64 zona, qint64 vecchio, qint64 nuovo)
{
    const std::optional<Zona> z = LeggiZona(db, zona);
    // The range is the zone's own VnumLow..VnumHigh; a zone that no longer exists refuses as
    // FuoriRange.
    if (!z || nuovo < z->vnumPrimo || nuovo > z->vnumUltimo)
        return EsitoCambioVnum::FuoriRange;
    const SpazioVnum spazio = SpazioDi(tipo);
    // The table name is one of the code's own, never typed.
    const QString tabella = TabellaDelloSpazio(spazio);
    // The check covers the whole table of the kind, not just this zone, so a vnum used in another
    // zone is refused as well. A new vnum equal to the old one is refused too, since the element
    // itself still holds it.
    if (db.valore(QStringLiteral("SELECT 1 FROM \"%1\" WHERE Vnum = ? LIMIT 1").arg(tabella), {nuovo}).isValid())
        return EsitoCambioVnum::GiaUsato;
    // A false from SpostaVnum means the element was no longer there.
    return SpostaVnum(db, spazio, vecchio, nuovo) ? EsitoCambioVnum::Cambiato : EsitoCambioVnum::Scomparso;
}

}  // namespace nolk
