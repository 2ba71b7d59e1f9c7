#pragma once

// Helpers every editor window uses to move values between its controls and
// the records of the store: lists whose rows carry their record's key, and
// boxes that show and read numbers and texts.

#include "store/zone.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>

class QAbstractButton;
class QColor;
class QFont;
class QLabel;
class QWidget;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace nolk {

// Fills a list and puts each row's key on the row itself (Qt::UserRole).
// Signals stay quiet: the window decides which row to select and what that
// loads.
void RiempiElenco(QListWidget* lista, const QList<VoceElenco>& voci);
void SvuotaElenco(QListWidget* lista);
// Selects a row (-1: none) without the list reacting to it.
void SelezionaRiga(QListWidget* lista, int riga);
// Selects the row with that key without the list reacting; false, and no
// row selected, when no row has it.
bool SelezionaChiave(QListWidget* lista, qint64 chiave);
// The key of the selected row.
std::optional<qint64> ChiaveCorrente(const QListWidget* lista);
// The keys of every row, top to bottom.
QList<qint64> ChiaviElenco(const QListWidget* lista);

// Shows a text. The limit is for typing: a longer text stored in the
// database (an imported record, say) is shown whole, so that saving does
// not cut it.
void MostraTesto(QLineEdit* casella, const QString& testo, int limite);
void MostraNumero(QLineEdit* casella, qint64 numero);
// The leading number of a box or label; empty and non-numeric texts are 0.
// For what a box shows while the builder types (a sum, a sentence); what is
// stored is read whole by the save's check (CampiNeiLimiti).
qint64 Numero(const QLineEdit* casella);
qint64 Numero(const QLabel* etichetta);

// Makes a box take only the whole numbers `tabella`.`colonna` can hold, by
// the column range table: digits, and a leading "-" only where the range
// has negatives; a number past either end cannot be typed. An empty box, a
// lone "-" or a number below a positive minimum stay typeable: the box is
// left or saved and the save says what is wrong with them. A column with no
// range in the table leaves the box as it was.
void CasellaIntera(QLineEdit* casella, QStringView tabella, QStringView colonna);
void CasellaIntera(QLineEdit* casella, qint64 minimo, qint64 massimo);
// The same for a box that takes a fraction, with "," or "." as separator.
void CasellaDecimale(QLineEdit* casella, double minimo, double massimo);

// Paints a box or a label-button in a colour that carries meaning (a door,
// a mark), with black text that stays readable on it.
void Colora(QWidget* w, const QColor& colore);

// Makes every flat push button of `finestra` look like what it is, a label
// that acts when clicked: link-coloured and underlined. Buttons in
// `escluse` keep their own look (the coloured boxes of a window).
// The descriptions' lines are read by the MUD at their stored width: the
// boxes that edit them, their ruler and line numbers use this fixed-pitch
// font, and the ruler counts the 80 columns.
QFont FontDescrizioni();
extern const QString RighelloDescrizioni;

void MostraComeCollegamenti(QWidget* finestra, std::initializer_list<const QAbstractButton*> escluse = {});

// Applies the accent correction to what was just typed into a description
// box (three leading blanks, accented vowels as vowel and apostrophe),
// editing in place so that undo and the scroll position survive. Connected
// to the box's textChanged; a text filled in by the window is shown as it
// is, with the box's signals blocked.
void CorreggiAccentiDigitati(QPlainTextEdit* box);

}  // namespace nolk
