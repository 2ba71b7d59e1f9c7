/*
 * Implements the file chooser. The constructor hides the export-only controls, wires the lists and
 * boxes to their handlers, loads the mounted volumes and opens the working folder. Every change of
 * folder, whether from Drive1, Dir1 or impostaCartella, ends in Dir1_Change. That handler
 * remembers the folder for its volume, refills both lists, and resets the name box to the pattern
 * unless an export name was typed. Typing a name that contains '*' changes the pattern, and
 * picking a file copies its name into the name box. Ok accepts a picked file or, in export mode
 * only, a valid typed name.
 */
#include "app/frmSelezionaFile.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "store/database.h"
#include "ui_frmSelezionaFile.h"
#include "worldfiles/export/esportazione.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>

namespace nolk {

namespace {
const QString SchemaPredefinito = QStringLiteral("*.*");
const QString CartellaSuperiore = QStringLiteral("..");

// Produces an absolute path with "." and ".." segments and doubled separators removed. This way
// the same folder always matches itself as a hash key or as Drive1 item data.
QString Normalizza(const QString& cartella)
{
    return QDir::cleanPath(QDir(cartella).absolutePath());
}
}  // namespace

frmSelezionaFile::frmSelezionaFile(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmSelezionaFile>()),
      schema_(SchemaPredefinito)
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmSelezionaFile"));
    // Text2 holds the mode and is never shown; callers only set it. The all-zones box stays hidden
    // and disabled until mostraTutteLeZone turns it on.
    ui_->Text2->setVisible(false);
    ui_->ChkAll->setVisible(false);
    ui_->ChkAll->setEnabled(false);
    ui_->LblAll->setVisible(false);
    ui_->LblAll->setEnabled(false);
    ui_->LblAll->setBuddy(ui_->ChkAll);

    connect(ui_->SelOk, &QPushButton::clicked, this, &frmSelezionaFile::SelOk_Click);
    connect(ui_->SelAnn, &QPushButton::clicked, this, &frmSelezionaFile::SelAnn_Click);
    connect(ui_->Drive1, &QComboBox::currentIndexChanged, this, &frmSelezionaFile::Drive1_Change);
    connect(ui_->Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Dir1_Apri(ui_->Dir1->row(item)); });
    connect(ui_->Text1, &QLineEdit::textChanged, this, &frmSelezionaFile::Text1_Change);
    // A name typed by hand is what the user means: it replaces an earlier
    // pick from the file list.
    connect(ui_->Text1, &QLineEdit::textEdited, this, [this] { ui_->File1->clearSelection(); });
    connect(ui_->File1, &QListWidget::itemSelectionChanged, this, &frmSelezionaFile::File1_Click);
    connect(ui_->File1, &QListWidget::itemDoubleClicked, this, [this] { SelOk_Click(); });
    connect(ui_->ChkAll, &QCheckBox::toggled, this, &frmSelezionaFile::ChkAll_Click);

    caricaUnita();
    impostaCartella(QDir::currentPath());
    ui_->Text1->setText(schema_);
    RifinisciFinestra(this);
    setFixedSize(sizeHint());
}

frmSelezionaFile::~frmSelezionaFile() = default;

// ---------------------------------------------------------------------------

void frmSelezionaFile::caricaUnita()
{
    // Only valid and ready volumes are listed. Their roots are normalised, deduplicated and
    // sorted, and each item shows the native form while keeping the normalised root as its data.
    QStringList radici;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            radici << Normalizza(v.rootPath());
    radici.removeDuplicates();
    radici.sort();
    // Signals are blocked so that clearing and refilling the list does not fire Drive1_Change as
    // the current index moves.
    const QSignalBlocker blocco(ui_->Drive1);
    ui_->Drive1->clear();
    for (const QString& r : radici)
        ui_->Drive1->addItem(QDir::toNativeSeparators(r), r);
}

