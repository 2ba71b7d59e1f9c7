#pragma once

// Steps that the save and delete commands of every editor window share.

#include "store/ricerche.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>
#include <optional>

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

// Stores the element on screen through `scrivi` in one transaction of the
// workspace database; `scrivi` returns false when the element's row is no
// longer there (nothing is recreated then). True when it was stored, which
// raises ElementoSalvato; false for a row that has gone; nothing when the
// database failed, which is reported here.
std::optional<bool> ScriviElemento(QWidget* finestra, const std::function<bool(Database&)>& scrivi);

// The special procedure and mudprog screens of a room, mob or object, run
// modally on the stored element. Nothing opens for an element that has gone.
void ApriProceduraSpeciale(QWidget* finestra, TipoElemento tipo, qint64 vnum);
void ApriMudprog(QWidget* finestra, TipoElemento tipo, qint64 vnum);

}  // namespace nolk
