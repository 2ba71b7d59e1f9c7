#pragma once

// The six world files of an export reach their folder as one set. They are
// written and forced to disk under hidden temporary names, then a small
// record of the renames still to do is written in the folder, the six are
// renamed over their real names, and the record is removed. A run killed
// between two renames leaves the record behind: the next export into that
// folder, or an import that reads one of the files it names, finishes the
// renames first, so the server never loads half of one set beside half of
// another.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLockFile;

namespace nolk {

// The record's name in the export folder.
inline const QString NomeRegistroEsportazione = QStringLiteral(".nolk-esportazione-in-corso");

// One rename of the set: temporary name and real name, both within the
// folder.
struct RinominaPendente {
    QString provvisorio;
    QString destinazione;
};

// Only one export works in a folder at a time, and an import that finishes
// an interrupted one works alone too: a lock file in the folder, taken over
// when the program that left it is gone.
class BloccoCartellaEsportazione {
public:
    explicit BloccoCartellaEsportazione(const QString& cartella);
    ~BloccoCartellaEsportazione();
    BloccoCartellaEsportazione(const BloccoCartellaEsportazione&) = delete;
    BloccoCartellaEsportazione& operator=(const BloccoCartellaEsportazione&) = delete;
    // Waits up to half a minute for another export to finish; the Italian
    // reason when another still holds the folder. A lock file that cannot be
    // made at all is no refusal: the files themselves then cannot be
    // written, and their failure says why.
    std::optional<QString> prendi();

private:
    std::unique_ptr<QLockFile> file_;
};

// Writes the record of `rinomine` in `cartella` and forces it to disk with
// the folder. Returns 0 or the system's error number.
int ScriviRegistroEsportazione(const QString& cartella, const QList<RinominaPendente>& rinomine);
// Removes the record once every rename is done. Returns 0 or the system's
// error number.
int RimuoviRegistroEsportazione(const QString& cartella);

// Finishes an export that was interrupted in `cartella` (each temporary still
// there is renamed over its real name: every one was complete before the
// record was written), then removes the temporaries that killed runs left
// before they got as far as the record. Call it holding the folder's lock.
// Returns nothing, or the Italian message that names the interrupted export
// and why it could not be finished.
std::optional<QString> CompletaEsportazioneInterrotta(const QString& cartella);

// True when the file at `percorso` is one of the real names of an export
// interrupted in its folder.
bool FaParteDiEsportazioneInterrotta(const QString& percorso);

}  // namespace nolk
