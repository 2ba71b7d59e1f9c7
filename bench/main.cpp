// Times export, import and the reads behind browsing on a generated large
// world, and prints one "name value unit" figure per line for scripts.
//
//   nolk-bench [--zone N[,N...]] [--forme F[,F...]] [--solo mappa|cronologia|controlla|cerca] [--cartella DIR]
//
// Each size in --zone (default 75,150,300: 7,500 to 30,000 rooms) of each
// shape of world in --forme (default all: tipico, stanze-ricche,
// molte-extra) gets a fresh workspace, so the figures of the sizes can be
// compared for linearity. --solo mappa generates the worlds and times only
// the zone map; --solo cronologia the recording and undo of actions;
// --solo controlla the export and the zone check, --solo cerca
// the search (both may be given, comma separated).
// Export and import are also set against SQLite's own shell moving the same
// world (.dump, and loading that dump), when sqlite3 is on the PATH.

#include "mappa.h"

#include "check/controllo.h"
#include "search/indice.h"
#include "search/ricerca.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/ricerche.h"
#include "store/riferimenti.h"
#include "store/zone.h"
#include "support/mondo_casuale.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/import/importa.h"

#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace nolk;

double MostraStanzaSuccessiva(const QString& percorsoDb, qint64 zona);            // stanze.cpp
double CercaTuttiIMob(const QString& percorsoDb, int& trovati);                   // mob.cpp
double CercaStatisticheOggetti(const QString& percorsoDb);                        // oggetti.cpp
double MostraNegozioSuccessivo(const QString& percorsoDb, qint64 zona);           // negozi.cpp
double RinumeraZonaPiena(const QString& percorsoDb, const QString& cartella);     // rinumera.cpp
double SimulaZonaSintetica(int& righe);                                           // simulazione.cpp
double SimulaZonaDelMondo(const QString& percorsoDb, qint64 zona, int& righe);    // simulazione.cpp
double DisegnaGraficoMob(const QString& percorsoDb, int& punti, double& cambio);  // grafici.cpp
double ConfrontaMondi(const QString& percorsoDb, const QString& cartella, qint64 zona, double& unione,
                      double& cpu);                                                        // confronto.cpp
double CercaNellaFinestra(const QString& percorsoDb, const QString& cercato, int& righe);  // ricerca.cpp
bool MisuraCronologia(const QString& percorsoDb, const QString& cartella, qint64 stanza, const QString& etichetta,
                      void (*figura)(const QString&, double, const char*));  // cronologia.cpp

namespace {

QTextStream out(stdout);

void figura(const QString& nome, double valore, const char* unita)
{
    out << nome << ' ' << QString::number(valore, 'f', valore < 10 ? 3 : 1) << ' ' << unita << Qt::endl;
}

double picoMemoriaMB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// The processor time of this process in milliseconds: on a machine shared
// with other work it says what an action costs better than the clock does.
double tempoProcessore()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
}

template <typename F>
double processore(F&& f)
{
    const double prima = tempoProcessore();
    f();
    return tempoProcessore() - prima;
}

