#include "score/corpus.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool isScoreFile(const std::filesystem::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(ScoreExtensions), std::end(ScoreExtensions),
                       [&extension](const char *known) { return extension == known; });
}

bool isHidden(const std::filesystem::path &path)
{
    const std::string name = path.filename().string();
    return name.size() > 1 && name[0] == '.';
}

} // namespace

std::vector<CorpusEntry> CorpusFiles(const std::vector<std::string> &names)
{
    namespace fs = std::filesystem;
    std::vector<CorpusEntry> entries;
    for (const std::string &name : names) {
        std::error_code error;
        const fs::file_status status = fs::status(name, error);
        if (!fs::is_directory(status)) {
            // Named files are read whatever they are called; the reader says what is wrong.
            entries.push_back(CorpusEntry{name, {}});
            continue;
        }
        std::vector<std::string> found;
        fs::recursive_directory_iterator it(name, fs::directory_options::skip_permission_denied,
                                            error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (isHidden(it->path())) {
                if (it->is_directory(error))
                    it.disable_recursion_pending();
                continue;
            }
            if (!it->is_directory(error) && isScoreFile(it->path()))
                found.push_back(it->path().string());
        }
        if (error) {
            entries.push_back(CorpusEntry{name, "cannot read the folder: " + error.message()});
            continue;
        }
        if (found.empty()) {
            entries.push_back(CorpusEntry{name, "the folder holds no score files (.musicxml, .xml, "
                                                ".mxl, .mid, .midi)"});
            continue;
        }
        std::sort(found.begin(), found.end());
        for (std::string &path : found)
            entries.push_back(CorpusEntry{std::move(path), {}});
    }
    return entries;
}
