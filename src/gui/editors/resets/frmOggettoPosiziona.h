#pragma once

#include "editors/resets/comuni.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmOggettoPosiziona;
}

namespace nolk {

class Database;

// Creates, changes or deletes one object load: an object lying in the room
// on screen in the room editor, or one worn or carried by a placed mob.
// Each confirmation stores the row at once; the caller re-reads its lists
// when the screen closes.
class frmOggettoPosiziona : public QDialog {
    Q_OBJECT
public:
    explicit frmOggettoPosiziona(QWidget* parent = nullptr);
    ~frmOggettoPosiziona() override;

    // `origine`: "r" for the room, "m" or "n" followed by the equipment
    // position (100 for the inventory) for the mob load `idMob` of the two
    // mob placement screens. `stanza` and `zona` are the room editor's;
    // `id` the load to change, none for a new one.
    void Prepara(const QString& origine, qint64 stanza, qint64 zona, qint64 idMob, std::optional<qint64> id);
    // Fills the object list, keeping only objects wearable with that bit
    // (-1: all), then shows the load or the defaults of a new one.
    void CaricaOggetti(int bitIndossabile);
    std::optional<qint64> IdCaricamento() const { return id_; }

public slots:
    void LblSalva_Click();
    void LblElimina_Click();
    void LblCaricaContenitore_Click();
    void LstContenuto_DblClick();
    void CmdOK_Click();
    void CmdAnnulla_Click();

private:
    enum class Esito { Salvato, NessunOggetto, Rifiutato };
    Esito conferma();
    bool daStanza() const { return lettera_ == u'r'; }
    void oggettoScelto();
    void coloraContenitore(bool contenitore);
    void riempiContenuto(Database& db);
    void apriContenuto(std::optional<qint64> id);

    std::unique_ptr<Ui::frmOggettoPosiziona> ui_;
    CaselleRepop repop_;
    QChar lettera_ = u'r';
    int codice_ = 0;
    qint64 stanza_ = 0;
    qint64 zona_ = 0;
    qint64 idMob_ = 0;
    std::optional<qint64> id_;
};

}  // namespace nolk
