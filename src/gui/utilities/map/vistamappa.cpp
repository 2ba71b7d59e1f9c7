/*
 * Shows one map level in a graphics view and turns left-button press, drag and release into
 * builder requests. A single scene item paints the level through DisegnaLivello. A dashed line and
 * a translucent dashed box sit above it at z 2 and are hidden between gestures. A press records
 * the room under it, and also its side unless Shift is held. Moves draw feedback only once the
 * pointer has gone 5 screen pixels. Release decides from the start and end points and emits one of
 * the request signals. Mostra must come first: without data every hit test returns nothing.
 */
#include "utilities/map/vistamappa.h"

#include "map/disegno.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace nolk {

// The whole level as one item, painted by the same code as the exports, so
// the window shows exactly what a PNG or SVG of the map holds.
class ElementoMappa : public QGraphicsItem {
public:
    // Stores what to paint and recomputes the item's box. prepareGeometryChange must come before
    // area_ changes so the scene drops the old bounds; update then repaints. A null dati leaves an
    // empty box, and paint draws nothing for it.
    void imposta(const DatiMappa* dati, int livello, const EvidenzeMappa& evidenze)
    {
        prepareGeometryChange();
        dati_ = dati;
        livello_ = livello;
        evidenze_ = evidenze;
        area_ = dati ? AreaLivello(*dati, livello) : QRectF();
        update();
    }
    QRectF boundingRect() const override { return area_; }
    void paint(QPainter* g, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (!dati_)
            return;
        // The level's box is filled white under the drawing, so the grey view background set in
        // the constructor shows only outside the level.
        g->fillRect(area_, Qt::white);
        DisegnaLivello(*g, *dati_, livello_, evidenze_);
    }

private:
    // Not owned: the same pointer the view keeps, set through Mostra.
    const DatiMappa* dati_ = nullptr;
    int livello_ = 0;
    EvidenzeMappa evidenze_;
    QRectF area_;
};

namespace {

// How far inside or outside a box's border a press takes its side.
constexpr double BandaLato = 9;

}  // namespace

// The scene is parented to the view and owns the items added to it, so all three go with the view.
VistaMappa::VistaMappa(QWidget* parent) : QGraphicsView(parent)
{
    auto* scena = new QGraphicsScene(this);
    setScene(scena);
    elemento_ = new ElementoMappa;
    scena->addItem(elemento_);
    // Drawn at z 2, above the level item at the default z 0, so the feedback is never hidden by
    // the map.
    filo_ = scena->addLine(QLineF(), QPen(QColor(25, 85, 200), 2, Qt::DashLine));
    filo_->setZValue(2);
    filo_->hide();
    fantasma_ = scena->addRect(QRectF(), QPen(QColor(25, 85, 200), 2, Qt::DashLine), QColor(212, 230, 255, 120));
    fantasma_->setZValue(2);
    fantasma_->hide();
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
    setBackgroundBrush(QColor(235, 235, 235));
    // With the anchor under the mouse, the new transform of a wheel zoom keeps the scene point
    // under the pointer in place.
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // Dragging is read by the mouse handlers below, not by the view's rubber band or hand scroll.
    setDragMode(QGraphicsView::NoDrag);
    setFocusPolicy(Qt::StrongFocus);
}

VistaMappa::~VistaMappa() = default;

void VistaMappa::Mostra(const DatiMappa* dati, int livello, const EvidenzeMappa& evidenze)
{
    dati_ = dati;
    livello_ = livello;
    elemento_->imposta(dati, livello, evidenze);
    // The scene rect matches the level's box, so the scroll range spans exactly the drawn level.
    scene()->setSceneRect(elemento_->boundingRect());
}

void VistaMappa::ImpostaZoom(double zoom)
{
    // The requested value is clamped into range first; for example 5 becomes 4.
    zoom = std::clamp(zoom, 0.2, 4.0);
    // An unchanged zoom emits nothing: at 4, a wheel step asks 4.8, which clamps back to 4 and
    // returns here.
    if (std::abs(zoom - zoom_) < 1e-9)
        return;
    zoom_ = zoom;
    // fromScale replaces the whole transform rather than multiplying it, so zoom_ alone defines
    // the scale.
    setTransform(QTransform::fromScale(zoom_, zoom_));
    emit zoomCambiato(zoom_);
}

std::optional<qint64> VistaMappa::StanzaIn(const QPointF& p) const
{
    if (!dati_)
        return std::nullopt;
    // A room matches only when it occupies the cell under p and p lies within its box grown by
    // BandaLato on every side. The rooms are scanned in the map's own order and the first match
    // wins.
    const Cella c = CellaSotto(p, livello_);
    for (auto it = dati_->disposizione.celle.cbegin(); it != dati_->disposizione.celle.cend(); ++it)
        if (*it == c && RettangoloStanza(c).adjusted(-BandaLato, -BandaLato, BandaLato, BandaLato).contains(p))
            return it.key();
    return std::nullopt;
}

std::optional<int> VistaMappa::LatoIn(qint64 vnum, const QPointF& p) const
{
    if (!dati_ || !dati_->disposizione.celle.contains(vnum))
        return std::nullopt;
    const QRectF r = RettangoloStanza(dati_->disposizione.celle.value(vnum));
    // Distances run top, right, bottom, left, giving sides 0 to 3. min_element keeps the first
    // minimum, so a point equally near the top and the right reads as the top. For example, with a
    // top at 100 and p.y at 104 the distance is 4, which is within 9, so side 0.
    const double distanze[4] = {std::abs(p.y() - r.top()), std::abs(p.x() - r.right()), std::abs(p.y() - r.bottom()),
                                std::abs(p.x() - r.left())};
    const int lato = int(std::min_element(distanze, distanze + 4) - distanze);
    if (distanze[lato] > BandaLato)
        return std::nullopt;
    return lato;
}

