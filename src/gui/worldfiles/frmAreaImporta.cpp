#include "worldfiles/frmAreaImporta.h"

#include "app/dialoghi.h"
#include "app/frmSelezionaFile.h"
#include "app/impostazioni.h"
#include "editors/comandi.h"
#include "store/database.h"
#include "ui_frmAreaImporta.h"
#include "worldfiles/frmAreaImportaErrore.h"
#include "worldfiles/import/copia.h"
#include "worldfiles/import/importa.h"

#include <QApplication>
#include <QDir>

namespace nolk {

namespace {

const QString TitoloAttenzione = QStringLiteral("Attenzione...");

QString Schema(TipoFileMondo tipo)
{
    return u'*' + EstensioneFileMondo(tipo);
}

}  // namespace

frmAreaImporta::frmAreaImporta(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmAreaImporta>())
{
    ui_->setupUi(this);
    connect(ui_->ImpWLD, &QPushButton::clicked, this, &frmAreaImporta::ImpWLD_Click);
    connect(ui_->ImpMOB, &QPushButton::clicked, this, &frmAreaImporta::ImpMOB_Click);
    connect(ui_->ImpOBJ, &QPushButton::clicked, this, &frmAreaImporta::ImpOBJ_Click);
    connect(ui_->ImpSHP, &QPushButton::clicked, this, &frmAreaImporta::ImpSHP_Click);
    connect(ui_->ImpZON, &QPushButton::clicked, this, &frmAreaImporta::ImpZON_Click);
    connect(ui_->ImpOK, &QPushButton::clicked, this, &frmAreaImporta::ImpOK_Click);
    connect(ui_->ImpKO, &QPushButton::clicked, this, &frmAreaImporta::ImpKO_Click);
}

frmAreaImporta::~frmAreaImporta() = default;

bool frmAreaImporta::Importa(QWidget* padre)
{
    frmAreaImporta finestra(padre);
    if (!finestra.Prepara())
        return false;
    dialoghi().esegui(&finestra);
    // However the screen was left, an import not confirmed leaves no
    // working copy behind.
    if (!finestra.confermata())
        ScartaCopiaDiLavoro(impostazioni().PercorsoDBTmp);
    return finestra.confermata();
}

bool frmAreaImporta::Prepara()
{
    const Impostazioni& s = impostazioni();
    const EsitoCopia copia = CreaCopiaDiLavoro(s.PercorsoDB, s.PercorsoDBTmp);
    if (!copia.riuscita) {
        dialoghi().messaggio(this, MessaggioCopiaFallita(copia), TitoloAttenzione, Icona::Avviso);
        return false;
    }
    cartella_ = s.CartellaDocumenti;
    confermata_ = false;
    ui_->ImpWLD->setEnabled(true);
    for (QPushButton* b : {ui_->ImpMOB, ui_->ImpOBJ, ui_->ImpSHP, ui_->ImpZON, ui_->ImpOK})
        b->setEnabled(false);
    ui_->ImpKO->setEnabled(true);
    ui_->stato->clear();
    ui_->stato->setVisible(false);
    ui_->contatore->clear();
    ui_->contatore->setVisible(false);
    return true;
}

void frmAreaImporta::ImpWLD_Click()
{
    ImportaFile(TipoFileMondo::Stanze);
}

void frmAreaImporta::ImpMOB_Click()
{
    ImportaFile(TipoFileMondo::Mob);
}

void frmAreaImporta::ImpOBJ_Click()
{
    ImportaFile(TipoFileMondo::Oggetti);
}

void frmAreaImporta::ImpSHP_Click()
{
    ImportaFile(TipoFileMondo::Negozi);
}

void frmAreaImporta::ImpZON_Click()
{
    ImportaFile(TipoFileMondo::Zone);
}

void frmAreaImporta::ImportaFile(TipoFileMondo tipo)
{
    frmSelezionaFile scelta(this);
    scelta.impostaSchema(Schema(tipo));
    if (!scelta.impostaCartella(cartella_))
        scelta.impostaCartella(impostazioni().CartellaDocumenti);
    scelta.impostaModalita(QString());
    scelta.impostaNome(Schema(tipo));
    dialoghi().esegui(&scelta);
    // The next file is looked for where the user last went, even when he
    // cancelled there.
    cartella_ = scelta.cartella();
    // "&Annulla" empties the name box, whatever the list still shows.
    if (scelta.nome().isEmpty())
        return;
    const QString nome = scelta.scelta();
    if (nome.isEmpty())
        return;
    const QString percorso = QDir(cartella_).filePath(nome);

    if (tipo != TipoFileMondo::Stanze)
        ui_->stato->clear();
    ui_->stato->setVisible(true);
    ui_->stato->setEnabled(true);
    const Esito esito = Leggi(tipo, percorso);
    // The zone file is the last piece of an area: once one has been read,
    // whatever came of it, the user may keep what is there.
    if (tipo == TipoFileMondo::Zone)
        ui_->ImpOK->setEnabled(true);

    switch (esito) {
        case Esito::Annulla:
            Abbandona();
            return;
        case Esito::Modifica:
            dialoghi().messaggio(this, QStringLiteral("Ricarica il file che hai modificato."),
                                 QStringLiteral("Ricarica il file"), Icona::Informazione);
            return;
        case Esito::Fallito:
            return;
        case Esito::Riuscito:
            break;
    }
    QString marcatore = ui_->contatore->text();
    switch (tipo) {
        case TipoFileMondo::Stanze:
            ui_->ImpMOB->setEnabled(true);
            ui_->ImpOBJ->setEnabled(true);
            break;
        case TipoFileMondo::Mob:
        case TipoFileMondo::Oggetti:
            marcatore += tipo == TipoFileMondo::Mob ? u'M' : u'O';
            // Shops name their keepers and resets name mobs and objects: both
            // kinds must be in before either is read.
            if (marcatore.contains(u'M') && marcatore.contains(u'O')) {
                ui_->ImpSHP->setEnabled(true);
                ui_->ImpZON->setEnabled(true);
            }
            break;
        case TipoFileMondo::Negozi:
        case TipoFileMondo::Zone:
            marcatore += u'Z';
            break;
        case TipoFileMondo::Note:
            break;
    }
    ui_->contatore->setText(marcatore);
}

frmAreaImporta::Esito frmAreaImporta::Leggi(TipoFileMondo tipo, const QString& percorso)
{
    Impostazioni& s = impostazioni();
    EsitoImportazione esito;
    QString erroreDatabase;
    {
        const PuntatoreOccupato occupato;
        try {
            Database db(s.PercorsoDBTmp, Database::Modo::SenzaCronologia);
            esito = ImportaFileMondo(tipo, percorso, db, [this](double percentuale) {
                ui_->stato->setText(TestoAvanzamento(percentuale));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
            // What was read before a fault stays in the working copy; reading
            // the corrected file replaces it record by record.
            db.commit();
        } catch (const DbError& e) {
            erroreDatabase = e.messaggio();
        }
    }
    const auto nascondiStato = [this] {
        ui_->stato->clear();
        ui_->stato->setVisible(false);
    };
    if (!erroreDatabase.isEmpty()) {
        nascondiStato();
        dialoghi().messaggio(
            this, QStringLiteral("Impossibile scrivere nella copia di lavoro del database:\n\n") + erroreDatabase,
            TitoloAttenzione, Icona::Avviso);
        return Esito::Fallito;
    }
    if (esito.zonaImportata >= 0)
        s.ZonaImportata = esito.zonaImportata;
    if (esito.riuscito()) {
        dialoghi().messaggio(this, MessaggioImportazioneEseguita(tipo), TitoloImportazioneEseguita,
                             Icona::Informazione);
        nascondiStato();
        return Esito::Riuscito;
    }
    frmAreaImportaErrore errore(*esito.errore, this);
    dialoghi().esegui(&errore);
    if (errore.scelta() == frmAreaImportaErrore::Scelta::Modificato) {
        nascondiStato();
        return Esito::Modifica;
    }
    return Esito::Annulla;
}

void frmAreaImporta::ImpOK_Click()
{
    const Impostazioni& s = impostazioni();
    const EsitoCopia copia = ConfermaCopiaDiLavoro(s.PercorsoDBTmp, s.PercorsoDB);
    if (!copia.riuscita) {
        // The workspace is the old one, whole; the working copy is still
        // there for another try or for "&Annulla".
        dialoghi().messaggio(this, MessaggioCopiaFallita(copia), TitoloAttenzione, Icona::Avviso);
        return;
    }
    confermata_ = true;
    hide();
    accept();
}

void frmAreaImporta::ImpKO_Click()
{
    Abbandona();
}

void frmAreaImporta::reject()
{
    Abbandona();
}

void frmAreaImporta::Abbandona()
{
    ScartaCopiaDiLavoro(impostazioni().PercorsoDBTmp);
    hide();
    QDialog::reject();
}

}  // namespace nolk
