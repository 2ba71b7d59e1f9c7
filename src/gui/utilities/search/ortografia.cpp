/*
 * Adds spell checking to text boxes through a single Ortografia shared per personal-dictionary
 * path. Each document gets a highlighter that underlines unknown words, and the context menu puts
 * suggestions, Ignora and Aggiungi al dizionario ahead of the box's standard entries. Every
 * highlighter registers in a static list of guarded pointers, so a change to the word lists can
 * rehighlight every open box while deleted ones read as null. The current zone's keywords are
 * passed to ParoleSconosciute with the dictionary and are cached between reads. All of this shared
 * state lives in function-local statics.
 */
#include "utilities/search/ortografia.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "search/ortografia.h"
#include "store/database.h"

#include <QDateTime>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>

namespace nolk {

namespace {

// The owner of the shared instance: OrtografiaCondivisa fills it and DimenticaOrtografia empties
// it.
std::unique_ptr<Ortografia>& Condivisa()
{
    static std::unique_ptr<Ortografia> o;
    return o;
}

// The dictionary path the shared instance was built for, compared on every call to spot a
// workspace change.
QString& PercorsoCondivisa()
{
    static QString p;
    return p;
}

// QPointer entries turn null when their highlighter is deleted, so the list never reaches a dead
// object.
QList<QPointer<EvidenziatoreOrtografia>>& Evidenziatori()
{
    static QList<QPointer<EvidenziatoreOrtografia>> e;
    return e;
}

// The keywords of the current zone, read again when the zone changes or
// after a few seconds, so a mob named meanwhile stops being underlined.
const QSet<QString>& ParoleZonaCorrente()
{
    static QSet<QString> parole;
    static qint64 zona = -1;
    static QString percorso;
    static qint64 letteIl = 0;
    const qint64 adesso = QDateTime::currentMSecsSinceEpoch();
    const Impostazioni& s = impostazioni();
    // The first call always reads, since letteIl starting at 0 lies far more than 5000 ms in the
    // past.
    if (zona != s.ZonaCorrente || percorso != s.PercorsoDB || adesso - letteIl > 5000) {
        zona = s.ZonaCorrente;
        percorso = s.PercorsoDB;
        // The time is taken before the read, so a workspace that fails to open is tried again only
        // after 5 seconds, not on every highlighted block.
        letteIl = adesso;
        // The set is emptied before the attempt, so a failed read leaves no words from the
        // previous zone.
        parole.clear();
        try {
            Database db(percorso, Database::Modo::SoloLettura);
            parole = ParoleChiaveZona(db, zona);
        } catch (const std::exception&) {
            // Without the workspace no word is the zone's own.
        }
    }
    return parole;
}

void RievidenziaTutto()
{
    // Lets a word just ignored or added lose its underline in every open box, not only the one
    // whose menu was used.
    for (const QPointer<EvidenziatoreOrtografia>& e : Evidenziatori())
        if (e)
            e->rehighlight();
}

// Only these two box types have a document; any other widget gets a menu without spelling entries.
QTextDocument* Documento(QWidget* box)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        return p->document();
    if (auto* t = qobject_cast<QTextEdit*>(box))
        return t->document();
    return nullptr;
}

QMenu* MenuStandard(QWidget* box)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(box))
        return p->createStandardContextMenu();
    if (auto* t = qobject_cast<QTextEdit*>(box))
        return t->createStandardContextMenu();
    // Any other widget gets an empty menu for the spelling entries to fill.
    return new QMenu(box);
}

template <typename Box>
void Attiva(Box* box)
{
    // The highlighter's parent is the document, so it lives exactly as long as the document does.
    new EvidenziatoreOrtografia(box->document());
    // The custom policy replaces the box's built-in menu with the signal handled below.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    // With the box as context, the connection goes away when the box is destroyed.
    QObject::connect(box, &QWidget::customContextMenuRequested, box, [box](const QPoint& punto) {
        // The click point becomes a document position for the menu. unique_ptr deletes the menu
        // once exec returns.
        std::unique_ptr<QMenu> menu(MenuOrtografia(box, box->cursorForPosition(punto).position()));
        menu->exec(box->viewport()->mapToGlobal(punto));
    });
}

}  // namespace

Ortografia& OrtografiaCondivisa()
{
    const QString percorso = PercorsoDizionarioPersonale(impostazioni().PercorsoDB);
    // The path is derived from the workspace on every call, and a new Ortografia is built when it
    // differs, for example after switching workspace.
    if (!Condivisa() || PercorsoCondivisa() != percorso) {
        Condivisa() = std::make_unique<Ortografia>(percorso);
        PercorsoCondivisa() = percorso;
    }
    return *Condivisa();
}

