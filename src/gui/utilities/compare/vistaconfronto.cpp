/*
 * Builds the three-pane comparison view and keeps it in step with differenze_. Mostra copies the
 * list and fills the tree: each element item stores its index into differenze_ under Qt::UserRole,
 * and each zone header stores -1. Choosing an item runs elementoScelto, which fills the field
 * table and selects a row. That row change runs campoScelto, which writes the field's text line by
 * line. Each handler reads the index and stops when it is out of range, so zone headers and an
 * empty list leave the panes empty.
 */
#include "utilities/compare/vistaconfronto.h"

#include "app/editor.h"
#include "editors/finestra.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace nolk {

namespace {

// Fixed colours, not the palette's: the marks must read the same in every
// theme, and the highlight is drawn on a light background of its own.
const QColor ColoreAggiunto(0x1b, 0x6e, 0x1b);
const QColor ColoreRimosso(0xa8, 0x10, 0x10);
const QColor ColoreModificato(0x1a, 0x4f, 0xa0);
const QColor SfondoDiverso(0xff, 0xf0, 0xa8);
const QColor SfondoTolta(0xff, 0xd8, 0xd8);
const QColor SfondoAggiunta(0xd8, 0xf5, 0xd8);

// Modificato breaks out of the switch, so every path ends in a return, including a value outside
// the enum.
QColor Colore(Cambio c)
{
    switch (c) {
        case Cambio::Aggiunto:
            return ColoreAggiunto;
        case Cambio::Rimosso:
            return ColoreRimosso;
        case Cambio::Modificato:
            break;
    }
    return ColoreModificato;
}

QLabel* Etichetta(const QString& testo, QWidget* compagno, QWidget* padre)
{
    auto* l = new QLabel(testo, padre);
    // The buddy lets the label's & shortcut move the focus to its control.
    l->setBuddy(compagno);
    return l;
}

// One pane of the splitter: a label over its control.
QWidget* Riquadro(QLabel* etichetta, QWidget* controllo, QWidget* padre)
{
    auto* w = new QWidget(padre);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(etichetta);
    // Stretch 1 gives the control all the extra height; the label keeps its own size.
    l->addWidget(controllo, 1);
    return w;
}

}  // namespace

// Same shape as Colore: the changed mark is the fallback after the switch.
QString SegnoCambio(Cambio c)
{
    switch (c) {
        case Cambio::Aggiunto:
            return QStringLiteral("+");
        case Cambio::Rimosso:
            return QStringLiteral("-");
        case Cambio::Modificato:
            break;
    }
    return QStringLiteral("*");
}

