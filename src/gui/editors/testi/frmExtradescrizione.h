#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QPushButton;

namespace Ui {
class frmExtradescrizione;
}

namespace nolk {

// The screen where every descriptive text that may carry colours is
// written: room and object extra descriptions (stored here, on OK), a
// mob's description and an exit's (handed back to their editor, which
// stores them with its own save). The builder paints words with the
// palette; the stored text carries the MUD's colour codes.
class frmExtradescrizione : public QDialog {
    Q_OBJECT
public:
    // TxtFrom: which text is edited.
    enum class Provenienza { Stanza, Oggetto, Mob, Uscita };

    // `vnum` is the room or object a new extra description belongs to.
    frmExtradescrizione(QWidget* parent, Provenienza provenienza, qint64 vnum = 0);
    ~frmExtradescrizione() override;

    // Room or object mode: the stored extra description with that ID, or
    // a new one without. False, with the screen left empty as for a new
    // one, when the row has gone.
    bool ApriExtradescrizione(std::optional<qint64> id);
    // Mob or exit mode: the text to edit and the keywords to show; the
    // delete command is offered when `eliminabile`.
    void ApriTesto(const QString& parole, const QString& testo, bool eliminabile);
    // A new extra description that must carry these keywords (an object's
    // first one carries the object's own names): shown and locked.
    void BloccaParoleChiave(const QString& parole);
    // Shows the coded text of the plain box as colours ("S").
    void DisegnaExtra();
    // Shows the colours as coded text in the plain box ("T").
    void MostraCodici();

    // After OK: the coded text stored or handed back; after a delete: "".
    QString Testo() const { return risultato_; }
    bool Eliminata() const { return eliminata_; }
    // TxtID: the row written by OK, or the one opened.
    std::optional<qint64> Id() const { return id_; }

public slots:
    void cmdOK_Click();
    void cmdAnnulla_Click();
    void lblEliminaDescrizione_Click();
    void LblColore_Click(int colore);

private:
    void correggiDigitazione(int posizione, int aggiunti);
    bool inRtf() const { return rtf_; }
    void usaRtf(bool rtf);
    // The kind of element in the history's labels: "oggetto" or "stanza".
    QString nomeProvenienza() const;

    std::unique_ptr<Ui::frmExtradescrizione> ui_;
    Provenienza provenienza_;
    qint64 vnum_ = 0;
    std::optional<qint64> id_;
    // TxtType: true while the rich box holds the text ("rtf").
    bool rtf_ = true;
    // A code that ended the opened text with nothing after it: it stays at
    // the end of what is stored.
    std::optional<quint32> coloreCoda_;
    bool correzione_ = false;
    QString risultato_;
    bool eliminata_ = false;
    std::array<QPushButton*, 16> colori_{};
};

}  // namespace nolk
