// The export driver and its file chooser, driven through the dialog service.

#include "app/dialoghi.h"
#include "app/frmSelezionaFile.h"
#include "app/impostazioni.h"
#include "store/database.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "worldfiles/esportazione.h"
#include "worldfiles/export/esportazione.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace nolk;
using test::FileNella;
using test::SeiFile;

namespace {

// Object name of the progress window; the event filter and AttesaVisibile both recognise it by
// this name alone.
const QString NomeAttesa = QStringLiteral("frmEsportazioneInCorso");

// Keeps only the recorded entries whose tipo is "messaggio", so the counts in the tests count
// message boxes and leave out the chooser and other recorded windows; for example, a run that
// opens the chooser and then shows one success box gives 1.
QList<Dialoghi::Messaggio> Messaggi()
{
    QList<Dialoghi::Messaggio> r;
    for (const Dialoghi::Messaggio& m : dialoghi().registrati())
        if (m.tipo == QLatin1String("messaggio"))
            r << m;
    return r;
}

// Follows the progress window: how often it was shown, and how many message
// boxes had been shown when it went away.
class OsservaAttesa : public QObject {
public:
    // Show events of the progress window; the tests expect 0 when the export never started and 1
    // when it ran.
    int mostrata = 0;
    int nascosta = 0;
    // -1 means the window was never hidden, so a test expecting 0 also proves the window was shown
    // and then closed before any message box appeared.
    qsizetype messaggiAllaChiusura = -1;

    // Installed on qApp, so it sees the events of every object; it only counts and returns false,
    // so every event still reaches its target.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->isWidgetType() && o->objectName() == NomeAttesa) {
            if (e->type() == QEvent::Show)
                ++mostrata;
            if (e->type() == QEvent::Hide) {
                ++nascosta;
                // Snapshot taken at the moment of hiding: 0 here means the result message came
                // only after the progress window had gone.
                messaggiAllaChiusura = Messaggi().size();
            }
        }
        return false;
    }
};

// A control of the chooser, by its name.
template <class T>
T* C(frmSelezionaFile* f, const char* nome)
{
    // findChild searches the whole widget tree by object name; qFatal stops the run at once, so a
    // renamed control fails with its name instead of a null dereference further on.
    T* c = f->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("control %s missing", nome);
    return c;
}

// Scans only top-level widgets; cleanup uses it to require that no progress window is still
// visible when a test ends.
bool AttesaVisibile()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == NomeAttesa && w->isVisible())
            return true;
    return false;
}

}  // namespace

// Drives EsportaFileMondo end to end with the chooser answered through dialoghi().suFinestra, then
// checks the files written, the messages recorded and the progress window; the last four slots
// exercise frmSelezionaFile directly.
class TestEsportazione : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sceltaPreparataPerLEsportazione();
    void annullaNonScriveNulla();
    void soloSchemaNonScriveNulla();
    void nomeDigitatoRestaCambiandoCartella();
    void spuntaPropostaEsportaTutte();
    void unaZonaConMessaggio();
    void fileSceltoDallaLista();
    void cartellaNonScrivibile();
    void nomeNonValidoSceltaResta();
    void testiNonValidiNienteScritto();
    void controlloConErrori();
    void controlloConAvvisi_data();
    void controlloConAvvisi();
    void caratteriSostituitiSegnalati();
    void databaseIlleggibile();

    void sceltaSchemaFiltraLaLista();
    void sceltaCambioCartellaMetteLoSchema();
    void sceltaOkInImportazioneResta();
    void sceltaNomeDigitatoVinceSullaLista();

private:
    // Runs the export; `gestore` fills the chooser and presses its buttons.
    void esporta(const std::function<void(frmSelezionaFile*)>& gestore);

    // Fresh workspace for each test, built in init.
    std::unique_ptr<test::WorkspaceTest> ws_;
    // Output folder; it is removed with its files when the next init replaces it.
    std::unique_ptr<QTemporaryDir> uscita_;
    // A member rather than a local, so the same address is installed in init and removed in
    // cleanup.
    OsservaAttesa attesa_;
    // Window title of the chooser, as captured inside esporta.
    QString titoloScelta_;
};

