/*
 * Builds a chart page: a combo that chooses the view, an export button, a QChart with two value
 * axes, and a label under the chart. The points are drawn by a Strato item laid over the plot
 * area, not by the chart's series; the three empty series exist only to give the legend its
 * entries. imposta fills the world and zone sets and fits the axes, and evidenzia marks a set of
 * vnums as a third set drawn beneath them. An event filter on the viewport turns the mouse
 * position into the nearest point's vnum for the hover text and for the puntoScelto signal.
 */
#include "editors/graficopunti.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGraphicsItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <cmath>

namespace nolk {

namespace {

// How near the pointer must be to a point to name it, in pixels.
constexpr double Vicinanza = 6;

// The three sets of points: the search's results are drawn first, larger,
// so that they ring the points drawn over them.
enum Gruppo { Evidenziati, Mondo, Zona, NumeroGruppi };
// The legend name, the colour and the marker diameter in pixels of one set of points.
struct Aspetto {
    const char* nome;
    QRgb colore;
    double dimensione;
};
// Indexed by Gruppo. Evidenziati comes first, so paint stamps its 10-pixel markers before the 5-
// and 7-pixel markers that sit over them.
constexpr Aspetto Aspetti[NumeroGruppi] = {
    {"Trovati dalla ricerca", qRgb(210, 20, 40), 10},
    {"Tutte le zone", qRgb(70, 110, 180), 5},
    {"Zona corrente", qRgb(240, 150, 0), 7},
};

}  // namespace

// The points themselves, as one item over the plot area that draws each set
// with a single call: a scatter series makes a graphics item of every point,
// which for ten thousand points takes seconds to build and draw. The three
// empty scatter series only give the legend its entries.
class GraficoPunti::Strato : public QGraphicsItem {
public:
    // The item is a child of the chart, so its coordinates are the chart's. That lets it use
    // plotArea() directly for both clipping and positions.
    Strato(QChart* chart, const QValueAxis* x, const QValueAxis* y) : QGraphicsItem(chart), chart_(chart), x_(x), y_(y)
    {
        // Stacks the points above sibling chart items that have a lower z value.
        setZValue(10);
    }

    // Eight pixels beyond the plot area cover half of the largest marker, whose pixmap side is 12,
    // so points on the edge are repainted whole.
    QRectF boundingRect() const override { return chart_->plotArea().adjusted(-8, -8, 8, 8); }

    // Maps axis values linearly into the plot area, with y measured up from the bottom. Example: x
    // axis 0..100, plot left 50, width 400; the value 25 gives 50 + 25/100·400 = 150. An empty
    // range divides by 1 instead of by 0.
    QPointF posizione(QPointF valore) const
    {
        const QRectF a = chart_->plotArea();
        const double larghezza = x_->max() - x_->min();
        const double altezza = y_->max() - y_->min();
        return {a.left() + (valore.x() - x_->min()) / (larghezza > 0 ? larghezza : 1) * a.width(),
                a.bottom() - (valore.y() - y_->min()) / (altezza > 0 ? altezza : 1) * a.height()};
    }

