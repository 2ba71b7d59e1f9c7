// Renumbering a zone: the rows that move, the references that follow, the
// refusals, and a failure part-way that must leave the workspace untouched.
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"
#include "zones/rinumera.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;
using test::InserisciRiga;

Q_DECLARE_METATYPE(EsitoRinumera)

namespace {

// Every number these tests read fits in an int, which QCOMPARE sets
// against a literal as it stands.
int numero(const QString& db, const QString& sql)
{
    Database d(db, Database::Modo::SoloLettura);
    const QVariant v = d.valore(sql);
    return v.isValid() ? v.toInt() : -1;
}

// Zone 12 with references among its own records and to and from zone 30.
// Keys of the placed object of zone 30 and of the mob command of zone 12
// are the same number on purpose: a container's contents belong to it by
// key and kind together.
void RiempiZone(const QString& percorso)
{
    Database db(percorso);
    InserisciRiga(db, "Zona", {{"Number", 12}, {"VnumLow", 1200}, {"VnumHigh", 1299}, {"Name", "La foresta"}});
    InserisciRiga(db, "Zona", {{"Number", 30}, {"VnumLow", 3000}, {"VnumHigh", 3099}, {"Name", "Il porto"}});
    InserisciRiga(db, "Room", {{"Vnum", 1203}, {"Zona", 12}, {"TlpVnum", 1210}});
    InserisciRiga(db, "Room", {{"Vnum", 1210}, {"Zona", 12}, {"TlpVnum", 3001}});
    InserisciRiga(db, "Room", {{"Vnum", 3001}, {"Zona", 30}, {"TlpVnum", 1203}});
    InserisciRiga(db, "RoomDescr", {{"Vnum", 1203}, {"Keywords", "muro"}});
    InserisciRiga(db, "MappaPosizione", {{"Vnum", 1203}, {"X", 2}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 1203}, {"Dir", 0}, {"VnumExit", 1210}, {"VnumKey", 1209}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 1203}, {"Dir", 1}, {"VnumExit", 3001}, {"VnumKey", -1}});
    InserisciRiga(db, "RoomExit", {{"Vnum", 3001}, {"Dir", 3}, {"VnumExit", 1203}, {"VnumKey", 1209}});
    InserisciRiga(db, "Mob", {{"Vnum", 1201}, {"Zona", 12}});
    InserisciRiga(db, "Obj", {{"Vnum", 1207}, {"Zone", 12}, {"Type", 12}});
    InserisciRiga(db, "Obj", {{"Vnum", 1209}, {"Zone", 12}, {"Type", 18}});
    InserisciRiga(db, "Obj", {{"Vnum", 1208}, {"Zone", 12}, {"Type", 15}, {"Val3", 1209}});
    InserisciRiga(db, "Obj", {{"Vnum", 1206}, {"Zone", 12}, {"Type", 35}, {"Val2", 1210}});
    InserisciRiga(db, "Obj", {{"Vnum", 1205}, {"Zone", 12}, {"Type", 5}, {"Val2", 1205}, {"Val3", 1205}});
    InserisciRiga(db, "Obj", {{"Vnum", 3005}, {"Zone", 30}, {"Type", 15}, {"Val3", 1209}});
    InserisciRiga(db, "ObjDescr", {{"Vnum", 1207}, {"Keywords", "runa"}});
    // Both shops sell five things, so every slot has to follow.
    InserisciRiga(db, "Shop",
                  {{"Vnum", 1200},
                   {"Zona", 12},
                   {"Vendo0", 3050},
                   {"Vendo1", 1207},
                   {"Vendo2", 1208},
                   {"Vendo3", 1209},
                   {"Vendo4", 1206},
                   {"VnumMob", 1201},
                   {"VnumRoom", 1203}});
    InserisciRiga(db, "Shop", {{"Vnum", 5}, {"Zona", 12}, {"VnumMob", 1201}});
    InserisciRiga(db, "Shop",
                  {{"Vnum", 3000},
                   {"Zona", 30},
                   {"Vendo0", 1207},
                   {"Vendo1", 1208},
                   {"Vendo2", 1209},
                   {"Vendo3", 1206},
                   {"Vendo4", 1205},
                   {"VnumRoom", 1203}});
    InserisciRiga(db, "Zona_Mob", {{"ID", 50}, {"ZoneNumber", 12}, {"MobVnum", 1201}, {"RoomVnum", 1203}});
    InserisciRiga(db, "Zona_Mob_Cmd", {{"ID", 7}, {"IDmob", 50}, {"Cmd", "G"}, {"ObjVnum", 1208}});
    InserisciRiga(db, "Zona_Obj_Cmd", {{"From", "m"}, {"IDobj", 7}, {"ObjVnum", 1207}, {"ContenitoreVnum", 1208}});
    InserisciRiga(db, "Zona_Mob_Chr", {{"IDmob", 50}, {"Cmd", "H"}, {"Field", 7}, {"Operator", 1201}});
    InserisciRiga(db, "Zona_Mob_Chr", {{"IDmob", 50}, {"Cmd", "F"}, {"Field", 2}, {"Operator", 1205}});
    InserisciRiga(db, "Zona_Obj", {{"ID", 7}, {"ZoneNumber", 30}, {"ObjVnum", 3005}, {"RoomVnum", 3001}});
    InserisciRiga(db, "Zona_Obj_Cmd", {{"From", "R"}, {"IDobj", 7}, {"ObjVnum", 1207}, {"ContenitoreVnum", 3005}});
    InserisciRiga(db, "Zona_Obj", {{"ID", 8}, {"ZoneNumber", 12}, {"ObjVnum", 1208}, {"RoomVnum", 1210}});
    InserisciRiga(db, "Zona_Obj_Cmd", {{"From", "r"}, {"IDobj", 8}, {"ObjVnum", 1207}, {"ContenitoreVnum", 1208}});
    InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", 30}, {"MobVnum", 1201}, {"RoomVnum", 3001}});
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 12}, {"RoomVnum", 1210}, {"Exit", 0}, {"stato", 1}});
    InserisciRiga(db, "Zona_Door", {{"ZoneNumber", 30}, {"RoomVnum", 1203}, {"Exit", 3}, {"stato", 1}});
    db.commit();
}

