// The session extension's declarations are in sqlite3.h only when these are
// defined; the library Debian ships is built with both.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "store/registrazione.h"

#include "search/indice.h"
#include "store/database.h"

#include <sqlite3.h>
#include <QDateTime>

#include <algorithm>
#include <cstring>

namespace nolk {

namespace {

// Called by the session for each table the transaction touches: the tables
// that are not recorded are left out here, once, not filtered row by row.
int RegistraTabella(void*, const char* tabella)
{
    const QString nome = QString::fromUtf8(tabella);
    for (const QString& esclusa : TabelleNonRegistrate())
        if (nome.compare(esclusa, Qt::CaseInsensitive) == 0)
            return 0;
    // The search index (its table, FTS5's own tables behind it, its queue)
    // follows the rows an undo or a redo touches through its triggers.
    return OggettoIndiceRicerca(nome) ? 0 : 1;
}

// Drops the oldest actions while the history holds more than its bounds,
// never the newest one. Reads every action's size (from the history's
// index, IndiceCronologia, not from the changesets), so it runs only when
// the history may be over its bytes.
void RispettaLimiti(Database& db)
{
    Query totale = db.esegui(std::string_view("SELECT count(*), total(Dimensione) FROM Cronologia"));
    totale.next();
    qint64 azioni = totale.intero(0);
    qint64 byte = static_cast<qint64>(totale.reale(1));
    totale.finisci();
    if (azioni <= MassimoAzioni && byte <= MassimoByteCronologia)
        return;
    Query vecchie = db.esegui(std::string_view("SELECT ID, Dimensione FROM Cronologia ORDER BY ID"));
    qint64 ultimaDaTogliere = 0;
    while (azioni > 1 && (azioni > MassimoAzioni || byte > MassimoByteCronologia) && vecchie.next()) {
        ultimaDaTogliere = vecchie.intero(0);
        byte -= vecchie.intero(1);
        --azioni;
    }
    vecchie.finisci();
    if (ultimaDaTogliere > 0)
        db.esegui(std::string_view("DELETE FROM Cronologia WHERE ID <= ?"), {ultimaDaTogliere});
}

}  // namespace

const QStringList& TabelleNonRegistrate()
{
    static const QStringList tabelle{TabellaCronologia};
    return tabelle;
}

std::optional<QString> ControllaRegistrazione()
{
    if (sqlite3_compileoption_used("ENABLE_SESSION") && sqlite3_compileoption_used("ENABLE_PREUPDATE_HOOK"))
        return std::nullopt;
    return QStringLiteral(
               "La libreria SQLite installata (versione %1) e' compilata senza l'estensione \"session\": "
               "Nolk Editor non potrebbe registrare le modifiche per annullarle. Installare la libreria SQLite "
               "della distribuzione (pacchetto libsqlite3-0), che la comprende.")
        .arg(QString::fromUtf8(sqlite3_libversion()));
}

Registrazione::Registrazione(sqlite3* db)
{
    if (sqlite3session_create(db, "main", &sessione_) != SQLITE_OK)
        throw DbError(
            QStringLiteral("Impossibile registrare le modifiche: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3session_table_filter(sessione_, RegistraTabella, nullptr);
    // Every table, attached when first changed: a handle that changes
    // nothing costs nothing more.
    if (sqlite3session_attach(sessione_, nullptr) != SQLITE_OK) {
        sqlite3session_delete(sessione_);
        throw DbError(
            QStringLiteral("Impossibile registrare le modifiche: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
}

Registrazione::~Registrazione()
{
    sqlite3session_delete(sessione_);
}

QByteArray Registrazione::modifiche()
{
    if (sqlite3session_isempty(sessione_))
        return {};
    int n = 0;
    void* dati = nullptr;
    const int rc = sqlite3session_changeset(sessione_, &n, &dati);
    if (rc != SQLITE_OK) {
        sqlite3_free(dati);
        throw DbError(QStringLiteral("Impossibile registrare le modifiche (errore %1)").arg(rc));
    }
    QByteArray b(static_cast<const char*>(dati), n);
    sqlite3_free(dati);
    return b;
}

bool HaCronologia(Database& db)
{
    // Looked up in the schema the connection has already read: no query.
    return sqlite3_table_column_metadata(db.handle(), "main", "Cronologia", nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

void SalvaNellaCronologia(Database& db, const QByteArray& modifiche, const QString& etichetta)
{
    if (modifiche.isEmpty() || !HaCronologia(db))
        return;
    // Recording is paid by every save, so the history is looked at only
    // through its ends, a few pages whatever its length: the newest key,
    // the newest action still done, the oldest key and the largest action
    // (the last entry of IndiceCronologia).
    Query estremi = db.esegui(std::string_view(
        "SELECT (SELECT max(ID) FROM Cronologia), (SELECT ID FROM Cronologia WHERE Annullata = 0 ORDER BY ID "
        "DESC LIMIT 1), (SELECT min(ID) FROM Cronologia), (SELECT max(Dimensione) FROM Cronologia)"));
    estremi.next();
    const bool vuota = estremi.nullo(0);
    const qint64 ultima = estremi.intero(0);
    const qint64 ultimaFatta = estremi.intero(1);
    const qint64 prima = estremi.intero(2);
    const qint64 maggiore = std::max<qint64>(estremi.intero(3), modifiche.size());
    estremi.finisci();
    // A new action after undos: what was undone can no longer be redone.
    // The undone actions are always the newest ones (an undo takes the
    // newest action still done, a redo the oldest undone), so they are the
    // range of keys above the newest action still done.
    if (ultima > ultimaFatta)
        db.esegui(std::string_view("DELETE FROM Cronologia WHERE ID > ?"), {ultimaFatta});
    Query q = db.prepara(std::string_view(
        "INSERT INTO Cronologia (Quando, Etichetta, Annullata, Dimensione, Modifiche) VALUES (?, ?, 0, ?, ?)"));
    // The time as text (UTC, to the millisecond): it sorts and reads as it is.
    q.lega(1, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    q.lega(2, etichetta.isEmpty() ? EtichettaGenerica : etichetta);
    q.lega(3, static_cast<qint64>(modifiche.size()));
    q.legaBlob(4, modifiche);
    q.avvia();
    // Keys are handed out in order and never reused, so the actions are at
    // most as many as the keys from the oldest to the new one, and their
    // bytes at most that many times the largest: nothing needs counting
    // while both stay within the bounds. Past the count, the newest
    // MassimoAzioni keys are kept (fewer actions where undone ones left a
    // gap), one range of keys.
    const qint64 nuova = db.ultimoId();
    qint64 alPiu = vuota ? 1 : nuova - prima + 1;
    if (alPiu > MassimoAzioni) {
        db.esegui(std::string_view("DELETE FROM Cronologia WHERE ID <= ?"), {nuova - MassimoAzioni});
        alPiu = MassimoAzioni;
    }
    if (alPiu * maggiore > MassimoByteCronologia)
        RispettaLimiti(db);
}

}  // namespace nolk
