// Mutated world files fed to the five readers. No file makes a reader crash,
// hang or throw; and whatever a reader accepts, the export writes again and
// the import reads back, so a builder never ends up with a workspace that
// cannot be exported or files that cannot be loaded again. Seeded: every
// case is named by its mutations, so a failure can be rebuilt by hand.
//
// NOLK_FUZZ_CASI (cases per reader) and NOLK_FUZZ_SEME (the seed) run a
// longer or different campaign by hand; the defaults keep the run short
// enough for every test run.
#include "store/database.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/import/importa.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <exception>
#include <optional>

using namespace nolk;

Q_DECLARE_METATYPE(nolk::TipoFileMondo)

namespace {

// The files a reader gives back, in an order the import allows: a shop
// needs its keeper's mob already read.
constexpr TipoFileMondo Letti[] = {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                   TipoFileMondo::Negozi, TipoFileMondo::Zone};

int DaAmbiente(const char* nome, int predefinito)
{
    bool ok = false;
    const int valore = qEnvironmentVariableIntValue(nome, &ok);
    return ok ? valore : predefinito;
}

// Empty when the file was read.
QString DescriviErrore(const EsitoImportazione& esito)
{
    if (esito.riuscito())
        return QString();
    const ErroreImportazione& e = *esito.errore;
    return QStringLiteral("%1:%2: %3 [%4]").arg(e.file).arg(e.riga).arg(e.motivo, e.testoRiga.left(80));
}

// Why an export wrote nothing: the refused texts, or the file and the
// system's error.
QString MotivoEsportazione(const EsitoEsportazione& esito)
{
    QStringList motivi;
    for (const TestoNonValido& t : esito.problemi.mid(0, 3))
        motivi << t.descrizione();
    if (motivi.isEmpty())
        motivi << QStringLiteral("stato %1: %2 %3").arg(int(esito.stato)).arg(esito.fileFallito, esito.errore);
    return motivi.join(QStringLiteral("; "));
}

// Every accepted case commits twice and replaces a dozen files, and on a disk
// the flushes of those writes take longer than all the reading: the working
// files go to a folder in memory where the system has one.
QString CartellaDiLavoro()
{
    const QFileInfo memoria(QStringLiteral("/dev/shm"));
    const QString base = memoria.isDir() && memoria.isWritable() ? memoria.filePath() : QDir::tempPath();
    return base + QStringLiteral("/nolk-fuzz-XXXXXX");
}

// One changed file and how it was changed.
struct Caso {
    QByteArray contenuto;
    QStringList mutazioni;
};

// The changes a careless editor, a broken transfer or a hostile hand make to
// a world file.
class Mutatore {
public:
    explicit Mutatore(quint32 seme) : caso_(seme) {}

    Caso muta(const QByteArray& originale)
    {
        Caso c{originale, {}};
        // Mostly one change, so a failure points at it; sometimes two, to reach
        // what one alone does not.
        for (int i = 0, n = caso_.bounded(4) == 0 ? 2 : 1; i < n; ++i)
            c.mutazioni << applica(c.contenuto);
        return c;
    }

private:
    QString applica(QByteArray& b)
    {
        QList<QByteArray> righe = b.split('\n');
        const int riga = caso_.bounded(int(righe.size()));
        switch (caso_.bounded(7)) {
            case 0: {
                QStringList bit;
                for (int i = 0, n = 1 + caso_.bounded(3); i < n && !b.isEmpty(); ++i) {
                    const int pos = caso_.bounded(int(b.size()));
                    const int quale = caso_.bounded(8);
                    b[pos] = char(b[pos] ^ (1 << quale));
                    bit << QStringLiteral("%1.%2").arg(pos).arg(quale);
                }
                return QStringLiteral("bit invertiti (byte.bit) %1").arg(bit.join(u' '));
            }
            case 1: {
                const int pos = caso_.bounded(int(b.size()) + 1);
                b.truncate(pos);
                return QStringLiteral("troncato a %1 byte").arg(pos);
            }
            case 2:
                righe.insert(riga, righe[riga]);
                b = righe.join('\n');
                return QStringLiteral("riga %1 duplicata").arg(riga + 1);
            case 3:
                righe.removeAt(riga);
                b = righe.join('\n');
                return QStringLiteral("riga %1 tolta").arg(riga + 1);
            case 4:
                return numero(b);
            case 5: {
                // Over the readers' line bound, and a little under it, where a
                // text is accepted and must survive the writers' wrapping.
                const qsizetype lunghezza = caso_.bounded(2) ? 70000 : 60000;
                const bool parole = caso_.bounded(2);
                QByteArray& r = righe[riga];
                const bool cr = r.endsWith('\r');
                if (cr)
                    r.chop(1);
                const qsizetype pos = caso_.bounded(int(r.size()) + 1);
                const qsizetype manca = std::max<qsizetype>(0, lunghezza - r.size());
                r.insert(pos, parole ? QByteArrayLiteral("parola ").repeated(manca / 7 + 1).left(manca)
                                     : QByteArray(manca, 'x'));
                if (cr)
                    r += '\r';
                b = righe.join('\n');
                return QStringLiteral("riga %1 portata a %2 caratteri (%3 al carattere %4)")
                    .arg(riga + 1)
                    .arg(lunghezza)
                    .arg(parole ? QStringLiteral("parole") : QStringLiteral("x"))
                    .arg(pos);
            }
            default: {
                QStringList inseriti;
                for (int i = 0, n = 1 + caso_.bounded(3); i < n; ++i) {
                    const char byte = caso_.bounded(3) == 0 ? '\0' : char(0x80 + caso_.bounded(128));
                    const int pos = caso_.bounded(int(b.size()) + 1);
                    b.insert(pos, byte);
                    inseriti << QStringLiteral("0x%1@%2").arg(quint8(byte), 2, 16, QLatin1Char('0')).arg(pos);
                }
                return QStringLiteral("byte inseriti %1").arg(inseriti.join(u' '));
            }
        }
    }

