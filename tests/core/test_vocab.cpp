/*
 * Checks the vocabulary tables in Vocabolario and the text and number helpers that go with them,
 * as paired Qt data-driven slots: each _data slot fills rows and its twin fetches one row at a
 * time and compares. Code lists (ListaCodici) map a qint64 code to a label and fall back to a
 * per-list error label for unknown codes. Bit lists (ListaBit) label bit positions and flag
 * reserved ones. Other rows cover finding a list by id string, direction letters and opposites,
 * bit tests on stored words, accent correction while typing, and lenient versus whole-box number
 * reading. The expected values serve as the specification, so any change to a table shows up as a
 * failing row.
 */
#include "core/vocab/liste.h"
#include "core/vocab/testo.h"

#include <QTest>

#include <limits>
#include <optional>

using namespace nolk;
namespace V = nolk::Vocabolario;

// Registering these types lets QTest columns and QFETCH carry list pointers and optionals; without
// it addColumn and QFETCH do not compile.
Q_DECLARE_METATYPE(const nolk::ListaCodici*)
Q_DECLARE_METATYPE(const nolk::ListaBit*)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)

class TestVocab : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot shares the stem of its test slot, which is how QtTest pairs the rows with
    // the slot that consumes them.
    void etichettaCodice_data();
    void etichettaCodice();
    void dimensioni_data();
    void dimensioni();
    void ogniCodiceRitrovaLaSuaVoce();
    void ordineCodiciNonConsecutivi_data();
    void ordineCodiciNonConsecutivi();
    void etichettaBit_data();
    void etichettaBit();
    void bitRiservati_data();
    void bitRiservati();
    void listePerId_data();
    void listePerId();
    void direzioni_data();
    void direzioni();
    void bitImpostato_data();
    void bitImpostato();
    void indiceBit_data();
    void indiceBit();
    void correggiAccenti_data();
    void correggiAccenti();
    void leggiNumero_data();
    void leggiNumero();
    void leggiDigitato_data();
    void leggiDigitato();
};

