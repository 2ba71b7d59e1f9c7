// The line layer of the world files: wrapping, code page, line ends, price
// factors, and the way a built file reaches a device or the disk.

#include "worldfiles/export/filemondo.h"
#include "worldfiles/export/scrittura.h"
#include "worldfiles/regole.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <limits>

using namespace nolk;

namespace {

QString Parole(int quante, const QString& parola = QStringLiteral("abcd"))
{
    return QStringList(quante, parola).join(u' ');
}

QByteArray Crlf(const QStringList& righe)
{
    QByteArray r;
    for (const QString& riga : righe)
        r += riga.toLatin1() + "\r\n";
    return r;
}

}  // namespace

class TestExportScrittura : public QObject {
    Q_OBJECT

private slots:
    void scriviTesto_data();
    void scriviTesto();
    void parolaLunghissimaCostaQuantoLaSuaLunghezza();
    void scriviRigaUniformaGliACapo();
    void codificaWindows1252();
    void caratteriFuoriCodicePagina();
    void controlliDeiTesti();
    void fattorePrezzo_data();
    void fattorePrezzo();
    void salvaSuDispositivo();
    void salvaSuFile();
};

void TestExportScrittura::scriviTesto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("righe");

    const QString x100(100, u'x');
    QTest::newRow("testo vuoto") << QString() << QStringList();
    QTest::newRow("parola e a capo") << "parola\r\n" << QStringList{"parola"};
    QTest::newRow("due a capo e una parola") << "\r\n\r\nparola" << QStringList{"", "", "parola"};
    QTest::newRow("riga vuota nel mezzo") << "uno\r\n\r\ndue\r\n" << QStringList{"uno", "", "due"};
    QTest::newRow("a capo mantenuti") << "uno\r\ndue\r\ntre" << QStringList{"uno", "due", "tre"};
    QTest::newRow("riga di 83 esatti") << QString(83, u'y') << QStringList{QString(83, u'y')};
    // 40 words of four letters: 16 words fill 79 characters, the 17th does
    // not fit in 83; the blank at the break disappears.
    QTest::newRow("200 caratteri di parole brevi") << Parole(40) << QStringList{Parole(16), Parole(16), Parole(8)};
    // A colour code gives every line of the text six more characters.
    QTest::newRow("codice colore all'inizio")
        << "$c0009" + Parole(40) << QStringList{"$c0009" + Parole(16), Parole(17), Parole(7)};
    QTest::newRow("codice colore vale anche dopo un a capo")
        << "$c0001rosso\r\n" + Parole(17) << QStringList{"$c0001rosso", Parole(17)};
    QTest::newRow("due codici colore") << "$c0001$c0002" + Parole(40)
                                       << QStringList{"$c0001$c0002" + Parole(16), Parole(19), Parole(5)};
    QTest::newRow("dollaro senza c non allunga")
        << "$d" + Parole(40) << QStringList{"$d" + Parole(16), Parole(16), Parole(8)};
    QTest::newRow("parola piu' lunga del limite") << "corta " + x100 + " fine" << QStringList{"corta", x100, "fine"};
    QTest::newRow("doppio spazio alla rottura") << Parole(16) + "  coda" << QStringList{Parole(16) + " ", "coda"};
    // A CR or an LF on its own is a line break too; no character is lost.
    QTest::newRow("solo CR") << "uno\rdue" << QStringList{"uno", "due"};
    QTest::newRow("solo LF") << "uno\ndue\n" << QStringList{"uno", "due"};
}

void TestExportScrittura::scriviTesto()
{
    QFETCH(QString, testo);
    QFETCH(QStringList, righe);
    FileMondo f;
    ScriviTesto(testo, f);
    QCOMPARE(f.byte(), Crlf(righe));
}

