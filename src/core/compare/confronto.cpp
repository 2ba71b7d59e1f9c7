#include "compare/confronto.h"

#include "store/modello.h"
#include "vocab/liste.h"
#include "workspace/filenolk.h"
#include "worldfiles/import/copia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <limits>
#include <thread>
#include <vector>

namespace nolk {

namespace {

// How a reset row hangs from the load it belongs to: its own key names only
// what it loads, the load names the room.
enum class Legame {
    Nessuno,
    MobCaricato,  // IDmob: a Zona_Mob row
    Contenitore,  // IDobj: a Zona_Mob_Cmd row when "From" is m, a Zona_Obj row when r
};

enum class Tab {
    Zona,
    Room,
    RoomExit,
    RoomDescr,
    Mob,
    Obj,
    ObjDescr,
    Shop,
    Zona_Door,
    Zona_Mob,
    Zona_Mob_Cmd,
    Zona_Mob_Chr,
    Zona_Obj,
    Zona_Obj_Cmd,
};

struct Specifica {
    Tab tab;
    QStringView tabella;
    TipoRilievo tipo;
    // The columns that tell the element apart from the others of its table,
    // besides the load it hangs from.
    std::initializer_list<QStringView> chiavi;
    Legame legame;
};

// Parents before their children: a reset row finds its load already read.
const std::array<Specifica, 14> Specifiche{{
    {Tab::Zona, u"Zona", TipoRilievo::Zona, {u"Number"}, Legame::Nessuno},
    {Tab::Room, u"Room", TipoRilievo::Stanza, {u"Vnum"}, Legame::Nessuno},
    {Tab::RoomExit, u"RoomExit", TipoRilievo::Uscita, {u"Vnum", u"Dir"}, Legame::Nessuno},
    {Tab::RoomDescr, u"RoomDescr", TipoRilievo::Extradescrizione, {u"Vnum", u"Keywords"}, Legame::Nessuno},
    {Tab::Mob, u"Mob", TipoRilievo::Mob, {u"Vnum"}, Legame::Nessuno},
    {Tab::Obj, u"Obj", TipoRilievo::Oggetto, {u"Vnum"}, Legame::Nessuno},
    {Tab::ObjDescr, u"ObjDescr", TipoRilievo::Extradescrizione, {u"Vnum", u"Keywords"}, Legame::Nessuno},
    {Tab::Shop, u"Shop", TipoRilievo::Negozio, {u"Vnum"}, Legame::Nessuno},
    {Tab::Zona_Door, u"Zona_Door", TipoRilievo::Caricamento, {u"ZoneNumber", u"RoomVnum", u"Exit"}, Legame::Nessuno},
    {Tab::Zona_Mob, u"Zona_Mob", TipoRilievo::Caricamento, {u"ZoneNumber", u"RoomVnum", u"MobVnum"}, Legame::Nessuno},
    {Tab::Zona_Mob_Cmd, u"Zona_Mob_Cmd", TipoRilievo::Caricamento, {u"Cmd", u"ObjVnum", u"EqPos"}, Legame::MobCaricato},
    {Tab::Zona_Mob_Chr,
     u"Zona_Mob_Chr",
     TipoRilievo::Caricamento,
     {u"Cmd", u"Field", u"Operator"},
     Legame::MobCaricato},
    {Tab::Zona_Obj, u"Zona_Obj", TipoRilievo::Caricamento, {u"ZoneNumber", u"RoomVnum", u"ObjVnum"}, Legame::Nessuno},
    {Tab::Zona_Obj_Cmd,
     u"Zona_Obj_Cmd",
     TipoRilievo::Caricamento,
     {u"ObjVnum", u"ContenitoreVnum"},
     Legame::Contenitore},
}};

// Row ids and the links made of them differ between two copies of the same
// zone; they are matched through, never compared.
bool ColonnaInterna(const QString& nome)
{
    return nome == u"ID" || nome == u"IDmob" || nome == u"IDobj";
}

// The compared columns of a table, in the table's order, read from the
// table itself.
struct Colonne {
    QStringList nomi;
    std::vector<char> tipo;  // 'i' a number, 'r' a fraction, 't' a text
    std::vector<int> chiavi;
    int da = 0;  // first compared column in the SELECT
    QString select;
};

Colonne LeggiColonne(Database& db, const Specifica& s)
{
    Colonne c;
    Query q = db.esegui(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {s.tabella.toString()});
    while (q.next()) {
        const QString nome = q.testo(0);
        if (ColonnaInterna(nome))
            continue;
        const QString tipo = q.testo(1).toUpper();
        c.nomi << nome;
        c.tipo.push_back(tipo.contains(u"INT") ? 'i' : tipo.contains(u"REAL") ? 'r' : 't');
    }
    for (QStringView k : s.chiavi)
        c.chiavi.push_back(int(c.nomi.indexOf(k.toString())));
    QStringList scelte{QStringLiteral("rowid")};
    if (s.legame == Legame::MobCaricato)
        scelte << QStringLiteral("IDmob");
    else if (s.legame == Legame::Contenitore)
        scelte << QStringLiteral("IDobj");
    c.da = int(scelte.size());
    for (const QString& n : c.nomi)
        scelte << u'"' + n + u'"';
    c.select = QStringLiteral("SELECT %1 FROM \"%2\"").arg(scelte.join(u", "), s.tabella);
    if (std::find(c.chiavi.begin(), c.chiavi.end(), -1) != c.chiavi.end())
        throw DbError(QStringLiteral("La tabella %1 non ha le colonne che la descrivono.").arg(s.tabella));
    return c;
}

// One value as the comparison sees it: a number left empty is the 0 every
// reader makes of it, a fraction is shown to the single precision the game
// keeps.
void AggiungiValore(const Query& q, int i, char tipo, QByteArray& dove)
{
    if (tipo != 't' && q.nullo(i)) {
        dove += '0';
    } else if (tipo == 'r') {
        dove += QByteArray::number(q.reale(i), 'g', 7);
    } else {
        const std::string_view s = q.utf8(i);
        dove.append(s.data(), qsizetype(s.size()));
    }
}

// A load other rows hang from, as far as they need it.
struct Carico {
    QString chiave;
    std::optional<qint64> zona;
    qint64 stanza = 0;
    qint64 vnum = 0;     // the mob or object it loads
    qint64 vnumMob = 0;  // for an object carried by a mob: that mob
};

struct Elemento {
    Tab tab;
    qint64 rowid = 0;
    std::optional<qint64> zona;
    qint64 vnum = 0;
    int occorrenza = 0;
    size_t impronta1 = 0;
    size_t impronta2 = 0;
};

// Everything of one workspace the comparison needs: each element by its
// key, in stored order within its table, and the loads that children name.
struct Lato {
    Database* db = nullptr;
    std::vector<Elemento> elementi;
    QHash<QString, qsizetype> perChiave;
    QHash<qint64, qint64> zonaStanza;
    QHash<qint64, qint64> zonaOggetto;
    QHash<qint64, Carico> mobCaricati;      // Zona_Mob by ID
    QHash<qint64, Carico> oggettiSuMob;     // Zona_Mob_Cmd by ID
    QHash<qint64, Carico> oggettiInStanza;  // Zona_Obj by ID
};

qint64 Numero(QByteArrayView b)
{
    qint64 n = 0;
    std::from_chars(b.data(), b.data() + b.size(), n);
    return n;
}

const Carico* CaricoDi(const Lato& l, Tab tab, qint64 idGenitore, const QByteArray& from)
{
    const QHash<qint64, Carico>* m = nullptr;
    if (tab == Tab::Zona_Mob_Cmd || tab == Tab::Zona_Mob_Chr)
        m = &l.mobCaricati;
    else if (from.compare("m", Qt::CaseInsensitive) == 0)
        m = &l.oggettiSuMob;
    else if (from.compare("r", Qt::CaseInsensitive) == 0)
        m = &l.oggettiInStanza;
    if (!m)
        return nullptr;
    const auto it = m->constFind(idGenitore);
    return it == m->constEnd() ? nullptr : &*it;
}

std::optional<qint64> ZonaDi(const QHash<qint64, qint64>& zone, qint64 vnum)
{
    const auto it = zone.constFind(vnum);
    if (it != zone.constEnd())
        return *it;
    // An exit or a description whose owner is gone still lies in the range
    // of the zone whose number its vnum carries.
    return vnum / 100;
}

void LeggiTabella(Lato& l, const Specifica& s, const Colonne& c)
{
    Query q = l.db->prepara(c.select + QStringLiteral(" ORDER BY rowid"));
    q.esegui();
    QHash<QString, int> ripetizioni;
    const int n = int(c.nomi.size());
    const int fromIndice = s.tab == Tab::Zona_Obj_Cmd ? int(c.nomi.indexOf(QStringLiteral("From"))) : -1;
    const auto indice = [&](const char* nome) { return int(c.nomi.indexOf(QLatin1String(nome))); };
    const int iVnum = indice("Vnum"), iZona = indice(s.tab == Tab::Obj ? "Zone" : "Zona"), iStanza = indice("RoomVnum"),
              iZoneNumber = indice("ZoneNumber"), iMob = indice("MobVnum"), iOggetto = indice("ObjVnum");
    // The row's values one after the other, each closed by a separator;
    // `inizio` says where each begins.
    QByteArray tutto;
    std::vector<qsizetype> inizio(static_cast<size_t>(n) + 1);
    const auto valore = [&](int i) {
        return QByteArrayView(tutto.constData() + inizio[size_t(i)], inizio[size_t(i) + 1] - inizio[size_t(i)] - 1);
    };
    while (q.next()) {
        tutto.clear();
        for (int i = 0; i < n; ++i) {
            inizio[size_t(i)] = tutto.size();
            AggiungiValore(q, c.da + i, c.tipo[size_t(i)], tutto);
            tutto += '\x1f';
        }
        inizio[size_t(n)] = tutto.size();
        const auto v = [&](int indice) { return Numero(valore(indice)); };
        Elemento e{s.tab,
                   q.intero(0),
                   {},
                   0,
                   0,
                   qHashBits(tutto.constData(), size_t(tutto.size()), 0x9e3779b9),
                   qHashBits(tutto.constData(), size_t(tutto.size()), 0x85ebca6b)};

        // The table's letter, the load it hangs from, its own key columns.
        QString chiave(QChar(u'A' + int(s.tab)));
        const Carico* carico = nullptr;
        if (s.legame != Legame::Nessuno) {
            carico = CaricoDi(l, s.tab, q.intero(1), fromIndice >= 0 ? valore(fromIndice).toByteArray() : QByteArray());
            chiave += carico ? carico->chiave : QStringLiteral("-");
        }
        for (int k : c.chiavi) {
            chiave += u'\x1f';
            chiave += QString::fromUtf8(valore(k));
        }

        switch (s.tab) {
            case Tab::Zona:
                e.zona = e.vnum = v(c.chiavi[0]);
                break;
            case Tab::Room:
            case Tab::Mob:
            case Tab::Obj:
            case Tab::Shop:
                e.vnum = v(iVnum);
                e.zona = v(iZona);
                if (s.tab == Tab::Room)
                    l.zonaStanza.insert(e.vnum, *e.zona);  // a vnum stored twice: the last row wins
                else if (s.tab == Tab::Obj)
                    l.zonaOggetto.insert(e.vnum, *e.zona);
                break;
            case Tab::RoomExit:
            case Tab::RoomDescr:
                e.vnum = v(iVnum);
                e.zona = ZonaDi(l.zonaStanza, e.vnum);
                break;
            case Tab::ObjDescr:
                e.vnum = v(iVnum);
                e.zona = ZonaDi(l.zonaOggetto, e.vnum);
                break;
            case Tab::Zona_Door:
            case Tab::Zona_Mob:
            case Tab::Zona_Obj:
                e.vnum = v(iStanza);
                e.zona = v(iZoneNumber);
                break;
            case Tab::Zona_Mob_Cmd:
            case Tab::Zona_Mob_Chr:
            case Tab::Zona_Obj_Cmd:
                if (carico) {
                    e.vnum = carico->stanza;
                    e.zona = carico->zona;
                }
                break;
        }

        // Rows alike in all that tells them apart are matched in stored
        // order: the second takes the number 1, and so on.
        if (l.perChiave.contains(chiave)) {
            e.occorrenza = ++ripetizioni[chiave];
            chiave += u'\x1e' + QString::number(e.occorrenza);
        }

        if (s.tab == Tab::Zona_Mob)
            l.mobCaricati.insert(q.intero(0), Carico{chiave, e.zona, e.vnum, v(iMob), 0});
        else if (s.tab == Tab::Zona_Obj)
            l.oggettiInStanza.insert(q.intero(0), Carico{chiave, e.zona, e.vnum, v(iOggetto), 0});
        else if (s.tab == Tab::Zona_Mob_Cmd)
            l.oggettiSuMob.insert(q.intero(0), Carico{chiave, e.zona, e.vnum, v(iOggetto), carico ? carico->vnum : 0});

        l.perChiave.insert(chiave, qsizetype(l.elementi.size()));
        l.elementi.push_back(e);
    }
}

// The values of one row, read again for an element that differs.
QStringList RigaCompleta(Database& db, const Colonne& c, qint64 rowid)
{
    Query q = db.esegui(c.select + QStringLiteral(" WHERE rowid = ?"), {rowid});
    QStringList valori;
    if (!q.next())
        return valori;
    QByteArray v;
    for (int i = 0; i < int(c.nomi.size()); ++i) {
        v.clear();
        AggiungiValore(q, c.da + i, c.tipo[size_t(i)], v);
        valori << QString::fromUtf8(v);
    }
    return valori;
}

QString Virgolettato(const QString& s)
{
    return u'"' + s + u'"';
}

QString Direzione(const QString& codice)
{
    return Vocabolario::Direzioni().etichetta(codice.toLongLong());
}

// Which element, in words, from its values and the load it hangs from.
QString Descrivi(const Lato& l, const Specifica& s, const Colonne& c, const QStringList& valori, const Elemento& e)
{
    const auto v = [&](const char* nome) { return valori.value(int(c.nomi.indexOf(QLatin1String(nome)))); };
    const QString stanza = QStringLiteral("della stanza %1").arg(e.vnum);
    QString d;
    switch (s.tab) {
        case Tab::Zona:
            d = QStringLiteral("zona %1").arg(e.vnum);
            break;
        case Tab::Room:
            d = QStringLiteral("stanza %1").arg(e.vnum);
            break;
        case Tab::Mob:
            d = QStringLiteral("mob %1").arg(e.vnum);
            break;
        case Tab::Obj:
            d = QStringLiteral("oggetto %1").arg(e.vnum);
            break;
        case Tab::Shop:
            d = QStringLiteral("negozio %1").arg(e.vnum);
            break;
        case Tab::RoomExit:
            d = QStringLiteral("uscita %1 %2").arg(Direzione(v("Dir")), stanza);
            break;
        case Tab::RoomDescr:
            d = QStringLiteral("extradescrizione %1 %2").arg(Virgolettato(v("Keywords")), stanza);
            break;
        case Tab::ObjDescr:
            d = QStringLiteral("extradescrizione %1 dell'oggetto %2").arg(Virgolettato(v("Keywords"))).arg(e.vnum);
            break;
        case Tab::Zona_Door:
            d = QStringLiteral("porta %1 %2 al reset").arg(Direzione(v("Exit")), stanza);
            break;
        case Tab::Zona_Mob:
            d = QStringLiteral("mob %1 posizionato nella stanza %2").arg(v("MobVnum")).arg(e.vnum);
            break;
        case Tab::Zona_Obj:
            d = QStringLiteral("oggetto %1 posizionato nella stanza %2").arg(v("ObjVnum")).arg(e.vnum);
            break;
        case Tab::Zona_Mob_Cmd:
        case Tab::Zona_Mob_Chr:
        case Tab::Zona_Obj_Cmd: {
            Query q = l.db->esegui(
                QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = ?")
                    .arg(s.tab == Tab::Zona_Obj_Cmd ? QStringLiteral("IDobj, \"From\"") : QStringLiteral("IDmob, ''"),
                         s.tabella),
                {e.rowid});
            const Carico* carico = nullptr;
            if (q.next()) {
                const std::string_view from = q.utf8(1);
                carico = CaricoDi(l, s.tab, q.intero(0), QByteArray(from.data(), qsizetype(from.size())));
            }
            if (s.tab == Tab::Zona_Mob_Cmd)
                d = QStringLiteral("oggetto %1 (%2) del mob").arg(v("ObjVnum"), v("Cmd"));
            else if (s.tab == Tab::Zona_Mob_Chr)
                d = QStringLiteral("opinione %1 %2 %3 del mob").arg(v("Cmd"), v("Field"), v("Operator"));
            else
                d = QStringLiteral("oggetto %1 nel contenitore %2").arg(v("ObjVnum"), v("ContenitoreVnum"));
            if (!carico)
                d += QStringLiteral(" di un caricamento che non c'e' piu'");
            else if (s.tab == Tab::Zona_Obj_Cmd && carico->vnumMob != 0)
                d += QStringLiteral(" portato dal mob %1 nella stanza %2").arg(carico->vnumMob).arg(carico->stanza);
            else if (s.tab == Tab::Zona_Obj_Cmd)
                d += QStringLiteral(" nella stanza %1").arg(carico->stanza);
            else
                d += QStringLiteral(" %1 nella stanza %2").arg(carico->vnum).arg(carico->stanza);
            break;
        }
    }
    if (e.occorrenza > 0)
        d += QStringLiteral(" (n. %1)").arg(e.occorrenza + 1);
    return d;
}

bool NellaZona(const Elemento* e, std::optional<qint64> zona)
{
    return e && (!zona || e->zona == zona);
}

}  // namespace

QString NomeCambio(Cambio c)
{
    switch (c) {
        case Cambio::Aggiunto:
            return QStringLiteral("aggiunto");
        case Cambio::Rimosso:
            return QStringLiteral("rimosso");
        case Cambio::Modificato:
            break;
    }
    return QStringLiteral("modificato");
}

QList<CampoConfrontato> Differenza::cambiati() const
{
    QList<CampoConfrontato> r;
    if (cambio == Cambio::Modificato)
        for (const CampoConfrontato& c : campi)
            if (c.diverso())
                r << c;
    return r;
}

QList<Differenza> ConfrontaWorkspace(Database& prima, Database& dopo, std::optional<qint64> zona)
{
    Lato a, b;
    a.db = &prima;
    b.db = &dopo;
    std::vector<Colonne> colonne;
    for (const Specifica& s : Specifiche)
        colonne.push_back(LeggiColonne(prima, s));
    // The two workspaces are read at the same time, each on its own
    // connection: reading is most of the comparison.
    const auto leggi = [&](Lato& l) {
        for (size_t i = 0; i < Specifiche.size(); ++i)
            LeggiTabella(l, Specifiche[i], colonne[i]);
    };
    std::exception_ptr errore;
    std::thread lettore([&] {
        try {
            leggi(a);
        } catch (...) {
            errore = std::current_exception();
        }
    });
    try {
        leggi(b);
    } catch (...) {
        lettore.join();
        throw;
    }
    lettore.join();
    if (errore)
        std::rethrow_exception(errore);

    const auto specificaDi = [](Tab t) -> const Specifica& { return Specifiche[size_t(t)]; };
    QList<Differenza> differenze;
    const auto aggiungi = [&](const Lato& lato, const Elemento& e, Cambio cambio, const QStringList& vPrima,
                              const QStringList& vDopo) {
        const Specifica& s = specificaDi(e.tab);
        const Colonne& c = colonne[size_t(e.tab)];
        Differenza d;
        d.zona = e.zona;
        d.tipo = s.tipo;
        d.vnum = e.vnum;
        d.cambio = cambio;
        d.descrizione = Descrivi(lato, s, c, cambio == Cambio::Rimosso ? vPrima : vDopo, e);
        switch (e.tab) {
            case Tab::RoomExit:
            case Tab::RoomDescr:
                d.apri = TipoRilievo::Stanza;
                break;
            case Tab::ObjDescr:
                d.apri = TipoRilievo::Oggetto;
                break;
            default:
                d.apri = s.tipo == TipoRilievo::Caricamento ? TipoRilievo::Stanza : s.tipo;
        }
        for (int i = 0; i < int(c.nomi.size()); ++i)
            d.campi << CampoConfrontato{c.nomi[i], vPrima.value(i), vDopo.value(i)};
        differenze << d;
    };

    // Elements of "dopo" in stored order, then what "prima" had and "dopo"
    // lacks; the sort below puts them in their zone and kind.
    QHash<qsizetype, qsizetype> abbinati;  // index in b -> index in a
    {
        for (auto it = b.perChiave.cbegin(); it != b.perChiave.cend(); ++it) {
            const auto ia = a.perChiave.constFind(it.key());
            if (ia != a.perChiave.cend())
                abbinati.insert(*it, *ia);
        }
    }
    std::vector<bool> presoA(a.elementi.size(), false);
    for (qsizetype ib = 0; ib < qsizetype(b.elementi.size()); ++ib) {
        const Elemento& eb = b.elementi[size_t(ib)];
        const auto ia = abbinati.constFind(ib);
        const Elemento* ea = ia == abbinati.cend() ? nullptr : &a.elementi[size_t(*ia)];
        if (ea)
            presoA[size_t(*ia)] = true;
        if (!NellaZona(&eb, zona) && !NellaZona(ea, zona))
            continue;
        const Colonne& c = colonne[size_t(eb.tab)];
        if (!ea) {
            aggiungi(b, eb, Cambio::Aggiunto, {}, RigaCompleta(dopo, c, eb.rowid));
        } else if (ea->impronta1 != eb.impronta1 || ea->impronta2 != eb.impronta2) {
            const QStringList vPrima = RigaCompleta(prima, c, ea->rowid);
            const QStringList vDopo = RigaCompleta(dopo, c, eb.rowid);
            if (vPrima != vDopo)
                aggiungi(b, eb, Cambio::Modificato, vPrima, vDopo);
        }
    }
    for (size_t ia = 0; ia < a.elementi.size(); ++ia) {
        const Elemento& ea = a.elementi[ia];
        if (presoA[ia] || !NellaZona(&ea, zona))
            continue;
        aggiungi(a, ea, Cambio::Rimosso, RigaCompleta(prima, colonne[size_t(ea.tab)], ea.rowid), {});
    }

    std::stable_sort(differenze.begin(), differenze.end(), [](const Differenza& x, const Differenza& y) {
        // No zone (a reset row whose load is gone) sorts last.
        const auto z = [](const Differenza& d) { return d.zona.value_or(std::numeric_limits<qint64>::max()); };
        if (z(x) != z(y))
            return z(x) < z(y);
        if (x.tipo != y.tipo)
            return x.tipo < y.tipo;
        return x.vnum < y.vnum;
    });
    return differenze;
}

namespace {

QString SuUnaRiga(QString s)
{
    s.replace(u'\r', QString()).replace(u'\n', QStringLiteral("\\n"));
    return u'"' + s + u'"';
}

}  // namespace

QStringList RigheConfronto(const QList<Differenza>& differenze)
{
    QStringList righe;
    for (const Differenza& d : differenze) {
        const QString zona = d.zona ? QStringLiteral("zona %1").arg(*d.zona) : QStringLiteral("senza zona");
        righe << QStringLiteral("%1, %2: %3").arg(zona, d.descrizione, NomeCambio(d.cambio));
        for (const CampoConfrontato& c : d.cambiati())
            righe << QStringLiteral("    %1: %2 -> %3").arg(c.campo, SuUnaRiga(c.prima), SuUnaRiga(c.dopo));
    }
    return righe;
}

QString RiepilogoConfronto(const QList<Differenza>& differenze)
{
    if (differenze.isEmpty())
        return QStringLiteral("nessuna differenza");
    int conti[3] = {0, 0, 0};
    for (const Differenza& d : differenze)
        ++conti[int(d.cambio)];
    const auto parte = [](int n, const char* uno, const char* molti) {
        return n == 0 ? QStringLiteral("nessun %1").arg(QLatin1String(uno))
                      : QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? uno : molti));
    };
    return QStringList{parte(conti[0], "aggiunto", "aggiunti"), parte(conti[1], "rimosso", "rimossi"),
                       parte(conti[2], "modificato", "modificati")}
        .join(QStringLiteral(", "));
}

