/*
 * Lets the builder edit a coloured text in two views: a rich box (Rtf1) where words are painted
 * with a sixteen-button palette, and a plain box (txtTesto) that holds the same text as colour
 * codes. DisegnaExtra turns codes into painted fragments, and MostraCodici turns fragments back
 * into codes through trattiDi. usaRtf switches which box is visible and which of those two
 * commands is enabled, and rtf_ records the choice. Every change to the rich box passes through
 * correggiDigitazione, which correzione_ keeps from reacting to its own edits and to programmatic
 * fills. On OK the text becomes codes with CR LF line breaks; room and object texts are checked
 * and stored before the dialog accepts, while mob and exit texts are only handed back through
 * Testo().
 */
#include "editors/testi/frmExtradescrizione.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/comandi.h"
#include "editors/controlli.h"
#include "rooms/extradescrizioni.h"
#include "store/database.h"
#include "ui_frmExtradescrizione.h"
#include "utilities/search/ortografia.h"
#include "vocab/colori.h"

#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace nolk {

namespace {

const QString Attenzione = QStringLiteral("Attenzione...");
const QColor ColoreElimina(0xFF, 0xC0, 0xC0);  // light red

// Tooltip names for the palette buttons; button i shows NomiColori[i] beside the colour
// PaletteColori[i].
const std::array<const char*, 16> NomiColori{
    "nero",   "rosso scuro", "verde scuro", "arancione", "blu scuro", "magenta", "ciano scuro", "grigio chiaro",
    "grigio", "rosso",       "verde",       "giallo",    "blu",       "rosa",    "ciano",       "bianco"};

// Callers pass palette indices only: 0 to 15 from the buttons, or ColorePredefinito.
QColor colore(int i)
{
    return QColor::fromRgb(PaletteColori[size_t(i)]);
}

// Only the foreground is set, so inserted text takes this colour and no other attribute.
QTextCharFormat formato(quint32 rgb)
{
    QTextCharFormat f;
    f.setForeground(QColor::fromRgb(rgb));
    return f;
}

// Text with no colour of its own shows in the box's text colour, which is
// colour 7: it is colour 7.
quint32 rgbDi(const QTextCharFormat& f)
{
    if (f.foreground().style() == Qt::NoBrush)
        return PaletteColori[ColorePredefinito];
    // The mask drops the alpha byte so results compare as plain RGB: an opaque red 0xFFFF0000
    // gives 0xFF0000.
    return f.foreground().color().rgb() & 0xFFFFFFu;
}

// Yields one Tratto per fragment (a run with a single format) and a "\n" Tratto in colour 7
// between blocks. For example, a red line "ab" followed by a default line "c" gives {"ab",red},
// {"\n",7}, {"c",7}.
QList<Tratto> trattiDi(const QTextDocument* doc)
{
    QList<Tratto> tratti;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // Paragraph breaks are not fragment text, so one newline goes before every block but the
        // first; N blocks give N-1 breaks.
        if (b != doc->begin())
            tratti.append(Tratto{QStringLiteral("\n"), PaletteColori[ColorePredefinito]});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            QString t = fr.text();
            // Line separators inside a block become ordinary newlines, like block breaks.
            t.replace(QChar::LineSeparator, u'\n');
            tratti.append(Tratto{t, rgbDi(fr.charFormat())});
        }
    }
    return tratti;
}

}  // namespace

