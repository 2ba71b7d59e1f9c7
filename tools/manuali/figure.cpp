/*
 * Takes pictures of the editor's windows for the manuals, on a throwaway workspace. The Figure
 * constructor builds a program folder holding a template and a workspace copied from it, sets the
 * settings, working folder and dialogs up for a run without a display, and fills a demo zone. It
 * must run before any picture is taken, since the factories open windows that read that workspace.
 * fabbriche maps a window's class name to a factory: a plain dialog, an editor with menus at a
 * fixed size, or a lambda that loads sample content first. finestre lists the names, and figura
 * builds, shows, renders, frames and closes one window.
 */
#include "figure.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/frmAvvio.h"
#include "app/frmInfo.h"
#include "app/frmSelezionaFile.h"
#include "app/impostazioni.h"
#include "app/menu.h"
#include "editors/mobs/frmMob.h"
#include "editors/mobs/frmMobStatistiche.h"
#include "editors/objects/frmOggetti.h"
#include "editors/objects/frmOggettiStatistiche.h"
#include "editors/objects/frmOggettoModificatore.h"
#include "editors/objects/frmOggettoValore.h"
#include "editors/resets/frmMobOpinioni.h"
#include "editors/resets/frmMobPosiziona.h"
#include "editors/resets/frmMobSuoni.h"
#include "editors/resets/frmOggettoPosiziona.h"
#include "editors/resets/frmOggettoPosizionaInContenitore.h"
#include "editors/rooms/frmStanzaUscita.h"
#include "editors/rooms/frmStanze.h"
#include "editors/shops/frmNegozi.h"
#include "editors/testi/frmExtradescrizione.h"
#include "editors/testi/frmMudprogs.h"
#include "editors/testi/frmNota.h"
#include "editors/testi/frmProcedureSpeciali.h"
#include "editors/zone/frmAreaNuova.h"
#include "editors/zone/frmZona.h"
#include "rooms/procedure.h"
#include "shops/negozi.h"
#include "store/database.h"
#include "store/modello.h"
#include "store/ricerche.h"
#include "store/zone.h"
#include "utilities/frmConvertiPeso.h"
#include "utilities/frmVnumWilderness.h"
#include "utilities/simulation/frmSimulazione.h"
#include "utilities/search/frmCercaSostituisci.h"
#include "vocab/frmLista.h"
#include "worldfiles/frmAreaImporta.h"
#include "worldfiles/frmAreaImportaErrore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <functional>
#include <memory>
#include <stdexcept>

