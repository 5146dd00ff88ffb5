#include "ui/scorewindow.h"

#include "score/corpus.h"
#include "score/readers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <thread>

namespace {

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

// The Unicode characters of the fractions people write as one.
QString vulgarFraction(std::int64_t num, std::int64_t den)
{
    static const struct {
        int num, den;
        char16_t character;
    } fractions[] = {{1, 2, u'½'}, {1, 3, u'⅓'}, {2, 3, u'⅔'}, {1, 4, u'¼'}, {3, 4, u'¾'},
                     {1, 5, u'⅕'}, {2, 5, u'⅖'}, {3, 5, u'⅗'}, {4, 5, u'⅘'}, {1, 6, u'⅙'},
                     {5, 6, u'⅚'}, {1, 8, u'⅛'}, {3, 8, u'⅜'}, {5, 8, u'⅝'}, {7, 8, u'⅞'}};
    for (const auto &f : fractions)
        if (f.num == num && f.den == den)
            return QString(QChar(f.character));
    return {};
}

} // namespace

QString BarAndBeatText(const QString &measure, ScoreTime beat)
{
    QString beatText;
    if (!beat.valid()) {
        beatText = QStringLiteral("?");
    } else {
        const std::int64_t whole = beat.num / beat.den;
        const std::int64_t rest = beat.num % beat.den;
        beatText = whole != 0 || rest == 0 ? QString::number(whole) : QString();
        if (rest != 0) {
            const QString vulgar = vulgarFraction(rest, beat.den);
            beatText += !vulgar.isEmpty() ? vulgar
                                          : (beatText.isEmpty() ? QString() : QStringLiteral(" ")) +
                                                QStringLiteral("%1/%2").arg(rest).arg(beat.den);
        }
    }
    return ScoreWindow::tr("m. %1, beat %2").arg(measure, beatText);
}

void SegmentModel::setScores(std::vector<SegmentedScore> scores, std::vector<SegmentField> fields)
{
    beginResetModel();
    m_scores = std::move(scores);
    m_fields = std::move(fields);
    m_tally = SetClassTally();
    m_rows.clear();
    for (std::size_t s = 0; s < m_scores.size(); ++s)
        for (std::size_t i = 0; i < m_scores[s].segments.size(); ++i) {
            m_rows.emplace_back(std::uint32_t(s), std::uint32_t(i));
            m_tally.add(m_scores[s].segments[i].set);
        }
    endResetModel();
}

void SegmentModel::setClassFilter(const std::string &forteName)
{
    beginResetModel();
    m_rows.clear();
    for (std::size_t s = 0; s < m_scores.size(); ++s)
        for (std::size_t i = 0; i < m_scores[s].segments.size(); ++i)
            if (forteName.empty() ||
                m_cards.of(m_scores[s].segments[i].set).forte_name == forteName)
                m_rows.emplace_back(std::uint32_t(s), std::uint32_t(i));
    endResetModel();
}

int SegmentModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SegmentModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

const Segment &SegmentModel::segmentAt(int row) const
{
    const auto [s, i] = m_rows[std::size_t(row)];
    return m_scores[s].segments[i];
}

const SegmentedScore &SegmentModel::scoreAt(int row) const
{
    return m_scores[m_rows[std::size_t(row)].first];
}

QVariant SegmentModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const SegmentField field = m_fields[std::size_t(index.column())];
    const Segment &segment = segmentAt(index.row());
    const SegmentedScore &score = scoreAt(index.row());
    if (field == SegmentField::Beat) {
        const ScoreMeasure &bar = score.measures[std::size_t(segment.measure)];
        const QString beat =
            BarAndBeatText(text(bar.number), BeatOf(score.measures, segment.measure, segment.time));
        if (role == Qt::ToolTipRole && bar.time.valid())
            return SegmentModel::tr("%1 in %2").arg(beat, text(TimeSignatureText(bar.time)));
        return beat;
    }
    return text(
        SegmentValueText(SegmentFieldValue(field, score, segment, m_cards.of(segment.set))));
}

QVariant SegmentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return {};
    const SegmentField field = m_fields[std::size_t(section)];
    // The window shows the bar and the beat in one column ("m. 12, beat 2½").
    if (field == SegmentField::Beat)
        return tr("Measure and beat");
    return tr(std::string(InfoOf(field).label).c_str());
}

