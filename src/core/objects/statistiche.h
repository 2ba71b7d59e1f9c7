#pragma once

// The search of the object statistics: every object of the workspace, all
// zones, through the filters of the window and in the order it asks. The
// armour, damage and to-hit figures are worked out from each row as it is
// read, so the orders by them are always right and nothing is written.

#include "store/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nolk {

// The entries of the window's lists, in order; the first entry of each
// filter ("TUTTE", "TUTTI") lets everything through.
QStringList ClassiStatistiche();
QStringList AllineamentiStatistiche();
QStringList OrdiniStatistiche();

enum class OrdineStatistiche { Vnum, Armatura, Danno, Colpire, Valore, Affitto, Livello, Durata, Peso, Procedura };

// Each filter is the chosen entry of its list: 0 for the first ("TUTTE"),
// otherwise the class or alignment of that row, the bit (entry - 1) of
// Wear, Flag or Proprieta2, or the type (entry - 1).
struct FiltriStatistiche {
    int classe = 0;
    int allineamento = 0;
    int posizione = 0;
    int proprieta1 = 0;
    int proprieta2 = 0;
    int tipo = 0;
    OrdineStatistiche ordine = OrdineStatistiche::Vnum;
};

struct OggettoTrovato {
    qint64 vnum = 0;
    QString corta;  // Short
};

// Whether one object passes the class, alignment, position, property and
// type filters.
bool PassaFiltri(const FiltriStatistiche& f, qint64 tipo, qint64 flag, qint64 flag2, qint64 indossabile);

// The objects that pass, in the chosen order: by vnum ascending, or by the
// figure descending with the vnum breaking ties.
QList<OggettoTrovato> CercaOggetti(Database& db, const FiltriStatistiche& filtri);

// One object of the statistics chart, with the figures the statistics
// window shows for it: its minimum level and its armour and damage.
struct PuntoOggetto {
    qint64 vnum = 0;
    qint64 zona = 0;
    QString corta;
    qint64 tipo = 0;
    qint64 livello = 0;  // LivelloMin
    double armatura = 0;
    double danno = 0;
};
// The objects of the given types, by vnum; a vnum stored twice counts once.
QList<PuntoOggetto> PuntiOggetti(Database& db, const QList<qint64>& tipi);

}  // namespace nolk
