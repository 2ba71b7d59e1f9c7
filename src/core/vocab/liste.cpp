#include "liste.h"

#include <QHash>

namespace nolk {

namespace {

// Written once here so that every reserved entry of every list reads the same.
constexpr const char *riservato = " *** riservato ***";

}  // namespace

ListaCodici::ListaCodici(std::initializer_list<const char *> etichette, QStringView fallback)
    : m_fallback(fallback.toString())
{
    m_voci.reserve(qsizetype(etichette.size()));
    int codice = 0;
    for (const char *etichetta : etichette)
        m_voci.append({codice++, QString::fromUtf8(etichetta)});
}

ListaCodici::ListaCodici(std::initializer_list<std::pair<int, const char *>> voci,
                         QStringView fallback)
    : m_fallback(fallback.toString())
{
    m_voci.reserve(qsizetype(voci.size()));
    for (const auto &[codice, etichetta] : voci)
        m_voci.append({codice, QString::fromUtf8(etichetta)});
}

int ListaCodici::posizione(qint64 codice) const
{
    // Most lists are consecutive from 0, so the code is usually its own index;
    // the others are short enough to scan.
    if (codice >= 0 && codice < m_voci.size() && m_voci[qsizetype(codice)].codice == codice)
        return int(codice);
    for (qsizetype i = 0; i < m_voci.size(); ++i) {
        if (m_voci[i].codice == codice)
            return int(i);
    }
    return -1;
}

QString ListaCodici::etichetta(qint64 codice) const
{
    const int i = posizione(codice);
    return i < 0 ? m_fallback : m_voci[i].etichetta;
}

ListaBit::ListaBit(std::initializer_list<const char *> etichette)
{
    m_etichette.reserve(qsizetype(etichette.size()));
    for (const char *etichetta : etichette)
        m_etichette.append(QString::fromUtf8(etichetta));
}

QString ListaBit::etichetta(int bit) const
{
    if (bit < 0 || bit >= m_etichette.size())
        return ValoreErrato.toString();
    return m_etichette[bit];
}

bool ListaBit::riservato(int bit) const
{
    return bit >= 0 && bit < m_etichette.size() && m_etichette[bit] == EtichettaRiservata;
}

namespace Vocabolario {

// Rooms and exits.

const ListaCodici &Settori()
{
    static const ListaCodici lista({"Generico", "Strada", "Campagna", "Foresta", "Collina", "Montagna", "Acqua (nuotabile)", "Acqua (barca)", "Aria", "Subacqueo", "Deserto", "Nuvola", "Tundra", "Fortezza", "Acqua (ghiacciata)", "Spiaggia", "Giungla"});
    return lista;
}

const ListaCodici &Direzioni()
{
    static const ListaCodici lista({"Nord", "Est", "Sud", "Ovest", "Alto", "Basso"});
    return lista;
}

const ListaCodici &StatiPorta()
{
    static const ListaCodici lista({"Aperta", "Chiusa", "Chiusa a chiave"});
    return lista;
}

const ListaCodici &AzioniApertura()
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

const ListaBit &ProprietaStanza1()
{
    static const ListaBit lista({"Buia", "Mortale", "Vietata ai mob", "Interna", "Pacifica", "No rubare", "No convocazione", "No magia", "Tunnel", "Privata", "Silenziata", "No dove", "No morte", "Magazzino", "No tracciare", "No poteri psionici", "No invasori", "Servizio", "Con acqua avvelenata", "Calda", "Con acqua", "Fredda", "Secca", "Arena", "No portali", "No muro", "No poso", "Vietata ai mob (estesa)", "Non lanciabile", "No trappole su stanza", "Pescabile", "No volo"});
    return lista;
}

const ListaBit &ProprietaStanza2()
{
    static const ListaBit lista({"No posizione", "Trasporto"});
    return lista;
}

const ListaBit &ProprietaTeletrasporto()
{
    static const ListaBit lista({"Guarda dopo teletrasporto", "Conto alla rovescia", "Tempo casuale", "No mob (si comunque i seguaci di un pg)", "No oggetti"});
    return lista;
}

const ListaBit &BitPorta()
{
    // Bit 4 is spelled differently from the other reserved bits: the exit
    // editor shows it as a disabled box rather than warning about it.
    static const ListaBit lista({"Uscita con porta", "Porta chiusa", "Chiusa con chiave",
                                 "Uscita nascosta", "     (riservato)", "Anti abilità per aprire",
                                 "Scalare o volare", "Maschile"});
    return lista;
}

// Mobs.

const ListaCodici &Posizioni()
{
    static const ListaCodici lista({"E' morto", "E' mortalmente ferito", "E' incapacitato", "E' svenuto", "E' addormentato", "Sta riposando", "E' seduto", "Sta combattendo", "E' in piedi", "Sta cavalcando"});
    return lista;
}

const ListaCodici &Sessi()
{
    static const ListaCodici lista({"Neutrale", "Maschile", "Femminile"});
    return lista;
}

const ListaCodici &LettereSesso()
{
    static const ListaCodici lista({"N", "M", "F"}, u"ERR");
    return lista;
}

const ListaCodici &Allineamenti()
{
    static const ListaCodici lista({"Malvagio", "Neutrale", "Buono"});
    return lista;
}

const ListaCodici &Classi()
{
    static const ListaCodici lista({"Mago", "Chierico", "Guerriero", "Ladro", "Druido", "Monaco", "Barbaro", "Stregone", "Paladino", "Ranger", "Psionico", "Necromante"});
    return lista;
}

const ListaCodici &Razze()
{
    static const ListaCodici lista({"SANGUEMISTO", "UMANO", "ELFO", "NANO", "HOBBIT", "GNOMO", "RETTILE", "SPECIALE", "LICANTROPO", "DRAGO", "NON MORTO", "ORCO", "INSETTOIDE", "ARACNIDE", "SAURIANO", "PESCE", "AVIANO", "GIGANTE", "PREDATORE", "PARASSITA", "MELMA", "DEMONE", "SERPENTE", "ERBIVORO", "ALBERO", "VEGETALE", "ELEMENTALE", "PLANARE", "DIAVOLO", "FANTASMA", "GOBLIN", "TROLL", "UOMO VEGETALE", "MINDFLAYER", "PRIMATE", "ENFAN", "ELFO SCURO", "GOLEM", "SKEXIE", "UMANOIDE DEFORME", "PATRYN", "RATTO", "SARTAN", "TITANO", "FOLLETTO", "CANGURO", "CAVALLO", "DRAAGDIM", "ASTRALE", "DIO", "GIGANTE COLLINE", "GIGANTE GHIACCIO", "GIGANTE FUOCO", "GIGANTE NUVOLE", "GIGANTE TEMPESTE", "GIGANTE PIETRA", "DRAGO ROSSO", "DRAGO NERO", "DRAGO VERDE", "DRAGO BIANCO", "DRAGO BLU", "DRAGO D'ARGENTO", "DRAGO DORATO", "DRAGO DI BRONZO", "DRAGO DI RAME", "DRAGO DI OTTONE", "VAMPIRO", "LICH", "WIGHT", "GHAST", "SPETTRO", "ZOMBIE", "SCHELETRO", "GHOUL", "MEZZ'ELFO", "MEZZ'ORCO", "MEZZ'ORCHETTO", "MEZZO GIGANTE", "UOMO SERPENTE", "NANO SCURO", "GNOMO DEGLI ABISSI", "GNOLL", "ELFO DORATO", "ELFO SELVAGGIO", "ELFO MARINO", "COBOLDO", "ANIMALE DOMESTICO", "IPPOGRIFO", "TRITONE", "ACQUATICO", "CENTAURO", "ORSO", "LUPO", "NINFA", "UCCELLO", "LUMACA", "OTYUGH", "FORMICA GIGANTE", "DRAGO IRIDESCENTE", "ELEFANTE", "TARRASQUE", "MEZZO NANO", "MEZZO GNOMO", "ORCHETTO", "VIVERNA", "CETACEO", "FENICE", "LAMIA", "BUGBEAR"});
    return lista;
}

const ListaCodici &PosizioniEquipaggiamento()
{
    // Two neck slots share one label, as the placement screens show them.
    static const ListaCodici lista({"Luce",
                                    "Dito sinistro",
                                    "Dito destro",
                                    "Collo",
                                    "Collo",
                                    "Corpo",
                                    "Testa",
                                    "Gambe",
                                    "Piedi",
                                    "Mani",
                                    "Braccia",
                                    "Scudo",
                                    "Attorno al corpo",
                                    "Vita",
                                    "Polso destro",
                                    "Polso sinistro",
                                    "Impugnato",
                                    "Tenuto",
                                    "Schiena",
                                    "Orecchio destro",
                                    "Orecchio sinistro",
                                    "Occhi"});
    return lista;
}

const ListaCodici &TipiBersaglio()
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

const ListaBit &ProprietaMob1()
{
    static const ListaBit lista({riservato, "Sentinella", "Spazzino", riservato, "Tollera i ladri", "Aggressivo", "Resta in zona", "Vigliacco", "Noioso", riservato, riservato, "Immortale", riservato, "Veleno mortale", riservato, "Molto aggressivo", riservato, "Resta in settore (non usare)", "Enorme", riservato, "Saluta", "Mago", "Guerriero", "Chierico", "Ladro", "Druido", "Monaco", "Barbaro", "Paladino", "Ranger", "Psionico", "Necromante"});
    return lista;
}

const ListaBit &ProprietaMob2()
{
    static const ListaBit lista({riservato, "Poliziotto", "Protetto", riservato, "Datore di missioni", "No obiettivo missione", riservato, "Nessun PX se conosci", riservato, "Non resuscitabile", "Mob della wild", "Non scuoiabile", "Non portalabile", "Cavalcatura personale", "Non usa incantesimi", "Non usa poteri mentali", "Non usa abilita'", riservato, "Poliglotta", "Px pieni se conosci", "Non convocabile", "No trappolatore stanza", "Non bollabile", "No opinioni", "Non umanoide usa magia", "Salvo da invasori"});
    return lista;
}

const ListaBit &Alterazioni1()
{
    static const ListaBit lista({"Cecita'", "Invisibile", "Individua male", "Vedi invisibile", "Individua magico", "Percepisci vita", "In nuoto", "Santificazione", "Comprendere lingue", "Crescita", "Rallenta veleno", "Volo", "Veleno", "Protezione dai soffi", "Paralisi", "Infravisione", "Branchie", "Sonno", "Viaggiare", "Muoversi silenziosamente", "Nascondersi", "Silenzio", riservato, riservato, "Protetto dal male", "Seconda vista", "Spiare", "Scudo infuocato", "Ragnatela", riservato, "Tenebre", "Evita pugnalata"});
    return lista;
}

const ListaBit &Alterazioni2()
{
    static const ListaBit lista({"Invisibile agli animali", "Infiamma armatura", "Necrosi", riservato, "Poliglottismo", riservato, "Camuffato", "Luce dei ranger", "Vocalizza", riservato, "Immagini illusorie", "Aura di assorbimento magico", riservato, riservato, "Occhio del fabbro", "Pelle di pietra", "Percepisci morte", "Scudo di anime", "Invisibile ai nonmorti", "Invisibile agli infernali", "Vista del necromante", riservato, "Scudo di ghiaccio", "Scudo di mana", "Occhio del falco", "Presa salda"});
    return lista;
}

const ListaBit &CategorieDanno()
{
    static const ListaBit lista({"Fuoco", "Freddo", "Elettricità", "Energia", "Botta", "Punta", "Taglio", "Acido", "Veleno", "Risucchio", "Sonno", "Incantare", "Blocco", "Non magico", "Magico +1", "Magico +2", "Magico +3", "Magico +4", "Gas", "Totale", "Elementi", "Silenzio"});
    return lista;
}

// Objects.

const ListaCodici &TipiOggetto()
{
    static const ListaCodici lista({"Non definito", "Luce", "Pergamena", "Bacchetta", "Bastone", "Arma", "Arma da lancio", "Proiettile", "Tesoro", "Armatura", "Pozione", "Fontana", "Altro", "Spazzatura", "Trappola", "Contenitore", "Nota", "Porta bevande", "Chiave", "Cibo", "Monete", "Penna", "Imbarcazione", "Sonoro", "Bacheca", "Albero", "Roccia", "Materia prima (non usare)", "Materia lavorata (non usare)", "Oggetto costruito (non usare)", "Oggetto da mercante (non usare)", "Salva vita", "Cibo per cavalcature personali", "Libro", "Cadavere (non usare)", "Portale", "Elemento d'arredo", "Prezioso", "Composto alchemico", "Unguento"});
    return lista;
}

const ListaCodici &TipiDanno()
{
    static const ListaCodici lista({"Botta  - Sciabolare", "Punta  - Pugnalare", "Taglio - Frustare", "Taglio - Tagliare", "Botta  - Fracassare", "Taglio - Maciullare", "Botta  - Schiacciare", "Botta  - Percuotere", "Taglio - Artigliare", "Botta  - Mordere", "Punta  - Pungere", "Punta  - Trafiggere", "Botta  - Frantumare", "Punta  - Lanciare", "Botta  - Colpire"});
    return lista;
}

const ListaCodici &TipiTrappola()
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

const ListaCodici &AttivazioniTrappolaBreve()
{
    static const ListaCodici lista({"ti muovi", "prendi/metti", "colpisce tutti", "nord", "est", "sud", "ovest", "alto", "basso"});
    return lista;
}

const ListaCodici &ApplicazioniComposti()
{
    static const ListaCodici lista({"Arma", "Arma solo se magica", "Scudo", "Scudo solo se magico", "Arma e scudo"});
    return lista;
}

const ListaCodici &Liquidi()
{
    static const ListaCodici lista({"Acqua", "Birra", "Vino rosso", "Birra chiara", "Birra scura", "Whisky", "Limonata", "Soffia fuoco", "Specialità", "Fanghiglia", "Latte", "The", "Caffè", "Sangue", "Acqua salata", "Sidro", "Rum", "Succo d'arancia", "Succo d'uva", "Champagne", "Tisana di menta", "Infuso di erbe", "Succo di mirtillo", "Grappa", "Distillato", "Camomilla", "Vino bianco", "Vino rosato8", "Liquido brinante"});
    return lista;
}

const ListaCodici &Metalli()
{
    static const ListaCodici lista({"Nessuno", "Oro", "Argento", "Platino", "Rame", "Bronzo", "Ferro", "Acciaio", "Mithril", "Adamantio", "Ottone", "Altro"}, u"TIPO ERRATO");
    return lista;
}

const ListaCodici &Lingue()
{
    static const ListaCodici lista({"Comune", "Elfica", "Nanica", "Gigantica", "Orchesca", "Runica", "Necromantica", "Draconica", "Rettiloide", "Extra-planare", "Antica", "Mista"});
    return lista;
}

const ListaCodici &EffettiComposti()
{
    static const ListaCodici lista({"benedizione", "luminosita'", "invisibilita'", "rende normale un oggetto fragile", "rende resistente un oggetto normale", "rimuove un composto alchemico", "colpire +1", "colpire +2", "danno +1", "danno +2", "1d2 danni da fuoco", "1d3+1 danni da fuoco", "1d2 danni da freddo", "1d3+1 danni da freddo", "1d2 danni da acido", "1d3+1 danni da acido", "1d2 danni da elettricita'", "1d3+1 danni da elettricita'", "1d2 danni da energia", "1d3+1 danni da energia", "attacchi +1", "armatura -2", "armatura -4", "armatura -6", "armatura -8", "fallimento incantesimi -3", "fallimento incantesimi -5", "fallimento incantesimi -8", "potenziamento magico +3", "potenziamento magico +5", "potenziamento magico +8", "resistenza al freddo", "resistenza al fuoco", "resistenza all'acido", "resistenza alla elettricita'", "resistenza alla energia", "resistenza al gas", "resistenza al risucchio", "forza +1", "intelligenza +1", "saggezza +1", "destrezza +1", "carisma +1", "ts vs incantesimi -1", "ts vs incantesimi -3", "ts vs mente -1", "ts vs mente -3", "ts vs blocco -1", "ts vs blocco -3", "ts vs controllo -1", "ts vs controllo -3", "ts vs soffio -1", "ts vs soffio -3", "ts vs tutti -1", "ts vs tutti -2"});
    return lista;
}

const ListaCodici &Modificatori()
{
    static const ListaCodici lista({"Nessuno", "Forza", "Destrezza", "Intelligenza", "Saggezza", "Costituzione", "Carisma", "Pescare", "Livello", "Eta'", "Peso", "Altezza", "Punti mana", "Punti ferita", "Punti movimento", "Nuotare", riservato, "Classe Armatura", "Tiro per colpire", "Bonus al danno", "TS Blocco", "TS Controllo", "TS Mente", "TS Soffio", "TS Incantesimi", "TS Tutti", "Resistenza", "Suscettibilita'", "Immunita'", "Alterazione (set 1)", "Incantesimo d'arma", "Incantesimo di cibo", "Pugnalata", "Calciare", "Muoversi silenziosamente", "Nascondersi", "Caricare", "Scassinare", "Rubare", "Caccia", "Colpire e Danno", "Fallimento incantesimi", "Numero di attacchi", "Rapidita'", "Stermina zona", "Alterazione (set 2)", "Scovare trappole", "Cavalcare", "Stermina razza", "Stermina allineamento", "Recupero mana", "Recupero punti ferita", "Recupero punti movimento", "Sete", "Fame", "Ubriachezza", "Stermina clan", "Protezione di clan", "Numero massimo di anime", "Potenzia incantesimi", "Sconto affitto (non usare)", "Caratteristica punti (non usare)"});
    return lista;
}

const ListaBit &ProprietaOggetto1()
{
    static const ListaBit lista({"Luminoso", "Rumoroso", "Metallico", "Minerale", "Organico", "Invisibile", "Magico", "Non posabile (maledetto)", "Benedetto", "Non indossabile - Buoni", "Non indossabile - Malvagi", "Non indossabile - Neutrali", "Non indossabile - Chierici", "Non indossabile - Maghi", "Non indossabile - Ladri", "Non indossabile - Guerrieri", "Fragile", "Resistente", "Indistruttibile", "Non indossabile - Uomo", "Non indossabile - Donna", "Sensibile al sole", "Non indossabile - Barbaro", "Non indossabile - Ranger", "Non indossabile - Paladino", "Non indossabile - Psionico", "Non indossabile - Monaco", "Non indossabile - Druido", "Classe unica", "Utilizzabile per scavare", "Utilizzabile per tagliare", "Meta-invisibile (nascosto ai mortali)"});
    return lista;
}

const ListaBit &ProprietaOggetto2()
{
    static const ListaBit lista({"Non indossabile - Necromante", "Non runabile", "Barbaro prende comunque", "Resta in zona", "No contenitori", "No poso", "Non trattabile", "Non diluibile", "Non identificabile", "Non ricercato dal collezionista", "Riservato ad un clan"});
    return lista;
}

const ListaBit &PosizioniIndossabili()
{
    static const ListaBit lista({"Si può PRENDERE", "Veste sulle DITA", "Veste intorno al COLLO", "Veste sul CORPO", "Veste sulla TESTA", "Veste alle GAMBE", "Veste ai PIEDI", "Veste alle MANI", "Veste alle BRACCIA", "Usabile come SCUDO", "Veste AVVOLTO", "Veste sulla VITA", "Veste al POLSO", "Si puo' IMPUGNARE", "Si puo' AFFERRARE", "Si puo' LANCIARE", "Sorgente di LUCE", "Veste sulla SCHIENA", "Aggancia alle ORECCHIE", "Si indossa agli OCCHI"});
    return lista;
}

const ListaBit &AttivazioniTrappola()
{
    static const ListaBit lista({"Si attiva con movimento", "Si attiva con prendi/metti", "Colpisce tutti", "Si attiva andando a nord", "Si attiva andando a est", "Si attiva andando a sud", "Si attiva andando a ovest", "Si attiva andando in alto", "Si attiva andando in basso"});
    return lista;
}

const ListaBit &StatiContenitore()
{
    static const ListaBit lista({"Si può chiudere", "Non scassinabile", "E' chiuso", "E' chiuso a chiave"});
    return lista;
}

const ListaBit &StatiLiquido()
{
    static const ListaBit lista({"Avvelenato", "Inesauribile"});
    return lista;
}

const ListaBit &StatiCibo()
{
    // Same words as the liquid states, but a separate word of the object,
    // so it stays a list of its own.
    static const ListaBit lista({"Avvelenato", "Inesauribile"});
    return lista;
}

// Zones.

const ListaCodici &Difficolta()
{
    static const ListaCodici lista({"1- 3", "1-10", "6-10", "11-15", "16-20", "21-30", "26-30", "31-40", "31-50", "41-50", "46-50", "50", "multi-livello", "(clan)", "(sociale)", "(trasporto)", "(memoriale)", "(servizio)"});
    return lista;
}

// Directions.

int DirezioneOpposta(int dir)
{
    switch (dir) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 0;
    case 3: return 1;
    case 4: return 5;
    case 5: return 4;
    default: return -1;
    }
}

QString LetteraDirezione(int dir)
{
    // North, east, south, west ("Ovest"), up ("Alto"), down ("Basso").
    static const QString lettere = QStringLiteral("NESOAB");
    if (dir < 0 || dir >= lettere.size())
        return QString();
    return lettere.at(dir);
}

const ListaBit *ListaBitPerId(const QString &idLista)
{
    static const QHash<QString, const ListaBit *> perId = {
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
    return perId.value(idLista.toLower(), nullptr);
}

const ListaCodici *ListaCodiciPerId(const QString &idLista)
{
    static const QHash<QString, const ListaCodici *> perId = {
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
    return perId.value(idLista.toLower(), nullptr);
}

}  // namespace Vocabolario

}  // namespace nolk
