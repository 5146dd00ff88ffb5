#include "ui/rowwindow.h"

#include "ui/fieldtable.h"
#include "ui/readertext.h"
#include "ui/spoken.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int Side = LargestSegment + 2; // the forms of a row and a label on each side
constexpr int MinimumCellWidth = 38;
constexpr int CellHeight = 22;

// The choices of the array's rows, in the order of the box.
const ArrayTransposition ArrayChoices[] = {
    ArrayTransposition::ToFirst, ArrayTransposition::Untransposed, ArrayTransposition::ToZero};

QTableWidgetItem *cell(const std::string &text, bool label)
{
    auto *item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (label) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setBackground(QApplication::palette().alternateBase());
    }
    return item;
}

// A table of cells of one size, without headers or scroll bars, sized for side by side of
// them so that it keeps its room from row to row.
QTableWidget *gridTable(QWidget *parent, int columns, int rows, int cellWidth, const QString &name)
{
    auto *table = new QTableWidget(rows, columns, parent);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // The style's least section may be wider than a cell, which would push the last columns
    // out of the table's fixed size.
    table->horizontalHeader()->setMinimumSectionSize(cellWidth);
    table->horizontalHeader()->setDefaultSectionSize(cellWidth);
    table->verticalHeader()->setMinimumSectionSize(CellHeight);
    table->verticalHeader()->setDefaultSectionSize(CellHeight);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAccessibleName(name);
    table->setFixedSize(columns * cellWidth + 2 * table->frameWidth(),
                        rows * CellHeight + 2 * table->frameWidth());
    return table;
}

// The fields that follow the matrix.
Fields propertiesOf(const RowProperties &row)
{
    Fields fields = RowFields(row);
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [](const Field &field) {
                                    return std::holds_alternative<MatrixValue>(field.value);
                                }),
                 fields.end());
    return fields;
}

} // namespace

