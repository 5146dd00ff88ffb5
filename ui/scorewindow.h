// The Score window: a score read from a file, or every score of a folder, cut into segments,
// each named by its set class; a chart of the classes and how often each occurs. A row shows its
// set in the Set window; "Key this set" keys it into the calculator. It holds no set theory:
// reading, segments, fields and names come from the engine.
#pragma once

#include "score/segmentfields.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

// "m. 12, beat 2½": a bar's number and a beat (an exact fraction from 1) as people read them,
// the beat's fraction as a vulgar fraction where Unicode has one ("2 5/16" where not).
QString BarAndBeatText(const QString &measure, ScoreTime beat);

// The segments of one or many scores as rows, the fields shown as columns; the set-class filter
// chooses which segments are rows (the model is filtered, never its cells).
class SegmentModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The scores and the fields shown; every segment a row until a filter is set.
    void setScores(std::vector<SegmentedScore> scores, std::vector<SegmentField> fields);
    // Only the segments of the set class named (a Forte name); empty for all.
    void setClassFilter(const std::string &forteName);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const std::vector<SegmentedScore> &scores() const { return m_scores; }
    const std::vector<SegmentField> &fields() const { return m_fields; }
    // The segment of a row shown, and its score.
    const Segment &segmentAt(int row) const;
    const SegmentedScore &scoreAt(int row) const;
    // The class counts of every segment, filtered or not.
    const SetClassTally &tally() const { return m_tally; }
    SegmentCards &cards() const { return m_cards; }

private:
    std::vector<SegmentedScore> m_scores;
    std::vector<SegmentField> m_fields;
    // Each row's score and segment.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_rows;
    SetClassTally m_tally;
    mutable SegmentCards m_cards;
};

// A bar for each set class that occurs, its length its count, in Forte's order; a click on a
// bar chooses its class (again: all classes).
class SetClassChart : public QWidget {
    Q_OBJECT
public:
    explicit SetClassChart(QWidget *parent = nullptr);
    void setRows(std::vector<SetClassTally::Row> rows);
    void setChosen(const QString &forteName);
    const std::vector<SetClassTally::Row> &rows() const { return m_rows; }
    // Where the bar of row i is drawn.
    QRect barRect(int i) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void classClicked(const QString &forteName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int rowHeight() const;
    int labelWidth() const;

    std::vector<SetClassTally::Row> m_rows;
    QString m_chosen;
};

class ScoreWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScoreWindow(QWidget *parent = nullptr);

    // Asks for a score file and opens it; a cancel changes nothing.
    void openScore();
    // Asks for a folder and opens every score in it; a cancel changes nothing.
    void openFolder();
    // Reads the score of fileName and shows its segments; false, with the reason shown in the
    // window, when it cannot be read (the score shown before stays).
    bool openFile(const QString &fileName);
    // Reads every score under folder (as morvane-score reads a folder, on all cores) and shows
    // their segments and the chart of their classes; files that cannot be read are named in the
    // message. False when none can be read (what was shown stays).
    bool openFolderPath(const QString &folder);
    void setSegmentation(SegmentBy by, int window = 3);
    // Whether windows show their contour (cseg and Marvin & Laprade's prime), as
    // morvane-score --contour gives it; other segments have none.
    void setContour(bool shown);
    // Shows only the segments of the set class named (a Forte name); empty shows all.
    void setClassFilter(const QString &forteName);
    // Writes the rows shown as CSV, asking for the file; false on a cancel or a failure.
    bool exportCsv();
    // The rows shown as morvane-score --csv writes them: a header line, then a line per row.
    QString csvText() const;

    QTableView *table() const { return m_table; }
    SegmentModel *model() const { return m_model; }
    SetClassChart *chart() const { return m_chart; }
    // The pitch classes of the selected row; none when no row is selected.
    std::optional<std::vector<int>> selectedSet() const;
    void keySelectedSet();
    // The last message of Open or Export, or the hint of an empty window; empty when a score
    // is shown and all went well.
    QString message() const;

Q_SIGNALS:
    // A row was chosen: its set (ascending pitch classes) is to be shown.
    void setChosen(const std::vector<int> &pcs);
    // "Key this set": a new set of these pitch classes is to be keyed in the calculator.
    void keySetRequested(const std::vector<int> &pcs);

protected:
    // The seams the tests replace: the file dialogs (an empty name cancels).
    virtual QString chooseScoreFile();
    virtual QString chooseScoreFolder();
    virtual QString chooseCsvFile();

private:
    struct Source {
        std::string file; // as shown in the File column; empty for one score
        Score score;
    };
    void showSources(std::vector<Source> sources, const QString &title);
    void refresh();
    void applyFilter();
    void showMessage(const QString &text);
    bool contourShown() const;

    std::vector<Source> m_sources;
    QString m_fileName;
    QComboBox *m_segmentation;
    QSpinBox *m_window;
    QCheckBox *m_contour;
    QComboBox *m_filter;
    QTableView *m_table;
    SegmentModel *m_model;
    SetClassChart *m_chart;
    QPushButton *m_keyButton;
    QPushButton *m_exportButton;
    QLabel *m_message;
    bool m_reading = false;
};
