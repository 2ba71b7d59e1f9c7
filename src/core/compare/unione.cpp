/*
 * Brings one zone of another workspace file into the open workspace, replacing the zone of that
 * number there. ZonaInArrivo is built first. It reads the other file through WorkspaceInLettura
 * and works on a private temporary copy brought to today's layout. It refuses a zone that is
 * missing or has rooms, mobs or objects outside its hundred vnums, and, when asked, renumbers the
 * zone inside that copy; its destructor discards the copy. UnisciZona then reads the copy, stops
 * if another zone already holds an incoming vnum, deletes the old zone, copies the zone's rows
 * with fresh ids and lists references across the zone's border that point nowhere.
 */
#include "compare/unione.h"

#include "compare/confronto.h"
#include "store/struttura.h"
#include "store/zone.h"
#include "worldfiles/import/copia.h"
#include "zones/rinumera.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace nolk {

namespace {

// The statements that select a zone's rows (TabelleVnum's `righeZona`)
// bind the zone as ?4; the checks below use ?1 and ?2 for its range.
std::array<Valore, 4> ParametriZona(qint64 zona)
{
    // For zone 12 this gives 1200 and 1299 as ?1 and ?2 and 12 as ?4: the hundred vnums from
    // zone*100 to zone*100+99.
    return {zona * 100, zona * 100 + 99, 0, zona};
}

// The four kinds of element with the column that holds their zone.
struct Elementi {
    SpazioVnum spazio;
    QStringView tabella;
    QStringView colonnaZona;
};
// Objects keep their zone in a column named Zone, the others in Zona, so each table travels with
// its own zone column.
constexpr Elementi TuttiGliElementi[] = {
    {SpazioVnum::Stanze, u"Room", u"Zona"},
    {SpazioVnum::Mob, u"Mob", u"Zona"},
    {SpazioVnum::Oggetti, u"Obj", u"Zone"},
    {SpazioVnum::Negozi, u"Shop", u"Zona"},
};

// Singular kind name for the lists built by FuoriIntervallo and UnisciZona; Negozi, and any value
// the switch does not match, reads "negozio".
QString NomeSpazio(SpazioVnum s)
{
    switch (s) {
        case SpazioVnum::Stanze:
            return QStringLiteral("stanza");
        case SpazioVnum::Mob:
            return QStringLiteral("mob");
        case SpazioVnum::Oggetti:
            return QStringLiteral("oggetto");
        case SpazioVnum::Negozi:
            break;
    }
    return QStringLiteral("negozio");
}

QStringList Colonne(Database& db, QStringView tabella)
{
    QStringList nomi;
    Query q = db.esegui(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabella.toString()});
    while (q.next())
        nomi << q.testo(0);
    return nomi;
}

// Rooms, mobs and objects of the zone numbered outside its range: they
// would land in another zone's vnums. A shop is numbered apart.
QStringList FuoriIntervallo(Database& db, qint64 zona)
{
    QStringList fuori;
    for (const Elementi& e : TuttiGliElementi) {
        if (e.spazio == SpazioVnum::Negozi)
            continue;
        // For zone 12, a room of zone 12 numbered 1300 falls outside 1200..1299 and is listed as
        // "stanza 1300"; vnums come sorted within each kind, kinds in TuttiGliElementi's order.
        Query q = db.esegui(QStringLiteral("SELECT Vnum FROM \"%1\" WHERE \"%2\" = ?1 AND Vnum NOT BETWEEN ?2 AND ?3 "
                                           "ORDER BY Vnum")
                                .arg(e.tabella, e.colonnaZona),
                            {zona, zona * 100, zona * 100 + 99});
        while (q.next())
            fuori << QStringLiteral("%1 %2").arg(NomeSpazio(e.spazio)).arg(q.intero(0));
    }
    return fuori;
}

