#pragma once

#include "mobs/mob.h"

#include <QDialog>
#include <QSet>
#include <memory>

namespace Ui {
class frmMobStatistiche;
}

namespace nolk {

class GraficoPunti;

// The mob statistics: a read-only search over the mobs of every zone, by
// race, class, level, alignment, attacks and flags, in a chosen order, with
// the values of the mob clicked in the results. Its chart page sets every
// mob of the world by level against hit points, damage per round or
// experience, marking the current zone's mobs and those the search found.
class frmMobStatistiche : public QDialog {
    Q_OBJECT
public:
    explicit frmMobStatistiche(QWidget* parent = nullptr);
    ~frmMobStatistiche() override;

    // Runs the screen modally through the dialog service.
    static void Apri(QWidget* padre);

    GraficoPunti* grafico() const { return grafico_; }

public slots:
    void CmdQuery_Click();
    void lstMob_Click();
    // Fills the chart with the figure chosen in its list, reading the mobs
    // the first time.
    void mostraGrafico();
    // Shows the mob in the mob editor, leaving the statistics.
    void apriMob(qint64 vnum);

private:
    void svuotaDettaglio();

    std::unique_ptr<Ui::frmMobStatistiche> ui_;
    GraficoPunti* grafico_ = nullptr;
    std::optional<QList<PuntoMob>> punti_;
    QSet<qint64> trovati_;
};

}  // namespace nolk
