#pragma once

// The layout of a zone on a map: every room gets its own cell on a grid of
// levels, so that an exit north leads to the cell above, east to the cell on
// the right, up to the same cell one level higher. Rooms are placed by
// following the exits from the zone's first room; a zone whose exits agree
// with a grid (streets, a town with loops, a tower) comes out with every exit
// straight, and where they cannot all agree (mazes, loops of unequal
// length) every room still gets a cell of its own and the exits that could
// not be drawn straight are listed. Pure: no database, no widgets.

#include <QHash>
#include <QList>

namespace nolk {

// A cell of the map: x grows east, y grows south, `livello` grows up.
struct Cella {
    int x = 0;
    int y = 0;
    int livello = 0;
    friend bool operator==(const Cella&, const Cella&) = default;
};

// One exit between rooms, as the layout sees it: from room `da` in
// direction `direzione` (0 north, 1 east, 2 south, 3 west, 4 up, 5 down)
// to room `a`.
struct Passaggio {
    qint64 da = 0;
    int direzione = 0;
    qint64 a = 0;
    friend bool operator==(const Passaggio&, const Passaggio&) = default;
};

struct Disposizione {
    QHash<qint64, Cella> celle;  // every room of the zone
    // The exits between two rooms of the zone that do not lead to the
    // neighbouring cell in their direction, in the order they were given.
    QList<Passaggio> storti;
};

// The step one exit in direction `direzione` takes on the map; nothing
// moves for a direction outside the six.
Cella PassoDirezione(int direzione);

// Lays out the rooms `stanze` (the first is the zone's first room, the
// one the layout starts from) with their exits. Exits that lead outside
// `stanze` are left out. `fisse` are the cells a builder chose for some
// rooms; they win over the computed ones (a room is never put in a cell one
// of them holds).
Disposizione DisponiZona(const QList<qint64>& stanze, const QList<Passaggio>& uscite,
                         const QHash<qint64, Cella>& fisse = {});

}  // namespace nolk
