#pragma once

#include "worldfiles/export/filemondo.h"
#include "worldfiles/import/dialects/dialetti.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace Ui {
class frmAreaImporta;
}

namespace nolk {

// The import screen: one button per world file kind, read in the order rooms;
// mobs and objects; shops and zone resets. Every reader writes into the
// working copy (PercorsoDBTmp) of the workspace database; "&Ok" puts the copy
// in the workspace's place, "&Annulla" throws it away.
class frmAreaImporta : public QDialog {
    Q_OBJECT
public:
    explicit frmAreaImporta(QWidget* parent = nullptr);
    ~frmAreaImporta() override;

    // Opens the screen modally: copies the workspace database over the
    // working copy first (a failed copy is reported and nothing opens).
    // Returns true when "&Ok" replaced the workspace database; the caller
    // then shows the zone editor on the new data.
    static bool Importa(QWidget* padre = nullptr);

    // Makes the working copy and sets the controls as the screen opens.
    // False, after the copy failure message, when the copy cannot be made.
    bool Prepara();

    Ui::frmAreaImporta* ui() const { return ui_.get(); }
    // True once "&Ok" has replaced the workspace database.
    bool confermata() const { return confermata_; }

public slots:
    void ImpWLD_Click();
    void ImpMOB_Click();
    void ImpOBJ_Click();
    void ImpSHP_Click();
    void ImpZON_Click();
    // Reads the classic files chosen, all together.
    void ImpCLA_Click();
    void ImpOK_Click();
    void ImpKO_Click();

protected:
    // Closing the screen any other way is "&Annulla".
    void reject() override;

private:
    enum class Esito { Riuscito, Annulla, Modifica, Fallito };

    void ImportaFile(TipoFileMondo tipo);
    // The format chosen: Sabbiella's reads file by file in the order of its
    // kinds; a classic one takes its files one by one and reads them together.
    Dialetto dialetto() const;
    void CambiaDialetto();
    QString* FileClassico(TipoFileMondo tipo);
    Esito Leggi(TipoFileMondo tipo, const QString& percorso);
    void Abbandona();

    std::unique_ptr<Ui::frmAreaImporta> ui_;
    QString cartella_;  // where the next file is looked for
    bool confermata_ = false;
    FileClassici classici_;
};

}  // namespace nolk