// A word far longer than a line stands whole on its own line, and wrapping it
// costs about what wrapping the same number of characters in words costs; a
// builder who pastes a long run of symbols must not freeze the export.
void TestExportScrittura::parolaLunghissimaCostaQuantoLaSuaLunghezza()
{
    constexpr qsizetype Lunghezza = 400000;
    const QString parola(Lunghezza, u'x');
    const QString parole = Parole(Lunghezza / 5);
    const auto migliore = [](const QString& testo, QByteArray* uscita) {
        qint64 meglio = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            FileMondo f;
            QElapsedTimer t;
            t.start();
            ScriviTesto(testo, f);
            meglio = std::min(meglio, std::max<qint64>(t.nsecsElapsed(), 1));
            *uscita = f.byte();
        }
        return meglio;
    };
    QByteArray unaRiga, inParole;
    const qint64 tempoParola = migliore(parola, &unaRiga);
    const qint64 tempoParole = migliore(parole, &inParole);
    QCOMPARE(unaRiga, QByteArray(Lunghezza, 'x') + "\r\n");
    QCOMPARE(inParole.count("\r\n"), Lunghezza / 5 / 16);  // 16 words of four letters a line
    // Linear work gives a ratio near 1; the old character-by-character
    // rebuild of the line made it thousands.
    QVERIFY2(tempoParola < 20 * tempoParole,
             qPrintable(QStringLiteral("parola %1 ns, parole %2 ns").arg(tempoParola).arg(tempoParole)));
}

void TestExportScrittura::scriviRigaUniformaGliACapo()
{
    FileMondo f;
    ScriviRiga(u">greet_prog 100~\r\n>fight_prog 50~\n|", f);
    ScriviRiga(u"", f);
    QCOMPARE(f.byte(), QByteArray(">greet_prog 100~\r\n>fight_prog 50~\r\n|\r\n\r\n"));
}

void TestExportScrittura::codificaWindows1252()
{
    FileMondo f;
    f.elemento(QStringLiteral("Stanza"), 1);
    ScriviRiga(QString::fromUtf8("è à ù é ò ì € “virgolette” – …"), f);
    f.aggiungi(Q_INT64_C(4294967295));
    f.aggiungi(u" ");
    f.aggiungi(Q_INT64_C(-2147483648));
    f.aCapo();
    QCOMPARE(f.byte(), QByteArray("\xe8 \xe0 \xf9 \xe9 \xf2 \xec \x80 \x93virgolette\x94 \x96 \x85\r\n"
                                  "4294967295 -2147483648\r\n"));
    QVERIFY(f.sostituiti().isEmpty());
}

void TestExportScrittura::caratteriFuoriCodicePagina()
{
    FileMondo f;
    f.elemento(QStringLiteral("Stanza"), 1210);
    ScriviRiga(QString::fromUtf8("su \u2192 gi\u00f9"), f);
    // Seen once per record, however many characters it has.
    ScriviRiga(QString::fromUtf8("\u2190\u2190"), f);
    f.elemento(QStringLiteral("Mob"), 1205);
    // One character outside the basic plane is one "?", not two.
    ScriviRiga(QString::fromUtf8("drago \U0001F409."), f);
    f.elemento(QStringLiteral("Oggetto"), 7);
    // An earlier refusal leaves later accented letters alone.
    ScriviRiga(QString::fromUtf8("città"), f);
    QCOMPARE(f.byte(), QByteArray("su ? gi\xf9\r\n??\r\ndrago ?.\r\ncitt\xe0\r\n"));
    QCOMPARE(f.sostituiti(), (QList<ElementoMondo>{{"Stanza", 1210}, {"Mob", 1205}}));
}

