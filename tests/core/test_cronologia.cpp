// The history of actions: what a write handle records, undo and redo, the
// refusal of a conflict, the bounds, the layout brought up, and the events
// that start a new history.
#include "history/cronologia.h"
#include "search/indice.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/registrazione.h"
#include "store/struttura.h"
#include "store/verifica.h"
#include "support/mondo_fixture.h"
#include "support/workspace.h"
#include "workspace/filenolk.h"
#include "zones/rinumera.h"

#include <QRegularExpression>
#include <QtTest>

using namespace nolk;
using test::InserisciRiga;
using test::Istantanea;

namespace {

QVariant Leggi(const QString& db, const QString& sql)
{
    Database d(db, Database::Modo::SoloLettura);
    return d.valore(sql);
}

int Azioni(const QString& db)
{
    return Leggi(db, QStringLiteral("SELECT count(*) FROM Cronologia")).toInt();
}

// One recorded action: the room's title, saved under a label.
void SalvaTitolo(const QString& percorso, qint64 vnum, const QString& titolo)
{
    Database db(percorso);
    db.esegui(QStringLiteral("UPDATE Room SET Titolo = ? WHERE Vnum = ?"), {titolo, vnum});
    db.azione(QStringLiteral("Salvata la stanza %1").arg(vnum));
    db.commit();
}

// A workspace with zone 42, rooms 4201 and 4202 joined by two exits, and no
// history: what a builder has after opening a file.
void Prepara(const test::WorkspaceTest& ws)
{
    {
        Database db(ws.db(), Database::Modo::SenzaCronologia);
        InserisciRiga(db, "Zona", {{"Number", 42}, {"VnumLow", 4200}, {"VnumHigh", 4299}, {"Name", "Il lago"}});
        InserisciRiga(db, "Room", {{"Vnum", 4201}, {"Zona", 42}, {"Titolo", "La riva"}});
        InserisciRiga(db, "Room", {{"Vnum", 4202}, {"Zona", 42}, {"Titolo", "Il pontile"}});
        InserisciRiga(db, "RoomExit", {{"Vnum", 4201}, {"Dir", 0}, {"VnumExit", 4202}});
        InserisciRiga(db, "RoomExit", {{"Vnum", 4202}, {"Dir", 2}, {"VnumExit", 4201}});
        InserisciRiga(db, "RoomDescr", {{"Vnum", 4201}, {"Keywords", "acqua"}});
        db.commit();
    }
    QCOMPARE(Azioni(ws.db()), 0);
}

// The statements of the earlier layout: the current ones without the keys
// that alias the rowid and without the history table.
QStringList SchemaPrecedente()
{
    QStringList istruzioni;
    for (QString s : IstruzioniSchema()) {
        if (s.contains(QLatin1String("\"Cronologia\"")))
            continue;
        s.remove(QRegularExpression(QStringLiteral("\\n  \"ID\" INTEGER PRIMARY KEY,")));
        istruzioni << s;
    }
    return istruzioni;
}

}  // namespace

class TestCronologia : public QObject {
    Q_OBJECT

private slots:
    void ogniTabellaRegistrata();
    void annullaRipeti();
    void nuovaAzioneTogliRipeti();
    void nessunaModificaNessunaVoce();
    void senzaEtichetta();
    void conflittoRifiutato();
    void annullaFinoA();
    void rinumerazioneAnnullata();
    void limiteAzioni();
    void limiteByte();
    void strutturaPrecedente();
    void nuovaCronologia();
};

void TestCronologia::ogniTabellaRegistrata()
{
    // A table the session could not record (no key) would make its rows
    // impossible to undo, silently. Every table but the excluded ones must
    // come back as it was after the undo of a row added to it.
    const test::WorkspaceTest ws;
    for (const QString& tabella : TabelleWorkspace()) {
        // The search index follows the rows through its triggers instead.
        if (TabelleNonRegistrate().contains(tabella) || OggettoIndiceRicerca(tabella))
            continue;
        const QString conta = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(tabella);
        const int prima = Leggi(ws.db(), conta).toInt();
        {
            Database db(ws.db());
            db.esegui(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(tabella));
            db.azione(QStringLiteral("Aggiunta a %1").arg(tabella));
            db.commit();
        }
        QCOMPARE(Leggi(ws.db(), conta).toInt(), prima + 1);
        const EsitoCronologia e = Annulla(ws.db());
        QVERIFY2(e.riuscito, qPrintable(tabella + u' ' + e.messaggio));
        QCOMPARE(e.etichette, QStringList{QStringLiteral("Aggiunta a %1").arg(tabella)});
        QCOMPARE(Leggi(ws.db(), conta).toInt(), prima);
    }
    // The history itself is not part of what it records.
    QVERIFY(TabelleNonRegistrate().contains(TabellaCronologia));
}

