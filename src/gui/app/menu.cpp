/*
 * Builds the menu bar of each editor window and carries out the File menu's commands, plus the
 * helpers that open manuals, links and desktop programs. InstallaMenu empties the window's bar and
 * fills it again from fixed tables. The `disabilitati` row picked by the window's Modulo decides
 * which items are off, and `finestreUtilita` lists the Utilità windows, each with a member pointer
 * into that row. Commands that replace the workspace (open, reset, import, merge) end in
 * DopoSostituzioneDatabase. Those that read the stored workspace first run ComandoSalva on the
 * element on screen. Edition-only commands check impostazioni().VersioneImmortali before anything
 * else.
 */
#include "app/menu.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/frmInfo.h"
#include "app/impostazioni.h"
#include "check/controllo.h"
#include "editors/finestra.h"
#include "editors/mobs/frmMobStatistiche.h"
#include "editors/objects/frmOggettiStatistiche.h"
#include "store/modello.h"
#include "utilities/check/frmControllo.h"
#include "utilities/compare/frmConfronta.h"
#include "utilities/compare/frmUnisci.h"
#include "utilities/frmConvertiPeso.h"
#include "utilities/frmVnumWilderness.h"
#include "utilities/history/annulla.h"
#include "utilities/history/frmCronologia.h"
#include "utilities/map/frmMappa.h"
#include "utilities/search/frmCercaSostituisci.h"
#include "utilities/simulation/frmSimulazione.h"
#include "utilities/walk/frmPercorso.h"
#include "workspace/filenolk.h"
#include "worldfiles/esportazione.h"
#include "worldfiles/frmAreaImporta.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <functional>

