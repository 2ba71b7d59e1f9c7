#pragma once

// Steps that the save and delete commands of every editor window share.

#include <QString>
#include <QStringView>
#include <initializer_list>

class QWidget;

namespace nolk {

enum class Icona;

// A number the window is about to store, the column it goes to, the name
// the builder knows the field by, and the control to take him back to.
struct CampoNumerico {
    const char* colonna;
    qint64 valore;
    QString nome;
    QWidget* controllo;
};

// Checks each number against its column's range before anything is stored.
// The first one outside is refused with the range message, followed by
// `nonSalvato` ("La stanza non e' stata salvata."), and the focus goes to
// its control; false then.
bool CampiNeiLimiti(QWidget* finestra, QStringView tabella, std::initializer_list<CampoNumerico> campi,
                    const QString& nonSalvato);

// The questions before a delete: with fewer than two elements of the kind
// `soloUno` explains why not ("E' presente una sola stanza. Modifica
// quella!"); otherwise the builder confirms with `domanda` under `titolo`.
// True when the delete may go on.
bool ConfermaEliminazione(QWidget* finestra, qint64 quanti, const QString& soloUno, const QString& domanda,
                          const QString& titolo, Icona icona);

// The busy pointer over the whole program while a long action runs on the
// one user interface thread; the normal pointer comes back however the
// action ends.
class PuntatoreOccupato {
public:
    PuntatoreOccupato();
    ~PuntatoreOccupato();
    PuntatoreOccupato(const PuntatoreOccupato&) = delete;
    PuntatoreOccupato& operator=(const PuntatoreOccupato&) = delete;
};

}  // namespace nolk
