/*
 * Runs the simulate command. It reads one zone's reset rows from a read-only database, runs
 * SimulaReset over many trials with the parameters given on the command line, and prints each
 * mob's and object's counts either as text or as a JSON array. The numeric options are read in a
 * fixed chain, each with its own range, and the first bad one stops the command with its message.
 * When --reset is absent, the reset count comes from the zone's reset time.
 */
#include "cli/comandi.h"
#include "simulation/simulazione.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nolk::cli {

namespace {

const char* const UsoComando =
    "Uso: nolk-cli simula --db FILE --zona N [--reset K] [--prelievo P] [--uccisioni U] [--prove R] "
    "[--seme S] [--formato testo|json]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

// A whole number option within [minimo, massimo]; the default when absent.
std::optional<qint64> Intero(const QCommandLineParser& parser, const QCommandLineOption& opzione, qint64 predefinito,
                             qint64 minimo, qint64 massimo, QString* errore)
{
    // An absent option returns the default without checking it against the range. A present one is
    // trimmed and must be a whole number within [minimo, massimo]. For example, --prelievo 150
    // with a range of 0 to 100 sets *errore to a message naming prelievo, 0, 100 and 150, using
    // the option's first name.
    if (!parser.isSet(opzione))
        return predefinito;
    bool ok = false;
    const qint64 n = parser.value(opzione).trimmed().toLongLong(&ok);
    if (!ok || n < minimo || n > massimo) {
        *errore = QStringLiteral("--%1 vuole un numero intero da %2 a %3: %4")
                      .arg(opzione.names().constFirst())
                      .arg(minimo)
                      .arg(massimo)
                      .arg(parser.value(opzione));
        return std::nullopt;
    }
    return n;
}

QString Decimale(double v)
{
    // Fixed notation with two decimals: 1.5 gives "1.50" and 3 gives "3.00".
    return QString::number(v, 'f', 2);
}

void ScriviTesto(Database& db, const EsitoSimulazione& e, qint64 zona, const ParametriSimulazione& p, QTextStream& out)
{
    out << "Zona " << zona << ": " << e.reset << " reset, " << e.prove << " prove, prelievo " << p.prelievo
        << "%, uccisioni " << p.uccisioni << "%, seme " << p.seme << ".\n";
    out << "Conteggi dopo l'ultimo reset: nel mondo media e massimo, nella stanza piu' piena media e massimo; "
           "entrati in gioco in tutto, in media.\n";
    bool oltre = false;
    for (const EsitoElemento& x : e.elementi) {
        // Mobs and objects are named through the database, which is why ScriviTesto takes it and
        // ScriviJson does not.
        const QString nome = x.tipo == TipoSimulato::Mob ? DescrizioneMob(db, x.vnum) : DescrizioneOggetto(db, x.vnum);
        out << (x.tipo == TipoSimulato::Mob ? "mob     " : "oggetto ") << nome << "\n"
            << "        mondo " << Decimale(x.media) << " (max " << x.massimo << "), stanza " << Decimale(x.mediaStanza)
            << " (max " << x.massimoStanza << "), entrati " << Decimale(x.entrati);
        // Any element over its maximum marks its own line and turns on the footnote, which is
        // printed once after the list.
        if (x.oltreMassimo()) {
            out << "  * oltre il massimo";
            oltre = true;
        }
        out << "\n";
    }
    if (oltre)
        out << "* supera il massimo nel mondo o nella stanza che i suoi caricamenti danno.\n";
}

void ScriviJson(const EsitoSimulazione& e, QTextStream& out)
{
    QJsonArray elenco;
    for (const EsitoElemento& x : e.elementi) {
        QJsonObject o;
        o.insert(QStringLiteral("tipo"),
                 x.tipo == TipoSimulato::Mob ? QStringLiteral("mob") : QStringLiteral("oggetto"));
        o.insert(QStringLiteral("vnum"), x.vnum);
        o.insert(QStringLiteral("media"), x.media);
        o.insert(QStringLiteral("massimo"), x.massimo);
        o.insert(QStringLiteral("media_stanza"), x.mediaStanza);
        o.insert(QStringLiteral("massimo_stanza"), x.massimoStanza);
        o.insert(QStringLiteral("entrati"), x.entrati);
        elenco.append(o);
    }
    // The array is written as indented JSON text with no header line, and the zone and parameters
    // are left out.
    out << QString::fromUtf8(QJsonDocument(elenco).toJson(QJsonDocument::Indented));
}

}  // namespace

