/*
 * Tests the conversion between text carrying "$c" colour codes and lists of runs (Tratto), each a
 * piece of text with a palette colour, in both directions. Table cases fix how CodiciInColori
 * reads codes, line ends and malformed codes, and how ColoriInCodici writes runs back. Round
 * trips, fixed and seeded random, check that text in the form the writer produces comes back
 * unchanged, and that any other text settles after one pass. The last tests check the zone-check
 * helpers (wrong codes, open colour, closing code, visible length) and that ColoreAperto's answer
 * matches a full parse.
 */
#include "core/vocab/colori.h"

#include <QRandomGenerator>
#include <QTest>

using namespace nolk;

namespace {

// Builds an expected run from a palette index, so expectations can be written as colour numbers
// rather than RGB values.
Tratto t(const QString& testo, int colore)
{
    return Tratto{testo, PaletteColori[size_t(colore)]};
}

QString c(int colore)
{
    return CodiceColore(colore);
}

}  // namespace

// QtTest runs the slots in the order declared here and pairs each X_data with X by name, so the
// interleaved order does not break the pairing.
class TestColori : public QObject {
    Q_OBJECT

private slots:
    void codiciInColori_data();
    void codiciInColori();
    void coloriInCodici_data();
    void coloriInCodici();
    void andataERitorno_data();
    void coloreApertoCasuale();
    void andataERitorno();
    void andataERitornoCasuale();
    void perditeDelFormato_data();
    void controlloDeiCodici_data();
    void controlloDeiCodici();
    void perditeDelFormato();
};

void TestColori::codiciInColori_data()
{
    // "errati" is the count of malformed codes the reader met.
    QTest::addColumn<QString>("codificato");
    QTest::addColumn<QList<Tratto>>("tratti");
    QTest::addColumn<int>("errati");

    // The leading spaces come before any code, so they carry colour 7.
    QTest::newRow("rosso poi grigio") << "   " + c(9) + "Rosso " + c(7) + "grigio"
                                      << QList<Tratto>{t("   ", 7), t("Rosso ", 9), t("grigio", 7)} << 0;
    // An out-of-range code is counted as one error, and the text after it goes back to colour 7.
    QTest::newRow("codice 16") << c(9) + "a$c0016b" << QList<Tratto>{t("a", 9), t("b", 7)} << 1;
    QTest::newRow("codice negativo") << "$c00-1x" << QList<Tratto>{t("x", 7)} << 1;
    // Letters in the number read as 0, giving black, and are not counted as an error.
    QTest::newRow("lettere leggono 0: nero") << "$c00abx" << QList<Tratto>{t("x", 0)} << 0;
    QTest::newRow("cifra e lettera") << "$c001zx" << QList<Tratto>{t("x", 1)} << 0;
    // "$c0" and "$c" at the end are too short to be codes, so they stay as plain text.
    QTest::newRow("dollaro solitario") << "5$ e $c0 e $c" << QList<Tratto>{t("5$ e $c0 e $c", 7)} << 0;
    // Only lower-case "$c" starts a code.
    QTest::newRow("dollaro maiuscolo") << "$C0009x" << QList<Tratto>{t("$C0009x", 7)} << 0;
    // CRLF and a lone CR both become a single "\n"; a lone LF stays as it is.
    QTest::newRow("CR LF") << "a\r\nb" << QList<Tratto>{t("a\nb", 7)} << 0;
    QTest::newRow("LF solitario") << "a\nb\nc" << QList<Tratto>{t("a\nb\nc", 7)} << 0;
    QTest::newRow("CR solitario") << "a\rb" << QList<Tratto>{t("a\nb", 7)} << 0;
    QTest::newRow("righe vuote") << "a\r\n\r\n\nb" << QList<Tratto>{t("a\n\n\nb", 7)} << 0;
    // A code at the very end leaves an empty run in its colour.
    QTest::newRow("codice in coda") << "a" + c(12) << QList<Tratto>{t("a", 7), t("", 12)} << 0;
    // A code cut short at the end still opens colour 1, without an error.
    QTest::newRow("codice monco in coda") << "a$c001" << QList<Tratto>{t("a", 7), t("", 1)} << 0;
    // Runs of the same colour that meet are merged into one.
    QTest::newRow("stesso colore riunito") << c(3) + "a" + c(3) + "b" << QList<Tratto>{t("ab", 3)} << 0;
    QTest::newRow("vuoto") << "" << QList<Tratto>{} << 0;
}

