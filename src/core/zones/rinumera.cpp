#include "zones/rinumera.h"

#include "store/zone.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nolk {

namespace {

// The statements below share five numbered parameters, so each reads as
// plain SQL: ?1..?2 the old range, ?3 the distance from the old
// range to the new one, ?4 the old zone number, ?5 the new one.

// The zone's own rows, in an order where each statement still finds the
// rows it rewrites by the old numbers: children before their parents.
constexpr std::string_view PassaggiZona[] = {
    // Contents of the containers carried by the zone's placed mobs ("m")
    // and of those it places in rooms ("r"): the two kinds of parent have
    // separate key spaces, so the kind is part of the key.
    R"(UPDATE Zona_Obj_Cmd SET
         ObjVnum = CASE WHEN ObjVnum BETWEEN ?1 AND ?2 THEN ObjVnum + ?3 ELSE ObjVnum END,
         ContenitoreVnum = CASE WHEN ContenitoreVnum BETWEEN ?1 AND ?2 THEN ContenitoreVnum + ?3
                           ELSE ContenitoreVnum END
       WHERE ("From" = 'm' AND IDobj IN (SELECT c.ID FROM Zona_Mob_Cmd c JOIN Zona_Mob z ON z.ID = c.IDmob
                                         WHERE z.ZoneNumber = ?4))
          OR ("From" = 'r' AND IDobj IN (SELECT ID FROM Zona_Obj WHERE ZoneNumber = ?4)))",
    R"(UPDATE Zona_Mob_Cmd SET ObjVnum = ObjVnum + ?3
       WHERE ObjVnum BETWEEN ?1 AND ?2 AND IDmob IN (SELECT ID FROM Zona_Mob WHERE ZoneNumber = ?4))",
    // Field 7 is the opinion whose operator is a mob vnum.
    R"(UPDATE Zona_Mob_Chr SET Operator = Operator + ?3
       WHERE Field = 7 AND Operator BETWEEN ?1 AND ?2
         AND IDmob IN (SELECT ID FROM Zona_Mob WHERE ZoneNumber = ?4))",
    R"(UPDATE Zona_Mob SET ZoneNumber = ?5,
         MobVnum = CASE WHEN MobVnum BETWEEN ?1 AND ?2 THEN MobVnum + ?3 ELSE MobVnum END,
         RoomVnum = CASE WHEN RoomVnum BETWEEN ?1 AND ?2 THEN RoomVnum + ?3 ELSE RoomVnum END
       WHERE ZoneNumber = ?4)",
    R"(UPDATE Zona_Door SET ZoneNumber = ?5,
         RoomVnum = CASE WHEN RoomVnum BETWEEN ?1 AND ?2 THEN RoomVnum + ?3 ELSE RoomVnum END
       WHERE ZoneNumber = ?4)",
    R"(UPDATE Zona_Obj SET ZoneNumber = ?5,
         ObjVnum = CASE WHEN ObjVnum BETWEEN ?1 AND ?2 THEN ObjVnum + ?3 ELSE ObjVnum END,
         RoomVnum = CASE WHEN RoomVnum BETWEEN ?1 AND ?2 THEN RoomVnum + ?3 ELSE RoomVnum END
       WHERE ZoneNumber = ?4)",
    // Exits and extra descriptions belong to a room by its vnum; a room of
    // the zone numbered outside its range keeps its vnum, and so do they.
    R"(UPDATE RoomDescr SET Vnum = Vnum + ?3
       WHERE Vnum BETWEEN ?1 AND ?2 AND Vnum IN (SELECT Vnum FROM Room WHERE Zona = ?4))",
    R"(UPDATE RoomExit SET
         VnumExit = CASE WHEN VnumExit BETWEEN ?1 AND ?2 AND VnumExit > 0 THEN VnumExit + ?3 ELSE VnumExit END,
         VnumKey = CASE WHEN VnumKey BETWEEN ?1 AND ?2 AND VnumKey > 0 THEN VnumKey + ?3 ELSE VnumKey END
       WHERE Vnum IN (SELECT Vnum FROM Room WHERE Zona = ?4))",
    R"(UPDATE RoomExit SET Vnum = Vnum + ?3
       WHERE Vnum BETWEEN ?1 AND ?2 AND Vnum IN (SELECT Vnum FROM Room WHERE Zona = ?4))",
    // A teleport between two rooms of the zone must still land in the zone.
    R"(UPDATE Room SET Zona = ?5,
         Vnum = CASE WHEN Vnum BETWEEN ?1 AND ?2 THEN Vnum + ?3 ELSE Vnum END,
         TlpVnum = CASE WHEN TlpVnum BETWEEN ?1 AND ?2 THEN TlpVnum + ?3 ELSE TlpVnum END
       WHERE Zona = ?4)",
    R"(UPDATE ObjDescr SET Vnum = Vnum + ?3
       WHERE Vnum BETWEEN ?1 AND ?2 AND Vnum IN (SELECT Vnum FROM Obj WHERE Zone = ?4))",
    // A container's key (type 15, value 3) and a portal's destination
    // (type 35, value 2) are vnums: a chest keeps its key, a portal its room.
    R"(UPDATE Obj SET Zone = ?5,
         Vnum = CASE WHEN Vnum BETWEEN ?1 AND ?2 THEN Vnum + ?3 ELSE Vnum END,
         Val3 = CASE WHEN Type = 15 AND Val3 BETWEEN ?1 AND ?2 THEN Val3 + ?3 ELSE Val3 END,
         Val2 = CASE WHEN Type = 35 AND Val2 BETWEEN ?1 AND ?2 THEN Val2 + ?3 ELSE Val2 END
       WHERE Zone = ?4)",
    R"(UPDATE Mob SET Zona = ?5, Vnum = CASE WHEN Vnum BETWEEN ?1 AND ?2 THEN Vnum + ?3 ELSE Vnum END
       WHERE Zona = ?4)",
    // A shop's own number may lie outside its zone's range: it moves only
    // when it is one of the zone's vnums.
    R"(UPDATE Shop SET Zona = ?5,
         Vnum = CASE WHEN Vnum BETWEEN ?1 AND ?2 THEN Vnum + ?3 ELSE Vnum END,
         Vendo0 = CASE WHEN Vendo0 BETWEEN ?1 AND ?2 THEN Vendo0 + ?3 ELSE Vendo0 END,
         Vendo1 = CASE WHEN Vendo1 BETWEEN ?1 AND ?2 THEN Vendo1 + ?3 ELSE Vendo1 END,
         Vendo2 = CASE WHEN Vendo2 BETWEEN ?1 AND ?2 THEN Vendo2 + ?3 ELSE Vendo2 END,
         Vendo3 = CASE WHEN Vendo3 BETWEEN ?1 AND ?2 THEN Vendo3 + ?3 ELSE Vendo3 END,
         Vendo4 = CASE WHEN Vendo4 BETWEEN ?1 AND ?2 THEN Vendo4 + ?3 ELSE Vendo4 END,
         VnumMob = CASE WHEN VnumMob BETWEEN ?1 AND ?2 THEN VnumMob + ?3 ELSE VnumMob END,
         VnumRoom = CASE WHEN VnumRoom BETWEEN ?1 AND ?2 THEN VnumRoom + ?3 ELSE VnumRoom END
       WHERE Zona = ?4)",
    R"(UPDATE Zona SET Number = ?5, VnumLow = ?5 * 100, VnumHigh = ?5 * 100 + 99 WHERE Number = ?4)",
};

