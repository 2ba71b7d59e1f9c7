#pragma once

#include "objects/statistiche.h"

#include <QDialog>
#include <QSet>
#include <memory>
#include <optional>

namespace Ui {
class frmOggettiStatistiche;
}

namespace nolk {

class Database;
class GraficoPunti;

// The object statistics: every object of the workspace through filters
// and in an order, and the data of one of them, read-only. Nothing here
// writes to the database. Its chart page sets the weapons by level against
// damage and the armours against armour class, marking the current zone's
// and those the search found.
class frmOggettiStatistiche : public QDialog {
    Q_OBJECT
public:
    explicit frmOggettiStatistiche(QWidget* parent = nullptr);
    ~frmOggettiStatistiche() override;

    // Opens the window modally over `padre`.
    static void Apri(QWidget* padre);

    GraficoPunti* grafico() const { return grafico_; }

public slots:
    void cmdCerca_Click();
    void lstOggetti_Click();
    // Fills the chart with the kind chosen in its list.
    void mostraGrafico();
    // Shows the object in the object editor, leaving the statistics.
    void apriOggetto(qint64 vnum);

private:
    void svuotaDettaglio();
    void mostra(Database& db, qint64 vnum);

    std::unique_ptr<Ui::frmOggettiStatistiche> ui_;
    GraficoPunti* grafico_ = nullptr;
    std::optional<QList<PuntoOggetto>> punti_;
    QSet<qint64> trovati_;
};

}  // namespace nolk
