#include "store/riferimenti.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace nolk {

namespace {

using S = SpazioVnum;
using E = SeEliminato;

// A column that names its element by vnum and goes when the element goes.
ColonnaVnum va(S spazio, QStringView colonna, QStringView singolare, QStringView plurale, QStringView quando = {},
               bool altreZone = true)
{
    return {spazio, colonna, quando, altreZone, E::Elimina, {}, singolare, plurale};
}

// A column whose row stays when the element goes, holding `azzera` instead.
ColonnaVnum resta(S spazio, QStringView colonna, QStringView azzera, QStringView singolare, QStringView plurale,
                  QStringView quando = {}, bool altreZone = true)
{
    return {spazio, colonna, quando, altreZone, E::Azzera, azzera, singolare, plurale};
}

// The element's own number, in its own row or in a row that only belongs
// to it (a room's place on the map): it moves and goes with the element,
// and no question or report names it.
ColonnaVnum proprio(S spazio)
{
    return {spazio, u"Vnum", {}, false, E::Elimina, {}, {}, {}};
}

ColonnaVnum inVendita(QStringView colonna)
{
    return {S::Oggetti, colonna, {}, true, E::Compatta, {}, u"negozio che lo vende", u"negozi che lo vendono"};
}

// The placed mobs of zone ?4, whose commands and opinions belong to it.
#define MOB_DELLA_ZONA u"SELECT ID FROM Zona_Mob WHERE ZoneNumber = ?4"
#define STANZE_DELLA_ZONA u"SELECT Vnum FROM Room WHERE Zona = ?4"

QList<TabellaVnum> costruisci()
{
    return {
        // Contents of the containers carried by the zone's placed mobs ("m")
        // and of those it places in rooms ("r"): the two kinds of parent
        // number their loads apart, so the kind is part of the key.
        {u"Zona_Obj_Cmd",
         {},
         u"(\"From\" = 'm' AND IDobj IN (SELECT ID FROM Zona_Mob_Cmd WHERE IDmob IN (" MOB_DELLA_ZONA
         "))) OR (\"From\" = 'r' AND IDobj IN (SELECT ID FROM Zona_Obj WHERE ZoneNumber = ?4))",
         {va(S::Oggetti, u"ObjVnum", u"posizionamento in un contenitore", u"posizionamenti in contenitori"),
          va(S::Oggetti, u"ContenitoreVnum", u"oggetto messo dentro di lui", u"oggetti messi dentro di lui")}},
        {u"Zona_Mob_Cmd",
         {},
         u"IDmob IN (" MOB_DELLA_ZONA ")",
         {va(S::Oggetti, u"ObjVnum", u"posizionamento su un mob", u"posizionamenti su mob")}},
        // Field 7 is the opinion whose operator is a mob's vnum.
        {u"Zona_Mob_Chr",
         {},
         u"IDmob IN (" MOB_DELLA_ZONA ")",
         {va(S::Mob, u"Operator", u"odio o paura che lo nomina", u"odi o paure che lo nominano", u"\"Field\" = 7")}},
        // A room's extra descriptions and exits belong to it by its vnum.
        {u"RoomDescr",
         {},
         u"Vnum IN (" STANZE_DELLA_ZONA ")",
         {va(S::Stanze, u"Vnum", u"extradescrizione", u"extradescrizioni", {}, false)}},
        // The cell a builder chose for a room on the zone map is the room's
        // own: it follows its number and goes with it, unnamed in any
        // question.
        {u"MappaPosizione", {}, u"Vnum IN (" STANZE_DELLA_ZONA ")", {proprio(S::Stanze)}},
        {u"Zona_Obj",
         u"ZoneNumber",
         u"ZoneNumber = ?4",
         {va(S::Oggetti, u"ObjVnum", u"posizionamento in stanza", u"posizionamenti in stanza"),
          va(S::Stanze, u"RoomVnum", u"oggetto posizionato", u"oggetti posizionati")}},
        {u"Zona_Door",
         u"ZoneNumber",
         u"ZoneNumber = ?4",
         {va(S::Stanze, u"RoomVnum", u"porta impostata al reset", u"porte impostate al reset")}},
        {u"Zona_Mob",
         u"ZoneNumber",
         u"ZoneNumber = ?4",
         {va(S::Mob, u"MobVnum", u"posizionamento", u"posizionamenti"),
          va(S::Stanze, u"RoomVnum", u"mob posizionato", u"mob posizionati")}},
        // A door's destination and key are vnums when above 0 (-1 and -2
        // are the description-only and wilderness exits). The key of another
        // zone's exit is left to that zone when a zone is renumbered.
        {u"RoomExit",
         {},
         u"Vnum IN (" STANZE_DELLA_ZONA ")",
         {va(S::Stanze, u"Vnum", u"uscita", u"uscite", {}, false),
          va(S::Stanze, u"VnumExit", u"uscita da un'altra stanza verso di lei", u"uscite da altre stanze verso di lei",
             u"VnumExit > 0"),
          resta(S::Oggetti, u"VnumKey", u"VnumKey = 0", u"uscita che lo usa come chiave",
                u"uscite che lo usano come chiave", u"VnumKey > 0", false)}},
        // A teleport that has nowhere to go is no teleport.
        {u"Room",
         u"Zona",
         u"Zona = ?4",
         {proprio(S::Stanze),
          resta(S::Stanze, u"TlpVnum", u"TlpOn = 0, tlpflag = 0, TlpTIme = 0, TlpCount = 0, TlpVnum = 0",
                u"stanza che vi teletrasporta", u"stanze che vi teletrasportano")}},
        {u"ObjDescr",
         {},
         u"Vnum IN (SELECT Vnum FROM Obj WHERE Zone = ?4)",
         {va(S::Oggetti, u"Vnum", u"extradescrizione", u"extradescrizioni", {}, false)}},
        // A container's key (type 15, value 3) is an object, a portal's
        // destination (type 35, value 2) a room; -1 is none for both.
        {u"Obj",
         u"Zone",
         u"Zone = ?4",
         {proprio(S::Oggetti),
          resta(S::Oggetti, u"Val3", u"Val3 = -1", u"contenitore che lo usa come chiave",
                u"contenitori che lo usano come chiave", u"Type = 15"),
          resta(S::Stanze, u"Val2", u"Val2 = -1", u"portale che vi conduce", u"portali che vi conducono",
                u"Type = 35")}},
        {u"Mob", u"Zona", u"Zona = ?4", {proprio(S::Mob)}},
        // A shop's own number may lie outside its zone's range; 0 is no
        // keeper, no room, an empty slot.
        {u"Shop",
         u"Zona",
         u"Zona = ?4",
         {proprio(S::Negozi), inVendita(u"Vendo0"), inVendita(u"Vendo1"), inVendita(u"Vendo2"), inVendita(u"Vendo3"),
          inVendita(u"Vendo4"),
          resta(S::Mob, u"VnumMob", u"VnumMob = 0", u"negozio che lo ha come negoziante",
                u"negozi che lo hanno come negoziante"),
          resta(S::Stanze, u"VnumRoom", u"VnumRoom = 0", u"negozio che vi ha sede", u"negozi che vi hanno sede")}},
    };
}

#undef MOB_DELLA_ZONA
#undef STANZE_DELLA_ZONA

QString virgolette(QStringView nome)
{
    return u'"' + nome.toString() + u'"';
}

// "col = ?1", narrowed to the rows where the column holds a vnum at all.
QString nomina(const ColonnaVnum& c)
{
    QString s = virgolette(c.colonna) + QStringLiteral(" = ?1");
    if (!c.quando.isEmpty())
        s += QStringLiteral(" AND (") + c.quando.toString() + u')';
    return u'(' + s + u')';
}

// The columns of a table that name an element of `spazio`, gathered by
// what the question calls them: a shop's five sold slots are one shop.
struct Gruppo {
    const ColonnaVnum* prima;
    QList<const ColonnaVnum*> colonne;
    QString dove() const
    {
        QStringList d;
        for (const ColonnaVnum* c : colonne)
            d << nomina(*c);
        return u'(' + d.join(QStringLiteral(" OR ")) + u')';
    }
};

QList<Gruppo> gruppi(const TabellaVnum& t, SpazioVnum spazio)
{
    QList<Gruppo> g;
    for (const ColonnaVnum& c : t.colonne) {
        if (c.spazio != spazio || RigaDellElemento(t, c))
            continue;
        if (!g.isEmpty() && g.last().prima->singolare == c.singolare)
            g.last().colonne << &c;
        else
            g.append(Gruppo{&c, {&c}});
    }
    return g;
}

// The shops selling `vnum` lose it from their slots, which close up.
void togliDaiNegozi(Database& db, qint64 vnum)
{
    QList<std::pair<qint64, std::array<qint64, 5>>> negozi;
    {
        Query q = db.esegui(
            QStringLiteral("SELECT rowid, Vendo0, Vendo1, Vendo2, Vendo3, Vendo4 FROM Shop WHERE Vendo0 = ?1 OR "
                           "Vendo1 = ?1 OR Vendo2 = ?1 OR Vendo3 = ?1 OR Vendo4 = ?1"),
            {vnum});
        while (q.next())
            negozi.append({q.intero(0), {q.intero(1), q.intero(2), q.intero(3), q.intero(4), q.intero(5)}});
    }
    for (auto& [riga, posti] : negozi) {
        std::replace(posti.begin(), posti.end(), vnum, qint64(0));
        std::stable_partition(posti.begin(), posti.end(), [](qint64 v) { return v != 0; });
        db.esegui(QStringLiteral("UPDATE Shop SET Vendo0 = ?, Vendo1 = ?, Vendo2 = ?, Vendo3 = ?, Vendo4 = ? "
                                 "WHERE rowid = ?"),
                  {posti[0], posti[1], posti[2], posti[3], posti[4], riga});
    }
}

QString elenco(const QList<Conteggio>& conteggi)
{
    QStringList parti;
    for (const Conteggio& c : conteggi)
        parti << c.testo();
    const QString ultima = parti.takeLast();
    return parti.isEmpty() ? ultima : parti.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultima;
}

}  // namespace

