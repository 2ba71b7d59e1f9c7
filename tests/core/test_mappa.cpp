// The layout of a zone on the map, and what the map reads and keeps in the
// workspace.
#include "map/mappa.h"
#include "store/database.h"
#include "store/struttura.h"
#include "store/verifica.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QSet>
#include <QtTest>

using namespace nolk;

Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(QList<nolk::Passaggio>)

namespace {

enum Dir { N = 0, E = 1, S = 2, O = 3, Su = 4, Giu = 5 };

// An exit and the one back.
void doppia(QList<Passaggio>& u, qint64 da, int dir, qint64 a)
{
    static const int opposta[] = {S, O, N, E, Giu, Su};
    u << Passaggio{da, dir, a} << Passaggio{a, opposta[dir], da};
}

// A grid of `righe` x `colonne` rooms numbered by rows from `primo`,
// linked both ways to every neighbour.
void griglia(QList<qint64>& stanze, QList<Passaggio>& u, qint64 primo, int righe, int colonne, int dirVerso = E)
{
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c) {
            const qint64 v = primo + r * colonne + c;
            stanze << v;
            if (c + 1 < colonne)
                doppia(u, v, dirVerso, v + 1);
            if (r + 1 < righe)
                doppia(u, v, S, v + colonne);
        }
}

bool dritta(const Disposizione& d, const Passaggio& u)
{
    const Cella a = d.celle.value(u.da);
    const Cella b = d.celle.value(u.a);
    const Cella p = PassoDirezione(u.direzione);
    return u.da != u.a && b.x - a.x == p.x && b.y - a.y == p.y && b.livello - a.livello == p.livello;
}

}  // namespace

class TestMappa : public QObject {
    Q_OBJECT

private slots:
    void disposizione_data()
    {
        QTest::addColumn<QList<qint64>>("stanze");
        QTest::addColumn<QList<Passaggio>>("uscite");
        // The most exits the layout may leave bent: none where the exits
        // agree with a grid, what the zone forces (or one more on a maze).
        // Fewer is impossible: the report is checked against the cells.
        QTest::addColumn<int>("storti");

        {
            QList<qint64> s;
            QList<Passaggio> u;
            griglia(s, u, 100, 5, 6);
            QTest::newRow("griglia 5 x 6") << s << u << 0;
        }
        {
            // Two blocks side by side around a square: two loops sharing a
            // street, a lane leaving east, a one-way alley and a gate to
            // another zone's room that the map leaves out.
            QList<qint64> s{200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212};
            QList<Passaggio> u;
            doppia(u, 200, E, 201);
            doppia(u, 201, E, 202);
            doppia(u, 202, S, 203);
            doppia(u, 203, S, 204);
            doppia(u, 204, O, 205);
            doppia(u, 205, O, 206);
            doppia(u, 206, N, 207);
            doppia(u, 207, N, 200);
            doppia(u, 201, S, 208);
            doppia(u, 208, S, 205);
            doppia(u, 202, E, 209);
            doppia(u, 209, S, 210);
            doppia(u, 210, O, 203);
            doppia(u, 210, S, 211);
            doppia(u, 211, O, 204);
            u << Passaggio{206, O, 212} << Passaggio{212, E, 9999};
            QTest::newRow("citta con due anelli") << s << u << 0;
        }
        {
            // Three floors of the same 2 x 2 plan, a stair in one corner and
            // a trapdoor in the opposite one.
            QList<qint64> s;
            QList<Passaggio> u;
            for (int piano = 0; piano < 3; ++piano)
                griglia(s, u, 300 + 10 * piano, 2, 2);
            doppia(u, 300, Su, 310);
            doppia(u, 310, Su, 320);
            doppia(u, 323, Giu, 313);
            doppia(u, 313, Giu, 303);
            QTest::newRow("torre di tre piani") << s << u << 0;
        }
        {
            // A loop whose north side is two steps and whose south side is
            // four: one pair of exits must bend.
            QList<qint64> s{400, 401, 402, 403, 404, 405, 406};
            QList<Passaggio> u;
            doppia(u, 400, E, 401);
            doppia(u, 401, E, 402);
            doppia(u, 400, S, 403);
            doppia(u, 403, E, 404);
            doppia(u, 404, E, 405);
            doppia(u, 405, E, 406);
            doppia(u, 406, N, 402);
            QTest::newRow("anello disuguale") << s << u << 2;
        }
        {
            // A maze: east three times comes back to the start, a room
            // leads to itself, two exits of one room reach the same room,
            // and west of the second room lies the first. At least four
            // exits must bend.
            QList<qint64> s{500, 501, 502, 503, 504, 505};
            QList<Passaggio> u{{500, E, 501},  {501, E, 502}, {502, E, 500}, {503, N, 503}, {500, N, 503},
                               {500, Su, 503}, {501, O, 504}, {504, S, 505}, {505, N, 504}, {505, O, 500}};
            QTest::newRow("labirinto") << s << u << 5;
        }
        {
            // Rooms no exit reaches are laid out too, beside the rest.
            QList<qint64> s;
            QList<Passaggio> u;
            griglia(s, u, 600, 3, 3);
            for (qint64 v = 620; v < 640; ++v)
                s << v;
            doppia(u, 630, N, 631);
            QTest::newRow("stanze isolate") << s << u << 0;
        }
    }
    void disposizione()
    {
        QFETCH(QList<qint64>, stanze);
        QFETCH(QList<Passaggio>, uscite);
        QFETCH(int, storti);
        const Disposizione d = DisponiZona(stanze, uscite);

        QCOMPARE(d.celle.size(), stanze.size());
        QSet<QString> occupate;
        for (qint64 v : stanze) {
            QVERIFY2(d.celle.contains(v), qPrintable(QString::number(v)));
            const Cella c = d.celle.value(v);
            const QString chiave = QStringLiteral("%1,%2,%3").arg(c.x).arg(c.y).arg(c.livello);
            QVERIFY2(!occupate.contains(chiave),
                     qPrintable(QStringLiteral("%1 in %2 con un'altra").arg(v).arg(chiave)));
            occupate.insert(chiave);
        }
        QCOMPARE(d.celle.value(stanze.first()), Cella{});

        // The report lists exactly the exits inside the zone that are not
        // straight, no more than the zone forces.
        const QSet<qint64> dentro(stanze.begin(), stanze.end());
        QList<Passaggio> attesi;
        for (const Passaggio& u : uscite)
            if (dentro.contains(u.da) && dentro.contains(u.a) && !dritta(d, u))
                attesi << u;
        QCOMPARE(d.storti, attesi);
        QVERIFY2(d.storti.size() <= storti, qPrintable(QString::number(d.storti.size())));
    }

