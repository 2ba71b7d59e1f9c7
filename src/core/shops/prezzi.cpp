#include "shops/prezzi.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace nolk {

QString FattorePrezzo(double valore)
{
    if (!std::isfinite(valore))
        valore = 0;
    // The shortest text that reads back as the stored double is the decimal
    // the builder meant (1.2, not 1.19999...), so truncating that text is
    // exact where truncating the binary value is not.
    QString s = QString::number(valore, 'f', QLocale::FloatingPointShortest);
    const bool negativo = s.startsWith(u'-');
    if (negativo)
        s.remove(0, 1);
    const qsizetype punto = s.indexOf(u'.');
    const QString intera = punto < 0 ? s : s.left(punto);
    const QChar decimi = (punto >= 0 && punto + 1 < s.size()) ? s.at(punto + 1) : QChar(u'0');
    const bool zero = intera == QLatin1String("0") && decimi == u'0';
    return (negativo && !zero ? QStringLiteral("-") : QString()) + intera + u'.' + decimi;
}

qint64 DecimiFattore(double valore)
{
    // Far beyond any control: no need to read the text.
    constexpr double limite = 1e15;
    if (std::isfinite(valore) && std::abs(valore) >= limite)
        return valore > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    QString testo = FattorePrezzo(valore);
    testo.remove(u'.');
    return testo.toLongLong();
}

double FattoreDaDecimi(qint64 decimi)
{
    return double(decimi) / 10.0;
}

}  // namespace nolk
