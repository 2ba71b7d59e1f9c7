// Builds the two manuals as PDF files from their Markdown chapters. The
// pictures are taken from the program's real windows, drawn offscreen on a
// small demo workspace made from the template, and the vocabulary tables are
// written from the program's own lists, so the manuals never drift from what
// the editor shows.
//
//   nolk-manuali <chapters folder> <output folder>
//
// The chapters folder holds costruttore/ and mudprog/, one Markdown file per
// chapter, taken in name order. Inside a chapter two lines of our own are
// understood:
//   @figura <window>        a picture of that window with its caption
//   @vocabolario <list>     the table of a vocabulary of the program
#include "documento.h"
#include "figure.h"

#include "store/modello.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

using namespace nolk;

namespace {

// The offscreen platform warns about every window it shows; the pictures do
// not need what it cannot do, so that one warning is left out of the build log.
QtMessageHandler predefinito = nullptr;

void messaggio(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo)
{
    if (!testo.contains(QLatin1String("propagateSizeHints")))
        predefinito(tipo, contesto, testo);
}

}  // namespace

int main(int argc, char** argv)
{
    // Pictures and pages are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    predefinito = qInstallMessageHandler(messaggio);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() != 3) {
        std::fprintf(stderr, "uso: nolk-manuali <cartella dei capitoli> <cartella di uscita>\n");
        return 2;
    }
    // Absolute, since drawing the file chooser moves the working folder.
    const QDir sorgenti(QDir(argomenti.at(1)).absolutePath());
    const QString uscita = QDir(argomenti.at(2)).absolutePath();
    if (!QDir().mkpath(uscita)) {
        std::fprintf(stderr, "impossibile creare %s\n", qPrintable(uscita));
        return 1;
    }

    QTemporaryDir lavoro;
    if (!lavoro.isValid())
        return 1;
    try {
        manuali::Figure figure(lavoro.path());
        const struct {
            const char* cartella;
            const char* titolo;
            const char* sottotitolo;
            const char* file;
        } libri[] = {
            {"costruttore", "Manuale del Costruttore", "Come si costruisce un'area con Nolk Editor",
             "Sabbiella - Manuale del Costruttore "},
            {"mudprog", "Manuale di MUDProg", "Dare vita a stanze, mob e oggetti", "Sabbiella - Manuale di MUDProg "},
        };
        for (const auto& l : libri) {
            manuali::Libro libro;
            libro.titolo = QString::fromUtf8(l.titolo);
            libro.sottotitolo = QString::fromUtf8(l.sottotitolo);
            libro.capitoli = manuali::LeggiCapitoli(sorgenti.filePath(QString::fromLatin1(l.cartella)));
            if (libro.capitoli.isEmpty()) {
                std::fprintf(stderr, "nessun capitolo in %s\n", l.cartella);
                return 1;
            }
            const QString file =
                QDir(uscita).filePath(QString::fromUtf8(l.file) + VersioneEditor + QStringLiteral(".pdf"));
            QString errore;
            if (!manuali::ScriviPdf(libro, figure, file, &errore)) {
                std::fprintf(stderr, "%s\n", qPrintable(errore));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "errore: %s\n", e.what());
        return 1;
    }
    return 0;
}
