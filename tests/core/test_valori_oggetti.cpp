// What an object's numbers mean: assigned weight, categories, metal steps,
// the explanation of the four values with its corrections, modifier slot
// texts and the statistics figures.
#include "objects/valori.h"

#include <QtTest>

using namespace nolk;

using Valori4 = std::array<QString, 4>;
using Slot5 = std::array<Modificatore, NumeroSlotModificatori>;
// The declarations let these types be used as QTest data columns and read with QFETCH.
Q_DECLARE_METATYPE(Valori4)
Q_DECLARE_METATYPE(Slot5)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Serves as the spell-name lookup passed to SpiegaValori and TestoModificatore. Only 5 and 7 have
// names; every other number gives "VALORE ERRATO", the same text NomeIncantesimo gives for a
// number it does not know.
QString incantesimo(qint64 n)
{
    switch (n) {
        case 5:
            return QStringLiteral("dardo incantato");
        case 7:
            return QStringLiteral("cura");
        default:
            return QStringLiteral("VALORE ERRATO");
    }
}

// Builds the four value strings from UTF-8 literals, so rows can write v("10", "5", "0", "7").
Valori4 v(const char* a, const char* b, const char* c, const char* d)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d)};
}

}  // namespace

class TestValoriOggetti : public QObject {
    Q_OBJECT

private slots:
    // Columns: type, stored weight, weight tendency, Val1 and Val2, then the expected weight. The
    // rows cover types with no rule, fixed weights and weights that depend on tendency, drink sips
    // or coin count.
    void pesoAssegnato_data()
    {
        QTest::addColumn<qint64>("tipo");
        QTest::addColumn<qint64>("peso");
        QTest::addColumn<qint64>("tendenza");
        QTest::addColumn<qint64>("val1");
        QTest::addColumn<qint64>("val2");
        QTest::addColumn<qint64>("atteso");
        QTest::newRow("nuovo oggetto") << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        // Type 9 has no rule, so the stored weight of 40 comes back unchanged even with tendency
        // 2.
        QTest::newRow("tipo senza regola")
            << qint64(9) << qint64(40) << qint64(2) << qint64(0) << qint64(0) << qint64(40);
        // Scrolls and notes get weight 0 whatever is stored.
        QTest::newRow("pergamena") << qint64(2) << qint64(30) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("nota") << qint64(16) << qint64(30) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        // Fountains, trees and portals get weight 9999 whatever is stored.
        QTest::newRow("fontana") << qint64(11) << qint64(3) << qint64(0) << qint64(0) << qint64(0) << qint64(9999);
        QTest::newRow("albero") << qint64(25) << qint64(3) << qint64(0) << qint64(0) << qint64(0) << qint64(9999);
        QTest::newRow("portale") << qint64(35) << qint64(3) << qint64(0) << qint64(0) << qint64(0) << qint64(9999);
        // Only the sip count in Val2 changes here: 8 sips give 12 and 2 sips give 10.
        QTest::newRow("bevande 8 sorsi") << qint64(17) << qint64(10) << qint64(0) << qint64(0) << qint64(8)
                                         << qint64(12);
        QTest::newRow("bevande 2 sorsi") << qint64(17) << qint64(10) << qint64(0) << qint64(0) << qint64(2)
                                         << qint64(10);
        // For keys, tendency 1, 0 and 2 give 0, 1 and 2; the stored 50 plays no part.
        QTest::newRow("chiave leggera") << qint64(18) << qint64(50) << qint64(1) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("chiave normale") << qint64(18) << qint64(50) << qint64(0) << qint64(0) << qint64(0) << qint64(1);
        QTest::newRow("chiave pesante") << qint64(18) << qint64(50) << qint64(2) << qint64(0) << qint64(0) << qint64(2);
        // Type 21 gives 1 even with tendency 2. It is also absent from the list of types that use
        // tendency, checked below.
        QTest::newRow("penna") << qint64(21) << qint64(50) << qint64(2) << qint64(0) << qint64(0) << qint64(1);
        QTest::newRow("bacheca pesante") << qint64(24) << qint64(0) << qint64(2) << qint64(0) << qint64(0)
                                         << qint64(75);
        QTest::newRow("pozione pesante") << qint64(10) << qint64(0) << qint64(2) << qint64(0) << qint64(0) << qint64(3);
        QTest::newRow("composto leggero")
            << qint64(38) << qint64(0) << qint64(1) << qint64(0) << qint64(0) << qint64(1);
        QTest::newRow("unguento normale")
            << qint64(39) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(2);
        QTest::newRow("libro pesante") << qint64(33) << qint64(0) << qint64(2) << qint64(0) << qint64(0) << qint64(5);
        QTest::newRow("bacchetta leggera")
            << qint64(3) << qint64(0) << qint64(1) << qint64(0) << qint64(0) << qint64(2);
        QTest::newRow("bastone normale") << qint64(4) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(6);
        // For coins only the amount in Val1 counts: 2500 gives 2 and 999 gives 1.
        QTest::newRow("2500 monete") << qint64(20) << qint64(0) << qint64(0) << qint64(2500) << qint64(0) << qint64(2);
        QTest::newRow("999 monete") << qint64(20) << qint64(0) << qint64(0) << qint64(999) << qint64(0) << qint64(1);
    }
    void pesoAssegnato()
    {
        QFETCH(qint64, tipo);
        QFETCH(qint64, peso);
        QFETCH(qint64, tendenza);
        QFETCH(qint64, val1);
        QFETCH(qint64, val2);
        QFETCH(qint64, atteso);
        QCOMPARE(PesoAssegnato(tipo, peso, tendenza, val1, val2), atteso);
    }