    // The builder's cells win, and moving a room moves that room alone:
    // the others keep the cells the exits give them from the zone's first
    // room. A room reached only through a moved one follows it.
    void celleScelte()
    {
        QList<qint64> s;
        QList<Passaggio> u;
        griglia(s, u, 100, 2, 3);  // 100 101 102 / 103 104 105
        s << 106;
        doppia(u, 105, E, 106);
        const QHash<qint64, Cella> fisse{{101, {10, 5, 2}}, {105, {11, 5, 2}}};
        const Disposizione d = DisponiZona(s, u, fisse);
        QCOMPARE(d.celle.value(101), (Cella{10, 5, 2}));
        QCOMPARE(d.celle.value(105), (Cella{11, 5, 2}));
        QCOMPARE(d.celle.value(100), (Cella{0, 0, 0}));
        QCOMPARE(d.celle.value(103), (Cella{0, 1, 0}));
        QCOMPARE(d.celle.value(104), (Cella{1, 1, 0}));
        // East of 101 is taken by 105: 102 goes north of 105 instead.
        QCOMPARE(d.celle.value(102), (Cella{11, 4, 2}));
        QCOMPARE(d.celle.value(106), (Cella{12, 5, 2}));
        QSet<QString> occupate;
        for (const Cella& c : d.celle)
            occupate.insert(QStringLiteral("%1,%2,%3").arg(c.x).arg(c.y).arg(c.livello));
        QCOMPARE(occupate.size(), s.size());
    }

    // What the map reads from a workspace: where each exit leads, and the
    // cells kept in a table an earlier edition's workspace does not have.
    void letturaEPosizioni()
    {
        test::WorkspaceTest ws;
        test::RiempiMondoCompleto(ws.db());
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("DROP TABLE MappaPosizione;"
                                                               "INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) "
                                                               "VALUES (1212, 3, 4242, 1), (1212, 4, 1300, 1);")),
                 QString());
        QCOMPARE(VerificaWorkspace(ws.db()).value_or(QString()), QString());
        {
            Database db(ws.db());
            const DatiMappa m = LeggiMappa(db, 12);
            QList<qint64> vnum;
            for (const StanzaMappa& s : m.stanze)
                vnum << s.vnum;
            QCOMPARE(vnum, (QList<qint64>{1210, 1211, 1212, 1213}));
            QHash<QString, MetaUscita> mete;
            for (const UscitaMappa& u : m.uscite)
                mete.insert(QStringLiteral("%1/%2").arg(u.da).arg(u.direzione), u.meta);
            const QHash<QString, MetaUscita> attese{
                {"1210/0", MetaUscita::Zona},        {"1210/2", MetaUscita::SoloDescrizione},
                {"1211/1", MetaUscita::Wilderness},  {"1211/3", MetaUscita::Wilderness},
                {"1212/3", MetaUscita::Inesistente}, {"1212/4", MetaUscita::AltraZona}};
            QCOMPARE(mete, attese);
            QCOMPARE(m.disposizione.celle.value(1211), (Cella{0, -1, 0}));
            QVERIFY(m.fisse.isEmpty());
            SalvaPosizione(db, 1211, {4, 4, 1});
            SalvaPosizione(db, 1211, {3, 4, 1});
            db.commit();
        }
        QCOMPARE(VerificaWorkspace(ws.db()).value_or(QString()), QString());
        Database db(ws.db());
        const DatiMappa m = LeggiMappa(db, 12);
        QCOMPARE(m.disposizione.celle.value(1211), (Cella{3, 4, 1}));
        QCOMPARE(m.disposizione.celle.value(1210), (Cella{0, 0, 0}));
        QCOMPARE(LeggiMappa(db, 13).fisse.size(), 0);
    }

    // At start-up a workspace drops the places of rooms an earlier edition
    // deleted, and one without the table gains it: a room's place must be
    // able to follow its vnum.
    void posizioniAllAvvio()
    {
        test::WorkspaceTest ws;
        test::RiempiMondoCompleto(ws.db());
        const auto righe = [&ws] {
            Database db(ws.db(), Database::Modo::SoloLettura);
            return db.valore(std::string_view("SELECT group_concat(Vnum) FROM MappaPosizione")).toString();
        };
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("INSERT INTO MappaPosizione (Vnum, X) VALUES "
                                                               "(1211, 3), (1299, 7);")),
                 QString());
        AggiornaStruttura(ws.db());
        QCOMPARE(righe(), QStringLiteral("1211"));
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("DROP TABLE MappaPosizione;")), QString());
        AggiornaStruttura(ws.db());
        QCOMPARE(righe(), QString());
        QCOMPARE(VerificaWorkspace(ws.db()).value_or(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(TestMappa)
#include "test_mappa.moc"
