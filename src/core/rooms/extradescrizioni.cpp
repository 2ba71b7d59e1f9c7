/*
 * Reads, saves and deletes the extra descriptions of rooms or objects in `RoomDescr` or
 * `ObjDescr`, picked by `tabella` from the enum. `tipo` turns `conTilde` into the stored letter,
 * and reading turns it back. Saving tries an update first and falls back to an insert.
 */
#include "rooms/extradescrizioni.h"

namespace nolk {

using namespace std::string_view_literals;

namespace {

// Table names are constants of the code, never input.
QString tabella(TabellaExtradescrizioni t)
{
    return t == TabellaExtradescrizioni::Stanze ? QStringLiteral("RoomDescr") : QStringLiteral("ObjDescr");
}

QString tipo(bool conTilde)
{
    return conTilde ? QStringLiteral("F") : QStringLiteral("E");
}

}  // namespace

std::optional<Extradescrizione> TrovaExtradescrizione(Database& db, TabellaExtradescrizioni t, qint64 id)
{
    Query q = db.esegui(
        QStringLiteral("SELECT ID, Vnum, Keywords, Testo, Tipo FROM \"%1\" WHERE ID = ?").arg(tabella(t)), {id});
    if (!q.next())
        return std::nullopt;
    // Only "F" in either case reads as `conTilde`; "E", an empty or a null `Tipo` all read as
    // false.
    return Extradescrizione{q.intero(0), q.intero(1), q.testo(2), q.testo(3),
                            q.testo(4).compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0};
}

qint64 SalvaExtradescrizione(Database& db, TabellaExtradescrizioni t, const Extradescrizione& e)
{
    if (e.id != 0) {
        Query q = db.esegui(
            QStringLiteral("UPDATE \"%1\" SET Keywords = ?, Testo = ?, Tipo = ? WHERE ID = ?").arg(tabella(t)),
            {e.parole, e.testo, tipo(e.conTilde), e.id});
        // No changed row means the ID is gone, so control falls through to the insert, and the
        // returned ID then differs from `e.id`.
        if (q.modificate() > 0)
            return e.id;
    }
    db.esegui(QStringLiteral("INSERT INTO \"%1\" (Vnum, Keywords, Testo, Tipo) VALUES (?, ?, ?, ?)").arg(tabella(t)),
              {e.vnum, e.parole, e.testo, tipo(e.conTilde)});
    return db.ultimoId();
}

void EliminaExtradescrizione(Database& db, TabellaExtradescrizioni t, qint64 id)
{
    db.esegui(QStringLiteral("DELETE FROM \"%1\" WHERE ID = ?").arg(tabella(t)), {id});
}

}  // namespace nolk
