/*
 * A list picker: CaricaLista loads the list named by an id and shows it either as tick boxes (bit
 * lists, lstLista) or as a single-choice list (lstLista2), with the current value turned into the
 * starting ticks or row. On OK, Esito reads the ticks or the selected row back into a value, the
 * delivery callback receives it and the dialog is accepted. The static Apri overloads run it
 * modally; those taking a line edit or label read the current value from its text and write the
 * chosen value back into it. CaricamentoLista keeps the tick handler quiet while rows are being
 * added.
 */
#include "vocab/frmLista.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "ui_frmLista.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace nolk {

namespace {

// The difficulty list is short and shares the window with its check box.
constexpr int AltezzaListaDifficolta = 172;
constexpr int AltezzaSpunteDifficolta = 184;

// The current value is read from the widget's text; on OK the chosen value is written back as a
// number, then `dopo` runs when it is set.
template <class Casella>
bool apriSuCasella(QWidget* padre, const QString& id, Casella* destinazione, const frmLista::Consegna& dopo)
{
    return frmLista::Apri(padre, id, LeggiIntero(destinazione->text()), [destinazione, dopo](const EsitoLista& e) {
        destinazione->setText(QString::number(e.valore));
        if (dopo)
            dopo(e);
    });
}

}  // namespace

frmLista::frmLista(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmLista>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmLista"));
    // Codes and vnums line up in a fixed-width font.
    QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fisso.setPointSizeF(9);
    ui_->lstLista2->setFont(fisso);
    // Both lists stay hidden until CaricaLista shows the one that fits the list's type.
    ui_->lstLista->hide();
    ui_->lstLista2->hide();

    connect(ui_->CmdOK, &QPushButton::clicked, this, &frmLista::CmdOK_Click);
    connect(ui_->CmdAnnulla, &QPushButton::clicked, this, &frmLista::CmdAnnulla_Click);
    connect(ui_->cmdDeseleziona, &QPushButton::clicked, this, &frmLista::cmdDeseleziona_Click);
    connect(ui_->lstLista, &QListWidget::itemChanged, this, &frmLista::lstLista_ItemCheck);
    // Pressing a row clears spuntaCambiata_; if the press hits the tick box, itemChanged sets it
    // again before itemClicked, so lstLista_Click does not toggle the row a second time.
    connect(ui_->lstLista, &QListWidget::itemPressed, this, [this] { spuntaCambiata_ = false; });
    connect(ui_->lstLista, &QListWidget::itemClicked, this, &frmLista::lstLista_Click);
    // In a single-choice list a double click is the choice and the OK.
    connect(ui_->lstLista2, &QListWidget::itemDoubleClicked, this, &frmLista::CmdOK_Click);
    // Filtered for the first arrow key in a list with nothing chosen (see eventFilter).
    ui_->lstLista2->installEventFilter(this);
    RifinisciFinestra(this);
}

frmLista::~frmLista() = default;

// Returns true only when OK was pressed; a list that fails to load returns false without the
// dialog being shown.
bool frmLista::Apri(QWidget* padre, const QString& id, qint64 valoreCorrente, const Consegna& consegna)
{
    frmLista finestra(padre);
    finestra.ImpostaConsegna(consegna);
    if (!finestra.CaricaLista(id, valoreCorrente))
        return false;
    return dialoghi().esegui(&finestra) == QDialog::Accepted;
}

bool frmLista::Apri(QWidget* padre, const QString& id, QLineEdit* destinazione, const Consegna& dopo)
{
    return apriSuCasella(padre, id, destinazione, dopo);
}

bool frmLista::Apri(QWidget* padre, const QString& id, QLabel* destinazione, const Consegna& dopo)
{
    return apriSuCasella(padre, id, destinazione, dopo);
}