SetClassChart::SetClassChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClassChart"));
    setAccessibleName(tr("Set classes and their counts"));
    setToolTip(tr("Click a set class to show only its segments; click it again to show all"));
}

void SetClassChart::setRows(std::vector<SetClassTally::Row> rows)
{
    m_rows = std::move(rows);
    updateGeometry();
    update();
}

void SetClassChart::setChosen(const QString &forteName)
{
    m_chosen = forteName;
    update();
}

int SetClassChart::rowHeight() const
{
    return fontMetrics().height() + 4;
}

int SetClassChart::labelWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("12-12 ")) + 4;
}

QSize SetClassChart::sizeHint() const
{
    return {labelWidth() + 160 + fontMetrics().horizontalAdvance(QStringLiteral(" 100000")),
            std::max<int>(rowHeight(), int(m_rows.size()) * rowHeight())};
}

QRect SetClassChart::barRect(int i) const
{
    std::uint64_t most = 1;
    for (const auto &row : m_rows)
        most = std::max(most, row.count);
    const int room = std::max(20, width() - labelWidth() -
                                      fontMetrics().horizontalAdvance(QStringLiteral(" 100000")));
    const int length =
        std::max(2, int(double(room) * double(m_rows[std::size_t(i)].count) / double(most)));
    return {labelWidth(), i * rowHeight() + 2, length, rowHeight() - 4};
}

void SetClassChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette colours = palette();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const auto &row = m_rows[std::size_t(i)];
        const QString name = text(row.forteName);
        const QRect bar = barRect(i);
        const bool chosen = name == m_chosen;
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(QRect(0, i * rowHeight(), labelWidth() - 4, rowHeight()),
                         Qt::AlignRight | Qt::AlignVCenter, name);
        painter.fillRect(bar, colours.color(chosen ? QPalette::Highlight : QPalette::Mid));
        painter.drawText(QRect(bar.right() + 4, i * rowHeight(), width(), rowHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(row.count));
    }
}

void SetClassChart::mousePressEvent(QMouseEvent *event)
{
    const int i = int(event->position().y()) / rowHeight();
    if (event->button() != Qt::LeftButton || i < 0 || i >= int(m_rows.size()))
        return;
    const QString name = text(m_rows[std::size_t(i)].forteName);
    Q_EMIT classClicked(name == m_chosen ? QString() : name);
}