    void tendenzaPerGliOttoTipi()
    {
        QList<qint64> usati;
        // Scans from one below the first type to one above the last, so the list also shows that
        // no out-of-range type uses tendency.
        for (qint64 t = -1; t <= 41; ++t)
            if (TendenzaPesoUsata(t))
                usati << t;
        QCOMPARE(usati, (QList<qint64>{3, 4, 10, 18, 24, 33, 38, 39}));
    }

    void chilogrammiECategorie()
    {
        // Results are whole numbers rounded down at the small end: 1 gives 0 and 100 gives 45.
        QCOMPARE(Chilogrammi(9999), qint64(4535));
        QCOMPARE(Chilogrammi(1), qint64(0));
        QCOMPARE(Chilogrammi(100), qint64(45));
        // Rent bands: -1 is not rentable; 0..4999 is common; 5000..19999 is rare; 20000 and up is
        // legendary. Each boundary is tested on both sides.
        const QList<std::pair<qint64, const char*>> affitti = {{-1, "non affittabile"}, {0, "comune"},
                                                               {4999, "comune"},        {5000, "raro"},
                                                               {19999, "raro"},         {20000, "leggendario"}};
        for (const auto& [a, c] : affitti)
            QCOMPARE(CategoriaAffitto(a), QString::fromLatin1(c));
        // -1 means eternal and 0 is invalid, but -5 falls into the lowest band. The bands are: up
        // to 39 low, 40..80 medium-low, 81..120 normal, 160 medium-high, 195 high, 196 very high.
        const QList<std::pair<qint64, const char*>> durate = {{-1, "eterno"},      {0, "non valida!"},  {39, "bassa"},
                                                              {40, "medio-bassa"}, {80, "medio-bassa"}, {81, "normale"},
                                                              {120, "normale"},    {160, "medio-alta"}, {195, "alta"},
                                                              {196, "molto alta"}, {-5, "bassa"}};
        for (const auto& [d, c] : durate)
            QCOMPARE(CategoriaDurata(d), QString::fromLatin1(c));
        // Amounts go to the nearest multiple of 5, kept within 5..100. So 7 gives 5, 8 gives 10,
        // 12 gives 10, 13 gives 15, and 0 is raised to 5 while 250 is cut to 100.
        const QList<std::pair<qint64, qint64>> metallo = {{0, 5},   {1, 5},   {5, 5},    {7, 5},     {8, 10},
                                                          {12, 10}, {13, 15}, {98, 100}, {100, 100}, {250, 100}};
        for (const auto& [q, a] : metallo)
            QCOMPARE(ArrotondaQuantitaMetallo(q), a);
    }

