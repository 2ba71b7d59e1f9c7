// The comparison of two workspaces: exactly the changes a builder made, with
// reset rows matched by what they load rather than by their row ids.
#include "compare/confronto.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"

#include <QFile>
#include <QtTest>

using namespace nolk;
using test::InserisciRiga;

namespace {

// One line per changed field, or per element added or removed:
// "12 stanza 1210 modificato Titolo: a -> b".
QStringList Righe(const QList<Differenza>& differenze)
{
    // Turns each difference into comparable text, so a test can check both what changed and the
    // order in which the comparison reports it.
    QStringList r;
    for (const Differenza& d : differenze) {
        // The first arg() fills %1 and %2 together and the next two fill %3 and %4. A missing zone
        // prints "-". For example, zone 12, a room, vnum 1210 and a modification give "12 stanza
        // 1210 modificato".
        const QString testa = QStringLiteral("%1 %2 %3 %4")
                                  .arg(d.zona ? QString::number(*d.zona) : QStringLiteral("-"), NomeTipoRilievo(d.tipo))
                                  .arg(d.vnum)
                                  .arg(NomeCambio(d.cambio));
        // Added and removed elements are listed by their header alone. A modified element appears
        // only through its changed fields, so a modification with no changed field would add no
        // line.
        if (d.cambio != Cambio::Modificato)
            r << testa;
        // Each changed field repeats the header, so the field lines of one element stay readable
        // on their own when compared.
        for (const CampoConfrontato& c : d.cambiati())
            r << QStringLiteral("%1 %2: %3 -> %4").arg(testa, c.campo, c.prima, c.dopo);
    }
    return r;
}

// An empty optional compares every zone, and a number limits the comparison to that zone. A
// refusal is printed as a warning, and the test goes on with whatever differences came back, so it
// fails on the comparison rather than stopping here.
QList<Differenza> Confronta(const QString& a, const QString& b, std::optional<qint64> zona = std::nullopt)
{
    const EsitoConfronto esito = ConfrontaFile(a, b, zona);
    if (!esito.rifiuto.isEmpty())
        qWarning("%s", qPrintable(esito.rifiuto));
    return esito.differenze;
}

}  // namespace

