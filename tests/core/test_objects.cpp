// The object store: rows of Obj, their list, duplication, deletion, vnum
// change, modifier slots, and the statistics search over every zone.
#include "objects/oggetti.h"
#include "objects/statistiche.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QtTest>

using namespace nolk;

// Registers the two types with QMetaType so QTest::addColumn and QFETCH can carry them as columns
// of the data-driven tests cambiaVnum and statistiche.
Q_DECLARE_METATYPE(EsitoCambioVnum)
Q_DECLARE_METATYPE(FiltriStatistiche)

namespace {

// Runs a query that yields one value and returns it as qint64; used for COUNT(*) checks and to
// read a single column of one row.
qint64 conta(Database& db, const char* sql, Valori valori = {})
{
    return db.valore(QString::fromLatin1(sql), valori).toLongLong();
}

// An object with every column away from its default.
Oggetto pieno(qint64 vnum)
{
    // Values sit at edges a save could clip: flag is 4294967295 (all 32 low bits set) and flag2 is
    // 2147483648 + 1024 (bit 31 and bit 10), so both exceed the signed 32-bit range; azione keeps
    // a CRLF, and affitto and durata are negative.
    Oggetto o;
    o.vnum = vnum;
    o.zona = 12;
    o.nomi = QStringLiteral("spada lunga");
    o.corta = QStringLiteral("una spada lunga");
    o.lunga = QStringLiteral("Una spada lunga giace qui.");
    o.azione = QStringLiteral("riga uno\r\nriga due");
    o.tipo = 5;
    o.flag = 4294967295LL;
    o.flag2 = 2147483648LL + 1024;
    o.indossabile = 32768 + 8192 + 1;
    o.valori = {-3, 2, 6, 14};
    o.peso = 9999;
    o.tendenzaPeso = 2;
    o.costo = 123456;
    o.affitto = -1;
    o.livelloMin = 7;
    o.livelloMax = 70;
    o.durata = -1;
    o.sesso = 2;
    o.tipoMetallo = 11;
    o.quantitaMetallo = 35;
    o.corretto = true;
    return o;
}

}  // namespace

