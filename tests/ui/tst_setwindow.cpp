// The Set window: it follows the calculator key by key, its clock presses number keys as
// their buttons do, and Play, Export and Copy do what they say, with or without a sound device.
#include "calc/setreader.h"
#include "media/phasepicture.h"
#include "media/tonnetz.h"
#include "testform.h"
#include "theory/card.h"
#include "theory/fields.h"
#include "theory/setclasses.h"
#include "ui/setwindow.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

// A Set window without a sound device and with the export dialog answered.
class TestSetWindow : public SetWindow {
public:
    QString exportName;
    QString exportFilter;

protected:
    QAudioDevice audioOutput() const override { return {}; }
    QString chooseExportFile(QString *filter) override
    {
        *filter = exportFilter;
        return exportName;
    }
};

QString setText(const std::vector<int> &pcs)
{
    QStringList items;
    for (const int pc : pcs)
        items << QString::number(pc);
    return items.join(u' ');
}

// Clicks the middle of clock position pc, with the mouse.
void clickClock(SetWindow &window, int pc)
{
    const ClockPoint p = clockPosition(pc);
    SvgView *clock = window.clockView();
    QTest::mouseClick(clock, Qt::LeftButton, {}, clock->widgetPoint({p.x, p.y}).toPoint());
}

} // namespace

class SetWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createdOnFirstUse();
    void followsTheKeys_data();
    void followsTheKeys();
    void clockClickPressesTheNumberKey();
    void filledDotTakesItsPitchClassOut_data();
    void filledDotTakesItsPitchClassOut();
    void playWithoutSoundDevice();
    void exports_data();
    void exports();
    void spellingAndCopy();
    void staffSpellsAsPasted_data();
    void staffSpellsAsPasted();
    void comparesWithASecondSet_data();
    void comparesWithASecondSet();
    void comparisonIsCopiedAndExported();
    void labelsForPeople_data();
    void labelsForPeople();
    void longAccountKeepsTheWindowsWidth();
    void classNamesAreLinks_data();
    void classNamesAreLinks();
    void everyClassLinksToItsRelatives();
    void picturesBesideTheClock_data();
    void picturesBesideTheClock();
    void phaseCoefficientIsChosen();
    void flatsSpellTheTriad();
    void comparisonShowsVoiceLeadingsAndPaths();
    void screenshot();
};

void SetWindowTest::createdOnFirstUse()
{
    TestForm form;
    QVERIFY(!form.setWindow());
    clickKeys(form, QStringLiteral("0 4 7"));
    menuAction(form, "ViewSet")->trigger();
    QVERIFY(form.setWindow());
    QVERIFY(form.setWindow()->isVisible());
    QCOMPARE(form.setWindow()->card().forte_name, std::string("3-11"));
    form.setWindow()->close();
    SetWindow *first = form.setWindow();
    clickAll(form, QStringLiteral("SetButton"));
    QCOMPARE(form.setWindow(), first);
    QVERIFY(first->isVisible());
}

void SetWindowTest::followsTheKeys_data()
{
    // keys, then (after a clear of the processor window when cleared) more keys.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing keyed shows the empty set")
        << QString() << false << QString() << QString();
    QTest::newRow("keying shows the entry so far") << "0 4" << false << QString() << "0 4";
    QTest::newRow("an analysis shows the working set")
        << "0 4 7 PF" << false << QString() << "0 4 7";
    QTest::newRow("a transformation shows its result")
        << "0 4 7 C" << false << QString() << "1 2 3 5 6 8 9 10 11";
    QTest::newRow("a chain shows its last result")
        << "0 4 7 C R" << false << QString() << "11 10 9 8 6 5 3 2 1";
    QTest::newRow("erase takes the last result back")
        << "0 4 7 C R Erase" << false << QString() << "1 2 3 5 6 8 9 10 11";
    QTest::newRow("clearing the processor shows the empty set")
        << "0 4 7 PF" << true << QString() << QString();
    QTest::newRow("a new set after clearing") << "0 4 7 PF" << true << "2 6"
                                              << "2 6";
}

void SetWindowTest::followsTheKeys()
{
    QFETCH(QString, keys);
    QFETCH(bool, cleared);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    TestForm form;
    form.showSetWindow();
    clickKeys(form, keys);
    if (cleared)
        clickAll(form, QStringLiteral("BitBtn8"));
    clickKeys(form, after);
    QCOMPARE(setText(form.setWindow()->card().set), shown);
    const SetCard expected = ComputeSetCard(form.setWindow()->card().set);
    QCOMPARE(form.setWindow()->cardText(), QString::fromStdString(CardText(expected)));
}

