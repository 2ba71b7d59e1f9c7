#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class frmAvvio;
}

namespace nolk {

// The splash screen: borderless, centred, out of the task bar.
class frmAvvio : public QWidget {
    Q_OBJECT
public:
    explicit frmAvvio(QWidget* parent = nullptr);
    ~frmAvvio() override;

    Ui::frmAvvio* ui() const { return ui_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::frmAvvio> ui_;
};

}  // namespace nolk
