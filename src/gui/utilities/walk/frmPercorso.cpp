/*
 * Builds a walk window with a read-only fixed-width screen, a command line and a reset seed, and
 * passes each typed line to a Percorso that returns the lines to print. ricomincia rebuilds the
 * Percorso whenever the start or the seed changes, giving it a callback that plays the zone's
 * first reset with that seed. The screen and righe_ are cleared together, and each printed line
 * opens its own text block, so a block number indexes righe_. A double click, or Enter on the
 * screen, picks the block under the cursor and opens its element when the line carries a code;
 * finestraAperta keeps the one window that ApriDa reuses.
 */
#include "utilities/walk/frmPercorso.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/finestra.h"
#include "editors/rooms/frmStanze.h"
#include "rooms/stanze.h"
#include "store/database.h"
#include "utilities/map/frmMappa.h"
#include "vocab/colori.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace nolk {

namespace {

// Turns null once the window, which deletes itself on close, is gone, so ApriDa then builds a new
// one.
QPointer<frmPercorso> finestraAperta;

constexpr int Colonne = 80;

// The index is cast to size_t and not checked, so it must lie within PaletteColori.
QColor colore(int indice)
{
    return QColor::fromRgb(PaletteColori[static_cast<size_t>(indice)]);
}

}  // namespace

frmPercorso::frmPercorso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPercorso"));
    setWindowTitle(QStringLiteral("Percorri la zona"));
    // Deletion on close is what empties finestraAperta, so the next ApriDa builds a fresh walk.
    setAttribute(Qt::WA_DeleteOnClose);

    schermo_ = new QTextEdit(this);
    schermo_->setObjectName(QStringLiteral("txtSchermo"));
    schermo_->setReadOnly(true);
    // The keyboard can walk the lines too: Enter on a marked one opens it.
    schermo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    schermo_->setFont(font);
    schermo_->setLineWrapMode(QTextEdit::FixedColumnWidth);
    schermo_->setLineWrapColumnOrWidth(Colonne);
    QPalette p = schermo_->palette();
    p.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Text, colore(ColorePredefinito));
    schermo_->setPalette(p);
    // Eighty 'M' glyphs in the fixed font, plus the scroll bar, both frame edges and a small
    // margin, so a full 80-column line fits before wrapping; the minimum width is capped at 760
    // below.
    const int larghezza = QFontMetrics(font).horizontalAdvance(QString(Colonne, u'M')) +
                          schermo_->verticalScrollBar()->sizeHint().width() + 2 * schermo_->frameWidth() + 8;
    schermo_->setMinimumWidth(std::min(larghezza, 760));
    // Both the viewport and the edit are filtered: mouse double clicks arrive at the viewport, key
    // presses at the edit itself (see eventFilter).
    schermo_->viewport()->installEventFilter(this);
    schermo_->installEventFilter(this);

    auto* etichettaComando = new QLabel(QStringLiteral("Co&mando:"), this);
    comando_ = new QLineEdit(this);
    comando_->setObjectName(QStringLiteral("txtComando"));
    comando_->setFont(font);
    comando_->setPlaceholderText(QStringLiteral("n e s o a b, guarda, apri, sblocca, prendi, inventario, vai, mappa"));
    etichettaComando->setBuddy(comando_);
    // Filtered so Up and Down recall earlier commands instead of moving the cursor in the line.
    comando_->installEventFilter(this);

    auto* etichettaSeme = new QLabel(QStringLiteral("S&eme del reset:"), this);
    seme_ = new QSpinBox(this);
    seme_->setObjectName(QStringLiteral("spnSeme"));
    seme_->setRange(1, 999999);
    seme_->setValue(1);
    seme_->setToolTip(
        QStringLiteral("Il primo reset della zona, giocato con questo seme, decide cosa c'e' nelle "
                       "stanze quando il carico e' a percentuale."));
    etichettaSeme->setBuddy(seme_);
    copia_ = new QPushButton(QStringLiteral("C&opia il percorso"), this);
    copia_->setObjectName(QStringLiteral("cmdCopia"));
    copia_->setAutoDefault(false);
    auto* chiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("cmdChiudi"));
    chiudi->setAutoDefault(false);

    auto* riga = new QHBoxLayout;
    riga->addWidget(etichettaComando);
    riga->addWidget(comando_, 1);
    auto* sotto = new QHBoxLayout;
    sotto->addWidget(etichettaSeme);
    sotto->addWidget(seme_);
    sotto->addStretch(1);
    sotto->addWidget(copia_);
    sotto->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(schermo_, 1);
    layout->addLayout(riga);
    layout->addLayout(sotto);
    setTabOrder(comando_, schermo_);
    setTabOrder(schermo_, seme_);
    setTabOrder(seme_, copia_);
    setTabOrder(copia_, chiudi);

    // The text is read and the field cleared before running it, so the field is empty again
    // whatever Esegui prints or throws.
    connect(comando_, &QLineEdit::returnPressed, this, [this] {
        const QString testo = comando_->text();
        comando_->clear();
        Esegui(testo);
    });
    // A new seed restarts the walk from the room it stands in; with no room the screen stays
    // empty.
    connect(seme_, &QSpinBox::editingFinished, this,
            [this] { ricomincia(percorso_ ? percorso_->stanza() : std::nullopt); });
    connect(copia_, &QPushButton::clicked, this, &frmPercorso::copiaPercorso);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    resize(std::min(larghezza + 24, 790), 560);
    comando_->setFocus();
}

