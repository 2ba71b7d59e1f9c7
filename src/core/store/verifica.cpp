#include "store/verifica.h"

#include "search/indice.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/registrazione.h"
#include "store/struttura.h"

#include <SQLiteCpp/Database.h>
#include "vocab/testo.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>

namespace nolk {

namespace {

// What sqlite_schema lists, table by table: its columns, and the indexes.
struct Schema {
    QMap<QString, QStringList> tabelle;  // name -> columns in order
    QSet<QString> indici;
    QStringList altro;  // triggers, views and anything else, as "type name"
    // The search index's objects: name -> "type table statement", compared
    // whole, since its triggers run on every write.
    QMap<QString, QString> ricerca;
};

Schema LeggiSchema(sqlite3* db)
{
    Schema s;
    Query q(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
    q.esegui();
    while (q.next()) {
        const QString tipo = q.testo(0);
        const QString nome = q.testo(1);
        if (OggettoIndiceRicerca(nome))
            s.ricerca.insert(nome, tipo + u'\n' + q.testo(2) + u'\n' + q.testo(3));
        else if (tipo == QLatin1String("table"))
            s.tabelle.insert(nome, {});
        else if (tipo == QLatin1String("index"))
            s.indici.insert(nome);
        else
            s.altro << tipo + u' ' + nome;
    }
    // The key is named as such: a column called ID that is not the key is
    // not our layout.
    Query colonne(db,
                  "SELECT name || CASE WHEN pk THEN ' PRIMARY KEY' ELSE '' END FROM pragma_table_info(?) "
                  "ORDER BY cid");
    for (auto it = s.tabelle.begin(); it != s.tabelle.end(); ++it) {
        colonne.esegui({it.key()});
        while (colonne.next())
            it.value() << colonne.testo(0);
    }
    return s;
}

// The schema of an empty workspace, built in memory from our own statements.
const Schema& SchemaAtteso()
{
    static const Schema atteso = [] {
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const QString& istruzione : IstruzioniSchema() + IstruzioniIndiceRicerca())
            db.exec(istruzione.toStdString());
        return LeggiSchema(db.getHandle());
    }();
    return atteso;
}

// Tables SQLite makes for itself: the AUTOINCREMENT counters and the
// statistics of ANALYZE.
bool TabellaDiSistema(const QString& nome)
{
    return nome == QLatin1String("sqlite_sequence") || nome.startsWith(QLatin1String("sqlite_stat"));
}

// Tables earlier editions did not have: a workspace without them still
// opens, and the code that writes them creates them on first use.
bool TabellaFacoltativa(const QString& nome)
{
    return nome == QLatin1String("MappaPosizione");
}

// The object statistics add three columns to Obj in workspaces of earlier
// editions; a workspace may hold Obj with or without them.
bool ColonneAccettabiliNelLayout(const QString& tabella, const QStringList& trovate, const QStringList& attese)
{
    if (trovate == attese)
        return true;
    if (tabella != QLatin1String("Obj"))
        return false;
    static const QStringList statistiche{QStringLiteral("StatArmor"), QStringLiteral("StatDanno"),
                                         QStringLiteral("StatColpire")};
    QStringList senza = attese;
    for (const QString& c : statistiche)
        senza.removeAll(c);
    return trovate == senza;
}

// Files of the earlier layout lack the "ID" key that names the rowid of the
// tables that had none; they are brought up when they become the workspace.
bool ColonneAccettabili(const QString& tabella, const QStringList& trovate, const QStringList& attese)
{
    if (ColonneAccettabiliNelLayout(tabella, trovate, attese))
        return true;
    static const QString chiave = QStringLiteral("ID PRIMARY KEY");
    if (attese.isEmpty() || attese.first() != chiave || trovate.contains(chiave) ||
        !TabelleConChiaveAggiunta().contains(tabella))
        return false;
    return ColonneAccettabiliNelLayout(tabella, trovate, attese.mid(1));
}

QString Confronta(const Schema& trovato, const Schema& atteso, bool indiceAmmesso)
{
    if (!trovato.altro.isEmpty()) {
        const QString voce = trovato.altro.first();
        const qsizetype spazio = voce.indexOf(u' ');
        const QString tipo = voce.left(spazio);
        const QString nome = voce.mid(spazio + 1);
        if (tipo == QLatin1String("trigger"))
            return QStringLiteral("contiene il trigger \"%1\"").arg(nome);
        if (tipo == QLatin1String("view"))
            return QStringLiteral("contiene la vista \"%1\"").arg(nome);
        return QStringLiteral("contiene l'oggetto \"%1\" di tipo %2").arg(nome, tipo);
    }
    for (auto it = trovato.tabelle.cbegin(); it != trovato.tabelle.cend(); ++it) {
        if (TabellaDiSistema(it.key()))
            continue;
        const auto attesa = atteso.tabelle.constFind(it.key());
        if (attesa == atteso.tabelle.cend())
            return QStringLiteral("contiene la tabella sconosciuta \"%1\"").arg(it.key());
        if (!ColonneAccettabili(it.key(), it.value(), attesa.value()))
            return QStringLiteral("le colonne della tabella \"%1\" non sono quelle attese").arg(it.key());
    }
    // The history table came with the current layout.
    for (auto it = atteso.tabelle.cbegin(); it != atteso.tabelle.cend(); ++it)
        if (!TabellaDiSistema(it.key()) && it.key() != TabellaCronologia && !TabellaFacoltativa(it.key()) &&
            !trovato.tabelle.contains(it.key()))
            return QStringLiteral("manca la tabella \"%1\"").arg(it.key());
    for (const QString& indice : trovato.indici)
        if (!atteso.indici.contains(indice) && !indice.startsWith(QLatin1String("sqlite_autoindex_")))
            return QStringLiteral("contiene l'indice sconosciuto \"%1\"").arg(indice);
    // The index is the workspace's own: a workspace may lack it (it is built
    // when missing) or hold it exactly as made here; a .nolk file never
    // carries it.
    if (!trovato.ricerca.isEmpty()) {
        if (!indiceAmmesso)
            return QStringLiteral("contiene l'indice di ricerca, che solo il database di lavoro puo' avere");
        if (trovato.ricerca != atteso.ricerca)
            return QStringLiteral("contiene un indice di ricerca diverso da quello che crea l'editor");
    }
    return {};
}

}  // namespace

std::optional<QString> VerificaWorkspace(const QString& percorso, bool indiceAmmesso)
{
    // Said as it is, before SQLite would answer with a missing table: a
    // link to a device, a folder or an empty file is not a workspace.
    const QFileInfo info(percorso);
    if (!info.exists())
        return QStringLiteral("il file non esiste");
    if (!info.isFile())
        return info.isDir() ? QStringLiteral("e' una cartella, non un file")
                            : QStringLiteral("non e' un file normale ma un dispositivo o un canale di sistema");
    if (info.size() == 0)
        return QStringLiteral("il file e' vuoto");
    try {
        // Read-only: a check changes nothing, not even the journal mode.
        Database db(percorso, Database::Modo::SoloLettura);
        Query integrita = db.esegui(std::string_view("PRAGMA quick_check"));
        if (!integrita.next() || integrita.testo(0) != QLatin1String("ok"))
            return QStringLiteral("il file e' danneggiato");
        integrita.finisci();
        const QString motivo = Confronta(LeggiSchema(db.handle()), SchemaAtteso(), indiceAmmesso);
        if (!motivo.isEmpty())
            return motivo;
    } catch (const DbError& e) {
        return QStringLiteral("non e' un database leggibile (%1)").arg(e.messaggio());
    } catch (const std::exception& e) {
        // SQLiteCpp's own errors: "file is not a database" and the like.
        return QStringLiteral("non e' un database leggibile (%1)").arg(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

void RipristinaGiornale(const QString& percorso)
{
    if (!QFileInfo::exists(percorso + QStringLiteral("-journal")))
        return;
    try {
        Database db(percorso, Database::Modo::SenzaCronologia);
        db.valore(std::string_view("SELECT count(*) FROM sqlite_schema"));
    } catch (const std::exception&) {
    }
}

QString MessaggioFileIncompatibile(const QString& contatto)
{
    return QStringLiteral("Questo file non e' compatibile con la versione ") + VersioneEditor +
           QStringLiteral(".\nContattare Tevrin (") + contatto +
           QStringLiteral(") per verificare la fattibilita' di conversione.");
}

std::optional<QString> ControllaVersione(const QString& percorso, const QString& contatto)
{
    // A file this editor cannot use as it stands (no version table or row,
    // or unreadable) is one the maintainer would have to convert.
    const QString incompatibile = MessaggioFileIncompatibile(contatto);
    try {
        Database db(percorso, Database::Modo::SoloLettura);
        if (!db.valore(std::string_view("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'NolkEditor'"))
                 .isValid())
            return incompatibile;
        const QVariant versione = db.valore(std::string_view("SELECT Version FROM NolkEditor LIMIT 1"));
        if (!versione.isValid() || versione.isNull())
            return incompatibile;
        if (LeggiNumero(versione.toString()) != LeggiNumero(VersioneEditor))
            return QStringLiteral("Questo file appartiene ad una diversa versione del Nolk Editor (") +
                   versione.toString() + QStringLiteral(") e non e' compatibile con la ") + VersioneEditor +
                   QStringLiteral(".\nContattare Tevrin (") + contatto + QStringLiteral(") per la conversione.");
    } catch (const std::exception&) {
        return incompatibile;
    }
    return std::nullopt;
}

QString MessaggioWorkspaceNonValido(const QString& percorso, const QString& motivo)
{
    return QStringLiteral("Il file %1 non e' un database di Nolk Editor utilizzabile: %2.")
        .arg(QDir::toNativeSeparators(percorso), motivo);
}

}  // namespace nolk
