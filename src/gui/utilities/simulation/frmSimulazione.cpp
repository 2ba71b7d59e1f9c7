/*
 * Dialog that runs SimulaReset on one zone's reset rows in a worker thread. It shows, for each mob
 * or object, averages and maxima in a table, and the per-reset trend of the selected rows in a
 * line chart. Choosing a zone reads its rows and fills the resets-per-day box and an explanation.
 * Simula reads the rows again, starts a QThread, and a 100 ms timer copies the atomic progress
 * counter to the bar. The worker writes calcolato_, which fine moves into esito_ only after the
 * thread is joined. Interrompi, reject and the destructor set the atomic stop flag and wait for
 * the thread.
 */
#include "utilities/simulation/frmSimulazione.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "ui_frmSimulazione.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QThread>
#include <QTimer>
#include <QValueAxis>

namespace nolk {

namespace {

// Table column indices in display order, with NumeroColonne last as the count.
enum Colonna { Elemento, Media, Massimo, MediaStanza, MassimoStanza, Entrati, Limiti, Oltre, NumeroColonne };

// The chart shows at most this many rows at once: more lines than colours
// tell nothing apart.
constexpr int RigheNelGrafico = 10;

QString Decimale(double v)
{
    // Two decimals in the default locale's format, for example 2,50 where the comma is the decimal
    // separator.
    return QLocale().toString(v, 'f', 2);
}

QTableWidgetItem* Cella(const QString& testo, bool numero)
{
    // Numeric cells are right-aligned so their digits line up.
    auto* c = new QTableWidgetItem(testo);
    if (numero)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QString TestoLimiti(const EsitoElemento& x)
{
    // A limit of zero or less reads as none: both set give "mondo 5, stanza 1", neither gives an
    // empty text.
    QStringList t;
    if (x.limiteMondo > 0)
        t << QStringLiteral("mondo %1").arg(x.limiteMondo);
    if (x.limiteStanza > 0)
        t << QStringLiteral("stanza %1").arg(x.limiteStanza);
    return t.join(QStringLiteral(", "));
}

// What the zone's reset time and mode mean for the simulation.
QString SpiegaReset(const ResetZona& r)
{
    // The count comes from ResetInUnGiorno even when no minutes are given, as the second message
    // says.
    const int giorno = ResetInUnGiorno(r.minutiReset);
    QString t =
        r.minutiReset > 0
            ? QStringLiteral("Minuti per reset: %1, un giorno di gioco sono %2 reset.").arg(r.minutiReset).arg(giorno)
            : QStringLiteral("Minuti per reset non indicati: un giorno di gioco si conta di %1 reset.").arg(giorno);
    // Only these two modes add a note; any other mode adds nothing here.
    if (r.modalita == ResetMai)
        t += QStringLiteral(" Modalita' \"Mai\": la zona viene caricata una volta sola e mai ripristinata.");
    else if (r.modalita == ResetAreaVuota)
        t += QStringLiteral(
            " La modalita' \"Solo ad area vuota\" si simula come \"Sempre\": nella zona non ci sono "
            "giocatori.");
    // These are the counts of mob and object load rows read for the zone.
    t += QStringLiteral(" Caricamenti: %1 di mob, %2 di oggetti.").arg(r.mob.size()).arg(r.oggetti.size());
    return t;
}

}  // namespace

frmSimulazione::frmSimulazione(QWidget* parent, std::optional<qint64> zona)
    : QDialog(parent), ui_(std::make_unique<Ui::frmSimulazione>())
{
    ui_->setupUi(this);

    auto* chart = new QChart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(2, 2, 2, 2));
    // The chart is built in code and added as the splitter's second pane, after the table; both
    // panes get equal stretch.
    grafico_ = new QChartView(chart, ui_->splRisultati);
    grafico_->setObjectName(QStringLiteral("grfAndamento"));
    grafico_->setRenderHint(QPainter::Antialiasing);
    grafico_->setAccessibleName(QStringLiteral("Andamento nel tempo delle righe scelte"));
    grafico_->setFocusPolicy(Qt::NoFocus);
    grafico_->setMinimumHeight(160);
    ui_->splRisultati->addWidget(grafico_);
    ui_->splRisultati->setStretchFactor(0, 1);
    ui_->splRisultati->setStretchFactor(1, 1);

