// The object statistics: filters, orders and the detail of one object,
// over every zone, read-only.
#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/objects/frmOggettiStatistiche.h"
#include "store/database.h"
#include "store/zone.h"
#include "support/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace nolk;

namespace {

// Looks up a child control of type T by object name and aborts the run through qFatal when it is
// missing, so a renamed or retyped widget fails at once with its name instead of a null
// dereference later.
template <class T>
T* C(QObject* w, const char* nome)
{
    T* c = w->findChild<T*>(QLatin1String(nome));
    if (!c)
        qFatal("no control %s", nome);
    return c;
}

}  // namespace

class TestFrmOggettiStatistiche : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WorkspaceTest> ws;

    // Sets the class filter and sort order by combo position, not by value, runs the search and
    // returns the short names in the order the list shows them.
    QStringList cerca(frmOggettiStatistiche& f, int classe, int ordine)
    {
        C<QComboBox>(&f, "cmbClasse")->setCurrentIndex(classe);
        C<QComboBox>(&f, "cmbOrdina")->setCurrentIndex(ordine);
        C<QPushButton>(&f, "cmdCerca")->click();
        QStringList t;
        auto* l = C<QListWidget>(&f, "lstOggetti");
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    // Selects the list row whose text is exactly the short name and reads one label. The check
    // relies on the form filling its detail labels when the current item changes. "<assente>" is
    // returned when the row is missing, so the QCOMPARE fails with a readable value.
    QString dettaglio(frmOggettiStatistiche& f, const QString& corta, const char* etichetta)
    {
        auto* l = C<QListWidget>(&f, "lstOggetti");
        const QList<QListWidgetItem*> v = l->findItems(corta, Qt::MatchExactly);
        if (v.isEmpty())
            return QStringLiteral("<assente>");
        l->setCurrentItem(v.first());
        return C<QLabel>(&f, etichetta)->text();
    }

private slots:
    // Objects of two zones: a magic weapon 2d6 with "Bonus al danno" +2,
    // body armour 4 with "Classe Armatura" -2, a ring 4, a neck guard 4,
    // and an object with NULL columns.
    void init()
    {
        // Each test gets a fresh workspace and settings pointed at its folder; cleanup fails the
        // test if the dialog service recorded any problem.
        ws = std::make_unique<test::WorkspaceTest>();
        impostazioni().reimposta(ws->cartella(), false);
        dialoghi().attivaModalitaTest();
        Database db(ws->db());
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("Il bosco"), QStringLiteral("12")).esito, EsitoAreaNuova::Creata);
        QCOMPARE(CreaAreaNuova(db, QStringLiteral("La palude"), QStringLiteral("13")).esito, EsitoAreaNuova::Creata);
        // Val2 2 and Val3 6 are the 2d6 dice, Apply1 19 with Mod1 2 is the "Bonus al danno" +2,
        // and LivelloMin 3 with LivelloMax 40 gives the "3-40" shown in the detail.
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Flag, Wear, Val1, Val2, Val3, Apply1, Mod1, "
                           "LivelloMin, LivelloMax, "
                           "SpecProc, MUDprg, Keywords) VALUES (1200, 12, 'arma', 5, 64, 8193, 0, 2, 6, 19, 2, 3, 40, "
                           "1, 'x', 'spada')"));
        // Val1 4 with Apply3 17 at -2 yields armour 14 in the tests: 3 x 4 = 12, and the -2
        // modifier adds 2.
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Wear, Val1, Apply3, Mod3, LivelloMin) VALUES "
                           "(1201, 12, 'corazza', 9, 9, 4, 17, -2, 9)"));
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Wear, Val1, LivelloMin) VALUES "
                           "(1300, 13, 'anello', 9, 3, 4, 1)"));
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Wear, Val1, LivelloMin) VALUES "
                           "(1301, 13, 'gorgiera', 9, 5, 4, 20)"));
        // Every optional column is NULL, so the detail view must fall back to empty defaults.
        db.esegui(
            QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short, Type, Flag, Wear, Keywords, MUDprg) VALUES "
                           "(1302, 13, 'vuoto', NULL, NULL, NULL, NULL, NULL)"));
        // Committed so the form, which opens its own view of the database, sees these rows.
        db.commit();
    }
    void cleanup()
    {
        QVERIFY2(dialoghi().problemi().isEmpty(), qPrintable(dialoghi().problemi().join(u'\n')));
        ws.reset();
    }

    void ordiniEFiltri()
    {
        frmOggettiStatistiche f;
        // With no filter and the first order, objects come out by vnum: 1200, 1201, 1300, 1301,
        // 1302.
        QCOMPARE(cerca(f, 0, 0), (QStringList{"arma", "corazza", "anello", "gorgiera", "vuoto"}));
        // Armour: body 3 x 4 + 2 = 14, ring 4, neck 0; ties by vnum.
        QCOMPARE(cerca(f, 0, 1), (QStringList{"corazza", "anello", "arma", "gorgiera", "vuoto"}));
        // Damage: 2d6 averages 7, + 2.
        QCOMPARE(cerca(f, 0, 2).first(), QStringLiteral("arma"));
        // "Livello" sorts by the minimum level.
        QCOMPARE(cerca(f, 0, 6), (QStringList{"gorgiera", "corazza", "arma", "anello", "vuoto"}));
        // "Barbaro" leaves out magic objects; "Necromante" keeps these.
        QCOMPARE(cerca(f, 5, 0), (QStringList{"corazza", "anello", "gorgiera", "vuoto"}));
        // Class index 11 removes nothing, so its result must match the unfiltered list.
        QCOMPARE(cerca(f, 11, 0), cerca(f, 0, 0));
        // The type filter stays set for the next search. Only the three objects of type 9 remain,
        // which leaves out the weapon and the object with a NULL type.
        C<QComboBox>(&f, "cmbTipo")->setCurrentIndex(10);  // "Armatura"
        QCOMPARE(cerca(f, 0, 0), (QStringList{"corazza", "anello", "gorgiera"}));
    }

    void dettaglio()
    {
        frmOggettiStatistiche f;
        cerca(f, 0, 0);
        // 2d6 averages 7, plus the +2 damage bonus, gives 9.
        QCOMPARE(dettaglio(f, QStringLiteral("arma"), "lblDanno"), QStringLiteral("9"));
        QCOMPARE(C<QLabel>(&f, "lblSlot_0")->text(), QStringLiteral("Bonus al danno <+2>"));
        // The levels the object editor sets, not the older column nobody fills.
        QCOMPARE(C<QLabel>(&f, "lblLivello")->text(), QStringLiteral("3-40"));
        // A non-empty MUDprg column reads as "Si".
        QCOMPARE(C<QLabel>(&f, "lblMprog")->text(), QStringLiteral("Si"));
        QCOMPARE(C<QLabel>(&f, "lblProcedura")->text(), QStringLiteral("bacheca"));
        QCOMPARE(C<QLabel>(&f, "lblPosEq")->text(), QStringLiteral(" [Si può PRENDERE]  [Si puo' IMPUGNARE] "));
        QVERIFY(!C<QLabel>(&f, "lblSpiegaValori")->text().contains(QStringLiteral("lanciata")));
        // The next three checks follow init's numbers: body armour 14, ring 4 and neck guard 0.
        QCOMPARE(dettaglio(f, QStringLiteral("corazza"), "lblAC"), QStringLiteral("14"));
        QCOMPARE(dettaglio(f, QStringLiteral("anello"), "lblAC"), QStringLiteral("4"));
        QCOMPARE(dettaglio(f, QStringLiteral("gorgiera"), "lblAC"), QStringLiteral("0"));
        // Nothing of the object shown before stays on screen.
        QCOMPARE(dettaglio(f, QStringLiteral("vuoto"), "lblNome"), QStringLiteral(" "));
        // After selecting the all-NULL object, each label must be reset, not left with the
        // previous object's text.
        QCOMPARE(C<QLabel>(&f, "lblPosEq")->text(), QString());
        QCOMPARE(C<QLabel>(&f, "lblMprog")->text(), QStringLiteral("No"));
        QCOMPARE(C<QLabel>(&f, "lblProcedura")->text(), QStringLiteral("No"));
        QCOMPARE(C<QLabel>(&f, "lblSlot_0")->text(), QStringLiteral("Non impostato"));
        QCOMPARE(C<QLabel>(&f, "lblLivello")->text(), QStringLiteral("0-0"));
        // The window writes nothing.
        Database db(ws->db());
        // Neither StatArmor nor StatDanno may hold a value after the statistics were computed.
        QCOMPARE(db.valore(QStringLiteral("SELECT SUM(StatArmor) + SUM(StatDanno) FROM Obj")).toDouble(), 0.0);
    }
};

// QTEST_MAIN builds the application and runs the private slots in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmOggettiStatistiche)
#include "test_frmOggettiStatistiche.moc"
