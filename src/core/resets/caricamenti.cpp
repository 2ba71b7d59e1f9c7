/*
 * Reads and writes the zone load tables: mobs placed in rooms (Zona_Mob), objects placed in rooms
 * (Zona_Obj), objects worn or carried by a placed mob (Zona_Mob_Cmd), the contents of placed
 * containers (Zona_Obj_Cmd) and the hates and fears of placed mobs (Zona_Mob_Chr). Each reader
 * turns a row into a struct, and each writer inserts when the struct's id is 0, storing the new
 * rowid back, or otherwise updates by ID and reports a row that vanished. Repop rules pass through
 * colonne on the way into a row and through repopDaRiga on the way out. A content is tied to its
 * parent by IDobj plus the "From" letter, so changing a parent's object first checks, through
 * controllaContenuti, that the new object is still a container when contents exist, and only after
 * a successful update points those contents at it with seguiContenitore.
 */
#include "resets/caricamenti.h"

#include "store/ricerche.h"
#include "vocab/liste.h"
#include "vocab/testo.h"

#include <bit>
#include <charconv>
#include <string_view>

using namespace std::string_view_literals;

namespace nolk {

namespace {

// The letter the "From" column of Zona_Obj_Cmd uses to tell which table IDobj points into: "r" for
// a Zona_Obj room load, "m" for a Zona_Mob_Cmd row.
QString letteraGenitore(Genitore g)
{
    return g == Genitore::Stanza ? QStringLiteral("r") : QStringLiteral("m");
}

// The percentage text is split only when Max holds MaxPercentuale, so a classic rule comes back
// with an empty list whatever text the row carries.
Repop repopDaRiga(qint64 massimo, const QString& percentuali)
{
    Repop r;
    r.massimo = massimo;
    if (massimo == MaxPercentuale)
        r.percentuali = DividiPercentuali(percentuali);
    return r;
}

// The three columns of a repop rule, as every load table stores them.
// A percentage rule stores -100; a classic one clears the percentages.
struct ColonneRepop {
    qint64 massimo;
    qint64 quanti;
    QString testo;
};
// quanti is the number of percentages and the text joins them with single spaces, which
// DividiPercentuali splits back; for example the percentages 50 and 12.5 give {MaxPercentuale, 2,
// "50 12.5"}.
ColonneRepop colonne(const Repop& r)
{
    if (!r.perPercentuale())
        return {r.massimo, 0, QStringLiteral("")};
    return {MaxPercentuale, r.percentuali.size(), r.percentuali.join(u' ')};
}

// Reads Max and repop_percent by name from the current row, so it serves every load table that has
// those two columns.
Repop repop(const Query& q)
{
    return repopDaRiga(intero(q, "Max"), testo(q, "repop_percent"));
}

OggettoSuMob oggettoSuMob(const Query& q)
{
    OggettoSuMob o;
    o.id = intero(q, "ID");
    o.idMob = intero(q, "IDmob");
    // Only "G", in either case, marks the inventory; any other command, an empty one included, is
    // read as equipped.
    o.equipaggiato = testo(q, "Cmd").compare(QLatin1String("G"), Qt::CaseInsensitive) != 0;
    o.posizione = intero(q, "EqPos");
    o.oggetto = intero(q, "ObjVnum");
    o.repop = repop(q);
    return o;
}

Contenuto contenuto(const Query& q)
{
    Contenuto c;
    c.id = intero(q, "ID");
    // "m" in either case means the parent is an object on a mob; any other letter is read as a
    // room load.
    c.genitore =
        testo(q, "From").compare(QLatin1String("m"), Qt::CaseInsensitive) == 0 ? Genitore::Mob : Genitore::Stanza;
    c.idGenitore = intero(q, "IDobj");
    c.oggetto = intero(q, "ObjVnum");
    c.contenitore = intero(q, "ContenitoreVnum");
    c.repop = repop(q);
    return c;
}

// The object of a load changes: its contents follow it, and a load with
// contents keeps a container.
std::optional<EsitoCaricamento> controllaContenuti(Database& db, Genitore genitore, qint64 id, qint64 oggetto)
{
    // Only whether one content row exists matters, so the query stops at the first; with no
    // contents any object may replace the current one.
    const bool conContenuti = db.valore("SELECT 1 FROM Zona_Obj_Cmd WHERE IDobj = ? AND \"From\" = ? LIMIT 1"sv,
                                        {id, letteraGenitore(genitore)})
                                  .isValid();
    // A nullopt result lets the caller go on writing; NonContenitore makes it stop before the row
    // is touched.
    if (conContenuti && !OggettoContenitore(db, oggetto))
        return EsitoCaricamento::NonContenitore;
    return std::nullopt;
}

void seguiContenitore(Database& db, Genitore genitore, qint64 id, qint64 oggetto)
{
    // Every content of that parent gets the parent's new object as its ContenitoreVnum, keeping
    // the stored container in step with the load it sits in.
    db.esegui("UPDATE Zona_Obj_Cmd SET ContenitoreVnum = ? WHERE IDobj = ? AND \"From\" = ?"sv,
              {oggetto, id, letteraGenitore(genitore)});
}

}  // namespace

// ---- repop rules ----

QString NormalizzaPercentuale(const QString& digitato)
{
    // An empty box gives an empty text, which RepopDaCaselle drops.
    if (digitato.isEmpty())
        return QString();
    // A decimal comma is a decimal separator, as the boxes let it be typed.
    const double valore = LeggiNumero(QString(digitato).replace(u',', u'.'));
    // The shortest text that reads back as the same number, with "." as the
    // separator whatever the locale: 12.5, not 12.500000000000002 or 1.25e1.
    char testo[64];
    const auto fine = std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::fixed);
    // The length comes from the returned pointer, as to_chars writes no terminating null.
    return QString::fromLatin1(testo, fine.ptr - testo);
}