    void paint(QPainter* pittore, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        pittore->setClipRect(chart_->plotArea());
        // The markers are rendered at the device's pixel ratio so that they stay sharp on
        // high-density screens. Without a device the ratio is 1.
        const qreal rapporto = pittore->device() ? pittore->device()->devicePixelRatioF() : 1;
        for (int g = 0; g < NumeroGruppi; ++g) {
            // One antialiased marker per set, stamped at every point: ten
            // thousand round points drawn one by one with a wide pen take
            // five times as long.
            const double d = Aspetti[g].dimensione;
            // A marker is rebuilt only when it is missing or was made for another pixel ratio;
            // otherwise the cached pixmap is stamped again.
            if (marcatori_[g].isNull() || marcatori_[g].devicePixelRatio() != rapporto) {
                // The side is the diameter rounded up plus one pixel on each side, and the ellipse
                // starts at (1,1). For example, 7 gives a side of 9 and 10 gives 12.
                const int lato = static_cast<int>(std::ceil(d)) + 2;
                QPixmap m(QSize(lato, lato) * rapporto);
                m.setDevicePixelRatio(rapporto);
                m.fill(Qt::transparent);
                QPainter p(&m);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(Aspetti[g].colore));
                p.drawEllipse(QRectF(1, 1, d, d));
                marcatori_[g] = m;
            }
            // Half the pixmap side, so the marker's centre lands on the point: for the diameter 7
            // it is 3.5 + 1 = 4.5.
            const QPointF centro(std::ceil(d) / 2 + 1, std::ceil(d) / 2 + 1);
            for (const QPointF& v : std::as_const(gruppi[g]))
                pittore->drawPixmap(posizione(v) - centro, marcatori_[g]);
        }
    }

    // Call after changing gruppi or when the plot area moves.
    void aggiorna()
    {
        // boundingRect follows the plot area, so the scene must be told before the area it caches
        // becomes stale.
        prepareGeometryChange();
        update();
    }

    // Filled by GraficoPunti in chart-value coordinates; paint reads it on each repaint.
    std::array<QList<QPointF>, NumeroGruppi> gruppi;

private:
    QChart* chart_;
    const QValueAxis* x_;
    const QValueAxis* y_;
    std::array<QPixmap, NumeroGruppi> marcatori_;
};

// nomeFile_ is only the file name proposed by the export dialog.
GraficoPunti::GraficoPunti(const QStringList& viste, const QString& nomeFile, QWidget* parent)
    : QWidget(parent), nomeFile_(nomeFile)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* riga = new QHBoxLayout();
    auto* etichetta = new QLabel(QStringLiteral("&Mostra:"), this);
    scelta_ = new QComboBox(this);
    scelta_->setObjectName(QStringLiteral("cmbGrafico"));
    scelta_->addItems(viste);
    etichetta->setBuddy(scelta_);
    esporta_ = new QPushButton(QStringLiteral("Esporta &PNG..."), this);
    esporta_->setObjectName(QStringLiteral("cmdEsportaGrafico"));
    esporta_->setAutoDefault(false);
    riga->addWidget(etichetta);
    riga->addWidget(scelta_, 1);
    riga->addWidget(esporta_);
    layout->addLayout(riga);

    auto* chart = new QChart();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Drawing 10,000 points with animations would take seconds.
    chart->setAnimationOptions(QChart::NoAnimation);
    asseX_ = new QValueAxis(chart);
    asseY_ = new QValueAxis(chart);
    chart->addAxis(asseX_, Qt::AlignBottom);
    chart->addAxis(asseY_, Qt::AlignLeft);
    // The series are added in the order world, zone, search, unlike the drawing order, and they
    // stay empty.
    for (const Aspetto& a : {Aspetti[Mondo], Aspetti[Zona], Aspetti[Evidenziati]}) {
        auto* s = new QScatterSeries(chart);
        s->setName(QString::fromLatin1(a.nome));
        s->setColor(QColor(a.colore));
        s->setBorderColor(QColor(a.colore));
        // With no points in the series, this size only shows in the legend's markers.
        s->setMarkerSize(8);
        chart->addSeries(s);
        s->attachAxis(asseX_);
        s->attachAxis(asseY_);
    }
    strato_ = new Strato(chart, asseX_, asseY_);
    // Every point's pixel position depends on the plot area, so a resize or a change of axis range
    // repaints the layer.
    connect(chart, &QChart::plotAreaChanged, this, [this] { strato_->aggiorna(); });
    vista_ = new QChartView(chart, this);
    vista_->setObjectName(QStringLiteral("grfPunti"));
    vista_->setAccessibleName(QStringLiteral("Grafico"));
    vista_->setFocusPolicy(Qt::NoFocus);
    // Tracking on the viewport lets mouse moves reach the event filter even with no button
    // pressed.
    vista_->setMouseTracking(true);
    vista_->viewport()->setMouseTracking(true);
    vista_->viewport()->installEventFilter(this);
    layout->addWidget(vista_, 1);
    punto_ = new QLabel(this);
    punto_->setObjectName(QStringLiteral("lblPunto"));
    punto_->setText(QStringLiteral("Passa sopra un punto per leggerne il nome; un clic lo apre nel suo editor."));
    layout->addWidget(punto_);

    connect(scelta_, &QComboBox::currentIndexChanged, this, &GraficoPunti::vistaScelta);
    connect(esporta_, &QPushButton::clicked, this, &GraficoPunti::cmdEsporta_Click);
}

