// The import screen and its error window, driven through the dialog service:
// the order in which the file kinds open up, the working copy, and what
// "&Ok", "&Annulla", "&Modifica" and "&Esci" do to the workspace.
#include "app/avvio.h"
#include "app/dialoghi.h"
#include "app/frmSelezionaFile.h"
#include "app/impostazioni.h"
#include "store/database.h"
#include "support/workspace.h"
#include "workspace/blocco.h"
#include "worldfiles/frmAreaImporta.h"
#include "worldfiles/frmAreaImportaErrore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace nolk;

namespace {

// Finds a child widget of the given type by its object name. If no such child exists, qFatal stops
// the whole run, so a renamed control shows up as a hard stop rather than as a null pointer used
// later.
template <typename T>
T* C(QObject* finestra, const char* nome)
{
    T* c = finestra->findChild<T*>(QString::fromLatin1(nome));
    if (!c)
        qFatal("controllo mancante: %s", nome);
    return c;
}

// Replaces the file with the given bytes. QVERIFY inside a void helper only returns from the
// helper, so a failed open records a test failure, writes nothing, and the caller carries on.
void Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// Reads a file from the import folder of the fixtures. The folder comes from the build-time macro,
// joined to the rest of the path by literal concatenation.
QByteArray Fixture(const char* nome)
{
    return test::LeggiFile(QStringLiteral(NOLK_FIXTURES_DIR "/import/") + QLatin1String(nome));
}

// Opens a fresh Database on the path for each call, so it sees what is on disk at that moment. It
// returns the count as text, which is why tests compare it with strings such as "0" or "3".
QString Conta(const QString& percorsoDb, const char* tabella)
{
    Database db(percorsoDb);
    return db.valore(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabella)).toString();
}

}  // namespace

// QtTest runs init before each private slot and cleanup after it, so every test starts from a new
// workspace and a newly prepared import screen.
class TestFrmAreaImporta : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ordineDeiPulsanti();
    void annullaNelSelettore();
    void annullaScartaTutto();
    void modificaEseguita();
    void esciDallErrore();
    void okNonRiuscito();
    void erroreTieneIRecordPrecedenti();
    void copiaLasciataRimossaAllAvvio();
    void dialettoClassico();

private:
    // What the modal windows answer, in order: the file to pick in the
    // chooser ("" cancels it) and the button pressed in the error window.
    QStringList fileDaScegliere_;
    // Each error window takes the first entry, so a test needs one answer queued for every error
    // window it expects.
    QList<frmAreaImportaErrore::Scelta> risposteErrore_;
    // The four fields of each error window shown.
    QList<QStringList> errori_;
    // The rows of the warnings window, then the line shown under them.
    QStringList avvisi_;
    // Declared before finestra_, so on destruction the screen goes first and the workspace second,
    // the same order cleanup uses.
    std::unique_ptr<test::WorkspaceTest> ws_;
    std::unique_ptr<frmAreaImporta> finestra_;

    QString file(const char* nome) const { return QDir(ws_->cartella()).filePath(QLatin1String(nome)); }
    void premi(const char* pulsante) { C<QPushButton>(finestra_.get(), pulsante)->click(); }
    bool abilitato(const char* pulsante) { return C<QPushButton>(finestra_.get(), pulsante)->isEnabled(); }
    // Tests compare this field with strings that grow by one letter for each file read
    // successfully, for example "MM" after two mob files.
    QString marcatore() { return C<QLineEdit>(finestra_.get(), "contatore")->text(); }
    // Installed with the dialog service in init. It is called for each modal dialog the screen
    // opens and returns that dialog's result code.
    int gestisci(QDialog* d);
};