void TestEsportazione::init()
{
    // The workspace must exist before reimposta points the settings at its folder.
    ws_ = std::make_unique<test::WorkspaceTest>();
    // Fills a full world and then removes its defects, so the zone check passes unless a test
    // plants an error or warning itself.
    test::RiempiMondoCompleto(ws_->db());
    test::TogliDifettiMondoCompleto(ws_->db());
    uscita_ = std::make_unique<QTemporaryDir>();
    impostazioni().reimposta(ws_->cartella(), true);
    // The chooser proposes its name from this zone: 12 gives "area_12".
    impostazioni().ZonaCorrente = 12;
    dialoghi().attivaModalitaTest();
    // The filter object outlives each test, so its counters go back to their starting values here.
    attesa_.mostrata = attesa_.nascosta = 0;
    attesa_.messaggiAllaChiusura = -1;
    qApp->installEventFilter(&attesa_);
}

void TestEsportazione::cleanup()
{
    // Removed first, so the checks below and the next init never see a stale filter.
    qApp->removeEventFilter(&attesa_);
    // Any problem recorded by dialoghi() during the test fails it, with every entry joined into
    // the failure text.
    QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
    QVERIFY(!AttesaVisibile());
}

// The callback answers every dialog the export opens: anything other than the chooser is rejected,
// while the chooser is handed to gestore and its own result is returned, so the button that
// gestore presses decides what happens. The lambda captures gestore by reference, which holds
// because EsportaFileMondo runs before this method returns.
void TestEsportazione::esporta(const std::function<void(frmSelezionaFile*)>& gestore)
{
    dialoghi().suFinestra([&](QDialog* d) {
        auto* f = qobject_cast<frmSelezionaFile*>(d);
        if (!f)
            return int(QDialog::Rejected);
        titoloScelta_ = f->windowTitle();
        gestore(f);
        return f->result();
    });
    EsportaFileMondo();
}

void TestEsportazione::sceltaPreparataPerLEsportazione()
{
    esporta([&](frmSelezionaFile* f) {
        // The folder proposed is the workspace folder, made absolute and cleaned, and the drive
        // shown is a prefix of it.
        QCOMPARE(f->cartella(), QDir::cleanPath(QDir(ws_->cartella()).absolutePath()));
        QVERIFY(QDir(f->cartella()).absolutePath().startsWith(f->unita()));
        QCOMPARE(f->nome(), QStringLiteral("area_12"));
        QCOMPARE(C<QLineEdit>(f, "Text2")->text(), QStringLiteral("E"));
        QVERIFY(C<QCheckBox>(f, "ChkAll")->isVisibleTo(f));
        QVERIFY(C<QCheckBox>(f, "ChkAll")->isEnabled());
        QVERIFY(!C<QCheckBox>(f, "ChkAll")->isChecked());
        QVERIFY(C<QLabel>(f, "LblAll")->isVisibleTo(f));
        QCOMPARE(C<QLabel>(f, "LblAll")->text(), QStringLiteral("Esporta tutte le zone"));
        // Text2 holds "E" but stays hidden from the builder.
        QVERIFY(!C<QLineEdit>(f, "Text2")->isVisibleTo(f));
        C<QPushButton>(f, "SelAnn")->click();
    });
    // The title begins with a space and must match it exactly.
    QCOMPARE(titoloScelta_, QStringLiteral(" Esportazione del file di un'area o gruppo di aree"));
}

void TestEsportazione::annullaNonScriveNulla()
{
    // Snapshot of the workspace folder, to prove that a cancel leaves it alone as well.
    const QStringList prima = FileNella(ws_->cartella());
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        f->impostaNome(QStringLiteral("area_12"));
        C<QPushButton>(f, "SelAnn")->click();
        // Cancelling clears the name, which tells the export that there is nothing to write.
        QCOMPARE(f->nome(), QString());
    });
    QCOMPARE(FileNella(uscita_->path()), QStringList());
    QCOMPARE(FileNella(ws_->cartella()), prima);
    QCOMPARE(Messaggi().size(), 0);
    // The progress window never appeared, so the export stopped before doing any work.
    QCOMPARE(attesa_.mostrata, 0);
}

// Ok on the bare pattern writes nothing, but never without a word: the
// chooser says a name is wanted and stays open.
void TestEsportazione::soloSchemaNonScriveNulla()
{
    esporta([&](frmSelezionaFile* f) {
        // The name becomes the bare file pattern itself, for example "*.zon", rather than a real
        // name.
        f->impostaNome(f->schema());
        C<QPushButton>(f, "SelOk")->click();
        // Still Rejected after Ok: the chooser did not accept.
        QCOMPARE(f->result(), int(QDialog::Rejected));
    });
    QCOMPARE(FileNella(uscita_->path()), QStringList());
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), 1);
    // The message for an empty name is the one shown, so the pattern counts as no name at all.
    QCOMPARE(m.at(0).testo, MessaggioNomeNonValido(QString()));
    QCOMPARE(attesa_.mostrata, 0);
}

