// Export -> import into an empty workspace -> export gives the same world
// files, byte for byte: the readers lose nothing the writers put down.
#include "store/database.h"
#include "support/mondo_casuale.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/import/importa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;

namespace {

// The world files a reader gives back; the notes report has no reader.
constexpr TipoFileMondo Letti[] = {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                   TipoFileMondo::Negozi, TipoFileMondo::Zone};

}  // namespace

class TestImportRoundtrip : public QObject {
    Q_OBJECT
private slots:
    void andataRitorno_data();
    void andataRitorno();
    void azioneConACapoFinale();
};

// Four rows cross two worlds, the fixture or a generated one, with two scopes, one zone or every
// zone, so the readers are checked against both hand-built and random data.
void TestImportRoundtrip::andataRitorno_data()
{
    QTest::addColumn<bool>("casuale");
    QTest::addColumn<bool>("tutte");
    QTest::newRow("fixture, zona 12") << false << false;
    QTest::newRow("fixture, tutte le zone") << false << true;
    QTest::newRow("mondo casuale, zona 11") << true << false;
    QTest::newRow("mondo casuale, tutte le zone") << true << true;
}

void TestImportRoundtrip::andataRitorno()
{
    QFETCH(bool, casuale);
    QFETCH(bool, tutte);
    const test::WorkspaceTest origine;
    if (casuale)
        test::GeneraMondoCasuale(origine.db(), test::ParametriMondoCasuale{});
    else
        test::RiempiMondoCompleto(origine.db());
    // With tutte set, the scope covers every zone. Otherwise it is zone 11 for the generated world
    // and zone 12 for the fixture, and both exports use the same scope.
    const AmbitoEsportazione ambito = tutte ? AmbitoEsportazione::Tutte() : AmbitoEsportazione::Zona(casuale ? 11 : 12);
    // Two separate directories let both exports use the same file name, so each file of the first
    // export can be paired with its twin from the second.
    QTemporaryDir andata;
    QTemporaryDir ritorno;
    const QString nome = QStringLiteral("mondo");
    QCOMPARE(EsportaMondo(origine.db(), ambito, andata.path(), nome).stato, EsitoEsportazione::Stato::Riuscita);

    // Read back in the order the import screen allows, each file in its own
    // transaction.
    const test::WorkspaceTest copia;
    for (TipoFileMondo tipo : Letti) {
        Database db(copia.db());
        const EsitoImportazione e =
            ImportaFileMondo(tipo, QDir(andata.path()).filePath(nome + EstensioneFileMondo(tipo)), db);
        // A failed file returns from the test before commit, so nothing of it reaches the copy.
        // The message gives file, line, reason and the text of the offending line, or is empty
        // when the result carries no error.
        QVERIFY2(e.riuscito(), qPrintable(e.errore ? QStringLiteral("%1:%2: %3 [%4]")
                                                         .arg(e.errore->file)
                                                         .arg(e.errore->riga)
                                                         .arg(e.errore->motivo, e.errore->testoRiga)
                                                   : QString()));
        db.commit();
    }

    QCOMPARE(EsportaMondo(copia.db(), ambito, ritorno.path(), nome).stato, EsitoEsportazione::Stato::Riuscita);
    // Only the files in Letti are compared: the notes report has no reader and could not come
    // back.
    for (TipoFileMondo tipo : Letti) {
        const QString file = nome + EstensioneFileMondo(tipo);
        const QByteArray prima = test::LeggiFile(QDir(andata.path()).filePath(file));
        const QByteArray dopo = test::LeggiFile(QDir(ritorno.path()).filePath(file));
        // Guards against an empty first export. Two empty files would compare equal and let the
        // test pass with nothing checked.
        QVERIFY2(!prima.isEmpty(), qPrintable(file));
        // On a mismatch the message names the file and adds what test::PrimaDifferenza reports for
        // the two byte arrays.
        QVERIFY2(dopo == prima, qPrintable(file + QStringLiteral(": ") + test::PrimaDifferenza(prima, dopo)));
    }
}

// The action text is written as it stands with its "~" right after it, so a
// text that ends in a line break puts the "~" on a line of its own; reading it
// back keeps that break, and every trailing empty line with it.
void TestImportRoundtrip::azioneConACapoFinale()
{
    // Three action texts: one ending in a single CRLF, one ending in three, and an empty one. They
    // are written over the first three objects of zone 12 in vnum order.
    const QStringList azioni{QStringLiteral("Lo raccogli.\r\n"),
                             QStringLiteral("Due righe\r\nvuote in fondo.\r\n\r\n\r\n"), QStringLiteral("")};
    const test::WorkspaceTest origine;
    test::RiempiMondoCompleto(origine.db());
    {
        Database db(origine.db());
        Query vnum = db.esegui(QStringLiteral("SELECT Vnum FROM Obj WHERE Zone = 12 ORDER BY Vnum"));
        QList<qint64> oggetti;
        while (vnum.next())
            oggetti << vnum.intero(0);
        // The fixture must give zone 12 at least as many objects as there are texts, or oggetti[i]
        // below would run past the list.
        QVERIFY(oggetti.size() >= azioni.size());
        for (int i = 0; i < azioni.size(); ++i)
            db.esegui(QStringLiteral("UPDATE Obj SET Action = ? WHERE Vnum = ?"), {azioni[i], oggetti[i]});
        db.commit();
    }
    // Reads the actions of zone 12 in vnum order from a workspace path, so the source and the copy
    // can be compared as lists.
    const auto azioniDi = [](const QString& percorso) {
        Database db(percorso);
        QStringList a;
        Query q = db.esegui(QStringLiteral("SELECT Action FROM Obj WHERE Zone = 12 ORDER BY Vnum"));
        while (q.next())
            a << q.testo(0);
        return a;
    };
    QTemporaryDir andata, ritorno;
    const QString nome = QStringLiteral("mondo");
    const AmbitoEsportazione zona = AmbitoEsportazione::Zona(12);
    QCOMPARE(EsportaMondo(origine.db(), zona, andata.path(), nome).stato, EsitoEsportazione::Stato::Riuscita);
    const test::WorkspaceTest copia;
    {
        Database db(copia.db());
        // Only the objects file is imported, since the actions live in Obj and no other file is
        // needed for this check.
        QVERIFY(
            ImportaFileMondo(TipoFileMondo::Oggetti, QDir(andata.path()).filePath(nome + QStringLiteral(".ogg")), db)
                .riuscito());
        db.commit();
    }
    // The stored texts are compared before the bytes, so a lost trailing line break shows up as a
    // text difference in the database first.
    QCOMPARE(azioniDi(copia.db()), azioniDi(origine.db()));
    QCOMPARE(EsportaMondo(copia.db(), zona, ritorno.path(), nome).stato, EsitoEsportazione::Stato::Riuscita);
    QCOMPARE(test::LeggiFile(QDir(ritorno.path()).filePath(nome + QStringLiteral(".ogg"))),
             test::LeggiFile(QDir(andata.path()).filePath(nome + QStringLiteral(".ogg"))));
}

QTEST_GUILESS_MAIN(TestImportRoundtrip)
#include "test_import_roundtrip.moc"
