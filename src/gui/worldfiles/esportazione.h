#pragma once

class QWidget;

namespace nolk {

// Exports the workspace as world files: the file chooser prepared for the
// export (folder, base name, "Esporta tutte le zone"), then the six files of
// the current zone (ZonaCorrente) or of every zone, written under a progress
// window, and the closing message. A cancelled or pattern-only name ends it
// silently; a text that would break the files, a file that cannot be written
// or a database that cannot be read is reported and nothing more is written.
void EsportaFileMondo(QWidget* padre = nullptr);

}  // namespace nolk
