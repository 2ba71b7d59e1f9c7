// The chart page of the mob statistics on a large workspace: every mob of
// the world read, set as a point and drawn, through the real window on the
// offscreen platform.

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/graficopunti.h"
#include "editors/mobs/frmMobStatistiche.h"

#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <vector>

using namespace nolk;

// Median time in milliseconds of showing the chart page and drawing it, in
// a new window each time, and of switching the figure on the page shown
// (the points are read once per window). `punti` is how many were drawn.
// Needs a QApplication.
double DisegnaGraficoMob(const QString& percorsoDb, int& punti, double& cambio)
{
    Impostazioni& s = impostazioni();
    const QString percorsoPrima = s.PercorsoDB;
    s.PercorsoDB = percorsoDb;
    dialoghi().attivaModalitaTest();
    std::vector<double> tempi, cambi;
    for (int i = 0; i < 5; ++i) {
        frmMobStatistiche finestra;
        finestra.resize(780, 560);
        finestra.show();
        auto* pagine = finestra.findChild<QTabWidget*>(QStringLiteral("tabPagine"));
        QElapsedTimer t;
        t.start();
        pagine->setCurrentIndex(1);
        finestra.grafico()->vista()->grab();
        tempi.push_back(t.nsecsElapsed() / 1e6);
        punti = finestra.grafico()->numeroPunti();
        t.restart();
        finestra.grafico()->scelta()->setCurrentIndex(1);
        finestra.grafico()->vista()->grab();
        cambi.push_back(t.nsecsElapsed() / 1e6);
    }
    dialoghi().disattivaModalitaTest();
    s.PercorsoDB = percorsoPrima;
    std::sort(tempi.begin(), tempi.end());
    std::sort(cambi.begin(), cambi.end());
    cambio = cambi[cambi.size() / 2];
    return tempi[tempi.size() / 2];
}
