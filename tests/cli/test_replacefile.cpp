// The one file writer of the programs, case by case: a temporary name nobody can plant, links
// followed, devices and FIFOs written in place, modes and owners kept, read-only files
// refused, full disks and failed producers leaving the old file, and a kill leaving no
// temporary behind.
#include "cli/replacefile.h"
#include "runprogram.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

mode_t modeOf(const std::string &path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

TEST(ReplaceFile, TheTemporaryNameCannotBePlanted)
{
    const TestFolder folder("replace-planted");
    const std::string out = folder.file("out.musicxml"), victim = folder.file("victim");
    writeText(victim, "precious");
    // The name the old writer used, planted as a link to another file.
    const std::string planted = folder.file(".out.musicxml." + std::to_string(::getpid()) + ".tmp");
    fs::create_symlink(victim, planted);
    std::vector<std::string> seen;
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(replaceFile(out,
                              [&](const WriteBytes &write) {
                                  for (const std::string &name : folder.entries())
                                      if (name.starts_with(".out.musicxml.") &&
                                          name != fs::path(planted).filename())
                                          seen.push_back(name);
                                  write("new");
                                  return std::string();
                              }),
                  "");
    EXPECT_EQ(slurp(victim), "precious");
    EXPECT_EQ(slurp(out), "new");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]) << "each run draws a name of its own";
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{fs::path(planted).filename(), "out.musicxml", "victim"}));
}