void GraficoPunti::imposta(const QList<PuntoGrafico>& punti, const QString& asseX, const QString& asseY)
{
    punti_ = punti;
    QList<QPointF> mondo, zona;
    mondo.reserve(punti.size());
    // These bounds matter only with no points, where the axes come out as 0..10 and 0..1. The
    // first point replaces all four (primo).
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    bool primo = true;
    for (const PuntoGrafico& p : punti) {
        (p.zona ? zona : mondo).append(QPointF(p.x, p.y));
        minX = primo ? p.x : std::min(minX, p.x);
        maxX = primo ? p.x : std::max(maxX, p.x);
        minY = primo ? p.y : std::min(minY, p.y);
        maxY = primo ? p.y : std::max(maxY, p.y);
        primo = false;
    }
    // Levels are whole numbers, ticked every ten with room on each side.
    // The figure gets round numbers at its ticks, and no decimals when it
    // is large.
    const double da = std::floor(std::min(0.0, minX) / 10) * 10;
    // Example: x from 3 to 47 gives da = 0 (the lower end never rises above 0) and a =
    // ceil(48/10)·10 = 50, so the ticks are 0, 10, … 50. The +1 moves a maximum that already sits
    // on a multiple of ten one step out: 50 gives 60.
    const double a = std::ceil((maxX + 1) / 10) * 10;
    asseX_->setRange(da, a);
    // One tick every ten, kept between 2 and 12. A range of 0..200 would need 21 ticks and gets
    // 12.
    asseX_->setTickCount(std::clamp(static_cast<int>((a - da) / 10) + 1, 2, 12));
    asseX_->setLabelFormat(QStringLiteral("%.0f"));
    // If every y is equal, the range becomes min..min+1 so that it is never empty before the nice
    // numbers widen it.
    asseY_->setRange(minY, maxY > minY ? maxY : minY + 1);
    asseY_->applyNiceNumbers();
    // Wide ranges show whole numbers. Narrower ones use %g, which keeps the decimals that a small
    // range needs.
    asseY_->setLabelFormat(asseY_->max() - asseY_->min() >= 100 ? QStringLiteral("%.0f") : QStringLiteral("%g"));
    asseX_->setTitleText(asseX);
    asseY_->setTitleText(asseY);
    strato_->gruppi[Mondo] = mondo;
    strato_->gruppi[Zona] = zona;
    // The highlighted set is rebuilt from the new points with the kept vnums, so a search's result
    // set survives a change of view.
    riempiEvidenziati();
}

void GraficoPunti::evidenzia(const QSet<qint64>& vnum)
{
    // Only the vnums are kept; their positions are looked up in whatever points are shown now.
    scelti_ = vnum;
    riempiEvidenziati();
}

void GraficoPunti::riempiEvidenziati()
{
    QList<QPointF> e;
    // An empty set skips the scan and clears the highlighted set.
    if (!scelti_.isEmpty())
        for (const PuntoGrafico& p : std::as_const(punti_))
            if (scelti_.contains(p.vnum))
                e.append(QPointF(p.x, p.y));
    strato_->gruppi[Evidenziati] = e;
    strato_->aggiorna();
}

