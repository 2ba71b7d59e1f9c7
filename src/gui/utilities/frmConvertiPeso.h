#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmConvertiPeso;
}

namespace nolk {

// Kilograms to pounds and back as the user types: object weights are
// stored in pounds, builders often know them in kilograms. It reads and
// writes no data.
class frmConvertiPeso : public QDialog {
    Q_OBJECT
public:
    explicit frmConvertiPeso(QWidget* parent = nullptr);
    ~frmConvertiPeso() override;

    // Runs the converter modally over `padre`.
    static void Apri(QWidget* padre);

public slots:
    void optModalita_Click();
    void txtKg_Change();
    void txtLibbre_Change();
    void CmdEsci_Click();

private:
    std::unique_ptr<Ui::frmConvertiPeso> ui_;
};

}  // namespace nolk
