/*
 * Runs the renumber command. It takes the workspace lock, asks RinumeraZona to give one zone a new
 * number in a writable database, and reaches commit() only when the outcome is Rinumerata. Any
 * other outcome, or a DbError, prints the reason followed by the sentence saying the database was
 * not modified.
 */
#include "cli/comandi.h"

#include "store/database.h"
#include "workspace/blocco.h"
#include "zones/rinumera.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace nolk::cli {

namespace {

const char* const UsoComando = "Uso: nolk-cli rinumera --db FILE --zona N --nuova M\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

}  // namespace

int Rinumera(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneNuova(QStringLiteral("nuova"), QString(), QStringLiteral("M"));
    if (const std::optional<int> fine =
            ArgomentiComando(parser, {opzioneDb, opzioneZona, opzioneNuova}, argomenti, UsoComando, out, err))
        return *fine;
    // All three options must be present; their values are checked afterwards.
    if (!parser.isSet(opzioneDb) || !parser.isSet(opzioneZona) || !parser.isSet(opzioneNuova)) {
        Uso(err, QStringLiteral("Servono --db, --zona e --nuova."));
        return ErroreUso;
    }
    bool numero = false;
    const qint64 zona = parser.value(opzioneZona).trimmed().toLongLong(&numero);
    if (!numero) {
        Uso(err, QStringLiteral("Numero di zona non valido: %1").arg(parser.value(opzioneZona)));
        return ErroreUso;
    }
    const QString percorsoDb = parser.value(opzioneDb);
    const QString nonModificato = QStringLiteral("Il database %1 non e' stato modificato.\n").arg(percorsoDb);
    // Renumbering under the editor would leave its windows showing vnums
    // that no longer exist.
    const std::unique_ptr<BloccoWorkspace> blocco = PrendiWorkspace(percorsoDb, nonModificato, err);
    // The lock lives as long as blocco does, which is until the function returns, so it covers the
    // whole change and its commit.
    if (!blocco)
        return ErroreDati;

    const QString nuova = parser.value(opzioneNuova);
    try {
        Database db(percorsoDb);
        db.azione(QStringLiteral("Rinumerata la zona %1 in %2").arg(zona).arg(nuova.trimmed()));
        // A staff tool: references from other zones follow the zone.
        const EsitoRinumera esito = RinumeraZona(db, zona, nuova, true);
        // Any outcome other than Rinumerata returns before commit(), with the reason given by
        // MessaggioRinumera.
        if (esito != EsitoRinumera::Rinumerata) {
            err << MessaggioRinumera(esito) << "\n" << nonModificato;
            return ErroreDati;
        }
        db.commit();
    } catch (const DbError& e) {
        err << e.messaggio() << "\n" << nonModificato;
        return ErroreDati;
    }
    // The new number is echoed trimmed, as it was written in the action's label.
    out << "La zona " << zona << " e' ora la zona " << nuova.trimmed() << ".\n";
    out << "Ricorda di cambiare a mano ogni riferimento nei files di mprog.\n";
    return Successo;
}

}  // namespace nolk::cli