bool frmSelezionaFile::impostaCartella(const QString& cartella)
{
    const QString percorso = Normalizza(cartella);
    const QFileInfo info(percorso);
    if (!info.isDir() || !info.isReadable())
        return false;
    // When the storage lookup gives no root, the folder's own root is used. A root missing from
    // Drive1 is appended, so the current folder always has a volume item.
    QString radice = Normalizza(QStorageInfo(percorso).rootPath());
    if (radice.isEmpty())
        radice = QDir(percorso).rootPath();
    int indice = ui_->Drive1->findData(radice);
    if (indice < 0) {
        ui_->Drive1->addItem(QDir::toNativeSeparators(radice), radice);
        indice = ui_->Drive1->count() - 1;
    }
    {
        // The item is selected silently so that Drive1_Change does not jump to that volume's
        // remembered folder instead of this one.
        const QSignalBlocker blocco(ui_->Drive1);
        ui_->Drive1->setCurrentIndex(indice);
    }
    // Drive1_Change restores this index when a newly chosen volume cannot be read.
    unitaCorrente_ = indice;
    cartella_ = percorso;
    Dir1_Change();
    return true;
}

void frmSelezionaFile::impostaSchema(const QString& schema)
{
    schema_ = schema;
    caricaFile();
}

void frmSelezionaFile::impostaNome(const QString& nome)
{
    ui_->Text1->setText(nome);
}

void frmSelezionaFile::impostaModalita(const QString& modalita)
{
    ui_->Text2->setText(modalita);
}

void frmSelezionaFile::mostraTutteLeZone(bool mostra)
{
    {
        // The box is unticked silently so that hiding it does not run ChkAll_Click and overwrite
        // the name box.
        const QSignalBlocker blocco(ui_->ChkAll);
        ui_->ChkAll->setChecked(false);
    }
    ui_->ChkAll->setVisible(mostra);
    ui_->ChkAll->setEnabled(mostra);
    ui_->LblAll->setVisible(mostra);
    ui_->LblAll->setEnabled(mostra);
}

void frmSelezionaFile::abilitaTutteLeZone(bool abilita)
{
    ui_->ChkAll->setEnabled(abilita);
    ui_->LblAll->setEnabled(abilita);
}

QString frmSelezionaFile::unita() const
{
    return ui_->Drive1->currentData().toString();
}

QString frmSelezionaFile::cartella() const
{
    return cartella_;
}

QString frmSelezionaFile::fileSelezionato() const
{
    const QList<QListWidgetItem*> scelti = ui_->File1->selectedItems();
    return scelti.isEmpty() ? QString() : scelti.first()->text();
}

QString frmSelezionaFile::nome() const
{
    return ui_->Text1->text();
}

QString frmSelezionaFile::scelta() const
{
    const QString file = fileSelezionato();
    return file.isEmpty() ? nome() : file;
}

bool frmSelezionaFile::tutteLeZone() const
{
    return ui_->ChkAll->isChecked();
}

// ---------------------------------------------------------------------------

void frmSelezionaFile::SelOk_Click()
{
    // A file picked in the list always accepts; the caller reads the choice afterwards.
    if (!fileSelezionato().isEmpty()) {
        accept();
        return;
    }
    // With no file picked only the export may go on, with the typed name. It
    // must be a plain file name, so the files land in the folder shown; a
    // pattern is no name, and Ok never ends the export without a word.
    if (ui_->Text2->text() != ModalitaEsportazione)
        return;
    const QString nome = ui_->Text1->text();
    // A name containing '*' is refused without asking NomeBaseValido, and its text is not put into
    // the message. Focus then returns to the name box so the name can be corrected.
    if (!nome.contains(u'*') && NomeBaseValido(nome)) {
        accept();
        return;
    }
    dialoghi().messaggio(this, MessaggioNomeNonValido(nome.contains(u'*') ? QString() : nome),
                         QStringLiteral("Attenzione..."), Icona::Avviso);
    ui_->Text1->setFocus();
}

void frmSelezionaFile::SelAnn_Click()
{
    reject();
}

void frmSelezionaFile::reject()
{
    // Callers read an empty name box as a cancellation, whichever way the dialog was closed.
    ui_->Text1->clear();
    QDialog::reject();
}

