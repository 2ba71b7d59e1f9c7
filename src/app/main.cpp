#include "app/avvio.h"
#include "app/lingua.h"

#include <QApplication>

#ifndef NOLK_IMMORTALI
#define NOLK_IMMORTALI 0
#endif

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nolk Editor"));
    // Before the first window: Qt's own buttons and menus speak Italian too.
    nolk::ImpostaLinguaItaliana();
    nolk::AmbienteAvvio ambiente;
    ambiente.cartellaProgramma = QCoreApplication::applicationDirPath();
    ambiente.immortali = NOLK_IMMORTALI != 0;
    const int esito = nolk::Avvia(ambiente);
    if (esito >= 0)
        return esito;
    const int codice = QApplication::exec();
    nolk::ChiudiAvvio();
    return codice;
}
