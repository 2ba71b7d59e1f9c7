#include "utilities/search/frmCercaSostituisci.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/finestra.h"
#include "search/indice.h"
#include "store/database.h"
#include "ui_frmCercaSostituisci.h"

#include <QHeaderView>
#include <QPointer>

namespace nolk {

namespace {

const QString TitoloAttenzione = QStringLiteral("Attenzione...");

Modulo ModuloDi(TipoTesto t)
{
    switch (t) {
        case TipoTesto::Stanza:
            return Modulo::Stanze;
        case TipoTesto::Mob:
            return Modulo::Mob;
        case TipoTesto::Oggetto:
            return Modulo::Oggetti;
        case TipoTesto::Negozio:
            return Modulo::Negozi;
    }
    return Modulo::Stanze;
}

QString NomeElemento(const Risultato& r)
{
    QString tipo = NomeTipoTesto(r.tipo);
    tipo[0] = tipo[0].toUpper();
    return tipo + u' ' + QString::number(r.vnum);
}

constexpr int ColonnaEstratto = 2;

// A hit of a search in the list. A common word has tens of thousands: the
// row holds nothing of its own, and its texts, the excerpt above all, are
// made when the list draws the row or someone reads it.
class RigaRisultato : public QTreeWidgetItem {
public:
    // Hit `indice` of `risultati`, the window's list, which outlives the rows.
    RigaRisultato(const QList<Risultato>& risultati, qsizetype indice) : risultati_(risultati), indice_(indice) {}

    QVariant data(int colonna, int ruolo) const override
    {
        const Risultato& r = risultati_.at(indice_);
        if (colonna == 0 && ruolo == Qt::UserRole)
            return int(indice_);
        if (ruolo != Qt::DisplayRole && !(colonna == ColonnaEstratto && ruolo == Qt::ToolTipRole))
            return QTreeWidgetItem::data(colonna, ruolo);
        switch (colonna) {
            case 0:
                return NomeElemento(r);
            case 1:
                return r.campo;
            case ColonnaEstratto:
                if (estratto_.isNull())
                    estratto_ = EstrattoRisultato(r);
                return estratto_;
            default:
                return QTreeWidgetItem::data(colonna, ruolo);
        }
    }

private:
    const QList<Risultato>& risultati_;
    qsizetype indice_;
    mutable QString estratto_;
};

}  // namespace

frmCercaSostituisci::frmCercaSostituisci(QWidget* parent) : QDialog(parent), ui_(new Ui::frmCercaSostituisci)
{
    ui_->setupUi(this);
    for (int i = 0; i < NumeroGruppiCampi; ++i)
        findChild<QCheckBox*>(QStringLiteral("chkCampo_%1").arg(i))->setText(NomeGruppoCampi(GruppoCampi(i)));
    QHeaderView* testa = ui_->lstRisultati->header();
    testa->setAccessibleName(QStringLiteral("Colonne dei risultati"));
    testa->setSectionResizeMode(QHeaderView::Interactive);
    testa->resizeSection(0, 120);
    testa->resizeSection(1, 150);
    testa->resizeSection(2, 250);
    ui_->lstRisultati->setColumnHidden(3, true);
    connect(ui_->cmdCerca, &QPushButton::clicked, this, &frmCercaSostituisci::cmdCerca_Click);
    connect(ui_->txtCerca, &QLineEdit::returnPressed, this, &frmCercaSostituisci::cmdCerca_Click);
    connect(ui_->cmdAnteprima, &QPushButton::clicked, this, &frmCercaSostituisci::cmdAnteprima_Click);
    connect(ui_->txtSostituisci, &QLineEdit::returnPressed, this, &frmCercaSostituisci::cmdAnteprima_Click);
    connect(ui_->cmdSostituisci, &QPushButton::clicked, this, &frmCercaSostituisci::cmdSostituisci_Click);
    connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(ui_->lstRisultati, &QTreeWidget::itemActivated, this, &frmCercaSostituisci::lstRisultati_Activated);
    // A preview is for the words and the scope it was made with.
    const auto dimentica = [this] {
        anteprima_.reset();
        ui_->cmdSostituisci->setEnabled(false);
    };
    connect(ui_->txtCerca, &QLineEdit::textEdited, this, dimentica);
    connect(ui_->txtSostituisci, &QLineEdit::textEdited, this, dimentica);
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::toggled, this, dimentica);
    ui_->optZona->setText(QStringLiteral("Questa &zona (%1)").arg(impostazioni().ZonaCorrente));
    RifinisciFinestra(this);
}

