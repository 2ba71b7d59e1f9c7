/*
 * Builds the about box with the name, the version and edition tag, a fixed credits text, the
 * update line with the maintainer contact, and a logo drawn in code. The first mouse press
 * anywhere calls accept(). Presses on the dialog itself arrive through mousePressEvent. Presses on
 * any child, including the text box's viewport, arrive through the event filter the constructor
 * installs. Mostra runs the box modally through the dialog service.
 */
#include "app/frmInfo.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "app/rifiniture.h"
#include "store/modello.h"
#include "ui_frmInfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace nolk {

namespace {
const QString UltimoAggiornamento = QStringLiteral("05/10/2026");

// Paints a 64x64 pixmap on a transparent background: a filled circle inset 4 pixels on each side
// (56 across), with a bold letter centred over it. No image file is needed.
QPixmap logo()
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xe0, 0xbf, 0x7a));
    p.setPen(QPen(QColor(0x6b, 0x44, 0x1c), 2));
    p.drawEllipse(4, 4, 56, 56);
    p.setFont(QFont(QStringLiteral("Arial"), 26, QFont::Bold));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("N"));
    return pm;
}
}  // namespace

frmInfo::frmInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::frmInfo>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmInfo"));
    ui_->lblNome->setText(NomeProdotto);
    ui_->lblVersione->setText(
        QStringLiteral("Versione ") + VersioneEditor +
        (impostazioni().VersioneImmortali ? QStringLiteral(" [Immortali]") : QStringLiteral(" [Mortali]")));
    ui_->txtInfo->setPlainText(
        QStringLiteral("Nolk Editor 2027\n"
                       "Riscrittura completa dell'editor di aree per Sabbiella MUD, per Linux e Windows.\n\n"
                       "Progetto e sviluppo: lo staff tecnico di Sabbiella MUD.\n"
                       "Collaudo: i costruttori di Sabbiella MUD.\n\n"
                       "Versioni precedenti: Nolk Editor 1.x - 2026, ideato e mantenuto da Tevrin."));
    ui_->lblUltimoAggiornamento->setText(QStringLiteral("Agg.: ") + UltimoAggiornamento +
                                         QStringLiteral(" - Per contatti: ") + ContattoManutentore);
    ui_->imgLogo->setPixmap(logo());
    setStyleSheet(QStringLiteral("QDialog#frmInfo { border: 2px solid #6b441c; }"));
    RifinisciFinestra(this);
    // Every child widget and the text box's viewport send their events here first, so a click on
    // any part of the box closes it.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    ui_->txtInfo->viewport()->installEventFilter(this);
}

frmInfo::~frmInfo() = default;

void frmInfo::Mostra(QWidget* padre)
{
    // The dialog lives on this stack frame and is destroyed when Mostra returns.
    frmInfo f(padre);
    dialoghi().esegui(&f);
}

void frmInfo::mousePressEvent(QMouseEvent*)
{
    accept();
}

bool frmInfo::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Returning true swallows the press, so the clicked child (a label, the text box) does not act
    // on it after the dialog has accepted.
    if (evento->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

}  // namespace nolk
