#pragma once

// Reading the world files of the older DikuMUD-family servers Sabbiella's
// format descends from. A classic file is read as its own server reads it,
// record by record, and each record is rewritten in Sabbiella's format and
// handed to Sabbiella's own reader: where the formats agree the lines pass
// unchanged, so the rules a Sabbiella file meets are the rules a classic one
// meets. What the old format writes differently is turned into what the
// editor stores, and what had to be dropped or changed is reported per line
// as a warning that does not stop the import.
//
// The classic files are read into a scratch database first: the zones of
// Sabbiella are fixed hundreds, so only once every record is in can the
// hundreds be named, renumbered with the zone renumbering and checked against
// the workspace. The scratch world then reaches the import's working copy
// through Sabbiella's own writer and readers.

#include "store/database.h"
#include "worldfiles/import/importa.h"

#include <QList>
#include <QString>
#include <optional>

namespace nolk {

enum class Dialetto { Sabbiella, DaleMUD, SillyMUD };

// "sabbiella", "dalemud", "sillymud": the names nolk-cli takes.
QString NomeDialetto(Dialetto d);
std::optional<Dialetto> DialettoDaNome(const QString& nome);
// The name the import screen shows.
QString EtichettaDialetto(Dialetto d);

// The files of one classic world; an empty path is a file not given.
struct FileClassici {
    QString stanze;
    QString mob;
    QString oggetti;
    QString negozi;
    QString zone;
};

// One hundred of the classic world and the zone it became.
struct ZonaClassica {
    qint64 centinaio = 0;  // the vnums' hundred in the classic files
    qint64 zona = 0;       // the workspace zone that holds them
    QString nome;
};

struct EsitoMondoClassico {
    // What stopped the import; nothing reached the working copy.
    std::optional<ErroreImportazione> errore;
    // Per line: what was dropped, changed, or would be misread by the old
    // server; and once per file what Sabbiella has that the file lacks.
    QList<ErroreImportazione> avvisi;
    QList<ZonaClassica> zone;
    qint64 stanze = 0;
    qint64 mob = 0;
    qint64 oggetti = 0;
    qint64 negozi = 0;

    bool riuscito() const { return !errore.has_value(); }
};

// Reads the classic files of `dialetto` (not Sabbiella) into `db` (the
// import's working copy), inside its transaction; the caller commits. Each
// element goes to the zone of its vnum divided by 100, one zone per hundred;
// with `comeZona` the lowest hundred becomes that zone and the others the next
// free numbers. Without it, hundred 0 and any hundred that is a zone of the
// workspace already refuse the import, naming them. Throws DbError.
EsitoMondoClassico ImportaMondoClassico(Dialetto dialetto, const FileClassici& file, Database& db,
                                        std::optional<qint64> comeZona = std::nullopt);

// The reason a `comeZona` number is refused, empty when it is valid.
QString DifettoComeZona(qint64 numero);

}  // namespace nolk
