// nolk-cli cerca, sostituisci and controlla --ortografia: what scripts read,
// and the promises a script relies on (--prova writes nothing, a refused
// replacement leaves the database as it was).

#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "search/ortografia.h"
#include "store/database.h"
#include "support/workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace nolk;

namespace {

// Fills a new workspace with zones 12 and 13, two rooms and one mob. "città" appears with its
// accent in the title and description of room 1201, with colour codes around it, and without the
// accent as "citta'" in room 1301. The misspelt "fontanna" and the mob's name are there for the
// spelling test. The rows are committed so that the command, which opens the file again, can see
// them.
void Popola(const QString& percorso)
{
    Database db(percorso);
    db.esegui(
        QStringLiteral("INSERT INTO Zona (Number, Name, VnumLow, VnumHigh) VALUES (12, 'Oasi', 1200, 1299), "
                       "(13, 'Dune', 1300, 1399)"));
    db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (?, ?, ?, ?)"),
              {1201, 12, QStringLiteral("La Città vecchia"),
               QStringLiteral("Le mura della $c0009città$c0007 sono alte.\r\nUna fontanna zampilla.\r\n")});
    db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr) VALUES (?, ?, ?, ?)"),
              {1301, 13, QStringLiteral("Dune"), QStringLiteral("Lontano si vede la citta'.\r\n")});
    db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Keywords, Short, Long) VALUES (?, ?, ?, ?, ?)"),
              {1201, 12, QStringLiteral("guardia zarbul"), QStringLiteral("Zarbul, la guardia"),
               QStringLiteral("Zarbul sorveglia la porta.\r\n")});
    db.commit();
}

// Every call runs the command in process and returns its status together with its standard output
// and standard error as strings.
test::Esecuzione Cli(const QStringList& argomenti)
{
    return test::EseguiCli(argomenti);
}

}  // namespace

class TestCliCerca : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws_;

