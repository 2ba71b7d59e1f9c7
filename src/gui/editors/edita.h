#pragma once

#include <QObject>
#include <functional>

class QAbstractButton;
class QListWidget;

namespace nolk {

// The "Edita" label-button beside a list of an editor window: it acts on
// the selected row, as a double click on it does. It is enabled once a row
// is clicked and disabled again when the list loses the focus to anything
// but the button itself (the list is then refilled), so it never acts on a
// row the builder no longer sees as chosen. Without a screen to open
// (`apri` empty) both stay inert and the button disabled.
class ComandoEdita : public QObject {
    Q_OBJECT
public:
    ComandoEdita(QListWidget* lista, QAbstractButton* edita, std::function<void(qint64)> apri,
                 std::function<void()> ricarica, QObject* parent);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void esegui();

    QListWidget* lista_;
    QAbstractButton* edita_;
    std::function<void(qint64)> apri_;
    std::function<void()> ricarica_;
};

}  // namespace nolk
