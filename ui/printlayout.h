// The printed transcript: where each piece of text goes on which page, in printer device
// units, and drawing that on a printer; and the set's card printed before it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

class QPrinter;

struct PrintedLine {
    int y; // top of the line, from the paper's edge
    QString text;
    friend bool operator==(const PrintedLine &, const PrintedLine &) = default;
};
using PrintedPage = QList<PrintedLine>;

inline constexpr int PrintMargin = 572;
inline constexpr int PrintCharWidth = 36;
inline constexpr int PrintLineSteps = 60;
inline constexpr int PrintLinesPerPage = 59;

// Lays out text (lines separated by CR LF; a last line may lack it) on pages width by height
// device units: N = (width - 1144) div 36 characters a line, line step (height - 1144) div 60,
// lines of N characters or more cut into pieces of N - 2, a new page after 59 lines, tested
// only after a whole transcript line. A page too narrow for three characters prints one
// character a line. A new page is begun only for text that follows, so an empty transcript
// gives one empty page and a full last page no blank one after it.
QList<PrintedPage> layoutPrint(QStringView text, int width, int height);

// Prints text on printer, which must be set up (full page), with each page's number centred
// in its bottom margin. Returns false with the reason when the printer cannot be started.
bool printTranscript(QPrinter &printer, const QString &text, QString *reason);

// A set as a student hands it in: a heading, the clock and the staff (SVG documents), and the
// card with the relations as the Set window lays them out (HTML).
struct PrintedSet {
    QString heading;
    QByteArray clock;
    QByteArray staff;
    QString fieldsHtml;
};

// Prints set on the first page or pages (its fields go on past a page's foot), then text, if
// any, exactly as printTranscript lays it out, from a new page; every page numbered in its
// bottom margin. Returns false with the reason when the printer cannot be started.
bool printSetAndTranscript(QPrinter &printer, const PrintedSet &set, const QString &text,
                           QString *reason);
