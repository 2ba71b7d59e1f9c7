#pragma once

#include "rooms/stanze.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace nolk {

// The change of vnum shared by the room, mob and object windows: asks the
// new number ("Inserisci il vnum nuovo."), lets `cambia` try it and tells
// why it was refused. An empty answer, anything but a whole number, a
// negative number or the current vnum ends it silently. Returns the result
// of `cambia`, or nothing when it was not called.
std::optional<EsitoCambioVnum> ChiediCambioVnum(QWidget* finestra, qint64 attuale,
                                                const std::function<EsitoCambioVnum(qint64)>& cambia);

// The same, with `cambia` run in a transaction of the workspace database
// that is committed when the vnum changed. Returns the outcome with the vnum
// tried, or nothing when nothing was tried. A failure of the database
// throws, as it does for the window's other actions.
struct CambioVnum {
    EsitoCambioVnum esito;
    qint64 nuovo;
};
std::optional<CambioVnum> CambiaVnumNelDatabase(QWidget* finestra, qint64 attuale,
                                                const std::function<EsitoCambioVnum(Database&, qint64)>& cambia);

}  // namespace nolk
