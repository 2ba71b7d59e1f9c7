// No input makes a reader crash or loop: every world file of the fixtures,
// cut short at each line, missing each line, or with bytes changed at
// random, and files of random bytes, end in an outcome.
#include "store/database.h"
#include "support/workspace.h"
#include "worldfiles/import/importa.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

using namespace nolk;

Q_DECLARE_METATYPE(nolk::TipoFileMondo)

namespace {

EsitoImportazione Leggi(TipoFileMondo tipo, const QByteArray& contenuto, Database& db)
{
    QBuffer file;
    file.setData(contenuto);
    const QString nome = QStringLiteral("prova");
    return ImportaFileMondo(tipo, file, nome, db);
}

// A device that never ends and never breaks a line, as /dev/zero or a pipe
// fed by a runaway program would be.
class SenzaFine : public QIODevice {
public:
    SenzaFine() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 letti = 0;

protected:
    qint64 readData(char* dati, qint64 quanti) override
    {
        std::memset(dati, 'x', static_cast<size_t>(quanti));
        letti += quanti;
        return quanti;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// The characters that steer the readers, so changed bytes hit the format
// rather than only the texts.
constexpr char Segni[] = "~}|#$>-+.dSDEFAPMXLWTCRGHO0123456789 \r\n\t";

}  // namespace

class TestImportRobustezza : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<TipoFileMondo>(); }
    void fileAlterati_data();
    void fileAlterati();
    void ingressiSenzaFine();
};

void TestImportRobustezza::fileAlterati_data()
{
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("stanze") << TipoFileMondo::Stanze << QStringLiteral("zona12.stn");
    QTest::newRow("mob") << TipoFileMondo::Mob << QStringLiteral("zona12.mob");
    QTest::newRow("oggetti") << TipoFileMondo::Oggetti << QStringLiteral("zona12.ogg");
    QTest::newRow("negozi") << TipoFileMondo::Negozi << QStringLiteral("zona12.neg");
    QTest::newRow("zone") << TipoFileMondo::Zone << QStringLiteral("zona12.zon");
}

void TestImportRobustezza::fileAlterati()
{
    QFETCH(TipoFileMondo, tipo);
    QFETCH(QString, fixture);
    QFile f(QStringLiteral(NOLK_FIXTURES_DIR "/import/") + fixture);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray originale = f.readAll();
    const QList<QByteArray> righe = originale.split('\n');

    QList<QByteArray> varianti;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QByteArray prima = righe.mid(0, i).join('\n');
        varianti << prima << prima + '\n' + righe[i].left(righe[i].size() / 2);
        QList<QByteArray> senza = righe;
        senza.removeAt(i);
        varianti << senza.join('\n');
    }
    QRandomGenerator caso(20270);
    for (int i = 0; i < 300; ++i) {
        QByteArray alterato = originale;
        for (int k = 0, n = 1 + caso.bounded(3); k < n; ++k)
            alterato[caso.bounded(alterato.size())] =
                caso.bounded(4) == 0 ? char(caso.bounded(256)) : Segni[caso.bounded(int(sizeof(Segni) - 1))];
        varianti << alterato;
    }
    for (int i = 0; i < 20; ++i) {
        QByteArray rumore(caso.bounded(1, 2000), '\0');
        for (char& c : rumore)
            c = caso.bounded(2) ? char(caso.bounded(256)) : Segni[caso.bounded(int(sizeof(Segni) - 1))];
        varianti << rumore;
    }

    const test::WorkspaceTest ws;
    Database db(ws.db());
    // Shop files name their keepers.
    db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona) VALUES (1205, 12), (1206, 14)"));
    for (const QByteArray& v : varianti) {
        const EsitoImportazione e = Leggi(tipo, v, db);
        if (!e.riuscito()) {
            QVERIFY(!e.errore->motivo.isEmpty());
            QVERIFY(e.errore->riga >= 0 && e.errore->riga <= v.count('\n') + 1);
        }
    }
}

// An endless input is refused, not read: a device or a pipe by what it is,
// an endless line by its length, in both cases after a bounded read.
void TestImportRobustezza::ingressiSenzaFine()
{
    const test::WorkspaceTest ws;
    Database db(ws.db());
    for (const char* dispositivo : {"/dev/zero", "/dev/urandom"}) {
        if (!QFile::exists(QLatin1String(dispositivo)))
            continue;
        const EsitoImportazione e = ImportaFileMondo(TipoFileMondo::Stanze, QLatin1String(dispositivo), db);
        QVERIFY(!e.riuscito());
        QCOMPARE(e.errore->riga, 0);
        QVERIFY2(e.errore->motivo.startsWith(QStringLiteral("Non e' un file normale")), qPrintable(e.errore->motivo));
    }

    SenzaFine infinito;
    const EsitoImportazione e = ImportaFileMondo(TipoFileMondo::Mob, infinito, QStringLiteral("flusso"), db);
    QVERIFY(!e.riuscito());
    QCOMPARE(e.errore->riga, 1);
    QVERIFY2(e.errore->motivo.startsWith(QStringLiteral("Riga troppo lunga")), qPrintable(e.errore->motivo));
    QVERIFY(infinito.letti < 1024 * 1024);

    // A 10 MB file of one line stops at that line, having read little of it.
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("una_riga.stn"));
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#1200\r\n");
    const QByteArray blocco(1024 * 1024, 'a');
    for (int i = 0; i < 10; ++i)
        f.write(blocco);
    f.close();
    const EsitoImportazione lunga = ImportaFileMondo(TipoFileMondo::Stanze, percorso, db);
    QVERIFY(!lunga.riuscito());
    QCOMPARE(lunga.errore->riga, 2);
    QVERIFY(lunga.errore->motivo.startsWith(QStringLiteral("Riga troppo lunga")));
    QVERIFY(lunga.errore->testoRiga.size() < 100);
    QCOMPARE(lunga.errore->vnum, QStringLiteral("1200"));

    // Short lines inside a description that is never closed: the text stops
    // growing at its limit, and the file is refused at that line.
    const QString aperto = dir.filePath(QStringLiteral("aperta.stn"));
    QFile g(aperto);
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.write("#1200\r\nLa radura~\r\n" + QByteArray("erba\r\n").repeated(200000));
    g.close();
    const EsitoImportazione senzaChiusura = ImportaFileMondo(TipoFileMondo::Stanze, aperto, db);
    QVERIFY(!senzaChiusura.riuscito());
    QVERIFY2(senzaChiusura.errore->motivo.startsWith(QStringLiteral("Testo troppo lungo")),
             qPrintable(senzaChiusura.errore->motivo));
    // After n lines the text holds 6n - 2 characters ("erba" and the breaks
    // between them): line 43,692 of the text takes it past 262,144.
    QCOMPARE(senzaChiusura.errore->riga, qint64(2 + 43692));
}

QTEST_GUILESS_MAIN(TestImportRobustezza)
#include "test_import_robustezza.moc"
