/*
 * Runs the single map window of a zone. It reads the zone's layout and rooms into dati_, and the
 * rooms the zone check flags into evidenze_, then picks a level and hands both to VistaMappa to
 * draw. The view's gestures come back as slots. Each edit runs inside one Scrivi transaction with
 * a history label, and every successful write is followed by Aggiorna, which reads the whole zone
 * again. The room editor drives SeguiStanza through its StanzaMostrata signal, so the marked room
 * and the shown zone follow it.
 */
#include "utilities/map/frmMappa.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "check/controllo.h"
#include "editors/comandi.h"
#include "editors/finestra.h"
#include "editors/rooms/frmStanze.h"
#include "rooms/stanze.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "ui_frmMappa.h"
#include "utilities/map/vistamappa.h"
#include "vocab/liste.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <functional>

namespace nolk {

namespace {

const QString TitoloAttenzione = QStringLiteral("Attenzione...");

// The one open window, shared by every Apri call. QPointer turns null when the window is
// destroyed, so the next Apri builds a new one.
QPointer<frmMappa>& finestraAperta()
{
    static QPointer<frmMappa> f;
    return f;
}

QString direzione(int d)
{
    // The lower-cased label of direction d, used inside messages and history labels.
    return Vocabolario::Direzioni().etichetta(d).toLower();
}

}  // namespace

frmMappa::frmMappa(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::frmMappa>())
{
    ui_->setupUi(this);
    VistaMappa* vista = ui_->vistaMappa;
    vista->setToolTip(
        QStringLiteral("Clic su una stanza: la mostra nell'editor delle stanze.\n"
                       "Trascina dal bordo di una stanza a una cella vuota: scava una nuova stanza;\n"
                       "a un'altra stanza: crea l'uscita tra le due.\n"
                       "Trascina il centro di una stanza (o Maiusc+trascina): la sposta sulla mappa."));
    connect(ui_->cmbLivello, &QComboBox::currentIndexChanged, this, &frmMappa::cmbLivello_Change);
    connect(ui_->cmdZoomPiu, &QPushButton::clicked, this, &frmMappa::cmdZoomPiu_Click);
    connect(ui_->cmdZoomMeno, &QPushButton::clicked, this, &frmMappa::cmdZoomMeno_Click);
    connect(ui_->cmdEsportaPng, &QPushButton::clicked, this, &frmMappa::cmdEsportaPng_Click);
    connect(ui_->cmdEsportaSvg, &QPushButton::clicked, this, &frmMappa::cmdEsportaSvg_Click);
    connect(vista, &VistaMappa::stanzaScelta, this, &frmMappa::ScegliStanza);
    connect(vista, &VistaMappa::scavaRichiesto, this, &frmMappa::Scava);
    connect(vista, &VistaMappa::collegaRichiesto, this, &frmMappa::Collega);
    connect(vista, &VistaMappa::spostaRichiesto, this, &frmMappa::Sposta);
    // Zoom is a factor that the label shows as a rounded percentage: 1.25 becomes 125%.
    connect(vista, &VistaMappa::zoomCambiato, this,
            [this](double zoom) { ui_->lblZoom->setText(QStringLiteral("%1%").arg(qRound(zoom * 100))); });

    // Ctrl and plus or minus, also where plus needs Shift (Ctrl+=).
    auto scorciatoia = [this](const QList<QKeySequence>& tasti, void (frmMappa::*slot)()) {
        // An action added to the window with WindowShortcut fires while any widget of the map
        // window has focus.
        auto* a = new QAction(this);
        a->setShortcuts(tasti);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, slot);
    };
    // One entry per key: the same key twice on an action is ambiguous and
    // would trigger nothing.
    scorciatoia({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                &frmMappa::cmdZoomPiu_Click);
    scorciatoia({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &frmMappa::cmdZoomMeno_Click);

    RifinisciFinestra(this);
    DimensionaPerSchermo(this, QSize(760, 540));
}

frmMappa::~frmMappa() = default;

VistaMappa* frmMappa::Vista() const
{
    return ui_->vistaMappa;
}

frmMappa* frmMappa::Apri(QWidget* padre)
{
    QPointer<frmMappa>& f = finestraAperta();
    // FinestraStanze can be null. The map is then parented to padre and follows no room.
    frmStanze* stanze = FinestraStanze();
    if (!f) {
        // A window of the room editor's, so it lives as long as the editor
        // windows do, yet a window of its own that stays when they switch.
        f = new frmMappa(stanze ? static_cast<QWidget*>(stanze) : padre);
        // Connected only when the window is created, so repeated Apri calls never add a second
        // connection.
        if (stanze)
            connect(stanze, &frmStanze::StanzaMostrata, f, &frmMappa::SeguiStanza);
    }
    // A room shown in the room editor takes precedence over the current zone setting.
    const std::optional<qint64> mostrata = stanze ? stanze->VnumMostrato() : std::nullopt;
    if (mostrata)
        f->SeguiStanza(*mostrata);
    else
        f->MostraZona(impostazioni().ZonaCorrente);
    // These three calls bring forward a window that is already open, as well as a new one.
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

void frmMappa::MostraZona(qint64 zona)
{
    // An exception from the read or from the check is reported, and the method returns before the
    // level list and the drawing are refreshed.
    try {
        Database db(impostazioni().PercorsoDB);
        dati_ = LeggiMappa(db, zona);
        evidenze_.conRilievi.clear();
        // Only check findings that open a room are kept, as the set of vnums marked with !.
        for (const Rilievo& r : ControllaZone(db, zona))
            if (r.apri == TipoRilievo::Stanza)
                evidenze_.conRilievi.insert(r.vnumDaAprire);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    setWindowTitle(QStringLiteral("Mappa della zona %1").arg(zona));
    const QList<int> livelli = LivelliMappa(dati_);
    // The level is kept across reads while the zone still has it. Otherwise level 0 is used, or
    // the first level LivelliMappa returns: levels {-1, 0, 1} with a previous level of 3 give 0.
    if (!livelli.contains(livello_))
        livello_ = livelli.contains(0) ? 0 : livelli.first();
    // The marked room's level then overrides both, so following a room always shows the level it
    // sits on.
    if (evidenze_.mostrata && dati_.disposizione.celle.contains(*evidenze_.mostrata))
        livello_ = dati_.disposizione.celle.value(*evidenze_.mostrata).livello;
    // riempimento_ makes cmbLivello_Change ignore the index changes that clear and addItem fire
    // while the combo is refilled.
    riempimento_ = true;
    ui_->cmbLivello->clear();
    for (int l : livelli)
        ui_->cmbLivello->addItem(QStringLiteral("Livello %1").arg(l), l);
    ui_->cmbLivello->setCurrentIndex(int(livelli.indexOf(livello_)));
    // A single level leaves nothing to choose, so the combo is disabled.
    ui_->cmbLivello->setEnabled(livelli.size() > 1);
    riempimento_ = false;
    disegna();
}

void frmMappa::Aggiorna()
{
    // Reads the zone already loaded again, since an edit can change both the layout and the check
    // findings.
    MostraZona(dati_.zona);
}

void frmMappa::SeguiStanza(qint64 vnum)
{
    // Set before the read, so that MostraZona below picks the level this room sits on.
    evidenze_.mostrata = vnum;
    // When the vnum is not found, the current zone stays shown and the room stays marked, though
    // it has no cell to draw.
    qint64 zona = dati_.zona;
    try {
        Database db(impostazioni().PercorsoDB);
        if (const std::optional<Stanza> s = TrovaStanza(db, vnum))
            zona = s->zona;
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    MostraZona(zona);
    // Scrolls only when the room has a cell in the layout, keeping a margin of 40 on each side.
    if (dati_.disposizione.celle.contains(vnum))
        ui_->vistaMappa->ensureVisible(RettangoloStanza(dati_.disposizione.celle.value(vnum)), 40, 40);
}

void frmMappa::disegna()
{
    ui_->vistaMappa->Mostra(&dati_, livello_, evidenze_);
    // Counts only the cells on the shown level. The zone figure is the size of the room list,
    // counted separately.
    int qui = 0;
    for (const Cella& c : dati_.disposizione.celle)
        if (c.livello == livello_)
            ++qui;
    QString stato = QStringLiteral("%1 stanze in questo livello, %2 nella zona.").arg(qui).arg(dati_.stanze.size());
    if (!dati_.disposizione.storti.isEmpty())
        stato +=
            QStringLiteral(" Uscite non disegnate diritte (tratteggiate): %1.").arg(dati_.disposizione.storti.size());
    if (!evidenze_.conRilievi.isEmpty())
        stato +=
            QStringLiteral(" Stanze con rilievi del controllo (segnate con !): %1.").arg(evidenze_.conRilievi.size());
    ui_->lblStato->setText(stato);
}

void frmMappa::cmbLivello_Change(int indice)
{
    // A negative index arrives when the combo is emptied.
    if (riempimento_ || indice < 0)
        return;
    livello_ = ui_->cmbLivello->itemData(indice).toInt();
    disegna();
}

void frmMappa::cmdZoomPiu_Click()
{
    // Each step multiplies or divides by 1.25, so 1.0 becomes 1.25, then 1.5625, and one step out
    // undoes one step in.
    ui_->vistaMappa->ImpostaZoom(ui_->vistaMappa->Zoom() * 1.25);
}

void frmMappa::cmdZoomMeno_Click()
{
    ui_->vistaMappa->ImpostaZoom(ui_->vistaMappa->Zoom() / 1.25);
}

void frmMappa::cmdEsportaPng_Click()
{
    esporta(true);
}

void frmMappa::cmdEsportaSvg_Click()
{
    esporta(false);
}

void frmMappa::esporta(bool png)
{
    const QString estensione = png ? QStringLiteral(".png") : QStringLiteral(".svg");
    // The suggested file is mappa_zona_ followed by the zone number and the extension, in the home
    // folder.
    const QString iniziale = QDir::home().filePath(QStringLiteral("mappa_zona_%1").arg(dati_.zona) + estensione);
    const QString scelto = dialoghi().scegliFileDaSalvare(
        this, png ? QStringLiteral("Esporta la mappa in PNG") : QStringLiteral("Esporta la mappa in SVG"), iniziale,
        png ? QStringLiteral("Immagini PNG (*.png)") : QStringLiteral("Disegni SVG (*.svg)"), estensione);
    // An empty path means the save dialog was cancelled.
    if (scelto.isEmpty())
        return;
    // The picture is the zone's, not the session's: no room is marked.
    EvidenzeMappa evidenze;
    // Only the check marks are copied, and mostrata stays empty.
    evidenze.conRilievi = evidenze_.conRilievi;
    const std::optional<QString> problema =
        png ? SalvaMappaPng(dati_, evidenze, scelto) : SalvaMappaSvg(dati_, evidenze, scelto);
    // The save functions return a message only on failure.
    if (problema)
        dialoghi().messaggio(
            this,
            QStringLiteral("Impossibile salvare la mappa in %1:\n%2").arg(QDir::toNativeSeparators(scelto), *problema),
            TitoloAttenzione, Icona::Avviso);
}

void frmMappa::ScegliStanza(qint64 vnum)
{
    MostraElemento(Modulo::Stanze, vnum);
}

bool frmMappa::direzioneLibera(Database& db, qint64 da, int direzione_)
{
    // No exit in that direction yet, so the side is free.
    if (!UscitaStanza(db, da, direzione_))
        return true;
    dialoghi().messaggio(this,
                         QStringLiteral("La stanza %1 ha gia' un'uscita a %2: modificala dall'editor delle stanze.")
                             .arg(da)
                             .arg(direzione(direzione_)),
                         TitoloAttenzione, Icona::Informazione);
    return false;
}

void frmMappa::dalLato(qint64 da, int direzione_, const std::function<QString(Database&, const Stanza&, bool)>& azione)
{
    // Only directions 0 to 3 are handled. Any other value is dropped without a message.
    if (direzione_ < 0 || direzione_ > 3)
        return;
    frmStanze* stanze = FinestraStanze();
    // When the room editor is not open, the exit back is always wanted. Otherwise the editor's
    // UsciteOpposte setting decides.
    const bool opposta = !stanze || stanze->UsciteOpposte();
    // Scrivi gets no label here, because db.azione names the action once azione has returned it. A
    // false return leaves scritta false, so the map is not read again.
    const bool scritta = Scrivi(this, QString(), [&](Database& db) {
        // The checks run inside the transaction, against the database as it stands when the write
        // starts.
        if (!direzioneLibera(db, da, direzione_))
            return false;
        const std::optional<Stanza> origine = TrovaStanza(db, da);
        if (!origine)
            return false;
        // The label names the action in the history of the workspace.
        const QString etichetta = azione(db, *origine, opposta);
        if (etichetta.isEmpty())
            return false;
        db.azione(etichetta);
        return true;
    });
    if (scritta)
        Aggiorna();
}

void frmMappa::Scava(qint64 da, int direzione_, Cella cella)
{
    dalLato(da, direzione_, [&](Database& db, const Stanza& origine, bool opposta) {
        // The new room takes its sector, flags and tunnel from the room it is dug from.
        const StanzaCorrente corrente{origine.settore, origine.flag, origine.flag2, origine.tunnel};
        const std::optional<qint64> nuova = ScavaStanza(db, origine.zona, corrente, da, direzione_, opposta);
        if (!nuova) {
            // A null result is reported as a full zone, and the empty label makes the write store
            // nothing.
            SegnalaZonaPiena(this, db, QStringLiteral("Room"), origine.zona);
            return QString();
        }
        // Where the drop was not the cell the exit points to, the builder
        // chose the place: it is kept.
        const Cella partenza = dati_.disposizione.celle.value(da);
        // For example, from cell (2,3) on level 0 with a step of (1,0), a drop on (3,3,0) is the
        // natural cell and no position is saved, while a drop on (5,1,0) is saved for the new
        // room.
        const Cella passo = PassoDirezione(direzione_);
        if (cella != Cella{partenza.x + passo.x, partenza.y + passo.y, partenza.livello})
            SalvaPosizione(db, *nuova, cella);
        return QStringLiteral("Scavata la stanza %1 a %2 della %3").arg(*nuova).arg(direzione(direzione_)).arg(da);
    });
}

void frmMappa::Collega(qint64 da, int direzione_, qint64 a)
{
    // The map never makes an exit from a room to itself.
    if (da == a)
        return;
    dalLato(da, direzione_, [&](Database& db, const Stanza& origine, bool opposta) {
        Uscita u;
        u.vnum = da;
        u.direzione = direzione_;
        u.vnumUscita = a;
        u.normale = true;
        // The exit back is added only where the target room has none that
        // way; one leading elsewhere is the builder's and stays.
        const AzioneOpposta ritorno = opposta && EsaminaOpposta(db, u, a) == SituazioneOpposta::DaCreare
                                          ? AzioneOpposta::Crea
                                          : AzioneOpposta::Nessuna;
        SalvaUscita(db, u, origine.zona, StatoPortaIndifferente, a, ritorno);
        return QStringLiteral("Collegata la stanza %1 a %2 con la %3").arg(da).arg(direzione(direzione_)).arg(a);
    });
}

void frmMappa::Sposta(qint64 vnum, Cella cella)
{
    // A move writes only the room's position on the map, as an action of its own in the history.
    if (Scrivi(this, QStringLiteral("Spostata la stanza %1 sulla mappa").arg(vnum), [&](Database& db) {
            SalvaPosizione(db, vnum, cella);
            return true;
        }))
        Aggiorna();
}

}  // namespace nolk
