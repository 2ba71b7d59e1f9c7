// The six world files of the complete fixture, compared byte for byte.

#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/filemondo.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace nolk;

Q_DECLARE_METATYPE(nolk::TipoFileMondo)

namespace {

// Builds the expected bytes. Every line, the last included, ends in CR LF, and the text is encoded
// in the Windows-1252 code page.
QByteArray Cp1252(const QStringList& righe)
{
    QString testo;
    for (const QString& r : righe)
        testo += r + QStringLiteral("\r\n");
    QStringEncoder e("windows-1252");
    return e.encode(testo);
}

// Reverses Cp1252. Only one empty piece is dropped: the one after the final CR LF. So a file
// ending in an empty line, such as the notes, keeps that line. For example, "a\r\n\r\n" gives
// {"a", ""}.
QStringList Righe(const QByteArray& byte)
{
    QStringDecoder d("windows-1252");
    QString testo = d.decode(byte);
    QStringList r = testo.split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// Makes a list of the same line repeated, used for runs of zero fields and for blank shop
// messages.
QStringList Ripeti(const QString& riga, int volte)
{
    return QStringList(volte, riga);
}

// --- expected files, zone by zone ---------------------------------------

QStringList Zona12()
{
    // The header of zone 12, then its reset lines in stored order, then the closing "S".
    return {"#12",
            "La foresta di Sabbiella~",
            "Tevrin, Nolk~",
            "Media~",
            "3 0 50 1 30 2 ",
            "M 0 1205 1 1210",
            "H 1 2 1",
            "F 1 5 -500",
            "G 1 1202 1",
            "P 1 1201 2 1202",
            "E 1 1201 -100 16 2 50 25",
            "M 0 1203 3 1211",
            "O 0 1202 1 1210 1",
            "P 1 1200 -100 1202 1 75",
            "P 1 1201 5 1202",
            "O 0 1201 -100 1211 1 3 50 25 12.5",
            "D 0 1210 2 1",
            "D 0 1210 0 2",
            "D 0 1211 1 0",
            "S"};
}

QStringList Zona13()
{
    return {"#13", "Le paludi~", "Nolk~", "Difficile (+)~", "5 1 -1 0 15 1 0 0 0 2", "S"};
}

QStringList Stanze12()
{
    // Rooms 1210 to 1213 of the fixture. They include exits, extra descriptions, a program block
    // closed by "|", accented text and the unsigned value 4294967295.
    return {"#1210",
            "La radura~",
            "   Una radura tranquilla.",
            "~",
            "12 0 1",
            "D0",
            "Una porta di legno.",
            "~",
            "porta legno~",
            "3 1203 1211 0",
            "D2",
            "~",
            "~",
            "0 0 -1 0",
            "S",
            "#1211",
            QString::fromUtf8("Il sentiero è àrido~"),
            "$c0009Il sentiero si snoda tra gli alberi secolari della foresta, e la luce filtra piano",
            QString::fromUtf8("tra le fronde più alte."),
            "Un cartello indica la via.",
            "~",
            "-1 12 5 0 -1 10 1250 2 3 0",
            "P2 2",
            "D1",
            "~",
            "~",
            "0 0 -2 3 10 20 0 1",
            "D3",
            "~",
            "varco~",
            "0 0 -2 3 11 20 224",
            "E",
            "cartello~",
            "Il cartello dice: benvenuti.",
            "~",
            "F",
            "scritta tilde~",
            "Una scritta ~ strana.",
            "}",
            "S",
            ">greet_prog 100~",
            "|",
            "#1212",
            "La riva del fiume~",
            "",
            "~",
            "-1 12 -1 1 2 0 0 12 4294967295 -1 5 1210 1 7 50 1 2",
            "S",
            "#1213",
            "Sott'acqua~",
            "Acqua scura.",
            "",
            "Alghe.",
            "~",
            "12 256 9 0 5 3",
            "S"};
}

QStringList Stanze13()
{
    return {"#1300", "Palude~", "Fango.", "~", "13 0 3", "D5", "~", "~", "0 0 1210 0", "S"};
}

// The lines a mob gets from default text: vnum, keywords, short name and two descriptions, each
// text closed by "~". Callers add the numeric lines.
QStringList MobNuovo(int vnum)
{
    return {"#" + QString::number(vnum),
            "mob~",
            "un semplice mob~",
            "Vedi un mob che attende di essere impostato.",
            "~",
            "E' un povero mob ancora non definito.",
            "~"};
}

// Mobs 1200 to 1205 in vnum order. 1203 carries two sound texts, and 1205 uses the longer numeric
// form followed by a program.
QStringList Mob12()
{
    QStringList r;
    r << MobNuovo(1200) << "0 0 0 N"
      << "0 0 0 0 1d1+0"
      << "-1 0 0 1"
      << "8 8 0";
    r << "#1201"
      << "guardia~"
      << "una guardia~"
      << "Una guardia sorveglia il passaggio."
      << "~"
      << "~"
      << "0 0 -350 A 3"
      << "5 -2 3 10 2d6+3"
      << "-1 100 -50 1"
      << "8 8 1";
    r << MobNuovo(1202) << "262144 0 0 B 1"
      << "0 0 0 0 1d1+0"
      << "-1 0 0 1"
      << "8 8 0";
    r << MobNuovo(1203) << "262144 0 0 L 3"
      << "0 0 0 0 1d1+0"
      << "-1 0 0 1"
      << "8 8 0"
      << "Senti un ruggito."
      << "~"
      << ""
      << "~";
    r << MobNuovo(1204) << "-1 0 0 0 7 N"
      << "0 0 0 0 1d1+0"
      << "-1 0 0 1"
      << "8 8 0";
    r << "#1205"
      << "drago argento~"
      << "un drago d'argento~"
      << "Un drago enorme dalle scaglie d'argento dorme acciambellato sul suo tesoro, sbuffando fumo dalle narici."
      << "~"
      << "Le scaglie brillano."
      << "~"
      << "-1 0 4294967295 0 7 A 2"
      << "-1 10 0 121 0 0 0 1d1+0"
      << "-2 5000 2000 61 4"
      << "-1 5 0 0 0"
      << "8 8 5 8 0 0"
      << ">fight_prog 50~"
      << "|";
    return r;
}

QStringList Mob13()
{
    return MobNuovo(1300) << "0 0 0 N"
                          << "0 0 0 0 1d1+0"
                          << "-1 0 0 1"
                          << "8 8 0";
}

// The lines of an object built from default text, down to its weight; the numeric lines in between
// come from the record's own fields.
QStringList OggettoNuovo(int vnum)
{
    return {"#" + QString::number(vnum),
            "oggetto~",
            "un semplice oggetto~",
            "A pochi passi da te si trova un oggetto che attende di essere impostato.~",
            "~",
            "0 0 1",
            "0 0 0 0",
            "0 0 0 0",
            "X",
            "0",
            "L",
            "1",
            "W",
            "50"};
}

// Object 1201 shows extra descriptions, affects, programs and a two-line action text. Object 1202
// has a one-line action with its "~" on the same line.
QStringList Oggetti12()
{
    QStringList r = OggettoNuovo(1200);
    r << "#1201"
      << "spada lunga~"
      << "una spada lunga~"
      << "Una spada lunga giace qui.~"
      << "Lo brandisci."
      << "Riluce.~"
      << "5 4 8193"
      << "0 3 6 11"
      << "10 0 500 -1"
      << "E"
      << "spada lunga~"
      << "La lama porta incisa una runa."
      << "~"
      << "F"
      << "runa~"
      << "~ RUNA ~"
      << "}"
      << "A"
      << "1 2"
      << "A"
      << "18 -3"
      << "S"
      << "4 0 0 0 0"
      << "X"
      << "1"
      << "L"
      << "1"
      << "W"
      << "50"
      << "T"
      << "-1"
      << "P"
      << "5"
      << "M 3 10"
      << ">wear_prog 100~"
      << "|";
    r << "#1202"
      << "scrigno~"
      << "uno scrigno~"
      << "Uno scrigno di ferro e' appoggiato al muro.~"
      << "Apri lo scrigno.~"
      << "15 4294967295 1"
      << "100 0 0 0"
      << "30 2 0 0"
      << "X"
      << "0"
      << "L"
      << "1"
      << "W"
      << "70"
      << "M 11 100";
    return r;
}

QStringList Oggetti13()
{
    return OggettoNuovo(1300);
}

// The seven messages shared by shops 1200 and 1300; shop 1201 has seven blank "%s ~" messages
// instead.
QStringList MessaggiNegozio()
{
    return {"%s Non mi sembra di averlo...~",
            "%s Non mi sembra di vederlo tra le tue cose...~",
            "%s Non tratto questi articoli, mi spiace!~",
            "%s Al momento mi trovo a corto di denaro...~",
            "%s Non mi sembra tu abbia denaro a sufficienza!~",
            "%s Grande affare! Sono %s monete in tutto!~",
            "%s Ecco le %s monete pattuite...~"};
}

QStringList Negozi12()
{
    QStringList r;
    r << "#1200~"
      << "1201" << Ripeti("0", 4) << "1.2"
      << "0.7"
      << "5"
      << "15" << Ripeti("0", 3) << MessaggiNegozio() << "0"
      << "1"
      << "1205"
      << "0"
      << "1210"
      << "5"
      << "13"
      << "14"
      << "23"
      << "0";
    r << "#1201~" << Ripeti("0", 5) << "2.0"
      << "1.2" << Ripeti("0", 5) << Ripeti("%s ~", 7) << "0"
      << "0"
      << "1204"
      << "0"
      << "1212"
      << "5"
      << "13"
      << "14"
      << "23"
      << "1";
    return r;
}

QStringList Negozi13()
{
    QStringList r;
    r << "#1300~" << Ripeti("0", 5) << "2.3"
      << "1.0" << Ripeti("0", 5) << MessaggiNegozio() << "0"
      << "0"
      << "1300"
      << "0"
      << "1300"
      << "5"
      << "13"
      << "14"
      << "23"
      << "0";
    return r;
}

QStringList Note12()
{
    return {"AREA NUMERO 12",
            "  ",
            "Titolo       : La foresta di Sabbiella",
            "Autore       : Tevrin, Nolk",
            "Email        : tevrin@example.it",
            "Difficolta'  : Media",
            "LMA          : 50",
            "",
            "Note alla stanza #1210 - La radura:",
            "Controllare la porta.",
            "",
            QString::fromUtf8("Note alla stanza #1211 - Il sentiero è àrido:"),
            "   ",
            ""};
}

QStringList Note13()
{
    return {"AREA NUMERO 13",
            "  ",
            "Titolo       : Le paludi",
            "Autore       : Nolk",
            "Email        : nolk@example.it",
            "Difficolta'  : Difficile (+)",
            "LMA          : -1",
            "",
            "Note alla stanza #1300 - Palude:",
            "Da rivedere: il fango e' troppo.",
            ""};
}

// Writes one file type for one scope into memory and returns its bytes. The database object is
// closed again when this returns.
QByteArray Scrivi(const QString& db, TipoFileMondo tipo, const AmbitoEsportazione& ambito)
{
    Database d(db);
    FileMondo f;
    ScriviFileMondo(d, tipo, ambito, f);
    return f.byte();
}

}  // namespace

class TestExportFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileInteri_data();
    void fileInteri();
    void accentiUnByte();
    void azioneOggetto_data();
    void azioneOggetto();
    void righeMob_data();
    void righeMob();
    void secondaSerieOltreIlSegno();
    void zonaSenzaRecord();

private:
    // Created in initTestCase and filled with the full fixture; the slots that read it never
    // change it.
    std::unique_ptr<test::WorkspaceTest> ws_;
};

