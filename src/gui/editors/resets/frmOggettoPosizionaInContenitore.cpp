/*
 * Edits one object placed inside the container of a load. Prepara records the parent letter, the
 * parent load's ID and the content to change. CaricaOggettiCont then fills the object list, shows
 * the stored row or the defaults of a new one, and settles genitore_ and soloLettura_.
 * CaricaOggettiCont must therefore run after Prepara and before the dialog is shown. Both the
 * Salva link and OK go through conferma, which checks the repop boxes and the chosen object,
 * writes the row in one Scrivi and then keeps the stored ID so that later saves rewrite the same
 * row.
 */
#include "editors/resets/frmOggettoPosizionaInContenitore.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "store/database.h"
#include "ui_frmOggettoPosizionaInContenitore.h"

namespace nolk {

namespace {

const QString TitoloNonConsentito = QStringLiteral("Operazione non consentita");

}  // namespace

// The window keeps only a title and a close button. The hidden TxtFrom and TxtID boxes hold the
// parent letter and the content ID that Prepara and conferma write there.
frmOggettoPosizionaInContenitore::frmOggettoPosizionaInContenitore(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmOggettoPosizionaInContenitore>())
{
    ui_->setupUi(this);
    ui_->TxtFrom->hide();
    ui_->TxtID->hide();
    // Binds the repop boxes found under this dialog. CaricaOggettiCont fills them and conferma
    // checks and reads them back.
    repop_.Trova(this, QStringLiteral("Zona_Obj_Cmd"));
    ColoraSfondo(ui_->LstObj, ColoreElenchi);
    // The save light starts as missing and turns to ColoreFatto once a stored row is shown or a
    // save succeeds.
    ColoraSfondo(ui_->LblSalvaLed, ColoreMancante);
    connect(ui_->LblSalva, &QPushButton::clicked, this, &frmOggettoPosizionaInContenitore::LblSalva_Click);
    connect(ui_->LblElimina, &QPushButton::clicked, this, &frmOggettoPosizionaInContenitore::LblElimina_Click);
    connect(ui_->CmdOK, &QPushButton::clicked, this, &frmOggettoPosizionaInContenitore::CmdOK_Click);
    connect(ui_->CmdAnnulla, &QPushButton::clicked, this, &frmOggettoPosizionaInContenitore::CmdAnnulla_Click);
    MostraComeCollegamenti(this);
    RifinisciFinestra(this);
}

frmOggettoPosizionaInContenitore::~frmOggettoPosizionaInContenitore() = default;

void frmOggettoPosizionaInContenitore::Prepara(const QString& origine, qint64 idCaricamento, std::optional<qint64> id)
{
    ui_->TxtFrom->setText(origine.left(1));
    // The test ignores case, so "r" or "R" means a room parent and any other letter, such as the
    // "m" and "n" of the mob screens, means a mob. CaricaOggettiCont can still turn a room parent
    // into a mob one from the stored row.
    genitore_ = origine.startsWith(u'r', Qt::CaseInsensitive) ? Genitore::Stanza : Genitore::Mob;
    idCaricamento_ = idCaricamento;
    // No ID means a new content. conferma then writes it with ID 0 and reads the new ID back.
    id_ = id;
    ui_->TxtID->setText(id ? QString::number(*id) : QString());
}

void frmOggettoPosizionaInContenitore::CaricaOggettiCont()
{
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->LstObj, OggettiDaPosizionare(db, ZonaOggettiOfferti(), -1));
        // Nothing is selected at first, so a new content has no object until the builder picks
        // one. conferma refuses to save without one.
        SelezionaRiga(ui_->LstObj, -1);
        std::optional<Contenuto> c;
        if (id_)
            c = LeggiContenuto(db, *id_);
        // A content ID whose row has gone is dropped. The screen shows defaults and a later save
        // goes out with ID 0, as for a new content.
        if (id_ && !c)
            id_.reset();
        // A new or vanished content shows the default Repop.
        repop_.Mostra(c ? c->repop : Repop{});
        if (c) {
            SelezionaChiave(ui_->LstObj, c->oggetto);
            ColoraSfondo(ui_->LblSalvaLed, ColoreFatto);
            // The row says whose container it is, whatever the opener
            // thought.
            if (c->genitore == Genitore::Mob)
                genitore_ = Genitore::Mob;
        }
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
    // Only room loads take contents from here: a mob's container shows what
    // an import put into it, and nothing here may write to the mob's loads.
    soloLettura_ = genitore_ == Genitore::Mob;
    ui_->LblSalva->setEnabled(!soloLettura_);
    // Deleting needs a stored row, so a new or vanished content cannot be deleted.
    ui_->LblElimina->setEnabled(!soloLettura_ && id_.has_value());
}

