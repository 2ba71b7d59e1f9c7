#include "workspace/filesistema.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace nolk {

QString TestoErroreSistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

QString TestoErroreFile(const QFileDevice& file, int numero)
{
    const QString qt = file.errorString();
    if (numero != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error")))
        return TestoErroreSistema(numero);
    return qt.isEmpty() ? QStringLiteral("errore sconosciuto") : qt;
}

int SostituisciFile(const QString& origine, const QString& destinazione)
{
    // rename() replaces the destination atomically; QFile::rename refuses an
    // existing destination and would need a remove first, leaving a moment
    // with no file at all.
    if (std::rename(QFile::encodeName(origine).constData(), QFile::encodeName(destinazione).constData()) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

int ScriviTutto(const QFileDevice& file, const QByteArray& dati)
{
    const int fd = file.handle();
    if (fd < 0)
        return EBADF;
    const char* p = dati.constData();
    qint64 resto = dati.size();
    while (resto > 0) {
        const ssize_t n = ::write(fd, p, size_t(resto));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        p += n;
        resto -= n;
    }
    return 0;
}

int ScriviSulDisco(const QFileDevice& file)
{
    const int fd = file.handle();
    if (fd < 0)
        return EBADF;
    if (::fsync(fd) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

int SincronizzaCartella(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno != 0 ? errno : EIO;
    const int esito = ::fsync(fd) == 0 ? 0 : (errno != 0 ? errno : EIO);
    ::close(fd);
    return esito;
}

}  // namespace nolk
