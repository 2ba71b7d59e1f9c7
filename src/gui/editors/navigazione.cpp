/*
 * Connects one editor window's list and its four move buttons to that window's actions. Every
 * move, by button or by selection, first asks the window to store the element on screen, and shows
 * the target only when the store succeeds. Targets are computed by Destinazione over the list's
 * ascending keys, starting from the key on screen, and VicinoDopoEliminazione picks the neighbour
 * of a deleted key in the same way.
 */
#include "editors/navigazione.h"

#include "editors/controlli.h"

#include <QAbstractButton>
#include <QListWidget>

namespace nolk {

NavigazioneElementi::NavigazioneElementi(QListWidget* elenco, const std::array<QAbstractButton*, 4>& pulsanti,
                                         Azioni azioni, QObject* parent)
    : QObject(parent), elenco_(elenco), azioni_(std::move(azioni))
{
    // Index i of versi gives the direction of button i. A null entry is skipped, so a window that
    // passes no buttons connects none of them.
    const std::array<Verso, 4> versi{Verso::Primo, Verso::Precedente, Verso::Successivo, Verso::Ultimo};
    for (size_t i = 0; i < pulsanti.size(); ++i)
        if (pulsanti[i])
            connect(pulsanti[i], &QAbstractButton::clicked, this, [this, v = versi[i]] { vai(v); });
    // The selection, not the click: arrow keys move through the list as
    // well, and what the form shows is always the selected row.
    connect(elenco_, &QListWidget::itemSelectionChanged, this, &NavigazioneElementi::selezioneCambiata);
}

void NavigazioneElementi::vai(Verso verso)
{
    if (!azioni_.salva())
        return;
    const std::optional<qint64> destinazione = Destinazione(ChiaviElenco(elenco_), azioni_.mostrato(), verso);
    if (destinazione)
        azioni_.mostra(*destinazione);
}

void NavigazioneElementi::selezioneCambiata()
{
    const std::optional<qint64> mostrato = azioni_.mostrato();
    const QList<QListWidgetItem*> scelte = elenco_->selectedItems();
    const std::optional<qint64> scelto =
        scelte.isEmpty() ? std::nullopt : std::optional<qint64>(scelte.first()->data(Qt::UserRole).toLongLong());
    // The row mostra selects while refilling the list matches the element already on screen. It
    // needs no store and no reload.
    if (scelto && scelto == mostrato)
        return;
    // The store runs even when no row is left selected. That is the "click that only stores" case.
    const bool salvato = azioni_.salva();
    if (scelto && salvato) {
        azioni_.mostra(*scelto);
        return;
    }
    // Only stored, or not even that: the row of the element still on screen
    // stays the selected one.
    if (mostrato)
        SelezionaChiave(elenco_, *mostrato);
}

std::optional<qint64> NavigazioneElementi::Destinazione(const QList<qint64>& chiavi, std::optional<qint64> attuale,
                                                        Verso verso)
{
    if (chiavi.isEmpty())
        return std::nullopt;
    switch (verso) {
        case Verso::Primo:
            return chiavi.first();
        case Verso::Ultimo:
            return chiavi.last();
        case Verso::Precedente:
            if (!attuale)
                return std::nullopt;
            // Searches from the end for the largest key below attuale. With keys {10, 20, 30} and
            // attuale 25, Precedente gives 20 and Successivo gives 30. With attuale 10, Precedente
            // gives nullopt.
            for (auto i = chiavi.crbegin(); i != chiavi.crend(); ++i)
                if (*i < *attuale)
                    return *i;
            return std::nullopt;
        case Verso::Successivo:
            if (!attuale)
                return std::nullopt;
            for (qint64 k : chiavi)
                if (k > *attuale)
                    return k;
            return std::nullopt;
    }
    // Reached only by a Verso value outside the four named ones.
    return std::nullopt;
}

std::optional<qint64> NavigazioneElementi::VicinoDopoEliminazione(const QList<qint64>& chiavi, qint64 chiave)
{
    const std::optional<qint64> prima = Destinazione(chiavi, chiave, Verso::Precedente);
    // With keys {10, 20, 30}, deleting 20 gives 10 and deleting 10 gives 20. With the single key
    // {10}, deleting 10 gives nullopt.
    return prima ? prima : Destinazione(chiavi, chiave, Verso::Successivo);
}

}  // namespace nolk