ScoreWindow::ScoreWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ScoreWindow"));
    setWindowTitle(tr("Score"));

    m_segmentation = new QComboBox(this);
    m_segmentation->setObjectName(QStringLiteral("Segmentation"));
    m_segmentation->setAccessibleName(tr("Segmentation"));
    const QStringList captions = {tr("Attacks"), tr("Sonorities"), tr("Measures"),
                                  tr("Windows of attacks"), tr("Windows of one voice")};
    for (std::size_t i = 0; i < std::size(SegmentKinds); ++i)
        m_segmentation->addItem(captions.value(qsizetype(i)), int(SegmentKinds[i].by));
    m_window = new QSpinBox(this);
    m_window->setObjectName(QStringLiteral("WindowSize"));
    m_window->setAccessibleName(tr("Attacks in a window"));
    m_window->setRange(1, 1000);
    m_window->setValue(3);
    m_window->setSuffix(tr(" attacks"));
    m_window->setEnabled(false);
    m_contour = new QCheckBox(tr("Con&tour"), this);
    m_contour->setObjectName(QStringLiteral("WindowContour"));
    m_contour->setToolTip(tr("Each window's contour: its cseg (0 the lowest) and prime form "
                             "(Marvin & Laprade); none for a window with a chord"));
    m_contour->setEnabled(false);
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("ClassFilter"));
    m_filter->setAccessibleName(tr("Set class shown"));
    m_filter->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_model = new SegmentModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("Segments"));
    m_table->setAccessibleName(tr("Segments"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideNone);
    m_table->verticalHeader()->hide();
    // One line a row, whatever the style's item margins: every row as high as one line of text.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);

    m_chart = new SetClassChart;
    auto *chartArea = new QScrollArea(this);
    chartArea->setObjectName(QStringLiteral("ClassChartArea"));
    chartArea->setWidget(m_chart);
    chartArea->setWidgetResizable(true);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_table);
    split->addWidget(chartArea);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    m_keyButton = new QPushButton(tr("&Key this set"), this);
    m_keyButton->setObjectName(QStringLiteral("KeySet"));
    m_keyButton->setToolTip(tr("Start a new set in the calculator with these pitch classes"));
    m_keyButton->setEnabled(false);
    m_exportButton = new QPushButton(tr("&Export CSV…"), this);
    m_exportButton->setObjectName(QStringLiteral("ExportCsv"));
    m_exportButton->setEnabled(false);
    auto *open = new QPushButton(tr("&Open score…"), this);
    open->setObjectName(QStringLiteral("OpenScore"));
    auto *openFolderButton = new QPushButton(tr("Open &folder…"), this);
    openFolderButton->setObjectName(QStringLiteral("OpenScoreFolder"));
    openFolderButton->setToolTip(tr("Every score in a folder and the folders in it"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ScoreMessage"));
    m_message->setWordWrap(true);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new QLabel(tr("Segments:"), this));
    choices->addWidget(m_segmentation);
    choices->addWidget(m_window);
    choices->addSpacing(12);
    auto *filterLabel = new QLabel(tr("&Set class:"), this);
    filterLabel->setBuddy(m_filter);
    choices->addWidget(filterLabel);
    choices->addWidget(m_filter);
    choices->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(openFolderButton);
    buttons->addStretch(1);
    // Here, not beside the window size, where the row of choices would outgrow a small screen;
    // it also chooses the columns Export writes.
    buttons->addWidget(m_contour);
    buttons->addWidget(m_keyButton);
    buttons->addWidget(m_exportButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(split, 1);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    resize(760, 480);
    refresh();

    connect(open, &QPushButton::clicked, this, &ScoreWindow::openScore);
    connect(openFolderButton, &QPushButton::clicked, this, &ScoreWindow::openFolder);
    connect(m_segmentation, &QComboBox::currentIndexChanged, this, [this] {
        const bool window = IsWindow(SegmentBy(m_segmentation->currentData().toInt()));
        m_window->setEnabled(window);
        m_contour->setEnabled(window);
        refresh();
    });
    connect(m_contour, &QCheckBox::toggled, this, [this] {
        if (m_contour->isEnabled())
            refresh();
    });
    connect(m_window, &QSpinBox::valueChanged, this, [this] {
        if (m_window->isEnabled())
            refresh();
    });
    connect(m_filter, &QComboBox::currentIndexChanged, this, &ScoreWindow::applyFilter);
    connect(m_chart, &SetClassChart::classClicked, this, &ScoreWindow::setClassFilter);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const std::optional<std::vector<int>> pcs = selectedSet();
        m_keyButton->setEnabled(pcs.has_value());
        if (pcs)
            Q_EMIT setChosen(*pcs);
    });
    connect(m_keyButton, &QPushButton::clicked, this, &ScoreWindow::keySelectedSet);
    connect(m_exportButton, &QPushButton::clicked, this, &ScoreWindow::exportCsv);
}

QString ScoreWindow::chooseScoreFile()
{
    return QFileDialog::getOpenFileName(
        this, tr("Open score"), QFileInfo(m_fileName).path(),
        tr("Scores (*.musicxml *.xml *.mxl *.mid *.midi);;All files (*)"));
}

QString ScoreWindow::chooseScoreFolder()
{
    return QFileDialog::getExistingDirectory(this, tr("Open a folder of scores"),
                                             QFileInfo(m_fileName).path());
}

QString ScoreWindow::chooseCsvFile()
{
    const QString suggested =
        m_fileName.isEmpty() ? QString()
                             : QFileInfo(m_fileName).completeBaseName() + QStringLiteral(".csv");
    return QFileDialog::getSaveFileName(this, tr("Export segments"), suggested,
                                        tr("CSV files (*.csv)"));
}

void ScoreWindow::openScore()
{
    const QString fileName = chooseScoreFile();
    if (!fileName.isEmpty())
        openFile(fileName);
}

void ScoreWindow::openFolder()
{
    const QString folder = chooseScoreFolder();
    if (!folder.isEmpty())
        openFolderPath(folder);
}

