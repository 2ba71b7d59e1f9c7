/*
 * Draws a zone's map, laid out on a grid of cells, with a QPainter, and saves it as a PNG or SVG
 * file. The layout in `dati.disposizione.celle` gives each room vnum a cell and a level. Rooms and
 * exit targets without a cell are skipped. DisegnaMappa stacks the levels in ascending order, each
 * under its own heading, and moves the painter so that each level's area lands below the one
 * before. DisegnaLivello paints in a fixed order: exit lines and curves, stubs, room boxes over
 * them, then doors and up/down triangles on top. DimensioneMappa and AreaLivello share the same
 * sizes, so the painted picture and the saved image always agree in size.
 */
#include "map/disegno.h"

#include "porte.h"

#include "rooms/uscite.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace nolk {

namespace {

// The outline of a hidden door, as the exits panel draws it.
const QColor GrigioNascosta(70, 70, 70);

// Line colours by where an exit leads: dark for a straight exit, orange for a bent one inside the
// zone, blue for another zone, red for a room that does not exist, green for the wilderness,
// grey-blue for a description only.
const QColor Linea(60, 60, 60);
const QColor Storta(205, 110, 0);
const QColor AltraZona(30, 80, 190);
const QColor Inesistente(200, 30, 30);
const QColor Bosco(40, 140, 40);
const QColor Descrizione(110, 110, 130);
const QColor Fondo(255, 255, 255);
const QColor Scatola(255, 250, 232);
const QColor Bordo(90, 90, 90);
const QColor ScatolaMostrata(212, 230, 255);
const QColor BordoMostrata(25, 85, 200);

// Margine pads each level's area on all four sides; Intestazione is the height of the zone title
// row and of each level heading.
constexpr double Margine = 44;
constexpr double Moncone = 14;  // length of a stub
constexpr double Intestazione = 34;

// The grid step of a direction as a vector; stubs, doors and curve control points scale it to get
// their lengths.
QPointF versore(int direzione)
{
    const Cella p = PassoDirezione(direzione);
    return {double(p.x), double(p.y)};
}

// Copies the painter's current font so only the pixel size and weight change; the size is
// truncated to whole pixels.
QFont carattere(const QPainter& g, double pixel, bool grassetto = false)
{
    QFont f = g.font();
    f.setPixelSize(int(pixel));
    f.setBold(grassetto);
    return f;
}

// Solid arrowhead 9 long and 9 wide, tip at `punta`, pointing away from `da`. Example: punta
// (10,0), da (0,0) gives u (1,0), n (0,1), base (1,0), corners (1,4.5) and (1,-4.5). Two
// coincident points give no direction, so nothing is drawn.
void freccia(QPainter& g, const QPointF& punta, const QPointF& da, const QColor& colore)
{
    const QPointF d = punta - da;
    const double lunghezza = std::hypot(d.x(), d.y());
    if (lunghezza < 0.001)
        return;
    const QPointF u = d / lunghezza;
    const QPointF n(-u.y(), u.x());
    const QPointF base = punta - u * 9;
    QPainterPath p;
    p.moveTo(punta);
    p.lineTo(base + n * 4.5);
    p.lineTo(base - n * 4.5);
    p.closeSubpath();
    g.save();
    g.setPen(Qt::NoPen);
    g.setBrush(colore);
    g.drawPath(p);
    g.restore();
}

// A door across an exit at `centro`, the bar perpendicular to `direzione`:
// wood for a door, a gold knob for one that takes a key, a dashed ghost for
// a hidden one, as the exits panel's pictures draw them.
void porta(QPainter& g, const QPointF& centro, const QPointF& direzione, qint64 flag)
{
    const FiguraPorta figura = FiguraDellaPorta(flag);
    if (figura == FiguraPorta::Nessuna)
        return;
    // The normal to the exit runs along the bar.
    const QPointF n(-direzione.y(), direzione.x());
    const bool nascosta = figura == FiguraPorta::Nascosta || figura == FiguraPorta::NascostaChiave;
    const bool chiave = figura == FiguraPorta::Chiave || figura == FiguraPorta::NascostaChiave;
    g.save();
    QPainterPath barra;
    // The bar is 18 long across the exit and 5 thick along it, centred on `centro`.
    const QPointF a = centro + n * 9 - direzione * 2.5;
    const QPointF b = centro - n * 9 - direzione * 2.5;
    barra.moveTo(a);
    barra.lineTo(b);
    barra.lineTo(b + direzione * 5);
    barra.lineTo(a + direzione * 5);
    barra.closeSubpath();
    if (nascosta) {
        g.setPen(QPen(GrigioNascosta, 1.2, Qt::DashLine));
        g.setBrush(QColor(170, 170, 170, 150));
    } else {
        g.setPen(QPen(ColoreLegnoScuro, 1));
        g.setBrush(ColoreLegno);
    }
    g.drawPath(barra);
    if (chiave) {
        g.setPen(QPen(ColoreOroScuro, 1));
        g.setBrush(ColoreOro);
        // The knob sits 12 along the bar axis, just past the bar's end at 9.
        g.drawEllipse(centro + n * 12, 3.2, 3.2);
    }
    g.restore();
}

// A short stub out of a box for an exit the map has no line for, with the
// mark of where it leads.
void moncone(QPainter& g, const QPointF& da, int direzione, const UscitaMappa& u)
{
    const QPointF d = versore(direzione);
    g.save();
    switch (u.meta) {
        case MetaUscita::Wilderness: {
            // A little tree, the exits panel's mark for the wilderness.
            const QPointF fine = da + d * (Moncone * 0.7);
            g.setPen(QPen(Bosco, 1.6));
            g.drawLine(da, fine);
            const QPointF c = fine + d * 5;
            QPainterPath chioma;
            chioma.moveTo(c + QPointF(0, -6));
            chioma.lineTo(c + QPointF(5, 4));
            chioma.lineTo(c + QPointF(-5, 4));
            chioma.closeSubpath();
            g.setPen(QPen(QColor(20, 90, 20), 1));
            g.setBrush(Bosco);
            g.drawPath(chioma);
            break;
        }
        case MetaUscita::SoloDescrizione: {
            // A sheet of paper: only words lie that way.
            const QPointF fine = da + d * (Moncone * 0.7);
            g.setPen(QPen(Descrizione, 1.4, Qt::DotLine));
            g.drawLine(da, fine);
            const QPointF c = fine + d * 5;
            g.setPen(QPen(Descrizione, 1));
            g.setBrush(Qt::white);
            g.drawRect(QRectF(c - QPointF(3.5, 4.5), QSizeF(7, 9)));
            break;
        }
        // Covers exits to a room of the zone, to another zone, or to no room at all.
        default: {
            // A room of the zone on another level is a bent exit: orange.
            const QColor colore = u.meta == MetaUscita::Inesistente ? Inesistente
                                  : u.meta == MetaUscita::Zona      ? Storta
                                                                    : AltraZona;
            const QPointF fine = da + d * Moncone;
            g.setPen(QPen(colore, 1.6));
            g.drawLine(da, fine);
            freccia(g, fine + d * 4, fine, colore);
            g.setFont(carattere(g, 10, true));
            // The target vnum, with "?" when no such room exists.
            const QString testo =
                QString::number(u.a) + (u.meta == MetaUscita::Inesistente ? QStringLiteral("?") : QString());
            const QFontMetricsF fm(g.font());
            const double w = fm.horizontalAdvance(testo);
            const QPointF punta = fine + d * 6;
            QPointF alto;  // the label's top left
            // Places the label by side: for the top, to the right of the tip and above it; for the
            // bottom, to the right and just below; for the right side, centred over the tip and
            // shifted 4 left; for the left side, centred and shifted 4 right.
            if (direzione == 0)
                alto = punta + QPointF(3, -fm.height());
            else if (direzione == 2)
                alto = punta + QPointF(3, -2);
            else if (direzione == 1)
                alto = punta + QPointF(-w / 2 - 4, -fm.height() - 3);
            else
                alto = punta + QPointF(-w / 2 + 4, -fm.height() - 3);
            g.setPen(colore);
            g.drawText(QRectF(alto, QSizeF(w + 2, fm.height())), Qt::AlignLeft | Qt::AlignVCenter, testo);
            break;
        }
    }
    g.restore();
}

// Up and down: a small triangle in the box's right corner, dark when it
// leads to the room straight above or below, in the stub's colour with
// the target's number otherwise.
void triangolo(QPainter& g, const QRectF& r, const UscitaMappa& u, bool dritta)
{
    // Direction 4 (up) puts the triangle in the top right corner pointing up; any other puts it in
    // the bottom right corner pointing down.
    const bool su = u.direzione == 4;
    const QPointF c = su ? QPointF(r.right() - 9, r.top() + 9) : QPointF(r.right() - 9, r.bottom() - 9);
    QPainterPath t;
    if (su) {
        t.moveTo(c + QPointF(0, -5.5));
        t.lineTo(c + QPointF(5.5, 4));
        t.lineTo(c + QPointF(-5.5, 4));
    } else {
        t.moveTo(c + QPointF(0, 5.5));
        t.lineTo(c + QPointF(5.5, -4));
        t.lineTo(c + QPointF(-5.5, -4));
    }
    t.closeSubpath();
    // An exit inside the zone is dark only when it goes straight up or down; otherwise it takes
    // the bent orange.
    QColor colore = Linea;
    switch (u.meta) {
        case MetaUscita::Zona:
            colore = dritta ? Linea : Storta;
            break;
        case MetaUscita::AltraZona:
            colore = AltraZona;
            break;
        case MetaUscita::Inesistente:
            colore = Inesistente;
            break;
        case MetaUscita::Wilderness:
            colore = Bosco;
            break;
        case MetaUscita::SoloDescrizione:
            colore = Descrizione;
            break;
    }
    g.save();
    // The outline shows the door: wood for a plain door, gold otherwise, dashed when hidden. No
    // door means no outline.
    const FiguraPorta figura = FiguraDellaPorta(u.flagPorta);
    if (figura == FiguraPorta::Nessuna)
        g.setPen(Qt::NoPen);
    else
        g.setPen(QPen(
            figura == FiguraPorta::Porta ? ColoreLegnoScuro : ColoreOro, 1.6,
            figura == FiguraPorta::Nascosta || figura == FiguraPorta::NascostaChiave ? Qt::DashLine : Qt::SolidLine));
    // A description-only exit gets a white triangle; with no door it is outlined in its colour.
    g.setBrush(u.meta == MetaUscita::SoloDescrizione ? QBrush(Qt::white) : QBrush(colore));
    if (u.meta == MetaUscita::SoloDescrizione && figura == FiguraPorta::Nessuna)
        g.setPen(QPen(colore, 1));
    g.drawPath(t);
    // The target number appears only for a bent exit that leads to a room, whether that room
    // exists or not.
    if (!dritta &&
        (u.meta == MetaUscita::Zona || u.meta == MetaUscita::AltraZona || u.meta == MetaUscita::Inesistente)) {
        g.setFont(carattere(g, 9, true));
        g.setPen(colore);
        const QString testo = QString::number(u.a);
        const QFontMetricsF fm(g.font());
        const double w = fm.horizontalAdvance(testo);
        // Right-aligned so the number ends 8 left of the triangle's centre.
        g.drawText(QRectF(c.x() - 8 - w, c.y() - fm.height() / 2, w + 1, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, testo);
    }
    g.restore();
}

// The point of box `r` nearest to `p`, on its border.
QPointF bordoVerso(const QRectF& r, const QPointF& p)
{
    // Scales the offset from the centre to `p` until it reaches the nearer side. Example: a 100x40
    // box centred at 0 and p (100,10) give sx 0.5 and sy 2, so the result is (50,5) on the right
    // side. When `p` is the centre, the centre is returned.
    const QPointF c = r.center();
    const QPointF d = p - c;
    if (std::abs(d.x()) < 0.001 && std::abs(d.y()) < 0.001)
        return c;
    const double sx = std::abs(d.x()) > 0.001 ? (r.width() / 2) / std::abs(d.x()) : 1e9;
    const double sy = std::abs(d.y()) > 0.001 ? (r.height() / 2) / std::abs(d.y()) : 1e9;
    return c + d * std::min(sx, sy);
}

}  // namespace

QPointF CentroCella(int x, int y)
{
    // Cell (0,0) has its centre at half a cell's width and height.
    return {(x + 0.5) * LarghezzaCella, (y + 0.5) * AltezzaCella};
}

QRectF RettangoloStanza(const Cella& c)
{
    const QPointF centro = CentroCella(c.x, c.y);
    return {centro.x() - LarghezzaStanza / 2, centro.y() - AltezzaStanza / 2, LarghezzaStanza, AltezzaStanza};
}

Cella CellaSotto(const QPointF& p, int livello)
{
    // floor, not truncation, keeps negative positions in negative cells: x -0.5 cell widths falls
    // in cell -1, not 0.
    return {int(std::floor(p.x() / LarghezzaCella)), int(std::floor(p.y() / AltezzaCella)), livello};
}

QPointF LatoStanza(const QRectF& r, int direzione)
{
    // 0 to 3 are the midpoints of the top, right, bottom and left sides; any other direction (up,
    // down) uses the centre.
    switch (direzione) {
        case 0:
            return {r.center().x(), r.top()};
        case 1:
            return {r.right(), r.center().y()};
        case 2:
            return {r.center().x(), r.bottom()};
        case 3:
            return {r.left(), r.center().y()};
        default:
            return r.center();
    }
}

// The distinct levels, ascending. An empty layout still yields level 0, so the map has one level
// to draw.
QList<int> LivelliMappa(const DatiMappa& dati)
{
    QList<int> livelli;
    for (const Cella& c : dati.disposizione.celle)
        if (!livelli.contains(c.livello))
            livelli << c.livello;
    std::sort(livelli.begin(), livelli.end());
    if (livelli.isEmpty())
        livelli << 0;
    return livelli;
}

// The bounding box of the level's cells, in pixels, padded by Margine. Example: cells from x -1 to
// 2 give a width of 4 cells plus 88. A level with no cells leaves every bound at 0 and gets the
// area of cell (0,0).
QRectF AreaLivello(const DatiMappa& dati, int livello)
{
    bool trovata = false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Cella& c : dati.disposizione.celle) {
        if (c.livello != livello)
            continue;
        if (!trovata) {
            minX = maxX = c.x;
            minY = maxY = c.y;
            trovata = true;
        }
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const QRectF celle(minX * LarghezzaCella, minY * AltezzaCella, (maxX - minX + 1) * LarghezzaCella,
                       (maxY - minY + 1) * AltezzaCella);
    return celle.adjusted(-Margine, -Margine, Margine, Margine);
}

void DisegnaLivello(QPainter& g, const DatiMappa& dati, int livello, const EvidenzeMappa& evidenze)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    const auto& celle = dati.disposizione.celle;
    // False for a room with no cell in the layout.
    auto suQuestoLivello = [&](qint64 vnum) {
        const auto c = celle.constFind(vnum);
        return c != celle.cend() && c->livello == livello;
    };
    // The first exit of each room and direction, to tell two-way exits.
    QHash<qint64, const UscitaMappa*> perChiave;
    for (const UscitaMappa& u : dati.uscite)
        perChiave.insert(u.da * NumeroDirezioni + u.direzione, &u);
    // The reverse of each direction: 0 with 2, 1 with 3, 4 with 5.
    static const int opposta[] = {2, 3, 0, 1, 5, 4};

