#include "worldfiles/import/copia.h"

#include <QFile>
#include <QSaveFile>

namespace nolk {

namespace {

EsitoCopia Fallita(const QFileDevice& file)
{
    return {false, int(file.error()), file.errorString()};
}

// Writes `origine` to `destinazione` through a save file: a temporary file
// beside the destination, renamed over it only once complete.
EsitoCopia CopiaIntera(const QString& origine, const QString& destinazione)
{
    QFile in(origine);
    if (!in.open(QIODevice::ReadOnly))
        return Fallita(in);
    QSaveFile out(destinazione);
    if (!out.open(QIODevice::WriteOnly))
        return Fallita(out);
    constexpr qint64 blocco = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray dati = in.read(blocco);
        if (in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return Fallita(in);
        }
        if (out.write(dati) != dati.size()) {
            const EsitoCopia e = Fallita(out);
            out.cancelWriting();
            return e;
        }
    }
    if (!out.commit())
        return Fallita(out);
    return {};
}

}  // namespace

EsitoCopia CreaCopiaDiLavoro(const QString& percorsoDb, const QString& percorsoCopia)
{
    return CopiaIntera(percorsoDb, percorsoCopia);
}

EsitoCopia ConfermaCopiaDiLavoro(const QString& percorsoCopia, const QString& percorsoDb)
{
    EsitoCopia e = CopiaIntera(percorsoCopia, percorsoDb);
    if (e.riuscita)
        ScartaCopiaDiLavoro(percorsoCopia);
    return e;
}

void ScartaCopiaDiLavoro(const QString& percorsoCopia)
{
    if (QFile::exists(percorsoCopia))
        QFile::remove(percorsoCopia);
}

QString MessaggioCopiaFallita(const EsitoCopia& esito)
{
    return QStringLiteral("Operazione non riuscita. Se l'errore persiste riavviare l'editor.\nErrore numero %1: %2")
        .arg(esito.numero)
        .arg(esito.descrizione);
}

}  // namespace nolk
