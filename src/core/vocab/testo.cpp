#include "testo.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace nolk {

bool BitImpostato(qint64 parola, int bit)
{
    if (bit < 0 || bit > 31)
        return false;
    // Decomposing from the top rather than masking keeps the answer for
    // out-of-range words identical to what earlier exports were built from;
    // for every word in 0..2^32-1 both give the same bits.
    qint64 resto = parola;
    for (int i = 31; i >= 0; --i) {
        const qint64 valore = qint64(1) << i;
        const bool impostato = valore <= resto;
        if (impostato)
            resto -= valore;
        if (i == bit)
            return impostato;
    }
    return false;
}

int IndiceBit(qint64 valore)
{
    for (int i = 0; i < 32; ++i) {
        if ((qint64(1) << i) == valore)
            return i;
    }
    return 32;
}

TestoCorretto CorreggiAccenti(const QString& testo, int cursore, bool rientro, bool correzioneInCorso)
{
    TestoCorretto r;
    r.testo = testo;
    r.cursore = int(qBound(qsizetype(0), qsizetype(cursore), testo.size()));

    // The indent comes first and applies even to the correction's own change:
    // the server prints descriptions as they are, so the three blanks are the
    // paragraph indent the players see.
    if (rientro && !r.testo.isEmpty()) {
        int blank = 0;
        while (blank < 3 && blank < r.testo.size() && r.testo.at(blank) == u' ')
            ++blank;
        const int mancanti = 3 - blank;
        if (mancanti > 0) {
            r.testo.prepend(QString(mancanti, u' '));
            r.cursore += mancanti;
        }
    }

    if (correzioneInCorso || r.testo.isEmpty() || r.cursore == 0)
        return r;

    // Only what was just typed is looked at, so an accent pasted elsewhere or
    // a capital accented letter stays as the builder wrote it.
    QChar vocale;
    switch (r.testo.at(r.cursore - 1).unicode()) {
        case u'è':
        case u'é':
            vocale = u'e';
            break;
        case u'ò':
            vocale = u'o';
            break;
        case u'à':
            vocale = u'a';
            break;
        case u'ù':
            vocale = u'u';
            break;
        case u'ì':
            vocale = u'i';
            break;
        default:
            return r;
    }
    r.testo.replace(r.cursore - 1, 1, QString(vocale) + u'\'');
    r.cursore += 1;
    r.corretto = true;
    return r;
}

namespace {

// The pieces of the number at the start of a text.
struct NumeroIniziale {
    bool negativo = false;
    QStringView intera;
    QStringView decimali;
    bool presente() const { return !intera.isEmpty() || !decimali.isEmpty(); }
};

bool cifra(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Leading spaces, tabs and line breaks are skipped, because the boxes were
// always read the way Visual Basic's Val() reads them and users do type a
// blank before a number. Blanks after the sign or between digits end the
// number, unlike Val(): "- 5" and "1 2" are read as 0 and 1, since no one
// types those on purpose and reading them as -5 and 12 would hide a typo.
NumeroIniziale scandisci(QStringView t)
{
    NumeroIniziale n;
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\r' || t[i] == u'\n'))
        ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        n.negativo = t[i] == u'-';
        ++i;
    }
    const qsizetype inizio = i;
    while (i < t.size() && cifra(t[i]))
        ++i;
    n.intera = t.sliced(inizio, i - inizio);
    if (i < t.size() && t[i] == u'.') {
        const qsizetype inizioDecimali = ++i;
        while (i < t.size() && cifra(t[i]))
            ++i;
        n.decimali = t.sliced(inizioDecimali, i - inizioDecimali);
    }
    return n;
}

}  // namespace

double LeggiNumero(const QString& testo)
{
    const NumeroIniziale n = scandisci(testo);
    if (!n.presente())
        return 0.0;

    // std::from_chars ignores the C locale, which a Qt application sets from
    // the user's environment: under an Italian locale strtod wants a comma.
    std::string cifre = n.intera.isEmpty() ? std::string("0") : n.intera.toLatin1().toStdString();
    if (!n.decimali.isEmpty())
        cifre += '.' + n.decimali.toLatin1().toStdString();

    double valore = 0.0;
    const auto risultato = std::from_chars(cifre.data(), cifre.data() + cifre.size(), valore);
    if (risultato.ec == std::errc::result_out_of_range) {
        // More digits than a double holds: a huge number saturates, a tiny
        // fraction is 0.
        const bool grande = std::any_of(n.intera.begin(), n.intera.end(), [](QChar c) { return c != u'0'; });
        valore = grande ? std::numeric_limits<double>::max() : 0.0;
    }
    if (valore == 0.0)
        return 0.0;  // never -0, which would print as "-0"
    return n.negativo ? -valore : valore;
}

qint64 LeggiIntero(const QString& testo)
{
    const NumeroIniziale n = scandisci(testo);
    // Accumulate the magnitude unsigned and stop growing at 2^63, which is
    // already past both ends of the qint64 range.
    constexpr quint64 soglia = quint64(1) << 63;
    quint64 modulo = 0;
    for (const QChar c : n.intera) {
        const quint64 d = quint64(c.unicode() - u'0');
        if (modulo > (soglia - d) / 10) {
            modulo = soglia;
            break;
        }
        modulo = modulo * 10 + d;
    }
    if (n.negativo)
        return modulo >= soglia ? std::numeric_limits<qint64>::min() : -qint64(modulo);
    return modulo >= soglia ? std::numeric_limits<qint64>::max() : qint64(modulo);
}

std::optional<qint64> LeggiInteroDigitato(QStringView testo)
{
    if (testo.isEmpty())
        return 0;
    const bool negativo = testo.front() == u'-';
    const QStringView cifre = negativo ? testo.sliced(1) : testo;
    if (cifre.isEmpty())
        return std::nullopt;
    for (const QChar c : cifre)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 valore = testo.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return valore;
}

std::optional<double> LeggiDecimaleDigitato(QStringView testo)
{
    if (testo.isEmpty())
        return 0.0;
    const bool negativo = testo.front() == u'-';
    QString cifre = (negativo ? testo.sliced(1) : testo).toString();
    cifre.replace(u',', u'.');
    int separatori = 0;
    int numeri = 0;
    for (const QChar c : cifre) {
        if (c == u'.')
            ++separatori;
        else if (c >= u'0' && c <= u'9')
            ++numeri;
        else
            return std::nullopt;
    }
    if (numeri == 0 || separatori > 1)
        return std::nullopt;
    const double valore = LeggiNumero(cifre);
    return negativo && valore != 0.0 ? -valore : valore;
}

}  // namespace nolk