namespace nolk {

// Four entries. InstallaMenu pairs each one by index with `nomiCollegamenti`, so the order and the
// count must match those four object names.
const Collegamento CollegamentiComunita[4] = {
    {"Gruppo Telegram", "https://t.me/sabbiellamud"},
    {"Canale Discord", "https://discord.gg/sabbiella"},
    {"Pagina Facebook", "https://www.facebook.com/sabbiellamud"},
    {"Sito Web", "https://www.sabbiella.it"},
};

namespace {

// Title shared by the warning and error messages of these commands.
const QString TitoloAttenzione = QStringLiteral("Attenzione...");

// Filter of the file dialogs: it names the product and the editor version and accepts both the
// lower- and the upper-case extension.
QString filtroFileNolk()
{
    return QStringLiteral("Files di ") + NomeProdotto + u' ' + VersioneEditor + QStringLiteral(" (*.nolk *.NOLK)");
}

// Manuals are found in the folder chosen by the settings at start-up, so the path is only right
// after impostazioni() has been set up.
QString percorsoPdf(const QString& nome)
{
    return QDir(impostazioni().CartellaManuali).filePath(nome);
}

void messaggioEdizione(QWidget* padre)
{
    dialoghi().messaggio(padre, QStringLiteral("Questa funzione e' disponibile solo nella versione per Immortali."),
                         QStringLiteral("Funzionalita' non disponibile"), Icona::Informazione);
}

// Starts the first program TrovaProgramma finds among `programmi`; `cosa` names the kind of
// program in the message. When none is found, the message suggests the first candidate, so the
// list must not be empty. A program that is found but fails to start is reported with its path.
void avviaPrimo(QWidget* padre, const QStringList& programmi, const QString& cosa)
{
    const QString programma = TrovaProgramma(programmi);
    if (programma.isEmpty()) {
        dialoghi().messaggio(padre,
                             QStringLiteral("Nessun programma di ") + cosa +
                                 QStringLiteral(" trovato su questo computer.\nInstallane uno (ad esempio ") +
                                 programmi.first() + QStringLiteral(") e riprova."),
                             TitoloAttenzione, Icona::Avviso);
        return;
    }
    if (!dialoghi().avviaProgramma(programma, {}))
        dialoghi().messaggio(padre, QStringLiteral("Impossibile avviare il programma:\n") + programma, TitoloAttenzione,
                             Icona::Avviso);
}

// Which items each window disables: the rest is enabled everywhere.
struct Disabilitati {
    // One flag per item that can be switched off; true disables the item in that window.
    bool duplica, rinumera, mudprog, nota, wilderness, peso, statisticheMob, statisticheOggetti;
};
// Rows are read with static_cast<size_t>(Modulo), so their order must follow Modulo: Stanze, Mob,
// Oggetti, Negozi, Zona. For example, the Oggetti row leaves duplica, peso and statisticheOggetti
// enabled and disables the other five.
constexpr std::array<Disabilitati, NumeroModuli> disabilitati{{
    // duplica rinumera mudprog nota  wild   peso   s.mob  s.ogg
    {true, true, false, false, false, true, true, true},   // Stanze
    {false, true, false, true, true, true, false, true},   // Mob
    {false, true, false, true, true, false, true, false},  // Oggetti
    {true, true, true, true, true, true, true, true},      // Negozi
    {true, false, true, true, true, true, true, true},     // Zona
}};

// The Utilità menu's windows, each opened modally over the window whose
// menu opened it (the zone check, the map and the walk stay open beside the
// editor windows); a window without a `campo` is enabled everywhere.
struct Utilita {
    // Caption, where & marks the Alt letter.
    const char16_t* testo;
    // Object name given to the action, so the item can be found by name.
    const char* nome;
    bool Disabilitati::*campo;  // none: enabled in every window
    // Opens the window over the given parent; the map entry passes through a lambda that converts
    // to this pointer type.
    void (*apri)(QWidget*);
};
// Nine entries, in the order the Utilità menu shows them, ahead of search, calculator and notepad.
const std::array<Utilita, 9> finestreUtilita{{
    {u"Convertitore vnum stanza wilderness", "mnuCalcolaWild", &Disabilitati::wilderness, frmVnumWilderness::Apri},
    {u"Convertitore &peso libbre <-> kg", "mnuConvertiPeso", &Disabilitati::peso, frmConvertiPeso::Apri},
    {u"Statistiche &mob", "mnuStatisticheMob", &Disabilitati::statisticheMob, frmMobStatistiche::Apri},
    {u"Statistiche &oggetti", "mnuStatisticheOggetti", &Disabilitati::statisticheOggetti, frmOggettiStatistiche::Apri},
    {u"Simulazione dei &reset", "mnuSimulazione", nullptr, frmSimulazione::Apri},
    {u"Percorr&i la zona", "mnuPercorso", nullptr, frmPercorso::Apri},
    {u"Controllo dell'&area", "mnuControllo", nullptr, frmControllo::Apri},
    {u"Cro&nologia", "mnuCronologia", nullptr, frmCronologia::Apri},
    {u"Mappa della &zona", "mnuMappa", nullptr, [](QWidget* padre) { frmMappa::Apri(padre); }},
}};

// Adds an action with its caption, object name and optional key; the default empty QKeySequence
// leaves it without a key. The menu is the connection's context, so the lambda, which holds the
// window pointer, runs only while that menu exists.
QAction* voce(QMenu* menu, const QString& testo, const char* nome, std::function<void()> azione,
              const QKeySequence& tasto = {})
{
    QAction* a = menu->addAction(testo);
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tasto);
    QObject::connect(a, &QAction::triggered, menu, std::move(azione));
    return a;
}

// Adds a titled menu to the bar and gives it an object name.
QMenu* menu(QMenuBar* barra, const QString& testo, const char* nome)
{
    QMenu* m = barra->addMenu(testo);
    m->setObjectName(QString::fromLatin1(nome));
    return m;
}

}  // namespace

// The file name carries the editor version, so a manual of another version is not found and
// ApriManuale reports it missing.
QString PercorsoManualeCostruttore()
{
    return percorsoPdf(QStringLiteral("Sabbiella - Manuale del Costruttore ") + VersioneEditor +
                       QStringLiteral(".pdf"));
}

QString PercorsoManualeMudprog()
{
    return percorsoPdf(QStringLiteral("Sabbiella - Manuale di MUDProg ") + VersioneEditor + QStringLiteral(".pdf"));
}

