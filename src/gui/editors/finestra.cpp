/*
 * Implements the shared base of the editor windows. A table indexed by module gives each window
 * its caption suffix, the name of its element and the message for an element that has vanished.
 * The close box either just closes the window or asks the program to end. The editable controls
 * can also be snapshotted into one string: a subclass calls RicordaStato after filling its
 * controls, and HaModifiche later compares a fresh snapshot with that one.
 */
#include "editors/finestra.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "store/modello.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <array>

namespace nolk {

namespace {

// One row per module, with UTF-16 literals read through QString::fromUtf16.
struct DatiModulo {
    const char16_t* suffisso;
    const char16_t* elemento;
    // Holds %1, which TestoScomparso fills with the vnum.
    const char16_t* scomparso;  // the element and the agreement of "eliminato"
};

// Indexed by the Modulo value, so its rows must follow the enum's order (Stanze, Mob, Oggetti,
// Negozi, Zona).
const std::array<DatiModulo, NumeroModuli> moduli{{
    {u" - Modulo di creazione delle stanze", u"stanza",
     u"La stanza %1 non esiste piu' nel database: e' stata eliminata"},
    {u" - Modulo di creazione dei mob", u"mob", u"Il mob %1 non esiste piu' nel database: e' stato eliminato"},
    {u" - Modulo di creazione degli oggetti", u"oggetto",
     u"L'oggetto %1 non esiste piu' nel database: e' stato eliminato"},
    {u" - Modulo di creazione dei negozi", u"negozio",
     u"Il negozio %1 non esiste piu' nel database: e' stato eliminato"},
    {u" - Modulo di impostazione delle proprieta' della zona", u"zona",
     u"La zona %1 non esiste piu' nel database: e' stata eliminata"},
}};

const DatiModulo& dati(Modulo m)
{
    return moduli[static_cast<size_t>(m)];
}

// What the builder can type or choose in a window, control by control; the
// lists that browse elements are not part of it.
QString StatoControlli(const QWidget* finestra)
{
    QString stato;
    for (const QWidget* w : finestra->findChildren<QWidget*>()) {
        // Read-only text boxes are skipped. A combo contributes both its index and its text, so a
        // change in either one counts as an edit.
        if (const auto* e = qobject_cast<const QLineEdit*>(w); e && !e->isReadOnly())
            stato += e->text();
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w); p && !p->isReadOnly())
            stato += p->toPlainText();
        else if (const auto* t = qobject_cast<const QTextEdit*>(w); t && !t->isReadOnly())
            stato += t->toPlainText();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            stato += QString::number(c->currentIndex()) + c->currentText();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            stato += b->isChecked() ? u'1' : u'0';
        else if (const auto* n = qobject_cast<const QAbstractSpinBox*>(w))
            stato += n->text();
        else
            continue;
        // Each value is closed by the U+001F separator, so text moved between neighbouring boxes
        // still changes the string: "ab" then "" differs from "a" then "b".
        stato += u'\x1f';
    }
    return stato;
}

}  // namespace

bool FinestraEditor::HaModifiche() const
{
    // Before the first RicordaStato the remembered state is null, so the window reports no changes
    // until a subclass has snapshotted it.
    return !statoRicordato_.isNull() && StatoControlli(this) != statoRicordato_;
}

void FinestraEditor::RicordaStato()
{
    statoRicordato_ = StatoControlli(this);
}

FinestraEditor::FinestraEditor(Modulo modulo, QWidget* parent) : QMainWindow(parent), modulo_(modulo)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FinestraEditor::ImpostaDidascalia()
{
    // The caption is the product name, a space, the editor version, then the module's suffix from
    // the table.
    setWindowTitle(NomeProdotto + u' ' + VersioneEditor + QString::fromUtf16(dati(modulo_).suffisso));
}

QString FinestraEditor::NomeElemento(Modulo modulo)
{
    return QString::fromUtf16(dati(modulo).elemento);
}

QString FinestraEditor::NomeElemento() const
{
    return NomeElemento(modulo_);
}

QString FinestraEditor::TestoScomparso(qint64 vnum) const
{
    // The table's sentence is followed by a common tail saying that the vnum may have changed and
    // that nothing was saved.
    return QString::fromUtf16(dati(modulo_).scomparso).arg(vnum) +
           QStringLiteral(" o ha cambiato vnum.\n\nLe modifiche non sono state salvate.");
}

void FinestraEditor::SegnalaScomparso(qint64 vnum)
{
    dialoghi().messaggio(this, TestoScomparso(vnum), QStringLiteral("Attenzione..."), Icona::Avviso);
}

// The default ignores the change. Only windows whose controls hold references override it.
void FinestraEditor::SeguiRiferimento(SpazioVnum, qint64, std::optional<qint64>) {}

void FinestraEditor::closeEvent(QCloseEvent* evento)
{
    // With TerminaAllaChiusura off, the close box closes only this window.
    if (!impostazioni().TerminaAllaChiusura) {
        evento->accept();
        return;
    }
    // ChiudiProgramma decides whether the program may end. A refusal ignores the event, so the
    // window stays open.
    if (ChiudiProgramma(this))
        evento->accept();
    else
        evento->ignore();
}

}  // namespace nolk
