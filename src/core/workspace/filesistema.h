#pragma once

// Small file system helpers for the places that replace files whole (the
// import's working copy, the export's world files) and must tell the user
// the system's own reason when the disk refuses.

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace nolk {

// The system's text for an error number (errno), e.g. "No space left on
// device".
QString TestoErroreSistema(int numero);

// Why an operation on `file` failed: Qt's text, unless Qt has none or only
// "Unknown error" for it; then the system's text for `numero`, the errno
// captured right at the failure.
QString TestoErroreFile(const QFileDevice& file, int numero);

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

}  // namespace nolk
