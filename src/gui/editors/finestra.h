#pragma once

#include <QMainWindow>
#include <QString>
#include <optional>

namespace nolk {

enum class SpazioVnum;

// The five editor windows, in the order the Modulo menu lists them.
enum class Modulo { Stanze, Mob, Oggetti, Negozi, Zona };
inline constexpr int NumeroModuli = 5;

// What the room, mob, object, shop and zone editors have in common: the
// caption, the close box that ends the program, and the operations that the
// shared menu bar runs on whichever window it came from. The shell builds
// the menu bar and gives it to every window; a window overrides only the
// operations it offers (the menu keeps the others disabled in it).
class FinestraEditor : public QMainWindow {
    Q_OBJECT
public:
    FinestraEditor(Modulo modulo, QWidget* parent);

    Modulo modulo() const { return modulo_; }
    // The name of the element the window edits, as the save command's
    // title gives it: "stanza", "mob", "oggetto", "negozio", "zona".
    QString NomeElemento() const;
    static QString NomeElemento(Modulo modulo);

    // The Elemento menu. Each does what the window's own button or label
    // does (cmdNuovo, cmdMudprog, cmdProceduraSpeciale, lblNota, ...).
    virtual void NuovoElemento() = 0;
    virtual void DuplicaElemento() {}
    // Stores the element on screen; raises ElementoSalvato when it was
    // stored, and reports itself why not.
    virtual void SalvaElemento() = 0;
    virtual void EliminaElemento() = 0;
    virtual void RinumeraZona() {}
    virtual void InserisciMudprog() {}
    virtual void AssociaProceduraSpeciale() {}
    virtual void AggiungiNota() {}

    // Runs before a switch shows the window: stores what it showed and
    // shows the current zone (RichiamaROOM, RichiamaMOB, RichiamaOBJ,
    // RichiamaShop). The zone editor keeps what it showed.
    virtual void Richiama() {}
    // Runs after the workspace database was replaced (a workspace file
    // opened, the reset, an import confirmed): forgets what the controls
    // hold without storing it and shows the new database.
    virtual void Ricarica() = 0;
    // An element changed its vnum to `nuovo`, or was deleted (no `nuovo`),
    // and the database already holds every reference to it that way: the
    // window rewrites the references its controls hold as well (a shop's
    // keeper, a portal's room), so that its next save does not bring the
    // old number back, and reads its lists again.
    virtual void SeguiRiferimento(SpazioVnum spazio, qint64 vecchio, std::optional<qint64> nuovo);

    // Before the builder leaves the window for another module: false keeps
    // him here. The editors of elements keep what they show (their
    // Richiama stores it when he comes back); the zone editor asks about
    // typed edits.
    virtual bool PrimaDiLasciare() { return true; }
    // Before the program ends: stores the element on screen as moving to
    // another element would, so closing never drops typed edits. False when
    // the store was refused (the window has said why): the program stays.
    virtual bool PrimaDiUscire() { return true; }

    // Shows the element with the key `vnum` (for the zone editor, a zone's
    // number) as a builder browsing to it would: the element on screen is
    // stored first and the element's zone becomes the current one. False,
    // with nothing moved, when that store was refused or the element is not
    // in the workspace.
    virtual bool VaiAElemento(qint64 vnum) = 0;

protected:
    // What the builder is told when the element on screen has gone behind
    // the window's back (deleted or renumbered elsewhere): nothing was
    // stored. The text, and the message box with it.
    QString TestoScomparso(qint64 vnum) const;
    void SegnalaScomparso(qint64 vnum);

    // Gives the window its caption, "Nolk Editor 2027" and the module's
    // suffix. Call it after setupUi, which sets the title of the .ui file.
    void ImpostaDidascalia();
    // The close box ends the program, once every window has stored what it
    // shows (ChiudiProgramma), unless the shell is closing the window itself.
    void closeEvent(QCloseEvent* evento) override;

private:
    Modulo modulo_;
};

}  // namespace nolk
