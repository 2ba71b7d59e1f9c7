#include "editors/finestra.h"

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
};

const std::array<DatiModulo, NumeroModuli> moduli{{
    {u" - Modulo di creazione delle stanze", u"stanza"},
    {u" - Modulo di creazione dei mob", u"mob"},
    {u" - Modulo di creazione degli oggetti", u"oggetto"},
    {u" - Modulo di creazione dei negozi", u"negozio"},
    {u" - Modulo di impostazione delle proprieta' della zona", u"zona"},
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

void FinestraEditor::closeEvent(QCloseEvent* evento)
{
    evento->accept();
    if (impostazioni().TerminaAllaChiusura)
        TerminaProgramma();
}

}  // namespace nolk
