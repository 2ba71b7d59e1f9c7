/*
 * A modal dialog chooses the special procedure of a room, a mob or an object from its kind's
 * catalogue and edits four whole-number parameters. After construction the caller must call
 * CaricaElencoProcedureSpeciali, which fills the list and loads the current choice. Changing the
 * row zeroes the parameters and shows that procedure's explanation. OK checks that the row may be
 * chosen, reads and range-checks each parameter, stores through ScriviNellElemento and keeps a
 * copy in procedura_.
 */
#include "editors/testi/frmProcedureSpeciali.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/testi/scomparso.h"
#include "store/database.h"
#include "store/intervalli.h"
#include "ui_frmProcedureSpeciali.h"
#include "vocab/testo.h"

#include <QListWidget>

namespace nolk {

namespace {

const QString Attenzione = QStringLiteral("Attenzione...");
// The catalogue's own description rides on each row beside its code.
constexpr int RuoloDescrizione = Qt::UserRole + 1;

}  // namespace

frmProcedureSpeciali::frmProcedureSpeciali(QWidget* parent, TipoElemento tipo, qint64 vnum)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmProcedureSpeciali>()),
      tipo_(tipo),
      vnum_(vnum)
{
    ui_->setupUi(this);
    // The order matters: index i is parameter i+1. It matches the Param1..Param4 columns given to
    // CasellaIntera here and to ControllaIntervallo on OK.
    parametri_ = {ui_->txtParametro_0, ui_->txtParametro_1, ui_->txtParametro_2, ui_->txtParametro_3};
    for (size_t i = 0; i < parametri_.size(); ++i)
        CasellaIntera(parametri_[i], TabellaElemento(tipo_), QStringLiteral("Param%1").arg(i + 1));
    for (QLineEdit* p : parametri_)
        p->setText(QStringLiteral("0"));

    QFont corriere(QStringLiteral("Courier New"));
    corriere.setStyleHint(QFont::Monospace);
    ui_->txtSpiegazione->setFont(corriere);
    QPalette p = ui_->txtSpiegazione->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
    p.setColor(QPalette::Text, Qt::black);
    ui_->txtSpiegazione->setPalette(p);

    connect(ui_->lstElencoProcedure, &QListWidget::currentRowChanged, this,
            &frmProcedureSpeciali::lstElencoProcedure_Click);
    connect(ui_->CmdOK, &QPushButton::clicked, this, &frmProcedureSpeciali::CmdOK_Click);
    connect(ui_->CmdAnnulla, &QPushButton::clicked, this, &frmProcedureSpeciali::CmdAnnulla_Click);
    ListaGuida(ui_->lstElencoProcedure);
    RifinisciFinestra(this);
}

frmProcedureSpeciali::~frmProcedureSpeciali() = default;

bool frmProcedureSpeciali::CaricaElencoProcedureSpeciali()
{
    try {
        Database db(impostazioni().PercorsoDB);
        const std::optional<ProceduraElemento> attuale = LeggiProcedura(db, tipo_, vnum_);
        // The first entry is NESSUNA with code 0 and an empty description, so index i of
        // descrizioni always matches the i-th entry of voci.
        QList<VoceElenco> voci{{0, QStringLiteral("NESSUNA")}};
        QStringList descrizioni{QString()};
        for (const VoceProcedura& v : CatalogoProcedure(db, tipo_)) {
            voci.append({v.numero, v.nome});
            descrizioni << v.descrizione;
        }
        RiempiElenco(ui_->lstElencoProcedure, voci);
        for (int i = 0; i < ui_->lstElencoProcedure->count(); ++i)
            ui_->lstElencoProcedure->item(i)->setData(RuoloDescrizione, descrizioni.at(i));
        // Code 0, or a code that can no longer be selected in the list, falls back to NESSUNA in
        // the first row.
        const qint64 codice = attuale ? attuale->numero : 0;
        if (codice == 0 || !SelezionaChiave(ui_->lstElencoProcedure, codice))
            SelezionaRiga(ui_->lstElencoProcedure, 0);
        // The boxes are filled after the row is chosen, because a row change runs
        // lstElencoProcedure_Click, which puts every box back to 0. Stored values show only when a
        // procedure is set.
        for (size_t i = 0; i < 4; ++i)
            MostraNumero(parametri_[i], attuale && attuale->numero != 0 ? attuale->parametri[i] : 0);
        mostraSpiegazione();
        // Yields false for a missing element even though the list was filled, and also after
        // reporting a database error.
        return attuale.has_value();
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
}

void frmProcedureSpeciali::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The list was scrolled to its choice before it had its size: from the
    // top, "NESSUNA" stays in sight whenever the choice allows it.
    ui_->lstElencoProcedure->scrollToTop();
    if (QListWidgetItem* scelta = ui_->lstElencoProcedure->currentItem())
        ui_->lstElencoProcedure->scrollToItem(scelta);
}

