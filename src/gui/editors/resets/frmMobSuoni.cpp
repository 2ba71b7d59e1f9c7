/*
 * Edits a mob's two noise strings: ImpostaRumori fills both boxes, each capped at LunghezzaRumore
 * characters by MostraTesto, and the caller reads Vicino and Lontano back once the dialog is
 * accepted.
 */
#include "editors/resets/frmMobSuoni.h"

#include "app/rifiniture.h"
#include "editors/controlli.h"
#include "ui_frmMobSuoni.h"

namespace nolk {

namespace {

constexpr int LunghezzaRumore = 50;

}  // namespace

frmMobSuoni::frmMobSuoni(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmMobSuoni>())
{
    ui_->setupUi(this);
    // OK is the only button wired here, and it accepts without checking the texts.
    connect(ui_->CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    RifinisciFinestra(this);
}

frmMobSuoni::~frmMobSuoni() = default;

void frmMobSuoni::ImpostaRumori(const QString& vicino, const QString& lontano)
{
    MostraTesto(ui_->TxtVicino, vicino, LunghezzaRumore);
    MostraTesto(ui_->TxtLontano, lontano, LunghezzaRumore);
}

QString frmMobSuoni::Vicino() const
{
    return ui_->TxtVicino->text();
}

QString frmMobSuoni::Lontano() const
{
    return ui_->TxtLontano->text();
}

}  // namespace nolk
