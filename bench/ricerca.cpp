// A search through the real "Cerca e sostituisci" window on a large
// workspace: the words typed, Enter, the hits found and the list filled and
// drawn, as the builder waits for it.

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "utilities/search/frmCercaSostituisci.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

using namespace nolk;

// Median time in milliseconds of 11 searches for `cercato` over every zone
// of the workspace at `percorsoDb`, each until the list is drawn; `righe` is
// how many rows the list shows. Needs a QApplication.
double CercaNellaFinestra(const QString& percorsoDb, const QString& cercato, int& righe)
{
    Impostazioni& s = impostazioni();
    const QString percorsoPrima = s.PercorsoDB;
    s.PercorsoDB = percorsoDb;
    dialoghi().attivaModalitaTest();
    std::vector<double> tempi;
    {
        frmCercaSostituisci finestra;
        finestra.findChild<QLineEdit*>(QStringLiteral("txtCerca"))->setText(cercato);
        finestra.show();
        auto* lista = finestra.findChild<QTreeWidget*>(QStringLiteral("lstRisultati"));
        for (int i = 0; i < 11; ++i) {
            QElapsedTimer t;
            t.start();
            finestra.cmdCerca_Click();
            lista->viewport()->repaint();
            tempi.push_back(t.nsecsElapsed() / 1e6);
        }
        righe = lista->topLevelItemCount();
    }
    dialoghi().disattivaModalitaTest();
    s.PercorsoDB = percorsoPrima;
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}
