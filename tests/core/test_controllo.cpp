// The zone check: a zone that plants one fault of every code is reported
// code by code at the right element, a zone built the way a careful builder
// builds one is reported clean, and every repair leaves the check clean for
// the finding it was made for.
#include "check/controllo.h"
#include "rooms/uscite.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/mondo_controllo.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"

#include <QtTest>

using namespace nolk;
using test::InserisciRiga;

namespace {

// A finding matches only when code, kind and vnum all agree. An empty vnum matches only findings
// that have none.
bool Trovato(const QList<Rilievo>& rilievi, const QString& codice, TipoRilievo tipo, std::optional<qint64> vnum)
{
    return std::any_of(rilievi.cbegin(), rilievi.cend(),
                       [&](const Rilievo& r) { return r.codice == codice && r.tipo == tipo && r.vnum == vnum; });
}

// Used as the failure message, so a failed assertion prints every finding the check returned.
QString Elenco(const QList<Rilievo>& rilievi)
{
    QStringList righe;
    for (const Rilievo& r : rilievi)
        righe << RigaRilievo(r);
    return righe.join(u'\n');
}

}  // namespace

// Before every slot, init builds a new workspace holding a clean zone and a faulty zone. Each test
// then reads the findings, or repairs them, from that fixed state.
class TestControllo : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        Database db(ws->db());
        test::ZonaPulita(db);
        // Both zones are written through one handle and committed once, so every test sees them
        // together.
        test::ZonaGuasta(db);
        db.commit();
    }

    void zonaPulitaSenzaErroriNeAvvisi()
    {
        // The clean zone is checked both on its own and inside the check of every zone. Notes are
        // allowed, but errors and warnings are not.
        for (const std::optional<qint64> ambito : {std::optional<qint64>(20), std::optional<qint64>()}) {
            QList<Rilievo> pulita;
            for (const Rilievo& r : ControllaZone(ws->db(), ambito))
                if (r.zona == 20 && r.gravita != Gravita::Nota)
                    pulita << r;
            QVERIFY2(pulita.isEmpty(), qPrintable(Elenco(pulita)));
        }
    }

    // Each row names a code and the element it must be reported at. Some codes appear at more than
    // one element, such as chiave-inesistente on an exit and on an object.
    void ogniCodiceAlSuoElemento_data()
    {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<TipoRilievo>("tipo");
        QTest::addColumn<qint64>("vnum");
        QTest::addColumn<bool>("soloTutte");
        // soloTutte marks findings that only the check of every zone can report, because the
        // element lies outside zone 30 or belongs to no zone.
        const auto riga = [](const char* codice, TipoRilievo tipo, qint64 vnum, bool soloTutte = false) {
            // The row name joins code and vnum, which keeps repeated codes apart in the test
            // output.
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
        // The full check must report the finding, whatever its scope.
        const QList<Rilievo> tutte = ControllaZone(ws->db(), std::nullopt);
        QVERIFY2(Trovato(tutte, codice, tipo, vnum), qPrintable(Elenco(tutte)));
        const QList<Rilievo> zona = ControllaZone(ws->db(), 30);
        // The zone-30 check reports it exactly when it is not one of the soloTutte rows. This
        // catches both a missing finding and one that leaks into the wrong scope.
        QCOMPARE(Trovato(zona, codice, tipo, vnum), !soloTutte);
        for (const Rilievo& r : tutte)
            if (r.codice == codice && r.tipo == tipo && r.vnum == vnum) {
                // Every matching finding must carry the severity the code table assigns, and its
                // message must name the vnum it points at.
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
            // A code listed twice in the table fails here, and the failure names it.
            QVERIFY2(!noti.contains(c.codice), qPrintable(c.codice));
            noti.insert(c.codice);
        }
        // The count is fixed, so adding or removing a code requires changing this number as well.
        QCOMPARE(noti.size(), 29);
        for (const Rilievo& r : ControllaZone(ws->db(), std::nullopt))
            QVERIFY2(noti.contains(r.codice), qPrintable(r.codice));
    }

    // The builder's manual names every code.
    void manualeCompleto()
    {
        // The chapter is found relative to the fixtures directory. Each code must appear between
        // backticks, as code is written in Markdown.
        QFile capitolo(QStringLiteral(NOLK_FIXTURES_DIR "/../../docs/manuali/costruttore/15-controllo.md"));
        QVERIFY(capitolo.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(capitolo.readAll());
        for (const CodiceControllo& c : CodiciControllo())
            QVERIFY2(testo.contains(QLatin1Char('`') + c.codice + QLatin1Char('`')), qPrintable(c.codice));
    }

    // Rows left by a deleted room or object, stored out of order: the check
    // of every zone reports them as the check of their zone does, row by row
    // in the order they were stored, each with its repair.
    void orfaneComeNellaZona()
    {
        {
            Database db(ws->db());
            // Exits and descriptions are added for rooms and objects of zone 30 in descending vnum
            // order, so the stored order differs from the vnum order.
            test::Esce(db, 3061, 3, 3000);
            test::Esce(db, 3060, 2, 3000);
            test::Esce(db, 3060, 0, 3001);
            test::Esce(db, 3060, 0, 3002);
            InserisciRiga(db, "RoomDescr", {{"Vnum", 3049}, {"Keywords", "altra"}, {"Testo", "Nessuno."}});
            InserisciRiga(db, "ObjDescr", {{"Vnum", 3090}, {"Keywords", "persa"}, {"Testo", "Nessuno."}});
            InserisciRiga(db, "ObjDescr", {{"Vnum", 3089}, {"Keywords", "persa"}, {"Testo", "Nessuno."}});
            db.commit();
        }
        const auto orfane = [](const QList<Rilievo>& rilievi) {
            QStringList r;
            for (const Rilievo& f : rilievi)
                if (f.codice == u"riga-orfana" && f.zona == 30)
                    r << RigaRilievo(f) + QStringLiteral(" | ") + f.riparazione->tabella + u' ' +
                             QString::number(f.riparazione->id);
            return r;
        };
        const QStringList zona = orfane(ControllaZone(ws->db(), 30));
        // The seven rows added here count toward the eight orphans reported for zone 30.
        QCOMPARE(zona.size(), 8);
        // Lists compare element by element, so the check of every zone must report the same rows,
        // in the same order and with the same repairs.
        QCOMPARE(orfane(ControllaZone(ws->db(), std::nullopt)), zona);
    }

    // A child of a deleted load has no room and no zone: only the check of
    // every zone finds it, with neither.
    void orfanaSenzaStanza()
    {
        const QList<Rilievo> tutte = ControllaZone(ws->db(), std::nullopt);
        // A load child whose parent is gone has no vnum. It is found only without a scope, because
        // the zone-30 check cannot place it.
        QVERIFY(Trovato(tutte, QStringLiteral("riga-orfana"), TipoRilievo::Caricamento, std::nullopt));
        for (const Rilievo& r : tutte)
            if (r.tipo == TipoRilievo::Caricamento && !r.vnum)
                QVERIFY(!r.zona);
    }

    void riparazioni()
    {
        // The findings are taken once. Each repair is then applied in turn, with the check run
        // again after every one.
        const QList<Rilievo> prima = ControllaZone(ws->db(), std::nullopt);
        QSet<QString> riparati;
        for (const Rilievo& r : prima) {
            if (!r.riparazione)
                continue;
            {
                Database db(ws->db());
                // The first application must succeed, and it is committed before the next check
                // reads the file.
                QVERIFY2(ApplicaRiparazione(db, *r.riparazione), qPrintable(RigaRilievo(r)));
                db.commit();
            }
            {
                // Done once, there is nothing left for the same repair.
                Database db(ws->db());
                // The same repair applied a second time reports that it did nothing.
                QVERIFY2(!ApplicaRiparazione(db, *r.riparazione), qPrintable(RigaRilievo(r)));
            }
            const QList<Rilievo> dopo = ControllaZone(ws->db(), std::nullopt);
            for (const Rilievo& d : dopo)
                QVERIFY2(!(d.codice == r.codice && d.tipo == r.tipo && d.vnum == r.vnum && d.zona == r.zona &&
                           d.riparazione == r.riparazione),
                         qPrintable(RigaRilievo(d)));
            riparati.insert(r.codice);
        }
        // In this fixture only these four codes offer a repair, and each one was applied at least
        // once.
        QCOMPARE(riparati, (QSet<QString>{QStringLiteral("riga-orfana"), QStringLiteral("uscita-senza-ritorno"),
                                          QStringLiteral("porta-da-un-lato"), QStringLiteral("colore-aperto")}));

        Database db(ws->db());
        // The way back copies the exit; the door copied to the other side.
        QCOMPARE(UscitaStanza(db, 3002, 0)->vnumUscita, 3001);
        QCOMPARE(UscitaStanza(db, 3004, 3)->flagPorta, PortaPresente | PortaChiusa | PortaChiave);
        // The colour repair rewrites room 3001's description into exactly this text.
        QCOMPARE(db.valore(QStringLiteral("SELECT Descr FROM Room WHERE Vnum = 3001")).toString(),
                 QStringLiteral("   Un vicolo $c0009rosso.$c0007\r\n"));
        // The orphan extra descriptions of room 3050 are deleted rather than moved.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM RoomDescr WHERE Vnum = 3050")).toInt(), 0);
    }

    // Two doors of one passage whose reset states disagree: one finding for
    // the pair, and the repair gives the other side this side's state.
    void statiPortaDiversi()
    {
        {
            Database db(ws->db());
            // Only the reset state on 2001's side changes, so the two doors of the passage
            // disagree.
            ImpostaStatoPortaReset(db, 20, 2001, 3, PortaAperta);
            db.commit();
        }
        QList<Rilievo> porte;
        for (const Rilievo& r : ControllaZone(ws->db(), 20))
            if (r.codice == u"porta-da-un-lato")
                porte << r;
        // The pair gives a single finding, reported from room 2000's side.
        QCOMPARE(porte.size(), 1);
        QCOMPARE(porte.at(0).vnum, 2000);
        Database db(ws->db());
        QVERIFY(ApplicaRiparazione(db, *porte.at(0).riparazione));
        // The repair copies 2000's state to 2001, which is the key state kept by 2000.
        QCOMPARE(StatoPortaReset(db, 2001, 3), PortaResetChiave);
    }

    // A repair looks again before writing: an exit the builder added by hand
    // in the meantime is not doubled.
    void riparazioneSuperata()
    {
        std::optional<Riparazione> ritorno;
        // The repair is taken from a check run before the builder's own edit below.
        for (const Rilievo& r : ControllaZone(ws->db(), 30))
            if (r.codice == u"uscita-senza-ritorno" && r.vnum == 3001)
                ritorno = r.riparazione;
        QVERIFY(ritorno);
        Database db(ws->db());
        // The hand-made exit is added through the same handle the repair then uses, so the repair
        // sees it when it looks again.
        test::Esce(db, 3002, 0, 3005);
        QVERIFY(!ApplicaRiparazione(db, *ritorno));
        // Exactly one exit remains in direction 0, the one added by hand.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM RoomExit WHERE Vnum = 3002 AND Dir = 0")).toInt(), 1);
    }

    // The check finds what the export refuses by the export's own rules on
    // the rows it reads itself: for every kind of record, and for one zone
    // and for all, the same refusals in the same words as the export run.
    void rifiutiComeLEsportazione()
    {
        {
            Database db(ws->db());
            // Each statement plants a tilde in a text or a value out of range in a different kind
            // of record, in zones 30 and 20.
            for (const char* sql : {
                     "UPDATE Zona SET Name = 'Zona~30' WHERE \"Number\" = 30",
                     "UPDATE Room SET Titolo = 'Una~piazza' WHERE Vnum = 3000",
                     "UPDATE Room SET Sector = 99999 WHERE Vnum = 3002",
                     "UPDATE Room SET TlpOn = 1, TlpTIme = -5, TlpVnum = 3002 WHERE Vnum = 3003",
                     "UPDATE RoomExit SET Keywords = 'porta~' WHERE Vnum = 3001 AND Dir = 2",
                     "UPDATE RoomExit SET WldX = 99999999999 WHERE Vnum = 2001 AND Dir = 0",
                     "UPDATE RoomDescr SET Keywords = 'fon~tana' WHERE Vnum = 2000",
                     "INSERT INTO ObjDescr (Vnum, Keywords, Testo, Tipo) VALUES (3001, 'a~b', 'Testo.', 'E')",
                     "UPDATE Mob SET Sex = -1, Res = 1 WHERE Vnum = 3000",
                     "UPDATE Obj SET Long = 'Una cosa~' WHERE Vnum = 3000",
                     "UPDATE Obj SET Peso = 99999999999 WHERE Vnum = 3001",
                     "UPDATE Shop SET Messaggio2 = 'ciao~' WHERE Vnum = 3000",
                     "UPDATE Shop SET Open1 = 99 WHERE Vnum = 2000",
                     "UPDATE Zona_Obj SET \"Max\" = -100, quanti_parametri = 2, repop_percent = 'abc' WHERE ObjVnum "
                     "= 3000",
                 })
                db.esegui(QString::fromLatin1(sql));
            // The id of the mob's load is read back, so the bad child row hangs from a real load.
            const qint64 mob = db.valore(QStringLiteral("SELECT ID FROM Zona_Mob WHERE MobVnum = 2000")).toLongLong();
            InserisciRiga(db, "Zona_Mob_Chr", {{"IDmob", mob}, {"Cmd", "X"}, {"Field", 7}, {"Operator", 2000}});
            db.commit();
        }
        // Sorting removes any difference in the order the export and the check report the same
        // refusals.
        const auto rifiuti = [](const QList<Rilievo>& rilievi) {
            QStringList r;
            for (const Rilievo& f : rilievi)
                if (f.codice == u"testo-non-esportabile" || f.codice == u"valore-fuori-intervallo")
                    r << RigaRilievo(f);
            r.sort();
            return r;
        };
        for (const std::optional<qint64> ambito :
             {std::optional<qint64>(30), std::optional<qint64>(20), std::optional<qint64>()}) {
            // The export refuses the run, listing what its writers refused.
            QTemporaryDir cartella;
            // The callback is given the findings and answers false. The findings come back in
            // esito.rilievi either way.
            const EsitoEsportazione esito =
                EsportaMondo(ws->db(), ambito ? AmbitoEsportazione::Zona(*ambito) : AmbitoEsportazione::Tutte(),
                             cartella.path(), QStringLiteral("area"), {}, [](const QList<Rilievo>&) { return false; });
            const QStringList attesi = rifiuti(esito.rilievi);
            // The lower bounds confirm that the planted faults were actually refused, so the
            // comparison below cannot pass on two empty lists.
            QVERIFY(attesi.size() >= (ambito == 20 ? 3 : 8));
            // The check must give exactly the export's refusals, in the same words, for zone 30,
            // for zone 20 and for every zone.
            QCOMPARE(rifiuti(ControllaZone(ws->db(), ambito)), attesi);
        }
    }

    void riepilogo()
    {
        // Only the severity is set, since the summary counts nothing else.
        QList<Rilievo> r(3);
        r[0].gravita = Gravita::Errore;
        r[1].gravita = Gravita::Errore;
        r[2].gravita = Gravita::Nota;
        // Plurals follow the count: "2 errori" but "1 nota". A count of zero becomes "nessun" or
        // "nessuna", matching the noun's gender.
        QCOMPARE(RiepilogoRilievi(r), QStringLiteral("2 errori, nessun avviso, 1 nota"));
        QCOMPARE(RiepilogoRilievi({}), QStringLiteral("nessun errore, nessun avviso, nessuna nota"));
    }
};

QTEST_GUILESS_MAIN(TestControllo)
#include "test_controllo.moc"
