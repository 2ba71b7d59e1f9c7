#pragma once

// Helpers shared by the world file writers only.

#include "store/database.h"
#include "worldfiles/export/filemondo.h"
#include "worldfiles/export/record.h"
#include "worldfiles/regole.h"

#include <QHash>
#include <QVariant>
#include <QVector>
#include <vector>

namespace nolk::esportazione {

// Columns are read by position in the hot loops; NULL reads as 0 or "".
inline qint64 Numero(const Query& q, int i)
{
    return q.intero(i);
}
inline QString Testo(const Query& q, int i)
{
    return q.testo(i);
}

// Runs `sql` with the zone bound for a single-zone export; for an all-zones
// export the statement is run as `sqlTutte` without values.
inline Query Seleziona(Database& db, const AmbitoEsportazione& ambito, const QString& sqlZona, const QString& sqlTutte)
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

// Reports the texts of the current record that cannot be written, as the
// rules of regole.h find them: the same rules, and the same words, the
// windows apply when they store the record.
inline void Segnala(FileMondo& f, const QList<DifettoCampo>& difetti)
{
    for (const DifettoCampo& d : difetti)
        f.segnala(d.campo, d.motivo);
}

// A one-line field closed by "~" on the same line; its record's check has
// already looked at it.
inline void RigaTilde(FileMondo& f, const QString& testo)
{
    f.aggiungi(testo);
    f.aggiungi(u"~");
    f.aCapo();
}

// Writes a mudprog text, unwrapped, when there is one (its record's rules
// have judged it).
inline void Mudprog(FileMondo& f, const QString& testo)
{
    if (!testo.isEmpty())
        ScriviRiga(testo, f);
}

// Reports the defects of a mudprog text, when there is one.
inline void RegoleMudprog(FileMondo& f, const QString& testo)
{
    if (!testo.isEmpty())
        Segnala(f, DifettiMudprog(testo));
}

// The extra descriptions of the rooms or of the objects of the scope, read
// in step with their owners (both go by ascending vnum), one owner's at a
// time and in stored order.
struct Extra {
    QString keywords, testo, tipo;
};
class ExtraInOrdine {
public:
    explicit ExtraInOrdine(Query q);
    // Writes the "E"/"F" blocks of `vnum`; called with ascending vnums. A
    // vnum stored twice gets the same blocks again.
    void scrivi(FileMondo& f, qint64 vnum);

private:
    Query q_;
    bool altra_ = false;
    bool primo_ = true;
    qint64 vnum_ = 0;
    QVector<Extra> gruppo_;
};
ExtraInOrdine LeggiExtraStanze(Database& db, const AmbitoEsportazione& ambito);
ExtraInOrdine LeggiExtraOggetti(Database& db, const AmbitoEsportazione& ambito);

}  // namespace nolk::esportazione
