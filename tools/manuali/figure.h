#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace nolk::manuali {

// A picture of one of the program's windows, with its caption.
struct Figura {
    QImage immagine;
    QString didascalia;  // the window's title, as its title bar shows it
};

// Draws the program's windows on a small demo workspace made from the
// template in `cartella`, which becomes the program folder for the run.
class Figure {
public:
    explicit Figure(const QString& cartella);
    // The picture of a window by its class name (frmStanze, frmMob...);
    // a null image for a name the generator does not know.
    Figura figura(const QString& finestra);
    // Every window the generator can draw.
    static QStringList finestre();
};

}  // namespace nolk::manuali