// Copies the zone's rows of `tabella` from `altro` into `db` in stored
// order. The workspace gives every row a new id; the links of reset rows to
// their load follow through `nuoviId`, kept per table.
void CopiaRighe(Database& altro, Database& db, const TabellaVnum& t, qint64 zona,
                QHash<QString, QHash<qint64, qint64>>& nuoviId)
{
    // Each position is -1 when the table lacks that column; with no ID column no old-to-new ids
    // are recorded for the table.
    const QStringList colonne = Colonne(altro, t.tabella);
    const qsizetype id = colonne.indexOf(QStringLiteral("ID"));
    const qsizetype idMob = colonne.indexOf(QStringLiteral("IDmob"));
    const qsizetype idObj = colonne.indexOf(QStringLiteral("IDobj"));
    const qsizetype from = colonne.indexOf(QStringLiteral("From"));
    // The SELECT reads ID too, so the old id can key the map, but the INSERT leaves it out and the
    // workspace assigns a new one.
    QStringList scelte, scritte, segnaposti;
    for (const QString& c : colonne) {
        scelte << u'"' + c + u'"';
        if (c == u"ID")
            continue;
        scritte << u'"' + c + u'"';
        segnaposti << QStringLiteral("?");
    }
    // ORDER BY rowid keeps rows that are otherwise alike in their stored order, which is how the
    // comparison tells them apart.
    Query leggi = altro.prepara(QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 ORDER BY rowid")
                                    .arg(scelte.join(u", "), t.tabella, t.righeZona));
    const std::array<Valore, 4> parametri = ParametriZona(zona);
    leggi.esegui(parametri.data(), int(parametri.size()));
    Query scrivi = db.prepara(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                  .arg(t.tabella, scritte.join(u", "), segnaposti.join(u", ")));
    QHash<qint64, qint64>& mappa = nuoviId[t.tabella.toString()];
    while (leggi.next()) {
        QVariantList valori;
        for (qsizetype i = 0; i < colonne.size(); ++i) {
            if (i == id)
                continue;
            QVariant v = leggi.valore(int(i));
            // A reset row's IDmob points at a mob load copied earlier, so its new id comes from
            // the Zona_Mob map; an id with no entry becomes 0, QHash::value's default.
            if (i == idMob) {
                v = nuoviId[QStringLiteral("Zona_Mob")].value(v.toLongLong());
            } else if (i == idObj) {
                // An object loaded on a mob (From is "m" in either case) hangs from a Zona_Mob_Cmd
                // row; any other From value looks in Zona_Obj.
                const bool suMob = leggi.testo(int(from)).compare(QLatin1String("m"), Qt::CaseInsensitive) == 0;
                v = nuoviId[suMob ? QStringLiteral("Zona_Mob_Cmd") : QStringLiteral("Zona_Obj")].value(v.toLongLong());
            }
            valori << v;
        }
        scrivi.eseguiVarianti(valori);
        // Maps the row's old id to the id this INSERT produced, so tables copied later can follow
        // their links into this one.
        if (id >= 0)
            mappa.insert(leggi.intero(int(id)), db.ultimoId());
    }
}