int Simula(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneReset(QStringLiteral("reset"), QString(), QStringLiteral("K"));
    const QCommandLineOption opzionePrelievo(QStringLiteral("prelievo"), QString(), QStringLiteral("P"));
    const QCommandLineOption opzioneUccisioni(QStringLiteral("uccisioni"), QString(), QStringLiteral("U"));
    const QCommandLineOption opzioneProve(QStringLiteral("prove"), QString(), QStringLiteral("R"));
    const QCommandLineOption opzioneSeme(QStringLiteral("seme"), QString(), QStringLiteral("S"));
    const QCommandLineOption opzioneFormato(QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"));
    if (const std::optional<int> fine = ArgomentiComando(parser,
                                                         {opzioneDb, opzioneZona, opzioneReset, opzionePrelievo,
                                                          opzioneUccisioni, opzioneProve, opzioneSeme, opzioneFormato},
                                                         argomenti, UsoComando, out, err))
        return *fine;
    // errore receives the message of the first option that fails in the chain below.
    QString errore;
    const QString db = parser.value(opzioneDb);
    if (db.isEmpty()) {
        Uso(err, QStringLiteral("Serve --db."));
        return ErroreUso;
    }
    if (!parser.isSet(opzioneZona)) {
        Uso(err, QStringLiteral("Serve --zona."));
        return ErroreUso;
    }
    bool numero = false;
    const qint64 zona = parser.value(opzioneZona).trimmed().toLongLong(&numero);
    if (!numero) {
        Uso(err, QStringLiteral("Numero di zona non valido: %1").arg(parser.value(opzioneZona)));
        return ErroreUso;
    }
    // The reset count's default needs the zone, so it is read after it.
    const std::optional<qint64> reset = Intero(parser, opzioneReset, 0, 1, 100000, &errore);
    // Each option is read only if the one before it was good, so a failure leaves every later
    // value empty. As a result seme alone tells whether all five passed, and errore holds the
    // first failure's message.
    const std::optional<qint64> prelievo = reset ? Intero(parser, opzionePrelievo, 0, 0, 100, &errore) : std::nullopt;
    const std::optional<qint64> uccisioni =
        prelievo ? Intero(parser, opzioneUccisioni, 0, 0, 100, &errore) : std::nullopt;
    const std::optional<qint64> prove =
        uccisioni ? Intero(parser, opzioneProve, 1000, 1, 1000000, &errore) : std::nullopt;
    // The seed may be any non-negative 64-bit integer; it is stored as quint64, which holds every
    // value of that range.
    const std::optional<qint64> seme =
        prove ? Intero(parser, opzioneSeme, 1, 0, std::numeric_limits<qint64>::max(), &errore) : std::nullopt;
    if (!seme) {
        Uso(err, errore);
        return ErroreUso;
    }
    const QString formato = parser.isSet(opzioneFormato) ? parser.value(opzioneFormato) : QStringLiteral("testo");
    if (formato != u"testo" && formato != u"json") {
        Uso(err, QStringLiteral("Formato sconosciuto: %1 (testo o json).").arg(formato));
        return ErroreUso;
    }

    if (!WorkspaceUtilizzabile(db, err))
        return ErroreDati;
    try {
        Database base(db, Database::Modo::SoloLettura);
        if (!ZonaEsiste(base, zona)) {
            err << "La zona " << zona << " non esiste nel database.\n";
            return ErroreDati;
        }
        // The reset rows are read while the database is open; SimulaReset then works on righe and
        // p alone.
        const ResetZona righe = LeggiResetZona(base, zona);
        ParametriSimulazione p;
        // A given --reset is used as it is. Otherwise ResetInUnGiorno derives the count from the
        // zone's minutiReset, and the 0 that Intero returned for the absent option is never used.
        p.reset = parser.isSet(opzioneReset) ? static_cast<int>(*reset) : ResetInUnGiorno(righe.minutiReset);
        p.prelievo = static_cast<int>(*prelievo);
        p.uccisioni = static_cast<int>(*uccisioni);
        // Every value here was range-checked, so the casts to int keep it; the largest, 1000000
        // trials, fits.
        p.prove = static_cast<int>(*prove);
        p.seme = static_cast<quint64>(*seme);
        const EsitoSimulazione e = SimulaReset(righe, p);
        if (formato == u"json")
            ScriviJson(e, out);
        else
            ScriviTesto(base, e, zona, p, out);
    } catch (const DbError& e) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n" << e.messaggio() << "\n";
        return ErroreDati;
    }
    return Successo;
}

}  // namespace nolk::cli
