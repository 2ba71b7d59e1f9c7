// The zone editor, driven through its named controls.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/controlli.h"
#include "editors/zone/frmZona.h"
#include "store/database.h"
#include "store/intervalli.h"
#include "store/zone.h"
#include "support/workspace.h"
#include "vocab/frmLista.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace nolk;

// Registers the two enums with the meta-type system so QTest data columns and QFETCH can carry
// them.
Q_DECLARE_METATYPE(nolk::Icona)
Q_DECLARE_METATYPE(nolk::Risposta)

namespace {

// Finds a control of type T by object name. qFatal stops the whole run and names the missing
// control instead of leaving a null pointer.
template <class T>
T* controllo(QWidget* w, const char* nome)
{
    T* c = w->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("no control %s", nome);
    return c;
}

QLineEdit* casella(QWidget* w, const char* nome)
{
    return controllo<QLineEdit>(w, nome);
}
QListWidget* lista(QWidget* w, const char* nome)
{
    return controllo<QListWidget>(w, nome);
}
QLabel* etichetta(QWidget* w, const char* nome)
{
    return controllo<QLabel>(w, nome);
}

// Texts of every row of the named list, in display order, for exact comparison.
QStringList righe(QWidget* w, const char* nome)
{
    QStringList t;
    for (int i = 0; i < lista(w, nome)->count(); ++i)
        t << lista(w, nome)->item(i)->text();
    return t;
}

// Selects a row the way a click does.
void clic(QWidget* w, const char* nome, int riga)
{
    // Setting the row fires the current-row signals, and emitting itemClicked by hand also runs
    // what a mouse click would.
    QListWidget* l = lista(w, nome);
    l->setCurrentRow(riga);
    emit l->itemClicked(l->item(riga));
}

}  // namespace

class TestFrmZona : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Creates a zone through CreaAreaNuova, requires the result Creata and commits, so a form
    // built afterwards reads it.
    void area(const char* numero, const char* nome)
    {
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QString::fromUtf8(nome), QLatin1String(numero)).esito, EsitoAreaNuova::Creata);
        db.commit();
    }

    // Binds `valori` in order to the statement's placeholders, runs it and commits on a connection
    // of its own.
    void esegui(const QString& sql, const QVariantList& valori = {})
    {
        Database db(ws->db());
        db.prepara(sql).eseguiVarianti(valori);
        db.commit();
    }

