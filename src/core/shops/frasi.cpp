/*
 * Names and checks the shopkeeper's seven sentences. NomeFraseNegozio maps an index to its label.
 * FraseNegozio turns the older "%d" amount marker into "%s". DifettoFrase scans a sentence one "%"
 * at a time and asks FraseConImporto whether that sentence may carry an amount.
 */
#include "shops/frasi.h"

namespace nolk {

QString NomeFraseNegozio(int indice)
{
    static const char16_t* const nomi[NumeroFrasiNegozio] = {
        u"Se il negoziante non ha l'oggetto richiesto dirà",
        u"Se il giocatore non ha l'oggetto da vendere il negoziante dirà",
        u"Se il negoziante non compra quel tipo di oggetto dirà",
        u"Se il negoziante non possiede i soldi per acquistare l'oggetto dirà",
        u"Se il giocatore non ha i soldi per comprare l'oggetto il negoziante dirà",
        u"Quando vende l'oggetto il negoziante dirà",
        u"Quando acquista un oggetto il negoziante dirà",
    };
    // An index outside 0..6 gives an empty name instead of reading past the array.
    if (indice < 0 || indice >= NumeroFrasiNegozio)
        return QString();
    return QString::fromUtf16(nomi[indice]);
}

bool FraseConImporto(int indice)
{
    // Indices 5 and 6 are the sale and purchase confirmations, the only sentences with an amount.
    return indice == 5 || indice == 6;
}

QString FraseNegozio(QString testo)
{
    return testo.replace(QLatin1String("%d"), QLatin1String("%s"));
}

QString DifettoFrase(int indice, QStringView testo)
{
    int importi = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] != u'%')
            continue;
        // At the end of the text `dopo` is a null QChar, so a lone trailing "%" falls through to
        // the last refusal.
        const QChar dopo = i + 1 < testo.size() ? testo[i + 1] : QChar();
        if (dopo == u'%') {
            // Skipping both characters makes "%%s" a printed percent followed by "s", not an
            // amount.
            ++i;
            continue;
        }
        if ((dopo == u's' || dopo == u'd') && FraseConImporto(indice)) {
            // In "Sono %s e %d" for sentence 5, the first marker brings `importi` to 1 and the
            // second to 2, which is refused.
            if (++importi > 1)
                return QStringLiteral("contiene piu' di un \"%s\": l'importo si indica una volta sola");
            ++i;
            continue;
        }
        if (dopo == u's' || dopo == u'd')
            return QStringLiteral("contiene \"%1\": solo le ultime due frasi indicano l'importo")
                .arg(testo.mid(i, 2).toString());
        return QStringLiteral(
                   "contiene \"%1\": il segno % si scrive solo come %% (per stamparlo) o come %s "
                   "(l'importo delle ultime due frasi)")
            .arg(testo.mid(i, 2).toString());
    }
    return QString();
}

}  // namespace nolk
