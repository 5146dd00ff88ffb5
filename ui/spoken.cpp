#include "ui/spoken.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

void showSpoken(QLabel &label, const QString &role, const QString &text)
{
    label.setText(text);
    const QString said = brokenSets(text).simplified();
    label.setAccessibleName(said.isEmpty() ? role : role + QStringLiteral(": ") + said);
    label.setAccessibleDescription(said);
}

void nameClearButton(QLineEdit &edit, const QString &name)
{
    // The button is the line edit's one tool button, made by setClearButtonEnabled.
    for (QToolButton *button : edit.findChildren<QToolButton *>()) {
        button->setAccessibleName(name);
        button->setToolTip(name);
    }
}

QString unbrokenSets(QString text)
{
    static const QRegularExpression blank(QStringLiteral("(?<=\\d) (?=\\d)"));
    return text.replace(blank, QString(QChar::Nbsp));
}

QString brokenSets(QString text)
{
    return text.replace(QChar::Nbsp, u' ');
}
