/*
 * Places one object either in a room or on a mob, at an equipment position or in its inventory.
 * The origin string given to Prepara decides which: its first letter is the kind, its numeric rest
 * the position code. Prepara must run before CaricaOggetti, which fills the object list and reads
 * any stored load. conferma writes through ScriviCaricamentoOggetto or ScriviOggettoSuMob
 * depending on daStanza(). A container's contents are edited in a child
 * frmOggettoPosizionaInContenitore, and the contents list is reread after it closes.
 */
#include "editors/resets/frmOggettoPosiziona.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/resets/frmOggettoPosizionaInContenitore.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "ui_frmOggettoPosiziona.h"
#include "vocab/testo.h"

namespace nolk {

namespace {

// Colours of the container light: the first when the chosen object is a container, the second
// otherwise.
const QColor MarcaContenitore(0x00, 0xC0, 0x00);
const QColor MarcaNonContenitore(0xC0, 0x00, 0x00);

void avvisa(QWidget* padre, const QString& testo, const QString& titolo)
{
    dialoghi().messaggio(padre, testo, titolo, Icona::Informazione);
}

}  // namespace

frmOggettoPosiziona::frmOggettoPosiziona(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmOggettoPosiziona>())
{
    ui_->setupUi(this);
    // Hidden fields mirroring the origin, the load id and the zone.
    for (QWidget* w : {ui_->TxtFrom, ui_->TxtID, ui_->TxtZone})
        w->hide();
    repop_.Trova(this, QStringLiteral("Zona_Obj"));
    CasellaIntera(ui_->TxtMaxRoom, u"Zona_Obj", u"MaxRoom");
    ColoraSfondo(ui_->LstObj, ColoreElenchi);
    ColoraSfondo(ui_->LblSalvaLed, ColoreMancante);
    // No object is chosen yet, so the container controls start as not a container.
    coloraContenitore(false);

    connect(ui_->LstObj, &QListWidget::currentRowChanged, this, &frmOggettoPosiziona::oggettoScelto);
    connect(ui_->LstContenuto, &QListWidget::itemActivated, this, &frmOggettoPosiziona::LstContenuto_DblClick);
    connect(ui_->LblSalva, &QPushButton::clicked, this, &frmOggettoPosiziona::LblSalva_Click);
    connect(ui_->LblElimina, &QPushButton::clicked, this, &frmOggettoPosiziona::LblElimina_Click);
    connect(ui_->LblCaricaContenitore, &QPushButton::clicked, this, &frmOggettoPosiziona::LblCaricaContenitore_Click);
    connect(ui_->CmdOK, &QPushButton::clicked, this, &frmOggettoPosiziona::CmdOK_Click);
    connect(ui_->CmdAnnulla, &QPushButton::clicked, this, &frmOggettoPosiziona::CmdAnnulla_Click);
    MostraComeCollegamenti(this, {ui_->LblCaricaContenitore});
    RifinisciFinestra(this);
}

frmOggettoPosiziona::~frmOggettoPosiziona() = default;

void frmOggettoPosiziona::Prepara(const QString& origine, qint64 stanza, qint64 zona, qint64 idMob,
                                  std::optional<qint64> id)
{
    ui_->TxtFrom->setText(origine);
    // The letter is lowered, so "M3" gives 'm' and code 3; an empty origin gives 'r'.
    lettera_ = origine.isEmpty() ? QChar(u'r') : origine.at(0).toLower();
    codice_ = int(LeggiIntero(origine.mid(1)));
    stanza_ = stanza;
    zona_ = zona;
    idMob_ = idMob;
    id_ = id;
    // id is the row to edit; none means a new load.
    ui_->TxtID->setText(id ? QString::number(*id) : QString());
}

void frmOggettoPosiziona::CaricaOggetti(int bitIndossabile)
{
    // The per-room maximum only applies to room loads.
    ui_->fraMaxRoom->setVisible(daStanza());
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->LstObj, OggettiDaPosizionare(db, ZonaOggettiOfferti(), bitIndossabile));
        // Nothing is selected until a stored load below reselects its object.
        SelezionaRiga(ui_->LstObj, -1);
        Repop r;
        qint64 oggetto = 0;
        bool trovato = false;
        // A room load also overrides zona_ with the stored zone; an object on a mob has no zone or
        // room maximum.
        if (id_ && daStanza()) {
            if (const std::optional<CaricamentoOggetto> c = LeggiCaricamentoOggetto(db, *id_)) {
                trovato = true;
                oggetto = c->oggetto;
                r = c->repop;
                zona_ = c->zona;
                MostraNumero(ui_->TxtMaxRoom, c->maxStanza);
            }
        } else if (id_) {
            if (const std::optional<OggettoSuMob> o = LeggiOggettoSuMob(db, *id_)) {
                trovato = true;
                oggetto = o->oggetto;
                r = o->repop;
            }
        }
        // A given id that is no longer stored is dropped, so the next save creates a new load
        // instead of writing to a vanished row.
        if (id_ && !trovato)
            id_.reset();
        ui_->TxtZone->setText(QString::number(zona_));
        repop_.Mostra(r);
        if (trovato) {
            SelezionaChiave(ui_->LstObj, oggetto);
            // The container light follows the stored object; later picks update it through
            // oggettoScelto.
            coloraContenitore(OggettoContenitore(db, oggetto));
            ColoraSfondo(ui_->LblSalvaLed, ColoreFatto);
        }
        riempiContenuto(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmOggettoPosiziona::oggettoScelto()
{
    const std::optional<qint64> vnum = ChiaveCorrente(ui_->LstObj);
    if (!vnum)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        coloraContenitore(OggettoContenitore(db, *vnum));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmOggettoPosiziona::coloraContenitore(bool contenitore)
{
    ColoraSfondo(ui_->LblCaricaContenitore, contenitore ? ColoreFatto : ColoreMancante);
    ColoraSfondo(ui_->LstContenuto, contenitore ? ColoreFatto : ColoreMancante);
    ColoraSfondo(ui_->LblContenitoreLed, contenitore ? MarcaContenitore : MarcaNonContenitore);
}

void frmOggettoPosiziona::riempiContenuto(Database& db)
{
    QList<VoceElenco> voci;
    // Until the load is stored the contents list is empty.
    if (id_)
        for (const Contenuto& c : ContenutiDi(db, daStanza() ? Genitore::Stanza : Genitore::Mob, *id_))
            voci.append({c.id, DescrizioneOggetto(db, c.oggetto)});
    RiempiElenco(ui_->LstContenuto, voci);
}

// ---- storing ----

frmOggettoPosiziona::Esito frmOggettoPosiziona::conferma()
{
    // Repop and room maximum are checked before the object, so invalid values refuse the save even
    // when no object is chosen.
    const QString nonSalvato = QStringLiteral("Il caricamento non e' stato salvato.");
    if (!repop_.Controlla(this, nonSalvato))
        return Esito::Rifiutato;
    if (daStanza() && !CampiNeiLimiti(this, u"Zona_Obj",
                                      {{"MaxRoom", Numero(ui_->TxtMaxRoom), QStringLiteral("Max oggetti nella stanza"),
                                        ui_->TxtMaxRoom}},
                                      nonSalvato))
        return Esito::Rifiutato;
    const Repop r = repop_.Leggi();
    const std::optional<qint64> vnum = ChiaveCorrente(ui_->LstObj);
    if (!vnum) {
        avvisa(this, QStringLiteral("Nessun oggetto selezionato."), QStringLiteral("Salvataggio interrotto"));
        // NessunOggetto writes nothing, but CmdOK still closes on it.
        return Esito::NessunOggetto;
    }
    qint64 nuovo = 0;
    const bool scritto = Scrivi(
        this, QStringLiteral("Salvato un caricamento di oggetto nella stanza %1").arg(stanza_),
        [&](Database& db) {
            EsitoCaricamento esito;
            if (daStanza()) {
                CaricamentoOggetto c{id_.value_or(0), zona_, *vnum, stanza_, Numero(ui_->TxtMaxRoom), r};
                esito = ScriviCaricamentoOggetto(db, c);
                // The load's id is taken from c after the write, so for a new load (id 0) it
                // carries whatever ScriviCaricamentoOggetto left there.
                nuovo = c.id;
            } else {
                const bool inventario = codice_ == CodiceInventario;
                // Example: code 5 stores an equipped object at position 5; CodiceInventario stores
                // a non-equipped object with position 0.
                OggettoSuMob o{id_.value_or(0), idMob_, !inventario, inventario ? 0 : codice_, *vnum, r};
                esito = ScriviOggettoSuMob(db, o);
                nuovo = o.id;
            }
            switch (esito) {
                case EsitoCaricamento::Scomparso:
                    // Dropping the id makes the next save create a new load.
                    id_.reset();
                    dialoghi().messaggio(this, QStringLiteral("Il caricamento non e' piu' presente nel database."),
                                         QStringLiteral("Errore"), Icona::Errore);
                    return false;
                // The stored load already holds contents, so a non-container object cannot replace
                // it.
                case EsitoCaricamento::NonContenitore:
                    avvisa(this,
                           QStringLiteral("Il caricamento contiene altri oggetti: puoi sostituirlo solo con un "
                                          "contenitore."),
                           QStringLiteral("Attenzione!"));
                    return false;
                case EsitoCaricamento::Scritto:
                    break;
            }
            return true;
        },
        [&](Database& db) {
            // Runs only after a completed write; the contents are reread for the id just stored.
            id_ = nuovo;
            ui_->TxtID->setText(QString::number(nuovo));
            riempiContenuto(db);
        });
    if (!scritto)
        return Esito::Rifiutato;
    ColoraSfondo(ui_->LblSalvaLed, ColoreFatto);
    return Esito::Salvato;
}

void frmOggettoPosiziona::LblSalva_Click()
{
    conferma();
}

void frmOggettoPosiziona::CmdOK_Click()
{
    // A refused change keeps the screen open on what was typed; with no
    // object chosen there is nothing to lose.
    if (conferma() != Esito::Rifiutato)
        accept();
}

void frmOggettoPosiziona::CmdAnnulla_Click()
{
    reject();
}

void frmOggettoPosiziona::LblElimina_Click()
{
    if (!id_)
        return;
    const qint64 id = *id_;
    const bool stanza = daStanza();
    // stanza is captured by value, so both lambdas use the kind this load was opened with.
    const auto domanda = [id, stanza](Database& db) {
        return DomandaEliminazione(QStringLiteral("L'oggetto posizionato"),
                                   DipendenzeCaricamentoOggetto(db, stanza ? Genitore::Stanza : Genitore::Mob, id),
                                   QStringLiteral("Eliminare il caricamento dell'oggetto con tutto questo?"),
                                   QStringLiteral("Sei sicuro di voler eliminare il caricamento di questo oggetto?"));
    };
    if (EliminaEChiudi(this, domanda, QStringLiteral("Elimina load"), [id, stanza](Database& db) {
            if (stanza)
                EliminaCaricamentoOggetto(db, id);
            else
                EliminaOggettoSuMob(db, id);
        }))
        id_.reset();
}

// ---- contents ----

void frmOggettoPosiziona::LblCaricaContenitore_Click()
{
    if (!id_) {
        avvisa(this, QStringLiteral("Devi prima confermare l'oggetto, e poi caricare gli altri oggetti."),
               QStringLiteral("Oggetto non confermato"));
        return;
    }
    try {
        Database db(impostazioni().PercorsoDB);
        // The check uses the object selected now, which may differ from the stored one if a new
        // pick has not been saved.
        const std::optional<qint64> vnum = ChiaveCorrente(ui_->LstObj);
        if (!vnum || !OggettoContenitore(db, *vnum)) {
            avvisa(this, QStringLiteral("Non puoi caricare oggetti all'interno di un oggetto non contenitore."),
                   QStringLiteral("Attenzione!"));
            return;
        }
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    // Contents can be placed only in a room load; objects on a mob are refused, with wording
    // chosen by letter.
    if (!daStanza()) {
        const QString testo =
            lettera_ == u'm' ? QStringLiteral(
                                   "Non e' consentito caricare oggetti all'interno di un contenitore nell'inventario "
                                   "di un mob.")
            : lettera_ == u'n' ? QStringLiteral(
                                     "Non e' consentito caricare oggetti all'interno di un contenitore equipaggiato da "
                                     "un mob.")
                               : QStringLiteral("Questa operazione non e' consentita.");
        avvisa(this, testo, QStringLiteral("Operazione non consentita"));
        return;
    }
    apriContenuto(std::nullopt);
}

void frmOggettoPosiziona::LstContenuto_DblClick()
{
    // Opens an existing content row; new contents come only through LblCaricaContenitore.
    if (const std::optional<qint64> id = ChiaveCorrente(ui_->LstContenuto))
        apriContenuto(id);
}

void frmOggettoPosiziona::apriContenuto(std::optional<qint64> id)
{
    if (!id_)
        return;
    {
        frmOggettoPosizionaInContenitore f(this);
        // The container is this stored load; id is the content row, or none for a new one.
        f.Prepara(QString(lettera_), *id_, id);
        f.CaricaOggettiCont();
        dialoghi().esegui(&f);
    }
    try {
        Database db(impostazioni().PercorsoDB);
        // The child may have added, changed or removed contents, so the list is reread.
        riempiContenuto(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

}  // namespace nolk
