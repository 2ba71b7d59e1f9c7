#pragma once

#include "rooms/procedure.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmMudprogs;
}

namespace nolk {

// Edits the lines that attach external mudprog files to a room, a mob or
// an object, and stores them on OK.
class frmMudprogs : public QDialog {
    Q_OBJECT
public:
    frmMudprogs(QWidget* parent, TipoElemento tipo, qint64 vnum, const QString& testo);
    ~frmMudprogs() override;

    // After OK: the text stored.
    QString Testo() const;

public slots:
    void cmdOk_Click();
    void cmdAnnulla_Click();

private:
    std::unique_ptr<Ui::frmMudprogs> ui_;
    TipoElemento tipo_;
    qint64 vnum_;
};

}  // namespace nolk
