#pragma once

// The two calculators of the Utilità menu: the vnum the game gives a room
// of the wilderness, and pounds to kilograms. Pure functions: they touch no
// data.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace nolk {

// A room of the wilderness: plane (0..20), wilderness number within the
// plane (1..100), X and Y (0..100).
struct CoordinateWild {
    qint64 piano = 0;
    qint64 numero = 0;
    qint64 x = 0;
    qint64 y = 0;
    bool operator==(const CoordinateWild&) const = default;
};

bool CoordinateValide(const CoordinateWild& c);
// 100000000 x plane + 100000 x number + 100 x X + Y. X 1, Y 100 and X 2,
// Y 0 pack to the same vnum: the game reads it back as the second.
qint64 VnumWilderness(const CoordinateWild& c);
// The coordinates packed in a vnum; nothing when they break the ranges
// (a vnum below 100000 has number 0, a negative one is never a room).
std::optional<CoordinateWild> CoordinateDaVnum(qint64 vnum);

// Object weights are stored in pounds. Both results are whole numbers
// rounded down (towards minus infinity), held to the 64-bit range.
inline constexpr double KgPerLibbra = 0.453592;
qint64 LibbreDaKg(double kg);
qint64 KgDaLibbre(double libbre);

}  // namespace nolk
