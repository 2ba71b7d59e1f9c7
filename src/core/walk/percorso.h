#pragma once

// Walking a zone as a player would: a small command interpreter over the
// workspace that prints what the game prints on entering a room, moving,
// looking, handling doors and picking things up. It reads the workspace
// afresh for every command (one read-only handle per command, as every
// action does), so a room the builder changes in the editor shows changed at
// the next step. What stands in the rooms comes from the zone's first reset,
// given from outside (the reset simulator) so that the walk and the
// simulator never disagree on the reset rules.
//
// The output is text with the MUD's colour codes ($c00NN), one entry per
// printed line; a line about a fault carries the zone check's code and the
// element to open, so the window can mark it and open the element.

#include "check/controllo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace nolk {

class Database;
struct Stanza;

// The mobs and objects a reset leaves in one room; an object a mob carries
// or wears, or one inside a container, is not loose in the room and is not
// listed here.
struct PresenzeStanza {
    QList<qint64> mob;
    QList<qint64> oggetti;
};
// What a zone's first reset leaves standing, by room vnum.
using PresenzeZona = QHash<qint64, PresenzeStanza>;

// One printed line. `codice` names a finding of the zone check the line
// shows ("uscita-verso-nulla", "colore-aperto", ...), with the element it is
// about; empty on ordinary lines.
struct RigaPercorso {
    QString testo;
    QString codice;
    TipoRilievo tipo = TipoRilievo::Stanza;
    qint64 vnum = 0;
    bool comando = false;  // the walker's own command, echoed
};

class Percorso {
public:
    // `presenze` answers the first reset of a zone; it is asked once per
    // zone the walker enters.
    Percorso(QString percorsoDb, std::function<PresenzeZona(qint64 zona)> presenze);

    // Puts the walker in a room (the window's start, "vai"); prints it.
    QList<RigaPercorso> Entra(qint64 vnum);
    // Runs one command line; returns what it printed, the echo first.
    QList<RigaPercorso> Esegui(const QString& riga);

    std::optional<qint64> stanza() const { return stanza_; }
    // Set by the "mappa" command: the window shows the zone map at the
    // walker's room.
    bool chiedeMappa() const { return chiedeMappa_; }
    // Everything printed so far, without colour codes, commands after "> ".
    QString Trascrizione() const;

private:
    QList<RigaPercorso> muovi(int direzione);
    QList<RigaPercorso> guarda(const QString& parola);
    QList<RigaPercorso> porta(const QString& verbo, const QString& parola);
    QList<RigaPercorso> prendi(const QString& parola);
    QList<RigaPercorso> inventario();
    // Prints the room; with `seguiMovimenti`, also where a teleport or a
    // current takes the walker from there (`profondita` counts the rooms
    // they already took him through).
    QList<RigaPercorso> entra(qint64 vnum, int profondita, bool seguiMovimenti = true);
    QList<RigaPercorso> mostra(Database& db, const Stanza& s);
    QList<RigaPercorso> seguito(Database& db, const Stanza& s, int profondita);
    const PresenzeStanza& presenti(qint64 zona, qint64 stanza);
    // The objects still lying in a room: the reset's, less what was taken.
    QList<qint64> oggettiQui(qint64 zona, qint64 stanza);
    int statoPorta(qint64 stanza, int direzione, qint64 flag, int statoReset);

    QString percorsoDb_;
    std::function<PresenzeZona(qint64)> presenze_;
    QHash<qint64, PresenzeZona> zone_;
    // Doors the walker opened, closed or unlocked: (room * 8 + direction)
    // to state; the others stand as the reset left them.
    QHash<qint64, int> porte_;
    QList<qint64> inventario_;
    QHash<qint64, QList<qint64>> raccolti_;  // by room, the objects taken from it
    std::optional<qint64> stanza_;
    bool chiedeMappa_ = false;
    QList<RigaPercorso> storia_;
};

// The zone's first reset as the reset simulator plays it with `seme`: the
// mobs and the loose objects of each room.
PresenzeZona PresenzeDelPrimoReset(const QString& percorsoDb, qint64 zona, quint64 seme);

// The direction a command names (0..5), for the Italian and English names
// and their one-letter forms; nothing for any other word.
std::optional<int> DirezioneComando(const QString& parola);

}  // namespace nolk