// References across the zone's border that point to no element.
QList<RiferimentoMancante> RiferimentiMancanti(Database& db, qint64 zona)
{
    // Key is (outgoing, kind, vnum); storing !entrante first makes the map yield incoming
    // references (false) before outgoing ones, each sorted by kind and vnum.
    std::map<std::tuple<bool, int, qint64>, QList<Conteggio>> gruppi;
    const std::array<Valore, 4> parametri = ParametriZona(zona);
    for (const TabellaVnum& t : TabelleVnum()) {
        for (const ColonnaVnum& c : t.colonne) {
            // Columns that name the row's own element, and columns without a singular label, are
            // not reported as cross-references.
            if (RigaDellElemento(t, c) || c.singolare.isEmpty())
                continue;
            // A column's condition narrows which rows count; without one the condition is the
            // constant true.
            const QString quando = c.quando.isEmpty() ? QStringLiteral("1") : u'(' + c.quando.toString() + u')';
            const QString manca =
                QStringLiteral("\"%1\" NOT IN (SELECT Vnum FROM \"%2\")").arg(c.colonna, TabellaDelloSpazio(c.spazio));
            // Incoming: rows of this zone naming a vnum above 0 outside its range that the target
            // table lacks. Outgoing: rows of other zones naming a vnum in this zone's range that
            // is missing.
            for (const bool entrante : {true, false}) {
                // 0 and below are the columns' "none".
                const QString dove =
                    entrante ? QStringLiteral("(%1) AND \"%2\" > 0 AND \"%2\" NOT BETWEEN ?1 AND ?2")
                                   .arg(t.righeZona, c.colonna)
                             : QStringLiteral("NOT (%1) AND \"%2\" BETWEEN ?1 AND ?2").arg(t.righeZona, c.colonna);
                Query q = db.prepara(QStringLiteral("SELECT \"%1\", COUNT(*) FROM \"%2\" WHERE %3 AND %4 AND %5 "
                                                    "GROUP BY \"%1\"")
                                         .arg(c.colonna, t.tabella, dove, quando, manca));
                q.esegui(parametri.data(), int(parametri.size()));
                while (q.next()) {
                    // Counts for one target from consecutive columns with the same singular label
                    // are added into one entry; a different label starts a new entry.
                    QList<Conteggio>& da = gruppi[{!entrante, int(c.spazio), q.intero(0)}];
                    // A shop's five sold slots are one way of naming it.
                    if (!da.isEmpty() && da.last().singolare == c.singolare)
                        da.last().quanti += q.intero(1);
                    else
                        da << Conteggio{q.intero(1), c.singolare.toString(), c.plurale.toString()};
                }
            }
        }
    }
    QList<RiferimentoMancante> r;
    // The stored flag is flipped back, so entrante is true again for incoming references.
    for (const auto& [chiave, da] : gruppi)
        r << RiferimentoMancante{!std::get<0>(chiave), SpazioVnum(std::get<1>(chiave)), std::get<2>(chiave), da};
    return r;
}

// One "- name: counts" line per target going the requested way; empty when there are none.
QString Elenco(const QList<RiferimentoMancante>& riferimenti, bool entranti)
{
    QStringList righe;
    for (const RiferimentoMancante& r : riferimenti) {
        if (r.entrante != entranti)
            continue;
        QStringList da;
        for (const Conteggio& c : r.da)
            da << c.testo();
        righe << QStringLiteral("- %1: %2").arg(NomeElemento(r.spazio, r.vnum), da.join(QStringLiteral(", ")));
    }
    return righe.join(u'\n');
}

}  // namespace

// Italian name with its article, for the merge's messages; a kind the switch does not match reads
// as a shop.
QString NomeElemento(SpazioVnum spazio, qint64 vnum)
{
    switch (spazio) {
        case SpazioVnum::Stanze:
            return QStringLiteral("la stanza %1").arg(vnum);
        case SpazioVnum::Mob:
            return QStringLiteral("il mob %1").arg(vnum);
        case SpazioVnum::Oggetti:
            return QStringLiteral("l'oggetto %1").arg(vnum);
        case SpazioVnum::Negozi:
            break;
    }
    return QStringLiteral("il negozio %1").arg(vnum);
}