void TestColori::codiciInColori()
{
    QFETCH(QString, codificato);
    QFETCH(QList<Tratto>, tratti);
    QFETCH(int, errati);
    const TestoColorato r = CodiciInColori(codificato);
    QCOMPARE(r.tratti, tratti);
    QCOMPARE(r.codiciErrati, errati);
}

void TestColori::coloriInCodici_data()
{
    QTest::addColumn<QList<Tratto>>("tratti");
    QTest::addColumn<QString>("codificato");

    // The default colour at the start gets no code.
    QTest::newRow("grigio non codificato") << QList<Tratto>{t("abc", 7)} << "abc";
    // A trailing empty black run is dropped.
    QTest::newRow("nero in coda tolto") << QList<Tratto>{t("a", 9), t("", 0)} << c(9) + "a";
    // "\n" is written as CRLF, and a run continuing in the same colour needs no new code.
    QTest::newRow("a capo senza codice") << QList<Tratto>{t("a\n", 9), t("b", 9)} << c(9) + "a\r\nb";
    // The newline at the start of the colour-2 run is written before its code, so the code sits
    // right before "b".
    QTest::newRow("a capo prima del cambio") << QList<Tratto>{t("a\n", 7), t("\nb", 2)} << "a\r\n\r\n" + c(2) + "b";
    // A colour outside the palette gets no code, so "b" joins the colour-9 text before it, and
    // colour 9 is written again for "c".
    QTest::newRow("fuori tavolozza") << QList<Tratto>{t("a", 9), Tratto{"b", 0x123456}, t("c", 9)}
                                     << c(9) + "ab" + c(9) + "c";
    QTest::newRow("fuori tavolozza all'inizio") << QList<Tratto>{Tratto{"ab", 0xF0F0F0}} << "ab";
}

void TestColori::coloriInCodici()
{
    QFETCH(QList<Tratto>, tratti);
    QFETCH(QString, codificato);
    QCOMPARE(ColoriInCodici(tratti), codificato);
}

// Texts of the form the screen itself writes come back unchanged.
void TestColori::andataERitorno_data()
{
    QTest::addColumn<QString>("codificato");
    // The default colour is skipped because a code for it at the start is not written back (see
    // perditeDelFormato).
    for (int i = 0; i < 16; ++i)
        if (i != ColorePredefinito)
            QTest::addRow("codice %d all'inizio", i) << c(i) + "   testo";
    QTest::newRow("senza codici") << "   Una stanza buia.\r\nNiente altro.";
    QTest::newRow("tre colori") << "   " + c(9) + "Rosso " + c(7) + "grigio " + c(12) + "blu";
    QTest::newRow("codice in coda") << "   fine" + c(11);
    QTest::newRow("solo un codice") << c(4);
    QTest::newRow("righe vuote colorate") << c(2) + "a\r\n\r\nb" + c(14) + "c\r\n";
    QTest::newRow("dollari") << "   costa 5$ " + c(3) + "$$ e $c0";
    QTest::newRow("vuoto") << "";
}

void TestColori::andataERitorno()
{
    QFETCH(QString, codificato);
    QCOMPARE(ColoriInCodici(CodiciInColori(codificato).tratti), codificato);
}

