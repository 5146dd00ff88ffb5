// Exact times, and the four segmentations against brute force from their definitions on
// random scores.
#include "score/corpus.h"
#include "score/readers.h"
#include "score/segmentfields.h"
#include "score/segments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <thread>

namespace {

TEST(ScoreTime, IsExactAndInLowestTerms)
{
    EXPECT_EQ(ScoreTime::make(6, 4).text(), "3/2");
    EXPECT_EQ(ScoreTime::make(0, 7).text(), "0");
    EXPECT_EQ(ScoreTime::make(8, 2).text(), "4");
    EXPECT_EQ(ScoreTime::make(1, -2).text(), "-1/2");
    EXPECT_EQ((ScoreTime::make(1, 3) + ScoreTime::make(1, 6)).text(), "1/2");
    EXPECT_EQ((ScoreTime::make(1, 4) - ScoreTime::make(1, 2)).text(), "-1/4");
    EXPECT_LT(ScoreTime::make(1, 3), ScoreTime::make(34, 100));
    EXPECT_EQ(ScoreTime::make(7, 2).ticks(480), 1680);
    EXPECT_FALSE(ScoreTime::make(1, 0).valid());
    // Denominators that no longer fit make the time invalid, never a wrong one.
    const ScoreTime fine = ScoreTime::make(1, 3'000'000'019) + ScoreTime::make(1, 3'000'000'037) +
                           ScoreTime::make(1, 3'000'000'049);
    EXPECT_FALSE(fine.valid());
    EXPECT_FALSE((fine + ScoreTime::make(1, 1)).valid());
}

struct Random {
    Score score;
    int parts;
};

Random randomScore(std::mt19937 &rng)
{
    Random r;
    r.parts = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int p = 0; p < r.parts; ++p)
        r.score.parts.push_back(
            ScorePart{"P" + std::to_string(p + 1), "Part " + std::to_string(p + 1)});
    const int measures = std::uniform_int_distribution<int>(1, 5)(rng);
    for (int m = 0; m < measures; ++m)
        r.score.measures.push_back(ScoreMeasure{std::to_string(m + 1), ScoreTime::make(4 * m, 1),
                                                ScoreTime::make(4, 1), TimeSignature{4, 4}});
    const int count = std::uniform_int_distribution<int>(0, 30)(rng);
    for (int i = 0; i < count; ++i) {
        const int den = std::uniform_int_distribution<int>(1, 6)(rng);
        const ScoreTime onset = ScoreTime::make(
            std::uniform_int_distribution<int>(0, 4 * measures * den - 1)(rng), den);
        const ScoreTime duration =
            ScoreTime::make(std::uniform_int_distribution<int>(0, 12)(rng), den);
        const int measure = static_cast<int>(onset.num / onset.den / 4);
        r.score.notes.push_back(ScoreNote{onset, duration,
                                          std::uniform_int_distribution<int>(21, 108)(rng),
                                          std::uniform_int_distribution<int>(0, r.parts - 1)(rng),
                                          std::uniform_int_distribution<int>(1, 2)(rng), measure});
    }
    SortScore(r.score);
    return r;
}

std::uint16_t bitOf(const ScoreNote &note)
{
    return static_cast<std::uint16_t>(1u << (note.pitch % 12));
}

std::vector<Segment> bruteForce(const Score &score, SegmentBy by, int window)
{
    std::vector<Segment> out;
    std::set<ScoreTime> times;
    for (const ScoreNote &n : score.notes)
        times.insert(n.onset);
    if (by == SegmentBy::Attack || by == SegmentBy::Sonority) {
        for (const ScoreTime &t : times) {
            Segment s{t, 0, -1, PitchClassSet{}};
            bool measured = false;
            for (const ScoreNote &n : score.notes) {
                const bool starts = n.onset == t;
                if (starts && !measured) {
                    s.measure = n.measure;
                    measured = true;
                }
                if (starts ||
                    (by == SegmentBy::Sonority && n.onset < t && t < n.onset + n.duration)) {
                    s.set = s.set | PitchClassSet(bitOf(n));
                    s.parts |= std::uint64_t{1} << n.part;
                }
            }
            out.push_back(s);
        }
    } else if (by == SegmentBy::Measure) {
        for (std::size_t m = 0; m < score.measures.size(); ++m) {
            const ScoreTime start = score.measures[m].start;
            const bool last = m + 1 == score.measures.size();
            Segment s{start, static_cast<int>(m), -1, PitchClassSet{}};
            for (const ScoreNote &n : score.notes) {
                const ScoreTime end = n.onset + n.duration;
                const bool startsIn =
                    start <= n.onset && (last || n.onset < score.measures[m + 1].start);
                const bool reaches = n.onset < start && end > start;
                if (startsIn || reaches) {
                    s.set = s.set | PitchClassSet(bitOf(n));
                    s.parts |= std::uint64_t{1} << n.part;
                }
            }
            if (!s.set.IsEmpty())
                out.push_back(s);
        }
    } else {
        // Windows of a part, or of each voice of it, the voices in the order of their numbers.
        for (int p = 0; p < static_cast<int>(score.parts.size()); ++p) {
            std::set<int> voices;
            for (const ScoreNote &n : score.notes)
                if (n.part == p)
                    voices.insert(by == SegmentBy::VoiceWindow ? n.voice : 0);
            for (const int v : voices) {
                std::map<ScoreTime, std::pair<int, std::uint16_t>> attacks;
                for (const ScoreNote &n : score.notes)
                    if (n.part == p && (v == 0 || n.voice == v)) {
                        auto [it, added] = attacks.try_emplace(n.onset, n.measure, 0);
                        it->second.second |= bitOf(n);
                    }
                std::vector<std::pair<ScoreTime, std::pair<int, std::uint16_t>>> list(
                    attacks.begin(), attacks.end());
                for (std::size_t i = 0; i + window <= list.size(); ++i) {
                    Segment s{list[i].first,        list[i].second.first, p, PitchClassSet{}, v,
                              std::uint64_t{1} << p};
                    for (int k = 0; k < window; ++k)
                        s.set = s.set | PitchClassSet(list[i + k].second.second);
                    out.push_back(s);
                }
            }
        }
    }
    return out;
}

TEST(Segments, MatchBruteForceOnRandomScores)
{
    std::mt19937 rng(20);
    for (int trial = 0; trial < 400; ++trial) {
        const Random r = randomScore(rng);
        for (const SegmentKind &kind : SegmentKinds) {
            const int window = 1 + trial % 4;
            const std::vector<Segment> got = SegmentScore(r.score, kind.by, window);
            const std::vector<Segment> want = bruteForce(r.score, kind.by, window);
            ASSERT_EQ(got.size(), want.size()) << kind.name << " trial " << trial;
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].time, want[i].time)
                    << kind.name << " trial " << trial << " segment " << i;
                EXPECT_EQ(got[i].set, want[i].set)
                    << kind.name << " trial " << trial << " segment " << i;
                EXPECT_EQ(got[i].measure, want[i].measure)
                    << kind.name << " trial " << trial << " segment " << i;
                EXPECT_EQ(got[i].part, want[i].part)
                    << kind.name << " trial " << trial << " segment " << i;
                EXPECT_EQ(got[i].voice, want[i].voice)
                    << kind.name << " trial " << trial << " segment " << i;
                EXPECT_EQ(got[i].parts, want[i].parts)
                    << kind.name << " trial " << trial << " segment " << i;
            }
        }
    }
}

