#pragma once

#include <QStringList>
#include <QTextStream>

namespace nolk::cli {

// Exit statuses of nolk-cli.
enum Esito { Successo = 0, ErroreDati = 1, ErroreUso = 2 };

// Runs one nolk-cli command over its arguments (without the program name).
// Messages go to `out`, errors to `err`; nothing else is touched, so tests
// run commands in process.
int Esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err);

// True when `db` is a workspace nolk-cli may work on; otherwise the reason
// is on `err` and the file has not been touched.
bool WorkspaceUtilizzabile(const QString& db, QTextStream& err);

int CreaDatabase(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Esporta(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Importa(const QStringList& argomenti, QTextStream& out, QTextStream& err);

}  // namespace nolk::cli
