#include "ui/printlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRect>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

QList<PrintedPage> layoutPrint(QStringView text, int width, int height)
{
    const int perLine = std::max((width - 2 * PrintMargin) / PrintCharWidth, 3);
    const int step = (height - 2 * PrintMargin) / PrintLineSteps;
    QList<PrintedPage> pages(1);
    int lines = 1;
    int y = PrintMargin;
    while (!text.isEmpty()) {
        if (lines > PrintLinesPerPage) {
            pages.append(PrintedPage());
            y = PrintMargin;
            lines = 1;
        }
        const qsizetype cr = text.indexOf(u'\r');
        QStringView line = cr < 0 ? text : text.first(cr);
        text = cr < 0 ? QStringView() : text.sliced(std::min(cr + 2, text.size()));
        while (line.size() >= perLine) {
            pages.last().append({y, line.first(perLine - 2).toString()});
            y += step;
            ++lines;
            line = line.sliced(perLine - 2);
        }
        pages.last().append({y, line.toString()});
        y += step;
        ++lines;
    }
    return pages;
}

namespace {

bool beginPrint(QPainter &painter, QPrinter &printer, QString *reason)
{
    if (painter.begin(&printer))
        return true;
    if (reason)
        *reason = QCoreApplication::translate("Print", "the printer could not be started");
    return false;
}

void drawPageNumber(QPainter &painter, QPrinter &printer, int number)
{
    const QRect bottomMargin(0, printer.height() - PrintMargin, printer.width(), PrintMargin);
    painter.drawText(bottomMargin, Qt::AlignCenter, QString::number(number));
}

// A fixed-pitch font whose characters are as wide as the layout counts them.
QFont transcriptFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(PrintCharWidth * 5 / 3);
    return font;
}

// The transcript's pages, the first numbered firstNumber, the first begun on the page at hand.
void drawTranscript(QPainter &painter, QPrinter &printer, const QString &text, int firstNumber)
{
    const QList<PrintedPage> pages = layoutPrint(text, printer.width(), printer.height());
    const QFont font = transcriptFont();
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int ascent = metrics.ascent();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        for (const PrintedLine &line : pages[p])
            painter.drawText(PrintMargin, line.y + ascent, line.text);
        drawPageNumber(painter, printer, firstNumber + int(p));
    }
}

// Draws svg scaled into box, keeping its proportions, at box's top left; returns the height
// drawn (none for a document that cannot be read).
int drawSvg(QPainter &painter, const QByteArray &svg, QRect box)
{
    QSvgRenderer renderer(svg);
    const QSizeF size = renderer.viewBoxF().size();
    if (!renderer.isValid() || size.isEmpty())
        return 0;
    const QSizeF drawn = size.scaled(box.size(), Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(box.topLeft(), drawn));
    return int(drawn.height());
}

// Where a page showing fields from shown is to end, at most at end: between the table row
// that end would cut and the one above it (half-way between their lines, where their cells
// meet, so that neither is drawn on both pages), or at end where a line is taller than a page.
qreal pageEnd(const QTextDocument &fields, qreal shown, qreal end)
{
    qreal cut = end;
    for (QTextBlock block = fields.begin(); block.isValid(); block = block.next()) {
        const QRectF line = fields.documentLayout()->blockBoundingRect(block);
        if (line.top() > shown && line.top() < cut && line.bottom() > end)
            cut = line.top();
    }
    if (cut == end)
        return end;
    qreal above = shown;
    for (QTextBlock block = fields.begin(); block.isValid(); block = block.next()) {
        const QRectF line = fields.documentLayout()->blockBoundingRect(block);
        if (line.bottom() <= cut)
            above = std::max(above, line.bottom());
    }
    return above > shown ? (above + cut) / 2 : cut;
}

// The set's pages; returns how many.
int drawSet(QPainter &painter, QPrinter &printer, const PrintedSet &set)
{
    const QRect page(PrintMargin, PrintMargin, printer.width() - 2 * PrintMargin,
                     printer.height() - 2 * PrintMargin);
    const int gap = printer.resolution() / 6;
    QFont headingFont(QStringLiteral("sans-serif"));
    headingFont.setPointSizeF(14);
    headingFont.setBold(true);
    painter.setFont(headingFont);
    const QFontMetrics heading(headingFont, &printer);
    painter.drawText(page.left(), page.top() + heading.ascent(), set.heading);
    int y = page.top() + heading.height() + gap;

    // The clock two inches wide at most, the staff in the rest of the line.
    const int clockSide = std::min(page.width() / 3, 2 * printer.resolution());
    const int clockHeight = drawSvg(painter, set.clock, {page.left(), y, clockSide, clockSide});
    const int staffLeft = page.left() + clockSide + gap;
    const int staffHeight =
        drawSvg(painter, set.staff, {staffLeft, y, page.right() - staffLeft, clockSide});
    y += std::max(clockHeight, staffHeight) + gap;

    QTextDocument fields;
    fields.documentLayout()->setPaintDevice(&printer);
    // Fixed-pitch, as the Set window shows the card: its blanks between numbers are seen.
    QFont fieldsFont(QStringLiteral("monospace"));
    fieldsFont.setStyleHint(QFont::TypeWriter);
    fieldsFont.setPointSizeF(10);
    fields.setDefaultFont(fieldsFont);
    fields.setDocumentMargin(0);
    fields.setHtml(set.fieldsHtml);
    fields.setTextWidth(page.width());
    // The fields from y on the first page, then from the top margin of each page after; a
    // page ends at the top of the line its foot would cut. Each page shows more of them, so
    // this ends.
    int pages = 1;
    const qreal total = fields.size().height();
    for (qreal shown = 0;;) {
        const qreal room = page.bottom() - y;
        qreal end = std::min(total, shown + std::max(room, qreal(1)));
        if (end < total)
            end = pageEnd(fields, shown, end);
        painter.save();
        painter.translate(page.left(), y - shown);
        fields.drawContents(&painter, QRectF(0, shown, page.width(), end - shown));
        painter.restore();
        painter.setFont(transcriptFont());
        drawPageNumber(painter, printer, pages);
        shown = end;
        if (shown >= total)
            break;
        printer.newPage();
        ++pages;
        y = page.top();
    }
    return pages;
}

} // namespace

bool printTranscript(QPrinter &printer, const QString &text, QString *reason)
{
    QPainter painter;
    if (!beginPrint(painter, printer, reason))
        return false;
    drawTranscript(painter, printer, text, 1);
    return painter.end();
}

bool printSetAndTranscript(QPrinter &printer, const PrintedSet &set, const QString &text,
                           QString *reason)
{
    QPainter painter;
    if (!beginPrint(painter, printer, reason))
        return false;
    const int pages = drawSet(painter, printer, set);
    if (!text.isEmpty()) {
        printer.newPage();
        drawTranscript(painter, printer, text, pages + 1);
    }
    return painter.end();
}
