#include "worldfiles/export/insieme.h"

#include "workspace/filesistema.h"
#include "worldfiles/export/esportazione.h"
#include "worldfiles/export/filemondo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <cerrno>

namespace nolk {

namespace {

const QByteArray IntestazioneRegistro = QByteArrayLiteral("nolk-esportazione 1\n");
const QString NomeBlocco = QStringLiteral(".nolk-esportazione.lock");

// The hidden names a run gives its world files while it writes them
// (".area_12.zon.AbC123") and the second names it keeps of the files it
// replaces: only an interrupted run leaves them.
bool TemporaneoDiEsportazione(const QString& nome)
{
    static const QRegularExpression modello = [] {
        QStringList estensioni;
        for (TipoFileMondo t : OrdineFileMondo)
            estensioni << QRegularExpression::escape(EstensioneFileMondo(t));
        return QRegularExpression(QStringLiteral("^\\..+(%1)\\.[A-Za-z0-9]{6}$").arg(estensioni.join(u'|')));
    }();
    return modello.match(nome).hasMatch();
}

// The renames of the record in `cartella`; nothing when there is no record,
// an empty list when there is one that cannot be understood.
std::optional<QList<RinominaPendente>> LeggiRegistro(const QString& cartella)
{
    QFile f(QDir(cartella).filePath(NomeRegistroEsportazione));
    if (!f.exists())
        return std::nullopt;
    QList<RinominaPendente> r;
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024)
        return r;
    const QByteArray dati = f.readAll();
    if (!dati.startsWith(IntestazioneRegistro))
        return r;
    for (const QByteArray& riga : dati.mid(IntestazioneRegistro.size()).split('\n')) {
        if (riga.isEmpty())
            continue;
        const QList<QByteArray> parti = riga.split('\t');
        if (parti.size() != 2)
            return QList<RinominaPendente>{};
        RinominaPendente p{QString::fromUtf8(parti[0]), QString::fromUtf8(parti[1])};
        // Read back from disk: a rename only ever puts a world file's own
        // temporary over that world file, within the folder.
        if (!NomeBaseValido(p.provvisorio) || !NomeBaseValido(p.destinazione) ||
            !TemporaneoDiEsportazione(p.provvisorio) || !p.provvisorio.startsWith(u'.' + p.destinazione + u'.'))
            return QList<RinominaPendente>{};
        r << p;
    }
    return r;
}

QString DescriviEsportazione(const QList<RinominaPendente>& rinomine)
{
    QStringList nomi;
    for (const RinominaPendente& r : rinomine)
        nomi << r.destinazione;
    return nomi.join(QStringLiteral(", "));
}

}  // namespace

BloccoCartellaEsportazione::BloccoCartellaEsportazione(const QString& cartella)
    : file_(std::make_unique<QLockFile>(QDir(cartella).filePath(NomeBlocco)))
{
}

BloccoCartellaEsportazione::~BloccoCartellaEsportazione() = default;

std::optional<QString> BloccoCartellaEsportazione::prendi()
{
    if (file_->tryLock(30000))
        return std::nullopt;
    if (file_->error() == QLockFile::LockFailedError)
        return QStringLiteral("un'altra esportazione sta scrivendo nella stessa cartella; riprovare quando e' finita");
    // A folder that takes no lock file (full, read-only) takes no world file
    // either: the writes that follow fail and say why in the system's words.
    return std::nullopt;
}

int ScriviRegistroEsportazione(const QString& cartella, const QList<RinominaPendente>& rinomine)
{
    QByteArray dati = IntestazioneRegistro;
    for (const RinominaPendente& r : rinomine)
        dati += r.provvisorio.toUtf8() + '\t' + r.destinazione.toUtf8() + '\n';
    const QDir dir(cartella);
    const QString provvisorio = dir.filePath(NomeRegistroEsportazione + QStringLiteral(".nuovo"));
    QFile f(provvisorio);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return errno != 0 ? errno : EIO;
    int numero = ScriviTutto(f, dati);
    if (numero == 0)
        numero = ScriviSulDisco(f);
    f.close();
    if (numero == 0)
        numero = SostituisciFile(provvisorio, dir.filePath(NomeRegistroEsportazione));
    if (numero != 0) {
        QFile::remove(provvisorio);
        return numero;
    }
    return SincronizzaCartella(cartella);
}

int RimuoviRegistroEsportazione(const QString& cartella)
{
    // The renames must be on disk before the record that could redo them
    // goes.
    if (const int numero = SincronizzaCartella(cartella))
        return numero;
    if (!QFile::remove(QDir(cartella).filePath(NomeRegistroEsportazione)))
        return EIO;
    return SincronizzaCartella(cartella);
}

std::optional<QString> CompletaEsportazioneInterrotta(const QString& cartella)
{
    const QDir dir(cartella);
    if (const std::optional<QList<RinominaPendente>> registro = LeggiRegistro(cartella)) {
        const QString quale = QDir::toNativeSeparators(dir.absolutePath());
        if (registro->isEmpty())
            return QStringLiteral(
                       "Nella cartella %1 un'esportazione e' stata interrotta, ma il suo registro (%2) non si "
                       "legge: controllare i file e togliere il registro a mano.")
                .arg(quale, NomeRegistroEsportazione);
        for (const RinominaPendente& r : *registro) {
            const QString provvisorio = dir.filePath(r.provvisorio);
            if (!QFileInfo::exists(provvisorio))
                continue;  // already renamed before the run stopped
            if (const int numero = SostituisciFile(provvisorio, dir.filePath(r.destinazione)))
                return QStringLiteral(
                           "Nella cartella %1 un'esportazione e' stata interrotta (%2) e non si puo' "
                           "completare: %3.")
                    .arg(quale, DescriviEsportazione(*registro), TestoErroreSistema(numero));
        }
        if (const int numero = RimuoviRegistroEsportazione(cartella))
            return QStringLiteral(
                       "Nella cartella %1 un'esportazione interrotta (%2) e' stata completata, ma il suo "
                       "registro non si puo' togliere: %3.")
                .arg(quale, DescriviEsportazione(*registro), TestoErroreSistema(numero));
    }
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (TemporaneoDiEsportazione(nome))
            QFile::remove(dir.filePath(nome));
    return std::nullopt;
}

bool FaParteDiEsportazioneInterrotta(const QString& percorso)
{
    const QFileInfo info(percorso);
    const std::optional<QList<RinominaPendente>> registro = LeggiRegistro(info.absolutePath());
    if (!registro)
        return false;
    if (registro->isEmpty())
        return true;  // an unreadable record may name anything in the folder
    for (const RinominaPendente& r : *registro)
        if (r.destinazione == info.fileName())
            return true;
    return false;
}

}  // namespace nolk
