// The shop store: rows of Shop, the price factors and the sentences, the
// removal of a sold object or bought type, the change of number, and the
// shop file's round trip through the export and the import.
#include "shops/frasi.h"
#include "shops/negozi.h"
#include "shops/prezzi.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "worldfiles/export/filemondo.h"
#include "worldfiles/import/importa.h"

#include <QBuffer>
#include <QtTest>

using namespace nolk;

// Registers the two enums as metatypes so they can be columns of the data-driven tests and be read
// back with QFETCH.
Q_DECLARE_METATYPE(EsitoCambioVnum)
Q_DECLARE_METATYPE(ElencoNegozio)

class TestShops : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Zone 12 (1200..1299) with mob 1201 "Mercante" and room 1200; zone 13.
    void fixture()
    {
        // Each test opens its own Database on the workspace file. The commit at the end stores the
        // two areas and the mob before any test body opens another Database.
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1201, 12, 'Mercante')"));
        db.commit();
    }
    // Reads the PostiNegozio numbered columns of one list from shop vnum and joins them with
    // single spaces. For example, radice "Vendo" reads Vendo0, Vendo1 and so on in slot order,
    // giving a string such as "3050 3052 0 0 0". The rimozione rows are written in that same form.
    QString posti(qint64 vnum, const char* radice)
    {
        Database db(ws->db());
        QStringList v;
        for (int i = 0; i < PostiNegozio; ++i)
            v << db.valore(QStringLiteral("SELECT %1%2 FROM Shop WHERE Vnum = ?").arg(QLatin1String(radice)).arg(i),
                           {vnum})
                     .toString();
        return v.join(u' ');
    }

