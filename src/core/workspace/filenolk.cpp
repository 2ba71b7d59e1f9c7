#include "workspace/filenolk.h"

#include "search/indice.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/struttura.h"
#include "store/verifica.h"
#include "vocab/testo.h"
#include "workspace/filesistema.h"
#include "workspace/piattaforma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>

namespace nolk {

namespace {

const QString NomeModelloProvvisorio = QStringLiteral("sabbiella_v_tmp.mdb");
const QString EstensioneNolk = QStringLiteral(".nolk");

// Readies a file about to take the workspace's place: a .nolk file of an
// earlier edition is brought up to the layout that records every action,
// with a history of its own starting empty, and gets the search index it
// comes without. A template already current is left byte for byte as it is.
EsitoCopia PreparaWorkspace(const QString& percorso)
{
    try {
        NuovaCronologia(percorso);
        Database db(percorso);
        AggiornaIndiceRicerca(db);
        db.commit();
    } catch (const DbError& e) {
        return {false, EIO, e.messaggio()};
    }
    return {};
}

// Copies `origine` to `provvisorio` beside `percorsoDb` and renames it over
// the workspace; the intermediate copy is removed whatever happens.
EsitoCopia SostituisciWorkspace(const QString& origine, const QString& provvisorio, const QString& percorsoDb)
{
    CopiaDiLavoroInUso copia(provvisorio);
    EsitoCopia esito = CreaCopiaDiLavoro(origine, copia.percorso());
    if (!esito.riuscita)
        return esito;
    esito = PreparaWorkspace(copia.percorso());
    if (!esito.riuscita)
        return esito;
    // A journal a crash left beside the old workspace would otherwise be
    // applied to the new file at its next open, and corrupt it.
    RipristinaGiornale(percorsoDb);
    return ConfermaCopiaDiLavoro(copia.percorso(), percorsoDb);
}

// A workspace file of the editions before this one: Microsoft Access
// (Jet or ACE) databases, whose header names the engine.
bool FileJet(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inizio = f.read(20);
    return inizio.mid(4, 15) == "Standard Jet DB" || inizio.mid(4, 15) == "Standard ACE DB";
}

const QString MessaggioFileJet = QStringLiteral(
    "Questo file e' un database di Microsoft Access (Jet), il formato delle versioni del Nolk Editor "
    "precedenti la 2027, che questa versione non apre.\nPer portarne le zone qui, esportarle nei file del "
    "mondo con la versione che lo ha scritto e importare quei file con \"Importa file del mondo\" del menu "
    "File dell'edizione Immortali.");

// What can be told before the file is copied: that it is missing or empty,
// or a database of the earlier editions.
std::optional<QString> ControllaTipoFile(const QString& percorsoFile)
{
    const QFileInfo info(percorsoFile);
    if (!info.isFile() || info.size() == 0)
        return QStringLiteral("Non esiste alcun file con il nome selezionato.");
    if (FileJet(percorsoFile))
        return MessaggioFileJet;
    return std::nullopt;
}

// The version and the workspace check of a file that has no journal beside
// it.
std::optional<QString> ControllaCopia(const QString& percorso, const QString& contatto, bool indiceAmmesso = false)
{
    if (std::optional<QString> rifiuto = ControllaVersione(percorso, contatto))
        return rifiuto;
    if (VerificaWorkspace(percorso, indiceAmmesso))
        return MessaggioFileIncompatibile(contatto);
    return std::nullopt;
}

}  // namespace

std::optional<QString> ControllaFileNolk(const QString& percorsoFile, const QString& contatto, bool indiceAmmesso)
{
    if (std::optional<QString> rifiuto = ControllaTipoFile(percorsoFile))
        return rifiuto;
    if (QFileInfo::exists(percorsoFile + QStringLiteral("-journal"))) {
        // Left by a program that was killed while it wrote the file: the file
        // is read through a copy, where the journal can be rolled back.
        const CopiaDiLavoroInUso copia(
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("nolk-controllo-%1.mdb").arg(QCoreApplication::applicationPid())));
        if (!CreaCopiaDiLavoro(percorsoFile, copia.percorso()).riuscita)
            return QStringLiteral("Non esiste alcun file con il nome selezionato.");
        return ControllaCopia(copia.percorso(), contatto, indiceAmmesso);
    }
    return ControllaCopia(percorsoFile, contatto, indiceAmmesso);
}