// A classic rule keeps the typed maximum and no percentages; a percentage rule ignores the typed
// maximum, stores MaxPercentuale and keeps each non-empty box normalized, so the boxes "50", ""
// and "12,5" give the list "50", "12.5".
Repop RepopDaCaselle(bool perPercentuale, qint64 massimo, const QStringList& caselle)
{
    Repop r;
    r.massimo = massimo;
    if (!perPercentuale)
        return r;
    for (const QString& casella : caselle) {
        const QString valore = NormalizzaPercentuale(casella);
        if (!valore.isEmpty())
            r.percentuali << valore;
    }
    r.massimo = MaxPercentuale;
    return r;
}

QStringList DividiPercentuali(const QString& memorizzate)
{
    // SkipEmptyParts makes an empty stored text an empty list and keeps doubled spaces from adding
    // empty entries.
    return memorizzate.split(u' ', Qt::SkipEmptyParts);
}

// ---- mobs placed in rooms ----

namespace {

// Builds the "vnum short" entries of a picker, optionally limited to one zone and, when bit is not
// negative, to rows whose Wear has that bit set.
QList<VoceElenco> elencoDaPosizionare(Database& db, const char* tabella, const char* colonnaZona,
                                      std::optional<qint64> zona, int bit)
{
    // Wear is selected only when a bit is filtered, so column 2 is read only in that case.
    QString sql = QStringLiteral("SELECT Vnum, Short%1 FROM %2")
                      .arg(bit >= 0 ? QStringLiteral(", Wear") : QString(), QString::fromLatin1(tabella));
    if (zona)
        sql += QStringLiteral(" WHERE %1 = ?").arg(QString::fromLatin1(colonnaZona));
    // Ordering by Vnum, then rowid, puts repeated vnums next to each other, so comparing with the
    // last entry is enough to drop them and the first stored row's text is the one kept.
    sql += QStringLiteral(" ORDER BY Vnum, rowid");
    QList<VoceElenco> voci;
    Query q = zona ? db.esegui(sql, {*zona}) : db.esegui(sql);
    while (q.next()) {
        const qint64 vnum = q.intero(0);
        // For example bit 1 keeps a Wear of 6, since 6 >> 1 is 3 and 3 & 1 is 1.
        if (bit >= 0 && !((quint64(q.intero(2)) >> bit) & 1U))
            continue;
        // A vnum stored twice is offered once.
        if (!voci.isEmpty() && voci.last().chiave == vnum)
            continue;
        voci.append({vnum, QString::number(vnum) + u' ' + q.testo(1)});
    }
    return voci;
}

}  // namespace

