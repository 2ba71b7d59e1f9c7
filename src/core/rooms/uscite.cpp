/*
 * Reads and writes room exits in `RoomExit` and the door states the zone reset sets in
 * `Zona_Door`. Every read, update and delete of an exit targets the first stored row (lowest
 * rowid) of its (room, direction) pair: conRiga appends that subquery, and writes try an UPDATE of
 * it before falling back to an INSERT. SalvaUscita stores an edited exit, can create or align the
 * exit back in the target room, and gives both sides the same door state. ScavaStanza gets a new
 * room from NuovaStanza and links it. EsaminaOpposta and OppostaTornaQui inspect the exit back
 * through UscitaStanza.
 */
#include "rooms/uscite.h"

#include "rooms/stanze.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <string_view>

namespace nolk {

using namespace std::string_view_literals;

namespace {

// The first stored row of a (room, direction) pair: the exit every screen
// reads and updates, even when an imported workspace holds two.
constexpr std::string_view RigaUscita =
    "(SELECT rowid FROM RoomExit WHERE Vnum = ? AND Dir = ? ORDER BY rowid LIMIT 1)"sv;

// The result ends in "WHERE rowid = (SELECT rowid ...)", so the last two bound values must be the
// room vnum and the direction, after the statement's own. Both parts are read as Latin-1, so only
// ASCII SQL belongs here.
QString conRiga(std::string_view prima)
{
    return QString::fromLatin1(prima.data(), qsizetype(prima.size())) +
           QString::fromLatin1(RigaUscita.data(), qsizetype(RigaUscita.size()));
}

// Reads the query's current row by column name; Dir is narrowed to int.
Uscita leggi(const Query& q)
{
    Uscita u;
    u.vnum = intero(q, "Vnum");
    u.direzione = int(intero(q, "Dir"));
    u.vnumUscita = intero(q, "VnumExit");
    u.normale = intero(q, "Normale") != 0;
    u.flagPorta = intero(q, "DoorFlag");
    u.vnumChiave = intero(q, "VnumKey");
    u.paroleChiave = testo(q, "Keywords");
    u.descrizione = testo(q, "Descr");
    u.comando = intero(q, "Command");
    u.wildNumero = intero(q, "WldNumber");
    u.wildX = intero(q, "WldX");
    u.wildY = intero(q, "WldY");
    u.wildPiano = intero(q, "WldZ");
    return u;
}

// Adds the exit, or rewrites every column of the first row of its pair.
void scrivi(Database& db, const Uscita& u)
{
    const Query q =
        db.esegui(conRiga("UPDATE RoomExit SET VnumExit = ?, Normale = ?, DoorFlag = ?, VnumKey = ?, "
                          "Keywords = ?, Descr = ?, Command = ?, WldNumber = ?, WldX = ?, WldY = ?, "
                          "WldZ = ? WHERE rowid = "sv),
                  {u.vnumUscita, u.normale ? 1 : 0, u.flagPorta, u.vnumChiave, u.paroleChiave, u.descrizione, u.comando,
                   u.wildNumero, u.wildX, u.wildY, u.wildPiano, u.vnum, u.direzione});
    // A changed row means the pair already had an exit. Zero changes means it had none, so a new
    // row is inserted with every column.
    if (q.modificate() > 0)
        return;
    db.esegui(
        "INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, DoorFlag, VnumKey, Keywords, Descr, Command, "
        "WldNumber, WldX, WldY, WldZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"sv,
        {u.vnum, u.direzione, u.vnumUscita, u.normale ? 1 : 0, u.flagPorta, u.vnumChiave, u.paroleChiave, u.descrizione,
         u.comando, u.wildNumero, u.wildX, u.wildY, u.wildPiano});
}

// A bare exit: room, direction, target, Normale = 1; a row already there
// keeps its other columns.
void collega(Database& db, qint64 da, int direzione, qint64 a)
{
    // When the pair exists, only the target and Normale change and its door, keywords and
    // description stay.
    const Query q =
        db.esegui(conRiga("UPDATE RoomExit SET VnumExit = ?, Normale = 1 WHERE rowid = "sv), {a, da, direzione});
    // A new row gets only these four columns, and the rest take the table's defaults.
    if (q.modificate() == 0)
        db.esegui("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (?, ?, ?, 1)"sv, {da, direzione, a});
}

}  // namespace

std::optional<Uscita> UscitaStanza(Database& db, qint64 vnum, int direzione)
{
    Query q =
        db.esegui("SELECT * FROM RoomExit WHERE Vnum = ? AND Dir = ? ORDER BY rowid LIMIT 1"sv, {vnum, direzione});
    if (!q.next())
        return std::nullopt;
    return leggi(q);
}

// One query ordered by rowid. The first row seen for a direction fills its slot and later
// duplicates are ignored, which gives the same exit UscitaStanza returns.
std::array<std::optional<Uscita>, NumeroDirezioni> UsciteStanza(Database& db, qint64 vnum)
{
    std::array<std::optional<Uscita>, NumeroDirezioni> uscite;
    Query q = db.esegui("SELECT * FROM RoomExit WHERE Vnum = ? ORDER BY rowid"sv, {vnum});
    while (q.next()) {
        const qint64 dir = intero(q, "Dir");
        // Rows whose Dir lies outside 0..5 are skipped and never index past the array.
        if (dir >= 0 && dir < NumeroDirezioni && !uscite[size_t(dir)])
            uscite[size_t(dir)] = leggi(q);
    }
    return uscite;
}

// Hidden wins over key, and key over a plain door. Hidden plus key gives NascostaChiave, while key
// alone gives Chiave whatever other bits are set.
FiguraPorta FiguraDellaPorta(qint64 flagPorta)
{
    const bool nascosta = BitImpostato(flagPorta, 3);
    const bool chiave = BitImpostato(flagPorta, 2);
    if (nascosta)
        return chiave ? FiguraPorta::NascostaChiave : FiguraPorta::Nascosta;
    if (chiave)
        return FiguraPorta::Chiave;
    return BitImpostato(flagPorta, 0) ? FiguraPorta::Porta : FiguraPorta::Nessuna;
}

// For example, ticking PortaChiave (4) returns 1 | 2 = 3. PortaPresente, PortaRiservata and any
// other value imply nothing.
qint64 BitPortaImplicati(qint64 bit)
{
    switch (bit) {
        case PortaChiusa:
        case PortaNascosta:
            return PortaPresente;
        case PortaChiave:
        case PortaAntiAbilita:
            return PortaPresente | PortaChiusa;
        default:
            return 0;
    }
}

// With no row for the pair, the reset leaves the door alone; with several, the lowest ID decides.
int StatoPortaReset(Database& db, qint64 vnum, int direzione)
{
    const QVariant stato = db.valore(
        "SELECT stato FROM Zona_Door WHERE RoomVnum = ? AND Exit = ? ORDER BY ID LIMIT 1"sv, {vnum, direzione});
    return stato.isValid() ? stato.toInt() : StatoPortaIndifferente;
}

void ImpostaStatoPortaReset(Database& db, qint64 zona, qint64 vnum, int direzione, int stato)
{
    // Removes every row of the pair, not only the first.
    if (stato == StatoPortaIndifferente) {
        db.esegui("DELETE FROM Zona_Door WHERE RoomVnum = ? AND Exit = ?"sv, {vnum, direzione});
        return;
    }
    // Any state other than closed or locked is stored as open (0), so a stray value such as 5
    // becomes 0.
    const int salvato = stato == PortaResetChiusa || stato == PortaResetChiave ? stato : PortaAperta;
    // Also rewrites ZoneNumber, so an existing row moves under the zone given here.
    const Query q = db.esegui(
        "UPDATE Zona_Door SET ZoneNumber = ?, stato = ? WHERE ID = "
        "(SELECT ID FROM Zona_Door WHERE RoomVnum = ? AND Exit = ? ORDER BY ID LIMIT 1)"sv,
        {zona, salvato, vnum, direzione});
    if (q.modificate() == 0)
        db.esegui("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, Exit, stato) VALUES (?, ?, ?, ?)"sv,
                  {zona, vnum, direzione, salvato});
}

std::optional<qint64> ScavaStanza(Database& db, qint64 zona, const StanzaCorrente& corrente, qint64 da, int direzione,
                                  bool opposta)
{
    // No free vnum returns before any exit is written.
    const std::optional<qint64> nuova = NuovaStanza(db, zona, false, corrente);
    if (!nuova)
        return std::nullopt;
    db.esegui("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (?, ?, ?, 1)"sv, {da, direzione, *nuova});
    const int indietro = Vocabolario::DirezioneOpposta(direzione);
    // The exit back is added only when the direction has an opposite; collega reuses a row the new
    // vnum may already hold.
    if (opposta && indietro >= 0)
        collega(db, *nuova, indietro, da);
    return nuova;
}

SituazioneOpposta EsaminaOpposta(Database& db, const Uscita& uscita, qint64 destinazione)
{
    const int indietro = Vocabolario::DirezioneOpposta(uscita.direzione);
    // A wilderness or description-only exit leads to no room, whatever
    // number its box held.
    if (!uscita.normale || uscita.vnumUscita == VnumSoloDescrizione || indietro < 0 || !StanzaEsiste(db, destinazione))
        return SituazioneOpposta::Nessuna;
    // The target has a room and a normal exit here, so what remains is whether it already has a
    // way back.
    const std::optional<Uscita> opposta = UscitaStanza(db, destinazione, indietro);
    if (!opposta)
        return SituazioneOpposta::DaCreare;
    return opposta->vnumUscita == uscita.vnum ? SituazioneOpposta::DaAllineare : SituazioneOpposta::Altrove;
}

void SalvaUscita(Database& db, const Uscita& uscita, qint64 zona, int statoPorta, qint64 destinazione,
                 AzioneOpposta opposta)
{
    // The edited exit is always written first. The opposite side is handled only when an action is
    // asked and the direction has an opposite.
    scrivi(db, uscita);
    const int indietro = Vocabolario::DirezioneOpposta(uscita.direzione);
    if (opposta != AzioneOpposta::Nessuna && indietro >= 0) {
        if (opposta == AzioneOpposta::Crea) {
            // Wilderness coordinates are not copied: the new exit back keeps Uscita's zero
            // defaults.
            Uscita o;
            o.vnum = destinazione;
            o.direzione = indietro;
            o.vnumUscita = uscita.vnum;
            o.normale = true;
            o.flagPorta = uscita.flagPorta;
            o.vnumChiave = uscita.vnumChiave;
            o.paroleChiave = uscita.paroleChiave;
            o.descrizione = uscita.descrizione;
            o.comando = uscita.comando;
            scrivi(db, o);
        } else {
            // The exit back keeps its own description: it is what a player
            // sees looking the other way.
            db.esegui(conRiga("UPDATE RoomExit SET Keywords = ?, DoorFlag = ?, VnumKey = ?, VnumExit = ?, "
                              "Command = ?, Normale = 1 WHERE rowid = "sv),
                      {uscita.paroleChiave, uscita.flagPorta, uscita.vnumChiave, uscita.vnum, uscita.comando,
                       destinazione, indietro});
        }
        // Both sides of one door are put back in the same state, or a reset
        // would leave it locked from one side only.
        ImpostaStatoPortaReset(db, zona, destinazione, indietro, statoPorta);
    }
    // The exit's own door state is set whether or not the opposite side was touched.
    ImpostaStatoPortaReset(db, zona, uscita.vnum, uscita.direzione, statoPorta);
}

void EliminaUscita(Database& db, qint64 vnum, int direzione)
{
    // Only the first row of the pair goes; a duplicate row, if any, becomes the exit that screens
    // read next.
    db.esegui(conRiga("DELETE FROM RoomExit WHERE rowid = "sv), {vnum, direzione});
}

bool OppostaTornaQui(Database& db, qint64 vnum, int direzione, qint64 destinazione)
{
    const int indietro = Vocabolario::DirezioneOpposta(direzione);
    // A direction without an opposite never has an exit back.
    if (indietro < 0)
        return false;
    const std::optional<Uscita> opposta = UscitaStanza(db, destinazione, indietro);
    return opposta && opposta->vnumUscita == vnum;
}

void EliminaUscitaOpposta(Database& db, qint64 vnum, int direzione, qint64 destinazione)
{
    // The exit back is removed only when it really leads here; one that leads elsewhere survives.
    if (OppostaTornaQui(db, vnum, direzione, destinazione))
        EliminaUscita(db, destinazione, Vocabolario::DirezioneOpposta(direzione));
}

}  // namespace nolk
