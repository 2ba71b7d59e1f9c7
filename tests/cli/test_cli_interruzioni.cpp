// A save, a renumbering or an export killed at any step of writing leaves
// the old data or the new, never a mix, and the next program opens the
// workspace or reads the files without a word. Each case runs a real child
// process under strace, which kills it at the n-th call of a system call
// that forces data to disk (or renames a file), for every n until the child
// gets through.
#include "esecuzione.h"
#include "store/database.h"
#include "store/verifica.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/export/insieme.h"
#include "worldfiles/import/importa.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;

namespace {

// Runs `programma` under strace, killed at the `n`-th call of `chiamata`.
// True when it was killed, false when it ran to its end.
bool UccisoAllaChiamata(const QString& chiamata, int n, const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    QStringList a{QStringLiteral("-f"),
                  QStringLiteral("-qq"),
                  QStringLiteral("-o"),
                  QStringLiteral("/dev/null"),
                  QStringLiteral("-e"),
                  QStringLiteral("trace=") + chiamata,
                  QStringLiteral("-e"),
                  QStringLiteral("inject=%1:signal=KILL:when=%2").arg(chiamata).arg(n),
                  programma};
    a += argomenti;
    p.start(QStringLiteral("strace"), a);
    if (!p.waitForFinished(120000))
        qFatal("the child did not end");
    return p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0;
}

QString ProgrammaSalvaStanza()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("nolk-prova-salva-stanza"));
}

const QStringList ChiamateDisco{QStringLiteral("fdatasync"), QStringLiteral("fsync")};

// The six files of `nome` in `cartella`, in the order they are written.
QList<QByteArray> Insieme(const QString& cartella, const QString& nome)
{
    QList<QByteArray> r;
    for (TipoFileMondo t : OrdineFileMondo)
        r << test::LeggiFile(QDir(cartella).filePath(nome + EstensioneFileMondo(t)));
    return r;
}

}  // namespace