void SetWindowTest::clockClickPressesTheNumberKey()
{
    TestForm byClock;
    byClock.showSetWindow();
    clickKeys(byClock, QStringLiteral("0"));
    clickClock(*byClock.setWindow(), 4);
    // Between the positions nothing is pressed.
    QTest::mouseClick(byClock.setWindow()->clockView(), Qt::LeftButton, {},
                      byClock.setWindow()->clockView()->rect().center());

    TestForm byButton;
    clickKeys(byButton, QStringLiteral("0 4"));

    QCOMPARE(byClock.keys, byButton.keys);
    QCOMPARE(labelText(byClock, "Label1"), labelText(byButton, "Label1"));
    QCOMPARE(stateReport(byClock.calculator()), stateReport(byButton.calculator()));
    QCOMPARE(transcriptBytes(byClock), transcriptBytes(byButton));
    QCOMPARE(setText(byClock.setWindow()->card().set), QStringLiteral("0 4"));
}

void SetWindowTest::filledDotTakesItsPitchClassOut_data()
{
    QTest::addColumn<QString>("keys");    // keyed first
    QTest::addColumn<QList<int>>("dots"); // clicked on the clock, in turn
    QTest::addColumn<QString>("same");    // the keys that do the same
    QTest::newRow("the last one: as the erase key") << "0 4 7" << QList<int>{7} << "0 4 7 Erase";
    QTest::newRow("one in the middle: erased back to it, the rest keyed again")
        << "0 4 7 10" << QList<int>{4} << "0 4 7 10 Erase Erase Erase 7 10";
    QTest::newRow("a repeated one: every time it was keyed")
        << "0 4 7 4" << QList<int>{4} << "0 4 7 4 Erase Erase Erase 7";
    QTest::newRow("taken out and put back: at the end")
        << "0 4 7" << QList<int>{0, 0} << "0 4 7 Erase Erase Erase 4 7 0";
    QTest::newRow("an empty dot adds its pitch class") << "0 4" << QList<int>{7} << "0 4 7";
    QTest::newRow("after a result the number key says why it does nothing")
        << "0 4 7 PF" << QList<int>{0} << "0 4 7 PF 0";
}

// A click on a filled dot takes its pitch class out of the set being keyed, as the page's clock
// does; the calculator gets the keys a user would press for it, so the transcript is theirs.
void SetWindowTest::filledDotTakesItsPitchClassOut()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, dots);
    QFETCH(QString, same);
    TestForm byClock;
    byClock.showSetWindow();
    clickKeys(byClock, keys);
    for (const int pc : dots)
        clickClock(*byClock.setWindow(), pc);
    TestForm byKeys;
    clickKeys(byKeys, same);
    QCOMPARE(byClock.keys, byKeys.keys);
    QCOMPARE(stateReport(byClock.calculator()), stateReport(byKeys.calculator()));
    QCOMPARE(transcriptBytes(byClock), transcriptBytes(byKeys));
    QCOMPARE(byClock.refusalShown(), byKeys.refusalShown());
}

void SetWindowTest::playWithoutSoundDevice()
{
    TestSetWindow window;
    window.show();
    window.showSet({0, 4, 7});
    QTest::mouseClick(window.findChild<QAbstractButton *>(QStringLiteral("Play")), Qt::LeftButton);
    QCOMPARE(window.message(), QStringLiteral("No sound device: the set cannot be played."));
    // Everything else goes on.
    window.showSet({0, 1, 4, 6});
    QCOMPARE(window.card().forte_name, std::string("4-Z15"));
    QVERIFY(window.isVisible());
}

