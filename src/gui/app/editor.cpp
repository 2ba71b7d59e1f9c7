#include "app/editor.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "store/database.h"
#include "store/ricerche.h"

#include <QCoreApplication>
#include <memory>

namespace nolk {

namespace {

std::unique_ptr<frmZona> zona;

bool ciSonoZone(const QString& percorsoDb)
{
    Database db(percorsoDb);
    return ContaElementi(db, QStringLiteral("zona"), 0) > 0;
}

}  // namespace

bool ApriEditor()
{
    // The editors always work on a zone: an empty workspace gets one first.
    // Closing the dialog without creating the zone simply asks again.
    while (!ciSonoZone(impostazioni().PercorsoDB)) {
        if (frmAreaNuova::Apri(nullptr) == frmAreaNuova::Esci)
            return false;
    }

    ChiudiEditor();
    zona = std::make_unique<frmZona>();
    DimensionaPerSchermo(zona.get(), {LarghezzaEditor, AltezzaEditor});

    // The windows must go before the application object does; its
    // destructor runs the routines registered here first.
    static const bool registrato = [] {
        qAddPostRoutine(ChiudiEditor);
        return true;
    }();
    Q_UNUSED(registrato);
    zona->show();
    return true;
}

void ChiudiEditor()
{
    // Destroying a window sends it no close event, so this never counts as
    // the user closing an editor.
    zona.reset();
}

frmZona* FinestraZona()
{
    return zona.get();
}

void TerminaProgramma()
{
    QCoreApplication::exit(0);
}

void ComandoSalva(QWidget* finestra, const std::function<void()>& salvaElemento, const QString& nomeElemento,
                  bool conferma)
{
    Impostazioni& s = impostazioni();
    s.ElementoSalvato = false;
    salvaElemento();
    if (!s.ElementoSalvato)
        return;
    if (conferma)
        dialoghi().messaggio(finestra, QStringLiteral("L'elemento e' stato salvato con successo."),
                             QStringLiteral("Salvataggio ") + nomeElemento, Icona::Informazione);
    s.ElementoSalvato = false;
}

void SegnalaErrore(QWidget* padre, const std::exception& errore)
{
    dialoghi().messaggio(
        padre, QStringLiteral("Operazione non riuscita.\n\n(") + QString::fromUtf8(errore.what()) + QStringLiteral(")"),
        QStringLiteral("Attenzione..."), Icona::Errore);
}

}  // namespace nolk
