// The check a workspace file passes before the editor or nolk-cli works on it.
#include "store/verifica.h"
#include "support/workspace.h"

#include <QFile>
#include <QtTest>

using namespace nolk;

// Drives VerificaWorkspace three ways: on workspaces altered by raw SQL, on files that are not
// databases, and on a path that does not exist.
class TestVerifica : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs SQL run on a fresh workspace with the exact reason VerificaWorkspace must
    // give. Data rows, ANALYZE, dropping Obj's Stat columns and dropping MappaPosizione must still
    // pass. Triggers, views, unknown tables or indexes, a missing table and a changed column set
    // are refused.
    void casi_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("motivo");  // empty: accepted
        QTest::newRow("workspace vuoto") << ""
                                         << "";
        QTest::newRow("con dati") << "INSERT INTO Zona (Number, Name) VALUES (12, 'x');"
                                  << "";
        // ANALYZE makes SQLite add its sqlite_stat tables, so this row shows that those are not
        // reported as unknown tables.
        QTest::newRow("analyze") << "ANALYZE;"
                                 << "";
        QTest::newRow("Obj senza le statistiche")
            << "ALTER TABLE Obj DROP COLUMN StatArmor; ALTER TABLE Obj DROP COLUMN StatDanno; "
               "ALTER TABLE Obj DROP COLUMN StatColpire;"
            << "";
        QTest::newRow("senza le posizioni della mappa (edizione precedente)") << "DROP TABLE MappaPosizione;"
                                                                              << "";
        QTest::newRow("trigger") << "CREATE TRIGGER spia AFTER INSERT ON Room BEGIN DELETE FROM Zona; END;"
                                 << "contiene il trigger \"spia\"";
        QTest::newRow("vista") << "CREATE VIEW Stanze AS SELECT * FROM Room;"
                               << "contiene la vista \"Stanze\"";
        QTest::newRow("tabella sconosciuta") << "CREATE TABLE Altro (x);"
                                             << "contiene la tabella sconosciuta \"Altro\"";
        QTest::newRow("tabella mancante") << "DROP TABLE Shop;"
                                          << "manca la tabella \"Shop\"";
        // An added column and a dropped column give the same message, so these two rows cannot
        // tell the cases apart.
        QTest::newRow("colonna in piu") << "ALTER TABLE Room ADD COLUMN Extra TEXT;"
                                        << "le colonne della tabella \"Room\" non sono quelle attese";
        QTest::newRow("colonna in meno") << "ALTER TABLE Room DROP COLUMN Note;"
                                         << "le colonne della tabella \"Room\" non sono quelle attese";
        QTest::newRow("indice sconosciuto") << "CREATE INDEX mio ON Room (Titolo);"
                                            << "contiene l'indice sconosciuto \"mio\"";
    }
    void casi()
    {
        QFETCH(QString, sql);
        QFETCH(QString, motivo);
        test::WorkspaceTest ws;
        // Empty SQL is skipped so the first row checks the workspace as created. A non-empty
        // return from EseguiSqlGrezzo fails the comparison and prints the error text.
        if (!sql.isEmpty())
            QCOMPARE(test::EseguiSqlGrezzo(ws.db(), sql), QString());
        // The fingerprint is taken after the setup SQL and before the check, so only the check's
        // own effect on the file is compared.
        const QByteArray prima = test::Impronta(ws.db());
        const std::optional<QString> esito = VerificaWorkspace(ws.db());
        // value_or turns acceptance (no value) into the empty string, so both outcomes compare
        // against the same column.
        QCOMPARE(esito.value_or(QString()), motivo);
        QCOMPARE(test::Impronta(ws.db()), prima);  // read-only: not a byte changes
    }

    void fileNonDatabase_data()
    {
        QTest::addColumn<QByteArray>("contenuto");
        QTest::newRow("testo") << QByteArray("Questo non e' un database.\n").repeated(300);
        // The explicit length of 16 keeps the trailing NUL of the SQLite header text. Without it,
        // QByteArray would stop at the NUL, giving a bare header with nothing after it.
        QTest::newRow("intestazione troncata") << QByteArray("SQLite format 3\0", 16);
    }
    void fileNonDatabase()
    {
        QFETCH(QByteArray, contenuto);
        test::WorkspaceTest ws;
        QFile f(ws.db());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
        f.close();
        const std::optional<QString> esito = VerificaWorkspace(ws.db());
        QVERIFY(esito);
        // Either wording is accepted. qPrintable puts the actual reason in the failure output.
        QVERIFY2(esito->startsWith(QStringLiteral("non e' un database leggibile")) ||
                     *esito == QStringLiteral("il file e' danneggiato"),
                 qPrintable(*esito));
        // A failed open must not leave a SQLite rollback journal beside the file.
        QVERIFY(!QFile::exists(ws.db() + QStringLiteral("-journal")));
    }

    // A workspace path that does not exist must be refused with a reason, and the check must not
    // create the file as a side effect.
    void fileMancanteNonCreato()
    {
        test::WorkspaceTest ws;
        // The db/assente.mdb path inside the workspace is never written beforehand, so it is
        // absent when the check runs.
        const QString assente = ws.percorso(QStringLiteral("db/assente.mdb"));
        QVERIFY(VerificaWorkspace(assente));
        QVERIFY(!QFile::exists(assente));
    }
};

QTEST_GUILESS_MAIN(TestVerifica)
#include "test_verifica.moc"