frmCercaSostituisci::~frmCercaSostituisci()
{
    // The rows of a search read the list of hits, which goes before the
    // widgets do.
    ui_->lstRisultati->clear();
}

frmCercaSostituisci* frmCercaSostituisci::Apri(QWidget* padre)
{
    static QPointer<frmCercaSostituisci> finestra;
    if (!finestra) {
        // No parent: the window stays while the builder moves between the
        // editor windows, which hide and show one another.
        Q_UNUSED(padre);
        finestra = new frmCercaSostituisci();
        finestra->setAttribute(Qt::WA_DeleteOnClose);
        finestra->setModal(false);
    }
    finestra->ui_->optZona->setText(QStringLiteral("Questa &zona (%1)").arg(impostazioni().ZonaCorrente));
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    finestra->ui_->txtCerca->setFocus();
    finestra->ui_->txtCerca->selectAll();
    return finestra;
}

FiltroRicerca frmCercaSostituisci::Filtro() const
{
    FiltroRicerca f;
    if (ui_->optZona->isChecked())
        f.zona = impostazioni().ZonaCorrente;
    const std::pair<QCheckBox*, TipoTesto> tipi[] = {{ui_->chkStanze, TipoTesto::Stanza},
                                                     {ui_->chkMob, TipoTesto::Mob},
                                                     {ui_->chkOggetti, TipoTesto::Oggetto},
                                                     {ui_->chkNegozi, TipoTesto::Negozio}};
    for (const auto& [casella, tipo] : tipi)
        if (casella->isChecked())
            f.tipi << tipo;
    for (int i = 0; i < NumeroGruppiCampi; ++i)
        if (findChild<QCheckBox*>(QStringLiteral("chkCampo_%1").arg(i))->isChecked())
            f.gruppi << GruppoCampi(i);
    return f;
}

RichiestaSostituzione frmCercaSostituisci::Richiesta() const
{
    RichiestaSostituzione r;
    r.cerca = ui_->txtCerca->text();
    r.con = ui_->txtSostituisci->text();
    r.mantieniMaiuscole = ui_->chkMaiuscole->isChecked();
    r.filtro = Filtro();
    return r;
}

void frmCercaSostituisci::MostraRisultati(const QList<Risultato>& risultati, const QList<Modifica>& modifiche)
{
    const bool anteprima = !modifiche.isEmpty() || anteprima_;
    // The rows read the list of hits: they go before it changes.
    ui_->lstRisultati->clear();
    risultati_ = risultati;
    ui_->lstRisultati->setColumnHidden(3, !anteprima);
    QList<QTreeWidgetItem*> righe;
    righe.reserve(risultati.size());
    for (qsizetype i = 0; i < risultati_.size(); ++i) {
        const Risultato& r = risultati_.at(i);
        // A preview's hits come with their excerpts; a search's are made as
        // the rows are drawn.
        if (!anteprima) {
            righe << new RigaRisultato(risultati_, i);
            continue;
        }
        auto* riga = new QTreeWidgetItem({NomeElemento(r), r.campo, r.estratto, modifiche.at(i).dopo});
        riga->setData(0, Qt::UserRole, int(i));
        riga->setToolTip(ColonnaEstratto, r.estratto);
        riga->setFlags(riga->flags() | Qt::ItemIsUserCheckable);
        riga->setCheckState(0, Qt::Checked);
        riga->setToolTip(3, modifiche.at(i).dopo);
        righe << riga;
    }
    ui_->lstRisultati->addTopLevelItems(righe);
    if (!righe.isEmpty())
        ui_->lstRisultati->setCurrentItem(righe.first());
    const qsizetype n = risultati.size();
    ui_->lblEsito->setText(n == 0   ? QStringLiteral("Nessuna occorrenza trovata.")
                           : n == 1 ? QStringLiteral("1 occorrenza.")
                                    : QStringLiteral("%1 occorrenze.").arg(n));
    ui_->cmdSostituisci->setEnabled(anteprima && n > 0);
}

