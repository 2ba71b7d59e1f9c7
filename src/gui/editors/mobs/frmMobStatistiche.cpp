/*
 * Searches the workspace database for mobs that pass the chosen filters, lists them, shows every
 * value of the mob picked in the list, and plots all mobs on a chart. Filters go through
 * CmdQuery_Click into a FiltriMob for CercaMob. The vnums found are kept in trovati_ so the chart
 * can highlight them whenever it is built. The chart's points are read once, the first time the
 * chart tab or a view is shown, and are then cached in punti_. Each action opens its own Database
 * from the configured path and reports any exception in a message.
 */
#include "editors/mobs/frmMobStatistiche.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/controlli.h"
#include "editors/finestra.h"
#include "editors/graficopunti.h"
#include "mobs/calcoli.h"
#include "mobs/mob.h"
#include "rooms/procedure.h"
#include "store/database.h"
#include "ui_frmMobStatistiche.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

namespace nolk {

namespace {

// First entry of every filter list; index 0 means "no filter", which scelta relies on.
const QString Tutte = QStringLiteral("TUTTE");
const QString Tutti = QStringLiteral("TUTTI");

// Entry k names bit k-1, so CmdQuery_Click turns the chosen index back into a bit number by
// subtracting 1.
void riempiBit(QComboBox* c, const ListaBit& lista, int quanti)
{
    c->addItem(Tutte);
    for (int bit = 0; bit < quanti; ++bit)
        c->addItem(lista.etichetta(bit));
}

// With da equal to 1, entry k shows the number k, so CmdQuery_Click uses the index itself as the
// minimum level or attack count.
void riempiNumeri(QComboBox* c, int da, int a)
{
    c->addItem(Tutti);
    for (int n = da; n <= a; ++n)
        c->addItem(QString::number(n));
}

// The entry chosen in a filter list; nothing for the first, "no filter".
std::optional<int> scelta(const QComboBox* c)
{
    return c->currentIndex() >= 1 ? std::optional(c->currentIndex()) : std::nullopt;
}

// Lists each of the first `quanti` bits set in `valore`, keyed by bit number; for example, a value
// of 5 lists bits 0 and 2.
void mostraBit(QListWidget* lista, qint64 valore, const ListaBit& bit, int quanti)
{
    QList<VoceElenco> voci;
    for (int b = 0; b < quanti; ++b)
        if (BitImpostato(valore, b))
            voci.append({b, bit.etichetta(b)});
    RiempiElenco(lista, voci);
}

}  // namespace

frmMobStatistiche::frmMobStatistiche(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmMobStatistiche>())
{
    ui_->setupUi(this);

    // CmdQuery_Click takes race entry k as race code k-1.
    ui_->cmbRazza->addItem(Tutte);
    for (const VoceCodice& v : Vocabolario::Razze().voci())
        ui_->cmbRazza->addItem(v.etichetta);
    ui_->cmbClasse->addItem(Tutte);
    // Class entry k becomes class code k+20 in CmdQuery_Click; for example, "Mago" is entry 1, so
    // code 21.
    for (const char* classe : {"Mago", "Guerriero", "Chierico", "Ladro", "Druido", "Monaco", "Barbaro", "Paladino",
                               "Ranger", "Psionico", "Necromante"})
        ui_->cmbClasse->addItem(QString::fromLatin1(classe));
    riempiNumeri(ui_->cmbLivello, 1, 70);
    // Alignment entries are read back from their text rather than their index, so "-350" filters
    // from -350.
    ui_->cmbAllineamento->addItem(Tutti);
    for (const char* a : {"-900", "-600", "-350", "0", "350", "600", "900"})
        ui_->cmbAllineamento->addItem(QString::fromLatin1(a));
    riempiNumeri(ui_->cmbAttacchi, 1, 10);
    riempiBit(ui_->cmbProprieta1, Vocabolario::ProprietaMob1(), 32);
    riempiBit(ui_->cmbProprieta2, Vocabolario::ProprietaMob2(), 26);
    riempiBit(ui_->cmbAlterazioni1, Vocabolario::Alterazioni1(), 32);
    riempiBit(ui_->cmbAlterazioni2, Vocabolario::Alterazioni2(), 26);
    riempiBit(ui_->cmbResistenze, Vocabolario::CategorieDanno(), 22);
    riempiBit(ui_->cmbImmunita, Vocabolario::CategorieDanno(), 22);
    riempiBit(ui_->cmbSuscettibilita, Vocabolario::CategorieDanno(), 22);
    for (const char* o :
         {"Vnum", "Livello", "Attacchi", "Thac0", "Armatura", "Punti ferita", "Monete", "Esperienza", "Razza", "Clan"})
        ui_->CmbOrder->addItem(QString::fromLatin1(o));
    // The longest label sets the width of a filter list otherwise; the
    // four columns share the dialog's width instead.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
    }
    // The values of a mob can be long: they take the room there is rather
    // than widen the dialog.
    for (QLabel* l : ui_->fraDettaglio->findChildren<QLabel*>())
        if (!l->objectName().endsWith(QLatin1String("Titolo")))
            l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());

    // The order of the views is the vista index in mostraGrafico: 0 hit points, 1 damage per
    // round, 2 experience.
    grafico_ = new GraficoPunti({QStringLiteral("Livello e punti ferita"), QStringLiteral("Livello e danno per round"),
                                 QStringLiteral("Livello ed esperienza")},
                                QStringLiteral("statistiche_mob.png"), ui_->pagGrafico);
    ui_->layoutGrafico->addWidget(grafico_);
    connect(grafico_, &GraficoPunti::vistaScelta, this, &frmMobStatistiche::mostraGrafico);
    connect(grafico_, &GraficoPunti::puntoScelto, this, &frmMobStatistiche::apriMob);
    // The chart's data is read only when its tab is first shown, not when the dialog opens; the
    // punti_ check stops a second read.
    connect(ui_->tabPagine, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == ui_->tabPagine->indexOf(ui_->pagGrafico) && !punti_)
            mostraGrafico();
    });

    connect(ui_->CmdQuery, &QPushButton::clicked, this, &frmMobStatistiche::CmdQuery_Click);
    connect(ui_->CmdEsci, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->lstMob, &QListWidget::currentRowChanged, this, &frmMobStatistiche::lstMob_Click);
    ListaGuida(ui_->lstMob);
    RifinisciFinestra(this);
    // The detail of a mob needs the room its values take: as wide as the
    // smallest screen allows, the filters above and the results beside. The
    // tab bar knows its height once the style has polished it.
    ensurePolished();
    DimensionaPerSchermo(this, {760, 540});
}

