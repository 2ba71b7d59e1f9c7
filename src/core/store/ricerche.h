#pragma once

#include "store/database.h"

#include <QString>
#include <optional>

namespace nolk {

// Shared lookups: the labels every list of rooms, mobs and objects shows.
// The Database& forms run inside the caller's action (one connection for a
// whole list); the path forms open and close the database themselves.
enum class TipoElemento { Stanza, Mob, Oggetto };
// The label itself: "vnum - name", or the vnum and the "extra database" mark
// of its kind when the element is not in the workspace (`nome` is null). For
// lists that read many names in one query.
QString EtichettaElemento(TipoElemento tipo, qint64 vnum, const QVariant& nome);

QString DescrizioneStanza(Database& db, qint64 vnum);
QString DescrizioneMob(Database& db, qint64 vnum);
QString DescrizioneOggetto(Database& db, qint64 vnum);
QString DescrizioneStanza(const QString& percorsoDb, qint64 vnum);
QString DescrizioneMob(const QString& percorsoDb, qint64 vnum);
QString DescrizioneOggetto(const QString& percorsoDb, qint64 vnum);

// "NESSUNO" for 0, the spell's name, or "VALORE ERRATO" when unknown.
QString NomeIncantesimo(Database& db, qint64 numero);
// True when the object is a container (type 15). False for a missing object.
bool OggettoContenitore(Database& db, qint64 vnum);

// First vnum from the zone's VnumLow upwards that the table does not use,
// never 0. It does not stop at VnumHigh: a full zone gets the first free vnum
// above its range. `tabella` is "Room", "MOB", "OBJ" or "Shop" in any case.
qint64 PrimoVnumLibero(Database& db, const QString& tabella, qint64 zona);
// The vnum a new element of the zone takes: the first free one of the
// zone's own range (VnumLow..VnumHigh), or nothing when all of them are
// used. A new element never takes a vnum of another zone's range.
std::optional<qint64> VnumLiberoNellaZona(Database& db, const QString& tabella, qint64 zona);
// Why a new element has no vnum: "La zona 12 non ha vnum liberi per un
// nuovo oggetto: 1200-1299 sono tutti usati."
QString MessaggioZonaPiena(Database& db, const QString& tabella, qint64 zona);

// "obj", "room", "mob", "shop" (any case) count the rows of the current zone;
// any other table name counts all of its rows.
qint64 ContaElementi(Database& db, const QString& tipo, qint64 zonaCorrente);

// The sector, flags and tunnel of the room on screen, copied into a new room
// unless it is the first room of a new area.
struct StanzaCorrente {
    qint64 settore = 0;
    qint64 flag = 0;
    qint64 flag2 = 0;
    qint64 tunnel = 0;
};
// The creations return the new element's vnum, or nothing when the zone
// has no free vnum left (VnumLiberoNellaZona): nothing is written then.
std::optional<qint64> NuovaStanza(Database& db, qint64 zona, bool nuovaArea, const StanzaCorrente& corrente = {});
std::optional<qint64> NuovoMob(Database& db, qint64 zona);
std::optional<qint64> NuovoOggetto(Database& db, qint64 zona);

// Appends ("APPEND") or removes ("DELETE") a column of a table. Returns false
// when the table cannot be changed; any other operation does nothing.
// Supported field types: "single", "double", "long", "integer", "text".
bool ModificaCampiTabella(Database& db, const QString& tabella, const QString& operazione, const QString& campo,
                          const QString& tipo, int dimensione);

// Columns of a table in their stored order.
QStringList CampiTabella(Database& db, const QString& tabella);

}  // namespace nolk
