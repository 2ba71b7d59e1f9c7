// The mob statistics on a large workspace: "Esegui ricerca" with every
// filter on "TUTTE", the search that lists every mob of every zone, through
// the real window on the offscreen platform: the query, the result list
// filled with one row per mob.

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/mobs/frmMobStatistiche.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <vector>

using namespace nolk;

// Median time in milliseconds of the unfiltered search over 5 runs in the
// workspace at `percorsoDb`; `trovati` receives how many mobs it listed.
// Needs a QApplication.
double CercaTuttiIMob(const QString& percorsoDb, int& trovati)
{
    constexpr int volte = 5;
    Impostazioni& s = impostazioni();
    const QString percorsoPrima = s.PercorsoDB;
    s.PercorsoDB = percorsoDb;
    dialoghi().attivaModalitaTest();

    std::vector<double> tempi;
    {
        frmMobStatistiche finestra;
        finestra.show();
        auto* cerca = finestra.findChild<QAbstractButton*>(QStringLiteral("CmdQuery"));
        auto* lista = finestra.findChild<QListWidget*>(QStringLiteral("lstMob"));
        for (int i = 0; i < volte; ++i) {
            QElapsedTimer t;
            t.start();
            cerca->click();
            tempi.push_back(t.nsecsElapsed() / 1e6);
        }
        trovati = lista->count();
    }
    dialoghi().disattivaModalitaTest();
    s.PercorsoDB = percorsoPrima;
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}
