#pragma once

#include "simulation/simulazione.h"

#include <QDialog>
#include <QPointer>
#include <atomic>
#include <memory>

class QChartView;
class QThread;
class QTimer;

namespace Ui {
class frmSimulazione;
}

namespace nolk {

// "Simulazione dei reset": a zone's resets played over a day of play many
// times, with the figures of every mob and object in a table and the count
// over time of the chosen rows in a chart. The runs go on in a thread of
// their own, so the window answers while they run and can stop them.
class frmSimulazione : public QDialog {
    Q_OBJECT
public:
    // `zona`: the zone shown first; the current zone when none.
    explicit frmSimulazione(QWidget* parent = nullptr, std::optional<qint64> zona = std::nullopt);
    ~frmSimulazione() override;

    // Runs the window modally over `padre`, on the current zone or on `zona`.
    static void Apri(QWidget* padre);
    static void Apri(QWidget* padre, qint64 zona);

    // True while runs are going on.
    bool inCorso() const { return thread_ != nullptr; }
    const EsitoSimulazione& esito() const { return esito_; }
    QChartView* grafico() const { return grafico_; }

public slots:
    void cmbZona_Click();
    void cmdSimula_Click();
    void cmdInterrompi_Click();
    void tblRisultati_Click();

    // Closing stops the runs and waits for them.
    void reject() override;

signals:
    // A simulation finished (or was stopped) and its figures are shown.
    void simulazioneFinita();

private:
    void fine();
    void mostraRisultati();
    void aspetta();

    std::unique_ptr<Ui::frmSimulazione> ui_;
    QChartView* grafico_ = nullptr;
    QTimer* orologio_ = nullptr;
    QThread* thread_ = nullptr;
    std::atomic<int> fatte_{0};
    std::atomic<bool> interrompi_{false};
    ResetZona righe_;
    EsitoSimulazione esito_;
    EsitoSimulazione calcolato_;  // written by the thread, read once it ended
    QStringList nomi_;            // the label of each result row
};

}  // namespace nolk
