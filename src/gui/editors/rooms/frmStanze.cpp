/*
 * Runs the room editor. It shows one room at a time: mostra fills the controls from the database,
 * the builder edits them, and stanzaDaControlli gathers them back for controllaValori and salva.
 * mostrata_ and zonaMostrata_ name the room on screen, and most handlers check mostrata_ first.
 * riempimento_ is raised while mostra fills the controls, so the teleport and sector handlers
 * ignore those changes. Navigating, creating, following an exit, opening procedures or mudprogs,
 * and closing all go through salvaPrimaDiLasciare, which holds the builder only on a refused save.
 * Exits, loads and extra descriptions open their own dialogs and are read again when those close.
 */
#include "editors/rooms/frmStanze.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/edita.h"
#include "editors/navigazione.h"
#include "editors/resets/frmMobPosiziona.h"
#include "editors/resets/frmOggettoPosiziona.h"
#include "editors/rooms/frmStanzaUscita.h"
#include "editors/rooms/immagini.h"
#include "editors/testi/frmExtradescrizione.h"
#include "editors/testi/frmMudprogs.h"
#include "editors/testi/frmNota.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "editors/vnum.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "rooms/procedure.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/ricerche.h"
#include "store/riferimenti.h"
#include "ui_frmStanze.h"
#include "utilities/map/frmMappa.h"
#include "utilities/search/ortografia.h"
#include "vocab/frmLista.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace nolk {

