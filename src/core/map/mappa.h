#pragma once

// What the zone map reads from the workspace (the rooms, their exits and
// where each exit leads) and the cells a builder chose for rooms, which the
// workspace keeps in its own table MappaPosizione.

#include "map/disposizione.h"
#include "store/database.h"

#include <QHash>
#include <QList>
#include <QString>

namespace nolk {

struct StanzaMappa {
    qint64 vnum = 0;
    QString titolo;
};

// Where an exit leads, as the map draws it.
enum class MetaUscita {
    Zona,             // a room of the zone: a line to it
    AltraZona,        // a room of another zone: a stub with its vnum
    Inesistente,      // a vnum no room has: a stub with its vnum
    Wilderness,       // the wilderness: a short stub of its own
    SoloDescrizione,  // nowhere, only a description: a short stub of its own
};

struct UscitaMappa {
    qint64 da = 0;
    int direzione = 0;
    qint64 a = 0;  // VnumExit as stored
    qint64 flagPorta = 0;
    MetaUscita meta = MetaUscita::Zona;
};

struct DatiMappa {
    qint64 zona = 0;
    QList<StanzaMappa> stanze;   // by vnum: the first is the zone's first room
    QList<UscitaMappa> uscite;   // the exit of each room and direction, in stored order
    QHash<qint64, Cella> fisse;  // the cells chosen by the builder
    Disposizione disposizione;
};

// Reads zone `zona` and lays it out.
DatiMappa LeggiMappa(Database& db, qint64 zona);
// The layout of data already read (after a change of `fisse`).
void Disponi(DatiMappa& dati);

// Keeps the cell a builder gave room `vnum` on the map; it wins over the
// computed one from now on. Creates the table in a workspace that lacks it.
void SalvaPosizione(Database& db, qint64 vnum, const Cella& cella);

}  // namespace nolk
