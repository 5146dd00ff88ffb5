// The Set window: the set the calculator shows as current, drawn on the pitch-class clock, the
// Tonnetz, the plane of one Fourier coefficient and a staff, with its identity card, and played.
// It holds no set theory: the card, the pictures and the sound come from the engine.
#pragma once

#include "calc/calculator.h"
#include "media/media.h"
#include "theory/fields.h"
#include "ui/printlayout.h"

#include <QAudioDevice>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAudioSink;
class QBuffer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSvgRenderer;

// Draws one SVG document scaled to fit, keeping its proportions, centred.
class SvgView : public QWidget {
    Q_OBJECT
public:
    explicit SvgView(QWidget *parent = nullptr);
    void setSvg(const std::string &svg);
    // The document last set.
    const std::string &svg() const { return m_svg; }
    QSvgRenderer *renderer() const { return m_renderer; }
    // The point of the document (in its viewBox units) under a widget point.
    QPointF documentPoint(const QPointF &widgetPoint) const;
    // The widget point over a document point.
    QPointF widgetPoint(const QPointF &documentPoint) const;
    // The size the layout is asked for: the document's own unless another is given.
    void setPreferredSize(QSize size);
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked(QPointF documentPoint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRectF drawnRect() const;

    QSvgRenderer *m_renderer;
    std::string m_svg;
    QSize m_preferred;
};

class SetWindow : public QWidget {
    Q_OBJECT
public:
    explicit SetWindow(QWidget *parent = nullptr);
    ~SetWindow() override;

    // Shows the set the calculator shows as current: the one being keyed, otherwise the
    // working set, as the calculator holds it. Does nothing when the calculator has not read a
    // new one, or that set is unchanged.
    void follow(const Calculator &calculator);
    // Shows pcs (0..11, in their order).
    void showSet(const std::vector<int> &pcs);

    // The notes of the text the calculator's set was read from (a paste: "B♭ D F"): the staff
    // writes those pitch classes so until a set shown lacks one of them; numbers are spelled by
    // SpelledSet's rule.
    void setWrittenNotes(std::vector<SpelledNote> notes);

    const SetCard &card() const { return m_card; }
    // Sharps: the staff spells as typed, numbers by the rule; Flats: every black key flat.
    Spelling spelling() const { return m_spelling; }
    void setSpelling(Spelling spelling);
    // The card as the engine writes it, one "key: value" line each; followed by the relations
    // when a set to compare with is given.
    QString cardText() const;
    // Compares the set shown with the set of text, read as the keyboard pastes it ("0 3 7",
    // "037"); an empty text compares with nothing. Shows the relations beside the card, or why
    // the text was refused.
    void setCompareText(const QString &text);
    // Shows the set class a link of the card names (its form as the set reader reads the name:
    // "3-11" the prime form, "3-11B" its inversion), until the calculator's next set; any other
    // link does nothing.
    void openClass(const QString &link);
    // The set compared with; absent when none is given or the text was refused.
    const std::optional<std::vector<int>> &comparedWith() const { return m_with; }
    // The staff as drawn and exported: SVG text.
    std::string staffSvg() const;
    // What Print set and transcript prints of the window: its set's heading, clock and staff as
    // shown, the card, and the relations when a set to compare with is given.
    PrintedSet printedSet() const;
    SvgView *clockView() const { return m_clock; }
    SvgView *staffView() const { return m_staff; }
    // The Tonnetz around the set, with the shortest PLR path to the set compared with when
    // both are triads.
    SvgView *tonnetzView() const { return m_tonnetz; }
    // The plane of F(k) for the k chosen beside it, 1..6 (f1 at first).
    SvgView *phaseView() const { return m_phase; }
    int phaseCoefficient() const;
    void setPhaseCoefficient(int k);
    // How the window grows for its contents (a comparison): given the window and the size it
    // wants. Without one it grows in place, kept on its screen.
    void setGrowth(std::function<void(QWidget &, QSize)> grow) { m_grow = std::move(grow); }
    // The last message of Play or Export: why it failed, or the file Export wrote; empty when
    // Play went well.
    QString message() const;

    void play();
    void copyCard();
    void exportFile();

Q_SIGNALS:
    // A clock position was clicked: pitch class pc (0..11) is to be added to the set being
    // keyed (its number key pressed), or taken out of it where it is there.
    void numberKeyClicked(int pc);

protected:
    // The seams the tests replace: the sound device (a null device when there is none) and
    // the export dialog (an empty name cancels; filter receives the chosen kind).
    virtual QAudioDevice audioOutput() const;
    virtual QString chooseExportFile(QString *filter);

private:
    void showPitchClasses(const std::vector<int> &pcs);
    void refresh();
    // Forgets the written notes once the set shown lacks one of them.
    void keepWrittenNotesOfShown();
    std::vector<SpelledNote> staffNotes() const;
    void showStaff();
    // A triad's name is spelled as the staff is.
    void respellTriad();
    void refreshTonnetz();
    // The Tonnetz as drawn: with the path to the set compared with.
    std::string tonnetzPicture() const;
    void refreshPhase();
    void refreshRelations();
    // Grows the window to show all of its contents, as far as its screen allows.
    void fitContents();
    // Back to the size before the comparison grew the window, where the user left it so.
    void shrinkBack();
    std::string cardAndRelationsText() const;
    // The set compared with and the relations to it; m_with must hold a set.
    Fields relationFields() const;
    void showMessage(const QString &text);
    bool writeExport(const QString &chosenName, const QString &filter);

    SetCard m_card;
    QWidget *m_contents = nullptr;
    // The pitch classes last shown; no set at first, so that the first showSet draws.
    std::vector<int> m_shown{-1};
    // The version of the calculator's current set last followed; none at first.
    std::optional<std::uint64_t> m_followed;
    Spelling m_spelling = Spelling::Sharps;
    std::vector<SpelledNote> m_written;
    SvgView *m_clock;
    SvgView *m_tonnetz;
    SvgView *m_phase;
    QComboBox *m_phaseCoefficient;
    SvgView *m_staff;
    QLabel *m_cardView;
    QLineEdit *m_compare;
    QLabel *m_relationsView;
    std::optional<std::vector<int>> m_with;
    QLabel *m_message;
    QString m_compareAccount; // the message saying how the Compare field was read
    QPushButton *m_spellingButton;
    std::function<void(QWidget &, QSize)> m_grow;
    // The size before a comparison grew the window, and the size it grew to: the window goes
    // back when the comparison ends, unless it was resized meanwhile.
    std::optional<std::pair<QSize, QSize>> m_grownFrom;
    std::unique_ptr<QAudioSink> m_sink;
    QBuffer *m_sound = nullptr;
};
