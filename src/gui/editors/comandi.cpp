#include "editors/comandi.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/testi/frmMudprogs.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "rooms/procedure.h"
#include "store/database.h"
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
    return dialoghi().messaggio(finestra, domanda, titolo, icona, Pulsanti::SiNo, Risposta::No) == Risposta::Si;
}

void SegnalaZonaPiena(QWidget* finestra, Database& db, const QString& tabella, qint64 zona)
{
    dialoghi().messaggio(finestra, MessaggioZonaPiena(db, tabella, zona), QStringLiteral("Attenzione..."),
                         Icona::Avviso);
}

EsitoScrittura ScriviElemento(QWidget* finestra, const std::function<bool(Database&)>& scrivi, const QString& scomparso)
{
    bool scritto = false;
    try {
        Database db(impostazioni().PercorsoDB);
        scritto = scrivi(db);
        db.commit();
    } catch (const std::exception& e) {
        SegnalaErrore(finestra, e);
        return EsitoScrittura::Rifiutato;
    }
    if (!scritto) {
        dialoghi().messaggio(finestra, scomparso, QStringLiteral("Attenzione..."), Icona::Avviso);
        return EsitoScrittura::Scomparso;
    }
    impostazioni().ElementoSalvato = true;
    return EsitoScrittura::Scritto;
}

void ApriProceduraSpeciale(QWidget* finestra, TipoElemento tipo, qint64 vnum)
{
    frmProcedureSpeciali f(finestra, tipo, vnum);
    if (f.CaricaElencoProcedureSpeciali())
        dialoghi().esegui(&f);
}

void ApriMudprog(QWidget* finestra, TipoElemento tipo, qint64 vnum)
{
    std::optional<QString> testo;
    try {
        Database db(impostazioni().PercorsoDB);
        testo = LeggiMudprog(db, tipo, vnum);
    } catch (const std::exception& e) {
        SegnalaErrore(finestra, e);
        return;
    }
    if (testo) {
        frmMudprogs f(finestra, tipo, vnum, *testo);
        dialoghi().esegui(&f);
    }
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
