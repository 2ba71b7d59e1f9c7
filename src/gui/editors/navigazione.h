#pragma once

#include <QList>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QListWidget;

namespace nolk {

// How the room, mob, object and shop windows walk through a zone's
// elements: the list of the zone by vnum, with each row's key on the row,
// and the four buttons "<<", "<", ">", ">>". Every move first stores the
// element on screen; a click on a row does the same, and a click that leaves
// no row selected only stores.
//
// The window keeps what is its own: how to store, how to show one element
// (which refills the list), which element is on screen.
class NavigazioneElementi : public QObject {
    Q_OBJECT
public:
    enum class Verso { Primo, Precedente, Successivo, Ultimo };

    struct Azioni {
        // Stores the element on screen before leaving it. False when the
        // window must stay on it (a value was refused, the database
        // failed): then nothing moves.
        std::function<bool()> salva;
        // Shows the element with that key and selects its row.
        std::function<void(qint64)> mostra;
        // The key of the element on screen.
        std::function<std::optional<qint64>()> mostrato;
    };

    // `pulsanti` are "<<", "<", ">", ">>", in that order; a window that is
    // walked through its list alone (the shops) passes none.
    NavigazioneElementi(QListWidget* elenco, const std::array<QAbstractButton*, 4>& pulsanti, Azioni azioni,
                        QObject* parent);
    NavigazioneElementi(QListWidget* elenco, Azioni azioni, QObject* parent)
        : NavigazioneElementi(elenco, {}, std::move(azioni), parent)
    {
    }

    // Stores, then shows the element in that direction from the one on
    // screen, when there is one.
    void vai(Verso verso);

    // The key in that direction among `chiavi` (ascending): the first or the
    // last, or the neighbour of `attuale`. An element no longer listed still
    // has neighbours, the keys around it.
    static std::optional<qint64> Destinazione(const QList<qint64>& chiavi, std::optional<qint64> attuale, Verso verso);
    // What to show after deleting `chiave`: the element before it, or, for
    // the first, the one after it.
    static std::optional<qint64> VicinoDopoEliminazione(const QList<qint64>& chiavi, qint64 chiave);

private:
    void selezioneCambiata();

    QListWidget* elenco_;
    Azioni azioni_;
};

}  // namespace nolk
