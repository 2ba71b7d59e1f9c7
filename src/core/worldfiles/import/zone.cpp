/*
 * Reads zone records from a world file into the Zona table and its load tables. ImportaFileZone
 * gives a single LetturaZone the reader, and Esegui walks the records. For each one,
 * LeggiIntestazione parses the header, and SalvaZona inserts or updates the Zona row and clears
 * the zone's mob, door and object loads. LeggiComandi then inserts the command lines, tying each
 * one to the row id of the load it follows. LeggiPercentuali parses the repop percentages of every
 * load whose Max is -100. A zone whose header ends in S still has its old loads cleared and gets
 * no new ones.
 */
#include "worldfiles/import/comune.h"

#include <QStringList>
#include <optional>

namespace nolk {

using namespace importazione;

namespace {

// Header values of one zone. The four wld fields stay 0 when the header line stops after
// ResetMode, and WldZ alone stays 0 when only three follow.
struct Intestazione {
    qint64 numero = 0;
    QString nome;
    QString autore;
    QString difficolta;
    qint64 nDifficulty = 0;
    qint64 mobOutRange = 0;
    qint64 maxAccessLvl = 0;
    qint64 civilized = 0;
    qint64 resetTime = 0;
    qint64 resetMode = 0;
    qint64 wldNum = 0;
    qint64 wldX = 0;
    qint64 wldY = 0;
    qint64 wldZ = 0;
};

// quanti 0 and an empty, non-null text stand for a load without percentages, and that pair is what
// gets stored for it.
struct Percentuali {
    qint64 quanti = 0;
    QString testo = QStringLiteral("");
};

// Percentage repop: with Max -100 a count and that many percentages follow,
// kept as the text the builder typed.
Percentuali LeggiPercentuali(LettoreMondo& l, qint64 max)
{
    Percentuali p;
    // Any Max other than -100 reads nothing more from the line.
    if (max != -100)
        return p;
    p.quanti = NumeroSullaRiga(l, Colonna("Zona_Mob_Cmd", "quanti_parametri"), QStringLiteral("quanti_parametri"));
    if (p.quanti < 0)
        throw ErroreFileMondo{QStringLiteral("Numero di percentuali non valido: %1").arg(p.quanti)};
    QStringList valori;
    // Each percentage must start with a number, as checked by LeggiNumeroIniziale, but is stored
    // as the word was typed. A count of 2 followed by "50 30" becomes the text "50 30".
    for (qint64 i = 0; i < p.quanti; ++i) {
        const QString v = l.ParolaSullaRiga(QStringLiteral("repop_percent"));
        if (!LeggiNumeroIniziale(v).valido)
            throw ErroreFileMondo{QStringLiteral("Percentuale non numerica: \"%1\"").arg(v)};
        valori << v;
    }
    // A count of 0 keeps the empty text.
    if (!valori.isEmpty())
        p.testo = valori.join(u' ');
    // The same rule the export applies to the percentages it writes.
    ControllaTesto(p.testo, FormaTesto::Parole, QStringLiteral("repop_percent"));
    return p;
}

// Holds the reader and the prepared statements for one file. Esegui is the only entry point and
// reads until the reader returns an empty word.
class LetturaZone {
public:
    LetturaZone(Database& db, LettoreMondo& l)
        : db_(db),
          l_(l),
          cercaZona_(db.prepara(QStringLiteral("SELECT 1 FROM Zona WHERE \"Number\" = ?"))),
          aggiornaZona_(db.prepara(QStringLiteral(
              "UPDATE Zona SET VnumLow = ?, VnumHigh = ?, Name = ?, Author = ?, Difficulty = ?, Max_Access_Lvl = ?, "
              "NDifficulty = ?, Civilized = ?, MobOutRange = ?, ResetTime = ?, ResetMode = ?, Email = ?, WldNum = ?, "
              "WldX = ?, WldY = ?, WldZ = ? WHERE \"Number\" = ?"))),
          aggiungiZona_(db.prepara(QStringLiteral(
              "INSERT INTO Zona (VnumLow, VnumHigh, Name, Author, Difficulty, Max_Access_Lvl, NDifficulty, "
              "Civilized, MobOutRange, ResetTime, ResetMode, Email, WldNum, WldX, WldY, WldZ, \"Number\") "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))),
          cancellaMob_(db.prepara(QStringLiteral("DELETE FROM Zona_Mob WHERE ZoneNumber = ?"))),
          cancellaPorte_(db.prepara(QStringLiteral("DELETE FROM Zona_Door WHERE ZoneNumber = ?"))),
          cancellaOggetti_(db.prepara(QStringLiteral("DELETE FROM Zona_Obj WHERE ZoneNumber = ?"))),
          aggiungiMob_(db.prepara(
              QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, MobVnum, RoomVnum, \"Max\") VALUES (?, ?, ?, ?)"))),
          aggiungiOpinione_(db.prepara(
              QStringLiteral("INSERT INTO Zona_Mob_Chr (IDmob, Cmd, \"Field\", \"Operator\") VALUES (?, ?, ?, ?)"))),
          aggiungiOggettoMob_(db.prepara(
              QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, \"Max\", quanti_parametri, "
                             "repop_percent) VALUES (?, ?, ?, ?, ?, ?, ?)"))),
          aggiungiOggetto_(db.prepara(
              QStringLiteral("INSERT INTO Zona_Obj (ZoneNumber, ObjVnum, RoomVnum, \"Max\", MaxRoom, quanti_parametri, "
                             "repop_percent) VALUES (?, ?, ?, ?, ?, ?, ?)"))),
          aggiungiContenuto_(db.prepara(
              QStringLiteral("INSERT INTO Zona_Obj_Cmd (IDobj, ObjVnum, ContenitoreVnum, \"Max\", quanti_parametri, "
                             "repop_percent, \"From\") VALUES (?, ?, ?, ?, ?, ?, ?)"))),
          cancellaPorta_(db.prepara(QStringLiteral("DELETE FROM Zona_Door WHERE RoomVnum = ? AND \"Exit\" = ?"))),
          aggiungiPorta_(db.prepara(
              QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\", stato) VALUES (?, ?, ?, ?)")))
    {
    }

    void Esegui(Contesto& c)
    {
        for (;;) {
            const QString t = l_.Parola();
            if (t.isEmpty())
                return;
            // S and words starting with $ between records are skipped; only an empty word ends the
            // read.
            if (t == u"S" || t.startsWith(u'$'))
                continue;
            if (!t.startsWith(u'#'))
                throw ErroreFileMondo{MessaggioRecordAtteso(t)};
            Intestazione z;
            z.numero = VnumIntestazione(t);
            // Keeps VnumLow (numero * 100) and VnumHigh (numero * 100 + 99) inside I32. Integer
            // division truncates toward zero, so both products stay within minimo and massimo.
            // Zone 30, for example, gives 3000 and 3099.
            if (z.numero < I32.minimo / 100 || z.numero > (I32.massimo - 99) / 100)
                throw ErroreFileMondo{QStringLiteral("Numero di zona non valido: %1").arg(z.numero)};
            const bool senzaComandi = LeggiIntestazione(z);
            // The zone row is saved and its old loads deleted before any command is read, so a
            // zone with no commands still loses its previous loads.
            SalvaZona(z);
            if (!senzaComandi)
                LeggiComandi(z.numero);
            ++c.esito.record;
        }
    }