void SetWindowTest::exports_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected"); // empty: a PNG image
    QTest::addColumn<QString>("written");     // the name with the extension Export adds
    const std::vector<int> set{0, 4, 7};
    const auto bytes = [](const std::string &s) {
        return QByteArray(s.data(), qsizetype(s.size()));
    };
    QTest::newRow("clock as SVG") << "Clock as SVG (*.svg)"
                                  << "clock.svg" << bytes(ClockSvg(set)) << "clock.svg";
    QTest::newRow("staff as SVG") << "Staff as SVG (*.svg)"
                                  << "staff.svg" << bytes(StaffSvg(set, Spelling::Sharps))
                                  << "staff.svg";
    QTest::newRow("MIDI file") << "MIDI file (*.mid)"
                               << "set.mid" << bytes(MidiFile(set)) << "set.mid";
    QTest::newRow("card as text") << "Card as text (*.txt)"
                                  << "card.txt" << bytes(CardText(ComputeSetCard(set)))
                                  << "card.txt";
    QTest::newRow("Tonnetz as SVG")
        << "Tonnetz as SVG (*.svg)"
        << "tonnetz.svg" << bytes(TonnetzSvg(PitchClassSet::Of(set))) << "tonnetz.svg";
    QTest::newRow("phase picture as SVG, of the coefficient shown")
        << "Phase picture as SVG (*.svg)"
        << "phase.svg" << bytes(PhasePictureSvg(PitchClassSet::Of(set), 1)) << "phase.svg";
    QTest::newRow("Tonnetz as PNG") << "Tonnetz as PNG (*.png)"
                                    << "tonnetz.png" << QByteArray() << "tonnetz.png";
    QTest::newRow("no filter: chosen by the suffix")
        << QString() << "x.mid" << bytes(MidiFile(set)) << "x.mid";
    QTest::newRow("clock as PNG") << "Clock as PNG (*.png)"
                                  << "clock.png" << QByteArray() << "clock.png";
    QTest::newRow("staff as PNG") << "Staff as PNG (*.png)"
                                  << "staff.png" << QByteArray() << "staff.png";
    QTest::newRow("the chosen kind's extension is added")
        << "MIDI file (*.mid)"
        << "set" << bytes(MidiFile(set)) << "set.mid";
    QTest::newRow("another kind's extension is kept, the chosen one added")
        << "Card as text (*.txt)"
        << "card.svg" << bytes(CardText(ComputeSetCard(set))) << "card.svg.txt";
    QTest::newRow("no filter and no known extension: the card as text")
        << QString() << "notes" << bytes(CardText(ComputeSetCard(set))) << "notes.txt";
}

void SetWindowTest::exports()
{
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    QFETCH(QString, written);
    QTemporaryDir dir;
    TestSetWindow window;
    window.showSet({0, 4, 7});
    window.exportName = dir.filePath(name);
    window.exportFilter = filter;
    QTest::mouseClick(window.findChild<QAbstractButton *>(QStringLiteral("Export")),
                      Qt::LeftButton);
    const QString writtenPath = dir.filePath(written);
    QCOMPARE(window.message(),
             QStringLiteral("Exported to %1").arg(QDir::toNativeSeparators(writtenPath)));
    if (written != name)
        QVERIFY(!QFile::exists(window.exportName));
    const QByteArray bytes = fileBytes(writtenPath);
    if (!expected.isEmpty()) {
        QCOMPARE(bytes, expected);
        return;
    }
    QImage image;
    QVERIFY(image.loadFromData(bytes, "PNG"));
    QVERIFY(image.width() > 200);
    // Not blank: the members' dots or the notes are dark.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    QVERIFY(dark > 100);
}

void SetWindowTest::staffSpellsAsPasted_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("keys");     // clicked after the paste
    QTest::addColumn<bool>("openedLater"); // the Set window opened after the paste
    QTest::addColumn<QString>("staff");    // the staff's notes; empty: the rule's for the set
    QTest::newRow("flats pasted stay flats") << "Bb D F"
                                             << "" << false << "B♭ D F";
    QTest::newRow("sharps pasted stay sharps") << "A# D F"
                                               << "" << false << "A♯ D F";
    QTest::newRow("a chord symbol's notes") << "C#7"
                                            << "" << false << "C♯ E♯ G♯ B";
    QTest::newRow("the window opened after the paste") << "A# D F"
                                                       << "" << true << "A♯ D F";
    QTest::newRow("numbers by the rule") << "10 2 5"
                                         << "" << false << "B♭ D F";
    QTest::newRow("a number key adds to the pasted notes") << "A# D F"
                                                           << "0" << false << "A♯ D F C";
    QTest::newRow("an analysis keeps the pasted notes") << "A# D F"
                                                        << "PF" << false << "A♯ D F";
    QTest::newRow("a transformation lacking a pasted note: the rule") << "A# D F"
                                                                      << "M5" << false << "";
}