void TestExportFile::initTestCase()
{
    ws_ = std::make_unique<test::WorkspaceTest>();
    test::RiempiMondoCompleto(ws_->db());
}

void TestExportFile::fileInteri_data()
{
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::addColumn<bool>("tutte");
    QTest::addColumn<QStringList>("righe");

    QTest::newRow("zone, zona 12") << TipoFileMondo::Zone << false << Zona12();
    QTest::newRow("zone, zona 13") << TipoFileMondo::Zone << false << Zona13();
    // All zones joined: zone 12 and zone 13 in order, then "$~".
    QTest::newRow("zone, tutte") << TipoFileMondo::Zone << true << (Zona12() + Zona13() << "$~");
    QTest::newRow("stanze, zona 12") << TipoFileMondo::Stanze << false << Stanze12();
    QTest::newRow("stanze, tutte") << TipoFileMondo::Stanze << true << (Stanze12() + Stanze13() << "$~");
    QTest::newRow("mob, zona 12") << TipoFileMondo::Mob << false << Mob12();
    QTest::newRow("mob, tutte") << TipoFileMondo::Mob << true << (Mob12() + Mob13() << "$~");
    QTest::newRow("oggetti, zona 12") << TipoFileMondo::Oggetti << false << Oggetti12();
    // The object file adds a "#99999" record before the end mark.
    QTest::newRow("oggetti, tutte") << TipoFileMondo::Oggetti << true
                                    << (Oggetti12() + Oggetti13() << "#99999"
                                                                  << "$~");
    QTest::newRow("negozi, zona 12") << TipoFileMondo::Negozi << false << Negozi12();
    QTest::newRow("negozi, zona 13") << TipoFileMondo::Negozi << false << Negozi13();
    // Shops end with "$" alone. Note files get no end mark, so their all-zones form is just the
    // two zones joined.
    QTest::newRow("negozi, tutte") << TipoFileMondo::Negozi << true << (Negozi12() + Negozi13() << "$");
    QTest::newRow("note, zona 12") << TipoFileMondo::Note << false << Note12();
    QTest::newRow("note, tutte") << TipoFileMondo::Note << true << (Note12() + Note13());
}

