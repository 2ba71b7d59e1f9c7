/*
 * Offers test helpers for files and SQLite, and the per-test workspace. An empty template database
 * is created once per process and copied into each WorkspaceTest's temporary folder, both as the
 * working database and as its _v companion. The raw helpers open files through sqlite3 directly,
 * not through the program's own database layer, so they can write, leave a crash behind or read
 * back independently of it. Istantanea turns a database into comparable text, and PrimaDifferenza
 * names the first line where two texts part.
 */
#include "support/workspace.h"

#include "search/indice.h"

#include "store/modello.h"

#include <sqlite3.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace nolk::test {

// An unreadable file gives an empty QByteArray, so two unreadable files compare equal.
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

// A directory holding one file is placed at the path, so anything that tries to open that path as
// a file, or remove it as an empty directory, fails. If it cannot be placed, the test process
// stops.
void Blocca(const QString& percorso)
{
    QFile dentro(QDir(percorso).filePath(QStringLiteral("dentro")));
    if (!QDir().mkpath(percorso) || !dentro.open(QIODevice::WriteOnly))
        qFatal("cannot put a directory at %s", qPrintable(percorso));
}

// Returns an empty string on success, otherwise SQLite's error text. The handle is closed even
// after a failed open, because sqlite3_open can still allocate one.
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

// Lines are compared one by one, and a line that one side lacks reads as "<fine>". For example,
// "a\nb" against "a" gives: riga 2: "b" diventa "<fine>". Both sides are trimmed and cut to 80
// characters. An empty result means the texts are equal.
QString PrimaDifferenza(const QByteArray& prima, const QByteArray& dopo)
{
    const QList<QByteArray> a = prima.split('\n');
    const QList<QByteArray> b = dopo.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i, "<fine>");
        const QByteArray y = b.value(i, "<fine>");
        if (x != y)
            return QStringLiteral("riga %1: \"%2\" diventa \"%3\"")
                .arg(i + 1)
                .arg(QString::fromLatin1(x.trimmed().left(80)), QString::fromLatin1(y.trimmed().left(80)));
    }
    return QString();
}

QString LasciaGiornaleCaldo(const QString& percorso, const QString& sql)
{
    // The transaction runs on a copy whose pages spill into the file before
    // the commit; the copy's file and journal, taken at that moment, are
    // what a crash leaves.
    const QString lavoro = percorso + QStringLiteral(".lavoro");
    QFile::remove(lavoro);
    QFile::remove(lavoro + QStringLiteral("-journal"));
    if (!QFile::copy(percorso, lavoro))
        return QStringLiteral("copia non riuscita");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(lavoro).constData(), &db);
    char* errore = nullptr;
    // Journal mode DELETE keeps the journal in a separate -journal file. A cache of 10 pages
    // forces the changed pages out to the file while the transaction is still open.
    const QByteArray istruzioni = "PRAGMA journal_mode=DELETE; PRAGMA cache_size=10; BEGIN; " + sql.toUtf8();
    sqlite3_exec(db, istruzioni.constData(), nullptr, nullptr, &errore);
    QString testo = QString::fromUtf8(errore ? errore : "");
    sqlite3_free(errore);
    if (testo.isEmpty() && !QFile::exists(lavoro + QStringLiteral("-journal")))
        testo = QStringLiteral("nessun giornale");
    // The original and its journal are replaced while the transaction on the copy is still open,
    // so the original is left with the uncommitted state a crash would leave.
    if (testo.isEmpty() && (!QFile::remove(percorso) || !QFile::copy(lavoro, percorso) ||
                            !QFile::copy(lavoro + QStringLiteral("-journal"), percorso + QStringLiteral("-journal"))))
        testo = QStringLiteral("copia del giornale non riuscita");
    // Rolling back touches only the working copy, which is then removed. An empty return means the
    // hot journal is in place.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::remove(lavoro);
    QFile::setPermissions(percorso, QFile::ReadOwner | QFile::WriteOwner);
    return testo;
}

QString Istantanea(const QString& percorso)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("<illeggibile>");
    }
    QStringList tabelle;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        tabelle << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_finalize(q);
    QString testo;
    // Tables come in name order and rows in rowid order. Each value is followed by '|' and each
    // row ends with a newline.
    for (const QString& t : tabelle) {
        // The data, not the history of the actions that wrote it: an undo
        // must give back the same picture with one more step in its history.
        // Nor the search index, which follows the data by its own queue.
        if (t == QLatin1String("Cronologia") || OggettoIndiceRicerca(t))
            continue;
        testo += t + u'\n';
        // The sqlite_sequence counter of Cronologia is dropped for the same reason as the table
        // itself.
        const QByteArray sql =
            t == QLatin1String("sqlite_sequence")
                ? QByteArray("SELECT * FROM sqlite_sequence WHERE name <> 'Cronologia' ORDER BY rowid")
                : "SELECT * FROM \"" + t.toUtf8() + "\" ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &q, nullptr) != SQLITE_OK) {
            testo += QStringLiteral("<errore>\n");
            continue;
        }
        while (sqlite3_step(q) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(q); ++c)
                testo += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, c))) + u'|';
            testo += u'\n';
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return testo;
}

// Both statics live for the whole process. The template is created on the first call only, and the
// temporary folder is removed when the program exits.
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
    // Both files come from the same template. A failed copy throws and leaves the workspace
    // unusable.
    if (!QFile::copy(ModelloCondiviso(), modello()) || !QFile::copy(ModelloCondiviso(), db()))
        throw std::runtime_error("cannot prepare the test workspace");
    // Both copies are set to owner read and write after copying.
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
