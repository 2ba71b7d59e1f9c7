#include "worldfiles/export/esportazione.h"

#include "check/controllo.h"
#include "store/zone.h"
#include "workspace/filesistema.h"
#include "worldfiles/export/insieme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

namespace nolk {

QString NomeBaseZona(Database& db, qint64 zona)
{
    const QVariant numero = db.valore(QStringLiteral("SELECT \"Number\" FROM Zona WHERE \"Number\" = ?"), {zona});
    return QStringLiteral("area_") + QString::number(numero.isValid() ? numero.toLongLong() : zona);
}

QString NomeBaseZona(const QString& percorsoDb, qint64 zona)
{
    Database db(percorsoDb);
    return NomeBaseZona(db, zona);
}

namespace {

// One world file on its way to disk: written under a temporary name in the
// target folder, then renamed over its real name.
struct FileInScrittura {
    QString destinazione;
    std::unique_ptr<QTemporaryFile> temporaneo;
    bool esisteva = false;
    QString copiaDelVecchio;  // a second name of the old file, to put it back
};

// A hidden name beside `percorso` for a file that exists only during the
// run (".area_12.zon.XXXXXX").
QString NomeProvvisorio(const QString& percorso)
{
    const QFileInfo info(percorso);
    return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX"));
}

// Writes the six files so that the folder holds either the old set or the
// new one: every file is written and forced to disk under a temporary name
// first, then the record of the renames is written, all six are renamed over
// their real names and the record goes. A run killed between two renames
// leaves the record, and the next export or import finishes the set. Should a
// rename fail, the files already renamed are put back as they were. No
// temporary file stays behind.
void ScriviInsieme(const std::array<FileMondo, OrdineFileMondo.size()>& file, const QString& cartella,
                   const QString& nomeBase, EsitoEsportazione& esito)
{
    const QDir dir(cartella);
    std::array<FileInScrittura, OrdineFileMondo.size()> set;
    const auto fallita = [&](size_t i, const QString& errore) {
        esito.stato = EsitoEsportazione::Stato::ScritturaFallita;
        esito.fileFallito = set[i].destinazione;
        esito.errore = errore;
    };
    for (size_t i = 0; i < set.size(); ++i)
        set[i].destinazione = dir.filePath(nomeBase + EstensioneFileMondo(OrdineFileMondo[i]));

    BloccoCartellaEsportazione blocco(cartella);
    if (std::optional<QString> motivo = blocco.prendi()) {
        fallita(0, *motivo);
        return;
    }
    if (std::optional<QString> motivo = CompletaEsportazioneInterrotta(cartella)) {
        esito.stato = EsitoEsportazione::Stato::EsportazioneInterrotta;
        esito.errore = *motivo;
        return;
    }

    for (size_t i = 0; i < set.size(); ++i) {
        FileInScrittura& f = set[i];
        f.temporaneo = std::make_unique<QTemporaryFile>(NomeProvvisorio(f.destinazione));
        QTemporaryFile& t = *f.temporaneo;
        errno = 0;
        if (!t.open()) {
            fallita(i, TestoErroreFile(t, errno));
            return;
        }
        if (const int numero = ScriviTutto(t, file[i].byte())) {
            fallita(i, TestoErroreSistema(numero));
            return;
        }
        if (const int numero = ScriviSulDisco(t)) {
            fallita(i, TestoErroreSistema(numero));
            return;
        }
        // A replaced file keeps its permissions; a new one is an ordinary
        // file of the user's, not the private file a temporary one is.
        const QFileInfo vecchio(f.destinazione);
        t.setPermissions(vecchio.isFile() ? vecchio.permissions()
                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther);
        t.close();
    }

    for (FileInScrittura& f : set) {
        f.esisteva = QFileInfo::exists(f.destinazione);
        if (!QFileInfo(f.destinazione).isFile())
            continue;
        // A second name (a hard link) keeps the old file reachable for the
        // undo below; a file system without links goes without it.
        QTemporaryFile riserva(NomeProvvisorio(f.destinazione));
        if (!riserva.open())
            continue;
        const QString nome = riserva.fileName();
        riserva.close();
        riserva.remove();
        if (CreaSecondoNome(f.destinazione, nome) == 0)
            f.copiaDelVecchio = nome;
    }

    QList<RinominaPendente> rinomine;
    for (const FileInScrittura& f : set)
        rinomine.append({QFileInfo(f.temporaneo->fileName()).fileName(), QFileInfo(f.destinazione).fileName()});
    if (const int numero = ScriviRegistroEsportazione(cartella, rinomine)) {
        fallita(0, TestoErroreSistema(numero));
        for (FileInScrittura& f : set)
            if (!f.copiaDelVecchio.isEmpty())
                QFile::remove(f.copiaDelVecchio);
        return;
    }
    for (size_t i = 0; i < set.size(); ++i) {
        if (const int numero = SostituisciFile(set[i].temporaneo->fileName(), set[i].destinazione)) {
            fallita(i, TestoErroreSistema(numero));
            for (size_t j = 0; j < i; ++j) {
                FileInScrittura& f = set[j];
                if (!f.copiaDelVecchio.isEmpty()) {
                    if (SostituisciFile(f.copiaDelVecchio, f.destinazione) == 0)
                        f.copiaDelVecchio.clear();
                } else if (!f.esisteva) {
                    QFile::remove(f.destinazione);
                }
            }
            break;
        }
        esito.fileScritti.append(set[i].destinazione);
    }
    if (const int numero = RimuoviRegistroEsportazione(cartella);
        numero != 0 && esito.fileScritti.size() == qsizetype(set.size()))
        fallita(set.size() - 1, TestoErroreSistema(numero));
    if (esito.stato == EsitoEsportazione::Stato::ScritturaFallita)
        esito.fileScritti.clear();
    for (FileInScrittura& f : set)
        if (!f.copiaDelVecchio.isEmpty())
            QFile::remove(f.copiaDelVecchio);
}

}  // namespace

EsitoEsportazione EsportaMondo(const QString& percorsoDb, const AmbitoEsportazione& ambito, const QString& cartella,
                               const QString& nomeBase, const std::function<void(TipoFileMondo)>& avanzamento,
                               const ConfermaEsportazione& conferma)
{
    EsitoEsportazione esito;
    if (!NomeBaseValido(nomeBase)) {
        esito.stato = EsitoEsportazione::Stato::NomeNonValido;
        return esito;
    }
    CodificaMondo codifica;
    if (!codifica.valida())
        throw DbError(QStringLiteral("La codifica Windows-1252 non e' disponibile su questo sistema."));

    std::array<FileMondo, OrdineFileMondo.size()> file{FileMondo(codifica), FileMondo(codifica), FileMondo(codifica),
                                                       FileMondo(codifica), FileMondo(codifica), FileMondo(codifica)};
    {
        Database db(percorsoDb);
        if (!ambito.tutteLeZone && !ZonaEsiste(db, ambito.zona)) {
            esito.stato = EsitoEsportazione::Stato::ZonaInesistente;
            return esito;
        }
        for (size_t i = 0; i < OrdineFileMondo.size(); ++i) {
            if (avanzamento)
                avanzamento(OrdineFileMondo[i]);
            ScriviFileMondo(db, OrdineFileMondo[i], ambito, file[i]);
        }
        for (const FileMondo& f : file) {
            esito.problemi += f.problemi();
            for (const ElementoMondo& e : f.sostituiti())
                if (!esito.sostituiti.contains(e))
                    esito.sostituiti.append(e);
        }
        // The writers have just judged every text and number: the check
        // takes their refusals as they are instead of writing the files a
        // second time.
        if (conferma) {
            esito.rilievi =
                ControllaZone(db, ambito.tutteLeZone ? std::nullopt : std::optional<qint64>(ambito.zona), false);
            esito.rilievi += RilieviEsportazione(db, esito.problemi);
            OrdinaRilievi(esito.rilievi);
        }
    }

    if (conferma) {
        if (ContaRilievi(esito.rilievi).errori > 0) {
            esito.stato = EsitoEsportazione::Stato::Rifiutata;
            esito.sostituiti.clear();
            return esito;
        }
        if (!conferma(esito.rilievi)) {
            esito.stato = EsitoEsportazione::Stato::Annullata;
            esito.sostituiti.clear();
            return esito;
        }
    }
    if (!esito.problemi.isEmpty()) {
        esito.stato = EsitoEsportazione::Stato::TestiNonValidi;
        esito.sostituiti.clear();
        return esito;
    }

    ScriviInsieme(file, cartella, nomeBase, esito);
    return esito;
}

bool NomeBaseValido(const QString& nome)
{
    // Only a name within the chosen folder: no folder of its own, no way up
    // or out of it, and something to put before the extensions. Printable
    // characters only (a newline or a tab in a file name breaks every script
    // that lists the folder), something besides blanks, and no leading "-",
    // which other programs would take for an option.
    if (nome.trimmed().isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..") ||
        nome.startsWith(u'-') || nome.contains(u'/') || nome.contains(u'\\'))
        return false;
    return std::all_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

QString MessaggioNomeNonValido(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Indicare il nome dei file da scrivere, senza cartelle.");
    QString mostrato;
    for (QChar c : nome)
        mostrato += c.isPrint() || c.isSurrogate() ? QString(c)
                                                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return QStringLiteral(
               "Il nome \"%1\" non e' valido: indicare solo il nome dei file, senza cartelle "
               "(niente \"/\" o \"\\\", ne' \".\" o \"..\"), con soli caratteri stampabili e "
               "senza \"-\" all'inizio.")
        .arg(mostrato);
}

QString MessaggioEsportazioneEseguita(const AmbitoEsportazione& ambito)
{
    return ambito.tutteLeZone ? QStringLiteral("Le aree sono state esportate correttamente.")
                              : QStringLiteral("L'area e' stata esportata correttamente.");
}

QString MessaggioZonaInesistente(qint64 zona)
{
    return QStringLiteral("La zona %1 non esiste nel database: non e' stato scritto alcun file.").arg(zona);
}

QString MessaggioScritturaFallita(const QString& file, const QString& errore)
{
    return QStringLiteral("Impossibile scrivere il file del mondo:\n\n") + QDir::toNativeSeparators(file) +
           QStringLiteral("\n\n(") + errore +
           QStringLiteral(")\n\nL'esportazione e' stata interrotta: i file della cartella sono rimasti come erano.");
}

QString MessaggioEsportazioneInterrotta(const QString& motivo)
{
    return motivo + QStringLiteral("\n\nNon e' stato scritto alcun file.");
}

namespace {
QString Elenco(const QStringList& righe, int massimo)
{
    if (massimo < 0 || righe.size() <= massimo)
        return righe.join(u'\n');
    return righe.mid(0, massimo).join(u'\n') + QStringLiteral("\n... e altri %1.").arg(righe.size() - massimo);
}
}  // namespace

QString MessaggioTestiNonValidi(const QList<TestoNonValido>& problemi, int massimo)
{
    QStringList righe;
    for (const TestoNonValido& p : problemi)
        righe << p.descrizione();
    return QStringLiteral(
               "Esportazione annullata, nessun file e' stato scritto.\n"
               "Questi testi contengono caratteri che il MUD leggerebbe come fine del campo; "
               "correggerli e ripetere l'esportazione:\n\n") +
           Elenco(righe, massimo);
}

QString MessaggioEsportazioneRifiutata(const QList<Rilievo>& rilievi, int massimo)
{
    return QStringLiteral(
               "Esportazione annullata, nessun file e' stato scritto.\n"
               "Il controllo dell'area ha trovato questi errori; correggerli e ripetere l'esportazione:\n\n") +
           ElencoRilievi(rilievi, Gravita::Errore, massimo);
}

QString MessaggioAvvisiEsportazione(const QList<Rilievo>& rilievi, bool domanda, int massimo)
{
    return QStringLiteral("Il controllo dell'area ha trovato questi avvisi:\n\n") +
           ElencoRilievi(rilievi, Gravita::Avviso, massimo) +
           (domanda ? QStringLiteral("\n\nEsportare comunque?") : QString());
}

bool HaAvvisi(const QList<Rilievo>& rilievi)
{
    return ContaRilievi(rilievi).avvisi > 0;
}

QString MessaggioSostituzioni(const QList<ElementoMondo>& elementi, int massimo)
{
    QStringList righe;
    for (const ElementoMondo& e : elementi)
        righe << e.descrizione();
    return QStringLiteral(
               "Alcuni caratteri non esistono nella codifica Windows-1252 e sono stati scritti "
               "come \"?\" nei testi di questi elementi:\n\n") +
           Elenco(righe, massimo);
}

}  // namespace nolk
