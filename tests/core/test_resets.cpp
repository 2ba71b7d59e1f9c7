// The reset rules the placement screens store, and the zone file the export
// makes of them: what is stored must come back out of an import unchanged.
#include "resets/caricamenti.h"
#include "store/database.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "vocab/liste.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/import/importa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;

namespace {

constexpr TipoFileMondo Letti[] = {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                   TipoFileMondo::Negozi, TipoFileMondo::Zone};

// The reset commands of a zone file, by their letter.
QStringList comandi(const QByteArray& zona)
{
    QStringList r;
    for (const QByteArray& riga : zona.split('\n')) {
        const QByteArray t = riga.trimmed();
        if (t.size() > 1 && t.at(1) == ' ' && QByteArray("MHFEGPOD").contains(t.at(0)))
            r << QString(QLatin1Char(t.at(0)));
    }
    return r;
}

}  // namespace

class TestResets : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;
    qint64 stanza = 0, mob = 0, spada = 0, armatura = 0, sacco = 0, baule = 0, moneta = 0;

    qint64 oggetto(Database& db, qint64 tipo, qint64 indossabile)
    {
        const qint64 v = NuovoOggetto(db, 12).value();
        db.esegui(QStringLiteral("UPDATE Obj SET Type = ?, Wear = ? WHERE Vnum = ?"), {tipo, indossabile, v});
        return v;
    }

