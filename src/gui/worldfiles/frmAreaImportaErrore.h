#pragma once

#include "worldfiles/import/importa.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmAreaImportaErrore;
}

namespace nolk {

// The window that stops an import at a fault of the file: the line that
// caused it, its number, the file and the vnum of the record. The user either
// corrects the file ("&Modifica" opens it in the desktop's text editor,
// "Modifica &eseguita" then says it is done) or gives the import up
// ("&Esci"). Only its buttons close it: a stray Escape must not throw away
// everything read so far. The same window lists the warnings of a read
// that went through.
class frmAreaImportaErrore : public QDialog {
    Q_OBJECT
public:
    enum class Scelta { Nessuna, Annulla, Modificato };

    explicit frmAreaImportaErrore(const ErroreImportazione& errore, QWidget* parent = nullptr);
    // The warnings of a read that went through, every one of them listed
    // with the selected one shown in full below, as a fault would be.
    // Nothing stopped, so nothing is left to choose: "&Modifica" opens the
    // selected warning's file and "&Continua" (or Escape) closes.
    explicit frmAreaImportaErrore(const QList<ErroreImportazione>& avvisi, QWidget* parent = nullptr);
    ~frmAreaImportaErrore() override;

    Ui::frmAreaImportaErrore* ui() const { return ui_.get(); }
    Scelta scelta() const { return scelta_; }

public slots:
    void CmdEdit_Click();
    void CmdFatto_Click();
    void CmdEsci_Click();

protected:
    void reject() override;

private:
    void Mostra(const ErroreImportazione& errore);

    std::unique_ptr<Ui::frmAreaImportaErrore> ui_;
    QList<ErroreImportazione> avvisi_;
    QString file_;
    Scelta scelta_ = Scelta::Nessuna;
};

}  // namespace nolk
