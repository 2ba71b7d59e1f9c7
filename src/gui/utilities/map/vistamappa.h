#pragma once

// The view of the zone map: one level drawn by the map's own drawing code,
// zoomed with the wheel, and the builder's gestures on it turned into
// requests the window carries out (show a room, dig, link, move).

#include "map/mappa.h"

#include <QGraphicsView>
#include <optional>

class QGraphicsLineItem;
class QGraphicsRectItem;

namespace nolk {

class ElementoMappa;
struct EvidenzeMappa;

class VistaMappa : public QGraphicsView {
    Q_OBJECT
public:
    explicit VistaMappa(QWidget* parent = nullptr);
    ~VistaMappa() override;

    // Shows level `livello` of `dati` (which must outlive the view's use of
    // it, or be replaced by another call).
    void Mostra(const DatiMappa* dati, int livello, const EvidenzeMappa& evidenze);
    int Livello() const { return livello_; }

    // The zoom, 1 for the drawing's own size; between 0.2 and 4.
    void ImpostaZoom(double zoom);
    double Zoom() const { return zoom_; }

    // The room whose box holds the scene point `p` on the shown level.
    std::optional<qint64> StanzaIn(const QPointF& p) const;
    // The side of that room's box near `p` (0 to 3), when `p` lies on the
    // box's border band: the handle a dig or a link starts from.
    std::optional<int> LatoIn(qint64 vnum, const QPointF& p) const;
    // The scene point at the middle of a room's box, and of one of its
    // sides: where a test or the keyboard starts a gesture.
    QPointF CentroStanza(qint64 vnum) const;
    QPointF PuntoDelLato(qint64 vnum, int direzione) const;

signals:
    void stanzaScelta(qint64 vnum);
    // A drag from side `direzione` of room `da` that ended on an empty cell.
    void scavaRichiesto(qint64 da, int direzione, nolk::Cella cella);
    // A drag from a side that ended on room `a`.
    void collegaRichiesto(qint64 da, int direzione, qint64 a);
    // A drag of a room's body that ended on an empty cell.
    void spostaRichiesto(qint64 vnum, nolk::Cella cella);
    void zoomCambiato(double zoom);

protected:
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void finisciTrascinamento();
    bool cellaLibera(const Cella& c) const;

    const DatiMappa* dati_ = nullptr;
    int livello_ = 0;
    double zoom_ = 1;
    ElementoMappa* elemento_ = nullptr;
    QGraphicsLineItem* filo_ = nullptr;      // the line a dig or link drags
    QGraphicsRectItem* fantasma_ = nullptr;  // the box a move drags
    // The gesture under way: the room pressed, and the side when the press
    // was on its border.
    std::optional<qint64> premuta_;
    std::optional<int> lato_;
    QPointF inizio_;
    bool trascinato_ = false;
};

}  // namespace nolk
