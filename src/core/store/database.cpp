#include "store/database.h"

#include "store/registrazione.h"
#include "workspace/filesistema.h"

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

namespace nolk {

namespace {

[[noreturn]] void fallisci(const QString& cosa, const char* errore)
{
    throw DbError(cosa + QStringLiteral(": ") + QString::fromUtf8(errore));
}

// SQLite's message, and the system's own when the disk said no: a full disk
// reads "disk I/O error (No space left on device)", not just the first half.
QString TestoErrore(sqlite3* db)
{
    QString testo = QString::fromUtf8(sqlite3_errmsg(db));
    const int sistema = sqlite3_system_errno(db);
    if (sistema != 0 && (sqlite3_errcode(db) & 0xff) != SQLITE_CONSTRAINT)
        testo += QStringLiteral(" (") + TestoErroreSistema(sistema) + u')';
    return testo;
}

// How long, in milliseconds, an action waits for another connection's lock.
constexpr int TempoAttesaBlocco = 10000;

// Settings every connection gets before its first statement: a workspace
// comes from outside and must not run code or let a statement corrupt the
// file's structure. Triggers run only on connections that write: the one
// set a workspace may hold is the search index's own, which the workspace
// check accepts exactly as the program creates it, and it must see every
// change (an undo's too) to keep the index current.
void configura(sqlite3* db, bool scrittura = false)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, scrittura ? 1 : 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

// Once per process, before the first connection: no global memory
// statistics (every allocation would take a process-wide lock for figures the
// program never reads).
void inizializza()
{
    static const bool fatto = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_initialize();
        return true;
    }();
    Q_UNUSED(fatto);
}

}  // namespace

DbError::DbError(const QString& message) : std::runtime_error(message.toStdString()) {}

Valore Valore::daVariant(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return Valore(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return Valore(v.toDouble());
        default:
            return Valore(v.toString());
    }
}

// ---- Query ----

Query::Query(sqlite3* db, std::string_view sql) : db_(db)
{
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        fallisci(QStringLiteral("Il database non ha la forma attesa"), sqlite3_errmsg(db));
}

Query::~Query()
{
    sqlite3_finalize(stmt_);
}

Query::Query(Query&& altra) noexcept
    : db_(altra.db_),
      stmt_(altra.stmt_),
      riga_(altra.riga_),
      pronta_(altra.pronta_),
      primaRiga_(altra.primaRiga_),
      modificate_(altra.modificate_)
{
    altra.stmt_ = nullptr;
}

Query& Query::operator=(Query&& altra) noexcept
{
    if (this != &altra) {
        sqlite3_finalize(stmt_);
        db_ = altra.db_;
        stmt_ = altra.stmt_;
        riga_ = altra.riga_;
        pronta_ = altra.pronta_;
        primaRiga_ = altra.primaRiga_;
        modificate_ = altra.modificate_;
        altra.stmt_ = nullptr;
    }
    return *this;
}

const char* Query::sql() const
{
    return stmt_ ? sqlite3_sql(stmt_) : "";
}

void Query::controlla(int rc, const char* cosa) const
{
    if (rc != SQLITE_OK)
        fallisci(QString::fromUtf8(cosa), sqlite3_errmsg(db_));
}

void Query::lega(int indice, qint64 v)
{
    controlla(sqlite3_bind_int64(stmt_, indice, v), "Valore non accettato");
}

void Query::lega(int indice, double v)
{
    controlla(sqlite3_bind_double(stmt_, indice, v), "Valore non accettato");
}

void Query::lega(int indice, std::string_view utf8)
{
    controlla(sqlite3_bind_text(stmt_, indice, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT),
              "Valore non accettato");
}

void Query::lega(int indice, const QString& v)
{
    if (v.isNull()) {
        legaNullo(indice);
        return;
    }
    const QByteArray b = v.toUtf8();
    lega(indice, std::string_view(b.constData(), static_cast<size_t>(b.size())));
}

void Query::legaBlob(int indice, const QByteArray& dati)
{
    controlla(sqlite3_bind_blob64(stmt_, indice, dati.constData(), static_cast<sqlite3_uint64>(dati.size()),
                                  SQLITE_TRANSIENT),
              "Valore non accettato");
}

void Query::legaNullo(int indice)
{
    controlla(sqlite3_bind_null(stmt_, indice), "Valore non accettato");
}

Query& Query::esegui(Valori valori)
{
    return esegui(valori.begin(), static_cast<int>(valori.size()));
}

Query& Query::esegui(const Valore* valori, int quanti)
{
    sqlite3_reset(stmt_);
    for (int i = 0; i < quanti; ++i) {
        const Valore& v = valori[i];
        switch (v.tipo()) {
            case Valore::Tipo::Nullo:
                legaNullo(i + 1);
                break;
            case Valore::Tipo::Intero:
                lega(i + 1, v.intero());
                break;
            case Valore::Tipo::Reale:
                lega(i + 1, v.reale());
                break;
            case Valore::Tipo::Testo:
                lega(i + 1, std::string_view(v.utf8().constData(), static_cast<size_t>(v.utf8().size())));
                break;
        }
    }
    return avvia();
}

