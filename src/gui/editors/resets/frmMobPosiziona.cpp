/*
 * Stores a mob load for a room and then hangs equipment, inventory and hates on it. In placing
 * mode the constructor lists the zone's mobs; in editing mode ApriCaricamento lists only the
 * stored mob. conferma writes the load and, on success, sets id_ and calls mostraConfermato, which
 * redraws the three panels through aggiorna. Every object or opinion action first needs id_
 * (confermato). It then opens a child dialog with an origin made of lettera() and a code, and
 * after the child closes it rereads only the panels that child can change. stanza_ and zona_ come
 * from Prepara and go into every load written, so they stay 0 unless Prepara runs before the first
 * confirmation.
 */
#include "editors/resets/frmMobPosiziona.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/resets/comuni.h"
#include "editors/resets/frmMobOpinioni.h"
#include "editors/resets/frmOggettoPosiziona.h"
#include "resets/caricamenti.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "ui_frmMobPosiziona.h"
#include "vocab/liste.h"

#include <algorithm>

namespace nolk {

namespace {

// Joined to lettera() it gives the origin "m500" or "n500" that frmMobOpinioni receives.
constexpr int CodiceOpinioni = 500;
// The inventory list also shows the rows an import left at a position the
// MUD does not have; they are marked so that they are not taken for
// inventory.
constexpr int RuoloIgnoto = Qt::UserRole + 1;

}  // namespace

// The flags keep only a title bar and a close button on the window.
frmMobPosiziona::frmMobPosiziona(QWidget* parent, Modo modo)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmMobPosiziona>()),
      modo_(modo)
{
    ui_->setupUi(this);
    // Hidden fields: TxtID mirrors id_ after each store, TxtFrom always holds "room".
    ui_->TxtFrom->hide();
    ui_->TxtID->hide();
    ui_->TxtFrom->setText(QStringLiteral("room"));
    // Only placing mode can switch between zone and all mobs and has a separate store button;
    // editing mode shows the one stored mob.
    const bool posiziona = modo_ == Modo::Posiziona;
    if (!posiziona)
        setWindowTitle(QStringLiteral("Modifica il mob posizionato in stanza"));
    ui_->LblAllMOB->setVisible(posiziona);
    ui_->LblSalva->setVisible(posiziona);
    ui_->LblSalvaLed->setVisible(posiziona);
    ui_->lblMobInPosizionamento->setText(posiziona ? QStringLiteral("Mob che viene posizionato: NESSUNO")
                                                   : QStringLiteral("Mob posizionato oggetto di modifica: NESSUNO"));

    // Asks for a monospaced font; the TypeWriter hint lets Qt choose another fixed-width face when
    // Courier New is missing.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    ui_->LstMOB->setFont(courier);
    ColoraSfondo(ui_->LstMOB, ColoreElenchi);
    ColoraSfondo(ui_->LstInv, ColoreElenchi);
    ColoraSfondo(ui_->LblSalvaLed, ColoreMancante);
    ColoraSfondo(ui_->LblFearLed, ColoreMancante);

    const ListaCodici& posizioni = Vocabolario::PosizioniEquipaggiamento();
    // Each slot button and its label are found by numbered object names in the form, so the form
    // needs one "LblWear_i" and one "lblPosizione_i" for every position index. The lambda keeps i,
    // so a click tells LblWear_Click which position was hit.
    for (int i = 0; i < NumeroPosizioni; ++i) {
        slot_[size_t(i)] = findChild<QPushButton*>(QStringLiteral("LblWear_%1").arg(i));
        findChild<QLabel*>(QStringLiteral("lblPosizione_%1").arg(i))->setText(posizioni.etichetta(i));
        slot_[size_t(i)]->setAccessibleName(posizioni.etichetta(i));
        ColoraSfondo(slot_[size_t(i)], ColoreMancante);
        connect(slot_[size_t(i)], &QPushButton::clicked, this, [this, i] { LblWear_Click(i); });
    }

    connect(ui_->LstMOB, &QListWidget::itemClicked, this, &frmMobPosiziona::mobScelto);
    connect(ui_->LstMOB, &QListWidget::currentRowChanged, this, &frmMobPosiziona::mobScelto);
    // A double click or Enter on a mob row confirms it at once, as the store button does.
    connect(ui_->LstMOB, &QListWidget::itemDoubleClicked, this, &frmMobPosiziona::LblSalva_Click);
    connect(ui_->LstMOB, &QListWidget::itemActivated, this, &frmMobPosiziona::LblSalva_Click);
    connect(ui_->LblSalva, &QPushButton::clicked, this, &frmMobPosiziona::LblSalva_Click);
    connect(ui_->LblAllMOB, &QPushButton::clicked, this, &frmMobPosiziona::LblAllMOB_Click);
    connect(ui_->LblMaxAsk, &QPushButton::clicked, this, &frmMobPosiziona::LblMaxAsk_Click);
    connect(ui_->LblMaxAll, &QPushButton::clicked, this, &frmMobPosiziona::LblMaxAll_Click);
    connect(ui_->LblInv, &QPushButton::clicked, this, &frmMobPosiziona::LblInv_Click);
    connect(ui_->LstInv, &QListWidget::itemActivated, this, &frmMobPosiziona::LstInv_DblClick);
    connect(ui_->LblFear, &QPushButton::clicked, this, &frmMobPosiziona::LblFear_Click);
    connect(ui_->LblElimina, &QPushButton::clicked, this, &frmMobPosiziona::LblElimina_Click);
    connect(ui_->CmdOK, &QPushButton::clicked, this, &frmMobPosiziona::CmdOK_Click);
    connect(ui_->CmdAnnulla, &QPushButton::clicked, this, &frmMobPosiziona::CmdAnnulla_Click);

    // Nothing can be stored, accepted or deleted until a mob is chosen; mostraConfermato later
    // enables OK and delete.
    ui_->LblSalva->setEnabled(false);
    ui_->CmdOK->setEnabled(false);
    ui_->LblElimina->setEnabled(false);
    CasellaIntera(ui_->TxtMax, u"Zona_Mob", u"Max");
    // With OK neither default nor auto-default, Enter in the list only activates the row and
    // confirms it; it does not also press OK and close the dialog.
    ui_->CmdOK->setDefault(false);
    ui_->CmdOK->setAutoDefault(false);

    // Editing mode fills the list in ApriCaricamento instead, with the stored mob alone.
    if (posiziona) {
        try {
            Database db(impostazioni().PercorsoDB);
            riempiMob(db);
        } catch (const std::exception& e) {
            SegnalaErrore(this, e);
        }
    }
    MostraComeCollegamenti(this, {ui_->LblSalva, ui_->LblFear});
    RifinisciFinestra(this);
}