// Picks one of three branches by object name: the file chooser, the error window in its
// warnings-list form, or the error window for a single error. Any other dialog ends the run.
int TestFrmAreaImporta::gestisci(QDialog* d)
{
    if (d->objectName() == QLatin1String("frmSelezionaFile")) {
        // A drained queue and an empty entry both mean "cancel", so a test that forgets to queue a
        // file gets a cancelled chooser rather than a crash.
        const QString nome = fileDaScegliere_.isEmpty() ? QString() : fileDaScegliere_.takeFirst();
        if (nome.isEmpty()) {
            C<QPushButton>(d, "SelAnn")->click();
            return d->result();
        }
        // The file must appear in the chooser list under its exact name; otherwise the run stops,
        // because a missing fixture would make every later check meaningless.
        const QList<QListWidgetItem*> voci = C<QListWidget>(d, "File1")->findItems(nome, Qt::MatchExactly);
        if (voci.isEmpty())
            qFatal("file non proposto: %s", qPrintable(nome));
        voci.first()->setSelected(true);
        C<QPushButton>(d, "SelOk")->click();
        return d->result();
    }
    // One dialog class serves both the warnings list and single errors. The list being visible to
    // the dialog, checked even before the dialog is shown, marks the warnings form.
    if (d->objectName() == QLatin1String("frmAreaImportaErrore") && C<QTableView>(d, "LstAvvisi")->isVisibleTo(d)) {
        // Every warning is listed; the one selected is shown in full.
        auto* elenco = C<QTableView>(d, "LstAvvisi");
        const QAbstractItemModel* m = elenco->model();
        // Remembers the first row whose second column is non-empty. Selecting that row fills
        // LblStringa, whose text is then appended after all the rows; in dialettoClassico the row
        // with line "5" adds "M 0 1290 1 1205".
        int conRiga = -1;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList campi;
            for (int c = 0; c < m->columnCount(); ++c)
                campi << m->index(r, c).data().toString();
            avvisi_ << campi.join(u'|');
            if (conRiga < 0 && !campi[1].isEmpty())
                conRiga = r;
        }
        if (conRiga >= 0) {
            elenco->setCurrentIndex(m->index(conRiga, 0));
            avvisi_ << C<QLabel>(d, "LblStringa")->text();
        }
        C<QPushButton>(d, "CmdEsci")->click();
        return d->result();
    }
    if (d->objectName() == QLatin1String("frmAreaImportaErrore")) {
        // Records the four fields in a fixed order (text, line, file, vnum), which is the order
        // tests compare against.
        errori_ << QStringList{C<QLabel>(d, "LblStringa")->text(), C<QLabel>(d, "LblRiga")->text(),
                               C<QLabel>(d, "LblFile")->text(), C<QLabel>(d, "LblVnum")->text()};
        const auto scelta = risposteErrore_.takeFirst();
        // For the "edited" answer, CmdEdit must reveal CmdFatto, which is then pressed. Every
        // other answer presses CmdEsci.
        if (scelta == frmAreaImportaErrore::Scelta::Modificato) {
            C<QPushButton>(d, "CmdEdit")->click();
            if (!C<QPushButton>(d, "CmdFatto")->isVisibleTo(d))
                qFatal("Modifica eseguita non mostrato");
            C<QPushButton>(d, "CmdFatto")->click();
        } else {
            C<QPushButton>(d, "CmdEsci")->click();
        }
        return d->result();
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("finestra inattesa: %s", qPrintable(d->objectName()));
}

// A fresh workspace, with the settings reset to it and the dialog service in test mode, comes
// before the screen is built. Prepara must see the new paths and route its windows to gestisci.
void TestFrmAreaImporta::init()
{
    ws_ = std::make_unique<test::WorkspaceTest>();
    impostazioni().reimposta(ws_->cartella(), true);
    dialoghi().attivaModalitaTest();
    dialoghi().suFinestra([this](QDialog* d) { return gestisci(d); });
    fileDaScegliere_.clear();
    risposteErrore_.clear();
    errori_.clear();
    avvisi_.clear();
    // Every file kind is copied in, so each test can pick any of them from the chooser.
    for (const char* nome : {"zona12.stn", "zona12.mob", "zona12.ogg", "zona12.neg", "zona12.zon"})
        Scrivi(file(nome), Fixture(nome));
    finestra_ = std::make_unique<frmAreaImporta>();
    // Prepara must succeed. ordineDeiPulsanti then shows it leaves a working copy byte-identical
    // to the workspace.
    QVERIFY(finestra_->Prepara());
}

