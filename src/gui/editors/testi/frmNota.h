#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmNota;
}

namespace nolk {

// The free note of a room for the staff member who reviews the zone. It
// stores nothing: the room editor keeps the note and saves it with the room.
class frmNota : public QDialog {
    Q_OBJECT
public:
    frmNota(QWidget* parent, const QString& nota);
    ~frmNota() override;

    QString Nota() const;

public slots:
    void lblCancella_Click();
    void lblOk_Click();

private:
    std::unique_ptr<Ui::frmNota> ui_;
};

}  // namespace nolk