// The name typed for the export stays when the folder changes afterwards,
// and Ok writes the files under it there.
void TestEsportazione::nomeDigitatoRestaCambiandoCartella()
{
    esporta([&](frmSelezionaFile* f) {
        QLineEdit* nome = C<QLineEdit>(f, "Text1");
        nome->clear();
        // Typed key by key, so the edit signals fire exactly as they do for the builder.
        QTest::keyClicks(nome, "mia_area");
        f->impostaCartella(uscita_->path());
        QCOMPARE(f->nome(), QStringLiteral("mia_area"));
        C<QPushButton>(f, "SelOk")->click();
    });
    QCOMPARE(FileNella(uscita_->path()), SeiFile("mia_area"));
    // The single message is the success report.
    QCOMPARE(Messaggi().size(), 1);
}

void TestEsportazione::spuntaPropostaEsportaTutte()
{
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        // Each click swaps the proposed name between the group name and the zone name; the third
        // click leaves the box checked for the export.
        C<QCheckBox>(f, "ChkAll")->click();
        QCOMPARE(f->nome(), QStringLiteral("gruppo_aree"));
        C<QCheckBox>(f, "ChkAll")->click();
        QCOMPARE(f->nome(), QStringLiteral("area_12"));
        C<QCheckBox>(f, "ChkAll")->click();
        C<QPushButton>(f, "SelOk")->click();
    });
    QCOMPARE(FileNella(uscita_->path()), SeiFile("gruppo_aree"));
    QFile zon(QDir(uscita_->path()).filePath("gruppo_aree.zon"));
    QVERIFY(zon.open(QIODevice::ReadOnly));
    const QByteArray byte = zon.readAll();
    // In the group file zone 12's header comes before zone 13's, and the file ends with the
    // closing bytes that the single-zone file must not contain.
    QVERIFY(byte.indexOf("#12\r\n") < byte.indexOf("#13\r\n"));
    QVERIFY(byte.endsWith("S\r\n$~\r\n"));
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).titolo, QStringLiteral("Esportazione eseguita"));
    QCOMPARE(m.at(0).testo, QStringLiteral("Le aree sono state esportate correttamente."));
    QCOMPARE(m.at(0).icona, Icona::Informazione);
    // Shown once and hidden before the success box: messaggiAllaChiusura is 0.
    QCOMPARE(attesa_.mostrata, 1);
    QCOMPARE(attesa_.messaggiAllaChiusura, 0);
}

void TestEsportazione::unaZonaConMessaggio()
{
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        f->impostaNome(QStringLiteral("area_12"));
        C<QPushButton>(f, "SelOk")->click();
    });
    QCOMPARE(FileNella(uscita_->path()), SeiFile("area_12"));
    QFile zon(QDir(uscita_->path()).filePath("area_12.zon"));
    QVERIFY(zon.open(QIODevice::ReadOnly));
    const QByteArray byte = zon.readAll();
    // The single-zone file starts at its own header and holds no other zone and no group ending.
    QVERIFY(byte.startsWith("#12\r\n"));
    QVERIFY(!byte.contains("#13"));
    QVERIFY(!byte.contains("$~"));
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).titolo, QStringLiteral("Esportazione eseguita"));
    QCOMPARE(m.at(0).testo, QStringLiteral("L'area e' stata esportata correttamente."));
    QCOMPARE(m.at(0).icona, Icona::Informazione);
}

void TestEsportazione::fileSceltoDallaLista()
{
    // The picked file's whole name is the base name, extension included.
    QFile esistente(QDir(uscita_->path()).filePath("area_12.zon"));
    QVERIFY(esistente.open(QIODevice::WriteOnly));
    esistente.close();
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        QCOMPARE(C<QListWidget>(f, "File1")->count(), 1);
        C<QListWidget>(f, "File1")->setCurrentRow(0);
        QCOMPARE(f->nome(), QStringLiteral("area_12.zon"));
        C<QPushButton>(f, "SelOk")->click();
    });
    // SeiFile gives the six files expected for a base name; the original empty file remains too,
    // and the list is sorted before the comparison.
    QStringList attesi = SeiFile("area_12.zon") << "area_12.zon";
    attesi.sort();
    QCOMPARE(FileNella(uscita_->path()), attesi);
}