void TestCronologia::annullaRipeti()
{
    const test::WorkspaceTest ws;
    Prepara(ws);
    const QString prima = Istantanea(ws.db());
    SalvaTitolo(ws.db(), 4201, QStringLiteral("La riva fangosa"));
    const QString dopo = Istantanea(ws.db());
    QCOMPARE(DaAnnullare(ws.db())->etichetta, QStringLiteral("Salvata la stanza 4201"));
    QVERIFY(!DaRipetere(ws.db()));

    EsitoCronologia e = Annulla(ws.db());
    QVERIFY(e.riuscito);
    QCOMPARE(Istantanea(ws.db()), prima);
    QCOMPARE(e.elemento, (ElementoToccato{QStringLiteral("Room"), 4201}));
    QVERIFY(!DaAnnullare(ws.db()));
    QCOMPARE(DaRipetere(ws.db())->etichetta, QStringLiteral("Salvata la stanza 4201"));
    QCOMPARE(Annulla(ws.db()).messaggio, QStringLiteral("Non c'e' nessuna azione da annullare."));

    e = Ripeti(ws.db());
    QVERIFY(e.riuscito);
    QCOMPARE(Istantanea(ws.db()), dopo);
    QCOMPARE(e.elemento, (ElementoToccato{QStringLiteral("Room"), 4201}));
    QCOMPARE(Ripeti(ws.db()).messaggio, QStringLiteral("Non c'e' nessuna azione da ripetere."));

    // A dig: the new room and both exits go in one undo, and come back in
    // one redo, named by the new room.
    {
        Database db(ws.db());
        InserisciRiga(db, "Room", {{"Vnum", 4205}, {"Zona", 42}, {"Titolo", "Il canneto"}});
        InserisciRiga(db, "RoomExit", {{"Vnum", 4201}, {"Dir", 1}, {"VnumExit", 4205}});
        InserisciRiga(db, "RoomExit", {{"Vnum", 4205}, {"Dir", 3}, {"VnumExit", 4201}});
        db.azione(QStringLiteral("Scavata la stanza 4205 a est della 4201"));
        db.commit();
    }
    const QString scavata = Istantanea(ws.db());
    e = Annulla(ws.db());
    QCOMPARE(Istantanea(ws.db()), dopo);
    QCOMPARE(e.elemento, (ElementoToccato{QStringLiteral("Room"), 4205}));
    QVERIFY(Ripeti(ws.db()).riuscito);
    QCOMPARE(Istantanea(ws.db()), scavata);

    // A delete with what hangs from the room: all of it comes back.
    {
        Database db(ws.db());
        db.esegui(QStringLiteral("DELETE FROM RoomExit WHERE Vnum = 4201 OR VnumExit = 4201"));
        db.esegui(QStringLiteral("DELETE FROM RoomDescr WHERE Vnum = 4201"));
        db.esegui(QStringLiteral("DELETE FROM Room WHERE Vnum = 4201"));
        db.azione(QStringLiteral("Eliminata la stanza 4201"));
        db.commit();
    }
    QVERIFY(Annulla(ws.db()).riuscito);
    QCOMPARE(Istantanea(ws.db()), scavata);
}