frmPercorso::~frmPercorso() = default;

// The start is the room the room editor shows; if storing its typed changes fails, nothing opens.
void frmPercorso::Apri(QWidget* padre)
{
    std::optional<qint64> stanza;
    if (frmStanze* stanze = FinestraStanze()) {
        stanza = stanze->VnumMostrato();
        // The walk reads the workspace: what is typed in the room editor is
        // stored first, as moving to another room would store it.
        if (stanza && !stanze->VaiAElemento(*stanza))
            return;
    }
    // Without a room editor, or with none shown, the first room listed for the current zone is the
    // start; a database error is reported and nothing opens.
    if (!stanza) {
        try {
            Database db(impostazioni().PercorsoDB);
            const QList<VoceElenco> elenco = ElencoStanze(db, impostazioni().ZonaCorrente);
            if (!elenco.isEmpty())
                stanza = elenco.first().chiave;
        } catch (const std::exception& e) {
            SegnalaErrore(padre, e);
            return;
        }
    }
    if (!stanza) {
        dialoghi().messaggio(padre, QStringLiteral("La zona corrente non ha stanze da percorrere."),
                             QStringLiteral("Percorri la zona"), Icona::Informazione);
        return;
    }
    ApriDa(padre, *stanza);
}

void frmPercorso::ApriDa(QWidget* padre, qint64 stanza)
{
    // One walk at a time: asking again brings it to the front at the new
    // start.
    if (!finestraAperta) {
        // Parented to the caller's top-level window rather than to the calling widget.
        finestraAperta = new frmPercorso(padre ? padre->window() : nullptr);
        DimensionaPerSchermo(finestraAperta, finestraAperta->size());
    }
    // Restarting an open window drops its walk, screen and printed lines but keeps the seed and
    // the command history.
    finestraAperta->ricomincia(stanza);
    finestraAperta->show();
    finestraAperta->raise();
    finestraAperta->activateWindow();
}

// The seed is read once and captured by value, so the spin box only takes effect when
// editingFinished calls this again. For each zone it asks about, the callback gives the Percorso
// what that zone's first reset puts in the rooms.
void frmPercorso::ricomincia(std::optional<qint64> stanza)
{
    const QString db = impostazioni().PercorsoDB;
    const quint64 seme = static_cast<quint64>(seme_->value());
    percorso_ =
        std::make_unique<Percorso>(db, [db, seme](qint64 zona) { return PresenzeDelPrimoReset(db, zona, seme); });
    schermo_->clear();
    righe_.clear();
    // With no start the new Percorso waits behind an empty screen; Esegui still passes commands to
    // it.
    if (!stanza)
        return;
    try {
        stampa(percorso_->Entra(*stanza));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
    }
}

// Blank lines still go to the Percorso but not into the history; each non-blank one moves
// posizioneStoria_ past the end, so the next Up recalls it.
void frmPercorso::Esegui(const QString& comando)
{
    if (!percorso_)
        return;
    if (!comando.trimmed().isEmpty()) {
        storiaComandi_ << comando.trimmed();
        posizioneStoria_ = storiaComandi_.size();
    }
    try {
        stampa(percorso_->Esegui(comando));
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return;
    }
    // The map opens only after the output is printed, only when the Percorso asks for it and
    // stands in a room; an error thrown above skips it.
    if (percorso_->chiedeMappa() && percorso_->stanza())
        mostraMappa(*percorso_->stanza());
}

