#include "editors/testi/scomparso.h"

#include "app/dialoghi.h"
#include "app/editor.h"
#include "app/impostazioni.h"
#include "store/database.h"

#include <QDialog>

namespace nolk {

bool ScriviNellElemento(QDialog* finestra, qint64 vnum, const std::function<bool(Database&)>& scrivi)
{
    try {
        Database db(impostazioni().PercorsoDB);
        if (!scrivi(db)) {
            dialoghi().messaggio(finestra,
                                 QStringLiteral("L'elemento %1 non esiste piu' nel database: e' stato eliminato o ha "
                                                "cambiato vnum.\n\nLe modifiche non sono state salvate.")
                                     .arg(vnum),
                                 QStringLiteral("Attenzione..."), Icona::Avviso);
            finestra->reject();
            return false;
        }
        db.azione(QStringLiteral("Salvato il testo dell'elemento %1").arg(vnum));
        db.commit();
        return true;
    } catch (const std::exception& e) {
        SegnalaErrore(finestra, e);
        return false;
    }
}

}  // namespace nolk
