// The reset simulator on small zones whose figures follow by hand from the
// rules the builder's manual states.
#include "resets/caricamenti.h"
#include "simulation/simulazione.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QtTest>

using namespace nolk;

namespace {

// A load rule with a plain maximum and no percentages.
RegolaSimulata Classica(qint64 massimo)
{
    return {massimo, {}};
}

// A load rule whose maximum is the MaxPercentuale value. The chances come from the list, one for
// each further copy.
RegolaSimulata Percentuali(std::vector<double> p)
{
    return {MaxPercentuale, std::move(p)};
}

// The static counter gives every mob load a new id, increasing across all tests in the process.
// primoReset compares a loaded mob against z.mob[0].id, so the id must be kept.
CaricoMobSimulato Mob(qint64 vnum, qint64 massimo, qint64 stanza = 1, std::vector<OggettoSuMobSimulato> oggetti = {})
{
    static qint64 id = 0;
    return {++id, vnum, stanza, massimo, std::move(oggetti)};
}

// maxStanza comes before stanza, so Oggetto(300, r, 2) means at most 2 in room 1. The id is always
// 0.
CaricoOggettoSimulato Oggetto(qint64 vnum, RegolaSimulata r, qint64 maxStanza = 1, qint64 stanza = 1,
                              std::vector<ContenutoSimulato> contenuti = {})
{
    return {0, vnum, stanza, maxStanza, std::move(r), std::move(contenuti)};
}

// Returns the first element of that type and vnum. When there is none, it returns a static default
// element, so the reference stays valid and the caller's vnum check reports the miss.
const EsitoElemento& Elemento(const EsitoSimulazione& e, TipoSimulato tipo, qint64 vnum)
{
    for (const EsitoElemento& x : e.elementi)
        if (x.tipo == tipo && x.vnum == vnum)
            return x;
    static const EsitoElemento nessuno;
    return nessuno;
}

// The defaults are one run, nothing taken by players, no mob killed and seed 7.
ParametriSimulazione Parametri(int reset, int prove = 1, int prelievo = 0, int uccisioni = 0, quint64 seme = 7)
{
    ParametriSimulazione p;
    p.reset = reset;
    p.prove = prove;
    p.prelievo = prelievo;
    p.uccisioni = uccisioni;
    p.seme = seme;
    return p;
}

}  // namespace

// Metatypes so these types can be test-data columns.
Q_DECLARE_METATYPE(nolk::ResetZona)
Q_DECLARE_METATYPE(nolk::ParametriSimulazione)
Q_DECLARE_METATYPE(nolk::TipoSimulato)

class TestSimulazione : public QObject {
    Q_OBJECT

private slots:
    // The figures are a day's 1440 minutes divided by the reset time. 30 gives 48 and 15 gives 96.
    // 7 gives 205, because 205.7 is truncated. 2000 still gives 1. Zero and negative times give
    // the same 48 as 30 minutes.
    void resetInUnGiorno_data()
    {
        QTest::addColumn<qint64>("minuti");
        QTest::addColumn<int>("reset");
        QTest::newRow("nessun tempo") << qint64(0) << 48;
        QTest::newRow("negativo") << qint64(-5) << 48;
        QTest::newRow("mezz'ora") << qint64(30) << 48;
        QTest::newRow("un quarto d'ora") << qint64(15) << 96;
        QTest::newRow("non divisore") << qint64(7) << 205;
        QTest::newRow("oltre un giorno") << qint64(2000) << 1;
    }
    void resetInUnGiorno()
    {
        QFETCH(qint64, minuti);
        QFETCH(int, reset);
        QCOMPARE(ResetInUnGiorno(minuti), reset);
    }

