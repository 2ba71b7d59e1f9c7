/*
 * Helpers shared by the calculator windows: they colour a box as a result or an input, move the
 * caret into a box both at once and again after the current event, and widen a window to fit its
 * title.
 */
#include "utilities/calcolatrici.h"

#include <QColor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>
#include <algorithm>

namespace nolk {

void MostraComeRisultato(QLineEdit* casella, bool risultato)
{
    casella->setReadOnly(risultato);
    QPalette p = casella->palette();
    p.setColor(QPalette::Base, risultato ? QColor(0xC0, 0xFF, 0xC0) : QColor(Qt::white));
    // The text stays black on either colour, whatever the desktop's theme.
    p.setColor(QPalette::Text, QColor(Qt::black));
    casella->setPalette(p);
}

void PortaIlFuoco(QLineEdit* casella, bool selezionaTutto)
{
    const auto porta = [casella, selezionaTutto] {
        if (selezionaTutto)
            casella->selectAll();
        casella->setFocus();
    };
    porta();
    // The delayed call runs once the pending event is handled, taking the focus back if the
    // option's handler moved it.
    QTimer::singleShot(0, casella, porta);
}

void LarghezzaPerDidascalia(QWidget* finestra)
{
    QFont grassetto = finestra->font();
    grassetto.setBold(true);
    constexpr int IconaEPulsanti = 120;
    const int larghezza = QFontMetrics(grassetto).horizontalAdvance(finestra->windowTitle()) + IconaEPulsanti;
    finestra->setMinimumWidth(std::max(finestra->minimumWidth(), larghezza));
}

}  // namespace nolk
