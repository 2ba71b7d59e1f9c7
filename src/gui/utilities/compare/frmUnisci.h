#pragma once

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmUnisci;
}

namespace nolk {

class VistaConfronto;
class ZonaInArrivo;

// Staff bring a builder's zone into the workspace: the file and its zone
// are chosen (and, if wanted, the number it takes here), the comparison
// with the workspace's zone is shown, and the merge asks before it
// replaces anything. A refusal says why and changes nothing; references
// across the zone's border that point nowhere can be accepted with "Unisci
// comunque".
class frmUnisci : public QDialog {
    Q_OBJECT
public:
    explicit frmUnisci(QWidget* parent = nullptr);
    ~frmUnisci() override;

    // Asks for the file through the dialog service and shows the window
    // over `padre`; true when a zone came in, so the editors reload.
    static bool Apri(QWidget* padre);

    // Reads the zones of the file `percorso` into the zone list and shows
    // the comparison of the first; false, after saying why, when the file
    // cannot be read or holds no zone.
    bool CaricaFile(const QString& percorso);
    // Prepares the chosen zone and shows what it changes; false, after
    // saying why, when it cannot come in.
    bool Confronta();
    bool unita() const { return unita_; }
    VistaConfronto* vista() const;

public slots:
    void cmdScegli_Click();
    void cmdConfronta_Click();
    void cmdUnisci_Click();
    void cmdUnisciComunque_Click();

private:
    // The choice changed: what was compared no longer holds.
    void sceltaCambiata();
    bool unisci(bool comunque);
    void avviso(const QString& testo);

    std::unique_ptr<Ui::frmUnisci> ui_;
    QString file_;
    std::unique_ptr<ZonaInArrivo> arrivo_;
    bool unita_ = false;
};

}  // namespace nolk