VistaConfronto::VistaConfronto(QWidget* parent) : QWidget(parent)
{
    trvElementi_ = new QTreeWidget(this);
    trvElementi_->setObjectName(QStringLiteral("trvElementi"));
    trvElementi_->setColumnCount(2);
    trvElementi_->setHeaderLabels({QStringLiteral("Elemento"), QStringLiteral("Cambio")});
    trvElementi_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    trvElementi_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // With the last section not stretching, column 0 takes the spare width and "Cambio" stays as
    // wide as its text.
    trvElementi_->header()->setStretchLastSection(false);
    trvElementi_->setUniformRowHeights(true);
    lblElementi_ = Etichetta(QStringLiteral("&Elementi:"), trvElementi_, this);
    lblElementi_->setObjectName(QStringLiteral("lblElementi"));

    tblCampi_ = new QTableWidget(0, 3, this);
    tblCampi_->setObjectName(QStringLiteral("tblCampi"));
    tblCampi_->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Prima"), QStringLiteral("Dopo")});
    tblCampi_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tblCampi_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tblCampi_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    tblCampi_->verticalHeader()->setVisible(false);
    // Rows are the font height plus 6 pixels, since the vertical header that would size them is
    // hidden.
    tblCampi_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tblCampi_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCampi_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCampi_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblCampi_->setWordWrap(false);
    lblCampi_ = Etichetta(QStringLiteral("&Campi:"), tblCampi_, this);
    lblCampi_->setObjectName(QStringLiteral("lblCampi"));

    txtRighe_ = new QTextEdit(this);
    txtRighe_->setObjectName(QStringLiteral("txtRighe"));
    txtRighe_->setReadOnly(true);
    txtRighe_->setLineWrapMode(QTextEdit::NoWrap);
    txtRighe_->setFont(QFont(QStringLiteral("monospace")));
    lblRighe_ = Etichetta(QStringLiteral("Testo &riga per riga:"), txtRighe_, this);
    lblRighe_->setObjectName(QStringLiteral("lblRighe"));

    auto* destra = new QSplitter(Qt::Vertical, this);
    destra->addWidget(Riquadro(lblCampi_, tblCampi_, destra));
    destra->addWidget(Riquadro(lblRighe_, txtRighe_, destra));
    // Spare height is split 3 to 2 between fields and lines. Below, spare width is split 2 to 3
    // between the tree and the right side.
    destra->setStretchFactor(0, 3);
    destra->setStretchFactor(1, 2);
    auto* divisore = new QSplitter(Qt::Horizontal, this);
    divisore->addWidget(Riquadro(lblElementi_, trvElementi_, divisore));
    divisore->addWidget(destra);
    divisore->setStretchFactor(0, 2);
    divisore->setStretchFactor(1, 3);
    // Dragging a divider cannot shrink a pane to nothing.
    divisore->setChildrenCollapsible(false);
    destra->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(divisore);

    trvElementi_->header()->setAccessibleName(QStringLiteral("Intestazione degli elementi"));
    tblCampi_->horizontalHeader()->setAccessibleName(QStringLiteral("Intestazione dei campi"));
    tblCampi_->verticalHeader()->setAccessibleName(QStringLiteral("Righe dei campi"));

    connect(trvElementi_, &QTreeWidget::currentItemChanged, this, [this] { elementoScelto(); });
    connect(tblCampi_, &QTableWidget::currentCellChanged, this, [this] { campoScelto(); });
    trvElementi_->setToolTip(QStringLiteral("Invio o doppio clic: mostra l'elemento del database nel suo editor"));
    connect(trvElementi_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* voce) {
        // A null item and a zone header both give -1, so only element items act.
        const qlonglong i = voce ? voce->data(0, Qt::UserRole).toLongLong() : -1;
        // An element added by the file is not in the workspace to be shown.
        if (i >= 0 && i < differenze_.size() && differenze_[i].cambio != Cambio::Aggiunto)
            MostraElemento(differenze_[i].apri, differenze_[i].vnum);
    });
}

void VistaConfronto::OrdineTab(QWidget* prima, QWidget* dopo)
{
    // Chains prima, the tree, the table, then dopo. The lines pane is not linked into this chain.
    setTabOrder(prima, trvElementi_);
    setTabOrder(trvElementi_, tblCampi_);
    setTabOrder(tblCampi_, dopo);
}

void VistaConfronto::Mostra(const QList<Differenza>& differenze)
{
    // The view keeps its own copy, so the indexes stored in the items stay valid whatever the
    // caller does with its list.
    differenze_ = differenze;
    trvElementi_->clear();
    QTreeWidgetItem* zona = nullptr;
    std::optional<qint64> zonaCorrente;
    for (qsizetype i = 0; i < differenze_.size(); ++i) {
        const Differenza& d = differenze_[i];
        // A new header starts whenever the zone differs from the previous element's. Grouping
        // therefore needs the list ordered by zone: zones 3, 3, 5, 3 would give headers 3, 5, 3.
        if (!zona || d.zona != zonaCorrente) {
            zonaCorrente = d.zona;
            zona = new QTreeWidgetItem(
                trvElementi_, {d.zona ? QStringLiteral("Zona %1").arg(*d.zona) : QStringLiteral("Senza zona")});
            zona->setData(0, Qt::UserRole, -1);
            zona->setExpanded(true);
        }
        auto* voce = new QTreeWidgetItem(zona, {SegnoCambio(d.cambio) + u' ' + d.descrizione, NomeCambio(d.cambio)});
        voce->setData(0, Qt::UserRole, qlonglong(i));
        // Both columns take the change colour.
        for (int c = 0; c < 2; ++c)
            voce->setForeground(c, Colore(d.cambio));
    }
    trvElementi_->expandAll();
    // The first element is shown at once, so the window opens on a change.
    if (zona)
        trvElementi_->setCurrentItem(trvElementi_->topLevelItem(0)->child(0));
    else
        elementoScelto();
}