private:
    // Returns true when the header is followed directly by "S".
    bool LeggiIntestazione(Intestazione& z)
    {
        // The name is one line, as the writer puts it: a name running on to
        // the next line is refused there instead of taking that line in.
        z.nome = l_.TestoRiga(QStringLiteral("Name"));
        // Author and difficulty are whole required lines, passed through SenzaTilde with their
        // field names.
        z.autore = SenzaTilde(l_.RigaObbligatoria(), QStringLiteral("Author"));
        z.difficolta = SenzaTilde(l_.RigaObbligatoria(), QStringLiteral("Difficulty"));
        // NDifficulty opens the numeric header line, and the next five values are read from the
        // same line.
        z.nDifficulty = PrimoNumero(l_, Colonna("Zona", "NDifficulty"), QStringLiteral("NDifficulty"));
        z.mobOutRange = NumeroSullaRiga(l_, Colonna("Zona", "MobOutRange"), QStringLiteral("MobOutRange"));
        z.maxAccessLvl = NumeroSullaRiga(l_, Colonna("Zona", "Max_Access_Lvl"), QStringLiteral("Max_Access_Lvl"));
        z.civilized = NumeroSullaRiga(l_, Colonna("Zona", "Civilized"), QStringLiteral("Civilized"));
        z.resetTime = NumeroSullaRiga(l_, Colonna("Zona", "ResetTime"), QStringLiteral("ResetTime"));
        z.resetMode = NumeroSullaRiga(l_, Colonna("Zona", "ResetMode"), QStringLiteral("ResetMode"));
        // The wilderness part is optional. Once it is present, WldNum, WldX and WldY are all
        // required, and WldZ may be left out.
        if (!l_.bufferVuoto()) {
            z.wldNum = NumeroSullaRiga(l_, Colonna("Zona", "WldNum"), QStringLiteral("WldNum"));
            z.wldX = NumeroSullaRiga(l_, Colonna("Zona", "WldX"), QStringLiteral("WldX"));
            z.wldY = NumeroSullaRiga(l_, Colonna("Zona", "WldY"), QStringLiteral("WldY"));
            if (!l_.bufferVuoto())
                z.wldZ = NumeroSullaRiga(l_, Colonna("Zona", "WldZ"), QStringLiteral("WldZ"));
        }
        const QString t = l_.Parola();
        if (t.isEmpty())
            throw ErroreFileMondo{FineNelRecord};
        // Any word starting with S ends the header with no commands. Otherwise the word is put
        // back for LeggiComandi to read.
        if (t.startsWith(u'S'))
            return true;
        l_.Rimetti(t);
        return false;
    }

    // The zone row is added or updated, and the zone's loads and door states
    // make room for those of the file. The rows that hung from the old loads
    // stay: no screen reaches them any more.
    void SalvaZona(const Intestazione& z)
    {
        // Existence is tested with a SELECT whose result is released by finisci before the write
        // reuses the connection.
        db_.esegui(cercaZona_, {z.numero});
        const bool esiste = cercaZona_.next();
        cercaZona_.finisci();
        // Both statements take Number last (the WHERE of the update, the final column of the
        // insert), so one value list serves either. VnumLow and VnumHigh are derived from the zone
        // number, and Email is always "nessuno".
        db_.esegui(esiste ? aggiornaZona_ : aggiungiZona_,
                   {z.numero * 100, z.numero * 100 + 99, z.nome, z.autore, z.difficolta, z.maxAccessLvl, z.nDifficulty,
                    z.civilized, z.mobOutRange, z.resetTime, z.resetMode, QStringLiteral("nessuno"), z.wldNum, z.wldX,
                    z.wldY, z.wldZ, z.numero});
        db_.esegui(cancellaMob_, {z.numero});
        db_.esegui(cancellaPorte_, {z.numero});
        db_.esegui(cancellaOggetti_, {z.numero});
    }

    // Every command line belongs to the load it follows, as the writer orders
    // them: an "H", "F", "G" or "E" line to the mob load of the last "M"
    // line, a "P" line to the object load of the last "O" line (a room load)
    // or of the last "G" or "E" line (an object of that mob). The loads are
    // those of this zone's record only.
    void LeggiComandi(qint64 zona)
    {
        // Row ids of the last M, G/E and O loads, taken from ultimoId after each insert. fonte
        // says which of them the next P line attaches to.
        std::optional<qint64> caricoMob;
        std::optional<qint64> oggettoMob;
        std::optional<qint64> caricoStanza;
        enum class Fonte { Nessuna, Mob, Stanza } fonte = Fonte::Nessuna;
        const auto campo = [&](Intervallo intervallo, const char* nome) {
            return NumeroSullaRiga(l_, intervallo, QString::fromLatin1(nome));
        };
        // The first field after each command letter is read and discarded.
        const auto ignora = [&] { l_.ParolaSullaRiga(QStringLiteral("primo campo del comando")); };
        // H, F, G and E need an earlier M within this record; without one the line is refused.
        const auto mobCorrente = [&](const QString& comando) {
            if (!caricoMob)
                throw ErroreFileMondo{
                    QStringLiteral("Comando %1 prima di un comando M: nessun mob a cui legarlo").arg(comando)};
            return *caricoMob;
        };
        for (;;) {
            const QString t = l_.Parola();
            if (t.isEmpty())
                throw ErroreFileMondo{FineNelRecord};
            if (t == u"S")
                return;
            // File order is MobVnum, Max, RoomVnum, and the insert reorders them to the table's
            // columns. A new M clears oggettoMob, so a P right after an M, before any G or E,
            // finds no container and throws.
            if (t == u"M") {
                ignora();
                const qint64 mob = campo(Colonna("Zona_Mob", "MobVnum"), "MobVnum");
                const qint64 max = campo(Colonna("Zona_Mob", "Max"), "Max");
                const qint64 stanza = campo(Colonna("Zona_Mob", "RoomVnum"), "RoomVnum");
                db_.esegui(aggiungiMob_, {zona, mob, stanza, max});
                caricoMob = db_.ultimoId();
                oggettoMob.reset();
                fonte = Fonte::Mob;
            } else if (t == u"H" || t == u"F") {
                const qint64 id = mobCorrente(t);
                ignora();
                const qint64 field = campo(Colonna("Zona_Mob_Chr", "Field"), "Field");
                const qint64 op = campo(Colonna("Zona_Mob_Chr", "Operator"), "Operator");
                db_.esegui(aggiungiOpinione_, {id, t, field, op});
            } else if (t == u"G" || t == u"E") {
                const qint64 id = mobCorrente(t);
                ignora();
                const qint64 oggetto = campo(Colonna("Zona_Mob_Cmd", "ObjVnum"), "ObjVnum");
                const qint64 max = campo(Colonna("Zona_Mob_Cmd", "Max"), "Max");
                // Only E carries EqPos; G stores 0. Example: "E 0 3010 -100 16 2 50 30" gives
                // ObjVnum 3010, Max -100, EqPos 16, quanti 2 and the text "50 30".
                const qint64 eqPos = t == u"E" ? campo(Colonna("Zona_Mob_Cmd", "EqPos"), "EqPos") : 0;
                const Percentuali p = LeggiPercentuali(l_, max);
                db_.esegui(aggiungiOggettoMob_, {id, t, oggetto, eqPos, max, p.quanti, p.testo});
                oggettoMob = db_.ultimoId();
                fonte = Fonte::Mob;
            } else if (t == u"O") {
                ignora();
                const qint64 oggetto = campo(Colonna("Zona_Obj", "ObjVnum"), "ObjVnum");
                const qint64 max = campo(Colonna("Zona_Obj", "Max"), "Max");
                const qint64 stanza = campo(Colonna("Zona_Obj", "RoomVnum"), "RoomVnum");
                const qint64 maxRoom = campo(Colonna("Zona_Obj", "MaxRoom"), "MaxRoom");
                const Percentuali p = LeggiPercentuali(l_, max);
                db_.esegui(aggiungiOggetto_, {zona, oggetto, stanza, max, maxRoom, p.quanti, p.testo});
                caricoStanza = db_.ultimoId();
                fonte = Fonte::Stanza;
            } else if (t == u"P") {
                ignora();
                const qint64 oggetto = campo(Colonna("Zona_Obj_Cmd", "ObjVnum"), "ObjVnum");
                const qint64 max = campo(Colonna("Zona_Obj_Cmd", "Max"), "Max");
                const qint64 contenitore = campo(Colonna("Zona_Obj_Cmd", "ContenitoreVnum"), "ContenitoreVnum");
                const Percentuali p = LeggiPercentuali(l_, max);
                // P picks its parent from whichever came last, a G/E load or an O load. With fonte
                // Stanza it uses caricoStanza and writes From "r"; with fonte Mob it uses
                // oggettoMob and writes From "m".
                const std::optional<qint64> padre = fonte == Fonte::Stanza ? caricoStanza
                                                    : fonte == Fonte::Mob  ? oggettoMob
                                                                           : std::nullopt;
                if (!padre)
                    throw ErroreFileMondo{QStringLiteral("Comando P senza un caricamento del contenitore %1 a cui "
                                                         "legarlo")
                                              .arg(contenitore)};
                db_.esegui(aggiungiContenuto_, {*padre, oggetto, contenitore, max, p.quanti, p.testo,
                                                fonte == Fonte::Stanza ? QStringLiteral("r") : QStringLiteral("m")});
            } else if (t == u"D") {
                ignora();
                const qint64 stanza = campo(Colonna("Zona_Door", "RoomVnum"), "RoomVnum");
                const qint64 uscita = campo(Colonna("Zona_Door", "Exit"), "Exit");
                const qint64 stato = campo(Colonna("Zona_Door", "stato"), "stato");
                // One state per door, whichever zone stored the older one.
                db_.esegui(cancellaPorta_, {stanza, uscita});
                // The new row takes this zone's number, even when the deleted state was stored
                // under another zone.
                db_.esegui(aggiungiPorta_, {zona, stanza, uscita, stato});
            } else if (t == u"R") {
                // R lines are skipped whole: the rest of the line is dropped unread.
                l_.SvuotaBuffer();
            }
            // Any other token is passed over, one at a time.
        }
    }

    Database& db_;
    // Refers to the reader passed to the constructor; the object lives only inside the Leggi
    // callback, where that reader exists.
    LettoreMondo& l_;
    Query cercaZona_;
    Query aggiornaZona_;
    Query aggiungiZona_;
    Query cancellaMob_;
    Query cancellaPorte_;
    Query cancellaOggetti_;
    Query aggiungiMob_;
    Query aggiungiOpinione_;
    Query aggiungiOggettoMob_;
    Query aggiungiOggetto_;
    Query aggiungiContenuto_;
    Query cancellaPorta_;
    Query aggiungiPorta_;
};

}  // namespace

EsitoImportazione ImportaFileZone(QIODevice& file, const QString& nomeFile, Database& db,
                                  const Avanzamento& avanzamento)
{
    return Leggi(file, nomeFile, avanzamento, [&](LettoreMondo& l, Contesto& c) {
        // A new LetturaZone per read, so its statements are prepared again for each file.
        LetturaZone lettura(db, l);
        lettura.Esegui(c);
    });
}

}  // namespace nolk