frmMobStatistiche::~frmMobStatistiche() = default;

// The dialog lives on the stack for the call to esegui, so each opening starts with fresh filters
// and no cached chart data.
void frmMobStatistiche::Apri(QWidget* padre)
{
    frmMobStatistiche f(padre);
    dialoghi().esegui(&f);
}

// Value labels are cleared, but the "Titolo" labels that name them are kept; every list inside the
// detail frame is emptied.
void frmMobStatistiche::svuotaDettaglio()
{
    for (QLabel* l : ui_->fraDettaglio->findChildren<QLabel*>())
        if (!l->objectName().endsWith(QLatin1String("Titolo")))
            l->clear();
    for (QListWidget* l : ui_->fraDettaglio->findChildren<QListWidget*>())
        SvuotaElenco(l);
}

void frmMobStatistiche::CmdQuery_Click()
{
    // The results and the detail are cleared before the search, so a failed search leaves nothing
    // from the previous one on screen.
    SvuotaElenco(ui_->lstMob);
    svuotaDettaglio();
    FiltriMob filtri;
    if (const std::optional<int> k = scelta(ui_->cmbRazza))
        filtri.razza = *k - 1;
    if (const std::optional<int> k = scelta(ui_->cmbClasse))
        filtri.classe = *k + 20;
    if (const std::optional<int> k = scelta(ui_->cmbLivello))
        filtri.livelloMinimo = *k;
    if (scelta(ui_->cmbAllineamento))
        filtri.allineamentoMinimo = LeggiIntero(ui_->cmbAllineamento->currentText());
    if (const std::optional<int> k = scelta(ui_->cmbAttacchi))
        filtri.attacchiMinimo = *k;
    const QComboBox* bit[] = {ui_->cmbProprieta1, ui_->cmbProprieta2, ui_->cmbAlterazioni1,  ui_->cmbAlterazioni2,
                              ui_->cmbResistenze, ui_->cmbImmunita,   ui_->cmbSuscettibilita};
    // The order of bit[] must match filtri.bit: properties 1 and 2, alterations 1 and 2,
    // resistances, immunities, susceptibilities.
    for (size_t i = 0; i < filtri.bit.size(); ++i)
        if (const std::optional<int> k = scelta(bit[i]))
            filtri.bit[i] = *k - 1;
    try {
        Database db(impostazioni().PercorsoDB);
        const QList<VoceElenco> trovati =
            CercaMob(db, filtri, static_cast<OrdineMob>(std::max(0, ui_->CmbOrder->currentIndex())));
        RiempiElenco(ui_->lstMob, trovati);
        // The found vnums are kept so that a chart built later by mostraGrafico highlights the
        // same mobs.
        trovati_.clear();
        for (const VoceElenco& v : trovati)
            trovati_.insert(v.chiave);
        grafico_->evidenzia(trovati_);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmMobStatistiche::lstMob_Click()
{
    const std::optional<qint64> vnum = ChiaveCorrente(ui_->lstMob);
    // No current row, for example right after the list was emptied: the detail is left as it is.
    if (!vnum)
        return;
    std::optional<Mob> m;
    QString procedura = QStringLiteral("No");
    try {
        Database db(impostazioni().PercorsoDB);
        m = TrovaMob(db, *vnum);
        // A procedure of 0 shows "No". Otherwise the number is shown unless a catalogue entry with
        // that number supplies a name; with several matches, the last one wins.
        if (m && m->procedura != 0) {
            procedura = QString::number(m->procedura);
            for (const VoceProcedura& p : CatalogoProcedure(db, TipoElemento::Mob))
                if (p.numero == m->procedura)
                    procedura = p.nome;
        }
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        // On a read error the previous mob's detail stays on screen.
        return;
    }
    svuotaDettaglio();
    // The vnum no longer has a mob: the detail stays empty.
    if (!m)
        return;
    // Every field is set, from an empty column too, so nothing of the mob
    // shown before stays on screen.
    const auto n = [](qint64 v) { return QString::number(v); };
    ui_->lblNome->setText(m->nomi);
    ui_->lblVnum->setText(n(m->vnum));
    ui_->lblCorta->setText(m->corta);
    ui_->lblLivello->setText(n(m->livello));
    ui_->lblAttacchi->setText(n(m->attacchi));
    ui_->lblThac0->setText(n(m->modificatoreColpire));
    ui_->lblCA->setText(n(m->modificatoreCA));
    ui_->lblPF->setText(n(m->modificatorePF));
    ui_->lblMonete->setText(n(m->monete));
    ui_->lblBonusPE->setText(n(m->bonusEsperienza));
    // Experience is derived from the level and the bonus, shown beside the stored bonus.
    ui_->lblPECalcolati->setText(n(EsperienzaCalcolata(m->livello, m->bonusEsperienza)));
    mostraBit(ui_->lstResistenze, m->resistenze, Vocabolario::CategorieDanno(), 22);
    mostraBit(ui_->lstImmunita, m->immunita, Vocabolario::CategorieDanno(), 22);
    mostraBit(ui_->lstSuscettibilita, m->suscettibilita, Vocabolario::CategorieDanno(), 22);
    mostraBit(ui_->lstProprieta1, m->proprieta1, Vocabolario::ProprietaMob1(), 32);
    mostraBit(ui_->lstProprieta2, m->proprieta2, Vocabolario::ProprietaMob2(), 26);
    mostraBit(ui_->lstAlterazioni1, m->alterazioni1, Vocabolario::Alterazioni1(), 32);
    mostraBit(ui_->lstAlterazioni2, m->alterazioni2, Vocabolario::Alterazioni2(), 26);
    // Lowercase race label followed by its code; for example, code 3 gives "<label> (3)".
    ui_->lblRazza->setText(Vocabolario::Razze().etichetta(m->razza).toLower() + QStringLiteral(" (") + n(m->razza) +
                           u')');
    ui_->lblSesso->setText(Vocabolario::LettereSesso().etichetta(m->sesso));
    ui_->lblClan->setText(n(m->clan));
    ui_->lblAllineamento->setText(n(m->allineamento));
    ui_->lblProcedura->setText(procedura);
    ui_->lblMProg->setText(m->mudprog.isEmpty() ? QStringLiteral("No") : QStringLiteral("Si"));
    ui_->lblNdadi->setText(n(m->dadi));
    ui_->lblFdadi->setText(n(m->facce));
    ui_->lblBdadi->setText(n(m->bonusDanno));
    // Average damage per attack comes from dice, faces and bonus; the per-round figure also takes
    // the attack count.
    ui_->lblDannoAttacco->setText(TestoDanno(DannoMedioAttacco(m->dadi, m->facce, m->bonusDanno)));
    ui_->lblDannoRound->setText(TestoDanno(DannoMedioRound(m->dadi, m->facce, m->bonusDanno, m->attacchi)));
}

void frmMobStatistiche::mostraGrafico()
{
    // Points are read once, read-only, and reused by every later view. After a failed read punti_
    // stays empty, so the next view tries again.
    if (!punti_) {
        try {
            Database db(impostazioni().PercorsoDB, Database::Modo::SoloLettura);
            punti_ = PuntiMob(db);
        } catch (const std::exception& e) {
            SegnalaErrore(this, e);
            return;
        }
    }
    // The same figures the detail shows for the mob clicked in the results.
    const int vista = grafico_->scelta()->currentIndex();
    // Points of the current zone carry true in their last field.
    const qint64 zona = impostazioni().ZonaCorrente;
    QList<PuntoGrafico> punti;
    punti.reserve(punti_->size());
    for (const PuntoMob& m : std::as_const(*punti_)) {
        // View 1 plots damage per round, view 2 experience, and any other index hit points.
        const double y = vista == 1 ? double(m.dannoRound) : vista == 2 ? double(m.esperienza) : double(m.puntiFerita);
        punti.append(
            {m.vnum, double(m.livello), y, QStringLiteral("%1 - %2").arg(m.vnum).arg(m.corta), m.zona == zona});
    }
    static const QString assiY[] = {QStringLiteral("Modif. PF"), QStringLiteral("Danno medio a round"),
                                    QStringLiteral("PE calcolati")};
    // The clamp keeps an out-of-range view index from reading past the three axis titles.
    grafico_->imposta(punti, QStringLiteral("Livello"), assiY[std::clamp(vista, 0, 2)]);
    grafico_->evidenzia(trovati_);
}

void frmMobStatistiche::apriMob(qint64 vnum)
{
    // The dialog closes only when the editor managed to show the mob; otherwise it stays open.
    if (MostraElemento(Modulo::Mob, vnum))
        accept();
}

}  // namespace nolk