void TestFrmAreaImporta::cleanup()
{
    // The screen is destroyed while test mode is still on, so anything it shows while closing
    // still goes to the handler. Any problem the dialog service recorded then fails the test.
    finestra_.reset();
    QCOMPARE(dialoghi().problemi(), QStringList());
    dialoghi().disattivaModalitaTest();
    ws_.reset();
}

// At the start only the room file and cancel are available. Each later button opens only after the
// file before it was read.
void TestFrmAreaImporta::ordineDeiPulsanti()
{
    const Impostazioni& s = impostazioni();
    QCOMPARE(test::LeggiFile(s.PercorsoDBTmp), test::LeggiFile(s.PercorsoDB));
    QVERIFY(abilitato("ImpWLD") && abilitato("ImpKO"));
    QVERIFY(!abilitato("ImpMOB") && !abilitato("ImpOBJ") && !abilitato("ImpSHP") && !abilitato("ImpZON") &&
            !abilitato("ImpOK"));
    QVERIFY(C<QLineEdit>(finestra_.get(), "stato")->isHidden());

    fileDaScegliere_ << QStringLiteral("zona12.stn");
    premi("ImpWLD");
    // prendi hands back and drains the recorded messages, so later counts only see what followed.
    const QList<Dialoghi::Messaggio> visti = dialoghi().prendi();
    QCOMPARE(visti.last().titolo, QStringLiteral("Importazione eseguita"));
    QCOMPARE(visti.last().testo, QStringLiteral("Il file delle stanze e' stato importato correttamente."));
    QCOMPARE(visti.last().icona, Icona::Informazione);
    QVERIFY(abilitato("ImpMOB") && abilitato("ImpOBJ") && !abilitato("ImpSHP") && !abilitato("ImpZON"));
    QVERIFY(C<QLineEdit>(finestra_.get(), "stato")->isHidden());
    // Reading zona12.stn records zone 12 in the settings.
    QCOMPARE(s.ZonaImportata, qint64(12));

    // Two mob files are not a mob file and an object file.
    fileDaScegliere_ << QStringLiteral("zona12.mob") << QStringLiteral("zona12.mob");
    premi("ImpMOB");
    premi("ImpMOB");
    QCOMPARE(marcatore(), QStringLiteral("MM"));
    QVERIFY(!abilitato("ImpSHP") && !abilitato("ImpZON"));

    fileDaScegliere_ << QStringLiteral("zona12.ogg");
    premi("ImpOBJ");
    QCOMPARE(marcatore(), QStringLiteral("MMO"));
    // The object file is what opens shops and the zone file. "&Ok" still waits.
    QVERIFY(abilitato("ImpSHP") && abilitato("ImpZON") && !abilitato("ImpOK"));

    fileDaScegliere_ << QStringLiteral("zona12.neg");
    premi("ImpSHP");
    // A shop file alone does not open "&Ok"; the zone file does.
    QVERIFY(!abilitato("ImpOK"));
    fileDaScegliere_ << QStringLiteral("zona12.zon");
    premi("ImpZON");
    QCOMPARE(marcatore(), QStringLiteral("MMOZZ"));
    QVERIFY(abilitato("ImpOK"));
    // Ten is five reads (mob, mob, object, shop, zone) times two: a chooser and a success message
    // each. The room file's pair was already drained above.
    QCOMPARE(dialoghi().prendi().size(), 10);  // each chooser and each success message

    // Nothing has reached the workspace yet.
    QCOMPARE(Conta(s.PercorsoDB, "Room"), QStringLiteral("0"));
    // The two shops exist only in the working copy while the workspace still has no rooms.
    QCOMPARE(Conta(s.PercorsoDBTmp, "Shop"), QStringLiteral("2"));
    premi("ImpOK");
    QVERIFY(finestra_->confermata());
    QCOMPARE(finestra_->result(), int(QDialog::Accepted));
    // A confirmed import moves the data into the workspace and deletes the working copy.
    QVERIFY(!QFile::exists(s.PercorsoDBTmp));
    QCOMPARE(Conta(s.PercorsoDB, "Room"), QStringLiteral("3"));
    QCOMPARE(Conta(s.PercorsoDB, "Zona_Mob"), QStringLiteral("2"));
}