namespace nolk::manuali {

namespace {

// The zone shared by the demo data and the windows opened on it: PreparaZonaDemo creates zone 12,
// and the factories and the settings point at it.
constexpr qint64 ZonaDemo = 12;

// Pictures are drawn at twice the screen's density so that they stay sharp
// when the page is printed or zoomed.
constexpr qreal Densita = 2.0;

// Editor windows get the program's menus and the editor's standard size, so the picture includes
// the menu bar.
template <class Editor>
std::unique_ptr<QWidget> editor()
{
    auto w = std::make_unique<Editor>();
    InstallaMenu(w.get());
    w->resize(LarghezzaEditor, AltezzaEditor);
    return w;
}

// Dialogs keep whatever size their own constructor gives them.
template <class Dialogo>
std::unique_ptr<QWidget> dialogo()
{
    return std::make_unique<Dialogo>();
}

using Fabbrica = std::function<std::unique_ptr<QWidget>()>;

// Built on the first call and kept. The names are the keys @figura looks up, and their order is
// the order finestre reports. Lambdas are used where a window needs constructor arguments or
// sample content first; vnums 1200 to 1203 match the room, mob and objects of the demo zone.
const QList<std::pair<QString, Fabbrica>>& fabbriche()
{
    static const QList<std::pair<QString, Fabbrica>> f{
        {QStringLiteral("frmAvvio"), dialogo<frmAvvio>},
        {QStringLiteral("frmAreaNuova"), dialogo<frmAreaNuova>},
        {QStringLiteral("frmZona"), editor<frmZona>},
        {QStringLiteral("frmStanze"), editor<frmStanze>},
        {QStringLiteral("frmStanzaUscita"), [] { return std::make_unique<frmStanzaUscita>(nullptr, 1200, ZonaDemo); }},
        {QStringLiteral("frmExtradescrizione"),
         [] {
             auto w = std::make_unique<frmExtradescrizione>(nullptr, frmExtradescrizione::Provenienza::Stanza, 1200);
             w->ApriTesto(QStringLiteral("insegna"),
                          QStringLiteral("Sull'insegna di legno si legge: $c0009Locanda del $c0011Sole$c0007."), true);
             return w;
         }},
        {QStringLiteral("frmProcedureSpeciali"),
         [] {
             auto w = std::make_unique<frmProcedureSpeciali>(nullptr, TipoElemento::Stanza, 1200);
             w->CaricaElencoProcedureSpeciali();
             return w;
         }},
        {QStringLiteral("frmMudprogs"),
         [] {
             return std::make_unique<frmMudprogs>(nullptr, TipoElemento::Mob, 1201,
                                                  QStringLiteral(">in_file_prog guardia_saluto.prg~\n"
                                                                 ">in_file_prog guardia_notte.prg~\n|"));
         }},
        {QStringLiteral("frmNota"),
         [] {
             return std::make_unique<frmNota>(nullptr, QStringLiteral("Il mercante apre la bottega solo di giorno."));
         }},
        {QStringLiteral("frmMob"), editor<frmMob>},
        {QStringLiteral("frmMobStatistiche"), dialogo<frmMobStatistiche>},
        {QStringLiteral("frmOggetti"), editor<frmOggetti>},
        {QStringLiteral("frmOggettoValore"),
         [] {
             auto w = std::make_unique<frmOggettoValore>();
             w->frmValoreSetta(30000, 10, 2, 0, 10);
             w->ImpostaAiuto(QStringLiteral("Il numero di monete d'oro contenute nel mucchio."));
             return w;
         }},
        {QStringLiteral("frmOggettoModificatore"),
         [] {
             auto w = std::make_unique<frmOggettoModificatore>(nullptr, 1202, 0);
             w->frmOggettoModificatoreLeggi(26, 5);
             return w;
         }},
        {QStringLiteral("frmOggettiStatistiche"), dialogo<frmOggettiStatistiche>},
        {QStringLiteral("frmNegozi"), editor<frmNegozi>},
        {QStringLiteral("frmLista"),
         [] {
             auto w = std::make_unique<frmLista>();
             // When the list cannot be loaded the factory returns null, which figura turns into a
             // null image, and that in turn becomes an unknown-window error in the chapter.
             if (!w->CaricaLista(QStringLiteral("stanza_proprieta1"), 257))
                 return std::unique_ptr<frmLista>();
             return w;
         }},
        {QStringLiteral("frmMobPosiziona"), dialogo<frmMobPosiziona>},
        {QStringLiteral("frmMobOpinioni"), dialogo<frmMobOpinioni>},
        {QStringLiteral("frmMobSuoni"), dialogo<frmMobSuoni>},
        {QStringLiteral("frmOggettoPosiziona"),
         [] {
             auto w = std::make_unique<frmOggettoPosiziona>();
             w->Prepara(QStringLiteral("r"), 1200, ZonaDemo, 0, std::nullopt);
             w->CaricaOggetti(-1);
             return w;
         }},
        {QStringLiteral("frmOggettoPosizionaInContenitore"),
         [] {
             auto w = std::make_unique<frmOggettoPosizionaInContenitore>();
             w->Prepara(QStringLiteral("r"), 0, std::nullopt);
             w->CaricaOggettiCont();
             return w;
         }},
        {QStringLiteral("frmVnumWilderness"), dialogo<frmVnumWilderness>},
        {QStringLiteral("frmConvertiPeso"), dialogo<frmConvertiPeso>},
        {QStringLiteral("frmSimulazione"), dialogo<frmSimulazione>},
        {QStringLiteral("frmCercaSostituisci"), dialogo<frmCercaSostituisci>},
        {QStringLiteral("frmInfo"), dialogo<frmInfo>},
        {QStringLiteral("frmSelezionaFile"), dialogo<frmSelezionaFile>},
        {QStringLiteral("frmAreaImporta"), dialogo<frmAreaImporta>},
        {QStringLiteral("frmAreaImportaErrore"),
         [] {
             // A sample import error is written out by hand, so that every field of the error
             // window is filled.
             return std::make_unique<frmAreaImportaErrore>(
                 ErroreImportazione{QStringLiteral("/home/costruttore/aree/area_12.mob"), 57,
                                    QStringLiteral("#1205 un goblin con le zanne"), QStringLiteral("1205"),
                                    QStringLiteral("Numero non valido")});
         }},
    };
    return f;
}

// A small zone with one of each thing, so that no window is drawn empty.
void PreparaZonaDemo(const QString& percorso)
{
    Database db(percorso);
    // The area must be newly created: any other outcome stops the run, since every insert below
    // relies on its zone.
    if (CreaAreaNuova(db, QStringLiteral("La foresta di Sabbiella"), QStringLiteral("12")).esito !=
        EsitoAreaNuova::Creata)
        throw std::runtime_error("the demo zone cannot be made");
    db.esegui(QStringLiteral("INSERT INTO Mob (Vnum, Zona, Short) VALUES (1201, 12, 'il mercante di stoffe')"));
    db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short) VALUES (1202, 12, 'una tunica di lino')"));
    db.esegui(QStringLiteral("INSERT INTO Obj (Vnum, Zone, Short) VALUES (1203, 12, 'un mantello di lana')"));
    // ShopVuoto gives the new shop's vnum. The update then stocks it with the two demo objects and
    // ties it to mob 1201 in room 1200.
    const qint64 negozio = ShopVuoto(db, ZonaDemo).value();
    db.esegui(QStringLiteral("UPDATE Shop SET Vendo0 = 1202, Vendo1 = 1203, Compro0 = 9, Compro1 = 11, "
                             "VnumMob = 1201, VnumRoom = 1200 WHERE Vnum = ?"),
              {negozio});
    // The commit makes the demo rows part of the workspace before any window reads it.
    db.commit();
}

}  // namespace

