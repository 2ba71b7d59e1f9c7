#include "app/avvio.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/frmAvvio.h"
#include "app/impostazioni.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/registrazione.h"
#include "store/struttura.h"
#include "store/verifica.h"
#include "workspace/blocco.h"
#include "workspace/filenolk.h"
#include "worldfiles/import/copia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <exception>
#include <memory>

namespace nolk {

namespace {

std::unique_ptr<BloccoWorkspace> blocco;

const QString TitoloAvvio = QStringLiteral(" Attenzione...");

// A second copy is recognised by the workspace's lock, the same one that
// nolk-cli takes before it writes the workspace; a stale lock left by a
// crash is taken over. When another program holds it (nolk-cli importing or
// renumbering), `altroProgramma` gets the message that names it.
bool altraCopiaInEsecuzione(const QString& cartellaDb, QString& altroProgramma)
{
    QDir().mkpath(cartellaDb);
    auto lock = std::make_unique<BloccoWorkspace>(QDir(cartellaDb).filePath(QStringLiteral("sabbiella.mdb")));
    switch (lock->prendi()) {
        case BloccoWorkspace::Esito::Preso:
            blocco = std::move(lock);
            return false;
        case BloccoWorkspace::Esito::Occupato: {
            // The lock names its holder by its executable: another copy of
            // the editor (either edition) is "already running", anything
            // else (nolk-cli importing or renumbering) is named.
            const QString titolare = lock->programmaTitolare();
            const QString questo = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
            if (!titolare.isEmpty() && titolare != questo && !titolare.startsWith(QLatin1String("nolk-editor")))
                altroProgramma = lock->messaggio();
            return true;
        }
        case BloccoWorkspace::Esito::Impossibile:
            break;
    }
    return false;  // the folder is not writable: no lock, but no refusal either
}

// The first start of an installed copy: the user's workspace is made from
// the installed template, and the first window says where it is. A
// workspace already there, or a template that is missing, is left to the
// checks that follow. Returns false when the copy failed (and said so).
bool creaWorkspaceUtente(const Impostazioni& s, QString* avviso)
{
    if (QFileInfo::exists(s.PercorsoDB) || VerificaFile(s.PercorsoDBVuoto) != 1)
        return true;
    if (const std::optional<QString> errore = ResettaDatabase(s.PercorsoDBVuoto, s.PercorsoDB)) {
        dialoghi().messaggio(nullptr, *errore, TitoloAvvio, Icona::Avviso);
        return false;
    }
    *avviso = QStringLiteral("Primo avvio: il database di lavoro è stato creato in\n%1")
                  .arg(QDir::toNativeSeparators(s.PercorsoDB));
    return true;
}

}  // namespace

int VerificaFile(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (!info.exists() || !info.isFile())
        return 0;
    const qint64 dimensione = info.size();
    if (dimensione > 0)
        return 1;
    return dimensione < 0 ? -1 : 0;
}

void AttendiSecondi(double secondi)
{
    QElapsedTimer orologio;
    orologio.start();
    const qint64 limite = static_cast<qint64>(secondi * 1000.0);
    while (orologio.elapsed() < limite) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

void ChiudiAvvio()
{
    blocco.reset();
}

int Avvia(const AmbienteAvvio& ambiente)
{
    Dialoghi& d = dialoghi();
    try {
        const Cartelle cartelle =
            TrovaCartelle(ambiente.cartellaProgramma, ambiente.cartellaUtente, ambiente.cartellaDocumenti);

        // 1. A second running copy.
        QString altroProgramma;
        if (altraCopiaInEsecuzione(cartelle.db, altroProgramma)) {
            d.messaggio(nullptr,
                        altroProgramma.isEmpty()
                            ? NomeProdotto + u' ' + VersioneEditor + QStringLiteral("\n è già in esecuzione!")
                            : altroProgramma,
                        TitoloAvvio, Icona::Informazione);
            return 0;
        }

        // 2. The screen must be at least 800 x 600 pixels.
        QSize schermo = ambiente.schermo;
        if (schermo.isEmpty() && QGuiApplication::primaryScreen())
            schermo = QGuiApplication::primaryScreen()->size();
        if (schermo.width() < 800 || schermo.height() < 600) {
            d.messaggio(nullptr,
                        QStringLiteral("La risoluzione attuale dello schermo è: %1x%2.\nPer l'esecuzione di ")
                                .arg(schermo.width())
                                .arg(schermo.height()) +
                            NomeProdotto + QStringLiteral(" è necessaria\runa risoluzione minima di 800x600!"),
                        TitoloAvvio, Icona::Avviso);
            ChiudiAvvio();
            return 0;
        }

        // 3. Settings and paths.
        Impostazioni& s = impostazioni();
        s.reimposta(cartelle, ambiente.immortali);
        QString avvisoPrimoAvvio;
        if (cartelle.perUtente && !creaWorkspaceUtente(s, &avvisoPrimoAvvio)) {
            ChiudiAvvio();
            return 0;
        }

        // An import's working copy left by a crash: only this program, now
        // holding the workspace's lock, could still be using it.
        if (blocco)
            ScartaCopiaDiLavoro(s.PercorsoDBTmp);

        // 4. The workspace database and the template must be there. A
        // workspace that is there but is no database is told as such below,
        // not as a missing file.
        for (const QString& percorso : {s.PercorsoDB, s.PercorsoDBVuoto}) {
            const bool presente = percorso == s.PercorsoDB ? QFileInfo(percorso).exists() : VerificaFile(percorso) == 1;
            if (!presente) {
                d.messaggio(nullptr,
                            QStringLiteral("Impossibile trovare il file:\n\n") + QDir::toNativeSeparators(percorso) +
                                QStringLiteral(".\n\nE' necessario reinstallare l'applicazione!"),
                            TitoloAvvio, Icona::Avviso);
                ChiudiAvvio();
                return 0;
            }
        }

        // A save killed half way (or a power cut) leaves SQLite's journal
        // beside the workspace; rolled back now, the workspace holds what it
        // held before that save and opens without a word. Only this program,
        // holding the lock, may write it.
        if (blocco)
            RipristinaGiornale(s.PercorsoDB);

        // The workspace may come from outside: it must hold our tables and
        // nothing that could run or answer in their place, and say it was
        // written by this version. It is refused untouched.
        if (const std::optional<QString> motivo = VerificaWorkspace(s.PercorsoDB)) {
            d.messaggio(nullptr, MessaggioWorkspaceNonValido(s.PercorsoDB, *motivo), TitoloAvvio, Icona::Avviso);
            ChiudiAvvio();
            return 0;
        }
        if (const std::optional<QString> rifiuto = ControllaVersione(s.PercorsoDB, ContattoManutentore)) {
            d.messaggio(nullptr, *rifiuto, TitoloAvvio, Icona::Avviso);
            ChiudiAvvio();
            return 0;
        }
        // Every stored action is recorded so that it can be undone: without
        // the session extension the editor could not keep that promise. A
        // workspace of the earlier layout is brought up to the one that
        // records.
        if (const std::optional<QString> motivo = ControllaRegistrazione()) {
            d.messaggio(nullptr, *motivo, TitoloAvvio, Icona::Avviso);
            ChiudiAvvio();
            return 0;
        }
        try {
            AggiornaStruttura(s.PercorsoDB);
        } catch (const DbError& e) {
            d.messaggio(nullptr, MessaggioWorkspaceNonValido(s.PercorsoDB, e.messaggio()), TitoloAvvio, Icona::Avviso);
            ChiudiAvvio();
            return 0;
        }

        // Every save writes into the db folder: an install in a place the
        // user cannot write is told now, not at the first lost edit.
        if (const std::optional<QString> motivo = ControllaCartellaScrivibile(QFileInfo(s.PercorsoDB).absolutePath())) {
            d.messaggio(nullptr, *motivo, TitoloAvvio, Icona::Avviso);
            ChiudiAvvio();
            return 0;
        }

        // 5-6. The splash screen stays on its own for a while.
        s.CorrezioneInCorso = false;
        auto splash = std::make_unique<frmAvvio>();
        splash->show();
        AttendiSecondi(ambiente.secondiSplash);

        // 7-8. Load the editor windows and show the first one.
        const bool pronto = ApriEditor(avvisoPrimoAvvio);
        splash->close();
        if (!pronto) {
            ChiudiAvvio();
            return 0;
        }
        return -1;
    } catch (const std::exception& e) {
        d.messaggio(nullptr,
                    QStringLiteral("Si è verificato un errore imprevisto nella routine Main:\n\n(") +
                        QString::fromUtf8(e.what()) +
                        QStringLiteral(")\n\nSi consiglia di reinstallare l'applicazione!"),
                    TitoloAvvio, Icona::Avviso);
        ChiudiAvvio();
        return 1;
    }
}

}  // namespace nolk