private slots:
    // Runs before every test, so each one starts from a new workspace with zones 12 and 13, mob
    // 1201 and no Shop rows.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        fixture();
    }
    // Runs after every test and drops the workspace, so no rows carry over to the next test.
    void cleanup() { ws.reset(); }

    void shopVuotoScriveIValoriIniziali()
    {
        Database db(ws->db());
        // Both calls come before the commit. The first takes 1200, the lowest number of zone 12.
        // The second already sees 1200 in use and returns 1201.
        QCOMPARE(ShopVuoto(db, 12).value(), qint64(1200));
        QCOMPARE(ShopVuoto(db, 12).value(), qint64(1201));
        db.commit();
        // TrovaNegozio is dereferenced at once, so the row written by ShopVuoto must be found. The
        // checks that follow pin every default an empty shop starts with.
        const Negozio n = *TrovaNegozio(db, 1201);
        QCOMPARE(n.zona, qint64(12));
        QCOMPARE(n.magg, 1.5);
        QCOMPARE(n.rid, 0.7);
        QCOMPARE((std::array{n.open1, n.close1, n.open2, n.close2}), (std::array<qint64, 4>{5, 13, 14, 23}));
        QCOMPARE(n.frasi[0], QStringLiteral("Non mi sembra di averlo..."));
        QCOMPARE(n.frasi[5], QStringLiteral("Grande affare! Sono %s monete in tutto!"));
        QCOMPARE(n.frasi[6], QStringLiteral("Ecco le %s monete pattuite..."));
        QCOMPARE(n.vendo, (std::array<qint64, 5>{}));
        QCOMPARE(n.compro, (std::array<qint64, 5>{}));
        QCOMPARE((std::array{n.tempra1, n.tempra2, n.vnumMob, n.vnumRoom}), (std::array<qint64, 4>{}));
        QVERIFY(!n.inventario && !n.corretto);
    }

    // Each row pairs a factor with the whole tenths DecimiFattore must give. 1.25 gives 12, so the
    // digit is dropped, not rounded up. 0.1 * 3 is slightly above 0.3 and still gives 3. -0.5
    // gives -5. 1e300 saturates at the largest qint64.
    void fattori_data()
    {
        QTest::addColumn<double>("fattore");
        QTest::addColumn<qint64>("decimi");
        QTest::newRow("1.5") << 1.5 << qint64(15);
        QTest::newRow("0.7") << 0.7 << qint64(7);
        QTest::newRow("0.1") << 0.1 << qint64(1);
        QTest::newRow("4.0") << 4.0 << qint64(40);
        QTest::newRow("0.3 da un calcolo") << 0.1 * 3 << qint64(3);
        QTest::newRow("1.25 troncato come nel file") << 1.25 << qint64(12);
        QTest::newRow("negativo") << -0.5 << qint64(-5);
        QTest::newRow("enorme") << 1e300 << std::numeric_limits<qint64>::max();
    }
    // The round trip through FattoreDaDecimi is checked only when FattorePrezzo gives the same
    // value for the factor and for the factor rebuilt from its tenths, and the tenths are below
    // 1000 in size. The 1e300 row never reaches it.
    void fattori()
    {
        QFETCH(double, fattore);
        QFETCH(qint64, decimi);
        QCOMPARE(DecimiFattore(fattore), decimi);
        // Back through the window's control: the same factor, bit for bit,
        // for every whole number of tenths.
        if (FattorePrezzo(fattore) == FattorePrezzo(FattoreDaDecimi(decimi)) && qAbs(decimi) < 1000)
            QCOMPARE(DecimiFattore(FattoreDaDecimi(decimi)), decimi);
    }
    void decimiInteriTornanoEsatti()
    {
        // Every value the controls can hold is stored as the nearest double
        // to its decimal, and read back as the same tenths: no 0.69999.
        Database db(ws->db());
        // The only shop in zone 12 at this point, so it is 1200.
        const qint64 vnum = ShopVuoto(db, 12).value();
        // Covers every magg from 0 to DecimiVenditaMassimi tenths. rid cycles through 10 - d % 10.
        // For example, d = 7 writes 0.7 and 0.3, and d = 20 writes 2.0 and 1.0.
        for (qint64 d = 0; d <= DecimiVenditaMassimi; ++d) {
            // Re-read on every pass, so ScriviNegozio always gets the full row as it is stored,
            // with only the two factors changed.
            Negozio n = *TrovaNegozio(db, vnum);
            n.magg = FattoreDaDecimi(d);
            n.rid = FattoreDaDecimi(10 - d % 10);
            QVERIFY(ScriviNegozio(db, n));
            const Negozio letto = *TrovaNegozio(db, vnum);
            QCOMPARE(DecimiFattore(letto.magg), d);
            QCOMPARE(DecimiFattore(letto.rid), 10 - d % 10);
            // The text form must match d / 10.0, so a stored 0.7 prints as "0.7", not as a long
            // binary remainder.
            QCOMPARE(QString::number(letto.magg), QString::number(d / 10.0));
        }
    }

    // These rows fix the sentence rules. An amount (%s or %d) is accepted only at indices 5 and 6,
    // and only once. %% counts as a literal percent. Any other percent sign is refused, including
    // a lone % before a space, a trailing % and %n.
    void frasi_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("frase");
        QTest::addColumn<bool>("accettata");
        QTest::newRow("testo semplice") << 0 << "Non ho nulla del genere!" << true;
        QTest::newRow("percento raddoppiato") << 2 << "Sconto del 10%%!" << true;
        QTest::newRow("importo nella sesta") << 5 << "Sono %s monete" << true;
        QTest::newRow("importo %d nella settima") << 6 << "Ecco %d monete" << true;
        QTest::newRow("senza importo") << 6 << "Ecco le monete" << true;
        QTest::newRow("importo nella prima") << 0 << "Costa %s" << false;
        QTest::newRow("%d nella quinta") << 4 << "Costa %d" << false;
        QTest::newRow("due importi") << 5 << "%s e %s" << false;
        QTest::newRow("%n") << 5 << "Sono %n monete" << false;
        QTest::newRow("percento isolato") << 1 << "Al 50% di sconto" << false;
        QTest::newRow("percento finale") << 6 << "Ecco %s monete %" << false;
    }
    void frasi()
    {
        QFETCH(int, indice);
        QFETCH(QString, frase);
        QFETCH(bool, accettata);
        // An empty result from DifettoFrase means the sentence is accepted. Any other text
        // describes the fault.
        QCOMPARE(DifettoFrase(indice, frase).isEmpty(), accettata);
    }
    void frasiConDDiventanoS()
    {
        // Every %d is turned into %s, not only the first.
        QCOMPARE(FraseNegozio(QStringLiteral("Sono %d monete, %d!")), QStringLiteral("Sono %s monete, %s!"));
    }

    // After a removal the nonzero values that remain are packed to the front in their order and
    // zeros fill the end, even where the row had gaps. For example, "0 5 9 0 15" without 9 becomes
    // "5 15 0 0 0". A value that is not in the list returns false and leaves the slots as they
    // were.
    void rimozione_data()
    {
        QTest::addColumn<ElencoNegozio>("elenco");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<qint64>("valore");
        QTest::addColumn<QString>("dopo");
        QTest::addColumn<bool>("rimosso");
        QTest::newRow("in mezzo a tre") << ElencoNegozio::Vendita << "3050 3051 3052 0 0" << qint64(3051)
                                        << "3050 3052 0 0 0" << true;
        QTest::newRow("con un buco davanti")
            << ElencoNegozio::Vendita << "0 3050 3051 0 0" << qint64(3050) << "3051 0 0 0 0" << true;
        QTest::newRow("dopo il buco") << ElencoNegozio::Vendita << "0 3050 0 3051 0" << qint64(3051) << "3050 0 0 0 0"
                                      << true;
        QTest::newRow("tipo con un buco")
            << ElencoNegozio::Acquisto << "0 5 9 0 15" << qint64(9) << "5 15 0 0 0" << true;
        QTest::newRow("tipo assente") << ElencoNegozio::Acquisto << "5 9 0 0 0" << qint64(7) << "5 9 0 0 0" << false;
        QTest::newRow("cinque pieni, l'ultimo")
            << ElencoNegozio::Vendita << "1 2 3 4 5" << qint64(5) << "1 2 3 4 0" << true;
    }
    void rimozione()
    {
        QFETCH(ElencoNegozio, elenco);
        QFETCH(QString, prima);
        QFETCH(qint64, valore);
        QFETCH(QString, dopo);
        QFETCH(bool, rimosso);
        // The list under test and the other list are set up at the same time, so the final check
        // can show that only the chosen list changed.
        const char* radice = elenco == ElencoNegozio::Vendita ? "Vendo" : "Compro";
        const char* altra = elenco == ElencoNegozio::Vendita ? "Compro" : "Vendo";
        {
            Database db(ws->db());
            const qint64 vnum = ShopVuoto(db, 12).value();
            QCOMPARE(vnum, qint64(1200));
            const QStringList v = prima.split(u' ');
            for (int i = 0; i < PostiNegozio; ++i) {
                // There is no WHERE clause. That is correct here only because 1200 is the single
                // Shop row, as checked just above. Slot i of the chosen list gets the i-th value
                // of prima, and slot i of the other list gets 77 + i.
                db.esegui(QStringLiteral("UPDATE Shop SET %1%3 = ?, %2%3 = ?")
                              .arg(QLatin1String(radice), QLatin1String(altra), QString::number(i)),
                          {v[i].toLongLong(), 77 + i});
            }
            QCOMPARE(RimuoviDalNegozio(db, vnum, elenco, valore), rimosso);
            db.commit();
        }
        // Read through posti, which opens its own Database after this block's connection has
        // committed and closed.
        QCOMPARE(posti(1200, radice), dopo);
        // The other list is not touched.
        QCOMPARE(posti(1200, altra), QStringLiteral("77 78 79 80 81"));
    }

    // The new number need not lie in the zone's range: 5000 is accepted. Only a number already
    // held by a shop, here 1201, is refused.
    void cambioNumero_data()
    {
        QTest::addColumn<qint64>("nuovo");
        QTest::addColumn<EsitoCambioVnum>("esito");
        QTest::newRow("libero nel range") << qint64(1250) << EsitoCambioVnum::Cambiato;
        QTest::newRow("fuori dal range della zona") << qint64(5000) << EsitoCambioVnum::Cambiato;
        QTest::newRow("usato da un altro negozio") << qint64(1201) << EsitoCambioVnum::GiaUsato;
    }
    void cambioNumero()
    {
        QFETCH(qint64, nuovo);
        QFETCH(EsitoCambioVnum, esito);
        Database db(ws->db());
        // Creates shops 1200 and 1201, so 1201 is taken when the GiaUsato row tries it.
        ShopVuoto(db, 12);
        ShopVuoto(db, 12);
        QCOMPARE(CambiaNumeroNegozio(db, 12, qint64(1200), nuovo), esito);
        const bool cambiato = esito == EsitoCambioVnum::Cambiato;
        // 1200 is gone only when the change succeeded. nuovo exists in every row: as the renamed
        // shop, or as shop 1201 itself in the GiaUsato row.
        QCOMPARE(NegozioEsiste(db, 1200), !cambiato);
        QVERIFY(NegozioEsiste(db, nuovo));
        // Two rows remain in every case, so renaming neither adds nor drops a row.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Shop")).toInt(), 2);
    }
    void cambioNumeroSenzaNegozioCreaUnNegozioVuoto()
    {
        Database db(ws->db());
        // Called with no old number, CambiaNumeroNegozio creates a new empty shop at the given
        // number. Here that is 7, outside zone 12's range.
        QCOMPARE(CambiaNumeroNegozio(db, 12, std::nullopt, 7), EsitoCambioVnum::Cambiato);
        const Negozio n = *TrovaNegozio(db, 7);
        const Negozio atteso = NegozioVuoto(7, 12);
        QCOMPARE(n.zona, atteso.zona);
        QCOMPARE(n.magg, atteso.magg);
        QCOMPARE(n.rid, atteso.rid);
        QCOMPARE(n.frasi, atteso.frasi);
        QCOMPARE((std::array{n.open1, n.close1, n.open2, n.close2}), (std::array<qint64, 4>{5, 13, 14, 23}));
        // A second creation at 7 finds the number taken.
        QCOMPARE(CambiaNumeroNegozio(db, 12, std::nullopt, 7), EsitoCambioVnum::GiaUsato);
    }
    void cambioNumeroDiUnNegozioScomparso()
    {
        Database db(ws->db());
        // Renaming a number with no row reports Scomparso and must not create the target row.
        QCOMPARE(CambiaNumeroNegozio(db, 12, qint64(1234), 1235), EsitoCambioVnum::Scomparso);
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Shop")).toInt(), 0);
    }

    void scriviSoloUnaRigaEsistente()
    {
        Database db(ws->db());
        Negozio n = NegozioVuoto(1299, 12);
        // ScriviNegozio only updates an existing row. With no row for 1299 it returns false and
        // inserts nothing.
        QVERIFY(!ScriviNegozio(db, n));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Shop")).toInt(), 0);
        // Two rows of one number (an import can leave them): the first is
        // the shop, the second stays as it was.
        db.esegui(QStringLiteral("INSERT INTO Shop (Vnum, Zona, Magg) VALUES (1299, 12, 1.0), (1299, 12, 2.0)"));
        n.magg = 3.0;
        n.zona = 13;
        QVERIFY(ScriviNegozio(db, n));
        // Ordered by rowid, so the first row is the first one inserted.
        Query q = db.esegui(QStringLiteral("SELECT Magg, Zona FROM Shop ORDER BY rowid"));
        QVERIFY(q.next());
        QCOMPARE(q.reale(0), 3.0);
        QCOMPARE(q.intero(1), qint64(12));  // the zone is not the save's to change
        QVERIFY(q.next());
        QCOMPARE(q.reale(0), 2.0);
    }

    // ElencoNegozi must list only zone 12's shops, sorted by number: 5 before 1210, with 1300 of
    // zone 13 left out. Room 3 and mob 1299 have no rows, so their names are replaced by the
    // "extra database" texts.
    void elencoDellaZona()
    {
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, VnumRoom, VnumMob) VALUES (1210, 12, 1200, 1201), "
                           "(5, 12, 3, 1299), (1300, 13, 0, 0)"));
        const QList<VoceElenco> e = ElencoNegozi(db, 12);
        QCOMPARE(e.size(), 2);
        QCOMPARE(e[0], (VoceElenco{5, QStringLiteral("  5  [Stanza:   3 - Room extra database]  [Mob : 1299 - Mob "
                                                     "extra database]")}));
        // The title of room 1200 is read from the Room table instead of being written out, so the
        // check does not depend on its text.
        QCOMPARE(e[1], (VoceElenco{
                           1210, QStringLiteral("1210  [Stanza: 1200 - ") +
                                     db.valore(QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 1200")).toString() +
                                     QStringLiteral("]  [Mob : 1201 - Mercante]")}));
        // After deleting shop 5, only 1210 is left in the list.
        EliminaNegozio(db, 5);
        QCOMPARE(ElencoNegozi(db, 12).size(), 1);
    }

    // Exports zone 12's shops, wipes the Shop table, imports the bytes and exports again. The
    // second export must equal the first byte for byte.
    void fileDeiNegoziAndataERitorno()
    {
        {
            Database db(ws->db());
            db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1202, 12, 'Fabbro')"));
            // A row with a gap in the sold slots, as only an import makes.
            db.esegui(QStringLiteral(
                "INSERT INTO Shop (Vnum, Zona, Vendo0, Vendo1, Magg, Rid, Compro2, Messaggio0, Messaggio5, "
                "Messaggio6, VnumMob, VnumRoom, Open1, Close1, Open2, Close2) VALUES (1201, 12, 0, 3050, 1.2, 0.7, "
                "9, 'Non ho nulla del genere!', 'Sono %s monete', '', 1201, 1200, 5, 13, 14, 23)"));
            // Every slot full, hours at their ends, stocktaking.
            db.esegui(QStringLiteral(
                "INSERT INTO Shop (Vnum, Zona, Vendo0, Vendo1, Vendo2, Vendo3, Vendo4, Magg, Rid, Compro0, Compro1, "
                "Compro2, Compro3, Compro4, Messaggio6, Tempra1, Tempra2, VnumMob, VnumRoom, Open1, Close1, Open2, "
                "Close2, Inventario) VALUES (1205, 12, 1, 2, 3, 4, 5, 4.0, 0.1, 1, 5, 9, 15, 39, 'Ecco %d monete', 1, "
                "1, 1202, 1201, 0, 24, 0, 24, 1)"));
            db.commit();
        }
        const auto esporta = [this] {
            Database db(ws->db());
            FileMondo f;
            ScriviFileNegozi(db, AmbitoEsportazione::Zona(12), f);
            // QVERIFY returns from the function it is written in. A lambda that returns QByteArray
            // cannot hold it, so it is wrapped in a void lambda called on the spot.
            [&] { QVERIFY(f.problemi().isEmpty()); }();
            return f.byte();
        };
        const QByteArray andata = esporta();
        // The sold slots are written as stored, with the leading 0 gap kept and not packed. They
        // are followed by magg and rid as 1.2 and 0.7, with CRLF line ends.
        QVERIFY(andata.contains("\r\n0\r\n3050\r\n0\r\n0\r\n0\r\n1.2\r\n0.7\r\n"));
        // A sentence line is "%s ", then the stored text with its %d kept, then "~". The
        // hand-built file below follows the same form.
        QVERIFY(andata.contains("%s Ecco %d monete~\r\n"));
        {
            Database db(ws->db());
            db.esegui(QStringLiteral("DELETE FROM Shop"));
            QBuffer file;
            file.setData(andata);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Two records are read, one for each shop exported.
            const EsitoImportazione e = ImportaFileNegozi(file, QStringLiteral("area_12.neg"), db);
            QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));
            QCOMPARE(e.record, qint64(2));
            db.commit();
        }
        QCOMPARE(esporta(), andata);
    }

    void fileDeiNegoziRifiutaLeFrasiPericolose()
    {
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO Shop (Vnum, Zona, Messaggio2, Messaggio5, VnumMob) VALUES (1201, 12, "
                           "'Costa %n', 'Sono %s e %s monete', 1205)"));
        db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona) VALUES (1205, 12)"));
        FileMondo f;
        ScriviFileNegozi(db, AmbitoEsportazione::Zona(12), f);
        // The export reports each bad sentence as a problem, in sentence order, one for Messaggio2
        // and one for Messaggio5.
        QCOMPARE(f.problemi().size(), 2);
        QCOMPARE(f.problemi()[0].elemento, (ElementoMondo{QStringLiteral("Negozio"), 1201}));
        QCOMPARE(f.problemi()[0].campo, NomeFraseNegozio(2));
        QCOMPARE(f.problemi()[1].campo, NomeFraseNegozio(5));

        // The import refuses the same sentence at its line.
        QByteArray file = "#1201~\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1.5\r\n0.7\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
        for (const char* m : {"a", "b", "Costa %n", "d", "e", "Sono %d monete", "f"})
            file += QByteArray("%s ") + m + "~\r\n";
        file += "0\r\n0\r\n1201\r\n0\r\n1200\r\n5\r\n13\r\n14\r\n23\r\n0\r\n";
        // The buffer works on file itself, so the replace below is seen after the buffer is
        // reopened.
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const EsitoImportazione e = ImportaFileNegozi(buffer, QStringLiteral("area_12.neg"), db);
        QVERIFY(!e.riuscito());
        QCOMPARE(e.errore->riga, qint64(16));
        QVERIFY2(e.errore->motivo.contains(QStringLiteral("Messaggio2")), qPrintable(e.errore->motivo));
        // Without it the record is read, the older "%d" amount included.
        file.replace("Costa %n", "Costa poco");
        buffer.close();
        // Closing and reopening starts reading again from the first byte.
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(ImportaFileNegozi(buffer, QStringLiteral("area_12.neg"), db).riuscito());
        // The import keeps the %d as written and does not pass it through FraseNegozio.
        QCOMPARE(TrovaNegozio(db, 1201)->frasi[5], QStringLiteral("Sono %d monete"));
    }
};

// Builds main without a GUI application object.
QTEST_GUILESS_MAIN(TestShops)
#include "test_shops.moc"
