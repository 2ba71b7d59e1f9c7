/*
 * Wraps Scrivi so that a write whose element has gone is told apart from a database failure. The
 * inner callback records the vanished case; afterwards the builder is warned and the dialog is
 * rejected. The return value is Scrivi's own result.
 */
#include "editors/testi/scomparso.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "editors/comandi.h"
#include "store/database.h"

#include <QDialog>

namespace nolk {

bool ScriviNellElemento(QDialog* finestra, qint64 vnum, const std::function<bool(Database&)>& scrivi)
{
    bool scomparso = false;
    const bool scritto =
        Scrivi(finestra, QStringLiteral("Salvato il testo dell'elemento %1").arg(vnum), [&](Database& db) {
            scomparso = !scrivi(db);
            return !scomparso;
        });
    // Checked only after Scrivi has returned, so the warning and the reject come after Scrivi's
    // own handling.
    if (scomparso) {
        dialoghi().messaggio(finestra,
                             QStringLiteral("L'elemento %1 non esiste piu' nel database: e' stato eliminato o ha "
                                            "cambiato vnum.\n\nLe modifiche non sono state salvate.")
                                 .arg(vnum),
                             QStringLiteral("Attenzione..."), Icona::Avviso);
        finestra->reject();
    }
    return scritto;
}

}  // namespace nolk
