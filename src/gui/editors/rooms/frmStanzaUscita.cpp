/*
 * Edits one exit of one room. The room and zone are fixed when the dialog is built. The room
 * editor calls Prepara with the direction, title and target text, then LeggiUscita for an exit
 * that is already stored. The hidden txtDirezione and txtDescrizione boxes carry the direction and
 * the exit description between those calls and the handlers. OK gathers the controls into an
 * Uscita, checks texts and limits, asks about the exit in the target room and stores everything in
 * one write. Elimina deletes the exit, and the opposite one if the builder asks, and closes the
 * screen whatever the answers.
 */
#include "editors/rooms/frmStanzaUscita.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "editors/testi/frmExtradescrizione.h"
#include "store/database.h"
#include "ui_frmStanzaUscita.h"
#include "vocab/frmLista.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

namespace nolk {

namespace {

// These are the backgrounds of lblDescrizione: the first when the exit has a description, the
// second when it has none.
const QColor ColoreConDescrizione(0xC0, 0xFF, 0xC0);
const QColor ColoreSenzaDescrizione(0xFF, 0xC0, 0xC0);
// This is the index of the door check box that stays disabled.
constexpr int BitRiservato = 4;

}  // namespace

frmStanzaUscita::frmStanzaUscita(QWidget* parent, qint64 stanza, qint64 zona)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmStanzaUscita>()),
      stanza_(stanza),
      zona_(zona)
{
    ui_->setupUi(this);
    ui_->txtDirezione->hide();
    ui_->txtDescrizione->hide();

    // The labels of the eight door bits and the eight opening actions come from the vocabulary.
    // value(i) gives an empty entry when the action list is shorter than eight.
    const ListaBit& bit = Vocabolario::BitPorta();
    const ListaCodici& azioni = Vocabolario::AzioniApertura();
    for (int i = 0; i < 8; ++i) {
        // Each box and button is looked up by name with its index appended, for example
        // "chkPorta_3". The form must hold all of them, since the pointers are used without
        // checks.
        chkPorta_[size_t(i)] = findChild<QCheckBox*>(QStringLiteral("chkPorta_%1").arg(i));
        optApertura_[size_t(i)] = findChild<QRadioButton*>(QStringLiteral("optApertura_%1").arg(i));
        chkPorta_[size_t(i)]->setText(bit.etichetta(i));
        optApertura_[size_t(i)]->setText(azioni.voci().value(i).etichetta);
        // Only a click by the builder reaches portaCliccata. setChecked from code does not emit
        // clicked, so the loading in LeggiUscita adds no implied bits.
        connect(chkPorta_[size_t(i)], &QCheckBox::clicked, this, [this, i](bool s) { portaCliccata(i, s); });
    }
    for (int i = 0; i < 4; ++i)
        optRepop_[size_t(i)] = findChild<QRadioButton*>(QStringLiteral("optRepop_%1").arg(i));
    // A reserved bit is the server's own: shown, kept when stored, never
    // set here.
    chkPorta_[BitRiservato]->setEnabled(false);

    // toggled fires both for the button turned off and for the one turned on. Only the one turned
    // on runs tipoScelto, so it runs once per change of type.
    for (QRadioButton* tipo : {ui_->optStanza, ui_->optWilderness, ui_->optSolodescrizione})
        connect(tipo, &QRadioButton::toggled, this, [this](bool scelto) {
            if (scelto)
                tipoScelto();
        });
    connect(ui_->CmdOK, &QPushButton::clicked, this, &frmStanzaUscita::CmdOK_Click);
    connect(ui_->CmdAnnulla, &QPushButton::clicked, this, &frmStanzaUscita::CmdAnnulla_Click);
    connect(ui_->cmdElimina, &QPushButton::clicked, this, &frmStanzaUscita::cmdElimina_Click);
    connect(ui_->lblVaiVnum, &QPushButton::clicked, this, &frmStanzaUscita::lblVaiVnum_Click);
    connect(ui_->lblVnumChiave, &QPushButton::clicked, this, &frmStanzaUscita::lblVnumChiave_Click);
    connect(ui_->cmdDescrizione, &QPushButton::clicked, this, &frmStanzaUscita::cmdDescrizione_Click);

    // Each numeric box is tied to its column of RoomExit. The same column names come back in the
    // limit check in controllaValori.
    const std::pair<QLineEdit*, const char16_t*> numeri[] = {
        {ui_->txtVaiVnum, u"VnumExit"},     {ui_->txtVnumChiave, u"VnumKey"}, {ui_->txtWildPiano, u"WldZ"},
        {ui_->txtWildNumero, u"WldNumber"}, {ui_->txtWildX, u"WldX"},         {ui_->txtWildY, u"WldY"},
    };
    for (const auto& [casella, colonna] : numeri)
        CasellaIntera(casella, u"RoomExit", QStringView(colonna));

    // These are the defaults of a new exit: the first opening action, the indifferent repop state
    // and a room target.
    optApertura_[0]->setChecked(true);
    optRepop_[StatoPortaIndifferente]->setChecked(true);
    ui_->optStanza->setChecked(true);
    ui_->lblDescrizione->setAutoFillBackground(true);
    // With no description yet the label starts in ColoreSenzaDescrizione.
    coloraDescrizione();
    MostraComeCollegamenti(this);
    RifinisciFinestra(this);
}

