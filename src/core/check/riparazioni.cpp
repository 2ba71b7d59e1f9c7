// The repairs the zone check offers. Each one looks again at what it repairs
// before writing: between the check and the click the builder may have
// fixed it by hand, and a repair must never write over that.

#include "check/controllo.h"

#include "rooms/uscite.h"
#include "vocab/colori.h"
#include "vocab/liste.h"

#include <array>

namespace nolk {

namespace {

// The rows a repair may delete, each with its key and the condition that
// makes it an orphan. Only these names ever reach the SQL text.
struct TabellaOrfana {
    QStringView tabella;
    QStringView chiave;
    QStringView orfana;
};
constexpr std::array<TabellaOrfana, 7> TabelleOrfane{{
    {u"RoomExit", u"rowid", u"NOT EXISTS (SELECT 1 FROM Room WHERE Vnum = x.Vnum)"},
    {u"RoomDescr", u"ID", u"NOT EXISTS (SELECT 1 FROM Room WHERE Vnum = x.Vnum)"},
    {u"ObjDescr", u"ID", u"NOT EXISTS (SELECT 1 FROM Obj WHERE Vnum = x.Vnum)"},
    {u"Zona_Door", u"ID", u"NOT EXISTS (SELECT 1 FROM RoomExit WHERE Vnum = x.RoomVnum AND Dir = x.\"Exit\")"},
    {u"Zona_Mob_Cmd", u"ID", u"NOT EXISTS (SELECT 1 FROM Zona_Mob WHERE ID = x.IDmob)"},
    {u"Zona_Mob_Chr", u"ID", u"NOT EXISTS (SELECT 1 FROM Zona_Mob WHERE ID = x.IDmob)"},
    {u"Zona_Obj_Cmd", u"ID",
     u"((x.\"From\" = 'r' AND NOT EXISTS (SELECT 1 FROM Zona_Obj WHERE ID = x.IDobj)) OR (x.\"From\" = 'm' AND NOT "
     u"EXISTS (SELECT 1 FROM Zona_Mob_Cmd WHERE ID = x.IDobj)))"},
}};

// The descriptive texts whose colour a repair may close.
struct TestoColorabile {
    QStringView tabella;
    QStringView colonna;
};
constexpr std::array<TestoColorabile, 11> TestiColorabili{{
    {u"Room", u"Titolo"},
    {u"Room", u"Descr"},
    {u"RoomExit", u"Descr"},
    {u"RoomDescr", u"Testo"},
    {u"ObjDescr", u"Testo"},
    {u"Mob", u"Short"},
    {u"Mob", u"Long"},
    {u"Mob", u"Descr"},
    {u"Obj", u"Short"},
    {u"Obj", u"Long"},
    {u"Obj", u"Action"},
}};

bool EliminaOrfana(Database& db, const Riparazione& r)
{
    for (const TabellaOrfana& t : TabelleOrfane) {
        if (t.tabella != r.tabella)
            continue;
        Query q = db.esegui(QStringLiteral("DELETE FROM \"%1\" AS x WHERE x.%2 = ? AND %3")
                                .arg(t.tabella.toString(), t.chiave.toString(), t.orfana.toString()),
                            {r.id});
        return q.modificate() == 1;
    }
    return false;
}

bool Chiudi(Database& db, const Riparazione& r)
{
    for (const TestoColorabile& t : TestiColorabili) {
        if (t.tabella != r.tabella || t.colonna != r.colonna)
            continue;
        const QString tabella = t.tabella.toString(), colonna = t.colonna.toString();
        const QVariant testo =
            db.valore(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE rowid = ?").arg(colonna, tabella), {r.id});
        if (!testo.isValid() || !ColoreAperto(testo.toString()))
            return false;
        Query q = db.esegui(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(tabella, colonna),
                            {ChiudiColore(testo.toString()), r.id});
        return q.modificate() == 1;
    }
    return false;
}

qint64 ZonaDellaStanza(Database& db, qint64 vnum)
{
    return db.valore(QStringLiteral("SELECT Zona FROM Room WHERE Vnum = ? ORDER BY rowid LIMIT 1"), {vnum})
        .toLongLong();
}

bool AggiungiRitorno(Database& db, const Riparazione& r)
{
    const int indietro = Vocabolario::DirezioneOpposta(r.direzione);
    const std::optional<Uscita> andata = UscitaStanza(db, r.vnum, r.direzione);
    if (indietro < 0 || !andata || andata->vnumUscita != r.destinazione ||
        EsaminaOpposta(db, *andata, r.destinazione) != SituazioneOpposta::DaCreare)
        return false;
    // The exit editor's own "create the exit back": the way back gets the
    // same door, key, words and description, and the same reset state.
    SalvaUscita(db, *andata, ZonaDellaStanza(db, r.vnum), StatoPortaReset(db, r.vnum, r.direzione), r.destinazione,
                AzioneOpposta::Crea);
    return true;
}

bool CopiaPorta(Database& db, const Riparazione& r)
{
    const int indietro = Vocabolario::DirezioneOpposta(r.direzione);
    const std::optional<Uscita> andata = UscitaStanza(db, r.vnum, r.direzione);
    if (indietro < 0 || !andata || andata->vnumUscita != r.destinazione || !(andata->flagPorta & PortaPresente))
        return false;
    std::optional<Uscita> ritorno = UscitaStanza(db, r.destinazione, indietro);
    if (!ritorno || ritorno->vnumUscita != r.vnum)
        return false;
    const int stato = StatoPortaReset(db, r.vnum, r.direzione);
    if (ritorno->flagPorta == andata->flagPorta && ritorno->vnumChiave == andata->vnumChiave &&
        StatoPortaReset(db, r.destinazione, indietro) == stato)
        return false;
    // The first stored row of the pair is the exit the MUD reads.
    db.esegui(QStringLiteral("UPDATE RoomExit SET DoorFlag = ?, VnumKey = ?, Keywords = CASE WHEN TRIM(COALESCE("
                             "Keywords, '')) = '' THEN ? ELSE Keywords END WHERE rowid = (SELECT rowid FROM RoomExit "
                             "WHERE Vnum = ? AND Dir = ? ORDER BY rowid LIMIT 1)"),
              {andata->flagPorta, andata->vnumChiave, andata->paroleChiave, r.destinazione, indietro});
    ImpostaStatoPortaReset(db, ZonaDellaStanza(db, r.destinazione), r.destinazione, indietro, stato);
    return true;
}

}  // namespace

bool ApplicaRiparazione(Database& db, const Riparazione& r)
{
    // The history names a repair by what it does.
    db.azione(QStringLiteral("Controllo dell'area: ") + r.descrizione);
    switch (r.azione) {
        case Riparazione::Azione::EliminaRiga:
            return EliminaOrfana(db, r);
        case Riparazione::Azione::AggiungiUscitaRitorno:
            return AggiungiRitorno(db, r);
        case Riparazione::Azione::CopiaPorta:
            return CopiaPorta(db, r);
        case Riparazione::Azione::ChiudiColore:
            return Chiudi(db, r);
    }
    return false;
}

}  // namespace nolk