// zona_ is where the zone will land and originale_ where it lies in the other file; without
// comeZona the two match. Each failure leaves its reason in rifiuto_ and returns.
ZonaInArrivo::ZonaInArrivo(const QString& percorsoAltro, qint64 zona, std::optional<qint64> comeZona)
    : zona_(comeZona.value_or(zona)), originale_(zona), nomeFile_(QFileInfo(percorsoAltro).fileName())
{
    const WorkspaceInLettura lettura(percorsoAltro);
    if (!lettura.rifiuto().isEmpty()) {
        rifiuto_ = lettura.rifiuto();
        return;
    }
    const QString nomeFile = QDir::toNativeSeparators(percorsoAltro);
    // The temporary file only reserves a unique name in the system temp directory; auto-removal is
    // turned off and the file closed so CreaCopiaDiLavoro can write there.
    QTemporaryFile nome(QDir(QDir::tempPath()).filePath(QStringLiteral("nolk-unione-XXXXXX.mdb")));
    if (!nome.open()) {
        rifiuto_ = QStringLiteral("%1: impossibile crearne una copia da leggere.").arg(nomeFile);
        return;
    }
    // copia_ is set before the copy is attempted, so the destructor discards the file even when
    // the copy fails.
    copia_ = nome.fileName();
    nome.setAutoRemove(false);
    nome.close();
    const EsitoCopia esito = CreaCopiaDiLavoro(lettura.percorso(), copia_);
    if (!esito.riuscita) {
        rifiuto_ = QStringLiteral("%1: %2").arg(nomeFile, MessaggioCopiaFallita(esito));
        return;
    }
    try {
        // A file of an earlier edition is read as the workspace would read
        // it once opened: in today's layout, with every table the
        // renumbering follows. The copy is ours, so nothing of it is kept
        // for undo.
        AggiornaStruttura(copia_);
        Database db(copia_, Database::Modo::SenzaCronologia);
        // The checks run on the updated copy, so they see today's table and column names.
        if (!ZonaEsiste(db, zona)) {
            rifiuto_ = QStringLiteral("Il file %1 non ha la zona %2.").arg(nomeFile).arg(zona);
            return;
        }
        if (const QStringList fuori = FuoriIntervallo(db, zona); !fuori.isEmpty()) {
            rifiuto_ = QStringLiteral("Nel file %1 la zona %2 ha elementi fuori dai suoi vnum (da %3 a %4): %5.")
                           .arg(nomeFile)
                           .arg(zona)
                           .arg(zona * 100)
                           .arg(zona * 100 + 99)
                           .arg(fuori.join(QStringLiteral(", ")));
            return;
        }
        // With the same number on both sides nothing is renumbered and the copy has nothing to
        // commit.
        if (zona_ == zona)
            return;
        // The renumbering itself moves the zone in the copy, with every
        // reference its rows make to its own elements.
        switch (RinumeraZona(db, zona, QString::number(zona_), true)) {
            // Only a successful renumbering is committed to the copy; a number already in use, or
            // any other result, becomes the refusal.
            case EsitoRinumera::Rinumerata:
                db.commit();
                return;
            case EsitoRinumera::NumeroInUso:
                rifiuto_ = QStringLiteral(
                               "Nel file %1 il numero %2 e' gia' usato: la zona %3 non puo' arrivare come "
                               "zona %2.")
                               .arg(nomeFile)
                               .arg(zona_)
                               .arg(zona);
                return;
            default:
                rifiuto_ = QStringLiteral("Zona di arrivo non valida: %1 (da 1 a 999).").arg(zona_);
                return;
        }
    } catch (const DbError& e) {
        // Any database error while updating, opening or renumbering the copy becomes a refusal
        // that names the file.
        rifiuto_ = QStringLiteral("%1: %2").arg(nomeFile, e.messaggio());
    }
}

// Removes the working copy whenever a temporary name was obtained, whether or not construction
// then succeeded.
ZonaInArrivo::~ZonaInArrivo()
{
    if (!copia_.isEmpty())
        ScartaCopiaDiLavoro(copia_);
}