QPointF GraficoPunti::inPixel(const PuntoGrafico& p) const
{
    // Chains three mappings: chart value to chart coordinates (through Strato), then to scene
    // coordinates, then to viewport pixels. The result is the pixel where the point is drawn.
    return vista_->mapFromScene(vista_->chart()->mapToScene(strato_->posizione(QPointF(p.x, p.y))));
}

std::optional<qint64> GraficoPunti::puntoIn(QPoint posizione) const
{
    std::optional<qint64> trovato;
    // Squared distances avoid a square root. Starting at 6² means only points closer than 6 pixels
    // can be found; none gives an empty result.
    double meglio = Vicinanza * Vicinanza;
    // The zone's points are drawn over the world's: they win a tie.
    for (const PuntoGrafico& p : punti_) {
        const QPointF d = inPixel(p) - QPointF(posizione);
        const double distanza = d.x() * d.x() + d.y() * d.y();
        // On an exact tie a zone point replaces an earlier point. Otherwise the first point found
        // keeps its place.
        if (distanza < meglio || (distanza == meglio && p.zona)) {
            meglio = distanza;
            trovato = p.vnum;
        }
    }
    return trovato;
}

std::optional<QPoint> GraficoPunti::posizioneDi(qint64 vnum) const
{
    // The first point with the vnum wins, and its position is rounded to whole pixels.
    for (const PuntoGrafico& p : punti_)
        if (p.vnum == vnum)
            return inPixel(p).toPoint();
    return std::nullopt;
}

int GraficoPunti::puntiDellaZona() const
{
    return static_cast<int>(strato_->gruppi[Zona].size());
}

int GraficoPunti::puntiEvidenziati() const
{
    return static_cast<int>(strato_->gruppi[Evidenziati].size());
}

bool GraficoPunti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == vista_->viewport() &&
        (evento->type() == QEvent::MouseMove || evento->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        const std::optional<qint64> vnum = puntoIn(mouse->position().toPoint());
        if (evento->type() == QEvent::MouseButtonRelease) {
            // A release counts only with the left button and over a point. A release elsewhere
            // does nothing.
            if (vnum && mouse->button() == Qt::LeftButton)
                emit puntoScelto(*vnum);
        } else if (vnum) {
            // The label gets the name with both coordinates in the user's locale, and the tooltip
            // gets the name alone.
            for (const PuntoGrafico& p : std::as_const(punti_))
                if (p.vnum == *vnum) {
                    const QString testo =
                        QStringLiteral("%1 (%2; %3)").arg(p.nome, QLocale().toString(p.x), QLocale().toString(p.y));
                    punto_->setText(testo);
                    QToolTip::showText(mouse->globalPosition().toPoint(), p.nome, vista_);
                    break;
                }
        } else {
            // Moving off every point hides the tooltip, while the label keeps the last point's
            // text.
            QToolTip::hideText();
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

bool GraficoPunti::salvaPng(const QString& percorso) const
{
    // Grabs the chart view as it is on screen, axes and legend included. The result is whatever
    // QPixmap::save returns.
    return vista_->grab().save(percorso, "PNG");
}

void GraficoPunti::cmdEsporta_Click()
{
    // The proposed path is the configured documents folder joined with the file name given at
    // construction.
    const QString proposto = QDir(impostazioni().CartellaDocumenti).filePath(nomeFile_);
    const QString percorso =
        dialoghi().scegliFileDaSalvare(this, QStringLiteral("Esporta il grafico"), proposto,
                                       QStringLiteral("Immagini PNG (*.png)"), QStringLiteral("png"));
    // An empty path means the builder cancelled the dialog.
    if (percorso.isEmpty())
        return;
    if (!salvaPng(percorso))
        dialoghi().messaggio(this,
                             QStringLiteral("Impossibile scrivere il file:\n") + QDir::toNativeSeparators(percorso),
                             QStringLiteral("Attenzione..."), Icona::Avviso);
}

}  // namespace nolk