void TestEsportazione::cartellaNonScrivibile()
{
    // A folder stands where the room file should go: the run stops there,
    // the old zone file is left as it was and no temporary file remains.
    QVERIFY(QDir(uscita_->path()).mkdir("area_12.stn"));
    QFile vecchio(QDir(uscita_->path()).filePath("area_12.zon"));
    QVERIFY(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        f->impostaNome(QStringLiteral("area_12"));
        C<QPushButton>(f, "SelOk")->click();
    });
    // Hidden files are listed as well, so a leftover temporary file would break the comparison;
    // only the old zone file remains.
    QCOMPARE(QDir(uscita_->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"area_12.zon"}));
    QVERIFY(vecchio.open(QIODevice::ReadOnly));
    QCOMPARE(vecchio.readAll(), QByteArray("vecchio"));
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).titolo, QStringLiteral("Attenzione..."));
    QCOMPARE(m.at(0).icona, Icona::Avviso);
    // The message names the failing path in native separators.
    QVERIFY2(m.at(0).testo.startsWith("Impossibile scrivere il file del mondo:\n\n" +
                                      QDir::toNativeSeparators(QDir(uscita_->path()).filePath("area_12.stn"))),
             qPrintable(m.at(0).testo));
    // A parenthesised reason follows the path and is not empty.
    QVERIFY(m.at(0).testo.contains(u'(') && !m.at(0).testo.contains(QStringLiteral("()")));
    QCOMPARE(attesa_.mostrata, 1);
    QCOMPARE(attesa_.messaggiAllaChiusura, 0);
}

void TestEsportazione::nomeNonValidoSceltaResta()
{
    // A name that is not a plain file name is refused by the chooser, which
    // stays open for a better one; nothing lands outside the folder.
    const QString cartella = QDir(uscita_->path()).filePath("dentro");
    QVERIFY(QDir().mkpath(cartella));
    // A relative path going up, an absolute path, ".", ".." and an empty name; the dialog stays
    // open through every one of them.
    const QStringList cattivi{"../x", QDir(uscita_->path()).filePath("x"), ".", "..", ""};
    esporta([&](frmSelezionaFile* f) {
        bool accettata = false;
        // accepted is the only sign that the chooser closed with Ok.
        connect(f, &QDialog::accepted, f, [&] { accettata = true; });
        f->impostaCartella(cartella);
        for (const QString& nome : cattivi) {
            C<QLineEdit>(f, "Text1")->setText(nome);
            C<QPushButton>(f, "SelOk")->click();
            QVERIFY2(!accettata, qPrintable(nome));
            const Dialoghi::Messaggio m = Messaggi().last();
            QCOMPARE(m.titolo, QStringLiteral("Attenzione..."));
            QCOMPARE(m.icona, Icona::Avviso);
            // An empty name asks for a name; every other bad name is quoted back in the message.
            QVERIFY2(m.testo.startsWith(nome.isEmpty() ? QStringLiteral("Indicare il nome dei file")
                                                       : QStringLiteral("Il nome \"%1\" non e' valido").arg(nome)),
                     qPrintable(m.testo));
        }
        C<QLineEdit>(f, "Text1")->setText("buono");
        C<QPushButton>(f, "SelOk")->click();
        QVERIFY(accettata);
    });
    // Five refusals plus the success report make six messages.
    QCOMPARE(Messaggi().size(), cattivi.size() + 1);
    QCOMPARE(Messaggi().last().testo, QStringLiteral("L'area e' stata esportata correttamente."));
    QCOMPARE(FileNella(cartella), SeiFile("buono"));
    // The parent folder holds no files, only the "dentro" folder, so nothing escaped into it.
    QCOMPARE(QDir(uscita_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(cartella).entryList(QDir::Files | QDir::Hidden), SeiFile("buono"));
}

void TestEsportazione::testiNonValidiNienteScritto()
{
    {
        // Each update puts a forbidden character into a different kind of field, so a single run
        // checks the validation of all of them.
        Database db(ws_->db());
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = ? WHERE Vnum = 1210"), {QStringLiteral("Bivio~")});
        db.esegui(QStringLiteral("UPDATE Mob SET Short = ? WHERE Vnum = 1201"), {QStringLiteral("una\r\nguardia")});
        db.esegui(QStringLiteral("UPDATE ObjDescr SET Testo = ? WHERE Tipo = 'F'"), {QStringLiteral("{runa}")});
        db.esegui(QStringLiteral("UPDATE RoomDescr SET Testo = ? WHERE Tipo = 'E'"), {QStringLiteral("a ~ b")});
        db.esegui(QStringLiteral("UPDATE Shop SET Messaggio3 = ? WHERE Vnum = 1200"), {QStringLiteral("Costa ~")});
        db.esegui(QStringLiteral("UPDATE Zona SET Author = ? WHERE \"Number\" = 12"), {QStringLiteral("A\nB")});
        db.esegui(QStringLiteral("UPDATE RoomExit SET Keywords = ? WHERE Vnum = 1211 AND Dir = 3"),
                  {QStringLiteral("var~co")});
        db.esegui(QStringLiteral("UPDATE Obj SET \"Action\" = ? WHERE Vnum = 1202"), {QStringLiteral("Apri~")});
        db.commit();
    }
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        f->impostaNome(QStringLiteral("area_12"));
        C<QPushButton>(f, "SelOk")->click();
    });
    // One bad text stops the whole export, and no file is written.
    QCOMPARE(FileNella(uscita_->path()), QStringList());
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).icona, Icona::Avviso);
    // The single warning names each field by record and label.
    for (const char* atteso :
         {"Zona 12, Autore: contiene un a capo", "Stanza 1210, Titolo: contiene \"~\"",
          "Stanza 1211, Uscita Ovest: parole chiave: contiene \"~\"",
          "Stanza 1211, Extradescrizione \"cartello\": testo: contiene \"~\"",
          "Mob 1201, Descrizione corta: contiene un a capo",
          "Oggetto 1201, Extradescrizione \"runa\": testo: contiene \"}\"", "Oggetto 1202, Azione: contiene \"~\"",
          "Negozio 1200, Se il negoziante non possiede i soldi per acquistare l'oggetto "
          "dirà: contiene \"~\""})
        QVERIFY2(m.at(0).testo.contains(QString::fromUtf8(atteso)), atteso);
    // Mudprogs end their lines in "~" by design, and an "F" text may hold
    // one: neither is refused.
    QVERIFY(!m.at(0).testo.contains("scritta tilde"));
    QVERIFY(!m.at(0).testo.contains("Mudprog", Qt::CaseInsensitive));
    // The progress window was shown and closed before the report appeared.
    QCOMPARE(attesa_.messaggiAllaChiusura, 0);
}

