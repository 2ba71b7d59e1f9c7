#include "cli/comandi.h"

#include "store/database.h"
#include "worldfiles/export/esportazione.h"

#include <QDir>

namespace nolk::cli {

namespace {

void Uso(QTextStream& err, const QString& motivo)
{
    err << motivo << "\n"
        << "Uso: nolk-cli esporta --db FILE (--zona N | --tutte) --cartella DIR [--nome BASE]\n";
}

}  // namespace

int Esporta(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QString db, cartella, nome, zonaTesto;
    bool tutte = false;
    bool conZona = false;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString& a = argomenti.at(i);
        QString* valore = nullptr;
        if (a == QLatin1String("--tutte")) {
            if (tutte) {
                Uso(err, QStringLiteral("Opzione ripetuta: --tutte"));
                return ErroreUso;
            }
            tutte = true;
            continue;
        }
        if (a == QLatin1String("--db"))
            valore = &db;
        else if (a == QLatin1String("--cartella"))
            valore = &cartella;
        else if (a == QLatin1String("--nome"))
            valore = &nome;
        else if (a == QLatin1String("--zona")) {
            valore = &zonaTesto;
            conZona = true;
        } else {
            Uso(err, QStringLiteral("Argomento non riconosciuto: %1").arg(a));
            return ErroreUso;
        }
        if (!valore->isEmpty()) {
            Uso(err, QStringLiteral("Opzione ripetuta: %1").arg(a));
            return ErroreUso;
        }
        if (i + 1 >= argomenti.size() || argomenti.at(i + 1).isEmpty()) {
            Uso(err, QStringLiteral("Manca il valore di %1").arg(a));
            return ErroreUso;
        }
        *valore = argomenti.at(++i);
    }
    if (db.isEmpty() || cartella.isEmpty()) {
        Uso(err, QStringLiteral("Servono --db e --cartella."));
        return ErroreUso;
    }
    if (tutte == conZona) {
        Uso(err, QStringLiteral("Indicare una zona con --zona N oppure tutte le zone con --tutte."));
        return ErroreUso;
    }
    bool numero = true;
    const qint64 zona = conZona ? zonaTesto.toLongLong(&numero) : 0;
    if (!numero) {
        Uso(err, QStringLiteral("Numero di zona non valido: %1").arg(zonaTesto));
        return ErroreUso;
    }

    const AmbitoEsportazione ambito = tutte ? AmbitoEsportazione::Tutte() : AmbitoEsportazione::Zona(zona);
    if (nome.isEmpty())
        nome = tutte ? NomeBaseTutteLeZone : QStringLiteral("area_") + QString::number(zona);

    if (!WorkspaceUtilizzabile(db, err))
        return ErroreDati;
    EsitoEsportazione esito;
    try {
        esito = EsportaMondo(db, ambito, cartella, nome);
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
            for (const QString& f : esito.fileScritti)
                out << "Scritto " << QDir::toNativeSeparators(f) << "\n";
            err << MessaggioScritturaFallita(esito.fileFallito, esito.errore) << "\n";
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
