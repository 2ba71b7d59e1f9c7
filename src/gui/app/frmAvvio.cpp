/*
 * Sets up the splash screen from its generated form and fills both copies of the name and version
 * labels. It adds a line naming the edition, chosen by impostazioni().VersioneImmortali. It then
 * fixes the window at the form's size and centres it on the primary screen. The background is
 * painted in code on every repaint.
 */
#include "app/frmAvvio.h"

#include "app/impostazioni.h"
#include "store/modello.h"
#include "ui_frmAvvio.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace nolk {

frmAvvio::frmAvvio(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), ui_(std::make_unique<Ui::frmAvvio>())
{
    ui_->setupUi(this);
    ui_->lblNome_A->setText(NomeProdotto);
    ui_->lblNome_B->setText(NomeProdotto);
    ui_->lblVersione1_A->setText(VersioneEditor);
    ui_->lblVersione1_B->setText(VersioneEditor);
    ui_->lblVersione2->setText(impostazioni().VersioneImmortali ? QStringLiteral(" - Versione per Immortali - ")
                                                                : QStringLiteral(" - Versione per Mortali - "));
    // The light copies are drawn over their black shadows.
    for (QWidget* w : {ui_->lblPresenta_B, ui_->lblNome_B, ui_->lblVersione1_B})
        w->raise();
    // The window is fixed to the form's size first, so the centring below uses its final size.
    // When there is no primary screen, the window is not moved.
    setFixedSize(size());
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

frmAvvio::~frmAvvio() = default;

void frmAvvio::paintEvent(QPaintEvent*)
{
    // A desert dusk: sand below, a darkening sky above.
    QPainter p(this);
    // The gradient runs from the top edge (0) to the bottom edge (height()), with a middle stop at
    // 55% of the height. The 2-pixel frame is inset by one pixel so the whole pen width stays
    // inside the widget.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0x1d, 0x2b, 0x53));
    g.setColorAt(0.55, QColor(0xb5, 0x6a, 0x2c));
    g.setColorAt(1.0, QColor(0xe0, 0xbf, 0x7a));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(0x3a, 0x22, 0x10), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace nolk