// The zone check runs first: an error refuses the export with the list.
void TestEsportazione::controlloConErrori()
{
    {
        Database db(ws_->db());
        // Points one of the zone's loads at vnum 1299, which the check reports as a load of a mob
        // that does not exist.
        db.esegui(QStringLiteral("UPDATE Zona_Mob SET MobVnum = 1299 WHERE MobVnum = 1205"));
        db.commit();
    }
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        f->impostaNome(QStringLiteral("area_12"));
        C<QPushButton>(f, "SelOk")->click();
    });
    // The check runs before any writing, so the folder stays empty.
    QCOMPARE(FileNella(uscita_->path()), QStringList());
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).icona, Icona::Avviso);
    QVERIFY2(m.at(0).testo.startsWith(QStringLiteral("Esportazione annullata, nessun file e' stato scritto.\n"
                                                     "Il controllo dell'area ha trovato questi errori")),
             qPrintable(m.at(0).testo));
    QVERIFY2(m.at(0).testo.contains(QStringLiteral("errore caricamento-mob-inesistente zona 12 caricamento 1210")),
             qPrintable(m.at(0).testo));
}

// Warnings ask "Esportare comunque?": no writes nothing, yes goes on.
void TestEsportazione::controlloConAvvisi_data()
{
    // "no" and "si" are the two answers given to the question.
    QTest::addColumn<bool>("si");
    QTest::newRow("no") << false;
    QTest::newRow("si") << true;
}

