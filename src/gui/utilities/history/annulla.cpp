#include "utilities/history/annulla.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "history/cronologia.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace nolk {

namespace {

const QString TitoloAnnulla = QStringLiteral("Annulla");
const QString TitoloRipeti = QStringLiteral("Ripeti");
const QString TestoAnnulla = QStringLiteral("Ann&ulla");
const QString TestoRipeti = QStringLiteral("Ri&peti");

std::optional<Modulo> ModuloDi(const ElementoToccato& e)
{
    if (e.tabella == QLatin1String("Room"))
        return Modulo::Stanze;
    if (e.tabella == QLatin1String("Mob"))
        return Modulo::Mob;
    if (e.tabella == QLatin1String("Obj"))
        return Modulo::Oggetti;
    if (e.tabella == QLatin1String("Shop"))
        return Modulo::Negozi;
    if (e.tabella == QLatin1String("Zona"))
        return Modulo::Zona;
    return std::nullopt;
}

// The typed edits of every editor window, before the history moves under
// them: every window reloads after the step, the hidden ones too, so the
// edits of any of them would be lost without a word. True when the step may
// go on (no edits, or dropped).
bool PrimaDiMuovere(FinestraEditor* f, const QString& titolo)
{
    QList<FinestraEditor*> conModifiche;
    if (f && f->HaModifiche())
        conModifiche << f;
    for (int m = 0; m < NumeroModuli; ++m)
        if (FinestraEditor* altra = Finestra(Modulo(m)); altra && altra != f && altra->HaModifiche())
            conModifiche << altra;
    if (conModifiche.isEmpty())
        return true;
    QString domanda = QStringLiteral("Salvare le modifiche?");
    if (conModifiche.size() > 1 || conModifiche.first() != f) {
        // Edits the builder cannot see are named.
        QStringList finestre;
        for (const FinestraEditor* w : conModifiche)
            finestre << w->NomeElemento();
        domanda += QStringLiteral("\n\nCi sono modifiche non salvate nelle finestre: %1.")
                       .arg(finestre.join(QStringLiteral(", ")));
    }
    switch (dialoghi().messaggio(f ? f : conModifiche.first(), domanda, titolo, Icona::Domanda, Pulsanti::SiNoAnnulla,
                                 Risposta::Annulla)) {
        case Risposta::Si:
            // Stored as actions of their own, the newest now: undoing them
            // is the builder's next Ctrl+Z, not this one.
            for (FinestraEditor* w : conModifiche)
                ComandoSalva(
                    w, [w] { w->SalvaElemento(); }, w->NomeElemento(), false);
            return false;
        case Risposta::No:
            return true;
        default:
            return false;
    }
}

bool Muovi(FinestraEditor* f, const QString& titolo, const std::function<EsitoCronologia(const QString&)>& passo)
{
    if (!PrimaDiMuovere(f, titolo))
        return false;
    EsitoCronologia esito;
    try {
        esito = passo(impostazioni().PercorsoDB);
    } catch (const std::exception& e) {
        SegnalaErrore(f, e);
        return false;
    }
    if (!esito.riuscito) {
        dialoghi().messaggio(f, esito.messaggio, titolo, Icona::Avviso);
        return false;
    }
    MostraDopoCronologia(f, ModuloDi(esito.elemento), esito.elemento.vnum);
    return true;
}

QString Voce(const QString& base, const std::optional<VoceCronologia>& voce)
{
    if (!voce)
        return base;
    QString etichetta = voce->etichetta;
    return base + QStringLiteral(": ") + etichetta.replace(u'&', QStringLiteral("&&"));
}

// Lets Ctrl+Z through to the menu when the focused text box has nothing of
// its own to undo.
class PrecedenzaTesto : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::ShortcutOverride)
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const QKeyCombination c = tasto->keyCombination();
        const bool annulla = c == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
        const bool ripeti = c == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
                            c == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        if (!annulla && !ripeti)
            return false;
        bool suo = false;
        if (const auto* e = qobject_cast<QLineEdit*>(oggetto))
            suo = e->isReadOnly() ? false : (annulla ? e->isUndoAvailable() : e->isRedoAvailable());
        else if (const auto* p = qobject_cast<QPlainTextEdit*>(oggetto))
            suo = annulla ? p->document()->isUndoAvailable() : p->document()->isRedoAvailable();
        else if (const auto* t = qobject_cast<QTextEdit*>(oggetto))
            suo = annulla ? t->document()->isUndoAvailable() : t->document()->isRedoAvailable();
        else
            return false;
        if (suo)
            return false;
        // Not taken by the box: the shortcut goes to the window's menu.
        evento->ignore();
        return true;
    }
};

}  // namespace

void ComandoAnnulla(FinestraEditor* finestra)
{
    Muovi(finestra, TitoloAnnulla, [](const QString& db) { return Annulla(db); });
}

void ComandoRipeti(FinestraEditor* finestra)
{
    Muovi(finestra, TitoloRipeti, [](const QString& db) { return Ripeti(db); });
}

bool ComandoAnnullaFinoA(FinestraEditor* finestra, qint64 id)
{
    return Muovi(finestra, TitoloAnnulla, [id](const QString& db) { return AnnullaFinoA(db, id); });
}

void AggiornaVociCronologia(QAction* annulla, QAction* ripeti)
{
    std::optional<VoceCronologia> daAnnullare, daRipetere;
    try {
        const QString& db = impostazioni().PercorsoDB;
        daAnnullare = DaAnnullare(db);
        daRipetere = DaRipetere(db);
    } catch (const std::exception&) {
        // A database that cannot be read has nothing to offer; the command
        // itself would say why.
    }
    annulla->setText(Voce(TestoAnnulla, daAnnullare));
    annulla->setEnabled(daAnnullare.has_value());
    ripeti->setText(Voce(TestoRipeti, daRipetere));
    ripeti->setEnabled(daRipetere.has_value());
}

void InstallaPrecedenzaTesto()
{
    static PrecedenzaTesto* filtro = nullptr;
    if (filtro || !qApp)
        return;
    filtro = new PrecedenzaTesto(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace nolk
