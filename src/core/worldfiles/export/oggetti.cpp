// The object file.

#include "vocab/liste.h"
#include "vocab/testo.h"
#include "worldfiles/export/interno.h"

#include <QHash>
#include <QVector>

namespace nolk {

using namespace esportazione;

namespace {

// Stored levels from 1 to 70 go out as they are; any other value takes its section's default, 1
// for L and 50 for W.
constexpr qint64 LivelloMassimoAmmesso = 70;
constexpr qint64 LivelloMinimoPredefinito = 1;
constexpr qint64 LivelloMassimoPredefinito = 50;
// 2^31, the first value that no longer fits a signed 32-bit number.
constexpr qint64 LimiteSegno = qint64(1) << 31;

// Livello(0, 1) gives 1, Livello(70, 1) keeps 70 and Livello(71, 50) gives 50.
qint64 Livello(qint64 valore, qint64 predefinito)
{
    return (valore <= 0 || valore > LivelloMassimoAmmesso) ? predefinito : valore;
}

// A line "lettera" and, on the next line, the value.
void Sezione(FileMondo& f, QStringView lettera, qint64 valore)
{
    ScriviRiga(lettera, f);
    f.aggiungi(valore);
    f.aCapo();
}

// Positions in ColonneFileOggetti: the five Apply columns start at 16, Mod1 at 21 and SpecProc at
// 26, so Apply1 + i and Mod1 + i read matching slots; MUDprg is 38, the last of 39 columns.
enum {
    Vnum,
    Keywords,
    Short,
    Long,
    Action,
    Type,
    Flag,
    Wear,
    Val1,
    Val2,
    Val3,
    Val4,
    Peso,
    TendenzaPeso,
    Costo,
    Affitto,
    Apply1,
    Mod1 = Apply1 + 5,
    SpecProc = Mod1 + 5,
    Param1,
    Param2,
    Param3,
    Param4,
    Sex,
    LivelloMin,
    LivelloMax,
    Durata,
    Proprieta2,
    TipoMetallo,
    QuantitaMetallo,
    MUDprg
};

}  // namespace

const QString ColonneFileOggetti = QStringLiteral(
    "Vnum, Keywords, Short, Long, \"Action\", \"Type\", Flag, Wear, Val1, Val2, Val3, Val4, Peso, Tendenza_peso, "
    "Costo, Affitto, Apply1, Apply2, Apply3, Apply4, Apply5, Mod1, Mod2, Mod3, Mod4, Mod5, SpecProc, Param1, Param2, "
    "Param3, Param4, Sex, LivelloMin, LivelloMax, Durata, Proprieta2, TipoMetallo, QuantitaMetallo, MUDprg");

void esportazione::RegoleOggetto(const Query& q, const LimitiNumerici& limiti, FileMondo& f)
{
    // controlla runs first, so every limiti.n read the writer makes on this row returns the value
    // just checked.
    limiti.controlla(q, f);
    Segnala(f, DifettiOggetto(Testo(q, Keywords), Testo(q, Short), Testo(q, Long), Testo(q, Action)));
    RegoleMudprog(f, Testo(q, MUDprg));
}

// Writes one record per object in Vnum, rowid order: "#vnum", the four "~" texts, three number
// lines, the extras, then the optional A and S sections, the X, L and W sections that are always
// there, the optional T, P and M sections, and the mudprog.
void ScriviFileOggetti(Database& db, const AmbitoEsportazione& ambito, FileMondo& file)
{
    // Opened before the objects and read in step with them; ExtraInOrdine needs ascending vnums,
    // which the Vnum, rowid order below gives.
    ExtraInOrdine extra = LeggiExtraOggetti(db, ambito);

    const QString colonne = QStringLiteral("SELECT %1 FROM Obj ").arg(ColonneFileOggetti);
    Query q = Seleziona(db, ambito, colonne + QStringLiteral("WHERE Zone = ? ORDER BY Vnum, rowid"),
                        colonne + QStringLiteral("ORDER BY Vnum, rowid"));
    const LimitiNumerici limiti(q);
    while (q.next()) {
        const qint64 vnum = Numero(q, Vnum);
        file.elemento(QStringLiteral("Oggetto"), vnum);
        RegoleOggetto(q, limiti, file);
        file.aggiungi(u"#");
        file.aggiungi(vnum);
        file.aCapo();
        const QString azione = Testo(q, Action);
        RigaTilde(file, Testo(q, Keywords));
        RigaTilde(file, Testo(q, Short));
        RigaTilde(file, Testo(q, Long));
        // The "~" belongs to the action text itself: it closes its last
        // line, or stands alone when the action ends with a line break.
        ScriviTesto(azione + u'~', file);

        // Read once: it goes on the first number line and later decides whether the M line is
        // written.
        const qint64 flag = limiti.n(q, Flag);
        file.aggiungi(limiti.n(q, Type));
        Campo(file, flag);
        Campo(file, limiti.n(q, Wear));
        file.aCapo();
        file.aggiungi(limiti.n(q, Val1));
        Campo(file, limiti.n(q, Val2));
        Campo(file, limiti.n(q, Val3));
        Campo(file, limiti.n(q, Val4));
        file.aCapo();
        file.aggiungi(limiti.n(q, Peso));
        Campo(file, limiti.n(q, TendenzaPeso));
        Campo(file, limiti.n(q, Costo));
        Campo(file, limiti.n(q, Affitto));
        file.aCapo();

        // The extras come right after the three number lines, before any A section.
        extra.scrivi(file, vnum);

        // Empty modifier slots are skipped: the sections keep their order,
        // not their slot numbers.
        for (int i = 0; i < 5; ++i) {
            // With Apply1 = 0 and Apply2 = 5, a single A section is written, holding Apply2 and
            // Mod2.
            const qint64 apply = limiti.n(q, Apply1 + i);
            if (apply == 0)
                continue;
            ScriviRiga(u"A", file);
            file.aggiungi(apply);
            Campo(file, limiti.n(q, Mod1 + i));
            file.aCapo();
        }
        const qint64 procedura = limiti.n(q, SpecProc);
        // The S section and its four parameters appear only with a nonzero procedure; the
        // parameters of a zero procedure are not written.
        if (procedura != 0) {
            ScriviRiga(u"S", file);
            file.aggiungi(procedura);
            for (int i = Param1; i <= Param4; ++i)
                Campo(file, limiti.n(q, i));
            file.aCapo();
        }
        // L and W replace an out-of-range level with their default through Livello.
        Sezione(file, u"X", limiti.n(q, Sex));
        Sezione(file, u"L", Livello(limiti.n(q, LivelloMin), LivelloMinimoPredefinito));
        Sezione(file, u"W", Livello(limiti.n(q, LivelloMax), LivelloMassimoPredefinito));
        const qint64 durata = limiti.n(q, Durata);
        // T is written only for a nonzero Durata.
        if (durata != 0)
            Sezione(file, u"T", durata);
        const qint64 proprieta2 = limiti.n(q, Proprieta2);
        if (proprieta2 != 0) {
            ScriviRiga(u"P", file);
            // The server reads this set as a signed 32-bit number; a value
            // beyond that range has always gone out as " -" and its digits.
            if (proprieta2 >= LimiteSegno)
                file.aggiungi(u" -");
            file.aggiungi(proprieta2);
            file.aCapo();
        }
        // The M line follows only when Flag has BitOggettoMetallico set, whatever the metal
        // columns hold.
        if (BitImpostato(flag, BitOggettoMetallico)) {
            file.aggiungi(u"M");
            Campo(file, limiti.n(q, TipoMetallo));
            Campo(file, limiti.n(q, QuantitaMetallo));
            file.aCapo();
        }
        Mudprog(file, Testo(q, MUDprg));
    }
    file.nessunElemento();
    // An all-zones file ends with "#99999" and then "$~"; a single-zone file gets neither line.
    if (ambito.tutteLeZone) {
        ScriviRiga(u"#99999", file);
        ScriviRiga(u"$~", file);
    }
}

}  // namespace nolk