void TestEsportazione::controlloConAvvisi()
{
    QFETCH(bool, si);
    {
        Database db(ws_->db());
        // This title is the text the program writes itself, which the check reports as a warning
        // rather than an error.
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Inserire il titolo' WHERE Vnum = 1212"));
        db.commit();
    }
    // Queued before the run so the question finds its answer: Si gives the question and then the
    // success report, two messages; No gives only the question.
    dialoghi().accoda(si ? Risposta::Si : Risposta::No);
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        f->impostaNome(QStringLiteral("area_12"));
        C<QPushButton>(f, "SelOk")->click();
    });
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), si ? 2 : 1);
    // The warnings are asked about with a question icon.
    QCOMPARE(m.at(0).icona, Icona::Domanda);
    QCOMPARE(m.at(0).testo, QStringLiteral("Il controllo dell'area ha trovato questi avvisi:\n\n"
                                           "avviso testo-segnaposto zona 12 stanza 1212: La stanza 1212 ha ancora il "
                                           "testo scritto dal programma in: titolo. Scrivere il testo vero.\n\n"
                                           "Esportare comunque?"));
    QCOMPARE(FileNella(uscita_->path()), si ? SeiFile("area_12") : QStringList());
    if (si)
        QCOMPARE(m.at(1).titolo, QStringLiteral("Esportazione eseguita"));
}

void TestEsportazione::caratteriSostituitiSegnalati()
{
    {
        Database db(ws_->db());
        // The arrow and the emoji are outside the file's character set.
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = ? WHERE Vnum = 1210"),
                  {QString::fromUtf8("La radura \u2192 nord")});
        db.esegui(QStringLiteral("UPDATE Mob SET Descr = ? WHERE Vnum = 1205"),
                  {QString::fromUtf8("Un drago \U0001F409 d'argento.\r\n")});
        db.commit();
    }
    esporta([&](frmSelezionaFile* f) {
        f->impostaCartella(uscita_->path());
        f->impostaNome(QStringLiteral("area_12"));
        C<QPushButton>(f, "SelOk")->click();
    });
    QCOMPARE(FileNella(uscita_->path()), SeiFile("area_12"));
    QFile stn(QDir(uscita_->path()).filePath("area_12.stn"));
    QVERIFY(stn.open(QIODevice::ReadOnly));
    // Each one becomes a single "?": the emoji, a surrogate pair in QString, still yields one "?"
    // in "drago ? d'argento".
    QVERIFY(stn.readAll().contains("#1210\r\nLa radura ? nord~\r\n"));
    QFile mob(QDir(uscita_->path()).filePath("area_12.mob"));
    QVERIFY(mob.open(QIODevice::ReadOnly));
    QVERIFY(mob.readAll().contains("\r\nUn drago ? d'argento.\r\n~\r\n"));

    const QList<Dialoghi::Messaggio> m = Messaggi();
    // The success report comes first, then the list of records whose text was changed.
    QCOMPARE(m.size(), 2);
    QCOMPARE(m.at(0).testo, QStringLiteral("L'area e' stata esportata correttamente."));
    QVERIFY2(m.at(1).testo.endsWith("\n\nStanza 1210\nMob 1205"), qPrintable(m.at(1).testo));
    // The notes report repeats the room's title: still one entry per record.
    QCOMPARE(m.at(1).testo.count("Stanza 1210"), 1);
}

void TestEsportazione::databaseIlleggibile()
{
    // Points the settings at a database file that does not exist.
    impostazioni().PercorsoDB = QDir(uscita_->path()).filePath("manca.mdb");
    // Called directly, without a suFinestra handler, because the chooser must not open.
    EsportaFileMondo();
    const QList<Dialoghi::Messaggio> m = Messaggi();
    QCOMPARE(m.size(), 1);
    QCOMPARE(m.at(0).titolo, QStringLiteral("Attenzione..."));
    QVERIFY(m.at(0).testo.startsWith("Impossibile leggere il database:"));
    // The chooser never opened.
    QCOMPARE(dialoghi().registrati().size(), 1);
    QCOMPARE(FileNella(uscita_->path()), QStringList());
}

// --- the chooser on its own ----------------------------------------------

