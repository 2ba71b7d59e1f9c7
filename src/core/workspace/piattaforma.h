#pragma once

// The few file system calls that differ between POSIX systems and Windows:
// replacing a file in one step, writing past Qt's buffer, forcing a file or
// a folder's entries to the disk, a second name for a file. This is the one place in the program
// that includes a system's own headers; everything else goes through Qt or
// through these. Errors are error numbers in errno's sense on every system,
// so callers can tell a move across file systems (EXDEV) from the rest.

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace nolk {

// The system's text for an error number (errno), e.g. "No space left on
// device".
QString TestoErroreSistema(int numero);

// Renames `origine` over `destinazione`, replacing it in one step, within
// one file system. Returns 0 or the system's error number.
int SostituisciFile(const QString& origine, const QString& destinazione);

// Writes all of `dati` to the open file straight through its descriptor,
// bypassing Qt's buffer: a disk that takes only part of a write makes Qt
// keep the rest buffered without any error, and a later flush may still
// report success. Returns 0 or the system's error number.
int ScriviTutto(const QFileDevice& file, const QByteArray& dati);

// Forces the file's written bytes to the disk, so a rename that follows
// never exposes a file whose contents are still only in memory. Returns 0
// or the system's error number (a full disk may only show up here).
int ScriviSulDisco(const QFileDevice& file);

// Forces a folder's entries (renames, new and removed names) to disk, so a
// rename that has returned survives a power cut. Returns 0 or the system's
// error number.
int SincronizzaCartella(const QString& cartella);

// Gives the existing file `esistente` the second name `nuovo` (a hard link),
// so it stays reachable after something else is renamed over its first
// name. Returns 0 or the system's error number; a file system without links
// refuses.
int CreaSecondoNome(const QString& esistente, const QString& nuovo);

}  // namespace nolk