QList<VoceElenco> MobDaPosizionare(Database& db, std::optional<qint64> zona)
{
    // Mobs are never filtered by Wear, hence -1; their zone column is "Zona" while objects use
    // "Zone".
    return elencoDaPosizionare(db, "Mob", "Zona", zona, -1);
}

QList<VoceElenco> OggettiDaPosizionare(Database& db, std::optional<qint64> zona, int bitIndossabile)
{
    // A bitIndossabile of -1 lists every object of the zone; BitIndossabile gives the bit for a
    // wear position.
    return elencoDaPosizionare(db, "Obj", "Zone", zona, bitIndossabile);
}

VoceElenco MobDaModificare(Database& db, qint64 vnum)
{
    Query q = db.esegui("SELECT Short FROM Mob WHERE Vnum = ? ORDER BY rowid LIMIT 1"sv, {vnum});
    // A vnum with no Mob row still yields an entry, labelled "Mob extra database", so a load
    // pointing at it can be shown and edited.
    return {vnum, QString::number(vnum) + u' ' + (q.next() ? q.testo(0) : QStringLiteral("Mob extra database"))};
}

std::optional<CaricamentoMob> LeggiCaricamentoMob(Database& db, qint64 id)
{
    Query q = db.esegui("SELECT ZoneNumber, RoomVnum, MobVnum, \"Max\" FROM Zona_Mob WHERE ID = ?"sv, {id});
    // No row with that ID gives nullopt.
    if (!q.next())
        return std::nullopt;
    return CaricamentoMob{id, q.intero(0), q.intero(1), q.intero(2), q.intero(3)};
}

qint64 ScriviCaricamentoMob(Database& db, const CaricamentoMob& c)
{
    // An id of 0 inserts and returns the new rowid; an update returns the id only when exactly one
    // row changed, and 0 otherwise, for instance when the row was deleted meanwhile.
    if (c.id == 0) {
        db.esegui("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES (?, ?, ?, ?)"sv,
                  {c.zona, c.stanza, c.mob, c.massimo});
        return db.ultimoId();
    }
    Query q = db.esegui("UPDATE Zona_Mob SET ZoneNumber = ?, RoomVnum = ?, MobVnum = ?, \"Max\" = ? WHERE ID = ?"sv,
                        {c.zona, c.stanza, c.mob, c.massimo, c.id});
    return q.modificate() == 1 ? c.id : 0;
}

void EliminaCaricamentoMob(Database& db, qint64 id)
{
    EliminaConFigli(db, u"Zona_Mob", QStringLiteral("ID = ?1"), id);
}

Dipendenze DipendenzeCaricamentoMob(Database& db, qint64 id)
{
    Dipendenze d;
    // Each kind with a count above zero becomes one Conteggio carrying its singular and plural
    // label.
    const auto conta = [&](std::string_view sql, const char* singolare, const char* plurale) {
        const qint64 quanti = db.valore(sql, {id}).toLongLong();
        if (quanti > 0)
            d.vanno << Conteggio{quanti, QString::fromUtf8(singolare), QString::fromUtf8(plurale)};
    };
    // Anything but the inventory is worn, a row with an unknown position too.
    conta("SELECT COUNT(*) FROM Zona_Mob_Cmd WHERE IDmob = ? AND Cmd <> 'G'"sv, "oggetto equipaggiato",
          "oggetti equipaggiati");
    conta("SELECT COUNT(*) FROM Zona_Mob_Cmd WHERE IDmob = ? AND Cmd = 'G'"sv, "oggetto nell'inventario",
          "oggetti nell'inventario");
    // Contents of the mob's objects are reached through the IDs of its Zona_Mob_Cmd rows, since
    // Zona_Obj_Cmd points at the object on the mob, not at the mob.
    conta(
        "SELECT COUNT(*) FROM Zona_Obj_Cmd WHERE \"From\" = 'm' AND IDobj IN "
        "(SELECT ID FROM Zona_Mob_Cmd WHERE IDmob = ?)"sv,
        "oggetto contenuto", "oggetti contenuti");
    conta("SELECT COUNT(*) FROM Zona_Mob_Chr WHERE IDmob = ?"sv, "odio o paura", "odi o paure");
    return d;
}

