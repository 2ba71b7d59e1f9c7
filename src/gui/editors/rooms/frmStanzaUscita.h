#pragma once

#include "rooms/uscite.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QRadioButton;

namespace Ui {
class frmStanzaUscita;
}

namespace nolk {

// The exit editor: one exit of the room on screen in the room editor, with
// its door, key, opening action, wilderness target and the state the zone
// reset gives the door. OK can also create or align the exit back from the
// target room. Every opening starts from the defaults.
class frmStanzaUscita : public QDialog {
    Q_OBJECT
public:
    // `stanza` and `zona` are the room on screen in the room editor.
    frmStanzaUscita(QWidget* parent, qint64 stanza, qint64 zona);
    ~frmStanzaUscita() override;

    // What the room editor sets before showing the screen: the direction,
    // the title and the target as its exits panel shows it ("Nessuna",
    // "Wild" or a vnum).
    void Prepara(int direzione, const QString& titolo, const QString& destinazione);
    // Reads the stored exit of the room in that direction into the controls.
    void LeggiUscita();

public slots:
    void CmdOK_Click();
    void CmdAnnulla_Click();
    void cmdElimina_Click();
    void lblVaiVnum_Click();
    void lblVnumChiave_Click();
    void cmdDescrizione_Click();

private:
    void tipoScelto();
    void svuotaPorta();
    void portaCliccata(int bit, bool spuntata);
    void coloraDescrizione();
    int direzione() const;
    int statoRepop() const;
    bool controllaValori(const Uscita& u);

    std::unique_ptr<Ui::frmStanzaUscita> ui_;
    qint64 stanza_ = 0;
    qint64 zona_ = 0;
    std::array<QCheckBox*, 8> chkPorta_{};
    std::array<QRadioButton*, 8> optApertura_{};
    std::array<QRadioButton*, 4> optRepop_{};
};

}  // namespace nolk
