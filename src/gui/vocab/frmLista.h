#pragma once

#include "vocab/picker.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidgetItem;

namespace Ui {
class frmLista;
}

namespace nolk {

// What OK hands to the caller.
struct EsitoLista {
    QString id;                  // the list id, lower case
    qint64 valore = 0;           // the value of the choice, as the caller stores it
    int riga = -1;               // the chosen row of a single-choice list; -1 for none and for bit lists
    QString etichetta;           // the label of that row; "" when none
    bool mobFuoriMedia = false;  // the difficulty list's "mobs off level" box
};

// The flag and list picker: one modal window that edits a flag word by its
// ticks, a code by its label, or a vnum by its room, mob, object or key.
//
// A caller names the list and the control that holds the value:
//
//     frmLista::Apri(this, QStringLiteral("stanza_proprieta1"), ui->txtFlag);
//
// The picker starts from the number in that box and, on OK, writes the new
// value back into it as decimal text. When OK must also touch other controls
// (metal fields, wear-dependent values, the shop's lists, the zone's
// difficulty), the caller adds a hand-over that receives the whole outcome:
//
//     frmLista::Apri(this, QStringLiteral("oggetto_posizioni"), ui->txtIndossabile,
//                    [this](const EsitoLista& e) { abilitaLancio(e.valore); });
//     frmLista::Apri(this, QStringLiteral("oggetto_tipometallo"), codice,
//                    [this](const EsitoLista& e) { ... });
//
// Nothing reaches the database until the caller saves its element.
class frmLista : public QDialog {
    Q_OBJECT
public:
    using Consegna = std::function<void(const EsitoLista&)>;

    explicit frmLista(QWidget* parent = nullptr);
    ~frmLista() override;

    // Opens the picker modally starting from `valoreCorrente`; on OK
    // `consegna` receives the outcome. True when the user confirmed. A
    // literal 0 as the value must be spelled qint64{0}, or it would also
    // read as a null box.
    static bool Apri(QWidget* padre, const QString& id, qint64 valoreCorrente, const Consegna& consegna);
    // The value lives in a text box or a label of the caller: it is read
    // from there and written back there; `dopo` then runs, if given.
    static bool Apri(QWidget* padre, const QString& id, QLineEdit* destinazione, const Consegna& dopo = {});
    static bool Apri(QWidget* padre, const QString& id, QLabel* destinazione, const Consegna& dopo = {});

    // Fills the window for a list id and sets the starting choice from the
    // caller's value. For an unknown id it reports the fault, closes and
    // returns false; the caller then shows nothing.
    bool CaricaLista(const QString& id, qint64 valoreCorrente);
    void ImpostaConsegna(Consegna consegna) { consegna_ = std::move(consegna); }
    // The outcome the current choice stands for.
    EsitoLista Esito() const;

public slots:
    void CmdOK_Click();
    void CmdAnnulla_Click();
    void cmdDeseleziona_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void lstLista_ItemCheck(QListWidgetItem* voce);
    void lstLista_Click(QListWidgetItem* voce);
    void erroreInaspettato(const QString& id);

    std::unique_ptr<Ui::frmLista> ui_;
    std::optional<ContenutoLista> lista_;
    Consegna consegna_;
    // Raised while the starting choice is set, so that it raises no warning.
    bool CaricamentoLista = false;
    // Set when a click toggled a tick through its box, so that the click on
    // the same row does not toggle it back.
    bool spuntaCambiata_ = false;
};

}  // namespace nolk
