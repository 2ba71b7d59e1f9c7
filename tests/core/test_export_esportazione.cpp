// A whole export run on a generated world: scopes agree with each other,
// the same world always gives the same bytes, nothing generated is refused.

#include "store/database.h"
#include "support/mondo_casuale.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace nolk;

namespace {

// Gives the bytes an all-zones export adds after the per-zone files joined in order. Zones, rooms
// and mobs close with "$~"; objects first add a "#99999" record; shops close with a bare "$";
// notes add nothing.
QByteArray FineTutte(TipoFileMondo tipo)
{
    switch (tipo) {
        case TipoFileMondo::Zone:
        case TipoFileMondo::Stanze:
        case TipoFileMondo::Mob:
            return "$~\r\n";
        case TipoFileMondo::Oggetti:
            return "#99999\r\n$~\r\n";
        case TipoFileMondo::Negozi:
            return "$\r\n";
        case TipoFileMondo::Note:
            return {};
    }
    return {};
}

// The numbers of the record lines "#n" (shops: "#n~"), in file order.
QList<qint64> Record(const QByteArray& file)
{
    // A record line starts the file or follows a CR LF and is "#", digits, an optional "~", then
    // CR LF. The "#99999" closing record of objects matches as well. The pattern is static, so it
    // is compiled only once.
    static const QRegularExpression re(QStringLiteral("(?:^|\\r\\n)#(\\d+)~?\\r\\n"));
    QList<qint64> r;
    // Latin-1 maps each byte to one character, so code-page bytes in names can neither break the
    // match nor shift it.
    const QString testo = QString::fromLatin1(file);
    for (auto it = re.globalMatch(testo); it.hasNext();)
        r << it.next().captured(1).toLongLong();
    return r;
}

}  // namespace

class TestExportEsportazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tutteLeZoneUgualiAllaSommaDelleZone();
    void recordInOrdineEContati();
    void stessoSemeStessiByte();
    void zonaInesistente();

private:
    QByteArray esporta(const QString& db, const AmbitoEsportazione& ambito, TipoFileMondo tipo);

    // Holds the generated world that every slot reads; initTestCase fills it.
    test::WorkspaceTest ws_;
    // One directory for all runs; each run's files are told apart by their base name.
    QTemporaryDir uscita_;
    test::ConteggiMondoCasuale conteggi_;
    test::ParametriMondoCasuale parametri_;
    // Counts runs, so each run gets a fresh base name ("run0", "run1", ...) and never reads a file
    // left by an earlier run.
    int esportazioni_ = 0;
};

void TestExportEsportazione::initTestCase()
{
    // Six zones, 30 to 35, each with 60 rooms: the 6 × 60 = 360 rooms checked below.
    parametri_.seme = 2027;
    parametri_.zone = 6;
    parametri_.primaZona = 30;
    parametri_.stanzePerZona = 60;
    parametri_.mobPerZona = 20;
    parametri_.oggettiPerZona = 20;
    parametri_.negoziPerZona = 3;
    conteggi_ = test::GeneraMondoCasuale(ws_.db(), parametri_);
    QCOMPARE(conteggi_.stanze, 360);
    QVERIFY(conteggi_.righeReset() > 100);
}

// Runs one full export and returns the file of one type only, or a short error text that no real
// file equals. A failure then shows up in the caller's QCOMPARE rather than stopping the slot.
QByteArray TestExportEsportazione::esporta(const QString& db, const AmbitoEsportazione& ambito, TipoFileMondo tipo)
{
    const QString nome = QStringLiteral("run%1").arg(esportazioni_++);
    const EsitoEsportazione esito = EsportaMondo(db, ambito, uscita_.path(), nome);
    if (esito.stato != EsitoEsportazione::Stato::Riuscita) {
        qWarning() << MessaggioTestiNonValidi(esito.problemi) << esito.errore;
        return "export failed";
    }
    // Nothing the generator writes lies outside the code page.
    if (!esito.sostituiti.isEmpty())
        return "characters replaced";
    return test::LeggiFile(QDir(uscita_.path()).filePath(nome + EstensioneFileMondo(tipo)));
}

