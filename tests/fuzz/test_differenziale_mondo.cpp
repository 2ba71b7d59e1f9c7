// Export -> import -> export of random zones whose values sit at the ends of
// what the workspace accepts: the export refuses a value naming its field, or
// the import reads it back and the second export writes the same bytes. The
// export and the import never disagree.
//
// NOLK_SEMI sets how many zones run (300 by default), NOLK_SEME the first
// seed; a failure names the seed that shows it.
#include "store/database.h"
#include "store/intervalli.h"
#include "support/mondo_casuale.h"
#include "support/workspace.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/import/importa.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace nolk;

namespace {

// Each seed builds a one-zone random world and lets Mutatore overwrite one to three values with
// edge numbers or awkward texts. It then exports that zone, imports the five files into a fresh
// workspace, exports again and compares the two sets of files. The generator and Mutatore share
// only the seed, so a seed plus its logged change list rebuilds a case. Refusals are counted, not
// failed, as long as each one names its field. Every other disagreement is collected and reported
// at the end, at most thirty of them.
constexpr TipoFileMondo Letti[] = {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                   TipoFileMondo::Negozi, TipoFileMondo::Zone};

// A table name and two space-separated column lists. Either list may be empty: RoomDescr has no
// number columns and Zona_Door has no text ones.
struct Colonne {
    const char* tabella;
    const char* numeri;  // whole-number columns that carry a value, not a row's place
    const char* testi;
};

// The columns a builder's values live in. Keys that place a row (vnums,
// zones, row ids, directions) stay as the generator made them: moving them
// tests where a row goes, which the round trip tests already cover.
constexpr Colonne Mutabili[] = {
    {"Zona", "NDifficulty Max_Access_Lvl Civilized ResetTime ResetMode WldNum WldX WldY WldZ MobOutRange",
     "Name Author Email Difficulty"},
    {"Room",
     "Sector TlpOn TlpTIme TlpVnum TlpCount tunnel Param1 Param2 Param3 Param4 RiverSpeed RiverDir Spec "
     "RoomFlag RoomFlag2 tlpflag",
     "Titolo Descr"},
    {"RoomExit", "VnumExit VnumKey Normale DoorFlag WldNumber WldX WldY WldZ", "Keywords Descr"},
    {"RoomDescr", "", "Keywords Testo"},
    {"Zona_Door", "stato", ""},
    {"Mob",
     "Gold Exp Clan Param1 Param2 Param3 Param4 All livello Attacchi Thac0 AC HP Ndadi Fdadi Bdadi Race Sex "
     "Pos DefPos Spec Act1 Act2 Flag Flag2 Res Imm Sus",
     "Keywords Short Long Descr"},
    {"Zona_Mob", "Max", ""},
    {"Zona_Mob_Cmd", "EqPos", ""},
    {"Zona_Mob_Chr", "Field Operator", ""},
    {"Obj",
     "Val1 Val2 Val3 Val4 Costo Affitto Durata Mod1 Mod2 Mod3 Mod4 Mod5 Type Peso LivelloMin LivelloMax Sex "
     "Apply1 Apply2 Apply3 Apply4 Apply5 SpecProc Flag Proprieta2 Wear",
     "Keywords Short Long Action"},
    {"ObjDescr", "", "Keywords Testo"},
    {"Zona_Obj", "MaxRoom", ""},
    {"Shop", "Vendo0 Vendo4 VnumMob VnumRoom Compro0 Compro4 Tempra1 Tempra2 Open1 Close1 Open2 Close2 Inventario", ""},
};

// Seeded with the same seed as the world, so rerunning a seed replays the same changes on the same
// rows.
class Mutatore {
public:
    explicit Mutatore(quint32 seme) : r_(seme) {}