    // Each row gives the raw four values, the throwable flag, the values as corrected and the
    // explanation text. The rows with corrections show the rules, for example charges held above
    // the maximum.
    void spiegaValori_data()
    {
        QTest::addColumn<qint64>("tipo");
        QTest::addColumn<Valori4>("valori");
        QTest::addColumn<bool>("lanciabile");
        QTest::addColumn<Valori4>("corretti");
        QTest::addColumn<QString>("testo");

        const Valori4 zero = v("", "", "", "");
        QTest::newRow("0 non definito") << qint64(0) << zero << false << zero << QString();
        QTest::newRow("40 fuori elenco") << qint64(40) << zero << false << zero << QString();
        QTest::newRow("1 luce") << qint64(1) << v("", "", "12", "1") << false << v("", "", "12", "1")
                                << QStringLiteral(
                                       "La luce avra' una durata di 12 ore-mud.La luce non si spegnera' "
                                       "in acqua.");
        // Duration -1 forces Val4 to 0, and so does an exhausted light with duration 0; the text
        // changes to match.
        QTest::newRow("1 luce eterna") << qint64(1) << v("", "", "-1", "1") << false << v("", "", "-1", "0")
                                       << QStringLiteral("La luce avra' una durata eterna (e resistera' all'acqua).");
        QTest::newRow("1 luce esaurita") << qint64(1) << v("", "", "0", "1") << false << v("", "", "0", "0")
                                         << QStringLiteral("La luce e' esaurita.");
        // For an empty scroll, level 0 is raised to 1 and the -1 spell slots become 0.
        QTest::newRow("2 pergamena vuota") << qint64(2) << v("0", "-1", "-1", "-1") << false << v("1", "0", "0", "0")
                                           << QStringLiteral("La pergamena non contiene alcuna conoscenza!");
        QTest::newRow("2 pergamena") << qint64(2) << v("10", "5", "0", "7") << false << v("10", "5", "0", "7")
                                     << QStringLiteral(
                                            "La pergamena contiene le conoscenze dardo incantato, cura,  di "
                                            "livello 10");
        // Val3, the charges left, is capped at Val2, the maximum: 5 becomes 3.
        QTest::newRow("3 bacchetta") << qint64(3) << v("20", "3", "5", "5") << false << v("20", "3", "3", "5")
                                     << QStringLiteral(
                                            "La bacchetta contiene dardo incantato lanciato al livello 20. "
                                            "Ci sono 3 cariche su un massimo di 3.");
        QTest::newRow("4 bastone vuoto") << qint64(4) << v("1", "0", "0", "-1") << false << v("1", "0", "0", "-1")
                                         << QStringLiteral("Il bastone non contiene ancora alcun incantesimo.");
        // The average damage of 2d6 is 2 × (1 + 6) / 2 = 7. For 1d4 it is 2.5, printed as 2,5
        // because ',' is passed as the decimal separator.
        QTest::newRow("5 arma") << qint64(5) << v("30", "2", "6", "3") << false << v("30", "2", "6", "3")
                                << QStringLiteral(
                                       "Arma di tipo (Taglio - Tagliare) con danno 2d6 (danno "
                                       "medio=7). ");
        QTest::newRow("5 arma lanciabile") << qint64(5) << v("30", "1", "4", "3") << true << v("30", "1", "4", "3")
                                           << QStringLiteral(
                                                  "Arma di tipo (Taglio - Tagliare) con danno 1d4 (danno "
                                                  "medio=2,5). Se lanciata, la rottura e' del 30%.");
        QTest::newRow("6 arma da lancio") << qint64(6) << v("12", "", "3", "99") << false << v("12", "", "3", "99")
                                          << QStringLiteral(
                                                 "Forza richiesta per usare l'arma: 12. Gittata: 3. Tipo di "
                                                 "danno richiesto al proiettile VALORE ERRATO");
        QTest::newRow("7 proiettile") << qint64(7) << v("10", "1", "4", "0") << false << v("10", "1", "4", "0")
                                      << QStringLiteral(
                                             "Proiettile di tipo Botta  - Sciabolare con danno 1d4 (danno "
                                             "medio=2,5). Perc. di rottura=10%.");
        QTest::newRow("8 tesoro") << qint64(8) << zero << false << zero
                                  << QStringLiteral("Per l'oggetto selezionato non sono necessari valori.");
        // The maximum AC in Val2 is raised from 2 to the AC of 4.
        QTest::newRow("9 armatura") << qint64(9) << v("4", "2", "10", "") << false << v("4", "4", "10", "")
                                    << QStringLiteral(
                                           "AC 4; AC massima 4; % di deperimento in caso di riparazione "
                                           "10%");
        // The negative spell -5 in Val4 is cleared to 0, and only spell 7 is named.
        QTest::newRow("10 pozione") << qint64(10) << v("15", "0", "7", "-5") << false << v("15", "0", "7", "0")
                                    << QStringLiteral(
                                           "La pozione contiene gli incantesimi cura,  lanciati al livello "
                                           "15");
        QTest::newRow("10 pozione vuota") << qint64(10) << v("15", "0", "0", "0") << false << v("15", "0", "0", "0")
                                          << QStringLiteral("La pozione non contiene ancora incantesimi!");
        // The Val4 of 1 is turned into 2, and the text reports the liquid as poisoned.
        QTest::newRow("11 fontana") << qint64(11) << v("0", "", "", "1") << false << v("0", "", "", "2")
                                    << QStringLiteral("La fontana eroga Acqua.Il liquido e' avvelenato!");
        QTest::newRow("14 trappola") << qint64(14) << v("13", "-4", "50", "1") << false << v("13", "-4", "50", "1")
                                     << QStringLiteral(
                                            "Ci sono 1 cariche di Veleno di potenza 50. Si attiva se vai "
                                            "nord. ti muovi. Colpisce tutti. ");
        // Val1 0 makes the trap not triggerable. Val2 12 is a damage type the table does not know,
        // which gives "TIPO ERRATO!".
        QTest::newRow("14 trappola spenta") << qint64(14) << v("0", "12", "5", "2") << false << v("0", "12", "5", "2")
                                            << QStringLiteral(
                                                   "Ci sono 2 cariche di TIPO ERRATO! di potenza 5. "
                                                   "Attualmente non e' attivabile.");
        QTest::newRow("14 trappola prendi")
            << qint64(14) << v("2", "1002", "5", "2") << false << v("2", "1002", "5", "2")
            << QStringLiteral(
                   "Ci sono 2 cariche di Botta di potenza 5. Si attiva se "
                   "prendi/metti. ");
        QTest::newRow("15 contenitore") << qint64(15) << v("100", "5", "-1", "") << false << v("100", "5", "-1", "")
                                        << QStringLiteral(
                                               "Il contenitore porta al massimo 100 libbre ed è chiuso, "
                                               "richiudibile, e non ha chiave");
        QTest::newRow("15 contenitore a chiave")
            << qint64(15) << v("20", "15", "1205", "") << false << v("20", "15", "1205", "")
            << QStringLiteral(
                   "Il contenitore porta al massimo 20 libbre ed è chiuso a chiave, chiuso, non scassinabile, "
                   "richiudibile, e la chiave e' la 1205.");
        QTest::newRow("15 contenitore con chiave")
            << qint64(15) << v("10", "0", "1205", "") << false << v("10", "0", "1205", "")
            << QStringLiteral(
                   "Il contenitore porta al massimo 10 libbre ed è senza particolari flag, e la chiave e' "
                   "la 1205.");
        // The current 9 sips are capped at the maximum of 5.
        QTest::newRow("17 bevande") << qint64(17) << v("5", "9", "2", "3") << false << v("5", "5", "2", "3")
                                    << QStringLiteral(
                                           "Il recipiente consente al max 5 bevute di Vino rosso. In "
                                           "questo momento ne continene 5. Il liquido e' avvelenato e la "
                                           "disponibilita' perpetua.");
        // Val4 7 adds neither the poison sentence nor the perpetual one, and the text then ends
        // with no full stop.
        QTest::newRow("17 bevande stato ignoto")
            << qint64(17) << v("5", "1", "0", "7") << false << v("5", "1", "0", "7")
            << QStringLiteral(
                   "Il recipiente consente al max 5 bevute di Acqua. "
                   "In questo momento ne continene 1");
        QTest::newRow("19 cibo") << qint64(19) << v("8", "", "", "2") << false << v("8", "", "", "2")
                                 << QStringLiteral("Il cibo sazia per 8 ore-mud. Il cibo e' inesauribile.");
        QTest::newRow("20 monete") << qint64(20) << v("2", "", "", "") << false << v("2", "", "", "")
                                   << QStringLiteral("Nel mucchio ci sono 2 monete.");
        QTest::newRow("23 sonoro") << qint64(23) << v("45", "", "", "") << false << v("45", "", "", "")
                                   << QStringLiteral("La frequenza del rumore e' di 45 unita', pari a circa 3 round.");
        QTest::newRow("23 muto") << qint64(23) << v("0", "", "", "") << false << v("0", "", "", "")
                                 << QStringLiteral("L'oggetto non emette alcun rumore.");
        QTest::newRow("33 libro") << qint64(33) << v("50", "", "", "") << false << v("50", "", "", "")
                                  << QStringLiteral("Il libro e' scritto in lingua VALORE ERRATO.");
        QTest::newRow("34 cadavere") << qint64(34) << v("3", "", "", "") << false << v("3", "", "", "")
                                     << QStringLiteral("Il cadavere contiene 3 anime.");
        QTest::newRow("35 portale") << qint64(35) << v("4", "3001", "", "") << false << v("4", "3001", "", "")
                                    << QStringLiteral("Il portale conduce alla stanza 3001 e scompare dopo 4 ore-mud.");
        QTest::newRow("35 portale chiuso") << qint64(35) << v("4", "-1", "", "") << false << v("4", "-1", "", "")
                                           << QStringLiteral("Il portale non conduce da nessuna parte.");
        QTest::newRow("38 composto") << qint64(38) << v("1", "100", "0", "") << false << v("1", "100", "0", "")
                                     << QStringLiteral(
                                            "Il composto si puo' applicare ad oggetti di tipo Arma solo se "
                                            "magica. La sua durata e' di 100 attacchi. Effetto applicato: "
                                            "benedizione");
        QTest::newRow("38 composto permanente")
            << qint64(38) << v("2", "-1", "99", "") << false << v("2", "-1", "99", "")
            << QStringLiteral(
                   "Il composto si puo' applicare ad oggetti di tipo Scudo. La sua durata e' Permanente. "
                   "Effetto applicato: VALORE ERRATO");
        // Uses are capped at the maximum: 4 becomes 2.
        QTest::newRow("39 unguento") << qint64(39) << v("5", "2", "4", "7") << false << v("5", "2", "2", "7")
                                     << QStringLiteral(
                                            "L'unguento rilascia cura lanciato al livello 5. Ci sono 2 "
                                            "utilizzi su un massimo di 2.");
    }
    void spiegaValori()
    {
        QFETCH(qint64, tipo);
        QFETCH(Valori4, valori);
        QFETCH(bool, lanciabile);
        QFETCH(Valori4, corretti);
        QFETCH(QString, testo);
        const Spiegazione s = SpiegaValori(tipo, valori, lanciabile, incantesimo, u',');
        QCOMPARE(s.testo, testo);
        QCOMPARE(s.valori, corretti);
        // invariata is false on every row, even where the corrected values equal the raw ones, so
        // it is not a plain comparison of the two arrays.
        QVERIFY(!s.invariata);
    }

