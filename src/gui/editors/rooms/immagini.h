#pragma once

// The small pictures of the room window, painted in code so that they stay
// sharp at any scale and need no image files: the door kinds and the marks
// of the exits panel, and the indicators of a special procedure and a
// mudprog.

#include "rooms/uscite.h"

#include <QPixmap>

namespace nolk {

// The side of the exit pictures, in pixels.
inline constexpr int LatoFiguraUscita = 20;

QPixmap ImmaginePorta(FiguraPorta figura);
QPixmap ImmagineWilderness();
QPixmap ImmagineDescrizioneUscita();
// A rounded badge with a short text: filled and green when `presente`,
// pale and grey when not.
QPixmap ImmagineIndicatore(const QString& sigla, bool presente);

}  // namespace nolk
