// The zone check: a zone that plants one fault of every code is reported
// code by code at the right element, a zone built the way a careful builder
// builds one is reported clean, and every repair leaves the check clean for
// the finding it was made for.
#include "check/controllo.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QtTest>

using namespace nolk;
using test::InserisciRiga;

namespace {

const QString CRLF = QStringLiteral("\r\n");

void Zona(Database& db, qint64 numero, qint64 primo, qint64 ultimo)
{
    InserisciRiga(db, "Zona",
                  {{"Number", numero},
                   {"VnumLow", primo},
                   {"VnumHigh", ultimo},
                   {"Name", QStringLiteral("Zona %1").arg(numero)},
                   {"Author", "Nolk"},
                   {"Email", "nolk@example.it"},
                   {"Difficulty", "Media"},
                   {"ResetTime", 15}});
}

void Stanza(Database& db, qint64 vnum, qint64 zona, const QString& descrizione = QStringLiteral("   Una stanza.\r\n"),
            const QString& titolo = QStringLiteral("Una stanza"))
{
    InserisciRiga(db, "Room", {{"Vnum", vnum}, {"Zona", zona}, {"Titolo", titolo}, {"Descr", descrizione}});
}

void Esce(Database& db, qint64 vnum, int dir, qint64 destinazione, qint64 porta = 0, qint64 chiave = 0)
{
    InserisciRiga(db, "RoomExit",
                  {{"Vnum", vnum},
                   {"Dir", dir},
                   {"VnumExit", destinazione},
                   {"Normale", 1},
                   {"DoorFlag", porta},
                   {"VnumKey", chiave},
                   {"Keywords", porta ? "porta" : ""}});
}

void Mob(Database& db, qint64 vnum, qint64 zona, const QVariantMap& altro = {})
{
    QVariantMap v{{"Vnum", vnum},
                  {"Zona", zona},
                  {"Keywords", "lupo grigio"},
                  {"Short", "un lupo grigio"},
                  {"Long", "Un lupo grigio ringhia qui."},
                  {"Descr", "E' un lupo magro.\r\n"},
                  {"livello", 5},
                  {"Pos", 8},
                  {"DefPos", 8},
                  {"Ndadi", 1},
                  {"Fdadi", 1}};
    v.insert(altro);
    InserisciRiga(db, "Mob", v);
}

void Oggetto(Database& db, qint64 vnum, qint64 zona, qint64 tipo, const QVariantMap& altro = {})
{
    QVariantMap v{{"Vnum", vnum},
                  {"Zone", zona},
                  {"Keywords", "cosa"},
                  {"Short", "una cosa"},
                  {"Long", "Una cosa e' per terra."},
                  {"Type", tipo},
                  {"Wear", 1},
                  {"Val3", tipo == 15 ? -1 : 0}};
    v.insert(altro);
    InserisciRiga(db, "Obj", v);
}

qint64 MobPiazzato(Database& db, qint64 zona, qint64 stanza, qint64 mob)
{
    return InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", zona}, {"RoomVnum", stanza}, {"MobVnum", mob}, {"Max", 1}});
}

qint64 OggettoPiazzato(Database& db, qint64 zona, qint64 stanza, qint64 oggetto)
{
    return InserisciRiga(
        db, "Zona_Obj", {{"ZoneNumber", zona}, {"RoomVnum", stanza}, {"ObjVnum", oggetto}, {"Max", 1}, {"MaxRoom", 1}});
}

void Negozio(Database& db, qint64 vnum, qint64 zona, qint64 negoziante, qint64 stanza)
{
    QVariantMap v{{"Vnum", vnum}, {"Zona", zona}, {"VnumMob", negoziante}, {"VnumRoom", stanza}, {"Magg", 1.5},
                  {"Rid", 0.5},   {"Open1", 0},   {"Close1", 24}};
    const QStringList frasi = test::MessaggiNegozioPredefiniti();
    for (int i = 0; i < frasi.size(); ++i)
        v.insert(QStringLiteral("Messaggio%1").arg(i), frasi.at(i));
    InserisciRiga(db, "Shop", v);
}

// Zone 20: three rooms joined both ways, a locked door on both sides with a
// real key and the same reset state, a shopkeeper placed in his shop, a
// container with its content, a worn sword, closed colours, a mudprog
// attachment as the mudprog screen writes it.
void ZonaPulita(Database& db)
{
    Zona(db, 20, 2000, 2099);
    Stanza(db, 2000, 20, QStringLiteral("   Una piazza $c0009rossa$c0007 e tranquilla.\r\n"),
           QStringLiteral("La piazza $c0011gialla$c0007"));
    Stanza(db, 2001, 20);
    Stanza(db, 2002, 20);
    const qint64 porta = PortaPresente | PortaChiusa | PortaChiave;
    Esce(db, 2000, 1, 2001, porta, 2003);
    Esce(db, 2001, 3, 2000, porta, 2003);
    Esce(db, 2001, 0, 2002);
    Esce(db, 2002, 2, 2001);
    Esce(db, 2002, 4, VnumSoloDescrizione);
    Esce(db, 2002, 5, VnumWilderness);
    ImpostaStatoPortaReset(db, 20, 2000, 1, PortaResetChiave);
    ImpostaStatoPortaReset(db, 20, 2001, 3, PortaResetChiave);
    InserisciRiga(db, "RoomDescr",
                  {{"Vnum", 2000}, {"Keywords", "fontana"}, {"Testo", "Una fontana $c0014azzurra$c0007.\r\n"}});
    Mob(db, 2000, 20, {{"MUDprg", ">in_file_prog negozio.prg~\r\n|"}});
    Oggetto(db, 2001, 20, 15, {{"Val3", 2003}});
    Oggetto(db, 2002, 20, 12);
    Oggetto(db, 2003, 20, 18);
    Oggetto(db, 2004, 20, 5, {{"Wear", 1 | (1 << 13)}});
    const qint64 mob = MobPiazzato(db, 20, 2002, 2000);
    InserisciRiga(db, "Zona_Mob_Cmd", {{"IDmob", mob}, {"Cmd", "E"}, {"ObjVnum", 2004}, {"EqPos", 16}, {"Max", 1}});
    const qint64 baule = OggettoPiazzato(db, 20, 2001, 2001);
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "r"}, {"IDobj", baule}, {"ObjVnum", 2002}, {"ContenitoreVnum", 2001}, {"Max", 1}});
    Negozio(db, 2000, 20, 2000, 2002);
}

