/*
 * A modal dialog creates a zone from a name and a number typed by the user. OK runs CreaAreaNuova
 * inside Scrivi and turns each refusal into a message, with the focus on the box at fault. On
 * success it makes the new zone current and ends with Creata. The three ending codes let the
 * caller of Apri tell apart a created zone, a request to end the program and a plain close.
 */
#include "editors/zone/frmAreaNuova.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "store/database.h"
#include "store/zone.h"
#include "ui_frmAreaNuova.h"

namespace nolk {

frmAreaNuova::frmAreaNuova(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmAreaNuova>())
{
    ui_->setupUi(this);
    ui_->lblNumeroInfo->setText(QStringLiteral("Per farsi assegnare il numero di zona contattare Tevrin (") +
                                ContattoManutentore + QStringLiteral(")"));
    // Hidden until MostraAvviso receives a non-empty text.
    ui_->lblAvviso->hide();
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmAreaNuova::cmdOK_Click);
    connect(ui_->cmdEsci, &QPushButton::clicked, this, &frmAreaNuova::cmdEsci_Click);
    RifinisciFinestra(this);
}

frmAreaNuova::~frmAreaNuova() = default;

int frmAreaNuova::Apri(QWidget* padre, const QString& avviso)
{
    frmAreaNuova finestra(padre);
    finestra.MostraAvviso(avviso);
    return dialoghi().esegui(&finestra);
}

void frmAreaNuova::MostraAvviso(const QString& avviso)
{
    ui_->lblAvviso->setText(avviso);
    ui_->lblAvviso->setVisible(!avviso.isEmpty());
}

void frmAreaNuova::cmdOK_Click()
{
    AreaNuova area;
    // The callback returns true in every case, so a refused area does not count as a failed write;
    // the refusal is read from area.esito once Scrivi returns. If Scrivi itself fails, the dialog
    // stays open.
    if (!Scrivi(this, QStringLiteral("Creata la zona %1").arg(ui_->txtZona->text().trimmed()), [&](Database& db) {
            area = CreaAreaNuova(db, ui_->txtNome->text(), ui_->txtZona->text());
            return true;
        }))
        return;

    switch (area.esito) {
        case EsitoAreaNuova::NomeMancante:
            dialoghi().messaggio(this, QStringLiteral("Devi inserire un nome per la nuova area."),
                                 QStringLiteral("Attenzione..."), Icona::Informazione);
            ui_->txtNome->setFocus();
            return;
        case EsitoAreaNuova::NumeroNonValido:
            dialoghi().messaggio(this, QStringLiteral("Numero di zona non valido."), QStringLiteral("Errore..."),
                                 Icona::Informazione);
            ui_->txtZona->setFocus();
            ui_->txtZona->selectAll();
            return;
        case EsitoAreaNuova::NumeroInUso:
            dialoghi().messaggio(
                this, QStringLiteral("Esiste gia' una zona con il numero %1. Scegli un altro numero.").arg(area.numero),
                QStringLiteral("Errore..."), Icona::Informazione);
            ui_->txtZona->setFocus();
            ui_->txtZona->selectAll();
            return;
        case EsitoAreaNuova::Creata:
            break;
    }
    // Set before done, so a caller that gets Creata finds the new zone already current.
    impostazioni().ZonaCorrente = area.numero;
    done(Creata);
}

void frmAreaNuova::cmdEsci_Click()
{
    done(Esci);
}

void frmAreaNuova::reject()
{
    // Ends with code 2 instead of the base reject, whose Rejected is the value of Esci.
    done(Chiusa);
}

}  // namespace nolk
