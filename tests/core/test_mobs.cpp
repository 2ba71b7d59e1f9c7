// The mob store and the experience and damage the mob screens compute.
#include "mobs/calcoli.h"
#include "mobs/mob.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QtTest>

using namespace nolk;

// Registers the enums so they can serve as columns of the data-driven tests.
Q_DECLARE_METATYPE(EsitoCambioVnum)
Q_DECLARE_METATYPE(OrdineMob)

namespace {

// Reduces search or list entries to their keys, so results can be compared as ordered vnum lists.
QList<qint64> chiavi(const QList<VoceElenco>& voci)
{
    QList<qint64> c;
    for (const VoceElenco& v : voci)
        c << v.chiave;
    return c;
}

// Every number of a mob, in declaration order.
QList<qint64> numeri(const Mob& m)
{
    // Packing the numbers into one list lets a single QCOMPARE check them all, and a failure shows
    // both lists side by side.
    return {m.vnum,
            m.zona,
            m.allineamento,
            m.proprieta1,
            m.proprieta2,
            m.alterazioni1,
            m.alterazioni2,
            m.resistenze,
            m.immunita,
            m.suscettibilita,
            m.livello,
            m.attacchi,
            m.modificatoreColpire,
            m.modificatoreCA,
            m.modificatorePF,
            m.monete,
            m.bonusEsperienza,
            m.dadi,
            m.facce,
            m.bonusDanno,
            m.razza,
            m.sesso,
            m.posizione,
            m.posizioneDefault,
            m.clan,
            m.procedura,
            m.parametri[0],
            m.parametri[1],
            m.parametri[2],
            m.parametri[3]};
}

}  // namespace

