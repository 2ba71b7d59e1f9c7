/*
 * Derives what the object editor shows beside an object's raw numbers. That covers the weight a
 * type imposes, category words for rent, duration and metal quantity, and the captions, initial
 * values and input ranges of the four type values. It also builds a sentence explaining those
 * values, the text of a modifier slot, and the armour, damage and to-hit figures. SpiegaValori
 * first runs correggiValori over the four boxes as texts, then builds the sentence with frase,
 * which pastes the boxes as typed and turns codes into names through the Vocabolario lists.
 * ValoreAmmesso combines the ranges of AiutoDelValore with the initial values of ValoriDelTipo, so
 * both tables must agree on positions. No function here touches the database.
 */
#include "objects/valori.h"

#include "vocab/liste.h"
#include "vocab/testo.h"

#include <QStringList>
#include <cmath>

namespace nolk {

// ---- weight ----

namespace {

// The three weights of a type that follows the tendency, in the order
// light, normal, heavy.
qint64 perTendenza(qint64 tendenza, qint64 leggero, qint64 normale, qint64 pesante)
{
    // Tendency 1 picks the light weight and 2 the heavy one; 0 and any other value give the normal
    // one, e.g. type 3 with tendency 7 weighs 4.
    if (tendenza == 1)
        return leggero;
    if (tendenza == 2)
        return pesante;
    return normale;
}

}  // namespace

// The position of the value that holds a vnum of the given space, or nothing; only the two
// pairings below have one.
std::optional<int> ValoreConVnum(qint64 tipo, SpazioVnum spazio)
{
    if (tipo == TipoContenitore && spazio == SpazioVnum::Oggetti)
        return 2;
    if (tipo == TipoPortale && spazio == SpazioVnum::Stanze)
        return 1;
    return std::nullopt;
}

// The stored weight counts only for types with no case. Types 2 and 16 weigh 0, types 11, 25 and
// 35 weigh PesoMassimo, and the tendency types take a fixed weight from perTendenza.
qint64 PesoAssegnato(qint64 tipo, qint64 peso, qint64 tendenza, qint64 val1, qint64 val2)
{
    switch (tipo) {
        case 2:
        case 16:
            return 0;
        case 11:
        case 25:
        case 35:
            return PesoMassimo;
        case 17:
            // Stored weight plus a third of Val2, truncated: weight 5 with Val2 10 gives 5 + 3 =
            // 8.
            return peso + val2 / 3;
        case 18:
            return perTendenza(tendenza, 0, 1, 2);
        case 21:
            return 1;
        case 24:
            return perTendenza(tendenza, 25, 50, 75);
        case 10:
        case 38:
        case 39:
            return perTendenza(tendenza, 1, 2, 3);
        case 33:
            return perTendenza(tendenza, 2, 3, 5);
        case 3:
            return perTendenza(tendenza, 2, 4, 6);
        case 4:
            return perTendenza(tendenza, 3, 6, 9);
        case 20:
            // One per thousand of Val1, never below 1: Val1 2500 gives 2, Val1 500 gives 1.
            return qMax<qint64>(1, val1 / 1000);
        default:
            return peso;
    }
}

// True for exactly the types whose PesoAssegnato case calls perTendenza, so a type added to one
// list must be added to the other.
bool TendenzaPesoUsata(qint64 tipo)
{
    switch (tipo) {
        case 3:
        case 4:
        case 10:
        case 18:
        case 24:
        case 33:
        case 38:
        case 39:
            return true;
        default:
            return false;
    }
}

// Example: 10 pounds give 4.53592, floored to 4; the floor moves negative results down, so -1
// pound gives -1.
qint64 Chilogrammi(qint64 libbre)
{
    // In whole micro-pounds, so that no rounding of the factor shows.
    return qint64(std::floor(double(libbre) * 453592.0 / 1000000.0));
}

// ---- characteristics ----

QString CategoriaAffitto(qint64 affitto)
{
    // -1 is tested first; any other negative rent falls through to "comune".
    if (affitto == -1)
        return QStringLiteral("non affittabile");
    if (affitto >= 20000)
        return QStringLiteral("leggendario");
    if (affitto >= 5000)
        return QStringLiteral("raro");
    return QStringLiteral("comune");
}

QString CategoriaDurata(qint64 durata)
{
    // Only -1 and 0 have words of their own; other negatives are below 40 and read "bassa". At the
    // edges, 40 and 80 read "medio-bassa", 81 reads "normale" and 196 "molto alta".
    if (durata == -1)
        return QStringLiteral("eterno");
    if (durata == 0)
        return QStringLiteral("non valida!");
    if (durata < 40)
        return QStringLiteral("bassa");
    if (durata <= 80)
        return QStringLiteral("medio-bassa");
    if (durata <= 120)
        return QStringLiteral("normale");
    if (durata <= 160)
        return QStringLiteral("medio-alta");
    if (durata <= 195)
        return QStringLiteral("alta");
    return QStringLiteral("molto alta");
}

// Clamped to 5..100 and rounded to the nearest multiple of 5: 12 gives 10, 13 gives 15, 3 gives 5.
qint64 ArrotondaQuantitaMetallo(qint64 quantita)
{
    if (quantita <= 5)
        return 5;
    if (quantita >= 100)
        return 100;
    // A fifth of a whole number is never exactly half-way between two
    // whole numbers, so the rounding rule for halves plays no part.
    return 5 * qint64(std::lround(double(quantita) / 5.0));
}

// ---- values by type ----

std::array<ValoreDelTipo, 4> ValoriDelTipo(qint64 tipo)
{
    using V = ValoreDelTipo;
    // A caption of "Nessuno" with no initial value marks a slot the type does not use; each v
    // entry pairs a caption with the initial value of that slot.
    const V no{QStringLiteral("Nessuno"), std::nullopt};
    auto v = [](const char* d, qint64 n) { return V{QString::fromUtf8(d), n}; };
    // Types with no case, such as 8, get four unused slots.
    switch (tipo) {
        case 1:
            return {no, no, v("Durata in ore-mud", 1), v("Stato", 0)};
        case 2:
            return {v("Livello di lancio", 1), v("Conoscenza 1", 0), v("Conoscenza 2", 0), v("Conoscenza 3", 0)};
        case 3:
        case 4:
            return {v("Livello di lancio", 1), v("Cariche massime", 0), v("Cariche residue", 0), v("Incantesimo", 0)};
        case 5:
            return {v("% rottura in lancio", 0), v("Numero di dadi", 1), v("Faccia del dado", 1),
                    v("Tipo di danno", 0)};
        case 6:
            return {v("Forza minima", 1), no, v("Gittata (n. stanze)", 1), v("Tipo danno ammesso", 0)};
        case 7:
            return {v("Perc. di rottura", 0), v("Numero di dadi", 1), v("Faccia del dado", 1), v("Tipo di danno", 0)};
        case 9:
            return {v("CA", 0), v("CA massima", 0), v("% dep. riparaz.", 0), no};
        case 10:
            return {v("Livello di lancio", 1), v("Incantesimo 1", 0), v("Incantesimo 2", 0), v("Incantesimo 3", 0)};
        case 11:
            return {v("Liquido erogato", 0), no, no, v("Stato", 0)};
        case 14:
            return {v("Attivazione", 0), v("Tipo di danno", -4), v("Potenza", 50), v("Numero di cariche", 1)};
        case 15:
            return {v("Capienza in libbre", 1), v("Stato di chisura", 0), v("Chiave (vnum)", -1), no};
        case 17:
            return {v("Capienza max", 1), v("Capienza attuale", 1), v("Liquido contenuto", 0), v("Stato", 0)};
        case 19:
            return {v("Ore-mud di sazieta'", 1), no, no, v("Stato", 0)};
        case 20:
            return {v("Quantita'", 2), no, no, no};
        case 23:
            return {v("Intervallo", 0), no, no, no};
        case 33:
            return {v("Lingua utilizzata", 0), no, no, no};
        case 34:
            return {v("Anime contenute", 1), no, no, no};
        case 35:
            return {v("Durata", 0), v("Destinazione", -1), no, no};
        case 38:
            return {v("Si applica a", 0), v("Durata", 0), v("Effetto", 0), no};
        case 39:
            return {v("Livello di lancio", 1), v("Utilizzi massimi", 0), v("Utilizzi rimanenti", 0),
                    v("Incantesimo", 0)};
        default:
            return {no, no, no, no};
    }
}

// Only numeric helps are range-checked; a list help, or any other kind, accepts every value. A
// number out of range still passes when it equals the slot's initial value. Example: type 35 slot
// 1 has the range 1..32767, yet -1, its initial value, is accepted.
bool ValoreAmmesso(qint64 tipo, int posizione, qint64 valore)
{
    const AiutoValore aiuto = AiutoDelValore(tipo, posizione);
    if (aiuto.genere != AiutoValore::Genere::Numero)
        return true;
    if (valore >= aiuto.minimo && valore <= aiuto.massimo)
        return true;
    const std::array<ValoreDelTipo, 4> valori = ValoriDelTipo(tipo);
    return posizione >= 0 && posizione < 4 && valori[size_t(posizione)].iniziale == valore;
}

// posizione counts from 0 while the cases test v, which counts from 1. A numeric help carries a
// range, a step and a hint text; the step is 1 unless given, as with 10 for coins or 15 for noise.
// A list help carries only the name of the list to offer. A slot with no case gets a default
// AiutoValore.
AiutoValore AiutoDelValore(qint64 tipo, int posizione)
{
    using G = AiutoValore::Genere;
    auto n = [](qint64 minimo, qint64 massimo, const char* aiuto, qint64 passo = 1) {
        return AiutoValore{G::Numero, minimo, massimo, passo, QString::fromUtf8(aiuto), {}};
    };
    auto l = [](const char* id) { return AiutoValore{G::Lista, 0, 0, 1, {}, QString::fromLatin1(id)}; };
    const int v = posizione + 1;
    switch (tipo) {
        case 1:
            if (v == 3)
                return n(-1, 48,
                         "La durata in ore-mud della fonte di luce. Con '0' la fonte è esaurita, con '-1' è "
                         "inesauribile (e resistente all'acqua).");
            if (v == 4)
                return n(0, 1, "Se impostato ad 1 la luce non si spegne in acqua.");
            break;
        case 2:
            if (v == 1)
                return n(1, 50, "Livello delle conoscenze della pergamena.");
            if (v == 2)
                return l("pergamena1");
            if (v == 3)
                return l("pergamena2");
            if (v == 4)
                return l("pergamena3");
            break;
        case 3:
            if (v == 1)
                return n(1, 50, "Livello di lancio dell'incantesimo della bacchetta.");
            if (v == 2)
                return n(1, 10, "Numero di cariche massime possibili nella bacchetta.");
            if (v == 3)
                return n(
                    1, 10,
                    "Numero di cariche residue nella bacchetta; deve essere inferiore od uguale al valore massimo.");
            if (v == 4)
                return l("bacchetta");
            break;
        case 4:
            if (v == 1)
                return n(1, 50, "Livello di lancio dell'incantesimo del bastone.");
            if (v == 2)
                return n(1, 10, "Numero di cariche massime possibili nel bastone.");
            if (v == 3)
                return n(1, 10,
                         "Numero di cariche residue nel bastone; deve essere inferiore od uguale al valore massimo.");
            if (v == 4)
                return l("bastone");
            break;
        case 5:
            if (v == 2)
                return n(1, 15, "Numero di dadi da tirare per il danno.");
            if (v == 3)
                return n(1, 15, "Faccia del dado da tirare.");
            if (v == 4)
                return l("arma_tipodanno");
            break;
        case 6:
            if (v == 1)
                return n(1, 20, "Forza minima richiesta per l'uso.");
            if (v == 3)
                return n(1, 10, "Gittata massima di scocco (numero di stanze).");
            if (v == 4)
                return l("armalancio_tipodanno");
            break;
        case 7:
            if (v == 1)
                return n(0, 99, "Percentuale di rottura quando arriva a bersaglio.");
            if (v == 2)
                return n(1, 15, "Numero di dadi da tirare per il danno.");
            if (v == 3)
                return n(1, 15, "Faccia del dado da tirare per il danno.");
            if (v == 4)
                return l("proiettile_tipodanno");
            break;
        case 9:
            if (v == 1)
                return n(-15, 15,
                         "La Classe Armatura effettiva. Un valore positivo e' un bonus, un valore negativo un malus.");
            if (v == 2)
                return n(1, 15,
                         "La Classe Armatura massima raggiungibile riparando l'armatura danneggiata. Un valore "
                         "positivo e' un bonus, un valore negativo un malus.");
            if (v == 3)
                return n(1, 90, "La percentuale di deperimento della classe armatura a seguito di una riparazione.");
            break;
        case 10:
            if (v == 1)
                return n(1, 50, "Livello delle conoscenze della pozione.");
            if (v == 2)
                return l("pozione1");
            if (v == 3)
                return l("pozione2");
            if (v == 4)
                return l("pozione3");
            break;
        case 11:
            if (v == 1)
                return l("fontana");
            if (v == 4)
                return n(0, 2, "Se 2 il liquido e' avvelenato.");
            break;
        case 14:
            if (v == 1)
                return l("oggetto_azionitrappola");
            if (v == 2)
                return l("oggetto_tipotrappola");
            if (v == 3)
                return n(1, 50, "Potenza della trappola, cioe' il numero di dadi da tirare per il danno.");
            if (v == 4)
                return n(1, 30, "Numero di attivazioni della trappola, prima che si disinneschi.");
            break;
        case 15:
            if (v == 1)
                return n(1, 1000, "Massimo peso in libbre inseribile nel contenitore.");
            if (v == 2)
                return l("oggetto_statocontenitore");
            if (v == 3)
                return l("lista_chiavi");
            break;
        case 17:
            if (v == 1)
                return n(1, 20, "Massimo numero di bevute disponibili.");
            if (v == 2)
                return n(1, 20,
                         "Numero di bevute residue (ancora disponibili). Attenzione: questo valore non puo' essere "
                         "maggiore nel numero massimo di bevute disponibili.");
            if (v == 3)
                return l("oggetto_tipoliquido");
            if (v == 4)
                return l("oggetto_statoliquido");
            break;
        case 19:
            if (v == 1)
                return n(1, 48, "Il numero di ore-mud per cui il cibo calma la fame.");
            if (v == 4)
                return l("cibo_stato");
            break;
        case 20:
            if (v == 1)
                return n(10, 30000, "Il numero di monete d'oro contenute nel mucchio.", 10);
            break;
        case 23:
            if (v == 1)
                return n(15, 900, "Frequenza con cui viene emesso il rumore.", 15);
            break;
        case 33:
            if (v == 1)
                return l("lingue");
            break;
        case 34:
            if (v == 1)
                return n(1, 10, "Numero di anime contenute.");
            break;
        case 35:
            if (v == 1)
                return n(1, 30, "Durata del portale prima che scompaia (in ore-mud).");
            if (v == 2)
                return n(1, 32767, "Vnum della stanza di destinazione.");
            break;
        case 38:
            if (v == 1)
                return l("applicazione_composti");
            if (v == 2)
                return n(-1, 5000, "Durata degli effetti applicati (-1 se permanente).", 50);
            if (v == 3)
                return l("effetti_composti");
            break;
        case 39:
            if (v == 1)
                return n(1, 50, "Livello di lancio dell'incantesimo rilasciato dall'unguento.");
            if (v == 2)
                return n(1, 10, "Numero di utilizzi massimi possibili dell'unguento.");
            if (v == 3)
                return n(1, 10,
                         "Numero di utilizzi rimanenti dell'unguento; deve essere inferiore od uguale al valore "
                         "massimo.");
            if (v == 4)
                return l("unguento");
            break;
        default:
            break;
    }
    return {};
}

namespace {

// Exact text match, so a box reading " 0" or "00" is treated as a spell code.
bool nessunIncantesimo(const QString& v)
{
    return v == u"-1" || v == u"0";
}

// The average of `dadi` dice of `facce` faces, with decimals only when it
// has them.
QString dannoMedio(qint64 dadi, qint64 facce, QChar separatore)
{
    // dadi × (facce + 1) / 2: 2 dice of 6 faces give 7, 3 dice of 4 faces give 7.5.
    const double media = double(dadi) * double(facce + 1) / 2.0;
    // With 'g' and 15 significant digits a whole average prints as "7" and 7.5 as "7.5"; the dot
    // then becomes the caller's separator, e.g. "7,5".
    QString t = QString::number(media, 'g', 15);
    t.replace(u'.', separatore);
    return t;
}

// A number as its box shows it, for a whole-number test on a code ("26",
// not "26x"): a text that is not a whole number has no code.
std::optional<qint64> codice(const QString& testo)
{
    bool ok = false;
    // Surrounding spaces are dropped before parsing, so " 26 " reads 26, while "26x" or an empty
    // box give nothing.
    const qint64 n = testo.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString attivazioneTrappola(qint64 attivazione)
{
    // Zero and negative activations have no bits to read.
    if (attivazione <= 0)
        return QStringLiteral("Attualmente non e' attivabile.");
    const ListaCodici& parole = Vocabolario::AttivazioniTrappolaBreve();
    constexpr int ColpisceTutti = 2;
    QString t;
    bool primo = true;
    // Bits run from 8 down to 0, so labels come highest bit first, and bit 2 is skipped here to be
    // added last. The opening words follow the first bit printed: "Si attiva se " for bit 0 or 1,
    // "Si attiva se vai " otherwise. Example: activation 5 (bits 0 and 2) gives "Si attiva se ",
    // the label of bit 0, then ". Colpisce tutti. ". Activation 4 gives only "Colpisce tutti. ".
    for (int bit = 8; bit >= 0; --bit) {
        if (bit == ColpisceTutti || !BitImpostato(attivazione, bit))
            continue;
        if (primo)
            t += bit <= 1 ? QStringLiteral("Si attiva se ") : QStringLiteral("Si attiva se vai ");
        primo = false;
        t += parole.etichetta(bit) + QStringLiteral(". ");
    }
    if (BitImpostato(attivazione, ColpisceTutti))
        t += QStringLiteral("Colpisce tutti. ");
    return t;
}

// The corrections a type applies to inconsistent values; true when one
// changed something.
bool correggiValori(qint64 tipo, std::array<QString, 4>& v)
{
    // Values are compared through LeggiIntero, but corrections write text, copying another box's
    // text as it stands.
    const auto n = [&v](int i) { return LeggiIntero(v[size_t(i)]); };
    // Reports true only when the box really changes, which lets the loop in SpiegaValori stop once
    // a pass changes nothing.
    const auto imposta = [&v](int i, const QString& nuovo) {
        if (v[size_t(i)] == nuovo)
            return false;
        v[size_t(i)] = nuovo;
        return true;
    };
    bool cambiato = false;
    switch (tipo) {
        case 1:
            // A light whose duration text is exactly "-1" or "0" has its fourth value forced to
            // "0".
            if (v[2] == u"-1" || v[2] == u"0")
                cambiato |= imposta(3, QStringLiteral("0"));
            break;
        case 2:
        case 10:
            // A level below 1 becomes 1 and each negative spell code becomes 0.
            if (n(0) < 1)
                cambiato |= imposta(0, QStringLiteral("1"));
            for (int i = 1; i < 4; ++i)
                if (n(i) < 0)
                    cambiato |= imposta(i, QStringLiteral("0"));
            break;
        case 3:
        case 4:
            // Remaining charges above the maximum are lowered to it: values 5, 3, 7 become 5, 3,
            // 3.
            if (n(1) < n(2))
                cambiato |= imposta(2, v[1]);
            break;
        case 9:
            // An armour class above the maximum raises the maximum to it: 8 and 5 become 8 and 8.
            if (n(0) > n(1))
                cambiato |= imposta(1, v[0]);
            break;
        case 11:
            // Any nonzero fourth value, 1 included, becomes "2".
            if (n(3) != 0)
                cambiato |= imposta(3, QStringLiteral("2"));
            break;
        case 17:
            // Current drinks above the maximum are lowered to it.
            if (n(1) > n(0))
                cambiato |= imposta(1, v[0]);
            break;
        case 39:
            if (n(1) < n(2))
                cambiato |= imposta(2, v[1]);
            break;
        default:
            break;
    }
    return cambiato;
}

// Builds the sentence for one type. Boxes are pasted as typed (v1 to v4), while codes that pick a
// name go through LeggiIntero and a Vocabolario list or the spell-name callback. Types with no
// case give an empty text.
QString frase(qint64 tipo, const std::array<QString, 4>& v, bool lanciabile, const NomeIncantesimoFn& incantesimo,
              QChar separatore)
{
    const auto n = [&v](int i) { return LeggiIntero(v[size_t(i)]); };
    const QString& v1 = v[0];
    const QString& v2 = v[1];
    const QString& v3 = v[2];
    const QString& v4 = v[3];
    switch (tipo) {
        case 1: {
            if (v3 == u"-1")
                return QStringLiteral("La luce avra' una durata eterna (e resistera' all'acqua).");
            if (v3 == u"0")
                return QStringLiteral("La luce e' esaurita.");
            QString t = QStringLiteral("La luce avra' una durata di ") + v3 + QStringLiteral(" ore-mud.");
            if (v4 == u"1")
                t += QStringLiteral("La luce non si spegnera' in acqua.");
            return t;
        }
        case 2:
        case 10: {
            QString nomi;
            // Each of the three spell boxes other than "-1" or "0" adds its name followed by ", ",
            // so the names end with ", " before the level words.
            for (int i = 1; i < 4; ++i)
                if (!nessunIncantesimo(v[size_t(i)]))
                    nomi += incantesimo(n(i)) + QStringLiteral(", ");
            if (tipo == 2)
                return nomi.isEmpty() ? QStringLiteral("La pergamena non contiene alcuna conoscenza!")
                                      : QStringLiteral("La pergamena contiene le conoscenze ") + nomi +
                                            QStringLiteral(" di livello ") + v1;
            return nomi.isEmpty() ? QStringLiteral("La pozione non contiene ancora incantesimi!")
                                  : QStringLiteral("La pozione contiene gli incantesimi ") + nomi +
                                        QStringLiteral(" lanciati al livello ") + v1;
        }
        case 3:
        case 4: {
            const bool bacchetta = tipo == 3;
            if (nessunIncantesimo(v4))
                return bacchetta ? QStringLiteral("La bacchetta non contiene ancora alcun incantesimo.")
                                 : QStringLiteral("Il bastone non contiene ancora alcun incantesimo.");
            // Example: type 3 with values 20, 5, 3, 45 reads "La bacchetta contiene", the name of
            // spell 45, then " lanciato al livello 20. Ci sono 3 cariche su un massimo di 5."
            return (bacchetta ? QStringLiteral("La bacchetta contiene ") : QStringLiteral("Il bastone contiene ")) +
                   incantesimo(n(3)) + QStringLiteral(" lanciato al livello ") + v1 + QStringLiteral(". Ci sono ") +
                   v3 + QStringLiteral(" cariche su un massimo di ") + v2 + u'.';
        }
        case 5: {
            QString t = QStringLiteral("Arma di tipo (") + Vocabolario::TipiDanno().etichetta(n(3)) +
                        QStringLiteral(") con danno ") + v2 + u'd' + v3 + QStringLiteral(" (danno medio=") +
                        dannoMedio(n(1), n(2), separatore) + QStringLiteral("). ");
            // The breakage percentage appears only when the caller says the weapon can be thrown.
            if (lanciabile)
                t += QStringLiteral("Se lanciata, la rottura e' del ") + v1 + QStringLiteral("%.");
            return t;
        }
        case 6:
            return QStringLiteral("Forza richiesta per usare l'arma: ") + v1 + QStringLiteral(". Gittata: ") + v3 +
                   QStringLiteral(". Tipo di danno richiesto al proiettile ") +
                   Vocabolario::TipiDanno().etichetta(n(3));
        case 7:
            return QStringLiteral("Proiettile di tipo ") + Vocabolario::TipiDanno().etichetta(n(3)) +
                   QStringLiteral(" con danno ") + v2 + u'd' + v3 + QStringLiteral(" (danno medio=") +
                   dannoMedio(n(1), n(2), separatore) + QStringLiteral("). Perc. di rottura=") + v1 +
                   QStringLiteral("%.");
        case 8:
        case 12:
        case 13:
        case 16:
        case 18:
        case 21:
        case 22:
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 32:
        case 36:
        case 37:
            return QStringLiteral("Per l'oggetto selezionato non sono necessari valori.");
        case 9:
            return QStringLiteral("AC ") + v1 + QStringLiteral("; AC massima ") + v2 +
                   QStringLiteral("; % di deperimento in caso di riparazione ") + v3 + u'%';
        case 11: {
            // The liquid is named from Val1, and any nonzero Val4 adds the poison warning.
            QString t = QStringLiteral("La fontana eroga ") + Vocabolario::Liquidi().etichetta(n(0)) + u'.';
            if (n(3) != 0)
                t += QStringLiteral("Il liquido e' avvelenato!");
            return t;
        }
        case 14: {
            // The trap type must parse as a whole number and be a code of TipiTrappola; otherwise
            // the sentence names "TIPO ERRATO!".
            const std::optional<qint64> danno = codice(v2);
            const ListaCodici& tipi = Vocabolario::TipiTrappola();
            const QString nome =
                danno && tipi.posizione(*danno) >= 0 ? tipi.etichetta(*danno) : QStringLiteral("TIPO ERRATO!");
            return QStringLiteral("Ci sono ") + v4 + QStringLiteral(" cariche di ") + nome +
                   QStringLiteral(" di potenza ") + v3 + QStringLiteral(". ") + attivazioneTrappola(n(0));
        }
        case 15: {
            QString t = QStringLiteral("Il contenitore porta al massimo ") + v1 + QStringLiteral(" libbre ed è ");
            const qint64 stato = n(1);
            if (stato > 0) {
                // The states as they read after "ed è": the picker's labels
                // ("E' chiuso") start sentences of their own.
                static const char* const stati[] = {"richiudibile", "non scassinabile", "chiuso", "chiuso a chiave"};
                // States are listed from bit 3 down to bit 0, each followed by ", ": state 5 (bits
                // 0 and 2) reads "chiuso, richiudibile, ". A state of 0 or below reads "senza
                // particolari flag, " instead.
                for (int bit = 3; bit >= 0; --bit)
                    if (BitImpostato(stato, bit))
                        t += QString::fromUtf8(stati[bit]) + QStringLiteral(", ");
            } else {
                t += QStringLiteral("senza particolari flag, ");
            }
            // Only the exact text "-1" means no key; any other text is shown as the key.
            t += v3 != u"-1" ? QStringLiteral("e la chiave e' la ") + v3 + u'.' : QStringLiteral("e non ha chiave");
            return t;
        }
        case 17: {
            QString t = QStringLiteral("Il recipiente consente al max ") + v1 + QStringLiteral(" bevute di ") +
                        Vocabolario::Liquidi().etichetta(n(2)) + QStringLiteral(". In questo momento ne continene ") +
                        v2;
            // Only states 0 to 3 add a clause; any other state ends the sentence at the current
            // amount.
            switch (n(3)) {
                case 0:
                    return t + QStringLiteral(" e non ha condizioni particolari.");
                case 1:
                    return t + QStringLiteral(". Il liquido e' avvelenato.");
                case 2:
                    return t + QStringLiteral(". La disponibilita' di liquido e' perpetua.");
                case 3:
                    return t + QStringLiteral(". Il liquido e' avvelenato e la disponibilita' perpetua.");
                default:
                    return t;
            }
        }
        case 19: {
            const QString t = QStringLiteral("Il cibo sazia per ") + v1 + QStringLiteral(" ore-mud. ");
            switch (n(3)) {
                case 1:
                    return t + QStringLiteral("Il cibo e' avvelenato.");
                case 2:
                    return t + QStringLiteral("Il cibo e' inesauribile.");
                case 3:
                    return t + QStringLiteral("Il liquido e' avvelenato e la disponibilita' e' inesauribile.");
                default:
                    return t;
            }
        }
        case 20:
            return QStringLiteral("Nel mucchio ci sono ") + v1 + QStringLiteral(" monete.");
        case 23:
            if (v1 == u"0")
                return QStringLiteral("L'oggetto non emette alcun rumore.");
            return QStringLiteral("La frequenza del rumore e' di ") + v1 + QStringLiteral(" unita', pari a circa ") +
                   QString::number(n(0) / 15) + QStringLiteral(" round.");
        case 33:
            return QStringLiteral("Il libro e' scritto in lingua ") + Vocabolario::Lingue().etichetta(n(0)) + u'.';
        case 34:
            return QStringLiteral("Il cadavere contiene ") + v1 + QStringLiteral(" anime.");
        case 35:
            if (v2 == u"-1")
                return QStringLiteral("Il portale non conduce da nessuna parte.");
            return QStringLiteral("Il portale conduce alla stanza ") + v2 + QStringLiteral(" e scompare dopo ") + v1 +
                   QStringLiteral(" ore-mud.");
        case 38: {
            QString t = QStringLiteral("Il composto si puo' applicare ad oggetti di tipo ") +
                        Vocabolario::ApplicazioniComposti().etichetta(n(0)) + u'.';
            // Only the exact text "-1" reads as permanent. Applications 0 and 1 count the duration
            // in attacks, all others in defences.
            if (v2 != u"-1")
                t += QStringLiteral(" La sua durata e' di ") + v2 +
                     (n(0) == 0 || n(0) == 1 ? QStringLiteral(" attacchi.") : QStringLiteral(" difese."));
            else
                t += QStringLiteral(" La sua durata e' Permanente.");
            return t + QStringLiteral(" Effetto applicato: ") + Vocabolario::EffettiComposti().etichetta(n(2));
        }
        case 39:
            if (nessunIncantesimo(v4))
                return QStringLiteral("L'unguento non rilascia alcun incantesimo.");
            return QStringLiteral("L'unguento rilascia ") + incantesimo(n(3)) +
                   QStringLiteral(" lanciato al livello ") + v1 + QStringLiteral(". Ci sono ") + v3 +
                   QStringLiteral(" utilizzi su un massimo di ") + v2 + u'.';
        default:
            return {};
    }
}

}  // namespace

// Copies the boxes, corrects the copy when asked, then explains it; the caller reads s.valori back
// to get the corrected boxes.
Spiegazione SpiegaValori(qint64 tipo, const std::array<QString, 4>& valori, bool lanciabile,
                         const NomeIncantesimoFn& nomeIncantesimo, QChar separatore, bool correggi)
{
    Spiegazione s;
    s.valori = valori;
    // Each correction rewrites a box, and each rewrite asks for the
    // sentence again; the corrections never undo one another, so a second
    // pass finds nothing left to change.
    for (int passo = 0; correggi && passo < 3 && correggiValori(tipo, s.valori); ++passo) {
    }
    // For a light whose duration box holds exactly "-", the result is flagged invariata and its
    // text stays empty. The corrections never touch "-", so this test after them sees the box as
    // typed.
    if (tipo == 1 && s.valori[2] == u"-") {
        s.invariata = true;
        return s;
    }
    s.testo = frase(tipo, s.valori, lanciabile, nomeIncantesimo, separatore);
    return s;
}

// ---- modifiers ----

CornicheModificatore CorniceModificatore(qint64 apply)
{
    // Picks which editor frame a modifier code needs: 0 and ApplyRiservato need none, and any code
    // not listed is a plain numeric value.
    switch (apply) {
        case 0:
        case ApplyRiservato:
            return CornicheModificatore::Nessuna;
        case 26:
        case 27:
        case 28:
            return CornicheModificatore::Ris;
        case 29:
            return CornicheModificatore::Effetto1;
        case 30:
        case 31:
            return CornicheModificatore::Conoscenza;
        case 45:
            return CornicheModificatore::Effetto2;
        case 48:
            return CornicheModificatore::Razza;
        case 49:
            return CornicheModificatore::Allineamento;
        default:
            return CornicheModificatore::Valore;
    }
}

namespace {

// 0 reads "Nessuna"; otherwise the labels of the set bits, lowest first, are joined by a space,
// and bits at or above lista.bits() get no label. Example: value 5 lists the labels of bits 0 and
// 2.
QString nomiBit(qint64 valore, const ListaBit& lista)
{
    if (valore == 0)
        return QStringLiteral("Nessuna");
    QStringList nomi;
    for (int bit = 0; bit < lista.bits(); ++bit)
        if (BitImpostato(valore, bit))
            nomi << lista.etichetta(bit);
    return nomi.join(u' ');
}

}  // namespace

// Apply 0 returns before any lookup, so an unset slot never reaches Vocabolario. Numeric and
// reserved codes end as the label followed by the value in angle brackets, with a plus sign only
// above zero: 3 gives "<+3>", 0 gives "<0>", -2 gives "<-2>".
QString TestoModificatore(qint64 apply, qint64 valore, const NomeIncantesimoFn& nomeIncantesimo,
                          const QString& nessunIncantesimo)
{
    if (apply == 0)
        return QStringLiteral("Non impostato");
    const QString etichetta = Vocabolario::Modificatori().etichetta(apply);
    const QString due = QStringLiteral(": ");
    switch (CorniceModificatore(apply)) {
        case CornicheModificatore::Ris:
            // Every damage category is named, the last four too: a bit the slot
            // hides would be lost from sight, not from the record.
            return etichetta + due + nomiBit(valore, Vocabolario::CategorieDanno());
        case CornicheModificatore::Effetto1:
            return etichetta + due + nomiBit(valore, Vocabolario::Alterazioni1());
        case CornicheModificatore::Effetto2:
            return etichetta + due + nomiBit(valore, Vocabolario::Alterazioni2());
        case CornicheModificatore::Conoscenza:
            // A zero spell appends the caller's nessunIncantesimo text right after the label with
            // no ": ", so that text must bring its own separator.
            return valore == 0 ? etichetta + nessunIncantesimo : etichetta + due + nomeIncantesimo(valore);
        case CornicheModificatore::Razza:
            return etichetta + due + Vocabolario::Razze().etichetta(valore);
        case CornicheModificatore::Allineamento:
            return etichetta + QStringLiteral(":  ") + Vocabolario::Allineamenti().etichetta(valore);
        case CornicheModificatore::Nessuna:
        case CornicheModificatore::Valore:
            break;
    }
    return etichetta + QStringLiteral(" <") + (valore > 0 ? QStringLiteral("+") : QString()) + QString::number(valore) +
           u'>';
}

// ---- statistics ----

StatisticheOggetto CalcolaStatistiche(qint64 tipo, const std::array<qint64, 4>& valori, qint64 indossabile,
                                      const std::array<Modificatore, NumeroSlotModificatori>& modificatori)
{
    // Armour starts from Val1 only for type 9, and damage from the dice only for weapons and type
    // 7. Every other type starts from zero and gains only from modifiers.
    constexpr qint64 Armatura = 9;
    constexpr qint64 Proiettile = 7;
    StatisticheOggetto s;
    if (tipo == TipoArma || tipo == Proiettile)
        s.danno = double(valori[1]) * double(valori[2] + 1) / 2.0;
    if (tipo == Armatura) {
        const auto su = [indossabile](std::initializer_list<int> bits) {
            for (int b : bits)
                if (BitImpostato(indossabile, b))
                    return true;
            return false;
        };
        // The first matching group of Wear bits sets the multiplier: bit 3 triples Val1, bits 4, 5
        // or 8 double it, and bits 6, 7, 9, 10 or 1 keep it. With none of these the armour stays
        // 0. Example: Val1 4 on Wear bit 3 gives 12.
        if (su({3}))
            s.armatura = 3.0 * double(valori[0]);
        else if (su({4, 5, 8}))
            s.armatura = 2.0 * double(valori[0]);
        else if (su({6, 7, 9, 10, 1}))
            s.armatura = double(valori[0]);
    }
    // All five slots are summed, so two slots with the same code both count. Code 17 subtracts its
    // value from armour: -2 turns an armour of 12 into 14. Code 40 adds one value to both damage
    // and to-hit.
    for (const Modificatore& m : modificatori) {
        switch (m.apply) {
            case 17:
                s.armatura -= double(m.valore);
                break;
            case 18:
                s.colpire += double(m.valore);
                break;
            case 19:
                s.danno += double(m.valore);
                break;
            case 40:
                s.danno += double(m.valore);
                s.colpire += double(m.valore);
                break;
            default:
                break;
        }
    }
    return s;
}

}  // namespace nolk
