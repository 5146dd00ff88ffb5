// Generated scores for the benchmarks, laid out as notation programs write MusicXML: four parts
// as MuseScore writes them, a string quartet movement with every attribute Finale and Sibelius
// write (positions, stems, beams, articulations, slurs, dynamics), and four-part chorales of some
// 40 KB. Deterministic: the same arguments give the same bytes.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace scoregen {

inline const char *const Steps[] = {"C", "D", "E", "F", "G", "A", "B"};

// Four parts of about size bytes as MuseScore writes them: eighths and quarters, chords in the
// lower parts, a second voice in the second, 4/4.
inline std::string fourParts(std::size_t size)
{
    std::mt19937 rng(1);
    std::string parts[4];
    std::string list;
    for (int p = 0; p < 4; ++p)
        list += "    <score-part id=\"P" + std::to_string(p + 1) + "\"><part-name>Part " +
                std::to_string(p + 1) + "</part-name></score-part>\n";
    auto note = [&](bool chord, int duration, const char *type, int voice, bool tie) {
        std::string s = "      <note default-x=\"" + std::to_string(rng() % 300) +
                        ".25\" default-y=\"-15.00\">\n";
        if (chord)
            s += "        <chord/>\n";
        s += std::string("        <pitch>\n          <step>") + Steps[rng() % 7] + "</step>\n";
        if (rng() % 4 == 0)
            s += "          <alter>" + std::string(rng() % 2 ? "1" : "-1") + "</alter>\n";
        s += "          <octave>" + std::to_string(3 + rng() % 3) +
             "</octave>\n          </pitch>\n";
        s += "        <duration>" + std::to_string(duration) + "</duration>\n";
        if (tie)
            s += "        <tie type=\"start\"/>\n";
        s += "        <voice>" + std::to_string(voice) + "</voice>\n        <type>" + type +
             "</type>\n";
        s += "        <stem>up</stem>\n";
        if (tie)
            s += "        <notations>\n          <tied type=\"start\"/>\n          </notations>\n";
        return s + "        </note>\n";
    };
    std::size_t total = 0;
    for (int m = 1; total < size; ++m) {
        for (int p = 0; p < 4; ++p) {
            std::string s = "    <measure number=\"" + std::to_string(m) + "\" width=\"250.00\">\n";
            if (m == 1)
                s += "      <attributes>\n        <divisions>4</divisions>\n        <time>\n       "
                     "   <beats>4</beats>\n"
                     "          <beat-type>4</beat-type>\n          </time>\n        "
                     "</attributes>\n";
            for (int beat = 0; beat < 4; ++beat) {
                if (p == 0 && beat % 2 == 0) {
                    s += note(false, 2, "eighth", 1, false) + note(false, 2, "eighth", 1, false);
                } else {
                    s += note(false, 4, "quarter", 1, false);
                    if (p >= 2)
                        s +=
                            note(true, 4, "quarter", 1, false) + note(true, 4, "quarter", 1, false);
                }
            }
            if (p == 1) // a second voice
                s += "      <backup>\n        <duration>16</duration>\n        </backup>\n" +
                     note(false, 8, "half", 2, false) + note(false, 8, "half", 2, false);
            s += "      </measure>\n";
            total += s.size();
            parts[p] += s;
        }
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" "
                      "standalone=\"no\"?>\n<score-partwise version=\"3.1\">\n"
                      "  <part-list>\n" +
                      list + "  </part-list>\n";
    for (int p = 0; p < 4; ++p)
        xml += "  <part id=\"P" + std::to_string(p + 1) + "\">\n" + parts[p] + "    </part>\n";
    return xml + "  </score-partwise>\n";
}

// One note as a notation program writes it; duration in divisions of 4 to the quarter.
inline std::string verboseNote(std::mt19937 &rng, int duration, bool chord, int staff,
                               bool articulated)
{
    static const char *const types[] = {"", "16th", "eighth", "", "quarter", "", "", "", "half"};
    std::string s = "      <note default-x=\"" + std::to_string(80 + rng() % 300) + "." +
                    std::to_string(rng() % 100) + "\" default-y=\"-" + std::to_string(rng() % 60) +
                    ".00\">\n";
    if (chord)
        s += "        <chord/>\n";
    s += std::string("        <pitch>\n          <step>") + Steps[rng() % 7] + "</step>\n";
    if (rng() % 5 == 0)
        s += std::string("          <alter>") + (rng() % 2 ? "1" : "-1") + "</alter>\n";
    s += "          <octave>" + std::to_string(3 + rng() % 3) + "</octave>\n        </pitch>\n";
    s += "        <duration>" + std::to_string(duration) + "</duration>\n";
    s += "        <instrument id=\"P1-I1\"/>\n        <voice>1</voice>\n";
    s += std::string("        <type>") + types[duration <= 8 ? duration : 8] + "</type>\n";
    s += "        <stem default-y=\"" + std::to_string(rng() % 40) + ".00\">" +
         (rng() % 2 ? "up" : "down") + "</stem>\n";
    if (staff > 1)
        s += "        <staff>" + std::to_string(staff) + "</staff>\n";
    if (duration <= 2)
        s += "        <beam number=\"1\">" + std::string(rng() % 2 ? "begin" : "end") + "</beam>\n";
    if (articulated) {
        s += "        <notations>\n          <articulations>\n            <staccato "
             "default-x=\"3\" default-y=\"-" +
             std::to_string(rng() % 60) + "\" placement=\"below\"/>\n          </articulations>\n";
        if (rng() % 3 == 0)
            s += "          <slur number=\"1\" placement=\"above\" type=\"start\" "
                 "default-x=\"8\" default-y=\"12\" bezier-x=\"22\" bezier-y=\"14\"/>\n";
        s += "          </notations>\n";
    }
    return s + "        </note>\n";
}

// A string quartet movement of about bytes bytes (10 MB: some 20,000 notes) in 3/4.
inline std::string quartetMovement(std::size_t bytes)
{
    std::mt19937 rng(132);
    std::string parts[4];
    static const char *const names[] = {"Violin I", "Violin II", "Viola", "Violoncello"};
    std::string list;
    for (int p = 0; p < 4; ++p)
        list += "    <score-part id=\"P" + std::to_string(p + 1) + "\">\n      <part-name>" +
                names[p] +
                "</part-name>\n      <score-instrument id=\"P1-I1\">\n        "
                "<instrument-name>Strings</instrument-name>\n        </score-instrument>\n"
                "      <midi-instrument id=\"P1-I1\">\n        <midi-channel>" +
                std::to_string(p + 1) +
                "</midi-channel>\n        <midi-program>41</midi-program>\n        "
                "</midi-instrument>\n      </score-part>\n";
    std::size_t total = 0;
    for (int m = 1; total < bytes; ++m) {
        for (int p = 0; p < 4; ++p) {
            std::string s = "    <measure number=\"" + std::to_string(m) + "\" width=\"" +
                            std::to_string(180 + rng() % 200) + ".50\">\n";
            if (m % 6 == 1)
                s += "      <print>\n        <system-layout>\n          <system-margins>\n"
                     "            <left-margin>0.00</left-margin>\n            "
                     "<right-margin>0.00</right-margin>\n            </system-margins>\n"
                     "          <system-distance>120.00</system-distance>\n          "
                     "</system-layout>\n        </print>\n";
            if (m == 1)
                s += "      <attributes>\n        <divisions>4</divisions>\n        <key>\n      "
                     "    <fifths>-1</fifths>\n          </key>\n        <time>\n          "
                     "<beats>3</beats>\n          <beat-type>4</beat-type>\n          </time>\n"
                     "        <clef>\n          <sign>" +
                     std::string(p == 3   ? "F"
                                 : p == 2 ? "C"
                                          : "G") +
                     "</sign>\n          <line>" +
                     (p == 3   ? "4"
                      : p == 2 ? "3"
                               : "2") +
                     "</line>\n          </clef>\n        </attributes>\n";
            if (rng() % 8 == 0)
                s += "      <direction placement=\"below\">\n        <direction-type>\n          "
                     "<dynamics default-x=\"6\" default-y=\"-80\">\n            <p/>\n          "
                     "  </dynamics>\n          </direction-type>\n        "
                     "<sound dynamics=\"54\"/>\n        </direction>\n";
            // Three beats of eighths, quarters and sixteenths.
            for (int beat = 0; beat < 3; ++beat) {
                const int kind = static_cast<int>(rng() % 3);
                const int duration = kind == 0 ? 4 : kind == 1 ? 2 : 1;
                for (int t = 0; t < 4; t += duration)
                    s += verboseNote(rng, duration, false, 1, rng() % 4 == 0);
            }
            s += "      </measure>\n";
            total += s.size();
            parts[p] += s;
        }
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                      "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 "
                      "Partwise//EN\" \"http://www.musicxml.org/dtds/partwise.dtd\">\n"
                      "<score-partwise version=\"3.1\">\n  <part-list>\n" +
                      list + "  </part-list>\n";
    for (int p = 0; p < 4; ++p)
        xml += "  <part id=\"P" + std::to_string(p + 1) + "\">\n" + parts[p] + "  </part>\n";
    return xml + "</score-partwise>\n";
}

// A four-part chorale of some 40 KB: nine bars of 4/4 after a quarter pickup, in quarters and
// eighths; seed chooses its notes.
inline std::string chorale(std::uint32_t seed)
{
    std::mt19937 rng(seed);
    static const char *const names[] = {"Soprano", "Alto", "Tenor", "Bass"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise "
                      "version=\"3.1\">\n  <part-list>\n";
    for (int p = 0; p < 4; ++p)
        xml += "    <score-part id=\"P" + std::to_string(p + 1) + "\"><part-name>" + names[p] +
               "</part-name></score-part>\n";
    xml += "  </part-list>\n";
    for (int p = 0; p < 4; ++p) {
        xml += "  <part id=\"P" + std::to_string(p + 1) + "\">\n";
        for (int m = 0; m <= 9; ++m) {
            xml += "    <measure number=\"" + std::to_string(m) + "\"" +
                   (m == 0 ? " implicit=\"yes\"" : "") + ">\n";
            if (m == 0)
                xml += "      <attributes><divisions>2</divisions><key><fifths>0</fifths></key>"
                       "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>\n";
            for (int t = 0; t < (m == 0 ? 2 : 8);) {
                const int duration = rng() % 3 == 0 && t % 2 == 0 ? 1 : 2;
                for (int k = 0; k < (duration == 1 ? 2 : 1); ++k) {
                    xml += std::string("      <note>\n        <pitch><step>") + Steps[rng() % 7] +
                           "</step><octave>" + std::to_string(p < 2 ? 4 : 3) +
                           "</octave></pitch>\n        <duration>" + std::to_string(duration) +
                           "</duration>\n        <voice>1</voice>\n        <type>" +
                           (duration == 1 ? "eighth" : "quarter") + "</type>\n        <stem>" +
                           (p % 2 ? "down" : "up") + "</stem>\n      </note>\n";
                    t += duration;
                }
            }
            xml += "    </measure>\n";
        }
        xml += "  </part>\n";
    }
    return xml + "</score-partwise>\n";
}

} // namespace scoregen
