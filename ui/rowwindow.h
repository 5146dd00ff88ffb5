// The Row window: the labelled n×n matrix of the row or ordered segment the calculator holds,
// what it can do, the forms that map it onto a second row typed in, and its rotational array
// with the verticals' set classes; or what a segment needs. It holds no set theory: the
// matrix, the fields and the messages come from the engine.
#pragma once

#include "calc/calculator.h"
#include "theory/fields.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class RowWindow : public QWidget {
    Q_OBJECT
public:
    explicit RowWindow(QWidget *parent = nullptr);

    // Shows the set the calculator shows as current: the one being keyed, otherwise the
    // working set.
    void follow(const Calculator &calculator);
    // Shows the row or segment pcs, or what is needed for one. Does nothing when pcs are
    // unchanged.
    void showPitchClasses(const std::vector<int> &pcs);
    // The second row, read as the keyboard pastes it ("8 9 1 0 ..."): the forms mapping the
    // row onto it are shown, or why there are none to show; an empty text asks for none.
    void setMappedOntoText(const QString &text);
    // Whether the invariances and the forms mapping search the M5 and M7 forms too.
    void setMultiplication(bool on);
    void setArrayTransposition(ArrayTransposition transposition);

    // The report as the engine writes it (kind, matrix, properties, the forms mapping when a
    // second row is given, the rotational array), or the message.
    QString rowText() const;
    // The engine's message when the set is not a segment; empty when it is.
    QString message() const;
    // What the Maps onto field says: how it was read, or why it maps nothing.
    QString mappingMessage() const;
    // Labels around the n rows and columns of the matrix: n + 2 by n + 2.
    QTableWidget *matrixView() const { return m_matrix; }
    // The rotational array's rows, and one row per vertical: its number, set and class.
    QTableWidget *arrayView() const { return m_array; }
    QTableWidget *verticalsView() const { return m_verticals; }
    void copyRow();
    // Room for the report of a row without scrolling.
    QSize sizeHint() const override;

Q_SIGNALS:
    // A link of a set class's name in the report was activated (fieldTableHtml's link): that
    // class is to be shown.
    void classChosen(const QString &link);

private:
    void refresh();
    void refreshMapping();
    void refreshArray();
    Fields reportFields() const;

    std::vector<int> m_shown{-1};
    std::optional<RowProperties> m_row;
    FormsSearched m_searched = FormsSearched::Ordinary;
    ArrayTransposition m_transposition = ArrayTransposition::ToFirst;
    // The second row of the forms mapping, when one is given and maps the row's length.
    std::optional<std::vector<int>> m_to;
    QWidget *m_contents;
    QLabel *m_message;
    QTabWidget *m_tabs;
    QTableWidget *m_matrix;
    QComboBox *m_arrayRows;
    QTableWidget *m_array;
    QTableWidget *m_verticals;
    QLabel *m_properties;
    QLineEdit *m_mappedOnto;
    QLabel *m_mappingMessage;
    QLabel *m_mapping;
    QCheckBox *m_multiplication;
    QPushButton *m_copy;
};
