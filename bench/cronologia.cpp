// The history of actions: what recording adds to a room save, how long an
// undo and a redo of that save take, and the undo of a full zone's
// renumbering inside the large world.

#include "history/cronologia.h"
#include "rooms/stanze.h"
#include "store/database.h"
#include "store/registrazione.h"
#include "support/mondo_casuale.h"
#include "zones/rinumera.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace nolk;

namespace {

double Ms(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// One save of the room `vnum` with a title that differs from the last, as
// the room window stores it: read, changed, written, committed.
double SalvaUnaVolta(const QString& db, qint64 vnum, int giro, Database::Modo modo)
{
    QElapsedTimer t;
    t.start();
    Database d(db, modo);
    std::optional<Stanza> s = TrovaStanza(d, vnum);
    s->titolo = QStringLiteral("Titolo %1").arg(giro);
    SalvaStanza(d, *s);
    d.azione(QStringLiteral("Salvata la stanza %1").arg(vnum));
    d.commit();
    return Ms(t);
}

}  // namespace

// Prints `salva.senza.cronologia`, `salva.con.cronologia` (medians of 41
// saves of one room, alternated so the disk treats both alike), their ratio,
// and `annulla.salva`/`ripeti.salva` (medians of 21), on a copy of the
// world at `percorsoDb` in `cartella`; the same three with `.piena` with a
// history full to its bounds. Then `rinumera.zona.registrata`,
// `annulla.rinumera.zona` and `ripeti.rinumera.zona` for a full zone added
// to the world (100 rooms, mobs and objects with their loads).
bool MisuraCronologia(const QString& percorsoDb, const QString& cartella, qint64 stanza, const QString& etichetta,
                      void (*figura)(const QString&, double, const char*))
{
    const QDir dir(cartella);
    const QString lavoro = dir.filePath(QStringLiteral("cronologia.mdb"));
    QFile::remove(lavoro);
    if (!QFile::copy(percorsoDb, lavoro))
        return false;
    // Saves without and with recording, taken alternately; `giro` keeps
    // every title new, so each save changes the row.
    int giro = 0;
    const auto salva = [&](std::vector<double>& senza, std::vector<double>& con) {
        for (int i = 0; i < 41; ++i) {
            senza.push_back(SalvaUnaVolta(lavoro, stanza, giro++, Database::Modo::SenzaCronologia));
            con.push_back(SalvaUnaVolta(lavoro, stanza, giro++, Database::Modo::Scrittura));
        }
    };
    std::vector<double> senza, con, annulla, ripeti;
    salva(senza, con);
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        if (!Annulla(lavoro).riuscito)
            return false;
        annulla.push_back(Ms(t));
        t.restart();
        if (!Ripeti(lavoro).riuscito)
            return false;
        ripeti.push_back(Ms(t));
    }
    figura(QStringLiteral("salva.senza.cronologia.%1").arg(etichetta), Mediana(senza), "ms");
    figura(QStringLiteral("salva.con.cronologia.%1").arg(etichetta), Mediana(con), "ms");
    figura(QStringLiteral("rapporto.salva.cronologia.%1").arg(etichetta), Mediana(con) / Mediana(senza), "x");
    figura(QStringLiteral("annulla.salva.%1").arg(etichetta), Mediana(annulla), "ms");
    figura(QStringLiteral("ripeti.salva.%1").arg(etichetta), Mediana(ripeti), "ms");

    // A builder who has worked a while has a full history: every save then
    // also drops the oldest action. Filled to just under both bounds with
    // actions of 20,000 bytes, older than the saves above.
    {
        Database d(lavoro, Database::Modo::SenzaCronologia);
        d.esegui(std::string_view("DELETE FROM Cronologia"));
        Query q =
            d.prepara(std::string_view("INSERT INTO Cronologia (Quando, Etichetta, Annullata, Dimensione, "
                                       "Modifiche) VALUES ('2026-01-01T00:00:00.000Z', ?, 0, 20000, "
                                       "randomblob(20000))"));
        for (int i = 0; i < MassimoAzioni - 1; ++i)
            q.esegui({QStringLiteral("Azione %1").arg(i)});
        d.commit();
    }
    std::vector<double> senzaPiena, conPiena;
    salva(senzaPiena, conPiena);
    figura(QStringLiteral("salva.senza.cronologia.piena.%1").arg(etichetta), Mediana(senzaPiena), "ms");
    figura(QStringLiteral("salva.con.cronologia.piena.%1").arg(etichetta), Mediana(conPiena), "ms");
    figura(QStringLiteral("rapporto.salva.cronologia.piena.%1").arg(etichetta), Mediana(conPiena) / Mediana(senzaPiena),
           "x");

    test::ParametriMondoCasuale p;
    p.seme = 990;
    p.zone = 1;
    p.primaZona = 990;
    p.mobPerZona = 100;
    p.oggettiPerZona = 100;
    p.caricamentiMobPerZona = 100;
    p.caricamentiOggettiPerZona = 100;
    test::GeneraMondoCasuale(lavoro, p);
    QElapsedTimer t;
    t.start();
    {
        Database d(lavoro);
        if (RinumeraZona(d, 990, QStringLiteral("991"), true) != EsitoRinumera::Rinumerata)
            return false;
        d.azione(QStringLiteral("Rinumerata la zona 990 in 991"));
        d.commit();
    }
    figura(QStringLiteral("rinumera.zona.registrata.%1").arg(etichetta), Ms(t), "ms");
    t.restart();
    const EsitoCronologia indietro = Annulla(lavoro);
    figura(QStringLiteral("annulla.rinumera.zona.%1").arg(etichetta), Ms(t), "ms");
    t.restart();
    const EsitoCronologia avanti = Ripeti(lavoro);
    figura(QStringLiteral("ripeti.rinumera.zona.%1").arg(etichetta), Ms(t), "ms");
    QFile::remove(lavoro);
    return indietro.riuscito && avanti.riuscito && indietro.elemento.vnum == 990;
}