// The staff writes a pasted set as it was typed until the calculator's set lacks one of its
// notes; the Flats switch writes every black key flat.
void SetWindowTest::staffSpellsAsPasted()
{
    QFETCH(QString, pasted);
    QFETCH(QString, keys);
    QFETCH(bool, openedLater);
    QFETCH(QString, staff);
    TestForm form;
    if (!openedLater)
        form.showSetWindow();
    QGuiApplication::clipboard()->setText(pasted);
    form.pasteSet();
    clickKeys(form, keys);
    form.showSetWindow();
    SetWindow &window = *form.setWindow();
    const std::vector<int> &set = window.card().set;
    const std::vector<SpelledNote> expected =
        staff.isEmpty() ? SpelledSet(set) : readSet(staff.toStdString()).notes;
    QCOMPARE(window.staffSvg(), StaffSvg(expected));
    QCOMPARE(window.printedSet().staff, QByteArray::fromStdString(StaffSvg(expected)));
    window.setSpelling(Spelling::Flats);
    QCOMPARE(window.staffSvg(), StaffSvg(set, Spelling::Flats));
    window.setSpelling(Spelling::Sharps);
    QCOMPARE(window.staffSvg(), StaffSvg(expected));
    QStringList names;
    for (const std::string &name : StaffNoteNames(expected))
        names << QString::fromStdString(name);
    QCOMPARE(window.staffView()->accessibleDescription(),
             QStringLiteral("%1 from middle C").arg(names.join(u' ')));
    // A refused paste keys nothing and keeps the spelling.
    QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
    form.pasteSet();
    QCOMPARE(window.staffSvg(), StaffSvg(expected));
}

void SetWindowTest::spellingAndCopy()
{
    TestSetWindow window;
    window.showSet({1, 3});
    auto *spelling = window.findChild<QAbstractButton *>(QStringLiteral("Spelling"));
    QTest::mouseClick(spelling, Qt::LeftButton);
    QCOMPARE(window.spelling(), Spelling::Flats);
    window.exportName = QTemporaryDir().filePath(QStringLiteral("unused"));
    QTest::mouseClick(spelling, Qt::LeftButton);
    QCOMPARE(window.spelling(), Spelling::Sharps);

    QTest::mouseClick(window.findChild<QAbstractButton *>(QStringLiteral("Copy")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), window.cardText());
    QVERIFY(window.cardText().startsWith(QStringLiteral("set: 1 3\n")));
    // The card on screen is text a user can select.
    auto *card = window.findChild<QLabel *>(QStringLiteral("Card"));
    QVERIFY(card->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(card->text().contains(QStringLiteral("<b><a href=\"setclass:2-2\">2-2</a></b>")));
}

void SetWindowTest::comparesWithASecondSet_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::vector<int>>("with"); // empty: no comparison
    QTest::addColumn<QString>("shown");         // a text the relations view holds
    QTest::newRow("a set as numbers")
        << "0 1 3 7" << std::vector<int>{0, 1, 3, 7} << "<b>yes</b>"; // Z-related
    QTest::newRow("a set in the compact form")
        << "0137" << std::vector<int>{0, 1, 3, 7} << "<b>0 1 3 7</b>";
    QTest::newRow("braces and commas")
        << "{0, 1, 3, 7}" << std::vector<int>{0, 1, 3, 7} << "<b>0 1</b>"; // common
    QTest::newRow("note names") << "C Db Eb G" << std::vector<int>{0, 1, 3, 7} << "<b>yes</b>";
    QTest::newRow("a Forte name") << "4-Z29" << std::vector<int>{0, 1, 3, 7} << "<b>yes</b>";
    QTest::newRow("a number with a sign is refused")
        << "0 -1" << std::vector<int>{}
        << "Compare with: &quot;-1&quot;: pitch classes are 0 to 11";
    QTest::newRow("nothing typed") << "" << std::vector<int>{} << "";
}

void SetWindowTest::comparesWithASecondSet()
{
    QFETCH(QString, typed);
    QFETCH(std::vector<int>, with);
    QFETCH(QString, shown);
    TestSetWindow window;
    window.show();
    window.showSet({0, 1, 4, 6});
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("CompareWith"));
    QVERIFY(field);
    QTest::keyClicks(field, typed);
    auto *relations = window.findChild<QLabel *>(QStringLiteral("Relations"));
    QCOMPARE(relations->isVisible(), !typed.isEmpty());
    QVERIFY2(relations->text().contains(shown), qPrintable(relations->text()));
    const SetCard card = ComputeSetCard(std::vector<int>{0, 1, 4, 6});
    if (with.empty()) {
        QVERIFY(!window.comparedWith());
        // Nothing still tells how a part of the text typed on the way was read.
        QCOMPARE(window.message(), QString());
        QCOMPARE(window.cardText(), QString::fromStdString(CardText(card)));
        return;
    }
    QCOMPARE(window.comparedWith(), std::optional(with));
    QCOMPARE(window.cardText(), QString::fromStdString(ComparisonText(card, with)));
    QCOMPARE(window.message(),
             QStringLiteral("Compare with: ") +
                 QString::fromStdString(accountText(readSet(typed.toStdString()))));
    // The comparison follows the set shown.
    window.showSet({0, 4, 7});
    QCOMPARE(window.cardText(), QString::fromStdString(ComparisonText(
                                    ComputeSetCard(std::vector<int>{0, 4, 7}), with)));
    field->clear();
    QVERIFY(!relations->isVisible());
    QVERIFY(!window.comparedWith());
    QCOMPARE(window.message(), QString());
}

