/*
 * Edits one shop of a zone at a time; the controls hold the only working copy of it.
 * negozioDaControlli rebuilds a Negozio from the controls, and scrivi checks that record and
 * writes it; navigation, a new shop, switching back to this window and closing all call scrivi or
 * scriviPrimaDiLasciare first. Values the controls cannot show, such as a factor between two steps
 * or an hour with no list entry, are kept in maggConservato_, ridConservato_, oreLette_ and
 * tempreLette_ and written back unchanged until the builder moves that control. mostrato_ and
 * zonaMostrata_ name the shop and zone on screen; AzzeraShop clears them along with the controls.
 * Each database access opens its own Database, and exceptions are reported through SegnalaErrore.
 */
#include "editors/shops/frmNegozi.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/navigazione.h"
#include "editors/vnum.h"
#include "shops/prezzi.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/riferimenti.h"
#include "ui_frmNegozi.h"
#include "vocab/frmLista.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace nolk {

namespace {

const QString Attenzione = QStringLiteral("Attenzione...");

// ora(7) gives "07:00"; the closing lists also use ora(24), "24:00".
QString ora(int ora)
{
    return QStringLiteral("%1:00").arg(ora, 2, 10, QLatin1Char('0'));
}

// The index of a stored value in a list that starts at `primo`, or -1
// when the list has no entry for it.
int indice(qint64 valore, qint64 primo, const QComboBox* lista)
{
    // For example, a stored close1 of 15 with primo 1 gives index 14; a stored 0 or 25 gives -1,
    // so the list shows no entry.
    const qint64 i = valore - primo;
    return i >= 0 && i < lista->count() ? int(i) : -1;
}

// The value the list shows, or the stored one when it shows none.
qint64 valoreDi(const QComboBox* lista, qint64 primo, qint64 letto)
{
    // The inverse of indice: index 14 with primo 1 gives back 15, and an empty selection writes
    // back the value read from the record.
    return lista->currentIndex() >= 0 ? lista->currentIndex() + primo : letto;
}

}  // namespace

