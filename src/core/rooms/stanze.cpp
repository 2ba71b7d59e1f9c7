/*
 * Reads and updates rooms in `Room`, always the first stored row of a vnum. `RigaStanza` selects
 * that row and `sql` splices it into statements. Listing, deleting, renumbering and extra
 * descriptions are passed on to the shared element helpers with the room kind.
 */
#include "rooms/stanze.h"

#include "store/ricerche.h"
#include "store/riferimenti.h"

#include <string_view>

namespace nolk {

using namespace std::string_view_literals;

namespace {

// The first stored row of a vnum: the one every screen reads and writes.
constexpr const char* RigaStanza = "(SELECT rowid FROM Room WHERE Vnum = ? ORDER BY rowid LIMIT 1)";

// The subquery's `?` is where the vnum binds, so every placeholder in `prima` comes before it, and
// any in `dopo` after.
QString sql(const char* prima, const char* dopo = "")
{
    return QString::fromLatin1(prima) + QString::fromLatin1(RigaStanza) + QString::fromLatin1(dopo);
}

}  // namespace

bool SettoreConCorrente(qint64 settore)
{
    // True only for these two sector constants.
    return settore == SettoreAcquaBarca || settore == SettoreSubacqueo;
}

std::optional<Stanza> TrovaStanza(Database& db, qint64 vnum)
{
    // Same ordering as `RigaStanza`, so the row read is the row `SalvaStanza` updates.
    Query q = db.esegui("SELECT * FROM Room WHERE Vnum = ? ORDER BY rowid LIMIT 1"sv, {vnum});
    if (!q.next())
        return std::nullopt;
    Stanza s;
    s.vnum = intero(q, "Vnum");
    s.zona = intero(q, "Zona");
    s.titolo = testo(q, "Titolo");
    s.descrizione = testo(q, "Descr");
    s.settore = intero(q, "Sector");
    s.flag = intero(q, "RoomFlag");
    s.flag2 = intero(q, "RoomFlag2");
    // `TlpOn` and `Corretto` read true only when they are exactly 1; any other stored value reads
    // false.
    s.teletrasporto = intero(q, "TlpOn") == 1;
    s.tlpFlag = intero(q, "tlpflag");
    s.tlpTempo = intero(q, "TlpTIme");
    s.tlpVnum = intero(q, "TlpVnum");
    s.tlpConteggio = intero(q, "TlpCount");
    s.velocitaCorrente = intero(q, "RiverSpeed");
    s.direzioneCorrente = intero(q, "RiverDir");
    s.tunnel = intero(q, "tunnel");
    s.procedura = intero(q, "Spec");
    s.parametri = {intero(q, "Param1"), intero(q, "Param2"), intero(q, "Param3"), intero(q, "Param4")};
    s.mudprog = testo(q, "MUDprg");
    s.nota = testo(q, "Note");
    s.corretto = intero(q, "Corretto") == 1;
    return s;
}

bool StanzaEsiste(Database& db, qint64 vnum)
{
    return db.valore("SELECT 1 FROM Room WHERE Vnum = ? LIMIT 1"sv, {vnum}).isValid();
}

bool SalvaStanza(Database& db, const Stanza& s)
{
    // `Spec`, `Param1`..`Param4`, `MUDprg`, `Zona` and `Vnum` are not written here. Procedure and
    // mudprog go through `SalvaProcedura` and `SalvaMudprog`.
    const Query q = db.esegui(
        sql("UPDATE Room SET Titolo = ?, Descr = ?, Sector = ?, RoomFlag = ?, RoomFlag2 = ?, "
            "Note = ?, tunnel = ?, RiverSpeed = ?, RiverDir = ?, TlpOn = ?, tlpflag = ?, "
            "TlpTIme = ?, TlpCount = ?, TlpVnum = ?, Corretto = ? WHERE rowid = "),
        {s.titolo, s.descrizione, s.settore, s.flag, s.flag2, s.nota, s.tunnel, s.velocitaCorrente, s.direzioneCorrente,
         s.teletrasporto ? 1 : 0, s.tlpFlag, s.tlpTempo, s.tlpConteggio, s.tlpVnum, s.corretto ? 1 : 0, s.vnum});
    // False when no room has the vnum, since the subquery then matches no row.
    return q.modificate() == 1;
}

bool EliminaStanza(Database& db, qint64 vnum)
{
    return EliminaElemento(db, SpazioVnum::Stanze, vnum);
}

QList<VoceElenco> ElencoStanze(Database& db, qint64 zona)
{
    return ElencoElementi(db, TipoElemento::Stanza, zona);
}

EsitoCambioVnum CambiaVnumStanza(Database& db, qint64 zona, qint64 vecchio, qint64 nuovo)
{
    return CambiaVnumElemento(db, TipoElemento::Stanza, zona, vecchio, nuovo);
}

QList<VoceElenco> ExtradescrizioniStanza(Database& db, qint64 vnum)
{
    return Extradescrizioni(db, TipoElemento::Stanza, vnum);
}

}  // namespace nolk