void SetWindowTest::longAccountKeepsTheWindowsWidth()
{
    TestSetWindow window;
    window.show();
    window.showSet({0, 4, 7});
    window.setCompareText(QStringLiteral("C"));
    QCoreApplication::sendPostedEvents();
    const int width = window.width();
    window.setCompareText(
        QStringLiteral("C# D# F# G# A# C# D# F# G# A# C# D# F# G# A# C# D# F# G# A#"));
    QCoreApplication::sendPostedEvents();
    QVERIFY(window.message().contains(QStringLiteral("C# D# F#")));
    QCOMPARE(window.width(), width);
}

void SetWindowTest::comparisonIsCopiedAndExported()
{
    QTemporaryDir dir;
    TestSetWindow window;
    window.showSet({0, 2, 3, 5, 7});
    window.setCompareText(QStringLiteral("0 2 3 4 5 8"));
    const std::string expected = ComparisonText(ComputeSetCard(std::vector<int>{0, 2, 3, 5, 7}),
                                                std::vector<int>{0, 2, 3, 4, 5, 8});
    QTest::mouseClick(window.findChild<QAbstractButton *>(QStringLiteral("Copy")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(expected));
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("\nrel: 0.593\n")));
    window.exportName = dir.filePath(QStringLiteral("card.txt"));
    window.exportFilter = QStringLiteral("Card as text (*.txt)");
    QTest::mouseClick(window.findChild<QAbstractButton *>(QStringLiteral("Export")),
                      Qt::LeftButton);
    QCOMPARE(fileBytes(window.exportName), QByteArray(expected.data(), qsizetype(expected.size())));
}

void SetWindowTest::labelsForPeople_data()
{
    QTest::addColumn<std::vector<int>>("set");
    QTest::addColumn<QString>("compared"); // typed in the Compare field
    QTest::addColumn<QString>("view");     // Card or Relations
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("key"); // a key of the text form, not shown
    QTest::newRow("the card, with the line under the operators")
        << std::vector<int>{0, 4, 7} << QString() << "Card"
        << QStringList{">Normal form</td><td><b>0 4 7</b>",
                       ">Prime form (Forte)</td>",
                       ">Prime form (Rahn)</td>",
                       ">Tn-type</td><td><b><a href=\"setclass:3-11B\">3-11B</a></b>",
                       ">Z-partner</td><td><b>none</b>",
                       ">Operators mapping the prime form (Forte) onto the set</td><td><b>T7I</b>",
                       "<i>Each operator maps the prime form (Forte) onto the set.</i>"}
        << "normal_form";
    QTest::newRow("the empty set's empty answers read none")
        << std::vector<int>{} << QString() << "Card"
        << QStringList{">Set</td><td><b>none</b>", ">Normal form</td><td><b>none</b>"}
        << "dft_magnitudes";
    QTest::newRow("the relations")
        << std::vector<int>{0, 2, 3, 5, 7} << "0 2 3 4 5 8"
        << "Relations"
        << QStringList{">Compared with</td><td><b>0 2 3 4 5 8</b>",
                       ">Operators mapping the set onto the other</td><td><b>none</b>",
                       ">Set complex (K, Kh)</td><td><b>none</b>",
                       ">Forte's R relations</td><td><b>n/a</b>",
                       ">REL (Lewin)</td><td><b>0.593</b>"}
        << "asim_fraction";
}

void SetWindowTest::labelsForPeople()
{
    QFETCH(std::vector<int>, set);
    QFETCH(QString, compared);
    QFETCH(QString, view);
    QFETCH(QStringList, shown);
    QFETCH(QString, key);
    TestSetWindow window;
    window.showSet(set);
    window.setCompareText(compared);
    const QString html = window.findChild<QLabel *>(view)->text();
    for (const QString &text : shown)
        QVERIFY2(html.contains(text), qPrintable(text + QStringLiteral(" in ") + html));
    QVERIFY2(!html.contains(key), qPrintable(html));
}