    // Deterministic zones: the count in the world after each reset, the
    // count in the fullest room and how many entered, exactly.
    void andamentoEsatto_data()
    {
        QTest::addColumn<ResetZona>("zona");
        QTest::addColumn<ParametriSimulazione>("parametri");
        QTest::addColumn<TipoSimulato>("tipo");
        QTest::addColumn<qint64>("vnum");
        QTest::addColumn<QList<double>>("andamento");
        QTest::addColumn<double>("stanza");
        QTest::addColumn<double>("entrati");

        // One zone is reused for every row. z = {} clears it before the next row is built.
        ResetZona z;
        // One load with maximum 3 adds one mob per reset until the cap, giving 1, 2, 3, 3, 3, 3.
        // All three are in room 1 and three entered in all.
        z.mob = {Mob(100, 3)};
        QTest::newRow("mob con massimo 3 arriva a 3 e resta")
            << z << Parametri(6) << TipoSimulato::Mob << qint64(100) << QList<double>{1, 2, 3, 3, 3, 3} << 3.0 << 3.0;

        z = {};
        // Every mob is killed after each reset, so mob and object come back each time. Never more
        // than one object is present, yet five entered over five resets.
        z.mob = {Mob(100, 1, 1, {{200, false, 0, Classica(1), {}}})};
        QTest::newRow("mob ucciso a ogni reset: l'oggetto che porta entra una volta per reset")
            << z << Parametri(5, 1, 0, 100) << TipoSimulato::Oggetto << qint64(200) << QList<double>{1, 1, 1, 1, 1}
            << 1.0 << 5.0;

        z = {};
        // The mob survives, so its load is skipped at its maximum of 1 and the equipped object is
        // not loaded again, despite the object's own maximum of 5.
        z.mob = {Mob(100, 1, 1, {{200, true, 16, Classica(5), {}}})};
        QTest::newRow("un mob rimasto non viene riequipaggiato")
            << z << Parametri(4) << TipoSimulato::Oggetto << qint64(200) << QList<double>{1, 1, 1, 1} << 1.0 << 1.0;

        z = {};
        // The room limit of 2 stops the load before the world maximum of 5 is reached.
        z.oggetti = {Oggetto(300, Classica(5), 2)};
        QTest::newRow("il massimo nella stanza ferma il caricamento")
            << z << Parametri(4) << TipoSimulato::Oggetto << qint64(300) << QList<double>{1, 2, 2, 2} << 2.0 << 2.0;

        z = {};
        // The first reset loads room 1 (1), then room 2 (2), then room 3 (3, below its world
        // maximum of 3). Later resets find rooms 1 and 2 at their room limit of 1 and the world at
        // 3, so the count stays 3 and the fullest room holds 1.
        z.oggetti = {Oggetto(300, Classica(5), 1, 1), Oggetto(300, Classica(5), 1, 2), Oggetto(300, Classica(3), 9, 3)};
        QTest::newRow("il massimo nel mondo conta le copie di ogni stanza")
            << z << Parametri(3) << TipoSimulato::Oggetto << qint64(300) << QList<double>{3, 3, 3} << 1.0 << 3.0;

        z = {};
        // ResetMai loads on the first reset only.
        z.modalita = ResetMai;
        z.mob = {Mob(100, 3)};
        QTest::newRow("modalita' mai: caricata una volta")
            << z << Parametri(5) << TipoSimulato::Mob << qint64(100) << QList<double>{1, 1, 1, 1, 1} << 1.0 << 1.0;

        z = {};
        // The figures match the first row cut to four resets.
        z.modalita = ResetAreaVuota;
        z.mob = {Mob(100, 3)};
        QTest::newRow("solo ad area vuota: come sempre")
            << z << Parametri(4) << TipoSimulato::Mob << qint64(100) << QList<double>{1, 2, 3, 3} << 3.0 << 3.0;

        z = {};
        // The chest stays and its maximum of 1 is never passed, but its content is added once per
        // reset up to 3.
        z.oggetti = {Oggetto(300, Classica(1), 1, 1, {{301, Classica(3)}})};
        QTest::newRow("il baule rimasto viene riempito")
            << z << Parametri(5) << TipoSimulato::Oggetto << qint64(301) << QList<double>{1, 2, 3, 3, 3} << 3.0 << 3.0;

        z = {};
        z.oggetti = {Oggetto(300, Classica(1), 1, 1, {{301, Classica(1)}})};
        // The chest is fixed, so it stays when players take everything. The coin inside is taken
        // and put back every reset: four entered, while the chest itself entered once.
        z.fissi = {300};
        QTest::newRow("dal baule fisso i giocatori prendono tutto a ogni giro")
            << z << Parametri(4, 1, 100) << TipoSimulato::Oggetto << qint64(301) << QList<double>{1, 1, 1, 1} << 1.0
            << 4.0;
        QTest::newRow("il baule fisso resta") << z << Parametri(4, 1, 100) << TipoSimulato::Oggetto << qint64(300)
                                              << QList<double>{1, 1, 1, 1} << 1.0 << 1.0;

        z = {};
        // The chest is not fixed, so it is taken with the coin, and both come back at each reset.
        z.oggetti = {Oggetto(300, Classica(1), 1, 1, {{301, Classica(1)}})};
        QTest::newRow("un contenitore preso porta via il contenuto")
            << z << Parametri(3, 1, 100) << TipoSimulato::Oggetto << qint64(301) << QList<double>{1, 1, 1} << 1.0
            << 3.0;

        z = {};
        // The killed mob's bag and the content inside it leave with the mob. The content returns
        // with every reset: three entered, never more than one present.
        z.mob = {Mob(100, 1, 1, {{200, false, 0, Classica(1), {{201, Classica(2)}}}})};
        QTest::newRow("il contenuto dello zaino di un mob ucciso va con lui")
            << z << Parametri(3, 1, 0, 100) << TipoSimulato::Oggetto << qint64(201) << QList<double>{1, 1, 1} << 1.0
            << 3.0;

        z = {};
        // Two loads of mob 100, each with maximum 2. Rooms 1 and 2 take one each on the first
        // reset, which reaches 2. Then both stop, so the fullest room holds 1.
        z.mob = {Mob(100, 2, 1), Mob(100, 2, 2)};
        QTest::newRow("la stanza piu' piena")
            << z << Parametri(3) << TipoSimulato::Mob << qint64(100) << QList<double>{2, 2, 2} << 1.0 << 2.0;

        z = {};
        // A chance of 100 for the first copy and 0 for the second gives exactly one copy in every
        // one of the ten runs.
        z.oggetti = {Oggetto(300, Percentuali({100, 0}), 5)};
        QTest::newRow("percentuali: la seconda copia a 0 non entra mai")
            << z << Parametri(4, 10) << TipoSimulato::Oggetto << qint64(300) << QList<double>{1, 1, 1, 1} << 1.0 << 1.0;
    }
    void andamentoEsatto()
    {
        QFETCH(ResetZona, zona);
        QFETCH(ParametriSimulazione, parametri);
        QFETCH(TipoSimulato, tipo);
        QFETCH(qint64, vnum);
        QFETCH(QList<double>, andamento);
        QFETCH(double, stanza);
        QFETCH(double, entrati);
        const EsitoSimulazione e = SimulaReset(zona, parametri);
        const EsitoElemento& x = Elemento(e, tipo, vnum);
        QCOMPARE(x.vnum, vnum);
        QCOMPARE(QList<double>(x.andamento.begin(), x.andamento.end()), andamento);
        // The average and the highest count are taken from the final reset's value. These zones
        // are deterministic, so both match the series' last entry.
        QCOMPARE(x.media, andamento.last());
        QCOMPARE(x.massimo, qint64(andamento.last()));
        QCOMPARE(x.mediaStanza, stanza);
        QCOMPARE(x.entrati, entrati);
    }