    // A number of the file replaced by one past what the fields can hold.
    QString numero(QByteArray& b)
    {
        static const QRegularExpression cifre(QStringLiteral("-?[0-9]+"));
        static const char* const enormi[] = {"99999999999", "-1", "-2147483649", "4294967296"};
        const QString testo = QString::fromLatin1(b);
        QList<QRegularExpressionMatch> numeri;
        for (QRegularExpressionMatchIterator i = cifre.globalMatch(testo); i.hasNext();)
            numeri << i.next();
        if (numeri.isEmpty())
            return QStringLiteral("nessun numero da cambiare");
        const QRegularExpressionMatch& m = numeri[caso_.bounded(int(numeri.size()))];
        const char* nuovo = enormi[caso_.bounded(4)];
        const int riga = int(b.left(m.capturedStart()).count('\n')) + 1;
        b.replace(m.capturedStart(), m.capturedLength(), nuovo);
        return QStringLiteral("numero %1 della riga %2 diventa %3")
            .arg(m.captured(), QString::number(riga), QString::fromLatin1(nuovo));
    }

    QRandomGenerator caso_;
};

struct Fallimento {
    QString tipo;
    int caso = 0;
    QStringList mutazioni;
    QString fase;
    QString motivo;
    qsizetype dimensione = 0;

    QString descrizione() const
    {
        return QStringLiteral("%1, caso %2 (%3 byte) [%4]: %5: %6")
            .arg(tipo)
            .arg(caso)
            .arg(dimensione)
            .arg(mutazioni.join(QStringLiteral("; ")), fase, motivo);
    }
};

}  // namespace

class TestFuzzLettori : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void lettori_data();
    void lettori();

private:
    // What a case's accepted file gives, or empty when the run held.
    std::optional<Fallimento> giro(const QString& dbCaso, Fallimento f);

    QTemporaryDir dir_{CartellaDiLavoro()};
    std::unique_ptr<test::WorkspaceTest> pieno_;  // the fixture world, imported whole
    std::unique_ptr<test::WorkspaceTest> vuoto_;  // a fresh workspace
    qint64 accettati_ = 0;
    qint64 rifiutati_ = 0;
    qint64 falliti_ = 0;
};

void TestFuzzLettori::initTestCase()
{
    qRegisterMetaType<TipoFileMondo>();
    QVERIFY(dir_.isValid());
    vuoto_ = std::make_unique<test::WorkspaceTest>();
    pieno_ = std::make_unique<test::WorkspaceTest>();
    Database db(pieno_->db());
    for (TipoFileMondo tipo : {TipoFileMondo::Mob, TipoFileMondo::Stanze, TipoFileMondo::Oggetti, TipoFileMondo::Negozi,
                               TipoFileMondo::Zone}) {
        const EsitoImportazione e =
            ImportaFileMondo(tipo, QStringLiteral(NOLK_FIXTURES_DIR "/import/zona12") + EstensioneFileMondo(tipo), db);
        QVERIFY2(e.riuscito(), qPrintable(DescriviErrore(e)));
    }
    db.commit();
}