frmExtradescrizione::frmExtradescrizione(QWidget* parent, Provenienza provenienza, qint64 vnum)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmExtradescrizione>()),
      provenienza_(provenienza),
      vnum_(vnum)
{
    ui_->setupUi(this);

    const QFont fisso = FontDescrizioni();
    for (QWidget* w : {static_cast<QWidget*>(ui_->Rtf1), static_cast<QWidget*>(ui_->txtTesto),
                       static_cast<QWidget*>(ui_->LblRighello), static_cast<QWidget*>(ui_->LblRighello2)})
        w->setFont(fisso);
    ui_->LblRighello->setText(RighelloDescrizioni);
    QStringList numeri;
    // Line numbers 01 to 25, padded to two digits so each takes the same width in the fixed font.
    for (int i = 1; i <= 25; ++i)
        numeri << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    ui_->LblRighello2->setText(numeri.join(u'\n'));
    {
        // 80 columns and 25 lines, so ruler, line numbers and text line up.
        const QFontMetrics m(fisso);
        const int margine = ui_->Rtf1->frameWidth() + int(ui_->Rtf1->document()->documentMargin());
        const int barra = ui_->Rtf1->verticalScrollBar()->sizeHint().width();
        // The minimum size adds the frame and document margin on both sides, plus the scroll bar,
        // so the text area keeps its width when the bar appears.
        ui_->Rtf1->setMinimumSize(m.horizontalAdvance(QString(81, u'x')) + 2 * margine + barra,
                                  m.lineSpacing() * 25 + 2 * margine);
        ui_->txtTesto->setMinimumSize(ui_->Rtf1->minimumSize());
        // The ruler and the line numbers are offset by the same margin as the text, so their
        // columns and rows start where the text does.
        ui_->LblRighello->setContentsMargins(margine, 0, 0, 0);
        ui_->LblRighello2->setContentsMargins(0, margine, 0, 0);
        // The box is never shorter than the column of 25 numbers beside it.
        ui_->Rtf1->setMinimumHeight(std::max(ui_->Rtf1->minimumHeight(), ui_->LblRighello2->sizeHint().height()));
        ui_->txtTesto->setMinimumHeight(ui_->Rtf1->minimumHeight());
    }
    // The game shows descriptions on black, in light grey unless painted.
    for (QWidget* w : {static_cast<QWidget*>(ui_->Rtf1), static_cast<QWidget*>(ui_->txtTesto)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, colore(ColorePredefinito));
        w->setPalette(p);
    }
    // Typed text starts with colour 7 as its own format, the same colour rgbDi reports for
    // unformatted text.
    ui_->Rtf1->setTextColor(colore(ColorePredefinito));

    for (int i = 0; i < 16; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("LblColore_%1").arg(i));
        b->setFlat(true);
        b->setFixedSize(b->minimumSizeHint().expandedTo(QSize(20, 20)));
        b->setToolTip(QStringLiteral("Colore %1: %2").arg(i).arg(QLatin1String(NomiColori[size_t(i)])));
        QPalette p = b->palette();
        p.setColor(QPalette::Button, colore(i));
        p.setColor(QPalette::Window, colore(i));
        b->setPalette(p);
        b->setAutoFillBackground(true);
        // A click on a colour leaves the caret in the text, so what the
        // builder types next is painted; Tab still reaches the palette.
        b->setFocusPolicy(Qt::TabFocus);
        // Two rows of eight: i / 8 is the row and i % 8 the column, so button 11 goes to row 1,
        // column 3.
        ui_->tavolozza->addWidget(b, i / 8, i % 8);
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { LblColore_Click(i); });
        colori_[size_t(i)] = b;
    }
    // Tab goes from the plain box through the sixteen colours to cmdDisegna.
    setTabOrder(ui_->txtTesto, colori_[0]);
    for (int i = 1; i < 16; ++i)
        setTabOrder(colori_[size_t(i - 1)], colori_[size_t(i)]);
    setTabOrder(colori_[15], ui_->cmdDisegna);

    {
        QPalette p = ui_->lblEliminaDescrizione->palette();
        p.setColor(QPalette::Button, ColoreElimina);
        p.setColor(QPalette::Window, ColoreElimina);
        p.setColor(QPalette::ButtonText, Qt::black);
        ui_->lblEliminaDescrizione->setPalette(p);
        ui_->lblEliminaDescrizione->setAutoFillBackground(true);
    }

    // Exits have no keywords, so the field is hidden. Mob keywords are shown read-only; only rooms
    // and objects let the builder type keywords, and only they show the tilde option.
    const bool conParole = provenienza_ != Provenienza::Uscita;
    ui_->lblParoleChiave->setVisible(conParole);
    ui_->txtParoleChiave->setVisible(conParole);
    ui_->txtParoleChiave->setReadOnly(provenienza_ == Provenienza::Mob || provenienza_ == Provenienza::Uscita);
    ui_->chkOggAmmettiTilde->setVisible(provenienza_ == Provenienza::Stanza || provenienza_ == Provenienza::Oggetto);
    // Delete stays hidden until a stored description is opened or ApriTesto asks for it.
    ui_->lblEliminaDescrizione->setVisible(false);

    connect(ui_->cmdDisegna, &QPushButton::clicked, this, &frmExtradescrizione::DisegnaExtra);
    connect(ui_->cmdTesto, &QPushButton::clicked, this, &frmExtradescrizione::MostraCodici);
    connect(ui_->cmdOK, &QPushButton::clicked, this, &frmExtradescrizione::cmdOK_Click);
    connect(ui_->cmdAnnulla, &QPushButton::clicked, this, &frmExtradescrizione::cmdAnnulla_Click);
    connect(ui_->lblEliminaDescrizione, &QPushButton::clicked, this, &frmExtradescrizione::lblEliminaDescrizione_Click);
    connect(ui_->Rtf1->document(), &QTextDocument::contentsChange, this,
            [this](int posizione, int, int aggiunti) { correggiDigitazione(posizione, aggiunti); });

    // The dialog opens in the rich view.
    usaRtf(true);
    AttivaOrtografia(ui_->Rtf1);
    AttivaOrtografia(ui_->txtTesto);
    RifinisciFinestra(this);
}

