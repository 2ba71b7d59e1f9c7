#pragma once

// What the mob editor and the mob statistics compute from a mob's values:
// the experience the game gives for it and its average bare-hand damage.

#include <QString>

namespace nolk {

// The experience from level and experience bonus. A negative bonus is the
// experience itself (its absolute value); a level outside 1..70 gives 0.
qint64 EsperienzaCalcolata(qint64 livello, qint64 bonus);

// The average damage of one bare-hand attack, N dice of F faces plus B, in
// the single precision the game computes it in; and of one round of
// `attacchi` attacks.
float DannoMedioAttacco(qint64 dadi, qint64 facce, qint64 bonus);
float DannoMedioRound(qint64 dadi, qint64 facce, qint64 bonus, qint64 attacchi);
// A damage in its shortest form: "10", "3.5".
QString TestoDanno(float danno);

}  // namespace nolk