qint64 ContaCaricamentiDelMob(Database& db, qint64 mob)
{
    return db.valore("SELECT COUNT(*) FROM Zona_Mob WHERE MobVnum = ?"sv, {mob}).toLongLong();
}

qint64 UniformaMaxDelMob(Database& db, qint64 mob)
{
    // Every load of the mob gets as Max the number of its loads: a mob placed in three rooms ends
    // with Max 3 on all three rows, and 3 is returned.
    const qint64 quanti = ContaCaricamentiDelMob(db, mob);
    db.esegui("UPDATE Zona_Mob SET \"Max\" = ? WHERE MobVnum = ?"sv, {quanti, mob});
    return quanti;
}

// ---- objects worn or carried by a placed mob ----

EquipaggiamentoMob LeggiEquipaggiamento(Database& db, qint64 idMob)
{
    // Rows are sorted by command: "G" goes to the inventory, "E" with a position in
    // 0..NumeroPosizioni-1 to that slot, anything else, an unknown command or an out-of-range
    // position, to ignoti.
    EquipaggiamentoMob e;
    Query q = db.esegui("SELECT * FROM Zona_Mob_Cmd WHERE IDmob = ? ORDER BY ID"sv, {idMob});
    while (q.next()) {
        const OggettoSuMob o = oggettoSuMob(q);
        const QString cmd = testo(q, "Cmd").toUpper();
        if (cmd == QLatin1String("G")) {
            e.inventario << o;
        } else if (cmd == QLatin1String("E") && o.posizione >= 0 && o.posizione < NumeroPosizioni) {
            auto& slot = e.posizioni[size_t(o.posizione)];
            // When two rows share a position, the later one by ID takes the slot, the earlier one
            // appears in no list, and doppioni becomes true.
            e.doppioni = e.doppioni || slot.has_value();
            slot = o;
        } else {
            e.ignoti << o;
        }
    }
    return e;
}

std::optional<OggettoSuMob> LeggiOggettoSuMob(Database& db, qint64 id)
{
    Query q = db.esegui("SELECT * FROM Zona_Mob_Cmd WHERE ID = ?"sv, {id});
    if (!q.next())
        return std::nullopt;
    return oggettoSuMob(q);
}

int BitIndossabile(int posizione)
{
    static constexpr std::array<int, NumeroPosizioni> bit{14, 1,  1,  2,  2,  3,  4,  5,  6,  7,  8,
                                                          9,  10, 11, 12, 12, 13, 14, 17, 18, 18, 19};
    // Several positions share a bit (positions 1 and 2 both need bit 1), and a position outside
    // the table gives -1, which OggettiDaPosizionare reads as no Wear filter.
    return posizione >= 0 && posizione < NumeroPosizioni ? bit[size_t(posizione)] : -1;
}

// ---- objects placed in rooms ----

std::optional<CaricamentoOggetto> LeggiCaricamentoOggetto(Database& db, qint64 id)
{
    Query q = db.esegui("SELECT * FROM Zona_Obj WHERE ID = ?"sv, {id});
    if (!q.next())
        return std::nullopt;
    CaricamentoOggetto c;
    c.id = id;
    c.zona = intero(q, "ZoneNumber");
    c.oggetto = intero(q, "ObjVnum");
    c.stanza = intero(q, "RoomVnum");
    c.maxStanza = intero(q, "MaxRoom");
    // The repop rule's columns are read by name from the same row.
    c.repop = repop(q);
    return c;
}

