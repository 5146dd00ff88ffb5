#include "ui/fieldtable.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

QString textOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toHtmlEscaped();
}

// A value as people read it: a list of lists (a comparison matrix, a rotational array) one list
// a line, its numbers in columns; each of several voice leadings on a line of its own; with
// links, each name of a set class a link that opens it.
QString valueHtml(const Field &field, ClassLinks links)
{
    const FieldValue &value = field.value;
    if (const std::vector<std::string> names =
            links == ClassLinks::Shown ? FieldClassNames(field) : std::vector<std::string>{};
        !names.empty()) {
        // Forte names hold no blank: the words of the text are its names and the rest.
        QStringList words =
            QString::fromStdString(FieldValueText(value, EmptyList::None)).split(u' ');
        for (QString &word : words) {
            const bool isName = std::ranges::find(names, word.toStdString()) != names.end();
            word = isName ? QStringLiteral("<a href=\"%1%2\">%3</a>")
                                .arg(ClassLinkPrefix,
                                     QString::fromLatin1(QUrl::toPercentEncoding(word)),
                                     word.toHtmlEscaped())
                          : word.toHtmlEscaped();
        }
        return QStringLiteral("<b>%1</b>").arg(words.join(u' '));
    }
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

QString fieldTableHtml(const Fields &fields, ClassLinks links)
{
    const QString row = QStringLiteral("<tr><td style=\"color:#555555; padding-right:10px\">%1</td>"
                                       "<td>%2</td></tr>");
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    for (const Field &field : fields) {
        html += row.arg(textOf(field.label), valueHtml(field, links));
        if (!field.note.empty())
            html += row.arg(QString(), QStringLiteral("<i>%1</i>").arg(textOf(field.note)));
    }
    return html + QStringLiteral("</table>");
}

QString fieldTableSpoken(const Fields &fields)
{
    QStringList lines;
    for (const Field &field : fields) {
        const std::string value = FieldValueText(field.value, EmptyList::None);
        QString line = QString::fromUtf8(field.label.data(), qsizetype(field.label.size())) +
                       QStringLiteral(": ") + QString::fromStdString(value);
        if (!field.note.empty())
            line += QStringLiteral(" (") +
                    QString::fromUtf8(field.note.data(), qsizetype(field.note.size())) + u')';
        lines << line;
    }
    return lines.join(u'\n');
}

QString linkedClassName(const QString &link)
{
    if (!link.startsWith(ClassLinkPrefix))
        return {};
    return QUrl::fromPercentEncoding(link.sliced(ClassLinkPrefix.size()).toUtf8());
}
