/*
 * Maps each world-file kind to its extension and hands the building of a file to the writer of
 * that kind; the export run calls both once per kind, in the order of OrdineFileMondo, appending
 * each extension to the chosen base name.
 */
#include "worldfiles/export/filemondo.h"

namespace nolk {

QString EstensioneFileMondo(TipoFileMondo tipo)
{
    switch (tipo) {
        case TipoFileMondo::Zone:
            return QStringLiteral(".zon");
        case TipoFileMondo::Stanze:
            return QStringLiteral(".stn");
        case TipoFileMondo::Mob:
            return QStringLiteral(".mob");
        case TipoFileMondo::Oggetti:
            return QStringLiteral(".ogg");
        case TipoFileMondo::Negozi:
            return QStringLiteral(".neg");
        case TipoFileMondo::Note:
            return QStringLiteral(".txt");
    }
    // Reached only by a value outside the enum, which then gets no extension.
    return QString();
}

void ScriviFileMondo(Database& db, TipoFileMondo tipo, const AmbitoEsportazione& ambito, FileMondo& file)
{
    // With no default case, a value outside the enum writes nothing and leaves `file` untouched.
    switch (tipo) {
        case TipoFileMondo::Zone:
            ScriviFileZone(db, ambito, file);
            break;
        case TipoFileMondo::Stanze:
            ScriviFileStanze(db, ambito, file);
            break;
        case TipoFileMondo::Mob:
            ScriviFileMob(db, ambito, file);
            break;
        case TipoFileMondo::Oggetti:
            ScriviFileOggetti(db, ambito, file);
            break;
        case TipoFileMondo::Negozi:
            ScriviFileNegozi(db, ambito, file);
            break;
        case TipoFileMondo::Note:
            ScriviRapportoNote(db, ambito, file);
            break;
    }
}

}  // namespace nolk
