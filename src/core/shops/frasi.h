#pragma once

// The seven sentences a shopkeeper says. The MUD server passes each one to
// its message formatting with "%s " in front (the player's name) and, for
// the last two, the amount of coins as one more "%s": any other "%" in a
// sentence would make it read an argument that is not there.

#include <QString>
#include <QStringView>

namespace nolk {

inline constexpr int NumeroFrasiNegozio = 7;

// What the shop window calls sentence `indice` (0..6), as every refusal
// names it: "Se il negoziante non ha l'oggetto richiesto dirà", ...
QString NomeFraseNegozio(int indice);

// True for the two sentences that carry the amount (Messaggio5, Messaggio6).
bool FraseConImporto(int indice);

// The sentence with every "%d" (the amount as older files wrote it) turned
// into "%s".
QString FraseNegozio(QString testo);

// Why sentence `indice` (0..6) cannot reach the server as it stands; empty
// when it can. A doubled "%%" prints a percent sign and is always allowed;
// the last two sentences may hold one amount, "%s" (or "%d" as older files
// wrote it); every other "%" is refused.
QString DifettoFrase(int indice, QStringView testo);

}  // namespace nolk