QString TabellaDelloSpazio(SpazioVnum spazio)
{
    switch (spazio) {
        case SpazioVnum::Stanze:
            return QStringLiteral("Room");
        case SpazioVnum::Mob:
            return QStringLiteral("Mob");
        case SpazioVnum::Oggetti:
            return QStringLiteral("Obj");
        case SpazioVnum::Negozi:
            break;
    }
    return QStringLiteral("Shop");
}

SpazioVnum SpazioDi(TipoElemento tipo)
{
    switch (tipo) {
        case TipoElemento::Stanza:
            return SpazioVnum::Stanze;
        case TipoElemento::Mob:
            return SpazioVnum::Mob;
        case TipoElemento::Oggetto:
            break;
    }
    return SpazioVnum::Oggetti;
}

const QList<TabellaVnum>& TabelleVnum()
{
    static const QList<TabellaVnum> tabelle = costruisci();
    return tabelle;
}

bool RigaDellElemento(const TabellaVnum& t, const ColonnaVnum& c)
{
    return c.colonna == u"Vnum" && t.tabella == TabellaDelloSpazio(c.spazio);
}

bool ZeroENessuno(const ColonnaVnum& c)
{
    return c.seEliminato == SeEliminato::Compatta ||
           (c.seEliminato == SeEliminato::Azzera && c.azzera.contains(c.colonna.toString() + QStringLiteral(" = 0")));
}

