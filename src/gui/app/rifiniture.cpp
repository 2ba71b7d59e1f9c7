#include "app/rifiniture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextEdit>

namespace nolk {

namespace {

// A label's text as plain words: rich text ("<a href>Imposta</a>") reduced
// to what it shows.
QString testoVisibile(const QLabel* etichetta)
{
    if (etichetta->textFormat() == Qt::PlainText || !Qt::mightBeRichText(etichetta->text()))
        return etichetta->text();
    QTextDocument documento;
    documento.setHtml(etichetta->text());
    return documento.toPlainText();
}

QString senzaMnemonico(QString testo)
{
    // "&&" is a literal ampersand; a lone "&" marks the Alt letter.
    testo.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    testo.remove(u'&');
    testo.replace(u'\x01', u'&');
    return testo;
}

// Shows which list has the focus the way desktops do: its selected row in
// the highlight colour, the selected rows of the other lists in grey. The
// style alone draws a list's focus as a thin frame round the current row,
// which vanishes on a selected row.
class FuocoVisibile : public QObject {
public:
    explicit FuocoVisibile(QAbstractItemView* vista) : QObject(vista), vista_(vista)
    {
        vista->installEventFilter(this);
        aggiorna(vista->hasFocus());
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            aggiorna(true);
        else if (evento->type() == QEvent::FocusOut)
            aggiorna(false);
        return false;
    }

private:
    void aggiorna(bool fuoco)
    {
        QPalette p = vista_->palette();
        const QPalette base = QApplication::palette(vista_);
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Highlight,
                       fuoco ? base.color(g, QPalette::Highlight)
                             : base.color(QPalette::Active, QPalette::Window).darker(115));
            p.setColor(g, QPalette::HighlightedText,
                       fuoco ? base.color(g, QPalette::HighlightedText) : base.color(QPalette::Active, QPalette::Text));
        }
        vista_->setPalette(p);
    }

    QAbstractItemView* vista_;
};

// Keeps a text box out of the Tab chain while it is read-only, also when a
// window locks or unlocks it later.
class TabSoloSeScrivibile : public QObject {
public:
    explicit TabSoloSeScrivibile(QLineEdit* casella) : QObject(casella), casella_(casella)
    {
        casella->installEventFilter(this);
        aggiorna();
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::ReadOnlyChange)
            aggiorna();
        return false;
    }

private:
    void aggiorna() { casella_->setFocusPolicy(casella_->isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus); }

    QLineEdit* casella_;
};

void tabSoloConRighe(QAbstractItemView* vista)
{
    QObject* oggetto = vista;
    const auto aggiorna = [oggetto] {
        // A list widget deletes its model while it is itself being destroyed,
        // and the model announces a reset then; by that time the object is no
        // longer a view and must not be used as one.
        auto* v = qobject_cast<QAbstractItemView*>(oggetto);
        if (!v)
            return;
        const bool righe = v->model() && v->model()->rowCount(v->rootIndex()) > 0;
        v->setFocusPolicy(righe ? Qt::StrongFocus : Qt::NoFocus);
    };
    if (!vista->model())
        return;
    QAbstractItemModel* m = vista->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, vista, aggiorna);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, vista, aggiorna);
    QObject::connect(m, &QAbstractItemModel::modelReset, vista, aggiorna);
    aggiorna();
}

}  // namespace

QString NomeCampo(const QLabel* etichetta)
{
    QString nome = senzaMnemonico(testoVisibile(etichetta)).trimmed();
    if (nome.endsWith(u':'))
        nome.chop(1);
    return nome.trimmed();
}

void DimensionaPerSchermo(QWidget* finestra, QSize preferita)
{
    QRect area(QPoint(0, 0), SchermoMinimo);
    if (QScreen* schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen())
        area = schermo->availableGeometry();
    DimensionaPerSchermo(finestra, preferita, area);
}

