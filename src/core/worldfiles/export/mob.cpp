// The mob file.

#include "mobs/mob.h"
#include "vocab/testo.h"
#include "worldfiles/export/interno.h"

namespace nolk {

using namespace esportazione;

namespace {
constexpr int BitEnorme = 18;  // mob properties, set 1

enum {
    Vnum,
    Keywords,
    Short,
    Long,
    Descr,
    All,
    Act1,
    Act2,
    Flag,
    Flag2,
    Res,
    Imm,
    Sus,
    Livello,
    Attacchi,
    Thac0,
    AC,
    HP,
    Gold,
    Exp,
    Ndadi,
    Fdadi,
    Bdadi,
    Race,
    Sex,
    Pos,
    DefPos,
    Rumor,
    Vicino,
    Lontano,
    Clan,
    Spec,
    Param1,
    Param2,
    Param3,
    Param4,
    MUDprg
};

// A sound: its wrapped text and a closing "~" line, an empty one included.
void Rumore(FileMondo& f, const QString& testo)
{
    ScriviTesto(testo + QStringLiteral("\r\n~"), f);
}
}  // namespace

const QString ColonneFileMob = QStringLiteral(
    "Vnum, Keywords, Short, Long, Descr, \"All\", Act1, Act2, Flag, Flag2, Res, Imm, Sus, livello, Attacchi, Thac0, "
    "AC, HP, Gold, Exp, Ndadi, Fdadi, Bdadi, Race, Sex, Pos, DefPos, Rumor, Vicino, Lontano, Clan, Spec, Param1, "
    "Param2, Param3, Param4, MUDprg");

namespace {
TestiMob Testi(const Query& q, const LimitiNumerici& limiti)
{
    return {Testo(q, Keywords),      Testo(q, Short),  Testo(q, Long),   Testo(q, Descr),
            limiti.n(q, Rumor) == 1, Testo(q, Vicino), Testo(q, Lontano)};
}

// Resistances are written with the sex moved up by 3 (see the writer).
bool ConResistenze(const Query& q, const LimitiNumerici& limiti)
{
    return limiti.n(q, Res) != 0 || limiti.n(q, Imm) != 0 || limiti.n(q, Sus) != 0 || limiti.n(q, Sex) > 2;
}
}  // namespace

void esportazione::RegoleMob(const Query& q, const LimitiNumerici& limiti, FileMondo& f)
{
    limiti.controlla(q, f);
    Segnala(f, DifettiMob(Testi(q, limiti)));
    // A negative sex cannot carry the mark of the resistances.
    const qint64 sesso = limiti.n(q, Sex);
    if (ConResistenze(q, limiti) && sesso < 0)
        f.segnala(QStringLiteral("Sesso"),
                  QStringLiteral("il valore %1 non si puo' scrivere insieme alle resistenze").arg(sesso));
    RegoleMudprog(f, Testo(q, MUDprg));
}

void ScriviFileMob(Database& db, const AmbitoEsportazione& ambito, FileMondo& file)
{
    const QString colonne = QStringLiteral("SELECT %1 FROM Mob ").arg(ColonneFileMob);
    Query q = Seleziona(db, ambito, colonne + QStringLiteral("WHERE Zona = ? ORDER BY Vnum, rowid"),
                        colonne + QStringLiteral("ORDER BY Vnum, rowid"));
    const LimitiNumerici limiti(q);
    while (q.next()) {
        const qint64 vnum = Numero(q, Vnum);
        file.elemento(QStringLiteral("Mob"), vnum);
        RegoleMob(q, limiti, file);
        file.aggiungi(u"#");
        file.aggiungi(vnum);
        file.aCapo();
        const TestiMob testi = Testi(q, limiti);
        const bool rumoroso = testi.rumoroso;
        RigaTilde(file, testi.nomi);
        RigaTilde(file, testi.corta);
        // The long description goes out unwrapped and may span lines of its
        // own.
        ScriviRiga(testi.lunga, file);
        ScriviRiga(u"~", file);
        const QString& descr = testi.descrizione;
        ScriviTesto(descr, file);
        ScriviRiga(u"~", file);

        // Behaviour line.
        const qint64 procedura = limiti.n(q, Spec);
        const qint64 act1 = limiti.n(q, Act1);
        const qint64 attacchi = limiti.n(q, Attacchi);
        // The long form also when Act1 is -1 (every flag in its signed
        // spelling), which the reader would take for the form's mark.
        const bool conProcedura = procedura != 0 || act1 == -1;
        if (conProcedura)
            file.aggiungi(u"-1 ");
        file.aggiungi(act1);
        Campo(file, limiti.n(q, Flag));
        Campo(file, limiti.n(q, All));
        if (conProcedura)
            Campo(file, procedura);
        // The kind letter: sounds win over "Enorme"; a plain mob with fewer
        // than two attacks is the single letter N.
        const bool enorme = BitImpostato(act1, BitEnorme);
        if (rumoroso || enorme || attacchi >= 2) {
            file.aggiungi(rumoroso ? u" L" : enorme ? u" B" : u" A");
            Campo(file, attacchi >= 2 ? attacchi : 1);
        } else {
            file.aggiungi(u" N");
        }
        file.aCapo();

        // Combat line.
        const qint64 clan = limiti.n(q, Clan);
        const qint64 act2 = limiti.n(q, Act2);
        // The long form also for a level of -1, the form's own mark.
        if (clan != 0 || act2 != 0 || limiti.n(q, Livello) == -1) {
            file.aggiungi(u"-1");
            Campo(file, limiti.n(q, Livello));
            Campo(file, act2);
            Campo(file, clan);
        } else {
            file.aggiungi(limiti.n(q, Livello));
        }
        Campo(file, limiti.n(q, Thac0));
        Campo(file, limiti.n(q, AC));
        Campo(file, limiti.n(q, HP));
        Campo(file, limiti.n(q, Ndadi));
        file.aggiungi(u"d");
        file.aggiungi(limiti.n(q, Fdadi));
        file.aggiungi(u"+");
        file.aggiungi(limiti.n(q, Bdadi));
        file.aCapo();

        // Treasure line.
        const qint64 flag2 = limiti.n(q, Flag2);
        file.aggiungi(flag2 == 0 ? u"-1" : u"-2");
        Campo(file, limiti.n(q, Gold));
        Campo(file, limiti.n(q, Exp));
        Campo(file, limiti.n(q, Race));
        if (flag2 != 0)
            Campo(file, flag2);
        file.aCapo();

        // Special procedure parameters.
        const qint64 param[4] = {limiti.n(q, Param1), limiti.n(q, Param2), limiti.n(q, Param3), limiti.n(q, Param4)};
        if (procedura != 0 && (param[0] != 0 || param[1] != 0 || param[2] != 0 || param[3] != 0)) {
            file.aggiungi(u"-1");
            for (qint64 p : param)
                Campo(file, p);
            file.aCapo();
        }

        // Position line; a sex of 3 or more tells the reader that the three
        // resistance sets follow. They are written whenever one of them is
        // set: a set imported in its signed form (-1 for every damage kind)
        // would otherwise make the sum look empty and be dropped. For the
        // sets the editor stores, never negative, this is the same as a
        // positive sum.
        const qint64 res = limiti.n(q, Res), imm = limiti.n(q, Imm), sus = limiti.n(q, Sus);
        // A sex above 2 also takes the long form, or the reader would take it
        // for the mark of resistances that are not there. A negative sex
        // cannot carry the mark at all.
        const qint64 sesso = limiti.n(q, Sex);
        file.aggiungi(limiti.n(q, Pos));
        Campo(file, limiti.n(q, DefPos));
        if (ConResistenze(q, limiti)) {
            Campo(file, sesso + 3);
            Campo(file, res);
            Campo(file, imm);
            Campo(file, sus);
        } else {
            Campo(file, sesso);
        }
        file.aCapo();

        if (rumoroso) {
            Rumore(file, testi.vicino);
            Rumore(file, testi.lontano);
        }
        Mudprog(file, Testo(q, MUDprg));
    }
    file.nessunElemento();
    if (ambito.tutteLeZone)
        ScriviRiga(u"$~", file);
}

}  // namespace nolk
