// nolk-cli unisci: a builder's zone brought into a staff workspace, and every
// refusal leaving the workspace as it was.

#include "cli/esecuzione.h"
#include "compare/confronto.h"
#include "history/cronologia.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace nolk;
using test::InserisciRiga;

namespace {

// Puts "unisci" before the given arguments and runs nolk-cli.
test::Esecuzione Unisci(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{"unisci"} + argomenti);
}

// The six files of a zone's export, concatenated.
QByteArray Esportazione(const QString& db, const QString& zona)
{
    // The temporary folder is removed when the function returns, so the files are read into memory
    // before that.
    QTemporaryDir dir;
    const test::Esecuzione r =
        test::EseguiCli({"esporta", "--db", db, "--zona", zona, "--cartella", dir.path(), "--nome", "z"});
    // A failed export only warns. The bytes returned are then what could be read, and the caller's
    // comparison fails.
    if (r.esito != 0)
        qWarning("%s", qPrintable(r.err));
    QByteArray tutto;
    // test::SeiFile gives the six file names for the export name "z", and their order fixes the
    // order of concatenation.
    for (const QString& f : test::SeiFile("z"))
        tutto += test::LeggiFile(dir.filePath(f));
    return tutto;
}

// Runs every statement on one connection and commits once at the end. An empty list, as many
// rifiuti rows have, only commits.
void Sql(const QString& db, const QStringList& istruzioni)
{
    Database d(db);
    for (const QString& s : istruzioni)
        d.esegui(s);
    d.commit();
}

}  // namespace

class TestCliUnisci : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WorkspaceTest> ws;
    QString costruttore;  // the builder's file

