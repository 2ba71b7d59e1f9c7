/*
 * Translates a file of object records into the target server's object format. For each head it
 * reads the keywords, the short and long descriptions and the action text as "~"-terminated texts,
 * flattening three of them to one line. It then reads the numeric block (type, flags, wear
 * positions, four values, weight, cost and rent) as a word stream. Extra descriptions ("E") and
 * modifiers ("A") follow until the next head or the end of the file. A record cut off right after
 * its keywords is completed with placeholders and default numbers, so the output always has the
 * full layout.
 */
#include "store/segnaposto.h"
#include "vocab/liste.h"
#include "worldfiles/import/dialects/classico.h"

namespace nolk::classico {

Traduzione TraduciOggetti(const Sorgente& s, Dialetto d, Avvisi& avvisi)
{
    Q_UNUSED(d);
    Traduzione t;
    Doppioni doppioni;
    qint64 i = 0;
    while (const std::optional<qint64> trovato =
               ProssimoRecord(s, i, QStringLiteral("Riga fuori da ogni oggetto: ignorata"), avvisi)) {
        const qint64 vnum = *trovato;
        const QString v = QString::number(vnum);
        doppioni.controlla(vnum, i, QStringLiteral("L'oggetto"), avvisi);
        t.nuovoRecord(v);
        t.riga(QStringLiteral("#%1").arg(vnum), i);
        const Testo nomi = LeggiTesto(s, i + 1, v, QStringLiteral("le parole chiave"), avvisi);
        t.riga(UnaRiga(nomi, i + 1, v, QStringLiteral("Parole chiave"), avvisi) + u'~', i + 1);
        i = nomi.fine;
        // A record cut short by the next head keeps what it has; the rest
        // takes the values of a new object.
        const auto troncato = [&](const QString& cosa) {
            // The record counts as cut short when the text ends or the next head follows
            // immediately.
            if (i < s.conta() && !Intestazione(s.righe[i]))
                return false;
            avvisi.aggiungi(i - 1, v,
                            QStringLiteral("L'oggetto finisce prima %1: il server lo leggerebbe male; il resto "
                                           "prende i valori di un oggetto nuovo")
                                .arg(cosa));
            return true;
        };
        if (troncato(QStringLiteral("della descrizione corta"))) {
            // These six lines mirror the full layout written below: short description, long
            // description, empty action, type/flags/wear, four values, and the weight line.
            t.riga(SegnapostoCortaOggetto + u'~', i - 1);
            t.riga(SegnapostoLungaOggetto + u'~', i - 1);
            t.riga(QStringLiteral("~"), i - 1);
            t.riga(QStringLiteral("0 0 1"), i - 1);
            t.riga(QStringLiteral("0 0 0 0"), i - 1);
            t.riga(QStringLiteral("0 0 0 0"), i - 1);
            continue;
        }
        const Testo corta = LeggiTesto(s, i, v, QStringLiteral("la descrizione corta"), avvisi);
        t.riga(UnaRiga(corta, i, v, QStringLiteral("Descrizione corta"), avvisi) + u'~', i);
        i = corta.fine;
        // Sabbiella writes an object's long description on one line.
        const Testo lunga = LeggiTesto(s, i, v, QStringLiteral("la descrizione lunga"), avvisi);
        t.riga(UnaRiga(lunga, i, v, QStringLiteral("Descrizione lunga"), avvisi) + u'~', i);
        i = lunga.fine;
        const Testo azione = LeggiTesto(s, i, v, QStringLiteral("l'azione"), avvisi);
        ScriviTesto(t, azione, i);
        i = azione.fine;

        // The stream reads words across lines starting at i. parola(&riga) also reports which line
        // each word came from, so warnings and output can point at the right line.
        Flusso f(s, i, true);
        qint64 riga = i;
        bool valido = true;
        const auto numero = [&](const QString& campo) -> qint64 {
            const QString p = f.parola(&riga);
            const std::optional<qint64> n = Numero(p);
            // Only the first bad number in an object is reported. Every later bad field silently
            // becomes 0.
            if (!n && valido) {
                avvisi.aggiungi(riga, v,
                                QStringLiteral("Atteso un numero per %1, trovato \"%2\": il server leggerebbe male "
                                               "l'oggetto; vale 0")
                                    .arg(campo, p));
                valido = false;
            }
            return n.value_or(0);
        };
        const qint64 tipo = numero(QStringLiteral("il tipo"));
        const qint64 rigaTipo = riga;
        // SoloBitNoti keeps only the bits that the vocabulary knows and reports any others.
        const qint64 flag =
            SoloBitNoti(numero(QStringLiteral("le proprieta'")), Vocabolario::ProprietaOggetto1().bits(),
                        QStringLiteral("Proprieta' dell'oggetto"), riga, v, avvisi);
        const qint64 indossa =
            SoloBitNoti(numero(QStringLiteral("le posizioni")), Vocabolario::PosizioniIndossabili().bits(),
                        QStringLiteral("Posizioni dell'oggetto"), riga, v, avvisi);
        t.riga(QStringLiteral("%1 %2 %3").arg(tipo).arg(flag).arg(indossa), rigaTipo);
        QStringList valori;
        qint64 rigaValori = 0;
        for (int k = 0; k < 4; ++k) {
            valori << QString::number(numero(QStringLiteral("il valore %1").arg(k + 1)));
            // The values line is tagged with the line of the first value, even if the four values
            // span several lines.
            if (k == 0)
                rigaValori = riga;
        }
        t.riga(valori.join(u' '), rigaValori);
        // The weight line: weight, cost and rent; Sabbiella's weight
        // tendency between the weight and the cost is a new object's 0.
        const qint64 peso = numero(QStringLiteral("il peso"));
        const qint64 rigaPeso = riga;
        const qint64 costo = numero(QStringLiteral("il costo"));
        const qint64 affitto = numero(QStringLiteral("l'affitto"));
        // The 0 between weight and cost is the fixed weight tendency.
        t.riga(QStringLiteral("%1 0 %2 %3").arg(peso).arg(costo).arg(affitto), rigaPeso);
        if (f.altreSullaRiga()) {
            QStringList resto;
            while (f.altreSullaRiga())
                resto << f.parola();
            avvisi.aggiungi(riga, v,
                            QStringLiteral("Ignorati i valori in piu' dopo l'affitto: %1; il server leggerebbe male "
                                           "le sezioni che seguono")
                                .arg(resto.join(u' ')));
        }
        // Parsing resumes on the line after the last word the stream consumed.
        i = f.rigaSuccessiva();

        // Extra descriptions and modifiers, up to the next head.
        int modificatori = 0;
        while (i < s.conta()) {
            const QString r = s.righe[i].trimmed();
            if (r.isEmpty()) {
                ++i;
                continue;
            }
            if (Intestazione(r) || FineFile(s, i))
                break;
            if (r == u"E") {
                const qint64 testaExtra = i;
                const Testo parole =
                    LeggiTesto(s, i + 1, v, QStringLiteral("le parole chiave della descrizione extra"), avvisi);
                const QString chiavi = UnaRiga(parole, i + 1, v, QStringLiteral("Parole chiave"), avvisi);
                i = parole.fine;
                // If a head follows the keywords directly, the extra description is dropped. The
                // loop then stops on that head at its next check.
                if (i < s.conta() && Intestazione(s.righe[i])) {
                    avvisi.aggiungi(i - 1, v, QStringLiteral("Descrizione extra senza testo: ignorata"));
                    continue;
                }
                const Testo testo = LeggiTesto(s, i, v, QStringLiteral("la descrizione extra"), avvisi);
                t.riga(QStringLiteral("E"), testaExtra);
                t.riga(chiavi + u'~', testaExtra + 1);
                ScriviTesto(t, testo, i);
                i = testo.fine;
            } else if (r == u"A") {
                const qint64 testaModificatore = i;
                // The two modifier numbers are read as a word stream from the line after "A", so
                // they may stand on one line or on two.
                Flusso a(s, i + 1, true);
                qint64 rigaA = i + 1;
                const std::optional<qint64> applica = Numero(a.parola(&rigaA));
                const std::optional<qint64> valore = Numero(a.parola(&rigaA));
                i = a.rigaSuccessiva();
                if (!applica || !valore) {
                    avvisi.aggiungi(rigaA, v, QStringLiteral("Modificatore senza i suoi due numeri: ignorato"));
                    continue;
                }
                // The counter counts only modifiers whose two numbers were read. The sixth valid
                // modifier and every one after it are dropped.
                if (++modificatori > 5) {
                    avvisi.aggiungi(testaModificatore, v,
                                    QStringLiteral("Sabbiella tiene cinque modificatori: questo e' ignorato"));
                    continue;
                }
                t.riga(QStringLiteral("A"), testaModificatore);
                t.riga(QStringLiteral("%1 %2").arg(*applica).arg(*valore), testaModificatore + 1);
            } else {
                avvisi.aggiungi(i, v, QStringLiteral("Riga inattesa nell'oggetto: ignorata"));
                ++i;
            }
        }
    }
    // Reports the object fields that are not carried over and get a new object's values on the
    // target server.
    avvisi.mancano(
        QStringLiteral("la tendenza del peso, il sesso, i livelli, la durata, le proprieta' 2, il metallo, "
                       "la procedura speciale e i mudprog degli oggetti"));
    return t;
}

}  // namespace nolk::classico