TEST(ReplaceFile, LinksAreFollowedToTheirTargetAndStay)
{
    const TestFolder folder("replace-links");
    fs::create_directories(folder.path / "sub");
    const std::string target = folder.file("sub/target.txt");
    writeText(target, "old");
    const std::string link = folder.file("link.txt"), chain = folder.file("chain.txt");
    fs::create_symlink("sub/target.txt", link); // relative to the link's folder
    fs::create_symlink("link.txt", chain);
    EXPECT_EQ(replaceFile(chain, "new"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_EQ(slurp(target), "new");
    // A dangling link makes the file it names.
    const std::string dangling = folder.file("dangling.txt");
    fs::create_symlink("sub/made.txt", dangling);
    EXPECT_EQ(replaceFile(dangling, "made"), "");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(slurp(folder.file("sub/made.txt")), "made");
    // A loop of links is refused.
    fs::create_symlink("loop-b", folder.file("loop-a"));
    fs::create_symlink("loop-a", folder.file("loop-b"));
    EXPECT_EQ(replaceFile(folder.file("loop-a"), "x"), std::strerror(ELOOP));
}

TEST(ReplaceFile, DevicesAndFifosAreWrittenInPlace)
{
    EXPECT_EQ(replaceFile("/dev/null", "into nothing"), "");
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    EXPECT_EQ(replaceFile("/dev/full", "x"), std::strerror(ENOSPC));

    const TestFolder folder("replace-fifo");
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads it: refused at once, not waited on.
    EXPECT_EQ(replaceFile(fifo, "x"), "no process reads the FIFO");
    // A reader gets the bytes, and the FIFO stays one. It is open before the write starts.
    const int in = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(in, 0);
    ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
    std::string got;
    const std::string sent = "through the pipe";
    std::thread reader([&] {
        // Until the bytes have come: a FIFO read before its writer has opened it reads an end
        // of file at once, and a loaded machine may run this before the write; a minute at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        char buffer[64];
        while (got.size() < sent.size() && std::chrono::steady_clock::now() < until) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, std::size_t(n));
            else
                std::this_thread::yield();
        }
    });
    const std::string result = replaceFile(fifo, sent);
    reader.join();
    ::close(in);
    EXPECT_EQ(result, "");
    EXPECT_EQ(got, sent);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(ReplaceFile, ModesAndOwnersAreKept)
{
    const TestFolder folder("replace-modes");
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        const std::string file = folder.file("mode" + std::to_string(mode));
        writeText(file, "old");
        ::chmod(file.c_str(), mode);
        EXPECT_EQ(replaceFile(file, "new"), "");
        EXPECT_EQ(modeOf(file), mode);
        EXPECT_EQ(slurp(file), "new");
    }
    const mode_t mask = ::umask(027);
    EXPECT_EQ(replaceFile(folder.file("fresh"), "new"), "");
    ::umask(mask);
    EXPECT_EQ(modeOf(folder.file("fresh")), 0640u);
    if (::geteuid() == 0) {
        // Root writing another user's file leaves it theirs.
        const std::string theirs = folder.file("theirs");
        writeText(theirs, "old");
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
        EXPECT_EQ(replaceFile(theirs, "new"), "");
        struct stat status {};
        ::stat(theirs.c_str(), &status);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
}

TEST(ReplaceFile, AReadOnlyFileIsRefusedEvenForRoot)
{
    const TestFolder folder("replace-readonly");
    const std::string file = folder.file("kept.txt");
    writeText(file, "old");
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(replaceFile(file, "new"), std::strerror(EACCES));
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept.txt"});
    EXPECT_EQ(replaceFile(folder.path.string(), "x"), std::strerror(EISDIR));
}

TEST(ReplaceFile, AFailureLeavesTheOldFileAndNoTemporary)
{
    const TestFolder folder("replace-failure");
    const std::string file = folder.file("kept.txt");
    writeText(file, "old");
    // The producer gives up half way.
    EXPECT_EQ(replaceFile(file,
                          [](const WriteBytes &write) {
                              write("half");
                              return std::string("the score would be too large");
                          }),
              "the score would be too large");
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept.txt"});
    // A name as long as a name may be: the temporary one is cut to fit.
    const std::string longName = folder.file(std::string(249, 'n'));
    EXPECT_EQ(replaceFile(longName, "long"), "");
    EXPECT_EQ(slurp(longName), "long");
    EXPECT_EQ(replaceFile(folder.file("missing/x"), "x"), std::strerror(ENOENT));
}

// A real full disk: a small tmpfs, where the test may mount one (as root, with the right).
TEST(ReplaceFile, AFullDiskLeavesTheOldFile)
{
    TestFolder folder("replace-full");
    folder.mounted = ::mount("tmpfs", folder.path.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!folder.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    const std::string file = folder.file("kept.txt");
    writeText(file, "old");
    EXPECT_EQ(replaceFile(file, std::string(1 << 20, 'x')), std::strerror(ENOSPC));
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept.txt"});
}

// A writer ended by SIGTERM or SIGINT while it writes leaves the old file and no temporary;
// the child stops in the middle of its content until the test has sent the signal.
TEST(ReplaceFile, AKillLeavesNoTemporary)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        const TestFolder folder("replace-kill" + std::to_string(signal));
        const std::string file = folder.file("kept.txt");
        writeText(file, "old");
        int ready[2], hold[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            replaceFile(file, [&](const WriteBytes &write) {
                write(std::string(1 << 16, 'x'));
                ::write(ready[1], "r", 1);
                char byte;
                ::read(hold[0], &byte, 1); // never comes: the signal ends the wait
                return std::string();
            });
            ::_exit(0);
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        EXPECT_EQ(folder.entries().size(), 2u) << "the temporary file is there while it writes";
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept.txt"});
        EXPECT_EQ(slurp(file), "old");
        for (int fd : {ready[0], ready[1], hold[0], hold[1]})
            ::close(fd);
    }
}

TEST(ReplaceFile, SameFileSeesThroughLinks)
{
    const TestFolder folder("replace-same");
    const std::string file = folder.file("score.mid"), link = folder.file("link.mid"),
                      hard = folder.file("hard.mid"), other = folder.file("other.mid");
    writeText(file, "x");
    writeText(other, "x");
    fs::create_symlink("score.mid", link);
    fs::create_hard_link(file, hard);
    EXPECT_TRUE(sameFile(file, link));
    EXPECT_TRUE(sameFile(hard, file));
    EXPECT_FALSE(sameFile(file, other));
    EXPECT_FALSE(sameFile(file, folder.file("missing")));
}

} // namespace