void frmSelezionaFile::Drive1_Change(int indice)
{
    const QString radice = ui_->Drive1->itemData(indice).toString();
    // Returns to the folder last used on that volume. It falls back to the volume's root when no
    // folder was remembered or the remembered one can no longer be read.
    QString destinazione = cartellaPerUnita_.value(radice, radice);
    if (!QFileInfo(destinazione).isDir() || !QFileInfo(destinazione).isReadable())
        destinazione = radice;
    const QFileInfo info(destinazione);
    // When the root itself is not a readable folder, the previous index is restored silently and
    // cartella_ keeps its value.
    if (radice.isEmpty() || !info.isDir() || !info.isReadable() || !QDir(destinazione).exists()) {
        // A volume that cannot be read is ignored: everything stays as it was.
        const QSignalBlocker blocco(ui_->Drive1);
        ui_->Drive1->setCurrentIndex(unitaCorrente_);
        return;
    }
    unitaCorrente_ = indice;
    cartella_ = Normalizza(destinazione);
    Dir1_Change();
}

void frmSelezionaFile::Dir1_Change()
{
    // The folder is recorded on every change, so coming back to this volume later reopens it.
    cartellaPerUnita_.insert(unita(), cartella_);
    caricaCartelle();
    caricaFile();
    // The export's name is the builder's choice, whatever folder it goes
    // to; a file picked from the old folder's list is no name here.
    const bool nomeDigitato = ui_->Text2->text() == ModalitaEsportazione && !ui_->Text1->text().contains(u'*') &&
                              !ui_->Text1->text().isEmpty();
    if (!nomeDigitato)
        ui_->Text1->setText(schema_);
}

void frmSelezionaFile::Dir1_Apri(int riga)
{
    // The row may be the ".." entry; filePath joins it to the current folder, and Normalizza
    // resolves it to the parent.
    const QListWidgetItem* item = ui_->Dir1->item(riga);
    if (!item)
        return;
    const QString destinazione = Normalizza(QDir(cartella_).filePath(item->text()));
    const QFileInfo info(destinazione);
    if (!info.isDir() || !info.isReadable())
        return;
    cartella_ = destinazione;
    Dir1_Change();
}

void frmSelezionaFile::Text1_Change(const QString& testo)
{
    // Only a typed pattern changes the filter. A plain name, or the current pattern written back
    // by Dir1_Change, leaves the file list as it is.
    if (!testo.contains(u'*') || testo == schema_)
        return;
    schema_ = testo;
    caricaFile();
}

void frmSelezionaFile::File1_Click()
{
    const QString file = fileSelezionato();
    // When the selection is cleared, the selected name is empty and is ignored, so the name box
    // keeps its text.
    if (!file.isEmpty())
        ui_->Text1->setText(file);
}

void frmSelezionaFile::ChkAll_Click(bool spuntato)
{
    // The proposed name replaces an earlier pick from the file list, which
    // would otherwise win over it.
    ui_->File1->clearSelection();
    if (spuntato) {
        ui_->Text1->setText(NomeBaseTutteLeZone);
        return;
    }
    const Impostazioni& s = impostazioni();
    // For example, with current zone 7 the fallback is "area_7". It is kept whenever NomeBaseZona
    // throws DbError.
    QString nome = QStringLiteral("area_") + QString::number(s.ZonaCorrente);
    try {
        nome = NomeBaseZona(s.PercorsoDB, s.ZonaCorrente);
    } catch (const DbError&) {
        // Without a readable workspace the current zone's number is all
        // there is to propose.
    }
    ui_->Text1->setText(nome);
}

void frmSelezionaFile::caricaCartelle()
{
    ui_->lblPercorso->setText(QDir::toNativeSeparators(cartella_));
    ui_->lblPercorso->setToolTip(QDir::toNativeSeparators(cartella_));
    ui_->Dir1->clear();
    const QDir dir(cartella_);
    const QIcon icona = style()->standardIcon(QStyle::SP_DirIcon);
    // A root folder gets no ".." entry, because there is nothing above it.
    if (!dir.isRoot())
        ui_->Dir1->addItem(
            new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent), CartellaSuperiore));
    for (const QString& nome : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        ui_->Dir1->addItem(new QListWidgetItem(icona, nome));
}

void frmSelezionaFile::caricaFile()
{
    ui_->File1->clear();
    QStringList filtri;
    // For example, the schema "a*.stn; *.zon;" gives the filters "a*.stn" and "*.zon": empty parts
    // are dropped and spaces trimmed. Hidden files are listed too.
    for (const QString& f : schema_.split(u';', Qt::SkipEmptyParts))
        filtri << f.trimmed();
    QDir dir(cartella_);
    dir.setNameFilters(filtri);
    ui_->File1->addItems(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

}  // namespace nolk
