/*
 * Translates a classic mob file into Sabbiella's mob text, one record at a time. ProssimoRecord
 * finds each head, LeggiTesto reads the four texts, and LetturaMob reads the numeric lines through
 * a Flusso, so numbers are taken across lines as scanf would take them. Each record is built in
 * its own Traduzione and copied into the result only when complete, and every output line keeps
 * the classic line it came from. Problems become warnings through Avvisi and never stop the
 * translation.
 */
#include "vocab/liste.h"
#include "worldfiles/import/dialects/classico.h"

#include <QRegularExpression>

namespace nolk::classico {

namespace {

// A mob record read as the server reads its numbers: scanf takes them
// across lines, so a value on the next line is still the record's.
class LetturaMob {
public:
    // The Flusso is built without soloNumeri, so the reading crosses any line and stops only at a
    // record head.
    LetturaMob(const Sorgente& s, qint64 riga, const QString& vnum, Avvisi& avvisi)
        : f_(s, riga), v_(vnum), avvisi_(avvisi)
    {
    }

    // Cleared by the first unreadable number or dice. After that, later unreadable values of the
    // same record are not reported again, so a broken record yields one such warning and zeros for
    // the rest.
    bool valido = true;

    // The next token as a number.
    qint64 numero(const QString& campo)
    {
        // riga_ takes the line of this very token, so a warning points where the value stood even
        // after the reading crossed lines.
        const QString p = f_.parola(&riga_);
        const std::optional<qint64> n = Numero(p);
        if (!n && valido) {
            avvisi_.aggiungi(riga_, v_,
                             QStringLiteral("Atteso un numero per %1, trovato \"%2\": il server leggerebbe male il "
                                            "mob; da qui i valori sono quelli di un mob nuovo")
                                 .arg(campo, p));
            valido = false;
        }
        // A missing or non-numeric token counts as 0. For example, "abc" for the level gives level
        // 0 and one warning.
        return n.value_or(0);
    }
    QString parola() { return f_.parola(&riga_); }
    QString guarda() { return f_.guarda(); }
    bool altreSullaRiga() const { return f_.altreSullaRiga(); }
    qint64 riga() const { return riga_; }
    // The caller resumes line-based reading here once the numeric lines are done.
    qint64 rigaSuccessiva() const { return f_.rigaSuccessiva(); }

