/*
 * Runs the merge command, which brings one zone from another database file into this one, either
 * under the same number or under --come-zona. It takes the workspace lock, lets ZonaInArrivo
 * refuse the incoming file, and compares the two zones through read-only connections. It then
 * merges and commits through a writable connection. The differences are printed only after the
 * commit, so a refused merge prints none.
 */
#include "cli/comandi.h"
#include "compare/confronto.h"
#include "compare/unione.h"
#include "workspace/blocco.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace nolk::cli {

namespace {

const char* const UsoComando = "Uso: nolk-cli unisci --db FILE --da ALTRO.nolk --zona N [--come-zona M] [--comunque]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

// Trims and reads a whole number, and gives nothing when the text is not one: " 12 " gives 12,
// while "12a" gives nothing.
std::optional<qint64> Numero(const QString& testo)
{
    bool ok = false;
    const qint64 n = testo.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

int Unisci(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneDa(QStringLiteral("da"), QString(), QStringLiteral("ALTRO"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneCome(QStringLiteral("come-zona"), QString(), QStringLiteral("M"));
    const QCommandLineOption opzioneComunque(QStringLiteral("comunque"));
    if (const std::optional<int> fine = ArgomentiComando(
            parser, {opzioneDb, opzioneDa, opzioneZona, opzioneCome, opzioneComunque}, argomenti, UsoComando, out, err))
        return *fine;
    if (!parser.isSet(opzioneDb) || !parser.isSet(opzioneDa) || !parser.isSet(opzioneZona)) {
        Uso(err, QStringLiteral("Servono --db, --da e --zona."));
        return ErroreUso;
    }
    const std::optional<qint64> zona = Numero(parser.value(opzioneZona));
    if (!zona) {
        Uso(err, QStringLiteral("Numero di zona non valido: %1").arg(parser.value(opzioneZona)));
        return ErroreUso;
    }
    // come stays empty when --come-zona is absent, and ZonaInArrivo receives it that way.
    std::optional<qint64> come;
    if (parser.isSet(opzioneCome)) {
        come = Numero(parser.value(opzioneCome));
        if (!come) {
            Uso(err, QStringLiteral("Numero di zona non valido: %1").arg(parser.value(opzioneCome)));
            return ErroreUso;
        }
    }

    const QString percorsoDb = parser.value(opzioneDb);
    const QString nonModificato = QStringLiteral("Il database %1 non e' stato modificato.\n").arg(percorsoDb);
    // Merging under the editor would leave its windows showing a zone that
    // is no longer there.
    const std::unique_ptr<BloccoWorkspace> blocco = PrendiWorkspace(percorsoDb, nonModificato, err);
    if (!blocco)
        return ErroreDati;

    // A non-empty rifiuto() means the incoming file or zone was refused before anything of this
    // database was read.
    const ZonaInArrivo arrivo(parser.value(opzioneDa), *zona, come);
    if (!arrivo.rifiuto().isEmpty()) {
        err << arrivo.rifiuto() << "\n" << nonModificato;
        return ErroreDati;
    }
    QList<Differenza> differenze;
    EsitoUnione esito;
    try {
        {
            // The block closes both read-only connections before the writable one opens on the
            // same file. The comparison must also come first, since after the merge the old zone
            // is gone.
            Database prima(percorsoDb, Database::Modo::SoloLettura);
            Database dopo(arrivo.percorso(), Database::Modo::SoloLettura);
            // arrivo.zona() is the number the zone will have in this database.
            differenze = ConfrontaWorkspace(prima, dopo, arrivo.zona());
        }
        Database db(percorsoDb);
        // With --comunque, a merge that would stop on references goes through anyway.
        esito = UnisciZona(db, arrivo, parser.isSet(opzioneComunque));
        if (esito.stato != EsitoUnione::Stato::Unita) {
            err << esito.messaggio() << "\n";
            if (esito.stato == EsitoUnione::Stato::Riferimenti)
                err << "Con --comunque la zona entra cosi' com'e' e il controllo della zona li mostrera'.\n";
            err << nonModificato;
            return ErroreDati;
        }
        db.commit();
    } catch (const DbError& e) {
        err << e.messaggio() << "\n" << nonModificato;
        return ErroreDati;
    }
    for (const QString& r : RigheConfronto(differenze))
        out << r << "\n";
    // Equal numbers mean the zone replaced its namesake; otherwise it arrived under a new number.
    if (arrivo.zona() == *zona)
        out << "La zona " << *zona << " e' stata sostituita con quella del file: ";
    else
        out << "La zona " << *zona << " del file e' ora la zona " << arrivo.zona() << " del database: ";
    out << RiepilogoConfronto(differenze) << ".\n";
    // A merge forced with --comunque can succeed with references left unresolved; they are
    // reported on err after the success line.
    if (!esito.riferimenti.isEmpty())
        err << "Attenzione: " << esito.messaggio() << "\n";
    return Successo;
}

}  // namespace nolk::cli
