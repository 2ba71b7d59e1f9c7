/*
 * Shared command-line plumbing for nolk-cli, plus the top-level dispatch and the crea-database and
 * verifica commands. Esegui parses only --help and --version, takes the first positional argument
 * as the command, and passes everything after it to that command. Each command then parses its own
 * options through AnalizzaArgomenti, often via ArgomentiComando. Commands that only read the
 * workspace call WorkspaceUtilizzabile. Commands that write call PrendiWorkspace, which takes the
 * lock and then repeats the checks with the lock held, so the journal is rolled back and the
 * structure updated. Exit codes are Successo, ErroreDati and ErroreUso.
 */
#include "cli/comandi.h"

#include "store/database.h"
#include "store/modello.h"
#include "store/registrazione.h"
#include "store/struttura.h"
#include "store/verifica.h"
#include "workspace/blocco.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace nolk::cli {

namespace {

// Long name of the help option that AnalizzaArgomenti adds to every parser, alongside "h".
const QString OpzioneAiuto = QStringLiteral("help");

void Uso(QTextStream& s)
{
    s << "Uso:\n"
         "  nolk-cli crea-database FILE\n"
         "  nolk-cli esporta --db FILE (--zona N | --tutte [--per-zona]) --cartella DIR [--nome BASE]\n"
         "  nolk-cli importa --db FILE [--stanze F] [--mob F] [--oggetti F] [--negozi F] [--zone F]\n"
         "  nolk-cli rinumera --db FILE --zona N --nuova M\n"
         "  nolk-cli verifica --db FILE\n"
         "  nolk-cli simula --db FILE --zona N [--reset K] [--prelievo P] [--uccisioni U] [--prove R]\n"
         "                  [--seme S] [--formato testo|json]\n"
         "  nolk-cli mappa --db FILE --zona N [--formato tsv|svg|png] [--uscita FILE]\n"
         "  nolk-cli confronta --prima A --dopo B [--zona N | --tutte] [--formato testo|tsv|json]\n"
         "  nolk-cli unisci --db FILE --da ALTRO.nolk --zona N [--come-zona M] [--comunque]\n"
         "  nolk-cli controlla --db FILE (--zona N | --tutte) [--formato testo|tsv|json] [--ortografia]\n"
         "  nolk-cli cerca --db FILE --testo T [--zona N | --tutte] [--formato testo|json]\n"
         "  nolk-cli sostituisci --db FILE --cerca X --con Y [--zona N | --tutte] [--mantieni-maiuscole] [--prova]\n"
         "  nolk-cli --help | --version\n";
}

// The full help: version line, synopsis, a paragraph per command and the meaning of the exit
// codes.
void Aiuto(QTextStream& out)
{
    out << "nolk-cli " << VersioneEditor << ": i file del mondo di Nolk Editor da riga di comando.\n\n";
    Uso(out);
    out << "\n"
           "  crea-database  scrive un database di lavoro vuoto in FILE\n"
           "  esporta        scrive i sei file del mondo di una zona (--zona) o di tutte (--tutte) nella\n"
           "                 cartella DIR; BASE e' il nome dei file senza estensione, senza cartelle;\n"
           "                 con --per-zona, i sei file di ogni zona con i nomi della sua esportazione\n"
           "  importa        legge i file del mondo indicati nel database, nell'ordine stanze, mob,\n"
           "                 oggetti, negozi, zone; il database cambia solo se tutti sono letti\n"
           "  rinumera       da' alla zona N il numero M (da 1 a 999): stanze, mob, oggetti, negozi,\n"
           "                 reset e i riferimenti delle altre zone passano ai vnum della zona M; i\n"
           "                 testi dei mudprog non cambiano\n"
           "  verifica       controlla che il database sia un database di Nolk Editor utilizzabile\n"
           "  controlla      cerca nella zona N (o in tutte) i difetti che il MUD o l'esportazione\n"
           "                 troverebbero; esito 1 quando ce n'e' almeno uno di gravita' errore\n"
           "  simula         gioca i reset della zona N per R prove (1000) di K reset (un giorno di gioco)\n"
           "                 con il seme S (1): tra due reset i giocatori prendono il P% di cio' che e'\n"
           "                 libero e uccidono l'U% dei mob (0 e 0); per ogni mob e oggetto dice quanti\n"
           "                 ce ne sono dopo l'ultimo reset e quanti ne sono entrati in gioco\n"
           "  mappa          dispone le stanze della zona N sulla mappa: tsv scrive la cella di ogni\n"
           "                 stanza (vnum, x, y, livello); svg e png disegnano la mappa nel FILE\n"
           "  confronta      elenca cio' che B aggiunge, toglie o cambia rispetto ad A, nella zona N o\n"
           "                 in tutte; esito 0 anche quando i due sono diversi\n"
           "  unisci         sostituisce la zona N del database con la zona N del file ALTRO.nolk (o la\n"
           "                 porta come zona M, rinumerata); rifiuta se mancano elementi nominati da una\n"
           "                 zona all'altra, salvo --comunque\n"
           "                 (--ortografia: anche le parole che il dizionario italiano non conosce)\n"
           "  cerca          elenca le parole o le frasi T nei testi della zona N (o di tutte), senza\n"
           "                 badare a maiuscole, accenti e codici di colore\n"
           "  sostituisci    sostituisce X con Y in quei testi; --prova elenca i cambiamenti senza\n"
           "                 scrivere nulla\n"
           "\n"
           "Esito: 0 riuscito, 1 errore nei dati (messaggio sullo standard error), 2 errore d'uso.\n";
}

// The option as the user typed it, for an unknown option QCommandLineParser
// names without its dashes.
QString ComeScritta(const QString& nome, const QStringList& argomenti)
{
    // Returns the typed argument up to any "=", e.g. "--zonaa=3" gives "--zonaa". When no argument
    // matches, it rebuilds the option with one dash for a one-letter name and two otherwise.
    for (const QString& a : argomenti) {
        if (!a.startsWith(u'-'))
            continue;
        QString senza = a;
        while (senza.startsWith(u'-'))
            senza.remove(0, 1);
        if (senza.section(u'=', 0, 0) == nome)
            return a.section(u'=', 0, 0);
    }
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

// Used in messages about known options, e.g. "db" gives "--db" and "h" gives "-h".
QString ConTrattini(const QString& nome)
{
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

}  // namespace

Analisi AnalizzaArgomenti(QCommandLineParser& parser, const QList<QCommandLineOption>& opzioni,
                          const QStringList& argomenti, bool posizionali, QString* errore)
{
    // "-db" is read like "--db" instead of as the letters d and b.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(opzioni);
    // Every command accepts -h and --help, and these lead to Analisi::Aiuto.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), OpzioneAiuto}));

    // The parser's own texts are English and name no option for a missing
    // value: an option that takes a value and ends the line is caught first.
    QHash<QString, bool> conValore;
    // Each name of each option, aliases included, maps to whether the option takes a value.
    for (const QCommandLineOption& o : opzioni)
        for (const QString& n : o.names())
            conValore.insert(n, !o.valueName().isEmpty());
    // Only the last argument can be a value option with nothing after it. For "... --db" the
    // message is "Manca il valore di --db". A form with "=" is left to the check below, which
    // catches an empty value.
    if (!argomenti.isEmpty() && argomenti.last().startsWith(u'-')) {
        QString nome = argomenti.last();
        while (nome.startsWith(u'-'))
            nome.remove(0, 1);
        if (conValore.value(nome) && !argomenti.last().contains(u'=')) {
            *errore = QStringLiteral("Manca il valore di %1").arg(argomenti.last());
            return Analisi::Errata;
        }
    }
    // The parser treats the first element as the program name, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("nolk-cli")} + argomenti)) {
        // Unknown options get an Italian message that shows the option as the user typed it. Every
        // other parser error keeps the parser's own text.
        const QStringList sconosciute = parser.unknownOptionNames();
        *errore = sconosciute.isEmpty()
                      ? parser.errorText()
                      : QStringLiteral("Opzione sconosciuta: %1").arg(ComeScritta(sconosciute.first(), argomenti));
        return Analisi::Errata;
    }
    // Help is checked before repetitions and positional arguments, so "--help --zona 1 --zona 2"
    // still prints help.
    if (parser.isSet(OpzioneAiuto))
        return Analisi::Aiuto;

    QHash<QString, int> volte;
    // optionNames lists each occurrence as typed, so "--zona 1 --zona 2" counts "zona" twice and
    // is refused.
    for (const QString& n : parser.optionNames()) {
        if (++volte[n] > 1) {
            *errore = QStringLiteral("Opzione ripetuta: %1").arg(ConTrattini(n));
            return Analisi::Errata;
        }
        // Catches an explicit empty value such as "--db=" or "--db ''", which the parser accepts.
        if (conValore.value(n) && parser.value(n).isEmpty()) {
            *errore = QStringLiteral("Manca il valore di %1").arg(ConTrattini(n));
            return Analisi::Errata;
        }
    }
    // Commands that take no positional arguments refuse the first stray one by name.
    if (!posizionali && !parser.positionalArguments().isEmpty()) {
        *errore = QStringLiteral("Argomento non riconosciuto: %1").arg(parser.positionalArguments().first());
        return Analisi::Errata;
    }
    return Analisi::Pronta;
}

// Prints the reason first, if one is given, then the usage text, on the same stream.
void DiUso(QTextStream& s, const char* uso, const QString& motivo)
{
    if (!motivo.isEmpty())
        s << motivo << "\n";
    s << uso;
}

// Returns nullopt when the command should go on. Otherwise it returns the exit code, with help
// already sent to out or the error and usage sent to err. Positional arguments are always refused
// here.
std::optional<int> ArgomentiComando(QCommandLineParser& parser, const QList<QCommandLineOption>& opzioni,
                                    const QStringList& argomenti, const char* uso, QTextStream& out, QTextStream& err)
{
    QString errore;
    switch (AnalizzaArgomenti(parser, opzioni, argomenti, false, &errore)) {
        case Analisi::Aiuto:
            DiUso(out, uso);
            return Successo;
        case Analisi::Errata:
            DiUso(err, uso, errore);
            return ErroreUso;
        case Analisi::Pronta:
            break;
    }
    return std::nullopt;
}

int Esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    // Starts as a usage error, so a parse error, a missing command and an unknown command all exit
    // with ErroreUso unless a branch sets another code.
    int esito = ErroreUso;
    QCommandLineParser parser;
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QString versione = QStringLiteral("version");
    QString errore;
    // Positional arguments are allowed at this level because the command name and everything after
    // it arrive as positional arguments.
    switch (AnalizzaArgomenti(parser, {QCommandLineOption(versione)}, argomenti, true, &errore)) {
        case Analisi::Aiuto:
            Aiuto(out);
            esito = Successo;
            break;
        case Analisi::Errata:
            err << errore << "\n";
            Uso(err);
            break;
        case Analisi::Pronta: {
            const QStringList posizionali = parser.positionalArguments();
            // --version wins over any command given with it.
            if (parser.isSet(versione)) {
                out << "nolk-cli " << VersioneEditor << "\n";
                esito = Successo;
                break;
            }
            if (posizionali.isEmpty()) {
                Uso(err);
                break;
            }
            const QString comando = posizionali.first();
            // The command receives its arguments without its own name.
            const QStringList resto = posizionali.mid(1);
            if (comando == QLatin1String("crea-database"))
                esito = CreaDatabase(resto, out, err);
            else if (comando == QLatin1String("esporta"))
                esito = Esporta(resto, out, err);
            else if (comando == QLatin1String("importa"))
                esito = Importa(resto, out, err);
            else if (comando == QLatin1String("rinumera"))
                esito = Rinumera(resto, out, err);
            else if (comando == QLatin1String("verifica"))
                esito = Verifica(resto, out, err);
            else if (comando == QLatin1String("controlla"))
                esito = Controlla(resto, out, err);
            else if (comando == QLatin1String("simula"))
                esito = Simula(resto, out, err);
            else if (comando == QLatin1String("mappa"))
                esito = Mappa(resto, out, err);
            else if (comando == QLatin1String("confronta"))
                esito = Confronta(resto, out, err);
            else if (comando == QLatin1String("unisci"))
                esito = Unisci(resto, out, err);
            else if (comando == QLatin1String("cerca"))
                esito = Cerca(resto, out, err);
            else if (comando == QLatin1String("sostituisci"))
                esito = Sostituisci(resto, out, err);
            else {
                err << "Comando sconosciuto: " << comando << "\n";
                Uso(err);
            }
            break;
        }
    }
    // Both streams are flushed before returning, so every message is written by the time the exit
    // code is returned.
    out.flush();
    err.flush();
    return esito;
}

