// The special procedure screen, opened from the room editor and on its own
// for mobs and objects.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanze.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace nolk;

namespace {

// Finds a named child of type T. A missing control stops the whole run with qFatal and its name,
// instead of failing on a null pointer later.
template <class T>
T* C(QWidget* w, const QString& nome)
{
    T* c = w->findChild<T*>(nome);
    if (!c)
        qFatal("no control %s", qPrintable(nome));
    return c;
}
QListWidget* elenco(QWidget* f)
{
    return C<QListWidget>(f, QStringLiteral("lstElencoProcedure"));
}
// Reads the four boxes txtParametro_0 to txtParametro_3 as text, so the tests compare against
// strings such as "0".
QStringList parametri(QWidget* f)
{
    QStringList p;
    for (int i = 0; i < 4; ++i)
        p << C<QLineEdit>(f, QStringLiteral("txtParametro_%1").arg(i))->text();
    return p;
}
// Clicks the entry named `nome`, as the builder does.
void scegli(QWidget* f, const QString& nome)
{
    // The name must match exactly one entry. Setting the current item changes the selection the
    // way a click would.
    const QList<QListWidgetItem*> t = elenco(f)->findItems(nome, Qt::MatchExactly);
    if (t.size() != 1)
        qFatal("no entry %s", qPrintable(nome));
    elenco(f)->setCurrentItem(t.first());
}
QString spiegazione(QWidget* f)
{
    return C<QPlainTextEdit>(f, QStringLiteral("txtSpiegazione"))->toPlainText();
}
// Takes every recorded message and keeps the texts whose type is not "finestra", so windows opened
// during a test do not count as messages.
QStringList testi()
{
    QStringList t;
    for (const Dialoghi::Messaggio& m : dialoghi().prendi())
        if (m.tipo != QLatin1String("finestra"))
            t << m.testo;
    return t;
}

const QString NonPuoi = QStringLiteral("Non puoi selezionare questa procedura speciale.");

}  // namespace

// Builds the screen directly for a room, a mob or an object. Each test must call
// CaricaElencoProcedureSpeciali before reading any control.
class TestFrmProcedureSpeciali : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WorkspaceTest> ws;

    // Opens its own connection and reads the first value of the query as text, to see what the
    // screen committed.
    QString riga(const QString& sql)
    {
        Database db(ws->db());
        return db.valore(sql).toString();
    }

