#pragma once

#include "search/ricerca.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmCercaSostituisci;
}

class QTreeWidgetItem;

namespace nolk {

// Find and replace across the workspace: the hits of a word or a phrase in
// this zone or in all, by kind of element and field; with a replacement
// text, a preview of every change with a tick box, and "Sostituisci" to
// apply the ticked ones in one action. A hit opens its element in its
// editor window. The window stays open beside the editors.
class frmCercaSostituisci : public QDialog {
    Q_OBJECT
public:
    explicit frmCercaSostituisci(QWidget* parent = nullptr);
    ~frmCercaSostituisci() override;

    // Shows the one window of the program (made when missing), with the
    // search box ready for typing.
    static frmCercaSostituisci* Apri(QWidget* padre);

public slots:
    void cmdCerca_Click();
    void cmdAnteprima_Click();
    void cmdSostituisci_Click();
    void lstRisultati_Activated(QTreeWidgetItem* riga);

private:
    FiltroRicerca Filtro() const;
    RichiestaSostituzione Richiesta() const;
    void MostraRisultati(const QList<Risultato>& risultati, const QList<Modifica>& modifiche);

    std::unique_ptr<Ui::frmCercaSostituisci> ui_;
    QList<Risultato> risultati_;
    // The request the preview on screen was made for: a replacement applies
    // only what was previewed.
    std::optional<RichiestaSostituzione> anteprima_;
};

}  // namespace nolk