frmExtradescrizione::~frmExtradescrizione() = default;

void frmExtradescrizione::usaRtf(bool rtf)
{
    rtf_ = rtf;
    ui_->Rtf1->setVisible(rtf);
    ui_->txtTesto->setVisible(!rtf);
    ui_->cmdDisegna->setEnabled(!rtf);
    ui_->cmdTesto->setEnabled(rtf);
}

bool frmExtradescrizione::ApriExtradescrizione(std::optional<qint64> id)
{
    // id_ is cleared first, so a missing row or an error leaves the dialog as it is for a new
    // description.
    id_.reset();
    if (!id)
        return true;
    try {
        Database db(impostazioni().PercorsoDB);
        // Object mode reads the object table; every other mode reads the room table.
        const auto e = TrovaExtradescrizione(
            db,
            provenienza_ == Provenienza::Oggetto ? TabellaExtradescrizioni::Oggetti : TabellaExtradescrizioni::Stanze,
            *id);
        if (!e)
            return false;
        id_ = e->id;
        // The row's own vnum replaces the one given to the constructor, so OK stores the
        // description under the element it belongs to.
        vnum_ = e->vnum;
        ui_->txtParoleChiave->setText(e->parole);
        ui_->chkOggAmmettiTilde->setChecked(e->conTilde);
        ui_->lblEliminaDescrizione->setVisible(true);
        ApriTesto(e->parole, e->testo, true);
        return true;
    } catch (const std::exception& e) {
        SegnalaErrore(this, e);
        return false;
    }
}

void frmExtradescrizione::BloccaParoleChiave(const QString& parole)
{
    ui_->txtParoleChiave->setText(parole);
    // Keywords are locked, but OK still refuses them when they are empty.
    ui_->txtParoleChiave->setReadOnly(true);
}

void frmExtradescrizione::ApriTesto(const QString& parole, const QString& testo, bool eliminabile)
{
    ui_->txtParoleChiave->setText(parole);
    ui_->lblEliminaDescrizione->setVisible(eliminabile);
    ui_->txtTesto->setPlainText(testo);
    // The plain view must be active first, because DisegnaExtra does nothing while the rich view
    // is shown.
    usaRtf(false);
    DisegnaExtra();
}