// Unknown codes fall back to a label chosen per list: "VALORE ERRATO" for most, "TIPO ERRATO" for
// Metalli, "ERR" for LettereSesso. AzioniApertura instead returns "Apro e chiudo" for unknown and
// negative codes.
void TestVocab::etichettaCodice_data()
{
    QTest::addColumn<const ListaCodici*>("lista");
    QTest::addColumn<qint64>("codice");
    QTest::addColumn<QString>("etichetta");

    // 2^32 + 1 = 4294967297. Its low 32 bits equal 1, which is a valid sector code, so expecting
    // "VALORE ERRATO" proves the lookup compares the full 64-bit value instead of a truncated one.
    const qint64 oltre32Bit = (qint64(1) << 32) + 1;

    QTest::newRow("settore 0") << &V::Settori() << qint64(0) << "Generico";
    QTest::newRow("settore 16") << &V::Settori() << qint64(16) << "Giungla";
    QTest::newRow("settore 17") << &V::Settori() << qint64(17) << "VALORE ERRATO";
    QTest::newRow("settore -1") << &V::Settori() << qint64(-1) << "VALORE ERRATO";
    QTest::newRow("settore oltre 32 bit") << &V::Settori() << oltre32Bit << "VALORE ERRATO";
    QTest::newRow("razza -1") << &V::Razze() << qint64(-1) << "VALORE ERRATO";
    QTest::newRow("razza 61") << &V::Razze() << qint64(61) << "DRAGO D'ARGENTO";
    QTest::newRow("razza 108") << &V::Razze() << qint64(108) << "BUGBEAR";
    QTest::newRow("razza 109") << &V::Razze() << qint64(109) << "VALORE ERRATO";
    QTest::newRow("posizione 8") << &V::Posizioni() << qint64(8) << "E' in piedi";
    QTest::newRow("metallo 12") << &V::Metalli() << qint64(12) << "TIPO ERRATO";
    QTest::newRow("metallo -1") << &V::Metalli() << qint64(-1) << "TIPO ERRATO";
    QTest::newRow("lettera sesso 2") << &V::LettereSesso() << qint64(2) << "F";
    QTest::newRow("lettera sesso 3") << &V::LettereSesso() << qint64(3) << "ERR";
    QTest::newRow("lettera sesso -1") << &V::LettereSesso() << qint64(-1) << "ERR";
    QTest::newRow("liquido 12") << &V::Liquidi() << qint64(12) << "Caffè";
    QTest::newRow("liquido 27") << &V::Liquidi() << qint64(27) << "Vino rosato8";
    QTest::newRow("difficolta 0") << &V::Difficolta() << qint64(0) << "1- 3";
    QTest::newRow("difficolta 17") << &V::Difficolta() << qint64(17) << "(servizio)";
    QTest::newRow("difficolta 18") << &V::Difficolta() << qint64(18) << "VALORE ERRATO";
    QTest::newRow("danno 0") << &V::TipiDanno() << qint64(0) << "Botta  - Sciabolare";
    QTest::newRow("danno 2") << &V::TipiDanno() << qint64(2) << "Taglio - Frustare";
    QTest::newRow("danno 14") << &V::TipiDanno() << qint64(14) << "Botta  - Colpire";
    QTest::newRow("tipo oggetto 39") << &V::TipiOggetto() << qint64(39) << "Unguento";
    QTest::newRow("tipo oggetto 40") << &V::TipiOggetto() << qint64(40) << "VALORE ERRATO";
    QTest::newRow("modificatore 16") << &V::Modificatori() << qint64(16) << " *** riservato ***";
    QTest::newRow("modificatore 61") << &V::Modificatori() << qint64(61) << "Caratteristica punti (non usare)";
    QTest::newRow("effetto 54") << &V::EffettiComposti() << qint64(54) << "ts vs tutti -2";
    QTest::newRow("effetto 55") << &V::EffettiComposti() << qint64(55) << "VALORE ERRATO";
    // Trap codes are sparse and may be negative: -4, 30 and 1004 are entries, while the small
    // codes 0 and 1 are not.
    QTest::newRow("trappola -4") << &V::TipiTrappola() << qint64(-4) << "Veleno";
    QTest::newRow("trappola 30") << &V::TipiTrappola() << qint64(30) << "Elettricità";
    QTest::newRow("trappola 1004") << &V::TipiTrappola() << qint64(1004) << "Taglio";
    QTest::newRow("trappola 0") << &V::TipiTrappola() << qint64(0) << "VALORE ERRATO";
    QTest::newRow("trappola 1") << &V::TipiTrappola() << qint64(1) << "VALORE ERRATO";
    QTest::newRow("apertura 372") << &V::AzioniApertura() << qint64(372) << "Giro  (per aprire e chiudere)";
    QTest::newRow("apertura 373") << &V::AzioniApertura() << qint64(373) << "Sollevo  (per aprire e chiudere)";
    QTest::newRow("apertura ignota") << &V::AzioniApertura() << qint64(1) << "Apro e chiudo";
    QTest::newRow("apertura -1") << &V::AzioniApertura() << qint64(-1) << "Apro e chiudo";
    QTest::newRow("stato porta 2") << &V::StatiPorta() << qint64(2) << "Chiusa a chiave";
    // StatoPortaIndifferente is a code with no entry in StatiPorta, so it gets the fallback label.
    QTest::newRow("stato porta indifferente") << &V::StatiPorta() << qint64(StatoPortaIndifferente) << "VALORE ERRATO";
    // Distinct codes may share a label: 3 and 4 both read "Collo".
    QTest::newRow("eqpos 3") << &V::PosizioniEquipaggiamento() << qint64(3) << "Collo";
    QTest::newRow("eqpos 4") << &V::PosizioniEquipaggiamento() << qint64(4) << "Collo";
    QTest::newRow("eqpos 21") << &V::PosizioniEquipaggiamento() << qint64(21) << "Occhi";
    QTest::newRow("eqpos 22") << &V::PosizioniEquipaggiamento() << qint64(22) << "VALORE ERRATO";
    // Target codes start at 1, so 0 is unknown. Code 3 is an entry whose label is the reserved
    // marker.
    QTest::newRow("bersaglio 0") << &V::TipiBersaglio() << qint64(0) << "VALORE ERRATO";
    QTest::newRow("bersaglio 1") << &V::TipiBersaglio() << qint64(1) << "Sesso";
    QTest::newRow("bersaglio 3") << &V::TipiBersaglio() << qint64(3) << " *** riservato ***";
    QTest::newRow("bersaglio 8") << &V::TipiBersaglio() << qint64(8) << "Clan";
    QTest::newRow("bersaglio 9") << &V::TipiBersaglio() << qint64(9) << "VALORE ERRATO";
}

// The label is found by code value, not by the entry's position in the list.
void TestVocab::etichettaCodice()
{
    QFETCH(const ListaCodici*, lista);
    QFETCH(qint64, codice);
    QFETCH(QString, etichetta);
    QCOMPARE(lista->etichetta(codice), etichetta);
}

