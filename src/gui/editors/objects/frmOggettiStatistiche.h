#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmOggettiStatistiche;
}

namespace nolk {

class Database;

// The object statistics: every object of the workspace through filters
// and in an order, and the data of one of them, read-only. Nothing here
// writes to the database.
class frmOggettiStatistiche : public QDialog {
    Q_OBJECT
public:
    explicit frmOggettiStatistiche(QWidget* parent = nullptr);
    ~frmOggettiStatistiche() override;

    // Opens the window modally over `padre`.
    static void Apri(QWidget* padre);

public slots:
    void cmdCerca_Click();
    void lstOggetti_Click();

private:
    void svuotaDettaglio();
    void mostra(Database& db, qint64 vnum);

    std::unique_ptr<Ui::frmOggettiStatistiche> ui_;
};

}  // namespace nolk