// Splits a world file into whole numbers standing alone and the text
// between them, both kept as written ("$c0009" keeps its zeros).
QStringList Pezzi(const QByteArray& file)
{
    static const QRegularExpression numero(QStringLiteral("(?<![0-9.])[0-9]+(?![0-9.])"));
    const QString testo = QString::fromLatin1(file);
    QStringList pezzi;
    qsizetype fine = 0;
    for (const QRegularExpressionMatch& m : numero.globalMatch(testo)) {
        pezzi << testo.mid(fine, m.capturedStart() - fine) << m.captured();
        fine = m.capturedEnd();
    }
    pezzi << testo.mid(fine);
    return pezzi;
}

// Empty when `dopo` is `prima` written by zone `a` instead of zone `da`:
// every number in da's range is moved, the zone's own number may stand as
// the new one (room lines and the zone header carry it), and nothing else
// differs. Otherwise the first difference, with what surrounds it.
QString DifferenzaRinumerata(const QByteArray& prima, const QByteArray& dopo, qint64 da, qint64 a)
{
    const QStringList p = Pezzi(prima), d = Pezzi(dopo);
    if (p.size() != d.size())
        return QStringLiteral("%1 pezzi invece di %2").arg(d.size()).arg(p.size());
    for (qsizetype i = 0; i < p.size(); ++i) {
        bool uguale = p[i] == d[i];
        if (i % 2 == 1) {
            const qint64 v = p[i].toLongLong();
            const qint64 mappato = VnumRinumerato(v, da, a);
            uguale =
                mappato != v ? d[i] == QString::number(mappato) : uguale || (v == da && d[i] == QString::number(a));
        }
        if (!uguale)
            return QStringLiteral("'%1' invece di '%2' dopo: %3")
                .arg(d[i], p[i], p.mid(std::max<qsizetype>(0, i - 6), 6).join(QString()));
    }
    return {};
}

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestRinumera : public QObject {
    Q_OBJECT

private slots:
    void init() { ws_ = std::make_unique<test::WorkspaceTest>(); }

    void righeSpostate_data()
    {
        QTest::addColumn<bool>("immortali");
        QTest::newRow("mortali") << false;
        QTest::newRow("immortali") << true;
    }
    void righeSpostate()
    {
        QFETCH(bool, immortali);
        RiempiZone(ws_->db());
        rinumera(immortali);
        const QString db = ws_->db();
        // Moved, not copied: nothing of the zone is left under its old numbers.
        for (const char* sql : {"SELECT COUNT(*) FROM Room WHERE Vnum BETWEEN 1200 AND 1299 OR Zona = 12",
                                "SELECT COUNT(*) FROM Obj WHERE Vnum BETWEEN 1200 AND 1299 OR Zone = 12",
                                "SELECT COUNT(*) FROM Mob WHERE Vnum BETWEEN 1200 AND 1299 OR Zona = 12",
                                "SELECT COUNT(*) FROM Zona WHERE Number = 12"})
            QCOMPARE(numero(db, QLatin1String(sql)), 0);
        QCOMPARE(numero(db, "SELECT VnumLow FROM Zona WHERE Number = 45 AND Name = 'La foresta' AND VnumHigh = 4599"),
                 4500);
        QCOMPARE(numero(db, "SELECT COUNT(*) FROM Room WHERE Zona = 45"), 2);
        QCOMPARE(numero(db, "SELECT COUNT(*) FROM RoomDescr WHERE Vnum = 4503"), 1);
        QCOMPARE(numero(db, "SELECT X FROM MappaPosizione WHERE Vnum = 4503"), 2);
        QCOMPARE(numero(db, "SELECT COUNT(*) FROM ObjDescr WHERE Vnum = 4507"), 1);
        // Exits of 1203: to 1210 inside the zone (its key too), to 3001 outside.
        QCOMPARE(numero(db, "SELECT VnumExit FROM RoomExit WHERE Vnum = 4503 AND Dir = 0"), 4510);
        QCOMPARE(numero(db, "SELECT VnumKey FROM RoomExit WHERE Vnum = 4503 AND Dir = 0"), 4509);
        QCOMPARE(numero(db, "SELECT VnumExit FROM RoomExit WHERE Vnum = 4503 AND Dir = 1"), 3001);
        QCOMPARE(numero(db, "SELECT VnumKey FROM RoomExit WHERE Vnum = 4503 AND Dir = 1"), -1);
        // The zone's teleports inside the zone follow in both editions.
        QCOMPARE(numero(db, "SELECT TlpVnum FROM Room WHERE Vnum = 4503"), 4510);
        QCOMPARE(numero(db, "SELECT TlpVnum FROM Room WHERE Vnum = 4510"), 3001);
        // Object values that are vnums, and one that only looks like one.
        QCOMPARE(numero(db, "SELECT Val3 FROM Obj WHERE Vnum = 4508"), 4509);
        QCOMPARE(numero(db, "SELECT Val2 FROM Obj WHERE Vnum = 4506"), 4510);
        QCOMPARE(numero(db, "SELECT Val2 + Val3 FROM Obj WHERE Vnum = 4505"), 2410);
        // Shops: what lies outside the zone stays, including a shop's own number.
        {
            Database d(db, Database::Modo::SoloLettura);
            QCOMPARE(d.valore(QStringLiteral("SELECT Vendo0 || ',' || Vendo1 || ',' || Vendo2 || ',' || Vendo3 || ',' "
                                             "|| Vendo4 || ',' || VnumMob || ',' || VnumRoom || ',' || Zona FROM Shop "
                                             "WHERE Vnum = 4500"))
                         .toString(),
                     QStringLiteral("3050,4507,4508,4509,4506,4501,4503,45"));
            QCOMPARE(d.valore(QStringLiteral("SELECT VnumMob || ',' || Zona FROM Shop WHERE Vnum = 5")).toString(),
                     QStringLiteral("4501,45"));
        }
        // Resets: the placed mob, what it carries and what that holds, its
        // opinion of a mob, the placed container and its contents, the door.
        QCOMPARE(numero(db, "SELECT MobVnum * 10000 + RoomVnum FROM Zona_Mob WHERE ID = 50 AND ZoneNumber = 45"),
                 45014503);
        QCOMPARE(numero(db, "SELECT ObjVnum FROM Zona_Mob_Cmd WHERE ID = 7"), 4508);
        QCOMPARE(numero(db, "SELECT ObjVnum * 10000 + ContenitoreVnum FROM Zona_Obj_Cmd WHERE \"From\" = 'm'"),
                 45074508);
        QCOMPARE(numero(db, "SELECT Operator FROM Zona_Mob_Chr WHERE Field = 7"), 4501);
        QCOMPARE(numero(db, "SELECT Operator FROM Zona_Mob_Chr WHERE Field = 2"), 1205);
        QCOMPARE(numero(db, "SELECT ObjVnum * 10000 + RoomVnum FROM Zona_Obj WHERE ID = 8 AND ZoneNumber = 45"),
                 45084510);
        QCOMPARE(numero(db, "SELECT ObjVnum * 10000 + ContenitoreVnum FROM Zona_Obj_Cmd WHERE IDobj = 8"), 45074508);
        QCOMPARE(numero(db, "SELECT RoomVnum FROM Zona_Door WHERE ZoneNumber = 45"), 4510);

        // What zone 30 makes of zone 12 follows in the staff edition only;
        // the key of its exit never.
        const auto segue = [immortali](int vecchio) { return immortali ? vecchio + 3300 : vecchio; };
        QCOMPARE(numero(db, "SELECT VnumExit FROM RoomExit WHERE Vnum = 3001"), segue(1203));
        QCOMPARE(numero(db, "SELECT VnumKey FROM RoomExit WHERE Vnum = 3001"), 1209);
        QCOMPARE(numero(db, "SELECT TlpVnum FROM Room WHERE Vnum = 3001"), segue(1203));
        QCOMPARE(numero(db, "SELECT Val3 FROM Obj WHERE Vnum = 3005"), segue(1209));
        {
            Database d(db, Database::Modo::SoloLettura);
            QCOMPARE(d.valore(QStringLiteral("SELECT Vendo0 || ',' || Vendo1 || ',' || Vendo2 || ',' || Vendo3 || ',' "
                                             "|| Vendo4 || ',' || VnumRoom FROM Shop WHERE Vnum = 3000"))
                         .toString(),
                     immortali ? QStringLiteral("4507,4508,4509,4506,4505,4503")
                               : QStringLiteral("1207,1208,1209,1206,1205,1203"));
        }
        QCOMPARE(numero(db, "SELECT MobVnum FROM Zona_Mob WHERE ZoneNumber = 30"), segue(1201));
        QCOMPARE(numero(db, "SELECT RoomVnum FROM Zona_Door WHERE ZoneNumber = 30"), segue(1203));
        // The content of zone 30's placed object whose key equals the mob
        // command's: never taken for the zone's own.
        QCOMPARE(numero(db, "SELECT ObjVnum FROM Zona_Obj_Cmd WHERE IDobj = 7 AND \"From\" = 'r'"), segue(1207));
    }

    void rifiuti_data()
    {
        QTest::addColumn<QString>("nuova");
        QTest::addColumn<EsitoRinumera>("esito");
        QTest::newRow("vuoto") << "" << EsitoRinumera::NumeroNonValido;
        QTest::newRow("0") << "0" << EsitoRinumera::NumeroNonValido;
        QTest::newRow("1000") << "1000" << EsitoRinumera::NumeroNonValido;
        QTest::newRow("parola") << "dodici" << EsitoRinumera::NumeroNonValido;
        QTest::newRow("decimale") << "4.5" << EsitoRinumera::NumeroNonValido;
        QTest::newRow("lettere dopo") << "12abc" << EsitoRinumera::NumeroNonValido;
        QTest::newRow("negativo") << "-45" << EsitoRinumera::NumeroNonValido;
        QTest::newRow("la stessa") << "12" << EsitoRinumera::StessoNumero;
        QTest::newRow("zona usata") << "30" << EsitoRinumera::NumeroInUso;
        QTest::newRow("stanze orfane") << "77" << EsitoRinumera::NumeroInUso;
        QTest::newRow("oggetto orfano") << "78" << EsitoRinumera::NumeroInUso;
        QTest::newRow("mob orfano") << "79" << EsitoRinumera::NumeroInUso;
        QTest::newRow("negozio orfano") << "80" << EsitoRinumera::NumeroInUso;
    }
    void rifiuti()
    {
        QFETCH(QString, nuova);
        QFETCH(EsitoRinumera, esito);
        RiempiZone(ws_->db());
        {
            // What a deleted zone leaves behind: by number or by vnum.
            Database db(ws_->db());
            InserisciRiga(db, "Room", {{"Vnum", 1250}, {"Zona", 77}});
            InserisciRiga(db, "Obj", {{"Vnum", 7801}, {"Zone", 0}});
            InserisciRiga(db, "Mob", {{"Vnum", 7999}, {"Zona", 79}});
            InserisciRiga(db, "Shop", {{"Vnum", 8042}, {"Zona", 30}});
            db.commit();
        }
        const QByteArray prima = test::Impronta(ws_->db());
        {
            Database db(ws_->db());
            QCOMPARE(RinumeraZona(db, 12, nuova, true), esito);
        }
        QCOMPARE(test::Impronta(ws_->db()), prima);
        QVERIFY(!MessaggioRinumera(esito).isEmpty());
    }

    void messaggi()
    {
        QCOMPARE(MessaggioRinumera(EsitoRinumera::NumeroNonValido), QStringLiteral("Numero non valido [da 1 a 999]"));
        QCOMPARE(MessaggioRinumera(EsitoRinumera::NumeroInUso),
                 QStringLiteral("Hai scelto un numero di zona gia' usato, non posso rinumerare!"));
        QCOMPARE(TitoloRinumera(EsitoRinumera::NumeroInUso), QStringLiteral("Tentativo di duplicazione"));
    }

    // Zones above 327 put their vnums beyond 16 bits.
    void zoneAlte()
    {
        {
            Database db(ws_->db());
            InserisciRiga(db, "Zona", {{"Number", 400}, {"VnumLow", 40000}, {"VnumHigh", 40099}});
            InserisciRiga(db, "Room", {{"Vnum", 40003}, {"Zona", 400}});
            InserisciRiga(db, "RoomExit", {{"Vnum", 40003}, {"Dir", 0}, {"VnumExit", 40099}});
            QCOMPARE(RinumeraZona(db, 400, QStringLiteral("999"), false), EsitoRinumera::Rinumerata);
            db.commit();
        }
        QCOMPARE(numero(ws_->db(), "SELECT VnumExit FROM RoomExit WHERE Vnum = 99903"), 99999);
        QCOMPARE(VnumRinumerato(40099, 400, 999), qint64(99999));
        QCOMPARE(VnumRinumerato(39999, 400, 999), qint64(39999));
    }

    // Zone 0 holds the vnum 0 that several columns use for "none": its
    // elements move, the nones stay none, in the zone and in the others.
    void zonaZero()
    {
        {
            Database db(ws_->db());
            InserisciRiga(db, "Zona", {{"Number", 0}, {"VnumLow", 0}, {"VnumHigh", 99}});
            InserisciRiga(db, "Room", {{"Vnum", 0}, {"Zona", 0}, {"TlpOn", 1}, {"TlpVnum", 5}});
            InserisciRiga(db, "Room", {{"Vnum", 5}, {"Zona", 0}});
            InserisciRiga(db, "Obj", {{"Vnum", 7}, {"Zone", 0}});
            InserisciRiga(db, "Shop", {{"Vnum", 1}, {"Zona", 0}, {"Vendo0", 7}, {"VnumMob", 0}, {"VnumRoom", 5}});
            InserisciRiga(db, "Zona", {{"Number", 30}, {"VnumLow", 3000}, {"VnumHigh", 3099}});
            InserisciRiga(db, "Room", {{"Vnum", 3001}, {"Zona", 30}, {"TlpVnum", 0}});
            InserisciRiga(db, "Shop", {{"Vnum", 3000}, {"Zona", 30}, {"Vendo0", 7}, {"VnumRoom", 3001}});
            QCOMPARE(RinumeraZona(db, 0, QStringLiteral("45"), true), EsitoRinumera::Rinumerata);
            db.commit();
        }
        QCOMPARE(numero(ws_->db(), "SELECT TlpVnum FROM Room WHERE Vnum = 4500"), 4505);
        QCOMPARE(numero(ws_->db(), "SELECT Vendo0 * 10000 + Vendo1 FROM Shop WHERE Zona = 45"), 45070000);
        QCOMPARE(numero(ws_->db(), "SELECT VnumMob * 10000 + VnumRoom FROM Shop WHERE Zona = 45"), 4505);
        QCOMPARE(numero(ws_->db(), "SELECT TlpVnum FROM Room WHERE Vnum = 3001"), 0);
        QCOMPARE(numero(ws_->db(), "SELECT Vendo0 * 10000 + Vendo1 FROM Shop WHERE Vnum = 3000"), 45070000);
    }

    // A row planted against a unique index the test adds makes the
    // renumbering fail after several tables were already rewritten.
    void erroreAMetaStrada()
    {
        RiempiZone(ws_->db());
        QCOMPARE(test::EseguiSqlGrezzo(ws_->db(),
                                       "INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\") VALUES (30, 4510, 0);"
                                       "CREATE UNIQUE INDEX piantato ON Zona_Door (RoomVnum, \"Exit\");"),
                 QString());
        const QByteArray prima = test::Impronta(ws_->db());
        bool fallita = false;
        try {
            Database db(ws_->db());
            RinumeraZona(db, 12, QStringLiteral("45"), true);
            db.commit();
        } catch (const DbError&) {
            fallita = true;
        }
        QVERIFY(fallita);
        QCOMPARE(test::Impronta(ws_->db()), prima);
    }

    // Export zone 12, renumber it to 45, export zone 45: the second set of
    // files is the first with every vnum of zone 12 moved.
    void esportazioneEquivalente()
    {
        test::RiempiMondoCompleto(ws_->db());
        {
            // What the complete world lacks: an opinion of a mob, a key in
            // a container, a portal, a key on an exit, a teleport inside
            // the zone, and a shop numbered outside the zone.
            Database db(ws_->db());
            const qint64 drago = db.valore(QStringLiteral("SELECT ID FROM Zona_Mob WHERE MobVnum = 1205")).toLongLong();
            InserisciRiga(db, "Zona_Mob_Chr", {{"IDmob", drago}, {"Cmd", "H"}, {"Field", 7}, {"Operator", 1203}});
            db.esegui(QStringLiteral("UPDATE Obj SET Val3 = 1201 WHERE Vnum = 1202"));
            db.esegui(QStringLiteral("UPDATE Obj SET Type = 35, Val2 = 1212 WHERE Vnum = 1200"));
            db.esegui(QStringLiteral("UPDATE RoomExit SET VnumKey = 1201 WHERE Vnum = 1210 AND Dir = 0"));
            db.esegui(QStringLiteral("UPDATE Room SET TlpVnum = 1213 WHERE Vnum = 1212"));
            db.esegui(QStringLiteral("UPDATE Shop SET Vnum = 9005 WHERE Vnum = 1201"));
            db.commit();
        }
        QTemporaryDir prima, dopo;
        QCOMPARE(EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(12), prima.path(), QStringLiteral("area")).stato,
                 EsitoEsportazione::Stato::Riuscita);
        rinumera(true);
        QCOMPARE(EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(45), dopo.path(), QStringLiteral("area")).stato,
                 EsitoEsportazione::Stato::Riuscita);
        const QStringList file = test::FileNella(prima.path());
        QCOMPARE(file, test::SeiFile(QStringLiteral("area")));
        for (const QString& f : file) {
            const QByteArray vecchio = leggi(prima.filePath(f));
            const QByteArray nuovo = leggi(dopo.filePath(f));
            const QString differenza = DifferenzaRinumerata(vecchio, nuovo, 12, 45);
            QVERIFY2(differenza.isEmpty(), qPrintable(f + QStringLiteral(": ") + differenza));
            // Each file speaks of the zone at all (the notes too).
            QVERIFY2(nuovo.contains("45"), qPrintable(f));
        }
    }

private:
    void rinumera(bool immortali)
    {
        Database db(ws_->db());
        QCOMPARE(RinumeraZona(db, 12, QStringLiteral(" 45 "), immortali), EsitoRinumera::Rinumerata);
        db.commit();
    }

    std::unique_ptr<test::WorkspaceTest> ws_;
};

QTEST_GUILESS_MAIN(TestRinumera)
#include "test_rinumera.moc"
