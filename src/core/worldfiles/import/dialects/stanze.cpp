/*
 * Translates a file of room records into the target server's room format. Each record is a head, a
 * one-line title, a description, and a room line parsed by RigaStanza. Then come exits ("D"),
 * extra descriptions ("E") and a closing "S". RigaStanza rewrites the zone as the room's own
 * hundred, filters the flags, handles the teleport form and unknown sectors, and keeps only the
 * trailing numbers that the sector and flags call for. When the room line cannot be read, the
 * whole record is removed from the output after it has been scanned, so that parsing still resumes
 * at the right line.
 */
#include "vocab/liste.h"
#include "worldfiles/import/comune.h"
#include "worldfiles/import/dialects/classico.h"

namespace nolk::classico {

namespace {

// The numbers of the room line, read as the server reads them: zone, flags,
// the teleport behind a -1 where the sector would stand, the sector, the
// current of the water sectors and the tunnel capacity of a tunnel room. The
// zone is the room's hundred in Sabbiella.
QString RigaStanza(Flusso& f, qint64 vnum, Avvisi& avvisi, bool& valida)
{
    const QString v = QString::number(vnum);
    // riga tracks the line of the last word read, so that a warning about a missing word at the
    // end of the input points at a real line.
    qint64 riga = f.riga();
    const auto prendi = [&](const QString& campo) -> std::optional<qint64> {
        qint64 r = 0;
        const QString p = f.parola(&r);
        const std::optional<qint64> n = Numero(p);
        if (!n) {
            avvisi.aggiungi(p.isEmpty() ? riga : r, v,
                            QStringLiteral("Manca il numero %1 nella riga della stanza: il server leggerebbe "
                                           "male la stanza")
                                .arg(campo));
            // valida is a flag shared with the caller. Once it is false, the function returns an
            // empty string at the next check, and the caller drops the record.
            valida = false;
        }
        riga = r;
        return n;
    };
    valida = true;
    const std::optional<qint64> zona = prendi(QStringLiteral("della zona"));
    const std::optional<qint64> flag = prendi(QStringLiteral("delle proprieta'"));
    const std::optional<qint64> settore = prendi(QStringLiteral("del settore"));
    if (!valida)
        return QString();
    // The zone number is read only to consume it. The output zone always comes from the room's
    // vnum.
    Q_UNUSED(zona);
    const qint64 inizio = riga;
    const qint64 proprieta = SoloBitNoti(*flag, Vocabolario::ProprietaStanza1().bits(),
                                         QStringLiteral("Proprieta' della stanza"), inizio, v, avvisi);
    QStringList parti{QString::number(importazione::ZonaDelVnum(vnum)), QString::number(proprieta)};
    qint64 s = *settore;
    // A sector of -1 marks the teleport form: time, destination and teleport flags follow, then a
    // countdown if bit value 2 of those flags is set, and finally the real sector. For example, "…
    // -1 60 3002 2 5 1" writes "-1 60 3002 2 5" and then reads 1 as the sector.
    if (s == -1) {
        const std::optional<qint64> tempo = prendi(QStringLiteral("del tempo del teletrasporto"));
        const std::optional<qint64> verso = prendi(QStringLiteral("della destinazione del teletrasporto"));
        const std::optional<qint64> modo = prendi(QStringLiteral("delle proprieta' del teletrasporto"));
        if (!valida)
            return QString();
        parti << QStringLiteral("-1") << QString::number(*tempo) << QString::number(*verso) << QString::number(*modo);
        if (*modo & 2) {
            const std::optional<qint64> conto = prendi(QStringLiteral("del conto alla rovescia"));
            if (!valida)
                return QString();
            parti << QString::number(*conto);
        }
        const std::optional<qint64> vero = prendi(QStringLiteral("del settore"));
        if (!valida)
            return QString();
        s = *vero;
    }
    // A sector that the vocabulary does not list is written as 0.
    if (Vocabolario::Settori().posizione(s) < 0) {
        avvisi.aggiungi(riga, v, QStringLiteral("Settore %1 sconosciuto a Sabbiella: diventa 0").arg(s));
        s = 0;
    }
    parti << QString::number(s);
    // What follows the sector stands on the same line.
    QStringList resto;
    while (f.altreSullaRiga())
        resto << f.parola();
    qsizetype usati = 0;
    // numero takes the next trailing word only if it is a number. Reading stops at the first
    // non-numeric word, which is then reported among the leftovers.
    const auto numero = [&]() -> std::optional<qint64> {
        if (usati < resto.size() && Numero(resto[usati]))
            return Numero(resto[usati++]);
        return std::nullopt;
    };
    // Speed and direction of the current, 0 when the line lacks them.
    if (s == 7 || s == 9) {
        const qint64 velocita = numero().value_or(0);
        const qint64 direzione = numero().value_or(0);
        parti << QString::number(velocita) << QString::number(direzione);
    }
    if (proprieta & (qint64(1) << BitStanzaTunnel)) {
        // The tunnel capacity is written only if the line provides it.
        if (const std::optional<qint64> tunnel = numero())
            parti << QString::number(*tunnel);
    }
    if (usati < resto.size())
        avvisi.aggiungi(riga, v,
                        QStringLiteral("Ignorati i valori dopo il settore che la stanza non usa: %1")
                            .arg(resto.mid(usati).join(u' ')));
    return parti.join(u' ');
}

}  // namespace

Traduzione TraduciStanze(const Sorgente& s, Dialetto d, Avvisi& avvisi)
{
    // d is used only for the number of door values an exit expects.
    Traduzione t;
    Doppioni doppioni;
    qint64 i = 0;
    while (const std::optional<qint64> trovato =
               ProssimoRecord(s, i, QStringLiteral("Riga fuori da ogni stanza: ignorata"), avvisi)) {
        const qint64 vnum = *trovato;
        const QString v = QString::number(vnum);
        doppioni.controlla(vnum, i, QStringLiteral("La stanza"), avvisi);
        const qint64 testa = i;
        t.nuovoRecord(v);
        t.riga(QStringLiteral("#%1").arg(vnum), testa);
        const Testo titolo = LeggiTesto(s, i + 1, v, QStringLiteral("il titolo"), avvisi);
        t.riga(UnaRiga(titolo, i + 1, v, QStringLiteral("Titolo"), avvisi) + u'~', i + 1);
        i = titolo.fine;
        const Testo descr = LeggiTesto(s, i, v, QStringLiteral("la descrizione"), avvisi);
        ScriviTesto(t, descr, i);
        i = descr.fine;
        Flusso f(s, i);
        bool valida = true;
        // The result is written even when it is empty. The whole record is removed at the end of
        // the loop if valida is false.
        const QString stanza = RigaStanza(f, vnum, avvisi, valida);
        t.riga(stanza, f.riga());
        i = f.rigaSuccessiva();
        // Exits and extra descriptions up to the "S".
        bool chiusa = false;
        while (i < s.conta() && !chiusa) {
            const QString r = s.righe[i].trimmed();
            if (r.isEmpty()) {
                ++i;
                continue;
            }
            if (Intestazione(r))
                break;
            const QChar lettera = r[0];
            if (lettera == u'S') {
                t.riga(QStringLiteral("S"), i);
                ++i;
                chiusa = true;
            } else if (lettera == u'D') {
                const qint64 testaUscita = i;
                // A direction is valid only as exactly one digit 0–5 after the "D", for example
                // "D3".
                const bool direzioneValida = r.size() == 2 && r[1] >= u'0' && r[1] <= u'5';
                const Testo descrUscita = LeggiTesto(s, i + 1, v, QStringLiteral("la descrizione dell'uscita"), avvisi);
                i = descrUscita.fine;
                const Testo parole = LeggiTesto(s, i, v, QStringLiteral("le parole chiave dell'uscita"), avvisi);
                const QString chiavi = UnaRiga(parole, i, v, QStringLiteral("Parole chiave dell'uscita"), avvisi);
                i = parole.fine;
                const qint64 rigaPorta = i;
                // The door line is consumed even when it is missing or bad, so a dropped exit does
                // not leave its numbers to be read as other entries.
                const QStringList numeri = i < s.conta() ? Parole(s.righe[i]) : QStringList();
                ++i;
                // One dialect gives three door numbers (flags, key, destination). The others add a
                // fourth, the opening command.
                const int attesi = d == Dialetto::SillyMUD ? 3 : 4;
                bool ok = numeri.size() >= attesi;
                for (int k = 0; ok && k < attesi; ++k)
                    ok = Numero(numeri[k]).has_value();
                // The exit texts are read before the direction is checked, so an invalid exit is
                // skipped whole.
                if (!direzioneValida) {
                    avvisi.aggiungi(testaUscita, v,
                                    QStringLiteral("Direzione dell'uscita non valida: uscita ignorata"));
                    continue;
                }
                if (!ok) {
                    avvisi.aggiungi(rigaPorta, v,
                                    QStringLiteral("La riga della porta non ha %1 numeri: il server leggerebbe male "
                                                   "l'uscita, che e' ignorata")
                                        .arg(attesi));
                    continue;
                }
                if (numeri.size() > attesi)
                    avvisi.aggiungi(rigaPorta, v,
                                    QStringLiteral("Ignorati i valori della porta dopo il %1o: %2")
                                        .arg(attesi)
                                        .arg(numeri.mid(attesi).join(u' ')));
                const qint64 porta = SoloBitNoti(*Numero(numeri[0]), Vocabolario::BitPorta().bits(),
                                                 QStringLiteral("Porta"), rigaPorta, v, avvisi);
                // The command is written only when it is positive and known. An unknown one is
                // warned about and written as 0. In the three-number dialect it is always 0.
                qint64 comando = 0;
                if (attesi == 4) {
                    const qint64 c = *Numero(numeri[3]);
                    if (c > 0 && Vocabolario::AzioniApertura().posizione(c) < 0)
                        avvisi.aggiungi(rigaPorta, v,
                                        QStringLiteral("Comando di apertura %1 sconosciuto a Sabbiella: diventa "
                                                       "\"Apro e chiudo\"")
                                            .arg(c));
                    else if (c > 0)
                        comando = c;
                }
                // Only "D" and the digit are written, which also drops anything after them on the
                // head line.
                t.riga(r.first(2), testaUscita);
                ScriviTesto(t, descrUscita, testaUscita + 1);
                t.riga(chiavi + u'~', rigaPorta - 1);
                t.riga(QStringLiteral("%1 %2 %3 %4")
                           .arg(porta)
                           .arg(*Numero(numeri[1]))
                           .arg(*Numero(numeri[2]))
                           .arg(comando),
                       rigaPorta);
            } else if (lettera == u'E') {
                const qint64 testaExtra = i;
                const Testo parole =
                    LeggiTesto(s, i + 1, v, QStringLiteral("le parole chiave della descrizione extra"), avvisi);
                const QString chiavi = UnaRiga(parole, i + 1, v, QStringLiteral("Parole chiave"), avvisi);
                i = parole.fine;
                const Testo testo = LeggiTesto(s, i, v, QStringLiteral("la descrizione extra"), avvisi);
                t.riga(QStringLiteral("E"), testaExtra);
                t.riga(chiavi + u'~', testaExtra + 1);
                ScriviTesto(t, testo, i);
                i = testo.fine;
            } else {
                avvisi.aggiungi(i, v, QStringLiteral("Riga inattesa nella stanza: ignorata"));
                ++i;
            }
        }
        if (!chiusa) {
            avvisi.aggiungi(i - 1, v,
                            QStringLiteral("La stanza non termina con la riga S: il server la leggerebbe male"));
            // The missing "S" is supplied, tagged with the record's last scanned line.
            t.riga(QStringLiteral("S"), i - 1);
        }
        if (!valida) {
            // The room line could not be read: the record is left out as
            // the server would misread it.
            t.righe.resize(t.record.last().inizio);
            t.origine.resize(t.record.last().inizio);
            t.record.removeLast();
        }
    }
    // Reports the room features that are not carried over.
    avvisi.mancano(QStringLiteral("le proprieta' 2, la procedura speciale e i mudprog delle stanze"));
    return t;
}

}  // namespace nolk::classico
