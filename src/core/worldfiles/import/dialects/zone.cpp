/*
 * Translates a classic zone file into Sabbiella zone records, one for each hundred of vnums. A
 * first pass reads each zone record: an optional "#" line, the name, a line with three numbers,
 * then commands up to "S". It checks each command against the rooms, mobs and objects in `e` and
 * files the kept ones under the hundred of the room they act on. "P" lines are attached to the
 * last load of their container through a map from object vnum to list position, and that map spans
 * the whole file. A second pass walks `e.centinaia`, names each hundred after the classic zone
 * covering its first used vnum, and writes the header and the commands grouped by kind, each
 * paired with its source line. Every dropped or altered value is reported to `avvisi` at its line.
 */
#include "store/segnaposto.h"
#include "vocab/liste.h"
#include "worldfiles/import/comune.h"
#include "worldfiles/import/dialects/classico.h"

#include <QMap>
#include <algorithm>

namespace nolk::classico {

namespace {

// A zone header as read. `alto` is the top vnum from the numbers line; `riga` is the line index
// where the name starts, later used as the source line of the header and of the closing "S".
struct ZonaLetta {
    QString nome;
    qint64 alto = 0;
    qint64 durata = 0;
    qint64 modo = 0;
    qint64 riga = 0;
};

// One "P" line: an object put into the loaded object whose vnum is `contenitore`.
struct Contenuto {
    qint64 riga = 0;
    qint64 oggetto = 0;
    qint64 max = 0;
    qint64 contenitore = 0;
};

// A "G" or "E" line of the current mob, with the "P" lines that fill it. `posizione` is the wear
// position for "E" and 0 for "G".
struct OggettoMob {
    qint64 riga = 0;
    QChar comando;
    qint64 oggetto = 0;
    qint64 max = 0;
    qint64 posizione = 0;
    QList<Contenuto> contenuti;
};

// An "H" or "F" line of a mob; only the two numbers after the condition are kept.
struct Opinione {
    qint64 riga = 0;
    QChar comando;
    qint64 campo = 0;
    qint64 operatore = 0;
};

// A kept "M" line with the lines attached to it, each list in reading order.
struct CaricoMob {
    qint64 riga = 0;
    qint64 mob = 0;
    qint64 max = 0;
    qint64 stanza = 0;
    QList<Opinione> opinioni;
    QList<OggettoMob> oggetti;
};

// An "O" line: an object placed in a room, with the "P" lines that fill it.
struct CaricoStanza {
    qint64 riga = 0;
    qint64 oggetto = 0;
    qint64 max = 0;
    qint64 stanza = 0;
    QList<Contenuto> contenuti;
};

// A "D" line, kept only with an exit in 0..5 and a state in 0..2.
struct Porta {
    qint64 riga = 0;
    qint64 stanza = 0;
    qint64 uscita = 0;
    qint64 stato = 0;
};

// The kept commands of one hundred of vnums. Lists are only appended to, so the indexes stored in
// Contenitore stay valid for the whole read.
struct Centinaio {
    QList<CaricoMob> mob;
    QList<CaricoStanza> oggetti;
    QList<Porta> porte;
};

// Where the last load of an object vnum stands, for the "P" lines that fill
// it: a room load, or an object given to a placed mob.
struct Contenitore {
    qint64 centinaio = 0;
    qsizetype carico = 0;
    qsizetype oggetto = -1;  // -1 for a room load
};

// The condition value each command has in Sabbiella's files.
qint64 CondizioneSabbiella(QChar c)
{
    // The output writes these values whatever the file had, so a wrong condition costs only a
    // warning.
    return c == u'M' || c == u'O' || c == u'D' ? 0 : 1;
}

// How many numbers follow the condition for each command letter, or -1 for a letter that is not
// accepted. A token longer than one character arrives here as a null QChar and gets -1.
int Argomenti(QChar c)
{
    switch (c.unicode()) {
        case u'M':
        case u'O':
        case u'E':
        case u'P':
        case u'D':
            return 3;
        case u'G':
        case u'R':
            return 2;
        case u'H':
        case u'F':
            return 2;
        default:
            return -1;
    }
}

}  // namespace

Traduzione TraduciZone(const Sorgente* s, Dialetto d, const Elementi& e, Avvisi* avvisi, QHash<qint64, QString>& nomi)
{
    Q_UNUSED(d);
    Traduzione t;
    QList<ZonaLetta> zone;
    QMap<qint64, Centinaio> centinaia;
    QHash<qint64, Contenitore> contenitori;
    qint64 i = 0;
    // A null source reads as zero lines; with no zone read, the output pass then writes no record.
    const qint64 righe = s ? s->conta() : 0;
    while (i < righe) {
        const QString testa = s->righe[i].trimmed();
        if (testa.isEmpty()) {
            ++i;
            continue;
        }
        if (FineFile(*s, i))
            break;
        ZonaLetta z;
        qint64 numero = 0;
        // A missing "#" line is only reported: reading goes on at the same line, taking it as the
        // name.
        if (Intestazione(testa, &numero)) {
            ++i;
        } else {
            avvisi->aggiungi(i, QString(),
                             QStringLiteral("Manca la riga \"#\" del numero della zona: il server leggerebbe male il "
                                            "record; letto senza numero"));
        }
        z.riga = i;
        const Testo nome = LeggiTesto(*s, i, QString(), QStringLiteral("il nome della zona"), *avvisi);
        z.nome = UnaRiga(nome, i, QString(), QStringLiteral("Nome della zona"), *avvisi).trimmed();
        i = nome.fine;
        const QStringList intestazione = i < righe ? Parole(s->righe[i]) : QStringList();
        if (intestazione.size() < 3 || !Numero(intestazione[0]) || !Numero(intestazione[1]) ||
            !Numero(intestazione[2])) {
            // A zone without its three numbers is left out of `zone`, but its commands are still
            // read and filed. They are written only if another zone's range covers their hundred.
            avvisi->aggiungi(i, QString(),
                             QStringLiteral("La riga della zona non ha i tre numeri (ultimo vnum, durata, modo di "
                                            "reset): zona ignorata"));
        } else {
            z.alto = *Numero(intestazione[0]);
            z.durata = *Numero(intestazione[1]);
            z.modo = *Numero(intestazione[2]);
            if (z.modo < 0 || z.modo > 2) {
                // An out-of-range mode is folded by its low two bits, with 3 becoming 2. So 5
                // becomes 1, 7 becomes 2, and -1 (low bits 3) becomes 2.
                const qint64 noto = (z.modo & 3) == 3 ? 2 : std::max<qint64>(0, z.modo & 3);
                avvisi->aggiungi(
                    i, QString(),
                    QStringLiteral("Modo di reset %1 sconosciuto a Sabbiella: diventa %2").arg(z.modo).arg(noto));
                z.modo = noto;
            }
            zone << z;
        }
        ++i;
        // The commands, one a line, up to "S". What follows a command's own
        // numbers on its line is a comment for the server.
        std::optional<qint64> mob;  // index of the current mob load in its hundred
        qint64 centinaioMob = 0;
        bool mobIgnorato = false;
        // Set by any command dropped for a missing vnum and by a "G" or "E" with no mob; cleared
        // by a kept "M", "G", "E" or "O". It only chooses which warning a "P" with no known
        // container gets.
        bool caricoIgnorato = false;  // the last load line was dropped
        while (i < righe) {
            const QString riga = s->righe[i];
            const QStringList p = Parole(riga);
            const qint64 qui = i;
            ++i;
            if (p.isEmpty() || p[0].startsWith(u'*'))
                continue;
            if (p[0] == u"S")
                break;
            // A "#" line before "S" means the record ended without it. `i` is set back so the
            // outer loop reads that line as the next header.
            if (Intestazione(riga)) {
                avvisi->aggiungi(qui - 1, QString(), QStringLiteral("La zona non termina con la riga S"));
                i = qui;
                break;
            }
            const QChar c = p[0].size() == 1 ? p[0][0] : QChar();
            const int quanti = Argomenti(c);
            if (quanti < 0) {
                avvisi->aggiungi(qui, QString(), QStringLiteral("Comando sconosciuto a Sabbiella: ignorato"));
                continue;
            }
            QList<qint64> n;
            // Numbers are taken up to the first token that is not one. "M 0 3001 1 3005 guard"
            // gives four numbers, and the rest of the line is ignored.
            for (qsizetype k = 1; k < p.size(); ++k) {
                const std::optional<qint64> x = Numero(p[k]);
                if (!x)
                    break;
                n << *x;
            }
            // `n` includes the condition, hence `quanti + 1`.
            if (n.size() < quanti + 1) {
                avvisi->aggiungi(qui, QString(),
                                 QStringLiteral("Il comando %1 ha %2 numeri invece di %3: il server lo leggerebbe "
                                                "male; ignorato")
                                     .arg(c)
                                     .arg(n.size())
                                     .arg(quanti + 1));
                // A malformed "M" also detaches the previous mob, so the lines that follow it are
                // refused as following an ignored mob.
                if (c == u'M')
                    mobIgnorato = true, mob.reset();
                continue;
            }
            if (n[0] != CondizioneSabbiella(c))
                avvisi->aggiungi(qui, QString(),
                                 QStringLiteral("Condizione %1 del comando %2: Sabbiella la scrive sempre %3")
                                     .arg(n[0])
                                     .arg(c)
                                     .arg(CondizioneSabbiella(c)));
            const auto manca = [&](const QString& cosa, qint64 vnum) {
                caricoIgnorato = true;
                avvisi->aggiungi(qui, QString(),
                                 QStringLiteral("%1 %2 non e' nei file dati: comando ignorato").arg(cosa).arg(vnum));
            };
            const auto orfano = [&] {
                avvisi->aggiungi(qui, QString(),
                                 mobIgnorato ? QStringLiteral("Segue un mob ignorato: comando ignorato")
                                             : QStringLiteral("Nessun comando M prima di questo: comando ignorato"));
            };
            switch (c.unicode()) {
                case u'M': {
                    // The previous mob is detached and marked ignored before the checks. Any
                    // failure below then leaves the following lines orphaned with the matching
                    // message.
                    mob.reset();
                    mobIgnorato = true;
                    if (!e.mob.contains(n[1])) {
                        manca(QStringLiteral("Il mob"), n[1]);
                        break;
                    }
                    if (!e.stanze.contains(n[3])) {
                        manca(QStringLiteral("La stanza"), n[3]);
                        break;
                    }
                    // The hundred follows the room, not the mob, so the mob is written in the
                    // record of the zone holding its room.
                    centinaioMob = importazione::ZonaDelVnum(n[3]);
                    Centinaio& h = centinaia[centinaioMob];
                    h.mob.append({qui, n[1], n[2], n[3], {}, {}});
                    caricoIgnorato = false;
                    mob = h.mob.size() - 1;
                    mobIgnorato = false;
                    break;
                }
                case u'H':
                case u'F': {
                    if (!mob) {
                        orfano();
                        break;
                    }
                    // Values after the operator are dropped; any that is not -1 raises a single
                    // warning, and the command is still kept.
                    for (qsizetype k = 3; k < n.size(); ++k) {
                        if (n[k] != -1) {
                            avvisi->aggiungi(qui, QString(),
                                             QStringLiteral("Ignorati i valori dopo l'operatore, senza posto in "
                                                            "Sabbiella"));
                            break;
                        }
                    }
                    centinaia[centinaioMob].mob[*mob].opinioni.append({qui, c, n[1], n[2]});
                    break;
                }
                case u'G':
                case u'E': {
                    if (!mob) {
                        caricoIgnorato = true;
                        orfano();
                        break;
                    }
                    if (!e.oggetti.contains(n[1])) {
                        manca(QStringLiteral("L'oggetto"), n[1]);
                        break;
                    }
                    const qint64 pos = c == u'E' ? n[3] : 0;
                    // A position the vocabulary does not know drops the line, and `caricoIgnorato`
                    // keeps its earlier value.
                    if (c == u'E' && Vocabolario::PosizioniEquipaggiamento().posizione(pos) < 0) {
                        avvisi->aggiungi(
                            qui, QString(),
                            QStringLiteral("Posizione %1 sconosciuta a Sabbiella: comando ignorato").arg(pos));
                        break;
                    }
                    QList<OggettoMob>& oggetti = centinaia[centinaioMob].mob[*mob].oggetti;
                    oggetti.append({qui, c, n[1], n[2], pos, {}});
                    caricoIgnorato = false;
                    // The object vnum now points at this load, replacing any earlier entry, so
                    // later "P" lines fill the latest load of that vnum.
                    contenitori.insert(n[1], {centinaioMob, *mob, oggetti.size() - 1});
                    break;
                }
                case u'O': {
                    if (!e.oggetti.contains(n[1])) {
                        manca(QStringLiteral("L'oggetto"), n[1]);
                        break;
                    }
                    if (!e.stanze.contains(n[3])) {
                        manca(QStringLiteral("La stanza"), n[3]);
                        break;
                    }
                    const qint64 h = importazione::ZonaDelVnum(n[3]);
                    QList<CaricoStanza>& oggetti = centinaia[h].oggetti;
                    oggetti.append({qui, n[1], n[2], n[3], {}});
                    caricoIgnorato = false;
                    // The -1 in the last field marks a room load, which the "P" case below reads
                    // from `oggetti` of the hundred rather than from a mob.
                    contenitori.insert(n[1], {h, oggetti.size() - 1, -1});
                    break;
                }
                case u'P': {
                    if (!e.oggetti.contains(n[1])) {
                        manca(QStringLiteral("L'oggetto"), n[1]);
                        break;
                    }
                    // The lookup sees every load kept so far in the file, not only those of this
                    // record.
                    const auto trovato = contenitori.constFind(n[3]);
                    if (trovato == contenitori.constEnd() && caricoIgnorato) {
                        avvisi->aggiungi(qui, QString(),
                                         QStringLiteral("Segue il caricamento ignorato del contenitore %1: comando "
                                                        "ignorato")
                                             .arg(n[3]));
                        break;
                    }
                    if (trovato == contenitori.constEnd()) {
                        avvisi->aggiungi(qui, QString(),
                                         QStringLiteral("Nessun caricamento del contenitore %1 prima di questa riga: "
                                                        "comando ignorato")
                                             .arg(n[3]));
                        break;
                    }
                    // The container's hundred, not the hundred of this line's record, receives the
                    // content.
                    Centinaio& h = centinaia[trovato->centinaio];
                    const Contenuto x{qui, n[1], n[2], n[3]};
                    if (trovato->oggetto < 0)
                        h.oggetti[trovato->carico].contenuti.append(x);
                    else
                        h.mob[trovato->carico].oggetti[trovato->oggetto].contenuti.append(x);
                    break;
                }
                case u'D': {
                    if (!e.stanze.contains(n[1])) {
                        manca(QStringLiteral("La stanza"), n[1]);
                        break;
                    }
                    if (n[2] < 0 || n[2] > 5 || n[3] < 0 || n[3] > 2) {
                        avvisi->aggiungi(qui, QString(),
                                         QStringLiteral("Uscita o stato della porta non validi: comando ignorato"));
                        break;
                    }
                    // Doors are filed under the hundred of their room.
                    centinaia[importazione::ZonaDelVnum(n[1])].porte.append({qui, n[1], n[2], n[3]});
                    break;
                }
                case u'R':
                    avvisi->aggiungi(qui, QString(),
                                     QStringLiteral("Sabbiella non toglie oggetti dalle stanze al reset: comando "
                                                    "ignorato"));
                    break;
                default:
                    break;
            }
        }
    }

    // The name of each hundred: the classic zone its first element lies in.
    std::sort(zone.begin(), zone.end(), [](const ZonaLetta& a, const ZonaLetta& b) { return a.alto < b.alto; });
    for (const qint64 h : e.centinaia) {
        // With no room, mob or object in the hundred, `primo` stays at the hundred's last vnum.
        qint64 primo = h * 100 + 99;
        for (qint64 v = h * 100; v < h * 100 + 100; ++v) {
            if (e.stanze.contains(v) || e.mob.contains(v) || e.oggetti.contains(v)) {
                primo = v;
                break;
            }
        }
        // For hundred 30 with first used vnum 3005 and zones topping at 2999, 3099 and 3199, the
        // zone topping at 3099 is chosen.
        const auto z = std::find_if(zone.cbegin(), zone.cend(), [&](const ZonaLetta& x) { return x.alto >= primo; });
        // When no zone reaches this far, the hundred gets no record and no name, and its filed
        // commands are not written.
        if (z == zone.cend())
            continue;
        nomi.insert(h, z->nome);
        // `value` gives an empty Centinaio for a hundred with no commands, which then gets only
        // the header and "S".
        const Centinaio c = centinaia.value(h);
        t.nuovoRecord(QString());
        t.riga(QStringLiteral("#%1").arg(h), z->riga);
        t.riga(z->nome + u'~', z->riga);
        t.riga(SegnapostoAutoreArea + u'~', z->riga);
        t.riga(SegnapostoDifficoltaArea + u'~', z->riga);
        // The numbers line is paired with the index after the name's first line.
        t.riga(QStringLiteral("0 0 50 0 %1 %2").arg(z->durata).arg(z->modo), z->riga + 1);
        const auto contenuti = [&](const QList<Contenuto>& lista) {
            for (const Contenuto& x : lista)
                t.riga(QStringLiteral("P 1 %1 %2 %3").arg(x.oggetto).arg(x.max).arg(x.contenitore), x.riga);
        };
        // Output is grouped by kind: each mob with its opinions, then its objects and their
        // contents; then room objects with their contents; then doors. The file's interleaving of
        // kinds is not kept.
        for (const CaricoMob& m : c.mob) {
            t.riga(QStringLiteral("M 0 %1 %2 %3").arg(m.mob).arg(m.max).arg(m.stanza), m.riga);
            for (const Opinione& o : m.opinioni)
                t.riga(QStringLiteral("%1 1 %2 %3").arg(o.comando).arg(o.campo).arg(o.operatore), o.riga);
            for (const OggettoMob& o : m.oggetti) {
                if (o.comando == u'E')
                    t.riga(QStringLiteral("E 1 %1 %2 %3").arg(o.oggetto).arg(o.max).arg(o.posizione), o.riga);
                else
                    t.riga(QStringLiteral("G 1 %1 %2").arg(o.oggetto).arg(o.max), o.riga);
                contenuti(o.contenuti);
            }
        }
        for (const CaricoStanza& o : c.oggetti) {
            // The final 1 is the per-room maximum, fixed for every object load, as the summary
            // below tells the user.
            t.riga(QStringLiteral("O 0 %1 %2 %3 1").arg(o.oggetto).arg(o.max).arg(o.stanza), o.riga);
            contenuti(o.contenuti);
        }
        for (const Porta& p : c.porte)
            t.riga(QStringLiteral("D 0 %1 %2 %3").arg(p.stanza).arg(p.uscita).arg(p.stato), p.riga);
        t.riga(QStringLiteral("S"), z->riga);
    }
    // One summary of the values that the classic format does not carry, given once for the whole
    // file.
    if (avvisi)
        avvisi->mancano(
            QStringLiteral("l'autore, la difficolta', il livello massimo di accesso, la civilizzazione e "
                           "la posizione nelle terre selvagge delle zone; il numero massimo per stanza "
                           "degli oggetti caricati vale 1"));
    return t;
}

}  // namespace nolk::classico