EsitoCaricamento ScriviCaricamentoOggetto(Database& db, CaricamentoOggetto& c)
{
    // A new load has no contents yet, so the insert skips the container check; an update checks
    // first, so a refused change leaves the row untouched.
    const ColonneRepop r = colonne(c.repop);
    if (c.id == 0) {
        db.esegui(
            "INSERT INTO Zona_Obj (ZoneNumber, ObjVnum, RoomVnum, MaxRoom, \"Max\", quanti_parametri, "
            "repop_percent) VALUES (?, ?, ?, ?, ?, ?, ?)"sv,
            {c.zona, c.oggetto, c.stanza, c.maxStanza, r.massimo, r.quanti, r.testo});
        c.id = db.ultimoId();
        return EsitoCaricamento::Scritto;
    }
    if (const auto rifiuto = controllaContenuti(db, Genitore::Stanza, c.id, c.oggetto))
        return *rifiuto;
    Query q = db.esegui(
        "UPDATE Zona_Obj SET ZoneNumber = ?, ObjVnum = ?, RoomVnum = ?, MaxRoom = ?, \"Max\" = ?, "
        "quanti_parametri = ?, repop_percent = ? WHERE ID = ?"sv,
        {c.zona, c.oggetto, c.stanza, c.maxStanza, r.massimo, r.quanti, r.testo, c.id});
    // No changed row means the load was deleted meanwhile; the contents are then left as they are.
    if (q.modificate() != 1)
        return EsitoCaricamento::Scomparso;
    seguiContenitore(db, Genitore::Stanza, c.id, c.oggetto);
    return EsitoCaricamento::Scritto;
}

EsitoCaricamento ScriviOggettoSuMob(Database& db, OggettoSuMob& o)
{
    const ColonneRepop r = colonne(o.repop);
    // The command letter follows equipaggiato: "E" when worn, "G" when carried.
    const QString cmd = o.equipaggiato ? QStringLiteral("E") : QStringLiteral("G");
    if (o.id == 0) {
        // An inventory load has no position: the column keeps its default.
        if (o.equipaggiato)
            db.esegui(
                "INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, \"Max\", quanti_parametri, "
                "repop_percent) VALUES (?, ?, ?, ?, ?, ?, ?)"sv,
                {o.idMob, cmd, o.oggetto, o.posizione, r.massimo, r.quanti, r.testo});
        else
            db.esegui(
                "INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, \"Max\", quanti_parametri, repop_percent) "
                "VALUES (?, ?, ?, ?, ?, ?)"sv,
                {o.idMob, cmd, o.oggetto, r.massimo, r.quanti, r.testo});
        o.id = db.ultimoId();
        return EsitoCaricamento::Scritto;
    }
    if (const auto rifiuto = controllaContenuti(db, Genitore::Mob, o.id, o.oggetto))
        return *rifiuto;
    // The inventory update leaves EqPos out, so an object moved from a slot to the inventory keeps
    // its old position in that column.
    Query q = o.equipaggiato ? db.esegui(
                                   "UPDATE Zona_Mob_Cmd SET IDmob = ?, Cmd = ?, ObjVnum = ?, EqPos = ?, \"Max\" = ?, "
                                   "quanti_parametri = ?, repop_percent = ? WHERE ID = ?"sv,
                                   {o.idMob, cmd, o.oggetto, o.posizione, r.massimo, r.quanti, r.testo, o.id})
                             : db.esegui(
                                   "UPDATE Zona_Mob_Cmd SET IDmob = ?, Cmd = ?, ObjVnum = ?, \"Max\" = ?, "
                                   "quanti_parametri = ?, repop_percent = ? WHERE ID = ?"sv,
                                   {o.idMob, cmd, o.oggetto, r.massimo, r.quanti, r.testo, o.id});
    if (q.modificate() != 1)
        return EsitoCaricamento::Scomparso;
    // Contents follow only after the update has changed exactly one row.
    seguiContenitore(db, Genitore::Mob, o.id, o.oggetto);
    return EsitoCaricamento::Scritto;
}