RowWindow::RowWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("RowWindow"));
    setWindowTitle(tr("Row"));

    auto *contents = m_contents = new QWidget;
    m_message = new QLabel(contents);
    m_message->setObjectName(QStringLiteral("RowMessage"));
    m_message->setWordWrap(true);

    // Wide enough for the widest label, "RI11", in bold, with the cell's margins.
    QFont bold = font();
    bold.setBold(true);
    const int cellWidth = std::max(
        MinimumCellWidth, QFontMetrics(bold).horizontalAdvance(QStringLiteral("RI11")) + 12);
    m_tabs = new QTabWidget(contents);
    m_tabs->setObjectName(QStringLiteral("RowTabs"));
    m_matrix = gridTable(m_tabs, Side, Side, cellWidth, tr("Row matrix"));
    m_matrix->setObjectName(QStringLiteral("RowMatrix"));
    m_tabs->addTab(m_matrix, tr("&Matrix"));

    auto *arrayPage = new QWidget(m_tabs);
    m_arrayRows = new QComboBox(arrayPage);
    m_arrayRows->setObjectName(QStringLiteral("RowArrayRows"));
    m_arrayRows->addItem(tr("Each rotation transposed to begin on the first pitch class"));
    m_arrayRows->addItem(tr("The rotations, untransposed"));
    m_arrayRows->addItem(tr("Each rotation transposed to begin on 0"));
    m_arrayRows->setAccessibleName(tr("Rows of the rotational array"));
    connect(m_arrayRows, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < int(std::size(ArrayChoices)))
            setArrayTransposition(ArrayChoices[index]);
    });
    const int pcWidth =
        std::max(30, QFontMetrics(font()).horizontalAdvance(QStringLiteral("11")) + 16);
    m_array = gridTable(arrayPage, LargestSegment, LargestSegment, pcWidth, tr("Rotational array"));
    m_array->setObjectName(QStringLiteral("RowArray"));
    m_verticals = new QTableWidget(0, 3, arrayPage);
    m_verticals->setObjectName(QStringLiteral("RowVerticals"));
    m_verticals->setHorizontalHeaderLabels({tr("Column"), tr("Vertical"), tr("Set class")});
    m_verticals->verticalHeader()->hide();
    m_verticals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_verticals->verticalHeader()->setDefaultSectionSize(CellHeight);
    m_verticals->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_verticals->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_verticals->setAccessibleName(tr("Verticals of the rotational array"));
    // Room for the aggregate beside the widest headers.
    const QFontMetrics metrics(font());
    m_verticals->setMinimumSize(
        metrics.horizontalAdvance(tr("Column")) + metrics.horizontalAdvance(tr("Set class")) +
            metrics.horizontalAdvance(QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11")) + 64,
        m_verticals->horizontalHeader()->sizeHint().height() + LargestSegment * CellHeight +
            2 * m_verticals->frameWidth());
    auto *arrayLayout = new QGridLayout(arrayPage);
    arrayLayout->addWidget(m_arrayRows, 0, 0, 1, 2);
    arrayLayout->addWidget(m_array, 1, 0, Qt::AlignTop);
    arrayLayout->addWidget(m_verticals, 1, 1);
    m_tabs->addTab(arrayPage, tr("Rotational &array"));

    m_properties = new QLabel(contents);
    m_properties->setObjectName(QStringLiteral("RowProperties"));
    m_properties->setTextFormat(Qt::RichText);
    // Selectable, and the names of set classes (what the row is derived from) are links.
    m_properties->setTextInteractionFlags(Qt::TextBrowserInteraction |
                                          Qt::TextSelectableByKeyboard);
    connect(m_properties, &QLabel::linkActivated, this, &RowWindow::classChosen);
    m_properties->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_properties->setWordWrap(true);
    m_properties->setAccessibleName(tr("Row properties"));

    m_mappedOnto = new QLineEdit(contents);
    m_mappedOnto->setObjectName(QStringLiteral("RowMapsOnto"));
    m_mappedOnto->setPlaceholderText(tr("a second row or segment of the same length"));
    m_mappedOnto->setClearButtonEnabled(true);
    m_mappedOnto->setAccessibleName(tr("Maps onto"));
    nameClearButton(*m_mappedOnto, tr("Clear the row to map onto"));
    connect(m_mappedOnto, &QLineEdit::textChanged, this, [this] { refreshMapping(); });
    auto *mappedOntoLabel = new QLabel(tr("Maps &onto:"), contents);
    mappedOntoLabel->setBuddy(m_mappedOnto);
    m_mappingMessage = new QLabel(contents);
    m_mappingMessage->setObjectName(QStringLiteral("RowMappingMessage"));
    m_mappingMessage->setWordWrap(true);
    m_mapping = new QLabel(contents);
    m_mapping->setObjectName(QStringLiteral("RowMapping"));
    m_mapping->setTextFormat(Qt::RichText);
    m_mapping->setTextInteractionFlags(m_properties->textInteractionFlags());
    connect(m_mapping, &QLabel::linkActivated, this, &RowWindow::classChosen);
    m_mapping->setWordWrap(true);
    m_mapping->setAccessibleName(tr("Forms mapping the row onto the second"));

    m_multiplication = new QCheckBox(tr("Forms with M5 and M7 (&96)"), contents);
    m_multiplication->setObjectName(QStringLiteral("RowMultiplication"));
    m_multiplication->setToolTip(
        tr("Search the M5 and M7 forms too for the invariances and the forms mapping"));
    connect(m_multiplication, &QCheckBox::toggled, this, &RowWindow::setMultiplication);
    m_copy = new QPushButton(tr("&Copy"), contents);
    m_copy->setObjectName(QStringLiteral("RowCopy"));
    m_copy->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this, &RowWindow::copyRow);

    auto *mappedOnto = new QHBoxLayout;
    mappedOnto->addWidget(mappedOntoLabel);
    mappedOnto->addWidget(m_mappedOnto, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_multiplication);
    buttons->addStretch();
    buttons->addWidget(m_copy);
    auto *layout = new QVBoxLayout(contents);
    layout->addWidget(m_message);
    layout->addWidget(m_tabs, 0, Qt::AlignLeft);
    layout->addWidget(m_properties);
    layout->addLayout(mappedOnto);
    layout->addWidget(m_mappingMessage);
    layout->addWidget(m_mapping);
    layout->addLayout(buttons);
    layout->addStretch();

    // The contents scroll where the screen is smaller than they are (a large scale factor).
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("RowScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The window keeps the room of a row while none is keyed, so it opens with its whole size
    // on the screen and does not grow when a row comes.
    const int sample[] = {0, 11, 3, 4, 8, 2, 10, 6, 7, 1, 5, 9};
    // A segment's properties are as many, one of them the longest: why a row's are n/a.
    int propertiesHeight = 0;
    for (const std::size_t length : {std::size(sample), std::size(sample) - 1}) {
        const std::vector<int> pcs(std::begin(sample), std::begin(sample) + length);
        m_properties->setText(fieldTableHtml(propertiesOf(*ReadSegment(pcs))));
        propertiesHeight =
            std::max(propertiesHeight, m_properties->heightForWidth(m_matrix->width()));
    }
    m_properties->setMinimumHeight(propertiesHeight);
    m_properties->clear();
    // And the room of the forms mapping a row onto another, so that they show without scrolling.
    m_mappingMessage->setText(readerAccount(readSet(NumbersText(sample))));
    m_mappingMessage->setMinimumHeight(m_mappingMessage->heightForWidth(m_matrix->width()));
    m_mapping->setText(fieldTableHtml(FormsMappingFields(*ReadRow(sample), sample)));
    m_mapping->setMinimumHeight(m_mapping->heightForWidth(m_matrix->width()));
    const QList<QWidget *> rowParts{m_tabs, m_properties, m_mappingMessage, m_mapping};
    for (QWidget *part : rowParts) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    showPitchClasses({});
    scroll->setWidget(contents);
    resize(sizeHint());
}

