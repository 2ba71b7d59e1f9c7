/*
 * Edits one object of the current zone at a time. mostra copies a stored Oggetto into the controls
 * while riempimento_ is set, and oggettoDaControlli reads the controls back into an Oggetto that
 * controllaValori checks before any database write. The four values follow the object's type:
 * scegliTipo gives their captions and starting numbers, and spiega asks nolk::SpiegaValori for the
 * explaining sentence and corrected values. mostrato_ holds the vnum on screen and is empty when
 * no stored object is shown; NavigazioneElementi stores through salvaPrimaDiLasciare before it
 * moves. Creating, duplicating and deleting write through Scrivi and then show the resulting
 * object.
 */
#include "editors/objects/frmOggetti.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/edita.h"
#include "editors/navigazione.h"
#include "editors/objects/frmOggettoModificatore.h"
#include "editors/objects/frmOggettoValore.h"
#include "editors/rooms/immagini.h"
#include "editors/testi/frmExtradescrizione.h"
#include "editors/testi/frmMudprogs.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "editors/vnum.h"
#include "history/cronologia.h"
#include "objects/valori.h"
#include "rooms/procedure.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/riferimenti.h"
#include "ui_frmOggetti.h"
#include "utilities/search/ortografia.h"
#include "vocab/frmLista.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QLocale>
#include <QSignalBlocker>