// The counts guard the transcription of the tables: a label dropped or
// split in two shifts every code after it.
void TestVocab::dimensioni_data()
{
    // For code lists conta() counts entries; for bit lists bits() counts labelled bit positions,
    // at most 32 in the rows below.
    QTest::addColumn<int>("conta");
    QTest::addColumn<int>("attesa");

    QTest::newRow("settori") << V::Settori().conta() << 17;
    QTest::newRow("direzioni") << V::Direzioni().conta() << 6;
    QTest::newRow("stati porta") << V::StatiPorta().conta() << 3;
    QTest::newRow("azioni apertura") << V::AzioniApertura().conta() << 8;
    QTest::newRow("posizioni") << V::Posizioni().conta() << 10;
    QTest::newRow("sessi") << V::Sessi().conta() << 3;
    QTest::newRow("lettere sesso") << V::LettereSesso().conta() << 3;
    QTest::newRow("allineamenti") << V::Allineamenti().conta() << 3;
    QTest::newRow("classi") << V::Classi().conta() << 12;
    QTest::newRow("razze") << V::Razze().conta() << 109;
    QTest::newRow("posizioni equipaggiamento") << V::PosizioniEquipaggiamento().conta() << 22;
    QTest::newRow("tipi bersaglio") << V::TipiBersaglio().conta() << 8;
    QTest::newRow("tipi oggetto") << V::TipiOggetto().conta() << 40;
    QTest::newRow("tipi danno") << V::TipiDanno().conta() << 15;
    QTest::newRow("tipi trappola") << V::TipiTrappola().conta() << 11;
    QTest::newRow("attivazioni breve") << V::AttivazioniTrappolaBreve().conta() << 9;
    QTest::newRow("applicazioni composti") << V::ApplicazioniComposti().conta() << 5;
    QTest::newRow("liquidi") << V::Liquidi().conta() << 29;
    QTest::newRow("metalli") << V::Metalli().conta() << 12;
    QTest::newRow("lingue") << V::Lingue().conta() << 12;
    QTest::newRow("effetti composti") << V::EffettiComposti().conta() << 55;
    QTest::newRow("modificatori") << V::Modificatori().conta() << 62;
    QTest::newRow("difficolta") << V::Difficolta().conta() << 18;

    QTest::newRow("proprieta stanza 1") << V::ProprietaStanza1().bits() << 32;
    // ProprietaStanza2 has only 2 bits, so bit 2 of it has no label (see etichettaBit_data).
    QTest::newRow("proprieta stanza 2") << V::ProprietaStanza2().bits() << 2;
    QTest::newRow("teletrasporto") << V::ProprietaTeletrasporto().bits() << 5;
    QTest::newRow("bit porta") << V::BitPorta().bits() << 8;
    QTest::newRow("proprieta mob 1") << V::ProprietaMob1().bits() << 32;
    QTest::newRow("proprieta mob 2") << V::ProprietaMob2().bits() << 26;
    QTest::newRow("alterazioni 1") << V::Alterazioni1().bits() << 32;
    QTest::newRow("alterazioni 2") << V::Alterazioni2().bits() << 26;
    QTest::newRow("categorie danno") << V::CategorieDanno().bits() << 22;
    QTest::newRow("proprieta oggetto 1") << V::ProprietaOggetto1().bits() << 32;
    QTest::newRow("proprieta oggetto 2") << V::ProprietaOggetto2().bits() << 11;
    QTest::newRow("posizioni indossabili") << V::PosizioniIndossabili().bits() << 20;
    QTest::newRow("attivazioni trappola") << V::AttivazioniTrappola().bits() << 9;
    QTest::newRow("stati contenitore") << V::StatiContenitore().bits() << 4;
    QTest::newRow("stati liquido") << V::StatiLiquido().bits() << 2;
    QTest::newRow("stati cibo") << V::StatiCibo().bits() << 2;
}

void TestVocab::dimensioni()
{
    QFETCH(int, conta);
    QFETCH(int, attesa);
    QCOMPARE(conta, attesa);
}

