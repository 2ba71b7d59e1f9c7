#include "editors/graficopunti.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

namespace nolk {

namespace {

// How near the pointer must be to a point to name it, in pixels.
constexpr double Vicinanza = 6;

QScatterSeries* Serie(QChart* chart, const QString& nome, const QColor& colore, double dimensione)
{
    auto* s = new QScatterSeries(chart);
    s->setName(nome);
    s->setColor(colore);
    s->setBorderColor(colore.darker(140));
    s->setMarkerSize(dimensione);
    s->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    chart->addSeries(s);
    return s;
}

}  // namespace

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
    mondo_ = Serie(chart, QStringLiteral("Tutte le zone"), QColor(70, 110, 180), 5);
    zona_ = Serie(chart, QStringLiteral("Zona corrente"), QColor(230, 140, 20), 7);
    evidenziati_ = Serie(chart, QStringLiteral("Trovati dalla ricerca"), QColor(200, 20, 40), 9);
    evidenziati_->setColor(Qt::transparent);
    evidenziati_->setBorderColor(QColor(200, 20, 40));
    QPen bordo(QColor(200, 20, 40));
    bordo.setWidthF(2);
    evidenziati_->setPen(bordo);
    asseX_ = new QValueAxis(chart);
    asseY_ = new QValueAxis(chart);
    chart->addAxis(asseX_, Qt::AlignBottom);
    chart->addAxis(asseY_, Qt::AlignLeft);
    for (QScatterSeries* s : {mondo_, zona_, evidenziati_}) {
        s->attachAxis(asseX_);
        s->attachAxis(asseY_);
    }
    vista_ = new QChartView(chart, this);
    vista_->setObjectName(QStringLiteral("grfPunti"));
    vista_->setAccessibleName(QStringLiteral("Grafico"));
    vista_->setFocusPolicy(Qt::NoFocus);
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
    // Some room round the outermost points, so none sits on an axis.
    const double marginX = std::max(1.0, (maxX - minX) * 0.03);
    const double marginY = std::max(1.0, (maxY - minY) * 0.03);
    asseX_->setRange(minX - marginX, maxX + marginX);
    asseY_->setRange(minY - marginY, maxY + marginY);
    asseX_->setTitleText(asseX);
    asseY_->setTitleText(asseY);
    mondo_->replace(mondo);
    zona_->replace(zona);
    riempiEvidenziati();
}

void GraficoPunti::evidenzia(const QSet<qint64>& vnum)
{
    scelti_ = vnum;
    riempiEvidenziati();
}

void GraficoPunti::riempiEvidenziati()
{
    QList<QPointF> e;
    if (!scelti_.isEmpty())
        for (const PuntoGrafico& p : std::as_const(punti_))
            if (scelti_.contains(p.vnum))
                e.append(QPointF(p.x, p.y));
    evidenziati_->replace(e);
}

QPointF GraficoPunti::inPixel(const PuntoGrafico& p) const
{
    const QRectF area = vista_->chart()->plotArea();
    const double x = area.left() + (p.x - asseX_->min()) / (asseX_->max() - asseX_->min()) * area.width();
    const double y = area.bottom() - (p.y - asseY_->min()) / (asseY_->max() - asseY_->min()) * area.height();
    return vista_->mapFromScene(vista_->chart()->mapToScene(QPointF(x, y)));
}

std::optional<qint64> GraficoPunti::puntoIn(QPoint posizione) const
{
    std::optional<qint64> trovato;
    double meglio = Vicinanza * Vicinanza;
    // The zone's points are drawn over the world's: they win a tie.
    for (const PuntoGrafico& p : punti_) {
        const QPointF d = inPixel(p) - QPointF(posizione);
        const double distanza = d.x() * d.x() + d.y() * d.y();
        if (distanza < meglio || (distanza == meglio && p.zona)) {
            meglio = distanza;
            trovato = p.vnum;
        }
    }
    return trovato;
}

std::optional<QPoint> GraficoPunti::posizioneDi(qint64 vnum) const
{
    for (const PuntoGrafico& p : punti_)
        if (p.vnum == vnum)
            return inPixel(p).toPoint();
    return std::nullopt;
}

int GraficoPunti::puntiDellaZona() const
{
    return static_cast<int>(zona_->count());
}

int GraficoPunti::puntiEvidenziati() const
{
    return static_cast<int>(evidenziati_->count());
}

bool GraficoPunti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == vista_->viewport() &&
        (evento->type() == QEvent::MouseMove || evento->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        const std::optional<qint64> vnum = puntoIn(mouse->position().toPoint());
        if (evento->type() == QEvent::MouseButtonRelease) {
            if (vnum && mouse->button() == Qt::LeftButton)
                emit puntoScelto(*vnum);
        } else if (vnum) {
            for (const PuntoGrafico& p : std::as_const(punti_))
                if (p.vnum == *vnum) {
                    const QString testo =
                        QStringLiteral("%1 (%2; %3)").arg(p.nome, QLocale().toString(p.x), QLocale().toString(p.y));
                    punto_->setText(testo);
                    QToolTip::showText(mouse->globalPosition().toPoint(), p.nome, vista_);
                    break;
                }
        } else {
            QToolTip::hideText();
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

bool GraficoPunti::salvaPng(const QString& percorso) const
{
    return vista_->grab().save(percorso, "PNG");
}

void GraficoPunti::cmdEsporta_Click()
{
    const QString proposto = QDir(impostazioni().CartellaDocumenti).filePath(nomeFile_);
    const QString percorso =
        dialoghi().scegliFileDaSalvare(this, QStringLiteral("Esporta il grafico"), proposto,
                                       QStringLiteral("Immagini PNG (*.png)"), QStringLiteral("png"));
    if (percorso.isEmpty())
        return;
    if (!salvaPng(percorso))
        dialoghi().messaggio(this,
                             QStringLiteral("Impossibile scrivere il file:\n") + QDir::toNativeSeparators(percorso),
                             QStringLiteral("Attenzione..."), Icona::Avviso);
}

}  // namespace nolk
