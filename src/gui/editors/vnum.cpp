#include "editors/vnum.h"

#include "app/dialoghi.h"
#include "app/impostazioni.h"
#include "editors/finestra.h"
#include "store/database.h"

namespace nolk {

std::optional<EsitoCambioVnum> ChiediCambioVnum(QWidget* finestra, qint64 attuale,
                                                const std::function<EsitoCambioVnum(qint64)>& cambia)
{
    return ChiediCambioVnum(finestra, attuale,
                            {QStringLiteral("Inserisci il vnum nuovo."), QStringLiteral("Cambia il vnum attuale"),
                             QStringLiteral("Operazione non consentita. E' stato scelto un vnum già utilizzato.")},
                            cambia);
}

std::optional<EsitoCambioVnum> ChiediCambioVnum(QWidget* finestra, std::optional<qint64> attuale,
                                                const TestiCambioVnum& testi,
                                                const std::function<EsitoCambioVnum(qint64)>& cambia)
{
    const QString risposta =
        dialoghi().chiediTesto(finestra, testi.domanda, testi.titolo, attuale ? QString::number(*attuale) : QString());
    const std::optional<qint64> nuovo = VnumDigitato(risposta);
    if (!nuovo || nuovo == attuale)
        return std::nullopt;
    const EsitoCambioVnum esito = cambia(*nuovo);
    switch (esito) {
        case EsitoCambioVnum::FuoriRange:
            dialoghi().messaggio(
                finestra,
                QStringLiteral("Operazione non consentita. E' stato scelto un vnum fuori dal range della zona!"),
                QStringLiteral("Attenzione..."), Icona::Errore);
            break;
        case EsitoCambioVnum::GiaUsato:
            dialoghi().messaggio(finestra, testi.giaUsato, QStringLiteral("Attenzione..."), Icona::Errore);
            break;
        case EsitoCambioVnum::Cambiato:
        case EsitoCambioVnum::Scomparso:
            break;
    }
    return esito;
}

std::optional<CambioVnum> CambiaVnumNelDatabase(QWidget* finestra, qint64 attuale,
                                                const std::function<EsitoCambioVnum(Database&, qint64)>& cambia)
{
    qint64 provato = attuale;
    const std::optional<EsitoCambioVnum> esito = ChiediCambioVnum(finestra, attuale, [&](qint64 n) {
        provato = n;
        Database db(impostazioni().PercorsoDB);
        const auto* editor = qobject_cast<FinestraEditor*>(finestra);
        db.azione(QStringLiteral("Cambiato il vnum %1 in %2").arg(attuale).arg(n) +
                  (editor ? QStringLiteral(" (%1)").arg(editor->NomeElemento()) : QString()));
        const EsitoCambioVnum e = cambia(db, n);
        if (e == EsitoCambioVnum::Cambiato)
            db.commit();
        return e;
    });
    if (!esito)
        return std::nullopt;
    return CambioVnum{*esito, provato};
}

}  // namespace nolk