// Each test slot runs on a fresh workspace, made in init with zones 12 and 13 and dropped in
// cleanup, so no test sees another's mobs.
class TestMobs : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Zone 12 (1200..1299) and zone 13 (1300..1399), no mobs yet.
    void zone()
    {
        // Both areas exist before any mob test runs. Mob vnums are tied to a zone's range,
        // 1200..1299 for zone 12, as the renumbering rows show.
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        db.commit();
    }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        zone();
    }
    void cleanup() { ws.reset(); }

    void esperienza_data()
    {
        QTest::addColumn<qint64>("livello");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<qint64>("attesa");
        // The comments on later rows give the unrounded middle term: 4.5 becomes 4, 13.5 becomes
        // 14 and 6.5 becomes 6, so halves go to the even neighbour.
        QTest::newRow("livello 10") << qint64(10) << qint64(0) << qint64(1775);
        // With a negative bonus the expected result is the bonus negated, 500 for -500. This holds
        // even at level 0, where a zero bonus gives 0.
        QTest::newRow("bonus negativo") << qint64(10) << qint64(-500) << qint64(500);
        QTest::newRow("bonus negativo, livello fuori") << qint64(0) << qint64(-7) << qint64(7);
        QTest::newRow("livello 1") << qint64(1) << qint64(0) << qint64(10 + 1 * 4 + 0);            // 4.5 -> 4
        QTest::newRow("livello 3") << qint64(3) << qint64(0) << qint64(35 + 3 * 14);               // 13.5 -> 14
        QTest::newRow("livello 1, bonus 2") << qint64(1) << qint64(2) << qint64(10 + 6 + 15 * 2);  // 6.5 -> 6
        QTest::newRow("livello 70") << qint64(70) << qint64(1) << qint64(400000 + 400 * 316 + 70000);
        // Levels 0 and 71 are expected to give 0 when the bonus is zero or positive.
        QTest::newRow("livello 0") << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("livello 71") << qint64(71) << qint64(5) << qint64(0);
        // A bonus of 2^40 is expected to act as 2147483647. Level 1 with bonus 2 gives a middle
        // term of 6.5, so here 4.5 + 2147483647 = 2147483651.5 rounds to the even 2147483652, and
        // the last term becomes 15 times 2147483647.
        QTest::newRow("bonus oltre 32 bit")
            << qint64(1) << (qint64(1) << 40) << qint64(10) + qint64(2147483652) + 15 * qint64(2147483647);
    }
    void esperienza()
    {
        QFETCH(qint64, livello);
        QFETCH(qint64, bonus);
        QFETCH(qint64, attesa);
        QCOMPARE(EsperienzaCalcolata(livello, bonus), attesa);
    }

    void danno_data()
    {
        QTest::addColumn<qint64>("dadi");
        QTest::addColumn<qint64>("facce");
        QTest::addColumn<qint64>("bonus");
        QTest::addColumn<qint64>("attacchi");
        QTest::addColumn<QString>("attacco");
        QTest::addColumn<QString>("round");
        // An f-faced die averages (f+1)/2, so 2d6+3 averages 2 × 3.5 + 3 = 10 per attack, and 20
        // over two attacks.
        QTest::newRow("2d6+3 per 2") << qint64(2) << qint64(6) << qint64(3) << qint64(2) << "10"
                                     << "20";
        // 1d4 averages 2.5 and three attacks give 7.5. TestoDanno shows halves with one decimal
        // and whole values with none.
        QTest::newRow("mezzi punti") << qint64(1) << qint64(4) << qint64(0) << qint64(3) << "2.5"
                                     << "7.5";
        // Zero attacks make the round 0, while a single attack still shows its average of 1.
        QTest::newRow("nessun attacco") << qint64(1) << qint64(1) << qint64(0) << qint64(0) << "1"
                                        << "0";
        // A negative bonus can push the average below zero: 1.5 - 5 = -3.5.
        QTest::newRow("bonus negativo") << qint64(1) << qint64(2) << qint64(-5) << qint64(1) << "-3.5"
                                        << "-3.5";
        // 100d100 averages 100 × 50.5 = 5050.
        QTest::newRow("massimi") << qint64(100) << qint64(100) << qint64(0) << qint64(1) << "5050"
                                 << "5050";
    }
    void danno()
    {
        QFETCH(qint64, dadi);
        QFETCH(qint64, facce);
        QFETCH(qint64, bonus);
        QFETCH(qint64, attacchi);
        QFETCH(QString, attacco);
        QFETCH(QString, round);
        QCOMPARE(TestoDanno(DannoMedioAttacco(dadi, facce, bonus)), attacco);
        QCOMPARE(TestoDanno(DannoMedioRound(dadi, facce, bonus, attacchi)), round);
    }

    void nuovoMob()
    {
        Database db(ws->db());
        // The first mob of zone 12 takes the zone's lowest vnum, and the next one takes 1201.
        QCOMPARE(NuovoMob(db, 12).value(), qint64(1200));
        const std::optional<Mob> m = TrovaMob(db, 1200);
        QVERIFY(m);
        QCOMPARE(m->zona, qint64(12));
        QCOMPARE(m->nomi, QStringLiteral("mob"));
        QCOMPARE(m->corta, QStringLiteral("un semplice mob"));
        QCOMPARE(m->lunga, QStringLiteral("Vedi un mob che attende di essere impostato."));
        QCOMPARE(m->descrizione, QStringLiteral("E' un povero mob ancora non definito.\r\n"));
        QCOMPARE(m->livello, qint64(0));
        QCOMPARE(m->dadi, qint64(1));
        QCOMPARE(m->facce, qint64(1));
        QCOMPARE(m->razza, qint64(1));
        QCOMPARE(m->posizione, qint64(8));
        QCOMPARE(m->posizioneDefault, qint64(8));
        QCOMPARE(m->sesso, qint64(0));
        QVERIFY(!m->rumoroso);
        QCOMPARE(m->procedura, qint64(0));
        QCOMPARE(NuovoMob(db, 12).value(), qint64(1201));
        // Entries read as vnum, two spaces, a dash, two spaces and the short text, in vnum order.
        QCOMPARE(ElencoMob(db, 12),
                 (QList<VoceElenco>{{1200, "1200  -  un semplice mob"}, {1201, "1201  -  un semplice mob"}}));
    }

    // Every column the window writes comes back as written, the largest
    // flag sets and a negative alignment included; the columns it does not
    // write stay as they were.
    void salvaERilegge()
    {
        Database db(ws->db());
        NuovoMob(db, 12);
        // Spec, Param1 and MUDprg are set directly in SQL so the test can show that saving leaves
        // them as they were.
        db.esegui(QStringLiteral("UPDATE Mob SET Spec = 4, Param1 = 9, MUDprg = 'x' WHERE Vnum = 1200"));
        Mob m;
        m.vnum = 1200;
        // The zone is set to 99, yet the expected mob keeps 12, so SalvaMob leaves the stored zone
        // alone.
        m.zona = 99;
        m.nomi = QStringLiteral("orco grosso");
        m.corta = QStringLiteral("un orco");
        m.lunga = QStringLiteral("Un orco ti guarda.");
        m.descrizione = QStringLiteral("   Grosso.\r\nVerde.\r\n");
        m.allineamento = -1000;
        // 4294967295 is the largest flag set, so a value cut to signed 32 bits on the way in or
        // out would fail the comparison.
        m.proprieta1 = 4294967295;
        m.proprieta2 = 67108863;
        m.alterazioni1 = 4294967295;
        m.alterazioni2 = 3;
        m.resistenze = 4194303;
        m.immunita = 5;
        m.suscettibilita = 6;
        m.livello = 70;
        m.attacchi = 3;
        m.modificatoreColpire = -4;
        m.modificatoreCA = -10;
        m.modificatorePF = 250;
        m.monete = 2000000000;
        m.bonusEsperienza = -3000;
        m.dadi = 4;
        m.facce = 8;
        m.bonusDanno = -2;
        m.razza = 108;
        m.sesso = 2;
        m.posizione = 5;
        m.posizioneDefault = 9;
        m.rumoroso = true;
        m.vicino = QStringLiteral("Un grugnito.");
        m.lontano = QStringLiteral("Un grugnito lontano.");
        m.clan = 121;
        m.procedura = 77;
        m.mudprog = QStringLiteral("y");
        m.corretto = true;
        QVERIFY(SalvaMob(db, m));
        // The expected mob is the one saved, except for the columns SalvaMob does not write: zone,
        // procedure, parameters and MUDprg keep what was stored.
        Mob atteso = m;
        atteso.zona = 12;
        atteso.procedura = 4;
        atteso.parametri = {9, 0, 0, 0};
        atteso.mudprog = QStringLiteral("x");
        const std::optional<Mob> letto = TrovaMob(db, 1200);
        QVERIFY(letto);
        QCOMPARE(letto->nomi, atteso.nomi);
        QCOMPARE(letto->descrizione, atteso.descrizione);
        QCOMPARE(letto->vicino, atteso.vicino);
        QCOMPARE(numeri(*letto), numeri(atteso));
        QCOMPARE(letto->mudprog, atteso.mudprog);
        QVERIFY(letto->corretto && letto->rumoroso);

        // Without noises the stored noises are emptied.
        m.rumoroso = false;
        QVERIFY(SalvaMob(db, m));
        // In SQLite a NULL operand makes || give NULL, so "0||" shows Rumor is 0 and both noises
        // are empty strings.
        QCOMPARE(db.valore(QStringLiteral("SELECT Rumor || '|' || Vicino || '|' || Lontano FROM Mob")).toString(),
                 QStringLiteral("0||"));
        // A mob that has gone is not recreated.
        m.vnum = 1250;
        // A vnum with no row makes SalvaMob return false, and the row count stays at one, so no
        // row is inserted.
        QVERIFY(!SalvaMob(db, m));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Mob")).toLongLong(), qint64(1));
    }

    // NULL columns read as empty texts and zeros, never as a missing mob.
    void colonneVuote()
    {
        // Race, Keywords and All are forced to NULL. "All" is quoted because ALL is an SQL
        // keyword.
        QCOMPARE(test::EseguiSqlGrezzo(ws->db(), QStringLiteral("INSERT INTO Mob (Vnum, Zona, Race, Keywords, \"All\") "
                                                                "VALUES (1205, 12, NULL, NULL, NULL)")),
                 QString());
        Database db(ws->db());
        const std::optional<Mob> m = TrovaMob(db, 1205);
        QVERIFY(m);
        QCOMPARE(m->razza, qint64(0));
        QCOMPARE(m->nomi, QString());
        QCOMPARE(m->allineamento, qint64(0));
    }

    void duplica()
    {
        Database db(ws->db());
        NuovoMob(db, 12);
        // char(13, 10) puts a CRLF inside the program text, so the copy must keep that line break
        // as stored.
        db.esegui(
            QStringLiteral("UPDATE Mob SET Spec = 4, Param1 = 1, Param2 = 2, Param3 = 3, Param4 = 4, "
                           "MUDprg = '>in_file_prog a~' || char(13, 10) || '|' WHERE Vnum = 1200"));
        // The copy comes from the edited in-memory mob: its short text and level come from m,
        // while procedure, parameters and program come from the stored row of 1200.
        Mob m = *TrovaMob(db, 1200);
        m.corta = QStringLiteral("una copia");
        m.livello = 12;
        QCOMPARE(DuplicaMob(db, m).value(), qint64(1201));
        const Mob copia = *TrovaMob(db, 1201);
        QCOMPARE(copia.zona, qint64(12));
        QCOMPARE(copia.corta, QStringLiteral("una copia"));
        QCOMPARE(copia.livello, qint64(12));
        QCOMPARE(copia.procedura, qint64(4));
        QCOMPARE(copia.parametri, (std::array<qint64, 4>{1, 2, 3, 4}));
        QCOMPARE(copia.mudprog, QStringLiteral(">in_file_prog a~\r\n|"));
        // The edits to m were never saved, so 1200 keeps its default short text.
        QCOMPARE(TrovaMob(db, 1200)->corta, QStringLiteral("un semplice mob"));
    }

    void eliminaConISuoiPosizionamenti()
    {
        Database db(ws->db());
        NuovoMob(db, 12);
        // A Zona_Mob row places the mob in zone 12, and deleting the mob must remove that row too.
        db.esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, Max) VALUES (12, 1200, 1200, 1)"));
        QVERIFY(EliminaMob(db, 1200));
        QVERIFY(!MobEsiste(db, 1200));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")).toLongLong(), qint64(0));
    }

    void cambiaVnum_data()
    {
        QTest::addColumn<qint64>("nuovo");
        QTest::addColumn<EsitoCambioVnum>("esito");
        // Mobs 1200 and 1201 exist, so a target must be both free and inside 1200..1299.
        QTest::newRow("libero") << qint64(1250) << EsitoCambioVnum::Cambiato;
        QTest::newRow("ultimo della zona") << qint64(1299) << EsitoCambioVnum::Cambiato;
        QTest::newRow("sotto la zona") << qint64(1199) << EsitoCambioVnum::FuoriRange;
        QTest::newRow("sopra la zona") << qint64(1300) << EsitoCambioVnum::FuoriRange;
        QTest::newRow("usato") << qint64(1201) << EsitoCambioVnum::GiaUsato;
    }
    void cambiaVnum()
    {
        QFETCH(qint64, nuovo);
        QFETCH(EsitoCambioVnum, esito);
        Database db(ws->db());
        NuovoMob(db, 12);
        NuovoMob(db, 12);
        QCOMPARE(CambiaVnumMob(db, 12, 1200, nuovo), esito);
        // After the call the new vnum exists only if the change went through or the target was
        // 1201 already. 1200 survives unless the change went through.
        QCOMPARE(MobEsiste(db, nuovo), esito == EsitoCambioVnum::Cambiato || nuovo == 1201);
        QCOMPARE(MobEsiste(db, 1200), esito != EsitoCambioVnum::Cambiato);
        // Renumbering a vnum that has no mob reports Scomparso.
        QCOMPARE(CambiaVnumMob(db, 12, 1277, 1278), EsitoCambioVnum::Scomparso);
    }

    // The statistics search over every zone: no filter lists all mobs, each
    // filter keeps exactly the mobs that meet it.
    void cerca()
    {
        Database db(ws->db());
        // vnum, zone, Act1, All, HP, livello, Attacchi, Race, Res
        db.esegui(QStringLiteral(
            "INSERT INTO Mob (Vnum, Zona, Short, Act1, \"All\", HP, livello, Attacchi, Race, Res) VALUES "
            "(1300, 13, 'a', 2097152, 0, 10, 5, 1, 1, 0), "
            "(1200, 12, 'b', 2097153, -1, 50, 20, 3, 2, 4), "
            "(1201, 12, 'c', 4194304, 350, 30, 1, 0, 1, 4194304), "
            "(1202, 12, 'd', 4294967295, 900, NULL, NULL, NULL, NULL, NULL)"));
        const auto cerca = [&](const FiltriMob& f, OrdineMob o = OrdineMob::Vnum) {
            return chiavi(CercaMob(db, f, o));
        };
        // With no filter, all four mobs from both zones come back in vnum order. The first entry's
        // text is the short description, "b" for 1200.
        QCOMPARE(cerca({}), (QList<qint64>{1200, 1201, 1202, 1300}));
        QCOMPARE(CercaMob(db, {}, OrdineMob::Vnum).first().testo, QStringLiteral("b"));
        FiltriMob mago;
        // The expected list matches a test of bit 21 of Act1. 2097152 is 1 << 21 and 2097153 adds
        // bit 0, 4294967295 has every bit, while 4194304 is bit 22 alone.
        mago.classe = 21;
        QCOMPARE(cerca(mago), (QList<qint64>{1200, 1202, 1300}));
        FiltriMob allineamento;
        // Only 1200, with All at -1, is below the minimum of 0.
        allineamento.allineamentoMinimo = 0;
        QCOMPARE(cerca(allineamento), (QList<qint64>{1201, 1202, 1300}));
        FiltriMob razza;
        razza.razza = 1;
        // 1202's NULL race is not matched, so only the two mobs with race 1 remain.
        QCOMPARE(cerca(razza), (QList<qint64>{1201, 1300}));
        FiltriMob livello;
        livello.livelloMinimo = 5;
        // Both minimums must hold at once: 1201 has level 1 and 0 attacks, and 1202's NULLs meet
        // neither minimum.
        livello.attacchiMinimo = 1;
        QCOMPARE(cerca(livello), (QList<qint64>{1200, 1300}));
        FiltriMob resistenza;
        // Only 1200 is kept: its Res of 4 has bit 2 set, 1201's Res is bit 22 alone, and 1202's
        // Res is NULL.
        resistenza.bit[4] = 2;
        QCOMPARE(cerca(resistenza), (QList<qint64>{1200}));
        FiltriMob bitAlto;
        // Bit 31 lies above the signed 32-bit range, and only 1202's Act1 of 4294967295 has it.
        bitAlto.bit[0] = 31;
        QCOMPARE(cerca(bitAlto), (QList<qint64>{1202}));
        // Both orders run from highest to lowest with the NULL row last: hit points 50, 30, 10,
        // NULL and levels 20, 5, 1, NULL.
        QCOMPARE(cerca({}, OrdineMob::PuntiFerita), (QList<qint64>{1200, 1201, 1300, 1202}));
        QCOMPARE(cerca({}, OrdineMob::Livello), (QList<qint64>{1200, 1300, 1201, 1202}));
    }
};

QTEST_GUILESS_MAIN(TestMobs)
#include "test_mobs.moc"