bool ScoreWindow::openFile(const QString &fileName)
{
    LoadedScore loaded = ReadScoreFile(QFile::encodeName(fileName).toStdString());
    if (!loaded.reading.score) {
        showMessage(tr("Cannot open %1: %2")
                        .arg(QFileInfo(fileName).fileName(), text(loaded.reading.error)));
        return false;
    }
    std::vector<Source> sources;
    sources.push_back(Source{{}, std::move(*loaded.reading.score)});
    m_fileName = fileName;
    showSources(std::move(sources), QFileInfo(fileName).fileName());
    // What the reading read through (an overfull bar, a MIDI note never ended) is shown.
    QStringList warnings;
    for (const std::string &warning : loaded.reading.warnings)
        warnings.append(text(warning));
    if (loaded.reading.moreWarnings > 0)
        warnings.append(tr("and %n more like them", nullptr, int(loaded.reading.moreWarnings)));
    showMessage(warnings.join(QLatin1Char('\n')));
    return true;
}

bool ScoreWindow::openFolderPath(const QString &folder)
{
    if (m_reading)
        return false;
    const std::vector<CorpusEntry> files = CorpusFiles({QFile::encodeName(folder).toStdString()});
    struct Read {
        std::optional<Score> score;
        std::string error;
    };
    std::vector<Source> sources;
    QStringList unread;
    m_reading = true;
    // Read on every core; each file is taken here in order, the window kept painted meanwhile.
    OrderedParallel<Read>(
        files.size(), int(std::max(1u, std::thread::hardware_concurrency())),
        [&files](std::size_t i) {
            if (!files[i].error.empty())
                return Read{std::nullopt, files[i].error};
            LoadedScore loaded = ReadScoreFile(files[i].path);
            return Read{std::move(loaded.reading.score), std::move(loaded.reading.error)};
        },
        [&](std::size_t i, Read &read) {
            const QString name =
                QDir(folder).relativeFilePath(QFile::decodeName(files[i].path.c_str()));
            if (read.score)
                sources.push_back(Source{name.toStdString(), std::move(*read.score)});
            else
                unread.append(tr("%1: %2").arg(name, text(read.error)));
            if (i % 16 == 0) {
                m_message->setText(tr("Reading %1 of %2 files…").arg(i + 1).arg(files.size()));
                m_message->setVisible(true);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            }
            return true;
        });
    m_reading = false;
    if (sources.empty()) {
        showMessage(tr("No score in %1 could be read").arg(folder) +
                    (unread.isEmpty() ? QString()
                                      : QStringLiteral(":\n") + unread.join(QLatin1Char('\n'))));
        return false;
    }
    m_fileName = folder;
    const qsizetype read = qsizetype(sources.size());
    showSources(std::move(sources), QFileInfo(folder).fileName());
    QString message;
    if (!unread.isEmpty()) {
        message = unread.size() == 1 ? tr("1 file could not be read:")
                                     : tr("%1 files could not be read:").arg(unread.size());
        // The first few, so that the message stays a few lines.
        for (qsizetype k = 0; k < std::min<qsizetype>(unread.size(), 5); ++k)
            message += QLatin1Char('\n') + unread[k];
        if (unread.size() > 5)
            message += QLatin1Char('\n') + tr("and %1 more").arg(unread.size() - 5);
    }
    showMessage(message);
    const QString name = QFileInfo(folder).fileName();
    setWindowTitle(read == 1 ? tr("Score - %1 (1 score)").arg(name)
                             : tr("Score - %1 (%2 scores)").arg(name).arg(read));
    return true;
}

void ScoreWindow::showSources(std::vector<Source> sources, const QString &title)
{
    m_sources = std::move(sources);
    setWindowTitle(tr("Score - %1").arg(title));
    refresh();
}

void ScoreWindow::setSegmentation(SegmentBy by, int window)
{
    m_window->setValue(window);
    m_segmentation->setCurrentIndex(m_segmentation->findData(int(by)));
    refresh();
}

void ScoreWindow::setContour(bool shown)
{
    m_contour->setChecked(shown);
}

void ScoreWindow::setClassFilter(const QString &forteName)
{
    const int index = forteName.isEmpty() ? 0 : m_filter->findData(forteName);
    m_filter->setCurrentIndex(std::max(index, 0));
    applyFilter();
}

