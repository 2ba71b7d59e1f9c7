#pragma once

// The five world file readers. Each reads one file, in the format the
// writers produce, into the database it is given (the import's working
// copy), inside that handle's transaction; the caller commits. A fault of
// the file is returned as a value; a failure of the database or of the disk
// is thrown as DbError.

#include "store/database.h"
#include "worldfiles/export/filemondo.h"

#include <QString>
#include <functional>
#include <optional>

class QIODevice;

namespace nolk {

// Where and why a file could not be read: what the error window shows.
struct ErroreImportazione {
    QString file;       // the path or name the caller gave
    qint64 riga = 0;    // number of lines read, so the number of `testoRiga`
    QString testoRiga;  // the last line read
    QString vnum;       // the record being read; empty for zone and shop files
    QString motivo;
};

struct EsitoImportazione {
    std::optional<ErroreImportazione> errore;
    // The zone of the last room, mob or object stored; -1 when none was.
    qint64 zonaImportata = -1;
    // Records stored (before the error, when there is one).
    qint64 record = 0;

    bool riuscito() const { return !errore.has_value(); }
};

// Called with the share of the file read so far, in percent (0 to 100), each
// time it moves by a tenth.
using Avanzamento = std::function<void(double percentuale)>;

// Rooms with their exits and extra descriptions (.stn). A room of the file
// replaces the room of the same vnum together with its exits and extra
// descriptions; a zone that a room names but the database lacks is added
// with placeholder values.
EsitoImportazione ImportaFileStanze(QIODevice& file, const QString& nomeFile, Database& db,
                                    const Avanzamento& avanzamento = {});
// Mobs (.mob), each replacing the mob of the same vnum; its zone is the vnum
// divided by 100.
EsitoImportazione ImportaFileMob(QIODevice& file, const QString& nomeFile, Database& db,
                                 const Avanzamento& avanzamento = {});
// Objects with their extra descriptions (.ogg), each replacing the object of
// the same vnum; its zone is the vnum divided by 100.
EsitoImportazione ImportaFileOggetti(QIODevice& file, const QString& nomeFile, Database& db,
                                     const Avanzamento& avanzamento = {});
// Shops (.neg), each replacing the shop of the same number, in the zone of
// its shopkeeper: the mobs must be read first.
EsitoImportazione ImportaFileNegozi(QIODevice& file, const QString& nomeFile, Database& db,
                                    const Avanzamento& avanzamento = {});
// Zone headers and reset commands (.zon): each zone's row is added or
// updated, and its mob loads, object loads and door states are replaced by
// those of the file.
EsitoImportazione ImportaFileZone(QIODevice& file, const QString& nomeFile, Database& db,
                                  const Avanzamento& avanzamento = {});

// The reader of the kind, on the file at `percorso`. A file that cannot be
// opened is an error value like any other; the notes report has no reader.
EsitoImportazione ImportaFileMondo(TipoFileMondo tipo, QIODevice& file, const QString& nomeFile, Database& db,
                                   const Avanzamento& avanzamento = {});
EsitoImportazione ImportaFileMondo(TipoFileMondo tipo, const QString& percorso, Database& db,
                                   const Avanzamento& avanzamento = {});

// The message shown when a file of the kind was read without error, under
// the title TitoloImportazioneEseguita.
QString MessaggioImportazioneEseguita(TipoFileMondo tipo);
inline const QString TitoloImportazioneEseguita = QStringLiteral("Importazione eseguita");

// The progress as the import screen shows it: "##0.#" and "%" (45.3%, 100%).
QString TestoAvanzamento(double percentuale);

}  // namespace nolk
