#include "worldfiles/export/scrittura.h"

#include "workspace/filesistema.h"

#include <QIODevice>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace nolk {

namespace {
constexpr qsizetype LunghezzaRiga = 83;
constexpr qsizetype LarghezzaCodiceColore = 6;
}  // namespace

QString ElementoMondo::descrizione() const
{
    return tipo + u' ' + QString::number(vnum);
}

QString TestoNonValido::descrizione() const
{
    return elemento.descrizione() + QStringLiteral(", ") + campo + QStringLiteral(": ") + motivo;
}

// ---------------------------------------------------------------------------

namespace {

using TabellaCodici = std::array<qint16, 65536>;

// Asks the library for every UTF-16 unit and keeps the units that come back
// unchanged through a decode: a unit the code page lacks comes out as the
// converter's substitute, or as nothing, and does not survive the trip.
// Units are asked in blocks; a block whose bytes do not line up one to one
// with its units is asked again unit by unit.
std::unique_ptr<TabellaCodici> CostruisciTabella()
{
    constexpr auto Flag = QStringConverter::Flag::Stateless;
    QStringEncoder codifica("windows-1252", Flag);
    QStringDecoder decodifica("windows-1252", Flag);
    if (!codifica.isValid() || !decodifica.isValid())
        return nullptr;
    auto t = std::make_unique<TabellaCodici>();
    t->fill(-1);
    for (char16_t c = 0; c < 0x80; ++c)
        (*t)[c] = static_cast<qint16>(c);
    const auto prova = [&](QStringView unita) {
        const QByteArray byte = codifica.encode(unita);
        const QString ritorno = decodifica.decode(byte);
        if (byte.size() != unita.size() || ritorno.size() != unita.size())
            return false;
        for (qsizetype k = 0; k < unita.size(); ++k)
            if (ritorno[k] == unita[k])
                (*t)[unita[k].unicode()] = static_cast<quint8>(byte[k]);
        return true;
    };
    constexpr char32_t Blocco = 256;
    QString blocco;
    for (char32_t base = 0x80; base < 0x10000; base += Blocco) {
        blocco.clear();
        for (char32_t c = base; c < std::min<char32_t>(base + Blocco, 0x10000); ++c)
            if (!QChar::isSurrogate(c))
                blocco.append(QChar(static_cast<char16_t>(c)));
        if (!prova(blocco))
            for (qsizetype k = 0; k < blocco.size(); ++k)
                prova(QStringView(blocco).sliced(k, 1));
    }
    return t;
}

}  // namespace

CodificaMondo::CodificaMondo()
{
    static const std::unique_ptr<TabellaCodici> tabella = CostruisciTabella();
    tabella_ = tabella.get();
}

// ---------------------------------------------------------------------------

FileMondo::FileMondo() = default;

FileMondo::FileMondo(CodificaMondo codifica) : codifica_(codifica) {}

FileMondo FileMondo::SoloProblemi()
{
    FileMondo f;
    f.soloProblemi_ = true;
    return f;
}

void FileMondo::elemento(const QString& tipo, qint64 vnum)
{
    corrente_ = {tipo, vnum};
    haElemento_ = true;
    correnteSegnalato_ = false;
}

void FileMondo::nessunElemento()
{
    haElemento_ = false;
    correnteSegnalato_ = false;
}

void FileMondo::segnalaSostituzione()
{
    if (!haElemento_ || correnteSegnalato_)
        return;
    correnteSegnalato_ = true;
    if (!sostituiti_.contains(corrente_))
        sostituiti_.append(corrente_);
}

void FileMondo::cresci(qsizetype almeno)
{
    byte_.resize(std::max<qsizetype>({almeno, 2 * byte_.size(), 4096}));
}

void FileMondo::aggiungi(QStringView testo)
{
    if (soloProblemi_)
        return;
    const char16_t* s = testo.utf16();
    const qsizetype n = testo.size();
    // A unit gives at most two bytes (a lone CR or LF becomes CR LF).
    char* const inizio = spazio(2 * n);
    char* p = inizio;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            if (c == u'\r') {
                *p++ = '\r';
                *p++ = '\n';
                if (i + 1 < n && s[i + 1] == u'\n')
                    ++i;
            } else if (c == u'\n') {
                *p++ = '\r';
                *p++ = '\n';
            } else {
                *p++ = static_cast<char>(c);
            }
            continue;
        }
        int b = -1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]))
            ++i;  // one character outside the basic plane, one "?"
        else if (!QChar::isSurrogate(c))
            b = codifica_.byte(c);
        if (b < 0) {
            *p++ = '?';
            segnalaSostituzione();
        } else {
            *p++ = static_cast<char>(b);
        }
    }
    consegna(p - inizio);
}

