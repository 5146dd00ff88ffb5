#include "ui/setwindow.h"

#include "media/phasepicture.h"
#include "media/tonnetz.h"
#include "ui/cp1252.h"
#include "ui/fieldtable.h"
#include "ui/placement.h"
#include "ui/readertext.h"
#include "ui/spoken.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// Pixels per SVG unit of an exported PNG.
constexpr double PngScale = 3.0;

enum class ExportKind {
    ClockSvg,
    ClockPng,
    StaffSvg,
    StaffPng,
    TonnetzSvg,
    TonnetzPng,
    PhaseSvg,
    Midi,
    CardText
};

struct ExportFormat {
    ExportKind kind;
    const char *filter;
    const char *suffix;
};

const ExportFormat ExportFormats[] = {
    {ExportKind::ClockSvg, QT_TRANSLATE_NOOP("SetWindow", "Clock as SVG (*.svg)"), "svg"},
    {ExportKind::ClockPng, QT_TRANSLATE_NOOP("SetWindow", "Clock as PNG (*.png)"), "png"},
    {ExportKind::StaffSvg, QT_TRANSLATE_NOOP("SetWindow", "Staff as SVG (*.svg)"), "svg"},
    {ExportKind::StaffPng, QT_TRANSLATE_NOOP("SetWindow", "Staff as PNG (*.png)"), "png"},
    {ExportKind::TonnetzSvg, QT_TRANSLATE_NOOP("SetWindow", "Tonnetz as SVG (*.svg)"), "svg"},
    {ExportKind::TonnetzPng, QT_TRANSLATE_NOOP("SetWindow", "Tonnetz as PNG (*.png)"), "png"},
    {ExportKind::PhaseSvg, QT_TRANSLATE_NOOP("SetWindow", "Phase picture as SVG (*.svg)"), "svg"},
    {ExportKind::Midi, QT_TRANSLATE_NOOP("SetWindow", "MIDI file (*.mid)"), "mid"},
    {ExportKind::CardText, QT_TRANSLATE_NOOP("SetWindow", "Card as text (*.txt)"), "txt"},
};

QString translatedFilter(const ExportFormat &format)
{
    return QCoreApplication::translate("SetWindow", format.filter);
}