frmNegozi::frmNegozi(QWidget* parent) : FinestraEditor(Modulo::Negozi, parent), ui_(std::make_unique<Ui::frmNegozi>())
{
    ui_->setupUi(this);
    ImpostaDidascalia();

    // Index i of frasi_ matches index i of Negozio::frasi, both here and in negozioDaControlli.
    frasi_ = {ui_->txtMessaggio_0, ui_->txtMessaggio_1, ui_->txtMessaggio_2, ui_->txtMessaggio_3,
              ui_->txtMessaggio_4, ui_->txtMessaggio_5, ui_->txtMessaggio_6};
    // The sentences are named as every refusal names them, the export's too.
    for (int i = 0; i < NumeroFrasiNegozio; ++i)
        if (auto* didascalia = findChild<QLabel*>(QStringLiteral("lblMessaggio_%1").arg(i)))
            didascalia->setText(NomeFraseNegozio(i) + u':');

    // The opening lists run 00:00 to 23:00 and the closing lists 01:00 to 24:00, so a closing hour
    // is its index plus one, hence primo 1 for those lists.
    for (int h = 0; h <= 23; ++h) {
        ui_->cmbApertura1->addItem(ora(h));
        ui_->cmbApertura2->addItem(ora(h));
        ui_->cmbChiusura1->addItem(ora(h + 1));
        ui_->cmbChiusura2->addItem(ora(h + 1));
    }
    ui_->cmbTempra1->addItems(
        {QStringLiteral("Il negoziante sputa al giocatore"), QStringLiteral("Il negoziante si fuma una sigaretta")});
    ui_->cmbTempra2->addItems({QStringLiteral("Il negoziante avverte il giocatore e lo attacca"),
                               QStringLiteral("Il negoziante insulta il giocatore ma non attacca")});

    // The controls count in percent, a step of 10 % being a tenth of the
    // factor; a percentage typed between two steps goes to the nearer one.
    ui_->spnVendita->setRange(int(DecimiVenditaMinimi * 10), int(DecimiVenditaMassimi * 10));
    // A tenth of the factor is 10 %, so a range of tenths times 10 is the range in percent; for
    // example 15 tenths shows as 150.
    ui_->spnAcquisto->setRange(int(DecimiAcquistoMinimi * 10), int(DecimiAcquistoMassimi * 10));
    for (QSpinBox* s : {ui_->spnVendita, ui_->spnAcquisto}) {
        s->setSingleStep(10);
        // The box inside the control is what a screen reader lands on.
        const QString nome = NomeCampo(s == ui_->spnVendita ? ui_->lblVendita : ui_->lblAcquisto);
        s->setAccessibleName(nome);
        if (auto* casella = s->findChild<QLineEdit*>())
            casella->setAccessibleName(nome);
        // For example, 147 typed becomes qRound(14.7) * 10 = 150 and 144 becomes 140; that
        // setValue also fires valueChanged when the number changes.
        connect(s, &QSpinBox::editingFinished, this, [s] { s->setValue(qRound(s->value() / 10.0) * 10); });
    }
    // Touching a control gives up the stored value it could not show.
    connect(ui_->spnVendita, &QSpinBox::valueChanged, this, [this] {
        // mostraFattore blocks this signal while loading, so only a change by the builder drops
        // the kept factor and its longer tooltip.
        maggConservato_.reset();
        ui_->spnVendita->setToolTip(QStringLiteral("Percentuale di vendita rispetto al prezzo reale"));
    });
    connect(ui_->spnAcquisto, &QSpinBox::valueChanged, this, [this] {
        ridConservato_.reset();
        ui_->spnAcquisto->setToolTip(QStringLiteral("Percentuale di acquisto rispetto al prezzo reale"));
    });

    // Room for four digits, so a longer zone number does not resize the label.
    ui_->lblZona->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));

    // Only the staff marks a shop as revised.
    ui_->chkElementoCorretto->setEnabled(impostazioni().VersioneImmortali);

    // The list's navigation is handed how to store before leaving, how to show a chosen vnum and
    // which vnum is on screen.
    new NavigazioneElementi(ui_->lstElencoNegozi,
                            {[this] { return scriviPrimaDiLasciare(); }, [this](qint64 vnum) { LeggiNegozio(vnum); },
                             [this] { return mostrato_; }},
                            this);
    ListaGuida(ui_->lstElencoNegozi);

    connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmNegozi::cmdNuovo_Click);
    connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmNegozi::cmdSalva_Click);
    connect(ui_->LblVnum, &QPushButton::clicked, this, &frmNegozi::LblVnum_Click);
    // These two are buttons whose text is a vnum; clicking opens the chooser.
    connect(ui_->txtNegoziante, &QPushButton::clicked, this, &frmNegozi::txtNegoziante_Click);
    connect(ui_->txtLocazione, &QPushButton::clicked, this, &frmNegozi::txtLocazione_Click);
    connect(ui_->lblAggiungiVendo, &QPushButton::clicked, this, &frmNegozi::lblAggiungiVendo_Click);
    connect(ui_->lblRimuoviVendo, &QPushButton::clicked, this, &frmNegozi::lblRimuoviVendo_Click);
    // A double click, or Enter on the selected entry, replaces that entry.
    connect(ui_->lstVendo, &QListWidget::itemActivated, this, &frmNegozi::lstVendo_DblClick);
    connect(ui_->lblAggiungiCompro, &QPushButton::clicked, this, &frmNegozi::lblAggiungiCompro_Click);
    connect(ui_->lblRimuoviCompro, &QPushButton::clicked, this, &frmNegozi::lblRimuoviCompro_Click);
    connect(ui_->lstCompro, &QListWidget::itemActivated, this, &frmNegozi::lstCompro_DblClick);
    MostraComeCollegamenti(this);
    RifinisciFinestra(this);

    // Starts from the emptied defaults and then shows the first shop of the current zone, if it
    // has one.
    Ricarica();
}

frmNegozi::~frmNegozi() = default;

// ---- showing a shop ----

