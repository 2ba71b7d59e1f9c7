/*
 * Keeps an FTS5 full-text index over the text columns of seven source tables. Tabelle fixes each
 * table's code and the order of its text columns; IstruzioniIndiceRicerca creates the index, the
 * `RicercaCoda` queue and triggers that queue key rowid*16+code whenever a row is inserted,
 * deleted or has its texts changed. AggiornaIndiceRicerca drains the queue by deleting each row's
 * index entries, rereading the source row and inserting one folded text per non-empty column; a
 * missing index or a very long queue falls back to Riempi, which refills everything.
 * CercaNellIndice returns index keys whose table and column CampoIndicizzatoDa turns back into a
 * field's meaning.
 */
#include "search/indice.h"

#include "search/parole.h"

#include <array>
#include <map>
#include <vector>

namespace nolk {

namespace {

// The key packing (riga*16+codice)*8+indice needs codice below 16 and at most 8 columns per table;
// Shop's 7 columns take indices 0..6.
struct TabellaIndicizzata {
    int codice;
    const char* nome;
    std::vector<const char*> colonne;
};

// The code of each table is part of the keys stored in the index: never
// renumber one.
const std::vector<TabellaIndicizzata>& Tabelle()
{
    static const std::vector<TabellaIndicizzata> t{
        {1, "Room", {"Titolo", "Descr", "Note"}},
        {2, "RoomExit", {"Keywords", "Descr"}},
        {3, "RoomDescr", {"Keywords", "Testo"}},
        {4, "Mob", {"Keywords", "Short", "Long", "Descr", "Vicino", "Lontano"}},
        {5, "Obj", {"Keywords", "Short", "Long", "Action"}},
        {6, "ObjDescr", {"Keywords", "Testo"}},
        {7, "Shop", {"Messaggio0", "Messaggio1", "Messaggio2", "Messaggio3", "Messaggio4", "Messaggio5", "Messaggio6"}},
    };
    return t;
}

// Linear scan; null for a code no table has, such as 0 or 8..15 read from a queue key, and the
// caller then skips that key.
const TabellaIndicizzata* TabellaDaCodice(int codice)
{
    for (const TabellaIndicizzata& t : Tabelle())
        if (t.codice == codice)
            return &t;
    return nullptr;
}

// Double-quotes an identifier; the names passed are fixed literals holding no quote.
QString Virgolette(const char* nome)
{
    return u'"' + QString::fromLatin1(nome) + u'"';
}

// For Room this gives SELECT rowid, "Titolo", "Descr", "Note" FROM "Room". The column order gives
// the indices stored in the keys.
QString SelezioneTesti(const TabellaIndicizzata& t)
{
    QStringList colonne;
    for (const char* c : t.colonne)
        colonne << Virgolette(c);
    return QStringLiteral("SELECT rowid, %1 FROM %2").arg(colonne.join(QStringLiteral(", ")), Virgolette(t.nome));
}

// Writes the texts of one source row read by `q` (rowid first) into the index.
void Indicizza(Query& inserisci, const Query& q, int codice, int colonne)
{
    // Column 0 is the rowid, so text i is read from column i+1.
    const qint64 riga = q.intero(0);
    for (int i = 0; i < colonne; ++i) {
        const std::string_view utf8 = q.utf8(i + 1);
        if (utf8.empty())
            continue;
        const QString testo = TestoIndicizzato(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        // A text that folds to nothing gets no index row, just as an empty one.
        if (testo.isEmpty())
            continue;
        inserisci.esegui({ChiaveIndice(riga, codice, i), testo});
    }
}

// Wipes the index, indexes every row of every table, then empties the queue, since every queued
// change is now covered. It all runs in the caller's transaction.
void Riempi(Database& db)
{
    db.esegui(std::string_view("DELETE FROM \"RicercaTesti\""));
    Query inserisci = db.prepara(std::string_view("INSERT INTO \"RicercaTesti\" (rowid, \"Testo\") VALUES (?, ?)"));
    for (const TabellaIndicizzata& t : Tabelle()) {
        Query q = db.esegui(SelezioneTesti(t));
        while (q.next())
            Indicizza(inserisci, q, t.codice, int(t.colonne.size()));
    }
    db.esegui(std::string_view("DELETE FROM \"RicercaCoda\""));
}

}  // namespace

QString NomeTipoTesto(TipoTesto t)
{
    switch (t) {
        case TipoTesto::Stanza:
            return QStringLiteral("stanza");
        case TipoTesto::Mob:
            return QStringLiteral("mob");
        case TipoTesto::Oggetto:
            return QStringLiteral("oggetto");
        case TipoTesto::Negozio:
            return QStringLiteral("negozio");
    }
    return {};
}

QString NomeGruppoCampi(GruppoCampi g)
{
    switch (g) {
        case GruppoCampi::Titoli:
            return QStringLiteral("Titoli e descrizioni corte");
        case GruppoCampi::Descrizioni:
            return QStringLiteral("Descrizioni");
        case GruppoCampi::ParoleChiave:
            return QStringLiteral("Nomi di mob e oggetti");
        case GruppoCampi::Uscite:
            return QStringLiteral("Uscite");
        case GruppoCampi::Extradescrizioni:
            return QStringLiteral("Extradescrizioni");
        case GruppoCampi::Frasi:
            return QStringLiteral("Frasi dei negozi");
        case GruppoCampi::Note:
            return QStringLiteral("Note");
    }
    return {};
}

const QList<CampoIndicizzato>& CampiIndicizzati()
{
    // Built once. Every column of Tabelle gets an entry in Tabelle's order, and columns the map
    // lacks (all of Shop, code 7) keep the Negozio and Frasi defaults. For example, (4, 1) is
    // Mob's Short and becomes Mob with Titoli.
    static const QList<CampoIndicizzato> campi = [] {
        using G = GruppoCampi;
        using T = TipoTesto;
        const std::map<std::pair<int, int>, std::pair<T, G>> significato{
            {{1, 0}, {T::Stanza, G::Titoli}},
            {{1, 1}, {T::Stanza, G::Descrizioni}},
            {{1, 2}, {T::Stanza, G::Note}},
            {{2, 0}, {T::Stanza, G::Uscite}},
            {{2, 1}, {T::Stanza, G::Uscite}},
            {{3, 0}, {T::Stanza, G::Extradescrizioni}},
            {{3, 1}, {T::Stanza, G::Extradescrizioni}},
            {{4, 0}, {T::Mob, G::ParoleChiave}},
            {{4, 1}, {T::Mob, G::Titoli}},
            {{4, 2}, {T::Mob, G::Descrizioni}},
            {{4, 3}, {T::Mob, G::Descrizioni}},
            {{4, 4}, {T::Mob, G::Descrizioni}},
            {{4, 5}, {T::Mob, G::Descrizioni}},
            {{5, 0}, {T::Oggetto, G::ParoleChiave}},
            {{5, 1}, {T::Oggetto, G::Titoli}},
            {{5, 2}, {T::Oggetto, G::Descrizioni}},
            {{5, 3}, {T::Oggetto, G::Descrizioni}},
            {{6, 0}, {T::Oggetto, G::Extradescrizioni}},
            {{6, 1}, {T::Oggetto, G::Extradescrizioni}},
        };
        QList<CampoIndicizzato> r;
        for (const TabellaIndicizzata& t : Tabelle())
            for (int i = 0; i < int(t.colonne.size()); ++i) {
                CampoIndicizzato c{t.codice, i, t.nome, t.colonne[size_t(i)], T::Negozio, G::Frasi};
                if (const auto it = significato.find({t.codice, i}); it != significato.end()) {
                    c.tipo = it->second.first;
                    c.gruppo = it->second.second;
                }
                r << c;
            }
        return r;
    }();
    return campi;
}

// Null when no table has that code or the table has no column at that place.
const CampoIndicizzato* CampoIndicizzatoDa(int tabella, int indice)
{
    for (const CampoIndicizzato& c : CampiIndicizzati())
        if (c.tabella == tabella && c.indice == indice)
            return &c;
    return nullptr;
}

QStringList IstruzioniIndiceRicerca()
{
    QStringList r;
    // The words are folded before they get here and joined by single
    // blanks, so the simplest tokenizer splits them as parole.h does (it
    // takes every character past ASCII as a letter). The index keeps no
    // word positions (detail none): it only narrows a search down to the
    // texts holding every word, and the search reads those texts for the
    // phrase itself. It is built at every import, and so kept small.
    r << QStringLiteral(
        "CREATE VIRTUAL TABLE \"RicercaTesti\" USING fts5(\"Testo\", tokenize = 'ascii', columnsize = 0, "
        "detail = none)");
    // Being the primary key, a queued key is stored once, however many changes hit the row before
    // the next update, thanks to INSERT OR IGNORE.
    r << QStringLiteral("CREATE TABLE \"RicercaCoda\" (\"Chiave\" INTEGER PRIMARY KEY)");
    for (const TabellaIndicizzata& t : Tabelle()) {
        const QString nome = QString::fromLatin1(t.nome);
        QStringList colonne;
        for (const char* c : t.colonne)
            colonne << Virgolette(c);
        // Builds the queue key, for example a Room (code 1) row with rowid 5 queues 5*16+1 = 81.
        const auto accoda = [&](const char* riga) {
            return QStringLiteral("INSERT OR IGNORE INTO \"RicercaCoda\" (\"Chiave\") VALUES (%1.rowid * 16 + %2);")
                .arg(QLatin1String(riga))
                .arg(t.codice);
        };
        r << QStringLiteral("CREATE TRIGGER \"Ricerca_%1_nuova\" AFTER INSERT ON \"%1\" BEGIN %2 END")
                 .arg(nome, accoda("new"));
        r << QStringLiteral("CREATE TRIGGER \"Ricerca_%1_tolta\" AFTER DELETE ON \"%1\" BEGIN %2 END")
                 .arg(nome, accoda("old"));
        // Fires only when an UPDATE sets one of the indexed columns. Both the old and the new
        // rowid are queued, so a row whose rowid changed loses its old entries and gets new ones.
        r << QStringLiteral("CREATE TRIGGER \"Ricerca_%1_cambiata\" AFTER UPDATE OF %2 ON \"%1\" BEGIN %3 %4 END")
                 .arg(nome, colonne.join(QStringLiteral(", ")), accoda("old"), accoda("new"));
    }
    return r;
}

bool OggettoIndiceRicerca(QStringView nome)
{
    // A prefix test, so it matches the triggers named Ricerca_* and the FTS5 shadow tables
    // RicercaTesti_*, but also any other object whose name starts with "Ricerca".
    return nome.startsWith(QLatin1String("Ricerca"));
}

bool IndiceRicercaPresente(Database& db)
{
    // Only the two tables are counted; the triggers are not checked here.
    return db.valore(
                 std::string_view("SELECT count(*) FROM sqlite_schema WHERE name IN ('RicercaTesti', 'RicercaCoda')"))
               .toInt() == 2;
}

void TogliIndiceRicerca(Database& db)
{
    QStringList triggers;
    // Names are gathered first, so no DROP runs while the schema is still being read.
    Query q = db.esegui(std::string_view("SELECT name FROM sqlite_schema WHERE type = 'trigger'"));
    while (q.next())
        if (OggettoIndiceRicerca(q.testo(0)))
            triggers << q.testo(0);
    for (const QString& t : triggers)
        db.esegui(QStringLiteral("DROP TRIGGER \"%1\"").arg(t));
    db.esegui(std::string_view("DROP TABLE IF EXISTS \"RicercaTesti\""));
    db.esegui(std::string_view("DROP TABLE IF EXISTS \"RicercaCoda\""));
}

void RicostruisciIndiceRicerca(Database& db)
{
    if (!IndiceRicercaPresente(db)) {
        // A half-made index (a table without its triggers) is made again whole.
        TogliIndiceRicerca(db);
        for (const QString& s : IstruzioniIndiceRicerca())
            db.esegui(s);
    }
    // Even an index already present is refilled from every text.
    Riempi(db);
}

void AggiornaIndiceRicerca(Database& db)
{
    if (!IndiceRicercaPresente(db)) {
        RicostruisciIndiceRicerca(db);
        return;
    }
    // The queue read lives in its own block, so its query is closed before the index is written.
    std::vector<qint64> chiavi;
    {
        Query q = db.esegui(std::string_view("SELECT \"Chiave\" FROM \"RicercaCoda\""));
        while (q.next())
            chiavi.push_back(q.intero(0));
    }
    if (chiavi.empty())
        return;
    // A queue as long as an import's is taken in faster by building the
    // index again in one pass than row by row.
    if (chiavi.size() > 20000) {
        Riempi(db);
        return;
    }
    // One row at a time by its exact key: FTS5 answers a range of keys by
    // reading the whole index.
    Query togli = db.prepara(std::string_view("DELETE FROM \"RicercaTesti\" WHERE rowid = ?"));
    Query inserisci = db.prepara(std::string_view("INSERT INTO \"RicercaTesti\" (rowid, \"Testo\") VALUES (?, ?)"));
    std::map<int, Query> letture;
    for (const qint64 chiave : chiavi) {
        // Unpacks the queue key, for example 164 gives code 4 (Mob) and rowid 10.
        const int codice = int(chiave % 16);
        const qint64 riga = chiave / 16;
        const TabellaIndicizzata* t = TabellaDaCodice(codice);
        if (!t)
            continue;
        // Deletes the key of every column, even those that held no text: rowid 10 of Mob deletes
        // 1312..1317. Deleting a key that has no row does nothing.
        for (int i = 0; i < int(t->colonne.size()); ++i)
            togli.esegui({chiave * 8 + i});
        auto it = letture.find(codice);
        if (it == letture.end())
            it = letture.emplace(codice, db.prepara(SelezioneTesti(*t) + QStringLiteral(" WHERE rowid = ?"))).first;
        Query& q = it->second;
        q.esegui({riga});
        // A deleted source row is not found, so its entries stay removed.
        if (q.next())
            Indicizza(inserisci, q, codice, int(t->colonne.size()));
        // Ends this read so the same statement can run again for the next key of its table.
        q.finisci();
    }
    // Keys with an unknown code are dropped with the rest.
    db.esegui(std::string_view("DELETE FROM \"RicercaCoda\""));
}

void PreparaIndiceRicerca(const QString& percorso)
{
    // Works on its own connection and commits only after the update succeeds.
    Database db(percorso);
    AggiornaIndiceRicerca(db);
    db.commit();
}

QList<qint64> CercaNellIndice(Database& db, const QStringList& cercate)
{
    QList<qint64> r;
    // No words means no query and no results.
    if (cercate.isEmpty())
        return r;
    // Every word, each as a string of its own: nothing the builder typed is
    // read as query syntax.
    QStringList termini;
    // For example, porta and a"b become "porta" AND "a""b", and each word is matched as a plain
    // string; the quotes are doubled on the local copy only.
    for (QString parola : cercate)
        termini << u'"' + parola.replace(u'"', QStringLiteral("\"\"")) + u'"';
    Query q = db.esegui(std::string_view("SELECT rowid FROM \"RicercaTesti\" WHERE \"RicercaTesti\" MATCH ?"),
                        {termini.join(QStringLiteral(" AND "))});
    while (q.next())
        r << q.intero(0);
    return r;
}

}  // namespace nolk
