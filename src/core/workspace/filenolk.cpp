#include "workspace/filenolk.h"

#include "store/database.h"
#include "store/modello.h"
#include "store/verifica.h"
#include "vocab/testo.h"
#include "workspace/filesistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>

namespace nolk {

namespace {

const QString NomeModelloProvvisorio = QStringLiteral("sabbiella_v_tmp.mdb");
const QString EstensioneNolk = QStringLiteral(".nolk");

// Settles a rollback journal a crash may have left beside the workspace
// before the file is replaced: SQLite would otherwise apply the old
// workspace's journal to the new file at its next open and corrupt it.
// Reading once through a handle rolls the journal back; a workspace that
// cannot be read is about to be replaced anyway.
void ChiudiGiornale(const QString& percorsoDb)
{
    if (!QFile::exists(percorsoDb + QStringLiteral("-journal")))
        return;
    try {
        Database db(percorsoDb);
        db.valore(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    } catch (const DbError&) {
    }
}

// Copies `origine` to `provvisorio` beside `percorsoDb` and renames it over
// the workspace; the intermediate copy is removed whatever happens.
EsitoCopia SostituisciWorkspace(const QString& origine, const QString& provvisorio, const QString& percorsoDb)
{
    CopiaDiLavoroInUso copia(provvisorio);
    EsitoCopia esito = CreaCopiaDiLavoro(origine, copia.percorso());
    if (!esito.riuscita)
        return esito;
    ChiudiGiornale(percorsoDb);
    return ConfermaCopiaDiLavoro(copia.percorso(), percorsoDb);
}

// The version stored in the file's version table, or nothing when the table
// is missing. Throws DbError when the file cannot be read as a database.
std::optional<QString> LeggiVersione(const QString& percorsoFile)
{
    Database db(percorsoFile, Database::Modo::SoloLettura);
    if (!db.valore(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'NolkEditor'"))
             .isValid())
        return std::nullopt;
    return db.valore(QStringLiteral("SELECT Version FROM NolkEditor LIMIT 1")).toString();
}

}  // namespace

std::optional<QString> ControllaFileNolk(const QString& percorsoFile, const QString& contatto)
{
    const QFileInfo info(percorsoFile);
    if (!info.isFile() || info.size() == 0)
        return QStringLiteral("Non esiste alcun file con il nome selezionato.");
    // A file this editor cannot use as it stands (no version table, or
    // damaged, not a database, or carrying a trigger, a view or an object of
    // its own) is one the maintainer would have to convert.
    const QString incompatibile = QStringLiteral("Questo file non e' compatibile con la versione ") + VersioneEditor +
                                  QStringLiteral(".\nContattare Tevrin (") + contatto +
                                  QStringLiteral(") per verificare la fattibilita' di conversione.");
    try {
        const std::optional<QString> versione = LeggiVersione(percorsoFile);
        if (!versione)
            return incompatibile;
        if (LeggiNumero(*versione) != LeggiNumero(VersioneEditor))
            return QStringLiteral("Questo file appartiene ad una diversa versione del Nolk Editor (") + *versione +
                   QStringLiteral(") e non e' compatibile con la ") + VersioneEditor +
                   QStringLiteral(".\nContattare Tevrin (") + contatto + QStringLiteral(") per la conversione.");
    } catch (const DbError&) {
        return incompatibile;
    }
    if (VerificaWorkspace(percorsoFile))
        return incompatibile;
    return std::nullopt;
}

EsitoApertura ApriFileNolk(const QString& percorsoFile, const QString& percorsoDb, const QString& contatto)
{
    if (std::optional<QString> rifiuto = ControllaFileNolk(percorsoFile, contatto))
        return {EsitoApertura::Tipo::Rifiutata, std::move(*rifiuto)};
    const EsitoCopia esito = SostituisciWorkspace(percorsoFile, PercorsoCopiaDiLavoro(percorsoDb), percorsoDb);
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
            Database db(percorsoDb);
            Query q = db.esegui(QStringLiteral("UPDATE NolkEditor SET Version = ?"), {VersioneEditor});
            if (q.modificate() == 0)
                db.esegui(QStringLiteral("INSERT INTO NolkEditor (Version) VALUES (?)"), {VersioneEditor});
            db.commit();
        }
        errno = 0;
        CopiaDatabase(percorsoDb, percorsoFile);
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
