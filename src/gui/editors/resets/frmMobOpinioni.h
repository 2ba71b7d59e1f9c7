#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QRadioButton;

namespace Ui {
class frmMobOpinioni;
}

namespace nolk {

class Database;

// The hates and fears of a placed mob: one per kind of target (a sex, a
// race, a class, the evil, the good, a mob, a clan). Every change is stored
// at once; leaving the screen only closes it.
class frmMobOpinioni : public QDialog {
    Q_OBJECT
public:
    explicit frmMobOpinioni(QWidget* parent = nullptr);
    ~frmMobOpinioni() override;

    // `origine`: "m500" or "n500", from the placement or the placed-mob
    // screen; `idMob` the load; `zona` the room editor's zone, whose mobs
    // a builder may choose among.
    void Prepara(const QString& origine, qint64 idMob, qint64 zona);

public slots:
    void OptTarget_Click(int indice);
    void lblAggiungi_Click();
    void lblRimuovi_Click();
    void cmdEsci_Click();

private:
    void aggiorna();
    qint64 tipoScelto() const { return tipo_; }

    std::unique_ptr<Ui::frmMobOpinioni> ui_;
    std::array<QRadioButton*, 8> verso_{};
    std::array<QRadioButton*, 3> sesso_{};
    qint64 idMob_ = 0;
    qint64 zona_ = 0;
    // The target kind chosen with the "Verso...." buttons; 0 for none.
    qint64 tipo_ = 0;
};

}  // namespace nolk
