/*
 * A single area-check window that lists the findings of a check of one zone or of all zones,
 * grouped by severity and filtered by code. Ricontrolla runs the check on a worker thread with its
 * own read-only database handle and dictionary. When that thread finishes, the findings replace
 * rilievi_ and mostra rebuilds the tree. Each finding row holds its index into rilievi_, and
 * rilievo maps rows back through it, so the tree is rebuilt every time rilievi_ changes. Opening a
 * finding shows its element in an editor. Repairing first asks every editor window to store its
 * edits, then applies each repair as an action of its own, reloads the editors and checks again.
 */
#include "utilities/check/frmControllo.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/finestra.h"
#include "search/ortografia.h"
#include "store/database.h"
#include "store/zone.h"
#include "ui_frmControllo.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <memory>
#include <utility>

namespace nolk {

namespace {

// The one window of the program: it is not a child of an editor window,
// since those hide whenever the builder moves to another one, and the
// builder works through the list across all of them.
QPointer<frmControllo> finestra;

constexpr int RuoloIndice = Qt::UserRole;  // the finding's place in the list, on each finding's row

// Heading of a severity group with its count: for example, Avviso with 3 gives "Avvisi (3)". Any
// value other than Errore or Avviso falls through to the Note heading.
QString TitoloGruppo(Gravita g, int quanti)
{
    switch (g) {
        case Gravita::Errore:
            return QStringLiteral("Errori (%1)").arg(quanti);
        case Gravita::Avviso:
            return QStringLiteral("Avvisi (%1)").arg(quanti);
        case Gravita::Nota:
            break;
    }
    return QStringLiteral("Note (%1)").arg(quanti);
}

// "stanza 1205", "zona 12", "caricamento" when the row has no room left.
QString Elemento(const Rilievo& r)
{
    QString testo = NomeTipoRilievo(r.tipo);
    if (r.vnum)
        testo += u' ' + QString::number(*r.vnum);
    return testo;
}

// The editor windows the shell has loaded (none when a test shows this
// window alone).
QList<FinestraEditor*> FinestreEditor()
{
    QList<FinestraEditor*> r;
    for (int i = 0; i < NumeroModuli; ++i)
        if (FinestraEditor* f = Finestra(static_cast<Modulo>(i)))
            r << f;
    return r;
}

}  // namespace

frmControllo::frmControllo(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmControllo>())
{
    ui_->setupUi(this);
    // The program ends with its editor windows, whether this one is open or
    // not.
    setAttribute(Qt::WA_QuitOnClose, false);
    QHeaderView* intestazione = ui_->treRilievi->header();
    intestazione->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    intestazione->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    intestazione->setStretchLastSection(true);
    intestazione->setObjectName(QStringLiteral("intestazioneRilievi"));
    intestazione->setAccessibleName(QStringLiteral("Colonne dei rilievi"));

    // Room for a message and its repair, so the list does not jump as the
    // current finding changes.
    ui_->lblMessaggio->setMinimumHeight(2 * ui_->lblMessaggio->fontMetrics().lineSpacing() + 4);
    // This entry carries no data, so its data reads as an empty string, which mostra takes as no
    // filter by code.
    ui_->cmbCodice->addItem(QStringLiteral("Tutti i codici"));
    for (const CodiceControllo& c : CodiciControllo()) {
        ui_->cmbCodice->addItem(c.codice, c.codice);
        ui_->cmbCodice->setItemData(ui_->cmbCodice->count() - 1, c.descrizione, Qt::ToolTipRole);
    }
    riempiZone();

    // Zone and spelling are inputs of the check, so changing either runs it again. Changing the
    // code only filters again the findings already read.
    connect(ui_->cmbZona, &QComboBox::currentIndexChanged, this, [this] { Ricontrolla(); });
    connect(ui_->cmbCodice, &QComboBox::currentIndexChanged, this, [this] { mostra(); });
    connect(ui_->chkOrtografia, &QCheckBox::toggled, this, [this] { Ricontrolla(); });
    connect(ui_->treRilievi, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* voce) { apri(voce); });
    // Both signals drive the buttons: Correggi depends on the selected rows, while Apri and the
    // message depend on the current one.
    connect(ui_->treRilievi, &QTreeWidget::itemSelectionChanged, this, &frmControllo::aggiornaComandi);
    connect(ui_->treRilievi, &QTreeWidget::currentItemChanged, this, &frmControllo::aggiornaComandi);
    connect(ui_->cmdRicontrolla, &QPushButton::clicked, this, &frmControllo::cmdRicontrolla_Click);
    connect(ui_->cmdCorreggi, &QPushButton::clicked, this, &frmControllo::cmdCorreggi_Click);
    connect(ui_->cmdApri, &QPushButton::clicked, this, &frmControllo::cmdApri_Click);
    connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::close);
    // Enter on a finding opens it, as a double click does, instead of
    // pressing the default button.
    ui_->treRilievi->installEventFilter(this);
    RifinisciFinestra(this);
    aggiornaComandi();
}