template <typename F>
double millisecondi(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The shortest of a few runs of a long action, in milliseconds: on a shared
// machine the shortest is the one least disturbed by everything else. `prima`
// runs before each, untimed.
constexpr int Ripetizioni = 3;
template <typename P, typename F>
double migliore(P&& prima, F&& f)
{
    double meglio = -1;
    for (int i = 0; i < Ripetizioni; ++i) {
        prima();
        const double t = f();
        if (t < 0)
            return t;
        meglio = meglio < 0 ? t : std::min(meglio, t);
    }
    return meglio;
}

// Median of repeated runs of a short action, in milliseconds.
template <typename F>
double mediana(int volte, F&& f)
{
    std::vector<double> tempi;
    for (int i = 0; i < volte; ++i)
        tempi.push_back(millisecondi(f));
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}

bool importaSei(const QString& db, const QString& cartella, const QString& base)
{
    Database d(db);
    for (TipoFileMondo tipo : {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti, TipoFileMondo::Negozi,
                               TipoFileMondo::Zone}) {
        const EsitoImportazione e =
            ImportaFileMondo(tipo, QDir(cartella).filePath(base + EstensioneFileMondo(tipo)), d);
        if (!e.riuscito()) {
            QTextStream(stderr) << "import fallito: " << e.errore->file << ':' << e.errore->riga << ": "
                                << e.errore->motivo << Qt::endl;
            return false;
        }
    }
    d.commit();
    return true;
}

// What showing one room reads: the room, its exits and extra descriptions,
// its mob and object loads and the room list of its zone, each action with
// its own connection as the editor does.
void leggiStanza(const QString& db, qint64 vnum, qint64 zona)
{
    Database d(db);
    Query r = d.esegui(QStringLiteral("SELECT * FROM Room WHERE Vnum = ?"), {vnum});
    r.next();
    Query u = d.esegui(QStringLiteral("SELECT * FROM RoomExit WHERE Vnum = ? ORDER BY Dir"), {vnum});
    while (u.next()) {
    }
    Query x = d.esegui(QStringLiteral("SELECT * FROM RoomDescr WHERE Vnum = ? ORDER BY ID"), {vnum});
    while (x.next()) {
    }
    MobCaricati(d, vnum);
    OggettiCaricati(d, vnum);
    PorteChiuse(d, vnum);
    StanzeZona(d, zona);
}

// Runs the sqlite3 shell on `db` with `comando` as its input (a file, or
// nothing), its output into `uscita` when given; the time in milliseconds, or
// a negative value when the shell is missing or failed.
double sqlite3(const QString& db, const QStringList& argomenti, const QString& ingresso, const QString& uscita)
{
    QProcess p;
    if (!ingresso.isEmpty())
        p.setStandardInputFile(ingresso);
    if (!uscita.isEmpty())
        p.setStandardOutputFile(uscita);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), QStringList{db} + argomenti);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

// The same world moved by SQLite's own shell: the dump of the workspace is
// what the export is measured against, loading that dump into a new file
// what the import is measured against.
void confrontoSqlite(const QDir& dir, const QString& db, const QString& etichetta, double esporta, double importa)
{
    const QString dump = dir.filePath(QStringLiteral("dump.sql"));
    const QString caricato = dir.filePath(QStringLiteral("caricato.mdb"));
    const double tempoDump = migliore([] {}, [&] { return sqlite3(db, {QStringLiteral(".dump")}, QString(), dump); });
    const double tempoCarica =
        migliore([&] { QFile::remove(caricato); }, [&] { return sqlite3(caricato, {}, dump, QString()); });
    if (tempoDump < 0 || tempoCarica < 0) {
        QTextStream(stderr) << "sqlite3 assente o fallito: confronto saltato" << Qt::endl;
        return;
    }
    figura(QStringLiteral("sqlite3.dump.%1").arg(etichetta), tempoDump, "ms");
    figura(QStringLiteral("sqlite3.carica.%1").arg(etichetta), tempoCarica, "ms");
    figura(QStringLiteral("rapporto.esporta.dump.%1").arg(etichetta), esporta / tempoDump, "x");
    figura(QStringLiteral("rapporto.importa.carica.%1").arg(etichetta), importa / tempoCarica, "x");
}

// The shapes of world the export and the import are timed on. "tipico" is
// the project's own world; the others stress what a real MUD may hold more
// of: long descriptions with many exits and loads per room, or extra
// descriptions on most rooms.
struct Forma {
    const char* nome;
    int righeDescrizione, uscitePercento, extraPercento, caricamentiMob, caricamentiOggetti;
};
constexpr Forma Forme[] = {
    {"tipico", 4, 35, 25, 20, 25},
    {"stanze-ricche", 25, 50, 20, 50, 40},
    {"molte-extra", 4, 35, 90, 20, 25},
};

double mediaDescrizione(const QString& db)
{
    Database d(db);
    return d.valore(QStringLiteral("SELECT avg(length(CAST(Descr AS BLOB))) FROM Room")).toDouble();
}

// The zone map: the layout of the middle zone and of every zone.
void misuraMappa(const QString& db, const QString& etichetta, qint64 zona, qint64 prima, qint64 ultima)
{
    const MisureMappa m = MisuraMappa(db, zona, prima, ultima);
    figura(QStringLiteral("mappa.zona.%1").arg(etichetta), m.zona, "ms");
    figura(QStringLiteral("mappa.zona.stanze.%1").arg(etichetta), double(m.stanzeZona), "righe");
    figura(QStringLiteral("mappa.disponi.zona.%1").arg(etichetta), m.disponi, "ms");
    figura(QStringLiteral("mappa.tutte.%1").arg(etichetta), m.tutte, "ms");
    figura(QStringLiteral("mappa.tutte.processore.%1").arg(etichetta), m.tutteProcessore, "ms");
    figura(QStringLiteral("mappa.uscite.storte.%1").arg(etichetta), double(m.storti), "righe");
}