    void luceMentreSiDigitaIlMeno()
    {
        // A lone "-" is what the field holds while a negative number is being typed. It is
        // reported as invariata and handed back untouched, without being corrected to a number.
        const Spiegazione s = SpiegaValori(1, v("", "", "-", "1"), false, incantesimo, u'.');
        QVERIFY(s.invariata);
        QCOMPARE(s.valori, v("", "", "-", "1"));
    }

    void ogniTipoHaQuattroDidascalie()
    {
        // Captions and starting values of a few types; the rest of the table
        // is a transcription checked by the window tests.
        QCOMPARE(ValoriDelTipo(14)[1].didascalia, QStringLiteral("Tipo di danno"));
        QCOMPARE(ValoriDelTipo(14)[1].iniziale, std::optional<qint64>(-4));
        QCOMPARE(ValoriDelTipo(15)[2].iniziale, std::optional<qint64>(-1));
        QVERIFY(!ValoriDelTipo(15)[3].iniziale);
        QCOMPARE(ValoriDelTipo(15)[3].didascalia, QStringLiteral("Nessuno"));
        // Type -1, undefined type 0 and out-of-range type 40 give no starting value in any of the
        // four places.
        for (qint64 t : {qint64(-1), qint64(0), qint64(40)})
            for (const ValoreDelTipo& x : ValoriDelTipo(t))
                QVERIFY(!x.iniziale);
        // The coin amount has a number helper starting at 10 in steps of 10. Val2 of type 35 is
        // capped at 32767, and the Val3 of a container is chosen from the list "lista_chiavi".
        const AiutoValore monete = AiutoDelValore(20, 0);
        QCOMPARE(monete.genere, AiutoValore::Genere::Numero);
        QCOMPARE(monete.minimo, qint64(10));
        QCOMPARE(monete.passo, qint64(10));
        QCOMPARE(AiutoDelValore(35, 1).massimo, qint64(32767));
        QCOMPARE(AiutoDelValore(15, 2).idLista, QStringLiteral("lista_chiavi"));
        QCOMPARE(AiutoDelValore(5, 0).genere, AiutoValore::Genere::Nessuno);
    }