frmControllo::~frmControllo()
{
    // The check reads with a handle of its own: let it end before its
    // results have nowhere to go.
    if (lavoro_)
        lavoro_->wait();
}

// On first use this creates the single window, sized for the screen. Since the window has no
// parent, a post routine deletes it when the application ends. Later calls refill the zone list
// instead. Either way the current zone is selected, the window comes to the front and a check
// starts.
void frmControllo::Apri(QWidget* padre)
{
    Q_UNUSED(padre);
    if (!finestra) {
        finestra = new frmControllo(nullptr);
        DimensionaPerSchermo(finestra, {740, 500});
        // The static initialiser registers the post routine only once per process, even if the
        // window is created again later.
        static const bool registrato = [] {
            qAddPostRoutine([] { delete finestra.data(); });
            return true;
        }();
        Q_UNUSED(registrato);
    } else {
        // Refilling shows zones added or removed since the window opened, and riempiZone keeps the
        // chosen zone when it still exists.
        finestra->riempiZone();
    }
    finestra->scegliZona(impostazioni().ZonaCorrente);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
    finestra->Ricontrolla();
}

frmControllo* frmControllo::Aperta()
{
    return finestra.data();
}

void frmControllo::riempiZone()
{
    const std::optional<qint64> scelta = zonaScelta();
    QList<VoceElenco> zone;
    // If reading fails, the error is reported and the list holds only the final "Tutte le zone"
    // entry.
    try {
        Database db(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
        zone = ElencoZone(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
    // With signals blocked, clearing and refilling do not start a check on each change of index.
    QSignalBlocker blocco(ui_->cmbZona);
    ui_->cmbZona->clear();
    for (const VoceElenco& z : zone)
        ui_->cmbZona->addItem(EtichettaZona(z.chiave, z.testo).trimmed(), z.chiave);
    // This entry has no data, so zonaScelta returns nullopt for it, which the check takes as all
    // zones.
    ui_->cmbZona->addItem(QStringLiteral("Tutte le zone"));
    scegliZona(scelta);
}

void frmControllo::scegliZona(std::optional<qint64> zona)
{
    QSignalBlocker blocco(ui_->cmbZona);
    const int i = zona ? ui_->cmbZona->findData(*zona) : -1;
    // A zone that is not found, or no zone at all, falls to the last entry. For example, a deleted
    // zone 12 gives findData -1, so the index becomes count()-1, all zones.
    ui_->cmbZona->setCurrentIndex(i >= 0 ? i : ui_->cmbZona->count() - 1);
}

std::optional<qint64> frmControllo::zonaScelta() const
{
    const QVariant v = ui_->cmbZona->currentData();
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// Only one check runs at a time. A request made during a check sets ricontrollaDopo_, and the
// finished handler then starts one new check with the choices on screen, however many requests
// came in meanwhile.
void frmControllo::Ricontrolla()
{
    if (inCorso_) {
        ricontrollaDopo_ = true;
        return;
    }
    inCorso_ = true;
    const QString percorso = impostazioni().PercorsoDB;
    const std::optional<qint64> zona = zonaScelta();
    const bool ortografia = ui_->chkOrtografia->isChecked();
    // The worker writes into shared objects that the finished handler also holds, so they outlive
    // the worker's lambda.
    auto trovati = std::make_shared<QList<Rilievo>>();
    auto errore = std::make_shared<QString>();
    // The inputs are captured by value, so the worker reads nothing from the widgets.
    lavoro_ = QThread::create([percorso, zona, ortografia, trovati, errore] {
        try {
            // A dictionary of the check's own, with the builder's personal
            // words as nolk-cli reads them: the one the description boxes
            // use lives on the window's thread.
            std::unique_ptr<Ortografia> dizionario;
            if (ortografia)
                dizionario = std::make_unique<Ortografia>(PercorsoDizionarioPersonale(percorso));
            Database db(percorso, Database::Modo::SoloLettura);
            *trovati = ControllaZone(db, zona, true, dizionario.get());
        } catch (const std::exception& e) {
            *errore = QString::fromUtf8(e.what());
        }
    });
    // The handler frees the thread object later, clears the flags and pops the cursor pushed
    // below. If the check failed, trovati stays empty, so the list is cleared before the error is
    // shown.
    connect(lavoro_, &QThread::finished, this, [this, trovati, errore] {
        lavoro_->deleteLater();
        lavoro_ = nullptr;
        inCorso_ = false;
        QApplication::restoreOverrideCursor();
        rilievi_ = std::move(*trovati);
        mostra();
        if (!errore->isEmpty())
            dialoghi().messaggio(this, QStringLiteral("Il controllo dell'area non e' riuscito.\n\n(%1)").arg(*errore),
                                 QStringLiteral("Attenzione..."), Icona::Errore);
        if (std::exchange(ricontrollaDopo_, false))
            Ricontrolla();
    });
    // The busy cursor is pushed once per check and popped once in the finished handler.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ui_->lblRiepilogo->setText(QStringLiteral("Controllo in corso..."));
    aggiornaComandi();
    lavoro_->start();
}

// Rebuilds the tree from rilievi_ with three groups in the fixed order Errore, Avviso, Nota. Each
// group is present even when empty and holds only the rows that pass the code filter. Signals stay
// blocked during the rebuild, and aggiornaComandi runs once at the end.
void frmControllo::mostra()
{
    const QString codice = ui_->cmbCodice->currentData().toString();
    QTreeWidget* albero = ui_->treRilievi;
    const QSignalBlocker blocco(albero);
    albero->clear();
    QTreeWidgetItem* primo = nullptr;
    for (Gravita g : {Gravita::Errore, Gravita::Avviso, Gravita::Nota}) {
        auto* gruppo = new QTreeWidgetItem(albero);
        int quanti = 0;
        for (qsizetype i = 0; i < rilievi_.size(); ++i) {
            const Rilievo& r = rilievi_.at(i);
            if (r.gravita != g || (!codice.isEmpty() && r.codice != codice))
                continue;
            auto* voce = new QTreeWidgetItem(gruppo, {r.codice, Elemento(r), r.messaggio});
            // The row stores an index rather than a copy of the finding. The index holds only
            // until rilievi_ is replaced, and every replacement is followed by mostra.
            voce->setData(0, RuoloIndice, qlonglong(i));
            voce->setToolTip(2, r.messaggio);
            if (!primo)
                primo = voce;
            ++quanti;
        }
        gruppo->setText(0, TitoloGruppo(g, quanti));
        gruppo->setFirstColumnSpanned(true);
        QFont grassetto = gruppo->font(0);
        grassetto.setBold(true);
        gruppo->setFont(0, grassetto);
        gruppo->setExpanded(true);
    }
    // The first finding shown becomes current. With none shown, the first group heading becomes
    // current instead; it has no index, so Apri stays disabled.
    if (primo) {
        albero->setCurrentItem(primo);
    } else if (albero->topLevelItemCount() > 0) {
        albero->setCurrentItem(albero->topLevelItem(0));
    }
    // The summary counts every finding, not only those passing the code filter.
    QString riepilogo = RiepilogoRilievi(rilievi_);
    riepilogo[0] = riepilogo[0].toUpper();
    ui_->lblRiepilogo->setText(riepilogo + u'.');
    aggiornaComandi();
}

// Group headings carry no index, so they give null, as does an index outside the current list.
const Rilievo* frmControllo::rilievo(const QTreeWidgetItem* voce) const
{
    if (!voce)
        return nullptr;
    const QVariant v = voce->data(0, RuoloIndice);
    if (!v.isValid())
        return nullptr;
    const qsizetype i = v.toLongLong();
    return i >= 0 && i < rilievi_.size() ? &rilievi_.at(i) : nullptr;
}

// Findings of the rows now in the tree, in display order, so only those passing the code filter.
QList<Rilievo> frmControllo::rilieviMostrati() const
{
    QList<Rilievo> r;
    QTreeWidget* albero = ui_->treRilievi;
    for (int g = 0; g < albero->topLevelItemCount(); ++g)
        for (int i = 0; i < albero->topLevelItem(g)->childCount(); ++i)
            if (const Rilievo* f = rilievo(albero->topLevelItem(g)->child(i)))
                r << *f;
    return r;
}

// Correggi is enabled when any selected row has a repair, and Apri when the current row is a
// finding. While a check runs, both buttons, Ricontrolla and the zone list are off.
void frmControllo::aggiornaComandi()
{
    const Rilievo* corrente = rilievo(ui_->treRilievi->currentItem());
    bool riparabili = false;
    for (const QTreeWidgetItem* voce : ui_->treRilievi->selectedItems())
        if (const Rilievo* r = rilievo(voce); r && r->riparazione)
            riparabili = true;
    ui_->cmdApri->setEnabled(!inCorso_ && corrente);
    ui_->cmdCorreggi->setEnabled(!inCorso_ && riparabili);
    ui_->cmdRicontrolla->setEnabled(!inCorso_);
    ui_->cmbZona->setEnabled(!inCorso_);
    QString messaggio;
    if (corrente) {
        messaggio = corrente->messaggio;
        if (corrente->riparazione)
            messaggio += QStringLiteral("\nCorrezione: %1.").arg(corrente->riparazione->descrizione);
    }
    ui_->lblMessaggio->setText(messaggio);
}

void frmControllo::cmdRicontrolla_Click()
{
    Ricontrolla();
}

void frmControllo::cmdApri_Click()
{
    apri(ui_->treRilievi->currentItem());
}

void frmControllo::apri(QTreeWidgetItem* voce)
{
    const Rilievo* r = rilievo(voce);
    // Nothing is opened while a check is running, since rilievi_ is about to be replaced.
    if (!r || inCorso_)
        return;
    MostraElemento(r->apri, r->vnumDaAprire);
}

void frmControllo::cmdCorreggi_Click()
{
    QList<Riparazione> riparazioni;
    for (const QTreeWidgetItem* voce : ui_->treRilievi->selectedItems())
        if (const Rilievo* r = rilievo(voce); r && r->riparazione)
            riparazioni << *r->riparazione;
    if (riparazioni.isEmpty() || inCorso_)
        return;
    // The editor windows store what they show first, as moving to another
    // element would, and read the workspace again afterwards: none may save
    // back over a repair what it read before it.
    const QList<FinestraEditor*> editor = FinestreEditor();
    // If the builder cancels the question in any window, the repairs stop before any of them is
    // written.
    for (FinestraEditor* f : editor)
        if (!f->PrimaDiUscire())
            return;
    // Each repair is an action of its own.
    for (const Riparazione& r : riparazioni)
        if (ScriviAzione(this, QStringLiteral("Controllo dell'area: ") + r.descrizione,
                         [&r](Database& db) { return ApplicaRiparazione(db, r); }) == EsitoAzione::Fallita)
            break;
    for (FinestraEditor* f : editor)
        f->Ricarica();
    Ricontrolla();
}

// Returning true consumes Return and Enter, so they never reach the dialog's default button. Every
// other event goes to the base filter.
bool frmControllo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == ui_->treRilievi && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            apri(ui_->treRilievi->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace nolk
