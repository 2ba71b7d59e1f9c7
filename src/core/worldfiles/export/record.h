#pragma once

// What the writers of the room, mob, object and shop files refuse in one
// record, as functions over the row they read. The writers call them before
// they write a record, and the zone check calls them on the rows it reads
// itself (check/controllo.cpp), so the check refuses exactly what the export
// refuses, by the same code, without building the files.
//
// Each function takes a row of a statement whose first columns are the
// table's column list below, in that order (a reader may add columns after
// them), and the LimitiNumerici of that statement; it reports into `f`
// against the record `f` is on.

#include "store/database.h"
#include "worldfiles/export/scrittura.h"

#include <QString>
#include <vector>

namespace nolk {

// The columns each writer reads, in the order the functions below expect.
extern const QString ColonneFileStanze;   // Room
extern const QString ColonneFileUscite;   // RoomExit
extern const QString ColonneFileMob;      // Mob
extern const QString ColonneFileOggetti;  // Obj
extern const QString ColonneFileNegozi;   // Shop
extern const QString ColonneFileExtra;    // RoomDescr and ObjDescr

namespace esportazione {

// The whole-number columns of a statement's result, each with the range of
// the column it comes from, looked up once per statement: every row the
// writers read is checked against the same table the windows' saves and the
// import use, so no value the import would refuse is written. Only the first
// `colonne` columns are checked when given: the writer's own.
class LimitiNumerici {
public:
    explicit LimitiNumerici(const Query& q, int colonne = -1);
    // Reports every value of the current row outside its column's range
    // against the record the file is writing, and keeps the values it read
    // for n().
    void controlla(const Query& q, FileMondo& f) const
    {
        for (const Voce& v : voci_) {
            const qint64 n = q.intero(v.colonna);
            letti_[static_cast<size_t>(v.colonna)] = n;
            if (n < v.minimo || n > v.massimo)
                segnala(v, n, f);
        }
    }
    // Column `i` of the row last checked: read once for the check and for
    // the writer.
    qint64 n(const Query& q, int i) const
    {
        return controllata_[static_cast<size_t>(i)] ? letti_[static_cast<size_t>(i)] : q.intero(i);
    }

private:
    struct Voce {
        int colonna;
        qint64 minimo, massimo;
        QString tabella, nome;
    };
    static void segnala(const Voce& v, qint64 valore, FileMondo& f);
    std::vector<Voce> voci_;
    std::vector<char> controllata_;
    mutable std::vector<qint64> letti_;
};

// A room row (ColonneFileStanze): its numbers, texts, teleport and mudprog.
void RegoleStanza(const Query& r, const LimitiNumerici& limiti, FileMondo& f);
// An exit row (ColonneFileUscite), reported against its room.
void RegoleUscita(const Query& q, const LimitiNumerici& limiti, FileMondo& f);
// An extra description (the columns of ColonneFileExtra but its vnum),
// against its room or object.
void RegoleExtra(const QString& paroleChiave, const QString& testo, const QString& tipo, FileMondo& f);
// A mob row (ColonneFileMob).
void RegoleMob(const Query& q, const LimitiNumerici& limiti, FileMondo& f);
// An object row (ColonneFileOggetti).
void RegoleOggetto(const Query& q, const LimitiNumerici& limiti, FileMondo& f);
// A shop row (ColonneFileNegozi): numbers and sentences. Its keeper is
// looked up by the writer, and named by the check with a code of its own.
void RegoleNegozio(const Query& q, const LimitiNumerici& limiti, FileMondo& f);

}  // namespace esportazione

}  // namespace nolk
