/*
 * Implements the helpers that move values between editor controls and stored records. List rows
 * carry their record's key in Qt::UserRole: RiempiElenco writes it, and SelezionaChiave,
 * ChiaveCorrente and ChiaviElenco read it back. Every change these helpers make to a list runs
 * under a QSignalBlocker, so the window rather than the list's signals decides what gets loaded.
 * Number boxes get a ValidatoreNumero owned by the box; the table-and-column variant takes its
 * limits from the column range table. The rest sets appearance, and CorreggiAccentiDigitati edits
 * a description in place with the shared CorrezioneInCorso flag raised while it writes.
 */
#include "editors/controlli.h"

#include "app/impostazioni.h"
#include "store/intervalli.h"
#include "vocab/testo.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>

namespace nolk {

void RiempiElenco(QListWidget* lista, const QList<VoceElenco>& voci)
{
    // The blocker restores the list's earlier signal state when the function returns, on both
    // paths.
    const QSignalBlocker blocco(lista);
    // The same rows again (the window refills after every move within a
    // zone): only changed texts are rewritten, so the rows, the selection
    // and the scroll position survive, even while the list is still
    // handling the click that caused the refill.
    bool stesseRighe = lista->count() == voci.size();
    // Keys are compared in order, so reordered rows or a changed key count as different rows and
    // force a full refill.
    for (int i = 0; stesseRighe && i < voci.size(); ++i)
        stesseRighe = lista->item(i)->data(Qt::UserRole).toLongLong() == voci[i].chiave;
    if (stesseRighe) {
        for (int i = 0; i < voci.size(); ++i)
            if (lista->item(i)->text() != voci[i].testo)
                lista->item(i)->setText(voci[i].testo);
        return;
    }
    // After a full refill the selection and scroll position are gone; the window must reselect.
    lista->clear();
    for (const VoceElenco& v : voci) {
        auto* riga = new QListWidgetItem(v.testo);
        riga->setData(Qt::UserRole, v.chiave);
        lista->addItem(riga);
    }
}

void SvuotaElenco(QListWidget* lista)
{
    const QSignalBlocker blocco(lista);
    lista->clear();
}

void SelezionaRiga(QListWidget* lista, int riga)
{
    const QSignalBlocker blocco(lista);
    // setCurrentRow(-1) leaves no current row.
    lista->setCurrentRow(riga);
    // A current row is not always a selected one (a list with no selection
    // yet): what the form shows must look chosen.
    if (riga >= 0 && lista->item(riga))
        lista->item(riga)->setSelected(true);
    else
        lista->clearSelection();
}

bool SelezionaChiave(QListWidget* lista, qint64 chiave)
{
    // Linear search; if two rows share a key, the first one wins.
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->data(Qt::UserRole).toLongLong() == chiave) {
            SelezionaRiga(lista, i);
            lista->scrollToItem(lista->item(i));
            return true;
        }
    }
    // With no match, both the current row and the selection are cleared.
    SelezionaRiga(lista, -1);
    return false;
}

std::optional<qint64> ChiaveCorrente(const QListWidget* lista)
{
    // Reads the current item, not the selection; it is null on an empty list or after
    // SelezionaRiga(-1).
    const QListWidgetItem* riga = lista->currentItem();
    if (!riga)
        return std::nullopt;
    return riga->data(Qt::UserRole).toLongLong();
}

QList<qint64> ChiaviElenco(const QListWidget* lista)
{
    QList<qint64> chiavi;
    chiavi.reserve(lista->count());
    for (int i = 0; i < lista->count(); ++i)
        chiavi.append(lista->item(i)->data(Qt::UserRole).toLongLong());
    return chiavi;
}

void MostraTesto(QLineEdit* casella, const QString& testo, int limite)
{
    // For example, limit 40 with a 55-character text gives a maximum of 55; limit 40 with a
    // 10-character text keeps 40.
    casella->setMaxLength(qMax(limite, int(testo.size())));
    casella->setText(testo);
}

void MostraNumero(QLineEdit* casella, qint64 numero)
{
    casella->setText(QString::number(numero));
}

qint64 Numero(const QLineEdit* casella)
{
    return LeggiIntero(casella->text());
}

qint64 Numero(const QLabel* etichetta)
{
    return LeggiIntero(etichetta->text());
}

namespace {

// The characters of a number being typed: a sign where negatives exist,
// digits and, for a fraction, one separator. A value past the ends is
// refused as it is typed, since more digits only take it further.
class ValidatoreNumero : public QValidator {
public:
    ValidatoreNumero(double minimo, double massimo, bool decimale, QObject* padre)
        : QValidator(padre), minimo_(minimo), massimo_(massimo), decimale_(decimale)
    {
    }

    State validate(QString& testo, int&) const override
    {
        // An empty box is allowed so it can be cleared; the save's check reports it.
        if (testo.isEmpty())
            return Acceptable;
        const bool negativo = testo.front() == u'-';
        // A minus sign is allowed only when the minimum is negative.
        if (negativo && minimo_ >= 0)
            return Invalid;
        const QStringView cifre = QStringView(testo).sliced(negativo ? 1 : 0);
        int separatori = 0;
        for (const QChar c : cifre) {
            if (c == u',' || c == u'.') {
                // A separator is refused in whole-number boxes, and a second one always; "1.2.3"
                // is refused.
                if (!decimale_ || ++separatori > 1)
                    return Invalid;
            } else if (c < u'0' || c > u'9') {
                return Invalid;
            }
        }
        // "-", "," and "-." cannot be parsed yet but are steps towards a number, so they stay
        // typeable.
        if (cifre.isEmpty() || cifre == u"," || cifre == u".")
            return Acceptable;
        const std::optional<double> valore = LeggiDecimaleDigitato(testo);
        if (!valore)
            return Invalid;
        // A maximum is enforced only above zero: with range -20..-10, "-5" stays typeable because
        // it can become "-15".
        if (*valore > massimo_ && *valore > 0)
            return Invalid;
        // Likewise with range 10..20, "5" is allowed since it can become "15"; only a negative
        // below the minimum is refused.
        if (*valore < minimo_ && *valore < 0)
            return Invalid;
        return Acceptable;
    }

private:
    double minimo_, massimo_;
    bool decimale_;
};

}  // namespace

