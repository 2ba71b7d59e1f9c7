#pragma once

// The shop's price factors: what the shop file writes and what the shop
// window's two percentage controls show. Both go through whole tenths, so
// that a factor the window stored (1.5, 0.7) comes back as the same tenths
// and is written as the same text.

#include <QString>
#include <QtGlobal>

namespace nolk {

// A shop price factor as the shop file holds it: the whole part, ".", and
// the tenths digit truncated (1.25 gives 1.2, 2 gives 2.0). Decided on the
// shortest decimal text of the stored value, so a stored 1.2 (in binary a
// hair below it) still gives 1.2 and never 1.1.
QString FattorePrezzo(double valore);

// The factor in whole tenths, truncated as the shop file writes it (1.5
// gives 15, 1.25 gives 12, -0.5 gives -5). Factors too large for any
// control saturate.
qint64 DecimiFattore(double valore);
// The factor of a number of tenths: 7 gives the double nearest to 0.7, the
// one that reads back as 7 tenths.
double FattoreDaDecimi(qint64 decimi);

// The limits of the window's controls, in tenths: selling 0 % to 400 %,
// buying 10 % to 100 %.
inline constexpr qint64 DecimiVenditaMinimi = 0;
inline constexpr qint64 DecimiVenditaMassimi = 40;
inline constexpr qint64 DecimiAcquistoMinimi = 1;
inline constexpr qint64 DecimiAcquistoMassimi = 10;

}  // namespace nolk