    // Lines first, boxes over them, then doors and marks on top.
    for (const UscitaMappa& u : dati.uscite) {
        // First pass: horizontal exits between rooms of the zone, starting from a room on this
        // level.
        if (!suQuestoLivello(u.da) || u.direzione > 3 || u.meta != MetaUscita::Zona)
            continue;
        const Cella a = celle.value(u.da);
        const auto tc = celle.constFind(u.a);
        if (tc == celle.cend())
            continue;
        const Cella b = *tc;
        const Cella passo = PassoDirezione(u.direzione);
        // Straight only when the target is exactly the neighbouring cell that way on the same
        // level; an exit to its own room never counts.
        const bool dritta = u.da != u.a && b.x - a.x == passo.x && b.y - a.y == passo.y && b.livello == a.livello;
        const QRectF ra = RettangoloStanza(a);
        const QPointF p0 = LatoStanza(ra, u.direzione);
        if (dritta) {
            const QPointF p1 = LatoStanza(RettangoloStanza(b), opposta[u.direzione]);
            const UscitaMappa* ritorno = perChiave.value(u.a * NumeroDirezioni + opposta[u.direzione]);
            // A two-way pair is drawn once, from the lower vnum, without an arrow; a one-way exit
            // gets an arrow at its target.
            const bool doppia = ritorno && ritorno->meta == MetaUscita::Zona && ritorno->a == u.da;
            if (doppia && u.da > u.a)
                continue;  // drawn from the other room
            g.setPen(QPen(Linea, 1.6));
            g.drawLine(p0, p1);
            if (!doppia)
                freccia(g, p1, p0, Linea);
            continue;
        }
        // An exit the grid cannot draw straight: a dashed curve out of the
        // right side towards its room, or a stub with its number when the
        // room is on another level.
        if (b.livello != livello) {
            moncone(g, p0, u.direzione, u);
            continue;
        }
        const QRectF rb = RettangoloStanza(b);
        const QPointF d = versore(u.direzione);
        const QPointF c1 = p0 + d * 34;
        // An exit back into its own room loops from its side round to the next side clockwise; any
        // other bent exit aims at the target box's border nearest the first control point.
        const QPointF fine = u.da == u.a ? LatoStanza(ra, (u.direzione + 1) % 4) : bordoVerso(rb, c1);
        const QPointF c2 = u.da == u.a ? fine + versore((u.direzione + 1) % 4) * 34 : fine + (c1 - fine) * 0.3;
        QPainterPath curva;
        curva.moveTo(p0);
        curva.cubicTo(c1, c2, fine);
        g.setPen(QPen(Storta, 1.5, Qt::DashLine));
        g.setBrush(Qt::NoBrush);
        g.drawPath(curva);
        // The arrow follows the curve's last 7%, so it points along the curve, not straight from
        // the start.
        freccia(g, fine, curva.pointAtPercent(0.93), Storta);
    }

