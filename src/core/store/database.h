#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace SQLite {
class Database;
}

namespace nolk {

class Registrazione;

// A failure of the database or of the disk. Windows and CLI commands catch it
// at the boundary of the user action and report it; the action's transaction
// has been rolled back by then.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message);
    QString messaggio() const { return QString::fromUtf8(what()); }
};

// One value bound to a statement parameter. Implicit from the types the store
// passes, so a call reads `db.esegui(sql, {vnum, nome, 0})`. Texts cross into
// SQLite as UTF-8 here and nowhere else.
class Valore {
public:
    enum class Tipo { Nullo, Intero, Reale, Testo };
    Valore() = default;
    Valore(std::nullptr_t) {}
    Valore(bool v) : tipo_(Tipo::Intero), intero_(v ? 1 : 0) {}
    Valore(int v) : tipo_(Tipo::Intero), intero_(v) {}
    Valore(unsigned v) : tipo_(Tipo::Intero), intero_(v) {}
    Valore(long v) : tipo_(Tipo::Intero), intero_(v) {}
    Valore(long long v) : tipo_(Tipo::Intero), intero_(v) {}
    Valore(unsigned long v) : tipo_(Tipo::Intero), intero_(static_cast<qint64>(v)) {}
    Valore(unsigned long long v) : tipo_(Tipo::Intero), intero_(static_cast<qint64>(v)) {}
    Valore(double v) : tipo_(Tipo::Reale), reale_(v) {}
    Valore(const QString& v) : tipo_(v.isNull() ? Tipo::Nullo : Tipo::Testo), testo_(v.toUtf8()) {}
    Valore(const char* v) : tipo_(Tipo::Testo), testo_(v) {}
    // A QVariant from a test or a generic caller: null stays NULL, numbers
    // stay numbers, anything else is its text.
    static Valore daVariant(const QVariant& v);

    Tipo tipo() const { return tipo_; }
    qint64 intero() const { return intero_; }
    double reale() const { return reale_; }
    const QByteArray& utf8() const { return testo_; }

private:
    Tipo tipo_ = Tipo::Nullo;
    qint64 intero_ = 0;
    double reale_ = 0;
    QByteArray testo_;
};
using Valori = std::initializer_list<Valore>;

// A prepared statement. Parameters are positional ("?"), bound by index;
// columns are read by index in hot loops and by name elsewhere. NULL reads as
// 0 or "". A statement kept across rows is rebound and rerun with esegui().
class Query {
public:
    Query() = default;
    Query(sqlite3* db, std::string_view sql);
    ~Query();
    Query(Query&& altra) noexcept;
    Query& operator=(Query&& altra) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Resets the statement, binds `valori` from the first parameter on and,
    // for a statement that returns no rows, runs it to the end. A SELECT is
    // left positioned before its first row.
    Query& esegui(Valori valori = {});
    Query& esegui(const Valore* valori, int quanti);
    // For callers whose values are built at run time.
    Query& eseguiVarianti(const QVariantList& valori);

    // Binds one parameter (1-based) without running; then avvia() runs.
    void lega(int indice, qint64 v);
    void lega(int indice, double v);
    void lega(int indice, std::string_view utf8);
    void lega(int indice, const QString& v);
    void legaNullo(int indice);
    void legaBlob(int indice, const QByteArray& dati);
    Query& avvia();

    // Steps to the next row; false at the end.
    bool next();
    // Lets go of the rows not read, so the statement holds no read position.
    void finisci();

    bool nullo(int colonna) const;
    qint64 intero(int colonna) const;
    double reale(int colonna) const;
    QString testo(int colonna) const;
    // The column's UTF-8 bytes, valid until the next step.
    std::string_view utf8(int colonna) const;
    QVariant valore(int colonna) const;
    QByteArray blob(int colonna) const;

    // The table and column a result column is read from; empty for an
    // expression.
    QString tabellaOrigine(int colonna) const;
    QString colonnaOrigine(int colonna) const;
    // Index of the named result column; throws when the statement has none.
    int colonna(const char* nome) const;
    int colonne() const;

    // Rows changed by the last run of an INSERT, UPDATE or DELETE.
    int modificate() const { return modificate_; }
    const char* sql() const;

private:
    void passo();
    void controlla(int rc, const char* cosa) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    bool riga_ = false;
    bool pronta_ = false;  // a step result is pending for the first next()
    bool primaRiga_ = false;
    int modificate_ = 0;
};

// Readers by column name, for the non-hot paths: NULL becomes "" or 0.
QString testo(const Query& q, const char* campo);
qint64 intero(const Query& q, const char* campo);
double reale(const Query& q, const char* campo);

// One handle per user action: opens the file, starts a transaction and, when
// it leaves scope, rolls back unless commit() was called, then closes its
// connection. No connection outlives an action, so the workspace file can be
// copied or replaced between actions.
//
// A write handle is one action of the builder's history: what its
// transaction changes is recorded (store/registrazione.h) and, at commit,
// stored in the file's history table under the label given by azione(), so
// that Annulla can undo it. A handle that changed rows without a label is
// still recorded, under EtichettaGenerica: no write to the workspace escapes
// the history. A file without the history table (one of the earlier layout
// not yet brought up, see store/struttura.h) records nothing. A handle on a
// file that is not the builder's workspace (the import's working copy, the
// template being built, a temporary copy, the history's own undo and redo)
// is opened SenzaCronologia, and costs nothing for it.
class Database {
public:
    enum class Modo { Scrittura, SoloLettura, SenzaCronologia };

    explicit Database(const QString& path, Modo modo = Modo::Scrittura);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Commits the action's transaction, storing first what it changed in
    // the history (see above). A failed commit rolls back and throws: the
    // handle never believes it committed what it did not.
    void commit();

    // Names the transaction as one action of the history, in Italian, as the
    // builder reads it in the Elemento menu and in Cronologia ("Salvata la
    // stanza 4201"). The last label given before commit() counts; ignored by
    // handles that do not record.
    void azione(const QString& etichetta);

    // Prepares a statement for reuse across rows.
    Query prepara(std::string_view sql);
    Query prepara(const QString& sql);
    // Prepares and runs in one go; a SELECT comes back before its first row.
    Query esegui(std::string_view sql, Valori valori = {});
    Query esegui(const QString& sql, Valori valori = {});
    void esegui(Query& query, Valori valori = {}) { query.esegui(valori); }
    // First column of the first row, or an invalid QVariant when no row.
    QVariant valore(std::string_view sql, Valori valori = {});
    QVariant valore(const QString& sql, Valori valori = {});
    // Runs an INSERT and returns the key the database assigned.
    qint64 inserisci(std::string_view sql, Valori valori = {});
    qint64 inserisci(const QString& sql, Valori valori = {});
    qint64 ultimoId() const;

    const QString& percorso() const { return percorso_; }
    sqlite3* handle() const;

private:
    QString percorso_;
    std::unique_ptr<SQLite::Database> db_;
    std::unique_ptr<Registrazione> registrazione_;
    QString etichetta_;
    bool committed_ = false;
};

// Copies a database file with SQLite's backup API: the copy is a consistent
// picture of `sorgente` even if another connection is writing it, and it is
// written beside `destinazione` and renamed over it, so a failure leaves the
// old destination whole. With CopiaSenza::Cronologia the copy holds no
// history of actions, not even in its free pages. Throws DbError.
enum class CopiaSenza { Niente, Cronologia };
void CopiaDatabase(const QString& sorgente, const QString& destinazione, CopiaSenza senza = CopiaSenza::Niente);

}  // namespace nolk
