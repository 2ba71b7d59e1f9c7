/*
 * Asks for a new vnum, hands it to an attempt supplied by the caller, and reports the attempt's
 * refusals. The short ChiediCambioVnum gives the standard texts to the full one.
 * CambiaVnumNelDatabase runs the attempt as a ScriviAzione and also returns the vnum that was
 * tried.
 */
#include "editors/vnum.h"

#include "app/dialoghi.h"
#include "editors/comandi.h"
#include "editors/finestra.h"
#include "store/database.h"

namespace nolk {

std::optional<EsitoCambioVnum> ChiediCambioVnum(QWidget* finestra, qint64 attuale, const ProvaVnum& cambia)
{
    return ChiediCambioVnum(finestra, attuale,
                            {QStringLiteral("Inserisci il vnum nuovo."), QStringLiteral("Cambia il vnum attuale"),
                             QStringLiteral("Operazione non consentita. E' stato scelto un vnum già utilizzato.")},
                            cambia);
}

std::optional<EsitoCambioVnum> ChiediCambioVnum(QWidget* finestra, std::optional<qint64> attuale,
                                                const TestiCambioVnum& testi, const ProvaVnum& cambia)
{
    const QString risposta =
        dialoghi().chiediTesto(finestra, testi.domanda, testi.titolo, attuale ? QString::number(*attuale) : QString());
    const std::optional<qint64> nuovo = VnumDigitato(risposta);
    // An unreadable answer, or one equal to the current vnum, ends without calling cambia. With no
    // current vnum, every readable number goes on.
    if (!nuovo || nuovo == attuale)
        return std::nullopt;
    const std::optional<EsitoCambioVnum> esito = cambia(*nuovo);
    if (!esito)
        return std::nullopt;
    // Only the two refusals are reported here. Cambiato and Scomparso are left to the caller,
    // which gets the outcome back in every case.
    switch (*esito) {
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
    // Overwritten with each number tried, so the result names it even when the change was refused.
    qint64 provato = attuale;
    const std::optional<EsitoCambioVnum> esito =
        ChiediCambioVnum(finestra, attuale, [&](qint64 n) -> std::optional<EsitoCambioVnum> {
            provato = n;
            const auto* editor = qobject_cast<FinestraEditor*>(finestra);
            const QString etichetta = QStringLiteral("Cambiato il vnum %1 in %2").arg(attuale).arg(n) +
                                      (editor ? QStringLiteral(" (%1)").arg(editor->NomeElemento()) : QString());
            // Stays Scomparso unless the callback runs and sets it.
            EsitoCambioVnum e = EsitoCambioVnum::Scomparso;
            if (ScriviAzione(finestra, etichetta, [&](Database& db) {
                    e = cambia(db, n);
                    // Only Cambiato tells ScriviAzione that something was changed; every refusal
                    // returns false.
                    return e == EsitoCambioVnum::Cambiato;
                }) == EsitoAzione::Fallita)
                return std::nullopt;
            return e;
        });
    if (!esito)
        return std::nullopt;
    return CambioVnum{*esito, provato};
}

}  // namespace nolk
