#pragma once

// The colours of doors and keys, shared by the exits panel's pictures and
// the zone map, so that a door reads the same in both.

#include <QColor>

namespace nolk {

inline const QColor ColoreLegno(139, 90, 43);
inline const QColor ColoreLegnoScuro(92, 56, 22);
inline const QColor ColoreOro(214, 160, 20);
inline const QColor ColoreOroScuro(130, 92, 0);

}  // namespace nolk