namespace {

// The set classes the card's links name, in the order it shows them.
QStringList linkedNames(const SetWindow &window)
{
    static const QRegularExpression link(QStringLiteral("<a href=\"setclass:([^\"]*)\">"));
    QStringList names;
    const QString html = window.findChild<QLabel *>(QStringLiteral("Card"))->text();
    for (const QRegularExpressionMatch &match : link.globalMatch(html))
        names << match.captured(1);
    return names;
}

} // namespace

void SetWindowTest::classNamesAreLinks_data()
{
    QTest::addColumn<std::vector<int>>("set");
    QTest::addColumn<int>("tabs"); // Tab presses from the card's start to the link
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("openedZPartner");
    QTest::addColumn<QString>("openedComplement");
    // Forte 1973, The Structure of Atonal Music, Appendix 1: 4-Z15 [0,1,4,6] and 4-Z29
    // [0,1,3,7] share the vector 111111; the complement of 3-11 is 9-11.
    QTest::newRow("the Forte name opens its own class")
        << std::vector<int>{0, 1, 4, 6} << 1 << "4-Z15"
        << "4-Z29"
        << "8-Z15";
    QTest::newRow("the Z-partner of 4-Z15 opens 4-Z29")
        << std::vector<int>{0, 1, 4, 6} << 3 << "4-Z29"
        << "4-Z15"
        << "8-Z29";
    QTest::newRow("the complement of 3-11 opens 9-11") << std::vector<int>{0, 3, 7} << 3 << "9-11"
                                                       << ""
                                                       << "3-11";
    // Forte 1973, Appendix 1: the Z-related hexachords 6-Z19 and 6-Z44 are each other's
    // complements.
    QTest::newRow("the complement of 6-Z44 is its Z-partner, 6-Z19")
        << std::vector<int>{0, 1, 2, 5, 6, 9} << 4 << "6-Z19"
        << "6-Z44"
        << "6-Z44";
}

// A user reaches a class name by Tab from the card and opens it with Return: the window shows
// that class's card and says so; the calculator's next key shows its set again.
void SetWindowTest::classNamesAreLinks()
{
    QFETCH(std::vector<int>, set);
    QFETCH(int, tabs);
    QFETCH(QString, opened);
    QFETCH(QString, openedZPartner);
    QFETCH(QString, openedComplement);
    TestForm form;
    form.show();
    clickKeys(form, setText(set));
    form.showSetWindow();
    SetWindow &window = *form.setWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *card = window.findChild<QLabel *>(QStringLiteral("Card"));
    QVERIFY(card->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    QVERIFY2(linkedNames(window).size() >= tabs, qPrintable(linkedNames(window).join(u' ')));
    QCOMPARE(linkedNames(window).at(tabs - 1), opened);
    window.activateWindow();
    card->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(card->hasFocus());
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(card, Qt::Key_Tab);
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(window.card().forte_name), opened);
    QCOMPARE(QString::fromStdString(window.card().z_partner.value_or("")), openedZPartner);
    QCOMPARE(QString::fromStdString(window.card().complement), openedComplement);
    QVERIFY2(window.message().startsWith(
                 QStringLiteral("Set class %1 (read as Forte name: %1 → ").arg(opened)),
             qPrintable(window.message()));
    // The calculator keeps its set, and its next key shows it again.
    QCOMPARE(form.keys.size(), qsizetype(set.size()));
    clickKeys(form, QStringLiteral("PF"));
    QCOMPARE(window.card().set, ComputeSetCard(set).prime_form);
}