private slots:
    // Runs before each test slot, so every test starts from a new workspace with the same rows and
    // a replacement made by one test never reaches another.
    void init()
    {
        ws_ = std::make_unique<test::WorkspaceTest>();
        Popola(ws_->db());
    }

    void cerca()
    {
        // The search ignores case and accents, so "CITTA" finds three hits: "Città", "città" and
        // "citta". Each hit is marked with «», and colour codes are left in place. A description
        // excerpt joins its lines with a space and is cut with "...". Without --zona, every zone
        // is searched.
        const test::Esecuzione r = Cli({"cerca", "--db", ws_->db(), "--testo", "CITTA"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        QCOMPARE(r.out, QStringLiteral("stanza 1201 Titolo: La «Città» vecchia\n"
                                       "stanza 1201 Descrizione: Le mura della $c0009«città»$c0007 sono alte. Una "
                                       "fontanna...\n"
                                       "stanza 1301 Descrizione: Lontano si vede la «citta»'.\n"
                                       "Trovate 3 occorrenze.\n"));

        // With --zona 13, only room 1301 matches. JSON gives one object per hit.
        const test::Esecuzione zona =
            Cli({"cerca", "--db", ws_->db(), "--testo", "città", "--zona", "13", "--formato", "json"});
        QCOMPARE(zona.esito, int(cli::Successo));
        const QJsonArray a = QJsonDocument::fromJson(zona.out.toUtf8()).array();
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.at(0).toObject(), (QJsonObject{{"tipo", "stanza"},
                                                  {"vnum", 1301},
                                                  {"campo", "Descrizione"},
                                                  {"estratto", "Lontano si vede la «citta»'."}}));

        // Asking for a zone and --tutte at once, or giving no --testo, is a usage error. A zone
        // that does not exist (77) is a data error instead, because the command line itself is
        // well formed.
        QCOMPARE(Cli({"cerca", "--db", ws_->db(), "--testo", "x", "--zona", "1", "--tutte"}).esito,
                 int(cli::ErroreUso));
        QCOMPARE(Cli({"cerca", "--db", ws_->db()}).esito, int(cli::ErroreUso));
        QCOMPARE(Cli({"cerca", "--db", ws_->db(), "--testo", "x", "--zona", "77"}).esito, int(cli::ErroreDati));
    }

    // --prova lists the changes and leaves the file byte for byte as it was,
    // even with changes the index has not taken in yet.
    void prova()
    {
        // A fingerprint of the database file taken before the run, so that any write at all shows
        // up.
        const QByteArray prima = test::Impronta(ws_->db());
        // With --mantieni-maiuscole, "Città" becomes "Capitale", keeping its capital. Each change
        // is printed with its "diventa:" line. With no --zona, all three hits are counted.
        const test::Esecuzione r = Cli({"sostituisci", "--db", ws_->db(), "--cerca", "città", "--con", "capitale",
                                        "--mantieni-maiuscole", "--prova"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        QVERIFY2(r.out.contains(QStringLiteral("stanza 1201 Titolo: La «Città» vecchia\n"
                                               "  diventa: La «Capitale» vecchia\n")),
                 qPrintable(r.out));
        QVERIFY(r.out.endsWith(QStringLiteral("3 sostituzioni da fare (prova: nulla e' stato scritto).\n")));
        // The file must be unchanged byte for byte, and no journal file may be left beside it.
        QCOMPARE(test::Impronta(ws_->db()), prima);
        QVERIFY(!QFileInfo::exists(ws_->db() + QStringLiteral("-journal")));
    }

    void sostituisci()
    {
        // --zona 12 limits the change to room 1201: its title and its description, so 2
        // occurrences in 2 texts. Room 1301 in zone 13 keeps "citta'".
        const test::Esecuzione r =
            Cli({"sostituisci", "--db", ws_->db(), "--cerca", "città", "--con", "capitale", "--zona", "12"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        QVERIFY(r.out.endsWith(QStringLiteral("Sostituite 2 occorrenze in 2 testi.\n")));
        // Opened read only to check what was stored. Without --mantieni-maiuscole, the title gets
        // a lowercase "capitale", and the colour codes around the word survive.
        Database db(ws_->db(), Database::Modo::SoloLettura);
        QCOMPARE(db.valore(QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 1201")).toString(),
                 QStringLiteral("Le mura della $c0009capitale$c0007 sono alte.\r\nUna fontanna zampilla.\r\n"));
        QCOMPARE(db.valore(QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 1201")).toString(),
                 QStringLiteral("La capitale vecchia"));
        QCOMPARE(db.valore(QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 1301")).toString(),
                 QStringLiteral("Lontano si vede la citta'.\r\n"));
    }

    void tildeRifiutata()
    {
        const QByteArray prima = test::Impronta(ws_->db());
        // A replacement that would put "~" into a text is refused as a data error. The message
        // names the first text affected (room 1201, Titolo) and says the database was not
        // modified. The fingerprint confirms that.
        const test::Esecuzione r = Cli({"sostituisci", "--db", ws_->db(), "--cerca", "vecchia", "--con", "~"});
        QCOMPARE(r.esito, int(cli::ErroreDati));
        QCOMPARE(r.err, QStringLiteral("Stanza 1201, Titolo: contiene \"~\"\nIl database %1 non e' stato modificato.\n")
                            .arg(ws_->db()));
        QCOMPARE(test::Impronta(ws_->db()), prima);
    }

    // Unknown words, one finding per element; the zone's own names and the
    // builder's personal words are known.
    void ortografia()
    {
        // The spelling check needs the Italian Hunspell dictionary. Without it, the test is
        // skipped rather than failed.
        if (!Ortografia().disponibile())
            QSKIP("Manca il dizionario italiano di Hunspell (hunspell-it)");
        // The personal dictionary's path is derived from the database path. It is written before
        // the command runs, so the command reads it.
        QFile personale(PercorsoDizionarioPersonale(ws_->db()));
        QVERIFY(personale.open(QIODevice::WriteOnly));
        personale.write("mura\n");  // "mura" is Italian anyway: a word of the list must not break anything
        personale.close();
        // Only TSV rows whose code is "ortografia" are kept, so other findings of the fixture do
        // not matter. Only "fontanna" in room 1201 may be reported. The mob's name "Zarbul"
        // belongs to the zone and must not be.
        const test::Esecuzione r = Cli({"controlla", "--db", ws_->db(), "--tutte", "--ortografia", "--formato", "tsv"});
        QCOMPARE(r.err, QString());
        QStringList ortografia;
        for (const QString& riga : r.out.split(u'\n'))
            if (riga.contains(QStringLiteral("\tortografia\t")))
                ortografia << riga;
        QCOMPARE(ortografia,
                 QStringList{"12\tstanza\t1201\tnota\tortografia\tLa stanza 1201 ha parole che il dizionario non "
                             "conosce: fontanna."});
        // Without --ortografia, no spelling finding is produced at all.
        QVERIFY(!Cli({"controlla", "--db", ws_->db(), "--tutte"}).out.contains(QStringLiteral("ortografia")));

        // Once "fontanna" is added to the personal dictionary, the same check reports nothing, so
        // the file is read again on each run.
        QVERIFY(personale.open(QIODevice::Append));
        personale.write("fontanna\n");
        personale.close();
        QVERIFY(!Cli({"controlla", "--db", ws_->db(), "--tutte", "--ortografia"})
                     .out.contains(QStringLiteral("ortografia")));
    }
};

QTEST_GUILESS_MAIN(TestCliCerca)
#include "test_cli_cerca.moc"