namespace nolk {

namespace {

// Colours that carry meaning: a description longer than the MUD shows, the
// vnum that can be clicked, the modifier slots and the chosen one.
const QColor ColoreTroppoLungo(0xFF, 0x80, 0x80);  // light red
const QColor ColoreVnum(0xFF, 0xFF, 0xC0);         // light yellow
const QColor ColoreSlot(0xC0, 0xFF, 0xFF);         // light cyan
const QColor ColoreSlotScelto(0xFF, 0xE0, 0xC0);   // light orange

// A 41-character short description or an 81-character long one turns its box light red through
// coloraSfondo. The object can still be saved.
constexpr int CortaMassima = 40;
constexpr int LungaMassima = 80;
// Names and descriptions have no hard limit: the colours only warn.
constexpr int LunghezzaTesto = 32767;

// The text colour is set to black in both cases, so it reads the same on the red and the white
// background.
void coloraSfondo(QLineEdit* casella, bool troppoLungo)
{
    QPalette p = casella->palette();
    p.setColor(QPalette::Base, troppoLungo ? ColoreTroppoLungo : QColor(Qt::white));
    p.setColor(QPalette::Text, Qt::black);
    casella->setPalette(p);
}

// Yields one row per set bit below lista.bits(), keyed by the bit index and labelled from the
// list. A value with bits 0 and 2 set gives the two rows 0 and 2.
QList<VoceElenco> bitImpostati(qint64 valore, const ListaBit& lista)
{
    QList<VoceElenco> voci;
    for (int bit = 0; bit < lista.bits(); ++bit)
        if (BitImpostato(valore, bit))
            voci.append({bit, lista.etichetta(bit)});
    return voci;
}

}  // namespace

// The constructor wires every control and ends by showing the first object of the current zone.
// For a zone with no objects, that can create one.
frmOggetti::frmOggetti(QWidget* parent)
    : FinestraEditor(Modulo::Oggetti, parent), ui_(std::make_unique<Ui::frmOggetti>())
{
    ui_->setupUi(this);
    ImpostaDidascalia();

    // These arrays let index i address value i's caption, box and "+" button together. Index i of
    // lblSlot_ is modifier slot i.
    lblValore_ = {ui_->lblValore_0, ui_->lblValore_1, ui_->lblValore_2, ui_->lblValore_3};
    txtValori_ = {ui_->txtValori_0, ui_->txtValori_1, ui_->txtValori_2, ui_->txtValori_3};
    cmdValori_ = {ui_->cmdValori_0, ui_->cmdValori_1, ui_->cmdValori_2, ui_->cmdValori_3};
    lblSlot_ = {ui_->lblSlot_0, ui_->lblSlot_1, ui_->lblSlot_2, ui_->lblSlot_3, ui_->lblSlot_4};

    // Hidden holders of what pickers and other screens set.
    for (QWidget* w : {static_cast<QWidget*>(ui_->TxtZona), static_cast<QWidget*>(ui_->TxtFlag),
                       static_cast<QWidget*>(ui_->txtFlag2), static_cast<QWidget*>(ui_->TxtIndossa),
                       static_cast<QWidget*>(ui_->txtTipoMetalloValore), static_cast<QWidget*>(ui_->txtSpec_N),
                       static_cast<QWidget*>(ui_->txtSpec_P1), static_cast<QWidget*>(ui_->txtSpec_P2),
                       static_cast<QWidget*>(ui_->txtSpec_P3), static_cast<QWidget*>(ui_->txtSpec_P4),
                       static_cast<QWidget*>(ui_->txtMprog), static_cast<QWidget*>(ui_->TxtAffect)})
        w->hide();

    const QFont fisso = FontDescrizioni();
    for (QLineEdit* c : {ui_->txtNomi, ui_->txtDescrizioneCorta, ui_->txtDescrizioneLunga})
        c->setFont(fisso);
    Colora(ui_->LblVnum, ColoreVnum);
    QFont grassetto = ui_->LblVnum->font();
    grassetto.setBold(true);
    ui_->LblVnum->setFont(grassetto);

    ui_->ImgSpecYes->setPixmap(ImmagineIndicatore(QStringLiteral("PS"), true));
    ui_->ImgSpecNo->setPixmap(ImmagineIndicatore(QStringLiteral("PS"), false));
    ui_->ImgMUDPrgYes->setPixmap(ImmagineIndicatore(QStringLiteral("MP"), true));
    ui_->ImgMUDPrgNo->setPixmap(ImmagineIndicatore(QStringLiteral("MP"), false));

    for (const VoceCodice& v : Vocabolario::TipiOggetto().voci())
        ui_->cmbTipo->addItem(v.etichetta);
    ui_->cmbTipo->setCurrentIndex(0);
    ui_->CmbSesso->addItems({QStringLiteral("Neutro"), QStringLiteral("Maschile"), QStringLiteral("Femminile")});
    // The caption takes its upper bound from LivelloMassimoOggetto, the same bound correggiCasella
    // applies to both level boxes.
    ui_->lblLivelliAmmessi->setText(QStringLiteral("da 1 a ") + QString::number(LivelloMassimoOggetto));
    // The checkbox can be changed only when VersioneImmortali is set in the settings. Its stored
    // state is still shown and saved either way.
    ui_->chkElementoCorretto->setEnabled(impostazioni().VersioneImmortali);
    for (QAbstractButton* s : lblSlot_)
        Colora(s, ColoreSlot);
    // These column names under "Obj" are the same ones controllaValori passes to CampiNeiLimiti
    // for the same boxes.
    const std::pair<QLineEdit*, const char*> numeri[] = {
        {ui_->TxtPeso, "Peso"},
        {ui_->TxtCosto, "Costo"},
        {ui_->TxtAffitto, "Affitto"},
        {ui_->TxtDurata, "Durata"},
        {ui_->txtLivelloMin, "LivelloMin"},
        {ui_->txtLivelloMax, "LivelloMax"},
        {ui_->txtQuantitaMetallo, "QuantitaMetallo"},
        {ui_->txtValori_0, "Val1"},
        {ui_->txtValori_1, "Val2"},
        {ui_->txtValori_2, "Val3"},
        {ui_->txtValori_3, "Val4"},
    };
    for (const auto& [casella, colonna] : numeri)
        CasellaIntera(casella, u"Obj", QString::fromLatin1(colonna));

    // While the builder types a value the sentence follows it as it is; the
    // corrections one value makes to another (no more charges left than the
    // maximum, ...) wait until the box is left, so they never rewrite a
    // number half typed.
    for (int i = 0; i < 4; ++i) {
        // Each lambda captures i by value, so every button and box reports its own position.
        connect(cmdValori_[size_t(i)], &QAbstractButton::clicked, this, [this, i] { cmdValori_Click(i); });
        connect(txtValori_[size_t(i)], &QLineEdit::textChanged, this, [this] {
            // Skipped while a fill is running, so loading an object or a type does not ask for an
            // explanation after each box changes.
            if (!riempimento_)
                spiega(false);
        });
        connect(txtValori_[size_t(i)], &QLineEdit::editingFinished, this, [this] {
            if (!riempimento_)
                SpiegaValori();
        });
    }
    for (int i = 0; i < NumeroSlotModificatori; ++i)
        connect(lblSlot_[size_t(i)], &QAbstractButton::clicked, this, [this, i] { lblSlot_Click(i); });

    // The extra descriptions list opens an existing one through apriExtradescrizione and refreshes
    // through LeggiExtradescrizione.
    new ComandoEdita(
        ui_->lstExtradescrizione, ui_->lblEditExtra, [this](qint64 id) { apriExtradescrizione(id); },
        [this] { LeggiExtradescrizione(); }, this);
    // The navigator stores through salvaPrimaDiLasciare, shows through LeggiOggetto, and reads the
    // key on screen from mostrato_.
    navigazione_ =
        new NavigazioneElementi(ui_->lstElencoOggetti, {ui_->CmdFirst, ui_->CmdPrevious, ui_->CmdNext, ui_->CmdLast},
                                {[this] { return salvaPrimaDiLasciare(); }, [this](qint64 vnum) { LeggiOggetto(vnum); },
                                 [this] { return mostrato_; }},
                                this);
    ListaGuida(ui_->lstElencoOggetti);

    connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmOggetti::cmdNuovo_Click);
    connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmOggetti::cmdSalva_Click);
    connect(ui_->LblVnum, &QPushButton::clicked, this, &frmOggetti::LblVnum_Click);
    connect(ui_->cmbTipo, &QComboBox::activated, this, &frmOggetti::cmbTipo_Click);
    connect(ui_->LblProprieta1, &QPushButton::clicked, this, &frmOggetti::LblProprieta1_Click);
    connect(ui_->LblProprieta2, &QPushButton::clicked, this, &frmOggetti::LblProprieta2_Click);
    connect(ui_->LblPosizioni, &QPushButton::clicked, this, &frmOggetti::LblPosizioni_Click);
    connect(ui_->lstProprieta1, &QListWidget::itemDoubleClicked, this, &frmOggetti::LblProprieta1_Click);
    // Unlike the other two flag lists, the second list opens its picker on a single click.
    connect(ui_->lstProprieta2, &QListWidget::itemClicked, this, &frmOggetti::LblProprieta2_Click);
    connect(ui_->lstPosizioni, &QListWidget::itemDoubleClicked, this, &frmOggetti::LblPosizioni_Click);
    connect(ui_->cmdTipoMetallo, &QPushButton::clicked, this, &frmOggetti::cmdTipoMetallo_Click);
    connect(ui_->cmdImposta, &QPushButton::clicked, this, &frmOggetti::cmdImposta_Click);
    connect(ui_->lblNuovaExtra, &QPushButton::clicked, this, &frmOggetti::lblNuovaExtra_Click);
    connect(ui_->cmdMudprog, &QPushButton::clicked, this, &frmOggetti::cmdMudprog_Click);
    connect(ui_->cmdProceduraSpeciale, &QPushButton::clicked, this, &frmOggetti::cmdProceduraSpeciale_Click);
    connect(ui_->txtQuantitaMetallo, &QLineEdit::editingFinished, this, &frmOggetti::arrotondaQuantitaMetallo);
    connect(ui_->txtDescrizioneCorta, &QLineEdit::textChanged, this,
            [this](const QString& t) { coloraSfondo(ui_->txtDescrizioneCorta, t.size() > CortaMassima); });
    connect(ui_->txtDescrizioneLunga, &QLineEdit::textChanged, this,
            [this](const QString& t) { coloraSfondo(ui_->txtDescrizioneLunga, t.size() > LungaMassima); });
    // TxtDurata is not in this group: it gets no range correction when its box is left.
    for (QLineEdit* c : {ui_->TxtPeso, ui_->TxtCosto, ui_->TxtAffitto, ui_->txtLivelloMin, ui_->txtLivelloMax})
        connect(c, &QLineEdit::editingFinished, this, [this, c] { correggiCasella(c); });
    connect(ui_->TxtPeso, &QLineEdit::textChanged, this, &frmOggetti::aggiornaPeso);
    connect(ui_->TxtAffitto, &QLineEdit::textChanged, this,
            [this] { ui_->LblAffitto->setText(CategoriaAffitto(Numero(ui_->TxtAffitto))); });
    connect(ui_->TxtDurata, &QLineEdit::textChanged, this,
            [this] { ui_->LblDurata->setText(CategoriaDurata(Numero(ui_->TxtDurata))); });
    // toggled fires for the button turned off and for the one turned on. Acting only on the one
    // turned on recalculates once per change.
    for (QRadioButton* o : {ui_->optLeggero, ui_->optNormale, ui_->optPesante})
        connect(o, &QRadioButton::toggled, this, [this](bool acceso) {
            if (acceso)
                aggiornaPeso();
        });

    MostraComeCollegamenti(
        this, {ui_->LblVnum, ui_->lblSlot_0, ui_->lblSlot_1, ui_->lblSlot_2, ui_->lblSlot_3, ui_->lblSlot_4});
    AttivaOrtografia(ui_->txtAzione);
    RifinisciFinestra(this);

    // The zone comes from the settings and may be one with no objects yet (see
    // mostraPrimoOggetto).
    mostraPrimoOggetto(impostazioni().ZonaCorrente);
}

