#include "support/workspace.h"

#include "store/modello.h"

#include <sqlite3.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace nolk::test {

QByteArray Impronta(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

QByteArray LeggiFile(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Blocca(const QString& percorso)
{
    QFile dentro(QDir(percorso).filePath(QStringLiteral("dentro")));
    if (!QDir().mkpath(percorso) || !dentro.open(QIODevice::WriteOnly))
        qFatal("cannot put a directory at %s", qPrintable(percorso));
}

QString EseguiSqlGrezzo(const QString& percorso, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(percorso).constData(), &db) != SQLITE_OK) {
        const QString e = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return e;
    }
    char* errore = nullptr;
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &errore);
    const QString testo = QString::fromUtf8(errore ? errore : "");
    sqlite3_free(errore);
    sqlite3_close(db);
    return testo;
}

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
