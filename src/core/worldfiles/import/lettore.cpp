#include "worldfiles/import/lettore.h"

#include "worldfiles/regole.h"

#include <QBuffer>
#include <QFileDevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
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

void ControllaTesto(QStringView testo, FormaTesto forma, const QString& campo)
{
    const QStringList difetti = DifettiTesto(testo, forma);
    if (!difetti.isEmpty())
        throw ErroreFileMondo{
            QStringLiteral("Testo non valido (%1): %2").arg(campo, difetti.join(QStringLiteral(", ")))};
}

QString SenzaTilde(QStringView riga, const QString& campo)
{
    const QStringView r = SenzaBlankFinali(riga);
    if (!r.endsWith(u'~'))
        throw ErroreFileMondo{QStringLiteral("Manca il carattere ~ alla fine del testo (%1)").arg(campo)};
    ControllaTesto(r.chopped(1), FormaTesto::Riga, campo);
    return r.chopped(1).toString();
}

namespace {

// Windows-1252 is one byte a character: the library's decoder is asked once
// for all 256 bytes and every line is decoded through the table.
const std::array<char16_t, 256>& TabellaDecodifica()
{
    static const std::array<char16_t, 256> tabella = [] {
        std::array<char16_t, 256> t{};
        QByteArray tutti(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            tutti[b] = static_cast<char>(b);
        QStringDecoder decodifica("windows-1252", QStringConverter::Flag::Stateless);
        const QString testo = decodifica.isValid() ? decodifica.decode(tutti) : QString();
        for (int b = 0; b < 256; ++b)
            t[b] = testo.size() == 256 ? testo[b].unicode() : static_cast<char16_t>(b);
        return t;
    }();
    return tabella;
}

bool SoloBlank(QStringView riga)
{
    return SenzaBlank(riga).isEmpty();
}

}  // namespace

LettoreMondo::LettoreMondo(QIODevice& dispositivo, Avanzamento avanzamento)
    : dispositivo_(&dispositivo),
      totale_(dispositivo.isSequential() ? 0 : dispositivo.size()),
      avanzamento_(std::move(avanzamento))
{
}

LettoreMondo::LettoreMondo(const QString& testo, Avanzamento avanzamento)
    : proprio_(std::make_unique<QBuffer>()), avanzamento_(std::move(avanzamento))
{
    auto* buffer = static_cast<QBuffer*>(proprio_.get());
    QStringEncoder codifica("windows-1252");
    buffer->setData(codifica.isValid() ? codifica.encode(testo) : testo.toLatin1());
    buffer->open(QIODevice::ReadOnly);
    dispositivo_ = buffer;
    totale_ = buffer->size();
}

LettoreMondo::~LettoreMondo() = default;

QString LettoreMondo::Decodifica(QByteArrayView byte)
{
    const std::array<char16_t, 256>& t = TabellaDecodifica();
    QString testo(byte.size(), Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(testo.data());
    for (const char b : byte)
        *p++ = t[static_cast<quint8>(b)];
    return testo;
}

bool LettoreMondo::carica()
{
    if (finito_)
        return false;
    if (!dispositivo_->isOpen()) {
        finito_ = true;
        return false;
    }
    // One byte more than the longest line allowed (and its CR LF) tells a
    // line that is too long from one that is exactly as long as allowed. The
    // buffer is allocated once for the whole file.
    if (linea_.isEmpty())
        linea_.resize(LunghezzaMassimaRiga + 3);
    const qint64 letti = dispositivo_->readLine(linea_.data(), linea_.size());
    if (letti <= 0) {
        const auto* file = qobject_cast<const QFileDevice*>(dispositivo_);
        if (file && file->error() != QFileDevice::NoError)
            throw ErroreFileMondo{QStringLiteral("Errore di lettura del file: %1").arg(file->errorString())};
        finito_ = true;
        return false;
    }
    QByteArrayView byte(linea_.constData(), letti);
    posizione_ += byte.size();
    Riga r;
    r.posizione = posizione_;
    if (byte.endsWith('\n')) {
        byte.chop(1);
        if (byte.endsWith('\r'))
            byte.chop(1);
    }
    if (byte.size() > LunghezzaMassimaRiga) {
        r.troppoLunga = true;
        r.testo = Decodifica(byte.first(80)) + QStringLiteral("...");
        avanti_.push_back(std::move(r));
        // Nothing after an endless line is worth reading.
        finito_ = true;
        return true;
    }
    r.testo = Decodifica(byte);
    if (!avanti_.empty() && !avanti_.back().troppoLunga && SoloBlank(avanti_.back().testo) && SoloBlank(r.testo)) {
        ++avanti_.back().ripetizioni;
        avanti_.back().posizione = r.posizione;
        return true;
    }
    avanti_.push_back(std::move(r));
    return true;
}

bool LettoreMondo::bufferVuoto() const
{
    for (QChar c : buffer_) {
        if (c != u' ')
            return false;
    }
    return true;
}

bool LettoreMondo::fineFile()
{
    return avanti_.empty() && !carica();
}

QStringView LettoreMondo::guardaRiga()
{
    if (fineFile())
        return {};
    return avanti_.front().testo;
}

bool LettoreMondo::restoVuoto(qint64 salta)
{
    // Lines are looked at where they wait; past those, more are read, with
    // runs of blank lines folded into one entry.
    qint64 righe = 0;
    size_t i = 0;
    for (;;) {
        if (i == avanti_.size() && !carica())
            return true;
        const Riga& r = avanti_[i];
        righe += r.ripetizioni;
        if (righe > salta && (r.troppoLunga || !SoloBlank(r.testo)))
            return false;
        ++i;
    }
}

QString LettoreMondo::consuma()
{
    if (avanti_.empty() && !carica())
        return {};
    Riga& r = avanti_.front();
    ++letta_;
    avanza(r.posizione);
    if (r.troppoLunga) {
        ultima_ = r.testo;
        throw ErroreFileMondo{
            QStringLiteral("Riga troppo lunga: oltre %1 caratteri, piu' di quanti un record ne possa contenere")
                .arg(LunghezzaMassimaRiga)};
    }
    if (r.ripetizioni > 1) {
        --r.ripetizioni;
        ultima_ = r.testo;
        return ultima_;
    }
    ultima_ = std::move(r.testo);
    avanti_.pop_front();
    return ultima_;
}

void LettoreMondo::avanza(qint64 posizione)
{
    if (!avanzamento_ || totale_ <= 0)
        return;
    // The display shows one decimal, rounded as "##0.#" rounds (2 lines of 3
    // are 66.7%): tell it only when that figure moves, so a large file does
    // not repaint the window for every line.
    const int mille = int(std::llround(double(std::min(posizione, totale_)) * 1000.0 / double(totale_)));
    if (mille != ultimoMille_) {
        ultimoMille_ = mille;
        avanzamento_(mille / 10.0);
    }
}

QString LettoreMondo::LeggiParola()
{
    while (bufferVuoto() && !fineFile()) {
        corrente_ = consuma();
        buffer_ = corrente_;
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
    return consuma();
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

QString LettoreMondo::TestoMultiriga(QChar marca, const QString& campo, FineTesto fine)
{
    // An empty text is stored as an empty text, not as a missing one.
    QString testo = QStringLiteral("");
    bool prima = true;
    bool ultimaVuota = false;
    for (;;) {
        if (fineFile())
            throw ErroreFileMondo{QStringLiteral("Il file termina prima della chiusura del testo (%1)").arg(campo)};
        const QString riga = consuma();
        const QStringView pulita = SenzaBlankFinali(riga);
        // Each line is checked as it is read, so a fault is reported at its
        // line: the mark inside a line would end the text there for the
        // server, and the export would refuse it.
        const QStringView contenuto = pulita.endsWith(marca) ? pulita.chopped(1) : QStringView(riga);
        ControllaTesto(contenuto, marca == u'}' ? FormaTesto::TestoGraffa : FormaTesto::TestoTilde, campo);
        if (pulita.endsWith(marca)) {
            const bool aCapoFinale =
                fine == FineTesto::ACapoTenuto || (fine == FineTesto::RigaVuotaFinale && ultimaVuota);
            if (pulita.size() > 1 || (!prima && aCapoFinale)) {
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
        ultimaVuota = riga.isEmpty();
        // An unclosed text is not gathered up to the end of the file.
        if (testo.size() > LunghezzaMassimaTesto)
            throw ErroreFileMondo{QStringLiteral("Testo troppo lungo (%1): oltre %2 caratteri senza la chiusura")
                                      .arg(campo)
                                      .arg(LunghezzaMassimaTesto)};
    }
}

QString LettoreMondo::TestoMudprog()
{
    ControllaTesto(buffer_, FormaTesto::Righe, QStringLiteral("MUDProg"));
    QString testo = buffer_.toString();
    buffer_ = {};
    for (;;) {
        if (fineFile())
            throw ErroreFileMondo{QStringLiteral("Il file termina prima della riga \"|\" che chiude il mudprog")};
        const QString riga = consuma();
        ControllaTesto(riga, FormaTesto::Righe, QStringLiteral("MUDProg"));
        testo += QStringLiteral("\r\n");
        testo += riga;
        if (SenzaBlank(riga) == u"|")
            return testo;
        if (testo.size() > LunghezzaMassimaTesto)
            throw ErroreFileMondo{QStringLiteral("Testo troppo lungo (MUDProg): oltre %1 caratteri senza la "
                                                 "riga \"|\" che lo chiude")
                                      .arg(LunghezzaMassimaTesto)};
    }
}

}  // namespace nolk
