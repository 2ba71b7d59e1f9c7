#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmMobSuoni;
}

namespace nolk {

// The two noises of a mob: what is heard in its room and from nearby. OK
// hands them back to the mob editor; closing otherwise changes nothing.
class frmMobSuoni : public QDialog {
    Q_OBJECT
public:
    explicit frmMobSuoni(QWidget* parent = nullptr);
    ~frmMobSuoni() override;

    void ImpostaRumori(const QString& vicino, const QString& lontano);
    QString Vicino() const;
    QString Lontano() const;

private:
    std::unique_ptr<Ui::frmMobSuoni> ui_;
};

}  // namespace nolk
