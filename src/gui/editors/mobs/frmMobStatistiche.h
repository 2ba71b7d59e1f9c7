#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmMobStatistiche;
}

namespace nolk {

// The mob statistics: a read-only search over the mobs of every zone, by
// race, class, level, alignment, attacks and flags, in a chosen order, with
// the values of the mob clicked in the results.
class frmMobStatistiche : public QDialog {
    Q_OBJECT
public:
    explicit frmMobStatistiche(QWidget* parent = nullptr);
    ~frmMobStatistiche() override;

    // Runs the screen modally through the dialog service.
    static void Apri(QWidget* padre);

public slots:
    void CmdQuery_Click();
    void lstMob_Click();

private:
    void svuotaDettaglio();

    std::unique_ptr<Ui::frmMobStatistiche> ui_;
};

}  // namespace nolk
