// No input makes a reader crash or loop: every world file of the fixtures,
// cut short at each line, missing each line, or with bytes changed at
// random, and files of random bytes, end in an outcome.
#include "store/database.h"
#include "support/workspace.h"
#include "worldfiles/import/importa.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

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

QTEST_GUILESS_MAIN(TestImportRobustezza)
#include "test_import_robustezza.moc"
