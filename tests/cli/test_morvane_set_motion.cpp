// morvane-set on triads and motion: --transform prints the card of the triad a word makes,
// --cycle lists Cohn's cycles, --tonnetz-svg writes the Tonnetz, and --with carries the voice
// leadings and PLR paths; each refuses what it cannot take.
#include "cli/fieldjson.h"
#include "media/tonnetz.h"
#include "readas.h"
#include "runprogram.h"
#include "scratch.h"
#include "theory/fields.h"

#include <gtest/gtest.h>

namespace {

Outcome run(const std::vector<std::string> &args)
{
    return runProgram(MORVANE_SET, args);
}

} // namespace

// Cohn, Audacious Euphony (2012), ch. 2: H (LPL) takes C major to its hexatonic pole A♭ minor,
// N (RLP) to F minor; PL to A♭ major.
TEST(Transform, PrintsTheCardOfTheTriadTheWordMakes)
{
    const std::vector<int> aFlatMajor = {8, 0, 3};
    const std::vector<int> aFlatMinor = {8, 11, 3};
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"read left to right",
         {"C", "E", "G", "--transform", "PL"},
         readAsLine("C E G") + "transform: PL\n" + CardText(ComputeSetCard(aFlatMajor))},
        {"a compound, in lower case, the root with flats",
         {"--flats", "0", "4", "7", "--transform", "lpl"},
         readAsLine("0 4 7") + "transform: LPL\n" +
             CardText(ComputeSetCard(aFlatMinor, Spelling::Flats))},
        {"the same as the compound's letters",
         {"0", "4", "7", "--transform", "H"},
         readAsLine("0 4 7") + "transform: H\n" + CardText(ComputeSetCard(aFlatMinor))},
        {"the empty word is the triad itself",
         {"0", "4", "7", "--transform", ""},
         readAsLine("0 4 7") + "transform:\n" +
             CardText(ComputeSetCard(std::vector<int>{0, 4, 7}))},
        {"compared, the result with the second set",
         {"0", "4", "7", "--transform", "N", "--with", "0", "4", "7"},
         readAsLine("0 4 7") + readAsLine("0 4 7", "with_read_as") + "transform: N\n" +
             ComparisonText(ComputeSetCard(std::vector<int>{5, 8, 0}), std::vector<int>{0, 4, 7})},
        {"as JSON",
         {"--json", "0,4,7", "--transform", "R"},
         withReadAs("0,4,7",
                    "{\"transform\": \"R\", " +
                        JsonLine(CardJson(ComputeSetCard(std::vector<int>{9, 0, 4}))).substr(1))},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
    const Outcome n = run({"0", "4", "7", "--transform", "N"});
    EXPECT_NE(n.out.find("\ntriad: F minor\n"), std::string::npos) << n.out;
}

// The staff writes typed notes as typed; the triad's name is the staff's root.
TEST(Transform, NamesTheTriadAsTyped)
{
    const struct {
        std::vector<std::string> args;
        const char *line;
    } cases[] = {
        {{"Gb", "Bb", "Db"}, "\ntriad: G♭ major\n"},
        {{"Eb", "Gb", "Bb"}, "\ntriad: E♭ minor\n"},
        {{"Ab", "Cb", "Eb"}, "\ntriad: A♭ minor\n"},
        {{"6", "10", "1"}, "\ntriad: F♯ major\n"},
        {{"--flats", "F#", "A#", "C#"}, "\ntriad: G♭ major\n"},
        {{"Eb", "Gb", "Bb", "--transform", "P"}, "\ntriad: E♭ major\n"},
        {{"Eb", "Gb", "Bb", "--cycle", "PR"}, "\ntriads: E♭ minor, E♭ major, C minor, "},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.line << r.err;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.line << r.out;
    }
    Scratch scratch("morvane-typed-triad");
    const Outcome batch = run({"--sets", scratch.file("triads", "Gb Bb Db\n")});
    EXPECT_NE(batch.out.find("\ntriad: G♭ major\n"), std::string::npos) << batch.out;
}

