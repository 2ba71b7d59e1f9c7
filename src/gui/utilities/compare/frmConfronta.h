#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmConfronta;
}

namespace nolk {

class VistaConfronto;

// What a .nolk file changes against the workspace: the staff's review of a
// builder's handover, or a builder's look at what he did since his last
// save. It only reads.
class frmConfronta : public QDialog {
    Q_OBJECT
public:
    explicit frmConfronta(QWidget* parent = nullptr);
    ~frmConfronta() override;

    // Asks for the file through the dialog service, then shows the window
    // over `padre` with the comparison; nothing when the choice is
    // cancelled or the file cannot be read (the reason is shown).
    static void Apri(QWidget* padre);

    // Compares the workspace with the file `percorso` and shows the result;
    // false, after saying why, when the file cannot be read.
    bool Confronta(const QString& percorso);
    VistaConfronto* vista() const;

public slots:
    void cmdScegli_Click();

private:
    std::unique_ptr<Ui::frmConfronta> ui_;
};

// The file dialog both review windows open: a .nolk file from the
// documents folder; "" when cancelled.
QString ScegliFileNolkDaConfrontare(QWidget* padre, const QString& titolo);

}  // namespace nolk
