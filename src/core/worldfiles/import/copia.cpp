#include "worldfiles/import/copia.h"

#include "store/database.h"
#include "store/struttura.h"
#include "store/verifica.h"
#include "workspace/filesistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace nolk {

namespace {

const QString NomeCopiaDiLavoro = QStringLiteral("sabbiella_tmp.mdb");

EsitoCopia Fallita(const QFileDevice& file, int numero)
{
    return {false, numero != 0 ? numero : int(file.error()), TestoErroreFile(file, numero)};
}

// Writes `origine` to `destinazione` through a save file: a temporary file
// beside the destination, renamed over it only once complete. The bytes go
// past Qt's buffer, which would hide a write the disk took only in part.
EsitoCopia CopiaIntera(const QString& origine, const QString& destinazione)
{
    QFile in(origine);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return Fallita(in, errno);
    QSaveFile out(destinazione);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly))
        return Fallita(out, errno);
    constexpr qint64 blocco = 1 << 20;
    while (!in.atEnd()) {
        errno = 0;
        const QByteArray dati = in.read(blocco);
        if (in.error() != QFileDevice::NoError) {
            const EsitoCopia e = Fallita(in, errno);
            out.cancelWriting();
            return e;
        }
        if (const int numero = ScriviTutto(out, dati)) {
            out.cancelWriting();
            return {false, numero, TestoErroreSistema(numero)};
        }
    }
    errno = 0;
    if (!out.commit())
        return Fallita(out, errno);
    return {};
}

}  // namespace

QString PercorsoCopiaDiLavoro(const QString& percorsoDb)
{
    return QFileInfo(percorsoDb).absoluteDir().filePath(NomeCopiaDiLavoro);
}

EsitoCopia CreaCopiaDiLavoro(const QString& percorsoDb, const QString& percorsoCopia)
{
    ScartaCopiaDiLavoro(percorsoCopia);
    EsitoCopia esito = CopiaIntera(percorsoDb, percorsoCopia);
    // A file copied without the journal a crash left beside it would be
    // half of an interrupted transaction: the journal comes along and is
    // rolled back in the copy, never in the original.
    const QString giornale = percorsoDb + QStringLiteral("-journal");
    if (esito.riuscita && QFileInfo::exists(giornale)) {
        esito = CopiaIntera(giornale, percorsoCopia + QStringLiteral("-journal"));
        if (esito.riuscita)
            RipristinaGiornale(percorsoCopia);
    }
    return esito;
}

EsitoCopia ConfermaCopiaDiLavoro(const QString& percorsoCopia, const QString& percorsoDb)
{
    // A file that takes the workspace's place (a workspace file opened, the
    // template of a reset, an import) starts a new history, in the layout
    // that records it.
    if (QFileInfo::exists(percorsoCopia)) {
        try {
            NuovaCronologia(percorsoCopia);
        } catch (const DbError& e) {
            return {false, EIO, e.messaggio()};
        }
    }
    // The copy takes the workspace's place with the workspace's permissions.
    const QFileInfo db(percorsoDb);
    if (db.exists())
        QFile::setPermissions(percorsoCopia, db.permissions());
    const int numero = SostituisciFile(percorsoCopia, percorsoDb);
    if (numero == 0)
        return {};
    if (numero == EXDEV) {
        // Kept elsewhere than beside the workspace: copied in through a file
        // in the workspace's folder instead.
        EsitoCopia e = CopiaIntera(percorsoCopia, percorsoDb);
        if (e.riuscita)
            ScartaCopiaDiLavoro(percorsoCopia);
        return e;
    }
    return {false, numero, TestoErroreSistema(numero)};
}

void ScartaCopiaDiLavoro(const QString& percorsoCopia)
{
    for (const QString& f : {percorsoCopia, percorsoCopia + QStringLiteral("-journal")})
        if (QFile::exists(f))
            QFile::remove(f);
}

QString MessaggioCopiaFallita(const EsitoCopia& esito)
{
    return QStringLiteral("Operazione non riuscita. Se l'errore persiste riavviare l'editor.\nErrore numero %1: %2")
        .arg(esito.numero)
        .arg(esito.descrizione);
}

}  // namespace nolk
