#pragma once

// Running a nolk-cli command in process, the way every CLI test does.

#include "cli/comandi.h"
#include "support/workspace.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace nolk::test {

struct Esecuzione {
    int esito = -1;
    QString out;
    QString err;
};

// The whole command line after the program name, e.g. {"importa", "--db", f}.
inline Esecuzione EseguiCli(const QStringList& argomenti)
{
    Esecuzione r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.esito = cli::Esegui(argomenti, out, err);
    out.flush();
    err.flush();
    return r;
}

// The nolk-cli program built beside the tests.
inline QString ProgrammaNolkCli()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/nolk-cli"));
}

}  // namespace nolk::test
