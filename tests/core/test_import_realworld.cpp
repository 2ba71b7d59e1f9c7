// World files nobody here wrote: those of two public DikuMUD-family servers,
// a close cousin of our format, read from the shared folder at test time.
// Each reader must read them or stop at the first record our format cannot
// hold, naming that line, and never crash or hang.
#include "store/database.h"
#include "support/workspace.h"
#include "worldfiles/import/importa.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace nolk;

Q_DECLARE_METATYPE(nolk::TipoFileMondo)

namespace {

QDir Cartella()
{
    return QDir(QStringLiteral(NOLK_REALWORLD_DIR));
}

EsitoImportazione Leggi(TipoFileMondo tipo, QIODevice& file, Database& db)
{
    const QString nome = QStringLiteral("realworld");
    return ImportaFileMondo(tipo, file, nome, db);
}

}  // namespace

class TestImportRealworld : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void primoArresto_data();
    void primoArresto();
    void interoFile_data();
    void interoFile();
};

void TestImportRealworld::initTestCase()
{
    qRegisterMetaType<TipoFileMondo>();
    if (!Cartella().exists())
        QSKIP("the real-world world files are not available");
}

void TestImportRealworld::primoArresto_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<qint64>("riga");
    QTest::addColumn<QString>("vnum");
    QTest::addColumn<qint64>("record");
    using T = TipoFileMondo;
    // An exit's keywords that go on to the next line.
    QTest::newRow("dalemud stanze") << QStringLiteral("dalemud/tinyworld.wld") << T::Stanze << qint64(758)
                                    << QStringLiteral("105") << qint64(38);
    // A mob with one "~" line too many among its sounds.
    QTest::newRow("dalemud mob") << QStringLiteral("dalemud/tinyworld.mob") << T::Mob << qint64(5041)
                                 << QStringLiteral("2112") << qint64(431);
    // The weight line of the older objects has no rent.
    QTest::newRow("dalemud oggetti") << QStringLiteral("dalemud/tinyworld.obj") << T::Oggetti << qint64(14)
                                     << QStringLiteral("1") << qint64(0);
    QTest::newRow("sillymud oggetti") << QStringLiteral("sillymud/tinyworld.obj") << T::Oggetti << qint64(8)
                                      << QStringLiteral("1") << qint64(0);
    // Shop records of 29 lines, without the stocktaking line.
    QTest::newRow("dalemud negozi") << QStringLiteral("dalemud/tinyworld.shp") << T::Negozi << qint64(27) << QString()
                                    << qint64(0);
    // Zone headers without author and difficulty; the first zone has no "#".
    QTest::newRow("dalemud zone") << QStringLiteral("dalemud/tinyworld.zon") << T::Zone << qint64(2) << QString()
                                  << qint64(0);
    QTest::newRow("sillymud zone") << QStringLiteral("sillymud/tinyworld.zon") << T::Zone << qint64(3) << QString()
                                   << qint64(0);
}

void TestImportRealworld::primoArresto()
{
    QFETCH(QString, file);
    QFETCH(TipoFileMondo, tipo);
    QFETCH(qint64, riga);
    QFETCH(QString, vnum);
    QFETCH(qint64, record);
    const test::WorkspaceTest ws;
    Database db(ws.db());
    const EsitoImportazione e = ImportaFileMondo(tipo, Cartella().filePath(file), db);
    QVERIFY(!e.riuscito());
    QCOMPARE(e.errore->riga, riga);
    QCOMPARE(e.errore->vnum, vnum);
    QCOMPARE(e.record, record);
    QVERIFY(!e.errore->motivo.isEmpty());
}

void TestImportRealworld::interoFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<qint64>("recordAttesi");
    QTest::addColumn<int>("arrestiAttesi");
    // Every stop is a record the server's own format misreads or ours cannot
    // hold: exit keywords or titles running on to the next line, dice
    // written "1D5+3", "4d8-9" or "1d4", values that continue on the next
    // line, a missing kind letter, a sound with one "~" line too many.
    QTest::newRow("dalemud stanze") << QStringLiteral("dalemud/tinyworld.wld") << TipoFileMondo::Stanze << qint64(7114)
                                    << 39;
    QTest::newRow("dalemud mob") << QStringLiteral("dalemud/tinyworld.mob") << TipoFileMondo::Mob << qint64(2187) << 51;
}

// The whole file, as a staff member would take it: at each stop the
// offending record is cut out and the rest read again, down to the end.
void TestImportRealworld::interoFile()
{
    QFETCH(QString, file);
    QFETCH(TipoFileMondo, tipo);
    QFETCH(qint64, recordAttesi);
    QFETCH(int, arrestiAttesi);
    QFile f(Cartella().filePath(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QList<QByteArray> righe = f.readAll().split('\n');
    const test::WorkspaceTest ws;
    qint64 record = 0;
    int arresti = 0;
    for (;;) {
        QBuffer buffer;
        buffer.setData(righe.join('\n'));
        Database db(ws.db());
        const EsitoImportazione e = Leggi(tipo, buffer, db);
        db.commit();
        record += e.record;
        if (e.riuscito())
            break;
        QVERIFY(e.errore->riga >= 1 && e.errore->riga <= righe.size());
        // Resume at the first record header after the offending line.
        qsizetype prossimo = e.errore->riga;
        while (prossimo < righe.size() && !righe[prossimo].startsWith('#'))
            ++prossimo;
        righe = righe.mid(prossimo);
        QVERIFY2(++arresti < 200, "troppi arresti");
    }
    QCOMPARE(record, recordAttesi);
    QCOMPARE(arresti, arrestiAttesi);
}

QTEST_GUILESS_MAIN(TestImportRealworld)
#include "test_import_realworld.moc"
