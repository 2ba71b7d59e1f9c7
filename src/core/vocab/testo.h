#pragma once

// Small pure helpers shared by many windows: the bit test of a flag word,
// the position of a single-bit value, the accent correction applied while a
// builder types a long description, and the reader that turns the text of a
// number box into a number.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace nolk {

// True when bit `bit` (0..31) of a 32-bit flag word is set. Words outside
// 0..2^32-1 are not masked but decomposed from bit 31 downward, exactly as
// the editor has always read them: a negative word has no bit set, a word of
// 2^32 or more reads as every bit set.
bool BitImpostato(qint64 parola, int bit);

// The position i (0..31) whose value 2^i equals `valore`; 32 when there is
// none (zero, a negative value, several bits, or a bit above 31).
int IndiceBit(qint64 valore);

struct TestoCorretto {
    QString testo;
    int cursore = 0;
    // True when an accented letter was replaced. The caller writes `testo`
    // back with CorrezioneInCorso raised, so that the change this causes is
    // not corrected a second time.
    bool corretto = false;
};

// The text part of the accent correction of a description box, given the
// box's text and caret position (in QString units). With `rientro` a
// non-empty text is made to begin with three blanks. Unless
// `correzioneInCorso` is set, a lower-case è, é, ò, à, ù or ì just before the
// caret becomes the vowel and an apostrophe, the way the MUD's plain-ASCII
// texts spell accents, and the caret lands after the apostrophe.
TestoCorretto CorreggiAccenti(const QString& testo, int cursore, bool rientro, bool correzioneInCorso);

// The number at the start of a box's text: leading blanks, an optional sign,
// digits, and an optional "." with more digits. Whatever follows is ignored;
// a text that does not start that way reads as 0 ("12abc" is 12, "abc" and
// "" are 0, "1.5" is 1.5, ".5" is 0.5). The decimal separator is always ".",
// whatever the user's locale.
double LeggiNumero(const QString& testo);

// The whole part of the same number, truncated toward zero ("1.9" is 1,
// "-1.9" is -1) and held to the qint64 range when the digits go beyond it.
qint64 LeggiIntero(const QString& testo);

// What a builder typed into a number box, read whole: an optional "-" and
// digits, nothing before or after them. An empty box is 0; anything else
// ("12x", "tre", "1.5", a lone "-", more digits than a qint64 holds) is no
// number at all. Unlike LeggiIntero, which reads world files and old data the
// way they were always read, a typed box is never taken for a number it only
// starts with.
std::optional<qint64> LeggiInteroDigitato(QStringView testo);

// The same for a box that takes a fraction: the decimal separator may be
// "," or "." whatever the locale ("12,5" and "12.5" are both 12.5).
std::optional<double> LeggiDecimaleDigitato(QStringView testo);

}  // namespace nolk
