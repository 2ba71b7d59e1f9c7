// The zone file: one header per zone and its reset commands.

#include "worldfiles/export/interno.h"
#include "worldfiles/import/comune.h"

#include <QHash>
#include <QVector>

namespace nolk {

using namespace esportazione;

namespace {

// A Max equal to this value marks a percentage repop: the row then also writes its count and its
// list of percentages.
constexpr qint64 RepopPercentuale = -100;

struct Contenuto {  // an object put inside a loaded container
    qint64 objVnum, max, contenitore, quanti;
    QString repop;
};

struct Equipaggiamento {  // an object given to or worn by a placed mob
    qint64 id, objVnum, max, eqPos, quanti;
    QString cmd, repop;
};

struct Opinione {
    QString cmd;
    qint64 campo, operatore;
};

struct CaricoMob {
    qint64 id, mobVnum, max, stanza;
};

struct CaricoOggetto {
    qint64 id, objVnum, max, stanza, maxStanza, quanti;
    QString repop;
};

struct Porta {
    qint64 stanza, uscita, stato;
};

// Writes nothing unless Max is the percentage marker. In that case it writes the count and then
// the stored text unchanged, so a Max of -100, a count of 2 and "50 30" add 2 followed by "50 30".
void ParteRepop(FileMondo& f, qint64 max, qint64 quanti, const QString& repop)
{
    if (max != RepopPercentuale)
        return;
    Campo(f, quanti);
    f.aggiungi(u" ");
    f.aggiungi(repop);
}

// The "P 1" line of a contained object: object vnum, Max, container vnum, and the repop part when
// Max asks for it.
void RigaContenuto(FileMondo& f, const Contenuto& c)
{
    f.aggiungi(u"P 1");
    Campo(f, c.objVnum);
    Campo(f, c.max);
    Campo(f, c.contenitore);
    ParteRepop(f, c.max, c.quanti, c.repop);
    f.aCapo();
}

// Checks the numbers of a reset row against their columns' ranges, reported
// against the zone in column `colonnaZona` (the last one when omitted).
void ControllaRiga(const Query& q, const LimitiNumerici& limiti, FileMondo& f, int colonnaZona = -1)
{
    // For example, a seven-column row takes its zone from column 6. The current record is set and
    // cleared around the check, so the reports name the zone and leave no record current
    // afterwards.
    f.elemento(QStringLiteral("Zona"), Numero(q, colonnaZona < 0 ? q.colonne() - 1 : colonnaZona));
    limiti.controlla(q, f);
    f.nessunElemento();
}

// A reset row's command letter: one of `ammesse`, whatever its case, written
// in capitals as the server and the reader expect it.
QString Comando(const QString& cmd, QStringView ammesse, FileMondo& f, qint64 zona)
{
    // The capital form is returned even when it is refused: "h" gives "H" and is accepted, while
    // "hx" is reported and written as "HX". Either way a report refuses the run.
    const QString maiuscolo = cmd.toUpper();
    if (maiuscolo.size() != 1 || !ammesse.contains(maiuscolo.front())) {
        f.elemento(QStringLiteral("Zona"), zona);
        f.segnala(QStringLiteral("Comando"),
                  QStringLiteral("\"%1\" non e' uno dei comandi %2").arg(cmd, ammesse.toString()));
        f.nessunElemento();
    }
    return maiuscolo;
}

// Percentage repop: the count and that many numbers, as the reader takes
// them back.
void ControllaPercentuali(qint64 max, qint64 quanti, const QString& repop, FileMondo& f, qint64 zona)
{
    if (max != RepopPercentuale)
        return;
    f.elemento(QStringLiteral("Zona"), zona);
    // Reports what the text rules find in the percentages as a list of words.
    const QStringList difetti = DifettiTesto(repop, FormaTesto::Parole);
    for (const QString& motivo : difetti)
        f.segnala(QStringLiteral("Percentuali di repop"), motivo);
    const QStringList valori = repop.split(u' ', Qt::SkipEmptyParts);
    // The count must equal the number of words: a count of 3 with "50 30" fails here.
    bool numeri = quanti == valori.size();
    // Each word must start with a number as the reader's own LeggiNumeroIniziale sees it.
    for (const QString& v : valori)
        numeri = numeri && importazione::LeggiNumeroIniziale(v).valido;
    // The count and number fault is reported only when the text had no other fault, so one bad
    // text is not reported twice.
    if (!numeri && difetti.isEmpty())
        f.segnala(QStringLiteral("Percentuali di repop"),
                  QStringLiteral("\"%1\" non sono %2 numeri separati da un blank").arg(repop).arg(quanti));
    f.nessunElemento();
}

// Container rows keyed by the ID of the load that holds them, in stored order.
QHash<qint64, QVector<Contenuto>> LeggiContenuti(Query q, FileMondo& f)
{
    // Grouped by the IDobj of column 0. The zone sits in the last column, the one ControllaRiga
    // falls back to.
    QHash<qint64, QVector<Contenuto>> r;
    const LimitiNumerici limiti(q);
    while (q.next()) {
        ControllaRiga(q, limiti, f);
        const qint64 zona = Numero(q, 6);
        ControllaPercentuali(Numero(q, 2), Numero(q, 4), Testo(q, 5), f, zona);
        r[Numero(q, 0)].append({Numero(q, 1), Numero(q, 2), Numero(q, 3), Numero(q, 4), Testo(q, 5)});
    }
    return r;
}

}  // namespace

void ScriviFileZone(Database& db, const AmbitoEsportazione& ambito, FileMondo& file)
{
    // Every reset table is read once for the whole scope and grouped by the
    // key its parent is found by; rows keep their stored order (ascending ID).
    QHash<qint64, QVector<CaricoMob>> mob;
    {
        // Column 0 is the zone, which is why ControllaRiga is told to read the zone there.
        Query q = Seleziona(db, ambito,
                            QStringLiteral("SELECT ZoneNumber, ID, MobVnum, \"Max\", RoomVnum FROM Zona_Mob "
                                           "WHERE ZoneNumber = ? ORDER BY ID"),
                            QStringLiteral("SELECT ZoneNumber, ID, MobVnum, \"Max\", RoomVnum FROM Zona_Mob "
                                           "ORDER BY ID"));
        const LimitiNumerici limiti(q);
        while (q.next()) {
            ControllaRiga(q, limiti, file, 0);
            // Mob loads are grouped by zone number. Their ID is the key that the opinion and
            // equipment rows are grouped by.
            mob[Numero(q, 0)].append({Numero(q, 1), Numero(q, 2), Numero(q, 3), Numero(q, 4)});
        }
    }
    QHash<qint64, QVector<Opinione>> opinioni;
    {
        // The all-zones query finds the zone with a subquery instead of a join, so a row whose
        // IDmob matches no Zona_Mob row is still read and checked.
        Query q = Seleziona(
            db, ambito,
            QStringLiteral("SELECT c.IDmob, c.Cmd, c.\"Field\", c.\"Operator\", m.ZoneNumber FROM Zona_Mob_Chr c "
                           "JOIN Zona_Mob m ON m.ID = c.IDmob WHERE m.ZoneNumber = ? ORDER BY c.ID"),
            QStringLiteral("SELECT IDmob, Cmd, \"Field\", \"Operator\", "
                           "(SELECT ZoneNumber FROM Zona_Mob WHERE ID = IDmob) FROM Zona_Mob_Chr ORDER BY ID"));
        const LimitiNumerici limiti(q);
        while (q.next()) {
            ControllaRiga(q, limiti, file);
            // Grouped by IDmob. An opinion's command must be "H" or "F".
            opinioni[Numero(q, 0)].append(
                {Comando(Testo(q, 1), u"HF", file, Numero(q, 4)), Numero(q, 2), Numero(q, 3)});
        }
    }
    QHash<qint64, QVector<Equipaggiamento>> equipaggiamento;
    {
        Query q = Seleziona(
            db, ambito,
            QStringLiteral("SELECT c.IDmob, c.ID, c.ObjVnum, c.\"Max\", c.EqPos, c.quanti_parametri, c.Cmd, "
                           "c.repop_percent, m.ZoneNumber FROM Zona_Mob_Cmd c JOIN Zona_Mob m "
                           "ON m.ID = c.IDmob WHERE m.ZoneNumber = ? ORDER BY c.ID"),
            QStringLiteral("SELECT IDmob, ID, ObjVnum, \"Max\", EqPos, quanti_parametri, Cmd, repop_percent, "
                           "(SELECT ZoneNumber FROM Zona_Mob WHERE ID = IDmob) FROM Zona_Mob_Cmd ORDER BY ID"));
        const LimitiNumerici limiti(q);
        while (q.next()) {
            ControllaRiga(q, limiti, file);
            const qint64 zona = Numero(q, 8);
            ControllaPercentuali(Numero(q, 3), Numero(q, 5), Testo(q, 7), file, zona);
            // Grouped by IDmob. A mob's object command must be "E" or "G", and its own ID is the
            // key of its containers.
            equipaggiamento[Numero(q, 0)].append({Numero(q, 1), Numero(q, 2), Numero(q, 3), Numero(q, 4), Numero(q, 5),
                                                  Comando(Testo(q, 6), u"EG", file, zona), Testo(q, 7)});
        }
    }
    // The values of the "From" column that separate container rows under a mob's objects from
    // those under objects loaded in rooms.
    const QString sulMob = QStringLiteral("m");
    const QString inStanza = QStringLiteral("r");
    // The query is run with db.esegui directly because the zone-limited form needs two parameters,
    // the origin and the zone.
    const QHash<qint64, QVector<Contenuto>> contenutiMob = LeggiContenuti(
        ambito.tutteLeZone
            ? db.esegui(QStringLiteral("SELECT IDobj, ObjVnum, \"Max\", ContenitoreVnum, quanti_parametri, "
                                       "repop_percent, (SELECT m.ZoneNumber FROM Zona_Mob_Cmd c JOIN Zona_Mob m "
                                       "ON m.ID = c.IDmob WHERE c.ID = IDobj) FROM Zona_Obj_Cmd WHERE \"From\" = ? "
                                       "ORDER BY ID"),
                        {sulMob})
            : db.esegui(QStringLiteral("SELECT p.IDobj, p.ObjVnum, p.\"Max\", p.ContenitoreVnum, "
                                       "p.quanti_parametri, p.repop_percent, m.ZoneNumber FROM Zona_Obj_Cmd p "
                                       "JOIN Zona_Mob_Cmd c ON c.ID = p.IDobj JOIN Zona_Mob m ON m.ID = c.IDmob "
                                       "WHERE p.\"From\" = ? AND m.ZoneNumber = ? ORDER BY p.ID"),
                        {sulMob, ambito.zona}),
        file);
    QHash<qint64, QVector<CaricoOggetto>> oggetti;
    {
        Query q =
            Seleziona(db, ambito,
                      QStringLiteral("SELECT ZoneNumber, ID, ObjVnum, \"Max\", RoomVnum, MaxRoom, quanti_parametri, "
                                     "repop_percent FROM Zona_Obj WHERE ZoneNumber = ? ORDER BY ID"),
                      QStringLiteral("SELECT ZoneNumber, ID, ObjVnum, \"Max\", RoomVnum, MaxRoom, quanti_parametri, "
                                     "repop_percent FROM Zona_Obj ORDER BY ID"));
        const LimitiNumerici limiti(q);
        while (q.next()) {
            ControllaRiga(q, limiti, file, 0);
            ControllaPercentuali(Numero(q, 3), Numero(q, 6), Testo(q, 7), file, Numero(q, 0));
            // Grouped by zone. Each load's ID is the key of the room containers read next.
            oggetti[Numero(q, 0)].append(
                {Numero(q, 1), Numero(q, 2), Numero(q, 3), Numero(q, 4), Numero(q, 5), Numero(q, 6), Testo(q, 7)});
        }
    }
    const QHash<qint64, QVector<Contenuto>> contenutiStanza = LeggiContenuti(
        ambito.tutteLeZone
            ? db.esegui(QStringLiteral("SELECT IDobj, ObjVnum, \"Max\", ContenitoreVnum, quanti_parametri, "
                                       "repop_percent, (SELECT ZoneNumber FROM Zona_Obj WHERE ID = IDobj) "
                                       "FROM Zona_Obj_Cmd WHERE \"From\" = ? ORDER BY ID"),
                        {inStanza})
            : db.esegui(QStringLiteral("SELECT p.IDobj, p.ObjVnum, p.\"Max\", p.ContenitoreVnum, "
                                       "p.quanti_parametri, p.repop_percent, o.ZoneNumber FROM Zona_Obj_Cmd p "
                                       "JOIN Zona_Obj o ON o.ID = p.IDobj "
                                       "WHERE p.\"From\" = ? AND o.ZoneNumber = ? ORDER BY p.ID"),
                        {inStanza, ambito.zona}),
        file);
    // Door states follow the rooms of the zone, whatever zone the door row
    // itself names.
    QHash<qint64, QVector<Porta>> porte;
    {
        // Grouped by the room's zone (r.Zona), so a door row follows its room's zone.
        Query q = Seleziona(db, ambito,
                            QStringLiteral("SELECT r.Zona, r.Vnum, d.\"Exit\", d.stato FROM Room r "
                                           "JOIN Zona_Door d ON d.RoomVnum = r.Vnum WHERE r.Zona = ? "
                                           "ORDER BY r.Vnum, r.rowid, d.ID"),
                            QStringLiteral("SELECT r.Zona, r.Vnum, d.\"Exit\", d.stato FROM Room r "
                                           "JOIN Zona_Door d ON d.RoomVnum = r.Vnum ORDER BY r.Vnum, r.rowid, d.ID"));
        const LimitiNumerici limiti(q);
        while (q.next()) {
            ControllaRiga(q, limiti, file, 0);
            porte[Numero(q, 0)].append({Numero(q, 1), Numero(q, 2), Numero(q, 3)});
        }
    }

    // With all zones, the headers come sorted by zone number, and rowid keeps a duplicated number
    // in stored order.
    Query z = Seleziona(db, ambito,
                        QStringLiteral("SELECT \"Number\", Name, Author, Difficulty, NDifficulty, MobOutRange, "
                                       "Max_Access_Lvl, Civilized, ResetTime, ResetMode, WldNum, WldX, WldY, "
                                       "WldZ FROM Zona WHERE \"Number\" = ? ORDER BY rowid"),
                        QStringLiteral("SELECT \"Number\", Name, Author, Difficulty, NDifficulty, MobOutRange, "
                                       "Max_Access_Lvl, Civilized, ResetTime, ResetMode, WldNum, WldX, WldY, "
                                       "WldZ FROM Zona ORDER BY \"Number\", rowid"));
    // Empty defaults for value() when a zone or load has no rows of that kind.
    const QVector<CaricoMob> nessunMob;
    const QVector<Opinione> nessunaOpinione;
    const QVector<Equipaggiamento> nessunOggettoSulMob;
    const QVector<Contenuto> nessunContenuto;
    const QVector<CaricoOggetto> nessunOggetto;
    const QVector<Porta> nessunaPorta;
    const LimitiNumerici limiti(z);
    while (z.next()) {
        const qint64 numero = Numero(z, 0);
        file.elemento(QStringLiteral("Zona"), numero);
        // The numbers are checked while the zone is current, so the reports name it.
        limiti.controlla(z, file);
        file.aggiungi(u"#");
        file.aggiungi(numero);
        file.aCapo();
        // Name, author and difficulty are checked together and then written as three tilde lines.
        Segnala(file, DifettiZona(Testo(z, 1), Testo(z, 2), Testo(z, 3)));
        RigaTilde(file, Testo(z, 1));
        RigaTilde(file, Testo(z, 2));
        RigaTilde(file, Testo(z, 3));
        // NDifficulty through ResetMode, each followed by a blank.
        for (int i = 4; i <= 9; ++i) {
            file.aggiungi(Numero(z, i));
            file.aggiungi(u" ");
        }
        const qint64 wld[4] = {Numero(z, 10), Numero(z, 11), Numero(z, 12), Numero(z, 13)};
        // The four wilderness values are written only when any of them is nonzero. When all are 0
        // the line ends after ResetMode and its trailing blank.
        if (wld[0] != 0 || wld[1] != 0 || wld[2] != 0 || wld[3] != 0) {
            file.aggiungi(wld[0]);
            for (int i = 1; i < 4; ++i)
                Campo(file, wld[i]);
        }
        file.aCapo();

        // Each mob load is followed by its opinions and then its objects, each object with its
        // containers. Room objects come next, then doors, and "S" closes the zone.
        for (const CaricoMob& m : mob.value(numero, nessunMob)) {
            file.aggiungi(u"M 0");
            Campo(file, m.mobVnum);
            Campo(file, m.max);
            Campo(file, m.stanza);
            file.aCapo();
            for (const Opinione& o : opinioni.value(m.id, nessunaOpinione)) {
                file.aggiungi(o.cmd);
                file.aggiungi(u" 1");
                Campo(file, o.campo);
                Campo(file, o.operatore);
                file.aCapo();
            }
            for (const Equipaggiamento& e : equipaggiamento.value(m.id, nessunOggettoSulMob)) {
                file.aggiungi(e.cmd);
                file.aggiungi(u" 1");
                Campo(file, e.objVnum);
                Campo(file, e.max);
                // Only "E" carries the wear position; "G" goes from Max straight to the repop
                // part. The comparison works on the capital letter that Comando returned.
                if (e.cmd == u"E")
                    Campo(file, e.eqPos);
                ParteRepop(file, e.max, e.quanti, e.repop);
                file.aCapo();
                for (const Contenuto& c : contenutiMob.value(e.id, nessunContenuto))
                    RigaContenuto(file, c);
            }
        }
        // The "O 0" line: object vnum, Max, room and MaxRoom, then the repop part, with the
        // containers filled at that load.
        for (const CaricoOggetto& o : oggetti.value(numero, nessunOggetto)) {
            file.aggiungi(u"O 0");
            Campo(file, o.objVnum);
            Campo(file, o.max);
            Campo(file, o.stanza);
            Campo(file, o.maxStanza);
            ParteRepop(file, o.max, o.quanti, o.repop);
            file.aCapo();
            for (const Contenuto& c : contenutiStanza.value(o.id, nessunContenuto))
                RigaContenuto(file, c);
        }
        // One "D 0" line per door state: room, exit and state.
        for (const Porta& p : porte.value(numero, nessunaPorta)) {
            file.aggiungi(u"D 0");
            Campo(file, p.stanza);
            Campo(file, p.uscita);
            Campo(file, p.stato);
            file.aCapo();
        }
        ScriviRiga(u"S", file);
    }
    // Clears the current record so nothing written later is reported against the last zone.
    file.nessunElemento();
    // As in the room file, "$~" ends the file only when exporting all zones.
    if (ambito.tutteLeZone)
        ScriviRiga(u"$~", file);
}

}  // namespace nolk