void CasellaIntera(QLineEdit* casella, qint64 minimo, qint64 massimo)
{
    // The validator is parented to the box and is deleted with it.
    casella->setValidator(new ValidatoreNumero(double(minimo), double(massimo), false, casella));
}

void CasellaIntera(QLineEdit* casella, QStringView tabella, QStringView colonna)
{
    // A column with no range leaves the box's current validator untouched.
    const std::optional<IntervalloColonna> intervallo = IntervalloDi(tabella, colonna);
    if (!intervallo)
        return;
    // A flag set typed by hand is its unsigned spelling; the signed one is
    // only read from other tools' world files.
    const qint64 minimo = intervallo->tipo == TipoColonna::InsiemeFlag ? 0 : intervallo->minimo;
    CasellaIntera(casella, minimo, intervallo->massimo);
}

void CasellaDecimale(QLineEdit* casella, double minimo, double massimo)
{
    casella->setValidator(new ValidatoreNumero(minimo, massimo, true, casella));
}

void MostraComeCollegamenti(QWidget* finestra, std::initializer_list<const QAbstractButton*> escluse)
{
    for (QPushButton* b : finestra->findChildren<QPushButton*>()) {
        // Only flat buttons are restyled, and those listed in `escluse` are skipped.
        if (!b->isFlat() || std::find(escluse.begin(), escluse.end(), b) != escluse.end())
            continue;
        QPalette p = b->palette();
        // Both the Active and Inactive groups are set, so the link colour stays when the window
        // loses focus.
        p.setColor(QPalette::Active, QPalette::ButtonText, p.color(QPalette::Active, QPalette::Link));
        p.setColor(QPalette::Inactive, QPalette::ButtonText, p.color(QPalette::Inactive, QPalette::Link));
        b->setPalette(p);
        QFont f = b->font();
        f.setUnderline(true);
        b->setFont(f);
        b->setCursor(Qt::PointingHandCursor);
    }
}

// The first line gives each column's units digit; the second marks every tenth column with its
// tens digit, up to 80.
const QString RighelloDescrizioni = QStringLiteral(
    "12345678901234567890123456789012345678901234567890123456789012345678901234567890\n"
    "         1         2         3         4         5         6         7         8");

QFont FontDescrizioni()
{
    // The Monospace hint and fixed pitch let Qt substitute another fixed-width font where Courier
    // New is absent.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(10);
    return f;
}

void CorreggiAccentiDigitati(QPlainTextEdit* box)
{
    Impostazioni& s = impostazioni();
    const QString testo = box->toPlainText();
    // The correction receives the cursor position and returns the new text along with where the
    // cursor should go.
    const TestoCorretto c = CorreggiAccenti(testo, box->textCursor().position(), true, s.CorrezioneInCorso);
    // With nothing to correct, the document is left alone and its undo history gains nothing.
    if (c.testo == testo)
        return;
    s.CorrezioneInCorso = true;
    {
        const QSignalBlocker blocco(box);
        // Edit in place rather than replace the whole text, so that undo
        // and the scroll position survive.
        qsizetype inizio = 0;
        // Finds the common prefix and suffix; for example, "abXcd" to "abYZcd" gives start 2, old
        // end 3 and new end 4, so only "X" becomes "YZ".
        const qsizetype comune = qMin(testo.size(), c.testo.size());
        while (inizio < comune && testo[inizio] == c.testo[inizio])
            ++inizio;
        qsizetype fineVecchio = testo.size();
        qsizetype fineNuovo = c.testo.size();
        // Both ends stop at inizio, so the suffix never overlaps the prefix already matched.
        while (fineVecchio > inizio && fineNuovo > inizio && testo[fineVecchio - 1] == c.testo[fineNuovo - 1]) {
            --fineVecchio;
            --fineNuovo;
        }
        QTextCursor cursore(box->document());
        cursore.setPosition(int(inizio));
        cursore.setPosition(int(fineVecchio), QTextCursor::KeepAnchor);
        cursore.insertText(c.testo.mid(inizio, fineNuovo - inizio));
        // The cursor is clamped into the new text's length.
        cursore.setPosition(qBound(0, c.cursore, int(c.testo.size())));
        box->setTextCursor(cursore);
    }
    s.CorrezioneInCorso = false;
}

void Colora(QWidget* w, const QColor& colore)
{
    QPalette p = w->palette();
    // Already this colour and already filled: nothing needs repainting.
    if (p.color(QPalette::Button) == colore && w->autoFillBackground())
        return;
    p.setColor(QPalette::Button, colore);
    p.setColor(QPalette::Window, colore);
    // The text is black whatever the theme, so it stays readable on the painted colour.
    p.setColor(QPalette::ButtonText, Qt::black);
    w->setPalette(p);
    // Without autoFillBackground the Window colour would not be painted behind the widget.
    w->setAutoFillBackground(true);
}

}  // namespace nolk
