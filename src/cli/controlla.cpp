/*
 * Implements the controlla command, which checks one zone or every zone of a workspace. It prints
 * the findings as text lines with a summary, as tab-separated rows or as a JSON array. Options are
 * validated first. WorkspaceUtilizzabile then vets the file before a Database is opened on it, and
 * spell checking joins only on request. The exit status reports whether any finding is an error.
 */
#include "check/controllo.h"
#include "cli/comandi.h"
#include "search/ortografia.h"
#include "store/database.h"
#include "store/zone.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nolk::cli {

namespace {

const char* const UsoComando =
    "Uso: nolk-cli controlla --db FILE (--zona N | --tutte) [--formato testo|tsv|json] [--ortografia]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

// An absent zone or vnum prints as an empty field, so every TSV row keeps its column count.
QString Numero(const std::optional<qint64>& n)
{
    return n ? QString::number(*n) : QString();
}

void ScriviTesto(const QList<Rilievo>& rilievi, QTextStream& out)
{
    for (const Rilievo& r : rilievi)
        out << RigaRilievo(r) << "\n";
    out << "Controllo: " << RiepilogoRilievi(rilievi) << ".\n";
}

void ScriviTsv(const QList<Rilievo>& rilievi, QTextStream& out)
{
    // The message goes through CampoTsv so that a tab or line break in its text cannot shift the
    // columns.
    out << "zona\ttipo\tvnum\tgravita\tcodice\tmessaggio\n";
    for (const Rilievo& r : rilievi)
        out << Numero(r.zona) << '\t' << NomeTipoRilievo(r.tipo) << '\t' << Numero(r.vnum) << '\t'
            << NomeGravita(r.gravita) << '\t' << r.codice << '\t' << CampoTsv(r.messaggio) << "\n";
}

void ScriviJson(const QList<Rilievo>& rilievi, QTextStream& out)
{
    QJsonArray elenco;
    for (const Rilievo& r : rilievi) {
        QJsonObject o;
        o.insert(QStringLiteral("zona"), r.zona ? QJsonValue(*r.zona) : QJsonValue());
        o.insert(QStringLiteral("tipo"), NomeTipoRilievo(r.tipo));
        o.insert(QStringLiteral("vnum"), r.vnum ? QJsonValue(*r.vnum) : QJsonValue());
        o.insert(QStringLiteral("gravita"), NomeGravita(r.gravita));
        o.insert(QStringLiteral("codice"), r.codice);
        o.insert(QStringLiteral("messaggio"), r.messaggio);
        elenco.append(o);
    }
    out << QString::fromUtf8(QJsonDocument(elenco).toJson(QJsonDocument::Indented));
}

}  // namespace

int Controlla(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneTutte(QStringLiteral("tutte"));
    const QCommandLineOption opzioneFormato(QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"));
    const QCommandLineOption opzioneOrtografia(QStringLiteral("ortografia"));
    if (const std::optional<int> fine =
            ArgomentiComando(parser, {opzioneDb, opzioneZona, opzioneTutte, opzioneFormato, opzioneOrtografia},
                             argomenti, UsoComando, out, err))
        return *fine;
    QString errore;
    const QString db = parser.value(opzioneDb);
    if (db.isEmpty()) {
        Uso(err, QStringLiteral("Serve --db."));
        return ErroreUso;
    }
    // The scope is required here: without --zona or --tutte, LeggiAmbito reports a usage error.
    const std::optional<Ambito> scelto = LeggiAmbito(parser, opzioneZona, opzioneTutte, &errore);
    if (!scelto) {
        Uso(err, errore);
        return ErroreUso;
    }
    const bool tutte = scelto->tutte;
    const qint64 zona = scelto->zona;
    const QString formato = parser.isSet(opzioneFormato) ? parser.value(opzioneFormato) : QStringLiteral("testo");
    if (formato != u"testo" && formato != u"tsv" && formato != u"json") {
        Uso(err, QStringLiteral("Formato sconosciuto: %1 (testo, tsv o json).").arg(formato));
        return ErroreUso;
    }

    // The workspace is vetted before any Database is opened, so an unusable file never reaches the
    // checks.
    if (!WorkspaceUtilizzabile(db, err))
        return ErroreDati;
    QList<Rilievo> rilievi;
    try {
        Database base(db);
        // Only a single zone is looked up; with --tutte there is nothing to match. A missing zone
        // ends with a data error rather than an empty report.
        if (!tutte && !ZonaEsiste(base, zona)) {
            err << "La zona " << zona << " non esiste nel database.\n";
            return ErroreDati;
        }
        // The builder's personal words count as known, as in the windows.
        std::unique_ptr<Ortografia> ortografia;
        // Without --ortografia the pointer stays null and ControllaZone gets no spelling checker.
        if (parser.isSet(opzioneOrtografia))
            ortografia = std::make_unique<Ortografia>(PercorsoDizionarioPersonale(db));
        rilievi = ControllaZone(base, tutte ? std::nullopt : std::optional<qint64>(zona), true, ortografia.get());
    } catch (const DbError& e) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n" << e.messaggio() << "\n";
        return ErroreDati;
    }
    if (formato == u"json")
        ScriviJson(rilievi, out);
    else if (formato == u"tsv")
        ScriviTsv(rilievi, out);
    else
        ScriviTesto(rilievi, out);
    // Findings are written in full before the status is chosen. Any error-severity finding gives
    // ErroreDati, while warnings alone still succeed.
    return ContaRilievi(rilievi).errori > 0 ? ErroreDati : Successo;
}

}  // namespace nolk::cli