// Over all 224 classes: the card links exactly the class names it shows (Forte name, Tn-type,
// Z-partner, complement, M5-partner), and each opens a class of that name whose own card leads
// back: a Z-partner's Z-partner, a complement's complement and an M5-partner's M5-partner are
// the class we came from.
void SetWindowTest::everyClassLinksToItsRelatives()
{
    TestSetWindow window;
    for (const SetClassEntry &entry : SetClassesInForteOrder()) {
        const std::vector<int> prime = entry.prime.MemberList();
        window.showSet(prime);
        const SetCard card = window.card();
        QStringList expected{QString::fromStdString(card.forte_name),
                             QString::fromStdString(card.tn_type)};
        if (card.z_partner)
            expected << QString::fromStdString(*card.z_partner);
        expected << QString::fromStdString(card.complement)
                 << QString::fromStdString(card.m5_partner);
        QCOMPARE(linkedNames(window).join(u' '), expected.join(u' '));
        const auto back = [&](const QString &name, auto partnerOf) {
            window.showSet(prime);
            window.openClass(QStringLiteral("setclass:") + name);
            const std::string opened = window.card().forte_name;
            QVERIFY2(QString::fromStdString(opened) == name ||
                         QString::fromStdString(window.card().tn_type) == name,
                     qPrintable(name));
            QCOMPARE(partnerOf(window.card()), card.forte_name);
        };
        if (card.z_partner)
            back(QString::fromStdString(*card.z_partner),
                 [](const SetCard &c) { return c.z_partner.value_or(""); });
        back(QString::fromStdString(card.complement),
             [](const SetCard &c) { return c.complement; });
        back(QString::fromStdString(card.m5_partner),
             [](const SetCard &c) { return c.m5_partner; });
    }
    // Another link does nothing.
    window.showSet({0, 4, 7});
    window.openClass(QStringLiteral("https://example.org/3-11"));
    QCOMPARE(window.card().set, (std::vector<int>{0, 4, 7}));
}

void SetWindowTest::picturesBesideTheClock_data()
{
    QTest::addColumn<std::vector<int>>("set");
    QTest::addColumn<QString>("compared");
    QTest::addColumn<std::vector<int>>("with"); // the set compared with, as read
    QTest::newRow("a triad") << std::vector<int>{0, 4, 7} << QString() << std::vector<int>{};
    QTest::newRow("a triad and the path to its hexatonic pole")
        << std::vector<int>{0, 4, 7} << "Ab Cb Eb" << std::vector<int>{8, 11, 3};
    QTest::newRow("a set that is no triad, compared")
        << std::vector<int>{0, 1, 4, 6} << "0 1 3 7" << std::vector<int>{0, 1, 3, 7};
    QTest::newRow("the empty set") << std::vector<int>{} << QString() << std::vector<int>{};
    QTest::newRow("a refused second set draws no path")
        << std::vector<int>{0, 4, 7} << "0 x" << std::vector<int>{};
}

// The Tonnetz and the phase picture are the engine's, of the set shown and the set compared with.
void SetWindowTest::picturesBesideTheClock()
{
    QFETCH(std::vector<int>, set);
    QFETCH(QString, compared);
    QFETCH(std::vector<int>, with);
    TestSetWindow window;
    window.showSet(set);
    window.setCompareText(compared);
    const PitchClassSet x = PitchClassSet::Of(set);
    QCOMPARE(window.tonnetzView()->svg(),
             with.empty() ? TonnetzSvg(x) : TonnetzSvg(x, PitchClassSet::Of(with)));
    QCOMPARE(window.phaseView()->svg(), PhasePictureSvg(x, 1));
    QVERIFY(window.tonnetzView()->renderer()->isValid());
    QVERIFY(window.phaseView()->renderer()->isValid());
    QCOMPARE(window.tonnetzView()->accessibleName(), QStringLiteral("Tonnetz"));
    // Beside the clock: on its row, and clear of it.
    const QRect clock = window.clockView()->geometry();
    for (SvgView *view : {window.tonnetzView(), window.phaseView()}) {
        QVERIFY(view->geometry().left() >= clock.right());
        QVERIFY(view->geometry().top() < clock.bottom());
    }
    // Keying on draws the new set.
    window.showSet({2, 6, 9});
    QCOMPARE(window.phaseView()->svg(),
             PhasePictureSvg(PitchClassSet::Of(std::vector{2, 6, 9}), 1));
}

void SetWindowTest::phaseCoefficientIsChosen()
{
    TestSetWindow window;
    window.showSet({0, 4, 8});
    auto *choice = window.findChild<QComboBox *>(QStringLiteral("PhaseCoefficient"));
    QVERIFY(choice);
    QCOMPARE(choice->count(), 6);
    QCOMPARE(window.phaseCoefficient(), 1);
    choice->setCurrentIndex(2);
    QCOMPARE(window.phaseCoefficient(), 3);
    const PitchClassSet augmented = PitchClassSet::Of(std::vector{0, 4, 8});
    QCOMPARE(window.phaseView()->svg(), PhasePictureSvg(augmented, 3));
    QCOMPARE(window.phaseView()->accessibleName(), QStringLiteral("Phase picture of f3"));
    // The choice holds for the next set.
    window.showSet({0, 3, 6, 9});
    QCOMPARE(window.phaseView()->svg(),
             PhasePictureSvg(PitchClassSet::Of(std::vector{0, 3, 6, 9}), 3));
    window.setPhaseCoefficient(6);
    QCOMPARE(choice->currentText(), QStringLiteral("f6"));
}