void ScoreWindow::refresh()
{
    const QString filter = m_filter->currentData().toString();
    const SegmentBy by = SegmentBy(m_segmentation->currentData().toInt());
    const bool several = m_sources.size() > 1 || (!m_sources.empty() && !m_sources[0].file.empty());
    const bool contour = contourShown();
    std::vector<SegmentedScore> scores;
    for (const Source &source : m_sources) {
        SegmentedScore segmented{source.file, source.score.parts, source.score.measures,
                                 SegmentScore(source.score, by, m_window->value(), {}, contour)};
        // Windows of every part in time order, as a reader of the score meets them.
        std::stable_sort(segmented.segments.begin(), segmented.segments.end(),
                         [](const Segment &a, const Segment &b) { return a.time < b.time; });
        scores.push_back(std::move(segmented));
    }
    std::vector<SegmentField> fields =
        ShownSegmentFields(SegmentForm::Window, by, several, contour);
    std::erase(fields, SegmentField::Measure);       // shown with the beat
    std::erase(fields, SegmentField::TimeSignature); // in the beat's tool tip
    // The contour, the part and the voice last: the names of several parts are long, and the
    // set class should not be pushed out of sight by them.
    for (const SegmentField last :
         {SegmentField::Cseg, SegmentField::ContourPrime, SegmentField::Part, SegmentField::Voice})
        if (std::erase(fields, last) > 0)
            fields.push_back(last);
    m_model->setScores(std::move(scores), std::move(fields));
    const std::vector<SetClassTally::Row> classes = m_model->tally().rows(m_model->cards());
    m_chart->setRows(classes);
    const QSignalBlocker blocker(m_filter);
    m_filter->clear();
    m_filter->addItem(tr("All set classes"), QString());
    for (const SetClassTally::Row &row : classes)
        m_filter->addItem(text(row.forteName), text(row.forteName));
    m_filter->setCurrentIndex(std::max(m_filter->findData(filter), 0));
    m_exportButton->setEnabled(!m_sources.empty());
    m_keyButton->setEnabled(false);
    applyFilter();
    if (m_sources.empty())
        showMessage(tr("No score open. Open a score (MusicXML, .mxl or MIDI) or a folder of "
                       "scores to see its segments and the set class of each."));
}

void ScoreWindow::applyFilter()
{
    const QString filter = m_filter->currentData().toString();
    m_model->setClassFilter(filter.toStdString());
    m_chart->setChosen(filter);
    m_keyButton->setEnabled(false);
    // Each column as wide as its widest text, sampled over the first thousand rows.
    m_table->resizeColumnsToContents();
}

bool ScoreWindow::contourShown() const
{
    return m_contour->isChecked() && m_contour->isEnabled();
}

std::optional<std::vector<int>> ScoreWindow::selectedSet() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= m_model->rowCount())
        return std::nullopt;
    return m_model->segmentAt(rows.first().row()).set.Members().ToVector();
}

void ScoreWindow::keySelectedSet()
{
    if (const std::optional<std::vector<int>> pcs = selectedSet())
        Q_EMIT keySetRequested(*pcs);
}

QString ScoreWindow::csvText() const
{
    if (m_sources.empty())
        return {};
    const SegmentBy by = SegmentBy(m_segmentation->currentData().toInt());
    const bool several = m_sources.size() > 1 || !m_sources[0].file.empty();
    const std::vector<SegmentField> fields =
        ShownSegmentFields(SegmentForm::Csv, by, several, contourShown());
    std::string csv = SegmentCsvHeader(fields);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const Segment &segment = m_model->segmentAt(row);
        csv += SegmentCsvLine(fields, m_model->scoreAt(row), segment,
                              m_model->cards().of(segment.set));
    }
    return text(csv);
}

bool ScoreWindow::exportCsv()
{
    const QString fileName = chooseCsvFile();
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(csvText().toUtf8()) < 0 || !file.commit()) {
        showMessage(tr("Cannot write %1: %2").arg(fileName, file.errorString()));
        return false;
    }
    showMessage(QString());
    return true;
}

QString ScoreWindow::message() const
{
    return m_message->text();
}

void ScoreWindow::showMessage(const QString &message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}