void frmExtradescrizione::DisegnaExtra()
{
    if (inRtf())
        return;
    const TestoColorato t = CodiciInColori(ui_->txtTesto->toPlainText());
    // Cleared on every draw so a trailing code from an earlier text does not carry over.
    coloreCoda_.reset();
    {
        // The stored text is shown as it is, not corrected as if typed.
        const QScopedValueRollback<bool> r(correzione_, true);
        ui_->Rtf1->clear();
        QTextCursor c(ui_->Rtf1->document());
        for (const Tratto& tr : t.tratti) {
            // An empty Tratto is a colour code with nothing after it; inserting it would leave no
            // trace, so it is kept aside, and the last such code wins.
            if (tr.testo.isEmpty())
                coloreCoda_ = tr.rgb;
            else
                c.insertText(tr.testo, formato(tr.rgb));
        }
        // Caret and typing colour are reset so new text does not continue in the colour of the
        // last fragment.
        ui_->Rtf1->moveCursor(QTextCursor::Start);
        ui_->Rtf1->setTextColor(colore(ColorePredefinito));
    }
    usaRtf(true);
    // Codes outside 0 to 15 are counted by CodiciInColori; the text is still shown, and a warning
    // follows.
    if (t.codiciErrati > 0)
        dialoghi().messaggio(this, QStringLiteral("Valore di colore errato. Possibili solo range tra 0 e 15."),
                             Attenzione, Icona::Informazione);
}

void frmExtradescrizione::MostraCodici()
{
    if (!inRtf())
        return;
    QList<Tratto> tratti = trattiDi(ui_->Rtf1->document());
    // The trailing code kept by DisegnaExtra is added back, so it survives a round trip between
    // the two views.
    if (coloreCoda_)
        tratti.append(Tratto{QString(), *coloreCoda_});
    ui_->txtTesto->setPlainText(ColoriInCodici(tratti));
    usaRtf(false);
}

void frmExtradescrizione::LblColore_Click(int i)
{
    // Clicks do nothing in the plain view, where the text carries codes instead of colours.
    if (!inRtf())
        return;
    // Paints the selection and what is typed next; a colour chosen by
    // keyboard sends the caret back to the text as well.
    ui_->Rtf1->setTextColor(colore(i));
    ui_->Rtf1->setFocus();
}

void frmExtradescrizione::correggiDigitazione(int posizione, int aggiunti)
{
    // The replacement and indent inserts below raise contentsChange again; this guard stops those
    // nested calls.
    if (correzione_)
        return;
    const QScopedValueRollback<bool> r(correzione_, true);
    QTextDocument* doc = ui_->Rtf1->document();
    // An accented vowel just typed becomes the vowel and an apostrophe, in
    // the colour it was typed in.
    if (aggiunti == 1) {
        static const QString accentate = QStringLiteral("èéòàùì");
        static const QString vocali = QStringLiteral("eeoaui");
        const qsizetype k = accentate.indexOf(doc->characterAt(posizione));
        if (k >= 0) {
            QTextCursor c(doc);
            c.setPosition(posizione);
            c.setPosition(posizione + 1, QTextCursor::KeepAnchor);
            const QTextCharFormat f = c.charFormat();
            c.insertText(QString(vocali.at(k)) + u'\'', f);
        }
    }
    // The indent goes in front of what is there, so the colours stay.
    const QString testo = doc->toPlainText();
    // Once the text passes three characters without a three-space lead, three spaces in colour 7
    // are put at the start: typing "Casa" gives "   Casa". A text of exactly three characters is
    // left alone.
    if (testo.size() > 3 && !testo.startsWith(QStringLiteral("   "))) {
        QTextCursor c(doc);
        c.setPosition(0);
        c.insertText(QStringLiteral("   "), formato(PaletteColori[ColorePredefinito]));
    }
}

