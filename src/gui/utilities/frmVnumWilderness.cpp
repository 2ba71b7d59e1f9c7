/*
 * Converts between a wilderness room's four coordinates (plane, number, X, Y) and its vnum, in
 * whichever direction the two radio buttons choose. Switching direction empties every box and
 * marks the computed side as a result. Calcola checks the input side and fills the other side.
 * Every refusal goes through rifiuta, which empties the result side before showing its message.
 */
#include "utilities/frmVnumWilderness.h"

#include "app/dialoghi.h"
#include "app/rifiniture.h"
#include "convert/convertitori.h"
#include "store/zone.h"
#include "ui_frmVnumWilderness.h"
#include "utilities/calcolatrici.h"

#include <array>

namespace nolk {

frmVnumWilderness::frmVnumWilderness(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmVnumWilderness>())
{
    ui_->setupUi(this);
    // toggled fires for the button turned off as well as the one turned on, so reacting only to
    // true runs the reset once per switch.
    connect(ui_->optSelezione_0, &QRadioButton::toggled, this, [this](bool scelta) {
        if (scelta)
            optSelezione_Click();
    });
    connect(ui_->optSelezione_1, &QRadioButton::toggled, this, [this](bool scelta) {
        if (scelta)
            optSelezione_Click();
    });
    connect(ui_->cmdCalcola, &QPushButton::clicked, this, &frmVnumWilderness::cmdCalcola_Click);
    connect(ui_->CmdOK, &QPushButton::clicked, this, &frmVnumWilderness::CmdOK_Click);
    LarghezzaPerDidascalia(this);
    RifinisciFinestra(this);
    // toggled fires only on a change, so the boxes are set up once here for whichever button
    // starts checked.
    optSelezione_Click();
}

frmVnumWilderness::~frmVnumWilderness() = default;

void frmVnumWilderness::Apri(QWidget* padre)
{
    frmVnumWilderness f(padre);
    dialoghi().esegui(&f);
}

bool frmVnumWilderness::daCoordinate() const
{
    return ui_->optSelezione_0->isChecked();
}

void frmVnumWilderness::optSelezione_Click()
{
    const bool coordinate = daCoordinate();
    for (QLineEdit* c : {ui_->txtPiano, ui_->txtNumero, ui_->txtX, ui_->txtY}) {
        c->clear();
        MostraComeRisultato(c, !coordinate);
    }
    ui_->txtVnum->clear();
    MostraComeRisultato(ui_->txtVnum, coordinate);
    // Focus goes to the first box the builder has to fill in the chosen direction.
    PortaIlFuoco(coordinate ? ui_->txtPiano : ui_->txtVnum, false);
}

void frmVnumWilderness::cmdCalcola_Click()
{
    if (daCoordinate())
        calcolaVnum();
    else
        calcolaCoordinate();
}

void frmVnumWilderness::calcolaVnum()
{
    const std::array<const QLineEdit*, 4> caselle{ui_->txtPiano, ui_->txtNumero, ui_->txtX, ui_->txtY};
    std::array<qint64, 4> valori{};
    // All four boxes are checked for blanks before any is parsed, so one blank box gives the "fill
    // every field" warning, not the invalid-number error.
    for (size_t i = 0; i < caselle.size(); ++i) {
        if (caselle[i]->text().trimmed().isEmpty()) {
            rifiuta(QStringLiteral("Devi compilare tutti i campi prima di calcolare il valore."),
                    QStringLiteral("Attenzione..."));
            return;
        }
    }
    for (size_t i = 0; i < caselle.size(); ++i) {
        // Only whole numbers: a fraction would pack into a vnum no room has.
        const std::optional<qint64> v = VnumDigitato(caselle[i]->text());
        if (!v) {
            rifiuta(QStringLiteral("Numero di wilderness non valido."), QStringLiteral("Errore..."));
            return;
        }
        valori[i] = *v;
    }
    const CoordinateWild c{valori[0], valori[1], valori[2], valori[3]};
    // Numbers that parse one by one can still be refused together by CoordinateValide, and that
    // refusal shows the same error text.
    if (!CoordinateValide(c)) {
        rifiuta(QStringLiteral("Numero di wilderness non valido."), QStringLiteral("Errore..."));
        return;
    }
    ui_->txtVnum->setText(QString::number(VnumWilderness(c)));
}

void frmVnumWilderness::calcolaCoordinate()
{
    if (ui_->txtVnum->text().trimmed().isEmpty()) {
        rifiuta(QStringLiteral("Devi compilare tutti i campi prima di calcolare il valore."),
                QStringLiteral("Attenzione..."));
        return;
    }
    const std::optional<qint64> vnum = VnumDigitato(ui_->txtVnum->text());
    // A vnum that does not parse and one that CoordinateDaVnum cannot map back both reach the
    // single error below.
    const std::optional<CoordinateWild> c = vnum ? CoordinateDaVnum(*vnum) : std::nullopt;
    if (!c) {
        rifiuta(QStringLiteral("Numero di wilderness non valido."), QStringLiteral("Errore..."));
        return;
    }
    ui_->txtPiano->setText(QString::number(c->piano));
    ui_->txtNumero->setText(QString::number(c->numero));
    ui_->txtX->setText(QString::number(c->x));
    ui_->txtY->setText(QString::number(c->y));
}

void frmVnumWilderness::rifiuta(const QString& testo, const QString& titolo)
{
    if (daCoordinate()) {
        ui_->txtVnum->clear();
    } else {
        for (QLineEdit* c : {ui_->txtPiano, ui_->txtNumero, ui_->txtX, ui_->txtY})
            c->clear();
    }
    dialoghi().messaggio(this, testo, titolo, Icona::Informazione);
}

void frmVnumWilderness::CmdOK_Click()
{
    accept();
}

}  // namespace nolk
