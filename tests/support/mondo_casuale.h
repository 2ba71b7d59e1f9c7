#pragma once

// A random but reproducible world of any size, for round trips on many
// records and for timing the export and import on a large workspace.

#include <QString>
#include <QtGlobal>

namespace nolk::test {

struct ParametriMondoCasuale {
    quint32 seme = 1;
    int zone = 3;
    int primaZona = 10;                  // zones primaZona, primaZona + 1, ...
    int stanzePerZona = 100;             // at most 100: a zone owns 100 vnums
    int mobPerZona = 34;                 // at most 100
    int oggettiPerZona = 34;             // at most 100
    int negoziPerZona = 4;               // at most 100
    int caricamentiMobPerZona = 20;      // Zona_Mob rows, each with given/worn objects and opinions
    int caricamentiOggettiPerZona = 25;  // Zona_Obj rows, some of them containers with contents
    // The shape of the rooms: the most lines of a description (79 characters
    // at most each), the chance in percent of an exit in each of the six
    // directions, and the share in percent of rooms with extra descriptions.
    int righeDescrizione = 4;
    int uscitePercento = 35;
    int extraPercento = 25;
};

// How many rows of each table the generator wrote.
struct ConteggiMondoCasuale {
    qint64 zone = 0, stanze = 0, uscite = 0, descrizioniStanze = 0, mob = 0, oggetti = 0, descrizioniOggetti = 0,
           negozi = 0, caricamentiMob = 0, oggettiSuMob = 0, opinioni = 0, caricamentiOggetti = 0, contenuti = 0,
           porte = 0;
    // Every reset row: mob and object loads, their objects, opinions,
    // contents and door states.
    qint64 righeReset() const
    {
        return caricamentiMob + oggettiSuMob + opinioni + caricamentiOggetti + contenuti + porte;
    }
};

// Fills the workspace database at `percorsoDb` (a fresh copy of the template)
// in one transaction, with statements prepared once and reused. The same
// parameters always give the same rows. Every text is one the world files
// can carry (no "~" or line break where a field is closed by "~", only
// Windows-1252 characters), and every value is one an export and a reimport
// give back unchanged, so export -> import -> export must be byte-identical.
// Sizes of a large MUD: 300 zones of 100 rooms, 34 mobs, 34 objects and 4
// shops give 30,000 rooms, 10,200 mobs and objects, 1,200 shops and about
// 40,000 reset rows.
ConteggiMondoCasuale GeneraMondoCasuale(const QString& percorsoDb, const ParametriMondoCasuale& parametri);
ConteggiMondoCasuale GeneraMondoCasuale(const QString& percorsoDb, quint32 seme, int zone, int stanzePerZona,
                                        int mobPerZona = 34, int oggettiPerZona = 34, int negoziPerZona = 4);

}  // namespace nolk::test
