#include "store/struttura.h"

#include "store/database.h"
#include "store/modello.h"
#include "store/registrazione.h"

#include <QRegularExpression>
#include <QStringList>

namespace nolk {

namespace {

bool HaChiave(Database& db, const QString& tabella)
{
    return db.valore(std::string_view("SELECT 1 FROM pragma_table_info(?) WHERE name = 'ID' AND pk = 1"), {tabella})
        .isValid();
}

// Rebuilds `tabella` with an "ID" INTEGER PRIMARY KEY in front of its own
// columns, as SQLite's documentation rebuilds a table whose definition
// changes: the copy takes each row's rowid as its ID, so the stored order and
// everything that reads by rowid stay as they were.
void AggiungiChiave(Database& db, const QString& tabella, const QString& definizione)
{
    const qsizetype aperta = definizione.indexOf(u'(');
    if (aperta < 0)
        throw DbError(QStringLiteral("La tabella %1 non ha la forma attesa").arg(tabella));
    QStringList colonne;
    Query q = db.esegui(std::string_view("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabella});
    while (q.next())
        colonne << u'"' + q.testo(0) + u'"';
    q.finisci();
    QStringList indici;
    Query i = db.esegui(
        std::string_view("SELECT sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
        {tabella});
    while (i.next())
        indici << i.testo(0);
    i.finisci();

    const QString nuova = tabella + QStringLiteral("_nuova");
    db.esegui(
        QStringLiteral("CREATE TABLE \"%1\" (\"ID\" INTEGER PRIMARY KEY, %2").arg(nuova, definizione.mid(aperta + 1)));
    const QString elenco = colonne.join(u',');
    db.esegui(QStringLiteral("INSERT INTO \"%1\" (\"ID\", %2) SELECT rowid, %2 FROM \"%3\" ORDER BY rowid")
                  .arg(nuova, elenco, tabella));
    db.esegui(QStringLiteral("DROP TABLE \"%1\"").arg(tabella));
    db.esegui(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(nuova, tabella));
    for (const QString& indice : indici)
        db.esegui(indice);
}

const QString TabellaPosizioni = QStringLiteral("MappaPosizione");

bool PosizioniOrfane(Database& db)
{
    return db.valore(std::string_view("SELECT 1 FROM MappaPosizione WHERE Vnum NOT IN (SELECT Vnum FROM Room) LIMIT 1"))
        .isValid();
}

QString DefinizioneTabella(Database& db, const QString& tabella)
{
    return db.valore(std::string_view("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?"), {tabella})
        .toString();
}

}  // namespace

const QStringList& TabelleConChiaveAggiunta()
{
    static const QStringList tabelle{QStringLiteral("NolkEditor"), QStringLiteral("Zona"),     QStringLiteral("Spell"),
                                     QStringLiteral("Room"),       QStringLiteral("RoomExit"), QStringLiteral("RoomSP"),
                                     QStringLiteral("Mob"),        QStringLiteral("MobSP"),    QStringLiteral("Obj"),
                                     QStringLiteral("ObjSP"),      QStringLiteral("Shop")};
    return tabelle;
}

void AggiornaStruttura(const QString& percorso)
{
    {
        Database lettura(percorso, Database::Modo::SoloLettura);
        if (lettura.valore(std::string_view("PRAGMA user_version")).toInt() >= VersioneStruttura &&
            TabellaPresente(lettura, TabellaPosizioni) && !PosizioniOrfane(lettura) &&
            lettura
                .valore(std::string_view("SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?"),
                        {IndiceCronologia})
                .isValid())
            return;
    }
    Database db(percorso, Database::Modo::SenzaCronologia);
    // The map's positions follow their rooms through every change of vnum,
    // which needs the table to be there; a place kept for a room deleted by
    // an earlier edition would only stand in the way of the next room given
    // that number.
    CreaTabellaSeManca(db, TabellaPosizioni);
    if (PosizioniOrfane(db))
        db.esegui(std::string_view("DELETE FROM MappaPosizione WHERE Vnum NOT IN (SELECT Vnum FROM Room)"));
    for (const QString& tabella : TabelleConChiaveAggiunta()) {
        const QString definizione = DefinizioneTabella(db, tabella);
        if (definizione.isEmpty() || HaChiave(db, tabella))
            continue;
        AggiungiChiave(db, tabella, definizione);
    }
    // The history table and its index, each when missing: a .nolk file
    // of this layout comes without the index (see CopiaDatabase).
    static const QRegularExpression creazione(QStringLiteral("^(\\s*CREATE (?:TABLE|INDEX)) "));
    for (QString istruzione : IstruzioniSchema())
        if (istruzione.contains(u'"' + TabellaCronologia + u'"'))
            db.esegui(istruzione.replace(creazione, QStringLiteral("\\1 IF NOT EXISTS ")));
    db.esegui(QStringLiteral("PRAGMA user_version = %1").arg(VersioneStruttura));
    db.commit();
}

void NuovaCronologia(const QString& percorso)
{
    AggiornaStruttura(percorso);
    Database db(percorso, Database::Modo::SenzaCronologia);
    // A file with no history is left byte for byte as it is: even an empty
    // DELETE would rewrite the table's page.
    if (!db.valore(std::string_view("SELECT 1 FROM Cronologia LIMIT 1")).isValid())
        return;
    db.esegui(std::string_view("DELETE FROM Cronologia"));
    db.commit();
}

}  // namespace nolk