void EliminaCaricamentoOggetto(Database& db, qint64 id)
{
    EliminaConFigli(db, u"Zona_Obj", QStringLiteral("ID = ?1"), id);
}

void EliminaOggettoSuMob(Database& db, qint64 id)
{
    EliminaConFigli(db, u"Zona_Mob_Cmd", QStringLiteral("ID = ?1"), id);
}

Dipendenze DipendenzeCaricamentoOggetto(Database& db, Genitore genitore, qint64 id)
{
    Dipendenze d;
    // Only contents hang from an object load, counted through the parent letter so a room load and
    // a mob's object with the same ID are kept apart.
    const qint64 quanti = db.valore("SELECT COUNT(*) FROM Zona_Obj_Cmd WHERE IDobj = ? AND \"From\" = ?"sv,
                                    {id, letteraGenitore(genitore)})
                              .toLongLong();
    if (quanti > 0)
        d.vanno << Conteggio{quanti, QStringLiteral("oggetto contenuto"), QStringLiteral("oggetti contenuti")};
    return d;
}

// ---- contents of placed containers ----

QList<Contenuto> ContenutiDi(Database& db, Genitore genitore, qint64 idGenitore)
{
    QList<Contenuto> r;
    // Contents come in ID order, filtered by both the parent's ID and its "From" letter.
    Query q = db.esegui("SELECT * FROM Zona_Obj_Cmd WHERE IDobj = ? AND \"From\" = ? ORDER BY ID"sv,
                        {idGenitore, letteraGenitore(genitore)});
    while (q.next())
        r << contenuto(q);
    return r;
}

std::optional<Contenuto> LeggiContenuto(Database& db, qint64 id)
{
    Query q = db.esegui("SELECT * FROM Zona_Obj_Cmd WHERE ID = ?"sv, {id});
    if (!q.next())
        return std::nullopt;
    return contenuto(q);
}

EsitoContenuto ScriviContenuto(Database& db, Contenuto& c)
{
    // Only contents of room loads are written: the kind is checked on the struct and, for an
    // existing row, on what is stored, so a row cannot be moved from a mob's object to a room.
    if (c.genitore != Genitore::Stanza)
        return EsitoContenuto::SoloLettura;
    if (c.id != 0) {
        const std::optional<Contenuto> memorizzato = LeggiContenuto(db, c.id);
        if (!memorizzato)
            return EsitoContenuto::Scomparso;
        if (memorizzato->genitore != Genitore::Stanza)
            return EsitoContenuto::SoloLettura;
    }
    // The parent load must still exist and hold a container, and ContenitoreVnum is taken from its
    // current object rather than from the caller.
    const std::optional<CaricamentoOggetto> caricamento = LeggiCaricamentoOggetto(db, c.idGenitore);
    if (!caricamento)
        return EsitoContenuto::Scomparso;
    if (!OggettoContenitore(db, caricamento->oggetto))
        return EsitoContenuto::NonContenitore;
    c.contenitore = caricamento->oggetto;
    const ColonneRepop r = colonne(c.repop);
    if (c.id == 0) {
        db.esegui(
            "INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, \"Max\", quanti_parametri, "
            "repop_percent) VALUES ('r', ?, ?, ?, ?, ?, ?)"sv,
            {c.idGenitore, c.oggetto, c.contenitore, r.massimo, r.quanti, r.testo});
        c.id = db.ultimoId();
        return EsitoContenuto::Scritto;
    }
    db.esegui(
        "UPDATE Zona_Obj_Cmd SET IDobj = ?, ObjVnum = ?, ContenitoreVnum = ?, \"Max\" = ?, "
        "quanti_parametri = ?, repop_percent = ? WHERE ID = ?"sv,
        {c.idGenitore, c.oggetto, c.contenitore, r.massimo, r.quanti, r.testo, c.id});
    return EsitoContenuto::Scritto;
}

