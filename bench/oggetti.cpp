// The object statistics on a large workspace: "Esegui ricerca" with no
// filter, through the real window on the offscreen platform. It reads every
// object of every zone, works out the armour, damage and to-hit figures of
// each and fills the result list.

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/objects/frmOggettiStatistiche.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

using namespace nolk;

// Median time in milliseconds of ten searches of the workspace at
// `percorsoDb`, ordered by damage, the order that needs the most work per
// object. Needs a QApplication.
double CercaStatisticheOggetti(const QString& percorsoDb)
{
    constexpr int volte = 10;
    Impostazioni& s = impostazioni();
    const QString percorsoPrima = s.PercorsoDB;
    s.PercorsoDB = percorsoDb;
    // Nothing here should ask anything; if it did, the benchmark must not
    // wait for a human.
    dialoghi().attivaModalitaTest();

    std::vector<double> tempi;
    {
        frmOggettiStatistiche finestra;
        finestra.show();
        finestra.findChild<QComboBox*>(QStringLiteral("cmbOrdina"))->setCurrentIndex(2);
        auto* cerca = finestra.findChild<QAbstractButton*>(QStringLiteral("cmdCerca"));
        for (int i = 0; i < volte; ++i) {
            QElapsedTimer t;
            t.start();
            cerca->click();
            tempi.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    dialoghi().disattivaModalitaTest();
    s.PercorsoDB = percorsoPrima;
    std::sort(tempi.begin(), tempi.end());
    return tempi.empty() ? 0 : tempi[tempi.size() / 2];
}
