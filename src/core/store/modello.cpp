/*
 * Builds and inspects the workspace database from data embedded under the Qt resource prefix
 * ":/data/". IstruzioniSchema splits schema.sql into single statements. TabelleWorkspace,
 * CreaTabellaSeManca and CreaDatabaseVuoto all take the schema from it. CreaDatabaseVuoto makes a
 * new file at a sibling path ending in ".nuovo", fills it with the schema, the search index, the
 * version marks and four tab-separated reference tables, commits, and only then renames it over
 * the destination.
 */
#include "store/modello.h"

#include "search/indice.h"
#include "store/database.h"
#include "store/struttura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <vector>

namespace nolk {

namespace {

QString leggiRisorsa(const QString& nome)
{
    QFile f(QStringLiteral(":/data/") + nome);
    // A missing resource throws DbError, so callers see it like any other database failure.
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Dati di riferimento mancanti: %1").arg(nome));
    return QString::fromUtf8(f.readAll());
}

}  // namespace

QStringList IstruzioniSchema()
{
    QStringList istruzioni;
    QString corrente;
    const QStringList righe = leggiRisorsa(QStringLiteral("schema.sql")).split(u'\n');
    for (const QString& riga : righe) {
        const QString r = riga.trimmed();
        // Lines are trimmed first, so an indented "--" comment line is dropped as well.
        if (r.startsWith(QLatin1String("--")))
            continue;
        // A statement ends only at a line holding nothing but ";", so semicolons inside a line
        // never split. Text after the last such line is never returned.
        if (r == QLatin1String(";")) {
            if (!corrente.trimmed().isEmpty())
                istruzioni << corrente;
            corrente.clear();
        } else {
            corrente += riga + u'\n';
        }
    }
    return istruzioni;
}

namespace {

// Loads a tab-separated reference file whose header names the columns.
void caricaTabella(Database& db, const QString& tabella, const QString& file)
{
    const QStringList righe = leggiRisorsa(file).split(u'\n', Qt::SkipEmptyParts);
    if (righe.isEmpty())
        return;
    // The first non-empty line names the columns. They are quoted in the INSERT so that names keep
    // their exact spelling.
    const QStringList colonne = righe.first().trimmed().split(u'\t');
    QStringList quotate, segnaposto;
    for (const QString& c : colonne) {
        quotate << u'"' + c + u'"';
        segnaposto << QStringLiteral("?");
    }
    Query q = db.prepara(
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabella, quotate.join(u','), segnaposto.join(u',')));
    // Row 0 is the header. Because empty lines were skipped, the line number in the error counts
    // non-empty lines only.
    for (int i = 1; i < righe.size(); ++i) {
        QString riga = righe.at(i);
        // Strips the carriage return of files saved with CRLF endings.
        if (riga.endsWith(u'\r'))
            riga.chop(1);
        const QStringList campi = riga.split(u'\t');
        if (campi.size() != colonne.size())
            throw DbError(QStringLiteral("%1, riga %2: attesi %3 campi").arg(file).arg(i + 1).arg(colonne.size()));
        std::vector<Valore> valori(campi.begin(), campi.end());
        // The statement is prepared once and rebound for each row, with every field bound as text.
        q.esegui(valori.data(), static_cast<int>(valori.size()));
    }
}

}  // namespace

QStringList TabelleWorkspace()
{
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE TABLE \"([^\"]+)\""));
    QStringList nomi;
    for (const QString& s : IstruzioniSchema()) {
        const auto m = re.match(s);
        if (m.hasMatch())
            nomi << m.captured(1);
    }
    return nomi;
}

bool TabellaPresente(Database& db, const QString& tabella)
{
    // valore() gives an invalid QVariant when no row comes back, so validity means the table
    // exists.
    return db.valore(std::string_view("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"), {tabella})
        .isValid();
}

void CreaTabellaSeManca(Database& db, const QString& tabella)
{
    if (TabellaPresente(db, tabella))
        return;
    // The table's own statement and those of its indexes.
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE (?:TABLE \"([^\"]+)\"|INDEX \"[^\"]+\" ON \"([^\"]+)\")"));
    for (const QString& s : IstruzioniSchema()) {
        const auto m = re.match(s);
        // Group 1 captures a table's own name and group 2 the table an index is on. Indexes are
        // only added together with a table that was missing.
        if (m.hasMatch() && (m.captured(1) == tabella || m.captured(2) == tabella))
            db.esegui(s);
    }
}

void CreaDatabaseVuoto(const QString& percorso)
{
    const QFileInfo info(percorso);
    const QString provvisorio = info.absoluteDir().filePath(info.fileName() + QStringLiteral(".nuovo"));
    // Removes any file left by an earlier failed attempt before recreating it empty.
    QFile::remove(provvisorio);
    {
        QFile vuoto(provvisorio);
        if (!vuoto.open(QIODevice::WriteOnly))
            throw DbError(QStringLiteral("Impossibile creare %1: %2").arg(provvisorio, vuoto.errorString()));
    }
    try {
        // The template is no workspace yet: building it is no action of anyone's history.
        Database db(provvisorio, Database::Modo::SenzaCronologia);
        for (const QString& s : IstruzioniSchema() + IstruzioniIndiceRicerca())
            db.esegui(s);
        db.esegui(QStringLiteral("PRAGMA user_version = %1").arg(VersioneStruttura));
        db.esegui(QStringLiteral("INSERT INTO NolkEditor (Version) VALUES (?)"), {VersioneEditor});
        caricaTabella(db, QStringLiteral("Spell"), QStringLiteral("spell.tsv"));
        caricaTabella(db, QStringLiteral("RoomSP"), QStringLiteral("roomsp.tsv"));
        caricaTabella(db, QStringLiteral("MobSP"), QStringLiteral("mobsp.tsv"));
        caricaTabella(db, QStringLiteral("ObjSP"), QStringLiteral("objsp.tsv"));
        db.commit();
    } catch (...) {
        QFile::remove(provvisorio);
        throw;
    }
    // QFile::rename fails when the destination exists, so it is removed first.
    QFile::remove(percorso);
    if (!QFile::rename(provvisorio, percorso)) {
        QFile::remove(provvisorio);
        throw DbError(QStringLiteral("Impossibile scrivere %1").arg(percorso));
    }
}

}  // namespace nolk