    // A value must fit what its "+" offers, or be its type's starting
    // value; places without a number helper take anything.
    void valoreAmmesso_data()
    {
        QTest::addColumn<qint64>("tipo");
        QTest::addColumn<int>("posizione");
        QTest::addColumn<qint64>("valore");
        QTest::addColumn<bool>("ammesso");
        // Armor AC in place 0 is accepted at 15 and -15 but not at 99, so the number helper's
        // range decides.
        QTest::newRow("armatura 15") << qint64(9) << 0 << qint64(15) << true;
        QTest::newRow("armatura -15") << qint64(9) << 0 << qint64(-15) << true;
        QTest::newRow("armatura 99") << qint64(9) << 0 << qint64(99) << false;
        QTest::newRow("cariche 11") << qint64(3) << 1 << qint64(11) << false;
        // 0 charges is accepted, although 11 is not, because 0 is the starting value of that
        // place.
        QTest::newRow("cariche 0 di una bacchetta nuova") << qint64(3) << 1 << qint64(0) << true;
        // Place 3 of type 5 takes its value from a list, and place 0 has no helper, so both accept
        // any number.
        QTest::newRow("tipo di danno da lista") << qint64(5) << 3 << qint64(999) << true;
        QTest::newRow("valore senza aiuto") << qint64(5) << 0 << qint64(-7) << true;
    }
    void valoreAmmesso()
    {
        QFETCH(qint64, tipo);
        QFETCH(int, posizione);
        QFETCH(qint64, valore);
        QFETCH(bool, ammesso);
        QCOMPARE(ValoreAmmesso(tipo, posizione, valore), ammesso);
    }

