// The classic dialects: the world files of two public DikuMUD-family
// servers read whole, every record that has a head in the file becoming an
// element of the workspace, what the old format writes differently reported
// at its line; the imported world survives Sabbiella's own export and
// import; zones follow the vnums' hundreds.
#include "check/controllo.h"
#include "store/database.h"
#include "support/workspace.h"
#include "worldfiles/export/filemondo.h"
#include "worldfiles/import/dialects/dialetti.h"
#include "worldfiles/import/importa.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;

Q_DECLARE_METATYPE(nolk::Dialetto)

namespace {

QDir Cartella()
{
    return QDir(QStringLiteral(NOLK_REALWORLD_DIR));
}

// The distinct vnums of a file's record heads ("#N", "#N~" for shops),
// counted without the readers: a head followed only by "$" lines is the end
// mark of an all-zones file.
QSet<qint64> Teste(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> righe = f.readAll().split('\n');
    static const QRegularExpression testa(QStringLiteral("^#(\\d+)~?\\s*$"));
    QSet<qint64> vnum;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QRegularExpressionMatch m = testa.match(QString::fromLatin1(righe[i]));
        if (!m.hasMatch())
            continue;
        bool fine = true;
        bool dollaro = false;
        for (qsizetype j = i + 1; j < righe.size() && fine; ++j) {
            const QByteArray r = righe[j].trimmed();
            dollaro = dollaro || r.startsWith('$');
            fine = r.isEmpty() || r.startsWith('$');
        }
        if (!(fine && dollaro))
            vnum.insert(m.captured(1).toLongLong());
    }
    return vnum;
}

// The shops of a shop file whose keeper (the third number after the last
// message) is among `mob`: a shop without its keeper has no zone in
// Sabbiella and is left out, as resets naming what the files lack are.
QSet<qint64> NegoziConNegoziante(const QString& percorso, const QSet<qint64>& mob)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QSet<qint64> negozi;
    static const QRegularExpression testa(QStringLiteral("^#(\\d+)~\\s*$"));
    qint64 numero = -1;
    QList<QByteArray> record;
    const auto chiudi = [&] {
        qsizetype ultimo = -1;
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (record[i].contains('~'))
                ultimo = i;
        }
        if (numero >= 0 && ultimo >= 0 && ultimo + 3 < record.size() &&
            mob.contains(record[ultimo + 3].trimmed().toLongLong()))
            negozi.insert(numero);
        record.clear();
    };
    for (const QByteArray& riga : f.readAll().split('\n')) {
        const QRegularExpressionMatch m = testa.match(QString::fromLatin1(riga));
        if (m.hasMatch() || riga.startsWith('$')) {
            chiudi();
            numero = m.hasMatch() ? m.captured(1).toLongLong() : -1;
        } else {
            record << riga;
        }
    }
    chiudi();
    return negozi;
}

qint64 Conta(const QString& db, const QString& tabella)
{
    Database d(db);
    return d.valore(QStringLiteral("SELECT COUNT(DISTINCT Vnum) FROM \"%1\"").arg(tabella)).toLongLong();
}

// Every Sabbiella world file of a workspace, all zones, in reading order.
QList<QByteArray> Esporta(const QString& db)
{
    QList<QByteArray> file;
    Database d(db);
    for (const TipoFileMondo tipo : {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                     TipoFileMondo::Negozi, TipoFileMondo::Zone}) {
        FileMondo f;
        ScriviFileMondo(d, tipo, AmbitoEsportazione::Tutte(), f);
        file << f.byte();
    }
    return file;
}

EsitoMondoClassico Importa(Dialetto d, const FileClassici& f, const QString& db, std::optional<qint64> comeZona)
{
    Database d_(db);
    EsitoMondoClassico e = ImportaMondoClassico(d, f, d_, comeZona);
    if (e.riuscito())
        d_.commit();
    return e;
}

