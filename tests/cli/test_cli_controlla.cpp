// nolk-cli controlla: the findings of a zone or of every zone in the three
// formats, and the exit status scripts read.

#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "store/database.h"
#include "support/mondo_controllo.h"
#include "support/workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace nolk;

namespace {

// Prefixes every command line with "controlla".
test::Esecuzione Controlla(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{"controlla"} + argomenti);
}

}  // namespace

class TestCliControlla : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws_;

private slots:
    // The two fixtures are written and committed before each test. The tests below rely on zone 20
    // having no findings, zone 30 having an exit to vnum 3999 that leads nowhere, and zone 31
    // having one note.
    void init()
    {
        ws_ = std::make_unique<test::WorkspaceTest>();
        Database db(ws_->db());
        test::ZonaPulita(db);
        test::ZonaGuasta(db);
        db.commit();
    }

    // A zone with no findings exits with Successo and only the summary line.
    void zonaPulita()
    {
        const test::Esecuzione r = Controlla({"--db", ws_->db(), "--zona", "20"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        QVERIFY2(r.out.endsWith(QStringLiteral("Controllo: nessun errore, nessun avviso, nessuna nota.\n")),
                 qPrintable(r.out));
    }

    // Across all zones, an error (the exit to nowhere) makes the status ErroreDati. Standard
    // output must still parse as a JSON array. Every object has exactly these six keys.
    void json()
    {
        const test::Esecuzione r = Controlla({"--db", ws_->db(), "--tutte", "--formato", "json"});
        QCOMPARE(r.esito, int(cli::ErroreDati));
        QCOMPARE(r.err, QString());
        QJsonParseError errore;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &errore);
        QCOMPARE(errore.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        bool uscita = false, orfana = false;
        for (const QJsonValue& v : doc.array()) {
            const QJsonObject o = v.toObject();
            const QStringList chiavi = o.keys();
            QCOMPARE(QSet<QString>(chiavi.cbegin(), chiavi.cend()),
                     (QSet<QString>{"zona", "tipo", "vnum", "gravita", "codice", "messaggio"}));
            // The exit belongs to room 3000 of zone 30, is an error, and its message names the
            // missing vnum 3999.
            if (o.value("codice") == "uscita-verso-nulla") {
                uscita = true;
                QCOMPARE(o.value("zona").toInteger(), 30);
                QCOMPARE(o.value("tipo").toString(), QStringLiteral("uscita"));
                QCOMPARE(o.value("vnum").toInteger(), 3000);
                QCOMPARE(o.value("gravita").toString(), QStringLiteral("errore"));
                QVERIFY(o.value("messaggio").toString().contains(QStringLiteral("3999")));
            }
            // A child of a deleted load: no room, no zone.
            if (o.value("codice") == "riga-orfana" && o.value("tipo") == "caricamento") {
                orfana = true;
                QVERIFY(o.value("vnum").isNull());
                QVERIFY(o.value("zona").isNull());
            }
        }
        QVERIFY(uscita);
        QVERIFY(orfana);
    }

    // Zone 31 has only a note, and notes do not fail the run: the status is Successo. TSV prints
    // the header and one row. Text prints gravity, code, zone and element, then the message, then
    // a summary line.
    void tsvETesto()
    {
        const test::Esecuzione tsv = Controlla({"--db", ws_->db(), "--zona", "31", "--formato", "tsv"});
        QCOMPARE(tsv.esito, int(cli::Successo));
        QCOMPARE(tsv.out, QStringLiteral("zona\ttipo\tvnum\tgravita\tcodice\tmessaggio\n"
                                         "31\tzona\t31\tnota\tzona-piena\tLa zona 31 non ha piu' vnum liberi per: "
                                         "stanze.\n"));
        const test::Esecuzione testo = Controlla({"--db", ws_->db(), "--zona", "31"});
        QCOMPARE(testo.esito, int(cli::Successo));
        QCOMPARE(testo.out, QStringLiteral("nota zona-piena zona 31 zona 31: La zona 31 non ha piu' vnum liberi per: "
                                           "stanze.\nControllo: nessun errore, nessun avviso, 1 nota.\n"));
    }

    void rifiutato_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("errore");  // the first line on the standard error
        QTest::newRow("senza ambito") << QStringList{} << int(cli::ErroreUso)
                                      << "Indicare una zona con --zona N oppure tutte le zone con --tutte.";
        QTest::newRow("entrambi") << QStringList{"--zona", "20", "--tutte"} << int(cli::ErroreUso)
                                  << "Indicare una zona con --zona N oppure tutte le zone con --tutte.";
        QTest::newRow("zona non numero") << QStringList{"--zona", "venti"} << int(cli::ErroreUso)
                                         << "Numero di zona non valido: venti";
        QTest::newRow("formato") << QStringList{"--zona", "20", "--formato", "xml"} << int(cli::ErroreUso)
                                 << "Formato sconosciuto: xml (testo, tsv o json).";
        QTest::newRow("zona assente") << QStringList{"--zona", "77"} << int(cli::ErroreDati)
                                      << "La zona 77 non esiste nel database.";
    }
    // Only the first line of standard error is compared, and standard output must be empty.
    // Malformed options are usage errors. A well-formed zone that does not exist (77) is a data
    // error.
    void rifiutato()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, esito);
        QFETCH(QString, errore);
        const test::Esecuzione r = Controlla(QStringList{"--db", ws_->db()} + argomenti);
        QCOMPARE(r.esito, esito);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err.section(u'\n', 0, 0), errore);
    }

    // A missing database is a data error, and nothing is written to standard output.
    void senzaDatabase()
    {
        const test::Esecuzione r = Controlla({"--db", ws_->percorso("manca.mdb"), "--tutte"});
        QCOMPARE(r.esito, int(cli::ErroreDati));
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCliControlla)
#include "test_cli_controlla.moc"
