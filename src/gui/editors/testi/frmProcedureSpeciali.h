#pragma once

#include "rooms/procedure.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class frmProcedureSpeciali;
}

namespace nolk {

// Chooses the special procedure of a room, a mob or an object from its
// kind's catalogue, with its four parameters, and stores it on OK.
class frmProcedureSpeciali : public QDialog {
    Q_OBJECT
public:
    frmProcedureSpeciali(QWidget* parent, TipoElemento tipo, qint64 vnum);
    ~frmProcedureSpeciali() override;

    // Fills the list from the catalogue and selects the element's
    // procedure; false when the element is no longer in the database.
    bool CaricaElencoProcedureSpeciali();
    // After OK: what was stored, for editors that keep a copy.
    const ProceduraElemento& Procedura() const { return procedura_; }

public slots:
    void lstElencoProcedure_Click();
    void CmdOK_Click();
    void CmdAnnulla_Click();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void mostraSpiegazione();
    qint64 codiceScelto() const;

    std::unique_ptr<Ui::frmProcedureSpeciali> ui_;
    TipoElemento tipo_;
    qint64 vnum_;
    std::array<QLineEdit*, 4> parametri_{};
    ProceduraElemento procedura_;
};

}  // namespace nolk
