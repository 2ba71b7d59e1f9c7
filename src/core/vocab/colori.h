#pragma once

// The MUD's colour codes inside descriptive texts: "$c00" followed by two
// characters read as a number 0..15, which paints what follows until the
// next code. The colour screen shows a coded text as coloured runs and turns
// the runs back into codes; both directions live here, free of widgets, so
// that a round trip can be checked on its own.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace nolk {

// The sixteen colours of the codes, index = code, as 0xRRGGBB.
inline constexpr std::array<quint32, 16> PaletteColori{0x000000, 0x800000, 0x008000, 0xFF8000, 0x000080, 0xFF00FF,
                                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                       0x0000FF, 0xFFC0FF, 0x00FFFF, 0xFFFFFF};
// The colour of text before any code, and of what the builder types.
inline constexpr int ColorePredefinito = 7;

// The code of colour i: "$c0000" .. "$c0015".
QString CodiceColore(int indice);
// The first palette entry with exactly that colour; -1 when none has it.
int IndiceColore(quint32 rgb);

// A run of text in one colour. Line breaks are "\n" inside the text.
struct Tratto {
    QString testo;
    quint32 rgb = PaletteColori[ColorePredefinito];
    bool operator==(const Tratto&) const = default;
};

struct TestoColorato {
    // Adjacent runs of one colour are merged. A text ending in a code that
    // changes the colour ends with an empty run of that colour, so that
    // the code survives the way back.
    QList<Tratto> tratti;
    // Codes whose number is outside 0..15: they painted in colour 7.
    int codiciErrati = 0;
};

// Coded text to runs. CR LF, a lone CR and a lone LF are each one line
// break. A code's two characters are read as a number the way a number box
// is ("ab" is 0, so letters paint in black); a "$" that does not start
// "$c00" is plain text.
TestoColorato CodiciInColori(const QString& codificato);

// Runs to coded text, with CR LF line breaks. A code is written before the
// first character whose colour differs from the last coded one (colour 7 at
// the start); line breaks carry no code; a colour outside the palette gets
// no code. A trailing "$c0000" is dropped.
QString ColoriInCodici(const QList<Tratto>& tratti);

// The colour codes of a text whose two characters are not "00" to "15", as
// written ("$c0019", "$c00ab", "$c001" at the end of the text). The colour
// screen paints them somehow; the MUD does not know them.
QStringList CodiciColoreErrati(const QString& codificato);

// True when the text leaves the colour set to anything but the default
// light grey: the MUD goes on painting whatever it prints next in it.
bool ColoreAperto(const QString& codificato);
// The text with the default colour's code added after its last visible
// character (before the line breaks it ends with), which closes it. A code
// cut short at the end is replaced by it.
QString ChiudiColore(const QString& codificato);

// The length of a line as the MUD prints it: colour codes take no room.
qsizetype LunghezzaVisibile(QStringView riga);

}  // namespace nolk
