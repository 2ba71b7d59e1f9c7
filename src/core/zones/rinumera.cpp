#include "zones/rinumera.h"

#include "store/zone.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace nolk {

namespace {

// The statements below share five numbered parameters, so each reads as
// plain SQL: ?1..?2 the old range, ?3 the distance from the old range to the
// new one, ?4 the old zone number, ?5 the new one. Table and column names
// are the code's own.

// "Col = Col moved when it lies in the old range"; `quando` narrows it to
// the rows where the column holds a vnum at all.
QString Mappa(QStringView colonna, QStringView quando = {})
{
    return QStringLiteral("%1 = CASE WHEN %2%1 BETWEEN ?1 AND ?2 THEN %1 + ?3 ELSE %1 END").arg(colonna, quando);
}

QString Mappe(std::initializer_list<QStringView> colonne)
{
    QStringList m;
    for (QStringView c : colonne)
        m << Mappa(c);
    return m.join(u", ");
}

// The zone's own rows, in an order where each statement still finds the
// rows it rewrites by the old numbers: children before their parents.
QStringList PassaggiZona()
{
    const QString mobPiazzati = QStringLiteral("SELECT ID FROM Zona_Mob WHERE ZoneNumber = ?4");
    const QString stanze = QStringLiteral("SELECT Vnum FROM Room WHERE Zona = ?4");
    // A container's key (type 15, value 3) and a portal's destination
    // (type 35, value 2) are vnums: a chest keeps its key, a portal its room.
    const QString chiaveContenitore = Mappa(u"Val3", u"Type = 15 AND ");
    const QString destinazionePortale = Mappa(u"Val2", u"Type = 35 AND ");
    return {
        // Contents of the containers carried by the zone's placed mobs ("m")
        // and of those it places in rooms ("r"): the two kinds of parent
        // have separate key spaces, so the kind is part of the key.
        QStringLiteral("UPDATE Zona_Obj_Cmd SET ") + Mappe({u"ObjVnum", u"ContenitoreVnum"}) +
            QStringLiteral(" WHERE (\"From\" = 'm' AND IDobj IN (SELECT ID FROM Zona_Mob_Cmd WHERE IDmob IN (") +
            mobPiazzati +
            QStringLiteral("))) OR (\"From\" = 'r' AND IDobj IN (SELECT ID FROM Zona_Obj WHERE ZoneNumber = ?4))"),
        QStringLiteral("UPDATE Zona_Mob_Cmd SET ") + Mappa(u"ObjVnum") + QStringLiteral(" WHERE IDmob IN (") +
            mobPiazzati + u')',
        // Field 7 is the opinion whose operator is a mob vnum.
        QStringLiteral("UPDATE Zona_Mob_Chr SET ") + Mappa(u"Operator", u"Field = 7 AND ") +
            QStringLiteral(" WHERE IDmob IN (") + mobPiazzati + u')',
        QStringLiteral("UPDATE Zona_Mob SET ZoneNumber = ?5, ") + Mappe({u"MobVnum", u"RoomVnum"}) +
            QStringLiteral(" WHERE ZoneNumber = ?4"),
        QStringLiteral("UPDATE Zona_Door SET ZoneNumber = ?5, ") + Mappa(u"RoomVnum") +
            QStringLiteral(" WHERE ZoneNumber = ?4"),
        QStringLiteral("UPDATE Zona_Obj SET ZoneNumber = ?5, ") + Mappe({u"ObjVnum", u"RoomVnum"}) +
            QStringLiteral(" WHERE ZoneNumber = ?4"),
        // Exits and extra descriptions belong to a room by its vnum; a room
        // of the zone numbered outside its range keeps its vnum, and so do
        // they. A door's key and destination are vnums when above 0.
        QStringLiteral("UPDATE RoomDescr SET ") + Mappa(u"Vnum") + QStringLiteral(" WHERE Vnum IN (") + stanze + u')',
        QStringLiteral("UPDATE RoomExit SET ") + Mappa(u"VnumExit", u"VnumExit > 0 AND ") + QStringLiteral(", ") +
            Mappa(u"VnumKey", u"VnumKey > 0 AND ") + QStringLiteral(", ") + Mappa(u"Vnum") +
            QStringLiteral(" WHERE Vnum IN (") + stanze + u')',
        // A teleport between two rooms of the zone must still land in it.
        QStringLiteral("UPDATE Room SET Zona = ?5, ") + Mappe({u"Vnum", u"TlpVnum"}) +
            QStringLiteral(" WHERE Zona = ?4"),
        QStringLiteral("UPDATE ObjDescr SET ") + Mappa(u"Vnum") +
            QStringLiteral(" WHERE Vnum IN (SELECT Vnum FROM Obj WHERE Zone = ?4)"),
        QStringLiteral("UPDATE Obj SET Zone = ?5, ") + Mappa(u"Vnum") + QStringLiteral(", ") + chiaveContenitore +
            QStringLiteral(", ") + destinazionePortale + QStringLiteral(" WHERE Zone = ?4"),
        QStringLiteral("UPDATE Mob SET Zona = ?5, ") + Mappa(u"Vnum") + QStringLiteral(" WHERE Zona = ?4"),
        // A shop's own number may lie outside its zone's range: it moves
        // only when it is one of the zone's vnums.
        QStringLiteral("UPDATE Shop SET Zona = ?5, ") +
            Mappe({u"Vnum", u"Vendo0", u"Vendo1", u"Vendo2", u"Vendo3", u"Vendo4", u"VnumMob", u"VnumRoom"}) +
            QStringLiteral(" WHERE Zona = ?4"),
        QStringLiteral("UPDATE Zona SET Number = ?5, VnumLow = ?5 * 100, VnumHigh = ?5 * 100 + 99 WHERE Number = ?4"),
    };
}

// A column of a table that holds a vnum, where `quando` holds.
struct ColonnaVnum {
    QStringView colonna;
    QStringView quando = {};
};

// Moves the vnums of `colonne` in every row of `tabella` holding one in the
// old range; the other rows are not rewritten at all.
QString InOgniRiga(QStringView tabella, std::initializer_list<ColonnaVnum> colonne)
{
    QStringList mappe, righe;
    for (const ColonnaVnum& c : colonne) {
        mappe << Mappa(c.colonna, c.quando);
        righe << QStringLiteral("(%2%1 BETWEEN ?1 AND ?2)").arg(c.colonna, c.quando);
    }
    return QStringLiteral("UPDATE ") + tabella.toString() + QStringLiteral(" SET ") + mappe.join(u", ") +
           QStringLiteral(" WHERE ") + righe.join(u" OR ");
}

// The references other zones make to the zone, for the staff edition. The
// zone's own rows have left the old range by now, and a moved vnum never
// lies in it again, so each statement can simply take every row still
// pointing there. The key of another zone's exit is left as it is.
QStringList PassaggiAltreZone()
{
    return {
        InOgniRiga(u"Room", {{u"TlpVnum"}}),
        InOgniRiga(u"RoomExit", {{u"VnumExit"}}),
        InOgniRiga(u"Shop",
                   {{u"VnumMob"}, {u"VnumRoom"}, {u"Vendo0"}, {u"Vendo1"}, {u"Vendo2"}, {u"Vendo3"}, {u"Vendo4"}}),
        InOgniRiga(u"Zona_Mob", {{u"MobVnum"}, {u"RoomVnum"}}),
        InOgniRiga(u"Zona_Mob_Chr", {{u"Operator", u"Field = 7 AND "}}),
        InOgniRiga(u"Zona_Mob_Cmd", {{u"ObjVnum"}}),
        InOgniRiga(u"Zona_Obj", {{u"ObjVnum"}, {u"RoomVnum"}}),
        InOgniRiga(u"Zona_Obj_Cmd", {{u"ObjVnum"}, {u"ContenitoreVnum"}}),
        InOgniRiga(u"Obj", {{u"Val3", u"Type = 15 AND "}, {u"Val2", u"Type = 35 AND "}}),
    };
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