void TestExportScrittura::controlliDeiTesti()
{
    // The rules of each form, as the checks of whole records apply them: a
    // line closed by "~" takes neither "~" nor a line break, a text of lines
    // closed by "~" no "~", an "F" extra description no "}".
    const auto righe = [](const QList<DifettoCampo>& difetti) {
        QStringList r;
        for (const DifettoCampo& d : difetti)
            r << d.campo + QStringLiteral(": ") + d.motivo;
        return r;
    };
    QCOMPARE(righe(DifettiStanza(QStringLiteral("va bene"), QStringLiteral("righe\r\npiu' righe"))), QStringList());
    QCOMPARE(righe(DifettiStanza(QStringLiteral("con ~"), QStringLiteral("~"))),
             QStringList({"Titolo: contiene \"~\"", "Descrizione: contiene \"~\""}));
    QCOMPARE(righe(DifettiStanza(QStringLiteral("su due\nrighe"), QString())),
             QStringList({"Titolo: contiene un a capo"}));
    QCOMPARE(righe(DifettiExtradescrizione(QStringLiteral("k"), QStringLiteral("~ ammessa"), true)), QStringList());
    QCOMPARE(righe(DifettiExtradescrizione(QStringLiteral("k"), QStringLiteral("}"), true)),
             QStringList({"Extradescrizione \"k\": testo: contiene \"}\""}));
}

void TestExportScrittura::fattorePrezzo_data()
{
    QTest::addColumn<double>("valore");
    QTest::addColumn<QString>("testo");
    QTest::newRow("1.2") << 1.2 << "1.2";
    QTest::newRow("2.0") << 2.0 << "2.0";
    QTest::newRow("0.7") << 0.7 << "0.7";
    QTest::newRow("2.3") << 2.3 << "2.3";
    QTest::newRow("1.4") << 1.4 << "1.4";
    QTest::newRow("1.5") << 1.5 << "1.5";
    QTest::newRow("1") << 1.0 << "1.0";
    QTest::newRow("0") << 0.0 << "0.0";
    QTest::newRow("4") << 4.0 << "4.0";
    QTest::newRow("0.1") << 0.1 << "0.1";
    // What the shop window computes: control / 10 and (10 - control) / 10.
    QTest::newRow("23 / 10") << 23 / 10.0 << "2.3";
    QTest::newRow("(10 - 3) / 10") << (10 - 3) / 10.0 << "0.7";
    QTest::newRow("0.1 * 3") << 0.1 * 3 << "0.3";
    QTest::newRow("1.25 troncato") << 1.25 << "1.2";
    QTest::newRow("1.29 troncato") << 1.29 << "1.2";
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("negativo") << -1.25 << "-1.2";
    QTest::newRow("minuscolo") << 1e-7 << "0.0";
}

void TestExportScrittura::fattorePrezzo()
{
    QFETCH(double, valore);
    QFETCH(QString, testo);
    QCOMPARE(FattorePrezzo(valore), testo);
}

void TestExportScrittura::salvaSuDispositivo()
{
    FileMondo f;
    ScriviRiga(u"S", f);
    QBuffer b;
    QVERIFY(b.open(QIODevice::WriteOnly));
    QString errore;
    QVERIFY(SalvaFileMondo(f, b, &errore));
    QCOMPARE(b.data(), QByteArray("S\r\n"));

    QBuffer chiuso;
    QVERIFY(!SalvaFileMondo(f, chiuso, &errore));
    QVERIFY(!errore.isEmpty());
}

void TestExportScrittura::salvaSuFile()
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath(QStringLiteral("area.zon"));
    {
        QFile vecchio(percorso);
        QVERIFY(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
    }
    FileMondo f;
    ScriviRiga(u"#12", f);
    QString errore;
    QVERIFY(SalvaFileMondo(f, percorso, &errore));
    QFile letto(percorso);
    QVERIFY(letto.open(QIODevice::ReadOnly));
    QCOMPARE(letto.readAll(), QByteArray("#12\r\n"));

    // A folder that does not exist: nothing written, the system says why.
    errore.clear();
    QVERIFY(!SalvaFileMondo(f, dir.filePath(QStringLiteral("manca/area.zon")), &errore));
    QVERIFY(!errore.isEmpty());
    // A folder in the file's place: it stays a folder.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("area.stn")));
    errore.clear();
    QVERIFY(!SalvaFileMondo(f, dir.filePath(QStringLiteral("area.stn")), &errore));
    QVERIFY(!errore.isEmpty());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("area.stn"))).isDir());
}

QTEST_GUILESS_MAIN(TestExportScrittura)
#include "test_export_scrittura.moc"
