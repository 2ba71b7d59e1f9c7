// Reading a zone's reset rows for the simulator, in the order the zone file
// writes them and the game runs them.

#include "resets/caricamenti.h"
#include "simulation/simulazione.h"
#include "store/zone.h"
#include "vocab/testo.h"

#include <QHash>
#include <QSet>
#include <string_view>

using namespace std::string_view_literals;

namespace nolk {

namespace {

// Percentages are read only when the maximum equals MaxPercentuale. Otherwise the list stays empty
// and the text is ignored.
RegolaSimulata Regola(qint64 massimo, const QString& percentuali)
{
    RegolaSimulata r;
    r.massimo = massimo;
    if (massimo == MaxPercentuale)
        for (const QString& p : DividiPercentuali(percentuali))
            r.percentuali.push_back(LeggiNumero(p));
    return r;
}

// Contents keyed by the ID of the load that holds them, in stored order.
QHash<qint64, std::vector<ContenutoSimulato>> Contenuti(Query q, QSet<qint64>& vnum)
{
    QHash<qint64, std::vector<ContenutoSimulato>> r;
    while (q.next()) {
        // Grouped by column 0, the ID of the enclosing load, kept in p.ID order. Each contained
        // vnum joins the shared set so its Wear is checked at the end.
        r[q.intero(0)].push_back({q.intero(1), Regola(q.intero(2), q.testo(3))});
        vnum.insert(q.intero(1));
    }
    return r;
}

}  // namespace

ResetZona LeggiResetZona(Database& db, qint64 zona)
{
    ResetZona r;
    r.zona = zona;
    if (const std::optional<Zona> z = LeggiZona(db, zona)) {
        r.minutiReset = z->minutiReset;
        r.modalita = z->modalitaReset;
    }
    QSet<qint64> oggetti;

    // Contents of objects carried by mobs ("m" rows), keyed by the mob command's ID. They are read
    // first so the E/G loop below can attach them.
    const QHash<qint64, std::vector<ContenutoSimulato>> contenutiMob =
        Contenuti(db.esegui("SELECT p.IDobj, p.ObjVnum, p.\"Max\", p.repop_percent FROM Zona_Obj_Cmd p "
                            "JOIN Zona_Mob_Cmd c ON c.ID = p.IDobj JOIN Zona_Mob m ON m.ID = c.IDmob "
                            "WHERE p.\"From\" = ? AND m.ZoneNumber = ? ORDER BY p.ID"sv,
                            {QStringLiteral("m"), zona}),
                  oggetti);
    QHash<qint64, std::vector<OggettoSuMobSimulato>> dati;
    {
        Query q = db.esegui(
            "SELECT c.IDmob, c.ID, c.Cmd, c.ObjVnum, c.EqPos, c.\"Max\", c.repop_percent "
            "FROM Zona_Mob_Cmd c JOIN Zona_Mob m ON m.ID = c.IDmob "
            "WHERE m.ZoneNumber = ? ORDER BY c.ID"sv,
            {zona});
        while (q.next()) {
            // Commands are compared case-insensitively. Only E and G rows become objects: E sets
            // `equipaggiato` and keeps EqPos, G gets position 0.
            const QString cmd = q.testo(2).toUpper();
            if (cmd != u"E" && cmd != u"G")
                continue;
            OggettoSuMobSimulato o;
            o.oggetto = q.intero(3);
            o.equipaggiato = cmd == u"E";
            o.posizione = o.equipaggiato ? q.intero(4) : 0;
            o.repop = Regola(q.intero(5), q.testo(6));
            o.contenuti = contenutiMob.value(q.intero(1));
            oggetti.insert(o.oggetto);
            // Keyed by the Zona_Mob ID so the next loop can hand each mob its objects in command
            // order.
            dati[q.intero(0)].push_back(std::move(o));
        }
    }
    {
        Query q =
            db.esegui("SELECT ID, MobVnum, RoomVnum, \"Max\" FROM Zona_Mob WHERE ZoneNumber = ? ORDER BY ID"sv, {zona});
        while (q.next())
            r.mob.push_back({q.intero(0), q.intero(1), q.intero(2), q.intero(3), dati.value(q.intero(0))});
    }

    // Contents of objects loaded in rooms ("r" rows), keyed by the Zona_Obj ID and joined to this
    // zone's loads.
    const QHash<qint64, std::vector<ContenutoSimulato>> contenutiStanza =
        Contenuti(db.esegui("SELECT p.IDobj, p.ObjVnum, p.\"Max\", p.repop_percent FROM Zona_Obj_Cmd p "
                            "JOIN Zona_Obj o ON o.ID = p.IDobj WHERE p.\"From\" = ? AND o.ZoneNumber = ? "
                            "ORDER BY p.ID"sv,
                            {QStringLiteral("r"), zona}),
                  oggetti);
    {
        Query q = db.esegui(
            "SELECT ID, ObjVnum, RoomVnum, MaxRoom, \"Max\", repop_percent FROM Zona_Obj "
            "WHERE ZoneNumber = ? ORDER BY ID"sv,
            {zona});
        while (q.next()) {
            CaricoOggettoSimulato o;
            o.id = q.intero(0);
            o.oggetto = q.intero(1);
            o.stanza = q.intero(2);
            o.maxStanza = q.intero(3);
            o.repop = Regola(q.intero(4), q.testo(5));
            o.contenuti = contenutiStanza.value(o.id);
            oggetti.insert(o.oggetto);
            r.oggetti.push_back(std::move(o));
        }
    }

    // An object without the "take" bit (bit 0 of Wear) stays where it was
    // put; one missing from the database is taken as an ordinary object.
    Query wear = db.prepara("SELECT Wear FROM Obj WHERE Vnum = ? ORDER BY rowid LIMIT 1"sv);
    // One prepared query is reused for each distinct vnum, both loaded objects and contents.
    for (qint64 v : std::as_const(oggetti)) {
        wear.esegui({v});
        // A vnum with no Obj row makes next() false, so it is not added to `fissi`.
        if (wear.next() && (wear.intero(0) & 1) == 0)
            r.fissi.push_back(v);
    }
    // A QSet has no defined order, so the sort makes `fissi` the same on every reading.
    std::sort(r.fissi.begin(), r.fissi.end());
    return r;
}

}  // namespace nolk
