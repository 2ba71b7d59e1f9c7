#pragma once

// Bringing a builder's zone into the workspace: zone N of another workspace
// file replaces zone N of the workspace (its rows and every reset row of
// the zone), or comes in as zone M, renumbered on the way by the zone
// renumbering itself. Nothing comes in that would leave the workspace
// inconsistent without saying so: a zone the file does not hold, rows of
// the zone outside its range and vnums another zone of the workspace
// already uses are refused; references across the zone's border that
// would point nowhere are listed and refused unless the caller insists.

#include "store/database.h"
#include "store/riferimenti.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nolk {

// The other file's zone, read from a copy of the file (the user's file is
// never written) and renumbered there when it comes in under another
// number. The copy is removed when this leaves scope.
class ZonaInArrivo {
public:
    ZonaInArrivo(const QString& percorsoAltro, qint64 zona, std::optional<qint64> comeZona);
    ~ZonaInArrivo();
    ZonaInArrivo(const ZonaInArrivo&) = delete;
    ZonaInArrivo& operator=(const ZonaInArrivo&) = delete;

    // Empty when the zone may come in; otherwise why not, in Italian.
    const QString& rifiuto() const { return rifiuto_; }
    // The copy holding the zone under the number it comes in as.
    const QString& percorso() const { return copia_; }
    qint64 zona() const { return zona_; }
    qint64 zonaOriginale() const { return originale_; }
    // The name of the file the zone comes from, for the history's label.
    const QString& nomeFile() const { return nomeFile_; }

private:
    QString rifiuto_;
    QString copia_;
    qint64 zona_ = 0;
    qint64 originale_ = 0;
    QString nomeFile_;
};

// An element that rows across the zone's border name but that nobody has.
struct RiferimentoMancante {
    // True: the incoming zone names an element of another zone that the
    // workspace lacks. False: another zone of the workspace names an
    // element of the zone that the incoming zone lacks.
    bool entrante = true;
    SpazioVnum spazio = SpazioVnum::Stanze;
    qint64 vnum = 0;
    QList<Conteggio> da;  // what names it ("2 uscite da altre stanze verso di lei")
    friend bool operator==(const RiferimentoMancante&, const RiferimentoMancante&) = default;
};

struct EsitoUnione {
    enum class Stato {
        Unita,         // the zone is in; the caller commits
        VnumOccupati,  // elements of the zone have vnums another zone of the workspace uses
        Riferimenti,   // references across the border point nowhere; `comunque` brings it in anyway
    };
    Stato stato = Stato::Unita;
    QStringList occupati;  // "stanza 1205 (zona 13)"
    QList<RiferimentoMancante> riferimenti;
    // Why the zone did not come in (or, after Unita with references, what
    // the zone check will show), in Italian; empty for a clean merge.
    QString messaggio() const;
};

// Replaces zone `arrivo.zona()` of the workspace behind `db` with the
// incoming zone, inside the caller's transaction: the caller commits only
// when the result is Unita, and a refusal must be rolled back (it may have
// written part of the merge before it found the references). Row ids are
// the workspace's own; the rows keep their stored order. Throws DbError.
EsitoUnione UnisciZona(Database& db, const ZonaInArrivo& arrivo, bool comunque);

// "la stanza 3001": how the lists name an element.
QString NomeElemento(SpazioVnum spazio, qint64 vnum);

}  // namespace nolk
