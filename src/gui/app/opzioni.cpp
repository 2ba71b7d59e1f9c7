/*
 * Answers --version and --help on the given stream before any window or display is needed. The
 * caller exits with the returned status, or goes on with start-up when nothing is returned.
 */
#include "app/opzioni.h"

#include "store/modello.h"

namespace nolk {

QString NomeEseguibile(bool immortali)
{
    return immortali ? QStringLiteral("nolk-editor-immortali") : QStringLiteral("nolk-editor");
}

// Arguments must match exactly, so "--version=1" is not recognised. When both options are given,
// --version wins and only the version line is printed.
std::optional<int> OpzioniSenzaFinestre(const QStringList& argomenti, bool immortali, QTextStream& out)
{
    const QString nome = NomeEseguibile(immortali);
    if (argomenti.contains(QLatin1String("--version"))) {
        out << nome << ' ' << VersioneEditor << '\n';
        // The stream is flushed before returning, so the text is written before the caller ends
        // the program.
        out.flush();
        return 0;
    }
    // Any other argument, including Qt's own options, returns nothing and leaves start-up to go
    // on.
    if (!argomenti.contains(QLatin1String("--help")) && !argomenti.contains(QLatin1String("-h")))
        return std::nullopt;
    const QString edizione = immortali ? QStringLiteral("per Immortali") : QStringLiteral("per Mortali");
    out << nome << ' ' << VersioneEditor << ": Nolk Editor, l'editor di aree di Sabbiella MUD (versione " << edizione
        << ").\n\n"
        << "Uso:\n"
        << "  " << nome << " [opzioni di Qt]\n"
        << "  " << nome << " --help | --version\n"
        << "\n"
        << "Il database di lavoro e' db/sabbiella.mdb accanto al programma, quando quella cartella esiste e si\n"
           "puo' scrivere (la cartella della compilazione, una copia portatile). Altrimenti e' nella cartella\n"
           "dei dati dell'utente, in nolk-editor/db (su Linux ~/.local/share/nolk-editor/db): il primo avvio\n"
           "lo crea dal database vuoto installato con il programma e dice dove si trova.\n"
           "\n"
           "Un solo programma alla volta lavora su un database di lavoro: il file nolk-editor.lock accanto al\n"
           "database ferma una seconda copia dell'editor e nolk-cli importa.\n"
           "\n"
           "  --help, -h  mostra questo aiuto ed esce\n"
           "  --version   mostra la versione ed esce\n";
    out.flush();
    return 0;
}

}  // namespace nolk
