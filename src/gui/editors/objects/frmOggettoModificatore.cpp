/*
 * Edits one modifier slot of an object: a code picked in the modifier list, and a value whose
 * frame depends on that code (a bounded number, a spell, a race, one of three alignments, or a set
 * of bits). The constructor fills the lists and wires every value control to impostaValore, which
 * keeps valore_ and the hidden txtValore in step. The lettura_ flag mutes those handlers while the
 * code sets controls itself. frmOggettoModificatoreLeggi shows a stored pair, and cmdOK_Click
 * writes the chosen code with valore_ through ScriviAzione, closing the dialog according to the
 * outcome.
 */
#include "editors/objects/frmOggettoModificatore.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "objects/oggetti.h"
#include "objects/valori.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "ui_frmOggettoModificatore.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace nolk {

namespace {

// Adds one checkable, unchecked row per label, in the list's order, so row i stands for bit i;
// spuntaBit and bitCambiato rely on that match.
void riempiBit(QListWidget* lista, const ListaBit& bit)
{
    for (const QString& etichetta : bit.etichette()) {
        auto* voce = new QListWidgetItem(etichetta, lista);
        voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
        voce->setCheckState(Qt::Unchecked);
    }
}

}  // namespace

frmOggettoModificatore::frmOggettoModificatore(QWidget* parent, qint64 vnum, int slot)
    : QDialog(parent), ui_(std::make_unique<Ui::frmOggettoModificatore>()), vnum_(vnum), slot_(slot)
{
    ui_->setupUi(this);
    // txtValore is only a mirror of valore_, written by impostaValore.
    ui_->txtValore->hide();
    // The spin box's text cannot be typed, so the value moves only by the arrows within
    // ModificatoreMinimo..ModificatoreMaximo; the inner line edit takes the spin box's accessible
    // name.
    if (auto* casella = ui_->spnValore->findChild<QLineEdit*>()) {
        casella->setReadOnly(true);
        casella->setAccessibleName(ui_->spnValore->accessibleName());
    }
    ui_->spnValore->setFocusPolicy(Qt::StrongFocus);
    ui_->spnValore->setRange(int(ModificatoreMinimo), int(ModificatoreMassimo));

    for (const VoceCodice& v : Vocabolario::Modificatori().voci())
        ui_->lstModificatori->addItem(v.etichetta);
    for (const VoceCodice& v : Vocabolario::Razze().voci())
        ui_->lstRazza->addItem(v.etichetta);
    // If the spell names cannot be read, the error is reported, the spell list may stay short or
    // empty, and the dialog still opens.
    try {
        Database db(impostazioni().PercorsoDB);
        for (int n = 0; n < IncantesimiModificatore; ++n)
            ui_->lstConoscenza->addItem(NomeIncantesimo(db, n));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
    riempiBit(ui_->lstRis, Vocabolario::CategorieDanno());

    connect(ui_->lstModificatori, &QListWidget::currentRowChanged, this,
            &frmOggettoModificatore::lstModificatori_Click);
    // Each value handler writes only when lettura_ is down, so resets made by mostraCornice and
    // frmOggettoModificatoreLeggi never overwrite valore_.
    connect(ui_->spnValore, &QSpinBox::valueChanged, this, [this](int v) {
        if (!lettura_)
            impostaValore(v);
    });
    // A cleared selection gives row -1, which qMax turns into the value 0.
    connect(ui_->lstConoscenza, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (!lettura_)
            impostaValore(qMax(0, riga));
    });
    connect(ui_->lstRazza, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (!lettura_)
            impostaValore(qMax(0, riga));
    });
    const std::array<QRadioButton*, 3> allineamenti{ui_->optAllineamento_0, ui_->optAllineamento_1,
                                                    ui_->optAllineamento_2};
    for (int i = 0; i < 3; ++i)
        connect(allineamenti[size_t(i)], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso && !lettura_)
                impostaValore(i);
        });
    connect(ui_->lstRis, &QListWidget::itemChanged, this, [this] { bitCambiato(ui_->lstRis); });
    connect(ui_->lstEffetto, &QListWidget::itemChanged, this, [this] { bitCambiato(ui_->lstEffetto); });
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmOggettoModificatore::cmdOK_Click);
    connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    // Starts with the frame of code 0 until a stored pair or a choice replaces it.
    mostraCornice(0);
    RifinisciFinestra(this);
}

frmOggettoModificatore::~frmOggettoModificatore() = default;

qint64 frmOggettoModificatore::applyScelto() const
{
    // A stored code the list has no entry for stays until the builder
    // picks an entry.
    const int riga = ui_->lstModificatori->currentRow();
    // For example, a stored code of 200 with a shorter list leaves the row at -1, so 200 is kept
    // until a row is clicked.
    return riga >= 0 ? riga : applyLetto_;
}

void frmOggettoModificatore::impostaValore(qint64 valore)
{
    // The only place where valore_ changes; every control path ends here.
    valore_ = valore;
    ui_->txtValore->setText(QString::number(valore));
}

