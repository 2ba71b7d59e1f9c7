// The workspace database: template, shared lookups and creation operations.
#include "cli/comandi.h"
#include "mobs/mob.h"
#include "objects/oggetti.h"
#include "search/indice.h"
#include "shops/negozi.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/ricerche.h"
#include "store/verifica.h"
#include "support/workspace.h"
#include "vocab/testo.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;
using Intervalli = QList<QPair<int, int>>;

// Each slot opens its own Database, and most build it on a fresh test::WorkspaceTest, so no slot
// sees rows left by another.
class TestStore : public QObject {
    Q_OBJECT

    static void zona(Database& db, qint64 numero, qint64 low, qint64 high)
    {
        // Adds a zone that has only a number, a vnum range and a placeholder name; every other
        // Zona column keeps its default. The values are bound as parameters and are not spliced
        // into the SQL.
        db.esegui(QStringLiteral("INSERT INTO Zona (Number, VnumLow, VnumHigh, Name) VALUES (?, ?, ?, 'z')"),
                  {numero, low, high});
    }

private slots:
    void creaDatabaseScriveLoSchemaCompleto()
    {
        // The temporary directory and the database created in it are deleted when the slot
        // returns.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("x.mdb"));
        QString o, e;
        QTextStream out(&o), err(&e);
        // Exit code 0 means the command wrote the file; the two streams only collect its text.
        QCOMPARE(cli::Esegui({QStringLiteral("crea-database"), file}, out, err), 0);

        // Every table with exactly its columns, in order.
        const QMap<QString, QString> attese{
            {"NolkEditor", "ID Version"},
            {"Zona",
             "ID Number VnumLow VnumHigh Name Author Email Difficulty NDifficulty MobOutRange Max_Access_Lvl Civilized "
             "ResetTime ResetMode WldNum WldX WldY WldZ Corretto"},
            {"Spell", "ID Numero Spell Bacchetta Bastone Pergamena Pozione Unguento"},
            {"Room",
             "ID Vnum Zona Titolo Descr Sector RoomFlag RoomFlag2 TlpOn tlpflag TlpTIme TlpVnum TlpCount RiverSpeed "
             "RiverDir tunnel Spec Param1 Param2 Param3 Param4 MUDprg Note Corretto"},
            {"RoomExit",
             "ID Vnum Dir VnumExit Normale DoorFlag VnumKey Keywords Descr Command WldNumber WldX WldY WldZ"},
            {"RoomDescr", "ID Vnum Keywords Testo Tipo"},
            {"RoomSP", "ID Numero Nome Descrizione"},
            {"Zona_Door", "ID ZoneNumber RoomVnum Exit stato"},
            {"MappaPosizione", "Vnum X Y Livello"},
            {"Mob",
             "ID Vnum Zona Keywords Short Long Descr All Act1 Act2 Flag Flag2 Res Imm Sus livello Attacchi Thac0 AC HP "
             "Gold Exp Ndadi Fdadi Bdadi Race Sex Pos DefPos Rumor Vicino Lontano Clan Spec Param1 Param2 Param3 "
             "Param4 MUDprg Corretto"},
            {"MobSP", "ID Numero Nome Descrizione"},
            {"Zona_Mob", "ID ZoneNumber RoomVnum MobVnum Max"},
            {"Zona_Mob_Cmd", "ID IDmob Cmd ObjVnum EqPos Max quanti_parametri repop_percent"},
            {"Zona_Mob_Chr", "ID IDmob Cmd Field Operator"},
            {"Obj",
             "ID Vnum Zone Keywords Short Long Action Type Flag Proprieta2 Wear Val1 Val2 Val3 Val4 Peso Tendenza_peso "
             "Costo Affitto LivelloMin LivelloMax Durata Sex TipoMetallo QuantitaMetallo Apply1 Apply2 Apply3 Apply4 "
             "Apply5 Mod1 Mod2 Mod3 Mod4 Mod5 SpecProc Param1 Param2 Param3 Param4 MUDprg Corretto livello StatArmor "
             "StatDanno StatColpire"},
            {"ObjDescr", "ID Vnum Keywords Testo Tipo"},
            {"ObjSP", "ID Numero Nome Descrizione"},
            {"Zona_Obj", "ID ZoneNumber ObjVnum RoomVnum Max MaxRoom quanti_parametri repop_percent"},
            {"Zona_Obj_Cmd", "ID From IDobj ObjVnum ContenitoreVnum Max quanti_parametri repop_percent"},
            {"Cronologia", "ID Quando Etichetta Annullata Dimensione Modifiche"},
            {"Shop",
             "ID Vnum Zona Vendo0 Vendo1 Vendo2 Vendo3 Vendo4 Compro0 Compro1 Compro2 Compro3 Compro4 Magg Rid "
             "Messaggio0 Messaggio1 Messaggio2 Messaggio3 Messaggio4 Messaggio5 Messaggio6 Tempra1 Tempra2 VnumMob "
             "VnumRoom Open1 Close1 Open2 Close2 Inventario Corretto"},
        };
        Database db(file);
        QStringList tabelle;
        // sqlite_sequence is left out because SQLite makes it on its own for AUTOINCREMENT tables,
        // so it is not part of the expected schema.
        Query q = db.esegui(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"));
        // Tables for which OggettoIndiceRicerca is true are skipped here; their presence is
        // checked separately through IndiceRicercaPresente.
        while (q.next())
            if (!OggettoIndiceRicerca(q.testo(0)))
                tabelle << q.testo(0);
        // A set comparison fails on a missing table and on an extra one alike, but it ignores
        // column order; the loop below checks that order.
        QCOMPARE(QSet<QString>(tabelle.begin(), tabelle.end()), QSet<QString>(attese.keyBegin(), attese.keyEnd()));
        QVERIFY(IndiceRicercaPresente(db));
        // Joining with single spaces makes the check exact: a renamed, missing, extra or reordered
        // column changes the string.
        for (auto it = attese.begin(); it != attese.end(); ++it)
            QCOMPARE(CampiTabella(db, it.key()).join(u' '), it.value());

        QCOMPARE(db.valore(QStringLiteral("SELECT Version FROM NolkEditor")).toString(), QStringLiteral("2027"));
        // The new file must arrive seeded with spells, and each of the five usage flag columns
        // must hold at least one 'y'.
        QVERIFY(db.valore(QStringLiteral("SELECT COUNT(*) FROM Spell")).toInt() >= 80);
        for (const char* flag : {"Bacchetta", "Bastone", "Pergamena", "Pozione", "Unguento"})
            QVERIFY2(db.valore(QStringLiteral("SELECT COUNT(*) FROM Spell WHERE %1 = 'y'").arg(QLatin1String(flag)))
                             .toInt() > 0,
                     flag);
        // Each of the three special-procedure tables must be seeded with at least fifteen rows,
        // including the two reserved descriptions.
        for (const char* t : {"RoomSP", "MobSP", "ObjSP"}) {
            const QString tab = QLatin1String(t);
            QVERIFY(db.valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tab)).toInt() >= 15);
            QVERIFY(
                db.valore(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Descrizione = 'Riservata'").arg(tab)).toInt() >
                0);
            QVERIFY(
                db.valore(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Descrizione = 'SOLO PER IMMORTALI'").arg(tab))
                    .toInt() > 0);
        }
    }

    void creaDatabaseUsoErrato()
    {
        QString o, e;
        QTextStream out(&o), err(&e);
        // A missing file argument and an unknown command both give exit code 2; a path in a
        // directory that does not exist gives 1. The same streams are reused because only exit
        // codes are checked.
        QCOMPARE(cli::Esegui({QStringLiteral("crea-database")}, out, err), 2);
        QCOMPARE(cli::Esegui({QStringLiteral("crea-database"), QStringLiteral("/nonesiste/dir/x.mdb")}, out, err), 1);
        QCOMPARE(cli::Esegui({QStringLiteral("boh")}, out, err), 2);
    }

    void descrizioni()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        // The doubled quote is SQL escaping, so the stored title is L'antro.
        db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Titolo) VALUES (1203, 'L''antro')"));
        db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Short) VALUES (1203, 'un goblin')"));
        db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Short, Type) VALUES (1204, 'una borsa', 15)"));
        // Each lookup formats as "vnum - text". A vnum that is absent from its own table falls
        // back to "<kind> extra database". Vnum 1203 exists as a room and a mob but not as an
        // object, which shows that each lookup reads only its own table.
        QCOMPARE(DescrizioneStanza(db, 1203), QStringLiteral("1203 - L'antro"));
        QCOMPARE(DescrizioneStanza(db, 3050), QStringLiteral("3050 - Room extra database"));
        QCOMPARE(DescrizioneMob(db, 1203), QStringLiteral("1203 - un goblin"));
        QCOMPARE(DescrizioneMob(db, 1204), QStringLiteral("1204 - Mob extra database"));
        QCOMPARE(DescrizioneOggetto(db, 1204), QStringLiteral("1204 - una borsa"));
        QCOMPARE(DescrizioneOggetto(db, 1203), QStringLiteral("1203 - Obj extra database"));
        // Type 15 counts as a container here. A vnum with no object row, such as 1203, is reported
        // as not a container.
        QVERIFY(OggettoContenitore(db, 1204));
        QVERIFY(!OggettoContenitore(db, 1203));
    }

    void nomeIncantesimo()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        // A Spell row numbered 0 is inserted, yet number 0 still gives "NESSUNO", so 0 is answered
        // without reading the table. An unknown number gives "VALORE ERRATO".
        db.esegui(QStringLiteral("INSERT INTO Spell (Numero, Spell) VALUES (0, 'zero')"));
        QCOMPARE(NomeIncantesimo(db, 0), QStringLiteral("NESSUNO"));
        QCOMPARE(NomeIncantesimo(db, 99999), QStringLiteral("VALORE ERRATO"));
        // Spell 1 comes from the seeded table, so the expected name is read back from it and not
        // written literally.
        const QString primo = db.valore(QStringLiteral("SELECT Spell FROM Spell WHERE Numero = 1")).toString();
        QVERIFY(!primo.isEmpty());
        QCOMPARE(NomeIncantesimo(db, 1), primo);
    }

    void primoVnumLibero()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        zona(db, 12, 1200, 1299);
        zona(db, 0, 0, 99);
        // An empty zone yields its VnumLow.
        QCOMPARE(PrimoVnumLibero(db, QStringLiteral("Room"), 12), 1200);
        // A zone starting at 0 never hands out vnum 0.
        QCOMPARE(PrimoVnumLibero(db, QStringLiteral("Room"), 0), 1);
        // With 1200, 1201 and 1203 taken, the first gap is 1202. The kind names below are written
        // in capitals, so the lookup ignores case.
        db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona) VALUES (1200, 12), (1201, 12), (1203, 12)"));
        QCOMPARE(PrimoVnumLibero(db, QStringLiteral("ROOM"), 12), 1202);
        // Each kind has its own vnum space.
        QCOMPARE(PrimoVnumLibero(db, QStringLiteral("MOB"), 12), 1200);
        // A full zone gets the first vnum above its range.
        Query ins = db.prepara(QStringLiteral("INSERT INTO Obj (Vnum, Zone) VALUES (?, 12)"));
        for (int v = 1200; v <= 1299; ++v)
            db.esegui(ins, {v});
        QCOMPARE(PrimoVnumLibero(db, QStringLiteral("OBJ"), 12), 1300);
        // An unknown table name must make the call throw DbError; the text must never be run as
        // SQL.
        QVERIFY_THROWS_EXCEPTION(DbError, PrimoVnumLibero(db, QStringLiteral("Room; DROP TABLE Room"), 12));
    }

    // Full zones followed by more full zones: the search skips whole spans
    // and must still land on the first hole above them.
    void primoVnumLiberoOltreLeZonePiene_data()
    {
        // Each pair is an inclusive range of taken vnums. Pairs that overlap or are unsorted are
        // not used.
        QTest::addColumn<Intervalli>("occupati");  // inclusive ranges of used vnums
        QTest::addColumn<int>("atteso");
        QTest::newRow("dopo la zona") << Intervalli{{1200, 1299}} << 1300;
        QTest::newRow("buco nella zona sopra") << Intervalli{{1200, 1340}, {1342, 1500}} << 1341;
        QTest::newRow("buco lontano") << Intervalli{{1200, 1999}, {2001, 9000}} << 2000;
        QTest::newRow("fine di un blocco") << Intervalli{{1200, 1427}} << 1428;
        QTest::newRow("buco all'inizio di un blocco") << Intervalli{{1200, 1299}, {1301, 1600}} << 1300;
        // All of 1200..40000 is taken, so the first free vnum is 40001, far above the zone's
        // VnumHigh of 1299.
        QTest::newRow("tutto pieno per migliaia") << Intervalli{{1200, 40000}} << 40001;
    }
    void primoVnumLiberoOltreLeZonePiene()
    {
        QFETCH(Intervalli, occupati);
        QFETCH(int, atteso);
        test::WorkspaceTest ws;
        Database db(ws.db());
        zona(db, 12, 1200, 1299);
        // The rooms are inserted with no Zona value. A vnum therefore counts as taken no matter
        // which zone owns the row.
        Query ins = db.prepara(QStringLiteral("INSERT INTO Room (Vnum) VALUES (?)"));
        for (const auto& [da, a] : occupati)
            for (int v = da; v <= a; ++v)
                db.esegui(ins, {v});
        QCOMPARE(PrimoVnumLibero(db, QStringLiteral("Room"), 12), atteso);
    }

    void contaElementi()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        zona(db, 12, 1200, 1299);
        zona(db, 13, 1300, 1399);
        // Obj stores its zone in the Zone column, while Room and Shop use Zona; the counts below
        // must follow that difference.
        db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone) VALUES (1200, 12), (1201, 12), (1300, 13)"));
        db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona) VALUES (1200, 12), (1300, 13), (1301, 13)"));
        db.esegui(QStringLiteral("INSERT INTO Shop (Vnum, Zona) VALUES (1300, 13)"));
        // Kind names match in any case. Rows of another zone are not counted: the shop in zone 13
        // leaves zone 12 at 0.
        QCOMPARE(ContaElementi(db, QStringLiteral("OBJ"), 12), 2);
        QCOMPARE(ContaElementi(db, QStringLiteral("room"), 13), 2);
        QCOMPARE(ContaElementi(db, QStringLiteral("Mob"), 12), 0);
        QCOMPARE(ContaElementi(db, QStringLiteral("shop"), 12), 0);
        QCOMPARE(ContaElementi(db, QStringLiteral("zona"), 12), 2);
    }

    // A zone whose hundred vnums are used (by its own elements or another
    // zone's) refuses a new element of that kind, names its range and
    // writes nothing; the other kinds still have room.
    void zonaPiena_data()
    {
        QTest::addColumn<QString>("tabella");
        QTest::addColumn<QString>("elemento");
        // The crea column picks the branch of the switch in zonaPiena, and elemento is the word
        // the full-zone message must contain.
        QTest::addColumn<int>("crea");
        QTest::newRow("stanza") << "Room"
                                << "una nuova stanza" << 0;
        QTest::newRow("mob") << "Mob"
                             << "un nuovo mob" << 1;
        QTest::newRow("mob duplicato") << "Mob"
                                       << "un nuovo mob" << 2;
        QTest::newRow("oggetto") << "Obj"
                                 << "un nuovo oggetto" << 3;
        QTest::newRow("oggetto duplicato") << "Obj"
                                           << "un nuovo oggetto" << 4;
        QTest::newRow("negozio") << "Shop"
                                 << "un nuovo negozio" << 5;
    }
    void zonaPiena()
    {
        QFETCH(QString, tabella);
        QFETCH(QString, elemento);
        QFETCH(int, crea);
        test::WorkspaceTest ws;
        Database db(ws.db());
        zona(db, 12, 1200, 1299);
        zona(db, 13, 1300, 1399);
        // The column name comes from the schema: Obj alone calls its zone column Zone.
        const QString colonnaZona = tabella == QLatin1String("Obj") ? QStringLiteral("Zone") : QStringLiteral("Zona");
        // The table name is quoted because it comes from the data rows.
        Query ins = db.prepara(QStringLiteral("INSERT INTO \"%1\" (Vnum, %2) VALUES (?, ?)").arg(tabella, colonnaZona));
        // Vnums 1200..1289 go to zone 12 and 1290..1299 to zone 13. Zone 12's range is still full,
        // which shows that another zone's rows also use up its vnums.
        for (int v = 1200; v <= 1299; ++v)
            db.esegui(ins, {v, v < 1290 ? 12 : 13});
        // The row count is read again after the attempt to prove that a refused creation wrote
        // nothing.
        const auto righe = [&] {
            return db.valore(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabella)).toLongLong();
        };
        QVERIFY(!VnumLiberoNellaZona(db, tabella, 12));
        // The optional starts engaged at 0, so a crea value with no matching case would fail the
        // check that follows.
        std::optional<qint64> creato = 0;
        switch (crea) {
            case 0:
                creato = NuovaStanza(db, 12, false);
                break;
            case 1:
                creato = NuovoMob(db, 12);
                break;
            case 2:
                // A duplicate of the mob at 1200 in the full zone must also be refused.
                creato = DuplicaMob(db, *TrovaMob(db, 1200));
                break;
            case 3:
                creato = NuovoOggetto(db, 12);
                break;
            case 4:
                creato = DuplicaOggetto(db, *TrovaOggetto(db, 1200));
                break;
            case 5:
                creato = ShopVuoto(db, 12);
                break;
        }
        QVERIFY(!creato);
        // Exactly the hundred rows from the loop remain.
        QCOMPARE(righe(), 100);
        QCOMPARE(MessaggioZonaPiena(db, tabella, 12),
                 QStringLiteral("La zona 12 non ha vnum liberi per %1: 1200-1299 sono tutti usati.").arg(elemento));
        // One vnum freed is the one taken.
        db.esegui(QStringLiteral("DELETE FROM \"%1\" WHERE Vnum = 1242").arg(tabella));
        QCOMPARE(VnumLiberoNellaZona(db, tabella, 12), std::optional<qint64>(1242));
        QCOMPARE(VnumLiberoNellaZona(db, QString::fromLatin1(tabella == QLatin1String("Room") ? "Mob" : "Room"), 12),
                 std::optional<qint64>(1200));
    }

    void creazioni()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        zona(db, 12, 1200, 1299);

        // With true the given values {3, 256, 1, 4} are not used: sector, flags and tunnel are all
        // stored as 0, and the row gets the placeholder title and description.
        QCOMPARE(NuovaStanza(db, 12, true, {3, 256, 1, 4}).value(), 1200);
        Query r = db.esegui(QStringLiteral("SELECT * FROM Room WHERE Vnum = 1200"));
        QVERIFY(r.next());
        QCOMPARE(testo(r, "Titolo"), QStringLiteral("Inserire il titolo"));
        QCOMPARE(testo(r, "Descr"), QStringLiteral("   In questo spazio va inserita la descrizione della stanza."));
        QCOMPARE(intero(r, "Sector"), 0);
        QCOMPARE(intero(r, "RoomFlag"), 0);
        QCOMPARE(intero(r, "tunnel"), 0);
        QCOMPARE(intero(r, "Zona"), 12);

        // A later room copies the room on screen; the tunnel only with its bit.
        const qint64 flag = (qint64(1) << 31) + 256;
        // Both later rooms are created with false and copy the given values. The first has bit 8
        // set and keeps tunnel 4; the second has flag 1, bit 8 clear, and gets tunnel 0.
        QCOMPARE(NuovaStanza(db, 12, false, {3, flag, 1, 4}).value(), 1201);
        QCOMPARE(NuovaStanza(db, 12, false, {3, 1, 1, 4}).value(), 1202);
        r = db.esegui(QStringLiteral("SELECT Vnum, Sector, RoomFlag, RoomFlag2, tunnel FROM Room ORDER BY Vnum"));
        // The first next() lands on 1200 and the second on 1201, the room that carries the bit-31
        // flag.
        QVERIFY(r.next() && r.next());
        QCOMPARE(intero(r, "RoomFlag"), flag);
        QVERIFY(BitImpostato(intero(r, "RoomFlag"), 8));
        QVERIFY(BitImpostato(intero(r, "RoomFlag"), 31));
        QCOMPARE(intero(r, "tunnel"), 4);
        QVERIFY(r.next());
        QCOMPARE(intero(r, "tunnel"), 0);
        QCOMPARE(intero(r, "Sector"), 3);

        // Mob and Obj have their own vnum spaces, so each also starts at 1200 even though room
        // 1200 exists.
        QCOMPARE(NuovoMob(db, 12).value(), 1200);
        Query m = db.esegui(QStringLiteral("SELECT * FROM Mob WHERE Vnum = 1200"));
        QVERIFY(m.next());
        QCOMPARE(testo(m, "Keywords"), QStringLiteral("mob"));
        QCOMPARE(testo(m, "Descr"), QStringLiteral("E' un povero mob ancora non definito.\r\n"));
        // The four fields are packed as digits, giving 1181: Ndadi 1, Fdadi 1, Pos 8, Race 1. The
        // packing only works while each field is a single digit.
        QCOMPARE(intero(m, "Ndadi") * 1000 + intero(m, "Fdadi") * 100 + intero(m, "Pos") * 10 + intero(m, "Race"),
                 1000 + 100 + 80 + 1);
        QCOMPARE(intero(m, "livello"), 0);

        QCOMPARE(NuovoOggetto(db, 12).value(), 1200);
        Query o = db.esegui(QStringLiteral("SELECT * FROM Obj WHERE Vnum = 1200"));
        QVERIFY(o.next());
        QCOMPARE(testo(o, "Short"), QStringLiteral("un semplice oggetto"));
        QCOMPARE(intero(o, "Wear"), 1);
        QCOMPARE(intero(o, "LivelloMin"), 1);
        QCOMPARE(intero(o, "LivelloMax"), 50);
        QCOMPARE(intero(o, "Type") + intero(o, "Flag") + intero(o, "Costo") + intero(o, "Peso"), 0);
    }

    // A copy made while another action is writing holds what was committed
    // and nothing of the rest, and replaces the destination whole; a failed
    // copy leaves the destination as it was.
    void copiaDiUnDatabaseVivo()
    {
        test::WorkspaceTest ws;
        {
            Database db(ws.db());
            zona(db, 12, 1200, 1299);
            // The zone 12 row is committed and the connection closed before the copy starts.
            db.commit();
        }
        const QString copia = ws.percorso(QStringLiteral("db/copia.mdb"));
        // The destination is first filled with unrelated bytes so the copy can be shown to replace
        // the file whole.
        QFile vecchia(copia);
        QVERIFY(vecchia.open(QIODevice::WriteOnly));
        vecchia.write("vecchio contenuto");
        vecchia.close();
        {
            Database inCorso(ws.db());
            // inCorso holds this insert uncommitted while CopiaDatabase reads the same file. It is
            // destroyed at the closing brace without a commit.
            zona(inCorso, 13, 1300, 1399);  // not committed while the copy runs
            CopiaDatabase(ws.db(), copia);
        }
        QVERIFY(!VerificaWorkspace(copia));
        Database db(copia);
        // group_concat lists every zone number in the copy, so "12" alone shows that the
        // uncommitted zone 13 was left out.
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(Number) FROM Zona")).toString(), QStringLiteral("12"));
        QFile f(copia);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The copy's bytes are kept so they can be compared after a copy from a file that does not
        // exist.
        const QByteArray prima = f.readAll();
        QVERIFY_THROWS_EXCEPTION(DbError, CopiaDatabase(ws.percorso(QStringLiteral("db/assente.mdb")), copia));
        f.seek(0);
        QCOMPARE(f.readAll(), prima);
    }

    void valoriLimiteSopravvivono()
    {
        test::WorkspaceTest ws;
        {
            Database db(ws.db());
            // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value. It must come back as the
            // same qint64 after a reopen. The apostrophe in the title passes through a bound
            // parameter.
            db.esegui(QStringLiteral("INSERT INTO Room (Vnum, Titolo, RoomFlag) VALUES (?, ?, ?)"),
                      {1, QStringLiteral("L'antro"), 4294967295LL});
            db.commit();
        }
        Database db(ws.db());
        Query q = db.esegui(QStringLiteral("SELECT Titolo, RoomFlag FROM Room"));
        QVERIFY(q.next());
        QCOMPARE(testo(q, "Titolo"), QStringLiteral("L'antro"));
        QCOMPARE(intero(q, "RoomFlag"), 4294967295LL);
    }

    void azioneSenzaCommitNonScriveNulla()
    {
        test::WorkspaceTest ws;
        {
            Database db(ws.db());
            // No commit precedes the end of this scope, so the insert must be gone when the file
            // is opened again.
            db.esegui(QStringLiteral("INSERT INTO Zona (Number) VALUES (5)"));
        }
        Database db(ws.db());
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona")).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, db.esegui(QStringLiteral("SELECT * FROM Nessuna")));
        // Opening a file that does not exist throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, Database(ws.percorso(QStringLiteral("db/manca.mdb"))));
    }

    void modificaCampiTabella()
    {
        test::WorkspaceTest ws;
        Database db(ws.db());
        // The table name matches in any case. APPEND adds the column with the given type and size,
        // and DELETE removes it.
        QVERIFY(ModificaCampiTabella(db, QStringLiteral("OBJ"), QStringLiteral("APPEND"), QStringLiteral("StatExtra"),
                                     QStringLiteral("single"), 4));
        QVERIFY(CampiTabella(db, QStringLiteral("Obj")).contains(QStringLiteral("StatExtra")));
        QVERIFY(ModificaCampiTabella(db, QStringLiteral("Obj"), QStringLiteral("DELETE"), QStringLiteral("StatExtra"),
                                     {}, 0));
        QVERIFY(!CampiTabella(db, QStringLiteral("Obj")).contains(QStringLiteral("StatExtra")));
        // False comes back for an unknown table, and for a column name that holds a double quote,
        // a character that could end a quoted identifier.
        QVERIFY(!ModificaCampiTabella(db, QStringLiteral("Nessuna"), QStringLiteral("APPEND"), QStringLiteral("X"),
                                      QStringLiteral("long"), 4));
        QVERIFY(!ModificaCampiTabella(db, QStringLiteral("Obj"), QStringLiteral("APPEND"), QStringLiteral("a\"b"),
                                      QStringLiteral("long"), 4));
    }

    // A failed statement is told by what went wrong with the data or the
    // file, never by the statement itself, which the user would see.
    void erroreSenzaIstruzione()
    {
        const test::WorkspaceTest ws;
        Database db(ws.db());
        // The second insert reuses Number 7; the test expects the store to reject it.
        db.esegui(QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (7, 'sette')"));
        try {
            db.esegui(QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (7, 'ancora sette')"));
            QFAIL("a second zone 7 was stored");
        } catch (const DbError& e) {
            // The message must name the UNIQUE failure but must not contain the statement text,
            // which is why INSERT must not appear.
            QVERIFY2(e.messaggio().contains(QLatin1String("UNIQUE")), qPrintable(e.messaggio()));
            QVERIFY2(!e.messaggio().contains(QLatin1String("INSERT")), qPrintable(e.messaggio()));
        }
    }
};

// Runs the slots with a non-GUI application object.
QTEST_GUILESS_MAIN(TestStore)
#include "test_store.moc"