bool frmLista::CaricaLista(const QString& id, qint64 valoreCorrente)
{
    // Clearing both lists and lista_ first leaves the window empty if loading throws.
    ui_->lstLista->clear();
    ui_->lstLista2->clear();
    lista_.reset();
    try {
        const Impostazioni& s = impostazioni();
        lista_ = CaricaContenutoLista(id, s.PercorsoDB, {s.VersioneImmortali, s.ZonaCorrente});
    } catch (const std::exception& e) {
        // A load error is reported to the parent and the dialog rejected, so Apri returns false.
        SegnalaErrore(parentWidget(), e);
        reject();
        return false;
    }
    if (!lista_) {
        erroreInaspettato(id);
        return false;
    }

    const bool bit = lista_->tipo == TipoLista::Bit;
    // Raised while rows are added, so setCheckState does not reach lstLista_ItemCheck as if the
    // user had ticked a box.
    CaricamentoLista = true;
    // Turns the current value into one tick per row for bit lists or a row index for the others; a
    // missing tick reads as false through value(i), and a row below 0 selects nothing.
    const SceltaLista scelta = SceltaIniziale(*lista_, valoreCorrente);
    for (int i = 0; i < lista_->voci.size(); ++i) {
        const VoceLista& v = lista_->voci.at(i);
        auto* voce = new QListWidgetItem(v.etichetta);
        if (bit) {
            voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            voce->setCheckState(scelta.spunte.value(i) ? Qt::Checked : Qt::Unchecked);
            ui_->lstLista->addItem(voce);
        } else {
            // The code of each row travels with the row itself.
            voce->setData(Qt::UserRole, v.codice);
            ui_->lstLista2->addItem(voce);
        }
    }
    if (!bit && scelta.riga >= 0)
        ui_->lstLista2->setCurrentRow(scelta.riga);
    CaricamentoLista = false;

    ui_->lstLista->setVisible(bit);
    ui_->lstLista2->setVisible(!bit);
    // The difficulty list gets fixed heights that leave room for its check box, which starts
    // unticked on every load.
    const bool difficolta = lista_->id == u"difficolta_zona";
    if (difficolta) {
        ui_->lstLista2->setMinimumHeight(AltezzaListaDifficolta);
        ui_->lstLista2->setMaximumHeight(AltezzaListaDifficolta);
        ui_->lstLista->setMinimumHeight(AltezzaSpunteDifficolta);
        ui_->lstLista->setMaximumHeight(AltezzaSpunteDifficolta);
        ui_->chkListaDifficolta->setChecked(false);
    }
    ui_->chkListaDifficolta->setVisible(difficolta);
    setWindowTitle(lista_->titolo);
    // The title says what the list holds; screen readers say it too.
    ui_->lstLista->setAccessibleName(lista_->titolo.trimmed());
    ui_->lstLista2->setAccessibleName(lista_->titolo.trimmed());
    // TxtLista keeps the list id; Esito copies it into the result and the error message quotes it.
    ui_->TxtLista->setText(lista_->id);
    return true;
}

// The id and the check box are filled in even with no list loaded. Bit lists give one flag per
// row, in order; single lists give the first selected row with its index and label, and with
// nothing selected a default SceltaLista goes to ValoreScelta.
EsitoLista frmLista::Esito() const
{
    EsitoLista e;
    e.id = ui_->TxtLista->text();
    e.mobFuoriMedia = ui_->chkListaDifficolta->isChecked();
    if (!lista_)
        return e;
    SceltaLista scelta;
    if (lista_->tipo == TipoLista::Bit) {
        for (int i = 0; i < ui_->lstLista->count(); ++i)
            scelta.spunte.append(ui_->lstLista->item(i)->checkState() == Qt::Checked);
    } else {
        const QList<QListWidgetItem*> scelte = ui_->lstLista2->selectedItems();
        if (!scelte.isEmpty()) {
            scelta.riga = ui_->lstLista2->row(scelte.first());
            e.riga = scelta.riga;
            e.etichetta = scelte.first()->text();
        }
    }
    e.valore = ValoreScelta(*lista_, scelta);
    return e;
}

bool frmLista::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Tabbing into a list with nothing chosen makes its first row current
    // without choosing it; the first arrow key then chooses that row instead
    // of moving past it.
    if (oggetto == ui_->lstLista2 && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        QListWidget* lista = ui_->lstLista2;
        const bool freccia = tasto == Qt::Key_Down || tasto == Qt::Key_Up;
        if (freccia && lista->count() > 0 && lista->selectedItems().isEmpty()) {
            // With no current row, the first row is the one chosen.
            QListWidgetItem* riga = lista->currentItem() ? lista->currentItem() : lista->item(0);
            lista->setCurrentItem(riga, QItemSelectionModel::ClearAndSelect);
            lista->scrollToItem(riga);
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmLista::CmdOK_Click()
{
    if (!lista_) {
        erroreInaspettato(ui_->TxtLista->text());
        return;
    }
    const EsitoLista e = Esito();
    // The callback may be empty; it runs before accept, while the dialog is still open.
    if (consegna_)
        consegna_(e);
    accept();
}

void frmLista::CmdAnnulla_Click()
{
    reject();
}

void frmLista::cmdDeseleziona_Click()
{
    // The current row is cleared too, so a later OK sees no choice and the next arrow key starts
    // again from the first row.
    ui_->lstLista2->clearSelection();
    ui_->lstLista2->setCurrentRow(-1);
}

void frmLista::lstLista_ItemCheck(QListWidgetItem* voce)
{
    if (CaricamentoLista)
        return;
    // Set before itemClicked fires, telling lstLista_Click that the box itself already changed.
    spuntaCambiata_ = true;
    // The tick stays: the builder is asked to take it back himself.
    if (voce->text() == EtichettaRiservata)
        dialoghi().messaggio(this, QStringLiteral("Questo elemento non e' selezionabile. Lascia invariato!"),
                             QStringLiteral("Attenzione..."), Icona::Informazione);
}

void frmLista::lstLista_Click(QListWidgetItem* voce)
{
    // A click on the label toggles the tick as a click on its box does.
    if (!spuntaCambiata_)
        voce->setCheckState(voce->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void frmLista::erroreInaspettato(const QString& id)
{
    dialoghi().messaggio(parentWidget(),
                         QStringLiteral("Si e' verificato un errore inaspettato (") + id.toLower() +
                             QStringLiteral("). Contattare Tevrin."),
                         QStringLiteral("Errore..."), Icona::Errore);
    // Ends the dialog rejected, so an open run makes Apri return false.
    reject();
}

}  // namespace nolk