// Cancelling the chooser reads nothing: only the chooser is recorded, and the working copy keeps
// its exact bytes.
void TestFrmAreaImporta::annullaNelSelettore()
{
    const QByteArray copia = test::LeggiFile(impostazioni().PercorsoDBTmp);
    fileDaScegliere_ << QString();
    premi("ImpWLD");
    QCOMPARE(dialoghi().prendi().size(), 1);  // the chooser alone
    QVERIFY(!abilitato("ImpMOB"));
    QVERIFY(C<QLineEdit>(finestra_.get(), "stato")->isHidden());
    QCOMPARE(test::LeggiFile(impostazioni().PercorsoDBTmp), copia);
}

// "&Annulla" rejects the dialog and removes the working copy even after a file was read, leaving
// the workspace byte for byte as it was.
void TestFrmAreaImporta::annullaScartaTutto()
{
    const QByteArray workspace = test::LeggiFile(impostazioni().PercorsoDB);
    fileDaScegliere_ << QStringLiteral("zona12.stn");
    premi("ImpWLD");
    premi("ImpKO");
    QVERIFY(!finestra_->confermata());
    QCOMPARE(finestra_->result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(impostazioni().PercorsoDBTmp));
    QCOMPARE(test::LeggiFile(impostazioni().PercorsoDB), workspace);
    dialoghi().prendi();
}

void TestFrmAreaImporta::modificaEseguita()
{
    // A mob file with a damage line the reader cannot take: the user fixes it
    // and reads it again.
    QByteArray rotto = Fixture("zona12.mob");
    // Turns the damage text of the first mob into a form the reader refuses.
    rotto.replace("2d6+3", "2x6");
    Scrivi(file("zona12.mob"), rotto);
    fileDaScegliere_ << QStringLiteral("zona12.stn") << QStringLiteral("zona12.mob");
    risposteErrore_ << frmAreaImportaErrore::Scelta::Modificato;
    premi("ImpWLD");
    dialoghi().prendi();
    premi("ImpMOB");

    // The error shows the offending line, its line number 10, the full path and the vnum of the
    // mob being read.
    QCOMPARE(errori_, QList<QStringList>({{QStringLiteral("-1 10 2 101 5 -2 20 2x6"), QStringLiteral("10"),
                                           file("zona12.mob"), QStringLiteral("1205")}}));
    const QList<Dialoghi::Messaggio> visti = dialoghi().prendi();
    // "Modifica" opens the editor on the file and then asks for a reload. The failed read adds no
    // letter and keeps the mob button open.
    QCOMPARE(visti.at(visti.size() - 2).tipo, QStringLiteral("editor"));
    QCOMPARE(visti.at(visti.size() - 2).testo, file("zona12.mob"));
    QCOMPARE(visti.last().testo, QStringLiteral("Ricarica il file che hai modificato."));
    QCOMPARE(visti.last().titolo, QStringLiteral("Ricarica il file"));
    QCOMPARE(visti.last().icona, Icona::Informazione);
    QCOMPARE(marcatore(), QString());
    QVERIFY(C<QLineEdit>(finestra_.get(), "stato")->isHidden());
    QVERIFY(abilitato("ImpMOB") && !abilitato("ImpSHP"));

    Scrivi(file("zona12.mob"), Fixture("zona12.mob"));
    fileDaScegliere_ << QStringLiteral("zona12.mob");
    premi("ImpMOB");
    QCOMPARE(marcatore(), QStringLiteral("M"));
    // The error hit the first mob, so nothing was kept. The clean re-read then holds all three
    // mobs.
    QCOMPARE(Conta(impostazioni().PercorsoDBTmp, "Mob"), QStringLiteral("3"));

    // "&Ok" comes with the zone file whatever its read gave.
    fileDaScegliere_ << QStringLiteral("zona12.ogg") << QStringLiteral("zona12.zon");
    premi("ImpOBJ");
    // A zone file rejected at its sixth line, "G 1 1231 1", whose error carries no vnum.
    Scrivi(file("zona12.zon"), "#12\nLa foresta~\nTevrin~\nFacile~\n3 0 50 1 30 2\nG 1 1231 1\nS\n");
    risposteErrore_ << frmAreaImportaErrore::Scelta::Modificato;
    premi("ImpZON");
    QCOMPARE(errori_.last(),
             (QStringList{QStringLiteral("G 1 1231 1"), QStringLiteral("6"), file("zona12.zon"), QString()}));
    QVERIFY(abilitato("ImpOK"));
    dialoghi().prendi();
}

