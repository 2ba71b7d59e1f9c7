// Comparing two copies of a large world, the review of a handover: one with
// a few changes scattered over it, and merging one of its zones back.

#include "compare/confronto.h"
#include "compare/unione.h"
#include "store/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <ctime>

using namespace nolk;

// The shortest of three comparisons of the world at `percorsoDb` with a
// copy in `cartella` holding a changed title, a changed mob level and an
// added reset row, in milliseconds; negative on failure or when the
// comparison finds anything but those three. `unione` receives the
// shortest of three merges of one zone of the copy back into the world,
// each rolled back. `cpu` receives the processor time of the shortest
// comparison: on a shared machine the wall clock says more about the
// neighbours than about the comparison.
double ConfrontaMondi(const QString& percorsoDb, const QString& cartella, qint64 zona, double& unione, double& cpu)
{
    const QString copia = QDir(cartella).filePath(QStringLiteral("confronto.nolk"));
    QFile::remove(copia);
    if (!QFile::copy(percorsoDb, copia))
        return -1;
    {
        Database db(copia);
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Cambiato' WHERE Vnum = ?"), {zona * 100 + 5});
        db.esegui(QStringLiteral("UPDATE Mob SET livello = livello + 1 WHERE Vnum = ?"), {zona * 100 + 7});
        db.esegui(QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum) VALUES (?, ?, ?)"),
                  {zona, zona * 100 + 5, zona * 100 + 7});
        db.commit();
    }
    double meglio = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const std::clock_t inizio = std::clock();
        const EsitoConfronto esito = ConfrontaFile(percorsoDb, copia, std::nullopt);
        const double ms = t.nsecsElapsed() / 1e6;
        const double msCpu = double(std::clock() - inizio) * 1000.0 / CLOCKS_PER_SEC;
        if (!esito.rifiuto.isEmpty() || esito.differenze.size() != 3)
            return -1;
        if (meglio < 0 || ms < meglio) {
            meglio = ms;
            cpu = msCpu;
        }
    }
    unione = -1;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const ZonaInArrivo arrivo(copia, zona, std::nullopt);
        if (!arrivo.rifiuto().isEmpty())
            return -1;
        Database db(percorsoDb);
        UnisciZona(db, arrivo, true);
        const double ms = t.nsecsElapsed() / 1e6;
        unione = unione < 0 ? ms : std::min(unione, ms);
    }
    QFile::remove(copia);
    return meglio;
}
