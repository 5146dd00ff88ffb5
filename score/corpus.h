// Many scores at once: the score files a list of files and folders names, and an ordered
// parallel map that reads them on several threads and hands the results on in the order the
// files were named, however many threads there are. Standard C++ only.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The extensions a folder's score files have (compared without regard to case).
inline constexpr const char *ScoreExtensions[] = {".musicxml", ".xml", ".mxl", ".mid", ".midi"};

struct CorpusEntry {
    std::string path;  // as named, or the folder as named joined with the file's path in it
    std::string error; // why a name given cannot be read ("no such file or folder"), or empty
};

// The files named: a file as it is (whatever its name), a folder as the score files under it
// (by ScoreExtensions, hidden files and folders left out, links to folders not followed), sorted
// by path; a folder without score files, or a name that is neither, as an entry with its error.
std::vector<CorpusEntry> CorpusFiles(const std::vector<std::string> &names);

// Calls work(i) for i = 0..count-1 on up to jobs threads, and deliver(i, result) on the calling
// thread in order of i. At most 2 * jobs results wait at once, so memory stays flat in count.
// deliver returning false stops the run (work already started finishes, nothing more starts).
template <typename Result>
void OrderedParallel(std::size_t count, int jobs, const std::function<Result(std::size_t)> &work,
                     const std::function<bool(std::size_t, Result &)> &deliver)
{
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            Result result = work(i);
            if (!deliver(i, result))
                return;
        }
        return;
    }
    const std::size_t window = 2 * static_cast<std::size_t>(jobs);
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::optional<Result>> waiting; // results of delivered .. delivered + size
    std::size_t delivered = 0, started = 0;
    bool stop = false;
    auto worker = [&] {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock,
                         [&] { return stop || started >= count || started < delivered + window; });
            if (stop || started >= count)
                return;
            const std::size_t i = started++;
            lock.unlock();
            Result result = work(i);
            lock.lock();
            const std::size_t slot = i - delivered;
            if (waiting.size() <= slot)
                waiting.resize(slot + 1);
            waiting[slot] = std::move(result);
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(jobs), count);
    for (std::size_t t = 0; t < workers; ++t)
        threads.emplace_back(worker);
    {
        std::unique_lock lock(mutex);
        while (delivered < count && !stop) {
            changed.wait(lock, [&] { return !waiting.empty() && waiting.front().has_value(); });
            Result result = std::move(*waiting.front());
            waiting.pop_front();
            ++delivered;
            changed.notify_all();
            lock.unlock();
            const bool more = deliver(delivered - 1, result);
            lock.lock();
            if (!more) {
                stop = true;
                changed.notify_all();
            }
        }
    }
    for (std::thread &thread : threads)
        thread.join();
}
