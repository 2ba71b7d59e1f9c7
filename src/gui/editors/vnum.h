#pragma once

#include "store/zone.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace nolk {

// The change of vnum shared by the room, mob and object windows: asks the
// new number ("Inserisci il vnum nuovo."), lets `cambia` try it and tells
// why it was refused. An empty answer, anything but a whole number, a
// negative number or the current vnum ends it silently. Returns the result
// of `cambia`, or nothing when it was not called or answered nothing (a
// failure it has reported).
using ProvaVnum = std::function<std::optional<EsitoCambioVnum>(qint64)>;
std::optional<EsitoCambioVnum> ChiediCambioVnum(QWidget* finestra, qint64 attuale, const ProvaVnum& cambia);

// The same, with `cambia` run as one action of the window (Scrivi), stored
// when the vnum changed. Returns the outcome with the vnum tried, or nothing
// when nothing was tried or the database failed (reported then).
struct CambioVnum {
    EsitoCambioVnum esito;
    qint64 nuovo;
};
std::optional<CambioVnum> CambiaVnumNelDatabase(QWidget* finestra, qint64 attuale,
                                                const std::function<EsitoCambioVnum(Database&, qint64)>& cambia);
// The words of the question and of the refusal of a used number, where a
// window speaks of its numbers in its own way (the shops).
struct TestiCambioVnum {
    QString domanda;
    QString titolo;
    QString giaUsato;
};
// The same with the window's own words; `attuale` is empty when no element
// is shown (the box then starts empty and any number is a change).
std::optional<EsitoCambioVnum> ChiediCambioVnum(QWidget* finestra, std::optional<qint64> attuale,
                                                const TestiCambioVnum& testi, const ProvaVnum& cambia);

}  // namespace nolk