QString frmPercorso::Trascrizione() const
{
    return percorso_ ? percorso_->Trascrizione() : QString();
}

// Appends at the end of the document. A new block is opened before each line except the first
// after a clear, when the empty document already holds one block: after a clear, lines A and B
// land in blocks 0 and 1, matching righe_[0] and righe_[1].
void frmPercorso::stampa(const QList<RigaPercorso>& righe)
{
    QTextCursor c(schermo_->document());
    c.movePosition(QTextCursor::End);
    for (const RigaPercorso& r : righe) {
        if (!righe_.isEmpty())
            c.insertBlock();
        righe_ << r;
        QTextCharFormat f;
        // Command echoes get "> " and palette colour 8, with no colour codes and no marker.
        if (r.comando) {
            f.setForeground(colore(8));
            c.insertText(QStringLiteral("> ") + r.testo, f);
            continue;
        }
        // CodiciInColori splits the text into runs, each printed in its own colour.
        for (const Tratto& t : CodiciInColori(r.testo).tratti) {
            f.setForeground(QColor::fromRgb(t.rgb));
            c.insertText(t.testo, f);
        }
        // A line with a check code ends in two plain spaces, then the code as a bold white-on-red
        // marker whose tooltip says how to open it.
        if (!r.codice.isEmpty()) {
            QTextCharFormat segno;
            segno.setForeground(Qt::white);
            segno.setBackground(QColor(0x90, 0x10, 0x10));
            segno.setFontWeight(QFont::Bold);
            segno.setToolTip(QStringLiteral("Doppio clic (o Invio) per aprire l'elemento nel suo editor."));
            // The spaces take an empty format instead of the last run's colour.
            c.insertText(QStringLiteral("  "), QTextCharFormat());
            c.insertText(QStringLiteral(" ") + r.codice + QStringLiteral(" "), segno);
        }
    }
    // The cursor moves to the end and is scrolled into view, so the newest lines show.
    schermo_->setTextCursor(c);
    schermo_->ensureCursorVisible();
}

// The block under the text cursor indexes righe_; blocks past righe_ and lines without a code do
// nothing, the rest open the element by its type and vnum.
void frmPercorso::rigaScelta()
{
    const int blocco = schermo_->textCursor().blockNumber();
    if (blocco < 0 || blocco >= righe_.size())
        return;
    const RigaPercorso& r = righe_.at(blocco);
    if (r.codice.isEmpty())
        return;
    MostraElemento(r.tipo, r.vnum);
}

void frmPercorso::mostraMappa(qint64 stanza)
{
    if (frmMappa* mappa = frmMappa::Apri(this))
        mappa->SeguiStanza(stanza);
}

void frmPercorso::copiaPercorso()
{
    QApplication::clipboard()->setText(Trascrizione());
}

bool frmPercorso::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A double click first moves the text cursor to the clicked point, then acts as Enter;
    // returning true stops the edit's own double-click word selection.
    if (oggetto == schermo_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        schermo_->setTextCursor(schermo_->cursorForPosition(mouse->position().toPoint()));
        rigaScelta();
        return true;
    }
    if (oggetto == schermo_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            rigaScelta();
            return true;
        }
    }
    if (oggetto == comando_ && evento->type() == QEvent::KeyPress) {
        // Up and down walk the commands typed before, as a MUD client does.
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // posizioneStoria_ runs from 0 to size, where size stands for the empty line after the
        // newest command. With three commands at position 3, Up gives 2 and shows the third; Down
        // from 2 gives 3 and clears the field; Up at 0 stays at 0.
        if ((tasto == Qt::Key_Up || tasto == Qt::Key_Down) && !storiaComandi_.isEmpty()) {
            posizioneStoria_ =
                std::clamp<qsizetype>(posizioneStoria_ + (tasto == Qt::Key_Up ? -1 : 1), 0, storiaComandi_.size());
            comando_->setText(posizioneStoria_ < storiaComandi_.size() ? storiaComandi_.at(posizioneStoria_)
                                                                       : QString());
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace nolk
