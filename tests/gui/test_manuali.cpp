// The two manuals the build lays in pdf/ beside the programs: both open, have
// a table of contents with page numbers and every chapter, show every window
// by its caption, teach the mudprog attachment as the editor writes it, and
// list every label of the program's vocabularies.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/mobs/frmMob.h"
#include "editors/mobs/frmMobStatistiche.h"
#include "editors/objects/frmOggetti.h"
#include "editors/objects/frmOggettiStatistiche.h"
#include "editors/objects/frmOggettoModificatore.h"
#include "editors/objects/frmOggettoValore.h"
#include "editors/resets/frmMobOpinioni.h"
#include "editors/resets/frmMobPosiziona.h"
#include "editors/resets/frmMobSuoni.h"
#include "editors/resets/frmOggettoPosiziona.h"
#include "editors/resets/frmOggettoPosizionaInContenitore.h"
#include "editors/rooms/frmStanzaUscita.h"
#include "editors/rooms/frmStanze.h"
#include "editors/shops/frmNegozi.h"
#include "editors/testi/frmExtradescrizione.h"
#include "editors/testi/frmMudprogs.h"
#include "editors/testi/frmNota.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "utilities/frmConvertiPeso.h"
#include "utilities/frmVnumWilderness.h"
#include "vocab/liste.h"
#include "worldfiles/frmAreaImporta.h"
#include "worldfiles/frmAreaImportaErrore.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace nolk;

namespace {

// Resolves ../bin/pdf against the directory of the running test executable, so the manuals are
// found only when the test binary sits one level beside that bin folder.
QString cartellaPdf()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/pdf"));
}

// File names of the two manuals inside cartellaPdf(); initTestCase reads both, and indiceECapitoli
// picks one of them by its data row.
const QString Costruttore = QStringLiteral("Sabbiella - Manuale del Costruttore 2027.pdf");
const QString Mudprog = QStringLiteral("Sabbiella - Manuale di MUDProg 2027.pdf");

// The text of a PDF as poppler reads it; empty when it cannot be read. With
// `impaginato` the lines keep their layout, so that a contents line keeps its
// page number at its end.
QString testoPdf(const QString& nome, bool impaginato = false)
{
    // UTF-8 output is asked for so that fromUtf8 below decodes it, and the trailing "-" makes
    // pdftotext write to standard output instead of a file.
    QStringList argomenti{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (impaginato)
        argomenti << QStringLiteral("-layout");
    argomenti << QDir(cartellaPdf()).filePath(nome) << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argomenti);
    // A missing pdftotext, a run over 60 seconds, a crash or a nonzero exit code all yield an
    // empty string, which the callers treat as a failure.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Line breaks and table cells split words differently from the source, and
// the PDF may join letters into ligatures, so texts are compared with every
// run of blanks made one space and ligatures taken apart.
QString compatto(const QString& testo)
{
    // NFKC splits ligature characters into plain letters and simplified() trims and folds every
    // run of whitespace, newlines included, into one space: "ﬁnestra\n   della" becomes "finestra
    // della".
    return testo.normalized(QString::NormalizationForm_KC).simplified();
}

// The chapter titles of a book, numbered as the generator numbers them.
QStringList titoli(const QString& libro)
{
    // The markdown sources sit at a path fixed from the compile-time NOLK_FIXTURES_DIR, one folder
    // per book.
    const QDir dir(QStringLiteral(NOLK_FIXTURES_DIR "/../../docs/manuali/") + libro);
    QStringList t;
    int n = 0;
    // Files are taken in name order, and only those with a "# " heading take a number, so a book
    // whose first titled file says "# Introduzione" starts with "1. Introduzione".
    for (const QString& nome : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        // One unreadable file empties the whole list, which the callers' size checks then reject.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // MultilineOption lets ^ and $ match at each line, and match() keeps only the first
        // top-level heading of the file.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^# (.+)$"), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(f.readAll()));
        if (m.hasMatch())
            t << QStringLiteral("%1. %2").arg(++n).arg(m.captured(1).trimmed());
    }
    return t;
}

}  // namespace

class TestManuali : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;
    // The NFKC text of each manual without layout, read once in initTestCase and shared by the
    // later tests.
    QString costruttore;
    QString mudprog;