    // Percentage loads against the figures worked out from the percentages,
    // over many runs.
    void percentuali_data()
    {
        QTest::addColumn<std::vector<double>>("percentuali");
        QTest::addColumn<int>("reset");
        QTest::addColumn<int>("prelievo");
        QTest::addColumn<double>("media");
        QTest::addColumn<double>("entrati");
        // First reset: copy 1 with 50%. Second: with one copy in the world
        // copy 2 with 25%, with none copy 1 with 50%:
        // 0.5 * 1.25 + 0.5 * 0.5 = 0.875.
        QTest::newRow("50 25 in due reset") << std::vector<double>{50, 25} << 2 << 0 << 0.875 << 0.875;
        // Everything taken between resets: each reset draws the first copy
        // afresh, 10 * 0.5 entered, and after the last one 0.5 is there.
        QTest::newRow("50 con tutto preso") << std::vector<double>{50} << 10 << 100 << 0.5 << 5.0;
        // 100 then 30 for every further copy: 1 + 3 * 0.3 after four resets.
        QTest::newRow("l'ultima vale per le copie successive") << std::vector<double>{100, 30} << 4 << 0 << 1.9 << 1.9;
    }
    void percentuali()
    {
        QFETCH(std::vector<double>, percentuali);
        QFETCH(int, reset);
        QFETCH(int, prelievo);
        QFETCH(double, media);
        QFETCH(double, entrati);
        ResetZona z;
        // A room limit of 99 never stops these loads, so only the percentages decide.
        z.oggetti = {Oggetto(300, Percentuali(percentuali), 99)};
        // 40000 runs keep the average inside the 0.02 and 0.04 tolerances checked below.
        const EsitoElemento x = Elemento(SimulaReset(z, Parametri(reset, 40000, prelievo)), TipoSimulato::Oggetto, 300);
        QVERIFY2(std::abs(x.media - media) < 0.02, qPrintable(QString::number(x.media)));
        QVERIFY2(std::abs(x.entrati - entrati) < 0.04, qPrintable(QString::number(x.entrati)));
    }

