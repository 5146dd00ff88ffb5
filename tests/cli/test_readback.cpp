// Every line Morvane writes that shows a set reads back as that set, and every line that shows
// none (a vector, a count, several sets) is refused: the transcript's lines, the card's, the Row
// window's and morvane-row's, morvane-score's, and the read_as line of every Forte and common
// name. What a line shows is taken from the line itself by a tokenizer of this test's own.
#include "calc/calculator.h"
#include "calc/setreader.h"
#include "calc/utf8.h"
#include "calc/windows1252.h"
#include "runprogram.h"
#include "scratch.h"
#include "theory/card.h"
#include "theory/commonnames.h"
#include "theory/fields.h"
#include "theory/row.h"
#include "theory/setclasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// The calculator's Windows-1252 bytes as the text a window or the page shows.
std::string cp1252ToUtf8(const std::string &bytes)
{
    return utf8::fromUtf16(windows1252::decode(bytes));
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The integers of text, in order ("  T(5):  0 4 7" after its colon gives 0 4 7).
std::vector<int> integersIn(std::string_view text)
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(text[i])) &&
            (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1]))))
            numbers.push_back(std::stoi(std::string(text.substr(i, 3))));
    return numbers;
}

std::string numbers(const std::vector<int> &pcs)
{
    std::string text;
    for (const int pc : pcs)
        text += (text.empty() ? "" : " ") + std::to_string(pc);
    return text;
}

// Random sets in random orders, of every size, a fourth of them twelve-tone rows.
std::vector<std::vector<int>> randomSets(int count)
{
    std::mt19937 random(25);
    std::vector<std::vector<int>> sets;
    for (int i = 0; i < count; ++i) {
        std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        std::shuffle(all.begin(), all.end(), random);
        const int size = i % 4 == 0 ? 12 : 1 + static_cast<int>(random() % 12);
        sets.emplace_back(all.begin(), all.begin() + size);
    }
    return sets;
}

