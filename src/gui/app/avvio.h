#pragma once

#include <QSize>
#include <QString>
#include <functional>

namespace nolk {

// 1 when the file exists and is not empty, 0 when it is empty or cannot be
// read, -1 for a negative length. Never throws.
int VerificaFile(const QString& percorso);

// Waits the given seconds on a monotonic clock while the interface keeps
// processing its events (a wall clock would wait forever across midnight).
void AttendiSecondi(double secondi);

// What start-up needs from the outside world, so tests can stand in for it.
struct AmbienteAvvio {
    QString cartellaProgramma;
    // The per-user data folder, for a program folder without a db/ folder
    // it can write; empty: db/ beside the program whatever it is.
    QString cartellaUtente;
    // The user's documents folder, where the file dialogs start when the
    // program folder cannot be written.
    QString cartellaDocumenti;
    bool immortali = false;
    // Size of the screen in pixels; an empty size means "ask the screen".
    QSize schermo;
    double secondiSplash = 2.0;
};

// Runs the start-up steps. Returns the exit code when the program must end
// at once (a refusal or a failure) or -1 when the editor is up and the event
// loop must run.
int Avvia(const AmbienteAvvio& ambiente);

// Releases what start-up holds for the whole run (the single-instance lock).
void ChiudiAvvio();

}  // namespace nolk