qint64 frmProcedureSpeciali::codiceScelto() const
{
    // No current row counts as 0, the same code as NESSUNA.
    return ChiaveCorrente(ui_->lstElencoProcedure).value_or(0);
}

void frmProcedureSpeciali::mostraSpiegazione()
{
    try {
        Database db(impostazioni().PercorsoDB);
        // The staff setting is passed along with the code. On a database error the previous
        // explanation stays and the error is reported.
        ui_->txtSpiegazione->setPlainText(
            DescrizioneProcedura(db, tipo_, codiceScelto(), impostazioni().VersioneImmortali));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmProcedureSpeciali::lstElencoProcedure_Click()
{
    // Every row change, including the one made while loading, zeroes all four boxes before the
    // explanation is refreshed.
    for (QLineEdit* p : parametri_)
        p->setText(QStringLiteral("0"));
    mostraSpiegazione();
}

void frmProcedureSpeciali::CmdOK_Click()
{
    const QListWidgetItem* scelta = ui_->lstElencoProcedure->currentItem();
    // Whether the row may be chosen is decided from the description stored on it at load time,
    // together with the staff setting.
    const QString descrizione = scelta ? scelta->data(RuoloDescrizione).toString() : QString();
    if (!ProceduraSelezionabile(descrizione, impostazioni().VersioneImmortali)) {
        dialoghi().messaggio(this, QStringLiteral("Non puoi selezionare questa procedura speciale."), Attenzione,
                             Icona::Informazione);
        return;
    }
    ProceduraElemento p;
    p.numero = codiceScelto();
    // With NESSUNA the boxes are not read, and p keeps the parameters ProceduraElemento holds by
    // default.
    if (p.numero != 0) {
        for (size_t i = 0; i < 4; ++i) {
            const QString nome = QStringLiteral("Parametro %1").arg(i + 1);
            // The boxes are read and range-checked in order from 1 to 4, and the first failure
            // stops the save. Only a box that is not a number gets the focus.
            const std::optional<qint64> letto = LeggiInteroDigitato(parametri_[i]->text());
            if (!letto) {
                dialoghi().messaggio(this, MessaggioNonNumero(parametri_[i]->text(), nome), Attenzione,
                                     Icona::Informazione);
                parametri_[i]->setFocus();
                return;
            }
            p.parametri[i] = *letto;
            const QString fuori =
                ControllaIntervallo(TabellaElemento(tipo_), QStringLiteral("Param%1").arg(i + 1), p.parametri[i], nome);
            if (!fuori.isEmpty()) {
                dialoghi().messaggio(this, fuori, Attenzione, Icona::Informazione);
                return;
            }
        }
    }
    // procedura_ changes only after a successful store, so after a failure, or after the element
    // has vanished, Procedura still returns the earlier value.
    if (!ScriviNellElemento(this, vnum_, [this, &p](Database& db) { return SalvaProcedura(db, tipo_, vnum_, p); }))
        return;
    procedura_ = p;
    accept();
}

void frmProcedureSpeciali::CmdAnnulla_Click()
{
    reject();
}

}  // namespace nolk
