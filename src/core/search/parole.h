#pragma once

// The words of a builder's text as a player reads them. Colour codes take no
// room: "$c0009rosso" holds the word "rosso", and "ros$c0009so" holds it too.
// Words are compared folded, without case or accents, so "citta" and "CITTA'"
// and "città" are one word; a word is a whole run of letters and digits, so
// "sabbia" is not a word of "Sabbiella". The search index, the search, the
// replacement and the spelling check all split texts here, so a word one of
// them sees is the word the others see.

#include <QList>
#include <QString>
#include <QStringView>
#include <utility>

namespace nolk {

struct Parola {
    qsizetype inizio = 0;  // first character in the text
    qsizetype fine = 0;    // one past the last character (colour codes inside included)
    QString piegata;       // the letters without case, accents or colour codes
    friend bool operator==(const Parola&, const Parola&) = default;
};

// The characters a colour code takes at `i` ("$c00" and up to two more), or
// 0 when none starts there.
qsizetype LunghezzaCodiceColore(QStringView testo, qsizetype i);

// The words of `testo`, in order.
QList<Parola> ParoleTesto(QStringView testo);

// `parola` without case or accents ("Città" -> "citta").
QString Piega(QStringView parola);

// The text as the index holds it: its folded words joined by single blanks.
QString TestoIndicizzato(QStringView testo);

// The folded words of what the builder looks for; empty when it has none
// (only blanks, punctuation or colour codes).
QStringList ParoleCercate(QStringView testo);

// Where the folded words `cercate` stand one after the other in `parole`:
// the index of the first word of each match, matches never overlapping.
QList<qsizetype> Occorrenze(const QList<Parola>& parole, const QStringList& cercate);
// The same over a whole text: [inizio, fine) of each match, built without
// folding the words that do not start one.
QList<std::pair<qsizetype, qsizetype>> OccorrenzeNelTesto(QStringView testo, const QStringList& cercate);

}  // namespace nolk
