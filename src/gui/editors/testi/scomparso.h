#pragma once

#include <QtGlobal>
#include <functional>

class QDialog;

namespace nolk {

class Database;

// One write of a screen that stores into an element (a room, a mob, an
// object): `scrivi` returns false when no element has that vnum any more.
// True when it was stored. When the element has gone the builder is told
// and the screen closes, since there is nothing left to store into; a
// database failure is reported and the screen stays, so nothing typed is
// lost.
bool ScriviNellElemento(QDialog* finestra, qint64 vnum, const std::function<bool(Database&)>& scrivi);

}  // namespace nolk
