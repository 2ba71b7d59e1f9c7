/*
 * Shared machinery of the world file readers. A scan of the number a token begins with feeds the
 * range-checked whole and fractional conversions, and further helpers read record headers and
 * values through a LettoreMondo. Leggi opens the device and runs a reader body over a LettoreMondo
 * and a Contesto; an ErroreFileMondo thrown anywhere in the body becomes an error carrying the
 * reader's line and the current vnum. ZoneMancanti remembers zones so each costs at most one
 * lookup, and VnumPresenti loads the existing vnums once at the start. ImportaFileMondo dispatches
 * on the file type and refreshes the search index after a successful read of rooms, mobs, objects
 * or shops; given a path, it first refuses non-regular files and finishes an interrupted export.
 */
#include "worldfiles/import/comune.h"

#include "search/indice.h"
#include "store/intervalli.h"
#include "worldfiles/export/insieme.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <cmath>
#include <limits>

namespace nolk {

namespace importazione {

// Scans an optional sign, a run of ASCII digits and, when some digit is seen on either side of it,
// a point with its fraction digits. "-12.5x" gives intero -12 and testo "-12.5", and ".5" gives 0
// with testo ".5". "-", "." and "x" give the default, invalid value.
NumeroIniziale LeggiNumeroIniziale(QStringView token)
{
    NumeroIniziale n;
    qsizetype i = 0;
    bool negativo = false;
    if (i < token.size() && (token[i] == u'-' || token[i] == u'+')) {
        negativo = token[i] == u'-';
        ++i;
    }
    const qsizetype inizioCifre = i;
    qint64 valore = 0;
    while (i < token.size() && token[i] >= u'0' && token[i] <= u'9') {
        const int cifra = token[i].unicode() - u'0';
        // valore * 10 + cifra fits only while valore <= (max - cifra) / 10. Past that the flag is
        // set and valore stops growing, but the remaining digits are still consumed so testo spans
        // the whole run.
        if (valore > (std::numeric_limits<qint64>::max() - cifra) / 10)
            n.troppoGrande = true;
        else
            valore = valore * 10 + cifra;
        ++i;
    }
    bool cifre = i > inizioCifre;
    if (i < token.size() && token[i] == u'.') {
        qsizetype j = i + 1;
        while (j < token.size() && token[j] >= u'0' && token[j] <= u'9')
            ++j;
        if (j > i + 1)
            cifre = true;
        // A point with no digit on either side ("-.") is not taken, so such a token stays
        // non-numeric.
        if (cifre)
            i = j;
    }
    if (!cifre)
        return {};
    n.valido = true;
    n.intero = negativo ? -valore : valore;
    // testo is a view into the caller's token and is valid only while that storage lives.
    n.testo = token.first(i);
    return n;
}

// Takes the token's leading number, ignoring what follows, and truncates its fraction: "3.9" and
// "3.9abc" both give 3, and "-3.9" gives -3. A value beyond 64 bits is reported as out of range,
// the same as a value outside intervallo.
qint64 Intero(QStringView token, Intervallo intervallo, const QString& campo)
{
    const NumeroIniziale n = LeggiNumeroIniziale(token);
    if (!n.valido)
        throw ErroreFileMondo{QStringLiteral("Valore non numerico per %1: \"%2\"").arg(campo, token.toString())};
    if (n.troppoGrande || n.intero < intervallo.minimo || n.intero > intervallo.massimo)
        throw ErroreFileMondo{QStringLiteral("Il valore %1 non rientra nel campo %2 (da %3 a %4)")
                                  .arg(n.testo.toString(), campo)
                                  .arg(intervallo.minimo)
                                  .arg(intervallo.massimo)};
    return n.intero;
}

// Only testo is converted, so trailing text is ignored. troppoGrande is not checked, since a long
// whole part still converts to a double; a result that is not finite is refused.
double Reale(QStringView token, const QString& campo)
{
    const NumeroIniziale n = LeggiNumeroIniziale(token);
    if (!n.valido)
        throw ErroreFileMondo{QStringLiteral("Valore non numerico per %1: \"%2\"").arg(campo, token.toString())};
    bool ok = false;
    const double valore = QLocale::c().toDouble(n.testo, &ok);
    if (!ok || !std::isfinite(valore))
        throw ErroreFileMondo{QStringLiteral("Il valore %1 non rientra nel campo %2").arg(n.testo.toString(), campo)};
    return valore;
}

// Both statements are prepared once and reused for every zone of the read. A placeholder row gets
// the zone's full vnum span, fixed text for its name and people fields, and zero or 50 for its
// numeric settings.
ZoneMancanti::ZoneMancanti(Database& db)
    : db_(db),
      cerca_(db.prepara(QStringLiteral("SELECT 1 FROM Zona WHERE \"Number\" = ?"))),
      aggiungi_(db.prepara(QStringLiteral(
          "INSERT INTO Zona (\"Number\", VnumLow, VnumHigh, Name, ResetTime, ResetMode, Email, Author, Difficulty, "
          "Max_Access_Lvl, WldNum, WldX, WldY, WldZ) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?, 50, 0, 0, 0, 0)")))
{
}

void ZoneMancanti::Assicura(qint64 zona, EsitoImportazione& esito)
{
    // A zone already in note_ skips both the bounds check and the query. For the bounds: at the
    // top, (2147483647 - 99) / 100 = 21474835, whose last vnum 2147483599 still fits. At the
    // bottom, -2147483648 / 100 truncates to -21474836, whose first vnum -2147483600 fits.
    if (!note_.contains(zona)) {
        // The zone's vnums n x 100 .. n x 100 + 99 must be vnums themselves.
        if (zona < I32.minimo / 100 || zona > (I32.massimo - 99) / 100)
            throw ErroreFileMondo{QStringLiteral("Numero di zona non valido: %1").arg(zona)};
        db_.esegui(cerca_, {zona});
        // The lookup's row is read and the statement finished before any insert runs.
        const bool esiste = cerca_.next();
        cerca_.finisci();
        if (!esiste)
            db_.esegui(aggiungi_,
                       {zona, zona * 100, zona * 100 + 99, QStringLiteral("Zona Importata, da verificare!"),
                        QStringLiteral("nessuno"), QStringLiteral("Sconosciuto"), QStringLiteral("da impostare")});
        // The zone is remembered whether it was found or inserted, so later records of the zone
        // cost no query.
        note_.insert(zona);
    }
    // Set on every call, cached or not, so the outcome names the zone of the latest call.
    esito.zonaImportata = zona;
}

Intervallo Colonna(const char* tabella, const char* colonna)
{
    // Readers ask for the same few literals for every record: remember them
    // by address.
    thread_local QHash<QPair<const void*, const void*>, Intervallo> noti;
    // Keys are the literals' addresses, so equal strings at different addresses get separate
    // entries, each with the same range.
    const QPair<const void*, const void*> chiave(tabella, colonna);
    const auto trovato = noti.constFind(chiave);
    if (trovato != noti.constEnd())
        return *trovato;
    const std::optional<IntervalloColonna> i = IntervalloDi(QString::fromLatin1(tabella), QString::fromLatin1(colonna));
    // A column missing from the table raises std::logic_error, not ErroreFileMondo, so Leggi does
    // not catch it and it leaves the import as an exception.
    if (!i)
        throw std::logic_error(std::string("colonna senza intervallo: ") + tabella + "." + colonna);
    const Intervallo r{i->minimo, i->massimo};
    noti.insert(chiave, r);
    return r;
}

VnumPresenti::VnumPresenti(Database& db, const QString& sql)
{
    // Collects column 0 of every row the query returns.
    Query q = db.esegui(sql);
    while (q.next())
        vnum_.insert(q.intero(0));
}

bool VnumPresenti::Presente(qint64 vnum)
{
    if (vnum_.contains(vnum))
        return true;
    // Inserting here makes a later record of the same vnum in the file see it as present.
    vnum_.insert(vnum);
    return false;
}

EsitoImportazione Leggi(QIODevice& file, const QString& nomeFile, const Avanzamento& avanzamento,
                        const std::function<void(LettoreMondo&, Contesto&)>& corpo)
{
    // Builds an outcome holding only an error, for the failures met before any reading.
    const auto errore = [&](qint64 riga, const QString& testo, const QString& vnum, const QString& motivo) {
        EsitoImportazione e;
        e.errore = ErroreImportazione{nomeFile, riga, testo, vnum, motivo};
        return e;
    };
    // A device the caller already opened is used as it is; otherwise it is opened read-only.
    if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
        return errore(0, QString(), QString(),
                      QStringLiteral("Impossibile aprire il file: %1").arg(file.errorString()));
    if (!file.isReadable())
        return errore(0, QString(), QString(), QStringLiteral("Il file non e' leggibile"));
    LettoreMondo lettore(file, avanzamento);
    Contesto contesto;
    try {
        corpo(lettore, contesto);
    } catch (const ErroreFileMondo& e) {
        // The line count and text come from where the reader stood when the fault was thrown. The
        // vnum comes from the context, which ProssimoRecord empties between records.
        contesto.esito.errore =
            ErroreImportazione{nomeFile, lettore.righeLette(), lettore.ultimaRiga(), contesto.vnum, e.motivo};
    }
    // On a fault the outcome keeps whatever the body stored in it before throwing, with the error
    // added.
    return contesto.esito;
}

qint64 PrimoNumero(LettoreMondo& l, Intervallo intervallo, const QString& campo)
{
    const QString parola = l.Parola();
    // An empty word, which ProssimoRecord also takes as the end of the file, means the record
    // stops short.
    if (parola.isEmpty())
        throw ErroreFileMondo{FineNelRecord};
    return Intero(parola, intervallo, campo);
}

qint64 NumeroSullaRiga(LettoreMondo& l, Intervallo intervallo, const QString& campo)
{
    return Intero(l.ParolaSullaRiga(campo), intervallo, campo);
}

qint64 VnumIntestazione(const QString& parola)
{
    // sliced(1) drops the "#", so parola must not be empty; ProssimoRecord calls this only after
    // checking for the "#". "#-5" gives -5 and "#" alone is an invalid header. "#12.5" passes the
    // whole-token check, and Intero keeps 12.
    const QStringView numero = QStringView(parola).sliced(1);
    const NumeroIniziale n = LeggiNumeroIniziale(numero);
    // The whole token must be the number: "#12a" is not a record header.
    if (!n.valido || n.testo.size() != numero.size())
        throw ErroreFileMondo{QStringLiteral("Intestazione di record non valida: \"%1\"").arg(parola)};
    return Intero(numero, I32, QStringLiteral("Vnum"));
}

std::optional<qint64> ProssimoRecord(LettoreMondo& l, Contesto& c, bool saltaS)
{
    for (;;) {
        // Cleared for every word, so a fault thrown between records reports no vnum.
        c.vnum.clear();
        const QString t = l.Parola();
        if (t.isEmpty())
            return std::nullopt;
        // Any word starting with "$" ("$", "$~") is passed over; "S" is passed over only when
        // saltaS is set.
        if (t.startsWith(u'$') || (saltaS && t == u"S"))
            continue;
        if (!t.startsWith(u'#'))
            throw ErroreFileMondo{MessaggioRecordAtteso(t)};
        const qint64 vnum = VnumIntestazione(t);
        c.vnum = QString::number(vnum);
        return vnum;
    }
}

bool MarcaFinale(LettoreMondo& l)
{
    return !l.fineFile() && SenzaBlank(l.guardaRiga()).startsWith(u'$') && l.restoVuoto(1);
}

DescrizioneExtra LeggiDescrizioneExtra(LettoreMondo& l, QChar lettera)
{
    DescrizioneExtra e;
    // Any letter other than 'F' is stored as "E".
    e.tipo = lettera == u'F' ? QStringLiteral("F") : QStringLiteral("E");
    e.keywords = l.TestoRiga(QStringLiteral("parole chiave della descrizione extra"));
    e.testo = l.TestoMultiriga(lettera == u'F' ? u'}' : u'~', QStringLiteral("descrizione extra"),
                               LettoreMondo::FineTesto::RigaVuotaFinale);
    return e;
}

QString MessaggioRecordAtteso(const QString& parola)
{
    return QStringLiteral("Atteso l'inizio di un record (# e il vnum), trovato \"%1\"").arg(parola);
}

}  // namespace importazione

EsitoImportazione ImportaFileMondo(TipoFileMondo tipo, QIODevice& file, const QString& nomeFile, Database& db,
                                   const Avanzamento& avanzamento)
{
    // The search index takes in the texts of a file read whole, in the
    // import's own transaction: the working copy takes the workspace's place
    // with its index current.
    const auto indicizza = [&db](EsitoImportazione e) {
        // The index is refreshed only after a successful read; a failed outcome is returned
        // untouched.
        if (e.riuscito())
            AggiornaIndiceRicerca(db);
        return e;
    };
    switch (tipo) {
        case TipoFileMondo::Stanze:
            return indicizza(ImportaFileStanze(file, nomeFile, db, avanzamento));
        case TipoFileMondo::Mob:
            return indicizza(ImportaFileMob(file, nomeFile, db, avanzamento));
        case TipoFileMondo::Oggetti:
            return indicizza(ImportaFileOggetti(file, nomeFile, db, avanzamento));
        case TipoFileMondo::Negozi:
            return indicizza(ImportaFileNegozi(file, nomeFile, db, avanzamento));
        case TipoFileMondo::Zone:
            // The zone reset file is returned without refreshing the search index.
            return ImportaFileZone(file, nomeFile, db, avanzamento);
        case TipoFileMondo::Note:
            // Note falls through to the error below, since that type has no importer.
            break;
    }
    EsitoImportazione e;
    e.errore =
        ErroreImportazione{nomeFile, 0, QString(), QString(), QStringLiteral("Il rapporto delle note non si importa")};
    return e;
}

EsitoImportazione ImportaFileMondo(TipoFileMondo tipo, const QString& percorso, Database& db,
                                   const Avanzamento& avanzamento)
{
    // A device or a pipe can be endless (/dev/zero, /dev/urandom): only a
    // regular file is read.
    const QFileInfo info(percorso);
    // A path that does not exist passes this test and is left to the open to report.
    if (info.exists() && !info.isFile()) {
        EsitoImportazione e;
        e.errore = ErroreImportazione{percorso, 0, QString(), QString(),
                                      QStringLiteral("Non e' un file normale: si importano solo file di testo")};
        return e;
    }
    // A file named by an export that was killed between its renames may
    // still be the old one beside new ones: the set is finished first, or
    // the file is not read.
    if (FaParteDiEsportazioneInterrotta(percorso)) {
        const QString cartella = info.absolutePath();
        BloccoCartellaEsportazione blocco(cartella);
        // prendi yields a reason when the folder cannot be locked. Only with the lock taken is the
        // interrupted set completed, and a reason from either step becomes the import's error.
        std::optional<QString> motivo = blocco.prendi();
        if (!motivo)
            motivo = CompletaEsportazioneInterrotta(cartella);
        if (motivo) {
            EsitoImportazione e;
            e.errore = ErroreImportazione{percorso, 0, QString(), QString(), *motivo};
            return e;
        }
    }
    QFile file(percorso);
    return ImportaFileMondo(tipo, file, percorso, db, avanzamento);
}

QString MessaggioImportazioneEseguita(TipoFileMondo tipo)
{
    switch (tipo) {
        case TipoFileMondo::Stanze:
            return QStringLiteral("Il file delle stanze e' stato importato correttamente.");
        case TipoFileMondo::Mob:
            return QStringLiteral("Il file dei mob e' stato importato correttamente.");
        case TipoFileMondo::Oggetti:
            return QStringLiteral("Il file degli oggetti e' stato importato correttamente.");
        case TipoFileMondo::Negozi:
            return QStringLiteral("Il file dei negozi e' stato importato correttamente.");
        case TipoFileMondo::Zone:
            return QStringLiteral("Il file dei repop di zona e' stato importato correttamente.");
        case TipoFileMondo::Note:
            break;
    }
    // Note has no success message, so it gives an empty string.
    return QString();
}

QString TestoAvanzamento(double percentuale)
{
    // "##0.#": at least one digit before the point, at most one after it, and
    // no point at all when the tenth is zero.
    const qint64 decimi = std::llround(percentuale * 10);
    QString testo = QString::number(decimi / 10);
    if (decimi % 10 != 0)
        testo += u'.' + QString::number(decimi % 10);
    return testo + u'%';
}

}  // namespace nolk