frmMobPosiziona::~frmMobPosiziona() = default;

void frmMobPosiziona::Prepara(qint64 stanza, qint64 zona)
{
    stanza_ = stanza;
    zona_ = zona;
}

// Returns false when the load is no longer in the database or the read throws. Otherwise it shows
// the load and, unless the maximum is 0, stores it once through conferma, so the result is whether
// that write succeeded.
bool frmMobPosiziona::ApriCaricamento(qint64 id)
{
    try {
        Database db(impostazioni().PercorsoDB);
        const std::optional<CaricamentoMob> c = LeggiCaricamentoMob(db, id);
        if (!c)
            return false;
        // id_ is set before conferma, so the write gets this id instead of 0 and rewrites the same
        // row.
        id_ = id;
        ui_->TxtID->setText(QString::number(id));
        RiempiElenco(ui_->LstMOB, {MobDaModificare(db, c->mob)});
        SelezionaRiga(ui_->LstMOB, 0);
        MostraNumero(ui_->TxtMax, c->massimo);
        // A maximum of 0 (an import lets it in) cannot be stored again: the
        // screen opens on the load as it is, so it can be fixed or deleted.
        if (c->massimo == 0) {
            mostraConfermato(db, c->mob);
            return true;
        }
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
    return conferma();
}

// Example: editing mode with position 3 gives the origin "n3" for frmOggettoPosiziona.
QString frmMobPosiziona::lettera() const
{
    return modo_ == Modo::Posiziona ? QStringLiteral("m") : QStringLiteral("n");
}

// A null zone asks MobDaPosizionare for every zone. The button then names the other choice, the
// one a click switches to.
void frmMobPosiziona::riempiMob(Database& db)
{
    RiempiElenco(ui_->LstMOB, MobDaPosizionare(db, tutteLeZone_ ? std::nullopt
                                                                : std::optional<qint64>(impostazioni().ZonaCorrente)));
    ui_->LblAllMOB->setText(tutteLeZone_ ? QStringLiteral("Mob della ZONA ATTIVA")
                                         : QStringLiteral("Mob di TUTTE LE ZONE"));
}

void frmMobPosiziona::mobScelto()
{
    // Only enables storing; it never disables it, which mostraConfermato does after a store.
    if (ChiaveCorrente(ui_->LstMOB))
        ui_->LblSalva->setEnabled(true);
}

// ---- storing the load ----

bool frmMobPosiziona::conferma()
{
    // No key means no row is selected, or the list was refilled without the chosen mob.
    const std::optional<qint64> mob = ChiaveCorrente(ui_->LstMOB);
    if (!mob) {
        dialoghi().messaggio(this,
                             QStringLiteral("Devi prima selezionare il mob da posizionare oppure il mob è fuori "
                                            "zona (nel caso, riselezionalo)."),
                             QStringLiteral("Attenzione"), Icona::Informazione);
        return false;
    }
    // The range is checked first, then 0 separately. So a 0 that passes the limits is still
    // refused.
    if (!CampiNeiLimiti(this, u"Zona_Mob", {{"Max", Numero(ui_->TxtMax), QStringLiteral("Maxaggio"), ui_->TxtMax}},
                        QStringLiteral("Il mob non e' stato posizionato.")))
        return false;
    const qint64 massimo = Numero(ui_->TxtMax);
    if (massimo == 0) {
        dialoghi().messaggio(this, QStringLiteral("Il maxaggio a 0 non e' valido."), QStringLiteral("Errore"),
                             Icona::Informazione);
        return false;
    }
    // A load never stored carries id 0. Example: the first confirmation writes with 0 and gets
    // back, say, 42. id_ becomes 42, and every later confirmation rewrites row 42.
    const CaricamentoMob c{id_.value_or(0), zona_, stanza_, *mob, massimo};
    qint64 id = 0;
    // The first lambda writes and reports success only for a nonzero id. The second runs only
    // after a successful write; it records the id so that equipment, inventory and hates are
    // unlocked, and redraws the screen.
    const EsitoAzione esito = ScriviAzione(
        this, QStringLiteral("Salvato un caricamento di mob nella stanza %1").arg(stanza_),
        [&](Database& db) {
            id = ScriviCaricamentoMob(db, c);
            return id != 0;
        },
        [&](Database& db) {
            id_ = id;
            ui_->TxtID->setText(QString::number(id));
            mostraConfermato(db, *mob);
        });
    if (esito == EsitoAzione::Rinunciata) {
        // Deleted from another window meanwhile: a new confirmation places
        // the mob again rather than writing nowhere.
        id_.reset();
        ui_->TxtID->clear();
        dialoghi().messaggio(this, QStringLiteral("Il caricamento del mob non e' piu' presente nel database."),
                             QStringLiteral("Errore"), Icona::Errore);
    }
    // Only a completed write counts: validation refusals, a vanished load and failures all return
    // false.
    return esito == EsitoAzione::Scritta;
}

void frmMobPosiziona::mostraConfermato(Database& db, qint64 mob)
{
    // aggiorna reads by id_, so both callers set id_ before calling this.
    mobCaricato_ = mob;
    ui_->lblMobInPosizionamento->setText((modo_ == Modo::Posiziona
                                              ? QStringLiteral("Mob che verra' posizionato:  ")
                                              : QStringLiteral("Mob posizionato oggetto di modifica:  ")) +
                                         DescrizioneMob(db, mob));
    aggiorna(db);
    ColoraSfondo(ui_->LblSalvaLed, ColoreFatto);
    ui_->CmdOK->setEnabled(true);
    ui_->LblElimina->setEnabled(true);
    // Storing stays off until another row is chosen (mobScelto), so a second click does not
    // rewrite the same load.
    ui_->LblSalva->setEnabled(false);
}

void frmMobPosiziona::LblSalva_Click()
{
    conferma();
}

void frmMobPosiziona::CmdOK_Click()
{
    // A refused confirmation keeps the screen open on what was typed.
    if (conferma() && id_)
        accept();
}

void frmMobPosiziona::CmdAnnulla_Click()
{
    reject();
}

// ---- what the load shows ----

void frmMobPosiziona::aggiorna(Database& db)
{
    // Each panel rereads the database on its own; the order has no effect on the result.
    aggiornaEquipaggiamento(db);
    aggiornaInventario(db);
    aggiornaOdio(db);
}

void frmMobPosiziona::aggiornaEquipaggiamento(Database& db)
{
    // Every slot is cleared first, so a position emptied since the last read loses its old text
    // and id. idSlot_ keeps the row of the object in each position: an occupied slot opens that
    // row, an empty one a new object.
    idSlot_.fill(std::nullopt);
    for (QPushButton* s : slot_) {
        s->setText(QString());
        s->setToolTip(QString());
        ColoraSfondo(s, ColoreMancante);
    }
    if (!id_)
        return;
    // With no stored load every slot stays empty.
    const EquipaggiamentoMob e = LeggiEquipaggiamento(db, *id_);
    // Only a warning: the slots are still filled from e.posizioni as it comes back.
    if (e.doppioni)
        dialoghi().messaggio(this, QStringLiteral("Possibile ci siano due oggetti caricati nella stessa posizione?"),
                             QStringLiteral("Errore..."), Icona::Errore);
    for (int i = 0; i < NumeroPosizioni; ++i) {
        if (!e.posizioni[size_t(i)])
            continue;
        idSlot_[size_t(i)] = e.posizioni[size_t(i)]->id;
        // A long short description is cut on the slot and read whole in
        // its tooltip.
        QPushButton* s = slot_[size_t(i)];
        const QString etichetta = DescrizioneOggetto(db, e.posizioni[size_t(i)]->oggetto);
        s->setText(
            s->fontMetrics().elidedText(etichetta, Qt::ElideRight, std::max(s->width(), s->minimumWidth()) - 12));
        s->setToolTip(etichetta);
        ColoraSfondo(slot_[size_t(i)], ColoreFatto);
    }
}

void frmMobPosiziona::aggiornaInventario(Database& db)
{
    SvuotaElenco(ui_->LstInv);
    if (!id_)
        return;
    // Equipment and inventory come from the same read; this panel uses only its inventory and
    // unknown-position parts.
    const EquipaggiamentoMob e = LeggiEquipaggiamento(db, *id_);
    QList<VoceElenco> voci;
    for (const OggettoSuMob& o : e.inventario)
        voci.append({o.id, DescrizioneOggetto(db, o.oggetto)});
    // Rows at a position the MUD lacks come after the real inventory, prefixed with their position
    // number.
    for (const OggettoSuMob& o : e.ignoti)
        voci.append(
            {o.id, QStringLiteral("[posizione sconosciuta %1] ").arg(o.posizione) + DescrizioneOggetto(db, o.oggetto)});
    RiempiElenco(ui_->LstInv, voci);
    // This relies on the list keeping the order of voci. Example: 3 inventory rows and 2 unknown
    // ones, so rows 3 and 4 are flagged.
    for (int r = int(e.inventario.size()); r < ui_->LstInv->count(); ++r)
        ui_->LstInv->item(r)->setData(RuoloIgnoto, true);
}

void frmMobPosiziona::aggiornaOdio(Database& db)
{
    // Without a stored load the light shows missing without asking the database.
    ColoraSfondo(ui_->LblFearLed, id_ && HaOpinioni(db, *id_) ? ColoreFatto : ColoreMancante);
}

// Gate for every action that hangs something on the load: it passes only once id_ is set,
// otherwise it shows messaggio.
bool frmMobPosiziona::confermato(const QString& messaggio)
{
    if (id_)
        return true;
    dialoghi().messaggio(this, messaggio, QStringLiteral("Mob non confermato"), Icona::Informazione);
    return false;
}

// codice is a position index or CodiceInventario; id is the object row to edit, or none for a new
// one; bit goes to the child's object filter. Callers make sure id_ is set.
void frmMobPosiziona::apriOggetto(int codice, std::optional<qint64> id, int bit)
{
    {
        frmOggettoPosiziona f(this);
        f.Prepara(lettera() + QString::number(codice), stanza_, zona_, *id_, id);
        f.CaricaOggetti(bit);
        dialoghi().esegui(&f);
    }
    // Equipment and inventory are both reread, because the child may have stored, moved or deleted
    // an object. The hates light is left alone.
    try {
        Database db(impostazioni().PercorsoDB);
        aggiornaEquipaggiamento(db);
        aggiornaInventario(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmMobPosiziona::LblWear_Click(int posizione)
{
    if (confermato(QStringLiteral("Devi prima confermare il Mob, e poi caricare gli oggetti.")))
        apriOggetto(posizione, idSlot_[size_t(posizione)], BitIndossabile(posizione));
}

void frmMobPosiziona::LblInv_Click()
{
    // Inventory objects have no position: always a new object, with -1 instead of a wear bit.
    if (confermato(QStringLiteral("Devi prima confermare il Mob, e poi caricare gli oggetti.")))
        apriOggetto(CodiceInventario, std::nullopt, -1);
}

void frmMobPosiziona::LstInv_DblClick()
{
    const std::optional<qint64> id = ChiaveCorrente(ui_->LstInv);
    if (!id || !id_)
        return;
    // An ordinary inventory row opens that object for editing.
    if (!ui_->LstInv->currentItem()->data(RuoloIgnoto).toBool()) {
        apriOggetto(CodiceInventario, id, -1);
        return;
    }
    // No slot can show a position the MUD does not know: such a row can
    // only be removed.
    if (dialoghi().messaggio(this,
                             QStringLiteral("L'oggetto e' caricato in una posizione sconosciuta. Vuoi eliminare "
                                            "questo caricamento?"),
                             QStringLiteral("Posizione sconosciuta"), Icona::Domanda, Pulsanti::SiNo,
                             Risposta::No) != Risposta::Si)
        return;
    // Deletes the single object row, then rereads only the inventory, since the slots cannot show
    // it.
    Scrivi(
        this, QStringLiteral("Eliminato un oggetto di un mob nella stanza %1").arg(stanza_),
        [&](Database& db) {
            EliminaOggettoSuMob(db, *id);
            return true;
        },
        [this](Database& db) { aggiornaInventario(db); });
}

// Hates are hung on the stored load, so it must be confirmed first; afterwards only the light is
// refreshed.
void frmMobPosiziona::LblFear_Click()
{
    if (!confermato(QStringLiteral("Devi prima confermare il Mob, e poi settare ODIO e PAURA.")))
        return;
    {
        frmMobOpinioni f(this);
        f.Prepara(lettera() + QString::number(CodiceOpinioni), *id_, zona_);
        dialoghi().esegui(&f);
    }
    try {
        Database db(impostazioni().PercorsoDB);
        aggiornaOdio(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// ---- counts and deletion ----

void frmMobPosiziona::LblMaxAsk_Click()
{
    // Works without a confirmed load: it counts the loads of the mob selected in the list across
    // the world.
    const std::optional<qint64> mob = ChiaveCorrente(ui_->LstMOB);
    if (!mob)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        const bool posiziona = modo_ == Modo::Posiziona;
        dialoghi().messaggio(
            this,
            QStringLiteral("Nel mondo sono presenti <%1> %2:\n [%3].")
                .arg(ContaCaricamentiDelMob(db, *mob))
                .arg(posiziona ? QStringLiteral("Mob") : QStringLiteral("MOB"), DescrizioneMob(db, *mob)),
            posiziona ? QStringLiteral("Mob presenti") : QStringLiteral("MOB presenti"), Icona::Informazione);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmMobPosiziona::LblMaxAll_Click()
{
    const std::optional<qint64> mob = ChiaveCorrente(ui_->LstMOB);
    if (!mob)
        return;
    const bool posiziona = modo_ == Modo::Posiziona;
    // The wording differs by mode; both refuse without a stored load.
    if (!id_) {
        if (posiziona)
            dialoghi().messaggio(this, QStringLiteral("Mob non ancora confermato"),
                                 QStringLiteral("Mob non confermato"), Icona::Informazione);
        else
            dialoghi().messaggio(this,
                                 QStringLiteral("Direi di salvare il MOB e dopo iniziare a fare i conteggi. Tu come "
                                                "la vedi?"),
                                 QStringLiteral("Ahi ahi ahi!"), Icona::Informazione);
        return;
    }
    if (dialoghi().messaggio(this,
                             posiziona
                                 ? QStringLiteral("Vuoi sistemare il maxaggio per tutti i Mob caricati nel mondo?")
                                 : QStringLiteral("Vuoi sistemare il maxaggio per tutti i MOB caricati nel mondo?"),
                             posiziona ? QStringLiteral("Sistemazione Mob") : QStringLiteral("Sistema MOB"),
                             Icona::Informazione, Pulsanti::SiNo, Risposta::No) != Risposta::Si)
        return;
    qint64 conta = 0;
    // The number UniformaMaxDelMob returns replaces TxtMax only on a successful write, and the
    // next confirmation stores it as this load's maximum.
    if (Scrivi(this, QStringLiteral("Uniformato il massimo del mob %1").arg(*mob), [&](Database& db) {
            conta = UniformaMaxDelMob(db, *mob);
            return true;
        }))
        MostraNumero(ui_->TxtMax, conta);
}

void frmMobPosiziona::LblElimina_Click()
{
    const bool posiziona = modo_ == Modo::Posiziona;
    if (!id_) {
        dialoghi().messaggio(this, QStringLiteral("Nessun mob posizionato."),
                             posiziona ? QStringLiteral("Mob non confermato") : QStringLiteral("MOB non salvato"),
                             Icona::Informazione);
        return;
    }
    const qint64 id = *id_;
    // The question is built inside the delete call with its database, so the list of dependent
    // rows is read at that moment.
    const auto domanda = [id](Database& db) {
        return DomandaEliminazione(QStringLiteral("Il mob posizionato"), DipendenzeCaricamentoMob(db, id),
                                   QStringLiteral("Eliminare il caricamento del mob dalla stanza con tutto questo?"),
                                   QStringLiteral("Vuoi davvero eliminare il caricamento del mob dalla stanza?"));
    };
    if (EliminaEChiudi(this, domanda,
                       posiziona ? QStringLiteral("Elimina caricamento") : QStringLiteral("Elimina load"),
                       [id](Database& db) { EliminaCaricamentoMob(db, id); }))
        id_.reset();
}

void frmMobPosiziona::LblAllMOB_Click()
{
    // Refilling the list drops the selection, so it is restored below.
    tutteLeZone_ = !tutteLeZone_;
    try {
        Database db(impostazioni().PercorsoDB);
        riempiMob(db);
        // No stored load: the maximum goes back to 1, and storing stays off until a mob is chosen
        // again.
        if (!id_) {
            ui_->TxtMax->setText(QStringLiteral("1"));
            ui_->LblSalva->setEnabled(false);
            return;
        }
        // With a stored load, the stored maximum is shown again, the stored mob is reselected, and
        // the panels are redrawn.
        if (const std::optional<CaricamentoMob> c = LeggiCaricamentoMob(db, *id_)) {
            MostraNumero(ui_->TxtMax, c->massimo);
            SelezionaChiave(ui_->LstMOB, c->mob);
        }
        aggiorna(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

}  // namespace nolk