// A duplicated code would make one entry unreachable by its code.
void TestVocab::ogniCodiceRitrovaLaSuaVoce()
{
    // These are the same 23 code lists whose sizes dimensioni_data checks.
    const QList<const ListaCodici*> liste = {
        &V::Settori(),       &V::Direzioni(),
        &V::StatiPorta(),    &V::AzioniApertura(),
        &V::Posizioni(),     &V::Sessi(),
        &V::LettereSesso(),  &V::Allineamenti(),
        &V::Classi(),        &V::Razze(),
        &V::TipiBersaglio(), &V::PosizioniEquipaggiamento(),
        &V::TipiOggetto(),   &V::TipiDanno(),
        &V::TipiTrappola(),  &V::AttivazioniTrappolaBreve(),
        &V::Liquidi(),       &V::ApplicazioniComposti(),
        &V::Metalli(),       &V::Lingue(),
        &V::Modificatori(),  &V::EffettiComposti(),
        &V::Difficolta(),
    };
    for (const ListaCodici* lista : liste) {
        for (int i = 0; i < lista->conta(); ++i) {
            const VoceCodice& voce = lista->voci().at(i);
            // posizione must return this entry's own index. If an earlier entry had the same code,
            // the lookup would stop there and return a smaller index, failing this row.
            QCOMPARE(lista->posizione(voce.codice), i);
            // The label check alone cannot catch a duplicated code when labels repeat, as 3 and 4
            // do in PosizioniEquipaggiamento. The position check above is what catches it.
            QCOMPARE(lista->etichetta(voce.codice), voce.etichetta);
        }
    }
}

// These lists are shown in their own order, not sorted by code.
void TestVocab::ordineCodiciNonConsecutivi_data()
{
    QTest::addColumn<const ListaCodici*>("lista");
    QTest::addColumn<QList<int>>("codici");

    // TipiTrappola lists 70 before 67 and puts 30 last, so its display order differs from sorting
    // by code.
    QTest::newRow("tipi trappola") << &V::TipiTrappola()
                                   << QList<int>{-4, -3, -2, 26, 70, 67, 10, 1002, 1003, 1004, 30};
    QTest::newRow("azioni apertura") << &V::AzioniApertura() << QList<int>{0, 224, 371, 372, 373, 374, 495, 496};
    QTest::newRow("tipi bersaglio") << &V::TipiBersaglio() << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
}

void TestVocab::ordineCodiciNonConsecutivi()
{
    QFETCH(const ListaCodici*, lista);
    QFETCH(QList<int>, codici);
    // Codes are read in voci() order, so the comparison checks both which codes exist and their
    // sequence.
    QList<int> letti;
    for (const VoceCodice& voce : lista->voci())
        letti.append(voce.codice);
    QCOMPARE(letti, codici);
}

// Bits are indexed from 0 to bits() - 1. For the 32-bit ProprietaStanza1, 31 is the last valid
// index, while 32 and -1 give the fallback label.
void TestVocab::etichettaBit_data()
{
    QTest::addColumn<const ListaBit*>("lista");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("etichetta");

    QTest::newRow("stanza tunnel") << &V::ProprietaStanza1() << BitStanzaTunnel << "Tunnel";
    QTest::newRow("stanza 31") << &V::ProprietaStanza1() << 31 << "No volo";
    QTest::newRow("stanza 32") << &V::ProprietaStanza1() << 32 << "VALORE ERRATO";
    QTest::newRow("stanza -1") << &V::ProprietaStanza1() << -1 << "VALORE ERRATO";
    QTest::newRow("stanza 2 bit 2") << &V::ProprietaStanza2() << 2 << "VALORE ERRATO";
    QTest::newRow("mob 1 bit 1") << &V::ProprietaMob1() << 1 << "Sentinella";
    QTest::newRow("mob 2 bit 16") << &V::ProprietaMob2() << 16 << "Non usa abilita'";
    QTest::newRow("mob 2 bit 26") << &V::ProprietaMob2() << 26 << "VALORE ERRATO";
    QTest::newRow("danno elettricita") << &V::CategorieDanno() << 2 << "Elettricità";
    QTest::newRow("oggetto metallico") << &V::ProprietaOggetto1() << BitOggettoMetallico << "Metallico";
    QTest::newRow("indossabile 0") << &V::PosizioniIndossabili() << 0 << "Si può PRENDERE";
    QTest::newRow("indossabile lancio") << &V::PosizioniIndossabili() << BitPosizioneLanciabile << "Si puo' LANCIARE";
    QTest::newRow("contenitore 0") << &V::StatiContenitore() << 0 << "Si può chiudere";
    QTest::newRow("porta 4") << &V::BitPorta() << 4 << "     (riservato)";
    QTest::newRow("porta 5") << &V::BitPorta() << 5 << "Anti abilità per aprire";
    QTest::newRow("cibo 1") << &V::StatiCibo() << 1 << "Inesauribile";
}

void TestVocab::etichettaBit()
{
    QFETCH(const ListaBit*, lista);
    QFETCH(int, bit);
    QFETCH(QString, etichetta);
    QCOMPARE(lista->etichetta(bit), etichetta);
}