bool AvvisoAllaRiga(const EsitoMondoClassico& e, const QString& file, qint64 riga, const QString& parola)
{
    for (const ErroreImportazione& a : e.avvisi) {
        if (a.file.endsWith(file) && a.riga == riga && a.motivo.contains(parola, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString Scrivi(const QTemporaryDir& dir, const QString& nome, const QByteArray& testo)
{
    QFile f(dir.filePath(nome));
    f.open(QIODevice::WriteOnly);
    f.write(testo);
    return f.fileName();
}

}  // namespace

class TestImportDialetti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<Dialetto>(); }
    void fileReali_data();
    void fileReali();
    void sillyStanzeMobNegozi();
    void zone_data();
    void zone();
    void nomi();
};

void TestImportDialetti::fileReali_data()
{
    QTest::addColumn<Dialetto>("dialetto");
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QStringList>("nomi");  // rooms, mobs, objects, shops, zones; empty when absent
    // Records the old server itself misreads: "file:line:words of the warning".
    QTest::addColumn<QStringList>("letturaErrata");
    QTest::newRow("dalemud") << Dialetto::DaleMUD << QStringLiteral("dalemud")
                             << QStringList{QStringLiteral("tinyworld.wld"), QStringLiteral("tinyworld.mob"),
                                            QStringLiteral("tinyworld.obj"), QStringLiteral("tinyworld.shp"),
                                            QStringLiteral("tinyworld.zon")}
                             << QStringList{QStringLiteral("tinyworld.mob:24570:Manca la riga del comportamento"),
                                            QStringLiteral("tinyworld.mob:8553:Dadi \"1D5+3\""),
                                            QStringLiteral("tinyworld.shp:1403:2 tipi comprati"),
                                            QStringLiteral("tinyworld.zon:2:Manca la riga \"#\"")};
    QTest::newRow("sillymud") << Dialetto::SillyMUD << QStringLiteral("sillymud")
                              << QStringList{QString(), QString(), QStringLiteral("tinyworld.obj"), QString(),
                                             QStringLiteral("tinyworld.zon")}
                              // #7526 lacks a "~" and hides #7527, whose record stops after its keywords.
                              << QStringList{
                                     QStringLiteral("tinyworld.obj:8852:Manca la ~"),
                                     QStringLiteral("tinyworld.obj:8854:finisce prima della descrizione corta")};
}

// Each real file read whole: every distinct head is an element, every
// duplicate is a warning at its line, and the world goes through Sabbiella's
// export, a fresh import and a second export unchanged.
void TestImportDialetti::fileReali()
{
    QFETCH(Dialetto, dialetto);
    QFETCH(QString, cartella);
    QFETCH(QStringList, nomi);
    QFETCH(QStringList, letturaErrata);
    if (!Cartella().exists())
        QSKIP("the real-world world files are not available");
    const QDir dir(Cartella().filePath(cartella));
    const auto percorso = [&](int i) { return nomi[i].isEmpty() ? QString() : dir.filePath(nomi[i]); };
    const FileClassici file{percorso(0), percorso(1), percorso(2), percorso(3), percorso(4)};
    const test::WorkspaceTest ws;
    const EsitoMondoClassico e = Importa(dialetto, file, ws.db(), 1);
    QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));

    const QStringList tabelle{QStringLiteral("Room"), QStringLiteral("Mob"), QStringLiteral("Obj"),
                              QStringLiteral("Shop")};
    for (int i = 0; i < 4; ++i) {
        QSet<qint64> teste = nomi[i].isEmpty() ? QSet<qint64>() : Teste(percorso(i));
        if (i == 3 && !teste.isEmpty())
            teste = NegoziConNegoziante(percorso(3), Teste(percorso(1)));
        QCOMPARE(Conta(ws.db(), tabelle[i]), qint64(teste.size()));
    }
    for (int i = 0; i < 4; ++i) {
        if (nomi[i].isEmpty())
            continue;
        // Each vnum given twice is a warning at the second head's line.
        QFile f(percorso(i));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> righe = f.readAll().split('\n');
        QHash<QByteArray, qint64> visti;
        for (qsizetype r = 0; r < righe.size(); ++r) {
            const QByteArray testa = righe[r].trimmed();
            if (!QRegularExpression(QStringLiteral("^#\\d+~?$")).match(QString::fromLatin1(testa)).hasMatch())
                continue;
            if (visti.contains(testa))
                QVERIFY2(AvvisoAllaRiga(e, nomi[i], r + 1, QStringLiteral("gia' letto")),
                         qPrintable(QStringLiteral("%1:%2").arg(nomi[i]).arg(r + 1)));
            visti.insert(testa, r);
        }
    }

    for (const QString& atteso : letturaErrata) {
        const QStringList p = atteso.split(u':');
        QVERIFY2(AvvisoAllaRiga(e, p[0], p[1].toLongLong(), p.mid(2).join(u':')), qPrintable(atteso));
    }

    const QList<QByteArray> prima = Esporta(ws.db());
    const test::WorkspaceTest fresco;
    {
        Database d(fresco.db());
        const TipoFileMondo tipi[] = {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                      TipoFileMondo::Negozi, TipoFileMondo::Zone};
        for (int i = 0; i < 5; ++i) {
            QByteArray byte = prima[i];
            QBuffer b(&byte);
            const EsitoImportazione letto = ImportaFileMondo(tipi[i], b, QStringLiteral("prova"), d);
            QVERIFY2(letto.riuscito(), qPrintable(letto.errore ? letto.errore->motivo : QString()));
        }
        d.commit();
    }
    const QList<QByteArray> dopo = Esporta(fresco.db());
    for (int i = 0; i < 5; ++i)
        QVERIFY2(prima[i] == dopo[i], qPrintable(test::PrimaDifferenza(prima[i], dopo[i])));

    // The zone check's counts on the imported world, by code, for the
    // record of what real files bring in.
    QMap<QString, int> codici;
    for (const Rilievo& r : ControllaZone(ws.db(), std::nullopt))
        ++codici[r.codice];
    for (auto it = codici.cbegin(); it != codici.cend(); ++it)
        qInfo("%s: %s %d", qPrintable(cartella), qPrintable(it.key()), it.value());
    qInfo("%s: %lld avvisi", qPrintable(cartella), qint64(e.avvisi.size()));
}