// The references other zones make to the zone, for the staff edition. The
// zone's own rows have left the old range by now, and a mapped vnum never
// lies in it again, so each statement can simply take every row still
// pointing there. The key of another zone's exit is left as it is.
constexpr std::string_view PassaggiAltreZone[] = {
    "UPDATE Room SET TlpVnum = TlpVnum + ?3 WHERE TlpVnum BETWEEN ?1 AND ?2",
    "UPDATE RoomExit SET VnumExit = VnumExit + ?3 WHERE VnumExit BETWEEN ?1 AND ?2",
    "UPDATE Shop SET VnumMob = VnumMob + ?3 WHERE VnumMob BETWEEN ?1 AND ?2",
    "UPDATE Shop SET VnumRoom = VnumRoom + ?3 WHERE VnumRoom BETWEEN ?1 AND ?2",
    "UPDATE Shop SET Vendo0 = Vendo0 + ?3 WHERE Vendo0 BETWEEN ?1 AND ?2",
    "UPDATE Shop SET Vendo1 = Vendo1 + ?3 WHERE Vendo1 BETWEEN ?1 AND ?2",
    "UPDATE Shop SET Vendo2 = Vendo2 + ?3 WHERE Vendo2 BETWEEN ?1 AND ?2",
    "UPDATE Shop SET Vendo3 = Vendo3 + ?3 WHERE Vendo3 BETWEEN ?1 AND ?2",
    "UPDATE Shop SET Vendo4 = Vendo4 + ?3 WHERE Vendo4 BETWEEN ?1 AND ?2",
    "UPDATE Zona_Mob SET MobVnum = MobVnum + ?3 WHERE MobVnum BETWEEN ?1 AND ?2",
    "UPDATE Zona_Mob SET RoomVnum = RoomVnum + ?3 WHERE RoomVnum BETWEEN ?1 AND ?2",
    "UPDATE Zona_Mob_Chr SET Operator = Operator + ?3 WHERE Field = 7 AND Operator BETWEEN ?1 AND ?2",
    "UPDATE Zona_Mob_Cmd SET ObjVnum = ObjVnum + ?3 WHERE ObjVnum BETWEEN ?1 AND ?2",
    "UPDATE Zona_Obj SET ObjVnum = ObjVnum + ?3 WHERE ObjVnum BETWEEN ?1 AND ?2",
    "UPDATE Zona_Obj SET RoomVnum = RoomVnum + ?3 WHERE RoomVnum BETWEEN ?1 AND ?2",
    "UPDATE Zona_Obj_Cmd SET ObjVnum = ObjVnum + ?3 WHERE ObjVnum BETWEEN ?1 AND ?2",
    "UPDATE Zona_Obj_Cmd SET ContenitoreVnum = ContenitoreVnum + ?3 WHERE ContenitoreVnum BETWEEN ?1 AND ?2",
    "UPDATE Obj SET Val3 = Val3 + ?3 WHERE Type = 15 AND Val3 BETWEEN ?1 AND ?2",
    "UPDATE Obj SET Val2 = Val2 + ?3 WHERE Type = 35 AND Val2 BETWEEN ?1 AND ?2",
};

// The highest "?N" a statement names: SQLite refuses a value bound past it.
int ParametriUsati(std::string_view sql)
{
    int massimo = 0;
    for (size_t i = 0; i + 1 < sql.size(); ++i)
        if (sql[i] == '?' && sql[i + 1] >= '1' && sql[i + 1] <= '9')
            massimo = std::max(massimo, sql[i + 1] - '0');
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
    const auto esegui = [&](std::string_view sql) {
        Query q = db.prepara(sql);
        q.esegui(parametri.data(), ParametriUsati(sql));
    };
    for (std::string_view sql : PassaggiZona)
        esegui(sql);
    if (immortali)
        for (std::string_view sql : PassaggiAltreZone)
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