private slots:
    // Zone 12: room 1200, one mob, a sword, an armour, a sack and a chest
    // (both containers) and a coin.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        Database db(ws->db());
        const AreaNuova area = CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12"));
        QCOMPARE(area.esito, EsitoAreaNuova::Creata);
        stanza = area.primaStanza;
        mob = NuovoMob(db, 12).value();
        spada = oggetto(db, 5, 1 | 1 << 13);
        armatura = oggetto(db, 9, 1 | 1 << 3);
        sacco = oggetto(db, 15, 1);
        baule = oggetto(db, 15, 0);
        moneta = oggetto(db, 20, 1);
        db.commit();
    }
    void cleanup() { ws.reset(); }

    void percentuali_data()
    {
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<QString>("memorizzato");
        QTest::newRow("intero") << "100"
                                << "100";
        QTest::newRow("decimale") << "12.5"
                                  << "12.5";
        QTest::newRow("virgola") << "12,5"
                                 << "12.5";
        QTest::newRow("testo") << "tanti"
                               << "0";
        QTest::newRow("spazi e lettere") << " 50%"
                                         << "50";
        QTest::newRow("vuoto") << ""
                               << "";
    }
    void percentuali()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, memorizzato);
        QCOMPARE(NormalizzaPercentuale(digitato), memorizzato);
    }

    // Percentages 100, empty, 50, 25 in boxes 0, 1, 2, 5 are stored as
    // "100 50 25" with 3 parameters and come back in boxes 0..2; a classic
    // rule clears them whatever was typed.
    void repopDiUnCaricamentoInStanza()
    {
        Database db(ws->db());
        CaricamentoOggetto c{0, 12, baule, stanza, 2, {}};
        c.repop = RepopDaCaselle(true, 1, {"100", "", "50", "", "", "25"});
        QCOMPARE(ScriviCaricamentoOggetto(db, c), EsitoCaricamento::Scritto);
        Query q = db.esegui(QStringLiteral("SELECT \"Max\", quanti_parametri, repop_percent, MaxRoom FROM Zona_Obj "
                                           "WHERE ID = ?"),
                            {c.id});
        QVERIFY(q.next());
        QCOMPARE(q.intero(0), MaxPercentuale);
        QCOMPARE(q.intero(1), 3);
        QCOMPARE(q.testo(2), QStringLiteral("100 50 25"));
        QCOMPARE(q.intero(3), 2);
        q.finisci();
        QCOMPARE(LeggiCaricamentoOggetto(db, c.id)->repop.percentuali, (QStringList{"100", "50", "25"}));
        QCOMPARE(DividiPercentuali(QStringLiteral("  100   50 25 ")), (QStringList{"100", "50", "25"}));

        c.repop = RepopDaCaselle(false, 4, {"100", "50"});
        QCOMPARE(ScriviCaricamentoOggetto(db, c), EsitoCaricamento::Scritto);
        QCOMPARE(db.valore(QStringLiteral("SELECT \"Max\" || '/' || quanti_parametri || '/' || repop_percent FROM "
                                          "Zona_Obj WHERE ID = ?"),
                           {c.id})
                     .toString(),
                 QStringLiteral("4/0/"));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Obj")).toLongLong(), 1);
    }

    // A placement confirmed twice with two mobs is one row loading the
    // second; the maximum for all loads counts them in every zone, and
    // leaves the placements of any other mob as they were.
    void caricamentiDiMob()
    {
        Database db(ws->db());
        const qint64 altro = NuovoMob(db, 12).value();
        CaricamentoMob c{0, 12, stanza, mob, 1};
        c.id = ScriviCaricamentoMob(db, c);
        QVERIFY(c.id > 0);
        c.mob = altro;
        QCOMPARE(ScriviCaricamentoMob(db, c), c.id);
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(MobVnum) FROM Zona_Mob")).toLongLong(), altro);
        for (int i = 0; i < 2; ++i)
            ScriviCaricamentoMob(db, {0, 13, 1300 + i, altro, 1});
        ScriviCaricamentoMob(db, {0, 12, stanza, mob, 7});
        QCOMPARE(UniformaMaxDelMob(db, altro), 3);
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(m, ' ') FROM (SELECT MobVnum || ':' || \"Max\" AS m "
                                          "FROM Zona_Mob ORDER BY ID)"))
                     .toString(),
                 QStringLiteral("%1:3 %1:3 %1:3 %2:7").arg(altro).arg(mob));
        QCOMPARE(ScriviCaricamentoMob(db, {987, 12, stanza, mob, 1}), 0);
    }

    // An inventory load stores "G" and no position, a load for position 5
    // stores "E" and 5; a position no slot has is listed apart.
    void equipaggiamentoEInventario()
    {
        Database db(ws->db());
        const qint64 idMob = ScriviCaricamentoMob(db, {0, 12, stanza, mob, 1});
        OggettoSuMob corpo{0, idMob, true, 5, armatura, {}};
        OggettoSuMob inventario{0, idMob, false, 0, moneta, {}};
        QCOMPARE(ScriviOggettoSuMob(db, corpo), EsitoCaricamento::Scritto);
        QCOMPARE(ScriviOggettoSuMob(db, inventario), EsitoCaricamento::Scritto);
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(Cmd || EqPos, ',') FROM Zona_Mob_Cmd")).toString(),
                 QStringLiteral("E5,G0"));
        db.esegui(QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum, EqPos) VALUES (?, 'E', ?, 40), "
                                 "(?, 'E', ?, 5)"),
                  {idMob, spada, idMob, spada});
        const EquipaggiamentoMob e = LeggiEquipaggiamento(db, idMob);
        QVERIFY(e.doppioni);
        QCOMPARE(e.posizioni[5]->oggetto, spada);
        QCOMPARE(e.inventario.size(), 1);
        QCOMPARE(e.ignoti.size(), 1);
        QCOMPARE(e.ignoti[0].posizione, 40);
        // Every position, by its index, with the wear bit an object needs
        // to be put there.
        QList<int> bit;
        for (int p = 0; p < NumeroPosizioni; ++p)
            bit << BitIndossabile(p);
        QCOMPARE(bit, (QList<int>{14, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 13, 14, 17, 18, 18, 19}));
        QCOMPARE(BitIndossabile(-1), -1);
        QCOMPARE(BitIndossabile(NumeroPosizioni), -1);
    }

    // Contents are found by their parent's kind and ID together; a mob's
    // container is read-only; the container is always the load's object,
    // and follows it when it changes.
    void contenuti()
    {
        Database db(ws->db());
        CaricamentoOggetto baule1{0, 12, baule, stanza, 1, {}};
        ScriviCaricamentoOggetto(db, baule1);
        const qint64 idMob = ScriviCaricamentoMob(db, {0, 12, stanza, mob, 1});
        OggettoSuMob portato{0, idMob, false, 0, sacco, {}};
        ScriviOggettoSuMob(db, portato);
        // A mob's content whose parent ID is the room load's ID too.
        db.esegui(QStringLiteral("INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, \"Max\") "
                                 "VALUES ('m', ?, ?, ?, 1)"),
                  {baule1.id, moneta, sacco});

        Contenuto c{0, Genitore::Stanza, baule1.id, moneta, sacco, {}};
        QCOMPARE(ScriviContenuto(db, c), EsitoContenuto::Scritto);
        QCOMPARE(c.contenitore, baule);
        QCOMPARE(ContenutiDi(db, Genitore::Stanza, baule1.id).size(), 1);
        QCOMPARE(ContenutiDi(db, Genitore::Mob, baule1.id).size(), 1);

        Contenuto delMob = ContenutiDi(db, Genitore::Mob, baule1.id).first();
        const QByteArray prima =
            db.valore(QStringLiteral("SELECT group_concat(ObjVnum) FROM Zona_Obj_Cmd")).toString().toUtf8();
        delMob.oggetto = spada;
        QCOMPARE(ScriviContenuto(db, delMob), EsitoContenuto::SoloLettura);
        delMob.genitore = Genitore::Stanza;  // a screen that lost track of the kind
        QCOMPARE(ScriviContenuto(db, delMob), EsitoContenuto::SoloLettura);
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(ObjVnum) FROM Zona_Obj_Cmd")).toString().toUtf8(),
                 prima);

        // The load's object changes: its contents follow a container, and a
        // sword cannot take the chest's place.
        baule1.oggetto = sacco;
        QCOMPARE(ScriviCaricamentoOggetto(db, baule1), EsitoCaricamento::Scritto);
        QCOMPARE(LeggiContenuto(db, c.id)->contenitore, sacco);
        QCOMPARE(LeggiContenuto(db, delMob.id)->contenitore, sacco);  // the mob's rows are another load's
        baule1.oggetto = spada;
        QCOMPARE(ScriviCaricamentoOggetto(db, baule1), EsitoCaricamento::NonContenitore);
        QCOMPARE(LeggiCaricamentoOggetto(db, baule1.id)->oggetto, sacco);

        // Deleting a content removes its row alone. Deleting a load takes
        // along what hangs from it, and the question before says what.
        EliminaContenuto(db, c.id);
        QVERIFY(LeggiCaricamentoOggetto(db, baule1.id));
        const auto contenuti = [&db] {
            return db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Obj_Cmd")).toLongLong();
        };
        QCOMPARE(contenuti(), 1);
        Opinione odio{0, idMob, true, 2, 1};
        QVERIFY(ScriviOpinione(db, odio));
        QCOMPARE(DomandaEliminazione(QStringLiteral("Il mob posizionato"), DipendenzeCaricamentoMob(db, idMob),
                                     QStringLiteral("Con tutto?"), QStringLiteral("Solo?")),
                 QStringLiteral("Il mob posizionato ha 1 oggetto nell'inventario, 1 oggetto contenuto e 1 odio o "
                                "paura. Con tutto?"));
        EliminaCaricamentoMob(db, idMob);
        QVERIFY(!LeggiOggettoSuMob(db, portato.id));
        QVERIFY(OpinioniDi(db, idMob).isEmpty());
        QCOMPARE(contenuti(), 0);

        Contenuto d{0, Genitore::Stanza, baule1.id, moneta, 0, {}};
        QCOMPARE(ScriviContenuto(db, d), EsitoContenuto::Scritto);
        QCOMPARE(DipendenzeCaricamentoOggetto(db, Genitore::Stanza, baule1.id).vanno,
                 (QList<Conteggio>{{1, QStringLiteral("oggetto contenuto"), QStringLiteral("oggetti contenuti")}}));
        QVERIFY(DipendenzeCaricamentoOggetto(db, Genitore::Mob, baule1.id).vuote());
        EliminaCaricamentoOggetto(db, baule1.id);
        QCOMPARE(contenuti(), 0);
    }

    void opinioni_data()
    {
        QTest::addColumn<bool>("odio");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("bersaglio");
        QTest::addColumn<QString>("descrizione");
        QTest::newRow("sesso") << true << 1 << qint64(2) << "ODIO:  Sesso Femminile";
        QTest::newRow("classe 3") << false << 4 << qint64(8) << "PAURA: Classe <classe>";
        QTest::newRow("classe non potenza di due") << true << 4 << qint64(6) << "ODIO:  Classe VALORE ERRATO";
        QTest::newRow("malvagi") << true << 5 << qint64(-350) << "ODIO:  Malvagi -350";
        QTest::newRow("mob") << false << 7 << qint64(-1) << "PAURA: Mob <mob>";
    }
    void opinioni()
    {
        QFETCH(bool, odio);
        QFETCH(int, tipo);
        QFETCH(qint64, bersaglio);
        QFETCH(QString, descrizione);
        Database db(ws->db());
        const qint64 idMob = ScriviCaricamentoMob(db, {0, 12, stanza, mob, 1});
        Opinione o{0, idMob, odio, tipo, bersaglio == -1 ? mob : bersaglio};
        QVERIFY(ScriviOpinione(db, o));
        QVERIFY(HaOpinioni(db, idMob));
        const QList<Opinione> lette = OpinioniDi(db, idMob);
        QCOMPARE(lette.size(), 1);
        QCOMPARE(lette[0].bersaglio, o.bersaglio);
        descrizione.replace(QStringLiteral("<classe>"), Vocabolario::Classi().etichetta(3))
            .replace(QStringLiteral("<mob>"), DescrizioneMob(db, mob));
        QCOMPARE(DescriviOpinione(db, lette[0]), descrizione);
    }

    // A mob wearing two objects and carrying a container with a content
    // planted as an import makes it, with a hate and a fear, and a chest in
    // the room with percentage repop and two contents: the zone file holds
    // the lines in that order, and an import gives back the same files.
    void andataERitornoDelleRegole()
    {
        {
            Database db(ws->db());
            const qint64 idMob = ScriviCaricamentoMob(db, {0, 12, stanza, mob, 2});
            Opinione odio{0, idMob, true, 2, 1};
            Opinione paura{0, idMob, false, 7, mob};
            ScriviOpinione(db, odio);
            ScriviOpinione(db, paura);
            OggettoSuMob corpo{0, idMob, true, 5, armatura, RepopDaCaselle(true, 1, {"50", "10"})};
            OggettoSuMob mano{0, idMob, true, 16, spada, {}};
            OggettoSuMob borsa{0, idMob, false, 0, sacco, {}};
            for (OggettoSuMob* o : {&corpo, &mano, &borsa})
                QCOMPARE(ScriviOggettoSuMob(db, *o), EsitoCaricamento::Scritto);
            db.esegui(QStringLiteral("INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum, ContenitoreVnum, \"Max\") "
                                     "VALUES ('m', ?, ?, ?, 3)"),
                      {borsa.id, moneta, sacco});
            CaricamentoOggetto cassa{0, 12, baule, stanza, 1, RepopDaCaselle(true, 1, {"100", "50", "12.5"})};
            QCOMPARE(ScriviCaricamentoOggetto(db, cassa), EsitoCaricamento::Scritto);
            Contenuto a{0, Genitore::Stanza, cassa.id, moneta, 0, RepopDaCaselle(false, 5, {})};
            Contenuto b{0, Genitore::Stanza, cassa.id, spada, 0, RepopDaCaselle(true, 1, {"25"})};
            QCOMPARE(ScriviContenuto(db, a), EsitoContenuto::Scritto);
            QCOMPARE(ScriviContenuto(db, b), EsitoContenuto::Scritto);
            db.commit();
        }
        QTemporaryDir andata, ritorno;
        const QString nome = QStringLiteral("bosco");
        QCOMPARE(EsportaMondo(ws->db(), AmbitoEsportazione::Zona(12), andata.path(), nome).stato,
                 EsitoEsportazione::Stato::Riuscita);
        const QString fileZona = nome + EstensioneFileMondo(TipoFileMondo::Zone);
        const QByteArray zona = test::LeggiFile(QDir(andata.path()).filePath(fileZona));
        QCOMPARE(comandi(zona), (QStringList{"M", "H", "F", "E", "E", "G", "P", "O", "P", "P"}));

        const test::WorkspaceTest copia;
        for (TipoFileMondo tipo : Letti) {
            Database db(copia.db());
            const EsitoImportazione e =
                ImportaFileMondo(tipo, QDir(andata.path()).filePath(nome + EstensioneFileMondo(tipo)), db);
            QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo + u' ' + e.errore->testoRiga : QString()));
            db.commit();
        }
        QCOMPARE(EsportaMondo(copia.db(), AmbitoEsportazione::Zona(12), ritorno.path(), nome).stato,
                 EsitoEsportazione::Stato::Riuscita);
        for (TipoFileMondo tipo : Letti) {
            const QString file = nome + EstensioneFileMondo(tipo);
            QCOMPARE(test::LeggiFile(QDir(ritorno.path()).filePath(file)),
                     test::LeggiFile(QDir(andata.path()).filePath(file)));
        }
    }
};

QTEST_GUILESS_MAIN(TestResets)
#include "test_resets.moc"