void EliminaContenuto(Database& db, qint64 id)
{
    // Contents have nothing below them, so a plain delete is enough.
    db.esegui("DELETE FROM Zona_Obj_Cmd WHERE ID = ?"sv, {id});
}

// ---- hates and fears of a placed mob ----

QList<Opinione> OpinioniDi(Database& db, qint64 idMob)
{
    QList<Opinione> r;
    Query q =
        db.esegui("SELECT ID, Cmd, \"Field\", \"Operator\" FROM Zona_Mob_Chr WHERE IDmob = ? ORDER BY ID"sv, {idMob});
    while (q.next())
        r << Opinione{q.intero(0), idMob, q.testo(1).compare(QLatin1String("H"), Qt::CaseInsensitive) == 0, q.intero(2),
                      q.intero(3)};
    return r;
}

bool HaOpinioni(Database& db, qint64 idMob)
{
    // Only existence is asked, so the query stops at the first row.
    return db.valore("SELECT 1 FROM Zona_Mob_Chr WHERE IDmob = ? LIMIT 1"sv, {idMob}).isValid();
}

bool ScriviOpinione(Database& db, Opinione& o)
{
    // A hate is stored as "H", a fear as "F"; an insert writes the new rowid back and an update
    // returns false when no single row changed.
    const QString cmd = o.odio ? QStringLiteral("H") : QStringLiteral("F");
    if (o.id == 0) {
        db.esegui("INSERT INTO Zona_Mob_Chr (IDmob, Cmd, \"Field\", \"Operator\") VALUES (?, ?, ?, ?)"sv,
                  {o.idMob, cmd, o.tipo, o.bersaglio});
        o.id = db.ultimoId();
        return true;
    }
    Query q = db.esegui("UPDATE Zona_Mob_Chr SET IDmob = ?, Cmd = ?, \"Field\" = ?, \"Operator\" = ? WHERE ID = ?"sv,
                        {o.idMob, cmd, o.tipo, o.bersaglio, o.id});
    return q.modificate() == 1;
}

void EliminaOpinione(Database& db, qint64 id)
{
    db.esegui("DELETE FROM Zona_Mob_Chr WHERE ID = ?"sv, {id});
}

QString DescriviOpinione(Database& db, const Opinione& o)
{
    QString bersaglio;
    // The target is shown by kind: a sex or race label, a class label, a mob description, or the
    // bare number for other kinds; kind 3 shows no target, so the text ends with the kind label
    // and a space.
    switch (o.tipo) {
        case 1:
            bersaglio = Vocabolario::Sessi().etichetta(o.bersaglio);
            break;
        case 2:
            bersaglio = Vocabolario::Razze().etichetta(o.bersaglio);
            break;
        case 3:
            break;
        case 4: {
            // The class is stored as a power of two.
            const qint64 b = o.bersaglio;
            // For example 8 is a power of two and countr_zero gives 3, the class label shown; 0, a
            // negative value or 6 give ValoreErrato.
            const bool potenza = b > 0 && (b & (b - 1)) == 0;
            bersaglio =
                potenza ? Vocabolario::Classi().etichetta(std::countr_zero(quint64(b))) : ValoreErrato.toString();
            break;
        }
        case 7:
            bersaglio = DescrizioneMob(db, o.bersaglio);
            break;
        default:
            bersaglio = QString::number(o.bersaglio);
            break;
    }
    // Both prefixes are seven characters wide, so the kind labels line up in a list.
    return (o.odio ? QStringLiteral("ODIO:  ") : QStringLiteral("PAURA: ")) +
           Vocabolario::TipiBersaglio().etichetta(o.tipo) + u' ' + bersaglio;
}

}  // namespace nolk
