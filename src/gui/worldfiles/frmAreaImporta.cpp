/*
 * Drives the import screen over a working copy of the workspace database. Importa builds the
 * window and Prepara copies the database to PercorsoDBTmp; every read then writes only into that
 * copy. ImpOK puts the copy in the workspace's place and Abbandona throws it away, so the
 * workspace changes only on confirmation. In the Sabbiella format each button reads its file at
 * once through Leggi, and the buttons unlock in the order rooms, then mobs and objects, then shops
 * and zone. In a classic format the buttons only remember paths in classici_ and ImpCLA reads them
 * all in one go.
 */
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
#include <QLineEdit>

namespace nolk {

namespace {

const QString TitoloAttenzione = QStringLiteral("Attenzione...");

// Pattern for the Sabbiella format: a star before the kind's own extension.
QString Schema(TipoFileMondo tipo)
{
    return u'*' + EstensioneFileMondo(tipo);
}

// The extensions the classic servers give their files.
QString SchemaClassico(TipoFileMondo tipo)
{
    // Zone and any other kind fall to the default, so both get *.zon.
    switch (tipo) {
        case TipoFileMondo::Stanze:
            return QStringLiteral("*.wld");
        case TipoFileMondo::Mob:
            return QStringLiteral("*.mob");
        case TipoFileMondo::Oggetti:
            return QStringLiteral("*.obj");
        case TipoFileMondo::Negozi:
            return QStringLiteral("*.shp");
        default:
            return QStringLiteral("*.zon");
    }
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
    connect(ui_->ImpCLA, &QPushButton::clicked, this, &frmAreaImporta::ImpCLA_Click);
    connect(ui_->ImpOK, &QPushButton::clicked, this, &frmAreaImporta::ImpOK_Click);
    connect(ui_->cmbDialetto, &QComboBox::currentIndexChanged, this, &frmAreaImporta::CambiaDialetto);
    // The zone number can be typed only while its box is ticked.
    connect(ui_->chkComeZona, &QCheckBox::toggled, ui_->txtComeZona, &QWidget::setEnabled);
    // The box inside the number box is what the keyboard reaches: it speaks
    // with the number box's name.
    if (auto* casella = ui_->txtComeZona->findChild<QLineEdit*>())
        casella->setAccessibleName(ui_->txtComeZona->accessibleName());
    connect(ui_->ImpKO, &QPushButton::clicked, this, &frmAreaImporta::ImpKO_Click);
}

frmAreaImporta::~frmAreaImporta() = default;

bool frmAreaImporta::Importa(QWidget* padre)
{
    frmAreaImporta finestra(padre);
    // A failed working copy has already been reported by Prepara, so the screen does not open.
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
    // Only rooms can be read first; OK stays off until there is something to keep.
    ui_->ImpWLD->setEnabled(true);
    for (QPushButton* b : {ui_->ImpMOB, ui_->ImpOBJ, ui_->ImpSHP, ui_->ImpZON, ui_->ImpOK})
        b->setEnabled(false);
    ui_->ImpKO->setEnabled(true);
    // stato and contatore start empty and hidden; contatore is never shown, and its text is the
    // progress marker that ImportaFile reads.
    ui_->stato->clear();
    ui_->stato->setVisible(false);
    ui_->contatore->clear();
    ui_->contatore->setVisible(false);
    ui_->cmbDialetto->setEnabled(true);
    // setCurrentIndex(0) emits nothing when the combo is already on 0, so CambiaDialetto is called
    // by hand to set the buttons either way.
    ui_->cmbDialetto->setCurrentIndex(0);
    CambiaDialetto();
    return true;
}

Dialetto frmAreaImporta::dialetto() const
{
    // Index 1 is DaleMUD and 2 is SillyMUD; 0 and any other index, -1 for an empty combo included,
    // mean Sabbiella.
    switch (ui_->cmbDialetto->currentIndex()) {
        case 1:
            return Dialetto::DaleMUD;
        case 2:
            return Dialetto::SillyMUD;
        default:
            return Dialetto::Sabbiella;
    }
}

void frmAreaImporta::CambiaDialetto()
{
    const bool classico = dialetto() != Dialetto::Sabbiella;
    // Changing format forgets every classic file picked so far, and the tooltips that showed their
    // paths are cleared below.
    classici_ = FileClassici{};
    ui_->ImpWLD->setEnabled(true);
    // A classic format takes its files in any order, so all five buttons are open; Sabbiella keeps
    // the later kinds closed until rooms are read.
    for (QPushButton* b : {ui_->ImpMOB, ui_->ImpOBJ, ui_->ImpSHP, ui_->ImpZON})
        b->setEnabled(classico);
    for (QPushButton* b : {ui_->ImpWLD, ui_->ImpMOB, ui_->ImpOBJ, ui_->ImpSHP, ui_->ImpZON})
        b->setToolTip(QString());
    ui_->ImpCLA->setVisible(classico);
    // The read-all button waits until at least one classic file has been chosen.
    ui_->ImpCLA->setEnabled(false);
    ui_->chkComeZona->setEnabled(classico);
    // Unticking goes through toggled, which also disables txtComeZona; the box is disabled again
    // here because a box that was already unticked emits nothing.
    ui_->chkComeZona->setChecked(false);
    ui_->txtComeZona->setEnabled(false);
}

QString* frmAreaImporta::FileClassico(TipoFileMondo tipo)
{
    // Notes have no classic file and get null; the five button slots are the only callers of
    // ImportaFile, and none of them passes that kind.
    switch (tipo) {
        case TipoFileMondo::Stanze:
            return &classici_.stanze;
        case TipoFileMondo::Mob:
            return &classici_.mob;
        case TipoFileMondo::Oggetti:
            return &classici_.oggetti;
        case TipoFileMondo::Negozi:
            return &classici_.negozi;
        case TipoFileMondo::Zone:
            return &classici_.zone;
        case TipoFileMondo::Note:
            break;
    }
    return nullptr;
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
    const bool classico = dialetto() != Dialetto::Sabbiella;
    // Classic formats look for the classic extensions, Sabbiella for its own.
    const QString schema = classico ? SchemaClassico(tipo) : Schema(tipo);
    frmSelezionaFile scelta(this);
    scelta.impostaSchema(schema);
    // A remembered folder that cannot be set falls back to the documents folder.
    if (!scelta.impostaCartella(cartella_))
        scelta.impostaCartella(impostazioni().CartellaDocumenti);
    scelta.impostaModalita(QString());
    // The name box starts out holding the pattern itself.
    scelta.impostaNome(schema);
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
    // The chosen name is joined to the folder the chooser was left in.
    const QString percorso = QDir(cartella_).filePath(nome);
    if (classico) {
        // A classic world is read whole: the file is only remembered here.
        *FileClassico(tipo) = percorso;
        QPushButton* pulsanti[] = {ui_->ImpWLD, ui_->ImpMOB, ui_->ImpOBJ, ui_->ImpSHP, ui_->ImpZON};
        const TipoFileMondo tipi[] = {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                      TipoFileMondo::Negozi, TipoFileMondo::Zone};
        // Only the button of this kind shows the path as its tooltip.
        for (int i = 0; i < 5; ++i) {
            if (tipi[i] == tipo)
                pulsanti[i]->setToolTip(percorso);
        }
        ui_->ImpCLA->setEnabled(true);
        return;
    }
    // After the first Sabbiella read the format can no longer be switched, since switching would
    // reset the buttons over data already in the working copy.
    ui_->cmbDialetto->setEnabled(false);

    // Rooms keep the status text already there; any other kind starts from an empty line.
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
            // The user gave up at a fault: the whole screen closes, and the working copy is thrown
            // away with it.
            Abbandona();
            return;
        case Esito::Modifica:
            // The buttons stay as they are, so the same button reads the edited file again.
            dialoghi().messaggio(this, QStringLiteral("Ricarica il file che hai modificato."),
                                 QStringLiteral("Ricarica il file"), Icona::Informazione);
            return;
        case Esito::Fallito:
            // Leggi has already told the user why the read failed.
            return;
        case Esito::Riuscito:
            break;
    }
    // The marker string records which kinds were read. Reading objects then mobs gives "O" then
    // "OM", and shops and zone open at the second step; reading mobs twice gives "MM" and opens
    // nothing.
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
    // Not const: a read that names its zone stores it in ZonaImportata.
    Impostazioni& s = impostazioni();
    EsitoImportazione esito;
    QString erroreDatabase;
    {
        // The busy pointer and the database both live only in this block, so the database is
        // destroyed before any message appears.
        const PuntatoreOccupato occupato;
        try {
            Database db(s.PercorsoDBTmp, Database::Modo::SenzaCronologia);
            // The progress callback writes the percentage into stato and lets it paint, while
            // clicks and keys stay queued.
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
    // A database fault hides the status and is reported here; ImportaFile then leaves the buttons
    // as they were.
    if (!erroreDatabase.isEmpty()) {
        nascondiStato();
        dialoghi().messaggio(
            this, QStringLiteral("Impossibile scrivere nella copia di lavoro del database:\n\n") + erroreDatabase,
            TitoloAttenzione, Icona::Avviso);
        return Esito::Fallito;
    }
    // A negative zonaImportata means the read named no zone, and the setting keeps its old value.
    if (esito.zonaImportata >= 0)
        s.ZonaImportata = esito.zonaImportata;
    if (esito.riuscito()) {
        dialoghi().messaggio(this, MessaggioImportazioneEseguita(tipo), TitoloImportazioneEseguita,
                             Icona::Informazione);
        nascondiStato();
        return Esito::Riuscito;
    }
    // A failed read shows its fault in frmAreaImportaErrore. Only the Modificato choice keeps this
    // screen open; every other way out becomes Annulla, which closes it.
    frmAreaImportaErrore errore(*esito.errore, this);
    dialoghi().esegui(&errore);
    if (errore.scelta() == frmAreaImportaErrore::Scelta::Modificato) {
        nascondiStato();
        return Esito::Modifica;
    }
    return Esito::Annulla;
}

void frmAreaImporta::ImpCLA_Click()
{
    const Dialetto d = dialetto();
    // The zone number is passed only while its box is ticked; otherwise the reader gets nullopt.
    const std::optional<qint64> comeZona =
        ui_->chkComeZona->isChecked() ? std::optional<qint64>(ui_->txtComeZona->value()) : std::nullopt;
    EsitoMondoClassico esito;
    QString erroreDatabase;
    {
        const PuntatoreOccupato occupato;
        try {
            // Unlike Leggi, a classic read is committed only when the whole read succeeds.
            Database db(impostazioni().PercorsoDBTmp);
            esito = ImportaMondoClassico(d, classici_, db, comeZona);
            if (esito.riuscito())
                db.commit();
        } catch (const DbError& e) {
            erroreDatabase = e.messaggio();
        }
    }
    if (!erroreDatabase.isEmpty()) {
        dialoghi().messaggio(
            this, QStringLiteral("Impossibile scrivere nella copia di lavoro del database:\n\n") + erroreDatabase,
            TitoloAttenzione, Icona::Avviso);
        return;
    }
    if (!esito.riuscito()) {
        const ErroreImportazione& e = *esito.errore;
        QString testo = e.motivo;
        // With a line number the text reads "file, riga 12: motivo"; without one, only the reason
        // is shown.
        if (e.riga > 0)
            testo = QStringLiteral("%1, riga %2: %3").arg(e.file).arg(e.riga).arg(e.motivo);
        dialoghi().messaggio(this, testo, QStringLiteral("Importazione non eseguita"), Icona::Avviso);
        return;
    }
    // One summary line, for example 40 stanze, 12 mob, 30 oggetti, 2 negozi in 1 zone; a blank
    // line and the warning count follow when there are warnings.
    QStringList righe{QStringLiteral("Importati dal formato %1: %2 stanze, %3 mob, %4 oggetti, %5 negozi in %6 zone.")
                          .arg(EtichettaDialetto(d))
                          .arg(esito.stanze)
                          .arg(esito.mob)
                          .arg(esito.oggetti)
                          .arg(esito.negozi)
                          .arg(esito.zone.size())};
    if (!esito.avvisi.isEmpty())
        righe << QString() << QStringLiteral("Avvisi: %1, elencati nella finestra che segue.").arg(esito.avvisi.size());
    // The first zone read becomes ZonaImportata.
    if (!esito.zone.isEmpty())
        impostazioni().ZonaImportata = esito.zone.first().zona;
    dialoghi().messaggio(this, righe.join(u'\n'), TitoloImportazioneEseguita, Icona::Informazione);
    // The warnings come after the summary, in the list form of the error window.
    if (!esito.avvisi.isEmpty()) {
        frmAreaImportaErrore avvisi(esito.avvisi, this);
        dialoghi().esegui(&avvisi);
    }
    // What was read is in the working copy: the same files again would
    // refuse their own zones, so the screen only keeps or throws it away.
    for (QPushButton* b : {ui_->ImpWLD, ui_->ImpMOB, ui_->ImpOBJ, ui_->ImpSHP, ui_->ImpZON, ui_->ImpCLA})
        b->setEnabled(false);
    ui_->cmbDialetto->setEnabled(false);
    ui_->chkComeZona->setEnabled(false);
    ui_->txtComeZona->setEnabled(false);
    ui_->ImpOK->setEnabled(true);
    // Only OK and Annulla are left, and the focus moves to OK.
    ui_->ImpOK->setFocus();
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
    // Set before closing, so that Importa neither throws the copy away nor returns false.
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
    // Escape and the close button take the same way out as Annulla.
    Abbandona();
}

void frmAreaImporta::Abbandona()
{
    ScartaCopiaDiLavoro(impostazioni().PercorsoDBTmp);
    hide();
    // Calls the base reject and not this class's own, which would call Abbandona again without
    // end.
    QDialog::reject();
}

}  // namespace nolk
