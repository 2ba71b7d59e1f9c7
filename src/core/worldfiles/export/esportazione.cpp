#include "worldfiles/export/esportazione.h"

#include "store/zone.h"

#include <QDir>
#include <array>

namespace nolk {

QString NomeBaseZona(Database& db, qint64 zona)
{
    const QVariant numero = db.valore(QStringLiteral("SELECT \"Number\" FROM Zona WHERE \"Number\" = ?"), {zona});
    return QStringLiteral("area_") + QString::number(numero.isValid() ? numero.toLongLong() : zona);
}

QString NomeBaseZona(const QString& percorsoDb, qint64 zona)
{
    Database db(percorsoDb);
    return NomeBaseZona(db, zona);
}

EsitoEsportazione EsportaMondo(const QString& percorsoDb, const AmbitoEsportazione& ambito, const QString& cartella,
                               const QString& nomeBase, const std::function<void(TipoFileMondo)>& avanzamento)
{
    EsitoEsportazione esito;
    CodificaMondo codifica;
    if (!codifica.valida())
        throw DbError(QStringLiteral("La codifica Windows-1252 non e' disponibile su questo sistema."));

    std::array<FileMondo, OrdineFileMondo.size()> file{FileMondo(codifica), FileMondo(codifica), FileMondo(codifica),
                                                       FileMondo(codifica), FileMondo(codifica), FileMondo(codifica)};
    {
        Database db(percorsoDb);
        if (!ambito.tutteLeZone && !ZonaEsiste(db, ambito.zona)) {
            esito.stato = EsitoEsportazione::Stato::ZonaInesistente;
            return esito;
        }
        for (size_t i = 0; i < OrdineFileMondo.size(); ++i) {
            if (avanzamento)
                avanzamento(OrdineFileMondo[i]);
            ScriviFileMondo(db, OrdineFileMondo[i], ambito, file[i]);
        }
    }

    for (const FileMondo& f : file) {
        esito.problemi += f.problemi();
        for (const ElementoMondo& e : f.sostituiti())
            if (!esito.sostituiti.contains(e))
                esito.sostituiti.append(e);
    }
    if (!esito.problemi.isEmpty()) {
        esito.stato = EsitoEsportazione::Stato::TestiNonValidi;
        esito.sostituiti.clear();
        return esito;
    }

    const QDir dir(cartella);
    for (size_t i = 0; i < OrdineFileMondo.size(); ++i) {
        const QString percorso = dir.filePath(nomeBase + EstensioneFileMondo(OrdineFileMondo[i]));
        QString errore;
        if (!SalvaFileMondo(file[i], percorso, &errore)) {
            esito.stato = EsitoEsportazione::Stato::ScritturaFallita;
            esito.fileFallito = percorso;
            esito.errore = errore;
            return esito;
        }
        esito.fileScritti.append(percorso);
    }
    return esito;
}

QString MessaggioEsportazioneEseguita(const AmbitoEsportazione& ambito)
{
    return ambito.tutteLeZone ? QStringLiteral("Le aree sono state esportate correttamente.")
                              : QStringLiteral("L'area e' stata esportata correttamente.");
}

QString MessaggioZonaInesistente(qint64 zona)
{
    return QStringLiteral("La zona %1 non esiste nel database: non e' stato scritto alcun file.").arg(zona);
}

QString MessaggioScritturaFallita(const QString& file, const QString& errore)
{
    return QStringLiteral("Impossibile scrivere il file del mondo:\n\n") + QDir::toNativeSeparators(file) +
           QStringLiteral("\n\n(") + errore +
           QStringLiteral(
               ")\n\nL'esportazione e' stata interrotta: i file gia' completati restano nella cartella, "
               "i successivi non sono stati scritti.");
}

namespace {
QString Elenco(const QStringList& righe, int massimo)
{
    if (massimo < 0 || righe.size() <= massimo)
        return righe.join(u'\n');
    return righe.mid(0, massimo).join(u'\n') + QStringLiteral("\n... e altri %1.").arg(righe.size() - massimo);
}
}  // namespace

QString MessaggioTestiNonValidi(const QList<TestoNonValido>& problemi, int massimo)
{
    QStringList righe;
    for (const TestoNonValido& p : problemi)
        righe << p.descrizione();
    return QStringLiteral(
               "Esportazione annullata, nessun file e' stato scritto.\n"
               "Questi testi contengono caratteri che il MUD leggerebbe come fine del campo; "
               "correggerli e ripetere l'esportazione:\n\n") +
           Elenco(righe, massimo);
}

QString MessaggioSostituzioni(const QList<ElementoMondo>& elementi, int massimo)
{
    QStringList righe;
    for (const ElementoMondo& e : elementi)
        righe << e.descrizione();
    return QStringLiteral(
               "Alcuni caratteri non esistono nella codifica Windows-1252 e sono stati scritti "
               "come \"?\" nei testi di questi elementi:\n\n") +
           Elenco(righe, massimo);
}

}  // namespace nolk
