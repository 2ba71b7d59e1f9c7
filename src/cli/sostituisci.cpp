/*
 * Runs the replace command. It finds a text in the texts of one zone or of every zone, prints each
 * change that would be made, and with --prova stops there without taking the lock or writing
 * anything. Otherwise it takes the workspace lock, applies every previewed change through
 * Sostituisci, and commits only when no text is refused. The path must exist before the lock is
 * made, since the lock is keyed by the database's canonical path.
 */
#include "cli/comandi.h"
#include "search/ricerca.h"
#include "store/database.h"
#include "store/zone.h"
#include "workspace/blocco.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace nolk::cli {

namespace {

const char* const UsoComando =
    "Uso: nolk-cli sostituisci --db FILE --cerca X --con Y [--zona N | --tutte] [--mantieni-maiuscole] "
    "[--prova]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

}  // namespace

int Sostituisci(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneCerca(QStringLiteral("cerca"), QString(), QStringLiteral("X"));
    const QCommandLineOption opzioneCon(QStringLiteral("con"), QString(), QStringLiteral("Y"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneTutte(QStringLiteral("tutte"));
    const QCommandLineOption opzioneMaiuscole(QStringLiteral("mantieni-maiuscole"));
    const QCommandLineOption opzioneProva(QStringLiteral("prova"));
    if (const std::optional<int> fine = ArgomentiComando(
            parser, {opzioneDb, opzioneCerca, opzioneCon, opzioneZona, opzioneTutte, opzioneMaiuscole, opzioneProva},
            argomenti, UsoComando, out, err))
        return *fine;
    QString errore;
    const QString percorsoDb = parser.value(opzioneDb);
    RichiestaSostituzione richiesta;
    richiesta.cerca = parser.value(opzioneCerca);
    richiesta.con = parser.value(opzioneCon);
    richiesta.mantieniMaiuscole = parser.isSet(opzioneMaiuscole);
    const bool prova = parser.isSet(opzioneProva);
    // --con is tested with isSet rather than by value, so an empty --con is accepted while an
    // empty --cerca is refused.
    if (percorsoDb.isEmpty() || richiesta.cerca.isEmpty() || !parser.isSet(opzioneCon)) {
        Uso(err, QStringLiteral("Servono --db, --cerca e --con."));
        return ErroreUso;
    }
    const std::optional<Ambito> ambito = LeggiAmbitoPredefinito(parser, opzioneZona, opzioneTutte, &errore);
    if (!ambito) {
        Uso(err, errore);
        return ErroreUso;
    }
    // Without --tutte, only texts of the zone that LeggiAmbitoPredefinito returned are searched.
    if (!ambito->tutte)
        richiesta.filtro.zona = ambito->zona;

    if (!QFileInfo::exists(percorsoDb)) {
        err << "Il database " << percorsoDb << " non esiste.\n";
        return ErroreDati;
    }
    // A path that is not a regular file is judged as a workspace before the lock is made; a
    // regular file goes straight on.
    if (!QFileInfo(percorsoDb).isFile() && !WorkspaceUtilizzabile(percorsoDb, err))
        return ErroreDati;
    const QString nonModificato = QStringLiteral("Il database %1 non e' stato modificato.\n").arg(percorsoDb);
    // The editor holds the same lock while it runs: its windows would save
    // the old texts back over the new ones.
    BloccoWorkspace blocco(QFileInfo(percorsoDb).canonicalFilePath());
    // canonicalFilePath resolves relative paths and links, so two spellings of one database share
    // a lock; it is empty for a missing path, which the existence check above rules out. A trial
    // run never takes the lock, so it works while the editor is open.
    if (!prova && blocco.prendi() != BloccoWorkspace::Esito::Preso) {
        err << blocco.messaggio() << "\n" << nonModificato;
        return ErroreDati;
    }
    if (!WorkspaceUtilizzabile(percorsoDb, err, !prova))
        return ErroreDati;
    try {
        Database db(percorsoDb);
        if (!ambito->tutte && !ZonaEsiste(db, ambito->zona)) {
            err << "La zona " << ambito->zona << " non esiste nel database.\n" << nonModificato;
            return ErroreDati;
        }
        // The preview is computed in both modes, so a trial prints the same list that a real run
        // then hands to Sostituisci.
        const QList<Modifica> modifiche = AnteprimaSostituzione(db, richiesta);
        for (const Modifica& m : modifiche)
            out << RigaRisultato(m.risultato) << "\n  diventa: " << m.dopo << "\n";
        // Exactly one change gets the singular sentence; zero or several get the plural with the
        // count.
        if (prova) {
            // Nothing is committed: the file stays as it was, byte for byte.
            out << (modifiche.size() == 1 ? QStringLiteral("1 sostituzione da fare (prova: nulla e' stato scritto).")
                                          : QStringLiteral("%1 sostituzioni da fare (prova: nulla e' stato scritto).")
                                                .arg(modifiche.size()))
                << "\n";
            return Successo;
        }
        QList<Risultato> tutte;
        // Every previewed result is passed on; the command offers no choice among them.
        for (const Modifica& m : modifiche)
            tutte << m.risultato;
        const EsitoSostituzione esito = nolk::Sostituisci(db, richiesta, tutte);
        // A single refused text stops the whole run before commit(), and every refusal is printed.
        if (!esito.rifiuti.isEmpty()) {
            for (const QString& r : esito.rifiuti)
                err << r << "\n";
            err << nonModificato;
            return ErroreDati;
        }
        db.commit();
        out << QStringLiteral("Sostituite %1 occorrenze in %2 testi.").arg(esito.sostituzioni).arg(esito.testi) << "\n";
    } catch (const DbError& e) {
        err << e.messaggio() << "\n" << nonModificato;
        return ErroreDati;
    }
    return Successo;
}

}  // namespace nolk::cli