    void sharesBetweenResets()
    {
        // Half the mobs killed: a mob with maximum 1 is there after a reset
        // in every run, and half of them entered again at each later reset.
        ResetZona z;
        z.mob = {Mob(100, 1)};
        const EsitoElemento x = Elemento(SimulaReset(z, Parametri(11, 20000, 0, 50)), TipoSimulato::Mob, 100);
        QCOMPARE(x.media, 1.0);
        // The expected figure is 1 entry on the first reset plus 0.5 on each of the other ten: 1 +
        // 10 * 0.5 = 6.
        QVERIFY2(std::abs(x.entrati - 6.0) < 0.05, qPrintable(QString::number(x.entrati)));
    }

    void stessoSemeStessoRisultato()
    {
        ResetZona z;
        z.mob = {Mob(100, 4, 1, {{200, false, 0, Percentuali({60, 20}), {}}})};
        z.oggetti = {Oggetto(300, Percentuali({70, 40, 10}), 3, 2, {{301, Percentuali({50})}})};
        // Flattens every figure of every element into one list, so any difference between two runs
        // shows.
        auto firma = [&](quint64 seme) {
            const EsitoSimulazione e = SimulaReset(z, Parametri(30, 50, 30, 20, seme));
            QList<double> r;
            for (const EsitoElemento& x : e.elementi) {
                r << x.media << double(x.massimo) << x.mediaStanza << x.entrati;
                r.append(QList<double>(x.andamento.begin(), x.andamento.end()));
            }
            return r;
        };
        // The same seed must give the same figures, and another seed different ones.
        QCOMPARE(firma(11), firma(11));
        QVERIFY(firma(11) != firma(12));
    }