TEST(Transform, RefusesWhatIsNoWordOrNoTriad)
{
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"a letter of no transformation",
         {"0", "4", "7", "--transform", "PX"},
         "morvane-set: --transform: 'PX' is not a word of the letters P L R N S H: 'X' at letter "
         "2 (see --help)\n"},
        {"a control byte, shown escaped",
         {"0", "4", "7", "--transform", "P\x1bL"},
         "morvane-set: --transform: 'P\\x1bL' is not a word of the letters P L R N S H: '\\x1b' "
         "at letter 2 (see --help)\n"},
        {"no word",
         {"0", "4", "7", "--transform"},
         "morvane-set: --transform needs a word of the letters P L R N S H (see --help)\n"},
        {"a set that is no triad",
         {"0", "4", "8", "--transform", "P"},
         "morvane-set: --transform: 0 4 8 is not a major or minor triad (P, L, R, N, S and H act "
         "on those only) (see --help)\n"},
        {"a superset of a triad",
         {"0", "4", "7", "10", "--transform", "P"},
         "morvane-set: --transform: 0 4 7 10 is not a major or minor triad (P, L, R, N, S and H "
         "act on those only) (see --help)\n"},
        {"with a batch",
         {"--sets", "-", "--transform", "P"},
         "morvane-set: --transform takes one set, not --sets, --catalogue or --complex (see "
         "--help)\n"},
        {"with a cycle",
         {"0", "4", "7", "--transform", "P", "--cycle", "PL"},
         "morvane-set: --transform and --cycle go one at a time (see --help)\n"},
        {"two words, which could be one or the other's",
         {"0", "4", "7", "--transform", "P", "--transform", "L"},
         "morvane-set: --transform given twice ('P' and 'L'): write the word once, such as "
         "--transform PL (see --help)\n"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

// Cohn, "Maximally Smooth Cycles, Hexatonic Systems, and the Analysis of Late-Romantic Triadic
// Progressions" (Music Analysis 15, 1996): PL from C major is the northern hexatonic cycle,
// covering 6-20; PR the octatonic cycle of C major (Cohn, Audacious Euphony, ch. 2), covering
// 8-28; LR runs through all 24 triads.
TEST(Cycle, ListsCohnsCycles)
{
    const Outcome hexatonic = run({"C", "E", "G", "--cycle", "PL"});
    EXPECT_EQ(hexatonic.status, 0) << hexatonic.err;
    EXPECT_EQ(hexatonic.out, readAsLine("C E G") +
                                 "cycle: PL\n"
                                 "length: 6\n"
                                 "triads: C major, C minor, A♭ major, G♯ minor, E major, E minor\n"
                                 "triad_sets: 0 4 7 | 0 3 7 | 8 0 3 | 8 11 3 | 4 8 11 | 4 7 11\n"
                                 "union: 0 3 4 7 8 11\n"
                                 "union_class: 6-20\n");
    const Outcome backwards = run({"--flats", "C", "E", "G", "--cycle", "lp"});
    EXPECT_NE(backwards.out.find("\ntriads: C major, E minor, E major, A♭ minor, A♭ major, C "
                                 "minor\n"),
              std::string::npos)
        << backwards.out;

    const Outcome octatonic = run({"--json", "0", "4", "7", "--cycle", "PR"});
    ASSERT_EQ(octatonic.status, 0) << octatonic.err;
    const Json o = Json::parse(octatonic.out);
    EXPECT_EQ(o.at("length"), 8);
    EXPECT_EQ(o.at("triads"), Json::parse(R"(["C major", "C minor", "E♭ major", "D♯ minor",
        "F♯ major", "F♯ minor", "A major", "A minor"])"));
    EXPECT_EQ(o.at("union"), Json::parse("[0, 1, 3, 4, 6, 7, 9, 10]"));
    EXPECT_EQ(o.at("union_class"), "8-28");

    const Json all = Json::parse(run({"--json", "A", "C", "E", "--cycle", "LR"}).out);
    EXPECT_EQ(all.at("length"), 24);
    EXPECT_EQ(all.at("union_class"), "12-1");
    EXPECT_EQ(all.at("triad_sets").at(0), Json::parse("[9, 0, 4]"));
}

TEST(Cycle, RefusesWhatIsNoCycleOfTwoOrNoTriad)
{
    const std::string takes =
        "morvane-set: --cycle takes PL, PR or LR (LP, RP or RL run backwards)";
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"one transformation twice",
         {"0", "4", "7", "--cycle", "PP"},
         takes + ", not 'PP' (see --help)\n"},
        {"a compound", {"0", "4", "7", "--cycle", "PN"}, takes + ", not 'PN' (see --help)\n"},
        {"three letters", {"0", "4", "7", "--cycle", "PLR"}, takes + ", not 'PLR' (see --help)\n"},
        {"nothing", {"0", "4", "7", "--cycle"}, takes + " (see --help)\n"},
        {"a set that is no triad",
         {"0", "3", "6", "--cycle", "PL"},
         "morvane-set: --cycle: 0 3 6 is not a major or minor triad (P, L, R, N, S and H act on "
         "those only) (see --help)\n"},
        {"two cycles",
         {"0", "4", "7", "--cycle", "PL", "--cycle", "PR"},
         "morvane-set: --cycle given twice ('PL' and 'PR'): one cycle at a time (see --help)\n"},
        {"a second set",
         {"0", "4", "7", "--cycle", "PL", "--with", "0", "3", "7"},
         "morvane-set: --cycle takes no --with, pictures or sound (see --help)\n"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST(TonnetzSvg, WritesTheTonnetzOfTheCardsSetAndThePathToTheSecond)
{
    Scratch scratch("morvane-tonnetz");
    const std::string file = (scratch.dir() / "tonnetz.svg").string();
    const PitchClassSet cMajor = PitchClassSet::Of(std::vector<int>{0, 4, 7});
    const PitchClassSet aFlatMinor = PitchClassSet::Of(std::vector<int>{8, 11, 3});
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string svg;
    } cases[] = {
        {"the triad lit", {"C", "E", "G"}, TonnetzSvg(cMajor)},
        {"the path to a second triad",
         {"C", "E", "G", "--with", "Ab", "Cb", "Eb"},
         TonnetzSvg(cMajor, aFlatMinor)},
        {"the triad a word makes", {"C", "E", "G", "--transform", "H"}, TonnetzSvg(aFlatMinor)},
        {"a set that is no triad",
         {"0", "1", "2"},
         TonnetzSvg(PitchClassSet::Of(std::vector<int>{0, 1, 2}))},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = {"--tonnetz-svg", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_EQ(slurp(file), c.svg) << c.what;
    }
    EXPECT_NE(slurp(file).find("<svg"), std::string::npos);

    const Outcome setAsName = run({"--tonnetz-svg", "0", "4", "7"});
    EXPECT_EQ(setAsName.status, 2);
    EXPECT_EQ(setAsName.err, "morvane-set: --tonnetz-svg needs a file name first: '0' reads as a "
                             "set (write ./0 to name a file so) (see --help)\n");
    const Outcome unwritable = run({"--tonnetz-svg", "/nonexistent-dir/t.svg", "0", "4", "7"});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write '/nonexistent-dir/t.svg'"), std::string::npos)
        << unwritable.err;
    EXPECT_EQ(run({"--sets", "-", "--tonnetz-svg", file}).status, 2);
}

// Cohn, Audacious Euphony (2012), ch. 2: PL takes C major to A♭ major, E down and G up a
// semitone while C stays (0→0 4→3 7→8); sets of different sizes have no voice leading.
TEST(MorvaneSetWith, CarriesVoiceLeadingsAndPlrPaths)
{
    const Outcome text = run({"C", "E", "G", "--with", "C", "Eb", "Ab"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char *line :
         {"\nvl_l1: 2\n", "\nvl_l1_moves: 0→0 4→3 7→8 (0 −1 +1)\n", "\nvl_l2: 1.414\n",
          "\nvl_linf: 1\n", "\nplr_distance: 2\n", "\nplr_paths: PL\n", "\nfuzzy_tn: T8 (0), "})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;

    const Outcome sizes = run({"--json", "0", "4", "7", "--with", "0", "4", "7", "10"});
    ASSERT_EQ(sizes.status, 0) << sizes.err;
    const Json relations = Json::parse(sizes.out).at("relations");
    for (const char *key : {"vl_l1", "vl_l1_moves", "vl_l2", "vl_l2_moves", "vl_linf",
                            "vl_linf_moves", "fuzzy_tn", "fuzzy_tni", "plr_distance", "plr_paths"})
        EXPECT_TRUE(relations.at(key).is_null()) << key;
    const Outcome why = run({"0", "4", "7", "--with", "0", "4", "7", "10"});
    EXPECT_NE(why.out.find("\nvl_l1: n/a (the sets differ in size)\n"), std::string::npos);
    EXPECT_NE(why.out.find("\nplr_paths: n/a (not both major or minor triads)\n"),
              std::string::npos);
}

TEST(MorvaneSet, HelpSaysHowWordsReadAndWhatAPhaseIs)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *named :
         {"N = RLP", "S = LPR", "H = LPL", "read left to right", "-12 arg F(k) / 2 pi",
          "pitch-class units", "--transform WORD", "--cycle PL|PR|LR", "--tonnetz-svg FILE"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
}

// The triad's root is spelled as the staff spells the triad (A♭ major, C♯ minor), and --flats
// spells it flat in every card a run prints, as it spells the staff.
TEST(MorvaneSet, FlatsSpellTheTriadInEveryCard)
{
    Scratch scratch("morvane-flats");
    const std::string input = scratch.file("triads", "8 0 3\n1 4 8\n");
    const Outcome sharps = run({"--sets", input});
    const Outcome flats = run({"--flats", "--sets", input});
    ASSERT_EQ(flats.status, 0) << flats.err;
    EXPECT_NE(sharps.out.find("\ntriad: A♭ major\n"), std::string::npos) << sharps.out;
    EXPECT_NE(sharps.out.find("\ntriad: C♯ minor\n"), std::string::npos) << sharps.out;
    EXPECT_NE(flats.out.find("\ntriad: A♭ major\n"), std::string::npos) << flats.out;
    EXPECT_NE(flats.out.find("\ntriad: D♭ minor\n"), std::string::npos) << flats.out;
    const Outcome catalogue = run({"--json", "--flats", "--catalogue"});
    EXPECT_NE(catalogue.out.find("\"triad\": \"C minor\""), std::string::npos);
}