namespace {

// These are the exit labels. lblDirezione_Click compares the label with Nessuna to decide whether
// a stored exit must be read.
const QString Nessuna = QStringLiteral("Nessuna");
const QString Wild = QStringLiteral("Wild");

// Colours that carry meaning: where an exit leads, whether a note exists.
const QColor ColoreNessuna(0xFF, 0xE0, 0xC0);  // light orange
const QColor ColoreWild(0xC0, 0xFF, 0xC0);     // light green
const QColor ColoreStanza(0xC0, 0xFF, 0xFF);   // light cyan
const QColor ColoreVuoto(0xFF, 0xC0, 0xC0);    // light red
const QColor ColorePieno(0xC0, 0xFF, 0xC0);    // light green
const QColor ColoreVnum(0xFF, 0xFF, 0xC0);     // light yellow

// Radio buttons of one group cannot all be cleared while they are
// exclusive.
void deseleziona(const std::array<QRadioButton*, NumeroDirezioni>& bottoni)
{
    for (QRadioButton* b : bottoni) {
        // With exclusivity off, setChecked(false) can clear the checked button. Turning it back on
        // keeps the group exclusive for the builder's clicks.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

}  // namespace

frmStanze::frmStanze(QWidget* parent) : FinestraEditor(Modulo::Stanze, parent), ui_(std::make_unique<Ui::frmStanze>())
{
    ui_->setupUi(this);
    ImpostaDidascalia();

    // Each direction's widgets are looked up by name with its number appended, for example
    // "cmdDirezione_3" for d = 3. The form must hold every one, since the pointers are used
    // without checks.
    for (int d = 0; d < NumeroDirezioni; ++d) {
        const QString n = QString::number(d);
        cmdDirezione_[d] = findChild<QAbstractButton*>(QStringLiteral("cmdDirezione_") + n);
        lblDirezione_[d] = findChild<QAbstractButton*>(QStringLiteral("lblDirezione_") + n);
        imgPorta_[d] = {findChild<QLabel*>(QStringLiteral("ImgDoor_") + n),
                        findChild<QLabel*>(QStringLiteral("ImgKey_") + n),
                        findChild<QLabel*>(QStringLiteral("ImgHidden_") + n),
                        findChild<QLabel*>(QStringLiteral("Img_Hid_Key_") + n)};
        imgWld_[d] = findChild<QLabel*>(QStringLiteral("ImgWld_") + n);
        imgExitDesc_[d] = findChild<QLabel*>(QStringLiteral("ImgExitDesc_") + n);
        optCorrente_[d] = findChild<QRadioButton*>(QStringLiteral("optCorrente_") + n);
        // Each direction has four door pictures. aggiornaUscite shows at most one of them.
        imgPorta_[d][0]->setPixmap(ImmaginePorta(FiguraPorta::Porta));
        imgPorta_[d][1]->setPixmap(ImmaginePorta(FiguraPorta::Chiave));
        imgPorta_[d][2]->setPixmap(ImmaginePorta(FiguraPorta::Nascosta));
        imgPorta_[d][3]->setPixmap(ImmaginePorta(FiguraPorta::NascostaChiave));
        imgWld_[d]->setPixmap(ImmagineWilderness());
        imgExitDesc_[d]->setPixmap(ImmagineDescrizioneUscita());
        // All pictures start hidden and at a fixed size. aggiornaUscite decides which appear.
        for (QLabel* l :
             {imgPorta_[d][0], imgPorta_[d][1], imgPorta_[d][2], imgPorta_[d][3], imgWld_[d], imgExitDesc_[d]}) {
            l->setFixedSize(LatoFiguraUscita, LatoFiguraUscita);
            l->hide();
        }
        Colora(lblDirezione_[d], ColoreNessuna);
        connect(cmdDirezione_[d], &QAbstractButton::clicked, this, [this, d] { cmdDirezione_Click(d); });
        connect(lblDirezione_[d], &QAbstractButton::clicked, this, [this, d] { lblDirezione_Click(d); });
    }
    auto* griglia = ui_->grigliaUscite;
    // These three grid columns keep a picture's width even while every picture in them is hidden.
    for (int c = 2; c <= 4; ++c)
        griglia->setColumnMinimumWidth(c, LatoFiguraUscita);

    // Each indicator has a yes picture and a no picture, and mostra shows exactly one of each
    // pair.
    ui_->ImgSpecYes->setPixmap(ImmagineIndicatore(QStringLiteral("PS"), true));
    ui_->ImgSpecNo->setPixmap(ImmagineIndicatore(QStringLiteral("PS"), false));
    ui_->ImgMUDPrgYes->setPixmap(ImmagineIndicatore(QStringLiteral("MP"), true));
    ui_->ImgMUDPrgNo->setPixmap(ImmagineIndicatore(QStringLiteral("MP"), false));

    // Hidden holders of values chosen through the picker or the note screen.
    for (QWidget* w : {static_cast<QWidget*>(ui_->TxtFlag), static_cast<QWidget*>(ui_->txtFlag2),
                       static_cast<QWidget*>(ui_->TxtTlp), static_cast<QWidget*>(ui_->txtNote)})
        w->hide();

    const QFont fisso = FontDescrizioni();
    ui_->LblRighello->setFont(fisso);
    ui_->LblRighello->setText(RighelloDescrizioni);
    ui_->txtDescrizione->setFont(fisso);
    ui_->TxtTitolo->setFont(fisso);
    {
        // Room for 80 characters: the ruler and the text line up column for
        // column, and a line longer than the MUD's shows as such.
        const int testo = QFontMetrics(fisso).horizontalAdvance(QString(81, u'x'));
        // Added to the text width: the frame on both sides, the document margin on both sides and
        // the width of the vertical scroll bar.
        const int bordi = 2 * ui_->txtDescrizione->frameWidth() +
                          int(2 * ui_->txtDescrizione->document()->documentMargin()) +
                          ui_->txtDescrizione->verticalScrollBar()->sizeHint().width();
        ui_->txtDescrizione->setMinimumWidth(testo + bordi);
        // The ruler's left margin equals the box's frame plus its document margin, so the ruler's
        // first column sits over the text's first column.
        ui_->LblRighello->setContentsMargins(
            ui_->txtDescrizione->frameWidth() + int(ui_->txtDescrizione->document()->documentMargin()), 0, 0, 0);
    }
    {
        QPalette p = ui_->TxtTitolo->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, QColor(0x80, 0xFF, 0xFF));
        ui_->TxtTitolo->setPalette(p);
        p = ui_->txtDescrizione->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
        ui_->txtDescrizione->setPalette(p);
    }
    Colora(ui_->lblVnum, ColoreVnum);
    QFont grassetto = ui_->lblVnum->font();
    grassetto.setBold(true);
    ui_->lblVnum->setFont(grassetto);

    // Combo index and sector value are the same number. settoreMostrato hands the index on as the
    // sector.
    for (const VoceCodice& v : Vocabolario::Settori().voci())
        ui_->cmbSettore->addItem(v.etichetta);
    ui_->cmbSettore->setCurrentIndex(0);

    // The speed runs upwards: the upper arrow raises it.
    ui_->scrlCorrente->setRange(0, VelocitaCorrenteMassima);
    ui_->scrlCorrente->setSingleStep(15);
    ui_->scrlCorrente->setPageStep(15);
    ui_->scrlCorrente->setInvertedAppearance(true);
    ui_->scrlCorrente->setInvertedControls(false);

    // Only the staff marks a room as reviewed.
    ui_->chkElementoCorretto->setEnabled(impostazioni().VersioneImmortali);
    // Runs once so the box's text matches its starting state. After that, toggled keeps it in
    // step.
    chkUsciteOpposte_Click();
    // Each numeric box is tied to its Room column. controllaValori checks the same columns.
    CasellaIntera(ui_->TxtTunnel, u"Room", u"tunnel");
    CasellaIntera(ui_->TxtTlpTmp, u"Room", u"TlpTIme");
    CasellaIntera(ui_->TxtTlpCount, u"Room", u"TlpCount");
    CasellaIntera(ui_->TxtTlpVnum, u"Room", u"TlpVnum");

    // Each ComandoEdita is given a list, its edit link, what opens an entry by ID and what
    // refreshes afterwards. It is owned by this window.
    new ComandoEdita(
        ui_->lstMob, ui_->lblEditMob, [this](qint64 id) { apriMob(id); }, [this] { riempiCaricamenti(); }, this);
    new ComandoEdita(
        ui_->lstOggetti, ui_->lblEditOggetto, [this](qint64 id) { apriOggetto(id); }, [this] { riempiCaricamenti(); },
        this);
    // A missing ID opens the load dialogs for a new load.
    connect(ui_->lblPosizionaMob, &QAbstractButton::clicked, this, [this] { apriMob(std::nullopt); });
    connect(ui_->lblPosizionaOggetto, &QAbstractButton::clicked, this, [this] { apriOggetto(std::nullopt); });
    new ComandoEdita(
        ui_->lstExtradescrizione, ui_->lblEditExtradescrizione, [this](qint64 id) { apriExtradescrizione(id); },
        [this] { LeggiExtradescrizione(); }, this);

    // Before moving, navigation asks salvaPrimaDiLasciare. It shows a room through LeggiStanza and
    // takes the room on screen from mostrata_.
    navigazione_ =
        new NavigazioneElementi(ui_->lstElencoStanze, {ui_->CmdFirst, ui_->CmdPrevious, ui_->CmdNext, ui_->CmdLast},
                                {[this] { return salvaPrimaDiLasciare(); }, [this](qint64 vnum) { LeggiStanza(vnum); },
                                 [this] { return mostrata_; }},
                                this);
    ListaGuida(ui_->lstElencoStanze);

    connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmStanze::cmdNuovo_Click);
    connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmStanze::cmdSalva_Click);
    connect(ui_->cmdMappa, &QPushButton::clicked, this, &frmStanze::cmdMappa_Click);
    connect(ui_->lblVnum, &QPushButton::clicked, this, &frmStanze::lblVnum_Click);
    connect(ui_->LblTipo, &QPushButton::clicked, this, &frmStanze::LblTipo_Click);
    connect(ui_->LblTipo2, &QPushButton::clicked, this, &frmStanze::LblTipo2_Click);
    connect(ui_->lstTipo, &QListWidget::itemDoubleClicked, this, &frmStanze::LblTipo_Click);
    connect(ui_->lstTipo2, &QListWidget::itemDoubleClicked, this, &frmStanze::LblTipo2_Click);
    connect(ui_->lblTlpOpzioni, &QPushButton::clicked, this, &frmStanze::lblTlpOpzioni_Click);
    connect(ui_->lblTlpProprieta, &QToolButton::clicked, this, &frmStanze::lblTlpProprieta_Click);
    connect(ui_->chkTeletrasporto, &QCheckBox::clicked, this, &frmStanze::chkTeletrasporto_Click);
    connect(ui_->cmbSettore, &QComboBox::activated, this, &frmStanze::cmbSettore_Click);
    connect(ui_->scrlCorrente, &QScrollBar::valueChanged, this, &frmStanze::scrlCorrente_Change);
    connect(ui_->txtDescrizione, &QPlainTextEdit::textChanged, this, &frmStanze::txtDescrizione_Change);
    connect(ui_->chkUsciteOpposte, &QCheckBox::toggled, this, &frmStanze::chkUsciteOpposte_Click);
    connect(ui_->lblNuovaExtradescrizione, &QPushButton::clicked, this, &frmStanze::lblNuovaExtradescrizione_Click);
    connect(ui_->cmdProceduraSpeciale, &QPushButton::clicked, this, &frmStanze::cmdProceduraSpeciale_Click);
    connect(ui_->cmdMudprog, &QPushButton::clicked, this, &frmStanze::cmdMudprog_Click);
    connect(ui_->lblNota, &QPushButton::clicked, this, &frmStanze::lblNota_Click);
    MostraComeCollegamenti(this, {ui_->lblVnum, ui_->lblNota});
    AttivaOrtografia(ui_->txtDescrizione);
    RifinisciFinestra(this);

    // The constructor ends by showing a room of the first zone. This can ask for a new area first,
    // or end the program.
    LeggiPrimaStanza();
}

