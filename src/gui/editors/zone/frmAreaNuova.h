#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmAreaNuova;
}

namespace nolk {

// The new area dialog: a name and a zone number become a zone with its
// starting values and its first room.
class frmAreaNuova : public QDialog {
    Q_OBJECT
public:
    // How the dialog ended. A zone was created (Accepted); the user chose
    // "&Esci" and the program must end; or the dialog was closed without
    // creating anything, and the caller goes on as it sees fit.
    static constexpr int Creata = QDialog::Accepted;
    static constexpr int Esci = QDialog::Rejected;
    static constexpr int Chiusa = 2;

    explicit frmAreaNuova(QWidget* parent = nullptr);
    ~frmAreaNuova() override;

    // Shows the dialog modally over `padre` and returns how it ended. On
    // Creata the new zone is the current zone. `avviso`, when given, is shown
    // above the boxes (the first start's word on where the workspace is).
    static int Apri(QWidget* padre, const QString& avviso = {});

    void MostraAvviso(const QString& avviso);

public slots:
    void cmdOK_Click();
    void cmdEsci_Click();
    // The close box and Escape create nothing and do not end the program.
    void reject() override;

private:
    std::unique_ptr<Ui::frmAreaNuova> ui_;
};

}  // namespace nolk
