#include "editors/finestra.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "store/modello.h"

#include <QCloseEvent>
#include <array>

namespace nolk {

namespace {

struct DatiModulo {
    const char16_t* suffisso;
    const char16_t* elemento;
    const char16_t* scomparso;  // the element and the agreement of "eliminato"
};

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

}  // namespace

FinestraEditor::FinestraEditor(Modulo modulo, QWidget* parent) : QMainWindow(parent), modulo_(modulo)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FinestraEditor::ImpostaDidascalia()
{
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
    return QString::fromUtf16(dati(modulo_).scomparso).arg(vnum) +
           QStringLiteral(" o ha cambiato vnum.\n\nLe modifiche non sono state salvate.");
}

void FinestraEditor::SegnalaScomparso(qint64 vnum)
{
    dialoghi().messaggio(this, TestoScomparso(vnum), QStringLiteral("Attenzione..."), Icona::Avviso);
}

void FinestraEditor::SeguiRiferimento(SpazioVnum, qint64, std::optional<qint64>) {}

void FinestraEditor::closeEvent(QCloseEvent* evento)
{
    if (!impostazioni().TerminaAllaChiusura) {
        evento->accept();
        return;
    }
    if (ChiudiProgramma(this))
        evento->accept();
    else
        evento->ignore();
}

}  // namespace nolk