bool SpostaVnum(Database& db, SpazioVnum spazio, qint64 vecchio, qint64 nuovo)
{
    const QString tabella = virgolette(TabellaDelloSpazio(spazio));
    const Query q = db.esegui(QStringLiteral("UPDATE %1 SET Vnum = ?1 WHERE rowid = (SELECT rowid FROM %1 "
                                             "WHERE Vnum = ?2 ORDER BY rowid LIMIT 1)")
                                  .arg(tabella),
                              {nuovo, vecchio});
    if (q.modificate() != 1)
        return false;
    for (const TabellaVnum& t : TabelleVnum())
        for (const ColonnaVnum& c : t.colonne) {
            if (c.spazio != spazio || RigaDellElemento(t, c) || (vecchio == 0 && ZeroENessuno(c)))
                continue;
            QString sql =
                QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %2 = ?2").arg(virgolette(t.tabella), virgolette(c.colonna));
            if (!c.quando.isEmpty())
                sql += QStringLiteral(" AND (") + c.quando.toString() + u')';
            db.esegui(sql, {nuovo, vecchio});
        }
    return true;
}

QString Conteggio::testo() const
{
    return QString::number(quanti) + u' ' + (quanti == 1 ? singolare : plurale);
}

QString DomandaEliminazione(const QString& soggetto, const Dipendenze& d, const QString& conTutto,
                            const QString& semplice)
{
    QString s;
    if (!d.vanno.isEmpty())
        s += soggetto + QStringLiteral(" ha ") + elenco(d.vanno) + QStringLiteral(". ");
    if (!d.perdono.isEmpty()) {
        qint64 quanti = 0;
        for (const Conteggio& c : d.perdono)
            quanti += c.quanti;
        s += (quanti == 1 ? QStringLiteral("Perdera' il riferimento: ")
                          : QStringLiteral("Perderanno il riferimento: ")) +
             elenco(d.perdono) + QStringLiteral(". ");
    }
    return s + (d.vanno.isEmpty() ? semplice : conTutto);
}

