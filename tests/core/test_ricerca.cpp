// Find and replace across the workspace: words as the search sees them, the
// index kept current by the workspace itself, the replacement and its
// refusals, and the index's place in workspace and .nolk files.

// The session extension, as the undo history records and applies changes.
#define SQLITE_ENABLE_SESSION
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include "search/indice.h"
#include "search/parole.h"
#include "search/ricerca.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/verifica.h"
#include "support/workspace.h"
#include "workspace/filenolk.h"

#include <sqlite3.h>
#include <QtTest>

using namespace nolk;

namespace {

// A small world: two zones, a room title, a coloured description, an extra
// description, an exit, a mob and a shop sentence.
void Popola(const QString& percorso)
{
    // The rows are written on one connection and committed before it closes, so each later
    // Database opened on the same path sees them.
    Database db(percorso);
    db.esegui(QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (12, 'Oasi'), (13, 'Deserto')"));
    // The "\r\n" inside this description is indexed as a single space, so its excerpt later reads
    // "Una via. «Sabbia» fine." on one line.
    db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (?, ?, ?, ?)"),
              {1201, 12, QStringLiteral("La Città di Sabbiella"), QStringLiteral("Una via.\r\nSabbia fine.")});
    db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (?, ?, ?, ?)"),
              {1202, 12, QStringLiteral("Porta nord"),
               QStringLiteral("Una porta $c0009rosso$c0007 vivo e una porta ros$c0009so.")});
    db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (?, ?, ?, ?)"),
              {1301, 13, QStringLiteral("Dune"), QStringLiteral("Sabbia e sole, lontano dalla CITTA'.")});
    // Both the keyword "fontana" and the text match the word "fontana", so that search gives two
    // hits. Setting Tipo to 'E' is what makes a "~" in either field refused in tildeRifiutata.
    db.esegui(QStringLiteral("INSERT INTO RoomDescr (Vnum, Keywords, Testo, Tipo) VALUES (?, ?, ?, ?)"),
              {1201, QStringLiteral("fontana"), QStringLiteral("Una fontana della città."), QStringLiteral("E")});
    db.esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Keywords, Descr) VALUES (?, ?, ?, ?, ?)"),
              {1201, 0, 1202, QStringLiteral("porta"), QStringLiteral("Verso la porta rossa.")});
    // The keywords are written without the accent. The ambito test still finds them with "città",
    // restricted to the keyword group of mobs.
    db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Keywords, Short, Long) VALUES (?, ?, ?, ?, ?)"),
              {1201, 12, QStringLiteral("guardia citta"), QStringLiteral("la guardia della città"),
               QStringLiteral("Una guardia veglia.")});
    // Column Messaggio0 is shown in results as "Frase 1", as the expected lines in cerca_data
    // show.
    db.esegui(QStringLiteral("INSERT INTO Shop (Vnum, Zona, Messaggio0) VALUES (?, ?, ?)"),
              {1201, 12, QStringLiteral("Non vendo nulla in questa città!")});
    db.commit();
}

// Each hit becomes "<kind> <vnum> <field>: <excerpt>", for example "stanza 1201 Titolo: La «Città»
// di Sabbiella", with the match between « and ».
QStringList Elenco(const QList<Risultato>& risultati)
{
    QStringList r;
    for (const Risultato& x : risultati)
        r << QStringLiteral("%1 %2 %3: %4").arg(NomeTipoTesto(x.tipo)).arg(x.vnum).arg(x.campo, x.estratto);
    return r;
}

// The hits with their excerpts, as nolk-cli prints them; the hits a window
// asks for, without them, must be the same and give the same excerpts on
// request.
QStringList Cerca(const QString& percorso, const QString& testo, const FiltroRicerca& filtro = {})
{
    // The search runs twice, once with excerpts and once without. Any mismatch is returned as a
    // one-line diagnostic instead of failing here, so the caller's QCOMPARE prints it next to the
    // expected hits. The commit keeps whatever the searches wrote, such as an index built at the
    // first search.
    Database db(percorso);
    const QList<Risultato> r = nolk::Cerca(db, testo, filtro);
    QList<Risultato> senza = nolk::Cerca(db, testo, filtro, false);
    db.commit();
    // A run that was asked for no excerpts must have left every excerpt empty. Once each is filled
    // on request, the two lists must compare equal, order included.
    for (Risultato& x : senza) {
        if (!x.estratto.isEmpty())
            return {QStringLiteral("estratto non chiesto: ") + x.estratto};
        x.estratto = EstrattoRisultato(x);
    }
    if (senza != r)
        return {QStringLiteral("ricerca senza estratti diversa: ") + Elenco(senza).join(u'|')};
    return Elenco(r);
}

