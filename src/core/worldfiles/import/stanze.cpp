/*
 * Reads room records from a world file and writes each one as rows of Room, RoomExit and
 * RoomDescr. ImportaFileStanze walks the records with ProssimoRecord and parses each into a
 * Stanza, in this order: title, ~-ended description, the room line through LeggiRigaStanza, an
 * optional P2 line, D exits through LeggiUscita and E/F extra descriptions up to S, then an
 * optional mudprog. It hands each Stanza to a single ScritturaStanze. ScritturaStanze prepares its
 * statements once per read. When a vnum already sits in any of the three tables, it deletes the
 * old rows before inserting, so a room is replaced whole.
 */
#include "vocab/testo.h"
#include "worldfiles/import/comune.h"

#include <QList>
#include <array>

namespace nolk {

using namespace importazione;

namespace {

// One exit as parsed from a D block. presente tells a written exit from an untouched slot of
// Stanza::uscite, and Salva writes only the slots with presente set. The wld fields are filled
// only by the four- or five-value form of the door line.
struct Uscita {
    bool presente = false;
    QString descr;
    QString keywords;
    qint64 doorFlag = 0;
    qint64 vnumKey = 0;
    qint64 vnumExit = 0;
    qint64 command = 0;
    qint64 wldNumber = 0;
    qint64 wldX = 0;
    qint64 wldY = 0;
    qint64 wldZ = 0;
};

// A whole room record, held in memory until Salva writes it. Fields the file leaves out keep their
// zero defaults, and those defaults are what Salva stores.
struct Stanza {
    qint64 vnum = 0;
    QString titolo;
    QString descr;
    qint64 zona = 0;
    // Spec, read only when the room line starts with -1; otherwise it stays 0.
    qint64 procedura = 0;
    // Param1..Param4, read only when Spec is itself preceded by a second -1.
    std::array<qint64, 4> param{};
    qint64 roomFlag = 0;
    qint64 roomFlag2 = 0;
    // Set by a -1 where the sector would stand; Salva still drops the teleport when tlpTime is
    // below 0.
    bool teletrasporto = false;
    qint64 tlpTime = 0;
    qint64 tlpVnum = 0;
    qint64 tlpFlag = 0;
    // Read only when BitImpostato reports bit 1 of tlpFlag; Salva applies the same test before
    // storing it.
    qint64 tlpCount = 0;
    qint64 sector = 0;
    qint64 riverSpeed = 0;
    qint64 riverDir = 0;
    qint64 tunnel = 0;
    // Indexed by the digit of the D token, 0..5.
    std::array<Uscita, 6> uscite;
    QList<DescrizioneExtra> extra;
    // Starts as an empty, non-null QString and stays so unless a line starting with '>' follows
    // the S.
    QString mudprog = QStringLiteral("");
};

// The room line: zone (with the special procedure behind a -1), flags, the
// teleport behind a -1 where the sector would stand, the sector, the current
// of the water sectors and the tunnel capacity.
void LeggiRigaStanza(LettoreMondo& l, Stanza& s)
{
    QString t = l.Parola();
    if (t.isEmpty())
        throw ErroreFileMondo{FineNelRecord};
    // Worked example: "-1 30 -1 1 2 3 4 12 0 5" gives zona 30, Param1..4 = 1..4, procedura 12,
    // roomFlag 0 and sector 5. "30 0 5" gives zona 30, roomFlag 0 and sector 5, with procedura and
    // params left at 0.
    if (t == u"-1") {
        s.zona = NumeroSullaRiga(l, Colonna("Room", "Zona"), QStringLiteral("Zona"));
        t = l.ParolaSullaRiga(QStringLiteral("Spec"));
        if (t == u"-1") {
            // All four params are range-checked against the Param1 column; only the field label
            // changes with the index.
            for (int i = 0; i < 4; ++i)
                s.param[i] = NumeroSullaRiga(l, Colonna("Room", "Param1"), QStringLiteral("Param%1").arg(i + 1));
            t = l.ParolaSullaRiga(QStringLiteral("Spec"));
        }
        s.procedura = Intero(t, Colonna("Room", "Spec"), QStringLiteral("Spec"));
    } else {
        s.zona = Intero(t, Colonna("Room", "Zona"), QStringLiteral("Zona"));
    }
    s.roomFlag = NumeroSullaRiga(l, Colonna("Room", "RoomFlag"), QStringLiteral("RoomFlag"));
    t = l.ParolaSullaRiga(QStringLiteral("Sector"));
    // Example: "0 -1 10 3001 0 5" after the zone sets a teleport with time 10, target 3001 and
    // flag 0, reads no count because bit 1 is not set, then reads sector 5.
    if (t == u"-1") {
        s.teletrasporto = true;
        s.tlpTime = NumeroSullaRiga(l, Colonna("Room", "TlpTIme"), QStringLiteral("TlpTIme"));
        s.tlpVnum = NumeroSullaRiga(l, Colonna("Room", "TlpVnum"), QStringLiteral("TlpVnum"));
        s.tlpFlag = NumeroSullaRiga(l, Colonna("Room", "tlpflag"), QStringLiteral("tlpflag"));
        if (BitImpostato(s.tlpFlag, 1))
            s.tlpCount = NumeroSullaRiga(l, Colonna("Room", "TlpCount"), QStringLiteral("TlpCount"));
        t = l.ParolaSullaRiga(QStringLiteral("Sector"));
    }
    s.sector = Intero(t, Colonna("Room", "Sector"), QStringLiteral("Sector"));
    // The current belongs to the water sectors as the file spells them: a
    // sector written "07" carries no current.
    if (t == u"7" || t == u"9") {
        // Speed and direction are each optional. A line that ends after the sector leaves both at
        // 0, and a single extra value sets only the speed.
        if (!l.bufferVuoto())
            s.riverSpeed = NumeroSullaRiga(l, Colonna("Room", "RiverSpeed"), QStringLiteral("RiverSpeed"));
        if (!l.bufferVuoto())
            s.riverDir = NumeroSullaRiga(l, Colonna("Room", "RiverDir"), QStringLiteral("RiverDir"));
    }
    // Tunnel capacity is read for any sector when a value remains, but Salva stores it only when
    // roomFlag has bit 8.
    if (!l.bufferVuoto())
        s.tunnel = NumeroSullaRiga(l, Colonna("Room", "tunnel"), QStringLiteral("tunnel"));
}

// The caller passes only words starting with D, so only the length and the second character are
// checked; "D3" gives 3.
int Direzione(const QString& parola)
{
    // "D" and one digit 0..5: "D7" or "D10" name no direction, and a guess
    // would put the exit on the wrong side of the room.
    if (parola.size() == 2 && parola[1] >= u'0' && parola[1] <= u'5')
        return parola[1].unicode() - u'0';
    throw ErroreFileMondo{QStringLiteral("Direzione dell'uscita non valida: \"%1\"").arg(parola)};
}

// Parses one D block: a ~-ended description, a keyword line, then the door line, whose first three
// numbers are DoorFlag, VnumKey and VnumExit.
void LeggiUscita(LettoreMondo& l, Stanza& s, const QString& parola)
{
    // The direction is validated before anything is read, so a bad D token fails before the block
    // is consumed.
    const int dir = Direzione(parola);
    Uscita u;
    u.presente = true;
    u.descr = l.TestoMultiriga(u'~', QStringLiteral("descrizione dell'uscita"), LettoreMondo::FineTesto::RigaVuotaFinale);
    u.keywords = l.TestoRiga(QStringLiteral("parole chiave dell'uscita"));
    u.doorFlag = PrimoNumero(l, Colonna("RoomExit", "DoorFlag"), QStringLiteral("DoorFlag"));
    u.vnumKey = NumeroSullaRiga(l, Colonna("RoomExit", "VnumKey"), QStringLiteral("VnumKey"));
    u.vnumExit = NumeroSullaRiga(l, Colonna("RoomExit", "VnumExit"), QStringLiteral("VnumExit"));
    // What follows VnumExit is told apart by how many values the line holds:
    // the command alone, the command and a level, or the wilderness number
    // and coordinates, the command and optionally the level.
    QStringList resto;
    // Collects every token left on the door line, so that their count can pick the layout below.
    while (!l.bufferVuoto())
        resto << l.LeggiParola();
    const auto valore = [&](int i, Intervallo intervallo, const char* campo) {
        return Intero(resto[i], intervallo, QString::fromLatin1(campo));
    };
    // Examples: "5" gives command 5; "5 2" gives command 5 and WldZ 2; "7 10 20 5" gives WldNumber
    // 7, WldX 10, WldY 20 and command 5; a fifth value adds WldZ. Three values, or six or more,
    // are refused.
    switch (resto.size()) {
        case 0:
            break;
        case 1:
            u.command = valore(0, Colonna("RoomExit", "Command"), "Command");
            break;
        case 2:
            u.command = valore(0, Colonna("RoomExit", "Command"), "Command");
            u.wldZ = valore(1, Colonna("RoomExit", "WldZ"), "WldZ");
            break;
        case 4:
        case 5:
            u.wldNumber = valore(0, Colonna("RoomExit", "WldNumber"), "WldNumber");
            u.wldX = valore(1, Colonna("RoomExit", "WldX"), "WldX");
            u.wldY = valore(2, Colonna("RoomExit", "WldY"), "WldY");
            u.command = valore(3, Colonna("RoomExit", "Command"), "Command");
            if (resto.size() == 5)
                u.wldZ = valore(4, Colonna("RoomExit", "WldZ"), "WldZ");
            break;
        default:
            throw ErroreFileMondo{
                QStringLiteral("Riga della porta con %1 valori dopo VnumExit: ne sono ammessi 0, 1, 2, 4 o 5")
                    .arg(resto.size())};
    }
    // A second exit of the same direction replaces the first: one exit per
    // direction.
    s.uscite[dir] = u;
}

// Holds the prepared statements for one import run and is reused for every room. presenti_ is
// built over the union of the vnums found in Room, RoomExit and RoomDescr.
class ScritturaStanze {
public:
    explicit ScritturaStanze(Database& db)
        : db_(db),
          zone_(db),
          presenti_(db, QStringLiteral("SELECT Vnum FROM Room UNION SELECT Vnum FROM RoomExit UNION SELECT Vnum FROM "
                                       "RoomDescr")),
          cancellaStanza_(db.prepara(QStringLiteral("DELETE FROM Room WHERE Vnum = ?"))),
          cancellaUscite_(db.prepara(QStringLiteral("DELETE FROM RoomExit WHERE Vnum = ?"))),
          cancellaExtra_(db.prepara(QStringLiteral("DELETE FROM RoomDescr WHERE Vnum = ?"))),
          aggiungiStanza_(db.prepara(QStringLiteral(
              "INSERT INTO Room (Vnum, Titolo, Descr, Zona, Sector, RoomFlag, RoomFlag2, TlpOn, TlpTIme, tlpflag, "
              "TlpCount, TlpVnum, RiverSpeed, RiverDir, tunnel, Spec, Param1, Param2, Param3, Param4, MUDprg) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
          aggiungiUscita_(db.prepara(QStringLiteral(
              "INSERT INTO RoomExit (Vnum, Dir, DoorFlag, VnumExit, VnumKey, Descr, Keywords, \"Command\", Normale, "
              "WldNumber, WldX, WldY, WldZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
          aggiungiExtra_(
              db.prepara(QStringLiteral("INSERT INTO RoomDescr (Vnum, Keywords, Testo, Tipo) VALUES (?, ?, ?, ?)")))
    {
    }

    void Salva(const Stanza& s, Contesto& c)
    {
        // The room's zone goes to zone_.Assicura, together with c.esito, before any row of the
        // room is written.
        zone_.Assicura(s.zona, c.esito);
        // The record is the whole room: its exits and extra descriptions go
        // with the old row, or reading a file twice would double them.
        if (presenti_.Presente(s.vnum)) {
            db_.esegui(cancellaStanza_, {s.vnum});
            db_.esegui(cancellaUscite_, {s.vnum});
            db_.esegui(cancellaExtra_, {s.vnum});
        }
        // A teleport that never fires (time -1 or less) is no teleport.
        const bool tlp = s.teletrasporto && s.tlpTime > -1;
        // Teleport columns are zeroed unless tlp holds, and TlpCount also needs bit 1 of tlpFlag.
        // tunnel is stored only when roomFlag has bit 8. The values follow the column order of
        // aggiungiStanza_.
        db_.esegui(aggiungiStanza_, {s.vnum,
                                     s.titolo,
                                     s.descr,
                                     s.zona,
                                     s.sector,
                                     s.roomFlag,
                                     s.roomFlag2,
                                     tlp ? 1 : 0,
                                     tlp ? s.tlpTime : 0,
                                     tlp ? s.tlpFlag : 0,
                                     tlp && BitImpostato(s.tlpFlag, 1) ? s.tlpCount : 0,
                                     tlp ? s.tlpVnum : 0,
                                     s.riverSpeed,
                                     s.riverDir,
                                     BitImpostato(s.roomFlag, 8) ? s.tunnel : 0,
                                     s.procedura,
                                     s.param[0],
                                     s.param[1],
                                     s.param[2],
                                     s.param[3],
                                     s.mudprog});
        for (int dir = 0; dir < 6; ++dir) {
            const Uscita& u = s.uscite[dir];
            if (!u.presente)
                continue;
            // VnumExit -2 marks a wilderness exit: it gets Normale 0 and keeps WldNumber, WldX and
            // WldY. Any other exit gets Normale 1 and zeros for those three. WldZ is written as
            // read in both cases.
            const bool selvaggia = u.vnumExit == -2;
            db_.esegui(aggiungiUscita_, {s.vnum, dir, u.doorFlag, u.vnumExit, u.vnumKey, u.descr, u.keywords, u.command,
                                         selvaggia ? 0 : 1, selvaggia ? u.wldNumber : 0, selvaggia ? u.wldX : 0,
                                         selvaggia ? u.wldY : 0, u.wldZ});
        }
        for (const DescrizioneExtra& e : s.extra)
            db_.esegui(aggiungiExtra_, {s.vnum, e.keywords, e.testo, e.tipo});
        // One record is counted per room, after all of its rows are written.
        ++c.esito.record;
    }

private:
    Database& db_;
    ZoneMancanti zone_;
    VnumPresenti presenti_;
    Query cancellaStanza_;
    Query cancellaUscite_;
    Query cancellaExtra_;
    Query aggiungiStanza_;
    Query aggiungiUscita_;
    Query aggiungiExtra_;
};

}  // namespace

EsitoImportazione ImportaFileStanze(QIODevice& file, const QString& nomeFile, Database& db,
                                    const Avanzamento& avanzamento)
{
    // The writer is built inside the callback, so its statements are prepared once and serve every
    // record of the file.
    return Leggi(file, nomeFile, avanzamento, [&](LettoreMondo& l, Contesto& c) {
        ScritturaStanze scrittura(db);
        // ProssimoRecord yields each record's vnum and returns an empty optional when no record is
        // left, which ends the loop.
        while (const std::optional<qint64> vnum = ProssimoRecord(l, c, true)) {
            Stanza s;
            s.vnum = *vnum;
            s.titolo = l.TestoRiga(QStringLiteral("titolo"));
            s.descr = l.TestoMultiriga(u'~', QStringLiteral("descrizione"), LettoreMondo::FineTesto::RigaVuotaFinale);
            LeggiRigaStanza(l, s);
            QString t = l.Parola();
            // P2 is optional and is recognised only as the first word after the room line.
            if (t == u"P2") {
                s.roomFlag2 = NumeroSullaRiga(l, Colonna("Room", "RoomFlag2"), QStringLiteral("RoomFlag2"));
                t = l.Parola();
            }
            // Exits and extras may come in any order and number until a word starting with S.
            // Running out of input here is an error, because the record is unfinished.
            for (;;) {
                if (t.isEmpty())
                    throw ErroreFileMondo{FineNelRecord};
                const QChar lettera = t[0];
                if (lettera == u'S')
                    break;
                if (lettera == u'D')
                    LeggiUscita(l, s, t);
                else if (lettera == u'E' || lettera == u'F')
                    s.extra << LeggiDescrizioneExtra(l, lettera);
                else
                    throw ErroreFileMondo{QStringLiteral("Riga inattesa nella stanza: \"%1\"").arg(t)};
                t = l.Parola();
            }
            // The word after S is always put back with Rimetti. A word starting with '>' is then
            // read whole by TestoMudprog; any other word stays in the reader for the next
            // ProssimoRecord.
            t = l.Parola();
            if (!t.isEmpty()) {
                l.Rimetti(t);
                if (t.startsWith(u'>'))
                    s.mudprog = l.TestoMudprog();
            }
            scrittura.Salva(s, c);
        }
    });
}

}  // namespace nolk
