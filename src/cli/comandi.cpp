#include "cli/comandi.h"

#include "store/database.h"
#include "store/modello.h"
#include "store/verifica.h"

#include <QDir>

namespace nolk::cli {

namespace {

void uso(QTextStream& err)
{
    err << "Uso:\n"
           "  nolk-cli crea-database FILE\n"
           "  nolk-cli esporta --db FILE (--zona N | --tutte) --cartella DIR [--nome BASE]\n"
           "  nolk-cli importa --db FILE [--stanze F] [--mob F] [--oggetti F] [--negozi F] [--zone F]\n";
}

}  // namespace

int Esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    if (argomenti.isEmpty()) {
        uso(err);
        return ErroreUso;
    }
    const QString comando = argomenti.first();
    const QStringList resto = argomenti.mid(1);
    int esito = ErroreUso;
    if (comando == QLatin1String("crea-database"))
        esito = CreaDatabase(resto, out, err);
    else if (comando == QLatin1String("esporta"))
        esito = Esporta(resto, out, err);
    else if (comando == QLatin1String("importa"))
        esito = Importa(resto, out, err);
    else {
        err << "Comando sconosciuto: " << comando << "\n";
        uso(err);
    }
    out.flush();
    err.flush();
    return esito;
}

bool WorkspaceUtilizzabile(const QString& db, QTextStream& err)
{
    if (const std::optional<QString> motivo = VerificaWorkspace(db)) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n"
            << MessaggioWorkspaceNonValido(db, *motivo) << "\n";
        return false;
    }
    return true;
}

int CreaDatabase(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    if (argomenti.size() != 1 || argomenti.first().startsWith(u'-')) {
        uso(err);
        return ErroreUso;
    }
    try {
        CreaDatabaseVuoto(argomenti.first());
    } catch (const DbError& e) {
        err << e.messaggio() << "\n";
        return ErroreDati;
    }
    out << "Database vuoto scritto in " << argomenti.first() << "\n";
    return Successo;
}

}  // namespace nolk::cli
