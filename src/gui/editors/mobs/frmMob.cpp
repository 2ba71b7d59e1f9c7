/*
 * Implements the mob editor window. The constructor fills the combos from the vocabularies, wires
 * the flag sets, the navigation and the number boxes, then shows the current zone. mostra copies a
 * Mob read from the database into every control and ends with RicordaStato; mobDaControlli reads
 * the controls back into a Mob, controllaValori checks it, and salva writes it through
 * ScriviElemento. Moving to another mob, opening the mudprog or special procedure screens,
 * creating and leaving all pass through salvaPrimaDiLasciare first. mostrato_ (empty when a zone
 * is shown without a mob) and zonaMostrata_ tell each command what is on screen.
 */
#include "editors/mobs/frmMob.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/navigazione.h"
#include "editors/resets/frmMobSuoni.h"
#include "editors/rooms/immagini.h"
#include "editors/testi/frmExtradescrizione.h"
#include "editors/vnum.h"
#include "history/cronologia.h"
#include "mobs/calcoli.h"
#include "rooms/procedure.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/riferimenti.h"
#include "ui_frmMob.h"
#include "utilities/search/ortografia.h"
#include "vocab/frmLista.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

namespace nolk {

namespace {

// The alignment scroll bar covers −1000..1000, with a page step of 25.
constexpr int AllineamentoMassimo = 1000;
constexpr int PassoAllineamento = 25;
// Ranges that correggiIntervallo enforces: level 1..70 and dice count or faces 1..100.
constexpr qint64 LivelloMassimo = 70;
constexpr qint64 DadiMassimi = 100;
// Starting entries of the combos. The position and sex values are used as indexes; the race value
// is looked up as item data.
constexpr qint64 PosizioneInPiedi = 8;
constexpr qint64 SessoMaschile = 1;
constexpr qint64 RazzaUmana = 1;
// Short and long descriptions longer than these turn their box light red as the builder types.
// Nothing is refused for the length here.
constexpr int CortaMassima = 40;
constexpr int LungaMassima = 80;

const QColor ColoreVnum(0xFF, 0xFF, 0xC0);         // light yellow
const QColor ColoreTroppoLungo(0xFF, 0x80, 0x80);  // light red
const QColor ColoreCalcolato(0xC0, 0xFF, 0xC0);    // light green

// A box's background; none gives it back the window's own.
void sfondo(QWidget* w, std::optional<QColor> colore, QColor testo = Qt::black)
{
    // A fresh QPalette drops every custom role, the text colours included.
    if (!colore) {
        w->setPalette(QPalette());
        return;
    }
    // Base, Button and Window are all set, so one call colours a line edit, a button or a label.
    // The three text roles get the contrasting colour.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, *colore);
    p.setColor(QPalette::Button, *colore);
    p.setColor(QPalette::Window, *colore);
    p.setColor(QPalette::Text, testo);
    p.setColor(QPalette::ButtonText, testo);
    p.setColor(QPalette::WindowText, testo);
    w->setPalette(p);
}

}  // namespace

frmMob::frmMob(QWidget* parent) : FinestraEditor(Modulo::Mob, parent), ui_(std::make_unique<Ui::frmMob>())
{
    // setupUi sets the title from the form, so the caption must be set after it.
    ui_->setupUi(this);
    ImpostaDidascalia();

    // Hidden holders of values the picker, the special procedure and the
    // mudprog screens hand back, and of the zone on screen.
    ui_->contenitoreNascosti->hide();
    ui_->TxtZone->hide();

    ui_->ImgSpecYes->setPixmap(ImmagineIndicatore(QStringLiteral("PS"), true));
    ui_->ImgSpecNo->setPixmap(ImmagineIndicatore(QStringLiteral("PS"), false));
    ui_->ImgMudPrgYes->setPixmap(ImmagineIndicatore(QStringLiteral("MP"), true));
    ui_->ImgMudPrgNo->setPixmap(ImmagineIndicatore(QStringLiteral("MP"), false));

    // The vnum button is drawn bold on a light-yellow background, like a label the builder can
    // click.
    sfondo(ui_->lblVnum, ColoreVnum);
    ui_->lblVnum->setAutoFillBackground(true);
    QFont grassetto = ui_->lblVnum->font();
    grassetto.setBold(true);
    ui_->lblVnum->setFont(grassetto);
    // The three computed boxes are light green, setting them apart from the boxes the builder
    // types in.
    for (QLineEdit* c : {ui_->txtEsperienzaCalcolata, ui_->txtDannoAttacco, ui_->txtDannoRound})
        sfondo(c, ColoreCalcolato);

    const QFont fisso = FontDescrizioni();
    ui_->lblRighello->setFont(fisso);
    ui_->lblRighello->setText(RighelloDescrizioni);
    ui_->txtExtradescrizione->setFont(fisso);
    {
        QPalette p = ui_->txtExtradescrizione->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
        ui_->txtExtradescrizione->setPalette(p);
        // Room for 80 characters, so the ruler and the text line up.
        const int testo = QFontMetrics(fisso).horizontalAdvance(QString(81, u'x'));
        const int bordi = 2 * ui_->txtExtradescrizione->frameWidth() +
                          int(2 * ui_->txtExtradescrizione->document()->documentMargin()) +
                          ui_->txtExtradescrizione->verticalScrollBar()->sizeHint().width();
        ui_->txtExtradescrizione->setMinimumWidth(testo + bordi);
        // Indents the ruler by the box's frame and document margin, so its first column sits over
        // the text's first column.
        ui_->lblRighello->setContentsMargins(
            ui_->txtExtradescrizione->frameWidth() + int(ui_->txtExtradescrizione->document()->documentMargin()), 0, 0,
            0);
    }

    ui_->scrlAllineamento->setRange(-AllineamentoMassimo, AllineamentoMassimo);
    ui_->scrlAllineamento->setPageStep(PassoAllineamento);
    ui_->lblAllineamento->setAutoFillBackground(true);

    // Positions and sexes are added in vocabulary order, so an entry's index is its code; mostra
    // and mobDaControlli rely on that.
    for (const VoceCodice& v : Vocabolario::Posizioni().voci()) {
        ui_->cmbPosizione->addItem(v.etichetta);
        ui_->cmbPosizioneDefault->addItem(v.etichetta);
    }
    ui_->cmbPosizione->setCurrentIndex(int(PosizioneInPiedi));
    ui_->cmbPosizioneDefault->setCurrentIndex(int(PosizioneInPiedi));
    for (const VoceCodice& v : Vocabolario::Sessi().voci())
        ui_->cmbSesso->addItem(v.etichetta);
    ui_->cmbSesso->setCurrentIndex(int(SessoMaschile));
    {
        // The races by name; each entry carries its code.
        QList<VoceCodice> razze = Vocabolario::Razze().voci();
        // Sorted by label, case-insensitively, with equal labels keeping the vocabulary's order.
        // The index is then no longer the code, so the code goes in the item data.
        std::stable_sort(razze.begin(), razze.end(), [](const VoceCodice& a, const VoceCodice& b) {
            return a.etichetta.compare(b.etichetta, Qt::CaseInsensitive) < 0;
        });
        for (const VoceCodice& v : razze)
            ui_->cmbRazza->addItem(v.etichetta, v.codice);
        // If the vocabulary has no entry for this race code, findData gives −1 and the combo
        // starts empty.
        ui_->cmbRazza->setCurrentIndex(ui_->cmbRazza->findData(int(RazzaUmana)));
    }

    // Only the staff marks a mob as reviewed.
    ui_->chkElementoCorretto->setEnabled(impostazioni().VersioneImmortali);
    // The phrase button is enabled only while the noise box is ticked; mostra and chkRumori_Click
    // keep it in step.
    ui_->lblImpostaFrasi->setEnabled(false);
    connect(ui_->lblImpostaFrasi, &QAbstractButton::clicked, this, &frmMob::lblImpostaFrasi_Click);

    // Each row holds the list's id for frmLista, the set button, the list, the hidden box with the
    // numeric value, the vocabulary that names the bits, and how many bits aggiornaFlag scans.
    flag_ = {{
        {"mob_proprieta1", ui_->lblProprieta1, ui_->lstProprieta1, ui_->TxtAct1, &Vocabolario::ProprietaMob1(), 32},
        {"mob_proprieta2", ui_->lblProprieta2, ui_->lstProprieta2, ui_->TxtAct2, &Vocabolario::ProprietaMob2(), 26},
        {"mob_alterazioni1", ui_->lblAlterazioni1, ui_->lstAlterazioni1, ui_->TxtFlag, &Vocabolario::Alterazioni1(),
         32},
        {"mob_alterazioni2", ui_->lblAlterazioni2, ui_->lstAlterazioni2, ui_->txtFlag2, &Vocabolario::Alterazioni2(),
         26},
        {"mob_resistenze", ui_->lblResistenze, ui_->lstResistenze, ui_->TxtRes, &Vocabolario::CategorieDanno(), 22},
        {"mob_immunita", ui_->lblImmunita, ui_->lstImmunita, ui_->TxtImm, &Vocabolario::CategorieDanno(), 22},
        {"mob_suscettibilita", ui_->lblSuscettibilita, ui_->lstSuscettibilita, ui_->TxtSus,
         &Vocabolario::CategorieDanno(), 22},
    }};
    for (int i = 0; i < int(flag_.size()); ++i) {
        // The index is captured by value, so each button and each list's double click opens its
        // own set.
        connect(flag_[size_t(i)].imposta, &QAbstractButton::clicked, this, [this, i] { lblImpostaFlag_Click(i); });
        connect(flag_[size_t(i)].lista, &QListWidget::itemDoubleClicked, this, [this, i] { lblImpostaFlag_Click(i); });
    }

    // The navigation gets three callbacks: a save before leaving (false keeps the mob), a loader
    // for a vnum, and the vnum currently shown.
    navigazione_ = new NavigazioneElementi(ui_->lstElencoMob,
                                           {ui_->cmdPrimo, ui_->cmdPrecedente, ui_->cmdSuccessivo, ui_->cmdUltimo},
                                           {[this] { return salvaPrimaDiLasciare(); },
                                            [this](qint64 vnum) { LeggiMob(vnum); }, [this] { return mostrato_; }},
                                           this);
    ListaGuida(ui_->lstElencoMob);

    connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmMob::cmdNuovo_Click);
    connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmMob::cmdSalva_Click);
    connect(ui_->lblVnum, &QPushButton::clicked, this, &frmMob::lblVnum_Click);
    connect(ui_->cmdProceduraSpeciale, &QPushButton::clicked, this, &frmMob::cmdProceduraSpeciale_Click);
    connect(ui_->cmdMudprog, &QPushButton::clicked, this, &frmMob::cmdMudprog_Click);
    connect(ui_->cmdExtradescrizione, &QPushButton::clicked, this, &frmMob::cmdExtradescrizione_Click);
    connect(ui_->chkRumori, &QCheckBox::clicked, this, &frmMob::chkRumori_Click);
    connect(ui_->scrlAllineamento, &QScrollBar::valueChanged, this, &frmMob::scrlAllineamento_Change);
    connect(ui_->txtNomi, &QLineEdit::textChanged, this, &frmMob::txtNomi_Change);
    // The box is recoloured on every keystroke and goes back to the window's own palette once the
    // text fits.
    connect(ui_->txtDescrizioneCorta, &QLineEdit::textChanged, this, [this](const QString& t) {
        sfondo(ui_->txtDescrizioneCorta, t.size() > CortaMassima ? std::optional(ColoreTroppoLungo) : std::nullopt);
    });
    connect(ui_->txtDescrizioneLunga, &QLineEdit::textChanged, this, [this](const QString& t) {
        sfondo(ui_->txtDescrizioneLunga, t.size() > LungaMassima ? std::optional(ColoreTroppoLungo) : std::nullopt);
    });
    // Typed accents are corrected on each change. mostra and the extra-description dialog block
    // this signal, so stored text is not altered.
    connect(ui_->txtExtradescrizione, &QPlainTextEdit::textChanged, this,
            [this] { CorreggiAccentiDigitati(ui_->txtExtradescrizione); });
    // The level and the dice are pulled into their ranges when the box is
    // left, never under the caret: clearing the level to type 25 must not
    // turn it into 1 and then 12 and then 70.
    connect(ui_->txtLivello, &QLineEdit::textChanged, this, &frmMob::aggiornaEsperienza);
    // editingFinished fires when the box is left or Return is pressed, so a half-typed level stays
    // as typed until then.
    connect(ui_->txtLivello, &QLineEdit::editingFinished, this,
            [this] { correggiIntervallo(ui_->txtLivello, 1, LivelloMassimo); });
    connect(ui_->txtBonusEsperienza, &QLineEdit::textChanged, this, &frmMob::aggiornaEsperienza);
    connect(ui_->txtModificatorePF, &QLineEdit::textChanged, this, &frmMob::aggiornaEsperienza);
    for (QLineEdit* dadi : {ui_->txtDannoNdadi, ui_->txtDannoFdadi}) {
        connect(dadi, &QLineEdit::textChanged, this, &frmMob::aggiornaDanno);
        // The same rule applies to the number of dice and to their faces, each box pulled into
        // 1..100.
        connect(dadi, &QLineEdit::editingFinished, this, [this, dadi] { correggiIntervallo(dadi, 1, DadiMassimi); });
    }
    connect(ui_->txtDannoBonus, &QLineEdit::textChanged, this, &frmMob::aggiornaDanno);
    const std::pair<QLineEdit*, const char*> numeri[] = {
        {ui_->txtLivello, "livello"},     {ui_->txtAttacchi, "Attacchi"}, {ui_->txtModificatoreColpire, "Thac0"},
        {ui_->txtModificatoreCA, "AC"},   {ui_->txtModificatorePF, "HP"}, {ui_->txtMonete, "Gold"},
        {ui_->txtBonusEsperienza, "Exp"}, {ui_->txtDannoNdadi, "Ndadi"},  {ui_->txtDannoFdadi, "Fdadi"},
        {ui_->txtDannoBonus, "Bdadi"},    {ui_->txtClan, "Clan"},
    };
    for (const auto& [casella, colonna] : numeri)
        CasellaIntera(casella, u"Mob", QString::fromLatin1(colonna));
    // The number of attacks changes only the per-round damage, but aggiornaDanno refreshes both
    // boxes.
    connect(ui_->txtAttacchi, &QLineEdit::textChanged, this, &frmMob::aggiornaDanno);

    MostraComeCollegamenti(this, {ui_->lblVnum});
    AttivaOrtografia(ui_->txtExtradescrizione);
    RifinisciFinestra(this);

    // Showing the current zone can create the zone's first mob when it has none.
    mostraZonaCorrente();
}

