// Walking a zone as a player: what each command prints, on the careful
// builder's zone with a key lying in the square and two planted faults.
#include "rooms/uscite.h"
#include "store/database.h"
#include "support/mondo_controllo.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "walk/percorso.h"

#include <QtTest>

using namespace nolk;

namespace {

// Keeps only the printed text of each row, dropping the comando flag and the fault fields, so
// whole outputs compare as string lists.
QStringList testi(const QList<RigaPercorso>& righe)
{
    QStringList t;
    for (const RigaPercorso& r : righe)
        t << r.testo;
    return t;
}

}  // namespace

class TestPercorso : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Builds the walker on the workspace database with a fixed presence callback instead of the
    // real first-reset computation; zones other than 20 get an empty map.
    Percorso nuovo()
    {
        // The first reset as the simulator gives it for zone 20.
        return Percorso(ws->db(), [](qint64 zona) {
            PresenzeZona p;
            if (zona == 20) {
                // Key 2003 lies in the square 2000, chest 2001 in the alley 2001 and mob 2000 in
                // room 2002; presenzeDalSimulatore checks that the real computation gives the
                // same.
                p[2000].oggetti = {2003};
                p[2001].oggetti = {2001};
                p[2002].mob = {2000};
            }
            return p;
        });
    }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        Database db(ws->db());
        test::ZonaPulita(db);
        // Gives the key and the chest keywords and long texts the walk can find, with '' escaping
        // a quote in SQL; the chest's text opens colour $c0012 and never closes it, which
        // difettiSegnalati expects to be flagged.
        db.esegui(
            QStringLiteral("UPDATE Obj SET Keywords = 'chiave ottone', Short = 'una chiave d''ottone', "
                           "Long = 'Una chiave d''ottone luccica per terra.' WHERE Vnum = 2003"));
        db.esegui(
            QStringLiteral("UPDATE Obj SET Keywords = 'baule', Long = 'Un baule $c0012blu e'' qui.' "
                           "WHERE Vnum = 2001"));
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Il vicolo' WHERE Vnum = 2001"));
        // Adds a west exit (direction 3, as in direzioni_data) from 2002 to room 2098, which does
        // not exist: the second planted fault.
        test::Esce(db, 2002, 3, 2098);
        db.commit();
    }
    void cleanup() { ws.reset(); }

    // The scripted walk: the square with its colours and its key, the locked
    // door refusing until the key is in hand, the extra description by
    // keyword, the next rooms with what the reset put there and what is
    // wrong with them marked.
    void percorsoCompleto()
    {
        Percorso p = nuovo();
        // Entra prints the room with no echoed command: title, indented description, exits and the
        // key's long text, with colour codes kept as stored.
        QCOMPARE(testi(p.Entra(2000)), (QStringList{
                                           QStringLiteral("La piazza $c0011gialla$c0007"),
                                           QStringLiteral("   Una piazza $c0009rossa$c0007 e tranquilla."),
                                           QStringLiteral("$c0014[ Uscite: (est) ]$c0007"),
                                           QStringLiteral("Una chiave d'ottone luccica per terra."),
                                       }));
        // Each step pairs a command with the lines it must print after its echo; the order
        // matters, since the door refuses until the key is picked up, and north from the alley
        // lands in 2002 with its exit fault and the wolf.
        const QList<std::pair<QString, QStringList>> passi{
            {QStringLiteral("e"), {QStringLiteral("Non puoi passare: la via e' chiusa (porta).")}},
            {QStringLiteral("apri porta"), {QStringLiteral("E' chiusa a chiave.")}},
            {QStringLiteral("sblocca est"), {QStringLiteral("Non hai la chiave.")}},
            {QStringLiteral("guarda fontana"), {QStringLiteral("Una fontana $c0014azzurra$c0007.")}},
            {QStringLiteral("get chiave"), {QStringLiteral("Prendi una chiave d'ottone.")}},
            {QStringLiteral("inventario"), {QStringLiteral("Stai portando:"), QStringLiteral("  una chiave d'ottone")}},
            {QStringLiteral("sblocca porta"), {QStringLiteral("*Click*")}},
            {QStringLiteral("apri porta"), {QStringLiteral("Aperto (porta).")}},
            {QStringLiteral("east"),
             {QStringLiteral("Il vicolo"), QStringLiteral("   Una stanza."),
              QStringLiteral("$c0014[ Uscite: nord ovest ]$c0007"), QStringLiteral("Un baule $c0012blu e' qui.")}},
            {QStringLiteral("n"),
             {QStringLiteral("Una stanza"), QStringLiteral("   Una stanza."),
              QStringLiteral("$c0014[ Uscite: sud ovest basso ]$c0007"),
              QStringLiteral("[L'uscita verso ovest porta alla stanza 2098, che non c'e'.]"),
              QStringLiteral("Un lupo grigio ringhia qui.")}},
            {QStringLiteral("o"), {QStringLiteral("[L'uscita verso ovest porta alla stanza 2098, che non c'e'.]")}},
            {QStringLiteral("a"), {QStringLiteral("Non puoi andare da quella parte.")}},
            {QStringLiteral("guarda lupo"), {QStringLiteral("E' un lupo magro.")}},
            {QStringLiteral("xyz"),
             {QStringLiteral("Non capisco. Comandi: n e s o a b, guarda, apri, chiudi, sblocca, prendi, inventario, "
                             "vai, mappa.")}},
        };
        // Every Esegui result starts with a row marked comando that echoes the command text; only
        // the rows after it are compared.
        for (const auto& [comando, atteso] : passi) {
            const QList<RigaPercorso> r = p.Esegui(comando);
            QVERIFY(r.first().comando);
            QCOMPARE(r.first().testo, comando);
            QCOMPARE(testi(r.mid(1)), atteso);
        }
        // The walk ends in 2002: the west exit leads nowhere and there is no way up, so neither
        // step moves the walker.
        QCOMPARE(p.stanza(), 2002);

        // The door is one door: coming back, it stands open from this side.
        p.Esegui(QStringLiteral("s"));
        // Back south in the alley, west goes through the door opened from the other side; row 1 is
        // the square's title after the echo.
        QCOMPARE(testi(p.Esegui(QStringLiteral("ovest"))).at(1), QStringLiteral("La piazza $c0011gialla$c0007"));
        // The transcript prefixes commands with "> ", ends each line with a newline and strips
        // colour codes, as the square's lines show against Entra's output.
        QVERIFY(p.Trascrizione().contains(QStringLiteral("> sblocca porta\n*Click*\n")));
        QVERIFY(p.Trascrizione().contains(
            QStringLiteral("La piazza gialla\n   Una piazza rossa e tranquilla.\n[ Uscite: (est) ]\n")));
    }

    // Faults met on the way carry the zone check's code and the element.
    void difettiSegnalati()
    {
        {
            Database db(ws->db());
            // The room description opens a colour that is never closed.
            db.esegui(QStringLiteral("UPDATE Room SET Descr = '   Un vicolo $c0009rosso.' WHERE Vnum = 2001"));
            // Room 2002 gets a teleport to 2099, a room that does not exist.
            db.esegui(QStringLiteral("UPDATE Room SET TlpOn = 1, TlpTIme = 30, TlpVnum = 2099 WHERE Vnum = 2002"));
            db.commit();
        }
        Percorso p = nuovo();
        // Rows of Entra: 0 title, 1 description, 2 exits, 3 the chest, so each fault sits on the
        // row it concerns.
        const QList<RigaPercorso> vicolo = p.Entra(2001);
        QCOMPARE(vicolo.at(1).codice, QStringLiteral("colore-aperto"));
        QCOMPARE(vicolo.at(1).vnum, 2001);
        QCOMPARE(vicolo.at(3).codice, QStringLiteral("colore-aperto"));
        QCOMPARE(vicolo.at(3).tipo, TipoRilievo::Oggetto);
        QCOMPARE(vicolo.at(3).vnum, 2001);
        const QList<RigaPercorso> su = p.Esegui(QStringLiteral("nord"));
        // After the echo and 2002's title, description and exits, row 4 flags the west exit to
        // 2098 and carries the room's vnum.
        const RigaPercorso& nulla = su.at(4);
        QCOMPARE(nulla.codice, QStringLiteral("uscita-verso-nulla"));
        QCOMPARE(nulla.tipo, TipoRilievo::Uscita);
        QCOMPARE(nulla.vnum, 2002);
        // The teleport to a missing room is flagged on the last row, and the walker stays in 2002.
        QCOMPARE(su.last().codice, QStringLiteral("teletrasporto-verso-nulla"));
        QCOMPARE(p.stanza(), 2002);
    }

    // A teleport shows where it takes the walker after its time; a loop of
    // teleports stops instead of running forever.
    void teletrasportoECerchi()
    {
        {
            Database db(ws->db());
            db.esegui(QStringLiteral("UPDATE Room SET TlpOn = 1, TlpTIme = 30, TlpVnum = 2002 WHERE Vnum = 2001"));
            db.commit();
        }
        Percorso p = nuovo();
        // Entering 2001 with an active teleport prints where it leads and moves the walker to
        // 2002.
        QStringList t = testi(p.Entra(2001));
        QVERIFY(t.contains(QStringLiteral("[Dopo il tempo 30 del teletrasporto vieni portato nella stanza 2002.]")));
        QCOMPARE(p.stanza(), 2002);
        {
            Database db(ws->db());
            // A teleport back from 2002 to 2001 closes a loop, so "vai 2001" must end with the
            // stop line rather than bounce forever.
            db.esegui(QStringLiteral("UPDATE Room SET TlpOn = 1, TlpVnum = 2001 WHERE Vnum = 2002"));
            db.commit();
        }
        t = testi(p.Esegui(QStringLiteral("vai 2001")));
        QCOMPARE(t.last(), QStringLiteral("[Il percorso gira in tondo tra teletrasporti e correnti: si ferma qui.]"));
    }

    // The walk shows what the simulator's first reset puts in the rooms:
    // the mobs and the objects lying loose, not what is in a container or
    // on a mob.
    void presenzeDalSimulatore()
    {
        {
            Database db(ws->db());
            // A reset row places key 2003 in the square; the chest and the wolf come from the
            // fixture zone.
            test::InserisciRiga(
                db, "Zona_Obj",
                {{"ZoneNumber", 20}, {"RoomVnum", 2000}, {"ObjVnum", 2003}, {"Max", 1}, {"MaxRoom", 1}});
            db.commit();
        }
        // The real first-reset computation must match the map written by hand in nuovo().
        const PresenzeZona p = PresenzeDelPrimoReset(ws->db(), 20, 1);
        QCOMPARE(p.value(2000).oggetti, QList<qint64>{2003});
        QCOMPARE(p.value(2001).oggetti, QList<qint64>{2001});
        QCOMPARE(p.value(2002).mob, QList<qint64>{2000});
        QVERIFY(p.value(2002).oggetti.isEmpty());
    }

    void direzioni_data()
    {
        QTest::addColumn<QString>("parola");
        QTest::addColumn<int>("direzione");
        // Words map to 0 to 5 in the order north, east, south, west, up, down; case does not
        // matter ("Nord"), "d" means down, and unknown, empty or lengthened words ("nordo") give
        // no direction, read as -1 through value_or.
        const QList<std::pair<const char*, int>> casi{{"n", 0}, {"north", 0}, {"Nord", 0}, {"e", 1}, {"east", 1},
                                                      {"s", 2}, {"sud", 2},   {"o", 3},    {"w", 3}, {"west", 3},
                                                      {"a", 4}, {"up", 4},    {"alto", 4}, {"b", 5}, {"down", 5},
                                                      {"d", 5}, {"basso", 5}, {"x", -1},   {"", -1}, {"nordo", -1}};
        for (const auto& [parola, d] : casi)
            QTest::newRow(parola) << QString::fromLatin1(parola) << d;
    }
    void direzioni()
    {
        QFETCH(QString, parola);
        QFETCH(int, direzione);
        QCOMPARE(DirezioneComando(parola).value_or(-1), direzione);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestPercorso)
#include "test_percorso.moc"