void TestCronologia::nuovaAzioneTogliRipeti()
{
    const test::WorkspaceTest ws;
    Prepara(ws);
    SalvaTitolo(ws.db(), 4201, QStringLiteral("Uno"));
    SalvaTitolo(ws.db(), 4201, QStringLiteral("Due"));
    QVERIFY(Annulla(ws.db()).riuscito);
    QVERIFY(DaRipetere(ws.db()));
    SalvaTitolo(ws.db(), 4202, QStringLiteral("Tre"));
    QVERIFY(!DaRipetere(ws.db()));
    QCOMPARE(Azioni(ws.db()), 2);
    QCOMPARE(Leggi(ws.db(), QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 4201")).toString(),
             QStringLiteral("Uno"));
}

void TestCronologia::nessunaModificaNessunaVoce()
{
    // A save that stores what was there, or a handle that only read, is no
    // step of the history: Annulla would otherwise do nothing visible.
    const test::WorkspaceTest ws;
    Prepara(ws);
    SalvaTitolo(ws.db(), 4201, QStringLiteral("La riva"));
    {
        Database db(ws.db());
        db.valore(QStringLiteral("SELECT count(*) FROM Room"));
        db.commit();
    }
    QCOMPARE(Azioni(ws.db()), 0);
}

void TestCronologia::senzaEtichetta()
{
    // A writer that forgot its label is still recorded, and undone.
    const test::WorkspaceTest ws;
    Prepara(ws);
    {
        Database db(ws.db());
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'X' WHERE Vnum = 4202"));
        db.commit();
    }
    QCOMPARE(DaAnnullare(ws.db())->etichetta, EtichettaGenerica);
    // A handle opened on what is not the workspace records nothing.
    {
        Database db(ws.db(), Database::Modo::SenzaCronologia);
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Y' WHERE Vnum = 4201"));
        db.commit();
    }
    QCOMPARE(Azioni(ws.db()), 1);
}

void TestCronologia::conflittoRifiutato()
{
    const test::WorkspaceTest ws;
    Prepara(ws);
    SalvaTitolo(ws.db(), 4201, QStringLiteral("La riva fangosa"));
    SalvaTitolo(ws.db(), 4202, QStringLiteral("Il pontile rotto"));
    // Written behind the history's back, as another program would.
    {
        Database db(ws.db(), Database::Modo::SenzaCronologia);
        db.esegui(QStringLiteral("UPDATE Room SET Titolo = 'Altro' WHERE Vnum = 4201"));
        db.commit();
    }
    QVERIFY(Annulla(ws.db()).riuscito);
    const QString prima = Istantanea(ws.db());
    const QByteArray cronologia =
        Leggi(ws.db(), QStringLiteral("SELECT group_concat(ID || Annullata) FROM Cronologia")).toByteArray();
    const EsitoCronologia e = Annulla(ws.db());
    QVERIFY(!e.riuscito);
    QCOMPARE(e.messaggio, QStringLiteral("Impossibile annullare \"Salvata la stanza 4201\": i dati che ha modificato "
                                         "sono stati cambiati in seguito in un modo che non permette di riportarli "
                                         "indietro.\nIl database non e' stato modificato."));
    QCOMPARE(Istantanea(ws.db()), prima);
    QCOMPARE(Leggi(ws.db(), QStringLiteral("SELECT group_concat(ID || Annullata) FROM Cronologia")).toByteArray(),
             cronologia);
    // Undoing both at once is refused whole: the newer one stays as it is.
    QVERIFY(Ripeti(ws.db()).riuscito);
    const QString entrambe = Istantanea(ws.db());
    QVERIFY(!AnnullaFinoA(ws.db(), DaAnnullare(ws.db())->id - 1).riuscito);
    QCOMPARE(Istantanea(ws.db()), entrambe);
}

void TestCronologia::annullaFinoA()
{
    const test::WorkspaceTest ws;
    Prepara(ws);
    const QString prima = Istantanea(ws.db());
    SalvaTitolo(ws.db(), 4201, QStringLiteral("Uno"));
    SalvaTitolo(ws.db(), 4202, QStringLiteral("Due"));
    SalvaTitolo(ws.db(), 4201, QStringLiteral("Tre"));
    const QList<VoceCronologia> voci = Cronologia(ws.db());
    QCOMPARE(voci.size(), 3);
    QVERIFY(voci.first().id > voci.last().id);
    QVERIFY(voci.first().quando.isValid());
    const EsitoCronologia e = AnnullaFinoA(ws.db(), voci.last().id);
    QVERIFY(e.riuscito);
    QCOMPARE(e.etichette.size(), 3);
    QCOMPARE(Istantanea(ws.db()), prima);
    QVERIFY(!DaAnnullare(ws.db()));
    QVERIFY(!AnnullaFinoA(ws.db(), voci.last().id).riuscito);
}

void TestCronologia::rinumerazioneAnnullata()
{
    const test::WorkspaceTest ws;
    test::RiempiMondoCompleto(ws.db());
    const QString prima = Istantanea(ws.db());
    {
        Database db(ws.db());
        QCOMPARE(RinumeraZona(db, 13, QStringLiteral("45"), true), EsitoRinumera::Rinumerata);
        db.azione(QStringLiteral("Rinumerata la zona 13 in 45"));
        db.commit();
    }
    QVERIFY(Istantanea(ws.db()) != prima);
    const EsitoCronologia e = Annulla(ws.db());
    QVERIFY2(e.riuscito, qPrintable(e.messaggio));
    QCOMPARE(e.elemento, (ElementoToccato{QStringLiteral("Zona"), 13}));
    QCOMPARE(Istantanea(ws.db()), prima);
}

void TestCronologia::limiteAzioni()
{
    const test::WorkspaceTest ws;
    Prepara(ws);
    for (int i = 0; i < MassimoAzioni + 5; ++i)
        SalvaTitolo(ws.db(), 4201 + i % 2, QString::number(i));
    QCOMPARE(Azioni(ws.db()), MassimoAzioni);
    QCOMPARE(Cronologia(ws.db()).last().etichetta, QStringLiteral("Salvata la stanza 4202"));
    QCOMPARE(Leggi(ws.db(), QStringLiteral("SELECT min(ID) FROM Cronologia")).toInt(),
             Leggi(ws.db(), QStringLiteral("SELECT max(ID) FROM Cronologia")).toInt() - MassimoAzioni + 1);
}

void TestCronologia::limiteByte()
{
    const test::WorkspaceTest ws;
    Prepara(ws);
    // Three actions of 8 MB each pass 20 MB: the oldest goes. (An update
    // keeps the old value beside the new: each writes a value that was short.)
    const qsizetype otto = 8 * 1024 * 1024;
    SalvaTitolo(ws.db(), 4201, QString(otto, u'a'));
    SalvaTitolo(ws.db(), 4202, QString(otto, u'b'));
    QCOMPARE(Azioni(ws.db()), 2);
    {
        Database db(ws.db());
        db.esegui(QStringLiteral("UPDATE Room SET Descr = ? WHERE Vnum = 4201"), {QString(otto, u'c')});
        db.commit();
    }
    QCOMPARE(Azioni(ws.db()), 2);
    QCOMPARE(Cronologia(ws.db()).last().etichetta, QStringLiteral("Salvata la stanza 4202"));
    // One action larger than the bound is kept, alone.
    const QString primo = Leggi(ws.db(), QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 4202")).toString();
    SalvaTitolo(ws.db(), 4202, QString(MassimoByteCronologia + 1, u'z'));
    QCOMPARE(Azioni(ws.db()), 1);
    QVERIFY(Annulla(ws.db()).riuscito);
    QCOMPARE(Leggi(ws.db(), QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 4202")).toString(), primo);
}

void TestCronologia::strutturaPrecedente()
{
    // A workspace of the earlier layout, with a gap in the rowids: accepted
    // by the check, brought up with every row, value and rowid as it was,
    // and recorded from then on.
    const test::WorkspaceTest ws;
    const QString vecchio = ws.percorso(QStringLiteral("vecchio.nolk"));
    {
        QFile f(vecchio);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    {
        Database db(vecchio, Database::Modo::SenzaCronologia);
        for (const QString& s : SchemaPrecedente())
            db.esegui(s);
        db.esegui(QStringLiteral("INSERT INTO NolkEditor (Version) VALUES (?)"), {VersioneEditor});
        InserisciRiga(db, "Zona", {{"Number", 42}, {"VnumLow", 4200}, {"VnumHigh", 4299}});
        for (int v = 4201; v <= 4203; ++v)
            InserisciRiga(db, "Room", {{"Vnum", v}, {"Zona", 42}, {"Titolo", QStringLiteral("Stanza %1").arg(v)}});
        db.esegui(QStringLiteral("DELETE FROM Room WHERE Vnum = 4202"));
        db.commit();
    }
    QCOMPARE(VerificaWorkspace(vecchio), std::nullopt);
    QCOMPARE(ControllaVersione(vecchio, ContattoManutentore), std::nullopt);
    const QString righe = QStringLiteral("SELECT group_concat(rowid || ':' || Vnum || ':' || Titolo, ',') FROM Room");
    const QVariant prima = Leggi(vecchio, righe);

    AggiornaStruttura(vecchio);
    QCOMPARE(VerificaWorkspace(vecchio), std::nullopt);
    QCOMPARE(Leggi(vecchio, QStringLiteral("PRAGMA user_version")).toInt(), VersioneStruttura);
    QCOMPARE(Leggi(vecchio, righe), prima);
    QCOMPARE(Leggi(vecchio, QStringLiteral("SELECT group_concat(ID) FROM Room")).toString(), QStringLiteral("1,3"));
    QCOMPARE(Leggi(vecchio, QStringLiteral("SELECT Version FROM NolkEditor")).toString(), VersioneEditor);
    QVERIFY(Leggi(vecchio, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'Room_Zona'")).isValid());
    QVERIFY(Leggi(vecchio, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = '%1'").arg(IndiceCronologia))
                .isValid());
    SalvaTitolo(vecchio, 4203, QStringLiteral("Nuovo"));
    QVERIFY(Annulla(vecchio).riuscito);
    QCOMPARE(Leggi(vecchio, righe), prima);

    // A column named ID that is not the key is not our layout.
    const QString strano = ws.percorso(QStringLiteral("strano.nolk"));
    QVERIFY(QFile::copy(ws.db(), strano));
    QCOMPARE(test::EseguiSqlGrezzo(strano, QStringLiteral("DROP TABLE Shop; CREATE TABLE Shop (ID INTEGER, Vnum "
                                                          "INTEGER)")),
             QString());
    QVERIFY(VerificaWorkspace(strano).has_value());
}

void TestCronologia::nuovaCronologia()
{
    const test::WorkspaceTest ws;
    Prepara(ws);
    SalvaTitolo(ws.db(), 4201, QStringLiteral("La riva fangosa"));
    // A saved workspace file carries the zones, not the history.
    const QString file = ws.percorso(QStringLiteral("lago.nolk"));
    QCOMPARE(SalvaFileNolk(ws.db(), file), std::nullopt);
    QCOMPARE(Azioni(file), 0);
    QCOMPARE(Azioni(ws.db()), 1);
    // Nor the history's index: the file has the layout every edition opens,
    // and the workspace it becomes gets the index back.
    const QString indice = QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = '%1'").arg(IndiceCronologia);
    QCOMPARE(Leggi(ws.db(), indice).toInt(), 1);
    QCOMPARE(Leggi(file, indice).toInt(), 0);
    QCOMPARE(VerificaWorkspace(file), std::nullopt);
    // Opening one starts a new history, and so does the reset.
    {
        Database db(file, Database::Modo::SenzaCronologia);
        InserisciRiga(db, "Cronologia", {{"Etichetta", "Di un altro"}});
        db.commit();
    }
    QCOMPARE(ApriFileNolk(file, ws.db(), ContattoManutentore).tipo, EsitoApertura::Tipo::Aperta);
    QCOMPARE(Azioni(ws.db()), 0);
    QCOMPARE(Leggi(ws.db(), indice).toInt(), 1);
    QCOMPARE(Leggi(ws.db(), QStringLiteral("SELECT Titolo FROM Room WHERE Vnum = 4201")).toString(),
             QStringLiteral("La riva fangosa"));
    SalvaTitolo(ws.db(), 4201, QStringLiteral("Di nuovo"));
    QCOMPARE(ResettaDatabase(ws.modello(), ws.db()), std::nullopt);
    QCOMPARE(Azioni(ws.db()), 0);
}

QTEST_GUILESS_MAIN(TestCronologia)
#include "test_cronologia.moc"
