#include "ui/fieldtable.h"

#include <QStringList>

namespace {

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toHtmlEscaped();
}

// A value as people read it: a list of lists (a comparison matrix, a rotational array) one list
// a line, its numbers in columns; each of several voice leadings on a line of its own.
QString valueHtml(const FieldValue &value)
{
    if (const auto *lists = std::get_if<std::vector<std::vector<int>>>(&value);
        lists && !lists->empty()) {
        QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
        for (const std::vector<int> &list : *lists) {
            html += QStringLiteral("<tr>");
            for (const int number : list)
                html +=
                    QStringLiteral("<td align=\"right\" style=\"padding-right:8px\"><b>%1</b></td>")
                        .arg(number);
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</table>");
    }
    QStringList lines;
    for (const std::string &line : FieldValueLines(value, EmptyList::None))
        lines << textOf(line);
    return QStringLiteral("<b>%1</b>").arg(lines.join(QStringLiteral("<br>")));
}

} // namespace

QString fieldTableHtml(const Fields &fields)
{
    const QString row = QStringLiteral("<tr><td style=\"color:#555555; padding-right:10px\">%1</td>"
                                       "<td>%2</td></tr>");
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const Field &field : fields) {
        html += row.arg(textOf(field.label), valueHtml(field.value));
        if (!field.note.empty())
            html += row.arg(QString(), QStringLiteral("<i>%1</i>").arg(textOf(field.note)));
    }
    return html + QStringLiteral("</table>");
}
