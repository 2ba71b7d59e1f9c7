#pragma once

// What a text must be to go into a world file and come back from it as it
// is. The export's check before writing and the import's check of what it
// reads apply these same rules, so a file the export writes is one the import
// reads, and a text the import stores is one the export writes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace nolk {

// The longest mob keyword text the MUD server reads without crashing: the
// mob editor warns, the export and the import refuse a longer one.
inline constexpr int LunghezzaMassimaNomiMob = 99;

// The longest line of a text: the readers refuse a longer line of the file
// (64 KiB) before holding it, and the line still has to carry its closing
// mark. The writers wrap texts only between words, so a line of the text
// this long would reach the file whole.
inline constexpr int LunghezzaMassimaRigaTesto = 65000;
// The longest text: no description, mudprog or extra description of a real
// world comes near it, and a reader holding an unclosed text stops here
// instead of gathering the rest of the file.
inline constexpr int LunghezzaMassimaTesto = 256 * 1024;

enum class FormaTesto {
    Riga,         // one line closed by "~" on the same line
    TestoTilde,   // lines closed by a "~"
    TestoGraffa,  // lines closed by a "}" (the "F" extra descriptions)
    Mudprog,      // ">" trigger lines up to a closing line "|"
    Parole,       // values on a line of numbers (a command letter, repop percentages)
    Righe,        // lines of a mudprog, read as they stand up to the closing "|"
};

// The reasons `testo` cannot be written in `forma`, in Italian ("contiene
// \"~\""); empty when it can. The NUL character is refused everywhere, line
// breaks everywhere but in the texts of several lines, texts longer than
// LunghezzaMassimaTesto and lines longer than LunghezzaMassimaRigaTesto
// everywhere.
QStringList DifettiTesto(QStringView testo, FormaTesto forma);

// A field of a record whose text cannot go into its world file, under the
// name the builder knows it by, and why ("contiene \"~\"").
struct DifettoCampo {
    QString campo;
    QString motivo;
    friend bool operator==(const DifettoCampo&, const DifettoCampo&) = default;
};

// The texts of each kind of record, checked field by field as the world
// files write them. The export runs these on every record before it writes a
// byte, and every window runs them before it stores the record, so a builder
// meets a refusal where he types, with the words staff would see at export.
QList<DifettoCampo> DifettiZona(const QString& nome, const QString& autore, const QString& difficolta);
QList<DifettoCampo> DifettiStanza(const QString& titolo, const QString& descrizione);
// "Uscita Nord", ...: the name of an exit in the refusals.
QString NomeUscita(qint64 direzione);
QList<DifettoCampo> DifettiUscita(qint64 direzione, const QString& descrizione, const QString& paroleChiave);
// An extra description closed by "~" or, with `graffa`, by "}".
QList<DifettoCampo> DifettiExtradescrizione(const QString& paroleChiave, const QString& testo, bool graffa);
QList<DifettoCampo> DifettiMudprog(const QString& testo);

struct TestiMob {
    QString nomi, corta, lunga, descrizione;
    bool rumoroso = false;  // only a noisy mob writes its noises
    QString vicino, lontano;
};
QList<DifettoCampo> DifettiMob(const TestiMob& t);
// Mob and object keywords that say nothing: the export refuses them and the
// readers refuse them at their line, since nobody could name the element.
bool NomiVuoti(QStringView nomi);
QList<DifettoCampo> DifettiOggetto(const QString& nomi, const QString& corta, const QString& lunga,
                                   const QString& azione);
// The seven sentences of a shop (see shops/frasi.h), named as the shop window
// names them.
QList<DifettoCampo> DifettiFrasiNegozio(const std::array<QString, 7>& frasi);

}  // namespace nolk