// SillyMUD's rooms, mobs and shops, which its sample lacks: the door line
// carries three numbers, the rest reads as DaleMUD writes it.
void TestImportDialetti::sillyStanzeMobNegozi()
{
    QTemporaryDir dir;
    const QString stanze = Scrivi(dir, QStringLiteral("p.wld"),
                                  "#3001\nThe Temple~\n   A temple.\n~\n30 8 0\nD0\nNorth.\n~\ndoor~\n1 3005 3002\nE\n"
                                  "altar~\nAn altar.\n~\nS\n#3002\nThe Square~\nA square\non two lines.\n~\n30 0 1\n"
                                  "D2\n~\n~\n0 -1 3001\nS\n$~\n");
    const QString mob = Scrivi(dir, QStringLiteral("p.mob"),
                               "#3005\nshopkeeper keeper~\nthe shopkeeper~\nThe shopkeeper is here.\n~\nHe sells.\n~\n"
                               "2 0 900 S\n20 2 0 3d8+100 1d8+3\n1000 5000\n8 8 1\n#99999\n$~\n");
    const QString negozi = Scrivi(dir, QStringLiteral("p.shp"),
                                  "#7~\n3010\n-1\n-1\n-1\n-1\n1.25\n0.5\n5\n0\n0\n0\n0\n%s Nope!~\n%s No.~\n"
                                  "%s No!~\n%s Poor.~\n%s Cash!~\n%s That's %d.~\n%s Here's %d.~\n0\n0\n3005\n0\n"
                                  "3002\n0\n28\n0\n0\n$~\n");
    const QString oggetti = Scrivi(dir, QStringLiteral("p.obj"),
                                   "#3010\nbread~\na loaf of bread~\nA loaf of bread is here.~\n~\n19 0 1\n5 0 0 0\n"
                                   "1 10 5\n#99999\n$~\n");
    const test::WorkspaceTest ws;
    const EsitoMondoClassico e =
        Importa(Dialetto::SillyMUD, FileClassici{stanze, mob, oggetti, negozi, QString()}, ws.db(), std::nullopt);
    QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));
    Database d(ws.db());
    Query u =
        d.esegui(QStringLiteral("SELECT Vnum, Dir, DoorFlag, VnumKey, VnumExit, \"Command\", Keywords FROM "
                                "RoomExit ORDER BY Vnum"));
    QVERIFY(u.next());
    QCOMPARE(u.intero(0), 3001);
    QCOMPARE(u.intero(2), 1);
    QCOMPARE(u.intero(3), 3005);
    QCOMPARE(u.intero(4), 3002);
    QCOMPARE(u.intero(5), 0);
    QCOMPARE(u.testo(6), QStringLiteral("door"));
    QVERIFY(u.next());
    QCOMPARE(u.intero(4), 3001);
    QCOMPARE(d.valore(QStringLiteral("SELECT Zona FROM Room WHERE Vnum = 3002")).toLongLong(), 30);
    QCOMPARE(d.valore(QStringLiteral("SELECT HP FROM Mob WHERE Vnum = 3005")).toLongLong(), 100);
    Query n = d.esegui(QStringLiteral("SELECT Vnum, Zona, Vendo0, Vendo1, Magg, Rid, Close1, Messaggio5 FROM Shop"));
    QVERIFY(n.next());
    // Numbered in its keeper's hundred, as Sabbiella numbers shops.
    QCOMPARE(n.intero(0), 3005);
    QCOMPARE(n.intero(1), 30);
    QCOMPARE(n.intero(2), 3010);
    QCOMPARE(n.intero(3), 0);
    QCOMPARE(n.reale(4), 1.2);
    QCOMPARE(n.reale(5), 0.5);
    QCOMPARE(n.intero(6), 24);
    QCOMPARE(n.testo(7), QStringLiteral("That's %d."));
    QVERIFY(!n.next());
    // Changes are warned at their lines; what the format lacks once a file.
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("p.shp"), 1, QStringLiteral("diventa il 3005")));
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("p.shp"), 7, QStringLiteral("decimi")));
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("p.shp"), 27, QStringLiteral("Ora 28")));
    int mancanze = 0;
    for (const ErroreImportazione& a : e.avvisi)
        mancanze += a.riga == 0 && a.file.endsWith(QStringLiteral("p.wld"));
    QCOMPARE(mancanze, 1);
}

