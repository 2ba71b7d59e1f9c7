/*
 * Paints the room window's small pictures with QPainter onto transparent pixmaps, so no image
 * files are needed. Each exit picture starts from a square canvas LatoFiguraUscita pixels wide and
 * is then scaled to a grid of 16 units, so the shapes are given in the same coordinates whatever
 * the side. ImmaginePorta combines the door and key shapes according to the figure it is given.
 * The indicator badge is a separate fixed 30 by 16 pixel picture with centred text.
 */
#include "editors/rooms/immagini.h"

#include "porte.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace nolk {

namespace {

const QColor Grigio(120, 120, 120);

// Transparent, so only the drawn shape covers the control behind it.
QPixmap tela()
{
    QPixmap p(LatoFiguraUscita, LatoFiguraUscita);
    p.fill(Qt::transparent);
    return p;
}

// The pictures are drawn on a grid of 16 units, whatever their size.
void prepara(QPainter& g)
{
    g.setRenderHint(QPainter::Antialiasing);
    // With LatoFiguraUscita at 20 one unit is 1.25 pixels: the door's 3.5 to 12.5 span becomes
    // about 4.4 to 15.6 pixels.
    g.scale(LatoFiguraUscita / 16.0, LatoFiguraUscita / 16.0);
}

// A door seen from the front; a hidden one is only its dashed outline,
// a ghost of a door.
void disegnaPorta(QPainter& g, bool nascosta)
{
    // Nine by thirteen units, centred across the 16-unit width (3.5 to 12.5).
    const QRectF anta(3.5, 1.5, 9, 13);
    if (nascosta) {
        g.setPen(QPen(QColor(70, 70, 70), 1.3, Qt::DashLine));
        g.setBrush(QColor(170, 170, 170, 150));
    } else {
        g.setPen(QPen(ColoreLegnoScuro, 1));
        g.setBrush(ColoreLegno);
    }
    g.drawRect(anta);
    g.setPen(Qt::NoPen);
    g.setBrush(nascosta ? QColor(70, 70, 70) : ColoreOro);
    g.drawEllipse(QPointF(10.5, 8.5), 1.2, 1.2);
}

// A key lying flat: ring at (x, y), shaft to the right, `scala` 1 for one
// that fills the picture's width.
void disegnaChiave(QPainter& g, double x, double y, double scala)
{
    // save and restore keep the translation and scaling local to the key, so nothing drawn after
    // it is shifted.
    g.save();
    g.translate(x, y);
    g.scale(scala, scala);
    g.setPen(QPen(ColoreOroScuro, 1));
    g.setBrush(ColoreOro);
    g.drawEllipse(QRectF(0, 0, 6, 6));
    g.setPen(QPen(ColoreOroScuro, 2));
    // The shaft runs from the ring's right edge at 6 to 14; the two lines below it are the teeth.
    g.drawLine(QPointF(6, 3), QPointF(14, 3));
    g.drawLine(QPointF(12, 3), QPointF(12, 6.5));
    g.drawLine(QPointF(14, 3), QPointF(14, 6));
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(3, 3), 1.2, 1.2);
    g.restore();
}

}  // namespace

QPixmap ImmaginePorta(FiguraPorta figura)
{
    QPixmap p = tela();
    // The empty canvas is returned without creating a painter.
    if (figura == FiguraPorta::Nessuna)
        return p;
    QPainter g(&p);
    prepara(g);
    switch (figura) {
        case FiguraPorta::Porta:
            disegnaPorta(g, false);
            break;
        case FiguraPorta::Chiave:
            // At scale 1 the key spans 0.5 to 14.5 of the 16 units.
            disegnaChiave(g, 0.5, 4.5, 1.0);
            break;
        case FiguraPorta::Nascosta:
            disegnaPorta(g, true);
            break;
        case FiguraPorta::NascostaChiave:
            disegnaPorta(g, true);
            // At 0.8 the key is about 11.2 units long (3.5 to 14.7) and its ring spans y 10 to
            // 14.8, so it lies over the lower part of the ghost door.
            disegnaChiave(g, 3.5, 10, 0.8);
            break;
        // Unreachable after the early return.
        case FiguraPorta::Nessuna:
            break;
    }
    return p;
}

QPixmap ImmagineWilderness()
{
    QPixmap p = tela();
    QPainter g(&p);
    prepara(g);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(110, 70, 30));
    // The trunk, drawn first so the crown's base edge at 11.5 overlaps its top.
    g.drawRect(QRectF(7, 11, 2, 4));
    QPainterPath chioma;
    chioma.moveTo(8, 0.5);
    chioma.lineTo(14, 11.5);
    chioma.lineTo(2, 11.5);
    chioma.closeSubpath();
    g.setPen(QPen(QColor(20, 90, 20), 1));
    g.setBrush(QColor(40, 150, 40));
    g.drawPath(chioma);
    return p;
}

QPixmap ImmagineDescrizioneUscita()
{
    QPixmap p = tela();
    QPainter g(&p);
    prepara(g);
    g.setPen(QPen(QColor(60, 60, 90), 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(3.5, 1.5, 9, 13));
    g.setPen(QPen(QColor(60, 60, 150), 1));
    for (double y : {4.5, 7.0, 9.5, 12.0})
        g.drawLine(QPointF(5, y), QPointF(11, y));
    return p;
}

QPixmap ImmagineIndicatore(const QString& sigla, bool presente)
{
    // Fixed in pixels and not scaled, unlike the exit pictures.
    QPixmap p(30, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(presente ? QColor(20, 110, 20) : QColor(150, 150, 150), 1));
    g.setBrush(presente ? QColor(50, 160, 50) : QColor(235, 235, 235));
    // The half-pixel inset keeps the one-pixel outline inside the 30 by 16 pixmap.
    g.drawRoundedRect(QRectF(0.5, 0.5, 29, 15), 4, 4);
    QFont f = g.font();
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.setPen(presente ? Qt::white : QColor(140, 140, 140));
    g.drawText(QRectF(0, 0, 30, 16), Qt::AlignCenter, sigla);
    return p;
}

}  // namespace nolk
