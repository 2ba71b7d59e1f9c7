#pragma once

#include "compare/confronto.h"

#include <QList>
#include <QWidget>

class QLabel;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace nolk {

// A comparison as the review windows show it: a tree of zones and their
// elements, each marked added, removed or changed; the fields of the chosen
// element side by side with the differing ones highlighted; and the chosen
// field's text line by line, lines taken away and added marked.
class VistaConfronto : public QWidget {
    Q_OBJECT
public:
    explicit VistaConfronto(QWidget* parent = nullptr);

    // Puts the tree and the fields in the window's Tab chain between
    // `prima` and `dopo`.
    void OrdineTab(QWidget* prima, QWidget* dopo);

    void Mostra(const QList<Differenza>& differenze);
    void Svuota() { Mostra({}); }
    const QList<Differenza>& differenze() const { return differenze_; }

    QTreeWidget* albero() const { return trvElementi_; }
    QTableWidget* campi() const { return tblCampi_; }
    QTextEdit* righe() const { return txtRighe_; }

private:
    void elementoScelto();
    void campoScelto();

    QList<Differenza> differenze_;
    QLabel* lblElementi_;
    QTreeWidget* trvElementi_;
    QLabel* lblCampi_;
    QTableWidget* tblCampi_;
    QLabel* lblRighe_;
    QTextEdit* txtRighe_;
};

// The marks the tree and the field view use: "+" added, "-" removed, "*"
// changed.
QString SegnoCambio(Cambio c);

}  // namespace nolk
