/*
 * Reads, saves, duplicates, lists and describes the workspace's objects, always working on the
 * first stored row of a vnum through the RigaOggetto subquery. Besides the whole-row save there
 * are separate reads and writes for the Apply/Mod slots. Duplication copies the row in one insert
 * and then copies the object's ObjDescr extra descriptions. Deletion, listing, vnum changes and
 * extra descriptions are handed to the shared store helpers.
 */
#include "objects/oggetti.h"

#include "rooms/stanze.h"
#include "store/ricerche.h"
#include "store/riferimenti.h"

#include <string_view>

namespace nolk {

using namespace std::string_view_literals;

namespace {

// The first stored row of a vnum: the one every screen reads and writes.
constexpr const char* RigaOggetto = "(SELECT rowid FROM Obj WHERE Vnum = ? ORDER BY rowid LIMIT 1)";

QString sql(const char* prima)
{
    // The subquery ends the statement, so its vnum is the last bound value.
    return QString::fromLatin1(prima) + QString::fromLatin1(RigaOggetto);
}

QString colonna(const char* nome, int n)
{
    return QString::fromLatin1(nome) + QString::number(n);
}

}  // namespace

std::optional<Oggetto> TrovaOggetto(Database& db, qint64 vnum)
{
    Query q = db.esegui("SELECT * FROM Obj WHERE Vnum = ? ORDER BY rowid LIMIT 1"sv, {vnum});
    if (!q.next())
        return std::nullopt;
    Oggetto o;
    o.vnum = intero(q, "Vnum");
    o.zona = intero(q, "Zone");
    o.nomi = testo(q, "Keywords");
    o.corta = testo(q, "Short");
    o.lunga = testo(q, "Long");
    o.azione = testo(q, "Action");
    o.tipo = intero(q, "Type");
    o.flag = intero(q, "Flag");
    o.flag2 = intero(q, "Proprieta2");
    o.indossabile = intero(q, "Wear");
    o.valori = {intero(q, "Val1"), intero(q, "Val2"), intero(q, "Val3"), intero(q, "Val4")};
    o.peso = intero(q, "Peso");
    o.tendenzaPeso = intero(q, "Tendenza_peso");
    o.costo = intero(q, "Costo");
    o.affitto = intero(q, "Affitto");
    o.livelloMin = intero(q, "LivelloMin");
    o.livelloMax = intero(q, "LivelloMax");
    o.durata = intero(q, "Durata");
    o.sesso = intero(q, "Sex");
    o.tipoMetallo = intero(q, "TipoMetallo");
    o.quantitaMetallo = intero(q, "QuantitaMetallo");
    for (int i = 0; i < NumeroSlotModificatori; ++i) {
        // Slot i reads the columns numbered from 1: slot 0 is Apply1 and Mod1.
        const QByteArray a = colonna("Apply", i + 1).toLatin1();
        const QByteArray m = colonna("Mod", i + 1).toLatin1();
        o.modificatori[size_t(i)] = {intero(q, a.constData()), intero(q, m.constData())};
    }
    o.procedura = intero(q, "SpecProc");
    o.parametri = {intero(q, "Param1"), intero(q, "Param2"), intero(q, "Param3"), intero(q, "Param4")};
    o.mudprog = testo(q, "MUDprg");
    o.corretto = intero(q, "Corretto") == 1;
    // An older workspace may lack the column; it reads as 0 then.
    try {
        // A missing column makes `intero` throw DbError, which is caught here and read as level 0.
        o.livello = intero(q, "livello");
    } catch (const DbError&) {
        o.livello = 0;
    }
    return o;
}

bool OggettoEsiste(Database& db, qint64 vnum)
{
    return db.valore("SELECT 1 FROM Obj WHERE Vnum = ? LIMIT 1"sv, {vnum}).isValid();
}

bool SalvaOggetto(Database& db, const Oggetto& o)
{
    // Besides the vnum, this save leaves out the special procedure, parameters, mudprog and
    // Apply/Mod slots. The zone is written, unlike in SalvaMob. The vnum is the last bound value,
    // for the RigaOggetto subquery.
    const Query q = db.esegui(
        sql("UPDATE Obj SET Zone = ?, Keywords = ?, Short = ?, Long = ?, Action = ?, Flag = ?, Proprieta2 = ?, "
            "Wear = ?, Type = ?, Val1 = ?, Val2 = ?, Val3 = ?, Val4 = ?, Peso = ?, Tendenza_peso = ?, Costo = ?, "
            "Affitto = ?, LivelloMin = ?, LivelloMax = ?, Durata = ?, Sex = ?, Corretto = ?, TipoMetallo = ?, "
            "QuantitaMetallo = ? WHERE rowid = "),
        {o.zona,         o.nomi,
         o.corta,        o.lunga,
         o.azione,       o.flag,
         o.flag2,        o.indossabile,
         o.tipo,         o.valori[0],
         o.valori[1],    o.valori[2],
         o.valori[3],    o.peso,
         o.tendenzaPeso, o.costo,
         o.affitto,      o.livelloMin,
         o.livelloMax,   o.durata,
         o.sesso,        o.corretto ? 1 : 0,
         o.tipoMetallo,  o.quantitaMetallo,
         o.vnum});
    // A result of false means no row carried that vnum, and nothing was written.
    return q.modificate() == 1;
}

std::optional<qint64> DuplicaOggetto(Database& db, const Oggetto& o)
{
    const std::optional<qint64> libero = VnumLiberoNellaZona(db, QStringLiteral("OBJ"), o.zona);
    if (!libero)
        return std::nullopt;
    const qint64 vnum = *libero;
    // The 31 bound values follow the column list in order, with the free vnum first.
    db.esegui(
        "INSERT INTO Obj (Vnum, Zone, Keywords, Short, Long, Action, Flag, Proprieta2, TipoMetallo, "
        "QuantitaMetallo, Wear, Type, Val1, Val2, Val3, Val4, Peso, Tendenza_peso, Costo, Affitto, LivelloMin, "
        "LivelloMax, Durata, Sex, Corretto, MUDprg, SpecProc, Param1, Param2, Param3, Param4) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"sv,
        {vnum,          o.zona,       o.nomi,         o.corta,        o.lunga,
         o.azione,      o.flag,       o.flag2,        o.tipoMetallo,  o.quantitaMetallo,
         o.indossabile, o.tipo,       o.valori[0],    o.valori[1],    o.valori[2],
         o.valori[3],   o.peso,       o.tendenzaPeso, o.costo,        o.affitto,
         o.livelloMin,  o.livelloMax, o.durata,       o.sesso,        o.corretto ? 1 : 0,
         o.mudprog,     o.procedura,  o.parametri[0], o.parametri[1], o.parametri[2],
         o.parametri[3]});
    // Each extra description of the source vnum is copied under the new vnum in ID order, keeping
    // its keywords, text and type.
    db.esegui(
        "INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) "
        "SELECT ?, Keywords, Testo, Tipo FROM ObjDescr WHERE Vnum = ? ORDER BY ID"sv,
        {vnum, o.vnum});
    return vnum;
}

bool EliminaOggetto(Database& db, qint64 vnum)
{
    return EliminaElemento(db, SpazioVnum::Oggetti, vnum);
}

QList<VoceElenco> ElencoOggetti(Database& db, qint64 zona)
{
    return ElencoElementi(db, TipoElemento::Oggetto, zona);
}

EsitoCambioVnum CambiaVnumOggetto(Database& db, qint64 zona, qint64 vecchio, qint64 nuovo)
{
    return CambiaVnumElemento(db, TipoElemento::Oggetto, zona, vecchio, nuovo);
}

QList<VoceElenco> ExtradescrizioniOggetto(Database& db, qint64 vnum)
{
    return Extradescrizioni(db, TipoElemento::Oggetto, vnum);
}

std::optional<std::array<Modificatore, NumeroSlotModificatori>> LeggiModificatori(Database& db, qint64 vnum)
{
    Query q = db.esegui(
        "SELECT Apply1, Mod1, Apply2, Mod2, Apply3, Mod3, Apply4, Mod4, Apply5, Mod5 FROM Obj WHERE Vnum = ? "
        "ORDER BY rowid LIMIT 1"sv,
        {vnum});
    if (!q.next())
        return std::nullopt;
    std::array<Modificatore, NumeroSlotModificatori> m{};
    // Pair i is read from result columns 2i and 2i+1, which matches the Apply/Mod order of the
    // SELECT: slot 1 reads Apply2 and Mod2.
    for (int i = 0; i < NumeroSlotModificatori; ++i)
        m[size_t(i)] = {q.intero(2 * i), q.intero(2 * i + 1)};
    return m;
}

bool SalvaModificatore(Database& db, qint64 vnum, int slot, const Modificatore& m)
{
    // Slots are counted from 0; a slot out of range returns false before any SQL runs.
    if (slot < 0 || slot >= NumeroSlotModificatori)
        return false;
    // The column names are the code's own constants, never typed text.
    const QString n = QString::number(slot + 1);
    // Slot 2 becomes "SET Apply3 = ?, Mod3 = ?". Then apply, value and vnum are bound in that
    // order, the vnum last for the subquery.
    const QString testoSql = QStringLiteral("UPDATE Obj SET Apply%1 = ?, Mod%1 = ? WHERE rowid = ").arg(n) +
                             QString::fromLatin1(RigaOggetto);
    const Query q = db.esegui(testoSql, {m.apply, m.valore, vnum});
    return q.modificate() == 1;
}

}  // namespace nolk