EsitoApertura ApriFileNolk(const QString& percorsoFile, const QString& percorsoDb, const QString& contatto)
{
    if (std::optional<QString> rifiuto = ControllaTipoFile(percorsoFile))
        return {EsitoApertura::Tipo::Rifiutata, std::move(*rifiuto)};
    // The file is copied in first, with the journal a crash may have left
    // beside it, and the copy is what is checked and what takes the
    // workspace's place: the user's file is never written.
    CopiaDiLavoroInUso copia(PercorsoCopiaDiLavoro(percorsoDb));
    const EsitoCopia creata = CreaCopiaDiLavoro(percorsoFile, copia.percorso());
    if (!creata.riuscita)
        return {EsitoApertura::Tipo::CopiaFallita, MessaggioCopiaFallita(creata)};
    if (std::optional<QString> rifiuto = ControllaCopia(copia.percorso(), contatto))
        return {EsitoApertura::Tipo::Rifiutata, std::move(*rifiuto)};
    if (const EsitoCopia indice = PreparaWorkspace(copia.percorso()); !indice.riuscita)
        return {EsitoApertura::Tipo::CopiaFallita, MessaggioCopiaFallita(indice)};
    RipristinaGiornale(percorsoDb);
    const EsitoCopia esito = ConfermaCopiaDiLavoro(copia.percorso(), percorsoDb);
    if (!esito.riuscita)
        return {EsitoApertura::Tipo::CopiaFallita, MessaggioCopiaFallita(esito)};
    return {};
}

QString NomeFileNolk(const QString& percorso)
{
    if (percorso.endsWith(EstensioneNolk, Qt::CaseInsensitive))
        return percorso;
    return percorso + EstensioneNolk;
}

std::optional<QString> SalvaFileNolk(const QString& percorsoDb, const QString& percorsoFile)
{
    try {
        {
            // The file says which version wrote it, so the editor that opens
            // it can tell whether it understands it.
            // Stamping the version is no action of the builder's to undo.
            Database db(percorsoDb, Database::Modo::SenzaCronologia);
            Query q = db.esegui(QStringLiteral("UPDATE NolkEditor SET Version = ?"), {VersioneEditor});
            if (q.modificate() == 0)
                db.esegui(QStringLiteral("INSERT INTO NolkEditor (Version) VALUES (?)"), {VersioneEditor});
            db.commit();
        }
        // The copy leaves the search index behind (it is the workspace's
        // own, rebuilt wherever the file is opened) and is compacted, so none
        // of the index's pages travel either.
        const QString provvisorio = percorsoFile + QStringLiteral(".copia");
        errno = 0;
        // The history stays with the workspace: a file handed over carries
        // the zones, not the undo steps of whoever wrote it.
        CopiaDatabase(percorsoDb, provvisorio, CopiaSenza::Cronologia);
        try {
            {
                Database copia(provvisorio, Database::Modo::SenzaCronologia);
                TogliIndiceRicerca(copia);
                copia.commit();
                copia.esegui(std::string_view("VACUUM"));
            }
            if (const int numero = SostituisciFile(provvisorio, percorsoFile)) {
                errno = numero;
                throw DbError(QStringLiteral("Impossibile scrivere il file %1: %2")
                                  .arg(QDir::toNativeSeparators(percorsoFile), TestoErroreSistema(numero)));
            }
        } catch (...) {
            QFile::remove(provvisorio);
            QFile::remove(provvisorio + QStringLiteral("-journal"));
            throw;
        }
    } catch (const DbError& e) {
        // The library reports the failure as text; the system's error
        // number, when the failure came from the disk, is still in errno.
        const int numero = errno != 0 ? errno : EIO;
        return MessaggioCopiaFallita({false, numero, e.messaggio()});
    }
    return std::nullopt;
}

QString PercorsoModelloProvvisorio(const QString& percorsoDb)
{
    return QFileInfo(percorsoDb).absoluteDir().filePath(NomeModelloProvvisorio);
}

std::optional<QString> ResettaDatabase(const QString& percorsoModello, const QString& percorsoDb)
{
    const EsitoCopia esito = SostituisciWorkspace(percorsoModello, PercorsoModelloProvvisorio(percorsoDb), percorsoDb);
    if (!esito.riuscita)
        return MessaggioCopiaFallita(esito);
    return std::nullopt;
}

std::optional<QString> ControllaCartellaScrivibile(const QString& cartella)
{
    const QString nome = QDir::toNativeSeparators(QFileInfo(cartella).absoluteFilePath());
    const auto rifiuto = [&nome](const QString& motivo) {
        return QStringLiteral(
                   "Impossibile scrivere nella cartella \"%1\" (%2). Nolk Editor vi tiene il database "
                   "di lavoro: controllare che la cartella esista e che si abbia il permesso di "
                   "scriverci, poi riavviare l'editor.")
            .arg(nome, motivo);
    };
    const QFileInfo info(cartella);
    if (!info.exists())
        return rifiuto(QStringLiteral("la cartella non esiste"));
    if (!info.isDir())
        return rifiuto(QStringLiteral("al suo posto c'e' un file"));
    QTemporaryFile prova(QDir(cartella).filePath(QStringLiteral("nolk-prova-XXXXXX")));
    errno = 0;
    if (!prova.open())
        return rifiuto(TestoErroreFile(prova, errno));
    if (const int numero = ScriviTutto(prova, QByteArrayLiteral("prova")))
        return rifiuto(TestoErroreSistema(numero));
    prova.close();
    if (!prova.remove())
        return rifiuto(prova.errorString());
    return std::nullopt;
}

}  // namespace nolk