::testing::AssertionResult readsAs(const std::string &line, const std::vector<int> &expected)
{
    const SetReading read = readSet(line);
    if (read.refused)
        return ::testing::AssertionFailure() << "\"" << line << "\" refused: " << accountText(read);
    if (read.pitchClasses != expected)
        return ::testing::AssertionFailure()
               << "\"" << line << "\" " << accountText(read) << ", not " << numbers(expected);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult refused(const std::string &line)
{
    const SetReading read = readSet(line);
    if (!read.refused)
        return ::testing::AssertionFailure() << "\"" << line << "\" " << accountText(read);
    return ::testing::AssertionSuccess();
}

// The set a card's, a row's or a program's "key: value" line shows, by key: a set's lines read
// as the numbers written; a class name as a set of that class; every other line is refused.
void checkFieldLine(const std::string &line)
{
    SCOPED_TRACE(line);
    const auto colon = line.find(':');
    ASSERT_NE(colon, std::string::npos);
    const std::string key = line.substr(0, colon);
    const std::string value = line.substr(colon + 1);
    const auto field = FieldNamed(key);
    if (key == "read_as") {
        EXPECT_TRUE(readsAs(line, integersIn(line.substr(line.rfind("→ ")))));
    } else if (key == "with" || (field && field->shows == FieldShows::Set)) {
        if (!integersIn(value).empty()) {
            EXPECT_TRUE(readsAs(line, integersIn(value)));
        }
    } else if (key == "common_names") {
        // One name reads as its spelled set, which the card names so; several are refused, and
        // so is one name of two classes.
        const SetReading read = readSet(line);
        if (value.find(',') == std::string::npos && value != " none" &&
            CommonNamesCalled(value).size() == 1) {
            ASSERT_FALSE(read.refused) << accountText(read);
            const auto names = ComputeSetCard(read.pitchClasses).common_names;
            EXPECT_NE(std::find(names.begin(), names.end(), value.substr(1)), names.end());
        } else {
            EXPECT_TRUE(read.refused);
        }
    } else if (field && field->shows == FieldShows::Name && value != " none" && value != " n/a") {
        const SetReading read = readSet(line);
        ASSERT_FALSE(read.refused) << accountText(read);
        const SetCard card = ComputeSetCard(read.pitchClasses);
        const std::string name = value.substr(1);
        EXPECT_TRUE(card.forte_name == name || card.tn_type == name) << card.tn_type;
    } else if (key != "matrix") {
        EXPECT_TRUE(refused(line));
    }
}

// A line of a card or a row's report: a field, a row of the matrix between its labels (which
// reads as the form it shows), or the labels above and below it (refused).
void checkReportLine(const std::string &line, std::size_t size)
{
    if (line.find(':') != std::string::npos) {
        checkFieldLine(line);
    } else if (integersIn(line).size() == size + 2) {
        const std::vector<int> all = integersIn(line);
        EXPECT_TRUE(readsAs(line, std::vector<int>(all.begin() + 1, all.end() - 1)));
    } else {
        EXPECT_TRUE(refused(line));
    }
}

// Keys a set and runs every operation whose line shows a set, and every analysis whose line
// shows none, as the calculator writes them.
std::string transcriptOf(const std::vector<int> &set)
{
    MemoryTranscript transcript;
    Calculator calc(transcript);
    const auto press = [&](const std::string &keys) {
        std::istringstream names(keys);
        for (std::string name; names >> name;)
            calc.TeclaProc(*keyNamed(name));
    };
    press(numbers(set));
    press("PF NF iV IV iC Oi TS IS IX Ti 5 Enter Ti - 3 Enter Tn 4 Enter Ix 3 Enter Ix 3 4 Enter "
          "In 2 Enter R Enter Rp 2 Enter Rp - 1 Enter M5 Enter M7 Enter RE Enter Ti 7 M5 R Enter "
          "C Enter IM TM SC");
    return transcript.text();
}

// The lines the transcript writes for a set, each as it shows a set or shows none.
TEST(ReadBack, TranscriptLinesOfRandomSets)
{
    for (const std::vector<int> &set : randomSets(300)) {
        SCOPED_TRACE(numbers(set));
        std::size_t read = 0;
        for (const std::string &line : linesOf(cp1252ToUtf8(transcriptOf(set)))) {
            if (line.empty())
                continue;
            const auto colon = line.find(':');
            const auto bar = line.find('|');
            const std::string label =
                colon == std::string::npos
                    ? ""
                    : line.substr(0, colon).substr(line.find_first_not_of(' '));
            if (line.find("—") != std::string::npos) {
                EXPECT_TRUE(refused(line)); // the rule of the inversion matrix
            } else if (bar != std::string::npos) {
                EXPECT_TRUE(readsAs(line, integersIn(line.substr(bar + 1))));
            } else if (line.find('[') != std::string::npos) {
                // The set class's forms: one set only where the class has one form.
                if (std::count(line.begin(), line.end(), '[') == 1) {
                    EXPECT_FALSE(readSet(line).refused) << line;
                } else {
                    EXPECT_TRUE(refused(line));
                }
            } else if (colon == std::string::npos) {
                // A heading ("  SC"), or a row of the twelve-tone matrix.
                if (integersIn(line).size() == 12)
                    EXPECT_TRUE(readsAs(line, integersIn(line)));
                else
                    EXPECT_TRUE(refused(line));
            } else if (label.ends_with("iV") || label.ends_with("IV") || label.ends_with("iC") ||
                       label.ends_with("Oi") || label.ends_with("TS") || label.ends_with("IS") ||
                       label.ends_with("IX")) {
                EXPECT_TRUE(refused(line));
            } else {
                const std::string shown = line.substr(colon + 1, line.find('(', colon) - colon - 1);
                if (!integersIn(shown).empty()) {
                    EXPECT_TRUE(readsAs(line, integersIn(shown)));
                    ++read;
                }
            }
        }
        EXPECT_GE(read, 14u);
    }
}

TEST(ReadBack, CopiedResultsOfRandomSets)
{
    for (const std::vector<int> &set : randomSets(100))
        for (const char *key : {"PF", "NF", "R"}) {
            MemoryTranscript transcript;
            Calculator calc(transcript);
            for (const int pc : set)
                calc.TeclaProc(pitchClassButton(pc).key);
            calc.TeclaProc(*keyNamed(key));
            const std::string copied = cp1252ToUtf8(copiedText(calc));
            EXPECT_TRUE(readsAs(copied, integersIn(copied.substr(0, copied.find('(')))));
        }
}

// The card's lines, as the Set window's Copy and morvane-set write them, and the report of the
// row or segment in the same order, with its forms mapping and rotational array.
TEST(ReadBack, CardAndRowLinesOfRandomSets)
{
    for (const std::vector<int> &set : randomSets(300)) {
        SCOPED_TRACE(numbers(set));
        for (const std::string &line : linesOf(CardText(ComputeSetCard(set))))
            checkFieldLine(line);
        const auto row = ReadSegment(set);
        ASSERT_TRUE(row);
        const SegmentMatrix &m = row->matrix;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const std::vector<int> form(m.cells[i].begin(), m.cells[i].end());
            // As the text writes it, and as a table of the page copies it, cells apart by tabs;
            // a row's without its R label too, as a copy that stops before it.
            std::string tabbed = m.left[i];
            for (const int pc : form)
                tabbed += "\t" + std::to_string(pc);
            EXPECT_TRUE(readsAs(tabbed + "\t" + m.right[i], form));
            if (set.size() == 12)
                EXPECT_TRUE(readsAs(tabbed, form));
            else
                EXPECT_TRUE(refused(tabbed)) << "a segment's row needs its R label";
        }
        Fields report = RowFields(*row);
        for (Field &field : FormsMappingFields(*row, m.cells.back()))
            report.push_back(std::move(field));
        for (Field &field : RotationalArrayFields(*row, ArrayTransposition::ToFirst))
            report.push_back(std::move(field));
        for (const std::string &line : linesOf(FieldsText(report, EmptyList::None)))
            checkReportLine(line, set.size());
    }
}