QSize RowWindow::sizeHint() const
{
    const auto *scroll = findChild<QScrollArea *>(QStringLiteral("RowScroll"));
    return m_contents->sizeHint() + QSize(scroll->verticalScrollBar()->sizeHint().width(), 0);
}

void RowWindow::follow(const Calculator &calculator)
{
    showPitchClasses(calculator.currentSet().pitchClasses);
}

void RowWindow::showPitchClasses(const std::vector<int> &pcs)
{
    if (pcs == m_shown)
        return;
    m_shown = pcs;
    m_row = ReadSegment(pcs, m_searched);
    refresh();
}

void RowWindow::setMultiplication(bool on)
{
    const FormsSearched searched = on ? FormsSearched::WithMultiplication : FormsSearched::Ordinary;
    if (searched == m_searched)
        return;
    m_searched = searched;
    const QSignalBlocker blocker(m_multiplication);
    m_multiplication->setChecked(on);
    m_row = ReadSegment(m_shown, m_searched);
    refresh();
}

void RowWindow::setArrayTransposition(ArrayTransposition transposition)
{
    m_transposition = transposition;
    const auto at = std::find(std::begin(ArrayChoices), std::end(ArrayChoices), transposition);
    const QSignalBlocker blocker(m_arrayRows);
    m_arrayRows->setCurrentIndex(int(at - std::begin(ArrayChoices)));
    refreshArray();
}

void RowWindow::setMappedOntoText(const QString &text)
{
    m_mappedOnto->setText(text);
}

