#include "search/parole.h"

#include <array>

namespace nolk {

namespace {

constexpr QLatin1StringView PrefissoColore("$c00");

// The folded form of one character: lower case, no accent. The first 256
// characters (every one Windows-1252 gives an Italian text) come from a
// table, the rest from Qt's decomposition.
QChar PiegaCarattere(QChar c)
{
    static const std::array<char16_t, 256> tabella = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            QChar x(static_cast<char16_t>(i));
            const QString d = x.decomposition();
            if (!d.isEmpty() && x.decompositionTag() == QChar::Canonical)
                x = d.at(0);
            t[size_t(i)] = x.toCaseFolded().unicode();
        }
        return t;
    }();
    if (c.unicode() < 256)
        return QChar(tabella[c.unicode()]);
    const QString d = c.decomposition();
    if (!d.isEmpty() && c.decompositionTag() == QChar::Canonical)
        c = d.at(0);
    return c.toCaseFolded();
}

bool CarattereDiParola(QChar c)
{
    if (c.unicode() < 128)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    return c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing;
}

}  // namespace

qsizetype LunghezzaCodiceColore(QStringView testo, qsizetype i)
{
    if (i < 0 || testo.size() - i < 4 || testo.at(i) != u'$' || testo.mid(i, 4) != PrefissoColore)
        return 0;
    return std::min<qsizetype>(6, testo.size() - i);
}

QList<Parola> ParoleTesto(QStringView testo)
{
    QList<Parola> parole;
    const qsizetype n = testo.size();
    Parola corrente;
    bool dentro = false;
    qsizetype fineLettere = 0;
    auto chiudi = [&] {
        if (dentro) {
            corrente.fine = fineLettere;
            parole.append(std::move(corrente));
            corrente = Parola();
        }
        dentro = false;
    };
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype codice = LunghezzaCodiceColore(testo, i)) {
            // A code inside a word leaves it whole: the player sees no gap.
            i += codice;
            continue;
        }
        const QChar c = testo.at(i);
        if (CarattereDiParola(c)) {
            if (!dentro) {
                dentro = true;
                corrente.inizio = i;
            }
            const QChar p = PiegaCarattere(c);
            // An accent kept as a separate mark folds to nothing.
            if (c.category() != QChar::Mark_NonSpacing)
                corrente.piegata += p;
            fineLettere = i + 1;
        } else {
            chiudi();
        }
        ++i;
    }
    chiudi();
    return parole;
}

QString Piega(QStringView parola)
{
    QString r;
    r.reserve(parola.size());
    for (const QChar c : parola)
        if (c.category() != QChar::Mark_NonSpacing)
            r += PiegaCarattere(c);
    return r;
}

QString TestoIndicizzato(QStringView testo)
{
    // The words of ParoleTesto joined by blanks, built in one pass: every
    // text of the workspace goes through here when the index is built.
    QString r;
    r.reserve(testo.size());
    bool dentro = false;
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n;) {
        if (const qsizetype codice = LunghezzaCodiceColore(testo, i)) {
            i += codice;
            continue;
        }
        const QChar c = testo.at(i++);
        if (CarattereDiParola(c)) {
            if (!dentro && !r.isEmpty())
                r += u' ';
            dentro = true;
            if (c.category() != QChar::Mark_NonSpacing)
                r += PiegaCarattere(c);
        } else {
            dentro = false;
        }
    }
    return r;
}

QStringList ParoleCercate(QStringView testo)
{
    QStringList r;
    for (const Parola& p : ParoleTesto(testo))
        r << p.piegata;
    return r;
}

namespace {

// Whether the word [inizio, fine) of `testo`, folded, is `piegata`, compared
// as it is read: no word of the text is built.
bool ParolaUguale(QStringView testo, qsizetype inizio, qsizetype fine, QStringView piegata)
{
    qsizetype k = 0;
    for (qsizetype i = inizio; i < fine;) {
        if (const qsizetype codice = LunghezzaCodiceColore(testo, i)) {
            i += codice;
            continue;
        }
        const QChar c = testo.at(i++);
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (k >= piegata.size() || PiegaCarattere(c) != piegata.at(k))
            return false;
        ++k;
    }
    return k == piegata.size();
}

// The bounds of the first word of `testo` at or after `da`, as ParoleTesto
// finds them, without its folded letters; {-1, -1} past the last.
std::pair<qsizetype, qsizetype> ProssimaParola(QStringView testo, qsizetype da)
{
    const qsizetype n = testo.size();
    qsizetype inizio = -1, fine = 0;
    for (qsizetype i = da; i < n;) {
        if (const qsizetype codice = LunghezzaCodiceColore(testo, i)) {
            i += codice;
            continue;
        }
        if (CarattereDiParola(testo.at(i))) {
            if (inizio < 0)
                inizio = i;
            fine = i + 1;
        } else if (inizio >= 0) {
            return {inizio, fine};
        }
        ++i;
    }
    return inizio >= 0 ? std::pair(inizio, fine) : std::pair<qsizetype, qsizetype>(-1, -1);
}

}  // namespace

QList<std::pair<qsizetype, qsizetype>> OccorrenzeNelTesto(QStringView testo, const QStringList& cercate)
{
    QList<std::pair<qsizetype, qsizetype>> r;
    const qsizetype m = cercate.size();
    if (m == 0)
        return r;
    // Word by word, the words after one that matches the first looked at
    // only then: a search reads every text holding the words, most of them
    // long and holding the words once.
    for (auto parola = ProssimaParola(testo, 0); parola.first >= 0;) {
        if (!ParolaUguale(testo, parola.first, parola.second, cercate.at(0))) {
            parola = ProssimaParola(testo, parola.second);
            continue;
        }
        auto ultima = parola;
        qsizetype k = 1;
        for (; k < m; ++k) {
            ultima = ProssimaParola(testo, ultima.second);
            if (ultima.first < 0 || !ParolaUguale(testo, ultima.first, ultima.second, cercate.at(k)))
                break;
        }
        if (k == m) {
            // Matches never overlap: the next starts after this one.
            r.append({parola.first, ultima.second});
            parola = ProssimaParola(testo, ultima.second);
        } else {
            parola = ProssimaParola(testo, parola.second);
        }
    }
    return r;
}

QList<qsizetype> Occorrenze(const QList<Parola>& parole, const QStringList& cercate)
{
    QList<qsizetype> r;
    const qsizetype m = cercate.size();
    if (m == 0)
        return r;
    for (qsizetype i = 0; i + m <= parole.size();) {
        qsizetype k = 0;
        while (k < m && parole.at(i + k).piegata == cercate.at(k))
            ++k;
        if (k == m) {
            r << i;
            i += m;
        } else {
            ++i;
        }
    }
    return r;
}

}  // namespace nolk
