#pragma once

// The chart page of the two statistics windows: one point per mob or object
// of the world, the current zone's in a second colour and the last search's
// result set marked; hovering a point names it, clicking it asks for it to
// be shown in its editor, and the picture can be saved as PNG.

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QValueAxis;

namespace nolk {

struct PuntoGrafico {
    qint64 vnum = 0;
    double x = 0;
    double y = 0;
    QString nome;       // what hovering shows: "1205 - un lupo"
    bool zona = false;  // of the current zone
};

class GraficoPunti : public QWidget {
    Q_OBJECT
public:
    // `viste`: the entries of the list that chooses what the chart shows;
    // the window answers vistaScelta() with imposta().
    GraficoPunti(const QStringList& viste, const QString& nomeFile, QWidget* parent = nullptr);

    // Draws `punti` with the two axes' titles.
    void imposta(const QList<PuntoGrafico>& punti, const QString& asseX, const QString& asseY);
    // Marks the points of these vnums (the search's result set).
    void evidenzia(const QSet<qint64>& vnum);

    // The point under a position of the chart view, within a few pixels.
    std::optional<qint64> puntoIn(QPoint posizione) const;
    // Where the point of a vnum is drawn in the chart view; nothing when the
    // chart does not hold it.
    std::optional<QPoint> posizioneDi(qint64 vnum) const;
    // Saves the chart as a PNG file; false when it cannot be written.
    bool salvaPng(const QString& percorso) const;

    QChartView* vista() const { return vista_; }
    QComboBox* scelta() const { return scelta_; }
    int numeroPunti() const { return static_cast<int>(punti_.size()); }
    int puntiDellaZona() const;
    int puntiEvidenziati() const;

public slots:
    void cmdEsporta_Click();

signals:
    void vistaScelta(int indice);
    void puntoScelto(qint64 vnum);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    class Strato;
    void riempiEvidenziati();
    QPointF inPixel(const PuntoGrafico& p) const;

    QComboBox* scelta_ = nullptr;
    QPushButton* esporta_ = nullptr;
    QChartView* vista_ = nullptr;
    QLabel* punto_ = nullptr;
    Strato* strato_ = nullptr;
    QValueAxis* asseX_ = nullptr;
    QValueAxis* asseY_ = nullptr;
    QList<PuntoGrafico> punti_;
    QSet<qint64> scelti_;
    QString nomeFile_;
};

}  // namespace nolk
