#pragma once

// The range of every whole-number column of the workspace database.
//
// SQLite keeps any 64-bit integer in any INTEGER column, so the database
// itself never refuses a number that is too big. The MUD server and the
// world files read each field at a fixed width, though: a 16-bit coordinate
// stored as 99999999999999 would come back as garbage in the game. Every
// save and every import therefore checks its numbers against this one table
// before it stores them.
//
// Table and column names are matched without regard to case, as SQL does,
// so a caller may write "OBJ" or "Obj".

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace nolk {

enum class TipoColonna {
    Intero16,     // -32768..32767
    Intero32,     // -2147483648..2147483647: vnums, zone numbers, counts, money
    InsiemeFlag,  // a 32-bit flag set: 0..4294967295 (see IntervalloColonna)
};

struct IntervalloColonna {
    TipoColonna tipo = TipoColonna::Intero32;
    qint64 minimo = 0;
    qint64 massimo = 0;
};

// The range of `tabella`.`colonna`; nullopt for text and fractional columns
// and for names that are not columns of the workspace database. A flag set
// also accepts the signed spelling of its 32 bits (-1 for every bit set),
// which world files written by other tools carry: its range starts at
// -2147483648 although messages speak of 0..4294967295.
std::optional<IntervalloColonna> IntervalloDi(QStringView tabella, QStringView colonna);

// Empty when `valore` fits the column (or the column has no whole-number
// range); otherwise the Italian message that refuses it, naming the field
// and the numbers it accepts. `nomeCampo` is the name the user knows the
// field by (the label of its box); without one the message names the column
// as "Tabella.Colonna".
QString ControllaIntervallo(QStringView tabella, QStringView colonna, qint64 valore, const QString& nomeCampo = {});

}  // namespace nolk
