/*
 * Wires a list and a button together. Clicking a row enables the button, and pressing the button
 * or double-clicking a row passes the selected row's Qt::UserRole number to the `apri` callback.
 * An event filter on the list disables the button again and calls `ricarica` when the list loses
 * the focus to any widget other than the button.
 */
#include "editors/edita.h"

#include "editors/controlli.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QTimer>

namespace nolk {

ComandoEdita::ComandoEdita(QListWidget* lista, QAbstractButton* edita, std::function<void(qint64)> apri,
                           std::function<void()> ricarica, QObject* parent)
    : QObject(parent), lista_(lista), edita_(edita), apri_(std::move(apri)), ricarica_(std::move(ricarica))
{
    edita_->setEnabled(false);
    // Without `apri` no signal or filter is connected, so the button stays disabled for good.
    if (!apri_)
        return;
    connect(lista_, &QListWidget::itemClicked, this, [this] { edita_->setEnabled(true); });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { esegui(); });
    connect(edita_, &QAbstractButton::clicked, this, [this] { esegui(); });
    lista_->installEventFilter(this);
}

bool ComandoEdita::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Focus that moves to the button itself must leave it enabled, because a click on the button
    // takes the focus there first.
    if (oggetto == lista_ && evento->type() == QEvent::FocusOut && QApplication::focusWidget() != edita_) {
        edita_->setEnabled(false);
        if (ricarica_)
            ricarica_();
    }
    return QObject::eventFilter(oggetto, evento);
}

void ComandoEdita::esegui()
{
    const QListWidgetItem* riga = lista_->currentItem();
    // A current item that is no longer selected does nothing, and the button keeps its state.
    if (!riga || !riga->isSelected())
        return;
    apri_(riga->data(Qt::UserRole).toLongLong());
    edita_->setEnabled(false);
}

}  // namespace nolk
