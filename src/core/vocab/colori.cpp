#include "vocab/colori.h"

#include "vocab/testo.h"

#include <algorithm>

namespace nolk {

namespace {

// Literals, not statics: codes may be built while other files' statics
// are being initialised.
constexpr QLatin1StringView Prefisso("$c00");
constexpr QLatin1StringView CodiceNero("$c0000");

void aggiungi(QList<Tratto>& tratti, const QString& testo, quint32 rgb)
{
    if (!tratti.isEmpty() && tratti.last().rgb == rgb)
        tratti.last().testo += testo;
    else
        tratti.append(Tratto{testo, rgb});
}

}  // namespace

QString CodiceColore(int indice)
{
    return QString(Prefisso) + QStringLiteral("%1").arg(indice, 2, 10, QLatin1Char('0'));
}

int IndiceColore(quint32 rgb)
{
    for (int i = 0; i < int(PaletteColori.size()); ++i)
        if (PaletteColori[size_t(i)] == rgb)
            return i;
    return -1;
}

TestoColorato CodiciInColori(const QString& codificato)
{
    TestoColorato r;
    quint32 colore = PaletteColori[ColorePredefinito];
    QString corrente;
    // A code's colour applies from the next character on; the text read so
    // far goes out in the colour it was read in.
    auto chiudi = [&] {
        if (!corrente.isEmpty())
            aggiungi(r.tratti, corrente, colore);
        corrente.clear();
    };
    bool codiceInSospeso = false;
    const qsizetype n = codificato.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = codificato.at(i);
        if (c == u'$' && QStringView(codificato).mid(i, 4) == Prefisso) {
            chiudi();
            const qint64 numero = LeggiIntero(codificato.mid(i + 4, 2));
            if (numero < 0 || numero > 15) {
                ++r.codiciErrati;
                colore = PaletteColori[ColorePredefinito];
            } else {
                colore = PaletteColori[size_t(numero)];
            }
            codiceInSospeso = true;
            i += 5;
            continue;
        }
        codiceInSospeso = false;
        if (c == u'\r') {
            if (i + 1 < n && codificato.at(i + 1) == u'\n')
                ++i;
            corrente += u'\n';
        } else {
            corrente += c;
        }
    }
    chiudi();
    const quint32 ultimo = r.tratti.isEmpty() ? PaletteColori[ColorePredefinito] : r.tratti.last().rgb;
    if (codiceInSospeso && colore != ultimo)
        r.tratti.append(Tratto{QString(), colore});
    return r;
}

QString ColoriInCodici(const QList<Tratto>& tratti)
{
    QString r;
    quint32 ultimo = PaletteColori[ColorePredefinito];
    auto codifica = [&](quint32 rgb) {
        if (rgb == ultimo)
            return;
        const int indice = IndiceColore(rgb);
        if (indice >= 0)
            r += CodiceColore(indice);
        ultimo = rgb;
    };
    for (qsizetype t = 0; t < tratti.size(); ++t) {
        const Tratto& tratto = tratti.at(t);
        if (tratto.testo.isEmpty() && t == tratti.size() - 1)
            codifica(tratto.rgb);
        for (const QChar c : tratto.testo) {
            if (c == u'\n' || c == u'\r') {
                r += QStringLiteral("\r\n");
                continue;
            }
            codifica(tratto.rgb);
            r += c;
        }
    }
    if (r.endsWith(CodiceNero))
        r.chop(CodiceNero.size());
    return r;
}

QStringList CodiciColoreErrati(const QString& codificato)
{
    QStringList errati;
    const QStringView t(codificato);
    for (qsizetype i = t.indexOf(Prefisso); i >= 0; i = t.indexOf(Prefisso, i + Prefisso.size())) {
        const QStringView cifre = t.mid(i + Prefisso.size(), 2);
        const bool buono = cifre.size() == 2 && cifre[0] >= u'0' && cifre[0] <= u'1' && cifre[1] >= u'0' &&
                           cifre[1] <= u'9' && (cifre[0] == u'0' || cifre[1] <= u'5');
        if (!buono)
            errati << t.mid(i, Prefisso.size() + cifre.size()).toString();
    }
    return errati;
}

bool ColoreAperto(const QString& codificato)
{
    // What CodiciInColori would leave last is the colour of the text's last
    // code, whether text follows it or not: found without building the runs,
    // since the zone check asks this of every text of the world. Codes are
    // taken from the left as the runs take them: a code's two characters
    // are never the start of another.
    const QStringView t(codificato);
    qsizetype ultimo = -1;
    for (qsizetype i = t.indexOf(Prefisso); i >= 0; i = t.indexOf(Prefisso, i + Prefisso.size() + 2))
        ultimo = i;
    if (ultimo < 0)
        return false;
    const qint64 numero = LeggiIntero(codificato.mid(ultimo + Prefisso.size(), 2));
    const quint32 colore = numero < 0 || numero > 15 ? PaletteColori[ColorePredefinito] : PaletteColori[size_t(numero)];
    return colore != PaletteColori[ColorePredefinito];
}

QString ChiudiColore(const QString& codificato)
{
    qsizetype fine = codificato.size();
    while (fine > 0 && (codificato.at(fine - 1) == u'\r' || codificato.at(fine - 1) == u'\n'))
        --fine;
    // A code cut short at the end would swallow the closing code's first
    // characters as its own digits: the closing code takes its place.
    qsizetype inizio = fine;
    const qsizetype codice = codificato.lastIndexOf(Prefisso, fine - 1);
    if (codice >= 0 && fine - codice < Prefisso.size() + 2)
        inizio = codice;
    return codificato.left(inizio) + CodiceColore(ColorePredefinito) + codificato.mid(fine);
}

qsizetype LunghezzaVisibile(QStringView riga)
{
    qsizetype n = riga.size();
    for (qsizetype i = riga.indexOf(Prefisso); i >= 0; i = riga.indexOf(Prefisso, i + Prefisso.size()))
        n -= std::min<qsizetype>(Prefisso.size() + 2, riga.size() - i);
    return n;
}

}  // namespace nolk
