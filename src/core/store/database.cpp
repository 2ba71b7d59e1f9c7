#include "store/database.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

namespace nolk {

namespace {
QAtomicInteger<quint64> contatore;

[[noreturn]] void fallisci(const QString& cosa, const QSqlError& errore)
{
    throw DbError(cosa + QStringLiteral(": ") + errore.text());
}
}  // namespace

DbError::DbError(const QString& message) : std::runtime_error(message.toStdString()) {}

Database::Database(const QString& path)
    : nome_(QStringLiteral("nolk-%1").arg(contatore.fetchAndAddRelaxed(1))), percorso_(path)
{
    // SQLite would silently create an empty file for a missing path; an
    // action on a database that is not there is a failure, not a new file.
    if (!QFileInfo::exists(path))
        throw DbError(QStringLiteral("Impossibile aprire il database %1: il file non esiste").arg(path));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db.setDatabaseName(path);
        if (!db.open()) {
            const QSqlError e = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome_);
            fallisci(QStringLiteral("Impossibile aprire il database %1").arg(path), e);
        }
        QSqlQuery pragma(db);
        // Rollback journal: a closed workspace is exactly one file.
        pragma.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        if (!db.transaction()) {
            const QSqlError e = db.lastError();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome_);
            fallisci(QStringLiteral("Impossibile usare il database %1").arg(path), e);
        }
    }
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(nome_, false);
        if (db.isOpen()) {
            if (!committed_)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome_);
}

QSqlDatabase Database::connessione() const
{
    return QSqlDatabase::database(nome_, false);
}

void Database::commit()
{
    QSqlDatabase db = connessione();
    if (!db.commit())
        fallisci(QStringLiteral("Impossibile salvare nel database"), db.lastError());
    committed_ = true;
}

QSqlQuery Database::prepara(const QString& sql)
{
    QSqlQuery q(connessione());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fallisci(QStringLiteral("Istruzione non valida (%1)").arg(sql), q.lastError());
    return q;
}

void Database::esegui(QSqlQuery& query, const QVariantList& valori)
{
    for (int i = 0; i < valori.size(); ++i)
        query.bindValue(i, valori.at(i));
    if (!query.exec())
        fallisci(QStringLiteral("Istruzione fallita (%1)").arg(query.lastQuery()), query.lastError());
}

QSqlQuery Database::esegui(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q = prepara(sql);
    esegui(q, valori);
    return q;
}

QVariant Database::valore(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q = esegui(sql, valori);
    return q.next() ? q.value(0) : QVariant();
}

qint64 Database::inserisci(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q = esegui(sql, valori);
    return q.lastInsertId().toLongLong();
}

QString testo(const QSqlQuery& q, const char* campo)
{
    const QVariant v = q.value(QString::fromLatin1(campo));
    return v.isNull() ? QString() : v.toString();
}

qint64 intero(const QSqlQuery& q, const char* campo)
{
    const QVariant v = q.value(QString::fromLatin1(campo));
    return v.isNull() ? 0 : v.toLongLong();
}

double reale(const QSqlQuery& q, const char* campo)
{
    const QVariant v = q.value(QString::fromLatin1(campo));
    return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace nolk
