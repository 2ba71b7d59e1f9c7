#pragma once

// A small workspace that reaches every optional part of every world file, for
// the byte-for-byte tests of the export and for export -> import -> export
// round trips.

#include <QDir>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace nolk {
class Database;
}

namespace nolk::test {

// Fills the workspace database at `percorsoDb` (a fresh copy of the template)
// and commits. Rows are deliberately inserted out of vnum order, so a writer
// that forgets to sort shows it. What it holds:
//
// Zone 12 "La foresta di Sabbiella" (no wilderness placement) and zone 13
// "Le paludi" (only WldZ set), inserted 13 first.
// Zone 12 resets: mob load 1205 in 1210 with a hate and a fear, a given
// container 1202 holding 1201 (From 'm'), a worn 1201 at position 16 with
// percentage repop "50 25"; mob load 1203 in 1211 with nothing; object load
// 1202 in 1210 holding 1200 (percentage repop "75") and 1201; object load 1201
// with percentage repop "50 25 12.5"; door states 1210/2 closed, 1210/0
// locked, 1211/1 open; a container row whose load was deleted (never written).
// Zone 13: no loads, no doors.
//
// Rooms 1210 (plain, a door exit north and a description-only exit south,
// a note), 1211 (special procedure without parameters, teleport with
// countdown, RoomFlag2 2, two wilderness exits with and without WldZ, an
// all-blank exit description, "E" and "F" extra descriptions, a mudprog, a
// colour code and a line longer than 83 characters, accented title, a note
// of blanks), 1212 (special procedure with parameters, RoomFlag 4294967295
// with tunnel, teleport without countdown, current, empty description),
// 1213 (sector 9, an empty line inside the description), 1300 (zone 13, a
// note).
//
// Mobs 1200 (as NuovoMob makes it), 1201 (A 3), 1202 (B 1), 1203 (L 3 with
// sounds, one empty), 1204 (special procedure, no parameters), 1205 (special
// procedure with parameters, clan, Flag2, resistances, Flag 4294967295, a
// long description over 83 characters, a mudprog), 1300 (zone 13).
//
// Objects 1200 (as NuovoOggetto makes it), 1201 (levels 0/0, modifiers in
// slots 2 and 4, special procedure with zero parameters, duration, second
// flag set, metal, "E" and "F" extra descriptions, mudprog, a two-line
// action), 1202 (container, levels 71/70, Flag 4294967295, one-line
// action), 1300 (zone 13).
//
// Shops 1200 (factors 1.2 and 0.7, one sold object), 1201 (factors 2.0 and
// 1.25, empty messages, stocktaking), 1300 (zone 13, factors 2.3 and 1.0);
// each keeper is a mob of the shop's own zone, since a reimport takes the
// shop's zone from its keeper.
void RiempiMondoCompleto(const QString& percorsoDb);

// Takes out of the complete world every fault the zone check reports as an
// error or a warning (the missing teleport target and key, the one-way
// exits, the rooms nobody reaches, the open colour, the new mobs' and
// objects' texts, the shopkeepers nobody places, the orphan content), for
// tests of the export itself, which checks first. Commits.
void TogliDifettiMondoCompleto(const QString& percorsoDb);

// Inserts one row; column names are the test's own constants. Returns the
// key the database assigned.
qint64 InserisciRiga(Database& db, const QString& tabella, const QVariantMap& valori);

// The seven sentences a new shop starts with, Messaggio0 to Messaggio6.
inline QStringList MessaggiNegozioPredefiniti()
{
    return {QStringLiteral("Non mi sembra di averlo..."),
            QStringLiteral("Non mi sembra di vederlo tra le tue cose..."),
            QStringLiteral("Non tratto questi articoli, mi spiace!"),
            QStringLiteral("Al momento mi trovo a corto di denaro..."),
            QStringLiteral("Non mi sembra tu abbia denaro a sufficienza!"),
            QStringLiteral("Grande affare! Sono %s monete in tutto!"),
            QStringLiteral("Ecco le %s monete pattuite...")};
}

// The files of a folder, by name.
inline QStringList FileNella(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// The six names an export run writes for `base`, sorted by name.
inline QStringList SeiFile(const QString& base)
{
    QStringList r;
    for (const char* e : {".mob", ".neg", ".ogg", ".stn", ".txt", ".zon"})
        r << base + QLatin1String(e);
    return r;
}

}  // namespace nolk::test