// Each row lists exactly which bit positions must be reserved. The empty rows assert that none
// are.
void TestVocab::bitRiservati_data()
{
    QTest::addColumn<const ListaBit*>("lista");
    QTest::addColumn<QList<int>>("riservati");

    QTest::newRow("proprieta mob 1") << &V::ProprietaMob1() << QList<int>{0, 3, 9, 10, 12, 14, 16, 19};
    QTest::newRow("proprieta mob 2") << &V::ProprietaMob2() << QList<int>{0, 3, 6, 8, 17};
    QTest::newRow("alterazioni 1") << &V::Alterazioni1() << QList<int>{22, 23, 29};
    QTest::newRow("alterazioni 2") << &V::Alterazioni2() << QList<int>{3, 5, 9, 12, 13, 21};
    QTest::newRow("proprieta stanza 1") << &V::ProprietaStanza1() << QList<int>{};
    // The door's reserved box is disabled in the exit editor instead.
    QTest::newRow("bit porta") << &V::BitPorta() << QList<int>{};
}

void TestVocab::bitRiservati()
{
    QFETCH(const ListaBit*, lista);
    QFETCH(QList<int>, riservati);
    QList<int> trovati;
    // The loop runs from -1 through bits() inclusive, so both out-of-range neighbours are probed
    // and must not report as reserved. For ProprietaMob2, with 26 bits, that includes -1 and 26.
    for (int bit = -1; bit <= lista->bits(); ++bit) {
        if (lista->riservato(bit)) {
            trovati.append(bit);
            // Every reserved bit must carry exactly the marker label, including its leading space.
            QCOMPARE(lista->etichetta(bit), QStringLiteral(" *** riservato ***"));
        }
    }
    QCOMPARE(trovati, riservati);
}

// An id resolves to at most one kind of list, matched regardless of case ("STANZA_Proprieta1",
// "Difficolta_Zona"). Ids naming record lists, and the empty id, resolve to neither.
void TestVocab::listePerId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<const ListaBit*>("bit");
    QTest::addColumn<const ListaCodici*>("codici");

    // Typed null pointers are needed because a row's value must have the column's exact type; a
    // bare nullptr would be std::nullptr_t.
    const ListaBit* nessunaBit = nullptr;
    const ListaCodici* nessunaCodici = nullptr;

    QTest::newRow("stanza 1") << "stanza_proprieta1" << &V::ProprietaStanza1() << nessunaCodici;
    QTest::newRow("maiuscole") << "STANZA_Proprieta1" << &V::ProprietaStanza1() << nessunaCodici;
    QTest::newRow("immunita") << "mob_immunita" << &V::CategorieDanno() << nessunaCodici;
    QTest::newRow("alterazioni 2") << "mob_alterazioni2" << &V::Alterazioni2() << nessunaCodici;
    QTest::newRow("cibo") << "cibo_stato" << &V::StatiCibo() << nessunaCodici;
    QTest::newRow("liquido stato") << "oggetto_statoliquido" << &V::StatiLiquido() << nessunaCodici;
    QTest::newRow("fontana") << "fontana" << nessunaBit << &V::Liquidi();
    QTest::newRow("proiettile") << "proiettile_tipodanno" << nessunaBit << &V::TipiDanno();
    QTest::newRow("trappola") << "oggetto_tipotrappola" << nessunaBit << &V::TipiTrappola();
    QTest::newRow("difficolta") << "Difficolta_Zona" << nessunaBit << &V::Difficolta();
    QTest::newRow("lista di record") << "elenco_stanze" << nessunaBit << nessunaCodici;
    QTest::newRow("vuoto") << "" << nessunaBit << nessunaCodici;
}

void TestVocab::listePerId()
{
    QFETCH(QString, id);
    QFETCH(const ListaBit*, bit);
    QFETCH(const ListaCodici*, codici);
    // Both lookups run for every id, so an id must not also resolve in the other family.
    QCOMPARE(V::ListaBitPerId(id), bit);
    QCOMPARE(V::ListaCodiciPerId(id), codici);
}

