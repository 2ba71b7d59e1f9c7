#pragma once

#include <QString>
#include <QStringList>

namespace nolk::manuali {

class Figure;

struct Capitolo {
    QString file;
    QString testo;  // Markdown
};

struct Libro {
    QString titolo;
    QString sottotitolo;
    QList<Capitolo> capitoli;
};

// The chapters of a book: every .md file of the folder, in name order.
QList<Capitolo> LeggiCapitoli(const QString& cartella);

// A plain text made safe to stand in Markdown: the characters Markdown reads
// as markup are escaped.
QString EscapeMarkdown(const QString& testo);

// The Markdown table of a vocabulary of the program by its name
// (ProprietaStanza1, Settori...); empty for an unknown name.
QString TabellaVocabolario(const QString& nome);

// Writes the book as a PDF: title page, table of contents with page numbers,
// numbered chapters, a page number on every page but the title page.
bool ScriviPdf(const Libro& libro, Figure& figure, const QString& percorso, QString* errore);

}  // namespace nolk::manuali
