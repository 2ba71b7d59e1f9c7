#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace nolk {

class FinestraEditor;
class frmStanze;
class frmZona;
enum class Modulo;
enum class SpazioVnum;
enum class TipoRilievo;

// The size an editor window is given when it is loaded, on a screen with
// room for it; a smaller screen gets a smaller window (DimensionaPerSchermo).
inline constexpr int LarghezzaEditor = 832;
inline constexpr int AltezzaEditor = 582;

// Loads the editor windows and shows the first one. While the workspace
// database holds no zone it asks for a new area first, again and again;
// returns false when the user leaves the program from that dialog. `avviso`,
// when given, is a notice for the first window that shows (a new workspace
// holds no zone, so that is the new area dialog's first showing).
bool ApriEditor(const QString& avviso = {});

// Destroys the editor windows. Runs by itself when the application object
// is destroyed, so that no window outlives it; tests may call it earlier.
void ChiudiEditor();

// The editor window of a module while the editor windows are loaded, else
// nullptr (also for a module whose window this build does not have).
FinestraEditor* Finestra(Modulo modulo);
frmZona* FinestraZona();
frmStanze* FinestraStanze();

// Moves from the window `da` to the window of `a`: `da` may keep the builder
// (PrimaDiLasciare), else it hides, the target refreshes for the current
// zone (Richiama), takes the size and place of `da` and shows.
void PassaA(FinestraEditor* da, Modulo a);

// After the workspace database was replaced (a workspace file opened, the
// reset, an import confirmed): every editor window forgets what it showed
// without storing it and reads the new database; `mostra` then takes the
// place of `da` (which hides) on screen.
void DopoSostituzioneDatabase(FinestraEditor* da, Modulo mostra);

// After `da` changed the vnum of an element to `nuovo`, or deleted it (no
// `nuovo`): `da` and then every other editor window follow the change in
// their controls (SeguiRiferimento), so that none of them stores the old
// number again.
void AnnunciaRiferimento(FinestraEditor* da, SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo);

// Shows the element `vnum` of `modulo` (a zone's number for the zone
// editor) in its editor window, for the tools that list elements (the zone
// check, the map, the search): the window on screen may keep the builder
// (PrimaDiLasciare), the target stores the element it shows and moves to
// this one, which makes its zone the current zone, then takes the place of
// the window on screen. An exit, an extra description or a reset row is
// shown through its room. When the element is no longer in the workspace
// the builder is told so. False when nothing moved.
bool MostraElemento(Modulo modulo, qint64 vnum);
// The same for the kind of element a finding or a difference names.
bool MostraElemento(TipoRilievo tipo, qint64 vnum);

// After an undo or a redo changed the workspace: every editor window
// forgets what it showed without storing it (its typed edits were asked
// about before) and reads the database as it now is; the window of `modulo`
// then shows `vnum` (a zone's number for the zone editor), the element the
// action touched, and takes the place of `da`. Without a module `da` stays.
void MostraDopoCronologia(FinestraEditor* da, std::optional<Modulo> modulo, qint64 vnum);

// Ends the program at once: nothing is asked and nothing is saved.
void TerminaProgramma();

// Ends the program the way the builder does (the close box, File > Esci):
// every editor window first stores what it shows, `da` first, as moving to
// another element would. When one refuses, that window is shown and the
// program goes on; false then.
bool ChiudiProgramma(FinestraEditor* da);

// The save command shared by the editor windows: runs the window's own save
// and, when the element was stored and `conferma` is set, tells the user so
// under the title "Salvataggio " + the element name ("zona", "stanza", ...).
// A save that did not store the element reports its own reason.
void ComandoSalva(QWidget* finestra, const std::function<void()>& salvaElemento, const QString& nomeElemento,
                  bool conferma = true);

// Reports a failed action (a DbError or any other exception that reached
// the window's boundary). The action's transaction is already rolled back.
void SegnalaErrore(QWidget* padre, const std::exception& errore);

}  // namespace nolk
