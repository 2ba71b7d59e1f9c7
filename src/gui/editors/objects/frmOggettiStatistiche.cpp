/*
 * Searches the objects by the chosen filters, lists the results, shows a read-only detail of the
 * object picked in the list, and on a second page charts level against damage or AC for three
 * object kinds. Each search or detail opens its own Database on the configured path. The vnums of
 * the last search (`trovati_`) are highlighted in the chart. The chart's points (`punti_`) are
 * read once, the first time the chart is needed, and kept for the dialog's life. Picking a point
 * opens that object in its editor and closes the dialog when that succeeds.
 */
#include "editors/objects/frmOggettiStatistiche.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/controlli.h"
#include "editors/finestra.h"
#include "editors/graficopunti.h"
#include "objects/oggetti.h"
#include "objects/statistiche.h"
#include "objects/valori.h"
#include "rooms/procedure.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "ui_frmOggettiStatistiche.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QLocale>

namespace nolk {

namespace {

// What the chart page offers: a type of object and the figure set against
// its level.
struct VistaGrafico {
    // Caption of the chart's menu entry.
    const char* voce;
    // Object type code whose objects the view plots.
    qint64 tipo;
    // True plots the AC figure, false the average damage.
    bool armatura;
    // Caption of the vertical axis.
    const char* asseY;
};
// The menu captions are built in this order, so the chart's menu index selects the entry here; the
// same order gives the types read into `punti_`.
constexpr VistaGrafico VisteGrafico[] = {
    {"Armi: livello e danno", TipoArma, false, "Danno medio totale"},
    {"Armi da lancio: livello e danno", 6, false, "Danno medio totale"},
    {"Armature: livello e AC", 9, true, "AC totale"},
};

// The "all" entry takes index 0, so each label sits one place later than in its list: the first
// label is index 1. The filter indexes read in cmdCerca_Click include that shift.
void riempiFiltro(QComboBox* c, const QString& tutti, const QStringList& voci)
{
    c->addItem(tutti);
    c->addItems(voci);
    c->setCurrentIndex(0);
}

// Labels of a code list in its own order; the type list is a ListaCodici, which lacks the
// `etichette()` the bit lists offer.
QStringList etichette(const ListaCodici& lista)
{
    QStringList t;
    for (const VoceCodice& v : lista.voci())
        t << v.etichetta;
    return t;
}

// A figure with decimals only when it has them.
QString cifra(double n)
{
    // 'g' with 15 significant digits drops trailing zeros: 2.5 gives "2.5" and 3.0 gives "3". The
    // point is then swapped for the locale's, giving "2,5" where the comma is used.
    QString t = QString::number(n, 'g', 15);
    t.replace(u'.', QLocale().decimalPoint());
    return t;
}

}  // namespace

frmOggettiStatistiche::frmOggettiStatistiche(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmOggettiStatistiche>())
{
    ui_->setupUi(this);
    ui_->cmbClasse->addItems(ClassiStatistiche());
    riempiFiltro(ui_->cmbPosizione, QStringLiteral("TUTTE"), Vocabolario::PosizioniIndossabili().etichette());
    riempiFiltro(ui_->cmbProprieta1, QStringLiteral("TUTTE"), Vocabolario::ProprietaOggetto1().etichette());
    riempiFiltro(ui_->cmbTipo, QStringLiteral("TUTTI"), etichette(Vocabolario::TipiOggetto()));
    ui_->cmbAllineamento->addItems(AllineamentiStatistiche());
    riempiFiltro(ui_->cmbProprieta2, QStringLiteral("TUTTE"), Vocabolario::ProprietaOggetto2().etichette());
    ui_->cmbOrdina->addItems(OrdiniStatistiche());
    // These three lists get no "all" entry, so their first real entry is selected.
    for (QComboBox* c : {ui_->cmbClasse, ui_->cmbAllineamento, ui_->cmbOrdina})
        c->setCurrentIndex(0);

    QStringList viste;
    for (const VistaGrafico& v : VisteGrafico)
        viste << QString::fromLatin1(v.voce);
    // The chart's menu gets the captions in VisteGrafico order.
    grafico_ = new GraficoPunti(viste, QStringLiteral("statistiche_oggetti.png"), ui_->pagGrafico);
    ui_->layoutGrafico->addWidget(grafico_);
    connect(grafico_, &GraficoPunti::vistaScelta, this, &frmOggettiStatistiche::mostraGrafico);
    connect(grafico_, &GraficoPunti::puntoScelto, this, &frmOggettiStatistiche::apriOggetto);
    // Loads the chart only on the first visit to its page; later visits keep what is drawn.
    connect(ui_->tabPagine, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == ui_->tabPagine->indexOf(ui_->pagGrafico) && !punti_)
            mostraGrafico();
    });

    connect(ui_->cmdCerca, &QPushButton::clicked, this, &frmOggettiStatistiche::cmdCerca_Click);
    connect(ui_->cmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->lstOggetti, &QListWidget::currentRowChanged, this, &frmOggettiStatistiche::lstOggetti_Click);
    svuotaDettaglio();
    RifinisciFinestra(this);
    // The tab bar knows its height once the style has polished it.
    ensurePolished();
    DimensionaPerSchermo(this, {780, 560});
}

