/*
 * Translates a file of shop records into the target server's shop format. Each record is a head
 * line followed by lines that are consumed in a fixed order: five items for sale, two price
 * factors, up to five kinds bought, seven messages, two tempers, the keeper, the trade partner,
 * the room and four hours. Every missing, malformed or out-of-range value is replaced by a default
 * and reported through the shared Avvisi sink. Records whose keeper is not among the known mobs
 * are dropped. Each shop is renumbered when its vnum falls outside its keeper's hundred or is
 * already taken. The output is written as lines into a Traduzione, each tagged with the source
 * line it came from.
 */
#include "shops/frasi.h"
#include "worldfiles/import/comune.h"
#include "worldfiles/import/dialects/classico.h"

#include <QSet>
#include <cmath>

namespace nolk::classico {

namespace {

// A price factor as the shop window keeps it: whole tenths, truncated the
// way the writer writes them.
QString Fattore(const QString& riga, qint64 indice, const QString& v, const QString& campo, Avvisi& avvisi)
{
    // The value is rounded down to tenths, not to the nearest tenth: 1.25 gives 12.5 tenths, which
    // is written as "1.2" and warned about, while 1.3 gives "1.3" with no warning. The 1e-9 nudge
    // keeps a value like 12.9999999 tenths from flooring to 12.
    bool ok = false;
    const double valore = riga.trimmed().toDouble(&ok);
    if (!ok) {
        avvisi.aggiungi(indice, v, QStringLiteral("%1 non numerico: vale 1.0").arg(campo));
        return QStringLiteral("1.0");
    }
    // decimi holds the whole factor in tenths, so decimi / 10 gives the integer part and decimi %
    // 10 the single digit after the point.
    const qint64 decimi = qint64(std::floor(valore * 10 + 1e-9));
    const QString scritto = QStringLiteral("%1.%2").arg(decimi / 10).arg(decimi % 10);
    // The warning fires only when truncation actually dropped something beyond the tenths digit.
    if (std::abs(valore * 10 - double(decimi)) > 1e-6)
        avvisi.aggiungi(
            indice, v,
            QStringLiteral("%1 %2: Sabbiella tiene i decimi, diventa %3").arg(campo, riga.trimmed(), scritto));
    return scritto;
}

// A sentence the Sabbiella server would format as the old one did: a "%"
// that is no amount is doubled, so it prints as itself.
QString Frase(int indice, const QString& riga, qint64 i, const QString& v, Avvisi& avvisi)
{
    // indice is the message number (0–6), which is used to pick the rules from DifettoFrase and
    // FraseConImporto. i is the source line that warnings point to.
    QString frase = riga;
    const qsizetype tilde = frase.indexOf(u'~');
    if (tilde >= 0) {
        if (!frase.sliced(tilde + 1).trimmed().isEmpty())
            avvisi.aggiungi(i, v, QStringLiteral("Ignorato il testo dopo la ~ del messaggio"));
        // Only the text before the first "~" is kept, because the "~" is appended again on output.
        frase = frase.first(tilde);
    } else {
        avvisi.aggiungi(i, v, QStringLiteral("Manca la ~ alla fine del messaggio"));
    }
    // A leading "%s" slot is removed here and then always restored as "%s " in the returned line,
    // so every message starts with exactly one such slot.
    if (frase.startsWith(QStringLiteral("%s ")))
        frase = frase.sliced(3);
    else if (frase.startsWith(QStringLiteral("%s")))
        frase = frase.sliced(2);
    // The text is rewritten only when DifettoFrase reports a problem for this message. Otherwise
    // it passes through unchanged.
    if (!DifettoFrase(indice, frase).isEmpty()) {
        QString sicura;
        bool importo = false;
        for (qsizetype k = 0; k < frase.size(); ++k) {
            const QChar c = frase[k];
            const QChar dopo = k + 1 < frase.size() ? frase[k + 1] : QChar();
            // An existing "%%" is copied as it is, and both characters are skipped so the second
            // "%" is not doubled again.
            if (c == u'%' && dopo == u'%') {
                sicura += QStringLiteral("%%");
                ++k;
            } else if (c == u'%' && (dopo == u's' || dopo == u'd') && FraseConImporto(indice) && !importo) {
                importo = true;
                sicura += c;
                sicura += dopo;
                ++k;
            } else if (c == u'%') {
                sicura += QStringLiteral("%%");
            } else {
                sicura += c;
            }
        }
        avvisi.aggiungi(i, v,
                        QStringLiteral("Il messaggio %1 %2: i segni %% diventano %%%%")
                            .arg(indice)
                            .arg(DifettoFrase(indice, frase)));
        frase = sicura;
    }
    return QStringLiteral("%s ") + frase + u'~';
}

}  // namespace

Traduzione TraduciNegozi(const Sorgente& s, Dialetto d, const Elementi& e, Avvisi& avvisi)
{
    // The dialect does not change how shops are read.
    Q_UNUSED(d);
    Traduzione t;
    Doppioni doppioni;
    // numeri holds the shop numbers already written in this file. It is used to detect clashes
    // when a shop is renumbered.
    QSet<qint64> numeri;
    qint64 i = 0;
    while (i < s.conta()) {
        QString testa = s.righe[i].trimmed();
        // Blank lines and "$" lines between records are skipped silently. Any other line that is
        // not a head is warned about.
        if (testa.isEmpty() || testa.startsWith(u'$')) {
            ++i;
            continue;
        }
        if (testa.endsWith(u'~'))
            testa.chop(1);
        qint64 vnum = 0;
        if (!Intestazione(testa, &vnum)) {
            avvisi.aggiungi(i, QString(), QStringLiteral("Riga fuori da ogni negozio: ignorata"));
            ++i;
            continue;
        }
        const qint64 rigaTesta = i;
        const QString v = QString::number(vnum);
        doppioni.controlla(vnum, i, QStringLiteral("Il negozio"), avvisi);
        // The record's lines, up to the next head.
        qint64 fine = i + 1;
        // The "~" is removed before the head test, because a head may end with one. A "$" line
        // also ends the record.
        while (fine < s.conta() && !Intestazione(QString(s.righe[fine]).remove(u'~')) &&
               !s.righe[fine].trimmed().startsWith(u'$'))
            ++fine;
        QList<qint64> righe;
        for (qint64 k = i + 1; k < fine; ++k) {
            if (!s.righe[k].trimmed().isEmpty())
                righe << k;
        }
        // The outer cursor jumps past the whole record at once. From here on, fields are taken
        // from righe through the cursor p.
        i = fine;
        qsizetype p = 0;
        // numero consumes the next non-blank record line as an integer. When lines run out, the
        // warning points at the record's last line and the default is used without advancing.
        const auto numero = [&](const QString& campo, qint64 difetto) -> qint64 {
            if (p >= righe.size()) {
                avvisi.aggiungi(fine - 1, v, QStringLiteral("Manca %1: vale %2").arg(campo).arg(difetto));
                return difetto;
            }
            const qint64 k = righe[p++];
            const std::optional<qint64> n = Numero(s.righe[k].trimmed());
            if (!n) {
                avvisi.aggiungi(k, v, QStringLiteral("%1 non numerico: vale %2").arg(campo).arg(difetto));
                return difetto;
            }
            return *n;
        };
        QStringList vendo;
        for (int k = 0; k < 5; ++k) {
            const qint64 n = numero(QStringLiteral("un oggetto in vendita"), 0);
            // Negative item numbers are written as 0.
            vendo << QString::number(n < 0 ? 0 : n);
        }
        const QString magg = p < righe.size()
                                 ? Fattore(s.righe[righe[p]], righe[p], v, QStringLiteral("Maggiorazione"), avvisi)
                                 : QStringLiteral("1.0");
        // p is advanced even when the factor line is missing. Every later read checks p against
        // righe.size(), so an overshoot only turns into more defaults.
        ++p;
        const QString rid = p < righe.size()
                                ? Fattore(s.righe[righe[p]], righe[p], v, QStringLiteral("Riduzione"), avvisi)
                                : QStringLiteral("1.0");
        ++p;
        // The kinds bought: five lines, but a record may give fewer, which
        // the server misreads; the messages begin where the "~" lines do.
        QStringList compro;
        // Reading stops at the first line containing "~", because that line belongs to the
        // messages. The loop also stops after five kinds.
        while (p < righe.size() && !s.righe[righe[p]].contains(u'~') && compro.size() < 5)
            compro << QString::number(std::max<qint64>(0, numero(QStringLiteral("un tipo comprato"), 0)));
        if (compro.size() < 5) {
            avvisi.aggiungi(p < righe.size() ? righe[p] : fine - 1, v,
                            QStringLiteral("Il negozio elenca %1 tipi comprati invece di 5: il server lo leggerebbe "
                                           "male; i mancanti valgono 0")
                                .arg(compro.size()));
            while (compro.size() < 5)
                compro << QStringLiteral("0");
        }
        QStringList messaggi;
        for (int k = 0; k < 7; ++k) {
            // A message is taken only from a line containing "~". Otherwise an empty "%s ~" is
            // written and p stays put, so the line can still be read as the next field.
            if (p < righe.size() && s.righe[righe[p]].contains(u'~')) {
                messaggi << Frase(k, s.righe[righe[p]], righe[p], v, avvisi);
                ++p;
            } else {
                avvisi.aggiungi(p < righe.size() ? righe[p] : fine - 1, v,
                                QStringLiteral("Manca il messaggio %1: resta vuoto").arg(k));
                messaggi << QStringLiteral("%s ~");
            }
        }
        const qint64 tempra1 = numero(QStringLiteral("la tempra 1"), 0);
        const qint64 tempra2 = numero(QStringLiteral("la tempra 2"), 0);
        // The keeper's source line is captured before numero advances p. It is used to tag the
        // output lines from the keeper onward.
        const qint64 rigaMob = p < righe.size() ? righe[p] : fine - 1;
        const qint64 mob = numero(QStringLiteral("il negoziante"), 0);
        const qint64 rigaChi = p < righe.size() ? righe[p] : fine - 1;
        const qint64 conChi = numero(QStringLiteral("con chi commercia"), 0);
        // The trade-partner value is read only to consume its line. The output always writes 0 in
        // its place.
        if (conChi != 0)
            avvisi.aggiungi(rigaChi, v,
                            QStringLiteral("Sabbiella non sceglie con chi il negozio commercia: tolto %1").arg(conChi));
        const qint64 stanza = numero(QStringLiteral("la stanza"), 0);
        QStringList ore;
        for (int k = 0; k < 4; ++k) {
            const qint64 riga = p < righe.size() ? righe[p] : fine - 1;
            const bool chiusura = k % 2 == 1;
            qint64 ora =
                numero(chiusura ? QStringLiteral("un'ora di chiusura") : QStringLiteral("un'ora di apertura"), 0);
            // Even positions (0 and 2) are opening hours, limited to 0–23. Odd positions (1 and 3)
            // are closing hours, which may reach 24. A closing hour of 30 becomes 24, while an
            // opening hour of 25 or any negative hour becomes 0.
            const qint64 massima = chiusura ? 24 : 23;
            if (ora < 0 || ora > massima) {
                const qint64 nuova = ora > massima && chiusura ? 24 : 0;
                avvisi.aggiungi(riga, v, QStringLiteral("Ora %1 fuori dal giorno: diventa %2").arg(ora).arg(nuova));
                ora = nuova;
            }
            ore << QString::number(ora);
        }
        if (p < righe.size())
            avvisi.aggiungi(righe[p], v, QStringLiteral("Righe in piu' nel negozio: ignorate"));
        // At this point the record has already been counted by doppioni but produces no output.
        if (!e.mob.contains(mob)) {
            avvisi.aggiungi(rigaMob, v,
                            QStringLiteral("Il negoziante %1 non e' nei file dati: negozio ignorato").arg(mob));
            continue;
        }
        // Sabbiella numbers a shop in its keeper's hundred.
        const qint64 centinaio = importazione::ZonaDelVnum(mob);
        qint64 numeroNegozio = vnum;
        if (importazione::ZonaDelVnum(vnum) != centinaio || numeri.contains(vnum)) {
            numeroNegozio = mob;
            for (qint64 k = centinaio * 100; numeri.contains(numeroNegozio) && k < centinaio * 100 + 100; ++k)
                numeroNegozio = k;
            if (numeri.contains(numeroNegozio)) {
                avvisi.aggiungi(rigaTesta, v,
                                QStringLiteral("Nessun numero libero per il negozio tra %1 e %2: ignorato")
                                    .arg(centinaio * 100)
                                    .arg(centinaio * 100 + 99));
                continue;
            }
            avvisi.aggiungi(rigaTesta, v,
                            QStringLiteral("Il negozio %1 diventa il %2, nelle centinaia del suo negoziante")
                                .arg(vnum)
                                .arg(numeroNegozio));
        }
        numeri.insert(numeroNegozio);
        // The record is keyed by the original vnum string even when the written number is
        // different.
        t.nuovoRecord(v);
        t.riga(QStringLiteral("#%1~").arg(numeroNegozio), rigaTesta);
        for (const QString& x : vendo)
            t.riga(x, rigaTesta);
        t.riga(magg, rigaTesta);
        t.riga(rid, rigaTesta);
        for (const QString& x : compro)
            t.riga(x, rigaTesta);
        for (const QString& x : messaggi)
            t.riga(x, rigaTesta);
        t.riga(QString::number(tempra1), rigaTesta);
        t.riga(QString::number(tempra2), rigaTesta);
        t.riga(QString::number(mob), rigaMob);
        // This 0 stands where the trade partner was.
        t.riga(QStringLiteral("0"), rigaMob);
        t.riga(QString::number(stanza), rigaMob);
        for (const QString& x : ore)
            t.riga(x, rigaMob);
        // A closing 0 follows the hours.
        t.riga(QStringLiteral("0"), rigaMob);
    }
    // Reports a feature of the shops that this translation does not carry over.
    avvisi.mancano(QStringLiteral("la chiusura per inventario dei negozi"));
    return t;
}

}  // namespace nolk::classico
