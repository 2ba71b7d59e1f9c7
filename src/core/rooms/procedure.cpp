/*
 * Reads and writes the special procedure and mudprog text of rooms, mobs and objects. `tabelle`
 * maps each kind to its element table, procedure column and catalogue table. `riga` builds a
 * subquery for the first stored row of a vnum, so every read and update of an element touches the
 * same row. Catalogue lookups turn a procedure number into a name or a text: 0 means none, and a
 * number the catalogue lacks gives "VALORE ERRATO". `RigheAncoraggioErrate` checks a mudprog
 * attachment text line by line.
 */
#include "rooms/procedure.h"

#include <QRegularExpression>

namespace nolk {

namespace {

struct Tabelle {
    const char* elemento;
    const char* colonna;
    const char* catalogo;
};

// Names are constants of the code, never input.
Tabelle tabelle(TipoElemento tipo)
{
    switch (tipo) {
        case TipoElemento::Mob:
            return {"Mob", "Spec", "MobSP"};
        case TipoElemento::Oggetto:
            return {"Obj", "SpecProc", "ObjSP"};
        case TipoElemento::Stanza:
            break;
    }
    // `Stanza`, and any enum value the switch does not list, lands here, so `Room` is the
    // fallback.
    return {"Room", "Spec", "RoomSP"};
}

// Vnums are unique, but an imported workspace may hold two rows with one
// vnum: the first stored row is the element, as everywhere else.
QString riga(const Tabelle& t)
{
    // The vnum binds to this subquery's `?`. When no row has the vnum, the subquery yields NULL
    // and `rowid = NULL` matches nothing, so reads return nothing and updates change 0 rows.
    return QStringLiteral("(SELECT rowid FROM \"%1\" WHERE Vnum = ? ORDER BY rowid LIMIT 1)")
        .arg(QLatin1String(t.elemento));
}

std::optional<QString> descrizioneCatalogo(Database& db, const Tabelle& t, qint64 numero)
{
    const QVariant d = db.valore(
        QStringLiteral("SELECT Descrizione FROM \"%1\" WHERE Numero = ? LIMIT 1").arg(QLatin1String(t.catalogo)),
        {numero});
    // An invalid value means there is no catalogue row for the number, which is kept apart from an
    // existing but empty description.
    if (!d.isValid())
        return std::nullopt;
    return d.toString();
}

}  // namespace

QString TabellaElemento(TipoElemento tipo)
{
    return QLatin1String(tabelle(tipo).elemento);
}

QList<VoceProcedura> CatalogoProcedure(Database& db, TipoElemento tipo)
{
    const Tabelle t = tabelle(tipo);
    QList<VoceProcedura> voci;
    // `rowid` as second key keeps duplicate numbers in stored order.
    Query q = db.esegui(QStringLiteral("SELECT Numero, Nome, Descrizione FROM \"%1\" ORDER BY Numero, rowid")
                            .arg(QLatin1String(t.catalogo)));
    while (q.next())
        voci.append({q.intero(0), q.testo(1), q.testo(2)});
    return voci;
}

QString NomeProcedura(Database& db, TipoElemento tipo, qint64 numero)
{
    // 0 is never looked up in the catalogue, so a catalogue row numbered 0 is never shown.
    if (numero == 0)
        return QStringLiteral("NESSUNA");
    const QVariant nome = db.valore(
        QStringLiteral("SELECT Nome FROM \"%1\" WHERE Numero = ? LIMIT 1").arg(QLatin1String(tabelle(tipo).catalogo)),
        {numero});
    return nome.isValid() ? nome.toString() : QStringLiteral("VALORE ERRATO");
}

QString DescrizioneProcedura(Database& db, TipoElemento tipo, qint64 numero, bool immortali)
{
    if (numero == 0)
        return QStringLiteral(
            "SELEZIONANDO QUESTA VOCE NON VIENE ASSOCIATA ALCUNA PROCEDURA SPECIALE ALL'ELEMENTO, QUINDI QUALSIASI "
            "EVENTUALE PROCEDURA ESISTENTE GLI VIENE RIMOSSA.");
    // The builder edition gets this notice for every nonzero number, including numbers the
    // catalogue lacks.
    if (!immortali)
        return QStringLiteral(
            "La documentazione delle procedure speciali e' disponibile solo nella versione per Immortali. Prima di "
            "inserire una procedura speciale, dunque, prendi accordi con l'Immortale che si occupera' della revisione "
            "della tua zona.");
    return descrizioneCatalogo(db, tabelle(tipo), numero).value_or(QStringLiteral("VALORE ERRATO"));
}

bool ProceduraSelezionabile(const QString& descrizione, bool immortali)
{
    // This is checked before `immortali`, so not even the staff can choose a "Riservata" entry.
    if (descrizione == QLatin1String("Riservata"))
        return false;
    return immortali || descrizione != QLatin1String("SOLO PER IMMORTALI");
}

std::optional<ProceduraElemento> LeggiProcedura(Database& db, TipoElemento tipo, qint64 vnum)
{
    const Tabelle t = tabelle(tipo);
    Query q = db.esegui(QStringLiteral("SELECT \"%1\", Param1, Param2, Param3, Param4 FROM \"%2\" WHERE rowid = %3")
                            .arg(QLatin1String(t.colonna), QLatin1String(t.elemento), riga(t)),
                        {vnum});
    if (!q.next())
        return std::nullopt;
    return ProceduraElemento{q.intero(0), {q.intero(1), q.intero(2), q.intero(3), q.intero(4)}};
}

bool SalvaProcedura(Database& db, TipoElemento tipo, qint64 vnum, const ProceduraElemento& p)
{
    const Tabelle t = tabelle(tipo);
    // With code 0 the four parameters are written as zeros, whatever `p` holds.
    const std::array<qint64, 4> par = p.numero == 0 ? std::array<qint64, 4>{} : p.parametri;
    Query q = db.esegui(
        QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?, Param1 = ?, Param2 = ?, Param3 = ?, Param4 = ? WHERE rowid = %3")
            .arg(QLatin1String(t.elemento), QLatin1String(t.colonna), riga(t)),
        {p.numero, par[0], par[1], par[2], par[3], vnum});
    // The rowid subquery targets at most one row, so 1 means the element exists.
    return q.modificate() == 1;
}

std::optional<QString> LeggiMudprog(Database& db, TipoElemento tipo, qint64 vnum)
{
    const Tabelle t = tabelle(tipo);
    Query q = db.esegui(
        QStringLiteral("SELECT MUDprg FROM \"%1\" WHERE rowid = %2").arg(QLatin1String(t.elemento), riga(t)), {vnum});
    if (!q.next())
        return std::nullopt;
    return q.testo(0);
}

bool SalvaMudprog(Database& db, TipoElemento tipo, qint64 vnum, const QString& testo)
{
    const Tabelle t = tabelle(tipo);
    Query q = db.esegui(
        QStringLiteral("UPDATE \"%1\" SET MUDprg = ? WHERE rowid = %2").arg(QLatin1String(t.elemento), riga(t)),
        {testo, vnum});
    return q.modificate() == 1;
}

QStringList RigheAncoraggioErrate(const QString& testo)
{
    // Optional leading blanks, then `>in_file_prog`, at least one space or tab, a name with no
    // blank, "/", "\" or "~", then "~" and optional trailing blanks.
    static const QRegularExpression ancoraggio(QStringLiteral(R"(^\s*>in_file_prog[ \t]+[^\s/\\~]+~\s*$)"));
    static const QRegularExpression chiusura(QStringLiteral(R"(^\s*\|\s*$)"));
    static const QRegularExpression aCapo(QStringLiteral("\r\n|\r|\n"));
    QStringList righe = testo.split(aCapo);
    // Trailing blank lines are dropped, so "|\n\n" ends with the closing line, and a blank-only
    // text returns no errors.
    while (!righe.isEmpty() && righe.last().trimmed().isEmpty())
        righe.removeLast();
    QStringList errate;
    if (righe.isEmpty())
        return errate;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const bool ultima = i == righe.size() - 1;
        // The last line may be "|" or an anchor, and every other line must be an anchor. Example:
        // ">in_file_prog a~" alone passes here as a line, then gets the missing-closing entry
        // below; a "|" in the middle is reported as a bad line.
        const bool buona = ultima ? chiusura.match(righe.at(i)).hasMatch() || ancoraggio.match(righe.at(i)).hasMatch()
                                  : ancoraggio.match(righe.at(i)).hasMatch();
        if (!buona)
            errate << QStringLiteral("riga %1: %2").arg(i + 1).arg(righe.at(i));
    }
    if (!chiusura.match(righe.last()).hasMatch())
        errate << QStringLiteral("manca la riga finale \"|\"");
    return errate;
}

}  // namespace nolk