// "&Esci" from an error window closes the whole screen as rejected, discarding the working copy
// and leaving the workspace untouched.
void TestFrmAreaImporta::esciDallErrore()
{
    const QByteArray workspace = test::LeggiFile(impostazioni().PercorsoDB);
    Scrivi(file("rotto.stn"), "#1200\nLa radura~\n~\n12 0 1\nD9\n");
    fileDaScegliere_ << QStringLiteral("zona12.stn") << QStringLiteral("rotto.stn");
    risposteErrore_ << frmAreaImportaErrore::Scelta::Annulla;
    premi("ImpWLD");
    premi("ImpWLD");
    QCOMPARE(errori_, QList<QStringList>(
                          {{QStringLiteral("D9"), QStringLiteral("5"), file("rotto.stn"), QStringLiteral("1200")}}));
    QCOMPARE(finestra_->result(), int(QDialog::Rejected));
    QVERIFY(!finestra_->confermata());
    QVERIFY(!QFile::exists(impostazioni().PercorsoDBTmp));
    QCOMPARE(test::LeggiFile(impostazioni().PercorsoDB), workspace);
    dialoghi().prendi();
}

// Points the workspace path into a folder that does not exist, calls the confirm handler directly,
// and restores the path before checking anything.
void TestFrmAreaImporta::okNonRiuscito()
{
    // A workspace that cannot be replaced stays as it was, the working copy
    // too, and the screen stays open for another try.
    Impostazioni& s = impostazioni();
    fileDaScegliere_ << QStringLiteral("zona12.stn");
    premi("ImpWLD");
    const QString workspace = s.PercorsoDB;
    s.PercorsoDB = ws_->percorso(QStringLiteral("manca/sabbiella.mdb"));
    finestra_->ImpOK_Click();
    s.PercorsoDB = workspace;
    const QList<Dialoghi::Messaggio> visti = dialoghi().prendi();
    QCOMPARE(visti.last().titolo, QStringLiteral("Attenzione..."));
    QVERIFY(visti.last().testo.startsWith(
        QStringLiteral("Operazione non riuscita. Se l'errore persiste riavviare l'editor.\nErrore numero ")));
    QVERIFY(!finestra_->confermata());
    // The three rooms stay in the working copy, and the real workspace still has none.
    QCOMPARE(Conta(s.PercorsoDBTmp, "Room"), QStringLiteral("3"));
    QCOMPARE(Conta(s.PercorsoDB, "Room"), QStringLiteral("0"));
}