// A window's melody from its definition: the pitch of each attack of the part (or voice) in
// onset order, none for a window with an attack of two pitches or more.
std::vector<std::vector<int>> bruteMelodies(const Score &score, bool byVoice, int window)
{
    std::vector<std::vector<int>> out;
    for (int p = 0; p < static_cast<int>(score.parts.size()); ++p) {
        std::set<int> voices;
        for (const ScoreNote &n : score.notes)
            if (n.part == p)
                voices.insert(byVoice ? n.voice : 0);
        for (const int v : voices) {
            std::map<ScoreTime, std::set<int>> attacks;
            for (const ScoreNote &n : score.notes)
                if (n.part == p && (v == 0 || n.voice == v))
                    attacks[n.onset].insert(n.pitch);
            const std::vector<std::set<int>> list = [&] {
                std::vector<std::set<int>> l;
                for (const auto &[time, pitches] : attacks)
                    l.push_back(pitches);
                return l;
            }();
            for (std::size_t i = 0; i + window <= list.size(); ++i) {
                std::vector<int> melody;
                for (int k = 0; k < window; ++k)
                    melody.push_back(*list[i + k].begin());
                const bool chord =
                    std::any_of(list.begin() + static_cast<std::ptrdiff_t>(i),
                                list.begin() + static_cast<std::ptrdiff_t>(i) + window,
                                [](const std::set<int> &s) { return s.size() > 1; });
                out.push_back(chord ? std::vector<int>{} : melody);
            }
        }
    }
    return out;
}

