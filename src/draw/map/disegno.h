#pragma once

// The drawing of the zone map, with QPainter alone (QtGui, no widgets): the
// map window paints its scene with it, and its PNG and SVG exports and
// nolk-cli's draw the same picture without a display.
//
// A level of the map is drawn in its own coordinates: the cell (x, y) is
// the rectangle from (x * LarghezzaCella, y * AltezzaCella), a room the box
// in the middle of its cell.

#include "map/mappa.h"

#include <QPointF>
#include <QRectF>
#include <QSet>
#include <optional>

class QPainter;

namespace nolk {

inline constexpr double LarghezzaCella = 132;
inline constexpr double AltezzaCella = 88;
inline constexpr double LarghezzaStanza = 100;
inline constexpr double AltezzaStanza = 50;

// What the picture marks besides the zone itself.
struct EvidenzeMappa {
    std::optional<qint64> mostrata;  // the room the room editor shows
    QSet<qint64> conRilievi;         // rooms the zone check has findings about
};

QPointF CentroCella(int x, int y);
// The box of a room in cell `c` (its level aside).
QRectF RettangoloStanza(const Cella& c);
// The cell of level `livello` under point `p`.
Cella CellaSotto(const QPointF& p, int livello);
// The point where an exit in direction `direzione` (0 to 3) leaves the box
// `r`: the middle of that side.
QPointF LatoStanza(const QRectF& r, int direzione);

// The levels that have rooms, lowest first; {0} for an empty zone.
QList<int> LivelliMappa(const DatiMappa& dati);
// What level `livello` covers, with room around for the exits that leave it.
QRectF AreaLivello(const DatiMappa& dati, int livello);
// Draws level `livello` in its own coordinates.
void DisegnaLivello(QPainter& g, const DatiMappa& dati, int livello, const EvidenzeMappa& evidenze);

// The whole map, every level one under the other below a heading with the
// zone's number, as the exports draw it.
QSizeF DimensioneMappa(const DatiMappa& dati);
void DisegnaMappa(QPainter& g, const DatiMappa& dati, const EvidenzeMappa& evidenze);

// Writes the whole map as a PNG or an SVG file at `percorso`. Needs a
// QGuiApplication (the offscreen platform will do). Returns the Italian
// reason when the file cannot be written, else nothing.
std::optional<QString> SalvaMappaPng(const DatiMappa& dati, const EvidenzeMappa& evidenze, const QString& percorso);
std::optional<QString> SalvaMappaSvg(const DatiMappa& dati, const EvidenzeMappa& evidenze, const QString& percorso);

}  // namespace nolk
