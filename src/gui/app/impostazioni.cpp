/*
 * Works out where the template database, manuals and documents are, and where the workspace
 * databases go. It also holds the settings as one process-wide instance. CartelleAccanto places
 * everything beside the program. TrovaCartelle then falls back to the installed share folder for
 * the template and manuals, to the user folder for the databases, and chooses a documents folder.
 * reimposta clears every setting and derives the four database paths from the chosen folders.
 */
#include "app/impostazioni.h"

#include "workspace/filenolk.h"

#include <QDir>
#include <QFileInfo>

namespace nolk {

namespace {

const QString NomeModello = QStringLiteral("sabbiella_v.mdb");

// Where an install puts the template and the manuals: share/nolk-editor
// beside the bin/ folder of the program.
QString CartellaInstallata(const QString& cartellaProgramma)
{
    return QDir::cleanPath(QDir(cartellaProgramma).filePath(QStringLiteral("../share/nolk-editor")));
}

}  // namespace

Cartelle CartelleAccanto(const QString& cartellaProgramma)
{
    const QDir programma(cartellaProgramma);
    Cartelle c;
    c.programma = cartellaProgramma;
    c.db = programma.filePath(QStringLiteral("db"));
    c.modello = QDir(c.db).filePath(NomeModello);
    c.manuali = programma.filePath(QStringLiteral("pdf"));
    c.documenti = cartellaProgramma;
    return c;
}

Cartelle TrovaCartelle(const QString& cartellaProgramma, const QString& cartellaUtente, const QString& documenti)
{
    Cartelle c = CartelleAccanto(cartellaProgramma);
    const QString installata = CartellaInstallata(cartellaProgramma);
    // The installed copy is used only when the one beside the program is missing and the installed
    // folder exists.
    if (!QFileInfo(c.modello).isFile() && QFileInfo(installata).isDir())
        c.modello = QDir(installata).filePath(NomeModello);
    if (!QFileInfo(c.manuali).isDir() && QFileInfo(installata).isDir())
        c.manuali = QDir(installata).filePath(QStringLiteral("pdf"));
    // A folder that exists but cannot be written (a copy installed by the
    // administrator) is left alone: nothing of the user's could be saved there.
    const bool dbAccanto = QFileInfo(c.db).isDir() && !ControllaCartellaScrivibile(c.db);
    if (!dbAccanto && !cartellaUtente.isEmpty()) {
        c.db = QDir(cartellaUtente).filePath(QStringLiteral("db"));
        c.perUtente = true;
    }
    // Documents stay in the program folder unless that folder is writable and a documents path is
    // given. A given path that is not a folder falls back to the home folder.
    if (ControllaCartellaScrivibile(cartellaProgramma) && !documenti.isEmpty())
        c.documenti = QFileInfo(documenti).isDir() ? documenti : QDir::homePath();
    return c;
}

Impostazioni& impostazioni()
{
    // A function-local static, created on the first call and shared by every caller.
    static Impostazioni istanza;
    return istanza;
}

void Impostazioni::reimposta(const QString& cartellaProgramma, bool immortali)
{
    reimposta(CartelleAccanto(cartellaProgramma), immortali);
}

void Impostazioni::reimposta(const Cartelle& cartelle, bool immortali)
{
    const QDir db(cartelle.db);
    *this = Impostazioni{};
    VersioneImmortali = immortali;
    CartellaProgramma = cartelle.programma;
    CartellaManuali = cartelle.manuali;
    CartellaDocumenti = cartelle.documenti;
    PercorsoDB = db.filePath(QStringLiteral("sabbiella.mdb"));
    PercorsoDBTmp = db.filePath(QStringLiteral("sabbiella_tmp.mdb"));
    PercorsoDBVuoto = cartelle.modello;
    PercorsoDBVuotoTmp = db.filePath(QStringLiteral("sabbiella_v_tmp.mdb"));
}

}  // namespace nolk
