/*
 * Names the dialects and runs the whole classic import. Each classic file is translated and read
 * into a scratch database in a temporary directory: rooms, mobs and objects first, then shops,
 * which need the vnums read so far, then zones, which need every hundred in use. Destinazioni maps
 * the hundreds to workspace zone numbers and checks them against the target database. Rinumera
 * then moves them inside the scratch database. Last, each kind is written from the scratch
 * database by Sabbiella's writer and read into the target by Sabbiella's reader.
 */
#include "store/modello.h"
#include "worldfiles/export/filemondo.h"
#include "worldfiles/import/dialects/classico.h"
#include "zones/rinumera.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <algorithm>

namespace nolk {

using namespace classico;

QString NomeDialetto(Dialetto d)
{
    switch (d) {
        case Dialetto::Sabbiella:
            return QStringLiteral("sabbiella");
        case Dialetto::DaleMUD:
            return QStringLiteral("dalemud");
        case Dialetto::SillyMUD:
            return QStringLiteral("sillymud");
    }
    // Reached only with a value outside the enum; it yields an empty name.
    return QString();
}

std::optional<Dialetto> DialettoDaNome(const QString& nome)
{
    for (const Dialetto d : {Dialetto::Sabbiella, Dialetto::DaleMUD, Dialetto::SillyMUD}) {
        // The match ignores case, so "DaleMUD" and "dalemud" both give Dialetto::DaleMUD.
        if (nome.compare(NomeDialetto(d), Qt::CaseInsensitive) == 0)
            return d;
    }
    return std::nullopt;
}

QString EtichettaDialetto(Dialetto d)
{
    switch (d) {
        case Dialetto::Sabbiella:
            return QStringLiteral("Sabbiella");
        case Dialetto::DaleMUD:
            return QStringLiteral("DaleMUD");
        case Dialetto::SillyMUD:
            return QStringLiteral("SillyMUD");
    }
    return QString();
}

QString DifettoComeZona(qint64 numero)
{
    if (numero < 1 || numero > 999)
        return QStringLiteral("Numero di zona non valido [da 1 a 999]: %1").arg(numero);
    return QString();
}

namespace {

QSet<qint64> Vnum(Database& db, const QString& tabella)
{
    QSet<qint64> v;
    Query q = db.esegui(QStringLiteral("SELECT Vnum FROM \"%1\"").arg(tabella));
    while (q.next())
        v.insert(q.intero(0));
    return v;
}

qint64 Conta(Database& db, const QString& tabella)
{
    return db.valore(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabella)).toLongLong();
}

ErroreImportazione Rifiuto(const QString& motivo)
{
    // Only the reason is set, with no file or line: this refuses the whole import rather than one
    // line.
    return ErroreImportazione{QString(), 0, QString(), QString(), motivo};
}

// The zone each hundred goes to: itself, or with `comeZona` the lowest at
// that zone and the others at the next numbers the workspace has free.
std::optional<ErroreImportazione> Destinazioni(Database& db, const QList<qint64>& centinaia,
                                               std::optional<qint64> comeZona, QHash<qint64, qint64>& verso)
{
    // Without comeZona each hundred keeps its own number. Every out-of-range and every occupied
    // hundred is gathered, so one refusal names them all.
    if (!comeZona) {
        QStringList fuori, occupate;
        for (const qint64 h : centinaia) {
            if (h < 1 || h > 999)
                fuori << QStringLiteral("%1-%2").arg(h * 100).arg(h * 100 + 99);
            else if (NumeroZonaOccupato(db, h))
                occupate << QString::number(h);
            verso.insert(h, h);
        }
        if (!fuori.isEmpty())
            return Rifiuto(QStringLiteral("I vnum %1 non stanno in una zona da 1 a 999: scegliere il numero della "
                                          "prima zona (\"come zona\")")
                               .arg(fuori.join(QStringLiteral(", "))));
        if (!occupate.isEmpty())
            return Rifiuto(QStringLiteral("Le zone %1 esistono gia' nel workspace: scegliere il numero della prima "
                                          "zona (\"come zona\") o liberarle")
                               .arg(occupate.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    qint64 prossimo = *comeZona;
    // The first number must be free itself; later hundreds skip occupied numbers. For example,
    // with comeZona 10, hundreds 3, 4 and 7, and zone 11 taken: 3 goes to 10, 4 to 12 and 7 to 13.
    if (NumeroZonaOccupato(db, prossimo))
        return Rifiuto(QStringLiteral("La zona %1 esiste gia' nel workspace").arg(prossimo));
    for (const qint64 h : centinaia) {
        while (prossimo <= 999 && NumeroZonaOccupato(db, prossimo))
            ++prossimo;
        if (prossimo > 999)
            return Rifiuto(QStringLiteral("Non ci sono %1 numeri di zona liberi da %2 a 999")
                               .arg(centinaia.size())
                               .arg(*comeZona));
        verso.insert(h, prossimo++);
    }
    return std::nullopt;
}

// Moves every hundred of the scratch world to its zone with the zone
// renumbering, through a free number where two would swap places.
void Rinumera(Database& prova, QHash<qint64, qint64> verso)
{
    // Hundreds already at their target need no move.
    for (auto it = verso.begin(); it != verso.end();) {
        if (it.key() == it.value())
            it = verso.erase(it);
        else
            ++it;
    }
    while (!verso.isEmpty()) {
        bool mossa = false;
        // Each pass moves the first hundred whose target is free. The scan restarts after every
        // erase, since that ends the iteration.
        for (auto it = verso.begin(); it != verso.end(); ++it) {
            if (NumeroZonaOccupato(prova, it.value()))
                continue;
            RinumeraZona(prova, it.key(), QString::number(it.value()), true);
            verso.erase(it);
            mossa = true;
            break;
        }
        if (mossa)
            continue;
        // Every target is taken by a hundred still waiting: one of those
        // steps aside to a number nobody uses.
        const QList<qint64> destinazioni = verso.values();
        // Reached only when the targets form a cycle. For {3→4, 4→3}, hundred 3 moves to the
        // highest free number that is not a target, say 999, and 999→4 is queued. Then 4 moves to
        // 3, and 999 moves to 4.
        qint64 libero = 999;
        while (libero > 0 && (NumeroZonaOccupato(prova, libero) || destinazioni.contains(libero)))
            --libero;
        const qint64 h = verso.begin().key();
        const qint64 meta = verso.begin().value();
        RinumeraZona(prova, h, QString::number(libero), true);
        verso.erase(verso.begin());
        verso.insert(libero, meta);
    }
}

}  // namespace

EsitoMondoClassico ImportaMondoClassico(Dialetto dialetto, const FileClassici& file, Database& db,
                                        std::optional<qint64> comeZona)
{
    EsitoMondoClassico esito;
    // This import only reads the classic dialects.
    if (dialetto == Dialetto::Sabbiella) {
        esito.errore = Rifiuto(QStringLiteral("I file di Sabbiella si leggono con i lettori di Sabbiella"));
        return esito;
    }
    if (comeZona && !DifettoComeZona(*comeZona).isEmpty()) {
        esito.errore = Rifiuto(DifettoComeZona(*comeZona));
        return esito;
    }
    // The directory and the scratch database inside it are removed when `cartella` goes out of
    // scope, on every return.
    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        esito.errore =
            Rifiuto(QStringLiteral("Impossibile creare una cartella temporanea: %1").arg(cartella.errorString()));
        return esito;
    }
    const QString percorso = cartella.filePath(QStringLiteral("classico.mdb"));
    CreaDatabaseVuoto(percorso);

    Elementi e;
    QHash<qint64, QString> nomi;
    {
        // Scoped so this connection closes before the database is opened again below.
        Database prova(percorso);
        // One classic file: translated and read by Sabbiella's reader of the
        // kind. False when the file cannot be opened.
        const auto leggi = [&](const QString& nome, TipoFileMondo tipo,
                               const std::function<Traduzione(const Sorgente&, Avvisi&)>& traduci) {
            // An empty path means the file was not given; it is skipped and counts as success.
            if (nome.isEmpty())
                return true;
            Sorgente s;
            ErroreImportazione errore;
            if (!s.apri(nome, errore)) {
                esito.errore = errore;
                return false;
            }
            Avvisi avvisi(esito.avvisi, s);
            const Traduzione t = traduci(s, avvisi);
            // The count Leggi returns is not used; the totals are counted from the database later.
            Leggi(
                t, [&](QIODevice& io, const QString& n) { return ImportaFileMondo(tipo, io, n, prova); }, s, avvisi);
            return true;
        };
        // The chain short-circuits, so a file that cannot be opened stops the import before the
        // next kinds are read.
        if (!leggi(file.stanze, TipoFileMondo::Stanze,
                   [&](const Sorgente& s, Avvisi& a) { return TraduciStanze(s, dialetto, a); }) ||
            !leggi(file.mob, TipoFileMondo::Mob,
                   [&](const Sorgente& s, Avvisi& a) { return TraduciMob(s, dialetto, a); }) ||
            !leggi(file.oggetti, TipoFileMondo::Oggetti,
                   [&](const Sorgente& s, Avvisi& a) { return TraduciOggetti(s, dialetto, a); }))
            return esito;
        // Taken after rooms, mobs and objects are in, and before shops, whose translation refers
        // to them.
        e.stanze = Vnum(prova, QStringLiteral("Room"));
        e.mob = Vnum(prova, QStringLiteral("Mob"));
        e.oggetti = Vnum(prova, QStringLiteral("Obj"));
        if (!leggi(file.negozi, TipoFileMondo::Negozi,
                   [&](const Sorgente& s, Avvisi& a) { return TraduciNegozi(s, dialetto, e, a); }))
            return esito;
        // UNION removes repeated hundreds and ORDER BY sorts them, so the lowest comes first and
        // is the one Destinazioni gives comeZona.
        Query q = prova.esegui(
            QStringLiteral("SELECT Zona FROM Room UNION SELECT Zona FROM Mob UNION SELECT Zone FROM Obj UNION SELECT "
                           "Zona FROM Shop ORDER BY 1"));
        while (q.next())
            e.centinaia << q.intero(0);
        // Zones come last because TraduciZone needs every hundred in use.
        if (!leggi(file.zone, TipoFileMondo::Zone,
                   [&](const Sorgente& s, Avvisi& a) { return TraduciZone(&s, dialetto, e, &a, nomi); }))
            return esito;
        // Committed before closing, so the second connection sees the records.
        prova.commit();
    }

    QHash<qint64, qint64> verso;
    // Checked against the workspace database, not the scratch one.
    if (const std::optional<ErroreImportazione> rifiuto = Destinazioni(db, e.centinaia, comeZona, verso)) {
        esito.errore = rifiuto;
        return esito;
    }
    {
        Database prova(percorso);
        // Renumbering inside the scratch database means the written files already carry the
        // workspace zone numbers.
        Rinumera(prova, verso);
        for (const qint64 h : e.centinaia) {
            // Looked up after renumbering, by the hundred's target number.
            const QString nome =
                prova.valore(QStringLiteral("SELECT Name FROM Zona WHERE \"Number\" = ?"), {verso.value(h)}).toString();
            esito.zone.append({h, verso.value(h), nome});
        }
        // Counted after Sabbiella's readers ran, so records they refused are not included.
        esito.stanze = Conta(prova, QStringLiteral("Room"));
        esito.mob = Conta(prova, QStringLiteral("Mob"));
        esito.oggetti = Conta(prova, QStringLiteral("Obj"));
        esito.negozi = Conta(prova, QStringLiteral("Shop"));

        // The scratch world reaches the working copy as a Sabbiella world
        // set would: written by the export's writers and read by the
        // readers, so the workspace holds exactly what a file holds.
        for (const TipoFileMondo tipo : {TipoFileMondo::Stanze, TipoFileMondo::Mob, TipoFileMondo::Oggetti,
                                         TipoFileMondo::Negozi, TipoFileMondo::Zone}) {
            FileMondo scritto;
            ScriviFileMondo(prova, tipo, AmbitoEsportazione::Tutte(), scritto);
            // The first problem the writer reports stops the import, naming its element.
            if (!scritto.problemi().isEmpty()) {
                esito.errore = Rifiuto(QStringLiteral("%1 non si puo' scrivere: %2")
                                           .arg(scritto.problemi().first().elemento.descrizione(),
                                                scritto.problemi().first().descrizione()));
                return esito;
            }
            QByteArray byte = scritto.byte();
            // The written bytes are read back from memory, with no file on disk.
            QBuffer buffer(&byte);
            buffer.open(QIODevice::ReadOnly);
            const EsitoImportazione letto =
                ImportaFileMondo(tipo, buffer, QStringLiteral("mondo") + EstensioneFileMondo(tipo), db);
            if (!letto.riuscito()) {
                esito.errore = letto.errore;
                return esito;
            }
        }
    }
    return esito;
}

}  // namespace nolk
