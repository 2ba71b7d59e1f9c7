#pragma once

// The texts the program writes into a new area, room, mob or object so that
// its boxes are not empty. They stand for "not written yet": the zone check
// warns about any still there.

#include <QString>

namespace nolk {

inline const QString SegnapostoTitoloStanza = QStringLiteral("Inserire il titolo");
inline const QString SegnapostoDescrizioneStanza =
    QStringLiteral("   In questo spazio va inserita la descrizione della stanza.");

inline const QString SegnapostoAutoreArea = QStringLiteral("Inserisci il tuo nome");
inline const QString SegnapostoEmailArea = QStringLiteral("Non consegnare l'area senza email!");
inline const QString SegnapostoDifficoltaArea = QStringLiteral("Imposta la difficolta' media");

inline const QString SegnapostoNomiMob = QStringLiteral("mob");
inline const QString SegnapostoCortaMob = QStringLiteral("un semplice mob");
inline const QString SegnapostoLungaMob = QStringLiteral("Vedi un mob che attende di essere impostato.");
inline const QString SegnapostoDescrizioneMob = QStringLiteral("E' un povero mob ancora non definito.\r\n");

inline const QString SegnapostoNomiOggetto = QStringLiteral("oggetto");
inline const QString SegnapostoCortaOggetto = QStringLiteral("un semplice oggetto");
inline const QString SegnapostoLungaOggetto =
    QStringLiteral("A pochi passi da te si trova un oggetto che attende di essere impostato.");

}  // namespace nolk