QString Testo(const QString& percorso, const QString& sql)
{
    // The connection is opened read-only, and the single value comes back as text, so a count
    // reads as "0".
    Database db(percorso, Database::Modo::SoloLettura);
    return db.valore(sql).toString();
}

}  // namespace

class TestRicerca : public QObject {
    Q_OBJECT

private slots:
    // The rows give the word rules: accents dropped, letters lowercased, and "$c" codes with their
    // digits removed even inside a word or cut short at the end. A lone "$" vanishes, and a "$c"
    // with no digits keeps its "c". Apostrophes, CR and LF each become a single space.
    void parole_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("indicizzato");
        QTest::newRow("accenti e maiuscole") << "La CITTÀ, la città e la citta'"
                                             << "la citta la citta e la citta";
        QTest::newRow("codici di colore") << "$c0009rosso$c0007 vivo"
                                          << "rosso vivo";
        QTest::newRow("codice dentro la parola") << "ros$c0009so"
                                                 << "rosso";
        QTest::newRow("codice troncato in fondo") << "fine$c00"
                                                  << "fine";
        QTest::newRow("dollaro semplice") << "costa 5$ o $c"
                                          << "costa 5 o c";
        QTest::newRow("apostrofi e a capo") << "l'acqua\r\ndell'oasi"
                                            << "l acqua dell oasi";
    }
    void parole()
    {
        QFETCH(QString, testo);
        QFETCH(QString, indicizzato);
        QCOMPARE(TestoIndicizzato(testo), indicizzato);
    }

    // In the colour-code row, one field gives two hits, each with its own excerpt. The second
    // excerpt opens with "..." because the text before the match is cut. The marked span of a
    // phrase includes any code it crosses.
    void cerca_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("trovati");
        QTest::newRow("titolo, senza accenti né maiuscole")
            << "citta"
            << QStringList{"stanza 1201 Titolo: La «Città» di Sabbiella",
                           "stanza 1201 Extradescrizione \"fontana\": testo: Una fontana della «città».",
                           "stanza 1301 Descrizione: Sabbia e sole, lontano dalla «CITTA»'.",
                           "mob 1201 Nomi: guardia «citta»",
                           "mob 1201 Descrizione corta: la guardia della «città»",
                           "negozio 1201 Frase 1: Non vendo nulla in questa «città»!"};
        // Matches are whole words only, so "SABBIA" does not hit "Sabbiella" in the title of room
        // 1201.
        QTest::newRow("parola intera: sabbia non e' Sabbiella")
            << "SABBIA"
            << QStringList{"stanza 1201 Descrizione: Una via. «Sabbia» fine.",
                           "stanza 1301 Descrizione: «Sabbia» e sole, lontano dalla CITTA'."};
        QTest::newRow("tra i codici di colore")
            << "rosso"
            << QStringList{"stanza 1202 Descrizione: Una porta $c0009«rosso»$c0007 vivo e una porta ros$c0009so.",
                           "stanza 1202 Descrizione: ...$c0009rosso$c0007 vivo e una porta «ros$c0009so»."};
        QTest::newRow("frase attraverso un codice")
            << "porta rosso vivo"
            << QStringList{"stanza 1202 Descrizione: Una «porta $c0009rosso$c0007 vivo» e una porta ros$c0009so."};
        // An exit stored with Dir 0 is shown as "Uscita Nord".
        QTest::newRow("uscita") << "rossa"
                                << QStringList{"stanza 1201 Uscita Nord: descrizione: Verso la porta «rossa»."};
        // "porta vivo" has no hit: "porta" and "vivo" never stand next to each other, even
        // counting across codes.
        QTest::newRow("frase che non c'e'") << "porta vivo" << QStringList{};
        QTest::newRow("solo punteggiatura") << " ... " << QStringList{};
    }
    void cerca()
    {
        QFETCH(QString, testo);
        QFETCH(QStringList, trovati);
        test::WorkspaceTest ws;
        Popola(ws.db());
        QCOMPARE(Cerca(ws.db(), testo), trovati);
    }

    // The zone filter keeps only room 1301, and the kind-and-group filter keeps only the mob's
    // keywords. Its short description "la guardia della città" also matches, so the second filter
    // must leave it out.
    void ambito()
    {
        test::WorkspaceTest ws;
        Popola(ws.db());
        FiltroRicerca zona;
        zona.zona = 13;
        QCOMPARE(Cerca(ws.db(), QStringLiteral("città"), zona),
                 QStringList{"stanza 1301 Descrizione: Sabbia e sole, lontano dalla «CITTA»'."});
        FiltroRicerca mob;
        mob.tipi = {TipoTesto::Mob};
        mob.gruppi = {GruppoCampi::ParoleChiave};
        QCOMPARE(Cerca(ws.db(), QStringLiteral("città"), mob), QStringList{"mob 1201 Nomi: guardia «citta»"});
    }

    // Every write reaches the index, whichever path made it: an UPDATE, a
    // DELETE, and a changeset applied by the session extension, as an undo
    // applies one.
    void indiceSempreAggiornato()
    {
        test::WorkspaceTest ws;
        Popola(ws.db());
        // The two hits are the keyword and the text of the extra description.
        QCOMPARE(Cerca(ws.db(), QStringLiteral("fontana")).size(), 2);
        {
            Database db(ws.db());
            db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Il mercato' WHERE Vnum = 1201"));
            db.esegui(QStringLiteral("DELETE FROM Room WHERE Vnum = 1301"));
            db.commit();
        }
        QCOMPARE(Cerca(ws.db(), QStringLiteral("mercato")), QStringList{"stanza 1201 Titolo: Il «mercato»"});
        // Room 1301 was deleted, so its title "Dune" must no longer be found.
        QCOMPARE(Cerca(ws.db(), QStringLiteral("dune")), QStringList{});

        // Record a change of an extra description, then apply its inverse.
        QByteArray inverso;
        {
            Database db(ws.db());
            // The session watches only RoomDescr, so the changeset holds just the one UPDATE
            // below.
            sqlite3_session* sessione = nullptr;
            QCOMPARE(sqlite3session_create(db.handle(), "main", &sessione), SQLITE_OK);
            QCOMPARE(sqlite3session_attach(sessione, "RoomDescr"), SQLITE_OK);
            db.esegui(QStringLiteral("UPDATE RoomDescr SET Testo = 'Una vasca asciutta.'"));
            int n = 0;
            void* dati = nullptr;
            QCOMPARE(sqlite3session_changeset(sessione, &n, &dati), SQLITE_OK);
            int ni = 0;
            void* inv = nullptr;
            QCOMPARE(sqlite3changeset_invert(n, dati, &ni, &inv), SQLITE_OK);
            // The inverse is copied into the QByteArray before both buffers are freed with
            // sqlite3_free, as the session API requires. The session is deleted before the commit.
            inverso = QByteArray(static_cast<const char*>(inv), ni);
            sqlite3_free(dati);
            sqlite3_free(inv);
            sqlite3session_delete(sessione);
            db.commit();
        }
        // After the update, only the text holds "vasca", so there is a single hit.
        QCOMPARE(Cerca(ws.db(), QStringLiteral("vasca")).size(), 1);
        {
            Database db(ws.db());
            // The conflict handler aborts on any conflict, so SQLITE_OK means the inverse applied
            // in full. The null filter means every table in it is applied.
            QCOMPARE(sqlite3changeset_apply(
                         db.handle(), int(inverso.size()), inverso.data(), nullptr,
                         [](void*, int, sqlite3_changeset_iter*) { return SQLITE_CHANGESET_ABORT; }, nullptr),
                     SQLITE_OK);
            db.commit();
        }
        QCOMPARE(Cerca(ws.db(), QStringLiteral("vasca")), QStringList{});
        // The text is "fontana della" again, while the keyword is just "fontana", so the phrase
        // gives one hit.
        QCOMPARE(Cerca(ws.db(), QStringLiteral("fontana della")).size(), 1);
    }

    void sostituisci()
    {
        test::WorkspaceTest ws;
        Popola(ws.db());
        // Keeping capitals turns "Città" into "Capitale". Item 2 shows that the all-caps "CITTA"
        // also comes out as "Capitale", with only the initial capital kept.
        RichiestaSostituzione r;
        r.cerca = QStringLiteral("città");
        r.con = QStringLiteral("capitale");
        r.mantieniMaiuscole = true;
        QList<Modifica> anteprima;
        {
            Database db(ws.db());
            anteprima = AnteprimaSostituzione(db, r);
        }
        // There are six previews, in the same order as the six hits for "citta" in cerca_data, so
        // index 0 is the title and index 5 is the shop sentence.
        QCOMPARE(anteprima.size(), 6);
        QCOMPARE(anteprima.at(0).dopo, QStringLiteral("La «Capitale» di Sabbiella"));
        QCOMPARE(anteprima.at(2).dopo, QStringLiteral("Sabbia e sole, lontano dalla «Capitale»'."));
        // Only the title and the shop sentence are ticked.
        {
            Database db(ws.db());
            // Only the two ticked hits are written. The mob's short description, among others,
            // stays as it was, as checked below.
            const EsitoSostituzione e = Sostituisci(db, r, {anteprima.at(0).risultato, anteprima.at(5).risultato});
            QVERIFY(e.rifiuti.isEmpty());
            QCOMPARE(e.sostituzioni, 2);
            db.commit();
        }
        QCOMPARE(Testo(ws.db(), QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 1201")),
                 QStringLiteral("La Capitale di Sabbiella"));
        QCOMPARE(Testo(ws.db(), QStringLiteral("SELECT Messaggio0 FROM Shop")),
                 QStringLiteral("Non vendo nulla in questa capitale!"));
        QCOMPARE(Testo(ws.db(), QStringLiteral("SELECT Short FROM Mob")), QStringLiteral("la guardia della città"));
        // The new word is found twice at once, so the replacement updated the index as well.
        QCOMPARE(Cerca(ws.db(), QStringLiteral("capitale")).size(), 2);

        // Colour codes inside the words replaced stay, after the new words.
        RichiestaSostituzione colori;
        colori.cerca = QStringLiteral("rosso");
        colori.con = QStringLiteral("verde");
        {
            Database db(ws.db());
            QList<Risultato> tutti;
            for (const Modifica& m : AnteprimaSostituzione(db, colori))
                tutti << m.risultato;
            QCOMPARE(Sostituisci(db, colori, tutti).sostituzioni, 2);
            db.commit();
        }
        // In the split word "ros$c0009so", the code moves to after the new word, giving
        // "verde$c0009". The code between whole words stays in place.
        QCOMPARE(Testo(ws.db(), QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 1202")),
                 QStringLiteral("Una porta $c0009verde$c0007 vivo e una porta verde$c0009."));
    }

    // A "~" where the file reads it as the end of the text refuses the whole
    // replacement, and nothing is written; where the text is closed by "}" it
    // is taken.
    void tildeRifiutata()
    {
        test::WorkspaceTest ws;
        Popola(ws.db());
        // The snapshot is taken after a search, so that index rows written by the search are not
        // counted as a change made by the refused replacement.
        Cerca(ws.db(), QStringLiteral("fontana"));  // the index takes the new rows in
        const QString prima = test::Istantanea(ws.db());
        RichiestaSostituzione r;
        r.cerca = QStringLiteral("fontana");
        r.con = QStringLiteral("fonte~");
        {
            Database db(ws.db());
            QList<Risultato> tutti;
            for (const Modifica& m : AnteprimaSostituzione(db, r))
                tutti << m.risultato;
            const EsitoSostituzione e = Sostituisci(db, r, tutti);
            QCOMPARE(e.sostituzioni, 0);
            // Both fields of the extra description are refused, and since one refusal refuses
            // everything, no replacement is counted.
            QCOMPARE(e.rifiuti, (QStringList{"Stanza 1201, Extradescrizione \"fontana\": parole chiave: contiene \"~\"",
                                             "Stanza 1201, Extradescrizione \"fontana\": testo: contiene \"~\""}));
            db.commit();
        }
        QCOMPARE(test::Istantanea(ws.db()), prima);
        {
            Database db(ws.db());
            // Once Tipo is 'F' and the keyword is no longer "fontana", only the text matches. Per
            // the comment above, "~" is accepted there.
            db.esegui(QStringLiteral("UPDATE RoomDescr SET Tipo = 'F', Keywords = 'vasca'"));
            QList<Risultato> tutti;
            for (const Modifica& m : AnteprimaSostituzione(db, r))
                tutti << m.risultato;
            const EsitoSostituzione e = Sostituisci(db, r, tutti);
            QVERIFY2(e.rifiuti.isEmpty(), qPrintable(e.rifiuti.join(u'\n')));
            db.commit();
        }
        QCOMPARE(Testo(ws.db(), QStringLiteral("SELECT Testo FROM RoomDescr")),
                 QStringLiteral("Una fonte~ della città."));
    }

    // The index is the workspace's own: accepted there exactly as made,
    // left out of .nolk files, which are refused when they carry it, and
    // built again when one is opened.
    void indiceNeiFile()
    {
        test::WorkspaceTest ws;
        Popola(ws.db());
        QCOMPARE(Cerca(ws.db(), QStringLiteral("fontana")).size(), 2);
        // Checked with false, as the .nolk file is below, the same workspace is refused because it
        // carries the index.
        QCOMPARE(VerificaWorkspace(ws.db()), std::nullopt);
        QVERIFY(VerificaWorkspace(ws.db(), false));

        const QString nolk = ws.percorso(QStringLiteral("area.nolk"));
        QCOMPARE(SalvaFileNolk(ws.db(), nolk), std::nullopt);
        QCOMPARE(VerificaWorkspace(nolk, false), std::nullopt);
        // The indexed form of the extra description, lowercased and unaccented, must not appear in
        // the file's bytes.
        QVERIFY(!test::LeggiFile(nolk).contains("fontana della citta"));
        QCOMPARE(Testo(nolk, QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'Ricerca%'")),
                 QStringLiteral("0"));

        test::WorkspaceTest altro;
        QCOMPARE(ApriFileNolk(nolk, altro.db(), ContattoManutentore).tipo, EsitoApertura::Tipo::Aperta);
        {
            Database db(altro.db(), Database::Modo::SoloLettura);
            QVERIFY(IndiceRicercaPresente(db));
            // The MATCH on the rebuilt index finds the extra description's keyword and its text.
            QCOMPARE(db.valore(QStringLiteral("SELECT count(*) FROM RicercaTesti WHERE RicercaTesti MATCH 'fontana'"))
                         .toInt(),
                     2);
        }

        // Anything but the index as the program makes it is refused.
        QCOMPARE(test::EseguiSqlGrezzo(
                     ws.db(), QStringLiteral("DROP TRIGGER Ricerca_Room_tolta; CREATE TRIGGER Ricerca_Room_tolta AFTER "
                                             "DELETE ON Room BEGIN DELETE FROM Zona; END;")),
                 QString());
        QCOMPARE(VerificaWorkspace(ws.db()).value_or(QString()),
                 QStringLiteral("contiene un indice di ricerca diverso da quello che crea l'editor"));
    }

    // An index dropped by hand, or a workspace of an earlier edition without
    // one, is built at the first search.
    void indiceMancante()
    {
        test::WorkspaceTest ws;
        Popola(ws.db());
        {
            Database db(ws.db());
            // Without the index, the workspace is still accepted. The search below rebuilds it and
            // finds rooms 1201 and 1301, and the rebuilt workspace passes the check again.
            TogliIndiceRicerca(db);
            db.commit();
        }
        QCOMPARE(VerificaWorkspace(ws.db()), std::nullopt);
        QCOMPARE(Cerca(ws.db(), QStringLiteral("sabbia")).size(), 2);
        QCOMPARE(VerificaWorkspace(ws.db()), std::nullopt);
    }
};

// Qt Test runs the slots without a GUI. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRicerca)
#include "test_ricerca.moc"
