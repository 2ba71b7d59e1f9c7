/*
 * Helpers of a reader for files in an older layout. Sorgente holds the file as decoded lines, and
 * the scanning functions find record headers, end marks, "~"-closed texts and words on those
 * lines. Every problem met becomes an entry in Avvisi tied to a 1-based source line and a vnum. A
 * Traduzione built from these is fed to a LettoreSabbiella by Leggi, which re-encodes the
 * translated lines; whenever the reader fails, Leggi records a warning and restarts at the record
 * after the failing one. Flusso walks words across lines up to a stopping line, Doppioni reports a
 * vnum read twice, and SoloBitNoti clears flag bits beyond a given width.
 */
#include "worldfiles/import/dialects/classico.h"

#include "worldfiles/import/lettore.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <algorithm>

namespace nolk::classico {

bool Sorgente::apri(const QString& percorso, ErroreImportazione& errore)
{
    file = percorso;
    const QFileInfo info(percorso);
    QFile f(percorso);
    if (info.exists() && !info.isFile()) {
        errore = {percorso, 0, QString(), QString(),
                  QStringLiteral("Non e' un file normale: si importano solo file di testo")};
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        errore = {percorso, 0, QString(), QString(),
                  QStringLiteral("Impossibile aprire il file: %1").arg(f.errorString())};
        return false;
    }
    // The file is read whole and split at "\n", with one "\r" dropped from each line end. A final
    // "\n" adds no empty line, and an empty file gives no lines.
    const QByteArray byte = f.readAll();
    righe.clear();
    qsizetype inizio = 0;
    while (inizio < byte.size()) {
        qsizetype fine = byte.indexOf('\n', inizio);
        const bool ultima = fine < 0;
        if (ultima)
            fine = byte.size();
        QByteArrayView riga(byte.constData() + inizio, fine - inizio);
        if (riga.endsWith('\r'))
            riga.chop(1);
        righe.append(LettoreMondo::Decodifica(riga));
        inizio = fine + 1;
    }
    return true;
}

void Avvisi::aggiungi(qint64 indice, const QString& vnum, const QString& motivo)
{
    const QString testo = indice >= 0 && indice < s_.conta() ? s_.righe[indice] : QString();
    lista_.append({s_.file, indice + 1, testo, vnum, motivo});
}

void Avvisi::mancano(const QString& cosa)
{
    lista_.append({s_.file, 0, QString(), QString(),
                   QStringLiteral("Il formato non ha %1: prendono i valori di un elemento nuovo").arg(cosa)});
}

qint64 Leggi(const Traduzione& t, const LettoreSabbiella& lettore, const Sorgente& s, Avvisi& avvisi)
{
    // Each pass turns the translated lines back into windows-1252 bytes, with a "\n" after each,
    // for the reader that takes a device.
    QStringEncoder codifica("windows-1252");
    qint64 record = 0;
    qsizetype primo = 0;  // the first record not read yet
    while (primo < t.record.size()) {
        // A pass covers every line from record primo's first line to the end of the translation,
        // so a pass that succeeds also reads every record after it.
        const qsizetype da = t.record[primo].inizio;
        QByteArray byte;
        for (qsizetype i = da; i < t.righe.size(); ++i) {
            byte += codifica.encode(t.righe[i]);
            byte += '\n';
        }
        QBuffer buffer(&byte);
        buffer.open(QIODevice::ReadOnly);
        const EsitoImportazione e = lettore(buffer, s.file);
        // Records the reader counted before failing are added as well.
        record += e.record;
        if (e.riuscito())
            break;
        // The line the reader stopped at, in the translation, and the
        // record it belongs to.
        const qsizetype riga =
            std::clamp<qsizetype>(da + std::max<qint64>(e.errore->riga, 1) - 1, 0, t.righe.size() - 1);
        qsizetype r = primo;
        while (r + 1 < t.record.size() && t.record[r + 1].inizio <= riga)
            ++r;
        avvisi.aggiungi(t.origine.value(riga, -1), t.record[r].vnum,
                        QStringLiteral("Record non importato: %1").arg(e.errore->motivo));
        // r is never below primo, so each failed pass moves on by at least one record and the loop
        // ends after at most one pass per record.
        primo = r + 1;
    }
    return record;
}

// Accepts a trimmed line of "#" followed only by digits. Unlike VnumIntestazione no sign is
// allowed, and a number too large for toLongLong means the line is no header.
bool Intestazione(const QString& riga, qint64* vnum)
{
    const QString r = riga.trimmed();
    if (r.size() < 2 || r[0] != u'#')
        return false;
    for (qsizetype i = 1; i < r.size(); ++i) {
        if (!r[i].isDigit())
            return false;
    }
    bool ok = false;
    const qint64 n = r.sliced(1).toLongLong(&ok);
    if (!ok)
        return false;
    if (vnum)
        *vnum = n;
    return true;
}

// A "$" line ends the file at once. A header does so only when at least one non-blank line follows
// it and every such line starts with "$", as in "#99999" followed by "$~".
bool FineFile(const Sorgente& s, qint64 i)
{
    const QString r = s.righe[i].trimmed();
    if (r.startsWith(u'$'))
        return true;
    if (!Intestazione(r))
        return false;
    bool dollaro = false;
    for (qint64 j = i + 1; j < s.conta(); ++j) {
        const QString altra = s.righe[j].trimmed();
        if (altra.isEmpty())
            continue;
        if (!altra.startsWith(u'$'))
            return false;
        dollaro = true;
    }
    return dollaro;
}

// Blank lines are skipped, and every other line that is not a header is reported with the message
// fuori. i is left on the header, on the end mark, or at conta().
std::optional<qint64> ProssimoRecord(const Sorgente& s, qint64& i, const QString& fuori, Avvisi& avvisi)
{
    for (; i < s.conta(); ++i) {
        const QString riga = s.righe[i].trimmed();
        if (riga.isEmpty())
            continue;
        if (FineFile(s, i))
            return std::nullopt;
        qint64 vnum = 0;
        if (Intestazione(riga, &vnum))
            return vnum;
        avvisi.aggiungi(i, QString(), fuori);
    }
    return std::nullopt;
}

// Collects lines from i up to the one holding "~", cutting that line at the tilde. fine is the
// index of the next line to read: the line after the tilde, the header that cut the text short, or
// conta() at the end. chiuso is set only when the "~" was found.
Testo LeggiTesto(const Sorgente& s, qint64 i, const QString& vnum, const QString& campo, Avvisi& avvisi)
{
    Testo t;
    const qint64 inizio = i;
    for (; i < s.conta(); ++i) {
        QString riga = s.righe[i];
        // Intestazione trims, so any line of only "#" and digits ends the text. The warning goes
        // on the line before it, but never before the text's first line.
        if (Intestazione(riga)) {
            avvisi.aggiungi(std::max(i - 1, inizio), vnum,
                            QStringLiteral("Manca la ~ che chiude %1: il server leggerebbe nel testo il record "
                                           "che segue; il testo finisce qui")
                                .arg(campo));
            t.fine = i;
            return t;
        }
        if (riga.contains(u'\r')) {
            riga.remove(u'\r');
            avvisi.aggiungi(i, vnum, QStringLiteral("Tolto un carattere di ritorno a capo isolato (%1)").arg(campo));
        }
        const qsizetype tilde = riga.indexOf(u'~');
        if (tilde >= 0) {
            if (!riga.sliced(tilde + 1).trimmed().isEmpty())
                avvisi.aggiungi(i, vnum,
                                QStringLiteral("Ignorato il testo dopo la ~ (%1): il server non lo legge").arg(campo));
            t.righe.append(riga.first(tilde));
            t.fine = i + 1;
            t.chiuso = true;
            return t;
        }
        t.righe.append(riga);
    }
    avvisi.aggiungi(s.conta() - 1, vnum, QStringLiteral("Il file termina prima della ~ che chiude %1").arg(campo));
    t.fine = i;
    return t;
}

// A single line is returned untrimmed. Several lines are trimmed, blank ones dropped, and the rest
// joined by spaces with a warning, so ["a ", "", " b"] gives "a b". An empty text gives "" with no
// warning.
QString UnaRiga(const Testo& t, qint64 inizio, const QString& vnum, const QString& campo, Avvisi& avvisi)
{
    QStringList parti;
    for (const QString& r : t.righe) {
        if (!r.trimmed().isEmpty())
            parti << r.trimmed();
    }
    if (t.righe.size() > 1)
        avvisi.aggiungi(
            inizio, vnum,
            QStringLiteral("%1 su %2 righe: unite in una, come Sabbiella le scrive").arg(campo).arg(t.righe.size()));
    return t.righe.size() == 1 ? t.righe[0] : parti.join(u' ');
}

// Each line keeps its source index and the "~" goes on the last one: two lines from 10 land at 10
// and 11, with the "~" on 11. An empty text becomes a lone "~" at inizio.
void ScriviTesto(Traduzione& t, const Testo& testo, qint64 inizio)
{
    if (testo.righe.isEmpty()) {
        t.riga(QStringLiteral("~"), inizio);
        return;
    }
    for (qsizetype i = 0; i + 1 < testo.righe.size(); ++i)
        t.riga(testo.righe[i], inizio + i);
    t.riga(testo.righe.last() + u'~', inizio + testo.righe.size() - 1);
}

// Only spaces and tabs separate words.
QStringList Parole(const QString& riga)
{
    QString r = riga;
    r.replace(u'\t', u' ');
    return r.split(u' ', Qt::SkipEmptyParts);
}

// Reads a sign and digits at the start, ignoring what follows ("12abc" is 12). More than 12 digits
// are refused, which keeps toLongLong within 64 bits.
std::optional<qint64> Numero(const QString& parola)
{
    qsizetype i = 0;
    if (i < parola.size() && (parola[i] == u'-' || parola[i] == u'+'))
        ++i;
    const qsizetype cifre = i;
    while (i < parola.size() && parola[i] >= u'0' && parola[i] <= u'9')
        ++i;
    if (i == cifre || i - cifre > 12)
        return std::nullopt;
    return parola.first(i).toLongLong();
}

// A header always stops the stream. In soloNumeri_ mode so does a line whose first word is not a
// number, while a blank line never stops it.
bool Flusso::ferma(qint64 riga) const
{
    if (Intestazione(s_.righe[riga]))
        return true;
    if (!soloNumeri_)
        return false;
    const QStringList p = Parole(s_.righe[riga]);
    return !p.isEmpty() && !Numero(p[0]);
}

// Moves riga_ forward to the first line with words. At a stopping line it sets fermo_ with no
// words loaded; past the end it leaves no words without setting fermo_.
void Flusso::carica()
{
    while (riga_ < s_.conta()) {
        if (ferma(riga_)) {
            fermo_ = true;
            parole_.clear();
            pos_ = 0;
            return;
        }
        parole_ = Parole(s_.righe[riga_]);
        pos_ = 0;
        if (!parole_.isEmpty())
            return;
        ++riga_;
    }
    parole_.clear();
    pos_ = 0;
}

// Once fermo_ is set the stream no longer advances, so every call gives an empty word. riga
// receives the 0-based line of the word returned.
QString Flusso::parola(qint64* riga)
{
    if (pos_ >= parole_.size() && !fermo_) {
        ++riga_;
        carica();
    }
    if (pos_ >= parole_.size())
        return QString();
    if (riga)
        *riga = riga_;
    return parole_[pos_++];
}

// Looks at the next word without taking it: when the current line is spent, the state is saved,
// the following line loaded, and the state put back. fermo_ must be false to get past the check,
// so clearing it restores it too.
QString Flusso::guarda()
{
    if (pos_ < parole_.size())
        return parole_[pos_];
    if (fermo_)
        return QString();
    const qint64 r = riga_;
    const QStringList p = parole_;
    const qsizetype pos = pos_;
    ++riga_;
    carica();
    const QString risultato = pos_ < parole_.size() ? parole_[pos_] : QString();
    riga_ = r;
    parole_ = p;
    pos_ = pos;
    fermo_ = false;
    return risultato;
}

// Keeps the low `bits` bits of the value's magnitude, so a negative value loses its sign. With
// bits 3 and valore 13, noti is 7 and ignoti 8, so bit 3 is reported and 5 returned. At 63 bits or
// more every bit is known.
qint64 SoloBitNoti(qint64 valore, int bits, const QString& campo, qint64 indice, const QString& vnum, Avvisi& avvisi)
{
    const qint64 noti = bits >= 63 ? -1 : (qint64(1) << bits) - 1;
    const qint64 assoluto = valore < 0 ? -valore : valore;
    const qint64 ignoti = assoluto & ~noti;
    if (ignoti == 0)
        return assoluto;
    QStringList elenco;
    for (int b = 0; b < 63; ++b) {
        if (ignoti & (qint64(1) << b))
            elenco << QString::number(b);
    }
    avvisi.aggiungi(indice, vnum,
                    QStringLiteral("%1: tolti i bit che Sabbiella non conosce (%2, valore %3)")
                        .arg(campo, elenco.join(QStringLiteral(", ")))
                        .arg(ignoti));
    return assoluto & noti;
}

// Each sighting stores its own line, so a third record of a vnum cites the second, not the first.
void Doppioni::controlla(qint64 vnum, qint64 indice, const QString& tipo, Avvisi& avvisi)
{
    const auto trovato = visti_.constFind(vnum);
    if (trovato != visti_.constEnd())
        avvisi.aggiungi(indice, QString::number(vnum),
                        QStringLiteral("%1 %2 gia' letto alla riga %3: questo record lo sostituisce, il server ne "
                                       "terrebbe uno solo")
                            .arg(tipo)
                            .arg(vnum)
                            .arg(*trovato + 1));
    visti_.insert(vnum, indice);
}

}  // namespace nolk::classico