class TestCliInterruzioni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed");
        QVERIFY(QFile::exists(ProgrammaSalvaStanza()));
        QVERIFY(QFile::exists(test::ProgrammaNolkCli()));
    }

    // The workspace after a killed room save or renumbering: nolk-cli and
    // the check accept it as it is, and it holds exactly the old data or
    // exactly the new.
    void salvataggioInterrotto_data()
    {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QStringList>("argomenti");  // "DB" stands for the workspace
        QTest::newRow("salvataggio di una stanza")
            << ProgrammaSalvaStanza() << QStringList{"DB", "1211", "Una radura nuova"};
        QTest::newRow("rinumerazione") << test::ProgrammaNolkCli()
                                       << QStringList{"rinumera", "--db", "DB", "--zona", "12", "--nuova", "45"};
    }
    void salvataggioInterrotto()
    {
        QFETCH(QString, programma);
        QFETCH(QStringList, argomenti);
        const auto conDb = [&](const QString& db) {
            QStringList a = argomenti;
            a.replaceInStrings(QRegularExpression(QStringLiteral("^DB$")), db);
            return a;
        };
        const test::WorkspaceTest origine;
        test::RiempiMondoCompleto(origine.db());
        const QString vecchio = test::Istantanea(origine.db());
        QString nuovo;
        {
            const test::WorkspaceTest fatto;
            QVERIFY(QFile::remove(fatto.db()) && QFile::copy(origine.db(), fatto.db()));
            QVERIFY(!UccisoAllaChiamata(QStringLiteral("fdatasync"), 1000, programma, conDb(fatto.db())));
            nuovo = test::Istantanea(fatto.db());
        }
        QVERIFY(nuovo != vecchio);

        int uccisioni = 0;
        for (const QString& chiamata : ChiamateDisco) {
            for (int n = 1;; ++n) {
                const test::WorkspaceTest ws;
                QVERIFY(QFile::remove(ws.db()) && QFile::copy(origine.db(), ws.db()));
                if (!UccisoAllaChiamata(chiamata, n, programma, conDb(ws.db()))) {
                    QCOMPARE(test::Istantanea(ws.db()), nuovo);
                    break;
                }
                ++uccisioni;
                const QString caso = QStringLiteral("%1 n. %2").arg(chiamata).arg(n);
                // The next program finds the workspace as it was left. (A
                // journal killed before its header was written is no hot
                // journal: SQLite leaves it for the next write to replace.)
                const test::Esecuzione v = test::EseguiCli({"verifica", "--db", ws.db()});
                QVERIFY2(v.esito == 0, qPrintable(caso + QStringLiteral(": ") + v.err));
                QCOMPARE(VerificaWorkspace(ws.db()), std::nullopt);
                const QString dopo = test::Istantanea(ws.db());
                QVERIFY2(dopo == vecchio || dopo == nuovo, qPrintable(caso + QStringLiteral(": un misto")));
            }
        }
        qInfo("%d uccisioni", uccisioni);
        QVERIFY2(uccisioni >= 2, "the child was never killed: no call to force data to disk?");
    }

    // A journal left beside the workspace is rolled back by every command
    // before it works: the command runs as if the killed save never began.
    void comandiDopoUnGiornale_data()
    {
        QTest::addColumn<QStringList>("argomenti");
        QTest::newRow("verifica") << QStringList{"verifica", "--db", "DB"};
        QTest::newRow("esporta") << QStringList{"esporta", "--db", "DB", "--zona", "12", "--cartella", "DIR"};
        QTest::newRow("rinumera") << QStringList{"rinumera", "--db", "DB", "--zona", "13", "--nuova", "46"};
        QTest::newRow("importa") << QStringList{"importa", "--db", "DB", "--zone", "DIR/vuoto.zon"};
    }
    void comandiDopoUnGiornale()
    {
        QFETCH(QStringList, argomenti);
        const test::WorkspaceTest ws;
        test::RiempiMondoCompleto(ws.db());
        // The export checks the zone first: the world must be fit to go.
        test::TogliDifettiMondoCompleto(ws.db());
        const QString prima = test::Istantanea(ws.db());
        QCOMPARE(test::LasciaGiornaleCaldo(
                     ws.db(), QStringLiteral("UPDATE Room SET Descr = replace(hex(zeroblob(40000)), '0', 'x');")),
                 QString());
        QVERIFY(QFile::exists(ws.db() + QStringLiteral("-journal")));
        QTemporaryDir cartella;
        {
            QFile vuoto(QDir(cartella.path()).filePath(QStringLiteral("vuoto.zon")));
            QVERIFY(vuoto.open(QIODevice::WriteOnly));
        }
        argomenti.replaceInStrings(QRegularExpression(QStringLiteral("^DB$")), ws.db());
        argomenti.replaceInStrings(QRegularExpression(QStringLiteral("^DIR")), cartella.path());
        const test::Esecuzione e = test::EseguiCli(argomenti);
        QVERIFY2(e.esito == 0 || argomenti.first() == QLatin1String("importa"), qPrintable(e.err));
        QVERIFY2(!e.err.contains(QLatin1String("readonly")), qPrintable(e.err));
        QVERIFY(!QFile::exists(ws.db() + QStringLiteral("-journal")));
        if (argomenti.first() == QLatin1String("verifica") || argomenti.first() == QLatin1String("esporta"))
            QCOMPARE(test::Istantanea(ws.db()), prima);
    }

    // An export killed at any flush or rename: the folder then holds the old
    // set or, once the next program has finished the renames, the new one;
    // no temporary file is left once an export or an import has looked at
    // the folder.
    void esportazioneInterrotta_data()
    {
        QTest::addColumn<QString>("chiamata");
        QTest::addColumn<bool>("poiImporta");
        QTest::newRow("fsync, poi esportazione") << "fsync" << false;
        QTest::newRow("rename, poi esportazione") << "rename" << false;
        QTest::newRow("rename, poi importazione") << "rename" << true;
    }
    void esportazioneInterrotta()
    {
        QFETCH(QString, chiamata);
        QFETCH(bool, poiImporta);
        const test::WorkspaceTest ws;
        test::RiempiMondoCompleto(ws.db());
        test::TogliDifettiMondoCompleto(ws.db());
        const QString nome = QStringLiteral("area_12");
        const QStringList esporta{"esporta", "--db", ws.db(), "--zona", "12", "--cartella"};

        // The old set, and the new one after a change to the zone.
        QTemporaryDir modelli;
        QVERIFY(QDir(modelli.path()).mkpath(QStringLiteral("vecchio")) &&
                QDir(modelli.path()).mkpath(QStringLiteral("nuovo")));
        QCOMPARE(test::EseguiCli(esporta + QStringList{modelli.filePath(QStringLiteral("vecchio"))}).esito, 0);
        const QList<QByteArray> vecchio = Insieme(modelli.filePath(QStringLiteral("vecchio")), nome);
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("UPDATE Room SET Titolo = 'Nuovo titolo'; "
                                                               "UPDATE Obj SET Short = 'una cosa nuova'; "
                                                               "UPDATE Zona SET Name = 'Nuovo nome';")),
                 QString());
        QCOMPARE(test::EseguiCli(esporta + QStringList{modelli.filePath(QStringLiteral("nuovo"))}).esito, 0);
        const QList<QByteArray> nuovo = Insieme(modelli.filePath(QStringLiteral("nuovo")), nome);

        int uccisioni = 0;
        for (int n = 1;; ++n) {
            QTemporaryDir cartella;
            for (int i = 0; i < int(OrdineFileMondo.size()); ++i) {
                QFile f(cartella.filePath(nome + EstensioneFileMondo(OrdineFileMondo[i])));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(vecchio[i]);
            }
            if (!UccisoAllaChiamata(chiamata, n, test::ProgrammaNolkCli(), esporta + QStringList{cartella.path()})) {
                QCOMPARE(Insieme(cartella.path(), nome), nuovo);
                break;
            }
            ++uccisioni;
            const QString caso = QStringLiteral("%1 n. %2").arg(chiamata).arg(n);
            if (poiImporta) {
                const test::WorkspaceTest lettore;
                Database db(lettore.db());
                const EsitoImportazione e = ImportaFileMondo(
                    TipoFileMondo::Oggetti, cartella.filePath(nome + EstensioneFileMondo(TipoFileMondo::Oggetti)), db);
                QVERIFY2(e.riuscito(),
                         qPrintable(caso + QStringLiteral(": ") + (e.errore ? e.errore->motivo : QString())));
                const QList<QByteArray> letti = Insieme(cartella.path(), nome);
                QVERIFY2(letti == vecchio || letti == nuovo, qPrintable(caso + QStringLiteral(": un misto")));
            } else {
                // A second export of the old data finishes the first and
                // then writes its own set.
                const test::Esecuzione e = test::EseguiCli(esporta + QStringList{cartella.path()});
                QVERIFY2(e.esito == 0, qPrintable(caso + QStringLiteral(": ") + e.err));
                QCOMPARE(Insieme(cartella.path(), nome), nuovo);
            }
            if (poiImporta)
                continue;
            QStringList restano = QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden);
            restano.removeAll(QStringLiteral(".nolk-esportazione.lock"));
            for (TipoFileMondo t : OrdineFileMondo)
                restano.removeAll(nome + EstensioneFileMondo(t));
            QVERIFY2(restano.isEmpty(), qPrintable(caso + QStringLiteral(": restano ") + restano.join(u' ')));
        }
        qInfo("%d uccisioni", uccisioni);
        QVERIFY2(uccisioni >= 6, qPrintable(QStringLiteral("only %1 kills").arg(uccisioni)));
    }
};

QTEST_GUILESS_MAIN(TestCliInterruzioni)
#include "test_cli_interruzioni.moc"