    // Second pass: exits to other zones, missing rooms, the wilderness or descriptions get stubs
    // in place of lines.
    for (const UscitaMappa& u : dati.uscite) {
        if (!suQuestoLivello(u.da) || u.direzione > 3 || u.meta == MetaUscita::Zona)
            continue;
        moncone(g, LatoStanza(RettangoloStanza(celle.value(u.da)), u.direzione), u.direzione, u);
    }

    // Room kept at the end of a title's second line for the number a down
    // triangle carries (triangolo draws it there).
    QHash<qint64, double> spazioBasso;
    {
        const QFontMetricsF fm(carattere(g, 9, true));
        for (const UscitaMappa& u : dati.uscite) {
            if (u.direzione != 5 || !suQuestoLivello(u.da) || u.meta == MetaUscita::Wilderness ||
                u.meta == MetaUscita::SoloDescrizione)
                continue;
            const auto tc = celle.constFind(u.a);
            const Cella a = celle.value(u.da);
            if (u.meta == MetaUscita::Zona && tc != celle.cend() && tc->x == a.x && tc->y == a.y &&
                tc->livello == a.livello - 1)
                continue;
            spazioBasso.insert(u.da, fm.horizontalAdvance(QString::number(u.a)) + 4);
        }
    }
    const QFont fontVnum = carattere(g, 11, true);
    const QFont fontTitolo = carattere(g, 10);
    const QFontMetricsF fmTitolo(fontTitolo);
    for (const StanzaMappa& s : dati.stanze) {
        if (!suQuestoLivello(s.vnum))
            continue;
        const QRectF r = RettangoloStanza(celle.value(s.vnum));
        const bool mostrata = evidenze.mostrata == s.vnum;
        g.setPen(mostrata ? QPen(BordoMostrata, 2.6) : QPen(Bordo, 1.2));
        g.setBrush(mostrata ? ScatolaMostrata : Scatola);
        g.drawRoundedRect(r, 6, 6);
        g.setPen(Qt::black);
        g.setFont(fontVnum);
        // The vnum line stops 24 short of the right edge, clear of the up triangle.
        g.drawText(QRectF(r.left() + 6, r.top() + 3, r.width() - 24, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(s.vnum));
        g.setFont(fontTitolo);
        g.setPen(QColor(40, 40, 40));
        // Two lines of the title at most, broken at a blank, the second
        // cut short clear of the down triangle.
        const double larghezza = r.width() - 10;
        const QString titolo = s.titolo.simplified();
        QString prima = titolo;
        QString seconda;
        // Walks back from the last blank until the first line fits. The rest is elided on a second
        // line shortened by 16 for the triangle and by the space its number needs. With no blank
        // that fits, the single line is elided.
        if (fmTitolo.horizontalAdvance(titolo) > larghezza) {
            qsizetype taglio = titolo.lastIndexOf(u' ');
            while (taglio > 0 && fmTitolo.horizontalAdvance(titolo.left(taglio)) > larghezza)
                taglio = titolo.lastIndexOf(u' ', taglio - 1);
            if (taglio > 0) {
                prima = titolo.left(taglio);
                seconda = fmTitolo.elidedText(titolo.mid(taglio + 1), Qt::ElideRight,
                                              larghezza - 16 - spazioBasso.value(s.vnum));
            } else {
                prima = fmTitolo.elidedText(titolo, Qt::ElideRight, larghezza);
            }
        }
        g.drawText(QRectF(r.left() + 5, r.top() + 19, larghezza, 14), Qt::AlignLeft | Qt::AlignVCenter, prima);
        if (!seconda.isEmpty())
            g.drawText(QRectF(r.left() + 5, r.top() + 32, larghezza - 16 - spazioBasso.value(s.vnum), 14),
                       Qt::AlignLeft | Qt::AlignVCenter, seconda);
        if (evidenze.conRilievi.contains(s.vnum)) {
            // A red badge: the zone check has something to say here.
            const QPointF c(r.left() + 1, r.top() + 1);
            g.setPen(QPen(QColor(140, 0, 0), 1));
            g.setBrush(QColor(215, 35, 35));
            g.drawEllipse(c, 7, 7);
            g.setPen(Qt::white);
            g.setFont(carattere(g, 11, true));
            g.drawText(QRectF(c.x() - 7, c.y() - 7, 14, 14), Qt::AlignCenter, QStringLiteral("!"));
        }
    }

    // Last pass, over the boxes: up/down triangles and doors on horizontal exits.
    for (const UscitaMappa& u : dati.uscite) {
        if (!suQuestoLivello(u.da))
            continue;
        const Cella a = celle.value(u.da);
        const QRectF ra = RettangoloStanza(a);
        if (u.direzione > 3) {
            const auto tc = celle.constFind(u.a);
            const Cella passo = PassoDirezione(u.direzione);
            // Straight when the target has the same x and y on the level one step away, as
            // PassoDirezione gives it.
            const bool dritta = u.meta == MetaUscita::Zona && tc != celle.cend() && tc->x == a.x && tc->y == a.y &&
                                tc->livello == a.livello + passo.livello;
            triangolo(g, ra, u, dritta);
            continue;
        }
        const QPointF d = versore(u.direzione);
        // The door sits 7 outside the box side, on the exit line.
        porta(g, LatoStanza(ra, u.direzione) + d * 7, d, u.flagPorta);
    }
    g.restore();
}

QSizeF DimensioneMappa(const DatiMappa& dati)
{
    // Width of the widest level, at least 240; height is the zone title row plus, for each level,
    // a heading and its area.
    double larghezza = 0;
    double altezza = Intestazione;
    for (int livello : LivelliMappa(dati)) {
        const QRectF area = AreaLivello(dati, livello);
        larghezza = std::max(larghezza, area.width());
        altezza += area.height() + Intestazione;
    }
    return {std::max(larghezza, 240.0), altezza};
}

void DisegnaMappa(QPainter& g, const DatiMappa& dati, const EvidenzeMappa& evidenze)
{
    const QSizeF dimensione = DimensioneMappa(dati);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.fillRect(QRectF(QPointF(0, 0), dimensione), Fondo);
    const QList<int> livelli = LivelliMappa(dati);
    g.setPen(Qt::black);
    g.setFont(carattere(g, 16, true));
    g.drawText(QRectF(12, 0, dimensione.width() - 24, Intestazione), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Zona %1").arg(dati.zona));
    double y = Intestazione;
    for (int livello : livelli) {
        const QRectF area = AreaLivello(dati, livello);
        g.setPen(QColor(60, 60, 60));
        g.setFont(carattere(g, 13, true));
        g.drawText(QRectF(12, y, dimensione.width() - 24, Intestazione), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Livello %1").arg(livello));
        y += Intestazione;
        g.save();
        // Moves the painter so the level area's top left lands at (0, y), under its heading.
        g.translate(-area.left(), y - area.top());
        DisegnaLivello(g, dati, livello, evidenze);
        g.restore();
        y += area.height();
    }
    g.restore();
}

std::optional<QString> SalvaMappaPng(const DatiMappa& dati, const EvidenzeMappa& evidenze, const QString& percorso)
{
    const QSize dimensione = DimensioneMappa(dati).toSize();
    // A picture QImage could not hold (a zone of thousands of rooms in one
    // row) is refused rather than written empty.
    if (qint64(dimensione.width()) * dimensione.height() > 400'000'000LL)
        return QStringLiteral("la mappa e' troppo grande per un'immagine PNG (%1 x %2 punti)")
            .arg(dimensione.width())
            .arg(dimensione.height());
    // A null image means the pixel buffer could not be allocated.
    QImage immagine(dimensione, QImage::Format_ARGB32_Premultiplied);
    if (immagine.isNull())
        return QStringLiteral("memoria insufficiente per un'immagine di %1 x %2 punti")
            .arg(dimensione.width())
            .arg(dimensione.height());
    immagine.fill(Fondo);
    {
        QPainter g(&immagine);
        DisegnaMappa(g, dati, evidenze);
    }
    // QSaveFile writes to a temporary file and replaces `percorso` only on commit, so a failure
    // leaves any old file as it was.
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || !immagine.save(&file, "PNG") || !file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("impossibile scrivere il file") : file.errorString();
    return std::nullopt;
}

std::optional<QString> SalvaMappaSvg(const DatiMappa& dati, const EvidenzeMappa& evidenze, const QString& percorso)
{
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QSizeF dimensione = DimensioneMappa(dati);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(dimensione.toSize());
        // A view box the same size as the picture makes one SVG unit one map pixel.
        svg.setViewBox(QRectF(QPointF(0, 0), dimensione));
        svg.setTitle(QStringLiteral("Mappa della zona %1").arg(dati.zona));
        svg.setDescription(QStringLiteral("Nolk Editor"));
        QPainter g;
        // Returning before commit drops the temporary file, so nothing is written at `percorso`.
        if (!g.begin(&svg))
            return QStringLiteral("impossibile disegnare il file SVG");
        DisegnaMappa(g, dati, evidenze);
        g.end();
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

}  // namespace nolk