TEST(Segments, WindowMelodiesMatchBruteForceOnRandomScores)
{
    std::mt19937 rng(31);
    int melodies = 0, chords = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const Random r = randomScore(rng);
        for (const SegmentBy by : {SegmentBy::Window, SegmentBy::VoiceWindow}) {
            const int window = 1 + trial % 5;
            const std::vector<Segment> got = SegmentScore(r.score, by, window, {}, true);
            const std::vector<std::vector<int>> want =
                bruteMelodies(r.score, by == SegmentBy::VoiceWindow, window);
            ASSERT_EQ(got.size(), want.size()) << "trial " << trial;
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].melody, want[i]) << "trial " << trial << " segment " << i;
                ++(want[i].empty() ? chords : melodies);
            }
            // Unasked, no window holds its melody.
            for (const Segment &segment : SegmentScore(r.score, by, window))
                EXPECT_TRUE(segment.melody.empty());
        }
    }
    // The random scores reach both kinds of window.
    EXPECT_GT(melodies, 0);
    EXPECT_GT(chords, 0);
}

// Written as MusicXML (the form --annotate gives a MIDI file) and read again, a score sounds
// the same: every attack and sonority, in every part.
TEST(WriteMusicXml, ReadsBackTheSameOnRandomScores)
{
    std::mt19937 rng(98);
    for (int trial = 0; trial < 300; ++trial) {
        Random r = randomScore(rng);
        std::erase_if(r.score.notes, [](const ScoreNote &n) { return n.duration == ScoreTime{}; });
        std::string error;
        const std::string xml = WriteMusicXml(r.score, error);
        ASSERT_FALSE(xml.empty()) << error;
        const ScoreReading again = ReadMusicXml(xml);
        ASSERT_TRUE(again.score) << again.error << "\n" << xml;
        for (SegmentBy by : {SegmentBy::Attack, SegmentBy::Sonority, SegmentBy::Window}) {
            const std::vector<Segment> want = SegmentScore(r.score, by, 2),
                                       got = SegmentScore(*again.score, by, 2);
            ASSERT_EQ(got.size(), want.size()) << "trial " << trial << "\n" << xml;
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].time, want[i].time) << "trial " << trial;
                EXPECT_EQ(got[i].set, want[i].set) << "trial " << trial;
                EXPECT_EQ(got[i].part, want[i].part) << "trial " << trial;
            }
        }
        ASSERT_EQ(again.score->parts.size(), r.score.parts.size());
        EXPECT_EQ(again.score->parts.back().name, r.score.parts.back().name);
    }
}

