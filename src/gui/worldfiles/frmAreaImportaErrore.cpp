/*
 * Shows import problems in one dialog that has two uses. Built from a single fault, it shows the
 * fault's file, line, vnum and reason and waits for the user's choice. The user can open the file
 * in a text editor, say the edit is done (Modificato) or give up (Annulla), and the caller reads
 * that choice through scelta(). Built from a list of warnings, it fills a table whose current row
 * appears in the same detail labels through Mostra, and it can only continue. Which use is running
 * is told by whether avvisi_ is empty.
 */
#include "worldfiles/frmAreaImportaErrore.h"

#include "app/dialoghi.h"
#include "ui_frmAreaImportaErrore.h"

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QHeaderView>

namespace nolk {

namespace {

// The warnings as a table: a whole world's read may leave thousands, so
// the view asks only for the rows it shows.
class ModelloAvvisi : public QAbstractTableModel {
public:
    ModelloAvvisi(const QList<ErroreImportazione>& avvisi, QObject* parent)
        : QAbstractTableModel(parent), avvisi_(avvisi)
    {
    }
    // A flat table: any valid parent has no rows and no columns.
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : int(avvisi_.size()); }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (ruolo != Qt::DisplayRole || !i.isValid())
            return {};
        const ErroreImportazione& a = avvisi_.at(i.row());
        switch (i.column()) {
            case 0:
                // Only the file's name, without its folder.
                return QFileInfo(a.file).fileName();
            case 1:
                // A line of 0 or less shows as an empty cell.
                return a.riga > 0 ? QVariant(a.riga) : QVariant();
            case 2:
                return a.vnum;
            default:
                return a.motivo;
        }
    }
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo) const override
    {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole)
            return QAbstractTableModel::headerData(sezione, o, ruolo);
        static const char* const titoli[] = {"File", "Riga", "Vnum", "Avviso"};
        return QString::fromLatin1(titoli[sezione]);
    }

private:
    QList<ErroreImportazione> avvisi_;  // shared with the window, not copied
};

}  // namespace

// A fault gets no close button: the user leaves only through one of the buttons.
frmAreaImportaErrore::frmAreaImportaErrore(const ErroreImportazione& errore, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::frmAreaImportaErrore>())
{
    ui_->setupUi(this);
    // Modifica eseguita appears only after the editor has been asked for.
    ui_->CmdFatto->setVisible(false);
    Mostra(errore);
    connect(ui_->CmdEdit, &QPushButton::clicked, this, &frmAreaImportaErrore::CmdEdit_Click);
    connect(ui_->CmdFatto, &QPushButton::clicked, this, &frmAreaImportaErrore::CmdFatto_Click);
    connect(ui_->CmdEsci, &QPushButton::clicked, this, &frmAreaImportaErrore::CmdEsci_Click);
}

frmAreaImportaErrore::frmAreaImportaErrore(const QList<ErroreImportazione>& avvisi, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmAreaImportaErrore>()),
      avvisi_(avvisi)
{
    ui_->setupUi(this);
    setWindowTitle(QStringLiteral(" Avvisi dell'importazione"));
    resize(640, 440);
    ui_->CmdFatto->setVisible(false);
    ui_->lblAvvisi->setText(
        QStringLiteral("L'importazione e' stata eseguita con %1 avvisi: ognuno dice cosa e' stato tolto o "
                       "cambiato. Gli elementi importati sono nella copia di lavoro.")
            .arg(avvisi_.size()));
    ui_->lblStringa->setText(QStringLiteral("Testo che ha generato l'avviso:"));
    ui_->lblVnum->setText(QStringLiteral("L'avviso riguarda il VNUM:"));
    ui_->CmdEsci->setText(QStringLiteral("&Continua"));
    ui_->CmdEsci->setDefault(true);
    ui_->lblAvvisi->setVisible(true);
    QTableView* elenco = ui_->LstAvvisi;
    elenco->setVisible(true);
    // The model is parented to the view and is destroyed with it.
    elenco->setModel(new ModelloAvvisi(avvisi_, elenco));
    elenco->verticalHeader()->setVisible(false);
    // Each row is as high as one line of text plus 4 pixels.
    elenco->verticalHeader()->setDefaultSectionSize(elenco->fontMetrics().height() + 4);
    elenco->horizontalHeader()->setStretchLastSection(true);
    elenco->horizontalHeader()->setAccessibleName(QStringLiteral("Colonne degli avvisi"));
    elenco->setColumnWidth(0, 110);
    elenco->setColumnWidth(1, 55);
    elenco->setColumnWidth(2, 60);
    // Moving through the table shows the current warning in the detail labels.
    connect(elenco->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& riga) {
        if (riga.isValid())
            Mostra(avvisi_.at(riga.row()));
    });
    if (!avvisi_.isEmpty())
        elenco->setCurrentIndex(elenco->model()->index(0, 0));
    elenco->setFocus();
    connect(ui_->CmdEdit, &QPushButton::clicked, this, &frmAreaImportaErrore::CmdEdit_Click);
    // Here Continua only accepts and leaves scelta_ untouched; ImpCLA, which opens this view,
    // reads no choice.
    connect(ui_->CmdEsci, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAreaImportaErrore::Mostra(const ErroreImportazione& errore)
{
    // The file is kept for CmdEdit, which opens it in the text editor.
    file_ = errore.file;
    ui_->LblStringa->setText(errore.testoRiga);
    // A line of 0 or less leaves the line label empty.
    ui_->LblRiga->setText(errore.riga > 0 ? QString::number(errore.riga) : QString());
    ui_->LblFile->setText(errore.file);
    ui_->LblVnum->setText(errore.vnum);
    ui_->LblMotivo->setText(errore.motivo);
}

frmAreaImportaErrore::~frmAreaImportaErrore() = default;

// The Done button is shown whether or not the editor opened.
void frmAreaImportaErrore::CmdEdit_Click()
{
    // The editor runs on its own; the user comes back with "Modifica
    // eseguita" once the file is saved.
    if (!dialoghi().apriInEditorDiTesto(file_))
        dialoghi().messaggio(this, QStringLiteral("Impossibile aprire il file con l'editor di testo:\n\n") + file_,
                             QStringLiteral("Attenzione..."), Icona::Avviso);
    // A warning stopped nothing: there is no read to take up again.
    ui_->CmdFatto->setVisible(avvisi_.isEmpty());
}

void frmAreaImportaErrore::CmdFatto_Click()
{
    // Leggi turns Modificato into a request to read the file again.
    scelta_ = Scelta::Modificato;
    ui_->LblStringa->setText(QStringLiteral("MODIFICATO"));
    accept();
}

void frmAreaImportaErrore::CmdEsci_Click()
{
    scelta_ = Scelta::Annulla;
    ui_->LblStringa->setText(QStringLiteral("ANNULLA"));
    // Calls QDialog::reject directly, since this class's reject ignores the call at a fault.
    QDialog::reject();
}

void frmAreaImportaErrore::reject()
{
    // Escape and the window frame do nothing at a fault: the choice is the
    // user's. Warnings leave nothing to choose.
    if (!avvisi_.isEmpty())
        QDialog::reject();
}

}  // namespace nolk
