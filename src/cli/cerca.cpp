/*
 * Runs the "cerca" command: it reads --db, --testo, an optional scope and --formato, checks the
 * workspace without taking its lock, searches the texts inside a transaction that is never
 * committed, and prints the hits. With neither --zona nor --tutte the search covers every zone.
 * Text output is one line per hit plus a count line, and JSON output is an indented array of
 * objects. Bad arguments return ErroreUso with the usage text, while an unusable file, a missing
 * zone or a read error returns ErroreDati.
 */
#include "cli/comandi.h"
#include "search/ricerca.h"
#include "store/database.h"
#include "store/zone.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nolk::cli {

namespace {

const char* const UsoComando = "Uso: nolk-cli cerca --db FILE --testo T [--zona N | --tutte] [--formato testo|json]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

}  // namespace

// Unlike LeggiAmbito, giving neither option is not an error here: it means every zone (tutte true,
// zona 0). Giving both still reaches LeggiAmbito, which refuses it.
std::optional<Ambito> LeggiAmbitoPredefinito(const QCommandLineParser& parser, const QCommandLineOption& opzioneZona,
                                             const QCommandLineOption& opzioneTutte, QString* errore)
{
    if (!parser.isSet(opzioneZona) && !parser.isSet(opzioneTutte))
        return Ambito{true, 0};
    return LeggiAmbito(parser, opzioneZona, opzioneTutte, errore);
}

// Gives e.g. "type 1234 field: excerpt". The two-argument arg fills %3 and %4 in one pass, so a
// "%" sequence inside the field name is not substituted again.
QString RigaRisultato(const Risultato& r)
{
    return QStringLiteral("%1 %2 %3: %4").arg(NomeTipoTesto(r.tipo)).arg(r.vnum).arg(r.campo, r.estratto);
}

int Cerca(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneTesto(QStringLiteral("testo"), QString(), QStringLiteral("T"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneTutte(QStringLiteral("tutte"));
    const QCommandLineOption opzioneFormato(QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"));
    // A value here means parsing already finished the command: help printed (Successo) or an error
    // printed (ErroreUso).
    if (const std::optional<int> fine =
            ArgomentiComando(parser, {opzioneDb, opzioneTesto, opzioneZona, opzioneTutte, opzioneFormato}, argomenti,
                             UsoComando, out, err))
        return *fine;
    QString errore;
    const QString db = parser.value(opzioneDb);
    const QString testo = parser.value(opzioneTesto);
    // AnalizzaArgomenti already refuses an option given with an empty value, so an empty string
    // here means the option was left out.
    if (db.isEmpty() || testo.isEmpty()) {
        Uso(err, QStringLiteral("Servono --db e --testo."));
        return ErroreUso;
    }
    const std::optional<Ambito> ambito = LeggiAmbitoPredefinito(parser, opzioneZona, opzioneTutte, &errore);
    if (!ambito) {
        Uso(err, errore);
        return ErroreUso;
    }
    // Without --formato the output is plain text; any value other than "testo" or "json" is a
    // usage error.
    const QString formato = parser.isSet(opzioneFormato) ? parser.value(opzioneFormato) : QStringLiteral("testo");
    if (formato != u"testo" && formato != u"json") {
        Uso(err, QStringLiteral("Formato sconosciuto: %1 (testo o json).").arg(formato));
        return ErroreUso;
    }
    // The lock is not taken here, so a leftover journal is rolled back only when no other program
    // holds the workspace.
    if (!WorkspaceUtilizzabile(db, err))
        return ErroreDati;
    QList<Risultato> risultati;
    try {
        // The index catches up with the last changes inside this transaction;
        // a search never commits, so it leaves the file as it found it.
        Database base(db);
        // Only a single-zone search checks that the zone exists; with --tutte the filter keeps its
        // default and no zone is named.
        if (!ambito->tutte && !ZonaEsiste(base, ambito->zona)) {
            err << "La zona " << ambito->zona << " non esiste nel database.\n";
            return ErroreDati;
        }
        FiltroRicerca filtro;
        if (!ambito->tutte)
            filtro.zona = ambito->zona;
        // Qualified because cli::Cerca, this function, would otherwise be found first.
        risultati = nolk::Cerca(base, testo, filtro);
    } catch (const DbError& e) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n" << e.messaggio() << "\n";
        return ErroreDati;
    }
    if (formato == u"json") {
        QJsonArray elenco;
        for (const Risultato& r : risultati)
            elenco.append(QJsonObject{{QStringLiteral("tipo"), NomeTipoTesto(r.tipo)},
                                      {QStringLiteral("vnum"), r.vnum},
                                      {QStringLiteral("campo"), r.campo},
                                      {QStringLiteral("estratto"), r.estratto}});
        // toJson returns UTF-8 bytes, decoded here before they go to the text stream.
        out << QString::fromUtf8(QJsonDocument(elenco).toJson(QJsonDocument::Indented));
    } else {
        for (const Risultato& r : risultati)
            out << RigaRisultato(r) << "\n";
        // Singular for exactly one hit, plural otherwise, including zero.
        out << (risultati.size() == 1 ? QStringLiteral("Trovata 1 occorrenza.")
                                      : QStringLiteral("Trovate %1 occorrenze.").arg(risultati.size()))
            << "\n";
    }
    return Successo;
}

}  // namespace nolk::cli
