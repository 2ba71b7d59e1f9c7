// The room store: rows of Room, their list and vnum change, exits, door
// states, digging and the exit editor's writes.
#include "rooms/stanze.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QtTest>

using namespace nolk;

// These declarations let the data-driven tests carry std::optional and the store's enum types
// through QTest::addColumn and QFETCH, which only accept types known to the meta-type system.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(EsitoCambioVnum)
Q_DECLARE_METATYPE(SituazioneOpposta)
Q_DECLARE_METATYPE(FiguraPorta)

namespace {

// Every column of an exit row, as text, so that one comparison shows what
// a statement wrote and what it left at its default.
QString rigaUscita(Database& db, qint64 vnum, int dir)
{
    // Rows come back in rowid order, so a doubled Vnum and Dir pair shows as two entries in
    // insertion order, and IFNULL keeps a NULL column apart from an empty one by printing it as
    // <null>.
    Query q = db.esegui(QStringLiteral("SELECT Vnum, Dir, VnumExit, Normale, DoorFlag, VnumKey, IFNULL(Keywords, "
                                       "'<null>'), IFNULL(Descr, '<null>'), Command, WldNumber, WldX, WldY, WldZ "
                                       "FROM RoomExit WHERE Vnum = ? AND Dir = ? ORDER BY rowid"),
                        {vnum, dir});
    // Columns are joined with a space and rows with '|'. When there is no matching row the result
    // is empty, which the tests use to mean "no exit in that direction".
    QStringList righe;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.colonne(); ++i)
            c << q.testo(i);
        righe << c.join(u' ');
    }
    return righe.join(u'|');
}

// Reads the first column of the first row as a 64-bit integer. It serves both for COUNT(*) and for
// reading a single column or expression from one room.
qint64 conta(Database& db, const char* sql, Valori valori = {})
{
    return db.valore(QString::fromLatin1(sql), valori).toLongLong();
}

}  // namespace

