#include "app/impostazioni.h"

#include <QDir>

namespace nolk {

Impostazioni& impostazioni()
{
    static Impostazioni istanza;
    return istanza;
}

void Impostazioni::reimposta(const QString& cartellaProgramma, bool immortali)
{
    const QDir db(QDir(cartellaProgramma).filePath(QStringLiteral("db")));
    *this = Impostazioni{};
    VersioneImmortali = immortali;
    CartellaProgramma = cartellaProgramma;
    PercorsoDB = db.filePath(QStringLiteral("sabbiella.mdb"));
    PercorsoDBTmp = db.filePath(QStringLiteral("sabbiella_tmp.mdb"));
    PercorsoDBVuoto = db.filePath(QStringLiteral("sabbiella_v.mdb"));
    PercorsoDBVuotoTmp = db.filePath(QStringLiteral("sabbiella_v_tmp.mdb"));
}

}  // namespace nolk
