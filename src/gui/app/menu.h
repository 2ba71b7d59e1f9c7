#pragma once

// The menu bar of the editor windows: built once here and given to each of
// the five, so that every window offers the same commands with the same
// captions, keys and separators; only which items are disabled depends on
// the window. Every command runs on the window its menu belongs to.

#include <QString>

class QWidget;

namespace nolk {

class FinestraEditor;

void InstallaMenu(FinestraEditor* finestra);

// The addresses of the community, in one place.
struct Collegamento {
    const char* voce;  // the menu caption
    const char* indirizzo;
};
extern const Collegamento CollegamentiComunita[4];

// The two manuals, in the program folder's pdf folder.
QString PercorsoManualeCostruttore();
QString PercorsoManualeMudprog();

// The File menu's commands, each on the window that gave it.
void ComandoApriFileNolk(FinestraEditor* finestra);
void ComandoSalvaFileNolk(FinestraEditor* finestra);
void ComandoResettaDatabase(FinestraEditor* finestra);
void ComandoImporta(FinestraEditor* finestra);
void ComandoEsporta(FinestraEditor* finestra);
void ComandoConfronta(FinestraEditor* finestra);
void ComandoUnisci(FinestraEditor* finestra);

// The file dialogs' filter for workspace files of this version.
QString FiltroFileNolk();

// Opens a manual with the desktop's viewer; a missing file or a viewer that
// cannot start is reported, and the editor goes on.
void ApriManuale(QWidget* padre, const QString& percorso);
// Opens a community page with the desktop's browser; a failure is reported
// and the editor goes on.
void ApriCollegamento(QWidget* padre, const QString& indirizzo);
// Starts the first of the desktop's calculators, or text editors, found on
// the PATH; when there is none the builder is told so.
void AvviaCalcolatrice(QWidget* padre);
void AvviaBloccoNote(QWidget* padre);

}  // namespace nolk