frmStanzaUscita::~frmStanzaUscita() = default;

// Prepara only writes into the controls. Nothing is read from the database until LeggiUscita.
void frmStanzaUscita::Prepara(int direzione, const QString& titolo, const QString& destinazione)
{
    ui_->LblTitolo->setText(titolo);
    ui_->txtDirezione->setText(QString::number(direzione));
    // The target text goes into the vnum box as it is. "Nessuna" or "Wild" stays there until
    // LeggiUscita or tipoScelto replaces it, and OK reads any such text as 0.
    ui_->txtVaiVnum->setText(destinazione);
}

int frmStanzaUscita::direzione() const
{
    // The direction comes back from the hidden box written by Prepara.
    return int(Numero(ui_->txtDirezione));
}

// Enables the frame of the chosen type. For any type other than a room, it clears what only a room
// exit uses: the key, the door bits and the repop state.
void frmStanzaUscita::tipoScelto()
{
    const bool stanza = ui_->optStanza->isChecked();
    ui_->fraStanza->setEnabled(stanza);
    ui_->fraWilderness->setEnabled(ui_->optWilderness->isChecked());
    // Switching back to a room keeps whatever the boxes hold.
    if (stanza)
        return;
    // A description-only exit gets the target "-1". A wilderness exit gets an empty target, since
    // its place is given by the wilderness boxes.
    ui_->txtVaiVnum->setText(ui_->optSolodescrizione->isChecked() ? QStringLiteral("-1") : QString());
    ui_->txtVnumChiave->clear();
    svuotaPorta();
    optRepop_[StatoPortaIndifferente]->setChecked(true);
}

void frmStanzaUscita::svuotaPorta()
{
    for (QCheckBox* c : chkPorta_)
        c->setChecked(false);
}

// Ticking a bit also ticks every bit among the first eight that BitPortaImplicati reports for it.
// Unticking changes nothing else. For example, if bit 2 implied bit 0, ticking box 2 would tick
// box 0, and unticking box 2 later would leave box 0 ticked.
void frmStanzaUscita::portaCliccata(int bit, bool spuntata)
{
    if (!spuntata)
        return;
    const qint64 implicati = BitPortaImplicati(qint64(1) << bit);
    for (int i = 0; i < 8; ++i)
        if (implicati & (qint64(1) << i))
            chkPorta_[size_t(i)]->setChecked(true);
}