// Exactly one of --zona and --tutte must be present: both or neither is an error. The zone is
// trimmed and parsed as an integer, so " 12 " gives 12 and "12a" is refused. No range is checked
// here.
std::optional<Ambito> LeggiAmbito(const QCommandLineParser& parser, const QCommandLineOption& opzioneZona,
                                  const QCommandLineOption& opzioneTutte, QString* errore)
{
    Ambito a;
    a.tutte = parser.isSet(opzioneTutte);
    if (a.tutte == parser.isSet(opzioneZona)) {
        *errore = QStringLiteral("Indicare una zona con --zona N oppure tutte le zone con --tutte.");
        return std::nullopt;
    }
    // Starts true so that the --tutte case, which parses nothing, passes the check below.
    bool numero = true;
    if (!a.tutte)
        a.zona = parser.value(opzioneZona).trimmed().toLongLong(&numero);
    if (!numero) {
        *errore = QStringLiteral("Numero di zona non valido: %1").arg(parser.value(opzioneZona));
        return std::nullopt;
    }
    return a;
}

// Tabs, newlines and carriage returns become spaces, so a field cannot split a row or a column:
// "a\tb" gives "a b".
QString CampoTsv(QString testo)
{
    for (QChar& c : testo)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return testo;
}

bool WorkspaceUtilizzabile(const QString& db, QTextStream& err, bool bloccoPreso)
{
    // What a killed save left is rolled back first, by whoever holds the
    // workspace: the caller, or this command for the moment it takes. A
    // journal beside a workspace that another program holds is that
    // program's live transaction, not a crash's.
    if (QFileInfo::exists(db + QStringLiteral("-journal"))) {
        if (bloccoPreso) {
            RipristinaGiornale(db);
        } else {
            // Without the lock, the journal is rolled back only if the lock can be taken now. If
            // another program holds the lock, the journal is left untouched.
            BloccoWorkspace blocco(QFileInfo(db).canonicalFilePath());
            if (blocco.prendi() == BloccoWorkspace::Esito::Preso)
                RipristinaGiornale(db);
        }
    }
    // Checks run in order: journal, workspace structure, version, then registration and structure
    // update only when the caller holds the lock. The first failure writes to err and returns
    // false.
    if (const std::optional<QString> motivo = VerificaWorkspace(db)) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n"
            << MessaggioWorkspaceNonValido(db, *motivo) << "\n";
        return false;
    }
    if (const std::optional<QString> rifiuto = ControllaVersione(db, ContattoManutentore)) {
        err << "Impossibile usare il database " << QDir::toNativeSeparators(db) << ".\n" << *rifiuto << "\n";
        return false;
    }
    if (bloccoPreso) {
        // A command that writes records what it does, as the editor does:
        // it needs the session extension and the layout that records.
        if (const std::optional<QString> motivo = ControllaRegistrazione()) {
            err << *motivo << "\n";
            return false;
        }
        try {
            // Only done with the lock held, since it may write to the file. A DbError becomes a
            // message and false.
            AggiornaStruttura(db);
        } catch (const DbError& e) {
            err << "Impossibile usare il database " << QDir::toNativeSeparators(db) << ".\n" << e.messaggio() << "\n";
            return false;
        }
    }
    return true;
}