// For every Forte name, with the letter of each Tn-type, and every common name: the card's
// read_as line reads back as the set the name read as.
TEST(ReadBack, TheReadAsLineOfEveryNameReadsAsItsSet)
{
    std::vector<std::string> names;
    for (const SetClassEntry &entry : SetClassesInForteOrder()) {
        names.push_back(entry.name);
        const SetCard card = ComputeSetCard(entry.prime);
        if (card.tn_type != card.forte_name) {
            names.push_back(entry.name + "A");
            names.push_back(entry.name + "B");
        }
    }
    for (const CommonName &name : CommonNames())
        if (name.name != "all-interval tetrachord")
            names.emplace_back(name.name);
    // 352 classes under Tn, 224 under TnI (Rahn, Basic Atonal Theory, 1980): 128 have two.
    EXPECT_EQ(names.size(), 224u + 2u * (352u - 224u) + CommonNames().size() - 2u);
    for (const std::string &name : names) {
        const SetReading read = readSet(name);
        ASSERT_FALSE(read.refused) << name << ": " << accountText(read);
        EXPECT_TRUE(readsAs("read_as: " + read.readAs, read.pitchClasses)) << name;
        EXPECT_TRUE(readsAs(read.readAs.substr(read.readAs.rfind("→ ") + 4), read.pitchClasses))
            << name;
    }
}

// Every line morvane-set --sets and morvane-row --rows print for random sets and rows.
TEST(ReadBack, ProgramLinesOfRandomSets)
{
    Scratch scratch("morvane-readback");
    std::string sets, rows;
    for (const std::vector<int> &set : randomSets(200)) {
        sets += numbers(set) + "\n";
        if (set.size() == 12)
            rows += numbers(set) + "\n";
    }
    const Outcome cards = runProgram(MORVANE_SET, {"--sets", scratch.file("sets", sets)});
    ASSERT_EQ(cards.status, 0) << cards.err;
    const Outcome matrices = runProgram(MORVANE_ROW, {"--rows", scratch.file("rows", rows)});
    ASSERT_EQ(matrices.status, 0) << matrices.err;
    std::size_t lines = 0;
    for (const std::string &line : linesOf(cards.out + matrices.out)) {
        if (line.empty())
            continue;
        ++lines;
        checkReportLine(line, LargestSegment);
    }
    EXPECT_GT(lines, 200u * 18u);
}

// A score of one chord a measure, the notes spelled by this test's own table.
std::string scoreOf(const std::vector<std::vector<int>> &chords)
{
    static const char *const Steps[] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
    static const bool Sharp[] = {false, true,  false, true,  false, false,
                                 true,  false, true,  false, true,  false};
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
                      "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
                      "</part-list><part id=\"P1\">\n";
    int measure = 1;
    for (const auto &chord : chords) {
        xml += "<measure number=\"" + std::to_string(measure) + "\">";
        if (measure++ == 1)
            xml += "<attributes><divisions>1</divisions></attributes>";
        bool first = true;
        for (const int pc : chord) {
            xml += std::string("<note>") + (first ? "" : "<chord/>") + "<pitch><step>" + Steps[pc] +
                   "</step>" + (Sharp[pc] ? "<alter>1</alter>" : "") +
                   "<octave>4</octave></pitch><duration>4</duration></note>";
            first = false;
        }
        xml += "</measure>\n";
    }
    return xml + "</part></score-partwise>\n";
}

// Each line of morvane-score reads back as the pitch classes it shows.
TEST(ReadBack, ScoreLinesOfRandomSets)
{
    Scratch scratch("morvane-readback");
    const auto sets = randomSets(200);
    const std::string score = scratch.file("chords.musicxml", scoreOf(sets));
    for (const char *by : {"attack", "measure"}) {
        const Outcome segments = runProgram(MORVANE_SCORE, {"--by", by, score});
        ASSERT_EQ(segments.status, 0) << segments.err;
        std::size_t i = 0;
        for (const std::string &line : linesOf(segments.out)) {
            std::vector<std::string> fields;
            std::istringstream in(line);
            for (std::string field; std::getline(in, field, '\t');)
                fields.push_back(field);
            // Time, measure, beat, time signature, then the pitch classes and the card's fields.
            ASSERT_EQ(fields.size(), 9u) << line;
            std::vector<int> sorted = sets[i++];
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(integersIn(fields[4]), sorted);
            EXPECT_TRUE(readsAs(line, integersIn(fields[4])));
        }
        EXPECT_EQ(i, sets.size());
    }
}

} // namespace
