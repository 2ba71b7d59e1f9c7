// How an export run replaces the six files of a folder: the old set or the
// new one, never a mix, no temporary file left, the system's reason when the
// disk refuses, and only plain base names.

#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>

using namespace nolk;

namespace {

// Every entry of the folder, hidden ones too: a temporary file would show.
QStringList Tutto(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestExportSostituzione : public QObject {
    Q_OBJECT

private slots:
    void init();
    void nuovoInsiemeSostituisceIlVecchio();
    void rinominaFallitaRimetteIlVecchio();
    void discoPienoNominaLErrore();
    void nomeBase_data();
    void nomeBase();

private:
    // The six names of `base`, with "vecchio <name>" written into each.
    void vecchioInsieme(const QString& base);

    std::unique_ptr<test::WorkspaceTest> ws_;
    std::unique_ptr<QTemporaryDir> uscita_;
};

void TestExportSostituzione::init()
{
    ws_ = std::make_unique<test::WorkspaceTest>();
    test::RiempiMondoCompleto(ws_->db());
    uscita_ = std::make_unique<QTemporaryDir>();
}

void TestExportSostituzione::vecchioInsieme(const QString& base)
{
    for (const QString& nome : test::SeiFile(base)) {
        QFile f(uscita_->filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("vecchio " + nome.toUtf8());
    }
}

void TestExportSostituzione::nuovoInsiemeSostituisceIlVecchio()
{
    vecchioInsieme("area_12");
    const auto privato = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QVERIFY(QFile::setPermissions(uscita_->filePath("area_12.mob"), privato));
    QVERIFY(QFile::remove(uscita_->filePath("area_12.stn")));
    const EsitoEsportazione esito = EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(12), uscita_->path(), "area_12");
    QCOMPARE(esito.stato, EsitoEsportazione::Stato::Riuscita);
    QCOMPARE(esito.fileScritti.size(), 6);
    QCOMPARE(Tutto(uscita_->path()), test::SeiFile("area_12"));
    QVERIFY(test::LeggiFile(uscita_->filePath("area_12.zon")).startsWith("#12\r\n"));
    QVERIFY(test::LeggiFile(uscita_->filePath("area_12.txt")) != "vecchio area_12.txt");
    // A replaced file keeps its permissions; a new one is an ordinary file,
    // not the private one a temporary file starts as.
    QCOMPARE(QFile(uscita_->filePath("area_12.mob")).permissions() & 0x7077, privato);
    QVERIFY(QFile(uscita_->filePath("area_12.stn")).permissions() & QFileDevice::ReadOther);
}

void TestExportSostituzione::rinominaFallitaRimetteIlVecchio()
{
    // The object file's name is taken by a folder, so its rename fails after
    // the zone, room and mob files have been renamed: those three get their
    // old contents back, the others were never touched.
    vecchioInsieme("area_12");
    QVERIFY(QFile::remove(uscita_->filePath("area_12.ogg")));
    QVERIFY(QDir(uscita_->path()).mkdir("area_12.ogg"));
    const QStringList prima = Tutto(uscita_->path());
    const EsitoEsportazione esito = EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(12), uscita_->path(), "area_12");
    QCOMPARE(esito.stato, EsitoEsportazione::Stato::ScritturaFallita);
    QCOMPARE(esito.fileFallito, uscita_->filePath("area_12.ogg"));
    QCOMPARE(esito.errore, QString::fromLocal8Bit(std::strerror(EISDIR)));
    QCOMPARE(esito.fileScritti, QStringList());
    QCOMPARE(Tutto(uscita_->path()), prima);
    for (const QString& nome : test::SeiFile("area_12"))
        if (nome != QLatin1String("area_12.ogg"))
            QCOMPARE(test::LeggiFile(uscita_->filePath(nome)), "vecchio " + nome.toUtf8());

    // With no old set, a failed run leaves nothing of the new one either.
    const EsitoEsportazione nuovo = EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(12), uscita_->path(), "area");
    QCOMPARE(nuovo.stato, EsitoEsportazione::Stato::Riuscita);
    QVERIFY(QDir(uscita_->path()).mkdir("altro.mob"));
    QCOMPARE(EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(12), uscita_->path(), "altro").stato,
             EsitoEsportazione::Stato::ScritturaFallita);
    QCOMPARE(Tutto(uscita_->path()).filter("altro"), QStringList{"altro.mob"});
}

void TestExportSostituzione::discoPienoNominaLErrore()
{
    // A file size limit makes the disk refuse the writes, as a full one
    // would: the message carries the system's reason, the folder keeps its
    // old set and no temporary file.
    vecchioInsieme("area_12");
    const QStringList prima = Tutto(uscita_->path());
    rlimit vecchio{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
    rlimit limite = vecchio;
    limite.rlim_cur = 64;
    const auto segnale = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const EsitoEsportazione esito = EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(12), uscita_->path(), "area_12");
    setrlimit(RLIMIT_FSIZE, &vecchio);
    std::signal(SIGXFSZ, segnale);

    QCOMPARE(esito.stato, EsitoEsportazione::Stato::ScritturaFallita);
    QCOMPARE(esito.fileFallito, uscita_->filePath("area_12.zon"));
    QCOMPARE(esito.errore, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QVERIFY(MessaggioScritturaFallita(esito.fileFallito, esito.errore)
                .contains(u'(' + QString::fromLocal8Bit(std::strerror(EFBIG)) + u')'));
    QCOMPARE(Tutto(uscita_->path()), prima);
    QCOMPARE(test::LeggiFile(uscita_->filePath("area_12.zon")), QByteArray("vecchio area_12.zon"));
}

void TestExportSostituzione::nomeBase_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("valido");
    QTest::newRow("semplice") << "area_12" << true;
    QTest::newRow("con punto") << "area_12.zon" << true;
    QTest::newRow("nascosto") << ".area" << true;
    QTest::newRow("vuoto") << "" << false;
    QTest::newRow("punto") << "." << false;
    QTest::newRow("due punti") << ".." << false;
    QTest::newRow("risale") << "../x" << false;
    QTest::newRow("assoluto") << "/tmp/x" << false;
    QTest::newRow("sottocartella") << "a/b" << false;
    QTest::newRow("barra rovescia") << "a\\b" << false;
}

void TestExportSostituzione::nomeBase()
{
    QFETCH(QString, nome);
    QFETCH(bool, valido);
    QCOMPARE(NomeBaseValido(nome), valido);
    if (valido)
        return;
    QTemporaryDir cartella;
    QVERIFY(QDir(cartella.path()).mkdir("a"));
    const EsitoEsportazione esito = EsportaMondo(ws_->db(), AmbitoEsportazione::Zona(12), cartella.filePath("a"), nome);
    QCOMPARE(esito.stato, EsitoEsportazione::Stato::NomeNonValido);
    QCOMPARE(Tutto(cartella.path()), QStringList{"a"});
    QCOMPARE(Tutto(cartella.filePath("a")), QStringList());
}

QTEST_GUILESS_MAIN(TestExportSostituzione)
#include "test_export_sostituzione.moc"
