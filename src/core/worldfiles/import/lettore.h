#pragma once

// The line and token layer shared by the five world file readers. A file is
// read a line at a time and each line decoded from Windows-1252; the readers
// walk it with the token reader `LeggiParola` and the text
// rules below, and every fault they meet is thrown as an ErroreFileMondo,
// which the reader turns into the error value its caller sees.

#include "worldfiles/regole.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace nolk {

// A fault of the file being read. It never leaves a reader: the reader adds
// the file name, the line and the vnum and returns it as a value.
struct ErroreFileMondo {
    QString motivo;
};

class LettoreMondo {
public:
    // Called with the share of the file read, in percent, each time its value
    // rounded to one decimal changes.
    using Avanzamento = std::function<void(double)>;

    // A line longer than any record can hold: the file is refused at that
    // line instead of being held in memory however long it grows.
    static constexpr qint64 LunghezzaMassimaRiga = 64 * 1024;

    // Reads the device line by line, keeping only the lines not used yet (at
    // most the record being read). A line ends at LF; a CR just before the LF
    // is dropped, a CR anywhere else stays a character of the line, so a file
    // with Unix line ends reads like one with CR LF.
    explicit LettoreMondo(QIODevice& dispositivo, Avanzamento avanzamento = {});
    // The same over a text already in memory.
    explicit LettoreMondo(const QString& testo, Avanzamento avanzamento = {});
    ~LettoreMondo();
    LettoreMondo(const LettoreMondo&) = delete;
    LettoreMondo& operator=(const LettoreMondo&) = delete;

    // Decodes Windows-1252 bytes.
    static QString Decodifica(QByteArrayView byte);

    qint64 righeLette() const { return letta_; }
    // The last line read from the file, as the error window shows it.
    QString ultimaRiga() const { return ultima_; }
    // True when every line has been read.
    bool fineFile();
    // True when the line buffer holds nothing but blanks.
    bool bufferVuoto() const;
    // True at the end of the file with nothing left in the line buffer.
    bool fineDati() { return bufferVuoto() && fineFile(); }
    // True when every line not read yet, past the first `salta`, holds only
    // blanks.
    bool restoVuoto(qint64 salta = 0);
    // The next line without reading it; empty at the end of the file.
    QStringView guardaRiga();

    // The token reader. While the buffer holds only blanks and the file goes
    // on, the next line becomes the buffer. Then the token is the buffer up to
    // its first blank (all of it when it has none) and the buffer keeps the
    // rest without its outer blanks. Only the blank separates tokens; a line
    // that begins with a blank gives an empty first token, and at the end of
    // the file the token is empty.
    QString LeggiParola();
    // LeggiParola passing over the empty tokens of blanks at the start of a
    // line; empty only at the end of the file.
    QString Parola();
    // The next token of a line already begun: the values of one line of the
    // format never continue on the next one, so a missing value is reported
    // on the line it is missing from instead of being taken from the next.
    QString ParolaSullaRiga(const QString& campo);
    // Puts a token back in front of the buffer, followed by one blank when
    // the buffer still holds something.
    void Rimetti(const QString& parola);
    // Drops what is left of the current line.
    void SvuotaBuffer();

    // The next line of the file, read directly (the buffer is left as it is);
    // nothing at the end of the file.
    std::optional<QString> LeggiRiga();
    // The next line, which must exist.
    QString RigaObbligatoria();
    // A one-line text closed by "~": the next line without its final "~" (and
    // the blanks after it).
    QString TestoRiga(const QString& campo);
    // How the writer put down the end of a text of several lines.
    enum class FineTesto {
        // Line by line with a break after each, the mark on a line of its
        // own: a mark alone adds nothing, not even the break before it.
        Righe,
        // Wrapped, the text's last break dropped: an empty line before a
        // mark alone is the empty line the text ended in, and comes back.
        RigaVuotaFinale,
        // The mark right after the text (the object's action): a mark alone
        // follows a text that ended in a line break, which comes back.
        ACapoTenuto,
    };
    // A text of several lines closed by `marca` ("~", or "}" for the "F"
    // extra descriptions): the lines up to the first one whose last character
    // other than blanks is the mark, joined by CR LF, with the closing line's
    // text before the mark; what a mark alone adds depends on `fine`.
    QString TestoMultiriga(QChar marca, const QString& campo, FineTesto fine = FineTesto::Righe);
    // A mudprog: the buffer (which begins with the ">" token put back), then
    // every following line up to and including the first that is "|" apart
    // from blanks, joined by CR LF. The buffer is emptied.
    QString TestoMudprog();

private:
    // A line not used yet. A run of blank lines met while looking ahead is
    // kept as one entry and a count, so no file can fill the memory with them.
    struct Riga {
        QString testo;
        qint64 ripetizioni = 1;
        qint64 posizione = 0;  // bytes of the file up to the end of the line
        bool troppoLunga = false;
    };
    bool carica();  // reads one more line into avanti_; false at the end
    QString consuma();
    void avanza(qint64 posizione);

    QIODevice* dispositivo_ = nullptr;
    std::unique_ptr<QIODevice> proprio_;
    QByteArray linea_;
    qint64 totale_ = 0;
    qint64 posizione_ = 0;
    bool finito_ = false;
    std::deque<Riga> avanti_;
    qint64 letta_ = 0;
    QString ultima_;
    QString corrente_;  // the line the buffer points into
    QStringView buffer_;
    QString rimesso_;
    Avanzamento avanzamento_;
    int ultimoMille_ = 0;
};

// One-line texts of the shop file and the zone header: the line without its
// closing "~" and the blanks after it; throws when there is no "~".
QString SenzaTilde(QStringView riga, const QString& campo);

// Refuses, as a fault of the file, a text the export could not write back
// (see regole.h).
void ControllaTesto(QStringView testo, FormaTesto forma, const QString& campo);

// A line without its trailing blanks.
QStringView SenzaBlankFinali(QStringView riga);

// Removes the blanks on both sides (tabs are characters of the text).
QStringView SenzaBlank(QStringView testo);

}  // namespace nolk