// Directions 0 to 5 pair as opposites 0 with 2, 1 with 3, and 4 with 5. Out-of-range values give
// the fallback label, an empty letter and opposite -1.
void TestVocab::direzioni_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<QString>("lettera");
    QTest::addColumn<int>("opposta");

    QTest::newRow("nord") << 0 << "Nord"
                          << "N" << 2;
    QTest::newRow("est") << 1 << "Est"
                         << "E" << 3;
    QTest::newRow("sud") << 2 << "Sud"
                         << "S" << 0;
    QTest::newRow("ovest") << 3 << "Ovest"
                           << "O" << 1;
    QTest::newRow("alto") << 4 << "Alto"
                          << "A" << 5;
    QTest::newRow("basso") << 5 << "Basso"
                           << "B" << 4;
    QTest::newRow("6") << 6 << "VALORE ERRATO"
                       << "" << -1;
    QTest::newRow("-1") << -1 << "VALORE ERRATO"
                        << "" << -1;
}

void TestVocab::direzioni()
{
    QFETCH(int, dir);
    QFETCH(QString, etichetta);
    QFETCH(QString, lettera);
    QFETCH(int, opposta);
    QCOMPARE(V::Direzioni().etichetta(dir), etichetta);
    QCOMPARE(V::LetteraDirezione(dir), lettera);
    QCOMPARE(V::DirezioneOpposta(dir), opposta);
}

void TestVocab::bitImpostato_data()
{
    QTest::addColumn<qint64>("parola");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("impostato");

    // 2^31 = 2147483648. Adding 256 sets bits 31 and 8 only, which is why bit 7 reads clear in the
    // rows below.
    const qint64 bit31 = qint64(1) << 31;

    QTest::newRow("256 bit 8") << qint64(256) << 8 << true;
    QTest::newRow("255 bit 8") << qint64(255) << 8 << false;
    QTest::newRow("255 bit 7") << qint64(255) << 7 << true;
    QTest::newRow("257 bit 0") << qint64(257) << 0 << true;
    QTest::newRow("2^31+256 bit 31") << bit31 + 256 << 31 << true;
    QTest::newRow("2^31+256 bit 8") << bit31 + 256 << 8 << true;
    QTest::newRow("2^31+256 bit 7") << bit31 + 256 << 7 << false;
    // 4294967295 is 2^32 - 1, a word with all 32 bits set.
    QTest::newRow("tutti i bit, bit 31") << qint64(4294967295) << 31 << true;
    QTest::newRow("0 bit 0") << qint64(0) << 0 << false;
    // Indexes 32 and -1 lie outside a 32-bit word and read false even when every bit is set.
    QTest::newRow("bit 32") << qint64(4294967295) << 32 << false;
    QTest::newRow("bit -1") << qint64(4294967295) << -1 << false;
    // Words outside 32 bits, as a hand-edited world file may carry.
    QTest::newRow("-1 bit 0") << qint64(-1) << 0 << false;
    QTest::newRow("-1 bit 31") << qint64(-1) << 31 << false;
    QTest::newRow("2^32 bit 5") << (qint64(1) << 32) << 5 << true;
}

void TestVocab::bitImpostato()
{
    QFETCH(qint64, parola);
    QFETCH(int, bit);
    QFETCH(bool, impostato);
    QCOMPARE(BitImpostato(parola, bit), impostato);
}

// For a 32-bit power of two the result is the index of its bit: 1024 = 2^10 gives 10. Zero,
// several bits (3), a negative value and 2^32 all give 32, one past the last valid index.
void TestVocab::indiceBit_data()
{
    QTest::addColumn<qint64>("valore");
    QTest::addColumn<int>("indice");

    QTest::newRow("1") << qint64(1) << 0;
    QTest::newRow("1024") << qint64(1024) << 10;
    QTest::newRow("2^31") << (qint64(1) << 31) << 31;
    QTest::newRow("3") << qint64(3) << 32;
    QTest::newRow("0") << qint64(0) << 32;
    QTest::newRow("-1024") << qint64(-1024) << 32;
    QTest::newRow("2^32") << (qint64(1) << 32) << 32;
}

void TestVocab::indiceBit()
{
    QFETCH(qint64, valore);
    QFETCH(int, indice);
    QCOMPARE(IndiceBit(valore), indice);
}