void TestExportFile::fileInteri()
{
    QFETCH(TipoFileMondo, tipo);
    QFETCH(bool, tutte);
    QFETCH(QStringList, righe);

    // The data tag chooses the zone: tags naming "zona 13" export zone 13, others zone 12 unless
    // the row is an all-zones row.
    const bool zona13 = QByteArray(QTest::currentDataTag()).contains("zona 13");
    const AmbitoEsportazione ambito = tutte ? AmbitoEsportazione::Tutte() : AmbitoEsportazione::Zona(zona13 ? 13 : 12);
    const QByteArray scritto = Scrivi(ws_->db(), tipo, ambito);
    // Lines first, for a readable failure; then every byte.
    QCOMPARE(Righe(scritto), righe);
    QCOMPARE(scritto, Cp1252(righe));
}

void TestExportFile::accentiUnByte()
{
    const QByteArray stanze = Scrivi(ws_->db(), TipoFileMondo::Stanze, AmbitoEsportazione::Zona(12));
    // In Windows-1252, "è" and "à" are single bytes, 0xE8 and 0xE0; "ù" is 0xF9.
    QVERIFY(stanze.contains("Il sentiero \xe8 \xe0rido~\r\n"));
    QVERIFY(stanze.contains("fronde pi\xf9 alte.\r\n"));
    // The value is written unsigned, not as -1.
    QVERIFY(stanze.contains(" 4294967295 "));
    // Every line end is CR LF: no LF stands alone.
    QCOMPARE(stanze.count("\n"), stanze.count("\r\n"));
}