    void testoModificatore_data()
    {
        QTest::addColumn<qint64>("apply");
        QTest::addColumn<qint64>("valore");
        QTest::addColumn<QString>("testo");
        // Apply 0 ignores its value. Plain numbers show an explicit sign, and zero shows none.
        QTest::newRow("nessuno") << qint64(0) << qint64(7) << QStringLiteral("Non impostato");
        QTest::newRow("forza +2") << qint64(1) << qint64(2) << QStringLiteral("Forza <+2>");
        QTest::newRow("armatura -2") << qint64(17) << qint64(-2) << QStringLiteral("Classe Armatura <-2>");
        QTest::newRow("zero senza segno") << qint64(17) << qint64(0) << QStringLiteral("Classe Armatura <0>");
        // Value 5 lists two names and 1 << 18 lists one, so these applies read the value as a set
        // of bits; 0 gives "Nessuna".
        QTest::newRow("resistenza") << qint64(26) << qint64(5) << QStringLiteral("Resistenza: Fuoco Elettricità");
        QTest::newRow("immunita' nessuna") << qint64(28) << qint64(0) << QStringLiteral("Immunita': Nessuna");
        QTest::newRow("suscettibilita' gas") << qint64(27) << qint64(1 << 18) << QStringLiteral("Suscettibilita': Gas");
        // Spell applies go through the lookup function: 0 gives "Nessuno" and 7 gives "cura".
        QTest::newRow("incantesimo d'arma vuoto")
            << qint64(30) << qint64(0) << QStringLiteral("Incantesimo d'arma: Nessuno");
        QTest::newRow("incantesimo di cibo") << qint64(31) << qint64(7) << QStringLiteral("Incantesimo di cibo: cura");
        QTest::newRow("razza") << qint64(48) << qint64(1) << QStringLiteral("Stermina razza: UMANO");
        QTest::newRow("allineamento") << qint64(49) << qint64(2) << QStringLiteral("Stermina allineamento:  Buono");
        // An unknown apply code keeps the signed number after the error text.
        QTest::newRow("codice ignoto") << qint64(99) << qint64(3) << QStringLiteral("VALORE ERRATO <+3>");
    }
    void testoModificatore()
    {
        QFETCH(qint64, apply);
        QFETCH(qint64, valore);
        QFETCH(QString, testo);
        QCOMPARE(TestoModificatore(apply, valore, incantesimo), testo);
    }

