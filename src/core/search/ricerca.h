#pragma once

// Find and replace across the workspace. A search finds whole words and
// phrases of whole words, without case or accents and through colour codes
// (parole.h); each hit comes back with its element, its field and the text
// around it. A replacement changes exactly the words a search finds, keeps
// colour codes whole and obeys the text rules of the world files: a text it
// would make unwritable refuses the whole replacement.

#include "search/indice.h"
#include "store/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace nolk {

struct FiltroRicerca {
    std::optional<qint64> zona;  // none: every zone
    QList<TipoTesto> tipi;       // empty: every kind
    QList<GruppoCampi> gruppi;   // empty: every field
};

// The marks around a hit in an excerpt.
inline constexpr char16_t InizioEvidenza = u'\u00ab';
inline constexpr char16_t FineEvidenza = u'\u00bb';

struct Risultato {
    TipoTesto tipo = TipoTesto::Stanza;
    qint64 vnum = 0;
    qint64 zona = 0;
    QString campo;     // "Titolo", "Uscita Nord: descrizione", ...
    QString estratto;  // the text around the hit, the hit between « and »; see Cerca
    // Where the hit is: the index key of its text, the text and its place
    // in the text.
    qint64 chiave = 0;
    QString testo;
    qsizetype inizio = 0;
    qsizetype fine = 0;
    friend bool operator==(const Risultato&, const Risultato&) = default;
};

// Every hit of `cercato` (a word or a phrase) within `filtro`, by kind, vnum,
// field and place. Brings the index up to date first, inside the caller's
// transaction. Nothing is found for a text without words. Without
// `estratti` the hits carry no excerpt: a common word has tens of thousands
// of hits, and a window shows a screenful of them (EstrattoRisultato).
QList<Risultato> Cerca(Database& db, const QString& cercato, const FiltroRicerca& filtro = {}, bool estratti = true);

// The excerpt of a hit, as Cerca gives it.
QString EstrattoRisultato(const Risultato& r);

struct RichiestaSostituzione {
    QString cerca;
    QString con;
    bool mantieniMaiuscole = false;  // the first letter keeps the case of the word replaced
    FiltroRicerca filtro;
};

struct Modifica {
    Risultato risultato;
    QString sostituto;  // what takes the hit's place, colour codes it held included
    QString dopo;       // the excerpt after the change, the new words between « and »
};

// Every change the replacement would make, one per hit.
QList<Modifica> AnteprimaSostituzione(Database& db, const RichiestaSostituzione& richiesta);

struct EsitoSostituzione {
    int sostituzioni = 0;  // hits replaced
    int testi = 0;         // texts written
    // Why nothing was written: "Stanza 4201, Titolo: contiene \"~\"", one per
    // text the replacement would make unwritable.
    QStringList rifiuti;
};

// Replaces the hits among `scelte` (as the preview gave them) that the
// workspace still holds, inside the caller's transaction, which becomes one
// action of the history under EtichettaSostituzione: the caller commits. When a changed text would break a text rule
// nothing is written and the reasons come back.
EsitoSostituzione Sostituisci(Database& db, const RichiestaSostituzione& richiesta, const QList<Risultato>& scelte);

// The label of a replacement in the history: "Sostituito «a» con «b» (3 volte)".
QString EtichettaSostituzione(const RichiestaSostituzione& richiesta, int sostituzioni);

}  // namespace nolk