bool frmNegozi::LeggiNegozio(qint64 vnum)
{
    // A database error is reported and counts as no shop shown.
    try {
        Database db(impostazioni().PercorsoDB);
        return mostra(db, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
}

bool frmNegozi::mostra(Database& db, qint64 vnum)
{
    const std::optional<Negozio> n = TrovaNegozio(db, vnum);
    if (n)
        mostra(db, *n);
    return n.has_value();
}

void frmNegozi::mostra(Database& db, const Negozio& n)
{
    // mostrato_ and zonaMostrata_ are set before riempiElencoNegozi, which lists that zone and
    // selects this shop.
    mostrato_ = n.vnum;
    zonaMostrata_ = n.zona;
    ui_->LblVnum->setText(QString::number(n.vnum));
    riempiVendo(db, n.vendo);
    riempiCompro(n.compro);

    mostraFattore(ui_->spnVendita, n.magg, DecimiVenditaMinimi, DecimiVenditaMassimi, maggConservato_,
                  QStringLiteral("Percentuale di vendita rispetto al prezzo reale"));
    mostraFattore(ui_->spnAcquisto, n.rid, DecimiAcquistoMinimi, DecimiAcquistoMassimi, ridConservato_,
                  QStringLiteral("Percentuale di acquisto rispetto al prezzo reale"));

    for (int i = 0; i < NumeroFrasiNegozio; ++i)
        frasi_[size_t(i)]->setText(FraseNegozio(n.frasi[size_t(i)]));

    // Kept so that a temper or hour the lists cannot show is written back as stored.
    tempreLette_ = {n.tempra1, n.tempra2};
    ui_->cmbTempra1->setCurrentIndex(indice(n.tempra1, 0, ui_->cmbTempra1));
    ui_->cmbTempra2->setCurrentIndex(indice(n.tempra2, 0, ui_->cmbTempra2));
    ui_->txtNegoziante->setText(QString::number(n.vnumMob));
    ui_->txtLocazione->setText(QString::number(n.vnumRoom));
    oreLette_ = {n.open1, n.close1, n.open2, n.close2};
    ui_->cmbApertura1->setCurrentIndex(indice(n.open1, 0, ui_->cmbApertura1));
    ui_->cmbChiusura1->setCurrentIndex(indice(n.close1, 1, ui_->cmbChiusura1));
    ui_->cmbApertura2->setCurrentIndex(indice(n.open2, 0, ui_->cmbApertura2));
    ui_->cmbChiusura2->setCurrentIndex(indice(n.close2, 1, ui_->cmbChiusura2));
    ui_->chkElementoCorretto->setChecked(n.corretto);
    ui_->chkInventario->setChecked(n.inventario);

    // RicordaStato comes after every control has been filled from the record.
    riempiElencoNegozi(db);
    RicordaStato();
}

void frmNegozi::mostraFattore(QSpinBox* controllo, double fattore, qint64 minimo, qint64 massimo,
                              std::optional<double>& conservato, const QString& suggerimento)
{
    // qBound clamps the tenths into the control's range; a factor outside it shows at the nearest
    // end but is kept by the test below.
    const qint64 decimi = DecimiFattore(fattore);
    const qint64 mostrati = qBound(minimo, decimi, massimo);
    {
        // Without the blocker, loading would fire valueChanged and drop the kept factor it is
        // about to set.
        const QSignalBlocker blocco(controllo);
        controllo->setValue(int(mostrati * 10));
    }
    // A factor the control shows exactly is stored again from the control;
    // any other keeps its stored value until the builder moves the control.
    if (FattoreDaDecimi(mostrati) == fattore) {
        conservato.reset();
        controllo->setToolTip(suggerimento);
        return;
    }
    conservato = fattore;
    controllo->setToolTip(suggerimento +
                          QStringLiteral("\nValore memorizzato: %1 (%2 %), che il controllo non puo' mostrare: "
                                         "resta tale finche' non cambi la percentuale.")
                              .arg(QString::number(fattore), QString::number(fattore * 100)));
}

void frmNegozi::riempiVendo(Database& db, const std::array<qint64, PostiNegozio>& vendo)
{
    // Zero marks an empty slot; only filled slots are listed, in slot order.
    QList<VoceElenco> voci;
    for (qint64 v : vendo)
        if (v != 0)
            voci.append({v, DescrizioneOggetto(db, v)});
    RiempiElenco(ui_->lstVendo, voci);
}

void frmNegozi::riempiCompro(const std::array<qint64, PostiNegozio>& compro)
{
    QList<VoceElenco> voci;
    for (qint64 c : compro)
        if (c != 0)
            voci.append({c, Vocabolario::TipiOggetto().etichetta(c)});
    RiempiElenco(ui_->lstCompro, voci);
}

void frmNegozi::riempiElencoNegozi(Database& db)
{
    const qint64 zona = impostazioni().ZonaCorrente;
    ui_->lblZona->setText(QString::number(zona));
    // While a shop is shown the list is of its zone; with none shown it is of the current zone,
    // the one the label shows.
    RiempiElenco(ui_->lstElencoNegozi, ElencoNegozi(db, mostrato_ ? zonaMostrata_ : zona));
    if (mostrato_)
        SelezionaChiave(ui_->lstElencoNegozi, *mostrato_);
}

void frmNegozi::CaricaElencoNegozi()
{
    try {
        Database db(impostazioni().PercorsoDB);
        riempiElencoNegozi(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmNegozi::AzzeraShop()
{
    // The defaults are 150 % to sell, 70 % to buy, and hours 06-15 and 14-24.
    mostrato_.reset();
    zonaMostrata_ = impostazioni().ZonaCorrente;
    maggConservato_.reset();
    ridConservato_.reset();
    for (QListWidget* l : {ui_->lstVendo, ui_->lstCompro, ui_->lstElencoNegozi})
        SvuotaElenco(l);
    ui_->LblVnum->setText(QString());
    for (QLineEdit* f : frasi_)
        f->clear();
    {
        const QSignalBlocker v(ui_->spnVendita);
        const QSignalBlocker a(ui_->spnAcquisto);
        // Signals are blocked so the resets just above are not repeated and the tooltips are set
        // below instead.
        ui_->spnVendita->setValue(150);
        ui_->spnAcquisto->setValue(70);
    }
    ui_->spnVendita->setToolTip(QStringLiteral("Percentuale di vendita rispetto al prezzo reale"));
    ui_->spnAcquisto->setToolTip(QStringLiteral("Percentuale di acquisto rispetto al prezzo reale"));
    tempreLette_ = {};
    ui_->cmbTempra1->setCurrentIndex(0);
    ui_->cmbTempra2->setCurrentIndex(0);
    ui_->txtNegoziante->setText(QStringLiteral("0"));
    ui_->txtLocazione->setText(QStringLiteral("0"));
    // The kept hours match the indexes set just after, so an untouched list writes the same hours.
    oreLette_ = {6, 15, 14, 24};
    ui_->cmbApertura1->setCurrentIndex(6);
    // Closing lists start at 01:00, so hour 15 is index 14.
    ui_->cmbChiusura1->setCurrentIndex(15 - 1);
    ui_->cmbApertura2->setCurrentIndex(14);
    ui_->cmbChiusura2->setCurrentIndex(24 - 1);
    ui_->chkInventario->setChecked(false);
    ui_->chkElementoCorretto->setChecked(false);
    ui_->lblZona->setText(QString::number(impostazioni().ZonaCorrente));
}

void frmNegozi::mostraPrimoDellaZona(Database& db, qint64 zona)
{
    // A zone with no shops leaves the screen as it was.
    const QList<VoceElenco> negozi = ElencoNegozi(db, zona);
    if (!negozi.isEmpty())
        mostra(db, negozi.first().chiave);
}

void frmNegozi::Ricarica()
{
    // Emptied first, so nothing of the previous shop survives when the zone has no shop or the
    // database cannot be read.
    AzzeraShop();
    try {
        Database db(impostazioni().PercorsoDB);
        mostraPrimoDellaZona(db, impostazioni().ZonaCorrente);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmNegozi::RichiamaShop()
{
    const qint64 zona = impostazioni().ZonaCorrente;
    try {
        bool esiste = false;
        if (mostrato_) {
            Database db(impostazioni().PercorsoDB);
            // A shop no longer in the database is not written; its typed values are given up.
            esiste = NegozioEsiste(db, *mostrato_);
        }
        // What the builder typed is written before another shop replaces
        // it; a shop deleted or renumbered meanwhile has nothing to take it.
        if (esiste && scrivi() == Scrittura::Rifiutato)
            return;
        // With no shop shown, AzzeraShop also moves zonaMostrata_ to the current zone.
        if (!mostrato_)
            AzzeraShop();
        Database db(impostazioni().PercorsoDB);
        // Same shop and same zone: it is read back, now showing what was just written.
        if (mostrato_ && esiste && zonaMostrata_ == zona) {
            mostra(db, *mostrato_);
            return;
        }
        if (ElencoNegozi(db, zona).isEmpty()) {
            // A zone without shops leaves the screen as it was, unless the
            // shop it showed has gone.
            if (mostrato_ && !esiste)
                AzzeraShop();
            return;
        }
        mostraPrimoDellaZona(db, zona);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- writing ----

Negozio frmNegozi::negozioDaControlli() const
{
    Negozio n;
    // 0 only when nothing is shown; scrivi returns before building a record in that case.
    n.vnum = mostrato_.value_or(0);
    n.zona = zonaMostrata_;
    const QList<qint64> vendo = ChiaviElenco(ui_->lstVendo);
    const QList<qint64> compro = ChiaviElenco(ui_->lstCompro);
    // Listed entries fill the slots from the front and the rest are 0; entries past PostiNegozio
    // are left out.
    for (int i = 0; i < PostiNegozio; ++i) {
        n.vendo[size_t(i)] = i < vendo.size() ? vendo[i] : 0;
        n.compro[size_t(i)] = i < compro.size() ? compro[i] : 0;
    }
    // A kept factor wins; otherwise the percentage becomes tenths, for example 150 gives 15.
    n.magg = maggConservato_ ? *maggConservato_ : FattoreDaDecimi(qRound(ui_->spnVendita->value() / 10.0));
    n.rid = ridConservato_ ? *ridConservato_ : FattoreDaDecimi(qRound(ui_->spnAcquisto->value() / 10.0));
    for (int i = 0; i < NumeroFrasiNegozio; ++i)
        n.frasi[size_t(i)] = FraseNegozio(frasi_[size_t(i)]->text());
    n.tempra1 = valoreDi(ui_->cmbTempra1, 0, tempreLette_[0]);
    n.tempra2 = valoreDi(ui_->cmbTempra2, 0, tempreLette_[1]);
    n.vnumMob = LeggiIntero(ui_->txtNegoziante->text());
    n.vnumRoom = LeggiIntero(ui_->txtLocazione->text());
    n.open1 = valoreDi(ui_->cmbApertura1, 0, oreLette_[0]);
    n.close1 = valoreDi(ui_->cmbChiusura1, 1, oreLette_[1]);
    n.open2 = valoreDi(ui_->cmbApertura2, 0, oreLette_[2]);
    n.close2 = valoreDi(ui_->cmbChiusura2, 1, oreLette_[3]);
    n.inventario = ui_->chkInventario->isChecked();
    n.corretto = ui_->chkElementoCorretto->isChecked();
    return n;
}

bool frmNegozi::controllaValori(const Negozio& n)
{
    const QString nonSalvato = QStringLiteral("Il negozio non e' stato salvato.");
    const QList<DifettoCampo> difetti = DifettiFrasiNegozio(n.frasi);
    QWidget* primo = nullptr;
    // Finds the sentence field named by the first flaw, so the refusal can point at that control.
    for (int i = 0; i < NumeroFrasiNegozio && !difetti.isEmpty() && !primo; ++i)
        if (difetti.first().campo == NomeFraseNegozio(i))
            primo = frasi_[size_t(i)];
    if (!TestiScrivibili(this, QStringLiteral("Negozio"), n.vnum, difetti, nonSalvato, primo))
        return false;
    // Each entry pairs a field name, its value, the label shown to the builder and the control to
    // point at.
    return CampiNeiLimiti(this, u"Shop",
                          {
                              {"VnumMob", n.vnumMob, QStringLiteral("Negoziante"), ui_->txtNegoziante},
                              {"VnumRoom", n.vnumRoom, QStringLiteral("Locazione"), ui_->txtLocazione},
                              {"Tempra1", n.tempra1, QStringLiteral("Se il giocatore non ha i soldi"), ui_->cmbTempra1},
                              {"Tempra2", n.tempra2, QStringLiteral("Se il negoziante è attaccato"), ui_->cmbTempra2},
                              {"Open1", n.open1, QStringLiteral("Apertura di mattina"), ui_->cmbApertura1},
                              {"Close1", n.close1, QStringLiteral("Chiusura a pranzo"), ui_->cmbChiusura1},
                              {"Open2", n.open2, QStringLiteral("Apertura di pomeriggio"), ui_->cmbApertura2},
                              {"Close2", n.close2, QStringLiteral("Chiusura serale"), ui_->cmbChiusura2},
                          },
                          nonSalvato);
}

frmNegozi::Scrittura frmNegozi::scrivi()
{
    if (!mostrato_)
        return Scrittura::NessunNegozio;
    const Negozio n = negozioDaControlli();
    if (!controllaValori(n))
        return Scrittura::Rifiutato;
    // A write that gave up is read as the shop having gone: it was deleted or renumbered.
    switch (ScriviAzione(this, QStringLiteral("Salvato il negozio %1").arg(n.vnum),
                         [&](Database& db) { return nolk::ScriviNegozio(db, n); })) {
        case EsitoAzione::Fallita:
            return Scrittura::Rifiutato;
        case EsitoAzione::Rinunciata:
            segnalaScomparso(n.vnum);
            return Scrittura::Scomparso;
        case EsitoAzione::Scritta:
            break;
    }
    // What the builder typed as "%d" is on screen as it was stored.
    for (int i = 0; i < NumeroFrasiNegozio; ++i)
        if (frasi_[size_t(i)]->text() != n.frasi[size_t(i)])
            frasi_[size_t(i)]->setText(n.frasi[size_t(i)]);
    return Scrittura::Scritto;
}

bool frmNegozi::ScriviNegozio()
{
    // True only for a real write; no shop, a refusal or a shop that has gone all give false.
    return scrivi() == Scrittura::Scritto;
}

// With no shop on screen this also lets the window move on.
bool frmNegozi::scriviPrimaDiLasciare()
{
    // A shop that has gone cannot keep the builder: there is nothing left
    // to write his changes into.
    return scrivi() != Scrittura::Rifiutato;
}

void frmNegozi::segnalaScomparso(qint64 vnum)
{
    dialoghi().messaggio(this,
                         QStringLiteral("Il negozio %1 non esiste piu' nel database: e' stato eliminato o ha cambiato "
                                        "numero.\n\nLe modifiche non sono state salvate.")
                             .arg(vnum),
                         Attenzione, Icona::Avviso);
}

void frmNegozi::SalvaElemento()
{
    if (!mostrato_) {
        dialoghi().messaggio(this, QStringLiteral("Prima devi creare un nuovo negozio con il pulsante crea negozio."),
                             Attenzione, Icona::Informazione);
        return;
    }
    if (scrivi() != Scrittura::Scritto)
        return;
    // Raised only after a real write; the shop is then read back so the screen shows what was
    // stored.
    impostazioni().ElementoSalvato = true;
    LeggiNegozio(*mostrato_);
}

void frmNegozi::cmdSalva_Click()
{
    ComandoSalva(
        this, [this] { SalvaElemento(); }, NomeElemento());
}

// ---- new, delete, number ----

void frmNegozi::cmdNuovo_Click()
{
    // A refused write keeps the builder on the current shop.
    if (!scriviPrimaDiLasciare())
        return;
    const qint64 zona = impostazioni().ZonaCorrente;
    std::optional<qint64> nuovo;
    Scrivi(
        this, QString(),
        [&](Database& db) {
            // FattoNellaZona receives `nuovo` and the zone to judge whether the creation
            // succeeded; the second function shows the new shop.
            nuovo = nolk::ShopVuoto(db, zona);
            return FattoNellaZona(this, db, nuovo, QStringLiteral("Shop"), zona,
                                  QStringLiteral("Creato il negozio %1"));
        },
        [&](Database& db) { mostra(db, *nuovo); });
}

void frmNegozi::EliminaElemento()
{
    if (!mostrato_) {
        dialoghi().messaggio(this, QStringLiteral("Prima devi selezionare un negozio."), Attenzione,
                             Icona::Informazione);
        return;
    }
    // Nothing else names a shop: the question has nothing to add.
    if (dialoghi().messaggio(this, QStringLiteral("Vuoi eliminare il negozio visualizzato?"),
                             QStringLiteral("Elimina negozio"), Icona::Domanda, Pulsanti::SiNo,
                             Risposta::No) != Risposta::Si)
        return;
    // Copied because AzzeraShop clears mostrato_ before the neighbour is shown.
    const qint64 vnum = *mostrato_;
    std::optional<qint64> vicino;
    Scrivi(
        this, QStringLiteral("Eliminato il negozio %1").arg(vnum),
        [&](Database& db) {
            // The neighbour is chosen from the zone's list taken before the row is deleted.
            const QList<VoceElenco> negozi = ElencoNegozi(db, zonaMostrata_);
            QList<qint64> numeri;
            for (const VoceElenco& v : negozi)
                numeri.append(v.chiave);
            vicino = NavigazioneElementi::VicinoDopoEliminazione(numeri, vnum);
            EliminaNegozio(db, vnum);
            return true;
        },
        [&](Database& db) {
            // The last shop of a zone may go: the screen is then empty.
            AzzeraShop();
            // With no neighbour, or one that cannot be read, only the shop list is refreshed over
            // the empty screen.
            if (!vicino || !mostra(db, *vicino))
                riempiElencoNegozi(db);
        });
}

void frmNegozi::LblVnum_Click()
{
    const std::optional<qint64> vecchio = mostrato_;
    // The shown shop's zone, or the current zone when none is shown.
    const qint64 zona = mostrato_ ? zonaMostrata_ : impostazioni().ZonaCorrente;
    qint64 nuovo = 0;
    try {
        const std::optional<EsitoCambioVnum> esito =
            ChiediCambioVnum(this, vecchio,
                             {QStringLiteral("Inserisci il VNUM nuovo."), QStringLiteral("Cambia VNUM"),
                              QStringLiteral("Operazione non consentita. E' stato scelto un Vnum già utilizzato.")},
                             [&](qint64 n) -> std::optional<EsitoCambioVnum> {
                                 // Stays Scomparso unless CambiaNumeroNegozio runs; a failed write
                                 // returns no outcome at all.
                                 EsitoCambioVnum e = EsitoCambioVnum::Scomparso;
                                 if (ScriviAzione(this, QStringLiteral("Cambiato il numero del negozio in %1").arg(n),
                                                  [&](Database& db) {
                                                      e = CambiaNumeroNegozio(db, zona, vecchio, n);
                                                      return e == EsitoCambioVnum::Cambiato;
                                                  }) == EsitoAzione::Fallita)
                                     return std::nullopt;
                                 if (e == EsitoCambioVnum::Cambiato)
                                     nuovo = n;
                                 return e;
                             });
        // No outcome: the change was cancelled or its write failed.
        if (!esito)
            return;
        if (*esito == EsitoCambioVnum::Scomparso)
            segnalaScomparso(*vecchio);
        Database db(impostazioni().PercorsoDB);
        if (*esito == EsitoCambioVnum::Cambiato) {
            // With no shop on screen the shop under the new number is read from the database
            // instead.
            if (vecchio) {
                // The screen keeps what the builder typed, now under the new
                // number.
                mostrato_ = nuovo;
                ui_->LblVnum->setText(QString::number(nuovo));
            } else {
                mostra(db, nuovo);
            }
        }
        riempiElencoNegozi(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmNegozi::SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo)
{
    if (!mostrato_)
        return;
    // The keeper and the place: 0 is none.
    QPushButton* casella = spazio == SpazioVnum::Mob      ? ui_->txtNegoziante
                           : spazio == SpazioVnum::Stanze ? ui_->txtLocazione
                                                          : nullptr;
    // A deleted keeper or place becomes 0.
    if (casella && LeggiIntero(casella->text()) == vecchio)
        casella->setText(QString::number(nuovo.value_or(0)));
    try {
        Database db(impostazioni().PercorsoDB);
        if (spazio == SpazioVnum::Oggetti) {
            // A sold object follows its vnum; a deleted one leaves its slot
            // and the others close up, as the stored row did.
            QList<qint64> vendo = ChiaviElenco(ui_->lstVendo);
            const int prima = ui_->lstVendo->currentRow();
            std::array<qint64, PostiNegozio> posti{};
            int n = 0;
            // For example, slots 10, 20, 30 with 20 deleted become 10, 30, 0; with 20 renumbered
            // to 25 they become 10, 25, 30.
            for (qint64 v : vendo)
                if (n < PostiNegozio && (v != vecchio || nuovo))
                    posti[size_t(n++)] = v == vecchio ? *nuovo : v;
            riempiVendo(db, posti);
            // The selection stays on the same row, or on the last one when the list got shorter;
            // an empty list gets row -1.
            ui_->lstVendo->setCurrentRow(std::min(prima, ui_->lstVendo->count() - 1));
        }
        riempiElencoNegozi(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- keeper and place ----

void frmNegozi::txtNegoziante_Click()
{
    frmLista::Apri(this, QStringLiteral("negozio_mob"), LeggiIntero(ui_->txtNegoziante->text()),
                   [this](const EsitoLista& e) { ui_->txtNegoziante->setText(QString::number(e.valore)); });
}

void frmNegozi::txtLocazione_Click()
{
    frmLista::Apri(this, QStringLiteral("negozio_stanza"), LeggiIntero(ui_->txtLocazione->text()),
                   [this](const EsitoLista& e) { ui_->txtLocazione->setText(QString::number(e.valore)); });
}

// ---- sold objects and bought types ----

void frmNegozi::togliVuote(QListWidget* lista)
{
    // Walks backwards so removing a row does not shift the rows still to visit; key 0 marks an
    // empty entry.
    for (int i = lista->count() - 1; i >= 0; --i)
        if (lista->item(i)->data(Qt::UserRole).toLongLong() == 0)
            delete lista->takeItem(i);
}

void frmNegozi::aggiungi(QListWidget* lista, const QString& idLista, bool controllaMassimo)
{
    // Empty entries are dropped first so they do not count towards PostiNegozio.
    togliVuote(lista);
    if (!mostrato_) {
        dialoghi().messaggio(this, QStringLiteral("Prima devi selezionare un negozio."), Attenzione,
                             Icona::Informazione);
        return;
    }
    if (controllaMassimo && lista->count() >= PostiNegozio) {
        dialoghi().messaggio(this, QStringLiteral("Hai raggiunto il massimo di articoli in vendita possibili."),
                             Attenzione, Icona::Informazione);
        return;
    }
    // With a selected entry the choice replaces it, also from the add button; without one a new
    // entry is added, and a choice of 0 adds nothing.
    QListWidgetItem* scelta = lista->selectedItems().isEmpty() ? nullptr : lista->selectedItems().first();
    const qint64 partenza = scelta ? scelta->data(Qt::UserRole).toLongLong() : 0;
    const bool confermato = frmLista::Apri(this, idLista, partenza, [&](const EsitoLista& e) {
        // Choosing 0 blanks the selected entry, which togliVuote then removes.
        const QString testo = e.valore == 0 ? QString() : e.etichetta;
        if (scelta) {
            scelta->setData(Qt::UserRole, e.valore);
            scelta->setText(testo);
        } else if (e.valore != 0) {
            auto* voce = new QListWidgetItem(testo);
            voce->setData(Qt::UserRole, e.valore);
            lista->addItem(voce);
        }
    });
    togliVuote(lista);
    if (!confermato)
        return;
    // A confirmed choice writes the whole shop, with any other typed changes, and reads it back.
    if (scrivi() == Scrittura::Scritto)
        LeggiNegozio(*mostrato_);
}

void frmNegozi::lblAggiungiVendo_Click()
{
    aggiungi(ui_->lstVendo, QStringLiteral("negozio_vendita"), true);
}

void frmNegozi::lstVendo_DblClick()
{
    aggiungi(ui_->lstVendo, QStringLiteral("negozio_vendita"), false);
}

void frmNegozi::lblAggiungiCompro_Click()
{
    aggiungi(ui_->lstCompro, QStringLiteral("negozio_acquisto"), true);
}

void frmNegozi::lstCompro_DblClick()
{
    aggiungi(ui_->lstCompro, QStringLiteral("negozio_acquisto"), false);
}

void frmNegozi::rimuovi(QListWidget* lista, ElencoNegozio elenco, qint64 valore)
{
    if (!mostrato_ || valore == 0)
        return;
    // Only the first row with that key is taken.
    int riga = -1;
    for (int i = 0; i < lista->count() && riga < 0; ++i)
        if (lista->item(i)->data(Qt::UserRole).toLongLong() == valore)
            riga = i;
    if (riga < 0)
        return;
    bool scomparso = false;
    bool rimosso = false;
    // Only the stored list changes: the rest of the screen stays as typed,
    // unwritten.
    const bool scritto =
        Scrivi(this, QStringLiteral("Tolto un elemento dal negozio %1").arg(*mostrato_), [&](Database& db) {
            scomparso = !NegozioEsiste(db, *mostrato_);
            if (scomparso)
                return false;
            rimosso = RimuoviDalNegozio(db, *mostrato_, elenco, valore);
            return true;
        });
    // The row leaves the screen only when the database row was actually removed; a shop that has
    // gone gets its message instead.
    if (scomparso)
        segnalaScomparso(*mostrato_);
    else if (scritto && rimosso)
        delete lista->takeItem(riga);
}

void frmNegozi::lblRimuoviVendo_Click()
{
    QListWidget* lista = ui_->lstVendo;
    if (lista->count() == 0)
        return;
    qint64 valore = 0;
    if (!lista->selectedItems().isEmpty()) {
        valore = lista->selectedItems().first()->data(Qt::UserRole).toLongLong();
    } else {
        // With no selection the builder types the vnum, starting from the first entry's; text that
        // is not a vnum gives 0, which rimuovi ignores.
        const QString risposta = dialoghi().chiediTesto(
            this, QStringLiteral("Inserisci il VNUM da eliminare"), QStringLiteral("Elimina oggetto in vendita"),
            QString::number(lista->item(0)->data(Qt::UserRole).toLongLong()));
        valore = VnumDigitato(risposta).value_or(0);
    }
    rimuovi(lista, ElencoNegozio::Vendita, valore);
}

void frmNegozi::lblRimuoviCompro_Click()
{
    QListWidget* lista = ui_->lstCompro;
    // A bought type can only be removed from a selected entry.
    if (lista->selectedItems().isEmpty())
        return;
    rimuovi(lista, ElencoNegozio::Acquisto, lista->selectedItems().first()->data(Qt::UserRole).toLongLong());
}

bool frmNegozi::PrimaDiUscire()
{
    // Given how to check that the shown shop still exists and how to store it before closing.
    return SalvaPrimaDiUscire(this, mostrato_, NegozioEsiste, [this] { return scriviPrimaDiLasciare(); });
}

}  // namespace nolk
