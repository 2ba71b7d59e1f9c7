/*
 * Turns a book's Markdown chapters into a paginated A4 PDF using Qt's rich-text engine. ScriviPdf
 * builds one QTextDocument: a title page and an empty contents block come first. Every chapter is
 * then passed through preparaCapitolo, which numbers the headings, expands the @figura and
 * @vocabolario lines and registers picture resources, and the joined Markdown is inserted in one
 * go. Next, the headings are found again by their numbered text, rifinisci adds the styling
 * Markdown lacks, the contents lines get three-digit placeholders and tieniTitoliColTesto moves
 * stranded headings. Only then are the real page numbers written back and each page painted into
 * the PDF with its footer.
 */
#include "documento.h"

#include "figure.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <stdexcept>

namespace nolk::manuali {

namespace {

// Page geometry, in millimetres.
constexpr qreal MarginePagina = 20.0;
// The bottom margin is larger than the others because the footer is drawn inside it, in a band
// running from 16 mm to 8 mm above the page's lower edge.
constexpr qreal MargineBasso = 24.0;
const QString Carattere = QStringLiteral("DejaVu Sans");
// Replaces the family of any fragment whose format is already fixed pitch, which is how code comes
// out of Markdown import.
const QString CarattereFisso = QStringLiteral("DejaVu Sans Mono");

// Numbers the chapter's headings and expands the generator's own lines.
struct Titolo {
    // 1 for a chapter title ("# "), 2 for a section ("## "). ScriviPdf later forces this level
    // onto the matching block.
    int livello;
    // The numbered text before escaping, e.g. "3.2 Text". ScriviPdf finds the heading block by
    // comparing the block's trimmed text to it.
    QString testo;
};

// Returns the chapter's Markdown with its headings numbered and its directives expanded, appending
// each heading to titoli in order. Lines inside ``` fences pass through untouched, so a "# " or
// "@figura" line there stays literal. figureContate is the caller's counter for this chapter.
// Throws std::runtime_error naming the file for a second or missing "# " title, an unknown list or
// an unknown window.
QString preparaCapitolo(const Capitolo& c, int numero, Figure& figure, QTextDocument& doc, int& figureContate,
                        QList<Titolo>& titoli)
{
    // A directive is a whole line: @figura or @vocabolario, one name, then optional trailing
    // spaces. Anything more after the name leaves the line as plain text.
    static const QRegularExpression direttiva(QStringLiteral("^@(figura|vocabolario)\\s+(\\S+)\\s*$"));
    // Carriage returns are dropped so that files with CRLF endings split into the same lines and
    // the directive's $ anchor still matches.
    const QStringList righe = QString(c.testo).remove(u'\r').split(u'\n');
    QStringList out;
    bool codice = false;
    int sezione = 0;
    bool titolo = false;
    for (const QString& riga : righe) {
        // A fence line toggles code mode and is itself kept. An unclosed fence leaves every later
        // line of the chapter literal.
        if (riga.startsWith(QLatin1String("```"))) {
            codice = !codice;
            out << riga;
            continue;
        }
        if (codice) {
            out << riga;
            continue;
        }
        if (riga.startsWith(QLatin1String("# "))) {
            if (titolo)
                throw std::runtime_error(qPrintable(c.file + QStringLiteral(": more than one chapter title")));
            titolo = true;
            // The number is added before escaping, so the stored Titolo keeps the plain text that
            // will be searched for, while the Markdown gets the escaped copy and a title
            // containing * or _ renders literally.
            titoli.append({1, QStringLiteral("%1. %2").arg(numero).arg(riga.mid(2).trimmed())});
            out << QStringLiteral("# ") + EscapeMarkdown(titoli.last().testo);
            continue;
        }
        if (riga.startsWith(QLatin1String("## "))) {
            // sezione counts within this chapter only: the third "## " of chapter 2 becomes "2.3
            // ...".
            titoli.append({2, QStringLiteral("%1.%2 %3").arg(numero).arg(++sezione).arg(riga.mid(3).trimmed())});
            out << QStringLiteral("## ") + EscapeMarkdown(titoli.last().testo);
            continue;
        }
        const QRegularExpressionMatch m = direttiva.match(riga);
        if (!m.hasMatch()) {
            out << riga;
            continue;
        }
        const QString nome = m.captured(2);
        if (m.captured(1) == QLatin1String("vocabolario")) {
            const QString tabella = TabellaVocabolario(nome);
            if (tabella.isEmpty())
                throw std::runtime_error(qPrintable(c.file + QStringLiteral(": unknown list ") + nome));
            // The blank lines around the table keep Markdown from joining it to the paragraphs
            // before and after it.
            out << QString() << tabella << QString();
            continue;
        }
        const Figura f = figure.figura(nome);
        // A null image means either a name the factories do not know or a factory that produced no
        // window.
        if (f.immagine.isNull())
            throw std::runtime_error(qPrintable(c.file + QStringLiteral(": unknown window ") + nome));
        // The figura: URL is only a key. The image is registered as a document resource under it,
        // so the Markdown image reference resolves to that resource and not to a file.
        const QUrl url(QStringLiteral("figura:") + nome);
        doc.addResource(QTextDocument::ImageResource, url, f.immagine);
        ++figureContate;
        // The caption is its own emphasised paragraph under the picture. With numero 3 and the
        // chapter's second figure it reads "Figura 3.2 - " followed by the window's caption.
        out << QString() << QStringLiteral("![%1](%2)").arg(EscapeMarkdown(nome), url.toString()) << QString()
            << QStringLiteral("*Figura %1.%2 - %3*").arg(numero).arg(figureContate).arg(EscapeMarkdown(f.didascalia))
            << QString();
    }
    if (!titolo)
        throw std::runtime_error(qPrintable(c.file + QStringLiteral(": no chapter title")));
    // This trailing newline, plus the one the caller appends, leaves a blank line between chapters
    // in the joined Markdown.
    return out.join(u'\n') + u'\n';
}

// Opens a new block after the cursor's current one and fills it with testo in the given size and
// weight. spazioSopra is in document units, which is why callers pass mm() values.
void aggiungiBlocco(QTextCursor& cur, const QString& testo, qreal punti, bool grassetto, qreal spazioSopra,
                    Qt::Alignment allineamento = Qt::AlignHCenter)
{
    QTextBlockFormat b;
    b.setAlignment(allineamento);
    b.setTopMargin(spazioSopra);
    QTextCharFormat c;
    c.setFont(QFont(Carattere));
    c.setFontPointSize(punti);
    c.setFontWeight(grassetto ? QFont::Bold : QFont::Normal);
    cur.insertBlock(b, c);
    cur.insertText(testo, c);
}

struct Voce {
    QTextBlock titolo;
    QTextBlock riga;  // its line in the table of contents
};

// The finishing touches Markdown cannot express: chapters on a new page,
// pictures fitted to the page, tables with a repeated header row, code in a
// fixed-width font on a shaded band.
void rifinisci(QTextDocument& doc, qreal larghezzaTesto)
{
    // A level-1 block gets a page break before it, so each chapter starts on a fresh page. Deeper
    // headings only get tighter margins. The levels read here are the ones ScriviPdf has just
    // forced.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor cur(b);
        QTextBlockFormat bf = b.blockFormat();
        if (bf.headingLevel() == 1) {
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            bf.setBottomMargin(12);
            cur.setBlockFormat(bf);
        } else if (bf.headingLevel() > 1) {
            bf.setTopMargin(10);
            bf.setBottomMargin(4);
            cur.setBlockFormat(bf);
        }
        // Code blocks are recognised by the code-fence property or by the non-breakable lines that
        // Markdown import sets on them. Headings are excluded.
        if (bf.headingLevel() == 0 && (bf.hasProperty(QTextFormat::BlockCodeFence) || bf.nonBreakableLines())) {
            bf.setBackground(QColor(0xf0, 0xf0, 0xf0));
            bf.setLeftMargin(8);
            cur.setBlockFormat(bf);
        }
        // Formats are changed once the block has been walked: changing them
        // while walking may merge the fragments under the iterator.
        QList<QTextFragment> frammenti;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            frammenti << it.fragment();
        for (const QTextFragment& fr : frammenti) {
            QTextCharFormat cf = fr.charFormat();
            QTextCursor sel(&doc);
            sel.setPosition(fr.position());
            sel.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
            if (cf.isImageFormat()) {
                QTextImageFormat img = cf.toImageFormat();
                // The size comes from the resource preparaCapitolo registered. An image that
                // cannot be found there keeps its format as it was.
                const QImage immagine = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
                if (immagine.isNull())
                    continue;
                // deviceIndependentSize divides by the device pixel ratio, so a picture drawn at
                // density 2 is sized as its window was on screen.
                const QSizeF naturale = immagine.deviceIndependentSize();
                // The scale is capped at 1, so pictures only shrink. A 1600-unit-wide picture on a
                // 638.5-unit text width gets about 0.40 on both axes and keeps its proportions.
                const qreal scala = qMin(1.0, larghezzaTesto / naturale.width());
                img.setWidth(naturale.width() * scala);
                img.setHeight(naturale.height() * scala);
                sel.setCharFormat(img);
                // The block format is read again because this pass may already have changed it.
                // Centring the block centres the picture on its line.
                QTextBlockFormat centrato = b.blockFormat();
                centrato.setAlignment(Qt::AlignHCenter);
                cur.setBlockFormat(centrato);
            } else if (cf.fontFixedPitch()) {
                // Only the family changes; the size and other attributes the fragment had stay.
                cf.setFontFamilies({CarattereFisso});
                sel.setCharFormat(cf);
            }
        }
    }
    // Only direct children of the root frame are visited, so a table nested in another frame keeps
    // its default look.
    for (QTextFrame* f : doc.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t)
            continue;
        QTextTableFormat tf = t->format();
        // The first row repeats at the top of each page the table spans, and the loop below shades
        // it as the header.
        tf.setHeaderRowCount(1);
        tf.setBorder(0.5);
        tf.setBorderBrush(Qt::gray);
        tf.setBorderCollapse(true);
        tf.setCellPadding(3);
        tf.setCellSpacing(0);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        t->setFormat(tf);
        for (int c = 0; c < t->columns(); ++c) {
            QTextTableCellFormat cella = t->cellAt(0, c).format().toTableCellFormat();
            cella.setBackground(QColor(0xe4, 0xe4, 0xe4));
            t->cellAt(0, c).setFormat(cella);
        }
    }
}