void frmOggettoModificatore::mostraCornice(qint64 apply)
{
    // Exactly one frame is visible, or none, according to CorniceModificatore; both effect codes
    // share the lstEffetto frame.
    const CornicheModificatore c = CorniceModificatore(apply);
    ui_->fraValore->setVisible(c == CornicheModificatore::Valore);
    ui_->fraConoscenza->setVisible(c == CornicheModificatore::Conoscenza);
    ui_->fraAllineamento->setVisible(c == CornicheModificatore::Allineamento);
    ui_->fraRazza->setVisible(c == CornicheModificatore::Razza);
    ui_->fraRis->setVisible(c == CornicheModificatore::Ris);
    ui_->fraEffetto->setVisible(c == CornicheModificatore::Effetto1 || c == CornicheModificatore::Effetto2);
    if (c == CornicheModificatore::Effetto1 || c == CornicheModificatore::Effetto2) {
        // Blocking keeps the clear and refill from emitting itemChanged, which would otherwise run
        // bitCambiato on a half-built list.
        const QSignalBlocker blocco(ui_->lstEffetto);
        ui_->lstEffetto->clear();
        riempiBit(ui_->lstEffetto,
                  c == CornicheModificatore::Effetto1 ? Vocabolario::Alterazioni1() : Vocabolario::Alterazioni2());
    }
    // A fresh choice starts from nothing.
    const bool prima = lettura_;
    lettura_ = true;
    ui_->spnValore->setValue(0);
    ui_->lstConoscenza->setCurrentRow(-1);
    ui_->lstRazza->setCurrentRow(-1);
    // setChecked(false) cannot uncheck a button in an exclusive group, so exclusivity is lifted
    // around the uncheck.
    for (QRadioButton* b : {ui_->optAllineamento_0, ui_->optAllineamento_1, ui_->optAllineamento_2}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    // lstEffetto needs no reset here because it has just been rebuilt unchecked.
    spuntaBit(ui_->lstRis, 0);
    lettura_ = prima;
}

void frmOggettoModificatore::lstModificatori_Click()
{
    if (lettura_)
        return;
    // A new code also restarts the value from 0, whatever the old frame held.
    mostraCornice(applyScelto());
    impostaValore(0);
}

void frmOggettoModificatore::spuntaBit(QListWidget* lista, qint64 valore)
{
    // Signals are blocked so that programmatic checks are not read back as the builder's edit. For
    // example, a value of 5 checks rows 0 and 2.
    const QSignalBlocker blocco(lista);
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(BitImpostato(valore, i) ? Qt::Checked : Qt::Unchecked);
}

void frmOggettoModificatore::bitCambiato(QListWidget* lista)
{
    if (lettura_)
        return;
    // Bits past the end of the list (an import may store them) stay as
    // they were: the builder cannot see them, so he did not clear them.
    qint64 valore = 0;
    // For example, with 10 rows and bit 12 set in valore_, bit 12 survives and bits 0..9 come from
    // the checkboxes.
    for (int i = 0; i < 64; ++i)
        if (i >= lista->count() && BitImpostato(valore_, i))
            valore |= qint64(1) << i;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            valore |= qint64(1) << i;
    impostaValore(valore);
}

bool frmOggettoModificatore::frmOggettoModificatoreLeggi(qint64 apply, qint64 valore)
{
    lettura_ = true;
    applyLetto_ = apply;
    {
        const QSignalBlocker blocco(ui_->lstModificatori);
        // Signals are blocked so lstModificatori_Click does not fire and reset the value. An
        // out-of-range code selects no row, and applyLetto_ keeps it.
        ui_->lstModificatori->setCurrentRow(apply >= 0 && apply < ui_->lstModificatori->count() ? int(apply) : -1);
    }
    mostraCornice(apply);
    lettura_ = true;
    switch (CorniceModificatore(apply)) {
        case CornicheModificatore::Valore:
            // The display is clamped, but valore_ still receives the raw stored value below.
            ui_->spnValore->setValue(int(qBound(ModificatoreMinimo, valore, ModificatoreMassimo)));
            break;
        case CornicheModificatore::Conoscenza:
            ui_->lstConoscenza->setCurrentRow(valore >= 0 && valore < ui_->lstConoscenza->count() ? int(valore) : -1);
            break;
        case CornicheModificatore::Razza:
            ui_->lstRazza->setCurrentRow(valore >= 0 && valore < ui_->lstRazza->count() ? int(valore) : -1);
            break;
        case CornicheModificatore::Allineamento:
            // Values other than 0..2 leave every alignment button unchecked.
            if (valore >= 0 && valore <= 2)
                (valore == 0   ? ui_->optAllineamento_0
                 : valore == 1 ? ui_->optAllineamento_1
                               : ui_->optAllineamento_2)
                    ->setChecked(true);
            break;
        case CornicheModificatore::Ris:
            spuntaBit(ui_->lstRis, valore);
            break;
        case CornicheModificatore::Effetto1:
        case CornicheModificatore::Effetto2:
            spuntaBit(ui_->lstEffetto, valore);
            break;
        case CornicheModificatore::Nessuna:
            break;
    }
    // This runs after the controls are set, so the stored value wins over any clamped or
    // unshowable display and OK stores it unchanged.
    impostaValore(valore);
    lettura_ = false;
    return false;
}

void frmOggettoModificatore::cmdOK_Click()
{
    const qint64 apply = applyScelto();
    // The reserved code is refused with a message, and the dialog stays open.
    if (apply == ApplyRiservato) {
        dialoghi().messaggio(this, QStringLiteral("Voce non selezionabile."), QStringLiteral("Attenzione..."),
                             Icona::Informazione);
        return;
    }
    switch (ScriviAzione(this, QStringLiteral("Salvato un modificatore dell'oggetto %1").arg(vnum_), [&](Database& db) {
        return SalvaModificatore(db, vnum_, slot_, {apply, valore_});
    })) {
        // On Fallita the dialog stays open; on Rinunciata the object is gone, so a warning is
        // shown and the dialog rejects; only Scritta accepts.
        case EsitoAzione::Fallita:
            return;
        case EsitoAzione::Rinunciata:
            dialoghi().messaggio(
                this,
                QStringLiteral("L'oggetto %1 non esiste piu' nel database: il modificatore non e' stato salvato.")
                    .arg(vnum_),
                QStringLiteral("Attenzione..."), Icona::Avviso);
            reject();
            return;
        case EsitoAzione::Scritta:
            break;
    }
    accept();
}

}  // namespace nolk
