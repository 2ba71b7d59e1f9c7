/*
 * Edits a mob's hates and fears: the list of stored opinions, eight target-kind buttons, and a
 * frame per kind for choosing the target. Prepara sets the mob and zone and calls aggiorna, which
 * reloads the list and disables the button of each kind already stored. Choosing a kind runs
 * OptTarget_Click, which shows that kind's frame and fills its target list. lblAggiungi_Click
 * builds the target value and writes the row, lblRimuovi_Click deletes the selected row after a
 * Yes, and both reload through aggiorna.
 */
#include "editors/resets/frmMobOpinioni.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/resets/comuni.h"
#include "resets/caricamenti.h"
#include "store/database.h"
#include "ui_frmMobOpinioni.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <algorithm>

namespace nolk {

namespace {

// The target kinds, as the "Verso...." buttons number them from 1.
enum Tipo : qint64 {
    Sesso = 1,
    Razza = 2,
    Riservato = 3,
    Classe = 4,
    Malvagi = 5,
    Buoni = 6,
    MobSpecifico = 7,
    Clan = 8
};
// Bound applied to the Malvagi and Buoni targets; Clan values are stored unclamped.
constexpr qint64 LimiteAllineamento = 1000;

}  // namespace

frmMobOpinioni::frmMobOpinioni(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmMobOpinioni>())
{
    ui_->setupUi(this);
    // TxtFrom only holds the origin passed to Prepara.
    ui_->TxtFrom->hide();
    QFont courier(QStringLiteral("Courier New"));
    // The TypeWriter hint lets Qt fall back to another fixed-pitch font when Courier New is
    // absent.
    courier.setStyleHint(QFont::TypeWriter);
    ui_->lstElencoOpinioni->setFont(courier);
    ui_->lstObiettivi->setFont(courier);
    ColoraSfondo(ui_->lstElencoOpinioni, ColoreElenchi);
    ColoraSfondo(ui_->lblAggiungi, ColoreFatto);
    ColoraSfondo(ui_->lblRimuovi, ColoreMancante);

    for (int i = 0; i < 8; ++i) {
        // Buttons OptTarget_0..7 are found by name, so index i is kind i+1. clicked, unlike
        // toggled, fires only on the builder's action.
        verso_[size_t(i)] = findChild<QRadioButton*>(QStringLiteral("OptTarget_%1").arg(i));
        connect(verso_[size_t(i)], &QRadioButton::clicked, this, [this, i] { OptTarget_Click(i); });
    }
    for (int i = 0; i < 3; ++i)
        sesso_[size_t(i)] = findChild<QRadioButton*>(QStringLiteral("OptSesso_%1").arg(i));
    // The reserved kind is the server's: never offered.
    verso_[Riservato - 1]->hide();
    // It is also disabled, and aggiorna disables it again after enabling the others.
    verso_[Riservato - 1]->setEnabled(false);

    ui_->fraValori->hide();
    ui_->fraSesso->hide();
    ui_->lstObiettivi->hide();
    ui_->lblObiettivi->hide();
    ui_->lblAggiungi->setEnabled(false);
    ui_->OptChr_0->setChecked(true);
    // The value box accepts what the Operator column of Zona_Mob_Chr holds.
    CasellaIntera(ui_->TxtValore, u"Zona_Mob_Chr", u"Operator");

    connect(ui_->lblAggiungi, &QPushButton::clicked, this, &frmMobOpinioni::lblAggiungi_Click);
    connect(ui_->lblRimuovi, &QPushButton::clicked, this, &frmMobOpinioni::lblRimuovi_Click);
    connect(ui_->cmdEsci, &QPushButton::clicked, this, &frmMobOpinioni::cmdEsci_Click);
    MostraComeCollegamenti(this, {ui_->lblAggiungi, ui_->lblRimuovi});
    RifinisciFinestra(this);
}

frmMobOpinioni::~frmMobOpinioni() = default;

void frmMobOpinioni::Prepara(const QString& origine, qint64 idMob, qint64 zona)
{
    ui_->TxtFrom->setText(origine);
    idMob_ = idMob;
    zona_ = zona;
    aggiorna();
}

void frmMobOpinioni::aggiorna()
{
    // Everything is enabled first, then each stored kind is disabled; stored types outside 1..8
    // are listed but disable nothing.
    for (QRadioButton* b : verso_)
        b->setEnabled(true);
    verso_[Riservato - 1]->setEnabled(false);
    ui_->lblRimuovi->setEnabled(false);
    try {
        Database db(impostazioni().PercorsoDB);
        QList<VoceElenco> voci;
        for (const Opinione& o : OpinioniDi(db, idMob_)) {
            voci.append({o.id, DescriviOpinione(db, o)});
            if (o.tipo >= 1 && o.tipo <= 8)
                verso_[size_t(o.tipo - 1)]->setEnabled(false);
            // Removal is offered only when at least one opinion exists.
            ui_->lblRimuovi->setEnabled(true);
        }
        RiempiElenco(ui_->lstElencoOpinioni, voci);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmMobOpinioni::OptTarget_Click(int indice)
{
    // Exclusivity is kept by hand, so the hidden reserved button is never left checked.
    for (int i = 0; i < 8; ++i)
        verso_[size_t(i)]->setChecked(i == indice);
    tipo_ = indice + 1;
    ui_->lblAggiungi->setEnabled(true);
    // The target list is emptied on every change of kind and refilled with race or class codes, or
    // with mobs.
    SvuotaElenco(ui_->lstObiettivi);
    const bool elenco = tipo_ == Razza || tipo_ == Classe || tipo_ == MobSpecifico;
    ui_->fraSesso->setVisible(tipo_ == Sesso);
    ui_->lstObiettivi->setVisible(elenco);
    ui_->lblObiettivi->setVisible(elenco);
    ui_->fraValori->setVisible(tipo_ == Malvagi || tipo_ == Buoni || tipo_ == Clan);
    ui_->LblMale->setVisible(tipo_ == Malvagi);
    ui_->LblBene->setVisible(tipo_ == Buoni);
    ui_->LblClan->setVisible(tipo_ == Clan);
    QList<VoceElenco> voci;
    if (tipo_ == Razza || tipo_ == Classe) {
        for (const VoceCodice& v : (tipo_ == Razza ? Vocabolario::Razze() : Vocabolario::Classi()).voci())
            voci.append({v.codice, v.etichetta});
    } else if (tipo_ == MobSpecifico) {
        try {
            Database db(impostazioni().PercorsoDB);
            // The staff edition lists mobs of every zone; otherwise only those of zona_. On
            // failure the list stays empty.
            voci = MobDaPosizionare(db, impostazioni().VersioneImmortali ? std::nullopt : std::optional(zona_));
        } catch (const std::exception& e) {
            SegnalaErrore(this, e);
        }
    }
    RiempiElenco(ui_->lstObiettivi, voci);
}

void frmMobOpinioni::lblAggiungi_Click()
{
    const QString attenzione = QStringLiteral("Attenzione");
    if (tipo_ < 1 || tipo_ > 8) {
        dialoghi().messaggio(this, QStringLiteral("Scegli prima verso chi e' rivolto l'odio o la paura."), attenzione,
                             Icona::Informazione);
        return;
    }
    // The kind is already stored: aggiorna disabled its button.
    if (!verso_[size_t(tipo_ - 1)]->isEnabled()) {
        dialoghi().messaggio(this, QStringLiteral("Opinione gia' impostata per quel tipo."), QString(), Icona::Nessuna);
        return;
    }
    // A kind with a target needs one chosen: a row without it would make
    // the mob hate whatever code happened to come first.
    std::optional<qint64> bersaglio;
    switch (tipo_) {
        case Sesso:
            // The target is the index of the checked sex, 0..2; none checked means no target.
            for (int i = 0; i < 3; ++i)
                if (sesso_[size_t(i)]->isChecked())
                    bersaglio = i;
            break;
        case Razza:
        case MobSpecifico:
            bersaglio = ChiaveCorrente(ui_->lstObiettivi);
            break;
        case Classe:
            if (const std::optional<qint64> c = ChiaveCorrente(ui_->lstObiettivi))
                bersaglio = qint64(1) << *c;
            break;
        case Malvagi:
        case Buoni:
        case Clan: {
            const QString testo = ui_->TxtValore->text().trimmed();
            // An empty box gives no target, which leads to the message below.
            if (testo.isEmpty())
                break;
            const std::optional<qint64> n = LeggiInteroDigitato(testo);
            if (!n) {
                RifiutaCampo(this,
                             MessaggioNonNumero(testo, NomeCampo(tipo_ == Clan      ? ui_->LblClan
                                                                 : tipo_ == Malvagi ? ui_->LblMale
                                                                                    : ui_->LblBene)),
                             QStringLiteral("L'impostazione non e' stata aggiunta."), ui_->TxtValore);
                return;
            }
            // For example, 1500 typed for Malvagi is stored as 1000, and -2000 as -1000.
            bersaglio = tipo_ == Clan ? *n : std::clamp(*n, -LimiteAllineamento, LimiteAllineamento);
            break;
        }
        default:
            // Only the reserved kind reaches this case, and it takes target 0.
            bersaglio = 0;
            break;
    }
    if (!bersaglio) {
        dialoghi().messaggio(this, QStringLiteral("Scegli prima l'obiettivo dell'odio o della paura."), attenzione,
                             Icona::Informazione);
        return;
    }
    // With an opinion selected in the list, its id goes into the row, so ScriviOpinione rewrites
    // that opinion; with none, the id is 0.
    Opinione o{ChiaveCorrente(ui_->lstElencoOpinioni).value_or(0), idMob_, ui_->OptChr_0->isChecked(), tipo_,
               *bersaglio};
    if (!Scrivi(this, QStringLiteral("Salvata un'opinione di un mob"), [&](Database& db) {
            if (!ScriviOpinione(db, o)) {
                // The selected row went meanwhile: add the opinion anew.
                o.id = 0;
                ScriviOpinione(db, o);
            }
            return true;
        }))
        return;
    // The box shows the number as stored (an alignment is held to
    // -1000..1000).
    if (tipo_ == Malvagi || tipo_ == Buoni || tipo_ == Clan)
        ui_->TxtValore->setText(QString::number(*bersaglio));
    aggiorna();
}

void frmMobOpinioni::lblRimuovi_Click()
{
    const std::optional<qint64> id = ChiaveCorrente(ui_->lstElencoOpinioni);
    // With nothing selected, nothing happens.
    if (!id)
        return;
    if (dialoghi().messaggio(this, QStringLiteral("Sei sicuro di voler rimuovere l'impostazione selezionata?"),
                             QStringLiteral("Elimina odio/paura"), Icona::Domanda, Pulsanti::SiNo,
                             Risposta::No) != Risposta::Si)
        return;
    if (!Scrivi(this, QStringLiteral("Eliminata un'opinione di un mob"), [&](Database& db) {
            EliminaOpinione(db, *id);
            return true;
        }))
        return;
    aggiorna();
    ui_->lblAggiungi->setEnabled(true);
}

void frmMobOpinioni::cmdEsci_Click()
{
    // Every change is already written, so accepting only closes the screen.
    accept();
}

}  // namespace nolk
