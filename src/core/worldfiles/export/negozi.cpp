// The shop file and the staff report of zone data and room notes.

#include "shops/frasi.h"
#include "worldfiles/export/interno.h"

#include <QHash>
#include <QVector>

namespace nolk {

using namespace esportazione;

namespace {
// Positions in ColonneFileNegozi, which must stay in step with it: Vendo0 is 1, Magg 6, Compro0 8,
// Messaggio0 13, Tempra1 20 and Inventario 28, for 29 columns.
enum {
    Vnum,
    Vendo0,
    Magg = Vendo0 + 5,
    Rid,
    Compro0,
    Messaggio0 = Compro0 + 5,
    Tempra1 = Messaggio0 + 7,
    Tempra2,
    VnumMob,
    VnumRoom,
    Open1,
    Close1,
    Open2,
    Close2,
    Inventario
};

// Reads NumeroFrasiNegozio sentences, starting at Messaggio0; the enum leaves room for seven.
std::array<QString, NumeroFrasiNegozio> Frasi(const Query& q)
{
    std::array<QString, NumeroFrasiNegozio> frasi;
    for (int i = 0; i < NumeroFrasiNegozio; ++i)
        frasi[size_t(i)] = Testo(q, Messaggio0 + i);
    return frasi;
}
}  // namespace

const QString ColonneFileNegozi = QStringLiteral(
    "Vnum, Vendo0, Vendo1, Vendo2, Vendo3, Vendo4, Magg, Rid, Compro0, Compro1, Compro2, Compro3, Compro4, "
    "Messaggio0, Messaggio1, Messaggio2, Messaggio3, Messaggio4, Messaggio5, Messaggio6, Tempra1, Tempra2, VnumMob, "
    "VnumRoom, Open1, Close1, Open2, Close2, Inventario");

void esportazione::RegoleNegozio(const Query& q, const LimitiNumerici& limiti, FileMondo& f)
{
    // Here only the range report is used: the shop writer reads its numbers straight from q, not
    // through limiti.n.
    limiti.controlla(q, f);
    Segnala(f, DifettiFrasiNegozio(Frasi(q)));
}

// Writes one record per shop, in Vnum and then rowid order: "#vnum~", the five Vendo numbers, the
// two price factors, the five Compro numbers, the sentences, the two Tempra numbers, the keeper, a
// fixed 0, the room, the two open and close pairs and Inventario, one per line.
void ScriviFileNegozi(Database& db, const AmbitoEsportazione& ambito, FileMondo& file)
{
    const QString colonne = QStringLiteral("SELECT %1 FROM Shop ").arg(ColonneFileNegozi);
    Query q = Seleziona(db, ambito, colonne + QStringLiteral("WHERE Zona = ? ORDER BY Vnum, rowid"),
                        colonne + QStringLiteral("ORDER BY Vnum, rowid"));
    // Writes one number alone on its line, the shape of most of the record.
    auto riga = [&file](qint64 n) {
        file.aggiungi(n);
        file.aCapo();
    };
    const LimitiNumerici limiti(q);
    // Prepared once outside the loop and run for each shop's keeper; finisci is called after every
    // lookup, found or not, before the next run.
    Query negoziante = db.prepara(QStringLiteral("SELECT 1 FROM Mob WHERE Vnum = ? LIMIT 1"));
    while (q.next()) {
        const qint64 vnum = Numero(q, Vnum);
        file.elemento(QStringLiteral("Negozio"), vnum);
        RegoleNegozio(q, limiti, file);
        file.aggiungi(u"#");
        file.aggiungi(vnum);
        file.aggiungi(u"~");
        file.aCapo();
        for (int i = 0; i < 5; ++i)
            riga(Numero(q, Vendo0 + i));
        ScriviRiga(FattorePrezzo(q.reale(Magg)), file);
        ScriviRiga(FattorePrezzo(q.reale(Rid)), file);
        for (int i = 0; i < 5; ++i)
            riga(Numero(q, Compro0 + i));
        for (const QString& frase : Frasi(q)) {
            // Each sentence line starts with "%s " and ends with "~", so an empty sentence still
            // gives the line "%s ~".
            file.aggiungi(u"%s ");
            RigaTilde(file, frase);
        }
        riga(Numero(q, Tempra1));
        riga(Numero(q, Tempra2));
        // The reader puts a shop in its keeper's zone: a keeper that is not
        // there makes the file unreadable.
        const qint64 vnumMob = Numero(q, VnumMob);
        // A missing keeper only adds a Riferimento problem; the record is still written in full,
        // keeper vnum included.
        negoziante.esegui({vnumMob});
        if (!negoziante.next())
            file.segnala(QStringLiteral("Negoziante"), QStringLiteral("il mob %1 non e' nel database").arg(vnumMob),
                         NaturaProblema::Riferimento);
        negoziante.finisci();
        riga(vnumMob);
        // A fixed 0 line goes between the keeper and the room, whatever the row holds.
        ScriviRiga(u"0", file);
        riga(Numero(q, VnumRoom));
        riga(Numero(q, Open1));
        riga(Numero(q, Close1));
        riga(Numero(q, Open2));
        riga(Numero(q, Close2));
        riga(Numero(q, Inventario));
    }
    file.nessunElemento();
    // The closing "$" is written only for an all-zones export.
    if (ambito.tutteLeZone)
        ScriviRiga(u"$", file);
}

// Writes a readable report: for each zone, a header with its number, title, author, email,
// difficulty and LMA, then the notes of its rooms that have any. The notes are read first into a
// hash keyed by zone, because the zone query runs on its own; each zone's list keeps the Vnum,
// rowid order of the note query.
void ScriviRapportoNote(Database& db, const AmbitoEsportazione& ambito, FileMondo& file)
{
    struct Nota {
        qint64 vnum;
        QString titolo, nota;
    };
    QHash<qint64, QVector<Nota>> note;
    {
        Query q = Seleziona(db, ambito,
                            QStringLiteral("SELECT Zona, Vnum, Titolo, \"Note\" FROM Room "
                                           "WHERE Zona = ? AND length(\"Note\") > 0 ORDER BY Vnum, rowid"),
                            QStringLiteral("SELECT Zona, Vnum, Titolo, \"Note\" FROM Room "
                                           "WHERE length(\"Note\") > 0 ORDER BY Vnum, rowid"));
        // Column 0 is the room's zone, used as the key; a zone with no notes gets no entry.
        while (q.next())
            note[Numero(q, 0)].append({Numero(q, 1), Testo(q, 2), Testo(q, 3)});
    }
    // A zone number stored twice is written twice, each copy with the same notes.
    Query z = Seleziona(db, ambito,
                        QStringLiteral("SELECT \"Number\", Name, Author, Email, Difficulty, Max_Access_Lvl FROM Zona "
                                       "WHERE \"Number\" = ? ORDER BY rowid"),
                        QStringLiteral("SELECT \"Number\", Name, Author, Email, Difficulty, Max_Access_Lvl FROM Zona "
                                       "ORDER BY \"Number\", rowid"));
    // The fallback for note.value, so that a zone without notes writes only its header.
    const QVector<Nota> nessunaNota;
    while (z.next()) {
        const qint64 numero = Numero(z, 0);
        file.elemento(QStringLiteral("Zona"), numero);
        file.aggiungi(u"AREA NUMERO ");
        file.aggiungi(numero);
        file.aCapo();
        ScriviRiga(u"  ", file);
        file.aggiungi(u"Titolo       : ");
        ScriviRiga(Testo(z, 1), file);
        file.aggiungi(u"Autore       : ");
        ScriviRiga(Testo(z, 2), file);
        file.aggiungi(u"Email        : ");
        ScriviRiga(Testo(z, 3), file);
        file.aggiungi(u"Difficolta'  : ");
        ScriviRiga(Testo(z, 4), file);
        file.aggiungi(u"LMA          : ");
        file.aggiungi(Numero(z, 5));
        file.aCapo();
        file.aCapo();
        for (const Nota& n : note.value(numero, nessunaNota)) {
            file.elemento(QStringLiteral("Stanza"), n.vnum);
            file.aggiungi(u"Note alla stanza #");
            file.aggiungi(n.vnum);
            file.aggiungi(u" - ");
            file.aggiungi(n.titolo);
            ScriviRiga(u":", file);
            ScriviTesto(n.nota, file);
            file.aCapo();
        }
    }
    // Clears the current element, so problems reported after this are not charged to the last zone
    // or room.
    file.nessunElemento();
}

}  // namespace nolk
