#include "cli/comandi.h"

#include "store/database.h"
#include "worldfiles/import/copia.h"
#include "worldfiles/import/importa.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <optional>

namespace nolk::cli {

namespace {

struct Opzione {
    const char* nome;
    TipoFileMondo tipo;
};

// The options in the order the files are read, the order the import screen
// allows: rooms; mobs and objects; shops and zone resets.
constexpr std::array<Opzione, 5> Opzioni{{{"--stanze", TipoFileMondo::Stanze},
                                          {"--mob", TipoFileMondo::Mob},
                                          {"--oggetti", TipoFileMondo::Oggetti},
                                          {"--negozi", TipoFileMondo::Negozi},
                                          {"--zone", TipoFileMondo::Zone}}};

void Uso(QTextStream& err)
{
    err << "Uso: nolk-cli importa --db FILE [--stanze F] [--mob F] [--oggetti F] [--negozi F] [--zone F]\n";
}

}  // namespace

int Importa(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString percorsoDb;
    std::array<std::optional<QString>, Opzioni.size()> file;
    for (int i = 0; i < args.size(); i += 2) {
        const QString& opzione = args[i];
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            err << "Manca il valore di " << opzione << "\n";
            Uso(err);
            return ErroreUso;
        }
        const QString& valore = args[i + 1];
        if (opzione == QLatin1String("--db") && percorsoDb.isEmpty()) {
            percorsoDb = valore;
            continue;
        }
        bool nota = false;
        for (size_t k = 0; k < Opzioni.size(); ++k) {
            if (opzione == QLatin1String(Opzioni[k].nome) && !file[k]) {
                file[k] = valore;
                nota = true;
            }
        }
        if (!nota) {
            err << "Opzione sconosciuta o ripetuta: " << opzione << "\n";
            Uso(err);
            return ErroreUso;
        }
    }
    if (percorsoDb.isEmpty() || std::none_of(file.begin(), file.end(), [](const auto& f) { return f.has_value(); })) {
        Uso(err);
        return ErroreUso;
    }
    if (!QFileInfo(percorsoDb).isFile()) {
        err << "Il database " << percorsoDb << " non esiste.\n";
        return ErroreDati;
    }
    if (!WorkspaceUtilizzabile(percorsoDb, err))
        return ErroreDati;

    // The files are read into a copy; the database itself is replaced only
    // when every file was read, so a failed run leaves it byte for byte as
    // it was.
    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        err << "Impossibile creare la cartella temporanea: " << cartella.errorString() << "\n";
        return ErroreDati;
    }
    const QString copia = cartella.filePath(QStringLiteral("importazione.mdb"));
    const EsitoCopia creata = CreaCopiaDiLavoro(percorsoDb, copia);
    if (!creata.riuscita) {
        err << MessaggioCopiaFallita(creata) << "\n";
        return ErroreDati;
    }
    try {
        for (size_t k = 0; k < Opzioni.size(); ++k) {
            if (!file[k])
                continue;
            Database db(copia);
            const EsitoImportazione esito = ImportaFileMondo(Opzioni[k].tipo, *file[k], db);
            if (!esito.riuscito()) {
                const ErroreImportazione& e = *esito.errore;
                err << e.file << ":" << e.riga << ": " << e.motivo << "\n";
                if (e.riga > 0)
                    err << "  Riga: " << e.testoRiga << "\n";
                if (!e.vnum.isEmpty())
                    err << "  VNUM: " << e.vnum << "\n";
                err << "Il database " << percorsoDb << " non e' stato modificato.\n";
                return ErroreDati;
            }
            db.commit();
            out << MessaggioImportazioneEseguita(Opzioni[k].tipo) << " (" << *file[k] << ")\n";
        }
    } catch (const DbError& e) {
        err << e.messaggio() << "\n";
        err << "Il database " << percorsoDb << " non e' stato modificato.\n";
        return ErroreDati;
    }
    const EsitoCopia confermata = ConfermaCopiaDiLavoro(copia, percorsoDb);
    if (!confermata.riuscita) {
        err << MessaggioCopiaFallita(confermata) << "\n";
        return ErroreDati;
    }
    out << "Database aggiornato: " << percorsoDb << "\n";
    return Successo;
}

}  // namespace nolk::cli
