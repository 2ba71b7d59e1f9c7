/*
 * Reads one zone's rooms, exits and builder-chosen cells from the workspace into a DatiMappa, then
 * lays the zone out with DisponiZona. LeggiMappa classifies each exit with metaDi and loads the
 * fixed cells before calling Disponi. Disponi can run again on the same data after `fisse`
 * changes. SalvaPosizione stores one builder cell, creating the positions table when it is
 * missing.
 */
#include "map/mappa.h"

#include "rooms/uscite.h"
#include "store/modello.h"

#include <QSet>
#include <string_view>

namespace nolk {

namespace {

const QString TabellaPosizioni = QStringLiteral("MappaPosizione");

// The checks run in this order, so a non-normal exit is Wilderness whatever its target. A target
// counts as missing only when the zone subquery found no room for it.
MetaUscita metaDi(bool normale, qint64 vnumUscita, bool esiste, qint64 zonaMeta, qint64 zona)
{
    if (!normale || vnumUscita == VnumWilderness)
        return MetaUscita::Wilderness;
    if (vnumUscita == VnumSoloDescrizione)
        return MetaUscita::SoloDescrizione;
    if (!esiste)
        return MetaUscita::Inesistente;
    return zonaMeta == zona ? MetaUscita::Zona : MetaUscita::AltraZona;
}

}  // namespace

void Disponi(DatiMappa& dati)
{
    QList<qint64> vnum;
    vnum.reserve(dati.stanze.size());
    for (const StanzaMappa& s : dati.stanze)
        vnum << s.vnum;
    // Only exits classed Zona become layout passages; stubs to other zones, missing rooms,
    // wilderness and description-only exits are left to the drawing.
    QList<Passaggio> passaggi;
    for (const UscitaMappa& u : dati.uscite)
        if (u.meta == MetaUscita::Zona)
            passaggi << Passaggio{u.da, u.direzione, u.a};
    dati.disposizione = DisponiZona(vnum, passaggi, dati.fisse);
}

DatiMappa LeggiMappa(Database& db, qint64 zona)
{
    DatiMappa dati;
    dati.zona = zona;
    QSet<qint64> viste;
    Query stanze =
        db.esegui(std::string_view("SELECT Vnum, Titolo FROM Room WHERE Zona = ? ORDER BY Vnum, rowid"), {zona});
    // Rows come by vnum, then rowid, so a vnum stored twice keeps its first row, and the first
    // room listed (the layout's start) is the lowest vnum.
    while (stanze.next()) {
        const qint64 vnum = stanze.intero(0);
        if (viste.contains(vnum))
            continue;
        viste.insert(vnum);
        dati.stanze << StanzaMappa{vnum, stanze.testo(1)};
    }
    stanze.finisci();

    // The first stored row of a room and direction is the exit; a target's
    // zone is that of the first room stored with its vnum.
    QSet<qint64> coppie;
    Query uscite = db.esegui(std::string_view("SELECT e.Vnum, e.Dir, e.VnumExit, e.Normale, e.DoorFlag, "
                                              "(SELECT t.Zona FROM Room t WHERE t.Vnum = e.VnumExit ORDER BY t.rowid "
                                              "LIMIT 1) FROM RoomExit e WHERE e.Vnum IN (SELECT Vnum FROM Room "
                                              "WHERE Zona = ?) ORDER BY e.rowid"),
                             {zona});
    while (uscite.next()) {
        UscitaMappa u;
        u.da = uscite.intero(0);
        u.direzione = int(uscite.intero(1));
        if (u.direzione < 0 || u.direzione >= NumeroDirezioni)
            continue;
        // One key per room and direction, valid because the direction was checked to lie below
        // NumeroDirezioni: with six directions, room 10 north is 60 and east is 61. Rows come by
        // rowid, so the first stored exit wins.
        const qint64 chiave = u.da * NumeroDirezioni + u.direzione;
        if (coppie.contains(chiave))
            continue;
        coppie.insert(chiave);
        u.a = uscite.intero(2);
        u.flagPorta = uscite.intero(4);
        u.meta = metaDi(uscite.intero(3) != 0, u.a, !uscite.nullo(5), uscite.intero(5), zona);
        dati.uscite << u;
    }
    uscite.finisci();

    // Reading never creates the table; a workspace without it simply has no fixed cells.
    if (TabellaPresente(db, TabellaPosizioni)) {
        Query fisse = db.esegui(std::string_view("SELECT p.Vnum, p.X, p.Y, p.Livello FROM MappaPosizione p "
                                                 "WHERE p.Vnum IN (SELECT Vnum FROM Room WHERE Zona = ?)"),
                                {zona});
        while (fisse.next())
            dati.fisse.insert(fisse.intero(0), Cella{int(fisse.intero(1)), int(fisse.intero(2)), int(fisse.intero(3))});
    }
    Disponi(dati);
    return dati;
}

void SalvaPosizione(Database& db, qint64 vnum, const Cella& cella)
{
    CreaTabellaSeManca(db, TabellaPosizioni);
    // Saving again for the same vnum overwrites its cell instead of adding a second one.
    db.esegui(std::string_view("INSERT INTO MappaPosizione (Vnum, X, Y, Livello) VALUES (?, ?, ?, ?) "
                               "ON CONFLICT (Vnum) DO UPDATE SET X = excluded.X, Y = excluded.Y, "
                               "Livello = excluded.Livello"),
              {vnum, cella.x, cella.y, cella.livello});
}

}  // namespace nolk
