// The readers over a public corpus, where one has been fetched: every file under the folder
// that MORVANE_SCORE_CORPUS names (the LilyPond MusicXML test suite; MuseScore's demos, which
// Debian's musescore3 installs in /usr/share/mscore3-3.2/demos, exported as MusicXML, .mxl and
// MIDI with `mscore3 -o NAME.mid NAME.mscx`) is read or refused with a message, every score
// read keeps the promises of the model and reads the same once annotated, and the exports of
// one score agree. Without the variable the tests are skipped; no third-party file is kept in
// the tree.
#include "score/readers.h"
#include "score/segmentfields.h"
#include "score/segments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// What every score must hold: bars end to end, each note in the bar whose time holds its
// start, and the attack, sonority and measure segmentations agreeing on that bar.
std::string brokenPromise(const Score &score)
{
    for (std::size_t m = 0; m + 1 < score.measures.size(); ++m)
        if (score.measures[m].start + score.measures[m].length != score.measures[m + 1].start)
            return "bar " + std::to_string(m + 1) + " does not end where the next starts";
    const std::vector<Segment> attacks = SegmentScore(score, SegmentBy::Attack);
    const std::vector<Segment> sonorities = SegmentScore(score, SegmentBy::Sonority);
    const std::vector<Segment> bars = SegmentScore(score, SegmentBy::Measure);
    for (const ScoreNote &note : score.notes) {
        const auto &bar = score.measures[static_cast<std::size_t>(note.measure)];
        if (note.onset < bar.start ||
            (static_cast<std::size_t>(note.measure) + 1 < score.measures.size() &&
             note.onset >= score.measures[note.measure + 1].start))
            return "a note at " + note.onset.text() + " outside its bar";
        const auto at =
            std::lower_bound(attacks.begin(), attacks.end(), note.onset,
                             [](const Segment &s, const ScoreTime &t) { return s.time < t; });
        const std::size_t k = static_cast<std::size_t>(at - attacks.begin());
        if (at == attacks.end() || at->measure != note.measure ||
            sonorities[k].measure != note.measure)
            return "the attack at " + note.onset.text() + " in another bar than its note";
        const auto in = std::find_if(bars.begin(), bars.end(),
                                     [&](const Segment &s) { return s.measure == note.measure; });
        if (in == bars.end() || !in->set.Contains(note.pitch))
            return "measure " + bar.number + " without a note of it";
    }
    return {};
}

// The pitch classes attacked in each bar of the MusicXML reading, at those times in another.
std::vector<std::uint16_t> barClasses(const Score &score, const Score &bars)
{
    std::vector<std::uint16_t> classes(bars.measures.size());
    for (const ScoreNote &note : score.notes) {
        const auto bar = std::upper_bound(bars.measures.begin(), bars.measures.end(), note.onset,
                                          [](const ScoreTime &t, const ScoreMeasure &m) {
                                              return t < m.start;
                                          }) -
                         bars.measures.begin() - 1;
        if (bar >= 0)
            classes[static_cast<std::size_t>(bar)] |=
                static_cast<std::uint16_t>(1u << (((note.pitch % 12) + 12) % 12));
    }
    return classes;
}

// A score exported by a notation program as NAME.musicxml, NAME.mxl and NAME.mid (MuseScore's
// demos): the two MusicXML forms read the same, and the MIDI file sounds the first bar's pitch
// classes (a transposing part at its sounding pitch; grace notes counted, since the MIDI file
// plays them). Later bars are not compared: the MIDI file plays repeats, ornaments and swing.
TEST(Corpus, ExportsOfOneScoreAgree)
{
    const char *folder = std::getenv("MORVANE_SCORE_CORPUS");
    if (!folder || !*folder)
        GTEST_SKIP() << "set MORVANE_SCORE_CORPUS to a folder of scores to run this";
    std::size_t compared = 0;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".musicxml")
            continue;
        fs::path mxl = entry.path(), mid = entry.path();
        mxl.replace_extension(".mxl");
        mid.replace_extension(".mid");
        const ReadOptions played{.graceNotes = true};
        const LoadedScore xml = ReadScoreFile(entry.path().string(), played);
        if (!xml.reading.score)
            continue;
        const Score &score = *xml.reading.score;
        if (fs::exists(mxl)) {
            const LoadedScore zipped = ReadScoreFile(mxl.string(), played);
            ASSERT_TRUE(zipped.reading.score) << mxl << ": " << zipped.reading.error;
            for (const SegmentKind &kind : SegmentKinds) {
                const auto a = SegmentScore(score, kind.by),
                           b = SegmentScore(*zipped.reading.score, kind.by);
                ASSERT_EQ(a.size(), b.size()) << mxl << " " << kind.name;
                for (std::size_t i = 0; i < a.size(); ++i)
                    EXPECT_TRUE(a[i].time == b[i].time && a[i].set == b[i].set)
                        << mxl << " " << kind.name << " segment " << i;
            }
            ++compared;
        }
        if (fs::exists(mid)) {
            const LoadedScore midi = ReadScoreFile(mid.string());
            ASSERT_TRUE(midi.reading.score) << mid << ": " << midi.reading.error;
            EXPECT_EQ(barClasses(*midi.reading.score, score).front(),
                      barClasses(score, score).front())
                << mid;
            ++compared;
        }
    }
    std::printf("%zu exports compared\n", compared);
}

TEST(Corpus, EveryFileIsReadOrRefusedAndKeepsItsPromises)
{
    const char *folder = std::getenv("MORVANE_SCORE_CORPUS");
    if (!folder || !*folder)
        GTEST_SKIP() << "set MORVANE_SCORE_CORPUS to a folder of scores to run this";
    std::size_t read = 0, refused = 0;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".xml" && extension != ".musicxml" &&
                                         extension != ".mxl" && extension != ".mid"))
            continue;
        const std::string name = entry.path().string();
        const LoadedScore loaded = ReadScoreFile(name);
        if (!loaded.reading.score) {
            EXPECT_FALSE(loaded.reading.error.empty()) << name;
            ++refused;
            continue;
        }
        ++read;
        const Score &score = *loaded.reading.score;
        EXPECT_EQ(brokenPromise(score), "") << name;
        if (loaded.musicXml.empty())
            continue;
        SegmentCards cards;
        std::string error;
        const std::string annotated =
            AnnotateMusicXml(loaded.musicXml, score,
                             SegmentLabels(SegmentScore(score, SegmentBy::Attack), cards), error);
        if (annotated.empty()) {
            EXPECT_NE(error, "") << name;
            continue;
        }
        const ScoreReading again = ReadMusicXml(annotated);
        ASSERT_TRUE(again.score) << name << ": " << again.error;
        EXPECT_EQ(again.score->notes.size(), score.notes.size()) << name;
    }
    std::printf("%zu scores read, %zu refused with a message\n", read, refused);
}

} // namespace
