// Browsing in the shop editor on a large workspace: a click on the next row
// of the shop list. It writes the shop on screen, reads the clicked one with
// the labels of its sold objects, and rebuilds the zone's shop list with the
// names of every keeper and room, through the real window on the offscreen
// platform.

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/shops/frmNegozi.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <vector>

using namespace nolk;

// Median time in milliseconds of "show the next shop of the list" over 50
// clicks in zone `zona` of the workspace at `percorsoDb`, going round the
// list. Needs a QApplication; 0 when the zone has fewer than two shops.
double MostraNegozioSuccessivo(const QString& percorsoDb, qint64 zona)
{
    constexpr int volte = 50;
    Impostazioni& s = impostazioni();
    const QString percorsoPrima = s.PercorsoDB;
    s.PercorsoDB = percorsoDb;
    s.ZonaCorrente = zona;
    dialoghi().attivaModalitaTest();

    std::vector<double> tempi;
    {
        frmNegozi finestra;
        finestra.show();
        auto* elenco = finestra.findChild<QListWidget*>(QStringLiteral("lstElencoNegozi"));
        for (int i = 1; elenco->count() > 1 && i <= volte; ++i) {
            QElapsedTimer t;
            t.start();
            elenco->setCurrentRow(i % elenco->count());
            tempi.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    dialoghi().disattivaModalitaTest();
    s.PercorsoDB = percorsoPrima;
    std::sort(tempi.begin(), tempi.end());
    return tempi.empty() ? 0 : tempi[tempi.size() / 2];
}
