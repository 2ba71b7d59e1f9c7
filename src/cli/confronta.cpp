/*
 * Implements the confronta command, which reads two workspace files and compares them over one
 * zone or over all of them. It prints the differences as readable lines with a summary, as
 * tab-separated rows or as a JSON array. Option reading and scope checks run first and end with a
 * usage status. The comparison itself runs only after every option is accepted. The TSV and JSON
 * writers share Voci, which flattens each difference into records with the same seven fields.
 */
#include "cli/comandi.h"
#include "compare/confronto.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nolk::cli {

namespace {

const char* const UsoComando =
    "Uso: nolk-cli confronta --prima A --dopo B [--zona N | --tutte] [--formato testo|tsv|json]\n";

void Uso(QTextStream& s, const QString& motivo = {})
{
    DiUso(s, UsoComando, motivo);
}

// One record per changed field, or one with empty field and values for an
// element added or removed: the shape both data formats share.
struct Voce {
    // Points into the list given to Voci, so a record is valid only while that list lives; each
    // writer keeps the list alive for its whole loop.
    const Differenza* d;
    CampoConfrontato campo;
};
QList<Voce> Voci(const QList<Differenza>& differenze)
{
    QList<Voce> voci;
    // A modified element yields only one record per changed field. Any other change yields a
    // record with an empty field first, then one per changed field it reports. Example: a
    // modification of two fields gives two records, and an addition with no changed fields gives
    // one.
    for (const Differenza& d : differenze) {
        if (d.cambio != Cambio::Modificato)
            voci << Voce{&d, {}};
        for (const CampoConfrontato& c : d.cambiati())
            voci << Voce{&d, c};
    }
    return voci;
}

void ScriviTsv(const QList<Differenza>& differenze, QTextStream& out)
{
    // The header names the seven columns in the order each row writes them; a difference without a
    // zone leaves its first column empty.
    out << "zona\ttipo\tvnum\tcambio\tcampo\tprima\tdopo\n";
    // The before and after values go through CampoTsv so that a tab or line break inside them
    // cannot shift the columns.
    for (const Voce& v : Voci(differenze))
        out << (v.d->zona ? QString::number(*v.d->zona) : QString()) << '\t' << NomeTipoRilievo(v.d->tipo) << '\t'
            << v.d->vnum << '\t' << NomeCambio(v.d->cambio) << '\t' << v.campo.campo << '\t' << CampoTsv(v.campo.prima)
            << '\t' << CampoTsv(v.campo.dopo) << "\n";
}

void ScriviJson(const QList<Differenza>& differenze, QTextStream& out)
{
    QJsonArray elenco;
    for (const Voce& v : Voci(differenze)) {
        QJsonObject o;
        // A difference without a zone gets a JSON null rather than a number.
        o.insert(QStringLiteral("zona"), v.d->zona ? QJsonValue(*v.d->zona) : QJsonValue());
        o.insert(QStringLiteral("tipo"), NomeTipoRilievo(v.d->tipo));
        o.insert(QStringLiteral("vnum"), v.d->vnum);
        o.insert(QStringLiteral("cambio"), NomeCambio(v.d->cambio));
        o.insert(QStringLiteral("campo"), v.campo.campo);
        o.insert(QStringLiteral("prima"), v.campo.prima);
        o.insert(QStringLiteral("dopo"), v.campo.dopo);
        elenco.append(o);
    }
    // Qt writes an empty array over two lines; scripts test for "[]".
    if (elenco.isEmpty())
        out << "[]\n";
    else
        out << QString::fromUtf8(QJsonDocument(elenco).toJson(QJsonDocument::Indented));
}

}  // namespace

int Confronta(const QStringList& argomenti, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption opzionePrima(QStringLiteral("prima"), QString(), QStringLiteral("A"));
    const QCommandLineOption opzioneDopo(QStringLiteral("dopo"), QString(), QStringLiteral("B"));
    const QCommandLineOption opzioneZona(QStringLiteral("zona"), QString(), QStringLiteral("N"));
    const QCommandLineOption opzioneTutte(QStringLiteral("tutte"));
    const QCommandLineOption opzioneFormato(QStringLiteral("formato"), QString(), QStringLiteral("FORMATO"));
    if (const std::optional<int> fine =
            ArgomentiComando(parser, {opzionePrima, opzioneDopo, opzioneZona, opzioneTutte, opzioneFormato}, argomenti,
                             UsoComando, out, err))
        return *fine;
    QString errore;
    // Checking isSet is enough here, because AnalizzaArgomenti already refuses a value option
    // given with an empty value.
    if (!parser.isSet(opzionePrima) || !parser.isSet(opzioneDopo)) {
        Uso(err, QStringLiteral("Servono --prima e --dopo."));
        return ErroreUso;
    }
    // Without a scope every zone is compared.
    std::optional<qint64> zona;
    // LeggiAmbito runs only when a scope is given, so it still refuses --zona and --tutte
    // together. --tutte, like giving no scope, leaves zona empty.
    if (parser.isSet(opzioneZona) || parser.isSet(opzioneTutte)) {
        const std::optional<Ambito> scelto = LeggiAmbito(parser, opzioneZona, opzioneTutte, &errore);
        if (!scelto) {
            Uso(err, errore);
            return ErroreUso;
        }
        if (!scelto->tutte)
            zona = scelto->zona;
    }
    const QString formato = parser.isSet(opzioneFormato) ? parser.value(opzioneFormato) : QStringLiteral("testo");
    if (formato != u"testo" && formato != u"tsv" && formato != u"json") {
        Uso(err, QStringLiteral("Formato sconosciuto: %1 (testo, tsv o json).").arg(formato));
        return ErroreUso;
    }

    EsitoConfronto esito;
    try {
        esito = ConfrontaFile(parser.value(opzionePrima), parser.value(opzioneDopo), zona);
    } catch (const DbError& e) {
        err << "Impossibile leggere i database da confrontare.\n" << e.messaggio() << "\n";
        return ErroreDati;
    }
    // A non-empty refusal means the comparison was declined, and its text is the whole message on
    // the error stream.
    if (!esito.rifiuto.isEmpty()) {
        err << esito.rifiuto << "\n";
        return ErroreDati;
    }
    if (formato == u"json") {
        ScriviJson(esito.differenze, out);
    } else if (formato == u"tsv") {
        ScriviTsv(esito.differenze, out);
    } else {
        for (const QString& r : RigheConfronto(esito.differenze))
            out << r << "\n";
        out << "Confronto: " << RiepilogoConfronto(esito.differenze) << ".\n";
    }
    // Differences found do not change the status: a completed comparison succeeds whether or not
    // the two files differ.
    return Successo;
}

}  // namespace nolk::cli
