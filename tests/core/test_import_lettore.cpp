// The token reader and the text rules every world file reader is built on.
#include "worldfiles/import/importa.h"
#include "worldfiles/import/lettore.h"

#include <QtTest>

using namespace nolk;

// Each slot with a _data partner is run by QtTest once per row that the partner adds. The rows are
// fetched by column name, so a column's name and type must match its QFETCH exactly.
class TestImportLettore : public QObject {
    Q_OBJECT
private slots:
    void leggiParola_data();
    void leggiParola();
    void testoMultiriga_data();
    void testoMultiriga();
    void testoRiga_data();
    void testoRiga();
    void mudprog();
    void decodificaWindows1252();
    void avanzamento();
    void testoAvanzamento_data();
    void testoAvanzamento();
};

void TestImportLettore::leggiParola_data()
{
    QTest::addColumn<QString>("file");
    // The tokens in order, then the empty token of the end of the file.
    QTest::addColumn<QStringList>("parole");
    // Counts the lines the reader has passed once it reaches the end. The "righe di soli blank"
    // row counts 4 lines for "a", a blank line, an empty line and a final "b" with no break. An
    // empty file counts 0.
    QTest::addColumn<qint64>("righe");

    QTest::newRow("riga di comando") << QStringLiteral("M 0 1205 1 1210\r\nS\r\n")
                                     << QStringList{"M", "0", "1205", "1", "1210", "S", ""} << qint64(2);
    QTest::newRow("due blank tra i numeri")
        << QStringLiteral("12  34   \r\n") << QStringList{"12", "34", ""} << qint64(1);
    QTest::newRow("riga vuota in fondo") << QStringLiteral("abc\r\n\r\n") << QStringList{"abc", ""} << qint64(2);
    // A blank at the start of a line yields an empty token before the first word. An empty token
    // therefore does not always mean the end of the data.
    QTest::newRow("blank in testa") << QStringLiteral(" 12 0\r\n") << QStringList{"", "12", "0", ""} << qint64(1);
    // Lines that are empty or hold only blanks yield no token at all, unlike the leading blank
    // above.
    QTest::newRow("righe di soli blank") << QStringLiteral("a\r\n   \r\n\r\nb") << QStringList{"a", "b", ""}
                                         << qint64(4);
    QTest::newRow("la tabulazione non separa")
        << QStringLiteral("2\t\tTormentor x\n") << QStringList{"2\t\tTormentor", "x", ""} << qint64(1);
    QTest::newRow("solo LF") << QStringLiteral("a\nb\n") << QStringList{"a", "b", ""} << qint64(2);
    // Only CRLF or a bare LF ends a line. A lone CR stays inside the token.
    QTest::newRow("CR isolato resta nella riga")
        << QStringLiteral("a\rb\r\nc") << QStringList{"a\rb", "c", ""} << qint64(2);
    QTest::newRow("file vuoto") << QString() << QStringList{""} << qint64(0);
}

void TestImportLettore::leggiParola()
{
    QFETCH(QString, file);
    QFETCH(QStringList, parole);
    QFETCH(qint64, righe);
    LettoreMondo l(file);
    QStringList lette;
    // Reads exactly as many tokens as expected, so the last read checks that reading at the end
    // returns an empty token instead of failing.
    for (int i = 0; i < parole.size(); ++i)
        lette << l.LeggiParola();
    QCOMPARE(lette, parole);
    QCOMPARE(l.righeLette(), righe);
    QVERIFY(l.fineDati());
}

void TestImportLettore::testoMultiriga_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QChar>("marca");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("resto");

    const QChar tilde(u'~');
    // A marker alone on the first line gives an empty text. Reading then resumes on the next line,
    // at "X".
    QTest::newRow("marca sola") << QStringLiteral("~\r\nX") << tilde << QString() << QStringLiteral("X");
    QTest::newRow("chiusa sull'ultima riga")
        << QStringLiteral("abc\r\ndef~\r\nX") << tilde << QStringLiteral("abc\r\ndef") << QStringLiteral("X");
    QTest::newRow("marca su una riga a se'")
        << QStringLiteral("abc\r\n~\r\nX") << tilde << QStringLiteral("abc") << QStringLiteral("X");
    // An empty line before the marker line stays in the text as a trailing CRLF: "abc", an empty
    // line, then "~" gives "abc\r\n".
    QTest::newRow("riga vuota prima della marca")
        << QStringLiteral("abc\r\n\r\n~\r\nX") << tilde << QStringLiteral("abc\r\n") << QStringLiteral("X");
    QTest::newRow("blank dopo la marca") << QStringLiteral("abc~   \r\nX") << tilde << QStringLiteral("abc")
                                         << QStringLiteral("X");
    QTest::newRow("blank prima della marca restano")
        << QStringLiteral("abc ~\r\nX") << tilde << QStringLiteral("abc ") << QStringLiteral("X");
    // When '}' is the marker, a '~' inside the text or at a line's end is ordinary text.
    QTest::newRow("F con la tilde nel testo")
        << QStringLiteral("a~b\r\nc~\r\n}\r\nX") << QChar(u'}') << QStringLiteral("a~b\r\nc~") << QStringLiteral("X");
    // Lines ended by LF alone come back joined with CRLF.
    QTest::newRow("solo LF") << QStringLiteral("abc\ndef~\nX") << tilde << QStringLiteral("abc\r\ndef")
                             << QStringLiteral("X");
}

