#include "store/intervalli.h"

#include <QHash>
#include <limits>

namespace nolk {

namespace {

struct Gruppo {
    const char* tabella;
    TipoColonna tipo;
    const char* colonne;  // separated by blanks
};

// Every INTEGER column of the schema, by the width the game reads it with:
// the columns the original database held as "integer" are 16-bit, "long" and
// those whose width nobody pinned down 32-bit. The world file readers check
// every number they read against this table, so a window's save, the export
// and the import refuse the same values. Row keys (ID) and the keys that
// point at them are 32-bit, as the original key counters were.
constexpr Gruppo Gruppi[] = {
    {"NolkEditor", TipoColonna::Intero32, "ID"},
    {"Cronologia", TipoColonna::Intero32, "ID Dimensione"},
    {"Cronologia", TipoColonna::Intero16, "Annullata"},
    {"Zona", TipoColonna::Intero32, "ID Number VnumLow VnumHigh MobOutRange"},
    {"Zona", TipoColonna::Intero16,
     "NDifficulty Max_Access_Lvl Civilized ResetTime ResetMode WldNum WldX WldY WldZ Corretto"},
    {"Spell", TipoColonna::Intero32, "ID Numero"},
    {"Room", TipoColonna::Intero32, "ID Vnum Zona TlpTIme TlpVnum TlpCount tunnel Param1 Param2 Param3 Param4"},
    {"Room", TipoColonna::Intero16, "Sector TlpOn RiverSpeed RiverDir Spec Corretto"},
    {"Room", TipoColonna::InsiemeFlag, "RoomFlag RoomFlag2 tlpflag"},
    {"RoomExit", TipoColonna::Intero32, "ID Vnum Dir VnumExit VnumKey Command WldNumber WldX WldY WldZ"},
    {"RoomExit", TipoColonna::Intero16, "Normale"},
    {"RoomExit", TipoColonna::InsiemeFlag, "DoorFlag"},
    {"RoomDescr", TipoColonna::Intero32, "ID Vnum"},
    {"RoomSP", TipoColonna::Intero32, "ID Numero"},
    {"Zona_Door", TipoColonna::Intero32, "ID ZoneNumber RoomVnum"},
    {"Zona_Door", TipoColonna::Intero16, "Exit stato"},
    {"Mob", TipoColonna::Intero32, "ID Vnum Zona Gold Exp Clan Param1 Param2 Param3 Param4"},
    {"Mob", TipoColonna::Intero16,
     "All livello Attacchi Thac0 AC HP Ndadi Fdadi Bdadi Race Sex Pos DefPos Rumor Spec Corretto"},
    {"Mob", TipoColonna::InsiemeFlag, "Act1 Act2 Flag Flag2 Res Imm Sus"},
    {"MobSP", TipoColonna::Intero32, "ID Numero"},
    {"Zona_Mob", TipoColonna::Intero32, "ID ZoneNumber RoomVnum MobVnum"},
    {"Zona_Mob", TipoColonna::Intero16, "Max"},
    {"Zona_Mob_Cmd", TipoColonna::Intero32, "ID IDmob ObjVnum"},
    {"Zona_Mob_Cmd", TipoColonna::Intero16, "EqPos Max quanti_parametri"},
    {"Zona_Mob_Chr", TipoColonna::Intero32, "ID IDmob Operator"},
    {"Zona_Mob_Chr", TipoColonna::Intero16, "Field"},
    {"Obj", TipoColonna::Intero32,
     "ID Vnum Zone Val1 Val2 Val3 Val4 Costo Affitto Durata Mod1 Mod2 Mod3 Mod4 Mod5 "
     "Param1 Param2 Param3 Param4 livello"},
    {"Obj", TipoColonna::Intero16,
     "Type Peso Tendenza_peso LivelloMin LivelloMax Sex TipoMetallo QuantitaMetallo Apply1 Apply2 Apply3 Apply4 "
     "Apply5 SpecProc Corretto"},
    {"Obj", TipoColonna::InsiemeFlag, "Flag Proprieta2 Wear"},
    {"ObjDescr", TipoColonna::Intero32, "ID Vnum"},
    {"ObjSP", TipoColonna::Intero32, "ID Numero"},
    {"Zona_Obj", TipoColonna::Intero32, "ID ZoneNumber ObjVnum RoomVnum"},
    {"Zona_Obj", TipoColonna::Intero16, "Max MaxRoom quanti_parametri"},
    {"Zona_Obj_Cmd", TipoColonna::Intero32, "ID IDobj ObjVnum ContenitoreVnum"},
    {"Zona_Obj_Cmd", TipoColonna::Intero16, "Max quanti_parametri"},
    {"Shop", TipoColonna::Intero32, "ID Vnum Zona Vendo0 Vendo1 Vendo2 Vendo3 Vendo4 VnumMob VnumRoom"},
    {"Shop", TipoColonna::Intero16,
     "Compro0 Compro1 Compro2 Compro3 Compro4 Tempra1 Tempra2 Open1 Close1 Open2 Close2 Inventario Corretto"},
    {"MappaPosizione", TipoColonna::Intero32, "Vnum X Y Livello"},
};

// Columns whose values the world file line or the game narrows further. A
// negative code would be read back as the mark that stands in its place on
// the line (a sector of -1 as the teleport's mark, a room's special
// procedure -1 as the mark of its parameters, a position of -1 as the mob's
// parameters); a mob's sex is written plus 3 when its resistances follow;
// the object's two flag sets are read by their magnitude, so their signed
// spelling would come back as other flags; and shop hours are hours of the
// game's day, which the readers would otherwise have to drop.
struct Limite {
    const char* tabella;
    const char* colonna;
    qint64 minimo;
    qint64 massimo;
};
constexpr Limite Limiti[] = {
    {"Room", "Sector", 0, 32767},
    {"Room", "Spec", 0, 32767},
    {"Mob", "Pos", 0, 32767},
    {"Mob", "DefPos", 0, 32767},
    {"Mob", "Sex", -32768, 32767 - 3},
    {"Obj", "Flag", 0, 4294967295LL},
    {"Obj", "Proprieta2", 0, 4294967295LL},
    {"Shop", "Open1", 0, 23},
    {"Shop", "Open2", 0, 23},
    {"Shop", "Close1", 0, 24},
    {"Shop", "Close2", 0, 24},
};

QString chiave(QStringView tabella, QStringView colonna)
{
    return tabella.toString().toLower() + u'.' + colonna.toString().toLower();
}

const QHash<QString, TipoColonna>& tipi()
{
    static const QHash<QString, TipoColonna> t = [] {
        QHash<QString, TipoColonna> r;
        for (const Gruppo& g : Gruppi) {
            const QString tabella = QString::fromLatin1(g.tabella);
            for (const QString& c : QString::fromLatin1(g.colonne).split(u' ', Qt::SkipEmptyParts))
                r.insert(chiave(tabella, c), g.tipo);
        }
        return r;
    }();
    return t;
}

const QHash<QString, std::pair<qint64, qint64>>& limiti()
{
    static const QHash<QString, std::pair<qint64, qint64>> l = [] {
        QHash<QString, std::pair<qint64, qint64>> r;
        for (const Limite& x : Limiti)
            r.insert(chiave(QString::fromLatin1(x.tabella), QString::fromLatin1(x.colonna)), {x.minimo, x.massimo});
        return r;
    }();
    return l;
}

}  // namespace

std::optional<IntervalloColonna> IntervalloDi(QStringView tabella, QStringView colonna)
{
    const QString k = chiave(tabella, colonna);
    const auto trovato = tipi().constFind(k);
    if (trovato == tipi().constEnd())
        return std::nullopt;
    if (const auto limite = limiti().constFind(k); limite != limiti().constEnd())
        return IntervalloColonna{*trovato, limite->first, limite->second};
    switch (*trovato) {
        case TipoColonna::Intero16:
            return IntervalloColonna{*trovato, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
        case TipoColonna::Intero32:
            return IntervalloColonna{*trovato, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
        case TipoColonna::InsiemeFlag:
            return IntervalloColonna{*trovato, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max()};
    }
    return std::nullopt;
}

QString ControllaIntervallo(QStringView tabella, QStringView colonna, qint64 valore, const QString& nomeCampo)
{
    const std::optional<IntervalloColonna> intervallo = IntervalloDi(tabella, colonna);
    if (!intervallo || (valore >= intervallo->minimo && valore <= intervallo->massimo))
        return {};
    const QString campo = nomeCampo.isEmpty() ? tabella.toString() + u'.' + colonna.toString() : nomeCampo;
    const QString ammessi =
        intervallo->tipo == TipoColonna::InsiemeFlag
            ? QStringLiteral("sono ammessi insiemi di flag da 0 a %1").arg(intervallo->massimo)
            : QStringLiteral("sono ammessi numeri interi da %1 a %2").arg(intervallo->minimo).arg(intervallo->massimo);
    return QStringLiteral("Il valore %1 non e' valido per il campo \"%2\": %3.").arg(valore).arg(campo, ammessi);
}

}  // namespace nolk
