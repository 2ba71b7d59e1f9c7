#pragma once

// What an object's numbers mean: the assigned weight, the categories of
// rent and durability, the metal quantity steps, the four values of each
// type (captions, starting values, the "+" helpers and the sentence that
// explains them), the text of a modifier slot and the statistics figures.
// All pure: the object window and the statistics window only show them.

#include "objects/oggetti.h"

#include <QChar>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace nolk {

// ---- weight ----

// The weight an object really has, in pounds, from its type, set weight,
// weight tendency (0 normal, 1 light, 2 heavy), Val1 and Val2.
qint64 PesoAssegnato(qint64 tipo, qint64 peso, qint64 tendenza, qint64 val1, qint64 val2);
// The eight types whose weight follows the tendency.
bool TendenzaPesoUsata(qint64 tipo);
// Pounds shown as kilograms: the whole part of pounds x 0.453592.
qint64 Chilogrammi(qint64 libbre);
inline constexpr qint64 PesoMassimo = 9999;

// ---- characteristics ----

QString CategoriaAffitto(qint64 affitto);
QString CategoriaDurata(qint64 durata);
inline constexpr qint64 LivelloMassimoOggetto = 70;
// The metal quantity a typed number settles on: 5 or less gives 5, 100 or
// more 100, anything between the nearest multiple of 5.
qint64 ArrotondaQuantitaMetallo(qint64 quantita);

// ---- values by type ----

inline constexpr int NumeroTipiOggetto = 40;
inline constexpr qint64 TipoArma = 5;
inline constexpr qint64 TipoContenitore = 15;
inline constexpr qint64 TipoPortale = 35;
// Where a value names another element by its vnum (-1 being none): the key
// of a container (Val3, an object) and the destination of a portal (Val2, a
// room). The index 0..3 of that value, or nothing.
std::optional<int> ValoreConVnum(qint64 tipo, SpazioVnum spazio);

// One of the four values of a type: its caption and the value written when
// the builder chooses the type. Without a starting value the value is not
// used ("Nessuno"): its box and "+" are disabled and empty.
struct ValoreDelTipo {
    QString didascalia;
    std::optional<qint64> iniziale;
};
// The four values of a type; a code outside 0..39 uses none.
std::array<ValoreDelTipo, 4> ValoriDelTipo(qint64 tipo);

// The help the "+" beside a value offers.
struct AiutoValore {
    enum class Genere { Nessuno, Numero, Lista };
    Genere genere = Genere::Nessuno;
    qint64 minimo = 0;
    qint64 massimo = 0;
    qint64 passo = 1;
    QString aiuto;    // the number picker's help text
    QString idLista;  // the list picker's list id
};
AiutoValore AiutoDelValore(qint64 tipo, int posizione);
// True when `valore` may be stored at that place of the type: within the
// range its "+" offers, or the type's own starting value (a new wand has 0
// charges although the "+" counts from 1). Places without a number helper
// take any value their column holds.
bool ValoreAmmesso(qint64 tipo, int posizione, qint64 valore);

// The sentence under the four values, and the values as the sentence
// corrected them (a wand never has more charges left than its maximum,
// ...). The values enter as the texts of their boxes.
struct Spiegazione {
    std::array<QString, 4> valori;
    QString testo;
    // True while a light's duration is just "-": the sentence on screen
    // stays as it was, the builder is typing a negative number.
    bool invariata = false;
};
using NomeIncantesimoFn = std::function<QString(qint64)>;
// `lanciabile`: the object can be thrown (bit 15 of Wear), so a weapon's
// break percentage is explained. `separatore` is the decimal separator of
// the average damage. Without `correggi` the values are explained as they
// stand: the object window corrects them only once the builder leaves a
// box, never under his caret.
Spiegazione SpiegaValori(qint64 tipo, const std::array<QString, 4>& valori, bool lanciabile,
                         const NomeIncantesimoFn& nomeIncantesimo, QChar separatore, bool correggi = true);

// ---- modifiers ----

// The slot text ("Forza <+2>", "Resistenza: Fuoco Elettricità", ...).
// `nessunIncantesimo` follows the label of a weapon or food spell slot
// holding 0: ": Nessuno" in the object window, " - Nessuno" in the
// statistics.
QString TestoModificatore(qint64 apply, qint64 valore, const NomeIncantesimoFn& nomeIncantesimo,
                          const QString& nessunIncantesimo = QStringLiteral(": Nessuno"));

// What the modifier window shows for an apply code.
enum class CornicheModificatore { Nessuna, Valore, Conoscenza, Allineamento, Razza, Ris, Effetto1, Effetto2 };
CornicheModificatore CorniceModificatore(qint64 apply);
inline constexpr qint64 ApplyRiservato = 16;
inline constexpr qint64 ModificatoreMinimo = -1000;
inline constexpr qint64 ModificatoreMassimo = 1000;
inline constexpr int IncantesimiModificatore = 374;  // spell numbers 0..373

// ---- statistics ----

struct StatisticheOggetto {
    double armatura = 0;  // StatArmor
    double danno = 0;     // StatDanno
    double colpire = 0;   // StatColpire
    bool operator==(const StatisticheOggetto&) const = default;
};
StatisticheOggetto CalcolaStatistiche(qint64 tipo, const std::array<qint64, 4>& valori, qint64 indossabile,
                                      const std::array<Modificatore, NumeroSlotModificatori>& modificatori);

}  // namespace nolk