// Only the figures named by --solo; empty: all of them.
QStringList solo;

// The zone check of the whole world, to be set against its export, and of
// the zone `zona` when given.
void misuraControllo(const QString& db, const QString& uscita, const QString& etichetta, double tempoEsporta,
                     std::optional<qint64> zona)
{
    // The zone check of the whole world, to be set against its export: the
    // check judges the rows it reads by the export's own record rules and
    // writes nothing. `controlla.rilievi` says how much it found. The
    // processor times of one export and one check say the same on a busy
    // machine.
    qsizetype rilievi = 0;
    const double tempoControlla =
        migliore([] {}, [&] { return millisecondi([&] { rilievi = ControllaZone(db, std::nullopt).size(); }); });
    figura(QStringLiteral("controlla.tutte.%1").arg(etichetta), tempoControlla, "ms");
    figura(QStringLiteral("controlla.rilievi.%1").arg(etichetta), double(rilievi), "righe");
    figura(QStringLiteral("rapporto.controlla.esporta.%1").arg(etichetta), tempoControlla / tempoEsporta, "x");
    const double cpuEsporta =
        processore([&] { EsportaMondo(db, AmbitoEsportazione::Tutte(), uscita, NomeBaseTutteLeZone); });
    const double cpuControlla = processore([&] { ControllaZone(db, std::nullopt); });
    figura(QStringLiteral("cpu.esporta.tutte.%1").arg(etichetta), cpuEsporta, "ms");
    figura(QStringLiteral("cpu.controlla.tutte.%1").arg(etichetta), cpuControlla, "ms");
    figura(QStringLiteral("rapporto.cpu.controlla.esporta.%1").arg(etichetta), cpuControlla / cpuEsporta, "x");

    if (!zona)
        return;
    // One 100-room zone in the middle of the world, with its own
    // connection, as the window and nolk-cli run it.
    figura(QStringLiteral("controlla.zona.%1").arg(etichetta), mediana(20, [&] { ControllaZone(db, zona); }), "ms");
    figura(QStringLiteral("cpu.controlla.zona.%1").arg(etichetta), processore([&] {
                                                                       for (int i = 0; i < 20; ++i)
                                                                           ControllaZone(db, zona);
                                                                   }) / 20,
           "ms");
}

// Rebuilding the search index, and searches over the whole world.
void misuraRicerca(const QString& db, const QString& etichetta)
{
    {
        Database d(db);
        figura(QStringLiteral("indice.ricostruisci.%1").arg(etichetta),
               millisecondi([&] { RicostruisciIndiceRicerca(d); }), "ms");
        d.commit();
    }
    // A word of the generator's vocabulary (found everywhere), a phrase and
    // a word it never writes, each with its own connection: as the window
    // asks (the excerpts are made for the rows on screen), with every
    // excerpt as nolk-cli prints them, and through the real window until its
    // list is drawn.
    for (const char* cercato : {"drago", "torre antica", "stanza"}) {
        const QString parole = QString::fromLatin1(cercato);
        const QString nome = QString(parole).replace(u' ', u'-');
        qsizetype trovati = 0;
        const auto cerca = [&](bool estratti) {
            Database d(db);
            trovati = Cerca(d, parole, {}, estratti).size();
        };
        figura(QStringLiteral("cerca.%1.%2").arg(nome, etichetta), mediana(11, [&] { cerca(false); }), "ms");
        figura(QStringLiteral("cpu.cerca.%1.%2").arg(nome, etichetta), processore([&] {
                                                                           for (int i = 0; i < 11; ++i)
                                                                               cerca(false);
                                                                       }) / 11,
               "ms");
        figura(QStringLiteral("cerca.%1.trovati.%2").arg(nome, etichetta), double(trovati), "righe");
        figura(QStringLiteral("cerca.estratti.%1.%2").arg(nome, etichetta), mediana(11, [&] { cerca(true); }), "ms");
        int righe = 0;
        figura(QStringLiteral("cerca.finestra.%1.%2").arg(nome, etichetta), CercaNellaFinestra(db, parole, righe),
               "ms");
        figura(QStringLiteral("cerca.finestra.righe.%1.%2").arg(nome, etichetta), righe, "righe");
    }
}