// Returns the held lock, which the caller keeps while it writes, or nullptr after writing to err.
// When the lock is refused, the `nonModificato` text follows the lock's message.
std::unique_ptr<BloccoWorkspace> PrendiWorkspace(const QString& db, const QString& nonModificato, QTextStream& err)
{
    if (!QFileInfo::exists(db)) {
        err << "Il database " << db << " non esiste.\n";
        return nullptr;
    }
    // A link to a device or a folder is refused for what it is, before a
    // lock file would be made beside it.
    if (!QFileInfo(db).isFile() && !WorkspaceUtilizzabile(db, err))
        return nullptr;
    // The canonical path makes different spellings of the same file lead to the same lock.
    auto blocco = std::make_unique<BloccoWorkspace>(QFileInfo(db).canonicalFilePath());
    if (blocco->prendi() != BloccoWorkspace::Esito::Preso) {
        err << blocco->messaggio() << "\n" << nonModificato;
        return nullptr;
    }
    // Checked again now that the lock is held: a journal is rolled back directly and the structure
    // is updated.
    if (!WorkspaceUtilizzabile(db, err, true))
        return nullptr;
    return blocco;
}

int CreaDatabase(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    QString errore;
    // Takes no options besides help. The single positional argument is the file to write.
    const Analisi analisi = AnalizzaArgomenti(parser, {}, argomenti, true, &errore);
    if (analisi == Analisi::Aiuto) {
        out << "Uso: nolk-cli crea-database FILE\n";
        return Successo;
    }
    // `errore` is empty when only the number of positional arguments is wrong, and then only the
    // general usage is printed.
    if (analisi == Analisi::Errata || parser.positionalArguments().size() != 1) {
        if (!errore.isEmpty())
            err << errore << "\n";
        Uso(err);
        return ErroreUso;
    }
    const QString file = parser.positionalArguments().first();
    try {
        // A DbError from writing the file is a data error, and its message is shown as is.
        CreaDatabaseVuoto(file);
    } catch (const DbError& e) {
        err << e.messaggio() << "\n";
        return ErroreDati;
    }
    out << "Database vuoto scritto in " << file << "\n";
    return Successo;
}

int Verifica(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    const QString uso = QStringLiteral("Uso: nolk-cli verifica --db FILE\n");
    QCommandLineParser parser;
    const QCommandLineOption db(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    QString errore;
    switch (AnalizzaArgomenti(parser, {db}, argomenti, false, &errore)) {
        case Analisi::Aiuto:
            out << uso;
            return Successo;
        case Analisi::Errata:
            err << errore << "\n" << uso;
            return ErroreUso;
        case Analisi::Pronta:
            break;
    }
    if (!parser.isSet(db)) {
        err << "Serve --db.\n" << uso;
        return ErroreUso;
    }
    const QString percorso = parser.value(db);
    // A missing file is reported here by name as a data error, before the workspace checks run.
    if (!QFileInfo::exists(percorso)) {
        err << "Il database " << QDir::toNativeSeparators(percorso) << " non esiste.\n";
        return ErroreDati;
    }
    // Read-only: no lock is taken, so a journal is rolled back only if no other program holds the
    // workspace.
    if (!WorkspaceUtilizzabile(percorso, err))
        return ErroreDati;
    out << "Il database " << QDir::toNativeSeparators(percorso) << " e' utilizzabile.\n";
    return Successo;
}

}  // namespace nolk::cli