    void oltreIlMassimo()
    {
        ResetZona z;
        z.mob = {Mob(100, 1, 1), Mob(100, 2, 2)};
        z.oggetti = {Oggetto(300, Classica(1), 1, 1), Oggetto(300, Classica(1), 1, 1)};
        z.mob.push_back(Mob(101, 1, 3, {{300, false, 0, Classica(2), {}}}));
        const EsitoSimulazione e = SimulaReset(z, Parametri(3));
        const EsitoElemento& mob = Elemento(e, TipoSimulato::Mob, 100);
        // Mob 100 has a load with maximum 1, while the two loads together bring it to 2. So its
        // highest count is past its world limit. Mob 101, with a single load, is not.
        QCOMPARE(mob.limiteMondo, qint64(1));
        QCOMPARE(mob.massimo, qint64(2));
        QVERIFY(mob.oltreMassimo());
        QVERIFY(!Elemento(e, TipoSimulato::Mob, 101).oltreMassimo());
        // The object: mob 101 is given one (maximum 2); the room loads then
        // find one copy in the world, which is their maximum, and load none.
        const EsitoElemento& oggetto = Elemento(e, TipoSimulato::Oggetto, 300);
        QCOMPARE(oggetto.massimo, qint64(1));
        QCOMPARE(oggetto.limiteMondo, qint64(1));
        QCOMPARE(oggetto.limiteStanza, qint64(1));
        QVERIFY(!oggetto.oltreMassimo());
    }

    void interruzione()
    {
        ResetZona z;
        z.mob = {Mob(100, 2)};
        ParametriSimulazione p = Parametri(5, 100);
        // The callback gets the runs done so far. Returning false at 3 stops the simulation after
        // three of its hundred runs.
        p.avanzamento = [](int fatte) { return fatte < 3; };
        const EsitoSimulazione e = SimulaReset(z, p);
        QCOMPARE(e.prove, 3);
        QVERIFY(e.interrotta);
        // The average covers only the runs completed. Mob 100 reaches its maximum of 2 within five
        // resets in each of them.
        QCOMPARE(Elemento(e, TipoSimulato::Mob, 100).media, 2.0);
    }

    void primoReset()
    {
        ResetZona z;
        z.mob = {Mob(100, 1, 20,
                     {{200, true, 16, Classica(1), {}},
                      {201, false, 0, Classica(1), {{202, Classica(3)}}},
                      {203, false, 0, Percentuali({0}), {}}}),
                 Mob(100, 1, 10)};
        z.oggetti = {Oggetto(300, Classica(1), 1, 10, {{301, Classica(1)}, {302, Percentuali({0})}}),
                     Oggetto(303, Percentuali({0}), 1, 30)};
        // Both rooms come back in ascending order: 10, then 20.
        const std::vector<StanzaCaricata> s = PrimoReset(z, 5);
        // Room 30 got nothing; mob 100's second load found the first copy.
        QCOMPARE(s.size(), size_t(2));
        QCOMPARE(s[0].stanza, qint64(10));
        QVERIFY(s[0].mob.empty());
        // The chest carries only 301, because 302's chance is 0.
        QCOMPARE(s[0].oggetti.size(), size_t(1));
        QCOMPARE(s[0].oggetti[0].oggetto, qint64(300));
        QCOMPARE(s[0].oggetti[0].contenuto.size(), size_t(1));
        QCOMPARE(s[0].oggetti[0].contenuto[0].oggetto, qint64(301));
        QCOMPARE(s[1].stanza, qint64(20));
        QCOMPARE(s[1].mob.size(), size_t(1));
        const MobCaricato& m = s[1].mob[0];
        QCOMPARE(m.mob, qint64(100));
        // The loaded mob keeps the id of the load that created it.
        QCOMPARE(m.caricamento, z.mob[0].id);
        // Object 203 has a chance of 0, so only the equipped 200 and the bag 201 are on the mob.
        QCOMPARE(m.oggetti.size(), size_t(2));
        QVERIFY(m.oggetti[0].equipaggiato);
        QCOMPARE(m.oggetti[0].posizione, qint64(16));
        QCOMPARE(m.oggetti[1].oggetto, qint64(201));
        QVERIFY(!m.oggetti[1].equipaggiato);
        QCOMPARE(m.oggetti[1].contenuto.size(), size_t(1));
        QCOMPARE(m.oggetti[1].contenuto[0].oggetto, qint64(202));
    }