    // Changes a few values of the zone: most zones still export, and those
    // that do test the values that were changed.
    QStringList muta(const QString& percorsoDb)
    {
        QStringList fatto;
        Database db(percorsoDb);
        // 1 + n(3) gives one to three changes. The same row and column can be drawn twice, and the
        // later value wins.
        for (int volte = 1 + n(3); volte > 0; --volte) {
            const Colonne& c = Mutabili[n(int(std::size(Mutabili)))];
            const QString tabella = QLatin1String(c.tabella);
            // The table is one of ours, never input.
            const qint64 righe = db.valore(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabella)).toLongLong();
            // An empty table uses up a pass, so a zone can get fewer changes than were drawn.
            if (righe == 0)
                continue;
            // The row is picked by a random offset in rowid order, not by a random rowid, so gaps
            // in the rowids never miss.
            const QVariant riga =
                db.valore(QStringLiteral("SELECT rowid FROM \"%1\" ORDER BY rowid LIMIT 1 OFFSET ?").arg(tabella),
                          {qint64(n(int(righe)))});
            const QStringList numeri = QString::fromLatin1(c.numeri).split(u' ', Qt::SkipEmptyParts);
            const QStringList testi = QString::fromLatin1(c.testi).split(u' ', Qt::SkipEmptyParts);
            // Text columns are used only when the table has no number columns. Number columns are
            // always used when there are no text columns, and otherwise with a 65% chance.
            const bool numero = testi.isEmpty() || (!numeri.isEmpty() && su(65));
            const QString colonna = numero ? numeri.at(n(int(numeri.size()))) : testi.at(n(int(testi.size())));
            const Valore valore = numero ? Valore(numeroAlLimite(tabella, colonna)) : Valore(testo());
            // The values bind in placeholder order: the new value first, then the rowid.
            Valore v[2] = {valore, riga.toLongLong()};
            db.prepara(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE rowid = ?").arg(tabella, colonna))
                .esegui(v, 2);
            fatto << QStringLiteral("%1.%2 = %3")
                         .arg(tabella, colonna,
                              numero ? QString::number(valore.intero())
                                     : QString::fromUtf8(valore.utf8().left(40)).toHtmlEscaped());
        }
        // A single commit after all changes, before the export reads the same database file.
        db.commit();
        return fatto;
    }

private:
    // n gives 0 to limite - 1; su(cento) is true with a cento-in-100 chance.
    int n(int limite) { return int(r_.bounded(limite)); }
    bool su(int cento) { return n(100) < cento; }

    qint64 numeroAlLimite(const QString& tabella, const QString& colonna)
    {
        const std::optional<IntervalloColonna> i = IntervalloDi(tabella, colonna);
        // A column without a known interval gets the full signed 32-bit range.
        const qint64 minimo = i ? i->minimo : -2147483648LL, massimo = i ? i->massimo : 2147483647LL;
        const qint64 casi[] = {minimo, minimo + 1, massimo, massimo - 1, -1, 0, 1, 2, 3, 24, 25, 99, 100};
        for (;;) {
            // With an 80% chance a fixed edge case is drawn, otherwise a uniform value in the
            // range. Edge cases outside the range are redrawn. For a range of 0..1, the cases -1,
            // 2 and 24 are rejected, and for min = max = 5, minimo + 1 = 6 is rejected. The
            // uniform branch always lands inside the range, so the loop ends.
            const qint64 v =
                su(80) ? casi[n(int(std::size(casi)))] : minimo + qint64(r_.bounded(quint64(massimo - minimo) + 1));
            if (v >= minimo && v <= massimo)
                return v;
        }
    }

    QString testo()
    {
        static const QStringList pezzi{
            QStringLiteral("città"),  QStringLiteral("perché"), QStringLiteral("$c0009rosso$c0007"),
            QStringLiteral("$c0014"), QStringLiteral("Àncora"), QStringLiteral("caffè"),
            QStringLiteral("  "),     QStringLiteral("\r\n"),   QStringLiteral("\r\n\r\n"),
            QStringLiteral("spada"),  QStringLiteral("l'oste"), QStringLiteral("%")};
        QString t;
        // n(8) + 1 pieces, so one to eight, each with a 50% chance of a trailing space.
        for (int i = n(8); i >= 0; --i)
            t += pezzi.at(n(int(pezzi.size()))) + (su(50) ? QStringLiteral(" ") : QString());
        // With a 3% chance a run of 70000 to 70999 'x' is added.
        if (su(3))
            t += QString(70000 + n(1000), u'x');  // a word longer than any line the reader takes
        // The two checks give a trailing CRLF with a 30% chance and a second one with a 15%
        // chance, so blank lines at the end are tested too.
        if (su(30))
            t += QStringLiteral("\r\n");
        if (su(15))
            t += QStringLiteral("\r\n");
        return t;
    }

    QRandomGenerator r_;
};

// Falls back to the default when the variable is unset or not an integer. An explicit 0 runs no
// zones.
int Ambiente(const char* nome, int predefinito)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nome, &ok);
    return ok ? v : predefinito;
}

}  // namespace

