// nolk-cli rinumera on the complete fixture workspace.

#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "history/cronologia.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "workspace/blocco.h"

#include <QtTest>

using namespace nolk;

namespace {

// Puts "rinumera" before the given arguments and runs nolk-cli.
test::Esecuzione Rinumera(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{"rinumera"} + argomenti);
}

}  // namespace

class TestCliRinumera : public QObject {
    Q_OBJECT

private slots:
    // A new workspace with the complete fixture world for each test. Unlike the map tests, its
    // defects are not removed here.
    void init()
    {
        ws_ = std::make_unique<test::WorkspaceTest>();
        test::RiempiMondoCompleto(ws_->db());
    }

    // A staff tool: the room of zone 13 that leads into zone 12 follows it.
    void riuscita()
    {
        const test::Esecuzione r = Rinumera({"--db", ws_->db(), "--zona", "12", "--nuova", "45"});
        QCOMPARE(r.esito, int(cli::Successo));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.out, QStringLiteral("La zona 12 e' ora la zona 45.\n"
                                       "Ricorda di cambiare a mano ogni riferimento nei files di mprog.\n"));
        Database db(ws_->db());
        // The vnums follow the zone number and keep their last two digits: 1210 to 1213 become
        // 4510 to 4513.
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(Vnum) FROM (SELECT Vnum FROM Room WHERE Zona = 45 "
                                          "ORDER BY Vnum)"))
                     .toString(),
                 QStringLiteral("4510,4511,4512,4513"));
        // Room 1300 is in zone 13, and its exit that led to 1210 is rewritten to 4510. This is the
        // room the comment above speaks of.
        QCOMPARE(db.valore(QStringLiteral("SELECT VnumExit FROM RoomExit WHERE Vnum = 1300")).toInt(), 4510);
    }

    // Recorded as one action of the editor's history, which undoes it whole.
    void registrataNellaCronologia()
    {
        // A full snapshot before the command; after the undo the workspace must be equal to it.
        const QString prima = test::Istantanea(ws_->db());
        QCOMPARE(Rinumera({"--db", ws_->db(), "--zona", "12", "--nuova", "45"}).esito, int(cli::Successo));
        // The latest entry of the history is the renumbering, labelled with both zone numbers.
        QCOMPARE(DaAnnullare(ws_->db())->etichetta, QStringLiteral("Rinumerata la zona 12 in 45"));
        QVERIFY(Annulla(ws_->db()).riuscito);
        QCOMPARE(test::Istantanea(ws_->db()), prima);
    }

    void rifiutata_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("errore");  // the first line on the standard error
        // Both a non-integer and 1000 give the same message, which states the valid range 1 to
        // 999.
        QTest::newRow("decimale") << QStringList{"--zona", "12", "--nuova", "4.5"} << int(cli::ErroreDati)
                                  << "Numero non valido [da 1 a 999]";
        QTest::newRow("1000") << QStringList{"--zona", "12", "--nuova", "1000"} << int(cli::ErroreDati)
                              << "Numero non valido [da 1 a 999]";
        QTest::newRow("la stessa") << QStringList{"--zona", "12", "--nuova", "12"} << int(cli::ErroreDati)
                                   << "La zona attuale ha GIA' quel numero...";
        // Zone 13 already exists in the fixture, so 13 cannot be the new number.
        QTest::newRow("usata") << QStringList{"--zona", "12", "--nuova", "13"} << int(cli::ErroreDati)
                               << "Hai scelto un numero di zona gia' usato, non posso rinumerare!";
        QTest::newRow("zona assente") << QStringList{"--zona", "77", "--nuova", "78"} << int(cli::ErroreDati)
                                      << "La zona da rinumerare non esiste nel database.";
        // A non-numeric --zona is a usage error, while bad values for --nuova are data errors.
        QTest::newRow("zona non numero") << QStringList{"--zona", "dodici", "--nuova", "45"} << int(cli::ErroreUso)
                                         << "Numero di zona non valido: dodici";
        QTest::newRow("senza nuova") << QStringList{"--zona", "12"} << int(cli::ErroreUso)
                                     << "Servono --db, --zona e --nuova.";
        QTest::newRow("nuova vuota") << QStringList{"--zona", "12", "--nuova", ""} << int(cli::ErroreUso)
                                     << "Manca il valore di --nuova";
    }
    void rifiutata()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, esito);
        QFETCH(QString, errore);
        // The fingerprint is taken before the run and compared after it: every refusal leaves the
        // file as it was.
        const QByteArray prima = test::Impronta(ws_->db());
        const test::Esecuzione r = Rinumera(QStringList{"--db", ws_->db()} + argomenti);
        QCOMPARE(r.esito, esito);
        QCOMPARE(r.out, QString());
        // Only the first line of standard error is compared, so any text after it does not matter.
        QCOMPARE(r.err.section(u'\n', 0, 0), errore);
        QCOMPARE(test::Impronta(ws_->db()), prima);
    }

    // The editor holds the workspace: renumbering under it would leave its
    // windows on vnums that are gone.
    void workspaceInUso()
    {
        // While editor holds the workspace lock, the command must refuse and leave the file
        // unchanged.
        BloccoWorkspace editor(ws_->db());
        QCOMPARE(editor.prendi(), BloccoWorkspace::Esito::Preso);
        const QByteArray prima = test::Impronta(ws_->db());
        const test::Esecuzione r = Rinumera({"--db", ws_->db(), "--zona", "12", "--nuova", "45"});
        QCOMPARE(r.esito, int(cli::ErroreDati));
        QVERIFY2(r.err.contains(QStringLiteral("in uso da un altro programma")), qPrintable(r.err));
        QCOMPARE(test::Impronta(ws_->db()), prima);
    }

private:
    std::unique_ptr<test::WorkspaceTest> ws_;
};

QTEST_GUILESS_MAIN(TestCliRinumera)
#include "test_cli_rinumera.moc"