    QTableWidget* t = ui_->tblRisultati;
    t->setColumnCount(NumeroColonne);
    t->setHorizontalHeaderLabels({QStringLiteral("Mob o oggetto"), QStringLiteral("Mondo"), QStringLiteral("Max mondo"),
                                  QStringLiteral("Stanza"), QStringLiteral("Max stanza"), QStringLiteral("Entrati"),
                                  QStringLiteral("Massimi dei caricamenti"), QStringLiteral("Oltre")});
    t->horizontalHeaderItem(Media)->setToolTip(QStringLiteral("Quanti nel mondo dopo l'ultimo reset, in media"));
    t->horizontalHeaderItem(Massimo)->setToolTip(QStringLiteral("Il massimo nel mondo dopo l'ultimo reset"));
    t->horizontalHeaderItem(MediaStanza)
        ->setToolTip(QStringLiteral("Quanti nella stanza che ne ha di piu' dopo l'ultimo reset, in media"));
    t->horizontalHeaderItem(MassimoStanza)->setToolTip(QStringLiteral("Il massimo in una stanza dopo l'ultimo reset"));
    t->horizontalHeaderItem(Entrati)->setToolTip(QStringLiteral("Quanti ne sono entrati in gioco in tutto, in media"));
    // Every column fits its contents except the name column, which takes the spare width.
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(Elemento, QHeaderView::Stretch);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setAccessibleName(QStringLiteral("Colonne dei risultati"));

