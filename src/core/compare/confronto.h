#pragma once

// Review of a builder's work: what changed between two workspaces (the
// workspace and a .nolk file a builder handed over, or two .nolk files), for
// one zone or all. Every element is matched by what it is, never by a row id
// that a copy, an import or a merge would renumber: zones, rooms, mobs,
// objects and shops by their number, exits by room and direction, extra
// descriptions by owner and keywords, reset rows by the room, the mob or
// object and the position they load, and rows that are alike in all of that
// by their stored order. Every column of a table is compared, read from the
// table itself, so a column added to the schema is compared without a word
// here; only the internal row ids are left out.

#include "check/controllo.h"
#include "store/database.h"

#include <QList>
#include <QString>
#include <optional>

namespace nolk {

enum class Cambio { Aggiunto, Rimosso, Modificato };
// "aggiunto", "rimosso", "modificato": part of nolk-cli's output.
QString NomeCambio(Cambio c);

// One column of an element with its value on each side; a side that does
// not hold the element reads "".
struct CampoConfrontato {
    QString campo;  // the column's name
    QString prima;
    QString dopo;
    bool diverso() const { return prima != dopo; }
    friend bool operator==(const CampoConfrontato&, const CampoConfrontato&) = default;
};

struct Differenza {
    std::optional<qint64> zona;  // none for a reset row whose load is gone
    TipoRilievo tipo = TipoRilievo::Zona;
    // The element's vnum; for an exit, a room's extra description and a
    // reset row the room's, for an object's extra description the object's,
    // for a zone its number.
    qint64 vnum = 0;
    Cambio cambio = Cambio::Modificato;
    // Which element, in Italian ("uscita Nord della stanza 1205").
    QString descrizione;
    // Every column of the element, in the table's order, with both values.
    QList<CampoConfrontato> campi;
    // The element the windows open for it: a room for its exits, extra
    // descriptions and reset rows, an object for its extra descriptions,
    // else the element itself (`vnum` in both cases).
    TipoRilievo apri = TipoRilievo::Zona;
    // The columns whose values differ (all of them for an element added or
    // removed are still listed in `campi`; this is empty then).
    QList<CampoConfrontato> cambiati() const;
};

// What tells a workspace "prima" from a workspace "dopo" within zone `zona`
// (an element belongs to the zone it lies in on either side), or everywhere.
// Sorted by zone, kind and vnum; the same workspace twice gives nothing.
// Throws DbError when either cannot be read.
QList<Differenza> ConfrontaWorkspace(Database& prima, Database& dopo, std::optional<qint64> zona);

// The comparison for people, one line per element and one more, indented,
// per changed field ("    Titolo: \"Radura\" -> \"Bosco\""); line breaks
// inside a value read "\n".
QStringList RigheConfronto(const QList<Differenza>& differenze);
// "2 aggiunti, 1 rimosso, nessun modificato", or "nessuna differenza".
QString RiepilogoConfronto(const QList<Differenza>& differenze);

// A workspace file opened for reading only, as the comparison and the merge
// need it: refused with the message ControllaFileNolk gives when it is not
// one this editor may read; when a killed save left its journal beside it,
// read through a copy in which that journal is rolled back, so the user's
// file is never written.
class WorkspaceInLettura {
public:
    explicit WorkspaceInLettura(const QString& percorso);
    ~WorkspaceInLettura();
    WorkspaceInLettura(const WorkspaceInLettura&) = delete;
    WorkspaceInLettura& operator=(const WorkspaceInLettura&) = delete;
    // Empty when the file may be read; otherwise why not.
    const QString& rifiuto() const { return rifiuto_; }
    // The file to open: the original or its copy.
    const QString& percorso() const { return percorso_; }

private:
    QString rifiuto_;
    QString percorso_;
    QString copia_;
};

// Compares two workspace files (see ConfrontaWorkspace). When either file
// cannot be read, `rifiuto` says which and why and the list is empty.
struct EsitoConfronto {
    QString rifiuto;
    QList<Differenza> differenze;
};
EsitoConfronto ConfrontaFile(const QString& prima, const QString& dopo, std::optional<qint64> zona);

// A text's lines set side by side: each line is kept, taken away or added,
// in the order that keeps most lines in common.
struct RigaConfrontata {
    enum class Tipo { Uguale, Tolta, Aggiunta };
    Tipo tipo = Tipo::Uguale;
    QString testo;
    friend bool operator==(const RigaConfrontata&, const RigaConfrontata&) = default;
};
QList<RigaConfrontata> ConfrontaRighe(const QString& prima, const QString& dopo);

}  // namespace nolk