    // The rows of a workspace as the simulator reads them.
    void lettura()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        // ResetMode 0 is expected to read back as ResetMai, and ResetTime 15 as minutiReset 15.
        db.esegui(QStringLiteral("UPDATE Zona SET ResetTime = 15, ResetMode = 0 WHERE Number = 12"));
        const qint64 m1 = db.inserisci(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES (12, 1201, 1210, 2)"));
        // A load of zone 13. Neither it nor the command hung on it may reach zone 12's reading.
        const qint64 altraZona = db.inserisci(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES (13, 1301, 1310, 1)"));
        // A "g" command with Max -100 and two parameters. Its repop_percent text "50 12.5" must
        // come back as the percentages 50 and 12.5.
        const qint64 zaino = db.inserisci(
            QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, \"Max\", quanti_parametri, "
                           "repop_percent) VALUES (?, 'g', 1220, 0, -100, 2, '50 12.5')"),
            {m1});
        db.esegui(QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, \"Max\") "
                                 "VALUES (?, 'X', 1221, 0, 1), (?, 'E', 1222, 16, 1), (?, 'E', 1223, 1, 1)"),
                  {m1, m1, altraZona});
        // With From 'm', IDobj refers to the mob command above, so 1224 is read as the content of
        // the bag 1220.
        db.esegui(QStringLiteral("INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, \"Max\") "
                                 "VALUES ('m', ?, 1224, 1220, 3)"),
                  {zaino});
        const qint64 baule =
            db.inserisci(QStringLiteral("INSERT INTO Zona_Obj (ZoneNumber, ObjVnum, RoomVnum, \"Max\", MaxRoom) "
                                        "VALUES (12, 1230, 1202, 1, 2)"));
        // An ID of a room load that is also the ID of the mob's object: the
        // From letter keeps the two apart.
        db.esegui(QStringLiteral("INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, \"Max\") "
                                 "VALUES ('r', ?, 1231, 1230, 4)"),
                  {baule});
        // Of the two objects, only 1230, with Wear 0, is expected among the fixed ones.
        db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone, Wear) VALUES (1230, 12, 0), (1231, 12, 1)"));

        // Only zone 12's rows are read: one mob load, one room load and their attached commands.
        const ResetZona r = LeggiResetZona(db, 12);
        QCOMPARE(r.minutiReset, qint64(15));
        QCOMPARE(r.modalita, qint64(ResetMai));
        QCOMPARE(r.mob.size(), size_t(1));
        QCOMPARE(r.mob[0].id, m1);
        QCOMPARE(r.mob[0].massimo, qint64(2));
        QCOMPARE(r.mob[0].oggetti.size(), size_t(2));  // the "X" row is not run
        const OggettoSuMobSimulato& g = r.mob[0].oggetti[0];
        QCOMPARE(g.oggetto, qint64(1220));
        QVERIFY(!g.equipaggiato);
        QCOMPARE(g.repop.percentuali, (std::vector<double>{50, 12.5}));
        QCOMPARE(g.contenuti.size(), size_t(1));
        QCOMPARE(g.contenuti[0].oggetto, qint64(1224));
        QCOMPARE(g.contenuti[0].repop.massimo, qint64(3));
        QCOMPARE(r.mob[0].oggetti[1].posizione, qint64(16));
        QCOMPARE(r.oggetti.size(), size_t(1));
        QCOMPARE(r.oggetti[0].maxStanza, qint64(2));
        QCOMPARE(r.oggetti[0].contenuti.size(), size_t(1));
        QCOMPARE(r.oggetti[0].contenuti[0].oggetto, qint64(1231));
        QCOMPARE(r.fissi, std::vector<qint64>{1230});
    }
};

QTEST_GUILESS_MAIN(TestSimulazione)
#include "test_simulazione.moc"
