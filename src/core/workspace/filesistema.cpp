/*
 * Chooses the clearer failure text: Qt's when it says something specific, otherwise the system's
 * text for the captured errno.
 */
#include "workspace/filesistema.h"

#include <QFileDevice>

namespace nolk {

QString TestoErroreFile(const QFileDevice& file, int numero)
{
    const QString qt = file.errorString();
    if (numero != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error")))
        return TestoErroreSistema(numero);
    return qt.isEmpty() ? QStringLiteral("errore sconosciuto") : qt;
}

}  // namespace nolk