void frmExtradescrizione::cmdOK_Click()
{
    // Only rooms and objects need keywords; mob and exit texts are accepted without them.
    const bool servonoParole = provenienza_ == Provenienza::Stanza || provenienza_ == Provenienza::Oggetto;
    if (servonoParole && ui_->txtParoleChiave->text().isEmpty()) {
        dialoghi().messaggio(this, QStringLiteral("Inserire le parole-chiave della extra descrizione."), Attenzione,
                             Icona::Informazione);
        return;
    }
    // Text of three characters or fewer in both boxes, no longer than the indent, counts as empty.
    if (ui_->txtTesto->toPlainText().size() <= 3 && ui_->Rtf1->toPlainText().size() <= 3) {
        dialoghi().messaggio(this, QStringLiteral("La descrizione non puo' essere vuota!"), Attenzione,
                             Icona::Informazione);
        return;
    }
    // In the rich view the text is turned into codes first; when that yields nothing, the rich
    // box's plain text is used.
    if (inRtf()) {
        MostraCodici();
        if (ui_->txtTesto->toPlainText().isEmpty())
            ui_->txtTesto->setPlainText(ui_->Rtf1->toPlainText());
    }
    // The plain box knows only LF; stored texts break their lines with CR LF.
    QString testo = ui_->txtTesto->toPlainText();
    // The order matters: CR LF is folded to LF first, otherwise the final step would turn "a\r\nb"
    // into "a\r\r\nb". Lone CRs become LF, then every LF becomes CR LF.
    testo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    testo.replace(u'\n', QLatin1String("\r\n"));
    // This length counts each CR LF as two characters.
    if (testo.size() <= 3) {
        dialoghi().messaggio(this, QStringLiteral("L'impostazione della extra descrizione non e' riuscita."),
                             Attenzione, Icona::Informazione);
        return;
    }
    // Only room and object texts are checked and stored here; mob and exit texts go straight to
    // risultato_ for their editor.
    if (servonoParole) {
        if (!TestiScrivibili(
                this, provenienza_ == Provenienza::Oggetto ? QStringLiteral("Oggetto") : QStringLiteral("Stanza"),
                vnum_,
                DifettiExtradescrizione(ui_->txtParoleChiave->text(), testo, ui_->chkOggAmmettiTilde->isChecked()),
                QStringLiteral("L'extra descrizione non e' stata salvata.")))
            return;
        const TabellaExtradescrizioni tabella =
            provenienza_ == Provenienza::Oggetto ? TabellaExtradescrizioni::Oggetti : TabellaExtradescrizioni::Stanze;
        // A description that was not opened carries 0 as its ID.
        const Extradescrizione extra{id_.value_or(0), vnum_, ui_->txtParoleChiave->text(), testo,
                                     ui_->chkOggAmmettiTilde->isChecked()};
        qint64 salvata = 0;
        // When Scrivi reports failure, the dialog stays open with the text unchanged; on success,
        // the saved row's ID becomes Id().
        if (!Scrivi(this, QStringLiteral("Salvata un'extra descrizione di %1 %2").arg(nomeProvenienza()).arg(vnum_),
                    [&](Database& db) {
                        salvata = SalvaExtradescrizione(db, tabella, extra);
                        return true;
                    }))
            return;
        id_ = salvata;
    }
    risultato_ = testo;
    accept();
}

QString frmExtradescrizione::nomeProvenienza() const
{
    return provenienza_ == Provenienza::Oggetto ? QStringLiteral("oggetto") : QStringLiteral("stanza");
}

void frmExtradescrizione::cmdAnnulla_Click()
{
    reject();
}

void frmExtradescrizione::lblEliminaDescrizione_Click()
{
    // The question defaults to No, so only an explicit Yes deletes.
    if (dialoghi().messaggio(this, QStringLiteral("Vuoi davvero eliminare questa extra descrizione?"),
                             QStringLiteral("Elimina extra descrizione..."), Icona::Nessuna, Pulsanti::SiNo,
                             Risposta::No) != Risposta::Si)
        return;
    // Only a stored room or object row is removed from the database. A new description, a mob text
    // or an exit text is only reported through Eliminata() with an empty Testo(), and the caller
    // acts on it.
    if (id_ && (provenienza_ == Provenienza::Stanza || provenienza_ == Provenienza::Oggetto)) {
        const TabellaExtradescrizioni tabella =
            provenienza_ == Provenienza::Oggetto ? TabellaExtradescrizioni::Oggetti : TabellaExtradescrizioni::Stanze;
        if (!Scrivi(this, QStringLiteral("Eliminata un'extra descrizione di %1 %2").arg(nomeProvenienza()).arg(vnum_),
                    [&](Database& db) {
                        EliminaExtradescrizione(db, tabella, *id_);
                        return true;
                    }))
            return;
    }
    risultato_.clear();
    eliminata_ = true;
    accept();
}

}  // namespace nolk
