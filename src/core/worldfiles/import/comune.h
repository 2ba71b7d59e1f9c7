#pragma once

// Helpers shared by the world file readers only.

#include "store/database.h"
#include "worldfiles/import/importa.h"
#include "worldfiles/import/lettore.h"

#include <QSet>
#include <QString>
#include <QStringView>
#include <optional>

namespace nolk::importazione {

// The values a field holds, as the MUD server reads them. A value outside
// its range is a fault of the file, never silently cut.
struct Intervallo {
    qint64 minimo;
    qint64 massimo;
};
inline constexpr Intervallo I32{-2147483647LL - 1, 2147483647LL};
// The range of the column a field is stored in, from the one table of column
// ranges that the windows' saves and the export's checks use as well: what
// one refuses, the others refuse. `tabella` and `colonna` are literals.
Intervallo Colonna(const char* tabella, const char* colonna);

// The number a token begins with: an optional sign, digits and an optional
// "." with more digits, whatever follows (so "2\t\tcomment" is 2).
struct NumeroIniziale {
    bool valido = false;        // false when the token does not begin with a number
    bool troppoGrande = false;  // beyond what 64 bits hold
    qint64 intero = 0;          // the whole part, truncated toward zero
    QStringView testo;          // the part of the token that makes the number
};
NumeroIniziale LeggiNumeroIniziale(QStringView token);

// The whole number a token begins with, checked against the column's range.
// A fraction is dropped: the writers put only whole numbers in these fields.
qint64 Intero(QStringView token, Intervallo intervallo, const QString& campo);
// A fractional value (the shop price factors); "." is the decimal point.
double Reale(QStringView token, const QString& campo);

// The zone of a mob or object vnum: the vnum divided by 100, rounded down.
inline qint64 ZonaDelVnum(qint64 vnum)
{
    return vnum >= 0 ? vnum / 100 : -((-vnum + 99) / 100);
}

// Adds the placeholder row of a zone that a record names but the database
// lacks. Zones already checked during the read are remembered, so a file of
// many records asks the database once per zone. The zone becomes the one the
// outcome reports as imported: the zone of the last record stored.
class ZoneMancanti {
public:
    explicit ZoneMancanti(Database& db);
    void Assicura(qint64 zona, EsitoImportazione& esito);

private:
    Database& db_;
    Query cerca_;
    Query aggiungi_;
    QSet<qint64> note_;
};

// The vnums that already have rows in the tables a reader replaces, read
// once at the start: a record whose vnum is not among them needs no delete,
// which spares a large file into an empty working copy thousands of
// statements.
class VnumPresenti {
public:
    // `sql` selects the vnums of every table the reader replaces rows of.
    VnumPresenti(Database& db, const QString& sql);
    // True when rows may exist for the vnum; the vnum counts as present from
    // now on, for a record of the same vnum later in the file.
    bool Presente(qint64 vnum);

private:
    QSet<qint64> vnum_;
};

// What a reader body keeps for the error value.
struct Contesto {
    QString vnum;  // the record being read, "" between records
    EsitoImportazione esito;
};

// The vnum of the next record, from its "#" header, also kept in the context
// for error reports; nothing at the end of the file. End marks ("$" lines,
// and "S" where records close with it) between records are passed over.
std::optional<qint64> ProssimoRecord(LettoreMondo& l, Contesto& c, bool saltaS = false);

// Reads the whole device, decodes it and runs `corpo` on it, turning a
// fault of the file (an ErroreFileMondo) into the error value.
EsitoImportazione Leggi(QIODevice& file, const QString& nomeFile, const Avanzamento& avanzamento,
                        const std::function<void(LettoreMondo&, Contesto&)>& corpo);

// The first value of a line: the next token, which must be a number.
qint64 PrimoNumero(LettoreMondo& l, Intervallo intervallo, const QString& campo);
// A further value of the line begun.
qint64 NumeroSullaRiga(LettoreMondo& l, Intervallo intervallo, const QString& campo);

// The vnum of a "#" token.
qint64 VnumIntestazione(const QString& parola);

// True when a header is the end mark of the older all-zones files ("#99999"
// followed by a last line "$~" or "$"): the line after it begins with "$" and
// nothing but blank lines follows.
bool MarcaFinale(LettoreMondo& l);

// An "E" or "F" extra description of a room or an object.
struct DescrizioneExtra {
    QString keywords;
    QString testo;
    QString tipo;  // "E" or "F"
};
// Reads the block after its letter: the keywords line and the text, closed
// by "~" for "E" and by "}" for "F".
DescrizioneExtra LeggiDescrizioneExtra(LettoreMondo& l, QChar lettera);

// Messages used by more than one reader.
QString MessaggioRecordAtteso(const QString& parola);
inline const QString FineNelRecord = QStringLiteral("Il file termina a meta' di un record");

}  // namespace nolk::importazione
