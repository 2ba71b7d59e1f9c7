#pragma once

// What the classic dialect readers share: the file held as lines, the texts
// read as the old servers read them, the translation into Sabbiella's format
// with the classic line of every line written, and the run of a Sabbiella
// reader over it.

#include "worldfiles/import/dialects/dialetti.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace nolk::classico {

// A classic file, whole, one entry per line (LF ends a line, a CR before it
// is dropped; a stray CR elsewhere stays for the reader to judge).
struct Sorgente {
    QString file;
    QStringList righe;

    // False, with the error filled, when the file cannot be read.
    bool apri(const QString& percorso, ErroreImportazione& errore);
    qint64 conta() const { return righe.size(); }
};

// The warnings of one file.
class Avvisi {
public:
    Avvisi(QList<ErroreImportazione>& lista, const Sorgente& s) : lista_(lista), s_(s) {}
    // `indice` is 0-based; the warning shows the 1-based line and its text.
    void aggiungi(qint64 indice, const QString& vnum, const QString& motivo);
    // Once per file, with no line: what Sabbiella keeps and the file lacks.
    void mancano(const QString& cosa);

private:
    QList<ErroreImportazione>& lista_;
    const Sorgente& s_;
};

// The Sabbiella text a classic file became.
struct Traduzione {
    struct Record {
        qint64 inizio = 0;  // index of its first line in `righe`
        QString vnum;
    };
    QStringList righe;
    QList<qint64> origine;  // the 0-based classic line of each line
    QList<Record> record;

    void nuovoRecord(const QString& vnum) { record.append({righe.size(), vnum}); }
    void riga(const QString& testo, qint64 origine_)
    {
        righe.append(testo);
        origine.append(origine_);
    }
};

// Runs a Sabbiella reader over the translation. A record the reader refuses
// is reported at its classic line and left out; the reading goes on with the
// record after it. Returns the records stored.
using LettoreSabbiella = std::function<EsitoImportazione(QIODevice& file, const QString& nome)>;
qint64 Leggi(const Traduzione& t, const LettoreSabbiella& lettore, const Sorgente& s, Avvisi& avvisi);

// A text read as the old servers read it: up to the first "~", across lines.
struct Testo {
    QStringList righe;  // the lines, the last without the "~" and what follows it
    qint64 fine = 0;    // index of the line after the text
    bool chiuso = false;
};
// Reads from line `i`. What follows the "~" on its line is dropped with a
// warning; a text that runs into a record head (a line "#" and digits) stops
// before it with a warning, since the server would read the next record into
// it; so does one that runs to the end of the file.
Testo LeggiTesto(const Sorgente& s, qint64 i, const QString& vnum, const QString& campo, Avvisi& avvisi);
// A text of one line in Sabbiella: the lines of a classic text joined by a
// blank, with a warning when there were several.
QString UnaRiga(const Testo& t, qint64 inizio, const QString& vnum, const QString& campo, Avvisi& avvisi);
// Writes a classic text as Sabbiella's multi-line "~" text.
void ScriviTesto(Traduzione& t, const Testo& testo, qint64 inizio);

// True for a record head: "#" and digits, blanks around allowed.
bool Intestazione(const QString& riga, qint64* vnum = nullptr);
// True for the end marks of an all-zones file: a "$" line, or a head
// followed only by "$" lines and blank lines.
bool FineFile(const Sorgente& s, qint64 i);
// Moves `i` to the next record head of a rooms, mobs or objects file and
// answers its vnum: blank lines are skipped, a line outside any record is
// warned about with `fuori` and skipped. Nothing at the end of the file.
std::optional<qint64> ProssimoRecord(const Sorgente& s, qint64& i, const QString& fuori, Avvisi& avvisi);

// The tokens of a line, split at blanks and tabs.
QStringList Parole(const QString& riga);
// A whole number token, as the old servers' scanf reads it: optional sign
// and digits, whatever follows. Empty when the token does not begin so.
std::optional<qint64> Numero(const QString& parola);
// Tokens as scanf reads them across lines: the next token from line `riga`
// and position `pos`, moving to later lines when the line is used up.
class Flusso {
public:
    // With `soloNumeri` the flow also stops at a line that does not begin
    // with a number (a section letter); it always stops at a record head,
    // which no record reads into.
    Flusso(const Sorgente& s, qint64 riga, bool soloNumeri = false) : s_(s), riga_(riga), soloNumeri_(soloNumeri)
    {
        carica();
    }
    // The next token, and the line it stands on; empty at the end of the file.
    QString parola(qint64* riga = nullptr);
    QString guarda();
    // True when the line of the last token read has more tokens.
    bool altreSullaRiga() const { return pos_ < parole_.size(); }
    qint64 riga() const { return riga_; }
    // The line after the last token read (the line it stopped at, when it
    // stopped).
    qint64 rigaSuccessiva() const { return fermo_ ? riga_ : riga_ + 1; }

private:
    void carica();
    bool ferma(qint64 riga) const;
    const Sorgente& s_;
    qint64 riga_;
    bool soloNumeri_ = false;
    bool fermo_ = false;
    QStringList parole_;
    qsizetype pos_ = 0;
};

// Clears the bits of `valore` past the `bits` a Sabbiella list names, with
// a warning naming the value dropped.
qint64 SoloBitNoti(qint64 valore, int bits, const QString& campo, qint64 indice, const QString& vnum, Avvisi& avvisi);

// Duplicated vnums: the later record replaces the earlier, as in Sabbiella's
// readers; the server would keep only one of the two.
class Doppioni {
public:
    void controlla(qint64 vnum, qint64 indice, const QString& tipo, Avvisi& avvisi);

private:
    QHash<qint64, qint64> visti_;
};

}  // namespace nolk::classico

namespace nolk::classico {

// The vnums already read, which the later files refer to.
struct Elementi {
    QSet<qint64> stanze;
    QSet<qint64> mob;
    QSet<qint64> oggetti;
    // Every hundred that holds a room, a mob, an object or a shop.
    QList<qint64> centinaia;
};

// The translators of the five kinds of classic file.
Traduzione TraduciStanze(const Sorgente& s, Dialetto d, Avvisi& avvisi);
Traduzione TraduciMob(const Sorgente& s, Dialetto d, Avvisi& avvisi);
Traduzione TraduciOggetti(const Sorgente& s, Dialetto d, Avvisi& avvisi);
// Shops take a number of their keeper's hundred, as Sabbiella numbers them.
Traduzione TraduciNegozi(const Sorgente& s, Dialetto d, const Elementi& e, Avvisi& avvisi);
// One Sabbiella zone record for each hundred of `e`, named after the classic
// zone its first element lies in, with the reset commands of its rooms. The
// names go into `nomi` by hundred even without a zone file.
Traduzione TraduciZone(const Sorgente* s, Dialetto d, const Elementi& e, Avvisi* avvisi, QHash<qint64, QString>& nomi);

}  // namespace nolk::classico
