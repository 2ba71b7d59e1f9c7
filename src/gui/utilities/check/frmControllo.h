#pragma once

#include "check/controllo.h"

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

class QThread;
class QTreeWidgetItem;

namespace Ui {
class frmControllo;
}

namespace nolk {

// "Controllo dell'area": the findings of the zone check for one zone or for
// all, grouped by gravity with their counts, filtered by code; on request
// ("Ortografia") the words the Italian dictionary does not know too. A finding
// opens its element in its editor window; the findings with a repair are
// repaired, each as an action of its own. The window stays open beside the
// editor windows while the builder works through the list: the check runs
// off the window's thread with a read-only handle of its own, so a whole
// world never freezes it.
class frmControllo : public QDialog {
    Q_OBJECT
public:
    explicit frmControllo(QWidget* parent = nullptr);
    ~frmControllo() override;

    // Shows the one window of the program (creating it the first time) on
    // the current zone and checks it again.
    static void Apri(QWidget* padre);
    // The window Apri shows, when it exists.
    static frmControllo* Aperta();

    // Checks the chosen zone (or every zone) again; the findings show when
    // the check is done. A check already running is left to finish first.
    void Ricontrolla();
    // True while a check runs.
    bool inCorso() const { return inCorso_; }
    // The findings shown, after the code filter, in the order shown.
    QList<Rilievo> rilieviMostrati() const;
    // Chooses the zone to check (none: every zone) without checking.
    void scegliZona(std::optional<qint64> zona);

public slots:
    void cmdRicontrolla_Click();
    void cmdCorreggi_Click();
    void cmdApri_Click();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void riempiZone();
    void mostra();
    void aggiornaComandi();
    void apri(QTreeWidgetItem* voce);
    const Rilievo* rilievo(const QTreeWidgetItem* voce) const;
    std::optional<qint64> zonaScelta() const;

    std::unique_ptr<Ui::frmControllo> ui_;
    QList<Rilievo> rilievi_;
    QThread* lavoro_ = nullptr;  // the check running, if any
    bool inCorso_ = false;
    bool ricontrollaDopo_ = false;
    QString errore_;
};

}  // namespace nolk
