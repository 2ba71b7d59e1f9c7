/*
 * Labels in Italian for the server's numeric codes and flag bits of rooms, exits, mobs, objects
 * and zones, with a few direction helpers. A ListaCodici pairs codes with labels and gives a
 * fallback text for a code it does not hold; a ListaBit gives one label per bit position, with an
 * error text past its end. Each list lives in an accessor as a function-local static, built on the
 * first call and shared afterwards. Two hashes map lower-case string ids to some of these lists,
 * so a caller holding only a list's name can get the list itself.
 */
#include "liste.h"

#include <QHash>

namespace nolk {

namespace {

// Written once here so that every reserved entry of every list reads the same.
constexpr const char* riservato = " *** riservato ***";

}  // namespace

// Builds a list whose codes are the labels' positions: the first label gets code 0, the next 1,
// and so on, so in Settori the fourth label, "Foresta", answers code 3. The fallback is turned
// into an owned QString, so the view passed in need not outlive the list.
ListaCodici::ListaCodici(std::initializer_list<const char*> etichette, QStringView fallback)
    : m_fallback(fallback.toString())
{
    // Reserving the final size first keeps the appends below from reallocating; the cast turns the
    // initializer list's unsigned size into the signed size type QList uses.
    m_voci.reserve(qsizetype(etichette.size()));
    // Post-increment gives each entry the current value and then moves on, so the numbering starts
    // at 0 with no gaps. Labels are decoded as UTF-8, which keeps accented labels such as
    // "Elettricità" intact.
    int codice = 0;
    for (const char* etichetta : etichette)
        m_voci.append({codice++, QString::fromUtf8(etichetta)});
}

// Builds a list from explicit code and label pairs, stored in the order given. Codes may be
// negative, sparse or out of order, as in TipiTrappola, where the order is the order a picker
// offers them, not the order of the codes.
ListaCodici::ListaCodici(std::initializer_list<std::pair<int, const char*>> voci, QStringView fallback)
    : m_fallback(fallback.toString())
{
    m_voci.reserve(qsizetype(voci.size()));
    // Structured bindings unpack each pair; the label is decoded from UTF-8 as in the other
    // constructor.
    for (const auto& [codice, etichetta] : voci)
        m_voci.append({codice, QString::fromUtf8(etichetta)});
}

// Returns the index of the entry holding the code, or -1. The fast path only trusts an index whose
// entry really carries that code: in TipiBersaglio, which starts at 1, code 4 looks at index 4,
// finds code 5 there, and falls through to the scan, which finds code 4 at index 3.
int ListaCodici::posizione(qint64 codice) const
{
    // Most lists are consecutive from 0, so the code is usually its own index;
    // the others are short enough to scan.
    if (codice >= 0 && codice < m_voci.size() && m_voci[qsizetype(codice)].codice == codice)
        return int(codice);
    // The scan handles sparse lists and negative codes and returns the first match. In
    // TipiTrappola, code 26 is past the eleven entries, so it skips the fast path and is found
    // here at index 3; code -4 is negative and is found at index 0.
    for (qsizetype i = 0; i < m_voci.size(); ++i) {
        if (m_voci[i].codice == codice)
            return int(i);
    }
    // No entry carries the code; etichetta turns this into the fallback text.
    return -1;
}

// The label of a code, or the list's fallback text for any code the list does not hold, including
// negative and very large ones.
QString ListaCodici::etichetta(qint64 codice) const
{
    const int i = posizione(codice);
    // Example: AzioniApertura with a stored code of 999 finds no entry and shows its fallback,
    // "Apro e chiudo"; Settori with code 3 hits the fast path and shows "Foresta".
    return i < 0 ? m_fallback : m_voci[i].etichetta;
}

// The first label belongs to bit 0, the next to bit 1, and so on; labels are decoded from UTF-8.
ListaBit::ListaBit(std::initializer_list<const char*> etichette)
{
    m_etichette.reserve(qsizetype(etichette.size()));
    for (const char* etichetta : etichette)
        m_etichette.append(QString::fromUtf8(etichetta));
}

// The label of one bit of a flag word. A negative bit or one past the last label gets the
// ValoreErrato text instead of an out-of-range access: ProprietaStanza2 has two labels, so bit 2
// already gets it.
QString ListaBit::etichetta(int bit) const
{
    if (bit < 0 || bit >= m_etichette.size())
        return ValoreErrato.toString();
    return m_etichette[bit];
}

// True only for a bit inside the list whose label equals EtichettaRiservata; a bit past the end is
// reported as not reserved, so this cannot tell an unknown bit from a normal one.
bool ListaBit::riservato(int bit) const
{
    return bit >= 0 && bit < m_etichette.size() && m_etichette[bit] == EtichettaRiservata;
}

namespace Vocabolario {

// Rooms and exits.

const ListaCodici& Settori()
{
    // Each accessor holds its list as a function-local static: the language builds it once, on the
    // first call, even if threads race, and the returned reference stays valid until the program
    // ends. Seventeen codes, 0 to 16; the trailing numbers are the codes the position gives.
    static const ListaCodici lista({
        "Generico",            // 0
        "Strada",              // 1
        "Campagna",            // 2
        "Foresta",             // 3
        "Collina",             // 4
        "Montagna",            // 5
        "Acqua (nuotabile)",   // 6
        "Acqua (barca)",       // 7
        "Aria",                // 8
        "Subacqueo",           // 9
        "Deserto",             // 10
        "Nuvola",              // 11
        "Tundra",              // 12
        "Fortezza",            // 13
        "Acqua (ghiacciata)",  // 14
        "Spiaggia",            // 15
        "Giungla"              // 16
    });
    return lista;
}

// Codes 0 to 5 run north, east, south, west, up, down; DirezioneOpposta and LetteraDirezione below
// rely on this same numbering.
const ListaCodici& Direzioni()
{
    static const ListaCodici lista({"Nord", "Est", "Sud", "Ovest", "Alto", "Basso"});
    return lista;
}

// Codes 0, 1 and 2 follow the list order; any other code gets the list's fallback text.
const ListaCodici& StatiPorta()
{
    // Only the states a Zona_Door row can hold; a missing row is
    // StatoPortaIndifferente.
    static const ListaCodici lista({"Aperta", "Chiusa", "Chiusa a chiave"});
    return lista;
}

// Only code 0 sits at its own index, so every other stored code is found by the linear scan in
// posizione: 224, for instance, is past the eight entries and is found at index 1.
const ListaCodici& AzioniApertura()
{
    // The codes are the server's command numbers. A stored code the editor
    // does not know is shown as the plain open/close action, so the fallback
    // is that entry's label rather than an error text.
    static const ListaCodici lista({{0, "Apro e chiudo"},
                                    {224, "Tiro, Muovo o Sposto"},
                                    {371, "Torco (per aprire e chiudere)"},
                                    {372, "Giro  (per aprire e chiudere)"},
                                    {373, "Sollevo  (per aprire e chiudere)"},
                                    {374, "Premo e Spingo (apre e chiude)"},
                                    {495, "Scavo (non si richiude)"},
                                    {496, "Taglio (non si richiude)"}},
                                   u"Apro e chiudo");
    return lista;
}

// Thirty-two labels cover bits 0 to 31; a bit index of 32 or more gets the error text from
// etichetta.
const ListaBit& ProprietaStanza1()
{
    static const ListaBit lista({
        "Buia",                     // 0
        "Mortale",                  // 1
        "Vietata ai mob",           // 2
        "Interna",                  // 3
        "Pacifica",                 // 4
        "No rubare",                // 5
        "No convocazione",          // 6
        "No magia",                 // 7
        "Tunnel",                   // 8
        "Privata",                  // 9
        "Silenziata",               // 10
        "No dove",                  // 11
        "No morte",                 // 12
        "Magazzino",                // 13
        "No tracciare",             // 14
        "No poteri psionici",       // 15
        "No invasori",              // 16
        "Servizio",                 // 17
        "Con acqua avvelenata",     // 18
        "Calda",                    // 19
        "Con acqua",                // 20
        "Fredda",                   // 21
        "Secca",                    // 22
        "Arena",                    // 23
        "No portali",               // 24
        "No muro",                  // 25
        "No poso",                  // 26
        "Vietata ai mob (estesa)",  // 27
        "Non lanciabile",           // 28
        "No trappole su stanza",    // 29
        "Pescabile",                // 30
        "No volo"                   // 31
    });
    return lista;
}

const ListaBit& ProprietaStanza2()
{
    // Only bits 0 and 1 have labels here; a higher bit set in the stored value is shown with the
    // error text.
    static const ListaBit lista({"No posizione", "Trasporto"});
    return lista;
}

const ListaBit& ProprietaTeletrasporto()
{
    // Five labels, bits 0 to 4.
    static const ListaBit lista({"Guarda dopo teletrasporto", "Conto alla rovescia", "Tempo casuale",
                                 "No mob (si comunque i seguaci di un pg)", "No oggetti"});
    return lista;
}

// Eight labels, bits 0 to 7, in the order the flag bits take.
const ListaBit& BitPorta()
{
    // Bit 4 is spelled differently from the other reserved bits: the exit
    // editor shows it as a disabled box rather than warning about it.
    static const ListaBit lista({"Uscita con porta", "Porta chiusa", "Chiusa con chiave", "Uscita nascosta",
                                 "     (riservato)", "Anti abilità per aprire", "Scalare o volare", "Maschile"});
    return lista;
}

// Mobs.

const ListaCodici& Posizioni()
{
    // Ten codes, 0 to 9, from dead to riding in the order listed.
    static const ListaCodici lista({"E' morto", "E' mortalmente ferito", "E' incapacitato", "E' svenuto",
                                    "E' addormentato", "Sta riposando", "E' seduto", "Sta combattendo", "E' in piedi",
                                    "Sta cavalcando"});
    return lista;
}

const ListaCodici& Sessi()
{
    // Shares its numbering with LettereSesso: code 1 is "Maschile" here and "M" there, so a screen
    // can show either form of the same stored value.
    static const ListaCodici lista({"Neutrale", "Maschile", "Femminile"});
    return lista;
}

const ListaCodici& LettereSesso()
{
    // The fallback "ERR" keeps an unknown code about as short as the single letters it stands
    // among.
    static const ListaCodici lista({"N", "M", "F"}, u"ERR");
    return lista;
}

const ListaCodici& Allineamenti()
{
    // Codes 0, 1 and 2, from evil to good.
    static const ListaCodici lista({"Malvagio", "Neutrale", "Buono"});
    return lista;
}

const ListaCodici& Classi()
{
    // Twelve codes, 0 to 11. The class bits of ProprietaMob1 use the same names in another order
    // and without "Stregone": here "Guerriero" is 2 and "Chierico" 1, there bit 22 is "Guerriero"
    // and bit 23 "Chierico", so a class code cannot be turned into a mob bit by adding an offset.
    static const ListaCodici lista({
        "Mago",       // 0
        "Chierico",   // 1
        "Guerriero",  // 2
        "Ladro",      // 3
        "Druido",     // 4
        "Monaco",     // 5
        "Barbaro",    // 6
        "Stregone",   // 7
        "Paladino",   // 8
        "Ranger",     // 9
        "Psionico",   // 10
        "Necromante"  // 11
    });
    return lista;
}

const ListaCodici& Razze()
{
    // One hundred and nine codes, 0 to 108, all consecutive, so every known code is found by the
    // fast path in posizione.
    static const ListaCodici lista({
        "SANGUEMISTO",         // 0
        "UMANO",               // 1
        "ELFO",                // 2
        "NANO",                // 3
        "HOBBIT",              // 4
        "GNOMO",               // 5
        "RETTILE",             // 6
        "SPECIALE",            // 7
        "LICANTROPO",          // 8
        "DRAGO",               // 9
        "NON MORTO",           // 10
        "ORCO",                // 11
        "INSETTOIDE",          // 12
        "ARACNIDE",            // 13
        "SAURIANO",            // 14
        "PESCE",               // 15
        "AVIANO",              // 16
        "GIGANTE",             // 17
        "PREDATORE",           // 18
        "PARASSITA",           // 19
        "MELMA",               // 20
        "DEMONE",              // 21
        "SERPENTE",            // 22
        "ERBIVORO",            // 23
        "ALBERO",              // 24
        "VEGETALE",            // 25
        "ELEMENTALE",          // 26
        "PLANARE",             // 27
        "DIAVOLO",             // 28
        "FANTASMA",            // 29
        "GOBLIN",              // 30
        "TROLL",               // 31
        "UOMO VEGETALE",       // 32
        "MINDFLAYER",          // 33
        "PRIMATE",             // 34
        "ENFAN",               // 35
        "ELFO SCURO",          // 36
        "GOLEM",               // 37
        "SKEXIE",              // 38
        "UMANOIDE DEFORME",    // 39
        "PATRYN",              // 40
        "RATTO",               // 41
        "SARTAN",              // 42
        "TITANO",              // 43
        "FOLLETTO",            // 44
        "CANGURO",             // 45
        "CAVALLO",             // 46
        "DRAAGDIM",            // 47
        "ASTRALE",             // 48
        "DIO",                 // 49
        "GIGANTE COLLINE",     // 50
        "GIGANTE GHIACCIO",    // 51
        "GIGANTE FUOCO",       // 52
        "GIGANTE NUVOLE",      // 53
        "GIGANTE TEMPESTE",    // 54
        "GIGANTE PIETRA",      // 55
        "DRAGO ROSSO",         // 56
        "DRAGO NERO",          // 57
        "DRAGO VERDE",         // 58
        "DRAGO BIANCO",        // 59
        "DRAGO BLU",           // 60
        "DRAGO D'ARGENTO",     // 61
        "DRAGO DORATO",        // 62
        "DRAGO DI BRONZO",     // 63
        "DRAGO DI RAME",       // 64
        "DRAGO DI OTTONE",     // 65
        "VAMPIRO",             // 66
        "LICH",                // 67
        "WIGHT",               // 68
        "GHAST",               // 69
        "SPETTRO",             // 70
        "ZOMBIE",              // 71
        "SCHELETRO",           // 72
        "GHOUL",               // 73
        "MEZZ'ELFO",           // 74
        "MEZZ'ORCO",           // 75
        "MEZZ'ORCHETTO",       // 76
        "MEZZO GIGANTE",       // 77
        "UOMO SERPENTE",       // 78
        "NANO SCURO",          // 79
        "GNOMO DEGLI ABISSI",  // 80
        "GNOLL",               // 81
        "ELFO DORATO",         // 82
        "ELFO SELVAGGIO",      // 83
        "ELFO MARINO",         // 84
        "COBOLDO",             // 85
        "ANIMALE DOMESTICO",   // 86
        "IPPOGRIFO",           // 87
        "TRITONE",             // 88
        "ACQUATICO",           // 89
        "CENTAURO",            // 90
        "ORSO",                // 91
        "LUPO",                // 92
        "NINFA",               // 93
        "UCCELLO",             // 94
        "LUMACA",              // 95
        "OTYUGH",              // 96
        "FORMICA GIGANTE",     // 97
        "DRAGO IRIDESCENTE",   // 98
        "ELEFANTE",            // 99
        "TARRASQUE",           // 100
        "MEZZO NANO",          // 101
        "MEZZO GNOMO",         // 102
        "ORCHETTO",            // 103
        "VIVERNA",             // 104
        "CETACEO",             // 105
        "FENICE",              // 106
        "LAMIA",               // 107
        "BUGBEAR"              // 108
    });
    return lista;
}

// Codes 3 and 4 both read "Collo", so a label does not identify a code: looking a code up by its
// label would give 3 for both slots.
const ListaCodici& PosizioniEquipaggiamento()
{
    // Two neck slots share one label, as the placement screens show them.
    static const ListaCodici lista({
        "Luce",               // 0
        "Dito sinistro",      // 1
        "Dito destro",        // 2
        "Collo",              // 3
        "Collo",              // 4
        "Corpo",              // 5
        "Testa",              // 6
        "Gambe",              // 7
        "Piedi",              // 8
        "Mani",               // 9
        "Braccia",            // 10
        "Scudo",              // 11
        "Attorno al corpo",   // 12
        "Vita",               // 13
        "Polso destro",       // 14
        "Polso sinistro",     // 15
        "Impugnato",          // 16
        "Tenuto",             // 17
        "Schiena",            // 18
        "Orecchio destro",    // 19
        "Orecchio sinistro",  // 20
        "Occhi"               // 21
    });
    return lista;
}

// Eight codes, 1 to 8, each one place behind its index: code 8 would need index 8, which is past
// the end, so the scan finds it at index 7, "Clan". Code 3 carries the shared reserved label of
// this file.
const ListaCodici& TipiBersaglio()
{
    // The server numbers these from 1; kind 3 exists there but the editor
    // never offers it.
    static const ListaCodici lista({{1, "Sesso"},
                                    {2, "Razza"},
                                    {3, riservato},
                                    {4, "Classe"},
                                    {5, "Malvagi"},
                                    {6, "Buoni"},
                                    {7, "Mob"},
                                    {8, "Clan"}});
    return lista;
}

const ListaBit& ProprietaMob1()
{
    // The reserved bits all use the same constant, so they read alike in every list; the other
    // thirty-two minus nine bits carry their own labels, with the class names from bit 21 to bit
    // 31.
    static const ListaBit lista({
        riservato,                       // 0
        "Sentinella",                    // 1
        "Spazzino",                      // 2
        riservato,                       // 3
        "Tollera i ladri",               // 4
        "Aggressivo",                    // 5
        "Resta in zona",                 // 6
        "Vigliacco",                     // 7
        "Noioso",                        // 8
        riservato,                       // 9
        riservato,                       // 10
        "Immortale",                     // 11
        riservato,                       // 12
        "Veleno mortale",                // 13
        riservato,                       // 14
        "Molto aggressivo",              // 15
        riservato,                       // 16
        "Resta in settore (non usare)",  // 17
        "Enorme",                        // 18
        riservato,                       // 19
        "Saluta",                        // 20
        "Mago",                          // 21
        "Guerriero",                     // 22
        "Chierico",                      // 23
        "Ladro",                         // 24
        "Druido",                        // 25
        "Monaco",                        // 26
        "Barbaro",                       // 27
        "Paladino",                      // 28
        "Ranger",                        // 29
        "Psionico",                      // 30
        "Necromante"                     // 31
    });
    return lista;
}

const ListaBit& ProprietaMob2()
{
    // Twenty-six labels, bits 0 to 25; bits 0, 3, 6, 8 and 17 use the shared reserved label.
    static const ListaBit lista({
        riservato,                 // 0
        "Poliziotto",              // 1
        "Protetto",                // 2
        riservato,                 // 3
        "Datore di missioni",      // 4
        "No obiettivo missione",   // 5
        riservato,                 // 6
        "Nessun PX se conosci",    // 7
        riservato,                 // 8
        "Non resuscitabile",       // 9
        "Mob della wild",          // 10
        "Non scuoiabile",          // 11
        "Non portalabile",         // 12
        "Cavalcatura personale",   // 13
        "Non usa incantesimi",     // 14
        "Non usa poteri mentali",  // 15
        "Non usa abilita'",        // 16
        riservato,                 // 17
        "Poliglotta",              // 18
        "Px pieni se conosci",     // 19
        "Non convocabile",         // 20
        "No trappolatore stanza",  // 21
        "Non bollabile",           // 22
        "No opinioni",             // 23
        "Non umanoide usa magia",  // 24
        "Salvo da invasori"        // 25
    });
    return lista;
}

const ListaBit& Alterazioni1()
{
    // Thirty-two labels, bits 0 to 31; bits 22, 23 and 29 use the shared reserved label.
    static const ListaBit lista({
        "Cecita'",                   // 0
        "Invisibile",                // 1
        "Individua male",            // 2
        "Vedi invisibile",           // 3
        "Individua magico",          // 4
        "Percepisci vita",           // 5
        "In nuoto",                  // 6
        "Santificazione",            // 7
        "Comprendere lingue",        // 8
        "Crescita",                  // 9
        "Rallenta veleno",           // 10
        "Volo",                      // 11
        "Veleno",                    // 12
        "Protezione dai soffi",      // 13
        "Paralisi",                  // 14
        "Infravisione",              // 15
        "Branchie",                  // 16
        "Sonno",                     // 17
        "Viaggiare",                 // 18
        "Muoversi silenziosamente",  // 19
        "Nascondersi",               // 20
        "Silenzio",                  // 21
        riservato,                   // 22
        riservato,                   // 23
        "Protetto dal male",         // 24
        "Seconda vista",             // 25
        "Spiare",                    // 26
        "Scudo infuocato",           // 27
        "Ragnatela",                 // 28
        riservato,                   // 29
        "Tenebre",                   // 30
        "Evita pugnalata"            // 31
    });
    return lista;
}

const ListaBit& Alterazioni2()
{
    // Twenty-six labels, bits 0 to 25; bits 3, 5, 9, 12, 13 and 21 use the shared reserved label.
    static const ListaBit lista({
        "Invisibile agli animali",      // 0
        "Infiamma armatura",            // 1
        "Necrosi",                      // 2
        riservato,                      // 3
        "Poliglottismo",                // 4
        riservato,                      // 5
        "Camuffato",                    // 6
        "Luce dei ranger",              // 7
        "Vocalizza",                    // 8
        riservato,                      // 9
        "Immagini illusorie",           // 10
        "Aura di assorbimento magico",  // 11
        riservato,                      // 12
        riservato,                      // 13
        "Occhio del fabbro",            // 14
        "Pelle di pietra",              // 15
        "Percepisci morte",             // 16
        "Scudo di anime",               // 17
        "Invisibile ai nonmorti",       // 18
        "Invisibile agli infernali",    // 19
        "Vista del necromante",         // 20
        riservato,                      // 21
        "Scudo di ghiaccio",            // 22
        "Scudo di mana",                // 23
        "Occhio del falco",             // 24
        "Presa salda"                   // 25
    });
    return lista;
}

const ListaBit& CategorieDanno()
{
    // Twenty-two labels, bits 0 to 21. ListaBitPerId hands out this one list for three ids:
    // resistances, immunities and susceptibilities, so a change here shows in all three.
    static const ListaBit lista({
        "Fuoco",        // 0
        "Freddo",       // 1
        "Elettricità",  // 2
        "Energia",      // 3
        "Botta",        // 4
        "Punta",        // 5
        "Taglio",       // 6
        "Acido",        // 7
        "Veleno",       // 8
        "Risucchio",    // 9
        "Sonno",        // 10
        "Incantare",    // 11
        "Blocco",       // 12
        "Non magico",   // 13
        "Magico +1",    // 14
        "Magico +2",    // 15
        "Magico +3",    // 16
        "Magico +4",    // 17
        "Gas",          // 18
        "Totale",       // 19
        "Elementi",     // 20
        "Silenzio"      // 21
    });
    return lista;
}

// Objects.

const ListaCodici& TipiOggetto()
{
    // Forty codes, 0 to 39; entries marked "(non usare)" still hold their codes, so stored values
    // that use them keep showing a label.
    static const ListaCodici lista({
        "Non definito",                     // 0
        "Luce",                             // 1
        "Pergamena",                        // 2
        "Bacchetta",                        // 3
        "Bastone",                          // 4
        "Arma",                             // 5
        "Arma da lancio",                   // 6
        "Proiettile",                       // 7
        "Tesoro",                           // 8
        "Armatura",                         // 9
        "Pozione",                          // 10
        "Fontana",                          // 11
        "Altro",                            // 12
        "Spazzatura",                       // 13
        "Trappola",                         // 14
        "Contenitore",                      // 15
        "Nota",                             // 16
        "Porta bevande",                    // 17
        "Chiave",                           // 18
        "Cibo",                             // 19
        "Monete",                           // 20
        "Penna",                            // 21
        "Imbarcazione",                     // 22
        "Sonoro",                           // 23
        "Bacheca",                          // 24
        "Albero",                           // 25
        "Roccia",                           // 26
        "Materia prima (non usare)",        // 27
        "Materia lavorata (non usare)",     // 28
        "Oggetto costruito (non usare)",    // 29
        "Oggetto da mercante (non usare)",  // 30
        "Salva vita",                       // 31
        "Cibo per cavalcature personali",   // 32
        "Libro",                            // 33
        "Cadavere (non usare)",             // 34
        "Portale",                          // 35
        "Elemento d'arredo",                // 36
        "Prezioso",                         // 37
        "Composto alchemico",               // 38
        "Unguento"                          // 39
    });
    return lista;
}

// Fifteen codes, 0 to 14; ListaCodiciPerId gives this same list for the weapon, thrown weapon and
// projectile ids.
const ListaCodici& TipiDanno()
{
    // Two blanks after "Botta" and "Punta", one after "Taglio": the picker
    // shows these in a fixed-width font, where the dashes then line up.
    static const ListaCodici lista({
        "Botta  - Sciabolare",   // 0
        "Punta  - Pugnalare",    // 1
        "Taglio - Frustare",     // 2
        "Taglio - Tagliare",     // 3
        "Botta  - Fracassare",   // 4
        "Taglio - Maciullare",   // 5
        "Botta  - Schiacciare",  // 6
        "Botta  - Percuotere",   // 7
        "Taglio - Artigliare",   // 8
        "Botta  - Mordere",      // 9
        "Punta  - Pungere",      // 10
        "Punta  - Trafiggere",   // 11
        "Botta  - Frantumare",   // 12
        "Punta  - Lanciare",     // 13
        "Botta  - Colpire"       // 14
    });
    return lista;
}

// Example of the display order: code 30, "Elettricità", is the last entry, at index 10, so a
// position chosen in a picker has to be turned back into a code through this list rather than used
// as one.
const ListaCodici& TipiTrappola()
{
    // Not consecutive: these are the server's own damage codes, listed in the
    // order the trap type picker offers them.
    static const ListaCodici lista({{-4, "Veleno"},
                                    {-3, "Sonno"},
                                    {-2, "Teletrasporto"},
                                    {26, "Fuoco"},
                                    {70, "Freddo"},
                                    {67, "Acido"},
                                    {10, "Energia"},
                                    {1002, "Botta"},
                                    {1003, "Punta"},
                                    {1004, "Taglio"},
                                    {30, "Elettricità"}});
    return lista;
}

const ListaCodici& AttivazioniTrappolaBreve()
{
    // Nine codes, 0 to 8, with the same meanings in the same order as the nine bits of
    // AttivazioniTrappola, one short label for each long one.
    static const ListaCodici lista(
        {"ti muovi", "prendi/metti", "colpisce tutti", "nord", "est", "sud", "ovest", "alto", "basso"});
    return lista;
}

const ListaCodici& ApplicazioniComposti()
{
    // Five codes, 0 to 4.
    static const ListaCodici lista({"Arma", "Arma solo se magica", "Scudo", "Scudo solo se magico", "Arma e scudo"});
    return lista;
}

// Twenty-nine codes, 0 to 28; ListaCodiciPerId gives this list both for the liquid type of an
// object and for fountains.
const ListaCodici& Liquidi()
{
    // "Vino rosato8" is the label builders have always seen for code 27;
    // it stays as it is so that old notes and manuals still match.
    static const ListaCodici lista({
        "Acqua",              // 0
        "Birra",              // 1
        "Vino rosso",         // 2
        "Birra chiara",       // 3
        "Birra scura",        // 4
        "Whisky",             // 5
        "Limonata",           // 6
        "Soffia fuoco",       // 7
        "Specialità",         // 8
        "Fanghiglia",         // 9
        "Latte",              // 10
        "The",                // 11
        "Caffè",              // 12
        "Sangue",             // 13
        "Acqua salata",       // 14
        "Sidro",              // 15
        "Rum",                // 16
        "Succo d'arancia",    // 17
        "Succo d'uva",        // 18
        "Champagne",          // 19
        "Tisana di menta",    // 20
        "Infuso di erbe",     // 21
        "Succo di mirtillo",  // 22
        "Grappa",             // 23
        "Distillato",         // 24
        "Camomilla",          // 25
        "Vino bianco",        // 26
        "Vino rosato8",       // 27
        "Liquido brinante"    // 28
    });
    return lista;
}

const ListaCodici& Metalli()
{
    // Twelve codes, 0 to 11; any other code, negative or 12 and above, shows "TIPO ERRATO" instead
    // of the default fallback.
    static const ListaCodici lista(
        {
            "Nessuno",    // 0
            "Oro",        // 1
            "Argento",    // 2
            "Platino",    // 3
            "Rame",       // 4
            "Bronzo",     // 5
            "Ferro",      // 6
            "Acciaio",    // 7
            "Mithril",    // 8
            "Adamantio",  // 9
            "Ottone",     // 10
            "Altro"       // 11
        },
        u"TIPO ERRATO");
    return lista;
}

const ListaCodici& Lingue()
{
    // Twelve codes, 0 to 11.
    static const ListaCodici lista({
        "Comune",         // 0
        "Elfica",         // 1
        "Nanica",         // 2
        "Gigantica",      // 3
        "Orchesca",       // 4
        "Runica",         // 5
        "Necromantica",   // 6
        "Draconica",      // 7
        "Rettiloide",     // 8
        "Extra-planare",  // 9
        "Antica",         // 10
        "Mista"           // 11
    });
    return lista;
}

const ListaCodici& EffettiComposti()
{
    // Fifty-five codes, 0 to 54, consecutive, so lookups take the fast path.
    static const ListaCodici lista({
        "benedizione",                          // 0
        "luminosita'",                          // 1
        "invisibilita'",                        // 2
        "rende normale un oggetto fragile",     // 3
        "rende resistente un oggetto normale",  // 4
        "rimuove un composto alchemico",        // 5
        "colpire +1",                           // 6
        "colpire +2",                           // 7
        "danno +1",                             // 8
        "danno +2",                             // 9
        "1d2 danni da fuoco",                   // 10
        "1d3+1 danni da fuoco",                 // 11
        "1d2 danni da freddo",                  // 12
        "1d3+1 danni da freddo",                // 13
        "1d2 danni da acido",                   // 14
        "1d3+1 danni da acido",                 // 15
        "1d2 danni da elettricita'",            // 16
        "1d3+1 danni da elettricita'",          // 17
        "1d2 danni da energia",                 // 18
        "1d3+1 danni da energia",               // 19
        "attacchi +1",                          // 20
        "armatura -2",                          // 21
        "armatura -4",                          // 22
        "armatura -6",                          // 23
        "armatura -8",                          // 24
        "fallimento incantesimi -3",            // 25
        "fallimento incantesimi -5",            // 26
        "fallimento incantesimi -8",            // 27
        "potenziamento magico +3",              // 28
        "potenziamento magico +5",              // 29
        "potenziamento magico +8",              // 30
        "resistenza al freddo",                 // 31
        "resistenza al fuoco",                  // 32
        "resistenza all'acido",                 // 33
        "resistenza alla elettricita'",         // 34
        "resistenza alla energia",              // 35
        "resistenza al gas",                    // 36
        "resistenza al risucchio",              // 37
        "forza +1",                             // 38
        "intelligenza +1",                      // 39
        "saggezza +1",                          // 40
        "destrezza +1",                         // 41
        "carisma +1",                           // 42
        "ts vs incantesimi -1",                 // 43
        "ts vs incantesimi -3",                 // 44
        "ts vs mente -1",                       // 45
        "ts vs mente -3",                       // 46
        "ts vs blocco -1",                      // 47
        "ts vs blocco -3",                      // 48
        "ts vs controllo -1",                   // 49
        "ts vs controllo -3",                   // 50
        "ts vs soffio -1",                      // 51
        "ts vs soffio -3",                      // 52
        "ts vs tutti -1",                       // 53
        "ts vs tutti -2"                        // 54
    });
    return lista;
}

const ListaCodici& Modificatori()
{
    // Sixty-two codes, 0 to 61; code 16 carries the shared reserved label, and codes 29 and 45
    // name the two alteration sets, Alterazioni1 and Alterazioni2.
    static const ListaCodici lista({
        "Nessuno",                          // 0
        "Forza",                            // 1
        "Destrezza",                        // 2
        "Intelligenza",                     // 3
        "Saggezza",                         // 4
        "Costituzione",                     // 5
        "Carisma",                          // 6
        "Pescare",                          // 7
        "Livello",                          // 8
        "Eta'",                             // 9
        "Peso",                             // 10
        "Altezza",                          // 11
        "Punti mana",                       // 12
        "Punti ferita",                     // 13
        "Punti movimento",                  // 14
        "Nuotare",                          // 15
        riservato,                          // 16
        "Classe Armatura",                  // 17
        "Tiro per colpire",                 // 18
        "Bonus al danno",                   // 19
        "TS Blocco",                        // 20
        "TS Controllo",                     // 21
        "TS Mente",                         // 22
        "TS Soffio",                        // 23
        "TS Incantesimi",                   // 24
        "TS Tutti",                         // 25
        "Resistenza",                       // 26
        "Suscettibilita'",                  // 27
        "Immunita'",                        // 28
        "Alterazione (set 1)",              // 29
        "Incantesimo d'arma",               // 30
        "Incantesimo di cibo",              // 31
        "Pugnalata",                        // 32
        "Calciare",                         // 33
        "Muoversi silenziosamente",         // 34
        "Nascondersi",                      // 35
        "Caricare",                         // 36
        "Scassinare",                       // 37
        "Rubare",                           // 38
        "Caccia",                           // 39
        "Colpire e Danno",                  // 40
        "Fallimento incantesimi",           // 41
        "Numero di attacchi",               // 42
        "Rapidita'",                        // 43
        "Stermina zona",                    // 44
        "Alterazione (set 2)",              // 45
        "Scovare trappole",                 // 46
        "Cavalcare",                        // 47
        "Stermina razza",                   // 48
        "Stermina allineamento",            // 49
        "Recupero mana",                    // 50
        "Recupero punti ferita",            // 51
        "Recupero punti movimento",         // 52
        "Sete",                             // 53
        "Fame",                             // 54
        "Ubriachezza",                      // 55
        "Stermina clan",                    // 56
        "Protezione di clan",               // 57
        "Numero massimo di anime",          // 58
        "Potenzia incantesimi",             // 59
        "Sconto affitto (non usare)",       // 60
        "Caratteristica punti (non usare)"  // 61
    });
    return lista;
}

const ListaBit& ProprietaOggetto1()
{
    // Thirty-two labels, bits 0 to 31.
    static const ListaBit lista({
        "Luminoso",                              // 0
        "Rumoroso",                              // 1
        "Metallico",                             // 2
        "Minerale",                              // 3
        "Organico",                              // 4
        "Invisibile",                            // 5
        "Magico",                                // 6
        "Non posabile (maledetto)",              // 7
        "Benedetto",                             // 8
        "Non indossabile - Buoni",               // 9
        "Non indossabile - Malvagi",             // 10
        "Non indossabile - Neutrali",            // 11
        "Non indossabile - Chierici",            // 12
        "Non indossabile - Maghi",               // 13
        "Non indossabile - Ladri",               // 14
        "Non indossabile - Guerrieri",           // 15
        "Fragile",                               // 16
        "Resistente",                            // 17
        "Indistruttibile",                       // 18
        "Non indossabile - Uomo",                // 19
        "Non indossabile - Donna",               // 20
        "Sensibile al sole",                     // 21
        "Non indossabile - Barbaro",             // 22
        "Non indossabile - Ranger",              // 23
        "Non indossabile - Paladino",            // 24
        "Non indossabile - Psionico",            // 25
        "Non indossabile - Monaco",              // 26
        "Non indossabile - Druido",              // 27
        "Classe unica",                          // 28
        "Utilizzabile per scavare",              // 29
        "Utilizzabile per tagliare",             // 30
        "Meta-invisibile (nascosto ai mortali)"  // 31
    });
    return lista;
}

const ListaBit& ProprietaOggetto2()
{
    // Eleven labels, bits 0 to 10; bit 0 completes the per-class wear limits of ProprietaOggetto1
    // with the necromancer.
    static const ListaBit lista({
        "Non indossabile - Necromante",     // 0
        "Non runabile",                     // 1
        "Barbaro prende comunque",          // 2
        "Resta in zona",                    // 3
        "No contenitori",                   // 4
        "No poso",                          // 5
        "Non trattabile",                   // 6
        "Non diluibile",                    // 7
        "Non identificabile",               // 8
        "Non ricercato dal collezionista",  // 9
        "Riservato ad un clan"              // 10
    });
    return lista;
}

const ListaBit& PosizioniIndossabili()
{
    // Twenty labels, bits 0 to 19, written four to a source row; bit 0 is the take flag and the
    // wear places start at bit 1.
    static const ListaBit lista(
        {"Si può PRENDERE",    "Veste sulle DITA",    "Veste intorno al COLLO", "Veste sul CORPO",
         "Veste sulla TESTA",  "Veste alle GAMBE",    "Veste ai PIEDI",         "Veste alle MANI",
         "Veste alle BRACCIA", "Usabile come SCUDO",  "Veste AVVOLTO",          "Veste sulla VITA",
         "Veste al POLSO",     "Si puo' IMPUGNARE",   "Si puo' AFFERRARE",      "Si puo' LANCIARE",
         "Sorgente di LUCE",   "Veste sulla SCHIENA", "Aggancia alle ORECCHIE", "Si indossa agli OCCHI"});
    return lista;
}

const ListaBit& AttivazioniTrappola()
{
    // Nine labels, bits 0 to 8, matching AttivazioniTrappolaBreve position for position.
    static const ListaBit lista({"Si attiva con movimento", "Si attiva con prendi/metti", "Colpisce tutti",
                                 "Si attiva andando a nord", "Si attiva andando a est", "Si attiva andando a sud",
                                 "Si attiva andando a ovest", "Si attiva andando in alto",
                                 "Si attiva andando in basso"});
    return lista;
}

const ListaBit& StatiContenitore()
{
    // Four labels, bits 0 to 3.
    static const ListaBit lista({"Si può chiudere", "Non scassinabile", "E' chiuso", "E' chiuso a chiave"});
    return lista;
}

const ListaBit& StatiLiquido()
{
    // Two labels, bits 0 and 1.
    static const ListaBit lista({"Avvelenato", "Inesauribile"});
    return lista;
}

const ListaBit& StatiCibo()
{
    // Same words as the liquid states, but a separate word of the object,
    // so it stays a list of its own.
    static const ListaBit lista({"Avvelenato", "Inesauribile"});
    return lista;
}

// Zones.

const ListaCodici& Difficolta()
{
    // "1- 3" carries a blank so that it lines up with "1-10" in the
    // fixed-width picker.
    static const ListaCodici lista({
        "1- 3",           // 0
        "1-10",           // 1
        "6-10",           // 2
        "11-15",          // 3
        "16-20",          // 4
        "21-30",          // 5
        "26-30",          // 6
        "31-40",          // 7
        "31-50",          // 8
        "41-50",          // 9
        "46-50",          // 10
        "50",             // 11
        "multi-livello",  // 12
        "(clan)",         // 13
        "(sociale)",      // 14
        "(trasporto)",    // 15
        "(memoriale)",    // 16
        "(servizio)"      // 17
    });
    return lista;
}

// Directions.

int DirezioneOpposta(int dir)
{
    // The directions pair up as 0 with 2, 1 with 3 and 4 with 5, so with Direzioni "Nord" gives
    // "Sud" and "Alto" gives "Basso"; applying it twice gives back the direction it started from.
    switch (dir) {
        case 0:
            return 2;
        case 1:
            return 3;
        case 2:
            return 0;
        case 3:
            return 1;
        case 4:
            return 5;
        case 5:
            return 4;
        default:
            // Negative values and anything above 5 give -1, so a caller has to check the result
            // before using it as an index.
            return -1;
    }
}

// The one-letter form of a direction, taken from its position in the string: direction 3 gives "O"
// and 5 gives "B".
QString LetteraDirezione(int dir)
{
    // North, east, south, west ("Ovest"), up ("Alto"), down ("Basso").
    static const QString lettere = QStringLiteral("NESOAB");
    // The bound is the string's six letters, so -1 or 6 return an empty string instead of reaching
    // at(), which needs a valid index.
    if (dir < 0 || dir >= lettere.size())
        return QString();
    // The QChar becomes a one-character QString through QString's constructor.
    return lettere.at(dir);
}

// The bit list for a string id, or nullptr for an unknown one. The id is lower-cased before the
// lookup, so "MOB_Proprieta1" finds ProprietaMob1; for the same reason every key below has to be
// written in lower case.
const ListaBit* ListaBitPerId(const QString& idLista)
{
    // The hash is a function-local static as well, built on the first call; building it calls
    // every accessor it names, so those lists are constructed then. The pointers it holds point at
    // function-local statics and stay valid for the whole program.
    static const QHash<QString, const ListaBit*> perId = {
        {QStringLiteral("stanza_proprieta1"), &ProprietaStanza1()},
        {QStringLiteral("stanza_proprieta2"), &ProprietaStanza2()},
        {QStringLiteral("teletrasporto_proprieta"), &ProprietaTeletrasporto()},
        {QStringLiteral("mob_proprieta1"), &ProprietaMob1()},
        {QStringLiteral("mob_proprieta2"), &ProprietaMob2()},
        {QStringLiteral("mob_alterazioni1"), &Alterazioni1()},
        {QStringLiteral("mob_alterazioni2"), &Alterazioni2()},
        {QStringLiteral("mob_resistenze"), &CategorieDanno()},
        {QStringLiteral("mob_immunita"), &CategorieDanno()},
        {QStringLiteral("mob_suscettibilita"), &CategorieDanno()},
        {QStringLiteral("oggetto_proprieta1"), &ProprietaOggetto1()},
        {QStringLiteral("oggetto_proprieta2"), &ProprietaOggetto2()},
        {QStringLiteral("oggetto_posizioni"), &PosizioniIndossabili()},
        {QStringLiteral("oggetto_azionitrappola"), &AttivazioniTrappola()},
        {QStringLiteral("oggetto_statocontenitore"), &StatiContenitore()},
        {QStringLiteral("oggetto_statoliquido"), &StatiLiquido()},
        {QStringLiteral("cibo_stato"), &StatiCibo()},
    };
    // value() with a default returns nullptr for a missing id without inserting it, so a miss
    // leaves the hash as it was.
    return perId.value(idLista.toLower(), nullptr);
}

// The code list for a string id, lower-cased as above, or nullptr. Lists not in this hash, such as
// Settori or Razze, cannot be reached by id; Liquidi and TipiDanno are each reachable through more
// than one id.
const ListaCodici* ListaCodiciPerId(const QString& idLista)
{
    static const QHash<QString, const ListaCodici*> perId = {
        {QStringLiteral("oggetto_tipoliquido"), &Liquidi()},
        {QStringLiteral("fontana"), &Liquidi()},
        {QStringLiteral("applicazione_composti"), &ApplicazioniComposti()},
        {QStringLiteral("effetti_composti"), &EffettiComposti()},
        {QStringLiteral("lingue"), &Lingue()},
        {QStringLiteral("arma_tipodanno"), &TipiDanno()},
        {QStringLiteral("armalancio_tipodanno"), &TipiDanno()},
        {QStringLiteral("proiettile_tipodanno"), &TipiDanno()},
        {QStringLiteral("oggetto_tipometallo"), &Metalli()},
        {QStringLiteral("oggetto_tipotrappola"), &TipiTrappola()},
        {QStringLiteral("difficolta_zona"), &Difficolta()},
    };
    // A miss returns nullptr and leaves the hash unchanged, as in ListaBitPerId.
    return perId.value(idLista.toLower(), nullptr);
}

}  // namespace Vocabolario

}  // namespace nolk