void TestColori::andataERitornoCasuale()
{
    // Plain characters hold no "c", so no "$c00" is formed by chance.
    const QString alfabeto = QStringLiteral("ab $0'~xyéZ19");
    // The fixed seed makes every run produce the same 4000 texts, so a failure can be reproduced
    // from its trial number.
    QRandomGenerator rng(1303);
    for (int prova = 0; prova < 4000; ++prova) {
        QString testo;
        int colore = ColorePredefinito;
        const int pezzi = rng.bounded(12);
        for (int p = 0; p < pezzi; ++p) {
            switch (rng.bounded(3)) {
                case 0: {
                    int nuovo = rng.bounded(16);
                    // Never draw the current colour again, since a repeated code would be merged
                    // away; for example, 15 drawn while in 15 becomes (15 + 1) % 16 = 0.
                    if (nuovo == colore)
                        nuovo = (nuovo + 1) % 16;
                    // A code is written before a character, or last of all
                    // (a final black is dropped, so it never ends a text).
                    const bool ultimo = p == pezzi - 1;
                    if (ultimo && nuovo == 0)
                        break;
                    testo += c(nuovo);
                    colore = nuovo;
                    // The character after a code keeps codes from touching each other or a CRLF,
                    // both of which are rewritten.
                    if (!ultimo)
                        testo += alfabeto.at(rng.bounded(alfabeto.size()));
                    break;
                }
                case 1:
                    testo += QStringLiteral("\r\n");
                    break;
                default:
                    for (int k = rng.bounded(1, 6); k > 0; --k)
                        testo += alfabeto.at(rng.bounded(alfabeto.size()));
            }
        }
        const QString ritorno = ColoriInCodici(CodiciInColori(testo).tratti);
        // The failure shows the trial number, the text, and what came back.
        if (ritorno != testo)
            QFAIL(qPrintable(QStringLiteral("prova %1: %2 -> %3").arg(prova).arg(testo, ritorno)));
    }
}

// What the stored form cannot keep: the result is still sound and stable.
void TestColori::perditeDelFormato_data()
{
    QTest::addColumn<QString>("codificato");
    QTest::addColumn<QString>("risultato");
    QTest::newRow("grigio esplicito all'inizio") << c(7) + "a"
                                                 << "a";
    // The second code of the same colour disappears.
    QTest::newRow("codice ripetuto") << c(9) + "a" + c(9) + "b" << c(9) + "ab";
    // Of two codes in a row, only the last one is kept.
    QTest::newRow("codici di fila") << c(9) + c(3) + "a" << c(3) + "a";
    QTest::newRow("lettere") << "$c00abx" << c(0) + "x";
    // The out-of-range code becomes an explicit code 7.
    QTest::newRow("numero fuori scala") << c(9) + "a$c0016b" << c(9) + "a" + c(7) + "b";
    // A code before a line break moves to after it.
    QTest::newRow("codice prima dell'a capo") << "a" + c(9) + "\r\nb"
                                              << "a\r\n" + c(9) + "b";
    QTest::newRow("a capo LF") << "a\nb\rc"
                               << "a\r\nb\r\nc";
    QTest::newRow("nero in coda") << "a" + c(0) << "a";
}

void TestColori::perditeDelFormato()
{
    QFETCH(QString, codificato);
    QFETCH(QString, risultato);
    const QString una = ColoriInCodici(CodiciInColori(codificato).tratti);
    QCOMPARE(una, risultato);
    // A second pass must change nothing: the normalized form is stable.
    QCOMPARE(ColoriInCodici(CodiciInColori(una).tratti), una);
}

