#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmCronologia;
}

namespace nolk {

class FinestraEditor;

// The history of the stored actions of the workspace, newest first, with
// the time and the label of each; the actions already undone (which Ripeti
// would redo) are listed greyed. Choosing an action undoes it and every
// newer one, as Annulla would one by one, and closes the window on the
// element it touched.
class frmCronologia : public QDialog {
    Q_OBJECT
public:
    explicit frmCronologia(FinestraEditor* editor, QWidget* parent = nullptr);
    ~frmCronologia() override;

    // Runs the window modally over the editor window `padre`.
    static void Apri(QWidget* padre);

    // Reads the history again into the list.
    void CaricaCronologia();

public slots:
    void cmdAnnulla_Click();
    void cmdChiudi_Click();

private:
    std::unique_ptr<Ui::frmCronologia> ui_;
    FinestraEditor* editor_;
};

}  // namespace nolk