void frmCercaSostituisci::cmdCerca_Click()
{
    anteprima_.reset();
    // Nothing ticked finds nothing, not everything.
    const FiltroRicerca filtro = Filtro();
    if (filtro.tipi.isEmpty() || filtro.gruppi.isEmpty()) {
        MostraRisultati({}, {});
        return;
    }
    try {
        Database db(impostazioni().PercorsoDB);
        QList<Risultato> r = Cerca(db, ui_->txtCerca->text(), filtro, false);
        // The index has taken the last changes in: kept for the next search.
        db.commit();
        MostraRisultati(std::move(r), {});
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmCercaSostituisci::cmdAnteprima_Click()
{
    if (ui_->txtSostituisci->text().isEmpty()) {
        cmdCerca_Click();
        return;
    }
    const RichiestaSostituzione richiesta = Richiesta();
    if (richiesta.filtro.tipi.isEmpty() || richiesta.filtro.gruppi.isEmpty()) {
        cmdCerca_Click();
        return;
    }
    try {
        Database db(impostazioni().PercorsoDB);
        const QList<Modifica> modifiche = AnteprimaSostituzione(db, richiesta);
        db.commit();
        QList<Risultato> risultati;
        for (const Modifica& m : modifiche)
            risultati << m.risultato;
        anteprima_ = richiesta;
        MostraRisultati(risultati, modifiche);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmCercaSostituisci::cmdSostituisci_Click()
{
    if (!anteprima_)
        return;
    QList<Risultato> scelte;
    for (int i = 0; i < ui_->lstRisultati->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* riga = ui_->lstRisultati->topLevelItem(i);
        if (riga->checkState(0) == Qt::Checked)
            scelte << risultati_.at(riga->data(0, Qt::UserRole).toInt());
    }
    if (scelte.isEmpty()) {
        dialoghi().messaggio(this, QStringLiteral("Nessuna sostituzione spuntata."), TitoloAttenzione, Icona::Avviso);
        return;
    }
    EsitoSostituzione esito;
    try {
        // The text rules first, in a transaction left to roll back: a refused
        // replacement leaves everything as it was, the editors included.
        {
            Database prova(impostazioni().PercorsoDB);
            esito = Sostituisci(prova, *anteprima_, scelte);
        }
        if (!esito.rifiuti.isEmpty()) {
            dialoghi().messaggio(this,
                                 QStringLiteral("Nessuna sostituzione e' stata fatta: il testo nuovo non potrebbe "
                                                "andare nei file del mondo.\n\n") +
                                     esito.rifiuti.join(u'\n'),
                                 TitoloAttenzione, Icona::Avviso);
            return;
        }
        // The editor windows store what they show first: they would
        // otherwise write their old texts back over the new ones at their
        // next save.
        for (int m = 0; m < NumeroModuli; ++m)
            if (FinestraEditor* f = Finestra(Modulo(m)); f && f->isVisible() && !f->PrimaDiUscire())
                return;
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    // Sostituisci names the action itself.
    if (!Scrivi(this, QString(), [&](Database& db) {
            esito = Sostituisci(db, *anteprima_, scelte);
            return esito.rifiuti.isEmpty();
        }))
        return;
    // Every editor window reads its element again from the workspace.
    for (int m = 0; m < NumeroModuli; ++m)
        if (FinestraEditor* f = Finestra(Modulo(m)))
            f->Ricarica();
    const int fatte = esito.sostituzioni;
    cmdAnteprima_Click();
    ui_->lblEsito->setText(fatte == 1 ? QStringLiteral("Fatta 1 sostituzione.")
                                      : QStringLiteral("Fatte %1 sostituzioni.").arg(fatte));
}

void frmCercaSostituisci::lstRisultati_Activated(QTreeWidgetItem* riga)
{
    if (!riga)
        return;
    const Risultato& r = risultati_.at(riga->data(0, Qt::UserRole).toInt());
    MostraElemento(ModuloDi(r.tipo), r.vnum);
}

}  // namespace nolk
