// The Contour window: a sequence of pitches as people write them (MIDI numbers, note names with
// octaves, a contour in angle brackets), its contour report under labels, and its similarity
// to a second sequence. It holds no contour theory: the reading, the fields and their text
// come from the engine.
#pragma once

#include "theory/fields.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class ContourWindow : public QWidget {
    Q_OBJECT
public:
    explicit ContourWindow(QWidget *parent = nullptr);

    // Puts text in the sequence field, or in the field of the sequence compared with.
    void setSequenceText(const QString &text);
    void setCompareText(const QString &text);
    // The report as the engine writes it, one "key: value" line each; empty while the sequence
    // is empty or refused.
    QString contourText() const;
    // How the fields read their texts when one was refused: why; empty otherwise.
    QString message() const;
    const Fields &fields() const { return m_fields; }
    void copyContour();

private:
    void refresh();

    Fields m_fields;
    QLineEdit *m_sequence;
    QLineEdit *m_compare;
    QLabel *m_message;
    QLabel *m_report;
    QPushButton *m_copy;
};
