#pragma once

// What the flag and list picker offers under each list id, and the arithmetic
// between a stored value and the picker's choice. The window only shows the
// entries and reports the ticks or the chosen row; every rule about which
// entry starts chosen and which number a choice stands for lives here.

#include <QList>
#include <QString>
#include <optional>

namespace nolk {

enum class TipoLista {
    Bit,          // ticks, one per bit of a flag word
    Posizionale,  // one choice; the value is the row
    Codificata,   // one choice; the value is the code of the row
};

struct VoceLista {
    qint64 codice = 0;  // bit lists: the bit; positional lists: the row
    QString etichetta;
};

struct ContenutoLista {
    QString id;  // lower case
    TipoLista tipo = TipoLista::Codificata;
    QString titolo;
    QList<VoceLista> voci;
};

// Which records the lists of rooms, mobs, objects and keys offer: all of
// them in the staff edition, the current zone's in the builder edition.
struct FiltroRecord {
    bool immortali = false;
    qint64 zonaCorrente = 0;
};

// Every list id the picker knows, in lower case.
QStringList IdListe();

// The entries and title of a list; ids match without regard to case.
// Lists of records read the workspace database at `percorsoDb` (and only
// they open it). std::nullopt for an unknown id. Throws DbError.
std::optional<ContenutoLista> CaricaContenutoLista(const QString& id, const QString& percorsoDb,
                                                   const FiltroRecord& filtro);

// A choice in the picker: the ticks of a bit list, or the chosen row (-1
// when none) of every other list.
struct SceltaLista {
    QList<bool> spunte;
    int riga = -1;
};

// The choice the picker starts from for the caller's current value.
SceltaLista SceltaIniziale(const ContenutoLista& lista, qint64 valoreCorrente);

// The value OK hands back: the sum of the ticked bits, the chosen row, or
// the chosen code, with each list's value for nothing chosen.
qint64 ValoreScelta(const ContenutoLista& lista, const SceltaLista& scelta);

}  // namespace nolk
