// The range table of the whole-number columns and its refusal message.
#include "store/intervalli.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace nolk;

// Checks the range table through ControllaIntervallo, which returns an empty string for an
// accepted value and a refusal message otherwise. It also checks IntervalloDi, which must give a
// range for exactly the INTEGER columns of the schema.
class TestIntervalli : public QObject {
    Q_OBJECT

private slots:
    // Each row gives table, column, value and whether the value must pass. The edges sit one step
    // inside and one step outside each bound: for a 16-bit field, 32767 passes and 32768 fails.
    void limiti_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<qint64>("valore");
        QTest::addColumn<bool>("accettato");
        // 16-bit fields, just inside and just outside at both ends.
        QTest::newRow("WldX 32767") << "Zona"
                                    << "WldX" << qint64(32767) << true;
        QTest::newRow("WldX 32768") << "Zona"
                                    << "WldX" << qint64(32768) << false;
        QTest::newRow("WldX -32768") << "Zona"
                                     << "WldX" << qint64(-32768) << true;
        QTest::newRow("WldX -32769") << "Zona"
                                     << "WldX" << qint64(-32769) << false;
        QTest::newRow("WldX enorme") << "Zona"
                                     << "WldX" << qint64(99999999999999) << false;
        // ResetTime and Max_Access_Lvl are held to the same signed 16-bit range: 32768 fails, and
        // -1 passes.
        QTest::newRow("ResetTime 32768") << "Zona"
                                         << "ResetTime" << qint64(32768) << false;
        QTest::newRow("Max_Access_Lvl -1") << "Zona"
                                           << "Max_Access_Lvl" << qint64(-1) << true;
        // 32-bit fields.
        QTest::newRow("VnumLow 2147483647") << "Zona"
                                            << "VnumLow" << qint64(2147483647) << true;
        QTest::newRow("VnumLow 2147483648") << "Zona"
                                            << "VnumLow" << qint64(2147483648) << false;
        QTest::newRow("Vnum -2147483648") << "Room"
                                          << "Vnum" << qint64(-2147483648LL) << true;
        QTest::newRow("Vnum -2147483649") << "Room"
                                          << "Vnum" << qint64(-2147483649LL) << false;
        // Gold takes 40000, which is beyond the 16-bit top, so Gold has the 32-bit range.
        QTest::newRow("Gold 40000") << "Mob"
                                    << "Gold" << qint64(40000) << true;
        // Flag sets: every bit, and the signed spelling of every bit.
        QTest::newRow("RoomFlag 4294967295") << "Room"
                                             << "RoomFlag" << qint64(4294967295LL) << true;
        QTest::newRow("RoomFlag 4294967296") << "Room"
                                             << "RoomFlag" << qint64(4294967296LL) << false;
        // A flag set takes 0 through 4294967295 and also the signed spelling of its bits. Res
        // accepts -1, while Wear refuses -2147483649, which lies below any signed 32-bit value.
        QTest::newRow("Res -1") << "Mob"
                                << "Res" << qint64(-1) << true;
        QTest::newRow("Wear -2147483649") << "Obj"
                                          << "Wear" << qint64(-2147483649LL) << false;
        // Names in any case.
        QTest::newRow("OBJ.flag") << "OBJ"
                                  << "flag" << qint64(4294967295LL) << true;
        QTest::newRow("zona.wldx") << "zona"
                                   << "wldx" << qint64(40000) << false;
        // Texts, fractions and unknown names have no range to break.
        QTest::newRow("testo") << "Zona"
                               << "Name" << qint64(99999999999999) << true;
        QTest::newRow("frazione") << "Shop"
                                  << "Magg" << qint64(99999999999999) << true;
        QTest::newRow("sconosciuta") << "Zona"
                                     << "Nessuna" << qint64(99999999999999) << true;
    }
    void limiti()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, colonna);
        QFETCH(qint64, valore);
        QFETCH(bool, accettato);
        // Acceptance is read as an empty result: any non-empty string counts as a refusal.
        QCOMPARE(ControllaIntervallo(tabella, colonna, valore).isEmpty(), accettato);
    }

    // The message names the field by the label passed in, or by table.column when the label is
    // empty. It states the bounds as whole numbers with signed limits, or as flag sets from 0 to
    // 4294967295.
    void messaggi_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<qint64>("valore");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("16 bit, col nome della casella")
            << "Zona"
            << "WldX" << qint64(99999999999999) << "Coordinata X"
            << "Il valore 99999999999999 non e' valido per il campo \"Coordinata X\": sono ammessi numeri interi da "
               "-32768 a 32767.";
        QTest::newRow("32 bit, senza nome")
            << "RoomExit"
            << "VnumExit" << qint64(-3000000000LL) << ""
            << "Il valore -3000000000 non e' valido per il campo \"RoomExit.VnumExit\": sono "
               "ammessi numeri interi da -2147483648 a 2147483647.";
        QTest::newRow("insieme di flag") << "Mob"
                                         << "Act1" << qint64(4294967296LL) << "Proprieta' 1"
                                         << "Il valore 4294967296 non e' valido per il campo \"Proprieta' 1\": sono "
                                            "ammessi insiemi di flag da 0 a 4294967295.";
    }
    void messaggi()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, colonna);
        QFETCH(qint64, valore);
        QFETCH(QString, nome);
        QFETCH(QString, messaggio);
        QCOMPARE(ControllaIntervallo(tabella, colonna, valore, nome), messaggio);
    }

    // The table and the schema must not drift apart: every INTEGER column
    // has a range, and no text or fractional column has one.
    void copreOgniColonnaIntera()
    {
        // Reads the schema from the Qt resource; the test fails at once if the resource cannot be
        // opened.
        QFile f(QStringLiteral(":/data/schema.sql"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString schema = QString::fromUtf8(f.readAll());
        // Captures each table's name and body. The body cannot cross a semicolon because of [^;]*,
        // so it ends at the last ")" before the statement's semicolon.
        static const QRegularExpression tabellaRe(QStringLiteral(R"re(CREATE TABLE "(\w+)" \(([^;]*)\))re"));
        // MultilineOption lets ^ match at every line start, so each line beginning with a quoted
        // name yields that column's name and its first type word.
        static const QRegularExpression colonnaRe(QStringLiteral(R"re(^\s*"(\w+)" (\w+))re"),
                                                  QRegularExpression::MultilineOption);
        int intere = 0;
        for (auto t = tabellaRe.globalMatch(schema); t.hasNext();) {
            const auto mt = t.next();
            for (auto c = colonnaRe.globalMatch(mt.captured(2)); c.hasNext();) {
                const auto mc = c.next();
                const QString nome = mt.captured(1) + u'.' + mc.captured(1);
                // Only the exact type word INTEGER counts as whole-number; every other type must
                // have no range.
                const bool intera = mc.captured(2) == u"INTEGER";
                intere += intera;
                QVERIFY2(IntervalloDi(mt.captured(1), mc.captured(1)).has_value() == intera, qPrintable(nome));
            }
        }
        // Without this check, a schema the expressions fail to parse would yield no columns and
        // pass with nothing checked.
        QVERIFY(intere > 0);
    }
};

QTEST_GUILESS_MAIN(TestIntervalli)
#include "test_intervalli.moc"
