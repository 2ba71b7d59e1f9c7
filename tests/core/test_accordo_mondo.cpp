// The export writes only what the import reads back, and the import stores
// only what the export can write: one set of rules for both sides.
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/import/importa.h"

#include <sqlite3.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;

Q_DECLARE_METATYPE(nolk::TipoFileMondo)

namespace {

// Reads a fixture from the import fixtures folder and gives back an empty array when the file
// cannot be opened, so a missing fixture surfaces later as an import failure at the wrong line,
// not here.
QByteArray Fixture(const char* nome)
{
    // With LF line ends, which the readers take as well, so cases can be cut
    // out of them by line.
    QFile f(QStringLiteral(NOLK_FIXTURES_DIR "/import/") + QLatin1String(nome));
    // Turning CRLF into LF means the later split('\n') yields lines with no trailing '\r', so rows
    // can compare or replace whole lines such as "8 8 5 8 0 0".
    return f.open(QIODevice::ReadOnly) ? f.readAll().replace("\r\n", "\n") : QByteArray();
}

// Imports one world file held in memory into the database at percorsoDb and returns the outcome,
// with "prova" as the name passed along with the file.
EsitoImportazione Importa(TipoFileMondo tipo, const QByteArray& contenuto, const QString& percorsoDb)
{
    Database db(percorsoDb);
    // Stores mobs 1205 and 1206 in zone 12 before the import runs; the zone fixture's "M 0 1206 2
    // 1211" line names mob 1206.
    db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona) VALUES (1205, 12), (1206, 12)"));
    // A QBuffer over the bytes stands in for the file, so each case's edited content is imported
    // without being written to disk.
    QBuffer file;
    file.setData(contenuto);
    return ImportaFileMondo(tipo, file, QStringLiteral("prova"), db);
}

}  // namespace

class TestAccordoMondo : public QObject {
    Q_OBJECT
private slots:
    // Runtime registration of TipoFileMondo, alongside Q_DECLARE_METATYPE above, so the type can
    // be a column of the importazioneRifiuta data table.
    void initTestCase() { qRegisterMetaType<TipoFileMondo>(); }

