#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmVnumWilderness;
}

namespace nolk {

// The calculator of a wilderness room's vnum: from plane, wilderness number
// and X and Y to the vnum the game uses, and back. It reads and writes no
// data.
class frmVnumWilderness : public QDialog {
    Q_OBJECT
public:
    explicit frmVnumWilderness(QWidget* parent = nullptr);
    ~frmVnumWilderness() override;

    // Runs the calculator modally over `padre`.
    static void Apri(QWidget* padre);

public slots:
    void optSelezione_Click();
    void cmdCalcola_Click();
    void CmdOK_Click();

private:
    bool daCoordinate() const;
    void calcolaVnum();
    void calcolaCoordinate();
    // Both refusals empty the results first: a result left from the last
    // computation would read as the answer to the numbers now typed.
    void rifiuta(const QString& testo, const QString& titolo);

    std::unique_ptr<Ui::frmVnumWilderness> ui_;
};

}  // namespace nolk