void DimenticaOrtografia()
{
    // The stored path is left as is; an empty holder alone makes the next call load again.
    Condivisa().reset();
}

EvidenziatoreOrtografia::EvidenziatoreOrtografia(QTextDocument* documento) : QSyntaxHighlighter(documento)
{
    // Dead entries are purged before appending, so opening and closing boxes does not grow the
    // list.
    Evidenziatori().removeAll(nullptr);
    Evidenziatori() << this;
}

void EvidenziatoreOrtografia::highlightBlock(const QString& testo)
{
    // Blank blocks never reach the dictionary.
    if (testo.trimmed().isEmpty())
        return;
    QTextCharFormat sottolineata;
    sottolineata.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    sottolineata.setUnderlineColor(Qt::red);
    // This runs once per block, so both the shared instance and the zone's words are looked up per
    // block; the caches keep that cheap. Each unknown word's range is underlined with length fine
    // minus inizio.
    for (const ParolaSconosciuta& p : ParoleSconosciute(OrtografiaCondivisa(), testo, ParoleZonaCorrente()))
        setFormat(int(p.inizio), int(p.fine - p.inizio), sottolineata);
}

void AttivaOrtografia(QPlainTextEdit* box)
{
    Attiva(box);
}

void AttivaOrtografia(QTextEdit* box)
{
    Attiva(box);
}

QMenu* MenuOrtografia(QWidget* box, int posizione)
{
    QMenu* menu = MenuStandard(box);
    QTextDocument* documento = Documento(box);
    if (!documento)
        return menu;
    const QTextBlock blocco = documento->findBlock(posizione);
    // dentro is the offset of the clicked character within its block's text, the same coordinates
    // ParoleSconosciute reports.
    const int dentro = posizione - blocco.position();
    Ortografia& ortografia = OrtografiaCondivisa();
    for (const ParolaSconosciuta& p : ParoleSconosciute(ortografia, blocco.text(), ParoleZonaCorrente())) {
        // Both ends are inclusive, so a click just after the last letter still counts: for a word
        // at 4 to 9, offsets 4 to 9 match and 10 does not.
        if (dentro < p.inizio || dentro > p.fine)
            continue;
        // This is the first existing action, or null on an empty menu, where insertAction appends.
        QAction* primo = menu->actions().value(0);
        const int inizio = blocco.position() + int(p.inizio);
        const int fine = blocco.position() + int(p.fine);
        // Guarded so that, if the box is gone when Aggiungi runs, the message gets a null parent
        // instead of a dangling one.
        const QPointer<QWidget> destinatario(box);
        // At most six suggestions are offered.
        const QStringList suggerimenti = ortografia.suggerimenti(p.parola).mid(0, 6);
        for (const QString& s : suggerimenti) {
            QAction* a = new QAction(s, menu);
            // Block positions are turned into document positions above, so the suggestion replaces
            // exactly the word's range in the document.
            QObject::connect(a, &QAction::triggered, menu, [documento, inizio, fine, s] {
                QTextCursor c(documento);
                c.setPosition(inizio);
                c.setPosition(fine, QTextCursor::KeepAnchor);
                c.insertText(s);
            });
            menu->insertAction(primo, a);
        }
        if (suggerimenti.isEmpty()) {
            QAction* nessuno = new QAction(QStringLiteral("(nessun suggerimento)"), menu);
            nessuno->setEnabled(false);
            menu->insertAction(primo, nessuno);
        }
        const QString parola = p.parola;
        QAction* ignora = new QAction(QStringLiteral("Ignora"), menu);
        QObject::connect(ignora, &QAction::triggered, menu, [parola] {
            OrtografiaCondivisa().ignora(parola);
            RievidenziaTutto();
        });
        QAction* aggiungi = new QAction(QStringLiteral("Aggiungi al dizionario"), menu);
        QObject::connect(aggiungi, &QAction::triggered, menu, [parola, destinatario] {
            // aggiungi returns an error text when the word cannot be stored. The boxes are
            // rehighlighted in either case.
            if (const std::optional<QString> errore = OrtografiaCondivisa().aggiungi(parola))
                dialoghi().messaggio(destinatario, *errore, QStringLiteral("Attenzione..."), Icona::Avviso);
            RievidenziaTutto();
        });
        menu->insertAction(primo, ignora);
        menu->insertAction(primo, aggiungi);
        menu->insertSeparator(primo);
        // Only the first unknown word covering the position gets entries.
        break;
    }
    return menu;
}

}  // namespace nolk
