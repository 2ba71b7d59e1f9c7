#pragma once

#include <QString>

// What the zone map's figures measure (bench/mappa.cpp), in milliseconds.
struct MisureMappa {
    double zona = 0;             // one zone read and laid out, with its own connection
    double disponi = 0;          // its layout alone
    double tutte = 0;            // every zone of the world, one connection
    double tutteProcessore = 0;  // the same in processor time
    qint64 stanzeZona = 0;
    qint64 storti = 0;  // exits left bent in the whole world
};
MisureMappa MisuraMappa(const QString& percorsoDb, qint64 zona, qint64 prima, qint64 ultima);
