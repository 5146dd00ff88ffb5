// The score readers on one small fixture per MusicXML construct, on MIDI files built byte by
// byte, on a real score exported from a notation program, and on bad files.
#include "score/readers.h"
#include "score/segments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::filesystem::path Fixtures = MORVANE_SCORE_FIXTURES;

// "time:pcs" per segment, e.g. "0:0 4 7", "7/2:2".
std::vector<std::string> describe(const Score &score, const std::vector<Segment> &segments)
{
    std::vector<std::string> lines;
    for (const Segment &segment : segments) {
        std::string line = segment.time.text() + ":";
        if (segment.part >= 0)
            line = score.parts[segment.part].name + "@" + line;
        bool first = true;
        for (int pc : segment.set.Members()) {
            line += (first ? "" : " ") + std::to_string(pc);
            first = false;
        }
        lines.push_back(line);
    }
    return lines;
}

Score load(const std::string &name, const ReadOptions &options = {})
{
    const LoadedScore loaded = ReadScoreFile((Fixtures / name).string(), options);
    EXPECT_TRUE(loaded.reading.score) << name << ": " << loaded.reading.error;
    return loaded.reading.score.value_or(Score{});
}

struct FixtureCase {
    const char *what;
    const char *file;
    SegmentBy by;
    int window;
    const char *part;
    std::vector<std::string> segments;
    ReadOptions options = {};
};

const ReadOptions Written{.writtenPitch = true};
const ReadOptions GraceAndCue{.graceNotes = true, .cueNotes = true};
const ReadOptions Rounded{.roundMicrotones = true};

const FixtureCase FixtureCases[] = {
    {"notes of a chord start together",
     "chord.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 4 7", "1:2", "3:6"}},
    {"a rest moves time on and sounds nothing",
     "chord.musicxml",
     SegmentBy::Sonority,
     0,
     nullptr,
     {"0:0 4 7", "1:2", "3:6"}},
    {"the compressed file reads as its score",
     "chord.mxl",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 4 7", "1:2", "3:6"}},
    // Its local header's time differs from the central directory's: libzip's consistency check
    // refuses it; unzip, checking CRCs, reads it.
    {"an archive whose two headers differ reads as unzip reads it",
     "inconsistent.mxl",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 4 7", "1:2", "3:6"}},
    {"divisions changing keep quarter notes",
     "divisions.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0", "2:2", "4:4", "9/2:5", "5:7"}},
    {"backup and forward place a second voice",
     "backup.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 4", "2:7"}},
    {"the first voice sounds on over the second's",
     "backup.musicxml",
     SegmentBy::Sonority,
     0,
     nullptr,
     {"0:0 4", "2:0 7"}},
    {"a tied note is no new attack",
     "tie.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:2", "2:0", "4:4", "6:7"}},
    {"a tied note sounds on",
     "tie.musicxml",
     SegmentBy::Sonority,
     0,
     nullptr,
     {"0:2", "2:0", "4:0 4", "6:7"}},
    {"a tied note sounds in the measure it reaches",
     "tie.musicxml",
     SegmentBy::Measure,
     0,
     nullptr,
     {"0:0 2", "4:0 4 7"}},
    {"grace notes are left out and take no time",
     "grace.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0", "1:2"}},
    {"unpitched notes and percussion left out",
     "percussion.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0", "1:7"}},
    {"several parts attack together",
     "parts.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 4", "1:7", "2:11"}},
    {"one part alone", "parts.musicxml", SegmentBy::Attack, 0, "Cello", {"0:0"}},
    {"a part is found by its id too",
     "parts.musicxml",
     SegmentBy::Attack,
     0,
     "P1",
     {"0:4", "1:7", "2:11"}},
    {"windows run along each part",
     "parts.musicxml",
     SegmentBy::Window,
     2,
     nullptr,
     {"Violin@0:4 7", "Violin@1:7 11"}},
    {"a window longer than a part has none of it",
     "parts.musicxml",
     SegmentBy::Window,
     3,
     nullptr,
     {"Violin@0:4 7 11"}},
    // A B-flat clarinet's written D sounds C; from measure 2 the part is in A.
    {"a transposing part sounds as it is played",
     "transpose.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 7", "2:4", "4:1 9"}},
    {"at written pitch on request",
     "transpose.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:2 7", "2:6", "4:4 9"},
     Written},
    {"a pickup in one part starts the next bar together",
     "pickup.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:7", "4:0 4"}},
    {"a pickup in one part, by measure",
     "pickup.musicxml",
     SegmentBy::Measure,
     0,
     nullptr,
     {"0:7", "4:0 4"}},
    {"an empty first measure in a second part",
     "empty-first-measure.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0", "4:2 5"}},
    {"an empty first measure in a second part, by measure",
     "empty-first-measure.musicxml",
     SegmentBy::Measure,
     0,
     nullptr,
     {"0:0", "4:2 5"}},
    {"an overfull bar runs into the next and shifts no later bar",
     "overfull.musicxml",
     SegmentBy::Sonority,
     0,
     nullptr,
     {"0:0", "1:0 2", "2:0 4", "3:5 7 11"}},
    {"an overfull bar's excess is in the next bar by time",
     "overfull.musicxml",
     SegmentBy::Measure,
     0,
     nullptr,
     {"0:0 2 4", "3:5 7 11"}},
    // Every part holds six quarters in a 4/4 bar: the bar is six long, in every part.
    {"a bar every part holds more of is as long as they hold",
     "longer-bar.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 4", "4:2", "6:0 5"}},
    {"chord notes keep their own durations",
     "unequal-chord.musicxml",
     SegmentBy::Sonority,
     0,
     nullptr,
     {"0:0 7", "1:4 7", "2:2 7"}},
    {"a tie from a chord note is no new attack",
     "unequal-chord.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0 7", "1:4", "2:2"}},
    // The chord's B is shorter than its E but tied to the next bar's B, as Sibelius writes Der
    // Lindenbaum's bass: it sounds on until that B, no new attack there.
    {"a tie from a short chord note sounds on to its next note",
     "tie-across-a-gap.musicxml",
     SegmentBy::Sonority,
     0,
     nullptr,
     {"0:4 7 11", "1:4 9 11", "2:0 4 11", "3:2 11"}},
    {"a tie from a short chord note makes no new attack",
     "tie-across-a-gap.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:4 7 11", "1:9", "2:0", "3:2"}},
    {"durations are exact decimals of divisions",
     "decimal-duration.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0", "3/4:4", "3/2:7"}},
    {"grace and cue notes are left out",
     "grace-cue.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0"}},
    {"grace and cue notes on request",
     "grace-cue.musicxml",
     SegmentBy::Sonority,
     0,
     nullptr,
     {"0:0 2", "2:9"},
     GraceAndCue},
    {"microtones rounded toward the written step on request",
     "microtone.musicxml",
     SegmentBy::Attack,
     0,
     nullptr,
     {"0:0", "1:2", "2:3"},
     Rounded},
};

class FixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureTest, Segments)
{
    const FixtureCase &c = GetParam();
    const Score score = load(c.file, c.options);
    NoteSelection selection;
    if (c.part) {
        const auto part = FindPart(score, c.part);
        ASSERT_TRUE(part);
        selection.parts = {*part};
    }
    EXPECT_EQ(describe(score, SegmentScore(score, c.by, c.window, selection)), c.segments);
}

INSTANTIATE_TEST_SUITE_P(MusicXml, FixtureTest, testing::ValuesIn(FixtureCases),
                         [](const testing::TestParamInfo<FixtureCase> &info) {
                             std::string name;
                             for (const char *p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(MusicXml, KeepsVoicesPartsAndMeasures)
{
    const Score backup = load("backup.musicxml");
    ASSERT_EQ(backup.notes.size(), 3u);
    EXPECT_EQ(backup.notes[0].voice, 2); // E4 sorts before C5 at time 0
    EXPECT_EQ(backup.notes[1].voice, 1);
    EXPECT_EQ(backup.notes[1].duration, ScoreTime::make(4, 1));

    const Score tie = load("tie.musicxml");
    ASSERT_EQ(tie.measures.size(), 2u);
    EXPECT_EQ(tie.measures[1].number, "2");
    EXPECT_EQ(tie.measures[1].start, ScoreTime::make(4, 1));
    EXPECT_EQ(tie.notes[1].pitch, 60);
    EXPECT_EQ(tie.notes[1].duration, ScoreTime::make(4, 1)); // two halves tied

    const Score parts = load("parts.musicxml");
    ASSERT_EQ(parts.parts.size(), 2u);
    EXPECT_EQ(parts.parts[1].name, "Cello");
    const auto cello = std::find_if(parts.notes.begin(), parts.notes.end(),
                                    [](const ScoreNote &n) { return n.part == 1; });
    ASSERT_NE(cello, parts.notes.end());
    EXPECT_EQ(cello->pitch, 48);
}

// Bars are model facts: each starts where the one before ends, in every part; a transposing
// part's notes carry their transposition.
TEST(MusicXml, BarsAndTranspositionsAreFactsOfTheModel)
{
    const Score pickup = load("pickup.musicxml");
    ASSERT_EQ(pickup.measures.size(), 2u);
    EXPECT_EQ(pickup.measures[0].number, "0");
    EXPECT_EQ(pickup.measures[0].length, ScoreTime::make(4, 1)); // the lower part's whole rest
    EXPECT_EQ(pickup.measures[1].start, ScoreTime::make(4, 1));
    EXPECT_EQ(pickup.measures[1].time, (TimeSignature{4, 4}));

    const LoadedScore overfull = ReadScoreFile((Fixtures / "overfull.musicxml").string());
    ASSERT_TRUE(overfull.reading.score);
    EXPECT_EQ(overfull.reading.score->measures[1].start, ScoreTime::make(3, 1));
    ASSERT_EQ(overfull.reading.warnings.size(), 1u);
    EXPECT_EQ(overfull.reading.warnings[0], "measure 1 of part Violin I runs 1 quarter notes past "
                                            "its 3/4 bar; later bars keep their times");
    // The fourth quarter of the overfull bar is in bar 2 by its time.
    const auto f =
        std::find_if(overfull.reading.score->notes.begin(), overfull.reading.score->notes.end(),
                     [](const ScoreNote &n) { return n.pitch == 77; });
    ASSERT_NE(f, overfull.reading.score->notes.end());
    EXPECT_EQ(f->measure, 1);

    const LoadedScore longer = ReadScoreFile((Fixtures / "longer-bar.musicxml").string());
    ASSERT_TRUE(longer.reading.score);
    EXPECT_EQ(longer.reading.score->measures[1].start, ScoreTime::make(6, 1));
    EXPECT_TRUE(longer.reading.warnings.empty());

    const Score clarinet = load("transpose.musicxml");
    std::vector<std::pair<int, int>> pitches; // (sounding, transposition) of the clarinet
    for (const ScoreNote &note : clarinet.notes)
        if (note.part == 0)
            pitches.emplace_back(note.pitch, note.transposition);
    EXPECT_EQ(pitches, (std::vector<std::pair<int, int>>{{72, -2}, {76, -2}, {61, -15}}));

    // A pickup bar that every part holds less of lasts what they hold.
    const std::string shortBar =
        "<score-partwise><part-list><score-part id='P1'/></part-list><part id='P1'>"
        "<measure number='0'><attributes><divisions>2</divisions><time><beats>3</beats>"
        "<beat-type>8</beat-type></time></attributes><note><pitch><step>C</step><octave>4"
        "</octave></pitch><duration>1</duration></note></measure><measure number='1'><note>"
        "<pitch><step>D</step><octave>4</octave></pitch><duration>3</duration></note>"
        "</measure></part></score-partwise>";
    const ScoreReading reading = ReadMusicXml(shortBar);
    ASSERT_TRUE(reading.score) << reading.error;
    EXPECT_EQ(reading.score->measures[0].length, ScoreTime::make(1, 2));
    EXPECT_EQ(reading.score->measures[1].start, ScoreTime::make(1, 2));
    EXPECT_EQ(reading.score->measures[1].time, (TimeSignature{3, 8}));
}

// A Standard MIDI File assembled from chunks, for the cases below.
std::string chunk(const char *tag, const std::string &body)
{
    std::string out(tag, 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(body.size() >> shift & 0xFF);
    return out + body;
}

std::string header(int format, int tracks, int division = 480)
{
    return chunk("MThd", {0, static_cast<char>(format), 0, static_cast<char>(tracks),
                          static_cast<char>(division >> 8), static_cast<char>(division & 0xFF)});
}

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

const std::string EndOfTrack = bytes({0x00, 0xFF, 0x2F, 0x00});

struct MidiCase {
    const char *what;
    std::string file;
    std::vector<std::string> segments; // attacks; empty when error is expected
    const char *error;
    const char *warning = nullptr; // what the reading reports, read through
};

const MidiCase MidiCases[] = {
    {"format 0 with note-off events",
     header(0, 1) +
         chunk("MTrk", bytes({0x00, 0x90, 60, 80, 0x00, 0x90, 64, 80, 0x83, 0x60, 0x80, 60, 0,
                              0x00, 0x80, 64, 0,  0x00, 0x90, 67, 80, 0x83, 0x60, 0x80, 67, 0}) +
                           EndOfTrack),
     {"0:0 4", "1:7"},
     nullptr},
    {"running status and velocity 0 as note-off",
     header(0, 1) + chunk("MTrk", bytes({0x00, 0x90, 60, 80,   0x00, 62, 80,   0x81, 0x70, 60, 0,
                                         0x00, 62,   0,  0x00, 65,   80, 0x81, 0x70, 65,   0}) +
                                      EndOfTrack),
     {"0:0 2", "1/2:5"},
     nullptr},
    {"format 1 tracks are parts that sound together",
     header(1, 3) + chunk("MTrk", bytes({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}) + EndOfTrack) +
         chunk("MTrk", bytes({0x00, 0x90, 72, 80, 0x87, 0x40, 0x80, 72, 0}) + EndOfTrack) +
         chunk("MTrk", bytes({0x83, 0x60, 0x91, 43, 80, 0x83, 0x60, 0x81, 43, 0}) + EndOfTrack),
     {"0:0", "1:7"},
     nullptr},
    {"meta and system-exclusive events are skipped",
     header(0, 1) +
         chunk("MTrk", bytes({0x00, 0xFF, 0x03, 0x04, 'L',  'e', 'a',  'd',  0x00, 0xF0, 0x03,
                              0x7E, 0x09, 0xF7, 0x00, 0x90, 61,  80,   0x00, 0xFF, 0x01, 0x01,
                              'x',  0x83, 0x60, 0x80, 61,   0,   0x00, 0xC0, 5,    0x00, 0xB0,
                              7,    100,  0x00, 0x90, 63,   80,  0x83, 0x60, 0x80, 63,   0}) +
                           EndOfTrack),
     {"0:1", "1:3"},
     nullptr},
    {"channel 10 is percussion and left out",
     header(0, 1) +
         chunk("MTrk", bytes({0x00, 0x99, 36, 100, 0x00, 0x90, 60, 80, 0x83, 0x60, 0x89, 36, 0,
                              0x00, 0x99, 38, 100, 0x00, 0x80, 60, 0,  0x83, 0x60, 0x89, 38, 0}) +
                           EndOfTrack),
     {"0:0"},
     nullptr},
    {"a note still on at the track's end ends there",
     header(0, 1) +
         chunk("MTrk", bytes({0x00, 0x90, 60, 80, 0x83, 0x60, 0x90, 64, 80}) + EndOfTrack),
     {"0:0", "1:4"},
     nullptr,
     "MIDI track 1: 2 notes are never ended by a note-off"},
    // A grace note of the main note's pitch, its note-off after the main note's note-on: the
    // first note-off ends the first note, not the one struck again.
    {"a key struck again before its note-off ends first in, first out",
     header(0, 1) +
         chunk("MTrk", bytes({0x00, 0x90, 60, 80, 0x3C, 0x90, 60, 80, 0x00, 0x80, 60,   0,  0x87,
                              0x04, 0x80, 60, 0,  0x00, 0x90, 64, 80, 0x83, 0x60, 0x80, 64, 0}) +
                           EndOfTrack),
     {"0:0", "1/8:0", "2:4"},
     nullptr},
    {"a track cut inside an event",
     header(0, 1) + chunk("MTrk", bytes({0x00, 0x90, 60})),
     {},
     "MIDI track 1 is truncated"},
    {"a track shorter than its length says",
     header(0, 1) + std::string("MTrk\0\0\0\x20", 8) + bytes({0x00, 0x90}),
     {},
     "MIDI track 1 is truncated: it claims 32 bytes"},
    {"a track missing is read as far as the file goes",
     header(1, 3) +
         chunk("MTrk", bytes({0x00, 0x90, 60, 80, 0x83, 0x60, 0x80, 60, 0}) + EndOfTrack),
     {"0:0"},
     nullptr,
     "the MIDI header says 3 tracks; the file has 1, all read"},
    {"tracks past the header's count are read",
     header(0, 1) +
         chunk("MTrk", bytes({0x00, 0x90, 60, 80, 0x83, 0x60, 0x80, 60, 0}) + EndOfTrack) +
         chunk("MTrk", bytes({0x83, 0x60, 0x90, 67, 80, 0x83, 0x60, 0x80, 67, 0}) + EndOfTrack) +
         chunk("MTrk", bytes({0x87, 0x40, 0x90, 64, 80, 0x83, 0x60, 0x80, 64, 0}) + EndOfTrack),
     {"0:0", "1:7", "2:4"},
     nullptr,
     "the MIDI header says 1 track; the file has 3, all read"},
    {"no track at all", header(0, 0), {}, "the MIDI file has no tracks"},
    {"a header of no tracks and none", header(1, 0) + chunk("XFIH", "x"), {}, "no tracks"},
    {"0 ticks per quarter note",
     header(0, 1, 0) + chunk("MTrk", EndOfTrack),
     {},
     "0 ticks per quarter"},
    {"a data byte with no status before it",
     header(0, 1) + chunk("MTrk", bytes({0x00, 60, 80}) + EndOfTrack),
     {},
     "no running status"},
    {"format 2 is refused",
     header(2, 1) + chunk("MTrk", EndOfTrack),
     {},
     "MIDI format 2 is not read"},
    {"SMPTE time is refused", header(0, 1, 0xE728) + chunk("MTrk", EndOfTrack), {}, "SMPTE"},
    {"a header cut short", std::string("MThd\0\0\0\x06\0\0", 10), {}, "header is truncated"},
    {"a delta time longer than four bytes",
     header(0, 1) + chunk("MTrk", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})),
     {},
     "truncated"},
};

class MidiTest : public testing::TestWithParam<MidiCase> {};

TEST_P(MidiTest, Reads)
{
    const MidiCase &c = GetParam();
    const LoadedScore loaded = ReadScoreBytes(c.file);
    if (c.error) {
        EXPECT_FALSE(loaded.reading.score);
        EXPECT_NE(loaded.reading.error.find(c.error), std::string::npos) << loaded.reading.error;
        return;
    }
    ASSERT_TRUE(loaded.reading.score) << loaded.reading.error;
    EXPECT_TRUE(loaded.musicXml.empty());
    EXPECT_EQ(loaded.reading.warnings.size(), c.warning ? 1u : 0u);
    if (c.warning && !loaded.reading.warnings.empty()) {
        EXPECT_NE(loaded.reading.warnings[0].find(c.warning), std::string::npos)
            << loaded.reading.warnings[0];
    }
    EXPECT_EQ(
        describe(*loaded.reading.score, SegmentScore(*loaded.reading.score, SegmentBy::Attack)),
        c.segments);
}

INSTANTIATE_TEST_SUITE_P(Midi, MidiTest, testing::ValuesIn(MidiCases),
                         [](const testing::TestParamInfo<MidiCase> &info) {
                             std::string name;
                             for (const char *p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(Midi, TracksAndChannelsNameTheParts)
{
    const std::string file =
        header(1, 2) +
        chunk("MTrk", bytes({0x00, 0xFF, 0x03, 0x02, 'R',  'H', 0x00, 0x90, 72,   80, 0x00, 0x91,
                             60,   80,   0x83, 0x60, 0x80, 72,  0,    0x00, 0x81, 60, 0}) +
                          EndOfTrack) +
        chunk("MTrk", bytes({0x00, 0x92, 48, 80, 0x83, 0x60, 0x82, 48, 0}) + EndOfTrack);
    const ScoreReading reading = ReadMidi(file);
    ASSERT_TRUE(reading.score) << reading.error;
    std::vector<std::string> names;
    for (const ScorePart &part : reading.score->parts)
        names.push_back(part.name);
    EXPECT_EQ(names, (std::vector<std::string>{"RH (channel 1)", "RH (channel 2)", "Track 2"}));
    // Control characters in a track's name are left out.
    const std::string named =
        header(0, 1) + chunk("MTrk", bytes({0x00, 0xFF, 0x03, 0x04, 'R', 0, 0x01, 'H', 0x00, 0x90,
                                            60, 80, 0x83, 0x60, 0x80, 60, 0}) +
                                         EndOfTrack);
    EXPECT_EQ(ReadMidi(named).score.value().parts.at(0).name, "RH");
}

TEST(Midi, TimeSignaturesMakeTheMeasures)
{
    // 3/4 from the start, a note on beat 1 of measure 2 (tick 1440) and of measure 3 (2880).
    const std::string file =
        header(0, 1) + chunk("MTrk", bytes({0x00, 0xFF, 0x58, 0x04, 3,    2,    24, 8, 0x8B, 0x20,
                                            0x90, 60,   80,   0x83, 0x60, 0x80, 60, 0, 0x87, 0x40,
                                            0x90, 62,   80,   0x83, 0x60, 0x80, 62, 0}) +
                                         EndOfTrack);
    const ScoreReading reading = ReadMidi(file);
    ASSERT_TRUE(reading.score) << reading.error;
    ASSERT_EQ(reading.score->notes.size(), 2u);
    EXPECT_EQ(reading.score->measures[reading.score->notes[0].measure].number, "2");
    EXPECT_EQ(reading.score->measures[reading.score->notes[1].measure].number, "3");
    EXPECT_EQ(reading.score->measures[2].start, ScoreTime::make(6, 1));
}

// real.musicxml was exported by MuseScore 3 from a two-hand MIDI piece written for these tests;
// real.mid and real.mxl are MuseScore's own MIDI and compressed exports of that MusicXML.
TEST(RealScore, MusicXmlAttacksMatchTheMidiExport)
{
    const Score xml = load("real.musicxml"), midi = load("real.mid"), mxl = load("real.mxl");
    const std::vector<std::string> attacks = describe(xml, SegmentScore(xml, SegmentBy::Attack));
    EXPECT_GT(attacks.size(), 20u);
    EXPECT_EQ(describe(midi, SegmentScore(midi, SegmentBy::Attack)), attacks);
    EXPECT_EQ(describe(mxl, SegmentScore(mxl, SegmentBy::Attack)), attacks);
    EXPECT_EQ(describe(midi, SegmentScore(midi, SegmentBy::Sonority)),
              describe(xml, SegmentScore(xml, SegmentBy::Sonority)));
    std::vector<std::string> xmlMeasures, midiMeasures;
    for (const ScoreNote &note : xml.notes)
        xmlMeasures.push_back(xml.measures[note.measure].number + ":" + std::to_string(note.pitch));
    for (const ScoreNote &note : midi.notes)
        midiMeasures.push_back(midi.measures[note.measure].number + ":" +
                               std::to_string(note.pitch));
    std::sort(xmlMeasures.begin(), xmlMeasures.end());
    std::sort(midiMeasures.begin(), midiMeasures.end());
    EXPECT_EQ(midiMeasures, xmlMeasures);
}

// transpose.mid, pickup.mid and empty-first-measure.mid are MuseScore 3.2.3's MIDI exports of
// those fixtures: the notation program plays transposing parts at sounding pitch (the change of
// clarinet mid-score too) and starts bar n at one time in every part, as the MusicXML reads.
// (Only the attacks: MuseScore takes a note's length from its <type>, which the fixtures leave
// out.)
TEST(RealScore, MuseScoresMidiExportsAttackAsTheMusicXmlReads)
{
    for (const char *name : {"transpose", "pickup", "empty-first-measure"}) {
        const Score xml = load(std::string(name) + ".musicxml"),
                    midi = load(std::string(name) + ".mid");
        EXPECT_EQ(describe(midi, SegmentScore(midi, SegmentBy::Attack)),
                  describe(xml, SegmentScore(xml, SegmentBy::Attack)))
            << name;
    }
}

struct BadFile {
    const char *what;
    const char *file;
    const char *error;
};

const BadFile BadFiles[] = {
    {"an alter past a triple sharp", "alter-999.musicxml",
     "an alter must be a number of semitones from -3 to 3, not '999', on the note C in measure 1 "
     "of part P1"},
    {"an octave past 9", "octave-100.musicxml",
     "an octave must be a whole number from 0 to 9, not '100'"},
    {"the lowest int as an octave", "octave-min.musicxml", "not '-2147483648'"},
    {"a microtone", "microtone.musicxml", "the note D4 has a microtonal alter of 0.5 semitone"},
    {"divisions in hexadecimal", "divisions-hex.musicxml", "not '0x10'"},
    {"divisions as nan", "divisions-nan.musicxml", "not 'nan'"},
    {"a duration with letters after it", "duration-junk.musicxml", "not '4abc'"},
    {"a MIDI file of no tracks", "no-tracks.mid", "the MIDI file has no tracks"},
    {"an archive whose entry fails its CRC", "bad-crc.mxl", "CRC error"},
    {"an archive whose score is empty", "empty-score.mxl", "the score in the .mxl file is empty"},
    {"a container file of 2 MiB", "big-container.mxl",
     "'META-INF/container.xml' in the .mxl file is larger than 1 MiB uncompressed"},
    {"not XML", "notxml.musicxml", "not a MusicXML file"},
    {"a timewise score", "timewise.musicxml", "timewise"},
    {"a zip without a score", "noscore.mxl", "holds no MusicXML score"},
    {"a zip bomb", "bomb.mxl", "larger than 32 MiB uncompressed"},
};

TEST(BadFiles, GetAClearMessage)
{
    for (const BadFile &bad : BadFiles) {
        const LoadedScore loaded = ReadScoreFile((Fixtures / bad.file).string());
        EXPECT_FALSE(loaded.reading.score) << bad.what;
        EXPECT_NE(loaded.reading.error.find(bad.error), std::string::npos)
            << bad.what << ": " << loaded.reading.error;
    }
    EXPECT_NE(ReadScoreFile("/nonexistent/score.musicxml").reading.error.find("cannot open"),
              std::string::npos);
    EXPECT_NE(ReadScoreFile(Fixtures.string()).reading.error.find("is a folder"),
              std::string::npos);
    EXPECT_EQ(ReadScoreBytes("").reading.error, "the file is empty");
    EXPECT_NE(ReadScoreBytes("<score-partwise/>").reading.error.find("no parts"),
              std::string::npos);
    EXPECT_NE(ReadScoreBytes("<opus/>").reading.error.find("no <score-partwise>"),
              std::string::npos);
    // A broken DOCTYPE is refused by the reader as by the annotator, which keeps it.
    EXPECT_NE(ReadScoreBytes("<?xml version=\"1.0\"?>\n<!DOCTYPE x <a>\n<score-partwise/>")
                  .reading.error.find("not a MusicXML file"),
              std::string::npos);
    // Small elements cost pugixml far more than their bytes: such a file is refused unparsed.
    std::string tiny = "<score-partwise>";
    for (int i = 0; i < 2'000'000; ++i)
        tiny += "<a/>";
    EXPECT_NE(ReadScoreBytes(tiny + "</score-partwise>").reading.error.find("too many elements"),
              std::string::npos);
}

TEST(BadFiles, TwoGigabytesAreRefusedUnread)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("morvane-huge-" + std::to_string(::getpid()) + ".mid");
    {
        std::ofstream file(path, std::ios::binary);
        file << "MThd";
    }
    std::filesystem::resize_file(path, 2ull << 30); // sparse: no disk is written
    const LoadedScore loaded = ReadScoreFile(path.string());
    std::filesystem::remove(path);
    EXPECT_FALSE(loaded.reading.score);
    EXPECT_NE(loaded.reading.error.find("is larger than 32 MiB"), std::string::npos)
        << loaded.reading.error;
}

TEST(Annotate, PutsEachNameAboveTheTopPartAtItsTime)
{
    const LoadedScore loaded = ReadScoreFile((Fixtures / "parts.musicxml").string());
    ASSERT_TRUE(loaded.reading.score);
    std::string error;
    const std::string xml = AnnotateMusicXml(loaded.musicXml, *loaded.reading.score,
                                             {{ScoreTime::make(0, 1), "2-4"},
                                              {ScoreTime::make(3, 2), "1-1"},
                                              {ScoreTime::make(2, 1), "X"}},
                                             error);
    ASSERT_FALSE(xml.empty()) << error;
    // The first label before the first note, the one at 2 before the third, the one at 3/2
    // after the second note's start with an offset of half a division-1 quarter (rounded).
    const auto first = xml.find("<words>2-4</words>"), e5 = xml.find("<step>E</step>");
    const auto x = xml.find("<words>X</words>"), b5 = xml.find("<step>B</step>");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(x, std::string::npos);
    EXPECT_LT(first, e5);
    EXPECT_LT(x, b5);
    EXPECT_GT(x, xml.find("<step>G</step>"));
    EXPECT_LT(b5, xml.find("<part id=\"P2\">"));
    EXPECT_NE(xml.find("placement=\"above\""), std::string::npos);
    // Written back, the score reads as before.
    const ScoreReading again = ReadMusicXml(xml);
    ASSERT_TRUE(again.score) << again.error;
    EXPECT_EQ(
        describe(*again.score, SegmentScore(*again.score, SegmentBy::Sonority)),
        describe(*loaded.reading.score, SegmentScore(*loaded.reading.score, SegmentBy::Sonority)));
}

TEST(Annotate, ReplacesItsOwnLabelsAndKeepsEverythingElse)
{
    const std::string source =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
        "\"http://www.musicxml.org/dtds/partwise.dtd\">\n"
        "<?editor keep this?>\n<score-partwise version=\"4.0\">\n  <!-- a comment -->\n"
        "  <part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
        "</part-list>\n  <part id=\"P1\">\n    <measure number=\"1\">\n"
        "      <attributes><divisions>2</divisions></attributes>\n"
        "      <note><pitch><step>C</step><octave>4</octave></pitch><duration>2</duration></note>\n"
        "      <note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration></note>\n"
        "    </measure>\n    <measure number=\"2\"/>\n  </part>\n</score-partwise>\n";
    const ScoreReading reading = ReadMusicXml(source);
    ASSERT_TRUE(reading.score) << reading.error;
    const std::vector<std::pair<ScoreTime, std::string>> first = {
        {ScoreTime::make(0, 1), "A"}, {ScoreTime::make(3, 2), "B"}, {ScoreTime::make(3, 1), "C"}};
    std::string error;
    const std::string once = AnnotateMusicXml(source, *reading.score, first, error);
    ASSERT_FALSE(once.empty()) << error;
    for (const char *kept : {"<!DOCTYPE score-partwise PUBLIC", "<?editor keep this?>",
                             "<!-- a comment -->", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"})
        EXPECT_NE(once.find(kept), std::string::npos) << kept;
    EXPECT_NE(once.find("<words>B</words></direction-type><offset>1</offset>"), std::string::npos)
        << once;
    // The label at 3 is in the empty second measure, a quarter (two divisions) from its start.
    EXPECT_NE(once.find("<words>C</words></direction-type><offset>2</offset>"), std::string::npos)
        << once;
    // Annotated again, the earlier labels go and the same text comes back.
    std::string errorAgain;
    EXPECT_EQ(AnnotateMusicXml(once, *reading.score, first, errorAgain), once);
    const std::string other =
        AnnotateMusicXml(once, *reading.score, {{ScoreTime::make(0, 1), "Z"}}, error);
    EXPECT_EQ(other.find("<words>A</words>"), std::string::npos);
    EXPECT_NE(other.find("<words>Z</words>"), std::string::npos);
    // Without labels the text is the file as it was.
    EXPECT_EQ(AnnotateMusicXml(once, *reading.score, {}, error), source);
}

// Twenty thousand nested elements written with indentation took 800 MB; written as read,
// the annotated text is about the file's size.
TEST(Annotate, DeepNestingWritesAsMuchAsItReads)
{
    std::string deep;
    for (int i = 0; i < 20'000; ++i)
        deep += "<a>";
    for (int i = 0; i < 20'000; ++i)
        deep += "</a>";
    const std::string source = "<score-partwise><part-list><score-part id=\"P1\"/></part-list>"
                               "<part id=\"P1\"><measure number=\"1\"><direction>" +
                               deep +
                               "</direction><note><pitch><step>C</step><octave>4</octave>"
                               "</pitch><duration>1</duration></note></measure></part>"
                               "</score-partwise>";
    const ScoreReading reading = ReadMusicXml(source);
    ASSERT_TRUE(reading.score) << reading.error;
    std::string error;
    const std::string xml = AnnotateMusicXml(source, *reading.score, {{ScoreTime{}, "1-1"}}, error);
    ASSERT_FALSE(xml.empty()) << error;
    EXPECT_LT(xml.size(), source.size() + 200);
}

} // namespace

namespace {

// A score of parts of the given measures, each measure four quarter notes of pitch base + its
// number; part 'bad' (if any) has an octave of 10 in measure 'badMeasure'.
std::string manyParts(int parts, int measures, int bad = -1, int badMeasure = 0)
{
    std::string xml = "<score-partwise><part-list>";
    for (int p = 0; p < parts; ++p)
        xml += "<score-part id=\"P" + std::to_string(p + 1) + "\"/>";
    xml += "</part-list>";
    for (int p = 0; p < parts; ++p) {
        xml += "<part id=\"P" + std::to_string(p + 1) + "\">";
        for (int m = 0; m < measures; ++m) {
            xml += "<measure number=\"" + std::to_string(m + 1) + "\">";
            if (m == 0)
                xml += "<attributes><divisions>1</divisions></attributes>";
            for (int q = 0; q < 4; ++q)
                xml += std::string("<note><pitch><step>") + "CDEFGAB"[(p + m + q) % 7] +
                       "</step><octave>" + (p == bad && m == badMeasure ? "10" : "4") +
                       "</octave></pitch><duration>1</duration></note>";
            xml += "</measure>";
        }
        xml += "</part>";
    }
    return xml + "</score-partwise>";
}

// A large score's parts are read on several threads: each part reads as it does alone, and a
// fault is the first part's, as when they are read one after another.
TEST(LargeScores, ReadPartByPartAsAlone)
{
    const std::string big = manyParts(8, 800);
    ASSERT_GT(big.size(), std::size_t{1} << 20);
    const ScoreReading reading = ReadMusicXml(big);
    ASSERT_TRUE(reading.score) << reading.error;
    const std::string small = manyParts(1, 800);
    ASSERT_LT(small.size(), std::size_t{1} << 20);
    const ScoreReading alone = ReadMusicXml(small);
    ASSERT_TRUE(alone.score) << alone.error;
    std::vector<int> pitches;
    for (const ScoreNote &note : reading.score->notes)
        if (note.part == 0)
            pitches.push_back(note.pitch);
    std::vector<int> alonePitches;
    for (const ScoreNote &note : alone.score->notes)
        alonePitches.push_back(note.pitch);
    EXPECT_EQ(pitches, alonePitches);
    EXPECT_EQ(reading.score->notes.size(), 8 * alone.score->notes.size());
    for (int trial = 0; trial < 5; ++trial) {
        const ScoreReading faulty = ReadMusicXml(manyParts(8, 800, 2, 700 - trial));
        EXPECT_FALSE(faulty.score);
        EXPECT_NE(faulty.error.find("in measure " + std::to_string(701 - trial) + " of part P3"),
                  std::string::npos)
            << faulty.error;
    }
    // With faults in two parts, the first part's is named, whichever thread found it first.
    std::string two = manyParts(8, 800, 6, 0);
    const std::string octave = "<octave>4</octave>";
    two.replace(two.find(octave, two.find("<part id=\"P2\"") + 5000), octave.size(),
                "<octave>11</octave>");
    const ScoreReading faulty = ReadMusicXml(two);
    EXPECT_NE(faulty.error.find("not '11'"), std::string::npos) << faulty.error;
    EXPECT_NE(faulty.error.find("of part P2"), std::string::npos) << faulty.error;
}

} // namespace