// init builds a new workspace and fixture before every test, and cleanup drops it afterwards, so
// rows written by one test never reach the next.
class TestRooms : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Zone 12 (1200..1299) with rooms 1200 and 1201, zone 13 with room 1300
    // and a room 1250 that was filed under zone 13 although its vnum lies in
    // zone 12's range.
    void fixture()
    {
        // Creating an area leaves room 1200 in place, so the following NuovaStanza takes the next
        // free vnum, 1201.
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(NuovaStanza(db, 12, false).value(), qint64(1201));
        // The row is inserted directly, bypassing the store's checks, so a room can sit in zone 13
        // while its vnum lies in zone 12's range.
        db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1250, 13, 'Fuori posto')"));
        // The commit stores the fixture rows in the workspace before each test opens its own
        // Database on it.
        db.commit();
    }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        fixture();
    }
    void cleanup() { ws.reset(); }

    void nuovaStanzaCopiaLaStanzaMostrata_data()
    {
        QTest::addColumn<bool>("nuovaArea");
        QTest::addColumn<qint64>("flag");
        QTest::addColumn<qint64>("tunnelAtteso");
        // Flag 257 carries bit 256 and expects tunnel 4. Adding bit 31 on top still expects 4,
        // flag 1 without bit 256 expects 0, and a new area expects 0 even with 256 set.
        QTest::newRow("tunnel") << false << qint64(256 + 1) << qint64(4);
        QTest::newRow("bit 31 e tunnel") << false << qint64(2147483648LL + 256) << qint64(4);
        QTest::newRow("senza tunnel") << false << qint64(1) << qint64(0);
        QTest::newRow("nuova area") << true << qint64(256) << qint64(0);
    }
    void nuovaStanzaCopiaLaStanzaMostrata()
    {
        QFETCH(bool, nuovaArea);
        QFETCH(qint64, flag);
        QFETCH(qint64, tunnelAtteso);
        Database db(ws->db());
        // The shown room passes sector 9, flags, flag2 3 and a fourth value, 4. The expected
        // tunnel is 4 only when the flags hold bit 256 and 0 otherwise, so that value is copied
        // only under that bit.
        const qint64 vnum = NuovaStanza(db, 12, nuovaArea, StanzaCorrente{9, flag, 3, 4}).value();
        // Zone 12 already holds 1200 and 1201, so the lowest free vnum there is 1202.
        QCOMPARE(vnum, qint64(1202));
        const std::optional<Stanza> s = TrovaStanza(db, vnum);
        QVERIFY(s);
        QCOMPARE(s->titolo, QStringLiteral("Inserire il titolo"));
        QCOMPARE(s->descrizione, QStringLiteral("   In questo spazio va inserita la descrizione della stanza."));
        QCOMPARE(s->zona, qint64(12));
        // With a new area the shown room is not copied at all, so sector, flags and flag2 all
        // start at 0.
        QCOMPARE(s->settore, qint64(nuovaArea ? 0 : 9));
        QCOMPARE(s->flag, nuovaArea ? qint64(0) : flag);
        QCOMPARE(s->flag2, qint64(nuovaArea ? 0 : 3));
        QCOMPARE(s->tunnel, tunnelAtteso);
        // Teleport, note and the reviewed mark start cleared whichever room was shown.
        QCOMPARE(s->teletrasporto, false);
        QCOMPARE(s->nota, QString());
        QCOMPARE(s->corretto, false);
    }

    void salvaELeggeOgniColonna()
    {
        Database db(ws->db());
        Stanza s;
        s.vnum = 1201;
        s.zona = 99;  // not written: the zone is not the window's to change
        s.titolo = QStringLiteral("La radura");
        s.descrizione = QStringLiteral("   Una radura.\r\n   Con l'erba alta.");
        s.settore = 9;
        // All 32 low bits and a flag2 with bit 31 set check that large unsigned-looking values
        // survive the round trip without a sign change.
        s.flag = 4294967295LL;
        s.flag2 = 2147483648LL + 256;
        s.teletrasporto = true;
        s.tlpFlag = 31;
        s.tlpTempo = 60;
        s.tlpVnum = 1300;
        s.tlpConteggio = 3;
        s.velocitaCorrente = 45;
        s.direzioneCorrente = 5;
        s.tunnel = 7;
        s.nota = QStringLiteral("Da rivedere");
        s.corretto = true;
        QVERIFY(SalvaStanza(db, s));
        std::optional<Stanza> letta = TrovaStanza(db, 1201);
        QVERIFY(letta);
        // The expected zone is set back to 12 so the comparison proves the stored zone survived
        // the save untouched.
        s.zona = 12;
        QCOMPARE(letta->zona, s.zona);
        QCOMPARE(letta->titolo, s.titolo);
        QCOMPARE(letta->descrizione, s.descrizione);
        QCOMPARE(letta->settore, s.settore);
        QCOMPARE(letta->flag, s.flag);
        QCOMPARE(letta->flag2, s.flag2);
        QCOMPARE(letta->teletrasporto, true);
        QCOMPARE(letta->tlpFlag, s.tlpFlag);
        QCOMPARE(letta->tlpTempo, s.tlpTempo);
        QCOMPARE(letta->tlpVnum, s.tlpVnum);
        QCOMPARE(letta->tlpConteggio, s.tlpConteggio);
        QCOMPARE(letta->velocitaCorrente, s.velocitaCorrente);
        QCOMPARE(letta->direzioneCorrente, s.direzioneCorrente);
        QCOMPARE(letta->tunnel, s.tunnel);
        QCOMPARE(letta->nota, s.nota);
        QCOMPARE(letta->corretto, true);
        // The raw columns are read as well, to check that a ticked teleport is stored as 1 and
        // that Zona still holds 12.
        QCOMPARE(conta(db, "SELECT TlpOn FROM Room WHERE Vnum = 1201"), qint64(1));
        QCOMPARE(conta(db, "SELECT Zona FROM Room WHERE Vnum = 1201"), qint64(12));

        // Unticked: the teleport and the reviewed mark are stored as 0.
        s.teletrasporto = false;
        s.corretto = false;
        QVERIFY(SalvaStanza(db, s));
        // One sum checks both columns in a single query.
        QCOMPARE(conta(db, "SELECT TlpOn + Corretto FROM Room WHERE Vnum = 1201"), qint64(0));
    }

    void colonneNulleSiLeggonoVuote()
    {
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Descr, Sector, RoomFlag, TlpOn, Note, "
                           "MUDprg) VALUES (1210, 12, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
        // Every nullable column of the room is NULL here. The reader must turn NULL text into
        // empty strings, NULL numbers into 0 and a NULL TlpOn into false.
        const std::optional<Stanza> s = TrovaStanza(db, 1210);
        QVERIFY(s);
        QCOMPARE(s->titolo, QString(""));
        QCOMPARE(s->descrizione, QString(""));
        QCOMPARE(s->nota, QString(""));
        QCOMPARE(s->mudprog, QString(""));
        QCOMPARE(s->settore, qint64(0));
        QCOMPARE(s->flag, qint64(0));
        QCOMPARE(s->teletrasporto, false);
    }

    void salvataggioDiUnaStanzaScomparsaNonScriveNulla()
    {
        Database db(ws->db());
        Stanza s;
        s.vnum = 1299;
        s.titolo = QStringLiteral("fantasma");
        // Saving a vnum with no row returns false and inserts nothing, so a save never creates a
        // room.
        QVERIFY(!SalvaStanza(db, s));
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM Room WHERE Vnum = 1299"), qint64(0));
    }

    void unVnumDoppioEUnaSolaStanza()
    {
        // An imported workspace may carry a vnum twice: the first row is the
        // room, the only one written, listed once.
        Database db(ws->db());
        // The copy is inserted after the fixture row, so its rowid is larger and it comes second.
        db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1201, 12, 'copia')"));
        Stanza s = *TrovaStanza(db, 1201);
        // The title is the default from NuovaStanza, which shows the earlier row was read.
        QCOMPARE(s.titolo, QStringLiteral("Inserire il titolo"));
        s.titolo = QStringLiteral("nuovo");
        QVERIFY(SalvaStanza(db, s));
        // Ordered by rowid, the first row carries the new title and the later copy keeps its own.
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(Titolo, '|') FROM (SELECT Titolo FROM Room WHERE "
                                          "Vnum = 1201 ORDER BY rowid)"))
                     .toString(),
                 QStringLiteral("nuovo|copia"));
        // Zone 12 holds 1200 and the doubled 1201, and the duplicate adds no third entry.
        QCOMPARE(ElencoStanze(db, 12).size(), 2);
    }

    void elencoStanzeAllineaIVnum()
    {
        Database db(ws->db());
        // Zone 0 spans 0..99, and the list is built from each room's Zona column, so 12345 still
        // appears although it is outside that range.
        db.esegui(QStringLiteral("INSERT INTO Zona (Number, VnumLow, VnumHigh, Name) VALUES (0, 0, 99, 'zero')"));
        db.esegui(
            QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (12, 0, 'dodici'), (7, 0, 'sette'), "
                           "(12345, 0, 'lontana')"));
        const QList<VoceElenco> voci = ElencoStanze(db, 0);
        QCOMPARE(voci.size(), 3);
        // The entries come sorted by vnum, not in insertion order. The one-digit 7 gets two
        // leading spaces, the two-digit 12 none, and 12345 is shown in full, neither padded nor
        // cut.
        QCOMPARE(voci[0], (VoceElenco{7, QStringLiteral("  7  -  sette")}));
        QCOMPARE(voci[1], (VoceElenco{12, QStringLiteral("12  -  dodici")}));
        QCOMPARE(voci[2], (VoceElenco{12345, QStringLiteral("12345  -  lontana")}));
    }

    void eliminaNonLasciaNullaAllaProssima()
    {
        Database db(ws->db());
        // Exits lead both from and to 1201, with an extra description and door states on both
        // sides. This lets the test see that every kind of dependent row is removed along with the
        // room.
        db.esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 0, 1200, 1), "
                           "(1200, 2, 1201, 1)"));
        db.esegui(
            QStringLiteral("INSERT INTO RoomDescr (Vnum, Keywords, Testo, Tipo) VALUES (1201, 'erba', 'x', "
                           "'E')"));
        ImpostaStatoPortaReset(db, 12, 1201, 0, PortaResetChiusa);
        ImpostaStatoPortaReset(db, 12, 1200, 2, PortaResetChiusa);
        QVERIFY(EliminaStanza(db, 1201));
        QVERIFY(!StanzaEsiste(db, 1201));
        // A new room takes the free vnum again and starts bare, and the
        // neighbour no longer leads (or keeps a door) towards it.
        QCOMPARE(NuovaStanza(db, 12, false).value(), qint64(1201));
        QVERIFY(!UscitaStanza(db, 1201, 0));
        QVERIFY(ExtradescrizioniStanza(db, 1201).isEmpty());
        // A door state left behind would be inherited by the new room at the reused vnum, so its
        // absence is checked on both sides.
        QCOMPARE(StatoPortaReset(db, 1201, 0), StatoPortaIndifferente);
        QVERIFY(!UscitaStanza(db, 1200, 2));
        QCOMPARE(StatoPortaReset(db, 1200, 2), StatoPortaIndifferente);
    }

    void cambioVnum_data()
    {
        QTest::addColumn<qint64>("nuovo");
        QTest::addColumn<EsitoCambioVnum>("esito");
        // Zone 12 spans 1200..1299 with both ends included, so 1299 is accepted while 1199 and
        // 1301 are out of range.
        QTest::newRow("dentro la zona") << qint64(1242) << EsitoCambioVnum::Cambiato;
        QTest::newRow("ultimo della zona") << qint64(1299) << EsitoCambioVnum::Cambiato;
        QTest::newRow("sotto la zona") << qint64(1199) << EsitoCambioVnum::FuoriRange;
        QTest::newRow("sopra la zona") << qint64(1301) << EsitoCambioVnum::FuoriRange;
        QTest::newRow("usato nella zona") << qint64(1200) << EsitoCambioVnum::GiaUsato;
        // 1250 is refused although its room is filed under zone 13, so the "already used" check
        // looks at every room, not only the zone's own.
        QTest::newRow("usato da un'altra zona") << qint64(1250) << EsitoCambioVnum::GiaUsato;
    }
    void cambioVnum()
    {
        QFETCH(qint64, nuovo);
        QFETCH(EsitoCambioVnum, esito);
        Database db(ws->db());
        // An exit from 1201 is added so the test can see whether it moves with the room.
        db.esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 2, 1200, 1)"));
        QCOMPARE(CambiaVnumStanza(db, 12, 1201, nuovo), esito);
        const bool cambiato = esito == EsitoCambioVnum::Cambiato;
        // After a refusal for a used vnum, the target still exists as the other room. After an
        // out-of-range refusal, nothing exists there.
        QCOMPARE(StanzaEsiste(db, nuovo), cambiato || esito == EsitoCambioVnum::GiaUsato);
        QCOMPARE(StanzaEsiste(db, 1201), !cambiato);
        // The room's exit follows it; a refused change moves nothing.
        const qint64 dove = cambiato ? nuovo : 1201;
        // The expected row also pins every other column at its default, so the move copies the
        // exit without changing anything else in it.
        QCOMPARE(rigaUscita(db, dove, 2),
                 QString::number(dove) + QStringLiteral(" 2 1200 1 0 0 <null> <null> 0 0 0 0 0"));
    }

    void cambioVnumDiUnaStanzaScomparsa()
    {
        Database db(ws->db());
        // 1277 has no row, so the change reports Scomparso and creates nothing at 1278.
        QCOMPARE(CambiaVnumStanza(db, 12, 1277, 1278), EsitoCambioVnum::Scomparso);
        QVERIFY(!StanzaEsiste(db, 1278));
    }

    void vnumDigitato_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<std::optional<qint64>>("vnum");
        const std::optional<qint64> nessuno;
        QTest::newRow("1205") << "1205" << std::optional<qint64>(1205);
        // Surrounding spaces are trimmed and 0 is accepted. A value beyond 64 bits is clamped to
        // INT64_MAX rather than rejected.
        QTest::newRow("spazi attorno") << " 1205 " << std::optional<qint64>(1205);
        QTest::newRow("0") << "0" << std::optional<qint64>(0);
        QTest::newRow("oltre 64 bit") << "99999999999999999999" << std::optional<qint64>(INT64_MAX);
        // Empty text, trailing letters, a decimal point, an inner space and either sign give no
        // vnum at all.
        QTest::newRow("vuoto") << "" << nessuno;
        QTest::newRow("12abc") << "12abc" << nessuno;
        QTest::newRow("1201.5") << "1201.5" << nessuno;
        QTest::newRow("12 01") << "12 01" << nessuno;
        QTest::newRow("negativo") << "-5" << nessuno;
        QTest::newRow("segno +") << "+5" << nessuno;
    }
    void vnumDigitato()
    {
        QFETCH(QString, testo);
        QFETCH(std::optional<qint64>, vnum);
        QCOMPARE(VnumDigitato(testo), vnum);
    }

    void scavaConESenzaUscitaOpposta_data()
    {
        QTest::addColumn<bool>("opposta");
        QTest::newRow("con l'opposta") << true;
        QTest::newRow("senza l'opposta") << false;
    }
    void scavaConESenzaUscitaOpposta()
    {
        QFETCH(bool, opposta);
        Database db(ws->db());
        // Digging from 1201 northward (direction 0) creates 1202, copying sector 3 and flags 5
        // from the shown room. The way back from 1202 is direction 2.
        const qint64 nuova = ScavaStanza(db, 12, StanzaCorrente{3, 5, 1, 0}, 1201, 0, opposta).value();
        QCOMPARE(nuova, qint64(1202));
        QCOMPARE(TrovaStanza(db, nuova)->settore, qint64(3));
        QCOMPARE(TrovaStanza(db, nuova)->flag, qint64(5));
        QCOMPARE(rigaUscita(db, 1201, 0), QStringLiteral("1201 0 1202 1 0 0 <null> <null> 0 0 0 0 0"));
        QCOMPARE(rigaUscita(db, 1202, 2),
                 opposta ? QStringLiteral("1202 2 1201 1 0 0 <null> <null> 0 0 0 0 0") : QString());
        // Digging writes no door state in either case.
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM Zona_Door"), qint64(0));
    }

    void scavaAggiornaLUscitaLasciataDaUnaStanzaEliminata()
    {
        Database db(ws->db());
        // A leftover exit of 1202, which is not yet a room, points west to 1300 with a door and
        // keyword. The row is marked not normal.
        db.esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, DoorFlag, Keywords) "
                           "VALUES (1202, 3, 1300, 0, 3, 'porta')"));
        // Digging east (direction 1) from 1201 creates 1202, whose way back is west (direction 3).
        QCOMPARE(ScavaStanza(db, 12, {}, 1201, 1, true).value(), qint64(1202));
        // The leftover row is retargeted to 1201 and made normal instead of gaining a second row.
        // Its door flag 3 and keyword are kept.
        QCOMPARE(rigaUscita(db, 1202, 3), QStringLiteral("1202 3 1201 1 3 0 porta <null> 0 0 0 0 0"));
    }

    void situazioneOpposta_data()
    {
        QTest::addColumn<qint64>("destinazione");
        QTest::addColumn<bool>("normale");
        QTest::addColumn<QString>("esistente");  // the target room's exit south, if any
        QTest::addColumn<SituazioneOpposta>("attesa");
        // The exit under test is 1201 north, so the opposite is 1200's exit south (direction 2).
        QTest::newRow("da creare") << qint64(1200) << true << "" << SituazioneOpposta::DaCreare;
        QTest::newRow("da allineare") << qint64(1200) << true << "1201" << SituazioneOpposta::DaAllineare;
        QTest::newRow("porta altrove") << qint64(1200) << true << "1300" << SituazioneOpposta::Altrove;
        // Destination 0 or -1 gives Nessuna, and so does a wilderness exit, even one with a real
        // destination.
        QTest::newRow("nessuna stanza") << qint64(0) << true << "" << SituazioneOpposta::Nessuna;
        QTest::newRow("solo descrizione") << qint64(-1) << true << "" << SituazioneOpposta::Nessuna;
        QTest::newRow("wilderness") << qint64(1200) << false << "" << SituazioneOpposta::Nessuna;
    }
    void situazioneOpposta()
    {
        QFETCH(qint64, destinazione);
        QFETCH(bool, normale);
        QFETCH(QString, esistente);
        QFETCH(SituazioneOpposta, attesa);
        Database db(ws->db());
        // The south exit of 1200 is inserted only when the row names a target, pointing either
        // back to 1201 or elsewhere to 1300.
        if (!esistente.isEmpty())
            db.esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1200, 2, ?, 1)"),
                      {esistente.toLongLong()});
        Uscita u;
        u.vnum = 1201;
        u.direzione = 0;
        u.normale = normale;
        QCOMPARE(EsaminaOpposta(db, u, destinazione), attesa);
    }

    void okCreaLOppostaConLoStessoStatoDellaPorta()
    {
        Database db(ws->db());
        Uscita u;
        u.vnum = 1201;
        u.direzione = 1;  // east; the exit back is west
        u.vnumUscita = 1200;
        u.flagPorta = 7;
        u.vnumChiave = 1290;
        u.paroleChiave = QStringLiteral("cancello");
        u.descrizione = QStringLiteral("Un cancello arrugginito.");
        u.comando = 373;
        // The arguments give zone 12 for the door-state rows, the reset state for this door, the
        // destination 1200 and the action on the way back.
        SalvaUscita(db, u, 12, PortaResetChiave, 1200, AzioneOpposta::Crea);
        QCOMPARE(rigaUscita(db, 1201, 1),
                 QStringLiteral("1201 1 1200 1 7 1290 cancello Un cancello arrugginito. 373 0 0 0 0"));
        // The created opposite copies flags, key, keywords, description and command, only swapping
        // room and direction.
        QCOMPARE(rigaUscita(db, 1200, 3),
                 QStringLiteral("1200 3 1201 1 7 1290 cancello Un cancello arrugginito. 373 0 0 0 0"));
        // Both sides of the door are locked at reset, not one.
        QCOMPARE(StatoPortaReset(db, 1201, 1), PortaResetChiave);
        QCOMPARE(StatoPortaReset(db, 1200, 3), PortaResetChiave);
        // Both door-state rows are filed under the zone that was passed, 12.
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM Zona_Door WHERE ZoneNumber = 12"), qint64(2));
    }

    void okAllineaLOppostaEsistente()
    {
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale, Descr, Keywords, DoorFlag) "
                           "VALUES (1200, 3, 1201, 1, 'Il suo lato.', 'vecchia', 1)"));
        ImpostaStatoPortaReset(db, 12, 1200, 3, PortaResetChiusa);
        ImpostaStatoPortaReset(db, 12, 1201, 1, PortaResetChiusa);
        // A row for this exit already exists, so saving must update it rather than insert a second
        // one.
        db.esegui(QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 1, 1200, 1)"));
        Uscita u;
        u.vnum = 1201;
        u.direzione = 1;
        u.vnumUscita = 1200;
        // The saved door flag 3 and command 224 replace the far side's 1 and 0 as well, while its
        // description stays as it was.
        u.flagPorta = 3;
        u.paroleChiave = QStringLiteral("porta");
        u.descrizione = QStringLiteral("Questo lato.");
        u.comando = 224;
        SalvaUscita(db, u, 12, StatoPortaIndifferente, 1200, AzioneOpposta::Allinea);
        // The existing row is updated, not doubled; the far side keeps its
        // own description; "indifferent" removes both door states.
        QCOMPARE(rigaUscita(db, 1201, 1), QStringLiteral("1201 1 1200 1 3 0 porta Questo lato. 224 0 0 0 0"));
        QCOMPARE(rigaUscita(db, 1200, 3), QStringLiteral("1200 3 1201 1 3 0 porta Il suo lato. 224 0 0 0 0"));
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM Zona_Door"), qint64(0));
    }

    void okSenzaOppostaNonToccaLaDestinazione()
    {
        Database db(ws->db());
        Uscita u;
        u.vnum = 1201;
        u.direzione = 4;
        // VnumWilderness is stored as -2, as the expected row below shows, and the exit is marked
        // not normal.
        u.vnumUscita = VnumWilderness;
        u.normale = false;
        u.wildNumero = 2;
        u.wildX = -30;
        u.wildY = 40;
        u.wildPiano = 1;
        // With no opposite action and destination 0, only this exit row is written, including the
        // negative X coordinate.
        SalvaUscita(db, u, 12, PortaAperta, 0, AzioneOpposta::Nessuna);
        QCOMPARE(rigaUscita(db, 1201, 4), QStringLiteral("1201 4 -2 0 0 0 <null> <null> 0 2 -30 40 1"));
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM RoomExit"), qint64(1));
        // A door state is stored even for this non-normal exit.
        QCOMPARE(StatoPortaReset(db, 1201, 4), PortaAperta);
    }

    void statoPortaAggiornaSenzaDoppioni()
    {
        Database db(ws->db());
        QCOMPARE(StatoPortaReset(db, 1201, 0), StatoPortaIndifferente);
        ImpostaStatoPortaReset(db, 12, 1201, 0, PortaResetChiusa);
        // The door state is keyed by room and exit alone. The call for zone 13 replaces the row
        // instead of adding one, taking over both the zone and the state.
        ImpostaStatoPortaReset(db, 13, 1201, 0, PortaResetChiave);
        QCOMPARE(conta(db, "SELECT COUNT(*) FROM Zona_Door"), qint64(1));
        // 132 is zone 13 times 10 plus stato 2, so the locked state is stored as 2.
        QCOMPARE(conta(db, "SELECT ZoneNumber * 10 + stato FROM Zona_Door"), qint64(132));
        // Clearing one door of a room leaves its other doors alone.
        ImpostaStatoPortaReset(db, 12, 1201, 2, PortaAperta);
        // Setting "indifferent" deletes the row for exit 0. The state for exit 2 stays, stored as
        // 0 for open.
        ImpostaStatoPortaReset(db, 12, 1201, 0, StatoPortaIndifferente);
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(RoomVnum || ' ' || Exit || ' ' || stato) FROM "
                                          "Zona_Door"))
                     .toString(),
                 QStringLiteral("1201 2 0"));
    }

    void eliminaUscitaELOppostaSoloSeTornaQui()
    {
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 0, 1200, 1), "
                           "(1200, 2, 1201, 1), (1201, 1, 1300, 1), (1300, 3, 1200, 1)"));
        ImpostaStatoPortaReset(db, 12, 1201, 0, PortaResetChiusa);
        QVERIFY(OppostaTornaQui(db, 1201, 0, 1200));
        // The way back counts only when it points to the room it started from, so 1300's exit does
        // not.
        QVERIFY(!OppostaTornaQui(db, 1201, 1, 1300));
        EliminaUscita(db, 1201, 0);
        EliminaUscitaOpposta(db, 1201, 0, 1200);
        // This opposite is kept because it does not return to 1201.
        EliminaUscitaOpposta(db, 1201, 1, 1300);
        QVERIFY(!UscitaStanza(db, 1201, 0));
        QVERIFY(!UscitaStanza(db, 1200, 2));
        QVERIFY(UscitaStanza(db, 1300, 3));
        // Removing the exit and its opposite leaves the door-state row in place.
        QCOMPARE(StatoPortaReset(db, 1201, 0), PortaResetChiusa);
    }

    void usciteStanzaPrendeLaPrimaRigaPerDirezione()
    {
        Database db(ws->db());
        db.esegui(
            QStringLiteral("INSERT INTO RoomExit (Vnum, Dir, VnumExit, Normale) VALUES (1201, 5, 1200, 1), "
                           "(1201, 5, 1300, 1), (1201, 9, 1300, 1), (1201, 0, -2, 0)"));
        const auto uscite = UsciteStanza(db, 1201);
        // With two rows in one direction, the first inserted one is the exit.
        QCOMPARE(uscite[5]->vnumUscita, qint64(1200));
        QVERIFY(!uscite[0]->normale);
        QVERIFY(!uscite[1] && !uscite[2] && !uscite[3] && !uscite[4]);
    }

    void figuraDellaPorta_data()
    {
        QTest::addColumn<qint64>("flag");
        QTest::addColumn<FiguraPorta>("figura");
        QTest::newRow("nessuna porta") << qint64(0) << FiguraPorta::Nessuna;
        // Bit 1 marks a door and 3 is still a plain door. 7 shows a key and 9 a hidden door, 15
        // both hidden and key, while 64 alone without bit 1 shows nothing.
        QTest::newRow("porta") << qint64(1) << FiguraPorta::Porta;
        QTest::newRow("porta chiusa") << qint64(3) << FiguraPorta::Porta;
        QTest::newRow("a chiave") << qint64(7) << FiguraPorta::Chiave;
        QTest::newRow("nascosta") << qint64(9) << FiguraPorta::Nascosta;
        QTest::newRow("nascosta a chiave") << qint64(15) << FiguraPorta::NascostaChiave;
        QTest::newRow("solo scalare") << qint64(64) << FiguraPorta::Nessuna;
    }
    void figuraDellaPorta()
    {
        QFETCH(qint64, flag);
        QFETCH(FiguraPorta, figura);
        QCOMPARE(FiguraDellaPorta(flag), figura);
    }

    void bitPortaImplicati()
    {
        // A locked door implies closed and present, so the three bits make 7.
        QCOMPARE(PortaChiave | BitPortaImplicati(PortaChiave), qint64(7));
        QCOMPARE(BitPortaImplicati(PortaChiusa), PortaPresente);
        QCOMPARE(BitPortaImplicati(PortaNascosta), PortaPresente);
        // The anti-ability bit brings in both presence and closing.
        QCOMPARE(BitPortaImplicati(PortaAntiAbilita), PortaPresente | PortaChiusa);
        QCOMPARE(BitPortaImplicati(PortaPresente), qint64(0));
        // Presence alone and an unrecognised bit imply nothing further.
        QCOMPARE(BitPortaImplicati(64), qint64(0));
    }

    void primaZona()
    {
        Database db(ws->db());
        // With zones 12 and 13 in the workspace, the first zone reported is 12.
        QCOMPARE(PrimaZona(db), std::optional<qint64>(12));
    }
};

// This macro builds a main that runs the tests without a GUI application. The class is declared in
// this .cpp with Q_OBJECT, so its moc output is included at the end.
QTEST_GUILESS_MAIN(TestRooms)
#include "test_rooms.moc"
