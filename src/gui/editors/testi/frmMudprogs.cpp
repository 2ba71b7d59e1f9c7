/*
 * A modal dialog edits the lines that attach an element's mudprog files, shown under a fixed help
 * panel. The constructor fills both text boxes and sizes the help to its text. On OK the text goes
 * through three stages in order: it is checked for malformed attachment lines, then checked by
 * TestiScrivibili, then stored through ScriviNellElemento. The dialog is accepted only when all
 * three pass. Testo reads the edit box live, so after OK it returns what was stored.
 */
#include "editors/testi/frmMudprogs.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/testi/scomparso.h"
#include "store/database.h"
#include "ui_frmMudprogs.h"

namespace nolk {

namespace {

const QString Attenzione = QStringLiteral("Attenzione...");

// The help is measured in the constructor by line count and by character width: its longest line
// is 47 characters, under the 52 reserved there. Longer lines, or more lines, need those numbers
// revisited.
const QString Aiuto = QStringLiteral(
    "I mudprogs vanno scritti su file di testo \n"
    "esterni al programma, secondo le modalità \n"
    "descritte nel Manuale di MUDProg (consultabile \n"
    "dal menu Aiuti). I files vanno poi ancorati \n"
    "all'elemento di appartenenza, ovvero nella \n"
    "casella di testo qui sopra. La sintassi di \n"
    "ancoraggio e' descritta nel Capitolo 7 del \n"
    "Manuale; si riporta a titolo di sintesi il \n"
    "paradigma di ancoraggio:\n"
    " >in_file_prog nomefile1~\n"
    " >in_file_prog nomefile2~\n"
    " >in_file_prog nomefileN~\n"
    " |\n"
    "Infine si rammenta che la tilde (~) si ottiene \n"
    "dalla combinazione di tasti ALT+126.\n");

}  // namespace

frmMudprogs::frmMudprogs(QWidget* parent, TipoElemento tipo, qint64 vnum, const QString& testo)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmMudprogs>()),
      tipo_(tipo),
      vnum_(vnum)
{
    ui_->setupUi(this);
    QFont corriere(QStringLiteral("Courier New"));
    corriere.setStyleHint(QFont::Monospace);
    ui_->txtMudprog->setFont(corriere);
    ui_->txtNote->setFont(corriere);
    ui_->txtNote->setPlainText(Aiuto);
    QPalette p = ui_->txtNote->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xFF));
    p.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    ui_->txtNote->setPalette(p);
    // The help shows whole and keeps the height of its text; the spare
    // room goes to the builder's lines.
    const QFontMetrics m = ui_->txtNote->fontMetrics();
    // Reserves the width of 52 characters of the help font, so no help line has to wrap.
    ui_->txtNote->setMinimumWidth(m.horizontalAdvance(QString(52, u'x')));
    ui_->txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Seventeen line spacings, plus the frame and the document margin on both sides. With the
    // scroll bar off, any text beyond this height would be hidden rather than scrollable.
    ui_->txtNote->setFixedHeight(m.lineSpacing() * 17 +
                                 2 * (ui_->txtNote->frameWidth() + int(ui_->txtNote->document()->documentMargin())));
    ui_->txtMudprog->setPlainText(testo);

    connect(ui_->cmdOk, &QPushButton::clicked, this, &frmMudprogs::cmdOk_Click);
    connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmMudprogs::cmdAnnulla_Click);
    RifinisciFinestra(this);
}

frmMudprogs::~frmMudprogs() = default;

// Reads the box each time it is called, so before OK it returns what is typed, not what is stored.
QString frmMudprogs::Testo() const
{
    return ui_->txtMudprog->toPlainText();
}

void frmMudprogs::cmdOk_Click()
{
    // A malformed attachment line would break the world file the staff
    // exports: the builder hears of it before it is stored.
    const QStringList errate = RigheAncoraggioErrate(Testo());
    // Any answer but Si keeps the dialog open with the text as typed; only Si lets malformed lines
    // be stored.
    if (!errate.isEmpty() &&
        dialoghi().messaggio(this,
                             QStringLiteral("Le righe seguenti non rispettano il formato di ancoraggio:\n\n") +
                                 errate.join(u'\n') + QStringLiteral("\n\nSalvare comunque?"),
                             Attenzione, Icona::Domanda, Pulsanti::SiNo) != Risposta::Si)
        return;
    // The kind is named as a word for TestiScrivibili. Every kind that is neither Stanza nor Mob
    // is named Oggetto.
    const QString tipo = tipo_ == TipoElemento::Stanza ? QStringLiteral("Stanza")
                         : tipo_ == TipoElemento::Mob  ? QStringLiteral("Mob")
                                                       : QStringLiteral("Oggetto");
    // A refusal here keeps the dialog open. The edit box is passed so the check can refer to it.
    if (!TestiScrivibili(this, tipo, vnum_, DifettiMudprog(Testo()), QStringLiteral("Il MUDProg non e' stato salvato."),
                         ui_->txtMudprog))
        return;
    // If the element has gone, ScriviNellElemento has already rejected the dialog; if the database
    // fails, the dialog stays open. Either way accept is reached only after the text was stored.
    if (!ScriviNellElemento(this, vnum_, [this](Database& db) { return SalvaMudprog(db, tipo_, vnum_, Testo()); }))
        return;
    accept();
}

void frmMudprogs::cmdAnnulla_Click()
{
    reject();
}

}  // namespace nolk
