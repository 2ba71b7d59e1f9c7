#include "worldfiles/import/lettore.h"

#include <QStringDecoder>
#include <cmath>

namespace nolk {

namespace {

bool Blank(QChar c)
{
    return c == u' ' || c == u'\t';
}

const QString FineNelRecord = QStringLiteral("Il file termina a meta' di un record");

}  // namespace

QStringView SenzaBlankFinali(QStringView riga)
{
    qsizetype n = riga.size();
    while (n > 0 && Blank(riga[n - 1]))
        --n;
    return riga.first(n);
}

QStringView SenzaBlank(QStringView testo)
{
    qsizetype i = 0;
    while (i < testo.size() && Blank(testo[i]))
        ++i;
    return SenzaBlankFinali(testo.sliced(i));
}

QString SenzaTilde(QStringView riga, const QString& campo)
{
    const QStringView r = SenzaBlankFinali(riga);
    if (!r.endsWith(u'~'))
        throw ErroreFileMondo{QStringLiteral("Manca il carattere ~ alla fine del testo (%1)").arg(campo)};
    return r.chopped(1).toString();
}

LettoreMondo::LettoreMondo(QString testo, Avanzamento avanzamento)
    : testo_(std::move(testo)), avanzamento_(std::move(avanzamento))
{
    const QStringView t(testo_);
    qsizetype inizio = 0;
    while (inizio < t.size()) {
        qsizetype fine = t.indexOf(u'\n', inizio);
        const bool ultima = fine < 0;
        if (ultima)
            fine = t.size();
        qsizetype lunghezza = fine - inizio;
        if (!ultima && lunghezza > 0 && t[fine - 1] == u'\r')
            --lunghezza;
        righe_.push_back(t.sliced(inizio, lunghezza));
        inizio = fine + 1;
    }
}

QString LettoreMondo::Decodifica(const QByteArray& byte)
{
    QStringDecoder decodifica("windows-1252");
    if (!decodifica.isValid())
        return QString::fromLatin1(byte);
    return decodifica(byte);
}

QString LettoreMondo::ultimaRiga() const
{
    return prossima_ > 0 ? righe_[prossima_ - 1].toString() : QString();
}

bool LettoreMondo::bufferVuoto() const
{
    for (QChar c : buffer_) {
        if (c != u' ')
            return false;
    }
    return true;
}

bool LettoreMondo::restoVuoto(qint64 salta) const
{
    for (qint64 i = prossima_ + salta; i < totaleRighe(); ++i) {
        if (!SenzaBlank(righe_[i]).isEmpty())
            return false;
    }
    return true;
}

void LettoreMondo::avanza()
{
    ++prossima_;
    if (!avanzamento_)
        return;
    // The display shows one decimal, rounded as "##0.#" rounds (2 lines of 3
    // are 66.7%): tell it only when that figure moves, so a large file does
    // not repaint the window for every line.
    const int mille = int(std::llround(double(prossima_) * 1000.0 / double(std::max<qint64>(1, totaleRighe()))));
    if (mille != ultimoMille_) {
        ultimoMille_ = mille;
        avanzamento_(mille / 10.0);
    }
}

QString LettoreMondo::LeggiParola()
{
    while (bufferVuoto() && !fineFile()) {
        buffer_ = righe_[prossima_];
        avanza();
    }
    const qsizetype spazio = buffer_.indexOf(u' ');
    if (spazio < 0) {
        const QString parola = buffer_.toString();
        buffer_ = {};
        return parola;
    }
    const QString parola = buffer_.first(spazio).toString();
    QStringView resto = buffer_.sliced(spazio + 1);
    while (!resto.isEmpty() && resto.front() == u' ')
        resto = resto.sliced(1);
    while (!resto.isEmpty() && resto.back() == u' ')
        resto.chop(1);
    buffer_ = resto;
    return parola;
}

QString LettoreMondo::Parola()
{
    QString parola = LeggiParola();
    while (parola.isEmpty() && !fineDati())
        parola = LeggiParola();
    return parola;
}

QString LettoreMondo::ParolaSullaRiga(const QString& campo)
{
    if (bufferVuoto()) {
        if (fineFile())
            throw ErroreFileMondo{FineNelRecord};
        throw ErroreFileMondo{QStringLiteral("Manca un valore sulla riga (%1)").arg(campo)};
    }
    return LeggiParola();
}

void LettoreMondo::Rimetti(const QString& parola)
{
    // The concatenation is built before the old backing text is released,
    // since the buffer may still point into it. With nothing left on the line
    // the token goes back alone: a blank after it would end up in a mudprog's
    // first line, which the file never had.
    QString nuovo;
    nuovo.reserve(parola.size() + 1 + buffer_.size());
    nuovo.append(parola);
    if (!buffer_.isEmpty())
        nuovo.append(u' ').append(buffer_);
    rimesso_ = std::move(nuovo);
    buffer_ = rimesso_;
}

void LettoreMondo::SvuotaBuffer()
{
    buffer_ = {};
}

std::optional<QString> LettoreMondo::LeggiRiga()
{
    if (fineFile())
        return std::nullopt;
    const QStringView riga = righe_[prossima_];
    avanza();
    return riga.toString();
}

QString LettoreMondo::RigaObbligatoria()
{
    std::optional<QString> riga = LeggiRiga();
    if (!riga)
        throw ErroreFileMondo{FineNelRecord};
    return *riga;
}

QString LettoreMondo::TestoRiga(const QString& campo)
{
    return SenzaTilde(RigaObbligatoria(), campo);
}

QString LettoreMondo::TestoMultiriga(QChar marca, const QString& campo)
{
    // An empty text is stored as an empty text, not as a missing one.
    QString testo = QStringLiteral("");
    bool prima = true;
    for (;;) {
        if (fineFile())
            throw ErroreFileMondo{QStringLiteral("Il file termina prima della chiusura del testo (%1)").arg(campo)};
        const QStringView riga = righe_[prossima_];
        avanza();
        const QStringView pulita = SenzaBlankFinali(riga);
        if (pulita.endsWith(marca)) {
            // A mark alone closes the text without adding the line break
            // that led to it.
            if (pulita.size() > 1) {
                if (!prima)
                    testo += QStringLiteral("\r\n");
                testo += pulita.chopped(1);
            }
            return testo;
        }
        if (!prima)
            testo += QStringLiteral("\r\n");
        testo += riga;
        prima = false;
    }
}

QString LettoreMondo::TestoMudprog()
{
    QString testo = buffer_.toString();
    buffer_ = {};
    for (;;) {
        if (fineFile())
            throw ErroreFileMondo{QStringLiteral("Il file termina prima della riga \"|\" che chiude il mudprog")};
        const QStringView riga = righe_[prossima_];
        avanza();
        testo += QStringLiteral("\r\n");
        testo += riga;
        if (SenzaBlank(riga) == u"|")
            return testo;
    }
}

}  // namespace nolk
