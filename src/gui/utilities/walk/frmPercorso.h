#pragma once

#include "walk/percorso.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace nolk {

// "Percorri la zona": the zone as a player sees it, drawn as a MUD client
// draws the game (dark background, the sixteen colours, 80 columns), with a
// command line below. What stands in the rooms is the zone's first reset as
// the reset simulator plays it with the seed shown. A line that shows a
// fault carries the zone check's code; a double click on it opens the
// element in its editor window. The window stays open beside the editors.
class frmPercorso : public QDialog {
    Q_OBJECT
public:
    explicit frmPercorso(QWidget* parent = nullptr);
    ~frmPercorso() override;

    // Shows the one walk window (from the Utilità menu) at the room the
    // room editor shows, once stored, or at the first room of the current
    // zone.
    static void Apri(QWidget* padre);
    // The same, starting at `stanza`.
    static void ApriDa(QWidget* padre, qint64 stanza);

    // Runs one command line as if typed (the tests' script).
    void Esegui(const QString& comando);
    QString Trascrizione() const;

private:
    void ricomincia(std::optional<qint64> stanza);
    void stampa(const QList<RigaPercorso>& righe);
    void rigaScelta();
    void copiaPercorso();
    void mostraMappa(qint64 stanza);
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

    std::unique_ptr<Percorso> percorso_;
    // The printed lines, one per text block, for the double click.
    QList<RigaPercorso> righe_;
    QStringList storiaComandi_;
    qsizetype posizioneStoria_ = 0;
    QTextEdit* schermo_ = nullptr;
    QLineEdit* comando_ = nullptr;
    QSpinBox* seme_ = nullptr;
    QPushButton* copia_ = nullptr;
};

}  // namespace nolk
