#include "cli/comandi.h"

#include "store/database.h"
#include "worldfiles/export/esportazione.h"

#include <QCommandLineParser>
#include <QDir>

namespace nolk::cli {

namespace {

void Uso(QTextStream& s, const QString& motivo = {})
{
    if (!motivo.isEmpty())
        s << motivo << "\n";
    s << "Uso: nolk-cli esporta --db FILE (--zona N | --tutte) --cartella DIR [--nome BASE]\n";
}

}  // namespace

int Esporta(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzioneDb(QStringLiteral("db"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneTutte(QStringLiteral("tutte"));
    const QCommandLineOption opzioneCartella(QStringLiteral("cartella"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption opzioneNome(QStringLiteral("nome"), QString(), QStringLiteral("BASE"));
    QString errore;
    switch (AnalizzaArgomenti(parser, {opzioneDb, opzioneZona, opzioneTutte, opzioneCartella, opzioneNome}, argomenti,
                              false, &errore)) {
        case Analisi::Aiuto:
            Uso(out);
            return Successo;
        case Analisi::Errata:
            Uso(err, errore);
            return ErroreUso;
        case Analisi::Pronta:
            break;
    }
    const QString db = parser.value(opzioneDb);
    const QString cartella = parser.value(opzioneCartella);
    QString nome = parser.value(opzioneNome);
    if (db.isEmpty() || cartella.isEmpty()) {
        Uso(err, QStringLiteral("Servono --db e --cartella."));
        return ErroreUso;
    }
    const std::optional<Ambito> scelto = LeggiAmbito(parser, opzioneZona, opzioneTutte, &errore);
    if (!scelto) {
        Uso(err, errore);
        return ErroreUso;
    }
    const bool tutte = scelto->tutte;
    const qint64 zona = scelto->zona;
    // The files go into the folder given and nowhere else.
    if (parser.isSet(opzioneNome) && !NomeBaseValido(nome)) {
        Uso(err, MessaggioNomeNonValido(nome));
        return ErroreUso;
    }

    const AmbitoEsportazione ambito = tutte ? AmbitoEsportazione::Tutte() : AmbitoEsportazione::Zona(zona);
    if (nome.isEmpty())
        nome = tutte ? NomeBaseTutteLeZone : QStringLiteral("area_") + QString::number(zona);

    if (!WorkspaceUtilizzabile(db, err))
        return ErroreDati;
    EsitoEsportazione esito;
    try {
        // A script runs unattended: the warnings go to the standard error
        // and the export goes on; errors refuse it.
        esito = EsportaMondo(db, ambito, cartella, nome, {}, [&err](const QList<Rilievo>& rilievi) {
            if (HaAvvisi(rilievi))
                err << "Attenzione: " << MessaggioAvvisiEsportazione(rilievi, false) << "\n";
            return true;
        });
    } catch (const DbError& e) {
        err << "Impossibile leggere il database " << QDir::toNativeSeparators(db) << ".\n" << e.messaggio() << "\n";
        return ErroreDati;
    }
    switch (esito.stato) {
        case EsitoEsportazione::Stato::ZonaInesistente:
            err << MessaggioZonaInesistente(zona) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::TestiNonValidi:
            err << MessaggioTestiNonValidi(esito.problemi) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::ScritturaFallita:
            err << MessaggioScritturaFallita(esito.fileFallito, esito.errore) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::NomeNonValido:
            Uso(err, MessaggioNomeNonValido(nome));
            return ErroreUso;
        case EsitoEsportazione::Stato::EsportazioneInterrotta:
            err << MessaggioEsportazioneInterrotta(esito.errore) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::Rifiutata:
            err << MessaggioEsportazioneRifiutata(esito.rilievi) << "\n";
            return ErroreDati;
        case EsitoEsportazione::Stato::Annullata:
            return ErroreDati;
        case EsitoEsportazione::Stato::Riuscita:
            break;
    }
    for (const QString& f : esito.fileScritti)
        out << "Scritto " << QDir::toNativeSeparators(f) << "\n";
    out << MessaggioEsportazioneEseguita(ambito) << "\n";
    if (!esito.sostituiti.isEmpty())
        err << "Attenzione: " << MessaggioSostituzioni(esito.sostituiti) << "\n";
    return Successo;
}

}  // namespace nolk::cli
