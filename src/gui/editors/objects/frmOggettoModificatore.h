#pragma once

#include <QDialog>
#include <memory>

class QListWidget;

namespace Ui {
class frmOggettoModificatore;
}

namespace nolk {

// The choice of one modifier slot of an object: what it changes (the
// modifier list) and by how much or in which way, in the frame that suits
// the choice. "&OK" stores the pair straight into the object's row.
class frmOggettoModificatore : public QDialog {
    Q_OBJECT
public:
    // `slot` is 0..4, of the object with that vnum.
    frmOggettoModificatore(QWidget* parent, qint64 vnum, int slot);
    ~frmOggettoModificatore() override;

    // Shows the slot's stored pair; "&OK" without changes stores it as it
    // is, even a value the frame cannot show. Answers false.
    bool frmOggettoModificatoreLeggi(qint64 apply, qint64 valore);
    // The value that "&OK" would store.
    qint64 Valore() const { return valore_; }

public slots:
    void cmdOK_Click();

private:
    void lstModificatori_Click();
    void mostraCornice(qint64 apply);
    void spuntaBit(QListWidget* lista, qint64 valore);
    void bitCambiato(QListWidget* lista);
    qint64 applyScelto() const;
    void impostaValore(qint64 valore);

    std::unique_ptr<Ui::frmOggettoModificatore> ui_;
    qint64 vnum_ = 0;
    int slot_ = 0;
    qint64 valore_ = 0;
    qint64 applyLetto_ = 0;
    // Raised while the window shows a stored pair, so that it is not taken
    // as the builder's change.
    bool lettura_ = false;
};

}  // namespace nolk