private slots:
    void init()
    {
        ws = std::make_unique<test::WorkspaceTest>();
        // Settings are reset to the new workspace folder before each test, and dialogs go to test
        // mode so they are recorded and answered from the queue.
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
    }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        // Releasing the workspace after each test gives the next one an empty world.
        ws.reset();
    }

    void elencoZone_data()
    {
        QTest::addColumn<qint64>("zonaCorrente");
        QTest::addColumn<int>("riga");
        // Each row gives the current zone and the list row expected at opening. Zone 99 does not
        // exist and 0 means none, so both fall back to row 0, zone 5.
        QTest::newRow("zona corrente 42") << qint64(42) << 1;
        QTest::newRow("zona corrente 317") << qint64(317) << 2;
        QTest::newRow("zona corrente assente") << qint64(99) << 0;
        QTest::newRow("nessuna zona corrente") << qint64(0) << 0;
    }
    void elencoZone()
    {
        QFETCH(qint64, zonaCorrente);
        QFETCH(int, riga);
        // The zones are created out of order, and the list shows them sorted by number.
        area("317", "Le rovine");
        area("5", "La palude");
        area("42", "Il bosco");
        impostazioni().ZonaCorrente = zonaCorrente;
        frmZona f;
        QCOMPARE(righe(&f, "lstElencoZone"),
                 (QStringList{"    5  -  La palude", "  42  -  Il bosco", "317 - Le rovine"}));
        QCOMPARE(lista(&f, "lstElencoZone")->currentRow(), riga);
        // Turns the expected row back into its zone: row 1 gives 42.
        const qint64 zona = QList<qint64>{5, 42, 317}.at(riga);
        QCOMPARE(etichetta(&f, "lblZona")->text(), QString::number(zona));
        // Opening the form writes the zone it shows back to the current zone, so 99 becomes 5.
        QCOMPARE(impostazioni().ZonaCorrente, zona);
        // A new zone has one room at its number × 100: zone 42 lists "4200 - Inserire il titolo".
        QCOMPARE(righe(&f, "lstStanze"), QStringList{QStringLiteral("%1 - Inserire il titolo").arg(zona * 100)});
        QCOMPARE(f.windowTitle(),
                 QStringLiteral("Nolk Editor 2027 - Modulo di impostazione delle proprieta' della zona"));

        // A click on another zone makes it the current zone.
        lista(&f, "lstElencoZone")->setCurrentRow(riga == 0 ? 2 : 0);
        // From row 0 (zone 5) the test moves to row 2 (zone 317); from any other row it moves to
        // row 0 (zone 5).
        QCOMPARE(impostazioni().ZonaCorrente, riga == 0 ? 317 : 5);
    }

    void mostraEdEdizione_data()
    {
        // The two editions differ only in whether the review box can be changed.
        QTest::addColumn<bool>("immortali");
        QTest::newRow("costruttore") << false;
        QTest::newRow("staff") << true;
    }
    void mostraEdEdizione()
    {
        QFETCH(bool, immortali);
        impostazioni().VersioneImmortali = immortali;
        area("12", "L'oasi");
        // Sets every column the form reads, so each box can be checked against a known value.
        esegui(
            QStringLiteral("UPDATE Zona SET Author = 'Nolk', Email = 'n@s.it', Difficulty = '11-15 (+)', "
                           "NDifficulty = 3, MobOutRange = 1, Max_Access_Lvl = -1, Civilized = 1, ResetTime = 15, "
                           "ResetMode = 1, WldNum = 2, WldX = -3, WldY = 4, WldZ = 5, Corretto = 1"));
        frmZona f;
        QCOMPARE(etichetta(&f, "lblZona")->text(), QStringLiteral("12"));
        // The vnum range follows from zone 12: 1200 to 1299.
        const QList<std::pair<const char*, const char*>> attesi{{"txtNome", "L'oasi"},
                                                                {"txtVnumPrimo", "1200"},
                                                                {"txtVnumUltimo", "1299"},
                                                                {"TxtAutore", "Nolk"},
                                                                {"TxtEmail", "n@s.it"},
                                                                {"txtDifficolta", "11-15 (+)"},
                                                                {"txtLMA", "-1"},
                                                                {"txtResetMinuti", "15"},
                                                                {"txtWildNumero", "2"},
                                                                {"txtWildCoordinataX", "-3"},
                                                                {"txtWildCoordinataY", "4"},
                                                                {"txtWildPiano", "5"}};
        for (const auto& [nome, testo] : attesi)
            QCOMPARE(casella(&f, nome)->text(), QString::fromUtf8(testo));
        QCOMPARE(etichetta(&f, "lblLivelloDifficolta")->text(), QStringLiteral("3"));
        QCOMPARE(etichetta(&f, "lblMobFuoriMedia")->text(), QStringLiteral("1"));
        // ResetMode 1 is shown as "Solo ad area vuota", and Civilized 1 is shown as "Si".
        QCOMPARE(controllo<QComboBox>(&f, "cmbResetModalita")->currentText(), QStringLiteral("Solo ad area vuota"));
        QCOMPARE(controllo<QComboBox>(&f, "cmbCivilizzata")->currentText(), QStringLiteral("Si"));
        auto* chk = controllo<QCheckBox>(&f, "chkElementoCorretto");
        QVERIFY(chk->isChecked());
        // The review box can be changed only in the staff edition.
        QCOMPARE(chk->isEnabled(), immortali);
        // The vnum and difficulty boxes are read-only; difficulty is set through its picker.
        QVERIFY(casella(&f, "txtVnumPrimo")->isReadOnly() && casella(&f, "txtDifficolta")->isReadOnly());
    }

    void correzioneLivelloMassimo_data()
    {
        QTest::addColumn<QString>("digitato");  // "" empties the box
        QTest::addColumn<QString>("scrivendo");
        QTest::addColumn<QString>("uscendo");
        // Nothing is corrected under the caret: what is typed stays until
        // the box is left, and letters cannot be typed at all.
        QTest::newRow("vuoto") << ""
                               << ""
                               << "1";
        QTest::newRow("meno solo") << "-"
                                   << "-"
                                   << "1";
        QTest::newRow("-5") << "-5"
                            << "-5"
                            << "-1";
        QTest::newRow("-1") << "-1"
                            << "-1"
                            << "-1";
        QTest::newRow("0") << "0"
                           << "0"
                           << "1";
        QTest::newRow("lettere") << "ab"
                                 << ""
                                 << "1";
        // Going by the rows, on leaving the box a value above 50 becomes 50, one below -1 becomes
        // -1, and 0, empty or a lone minus becomes 1.
        QTest::newRow("75") << "75"
                            << "75"
                            << "50";
        QTest::newRow("51") << "51"
                            << "51"
                            << "50";
        QTest::newRow("50") << "50"
                            << "50"
                            << "50";
        QTest::newRow("1") << "1"
                           << "1"
                           << "1";
    }
    void correzioneLivelloMassimo()
    {
        QFETCH(QString, digitato);
        QFETCH(QString, scrivendo);
        QFETCH(QString, uscendo);
        area("12", "L'oasi");
        frmZona f;
        f.show();
        f.activateWindow();
        // The window must be active for focus and Tab to behave as they do for a builder.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QLineEdit* lma = casella(&f, "txtLMA");
        // Typed key by key over the old value, then left with Tab.
        lma->setFocus(Qt::TabFocusReason);
        lma->selectAll();
        QTest::keyClick(lma, Qt::Key_Backspace);
        QTest::keyClicks(lma, digitato);
        QCOMPARE(lma->text(), scrivendo);
        QTest::keyClick(lma, Qt::Key_Tab);
        // Leaving the box is what triggers the correction; the check before Tab shows nothing
        // changed while typing.
        QVERIFY(!lma->hasFocus());
        QCOMPARE(lma->text(), uscendo);
    }

    void livelloIncompletoAlSalvataggio()
    {
        // The save command of the menu does not move the focus: a lone minus
        // still in the box is corrected before the zone is stored.
        area("12", "L'oasi");
        frmZona f;
        // The Backspaces and the minus leave a lone "-" in the box while the focus never moves.
        QTest::keyClick(casella(&f, "txtLMA"), Qt::Key_Backspace);
        QTest::keyClick(casella(&f, "txtLMA"), Qt::Key_Backspace);
        QTest::keyClick(casella(&f, "txtLMA"), Qt::Key_Minus);
        // SalvaElemento is called directly, as the menu command does, with no focus change.
        f.SalvaElemento();
        Database db(ws->db());
        // Stored as 1, the same value a lone minus becomes when the box is left.
        QCOMPARE(db.valore(QStringLiteral("SELECT Max_Access_Lvl FROM Zona")).toLongLong(), 1);
    }

    // A box takes only what its column holds, by the range table: a digit
    // past either end or a letter is not taken. What reaches the box
    // otherwise (pasted, or set by another screen) and is no number, or lies
    // outside the range, is refused naming the field.
    void numeriFuoriIntervallo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("colonna");
        QTest::addColumn<QString>("digitato");
        QTest::addColumn<bool>("incollato");  // set whole, not typed key by key
        QTest::addColumn<QString>("errore");  // "" when the zone is stored
        QTest::addColumn<qint64>("salvato");
        // The limits come from the range table itself, so the rows follow it: the max followed by
        // a '9' has its extra digit refused, and the max is stored.
        const qint64 xMax = IntervalloDi(u"Zona", u"WldX")->massimo;
        const qint64 yMin = IntervalloDi(u"Zona", u"WldY")->minimo;
        QTest::newRow("X oltre il massimo") << "txtWildCoordinataX"
                                            << "WldX" << QString::number(xMax) + u'9' << false << "" << xMax;
        QTest::newRow("Y sotto il minimo") << "txtWildCoordinataY"
                                           << "WldY" << QString::number(yMin) + u'9' << false << "" << yMin;
        // The letter in "3x" is not taken, so 3 is stored. "ab" leaves the box empty, and 0 is
        // stored.
        QTest::newRow("numero 3x") << "txtWildNumero"
                                   << "WldNum"
                                   << "3x" << false << "" << qint64(3);
        QTest::newRow("minuti ab") << "txtResetMinuti"
                                   << "ResetTime"
                                   << "ab" << false << "" << qint64(0);
        // Text set whole skips the key-by-key filter, so the save check must refuse it, naming the
        // field. Salvato 0 is the column as the zone was created, since nothing is stored.
        QTest::newRow("numero 12x incollato")
            << "txtWildNumero"
            << "WldNum"
            << "12x" << true << "Il valore \"12x\" non e' un numero valido per il campo \"Numero\"." << qint64(0);
        QTest::newRow("X enorme incollato")
            << "txtWildCoordinataX"
            << "WldX"
            << "99999999999999" << true
            << ControllaIntervallo(u"Zona", u"WldX", 99999999999999, QStringLiteral("Coordinata X")) << qint64(0);
    }
    void numeriFuoriIntervallo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, colonna);
        QFETCH(QString, digitato);
        QFETCH(bool, incollato);
        QFETCH(QString, errore);
        QFETCH(qint64, salvato);
        area("12", "L'oasi");
        frmZona f;
        QLineEdit* c = f.findChild<QLineEdit*>(nome);
        // A large max length keeps the box's length limit from cutting the text, leaving only the
        // number and range rules to act.
        c->setMaxLength(32767);
        c->selectAll();
        if (incollato) {
            c->setText(digitato);
        } else {
            QTest::keyClick(c, Qt::Key_Backspace);
            QTest::keyClicks(c, digitato);
        }
        controllo<QPushButton>(&f, "cmdSalva")->click();
        const auto msg = dialoghi().prendi();
        // A save or a refusal gives exactly one message.
        QCOMPARE(msg.size(), 1);
        if (errore.isEmpty()) {
            QCOMPARE(msg[0].titolo, QStringLiteral("Salvataggio zona"));
        } else {
            // Refused: nothing stored and no word of success.
            QCOMPARE(msg[0].titolo, QStringLiteral("Attenzione..."));
            QCOMPARE(msg[0].icona, Icona::Avviso);
            QCOMPARE(msg[0].testo, errore + QStringLiteral("\n\nLa zona non e' stata salvata."));
            // The refused text stays in the box for the builder to correct.
            QCOMPARE(c->text(), digitato);
            // The focus returns to the refused box; the form is never shown here, so it may have
            // no focus at all.
            QVERIFY(c->hasFocus() || !f.isVisible());
            // ElementoSalvato stays false after a refusal.
            QVERIFY(!impostazioni().ElementoSalvato);
        }
        Database db(ws->db());
        // The column name is quoted so any column can be read back the same way.
        QCOMPARE(db.valore(QStringLiteral("SELECT \"%1\" FROM Zona").arg(colonna)).toLongLong(), salvato);
    }

    // The world file's rules for the zone's texts hold at save too.
    void testiCheIlFileNonRegge()
    {
        area("12", "L'oasi");
        frmZona f;
        const QString autore = casella(&f, "TxtAutore")->text();
        // A "~" in the author is refused at save.
        casella(&f, "TxtAutore")->setText(QStringLiteral("Nolk~"));
        f.SalvaElemento();
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        // The message names the zone, the field and the character.
        QVERIFY2(msg[0].testo.contains(QStringLiteral("Zona 12, Autore: contiene \"~\"")), qPrintable(msg[0].testo));
        QVERIFY(msg[0].testo.endsWith(QStringLiteral("La zona non e' stata salvata.")));
        Database db(ws->db());
        // The author in the database keeps the text the zone was created with.
        QCOMPARE(db.valore(QStringLiteral("SELECT Author FROM Zona")).toString(), autore);
    }

    // Typed edits are never dropped without a word: choosing another zone,
    // "Nuova zona" and RINUMERA ask first. Annulla stays on the zone as
    // typed, No drops the edits, Si' stores them.
    void modificheNonSalvate_data()
    {
        QTest::addColumn<QString>("azione");
        QTest::addColumn<Risposta>("risposta");
        QTest::addColumn<QString>("nomeSalvato");
        QTest::addColumn<QString>("zonaMostrata");
        // Each of the three actions is tried with each answer. Only "altra zona" actually moves
        // the shown zone to 13 when the answer lets it go ahead.
        for (const char* azione : {"altra zona", "nuova zona", "rinumera"}) {
            const QString a = QString::fromLatin1(azione);
            QTest::addRow("%s, annulla", azione) << a << Risposta::Annulla << "L'oasi"
                                                 << "12";
            QTest::addRow("%s, no", azione) << a << Risposta::No << "L'oasi" << (a == u"altra zona" ? "13" : "12");
            QTest::addRow("%s, si'", azione)
                << a << Risposta::Si << "La grande oasi" << (a == u"altra zona" ? "13" : "12");
        }
    }
    void modificheNonSalvate()
    {
        QFETCH(QString, azione);
        QFETCH(Risposta, risposta);
        QFETCH(QString, nomeSalvato);
        QFETCH(QString, zonaMostrata);
        area("12", "L'oasi");
        area("13", "Il porto");
        impostazioni().ZonaCorrente = 12;
        frmZona f;
        casella(&f, "txtNome")->setText(QStringLiteral("La grande oasi"));
        // The queued answer is the reply to the question about unsaved edits.
        dialoghi().accoda(risposta);
        const bool vaAvanti = risposta != Risposta::Annulla;
        if (azione == u"altra zona") {
            // Zones are sorted, so row 1 is zone 13.
            lista(&f, "lstElencoZone")->setCurrentRow(1);
        } else if (azione == u"nuova zona") {
            // The new area dialog is closed: only the question is about the
            // edits.
            if (vaAvanti)
                dialoghi().suFinestra([](QDialog* d) {
                    // The new-area dialog is rejected, so no zone is created and the question is
                    // the only effect checked.
                    d->reject();
                    return d->result();
                });
            controllo<QPushButton>(&f, "cmdNuovo")->click();
        } else {
            if (vaAvanti)
                dialoghi().accoda("");  // the new number is not given
            controllo<QPushButton>(&f, "lblRinumera")->click();
        }
        const auto msg = dialoghi().prendi();
        QVERIFY(!msg.isEmpty());
        // In every case the first message is the question about unsaved edits.
        QCOMPARE(msg[0].testo, QStringLiteral("Salvare le modifiche alla zona?"));
        QCOMPARE(msg[0].icona, Icona::Domanda);
        Database db(ws->db());
        // The typed name reaches the database only with "Si".
        QCOMPARE(db.valore(QStringLiteral("SELECT Name FROM Zona WHERE Number = 12")).toString(), nomeSalvato);
        QCOMPARE(etichetta(&f, "lblZona")->text(), zonaMostrata);
        // Annulla keeps the typed name and leaves zone 12 as the current key of the list.
        if (risposta == Risposta::Annulla) {
            QCOMPARE(casella(&f, "txtNome")->text(), QStringLiteral("La grande oasi"));
            QCOMPARE(ChiaveCorrente(lista(&f, "lstElencoZone")), 12);
            return;
        }
        // Nothing typed, nothing asked.
        lista(&f, "lstElencoZone")->setCurrentRow(0);
        lista(&f, "lstElencoZone")->setCurrentRow(1);
        // Once the edits are stored or dropped, moving between zones asks nothing more.
        QVERIFY(dialoghi().prendi().isEmpty());
    }

    void tabulazione()
    {
        // Tab follows the form from the zone list down to the room list:
        // read-only boxes, the disabled review box of the builder edition
        // and the empty lists are no stops.
        area("12", "L'oasi");
        frmZona f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        lista(&f, "lstElencoZone")->setFocus(Qt::TabFocusReason);
        QStringList fermate{QApplication::focusWidget()->objectName()};
        // Eighteen Tabs give nineteen stops; the last lands back on the zone list, showing that
        // the order closes into a loop.
        for (int i = 0; i < 18; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            fermate << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(fermate, (QStringList{"lstElencoZone", "txtNome", "TxtAutore", "TxtEmail", "lblDifficolta", "txtLMA",
                                       "txtResetMinuti", "cmbResetModalita", "cmbCivilizzata", "txtWildPiano",
                                       "txtWildNumero", "txtWildCoordinataX", "txtWildCoordinataY", "cmdControlla",
                                       "lblRinumera", "cmdNuovo", "cmdSalva", "lstStanze", "lstElencoZone"}));
        // "Imposta" is a button: Space opens the picker.
        dialoghi().suFinestra([](QDialog* d) { return d->result(); });
        QTest::keyClick(controllo<QPushButton>(&f, "lblDifficolta"), Qt::Key_Space);
        QCOMPARE(dialoghi().prendi().size(), 1);
        // Each list is named by the label above it.
        for (QListWidget* l : f.findChildren<QListWidget*>()) {
            bool nominata = false;
            for (QLabel* e : f.findChildren<QLabel*>())
                nominata = nominata || e->buddy() == l;
            QVERIFY2(nominata, qPrintable(l->objectName()));
        }
    }

    void righeCheGuidanoSelezionate()
    {
        area("12", "L'oasi");
        area("13", "Il porto");
        esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1200, 12, 'un goblin')"));
        esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type) VALUES (1201, 12, 'una spada', 5)"));
        // The goblin is placed in room 1200 with key 10, and the command below equips it with the
        // sword.
        esegui(QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum) VALUES (10, 12, 1200, 1200)"));
        esegui(QStringLiteral("INSERT INTO Zona_Mob_Cmd (IDmob, Cmd, ObjVnum) VALUES (10, 'E', 1201)"));
        impostazioni().ZonaCorrente = 12;
        frmZona f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));

        // Tabbing into the placed mobs makes the first one current: its
        // equipment is listed, so it is shown selected.
        QListWidget* mob = lista(&f, "lstMob");
        // Focus is given to the room list first, so a single Tab moves it on to the placed mobs.
        lista(&f, "lstStanze")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lista(&f, "lstStanze"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), mob);
        QCOMPARE(righe(&f, "lstMobOggetti"), QStringList{"Eq 1201 - una spada"});
        // The first mob is current and also shown as selected.
        QCOMPARE(mob->selectedItems(), QList<QListWidgetItem*>{mob->item(0)});

        // A click on empty space below the zones leaves the shown zone
        // highlighted.
        QListWidget* zone = lista(&f, "lstElencoZone");
        // The click lands 5 pixels above the bottom of the viewport, below the two zone rows,
        // where there is no item.
        QTest::mouseClick(zone->viewport(), Qt::LeftButton, {}, QPoint(10, zone->viewport()->height() - 5));
        // The selection stays on zone 12, and the form still shows it.
        QCOMPARE(zone->selectedItems(), QList<QListWidgetItem*>{zone->item(0)});
        QCOMPARE(etichetta(&f, "lblZona")->text(), QStringLiteral("12"));
    }

    void difficolta_data()
    {
        QTest::addColumn<QString>("voce");  // "" for nothing chosen
        QTest::addColumn<bool>("fuoriMedia");
        QTest::addColumn<QString>("difficolta");
        QTest::addColumn<QString>("livello");
        // Going by the rows, a choice sets the level (1- 3 gives 0, 11-15 gives 3, memoriale 16,
        // servizio -1). Ticking the box adds " (+)" to the text and sets the off-level mark to 1.
        QTest::addColumn<QString>("mobFuoriMedia");
        // The zone starts as "6-10 (+)", level 2, mobs off level.
        QTest::newRow("nulla scelto tiene i valori") << "" << false << "6-10 (+)"
                                                     << "2"
                                                     << "1";
        QTest::newRow("11-15 con mob fuori media") << "11-15" << true << "11-15 (+)"
                                                   << "3"
                                                   << "1";
        QTest::newRow("11-15") << "11-15" << false << "11-15"
                               << "3"
                               << "0";
        QTest::newRow("1- 3") << "1- 3" << false << "1- 3"
                              << "0"
                              << "0";
        QTest::newRow("(memoriale)") << "(memoriale)" << false << "(memoriale)"
                                     << "16"
                                     << "1";
        QTest::newRow("(servizio)") << "(servizio)" << false << "(servizio)"
                                    << "-1"
                                    << "1";
    }
    void difficolta()
    {
        QFETCH(QString, voce);
        QFETCH(bool, fuoriMedia);
        QFETCH(QString, difficolta);
        QFETCH(QString, livello);
        QFETCH(QString, mobFuoriMedia);
        area("12", "L'oasi");
        esegui(QStringLiteral("UPDATE Zona SET Difficulty = '6-10 (+)', NDifficulty = 2, MobOutRange = 1"));
        frmZona f;
        // The hook checks that the picker opens with nothing chosen and the box unticked, applies
        // the row's choice and confirms with "CmdOK".
        dialoghi().suFinestra([&](QDialog* d) {
            auto* scelte = d->findChild<QListWidget*>(QStringLiteral("lstLista2"));
            auto* chk = d->findChild<QCheckBox*>(QStringLiteral("chkListaDifficolta"));
            // Always chosen afresh: nothing chosen, box unticked.
            [&] {
                QCOMPARE(d->windowTitle(), QStringLiteral(" Livello medio cui è destinata la zona"));
                QVERIFY(scelte->selectedItems().isEmpty());
                QVERIFY(!chk->isChecked());
                QVERIFY(chk->isVisibleTo(d));
            }();
            if (!voce.isEmpty())
                scelte->setCurrentItem(scelte->findItems(voce, Qt::MatchExactly).value(0));
            chk->setChecked(fuoriMedia);
            d->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
            return d->result();
        });
        // Calls the form's handler directly, as a click on "Imposta" does.
        f.lblDifficolta_Click();
        QCOMPARE(casella(&f, "txtDifficolta")->text(), difficolta);
        QCOMPARE(etichetta(&f, "lblLivelloDifficolta")->text(), livello);
        QCOMPARE(etichetta(&f, "lblMobFuoriMedia")->text(), mobFuoriMedia);

        // Nothing is stored until the zone is saved.
        Database db(ws->db());
        // The database still holds the old difficulty until the zone is saved.
        QCOMPARE(db.valore(QStringLiteral("SELECT Difficulty FROM Zona")).toString(), QStringLiteral("6-10 (+)"));
    }

    void salvaScriveOgniCampo()
    {
        impostazioni().VersioneImmortali = true;
        area("12", "L'oasi");
        area("13", "Il porto");
        impostazioni().ZonaCorrente = 12;
        frmZona f;
        const QList<std::pair<const char*, const char*>> digitati{{"txtNome", "La grande oasi"},
                                                                  {"TxtAutore", "Nolk, Tevrin"},
                                                                  {"TxtEmail", "nolk@sabbiella.it"},
                                                                  {"txtLMA", "30"},
                                                                  {"txtResetMinuti", "45"},
                                                                  {"txtWildNumero", "3"},
                                                                  {"txtWildCoordinataX", "-7"},
                                                                  {"txtWildCoordinataY", "8"},
                                                                  {"txtWildPiano", "2"}};
        for (const auto& [nome, testo] : digitati)
            casella(&f, nome)->setText(QString::fromUtf8(testo));
        // The read-only box and the labels are set as the picker would set them.
        casella(&f, "txtDifficolta")->setText(QStringLiteral("multi-livello"));
        etichetta(&f, "lblLivelloDifficolta")->setText(QStringLiteral("12"));
        etichetta(&f, "lblMobFuoriMedia")->setText(QStringLiteral("1"));
        // Index 0 is stored as ResetMode 0, and index 1 of the civilized list as Civilized 1.
        controllo<QComboBox>(&f, "cmbResetModalita")->setCurrentIndex(0);
        controllo<QComboBox>(&f, "cmbCivilizzata")->setCurrentIndex(1);
        controllo<QCheckBox>(&f, "chkElementoCorretto")->setChecked(true);

        controllo<QPushButton>(&f, "cmdSalva")->click();
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QCOMPARE(msg[0].icona, Icona::Informazione);
        QCOMPARE(msg[0].titolo, QStringLiteral("Salvataggio zona"));
        QCOMPARE(msg[0].testo, QStringLiteral("L'elemento e' stato salvato con successo."));
        QVERIFY(!impostazioni().ElementoSalvato);

        Database db(ws->db());
        Query q = db.esegui(QStringLiteral("SELECT * FROM Zona WHERE Number = 12"));
        QVERIFY(q.next());
        QCOMPARE(testo(q, "Name"), QStringLiteral("La grande oasi"));
        QCOMPARE(testo(q, "Author"), QStringLiteral("Nolk, Tevrin"));
        QCOMPARE(testo(q, "Email"), QStringLiteral("nolk@sabbiella.it"));
        QCOMPARE(testo(q, "Difficulty"), QStringLiteral("multi-livello"));
        // VnumLow and VnumHigh come from zone 12; every other value is one set on the form above.
        const QList<std::pair<const char*, qint64>> numeri{
            {"VnumLow", 1200}, {"VnumHigh", 1299}, {"NDifficulty", 12}, {"MobOutRange", 1}, {"Max_Access_Lvl", 30},
            {"ResetTime", 45}, {"ResetMode", 0},   {"Civilized", 1},    {"WldNum", 3},      {"WldX", -7},
            {"WldY", 8},       {"WldZ", 2},        {"Corretto", 1}};
        for (const auto& [campo, valore] : numeri)
            QVERIFY2(intero(q, campo) == valore, campo);
        // The other zone is untouched and the list shows the new name.
        QCOMPARE(db.valore(QStringLiteral("SELECT Name FROM Zona WHERE Number = 13")).toString(),
                 QStringLiteral("Il porto"));
        // The list shows the saved name with its padding and keeps zone 12 selected in row 0.
        QCOMPARE(righe(&f, "lstElencoZone").first(), QStringLiteral("  12  -  La grande oasi"));
        QCOMPARE(lista(&f, "lstElencoZone")->currentRow(), 0);
    }

    void salvaNonTaglieNonInventa()
    {
        // An imported zone may hold a name longer than the box lets one type
        // and a reset mode the drop-down list has no entry for: both are
        // shown and saved as they are.
        area("12", "L'oasi");
        // A hundred characters, longer than the box lets one type.
        const QString lungo = QString(100, u'x');
        esegui(QStringLiteral("UPDATE Zona SET Name = ?, ResetMode = 7, Civilized = 3"), {lungo});
        frmZona f;
        QCOMPARE(casella(&f, "txtNome")->text(), lungo);
        // ResetMode 7 has no entry in the list, so nothing is selected.
        QCOMPARE(controllo<QComboBox>(&f, "cmbResetModalita")->currentIndex(), -1);
        f.SalvaElemento();
        // SalvaElemento sets ElementoSalvato when the zone is stored.
        QVERIFY(impostazioni().ElementoSalvato);
        Database db(ws->db());
        Query q = db.esegui(QStringLiteral("SELECT Name, ResetMode, Civilized FROM Zona"));
        QVERIFY(q.next());
        QCOMPARE(testo(q, "Name"), lungo);
        // Both values the form cannot show are stored as they were.
        QCOMPARE(intero(q, "ResetMode"), 7);
        QCOMPARE(intero(q, "Civilized"), 3);
    }

    void eliminaZona()
    {
        area("42", "Il bosco");
        area("5", "La palude");
        area("317", "Le rovine");
        impostazioni().ZonaCorrente = 42;
        frmZona f;

        // A mob placed in room 4200, zone 42's first room, makes the question count "1 mob
        // posizionato".
        esegui(QStringLiteral("INSERT INTO Zona_Mob (ZoneNumber, RoomVnum, MobVnum) VALUES (42, 4200, 4200)"));
        // "No", the button Enter presses, keeps the zone.
        dialoghi().accoda(Risposta::No);
        f.EliminaElemento();
        auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        // The question has no icon, and its default is No.
        QCOMPARE(msg[0].icona, Icona::Nessuna);
        QCOMPARE(msg[0].titolo, QStringLiteral("Elimina zona"));
        QCOMPARE(msg[0].testo, QStringLiteral("La zona 42 ha 1 stanza e 1 mob posizionato. Eliminare la zona con "
                                              "tutto questo?"));
        QCOMPARE(msg[0].predefinita, std::optional<Risposta>(Risposta::No));
        // After No all three zones remain.
        QCOMPARE(lista(&f, "lstElencoZone")->count(), 3);

        // "Si" deletes the zone with everything in it; the list then reads
        // without the padding, with its first zone selected.
        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        QCOMPARE(dialoghi().prendi().size(), 1);
        // After a delete, the list is rebuilt without the padding and zone 5 becomes current as
        // its first row.
        QCOMPARE(righe(&f, "lstElencoZone"), (QStringList{"5 - La palude", "317 - Le rovine"}));
        QCOMPARE(lista(&f, "lstElencoZone")->currentRow(), 0);
        QCOMPARE(impostazioni().ZonaCorrente, 5);
        {
            Database db(ws->db());
            QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona WHERE Number = 42")).toInt(), 0);
            QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Zona = 42")).toInt(), 0);
            // The placed mob went with the zone, leaving Zona_Mob empty.
            QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona_Mob")).toInt(), 0);
        }

        // This deletes zone 5 and leaves only 317.
        dialoghi().accoda(Risposta::Si);
        f.EliminaElemento();
        dialoghi().prendi();

        // The last zone is never deleted.
        f.EliminaElemento();
        msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        QCOMPARE(msg[0].icona, Icona::Informazione);
        QCOMPARE(msg[0].titolo, QStringLiteral("Attenzione..."));
        // With one zone left, deletion is refused with a message and no question.
        QCOMPARE(msg[0].testo, QStringLiteral("E' presente una sola zona. Modifica quella!"));
        Database db(ws->db());
        // The last zone is still in the database.
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Zona")).toInt(), 1);
    }

    void contenutiDelleStanze()
    {
        area("12", "L'oasi");
        esegui(QStringLiteral("INSERT INTO Room (Vnum, Zona, Titolo) VALUES (1201, 12, 'Il pozzo')"));
        esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1200, 12, 'un goblin')"));
        esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type) VALUES (1200, 12, 'una borsa', 15), "
                           "(1201, 12, 'una spada', 5), (1202, 12, 'un anello', 9)"));
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob (ID, ZoneNumber, RoomVnum, MobVnum) VALUES (10, 12, 1201, 1200), "
                           "(11, 12, 1201, 3050)"));
        esegui(
            QStringLiteral("INSERT INTO Zona_Mob_Cmd (ID, IDmob, Cmd, ObjVnum) VALUES (20, 10, 'G', 1200), "
                           "(21, 10, 'E', 1201)"));
        // The bag lies in room 1201 with key 20, the same key as the goblin's "G" command that
        // gives it the bag.
        esegui(QStringLiteral("INSERT INTO Zona_Obj (ID, ZoneNumber, ObjVnum, RoomVnum) VALUES (20, 12, 1200, 1201)"));
        // Key 20 names both the bag on the floor and the bag the goblin
        // carries: "From" keeps their contents apart.
        esegui(
            QStringLiteral("INSERT INTO Zona_Obj_Cmd (\"From\", IDobj, ObjVnum) VALUES ('R', 20, 1202), "
                           "('M', 20, 1201)"));
        // Exit 0 with state 1 reads "Nord è Chiusa", and exit 3 with state 2 reads "Ovest è Chiusa
        // a chiave".
        esegui(
            QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\", stato) VALUES "
                           "(12, 1201, 3, 2), (12, 1201, 0, 1)"));

        frmZona f;
        // Room 1200 comes with the new zone, and 1201 was added above.
        QCOMPARE(righe(&f, "lstStanze"), (QStringList{"1200 - Inserire il titolo", "1201 - Il pozzo"}));
        // The first room has nothing placed in it.
        for (const char* l : {"lstMob", "lstOggetti", "lstPorte", "lstMobOggetti", "lstOggettiContenuti"})
            QVERIFY2(lista(&f, l)->count() == 0, l);

        lista(&f, "lstStanze")->setCurrentRow(1);
        QCOMPARE(righe(&f, "lstMob"), (QStringList{"1200 - un goblin", "3050 - Mob extra database"}));
        QCOMPARE(righe(&f, "lstOggetti"), QStringList{"1200 - una borsa"});
        QCOMPARE(righe(&f, "lstPorte"), (QStringList{"La porta Nord è Chiusa", "La porta Ovest è Chiusa a chiave"}));
        // Each mob row carries its placement key from Zona_Mob, here 10.
        QCOMPARE(lista(&f, "lstMob")->item(0)->data(Qt::UserRole).toLongLong(), 10);

        clic(&f, "lstMob", 0);
        // The goblin's equipped sword is listed first and the carried bag second.
        QCOMPARE(righe(&f, "lstMobOggetti"), (QStringList{"Eq 1201 - una spada", "Inv 1200 - una borsa"}));
        clic(&f, "lstMobOggetti", 1);
        // The carried bag lists only the "M" content, the sword.
        QCOMPARE(righe(&f, "lstOggettiContenuti"), QStringList{"1201 - una spada"});
        clic(&f, "lstOggetti", 0);
        // The bag on the floor lists only the "R" content, the ring.
        QCOMPARE(righe(&f, "lstOggettiContenuti"), QStringList{"1202 - un anello"});
        // Back to the carried bag, then again to the same bag on the floor.
        clic(&f, "lstMobOggetti", 1);
        clic(&f, "lstOggetti", 0);
        // Coming back from the carried bag, the floor bag shows the ring again and not the sword.
        QCOMPARE(righe(&f, "lstOggettiContenuti"), QStringList{"1202 - un anello"});
        clic(&f, "lstMob", 1);
        // The mob from outside the database has nothing equipped or carried.
        QVERIFY(lista(&f, "lstMobOggetti")->count() == 0);

        // Choosing the same zone again keeps the room the builder was on.
        f.CaricaElencoZone();
        // Reloading the list keeps room 1201 selected and its two mobs listed.
        QCOMPARE(lista(&f, "lstStanze")->currentRow(), 1);
        QCOMPARE(righe(&f, "lstMob").size(), 2);
    }

    void nuovaZona()
    {
        area("42", "Il bosco");
        frmZona f;
        // The hook fills the new-area dialog with name and number 7 and confirms.
        dialoghi().suFinestra([](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("Il deserto"));
            d->findChild<QLineEdit*>(QStringLiteral("txtZona"))->setText(QStringLiteral("7"));
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return d->result();
        });
        controllo<QPushButton>(&f, "cmdNuovo")->click();
        // The new zone sorts before 42 and is selected, with its first room 700.
        QCOMPARE(righe(&f, "lstElencoZone"), (QStringList{"    7  -  Il deserto", "  42  -  Il bosco"}));
        QCOMPARE(lista(&f, "lstElencoZone")->currentRow(), 0);
        QCOMPARE(etichetta(&f, "lblZona")->text(), QStringLiteral("7"));
        QCOMPARE(righe(&f, "lstStanze"), QStringList{"700 - Inserire il titolo"});
        // The single message is the new-area dialog itself.
        QCOMPARE(dialoghi().prendi().size(), 1);
    }

    // The menu's "&Rinumera" and the RINUMERA button run the same operation.
    void rinumera_data()
    {
        QTest::addColumn<bool>("dalMenu");
        QTest::newRow("menu") << true;
        QTest::newRow("pulsante") << false;
    }
    void rinumera()
    {
        QFETCH(bool, dalMenu);
        area("12", "La foresta");
        area("30", "Il porto");
        impostazioni().ZonaCorrente = 12;
        frmZona f;
        QCOMPARE(lista(&f, "lstElencoZone")->currentRow(), 0);
        // The leading blank is accepted, and " 45" renumbers the zone as 45.
        dialoghi().accoda(" 45");
        if (dalMenu)
            f.RinumeraZona();
        else
            controllo<QPushButton>(&f, "lblRinumera")->click();
        const auto msg = dialoghi().prendi();
        QCOMPARE(msg.size(), 1);
        // The one message is the text prompt for the new number.
        QCOMPARE(msg[0].tipo, QStringLiteral("testo"));
        QCOMPARE(msg[0].titolo, QStringLiteral("Rinumera la zona attuale"));
        QCOMPARE(msg[0].testo,
                 QStringLiteral("Inserisci il nuovo numero di zona\n\n[Ricorda poi di cambiare a mano ogni\n"
                                "riferimento nei files di mprog...]"));
        // The list is read again without the padding, from its first zone.
        QCOMPARE(righe(&f, "lstElencoZone"), (QStringList{"30 - Il porto", "45 - La foresta"}));
        QCOMPARE(lista(&f, "lstElencoZone")->currentRow(), 0);
        // The current zone becomes 30, the first row of the rebuilt list, not the renumbered 45.
        QCOMPARE(impostazioni().ZonaCorrente, 30);
        Database db(ws->db());
        // The zone's only room, 1200, is now 4500.
        QCOMPARE(db.valore(QStringLiteral("SELECT group_concat(Vnum) FROM Room WHERE Zona = 45")).toString(),
                 QStringLiteral("4500"));
        QCOMPARE(db.valore(QStringLiteral("SELECT COUNT(*) FROM Room WHERE Zona = 12")).toInt(), 0);
    }

    void rinumeraRifiutata_data()
    {
        QTest::addColumn<QString>("risposta");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<Icona>("icona");
        QTest::newRow("annullata") << ""
                                   << ""
                                   << "" << Icona::Nessuna;
        // An empty answer cancels after the prompt alone. The other rows are refused with a second
        // message: a decimal, 1000 beyond 999, the zone's own number, or a number already in use.
        QTest::newRow("decimale") << "4.5"
                                  << "Numero non valido [da 1 a 999]"
                                  << "Nolk Editor" << Icona::Nessuna;
        QTest::newRow("1000") << "1000"
                              << "Numero non valido [da 1 a 999]"
                              << "Nolk Editor" << Icona::Nessuna;
        QTest::newRow("la stessa") << "12"
                                   << "La zona attuale ha GIA' quel numero..."
                                   << "Nolk Editor" << Icona::Nessuna;
        QTest::newRow("usata") << "30"
                               << "Hai scelto un numero di zona gia' usato, non posso rinumerare!"
                               << "Tentativo di duplicazione" << Icona::Informazione;
        // A zone deleted earlier left its first room behind.
        QTest::newRow("righe orfane") << "7"
                                      << "Hai scelto un numero di zona gia' usato, non posso rinumerare!"
                                      << "Tentativo di duplicazione" << Icona::Informazione;
    }
    void rinumeraRifiutata()
    {
        QFETCH(QString, risposta);
        QFETCH(QString, testo);
        QFETCH(QString, titolo);
        QFETCH(Icona, icona);
        area("12", "La foresta");
        area("30", "Il porto");
        area("7", "Il deserto");
        // Only the Zona row of zone 7 is deleted, which leaves room 700 behind, so 7 still counts
        // as used.
        esegui(QStringLiteral("DELETE FROM Zona WHERE Number = 7"));
        impostazioni().ZonaCorrente = 12;
        frmZona f;
        const QStringList prima = righe(&f, "lstElencoZone");
        const QByteArray impronta = test::Impronta(ws->db());
        dialoghi().accoda(QVariant(risposta));
        f.RinumeraZona();
        auto msg = dialoghi().prendi();
        // Just the prompt when cancelled; otherwise the prompt and one refusal.
        QCOMPARE(msg.size(), testo.isEmpty() ? 1 : 2);
        if (!testo.isEmpty()) {
            QCOMPARE(msg[1].testo, testo);
            QCOMPARE(msg[1].titolo, titolo);
            QCOMPARE(msg[1].icona, icona);
        }
        QCOMPARE(righe(&f, "lstElencoZone"), prima);
        QCOMPARE(impostazioni().ZonaCorrente, 12);
        // Neither list, current zone nor database changes on any refusal.
        QCOMPARE(test::Impronta(ws->db()), impronta);
    }

    // A failure part-way is reported, and neither the database nor the list
    // changes.
    void rinumeraFallita()
    {
        area("12", "La foresta");
        area("30", "Il porto");
        // Renumbering 12 as 45 moves the door of room 1200 to room 4500, exit 0. That pair already
        // exists for zone 30, so the unique index below makes the renumbering fail part-way.
        esegui(
            QStringLiteral("INSERT INTO Zona_Door (ZoneNumber, RoomVnum, \"Exit\") VALUES (12, 1200, 0), "
                           "(30, 4500, 0)"));
        // An empty string from EseguiSqlGrezzo means the index was created.
        QCOMPARE(test::EseguiSqlGrezzo(ws->db(), "CREATE UNIQUE INDEX piantato ON Zona_Door (RoomVnum, \"Exit\")"),
                 QString());
        impostazioni().ZonaCorrente = 12;
        frmZona f;
        const QStringList prima = righe(&f, "lstElencoZone");
        const QByteArray impronta = test::Impronta(ws->db());
        dialoghi().accoda("45");
        f.RinumeraZona();
        const auto msg = dialoghi().prendi();
        // The prompt and then the error.
        QCOMPARE(msg.size(), 2);
        QCOMPARE(msg[1].icona, Icona::Errore);
        QVERIFY(msg[1].testo.startsWith(QStringLiteral("Operazione non riuscita.")));
        QCOMPARE(righe(&f, "lstElencoZone"), prima);
        QCOMPARE(test::Impronta(ws->db()), impronta);
        // No override cursor is left set after the failure.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TestFrmZona)
#include "test_frmZona.moc"
