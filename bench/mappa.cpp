// The zone map's layout on the large world: one zone as the window opens
// it (its own connection, the reading and the layout), the layout alone,
// and every zone of the world one after the other on one connection.

#include "mappa.h"

#include "map/mappa.h"
#include "store/database.h"

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <vector>

using namespace nolk;

namespace {

template <typename F>
double medianaMs(int volte, F&& f)
{
    std::vector<double> tempi;
    for (int i = 0; i < volte; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        tempi.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}

}  // namespace

MisureMappa MisuraMappa(const QString& percorsoDb, qint64 zona, qint64 prima, qint64 ultima)
{
    MisureMappa m;
    m.zona = medianaMs(20, [&] {
        Database db(percorsoDb);
        LeggiMappa(db, zona);
    });
    DatiMappa dati;
    {
        Database db(percorsoDb);
        dati = LeggiMappa(db, zona);
    }
    m.stanzeZona = dati.stanze.size();
    m.disponi = medianaMs(20, [&] { Disponi(dati); });
    // On a shared machine the wall clock also counts the time others had
    // the processor: the processor time of the last run is given too.
    m.tutte = medianaMs(3, [&] {
        const std::clock_t inizio = std::clock();
        Database db(percorsoDb);
        m.storti = 0;
        for (qint64 z = prima; z <= ultima; ++z)
            m.storti += LeggiMappa(db, z).disposizione.storti.size();
        m.tutteProcessore = double(std::clock() - inizio) * 1000.0 / CLOCKS_PER_SEC;
    });
    return m;
}
