#pragma once

// Small file system helpers for the places that replace files whole (the
// import's working copy, the export's world files) and must tell the user
// the system's own reason when the disk refuses. The calls that differ from
// one system to another are in piattaforma.h.

#include "workspace/piattaforma.h"

#include <QString>

class QFileDevice;

namespace nolk {

// Why an operation on `file` failed: Qt's text, unless Qt has none or only
// "Unknown error" for it; then the system's text for `numero`, the errno
// captured right at the failure.
QString TestoErroreFile(const QFileDevice& file, int numero);

}  // namespace nolk
