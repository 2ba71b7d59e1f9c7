// The room file.

#include "vocab/liste.h"
#include "vocab/testo.h"
#include "worldfiles/export/interno.h"

#include <QHash>
#include <QVector>

namespace nolk {

using namespace esportazione;

namespace {

// An exit whose target vnum equals this value is written with the wilderness number, X and Y after
// the key; any other target gets none of them.
constexpr qint64 UscitaWilderness = -2;
// Tested on the teleport flags with BitImpostato: when it is set, the room line carries TlpCount
// after the flags, otherwise the count is left out.
constexpr int BitContoAllaRovescia = 1;  // teleport flags: TlpCount is meaningful

// One exit row. The numbers have already been read through the column limits and the texts are as
// stored; the field order follows the exit columns from Dir onward.
struct Uscita {
    qint64 dir, vnumExit, doorFlag, vnumKey, command, wldNumber, wldX, wldY, wldZ;
    QString keywords, descr;
};

// True when every character is a blank, and so also for an empty text. A tab or a line break
// counts as content.
bool SoloSpazi(const QString& s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// Only "E", in either case, is closed by a tilde; any other type, an empty one included, is
// written as an "F" block closed by "}". For example, "e" gives false and "F" or "" give true.
bool ChiusaDaGraffa(const QString& tipo)
{
    return tipo.compare(QLatin1String("E"), Qt::CaseInsensitive) != 0;
}

// The "E"/"F" block of one extra description.
void DescrizioneExtra(FileMondo& f, const Extra& e)
{
    // The one choice sets both the opening letter and the closing line, so the two always agree.
    const bool conTilde = ChiusaDaGraffa(e.tipo);
    // The checks only report: the block is still written, and the run is refused afterwards if
    // anything was reported.
    RegoleExtra(e.keywords, e.testo, e.tipo, f);
    ScriviRiga(conTilde ? u"F" : u"E", f);
    RigaTilde(f, e.keywords);
    // An empty text writes nothing, so an extra without text goes straight from its keywords to
    // the closing line.
    ScriviTesto(e.testo, f);
    ScriviRiga(conTilde ? u"}" : u"~", f);
}

}  // namespace

// The writers read by position in this list: 0 is Vnum, 2 and 3 are title and description, 7 to 11
// the teleport, 15 the special procedure with 16 to 19 its parameters, and 20 the program.
// Reordering it shifts every index used below.
const QString ColonneFileStanze = QStringLiteral(
    "Vnum, Zona, Titolo, Descr, Sector, RoomFlag, RoomFlag2, TlpOn, tlpflag, TlpTIme, TlpVnum, TlpCount, "
    "RiverSpeed, RiverDir, tunnel, Spec, Param1, Param2, Param3, Param4, MUDprg");
// The exit columns by position: 1 is Dir through 9 WldZ, then 10 Keywords and 11 Descr, the same
// order the Uscita fields are filled in.
const QString ColonneFileUscite =
    QStringLiteral("Vnum, Dir, VnumExit, DoorFlag, VnumKey, \"Command\", WldNumber, WldX, WldY, WldZ, Keywords, Descr");
// The positions are 0 Vnum, 1 Keywords, 2 Testo and 3 Tipo, the order in which ExtraInOrdine
// builds each Extra.
const QString ColonneFileExtra = QStringLiteral("Vnum, Keywords, Testo, Tipo");

// Checks a room row without writing anything. The reports go to whatever record the file holds as
// current.
void esportazione::RegoleStanza(const Query& r, const LimitiNumerici& limiti, FileMondo& f)
{
    limiti.controlla(r, f);
    Segnala(f, DifettiStanza(Testo(r, 2), Testo(r, 3)));
    // The reader takes a teleport whose time is negative for one that
    // never fires, and drops it.
    if (limiti.n(r, 7) == 1 && limiti.n(r, 9) < 0)
        f.segnala(QStringLiteral("Tempo del teletrasporto"),
                  QStringLiteral("il valore %1 non e' valido: il tempo di un teletrasporto va da 0 in su, "
                                 "altrimenti non scatta mai")
                      .arg(limiti.n(r, 9)));
    // The program column goes through its own rules, apart from the title and description.
    RegoleMudprog(f, Testo(r, 20));
}

// The description (column 11) is passed before the keywords (column 10), the reverse of their
// column order.
void esportazione::RegoleUscita(const Query& q, const LimitiNumerici& limiti, FileMondo& f)
{
    limiti.controlla(q, f);
    Segnala(f, DifettiUscita(limiti.n(q, 1), Testo(q, 11), Testo(q, 10)));
}

void esportazione::RegoleExtra(const QString& paroleChiave, const QString& testo, const QString& tipo, FileMondo& f)
{
    Segnala(f, DifettiExtradescrizione(paroleChiave, testo, ChiusaDaGraffa(tipo)));
}

// Reads one row ahead, so altra_ always tells whether an unconsumed extra row is waiting.
esportazione::ExtraInOrdine::ExtraInOrdine(Query q) : q_(std::move(q))
{
    altra_ = q_.next();
}

// Needs ascending vnums from its caller, matching the query's order. Rows of lower vnums are
// passed over for good. A repeated vnum writes the kept group again. For example, with extras for
// 10, 12 and 12 and calls for 10, 11, 12 and 12, room 10 gets one block, 11 none, and each 12 two.
void esportazione::ExtraInOrdine::scrivi(FileMondo& f, qint64 vnum)
{
    // primo_ keeps the first call from being taken for a repeat when vnum_ happens to equal it.
    if (primo_ || vnum != vnum_) {
        primo_ = false;
        vnum_ = vnum;
        gruppo_.clear();
        while (altra_ && Numero(q_, 0) < vnum)
            altra_ = q_.next();
        while (altra_ && Numero(q_, 0) == vnum) {
            gruppo_.append({Testo(q_, 1), Testo(q_, 2), Testo(q_, 3)});
            altra_ = q_.next();
        }
    }
    // std::as_const keeps the range-for from detaching the implicitly shared vector.
    for (const Extra& e : std::as_const(gruppo_))
        DescrizioneExtra(f, e);
}

namespace {

// The extra descriptions of `tabella` (its zone in `colonnaZona`), kept in
// `tabellaExtra`; the names are constants of the callers.
ExtraInOrdine LeggiExtra(Database& db, const AmbitoEsportazione& ambito, const QString& tabellaExtra,
                         const QString& tabella, const QString& colonnaZona)
{
    // One column list serves both queries. The zone-limited one finds its vnums through the parent
    // table, and both sort by Vnum then ID so each vnum's group keeps its stored order.
    const QString colonne = QStringLiteral("SELECT %1 FROM %2 ").arg(ColonneFileExtra, tabellaExtra);
    return ExtraInOrdine(
        Seleziona(db, ambito,
                  colonne + QStringLiteral("WHERE Vnum IN (SELECT Vnum FROM %1 WHERE %2 = ?) ORDER BY Vnum, ID")
                                .arg(tabella, colonnaZona),
                  colonne + QStringLiteral("ORDER BY Vnum, ID")));
}

}  // namespace

ExtraInOrdine esportazione::LeggiExtraStanze(Database& db, const AmbitoEsportazione& ambito)
{
    // Rooms keep their zone in "Zona" and objects in "Zone", hence the separate column argument.
    return LeggiExtra(db, ambito, QStringLiteral("RoomDescr"), QStringLiteral("Room"), QStringLiteral("Zona"));
}

ExtraInOrdine esportazione::LeggiExtraOggetti(Database& db, const AmbitoEsportazione& ambito)
{
    return LeggiExtra(db, ambito, QStringLiteral("ObjDescr"), QStringLiteral("Obj"), QStringLiteral("Zone"));
}

void ScriviFileStanze(Database& db, const AmbitoEsportazione& ambito, FileMondo& file)
{
    // The exits come in the rooms' own order (by vnum), so they are taken in
    // step with the rooms, one room's at a time, instead of being gathered
    // for the whole world first.
    const QString colonneUscite = QStringLiteral("SELECT %1 FROM RoomExit ").arg(ColonneFileUscite);
    // The sort by Vnum first matches the rooms' own order, which is what lets the exits be walked
    // forward only once.
    Query q = Seleziona(db, ambito,
                        colonneUscite + QStringLiteral("WHERE Vnum IN (SELECT Vnum FROM Room WHERE Zona = ?) "
                                                       "ORDER BY Vnum, Dir, rowid"),
                        colonneUscite + QStringLiteral("ORDER BY Vnum, Dir, rowid"));
    const LimitiNumerici limitiUscite(q);
    // One exit row is read ahead: altraUscita says whether it is still unconsumed.
    bool altraUscita = q.next();
    QVector<Uscita> uscite;
    qint64 vnumUscite = 0;
    bool primaStanza = true;
    // The exits of `vnum`; a vnum stored twice gets the same exits again, and
    // exits of a vnum no room has are passed over.
    const auto usciteDi = [&](qint64 vnum) -> const QVector<Uscita>& {
        if (!primaStanza && vnum == vnumUscite)
            return uscite;
        primaStanza = false;
        vnumUscite = vnum;
        uscite.clear();
        // Exits of vnums below the current room belong to no written room and are skipped without
        // being checked.
        while (altraUscita && Numero(q, 0) < vnum)
            altraUscita = q.next();
        while (altraUscita && Numero(q, 0) == vnum) {
            // Each exit is checked when it is first read, which happens while its room is the
            // current record, so the reports name the room.
            RegoleUscita(q, limitiUscite, file);
            const auto n = [&](int i) { return limitiUscite.n(q, i); };
            uscite.append({n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9), Testo(q, 10), Testo(q, 11)});
            altraUscita = q.next();
        }
        return uscite;
    };
    ExtraInOrdine extra = LeggiExtraStanze(db, ambito);