void TestEsportazione::sceltaSchemaFiltraLaLista()
{
    // A lowercase match, an uppercase one, another extension and a double extension.
    for (const char* nome : {"a.mob", "b.MOB", "c.stn", "d.mob.txt"}) {
        QFile f(QDir(uscita_->path()).filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    frmSelezionaFile f;
    f.impostaCartella(uscita_->path());
    C<QLineEdit>(&f, "Text1")->clear();
    QTest::keyClicks(C<QLineEdit>(&f, "Text1"), "*.mob");
    QCOMPARE(f.schema(), QStringLiteral("*.mob"));
    QStringList voci;
    for (int i = 0; i < C<QListWidget>(&f, "File1")->count(); ++i)
        voci << C<QListWidget>(&f, "File1")->item(i)->text();
    // The pattern ignores letter case and matches only the final extension, so "d.mob.txt" is left
    // out.
    QCOMPARE(voci, QStringList({"a.mob", "b.MOB"}));
}

void TestEsportazione::sceltaCambioCartellaMetteLoSchema()
{
    QVERIFY(QDir(uscita_->path()).mkdir("sotto"));
    frmSelezionaFile f;
    f.impostaSchema(QStringLiteral("*.stn"));
    f.impostaCartella(uscita_->path());
    f.impostaNome(QStringLiteral("area_12"));
    // Opening a subfolder from the folder list, then going back up.
    const QList<QListWidgetItem*> sotto = C<QListWidget>(&f, "Dir1")->findItems("sotto", Qt::MatchExactly);
    QCOMPARE(sotto.size(), 1);
    // Emitting itemActivated stands in for a double click on the folder entry.
    emit C<QListWidget>(&f, "Dir1")->itemActivated(sotto.first());
    QCOMPARE(f.cartella(), QDir(uscita_->path()).filePath("sotto"));
    // Entering a folder puts the pattern back into the name box.
    QCOMPARE(f.nome(), QStringLiteral("*.stn"));
    f.impostaNome(QStringLiteral("x"));
    // Item 0 leads back up to the parent folder.
    emit C<QListWidget>(&f, "Dir1")->itemActivated(C<QListWidget>(&f, "Dir1")->item(0));
    QCOMPARE(f.cartella(), QDir(uscita_->path()).absolutePath());
    QCOMPARE(f.nome(), QStringLiteral("*.stn"));
    // A folder that does not exist changes nothing.
    QVERIFY(!f.impostaCartella(QDir(uscita_->path()).filePath("manca")));
    QCOMPARE(f.cartella(), QDir(uscita_->path()).absolutePath());
    // For the export the name is the builder's, whatever the folder.
    f.impostaModalita(frmSelezionaFile::ModalitaEsportazione);
    f.impostaNome(QStringLiteral("area_12"));
    emit C<QListWidget>(&f, "Dir1")->itemActivated(C<QListWidget>(&f, "Dir1")->findItems("sotto", Qt::MatchExactly)[0]);
    QCOMPARE(f.nome(), QStringLiteral("area_12"));
}

void TestEsportazione::sceltaOkInImportazioneResta()
{
    QFile file(QDir(uscita_->path()).filePath("area.stn"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    frmSelezionaFile f;
    f.impostaSchema(QStringLiteral("*.stn"));
    f.impostaCartella(uscita_->path());
    // Import mode hides ChkAll, as checked at the end.
    f.impostaModalita(QStringLiteral("I"));
    // Set beforehand so that the check after Ok shows whether Ok changed the result.
    f.setResult(QDialog::Rejected);
    C<QPushButton>(&f, "SelOk")->click();
    // Ok with no file chosen leaves the dialog unaccepted.
    QCOMPARE(f.result(), int(QDialog::Rejected));
    C<QListWidget>(&f, "File1")->setCurrentRow(0);
    QCOMPARE(f.scelta(), QStringLiteral("area.stn"));
    C<QPushButton>(&f, "SelOk")->click();
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(!C<QCheckBox>(&f, "ChkAll")->isVisibleTo(&f));
}

void TestEsportazione::sceltaNomeDigitatoVinceSullaLista()
{
    QFile file(QDir(uscita_->path()).filePath("vecchia.zon"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    frmSelezionaFile f;
    f.impostaCartella(uscita_->path());
    // Picking the existing file first, so that typing afterwards has to override it.
    C<QListWidget>(&f, "File1")->setCurrentRow(0);
    QCOMPARE(f.scelta(), QStringLiteral("vecchia.zon"));
    C<QLineEdit>(&f, "Text1")->clear();
    QTest::keyClicks(C<QLineEdit>(&f, "Text1"), "nuova");
    // Typing clears the list selection, and the typed text becomes the choice.
    QCOMPARE(f.fileSelezionato(), QString());
    QCOMPARE(f.scelta(), QStringLiteral("nuova"));
}

// The Q_OBJECT class is declared in this .cpp, so its moc output is included here.
QTEST_MAIN(TestEsportazione)
#include "test_esportazione.moc"
