#pragma once

// The finish every window gets: sizes that fit the smallest screen the
// program accepts, accessible names, a Tab chain without dead stops, and
// lists whose current row is always the highlighted one.

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace nolk {

// The smallest screen start-up accepts.
inline constexpr QSize SchermoMinimo{800, 600};

// What a window manager adds round a window: borders and a title bar. The
// real frame is known only once the window is on screen, so sizes are
// planned with this allowance (a generous one: title bars of common desktop
// themes are 20 to 30 pixels tall).
inline constexpr QMargins CorniceStimata{6, 32, 6, 6};

// Gives a top-level window `preferita` as its size, reduced to what the
// screen it will appear on has room for with its frame, but never below
// what its layout needs; then centres it there. A larger screen keeps the
// preferred size and the user may enlarge the window.
void DimensionaPerSchermo(QWidget* finestra, QSize preferita);
// The same for a screen whose free area (without panels) is `area`.
void DimensionaPerSchermo(QWidget* finestra, QSize preferita, const QRect& area);

// Applies the keyboard and accessibility rules to a window built from its
// form. Call it at the end of the constructor:
// - every text box, list, drop-down list, check box and button without an
//   accessible name gets one: the text of its buddy label, else its tooltip,
//   else its own caption;
// - read-only text boxes leave the Tab chain (a click still reaches them,
//   so their text can be copied): there is nothing to type there;
// - a list takes a Tab stop only while it has rows, since an empty list has
//   no row to show the focus on; the list that has the focus shows its
//   selected row in the highlight colour, the others in grey.
void RifinisciFinestra(QWidget* finestra);

// For a list whose current row drives the rest of the window: the current
// row is always shown selected. Tabbing into the list makes its first row
// current (and fills what depends on it), and a click on empty space would
// take the highlight away while the window still shows that row; both now
// keep the highlight on the row the window shows.
void ListaGuida(QListWidget* lista);

// Makes a text box at least wide enough to show `campione` whole, such as
// the starting text a new element puts there.
void LarghezzaPerTesto(QLineEdit* casella, const QString& campione);

// The name of a field as its label shows it, without the mnemonic "&" and
// the final ":" ("&Nome:" is "Nome").
QString NomeCampo(const QLabel* etichetta);

}  // namespace nolk