WorkspaceInLettura::WorkspaceInLettura(const QString& percorso) : percorso_(percorso)
{
    // Read, never opened: a workspace with its search index is as good as a .nolk.
    if (std::optional<QString> rifiuto = ControllaFileNolk(percorso, ContattoManutentore, true)) {
        rifiuto_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(percorso), *rifiuto);
        return;
    }
    if (!QFileInfo::exists(percorso + QStringLiteral("-journal")))
        return;
    // A read-only connection cannot roll the journal back: the copy can.
    QTemporaryFile nome(QDir(QDir::tempPath()).filePath(QStringLiteral("nolk-confronto-XXXXXX.mdb")));
    if (!nome.open()) {
        rifiuto_ =
            QStringLiteral("%1: impossibile crearne una copia da leggere.").arg(QDir::toNativeSeparators(percorso));
        return;
    }
    copia_ = nome.fileName();
    nome.setAutoRemove(false);
    nome.close();
    const EsitoCopia esito = CreaCopiaDiLavoro(percorso, copia_);
    if (!esito.riuscita) {
        rifiuto_ = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(percorso), MessaggioCopiaFallita(esito));
        return;
    }
    percorso_ = copia_;
}

WorkspaceInLettura::~WorkspaceInLettura()
{
    if (!copia_.isEmpty())
        ScartaCopiaDiLavoro(copia_);
}

