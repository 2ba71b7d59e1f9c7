// The new area dialog and the start of the editor on an empty workspace.
#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "editors/rooms/frmStanze.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace nolk;

namespace {

struct Tentativo {
    QString nome;
    QString numero;
};

// Plays the builder: types each attempt and presses OK, in the same dialog,
// until the dialog closes or the attempts run out.
std::function<int(QDialog*)> digita(const QList<Tentativo>& tentativi)
{
    // The list is captured by value, so the returned function can run after the caller's list is
    // gone. QDialog's result starts at Rejected, and a refused OK leaves the dialog open with that
    // value. So the loop reads any other result as the dialog having closed, and moves to the next
    // attempt otherwise.
    return [tentativi](QDialog* d) {
        for (const Tentativo& t : tentativi) {
            d->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(t.nome);
            d->findChild<QLineEdit*>(QStringLiteral("txtZona"))->setText(t.numero);
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            if (d->result() != QDialog::Rejected)
                break;
        }
        // Returns Rejected when every attempt was refused or the list was empty, otherwise the
        // result that closed the dialog.
        return d->result();
    };
}

// Opens its own Database on the path for each call. The table name is spliced into the SQL with
// arg, so only fixed names written in this test go there.
int contaRighe(const QString& percorso, const char* tabella)
{
    Database db(percorso);
    return db.valore(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella))).toInt();
}

}  // namespace