void RowWindow::refresh()
{
    const QString message = this->message();
    m_message->setText(message);
    m_message->setVisible(!m_row);
    m_tabs->setVisible(m_row.has_value());
    m_properties->setVisible(m_row.has_value());
    m_copy->setEnabled(m_row.has_value());
    setWindowTitle(m_row && !m_row->IsRow()
                       ? tr("Row: %1").arg(QString::fromStdString(RowOrSegment(m_row->row.size())))
                       : tr("Row"));
    m_matrix->clearContents();
    if (m_row) {
        const SegmentMatrix &m = m_row->matrix;
        const int n = int(m.cells.size());
        m_matrix->setRowCount(n + 2);
        m_matrix->setColumnCount(n + 2);
        for (int k = 0; k < n; ++k) {
            const auto at = static_cast<std::size_t>(k);
            m_matrix->setItem(0, k + 1, cell(m.top[at], true));
            m_matrix->setItem(n + 1, k + 1, cell(m.bottom[at], true));
            m_matrix->setItem(k + 1, 0, cell(m.left[at], true));
            m_matrix->setItem(k + 1, n + 1, cell(m.right[at], true));
            for (int j = 0; j < n; ++j)
                m_matrix->setItem(
                    k + 1, j + 1,
                    cell(std::to_string(m.cells[at][static_cast<std::size_t>(j)]), false));
        }
        m_properties->setText(fieldTableHtml(propertiesOf(*m_row), ClassLinks::Shown));
    }
    refreshArray();
    refreshMapping();
}

void RowWindow::refreshArray()
{
    m_array->clearContents();
    m_verticals->setRowCount(0);
    if (!m_row)
        return;
    const RotationalArray array = RotationalArrayOf(m_row->row, m_transposition);
    const int n = int(array.rows.size());
    m_array->setRowCount(n);
    m_array->setColumnCount(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m_array->setItem(
                i, j, cell(std::to_string(array.rows[std::size_t(i)][std::size_t(j)]), false));
    m_verticals->setRowCount(n);
    for (int j = 0; j < n; ++j) {
        const auto at = static_cast<std::size_t>(j);
        m_verticals->setItem(j, 0, cell(std::to_string(j + 1), true));
        m_verticals->setItem(j, 1, cell(NumbersText(array.verticals[at]), false));
        m_verticals->setItem(j, 2, cell(array.vertical_names[at], false));
    }
}

void RowWindow::refreshMapping()
{
    m_to.reset();
    m_mapping->clear();
    const QString text = m_mappedOnto->text().trimmed();
    m_mappingMessage->setVisible(!text.isEmpty());
    m_mapping->setVisible(false);
    if (text.isEmpty()) {
        m_mappingMessage->clear();
        return;
    }
    const SetReading read = readSet(text.toStdString());
    if (read.refused) {
        m_mappingMessage->setText(readerAccount(read));
        return;
    }
    if (!m_row) {
        m_mappingMessage->setText(readerAccount(read));
        return;
    }
    const std::string why = MappingRequirement(m_row->row, read.pitchClasses);
    if (!why.empty()) {
        m_mappingMessage->setText(readerAccount(read) + u'\n' + QString::fromStdString(why));
        return;
    }
    m_mappingMessage->setText(readerAccount(read));
    m_to = read.pitchClasses;
    m_mapping->setText(fieldTableHtml(FormsMappingFields(*m_row, *m_to), ClassLinks::Shown));
    m_mapping->setVisible(true);
}

Fields RowWindow::reportFields() const
{
    Fields fields = RowFields(*m_row);
    if (m_to)
        for (Field &field : FormsMappingFields(*m_row, *m_to))
            fields.push_back(std::move(field));
    for (Field &field : RotationalArrayFields(*m_row, m_transposition))
        fields.push_back(std::move(field));
    return fields;
}

QString RowWindow::rowText() const
{
    return m_row ? QString::fromStdString(FieldsText(reportFields(), EmptyList::None)) : message();
}

QString RowWindow::message() const
{
    return m_row ? QString() : QString::fromStdString(SegmentRequirement(m_shown));
}

QString RowWindow::mappingMessage() const
{
    return m_mappingMessage->text();
}

void RowWindow::copyRow()
{
    QApplication::clipboard()->setText(rowText());
}
