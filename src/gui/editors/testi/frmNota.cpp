/*
 * A borderless, pale yellow dialog edits a room's note. Nota reads the text box, the delete link
 * only empties the box, and OK accepts, so what is kept is decided by the caller.
 */
#include "editors/testi/frmNota.h"

#include "app/rifiniture.h"
#include "editors/controlli.h"
#include "ui_frmNota.h"

namespace nolk {

frmNota::frmNota(QWidget* parent, const QString& nota)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::frmNota>())
{
    ui_->setupUi(this);
    // A slip of paper: borderless and light yellow.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    setPalette(p);
    setAutoFillBackground(true);
    QFont titolo = ui_->lblTitolo->font();
    titolo.setBold(true);
    ui_->lblTitolo->setFont(titolo);
    ui_->txtNota->setPlainText(nota);

    connect(ui_->lblCancella, &QPushButton::clicked, this, &frmNota::lblCancella_Click);
    connect(ui_->lblOk, &QPushButton::clicked, this, &frmNota::lblOk_Click);
    MostraComeCollegamenti(this);
    RifinisciFinestra(this);
}

frmNota::~frmNota() = default;

QString frmNota::Nota() const
{
    return ui_->txtNota->toPlainText();
}

// Empties the box without closing, so the caller gets an empty note only if OK follows.
void frmNota::lblCancella_Click()
{
    ui_->txtNota->clear();
}

void frmNota::lblOk_Click()
{
    accept();
}

}  // namespace nolk
