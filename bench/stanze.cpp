// Browsing in the room editor on a large workspace: the ">" button, the
// action a builder repeats most. It stores the room on screen, reads the
// next one with its exits, extra descriptions, loads and the room list of
// its zone, and fills every control and the exits panel, all through the
// real window on the offscreen platform.

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/rooms/frmStanze.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

using namespace nolk;

// Median time in milliseconds of "show the next room" over 50 presses of
// ">" in zone `zona` of the workspace at `percorsoDb`; the walk starts again
// from the zone's first room whenever it reaches the last. Needs a
// QApplication.
double MostraStanzaSuccessiva(const QString& percorsoDb, qint64 zona)
{
    constexpr int volte = 50;
    Impostazioni& s = impostazioni();
    const QString percorsoPrima = s.PercorsoDB;
    s.PercorsoDB = percorsoDb;
    s.ZonaCorrente = zona;
    // Nothing here should ask anything; if it did, the benchmark must not
    // wait for a human.
    dialoghi().attivaModalitaTest();

    std::vector<double> tempi;
    {
        frmStanze finestra;
        finestra.show();
        auto* successiva = finestra.findChild<QAbstractButton*>(QStringLiteral("CmdNext"));
        const qint64 primaStanza = zona * 100;
        finestra.LeggiStanza(primaStanza);
        for (int i = 0; i < volte; ++i) {
            const std::optional<qint64> prima = finestra.VnumMostrato();
            QElapsedTimer t;
            t.start();
            successiva->click();
            tempi.push_back(t.nsecsElapsed() / 1e6);
            if (finestra.VnumMostrato() == prima)
                finestra.LeggiStanza(primaStanza);
        }
    }
    dialoghi().disattivaModalitaTest();
    s.PercorsoDB = percorsoPrima;
    std::sort(tempi.begin(), tempi.end());
    return tempi.empty() ? 0 : tempi[tempi.size() / 2];
}
