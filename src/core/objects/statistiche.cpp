/*
 * Filters and orders every row of table Obj for the object statistics window, and gathers the
 * points of its chart. CercaOggetti reads all rows in one query and drops those PassaFiltri
 * rejects. It then works out one sort key per row from the chosen order and sorts the rows. The
 * armour, damage and to-hit keys come from CalcolaStatistiche, fed with the row's four values, its
 * Wear and its modifier slots. PuntiOggetti runs the same computation for the chart, keeping only
 * the first stored row of each vnum and only the requested types. Neither function writes to the
 * database.
 */
#include "objects/statistiche.h"

#include "objects/valori.h"
#include "store/ricerche.h"
#include "vocab/testo.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace nolk {

namespace {

// The "Non indossabile" bit of each class in Flag, in the order of the
// class list after "TUTTE"; the necromancer's lives in Proprieta2.
constexpr int BitClassi[] = {12, 13, 14, 15, 22, 23, 24, 25, 26, 27};
// The necromancer is entry 11, the last of ClassiStatistiche, so its ban bit is read from
// Proprieta2 instead of from BitClassi.
constexpr int ClasseNecromante = 11;
constexpr int BitNecromante = 0;  // in Proprieta2
// When this Flag bit is set, PassaFiltri ignores a class ban bit; the barbarian check on BitMagico
// still applies.
constexpr int BitClasseUnica = 28;
constexpr int ClasseBarbaro = 5;
// Flag bit that rejects an object under the barbarian filter, even when BitClasseUnica is set.
constexpr int BitMagico = 6;
// "Non indossabile" for good, neutral and evil, in the order of the
// alignment list after "TUTTI".
constexpr int BitAllineamenti[] = {9, 11, 10};

}  // namespace

// Index 0 passes every class; indexes 1 to 10 map to BitClassi[index - 1] and 11 to the
// necromancer bit, so this order must follow BitClassi.
QStringList ClassiStatistiche()
{
    return {QStringLiteral("TUTTE"),  QStringLiteral("Chierico"),  QStringLiteral("Mago"),
            QStringLiteral("Ladro"),  QStringLiteral("Guerriero"), QStringLiteral("Barbaro"),
            QStringLiteral("Ranger"), QStringLiteral("Paladino"),  QStringLiteral("Psionico"),
            QStringLiteral("Monaco"), QStringLiteral("Druido"),    QStringLiteral("Necromante")};
}

// Indexes 1 to 3 map to BitAllineamenti[index - 1].
QStringList AllineamentiStatistiche()
{
    return {QStringLiteral("TUTTI"), QStringLiteral("Buono"), QStringLiteral("Neutrale"), QStringLiteral("Malvagio")};
}

// Entries sit in the same order as the enumerators of OrdineStatistiche, so each index matches the
// enumerator at the same position.
QStringList OrdiniStatistiche()
{
    return {QStringLiteral("Vnum"),
            QStringLiteral("Armatura"),
            QStringLiteral("Danno"),
            QStringLiteral("Colpire"),
            QStringLiteral("Valore monetario"),
            QStringLiteral("Affitto"),
            QStringLiteral("Livello"),
            QStringLiteral("Durata"),
            QStringLiteral("Peso"),
            QStringLiteral("Procedura speciale")};
}

// A filter at 0 lets every object through. Example: classe 2 tests Flag bit 13, so an object with
// bit 13 set and bit 28 clear is rejected, while with bit 28 set it passes.
bool PassaFiltri(const FiltriStatistiche& f, qint64 tipo, qint64 flag, qint64 flag2, qint64 indossabile)
{
    if (f.classe > 0) {
        const bool unica = BitImpostato(flag, BitClasseUnica);
        bool vietata = false;
        // A class index above 11 finds no ban bit and leaves vietata false.
        if (f.classe == ClasseNecromante)
            vietata = BitImpostato(flag2, BitNecromante);
        else if (f.classe < ClasseNecromante)
            vietata = BitImpostato(flag, BitClassi[f.classe - 1]);
        if (vietata && !unica)
            return false;
        if (f.classe == ClasseBarbaro && BitImpostato(flag, BitMagico))
            return false;
    }
    // An alignment index above 3 is not checked at all.
    if (f.allineamento > 0 && f.allineamento <= 3 && BitImpostato(flag, BitAllineamenti[f.allineamento - 1]))
        return false;
    // Position and property entries are one-based over bits: posizione 4 requires Wear bit 3,
    // proprieta1 1 requires Flag bit 0.
    if (f.posizione > 0 && !BitImpostato(indossabile, f.posizione - 1))
        return false;
    if (f.proprieta1 > 0 && !BitImpostato(flag, f.proprieta1 - 1))
        return false;
    if (f.proprieta2 > 0 && !BitImpostato(flag2, f.proprieta2 - 1))
        return false;
    // Type entry n keeps only type n - 1, so entry 1 keeps type 0.
    if (f.tipo > 0 && tipo != f.tipo - 1)
        return false;
    return true;
}