TEST(WriteMusicXml, EscapesNamesAndRefusesTimesTooFine)
{
    Score score;
    score.parts = {{"1", "Horn & <Tuba>"}};
    score.measures = {{"1", ScoreTime{}, ScoreTime::make(4, 1), TimeSignature{4, 4}}};
    score.notes = {{ScoreTime::make(1, 999'983), ScoreTime::make(1, 1), 60, 0, 1, 0}};
    std::string error;
    const std::string xml = WriteMusicXml(score, error);
    ASSERT_FALSE(xml.empty()) << error;
    const ScoreReading again = ReadMusicXml(xml);
    ASSERT_TRUE(again.score) << again.error;
    EXPECT_EQ(again.score->parts[0].name, "Horn & <Tuba>");
    score.notes.push_back({ScoreTime::make(1, 999'979), ScoreTime::make(1, 1), 62, 0, 1, 0});
    EXPECT_TRUE(WriteMusicXml(score, error).empty());
    EXPECT_NE(error.find("too fine"), std::string::npos);
}

TEST(Segments, ByNameAndPartFilter)
{
    EXPECT_EQ(SegmentByName("sonority"), SegmentBy::Sonority);
    EXPECT_FALSE(SegmentByName("beat"));
    Score score;
    score.parts = {{"P1", "Flute"}, {"P2", "Horn"}};
    score.measures = {{"1", ScoreTime{}, ScoreTime::make(4, 1), TimeSignature{4, 4}}};
    score.notes = {{ScoreTime{}, ScoreTime::make(1, 1), 60, 0, 1, 0},
                   {ScoreTime{}, ScoreTime::make(1, 1), 67, 1, 1, 0}};
    EXPECT_EQ(FindPart(score, "Horn"), 1);
    EXPECT_EQ(FindPart(score, "P1"), 0);
    EXPECT_FALSE(FindPart(score, "Oboe"));
    EXPECT_EQ(SegmentScore(score, SegmentBy::Attack, 0, {.parts = {1}}).at(0).set,
              PitchClassSet(1u << 7));
}

TEST(SegmentCards, NamesComeFromTheIdentityCard)
{
    SegmentCards cards;
    const PitchClassSet major(1 << 0 | 1 << 4 | 1 << 7);
    const SetCard expected = ComputeSetCard(std::vector<int>{0, 4, 7});
    EXPECT_EQ(cards.of(major).forte_name, expected.forte_name);
    EXPECT_EQ(cards.of(major).tn_type, expected.tn_type);
    EXPECT_EQ(&cards.of(major), &cards.of(major));
    EXPECT_EQ(PitchClassListText({0, 4, 7}), "0 4 7");
    const std::vector<Segment> segments = {{ScoreTime{}, 0, 0, major},
                                           {ScoreTime{}, 0, 1, PitchClassSet(1)},
                                           {ScoreTime::make(1, 2), 0, 0, PitchClassSet(1)}};
    const auto labels = SegmentLabels(segments, cards);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].second, expected.forte_name);
    EXPECT_EQ(labels[1].first, ScoreTime::make(1, 2));
}

} // namespace

namespace {

ScoreMeasure bar(const char *number, ScoreTime start, ScoreTime length, TimeSignature time)
{
    return ScoreMeasure{number, start, length, time};
}

// The beats theorists count: the second eighth of 4/4 is 3/2, 6/8 has two dotted-quarter beats,
// a quarter pickup in 4/4 is beat 4, the second half of a bar split at a repeat ends on the
// bar's last beat, and a bar of no time signature counts quarters.
TEST(Beats, CountTheTimeSignaturesBeat)
{
    const ScoreTime q = ScoreTime::make(1, 1);
    const std::vector<ScoreMeasure> bars = {
        bar("0", ScoreTime{}, q, {4, 4}),                                // pickup
        bar("1", q, ScoreTime::make(4, 1), {4, 4}),                      // 1..5
        bar("2", ScoreTime::make(5, 1), ScoreTime::make(3, 1), {6, 8}),  // 5..8
        bar("3", ScoreTime::make(8, 1), ScoreTime::make(2, 1), {3, 4}),  // split: 8..10
        bar("3a", ScoreTime::make(10, 1), q, {3, 4}),                    // 10..11
        bar("4", ScoreTime::make(11, 1), ScoreTime::make(9, 2), {9, 8}), // 11..31/2
        bar("5", ScoreTime::make(31, 2), ScoreTime::make(5, 2), {}),     // no meter
    };
    const struct {
        int measure;
        ScoreTime time, beat;
    } cases[] = {
        {0, ScoreTime{}, ScoreTime::make(4, 1)},
        {1, q, q},
        {1, ScoreTime::make(3, 2), ScoreTime::make(3, 2)},
        {1, ScoreTime::make(4, 1), ScoreTime::make(4, 1)},
        {2, ScoreTime::make(5, 1), q},
        {2, ScoreTime::make(11, 2), ScoreTime::make(4, 3)},
        {2, ScoreTime::make(13, 2), ScoreTime::make(2, 1)},
        {3, ScoreTime::make(9, 1), ScoreTime::make(2, 1)},
        {4, ScoreTime::make(10, 1), ScoreTime::make(3, 1)},
        {5, ScoreTime::make(25, 2), ScoreTime::make(2, 1)},
        {6, ScoreTime::make(35, 2), ScoreTime::make(3, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BeatOf(bars, c.measure, c.time), c.beat)
            << "bar " << bars[std::size_t(c.measure)].number << " at " << c.time.text();
    EXPECT_EQ(BeatLength({12, 8}), ScoreTime::make(3, 2));
    EXPECT_EQ(BeatLength({3, 8}), ScoreTime::make(1, 2));
    EXPECT_EQ(BeatLength({6, 4}), ScoreTime::make(3, 1));
    EXPECT_EQ(TimeSignatureText({6, 8}), "6/8");
    EXPECT_EQ(TimeSignatureText({}), "");
}

TEST(Bars, FoundByTheScoresOwnNumbers)
{
    Score score;
    for (const char *number : {"0", "1", "2", "2", "3", "1", "2"})
        score.measures.push_back(bar(number, ScoreTime{}, ScoreTime{}, {}));
    std::string error;
    // A bar split at a repeat keeps its number: the range takes both halves.
    EXPECT_EQ(FindBars(score, "0", "0", error), (std::pair{0, 0}));
    EXPECT_EQ(FindBars(score, "3", "3", error), (std::pair{4, 4}));
    EXPECT_FALSE(FindBars(score, "0", "2", error));
    EXPECT_EQ(error, "bar 2 is numbered twice: the 3rd bar of the score and the 7th bar");
    EXPECT_FALSE(FindBars(score, "9", "9", error));
    EXPECT_EQ(error, "no bar is numbered 9 (the score's bars are 0 to 2)");
    score.measures.resize(5);
    EXPECT_EQ(FindBars(score, "2", "3", error), (std::pair{2, 4}));
    EXPECT_FALSE(FindBars(score, "3", "0", error));
    EXPECT_EQ(error, "bar 0 comes before bar 3");
}

TEST(SetClassTally, CountsAndSharesInForteOrder)
{
    SetClassTally a, b;
    for (const std::uint16_t mask : {0x091, 0x091, 0x089, 0x001}) // C E G, C E G, C Eb G, C
        a.add(PitchClassSet(mask));
    b.add(PitchClassSet(0x005)); // C D
    a.add(b);
    SegmentCards cards;
    const auto rows = a.rows(cards);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].forteName, "1-1");
    EXPECT_EQ(rows[1].forteName, "2-2");
    EXPECT_EQ(rows[2].forteName, "3-11");
    EXPECT_EQ(rows[2].count, 3u); // both triads of one class
    EXPECT_EQ(ShareText(rows[2].share), "0.6000");
    EXPECT_EQ(a.total(), 5u);
}

TEST(Labels, OfEveryKindAndOnlyWhereTheyChange)
{
    SegmentCards cards;
    const PitchClassSet z(0x01 | 0x02 | 0x10 | 0x40); // 0 1 4 6
    const PitchClassSet te(1u << 10 | 1u << 11);
    EXPECT_EQ(LabelText(LabelKind::Forte, cards.of(z), z), "4-Z15");
    EXPECT_EQ(LabelText(LabelKind::Prime, cards.of(z), z), "(0146)");
    EXPECT_EQ(LabelText(LabelKind::PitchClasses, cards.of(te), te), "{TE}");
    EXPECT_EQ(LabelText(LabelKind::Normal, cards.of(te), te), "[TE]");
    const PitchClassSet major(0x091), minor(0x089);
    const std::vector<Segment> segments = {{ScoreTime{}, 0, -1, major},
                                           {ScoreTime::make(1, 1), 0, -1, minor},
                                           {ScoreTime::make(2, 1), 0, -1, major.Transposed(2)}};
    EXPECT_EQ(SegmentLabels(segments, cards, LabelKind::Forte, true).size(), 1u);
    EXPECT_EQ(SegmentLabels(segments, cards, LabelKind::Normal, true).size(), 3u);
    EXPECT_EQ(SegmentLabels(segments, cards, LabelKind::Forte, false).size(), 3u);
}

TEST(SegmentFields, CsvAndTextEscapes)
{
    EXPECT_EQ(CsvField("plain"), "plain");
    EXPECT_EQ(CsvField("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\r\nlines"), "\"two\r\nlines\"");
    EXPECT_EQ(EscapedText("a\tb\\c\n"), "a\\x09b\\\\c\\x0a");
    // The text and JSON forms keep today's columns: the part only for windows.
    const auto text = ShownSegmentFields(SegmentForm::Text, SegmentBy::Attack, false);
    EXPECT_EQ(std::count(text.begin(), text.end(), SegmentField::Part), 0);
    const auto csv = ShownSegmentFields(SegmentForm::Csv, SegmentBy::Attack, true);
    EXPECT_EQ(SegmentCsvHeader(csv), "file,time,measure,beat,time_signature,part,pitch_classes,"
                                     "normal_form,prime_form,forte_name,tn_type\n");
    const auto voices = ShownSegmentFields(SegmentForm::Json, SegmentBy::VoiceWindow, false);
    EXPECT_EQ(std::count(voices.begin(), voices.end(), SegmentField::Voice), 1);
}

// Results come in the order of the files however many threads read them, and no more than
// twice the threads wait at once.
TEST(OrderedParallel, DeliversInOrderWithBoundedWaiting)
{
    for (const int jobs : {1, 2, 3, 8}) {
        std::atomic<int> started{0};
        std::atomic<int> delivered{0};
        int most = 0;
        std::vector<std::size_t> order;
        OrderedParallel<std::size_t>(
            100, jobs,
            [&](std::size_t i) {
                ++started;
                // Later files finish first.
                std::this_thread::sleep_for(std::chrono::microseconds((100 - i) * 10));
                return i * i;
            },
            [&](std::size_t i, std::size_t &square) {
                EXPECT_EQ(square, i * i);
                order.push_back(i);
                most = std::max(most, started.load() - delivered.load());
                ++delivered;
                return true;
            });
        std::vector<std::size_t> expected(100);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(order, expected) << jobs << " jobs";
        EXPECT_LE(most, 2 * jobs + 1) << jobs << " jobs";
    }
    // A deliver that says stop starts nothing more.
    std::atomic<int> worked{0};
    OrderedParallel<int>(
        1000, 4, [&](std::size_t) { return ++worked; }, [](std::size_t i, int &) { return i < 3; });
    EXPECT_LT(worked.load(), 20);
}

TEST(AnnotatedScores, LabelsReadBackWithTheirStaff)
{
    const LoadedScore piano =
        ReadScoreFile(std::string(MORVANE_SCORE_FIXTURES) + "/piano.musicxml");
    ASSERT_TRUE(piano.reading.score) << piano.reading.error;
    const Score &score = *piano.reading.score;
    EXPECT_EQ(score.parts[1].staves, 2);
    EXPECT_EQ(PlacementAtStaff(score, 1, false)->part, 0);
    EXPECT_EQ(PlacementAtStaff(score, 3, true)->staff, 2);
    EXPECT_TRUE(PlacementAtStaff(score, 3, true)->below);
    EXPECT_FALSE(PlacementAtStaff(score, 4, false));
    EXPECT_FALSE(PlacementAtStaff(score, 0, false));
    const std::vector<std::pair<ScoreTime, std::string>> labels = {
        {ScoreTime{}, "a"}, {ScoreTime::make(3, 2), "b"}, {ScoreTime::make(4, 1), "c"}};
    std::string error;
    const std::string xml =
        AnnotateMusicXml(piano.musicXml, score, labels, error, *PlacementAtStaff(score, 2, true));
    ASSERT_FALSE(xml.empty()) << error;
    const ScoreReading again = ReadMusicXml(xml);
    ASSERT_TRUE(again.score) << again.error;
    ASSERT_EQ(again.score->annotations.size(), 3u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ScoreAnnotation &label = again.score->annotations[i];
        EXPECT_EQ(label.time, labels[i].first);
        EXPECT_EQ(label.text, labels[i].second);
        EXPECT_EQ(label.part, 1);
        EXPECT_EQ(label.staff, 1);
        EXPECT_TRUE(label.below);
    }
    EXPECT_TRUE(score.annotations.empty());
}

} // namespace