void TestFuzzLettori::cleanupTestCase()
{
    qInfo().noquote() << QStringLiteral(
                             "Totale: %1 accettati, %2 rifiutati, %3 guasti (accettati ma non riesportati o "
                             "reimportati, o letti con un'eccezione)")
                             .arg(accettati_)
                             .arg(rifiutati_)
                             .arg(falliti_);
}

void TestFuzzLettori::lettori_data()
{
    QTest::addColumn<TipoFileMondo>("tipo");
    QTest::newRow("stanze") << TipoFileMondo::Stanze;
    QTest::newRow("mob") << TipoFileMondo::Mob;
    QTest::newRow("oggetti") << TipoFileMondo::Oggetti;
    QTest::newRow("negozi") << TipoFileMondo::Negozi;
    QTest::newRow("zone") << TipoFileMondo::Zone;
}

std::optional<Fallimento> TestFuzzLettori::giro(const QString& dbCaso, Fallimento f)
{
    const QString nome = QStringLiteral("mondo");
    const QString andata = dir_.filePath(QStringLiteral("andata"));
    const QString ritorno = dir_.filePath(QStringLiteral("ritorno"));
    const QString dbRitorno = dir_.filePath(QStringLiteral("ritorno.mdb"));
    QDir().mkpath(andata);
    QDir().mkpath(ritorno);
    const auto fallito = [&](const QString& fase, const QString& motivo) {
        f.fase = fase;
        f.motivo = motivo;
        return std::optional<Fallimento>(f);
    };

    const EsitoEsportazione prima = EsportaMondo(dbCaso, AmbitoEsportazione::Tutte(), andata, nome);
    if (prima.stato != EsitoEsportazione::Stato::Riuscita)
        return fallito(QStringLiteral("esportazione"), MotivoEsportazione(prima));

    QFile::remove(dbRitorno);
    if (!QFile::copy(vuoto_->db(), dbRitorno))
        return fallito(QStringLiteral("preparazione"), QStringLiteral("copia del workspace non riuscita"));
    {
        Database db(dbRitorno);
        for (TipoFileMondo tipo : Letti) {
            const EsitoImportazione e =
                ImportaFileMondo(tipo, QDir(andata).filePath(nome + EstensioneFileMondo(tipo)), db);
            if (!e.riuscito())
                return fallito(QStringLiteral("reimportazione"), DescriviErrore(e));
        }
        db.commit();
    }

    const EsitoEsportazione seconda = EsportaMondo(dbRitorno, AmbitoEsportazione::Tutte(), ritorno, nome);
    if (seconda.stato != EsitoEsportazione::Stato::Riuscita)
        return fallito(QStringLiteral("seconda esportazione"), MotivoEsportazione(seconda));
    for (TipoFileMondo tipo : Letti) {
        const QString file = nome + EstensioneFileMondo(tipo);
        const QList<QByteArray> a = test::LeggiFile(QDir(andata).filePath(file)).split('\n');
        const QList<QByteArray> b = test::LeggiFile(QDir(ritorno).filePath(file)).split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i, "<fine>") != b.value(i, "<fine>"))
                return fallito(QStringLiteral("seconda esportazione diversa"),
                               QStringLiteral("%1 riga %2: \"%3\" diventa \"%4\"")
                                   .arg(file)
                                   .arg(i + 1)
                                   .arg(QString::fromLatin1(a.value(i, "<fine>").trimmed().left(80)),
                                        QString::fromLatin1(b.value(i, "<fine>").trimmed().left(80))));
    }
    return std::nullopt;
}

