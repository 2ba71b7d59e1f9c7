#pragma once

// What attaches behaviour to a room, a mob or an object: the special
// procedure chosen from the element kind's catalogue (`RoomSP`, `MobSP`,
// `ObjSP`) with its four parameters, and the lines that attach external
// mudprog files (`MUDprg`).

#include "store/database.h"
#include "store/ricerche.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace nolk {

// The element table of a kind: "Room", "Mob" or "Obj".
QString TabellaElemento(TipoElemento tipo);

struct VoceProcedura {
    qint64 numero = 0;  // Numero
    QString nome;       // Nome
    QString descrizione;
};

// The catalogue of a kind in `Numero` order.
QList<VoceProcedura> CatalogoProcedure(Database& db, TipoElemento tipo);
// "NESSUNA" for 0, the catalogue name, or "VALORE ERRATO" for a number the
// catalogue does not hold.
QString NomeProcedura(Database& db, TipoElemento tipo, qint64 numero);
// The explanation shown beside the list. The catalogue's own texts are the
// staff's: the builder edition shows a notice instead.
QString DescrizioneProcedura(Database& db, TipoElemento tipo, qint64 numero, bool immortali);
// Whether an entry with that catalogue description may be chosen: never a
// "Riservata" one, a "SOLO PER IMMORTALI" one by the staff only.
bool ProceduraSelezionabile(const QString& descrizione, bool immortali);

struct ProceduraElemento {
    qint64 numero = 0;
    std::array<qint64, 4> parametri{};
};
// The element's procedure; nothing when no element has that vnum.
std::optional<ProceduraElemento> LeggiProcedura(Database& db, TipoElemento tipo, qint64 vnum);
// Stores the procedure (code 0 clears the four parameters too); false when
// no element has that vnum any more.
bool SalvaProcedura(Database& db, TipoElemento tipo, qint64 vnum, const ProceduraElemento& p);

std::optional<QString> LeggiMudprog(Database& db, TipoElemento tipo, qint64 vnum);
bool SalvaMudprog(Database& db, TipoElemento tipo, qint64 vnum, const QString& testo);

// The lines of a mudprog attachment text that break its pattern: one line
// ">in_file_prog NAME~" per file (NAME without blanks, "/", "\" or "~"),
// closed by a line "|". Each entry reads "riga N: text"; a missing closing
// line is an entry of its own. Blanks around a line and blank lines after
// the end are allowed; an empty text has nothing to break.
QStringList RigheAncoraggioErrate(const QString& testo);

}  // namespace nolk
