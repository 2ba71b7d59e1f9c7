/*
 * Merges one zone of a .nolk file into the workspace database. The flow runs in order: CaricaFile
 * lists the file's zones, Confronta builds a ZonaInArrivo into arrivo_ and shows its differences,
 * cmdUnisci_Click asks, and unisci writes the zone inside an action. arrivo_ is the shared state.
 * sceltaCambiata drops it whenever the zone, the "come zona" box or its number changes, so a merge
 * always uses what was last compared. unita_ records a completed merge for the caller of Apri.
 */
#include "utilities/compare/frmUnisci.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "compare/confronto.h"
#include "compare/unione.h"
#include "editors/comandi.h"
#include "store/zone.h"
#include "ui_frmUnisci.h"
#include "utilities/compare/frmConfronta.h"
#include "utilities/compare/vistaconfronto.h"
#include "zones/rinumera.h"

#include <QDir>
#include <QTableWidget>
#include <QTreeWidget>

namespace nolk {

namespace {

const QString TitoloUnione = QStringLiteral("Unione di una zona");

}  // namespace

frmUnisci::frmUnisci(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmUnisci>())
{
    ui_->setupUi(this);
    connect(ui_->cmdScegli, &QPushButton::clicked, this, &frmUnisci::cmdScegli_Click);
    connect(ui_->cmdConfronta, &QPushButton::clicked, this, &frmUnisci::cmdConfronta_Click);
    connect(ui_->cmdUnisci, &QPushButton::clicked, this, &frmUnisci::cmdUnisci_Click);
    connect(ui_->cmdUnisciComunque, &QPushButton::clicked, this, &frmUnisci::cmdUnisciComunque_Click);
    connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // CaricaFile fills this combo under a signal blocker, so refilling it does not clear the view
    // item by item.
    connect(ui_->cboZona, &QComboBox::currentIndexChanged, this, [this] { sceltaCambiata(); });
    connect(ui_->chkComeZona, &QCheckBox::toggled, this, [this](bool scelta) {
        ui_->txtComeZona->setEnabled(scelta);
        if (scelta)
            ui_->txtComeZona->setFocus();
        sceltaCambiata();
    });
    // textEdited fires only on the user's own typing, not on setText.
    connect(ui_->txtComeZona, &QLineEdit::textEdited, this, [this] { sceltaCambiata(); });
    ui_->vistaConfronto->OrdineTab(ui_->cmdConfronta, ui_->cmdUnisci);
    RifinisciFinestra(this);
    resize(780, 540);
}

frmUnisci::~frmUnisci() = default;

VistaConfronto* frmUnisci::vista() const
{
    return ui_->vistaConfronto;
}

bool frmUnisci::Apri(QWidget* padre)
{
    const QString scelto = ScegliFileNolkDaConfrontare(padre, QStringLiteral("Unisci una zona da un file nolk..."));
    if (scelto.isEmpty())
        return false;
    frmUnisci f(padre);
    // A file that cannot be loaded never shows the window. Apri returns false, so the caller
    // reloads nothing.
    if (!f.CaricaFile(scelto))
        return false;
    dialoghi().esegui(&f);
    return f.unita();
}

void frmUnisci::avviso(const QString& testo)
{
    dialoghi().messaggio(this, testo, TitoloUnione, Icona::Avviso);
}

bool frmUnisci::CaricaFile(const QString& percorso)
{
    QList<VoceElenco> zone;
    {
        const WorkspaceInLettura lettura(percorso);
        if (!lettura.rifiuto().isEmpty()) {
            avviso(lettura.rifiuto());
            return false;
        }
        try {
            Database db(lettura.percorso(), Database::Modo::SoloLettura);
            zone = ElencoZone(db);
        } catch (const DbError& e) {
            SegnalaErrore(this, e);
            return false;
        }
    }
    if (zone.isEmpty()) {
        avviso(QStringLiteral("Il file %1 non ha alcuna zona.").arg(QDir::toNativeSeparators(percorso)));
        return false;
    }
    file_ = percorso;
    ui_->txtFile->setText(QDir::toNativeSeparators(percorso));
    ui_->txtFile->setCursorPosition(0);
    {
        // The blocker stops clear, addItem and setCurrentIndex from firing currentIndexChanged.
        // The one reset then happens through the explicit Confronta below.
        const QSignalBlocker blocco(ui_->cboZona);
        ui_->cboZona->clear();
        for (const VoceElenco& z : zone)
            ui_->cboZona->addItem(EtichettaZona(z.chiave, z.testo), z.chiave);
        // The zone the staff are working on, when the file has it.
        const int corrente = ui_->cboZona->findData(impostazioni().ZonaCorrente);
        // findData gives -1 when the file lacks the current zone. Example: the file has zones 10
        // and 12. If ZonaCorrente is 12, index 1 is chosen; if it is 30, index 0 (zone 10) is
        // chosen.
        ui_->cboZona->setCurrentIndex(corrente >= 0 ? corrente : 0);
    }
    // Enabled even if the Confronta below fails, because cmdUnisci_Click runs the comparison again
    // when arrivo_ is empty.
    ui_->cmdUnisci->setEnabled(true);
    Confronta();
    return true;
}

void frmUnisci::sceltaCambiata()
{
    // Emptying arrivo_ is what forces cmdUnisci_Click to compare again. "Unisci comunque" answers
    // a refusal of the previous arrivo_, so it goes off with it.
    arrivo_.reset();
    ui_->vistaConfronto->Svuota();
    ui_->lblRiepilogo->clear();
    ui_->cmdUnisciComunque->setEnabled(false);
}

bool frmUnisci::Confronta()
{
    // Clears first, so a failed attempt leaves an empty view and no arrivo_.
    sceltaCambiata();
    if (file_.isEmpty())
        return false;
    const qint64 zona = ui_->cboZona->currentData().toLongLong();
    std::optional<qint64> come;
    if (ui_->chkComeZona->isChecked()) {
        // When the box is checked, the typed number must be readable. An empty result stops the
        // comparison with the invalid-number message and puts the cursor back in the box.
        come = NumeroZonaDigitato(ui_->txtComeZona->text());
        if (!come) {
            avviso(MessaggioRinumera(EsitoRinumera::NumeroNonValido));
            ui_->txtComeZona->setFocus();
            return false;
        }
    }
    // Built in a local and moved into arrivo_ only at the end, so any failure on the way leaves
    // arrivo_ empty.
    auto arrivo = std::make_unique<ZonaInArrivo>(file_, zona, come);
    if (!arrivo->rifiuto().isEmpty()) {
        avviso(arrivo->rifiuto());
        return false;
    }
    QList<Differenza> differenze;
    try {
        Database prima(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
        Database dopo(arrivo->percorso(), Database::Modo::SoloLettura);
        // Compared at arrivo->zona(), the number the zone takes in the workspace. With "come
        // zona", the workspace's zone of that number is the "before".
        differenze = ConfrontaWorkspace(prima, dopo, arrivo->zona());
    } catch (const DbError& e) {
        SegnalaErrore(this, e);
        return false;
    }
    ui_->vistaConfronto->Mostra(differenze);
    ui_->lblRiepilogo->setText(
        QStringLiteral("Zona %1 del database: %2.").arg(arrivo->zona()).arg(RiepilogoConfronto(differenze)));
    arrivo_ = std::move(arrivo);
    return true;
}

void frmUnisci::cmdScegli_Click()
{
    const QString scelto = ScegliFileNolkDaConfrontare(this, QStringLiteral("Unisci una zona da un file nolk..."));
    if (!scelto.isEmpty())
        CaricaFile(scelto);
}

void frmUnisci::cmdConfronta_Click()
{
    Confronta();
}

void frmUnisci::cmdUnisci_Click()
{
    // A missing arrivo_ is rebuilt here. If that fails, the message has already been shown.
    if (!arrivo_ && !Confronta())
        return;
    bool esiste = false;
    try {
        Database db(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
        // Whether the zone already exists chooses between the "replace" and the "add" question
        // below.
        esiste = ZonaEsiste(db, arrivo_->zona());
    } catch (const DbError& e) {
        SegnalaErrore(this, e);
        return;
    }
    const QString riepilogo =
        QStringLiteral("\n\nConfronto: %1.").arg(RiepilogoConfronto(ui_->vistaConfronto->differenze()));
    const QString domanda = esiste ? QStringLiteral("Sostituire la zona %1 del database con la zona %2 del file?")
                                         .arg(arrivo_->zona())
                                         .arg(arrivo_->zonaOriginale())
                                   : QStringLiteral("Aggiungere al database la zona %1 del file come zona %2?")
                                         .arg(arrivo_->zonaOriginale())
                                         .arg(arrivo_->zona());
    // No is the default answer, so pressing Enter does not merge.
    if (dialoghi().messaggio(this, domanda + riepilogo, TitoloUnione, Icona::Domanda, Pulsanti::SiNo, Risposta::No) !=
        Risposta::Si)
        return;
    unisci(false);
}

void frmUnisci::cmdUnisciComunque_Click()
{
    if (arrivo_)
        unisci(true);
}

bool frmUnisci::unisci(bool comunque)
{
    EsitoUnione esito;
    // UnisciZona names the action itself.
    if (ScriviAzione(this, QString(), [&](Database& db) {
            esito = UnisciZona(db, *arrivo_, comunque);
            return esito.stato == EsitoUnione::Stato::Unita;
        }) == EsitoAzione::Fallita)
        return false;
    switch (esito.stato) {
        case EsitoUnione::Stato::VnumOccupati:
            avviso(esito.messaggio() + QStringLiteral("\n\nIl database non e' stato modificato."));
            return false;
        case EsitoUnione::Stato::Riferimenti:
            avviso(esito.messaggio() +
                   QStringLiteral("\n\nIl database non e' stato modificato. Con \"Unisci comunque\" la zona entra "
                                  "cosi' com'e' e il controllo della zona mostrera' questi riferimenti."));
            // "Unisci comunque" then calls unisci(true) on this same arrivo_. Any change of choice
            // turns it off again through sceltaCambiata.
            ui_->cmdUnisciComunque->setEnabled(true);
            ui_->cmdUnisciComunque->setFocus();
            return false;
        case EsitoUnione::Stato::Unita:
            break;
    }
    unita_ = true;
    // The merged zone's number in the workspace becomes the current zone.
    impostazioni().ZonaCorrente = arrivo_->zona();
    QString testo = QStringLiteral("La zona %1 e' stata unita al database.").arg(arrivo_->zona());
    // A merge made with "comunque" can still carry unresolved references, so they are added to the
    // success message.
    if (!esito.riferimenti.isEmpty())
        testo += QStringLiteral("\n\n") + esito.messaggio() +
                 QStringLiteral("\n\nIl controllo della zona mostrera' questi riferimenti.");
    dialoghi().messaggio(this, testo, TitoloUnione, Icona::Informazione);
    // Closes the window; Apri then returns unita(), which is now true.
    accept();
    return true;
}

}  // namespace nolk