frmOggettiStatistiche::~frmOggettiStatistiche() = default;

void frmOggettiStatistiche::Apri(QWidget* padre)
{
    frmOggettiStatistiche f(padre);
    dialoghi().esegui(&f);
}

void frmOggettiStatistiche::cmdCerca_Click()
{
    // List and detail are emptied first, so a failed search leaves no earlier result on screen.
    SvuotaElenco(ui_->lstOggetti);
    svuotaDettaglio();
    FiltriStatistiche f;
    f.classe = ui_->cmbClasse->currentIndex();
    f.allineamento = ui_->cmbAllineamento->currentIndex();
    f.posizione = ui_->cmbPosizione->currentIndex();
    f.proprieta1 = ui_->cmbProprieta1->currentIndex();
    f.proprieta2 = ui_->cmbProprieta2->currentIndex();
    f.tipo = ui_->cmbTipo->currentIndex();
    // Keeps the order index inside the enum: -1 (no selection) becomes 0, and an index past
    // Procedura becomes Procedura.
    f.ordine = OrdineStatistiche(qBound(0, ui_->cmbOrdina->currentIndex(), int(OrdineStatistiche::Procedura)));
    try {
        Database db(impostazioni().PercorsoDB);
        QList<VoceElenco> voci;
        trovati_.clear();
        for (const OggettoTrovato& o : CercaOggetti(db, f)) {
            voci.append({o.vnum, o.corta});
            trovati_.insert(o.vnum);
        }
        RiempiElenco(ui_->lstOggetti, voci);
        // The highlight set is kept too, so mostraGrafico can reapply it once the chart is drawn
        // later.
        grafico_->evidenzia(trovati_);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmOggettiStatistiche::lstOggetti_Click()
{
    const std::optional<qint64> vnum = ChiaveCorrente(ui_->lstOggetti);
    // No current row, as after the list is emptied: the detail stays as it is.
    if (!vnum)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        mostra(db, *vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmOggettiStatistiche::svuotaDettaglio()
{
    // Labels named with "Did" at the end or "Did_" inside keep their text; every other label in
    // the detail frame is emptied.
    for (QLabel* l : ui_->fraDettaglio->findChildren<QLabel*>())
        if (!l->objectName().endsWith(QLatin1String("Did")) && !l->objectName().contains(QLatin1String("Did_")))
            l->clear();
}

void frmOggettiStatistiche::mostra(Database& db, qint64 vnum)
{
    // Every label is set, from an empty column too: nothing of the object
    // shown before stays on screen.
    svuotaDettaglio();
    const std::optional<Oggetto> o = TrovaOggetto(db, vnum);
    // An unknown vnum leaves the detail empty.
    if (!o)
        return;
    const auto incantesimo = [&db](qint64 n) { return NomeIncantesimo(db, n); };
    ui_->lblNome->setText(o->nomi + u' ');
    ui_->lblVnum->setText(QString::number(o->vnum));
    ui_->lblTipo->setText(Vocabolario::TipiOggetto().etichetta(o->tipo));
    ui_->lblCorta->setText(o->corta + u' ');
    QString posizioni;
    const ListaBit& pos = Vocabolario::PosizioniIndossabili();
    // One bracketed label for each set bit, in bit order.
    for (int bit = 0; bit < pos.bits(); ++bit)
        if (BitImpostato(o->indossabile, bit))
            posizioni += QStringLiteral(" [") + pos.etichetta(bit) + QStringLiteral("] ");
    ui_->lblPosEq->setText(posizioni);
    const auto nomi = [](qint64 valore, const ListaBit& lista) {
        QStringList t;
        for (int bit = 0; bit < lista.bits(); ++bit)
            if (BitImpostato(valore, bit))
                t << lista.etichetta(bit);
        return t.join(QStringLiteral(", "));
    };
    ui_->lblProprieta1->setText(nomi(o->flag, Vocabolario::ProprietaOggetto1()));
    ui_->lblProprieta2->setText(nomi(o->flag2, Vocabolario::ProprietaOggetto2()));

    // The explanation's corrections change only what this window shows; a
    // weapon is explained here without its break percentage.
    std::array<QString, 4> valori;
    for (size_t i = 0; i < 4; ++i)
        valori[i] = QString::number(o->valori[i]);
    // The values pass as text with the locale's decimal character.
    const Spiegazione s = SpiegaValori(o->tipo, valori, false, incantesimo, QLocale().decimalPoint().at(0));
    const std::array<QLabel*, 4> lblValori{ui_->lblValore_0, ui_->lblValore_1, ui_->lblValore_2, ui_->lblValore_3};
    for (size_t i = 0; i < 4; ++i)
        lblValori[i]->setText(s.valori[i]);
    ui_->lblSpiegaValori->setText(s.testo);

    // From type, values, wear positions and modifiers; the chart's points hold the same two
    // figures.
    const StatisticheOggetto stat = CalcolaStatistiche(o->tipo, o->valori, o->indossabile, o->modificatori);
    ui_->lblAC->setText(cifra(stat.armatura));
    ui_->lblDanno->setText(cifra(stat.danno));

    const std::array<QLabel*, NumeroSlotModificatori> slot{ui_->lblSlot_0, ui_->lblSlot_1, ui_->lblSlot_2,
                                                           ui_->lblSlot_3, ui_->lblSlot_4};
    // One label per modifier slot; the tooltip repeats the text so a text too long for the label
    // can be read whole.
    for (size_t i = 0; i < slot.size(); ++i) {
        const Modificatore& m = o->modificatori[i];
        slot[i]->setText(TestoModificatore(m.apply, m.valore, incantesimo, QStringLiteral(" - Nessuno")));
        slot[i]->setToolTip(slot[i]->text());
    }

    ui_->lblCosto->setText(QString::number(o->costo));
    ui_->lblAffitto->setText(QString::number(o->affitto));
    // The levels the object editor sets and the world file carries; the
    // older single level column is 0 for every object the editor made.
    ui_->lblLivello->setText(QStringLiteral("%1-%2").arg(o->livelloMin).arg(o->livelloMax));
    ui_->lblDurata->setText(QString::number(o->durata));
    const QStringList sessi{QStringLiteral("Neutrale"), QStringLiteral("Maschile"), QStringLiteral("Femminile")};
    // A sex code outside 0..2 shows a blank label.
    ui_->lblSesso->setText(o->sesso >= 0 && o->sesso <= 2 ? sessi.at(o->sesso) : QString());
    // The weight shown is the one PesoAssegnato derives from type, stored weight, tendency and the
    // first two values, not the stored weight alone.
    ui_->lblPeso->setText(
        QString::number(PesoAssegnato(o->tipo, o->peso, o->tendenzaPeso, o->valori[0], o->valori[1])));
    ui_->lblMprog->setText(o->mudprog.isEmpty() ? QStringLiteral("No") : QStringLiteral("Si"));
    // A procedure number of 0 means none is associated.
    ui_->lblProcedura->setText(o->procedura == 0 ? QStringLiteral("No")
                                                 : NomeProcedura(db, TipoElemento::Oggetto, o->procedura));
}

void frmOggettiStatistiche::mostraGrafico()
{
    // One read-only query covers the three view types. On failure `punti_` stays empty, so the
    // next call tries again.
    if (!punti_) {
        QList<qint64> tipi;
        for (const VistaGrafico& v : VisteGrafico)
            tipi << v.tipo;
        try {
            Database db(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
            punti_ = PuntiOggetti(db, tipi);
        } catch (const std::exception& e) {
            SegnalaErrore(this, e);
            return;
        }
    }
    // The same figures the detail shows as "AC totale" and "Danno medio
    // totale" for the object clicked in the results.
    const VistaGrafico& vista =
        VisteGrafico[std::clamp(grafico_->scelta()->currentIndex(), 0, int(std::size(VisteGrafico)) - 1)];
    const qint64 zona = impostazioni().ZonaCorrente;
    QList<PuntoGrafico> punti;
    for (const PuntoOggetto& o : std::as_const(*punti_))
        if (o.tipo == vista.tipo)
            punti.append({o.vnum, double(o.livello), vista.armatura ? o.armatura : o.danno,
                          QStringLiteral("%1 - %2").arg(o.vnum).arg(o.corta), o.zona == zona});
    grafico_->imposta(punti, QStringLiteral("Livello minimo"), QString::fromLatin1(vista.asseY));
    // Drawing the points anew drops the highlight, so the last search's vnums are marked again.
    grafico_->evidenzia(trovati_);
}

void frmOggettiStatistiche::apriOggetto(qint64 vnum)
{
    // The dialog closes only when the editor could show the object; otherwise it stays open.
    if (MostraElemento(Modulo::Oggetti, vnum))
        accept();
}

}  // namespace nolk