    void statistiche_data()
    {
        using M = Slot5;
        QTest::addColumn<qint64>("tipo");
        QTest::addColumn<qint64>("v1");
        QTest::addColumn<qint64>("v2");
        QTest::addColumn<qint64>("v3");
        QTest::addColumn<qint64>("indossabile");
        QTest::addColumn<M>("modificatori");
        QTest::addColumn<double>("armatura");
        QTest::addColumn<double>("danno");
        QTest::addColumn<double>("colpire");
        const M nessuno{};
        // 2d6 averages 7, and the +2 from apply 19 makes 9.
        QTest::newRow("arma 2d6 +2 danno")
            << qint64(5) << qint64(0) << qint64(2) << qint64(6) << qint64(1) << M{{{19, 2}}} << 0.0 << 9.0 << 0.0;
        // 1d4 averages 2.5, and the modifiers bring the damage to 5.5 and the to-hit to 4. The
        // first slot, apply 0 with value 0, is empty.
        QTest::newRow("proiettile 1d4, colpire e danno")
            << qint64(7) << qint64(0) << qint64(1) << qint64(4) << qint64(1) << M{{{0, 0}, {40, 3}, {18, 1}}} << 0.0
            << 5.5 << 4.0;
        // The same AC 4 gives 8 with wear bit 16, 4 with bit 2 and 0 with bit 4, so the wear bits
        // scale the armor figure.
        QTest::newRow("armatura sul corpo -2") << qint64(9) << qint64(4) << qint64(0) << qint64(0) << qint64(8 | 16)
                                               << M{{{17, -2}}} << 14.0 << 0.0 << 0.0;
        QTest::newRow("elmo") << qint64(9) << qint64(4) << qint64(0) << qint64(0) << qint64(16) << nessuno << 8.0 << 0.0
                              << 0.0;
        QTest::newRow("anello") << qint64(9) << qint64(4) << qint64(0) << qint64(0) << qint64(2) << nessuno << 4.0
                                << 0.0 << 0.0;
        QTest::newRow("collo") << qint64(9) << qint64(4) << qint64(0) << qint64(0) << qint64(4) << nessuno << 0.0 << 0.0
                               << 0.0;
        // For type 12 the apply 17 value counts with its sign flipped, +3 giving -3, and AC 4 in
        // Val1 adds nothing.
        QTest::newRow("anello non armatura")
            << qint64(12) << qint64(4) << qint64(0) << qint64(0) << qint64(2) << M{{{17, 3}}} << -3.0 << 0.0 << 0.0;
    }
    void statistiche()
    {
        using M = Slot5;
        QFETCH(qint64, tipo);
        QFETCH(qint64, v1);
        QFETCH(qint64, v2);
        QFETCH(qint64, v3);
        QFETCH(qint64, indossabile);
        QFETCH(M, modificatori);
        QFETCH(double, armatura);
        QFETCH(double, danno);
        QFETCH(double, colpire);
        // Only the first three values matter here; the fourth is passed as 0.
        const StatisticheOggetto s = CalcolaStatistiche(tipo, {v1, v2, v3, 0}, indossabile, modificatori);
        QCOMPARE(s.armatura, armatura);
        QCOMPARE(s.danno, danno);
        QCOMPARE(s.colpire, colpire);
    }
};

// Runs the slots with no application object, since nothing here opens a file or window.
QTEST_APPLESS_MAIN(TestValoriOggetti)
#include "test_valori_oggetti.moc"