// A section heading never stays alone at the foot of a page: when the text
// that follows it starts on the next page, the heading moves there too. One
// heading is moved at a time, on a layout made whole again, since each move
// shifts everything after it.
void tieniTitoliColTesto(QTextDocument& doc, const QList<QTextBlock>& titoli, qreal altezzaPagina)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (const QTextBlock& t : titoli) {
        const QTextBlock dopo = t.next();
        // Chapter titles already start a page, and a heading with no block after it has no text to
        // follow, so both are skipped.
        if (!dopo.isValid() || t.blockFormat().headingLevel() < 2)
            continue;
        // pageCount() forces the layout to be completed, so the rectangles read below include
        // every earlier move.
        doc.pageCount();  // finishes the layout
        // Pages are stacked in one vertical coordinate space, so top divided by the page height is
        // a zero-based page index: a top at 2.5 page heights is page 2.
        const int paginaTitolo = int(layout->blockBoundingRect(t).top() / altezzaPagina);
        // A block pushed past the foot of a page keeps its top there; its
        // first line tells where its text really starts.
        const QTextLine riga = dopo.layout() ? dopo.layout()->lineAt(0) : QTextLine();
        const qreal inizio = layout->blockBoundingRect(dopo).top() + (riga.isValid() ? riga.position().y() : 0);
        // The extra unit counts a text that starts within one unit above a page boundary as
        // starting on the following page.
        const int paginaTesto = int((inizio + 1) / altezzaPagina);
        if (paginaTitolo != paginaTesto) {
            QTextBlockFormat bf = t.blockFormat();
            // A break before the heading carries it onto the next page together with its text. The
            // next iteration's pageCount lays the document out again.
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(t).setBlockFormat(bf);
        }
    }
    // Completes the layout after the last move, so the page numbers the caller reads come from the
    // final layout.
    doc.pageCount();
}

}  // namespace

