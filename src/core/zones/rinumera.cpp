#include "zones/rinumera.h"

#include "store/riferimenti.h"
#include "store/zone.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace nolk {

namespace {

// The statements below share five numbered parameters, so each reads as
// plain SQL: ?1..?2 the old range, ?3 the distance from the old range to the
// new one, ?4 the old zone number, ?5 the new one. Which columns hold vnums
// is the workspace's one list of them (store/riferimenti.h), the same the
// change of a single vnum follows.

// "(condition) AND ": the rows where the column holds a vnum at all. Zone
// 0's range holds the 0 some columns use for "none", which stays none.
QString SoloSe(const ColonnaVnum& c)
{
    QString s = c.quando.isEmpty() ? QString() : u'(' + c.quando.toString() + QStringLiteral(") AND ");
    if (ZeroENessuno(c))
        s += QStringLiteral("\"%1\" <> 0 AND ").arg(c.colonna);
    return s;
}

// "Col = Col moved when it lies in the old range".
QString Mappa(const ColonnaVnum& c)
{
    return QStringLiteral("\"%1\" = CASE WHEN %2\"%1\" BETWEEN ?1 AND ?2 THEN \"%1\" + ?3 ELSE \"%1\" END")
        .arg(c.colonna, SoloSe(c));
}

// The zone's own rows, table by table, children before their parents: each
// statement still finds the rows it rewrites by the old numbers. A row of
// the zone moves every vnum it holds that lies in the old range, a room's
// teleport, a door's key and a container's key included; the zone's
// number follows where a table holds it.
QStringList PassaggiZona()
{
    QStringList passaggi;
    for (const TabellaVnum& t : TabelleVnum()) {
        QStringList mappe;
        if (!t.colonnaZona.isEmpty())
            mappe << QStringLiteral("\"%1\" = ?5").arg(t.colonnaZona);
        for (const ColonnaVnum& c : t.colonne)
            mappe << Mappa(c);
        passaggi << QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3").arg(t.tabella, mappe.join(u", "), t.righeZona);
    }
    passaggi << QStringLiteral(
        "UPDATE Zona SET Number = ?5, VnumLow = ?5 * 100, VnumHigh = ?5 * 100 + 99 WHERE Number = ?4");
    return passaggi;
}

// The references other zones make to the zone, for the staff edition. The
// zone's own rows have left the old range by now, and a moved vnum never
// lies in it again, so each statement can simply take every row still
// pointing there; the other rows are not rewritten at all.
QStringList PassaggiAltreZone()
{
    QStringList passaggi;
    for (const TabellaVnum& t : TabelleVnum()) {
        QStringList mappe, righe;
        for (const ColonnaVnum& c : t.colonne) {
            if (!c.altreZone)
                continue;
            mappe << Mappa(c);
            righe << QStringLiteral("(%2\"%1\" BETWEEN ?1 AND ?2)").arg(c.colonna, SoloSe(c));
        }
        if (!mappe.isEmpty())
            passaggi << QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3")
                            .arg(t.tabella, mappe.join(u", "), righe.join(u" OR "));
    }
    return passaggi;
}

// The highest "?N" a statement names: SQLite refuses a value bound past it.
int ParametriUsati(const QString& sql)
{
    int massimo = 0;
    for (qsizetype i = 0; i + 1 < sql.size(); ++i)
        if (sql[i] == u'?' && sql[i + 1] >= u'1' && sql[i + 1] <= u'9')
            massimo = std::max(massimo, sql[i + 1].unicode() - '0');
    return massimo;
}

}  // namespace

qint64 VnumRinumerato(qint64 vnum, qint64 da, qint64 a)
{
    const qint64 primo = da * 100;
    return vnum >= primo && vnum <= primo + 99 ? vnum - primo + a * 100 : vnum;
}

bool NumeroZonaOccupato(Database& db, qint64 numero)
{
    const qint64 primo = numero * 100;
    const qint64 ultimo = primo + 99;
    return ZonaEsiste(db, numero) ||
           db.valore(QStringLiteral("SELECT 1 FROM Room WHERE Zona = ?1 OR Vnum BETWEEN ?2 AND ?3 "
                                    "UNION ALL SELECT 1 FROM Obj WHERE Zone = ?1 OR Vnum BETWEEN ?2 AND ?3 "
                                    "UNION ALL SELECT 1 FROM Mob WHERE Zona = ?1 OR Vnum BETWEEN ?2 AND ?3 "
                                    "UNION ALL SELECT 1 FROM Shop WHERE Zona = ?1 OR Vnum BETWEEN ?2 AND ?3 "
                                    "LIMIT 1"),
                     {numero, primo, ultimo})
               .isValid();
}

EsitoRinumera RinumeraZona(Database& db, qint64 zona, const QString& nuovoDigitato, bool immortali)
{
    const std::optional<qint64> nuova = NumeroZonaDigitato(nuovoDigitato);
    if (!nuova)
        return EsitoRinumera::NumeroNonValido;
    if (*nuova == zona)
        return EsitoRinumera::StessoNumero;
    if (!ZonaEsiste(db, zona))
        return EsitoRinumera::ZonaInesistente;
    if (NumeroZonaOccupato(db, *nuova))
        return EsitoRinumera::NumeroInUso;

    const qint64 primo = zona * 100;
    const std::array<Valore, 5> parametri = {primo, primo + 99, (*nuova - zona) * 100, zona, *nuova};
    const auto esegui = [&](const QString& sql) {
        Query q = db.prepara(sql);
        q.esegui(parametri.data(), ParametriUsati(sql));
    };
    for (const QString& sql : PassaggiZona())
        esegui(sql);
    if (immortali)
        for (const QString& sql : PassaggiAltreZone())
            esegui(sql);
    return EsitoRinumera::Rinumerata;
}

QString MessaggioRinumera(EsitoRinumera esito)
{
    switch (esito) {
        case EsitoRinumera::Rinumerata:
            break;
        case EsitoRinumera::NumeroNonValido:
            return QStringLiteral("Numero non valido [da 1 a 999]");
        case EsitoRinumera::StessoNumero:
            return QStringLiteral("La zona attuale ha GIA' quel numero...");
        case EsitoRinumera::NumeroInUso:
            return QStringLiteral("Hai scelto un numero di zona gia' usato, non posso rinumerare!");
        case EsitoRinumera::ZonaInesistente:
            return QStringLiteral("La zona da rinumerare non esiste nel database.");
    }
    return {};
}

QString TitoloRinumera(EsitoRinumera esito)
{
    return esito == EsitoRinumera::NumeroInUso ? QStringLiteral("Tentativo di duplicazione") : QString();
}

}  // namespace nolk