    // Dice "XdY+Z". The server reads only that spelling; "1D5+3", "4d8-9"
    // and "1d4" it misreads, so they are read here as written and reported.
    QString dadi(const QString& campo)
    {
        const QString p = f_.parola(&riga_);
        // The pattern is anchored only at the start, so "2d6+3x" still matches; the length check
        // below catches the trailing text. Captures are 1 count, 2 letter, 3 sides, 4 sign, 5
        // bonus.
        static const QRegularExpression forma(QStringLiteral("^(\\d+)([dD])(\\d+)(?:([+-])(\\d+))?"));
        const QRegularExpressionMatch m = forma.match(p);
        if (!m.hasMatch()) {
            if (valido)
                avvisi_.aggiungi(riga_, v_,
                                 QStringLiteral("Dadi non validi per %1: \"%2\"; diventano 1d1+0").arg(campo, p));
            valido = false;
            return QStringLiteral("1d1+0");
        }
        // With no bonus, capture 5 is empty and converts to 0, so "1d4" becomes "1d4+0".
        qint64 bonus = m.captured(5).toLongLong();
        if (m.captured(4) == u"-")
            bonus = -bonus;
        const QString scritto = QStringLiteral("%1d%2+%3").arg(m.captured(1), m.captured(3)).arg(bonus);
        // Any spelling other than a lowercase "d", a "+" and nothing after it is warned about. So
        // "1D5+3", read as "1d5+3", and "1d4" both warn.
        if (m.captured(2) != u"d" || m.captured(4) != u"+" || m.capturedLength(0) != p.size())
            avvisi_.aggiungi(riga_, v_,
                             QStringLiteral("Dadi \"%1\" per %2: il server li leggerebbe male; letti come %3")
                                 .arg(p, campo, scritto));
        return scritto;
    }

private:
    Flusso f_;
    QString v_;
    Avvisi& avvisi_;
    qint64 riga_ = 0;
};

}  // namespace

// The dialect is not used: DaleMUD and SillyMUD mob records are read alike.
Traduzione TraduciMob(const Sorgente& s, Dialetto d, Avvisi& avvisi)
{
    Q_UNUSED(d);
    Traduzione t;
    // Tracks vnums across the whole file, so a repeated vnum is reported at its later head.
    Doppioni doppioni;
    qint64 i = 0;
    while (
        const std::optional<qint64> trovato = ProssimoRecord(
            s, i, QStringLiteral("Riga fuori da ogni mob: il server leggerebbe male il mob prima; ignorata"), avvisi)) {
        const qint64 vnum = *trovato;
        const QString v = QString::number(vnum);
        doppioni.controlla(vnum, i, QStringLiteral("Il mob"), avvisi);
        // The record is built apart so its behaviour line can still be rewritten (see the
        // hit-point dice case below) before it joins the translation.
        Traduzione r;
        r.nuovoRecord(v);
        r.riga(QStringLiteral("#%1").arg(vnum), i);
        const Testo nomi = LeggiTesto(s, i + 1, v, QStringLiteral("le parole chiave"), avvisi);
        // Keywords and short description are one-line texts in Sabbiella, so the classic lines are
        // joined and closed with "~" here.
        r.riga(UnaRiga(nomi, i + 1, v, QStringLiteral("Parole chiave"), avvisi) + u'~', i + 1);
        i = nomi.fine;
        const Testo corta = LeggiTesto(s, i, v, QStringLiteral("la descrizione corta"), avvisi);
        r.riga(UnaRiga(corta, i, v, QStringLiteral("Descrizione corta"), avvisi) + u'~', i);
        i = corta.fine;
        const Testo lunga = LeggiTesto(s, i, v, QStringLiteral("la descrizione lunga"), avvisi);
        // The long description and the description stay multi-line texts.
        ScriviTesto(r, lunga, i);
        i = lunga.fine;
        const Testo descr = LeggiTesto(s, i, v, QStringLiteral("la descrizione"), avvisi);
        ScriviTesto(r, descr, i);
        i = descr.fine;

        // A record whose first line of numbers ends in dice lacks its
        // behaviour line: the server would read the combat line in its place.
        while (i < s.conta() && s.righe[i].trimmed().isEmpty())
            ++i;
        const QStringList prima = i < s.conta() ? Parole(s.righe[i]) : QStringList();
        // A line of five or more tokens, starting with a number and ending in something with a
        // "d", looks like a combat line such as "5 15 4 3d8+20 1d6+2". In that case the behaviour
        // values default to 0, 0, 0 and kind N.
        const bool senzaComportamento =
            prima.size() >= 5 && prima.last().contains(u'd', Qt::CaseInsensitive) && Numero(prima.first()).has_value();
        if (senzaComportamento)
            avvisi.aggiungi(i, v,
                            QStringLiteral("Manca la riga del comportamento: il server leggerebbe male il mob; prende "
                                           "i valori di un mob nuovo"));
        // When the behaviour line is missing, this flow starts on the combat line itself.
        LetturaMob m(s, i, v, avvisi);
        // Behaviour line: flags, affects, alignment, kind letter, attacks.
        const qint64 act = senzaComportamento ? 0 : m.numero(QStringLiteral("le proprieta'"));
        // Taken after the first value is read, so it is the line where the flags actually stood.
        const qint64 rigaAzioni = senzaComportamento ? i : m.riga();
        const qint64 alterazioni = senzaComportamento ? 0 : m.numero(QStringLiteral("le alterazioni"));
        const qint64 allineamento = senzaComportamento ? 0 : m.numero(QStringLiteral("l'allineamento"));
        // guarda only peeks. When the token is not a single letter it stays in the flow to be read
        // as the first combat value, as the server would read it.
        QString tipo = senzaComportamento ? QStringLiteral("N") : m.guarda();
        if (!senzaComportamento && tipo.size() == 1 && tipo[0].isLetter()) {
            m.parola();
        } else if (!senzaComportamento) {
            if (m.valido)
                avvisi.aggiungi(m.riga(), v,
                                QStringLiteral("Manca la lettera del tipo del mob: il server leggerebbe male il "
                                               "record; letto come un mob semplice"));
            tipo = QStringLiteral("N");
        }
        QString comportamento = QStringLiteral("%1 %2 %3 %4")
                                    .arg(SoloBitNoti(act, Vocabolario::ProprietaMob1().bits(),
                                                     QStringLiteral("Proprieta' del mob"), rigaAzioni, v, avvisi))
                                    .arg(SoloBitNoti(alterazioni, Vocabolario::Alterazioni1().bits(),
                                                     QStringLiteral("Alterazioni del mob"), rigaAzioni, v, avvisi))
                                    .arg(allineamento)
                                    .arg(tipo);
        // Kinds A, L and B take an attack count, but only when the next token on the same line is
        // a number.
        const bool conAttacchi = tipo == u"A" || tipo == u"L" || tipo == u"B";
        if (conAttacchi && m.altreSullaRiga() && Numero(m.guarda()))
            comportamento += u' ' + QString::number(m.numero(QStringLiteral("gli attacchi")));
        // For any kind but S the leftover tokens are dropped with a warning. For kind S they stay
        // in the flow and are read as the start of the combat line.
        if (!senzaComportamento && m.altreSullaRiga() && tipo != u"S") {
            QStringList resto;
            while (m.altreSullaRiga())
                resto << m.parola();
            avvisi.aggiungi(rigaAzioni, v, QStringLiteral("Ignorati i valori in piu': %1").arg(resto.join(u' ')));
        }
        r.riga(comportamento, rigaAzioni);

        // Combat line: level, to-hit, armour, hit points, damage dice.
        const qint64 livello = m.numero(QStringLiteral("il livello"));
        // Read after the level, so the combat line is the one where the level stood.
        const qint64 rigaCombattimento = m.riga();
        const qint64 thac0 = m.numero(QStringLiteral("il thac0"));
        const qint64 ac = m.numero(QStringLiteral("l'armatura"));
        // Kind S always reads dice. Other kinds read dice only when the token holds a "d", and a
        // plain number otherwise.
        const QString pf = tipo == u"S" || m.guarda().contains(u'd', Qt::CaseInsensitive)
                               ? m.dadi(QStringLiteral("i punti ferita"))
                               : QString::number(m.numero(QStringLiteral("i punti ferita")));
        // For example, kind A with hit points "3d8+20" becomes kind S. The behaviour line keeps
        // its first three fields plus " S", which drops any attack count. That line is still the
        // last one written, so righe.last() replaces it.
        if (tipo != u"S" && pf.contains(u'd')) {
            // Only the simple mob gives its hit points as dice.
            avvisi.aggiungi(m.riga(), v,
                            QStringLiteral("Punti ferita in dadi per un mob non semplice: letto come mob semplice"));
            tipo = QStringLiteral("S");
            comportamento = comportamento.section(u' ', 0, 2) + QStringLiteral(" S");
            r.righe.last() = comportamento;
        }
        const QString danno = m.dadi(QStringLiteral("il danno"));
        // A level of -1 would be read as the mark of the long form, which
        // carries it whole.
        const QString livelli = livello == -1 ? QStringLiteral("-1 -1 0 0") : QString::number(livello);
        r.riga(QStringLiteral("%1 %2 %3 %4 %5").arg(livelli).arg(thac0).arg(ac).arg(pf, danno), rigaCombattimento);

        // Treasure line.
        const QString segno = m.guarda();
        qint64 rigaTesoro = 0;
        // "-1" and "-2" mark the newer treasure line; "-2" adds a second affects value, limited to
        // the bits Sabbiella knows.
        if (segno == u"-1" || segno == u"-2") {
            m.parola();
            rigaTesoro = m.riga();
            const qint64 oro = m.numero(QStringLiteral("l'oro"));
            const qint64 exp = m.numero(QStringLiteral("l'esperienza"));
            const qint64 razza = m.numero(QStringLiteral("la razza"));
            QString tesoro = QStringLiteral("%1 %2 %3 %4").arg(segno).arg(oro).arg(exp).arg(razza);
            if (segno == u"-2")
                tesoro += u' ' + QString::number(SoloBitNoti(m.numero(QStringLiteral("le alterazioni 2")),
                                                             Vocabolario::Alterazioni2().bits(),
                                                             QStringLiteral("Alterazioni 2"), m.riga(), v, avvisi));
            r.riga(tesoro, rigaTesoro);
        } else {
            // The older line without marker: race 0, written with the
            // marker so that a gold of -1 is not read as one.
            const qint64 oro = m.numero(QStringLiteral("l'oro"));
            // Taken after the gold, so it points at the line where the gold stood.
            rigaTesoro = m.riga();
            const qint64 exp = m.numero(QStringLiteral("l'esperienza"));
            r.riga(QStringLiteral("-1 %1 %2 0").arg(oro).arg(exp), rigaTesoro);
        }

        // Position line, with the resistances when the sex is 3 or more.
        const qint64 posizione = m.numero(QStringLiteral("la posizione"));
        const qint64 rigaPosizione = m.riga();
        const qint64 predefinita = m.numero(QStringLiteral("la posizione predefinita"));
        const qint64 sesso = m.numero(QStringLiteral("il sesso"));
        QString posizioni = QStringLiteral("%1 %2 %3").arg(posizione).arg(predefinita).arg(sesso);
        // Resistances are read when the sex is over 2, or when the line holds more tokens. With
        // sex 1, "8 8 1 4" reads one resistance (4) and then stops at the end of the line. With
        // sex 3, missing values are taken from the following lines.
        if (sesso > 2 || m.altreSullaRiga()) {
            const int bits = Vocabolario::CategorieDanno().bits();
            for (const QString& campo :
                 {QStringLiteral("Resistenze"), QStringLiteral("Immunita'"), QStringLiteral("Suscettibilita'")}) {
                if (sesso <= 2 && !m.altreSullaRiga())
                    break;
                posizioni +=
                    u' ' + QString::number(SoloBitNoti(m.numero(campo.toLower()), bits, campo, m.riga(), v, avvisi));
            }
        }
        // Tokens left after the three resistances are dropped and reported once, at the position
        // line.
        if (m.altreSullaRiga()) {
            QStringList resto;
            while (m.altreSullaRiga())
                resto << m.parola();
            avvisi.aggiungi(rigaPosizione, v, QStringLiteral("Ignorati i valori in piu': %1").arg(resto.join(u' ')));
        }
        r.riga(posizioni, rigaPosizione);
        // From here, reading goes line by line again, starting after the last numeric token read.
        i = m.rigaSuccessiva();

        // Only kind L carries the two sound texts, read after the position line.
        if (tipo == u"L") {
            const Testo vicino = LeggiTesto(s, i, v, QStringLiteral("il rumore vicino"), avvisi);
            ScriviTesto(r, vicino, i);
            i = vicino.fine;
            const Testo lontano = LeggiTesto(s, i, v, QStringLiteral("il rumore lontano"), avvisi);
            ScriviTesto(r, lontano, i);
            i = lontano.fine;
        }
        // Whatever stands between the record and the next head, the server
        // would read as the start of a record.
        const qint64 dopo = i;
        // Skips to the next head or end mark. The loop below warns once, at the first non-blank
        // stray line.
        while (i < s.conta() && !Intestazione(s.righe[i]) && !FineFile(s, i))
            ++i;
        for (qint64 k = dopo; k < i; ++k) {
            if (!s.righe[k].trimmed().isEmpty()) {
                avvisi.aggiungi(k, v,
                                QStringLiteral("Righe in piu' dopo il mob, ignorate: il server leggerebbe male il "
                                               "record che segue"));
                break;
            }
        }
        // The record starts at t's current size, so its index points at the head line about to be
        // copied.
        t.nuovoRecord(v);
        for (qsizetype k = 0; k < r.righe.size(); ++k)
            t.riga(r.righe[k], r.origine[k]);
    }
    // Reported once per file, even when the file held no mob.
    avvisi.mancano(QStringLiteral("la procedura speciale, il clan, le proprieta' 2 e i mudprog dei mob"));
    return t;
}

}  // namespace nolk::classico