    const QString colonne = QStringLiteral("SELECT %1 FROM Room ").arg(ColonneFileStanze);
    Query r = Seleziona(db, ambito, colonne + QStringLiteral("WHERE Zona = ? ORDER BY Vnum, rowid"),
                        colonne + QStringLiteral("ORDER BY Vnum, rowid"));
    // Declared outside the loop so its buffer is reused from room to room.
    QString descrizione;
    const LimitiNumerici limiti(r);
    while (r.next()) {
        const qint64 vnum = Numero(r, 0);
        // Set before the checks and before any text is written, so every report and replacement in
        // this record names this room.
        file.elemento(QStringLiteral("Stanza"), vnum);
        RegoleStanza(r, limiti, file);
        file.aggiungi(u"#");
        file.aggiungi(vnum);
        file.aCapo();
        descrizione = Testo(r, 3);
        RigaTilde(file, Testo(r, 2));

        // The description and its closing "~" are wrapped as one text.
        if (!descrizione.endsWith(u'\n') && !descrizione.endsWith(u'\r'))
            descrizione.append(QLatin1String("\r\n"));
        // "A hall" becomes "A hall\r\n~", while a description already ending in a line break only
        // gets "~", so the tilde always stands on its own line.
        descrizione.append(u'~');
        ScriviTesto(descrizione, file);

        // The room line.
        const qint64 zona = limiti.n(r, 1);
        const qint64 procedura = limiti.n(r, 15);
        const qint64 param[4] = {limiti.n(r, 16), limiti.n(r, 17), limiti.n(r, 18), limiti.n(r, 19)};
        // Three forms: without a procedure only the zone; with a procedure and all four parameters
        // 0, "-1", the zone and the procedure; otherwise "-1", the zone, "-1", the four parameters
        // and then the procedure.
        if (procedura == 0) {
            file.aggiungi(zona);
        } else if (param[0] == 0 && param[1] == 0 && param[2] == 0 && param[3] == 0) {
            file.aggiungi(u"-1");
            Campo(file, zona);
            Campo(file, procedura);
        } else {
            file.aggiungi(u"-1");
            Campo(file, zona);
            file.aggiungi(u" -1");
            for (qint64 p : param)
                Campo(file, p);
            Campo(file, procedura);
        }
        const qint64 flag = limiti.n(r, 5);
        Campo(file, flag);
        // The teleport part comes only when TlpOn is 1: "-1", then time, target vnum and flags,
        // and the count when its bit is set.
        if (limiti.n(r, 7) == 1) {
            const qint64 tlpflag = limiti.n(r, 8);
            file.aggiungi(u" -1");
            Campo(file, limiti.n(r, 9));
            Campo(file, limiti.n(r, 10));
            Campo(file, tlpflag);
            if (BitImpostato(tlpflag, BitContoAllaRovescia))
                Campo(file, limiti.n(r, 11));
        }
        const qint64 settore = limiti.n(r, 4);
        Campo(file, settore);
        // Only sectors 7 and 9 carry the RiverSpeed and RiverDir columns.
        if (settore == 7 || settore == 9) {
            Campo(file, limiti.n(r, 12));
            Campo(file, limiti.n(r, 13));
        }
        if (BitImpostato(flag, BitStanzaTunnel))
            Campo(file, limiti.n(r, 14));
        file.aCapo();

        const qint64 flag2 = limiti.n(r, 6);
        // The "P2" line is written only for a nonzero second flag word.
        if (flag2 != 0) {
            file.aggiungi(u"P2");
            Campo(file, flag2);
            file.aCapo();
        }

        for (const Uscita& u : usciteDi(vnum)) {
            file.aggiungi(u"D");
            file.aggiungi(u.dir);
            file.aCapo();
            // A blank-only or empty description is left out, so the "~" follows the "D" line
            // directly.
            if (!SoloSpazi(u.descr))
                ScriviTesto(u.descr, file);
            ScriviRiga(u"~", file);
            RigaTilde(file, u.keywords);
            file.aggiungi(u.doorFlag);
            Campo(file, u.vnumKey);
            Campo(file, u.vnumExit);
            if (u.vnumExit == UscitaWilderness) {
                Campo(file, u.wldNumber);
                Campo(file, u.wldX);
                Campo(file, u.wldY);
            }
            Campo(file, u.command);
            // WldZ is written only when positive, and after the command rather than with the other
            // wilderness values.
            if (u.wldZ > 0)
                Campo(file, u.wldZ);
            file.aCapo();
        }
        // Extras follow the exits, then "S" ends the room and its program comes last.
        extra.scrivi(file, vnum);
        ScriviRiga(u"S", file);
        Mudprog(file, Testo(r, 20));
    }
    // Clears the current record so nothing written later is reported against the last room.
    file.nessunElemento();
    // The closing "$~" line is written only when exporting all zones.
    if (ambito.tutteLeZone)
        ScriviRiga(u"$~", file);
}

}  // namespace nolk
