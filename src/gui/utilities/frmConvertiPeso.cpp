#include "utilities/frmConvertiPeso.h"

#include "app/dialoghi.h"
#include "app/rifiniture.h"
#include "convert/convertitori.h"
#include "editors/controlli.h"
#include "ui_frmConvertiPeso.h"
#include "utilities/calcolatrici.h"
#include "vocab/testo.h"

namespace nolk {

frmConvertiPeso::frmConvertiPeso(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmConvertiPeso>())
{
    ui_->setupUi(this);
    // The explanation wraps: without a width it would stretch the window
    // to one line as long as the sentence.
    ui_->lblSpiegazione->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    connect(ui_->optModalita_0, &QRadioButton::toggled, this, [this](bool scelta) {
        if (scelta)
            optModalita_Click();
    });
    connect(ui_->optModalita_1, &QRadioButton::toggled, this, [this](bool scelta) {
        if (scelta)
            optModalita_Click();
    });
    // Weights are fractions: "2,5" and "2.5" are the same number.
    for (QLineEdit* c : {ui_->txtKg, ui_->txtLibbre})
        CasellaDecimale(c, 0, 1e9);
    connect(ui_->txtKg, &QLineEdit::textChanged, this, &frmConvertiPeso::txtKg_Change);
    connect(ui_->txtLibbre, &QLineEdit::textChanged, this, &frmConvertiPeso::txtLibbre_Change);
    connect(ui_->CmdEsci, &QPushButton::clicked, this, &frmConvertiPeso::CmdEsci_Click);

    MostraComeRisultato(ui_->txtKg, false);
    MostraComeRisultato(ui_->txtLibbre, true);
    ui_->txtKg->setText(QStringLiteral("0"));
    LarghezzaPerDidascalia(this);
    RifinisciFinestra(this);
    ui_->txtKg->selectAll();
    ui_->txtKg->setFocus();
}

frmConvertiPeso::~frmConvertiPeso() = default;

void frmConvertiPeso::Apri(QWidget* padre)
{
    frmConvertiPeso f(padre);
    dialoghi().esegui(&f);
}

void frmConvertiPeso::optModalita_Click()
{
    // The numbers stay on screen until the user types into the other box.
    const bool daKg = ui_->optModalita_0->isChecked();
    QLineEdit* ingresso = daKg ? ui_->txtKg : ui_->txtLibbre;
    MostraComeRisultato(daKg ? ui_->txtLibbre : ui_->txtKg, true);
    MostraComeRisultato(ingresso, false);
    PortaIlFuoco(ingresso, true);
}

void frmConvertiPeso::txtKg_Change()
{
    // A result written into the locked box converts nothing back.
    if (ui_->txtKg->isReadOnly())
        return;
    ui_->txtLibbre->setText(QString::number(LibbreDaKg(LeggiDecimaleDigitato(ui_->txtKg->text()).value_or(0))));
}

void frmConvertiPeso::txtLibbre_Change()
{
    if (ui_->txtLibbre->isReadOnly())
        return;
    ui_->txtKg->setText(QString::number(KgDaLibbre(LeggiDecimaleDigitato(ui_->txtLibbre->text()).value_or(0))));
}

void frmConvertiPeso::CmdEsci_Click()
{
    accept();
}

}  // namespace nolk
