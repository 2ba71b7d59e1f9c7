#pragma once

// The two options an edition answers before any window exists, so that they
// work without a display (a package check, a script, a terminal over ssh).

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace nolk {

// The program file of an edition: "nolk-editor" or "nolk-editor-immortali".
QString NomeEseguibile(bool immortali);

// `argomenti` are the program's arguments without the program itself. With
// --version, or --help (-h), prints it on `out` and returns the exit status;
// otherwise returns nothing and start-up goes on (Qt takes its own options).
std::optional<int> OpzioniSenzaFinestre(const QStringList& argomenti, bool immortali, QTextStream& out);

}  // namespace nolk
