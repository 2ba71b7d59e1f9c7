#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmInfo;
}

namespace nolk {

// The about box: a click anywhere on it closes it.
class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);
    ~frmInfo() override;

    Ui::frmInfo* ui() const { return ui_.get(); }

    // Shows the box modally over `padre`.
    static void Mostra(QWidget* padre);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::unique_ptr<Ui::frmInfo> ui_;
};

}  // namespace nolk