QList<OggettoTrovato> CercaOggetti(Database& db, const FiltriStatistiche& filtri)
{
    struct Riga {
        qint64 vnum;
        QString corta;
        double chiave;
    };
    std::vector<Riga> righe;
    // The column indexes read below follow this SELECT list: 2 to 5 for the filters, 6 to 9 the
    // values, 10 to 14 the plain orders, 15 to 24 the apply/mod pairs, 25 and 26 the levels. Any
    // change here must move them too.
    Query q = db.esegui(
        QStringLiteral("SELECT Vnum, Short, Type, Flag, Proprieta2, Wear, Val1, Val2, Val3, Val4, Costo, Affitto, "
                       "Durata, Peso, SpecProc, Apply1, Mod1, Apply2, Mod2, Apply3, Mod3, Apply4, Mod4, Apply5, Mod5, "
                       "LivelloMin, LivelloMax FROM Obj"));
    while (q.next()) {
        const qint64 tipo = q.intero(2);
        const qint64 flag = q.intero(3);
        const qint64 flag2 = q.intero(4);
        const qint64 indossabile = q.intero(5);
        if (!PassaFiltri(filtri, tipo, flag, flag2, indossabile))
            continue;
        // The key stays 0 under the vnum order, where the comparator ignores it.
        Riga r{q.intero(0), q.testo(1), 0};
        switch (filtri.ordine) {
            case OrdineStatistiche::Vnum:
                break;
            case OrdineStatistiche::Armatura:
            case OrdineStatistiche::Danno:
            case OrdineStatistiche::Colpire: {
                // Slot i reads Apply at column 15 + 2i and Mod at 16 + 2i: slot 0 uses columns 15
                // and 16, slot 4 uses 23 and 24.
                std::array<Modificatore, NumeroSlotModificatori> m{};
                for (int i = 0; i < NumeroSlotModificatori; ++i)
                    m[size_t(i)] = {q.intero(15 + 2 * i), q.intero(16 + 2 * i)};
                const StatisticheOggetto s =
                    CalcolaStatistiche(tipo, {q.intero(6), q.intero(7), q.intero(8), q.intero(9)}, indossabile, m);
                r.chiave = filtri.ordine == OrdineStatistiche::Armatura ? s.armatura
                           : filtri.ordine == OrdineStatistiche::Danno  ? s.danno
                                                                        : s.colpire;
                break;
            }
            case OrdineStatistiche::Valore:
                r.chiave = double(q.intero(10));
                break;
            case OrdineStatistiche::Affitto:
                r.chiave = double(q.intero(11));
                break;
            case OrdineStatistiche::Durata:
                r.chiave = double(q.intero(12));
                break;
            case OrdineStatistiche::Peso:
                r.chiave = double(q.intero(13));
                break;
            case OrdineStatistiche::Procedura:
                r.chiave = double(q.intero(14));
                break;
            case OrdineStatistiche::Livello:
                // By the minimum level the object editor sets (the older
                // single level column is 0 for every object it made), the
                // maximum breaking ties.
                r.chiave = double(q.intero(25)) * 65536.0 + double(q.intero(26));
                break;
        }
        righe.push_back(std::move(r));
    }
    const bool perVnum = filtri.ordine == OrdineStatistiche::Vnum;
    // Descending by key, with the vnum ascending on equal keys and for the vnum order. Example:
    // keys 12, 12 and 8 on vnums 30, 7 and 5 come out as 7, 30, 5.
    std::sort(righe.begin(), righe.end(), [perVnum](const Riga& a, const Riga& b) {
        if (!perVnum && a.chiave != b.chiave)
            return a.chiave > b.chiave;
        return a.vnum < b.vnum;
    });
    QList<OggettoTrovato> trovati;
    trovati.reserve(qsizetype(righe.size()));
    for (Riga& r : righe)
        trovati.append({r.vnum, std::move(r.corta)});
    return trovati;
}

QList<PuntoOggetto> PuntiOggetti(Database& db, const QList<qint64>& tipi)
{
    QList<PuntoOggetto> punti;
    // Ordering by rowid within each vnum puts the first stored row of a duplicated vnum first,
    // which the skip below relies on.
    Query q = db.esegui(
        QStringLiteral("SELECT Vnum, Zone, Short, Type, LivelloMin, Wear, Val1, Val2, Val3, Val4, Apply1, Mod1, "
                       "Apply2, Mod2, Apply3, Mod3, Apply4, Mod4, Apply5, Mod5 FROM Obj ORDER BY Vnum, rowid"));
    // Empty before the first row, so the first vnum is never skipped.
    std::optional<qint64> precedente;
    while (q.next()) {
        const qint64 vnum = q.intero(0);
        // The vnum is recorded before the type test, so a duplicate whose first row was filtered
        // out is also skipped instead of taking its place.
        if (precedente == vnum)
            continue;
        precedente = vnum;
        const qint64 tipo = q.intero(3);
        if (!tipi.contains(tipo))
            continue;
        // Same slot layout as in CercaOggetti, shifted: Apply at column 10 + 2i, Mod at 11 + 2i.
        std::array<Modificatore, NumeroSlotModificatori> m{};
        for (int i = 0; i < NumeroSlotModificatori; ++i)
            m[size_t(i)] = {q.intero(10 + 2 * i), q.intero(11 + 2 * i)};
        const StatisticheOggetto s =
            CalcolaStatistiche(tipo, {q.intero(6), q.intero(7), q.intero(8), q.intero(9)}, q.intero(5), m);
        // The to-hit figure is computed but not carried into the point.
        punti.append({vnum, q.intero(1), q.testo(2), tipo, q.intero(4), s.armatura, s.danno});
    }
    return punti;
}

}  // namespace nolk