QPointF VistaMappa::CentroStanza(qint64 vnum) const
{
    // A vnum missing from the map yields the centre of the default Cella's box.
    return dati_ ? RettangoloStanza(dati_->disposizione.celle.value(vnum)).center() : QPointF();
}

QPointF VistaMappa::PuntoDelLato(qint64 vnum, int direzione) const
{
    if (!dati_)
        return {};
    const QRectF r = RettangoloStanza(dati_->disposizione.celle.value(vnum));
    // A little inside the border, where a press finds that side.
    const QPointF verso = CentroStanza(vnum) - LatoStanza(r, direzione);
    // Example: a side point (100, 50) with the centre at (130, 50) gives verso (30, 0) and length
    // 30, so the result is (103, 50). That is 3 units inside the border, within BandaLato, so
    // LatoIn finds the same side.
    const double lunghezza = std::hypot(verso.x(), verso.y());
    // A zero length, with the centre on the side, returns the side point itself and avoids
    // dividing by zero.
    return LatoStanza(r, direzione) + (lunghezza > 0 ? verso / lunghezza * 3 : QPointF());
}

bool VistaMappa::cellaLibera(const Cella& c) const
{
    // Without data no cell counts as free, so no dig or move is ever emitted.
    if (!dati_)
        return false;
    for (const Cella& occupata : dati_->disposizione.celle)
        if (occupata == c)
            return false;
    return true;
}

void VistaMappa::wheelEvent(QWheelEvent* e)
{
    // A wheel notch reports 120, so two notches give 2 steps and a factor of 1.2 squared, 1.44.
    // Fine-grained deltas below 120 divide to 0 and fall through to the base scrolling.
    const int passi = e->angleDelta().y() / 120;
    if (passi == 0) {
        QGraphicsView::wheelEvent(e);
        return;
    }
    ImpostaZoom(zoom_ * std::pow(1.2, passi));
    e->accept();
}

void VistaMappa::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(e);
        return;
    }
    const QPointF p = mapToScene(e->position().toPoint());
    premuta_ = StanzaIn(p);
    // Shift drops the side, so a press on a border still drags the room's body.
    lato_ = premuta_ && !(e->modifiers() & Qt::ShiftModifier) ? LatoIn(*premuta_, p) : std::nullopt;
    inizio_ = p;
    trascinato_ = false;
    // The press is consumed here, and the base view never starts its own handling.
    e->accept();
}

void VistaMappa::mouseMoveEvent(QMouseEvent* e)
{
    // Moves with no room pressed, or with the button already up, go to the base view.
    if (!premuta_ || !(e->buttons() & Qt::LeftButton)) {
        QGraphicsView::mouseMoveEvent(e);
        return;
    }
    const QPointF p = mapToScene(e->position().toPoint());
    // The threshold is in screen pixels: at zoom 0.5 a scene distance of 8 is 4 pixels and is
    // ignored. Once passed, trascinato_ stays set and this test is skipped.
    if (!trascinato_ && QLineF(inizio_, p).length() * zoom_ < 5)
        return;
    trascinato_ = true;
    if (lato_) {
        filo_->setLine(QLineF(LatoStanza(RettangoloStanza(dati_->disposizione.celle.value(*premuta_)), *lato_), p));
        filo_->show();
    } else {
        // The ghost snaps to the whole cell under the pointer instead of following it freely.
        const Cella c = CellaSotto(p, livello_);
        fantasma_->setRect(RettangoloStanza(c));
        fantasma_->show();
    }
    e->accept();
}

void VistaMappa::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !premuta_) {
        QGraphicsView::mouseReleaseEvent(e);
        return;
    }
    const QPointF p = mapToScene(e->position().toPoint());
    // These values are copied before finisciTrascinamento clears the gesture state they come from.
    const qint64 da = *premuta_;
    const std::optional<int> lato = lato_;
    const Cella partenza = dati_->disposizione.celle.value(da);
    const Cella arrivo = CellaSotto(p, livello_);
    // The feedback items are hidden before any signal goes out.
    finisciTrascinamento();
    e->accept();
    // The decision is taken on the two ends alone, so a gesture reads the
    // same however many moves the system reported in between.
    if (arrivo == partenza) {
        // Releasing in the start cell selects the room only if the point still hits it, not in the
        // cell's area outside its grown box.
        if (StanzaIn(p) == da)
            emit stanzaScelta(da);
        return;
    }
    const std::optional<qint64> bersaglio = StanzaIn(p);
    // A side drag links when it ends on a room and digs when it ends on a free cell; on any other
    // cell it does nothing.
    if (lato) {
        if (bersaglio)
            emit collegaRichiesto(da, *lato, *bersaglio);
        else if (cellaLibera(arrivo))
            emit scavaRichiesto(da, *lato, arrivo);
        return;
    }
    // A body drag moves only into a free cell; dropping onto another room's cell emits nothing.
    if (cellaLibera(arrivo))
        emit spostaRichiesto(da, arrivo);
}

void VistaMappa::finisciTrascinamento()
{
    premuta_.reset();
    lato_.reset();
    trascinato_ = false;
    filo_->hide();
    fantasma_->hide();
}

}  // namespace nolk