void TestExportFile::azioneOggetto_data()
{
    QTest::addColumn<QString>("azione");
    QTest::addColumn<QStringList>("righe");
    // Empty text gives only "~". A single line gets "~" appended. Text ending in CR LF keeps its
    // lines, and "~" then stands alone.
    QTest::newRow("vuota") << QString() << QStringList{"~"};
    QTest::newRow("una riga") << "Apri lo scrigno." << QStringList{"Apri lo scrigno.~"};
    QTest::newRow("finisce con a capo") << "Lo brandisci.\r\nRiluce.\r\n"
                                        << QStringList{"Lo brandisci.", "Riluce.", "~"};
}

void TestExportFile::azioneOggetto()
{
    // The "~" belongs to the action text itself.
    QFETCH(QString, azione);
    QFETCH(QStringList, righe);
    test::WorkspaceTest ws;
    {
        Database db(ws.db());
        // A bare object 500 in zone 5 with only the action set, so the lines around it come from
        // defaults.
        test::InserisciRiga(db, "Obj",
                            {{"Vnum", 500}, {"Zone", 5}, {"Action", azione}, {"LivelloMin", 1}, {"LivelloMax", 50}});
        db.commit();
    }
    const QStringList scritte = Righe(Scrivi(ws.db(), TipoFileMondo::Oggetti, AmbitoEsportazione::Zona(5)));
    // The action starts after the vnum, keywords, short name and long description. The line after
    // it must be the first numeric line, "0 0 0", which shows the action text adds no extra lines.
    QCOMPARE(scritte.mid(4, righe.size() + 1), righe + QStringList{"0 0 0"});
}