private slots:
    // The builder's file is copied after the defects are removed, so it starts equal to the
    // workspace; only the changes below set the two apart.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        test::RiempiMondoCompleto(ws->db());
        test::TogliDifettiMondoCompleto(ws->db());
        costruttore = ws->percorso("costruttore.nolk");
        QVERIFY(QFile::copy(ws->db(), costruttore));
        // What the builder did to zone 12 since the handover, reset rows
        // included: the merge has to bring them in with new ids.
        Sql(costruttore, {"UPDATE Room SET Titolo = 'Radura nuova' WHERE Vnum = 1210",
                          "UPDATE Mob SET livello = 40 WHERE Vnum = 1201",
                          "INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1214, 12, 'Il guado')",
                          "INSERT INTO RoomExit (Vnum, Dir, VnumExit) VALUES (1214, 0, 1210)",
                          "INSERT INTO MappaPosizione (Vnum, X, Y) VALUES (1214, 0, -1)",
                          "INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, Max) VALUES (12, 1214, 1201, 2)",
                          "INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, Max) "
                          "VALUES (last_insert_rowid(), 'E', 1201, 16, 1)",
                          "UPDATE Zona SET Name = 'La foresta rinnovata' WHERE Number = 12"});
        // The workspace moved on meanwhile: its own reset rows took the ids
        // the builder's file uses.
        Sql(ws->db(), {"INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum) VALUES (13, 1300, 1300)",
                       "INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum) VALUES (last_insert_rowid(), 'G', 1300)"});
    }

    void unisceLaZona()
    {
        // Exports taken before the merge: zone 13 must come out unchanged, and zone 12 must be
        // restored by the undo.
        const QByteArray zona13 = Esportazione(ws->db(), "13");
        const QByteArray zona12 = Esportazione(ws->db(), "12");
        // Checks that the builder's file really differs in zone 12 before the merge.
        QVERIFY(!ConfrontaFile(ws->db(), costruttore, 12).differenze.isEmpty());

        const test::Esecuzione r = Unisci({"--db", ws->db(), "--da", costruttore, "--zona", "12"});
        QCOMPARE(r.esito, 0);
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QVERIFY2(r.out.contains("zona 12, stanza 1214: aggiunto\n"), qPrintable(r.out));
        QVERIFY(
            r.out.endsWith("La zona 12 e' stata sostituita con quella del file: 4 aggiunti, nessun rimosso, "
                           "3 modificati.\n"));

        // After the merge the same comparison finds no refusal and no difference left in zone 12.
        const EsitoConfronto dopo = ConfrontaFile(ws->db(), costruttore, 12);
        QVERIFY(dopo.rifiuto.isEmpty());
        QCOMPARE(RigheConfronto(dopo.differenze), QStringList());
        QCOMPARE(Esportazione(ws->db(), "13"), zona13);
        {
            // Opened read-only: the map position (0, -1) of the new room 1214 came across with the
            // zone.
            Database db(ws->db(), Database::Modo::SoloLettura);
            QCOMPARE(db.valore(QStringLiteral("SELECT Y FROM MappaPosizione WHERE Vnum = 1214")).toInt(), -1);
        }

        // One action of the history: its undo puts the old zone back.
        const EsitoCronologia annullata = Annulla(ws->db());
        QVERIFY2(annullata.riuscito, qPrintable(annullata.messaggio));
        // The label names the source by its file name, costruttore.nolk, not by its full path.
        QCOMPARE(annullata.etichette, QStringList{"Unita la zona 12 dal file costruttore.nolk"});
        QCOMPARE(Esportazione(ws->db(), "12"), zona12);
    }

    // As another zone: the renumbering's own mapping, the old zone kept.
    // From a file of an earlier edition, without the map's positions.
    void comeAltraZona()
    {
        // Without MappaPosizione the file looks like one from an earlier edition, and the merge
        // must still work.
        Sql(costruttore, {"DROP TABLE MappaPosizione"});
        const QByteArray zona12 = Esportazione(ws->db(), "12");
        const test::Esecuzione r = Unisci({"--db", ws->db(), "--da", costruttore, "--zona", "12", "--come-zona", "15"});
        QVERIFY2(r.esito == 0, qPrintable(r.err));
        QVERIFY(r.out.contains("La zona 12 del file e' ora la zona 15 del database"));
        QCOMPARE(Esportazione(ws->db(), "12"), zona12);
        Database db(ws->db(), Database::Modo::SoloLettura);
        // Room 1210 of the file becomes 1510: the last two digits are kept under zone 15.
        QCOMPARE(db.valore(QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 1510")).toString(),
                 QString("Radura nuova"));
        // The builder's exit from 1214 to 1210 is remapped on both ends, to 1514 towards 1510.
        QCOMPARE(db.valore(QStringLiteral("SELECT VnumExit FROM RoomExit WHERE Vnum = 1514")).toInt(), 1510);
        // The equip row added in init, object 1201 on the load in 1214, comes across remapped as
        // object 1501 on the load in 1514.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob_Cmd c JOIN Zona_Mob m ON m.ID = c.IDmob "
                                          "WHERE m.RoomVnum = 1514 AND c.ObjVnum = 1501"))
                     .toInt(),
                 1);
    }

    void rifiuti_data()
    {
        QTest::addColumn<QStringList>("prepara");    // on the builder's file
        QTest::addColumn<QStringList>("workspace");  // on the workspace
        QTest::addColumn<QStringList>("opzioni");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<bool>("conComunque");  // --comunque brings it in

        // The builder's file has no zone 14, and --comunque cannot override this.
        QTest::newRow("zona assente") << QStringList() << QStringList() << QStringList({"--zona", "14"})
                                      << "non ha la zona 14" << false;
        // Room 1350 is put in zone 12 of the file, outside 1200 to 1299.
        QTest::newRow("fuori intervallo")
            << QStringList({"INSERT INTO Room (Vnum, Zona) VALUES (1350, 12)"}) << QStringList()
            << QStringList({"--zona", "12"}) << "fuori dai suoi vnum (da 1200 a 1299): stanza 1350" << false;
        // Shop 7 lies outside both zones' vnum ranges. The workspace already has it in zone 13, so
        // the file's shop 7 in zone 12 clashes.
        QTest::newRow("vnum di un'altra zona") << QStringList({"INSERT INTO Shop (Vnum, Zona) VALUES (7, 12)"})
                                               << QStringList({"INSERT INTO Shop (Vnum, Zona) VALUES (7, 13)"})
                                               << QStringList({"--zona", "12"}) << "negozio 7 (zona 13)" << false;
        // Sends the exit of the builder's new room 1214 to 1377, a room the workspace does not
        // have. --comunque lets the zone in all the same.
        QTest::newRow("riferimento in arrivo")
            << QStringList({"UPDATE RoomExit SET VnumExit = 1377 WHERE Vnum = 1214"}) << QStringList()
            << QStringList({"--zona", "12"})
            << "La zona in arrivo nomina elementi di altre zone che il database non ha:\n- la stanza 1377: 1 uscita "
               "da un'altra stanza verso di lei"
            << true;
        // The file drops mob 1203, while a shop of zone 13 in the workspace names it as
        // shopkeeper.
        QTest::newRow("riferimento delle altre zone")
            << QStringList({"DELETE FROM Mob WHERE Vnum = 1203"})
            << QStringList({"INSERT INTO Shop (Vnum, Zona, VnumMob) VALUES (1301, 13, 1203)"})
            << QStringList({"--zona", "12"})
            << "Le altre zone del database nominano elementi della zona che la zona in arrivo non ha:\n- il mob "
               "1203: 1 negozio che lo ha come negoziante"
            << true;
        // 13 is already a zone in the file, so it cannot be the arrival number.
        QTest::newRow("numero di arrivo usato nel file")
            << QStringList() << QStringList() << QStringList({"--zona", "12", "--come-zona", "13"})
            << "il numero 13 e' gia' usato" << false;
        // 1000 lies outside the valid zone numbers and is refused as an arrival zone.
        QTest::newRow("numero di arrivo non valido")
            << QStringList() << QStringList() << QStringList({"--zona", "12", "--come-zona", "1000"})
            << "Zona di arrivo non valida: 1000" << false;
    }
    // Prepares both files, then expects a refusal with exit 1 that leaves the fingerprint
    // unchanged. The same run is then repeated with --comunque.
    void rifiuti()
    {
        QFETCH(QStringList, prepara);
        QFETCH(QStringList, workspace);
        QFETCH(QStringList, opzioni);
        QFETCH(QString, messaggio);
        QFETCH(bool, conComunque);
        Sql(costruttore, prepara);
        Sql(ws->db(), workspace);
        const QByteArray prima = test::Impronta(ws->db());
        const QStringList argomenti = QStringList({"--db", ws->db(), "--da", costruttore}) + opzioni;
        const test::Esecuzione r = Unisci(argomenti);
        QCOMPARE(r.esito, 1);
        QVERIFY2(r.err.contains(messaggio), qPrintable(r.err));
        // Every refusal ends by saying the workspace was not modified.
        QVERIFY(r.err.endsWith("non e' stato modificato.\n"));
        QCOMPARE(test::Impronta(ws->db()), prima);

        const test::Esecuzione comunque = Unisci(argomenti + QStringList{"--comunque"});
        QCOMPARE(comunque.esito, conComunque ? 0 : 1);
        if (conComunque) {
            QVERIFY2(comunque.err.startsWith("Attenzione: ") && comunque.err.contains(messaggio),
                     qPrintable(comunque.err));
            // A forced merge leaves zone 12 of the workspace matching the file's zone 12.
            QCOMPARE(RigheConfronto(ConfrontaFile(ws->db(), costruttore, 12).differenze), QStringList());
        } else {
            // For these refusals --comunque changes nothing: the command still fails and the
            // workspace keeps its fingerprint.
            QCOMPARE(test::Impronta(ws->db()), prima);
        }
    }

    void erroriDUso_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::newRow("niente") << QStringList();
        // The files "a" and "b" need not exist: every case fails on its options, with exit 2 and
        // the usage line.
        QTest::newRow("senza da") << QStringList({"--db", "a", "--zona", "1"});
        QTest::newRow("senza zona") << QStringList({"--db", "a", "--da", "b"});
        QTest::newRow("zona non numerica") << QStringList({"--db", "a", "--da", "b", "--zona", "x"});
        QTest::newRow("come zona non numerica")
            << QStringList({"--db", "a", "--da", "b", "--zona", "1", "--come-zona", "y"});
    }
    void erroriDUso()
    {
        QFETCH(QStringList, argomenti);
        const test::Esecuzione r = Unisci(argomenti);
        QCOMPARE(r.esito, 2);
        QVERIFY2(r.err.contains("Uso: nolk-cli unisci"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliUnisci)
#include "test_cli_unisci.moc"
