#pragma once

#include "editors/resets/comuni.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmOggettoPosizionaInContenitore;
}

namespace nolk {

// Creates, changes or deletes one object put into the container of a room
// load. The container is always the load's own stored object. A content of
// a container carried by a mob (only an import makes one) is shown and
// never written.
class frmOggettoPosizionaInContenitore : public QDialog {
    Q_OBJECT
public:
    explicit frmOggettoPosizionaInContenitore(QWidget* parent = nullptr);
    ~frmOggettoPosizionaInContenitore() override;

    // `origine`: the letter of the parent load ("r" room, "m" or "n" mob);
    // `idCaricamento` its ID; `id` the content to change, none for a new one.
    void Prepara(const QString& origine, qint64 idCaricamento, std::optional<qint64> id);
    void CaricaOggettiCont();
    std::optional<qint64> IdContenuto() const { return id_; }
    bool SoloLettura() const { return soloLettura_; }

public slots:
    void LblSalva_Click();
    void LblElimina_Click();
    void CmdOK_Click();
    void CmdAnnulla_Click();

private:
    enum class Esito { Salvato, NessunOggetto, Rifiutato };
    Esito conferma();

    std::unique_ptr<Ui::frmOggettoPosizionaInContenitore> ui_;
    CaselleRepop repop_;
    Genitore genitore_ = Genitore::Stanza;
    qint64 idCaricamento_ = 0;
    std::optional<qint64> id_;
    bool soloLettura_ = false;
};

}  // namespace nolk