void DimensionaPerSchermo(QWidget* finestra, QSize preferita, const QRect& area)
{
    QSize dimensione = preferita;
    dimensione = dimensione.boundedTo(area.size().shrunkBy(CorniceStimata));
    dimensione = dimensione.expandedTo(finestra->minimumSizeHint()).expandedTo(finestra->minimumSize());
    finestra->resize(dimensione);
    // A window's position is that of its frame.
    const QSize ingombro = dimensione.grownBy(CorniceStimata);
    const QPoint angolo(area.left() + qMax(0, (area.width() - ingombro.width()) / 2),
                        area.top() + qMax(0, (area.height() - ingombro.height()) / 2));
    finestra->move(angolo);
}

void LarghezzaPerTesto(QLineEdit* casella, const QString& campione)
{
    // What QLineEdit itself adds round its text: the margins it keeps on
    // both sides, the caret, and the frame the style draws.
    constexpr int MargineInterno = 2;
    const QFontMetrics fm = casella->fontMetrics();
    const QMargins m = casella->textMargins();
    const int testo = fm.horizontalAdvance(campione) + 2 * MargineInterno + m.left() + m.right() + 1;
    QStyleOptionFrame opzioni;
    opzioni.initFrom(casella);
    opzioni.lineWidth = casella->hasFrame() ? casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QSize dimensione =
        casella->style()->sizeFromContents(QStyle::CT_LineEdit, &opzioni, QSize(testo, fm.height()), casella);
    casella->setMinimumWidth(qMax(casella->minimumWidth(), dimensione.width()));
}

void RifinisciFinestra(QWidget* finestra)
{
    // Labels name their buddies.
    for (QLabel* etichetta : finestra->findChildren<QLabel*>()) {
        QWidget* compagno = etichetta->buddy();
        if (compagno && compagno->accessibleName().isEmpty())
            compagno->setAccessibleName(NomeCampo(etichetta));
    }
    const auto nomina = [](QWidget* w, const QString& ripiego) {
        if (!w->accessibleName().isEmpty())
            return;
        const QString nome = !w->toolTip().isEmpty() ? w->toolTip() : senzaMnemonico(ripiego).trimmed();
        if (!nome.isEmpty())
            w->setAccessibleName(nome);
    };
    for (QLineEdit* casella : finestra->findChildren<QLineEdit*>()) {
        nomina(casella, QString());
        // The drop-down list's own text box belongs to its combo box.
        if (!qobject_cast<QComboBox*>(casella->parentWidget()) && casella->focusPolicy() != Qt::NoFocus)
            new TabSoloSeScrivibile(casella);
    }
    for (QPlainTextEdit* testo : finestra->findChildren<QPlainTextEdit*>())
        nomina(testo, QString());
    for (QTextEdit* testo : finestra->findChildren<QTextEdit*>())
        nomina(testo, QString());
    for (QComboBox* combo : finestra->findChildren<QComboBox*>())
        nomina(combo, QString());
    for (QAbstractButton* pulsante : finestra->findChildren<QAbstractButton*>())
        nomina(pulsante, pulsante->text());
    for (QAbstractItemView* vista : finestra->findChildren<QAbstractItemView*>()) {
        // The drop-down part of a combo box is not a stop of its own.
        if (qobject_cast<QComboBox*>(vista->parentWidget()) || vista->window() != finestra)
            continue;
        nomina(vista, QString());
        tabSoloConRighe(vista);
        new FuocoVisibile(vista);
    }
}

void ListaGuida(QListWidget* lista)
{
    QObject::connect(lista, &QListWidget::currentItemChanged, lista, [](QListWidgetItem* riga) {
        if (riga && !riga->isSelected())
            riga->setSelected(true);
    });
    QObject::connect(lista, &QListWidget::itemSelectionChanged, lista, [lista] {
        QListWidgetItem* riga = lista->currentItem();
        if (riga && lista->selectedItems().isEmpty())
            riga->setSelected(true);
    });
}

}  // namespace nolk
