#include "app/avvio.h"
#include "app/lingua.h"
#include "app/opzioni.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <cstdio>

#ifndef NOLK_IMMORTALI
#define NOLK_IMMORTALI 0
#endif

int main(int argc, char* argv[])
{
    const bool immortali = NOLK_IMMORTALI != 0;
    {
        // Before the application object: these need no display.
        QStringList argomenti;
        for (int i = 1; i < argc; ++i)
            argomenti << QString::fromLocal8Bit(argv[i]);
        QTextStream out(stdout);
        if (const std::optional<int> esito = nolk::OpzioniSenzaFinestre(argomenti, immortali, out))
            return *esito;
    }

    QApplication app(argc, argv);
    // One name for both editions: they share the user's data folder, and
    // with it the workspace.
    QApplication::setApplicationName(QStringLiteral("nolk-editor"));
    // The desktop entry and the icon an installed copy is known by.
    QGuiApplication::setDesktopFileName(nolk::NomeEseguibile(immortali));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("nolk-editor")));
    // Before the first window: Qt's own buttons and menus speak Italian too.
    nolk::ImpostaLinguaItaliana();
    nolk::AmbienteAvvio ambiente;
    ambiente.cartellaProgramma = QCoreApplication::applicationDirPath();
    ambiente.cartellaUtente = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ambiente.cartellaDocumenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ambiente.immortali = immortali;
    const int esito = nolk::Avvia(ambiente);
    if (esito >= 0)
        return esito;
    const int codice = QApplication::exec();
    nolk::ChiudiAvvio();
    return codice;
}
