#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace nolk {

// A failure of the database or of the disk. Windows and CLI commands catch it
// at the boundary of the user action and report it; the action's transaction
// has been rolled back by then.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message);
    QString messaggio() const { return QString::fromUtf8(what()); }
};

// One handle per user action: opens the file, starts a transaction and, when
// it leaves scope, rolls back unless commit() was called, then closes and
// removes its connection. No connection outlives an action, so the workspace
// file can be copied or replaced between actions.
class Database {
public:
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void commit();

    // Prepares a statement for reuse across rows. Values are always bound,
    // never spliced into the text.
    QSqlQuery prepara(const QString& sql);
    // Runs a prepared statement with the values given (positional "?").
    void esegui(QSqlQuery& query, const QVariantList& valori = {});
    // Prepares and runs in one go; the returned query is positioned before
    // the first row.
    QSqlQuery esegui(const QString& sql, const QVariantList& valori = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant valore(const QString& sql, const QVariantList& valori = {});
    // Runs an INSERT and returns the key the database assigned.
    qint64 inserisci(const QString& sql, const QVariantList& valori = {});

    const QString& percorso() const { return percorso_; }
    QSqlDatabase connessione() const;

private:
    QString nome_;
    QString percorso_;
    bool committed_ = false;
};

// Readers turn NULL texts into "" and NULL numbers into 0.
QString testo(const QSqlQuery& q, const char* campo);
qint64 intero(const QSqlQuery& q, const char* campo);
double reale(const QSqlQuery& q, const char* campo);

}  // namespace nolk