frmMob::~frmMob() = default;

// ---- showing a mob ----

bool frmMob::LeggiMob(qint64 vnum)
{
    // Each call opens the database at PercorsoDB. Any std::exception is shown to the builder and
    // turns into false.
    try {
        Database db(impostazioni().PercorsoDB);
        // −1 stands for the first mob of the zone on screen. A zone without mobs gives false and
        // leaves the controls as they are.
        if (vnum == -1) {
            const QList<VoceElenco> mob = ElencoMob(db, zonaMostrata_);
            if (mob.isEmpty())
                return false;
            vnum = mob.first().chiave;
        }
        return mostra(db, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
}

bool frmMob::mostra(Database& db, qint64 vnum)
{
    // A vnum not in the database gives false and leaves the controls untouched.
    const std::optional<Mob> m = TrovaMob(db, vnum);
    if (m)
        mostra(db, *m);
    return m.has_value();
}

// riempimento_ stays true while the controls are filled, so the warning about long names and the
// noise box's handler ignore these changes.
void frmMob::mostra(Database& db, const Mob& m)
{
    // Every control is set, from an empty column too: what the previous
    // mob left in a control must never be saved into this one.
    riempimento_ = true;
    mostrato_ = m.vnum;
    zonaMostrata_ = m.zona;
    // Showing a mob makes its zone the current zone in the shared settings.
    impostazioni().ZonaCorrente = m.zona;
    ui_->TxtZone->setText(QString::number(m.zona));
    ui_->lblVnum->setText(QString::number(m.vnum));
    ui_->lblZona->setText(QString::number(m.zona));
    ui_->txtNomi->setText(m.nomi);
    ui_->txtDescrizioneCorta->setText(m.corta);
    ui_->txtDescrizioneLunga->setText(m.lunga);
    {
        // A stored description is shown as it is: the correction is for
        // what the builder types.
        const QSignalBlocker blocco(ui_->txtExtradescrizione);
        ui_->txtExtradescrizione->setPlainText(m.descrizione);
    }
    mostraAllineamento(m.allineamento);

    ui_->TxtAct1->setText(QString::number(m.proprieta1));
    ui_->TxtAct2->setText(QString::number(m.proprieta2));
    ui_->TxtFlag->setText(QString::number(m.alterazioni1));
    ui_->txtFlag2->setText(QString::number(m.alterazioni2));
    ui_->TxtRes->setText(QString::number(m.resistenze));
    ui_->TxtImm->setText(QString::number(m.immunita));
    ui_->TxtSus->setText(QString::number(m.suscettibilita));

    MostraNumero(ui_->txtDannoNdadi, m.dadi);
    MostraNumero(ui_->txtDannoFdadi, m.facce);
    MostraNumero(ui_->txtDannoBonus, m.bonusDanno);
    MostraNumero(ui_->txtLivello, m.livello);
    MostraNumero(ui_->txtMonete, m.monete);
    MostraNumero(ui_->txtModificatoreCA, m.modificatoreCA);
    MostraNumero(ui_->txtAttacchi, m.attacchi);
    MostraNumero(ui_->txtModificatoreColpire, m.modificatoreColpire);
    MostraNumero(ui_->txtModificatorePF, m.modificatorePF);
    MostraNumero(ui_->txtBonusEsperienza, m.bonusEsperienza);

    // The codes are kept as read. A code with no combo entry leaves the combo at −1, and
    // mobDaControlli then saves the kept code back unchanged.
    sessoLetto_ = m.sesso;
    razzaLetta_ = m.razza;
    posizioneLetta_ = m.posizione;
    posizioneDefaultLetta_ = m.posizioneDefault;
    // For example, code 3 in a combo of ten entries selects index 3, while −1 or 12 selects
    // nothing.
    const auto indice = [](const QComboBox* c, qint64 codice) {
        return codice >= 0 && codice < c->count() ? int(codice) : -1;
    };
    ui_->cmbSesso->setCurrentIndex(indice(ui_->cmbSesso, m.sesso));
    // The range check keeps the cast to int exact; a code outside int, or one with no entry,
    // selects nothing.
    ui_->cmbRazza->setCurrentIndex(
        m.razza >= 0 && m.razza <= std::numeric_limits<int>::max() ? ui_->cmbRazza->findData(int(m.razza)) : -1);
    ui_->cmbPosizione->setCurrentIndex(indice(ui_->cmbPosizione, m.posizione));
    ui_->cmbPosizioneDefault->setCurrentIndex(indice(ui_->cmbPosizioneDefault, m.posizioneDefault));

    ui_->chkRumori->setChecked(m.rumoroso);
    // Noise phrases are shown only for a noisy mob; otherwise the boxes are emptied and disabled.
    ui_->TxtVicino->setText(m.rumoroso ? m.vicino : QString());
    ui_->TxtLontano->setText(m.rumoroso ? m.lontano : QString());
    ui_->TxtVicino->setEnabled(m.rumoroso);
    ui_->TxtLontano->setEnabled(m.rumoroso);
    ui_->lblImpostaFrasi->setEnabled(m.rumoroso);

    MostraNumero(ui_->txtClan, m.clan);

    ui_->txtMprog->setText(m.mudprog);
    // Exactly one of the two indicator images is visible, depending on whether the mob has a
    // mudprog.
    ui_->ImgMudPrgNo->setVisible(m.mudprog.isEmpty());
    ui_->ImgMudPrgYes->setVisible(!m.mudprog.isEmpty());
    const bool procedura = m.procedura != 0;
    ui_->ImgSpecNo->setVisible(!procedura);
    ui_->ImgSpecYes->setVisible(procedura);
    ui_->txtSpec_N->setText(QString::number(m.procedura));
    QLineEdit* parametri[] = {ui_->txtSpec_P1, ui_->txtSpec_P2, ui_->txtSpec_P3, ui_->txtSpec_P4};
    // Without a procedure the four parameters show 0, whatever the record holds.
    for (size_t i = 0; i < 4; ++i)
        parametri[i]->setText(QString::number(procedura ? m.parametri[i] : 0));
    ui_->ImgSpecYes->setToolTip(procedura ? u' ' + NomeProcedura(db, TipoElemento::Mob, m.procedura) + u' '
                                          : QString());

    ui_->chkElementoCorretto->setChecked(m.corretto);

    // A level or dice count the MUD cannot use shows as the one the save
    // stores (a new mob's level 0 as 1).
    correggiCaselle();
    // The computed boxes are refreshed from the values just shown, including the values
    // correggiCaselle adjusted.
    aggiornaEsperienza();
    aggiornaDanno();
    // The flag lists are rebuilt from the hidden value boxes filled above.
    aggiornaFlag();
    // The list is refilled for the mob's zone, with the mob's row selected.
    riempiElencoMob(db, m.zona);
    // riempimento_ is cleared before the snapshot, so what was just shown counts as unchanged.
    riempimento_ = false;
    RicordaStato();
}

void frmMob::riempiElencoMob(Database& db, qint64 zona)
{
    RiempiElenco(ui_->lstElencoMob, ElencoMob(db, zona));
    // With no mob shown, no row is selected.
    if (mostrato_)
        SelezionaChiave(ui_->lstElencoMob, *mostrato_);
}

void frmMob::mostraAllineamento(qint64 valore)
{
    {
        // The blocker keeps setValue from running scrlAllineamento_Change, which would write the
        // clamped value over the stored one on the label.
        const QSignalBlocker blocco(ui_->scrlAllineamento);
        ui_->scrlAllineamento->setValue(int(std::clamp<qint64>(valore, -AllineamentoMassimo, AllineamentoMassimo)));
    }
    // The label keeps the stored value even where the scroll bar cannot
    // reach it (an imported mob), so that saving without touching the bar
    // keeps it too.
    ui_->lblAllineamento->setText(QString::number(valore));
    // k is the value divided by 8, rounded toward minus infinity: 20 gives 2, −20 gives −3.
    const qint64 k = valore >= 0 ? valore / 8 : -((-valore + 7) / 8);
    const auto c = [](qint64 n) { return int(std::clamp<qint64>(n, 0, 255)); };
    QColor colore(127, 127, 127);
    // Positive values raise blue and lower red and green; negative values raise red and lower
    // green and blue. For example, 400 gives (77, 77, 177), −400 gives (177, 77, 77) and 1000
    // gives (2, 2, 252).
    if (valore > 0)
        colore = QColor(c(127 - k), c(127 - k), c(127 + k));
    else if (valore < 0)
        colore = QColor(c(127 - k), c(127 + k), c(127 + k));
    // On a dark background (lightness under 100) the text turns white.
    sfondo(ui_->lblAllineamento, colore, colore.lightness() < 100 ? Qt::white : Qt::black);
    // Only values beyond ±350 count as evil or good; ±350 itself is neutral.
    const QString tendenza = valore < -350  ? QStringLiteral("Mob Malvagio")
                             : valore > 350 ? QStringLiteral("Mob Buono")
                                            : QStringLiteral("Mob Neutrale");
    ui_->lblAllineamento->setToolTip(tendenza);
    ui_->scrlAllineamento->setToolTip(tendenza);
}

void frmMob::scrlAllineamento_Change(int valore)
{
    // Moving the bar puts its own value on the label. A stored value beyond ±1000 therefore
    // survives only until the bar is touched.
    mostraAllineamento(valore);
}

void frmMob::aggiornaFlag()
{
    for (const InsiemeFlag& f : flag_) {
        // A value that is not a number is read through LeggiIntero, whatever that gives, before
        // its bits are scanned.
        const qint64 valore = LeggiIntero(f.valore->text());
        QList<VoceElenco> voci;
        // Each of the first f.quanti bits that BitImpostato reports as set becomes a row keyed by
        // the bit number and labelled by the vocabulary.
        for (int bit = 0; bit < f.quanti; ++bit)
            if (BitImpostato(valore, bit))
                voci.append({bit, f.bit->etichetta(bit)});
        RiempiElenco(f.lista, voci);
    }
}

void frmMob::aggiornaEsperienza()
{
    // Recomputed on every change of the level, the experience bonus or the HP modifier, using only
    // the level and the bonus.
    MostraNumero(ui_->txtEsperienzaCalcolata,
                 EsperienzaCalcolata(Numero(ui_->txtLivello), Numero(ui_->txtBonusEsperienza)));
}

void frmMob::aggiornaDanno()
{
    const qint64 n = Numero(ui_->txtDannoNdadi);
    const qint64 f = Numero(ui_->txtDannoFdadi);
    const qint64 b = Numero(ui_->txtDannoBonus);
    ui_->txtDannoAttacco->setText(TestoDanno(DannoMedioAttacco(n, f, b)));
    // The per-round figure also uses the number of attacks.
    ui_->txtDannoRound->setText(TestoDanno(DannoMedioRound(n, f, b, Numero(ui_->txtAttacchi))));
}

void frmMob::correggiIntervallo(QLineEdit* casella, qint64 minimo, qint64 massimo)
{
    // Only a number is pulled into the range; anything else is left for the
    // save to refuse by name.
    const std::optional<qint64> n = LeggiInteroDigitato(casella->text());
    if (!n)
        return;
    // For example, a level of 0 becomes 1, 99 becomes 70 and 25 stays. Text that is not a number
    // is left for controllaValori.
    if (*n < minimo)
        casella->setText(QString::number(minimo));
    else if (*n > massimo)
        casella->setText(QString::number(massimo));
}

void frmMob::correggiCaselle()
{
    // The same ranges the editingFinished handlers enforce. They are also applied after filling
    // the controls and before each save or duplicate.
    correggiIntervallo(ui_->txtLivello, 1, LivelloMassimo);
    correggiIntervallo(ui_->txtDannoNdadi, 1, DadiMassimi);
    correggiIntervallo(ui_->txtDannoFdadi, 1, DadiMassimi);
}

void frmMob::txtNomi_Change()
{
    // The check runs on every change. While the text stays too long the message appears again with
    // each keystroke, but never while mostra is filling the box.
    const bool troppoLungo = ui_->txtNomi->text().size() > LunghezzaMassimaNomiMob;
    sfondo(ui_->txtNomi, troppoLungo ? std::optional(QColor(Qt::red)) : std::nullopt,
           troppoLungo ? Qt::white : Qt::black);
    if (troppoLungo && !riempimento_)
        dialoghi().messaggio(this,
                             QStringLiteral("La stringa per i nomi di un mob non puo' superare i 100 caratteri pena il "
                                            "CRASH del server!"),
                             QStringLiteral("Attenzione..."), Icona::Informazione);
}

// ---- flags, noises, description ----

void frmMob::lblImpostaFlag_Click(int insieme)
{
    // An index outside the table is ignored.
    if (insieme < 0 || insieme >= int(flag_.size()))
        return;
    const InsiemeFlag& f = flag_[size_t(insieme)];
    // frmLista edits the hidden value box; the callback then rebuilds every flag list from the
    // boxes.
    frmLista::Apri(this, QString::fromLatin1(f.idLista), f.valore, [this](const EsitoLista&) { aggiornaFlag(); });
}

void frmMob::chkRumori_Click(bool spuntato)
{
    // Changes made while mostra is filling the controls are ignored.
    if (riempimento_)
        return;
    ui_->TxtVicino->setEnabled(spuntato);
    ui_->TxtLontano->setEnabled(spuntato);
    ui_->lblImpostaFrasi->setEnabled(spuntato);
    // Unticking the box, or having no mob shown, empties the two phrases.
    if (!spuntato || !mostrato_) {
        ui_->TxtVicino->clear();
        ui_->TxtLontano->clear();
        return;
    }
    // Ticking again brings back the stored noises, not what was there
    // before the box was cleared.
    try {
        Database db(impostazioni().PercorsoDB);
        const std::optional<Mob> m = TrovaMob(db, *mostrato_);
        // A mob no longer in the database gives empty phrases.
        ui_->TxtVicino->setText(m ? m->vicino : QString());
        ui_->TxtLontano->setText(m ? m->lontano : QString());
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmMob::lblImpostaFrasi_Click()
{
    frmMobSuoni f(this);
    f.ImpostaRumori(ui_->TxtVicino->text(), ui_->TxtLontano->text());
    // Cancelling the dialog leaves both phrases as they were.
    if (dialoghi().esegui(&f) != QDialog::Accepted)
        return;
    ui_->TxtVicino->setText(f.Vicino());
    ui_->TxtLontano->setText(f.Lontano());
}

void frmMob::cmdExtradescrizione_Click()
{
    // vnum 0 is passed when no mob is shown.
    frmExtradescrizione f(this, frmExtradescrizione::Provenienza::Mob, mostrato_.value_or(0));
    f.ApriTesto(ui_->txtNomi->text(), ui_->txtExtradescrizione->toPlainText(), false);
    if (dialoghi().esegui(&f) != QDialog::Accepted)
        return;
    // The returned text replaces the description with signals blocked, so the typed-accent
    // correction does not touch it.
    const QSignalBlocker blocco(ui_->txtExtradescrizione);
    ui_->txtExtradescrizione->setPlainText(f.Testo());
}

void frmMob::cmdProceduraSpeciale_Click()
{
    // The mob is saved first so the procedure screen works on what is shown. A refused save, or no
    // mob shown, opens nothing.
    if (!mostrato_ || !salvaPrimaDiLasciare())
        return;
    const qint64 vnum = *mostrato_;
    ApriProceduraSpeciale(this, TipoElemento::Mob, vnum);
    // The mob is reloaded so that whatever the procedure screen stored appears in the controls.
    LeggiMob(vnum);
}

void frmMob::cmdMudprog_Click()
{
    if (!mostrato_ || !salvaPrimaDiLasciare())
        return;
    const qint64 vnum = *mostrato_;
    // As for the special procedure: the mob is saved, the mudprog screen works on the stored mob,
    // and the mob is reloaded afterwards.
    ApriMudprog(this, TipoElemento::Mob, vnum);
    LeggiMob(vnum);
}

// ---- saving ----

Mob frmMob::mobDaControlli() const
{
    Mob m;
    // 0 only when no mob is shown; salva stops before this in that case.
    m.vnum = mostrato_.value_or(0);
    m.zona = zonaMostrata_;
    m.nomi = ui_->txtNomi->text();
    m.corta = ui_->txtDescrizioneCorta->text();
    m.lunga = ui_->txtDescrizioneLunga->text();
    // The box splits lines on LF alone; stored descriptions end their lines
    // with CR LF, and keep doing so.
    m.descrizione = ui_->txtExtradescrizione->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    // Read from the label, not from the scroll bar, so a stored value out of the bar's range is
    // saved back unchanged.
    m.allineamento = Numero(ui_->lblAllineamento);
    // The flag words come from the hidden value boxes that the flag lists display.
    m.proprieta1 = LeggiIntero(ui_->TxtAct1->text());
    m.proprieta2 = LeggiIntero(ui_->TxtAct2->text());
    m.alterazioni1 = LeggiIntero(ui_->TxtFlag->text());
    m.alterazioni2 = LeggiIntero(ui_->txtFlag2->text());
    m.resistenze = LeggiIntero(ui_->TxtRes->text());
    m.immunita = LeggiIntero(ui_->TxtImm->text());
    m.suscettibilita = LeggiIntero(ui_->TxtSus->text());
    m.dadi = Numero(ui_->txtDannoNdadi);
    m.facce = Numero(ui_->txtDannoFdadi);
    m.bonusDanno = Numero(ui_->txtDannoBonus);
    m.livello = Numero(ui_->txtLivello);
    m.monete = Numero(ui_->txtMonete);
    m.modificatoreCA = Numero(ui_->txtModificatoreCA);
    m.attacchi = Numero(ui_->txtAttacchi);
    m.modificatoreColpire = Numero(ui_->txtModificatoreColpire);
    m.modificatorePF = Numero(ui_->txtModificatorePF);
    m.bonusEsperienza = Numero(ui_->txtBonusEsperienza);
    // A combo showing nothing (index −1) falls back to the code read from the database.
    m.sesso = ui_->cmbSesso->currentIndex() >= 0 ? ui_->cmbSesso->currentIndex() : sessoLetto_;
    // The race is the selected entry's code, not its index, because the race combo is sorted by
    // name.
    m.razza = ui_->cmbRazza->currentIndex() >= 0 ? ui_->cmbRazza->currentData().toLongLong() : razzaLetta_;
    m.posizione = ui_->cmbPosizione->currentIndex() >= 0 ? ui_->cmbPosizione->currentIndex() : posizioneLetta_;
    m.posizioneDefault = ui_->cmbPosizioneDefault->currentIndex() >= 0 ? ui_->cmbPosizioneDefault->currentIndex()
                                                                       : posizioneDefaultLetta_;
    m.rumoroso = ui_->chkRumori->isChecked();
    m.vicino = ui_->TxtVicino->text();
    m.lontano = ui_->TxtLontano->text();
    m.clan = Numero(ui_->txtClan);
    m.procedura = Numero(ui_->txtSpec_N);
    m.parametri = {Numero(ui_->txtSpec_P1), Numero(ui_->txtSpec_P2), Numero(ui_->txtSpec_P3), Numero(ui_->txtSpec_P4)};
    m.mudprog = ui_->txtMprog->text();
    m.corretto = ui_->chkElementoCorretto->isChecked();
    return m;
}

bool frmMob::controllaValori(const Mob& m)
{
    const QString nonSalvato = QStringLiteral("Il mob non e' stato salvato.");
    // The texts are checked first. If they fail, the builder is told and the numeric limits are
    // not checked.
    if (!TestiScrivibili(this, QStringLiteral("Mob"), m.vnum,
                         DifettiMob({m.nomi, m.corta, m.lunga, m.descrizione, m.rumoroso, m.vicino, m.lontano}),
                         nonSalvato))
        return false;
    // Each row pairs a column name with its value, the label used in the message and the control
    // it refers to.
    return CampiNeiLimiti(
        this, u"Mob",
        {
            {"All", m.allineamento, QStringLiteral("Allineamento"), ui_->scrlAllineamento},
            {"Act1", m.proprieta1, QStringLiteral("Proprieta' 1"), ui_->lblProprieta1},
            {"Act2", m.proprieta2, QStringLiteral("Proprieta' 2"), ui_->lblProprieta2},
            {"Flag", m.alterazioni1, QStringLiteral("Alterazioni 1"), ui_->lblAlterazioni1},
            {"Flag2", m.alterazioni2, QStringLiteral("Alterazioni 2"), ui_->lblAlterazioni2},
            {"Res", m.resistenze, QStringLiteral("Resistenze"), ui_->lblResistenze},
            {"Imm", m.immunita, QStringLiteral("Immunita'"), ui_->lblImmunita},
            {"Sus", m.suscettibilita, QStringLiteral("Suscettibilita'"), ui_->lblSuscettibilita},
            {"livello", m.livello, QStringLiteral("Livello"), ui_->txtLivello},
            {"Attacchi", m.attacchi, QStringLiteral("Attacchi"), ui_->txtAttacchi},
            {"Thac0", m.modificatoreColpire, QStringLiteral("Modif. colpire"), ui_->txtModificatoreColpire},
            {"AC", m.modificatoreCA, QStringLiteral("Modif. CA"), ui_->txtModificatoreCA},
            {"HP", m.modificatorePF, QStringLiteral("Modif. PF"), ui_->txtModificatorePF},
            {"Gold", m.monete, QStringLiteral("Monete"), ui_->txtMonete},
            {"Exp", m.bonusEsperienza, QStringLiteral("Bonus PE"), ui_->txtBonusEsperienza},
            {"Ndadi", m.dadi, QStringLiteral("Numero dadi"), ui_->txtDannoNdadi},
            {"Fdadi", m.facce, QStringLiteral("Faccia dado"), ui_->txtDannoFdadi},
            {"Bdadi", m.bonusDanno, QStringLiteral("Bonus fisso"), ui_->txtDannoBonus},
            {"Race", m.razza, QStringLiteral("Razza"), ui_->cmbRazza},
            {"Sex", m.sesso, QStringLiteral("Sesso"), ui_->cmbSesso},
            {"Pos", m.posizione, QStringLiteral("Posizione attuale"), ui_->cmbPosizione},
            {"DefPos", m.posizioneDefault, QStringLiteral("Posizione di default"), ui_->cmbPosizioneDefault},
            {"Clan", m.clan, QStringLiteral("Clan"), ui_->txtClan},
        },
        nonSalvato);
}

frmMob::Salvataggio frmMob::salva()
{
    // NessunMob is not Rifiutato, so a zone shown empty never keeps the builder.
    if (!mostrato_)
        return Salvataggio::NessunMob;
    // Clamps level and dice before reading them, so only values in range reach the check and the
    // database.
    correggiCaselle();
    const Mob m = mobDaControlli();
    if (!controllaValori(m))
        return Salvataggio::Rifiutato;
    // On Scritto the list is refreshed; on Scomparso ScriviElemento is handed TestoScomparso's
    // text, and the builder may still leave.
    switch (ScriviElemento(
        this, QStringLiteral("Salvato il mob %1").arg(m.vnum), [&m](Database& db) { return SalvaMob(db, m); },
        TestoScomparso(m.vnum))) {
        case EsitoScrittura::Scritto:
            aggiornaElenco();
            return Salvataggio::Salvato;
        case EsitoScrittura::Scomparso:
            return Salvataggio::Scomparso;
        case EsitoScrittura::Rifiutato:
            break;
    }
    return Salvataggio::Rifiutato;
}

// Only Rifiutato keeps the builder. Salvato, Scomparso and NessunMob all let him leave.
bool frmMob::salvaPrimaDiLasciare()
{
    // A mob that has gone cannot keep the builder: there is nothing left to
    // store his changes into.
    return salva() != Salvataggio::Rifiutato;
}

void frmMob::SalvaElemento()
{
    // The result is dropped here; the checks and ScriviElemento have already reported a failure.
    salva();
}

void frmMob::cmdSalva_Click()
{
    ComandoSalva(
        this, [this] { SalvaElemento(); }, NomeElemento());
}

void frmMob::aggiornaElenco()
{
    // The list shows the short description as stored, whichever command
    // stored it.
    try {
        Database db(impostazioni().PercorsoDB);
        // The list is refilled for the zone on screen, with the shown mob's row selected.
        riempiElencoMob(db, zonaMostrata_);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- opening, switching, creating, duplicating, deleting ----

void frmMob::mostraZona(qint64 zona)
{
    // Only a zone without mobs writes: it gets its first one, as an action
    // of its own.
    std::optional<qint64> nuovo;
    // The first callback returns false when nothing must be written: the zone's first mob was
    // shown, or the zone was shown empty. Only the creating path sets nuovo, and the second
    // callback shows it.
    Scrivi(
        this, QString(),
        [&](Database& db) {
            const QList<VoceElenco> mob = ElencoMob(db, zona);
            // If the first mob's record cannot be read, the zone falls through to the redo check
            // and to creation.
            if (!mob.isEmpty() && mostra(db, mob.first().chiave))
                return false;
            // Undone actions wait to be redone (the zone's first mob among
            // them, maybe): a new mob would drop them, so the zone shows
            // empty until the builder redoes or asks for one.
            if (CiSonoDaRipetere(db)) {
                mostraVuota(db, zona);
                return false;
            }
            nuovo = NuovoMob(db, zona);
            return FattoNellaZona(this, db, nuovo, QStringLiteral("MOB"), zona, QStringLiteral("Creato il mob %1"));
        },
        [&](Database& db) { mostra(db, *nuovo); });
}

// Shows a zone with no mob: a default Mob fills every control with the zone set.
void frmMob::mostraVuota(Database& db, qint64 zona)
{
    Mob vuoto;
    vuoto.zona = zona;
    mostra(db, vuoto);
    // Clearing mostrato_ makes the commands see no mob on screen, and the vnum label goes blank.
    mostrato_.reset();
    ui_->lblVnum->setText(QString());
    // Snapshotted again after the label was blanked, so the empty form counts as unchanged.
    RicordaStato();
}

void frmMob::mostraZonaCorrente()
{
    try {
        std::optional<qint64> zona;
        {
            Database db(impostazioni().PercorsoDB);
            // The current zone is used if it still exists, otherwise the first zone; an empty
            // result means the workspace has no zones.
            zona = ZonaEsiste(db, impostazioni().ZonaCorrente) ? impostazioni().ZonaCorrente : PrimaZona(db);
        }
        // A workspace without zones has nowhere to put a mob: the room
        // window asks for a new area first.
        if (zona)
            mostraZona(*zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmMob::Ricarica()
{
    // Nothing is saved. With mostrato_ empty and zone 0, the next RichiamaMOB reloads from the new
    // database.
    mostrato_.reset();
    zonaMostrata_ = 0;
    SvuotaElenco(ui_->lstElencoMob);
}

void frmMob::RichiamaMOB()
{
    const qint64 zona = impostazioni().ZonaCorrente;
    try {
        bool esiste = false;
        if (mostrato_) {
            Database db(impostazioni().PercorsoDB);
            esiste = MobEsiste(db, *mostrato_);
        }
        // The same mob still existing in the current zone means there is nothing to do.
        if (esiste && zonaMostrata_ == zona)
            return;
        // A mob deleted or renumbered meanwhile has nothing to store into.
        if (esiste && salva() == Salvataggio::Rifiutato)
            return;
        {
            Database db(impostazioni().PercorsoDB);
            // A current zone missing from the database leaves the window as it is.
            if (!ZonaEsiste(db, zona))
                return;
        }
        mostraZona(zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// With a mob shown it is saved first. With none, zone 0 means no zone is shown at all, so nothing
// is created.
void frmMob::cmdNuovo_Click()
{
    // A zone shown empty takes a new mob as well.
    if (mostrato_ ? !salvaPrimaDiLasciare() : zonaMostrata_ == 0)
        return;
    std::optional<qint64> nuovo;
    if (!Scrivi(this, QString(), [&](Database& db) {
            nuovo = NuovoMob(db, zonaMostrata_);
            return FattoNellaZona(this, db, nuovo, QStringLiteral("MOB"), zonaMostrata_,
                                  QStringLiteral("Creato il mob %1"));
        }))
        return;
    // The new mob is read back from the database, which also moves the list to it.
    LeggiMob(*nuovo);
}

void frmMob::DuplicaElemento()
{
    if (!mostrato_)
        return;
    // The copy takes the controls' values after the same clamps and checks as a save; the shown
    // mob itself is not stored.
    correggiCaselle();
    const Mob m = mobDaControlli();
    if (!controllaValori(m))
        return;
    std::optional<qint64> copia;
    if (!Scrivi(this, QString(), [&](Database& db) {
            copia = DuplicaMob(db, m);
            return FattoNellaZona(this, db, copia, QStringLiteral("MOB"), m.zona,
                                  QStringLiteral("Duplicato il mob %1 nel %2").arg(m.vnum));
        }))
        return;
    // The copy becomes the mob on screen.
    LeggiMob(*copia);
}

void frmMob::EliminaElemento()
{
    if (!mostrato_)
        return;
    const qint64 vnum = *mostrato_;
    try {
        qint64 quanti = 0;
        QString domanda;
        {
            Database db(impostazioni().PercorsoDB);
            // ConfermaEliminazione gets the zone's mob count together with the message for a zone
            // that holds only one mob.
            quanti = ContaElementi(db, QStringLiteral("mob"), zonaMostrata_);
            domanda = DomandaEliminazione(QStringLiteral("Il mob %1").arg(vnum),
                                          DipendenzeElemento(db, SpazioVnum::Mob, vnum),
                                          QStringLiteral("Eliminare il mob con tutto questo?"),
                                          QStringLiteral("Vuoi davvero eliminare il mob corrente?"));
        }
        if (!ConfermaEliminazione(this, quanti, QStringLiteral("E' presente un solo mob. Modifica quello!"), domanda,
                                  QStringLiteral("Elimina elemento..."), Icona::Domanda))
            return;
        // The neighbour is taken from the list's keys before the deletion removes the row.
        const std::optional<qint64> vicino =
            NavigazioneElementi::VicinoDopoEliminazione(ChiaviElenco(ui_->lstElencoMob), vnum);
        if (!vicino) {
            dialoghi().messaggio(this, QStringLiteral("Errore interno al programma.\nContattare Tevrin."),
                                 QStringLiteral("Errore..."), Icona::Errore);
            return;
        }
        // A failed write stops here, and the mob stays on screen.
        if (!Scrivi(this, QStringLiteral("Eliminato il mob %1").arg(vnum), [vnum](Database& db) {
                EliminaMob(db, vnum);
                return true;
            }))
            return;
        // mostrato_ is cleared first, so the deleted vnum is never left on screen. If the
        // neighbour cannot be read, the zone is shown afresh.
        mostrato_.reset();
        if (!LeggiMob(*vicino))
            mostraZona(zonaMostrata_);
        // The other windows are told the vnum is gone (no new vnum), so they can rewrite
        // references their controls hold.
        AnnunciaRiferimento(this, SpazioVnum::Mob, vnum, std::nullopt);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmMob::lblVnum_Click()
{
    if (!mostrato_)
        return;
    const qint64 vecchio = *mostrato_;
    const qint64 zona = zonaMostrata_;
    try {
        // The callback receives the new vnum n and renumbers the mob within its zone.
        const std::optional<CambioVnum> cambio = CambiaVnumNelDatabase(
            this, vecchio, [&](Database& db, qint64 n) { return CambiaVnumMob(db, zona, vecchio, n); });
        if (!cambio)
            return;
        // The mob vanished meanwhile: the builder is told that nothing was saved.
        if (cambio->esito == EsitoCambioVnum::Scomparso)
            SegnalaScomparso(vecchio);
        // Only a real change moves the window to the new vnum and tells the other windows.
        if (cambio->esito == EsitoCambioVnum::Cambiato) {
            mostrato_ = cambio->nuovo;
            ui_->lblVnum->setText(QString::number(cambio->nuovo));
            AnnunciaRiferimento(this, SpazioVnum::Mob, vecchio, cambio->nuovo);
        }
        // The list is refilled whatever the outcome, so it matches the database.
        Database db(impostazioni().PercorsoDB);
        riempiElencoMob(db, zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

bool frmMob::PrimaDiUscire()
{
    // SalvaPrimaDiUscire receives the vnum on screen, an existence check and the save used when
    // leaving, so closing stores the mob as moving away would.
    return SalvaPrimaDiUscire(this, mostrato_, MobEsiste, [this] { return salvaPrimaDiLasciare(); });
}

}  // namespace nolk