void TestExportFile::righeMob_data()
{
    // Columns set on a mob that is otherwise all zeros, one die of one face,
    // positions 8 and race 1; the lines from the behaviour line to the end.
    QTest::addColumn<QVariantMap>("colonne");
    QTest::addColumn<QStringList>("righe");
    // The two middle lines of every row: default attack and dice line, then the following line.
    const QStringList base{"0 0 0 0 1d1+0", "-1 0 0 1"};
    // Two empty sound texts, each ended by its own "~".
    const QStringList suoniVuoti{"", "~", "", "~"};

    // The kind letter: sounds first, then "Enorme", then the attack count.
    QTest::newRow("un attacco") << QVariantMap{{"Attacchi", 1}} << (QStringList{"0 0 0 N"} + base << "8 8 0");
    QTest::newRow("suoni, un attacco") << QVariantMap{{"Rumor", 1}, {"Attacchi", 1}}
                                       << (QStringList{"0 0 0 L 1"} + base << "8 8 0") + suoniVuoti;
    QTest::newRow("suoni, nessun attacco")
        << QVariantMap{{"Rumor", 1}} << (QStringList{"0 0 0 L 1"} + base << "8 8 0") + suoniVuoti;
    QTest::newRow("enorme, due attacchi")
        << QVariantMap{{"Act1", 262144}, {"Attacchi", 2}} << (QStringList{"262144 0 0 B 2"} + base << "8 8 0");
    // Act2 alone is enough for the long form of the level.
    QTest::newRow("Act2 senza clan") << QVariantMap{{"Act2", 3}, {"livello", 7}}
                                     << QStringList{"0 0 0 N", "-1 7 3 0 0 0 0 1d1+0", "-1 0 0 1", "8 8 0"};
    // Parameters without a special procedure are not written.
    QTest::newRow("parametri senza procedura")
        << QVariantMap{{"Param1", 5}} << (QStringList{"0 0 0 N"} + base << "8 8 0");
    // With a susceptibility set, the last line grows by three fields holding the sets; here the
    // third field of the set is 2.
    QTest::newRow("solo suscettibilita'")
        << QVariantMap{{"Sex", 1}, {"Sus", 2}} << (QStringList{"0 0 0 N"} + base << "8 8 4 0 0 2");
    // A set written in its signed form (an import of -1 for every damage
    // kind) still goes out: dropping the three sets because their sum is
    // not positive would lose them.
    QTest::newRow("resistenze negative") << QVariantMap{{"Res", -1}}
                                         << (QStringList{"0 0 0 N"} + base << "8 8 3 -1 0 0");
    QTest::newRow("insiemi che sommano a zero")
        << QVariantMap{{"Res", 5}, {"Sus", -5}} << (QStringList{"0 0 0 N"} + base << "8 8 3 5 0 -5");
}