// Zone 30 (and 31, 70): one fault of every code.
void ZonaGuasta(Database& db)
{
    Zona(db, 30, 3000, 3099);
    Zona(db, 31, 3100, 3100);
    Stanza(db, 3000, 30, QStringLiteral("   Una piazza $c0019viola.\r\n"));
    Stanza(db, 3001, 30, QStringLiteral("   Un vicolo $c0009rosso.\r\n"));
    InserisciRiga(db, "Room",
                  {{"Vnum", 3007}, {"Zona", 30}, {"Titolo", "Una botola"}, {"TlpOn", 1}, {"TlpVnum", 3998}});
    Stanza(db, 3002, 30);
    Stanza(db, 3003, 30);
    Stanza(db, 3004, 30);
    Stanza(db, 3005, 30);
    Stanza(db, 3006, 30, QStringLiteral("   Un ripostiglio.\r\n"), QStringLiteral("Inserire il titolo"));
    Stanza(db, 5000, 30);
    Stanza(db, 3100, 31);
    const qint64 porta = PortaPresente | PortaChiusa | PortaChiave;
    Esce(db, 3000, 0, 3999);
    Esce(db, 3000, 1, 3001, porta, 3097);
    Esce(db, 3001, 3, 3000, porta, 3097);
    Esce(db, 3001, 2, 3002);
    Esce(db, 3002, 4, 3003, porta, 3000);
    Esce(db, 3003, 5, 3002, porta, 3000);
    Esce(db, 3002, 1, 3004, porta);
    Esce(db, 3004, 3, 3002);
    Esce(db, 3003, 0, 2000);
    Esce(db, 3004, 0, 3006);
    Esce(db, 3006, 2, 3004);
    Esce(db, 3004, 1, 3007);
    Esce(db, 3007, 3, 3004);
    InserisciRiga(db, "RoomDescr", {{"Vnum", 3050}, {"Keywords", "orfana"}, {"Testo", "Nessuno la legge."}});

    Mob(db, 3000, 30);
    Mob(db, 3001, 30, {{"Short", "un lupo~"}});
    Mob(db, 3002, 30, {{"livello", 99999999}});
    Mob(db, 3003, 30, {{"MUDprg", "prog sbagliato"}});
    Mob(db, 3004, 30, {{"Descr", QString(100, u'x') + CRLF}});
    Mob(db, 7000, 70);
    Oggetto(db, 3000, 30, 5);
    Oggetto(db, 3001, 30, 12);
    Oggetto(db, 3003, 30, 15, {{"Val3", 3096}});
    Oggetto(db, 3004, 30, 12, {{"Short", ""}});
    Oggetto(db, 3005, 30, 5);

    MobPiazzato(db, 30, 3000, 3095);
    OggettoPiazzato(db, 30, 3001, 3094);
    MobPiazzato(db, 30, 3993, 3000);
    const qint64 arma = OggettoPiazzato(db, 30, 3002, 3000);
    InserisciRiga(db, "Zona_Obj_Cmd",
                  {{"From", "r"}, {"IDobj", arma}, {"ObjVnum", 3001}, {"ContenitoreVnum", 3000}, {"Max", 1}});
    const qint64 mob = MobPiazzato(db, 30, 3002, 3000);
    InserisciRiga(db, "Zona_Mob_Cmd", {{"IDmob", mob}, {"Cmd", "E"}, {"ObjVnum", 3005}, {"EqPos", 6}, {"Max", 1}});
    InserisciRiga(db, "Zona_Mob_Cmd", {{"IDmob", 99999}, {"Cmd", "G"}, {"ObjVnum", 3001}, {"Max", 1}});

    Negozio(db, 3000, 30, 3093, 3000);
    Negozio(db, 3001, 30, 3000, 3992);
    Negozio(db, 3002, 30, 3003, 3000);
}

