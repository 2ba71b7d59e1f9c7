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

// Every INTEGER column of the schema, by the width the game reads it with.
// Columns whose width nobody has pinned down are 32-bit: a narrower guess
// could refuse a value the server takes. Row keys (ID) and the keys that
// point at them are 32-bit as well, as the original key counters were.
constexpr Gruppo Gruppi[] = {
    {"Zona", TipoColonna::Intero32, "Number VnumLow VnumHigh NDifficulty MobOutRange"},
    {"Zona", TipoColonna::Intero16, "Max_Access_Lvl Civilized ResetTime ResetMode WldNum WldX WldY WldZ Corretto"},
    {"Spell", TipoColonna::Intero32, "Numero"},
    {"Room", TipoColonna::Intero32,
     "Vnum Zona Sector TlpOn TlpTIme TlpVnum TlpCount RiverSpeed RiverDir tunnel Spec Param1 Param2 Param3 Param4 "
     "Corretto"},
    {"Room", TipoColonna::InsiemeFlag, "RoomFlag RoomFlag2 tlpflag"},
    {"RoomExit", TipoColonna::Intero32, "Vnum Dir VnumExit Normale VnumKey Command WldNumber WldX WldY WldZ"},
    {"RoomExit", TipoColonna::InsiemeFlag, "DoorFlag"},
    {"RoomDescr", TipoColonna::Intero32, "ID Vnum"},
    {"RoomSP", TipoColonna::Intero32, "Numero"},
    {"Zona_Door", TipoColonna::Intero32, "ID ZoneNumber RoomVnum Exit stato"},
    {"Mob", TipoColonna::Intero32,
     "Vnum Zona All livello Attacchi Thac0 AC HP Gold Exp Ndadi Fdadi Bdadi Race Sex Pos DefPos Rumor Clan Spec "
     "Param1 Param2 Param3 Param4 Corretto"},
    {"Mob", TipoColonna::InsiemeFlag, "Act1 Act2 Flag Flag2 Res Imm Sus"},
    {"MobSP", TipoColonna::Intero32, "Numero"},
    {"Zona_Mob", TipoColonna::Intero32, "ID ZoneNumber RoomVnum MobVnum Max"},
    {"Zona_Mob_Cmd", TipoColonna::Intero32, "ID IDmob ObjVnum EqPos Max quanti_parametri"},
    {"Zona_Mob_Chr", TipoColonna::Intero32, "ID IDmob Field Operator"},
    {"Obj", TipoColonna::Intero32,
     "Vnum Zone Type Val1 Val2 Val3 Val4 Peso Tendenza_peso Costo Affitto LivelloMin LivelloMax Durata Sex "
     "TipoMetallo QuantitaMetallo Apply1 Apply2 Apply3 Apply4 Apply5 Mod1 Mod2 Mod3 Mod4 Mod5 SpecProc Param1 "
     "Param2 Param3 Param4 Corretto livello"},
    {"Obj", TipoColonna::InsiemeFlag, "Flag Proprieta2 Wear"},
    {"ObjDescr", TipoColonna::Intero32, "ID Vnum"},
    {"ObjSP", TipoColonna::Intero32, "Numero"},
    {"Zona_Obj", TipoColonna::Intero32, "ID ZoneNumber ObjVnum RoomVnum Max MaxRoom quanti_parametri"},
    {"Zona_Obj_Cmd", TipoColonna::Intero32, "ID IDobj ObjVnum ContenitoreVnum Max quanti_parametri"},
    {"Shop", TipoColonna::Intero32,
     "Vnum Zona Vendo0 Vendo1 Vendo2 Vendo3 Vendo4 Compro0 Compro1 Compro2 Compro3 Compro4 Tempra1 Tempra2 VnumMob "
     "VnumRoom Open1 Close1 Open2 Close2 Inventario Corretto"},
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

}  // namespace

std::optional<IntervalloColonna> IntervalloDi(QStringView tabella, QStringView colonna)
{
    const auto trovato = tipi().constFind(chiave(tabella, colonna));
    if (trovato == tipi().constEnd())
        return std::nullopt;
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