Query& Query::eseguiVarianti(const QVariantList& valori)
{
    std::vector<Valore> v;
    v.reserve(static_cast<size_t>(valori.size()));
    for (const QVariant& x : valori)
        v.push_back(Valore::daVariant(x));
    return esegui(v.data(), static_cast<int>(v.size()));
}

Query& Query::avvia()
{
    sqlite3_reset(stmt_);
    riga_ = false;
    pronta_ = false;
    modificate_ = 0;
    // A statement with result columns is stepped lazily by next(); anything
    // else runs now, so an UPDATE happens whether or not anyone reads it.
    if (sqlite3_column_count(stmt_) == 0) {
        passo();
        while (riga_)
            passo();
        modificate_ = sqlite3_changes(db_);
        sqlite3_reset(stmt_);
    }
    return *this;
}

void Query::passo()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        riga_ = true;
        return;
    }
    riga_ = false;
    if (rc != SQLITE_DONE) {
        const QString errore = TestoErrore(db_);
        sqlite3_reset(stmt_);
        // The user is told what went wrong with the file (a full disk, a
        // damaged page), never the statement that met it.
        throw DbError(QStringLiteral("Operazione sul database non riuscita: %1").arg(errore));
    }
}

bool Query::next()
{
    passo();
    return riga_;
}

void Query::finisci()
{
    sqlite3_reset(stmt_);
    riga_ = false;
}

bool Query::nullo(int colonna) const
{
    return sqlite3_column_type(stmt_, colonna) == SQLITE_NULL;
}

qint64 Query::intero(int colonna) const
{
    return sqlite3_column_int64(stmt_, colonna);
}

double Query::reale(int colonna) const
{
    return sqlite3_column_double(stmt_, colonna);
}

std::string_view Query::utf8(int colonna) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, colonna));
    if (!p)
        return {};
    return {p, static_cast<size_t>(sqlite3_column_bytes(stmt_, colonna))};
}

QString Query::testo(int colonna) const
{
    const std::string_view s = utf8(colonna);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QVariant Query::valore(int colonna) const
{
    switch (sqlite3_column_type(stmt_, colonna)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(intero(colonna));
        case SQLITE_FLOAT:
            return QVariant(reale(colonna));
        default:
            return QVariant(testo(colonna));
    }
}

QByteArray Query::blob(int colonna) const
{
    const void* p = sqlite3_column_blob(stmt_, colonna);
    return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt_, colonna)) : QByteArray();
}

QString Query::tabellaOrigine(int colonna) const
{
    return QString::fromUtf8(sqlite3_column_table_name(stmt_, colonna));
}

QString Query::colonnaOrigine(int colonna) const
{
    return QString::fromUtf8(sqlite3_column_origin_name(stmt_, colonna));
}

int Query::colonne() const
{
    return sqlite3_column_count(stmt_);
}

int Query::colonna(const char* nome) const
{
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i)
        if (sqlite3_stricmp(sqlite3_column_name(stmt_, i), nome) == 0)
            return i;
    throw DbError(QStringLiteral("Colonna %1 assente").arg(QString::fromUtf8(nome)));
}

QString testo(const Query& q, const char* campo)
{
    return q.testo(q.colonna(campo));
}

qint64 intero(const Query& q, const char* campo)
{
    return q.intero(q.colonna(campo));
}

double reale(const Query& q, const char* campo)
{
    return q.reale(q.colonna(campo));
}

// ---- Database ----

Database::Database(const QString& path, Modo modo) : percorso_(path)
{
    // SQLite would silently create an empty file for a missing path; an
    // action on a database that is not there is a failure, not a new file.
    if (!QFileInfo::exists(path))
        throw DbError(QStringLiteral("Impossibile aprire il database %1: il file non esiste").arg(path));
    inizializza();
    try {
        // A connection lives and dies inside one action on one thread, so it
        // needs no lock of its own around every call.
        const int flag =
            (modo == Modo::SoloLettura ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE) | SQLite::OPEN_NOMUTEX;
        db_ = std::make_unique<SQLite::Database>(QFile::encodeName(path).toStdString(), flag);
        configura(db_->getHandle(), modo != Modo::SoloLettura);
        // A long read on another thread (the zone check of every zone) holds
        // the file's shared lock for a second or so: a save meanwhile waits
        // for it instead of failing as "database is locked".
        sqlite3_busy_timeout(db_->getHandle(), TempoAttesaBlocco);
        // Rollback journal: a closed workspace is exactly one file.
        if (modo != Modo::SoloLettura)
            db_->exec("PRAGMA journal_mode=DELETE");
        db_->exec("BEGIN");
        if (modo == Modo::Scrittura)
            registrazione_ = std::make_unique<Registrazione>(db_->getHandle());
    } catch (const SQLite::Exception& e) {
        registrazione_.reset();
        db_.reset();
        throw DbError(QStringLiteral("Impossibile aprire il database %1: %2").arg(path, QString::fromUtf8(e.what())));
    }
}

