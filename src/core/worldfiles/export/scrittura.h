#pragma once

// The line layer shared by every world file: a file is built in memory as
// Windows-1252 bytes with CR LF line ends, one record after another, and
// written in one go when it is complete. Building in memory is what lets
// an export refuse a whole run (a text that would break the file structure)
// before a single byte reaches the disk, and keeps the disk writes few and
// large.

#include "worldfiles/regole.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>

class QIODevice;

namespace nolk {

// A record of the workspace as a builder names it: "Stanza" 1205.
struct ElementoMondo {
    QString tipo;  // "Zona", "Stanza", "Mob", "Oggetto", "Negozio"
    qint64 vnum = 0;

    QString descrizione() const;
    friend bool operator==(const ElementoMondo&, const ElementoMondo&) = default;
};

// What kind of fault made a field unwritable: a text the file structure
// cannot carry, a number outside its column's range, or a reference to a
// record that is not there.
enum class NaturaProblema { Testo, Valore, Riferimento };

// A text that would be misread by the MUD server if written as it stands.
struct TestoNonValido {
    ElementoMondo elemento;
    QString campo;   // the field as the builder knows it, e.g. "Titolo"
    QString motivo;  // e.g. "contiene \"~\""
    NaturaProblema natura = NaturaProblema::Testo;

    QString descrizione() const;
    friend bool operator==(const TestoNonValido&, const TestoNonValido&) = default;
};

// Characters of a text that Windows-1252 cannot hold are written as "?", as
// the code page conversion of the system always did. The mapping comes from
// the library's own converter, asked once per process for every UTF-16 unit
// and kept as a table, so writing a character is one lookup.
class CodificaMondo {
public:
    CodificaMondo();
    // False when the library offers no Windows-1252 converter on this system.
    bool valida() const { return tabella_ != nullptr; }
    // True when `c` (a UTF-16 unit that is not part of a surrogate pair)
    // has a Windows-1252 byte.
    bool rappresentabile(char16_t c) const { return valida() && (*tabella_)[c] >= 0; }
    // The byte of `c`, or -1 when the code page lacks it.
    int byte(char16_t c) const { return valida() ? (*tabella_)[c] : -1; }

private:
    const std::array<qint16, 65536>* tabella_ = nullptr;
};

// One world file being built.
class FileMondo {
public:
    FileMondo();
    explicit FileMondo(CodificaMondo codifica);
    // A file that keeps only what the writers report (problemi()) and
    // builds no bytes: the zone check runs the writers this way, so it
    // refuses exactly what the export refuses, by the same code, at a
    // fraction of the cost of building the files.
    static FileMondo SoloProblemi();
    bool soloProblemi() const { return soloProblemi_; }
    // Room for the expected size, so a large file grows without copies.
    void riserva(qsizetype byte)
    {
        if (byte > byte_.size())
            byte_.resize(byte);
    }

    // The record whose lines follow: replaced characters and refused texts
    // are reported against it.
    void elemento(const QString& tipo, qint64 vnum);
    void nessunElemento();

    // Appends text to the current line. Line breaks inside the text (CR LF,
    // CR or LF alone) all become CR LF, so the file never mixes line ends.
    void aggiungi(QStringView testo);
    void aggiungi(qint64 numero);
    // Ends the current line with CR LF.
    void aCapo();

    // Reports a field of the current record that cannot be written (the
    // writers check each record's texts with the rules of regole.h). The
    // text is still written; the run refuses the whole export when anything
    // was reported.
    void segnala(const QString& campo, const QString& motivo, NaturaProblema natura = NaturaProblema::Testo);

    // The file in Windows-1252 bytes.
    const QByteArray& byte() const
    {
        byte_.resize(usati_);
        return byte_;
    }
    // Records whose texts had characters replaced by "?", in order of first
    // appearance, each once.
    const QList<ElementoMondo>& sostituiti() const { return sostituiti_; }
    const QList<TestoNonValido>& problemi() const { return problemi_; }

private:
    void segnalaSostituzione();
    void problema(const QString& campo, const QString& motivo, NaturaProblema natura = NaturaProblema::Testo);
    // `n` bytes at the end of the file, to be written through the pointer;
    // the file's length then grows by what consegna() is told.
    char* spazio(qsizetype n)
    {
        if (usati_ + n > byte_.size())
            cresci(usati_ + n);
        return byte_.data() + usati_;
    }
    void consegna(qsizetype n) { usati_ += n; }
    void cresci(qsizetype almeno);

    CodificaMondo codifica_;
    bool soloProblemi_ = false;
    // Bytes in use are the first usati_; the rest is room to grow into.
    mutable QByteArray byte_;
    qsizetype usati_ = 0;
    ElementoMondo corrente_;
    bool haElemento_ = false;
    bool correnteSegnalato_ = false;
    QList<ElementoMondo> sostituiti_;
    QList<TestoNonValido> problemi_;
};

// Writes the text and CR LF.
void ScriviRiga(QStringView testo, FileMondo& file);

// Writes a text as wrapped lines of at most 83 characters, plus 6 for every
// colour code ("$c" followed by four digits) met so far in the same text,
// since the game does not print the codes. A break between words replaces
// one blank; a word longer than the limit stands on a line of its own; the
// text's own line breaks stay, empty lines included; an empty text writes
// nothing.
void ScriviTesto(QStringView testo, FileMondo& file);

// Writes a built file to an open device. False, with the device's error
// text in `errore`, when the device did not take every byte.
bool SalvaFileMondo(const FileMondo& file, QIODevice& dispositivo, QString* errore = nullptr);
// Writes a built file through a save file: afterwards the file on disk is
// either the complete new one or untouched. False, with the system's error
// text in `errore`, when it could not be created or written.
bool SalvaFileMondo(const FileMondo& file, const QString& percorso, QString* errore = nullptr);

}  // namespace nolk