void SetWindowTest::flatsSpellTheTriad()
{
    TestSetWindow window;
    window.showSet({8, 11, 3});
    auto *card = window.findChild<QLabel *>(QStringLiteral("Card"));
    QVERIFY(card->text().contains(QStringLiteral(">Consonant triad</td><td><b>G♯ minor</b>")));
    QTest::mouseClick(window.findChild<QAbstractButton *>(QStringLiteral("Spelling")),
                      Qt::LeftButton);
    QVERIFY(card->text().contains(QStringLiteral(">Consonant triad</td><td><b>A♭ minor</b>")));
    QVERIFY(window.cardText().contains(QStringLiteral("\ntriad: A♭ minor\n")));
    // The class names stay links.
    QCOMPARE(linkedNames(window).value(0), QStringLiteral("3-11"));
    window.showSet({1, 5, 8});
    QVERIFY(window.cardText().contains(QStringLiteral("\ntriad: D♭ major\n")));
    // Typed or pasted notes keep their spelling, on the staff and in the name.
    QTest::mouseClick(window.findChild<QAbstractButton *>(QStringLiteral("Spelling")),
                      Qt::LeftButton);
    window.showSet({6, 10, 1});
    QVERIFY(window.cardText().contains(QStringLiteral("\ntriad: F♯ major\n")));
    window.setWrittenNotes({{4, -1}, {6, -1}, {1, -1}});
    QVERIFY(card->text().contains(QStringLiteral(">Consonant triad</td><td><b>G♭ major</b>")));
    QVERIFY(window.cardText().contains(QStringLiteral("\ntriad: G♭ major\n")));
}

// Cohn, Audacious Euphony (2012), ch. 2: C major and A♭ minor are hexatonic poles, LPL or PLP
// apart, each voice moving by a semitone.
void SetWindowTest::comparisonShowsVoiceLeadingsAndPaths()
{
    TestSetWindow window;
    window.showSet({0, 4, 7});
    window.setCompareText(QStringLiteral("Ab Cb Eb"));
    const QString html = window.findChild<QLabel *>(QStringLiteral("Relations"))->text();
    for (const QString &shown :
         {QStringLiteral(">Smallest voice leading, L1 (sum of the moves)</td><td><b>3</b>"),
          QStringLiteral(">Minimal voice leadings, L1</td><td><b>0→11 4→3 7→8 (−1 −1 +1)</b>"),
          QStringLiteral(">PLR distance</td><td><b>3</b>"),
          QStringLiteral(">Shortest PLR paths (read left to right)</td><td><b>LPL PLP</b>")})
        QVERIFY2(html.contains(shown), qPrintable(shown + QStringLiteral(" in ") + html));
    // Ties of one size each on a line of their own.
    window.setCompareText(QStringLiteral("0 1 3"));
    const QString ties = window.findChild<QLabel *>(QStringLiteral("Relations"))->text();
    QVERIFY2(ties.contains(QStringLiteral(")<br>0→")), qPrintable(ties));
    window.setCompareText(QStringLiteral("0 1 3 7"));
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("Relations"))
                ->text()
                .contains(QStringLiteral("<b>n/a (the sets differ in size)</b>")));
}

// With MORVANE_SCREENSHOTS set to a folder, saves the window for 0 4 7 and for the octatonic
// set there, to be looked at.
void SetWindowTest::screenshot()
{
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("MORVANE_SCREENSHOTS not set");
    TestForm form;
    form.show();
    form.showSetWindow();
    const struct {
        const char *file;
        const char *keys;
        const char *compare;
    } shots[] = {{"set-047.png", "0 4 7", ""},
                 {"set-octatonic.png", "0 1 3 4 6 7 9 10", ""},
                 {"set-compared.png", "0 1 4 6", "0 1 3 7"},
                 {"set-compared-many.png", "0 4 7", "0 2 4 5 7 9 11"}};
    for (const auto &shot : shots) {
        form.LimparVisor();
        clickKeys(form, QLatin1String(shot.keys));
        form.setWindow()->setCompareText(QLatin1String(shot.compare));
        QTest::qWait(200);
        QVERIFY(form.setWindow()->grab().save(folder + u'/' + QLatin1String(shot.file)));
    }
}

QTEST_MAIN(SetWindowTest)
#include "tst_setwindow.moc"