void TestFuzzLettori::lettori()
{
    QFETCH(TipoFileMondo, tipo);
    const QString tipoNome = QString::fromLatin1(QTest::currentDataTag());
    const QByteArray originale =
        test::LeggiFile(QStringLiteral(NOLK_FIXTURES_DIR "/import/zona12") + EstensioneFileMondo(tipo));
    QVERIFY(!originale.isEmpty());
    const int casi = DaAmbiente("NOLK_FUZZ_CASI", 600);
    // Each reader its own stream, so the cases of one do not move when
    // another's mutations change.
    Mutatore mutatore(quint32(DaAmbiente("NOLK_FUZZ_SEME", 20261213)) + quint32(tipo));
    const QString dbCaso = dir_.filePath(QStringLiteral("caso.mdb"));

    qint64 accettati = 0, rifiutati = 0;
    int falliti = 0;
    // One example per kind of failure, the smallest input that showed it.
    QMap<QString, Fallimento> distinti;
    QMap<QString, int> quanti;
    QMap<QString, int> fasi;
    QElapsedTimer tempo, tempoCaso;
    tempo.start();
    qint64 lento = 0;
    QString casoLento;
    for (int i = 0; i < casi; ++i) {
        // Case 0 is the fixture as it stands, which must go all the way round.
        const Caso c = i == 0 ? Caso{originale, {QStringLiteral("originale")}} : mutatore.muta(originale);
        Fallimento f{tipoNome, i, c.mutazioni, {}, {}, c.contenuto.size()};
        tempoCaso.start();
        QFile::remove(dbCaso);
        QVERIFY(QFile::copy(pieno_->db(), dbCaso));
        std::optional<Fallimento> esito;
        try {
            bool accettato = false;
            {
                Database db(dbCaso);
                QBuffer file;
                file.setData(c.contenuto);
                const EsitoImportazione e = ImportaFileMondo(tipo, file, QStringLiteral("fuzz"), db);
                if (e.riuscito()) {
                    db.commit();
                    accettato = true;
                } else if (e.errore->motivo.isEmpty()) {
                    esito = f;
                    esito->fase = QStringLiteral("importazione");
                    esito->motivo = QStringLiteral("rifiutato senza motivo: ") + DescriviErrore(e);
                }
            }
            if (accettato) {
                ++accettati;
                esito = giro(dbCaso, f);
            } else {
                ++rifiutati;
            }
        } catch (const std::exception& e) {
            // A fault of the file must come back as a value at its line, not as
            // a failure of the database.
            esito = f;
            esito->fase = QStringLiteral("eccezione");
            esito->motivo = QString::fromUtf8(e.what());
        }
        if (tempoCaso.elapsed() > lento) {
            lento = tempoCaso.elapsed();
            casoLento = QStringLiteral("%1 [%2]").arg(i).arg(c.mutazioni.join(QStringLiteral("; ")));
        }
        if (!esito)
            continue;
        QVERIFY2(i != 0, qPrintable(esito->descrizione()));
        ++falliti;
        ++fasi[esito->fase];
        // Numbers apart, the same reason is the same fault.
        static const QRegularExpression numeri(QStringLiteral("[0-9]+"));
        const QString chiave = esito->fase + u'|' + QString(esito->motivo).replace(numeri, QStringLiteral("N"));
        ++quanti[chiave];
        if (!distinti.contains(chiave) || esito->dimensione < distinti[chiave].dimensione)
            distinti[chiave] = *esito;
    }

    accettati_ += accettati;
    rifiutati_ += rifiutati;
    falliti_ += falliti;
    QStringList perFase;
    for (auto i = fasi.cbegin(); i != fasi.cend(); ++i)
        perFase << QStringLiteral("%1: %2").arg(i.key()).arg(i.value());
    qInfo().noquote() << QStringLiteral(
                             "%1: %2 casi in %3 ms (il piu' lento %4 ms: caso %5): %6 accettati, %7 "
                             "rifiutati, %8 guasti%9")
                             .arg(tipoNome)
                             .arg(casi)
                             .arg(tempo.elapsed())
                             .arg(lento)
                             .arg(casoLento)
                             .arg(accettati)
                             .arg(rifiutati)
                             .arg(falliti)
                             .arg(perFase.isEmpty() ? QString()
                                                    : QStringLiteral(" (") + perFase.join(QStringLiteral(", ")) + u')');
    if (falliti == 0)
        return;
    // Each distinct fault once, with how often it came and the smallest file
    // that showed it.
    int mostrati = 0;
    for (auto i = distinti.cbegin(); i != distinti.cend() && mostrati < 10; ++i, ++mostrati)
        qWarning().noquote() << QStringLiteral("%1 volte, per esempio %2").arg(quanti[i.key()]).arg(i->descrizione());
    QFAIL(qPrintable(
        QStringLiteral("%1 file non fanno il giro importazione -> esportazione -> importazione").arg(falliti)));
}

QTEST_GUILESS_MAIN(TestFuzzLettori)
#include "test_fuzz_lettori.moc"