    // If the read fails, the error is shown and the combo stays empty; with no current index,
    // Simula does nothing.
    try {
        Database db(impostazioni().PercorsoDB);
        for (const VoceElenco& z : ElencoZone(db))
            ui_->cmbZona->addItem(EtichettaZona(z.chiave, z.testo), z.chiave);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
    // Selects the given zone, or else the current one. findData gives -1 for a key not in the
    // list, which std::max turns into the first zone.
    const int scelta = ui_->cmbZona->findData(zona.value_or(impostazioni().ZonaCorrente));
    ui_->cmbZona->setCurrentIndex(std::max(0, scelta));

    orologio_ = new QTimer(this);
    orologio_->setInterval(100);
    // Only the GUI thread touches the bar; the worker just stores fatte_, which this poll reads.
    connect(orologio_, &QTimer::timeout, this, [this] { ui_->barAvanzamento->setValue(fatte_.load()); });
    // Connected after the combo is filled, so adding items fires no reads; the explicit call below
    // reads once.
    connect(ui_->cmbZona, &QComboBox::currentIndexChanged, this, &frmSimulazione::cmbZona_Click);
    connect(ui_->cmdSimula, &QPushButton::clicked, this, &frmSimulazione::cmdSimula_Click);
    connect(ui_->cmdInterrompi, &QPushButton::clicked, this, &frmSimulazione::cmdInterrompi_Click);
    connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(t, &QTableWidget::itemSelectionChanged, this, &frmSimulazione::tblRisultati_Click);
    cmbZona_Click();
    RifinisciFinestra(this);
    // A spin box types into a box of its own, which a screen reader names
    // after the spin box.
    for (QLabel* etichetta : findChildren<QLabel*>())
        if (auto* s = qobject_cast<QSpinBox*>(etichetta->buddy()))
            if (auto* casella = s->findChild<QLineEdit*>())
                casella->setAccessibleName(etichetta->text().remove(u'&').remove(u':'));
    DimensionaPerSchermo(this, {780, 560});
    // The chart needs more room than the few rows of a small zone.
    ui_->splRisultati->setSizes({170, 260});
}

// The worker lambda captures this and writes calcolato_, so it must be stopped and joined before
// the members go.
frmSimulazione::~frmSimulazione()
{
    interrompi_ = true;
    aspetta();
}

void frmSimulazione::Apri(QWidget* padre)
{
    // The dialog lives on the stack for the length of dialoghi().esegui.
    frmSimulazione f(padre);
    dialoghi().esegui(&f);
}

void frmSimulazione::Apri(QWidget* padre, qint64 zona)
{
    frmSimulazione f(padre, zona);
    dialoghi().esegui(&f);
}

void frmSimulazione::cmbZona_Click()
{
    // Emptied first, so with no zone or a failed read the explanation and the spin box start from
    // default rows.
    righe_ = {};
    if (ui_->cmbZona->currentIndex() >= 0) {
        try {
            Database db(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
            righe_ = LeggiResetZona(db, ui_->cmbZona->currentData().toLongLong());
        } catch (const std::exception& e) {
            SegnalaErrore(this, e);
        }
    }
    ui_->spnReset->setValue(ResetInUnGiorno(righe_.minutiReset));
    ui_->lblGiorno->setText(ui_->cmbZona->currentIndex() >= 0 ? SpiegaReset(righe_) : QString());
}

void frmSimulazione::cmdSimula_Click()
{
    // thread_ is non-null while a run is in progress, so a second click does nothing until it
    // ends.
    if (thread_ || ui_->cmbZona->currentIndex() < 0)
        return;
    // The rows are read again: the builder may have changed them since the
    // zone was chosen.
    try {
        Database db(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
        righe_ = LeggiResetZona(db, ui_->cmbZona->currentData().toLongLong());
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    ParametriSimulazione p;
    p.reset = ui_->spnReset->value();
    p.prelievo = ui_->spnPrelievo->value();
    p.uccisioni = ui_->spnUccisioni->value();
    p.prove = ui_->spnProve->value();
    p.seme = static_cast<quint64>(ui_->spnSeme->value());
    fatte_ = 0;
    interrompi_ = false;
    // Called on the worker thread: it stores the completed count and returns false once
    // interrompi_ is set.
    p.avanzamento = [this](int fatte) {
        fatte_ = fatte;
        return !interrompi_.load();
    };
    ui_->barAvanzamento->setRange(0, p.prove);
    ui_->barAvanzamento->setValue(0);
    ui_->fraParametri->setEnabled(false);
    ui_->cmdSimula->setEnabled(false);
    ui_->cmdInterrompi->setEnabled(true);
    ui_->cmdInterrompi->setFocus();
    // The lambda copies righe_ and p, so a zone change during the run cannot touch the worker's
    // input; only calcolato_ is shared, and it is read after the join.
    thread_ = QThread::create([this, righe = righe_, p] { calcolato_ = SimulaReset(righe, p); });
    // finished is emitted on the worker thread; since this dialog lives on the GUI thread, fine
    // runs there through a queued connection.
    connect(thread_, &QThread::finished, this, &frmSimulazione::fine);
    orologio_->start();
    thread_->start();
}

void frmSimulazione::cmdInterrompi_Click()
{
    // Only sets the flag; the worker sees it at its next progress call, and fine follows when it
    // returns.
    interrompi_ = true;
}

void frmSimulazione::aspetta()
{
    if (!thread_)
        return;
    // Joining before delete is needed, because deleting a QThread that is still running is not
    // allowed; the timer stops with it.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    orologio_->stop();
}

void frmSimulazione::fine()
{
    if (!thread_)
        return;  // the window was closed and already waited for the runs
    aspetta();
    // Moved only after aspetta has joined the worker, so the worker is no longer writing
    // calcolato_ when it is read.
    esito_ = std::move(calcolato_);
    calcolato_ = {};
    // The bar ends at the count the result reports in esito_.prove.
    ui_->barAvanzamento->setValue(esito_.prove);
    ui_->fraParametri->setEnabled(true);
    ui_->cmdSimula->setEnabled(true);
    ui_->cmdInterrompi->setEnabled(false);
    mostraRisultati();
    ui_->tblRisultati->setFocus();
    emit simulazioneFinita();
}

void frmSimulazione::reject()
{
    interrompi_ = true;
    aspetta();
    QDialog::reject();
}

void frmSimulazione::mostraRisultati()
{
    QTableWidget* t = ui_->tblRisultati;
    // Blocking the table's signals keeps the filling and selectRow from rebuilding the chart for
    // each change; the call at the end rebuilds it once.
    const QSignalBlocker blocco(t);
    t->clearContents();
    t->setRowCount(static_cast<int>(esito_.elementi.size()));
    nomi_.clear();
    try {
        Database db(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
        // Names are read once per result into nomi_, in the same order as the rows; the chart
        // legend reuses them.
        for (const EsitoElemento& x : esito_.elementi)
            nomi_ << (x.tipo == TipoSimulato::Mob ? QStringLiteral("Mob ") + DescrizioneMob(db, x.vnum)
                                                  : QStringLiteral("Oggetto ") + DescrizioneOggetto(db, x.vnum));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    QFont marcato = t->font();
    marcato.setBold(true);
    for (int r = 0; r < t->rowCount(); ++r) {
        const EsitoElemento& x = esito_.elementi[r];
        t->setItem(r, Elemento, Cella(nomi_[r], false));
        t->setItem(r, Media, Cella(Decimale(x.media), true));
        t->setItem(r, Massimo, Cella(QString::number(x.massimo), true));
        t->setItem(r, MediaStanza, Cella(Decimale(x.mediaStanza), true));
        t->setItem(r, MassimoStanza, Cella(QString::number(x.massimoStanza), true));
        t->setItem(r, Entrati, Cella(Decimale(x.entrati), true));
        t->setItem(r, Limiti, Cella(TestoLimiti(x), false));
        t->setItem(r, Oltre, Cella(x.oltreMassimo() ? QStringLiteral("Si") : QString(), false));
        // A row over its maximum is marked dark red and bold in every column, not only in the
        // Oltre column.
        if (x.oltreMassimo())
            for (int c = 0; c < NumeroColonne; ++c) {
                t->item(r, c)->setForeground(QColor(Qt::red).darker(130));
                t->item(r, c)->setFont(marcato);
            }
    }
    if (t->rowCount() > 0)
        t->selectRow(0);
    tblRisultati_Click();
}

void frmSimulazione::tblRisultati_Click()
{
    QChart* chart = grafico_->chart();
    // The chart is rebuilt from scratch on each selection change: the old series and axes are
    // removed first.
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a);
    QList<int> righe;
    for (const QModelIndex& i : ui_->tblRisultati->selectionModel()->selectedRows())
        righe << i.row();
    // Sorting means the first ten rows in table order are charted, whatever order they were
    // selected in.
    std::sort(righe.begin(), righe.end());
    righe = righe.mid(0, RigheNelGrafico);
    if (righe.isEmpty() || esito_.elementi.empty()) {
        chart->setTitle(QString());
        return;
    }
    chart->setTitle(QStringLiteral("Quanti nel mondo dopo ogni reset, in media su %1 prove").arg(esito_.prove));
    auto* asseX = new QValueAxis(chart);
    asseX->setTitleText(QStringLiteral("Reset"));
    // A tick on whole resets: every one for a short day, else every 5, 10,
    // 20, 50, ... so that about ten are labelled.
    asseX->setLabelFormat(QStringLiteral("%.0f"));
    // A run of a single reset still gets an axis from 1 to 2.
    asseX->setRange(1, std::max(2, esito_.reset));
    asseX->setTickType(QValueAxis::TicksDynamic);
    // With the anchor at 0, ticks fall on multiples of the step: 5, 10, 15 and so on.
    asseX->setTickAnchor(0);
    double passo = 1;
    for (const double p : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0})
        if ((esito_.reset - 1) / p <= 10) {
            passo = p;
            break;
        }
    asseX->setTickInterval(passo);
    auto* asseY = new QValueAxis(chart);
    asseY->setTitleText(QStringLiteral("Copie"));
    chart->addAxis(asseX, Qt::AlignBottom);
    chart->addAxis(asseY, Qt::AlignLeft);
    // Starting at 1 gives the Y axis a top of at least ceil(1.1), which is 2, even when all
    // averages are 0.
    double cima = 1;
    for (int r : righe) {
        const EsitoElemento& x = esito_.elementi[r];
        auto* serie = new QLineSeries(chart);
        serie->setName(nomi_.value(r));
        QList<QPointF> punti;
        punti.reserve(static_cast<qsizetype>(x.andamento.size()));
        for (size_t k = 0; k < x.andamento.size(); ++k) {
            // Sample k is plotted at reset k + 1, so the first sample sits on reset 1, where the X
            // axis starts.
            punti.append(QPointF(double(k + 1), x.andamento[k]));
            cima = std::max(cima, x.andamento[k]);
        }
        serie->replace(punti);
        chart->addSeries(serie);
        serie->attachAxis(asseX);
        serie->attachAxis(asseY);
    }
    // Leaves about 10% headroom: a peak of 7.3 gives 8.03, rounded up to 9, before
    // applyNiceNumbers may widen it further.
    asseY->setRange(0, std::ceil(cima * 1.1));
    asseY->applyNiceNumbers();
    asseY->setLabelFormat(QStringLiteral("%g"));
}

}  // namespace nolk
