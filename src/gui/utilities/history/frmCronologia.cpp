/*
 * Lists the workspace's stored actions read through Cronologia, and undoes back to the chosen one
 * through ComandoAnnullaFinoA. Each row keeps its action's id under Qt::UserRole. Undone rows are
 * disabled, and the first enabled row becomes the current one, so Enter or a double-click acts on
 * it at once.
 */
#include "utilities/history/frmCronologia.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "history/cronologia.h"
#include "ui_frmCronologia.h"
#include "utilities/history/annulla.h"

#include <QHeaderView>
#include <QLocale>
#include <QPushButton>

namespace nolk {

frmCronologia::frmCronologia(FinestraEditor* editor, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmCronologia>()), editor_(editor)
{
    ui_->setupUi(this);
    ui_->lstAzioni->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui_->lstAzioni->header()->setStretchLastSection(true);
    connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmCronologia::cmdAnnulla_Click);
    connect(ui_->cmdChiudi, &QPushButton::clicked, this, &frmCronologia::cmdChiudi_Click);
    connect(ui_->lstAzioni, &QTreeWidget::itemActivated, this, &frmCronologia::cmdAnnulla_Click);
    CaricaCronologia();
}

frmCronologia::~frmCronologia() = default;

void frmCronologia::Apri(QWidget* padre)
{
    // qobject_cast gives null when padre is not an editor window. ComandoAnnullaFinoA then gets
    // null, and its prompt still looks through every editor window for unsaved edits.
    frmCronologia f(qobject_cast<FinestraEditor*>(padre), padre);
    dialoghi().esegui(&f);
}

void frmCronologia::CaricaCronologia()
{
    ui_->lstAzioni->clear();
    QList<VoceCronologia> voci;
    // A history that cannot be read is reported and leaves the list empty, which disables Annulla
    // below.
    try {
        voci = Cronologia(impostazioni().PercorsoDB);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
    const QLocale locale;
    QTreeWidgetItem* prima = nullptr;
    for (const VoceCronologia& v : voci) {
        auto* riga = new QTreeWidgetItem(ui_->lstAzioni);
        riga->setText(0, locale.toString(v.quando, QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        riga->setData(0, Qt::UserRole, v.id);
        if (v.annullata) {
            riga->setText(1, v.etichetta + QStringLiteral(" (annullata)"));
            // What Ripeti would bring back is shown, not chosen here.
            riga->setFlags(riga->flags() & ~Qt::ItemIsEnabled);
        } else {
            riga->setText(1, v.etichetta);
            if (!prima)
                prima = riga;
        }
    }
    if (prima)
        ui_->lstAzioni->setCurrentItem(prima);
    // With no enabled row there is nothing left to undo, so the button is turned off.
    ui_->cmdAnnulla->setEnabled(prima != nullptr);
    ui_->lstAzioni->setFocus();
}

void frmCronologia::cmdAnnulla_Click()
{
    const QTreeWidgetItem* scelta = ui_->lstAzioni->currentItem();
    // Both the button and a row activation arrive here. No current row, or a disabled (undone)
    // row, does nothing.
    if (!scelta || !(scelta->flags() & Qt::ItemIsEnabled))
        return;
    // On success the window closes. On a refusal or a cancel the list is read again, because a Si
    // at the save prompt stores new actions that belong at the top.
    if (ComandoAnnullaFinoA(editor_, scelta->data(0, Qt::UserRole).toLongLong()))
        accept();
    else
        CaricaCronologia();
}

void frmCronologia::cmdChiudi_Click()
{
    reject();
}

}  // namespace nolk