bool Trovato(const QList<Rilievo>& rilievi, const QString& codice, TipoRilievo tipo, std::optional<qint64> vnum)
{
    return std::any_of(rilievi.cbegin(), rilievi.cend(),
                       [&](const Rilievo& r) { return r.codice == codice && r.tipo == tipo && r.vnum == vnum; });
}

QString Elenco(const QList<Rilievo>& rilievi)
{
    QStringList righe;
    for (const Rilievo& r : rilievi)
        righe << RigaRilievo(r);
    return righe.join(u'\n');
}

}  // namespace

class TestControllo : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        Database db(ws->db());
        ZonaPulita(db);
        ZonaGuasta(db);
        db.commit();
    }

    void zonaPulitaSenzaErroriNeAvvisi()
    {
        for (const std::optional<qint64> ambito : {std::optional<qint64>(20), std::optional<qint64>()}) {
            QList<Rilievo> pulita;
            for (const Rilievo& r : ControllaZone(ws->db(), ambito))
                if (r.zona == 20 && r.gravita != Gravita::Nota)
                    pulita << r;
            QVERIFY2(pulita.isEmpty(), qPrintable(Elenco(pulita)));
        }
    }

    void ogniCodiceAlSuoElemento_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<TipoRilievo>("tipo");
        QTest::addColumn<qint64>("vnum");
        QTest::addColumn<bool>("soloTutte");
        const auto riga = [](const char* codice, TipoRilievo tipo, qint64 vnum, bool soloTutte = false) {
            QTest::addRow("%s %lld", codice, vnum) << QString::fromLatin1(codice) << tipo << vnum << soloTutte;
        };
        riga("uscita-verso-nulla", TipoRilievo::Uscita, 3000);
        riga("teletrasporto-verso-nulla", TipoRilievo::Stanza, 3007);
        riga("chiave-inesistente", TipoRilievo::Uscita, 3000);
        riga("chiave-inesistente", TipoRilievo::Oggetto, 3003);
        riga("caricamento-mob-inesistente", TipoRilievo::Caricamento, 3000);
        riga("caricamento-oggetto-inesistente", TipoRilievo::Caricamento, 3001);
        riga("caricamento-stanza-inesistente", TipoRilievo::Caricamento, 3993);
        riga("contenuto-in-non-contenitore", TipoRilievo::Caricamento, 3002);
        riga("negoziante-inesistente", TipoRilievo::Negozio, 3000);
        riga("negozio-stanza-inesistente", TipoRilievo::Negozio, 3001);
        riga("vnum-fuori-zona", TipoRilievo::Stanza, 5000);
        riga("testo-non-esportabile", TipoRilievo::Mob, 3001);
        riga("valore-fuori-intervallo", TipoRilievo::Mob, 3002);
        riga("testo-vuoto", TipoRilievo::Oggetto, 3004);
        riga("uscita-senza-ritorno", TipoRilievo::Uscita, 3001);
        riga("stanza-irraggiungibile", TipoRilievo::Stanza, 3005);
        riga("porta-da-un-lato", TipoRilievo::Uscita, 3002);
        riga("chiave-non-chiave", TipoRilievo::Uscita, 3002);
        riga("riga-orfana", TipoRilievo::Extradescrizione, 3050);
        riga("zona-inesistente", TipoRilievo::Mob, 7000, true);
        riga("testo-segnaposto", TipoRilievo::Stanza, 3006);
        riga("colore-errato", TipoRilievo::Stanza, 3000);
        riga("colore-aperto", TipoRilievo::Stanza, 3001);
        riga("negoziante-mai-caricato", TipoRilievo::Negozio, 3002);
        riga("equipaggiamento-non-indossabile", TipoRilievo::Caricamento, 3002);
        riga("mudprog-ancoraggio-errato", TipoRilievo::Mob, 3003);
        riga("uscita-fuori-zona", TipoRilievo::Uscita, 3003);
        riga("zona-piena", TipoRilievo::Zona, 31, true);
        riga("riga-troppo-lunga", TipoRilievo::Mob, 3004);
    }
    void ogniCodiceAlSuoElemento()
    {
        QFETCH(QString, codice);
        QFETCH(TipoRilievo, tipo);
        QFETCH(qint64, vnum);
        QFETCH(bool, soloTutte);
        const QList<Rilievo> tutte = ControllaZone(ws->db(), std::nullopt);
        QVERIFY2(Trovato(tutte, codice, tipo, vnum), qPrintable(Elenco(tutte)));
        const QList<Rilievo> zona = ControllaZone(ws->db(), 30);
        QCOMPARE(Trovato(zona, codice, tipo, vnum), !soloTutte);
        for (const Rilievo& r : tutte)
            if (r.codice == codice && r.tipo == tipo && r.vnum == vnum) {
                QCOMPARE(r.gravita, GravitaDelCodice(codice));
                QVERIFY2(r.messaggio.contains(QString::number(vnum)), qPrintable(r.messaggio));
            }
    }

    // The table the manual and the window's filter show covers every code
    // the check reports, once.
    void codiciCompleti()
    {
        QSet<QString> noti;
        for (const CodiceControllo& c : CodiciControllo()) {
            QVERIFY2(!noti.contains(c.codice), qPrintable(c.codice));
            noti.insert(c.codice);
        }
        QCOMPARE(noti.size(), 28);
        for (const Rilievo& r : ControllaZone(ws->db(), std::nullopt))
            QVERIFY2(noti.contains(r.codice), qPrintable(r.codice));
    }

    // A child of a deleted load has no room and no zone: only the check of
    // every zone finds it, with neither.
    void orfanaSenzaStanza()
    {
        const QList<Rilievo> tutte = ControllaZone(ws->db(), std::nullopt);
        QVERIFY(Trovato(tutte, QStringLiteral("riga-orfana"), TipoRilievo::Caricamento, std::nullopt));
        for (const Rilievo& r : tutte)
            if (r.tipo == TipoRilievo::Caricamento && !r.vnum)
                QVERIFY(!r.zona);
    }

    void riparazioni()
    {
        const QList<Rilievo> prima = ControllaZone(ws->db(), std::nullopt);
        QSet<QString> riparati;
        for (const Rilievo& r : prima) {
            if (!r.riparazione)
                continue;
            {
                Database db(ws->db());
                QVERIFY2(ApplicaRiparazione(db, *r.riparazione), qPrintable(RigaRilievo(r)));
                db.commit();
            }
            {
                // Done once, there is nothing left for the same repair.
                Database db(ws->db());
                QVERIFY2(!ApplicaRiparazione(db, *r.riparazione), qPrintable(RigaRilievo(r)));
            }
            const QList<Rilievo> dopo = ControllaZone(ws->db(), std::nullopt);
            for (const Rilievo& d : dopo)
                QVERIFY2(!(d.codice == r.codice && d.tipo == r.tipo && d.vnum == r.vnum && d.zona == r.zona &&
                           d.riparazione == r.riparazione),
                         qPrintable(RigaRilievo(d)));
            riparati.insert(r.codice);
        }
        QCOMPARE(riparati, (QSet<QString>{QStringLiteral("riga-orfana"), QStringLiteral("uscita-senza-ritorno"),
                                          QStringLiteral("porta-da-un-lato"), QStringLiteral("colore-aperto")}));

        Database db(ws->db());
        // The way back copies the exit; the door copied to the other side.
        QCOMPARE(UscitaStanza(db, 3002, 0)->vnumUscita, 3001);
        QCOMPARE(UscitaStanza(db, 3004, 3)->flagPorta, PortaPresente | PortaChiusa | PortaChiave);
        QCOMPARE(db.valore(QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 3001")).toString(),
                 QStringLiteral("   Un vicolo $c0009rosso.$c0007\r\n"));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM RoomDescr WHERE Vnum = 3050")).toInt(), 0);
    }

    // Two doors of one passage whose reset states disagree: one finding for
    // the pair, and the repair gives the other side this side's state.
    void statiPortaDiversi()
    {
        {
            Database db(ws->db());
            ImpostaStatoPortaReset(db, 20, 2001, 3, PortaAperta);
            db.commit();
        }
        QList<Rilievo> porte;
        for (const Rilievo& r : ControllaZone(ws->db(), 20))
            if (r.codice == u"porta-da-un-lato")
                porte << r;
        QCOMPARE(porte.size(), 1);
        QCOMPARE(porte.at(0).vnum, 2000);
        Database db(ws->db());
        QVERIFY(ApplicaRiparazione(db, *porte.at(0).riparazione));
        QCOMPARE(StatoPortaReset(db, 2001, 3), PortaResetChiave);
    }

    // A repair looks again before writing: an exit the builder added by hand
    // in the meantime is not doubled.
    void riparazioneSuperata()
    {
        std::optional<Riparazione> ritorno;
        for (const Rilievo& r : ControllaZone(ws->db(), 30))
            if (r.codice == u"uscita-senza-ritorno" && r.vnum == 3001)
                ritorno = r.riparazione;
        QVERIFY(ritorno);
        Database db(ws->db());
        Esce(db, 3002, 0, 3005);
        QVERIFY(!ApplicaRiparazione(db, *ritorno));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM RoomExit WHERE Vnum = 3002 AND Dir = 0")).toInt(), 1);
    }

    void riepilogo()
    {
        QList<Rilievo> r(3);
        r[0].gravita = Gravita::Errore;
        r[1].gravita = Gravita::Errore;
        r[2].gravita = Gravita::Nota;
        QCOMPARE(RiepilogoRilievi(r), QStringLiteral("2 errori, nessun avviso, 1 nota"));
        QCOMPARE(RiepilogoRilievi({}), QStringLiteral("nessun errore, nessun avviso, nessuna nota"));
    }
};

QTEST_GUILESS_MAIN(TestControllo)
#include "test_controllo.moc"
