#include "app/editor.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "app/menu.h"
#include "app/rifiniture.h"
#include "check/controllo.h"
#include "editors/finestra.h"
#include "editors/mobs/frmMob.h"
#include "editors/objects/frmOggetti.h"
#include "editors/rooms/frmStanze.h"
#include "editors/shops/frmNegozi.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "mobs/mob.h"
#include "objects/oggetti.h"
#include "rooms/stanze.h"
#include "shops/negozi.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"

#include <QCoreApplication>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace nolk {

namespace {

std::array<std::unique_ptr<FinestraEditor>, NumeroModuli> finestre;

template <class F>
std::unique_ptr<FinestraEditor> crea()
{
    return std::make_unique<F>();
}

// The windows in the order they load; a module without a window in this
// build has none (its Modulo item stays disabled).
using Fabbrica = std::unique_ptr<FinestraEditor> (*)();
const std::array<Fabbrica, NumeroModuli> fabbriche{crea<frmStanze>, crea<frmMob>, crea<frmOggetti>, crea<frmNegozi>,
                                                   crea<frmZona>};

bool ciSonoZone(const QString& percorsoDb)
{
    Database db(percorsoDb);
    return ContaElementi(db, QStringLiteral("zona"), 0) > 0;
}

// The target takes the place and size of the window left, so that the
// builder sees one window changing its contents.
void prendiIlPosto(FinestraEditor* da, FinestraEditor* a)
{
    if (da && da != a) {
        da->hide();
        a->resize(da->size());
        a->move(da->pos());
    }
    a->show();
    a->raise();
    a->activateWindow();
}

}  // namespace

bool ApriEditor(const QString& avviso)
{
    // The editors always work on a zone: an empty workspace gets one first.
    // Closing the dialog without creating the zone simply asks again; the
    // notice is said once.
    QString daDire = avviso;
    while (!ciSonoZone(impostazioni().PercorsoDB)) {
        if (frmAreaNuova::Apri(nullptr, std::exchange(daDire, QString())) == frmAreaNuova::Esci)
            return false;
    }

    ChiudiEditor();
    for (size_t i = 0; i < finestre.size(); ++i) {
        if (!fabbriche[i])
            continue;
        finestre[i] = fabbriche[i]();
        DimensionaPerSchermo(finestre[i].get(), {LarghezzaEditor, AltezzaEditor});
    }
    for (const auto& f : finestre)
        if (f)
            InstallaMenu(f.get());

    // The windows must go before the application object does; its
    // destructor runs the routines registered here first.
    static const bool registrato = [] {
        qAddPostRoutine(ChiudiEditor);
        return true;
    }();
    Q_UNUSED(registrato);
    FinestraStanze()->show();
    return true;
}

void ChiudiEditor()
{
    // Destroying a window sends it no close event, so this never counts as
    // the user closing an editor. The zone editor goes first: the room
    // editor reads its selection.
    for (auto it = finestre.rbegin(); it != finestre.rend(); ++it)
        it->reset();
}

FinestraEditor* Finestra(Modulo modulo)
{
    return finestre[static_cast<size_t>(modulo)].get();
}

frmZona* FinestraZona()
{
    return static_cast<frmZona*>(Finestra(Modulo::Zona));
}

frmStanze* FinestraStanze()
{
    return static_cast<frmStanze*>(Finestra(Modulo::Stanze));
}

void PassaA(FinestraEditor* da, Modulo a)
{
    FinestraEditor* destinazione = Finestra(a);
    if (!destinazione || destinazione == da)
        return;
    if (da && !da->PrimaDiLasciare())
        return;
    if (da)
        da->hide();
    destinazione->Richiama();
    prendiIlPosto(da, destinazione);
}