EsitoConfronto ConfrontaFile(const QString& prima, const QString& dopo, std::optional<qint64> zona)
{
    EsitoConfronto esito;
    const WorkspaceInLettura a(prima);
    const WorkspaceInLettura b(dopo);
    esito.rifiuto = !a.rifiuto().isEmpty() ? a.rifiuto() : b.rifiuto();
    if (!esito.rifiuto.isEmpty())
        return esito;
    Database da(a.percorso(), Database::Modo::SoloLettura);
    Database db(b.percorso(), Database::Modo::SoloLettura);
    esito.differenze = ConfrontaWorkspace(da, db, zona);
    return esito;
}

QList<RigaConfrontata> ConfrontaRighe(const QString& prima, const QString& dopo)
{
    // Texts typed on Windows end their lines with CR LF: a line is the same
    // line whichever end it has.
    const auto righe = [](const QString& testo) {
        QStringList r = testo.split(u'\n');
        for (QString& riga : r)
            if (riga.endsWith(u'\r'))
                riga.chop(1);
        return r;
    };
    const QStringList a = righe(prima);
    const QStringList b = righe(dopo);
    // Longest common subsequence of lines: descriptions are a few dozen
    // lines, so the full table is small.
    const qsizetype n = a.size(), m = b.size();
    std::vector<int> lcs(size_t((n + 1) * (m + 1)), 0);
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return lcs[size_t(i * (m + 1) + j)]; };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            at(i, j) = a[i] == b[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    QList<RigaConfrontata> r;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            r << RigaConfrontata{RigaConfrontata::Tipo::Uguale, a[i]};
            ++i;
            ++j;
        } else if (i < n && (j == m || at(i + 1, j) >= at(i, j + 1))) {
            r << RigaConfrontata{RigaConfrontata::Tipo::Tolta, a[i++]};
        } else {
            r << RigaConfrontata{RigaConfrontata::Tipo::Aggiunta, b[j++]};
        }
    }
    return r;
}

}  // namespace nolk
