#include "worldfiles/export/scrittura.h"

#include <QIODevice>
#include <QSaveFile>
#include <QStringEncoder>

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
// A fresh converter for every use: resetting one does not clear the error
// it has seen, and one error must not taint the next character.
QStringEncoder NuovoEncoder()
{
    return QStringEncoder("windows-1252");
}
}  // namespace

CodificaMondo::CodificaMondo() : valida_(NuovoEncoder().isValid()), noti_(std::make_shared<std::array<quint8, 65536>>())
{
    noti_->fill(0);
    for (char16_t c = 0; c < 0x80; ++c)
        (*noti_)[c] = 1;
}

bool CodificaMondo::rappresentabile(char16_t c)
{
    quint8& noto = (*noti_)[c];
    if (noto == 0) {
        QStringEncoder e = NuovoEncoder();
        const QChar carattere(c);
        const QByteArray b = e.encode(QStringView(&carattere, 1));
        noto = (e.isValid() && !e.hasError() && b.size() == 1) ? 1 : 2;
    }
    return noto == 1;
}

QByteArray CodificaMondo::codifica(QStringView testo) const
{
    QStringEncoder e = NuovoEncoder();
    return e.encode(testo);
}

// ---------------------------------------------------------------------------

FileMondo::FileMondo() = default;

FileMondo::FileMondo(CodificaMondo codifica) : codifica_(std::move(codifica)) {}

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

void FileMondo::aggiungi(QStringView testo)
{
    const char16_t* p = testo.utf16();
    const qsizetype n = testo.size();
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        // Plain ASCII other than a line break is by far the common case and
        // is copied in runs.
        if (c < 0x80 && c != u'\r' && c != u'\n')
            continue;
        testo_.append(reinterpret_cast<const QChar*>(p + inizio), i - inizio);
        if (c == u'\r') {
            testo_.append(QLatin1String("\r\n"));
            if (i + 1 < n && p[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            testo_.append(QLatin1String("\r\n"));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            // One character outside the basic plane, one "?".
            testo_.append(u'?');
            segnalaSostituzione();
            ++i;
        } else if (QChar::isSurrogate(c) || !codifica_.rappresentabile(c)) {
            testo_.append(u'?');
            segnalaSostituzione();
        } else {
            testo_.append(QChar(c));
        }
        inizio = i + 1;
    }
    testo_.append(reinterpret_cast<const QChar*>(p + inizio), n - inizio);
}

void FileMondo::aggiungi(qint64 numero)
{
    testo_.append(QString::number(numero));
}

void FileMondo::aCapo()
{
    testo_.append(QLatin1String("\r\n"));
}

void FileMondo::problema(const QString& campo, const QString& motivo)
{
    problemi_.append({haElemento_ ? corrente_ : ElementoMondo{}, campo, motivo});
}

void FileMondo::controllaRigaTilde(QStringView testo, const QString& campo)
{
    if (testo.contains(u'~'))
        problema(campo, QStringLiteral("contiene \"~\""));
    if (testo.contains(u'\r') || testo.contains(u'\n'))
        problema(campo, QStringLiteral("contiene un a capo"));
}

void FileMondo::controllaTestoTilde(QStringView testo, const QString& campo)
{
    if (testo.contains(u'~'))
        problema(campo, QStringLiteral("contiene \"~\""));
}

void FileMondo::controllaTestoGraffa(QStringView testo, const QString& campo)
{
    if (testo.contains(u'}'))
        problema(campo, QStringLiteral("contiene \"}\""));
}

QByteArray FileMondo::byte() const
{
    return codifica_.codifica(testo_);
}

// ---------------------------------------------------------------------------

void ScriviRiga(QStringView testo, FileMondo& file)
{
    file.aggiungi(testo);
    file.aCapo();
}

void ScriviTesto(QStringView testo, FileMondo& file)
{
    QString riga;
    riga.reserve(LunghezzaRiga + 16);
    qsizetype allungamento = 0;  // colour allowance, for the whole text
    const qsizetype n = testo.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = testo[i++];
        if (c == u'\r' || c == u'\n') {
            // CR LF is one break. A CR or an LF on its own is a break too:
            // the character after a lone CR is text and must not be lost.
            if (c == u'\r' && i < n && testo[i] == u'\n')
                ++i;
            ScriviRiga(riga, file);
            riga.clear();
        } else if (riga.size() < LunghezzaRiga + allungamento) {
            riga.append(c);
            if (c == u'$' && i < n && testo[i] == u'c')
                allungamento += LarghezzaCodiceColore;
        } else {
            // The line is full: its last word moves to the next line, and
            // the blank before it disappears.
            const qsizetype blank = riga.lastIndexOf(u' ');
            const QString parola = blank >= 0 ? riga.mid(blank + 1) : riga;
            if (parola.size() < riga.size())
                riga.truncate(riga.size() - parola.size() - 1);
            else
                riga.clear();
            if (!riga.isEmpty())
                ScriviRiga(riga, file);
            riga = parola;
            riga.append(c);
        }
    }
    if (!riga.isEmpty())
        ScriviRiga(riga, file);
}

// ---------------------------------------------------------------------------

bool SalvaFileMondo(const FileMondo& file, QIODevice& dispositivo, QString* errore)
{
    const QByteArray b = file.byte();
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
            *errore = f.errorString();
        return false;
    }
    if (!SalvaFileMondo(file, f, errore)) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    return true;
}

}  // namespace nolk
