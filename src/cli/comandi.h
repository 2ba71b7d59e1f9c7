#pragma once

#include "search/ricerca.h"

#include <QCommandLineOption>
#include <QList>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

namespace nolk {
class BloccoWorkspace;
}

class QCommandLineParser;

namespace nolk::cli {

// Exit statuses of nolk-cli.
enum Esito { Successo = 0, ErroreDati = 1, ErroreUso = 2 };

// Runs one nolk-cli command over its arguments (without the program name).
// Messages go to `out`, errors to `err`; nothing else is touched, so tests
// run commands in process. "--help" or "-h" prints the usage on `out`,
// "--version" the version; both succeed.
int Esegui(const QStringList& argomenti, QTextStream& out, QTextStream& err);

// True when `db` is a workspace nolk-cli may work on (sound, and of this
// editor's version); otherwise the reason is on `err`. A journal a killed
// save left is rolled back first; `bloccoPreso` says the caller already holds
// the workspace's lock. Nothing else is changed.
bool WorkspaceUtilizzabile(const QString& db, QTextStream& err, bool bloccoPreso = false);

// Takes the workspace `db` for a command that writes it: the file must
// exist, the lock the editor holds while it runs is taken, and it must be a
// workspace nolk-cli may use. Nothing when it cannot, with the reason on
// `err` (followed by `nonModificato` when another program holds it).
std::unique_ptr<BloccoWorkspace> PrendiWorkspace(const QString& db, const QString& nonModificato, QTextStream& err);

// What came of reading a command's options.
enum class Analisi { Pronta, Aiuto, Errata };

// Reads a command's arguments with `parser`, given the command's own
// options; "-h"/"--help" is added here. A value option without a value (or
// with an empty one), an option given twice, an unknown option or a stray
// argument is an error, named in Italian in `errore`. Positional arguments
// are allowed only when `posizionali` is true.
Analisi AnalizzaArgomenti(QCommandLineParser& parser, const QList<QCommandLineOption>& opzioni,
                          const QStringList& argomenti, bool posizionali, QString* errore);

// Tells a command's usage line `uso` on `s`, after `motivo` when there is
// one.
void DiUso(QTextStream& s, const char* uso, const QString& motivo = {});

// AnalizzaArgomenti for a command without positional arguments, answering
// the exit status when the command ends there: the usage shown on request,
// or told after the reason of a usage error. Nothing when it goes on.
std::optional<int> ArgomentiComando(QCommandLineParser& parser, const QList<QCommandLineOption>& opzioni,
                                    const QStringList& argomenti, const char* uso, QTextStream& out, QTextStream& err);

// The scope of a command that takes --zona N or --tutte, exactly one of
// them; nothing on a usage error, whose Italian reason is in `errore`.
struct Ambito {
    bool tutte = false;
    qint64 zona = 0;
};
std::optional<Ambito> LeggiAmbito(const QCommandLineParser& parser, const QCommandLineOption& opzioneZona,
                                  const QCommandLineOption& opzioneTutte, QString* errore);

// A field of a tab-separated line: no tab or line break of its own.
QString CampoTsv(QString testo);

// As LeggiAmbito, but with neither option given every zone is meant.
std::optional<Ambito> LeggiAmbitoPredefinito(const QCommandLineParser& parser, const QCommandLineOption& opzioneZona,
                                             const QCommandLineOption& opzioneTutte, QString* errore);

// One search hit as a line: "stanza 1201 Titolo: La «Città» di Sabbiella".
QString RigaRisultato(const nolk::Risultato& r);

int Cerca(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Controlla(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Confronta(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Unisci(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int CreaDatabase(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Esporta(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Importa(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Rinumera(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Simula(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Sostituisci(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Verifica(const QStringList& argomenti, QTextStream& out, QTextStream& err);
int Mappa(const QStringList& argomenti, QTextStream& out, QTextStream& err);

// True when the command line (without the program name) asks for a picture
// (mappa with --formato svg or png): main then makes a graphical application
// object on the offscreen platform instead of the plain one, and only then.
bool ComandoDisegna(const QStringList& argomenti);

}  // namespace nolk::cli