    // Stored values the import would refuse: the export refuses them first,
    // naming the record and the field, and writes nothing.
    void esportazioneRifiuta_data()
    {
        // Each row applies raw SQL to the complete world, and the export must then report exactly
        // the single description in "problema".
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("problema");
        // char(13, 10) places a CRLF inside the stored percentages, between "50" and "25 12.5".
        QTest::newRow("a capo nelle percentuali")
            << "UPDATE Zona_Obj SET repop_percent = '50' || char(13, 10) || '25 12.5' WHERE Max = -100"
            << "Zona 12, Percentuali di repop: contiene un a capo";
        // The stored text still holds three numbers while quanti_parametri now says 2, so count
        // and text disagree.
        QTest::newRow("percentuali che non tornano") << "UPDATE Zona_Obj SET quanti_parametri = 2 WHERE Max = -100"
                                                     << "Zona 12, Percentuali di repop: \"50 25 12.5\" non sono 2 "
                                                        "numeri separati da un blank";
        // Appends a lone LF to the command letter, so the stored command is no longer the one
        // letter "H".
        QTest::newRow("a capo nel comando di un'opinione")
            << "UPDATE Zona_Mob_Chr SET Cmd = 'H' || char(10) WHERE Cmd = 'H'"
            << "Zona 12, Comando: \"H\n\" non e' uno dei comandi HF";
        // The program has a closing "|" line but does not begin with ">".
        QTest::newRow("mudprog senza >") << "UPDATE Room SET MUDprg = 'say ciao' || char(13, 10) || '|' "
                                            "WHERE Vnum = 1210"
                                         << "Stanza 1210, MUDProg: non inizia con \">\"";
        // The opposite case: it begins with ">" but has no final "|" line.
        QTest::newRow("mudprog senza |") << "UPDATE Room SET MUDprg = '>greet_prog 100~' WHERE Vnum = 1210"
                                         << "Stanza 1210, MUDProg: non termina con la sua unica riga \"|\"";
        // 4294967296 is 2^32, one past the top of the allowed range; that range admits both the
        // signed and the unsigned reading of 32 bits.
        QTest::newRow("flag oltre 32 bit") << "UPDATE Room SET RoomFlag = 4294967296 WHERE Vnum = 1210"
                                           << "Stanza 1210, Room.RoomFlag: il valore 4294967296 e' fuori "
                                              "dall'intervallo da -2147483648 a 4294967295";
        // 40000 exceeds 32767, the 16-bit ceiling named in the expected message.
        QTest::newRow("intero a 16 bit") << "UPDATE Mob SET HP = 40000 WHERE Vnum = 1205"
                                         << "Mob 1205, Mob.HP: il valore 40000 e' fuori dall'intervallo da -32768 "
                                            "a 32767";
        QTest::newRow("porta di un'altra zona fuori misura") << "UPDATE Zona_Door SET stato = 70000 WHERE stato = 2"
                                                             << "Zona 12, Zona_Door.stato: il valore 70000 e' fuori "
                                                                "dall'intervallo da -32768 a 32767";
        // The MUD server crashes on mob keywords this long.
        QTest::newRow("nomi del mob di 100 caratteri")
            << "UPDATE Mob SET Keywords = replace(hex(zeroblob(50)), '0', 'x') WHERE Vnum = 1205"
            << "Mob 1205, Nomi: ha 100 caratteri o piu'";
        // Sex -1 on its own is not refused here; only its pairing with resistances (Res = 8) is.
        QTest::newRow("sesso negativo con resistenze") << "UPDATE Mob SET Sex = -1, Res = 8 WHERE Vnum = 1205"
                                                       << "Mob 1205, Sesso: il valore -1 non si puo' scrivere insieme "
                                                          "alle resistenze";
        // Values the line cannot carry: the export refuses them instead of
        // writing what the reader would refuse, drop or read as a mark.
        QTest::newRow("settore negativo") << "UPDATE Room SET Sector = -1 WHERE Vnum = 1210"
                                          << "Stanza 1210, Room.Sector: il valore -1 e' fuori dall'intervallo da 0 a "
                                             "32767";
        // A teleport time below zero is refused, while 0 and above are written.
        QTest::newRow("teletrasporto che non scatta")
            << "UPDATE Room SET TlpTIme = -1 WHERE Vnum = 1211"
            << "Stanza 1211, Tempo del teletrasporto: il valore -1 non e' valido: il tempo di un teletrasporto va "
               "da 0 in su, altrimenti non scatta mai";
        // The shopkeeper must be a mob present in the database; vnum 0 is not.
        QTest::newRow("negoziante assente") << "UPDATE Shop SET VnumMob = 0 WHERE Vnum = 1200"
                                            << "Negozio 1200, Negoziante: il mob 0 non e' nel database";
        // Open1 must be an hour from 0 to 23, while valoriAlLimite shows Close1 = 24 going
        // through.
        QTest::newRow("ora oltre il giorno") << "UPDATE Shop SET Open1 = 24 WHERE Vnum = 1200"
                                             << "Negozio 1200, Shop.Open1: il valore 24 e' fuori dall'intervallo da 0 "
                                                "a 23";
        // hex(zeroblob(35000)) gives 35000 × 2 = 70000 characters with no break, one line longer
        // than the 65000 a file line may hold.
        QTest::newRow("parola piu' lunga di una riga")
            << "UPDATE Room SET Descr = replace(hex(zeroblob(35000)), '0', 'x') WHERE Vnum = 1210"
            << "Stanza 1210, Descrizione: ha una riga di 70000 caratteri, oltre il massimo di 65000 che una riga "
               "del file puo' contenere";
        // Nobody could name an object or a mob without keywords.
        QTest::newRow("nomi dell'oggetto vuoti") << "UPDATE Obj SET Keywords = '' WHERE Vnum = 1200"
                                                 << "Oggetto 1200, Nomi: e' vuoto: il MUD non saprebbe come chiamarlo";
        // A shop's sentence is named as the shop window names it.
        QTest::newRow("prima frase del negozio") << "UPDATE Shop SET Messaggio0 = 'Non ce l''ho~' WHERE Vnum = 1200"
                                                 << QString::fromUtf8(
                                                        "Negozio 1200, Se il negoziante non ha l'oggetto "
                                                        "richiesto dirà: contiene \"~\"");
        // char(0) places a NUL between "a" and "b" in the room title.
        QTest::newRow("NUL nel titolo") << "UPDATE Room SET Titolo = 'a' || char(0) || 'b' WHERE Vnum = 1210"
                                        << "Stanza 1210, Titolo: contiene il carattere NUL";
    }
    // Runs one refusal row against a fully populated world, exporting zone 12 into an empty
    // temporary folder.
    void esportazioneRifiuta()
    {
        QFETCH(QString, sql);
        QFETCH(QString, problema);
        const test::WorkspaceTest ws;
        test::RiempiMondoCompleto(ws.db());
        // The SQL must return an empty result here, so a statement that changed nothing cannot
        // pass as a refusal of the untouched world.
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), sql), QString());
        QTemporaryDir cartella;
        const EsitoEsportazione esito =
            EsportaMondo(ws.db(), AmbitoEsportazione::Zona(12), cartella.path(), QStringLiteral("area_12"));
        QCOMPARE(esito.stato, EsitoEsportazione::Stato::TestiNonValidi);
        QStringList problemi;
        for (const TestoNonValido& p : esito.problemi)
            problemi << p.descrizione();
        // Comparing as a list requires exactly one problem, not just one matching among several.
        QCOMPARE(problemi, QStringList{problema});
        // Hidden files count too, so a leftover partial or temporary file in the folder would fail
        // the case.
        QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Files the export would never write: refused at the offending line.
    void importazioneRifiuta_data()
    {
        // "riga" is the line the reader reports, counted from 1, and "motivo" its exact reason
        // text.
        QTest::addColumn<TipoFileMondo>("tipo");
        QTest::addColumn<QByteArray>("contenuto");
        QTest::addColumn<qint64>("riga");
        QTest::addColumn<QString>("motivo");
        const QByteArray zone = Fixture("zona12.zon");
        QTest::newRow("#12 ripetuto") << TipoFileMondo::Zone << QByteArray(zone).replace("#12\n", "#12\n#12\n")
                                      << qint64(2) << "Manca il carattere ~ alla fine del testo (Name)";
        // The P line put into a container is placed straight after an M line, with no load of
        // container 1231 before it to bind to.
        QTest::newRow("P dopo M") << TipoFileMondo::Zone
                                  << QByteArray(zone).replace("M 0 1206 2 1211\n", "M 0 1206 2 1211\nP 1 1232 1 1231\n")
                                  << qint64(13) << "Comando P senza un caricamento del contenitore 1231 a cui legarlo";
        // Line 4 of a mob is the first line of its long description.
        QList<QByteArray> mob = Fixture("zona12.mob").split('\n');
        mob[3].insert(3, '~');
        QTest::newRow("~ in mezzo a una riga") << TipoFileMondo::Mob << mob.join('\n') << qint64(4)
                                               << "Testo non valido (descrizione lunga): contiene \"~\"";
        QList<QByteArray> sesso = Fixture("zona12.mob").split('\n');
        // Only the third number of the matching line changes, from 5 to -1, on a line that sits at
        // 13 in the file.
        for (QByteArray& riga : sesso)
            if (riga == "8 8 5 8 0 0")
                riga = "8 8 -1 8 0 0";
        QTest::newRow("sesso negativo") << TipoFileMondo::Mob << sesso.join('\n') << qint64(13)
                                        << "Sesso -1 non valido per un mob con resistenze";
        QList<QByteArray> nomi = Fixture("zona12.mob").split('\n');
        nomi[1] = QByteArray(100, 'x') + '~';
        QTest::newRow("nomi del mob di 100 caratteri")
            << TipoFileMondo::Mob << nomi.join('\n') << qint64(2) << "Parole chiave di 100 caratteri: il massimo e' 99";
        QList<QByteArray> senzaNomi = Fixture("zona12.mob").split('\n');
        // Keywords made of a single blank before the ~ count as empty.
        senzaNomi[1] = " ~";
        QTest::newRow("nomi del mob vuoti") << TipoFileMondo::Mob << senzaNomi.join('\n') << qint64(2)
                                            << "Parole chiave vuote: il MUD non saprebbe come chiamare il mob";
        // The explicit length 11 keeps the embedded NUL; built from the literal alone, the array
        // would stop at "50 25 12".
        QTest::newRow("NUL nelle percentuali")
            << TipoFileMondo::Zone << QByteArray(zone).replace("50 25 12.5", QByteArray("50 25 12\0.5", 11))
            << qint64(11) << "Testo non valido (repop_percent): contiene il carattere NUL";
        QTest::newRow("NUL in un titolo")
            << TipoFileMondo::Stanze << QByteArray(Fixture("zona12.stn")).replace("~", QByteArray("\0~", 2))
            << qint64(2) << "Testo non valido (titolo): contiene il carattere NUL";
    }
    void importazioneRifiuta()
    {
        QFETCH(TipoFileMondo, tipo);
        QFETCH(QByteArray, contenuto);
        QFETCH(qint64, riga);
        QFETCH(QString, motivo);
        const test::WorkspaceTest ws;
        // The import runs against the fresh workspace database, where Importa adds mobs 1205 and
        // 1206 first.
        const EsitoImportazione e = Importa(tipo, contenuto, ws.db());
        // A failed result is expected to carry errore, which the next two lines dereference.
        QVERIFY(!e.riuscito());
        QCOMPARE(e.errore->motivo, motivo);
        QCOMPARE(e.errore->riga, riga);
    }

    // Values at the ends of what the line carries come back exactly: the
    // export writes them in a form the reader cannot mistake for a mark.
    void valoriAlLimite_data()
    {
        QTest::addColumn<QString>("sql");
        // vuota is a line followed by an empty line: "Una riga." then CRLF CRLF.
        QTest::addColumn<QString>("lettura");  // a SELECT of one value, the same before and after
        const QString vuota = QStringLiteral("'Una riga.' || char(13, 10) || char(13, 10)");
        // -1 is a value the export must write in a form the reader takes back as -1; Spec is set
        // to 0 together with it.
        QTest::newRow("Act1 -1") << "UPDATE Mob SET Act1 = -1, Spec = 0 WHERE Vnum = 1205"
                                 << "SELECT Act1 || ' ' || Spec FROM Mob WHERE Vnum = 1205";
        QTest::newRow("livello -1") << "UPDATE Mob SET livello = -1, Act2 = 0, Clan = 0 WHERE Vnum = 1205"
                                    << "SELECT livello FROM Mob WHERE Vnum = 1205";
        QTest::newRow("sesso 32764 con resistenze") << "UPDATE Mob SET Sex = 32764, Res = 8 WHERE Vnum = 1205"
                                                    << "SELECT Sex || ' ' || Res FROM Mob WHERE Vnum = 1205";
        // The concatenation reads "02423", so any of the three hours coming back different changes
        // the string.
        QTest::newRow("orari ai margini") << "UPDATE Shop SET Open1 = 0, Close1 = 24, Open2 = 23 WHERE Vnum = 1200"
                                          << "SELECT Open1 || Close1 || Open2 FROM Shop WHERE Vnum = 1200";
        QTest::newRow("descrizione con riga vuota finale") << "UPDATE Room SET Descr = " + vuota + " WHERE Vnum = 1210"
                                                           << "SELECT Descr FROM Room WHERE Vnum = 1210";
        QTest::newRow("uscita con riga vuota finale")
            << "UPDATE RoomExit SET Descr = " + vuota + " WHERE Vnum = 1210 AND Dir = 0"
            << "SELECT Descr FROM RoomExit WHERE Vnum = 1210 AND Dir = 0";
        // A description that is nothing but one empty line, the smallest case of a trailing empty
        // line.
        QTest::newRow("uscita di sola riga vuota")
            << "UPDATE RoomExit SET Descr = char(13, 10) WHERE Vnum = 1210 AND Dir = 0"
            << "SELECT Descr FROM RoomExit WHERE Vnum = 1210 AND Dir = 0";
        QTest::newRow("extradescrizione con riga vuota finale")
            << "UPDATE RoomDescr SET Testo = " + vuota + " WHERE Vnum = 1211"
            << "SELECT group_concat(Testo, '|') FROM RoomDescr WHERE Vnum = 1211";
        QTest::newRow("mob con riga vuota finale") << "UPDATE Mob SET Descr = " + vuota + " WHERE Vnum = 1205"
                                                   << "SELECT Descr FROM Mob WHERE Vnum = 1205";
    }
    // Round trip: export zone 12, import the files into a second workspace, compare the chosen
    // value, then export again and compare the files byte by byte.
    void valoriAlLimite()
    {
        QFETCH(QString, sql);
        QFETCH(QString, lettura);
        const test::WorkspaceTest ws;
        test::RiempiMondoCompleto(ws.db());
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), sql), QString());
        QTemporaryDir andata, ritorno;
        const AmbitoEsportazione zona = AmbitoEsportazione::Zona(12);
        const EsitoEsportazione prima = EsportaMondo(ws.db(), zona, andata.path(), QStringLiteral("a"));
        QCOMPARE(prima.stato, EsitoEsportazione::Stato::Riuscita);
        const test::WorkspaceTest copia;
        {
            Database db(copia.db());
            // The zone file is imported last, after the rooms, mobs, objects and shops are stored.
            for (TipoFileMondo tipo : {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                       TipoFileMondo::Negozi, TipoFileMondo::Zone}) {
                const EsitoImportazione e = ImportaFileMondo(
                    tipo, QDir(andata.path()).filePath(QStringLiteral("a") + EstensioneFileMondo(tipo)), db);
                // On failure the reader's reason is printed, or an empty text when no error object
                // was produced.
                QVERIFY2(e.riuscito(), qPrintable(e.errore ? e.errore->motivo : QString()));
            }
            // Commits the imports so the separate connections opened by valore below read them.
            db.commit();
        }
        // Each call opens its own connection on the given path and reads the single value of the
        // "lettura" SELECT as text.
        const auto valore = [&](const QString& percorso) {
            Database db(percorso);
            return db.valore(lettura).toString();
        };
        QCOMPARE(valore(copia.db()), valore(ws.db()));
        QCOMPARE(EsportaMondo(copia.db(), zona, ritorno.path(), QStringLiteral("a")).stato,
                 EsitoEsportazione::Stato::Riuscita);
        // The notes report (.txt) has no reader.
        for (const QString& f : QDir(andata.path()).entryList({QStringLiteral("a.???")}, QDir::Files)) {
            if (f.endsWith(QLatin1String(".txt")))
                continue;
            QVERIFY2(
                test::LeggiFile(QDir(andata.path()).filePath(f)) == test::LeggiFile(QDir(ritorno.path()).filePath(f)),
                qPrintable(f));
        }
    }

    // A worn object stored with a lower-case "e" keeps its wear position and
    // is written as "E", the letter the server and the reader know.
    void comandoMinuscolo()
    {
        const test::WorkspaceTest ws;
        test::RiempiMondoCompleto(ws.db());
        // Only the letter's case changes, on every worn-object command of zone 12.
        QCOMPARE(test::EseguiSqlGrezzo(ws.db(), QStringLiteral("UPDATE Zona_Mob_Cmd SET Cmd = 'e' WHERE Cmd = 'E'")),
                 QString());
        QTemporaryDir cartella;
        QCOMPARE(EsportaMondo(ws.db(), AmbitoEsportazione::Zona(12), cartella.path(), QStringLiteral("a")).stato,
                 EsitoEsportazione::Stato::Riuscita);
        QFile f(QDir(cartella.path()).filePath(QStringLiteral("a.zon")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // CRLF on both sides requires the whole E line, with its numbers as stored, written on a
        // line of its own.
        QVERIFY2(f.readAll().contains("\r\nE 1 1201 -100 16 2 50 25\r\n"), "manca la riga E");
    }

    // A commit the database refuses (another connection is reading) rolls the
    // action back and says so: nothing of it is kept, and it is not reported
    // as saved.
    void commitRifiutato()
    {
        const test::WorkspaceTest ws;
        // A second connection, opened directly through SQLite, outside Database.
        sqlite3* lettore = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(ws.db()).constData(), &lettore), SQLITE_OK);
        {
            Database db(ws.db());
            db.esegui(QStringLiteral("INSERT INTO Zona (Number, Name) VALUES (7, 'sette')"));
            // The reader's transaction stays open after its SELECT, and the commit below must be
            // refused while it does.
            QCOMPARE(sqlite3_exec(lettore, "BEGIN; SELECT COUNT(*) FROM Zona;", nullptr, nullptr, nullptr), SQLITE_OK);
            // The inner scope ends with that Database gone after the refused commit, before the
            // reader lets go.
            QVERIFY_THROWS_EXCEPTION(DbError, db.commit());
        }
        // Ends the read transaction and closes the reader so the check below sees the committed
        // state of the file.
        sqlite3_exec(lettore, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(lettore);
        Database db(ws.db());
        // Zone 7 must be absent: the refused commit kept none of the insert.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona WHERE Number = 7")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAccordoMondo)
#include "test_accordo_mondo.moc"