void frmStanzaUscita::coloraDescrizione()
{
    QPalette p = ui_->lblDescrizione->palette();
    // The description lives in the hidden box, so an empty one paints the label as missing.
    p.setColor(QPalette::Window, ui_->txtDescrizione->text().isEmpty() ? ColoreSenzaDescrizione : ColoreConDescrizione);
    ui_->lblDescrizione->setPalette(p);
}

// Opens the extra description editor on the exit's description. The third argument says whether
// one already exists.
void frmStanzaUscita::cmdDescrizione_Click()
{
    const QString descrizione = ui_->txtDescrizione->text();
    frmExtradescrizione f(this, frmExtradescrizione::Provenienza::Uscita);
    f.ApriTesto(QString(), descrizione, !descrizione.isEmpty());
    // Only an accepted editor replaces the text. The label colour is refreshed either way.
    if (dialoghi().esegui(&f) == QDialog::Accepted)
        ui_->txtDescrizione->setText(f.Testo());
    coloraDescrizione();
    // A "-1" target marks a description-only exit. Selecting that type, when it was not already
    // chosen, runs tipoScelto.
    if (ui_->txtVaiVnum->text() == QLatin1String("-1"))
        ui_->optSolodescrizione->setChecked(true);
}

// Returns the index 0 to 3 of the checked repop button. If none is checked it falls back to
// StatoPortaIndifferente.
int frmStanzaUscita::statoRepop() const
{
    for (int i = 0; i < 4; ++i)
        if (optRepop_[size_t(i)]->isChecked())
            return i;
    return StatoPortaIndifferente;
}

