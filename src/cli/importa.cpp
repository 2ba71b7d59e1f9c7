/*
 * Implements the importa command, which reads world files into an existing workspace. Files in the
 * editor's own format are read one type at a time; files in a classic dialect are read all at
 * once. After the options, the workspace path is resolved, locked against other programs, vetted
 * and checked for writing. The files are then read into a working copy, which replaces the
 * workspace only when every file was read. The success lines collected along the way are printed
 * only after that replacement.
 */
#include "cli/comandi.h"

#include "store/database.h"
#include "workspace/blocco.h"
#include "worldfiles/import/copia.h"
#include "worldfiles/import/dialects/dialetti.h"
#include "worldfiles/import/importa.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <exception>

namespace nolk::cli {

namespace {

// Pairs a command-line option name with the kind of world file it names; Opzioni holds one entry
// per kind.
struct Opzione {
    const char* nome;
    TipoFileMondo tipo;
};

// The options in the order the files are read, the order the import screen
// allows: rooms; mobs and objects; shops and zone resets.
constexpr std::array<Opzione, 5> Opzioni{{{"stanze", TipoFileMondo::Stanze},
                                          {"mob", TipoFileMondo::Mob},
                                          {"oggetti", TipoFileMondo::Oggetti},
                                          {"negozi", TipoFileMondo::Negozi},
                                          {"zone", TipoFileMondo::Zone}}};

void Uso(QTextStream& s)
{
    // This usage line takes no reason; callers that have one print it on its own line first.
    s << "Uso: nolk-cli importa --db FILE [--dialetto sabbiella|dalemud|sillymud] [--come-zona M] [--stanze F] "
         "[--mob F] [--oggetti F] [--negozi F] [--zone F]\n";
}

void Riporta(const ErroreImportazione& e, QTextStream& err)
{
    // A report reads file:line: reason. The offending line follows only when its number is above
    // zero, and the vnum only when one is given.
    err << e.file << ":" << e.riga << ": " << e.motivo << "\n";
    if (e.riga > 0)
        err << "  Riga: " << e.testoRiga << "\n";
    if (!e.vnum.isEmpty())
        err << "  VNUM: " << e.vnum << "\n";
}

}  // namespace

int Importa(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    QList<QCommandLineOption> opzioni{QCommandLineOption(QStringLiteral("db"), QString(), QStringLiteral("FILE")),
                                      QCommandLineOption(QStringLiteral("dialetto"), QString(), QStringLiteral("D")),
                                      QCommandLineOption(QStringLiteral("come-zona"), QString(), QStringLiteral("M"))};
    for (const Opzione& o : Opzioni)
        opzioni << QCommandLineOption(QLatin1String(o.nome), QString(), QStringLiteral("F"));
    QString errore;
    // Parsed directly rather than through ArgomentiComando, so that this command's own usage line
    // is printed; positional arguments are refused.
    switch (AnalizzaArgomenti(parser, opzioni, args, false, &errore)) {
        case Analisi::Aiuto:
            Uso(out);
            return Successo;
        case Analisi::Errata:
            err << errore << "\n";
            Uso(err);
            return ErroreUso;
        case Analisi::Pronta:
            break;
    }
    const QString percorsoDb = parser.value(QStringLiteral("db"));
    // At least one file option is required; with none, or without --db, only the usage line is
    // printed.
    const bool nessunFile = std::none_of(Opzioni.begin(), Opzioni.end(),
                                         [&](const Opzione& o) { return parser.isSet(QLatin1String(o.nome)); });
    if (percorsoDb.isEmpty() || nessunFile) {
        Uso(err);
        return ErroreUso;
    }
    Dialetto dialetto = Dialetto::Sabbiella;
    if (parser.isSet(QStringLiteral("dialetto"))) {
        const std::optional<Dialetto> d = DialettoDaNome(parser.value(QStringLiteral("dialetto")));
        if (!d) {
            err << "Dialetto sconosciuto: " << parser.value(QStringLiteral("dialetto")) << "\n";
            Uso(err);
            return ErroreUso;
        }
        dialetto = *d;
    }
    std::optional<qint64> comeZona;
    if (parser.isSet(QStringLiteral("come-zona"))) {
        bool ok = false;
        // The value is trimmed before conversion, so " 12 " reads as 12. DifettoComeZona then vets
        // a well-formed number, and its empty answer means the zone is acceptable.
        comeZona = parser.value(QStringLiteral("come-zona")).trimmed().toLongLong(&ok);
        const QString difetto = ok ? DifettoComeZona(*comeZona)
                                   : QStringLiteral("Numero di zona non valido [da 1 a 999]: %1")
                                         .arg(parser.value(QStringLiteral("come-zona")));
        // --come-zona is refused with the Sabbiella dialect even when the number is valid, and
        // that reason is shown instead of any fault in the number.
        if (!difetto.isEmpty() || dialetto == Dialetto::Sabbiella) {
            err << (dialetto == Dialetto::Sabbiella ? QStringLiteral("--come-zona vale solo per i dialetti classici")
                                                    : difetto)
                << "\n";
            Uso(err);
            return ErroreUso;
        }
    }
    // A missing file is a data error, not a usage one, and no lock is attempted for it.
    if (!QFileInfo::exists(percorsoDb)) {
        err << "Il database " << percorsoDb << " non esiste.\n";
        return ErroreDati;
    }
    // A link to a device or a folder is refused for what it is, before a
    // lock file would be made beside it.
    if (!QFileInfo(percorsoDb).isFile() && !WorkspaceUtilizzabile(percorsoDb, err))
        return ErroreDati;
    const QString nonModificato = QStringLiteral("Il database %1 non e' stato modificato.\n").arg(percorsoDb);
    // The file itself, where the path is a link: the working copy goes
    // beside it and is renamed over it.
    const QString workspace = QFileInfo(percorsoDb).canonicalFilePath();

    // One program at a time writes a workspace; otherwise each would work on
    // its own copy and the last to finish would wipe out the other's rows.
    BloccoWorkspace blocco(workspace);
    // Any result other than Preso prints the lock's own message followed by nonModificato, and
    // nothing is written.
    if (blocco.prendi() != BloccoWorkspace::Esito::Preso) {
        err << blocco.messaggio() << "\n" << nonModificato;
        return ErroreDati;
    }
    // Vetted again with the lock held, so any rollback of a leftover journal happens while no
    // other program can write.
    if (!WorkspaceUtilizzabile(percorsoDb, err, true))
        return ErroreDati;
    // Writability is checked on the resolved file, the one the copy will be renamed over.
    if (!QFileInfo(workspace).isWritable()) {
        err << "Il database " << percorsoDb << " e' di sola lettura.\n" << nonModificato;
        return ErroreDati;
    }

    // The files are read into a copy; the database itself is replaced only
    // when every file was read, so a failed run leaves it byte for byte as
    // it was. A copy left by an earlier run that was killed goes first.
    const CopiaDiLavoroInUso copia(PercorsoCopiaDiLavoro(workspace));
    const EsitoCopia creata = CreaCopiaDiLavoro(workspace, copia.percorso());
    if (!creata.riuscita) {
        err << MessaggioCopiaFallita(creata) << "\n" << nonModificato;
        return ErroreDati;
    }
    // A file is reported as imported only once the workspace holds it.
    QStringList letti;
    try {
        if (dialetto != Dialetto::Sabbiella) {
            FileClassici file;
            // These pointers follow the order of Opzioni, so reordering that array requires
            // reordering this one. An option not given leaves its field empty.
            QString* campi[] = {&file.stanze, &file.mob, &file.oggetti, &file.negozi, &file.zone};
            for (size_t i = 0; i < Opzioni.size(); ++i)
                *campi[i] = parser.value(QLatin1String(Opzioni[i].nome));
            Database db(copia.percorso());
            // All the classic files go through one Database on the copy and one commit after
            // success.
            const EsitoMondoClassico esito = ImportaMondoClassico(dialetto, file, db, comeZona);
            for (const ErroreImportazione& a : esito.avvisi) {
                err << "avviso: ";
                Riporta(a, err);
            }
            if (!esito.riuscito()) {
                Riporta(*esito.errore, err);
                err << nonModificato;
                return ErroreDati;
            }
            db.commit();
            letti << QStringLiteral("Importati dal formato %1: %2 stanze, %3 mob, %4 oggetti, %5 negozi (%6 avvisi)")
                         .arg(EtichettaDialetto(dialetto))
                         .arg(esito.stanze)
                         .arg(esito.mob)
                         .arg(esito.oggetti)
                         .arg(esito.negozi)
                         .arg(esito.avvisi.size());
            // Each block of a hundred vnums is reported with its range: a centinaio of 12 prints
            // Vnum 1200-1299.
            for (const ZonaClassica& z : esito.zone)
                letti << QStringLiteral("Vnum %1-%2 nella zona %3: %4")
                             .arg(z.centinaio * 100)
                             .arg(z.centinaio * 100 + 99)
                             .arg(z.zona)
                             .arg(z.nome);
        }
        for (const Opzione& o : Opzioni) {
            // A classic dialect has already read every file above, so this per-file loop does its
            // work only for Sabbiella.
            if (dialetto != Dialetto::Sabbiella)
                break;
            if (!parser.isSet(QLatin1String(o.nome)))
                continue;
            const QString file = parser.value(QLatin1String(o.nome));
            // Each file gets its own Database and commit in the copy. If a later file fails, the
            // run returns before the copy is confirmed, so earlier commits never reach the
            // workspace.
            Database db(copia.percorso(), Database::Modo::SenzaCronologia);
            const EsitoImportazione esito = ImportaFileMondo(o.tipo, file, db);
            if (!esito.riuscito()) {
                Riporta(*esito.errore, err);
                err << nonModificato;
                return ErroreDati;
            }
            db.commit();
            letti << MessaggioImportazioneEseguita(o.tipo) + QStringLiteral(" (") + file + u')';
        }
    } catch (const DbError& e) {
        err << e.messaggio() << "\n" << nonModificato;
        return ErroreDati;
    } catch (const std::exception& e) {
        // Any other standard exception is reported with its text decoded from the local encoding,
        // followed by the same unmodified notice.
        err << QString::fromLocal8Bit(e.what()) << "\n" << nonModificato;
        return ErroreDati;
    }
    // Only here does the copy replace the workspace; if this step fails, the workspace is reported
    // as unmodified.
    const EsitoCopia confermata = ConfermaCopiaDiLavoro(copia.percorso(), workspace);
    if (!confermata.riuscita) {
        err << MessaggioCopiaFallita(confermata) << "\n" << nonModificato;
        return ErroreDati;
    }
    // The collected lines are printed only now, after the workspace holds every imported file.
    for (const QString& riga : letti)
        out << riga << "\n";
    out << "Database aggiornato: " << percorsoDb << "\n";
    return Successo;
}

}  // namespace nolk::cli