QByteArray bytesOf(const std::string &text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

SvgView::SvgView(QWidget *parent) : QWidget(parent), m_renderer(new QSvgRenderer(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SvgView::setSvg(const std::string &svg)
{
    m_svg = svg;
    m_renderer->load(bytesOf(svg));
    updateGeometry();
    update();
}

void SvgView::setPreferredSize(QSize size)
{
    m_preferred = size;
    updateGeometry();
}

QSize SvgView::sizeHint() const
{
    return m_preferred.isValid() ? m_preferred : m_renderer->defaultSize();
}

QRectF SvgView::drawnRect() const
{
    const QSizeF document = m_renderer->viewBoxF().size();
    if (document.isEmpty())
        return {};
    const QSizeF fitted = document.scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

QPointF SvgView::documentPoint(const QPointF &widgetPoint) const
{
    const QRectF drawn = drawnRect();
    const QRectF box = m_renderer->viewBoxF();
    if (drawn.isEmpty())
        return {-1, -1};
    return {box.x() + (widgetPoint.x() - drawn.x()) * box.width() / drawn.width(),
            box.y() + (widgetPoint.y() - drawn.y()) * box.height() / drawn.height()};
}

QPointF SvgView::widgetPoint(const QPointF &documentPoint) const
{
    const QRectF drawn = drawnRect();
    const QRectF box = m_renderer->viewBoxF();
    return {drawn.x() + (documentPoint.x() - box.x()) * drawn.width() / box.width(),
            drawn.y() + (documentPoint.y() - box.y()) * drawn.height() / box.height()};
}

void SvgView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, drawnRect());
}

void SvgView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked(documentPoint(event->position()));
    QWidget::mousePressEvent(event);
}

SetWindow::SetWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SetWindow"));
    setWindowTitle(tr("Set"));

    m_clock = new SvgView(this);
    m_clock->setObjectName(QStringLiteral("Clock"));
    m_clock->setMinimumSize(int(ClockSize), int(ClockSize));
    m_clock->setCursor(Qt::PointingHandCursor);
    m_clock->setAccessibleName(tr("Pitch-class clock"));
    m_clock->setToolTip(
        tr("Click a pitch class to add it to the set being keyed, or to take it out"));
    connect(m_clock, &SvgView::clicked, this, [this](QPointF point) {
        const int pc = clockPitchClassAt(point.x(), point.y());
        if (pc >= 0)
            Q_EMIT numberKeyClicked(pc);
    });

    m_tonnetz = new SvgView(this);
    m_tonnetz->setObjectName(QStringLiteral("Tonnetz"));
    // As tall as the clock, so that the three pictures fit a small screen side by side.
    m_tonnetz->setMinimumSize(int(TonnetzWidth * 0.6), int(TonnetzHeight * 0.6));
    m_tonnetz->setPreferredSize(
        QSize(int(TonnetzWidth * ClockSize / TonnetzHeight), int(ClockSize)));
    m_tonnetz->setAccessibleName(tr("Tonnetz"));
    m_tonnetz->setToolTip(tr("Fifths along each row, major thirds up and minor thirds down to "
                             "the right: each triangle a triad, P, L and R its flips"));

    m_phase = new SvgView(this);
    m_phase->setObjectName(QStringLiteral("Phase"));
    m_phase->setMinimumSize(int(PhasePictureSize * 0.8), int(PhasePictureSize * 0.8));
    m_phase->setPreferredSize(m_phase->minimumSize());
    m_phase->setToolTip(tr("The set's Fourier coefficient beside the twelve pitch classes: "
                           "phase clockwise from the top, the magnitude the distance from the "
                           "centre"));
    m_phaseCoefficient = new QComboBox(this);
    m_phaseCoefficient->setObjectName(QStringLiteral("PhaseCoefficient"));
    for (int k = 1; k <= 6; ++k)
        m_phaseCoefficient->addItem(tr("f%1").arg(k), k);
    auto *phaseLabel = new QLabel(tr("Fourier &coefficient:"), this);
    phaseLabel->setBuddy(m_phaseCoefficient);
    connect(m_phaseCoefficient, &QComboBox::currentIndexChanged, this, [this] { refreshPhase(); });

    m_staff = new SvgView(this);
    m_staff->setObjectName(QStringLiteral("Staff"));
    m_staff->setMinimumHeight(130);
    m_staff->setAccessibleName(tr("Staff"));

    m_cardView = new QLabel(this);
    m_cardView->setObjectName(QStringLiteral("Card"));
    m_cardView->setTextFormat(Qt::RichText);
    // Selectable, and its class names (Forte name, Z-partner, complement, M5-partner) are links
    // that show that class here.
    m_cardView->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(m_cardView, &QLabel::linkActivated, this, &SetWindow::openClass);
    m_cardView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cardView->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_cardView->setBackgroundRole(QPalette::Base);
    m_cardView->setAutoFillBackground(true);
    m_cardView->setMargin(4);
    m_cardView->setWordWrap(true);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    m_cardView->setFont(mono);

    m_compare = new QLineEdit(this);
    m_compare->setObjectName(QStringLiteral("CompareWith"));
    m_compare->setPlaceholderText(tr("a set, such as 0 3 7"));
    m_compare->setClearButtonEnabled(true);
    m_compare->setAccessibleName(tr("Compare with"));
    nameClearButton(*m_compare, tr("Clear the set to compare with"));
    connect(m_compare, &QLineEdit::textChanged, this, [this] { refreshRelations(); });
    auto *compareLabel = new QLabel(tr("Compare &with:"), this);
    compareLabel->setBuddy(m_compare);
    m_relationsView = new QLabel(this);
    m_relationsView->setObjectName(QStringLiteral("Relations"));
    m_relationsView->setTextFormat(Qt::RichText);
    m_relationsView->setTextInteractionFlags(m_cardView->textInteractionFlags());
    m_relationsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_relationsView->setFrameStyle(m_cardView->frameStyle());
    m_relationsView->setBackgroundRole(QPalette::Base);
    m_relationsView->setAutoFillBackground(true);
    m_relationsView->setMargin(4);
    // Room for the short values unbroken; a long list of operators wraps.
    m_relationsView->setWordWrap(true);
    m_relationsView->setMinimumWidth(340);
    m_relationsView->setFont(mono);
    m_relationsView->hide();

    auto *play = new QPushButton(tr("&Play"), this);
    play->setObjectName(QStringLiteral("Play"));
    connect(play, &QPushButton::clicked, this, &SetWindow::play);
    m_spellingButton = new QPushButton(tr("&Flats"), this);
    m_spellingButton->setObjectName(QStringLiteral("Spelling"));
    m_spellingButton->setCheckable(true);
    m_spellingButton->setToolTip(
        tr("Write the black keys with flats instead of as typed, or by the spelling rule"));
    connect(m_spellingButton, &QPushButton::toggled, this,
            [this](bool flats) { setSpelling(flats ? Spelling::Flats : Spelling::Sharps); });
    auto *copy = new QPushButton(tr("&Copy"), this);
    copy->setObjectName(QStringLiteral("Copy"));
    connect(copy, &QPushButton::clicked, this, &SetWindow::copyCard);
    auto *exportButton = new QPushButton(tr("&Export..."), this);
    exportButton->setObjectName(QStringLiteral("Export"));
    connect(exportButton, &QPushButton::clicked, this, &SetWindow::exportFile);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    // A long account of the Compare field wraps rather than widening the window.
    m_message->setWordWrap(true);

    // The pictures side by side, the card and the relations under them.
    auto *phaseChoice = new QHBoxLayout;
    phaseChoice->addWidget(phaseLabel);
    phaseChoice->addWidget(m_phaseCoefficient);
    phaseChoice->addStretch(1);
    auto *phase = new QVBoxLayout;
    phase->addWidget(m_phase, 1);
    phase->addLayout(phaseChoice);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(m_clock, 0);
    pictures->addWidget(m_tonnetz, 1);
    pictures->addLayout(phase, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(m_cardView, 1);
    top->addWidget(m_relationsView, 0);
    auto *compare = new QHBoxLayout;
    compare->addWidget(compareLabel);
    compare->addWidget(m_compare, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {play, m_spellingButton, copy, exportButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addWidget(m_message, 1);
    // The contents scroll where the screen is smaller than they are (a large scale factor).
    m_contents = new QWidget;
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SetScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto *layout = new QVBoxLayout(m_contents);
    layout->addLayout(pictures, 0);
    layout->addLayout(top, 1);
    layout->addLayout(compare);
    layout->addWidget(m_staff, 0);
    layout->addLayout(buttons);
    // Room for the longest card, so that the window keeps its size from set to set.
    showSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    constexpr int CardWidth = 440;
    m_cardView->setMinimumSize(CardWidth, m_cardView->heightForWidth(CardWidth));
    showSet({});
    scroll->setWidget(m_contents);
    QSize wanted = m_contents->sizeHint().expandedTo({720, 0});
    if (const QScreen *shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size());
    resize(wanted);
}

void SetWindow::fitContents()
{
    if (!m_contents || !m_contents->layout())
        return;
    m_contents->layout()->activate();
    const QSize before = size();
    const QSize wanted = m_contents->sizeHint().expandedTo(before);
    if (wanted == before)
        return;
    if (!isVisible())
        resize(wanted);
    else if (m_grow)
        m_grow(*this, wanted);
    else
        placeOnScreenOf(*this, frameGeometry().topLeft(), wanted, *this);
    if (!m_grownFrom)
        m_grownFrom = {before, size()};
    else
        m_grownFrom->second = size();
}

void SetWindow::shrinkBack()
{
    if (m_grownFrom && size() == m_grownFrom->second)
        resize(m_grownFrom->first);
    m_grownFrom.reset();
}

SetWindow::~SetWindow()
{
    if (m_sink)
        m_sink->stop();
}

void SetWindow::follow(const Calculator &calculator)
{
    const CurrentSet &current = calculator.currentSet();
    if (m_followed == current.version)
        return;
    m_followed = current.version;
    showPitchClasses(current.pitchClasses);
}

void SetWindow::showSet(const std::vector<int> &pcs)
{
    // A set from elsewhere (the Score window): the next key shows the calculator's again.
    m_followed.reset();
    showPitchClasses(pcs);
}

void SetWindow::showPitchClasses(const std::vector<int> &pcs)
{
    if (pcs == m_shown)
        return;
    m_shown = pcs;
    keepWrittenNotesOfShown();
    m_card = ComputeSetCard(pcs, m_spelling, m_written);
    refresh();
}

void SetWindow::setWrittenNotes(std::vector<SpelledNote> notes)
{
    m_written = std::move(notes);
    keepWrittenNotesOfShown();
    showStaff();
    respellTriad();
}

void SetWindow::keepWrittenNotesOfShown()
{
    if (std::any_of(m_written.begin(), m_written.end(), [this](SpelledNote note) {
            return std::find(m_shown.begin(), m_shown.end(), PitchClassOf(note)) == m_shown.end();
        }))
        m_written.clear();
}

std::vector<SpelledNote> SetWindow::staffNotes() const
{
    return StaffNotes(m_card.set, m_written, m_spelling == Spelling::Flats);
}

std::string SetWindow::staffSvg() const
{
    return StaffSvg(staffNotes());
}

void SetWindow::showStaff()
{
    m_staff->setSvg(staffSvg());
    // A screen reader hears the notes as the staff writes them.
    const std::vector<std::string> names = StaffNoteNames(staffNotes());
    QStringList text;
    for (const std::string &name : names)
        text << QString::fromStdString(name);
    m_staff->setAccessibleDescription(text.isEmpty() ? tr("No notes")
                                                     : tr("%1 from middle C").arg(text.join(u' ')));
}

void SetWindow::setSpelling(Spelling spelling)
{
    if (spelling == m_spelling)
        return;
    m_spelling = spelling;
    const QSignalBlocker blocker(m_spellingButton);
    m_spellingButton->setChecked(spelling == Spelling::Flats);
    showStaff();
    respellTriad();
}

void SetWindow::respellTriad()
{
    if (m_card.triad) {
        m_card = ComputeSetCard(m_card.set, m_spelling, m_written);
        m_cardView->setText(fieldTableHtml(CardFields(m_card), ClassLinks::Shown));
    }
}

int SetWindow::phaseCoefficient() const
{
    return m_phaseCoefficient->currentData().toInt();
}

void SetWindow::setPhaseCoefficient(int k)
{
    const int index = m_phaseCoefficient->findData(k);
    if (index >= 0)
        m_phaseCoefficient->setCurrentIndex(index);
}

std::string SetWindow::tonnetzPicture() const
{
    const PitchClassSet set = PitchClassSet::Of(m_card.set);
    return m_with ? TonnetzSvg(set, PitchClassSet::Of(*m_with)) : TonnetzSvg(set);
}

void SetWindow::refreshTonnetz()
{
    m_tonnetz->setSvg(tonnetzPicture());
}

void SetWindow::refreshPhase()
{
    const int k = phaseCoefficient();
    m_phase->setSvg(PhasePictureSvg(PitchClassSet::Of(m_card.set), k));
    m_phase->setAccessibleName(tr("Phase picture of f%1").arg(k));
}

void SetWindow::refresh()
{
    m_clock->setSvg(ClockSvg(m_card.set));
    showStaff();
    refreshPhase();
    const Fields card = CardFields(m_card);
    m_cardView->setText(fieldTableHtml(card, ClassLinks::Shown));
    m_cardView->setAccessibleName(
        m_card.set.empty() ? tr("Identity card of the empty set")
                           : tr("Identity card of %1").arg(cp1252::toQString(m_card.forte_name)));
    m_cardView->setAccessibleDescription(fieldTableSpoken(card));
    refreshRelations();
    setWindowTitle(m_card.set.empty() ? tr("Set")
                                      : tr("Set %1").arg(cp1252::toQString(m_card.forte_name)));
}

void SetWindow::openClass(const QString &link)
{
    const QString name = linkedClassName(link);
    const SetReading read = readSet(name.toStdString());
    if (name.isEmpty() || read.refused)
        return;
    showSet(read.pitchClasses);
    showMessage(tr("Set class %1 (%2); the calculator's next key shows its set again")
                    .arg(name, readerAccount(read)));
}

void SetWindow::setCompareText(const QString &text)
{
    m_compare->setText(text);
}

void SetWindow::refreshRelations()
{
    const QString text = m_compare->text().trimmed();
    m_with.reset();
    m_relationsView->setVisible(!text.isEmpty());
    // How an earlier text was read is no longer true of this one.
    if (!m_compareAccount.isEmpty() && m_message->text() == m_compareAccount)
        showMessage({});
    m_compareAccount.clear();
    if (text.isEmpty()) {
        shrinkBack();
        refreshTonnetz();
        return;
    }
    const SetReading read = readSet(text.toStdString());
    if (read.refused) {
        refreshTonnetz();
        const QString why = tr("Compare with: %1").arg(readerAccount(read));
        m_relationsView->setText(why.toHtmlEscaped());
        m_relationsView->setAccessibleName(tr("Relations"));
        m_relationsView->setAccessibleDescription(why);
        fitContents();
        return;
    }
    m_compareAccount = tr("Compare with: %1").arg(readerAccount(read));
    showMessage(m_compareAccount);
    m_with = read.pitchClasses;
    refreshTonnetz();
    const Fields fields = relationFields();
    m_relationsView->setText(fieldTableHtml(fields));
    m_relationsView->setAccessibleName(tr("Relations"));
    m_relationsView->setAccessibleDescription(fieldTableSpoken(fields));
    fitContents();
}

Fields SetWindow::relationFields() const
{
    Fields fields{{WithKey, WithLabel, DistinctPitchClasses(*m_with)}};
    for (Field &field : RelationFields(RelateSets(m_card.set, *m_with)))
        fields.push_back(std::move(field));
    return fields;
}

PrintedSet SetWindow::printedSet() const
{
    QStringList members;
    for (const int pc : m_card.set)
        members << QString::number(pc);
    PrintedSet printed;
    printed.heading =
        m_card.set.empty()
            ? tr("The empty set (%1)").arg(cp1252::toQString(m_card.forte_name))
            : tr("Set %1: %2").arg(cp1252::toQString(m_card.forte_name), members.join(u' '));
    printed.clock = QByteArray::fromStdString(ClockSvg(m_card.set));
    printed.staff = QByteArray::fromStdString(staffSvg());
    printed.fieldsHtml =
        QStringLiteral("<h3>%1</h3>").arg(tr("Identity card")) + fieldTableHtml(CardFields(m_card));
    if (m_with)
        printed.fieldsHtml +=
            QStringLiteral("<h3>%1</h3>").arg(tr("Relations")) + fieldTableHtml(relationFields());
    return printed;
}

std::string SetWindow::cardAndRelationsText() const
{
    return m_with ? ComparisonText(m_card, *m_with) : CardText(m_card);
}

QString SetWindow::cardText() const
{
    // The card's text is UTF-8, as morvane-set writes it: voice leadings' arrows, a flat's sign.
    return QString::fromStdString(cardAndRelationsText());
}

QString SetWindow::message() const
{
    return m_message->text();
}

void SetWindow::showMessage(const QString &text)
{
    m_message->setText(text);
}

QAudioDevice SetWindow::audioOutput() const
{
    return QMediaDevices::defaultAudioOutput();
}

void SetWindow::play()
{
    showMessage({});
    const QAudioDevice device = audioOutput();
    if (device.isNull()) {
        showMessage(tr("No sound device: the set cannot be played."));
        return;
    }
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        showMessage(tr("The sound device cannot play 16-bit mono sound at %1 Hz.").arg(SampleRate));
        return;
    }
    const std::vector<std::int16_t> samples = PcmSamples(m_card.set);
    if (samples.empty())
        return;
    if (m_sink)
        m_sink->stop();
    delete m_sound;
    m_sound = new QBuffer(this);
    m_sound->setData(reinterpret_cast<const char *>(samples.data()),
                     qsizetype(samples.size() * sizeof(std::int16_t)));
    m_sound->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(m_sound);
    if (m_sink->error() != QAudio::NoError)
        showMessage(tr("The sound device would not play the set."));
}

void SetWindow::copyCard()
{
    QGuiApplication::clipboard()->setText(cardText());
}

QString SetWindow::chooseExportFile(QString *filter)
{
    QStringList filters;
    for (const ExportFormat &format : ExportFormats)
        filters << translatedFilter(format);
    return QFileDialog::getSaveFileName(this, tr("Export"), QString(),
                                        filters.join(QStringLiteral(";;")), filter);
}

void SetWindow::exportFile()
{
    showMessage({});
    QString filter;
    const QString name = chooseExportFile(&filter);
    if (!name.isEmpty())
        writeExport(name, filter);
}

bool SetWindow::writeExport(const QString &chosenName, const QString &filter)
{
    const ExportFormat *format = nullptr;
    for (const ExportFormat &f : ExportFormats)
        if (translatedFilter(f) == filter)
            format = &f;
    if (!format) // no filter chosen: by the name's suffix, the card's text otherwise
        for (const ExportFormat &f : ExportFormats)
            if (!format && chosenName.endsWith(u'.' + QLatin1String(f.suffix), Qt::CaseInsensitive))
                format = &f;
    if (!format)
        format = &ExportFormats[std::size(ExportFormats) - 1];
    // The chosen kind's extension, as Save as adds the transcript's.
    const QString extension = u'.' + QLatin1String(format->suffix);
    const QString fileName =
        chosenName.endsWith(extension, Qt::CaseInsensitive) ? chosenName : chosenName + extension;

    QByteArray bytes;
    const auto png = [&](SvgView *view) {
        QImage image((QSizeF(view->renderer()->defaultSize()) * PngScale).toSize(),
                     QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        view->renderer()->render(&painter);
        painter.end();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    };
    switch (format->kind) {
    case ExportKind::ClockSvg:
        bytes = bytesOf(ClockSvg(m_card.set));
        break;
    case ExportKind::ClockPng:
        png(m_clock);
        break;
    case ExportKind::StaffSvg:
        bytes = bytesOf(staffSvg());
        break;
    case ExportKind::StaffPng:
        png(m_staff);
        break;
    case ExportKind::TonnetzSvg:
        bytes = bytesOf(tonnetzPicture());
        break;
    case ExportKind::TonnetzPng:
        png(m_tonnetz);
        break;
    case ExportKind::PhaseSvg:
        bytes = bytesOf(PhasePictureSvg(PitchClassSet::Of(m_card.set), phaseCoefficient()));
        break;
    case ExportKind::Midi:
        bytes = bytesOf(MidiFile(m_card.set));
        break;
    case ExportKind::CardText:
        bytes = bytesOf(cardAndRelationsText());
        break;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        showMessage(tr("Cannot write %1: %2").arg(fileName, file.errorString()));
        return false;
    }
    showMessage(tr("Exported to %1").arg(QDir::toNativeSeparators(fileName)));
    return true;
}
