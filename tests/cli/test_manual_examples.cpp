// The manual against the programs: its examples of morvane-set, morvane-row and morvane-score,
// run as it writes them, print what it shows, and it names every field they write.
#include "theory/fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string unescaped(std::string text)
{
    const std::pair<const char *, const char *> entities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto &[entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), character);
    return text;
}

// What command prints, run by the shell with the built programs first on the path.
std::string shellOutput(const std::string &command)
{
    const std::string programs = std::filesystem::path(MORVANE_SET).parent_path().string();
    const std::string line = "PATH='" + programs + "':\"$PATH\"; " + command;
    std::string out;
    if (FILE *pipe = ::popen(line.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

std::string manual()
{
    std::ifstream file(MORVANE_MANUAL);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs each example of the manual whose command starts with program (a pattern), in a shell
// after before, against the lines the manual shows under it; the number of examples run.
int runExamples(const std::string &program, const std::string &before)
{
    const std::string html = manual();
    const std::regex example("<pre class=\"term\">\\$ (" + program + "[^\\n]*)\\n([^<]*)</pre>");
    int examples = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), example);
         it != std::sregex_iterator(); ++it, ++examples) {
        const std::string command = before + unescaped((*it)[1]);
        EXPECT_EQ(shellOutput(command), unescaped((*it)[2])) << command;
    }
    return examples;
}

} // namespace

TEST(ManualExamples, PrintWhatTheManualShows)
{
    EXPECT_GE(runExamples("morvane-(?:set|row)", ""), 4) << "the examples of sections 14 and 15";
}

// The examples of morvane-score, run in the folder of the score fixtures they name.
TEST(ManualExamples, ScoresPrintWhatTheManualShows)
{
    EXPECT_GE(runExamples("morvane-score", "cd '" MORVANE_SCORE_FIXTURES "' && "), 2)
        << "the examples of section 16";
}

TEST(ManualExamples, NameEveryField)
{
    const std::string html = manual();
    const auto berg = ReadRow(std::vector<int>{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11});
    const std::vector<int> empty;
    for (const Fields &fields :
         {CardFields(ComputeSetCard(empty)), RelationFields(RelateSets(empty, empty)),
          RowFields(*berg), FormsMappingFields(*berg, berg->row),
          RotationalArrayFields(*berg, ArrayTransposition::ToFirst),
          Fields{{"to_read_as", "", NotApplicable{}}}})
        for (const Field &field : fields)
            EXPECT_NE(html.find("<code>" + std::string(field.key) + "</code>"), std::string::npos)
                << field.key;
}
