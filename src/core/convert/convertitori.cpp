#include "convert/convertitori.h"

#include <cmath>
#include <limits>

namespace nolk {

namespace {

constexpr qint64 PerPiano = 100000000;
constexpr qint64 PerNumero = 100000;
constexpr qint64 PerX = 100;

bool Tra(qint64 v, qint64 minimo, qint64 massimo)
{
    return v >= minimo && v <= massimo;
}

// Rounded down. A product or quotient that should be whole may come out a
// hair below it in binary (4.53592 / 0.453592), which must not lose a unit.
qint64 ArrotondaInBasso(double v)
{
    if (std::isnan(v))
        return 0;
    const double giu = std::floor(v + 1e-9);
    if (giu >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (giu <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(giu);
}

}  // namespace

bool CoordinateValide(const CoordinateWild& c)
{
    return Tra(c.piano, 0, 20) && Tra(c.numero, 1, 100) && Tra(c.x, 0, 100) && Tra(c.y, 0, 100);
}

qint64 VnumWilderness(const CoordinateWild& c)
{
    return PerPiano * c.piano + PerNumero * c.numero + PerX * c.x + c.y;
}

std::optional<CoordinateWild> CoordinateDaVnum(qint64 vnum)
{
    if (vnum < 0)
        return std::nullopt;
    const qint64 resto = vnum % PerPiano % PerNumero;
    const CoordinateWild c{vnum / PerPiano, vnum % PerPiano / PerNumero, resto / PerX, resto % PerX};
    if (!CoordinateValide(c))
        return std::nullopt;
    return c;
}

qint64 LibbreDaKg(double kg)
{
    return ArrotondaInBasso(kg / KgPerLibbra);
}

qint64 KgDaLibbre(double libbre)
{
    return ArrotondaInBasso(libbre * KgPerLibbra);
}

}  // namespace nolk
