#include "editors/comandi.h"

#include "app/dialoghi.h"
#include "store/intervalli.h"

#include <QApplication>
#include <QLineEdit>

namespace nolk {

bool CampiNeiLimiti(QWidget* finestra, QStringView tabella, std::initializer_list<CampoNumerico> campi,
                    const QString& nonSalvato)
{
    for (const CampoNumerico& c : campi) {
        const QString errore = ControllaIntervallo(tabella, QString::fromLatin1(c.colonna), c.valore, c.nome);
        if (errore.isEmpty())
            continue;
        dialoghi().messaggio(finestra, errore + QStringLiteral("\n\n") + nonSalvato, QStringLiteral("Attenzione..."),
                             Icona::Avviso);
        if (c.controllo) {
            c.controllo->setFocus();
            if (auto* casella = qobject_cast<QLineEdit*>(c.controllo))
                casella->selectAll();
        }
        return false;
    }
    return true;
}

bool ConfermaEliminazione(QWidget* finestra, qint64 quanti, const QString& soloUno, const QString& domanda,
                          const QString& titolo, Icona icona)
{
    if (quanti < 2) {
        dialoghi().messaggio(finestra, soloUno, QStringLiteral("Attenzione..."), Icona::Informazione);
        return false;
    }
    return dialoghi().messaggio(finestra, domanda, titolo, icona, Pulsanti::SiNo) == Risposta::Si;
}

PuntatoreOccupato::PuntatoreOccupato()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

PuntatoreOccupato::~PuntatoreOccupato()
{
    QApplication::restoreOverrideCursor();
}

}  // namespace nolk
