// What a screen reader hears of the windows' changing texts: a label's role and its text
// together, so that "Display line 1" is heard with what it shows. Qt only.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// Shows text in label and names the label by its role and that text ("Display line 1: 0 4 7";
// the role alone while text is blank); its accessible description is the text whole, kept
// apart from the role for a reader that speaks the description after the name.
void showSpoken(QLabel &label, const QString &role, const QString &text);

// Names the clear button of a line edit that shows one (setClearButtonEnabled), which Qt
// leaves nameless.
void nameClearButton(QLineEdit &edit, const QString &name);

// text with each blank between two digits made unbreakable, so that a wrapping line breaks
// between words and never inside a set ("0 1 2 … 11 has no supersets").
QString unbrokenSets(QString text);
// The blanks of text as typed again: the inverse of unbrokenSets.
QString brokenSets(QString text);