bool MostraElemento(Modulo modulo, qint64 vnum)
{
    FinestraEditor* destinazione = Finestra(modulo);
    if (!destinazione)
        return false;
    FinestraEditor* da = nullptr;
    for (const auto& f : finestre)
        if (f && f->isVisible() && (!da || f.get() == destinazione))
            da = f.get();
    bool esiste = false;
    try {
        Database db(impostazioni().PercorsoDB);
        switch (modulo) {
            case Modulo::Stanze:
                esiste = StanzaEsiste(db, vnum);
                break;
            case Modulo::Mob:
                esiste = MobEsiste(db, vnum);
                break;
            case Modulo::Oggetti:
                esiste = OggettoEsiste(db, vnum);
                break;
            case Modulo::Negozi:
                esiste = NegozioEsiste(db, vnum);
                break;
            case Modulo::Zona:
                esiste = ZonaEsiste(db, vnum);
                break;
        }
    } catch (const std::exception& e) {
        SegnalaErrore(da, e);
        return false;
    }
    if (!esiste) {
        // A list in a tool window may be older than the last delete or
        // renumbering.
        dialoghi().messaggio(da,
                             QStringLiteral("L'elemento cercato (%1 %2) non e' piu' nell'area di lavoro: "
                                            "forse e' stato eliminato o rinumerato.")
                                 .arg(FinestraEditor::NomeElemento(modulo))
                                 .arg(vnum),
                             NomeProdotto, Icona::Informazione);
        return false;
    }
    if (da && da != destinazione && !da->PrimaDiLasciare())
        return false;
    if (!destinazione->VaiAElemento(vnum))
        return false;
    prendiIlPosto(da, destinazione);
    return true;
}

bool MostraElemento(TipoRilievo tipo, qint64 vnum)
{
    switch (tipo) {
        case TipoRilievo::Stanza:
        case TipoRilievo::Uscita:
        case TipoRilievo::Extradescrizione:
        case TipoRilievo::Caricamento:
            return MostraElemento(Modulo::Stanze, vnum);
        case TipoRilievo::Mob:
            return MostraElemento(Modulo::Mob, vnum);
        case TipoRilievo::Oggetto:
            return MostraElemento(Modulo::Oggetti, vnum);
        case TipoRilievo::Negozio:
            return MostraElemento(Modulo::Negozi, vnum);
        case TipoRilievo::Zona:
            break;
    }
    return MostraElemento(Modulo::Zona, vnum);
}

void MostraDopoCronologia(FinestraEditor* da, std::optional<Modulo> modulo, qint64 vnum)
{
    for (const auto& f : finestre)
        if (f)
            f->Ricarica();
    FinestraEditor* destinazione = modulo ? Finestra(*modulo) : nullptr;
    if (!destinazione) {
        if (da)
            da->show();
        return;
    }
    // An element the undo took away (a new room undone) is not there to
    // show: the window stays where its reload put it.
    destinazione->LeggiElemento(vnum);
    prendiIlPosto(da, destinazione);
}

void DopoSostituzioneDatabase(FinestraEditor* da, Modulo mostra)
{
    if (da)
        da->hide();
    // The room editor first: on an empty workspace it asks for a new area,
    // which the other windows then find.
    for (const auto& f : finestre)
        if (f)
            f->Ricarica();
    if (FinestraEditor* destinazione = Finestra(mostra))
        prendiIlPosto(da, destinazione);
}

void AnnunciaRiferimento(FinestraEditor* da, SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo)
{
    // The window that made the change may be one the shell did not load
    // (a test builds it alone): it follows first in any case.
    if (da)
        da->SeguiRiferimento(spazio, vecchio, nuovo);
    for (const auto& f : finestre)
        if (f && f.get() != da)
            f->SeguiRiferimento(spazio, vecchio, nuovo);
}

void TerminaProgramma()
{
    QCoreApplication::exit(0);
}

bool ChiudiProgramma(FinestraEditor* da)
{
    std::vector<FinestraEditor*> ordine;
    if (da)
        ordine.push_back(da);
    for (const auto& f : finestre)
        if (f && f.get() != da)
            ordine.push_back(f.get());
    for (FinestraEditor* f : ordine) {
        if (f->PrimaDiUscire())
            continue;
        // The builder sees the window that kept him, with its message.
        if (f != da)
            prendiIlPosto(da, f);
        return false;
    }
    TerminaProgramma();
    return true;
}

void ComandoSalva(QWidget* finestra, const std::function<void()>& salvaElemento, const QString& nomeElemento,
                  bool conferma)
{
    Impostazioni& s = impostazioni();
    s.ElementoSalvato = false;
    salvaElemento();
    if (!s.ElementoSalvato)
        return;
    if (conferma)
        dialoghi().messaggio(finestra, QStringLiteral("L'elemento e' stato salvato con successo."),
                             QStringLiteral("Salvataggio ") + nomeElemento, Icona::Informazione);
    s.ElementoSalvato = false;
}

void SegnalaErrore(QWidget* padre, const std::exception& errore)
{
    dialoghi().messaggio(
        padre, QStringLiteral("Operazione non riuscita.\n\n(") + QString::fromUtf8(errore.what()) + QStringLiteral(")"),
        QStringLiteral("Attenzione..."), Icona::Errore);
}

}  // namespace nolk