void TestExportEsportazione::tutteLeZoneUgualiAllaSommaDelleZone()
{
    // For each file type, each zone is exported alone and the results are joined with the
    // all-zones end added. The sum must equal the all-zones export byte for byte.
    for (TipoFileMondo tipo : OrdineFileMondo) {
        QByteArray somma;
        for (int z = 0; z < parametri_.zone; ++z)
            somma += esporta(ws_.db(), AmbitoEsportazione::Zona(parametri_.primaZona + z), tipo);
        somma += FineTutte(tipo);
        QCOMPARE(esporta(ws_.db(), AmbitoEsportazione::Tutte(), tipo), somma);
    }
}

void TestExportEsportazione::recordInOrdineEContati()
{
    // Objects expect one more record than were generated, because the closing "#99999" also
    // matches the record pattern.
    const QList<std::pair<TipoFileMondo, qint64>> attesi = {{TipoFileMondo::Zone, conteggi_.zone},
                                                            {TipoFileMondo::Stanze, conteggi_.stanze},
                                                            {TipoFileMondo::Mob, conteggi_.mob},
                                                            {TipoFileMondo::Oggetti, conteggi_.oggetti + 1},
                                                            {TipoFileMondo::Negozi, conteggi_.negozi}};
    for (const auto& [tipo, quanti] : attesi) {
        const QList<qint64> record = Record(esporta(ws_.db(), AmbitoEsportazione::Tutte(), tipo));
        QCOMPARE(record.size(), quanti);
        QVERIFY(std::is_sorted(record.begin(), record.end()));
    }
    const QByteArray zone = esporta(ws_.db(), AmbitoEsportazione::Tutte(), TipoFileMondo::Zone);
    // Each reset line is counted by its command letter and first field; the total must match the
    // generator's own count.
    const qint64 righeReset = zone.count("\r\nM 0 ") + zone.count("\r\nG 1 ") + zone.count("\r\nE 1 ") +
                              zone.count("\r\nH 1 ") + zone.count("\r\nF 1 ") + zone.count("\r\nO 0 ") +
                              zone.count("\r\nP 1 ") + zone.count("\r\nD 0 ");
    QCOMPARE(righeReset, conteggi_.righeReset());
}

void TestExportEsportazione::stessoSemeStessiByte()
{
    // "gemello" shares the seed and must give identical bytes. "altro" uses seed 7 and must give
    // different bytes.
    test::WorkspaceTest gemello, altro;
    test::GeneraMondoCasuale(gemello.db(), parametri_);
    test::ParametriMondoCasuale diverso = parametri_;
    diverso.seme = 7;
    test::GeneraMondoCasuale(altro.db(), diverso);
    for (TipoFileMondo tipo : {TipoFileMondo::Stanze, TipoFileMondo::Zone}) {
        const QByteArray originale = esporta(ws_.db(), AmbitoEsportazione::Tutte(), tipo);
        QCOMPARE(esporta(gemello.db(), AmbitoEsportazione::Tutte(), tipo), originale);
        QVERIFY(esporta(altro.db(), AmbitoEsportazione::Tutte(), tipo) != originale);
    }
}

void TestExportEsportazione::zonaInesistente()
{
    QTemporaryDir vuota;
    // The world holds only zones 30 to 35, so zone 999 is refused, and nothing may be written to
    // the directory.
    const EsitoEsportazione esito = EsportaMondo(ws_.db(), AmbitoEsportazione::Zona(999), vuota.path(), "area_999");
    QCOMPARE(esito.stato, EsitoEsportazione::Stato::ZonaInesistente);
    QCOMPARE(QDir(vuota.path()).entryList(QDir::Files), QStringList());
    // A database path that does not exist makes the export throw, not return a failed result.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             EsportaMondo(vuota.filePath("manca.mdb"), AmbitoEsportazione::Tutte(), vuota.path(), "x"));
}

QTEST_GUILESS_MAIN(TestExportEsportazione)
#include "test_export_esportazione.moc"
