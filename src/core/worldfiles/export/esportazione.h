#pragma once

// A whole export run: the six world files of a scope, side by side in one
// folder. Shared by the export window and nolk-cli, so both refuse, write and
// report the same way.

#include "check/controllo.h"
#include "store/database.h"
#include "worldfiles/export/filemondo.h"
#include "worldfiles/export/scrittura.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace nolk {

// The base name proposed for an all-zones export.
inline const QString NomeBaseTutteLeZone = QStringLiteral("gruppo_aree");

// "area_" and the Number of the zone's row (area_12); the number given when
// the zone has no row.
QString NomeBaseZona(Database& db, qint64 zona);
QString NomeBaseZona(const QString& percorsoDb, qint64 zona);

struct EsitoEsportazione {
    enum class Stato {
        Riuscita,                // all six files written
        ZonaInesistente,         // single-zone export of a zone the database lacks: nothing written
        TestiNonValidi,          // texts that would break the files: nothing written, see `problemi`
        ScritturaFallita,        // `fileFallito` could not be written: the folder is as it was
        NomeNonValido,           // the base name is not a plain file name: nothing written
        EsportazioneInterrotta,  // an earlier export in the folder could not be finished: see `errore`
        Rifiutata,               // the zone check found errors: nothing written, see `rilievi`
        Annullata,               // the zone check found warnings and the caller chose not to go on
    };
    Stato stato = Stato::Riuscita;
    QStringList fileScritti;  // the six files, in the order written; empty unless all were
    QString fileFallito;
    QString errore;  // the system's error text for `fileFallito`
    QList<TestoNonValido> problemi;
    // What the zone check found, when the run was asked to check first.
    QList<Rilievo> rilievi;
    // Records whose texts had characters outside Windows-1252, written as "?".
    QList<ElementoMondo> sostituiti;
};

// Writes the six world files of the scope as `cartella`/`nomeBase` plus each
// extension, replacing files of the same name. All six are built in memory
// first, so a refused text leaves the folder untouched; then all six are
// written under temporary names in the folder and renamed together at the
// end, so the folder holds the old set or the new one, never a mix, and no
// temporary file stays after a failure. An export interrupted earlier in the
// same folder is finished first (see worldfiles/export/insieme.h). The database is only read, with one
// handle for the whole run. `avanzamento` is called before each file is
// built. Throws DbError when the database cannot be read.
//
// With `conferma` the run checks the scope first (check/controllo.h), with
// the texts and numbers its own writers refuse among the findings: any
// finding of gravity errore refuses the run (Rifiutata); warnings and notes
// are handed to `conferma`, which says whether to go on (Annullata when
// not). It is called after the database is closed, so it may ask the user.
using ConfermaEsportazione = std::function<bool(const QList<Rilievo>& rilievi)>;
EsitoEsportazione EsportaMondo(const QString& percorsoDb, const AmbitoEsportazione& ambito, const QString& cartella,
                               const QString& nomeBase, const std::function<void(TipoFileMondo)>& avanzamento = {},
                               const ConfermaEsportazione& conferma = {});

// True when `nome` is a plain file name, to which the extensions are added:
// not empty, not "." or "..", no folder separator.
bool NomeBaseValido(const QString& nome);
QString MessaggioNomeNonValido(const QString& nome);

// The texts the export window and nolk-cli show.
inline const QString TitoloEsportazioneEseguita = QStringLiteral("Esportazione eseguita");
QString MessaggioEsportazioneEseguita(const AmbitoEsportazione& ambito);
QString MessaggioZonaInesistente(qint64 zona);
QString MessaggioScritturaFallita(const QString& file, const QString& errore);
QString MessaggioEsportazioneInterrotta(const QString& motivo);
// The refused texts, one per line; past `massimo` lines (when not negative)
// the rest is summed up in a last line.
QString MessaggioTestiNonValidi(const QList<TestoNonValido>& problemi, int massimo = -1);
QString MessaggioSostituzioni(const QList<ElementoMondo>& elementi, int massimo = -1);
// The refusal of a run whose check found errors, listing them.
QString MessaggioEsportazioneRifiutata(const QList<Rilievo>& rilievi, int massimo = -1);
// The warnings of the check before a run, and the question whether to go
// on ("Esportare comunque?" closes it when `domanda`).
QString MessaggioAvvisiEsportazione(const QList<Rilievo>& rilievi, bool domanda, int massimo = -1);
// True when the check found warnings to show before a run.
bool HaAvvisi(const QList<Rilievo>& rilievi);

}  // namespace nolk