private slots:
    void initTestCase()
    {
        costruttore = testoPdf(Costruttore).normalized(QString::NormalizationForm_KC);
        mudprog = testoPdf(Mudprog).normalized(QString::NormalizationForm_KC);
        QVERIFY2(!costruttore.isEmpty(), "the builder's manual is missing or pdftotext cannot read it");
        QVERIFY2(!mudprog.isEmpty(), "the MUDProg manual is missing or pdftotext cannot read it");
        // The workspace with zone 12 as current zone serves the windows built in
        // didascalieDelleFinestre, several of which are handed room 1200 of that zone.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), true);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La foresta di Sabbiella"), QStringLiteral("12")).esito,
                 EsitoAreaNuova::Creata);
        // The created area is committed so that it persists beyond this Database object.
        db.commit();
        impostazioni().ZonaCorrente = 12;
    }

    void indiceECapitoli_data()
    {
        QTest::addColumn<QString>("libro");
        QTest::newRow("costruttore") << QStringLiteral("costruttore");
        QTest::newRow("mudprog") << QStringLiteral("mudprog");
    }
    void indiceECapitoli()
    {
        // Each chapter title stands in the table of contents with its page
        // number, on a page after the contents, and again as the chapter's
        // heading further on.
        QFETCH(QString, libro);
        // Layout mode keeps each contents line whole, with its page number at the line's end.
        const QString testo = testoPdf(libro == QLatin1String("mudprog") ? Mudprog : Costruttore, true)
                                  .normalized(QString::NormalizationForm_KC);
        const QStringList capitoli = titoli(libro);
        QVERIFY(capitoli.size() >= 8);
        // All matches below start at "Indice", so a title's first hit is its contents line, not
        // earlier text such as the cover.
        const qsizetype indice = testo.indexOf(QStringLiteral("Indice"));
        QVERIFY(indice >= 0);
        int paginaPrecedente = 0;
        for (const QString& t : capitoli) {
            // The escaped title, then blanks, digits and a newline: a line "3. Le uscite      14"
            // yields 14.
            const QRegularExpression riga(QRegularExpression::escape(t) + QStringLiteral("\\s+(\\d+)\\s*\\n"));
            const QRegularExpressionMatch m = riga.match(testo, indice);
            QVERIFY2(m.hasMatch(), qPrintable(t));
            const int pagina = m.captured(1).toInt();
            // The pages must not decrease from one chapter to the next; two chapters on the same
            // page pass, since paginaPrecedente starts at 0 and only rises.
            QVERIFY2(pagina > 2 && pagina >= paginaPrecedente, qPrintable(t));
            paginaPrecedente = pagina;
            // A long heading may wrap in the chapter's large type.
            QVERIFY2(compatto(testo).count(t) >= 2, qPrintable(t));
        }
    }

    void didascalieDelleFinestre()
    {
        // The windows are only built, never shown, and are destroyed when the vector leaves scope;
        // only their captions are read.
        std::vector<std::unique_ptr<QWidget>> finestre;
        finestre.push_back(std::make_unique<frmZona>());
        finestre.push_back(std::make_unique<frmStanze>());
        finestre.push_back(std::make_unique<frmMob>());
        finestre.push_back(std::make_unique<frmOggetti>());
        finestre.push_back(std::make_unique<frmNegozi>());
        finestre.push_back(std::make_unique<frmAreaNuova>());
        finestre.push_back(std::make_unique<frmStanzaUscita>(nullptr, 1200, 12));
        finestre.push_back(
            std::make_unique<frmExtradescrizione>(nullptr, frmExtradescrizione::Provenienza::Stanza, 1200));
        finestre.push_back(std::make_unique<frmProcedureSpeciali>(nullptr, TipoElemento::Stanza, 1200));
        // This frmMudprogs is element 9 of the vector, the one checked against the MUDProg manual
        // below, so the order of these pushes matters.
        finestre.push_back(std::make_unique<frmMudprogs>(nullptr, TipoElemento::Stanza, 1200, QString()));
        finestre.push_back(std::make_unique<frmMobStatistiche>());
        finestre.push_back(std::make_unique<frmOggettiStatistiche>());
        finestre.push_back(std::make_unique<frmOggettoValore>());
        finestre.push_back(std::make_unique<frmOggettoModificatore>(nullptr, 1200, 0));
        finestre.push_back(std::make_unique<frmMobPosiziona>());
        finestre.push_back(std::make_unique<frmMobPosiziona>(nullptr, frmMobPosiziona::Modo::Modifica));
        finestre.push_back(std::make_unique<frmMobOpinioni>());
        finestre.push_back(std::make_unique<frmMobSuoni>());
        finestre.push_back(std::make_unique<frmOggettoPosiziona>());
        finestre.push_back(std::make_unique<frmOggettoPosizionaInContenitore>());
        finestre.push_back(std::make_unique<frmVnumWilderness>());
        finestre.push_back(std::make_unique<frmConvertiPeso>());
        finestre.push_back(std::make_unique<frmAreaImporta>());
        finestre.push_back(std::make_unique<frmAreaImportaErrore>(ErroreImportazione{}));
        const QString testo = compatto(costruttore);
        for (const auto& w : finestre) {
            const QString didascalia = compatto(w->windowTitle());
            // An empty caption is reported by the window's class name, since there is no caption
            // text to print.
            QVERIFY2(!didascalia.isEmpty(), w->metaObject()->className());
            QVERIFY2(testo.contains(didascalia), qPrintable(didascalia));
        }
        QVERIFY(compatto(mudprog).contains(compatto(finestre.at(9)->windowTitle())));
    }

    void capitolo7Ancoraggio()
    {
        // Chapter 7 of the MUDProg manual, from its heading to chapter 8's,
        // shows the attachment lines as the mudprog screen stores them.
        const QStringList capitoli = titoli(QStringLiteral("mudprog"));
        QVERIFY(capitoli.size() >= 8);
        // The end of the last title's first occurrence lies in the contents, so searching from
        // there finds the chapter headings rather than their contents lines; the text is not
        // compacted, so a wrapped heading would not be found.
        const qsizetype fineIndice = mudprog.indexOf(capitoli.last()) + capitoli.last().size();
        const qsizetype inizio = mudprog.indexOf(capitoli.at(6), fineIndice);
        const qsizetype fine = mudprog.indexOf(capitoli.at(7), inizio);
        // inizio > 0 also rejects a not-found result of -1.
        QVERIFY(inizio > 0 && fine > inizio);
        const QString capitolo = mudprog.mid(inizio, fine - inizio);
        // Two or more consecutive lines ">in_file_prog name~", with a name free of blanks and
        // tildes, followed by a line holding only "|".
        const QRegularExpression ancoraggio(QStringLiteral("(^>in_file_prog [^\\s~]+~\\n){2,}\\|$"),
                                            QRegularExpression::MultilineOption);
        QVERIFY2(capitolo.contains(ancoraggio), qPrintable(capitolo));
        // Besides the shape, the example must use the file name nomefile1.
        QVERIFY(capitolo.contains(QStringLiteral(">in_file_prog nomefile1~")));
    }

    void vocabolari()
    {
        // Every label of every list, flags and codes alike.
        const QString testo = compatto(costruttore);
        // Bit lists give their labels through etichette(), each compared in compacted form against
        // the compacted builder's manual.
        const QList<const ListaBit*> bit{
            &Vocabolario::ProprietaStanza1(),       &Vocabolario::ProprietaStanza2(),
            &Vocabolario::ProprietaTeletrasporto(), &Vocabolario::BitPorta(),
            &Vocabolario::ProprietaMob1(),          &Vocabolario::ProprietaMob2(),
            &Vocabolario::Alterazioni1(),           &Vocabolario::Alterazioni2(),
            &Vocabolario::CategorieDanno(),         &Vocabolario::ProprietaOggetto1(),
            &Vocabolario::ProprietaOggetto2(),      &Vocabolario::PosizioniIndossabili(),
            &Vocabolario::AttivazioniTrappola(),    &Vocabolario::StatiContenitore(),
            &Vocabolario::StatiLiquido(),           &Vocabolario::StatiCibo(),
        };
        for (const ListaBit* l : bit) {
            for (const QString& e : l->etichette())
                QVERIFY2(testo.contains(compatto(e)), qPrintable(e));
        }
        // Code lists give VoceCodice entries, of which only etichetta is checked.
        const QList<const ListaCodici*> codici{
            &Vocabolario::Settori(),
            &Vocabolario::Direzioni(),
            &Vocabolario::StatiPorta(),
            &Vocabolario::AzioniApertura(),
            &Vocabolario::Posizioni(),
            &Vocabolario::Sessi(),
            &Vocabolario::Allineamenti(),
            &Vocabolario::Classi(),
            &Vocabolario::Razze(),
            &Vocabolario::PosizioniEquipaggiamento(),
            &Vocabolario::TipiBersaglio(),
            &Vocabolario::TipiOggetto(),
            &Vocabolario::TipiDanno(),
            &Vocabolario::TipiTrappola(),
            &Vocabolario::ApplicazioniComposti(),
            &Vocabolario::Liquidi(),
            &Vocabolario::Metalli(),
            &Vocabolario::Lingue(),
            &Vocabolario::EffettiComposti(),
            &Vocabolario::Modificatori(),
            &Vocabolario::Difficolta(),
        };
        for (const ListaCodici* l : codici) {
            for (const VoceCodice& v : l->voci())
                QVERIFY2(testo.contains(compatto(v.etichetta)), qPrintable(v.etichetta));
        }
    }
};

// QTEST_MAIN creates the application and runs initTestCase, then each test slot with its _data
// rows, in declaration order.
QTEST_MAIN(TestManuali)
#include "test_manuali.moc"
