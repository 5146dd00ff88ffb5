#include "ui/contourwindow.h"

#include "calc/contourreport.h"
#include "ui/fieldtable.h"
#include "ui/readertext.h"
#include "ui/spoken.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>

ContourWindow::ContourWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ContourWindow"));
    setWindowTitle(tr("Contour"));

    auto *contents = new QWidget;
    m_sequence = new QLineEdit(contents);
    m_sequence->setObjectName(QStringLiteral("ContourSequence"));
    m_sequence->setPlaceholderText(tr("C4 E4 D4 G4, 60 64 62 67 or <0 2 1 3>"));
    m_sequence->setClearButtonEnabled(true);
    m_sequence->setAccessibleName(tr("Sequence"));
    m_compare = new QLineEdit(contents);
    m_compare->setObjectName(QStringLiteral("ContourWith"));
    m_compare->setPlaceholderText(tr("a second sequence, for CSIM"));
    m_compare->setClearButtonEnabled(true);
    m_compare->setAccessibleName(tr("Compare with"));
    nameClearButton(*m_sequence, tr("Clear the sequence"));
    nameClearButton(*m_compare, tr("Clear the sequence to compare with"));
    for (QLineEdit *field : {m_sequence, m_compare})
        connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });

    m_message = new QLabel(contents);
    m_message->setObjectName(QStringLiteral("ContourMessage"));
    m_message->setWordWrap(true);
    m_report = new QLabel(contents);
    m_report->setObjectName(QStringLiteral("ContourReport"));
    m_report->setTextFormat(Qt::RichText);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_report->setWordWrap(true);
    m_report->setAccessibleName(tr("Contour report"));
    m_copy = new QPushButton(tr("&Copy"), contents);
    m_copy->setObjectName(QStringLiteral("ContourCopy"));
    m_copy->setAutoDefault(false);
    connect(m_copy, &QPushButton::clicked, this, &ContourWindow::copyContour);

    auto *form = new QFormLayout;
    form->addRow(tr("&Sequence:"), m_sequence);
    form->addRow(tr("Compare &with:"), m_compare);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    auto *layout = new QVBoxLayout(contents);
    layout->addLayout(form);
    layout->addWidget(m_message);
    layout->addWidget(m_report, 1);
    layout->addLayout(buttons);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ContourScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Room for the report of a melody of a dozen notes compared with another.
    setSequenceText(QStringLiteral("60 62 64 65 67 69 71 72 74 76 77 79"));
    setCompareText(QStringLiteral("60 62 64 65 67 69 71 72 74 76 77 79"));
    constexpr int ReportWidth = 520;
    m_report->setMinimumWidth(ReportWidth);
    resize(contents->sizeHint().width() + 24, contents->sizeHint().height() + 24);
    setSequenceText({});
    setCompareText({});
}

void ContourWindow::setSequenceText(const QString &text)
{
    m_sequence->setText(text);
}

void ContourWindow::setCompareText(const QString &text)
{
    m_compare->setText(text);
}

void ContourWindow::refresh()
{
    m_fields.clear();
    m_report->clear();
    m_message->clear();
    const QString text = m_sequence->text().trimmed();
    const QString withText = m_compare->text().trimmed();
    m_copy->setEnabled(false);
    if (text.isEmpty())
        return;
    const PitchSequenceReading sequence = readPitchSequence(text.toStdString());
    if (sequence.refused) {
        m_message->setText(tr("Sequence: %1").arg(readerAccount(sequence)));
        return;
    }
    std::optional<PitchSequenceReading> with;
    if (!withText.isEmpty()) {
        with = readPitchSequence(withText.toStdString());
        if (with->refused) {
            m_message->setText(tr("Compare with: %1").arg(readerAccount(*with)));
            with.reset();
        }
    }
    m_fields = ContourReportFields(sequence, with ? &*with : nullptr);
    m_report->setText(fieldTableHtml(m_fields));
    m_copy->setEnabled(true);
}

QString ContourWindow::contourText() const
{
    return QString::fromStdString(ContourFieldsText(m_fields));
}

QString ContourWindow::message() const
{
    return m_message->text();
}

void ContourWindow::copyContour()
{
    QApplication::clipboard()->setText(contourText());
}
