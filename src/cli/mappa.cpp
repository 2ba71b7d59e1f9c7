/*
 * Runs the map command. It checks the options, reads one zone's rooms and their layout from a
 * read-only database, and then either writes the layout as tab-separated text on standard output
 * or draws it into an SVG or PNG file. main asks ComandoDisegna before any application object
 * exists, so that a drawing command gets a graphical one; Mappa refuses to draw if it did not get
 * one. Mistakes in the options end with ErroreUso, while unreadable data or an unwritable file
 * ends with ErroreDati.
 */
#include "map/mappa.h"
#include "cli/comandi.h"
#include "map/disegno.h"
#include "store/database.h"
#include "store/zone.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <algorithm>

namespace nolk::cli {

namespace {

const char* const UsoComando = "Uso: nolk-cli mappa --db FILE --zona N [--formato tsv|svg|png] [--uscita FILE]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

}  // namespace

// Looks at the raw arguments before any parser runs. Only the text after the last '=' of each
// argument is compared, so "--formato=png" gives "png", and a bare "svg" after "--formato" matches
// as itself. Any argument reading exactly svg or png counts, whatever option it follows.
bool ComandoDisegna(const QStringList& argomenti)
{
    // "--formato svg" or "--formato=png": a value that names a picture.
    if (argomenti.value(0) != QLatin1String("mappa"))
        return false;
    for (const QString& a : argomenti.mid(1)) {
        const QString valore = a.section(u'=', -1);
        if (valore == QLatin1String("svg") || valore == QLatin1String("png"))
            return true;
    }
    return false;
}

int Mappa(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneFormato(QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"));
    const QCommandLineOption opzioneUscita(QStringLiteral("uscita"), QString(), QStringLiteral("FILE"));
    // A value from ArgomentiComando ends the command with that code before any option is read.
    if (const std::optional<int> fine = ArgomentiComando(
            parser, {opzioneDb, opzioneZona, opzioneFormato, opzioneUscita}, argomenti, UsoComando, out, err))
        return *fine;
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
    // Any text that is not a whole number is refused here, before the database is opened.
    const qint64 zona = parser.value(opzioneZona).toLongLong(&numero);
    if (!numero) {
        Uso(err, QStringLiteral("--zona vuole un numero: %1").arg(parser.value(opzioneZona)));
        return ErroreUso;
    }
    const QString formato = parser.isSet(opzioneFormato) ? parser.value(opzioneFormato) : QStringLiteral("tsv");
    if (formato != u"tsv" && formato != u"svg" && formato != u"png") {
        Uso(err, QStringLiteral("Formato sconosciuto: %1 (tsv, svg o png).").arg(formato));
        return ErroreUso;
    }
    const QString uscita = parser.value(opzioneUscita);
    // Pictures go to a file and text goes to standard output, so each format has exactly one place
    // to write, and these two checks refuse the other place.
    if (formato != u"tsv" && uscita.isEmpty()) {
        Uso(err, QStringLiteral("Il formato %1 vuole --uscita FILE.").arg(formato));
        return ErroreUso;
    }
    if (formato == u"tsv" && !uscita.isEmpty()) {
        Uso(err, QStringLiteral("Il formato tsv si scrive sullo standard output: --uscita non serve."));
        return ErroreUso;
    }

    // The workspace is judged before the database is opened; WorkspaceUtilizzabile writes its own
    // reason to err.
    if (!WorkspaceUtilizzabile(db, err))
        return ErroreDati;
    DatiMappa dati;
    try {
        Database base(db, Database::Modo::SoloLettura);
        if (!ZonaEsiste(base, zona)) {
            err << "La zona " << zona << " non esiste nel database.\n";
            return ErroreDati;
        }
        // dati is filled inside the try, so a DbError from any read ends the command with
        // ErroreDati and nothing written.
        dati = LeggiMappa(base, zona);
    } catch (const DbError& e) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n" << e.messaggio() << "\n";
        return ErroreDati;
    }

    if (formato == u"tsv") {
        out << "vnum\tx\ty\tlivello\n";
        for (const StanzaMappa& s : dati.stanze) {
            // A room without a cell in the layout is written with a default-constructed Cella,
            // since QHash::value returns one for a missing key.
            const Cella c = dati.disposizione.celle.value(s.vnum);
            out << s.vnum << '\t' << c.x << '\t' << c.y << '\t' << c.livello << '\n';
        }
        return Successo;
    }
    // Fonts need a graphical application object; nolk-cli's main makes one
    // on the offscreen platform for this command, so no display is needed.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << "Impossibile disegnare la mappa: manca l'applicazione grafica.\n";
        return ErroreDati;
    }
    // Each writer reports a failure as a message and gives nothing on success; the message is
    // shown next to the target path.
    const std::optional<QString> problema =
        formato == u"svg" ? SalvaMappaSvg(dati, {}, uscita) : SalvaMappaPng(dati, {}, uscita);
    if (problema) {
        err << "Impossibile scrivere " << QDir::toNativeSeparators(uscita) << ": " << *problema << "\n";
        return ErroreDati;
    }
    out << "Mappa della zona " << zona << " scritta in " << QDir::toNativeSeparators(uscita) << ".\n";
    return Successo;
}

}  // namespace nolk::cli
