#pragma once

#include "resets/caricamenti.h"

#include <QColor>
#include <array>
#include <functional>

class QLineEdit;
class QRadioButton;
class QDialog;
class QWidget;

namespace nolk {

class Database;

// The colours the placement screens share: a stored load or a filled slot
// is light green, a missing one light red; their lists are light yellow.
inline const QColor ColoreFatto(0xC0, 0xFF, 0xC0);
inline const QColor ColoreMancante(0xFF, 0xC0, 0xC0);
inline const QColor ColoreElenchi(0xFF, 0xFF, 0xC0);

void ColoraSfondo(QWidget* w, const QColor& colore);

// The zone whose objects and mobs a load may pick: every zone in the staff
// edition, the current zone in the builder edition.
std::optional<qint64> ZonaOggettiOfferti();

// The deletion every placement screen ends with: asks the question
// `domanda` builds from the database (Yes/No, No chosen), deletes in one
// action and closes the screen. False, with the screen open, when the
// builder says no or the deletion fails.
bool EliminaEChiudi(QDialog* finestra, const std::function<QString(Database&)>& domanda, const QString& titolo,
                    const std::function<void(Database&)>& elimina);

// The repop choice of an object load: the two exclusive options, the
// maximum box and the 24 percentage boxes, found in a form by their names
// (optClassico, optPercentuale, fraClassico, fraPercentuale, TxtMax,
// TxtPrcnt_0..23).
class CaselleRepop {
public:
    // `tabella` is the table whose Max the box stores (Zona_Obj or
    // Zona_Obj_Cmd): the box takes what that column holds.
    void Trova(QWidget* finestra, const QString& tabella);
    void Mostra(const Repop& r);
    // Refuses, naming the box, a maximum that is not a whole number its
    // column holds or a percentage that is not a number from 0 to 100
    // ("12,5" and "12.5" are both numbers); true when all may be stored.
    bool Controlla(QWidget* finestra, const QString& nonSalvato) const;
    // The rule on screen; the percentage boxes are rewritten with what will
    // be stored, so the builder sees the numbers as the MUD reads them.
    Repop Leggi();

private:
    void scelto();

    QRadioButton* classico_ = nullptr;
    QRadioButton* percentuale_ = nullptr;
    QWidget* fraClassico_ = nullptr;
    QWidget* fraPercentuale_ = nullptr;
    QLineEdit* massimo_ = nullptr;
    QString tabella_;
    std::array<QLineEdit*, NumeroPercentuali> caselle_{};
};

}  // namespace nolk
