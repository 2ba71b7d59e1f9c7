#pragma once

// Annulla and Ripeti of the Elemento menu, and the step the Cronologia
// window takes: each moves along the workspace's history of stored actions
// (history/cronologia.h), then every editor window shows the database as it
// now is, on the element the action touched.

#include <QtGlobal>

class QAction;

namespace nolk {

class FinestraEditor;

// Undoes the newest stored action, or redoes the one undone last. When the
// element on screen holds typed edits not yet stored, the builder is asked
// "Salvare le modifiche?" first: Si stores them as a new action (and
// nothing is undone), No drops them, Annulla does nothing. A refusal (a
// conflict, nothing to undo) is told and changes nothing.
void ComandoAnnulla(FinestraEditor* finestra);
void ComandoRipeti(FinestraEditor* finestra);
// Undoes the action `id` and every newer one, as one step. True when done.
bool ComandoAnnullaFinoA(FinestraEditor* finestra, qint64 id);

// Gives the two menu items the label of what they would undo and redo
// ("Ann&ulla: Salvata la stanza 4201"), greyed when there is none: called
// when the Elemento menu opens.
void AggiornaVociCronologia(QAction* annulla, QAction* ripeti);

// While a text box has typing of its own to undo (or redo), Ctrl+Z (Ctrl+Y,
// Ctrl+Shift+Z) goes to the box as in every editor; otherwise it reaches
// the menu's Annulla (Ripeti). Installed once on the application.
void InstallaPrecedenzaTesto();

}  // namespace nolk
