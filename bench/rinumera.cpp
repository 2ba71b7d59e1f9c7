// Renumbering a full zone inside a large world, staff edition: the zone's
// hundred rooms, mobs and objects with their loads move, and every other
// zone's references are looked up.

#include "zones/rinumera.h"
#include "store/database.h"
#include "support/mondo_casuale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

using namespace nolk;

// The shortest of three runs in milliseconds, each on a fresh copy of the
// world at `percorsoDb` with a full zone 990 added; negative on failure.
// The copies go into `cartella`.
double RinumeraZonaPiena(const QString& percorsoDb, const QString& cartella)
{
    const QDir dir(cartella);
    const QString piena = dir.filePath(QStringLiteral("zona_piena.mdb"));
    const QString lavoro = dir.filePath(QStringLiteral("rinumera.mdb"));
    QFile::remove(piena);
    if (!QFile::copy(percorsoDb, piena))
        return -1;
    test::ParametriMondoCasuale p;
    p.seme = 990;
    p.zone = 1;
    p.primaZona = 990;
    p.mobPerZona = 100;
    p.oggettiPerZona = 100;
    p.caricamentiMobPerZona = 100;
    p.caricamentiOggettiPerZona = 100;
    test::GeneraMondoCasuale(piena, p);

    double meglio = -1;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(lavoro);
        if (!QFile::copy(piena, lavoro))
            return -1;
        QElapsedTimer t;
        t.start();
        Database db(lavoro);
        if (RinumeraZona(db, 990, QStringLiteral("991"), true) != EsitoRinumera::Rinumerata)
            return -1;
        db.commit();
        const double ms = t.nsecsElapsed() / 1e6;
        meglio = meglio < 0 ? ms : std::min(meglio, ms);
    }
    QFile::remove(lavoro);
    QFile::remove(piena);
    return meglio;
}