private slots:
    // Room 1200 with no procedure, 1201 with bank 1 and its parameters,
    // 1202 with a code the catalogue lacks; mob 1200 and object 1200.
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        db.esegui(
            QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo, Spec, Param1, Param2, Param3, Param4) "
                           "VALUES (1201, 12, 'Banca', 1, 5, 6, 7, 8), (1202, 12, 'Strana', 777, 1, 1, 1, 1)"));
        db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Spec) VALUES (1200, 12, 0)"));
        // Mob and object tables name their columns differently (Spec and Zona against SpecProc and
        // Zone), and the later queries follow them.
        db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone, SpecProc) VALUES (1200, 12, 0)"));
        db.commit();
    }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        dialoghi().prendi();
        // Removes the window handler that nessunaAzzeraDallEditor installs, so no later test runs
        // it.
        dialoghi().suFinestra({});
        ws.reset();
    }

    void apreSullaProceduraDellElemento()
    {
        frmProcedureSpeciali vuota(nullptr, TipoElemento::Stanza, 1200);
        QVERIFY(vuota.CaricaElencoProcedureSpeciali());
        // The leading space in the expected title is part of the comparison.
        QCOMPARE(vuota.windowTitle(), QStringLiteral(" Seleziona una procedura speciale"));
        // Room 1200 has no procedure, so the list opens on "NESSUNA" with all four parameters at
        // zero.
        QCOMPARE(elenco(&vuota)->currentItem()->text(), QStringLiteral("NESSUNA"));
        QVERIFY(spiegazione(&vuota).startsWith(QStringLiteral("SELEZIONANDO QUESTA VOCE")));
        QCOMPARE(parametri(&vuota), QStringList({"0", "0", "0", "0"}));

        frmProcedureSpeciali banca(nullptr, TipoElemento::Stanza, 1201);
        QVERIFY(banca.CaricaElencoProcedureSpeciali());
        // Code 1 selects "banca" and carries the stored parameters 5, 6, 7 and 8 into the boxes.
        QCOMPARE(elenco(&banca)->currentItem()->text(), QStringLiteral("banca"));
        QCOMPARE(parametri(&banca), QStringList({"5", "6", "7", "8"}));
        // The builder edition explains no entry.
        QVERIFY(spiegazione(&banca).startsWith(QStringLiteral("La documentazione delle procedure speciali")));
        // A click clears the parameters.
        scegli(&banca, QStringLiteral("negozio di animali"));
        QCOMPARE(parametri(&banca), QStringList({"0", "0", "0", "0"}));

        frmProcedureSpeciali strana(nullptr, TipoElemento::Stanza, 1202);
        QVERIFY(strana.CaricaElencoProcedureSpeciali());
        // Code 777 is not in the catalogue, so the selection falls back to "NESSUNA".
        QCOMPARE(elenco(&strana)->currentItem()->text(), QStringLiteral("NESSUNA"));
    }

    void loStaffLeggeLeSpiegazioni()
    {
        // With the staff edition on, the explanation describes the selected entry, unlike the
        // builder text checked above.
        impostazioni().VersioneImmortali = true;
        frmProcedureSpeciali f(nullptr, TipoElemento::Stanza, 1201);
        QVERIFY(f.CaricaElencoProcedureSpeciali());
        QVERIFY(spiegazione(&f).startsWith(QStringLiteral("La stanza funziona da banca")));
    }

    // "controllo delle invasioni" is refused in both editions. "assistente degli dei" is refused
    // only when the staff edition is off.
    void sceltaVietata_data()
    {
        QTest::addColumn<bool>("immortali");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<bool>("rifiutata");
        QTest::newRow("riservata, costruttore") << false << "controllo delle invasioni" << true;
        QTest::newRow("riservata, staff") << true << "controllo delle invasioni" << true;
        QTest::newRow("solo immortali, costruttore") << false << "assistente degli dei" << true;
        QTest::newRow("solo immortali, staff") << true << "assistente degli dei" << false;
    }
    void sceltaVietata()
    {
        QFETCH(bool, immortali);
        QFETCH(QString, voce);
        QFETCH(bool, rifiutata);
        impostazioni().VersioneImmortali = immortali;
        frmProcedureSpeciali f(nullptr, TipoElemento::Mob, 1200);
        QVERIFY(f.CaricaElencoProcedureSpeciali());
        scegli(&f, voce);
        // The second box gets 42 before OK, so the stored Param2 shows whether the choice reached
        // the database.
        C<QLineEdit>(&f, QStringLiteral("txtParametro_1"))->setText(QStringLiteral("42"));
        C<QPushButton>(&f, QStringLiteral("CmdOK"))->click();
        QCOMPARE(testi(), rifiutata ? QStringList{NonPuoi} : QStringList{});
        QCOMPARE(f.result(), rifiutata ? int(QDialog::Rejected) : int(QDialog::Accepted));
        // Spec and Param2 are joined with a space: a refusal leaves "0 0", while acceptance stores
        // code 22 and 42.
        QCOMPARE(riga(QStringLiteral("SELECT Spec || ' ' || Param2 FROM Mob")),
                 rifiutata ? QStringLiteral("0 0") : QStringLiteral("22 42"));
        if (!rifiutata)
            QCOMPARE(f.Procedura().numero, qint64(22));
    }

    void parametroFuoriScala()
    {
        frmProcedureSpeciali f(nullptr, TipoElemento::Oggetto, 1200);
        QVERIFY(f.CaricaElencoProcedureSpeciali());
        // Row 1 is picked by position; only the parameter check matters here.
        elenco(&f)->setCurrentRow(1);
        // The fourth box, index 3, gets an eleven-digit value. The one message names it "Parametro
        // 4", and SpecProc stays 0.
        C<QLineEdit>(&f, QStringLiteral("txtParametro_3"))->setText(QStringLiteral("99999999999"));
        C<QPushButton>(&f, QStringLiteral("CmdOK"))->click();
        const QStringList t = testi();
        QCOMPARE(t.size(), 1);
        QVERIFY2(t.first().contains(QStringLiteral("Parametro 4")), qPrintable(t.first()));
        QCOMPARE(riga(QStringLiteral("SELECT SpecProc FROM Obj")), QStringLiteral("0"));
    }

    // From the room editor: "NESSUNA" clears code and parameters, and the
    // indicator follows.
    void nessunaAzzeraDallEditor()
    {
        // Room 1201 has code 1, so the indicator is shown with the catalogue name as its tooltip.
        frmStanze stanze;
        QVERIFY(stanze.LeggiStanza(1201));
        QVERIFY(!C<QLabel>(&stanze, QStringLiteral("ImgSpecYes"))->isHidden());
        QCOMPARE(C<QLabel>(&stanze, QStringLiteral("ImgSpecYes"))->toolTip(), QStringLiteral(" banca "));
        // Answers the window the editor opens: picks "NESSUNA", presses OK, and returns the
        // dialog's result as its exec value.
        dialoghi().suFinestra([](QDialog* d) {
            scegli(d, QStringLiteral("NESSUNA"));
            C<QPushButton>(d, QStringLiteral("CmdOK"))->click();
            return d->result();
        });
        C<QPushButton>(&stanze, QStringLiteral("cmdProceduraSpeciale"))->click();
        // Code and four parameters are joined with no separator, so "00000" means every one of
        // them is zero.
        QCOMPARE(
            riga(QStringLiteral("SELECT Spec || Param1 || Param2 || Param3 || Param4 FROM Room WHERE Vnum = 1201")),
            QStringLiteral("00000"));
        QVERIFY(C<QLabel>(&stanze, QStringLiteral("ImgSpecYes"))->isHidden());

        QVERIFY(stanze.LeggiStanza(1202));
        // A code missing from the catalogue shows " VALORE ERRATO " as the tooltip.
        QCOMPARE(C<QLabel>(&stanze, QStringLiteral("ImgSpecYes"))->toolTip(), QStringLiteral(" VALORE ERRATO "));
    }
};

QTEST_MAIN(TestFrmProcedureSpeciali)
#include "test_frmProcedureSpeciali.moc"
