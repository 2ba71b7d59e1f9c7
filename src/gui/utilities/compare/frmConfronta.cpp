/*
 * Compares the workspace database with a chosen .nolk file and shows the result in a
 * VistaConfronto. Apri asks for a file, builds the window, and runs it only if the first
 * comparison succeeds. Inside the window, cmdScegli_Click picks another file and replaces what is
 * shown. A read error or a refusal is reported, and the window keeps what it showed before.
 */
#include "utilities/compare/frmConfronta.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "app/menu.h"
#include "app/rifiniture.h"
#include "compare/confronto.h"
#include "ui_frmConfronta.h"
#include "utilities/compare/vistaconfronto.h"

#include <QDir>
#include <QTableWidget>
#include <QTreeWidget>

namespace nolk {

QString ScegliFileNolkDaConfrontare(QWidget* padre, const QString& titolo)
{
    return dialoghi().scegliFileDaAprire(padre, titolo, impostazioni().CartellaDocumenti, FiltroFileNolk());
}

frmConfronta::frmConfronta(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmConfronta>())
{
    ui_->setupUi(this);
    connect(ui_->cmdScegli, &QPushButton::clicked, this, &frmConfronta::cmdScegli_Click);
    connect(ui_->cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);
    ui_->vistaConfronto->OrdineTab(ui_->cmdScegli, ui_->cmdChiudi);
    RifinisciFinestra(this);
    resize(780, 540);
}

frmConfronta::~frmConfronta() = default;

VistaConfronto* frmConfronta::vista() const
{
    return ui_->vistaConfronto;
}

void frmConfronta::Apri(QWidget* padre)
{
    const QString scelto = ScegliFileNolkDaConfrontare(padre, QStringLiteral("Confronta con un file nolk..."));
    if (scelto.isEmpty())
        return;
    frmConfronta f(padre);
    // The window runs only after a successful comparison, so a file that cannot be read never
    // opens an empty window. The dialog is a local and ends when Apri returns.
    if (f.Confronta(scelto))
        dialoghi().esegui(&f);
}

bool frmConfronta::Confronta(const QString& percorso)
{
    EsitoConfronto esito;
    try {
        esito = ConfrontaFile(impostazioni().PercorsoDB, percorso, std::nullopt);
    } catch (const DbError& e) {
        SegnalaErrore(this, e);
        return false;
    }
    // A non-empty refusal means the file was read but not accepted. It is shown as a warning, and
    // it returns before anything on screen changes.
    if (!esito.rifiuto.isEmpty()) {
        dialoghi().messaggio(this, esito.rifiuto, QStringLiteral("Attenzione..."), Icona::Avviso);
        return false;
    }
    ui_->txtFile->setText(QDir::toNativeSeparators(percorso));
    // Moves the cursor back to the start, so a long path shows its beginning rather than its end.
    ui_->txtFile->setCursorPosition(0);
    ui_->vistaConfronto->Mostra(esito.differenze);
    ui_->lblRiepilogo->setText(QStringLiteral("Confronto: %1.").arg(RiepilogoConfronto(esito.differenze)));
    // The tree takes the focus when it has something to show.
    if (!esito.differenze.isEmpty())
        ui_->vistaConfronto->albero()->setFocus();
    return true;
}

void frmConfronta::cmdScegli_Click()
{
    const QString scelto = ScegliFileNolkDaConfrontare(this, QStringLiteral("Confronta con un file nolk..."));
    if (!scelto.isEmpty())
        Confronta(scelto);
}

}  // namespace nolk
