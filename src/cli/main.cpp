#include "cli/comandi.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // Only a command that draws gets a graphical application, on the
    // offscreen platform: the others run where no display and no platform
    // plugin is.
    QStringList argomenti;
    for (int i = 1; i < argc; ++i)
        argomenti << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> app;
    if (nolk::cli::ComandoDisegna(argomenti)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return nolk::cli::Esegui(QCoreApplication::arguments().mid(1), out, err);
}