// The columns are: input text, cursor, indent flag, in-progress flag, then the expected text,
// cursor and whether an accent was replaced.
void TestVocab::correggiAccenti_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("cursore");
    QTest::addColumn<bool>("rientro");
    QTest::addColumn<bool>("inCorso");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("cursoreAtteso");
    QTest::addColumn<bool>("corretto");

    // The lower-case accented vowel just before the cursor becomes the plain vowel plus an
    // apostrophe. The text grows by one, so cursor 13 becomes 14. Upper-case È is left alone.
    QTest::newRow("è dopo stanza") << "   La stanzaè" << 13 << true << false << "   La stanzae'" << 14 << true;
    QTest::newRow("È maiuscola") << "   La stanzaÈ" << 13 << true << false << "   La stanzaÈ" << 13 << false;
    QTest::newRow("é in mezzo") << "   perché no" << 9 << true << false << "   perche' no" << 10 << true;
    QTest::newRow("ò") << "   ciò" << 6 << true << false << "   cio'" << 7 << true;
    QTest::newRow("à") << "   là" << 5 << true << false << "   la'" << 6 << true;
    QTest::newRow("ù") << "   più" << 6 << true << false << "   piu'" << 7 << true;
    QTest::newRow("ì") << "   sì" << 5 << true << false << "   si'" << 6 << true;
    // Only the character right before the cursor is examined. At cursor 5 that is 'i', so the à
    // further on is untouched.
    QTest::newRow("accento non prima del cursore")
        << "   città bella" << 5 << true << false << "   città bella" << 5 << false;
    // With indenting on, leading blanks are padded to three and the cursor moves by the number
    // added: "a" at 1 becomes "   a" at 4. Padding alone leaves corretto false, and a line with
    // four blanks is not trimmed.
    QTest::newRow("prima lettera") << "a" << 1 << true << false << "   a" << 4 << false;
    QTest::newRow("prima lettera accentata") << "è" << 1 << true << false << "   e'" << 5 << true;
    QTest::newRow("un blank") << " a" << 2 << true << false << "   a" << 4 << false;
    QTest::newRow("due blank") << "  a" << 3 << true << false << "   a" << 4 << false;
    QTest::newRow("quattro blank") << "    a" << 5 << true << false << "    a" << 5 << false;
    QTest::newRow("vuoto") << "" << 0 << true << false << "" << 0 << false;
    // With indenting off no blanks are added, but the accent is still replaced.
    QTest::newRow("senza rientro") << "è" << 1 << false << false << "e'" << 2 << true;
    QTest::newRow("senza rientro non indenta") << "a" << 1 << false << false << "a" << 1 << false;
    QTest::newRow("cursore all'inizio") << "è" << 0 << false << false << "è" << 0 << false;
    // While in progress, only indenting happens and the accent is left as typed.
    QTest::newRow("in corso: solo rientro") << "è" << 1 << true << true << "   è" << 4 << false;
    QTest::newRow("in corso senza rientro") << "è" << 1 << false << true << "è" << 1 << false;
    // A cursor past the end is treated as being at the end of the text, so the final è is still
    // corrected.
    QTest::newRow("cursore oltre la fine") << "è" << 7 << false << false << "e'" << 2 << true;
}

void TestVocab::correggiAccenti()
{
    QFETCH(QString, testo);
    QFETCH(int, cursore);
    QFETCH(bool, rientro);
    QFETCH(bool, inCorso);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);
    QFETCH(bool, corretto);

    const TestoCorretto r = CorreggiAccenti(testo, cursore, rientro, inCorso);
    QCOMPARE(r.testo, atteso);
    QCOMPARE(r.cursore, cursoreAtteso);
    QCOMPARE(r.corretto, corretto);
}