Database::~Database()
{
    // The session goes before the connection it watches.
    registrazione_.reset();
    if (db_ && !committed_ && !sqlite3_get_autocommit(db_->getHandle()))
        sqlite3_exec(db_->getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::azione(const QString& etichetta)
{
    etichetta_ = etichetta;
}

sqlite3* Database::handle() const
{
    return db_->getHandle();
}

void Database::commit()
{
    if (registrazione_) {
        // Recorded in the action's own transaction: the action and its
        // history entry are stored together or not at all.
        try {
            const QByteArray modifiche = registrazione_->modifiche();
            registrazione_.reset();
            SalvaNellaCronologia(*this, modifiche, etichetta_);
        } catch (...) {
            registrazione_.reset();
            if (!sqlite3_get_autocommit(handle()))
                sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    if (sqlite3_exec(handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString testo = TestoErrore(handle());
        // A COMMIT that fails may leave the transaction open; roll it back so
        // nothing of the action survives, and say it failed.
        if (!sqlite3_get_autocommit(handle()))
            sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw DbError(QStringLiteral("Impossibile salvare nel database: ") + testo);
    }
    committed_ = true;
}

Query Database::prepara(std::string_view sql)
{
    return Query(handle(), sql);
}

Query Database::prepara(const QString& sql)
{
    const QByteArray b = sql.toUtf8();
    return Query(handle(), std::string_view(b.constData(), static_cast<size_t>(b.size())));
}

Query Database::esegui(std::string_view sql, Valori valori)
{
    Query q = prepara(sql);
    q.esegui(valori);
    return q;
}

Query Database::esegui(const QString& sql, Valori valori)
{
    Query q = prepara(sql);
    q.esegui(valori);
    return q;
}

QVariant Database::valore(std::string_view sql, Valori valori)
{
    Query q = esegui(sql, valori);
    return q.next() ? q.valore(0) : QVariant();
}

QVariant Database::valore(const QString& sql, Valori valori)
{
    Query q = esegui(sql, valori);
    return q.next() ? q.valore(0) : QVariant();
}

qint64 Database::ultimoId() const
{
    return sqlite3_last_insert_rowid(handle());
}

qint64 Database::inserisci(std::string_view sql, Valori valori)
{
    esegui(sql, valori);
    return ultimoId();
}

qint64 Database::inserisci(const QString& sql, Valori valori)
{
    esegui(sql, valori);
    return ultimoId();
}

void CopiaDatabase(const QString& sorgente, const QString& destinazione, CopiaSenza senza)
{
    if (!QFileInfo(sorgente).isFile())
        throw DbError(QStringLiteral("Impossibile copiare il database %1: il file non esiste").arg(sorgente));
    const QString provvisorio = destinazione + QStringLiteral(".copia");
    QFile::remove(provvisorio);
    try {
        {
            SQLite::Database da(QFile::encodeName(sorgente).toStdString(), SQLite::OPEN_READONLY);
            configura(da.getHandle());
            SQLite::Database a(QFile::encodeName(provvisorio).toStdString(),
                               SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            SQLite::Backup copia(a, da);
            copia.executeStep(-1);
            a.exec("PRAGMA journal_mode=DELETE");
            if (senza == CopiaSenza::Cronologia && a.tableExists("Cronologia")) {
                configura(a.getHandle());
                a.exec("DELETE FROM Cronologia");
                // Its index goes with it: the file keeps the layout every
                // edition opens, and gets the index back where it becomes
                // the workspace.
                a.exec(QStringLiteral("DROP INDEX IF EXISTS \"%1\"").arg(IndiceCronologia).toStdString());
                a.exec("VACUUM");
            }
        }
    } catch (const SQLite::Exception& e) {
        QFile::remove(provvisorio);
        throw DbError(
            QStringLiteral("Impossibile copiare il database %1: %2").arg(sorgente, QString::fromUtf8(e.what())));
    }
    QFile::remove(provvisorio + QStringLiteral("-journal"));
    // Replaced in one step: a reader sees the old database or the new one.
    if (const int numero = SostituisciFile(provvisorio, destinazione)) {
        QFile::remove(provvisorio);
        errno = numero;
        throw DbError(
            QStringLiteral("Impossibile scrivere il database %1: %2").arg(destinazione, TestoErroreSistema(numero)));
    }
}

}  // namespace nolk