void TestExportFile::righeMob()
{
    QFETCH(QVariantMap, colonne);
    QFETCH(QStringList, righe);
    test::WorkspaceTest ws;
    {
        Database db(ws.db());
        // The base mob gives one die of one face, positions 8 and race 1. The row's columns are
        // then inserted over it, replacing any same key.
        QVariantMap mob{{"Vnum", 500}, {"Zona", 5}, {"Ndadi", 1}, {"Fdadi", 1}, {"Pos", 8}, {"DefPos", 8}, {"Race", 1}};
        mob.insert(colonne);
        test::InserisciRiga(db, "Mob", mob);
        db.commit();
    }
    const QStringList scritte = Righe(Scrivi(ws.db(), TipoFileMondo::Mob, AmbitoEsportazione::Zona(5)));
    // "#500", keywords, short, the long description line, "~", "~".
    QCOMPARE(scritte.mid(6), righe);
}

void TestExportFile::secondaSerieOltreIlSegno()
{
    test::WorkspaceTest ws;
    test::RiempiMondoCompleto(ws.db());
    {
        Database db(ws.db());
        // 2147483648 is one past the largest signed 32-bit value; 2147483647 is the largest
        // itself.
        db.esegui(QStringLiteral("UPDATE Obj SET Proprieta2 = ? WHERE Vnum = 1200"), {Q_INT64_C(2147483648)});
        db.esegui(QStringLiteral("UPDATE Obj SET Proprieta2 = ? WHERE Vnum = 1202"), {Q_INT64_C(2147483647)});
        db.commit();
    }
    const QStringList righe = Righe(Scrivi(ws.db(), TipoFileMondo::Oggetti, AmbitoEsportazione::Zona(12)));
    // The 32-bit signed reader of the server gets its historical form for a
    // value past its range; one inside the range goes out unchanged.
    const qsizetype primo = righe.indexOf("P");
    QVERIFY(primo > 0);
    QCOMPARE(righe.at(primo + 1), QStringLiteral(" -2147483648"));
    const qsizetype ultimo = righe.lastIndexOf("P");
    QCOMPARE(righe.at(ultimo + 1), QStringLiteral("2147483647"));
}

void TestExportFile::zonaSenzaRecord()
{
    // A zone with nothing but its header: the five header lines and "S";
    // every other file of a single-zone export stays empty, with no end mark.
    test::WorkspaceTest ws;
    {
        Database db(ws.db());
        test::InserisciRiga(
            db, "Zona",
            {{"Number", 40}, {"Name", "Vuota"}, {"ResetTime", 30}, {"ResetMode", 2}, {"Max_Access_Lvl", 50}});
        db.commit();
    }
    // With no author and no difficulty set, those header lines are a bare "~".
    QCOMPARE(Righe(Scrivi(ws.db(), TipoFileMondo::Zone, AmbitoEsportazione::Zona(40))),
             QStringList({"#40", "Vuota~", "~", "~", "0 0 50 0 30 2 ", "S"}));
    for (TipoFileMondo tipo :
         {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti, TipoFileMondo::Negozi})
        QCOMPARE(Scrivi(ws.db(), tipo, AmbitoEsportazione::Zona(40)), QByteArray());
    // The notes still give the zone header, with empty author, email and difficulty, and end with
    // a blank line.
    QCOMPARE(Righe(Scrivi(ws.db(), TipoFileMondo::Note, AmbitoEsportazione::Zona(40))),
             QStringList({"AREA NUMERO 40", "  ", "Titolo       : Vuota",
                          "Autore       : ", "Email        : ", "Difficolta'  : ", "LMA          : 50", ""}));
}

QTEST_GUILESS_MAIN(TestExportFile)
#include "test_export_file.moc"