void VistaConfronto::elementoScelto()
{
    // Emptied before the index check, so choosing a header leaves blank panes.
    tblCampi_->setRowCount(0);
    txtRighe_->clear();
    const QTreeWidgetItem* voce = trvElementi_->currentItem();
    const qlonglong i = voce ? voce->data(0, Qt::UserRole).toLongLong() : -1;
    if (i < 0 || i >= differenze_.size())
        return;
    const Differenza& d = differenze_[i];
    tblCampi_->setRowCount(int(d.campi.size()));
    int primoDiverso = -1;
    for (int r = 0; r < d.campi.size(); ++r) {
        const CampoConfrontato& c = d.campi[r];
        // A value over several lines shows its first; the pane below shows
        // it whole.
        const auto cella = [](const QString& testo) {
            // Only the first line is shown, plus " …" when more lines follow. Example: "a\nb"
            // shows "a …". The tooltip carries the whole text.
            auto* item = new QTableWidgetItem(testo.section(u'\n', 0, 0) +
                                              (testo.contains(u'\n') ? QStringLiteral(" …") : QString()));
            item->setToolTip(testo);
            return item;
        };
        QTableWidgetItem* celle[3] = {new QTableWidgetItem(c.campo), cella(c.prima), cella(c.dopo)};
        // Only fields of changed elements are highlighted; rows of added or removed elements stay
        // plain.
        const bool diverso = d.cambio == Cambio::Modificato && c.diverso();
        for (int k = 0; k < 3; ++k) {
            if (diverso) {
                celle[k]->setBackground(SfondoDiverso);
                // The text is black because the background is fixed, whatever colour the palette
                // uses for text.
                celle[k]->setForeground(QColor(Qt::black));
                QFont f = celle[k]->font();
                f.setBold(true);
                celle[k]->setFont(f);
            }
            tblCampi_->setItem(r, k, celle[k]);
        }
        if (diverso && primoDiverso < 0)
            primoDiverso = r;
    }
    // Selects the first differing row, otherwise row 0. With no rows that cell does not exist, and
    // campoScelto finds no row to show.
    tblCampi_->setCurrentCell(primoDiverso < 0 ? 0 : primoDiverso, 0);
}

void VistaConfronto::campoScelto()
{
    txtRighe_->clear();
    const QTreeWidgetItem* voce = trvElementi_->currentItem();
    const qlonglong i = voce ? voce->data(0, Qt::UserRole).toLongLong() : -1;
    const int r = tblCampi_->currentRow();
    if (i < 0 || i >= differenze_.size() || r < 0 || r >= differenze_[i].campi.size())
        return;
    const Differenza& d = differenze_[i];
    const CampoConfrontato& c = d.campi[r];
    QList<RigaConfrontata> righe;
    // A changed element's field is compared line by line. An added element shows its "after" text
    // as all added lines; a removed one shows its "before" text as all removed lines.
    if (d.cambio == Cambio::Modificato)
        righe = ConfrontaRighe(c.prima, c.dopo);
    else
        for (const QString& t : (d.cambio == Cambio::Aggiunto ? c.dopo : c.prima).split(u'\n'))
            righe << RigaConfrontata{
                d.cambio == Cambio::Aggiunto ? RigaConfrontata::Tipo::Aggiunta : RigaConfrontata::Tipo::Tolta, t};
    // white-space:pre keeps runs of spaces, and each line is HTML-escaped. The prefixes "  ", "- "
    // and "+ " all have the same width, so the text of every line starts in the same column.
    QString html = QStringLiteral("<div style=\"white-space:pre\">");
    for (const RigaConfrontata& riga : righe) {
        const QString testo = riga.testo.toHtmlEscaped();
        switch (riga.tipo) {
            case RigaConfrontata::Tipo::Uguale:
                html += QStringLiteral("<div>  %1</div>").arg(testo);
                break;
            case RigaConfrontata::Tipo::Tolta:
                html += QStringLiteral("<div style=\"background-color:%1;color:black\">- %2</div>")
                            .arg(SfondoTolta.name(), testo);
                break;
            case RigaConfrontata::Tipo::Aggiunta:
                html += QStringLiteral("<div style=\"background-color:%1;color:black\">+ %2</div>")
                            .arg(SfondoAggiunta.name(), testo);
                break;
        }
    }
    txtRighe_->setHtml(html + QStringLiteral("</div>"));
}

}  // namespace nolk
