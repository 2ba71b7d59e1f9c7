// The two calculators: packing a wilderness room into its vnum and back, and
// pounds to kilograms.
#include "convert/convertitori.h"

#include <QtTest>
#include <limits>

using namespace nolk;

Q_DECLARE_METATYPE(CoordinateWild)
Q_DECLARE_METATYPE(std::optional<CoordinateWild>)

class TestConvertitori : public QObject {
    Q_OBJECT

private slots:
    void daCoordinate_data()
    {
        QTest::addColumn<CoordinateWild>("coordinate");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<qint64>("vnum");
        QTest::newRow("1 5 10 20") << CoordinateWild{1, 5, 10, 20} << true << qint64(100501020);
        QTest::newRow("il massimo") << CoordinateWild{20, 100, 100, 100} << true << qint64(2010010100);
        QTest::newRow("il minimo") << CoordinateWild{0, 1, 0, 0} << true << qint64(100000);
        QTest::newRow("X 1 Y 100") << CoordinateWild{0, 1, 1, 100} << true << qint64(100200);
        QTest::newRow("X 2 Y 0") << CoordinateWild{0, 1, 2, 0} << true << qint64(100200);
        QTest::newRow("numero 0") << CoordinateWild{1, 0, 10, 20} << false << qint64(0);
        QTest::newRow("numero 101") << CoordinateWild{1, 101, 10, 20} << false << qint64(0);
        QTest::newRow("piano 21") << CoordinateWild{21, 5, 10, 20} << false << qint64(0);
        QTest::newRow("piano -1") << CoordinateWild{-1, 5, 10, 20} << false << qint64(0);
        QTest::newRow("X 101") << CoordinateWild{1, 5, 101, 20} << false << qint64(0);
        QTest::newRow("Y 101") << CoordinateWild{1, 5, 10, 101} << false << qint64(0);
    }
    void daCoordinate()
    {
        QFETCH(CoordinateWild, coordinate);
        QFETCH(bool, valide);
        QFETCH(qint64, vnum);
        QCOMPARE(CoordinateValide(coordinate), valide);
        if (valide)
            QCOMPARE(VnumWilderness(coordinate), vnum);
    }

    void daVnum_data()
    {
        QTest::addColumn<qint64>("vnum");
        QTest::addColumn<std::optional<CoordinateWild>>("coordinate");
        const std::optional<CoordinateWild> nessuna;
        QTest::newRow("100501020") << qint64(100501020) << std::optional(CoordinateWild{1, 5, 10, 20});
        QTest::newRow("X 100 Y 99") << qint64(2010010099) << std::optional(CoordinateWild{20, 100, 100, 99});
        // The largest packing reads back with Y 100 carried into X: X 101.
        QTest::newRow("il massimo") << qint64(2010010100) << nessuna;
        // X 1, Y 100 packs to the same vnum and comes back as X 2, Y 0.
        QTest::newRow("100200") << qint64(100200) << std::optional(CoordinateWild{0, 1, 2, 0});
        QTest::newRow("sotto 100000") << qint64(99999) << nessuna;
        QTest::newRow("zero") << qint64(0) << nessuna;
        QTest::newRow("negativo") << qint64(-100501020) << nessuna;
        QTest::newRow("piano 21") << qint64(2100501020) << nessuna;
        QTest::newRow("oltre 32 bit") << qint64(99999999999) << nessuna;
        QTest::newRow("massimo a 64 bit") << std::numeric_limits<qint64>::max() << nessuna;
    }
    void daVnum()
    {
        QFETCH(qint64, vnum);
        QFETCH(std::optional<CoordinateWild>, coordinate);
        QCOMPARE(CoordinateDaVnum(vnum), coordinate);
    }

    void peso_data()
    {
        QTest::addColumn<double>("valore");
        QTest::addColumn<qint64>("libbre");  // the value taken as kilograms
        QTest::addColumn<qint64>("kg");      // the value taken as pounds
        QTest::newRow("1") << 1.0 << qint64(2) << qint64(0);
        QTest::newRow("10") << 10.0 << qint64(22) << qint64(4);
        QTest::newRow("2.5") << 2.5 << qint64(5) << qint64(1);
        QTest::newRow("0") << 0.0 << qint64(0) << qint64(0);
        QTest::newRow("-1") << -1.0 << qint64(-3) << qint64(-1);
        // Exactly ten pounds in kilograms: binary arithmetic must not make it 9.
        QTest::newRow("4.53592") << 4.53592 << qint64(10) << qint64(2);
        // Eleven pounds as binary arithmetic makes them in kilograms
        // (4.9895119999999995, not 4.989512): the quotient comes out as
        // 10.999999999999998 and must not lose the pound.
        QTest::newRow("11 libbre in kg") << 11 * KgPerLibbra << qint64(11) << qint64(2);
        QTest::newRow("enorme") << 1e300 << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max();
    }
    void peso()
    {
        QFETCH(double, valore);
        QFETCH(qint64, libbre);
        QFETCH(qint64, kg);
        QCOMPARE(LibbreDaKg(valore), libbre);
        QCOMPARE(KgDaLibbre(valore), kg);
    }
};

QTEST_GUILESS_MAIN(TestConvertitori)
#include "test_convertitori.moc"