Figure::Figure(const QString& cartella)
{
    const QDir dir(cartella);
    // mkpath also succeeds when db/ already exists.
    if (!dir.mkpath(QStringLiteral("db")))
        throw std::runtime_error("cannot make the demo program folder");
    const QString modello = dir.filePath(QStringLiteral("db/sabbiella_v.mdb"));
    const QString db = dir.filePath(QStringLiteral("db/sabbiella.mdb"));
    // The template is created empty and the workspace is a byte copy of it, which gives the same
    // db/ layout a program folder has.
    CreaDatabaseVuoto(modello);
    if (!QFile::copy(modello, db))
        throw std::runtime_error("cannot copy the demo workspace");
    // Owner read and write are set on the copy so that the workspace can be opened for writing,
    // whatever permissions the copy carried over.
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    // The staff edition, so that the pictures show every command.
    impostazioni().reimposta(cartella, true);
    // The file chooser starts in the working folder: the demo's, not the
    // build tree's.
    QDir::setCurrent(cartella);
    // No message box may stop a run without a display.
    dialoghi().attivaModalitaTest();
    PreparaZonaDemo(db);
    // Set after the zone exists, so that the editors open on the demo zone.
    impostazioni().ZonaCorrente = ZonaDemo;
}

// Only the names, in the factories' order; no window is created.
QStringList Figure::finestre()
{
    QStringList nomi;
    for (const auto& [nome, crea] : fabbriche())
        nomi << nome;
    return nomi;
}

// A linear lookup by name. A name not in the list, or a factory that returns null, gives an empty
// Figura whose image is null.
Figura Figure::figura(const QString& finestra)
{
    for (const auto& [nome, crea] : fabbriche()) {
        if (nome != finestra)
            continue;
        const std::unique_ptr<QWidget> w = crea();
        if (!w)
            return {};
        // Showing the window and handling pending events once lets layouts and deferred updates
        // settle before rendering.
        w->show();
        QApplication::processEvents();
        // The image is twice the widget's size in pixels with a device pixel ratio of 2, so render
        // still paints in widget coordinates: an 800×600 window gives a 1600×1200 image whose
        // device-independent size stays 800×600.
        QImage immagine(w->size() * Densita, QImage::Format_ARGB32_Premultiplied);
        immagine.setDevicePixelRatio(Densita);
        // Filled with the window colour first, so any area the widget does not paint is not left
        // transparent.
        immagine.fill(w->palette().window().color());
        w->render(&immagine);
        // A thin border, so that the window stands apart from the page.
        QPainter p(&immagine);
        p.setPen(QPen(Qt::darkGray, 1));
        // The half-unit offset centres the 1-unit pen on the outermost row and column, so the
        // frame falls inside the image.
        p.drawRect(QRectF(0.5, 0.5, w->width() - 1, w->height() - 1));
        p.end();
        // The splash and the about box have no title bar; the manual names
        // them as the menus do.
        QString didascalia = w->windowTitle().trimmed();
        // An untitled window other than frmAvvio gets the about box's caption.
        if (didascalia.isEmpty())
            didascalia = finestra == QLatin1String("frmAvvio") ? QStringLiteral("Schermata di avvio")
                                                               : QStringLiteral("Informazioni su...");
        Figura f{immagine, didascalia};
        // The picture is already copied into f; the widget itself is destroyed when w goes out of
        // scope.
        w->close();
        return f;
    }
    return {};
}

}  // namespace nolk::manuali
