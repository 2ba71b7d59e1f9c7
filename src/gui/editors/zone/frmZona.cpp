/*
 * The zone window shows one zone's fields beside the list of zones. It also shows, read-only, the
 * shown zone's rooms and, for the chosen room, its mobs, objects, closed doors, carried objects
 * and contents. Choosing a zone runs lstElencoZone_Click, which reads the zone, fills the boxes
 * through mostraZona and the room lists through caricaStanze; each lower list then refills from
 * the row chosen above it. zonaMostrata_ names the zone on screen and statoLetto_ snapshots its
 * controls. The paths that leave the zone compare the two through ConfermaAbbandono, and salvaZona
 * checks texts and ranges before storing and takes a new snapshot.
 */
#include "editors/zone/frmZona.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/zone/frmAreaNuova.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "ui_frmZona.h"
#include "utilities/check/frmControllo.h"
#include "utilities/simulation/frmSimulazione.h"
#include "vocab/frmLista.h"
#include "vocab/testo.h"
#include "zones/rinumera.h"

#include <QCloseEvent>
#include <QSignalBlocker>

namespace nolk {

namespace {

// How many characters the builder may type into each box.
constexpr int LimiteNome = 80;
constexpr int LimiteAutore = 30;
constexpr int LimiteEmail = 50;
constexpr int LimiteDueCifre = 2;

// The starting texts of a new area's e-mail and difficulty: the two boxes
// must be wide enough to show them whole.
const QString EmailPredefinita = QStringLiteral("Non consegnare l'area senza email!");
const QString DifficoltaPredefinita = QStringLiteral("Imposta la difficolta' media");

}  // namespace

frmZona::frmZona(QWidget* parent) : FinestraEditor(Modulo::Zona, parent), ui_(std::make_unique<Ui::frmZona>())
{
    ui_->setupUi(this);
    ImpostaDidascalia();
    // Only the staff marks a zone as reviewed.
    ui_->chkElementoCorretto->setEnabled(impostazioni().VersioneImmortali);

    connect(ui_->cmdSalva, &QPushButton::clicked, this, &frmZona::cmdSalva_Click);
    connect(ui_->cmdNuovo, &QPushButton::clicked, this, &frmZona::cmdNuovo_Click);
    connect(ui_->lblDifficolta, &QPushButton::clicked, this, &frmZona::lblDifficolta_Click);
    connect(ui_->lblRinumera, &QPushButton::clicked, this, &frmZona::lblRinumera_Click);
    connect(ui_->cmdSimulazione, &QPushButton::clicked, this, &frmZona::cmdSimulazione_Click);
    connect(ui_->cmdControlla, &QPushButton::clicked, this, [this] { frmControllo::Apri(this); });
    connect(ui_->lstElencoZone, &QListWidget::currentRowChanged, this, &frmZona::lstElencoZone_Cambio);
    connect(ui_->lstStanze, &QListWidget::currentRowChanged, this, &frmZona::lstStanze_Click);
    connect(ui_->lstMob, &QListWidget::currentRowChanged, this, &frmZona::lstMob_Click);
    connect(ui_->lstOggetti, &QListWidget::currentRowChanged, this, &frmZona::lstOggetti_Click);
    connect(ui_->lstMobOggetti, &QListWidget::currentRowChanged, this, &frmZona::lstMobOggetti_Click);
    // The contents list is shared by placed objects and carried objects: a
    // click on a row that is already current must still bring its contents
    // back.
    connect(ui_->lstOggetti, &QListWidget::itemClicked, this, &frmZona::lstOggetti_Click);
    connect(ui_->lstMobOggetti, &QListWidget::itemClicked, this, &frmZona::lstMobOggetti_Click);
    // The level is pulled into its range when the box is left, never under
    // the caret.
    connect(ui_->txtLMA, &QLineEdit::editingFinished, this, &frmZona::txtLMA_LostFocus);
    const std::pair<QLineEdit*, const char16_t*> numeri[] = {
        {ui_->txtLMA, u"Max_Access_Lvl"}, {ui_->txtResetMinuti, u"ResetTime"}, {ui_->txtWildPiano, u"WldZ"},
        {ui_->txtWildNumero, u"WldNum"},  {ui_->txtWildCoordinataX, u"WldX"},  {ui_->txtWildCoordinataY, u"WldY"},
    };
    for (const auto& [casella, colonna] : numeri)
        CasellaIntera(casella, u"Zona", QStringView(colonna));

    // The starting texts of a new zone must be readable whole.
    LarghezzaPerTesto(ui_->TxtEmail, EmailPredefinita);
    LarghezzaPerTesto(ui_->txtDifficolta, DifficoltaPredefinita);
    // A shrunk window still shows the range of zone 999 whole.
    LarghezzaPerTesto(ui_->txtVnumPrimo, QStringLiteral("99999"));
    LarghezzaPerTesto(ui_->txtVnumUltimo, QStringLiteral("99999"));
    for (QListWidget* l : {ui_->lstElencoZone, ui_->lstStanze, ui_->lstMob, ui_->lstOggetti, ui_->lstPorte,
                           ui_->lstMobOggetti, ui_->lstOggettiContenuti})
        ListaGuida(l);
    RifinisciFinestra(this);

    // Filling the list here selects and shows the zone that is current in the settings.
    CaricaElencoZone();
}

frmZona::~frmZona()
{
    // A box that loses the focus while the window goes away reports it was
    // left: by then there is no window left to correct it.
    ui_->txtLMA->disconnect(this);
}

void frmZona::CaricaElencoZone()
{
    riempiZone(true, impostazioni().ZonaCorrente);
}

// allineate chooses between EtichettaZona labels and the plain "number - name" form. A wanted zone
// that is not in the list, or no wanted zone, falls back to the first row; an empty list gives row
// -1 and a cleared window.
void frmZona::riempiZone(bool allineate, std::optional<qint64> daSelezionare)
{
    QList<VoceElenco> zone;
    try {
        Database db(impostazioni().PercorsoDB);
        zone = ElencoZone(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    int riga = -1;
    for (int i = 0; i < zone.size(); ++i) {
        VoceElenco& z = zone[i];
        z.testo =
            allineate ? EtichettaZona(z.chiave, z.testo) : QString::number(z.chiave) + QStringLiteral(" - ") + z.testo;
        // With an empty daSelezionare nothing matches, so the first zone is chosen.
        if (z.chiave == daSelezionare)
            riga = i;
    }
    if (riga < 0 && !zone.isEmpty())
        riga = 0;
    RiempiElenco(ui_->lstElencoZone, zone);
    SelezionaRiga(ui_->lstElencoZone, riga);
    // Called directly rather than through the row signal, so the chosen zone is always read again
    // from the database here.
    lstElencoZone_Click();
}

void frmZona::lstElencoZone_Cambio()
{
    const std::optional<qint64> scelta = ChiaveCorrente(ui_->lstElencoZone);
    // The row has already moved when this runs. The old row is put back for the question, and the
    // new one is chosen again only if ConfermaAbbandono allows it; a Cancel leaves the old zone
    // selected.
    if (zonaMostrata_ && scelta != zonaMostrata_) {
        // The question needs the zone shown selected: its edits are its own.
        SelezionaChiave(ui_->lstElencoZone, *zonaMostrata_);
        if (!ConfermaAbbandono())
            return;
        // A chosen zone that can no longer be selected leaves the window on the zone it had.
        if (!scelta || !SelezionaChiave(ui_->lstElencoZone, *scelta))
            return;
    }
    lstElencoZone_Click();
}

void frmZona::cmdSimulazione_Click()
{
    // With no zone shown the simulation opens without one.
    if (zonaMostrata_)
        frmSimulazione::Apri(this, *zonaMostrata_);
    else
        frmSimulazione::Apri(this);
}

bool frmZona::VaiAElemento(qint64 numero)
{
    // A zone already shown succeeds at once. Existence is checked before the question, so the
    // builder is never asked about edits for a zone that cannot be shown.
    if (zonaMostrata_ == numero)
        return true;
    try {
        Database db(impostazioni().PercorsoDB);
        if (!ZonaEsiste(db, numero))
            return false;
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
    if (!ConfermaAbbandono())
        return false;
    // The list may not hold a zone created since it was filled.
    riempiZone(true, numero);
    // Success is judged by what is on screen after the refill, not by the checks above.
    return zonaMostrata_ == numero;
}

bool frmZona::LeggiElemento(qint64 numero)
{
    // Unlike VaiAElemento, this neither checks that the zone exists nor asks about edits.
    riempiZone(true, numero);
    return zonaMostrata_ == numero;
}

bool frmZona::HaModifiche() const
{
    // Compares the controls with the snapshot taken when the zone was read or saved. With no zone
    // shown there is nothing to lose.
    return zonaMostrata_ && statoControlli() != statoLetto_;
}

void frmZona::lstElencoZone_Click()
{
    const std::optional<qint64> zona = ChiaveCorrente(ui_->lstElencoZone);
    if (!zona) {
        svuotaZona();
        return;
    }
    try {
        Database db(impostazioni().PercorsoDB);
        const std::optional<Zona> z = LeggiZona(db, *zona);
        // A zone deleted since the list was filled clears the window instead of leaving stale
        // values.
        if (!z) {
            svuotaZona();
            return;
        }
        mostraZona(*z);
        // The zone read becomes the current zone, which CaricaElencoZone and the deletion count
        // later use.
        impostazioni().ZonaCorrente = z->numero;
        caricaStanze(db, z->numero);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmZona::mostraZona(const Zona& z)
{
    zonaMostrata_ = z.numero;
    ui_->lblZona->setText(QString::number(z.numero));
    MostraTesto(ui_->txtNome, z.nome, LimiteNome);
    MostraNumero(ui_->txtVnumPrimo, z.vnumPrimo);
    MostraNumero(ui_->txtVnumUltimo, z.vnumUltimo);
    MostraTesto(ui_->TxtAutore, z.autore, LimiteAutore);
    MostraTesto(ui_->TxtEmail, z.email, LimiteEmail);
    ui_->txtDifficolta->setText(z.difficolta);
    ui_->lblLivelloDifficolta->setText(QString::number(z.livelloDifficolta));
    ui_->lblMobFuoriMedia->setText(QString::number(z.mobFuoriMedia));
    MostraTesto(ui_->txtLMA, QString::number(z.livelloMaxAccesso), LimiteDueCifre);
    MostraTesto(ui_->txtResetMinuti, QString::number(z.minutiReset), LimiteDueCifre);
    // The codes are kept as read, so a code the combo cannot show is written back unchanged.
    modalitaResetLetta_ = z.modalitaReset;
    civilizzataLetta_ = z.civilizzata;
    // A code with no entry shows nothing chosen rather than a wrong entry.
    ui_->cmbResetModalita->setCurrentIndex(
        z.modalitaReset >= 0 && z.modalitaReset < ui_->cmbResetModalita->count() ? int(z.modalitaReset) : -1);
    ui_->cmbCivilizzata->setCurrentIndex(
        z.civilizzata >= 0 && z.civilizzata < ui_->cmbCivilizzata->count() ? int(z.civilizzata) : -1);
    MostraNumero(ui_->txtWildPiano, z.wildPiano);
    MostraNumero(ui_->txtWildNumero, z.wildNumero);
    MostraNumero(ui_->txtWildCoordinataX, z.wildX);
    MostraNumero(ui_->txtWildCoordinataY, z.wildY);
    ui_->chkElementoCorretto->setChecked(z.corretto);
    // Taken last, once every control holds the stored values; HaModifiche and ConfermaAbbandono
    // compare against it.
    statoLetto_ = statoControlli();
}

QStringList frmZona::statoControlli() const
{
    // Box texts, the two difficulty labels, the combo indices and the check box, in a fixed order.
    // The labels are included, so a choice from the difficulty list counts as an edit.
    QStringList stato;
    for (const QLineEdit* c : {ui_->txtNome, ui_->txtVnumPrimo, ui_->txtVnumUltimo, ui_->TxtAutore, ui_->TxtEmail,
                               ui_->txtDifficolta, ui_->txtLMA, ui_->txtResetMinuti, ui_->txtWildPiano,
                               ui_->txtWildNumero, ui_->txtWildCoordinataX, ui_->txtWildCoordinataY})
        stato << c->text();
    stato << ui_->lblLivelloDifficolta->text() << ui_->lblMobFuoriMedia->text()
          << QString::number(ui_->cmbResetModalita->currentIndex())
          << QString::number(ui_->cmbCivilizzata->currentIndex())
          << QString::number(ui_->chkElementoCorretto->isChecked());
    return stato;
}

bool frmZona::ConfermaAbbandono()
{
    if (!zonaMostrata_ || statoControlli() == statoLetto_)
        return true;
    // Si continues only if the save succeeds. No reloads the stored zone. Annulla, or closing the
    // question, stops the caller.
    switch (dialoghi().messaggio(this, QStringLiteral("Salvare le modifiche alla zona?"), NomeElemento(),
                                 Icona::Domanda, Pulsanti::SiNoAnnulla)) {
        case Risposta::Si:
            return salvaZona(*zonaMostrata_);
        case Risposta::No: {
            // The edits are dropped: the screen shows the zone as stored.
            const QSignalBlocker blocco(ui_->lstElencoZone);
            SelezionaChiave(ui_->lstElencoZone, *zonaMostrata_);
            // Reading the zone again restores the boxes and the snapshot, so the dropped edits no
            // longer count as changes.
            lstElencoZone_Click();
            return true;
        }
        default:
            return false;
    }
}

void frmZona::Richiama()
{
    // Refreshes only the room lists of the shown zone and leaves the boxes and their edits alone.
    // A zone no longer stored is left on screen as it is.
    if (!zonaMostrata_)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        if (ZonaEsiste(db, *zonaMostrata_))
            caricaStanze(db, *zonaMostrata_);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

Zona frmZona::zonaDaControlli() const
{
    Zona z;
    z.vnumPrimo = Numero(ui_->txtVnumPrimo);
    z.vnumUltimo = Numero(ui_->txtVnumUltimo);
    z.nome = ui_->txtNome->text();
    z.autore = ui_->TxtAutore->text();
    z.email = ui_->TxtEmail->text();
    z.difficolta = ui_->txtDifficolta->text();
    // The two difficulty figures are read back from labels, which are set by mostraZona or by the
    // difficulty list.
    z.livelloDifficolta = Numero(ui_->lblLivelloDifficolta);
    z.mobFuoriMedia = Numero(ui_->lblMobFuoriMedia);
    z.livelloMaxAccesso = Numero(ui_->txtLMA);
    z.minutiReset = Numero(ui_->txtResetMinuti);
    const int modalita = ui_->cmbResetModalita->currentIndex();
    // Index -1 means the stored code had no entry, so the code that was read is written back.
    z.modalitaReset = modalita >= 0 ? modalita : modalitaResetLetta_;
    const int civilizzata = ui_->cmbCivilizzata->currentIndex();
    z.civilizzata = civilizzata >= 0 ? civilizzata : civilizzataLetta_;
    z.wildPiano = Numero(ui_->txtWildPiano);
    z.wildNumero = Numero(ui_->txtWildNumero);
    z.wildX = Numero(ui_->txtWildCoordinataX);
    z.wildY = Numero(ui_->txtWildCoordinataY);
    z.corretto = ui_->chkElementoCorretto->isChecked();
    return z;
}

void frmZona::svuotaZona()
{
    // With no zone shown, HaModifiche is false and ConfermaAbbandono lets every action through.
    zonaMostrata_.reset();
    statoLetto_.clear();
    ui_->lblZona->clear();
    for (QLineEdit* c : {ui_->txtNome, ui_->txtVnumPrimo, ui_->txtVnumUltimo, ui_->TxtAutore, ui_->TxtEmail,
                         ui_->txtDifficolta, ui_->txtResetMinuti, ui_->txtWildPiano, ui_->txtWildNumero,
                         ui_->txtWildCoordinataX, ui_->txtWildCoordinataY}) {
        c->clear();
    }
    {
        // No zone, no level to correct.
        const QSignalBlocker blocco(ui_->txtLMA);
        ui_->txtLMA->clear();
    }
    ui_->lblLivelloDifficolta->clear();
    ui_->lblMobFuoriMedia->clear();
    ui_->cmbResetModalita->setCurrentIndex(-1);
    ui_->cmbCivilizzata->setCurrentIndex(-1);
    ui_->chkElementoCorretto->setChecked(false);
    for (QListWidget* l :
         {ui_->lstStanze, ui_->lstMob, ui_->lstOggetti, ui_->lstPorte, ui_->lstMobOggetti, ui_->lstOggettiContenuti}) {
        SvuotaElenco(l);
    }
    // Forgotten, so the next click on any container fills the contents list again.
    contenitoreMostrato_.reset();
}

void frmZona::caricaStanze(Database& db, qint64 zona)
{
    QListWidget* stanze = ui_->lstStanze;
    // The first row's text is taken as the sign of the same zone. For example, a builder on row 4
    // of ten rooms who picks the same zone again stays on row 4, while a zone with a different
    // first room starts at row 0.
    const int rigaPrima = stanze->currentRow();
    const QString primaPrima = stanze->count() > 0 ? stanze->item(0)->text() : QString();
    RiempiElenco(stanze, StanzeZona(db, zona));
    int riga = -1;
    if (stanze->count() > 0) {
        // The same zone chosen again keeps the room the builder was on.
        const bool stessaZona = stanze->item(0)->text() == primaPrima;
        riga = stessaZona && rigaPrima >= 0 && rigaPrima < stanze->count() ? rigaPrima : 0;
    }
    SelezionaRiga(stanze, riga);
    mostraContenuto(db);
}

void frmZona::mostraContenuto(Database& db)
{
    // Every lower list and the remembered container are reset before the room is read, so nothing
    // of the previous room remains even when no room is chosen.
    for (QListWidget* l : {ui_->lstMob, ui_->lstOggetti, ui_->lstPorte, ui_->lstMobOggetti, ui_->lstOggettiContenuti})
        SvuotaElenco(l);
    contenitoreMostrato_.reset();
    const std::optional<qint64> stanza = ChiaveCorrente(ui_->lstStanze);
    if (!stanza)
        return;
    RiempiElenco(ui_->lstMob, MobCaricati(db, *stanza));
    RiempiElenco(ui_->lstOggetti, OggettiCaricati(db, *stanza));
    RiempiElenco(ui_->lstPorte, PorteChiuse(db, *stanza));
}

void frmZona::lstStanze_Click()
{
    try {
        Database db(impostazioni().PercorsoDB);
        mostraContenuto(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmZona::lstMob_Click()
{
    // Cleared first, so with no mob, or a mob that carries nothing, the list stays empty.
    SvuotaElenco(ui_->lstMobOggetti);
    const std::optional<qint64> mob = ChiaveCorrente(ui_->lstMob);
    if (!mob)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->lstMobOggetti, OggettiDelMob(db, *mob));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmZona::lstOggetti_Click()
{
    mostraOggettiContenuti(Contenitore::InStanza, ChiaveCorrente(ui_->lstOggetti));
}

void frmZona::lstMobOggetti_Click()
{
    mostraOggettiContenuti(Contenitore::SulMob, ChiaveCorrente(ui_->lstMobOggetti));
}

// The contents list follows whichever container was clicked last, placed or carried. The pair of
// kind and vnum skips a reload for the same container, while the current row of the other list
// differs in its kind and does reload.
void frmZona::mostraOggettiContenuti(Contenitore dove, std::optional<qint64> contenitore)
{
    // With no row chosen, the contents list is left as it is.
    if (!contenitore)
        return;
    const std::pair<Contenitore, qint64> richiesto{dove, *contenitore};
    if (contenitoreMostrato_ == richiesto)
        return;
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->lstOggettiContenuti, OggettiContenuti(db, *contenitore, dove));
        // Remembered only after a successful fill, so a failed read is tried again on the next
        // click.
        contenitoreMostrato_ = richiesto;
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmZona::txtLMA_LostFocus()
{
    // Pulled into range first, then rewritten as its plain number. For example, "-" becomes "1",
    // "99" becomes "50" and "-7" becomes "-1".
    correggiLMA();
    // Once the builder is done the box shows the level it stands for, as
    // it will be stored (a lone "-" is 1).
    const std::optional<qint64> letto = LeggiInteroDigitato(ui_->txtLMA->text());
    if (!letto)
        return;
    const QString livello = QString::number(*letto);
    if (ui_->txtLMA->text() != livello) {
        // correggiLMA returns at once while this flag is set.
        correzioneLMA_ = true;
        ui_->txtLMA->setText(livello);
        correzioneLMA_ = false;
    }
}

void frmZona::correggiLMA()
{
    if (correzioneLMA_)
        return;
    // 1..50 are levels and -1 means no limit; anything else is pulled back
    // into that range. What is not a number at all is left for the save to
    // refuse by name.
    const QString testo = ui_->txtLMA->text();
    // A lone "-" counts as 0, so it is corrected to 1. Text that is not an integer is left as
    // typed.
    const std::optional<qint64> letto = testo == u"-" ? std::optional<qint64>(0) : LeggiInteroDigitato(testo);
    if (!letto)
        return;
    const qint64 livello = *letto;
    QString corretto;
    // 0 becomes 1, anything below -1 becomes -1, and anything above 50 becomes 50; -1 and 1 to 50
    // stay as they are.
    if (livello == 0)
        corretto = QStringLiteral("1");
    else if (livello < -1)
        corretto = QStringLiteral("-1");
    else if (livello > 50)
        corretto = QStringLiteral("50");
    // Nothing is written when the value is in range or the box already shows the correction.
    if (corretto.isEmpty() || corretto == ui_->txtLMA->text())
        return;
    correzioneLMA_ = true;
    ui_->txtLMA->setText(corretto);
    correzioneLMA_ = false;
}

void frmZona::lblDifficolta_Click()
{
    // The callback captures these values by copy, so DifficoltaScelta works from what was on
    // screen when the list opened.
    const ValoriDifficolta attuali{ui_->txtDifficolta->text(), Numero(ui_->lblLivelloDifficolta),
                                   Numero(ui_->lblMobFuoriMedia)};
    frmLista::Apri(this, QStringLiteral("difficolta_zona"), qint64{0}, [this, attuali](const EsitoLista& e) {
        const ValoriDifficolta v = DifficoltaScelta(attuali, e.riga, e.mobFuoriMedia);
        ui_->txtDifficolta->setText(v.difficolta);
        ui_->lblLivelloDifficolta->setText(QString::number(v.livello));
        ui_->lblMobFuoriMedia->setText(QString::number(v.mobFuoriMedia));
    });
}

void frmZona::SalvaElemento()
{
    const std::optional<qint64> zona = ChiaveCorrente(ui_->lstElencoZone);
    if (!zona)
        return;
    // The list is refilled after a save so that a changed name shows. The saved zone is reselected
    // through the current zone setting.
    if (salvaZona(*zona))
        CaricaElencoZone();
}

bool frmZona::salvaZona(qint64 numero)
{
    // The save command of the menu leaves the focus where it is, so the
    // level may still hold an unfinished "-".
    txtLMA_LostFocus();
    const QString nonSalvato = QStringLiteral("La zona non e' stata salvata.");
    if (!TestiScrivibili(this, QStringLiteral("Zona"), numero,
                         DifettiZona(ui_->txtNome->text(), ui_->TxtAutore->text(), ui_->txtDifficolta->text()),
                         nonSalvato))
        return false;
    // Texts are checked before numbers, so only the first kind of problem found is reported.
    if (!numeriNeiLimiti())
        return false;
    Zona z = zonaDaControlli();
    z.numero = numero;
    bool salvata = false;
    // The callback returns true either way; whether a zone with that number still existed comes
    // back in salvata.
    if (!Scrivi(this, QStringLiteral("Salvata la zona %1").arg(z.numero), [&](Database& db) {
            salvata = SalvaZona(db, z);
            return true;
        }))
        return false;
    if (!salvata) {
        // The zone went meanwhile: nothing is left to store into, and the
        // list shows the zones there are.
        CaricaElencoZone();
        // Returns true because there is nothing left to keep, so a caller that asked about leaving
        // goes on.
        return true;
    }
    impostazioni().ElementoSalvato = true;
    // The snapshot is refreshed so that the saved values no longer count as edits.
    statoLetto_ = statoControlli();
    return true;
}

bool frmZona::numeriNeiLimiti()
{
    // The boxes a builder types numbers into, in the order of the form.
    const auto campo = [](const char* colonna, const QLabel* etichetta, QLineEdit* casella) {
        return CampoNumerico{colonna, Numero(casella), NomeCampo(etichetta), casella};
    };
    return CampiNeiLimiti(this, u"Zona",
                          {
                              campo("Max_Access_Lvl", ui_->lblLMA, ui_->txtLMA),
                              campo("ResetTime", ui_->lblResetMinuti, ui_->txtResetMinuti),
                              campo("WldZ", ui_->lblWildPiano, ui_->txtWildPiano),
                              campo("WldNum", ui_->lblWildNumero, ui_->txtWildNumero),
                              campo("WldX", ui_->lblWildCoordinataX, ui_->txtWildCoordinataX),
                              campo("WldY", ui_->lblWildCoordinataY, ui_->txtWildCoordinataY),
                          },
                          QStringLiteral("La zona non e' stata salvata."));
}

void frmZona::EliminaElemento()
{
    const std::optional<qint64> zona = ChiaveCorrente(ui_->lstElencoZone);
    if (!zona)
        return;
    try {
        // The count and the question are built with a database that is closed before the
        // confirmation dialog opens. The count goes to ConfermaEliminazione together with its
        // one-zone message.
        qint64 zone = 0;
        QString domanda;
        {
            Database db(impostazioni().PercorsoDB);
            zone = ContaElementi(db, QStringLiteral("zona"), impostazioni().ZonaCorrente);
            domanda = DomandaEliminazione(QStringLiteral("La zona %1").arg(*zona), DipendenzeZona(db, *zona),
                                          QStringLiteral("Eliminare la zona con tutto questo?"),
                                          QStringLiteral("Vuoi davvero eliminare la zona selezionata?"));
        }
        if (!ConfermaEliminazione(this, zone, QStringLiteral("E' presente una sola zona. Modifica quella!"), domanda,
                                  QStringLiteral("Elimina zona"), Icona::Nessuna))
            return;
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    if (!Scrivi(this, QStringLiteral("Eliminata la zona %1").arg(*zona), [&](Database& db) {
            EliminaZona(db, *zona);
            return true;
        }))
        return;
    // Refilled with plain labels and no zone wanted, so the first zone is shown.
    riempiZone(false, std::nullopt);
}

void frmZona::SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo)
{
    // After a vnum change elsewhere, only the room list and the lists under it are refilled, and
    // the zone boxes keep their edits.
    const std::optional<qint64> zona = ChiaveCorrente(ui_->lstElencoZone);
    if (!zona)
        return;
    // The room the builder was on stays chosen under its new number; a
    // deleted one gives its place to the first room.
    std::optional<qint64> stanza = ChiaveCorrente(ui_->lstStanze);
    if (spazio == SpazioVnum::Stanze && stanza == vecchio)
        stanza = nuovo;
    try {
        Database db(impostazioni().PercorsoDB);
        RiempiElenco(ui_->lstStanze, StanzeZona(db, *zona));
        // A room that is not found, or no room chosen, moves the selection to the first row, or to
        // no row when the list is empty.
        if (!stanza || !SelezionaChiave(ui_->lstStanze, *stanza))
            SelezionaRiga(ui_->lstStanze, ui_->lstStanze->count() > 0 ? 0 : -1);
        mostraContenuto(db);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

void frmZona::RinumeraZona()
{
    const std::optional<qint64> zona = ChiaveCorrente(ui_->lstElencoZone);
    // Edits to the current zone are settled before the renumbering, so nothing unsaved is left
    // behind when the list is refilled.
    if (!zona || !ConfermaAbbandono())
        return;
    const QString nuova = dialoghi().chiediTesto(
        this,
        QStringLiteral("Inserisci il nuovo numero di zona\n\n[Ricorda poi di cambiare a mano ogni\n"
                       "riferimento nei files di mprog...]"),
        QStringLiteral("Rinumera la zona attuale"));
    if (nuova.isEmpty())
        return;
    EsitoRinumera esito = EsitoRinumera::Rinumerata;
    bool letta = false;
    bool scritta = false;
    {
        const PuntatoreOccupato occupato;
        scritta = Scrivi(this, QStringLiteral("Rinumerata la zona %1 in %2").arg(*zona).arg(nuova.trimmed()),
                         [&](Database& db) {
                             esito = nolk::RinumeraZona(db, *zona, nuova, impostazioni().VersioneImmortali);
                             // letta records that the callback ran; the write counts as done only
                             // for Rinumerata.
                             letta = true;
                             return esito == EsitoRinumera::Rinumerata;
                         });
    }
    // A failure was reported by Scrivi: nothing was stored and the list
    // still shows the zones as they are.
    if (!letta || (esito == EsitoRinumera::Rinumerata && !scritta))
        return;
    if (esito != EsitoRinumera::Rinumerata) {
        const QString titolo = TitoloRinumera(esito);
        // A refusal gets its own message and title, with NomeProdotto used when TitoloRinumera
        // gives none. Only NumeroInUso uses the information icon.
        dialoghi().messaggio(this, MessaggioRinumera(esito), titolo.isEmpty() ? NomeProdotto : titolo,
                             esito == EsitoRinumera::NumeroInUso ? Icona::Informazione : Icona::Nessuna);
        return;
    }
    // The renumbered zone becomes the current one, then the list starts
    // again from its first zone, as after a delete.
    const qint64 numero = *NumeroZonaDigitato(nuova);
    impostazioni().ZonaCorrente = numero;
    ui_->lblZona->setText(QString::number(numero));
    riempiZone(false, std::nullopt);
}

void frmZona::cmdSalva_Click()
{
    ComandoSalva(
        this, [this] { SalvaElemento(); }, NomeElemento());
}

void frmZona::cmdNuovo_Click()
{
    if (!ConfermaAbbandono())
        return;
    // Esci ends the program. Creata and Chiusa both refill the list from the current zone, which
    // is the new zone after Creata.
    if (frmAreaNuova::Apri(this) == frmAreaNuova::Esci) {
        TerminaProgramma();
        return;
    }
    CaricaElencoZone();
}

}  // namespace nolk