// Each test gets a fresh workspace holding zones 12 and 13, and objects of zone 12 start at vnum
// 1200.
class TestObjects : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        Database db(ws->db());
        // Both zones must be created anew; statisticheSenzaColonnaLivello creates an object in
        // zone 13 beside one in 12.
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        // Committed before db goes out of scope so the zones are in the database every test slot
        // opens.
        db.commit();
    }
    void cleanup() { ws.reset(); }

    void nuovoOggetto()
    {
        Database db(ws->db());
        // In an empty zone 12 the first new object gets vnum 1200, the zone number times 100.
        QCOMPARE(NuovoOggetto(db, 12).value(), qint64(1200));
        const std::optional<Oggetto> o = TrovaOggetto(db, 1200);
        QVERIFY(o);
        QCOMPARE(o->zona, qint64(12));
        QCOMPARE(o->nomi, QStringLiteral("oggetto"));
        QCOMPARE(o->corta, QStringLiteral("un semplice oggetto"));
        QCOMPARE(o->indossabile, qint64(1));
        QCOMPARE(o->livelloMin, qint64(1));
        QCOMPARE(o->livelloMax, qint64(50));
        QCOMPARE(o->tendenzaPeso, qint64(0));
        // Every other numeric column starts at 0; only the first and last of the four values are
        // checked.
        for (qint64 n : {o->tipo, o->flag, o->flag2, o->peso, o->costo, o->affitto, o->durata, o->sesso, o->tipoMetallo,
                         o->quantitaMetallo, o->procedura, o->valori[0], o->valori[3]})
            QCOMPARE(n, qint64(0));
        for (const Modificatore& m : o->modificatori)
            QCOMPARE(m, Modificatore{});
    }

    void ogniColonnaSalvataERiletta()
    {
        Database db(ws->db());
        // SalvaOggetto needs the row to exist already, so NuovoOggetto creates 1200 first.
        NuovoOggetto(db, 12);
        Oggetto o = pieno(1200);
        QVERIFY(SalvaOggetto(db, o));
        const std::optional<Oggetto> letto = TrovaOggetto(db, 1200);
        QVERIFY(letto);
        QCOMPARE(letto->nomi, o.nomi);
        QCOMPARE(letto->corta, o.corta);
        QCOMPARE(letto->lunga, o.lunga);
        QCOMPARE(letto->azione, o.azione);
        QCOMPARE(letto->tipo, o.tipo);
        QCOMPARE(letto->flag, o.flag);
        QCOMPARE(letto->flag2, o.flag2);
        QCOMPARE(letto->indossabile, o.indossabile);
        QCOMPARE(letto->valori, o.valori);
        QCOMPARE(letto->peso, o.peso);
        QCOMPARE(letto->tendenzaPeso, o.tendenzaPeso);
        QCOMPARE(letto->costo, o.costo);
        QCOMPARE(letto->affitto, o.affitto);
        QCOMPARE(letto->livelloMin, o.livelloMin);
        QCOMPARE(letto->livelloMax, o.livelloMax);
        QCOMPARE(letto->durata, o.durata);
        QCOMPARE(letto->sesso, o.sesso);
        QCOMPARE(letto->tipoMetallo, o.tipoMetallo);
        QCOMPARE(letto->quantitaMetallo, o.quantitaMetallo);
        QCOMPARE(letto->corretto, true);
        // The save leaves what other screens store alone.
        QCOMPARE(letto->mudprog, QString());
        QCOMPARE(letto->procedura, qint64(0));

        // With vnum 1299, where no row exists, the save fails and inserts nothing: the table still
        // holds the one row.
        o.vnum = 1299;
        QVERIFY(!SalvaOggetto(db, o));
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM Obj"), qint64(1));
    }

    void elencoEExtradescrizioni()
    {
        Database db(ws->db());
        NuovoOggetto(db, 12);
        // Rows go in by raw SQL: 1300 belongs to zone 13 and must stay out of zone 12's list, and
        // 1205 has a NULL short description.
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short) VALUES (1201, 12, 'una mela'), "
                           "(1300, 13, 'altrove'), (1205, 12, NULL)"));
        db.esegui(
            QStringLiteral("INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) VALUES "
                           "(1201, 'mela', 'rossa', 'E'), (1200, 'altro', 'x', 'E'), (1201, 'buccia', 'liscia', "
                           "'F')"));
        const QList<VoceElenco> elenco = ElencoOggetti(db, 12);
        // Three rows, 1200, 1201 and 1205, in vnum order, so index 1 is 1201.
        QCOMPARE(elenco.size(), 3);
        // Each entry's text is the vnum, two spaces, a dash, two spaces and the short description.
        QCOMPARE(elenco[1], (VoceElenco{1201, QStringLiteral("1201  -  una mela")}));
        // A NULL short description leaves an empty tail after the separator.
        QCOMPARE(elenco[2].testo, QStringLiteral("1205  -  "));
        // Only 1201's rows come back, in insertion order; both the 'E' and the 'F' row appear, so
        // Tipo does not filter.
        const QList<VoceElenco> extra = ExtradescrizioniOggetto(db, 1201);
        QCOMPARE(extra.size(), 2);
        QCOMPARE(extra[0].testo, QStringLiteral("mela"));
        QCOMPARE(extra[1].testo, QStringLiteral("buccia"));
    }

    // DuplicaOggetto copies the object as passed, not the stored row: the row has Keywords
    // 'vecchio' and a modifier in slot 2, yet the copy carries pieno's names, the mudprog and
    // procedure set here, and empty modifiers.
    void duplicaCopiaLoSchermoSenzaModificatori()
    {
        Database db(ws->db());
        NuovoOggetto(db, 12);
        db.esegui(QStringLiteral("UPDATE Obj SET Apply2 = 1, Mod2 = 3, Keywords = 'vecchio' WHERE Vnum = 1200"));
        db.esegui(
            QStringLiteral("INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) VALUES "
                           "(1200, 'a', 'uno', 'E'), (1200, 'b', 'due~', 'F')"));
        Oggetto o = pieno(1200);
        o.mudprog = QStringLiteral(">in_file_prog x~\r\n|");
        o.procedura = 3;
        o.parametri = {1, 2, 3, 4};
        // The copy takes the next free vnum in zone 12, which is 1201.
        const qint64 copia = DuplicaOggetto(db, o).value();
        QCOMPARE(copia, qint64(1201));
        const std::optional<Oggetto> c = TrovaOggetto(db, copia);
        QVERIFY(c);
        QCOMPARE(c->nomi, o.nomi);
        QCOMPARE(c->flag2, o.flag2);
        QCOMPARE(c->valori, o.valori);
        QCOMPARE(c->mudprog, o.mudprog);
        QCOMPARE(c->procedura, qint64(3));
        QCOMPARE(c->parametri, o.parametri);
        for (const Modificatore& m : c->modificatori)
            QCOMPARE(m, Modificatore{});
        // The source row keeps its old keywords, so duplicating does not write the edited object
        // onto it.
        QCOMPARE(TrovaOggetto(db, 1200)->nomi, QStringLiteral("vecchio"));
        // The extra descriptions are copied to 1201 with text, tilde and Tipo unchanged; ORDER BY
        // ID checks that their order is kept.
        Query q = db.esegui(QStringLiteral("SELECT Keywords, Testo, Tipo FROM ObjDescr WHERE Vnum = 1201 ORDER BY ID"));
        QStringList righe;
        while (q.next())
            righe << q.testo(0) + u'|' + q.testo(1) + u'|' + q.testo(2);
        QCOMPARE(righe, (QStringList{QStringLiteral("a|uno|E"), QStringLiteral("b|due~|F")}));
    }

    void eliminaConCioCheLoNomina()
    {
        Database db(ws->db());
        NuovoOggetto(db, 12);
        db.esegui(QStringLiteral("INSERT INTO ObjDescr (Vnum, Keywords) VALUES (1200, 'a')"));
        db.esegui(QStringLiteral("INSERT INTO Zona_Obj (ZoneNumber, ObjVnum, RoomVnum) VALUES (12, 1200, 1200)"));
        // Deleting also removes the extra descriptions and the zone reset rows that name vnum
        // 1200.
        QVERIFY(EliminaOggetto(db, 1200));
        QVERIFY(!OggettoEsiste(db, 1200));
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM ObjDescr"), qint64(0));
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM Zona_Obj"), qint64(0));
        // A second delete of the same vnum returns false.
        QVERIFY(!EliminaOggetto(db, 1200));
    }

    void cambiaVnum_data()
    {
        QTest::addColumn<qint64>("nuovo");
        QTest::addColumn<EsitoCambioVnum>("esito");
        QTest::newRow("libero") << qint64(1250) << EsitoCambioVnum::Cambiato;
        // 1201 is taken by the second NuovoOggetto in cambiaVnum.
        QTest::newRow("usato") << qint64(1201) << EsitoCambioVnum::GiaUsato;
        // 1350 is free but lies in zone 13's band, so it is refused as out of range rather than
        // accepted.
        QTest::newRow("altra zona, libero") << qint64(1350) << EsitoCambioVnum::FuoriRange;
        QTest::newRow("sotto la zona") << qint64(1199) << EsitoCambioVnum::FuoriRange;
    }
    void cambiaVnum()
    {
        QFETCH(qint64, nuovo);
        QFETCH(EsitoCambioVnum, esito);
        Database db(ws->db());
        // Two objects, 1200 and 1201, so 1201 is occupied for the "usato" row.
        NuovoOggetto(db, 12);
        NuovoOggetto(db, 12);
        db.esegui(QStringLiteral("INSERT INTO ObjDescr (Vnum, Keywords) VALUES (1200, 'a')"));
        QCOMPARE(CambiaVnumOggetto(db, 12, 1200, nuovo), esito);
        QCOMPARE(OggettoEsiste(db, 1200), esito != EsitoCambioVnum::Cambiato);
        // The extra description follows a change, and only a change.
        QCOMPARE(conta(db, "SELECT Vnum FROM ObjDescr"), esito == EsitoCambioVnum::Cambiato ? nuovo : qint64(1200));
        // Asking to move a vnum that has no row reports Scomparso.
        QCOMPARE(CambiaVnumOggetto(db, 12, 1277, 1278), EsitoCambioVnum::Scomparso);
    }

    void modificatoriNegliSlot2e4()
    {
        Database db(ws->db());
        NuovoOggetto(db, 12);
        // Slot columns are numbered 1 to 4 while the array is indexed 0 to 3: Apply2/Mod2 is
        // element 1 and Apply4/Mod4 element 3.
        db.esegui(QStringLiteral("UPDATE Obj SET Apply2 = 17, Mod2 = -2, Apply4 = 26, Mod4 = 5 WHERE Vnum = 1200"));
        auto m = LeggiModificatori(db, 1200);
        QVERIFY(m);
        QCOMPARE((*m)[1], (Modificatore{17, -2}));
        QCOMPARE((*m)[3], (Modificatore{26, 5}));
        QCOMPARE((*m)[0], Modificatore{});
        // Saving slot index 3 writes only Apply4/Mod4; slot 1 keeps its values, as the next checks
        // show.
        QVERIFY(SalvaModificatore(db, 1200, 3, {1, 4}));
        m = LeggiModificatori(db, 1200);
        QCOMPARE((*m)[3], (Modificatore{1, 4}));
        QCOMPARE((*m)[1], (Modificatore{17, -2}));
        QCOMPARE(conta(db, "SELECT Apply4 FROM Obj WHERE Vnum = 1200"), qint64(1));
        // Saving fails for a vnum with no row and for slot index 5, and reading a missing vnum
        // yields an empty optional.
        QVERIFY(!SalvaModificatore(db, 1299, 0, {1, 1}));
        QVERIFY(!SalvaModificatore(db, 1200, 5, {1, 1}));
        QVERIFY(!LeggiModificatori(db, 1299));
    }

    // Four objects in two zones: a magic sword good characters cannot wear,
    // a robe neither clerics nor neutral characters can wear, a ring neither
    // necromancers nor evil characters can wear and a helmet wizards cannot
    // wear unless it is their class's own ("Classe unica").
    void statistiche_data()
    {
        QTest::addColumn<FiltriStatistiche>("filtri");
        QTest::addColumn<QList<qint64>>("vnum");
        // Builds filters for a class and an alignment, 0 meaning no filter on that field, with
        // vnum order by default.
        auto f = [](int classe, int allineamento, OrdineStatistiche ordine = OrdineStatistiche::Vnum) {
            FiltriStatistiche x;
            x.classe = classe;
            x.allineamento = allineamento;
            x.ordine = ordine;
            return x;
        };
        // Every row searches both zones, so the helmet 1300 of zone 13 appears beside zone 12's
        // objects.
        QTest::newRow("tutto") << f(0, 0) << QList<qint64>{1200, 1201, 1202, 1300};
        // Class 5 drops the magic sword; class 2 keeps the helmet through its class-unique flag;
        // class 1 drops the robe and class 11 the ring.
        QTest::newRow("barbaro senza magico") << f(5, 0) << QList<qint64>{1201, 1202, 1300};
        QTest::newRow("mago: classe unica passa") << f(2, 0) << QList<qint64>{1200, 1201, 1202, 1300};
        QTest::newRow("chierico escluso") << f(1, 0) << QList<qint64>{1200, 1202, 1300};
        QTest::newRow("necromante") << f(11, 0) << QList<qint64>{1200, 1201, 1300};
        // Alignments 1, 2 and 3 drop the sword, the robe and the ring in turn.
        QTest::newRow("buono") << f(0, 1) << QList<qint64>{1201, 1202, 1300};
        QTest::newRow("neutrale") << f(0, 2) << QList<qint64>{1200, 1202, 1300};
        QTest::newRow("malvagio") << f(0, 3) << QList<qint64>{1200, 1201, 1300};
        // Ordering by damage puts the sword, the only object given damage dice, first; the others
        // keep vnum order.
        QTest::newRow("danno") << f(0, 0, OrdineStatistiche::Danno) << QList<qint64>{1200, 1201, 1202, 1300};
        QTest::newRow("armatura") << f(0, 0, OrdineStatistiche::Armatura) << QList<qint64>{1300, 1202, 1200, 1201};
        // Ordering by level sorts LivelloMin from high to low: 30, 20, 5, 1.
        QTest::newRow("livello") << f(0, 0, OrdineStatistiche::Livello) << QList<qint64>{1202, 1300, 1200, 1201};
        FiltriStatistiche tipo;
        tipo.tipo = 10;  // entry 10 = type 9, armour
        // Only the ring and the helmet are inserted with Type 9.
        QTest::newRow("tipo armatura") << tipo << QList<qint64>{1202, 1300};
        FiltriStatistiche posizione;
        posizione.posizione = 5;  // head
        QTest::newRow("posizione testa") << posizione << QList<qint64>{1300};
        FiltriStatistiche p2;
        p2.proprieta2 = 1;
        // Only the ring has Proprieta2 set to 1.
        QTest::newRow("proprieta' 2 bit 0") << p2 << QList<qint64>{1202};
    }
    void statistiche()
    {
        QFETCH(FiltriStatistiche, filtri);
        QFETCH(QList<qint64>, vnum);
        {
            // The rows are written and committed in their own scope, closing that Database before
            // the one used for the search is opened.
            Database db(ws->db());
            // Sword: 2d6 + 2 damage, magic, forbidden to good characters.
            db.esegui(
                QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Flag, Val2, Val3, Apply1, Mod1, "
                               "LivelloMin) VALUES (1200, 12, 'spada', 5, 64 + 512, 2, 6, 19, 2, 5)"));
            db.esegui(
                QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Flag, LivelloMin) VALUES "
                               "(1201, 12, 'tunica', 12, 4096 + 2048, 1)"));
            // Ring: armour 4 on the fingers, not for necromancers nor evil
            // characters, -2 AC.
            db.esegui(
                QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Wear, Val1, Flag, Proprieta2, Apply3, "
                               "Mod3, LivelloMin) VALUES (1202, 12, 'anello', 9, 2, 4, 1024, 1, 17, -2, 30)"));
            // Helmet: armour 4 on the head.
            db.esegui(
                QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Wear, Val1, Flag, LivelloMin) VALUES "
                               "(1300, 13, 'elmo', 9, 16, 4, 8192 + 268435456, 20)"));
            db.commit();
        }
        Database db(ws->db());
        QList<qint64> trovati;
        // Collecting vnums in result order makes the comparison check order as well as membership.
        for (const OggettoTrovato& o : CercaOggetti(db, filtri))
            trovati << o.vnum;
        QCOMPARE(trovati, vnum);
    }

    void statisticheSenzaColonnaLivello()
    {
        // Drops the livello column with raw SQL before any Database opens, to show that the
        // level-ordered search and TrovaOggetto still work without it.
        QCOMPARE(test::EseguiSqlGrezzo(ws->db(), QStringLiteral("ALTER TABLE Obj DROP COLUMN livello")), QString());
        Database db(ws->db());
        NuovoOggetto(db, 12);
        NuovoOggetto(db, 13);
        FiltriStatistiche f;
        f.ordine = OrdineStatistiche::Livello;
        // Both objects, one per zone, are still found, and the missing column reads as 0.
        QCOMPARE(CercaOggetti(db, f).size(), 2);
        QCOMPARE(TrovaOggetto(db, 1200)->livello, qint64(0));
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestObjects)
#include "test_objects.moc"