void TestImportDialetti::zone_data()
{
    QTest::addColumn<QByteArray>("stanze");
    QTest::addColumn<QList<qint64>>("occupate");  // zones the workspace has
    QTest::addColumn<qint64>("comeZona");         // 0 for none
    QTest::addColumn<QList<qint64>>("attese");    // the zones of the hundreds, ascending; empty for a refusal
    QTest::addColumn<QString>("rifiuto");
    const QByteArray tre =
        "#1205\nA~\n~\n12 0 0\nS\n#1301\nB~\n~\n13 0 0\nD0\n~\n~\n0 -1 1205 -1\nS\n"
        "#1550\nC~\n~\n15 0 0\nS\n";
    const QByteArray zero = "#5\nVoid~\n~\n0 0 0\nD0\n~\n~\n0 -1 1205 -1\nS\n#1205\nA~\n~\n12 0 0\nS\n";
    QTest::newRow("centinaia come sono") << tre << QList<qint64>{} << qint64(0) << QList<qint64>{12, 13, 15}
                                         << QString();
    QTest::newRow("collisione rifiutata") << tre << QList<qint64>{13, 15} << qint64(0) << QList<qint64>{}
                                          << QStringLiteral("Le zone 13, 15 esistono gia'");
    QTest::newRow("come zona salta le occupate")
        << tre << QList<qint64>{41} << qint64(40) << QList<qint64>{40, 42, 43} << QString();
    QTest::newRow("come zona scambia le centinaia")
        << tre << QList<qint64>{} << qint64(13) << QList<qint64>{13, 14, 15} << QString();
    QTest::newRow("vnum sotto 100 rifiutati")
        << zero << QList<qint64>{} << qint64(0) << QList<qint64>{} << QStringLiteral("I vnum 0-99");
    QTest::newRow("vnum sotto 100 come zona")
        << zero << QList<qint64>{} << qint64(7) << QList<qint64>{7, 8} << QString();
    QTest::newRow("come zona occupata") << zero << QList<qint64>{7} << qint64(7) << QList<qint64>{}
                                        << QStringLiteral("La zona 7 esiste gia'");
}

