/*
 * Builds, once per statement, the list of result columns that come straight from a table column
 * with a known range, and words the out-of-range report that controlla sends. Columns with no
 * origin table or name, such as expressions, or with no range, stay unchecked and n() reads them
 * straight from the row.
 */
#include "store/intervalli.h"
#include "worldfiles/export/interno.h"

#include <algorithm>

namespace nolk::esportazione {

LimitiNumerici::LimitiNumerici(const Query& q, int colonne)
    : controllata_(static_cast<size_t>(q.colonne()), 0), letti_(static_cast<size_t>(q.colonne()), 0)
{
    // A negative colonne means every column, and a larger one is clipped to the result's width;
    // controllata_ and letti_ still span every column so that n() can index any of them.
    const int n = colonne < 0 ? q.colonne() : std::min(colonne, q.colonne());
    for (int i = 0; i < n; ++i) {
        const QString tabella = q.tabellaOrigine(i);
        const QString nome = q.colonnaOrigine(i);
        if (tabella.isEmpty() || nome.isEmpty())
            continue;
        if (const std::optional<IntervalloColonna> r = IntervalloDi(tabella, nome)) {
            voci_.push_back({i, r->minimo, r->massimo, tabella, nome});
            controllata_[static_cast<size_t>(i)] = 1;
        }
    }
}

void LimitiNumerici::segnala(const Voce& v, qint64 valore, FileMondo& f)
{
    f.segnala(
        v.tabella + u'.' + v.nome,
        QStringLiteral("il valore %1 e' fuori dall'intervallo da %2 a %3").arg(valore).arg(v.minimo).arg(v.massimo),
        NaturaProblema::Valore);
}

}  // namespace nolk::esportazione