// Reads the exit and its door's reset state over one connection. A failure is reported, and a
// missing exit leaves the controls at their defaults.
void frmStanzaUscita::LeggiUscita()
{
    std::optional<Uscita> u;
    int stato = StatoPortaIndifferente;
    try {
        Database db(impostazioni().PercorsoDB);
        u = UscitaStanza(db, stanza_, direzione());
        stato = StatoPortaReset(db, stanza_, direzione());
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    if (!u)
        return;
    ui_->txtParoleChiave->setText(u->paroleChiave);
    for (int i = 7; i >= 0; --i)
        chkPorta_[size_t(i)]->setChecked(BitImpostato(u->flagPorta, i));
    // A key vnum of 0 or less is shown as an empty box.
    ui_->txtVnumChiave->setText(u->vnumChiave > 0 ? QString::number(u->vnumChiave) : QString());
    ui_->txtDescrizione->setText(u->descrizione);
    if (!u->normale) {
        MostraNumero(ui_->txtWildNumero, u->wildNumero);
        MostraNumero(ui_->txtWildX, u->wildX);
        MostraNumero(ui_->txtWildY, u->wildY);
        MostraNumero(ui_->txtWildPiano, u->wildPiano);
        ui_->optWilderness->setChecked(true);
    } else {
        ui_->optStanza->setChecked(true);
        MostraNumero(ui_->txtVaiVnum, u->vnumUscita);
    }
    // posizione gives the command's index in the action list. An unknown command gives a negative
    // index and falls back to the first action.
    const int azione = Vocabolario::AzioniApertura().posizione(u->comando);
    optApertura_[size_t(azione >= 0 ? azione : 0)]->setChecked(true);
    coloraDescrizione();
    if (ui_->txtVaiVnum->text() == QLatin1String("-1"))
        ui_->optSolodescrizione->setChecked(true);
    // The repop state is set after the type, so a tipoScelto run by the type above cannot reset
    // it.
    if (stato >= 0 && stato < 4) {
        optRepop_[size_t(stato)]->setChecked(true);
    } else {
        // A state the reset does not know is shown as what it means to the
        // builder: nothing set.
        optRepop_[StatoPortaIndifferente]->setChecked(true);
    }
}

// Runs two checks, each reporting to the builder itself. First the texts are checked against the
// rules of DifettiUscita. Then each numeric field is checked against its RoomExit column, naming
// the control to point the builder at.
bool frmStanzaUscita::controllaValori(const Uscita& u)
{
    const QString nonSalvato = QStringLiteral("L'uscita non e' stata salvata.");
    if (!TestiScrivibili(this, QStringLiteral("Stanza"), stanza_,
                         DifettiUscita(u.direzione, u.descrizione, u.paroleChiave), nonSalvato))
        return false;
    return CampiNeiLimiti(this, u"RoomExit",
                          {
                              {"VnumExit", u.vnumUscita, QStringLiteral("Va al Vnum"), ui_->txtVaiVnum},
                              {"VnumKey", u.vnumChiave, QStringLiteral("Con chiave"), ui_->txtVnumChiave},
                              {"WldZ", u.wildPiano, QStringLiteral("Piano"), ui_->txtWildPiano},
                              {"WldNumber", u.wildNumero, QStringLiteral("Numero"), ui_->txtWildNumero},
                              {"WldX", u.wildX, QStringLiteral("Coordinata X"), ui_->txtWildX},
                              {"WldY", u.wildY, QStringLiteral("Coordinata Y"), ui_->txtWildY},
                          },
                          nonSalvato);
}

void frmStanzaUscita::CmdOK_Click()
{
    // Builds the door bits from the eight boxes. For example, boxes 0 and 2 ticked give 1 + 4 = 5.
    qint64 porta = 0;
    for (int i = 0; i < 8; ++i)
        if (chkPorta_[size_t(i)]->isChecked())
            porta |= qint64(1) << i;
    // The question comes only when PortaPresente is among the ticked bits and no keywords are set.
    // Yes returns to the keyword box without saving; No saves without keywords.
    if (ui_->txtParoleChiave->text().isEmpty() && (porta & PortaPresente) &&
        dialoghi().messaggio(this, QStringLiteral("Non hai impostato il nome della porta, vuoi farlo ora?"),
                             QStringLiteral("Nuova uscita..."), Icona::Domanda, Pulsanti::SiNo) == Risposta::Si) {
        ui_->txtParoleChiave->setFocus();
        return;
    }

    Uscita u;
    u.vnum = stanza_;
    u.direzione = direzione();
    u.descrizione = ui_->txtDescrizione->text();
    u.paroleChiave = ui_->txtParoleChiave->text();
    u.flagPorta = porta;
    u.vnumChiave = Numero(ui_->txtVnumChiave);
    // "Nessuna" left in the box of a new exit reads as 0, as any text does.
    const qint64 destinazione = Numero(ui_->txtVaiVnum);
    // The typed target is kept separately because the special values below can replace vnumUscita.
    // EsaminaOpposta and SalvaUscita are given the typed one.
    u.vnumUscita = destinazione;
    int azione = 0;
    // The last checked button wins. With exclusive buttons at most one is checked, and none leaves
    // the first action.
    for (int i = 0; i < 8; ++i)
        if (optApertura_[size_t(i)]->isChecked())
            azione = i;
    u.comando = Vocabolario::AzioniApertura().voci().value(azione).codice;
    u.wildNumero = Numero(ui_->txtWildNumero);
    u.wildX = Numero(ui_->txtWildX);
    u.wildY = Numero(ui_->txtWildY);
    u.wildPiano = Numero(ui_->txtWildPiano);
    // The order matters. The description-only value goes in first, and the wilderness value set
    // after it overrides it. destinazione still holds what was typed.
    if (ui_->optSolodescrizione->isChecked())
        u.vnumUscita = VnumSoloDescrizione;
    u.normale = !ui_->optWilderness->isChecked();
    if (!u.normale)
        u.vnumUscita = VnumWilderness;
    // A refused check keeps the screen open with the builder's values.
    if (!controllaValori(u))
        return;

    SituazioneOpposta situazione = SituazioneOpposta::Nessuna;
    try {
        Database db(impostazioni().PercorsoDB);
        // The target room is examined before anything is written, so the questions below are asked
        // outside the write. A failed read stops the save.
        situazione = EsaminaOpposta(db, u, destinazione);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    AzioneOpposta opposta = AzioneOpposta::Nessuna;
    // At most one of the two questions can be asked, since situazione has one value. Declining
    // leaves AzioneOpposta::Nessuna.
    if (situazione == SituazioneOpposta::DaCreare &&
        dialoghi().messaggio(this, QStringLiteral("Creo la stesso tipo di uscita nella stanza di destinazione?"),
                             QStringLiteral("Crea uscita opposta..."), Icona::Domanda, Pulsanti::SiNo) == Risposta::Si)
        opposta = AzioneOpposta::Crea;
    if (situazione == SituazioneOpposta::DaAllineare &&
        dialoghi().messaggio(
            this, QStringLiteral("Modifico la stanza di destinazione con gli stessi parametri impostati in questa?"),
            QStringLiteral("Crea uscita opposta..."), Icona::Domanda, Pulsanti::SiNo) == Risposta::Si)
        opposta = AzioneOpposta::Allinea;
    // One write stores the exit, its door's repop state and the chosen action on the opposite
    // exit. The screen closes only when Scrivi reports success.
    if (!Scrivi(this,
                QStringLiteral("Salvata l'uscita %1 della stanza %2")
                    .arg(Vocabolario::Direzioni().etichetta(direzione()).toLower())
                    .arg(stanza_),
                [&](Database& db) {
                    SalvaUscita(db, u, zona_, statoRepop(), destinazione, opposta);
                    return true;
                }))
        return;
    accept();
}

void frmStanzaUscita::cmdElimina_Click()
{
    // Any answer but Yes closes the screen as accepted without deleting.
    if (dialoghi().messaggio(this, QStringLiteral("Vuoi davvero eliminare questa uscita?"),
                             QStringLiteral("Elimina uscita..."), Icona::Domanda, Pulsanti::SiNo,
                             Risposta::No) != Risposta::Si) {
        accept();
        return;
    }
    // The typed target is used to find the opposite exit.
    const qint64 destinazione = Numero(ui_->txtVaiVnum);
    // A failure is reported and the screen closes all the same.
    std::optional<bool> torna;
    try {
        Database db(impostazioni().PercorsoDB);
        // torna stays empty when the read fails, and then nothing is deleted. A true value is what
        // leads to the question about the opposite exit.
        torna = OppostaTornaQui(db, stanza_, direzione(), destinazione);
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
    if (torna) {
        // Both questions default to No.
        const bool anche = *torna && dialoghi().messaggio(this, QStringLiteral("Elimino anche la stanza opposta?"),
                                                          QStringLiteral("Elimina uscita..."), Icona::Domanda,
                                                          Pulsanti::SiNo, Risposta::No) == Risposta::Si;
        // The exit and, when chosen, the opposite one are deleted in a single write.
        Scrivi(this,
               QStringLiteral("Eliminata l'uscita %1 della stanza %2")
                   .arg(Vocabolario::Direzioni().etichetta(direzione()).toLower())
                   .arg(stanza_),
               [&](Database& db) {
                   EliminaUscita(db, stanza_, direzione());
                   if (anche)
                       EliminaUscitaOpposta(db, stanza_, direzione(), destinazione);
                   return true;
               });
    }
    accept();
}

void frmStanzaUscita::CmdAnnulla_Click()
{
    reject();
}

void frmStanzaUscita::lblVaiVnum_Click()
{
    // The picker writes the chosen room's vnum into the target box.
    frmLista::Apri(this, QStringLiteral("elenco_stanze"), ui_->txtVaiVnum);
}

void frmStanzaUscita::lblVnumChiave_Click()
{
    // The picker writes the chosen key's vnum into the key box.
    frmLista::Apri(this, QStringLiteral("sceglichiave"), ui_->txtVnumChiave);
}

}  // namespace nolk