// A backslash is put before each character in the set, the backslash itself included, so "a_b"
// becomes "a\_b". Every other character passes unchanged.
QString EscapeMarkdown(const QString& testo)
{
    QString r;
    for (const QChar c : testo) {
        if (QStringLiteral("\\`*_[]<>|#").contains(c))
            r += u'\\';
        r += c;
    }
    return r;
}

// Name order decides the chapter order and therefore the chapter numbers. An unreadable file
// throws; a folder that is empty or missing gives an empty list.
QList<Capitolo> LeggiCapitoli(const QString& cartella)
{
    QList<Capitolo> capitoli;
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(qPrintable(QStringLiteral("cannot read ") + f.fileName()));
        capitoli.append({nome, QString::fromUtf8(f.readAll())});
    }
    return capitoli;
}

// Returns false, with errore set when it is non-null, on a chapter error, a heading that cannot be
// found again, or a failed PDF write. figure is asked for each @figura window while the chapters
// are prepared, so windows are drawn as the chapters are read.
bool ScriviPdf(const Libro& libro, Figure& figure, const QString& percorso, QString* errore)
{
    // The document is laid out at the screen's density, the one Qt assumes
    // for a document with no paint device; the painter scales it to the PDF.
    const qreal dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96;
    // Converts millimetres to document units at that density: at 96 dpi, 20 mm is about 75.6
    // units.
    const auto mm = [dpi](qreal v) { return v / 25.4 * dpi; };
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QSizeF pagina(mm(a4.width()), mm(a4.height()));

    QTextDocument doc;
    QFont base(Carattere);
    base.setPointSizeF(10.5);
    doc.setDefaultFont(base);
    doc.setPageSize(pagina);
    QTextFrameFormat radice = doc.rootFrame()->frameFormat();
    radice.setLeftMargin(mm(MarginePagina));
    radice.setRightMargin(mm(MarginePagina));
    radice.setTopMargin(mm(MarginePagina));
    radice.setBottomMargin(mm(MargineBasso));
    doc.rootFrame()->setFrameFormat(radice);
    // The usable width between the side margins, less 4 units of slack. At 96 dpi it is 793.7 -
    // 151.2 - 4 = 638.5. Pictures and the contents' right tab stop are fitted to it.
    const qreal larghezzaTesto = pagina.width() - 2 * mm(MarginePagina) - 4;

    // Title page.
    QTextCursor cur(&doc);
    {
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        // The document's first block already exists, so it is formatted in place rather than
        // inserted.
        cur.setBlockFormat(b);
        QTextCharFormat c;
        c.setFontPointSize(14);
        cur.insertText(QStringLiteral("Sabbiella"), c);
    }
    // The gaps above each block are millimetres converted to units; they spread the title,
    // subtitle and edition line down the title page.
    aggiungiBlocco(cur, libro.titolo, 30, true, mm(70));
    aggiungiBlocco(cur, libro.sottotitolo, 15, false, mm(8));
    aggiungiBlocco(cur, QStringLiteral("Nolk Editor 2027"), 13, false, mm(100));
    {
        QTextBlockFormat b = cur.blockFormat();
        // The break after the last title-page block sends the table of contents to page 2.
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
        cur.setBlockFormat(b);
    }
    aggiungiBlocco(cur, QStringLiteral("Indice"), 20, true, 0, Qt::AlignLeft);
    {
        QTextBlockFormat b = cur.blockFormat();
        b.setBottomMargin(14);
        cur.setBlockFormat(b);
    }
    // The table of contents is filled once the chapters are in.
    aggiungiBlocco(cur, QString(), 10.5, false, 0, Qt::AlignLeft);
    // A position inside the empty block that will hold the first contents line. Everything else is
    // appended after it, so findBlock still finds that block later.
    const int posizioneIndice = cur.position();

    // Chapters.
    QString corpo;
    QList<Titolo> attesi;
    try {
        for (int i = 0; i < libro.capitoli.size(); ++i) {
            // The figure counter restarts at zero for each chapter, so figures run 1.1, 1.2, then
            // 2.1.
            int contate = 0;
            corpo += preparaCapitolo(libro.capitoli.at(i), i + 1, figure, doc, contate, attesi) + u'\n';
        }
    } catch (const std::exception& e) {
        if (errore)
            *errore = QString::fromUtf8(e.what());
        return false;
    }
    cur.movePosition(QTextCursor::End);
    // A fresh empty block receives the Markdown, so it does not run into the contents block.
    cur.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cur.insertMarkdown(corpo);

    // The headings, found in order by their text. Markdown inserted into an
    // existing block leaves that block's format alone, so the level is set
    // here again rather than trusted.
    QList<QTextBlock> titoli;
    {
        // The search starts after the contents block and only moves forward, so headings are
        // matched in the order attesi lists them.
        QTextBlock b = doc.findBlock(posizioneIndice).next();
        for (const Titolo& t : attesi) {
            // Comparing against the unescaped text works because Markdown import drops the
            // backslashes EscapeMarkdown added.
            while (b.isValid() && b.text().trimmed() != t.testo)
                b = b.next();
            if (!b.isValid()) {
                if (errore)
                    *errore = QStringLiteral("titolo non trovato: ") + t.testo;
                return false;
            }
            QTextBlockFormat bf = b.blockFormat();
            bf.setHeadingLevel(t.livello);
            QTextCursor(b).setBlockFormat(bf);
            titoli << b;
            b = b.next();
        }
    }
    rifinisci(doc, larghezzaTesto);

    // The positions of each contents line's page-number placeholder, in heading order.
    QList<int> righeIndice;
    {
        QTextCursor ind(doc.findBlock(posizioneIndice));
        QTextBlockFormat bf;
        bool prima = true;
        for (const QTextBlock& t : titoli) {
            const bool capitolo = t.blockFormat().headingLevel() == 1;
            // Each line starts from a default block format, so margins and tabs do not carry over
            // from one line to the next.
            QTextBlockFormat r = bf;
            const qreal rientro = capitolo ? 0 : 18;
            r.setLeftMargin(rientro);
            // Tab positions count from the block's own margin.
            r.setTabPositions({QTextOption::Tab(larghezzaTesto - 2 - rientro, QTextOption::RightTab)});
            r.setTopMargin(capitolo ? 6 : 0);
            QTextCharFormat c;
            c.setFont(QFont(Carattere));
            c.setFontPointSize(capitolo ? 11 : 10);
            c.setFontWeight(capitolo ? QFont::Bold : QFont::Normal);
            // The first heading reuses the empty block made for the contents; each later heading
            // opens a new block.
            if (prima)
                ind.setBlockFormat(r);
            else
                ind.insertBlock(r, c);
            prima = false;
            ind.insertText(t.text() + u'\t', c);
            righeIndice << ind.position();
            // "000" reserves room for up to three digits while the pages are laid out, and is
            // replaced afterwards.
            ind.insertText(QStringLiteral("000"), c);
        }
    }

    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    // Runs only once the contents are complete, since their length shifts every page that follows
    // them.
    tieniTitoliColTesto(doc, titoli, pagina.height());
    // Page numbers of the headings, now that the pages are laid out.
    for (int i = titoli.size() - 1; i >= 0; --i) {
        // Page numbers start at 1 and count the title page, so a heading on the fourth page gets
        // 4, matching the footer's i + 1.
        const int numero = int(layout->blockBoundingRect(titoli.at(i)).top() / pagina.height()) + 1;
        QTextCursor n(&doc);
        n.setPosition(righeIndice.at(i));
        n.setPosition(righeIndice.at(i) + 3, QTextCursor::KeepAnchor);
        n.insertText(QString::number(numero));
    }

    QPdfWriter pdf(percorso);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Zero margins, because the document carries its own margins; each PDF page then maps onto one
    // document page.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("Sabbiella - ") + libro.titolo + QStringLiteral(" 2027"));
    pdf.setCreator(QStringLiteral("Nolk Editor"));
    QPainter p;
    if (!p.begin(&pdf)) {
        if (errore)
            *errore = QStringLiteral("impossibile scrivere ") + percorso;
        return false;
    }
    // Scales document units to the writer's resolution: with 96 dpi and a 1200 dpi writer the
    // factor is 12.5.
    const qreal scala = pdf.resolution() / dpi;
    p.scale(scala, scala);
    // The painter is scaled to document units, so the footer's size is given
    // in those units too.
    QFont piede(Carattere);
    // 9 points expressed in pixels at the layout density, e.g. 12 at 96 dpi.
    piede.setPixelSize(qRound(9 * dpi / 72));
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            pdf.newPage();
        // Page i is the band that starts i page heights down. Translating up by its top draws that
        // band at the PDF page's origin.
        const QRectF area(0, i * pagina.height(), pagina.width(), pagina.height());
        p.save();
        p.translate(0, -area.top());
        doc.drawContents(&p, area);
        p.restore();
        // The title page (i = 0) gets no footer.
        if (i > 0) {
            p.setFont(piede);
            p.setPen(Qt::darkGray);
            const QRectF fascia(mm(MarginePagina), pagina.height() - mm(MargineBasso) + mm(8),
                                pagina.width() - 2 * mm(MarginePagina), mm(8));
            p.drawText(fascia, Qt::AlignLeft | Qt::AlignVCenter, libro.titolo);
            p.drawText(fascia, Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
        }
    }
    // end() is checked as well, since the file may only be finished when the painter ends.
    if (!p.end()) {
        if (errore)
            *errore = QStringLiteral("impossibile scrivere ") + percorso;
        return false;
    }
    return true;
}

}  // namespace nolk::manuali