// QtTest runs init before every slot, so each test starts from a new workspace and an untouched
// copy of it.
class TestConfronto : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::WorkspaceTest> ws;
    QString copia;

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        // The copy is taken after the world is filled, so both files start identical. Any
        // difference found later comes only from the edits each test makes to the copy.
        test::RiempiMondoCompleto(ws->db());
        copia = ws->percorso(QStringLiteral("copia.nolk"));
        QVERIFY(QFile::copy(ws->db(), copia));
    }

    void stessoWorkspaceNessunaDifferenza()
    {
        QVERIFY(Confronta(ws->db(), copia).isEmpty());
        // A file compared with itself, and limited to zone 12, must also give nothing, even though
        // zone 12 holds content.
        QVERIFY(Confronta(ws->db(), ws->db(), 12).isEmpty());
    }

    void elencaEsattamenteLeModifiche()
    {
        {
            // The block closes the handle after the commit, so the edits are written before the
            // comparison opens the file.
            Database db(copia);
            db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Radura' WHERE Vnum = 1210"));
            InserisciRiga(db, "Room", {{"Vnum", 1214}, {"Zona", 12}, {"Titolo", "Nuova"}});
            db.esegui(QStringLiteral("DELETE FROM Room WHERE Vnum = 1213"));
            // Exits are compared by room and direction, so this edit is reported as a modified
            // exit of room 1210 and not as an added one.
            db.esegui(QStringLiteral("UPDATE RoomExit SET VnumExit = 1212 WHERE Vnum = 1210 AND Dir = 0"));
            db.esegui(QStringLiteral("UPDATE Mob SET livello = 33 WHERE Vnum = 1201"));
            db.esegui(QStringLiteral("UPDATE Obj SET Costo = 999 WHERE Vnum = 1201"));
            db.esegui(QStringLiteral("UPDATE Shop SET Magg = 1.5 WHERE Vnum = 1200"));
            // A new reset row is reported under the room it loads into, 1212, as an added load.
            InserisciRiga(db, "Zona_Mob", {{"ZoneNumber", 12}, {"RoomVnum", 1212}, {"MobVnum", 1201}, {"Max", 1}});
            db.commit();
        }
        // The fixture's own values, whatever it chose.
        Database origine(ws->db(), Database::Modo::SoloLettura);
        // The old values are read back from the original, so the expected lines do not depend on
        // what the fixture stores. The shop's 1.2 is the one value written out.
        const auto valore = [&](const char* sql) { return origine.valore(QLatin1String(sql)).toString(); };
        const QString titolo = valore("SELECT Titolo FROM Room WHERE Vnum = 1210");
        const QString uscita = valore("SELECT VnumExit FROM RoomExit WHERE Vnum = 1210 AND Dir = 0");
        const QString livello = valore("SELECT livello FROM Mob WHERE Vnum = 1201");
        const QString costo = valore("SELECT Costo FROM Obj WHERE Vnum = 1201");
        // QCOMPARE on lists also checks order. Within a kind, rooms come out by vnum (1210, 1213,
        // 1214), and then the kinds follow: exits, mobs, objects, shops and loads.
        const QStringList atteso{
            QStringLiteral("12 stanza 1210 modificato Titolo: %1 -> Radura").arg(titolo),
            QStringLiteral("12 stanza 1213 rimosso"),
            QStringLiteral("12 stanza 1214 aggiunto"),
            QStringLiteral("12 uscita 1210 modificato VnumExit: %1 -> 1212").arg(uscita),
            QStringLiteral("12 mob 1201 modificato livello: %1 -> 33").arg(livello),
            QStringLiteral("12 oggetto 1201 modificato Costo: %1 -> 999").arg(costo),
            QStringLiteral("12 negozio 1200 modificato Magg: 1.2 -> 1.5"),
            QStringLiteral("12 caricamento 1212 aggiunto"),
        };
        const QList<Differenza> differenze = Confronta(ws->db(), copia);
        QCOMPARE(Righe(differenze), atteso);
        // Exits and reset rows open their room, the rest themselves.
        for (const Differenza& d : differenze) {
            // The opening target tells the window which editor to show. Exits and loads name their
            // room rather than their own kind.
            const bool stanza = d.tipo == TipoRilievo::Uscita || d.tipo == TipoRilievo::Caricamento;
            QCOMPARE(d.apri, stanza ? TipoRilievo::Stanza : d.tipo);
        }
        // The other way round every change is undone, and the zone left out
        // holds none of them.
        QCOMPARE(Righe(Confronta(copia, ws->db())).filter(QStringLiteral("aggiunto")),
                 (QStringList{QStringLiteral("12 stanza 1213 aggiunto")}));
        // Every edit lies in zone 12, so limiting to zone 13 finds nothing, and limiting to zone
        // 12 finds the same eight differences as the unlimited run.
        QVERIFY(Confronta(ws->db(), copia, 13).isEmpty());
        QCOMPARE(Confronta(ws->db(), copia, 12).size(), 8);
    }

    // A copy through an import or a merge gives every reset row a new id;
    // rows alike in all they load are told apart by their stored order.
    void caricamentiAbbinatiPerCosaCaricano()
    {
        {
            Database db(copia);
            // Each reference column is shifted by the same 1000 as the id it points to. The links
            // between rows stay whole, and only the ids differ from the original.
            db.esegui(QStringLiteral("UPDATE Zona_Mob_Cmd SET IDmob = IDmob + 1000"));
            db.esegui(QStringLiteral("UPDATE Zona_Mob_Chr SET IDmob = IDmob + 1000"));
            db.esegui(QStringLiteral("UPDATE Zona_Mob SET ID = ID + 1000"));
            // Object commands marked 'm' point at mob command ids, which is why they move together
            // with the shift of Zona_Mob_Cmd.ID on the next line.
            db.esegui(QStringLiteral("UPDATE Zona_Obj_Cmd SET IDobj = IDobj + 1000 WHERE \"From\" = 'm'"));
            db.esegui(QStringLiteral("UPDATE Zona_Mob_Cmd SET ID = ID + 1000"));
            db.commit();
        }
        // An empty result shows that reset rows are paired by what they load and never by their
        // ids.
        QCOMPARE(Righe(Confronta(ws->db(), copia)), QStringList());

        // Two identical object loads go into both files, so neither copy can be told apart by
        // content alone.
        for (const QString& f : {ws->db(), copia}) {
            Database db(f);
            for (int i = 0; i < 2; ++i)
                InserisciRiga(db, "Zona_Obj", {{"ZoneNumber", 13}, {"RoomVnum", 1300}, {"ObjVnum", 1300}, {"Max", 1}});
            db.commit();
        }
        {
            Database db(copia);
            // Only the later of the two rows changes in the copy. MAX(ID) picks the one stored
            // second.
            db.esegui(QStringLiteral("UPDATE Zona_Obj SET Max = 4 WHERE ID = (SELECT MAX(ID) FROM Zona_Obj)"));
            db.commit();
        }
        const QList<Differenza> d = Confronta(ws->db(), copia);
        // Pairing by stored order lets only the second row differ. A pairing by content alone
        // would be free to match the modified row with either of the two.
        QCOMPARE(Righe(d), (QStringList{QStringLiteral("13 caricamento 1300 modificato Max: 1 -> 4")}));
        // The description names the load and its place among equal rows, here the second one.
        QCOMPARE(d.at(0).descrizione, QStringLiteral("oggetto 1300 posizionato nella stanza 1300 (n. 2)"));
    }

    void fileNonLeggibile()
    {
        // The empty file is created fresh for this test, so it cannot be opened as a workspace.
        QFile vuoto(ws->percorso(QStringLiteral("vuoto.nolk")));
        QVERIFY(vuoto.open(QIODevice::WriteOnly));
        vuoto.close();
        const EsitoConfronto e = ConfrontaFile(ws->db(), vuoto.fileName(), std::nullopt);
        // The refusal names the file it could not read, and no difference is returned alongside
        // it.
        QVERIFY(e.rifiuto.contains(QStringLiteral("vuoto.nolk")));
        QVERIFY(e.differenze.isEmpty());
    }

    void righe_data()
    {
        QTest::addColumn<QString>("prima");
        QTest::addColumn<QString>("dopo");
        QTest::addColumn<QString>("atteso");  // = kept, - taken away, + added
        QTest::newRow("uguali") << "a\nb"
                                << "a\nb"
                                << "=a =b";
        QTest::newRow("riga cambiata") << "a\nb\nc"
                                       << "a\nB\nc"
                                       << "=a -b +B =c";
        QTest::newRow("riga aggiunta in mezzo") << "a\nc"
                                                << "a\nb\nc"
                                                << "=a +b =c";
        // An empty text still counts as one empty line. It is shown as "-" with no text, which
        // gives "- +x".
        QTest::newRow("da vuoto") << ""
                                  << "x"
                                  << "- +x";
        // A CR LF line end reads as a plain LF, so "a" on both sides counts as kept.
        QTest::newRow("fine riga CR LF") << "a\r\nb"
                                         << "a\nc"
                                         << "=a -b +c";
        // Two adjacent removed lines come out as two separate "-" entries between the kept lines.
        QTest::newRow("righe tolte") << "a\nb\nc\nd"
                                     << "a\nd"
                                     << "=a -b -c =d";
    }
    void righe()
    {
        QFETCH(QString, prima);
        QFETCH(QString, dopo);
        QFETCH(QString, atteso);
        QStringList visto;
        // Each line gets its sign, =, - or +, before its text, and the joined result is compared
        // with the expected column.
        for (const RigaConfrontata& r : ConfrontaRighe(prima, dopo))
            visto << (r.tipo == RigaConfrontata::Tipo::Uguale  ? u'='
                      : r.tipo == RigaConfrontata::Tipo::Tolta ? u'-'
                                                               : u'+') +
                         r.testo;
        QCOMPARE(visto.join(u' '), atteso);
    }
};

QTEST_GUILESS_MAIN(TestConfronto)
#include "test_confronto.moc"
