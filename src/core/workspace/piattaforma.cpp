#include "workspace/piattaforma.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#include <QDir>
#include <algorithm>
#include <string>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace nolk {

QString TestoErroreSistema(int numero)
{
#ifdef _WIN32
    char testo[256] = {};
    if (strerror_s(testo, sizeof testo, numero) != 0)
        return QStringLiteral("errore %1").arg(numero);
    return QString::fromLocal8Bit(testo);
#else
    return QString::fromLocal8Bit(std::strerror(numero));
#endif
}

#ifdef _WIN32

namespace {

// Windows reports its own error codes; the callers speak errno, so the
// codes a file operation meets are mapped, the rest read as an I/O error.
int NumeroErrno(DWORD codice)
{
    switch (codice) {
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_NOT_SUPPORTED:
        case ERROR_INVALID_FUNCTION:
            return ENOSYS;
        default:
            return EIO;
    }
}

int UltimoErrore()
{
    return NumeroErrno(GetLastError());
}

std::wstring Nativo(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso).toStdWString();
}

// The Windows handle behind the C run-time descriptor Qt hands out.
HANDLE Maniglia(const QFileDevice& file)
{
    const int fd = file.handle();
    return fd < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

int SostituisciFile(const QString& origine, const QString& destinazione)
{
    // The write-through flag returns only once the move is on the disk.
    if (!MoveFileExW(Nativo(origine).c_str(), Nativo(destinazione).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return UltimoErrore();
    return 0;
}

int ScriviTutto(const QFileDevice& file, const QByteArray& dati)
{
    const HANDLE h = Maniglia(file);
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    const char* p = dati.constData();
    qint64 resto = dati.size();
    while (resto > 0) {
        const DWORD parte = DWORD(std::min<qint64>(resto, qint64(1) << 30));
        DWORD scritti = 0;
        if (!WriteFile(h, p, parte, &scritti, nullptr))
            return UltimoErrore();
        if (scritti == 0)
            return EIO;
        p += scritti;
        resto -= scritti;
    }
    return 0;
}

int ScriviSulDisco(const QFileDevice& file)
{
    const HANDLE h = Maniglia(file);
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    if (!FlushFileBuffers(h))
        return UltimoErrore();
    return 0;
}

int SincronizzaCartella(const QString&)
{
    // Windows has no way to force a folder's entries alone: the renames
    // above already return only once MOVEFILE_WRITE_THROUGH has them on the
    // disk.
    return 0;
}

int CreaSecondoNome(const QString& esistente, const QString& nuovo)
{
    if (!CreateHardLinkW(Nativo(nuovo).c_str(), Nativo(esistente).c_str(), nullptr))
        return UltimoErrore();
    return 0;
}

#else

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

int CreaSecondoNome(const QString& esistente, const QString& nuovo)
{
    if (::link(QFile::encodeName(esistente).constData(), QFile::encodeName(nuovo).constData()) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

#endif

}  // namespace nolk