void FileMondo::aggiungi(qint64 numero)
{
    if (soloProblemi_)
        return;
    char cifre[24];
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr;
    const qsizetype n = fine - cifre;
    std::memcpy(spazio(n), cifre, static_cast<size_t>(n));
    consegna(n);
}

void FileMondo::aCapo()
{
    if (soloProblemi_)
        return;
    std::memcpy(spazio(2), "\r\n", 2);
    consegna(2);
}

void FileMondo::problema(const QString& campo, const QString& motivo, NaturaProblema natura)
{
    problemi_.append({haElemento_ ? corrente_ : ElementoMondo{}, campo, motivo, natura});
}

void FileMondo::segnala(const QString& campo, const QString& motivo, NaturaProblema natura)
{
    problema(campo, motivo, natura);
}

// ---------------------------------------------------------------------------

void ScriviRiga(QStringView testo, FileMondo& file)
{
    file.aggiungi(testo);
    file.aCapo();
}

void ScriviTesto(QStringView testo, FileMondo& file)
{
    if (file.soloProblemi())
        return;
    // The line being built is always the slice [inizio, i) of the text, so
    // lines are written as slices and a long word costs what its length
    // costs, never its length squared.
    qsizetype inizio = 0;
    qsizetype ultimoBlank = -1;  // last blank of the line, or -1
    qsizetype allungamento = 0;  // colour allowance, for the whole text
    const qsizetype n = testo.size();
    qsizetype i = 0;
    while (i < n) {
        if (i == inizio) {
            // Most lines of a text fit as they stand: such a line goes out
            // whole, and only its colour codes are counted for the lines
            // after it.
            qsizetype fine = i;
            while (fine < n && testo[fine] != u'\r' && testo[fine] != u'\n')
                ++fine;
            if (fine - inizio <= LunghezzaRiga + allungamento) {
                for (qsizetype k = inizio; k + 1 < fine; ++k)
                    if (testo[k] == u'$' && testo[k + 1] == u'c')
                        allungamento += LarghezzaCodiceColore;
                if (fine == n)
                    break;  // the last line, written below
                ScriviRiga(testo.sliced(inizio, fine - inizio), file);
                i = fine + 1;
                if (testo[fine] == u'\r' && i < n && testo[i] == u'\n')
                    ++i;
                inizio = i;
                ultimoBlank = -1;
                continue;
            }
        }
        const QChar c = testo[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF is one break. A CR or an LF on its own is a break too:
            // the character after a lone CR is text and must not be lost.
            ScriviRiga(testo.sliced(inizio, i - inizio), file);
            ++i;
            if (c == u'\r' && i < n && testo[i] == u'\n')
                ++i;
            inizio = i;
            ultimoBlank = -1;
            continue;
        }
        if (i - inizio < LunghezzaRiga + allungamento) {
            if (c == u'$' && i + 1 < n && testo[i + 1] == u'c')
                allungamento += LarghezzaCodiceColore;
        } else if (ultimoBlank >= 0) {
            // The line is full: its last word moves to the next line, and
            // the blank before it disappears.
            if (ultimoBlank > inizio)
                ScriviRiga(testo.sliced(inizio, ultimoBlank - inizio), file);
            inizio = ultimoBlank + 1;
        }
        // A full line without a blank is one long word: it stays whole.
        ultimoBlank = c == u' ' ? i : (ultimoBlank >= inizio ? ultimoBlank : -1);
        ++i;
    }
    if (n > inizio)
        ScriviRiga(testo.sliced(inizio, n - inizio), file);
}

// ---------------------------------------------------------------------------

bool SalvaFileMondo(const FileMondo& file, QIODevice& dispositivo, QString* errore)
{
    const QByteArray& b = file.byte();
    if (dispositivo.write(b) != b.size()) {
        if (errore)
            *errore = dispositivo.errorString();
        return false;
    }
    return true;
}

bool SalvaFileMondo(const FileMondo& file, const QString& percorso, QString* errore)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = TestoErroreFile(f, errno);
        return false;
    }
    // Straight through the descriptor and down to the disk: Qt's own buffer
    // keeps what a full disk did not take and reports success.
    int numero = ScriviTutto(f, file.byte());
    if (numero == 0)
        numero = ScriviSulDisco(f);
    if (numero != 0) {
        if (errore)
            *errore = TestoErroreSistema(numero);
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (errore)
            *errore = TestoErroreFile(f, errno);
        return false;
    }
    return true;
}

}  // namespace nolk
