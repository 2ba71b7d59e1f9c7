#pragma once

// The search index of the workspace: every text a builder writes (titles,
// descriptions, extra descriptions and their keywords, exits, mob and object
// texts and keywords, shop sentences, room notes), as folded words (see
// parole.h), in an FTS5 table.
//
// Keeping it current cannot be left to the save paths: there are dozens, and
// an undo re-applies changes behind all of them. Triggers on the source
// tables note every row whose texts changed in a queue table; the index
// takes the queued rows in (AggiornaIndiceRicerca) before anyone reads it.
// The triggers write only that plain table: FTS5 refuses to be written from
// a trigger while the schema is not trusted, which every connection of this
// program keeps it, and the folding is ours, not SQL's.
//
// The index belongs to the workspace only: never to world files, never to
// .nolk files (TogliIndiceRicerca on the copy), and the workspace check
// accepts its objects only exactly as IstruzioniIndiceRicerca creates them.
// Its rows are keyed by the source rows' rowids; whatever renumbers those
// (a VACUUM) must rebuild it, which every opening of a .nolk does.

#include "store/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace nolk {

enum class TipoTesto { Stanza, Mob, Oggetto, Negozio };
// "stanza", "mob", "oggetto", "negozio": part of nolk-cli's output.
QString NomeTipoTesto(TipoTesto t);

// The scopes the search window offers for fields.
enum class GruppoCampi { Titoli, Descrizioni, ParoleChiave, Uscite, Extradescrizioni, Frasi, Note };
QString NomeGruppoCampi(GruppoCampi g);
inline constexpr int NumeroGruppiCampi = 7;

// The statements that create the index, its queue and its triggers.
QStringList IstruzioniIndiceRicerca();
// Whether `nome` is a table (or shadow table, or trigger) of the index: the
// history must not record them, .nolk files must not carry them.
bool OggettoIndiceRicerca(QStringView nome);

// Whether the workspace holds the index.
bool IndiceRicercaPresente(Database& db);
// Creates the index when missing (filled from every text) and takes the
// queued rows in; runs in the caller's transaction. Throws DbError.
void AggiornaIndiceRicerca(Database& db);
// Fills the index again from every text.
void RicostruisciIndiceRicerca(Database& db);
// Removes the index, its queue and its triggers.
void TogliIndiceRicerca(Database& db);
// Opens `percorso`, makes sure its index is there and current, and commits.
void PreparaIndiceRicerca(const QString& percorso);

// ---- what the search reads back ----

// A text column of a source table.
struct CampoIndicizzato {
    int tabella = 0;  // 1..7, the table's code in the index keys
    int indice = 0;   // 0..7, the column's place among the table's texts
    const char* nomeTabella = "";
    const char* colonna = "";
    TipoTesto tipo = TipoTesto::Stanza;
    GruppoCampi gruppo = GruppoCampi::Descrizioni;
};
const QList<CampoIndicizzato>& CampiIndicizzati();
const CampoIndicizzato* CampoIndicizzatoDa(int tabella, int indice);

// An index row's key: source rowid, table code and column place.
inline qint64 ChiaveIndice(qint64 riga, int tabella, int indice)
{
    return (riga * 16 + tabella) * 8 + indice;
}

// The index keys of the texts holding every one of the folded words
// `cercate`, in any order: the caller reads the texts for the phrase. The
// index must be current.
QList<qint64> CercaNellIndice(Database& db, const QStringList& cercate);

}  // namespace nolk