bool misura(int zone, const QString& radice, const Forma& forma)
{
    const bool tipico = &forma == &Forme[0];
    const QString etichetta =
        tipico ? QString::number(zone * 100) : QStringLiteral("%1.%2").arg(QLatin1String(forma.nome)).arg(zone * 100);
    QDir(radice).mkpath(etichetta);
    const QDir dir(QDir(radice).filePath(etichetta));
    const QString modello = dir.filePath(QStringLiteral("modello.mdb"));
    const QString db = dir.filePath(QStringLiteral("mondo.mdb"));
    CreaDatabaseVuoto(modello);
    QFile::remove(db);
    QFile::copy(modello, db);

    test::ParametriMondoCasuale p;
    p.seme = 2027;
    p.zone = zone;
    p.righeDescrizione = forma.righeDescrizione;
    p.uscitePercento = forma.uscitePercento;
    p.extraPercento = forma.extraPercento;
    p.caricamentiMobPerZona = forma.caricamentiMob;
    p.caricamentiOggettiPerZona = forma.caricamentiOggetti;
    test::ConteggiMondoCasuale c;
    figura(QStringLiteral("genera.%1").arg(etichetta), millisecondi([&] { c = test::GeneraMondoCasuale(db, p); }),
           "ms");
    figura(QStringLiteral("righe.stanze.%1").arg(etichetta), c.stanze, "righe");
    figura(QStringLiteral("righe.mob.%1").arg(etichetta), c.mob, "righe");
    figura(QStringLiteral("righe.oggetti.%1").arg(etichetta), c.oggetti, "righe");
    figura(QStringLiteral("righe.negozi.%1").arg(etichetta), c.negozi, "righe");
    figura(QStringLiteral("righe.reset.%1").arg(etichetta), c.righeReset(), "righe");
    figura(QStringLiteral("righe.uscite.%1").arg(etichetta), c.uscite, "righe");
    figura(QStringLiteral("righe.extra.%1").arg(etichetta), c.descrizioniStanze, "righe");
    figura(QStringLiteral("byte.descrizioni.%1").arg(etichetta), mediaDescrizione(db), "byte");
    if (solo.contains(QLatin1String("mappa"))) {
        if (tipico)
            misuraMappa(db, etichetta, p.primaZona + zone / 2, p.primaZona, p.primaZona + zone - 1);
        return true;
    }
    if (solo.contains(QLatin1String("cronologia")))
        return !tipico || MisuraCronologia(db, dir.path(), (p.primaZona + zone / 2) * 100 + 50, etichetta, figura);

    const QString uscita = dir.filePath(QStringLiteral("file"));
    QDir().mkpath(uscita);
    EsitoEsportazione esito;
    const double tempoEsporta =
        migliore([] {},
                 [&] {
                     return millisecondi(
                         [&] { esito = EsportaMondo(db, AmbitoEsportazione::Tutte(), uscita, NomeBaseTutteLeZone); });
                 });
    figura(QStringLiteral("esporta.tutte.%1").arg(etichetta), tempoEsporta, "ms");
    if (esito.stato != EsitoEsportazione::Stato::Riuscita) {
        QTextStream(stderr) << "esportazione fallita" << Qt::endl;
        return false;
    }
    for (const QString& f : esito.fileScritti)
        figura(QStringLiteral("dimensione%1.%2").arg(QFileInfo(f).suffix().prepend(u'.'), etichetta),
               QFileInfo(f).size() / 1024.0, "KiB");

    if (solo.isEmpty() || solo.contains(QLatin1String("controlla")))
        misuraControllo(db, uscita, etichetta, tempoEsporta,
                        tipico ? std::optional<qint64>(p.primaZona + zone / 2) : std::nullopt);
    if (!solo.isEmpty()) {
        if (solo.contains(QLatin1String("cerca")))
            misuraRicerca(db, etichetta);
        return true;
    }

    const QString vuoto = dir.filePath(QStringLiteral("importato.mdb"));
    bool ok = true;
    const double tempoImporta = migliore(
        [&] {
            QFile::remove(vuoto);
            QFile::copy(modello, vuoto);
        },
        [&] { return millisecondi([&] { ok = ok && importaSei(vuoto, uscita, NomeBaseTutteLeZone); }); });
    figura(QStringLiteral("importa.tutte.%1").arg(etichetta), tempoImporta, "ms");
    if (!ok)
        return false;
    // The same import into a template without the search index: what the
    // index adds to an import, and a search over the whole world.
    const double tempoSenzaIndice = migliore(
        [&] {
            QFile::remove(vuoto);
            QFile::copy(modello, vuoto);
            Database d(vuoto);
            TogliIndiceRicerca(d);
            d.commit();
        },
        [&] { return millisecondi([&] { ok = ok && importaSei(vuoto, uscita, NomeBaseTutteLeZone); }); });
    figura(QStringLiteral("importa.senza-indice.%1").arg(etichetta), tempoSenzaIndice, "ms");
    figura(QStringLiteral("rapporto.indice.importa.%1").arg(etichetta), tempoImporta / tempoSenzaIndice, "x");
    misuraRicerca(db, etichetta);
    confrontoSqlite(dir, db, etichetta, tempoEsporta, tempoImporta);
    if (!tipico)
        return ok;  // the rest does not depend on the shape of the rooms

    const qint64 zona = p.primaZona + zone / 2;
    figura(QStringLiteral("esporta.zona.%1").arg(etichetta), millisecondi([&] {
               esito = EsportaMondo(db, AmbitoEsportazione::Zona(zona), uscita, QStringLiteral("area"));
           }),
           "ms");
    misuraMappa(db, etichetta, zona, p.primaZona, p.primaZona + zone - 1);
    QFile::remove(vuoto);
    QFile::copy(modello, vuoto);
    figura(QStringLiteral("importa.zona.%1").arg(etichetta),
           millisecondi([&] { ok = importaSei(vuoto, uscita, QStringLiteral("area")); }), "ms");

    const qint64 stanza = zona * 100 + 50;
    figura(QStringLiteral("leggi.stanza.%1").arg(etichetta), mediana(50, [&] { leggiStanza(db, stanza, zona); }), "ms");
    figura(QStringLiteral("mostra.stanza.successiva.%1").arg(etichetta), MostraStanzaSuccessiva(db, zona), "ms");
    int mobTrovati = 0;
    figura(QStringLiteral("statistiche.mob.tutti.%1").arg(etichetta), CercaTuttiIMob(db, mobTrovati), "ms");
    figura(QStringLiteral("statistiche.mob.trovati.%1").arg(etichetta), mobTrovati, "righe");
    figura(QStringLiteral("statistiche.oggetti.%1").arg(etichetta), CercaStatisticheOggetti(db), "ms");
    figura(QStringLiteral("mostra.negozio.successivo.%1").arg(etichetta), MostraNegozioSuccessivo(db, zona), "ms");
    // 1,000 runs of 48 resets, on a zone built to size and on one of this world.
    int righeSimulate = 0;
    figura(QStringLiteral("simula.zona.sintetica.%1").arg(etichetta), SimulaZonaSintetica(righeSimulate), "ms");
    figura(QStringLiteral("simula.righe.sintetica.%1").arg(etichetta), righeSimulate, "righe");
    figura(QStringLiteral("simula.zona.%1").arg(etichetta), SimulaZonaDelMondo(db, zona, righeSimulate), "ms");
    figura(QStringLiteral("simula.righe.zona.%1").arg(etichetta), righeSimulate, "righe");
    int puntiGrafico = 0;
    double cambioGrafico = 0;
    figura(QStringLiteral("grafico.mob.%1").arg(etichetta), DisegnaGraficoMob(db, puntiGrafico, cambioGrafico), "ms");
    figura(QStringLiteral("grafico.mob.cambio.%1").arg(etichetta), cambioGrafico, "ms");
    figura(QStringLiteral("grafico.mob.punti.%1").arg(etichetta), puntiGrafico, "punti");
    // A full zone in the middle of the world: every zone above it is full
    // too, the worst case. The last zone: full, with free vnums above it.
    const qint64 ultima = p.primaZona + zone - 1;
    figura(QStringLiteral("primo.vnum.libero.%1").arg(etichetta),
           mediana(50,
                   [&] {
                       Database d(db);
                       PrimoVnumLibero(d, QStringLiteral("Room"), zona);
                   }),
           "ms");
    figura(QStringLiteral("primo.vnum.libero.ultima.%1").arg(etichetta),
           mediana(50,
                   [&] {
                       Database d(db);
                       PrimoVnumLibero(d, QStringLiteral("Room"), ultima);
                   }),
           "ms");
    // A room in the middle of the world moved and deleted with every row
    // that names it, each in a transaction rolled back.
    figura(QStringLiteral("cambia.vnum.stanza.%1").arg(etichetta),
           mediana(20,
                   [&] {
                       Database d(db);
                       SpostaVnum(d, SpazioVnum::Stanze, stanza, 9999999);
                   }),
           "ms");
    figura(QStringLiteral("elimina.stanza.%1").arg(etichetta),
           mediana(20,
                   [&] {
                       Database d(db);
                       DipendenzeElemento(d, SpazioVnum::Stanze, stanza);
                       EliminaElemento(d, SpazioVnum::Stanze, stanza);
                   }),
           "ms");
    const double rinumera = RinumeraZonaPiena(db, dir.path());
    if (rinumera < 0) {
        QTextStream(stderr) << "rinumerazione fallita" << Qt::endl;
        return false;
    }
    double unione = -1, confrontoCpu = 0;
    const double confronto = ConfrontaMondi(db, dir.path(), zona, unione, confrontoCpu);
    if (confronto < 0 || unione < 0) {
        QTextStream(stderr) << "confronto fallito" << Qt::endl;
        return false;
    }
    figura(QStringLiteral("confronta.tutte.%1").arg(etichetta), confronto, "ms");
    figura(QStringLiteral("confronta.tutte.cpu.%1").arg(etichetta), confrontoCpu, "ms");
    figura(QStringLiteral("unisci.zona.%1").arg(etichetta), unione, "ms");
    figura(QStringLiteral("rinumera.zona.%1").arg(etichetta), rinumera, "ms");
    if (!MisuraCronologia(db, dir.path(), stanza, etichetta, figura)) {
        QTextStream(stderr) << "cronologia fallita" << Qt::endl;
        return false;
    }
    figura(QStringLiteral("apri.database.%1").arg(etichetta), mediana(50, [&] { Database d(db); }), "ms");
    figura(QStringLiteral("memoria.picco.%1").arg(etichetta), picoMemoriaMB(), "MB");
    return ok;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The room editor is timed through its real window, drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns at every window it shows; the figures are
    // what this program prints.
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
        if (tipo != QtWarningMsg || !testo.contains(QLatin1String("propagateSizeHints")))
            QTextStream(stderr) << testo << Qt::endl;
    });
    QApplication app(argc, argv);
    QList<int> dimensioni{75, 150, 300};
    QString cartella;
    QStringList forme;
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--zone") && i + 1 < a.size()) {
            dimensioni.clear();
            for (const QString& n : a[++i].split(u','))
                dimensioni << n.toInt();
        } else if (a[i] == QLatin1String("--forme") && i + 1 < a.size()) {
            forme = a[++i].split(u',');
        } else if (a[i] == QLatin1String("--solo") && i + 1 < a.size()) {
            solo = a[++i].split(u',');
        } else if (a[i] == QLatin1String("--cartella") && i + 1 < a.size()) {
            cartella = a[++i];
        } else {
            QTextStream(stderr)
                << "Uso: nolk-bench [--zone N[,N...]] [--forme F[,F...]] [--solo mappa|cronologia|controlla|cerca] "
                   "[--cartella DIR]"
                << Qt::endl;
            return 2;
        }
    }
    QTemporaryDir temporanea;
    if (cartella.isEmpty())
        cartella = temporanea.path();
    try {
        for (const Forma& forma : Forme)
            if (forme.isEmpty() || forme.contains(QLatin1String(forma.nome)))
                for (int zone : dimensioni)
                    if (!misura(zone, cartella, forma))
                        return 1;
    } catch (const DbError& e) {
        QTextStream(stderr) << e.messaggio() << Qt::endl;
        return 1;
    }
    return 0;
}
