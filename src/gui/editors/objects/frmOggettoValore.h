#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmOggettoValore;
}

namespace nolk {

// The number picker of the object values: a value that moves by its step
// between a minimum and a maximum and cannot be typed, with a help text.
// The caller reads Valore() after OK and writes it into the value box of
// Posizione().
class frmOggettoValore : public QDialog {
    Q_OBJECT
public:
    explicit frmOggettoValore(QWidget* parent = nullptr);
    ~frmOggettoValore() override;

    // Prepares the picker. A step of 0 becomes 1, a current value outside
    // minimum..maximum becomes the minimum. Always true.
    bool frmValoreSetta(qint64 massimo, qint64 minimo, qint64 attuale, int posizione, qint64 passo);
    void ImpostaAiuto(const QString& aiuto);
    QString Valore() const;
    int Posizione() const { return posizione_; }

private:
    std::unique_ptr<Ui::frmOggettoValore> ui_;
    int posizione_ = 0;
};

}  // namespace nolk
