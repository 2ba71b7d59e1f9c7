#include "support/workspace.h"

#include "store/modello.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace nolk::test {

QString ModelloCondiviso()
{
    static QTemporaryDir dir;
    static QString percorso;
    if (percorso.isEmpty()) {
        percorso = dir.filePath(QStringLiteral("modello.mdb"));
        CreaDatabaseVuoto(percorso);
    }
    return percorso;
}

WorkspaceTest::WorkspaceTest()
{
    QDir(dir_.path()).mkpath(QStringLiteral("db"));
    if (!QFile::copy(ModelloCondiviso(), modello()) || !QFile::copy(ModelloCondiviso(), db()))
        throw std::runtime_error("cannot prepare the test workspace");
    QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(modello(), QFile::ReadOwner | QFile::WriteOwner);
}

QString WorkspaceTest::db() const
{
    return dir_.filePath(QStringLiteral("db/sabbiella.mdb"));
}
QString WorkspaceTest::modello() const
{
    return dir_.filePath(QStringLiteral("db/sabbiella_v.mdb"));
}

}  // namespace nolk::test
