// The reset simulator: 1,000 runs of a day of play (48 resets) of a 100-room
// zone with 130 reset rows, and the same on a zone of the generated world.

#include "simulation/simulazione.h"
#include "resets/caricamenti.h"
#include "store/database.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

using namespace nolk;

namespace {

double TempoSimulazione(const ResetZona& zona)
{
    ParametriSimulazione p;
    p.reset = 48;
    p.prove = 1000;
    p.prelievo = 30;
    p.uccisioni = 30;
    std::vector<double> tempi;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        SimulaReset(zona, p);
        tempi.push_back(t.nsecsElapsed() / 1e6);
    }
    return *std::min_element(tempi.begin(), tempi.end());
}

int Righe(const ResetZona& z)
{
    int n = 0;
    for (const CaricoMobSimulato& m : z.mob) {
        n += 1 + static_cast<int>(m.oggetti.size());
        for (const OggettoSuMobSimulato& o : m.oggetti)
            n += static_cast<int>(o.contenuti.size());
    }
    for (const CaricoOggettoSimulato& o : z.oggetti)
        n += 1 + static_cast<int>(o.contenuti.size());
    return n;
}

}  // namespace

// A zone built in code: 40 mob loads over 100 rooms, most with something
// worn or carried, 33 object loads, some by percentages, and containers.
double SimulaZonaSintetica(int& righe)
{
    ResetZona z;
    z.zona = 50;
    qint64 id = 0;
    for (int i = 0; i < 40; ++i) {
        CaricoMobSimulato m{++id, 5000 + i % 25, 5000 + (i * 7) % 100, 1 + i % 3, {}};
        if (i % 4 != 3)
            m.oggetti.push_back({5000 + i % 30, true, 16, {1 + i % 4, {}}, {}});
        if (i % 3 == 0)
            m.oggetti.push_back({5030 + i % 10, false, 0, {MaxPercentuale, {60, 30, 10}}, {}});
        if (i % 10 == 0)
            m.oggetti.back().contenuti.push_back({5045, {5, {}}});
        z.mob.push_back(std::move(m));
    }
    for (int i = 0; i < 33; ++i) {
        CaricoOggettoSimulato o{++id, 5050 + i % 35, 5000 + (i * 13) % 100, 1 + i % 2, {1 + i % 5, {}}, {}};
        if (i % 5 == 0)
            o.repop = {MaxPercentuale, {100, 50, 25}};
        if (i % 8 == 0)
            for (int c = 0; c < (i == 32 ? 1 : 2); ++c)
                o.contenuti.push_back({5090 + c, {3, {}}});
        z.oggetti.push_back(std::move(o));
    }
    z.fissi = {5050, 5058};
    righe = Righe(z);
    return TempoSimulazione(z);
}

double SimulaZonaDelMondo(const QString& percorsoDb, qint64 zona, int& righe)
{
    ResetZona z;
    {
        Database d(percorsoDb);
        z = LeggiResetZona(d, zona);
    }
    righe = Righe(z);
    return TempoSimulazione(z);
}