// Lenient reading takes the leading number and stops at the first character that cannot continue
// it: "12abc" gives 12, "1.2.3" gives 1.2. It skips leading blanks and tabs, accepts one sign and
// one '.', and ignores exponents and commas. Text with no number gives 0. The integer drops the
// fraction toward zero (-1.9 gives -1) and saturates at the qint64 limits.
void TestVocab::leggiNumero_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("numero");
    QTest::addColumn<qint64>("intero");

    constexpr qint64 massimo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();

    QTest::newRow("vuoto") << "" << 0.0 << qint64(0);
    QTest::newRow("lettere") << "abc" << 0.0 << qint64(0);
    QTest::newRow("Nessuna") << "Nessuna" << 0.0 << qint64(0);
    QTest::newRow("12abc") << "12abc" << 12.0 << qint64(12);
    QTest::newRow("1.5") << "1.5" << 1.5 << qint64(1);
    QTest::newRow("-1.9") << "-1.9" << -1.9 << qint64(-1);
    QTest::newRow("+7") << "+7" << 7.0 << qint64(7);
    QTest::newRow("-12") << "-12" << -12.0 << qint64(-12);
    QTest::newRow(".5") << ".5" << 0.5 << qint64(0);
    QTest::newRow("5.") << "5." << 5.0 << qint64(5);
    QTest::newRow("punto solo") << "." << 0.0 << qint64(0);
    QTest::newRow("segno solo") << "-" << 0.0 << qint64(0);
    QTest::newRow("-0") << "-0" << 0.0 << qint64(0);
    QTest::newRow("virgola") << "1,5" << 1.0 << qint64(1);
    QTest::newRow("due punti") << "1.2.3" << 1.2 << qint64(1);
    QTest::newRow("esponente ignorato") << "1e3" << 1.0 << qint64(1);
    QTest::newRow("blank iniziali") << "  42" << 42.0 << qint64(42);
    QTest::newRow("tab iniziale") << "\t42" << 42.0 << qint64(42);
    // A blank between the sign and the digits ends the number before any digit, so the result is
    // 0.
    QTest::newRow("blank dopo il segno") << "- 5" << 0.0 << qint64(0);
    QTest::newRow("blank tra le cifre") << "1 2" << 1.0 << qint64(1);
    // Only ASCII digits count, so an Arabic-Indic digit reads as no number.
    QTest::newRow("cifre non ASCII") << "٣" << 0.0 << qint64(0);
    // 9223372036854775807 is not exactly representable as a double and rounds to 2^63, so this row
    // and the next expect the same double.
    QTest::newRow("massimo qint64") << "9223372036854775807" << 9223372036854775807.0 << massimo;
    QTest::newRow("oltre il massimo") << "9223372036854775808" << 9223372036854775808.0 << massimo;
    QTest::newRow("minimo qint64") << "-9223372036854775808" << -9223372036854775808.0 << minimo;
    QTest::newRow("oltre il minimo") << "-99999999999999999999999" << -99999999999999999999999.0 << minimo;
    // A value beyond the double range clamps to the largest double instead of becoming infinity,
    // and the integer saturates to the qint64 maximum.
    QTest::newRow("oltre il double") << "1" + QString(400, u'0') << std::numeric_limits<double>::max() << massimo;
    // A fraction with 400 leading zeros underflows to 0.
    QTest::newRow("frazione minima") << "0." + QString(400, u'0') + "1" << 0.0 << qint64(0);
}

void TestVocab::leggiNumero()
{
    QFETCH(QString, testo);
    QFETCH(double, numero);
    QFETCH(qint64, intero);
    QCOMPARE(LeggiNumero(testo), numero);
    QCOMPARE(LeggiIntero(testo), intero);
}

// A typed box is read whole: what only starts with a number is none.
void TestVocab::leggiDigitato_data()
{
    // Whole-box reading gives no value unless the entire text is a number. A leading blank or a
    // plus sign rejects it too. The empty box reads as 0, not as missing.
    QTest::addColumn<QString>("testo");
    QTest::addColumn<std::optional<qint64>>("intero");
    QTest::addColumn<std::optional<double>>("decimale");
    using I = std::optional<qint64>;
    using D = std::optional<double>;
    QTest::newRow("vuoto") << "" << I(0) << D(0.0);
    QTest::newRow("12") << "12" << I(12) << D(12.0);
    QTest::newRow("-12") << "-12" << I(-12) << D(-12.0);
    QTest::newRow("12x") << "12x" << I() << D();
    QTest::newRow("tre") << "tre" << I() << D();
    QTest::newRow("meno solo") << "-" << I() << D();
    QTest::newRow("blank") << " 5" << I() << D();
    QTest::newRow("+5") << "+5" << I() << D();
    // The integer reader rejects any separator. The decimal reader accepts either ',' or '.', but
    // only one of them per text.
    QTest::newRow("virgola") << "12,5" << I() << D(12.5);
    QTest::newRow("punto") << "12.5" << I() << D(12.5);
    QTest::newRow("-0,5") << "-0,5" << I() << D(-0.5);
    QTest::newRow(",5") << ",5" << I() << D(0.5);
    QTest::newRow("due separatori") << "1,2.3" << I() << D();
    QTest::newRow("massimo qint64") << "9223372036854775807" << I(std::numeric_limits<qint64>::max())
                                    << D(9223372036854775807.0);
    // Beyond the qint64 maximum the integer reader gives no value, while the decimal reader still
    // returns the rounded double.
    QTest::newRow("oltre il massimo") << "9223372036854775808" << I() << D(9223372036854775808.0);
}

void TestVocab::leggiDigitato()
{
    QFETCH(QString, testo);
    QFETCH(std::optional<qint64>, intero);
    QFETCH(std::optional<double>, decimale);
    QCOMPARE(LeggiInteroDigitato(testo), intero);
    QCOMPARE(LeggiDecimaleDigitato(testo), decimale);
}

// No application object is created; the functions under test are called directly.
QTEST_APPLESS_MAIN(TestVocab)
#include "test_vocab.moc"
