#pragma once

#include "store/modello.h"

#include <QString>

namespace nolk {

// The application-wide settings: the one piece of shared mutable state of the
// program, read and written by name by every window.
struct Impostazioni {
    bool VersioneImmortali = false;
    qint64 ZonaCorrente = 0;
    qint64 ZonaImportata = -1;
    bool TerminaAllaChiusura = true;
    bool ElementoSalvato = false;
    bool CorrezioneInCorso = false;
    QString PercorsoDB;
    QString PercorsoDBTmp;
    QString PercorsoDBVuoto;
    QString PercorsoDBVuotoTmp;
    QString CartellaProgramma;

    // Start-up values, with the four database paths built from the folder
    // that holds the program.
    void reimposta(const QString& cartellaProgramma, bool immortali);
};

Impostazioni& impostazioni();

// The product name and the labels that depend on the edition.
inline const QString NomeProdotto = QStringLiteral("Nolk Editor");

}  // namespace nolk