void TestFrmAreaImporta::erroreTieneIRecordPrecedenti()
{
    // The second mob of the file is broken: the first, read before it, stays
    // in the working copy and reaches the workspace with "&Ok"; the broken
    // one does not.
    const Impostazioni& s = impostazioni();
    QByteArray rotto = Fixture("zona12.mob");
    rotto.replace("1d1+0", "1x1");
    Scrivi(file("rotto.mob"), rotto);
    fileDaScegliere_ << QStringLiteral("zona12.stn") << QStringLiteral("rotto.mob");
    risposteErrore_ << frmAreaImportaErrore::Scelta::Modificato;
    premi("ImpWLD");
    premi("ImpMOB");
    QCOMPARE(errori_.size(), 1);
    // The error names vnum 1206, the second mob.
    QCOMPARE(errori_.first().last(), QStringLiteral("1206"));
    QCOMPARE(marcatore(), QString());
    // Returns the mob vnums in ascending order so lists can be compared directly.
    const auto vnum = [](const QString& db) {
        Database d(db);
        QStringList r;
        for (Query q = d.esegui(QStringLiteral("SELECT Vnum FROM Mob ORDER BY Vnum")); q.next();)
            r << q.testo(0);
        return r;
    };
    // Only 1205, read before the broken mob, is in the working copy.
    QCOMPARE(vnum(s.PercorsoDBTmp), QStringList{QStringLiteral("1205")});

    // Re-reading the intact mob file after the objects leaves 1205 once, with 1206 and 1207 added.
    fileDaScegliere_ << QStringLiteral("zona12.ogg") << QStringLiteral("zona12.mob") << QStringLiteral("zona12.zon");
    premi("ImpOBJ");
    premi("ImpMOB");
    premi("ImpZON");
    premi("ImpOK");
    QVERIFY(finestra_->confermata());
    QCOMPARE(vnum(s.PercorsoDB), QStringList({QStringLiteral("1205"), QStringLiteral("1206"), QStringLiteral("1207")}));
    dialoghi().prendi();
}

void TestFrmAreaImporta::copiaLasciataRimossaAllAvvio()
{
    // The working copy of an import that never ended (the screen is still
    // open here, as after a crash) is removed by the next start-up once it
    // holds the workspace; a start-up refused because another copy of the
    // editor runs leaves it to that copy.
    const QString copia = impostazioni().PercorsoDBTmp;
    // A journal file beside the working copy must be removed together with it.
    Scrivi(copia + QStringLiteral("-journal"), "giornale");
    // Start-up runs from the workspace folder with no splash delay.
    AmbienteAvvio ambiente;
    ambiente.cartellaProgramma = ws_->cartella();
    ambiente.schermo = QSize(1024, 768);
    ambiente.secondiSplash = 0;
    QVERIFY(QFile::remove(ws_->modello()));  // start-up then stops before any window

    {
        // Holding the workspace lock makes this start-up act as a second running editor. It
        // returns 0, reports the editor as already running, and leaves both files in place.
        BloccoWorkspace altra(ws_->db());
        QCOMPARE(altra.prendi(), BloccoWorkspace::Esito::Preso);
        QCOMPARE(Avvia(ambiente), 0);
        QVERIFY(dialoghi().prendi().last().testo.endsWith(QStringLiteral("è già in esecuzione!")));
        QVERIFY(QFile::exists(copia) && QFile::exists(copia + QStringLiteral("-journal")));
    }
    // With the lock released at the end of the block, start-up removes the copy and its journal.
    // It then stops on the missing file removed above.
    QCOMPARE(Avvia(ambiente), 0);
    QVERIFY(dialoghi().prendi().last().testo.startsWith(QStringLiteral("Impossibile trovare il file:")));
    QVERIFY(!QFile::exists(copia));
    QVERIFY(!QFile::exists(copia + QStringLiteral("-journal")));
}

