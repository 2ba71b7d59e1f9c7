#include "app/editor.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/rooms/frmStanze.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "store/database.h"
#include "store/ricerche.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <memory>

namespace nolk {

namespace {

std::unique_ptr<frmStanze> stanze;
std::unique_ptr<frmZona> zona;

bool ciSonoZone(const QString& percorsoDb)
{
    Database db(percorsoDb);
    return ContaElementi(db, QStringLiteral("zona"), 0) > 0;
}

// Moves from one editor window to the other as the Modulo menu does: the
// window left hides, the room editor refreshes for the current zone (the
// zone editor keeps what it showed), and the target takes the place and size
// of the window left.
void passaA(QMainWindow* da, QMainWindow* a)
{
    if (!da || !a || da == a)
        return;
    da->hide();
    if (a == stanze.get())
        stanze->RichiamaROOM();
    a->resize(da->size());
    a->move(da->pos());
    a->show();
}

// A stand-in for the shared menu bar, which brings the real Modulo menu:
// until then this is how a builder reaches the zone editor and comes back.
void aggiungiModulo(QMainWindow* finestra)
{
    QMenu* modulo = finestra->menuBar()->addMenu(QStringLiteral("&Modulo"));
    QAction* vaiStanze =
        modulo->addAction(QStringLiteral("&Stanze"), finestra, [finestra] { passaA(finestra, stanze.get()); });
    QAction* vaiZona =
        modulo->addAction(QStringLiteral("&Zona"), finestra, [finestra] { passaA(finestra, zona.get()); });
    vaiStanze->setEnabled(finestra != stanze.get());
    vaiZona->setEnabled(finestra != zona.get());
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
    stanze = std::make_unique<frmStanze>();
    zona = std::make_unique<frmZona>();
    for (QMainWindow* finestra : {static_cast<QMainWindow*>(stanze.get()), static_cast<QMainWindow*>(zona.get())}) {
        aggiungiModulo(finestra);
        DimensionaPerSchermo(finestra, {LarghezzaEditor, AltezzaEditor});
    }

    // The windows must go before the application object does; its
    // destructor runs the routines registered here first.
    static const bool registrato = [] {
        qAddPostRoutine(ChiudiEditor);
        return true;
    }();
    Q_UNUSED(registrato);
    stanze->show();
    return true;
}

void ChiudiEditor()
{
    // Destroying a window sends it no close event, so this never counts as
    // the user closing an editor.
    zona.reset();
    stanze.reset();
}

frmZona* FinestraZona()
{
    return zona.get();
}

frmStanze* FinestraStanze()
{
    return stanze.get();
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
