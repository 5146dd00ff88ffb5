// morvane-score: reads scores (MusicXML, compressed MusicXML or Standard MIDI Files), one or a
// whole corpus at once, cuts them into segments and names each segment's set class; counts the
// classes, finds one, and can write a score back with the names in it. No windows.
#include "calc/setreader.h"
#include "cli/output.h"
#include "cli/replacefile.h"
#include "score/corpus.h"
#include "score/readers.h"
#include "score/scorecards.h"
#include "score/segmentfields.h"
#include "score/segments.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <variant>

namespace {

constexpr std::string_view Program = "morvane-score";

constexpr std::string_view Usage =
    R"(Usage: morvane-score [--by attack|sonority|measure|window N|voice-window N [--contour]]
                     [--part NAME]... [--staff N] [--voice N] [--bars FROM-TO]
                     [--json | --csv] [--summary | --find SET] [--jobs N]
                     [--written] [--grace] [--cue] [--round-microtones]
                     [--annotate OUT.musicxml [--label forte|prime|normal|pcs]
                      [--label-staff N] [--below] [--changes]] FILE|DIR...

Reads each FILE (MusicXML .musicxml/.xml, compressed .mxl, or a Standard MIDI File .mid), cuts
it into segments and names the set class of each. A folder DIR is read as the score files under
it (.musicxml, .xml, .mxl, .mid, .midi; hidden ones left out), sorted by path; several files are
read on all cores and written as one stream, in the order named, each line starting with its
file; while the stream goes to a file or a pipe, a line on the terminal says how far it has
come. Notes are read as they sound: a transposing part (<transpose>: a B-flat clarinet, an F
horn) at sounding pitch; grace notes and cue notes (printed, not played), rests, unpitched notes
and percussion parts (MIDI channel 10) are left out; a tied note is one note. Bar n starts at
the same time in every part: at the bar before's start plus that bar's length, its time
signature's unless every part holds less (a pickup: then the longest part's) or more (then the
shortest part's), or there is none. A part that holds more than its bar is reported on
standard error, naming the part and the bar, and shifts no later bar; so is a MIDI note never
ended, or a MIDI header whose track count is not the file's.

  --by attack     at every time a note starts, the pitch classes starting then (the default)
  --by sonority   at the same times, every pitch class sounding then
  --by measure    all pitch classes sounding in each measure
  --by window N   every N consecutive attacks of one part (melodic segments)
  --by voice-window N
                  every N consecutive attacks of one voice of a part
  --contour       with a window: each window's contour as morvane-contour gives it, its cseg
                  (the rank of each attack's pitch, 0 the lowest) and contour_prime (Marvin &
                  Laprade's prime form), before the pitch classes; empty (null in JSON) where
                  an attack of the window is a chord, which is no one point of a contour
  --part NAME     only the part of that name (or id); given again, every part named
  --staff N       only the notes on staff N of the parts (a piano's left hand is staff 2)
  --voice N       only the notes of voice N of the parts
  --bars FROM-TO  only the segments that start in bars FROM to TO, as the score numbers them
                  (0 for a pickup so numbered; one number for one bar); a note held into bar
                  FROM sounds in its sonorities, and windows hold only the attacks of the bars
  --json          JSON Lines: one object per segment, its members named as the CSV header
  --csv           CSV: a header line, then one line per segment (RFC 4180 quoting)
  --summary       instead of segments, the count and share of each set class, per file and
                  over all files: file, forte_name, count, share (a fraction, 4 decimals); the
                  rows over all files have no file (empty; null in JSON)
  --find SET      only the segments of SET's set class; SET is written as morvane-set takes
                  it (6-Z44, "0 1 2 5 6 9", "C Db D F Gb A"), and how it was read is said on
                  standard error
  --jobs N        read on N threads (the default: one for each core)
  --written       transposing parts at written pitch, as printed in their parts
  --grace         count grace notes too, each of no duration, at the time of its main note
  --cue           count cue notes too
  --round-microtones
                  count a microtonal alter (a quarter tone) as the nearest semitone, a half
                  semitone toward the written step (D quarter-sharp is D); without it such a
                  note is refused, named
  --annotate OUT  also write the score as MusicXML to OUT with a label of each segment as a
                  text direction above the top part, in place of the labels an earlier run
                  wrote (a MIDI file is written out as MusicXML). OUT is replaced whole, or
                  left as it was; it may not be FILE. One FILE only.
  --label KIND    what the labels say: forte (4-Z15, the default), prime ((0146)), normal
                  ([1470]) or pcs ({0147}); T is 10 and E is 11
  --label-staff N the labels at the notes of staff N, counted down the score (a piano part's
                  two staves, then the next part's), not above the top part
  --below         the labels below their staff
  --changes       a label only where it differs from the one before
  --version       print the version

Each line of text is one segment, its columns separated by tabs: the file (when several are
read), the time in quarter notes from the start of the score as an exact fraction (0, 1/4,
7/2), the measure, the beat in it (from 1, an exact fraction: the second eighth of a 4/4 bar
is 3/2; in 6/8, 9/8 and 12/8 the beat is the dotted quarter; a pickup ends on the bar's last
beat), the time signature (empty where there is none: beats are then quarters), the part
(windows only: the CSV form has it for every segment, naming the parts whose notes it holds),
the voice (voice windows only), with --contour the cseg and contour prime, the pitch classes,
the normal form, the prime form, the Forte name and the Tn-type. The CSV header: file (several
files), time, measure, beat, time_signature, part, voice (voice windows), cseg and
contour_prime (--contour), pitch_classes, normal_form, prime_form, forte_name, tn_type. In file
names, measure numbers and part names of the text form, control characters and backslashes are
written \xNN and \\; labels are cut to 100 bytes.
A bad argument, or an unreadable file when one is named, is refused with a message (exit
status 2); among several files, an unreadable one is reported by name and the run goes on
(exit status 1 at the end); a failed write, of OUT or of standard output, names the system's
reason (exit status 1).
Example: morvane-score --by sonority chorale.musicxml
         morvane-score --summary --csv chorales/ > classes.csv
)";

int refuse(const std::string &message)
{
    std::fprintf(stderr, "morvane-score: %s\n", message.c_str());
    return 2;
}

enum class Form { Text, Json, Csv };

struct Options {
    SegmentBy by = SegmentBy::Attack;
    int window = 3;
    Form form = Form::Text;
    ReadOptions reading;
    std::vector<std::string> partNames;
    int staff = 0, voice = 0;
    std::optional<std::pair<std::string, std::string>> bars;
    bool summary = false;
    bool contour = false;            // each window's cseg and contour prime
    std::optional<std::string> find; // the Forte name of the class to find
    int jobs = 0;
    std::optional<std::string> annotate;
    LabelKind label = LabelKind::Forte;
    int labelStaff = 0;
    bool below = false, changes = false, labelOptions = false;
    std::vector<std::string> names; // FILE|DIR
};

std::optional<int> number(const char *text, int low, int high)
{
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || n < low || n > high)
        return std::nullopt;
    return static_cast<int>(n);
}

// The options, or the exit status of a refusal (or of --help and --version).
std::variant<Options, int> parseArguments(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> const char * { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h")
            return PrintText(Program, Usage);
        if (arg == "--version")
            return PrintText(Program, std::string(Program) + " " + MORVANE_VERSION + "\n");
        if (arg == "--json" || arg == "--csv") {
            const Form form = arg == "--json" ? Form::Json : Form::Csv;
            if (options.form != Form::Text && options.form != form)
                return refuse("--json and --csv are two forms; choose one");
            options.form = form;
        } else if (arg == "--summary") {
            options.summary = true;
        } else if (arg == "--contour") {
            options.contour = true;
        } else if (arg == "--written") {
            options.reading.writtenPitch = true;
        } else if (arg == "--grace") {
            options.reading.graceNotes = true;
        } else if (arg == "--cue") {
            options.reading.cueNotes = true;
        } else if (arg == "--round-microtones") {
            options.reading.roundMicrotones = true;
        } else if (arg == "--by") {
            const char *name = value();
            const auto kind = name ? SegmentByName(name) : std::nullopt;
            if (!kind)
                return refuse("--by needs attack, sonority, measure, window N or voice-window N");
            options.by = *kind;
            if (IsWindow(options.by)) {
                const char *size = value();
                const auto n = size ? number(size, 1, 1000) : std::nullopt;
                if (!n)
                    return refuse("--by " + std::string(name) +
                                  " needs a number of attacks from 1 to 1000");
                options.window = *n;
            }
        } else if (arg == "--part") {
            const char *name = value();
            if (!name)
                return refuse("--part needs a part name");
            options.partNames.emplace_back(name);
        } else if (arg == "--staff" || arg == "--voice" || arg == "--label-staff" ||
                   arg == "--jobs") {
            const char *text = value();
            const auto n = text ? number(text, 1, arg == "--jobs" ? 1024 : 1000) : std::nullopt;
            if (!n)
                return refuse(std::string(arg) + " needs a number from 1 to " +
                              (arg == "--jobs" ? "1024" : "1000"));
            (arg == "--staff"         ? options.staff
             : arg == "--voice"       ? options.voice
             : arg == "--label-staff" ? options.labelStaff
                                      : options.jobs) = *n;
            options.labelOptions = options.labelOptions || arg == "--label-staff";
        } else if (arg == "--bars") {
            const char *text = value();
            const std::string range = text ? text : "";
            // The dash after the first character: a bar number may not start with one.
            const std::size_t dash = range.find('-', 1);
            const std::string from = range.substr(0, dash);
            const std::string to = dash == std::string::npos ? from : range.substr(dash + 1);
            if (from.empty() || to.empty())
                return refuse("--bars needs FROM-TO, the first and last bar as the score "
                              "numbers them (--bars 0-8), or one bar");
            options.bars = std::pair{from, to};
        } else if (arg == "--find") {
            const char *text = value();
            if (!text)
                return refuse("--find needs a set or a set-class name (--find 6-Z44)");
            const SetReading reading = readSet(text);
            if (reading.refused)
                return refuse("--find: " + accountText(reading));
            SegmentCards cards;
            const SetCard &card = cards.of(PitchClassSet::Of(reading.pitchClasses));
            std::fprintf(stderr, "morvane-score: --find: %s; the segments of set class %s\n",
                         accountText(reading).c_str(), card.forte_name.c_str());
            options.find = card.forte_name;
        } else if (arg == "--annotate") {
            const char *name = value();
            if (!name)
                return refuse("--annotate needs a file name");
            options.annotate = name;
        } else if (arg == "--label") {
            const char *name = value();
            const auto kind =
                std::find_if(std::begin(LabelKinds), std::end(LabelKinds),
                             [name](const LabelKindName &k) { return name && k.name == name; });
            if (kind == std::end(LabelKinds))
                return refuse("--label needs forte, prime, normal or pcs");
            options.label = kind->kind;
            options.labelOptions = true;
        } else if (arg == "--below" || arg == "--changes") {
            (arg == "--below" ? options.below : options.changes) = true;
            options.labelOptions = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            return refuse("unknown option '" + EscapedText(arg) + "' (see --help)");
        } else {
            options.names.emplace_back(arg);
        }
    }
    if (options.names.empty())
        return refuse("no score file given (see --help)");
    if (options.summary && options.find)
        return refuse("--summary counts every class and --find lists one; choose one");
    if (options.labelOptions && !options.annotate)
        return refuse("--label, --label-staff, --below and --changes place the labels of "
                      "--annotate; give --annotate OUT too");
    if (options.annotate && options.summary)
        return refuse("--annotate writes the segments' labels; it does not go with --summary");
    if (options.contour && !IsWindow(options.by))
        return refuse("--contour gives the contour of melodic segments: give --by window N or "
                      "--by voice-window N");
    if (options.contour && options.summary)
        return refuse("--contour adds columns to the segments; it does not go with --summary");
    return options;
}

// What a reading of one file gives the writer: its lines (segments or summary rows), what to
// say on standard error, and for --annotate the reading itself.
struct FileResult {
    std::string error; // why it was not read, or empty
    std::vector<std::string> warnings;
    std::string out;
    SetClassTally tally;
    std::unique_ptr<LoadedScore> loaded; // --annotate only
    std::vector<Segment> segments;       // --annotate only
};

// The parts, staff, voice and bars of options in score, or why they are not there.
std::optional<NoteSelection> selectionIn(const Score &score, const Options &options,
                                         std::string &error)
{
    NoteSelection selection;
    auto partList = [&score] {
        std::string names;
        for (const ScorePart &p : score.parts)
            names += (names.empty() ? "'" : ", '") + EscapedText(p.name) + "'";
        return names;
    };
    for (const std::string &name : options.partNames) {
        const auto part = FindPart(score, name);
        if (!part) {
            error = "no part '" + EscapedText(name) + "' (its parts: " + partList() + ")";
            return std::nullopt;
        }
        selection.parts.push_back(*part);
    }
    const auto kept = [&selection](const ScoreNote &note) {
        return selection.parts.empty() || std::find(selection.parts.begin(), selection.parts.end(),
                                                    note.part) != selection.parts.end();
    };
    if (options.staff > 0) {
        int most = 1;
        for (std::size_t p = 0; p < score.parts.size(); ++p)
            if (selection.parts.empty() || std::find(selection.parts.begin(), selection.parts.end(),
                                                     static_cast<int>(p)) != selection.parts.end())
                most = std::max(most, score.parts[p].staves);
        if (options.staff > most) {
            error = "no staff " + std::to_string(options.staff) + " (the parts have " +
                    std::to_string(most) + (most == 1 ? " staff)" : " staves at most)");
            return std::nullopt;
        }
        selection.staff = options.staff;
    }
    if (options.voice > 0) {
        std::vector<int> voices;
        for (const ScoreNote &note : score.notes)
            if (kept(note) && (selection.staff == 0 || note.staff == selection.staff))
                if (std::find(voices.begin(), voices.end(), note.voice) == voices.end())
                    voices.push_back(note.voice);
        if (std::find(voices.begin(), voices.end(), options.voice) == voices.end()) {
            std::sort(voices.begin(), voices.end());
            std::string list;
            for (const int v : voices)
                list += (list.empty() ? "" : ", ") + std::to_string(v);
            error =
                "no notes in voice " + std::to_string(options.voice) +
                (list.empty() ? std::string(" (no notes at all)") : " (its voices: " + list + ")");
            return std::nullopt;
        }
        selection.voice = options.voice;
    }
    if (options.bars) {
        const auto bars = FindBars(score, options.bars->first, options.bars->second, error);
        if (!bars)
            return std::nullopt;
        selection.firstMeasure = bars->first;
        selection.lastMeasure = bars->second;
    }
    return selection;
}

nlohmann::ordered_json jsonOf(const SegmentValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return *text;
    if (const auto *n = std::get_if<int>(&value))
        return *n;
    if (const auto *list = std::get_if<std::vector<int>>(&value))
        return *list;
    return nullptr;
}

std::string jsonLine(const nlohmann::ordered_json &line)
{
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// The summary rows of tally: of one file (file set) or over all of them.
std::string summaryRows(const SetClassTally &tally, Form form, bool severalFiles,
                        const std::string *file, SegmentCards &cards)
{
    std::string out;
    for (const SetClassTally::Row &row : tally.rows(cards)) {
        const std::string share = ShareText(row.share);
        if (form == Form::Json) {
            nlohmann::ordered_json line;
            if (severalFiles)
                line["file"] = file ? nlohmann::ordered_json(*file) : nullptr;
            line["forte_name"] = row.forteName;
            line["count"] = row.count;
            line["share"] = nlohmann::ordered_json::parse(share);
            out += jsonLine(line);
            continue;
        }
        const char separator = form == Form::Csv ? ',' : '\t';
        if (severalFiles)
            out += (file ? (form == Form::Csv ? CsvField(*file) : EscapedText(*file))
                         : std::string()) +
                   separator;
        out += row.forteName + separator + std::to_string(row.count) + separator + share + '\n';
    }
    return out;
}

std::string summaryHeader(bool severalFiles)
{
    std::string header;
    for (const std::string_view key : SummaryKeys)
        if (key != "file" || severalFiles)
            header += (header.empty() ? "" : ",") + std::string(key);
    return header + '\n';
}

FileResult readOne(const std::string &path, const Options &options, bool severalFiles)
{
    FileResult result;
    auto loaded = std::make_unique<LoadedScore>(ReadScoreFile(path, options.reading));
    ScoreReading &reading = loaded->reading;
    result.warnings = std::move(reading.warnings);
    if (reading.moreWarnings > 0)
        result.warnings.push_back("and " + std::to_string(reading.moreWarnings) + " more warnings");
    if (!reading.score) {
        result.error = reading.error;
        if (reading.refusedMicrotone)
            result.error += " (--round-microtones counts it as the nearest semitone)";
        return result;
    }
    const Score &score = *reading.score;
    const auto selection = selectionIn(score, options, result.error);
    if (!selection)
        return result;
    std::vector<Segment> segments =
        SegmentScore(score, options.by, options.window, *selection, options.contour);
    SegmentCards cards;
    if (options.find)
        std::erase_if(segments, [&](const Segment &segment) {
            return cards.of(segment.set).forte_name != *options.find;
        });
    if (options.summary) {
        for (const Segment &segment : segments)
            result.tally.add(segment.set);
        if (severalFiles)
            result.out = summaryRows(result.tally, options.form, true, &path, cards);
    } else {
        const SegmentForm form = options.form == Form::Json  ? SegmentForm::Json
                                 : options.form == Form::Csv ? SegmentForm::Csv
                                                             : SegmentForm::Text;
        const std::vector<SegmentField> fields =
            ShownSegmentFields(form, options.by, severalFiles, options.contour);
        const SegmentedScore segmented{
            severalFiles ? path : std::string(), score.parts, score.measures, {}};
        for (const Segment &segment : segments) {
            const SetCard &card = cards.of(segment.set);
            if (options.form == Form::Json) {
                nlohmann::ordered_json line;
                for (const SegmentField field : fields)
                    line[std::string(InfoOf(field).key)] =
                        jsonOf(SegmentFieldValue(field, segmented, segment, card));
                result.out += jsonLine(line);
            } else if (options.form == Form::Csv) {
                result.out += SegmentCsvLine(fields, segmented, segment, card);
            } else {
                result.out += SegmentTextLine(fields, segmented, segment, card);
            }
        }
    }
    if (options.annotate) {
        if (options.labelStaff > 0 && !PlacementAtStaff(score, options.labelStaff, options.below)) {
            int staves = 0;
            for (const ScorePart &part : score.parts)
                staves += part.staves;
            result.error = "--label-staff " + std::to_string(options.labelStaff) +
                           ": the score has " + std::to_string(staves) +
                           (staves == 1 ? " staff" : " staves");
            result.out.clear();
            return result;
        }
        result.segments = std::move(segments);
        result.loaded = std::move(loaded);
    }
    return result;
}

// The progress line on a terminal: how many files of how many, at most ten times a second.
class Progress {
public:
    Progress(std::size_t total, bool shown) : m_total(total), m_shown(shown) {}
    void update(std::size_t done)
    {
        if (!m_shown)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (done < m_total && now - m_last < std::chrono::milliseconds(100))
            return;
        m_last = now;
        std::fprintf(stderr, "\rmorvane-score: %zu of %zu files read", done, m_total);
        std::fflush(stderr);
        m_showing = true;
    }
    // Takes the line away before a message, and at the end.
    void clear()
    {
        if (m_showing)
            std::fputs("\r\033[K", stderr);
        m_showing = false;
    }

private:
    std::size_t m_total;
    bool m_shown, m_showing = false;
    std::chrono::steady_clock::time_point m_last{};
};

int annotate(const Options &options, const FileResult &result)
{
    const Score &score = *result.loaded->reading.score;
    // The staff was found when the score was read.
    const LabelPlacement placement =
        options.labelStaff > 0 ? *PlacementAtStaff(score, options.labelStaff, options.below)
                               : LabelPlacement{0, 0, options.below};
    std::string error;
    // A MIDI file is written out as MusicXML first.
    const std::string source =
        result.loaded->musicXml.empty() ? WriteMusicXml(score, error) : result.loaded->musicXml;
    if (source.empty())
        return refuse(error);
    SegmentCards cards;
    const auto labels = SegmentLabels(result.segments, cards, options.label, options.changes);
    // Written into OUT's temporary file as it is made; a score refused leaves OUT as it was.
    const std::string failure = replaceFile(*options.annotate, [&](const WriteBytes &write) {
        WriteAnnotatedMusicXml(source, score, labels, write, error, placement);
        return error;
    });
    if (!error.empty())
        return refuse(error);
    if (!failure.empty()) {
        std::fprintf(stderr, "morvane-score: cannot write '%s': %s\n", options.annotate->c_str(),
                     failure.c_str());
        FinishOutput(Program);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    auto parsed = parseArguments(argc, argv);
    if (const int *status = std::get_if<int>(&parsed))
        return *status;
    const Options &options = std::get<Options>(parsed);

    const std::vector<CorpusEntry> files = CorpusFiles(options.names);
    // One file named is read as before; a folder or several files are a corpus, with a file
    // column and a run that goes on past an unreadable file.
    const bool severalFiles = files.size() > 1 || files.front().path != options.names.front();
    if (options.annotate) {
        if (severalFiles)
            return refuse("--annotate writes one score; name one FILE");
        if (sameFile(*options.annotate, files.front().path))
            return refuse("--annotate: '" + *options.annotate + "' is the score being read");
    }
    if (!severalFiles && !files.front().error.empty())
        return refuse(files.front().path + ": " + files.front().error);

    if (options.form == Form::Csv)
        WriteOutput(options.summary
                        ? summaryHeader(severalFiles)
                        : SegmentCsvHeader(ShownSegmentFields(SegmentForm::Csv, options.by,
                                                              severalFiles, options.contour)));
    const int jobs = options.jobs > 0
                         ? options.jobs
                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // On a terminal, unless the answers are written there too: they show how far it has come.
    Progress progress(files.size(),
                      severalFiles && ::isatty(STDERR_FILENO) && !::isatty(STDOUT_FILENO));
    SetClassTally all;
    std::size_t unread = 0;
    int status = 0;
    bool writing = true;
    OrderedParallel<FileResult>(
        files.size(), jobs,
        [&](std::size_t i) {
            if (!files[i].error.empty()) {
                FileResult result;
                result.error = files[i].error;
                return result;
            }
            return readOne(files[i].path, options, severalFiles);
        },
        [&](std::size_t i, FileResult &result) {
            const std::string &path = files[i].path;
            if (!result.warnings.empty() || !result.error.empty())
                progress.clear();
            for (const std::string &warning : result.warnings)
                std::fprintf(stderr, "morvane-score: %s: %s\n", EscapedText(path).c_str(),
                             EscapedText(warning).c_str());
            if (!result.error.empty()) {
                ++unread;
                status = refuse(EscapedText(path) + ": " + EscapedText(result.error));
                progress.update(i + 1);
                return true;
            }
            all.add(result.tally);
            if (!WriteOutput(result.out)) {
                writing = false;
                return false;
            }
            if (options.annotate)
                status = annotate(options, result);
            progress.update(i + 1);
            return true;
        });
    progress.clear();
    if (!writing)
        return FinishOutput(Program);
    if (options.summary) {
        SegmentCards cards;
        WriteOutput(summaryRows(all, options.form, severalFiles, nullptr, cards));
    }
    if (severalFiles && unread > 0) {
        std::fprintf(stderr, "morvane-score: %zu of %zu files not read\n", unread, files.size());
        status = 1;
    }
    return FinishOutput(Program, status);
}