// A classic format: the buttons only choose the files, which are read
// together; a hundred the workspace already has refuses the read until
// "Come zona" moves the world elsewhere.
void TestFrmAreaImporta::dialettoClassico()
{
    // Two rooms, 1205 and 1206, with an exit from 1205 to 1206.
    Scrivi(file("keep.wld"),
           "#1205\nThe Gate~\n   A gate.\n~\n3 0 1\nD0\n~\n~\n0 -1 1206 -1\nS\n#1206\nThe Yard~\n"
           "~\n3 0 1\nS\n");
    // Zone 3 spans up to 1299. Its "M" line names mob 1290, which no file provides.
    Scrivi(file("keep.zon"), "#3\nThe Keep~\n1299 15 2\nD 0 1205 0 1\nM 0 1290 1 1205\nS\n$~\n");
    {
        // Zone 12 already covers 1200–1299 in the working copy, so reading rooms 1205 and 1206
        // collides with it.
        Database db(impostazioni().PercorsoDBTmp);
        db.esegui(
            QStringLiteral("INSERT INTO Zona (\"Number\", VnumLow, VnumHigh, Name) VALUES (12, 1200, 1299, 'x')"));
        db.commit();
    }
    auto* formato = C<QComboBox>(finestra_.get(), "cmbDialetto");
    QVERIFY(!abilitato("ImpMOB") && !C<QCheckBox>(finestra_.get(), "chkComeZona")->isEnabled());
    // The second entry is the classic format. It opens the mob and zone buttons at once, while the
    // read button stays off until files are chosen.
    formato->setCurrentIndex(1);
    QVERIFY(abilitato("ImpMOB") && abilitato("ImpZON") && !abilitato("ImpCLA"));
    fileDaScegliere_ << QStringLiteral("keep.wld") << QStringLiteral("keep.zon");
    premi("ImpWLD");
    premi("ImpZON");
    // Choosing files reads nothing: two choosers, and still no rooms.
    QCOMPARE(dialoghi().prendi().size(), 2);  // the two choosers, nothing read yet
    QCOMPARE(Conta(impostazioni().PercorsoDBTmp, "Room"), QStringLiteral("0"));

    premi("ImpCLA");
    QList<Dialoghi::Messaggio> visti = dialoghi().prendi();
    QCOMPARE(visti.size(), 1);
    QCOMPARE(visti[0].titolo, QStringLiteral("Importazione non eseguita"));
    QVERIFY2(visti[0].testo.startsWith(QStringLiteral("Le zone 12 esistono gia'")), qPrintable(visti[0].testo));
    QVERIFY(!abilitato("ImpOK"));

    C<QCheckBox>(finestra_.get(), "chkComeZona")->setChecked(true);
    // As zone 40 each vnum keeps its last two digits, so 1205 becomes 4005 and 1206 becomes 4006.
    C<QSpinBox>(finestra_.get(), "txtComeZona")->setValue(40);
    premi("ImpCLA");
    visti = dialoghi().prendi();
    // A summary, then the warnings window handled by gestisci.
    QCOMPARE(visti.size(), 2);
    QCOMPARE(visti[0].titolo, QStringLiteral("Importazione eseguita"));
    QVERIFY2(visti[0].testo.startsWith(QStringLiteral("Importati dal formato DaleMUD: 2 stanze, 0 mob, 0 oggetti, 0 "
                                                      "negozi in 1 zone.")),
             qPrintable(visti[0].testo));
    QVERIFY2(visti[0].testo.endsWith(QStringLiteral("Avvisi: 3, elencati nella finestra che segue.")),
             qPrintable(visti[0].testo));
    QCOMPARE(visti[1].titolo, QStringLiteral(" Avvisi dell'importazione"));
    QCOMPARE(avvisi_, (QStringList{"keep.wld|||Il formato non ha le proprieta' 2, la procedura speciale e i mudprog "
                                   "delle stanze: prendono i valori di un elemento nuovo",
                                   "keep.zon|5||Il mob 1290 non e' nei file dati: comando ignorato",
                                   "keep.zon|||Il formato non ha l'autore, la difficolta', il livello massimo di "
                                   "accesso, la civilizzazione e la posizione nelle terre selvagge delle zone; il "
                                   "numero massimo per stanza degli oggetti caricati vale 1: prendono i valori di un "
                                   "elemento nuovo",
                                   "M 0 1290 1 1205"}));
    // Once the classic read is done, the read button and the format choice are locked, and only
    // "&Ok" remains.
    QVERIFY(abilitato("ImpOK") && !abilitato("ImpCLA") && !formato->isEnabled());
    premi("ImpOK");
    Database db(impostazioni().PercorsoDB);
    QCOMPARE(db.valore(QStringLiteral("SELECT Name FROM Zona WHERE \"Number\" = 40")).toString(),
             QStringLiteral("The Keep"));
    QCOMPARE(db.valore(QStringLiteral("SELECT VnumExit FROM RoomExit WHERE Vnum = 4005")).toLongLong(), 4006);
    // The "D" command of the zone file gives room 4005 a door state of 1.
    QCOMPARE(db.valore(QStringLiteral("SELECT stato FROM Zona_Door WHERE RoomVnum = 4005")).toLongLong(), 1);
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFrmAreaImporta)
#include "test_frmAreaImporta.moc"