void TestImportLettore::testoMultiriga()
{
    QFETCH(QString, file);
    QFETCH(QChar, marca);
    QFETCH(QString, testo);
    QFETCH(QString, resto);
    LettoreMondo l(file);
    QCOMPARE(l.TestoMultiriga(marca, QStringLiteral("descrizione")), testo);
    // Whatever followed the marker on its line is dropped, and the next token comes from the
    // following line.
    QCOMPARE(l.Parola(), resto);
}

void TestImportLettore::testoRiga_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("testo");  // empty with `errore`
    QTest::addColumn<bool>("errore");

    QTest::newRow("titolo") << QStringLiteral("La radura~\r\n") << QStringLiteral("La radura") << false;
    QTest::newRow("vuoto") << QStringLiteral("~\r\n") << QString() << false;
    QTest::newRow("blank dopo la tilde") << QStringLiteral("La radura~ \t \r\n") << QStringLiteral("La radura")
                                         << false;
    // A text that goes on to the next line cannot be a one-line field:
    // cutting its last character would lose a letter and read the rest as
    // something else.
    QTest::newRow("senza tilde") << QStringLiteral("door wooden e\r\n~\r\n") << QString() << true;
    // An empty file is an error for a one-line field, not an empty title.
    QTest::newRow("fine del file") << QString() << QString() << true;
}

void TestImportLettore::testoRiga()
{
    QFETCH(QString, file);
    QFETCH(QString, testo);
    QFETCH(bool, errore);
    LettoreMondo l(file);
    // When an error is expected and none is thrown, QVERIFY(!errore) fails the row. A thrown error
    // on a row that expects none fails at QVERIFY(errore).
    try {
        QCOMPARE(l.TestoRiga(QStringLiteral("titolo")), testo);
        QVERIFY(!errore);
    } catch (const ErroreFileMondo&) {
        QVERIFY(errore);
    }
}

void TestImportLettore::mudprog()
{
    LettoreMondo l(QStringLiteral("S\r\n>greet_prog 100~\r\nsay Benvenuto~\r\n  |  \r\n#1204\r\n"));
    QCOMPARE(l.Parola(), QStringLiteral("S"));
    const QString parola = l.Parola();
    // Putting the token back lets TestoMudprog start at the trigger line itself, which it keeps
    // whole in the text.
    l.Rimetti(parola);
    // The text runs up to and includes the line holding "|", blanks kept. The next token is the
    // record after it.
    QCOMPARE(l.TestoMudprog(), QStringLiteral(">greet_prog 100~\r\nsay Benvenuto~\r\n  |  "));
    QCOMPARE(l.Parola(), QStringLiteral("#1204"));

    // A trigger line that is one token keeps no blank after it.
    LettoreMondo solo(QStringLiteral(">in_file_prog~\r\n|\r\n"));
    solo.Rimetti(solo.Parola());
    QCOMPARE(solo.TestoMudprog(), QStringLiteral(">in_file_prog~\r\n|"));

    LettoreMondo aperto(QStringLiteral(">greet_prog 100~\r\nsay\r\n"));
    aperto.Rimetti(aperto.Parola());
    // A program with no closing "|" line before the end of the file throws.
    QVERIFY_THROWS_EXCEPTION(ErroreFileMondo, aperto.TestoMudprog());
}

void TestImportLettore::decodificaWindows1252()
{
    // One byte per accented letter; 0x80 is the euro sign, not a control.
    QCOMPARE(LettoreMondo::Decodifica(QByteArray("citt\xe0 \x80")), QStringLiteral("citt\u00e0 \u20ac"));
}

void TestImportLettore::avanzamento()
{
    QString file;
    // 2000 lines of "i\r\n", so each line is one two-thousandth of the file.
    for (int i = 0; i < 2000; ++i)
        file += QStringLiteral("%1\r\n").arg(i);
    QList<double> valori;
    LettoreMondo l(file, [&](double p) { valori << p; });
    // The numbers 0 to 1999 are never empty tokens, so the loop stops only at the end of the data.
    while (!l.Parola().isEmpty()) {
    }
    // Told only when the tenth changes, once for each from 0.1 to 100.
    QCOMPARE(valori.size(), 1000);
    QCOMPARE(valori.first(), 0.1);
    QCOMPARE(valori.last(), 100.0);
    QVERIFY(std::is_sorted(valori.begin(), valori.end()));

    // The shown figure is rounded, not cut: 2 lines of 3 are 66.7%.
    QStringList testi;
    // Three lines report 33.33…, 66.66… and 100, shown as "33.3%", "66.7%" and "100%".
    LettoreMondo tre(QStringLiteral("a\r\nb\r\nc\r\n"), [&](double p) { testi << TestoAvanzamento(p); });
    while (!tre.Parola().isEmpty()) {
    }
    QCOMPARE(testi, (QStringList{"33.3%", "66.7%", "100%"}));
}

void TestImportLettore::testoAvanzamento_data()
{
    QTest::addColumn<double>("percentuale");
    QTest::addColumn<QString>("testo");
    QTest::newRow("decimale") << 45.3 << QStringLiteral("45.3%");
    // A whole value drops its ".0".
    QTest::newRow("intero") << 45.0 << QStringLiteral("45%");
    // 0.04 rounds to 0.0 and shows as "0%".
    QTest::newRow("zero") << 0.04 << QStringLiteral("0%");
    QTest::newRow("tutto") << 100.0 << QStringLiteral("100%");
}

void TestImportLettore::testoAvanzamento()
{
    QFETCH(double, percentuale);
    QFETCH(QString, testo);
    QCOMPARE(TestoAvanzamento(percentuale), testo);
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestImportLettore)
#include "test_import_lettore.moc"