// Expects an arrivo with an empty rifiuto: its copy already carries the zone under its final
// number and is only read here.
EsitoUnione UnisciZona(Database& db, const ZonaInArrivo& arrivo, bool comunque)
{
    EsitoUnione esito;
    const qint64 zona = arrivo.zona();
    Database altro(arrivo.percorso(), Database::Modo::SoloLettura);

    // Two elements of one kind with one vnum: the editors would show one and
    // the MUD load either.
    for (const Elementi& e : TuttiGliElementi) {
        // Looks for a row of this kind in the open workspace with the same vnum but another zone;
        // rows of the zone being replaced do not count.
        Query usato = db.prepara(QStringLiteral("SELECT \"%2\" FROM \"%1\" WHERE Vnum = ? AND \"%2\" <> ? LIMIT 1")
                                     .arg(e.tabella, e.colonnaZona));
        Query q = altro.esegui(
            QStringLiteral("SELECT Vnum FROM \"%1\" WHERE \"%2\" = ? ORDER BY Vnum").arg(e.tabella, e.colonnaZona),
            {zona});
        while (q.next()) {
            usato.esegui({q.intero(0), zona});
            if (usato.next())
                esito.occupati << QStringLiteral("%1 %2 (zona %3)")
                                      .arg(NomeSpazio(e.spazio))
                                      .arg(q.intero(0))
                                      .arg(usato.intero(0));
            // Resets the prepared statement so it can be bound again for the next vnum.
            usato.finisci();
        }
    }
    // Any collision stops the merge before anything is written or deleted.
    if (!esito.occupati.isEmpty()) {
        esito.stato = EsitoUnione::Stato::VnumOccupati;
        return esito;
    }

    // The old zone is deleted first so the incoming rows take its place.
    EliminaZona(db, zona);
    {
        // The row's key is the workspace's to give, as for every other row.
        QStringList colonne = Colonne(altro, u"Zona");
        colonne.removeAll(QStringLiteral("ID"));
        QStringList nomi, segnaposti;
        for (const QString& c : colonne) {
            nomi << u'"' + c + u'"';
            segnaposti << QStringLiteral("?");
        }
        // Every Zona row with the zone's Number is copied, all columns but ID, in stored order.
        Query leggi = altro.esegui(
            QStringLiteral("SELECT %1 FROM Zona WHERE Number = ? ORDER BY rowid").arg(nomi.join(u", ")), {zona});
        Query scrivi = db.prepara(
            QStringLiteral("INSERT INTO Zona (%1) VALUES (%2)").arg(nomi.join(u", "), segnaposti.join(u", ")));
        while (leggi.next()) {
            QVariantList valori;
            for (int i = 0; i < colonne.size(); ++i)
                valori << leggi.valore(i);
            scrivi.eseguiVarianti(valori);
        }
    }
    // The table is ordered children first; loads are written before the
    // rows that hang from them.
    QHash<QString, QHash<qint64, qint64>> nuoviId;
    const QList<TabellaVnum>& tabelle = TabelleVnum();
    // Reverse order over TabelleVnum fills the id maps of the load tables before any row whose
    // IDmob or IDobj links into them is copied.
    for (auto t = tabelle.crbegin(); t != tabelle.crend(); ++t)
        CopiaRighe(altro, db, *t, zona, nuoviId);

    // Runs on the merged workspace, so it sees both the incoming zone and every other zone of the
    // database.
    esito.riferimenti = RiferimentiMancanti(db, zona);
    // Missing references only set the state when comunque is false; the rows are written either
    // way and the action below is recorded in both cases.
    if (!esito.riferimenti.isEmpty() && !comunque)
        esito.stato = EsitoUnione::Stato::Riferimenti;
    // One action of the history: Annulla puts the old zone back.
    db.azione(QStringLiteral("Unita la zona %1 dal file %2").arg(zona).arg(arrivo.nomeFile()));
    return esito;
}

QString EsitoUnione::messaggio() const
{
    // This state is returned before any references are computed, so the list of taken vnums is the
    // whole message.
    if (stato == Stato::VnumOccupati)
        return QStringLiteral("Altre zone del database usano gia' questi vnum della zona in arrivo:\n- %1")
            .arg(occupati.join(QStringLiteral("\n- ")));
    // Incoming section first, then outgoing, separated by a blank line; with neither the message
    // is empty.
    QStringList parti;
    if (const QString e = Elenco(riferimenti, true); !e.isEmpty())
        parti << QStringLiteral("La zona in arrivo nomina elementi di altre zone che il database non ha:\n") + e;
    if (const QString e = Elenco(riferimenti, false); !e.isEmpty())
        parti << QStringLiteral(
                     "Le altre zone del database nominano elementi della zona che la zona in arrivo "
                     "non ha:\n") +
                     e;
    return parti.join(QStringLiteral("\n\n"));
}

}  // namespace nolk