// The bar is emptied first, so a second call on the same window replaces the items instead of
// adding a second set.
void InstallaMenu(FinestraEditor* f)
{
    const Modulo modulo = f->modulo();
    // This window's row of disabled items, used by every setEnabled below.
    const Disabilitati& off = disabilitati[static_cast<size_t>(modulo)];
    QMenuBar* barra = f->menuBar();
    barra->clear();

    QMenu* file = menu(barra, QStringLiteral("&File"), "mnuFile");
    voce(file, QStringLiteral("&Apri file nolk"), "mnuApri", [f] { ComandoApriFileNolk(f); });
    voce(
        file, QStringLiteral("&Salva file nolk"), "mnuSalva", [f] { ComandoSalvaFileNolk(f); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    voce(file, QStringLiteral("&Resetta database"), "mnuResetta", [f] { ComandoResettaDatabase(f); });
    voce(file, QStringLiteral("&Importa file del mondo"), "mnuImporta", [f] { ComandoImporta(f); });
    voce(file, QStringLiteral("&Esporta file del mondo"), "mnuEsporta", [f] { ComandoEsporta(f); });
    file->addSeparator();
    voce(file, QStringLiteral("C&onfronta con un file nolk…"), "mnuConfronta", [f] { ComandoConfronta(f); });
    voce(file, QStringLiteral("&Unisci una zona da un file nolk…"), "mnuUnisci", [f] { ComandoUnisci(f); });
    file->addSeparator();
    voce(
        file, QStringLiteral("Es&ci"), "mnuEsci", [f] { ChiudiProgramma(f); }, QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Module menu: each item switches through PassaA, and the item of the window's own module is
    // disabled.
    QMenu* moduli = menu(barra, QStringLiteral("&Modulo"), "mnuModulo");
    // Index i is cast to Modulo, so these five entries must keep the enum's order.
    static const std::array<std::pair<const char16_t*, const char*>, NumeroModuli> voci{{
        {u"&Stanze", "mnuStanze"},
        {u"&Mob", "mnuMob"},
        {u"&Oggetti", "mnuOggetti"},
        {u"&Negozi", "mnuNegozi"},
        {u"&Zona", "mnuZona"},
    }};
    for (int i = 0; i < NumeroModuli; ++i) {
        const auto destinazione = static_cast<Modulo>(i);
        QAction* a = voce(moduli, QString::fromUtf16(voci[i].first), voci[i].second,
                          [f, destinazione] { PassaA(f, destinazione); });
        a->setEnabled(destinazione != modulo);
    }

    QMenu* elemento = menu(barra, QStringLiteral("&Elemento"), "mnuElemento");
    voce(
        elemento, QStringLiteral("&Nuovo"), "mnuNuovo", [f] { f->NuovoElemento(); },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    // In the zone window Duplica takes Ctrl+E instead of Ctrl+D.
    voce(
        elemento, QStringLiteral("&Duplica"), "mnuDuplica", [f] { f->DuplicaElemento(); },
        QKeySequence(Qt::CTRL | (modulo == Modulo::Zona ? Qt::Key_E : Qt::Key_D)))
        ->setEnabled(!off.duplica);
    // Save goes through ComandoSalva with the window's own save routine and the element's name.
    voce(elemento, QStringLiteral("&Salva"), "mnuSalvaElemento", [f] {
        ComandoSalva(
            f, [f] { f->SalvaElemento(); }, f->NomeElemento());
    });
    voce(elemento, QStringLiteral("&Rinumera"), "mnuRinumera", [f] { f->RinumeraZona(); })->setEnabled(!off.rinumera);
    voce(elemento, QStringLiteral("&Elimina"), "mnuElimina", [f] { f->EliminaElemento(); });
    elemento->addSeparator();
    // Mudprog and special procedure share the mudprog flag, so they are enabled and disabled
    // together.
    voce(elemento, QStringLiteral("&Inserisci mudprog"), "mnuMudprog", [f] {
        f->InserisciMudprog();
    })->setEnabled(!off.mudprog);
    voce(elemento, QStringLiteral("&Associa procedura speciale"), "mnuProceduraSpeciale", [f] {
        f->AssociaProceduraSpeciale();
    })->setEnabled(!off.mudprog);
    voce(elemento, QStringLiteral("Aggiungi una &nota"), "mnuNota", [f] { f->AggiungiNota(); })->setEnabled(!off.nota);
    // The history of stored actions. The items carry the label of what they
    // would undo or redo, read when the menu opens; closed, they stay enabled
    // so that their keys always reach the command, which says when there is
    // nothing to do.
    elemento->addSeparator();
    QAction* annulla = voce(
        elemento, QStringLiteral("Ann&ulla"), "mnuAnnulla", [f] { ComandoAnnulla(f); },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* ripeti = voce(elemento, QStringLiteral("Ri&peti"), "mnuRipeti", [f] { ComandoRipeti(f); });
    ripeti->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    QObject::connect(elemento, &QMenu::aboutToShow, elemento,
                     [annulla, ripeti] { AggiornaVociCronologia(annulla, ripeti); });
    QObject::connect(elemento, &QMenu::aboutToHide, elemento, [annulla, ripeti] {
        annulla->setEnabled(true);
        ripeti->setEnabled(true);
    });
    InstallaPrecedenzaTesto();

    QMenu* utilita = menu(barra, QStringLiteral("&Utilità"), "mnuUtilita");
    for (const Utilita& u : finestreUtilita) {
        QString testo = QString::fromUtf16(u.testo);
        // Only in the rooms window does the wilderness converter get an Alt letter on
        // "wilderness"; its caption has no & elsewhere.
        if (modulo == Modulo::Stanze && u.campo == &Disabilitati::wilderness)
            testo.replace(QStringLiteral("wilderness"), QStringLiteral("&wilderness"));
        const auto apri = u.apri;
        // A null `campo` leaves the item enabled. Otherwise off.*u.campo reads that entry's flag
        // in this window's row. For example, the weight converter has peso, which is false only in
        // the Oggetti row, so it is enabled only there.
        voce(utilita, testo, u.nome, [f, apri] { apri(f); })->setEnabled(!(u.campo && off.*u.campo));
    }
    voce(
        utilita, QStringLiteral("Cerca e &sostituisci..."), "mnuCercaSostituisci",
        [f] { frmCercaSostituisci::Apri(f); }, QKeySequence::Find);
    voce(utilita, QStringLiteral("&Calcolatrice"), "mnuCalcolatrice", [f] { AvviaCalcolatrice(f); });
    voce(utilita, QStringLiteral("&Blocco note"), "mnuBloccoNote", [f] { AvviaBloccoNote(f); });

    QMenu* aiuto = menu(barra, QStringLiteral("&Aiuto"), "mnuAiuto");
    voce(aiuto, QStringLiteral("Manuale del Costruttore di aree"), "mnuManualeCostruttore",
         [f] { ApriManuale(f, PercorsoManualeCostruttore()); });
    voce(aiuto, QStringLiteral("Manuale di MUDProg"), "mnuManualeMudprogs",
         [f] { ApriManuale(f, PercorsoManualeMudprog()); });
    aiuto->addSeparator();
    // Object names of the four community items, in the order of CollegamentiComunita.
    static const char* const nomiCollegamenti[4] = {"mnuTelegram", "mnuDiscord", "mnuFacebook", "mnuSitoWeb"};
    for (int i = 0; i < 4; ++i) {
        // The address is turned into a QString here, so each lambda holds its own.
        const QString indirizzo = QString::fromLatin1(CollegamentiComunita[i].indirizzo);
        voce(aiuto, QString::fromUtf8(CollegamentiComunita[i].voce), nomiCollegamenti[i],
             [f, indirizzo] { ApriCollegamento(f, indirizzo); });
    }
    aiuto->addSeparator();
    // F1 opens the information window.
    voce(
        aiuto, QStringLiteral("Informazioni su..."), "mnuInfo", [f] { frmInfo::Mostra(f); }, QKeySequence(Qt::Key_F1));
}

// The workspace is overwritten, so any answer but Ok, including closing the question, cancels. An
// empty choice in the file dialog cancels too.
void ComandoApriFileNolk(FinestraEditor* f)
{
    Dialoghi& d = dialoghi();
    if (d.messaggio(f,
                    QStringLiteral("Sei sicuro di voler sovrascrivere l'area corrente? Non potrai recuperarla a meno "
                                   "che tu non l'abbia precedentemente salvata."),
                    QStringLiteral("Apertura di un file .nolk"), Icona::Domanda, Pulsanti::OkAnnulla,
                    Risposta::Annulla) != Risposta::Ok)
        return;
    const Impostazioni& s = impostazioni();
    const QString scelto =
        d.scegliFileDaAprire(f, QStringLiteral("Carica aree..."), s.CartellaDocumenti, filtroFileNolk());
    if (scelto.isEmpty())
        return;
    // ApriFileNolk loads the chosen file into the workspace at PercorsoDB. When it fails, its
    // message is shown and neither the current zone nor the windows change.
    const EsitoApertura esito = ApriFileNolk(scelto, s.PercorsoDB, ContattoManutentore);
    if (esito.tipo != EsitoApertura::Tipo::Aperta) {
        d.messaggio(f, esito.messaggio, TitoloAttenzione, Icona::Avviso);
        return;
    }
    // A fresh workspace opens on its first zone, as at start-up.
    impostazioni().ZonaCorrente = 0;
    // Every window is refreshed on the new workspace, starting from the rooms.
    DopoSostituzioneDatabase(f, Modulo::Stanze);
}

void ComandoSalvaFileNolk(FinestraEditor* f)
{
    // The file carries the element on screen too. A save the window refused
    // has already said why; the workspace is saved as it is stored.
    ComandoSalva(
        f, [f] { f->SalvaElemento(); }, f->NomeElemento(), false);
    Dialoghi& d = dialoghi();
    const Impostazioni& s = impostazioni();
    // The dialog starts on a "*.nolk" name in the documents folder and adds the "nolk" suffix.
    const QString scelto = d.scegliFileDaSalvare(f, QStringLiteral("Salva aree..."),
                                                 QDir(s.CartellaDocumenti).filePath(QStringLiteral("*.nolk")),
                                                 filtroFileNolk(), QStringLiteral("nolk"));
    if (scelto.isEmpty())
        return;
    // The overwrite question checks the name NomeFileNolk gives, which is the file actually
    // written, not the raw choice.
    const QString percorso = NomeFileNolk(scelto);
    if (QFileInfo::exists(percorso) && d.messaggio(f, QStringLiteral("File esistente. Sovrascrivere il file?"),
                                                   QStringLiteral("Richiesta conferma..."), Icona::Domanda,
                                                   Pulsanti::SiNo, Risposta::No) != Risposta::Si)
        return;
    // SalvaFileNolk returns an error text, or nothing when the file was written.
    if (const std::optional<QString> errore = SalvaFileNolk(s.PercorsoDB, percorso)) {
        d.messaggio(f, *errore, TitoloAttenzione, Icona::Avviso);
        return;
    }
    // A builder hands the file to the staff: what they would find broken
    // is better read now.
    if (!s.VersioneImmortali) {
        QList<Rilievo> rilievi;
        try {
            // The whole workspace is checked; nullopt asks for no single zone.
            rilievi = ControllaZone(s.PercorsoDB, std::nullopt);
        } catch (const DbError&) {
            return;  // the file is saved; a check that cannot read says nothing about it
        }
        // Only error-level findings trigger the warning. Warnings alone say nothing, and the error
        // list is built with 25 as its limit argument.
        if (ContaRilievi(rilievi).errori > 0)
            d.messaggio(f,
                        QStringLiteral("Il file e' stato salvato, ma il controllo dell'area ha trovato: %1.\n\n")
                                .arg(RiepilogoRilievi(rilievi)) +
                            ElencoRilievi(rilievi, Gravita::Errore, 25) +
                            QStringLiteral("\n\nCorreggere gli errori prima di consegnare l'area."),
                        TitoloAttenzione, Icona::Avviso);
    }
}

// Same confirmation as opening a file, since the workspace is overwritten too.
void ComandoResettaDatabase(FinestraEditor* f)
{
    Dialoghi& d = dialoghi();
    if (d.messaggio(f,
                    QStringLiteral("Sei sicuro di voler resettare il database corrente? Non potrai recuperarlo a meno "
                                   "che tu non l'abbia precedentemente salvato..."),
                    QStringLiteral("Reset del database in uso"), Icona::Domanda, Pulsanti::OkAnnulla,
                    Risposta::Annulla) != Risposta::Ok)
        return;
    const Impostazioni& s = impostazioni();
    // ResettaDatabase works from the template path and the workspace path; on failure the message
    // is shown and nothing else changes.
    if (const std::optional<QString> errore = ResettaDatabase(s.PercorsoDBVuoto, s.PercorsoDB)) {
        d.messaggio(f, *errore, TitoloAttenzione, Icona::Avviso);
        return;
    }
    impostazioni().ZonaCorrente = 0;
    DopoSostituzioneDatabase(f, Modulo::Stanze);
}

// Import is only offered in the Immortali edition. When frmAreaImporta::Importa reports success,
// the windows are refreshed on the zone module.
void ComandoImporta(FinestraEditor* f)
{
    if (!impostazioni().VersioneImmortali) {
        messaggioEdizione(f);
        return;
    }
    if (frmAreaImporta::Importa(f))
        DopoSostituzioneDatabase(f, Modulo::Zona);
}

// Export is for the Immortali edition only; it leaves the workspace as it is, so no refresh
// follows.
void ComandoEsporta(FinestraEditor* f)
{
    if (!impostazioni().VersioneImmortali) {
        messaggioEdizione(f);
        return;
    }
    EsportaFileMondo(f);
}

// Public access to the file-local filter, for dialogs outside this file.
QString FiltroFileNolk()
{
    return filtroFileNolk();
}

void ComandoConfronta(FinestraEditor* f)
{
    // The workspace is compared as stored: the element on screen first.
    ComandoSalva(
        f, [f] { f->SalvaElemento(); }, f->NomeElemento(), false);
    frmConfronta::Apri(f);
}

// Merge is for the Immortali edition only. The element on screen is saved first; after a merge the
// windows are refreshed, staying on the current module.
void ComandoUnisci(FinestraEditor* f)
{
    if (!impostazioni().VersioneImmortali) {
        messaggioEdizione(f);
        return;
    }
    ComandoSalva(
        f, [f] { f->SalvaElemento(); }, f->NomeElemento(), false);
    if (frmUnisci::Apri(f))
        DopoSostituzioneDatabase(f, f->modulo());
}

// Checks the file before asking the desktop, so a missing manual gets its own message with the
// path in native form.
void ApriManuale(QWidget* padre, const QString& percorso)
{
    const QString mostrato = QDir::toNativeSeparators(percorso);
    if (!QFileInfo(percorso).isFile()) {
        dialoghi().messaggio(padre, QStringLiteral("Impossibile trovare il file:\n") + mostrato,
                             QStringLiteral("Errore..."), Icona::Avviso);
        return;
    }
    if (!dialoghi().apriDocumento(percorso))
        dialoghi().messaggio(padre,
                             QStringLiteral("Errore imprevisto (nessun programma per i file PDF) nell'apertura del "
                                            "file:\n") +
                                 mostrato,
                             QStringLiteral("ATTENZIONE!"), Icona::Avviso);
}

// The desktop opens the address the same way it opens a document.
void ApriCollegamento(QWidget* padre, const QString& indirizzo)
{
    if (!dialoghi().apriDocumento(indirizzo))
        dialoghi().messaggio(padre,
                             QStringLiteral("Si è verificato un errore imprevisto:\n\n(Impossibile aprire ") +
                                 indirizzo + QStringLiteral(" con il browser predefinito)\n\n"),
                             QStringLiteral(" Errore..."), Icona::Avviso);
}

// Candidates are tried in the order listed.
void AvviaCalcolatrice(QWidget* padre)
{
    avviaPrimo(padre,
               {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
               QStringLiteral("calcolatrice"));
}

void AvviaBloccoNote(QWidget* padre)
{
    // The text-editor candidates come from EditoriDiTesto.
    avviaPrimo(padre, EditoriDiTesto(), QStringLiteral("blocco note"));
}

}  // namespace nolk
