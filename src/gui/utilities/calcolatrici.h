#pragma once

class QLineEdit;
class QWidget;

namespace nolk {

// The calculators show which boxes are theirs to fill: a result box is
// locked and light green, a box the user types into is unlocked and white.
void MostraComeRisultato(QLineEdit* casella, bool risultato);

// Puts the caret in the box the user types into next, after a change of
// direction. An arrow key that changes the direction gives the focus back
// to the option it reached once the option's own handler has run, so the
// box takes it again as soon as the event is over.
void PortaIlFuoco(QLineEdit* casella, bool selezionaTutto);

// Widens a small window so that the title bar shows its whole caption: the
// calculators' layouts alone are narrower than their titles, which window
// managers then cut short. Allows for a bold title font, the window icon and
// the title bar buttons.
void LarghezzaPerDidascalia(QWidget* finestra);

}  // namespace nolk