frmStanze::~frmStanze() = default;

// ---- showing a room ----

bool frmStanze::LeggiStanza(qint64 vnum)
{
    try {
        Database db(impostazioni().PercorsoDB);
        return mostra(db, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
}

// A missing room leaves the screen as it was.
bool frmStanze::mostra(Database& db, qint64 vnum)
{
    const std::optional<Stanza> s = TrovaStanza(db, vnum);
    if (s)
        mostra(db, *s);
    return s.has_value();
}

void frmStanze::mostra(Database& db, const Stanza& s)
{
    // Raised for the whole fill so the teleport and sector handlers ignore the changes made here.
    riempimento_ = true;
    mostrata_ = s.vnum;
    zonaMostrata_ = s.zona;
    ui_->txtNote->setText(s.nota);
    // The zone shown becomes the current zone, which cmdNuovo, Ricarica and RichiamaROOM read.
    impostazioni().ZonaCorrente = s.zona;
    ui_->lblVnum->setText(QString::number(s.vnum));
    ui_->lblZona->setText(QString::number(s.zona));
    ui_->TxtTitolo->setText(s.titolo);
    {
        // A stored description is shown as it is: the correction is for
        // what the builder types.
        const QSignalBlocker blocco(ui_->txtDescrizione);
        // The blocker keeps txtDescrizione_Change, and its accent correction, away from the stored
        // text.
        ui_->txtDescrizione->setPlainText(s.descrizione);
    }
    ui_->ImgSpecNo->setVisible(s.procedura == 0);
    ui_->ImgSpecYes->setVisible(s.procedura != 0);
    ui_->ImgMUDPrgNo->setVisible(s.mudprog.isEmpty());
    ui_->ImgMUDPrgYes->setVisible(!s.mudprog.isEmpty());

    // TxtFlag holds the bits as a number. aggiornaFlag1 then lists them and enables the tunnel
    // box.
    ui_->TxtFlag->setText(QString::number(s.flag));
    // The tunnel count is shown only when the room has the tunnel bit.
    ui_->TxtTunnel->setText(BitImpostato(s.flag, BitStanzaTunnel) ? QString::number(s.tunnel) : QString());
    aggiornaFlag1();
    ui_->txtFlag2->setText(QString::number(s.flag2));
    aggiornaFlag2();

    // A room without a teleport clears and disables those controls.
    mostraTeletrasporto(s.teletrasporto ? &s : nullptr);

    // These stored values are fallbacks. settoreMostrato uses settoreLetto_ when the sector has no
    // combo entry, and stanzaDaControlli uses direzioneCorrenteLetta_ when no direction button is
    // checked.
    settoreLetto_ = s.settore;
    direzioneCorrenteLetta_ = s.direzioneCorrente;
    // A sector outside the combo shows no entry (index -1), yet is still saved as stored.
    ui_->cmbSettore->setCurrentIndex(s.settore >= 0 && s.settore < ui_->cmbSettore->count() ? int(s.settore) : -1);
    // The tooltip shows the procedure's name with a space on each side. A room without a procedure
    // gets no tooltip.
    ui_->ImgSpecYes->setToolTip(s.procedura != 0 ? u' ' + NomeProcedura(db, TipoElemento::Stanza, s.procedura) + u' '
                                                 : QString());

    coloraNota();
    ui_->chkElementoCorretto->setChecked(s.corretto);

    RiempiElenco(ui_->lstExtradescrizione, ExtradescrizioniStanza(db, s.vnum));
    riempiUscite(db);
    // This must follow the sector, because mostraCorrente enables the current only for the sector
    // now shown.
    mostraCorrente(s.velocitaCorrente, s.direzioneCorrente);
    RiempiElenco(ui_->lstMob, MobCaricati(db, s.vnum));
    RiempiElenco(ui_->lstOggetti, OggettiCaricati(db, s.vnum));
    riempiElencoStanze(db, s.zona);
    // The flag drops only after every list is filled. RicordaStato and the signal then see the
    // complete room.
    riempimento_ = false;
    RicordaStato();
    emit StanzaMostrata(s.vnum);
}

// Lists each set bit among 0 to 31 with its label. For example, flag 5 lists bits 0 and 2.
void frmStanze::aggiornaFlag1()
{
    const qint64 flag = LeggiIntero(ui_->TxtFlag->text());
    QList<VoceElenco> voci;
    const ListaBit& lista = Vocabolario::ProprietaStanza1();
    for (int bit = 0; bit < 32; ++bit)
        if (BitImpostato(flag, bit))
            voci.append({bit, lista.etichetta(bit)});
    RiempiElenco(ui_->lstTipo, voci);
    if (BitImpostato(flag, BitStanzaTunnel)) {
        ui_->TxtTunnel->setEnabled(true);
        // The box is rewritten through Numero, so it holds a plain number once the tunnel bit is
        // set.
        ui_->TxtTunnel->setText(QString::number(Numero(ui_->TxtTunnel)));
    } else {
        ui_->TxtTunnel->clear();
        ui_->TxtTunnel->setEnabled(false);
    }
}

void frmStanze::aggiornaFlag2()
{
    const qint64 flag = LeggiIntero(ui_->txtFlag2->text());
    QList<VoceElenco> voci;
    const ListaBit& lista = Vocabolario::ProprietaStanza2();
    // The second flag set is listed up to as many bits as its vocabulary defines.
    for (int bit = 0; bit < lista.bits(); ++bit)
        if (BitImpostato(flag, bit))
            voci.append({bit, lista.etichetta(bit)});
    RiempiElenco(ui_->lstTipo2, voci);
}

// A null room unticks the teleport and clears its fields. A room ticks it and shows its stored
// values. Either way the dependent controls follow the tick.
void frmStanze::mostraTeletrasporto(const Stanza* s)
{
    ui_->chkTeletrasporto->setChecked(s != nullptr);
    if (s) {
        ui_->TxtTlp->setText(QString::number(s->tlpFlag));
        ui_->TxtTlpTmp->setText(QString::number(s->tlpTempo));
        ui_->TxtTlpCount->setText(QString::number(s->tlpConteggio));
        ui_->TxtTlpVnum->setText(QString::number(s->tlpVnum));
    } else {
        for (QLineEdit* c : {ui_->TxtTlp, ui_->TxtTlpTmp, ui_->TxtTlpCount, ui_->TxtTlpVnum})
            c->clear();
    }
    for (QWidget* w : {static_cast<QWidget*>(ui_->lblTlpOpzioni), static_cast<QWidget*>(ui_->TxtTlpTmp),
                       static_cast<QWidget*>(ui_->TxtTlpCount), static_cast<QWidget*>(ui_->TxtTlpVnum),
                       static_cast<QWidget*>(ui_->lblTlpProprieta)})
        w->setEnabled(s != nullptr);
}

qint64 frmStanze::settoreMostrato() const
{
    // An index of -1 means the stored sector has no combo entry, so the stored value is kept.
    const int indice = ui_->cmbSettore->currentIndex();
    return indice >= 0 ? indice : settoreLetto_;
}

void frmStanze::mostraCorrente(qint64 velocita, qint64 direzione)
{
    // The current is enabled only where SettoreConCorrente holds for the sector shown. Anywhere
    // else the label is emptied and the slider is set to 0.
    const bool acqua = SettoreConCorrente(settoreMostrato());
    ui_->fraCorrente->setEnabled(acqua);
    ui_->scrlCorrente->setEnabled(acqua);
    deseleziona(optCorrente_);
    // Without the blocker, setValue would reach scrlCorrente_Change and overwrite the label with
    // the clamped value. For example, a stored speed above VelocitaCorrenteMassima leaves the
    // slider at the maximum and the label at the stored speed.
    const QSignalBlocker blocco(ui_->scrlCorrente);
    if (!acqua) {
        ui_->lblCorrente->clear();
        ui_->scrlCorrente->setValue(0);
        return;
    }
    // The label keeps the stored speed even where the control cannot reach
    // it, so that saving without touching the control keeps it too.
    ui_->scrlCorrente->setValue(int(qBound(qint64{0}, velocita, qint64{VelocitaCorrenteMassima})));
    ui_->lblCorrente->setText(QString::number(velocita));
    // A direction outside 0 to NumeroDirezioni - 1 leaves no button checked. stanzaDaControlli
    // then keeps direzioneCorrenteLetta_.
    if (direzione >= 0 && direzione < NumeroDirezioni)
        optCorrente_[size_t(direzione)]->setChecked(true);
}

void frmStanze::riempiUscite(Database& db)
{
    // With no room on screen every direction is empty.
    uscite_ = mostrata_ ? UsciteStanza(db, *mostrata_) : decltype(uscite_){};
    aggiornaUscite();
}

void frmStanze::aggiornaUscite()
{
    for (size_t d = 0; d < size_t(NumeroDirezioni); ++d) {
        const std::optional<Uscita>& u = uscite_[d];
        QAbstractButton* etichetta = lblDirezione_[d];
        // Each direction shows one of three labels: "Nessuna", "Wild" or the target vnum, each
        // with its colour. It also shows the door picture chosen by FiguraDellaPorta and the
        // wilderness and description icons.
        FiguraPorta figura = FiguraPorta::Nessuna;
        if (!u) {
            etichetta->setText(Nessuna);
            Colora(etichetta, ColoreNessuna);
        } else if (!u->normale) {
            etichetta->setText(Wild);
            Colora(etichetta, ColoreWild);
        } else {
            etichetta->setText(QString::number(u->vnumUscita));
            Colora(etichetta, ColoreStanza);
        }
        if (u)
            figura = FiguraDellaPorta(u->flagPorta);
        imgPorta_[d][0]->setVisible(figura == FiguraPorta::Porta);
        imgPorta_[d][1]->setVisible(figura == FiguraPorta::Chiave);
        imgPorta_[d][2]->setVisible(figura == FiguraPorta::Nascosta);
        imgPorta_[d][3]->setVisible(figura == FiguraPorta::NascostaChiave);
        imgWld_[d]->setVisible(u && !u->normale);
        imgExitDesc_[d]->setVisible(u && !u->descrizione.isEmpty());
    }
}

void frmStanze::riempiElencoStanze(Database& db, qint64 zona)
{
    // Rebuilding the list drops the selection, so the room on screen is selected again.
    RiempiElenco(ui_->lstElencoStanze, ElencoStanze(db, zona));
    if (mostrata_)
        SelezionaChiave(ui_->lstElencoStanze, *mostrata_);
}

void frmStanze::LeggiExtradescrizione()
{
    if (!mostrata_)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->lstExtradescrizione, ExtradescrizioniStanza(db, *mostrata_));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- extra descriptions, special procedure, mudprog, note ----

void frmStanze::apriExtradescrizione(std::optional<qint64> id)
{
    if (!mostrata_)
        return;
    frmExtradescrizione f(this, frmExtradescrizione::Provenienza::Stanza, *mostrata_);
    // A false return skips the dialog. The list is read again either way.
    if (!f.ApriExtradescrizione(id)) {
        LeggiExtradescrizione();
        return;
    }
    dialoghi().esegui(&f);
    LeggiExtradescrizione();
}

void frmStanze::lblNuovaExtradescrizione_Click()
{
    apriExtradescrizione(std::nullopt);
}

void frmStanze::cmdProceduraSpeciale_Click()
{
    // The room is stored first, because the procedure is stored on the room. A refused save keeps
    // the builder here.
    if (!mostrata_ || !salvaPrimaDiLasciare())
        return;
    const qint64 vnum = *mostrata_;
    ApriProceduraSpeciale(this, TipoElemento::Stanza, vnum);
    // Reading the room again refreshes its indicators after the procedure screen.
    LeggiStanza(vnum);
}

void frmStanze::cmdMudprog_Click()
{
    if (!mostrata_ || !salvaPrimaDiLasciare())
        return;
    const qint64 vnum = *mostrata_;
    // The room is read again so the mudprog indicator matches what was stored.
    ApriMudprog(this, TipoElemento::Stanza, vnum);
    LeggiStanza(vnum);
}

void frmStanze::lblNota_Click()
{
    // The note is edited on the hidden box and is stored only when the room is saved.
    frmNota f(this, ui_->txtNote->text());
    if (dialoghi().esegui(&f) != QDialog::Accepted)
        return;
    ui_->txtNote->setText(f.Nota());
    coloraNota();
}

void frmStanze::coloraNota()
{
    Colora(ui_->lblNota, ui_->txtNote->text().isEmpty() ? ColoreVuoto : ColorePieno);
}

// ---- saving ----

Stanza frmStanze::stanzaDaControlli() const
{
    Stanza s;
    // Everything except the vnum and zone of the room on screen comes from the controls.
    s.vnum = mostrata_.value_or(0);
    s.zona = zonaMostrata_;
    s.titolo = ui_->TxtTitolo->text();
    // The box splits lines on LF alone; stored descriptions end their lines
    // with CR LF, and keep doing so.
    s.descrizione = ui_->txtDescrizione->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    s.settore = settoreMostrato();
    s.flag = LeggiIntero(ui_->TxtFlag->text());
    s.flag2 = LeggiIntero(ui_->txtFlag2->text());
    // No note is stored as none (NULL), as a new room has it: a room only
    // looked at is then written back byte for byte, which costs nothing.
    s.nota = ui_->txtNote->text().isEmpty() ? QString() : ui_->txtNote->text();
    // Without the tunnel bit the count is stored as 0, whatever the box holds.
    s.tunnel = BitImpostato(s.flag, BitStanzaTunnel) ? Numero(ui_->TxtTunnel) : 0;
    // The speed comes from the label, not the slider, so a stored speed beyond the slider's range
    // survives a save.
    s.velocitaCorrente = Numero(ui_->lblCorrente);
    s.direzioneCorrente = 0;
    // With a current, the checked direction is used, or the stored one if none is checked. Any
    // other sector stores direction 0.
    if (SettoreConCorrente(s.settore)) {
        s.direzioneCorrente = direzioneCorrenteLetta_;
        for (int d = 0; d < NumeroDirezioni; ++d) {
            if (optCorrente_[size_t(d)]->isChecked()) {
                s.direzioneCorrente = d;
                break;
            }
        }
    }
    s.teletrasporto = ui_->chkTeletrasporto->isChecked();
    // Without a teleport its fields keep the defaults of Stanza.
    if (s.teletrasporto) {
        s.tlpFlag = Numero(ui_->TxtTlp);
        s.tlpTempo = Numero(ui_->TxtTlpTmp);
        s.tlpConteggio = Numero(ui_->TxtTlpCount);
        s.tlpVnum = Numero(ui_->TxtTlpVnum);
    }
    s.corretto = ui_->chkElementoCorretto->isChecked();
    return s;
}

// Checks the texts first, then each Room column with the control to point at. Each failure is
// reported to the builder and ends with the sentence "not saved".
bool frmStanze::controllaValori(const Stanza& s)
{
    const QString nonSalvato = QStringLiteral("La stanza non e' stata salvata.");
    if (!TestiScrivibili(this, QStringLiteral("Stanza"), s.vnum, DifettiStanza(s.titolo, s.descrizione), nonSalvato))
        return false;
    return CampiNeiLimiti(
        this, u"Room",
        {
            {"Sector", s.settore, QStringLiteral("Settore"), ui_->cmbSettore},
            {"RoomFlag", s.flag, QStringLiteral("Proprieta' 1"), ui_->LblTipo},
            {"RoomFlag2", s.flag2, QStringLiteral("Proprieta' 2"), ui_->LblTipo2},
            {"tunnel", s.tunnel, QStringLiteral("Personaggi max nel tunnel"), ui_->TxtTunnel},
            {"RiverSpeed", s.velocitaCorrente, QStringLiteral("Corrente"), ui_->scrlCorrente},
            {"tlpflag", s.tlpFlag, QStringLiteral("Proprieta' del teletrasporto"), ui_->lblTlpOpzioni},
            {"TlpTIme", s.tlpTempo, QStringLiteral("Tempo"), ui_->TxtTlpTmp},
            {"TlpCount", s.tlpConteggio, QStringLiteral("Conteggio"), ui_->TxtTlpCount},
            {"TlpVnum", s.tlpVnum, QStringLiteral("Stanza"), ui_->TxtTlpVnum},
        },
        nonSalvato);
}

// NessunaStanza means nothing is on screen. Rifiutata means a check failed or the write was
// refused. Scomparsa means the room is gone from the database. Only Salvata refreshes the room
// list.
frmStanze::Salvataggio frmStanze::salva()
{
    if (!mostrata_)
        return Salvataggio::NessunaStanza;
    const Stanza s = stanzaDaControlli();
    if (!controllaValori(s))
        return Salvataggio::Rifiutata;
    switch (ScriviElemento(
        this, QStringLiteral("Salvata la stanza %1").arg(s.vnum), [&s](Database& db) { return SalvaStanza(db, s); },
        TestoScomparso(s.vnum))) {
        case EsitoScrittura::Scritto:
            aggiornaElenco();
            return Salvataggio::Salvata;
        case EsitoScrittura::Scomparso:
            return Salvataggio::Scomparsa;
        case EsitoScrittura::Rifiutato:
            break;
    }
    return Salvataggio::Rifiutata;
}

bool frmStanze::salvaPrimaDiLasciare()
{
    // A room that has gone cannot keep the builder: there is nothing left
    // to store his changes into.
    return salva() != Salvataggio::Rifiutata;
}

void frmStanze::SalvaElemento()
{
    salva();
}

void frmStanze::cmdSalva_Click()
{
    // The save command goes through ComandoSalva, which is given the room's name and
    // SalvaElemento.
    ComandoSalva(
        this, [this] { SalvaElemento(); }, NomeElemento());
}

void frmStanze::aggiornaElenco()
{
    // The list shows the title as stored, whichever command stored it.
    try {
        Database db(impostazioni().PercorsoDB);
        riempiElencoStanze(db, zonaMostrata_);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- opening, switching, creating, deleting ----

void frmStanze::LeggiPrimaStanza()
{
    try {
        // Loops until some zone exists. Each round closes its connection before asking for a new
        // area, and choosing Esci ends the program.
        for (;;) {
            {
                Database db(impostazioni().PercorsoDB);
                if (PrimaZona(db))
                    break;
            }
            if (frmAreaNuova::Apri(this) == frmAreaNuova::Esci) {
                TerminaProgramma();
                return;
            }
        }
        qint64 zona = 0;
        {
            Database db(impostazioni().PercorsoDB);
            // PrimaZona was non-empty when the loop broke, and it is read again on a fresh
            // connection.
            zona = *PrimaZona(db);
        }
        impostazioni().ZonaCorrente = zona;
        // No room is preferred, so the zone's first room is shown, or one is created.
        mostrata_.reset();
        mostraStanzaEsistente(std::nullopt, zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmStanze::Ricarica()
{
    // The room that was on screen is forgotten. The current zone is shown if it still exists,
    // otherwise the first zone is.
    mostrata_.reset();
    const qint64 zona = impostazioni().ZonaCorrente;
    try {
        bool esiste = false;
        {
            Database db(impostazioni().PercorsoDB);
            esiste = ZonaEsiste(db, zona);
        }
        if (esiste) {
            mostraStanzaEsistente(std::nullopt, zona);
            return;
        }
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    LeggiPrimaStanza();
}

void frmStanze::mostraStanzaEsistente(std::optional<qint64> preferita, qint64 zona)
{
    // Only a zone without rooms writes: it gets its first one, as an action
    // of its own.
    std::optional<qint64> nuova;
    Scrivi(
        this, QString(),
        [&](Database& db) {
            // Returning false while only showing a room writes nothing.
            if (preferita && mostra(db, *preferita))
                return false;
            const QList<VoceElenco> stanze = ElencoStanze(db, zona);
            if (!stanze.isEmpty()) {
                mostra(db, stanze.first().chiave);
                return false;
            }
            nuova = NuovaStanza(db, zona, false, stanzaCorrente());
            // Only here can the write go through: FattoNellaZona decides it from the new room and
            // logs its creation. The second function then shows the created room.
            return FattoNellaZona(this, db, nuova, QStringLiteral("Room"), zona, QStringLiteral("Creata la stanza %1"));
        },
        [&](Database& db) { mostra(db, *nuova); });
}

std::optional<qint64> frmStanze::stanzaSelezionataInZona() const
{
    const frmZona* zona = FinestraZona();
    // Gives no room when the zone window or its room list is not there, or when nothing is
    // selected in it.
    const QListWidget* stanze = zona ? zona->findChild<QListWidget*>(QStringLiteral("lstStanze")) : nullptr;
    return stanze ? ChiaveCorrente(stanze) : std::nullopt;
}

void frmStanze::RichiamaROOM()
{
    RichiamaROOM(stanzaSelezionataInZona());
}

void frmStanze::RichiamaROOM(std::optional<qint64> selezionataInZona)
{
    // First stores the room on screen if it still exists, then picks the room to show. For
    // example, if the zone editor's room 3005 lies in another zone it is dropped. The screen then
    // keeps the room it showed when that room is in the current zone, and otherwise moves to the
    // zone's first room.
    const qint64 zona = impostazioni().ZonaCorrente;
    try {
        bool esiste = false;
        if (mostrata_) {
            Database db(impostazioni().PercorsoDB);
            esiste = StanzaEsiste(db, *mostrata_);
        }
        // A room deleted or renumbered meanwhile has nothing to store into.
        if (esiste && salva() == Salvataggio::Rifiutata)
            return;
        std::optional<qint64> preferita = selezionataInZona;
        if (preferita) {
            Database db(impostazioni().PercorsoDB);
            const std::optional<Stanza> s = TrovaStanza(db, *preferita);
            if (!s || s->zona != zona)
                preferita.reset();
        }
        // The zone editor's choice has gone: the room that was on screen,
        // when it belongs to the zone, else the zone's first room.
        if (!preferita && esiste && zonaMostrata_ == zona)
            preferita = mostrata_;
        mostraStanzaEsistente(preferita, zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

StanzaCorrente frmStanze::stanzaCorrente() const
{
    // These are the settings handed to NuovaStanza and ScavaStanza. With no room on screen they
    // are all defaults.
    StanzaCorrente c;
    if (!mostrata_)
        return c;
    c.settore = settoreMostrato();
    // The flags come from the boxes through LeggiValoreRoom. A box holding no number gives 0.
    c.flag = LeggiValoreRoom(QStringLiteral("flag")).value_or(0);
    c.flag2 = LeggiValoreRoom(QStringLiteral("flag2")).value_or(0);
    c.tunnel = Numero(ui_->TxtTunnel);
    return c;
}

std::optional<qint64> frmStanze::LeggiValoreRoom(const QString& nome) const
{
    // The names are matched ignoring case: "flag" and "flag2". Any other name gives none.
    if (nome.compare(QLatin1String("flag"), Qt::CaseInsensitive) == 0)
        return LeggiIntero(ui_->TxtFlag->text());
    if (nome.compare(QLatin1String("flag2"), Qt::CaseInsensitive) == 0)
        return LeggiIntero(ui_->txtFlag2->text());
    return std::nullopt;
}

void frmStanze::cmdNuovo_Click()
{
    // The room on screen is stored first. The new room goes into the current zone and is shown
    // once its write has succeeded.
    if (!salvaPrimaDiLasciare())
        return;
    const qint64 zona = impostazioni().ZonaCorrente;
    std::optional<qint64> nuova;
    if (!Scrivi(this, QString(), [&](Database& db) {
            nuova = NuovaStanza(db, zona, false, stanzaCorrente());
            return FattoNellaZona(this, db, nuova, QStringLiteral("Room"), zona, QStringLiteral("Creata la stanza %1"));
        }))
        return;
    LeggiStanza(*nuova);
}

void frmStanze::EliminaElemento()
{
    if (!mostrata_)
        return;
    const qint64 vnum = *mostrata_;
    try {
        qint64 stanze = 0;
        QString domanda;
        {
            Database db(impostazioni().PercorsoDB);
            // Counts the rooms of the current zone, so that ConfermaEliminazione can refuse to
            // delete the only one.
            stanze = ContaElementi(db, QStringLiteral("room"), impostazioni().ZonaCorrente);
            // The question lists what depends on the room, with one wording when something does
            // and another when nothing does.
            domanda = DomandaEliminazione(QStringLiteral("La stanza %1").arg(vnum),
                                          DipendenzeElemento(db, SpazioVnum::Stanze, vnum),
                                          QStringLiteral("Eliminare la stanza con tutto questo?"),
                                          QStringLiteral("Vuoi davvero eliminare la stanza corrente?"));
        }
        if (!ConfermaEliminazione(this, stanze, QStringLiteral("E' presente una sola stanza. Modifica quella!"),
                                  domanda, QStringLiteral("Elimina elemento"), Icona::Domanda))
            return;
        // The neighbour is taken from the list before the delete, while the list still holds the
        // room.
        const std::optional<qint64> vicina =
            NavigazioneElementi::VicinoDopoEliminazione(ChiaviElenco(ui_->lstElencoStanze), vnum);
        if (!vicina) {
            dialoghi().messaggio(this, QStringLiteral("Errore interno al programma.\n\nContattare Tevrin."),
                                 QStringLiteral("Errore..."), Icona::Errore);
            return;
        }
        if (!Scrivi(this, QStringLiteral("Eliminata la stanza %1").arg(vnum), [vnum](Database& db) {
                EliminaStanza(db, vnum);
                return true;
            }))
            return;
        // The deleted room is no longer on screen. If the neighbour cannot be shown, the zone's
        // first room is shown instead.
        mostrata_.reset();
        if (!LeggiStanza(*vicina))
            mostraStanzaEsistente(std::nullopt, zonaMostrata_);
        // A null new vnum tells the other editors that the room is gone.
        AnnunciaRiferimento(this, SpazioVnum::Stanze, vnum, std::nullopt);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmStanze::lblVnum_Click()
{
    if (!mostrata_)
        return;
    const qint64 vecchio = *mostrata_;
    const qint64 zona = zonaMostrata_;
    try {
        // CambiaVnumNelDatabase asks for the new vnum and runs the change. A missing result means
        // nothing was done.
        const std::optional<CambioVnum> cambio = CambiaVnumNelDatabase(
            this, vecchio, [&](Database& db, qint64 n) { return CambiaVnumStanza(db, zona, vecchio, n); });
        if (!cambio)
            return;
        if (cambio->esito == EsitoCambioVnum::Scomparso)
            SegnalaScomparso(vecchio);
        if (cambio->esito == EsitoCambioVnum::Cambiato) {
            // The controls keep what the builder typed; what hangs from the
            // room moved with it and is read again.
            mostrata_ = cambio->nuovo;
            ui_->lblVnum->setText(QString::number(cambio->nuovo));
            AnnunciaRiferimento(this, SpazioVnum::Stanze, vecchio, cambio->nuovo);
        }
        Database db(impostazioni().PercorsoDB);
        // The list is read again in every case, since either the room or its title has moved.
        riempiElencoStanze(db, zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- exits ----

void frmStanze::cmdDirezione_Click(int direzione)
{
    if (!mostrata_ || direzione < 0 || direzione >= NumeroDirezioni)
        return;
    // The room is stored before the screen can move to another one.
    if (!salvaPrimaDiLasciare())
        return;
    const std::optional<Uscita> uscita = uscite_[size_t(direzione)];
    try {
        if (uscita) {
            Database db(impostazioni().PercorsoDB);
            // For a room exit, the target room is shown if it is stored. Otherwise, or for a
            // wilderness exit, the builder is told why the screen did not move.
            if (uscita->normale && mostra(db, uscita->vnumUscita))
                return;
            dialoghi().messaggio(this,
                                 uscita->normale ? QStringLiteral("L'uscita non si trova nell'area corrente.")
                                                 : QStringLiteral("L'uscita selezionata si trova nella wilderness."),
                                 QStringLiteral("Attenzione..."), Icona::Informazione);
            return;
        }
        if (dialoghi().messaggio(this, QStringLiteral("Aprire una nuova stanza?"), QStringLiteral("Nuova stanza"),
                                 Icona::Domanda, Pulsanti::SiNo) != Risposta::Si)
            return;
        // Indexed by direction: 0 is north, then east, south, west, up and down, as used in the
        // action text.
        static const char16_t* const verso[NumeroDirezioni] = {u"a nord",  u"a est",   u"a sud",
                                                               u"a ovest", u"in alto", u"in basso"};
        std::optional<qint64> nuova;
        if (!Scrivi(this, QString(), [&](Database& db) {
                // The new room is dug from the room on screen in that direction. The check box
                // decides whether the opposite exit is made too.
                nuova = ScavaStanza(db, zonaMostrata_, stanzaCorrente(), *mostrata_, direzione,
                                    ui_->chkUsciteOpposte->isChecked());
                // When ScavaStanza gives no room, SegnalaZonaPiena tells the builder and the write
                // is abandoned.
                if (!nuova) {
                    SegnalaZonaPiena(this, db, QStringLiteral("Room"), zonaMostrata_);
                    return false;
                }
                db.azione(QStringLiteral("Scavata la stanza %1 %2 della %3")
                              .arg(*nuova)
                              .arg(QString::fromUtf16(verso[direzione]))
                              .arg(*mostrata_));
                return true;
            }))
            return;
        LeggiStanza(*nuova);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmStanze::lblDirezione_Click(int direzione)
{
    if (!mostrata_ || direzione < 0 || direzione >= NumeroDirezioni)
        return;
    // The exit dialog writes on its own, so the room is not stored first.
    frmStanzaUscita uscita(this, *mostrata_, zonaMostrata_);
    const QString destinazione = lblDirezione_[size_t(direzione)]->text();
    uscita.Prepara(
        direzione,
        QStringLiteral("Stanza %1: uscita verso %2").arg(*mostrata_).arg(Vocabolario::Direzioni().etichetta(direzione)),
        destinazione);
    // An exit shown as "Nessuna" is new and starts from the dialog's defaults. Any other is read
    // from the database.
    if (destinazione != Nessuna)
        uscita.LeggiUscita();
    dialoghi().esegui(&uscita);
    try {
        Database db(impostazioni().PercorsoDB);
        // The exits are read again whatever the dialog did, and the signal is sent again for the
        // same room.
        riempiUscite(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
    if (mostrata_)
        emit StanzaMostrata(*mostrata_);
}

bool frmStanze::UsciteOpposte() const
{
    return ui_->chkUsciteOpposte->isChecked();
}

void frmStanze::cmdMappa_Click()
{
    frmMappa::Apri(this);
}

void frmStanze::chkUsciteOpposte_Click()
{
    ui_->chkUsciteOpposte->setText(ui_->chkUsciteOpposte->isChecked()
                                       ? QStringLiteral("Deselezionare per non creare l'uscita opposta")
                                       : QStringLiteral("Selezionare per creare l'uscita opposta"));
}

// ---- flags, sector, current, teleport, description ----

void frmStanze::LblTipo_Click()
{
    // The picker writes the chosen bits into TxtFlag. The callback then rebuilds the list and the
    // tunnel box.
    frmLista::Apri(this, QStringLiteral("stanza_proprieta1"), ui_->TxtFlag,
                   [this](const EsitoLista&) { aggiornaFlag1(); });
}

void frmStanze::LblTipo2_Click()
{
    frmLista::Apri(this, QStringLiteral("stanza_proprieta2"), ui_->txtFlag2,
                   [this](const EsitoLista&) { aggiornaFlag2(); });
}

void frmStanze::lblTlpOpzioni_Click()
{
    frmLista::Apri(this, QStringLiteral("teletrasporto_proprieta"), ui_->TxtTlp);
}

void frmStanze::lblTlpProprieta_Click()
{
    // The teleport target can be picked only while the teleport is ticked.
    if (ui_->chkTeletrasporto->isChecked())
        frmLista::Apri(this, QStringLiteral("teletrasporto_stanza"), ui_->TxtTlpVnum);
}

void frmStanze::chkTeletrasporto_Click(bool spuntato)
{
    if (riempimento_)
        return;
    // Unticking clears and disables the teleport fields. Nothing is stored until the room is
    // saved.
    if (!spuntato || !mostrata_) {
        mostraTeletrasporto(nullptr);
        return;
    }
    // Ticking again brings back what is stored, not what was typed before
    // the box was cleared.
    try {
        Database db(impostazioni().PercorsoDB);
        std::optional<Stanza> s = TrovaStanza(db, *mostrata_);
        Stanza vuota;
        // A room missing from the database shows the defaults of an empty Stanza.
        mostraTeletrasporto(s ? &*s : &vuota);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmStanze::cmbSettore_Click()
{
    // activated comes only from the builder's choice. For a sector with a current, the stored
    // speed and direction come back; any other sector clears them.
    if (riempimento_)
        return;
    qint64 velocita = 0;
    qint64 direzione = 0;
    if (mostrata_ && SettoreConCorrente(settoreMostrato())) {
        try {
            Database db(impostazioni().PercorsoDB);
            if (const std::optional<Stanza> s = TrovaStanza(db, *mostrata_)) {
                velocita = s->velocitaCorrente;
                direzione = s->direzioneCorrente;
            }
        } catch (const std::exception& e) {
            SegnalaErrore(this, e);
        }
    }
    mostraCorrente(velocita, direzione);
}

void frmStanze::scrlCorrente_Change(int valore)
{
    // The slider writes its value into the label, which is what stanzaDaControlli reads.
    ui_->lblCorrente->setText(QString::number(valore));
}

void frmStanze::txtDescrizione_Change()
{
    // The accent correction applies to typed text only; mostra blocks this handler while it loads
    // a room.
    CorreggiAccentiDigitati(ui_->txtDescrizione);
}

void frmStanze::SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo)
{
    if (!mostrata_)
        return;
    // A teleport into the room itself is the only room the controls name.
    if (spazio == SpazioVnum::Stanze && ui_->chkTeletrasporto->isChecked() &&
        LeggiIntero(ui_->TxtTlpVnum->text()) == vecchio) {
        if (nuovo)
            ui_->TxtTlpVnum->setText(QString::number(*nuovo));
        else
            mostraTeletrasporto(nullptr);
    }
    try {
        Database db(impostazioni().PercorsoDB);
        // Exits, extra descriptions and loads may name the changed vnum, so they are read again.
        riempiUscite(db);
        RiempiElenco(ui_->lstExtradescrizione, ExtradescrizioniStanza(db, *mostrata_));
        RiempiElenco(ui_->lstMob, MobCaricati(db, *mostrata_));
        RiempiElenco(ui_->lstOggetti, OggettiCaricati(db, *mostrata_));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- what the room loads ----

void frmStanze::riempiCaricamenti()
{
    // Refreshes only the two load lists, after a load dialog closes.
    if (!mostrata_)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->lstMob, MobCaricati(db, *mostrata_));
        RiempiElenco(ui_->lstOggetti, OggettiCaricati(db, *mostrata_));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmStanze::apriMob(std::optional<qint64> id)
{
    if (!mostrata_)
        return;
    {
        // The dialog lives in its own block, so it is gone before the lists are read again.
        frmMobPosiziona f(this, id ? frmMobPosiziona::Modo::Modifica : frmMobPosiziona::Modo::Posiziona);
        f.Prepara(*mostrata_, zonaMostrata_);
        // A load deleted meanwhile has nothing to edit: the list below
        // drops it.
        if (!id || f.ApriCaricamento(*id))
            dialoghi().esegui(&f);
    }
    riempiCaricamenti();
}

void frmStanze::apriOggetto(std::optional<qint64> id)
{
    if (!mostrata_)
        return;
    {
        frmOggettoPosiziona f(this);
        // "r" marks a room load with no mob (0). A missing ID creates a new load, and -1 offers
        // all objects.
        f.Prepara(QStringLiteral("r"), *mostrata_, zonaMostrata_, 0, id);
        f.CaricaOggetti(-1);
        dialoghi().esegui(&f);
    }
    riempiCaricamenti();
}

bool frmStanze::PrimaDiUscire()
{
    // On closing, the room is stored only if StanzaEsiste still finds it, through
    // salvaPrimaDiLasciare.
    return SalvaPrimaDiUscire(this, mostrata_, StanzaEsiste, [this] { return salvaPrimaDiLasciare(); });
}

}  // namespace nolk