Dipendenze DipendenzeElemento(Database& db, SpazioVnum spazio, qint64 vnum)
{
    Dipendenze d;
    const QList<TabellaVnum>& tabelle = TabelleVnum();
    // Parents first: the rows that hang from the element by its vnum lead
    // the question, the loads and contents follow.
    for (auto t = tabelle.crbegin(); t != tabelle.crend(); ++t) {
        // A row already counted under an earlier column (an exit of the room
        // that leads back to it, the element's own row) is not counted again.
        QStringList giaContate;
        for (const ColonnaVnum& c : t->colonne)
            if (c.spazio == spazio && RigaDellElemento(*t, c))
                giaContate << nomina(c);
        for (const Gruppo& g : gruppi(*t, spazio)) {
            QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(virgolette(t->tabella), g.dove());
            for (const QString& prima : giaContate)
                sql += QStringLiteral(" AND NOT ") + prima;
            giaContate << g.dove();
            if (g.prima->singolare.isEmpty())
                continue;
            const qint64 quanti = db.valore(sql, {vnum}).toLongLong();
            if (quanti == 0)
                continue;
            const Conteggio c{quanti, g.prima->singolare.toString(), g.prima->plurale.toString()};
            (g.prima->seEliminato == SeEliminato::Elimina ? d.vanno : d.perdono) << c;
        }
    }
    return d;
}

bool EliminaElemento(Database& db, SpazioVnum spazio, qint64 vnum)
{
    const QString tabella = virgolette(TabellaDelloSpazio(spazio));
    const Query q = db.esegui(
        QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE Vnum = ?1 ORDER BY rowid LIMIT 1)")
            .arg(tabella),
        {vnum});
    if (q.modificate() != 1)
        return false;
    // A second row with the same vnum (only an import can leave one) is
    // still the element the references lead to.
    if (db.valore(QStringLiteral("SELECT 1 FROM %1 WHERE Vnum = ?1 LIMIT 1").arg(tabella), {vnum}).isValid())
        return true;
    for (const TabellaVnum& t : TabelleVnum())
        for (const Gruppo& g : gruppi(t, spazio)) {
            switch (g.prima->seEliminato) {
                case SeEliminato::Elimina:
                    EliminaConFigli(db, t.tabella, g.dove(), vnum);
                    break;
                case SeEliminato::Azzera:
                    for (const ColonnaVnum* c : g.colonne)
                        db.esegui(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                      .arg(virgolette(t.tabella), c->azzera.toString(), nomina(*c)),
                                  {vnum});
                    break;
                case SeEliminato::Compatta:
                    togliDaiNegozi(db, vnum);
                    break;
            }
        }
    return true;
}

void EliminaConFigli(Database& db, QStringView tabella, const QString& dove, qint64 chiave)
{
    const QString righe = QStringLiteral("SELECT %2 FROM %1 WHERE ") + dove;
    const auto figli = [&](const char* sql, const char* colonne) {
        db.esegui(QString::fromLatin1(sql).arg(righe.arg(virgolette(tabella), QString::fromLatin1(colonne))), {chiave});
    };
    if (tabella == u"Zona_Mob") {
        figli(
            "DELETE FROM Zona_Obj_Cmd WHERE \"From\" = 'm' AND IDobj IN "
            "(SELECT ID FROM Zona_Mob_Cmd WHERE IDmob IN (%1))",
            "ID");
        figli("DELETE FROM Zona_Mob_Cmd WHERE IDmob IN (%1)", "ID");
        figli("DELETE FROM Zona_Mob_Chr WHERE IDmob IN (%1)", "ID");
    } else if (tabella == u"Zona_Mob_Cmd") {
        figli("DELETE FROM Zona_Obj_Cmd WHERE \"From\" = 'm' AND IDobj IN (%1)", "ID");
    } else if (tabella == u"Zona_Obj") {
        figli("DELETE FROM Zona_Obj_Cmd WHERE \"From\" = 'r' AND IDobj IN (%1)", "ID");
    } else if (tabella == u"RoomExit") {
        // The state the reset gives a door belongs to its exit.
        figli("DELETE FROM Zona_Door WHERE (RoomVnum, \"Exit\") IN (%1)", "Vnum, Dir");
    }
    db.esegui(QStringLiteral("DELETE FROM %1 WHERE ").arg(virgolette(tabella)) + dove, {chiave});
}

}  // namespace nolk
