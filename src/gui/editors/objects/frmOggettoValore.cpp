#include "editors/objects/frmOggettoValore.h"

#include "app/rifiniture.h"
#include "ui_frmOggettoValore.h"

#include <QLineEdit>
#include <limits>

namespace nolk {

frmOggettoValore::frmOggettoValore(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmOggettoValore>())
{
    ui_->setupUi(this);
    // The value moves only by the arrows (and the arrow keys): a typed
    // number could miss the step or the range.
    if (auto* casella = ui_->spnValore->findChild<QLineEdit*>()) {
        casella->setReadOnly(true);
        casella->setAccessibleName(ui_->spnValore->accessibleName());
    }
    ui_->spnValore->setFocusPolicy(Qt::StrongFocus);
    connect(ui_->cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    RifinisciFinestra(this);
}

frmOggettoValore::~frmOggettoValore() = default;

bool frmOggettoValore::frmValoreSetta(qint64 massimo, qint64 minimo, qint64 attuale, int posizione, qint64 passo)
{
    // The values are 16-bit numbers, as the MUD's fields are.
    const auto a16 = [](qint64 n) {
        return int(qBound(qint64{std::numeric_limits<qint16>::min()}, n, qint64{std::numeric_limits<qint16>::max()}));
    };
    const int minimo16 = a16(minimo);
    const int massimo16 = qMax(minimo16, a16(massimo));
    const int passo16 = passo == 0 ? 1 : a16(passo);
    ui_->spnValore->setRange(minimo16, massimo16);
    ui_->spnValore->setSingleStep(passo16);
    ui_->spnValore->setValue(attuale < minimo16 || attuale > massimo16 ? minimo16 : int(attuale));
    posizione_ = posizione;
    return true;
}

void frmOggettoValore::ImpostaAiuto(const QString& aiuto)
{
    ui_->lblAiuto->setText(aiuto);
}

QString frmOggettoValore::Valore() const
{
    return QString::number(ui_->spnValore->value());
}

}  // namespace nolk
