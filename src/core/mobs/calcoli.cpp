/*
 * Game formulas for a mob: experience from level and bonus through a 70-row table, and the average
 * bare-hand damage of one attack and of one round. Every input passes through A32Bit first, so
 * numbers beyond the 32-bit columns cannot overflow the arithmetic.
 */
#include "mobs/calcoli.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace nolk {

namespace {

struct LivelloEsperienza {
    qint64 base;
    qint64 moltiplicatore;
    qint64 fattore;
};

// The game's experience table, levels 1..70.
constexpr std::array<LivelloEsperienza, 70> TabellaEsperienza{{
    {10, 1, 15},          {20, 2, 20},          {35, 3, 25},          {60, 4, 30},          {90, 5, 40},
    {150, 6, 75},         {225, 8, 125},        {600, 12, 175},       {900, 14, 300},       {1100, 15, 450},
    {1300, 16, 700},      {1550, 17, 700},      {1800, 18, 950},      {2100, 19, 950},      {2400, 20, 1250},
    {2700, 23, 1250},     {3000, 25, 1550},     {3500, 28, 1550},     {4000, 30, 2100},     {4500, 33, 2100},
    {5000, 35, 2600},     {6000, 40, 3000},     {7000, 45, 3500},     {8000, 50, 4000},     {9000, 55, 4500},
    {10000, 60, 5000},    {12000, 70, 6000},    {14000, 80, 7000},    {16000, 90, 8000},    {20000, 100, 10000},
    {22000, 120, 12000},  {22000, 120, 12000},  {22000, 120, 12000},  {22000, 120, 12000},  {32000, 140, 14000},
    {32000, 140, 14000},  {32000, 140, 14000},  {32000, 140, 14000},  {32000, 140, 14000},  {42000, 160, 16000},
    {42000, 160, 16000},  {52000, 180, 20000},  {52000, 180, 20000},  {72000, 200, 24000},  {72000, 200, 24000},
    {92000, 225, 28000},  {92000, 225, 28000},  {122000, 250, 32000}, {122000, 250, 32000}, {150000, 275, 36000},
    {200000, 300, 50000}, {210000, 305, 51000}, {220000, 310, 52000}, {230000, 315, 53000}, {240000, 320, 54000},
    {250000, 325, 55000}, {260000, 330, 56000}, {270000, 335, 57000}, {280000, 340, 58000}, {290000, 345, 59000},
    {300000, 350, 60000}, {310000, 355, 61000}, {320000, 360, 62000}, {330000, 365, 63000}, {340000, 370, 64000},
    {350000, 375, 65000}, {360000, 380, 66000}, {370000, 385, 67000}, {380000, 390, 68000}, {400000, 400, 70000},
}};

// The columns hold 32 bits; a longer number typed into a box is refused
// when saving, and here must not overflow the arithmetic meanwhile.
qint64 A32Bit(qint64 n)
{
    return std::clamp<qint64>(n, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

}  // namespace

qint64 EsperienzaCalcolata(qint64 livello, qint64 bonus)
{
    bonus = A32Bit(bonus);
    // A negative bonus is the experience itself: -500 returns 500, with no level check and no
    // table lookup. Clamping first keeps the negation of the lowest value in range.
    if (bonus < 0)
        return -bonus;
    if (livello < 1 || livello > qint64(TabellaEsperienza.size()))
        return 0;
    // Level 1 reads row 0, level 70 the last row.
    const LivelloEsperienza& l = TabellaEsperienza[size_t(livello - 1)];
    // 4.5 * level is whole or a half; a half goes to the even neighbour,
    // as the game rounds it.
    const auto a = qint64(std::nearbyint(4.5 * double(livello) + double(bonus)));
    // Level 3, bonus 0: 4.5 * 3 = 13.5 rounds to 14, so the result is 35 + 3 * 14 + 25 * 0 = 77.
    // Level 1 rounds 4.5 to 4, giving 10 + 4 = 14.
    return l.base + l.moltiplicatore * a + l.fattore * bonus;
}

float DannoMedioAttacco(qint64 dadi, qint64 facce, qint64 bonus)
{
    // The mean of one die with F faces is (F + 1) / 2. Two six-faced dice plus 3 give 3.5 * 2 + 3
    // = 10.
    return (float(A32Bit(facce)) + 1.0F) / 2.0F * float(A32Bit(dadi)) + float(A32Bit(bonus));
}

float DannoMedioRound(qint64 dadi, qint64 facce, qint64 bonus, qint64 attacchi)
{
    return DannoMedioAttacco(dadi, facce, bonus) * float(A32Bit(attacchi));
}

QString TestoDanno(float danno)
{
    std::array<char, 32> testo{};
    // to_chars with no format writes the shortest text that reads back as the same float. The
    // buffer is not zero-terminated, so the length comes from r.ptr.
    const std::to_chars_result r = std::to_chars(testo.data(), testo.data() + testo.size(), danno);
    return QString::fromLatin1(testo.data(), r.ptr - testo.data());
}

}  // namespace nolk
