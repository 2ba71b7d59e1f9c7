#pragma once

// Helpers shared by the world file writers only.

#include "store/database.h"
#include "worldfiles/export/filemondo.h"

#include <QSqlQuery>
#include <QVariant>

namespace nolk::esportazione {

// Columns are read by position in the hot loops; NULL reads as 0 or "".
inline qint64 Numero(const QSqlQuery& q, int i)
{
    return q.value(i).toLongLong();
}
inline QString Testo(const QSqlQuery& q, int i)
{
    return q.value(i).toString();
}

// Runs `sql` with the zone bound for a single-zone export; for an all-zones
// export the statement is run as `sqlTutte` without values.
inline QSqlQuery Seleziona(Database& db, const AmbitoEsportazione& ambito, const QString& sqlZona,
                           const QString& sqlTutte)
{
    if (ambito.tutteLeZone)
        return db.esegui(sqlTutte);
    return db.esegui(sqlZona, {ambito.zona});
}

// Appends " " and a number.
inline void Campo(FileMondo& f, qint64 n)
{
    f.aggiungi(u" ");
    f.aggiungi(n);
}

// A one-line field closed by "~" on the same line.
inline void RigaTilde(FileMondo& f, const QString& testo, const QString& campo)
{
    f.controllaRigaTilde(testo, campo);
    f.aggiungi(testo);
    f.aggiungi(u"~");
    f.aCapo();
}

// Writes a mudprog text, unwrapped, when there is one.
inline void Mudprog(FileMondo& f, const QString& testo)
{
    if (!testo.isEmpty())
        ScriviRiga(testo, f);
}

// The "E"/"F" block of an extra description of a room or an object.
void DescrizioneExtra(FileMondo& f, const QString& tipo, const QString& parole, const QString& testo);

}  // namespace nolk::esportazione
