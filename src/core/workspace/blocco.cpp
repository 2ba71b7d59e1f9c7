/*
 * Takes the workspace lock with QLockFile in one non-blocking attempt and turns the outcome into
 * an Esito and an Italian message. prendi records the outcome in esito_ and keeps the QLockFile in
 * file_ even when it fails. messaggio and programmaTitolare can then read the holder's name,
 * process and computer from it, so both depend on prendi having run first.
 */
#include "workspace/blocco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace nolk {

namespace {
const QString NomeFileBlocco = QStringLiteral("nolk-editor.lock");
}  // namespace

QString PercorsoBlocco(const QString& percorsoDb)
{
    return QFileInfo(percorsoDb).absoluteDir().filePath(NomeFileBlocco);
}

BloccoWorkspace::BloccoWorkspace(const QString& percorsoDb) : percorsoDb_(percorsoDb) {}

BloccoWorkspace::~BloccoWorkspace() = default;

BloccoWorkspace::Esito BloccoWorkspace::prendi()
{
    // A second call while the lock is held returns Preso at once instead of opening another
    // QLockFile on the same path.
    if (preso())
        return esito_;
    auto file = std::make_unique<QLockFile>(PercorsoBlocco(percorsoDb_));
    // Age alone never makes a lock stale: an editor may stay open for days.
    // A lock whose program is no longer running is still taken over.
    file->setStaleLockTime(0);
    const bool riuscito = file->tryLock(0);
    if (riuscito) {
        file_ = std::move(file);
        esito_ = Esito::Preso;
    } else {
        // Only LockFailedError means another running process holds the file; any other error, such
        // as a folder that cannot be written, is reported as Impossibile.
        esito_ = file->error() == QLockFile::LockFailedError ? Esito::Occupato : Esito::Impossibile;
        // Kept even after a failed try, so the holder's lock info stays readable.
        file_ = std::move(file);
    }
    return esito_;
}

QString BloccoWorkspace::programmaTitolare() const
{
    qint64 pid = 0;
    QString host, programma;
    if (esito_ != Esito::Occupato || !file_ || !file_->getLockInfo(&pid, &host, &programma))
        return {};
    return programma;
}

QString BloccoWorkspace::messaggio() const
{
    const QString db = QDir::toNativeSeparators(percorsoDb_);
    switch (esito_) {
        case Esito::Preso:
            return {};
        case Esito::Occupato: {
            qint64 pid = 0;
            QString host, programma;
            if (file_ && file_->getLockInfo(&pid, &host, &programma))
                return QStringLiteral(
                           "Il database %1 e' in uso da un altro programma: %2 (processo %3, computer %4).\n"
                           "Riprovare quando quel programma sara' chiuso.")
                    .arg(db, programma.isEmpty() ? QStringLiteral("sconosciuto") : programma, QString::number(pid),
                         host.isEmpty() ? QStringLiteral("sconosciuto") : host);
            // Reached when the lock info cannot be read; the message then names no program.
            return QStringLiteral(
                       "Il database %1 e' in uso da un altro programma.\n"
                       "Riprovare quando quel programma sara' chiuso.")
                .arg(db);
        }
        case Esito::Impossibile:
            break;
    }
    return QStringLiteral("Impossibile bloccare il database %1: non si puo' creare il file %2 nella sua cartella.")
        .arg(db, QDir::toNativeSeparators(PercorsoBlocco(percorsoDb_)));
}

}  // namespace nolk
