#pragma once

#include "store/modello.h"

#include <QString>

namespace nolk {

// Where a run finds its files. A copy that can write beside itself (the
// build folder, a portable copy) keeps everything there; an installed copy
// keeps the workspace in the user's own data folder and reads the template
// and the manuals from where they were installed.
struct Cartelle {
    QString programma;  // the folder that holds the program file
    QString db;         // the workspace, its working copies and the lock file
    QString modello;    // the empty template database
    QString manuali;    // the folder of the two PDF manuals
    QString documenti;  // where the .nolk file dialogs and the world-file choosers start
    bool perUtente = false;
};

// Everything beside the program: db/ and pdf/ in the program folder.
Cartelle CartelleAccanto(const QString& cartellaProgramma);

// Works out the folders of a run. db/ beside the program is used when it
// exists and can be written; otherwise `cartellaUtente`/db, the per-user data
// folder (unless `cartellaUtente` is empty: then db/ beside the program all
// the same, and start-up reports why it cannot be used). The template and the
// manuals are read from the program folder when they are there, else from
// share/nolk-editor beside the program's bin/ folder, where the install puts
// them. The file dialogs start in the program folder when it can be written,
// else in `documenti`.
Cartelle TrovaCartelle(const QString& cartellaProgramma, const QString& cartellaUtente, const QString& documenti);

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
    QString CartellaManuali;
    QString CartellaDocumenti;

    // Start-up values, with the four database paths built from the folder
    // that holds the program (everything beside it).
    void reimposta(const QString& cartellaProgramma, bool immortali);
    // Start-up values, with the paths taken from `cartelle`.
    void reimposta(const Cartelle& cartelle, bool immortali);
};

Impostazioni& impostazioni();

// The product name and the labels that depend on the edition.
inline const QString NomeProdotto = QStringLiteral("Nolk Editor");

}  // namespace nolk