// The result tells OK whether to close. Salvato and NessunOggetto let it close and Rifiutato keeps
// the screen open. A read-only screen returns NessunOggetto, so OK closes it without writing.
frmOggettoPosizionaInContenitore::Esito frmOggettoPosizionaInContenitore::conferma()
{
    if (soloLettura_) {
        dialoghi().messaggio(this,
                             QStringLiteral("Il contenitore e' portato da un mob: il suo contenuto si puo' solo "
                                            "consultare. Non e' stato salvato nulla."),
                             TitoloNonConsentito, Icona::Informazione);
        return Esito::NessunOggetto;
    }
    // Controlla reports a bad repop value itself, with the given closing sentence.
    if (!repop_.Controlla(this, QStringLiteral("Il caricamento non e' stato salvato.")))
        return Esito::Rifiutato;
    const Repop r = repop_.Leggi();
    const std::optional<qint64> vnum = ChiaveCorrente(ui_->LstObj);
    if (!vnum) {
        dialoghi().messaggio(this, QStringLiteral("Nessun oggetto selezionato."),
                             QStringLiteral("Salvataggio interrotto"), Icona::Informazione);
        return Esito::NessunOggetto;
    }
    // The row is always written with a room parent. The mob case never reaches this point because
    // soloLettura_ stops it above. c is captured by reference and its id is read back after the
    // write.
    Contenuto c{id_.value_or(0), Genitore::Stanza, idCaricamento_, *vnum, 0, r};
    // A false return from the function passed to Scrivi counts as a refusal. Each refusing case
    // below has already told the builder why.
    const bool scritto = Scrivi(this, QStringLiteral("Salvato un oggetto in un contenitore"), [&](Database& db) {
        switch (ScriviContenuto(db, c)) {
            case EsitoContenuto::Scritto:
                return true;
            case EsitoContenuto::Scomparso:
                dialoghi().messaggio(this,
                                     QStringLiteral("Il contenitore o questo suo contenuto non sono piu' presenti "
                                                    "nel database."),
                                     QStringLiteral("Errore"), Icona::Errore);
                return false;
            case EsitoContenuto::SoloLettura:
                dialoghi().messaggio(this, QStringLiteral("Questa operazione non e' consentita."), TitoloNonConsentito,
                                     Icona::Informazione);
                return false;
            case EsitoContenuto::NonContenitore:
                dialoghi().messaggio(this,
                                     QStringLiteral("Non puoi caricare oggetti all'interno di un oggetto non "
                                                    "contenitore."),
                                     QStringLiteral("Attenzione!"), Icona::Informazione);
                return false;
        }
        // Reached only by a value outside the four handled cases, which counts as a refusal.
        return false;
    });
    if (!scritto)
        return Esito::Rifiutato;
    // From here the screen edits the stored row. A second Salva rewrites it instead of adding
    // another, and delete becomes available.
    id_ = c.id;
    ui_->TxtID->setText(QString::number(c.id));
    ColoraSfondo(ui_->LblSalvaLed, ColoreFatto);
    ui_->LblElimina->setEnabled(true);
    return Esito::Salvato;
}

void frmOggettoPosizionaInContenitore::LblSalva_Click()
{
    conferma();
}

void frmOggettoPosizionaInContenitore::CmdOK_Click()
{
    // The screen closes after a save and also when there was nothing to save. Only a refused save
    // keeps it open.
    if (conferma() != Esito::Rifiutato)
        accept();
}

void frmOggettoPosizionaInContenitore::CmdAnnulla_Click()
{
    reject();
}

void frmOggettoPosizionaInContenitore::LblElimina_Click()
{
    // Nothing can be deleted without a stored row or while the parent is a mob, even if the link
    // was reached.
    if (!id_ || soloLettura_)
        return;
    const qint64 id = *id_;
    // The first function gives the question and the second deletes. When EliminaEChiudi reports
    // true the ID is dropped, so IdContenuto tells the caller the content is gone.
    if (EliminaEChiudi(
            this,
            [](Database&) { return QStringLiteral("Sei sicuro di voler eliminare questo oggetto dal contenitore?"); },
            QStringLiteral("Elimina load"), [id](Database& db) { EliminaContenuto(db, id); }))
        id_.reset();
}

}  // namespace nolk
