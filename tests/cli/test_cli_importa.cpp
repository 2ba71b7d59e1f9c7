// nolk-cli importa, end to end: the database is replaced only when every
// file given was read.
#include "cli/comandi.h"
#include "store/database.h"
#include "support/workspace.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace nolk;

namespace {

struct Esecuzione {
    int esito = -1;
    QString out;
    QString err;
};

Esecuzione Importa(const QStringList& argomenti)
{
    Esecuzione r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.esito = cli::Esegui(QStringList{QStringLiteral("importa")} + argomenti, out, err);
    return r;
}

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Fixture(const char* nome)
{
    return QStringLiteral(NOLK_FIXTURES_DIR "/import/") + QLatin1String(nome);
}

QStringList TuttiIFile()
{
    return {QStringLiteral("--zone"),    Fixture("zona12.zon"), QStringLiteral("--negozi"), Fixture("zona12.neg"),
            QStringLiteral("--oggetti"), Fixture("zona12.ogg"), QStringLiteral("--mob"),    Fixture("zona12.mob"),
            QStringLiteral("--stanze"),  Fixture("zona12.stn")};
}

}  // namespace

class TestCliImporta : public QObject {
    Q_OBJECT
private slots:
    void importaTutto();
    void erroreLasciaIlDatabase();
    void workspaceConTriggerRifiutato();
    void erroriDUso_data();
    void erroriDUso();
};

void TestCliImporta::importaTutto()
{
    // The options may come in any order: the files are read rooms first,
    // shops and zones last.
    const test::WorkspaceTest ws;
    const Esecuzione r = Importa(QStringList{QStringLiteral("--db"), ws.db()} + TuttiIFile());
    QCOMPARE(r.err, QString());
    QCOMPARE(r.esito, int(cli::Successo));
    QVERIFY(r.out.startsWith(QStringLiteral("Il file delle stanze e' stato importato correttamente.")));
    Database db(ws.db());
    QCOMPARE(db.valore(QStringLiteral("SELECT (SELECT COUNT(*) FROM Room) || ' ' || (SELECT COUNT(*) FROM Mob) || ' ' "
                                      "|| (SELECT COUNT(*) FROM Obj) || ' ' || (SELECT COUNT(*) FROM Shop) || ' ' || "
                                      "(SELECT COUNT(*) FROM Zona_Mob)"))
                 .toString(),
             QStringLiteral("3 3 2 2 2"));
}

void TestCliImporta::erroreLasciaIlDatabase()
{
    // The rooms and mobs read fine; the objects do not: nothing is kept.
    const test::WorkspaceTest ws;
    const QString oggetti = ws.percorso(QStringLiteral("rotto.ogg"));
    QByteArray rotto = Leggi(Fixture("zona12.ogg"));
    rotto.replace("10 0 100 -1", "10 0 100");
    QFile f(oggetti);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(rotto);
    f.close();
    const QByteArray prima = Leggi(ws.db());

    const Esecuzione r =
        Importa({QStringLiteral("--db"), ws.db(), QStringLiteral("--stanze"), Fixture("zona12.stn"),
                 QStringLiteral("--mob"), Fixture("zona12.mob"), QStringLiteral("--oggetti"), oggetti});
    QCOMPARE(r.esito, int(cli::ErroreDati));
    const QStringList righe = r.err.split(u'\n');
    QVERIFY2(righe.at(0).startsWith(oggetti + QStringLiteral(":9: ")), qPrintable(r.err));
    QCOMPARE(righe.at(1), QStringLiteral("  Riga: 10 0 100"));
    QCOMPARE(righe.at(2), QStringLiteral("  VNUM: 1230"));
    QCOMPARE(Leggi(ws.db()), prima);

    // A file that is not there is the same kind of failure.
    const Esecuzione manca =
        Importa({QStringLiteral("--db"), ws.db(), QStringLiteral("--zone"), ws.percorso(QStringLiteral("manca.zon"))});
    QCOMPARE(manca.esito, int(cli::ErroreDati));
    QVERIFY(manca.err.startsWith(ws.percorso(QStringLiteral("manca.zon")) + QStringLiteral(":0: ")));
    QCOMPARE(Leggi(ws.db()), prima);
}

void TestCliImporta::workspaceConTriggerRifiutato()
{
    const test::WorkspaceTest ws;
    QCOMPARE(test::EseguiSqlGrezzo(ws.db(), "CREATE TRIGGER t AFTER INSERT ON Room BEGIN DELETE FROM Zona; END;"),
             QString());
    const QByteArray prima = Leggi(ws.db());
    const Esecuzione r = Importa(QStringList{QStringLiteral("--db"), ws.db()} + TuttiIFile());
    QCOMPARE(r.esito, int(cli::ErroreDati));
    QVERIFY2(
        r.err.contains(QStringLiteral("non e' un database di Nolk Editor utilizzabile: contiene il trigger \"t\"")),
        qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QCOMPARE(Leggi(ws.db()), prima);
}

void TestCliImporta::erroriDUso_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("esito");
    const QString db = QStringLiteral("@db");
    const QString stn = Fixture("zona12.stn");
    QTest::newRow("nessun argomento") << QStringList{} << int(cli::ErroreUso);
    QTest::newRow("senza --db") << QStringList{QStringLiteral("--stanze"), stn} << int(cli::ErroreUso);
    QTest::newRow("nessun file") << QStringList{QStringLiteral("--db"), db} << int(cli::ErroreUso);
    QTest::newRow("valore mancante") << QStringList{QStringLiteral("--db"), db, QStringLiteral("--stanze")}
                                     << int(cli::ErroreUso);
    QTest::newRow("opzione sconosciuta") << QStringList{QStringLiteral("--db"), db, QStringLiteral("--note"), stn}
                                         << int(cli::ErroreUso);
    QTest::newRow("opzione ripetuta") << QStringList{QStringLiteral("--db"),     db, QStringLiteral("--stanze"), stn,
                                                     QStringLiteral("--stanze"), stn}
                                      << int(cli::ErroreUso);
    QTest::newRow("database inesistente")
        << QStringList{QStringLiteral("--db"), QStringLiteral("@manca"), QStringLiteral("--stanze"), stn}
        << int(cli::ErroreDati);
}

void TestCliImporta::erroriDUso()
{
    QFETCH(QStringList, argomenti);
    QFETCH(int, esito);
    const test::WorkspaceTest ws;
    argomenti.replaceInStrings(QStringLiteral("@db"), ws.db());
    argomenti.replaceInStrings(QStringLiteral("@manca"), ws.percorso(QStringLiteral("manca.mdb")));
    const QByteArray prima = Leggi(ws.db());
    const Esecuzione r = Importa(argomenti);
    QCOMPARE(r.esito, esito);
    QVERIFY(!r.err.isEmpty());
    QCOMPARE(r.out, QString());
    QCOMPARE(Leggi(ws.db()), prima);
    QVERIFY(!QFile::exists(ws.percorso(QStringLiteral("manca.mdb"))));
}

QTEST_GUILESS_MAIN(TestCliImporta)
#include "test_cli_importa.moc"
