// The session extension's declarations are in sqlite3.h only when these are
// defined; the library Debian ships is built with both.
#define SQLITE_ENABLE_SESSION 1
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "history/cronologia.h"

#include "store/database.h"
#include "store/registrazione.h"

#include <sqlite3.h>

#include <memory>

namespace nolk {

namespace {

// Where the element of a changed row is read: the table whose row it names,
// the column that holds its vnum, and the rank of the change (the lowest
// rank of an action names its element: a renumbering that moves a zone and
// every room in it is about the zone).
struct Regola {
    const char* tabella;
    const char* colonna;
    const char* elemento;
    int rango;
};

constexpr Regola Regole[] = {
    {"Zona", "Number", "Zona", 0},       {"Room", "Vnum", "Room", 1},         {"Mob", "Vnum", "Mob", 1},
    {"Obj", "Vnum", "Obj", 1},           {"Shop", "Vnum", "Shop", 1},         {"RoomExit", "Vnum", "Room", 2},
    {"RoomDescr", "Vnum", "Room", 2},    {"ObjDescr", "Vnum", "Obj", 2},      {"Zona_Door", "RoomVnum", "Room", 2},
    {"Zona_Mob", "RoomVnum", "Room", 2}, {"Zona_Obj", "RoomVnum", "Room", 2},
};

const Regola* RegolaDi(const char* tabella)
{
    for (const Regola& r : Regole)
        if (sqlite3_stricmp(r.tabella, tabella) == 0)
            return &r;
    return nullptr;
}

struct Iteratore {
    sqlite3_changeset_iter* it = nullptr;
    ~Iteratore() { sqlite3changeset_finalize(it); }
};

int IndiceColonna(Database& db, const char* tabella, const char* colonna)
{
    const QVariant cid = db.valore(std::string_view("SELECT cid FROM pragma_table_info(?) WHERE name = ?"),
                                   {QString::fromUtf8(tabella), QString::fromUtf8(colonna)});
    return cid.isValid() ? cid.toInt() : -1;
}

std::optional<qint64> Intero(sqlite3_value* v)
{
    if (!v || sqlite3_value_type(v) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_value_int64(v);
}

// The action's conflicts all refuse it: a row it would change is not as the
// action left it, or a row it would put back is there again.
int Rifiuta(void*, int, sqlite3_changeset_iter*)
{
    return SQLITE_CHANGESET_ABORT;
}

QByteArray Inverso(const QByteArray& modifiche)
{
    int n = 0;
    void* dati = nullptr;
    const int rc = sqlite3changeset_invert(static_cast<int>(modifiche.size()), modifiche.constData(), &n, &dati);
    if (rc != SQLITE_OK) {
        sqlite3_free(dati);
        throw DbError(QStringLiteral("La cronologia delle azioni e' danneggiata (errore %1)").arg(rc));
    }
    QByteArray b(static_cast<const char*>(dati), n);
    sqlite3_free(dati);
    return b;
}

// Applies a changeset inside the handle's transaction; false on a conflict,
// with nothing of it applied.
bool Applica(Database& db, const QByteArray& modifiche)
{
    const int rc = sqlite3changeset_apply(db.handle(), static_cast<int>(modifiche.size()),
                                          const_cast<char*>(modifiche.constData()), nullptr, Rifiuta, nullptr);
    if (rc == SQLITE_OK)
        return true;
    if (rc == SQLITE_ABORT)
        return false;
    throw DbError(
        QStringLiteral("Operazione sul database non riuscita: %1").arg(QString::fromUtf8(sqlite3_errmsg(db.handle()))));
}

struct Voce {
    qint64 id = 0;
    QString etichetta;
    QByteArray modifiche;
};

QList<Voce> LeggiVoci(Database& db, std::string_view sql, Valori valori)
{
    QList<Voce> voci;
    if (!HaCronologia(db))
        return voci;
    Query q = db.esegui(sql, valori);
    while (q.next())
        voci.append({q.intero(0), q.testo(1), q.blob(2)});
    return voci;
}

VoceCronologia VoceDa(const Query& q)
{
    return {q.intero(0), QDateTime::fromString(q.testo(1), Qt::ISODateWithMs).toLocalTime(), q.testo(2),
            q.intero(3) != 0};
}

std::optional<VoceCronologia> PrimaVoce(const QString& percorso, std::string_view sql)
{
    Database db(percorso, Database::Modo::SoloLettura);
    if (!HaCronologia(db))
        return std::nullopt;
    Query q = db.esegui(sql);
    if (!q.next())
        return std::nullopt;
    return VoceDa(q);
}

enum class Verso { Indietro, Avanti };

// Applies `voci` in order, backwards or forwards, as one transaction of the
// history's own (not recorded: moving along the history is no new action).
EsitoCronologia Percorri(Database& db, const QList<Voce>& voci, Verso verso)
{
    EsitoCronologia esito;
    QByteArray ultima;
    for (const Voce& v : voci) {
        const QByteArray modifiche = verso == Verso::Indietro ? Inverso(v.modifiche) : v.modifiche;
        if (!Applica(db, modifiche)) {
            esito.messaggio =
                (verso == Verso::Indietro
                     ? QStringLiteral("Impossibile annullare \"%1\": i dati che ha modificato sono stati cambiati "
                                      "in seguito in un modo che non permette di riportarli indietro.")
                     : QStringLiteral("Impossibile ripetere \"%1\": i dati che aveva modificato sono stati cambiati "
                                      "in seguito in un modo che non permette di rifarla.")) +
                QStringLiteral("\nIl database non e' stato modificato.");
            esito.messaggio = esito.messaggio.arg(v.etichetta);
            esito.etichette.clear();
            return esito;
        }
        db.esegui(std::string_view("UPDATE Cronologia SET Annullata = ? WHERE ID = ?"),
                  {verso == Verso::Indietro ? 1 : 0, v.id});
        esito.etichette << v.etichetta;
        ultima = modifiche;
    }
    esito.elemento = ElementoDelleModifiche(db, ultima);
    db.commit();
    esito.riuscito = true;
    return esito;
}

EsitoCronologia Nulla(const QString& messaggio)
{
    EsitoCronologia e;
    e.messaggio = messaggio;
    return e;
}

const QString NienteDaAnnullare = QStringLiteral("Non c'e' nessuna azione da annullare.");
const QString NienteDaRipetere = QStringLiteral("Non c'e' nessuna azione da ripetere.");

}  // namespace

ElementoToccato ElementoDelleModifiche(Database& db, const QByteArray& modifiche)
{
    if (modifiche.isEmpty())
        return {};
    Iteratore i;
    if (sqlite3changeset_start(&i.it, static_cast<int>(modifiche.size()), const_cast<char*>(modifiche.constData())) !=
        SQLITE_OK)
        return {};
    ElementoToccato scelto;
    int rangoScelto = 100;
    while (sqlite3changeset_next(i.it) == SQLITE_ROW) {
        const char* tabella = nullptr;
        int colonne = 0;
        int operazione = 0;
        int indiretta = 0;
        sqlite3changeset_op(i.it, &tabella, &colonne, &operazione, &indiretta);
        const Regola* r = RegolaDi(tabella);
        if (!r || r->rango >= rangoScelto)
            continue;
        const int indice = IndiceColonna(db, r->tabella, r->colonna);
        if (indice < 0 || indice >= colonne)
            continue;
        sqlite3_value* valore = nullptr;
        std::optional<qint64> vnum;
        if (operazione == SQLITE_DELETE) {
            sqlite3changeset_old(i.it, indice, &valore);
            vnum = Intero(valore);
        } else {
            sqlite3changeset_new(i.it, indice, &valore);
            vnum = Intero(valore);
            if (!vnum && operazione == SQLITE_UPDATE) {
                // An update holds only the columns it changed: the vnum is
                // read from the row, found by its key.
                const int chiave = IndiceColonna(db, r->tabella, "ID");
                sqlite3_value* id = nullptr;
                if (chiave >= 0 && sqlite3changeset_old(i.it, chiave, &id) == SQLITE_OK && Intero(id)) {
                    const QVariant v = db.valore(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE ID = ?")
                                                     .arg(QString::fromUtf8(r->colonna), QString::fromUtf8(r->tabella)),
                                                 {*Intero(id)});
                    if (v.isValid())
                        vnum = v.toLongLong();
                }
            }
        }
        if (!vnum)
            continue;
        scelto = {QString::fromUtf8(r->elemento), *vnum};
        rangoScelto = r->rango;
    }
    return scelto;
}

QList<VoceCronologia> Cronologia(const QString& percorso)
{
    QList<VoceCronologia> voci;
    Database db(percorso, Database::Modo::SoloLettura);
    if (!HaCronologia(db))
        return voci;
    Query q = db.esegui(std::string_view("SELECT ID, Quando, Etichetta, Annullata FROM Cronologia ORDER BY ID DESC"));
    while (q.next())
        voci.append(VoceDa(q));
    return voci;
}

std::optional<VoceCronologia> DaAnnullare(const QString& percorso)
{
    return PrimaVoce(percorso,
                     "SELECT ID, Quando, Etichetta, Annullata FROM Cronologia WHERE Annullata = 0 "
                     "ORDER BY ID DESC LIMIT 1");
}

std::optional<VoceCronologia> DaRipetere(const QString& percorso)
{
    // The undone actions are the newest ones: the oldest of them is the
    // first after the newest action still done, found by reading back from
    // the end rather than through the whole history.
    return PrimaVoce(percorso,
                     "SELECT ID, Quando, Etichetta, Annullata FROM Cronologia WHERE ID > ifnull((SELECT ID FROM "
                     "Cronologia WHERE Annullata = 0 ORDER BY ID DESC LIMIT 1), 0) AND Annullata <> 0 "
                     "ORDER BY ID LIMIT 1");
}

bool CiSonoDaRipetere(Database& db)
{
    // The undone actions are the newest ones.
    return HaCronologia(db) &&
           db.valore(std::string_view("SELECT Annullata FROM Cronologia ORDER BY ID DESC LIMIT 1")).toLongLong() != 0;
}

EsitoCronologia Annulla(const QString& percorso)
{
    Database db(percorso, Database::Modo::SenzaCronologia);
    const QList<Voce> voci = LeggiVoci(
        db, "SELECT ID, Etichetta, Modifiche FROM Cronologia WHERE Annullata = 0 ORDER BY ID DESC LIMIT 1", {});
    if (voci.isEmpty())
        return Nulla(NienteDaAnnullare);
    return Percorri(db, voci, Verso::Indietro);
}

EsitoCronologia Ripeti(const QString& percorso)
{
    Database db(percorso, Database::Modo::SenzaCronologia);
    const QList<Voce> voci =
        LeggiVoci(db,
                  "SELECT ID, Etichetta, Modifiche FROM Cronologia WHERE ID > ifnull((SELECT ID FROM Cronologia "
                  "WHERE Annullata = 0 ORDER BY ID DESC LIMIT 1), 0) AND Annullata <> 0 ORDER BY ID LIMIT 1",
                  {});
    if (voci.isEmpty())
        return Nulla(NienteDaRipetere);
    return Percorri(db, voci, Verso::Avanti);
}

EsitoCronologia AnnullaFinoA(const QString& percorso, qint64 id)
{
    Database db(percorso, Database::Modo::SenzaCronologia);
    const QList<Voce> voci = LeggiVoci(
        db, "SELECT ID, Etichetta, Modifiche FROM Cronologia WHERE Annullata = 0 AND ID >= ? ORDER BY ID DESC", {id});
    if (voci.isEmpty() || voci.last().id != id)
        return Nulla(QStringLiteral("L'azione scelta non e' piu' tra quelle da annullare."));
    return Percorri(db, voci, Verso::Indietro);
}

}  // namespace nolk
