#include "worldfiles/frmAreaImportaErrore.h"

#include "app/dialoghi.h"
#include "ui_frmAreaImportaErrore.h"

namespace nolk {

frmAreaImportaErrore::frmAreaImportaErrore(const ErroreImportazione& errore, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::frmAreaImportaErrore>()),
      file_(errore.file)
{
    ui_->setupUi(this);
    ui_->CmdFatto->setVisible(false);
    ui_->LblStringa->setText(errore.testoRiga);
    ui_->LblRiga->setText(QString::number(errore.riga));
    ui_->LblFile->setText(errore.file);
    ui_->LblVnum->setText(errore.vnum);
    ui_->LblMotivo->setText(errore.motivo);
    connect(ui_->CmdEdit, &QPushButton::clicked, this, &frmAreaImportaErrore::CmdEdit_Click);
    connect(ui_->CmdFatto, &QPushButton::clicked, this, &frmAreaImportaErrore::CmdFatto_Click);
    connect(ui_->CmdEsci, &QPushButton::clicked, this, &frmAreaImportaErrore::CmdEsci_Click);
}

frmAreaImportaErrore::~frmAreaImportaErrore() = default;

void frmAreaImportaErrore::CmdEdit_Click()
{
    // The editor runs on its own; the user comes back with "Modifica
    // eseguita" once the file is saved.
    if (!dialoghi().apriInEditorDiTesto(file_))
        dialoghi().messaggio(this, QStringLiteral("Impossibile aprire il file con l'editor di testo:\n\n") + file_,
                             QStringLiteral("Attenzione..."), Icona::Avviso);
    ui_->CmdFatto->setVisible(true);
}

void frmAreaImportaErrore::CmdFatto_Click()
{
    scelta_ = Scelta::Modificato;
    ui_->LblStringa->setText(QStringLiteral("MODIFICATO"));
    accept();
}

void frmAreaImportaErrore::CmdEsci_Click()
{
    scelta_ = Scelta::Annulla;
    ui_->LblStringa->setText(QStringLiteral("ANNULLA"));
    QDialog::reject();
}

void frmAreaImportaErrore::reject()
{
    // Escape and the window frame do nothing: the choice is the user's.
}

}  // namespace nolk