// Each element in the zone of its hundred; with "come zona" the hundreds are
// renumbered by the zone renumbering, references following.
void TestImportDialetti::zone()
{
    QFETCH(QByteArray, stanze);
    QFETCH(QList<qint64>, occupate);
    QFETCH(qint64, comeZona);
    QFETCH(QList<qint64>, attese);
    QFETCH(QString, rifiuto);
    QTemporaryDir dir;
    const QString file = Scrivi(dir, QStringLiteral("z.wld"), stanze);
    const test::WorkspaceTest ws;
    {
        Database d(ws.db());
        for (const qint64 z : occupate)
            d.esegui(QStringLiteral("INSERT INTO Zona (\"Number\", VnumLow, VnumHigh, Name) VALUES (?, ?, ?, 'x')"),
                     {z, z * 100, z * 100 + 99});
        d.commit();
    }
    const QString prima = test::Istantanea(ws.db());
    const EsitoMondoClassico e = Importa(Dialetto::DaleMUD, FileClassici{file, {}, {}, {}, {}}, ws.db(),
                                         comeZona ? std::optional<qint64>(comeZona) : std::nullopt);
    if (!rifiuto.isEmpty()) {
        QVERIFY(!e.riuscito());
        QVERIFY2(e.errore->motivo.startsWith(rifiuto), qPrintable(e.errore->motivo));
        QCOMPARE(test::Istantanea(ws.db()), prima);
        return;
    }
    QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));
    QList<qint64> zone;
    for (const ZonaClassica& z : e.zone)
        zone << z.zona;
    QCOMPARE(zone, attese);
    Database d(ws.db());
    QList<qint64> stanzeZone;
    Query q = d.esegui(QStringLiteral("SELECT Vnum / 100, Zona FROM Room ORDER BY Vnum"));
    while (q.next()) {
        QCOMPARE(q.intero(0), q.intero(1));
        stanzeZone << q.intero(1);
    }
    QCOMPARE(stanzeZone, attese);
    // A 0 that means none (no teleport here) stays none when hundred 0 moves.
    QCOMPARE(d.valore(QStringLiteral("SELECT MAX(TlpVnum) FROM Room")).toLongLong(), 0);
    // The exit to the first hundred's room followed its renumbering.
    QCOMPARE(d.valore(QStringLiteral("SELECT VnumExit FROM RoomExit")).toLongLong(),
             (attese.size() == 3 ? attese[0] : attese[1]) * 100 + 5);
}

// A hundred is named after the classic zone its first element lies in; a
// reset row goes to its room's hundred, and one naming what the files lack
// is a warning and goes nowhere.
void TestImportDialetti::nomi()
{
    QTemporaryDir dir;
    const QString stanze = Scrivi(dir, QStringLiteral("n.wld"),
                                  "#1210\nA~\n~\n3 0 0\nD1\n~\ndoor~\n1 -1 1299 -1\nS\n#1299\nB~\n~\n3 0 0\nS\n"
                                  "#1310\nC~\n~\n4 0 0\nS\n");
    const QString mob = Scrivi(dir, QStringLiteral("n.mob"),
                               "#1205\nguard~\nthe guard~\nA guard.\n~\n~\n0 0 0 S\n5 19 5 1d8+10 1d4+0\n"
                               "-1 10 100 1\n8 8 1\n");
    const QString zone = Scrivi(dir, QStringLiteral("n.zon"),
                                "#3\nThe Keep~\n1299 15 2\nM 0 1205 2 1210 ; the guard\nG 1 9999 1\n"
                                "M 0 4444 1 1210\nD 1 1210 1 2\nR 0 1210 3\nS\n#4\nThe Tower~\n1399 20 258\nS\n$~\n");
    const test::WorkspaceTest ws;
    const EsitoMondoClassico e =
        Importa(Dialetto::DaleMUD, FileClassici{stanze, mob, {}, {}, zone}, ws.db(), std::nullopt);
    QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));
    Database d(ws.db());
    QCOMPARE(d.valore(QStringLiteral("SELECT Name FROM Zona WHERE \"Number\" = 12")).toString(),
             QStringLiteral("The Keep"));
    QCOMPARE(d.valore(QStringLiteral("SELECT Name FROM Zona WHERE \"Number\" = 13")).toString(),
             QStringLiteral("The Tower"));
    QCOMPARE(d.valore(QStringLiteral("SELECT ResetMode FROM Zona WHERE \"Number\" = 13")).toLongLong(), 2);
    QCOMPARE(
        d.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob WHERE ZoneNumber = 12 AND MobVnum = 1205")).toLongLong(),
        1);
    QCOMPARE(d.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob_Cmd")).toLongLong(), 0);
    QCOMPARE(d.valore(QStringLiteral("SELECT stato FROM Zona_Door WHERE RoomVnum = 1210")).toLongLong(), 2);
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("n.zon"), 5, QStringLiteral("L'oggetto 9999")));
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("n.zon"), 6, QStringLiteral("Il mob 4444")));
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("n.zon"), 7, QStringLiteral("Condizione 1")));
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("n.zon"), 8, QStringLiteral("non toglie")));
    QVERIFY(AvvisoAllaRiga(e, QStringLiteral("n.zon"), 12, QStringLiteral("Modo di reset 258")));
}

QTEST_GUILESS_MAIN(TestImportDialetti)
#include "test_import_dialetti.moc"