class TestDifferenzialeMondo : public QObject {
    Q_OBJECT
private slots:
    void zoneCasuali();
};

void TestDifferenzialeMondo::zoneCasuali()
{
    const int quante = Ambiente("NOLK_SEMI", 300);
    const quint32 primo = quint32(Ambiente("NOLK_SEME", 1));
    int rifiutate = 0;
    QStringList disaccordi;
    // With the defaults this runs seeds 1 to 300.
    for (quint32 seme = primo; seme < primo + quint32(quante); ++seme) {
        // A fresh workspace per seed, so nothing carries over between cases.
        const test::WorkspaceTest origine;
        test::ParametriMondoCasuale p;
        p.seme = seme;
        p.zone = 1;
        // The zone number follows the seed: seed 63 gives zone 23. The export scope uses the same
        // number.
        p.primaZona = 10 + int(seme % 50);
        p.stanzePerZona = 8;
        p.mobPerZona = 5;
        p.oggettiPerZona = 6;
        p.negoziPerZona = 2;
        p.caricamentiMobPerZona = 4;
        p.caricamentiOggettiPerZona = 5;
        test::GeneraMondoCasuale(origine.db(), p);
        const QStringList mutazioni = Mutatore(seme).muta(origine.db());
        const QString caso = QStringLiteral("seme %1 (%2)").arg(seme).arg(mutazioni.join(QStringLiteral("; ")));

        const AmbitoEsportazione ambito = AmbitoEsportazione::Zona(p.primaZona);
        QTemporaryDir andata, ritorno;
        const QString nome = QStringLiteral("mondo");
        const EsitoEsportazione prima = EsportaMondo(origine.db(), ambito, andata.path(), nome);
        // A refusal is not compared further. It counts as a disagreement only for a problem whose
        // campo is empty.
        if (prima.stato == EsitoEsportazione::Stato::TestiNonValidi) {
            // A refusal names the record and the field.
            for (const TestoNonValido& t : prima.problemi)
                if (t.campo.isEmpty())
                    disaccordi << caso + QStringLiteral(": rifiuto senza il nome del campo: ") + t.descrizione();
            ++rifiutate;
            continue;
        }
        // Any other failed state stops the whole test here, skipping the remaining seeds.
        QCOMPARE(prima.stato, EsitoEsportazione::Stato::Riuscita);

        const test::WorkspaceTest copia;
        bool letto = true;
        // Each file is imported through its own connection and committed before the next, so later
        // files find the rows of earlier ones.
        for (TipoFileMondo tipo : Letti) {
            Database db(copia.db());
            const EsitoImportazione e =
                ImportaFileMondo(tipo, QDir(andata.path()).filePath(nome + EstensioneFileMondo(tipo)), db);
            if (!e.riuscito()) {
                disaccordi << caso + QStringLiteral(": l'importazione rifiuta %1:%2: %3")
                                         .arg(EstensioneFileMondo(tipo))
                                         .arg(e.errore->riga)
                                         .arg(e.errore->motivo);
                letto = false;
                break;
            }
            db.commit();
        }
        // A rejected import ends this seed, with no second export.
        if (!letto)
            continue;
        const EsitoEsportazione seconda = EsportaMondo(copia.db(), ambito, ritorno.path(), nome);
        if (seconda.stato != EsitoEsportazione::Stato::Riuscita) {
            disaccordi << caso + QStringLiteral(": la seconda esportazione non riesce");
            continue;
        }
        // The files are compared byte for byte. PrimaDifferenza describes where they first part.
        for (TipoFileMondo tipo : Letti) {
            const QString file = nome + EstensioneFileMondo(tipo);
            const QByteArray a = test::LeggiFile(QDir(andata.path()).filePath(file));
            const QByteArray b = test::LeggiFile(QDir(ritorno.path()).filePath(file));
            if (a != b)
                disaccordi << caso + QStringLiteral(": %1 cambia, %2").arg(file, test::PrimaDifferenza(a, b));
        }
    }
    qInfo("%d zone casuali, %d rifiutate dall'esportazione, %d in disaccordo", quante, rifiutate,
          int(disaccordi.size()));
    // Only the first thirty disagreements are printed, though all are counted above.
    QVERIFY2(disaccordi.isEmpty(), qPrintable(disaccordi.mid(0, 30).join(u'\n')));
}

QTEST_GUILESS_MAIN(TestDifferenzialeMondo)
#include "test_differenziale_mondo.moc"
