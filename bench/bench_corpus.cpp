// A corpus at once: generated four-part chorales of some 40 KB each (500 and 2,000 of them, in
// folders of 100) read and counted by class in one morvane-score --summary run on all cores,
// against one process per file run side by side by xargs -P on as many cores. Whole processes
// are timed; the counter max_rss_kib is the one run's peak memory, which should stay flat in
// the number of files.
#include "scoregen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The folder of count chorales, generated once per run of the benchmark.
const fs::path &corpus(int count)
{
    static std::map<int, fs::path> folders;
    fs::path &folder = folders[count];
    if (folder.empty()) {
        folder = fs::temp_directory_path() /
                 ("morvane-corpus-" + std::to_string(count) + "-" + std::to_string(::getpid()));
        for (int i = 0; i < count; ++i) {
            const fs::path file = folder / ("set" + std::to_string(i / 100)) /
                                  ("chorale" + std::to_string(i) + ".musicxml");
            fs::create_directories(file.parent_path());
            std::ofstream(file) << scoregen::chorale(static_cast<std::uint32_t>(i));
        }
    }
    return folder;
}

struct Removal {
    ~Removal()
    {
        for (const int count : {500, 2000}) {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("morvane-corpus-" + std::to_string(count) +
                                                        "-" + std::to_string(::getpid())),
                           ignored);
        }
    }
} removal;

// Runs command under /bin/sh, its output to /dev/null; the peak memory of the process it
// becomes (exec), in KiB, or -1 when it failed.
long run(const std::string &command)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", ("exec " + command + " >/dev/null").c_str(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

int cores()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void BM_CorpusInOneRun(benchmark::State &state)
{
    const fs::path &folder = corpus(static_cast<int>(state.range(0)));
    long peak = 0;
    for (auto _ : state) {
        peak = run("'" MORVANE_SCORE "' --summary '" + folder.string() + "'");
        if (peak < 0) {
            state.SkipWithError("morvane-score failed");
            break;
        }
    }
    state.counters["files"] = static_cast<double>(state.range(0));
    state.counters["max_rss_kib"] = static_cast<double>(peak);
}
BENCHMARK(BM_CorpusInOneRun)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CorpusProcessPerFile(benchmark::State &state)
{
    const fs::path &folder = corpus(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (run("find '" + folder.string() + "' -name '*.musicxml' -print0 | xargs -0 -n 1 -P " +
                std::to_string(cores()) + " '" MORVANE_SCORE "' --summary") < 0) {
            state.SkipWithError("xargs failed");
            break;
        }
    state.counters["files"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CorpusProcessPerFile)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
