/*
 * Implements the esporta command, which writes the world files of one zone, or of all zones, into
 * a given folder. All zones can go out as one set or as one set per zone. Options are checked
 * first, including the base name and the --per-zona combination. The workspace is then vetted and
 * each set is handed to EsportaMondo, whose outcome Fallita turns into messages and an exit
 * status. Warnings go to standard error without stopping the run, and each written file is listed
 * on standard output.
 */
#include "cli/comandi.h"

#include "store/database.h"
#include "store/zone.h"
#include "worldfiles/export/esportazione.h"

#include <QCommandLineParser>
#include <QDir>

namespace nolk::cli {

namespace {

const char* const UsoComando =
    "Uso: nolk-cli esporta --db FILE (--zona N | --tutte [--per-zona]) --cartella DIR [--nome BASE]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

// Reports a run that did not write its set; the exit status to return.
int Fallita(const EsitoEsportazione& esito, qint64 zona, const QString& nome, QTextStream& err)
{
    // Each failed outcome prints its own message and gives a data error, with two exceptions. An
    // invalid name is a usage error shown with the usage line, and a cancelled run prints nothing.
    switch (esito.stato) {
        case EsitoEsportazione::Stato::ZonaInesistente:
            err << MessaggioZonaInesistente(zona) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::TestiNonValidi:
            err << MessaggioTestiNonValidi(esito.problemi) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::ScritturaFallita:
            err << MessaggioScritturaFallita(esito.fileFallito, esito.errore) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::NomeNonValido:
            Uso(err, MessaggioNomeNonValido(nome));
            return ErroreUso;
        case EsitoEsportazione::Stato::EsportazioneInterrotta:
            err << MessaggioEsportazioneInterrotta(esito.errore) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::Rifiutata:
            err << MessaggioEsportazioneRifiutata(esito.rilievi) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::Annullata:
            return ErroreDati;
        case EsitoEsportazione::Stato::Riuscita:
            break;
    }
    return Successo;
}

}  // namespace

int Esporta(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneTutte(QStringLiteral("tutte"));
    const QCommandLineOption opzioneCartella(QStringLiteral("cartella"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption opzioneNome(QStringLiteral("nome"), QString(), QStringLiteral("BASE"));
    const QCommandLineOption opzionePerZona(QStringLiteral("per-zona"));
    if (const std::optional<int> fine = ArgomentiComando(
            parser, {opzioneDb, opzioneZona, opzioneTutte, opzioneCartella, opzioneNome, opzionePerZona}, argomenti,
            UsoComando, out, err))
        return *fine;
    QString errore;
    const QString db = parser.value(opzioneDb);
    const QString cartella = parser.value(opzioneCartella);
    QString nome = parser.value(opzioneNome);
    if (db.isEmpty() || cartella.isEmpty()) {
        Uso(err, QStringLiteral("Servono --db e --cartella."));
        return ErroreUso;
    }
    const std::optional<Ambito> scelto = LeggiAmbito(parser, opzioneZona, opzioneTutte, &errore);
    if (!scelto) {
        Uso(err, errore);
        return ErroreUso;
    }
    const bool tutte = scelto->tutte;
    const qint64 zona = scelto->zona;
    const bool perZona = parser.isSet(opzionePerZona);
    // --per-zona needs --tutte, and --nome is refused with it because each zone's base name comes
    // from NomeBaseZona instead.
    if (perZona && (!tutte || parser.isSet(opzioneNome))) {
        Uso(err,
            QStringLiteral("--per-zona va con --tutte e senza --nome: ogni zona ha i nomi della sua esportazione."));
        return ErroreUso;
    }
    // The files go into the folder given and nowhere else.
    if (parser.isSet(opzioneNome) && !NomeBaseValido(nome)) {
        // Only a name given with --nome is checked here; the default names built below do not pass
        // through NomeBaseValido.
        Uso(err, MessaggioNomeNonValido(nome));
        return ErroreUso;
    }

    const AmbitoEsportazione ambito = tutte ? AmbitoEsportazione::Tutte() : AmbitoEsportazione::Zona(zona);
    // The default base name is NomeBaseTutteLeZone with --tutte, otherwise "area_" followed by the
    // zone, so --zona 12 gives area_12. With --per-zona this name is built but never used.
    if (nome.isEmpty())
        nome = tutte ? NomeBaseTutteLeZone : QStringLiteral("area_") + QString::number(zona);

    if (!WorkspaceUtilizzabile(db, err))
        return ErroreDati;
    // A script runs unattended: the warnings go to the standard error and
    // the export goes on; errors refuse it.
    const auto conferma = [&err](const QList<Rilievo>& rilievi) {
        // The callback answers true on every call, so the export goes on. The warnings are printed
        // once for each set that has them.
        if (HaAvvisi(rilievi))
            err << "Attenzione: " << MessaggioAvvisiEsportazione(rilievi, false) << "\n";
        return true;
    };
    // One set per zone, each named as its own export names it, so that a
    // repository under version control sees a change to one zone as a
    // change to its files alone. Each set reaches the folder whole; a zone
    // that cannot be written stops the run, and the sets already written
    // are complete.
    QList<std::pair<qint64, QString>> insiemi;
    try {
        if (perZona) {
            // The read-only Database lives only inside this block, so it is closed before any set
            // is exported.
            Database base(db, Database::Modo::SoloLettura);
            for (const VoceElenco& z : ElencoZone(base))
                insiemi.append({z.chiave, NomeBaseZona(base, z.chiave)});
        } else {
            // Without --per-zona one pair is enough: the loop then exports the scope chosen above
            // rather than a scope built from the pair's number.
            insiemi.append({zona, nome});
        }
        for (const auto& [numero, base] : insiemi) {
            const EsitoEsportazione esito =
                EsportaMondo(db, perZona ? AmbitoEsportazione::Zona(numero) : ambito, cartella, base, {}, conferma);
            // The first failing set ends the loop, so with --per-zona no later zone is attempted
            // after one fails.
            if (const int codice = Fallita(esito, numero, base, err); codice != Successo) {
                if (perZona)
                    err << "La zona " << numero << " non e' stata esportata; le zone che la precedono si'.\n";
                return codice;
            }
            for (const QString& f : esito.fileScritti)
                out << "Scritto " << QDir::toNativeSeparators(f) << "\n";
            // Replacements made while writing are reported as warnings and do not change the exit
            // status.
            if (!esito.sostituiti.isEmpty())
                err << "Attenzione: " << MessaggioSostituzioni(esito.sostituiti) << "\n";
        }
    } catch (const DbError& e) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n" << e.messaggio() << "\n";
        return ErroreDati;
    }
    // With --per-zona the closing message names the all-zones scope, since ambito was built from
    // --tutte.
    out << MessaggioEsportazioneEseguita(ambito) << "\n";
    return Successo;
}

}  // namespace nolk::cli
