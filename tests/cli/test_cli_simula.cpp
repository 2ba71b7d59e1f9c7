// nolk-cli simula: the figures of a small zone in both formats, the default
// number of resets taken from the zone, and the refusals of bad options.

#include "cli/comandi.h"
#include "cli/esecuzione.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace nolk;

namespace {

// Puts "simula" before the given arguments and runs nolk-cli.
test::Esecuzione Simula(const QStringList& argomenti)
{
    return test::EseguiCli(QStringList{"simula"} + argomenti);
}

}  // namespace

class TestCliSimula : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws_;
    // The vnums of the room, mob and object created in init, which the checks look for in the
    // output.
    qint64 stanza_ = 0, mob_ = 0, spada_ = 0;

private slots:
    void init()
    {
        ws_ = std::make_unique<test::WorkspaceTest>();
        Database db(ws_->db());
        // Creates zone 12 named "Il bosco" and keeps its first room, where the mob is loaded.
        const AreaNuova area = CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12"));
        stanza_ = area.primaStanza;
        mob_ = NuovoMob(db, 12).value();
        spada_ = NuovoOggetto(db, 12).value();
        // A reset time of 15 minutes gives the default of 1440 / 15 = 96 resets used by
        // testoConUnGiorno.
        db.esegui(QStringLiteral("UPDATE Zona SET ResetTime = 15 WHERE Number = 12"));
        // The id of the new Zona_Mob row, which the equip command below uses as IDmob. The load
        // has Max 3.
        const qint64 carico = db.inserisci(
            QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum, \"Max\") VALUES (12, ?, ?, 3)"),
            {stanza_, mob_});
        // A sword for every mob, up to five in the world.
        db.esegui(QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos, \"Max\") "
                                 "VALUES (?, 'E', ?, 16, 5)"),
                  {carico, spada_});
        // Committed so the nolk-cli child process reads the rows.
        db.commit();
    }

    void json()
    {
        const test::Esecuzione r =
            Simula({"--db", ws_->db(), "--zona", "12", "--reset", "5", "--prove", "20", "--formato", "json"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        const QJsonArray elenco = QJsonDocument::fromJson(r.out.toUtf8()).array();
        // One entry for the mob, then one for the sword, in that order.
        QCOMPARE(elenco.size(), 2);
        const QJsonObject mob = elenco.at(0).toObject();
        const QStringList chiavi = mob.keys();
        QCOMPARE(QSet<QString>(chiavi.cbegin(), chiavi.cend()),
                 (QSet<QString>{"tipo", "vnum", "media", "massimo", "media_stanza", "massimo_stanza", "entrati"}));
        QCOMPARE(mob.value("tipo").toString(), QStringLiteral("mob"));
        QCOMPARE(mob.value("vnum").toInteger(), mob_);
        // With no kills the mob count reaches the Max of 3 and stays there. All three are in the
        // one room, and three entered in all.
        QCOMPARE(mob.value("media").toDouble(), 3.0);
        QCOMPARE(mob.value("massimo").toInteger(), 3);
        QCOMPARE(mob.value("media_stanza").toDouble(), 3.0);
        QCOMPARE(mob.value("massimo_stanza").toInteger(), 3);
        QCOMPARE(mob.value("entrati").toDouble(), 3.0);
        const QJsonObject spada = elenco.at(1).toObject();
        QCOMPARE(spada.value("tipo").toString(), QStringLiteral("oggetto"));
        QCOMPARE(spada.value("vnum").toInteger(), spada_);
        // Each mob wears one sword and the sword's Max of 5 is not reached, so the sword's mean
        // matches the mob's 3.
        QCOMPARE(spada.value("media").toDouble(), 3.0);
    }

    // Without --reset a day of play: 1440 / 15 minutes.
    void testoConUnGiorno()
    {
        // Only kills and seed are given. The header shows the defaults that apply then: 1000
        // trials, 0% prelievo and 96 resets.
        const test::Esecuzione r = Simula({"--db", ws_->db(), "--zona", "12", "--uccisioni", "100", "--seme", "9"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.esito, int(cli::Successo));
        QVERIFY2(
            r.out.startsWith(QStringLiteral("Zona 12: 96 reset, 1000 prove, prelievo 0%, uccisioni 100%, seme 9.\n")),
            qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("un semplice mob")), qPrintable(r.out));
        // Every mob killed before each reset: one mob and one sword enter at
        // each of the 96 resets.
        QVERIFY2(r.out.contains(QStringLiteral("mondo 1.00 (max 1), stanza 1.00 (max 1), entrati 96.00")),
                 qPrintable(r.out));
    }

    void errori_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::addColumn<int>("esito");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("senza zona") << QStringList{} << int(cli::ErroreUso) << "Serve --zona.";
        QTest::newRow("prelievo oltre 100") << QStringList{"--zona", "12", "--prelievo", "101"} << int(cli::ErroreUso)
                                            << "--prelievo vuole un numero intero da 0 a 100: 101";
        // Zero is refused as a number of resets, with the same message as a non-number.
        QTest::newRow("zero reset") << QStringList{"--zona", "12", "--reset", "0"} << int(cli::ErroreUso)
                                    << "--reset vuole un numero intero";
        QTest::newRow("prove non numeriche") << QStringList{"--zona", "12", "--prove", "tante"} << int(cli::ErroreUso)
                                             << "--prove vuole un numero intero";
        // tsv, a format of mappa, is refused by simula.
        QTest::newRow("formato tsv") << QStringList{"--zona", "12", "--formato", "tsv"} << int(cli::ErroreUso)
                                     << "Formato sconosciuto: tsv";
        QTest::newRow("zona assente") << QStringList{"--zona", "77"} << int(cli::ErroreDati)
                                      << "La zona 77 non esiste nel database.";
    }
    void errori()
    {
        QFETCH(QStringList, argomenti);
        QFETCH(int, esito);
        QFETCH(QString, messaggio);
        // --db is always put first, so every case names the workspace and only the options under
        // test change.
        const test::Esecuzione r = Simula(QStringList{"--db", ws_->db()} + argomenti);
        QCOMPARE(r.esito, esito);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.contains(messaggio), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliSimula)
#include "test_cli_simula.moc"