frmOggetti::~frmOggetti() = default;

// ---- showing an object ----

bool frmOggetti::LeggiOggetto(qint64 vnum)
{
    // A connection opened for this read alone. Any exception is reported and the call returns
    // false.
    try {
        Database db(impostazioni().PercorsoDB);
        return mostra(db, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
}

bool frmOggetti::mostra(Database& db, qint64 vnum)
{
    // When no object has this vnum, the call returns false and the controls keep whatever they
    // showed before.
    const std::optional<Oggetto> o = TrovaOggetto(db, vnum);
    if (!o)
        return false;
    mostra(db, *o);
    return true;
}

void frmOggetti::mostra(Database& db, const Oggetto& o)
{
    // riempimento_ stays true for the whole fill, so the textChanged handlers and spiega do
    // nothing until every box holds its stored value. The explanation and weight are then computed
    // once, at the end.
    riempimento_ = true;
    // mostrato_ is set before the list is refilled below. The row reselected there then matches
    // it, and NavigazioneElementi::selezioneCambiata returns without storing again.
    mostrato_ = o.vnum;
    zonaMostrata_ = o.zona;
    // Showing an object makes its zone the current one. RichiamaOBJ compares this setting with
    // zonaMostrata_.
    impostazioni().ZonaCorrente = o.zona;
    ui_->TxtZona->setText(QString::number(o.zona));
    ui_->lblZona->setText(QString::number(o.zona));
    ui_->LblVnum->setText(QString::number(o.vnum));
    MostraTesto(ui_->txtNomi, o.nomi, LunghezzaTesto);
    MostraTesto(ui_->txtDescrizioneCorta, o.corta, LunghezzaTesto);
    MostraTesto(ui_->txtDescrizioneLunga, o.lunga, LunghezzaTesto);
    // The store keeps CRLF line ends and the text box uses LF. oggettoDaControlli converts them
    // back.
    ui_->txtAzione->setPlainText(QString(o.azione).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    MostraNumero(ui_->TxtFlag, o.flag);
    MostraNumero(ui_->txtFlag2, o.flag2);
    MostraNumero(ui_->TxtIndossa, o.indossabile);
    MostraNumero(ui_->txtTipoMetalloValore, o.tipoMetallo);
    ui_->txtTipoMetallo->setText(o.tipoMetallo != 0 ? Vocabolario::Metalli().etichetta(o.tipoMetallo) : QString());
    ui_->txtQuantitaMetallo->setText(o.quantitaMetallo != 0 ? QString::number(o.quantitaMetallo) : QString());
    // For an object whose metal bit is not set, this clears the metal boxes just filled and writes
    // 0 as the metal code. The stored metal values then neither show nor get saved.
    abilitaMetallo(BitImpostato(o.flag, BitOggettoMetallico));

    // The type first: it writes its starting values, which the stored ones
    // then replace.
    tipoLetto_ = o.tipo;
    // tipoLetto_ is set first, so a stored type the combo has no row for (index -1) is still known
    // through tipoMostrato.
    scegliTipo(o.tipo);
    for (int i = 0; i < 4; ++i)
        txtValori_[size_t(i)]->setText(QString::number(o.valori[size_t(i)]));

    ui_->ImgMUDPrgYes->setVisible(!o.mudprog.isEmpty());
    ui_->ImgMUDPrgNo->setVisible(o.mudprog.isEmpty());
    ui_->txtMprog->setText(o.mudprog);
    MostraNumero(ui_->TxtPeso, o.peso);
    // The stored trend is kept for aggiornaPeso and oggettoDaControlli, which use it when no
    // button is checked.
    tendenzaLetta_ = o.tendenzaPeso;
    {
        // Exclusive buttons cannot all be cleared while exclusive.
        for (QRadioButton* b : {ui_->optLeggero, ui_->optNormale, ui_->optPesante}) {
            // Signals are blocked so clearing the buttons does not run aggiornaPeso halfway
            // through the fill.
            const QSignalBlocker blocco(b);
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        // 1 is light, 2 is heavy and 0 is normal. Any other stored value leaves all three
        // unchecked, and tendenzaLetta_ carries it.
        QRadioButton* scelta = o.tendenzaPeso == 1   ? ui_->optLeggero
                               : o.tendenzaPeso == 2 ? ui_->optPesante
                               : o.tendenzaPeso == 0 ? ui_->optNormale
                                                     : nullptr;
        if (scelta) {
            const QSignalBlocker blocco(scelta);
            scelta->setChecked(true);
        }
    }
    MostraNumero(ui_->TxtCosto, o.costo);
    MostraNumero(ui_->TxtAffitto, o.affitto);
    MostraNumero(ui_->txtLivelloMin, o.livelloMin);
    MostraNumero(ui_->txtLivelloMax, o.livelloMax);
    MostraNumero(ui_->TxtDurata, o.durata);
    // A stored sex outside 0..2 shows as the first entry.
    ui_->CmbSesso->setCurrentIndex(o.sesso >= 0 && o.sesso <= 2 ? int(o.sesso) : 0);

    const bool conProcedura = o.procedura != 0;
    ui_->ImgSpecYes->setVisible(conProcedura);
    ui_->ImgSpecNo->setVisible(!conProcedura);
    // The tooltip names the procedure and is padded with a space on each side.
    ui_->ImgSpecYes->setToolTip(conProcedura ? u' ' + NomeProcedura(db, TipoElemento::Oggetto, o.procedura) + u' '
                                             : QString());
    MostraNumero(ui_->txtSpec_N, o.procedura);
    const std::array<QLineEdit*, 4> parametri{ui_->txtSpec_P1, ui_->txtSpec_P2, ui_->txtSpec_P3, ui_->txtSpec_P4};
    // The parameters show 0 when no procedure is set, whatever is stored.
    for (size_t i = 0; i < 4; ++i)
        MostraNumero(parametri[i], conProcedura ? o.parametri[i] : 0);
    ui_->chkElementoCorretto->setChecked(o.corretto);

    aggiornaPosizioni();
    aggiornaProprieta1();
    aggiornaProprieta2();
    RiempiElenco(ui_->lstExtradescrizione, ExtradescrizioniOggetto(db, o.vnum));
    riempiElencoOggetti(db, o.zona);
    // The chosen modifier slot is cleared, so "Imposta" never acts on a slot picked while another
    // object was shown.
    deselezionaSlot();
    for (int i = 0; i < NumeroSlotModificatori; ++i) {
        const Modificatore& m = o.modificatori[size_t(i)];
        const QString t = TestoModificatore(m.apply, m.valore, [&db](qint64 n) { return NomeIncantesimo(db, n); });
        lblSlot_[size_t(i)]->setText(t);
        lblSlot_[size_t(i)]->setToolTip(t);
    }
    riempimento_ = false;
    // Runs after the values are written, so the throwable check for weapons overrides the enabling
    // scegliTipo gave value 0.
    abilitaLancio();
    SpiegaValori();
    aggiornaPeso();
    RicordaStato();
}

void frmOggetti::scegliTipo(qint64 tipo)
{
    // The previous flag is saved and restored, so a call from inside mostra leaves riempimento_
    // set for the rest of the fill.
    const bool prima = riempimento_;
    riempimento_ = true;
    {
        const QSignalBlocker blocco(ui_->cmbTipo);
        // The combo index equals the type code. A code outside 0..NumeroTipiOggetto-1 leaves the
        // combo with no selection.
        ui_->cmbTipo->setCurrentIndex(tipo >= 0 && tipo < NumeroTipiOggetto ? int(tipo) : -1);
    }
    const std::array<ValoreDelTipo, 4> valori = ValoriDelTipo(tipo);
    for (size_t i = 0; i < 4; ++i) {
        lblValore_[i]->setText(valori[i].didascalia);
        // A value the type has no starting number for is blank and disabled, along with its "+"
        // button.
        txtValori_[i]->setText(valori[i].iniziale ? QString::number(*valori[i].iniziale) : QString());
        txtValori_[i]->setEnabled(valori[i].iniziale.has_value());
        cmdValori_[i]->setEnabled(valori[i].iniziale.has_value());
    }
    riempimento_ = prima;
    abilitaLancio();
    // The weight trend buttons are enabled only for types that use a trend.
    const bool tendenza = TendenzaPesoUsata(tipo);
    for (QRadioButton* o : {ui_->optLeggero, ui_->optNormale, ui_->optPesante})
        o->setEnabled(tendenza);
}

qint64 frmOggetti::tipoMostrato() const
{
    const int indice = ui_->cmbTipo->currentIndex();
    // With no combo row selected, tipoLetto_ is the type instead. A stored type 99 beyond the
    // combo's rows is shown, explained and saved as 99.
    return indice >= 0 ? indice : tipoLetto_;
}

void frmOggetti::cmbTipo_Click()
{
    // Choosing a type replaces all four values with that type's starting numbers, then explains
    // and corrects them.
    tipoLetto_ = tipoMostrato();
    scegliTipo(tipoLetto_);
    SpiegaValori();
    aggiornaPeso();
}

void frmOggetti::abilitaLancio()
{
    // Only weapons are affected. Their first value is enabled only when the wear flags include the
    // throwable position.
    if (tipoMostrato() != TipoArma)
        return;
    const bool lanciabile = BitImpostato(LeggiIntero(ui_->TxtIndossa->text()), BitPosizioneLanciabile);
    txtValori_[0]->setEnabled(lanciabile);
    cmdValori_[0]->setEnabled(lanciabile);
}

void frmOggetti::SpiegaValori()
{
    spiega(true);
}

// correggi is false while a value is being typed and true once its box is left or before a save.
// The database connection supplies spell names for the sentence.
void frmOggetti::spiega(bool correggi)
{
    if (riempimento_)
        return;
    std::array<QString, 4> testi;
    for (size_t i = 0; i < 4; ++i)
        testi[i] = txtValori_[i]->text();
    Spiegazione s;
    try {
        Database db(impostazioni().PercorsoDB);
        s = nolk::SpiegaValori(
            tipoMostrato(), testi, BitImpostato(LeggiIntero(ui_->TxtIndossa->text()), BitPosizioneLanciabile),
            [&db](qint64 n) { return NomeIncantesimo(db, n); }, QLocale().decimalPoint().at(0), correggi);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    // Corrected values are written with riempimento_ set, so their textChanged signals do not call
    // spiega again. Only a box whose text differs is rewritten.
    riempimento_ = true;
    for (size_t i = 0; i < 4; ++i)
        if (txtValori_[i]->text() != s.valori[i])
            txtValori_[i]->setText(s.valori[i]);
    riempimento_ = false;
    // When the explanation reports no change, the previous sentence stays.
    if (!s.invariata)
        ui_->lblSpiegaValori->setText(s.testo);
    aggiornaPeso();
}

void frmOggetti::aggiornaPeso()
{
    const qint64 peso = Numero(ui_->TxtPeso);
    ui_->lblPesoKg->setText(QString::number(Chilogrammi(peso)));
    // A checked button decides the trend. With none checked, the trend read from the store is
    // used, the same rule oggettoDaControlli follows.
    qint64 tendenza = tendenzaLetta_;
    if (ui_->optLeggero->isChecked())
        tendenza = 1;
    else if (ui_->optNormale->isChecked())
        tendenza = 0;
    else if (ui_->optPesante->isChecked())
        tendenza = 2;
    // The assigned weight depends on the type, the typed weight, the trend and the first two
    // values.
    const qint64 assegnato = PesoAssegnato(tipoMostrato(), peso, tendenza, LeggiIntero(txtValori_[0]->text()),
                                           LeggiIntero(txtValori_[1]->text()));
    ui_->lblPesoAssegnato->setText(QString::number(assegnato));
    ui_->lblPesoAssegnatoKg->setText(QString::number(Chilogrammi(assegnato)));
}

void frmOggetti::aggiornaPosizioni()
{
    RiempiElenco(ui_->lstPosizioni,
                 bitImpostati(LeggiIntero(ui_->TxtIndossa->text()), Vocabolario::PosizioniIndossabili()));
}

void frmOggetti::aggiornaProprieta1()
{
    RiempiElenco(ui_->lstProprieta1, bitImpostati(LeggiIntero(ui_->TxtFlag->text()), Vocabolario::ProprietaOggetto1()));
}

void frmOggetti::aggiornaProprieta2()
{
    RiempiElenco(ui_->lstProprieta2,
                 bitImpostati(LeggiIntero(ui_->txtFlag2->text()), Vocabolario::ProprietaOggetto2()));
}

void frmOggetti::abilitaMetallo(bool metallico)
{
    // A non-metallic object loses its metal code and quantity on screen, and the metal controls
    // are disabled.
    if (!metallico) {
        ui_->txtTipoMetallo->clear();
        ui_->txtTipoMetalloValore->setText(QStringLiteral("0"));
        ui_->txtQuantitaMetallo->clear();
    }
    ui_->cmdTipoMetallo->setEnabled(metallico);
    ui_->txtQuantitaMetallo->setEnabled(metallico);
    ui_->lblQuantitaMetallo->setEnabled(metallico);
}

void frmOggetti::mostraModificatori(Database& db, qint64 vnum)
{
    // When the object is no longer stored, the slots keep their texts.
    const auto m = LeggiModificatori(db, vnum);
    if (!m)
        return;
    for (int i = 0; i < NumeroSlotModificatori; ++i) {
        const QString t = TestoModificatore((*m)[size_t(i)].apply, (*m)[size_t(i)].valore,
                                            [&db](qint64 n) { return NomeIncantesimo(db, n); });
        lblSlot_[size_t(i)]->setText(t);
        lblSlot_[size_t(i)]->setToolTip(t);
    }
}

void frmOggetti::deselezionaSlot()
{
    // -1 in slotSelezionato_ and in the hidden TxtAffect means no slot is chosen. cmdImposta_Click
    // checks slotSelezionato_.
    slotSelezionato_ = -1;
    ui_->TxtAffect->setText(QStringLiteral("-1"));
    for (QAbstractButton* s : lblSlot_)
        Colora(s, ColoreSlot);
    ui_->cmdImposta->setEnabled(false);
}

void frmOggetti::riempiElencoOggetti(Database& db, qint64 zona)
{
    RiempiElenco(ui_->lstElencoOggetti, ElencoOggetti(db, zona));
    // The row of the object on screen is reselected after the refill, so the list does not lose
    // its place.
    if (mostrato_)
        SelezionaChiave(ui_->lstElencoOggetti, *mostrato_);
}

void frmOggetti::LeggiExtradescrizione()
{
    // With no stored object on screen there is nothing to list, and the list keeps its rows.
    if (!mostrato_)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->lstExtradescrizione, ExtradescrizioniOggetto(db, *mostrato_));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- typing rules ----

void frmOggetti::correggiCasella(QLineEdit* casella)
{
    const QString testo = casella->text();
    // A level left empty would store 0, which no object may have.
    if (testo.isEmpty() && (casella == ui_->txtLivelloMin || casella == ui_->txtLivelloMax)) {
        casella->setText(QStringLiteral("1"));
        return;
    }
    // Only a number is pulled into its range; anything else is left for the
    // save to refuse by name.
    const std::optional<qint64> letto = LeggiInteroDigitato(testo);
    // Text that is not a whole number is left as typed. It stays in the box until the save refuses
    // it.
    if (testo.isEmpty() || !letto)
        return;
    const qint64 n = *letto;
    // Ranges: weight 0..PesoMassimo, cost 0 up, rent from -1 up, each level
    // 1..LivelloMassimoOggetto. A level typed as 0 becomes 1, and a rent of -5 becomes -1.
    qint64 minimo = 0;
    std::optional<qint64> massimo;
    if (casella == ui_->TxtPeso)
        massimo = PesoMassimo;
    else if (casella == ui_->TxtAffitto)
        minimo = -1;
    else if (casella == ui_->txtLivelloMin || casella == ui_->txtLivelloMax) {
        minimo = 1;
        massimo = LivelloMassimoOggetto;
    }
    if (n < minimo)
        casella->setText(QString::number(minimo));
    else if (massimo && n > *massimo)
        casella->setText(QString::number(*massimo));
}

void frmOggetti::arrotondaQuantitaMetallo()
{
    // The metal quantity settles on a step of 5 once the box is left.
    QLineEdit* c = ui_->txtQuantitaMetallo;
    if (c->text().isEmpty())
        return;
    const std::optional<qint64> n = LeggiInteroDigitato(c->text());
    if (!n)
        return;
    const QString arrotondato = QString::number(ArrotondaQuantitaMetallo(*n));
    // The box is rewritten only when rounding changes it, so an already rounded number fires no
    // textChanged.
    if (arrotondato != c->text())
        c->setText(arrotondato);
}

void frmOggetti::correggiCaselle()
{
    // A save may come while the caret is still in a box (the menu's save,
    // Ctrl+S): what leaving the box would correct is corrected first.
    for (QLineEdit* c : {ui_->TxtPeso, ui_->TxtCosto, ui_->TxtAffitto, ui_->txtLivelloMin, ui_->txtLivelloMax})
        correggiCasella(c);
    // The box corrections come before the explanation, so SpiegaValori and then oggettoDaControlli
    // work on the corrected numbers.
    arrotondaQuantitaMetallo();
    SpiegaValori();
}

// ---- saving ----

Oggetto frmOggetti::oggettoDaControlli() const
{
    Oggetto o;
    // With nothing on screen the vnum is 0. salva and DuplicaElemento return before reading the
    // controls in that case.
    o.vnum = mostrato_.value_or(0);
    o.zona = zonaMostrata_;
    o.nomi = ui_->txtNomi->text();
    o.corta = ui_->txtDescrizioneCorta->text();
    o.lunga = ui_->txtDescrizioneLunga->text();
    o.azione = ui_->txtAzione->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    o.tipo = tipoMostrato();
    o.flag = LeggiIntero(ui_->TxtFlag->text());
    o.flag2 = LeggiIntero(ui_->txtFlag2->text());
    o.indossabile = LeggiIntero(ui_->TxtIndossa->text());
    for (size_t i = 0; i < 4; ++i)
        o.valori[i] = LeggiIntero(txtValori_[i]->text());
    o.peso = Numero(ui_->TxtPeso);
    // This follows the same button-then-stored rule as aggiornaPeso, so the saved trend matches
    // the assigned weight on screen.
    o.tendenzaPeso = ui_->optLeggero->isChecked()   ? 1
                     : ui_->optPesante->isChecked() ? 2
                     : ui_->optNormale->isChecked() ? 0
                                                    : tendenzaLetta_;
    o.costo = Numero(ui_->TxtCosto);
    o.affitto = Numero(ui_->TxtAffitto);
    o.livelloMin = Numero(ui_->txtLivelloMin);
    o.livelloMax = Numero(ui_->txtLivelloMax);
    o.durata = Numero(ui_->TxtDurata);
    // qMax turns a combo with no selection (-1) into 0.
    o.sesso = qMax(0, ui_->CmbSesso->currentIndex());
    o.corretto = ui_->chkElementoCorretto->isChecked();
    // The metal bit is read from the flags box, so switching the flag off in the picker stores no
    // metal, whatever the metal boxes still hold.
    const bool metallico = BitImpostato(o.flag, BitOggettoMetallico);
    o.tipoMetallo = metallico ? LeggiIntero(ui_->txtTipoMetalloValore->text()) : 0;
    o.quantitaMetallo = metallico ? Numero(ui_->txtQuantitaMetallo) : 0;
    o.mudprog = ui_->txtMprog->text();
    // The procedure and its parameters come from hidden boxes filled by mostra.
    o.procedura = Numero(ui_->txtSpec_N);
    o.parametri = {Numero(ui_->txtSpec_P1), Numero(ui_->txtSpec_P2), Numero(ui_->txtSpec_P3), Numero(ui_->txtSpec_P4)};
    return o;
}

bool frmOggetti::controllaValori(const Oggetto& o)
{
    const QString nonSalvato = QStringLiteral("L'oggetto non e' stato salvato.");
    // Three stages: the texts, then each number within its column, then each value within what its
    // type allows. The first refusal ends the check with false.
    if (!TestiScrivibili(this, QStringLiteral("Oggetto"), o.vnum, DifettiOggetto(o.nomi, o.corta, o.lunga, o.azione),
                         nonSalvato))
        return false;
    if (!CampiNeiLimiti(
            this, u"Obj",
            {
                {"Type", o.tipo, QStringLiteral("Tipo"), ui_->cmbTipo},
                {"Flag", o.flag, QStringLiteral("Proprieta' 1"), ui_->LblProprieta1},
                {"Proprieta2", o.flag2, QStringLiteral("Proprieta' 2"), ui_->LblProprieta2},
                {"Wear", o.indossabile, QStringLiteral("Posizioni di equipaggiamento"), ui_->LblPosizioni},
                {"Val1", o.valori[0], lblValore_[0]->text(), txtValori_[0]},
                {"Val2", o.valori[1], lblValore_[1]->text(), txtValori_[1]},
                {"Val3", o.valori[2], lblValore_[2]->text(), txtValori_[2]},
                {"Val4", o.valori[3], lblValore_[3]->text(), txtValori_[3]},
                {"Peso", o.peso, QStringLiteral("Peso"), ui_->TxtPeso},
                {"Costo", o.costo, QStringLiteral("Valore"), ui_->TxtCosto},
                {"Affitto", o.affitto, QStringLiteral("Affitto"), ui_->TxtAffitto},
                {"LivelloMin", o.livelloMin, QStringLiteral("Livello min"), ui_->txtLivelloMin},
                {"LivelloMax", o.livelloMax, QStringLiteral("Livello max"), ui_->txtLivelloMax},
                {"Durata", o.durata, QStringLiteral("Durata"), ui_->TxtDurata},
                {"QuantitaMetallo", o.quantitaMetallo, QStringLiteral("Quantita' %"), ui_->txtQuantitaMetallo},
            },
            nonSalvato))
        return false;
    // A value its "+" could never give (armour 99 where it offers -15..15)
    // is refused as a number outside its column is.
    for (int i = 0; i < 4; ++i) {
        // A disabled value is skipped: it is one the type does not use, or a weapon's first value
        // when the weapon is not throwable.
        if (!txtValori_[size_t(i)]->isEnabled() || ValoreAmmesso(o.tipo, i, o.valori[size_t(i)]))
            continue;
        const AiutoValore aiuto = AiutoDelValore(o.tipo, i);
        return RifiutaCampo(this,
                            QStringLiteral("Il valore %1 non e' valido per il campo \"%2\": sono ammessi numeri interi "
                                           "da %3 a %4.")
                                .arg(o.valori[size_t(i)])
                                .arg(lblValore_[size_t(i)]->text())
                                .arg(aiuto.minimo)
                                .arg(aiuto.massimo),
                            nonSalvato, txtValori_[size_t(i)]);
    }
    // Compared only after the range check, so both levels are already within
    // 1..LivelloMassimoOggetto. A minimum of 20 with a maximum of 10 is refused here.
    if (o.livelloMin > o.livelloMax)
        return RifiutaCampo(this,
                            QStringLiteral("Il livello minimo (%1) e' piu' alto del livello massimo (%2): nessun "
                                           "personaggio potrebbe usare l'oggetto.")
                                .arg(o.livelloMin)
                                .arg(o.livelloMax),
                            nonSalvato, ui_->txtLivelloMin);
    return true;
}

EsitoScrittura frmOggetti::salva()
{
    if (!mostrato_)
        return EsitoScrittura::Scomparso;  // nothing on screen to store
    // Corrections come first, so a save made while the caret is still in a box stores what leaving
    // the box would give.
    correggiCaselle();
    const Oggetto o = oggettoDaControlli();
    if (!controllaValori(o))
        return EsitoScrittura::Rifiutato;
    const EsitoScrittura esito = ScriviElemento(
        this, QStringLiteral("Salvato l'oggetto %1").arg(o.vnum), [&o](Database& db) { return SalvaOggetto(db, o); },
        TestoScomparso(o.vnum));
    // The list is refreshed only after a write, since its row text is the stored short
    // description.
    if (esito == EsitoScrittura::Scritto)
        aggiornaElenco();
    return esito;
}

bool frmOggetti::salvaPrimaDiLasciare()
{
    // An object that has gone cannot keep the builder: there is nothing
    // left to store his changes into.
    return salva() != EsitoScrittura::Rifiutato;
}

void frmOggetti::SalvaElemento()
{
    salva();
}

void frmOggetti::cmdSalva_Click()
{
    ComandoSalva(
        this, [this] { SalvaElemento(); }, NomeElemento());
}

void frmOggetti::aggiornaElenco()
{
    // The list shows the short description as stored, whichever command
    // stored it.
    try {
        Database db(impostazioni().PercorsoDB);
        riempiElencoOggetti(db, zonaMostrata_);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- opening, switching, creating, duplicating, deleting ----

void frmOggetti::mostraPrimoOggetto(qint64 zona)
{
    // Only a zone without objects writes: it gets its first one, as an
    // action of its own.
    std::optional<qint64> nuovo;
    // nuovo is set only on the creating path, the one that returns FattoNellaZona's result. The
    // second callback shows the object created there.
    Scrivi(
        this, QString(),
        [&](Database& db) {
            const QList<VoceElenco> oggetti = ElencoOggetti(db, zona);
            // A zone with objects shows its first one and writes nothing. If that object cannot be
            // read, the zone is treated as if it had none.
            if (!oggetti.isEmpty() && mostra(db, oggetti.first().chiave))
                return false;
            // Only a zone that exists gets an object of its own.
            if (!ZonaEsiste(db, zona))
                return false;
            // Undone actions wait to be redone (the zone's first object
            // among them, maybe): a new object would drop them, so the zone
            // shows empty until the builder redoes or asks for one.
            if (CiSonoDaRipetere(db)) {
                mostraVuota(db, zona);
                return false;
            }
            nuovo = NuovoOggetto(db, zona);
            return FattoNellaZona(this, db, nuovo, QStringLiteral("OBJ"), zona, QStringLiteral("Creato l'oggetto %1"));
        },
        [&](Database& db) { mostra(db, *nuovo); });
}

// A default Oggetto is shown with only the zone set. mostrato_ is then cleared, so a save returns
// Scomparso, while cmdNuovo_Click can still create in zonaMostrata_.
void frmOggetti::mostraVuota(Database& db, qint64 zona)
{
    Oggetto vuoto;
    vuoto.zona = zona;
    mostra(db, vuoto);
    mostrato_.reset();
    ui_->LblVnum->setText(QString());
    RicordaStato();
}

void frmOggetti::RichiamaOBJ()
{
    const qint64 zona = impostazioni().ZonaCorrente;
    // Nothing happens when an object of the current zone is already on screen.
    if (mostrato_ && zonaMostrata_ == zona)
        return;
    if (mostrato_) {
        try {
            bool esiste = false;
            {
                Database db(impostazioni().PercorsoDB);
                esiste = OggettoEsiste(db, *mostrato_);
            }
            // The object on screen is stored only if it still exists. A refused store keeps the
            // window where it is.
            if (esiste && salva() == EsitoScrittura::Rifiutato)
                return;
        } catch (const std::exception& e) {
            SegnalaErrore(this, e);
            return;
        }
    }
    mostraPrimoOggetto(zona);
    impostazioni().ZonaCorrente = zona;
}

void frmOggetti::Ricarica()
{
    // The controls belong to the old database: dropped unsaved. The new one
    // is read when the window is next shown (RichiamaOBJ), so a replacement
    // never creates an object in a zone nobody looked at.
    mostrato_.reset();
    // With zonaMostrata_ at 0 and mostrato_ empty, cmdNuovo_Click refuses until RichiamaOBJ shows
    // a zone again.
    zonaMostrata_ = 0;
}

void frmOggetti::cmdNuovo_Click()
{
    // A zone shown empty takes a new object as well.
    if (mostrato_ ? !salvaPrimaDiLasciare() : zonaMostrata_ == 0)
        return;
    std::optional<qint64> nuovo;
    if (!Scrivi(this, QString(), [&](Database& db) {
            nuovo = NuovoOggetto(db, zonaMostrata_);
            return FattoNellaZona(this, db, nuovo, QStringLiteral("OBJ"), zonaMostrata_,
                                  QStringLiteral("Creato l'oggetto %1"));
        }))
        return;
    // Showing the new object through LeggiOggetto also refills the list and selects its row.
    LeggiOggetto(*nuovo);
}

void frmOggetti::DuplicaElemento()
{
    if (!mostrato_)
        return;
    // The copy takes the screen as it is, corrected as leaving a box
    // corrects it; the source keeps what is stored.
    correggiCaselle();
    // The copy is built from the corrected controls and checked like a save. Nothing is written to
    // the source object.
    const Oggetto o = oggettoDaControlli();
    if (!controllaValori(o))
        return;
    std::optional<qint64> copia;
    if (!Scrivi(this, QString(), [&](Database& db) {
            copia = DuplicaOggetto(db, o);
            return FattoNellaZona(this, db, copia, QStringLiteral("OBJ"), o.zona,
                                  QStringLiteral("Duplicato l'oggetto %1 nel %2").arg(o.vnum));
        }))
        return;
    LeggiOggetto(*copia);
}

void frmOggetti::EliminaElemento()
{
    if (!mostrato_)
        return;
    const qint64 vnum = *mostrato_;
    try {
        qint64 oggetti = 0;
        QString domanda;
        {
            Database db(impostazioni().PercorsoDB);
            // The zone's object count lets ConfermaEliminazione refuse to delete the zone's last
            // object.
            oggetti = ContaElementi(db, QStringLiteral("obj"), zonaMostrata_);
            domanda = DomandaEliminazione(QStringLiteral("L'oggetto %1").arg(vnum),
                                          DipendenzeElemento(db, SpazioVnum::Oggetti, vnum),
                                          QStringLiteral("Eliminare l'oggetto con tutto questo?"),
                                          QStringLiteral("Vuoi davvero eliminare l'oggetto corrente?"));
        }
        if (!ConfermaEliminazione(this, oggetti, QStringLiteral("E' presente un solo oggetto. Modifica quello!"),
                                  domanda, QStringLiteral("Elimina elemento..."), Icona::Domanda))
            return;
        // The neighbour is taken from the list's keys before the delete, while the deleted vnum is
        // still listed.
        const std::optional<qint64> vicino =
            NavigazioneElementi::VicinoDopoEliminazione(ChiaviElenco(ui_->lstElencoOggetti), vnum);
        // Without a neighbour, nothing is deleted and a message is shown.
        if (!vicino) {
            dialoghi().messaggio(this, QStringLiteral("Errore interno al programma.\nContattare Tevrin."),
                                 QStringLiteral("Errore..."), Icona::Errore);
            return;
        }
        if (!Scrivi(this, QStringLiteral("Eliminato l'oggetto %1").arg(vnum), [vnum](Database& db) {
                EliminaOggetto(db, vnum);
                return true;
            }))
            return;
        // mostrato_ is cleared first, so if neither the neighbour nor any other object can be
        // shown, no deleted vnum stays on screen.
        mostrato_.reset();
        Database db(impostazioni().PercorsoDB);
        if (!mostra(db, *vicino)) {
            // When the neighbour has gone too, the zone's first remaining object is shown.
            const QList<VoceElenco> resto = ElencoOggetti(db, zonaMostrata_);
            if (!resto.isEmpty())
                mostra(db, resto.first().chiave);
        }
        // A nullopt new vnum announces that references to the deleted object point to nothing.
        AnnunciaRiferimento(this, SpazioVnum::Oggetti, vnum, std::nullopt);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmOggetti::LblVnum_Click()
{
    if (!mostrato_)
        return;
    const qint64 vecchio = *mostrato_;
    // Vnum and zone are captured before the change, since the callback and the list refill below
    // need the old values.
    const qint64 zona = zonaMostrata_;
    try {
        const std::optional<CambioVnum> cambio = CambiaVnumNelDatabase(
            this, vecchio, [&](Database& db, qint64 n) { return CambiaVnumOggetto(db, zona, vecchio, n); });
        if (!cambio)
            return;
        if (cambio->esito == EsitoCambioVnum::Scomparso)
            SegnalaScomparso(vecchio);
        // Only a successful change moves mostrato_ and the label to the new vnum. The extra
        // descriptions are reread because they belong to the object under its new vnum.
        if (cambio->esito == EsitoCambioVnum::Cambiato) {
            const qint64 nuovo = cambio->nuovo;
            mostrato_ = nuovo;
            ui_->LblVnum->setText(QString::number(nuovo));
            LeggiExtradescrizione();
            AnnunciaRiferimento(this, SpazioVnum::Oggetti, vecchio, nuovo);
        }
        // The list is refreshed for every outcome that returned a result, so a vanished or
        // renumbered object shows correctly there.
        Database db(impostazioni().PercorsoDB);
        riempiElencoOggetti(db, zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmOggetti::SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo)
{
    if (!mostrato_)
        return;
    // Only the value that the type marks as holding a vnum of this space is updated. If value 2
    // holds object 3010 and 3010 becomes 3050, the box shows 3050; if 3010 was deleted, it shows
    // -1. Only the box changes until the next save.
    const std::optional<int> valore = ValoreConVnum(tipoMostrato(), spazio);
    if (valore && LeggiIntero(txtValori_[size_t(*valore)]->text()) == vecchio)
        txtValori_[size_t(*valore)]->setText(QString::number(nuovo.value_or(-1)));
}

// ---- values, flags, metal ----

void frmOggetti::cmdValori_Click(int posizione)
{
    // Guards the array index. Positions 0..3 are the only valid ones.
    if (posizione < 0 || posizione > 3)
        return;
    const AiutoValore aiuto = AiutoDelValore(tipoMostrato(), posizione);
    QLineEdit* casella = txtValori_[size_t(posizione)];
    switch (aiuto.genere) {
        case AiutoValore::Genere::Nessuno:
            return;
        case AiutoValore::Genere::Lista:
            frmLista::Apri(this, aiuto.idLista, casella);
            return;
        case AiutoValore::Genere::Numero: {
            frmOggettoValore f(this);
            // The help dialog is given the maximum before the minimum. The box it writes is the
            // one f.Posizione() reports back.
            f.frmValoreSetta(aiuto.massimo, aiuto.minimo, LeggiIntero(casella->text()), posizione, aiuto.passo);
            f.ImpostaAiuto(aiuto.aiuto);
            if (dialoghi().esegui(&f) == QDialog::Accepted)
                txtValori_[size_t(f.Posizione())]->setText(f.Valore());
            return;
        }
    }
}

void frmOggetti::LblProprieta1_Click()
{
    // After the picker writes the new flags into TxtFlag, the list and the metal controls follow
    // its metal bit.
    frmLista::Apri(this, QStringLiteral("oggetto_proprieta1"), ui_->TxtFlag, [this](const EsitoLista& e) {
        aggiornaProprieta1();
        abilitaMetallo(BitImpostato(e.valore, BitOggettoMetallico));
    });
}

void frmOggetti::LblProprieta2_Click()
{
    frmLista::Apri(this, QStringLiteral("oggetto_proprieta2"), ui_->txtFlag2,
                   [this](const EsitoLista&) { aggiornaProprieta2(); });
}

void frmOggetti::LblPosizioni_Click()
{
    // The wear flags decide whether a weapon is throwable, so value 0's enabling and the
    // explanation are refreshed.
    frmLista::Apri(this, QStringLiteral("oggetto_posizioni"), ui_->TxtIndossa, [this](const EsitoLista&) {
        aggiornaPosizioni();
        abilitaLancio();
        SpiegaValori();
    });
}

void frmOggetti::cmdTipoMetallo_Click()
{
    frmLista::Apri(this, QStringLiteral("oggetto_tipometallo"), LeggiIntero(ui_->txtTipoMetalloValore->text()),
                   [this](const EsitoLista& e) {
                       // A chosen row with a number of 0 or less stores metal code 0 and leaves
                       // the label empty.
                       const qint64 codice = e.riga > 0 ? e.valore : 0;
                       ui_->txtTipoMetalloValore->setText(QString::number(codice));
                       ui_->txtTipoMetallo->setText(codice != 0 ? e.etichetta : QString());
                   });
}

// ---- modifiers ----

void frmOggetti::lblSlot_Click(int slot)
{
    if (slot < 0 || slot >= NumeroSlotModificatori)
        return;
    // Clicking the chosen slot again deselects it.
    if (slot == slotSelezionato_) {
        deselezionaSlot();
        return;
    }
    deselezionaSlot();
    slotSelezionato_ = slot;
    ui_->TxtAffect->setText(QString::number(slot));
    Colora(lblSlot_[size_t(slot)], ColoreSlotScelto);
    ui_->cmdImposta->setEnabled(true);
}

void frmOggetti::cmdImposta_Click()
{
    if (slotSelezionato_ < 0) {
        dialoghi().messaggio(this,
                             QStringLiteral("Devi selezionare il modificatore che vuoi cambiare cliccandoci sopra."),
                             QStringLiteral("Attenzione..."), Icona::Informazione);
        return;
    }
    if (!mostrato_)
        return;
    const qint64 vnum = *mostrato_;
    const int slot = slotSelezionato_;
    try {
        std::optional<std::array<Modificatore, NumeroSlotModificatori>> m;
        {
            Database db(impostazioni().PercorsoDB);
            // The modifier dialog is filled from the stored slot, not from the screen. A vanished
            // object is reported and no dialog opens.
            m = LeggiModificatori(db, vnum);
        }
        if (!m) {
            SegnalaScomparso(vnum);
            return;
        }
        frmOggettoModificatore f(this, vnum, slot);
        f.frmOggettoModificatoreLeggi((*m)[size_t(slot)].apply, (*m)[size_t(slot)].valore);
        // The selection is cleared only on accept, but the slots are reread either way to show
        // what is stored.
        if (dialoghi().esegui(&f) == QDialog::Accepted)
            deselezionaSlot();
        Database db(impostazioni().PercorsoDB);
        mostraModificatori(db, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- extra descriptions, special procedure, mudprog ----

void frmOggetti::apriExtradescrizione(std::optional<qint64> id)
{
    if (!mostrato_)
        return;
    frmExtradescrizione f(this, frmExtradescrizione::Provenienza::Oggetto, *mostrato_);
    // When the dialog cannot open, the list is reread, because that extra description may no
    // longer exist.
    if (!f.ApriExtradescrizione(id)) {
        LeggiExtradescrizione();
        return;
    }
    // An object's first extra description carries the object's own names.
    if (!id && ui_->lstExtradescrizione->count() == 0)
        f.BloccaParoleChiave(ui_->txtNomi->text());
    dialoghi().esegui(&f);
    LeggiExtradescrizione();
}

void frmOggetti::lblNuovaExtra_Click()
{
    apriExtradescrizione(std::nullopt);
}

void frmOggetti::cmdProceduraSpeciale_Click()
{
    // The object is stored first, because the reload below rereads the database and would drop
    // edits not yet saved.
    if (!mostrato_ || !salvaPrimaDiLasciare())
        return;
    const qint64 vnum = *mostrato_;
    frmProcedureSpeciali f(this, TipoElemento::Oggetto, vnum);
    if (f.CaricaElencoProcedureSpeciali())
        dialoghi().esegui(&f);
    // The reload shows whatever the procedure dialog stored.
    LeggiOggetto(vnum);
}

void frmOggetti::cmdMudprog_Click()
{
    if (!mostrato_ || !salvaPrimaDiLasciare())
        return;
    const qint64 vnum = *mostrato_;
    std::optional<QString> testo;
    try {
        Database db(impostazioni().PercorsoDB);
        // A read error ends here before any dialog. When no mudprog text comes back, no dialog
        // opens but the object is still reloaded.
        testo = LeggiMudprog(db, TipoElemento::Oggetto, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    if (testo) {
        frmMudprogs f(this, TipoElemento::Oggetto, vnum, *testo);
        dialoghi().esegui(&f);
    }
    LeggiOggetto(vnum);
}

bool frmOggetti::PrimaDiUscire()
{
    // Leaving stores through salvaPrimaDiLasciare, with OggettoEsiste given as the check for
    // whether the object on screen still exists.
    return SalvaPrimaDiUscire(this, mostrato_, OggettoEsiste, [this] { return salvaPrimaDiLasciare(); });
}

}  // namespace nolk