// What the zone check asks of a coded text: which codes are wrong, whether
// it leaves a colour open, where the closing code goes, how long a line
// prints.
void TestColori::controlloDeiCodici_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("errati");
    QTest::addColumn<bool>("aperto");
    QTest::addColumn<QString>("chiuso");
    // "visibile" is the count of printed characters once codes are left out.
    QTest::addColumn<qsizetype>("visibile");
    // ChiudiColore appends a code 7 even when no colour is open.
    QTest::newRow("senza codici") << "abc" << QStringList{} << false << "abc$c0007" << qsizetype(3);
    QTest::newRow("chiuso") << "a$c0009b$c0007" << QStringList{} << false << "a$c0009b$c0007$c0007" << qsizetype(2);
    QTest::newRow("aperto") << "a$c0009b" << QStringList{} << true << "a$c0009b$c0007" << qsizetype(2);
    // The closing code goes before the trailing CRLF, not after it.
    QTest::newRow("aperto prima dell'a capo") << "a$c0015b\r\n"
                                              << QStringList{} << true << "a$c0015b$c0007\r\n"
                                              << qsizetype(2);
    // Black at the end counts as open, because it is not the default colour.
    QTest::newRow("nero in coda") << "a$c0000" << QStringList{} << true << "a$c0000$c0007" << qsizetype(1);
    QTest::newRow("16") << "a$c0016b" << QStringList{"$c0016"} << false << "a$c0016b$c0007" << qsizetype(2);
    // "$c00ab" is listed as wrong here, yet it reads as black, so the text ends open.
    QTest::newRow("19 e lettere") << "$c0019a$c00ab" << QStringList{"$c0019", "$c00ab"} << true << "$c0019a$c00ab$c0007"
                                  << qsizetype(1);
    // The cut-short code is reported and dropped from the closed text, which ends with a single
    // code 7.
    QTest::newRow("troncato") << "a$c001" << QStringList{"$c001"} << true << "a$c0007" << qsizetype(1);
    QTest::newRow("10 e 15 buoni") << "$c0010a$c0015b$c0007" << QStringList{} << false << "$c0010a$c0015b$c0007$c0007"
                                   << qsizetype(2);
}

void TestColori::controlloDeiCodici()
{
    QFETCH(QString, testo);
    QFETCH(QStringList, errati);
    QFETCH(bool, aperto);
    QFETCH(QString, chiuso);
    QFETCH(qsizetype, visibile);
    QCOMPARE(CodiciColoreErrati(testo), errati);
    QCOMPARE(ColoreAperto(testo), aperto);
    QCOMPARE(ChiudiColore(testo), chiuso);
    QVERIFY(!ColoreAperto(ChiudiColore(testo)));
    // CRLF is removed before measuring, so the count covers only printed characters: "a$c0009b"
    // gives 2.
    QCOMPARE(LunghezzaVisibile(QString(testo).remove(QStringLiteral("\r\n"))), visibile);
}

// A text leaves a colour open when the runs it paints end in one other
// than the default: the quick reading of the last code must say the same
// for any text, codes cut short, read into one another or out of range
// included.
void TestColori::coloreApertoCasuale()
{
    // The pieces can join into codes across their boundaries; for example, "$c001" followed by "0"
    // forms "$c0010", colour 10.
    const QStringList pezzi{QStringLiteral("a"),      QStringLiteral(" "),      QStringLiteral("\r\n"),
                            QStringLiteral("$c00"),   QStringLiteral("$c0007"), QStringLiteral("$c0009"),
                            QStringLiteral("$c0016"), QStringLiteral("$c00ab"), QStringLiteral("$c001"),
                            QStringLiteral("$c0"),    QStringLiteral("$"),      QStringLiteral("0"),
                            QStringLiteral("é")};
    QRandomGenerator rng(2611);
    for (int prova = 0; prova < 20000; ++prova) {
        QString testo;
        // bounded(8) gives 0 to 7 pieces, so the empty text is tested too.
        for (int p = rng.bounded(8); p > 0; --p)
            testo += pezzi.at(rng.bounded(pezzi.size()));
        const QList<Tratto> tratti = CodiciInColori(testo).tratti;
        // The expected answer comes from the full parse: open only when there are runs and the
        // last one is not in the default colour.
        const bool atteso = !tratti.isEmpty() && tratti.last().rgb != PaletteColori[ColorePredefinito];
        if (ColoreAperto(testo) != atteso)
            QFAIL(qPrintable(QStringLiteral("%1: atteso %2").arg(testo).arg(atteso)));
    }
}

QTEST_APPLESS_MAIN(TestColori)
#include "test_colori.moc"