// Each test gets a fresh workspace in init. cleanup fails the test if dialoghi recorded any
// problem and releases the workspace last, after the editor is closed.
class TestFrmAreaNuova : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        // Settings are pointed at the new workspace folder so the dialog and editor use its
        // database.
        impostazioni().reimposta(ws->cartella(), false);
        // From here windows are played by the suFinestra callbacks and messages are recorded for
        // prendi, instead of waiting on a user.
        dialoghi().attivaModalitaTest();
    }
    void cleanup()
    {
        ChiudiEditor();
        // On failure, every recorded problem is printed, one per line.
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        ws.reset();
    }

    // Zone 12 gets the vnum range 12*100 = 1200 to 12*100+99 = 1299, access level 50, and a single
    // room at the first vnum with a placeholder title. The number also becomes ZonaCorrente.
    void creaZonaEPrimaStanza()
    {
        dialoghi().suFinestra(digita({{QStringLiteral("La palude"), QStringLiteral("12")}}));
        QCOMPARE(frmAreaNuova::Apri(nullptr), frmAreaNuova::Creata);
        const auto msg = dialoghi().prendi();
        // Only the dialog itself is recorded; a valid first attempt shows no message.
        QCOMPARE(msg.size(), 1);
        QCOMPARE(msg[0].tipo, QStringLiteral("finestra"));
        QCOMPARE(msg[0].titolo, QStringLiteral(" Creazione di una nuova area"));
        QCOMPARE(impostazioni().ZonaCorrente, 12);

        Database db(ws->db());
        const std::optional<Zona> z = LeggiZona(db, 12);
        QVERIFY(z);
        QCOMPARE(z->nome, QStringLiteral("La palude"));
        QCOMPARE(z->vnumPrimo, 1200);
        QCOMPARE(z->vnumUltimo, 1299);
        QCOMPARE(z->livelloMaxAccesso, 50);
        QCOMPARE(StanzeZona(db, 12), (QList<VoceElenco>{{1200, QStringLiteral("1200 - Inserire il titolo")}}));
    }

    // Each row gives the typed name and number, then the title and text of the message expected
    // after OK refuses them.
    void rifiuti_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("testo");
        const QString nonValido = QStringLiteral("Numero di zona non valido.");
        // With an empty name the name is what gets reported, even though the number "abc" is also
        // bad.
        QTest::newRow("nome vuoto") << ""
                                    << "abc"
                                    << "Attenzione..."
                                    << "Devi inserire un nome per la nuova area.";
        QTest::newRow("numero vuoto") << "x"
                                      << ""
                                      << "Errore..." << nonValido;
        QTest::newRow("numero 0") << "x"
                                  << "0"
                                  << "Errore..." << nonValido;
        QTest::newRow("parola") << "x"
                                << "abc"
                                << "Errore..." << nonValido;
        // Partly numeric input is refused as a whole: "12abc" is not read as 12, nor "1.5" as 1.
        QTest::newRow("12abc") << "x"
                               << "12abc"
                               << "Errore..." << nonValido;
        QTest::newRow("1.5") << "x"
                             << "1.5"
                             << "Errore..." << nonValido;
        // Number 42 is taken by the zone rifiuti creates before opening the dialog.
        QTest::newRow("gia' usato") << "x"
                                    << "42"
                                    << "Errore..."
                                    << "Esiste gia' una zona con il numero 42. Scegli un altro numero.";
    }
    void rifiuti()
    {
        QFETCH(QString, nome);
        QFETCH(QString, numero);
        QFETCH(QString, titolo);
        QFETCH(QString, testo);
        {
            Database db(ws->db());
            // The existing zone is committed before the dialog opens, so the "gia' usato" row
            // meets it. It also accounts for one of the two zones and rooms counted at the end.
            CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("42"));
            db.commit();
        }
        // The dialog stays open with what was typed; a good number then
        // goes through in the same dialog.
        QString numeroRimasto;
        dialoghi().suFinestra([&](QDialog* d) {
            digita({{nome, numero}})(d);
            // Read after the refused attempt and before the valid one, to see what the box kept.
            numeroRimasto = d->findChild<QLineEdit*>(QStringLiteral("txtZona"))->text();
            return digita({{QStringLiteral("Il deserto"), QStringLiteral("7")}})(d);
        });
        QCOMPARE(frmAreaNuova::Apri(nullptr), frmAreaNuova::Creata);
        // The box keeps what was typed, cut to three characters: "12abc" stays as "12a", while
        // "abc", "1.5", "0" and "" stay whole.
        QCOMPARE(numeroRimasto, numero.left(3));
        const auto msg = dialoghi().prendi();
        // Message 0 is the dialog, message 1 is the refusal.
        QCOMPARE(msg.size(), 2);
        QCOMPARE(msg[1].icona, Icona::Informazione);
        QCOMPARE(msg[1].titolo, titolo);
        QCOMPARE(msg[1].testo, testo);
        // Zones 42 and 7, each with its one first room; the refused attempt wrote nothing.
        QCOMPARE(contaRighe(ws->db(), "Zona"), 2);
        QCOMPARE(contaRighe(ws->db(), "Room"), 2);
        Database db(ws->db());
        // The zone already holding 42 keeps its name.
        QCOMPARE(db.valore(QStringLiteral("SELECT Name FROM Zona WHERE Number = 42")).toString(),
                 QStringLiteral("Il bosco"));
    }

    void esciEChiusura_data()
    {
        QTest::addColumn<QString>("pulsante");
        QTest::addColumn<int>("esito");
        QTest::newRow("Esci") << "cmdEsci" << frmAreaNuova::Esci;
        // An empty button name stands for the close box, played by calling reject().
        QTest::newRow("chiusura") << "" << frmAreaNuova::Chiusa;
    }
    void esciEChiusura()
    {
        QFETCH(QString, pulsante);
        QFETCH(int, esito);
        dialoghi().suFinestra([&](QDialog* d) {
            // Both fields hold valid input, so the test shows that Esci and the close box drop
            // even a good area.
            d->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("La palude"));
            d->findChild<QLineEdit*>(QStringLiteral("txtZona"))->setText(QStringLiteral("12"));
            if (pulsante.isEmpty())
                d->reject();  // the close box
            else
                d->findChild<QPushButton*>(pulsante)->click();
            return d->result();
        });
        QCOMPARE(frmAreaNuova::Apri(nullptr), esito);
        // Only the dialog is recorded, with no refusal message.
        QCOMPARE(dialoghi().prendi().size(), 1);
        QCOMPARE(contaRighe(ws->db(), "Zona"), 0);
    }

    void avvioSuWorkspaceVuoto()
    {
        // Closing the dialog asks again; the editor opens on the new zone.
        int aperture = 0;
        dialoghi().suFinestra([&](QDialog* d) {
            // Counts how many times the dialog was shown. The first showing is closed, and
            // ApriEditor must show it again.
            if (++aperture == 1) {
                d->reject();
                return d->result();
            }
            return digita({{QStringLiteral("La palude"), QStringLiteral("12")}})(d);
        });
        QVERIFY(ApriEditor());
        QCOMPARE(aperture, 2);
        frmZona* zona = FinestraZona();
        QVERIFY(zona);
        // Loaded; the room editor is the one shown.
        QVERIFY(FinestraStanze() && FinestraStanze()->isVisible());
        // Its preferred size, cut to what the screen holds with the frame.
        const QSize spazio = zona->screen()->availableGeometry().size().shrunkBy(CorniceStimata);
        // boundedTo cuts width and height separately, so a screen narrower than LarghezzaEditor
        // shrinks only the width.
        QCOMPARE(zona->size(), QSize(LarghezzaEditor, AltezzaEditor).boundedTo(spazio));
        QCOMPARE(zona->findChild<QLabel*>(QStringLiteral("lblZona"))->text(), QStringLiteral("12"));
        // The recorded messages are taken and not inspected here.
        dialoghi().prendi();
    }

    void avvioConZone()
    {
        {
            Database db(ws->db());
            CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("42"));
            db.commit();
        }
        QVERIFY(ApriEditor());
        // With a zone already present, nothing is registered with dialoghi, so the new-area dialog
        // is not shown.
        QVERIFY(dialoghi().registrati().isEmpty());
        QVERIFY(FinestraZona());
        QVERIFY(FinestraStanze() && FinestraStanze()->isVisible());
    }

    void avvioEsci()
    {
        dialoghi().suFinestra([](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("cmdEsci"))->click();
            return d->result();
        });
        // Esci at startup makes ApriEditor fail and opens no zone window; the one message is the
        // dialog.
        QVERIFY(!ApriEditor());
        QVERIFY(!FinestraZona());
        QCOMPARE(dialoghi().prendi().size(), 1);
    }
};

QTEST_MAIN(TestFrmAreaNuova)
#include "test_frmAreaNuova.moc"
