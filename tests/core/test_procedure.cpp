// Special procedure catalogues, the element's procedure and mudprog
// attachments, and the extra description rows.
#include "rooms/extradescrizioni.h"
#include "rooms/procedure.h"
#include "store/database.h"
#include "support/workspace.h"

#include <QTest>

using namespace nolk;

class TestProcedure : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    // Room 1200 has procedure 1 with parameters 5 to 8; room 1201 has 777, a number the catalogue
    // reports as wrong.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO Room (Vnum, Zona, Spec, Param1, Param2, Param3, Param4) VALUES "
                           "(1200, 12, 1, 5, 6, 7, 8), (1201, 12, 777, 0, 0, 0, 0)"));
        db.commit();
    }
    void cleanup() { ws.reset(); }

    void nomiEDescrizioni()
    {
        Database db(ws->db());
        // Number 0 reads as NESSUNA and a number outside the catalogue as VALORE ERRATO, for names
        // and descriptions alike.
        QCOMPARE(NomeProcedura(db, TipoElemento::Stanza, 0), QStringLiteral("NESSUNA"));
        QCOMPARE(NomeProcedura(db, TipoElemento::Stanza, 1), QStringLiteral("banca"));
        QCOMPARE(NomeProcedura(db, TipoElemento::Stanza, 777), QStringLiteral("VALORE ERRATO"));
        QCOMPARE(NomeProcedura(db, TipoElemento::Mob, 21), QStringLiteral("controllo delle invasioni"));
        // With the last argument true the catalogue's own text is returned, here the
        // immortals-only marker for mob 22.
        QCOMPARE(DescrizioneProcedura(db, TipoElemento::Mob, 22, true), QStringLiteral("SOLO PER IMMORTALI"));
        QCOMPARE(DescrizioneProcedura(db, TipoElemento::Oggetto, 777, true), QStringLiteral("VALORE ERRATO"));
        // With false, entry 0 still gets its own text, unlike the shared notice checked next.
        QVERIFY(DescrizioneProcedura(db, TipoElemento::Stanza, 0, false).startsWith(QStringLiteral("SELEZIONANDO")));
        // The builder edition sees one notice for every entry.
        QCOMPARE(DescrizioneProcedura(db, TipoElemento::Stanza, 1, false),
                 DescrizioneProcedura(db, TipoElemento::Mob, 22, false));
        QVERIFY(
            DescrizioneProcedura(db, TipoElemento::Stanza, 1, false).startsWith(QStringLiteral("La documentazione")));
        // The room catalogue is not empty and comes sorted by number, equal numbers allowed.
        const QList<VoceProcedura> c = CatalogoProcedure(db, TipoElemento::Stanza);
        QVERIFY(!c.isEmpty());
        for (qsizetype i = 1; i < c.size(); ++i)
            QVERIFY(c.at(i - 1).numero <= c.at(i).numero);
    }

    void selezionabile_data()
    {
        QTest::addColumn<QString>("descrizione");
        QTest::addColumn<bool>("costruttori");
        QTest::addColumn<bool>("immortali");
        // Rules traced by the rows: "Riservata" is selectable by nobody, "SOLO PER IMMORTALI" only
        // when the second argument is true, and the other two rows, empty text included, by both.
        QTest::newRow("normale") << "Param1 = vnum" << true << true;
        QTest::newRow("riservata") << "Riservata" << false << false;
        QTest::newRow("solo immortali") << "SOLO PER IMMORTALI" << false << true;
        QTest::newRow("nessuna") << "" << true << true;
    }
    void selezionabile()
    {
        QFETCH(QString, descrizione);
        QFETCH(bool, costruttori);
        QFETCH(bool, immortali);
        QCOMPARE(ProceduraSelezionabile(descrizione, false), costruttori);
        QCOMPARE(ProceduraSelezionabile(descrizione, true), immortali);
    }

    void salvaProceduraAzzeraIParametriConNessuna()
    {
        Database db(ws->db());
        // Procedure 3 stores the four parameters as given.
        QVERIFY(SalvaProcedura(db, TipoElemento::Stanza, 1200, {3, {1, 2, 3, 4}}));
        QCOMPARE(LeggiProcedura(db, TipoElemento::Stanza, 1200)->parametri, (std::array<qint64, 4>{1, 2, 3, 4}));
        // Saving procedure 0 zeroes the parameters whatever is passed.
        QVERIFY(SalvaProcedura(db, TipoElemento::Stanza, 1200, {0, {1, 2, 3, 4}}));
        const auto p = LeggiProcedura(db, TipoElemento::Stanza, 1200);
        QCOMPARE(p->numero, qint64(0));
        QCOMPARE(p->parametri, (std::array<qint64, 4>{}));
        // A vnum with no room row fails both to save and to read.
        QVERIFY(!SalvaProcedura(db, TipoElemento::Stanza, 4242, {1, {}}));
        QVERIFY(!LeggiProcedura(db, TipoElemento::Stanza, 4242));
        // The mudprog text is stored and read back unchanged, CRLF and tilde included.
        QVERIFY(SalvaMudprog(db, TipoElemento::Stanza, 1201, QStringLiteral(">in_file_prog a.prg~\r\n|")));
        QCOMPARE(*LeggiMudprog(db, TipoElemento::Stanza, 1201), QStringLiteral(">in_file_prog a.prg~\r\n|"));
        // The same vnum as a Mob is refused, so the element kind as well as the vnum decides the
        // row.
        QVERIFY(!SalvaMudprog(db, TipoElemento::Mob, 1201, QString()));
    }

    void righeAncoraggio_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QStringList>("errate");
        QTest::newRow("vuoto") << "" << QStringList{};
        QTest::newRow("solo a capo") << "\r\n\r\n" << QStringList{};
        QTest::newRow("buono") << " >in_file_prog guardia.prg~\r\n >in_file_prog porta~\r\n |\r\n" << QStringList{};
        QTest::newRow("LF") << ">in_file_prog a~\n|" << QStringList{};
        QTest::newRow("senza tilde") << ">in_file_prog a\r\n|" << QStringList{"riga 1: >in_file_prog a"};
        QTest::newRow("cartella") << ">in_file_prog progs/a~\r\n>in_file_prog b\\c~\r\n|"
                                  << QStringList{"riga 1: >in_file_prog progs/a~", "riga 2: >in_file_prog b\\c~"};
        QTest::newRow("senza nome") << ">in_file_prog ~\r\n|" << QStringList{"riga 1: >in_file_prog ~"};
        QTest::newRow("senza chiusura") << ">in_file_prog a~" << QStringList{"manca la riga finale \"|\""};
        QTest::newRow("riga vuota in mezzo") << ">in_file_prog a~\r\n\r\n|" << QStringList{"riga 2: "};
        QTest::newRow("dopo la chiusura")
            << "|\r\n>in_file_prog a~" << QStringList{"riga 1: |", "manca la riga finale \"|\""};
        QTest::newRow("comando sbagliato") << ">in_file_prg a~\r\n|" << QStringList{"riga 1: >in_file_prg a~"};
        QTest::newRow("ultima riga sbagliata")
            << ">in_file_prog a~\r\nfine" << QStringList{"riga 2: fine", "manca la riga finale \"|\""};
    }
    void righeAncoraggio()
    {
        QFETCH(QString, testo);
        QFETCH(QStringList, errate);
        QCOMPARE(RigheAncoraggioErrate(testo), errate);
    }

    void extradescrizioni()
    {
        Database db(ws->db());
        // Id 0 asks for a new row, and the returned id is that row's key; the text's leading
        // spaces are kept.
        const qint64 id = SalvaExtradescrizione(db, TabellaExtradescrizioni::Oggetti,
                                                {0, 1205, QStringLiteral("scritta"), QStringLiteral("   testo"), true});
        auto e = TrovaExtradescrizione(db, TabellaExtradescrizioni::Oggetti, id);
        QCOMPARE(e->vnum, qint64(1205));
        QVERIFY(e->conTilde);
        // The same id looked up among room descriptions finds nothing.
        QVERIFY(!TrovaExtradescrizione(db, TabellaExtradescrizioni::Stanze, id));
        e->conTilde = false;
        e->testo = QStringLiteral("   altro");
        // Saving with the existing id updates that row and returns the same id; with conTilde
        // false the stored Tipo is 'E'.
        QCOMPARE(SalvaExtradescrizione(db, TabellaExtradescrizioni::Oggetti, *e), id);
        QCOMPARE(db.valore(QStringLiteral("SELECT Tipo || Testo FROM ObjDescr")).toString(),
                 QStringLiteral("E   altro"));
        EliminaExtradescrizione(db, TabellaExtradescrizioni::Oggetti, id);
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM ObjDescr")).toInt(), 0);
        // A row deleted meanwhile is written again rather than lost.
        QVERIFY(SalvaExtradescrizione(db, TabellaExtradescrizioni::Oggetti, *e) != 0);
        // The re-save leaves exactly one row again.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM ObjDescr")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProcedure)
#include "test_procedure.moc"
