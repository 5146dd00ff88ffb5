// A program of the build started as a child process under the test's control: its standard
// input a pipe or a file, a file-size limit, its memory read while it runs.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class ChildProcess {
public:
    struct Options {
        // Standard input: a pipe the test writes to (inputPipe()), else this file.
        bool pipeInput = false;
        std::string inputFile = "/dev/null";
        // Standard output: a pipe the test reads lines from (lineOfOutput()), else discarded.
        bool pipeOutput = false;
        // Where standard error goes.
        std::string errorFile = "/dev/null";
        // RLIMIT_FSIZE for the child, with SIGXFSZ ignored so that a write fails with EFBIG.
        std::optional<rlim_t> fileSizeLimit = std::nullopt;
    };

    ChildProcess(const std::string &program, const std::vector<std::string> &args,
                 const Options &options)
    {
        int input[2] = {-1, -1};
        if (options.pipeInput && ::pipe2(input, O_CLOEXEC) != 0)
            return;
        int outputPipe[2] = {-1, -1};
        if (options.pipeOutput && ::pipe2(outputPipe, O_CLOEXEC) != 0)
            return;
        const int output =
            options.pipeOutput ? outputPipe[1] : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const int error =
            ::open(options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::vector<std::string> argvStrings{program};
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (auto &arg : argvStrings)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            const int in =
                options.pipeInput ? input[0] : ::open(options.inputFile.c_str(), O_RDONLY);
            ::dup2(in, 0);
            ::dup2(output, 1);
            ::dup2(error, 2);
            if (options.fileSizeLimit) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(output);
        ::close(error);
        if (options.pipeInput) {
            ::close(input[0]);
            m_input = input[1];
        }
        if (options.pipeOutput)
            m_output = outputPipe[0];
    }
    ~ChildProcess()
    {
        closeInput();
        if (m_output >= 0)
            ::close(m_output);
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    int inputPipe() const { return m_input; }
    // Not to be called while another thread writes to inputPipe().
    void closeInput()
    {
        if (m_input >= 0)
            ::close(m_input);
        m_input = -1;
    }
    pid_t pid() const { return m_pid; }
    // The next line of standard output with its line end, waiting for it as long as the child
    // keeps the pipe open (at most a minute between bytes); what came before the end otherwise.
    std::string lineOfOutput()
    {
        std::string line;
        char c = 0;
        pollfd ready{m_output, POLLIN, 0};
        while (::poll(&ready, 1, 60'000) == 1 && ::read(m_output, &c, 1) == 1) {
            line += c;
            if (c == '\n')
                break;
        }
        return line;
    }
    // Writes text to the input pipe, all of it unless the child stops reading.
    bool write(std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t written = ::write(m_input, text.data(), text.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return false;
            text.remove_prefix(std::size_t(written));
        }
        return true;
    }

    // The exit status, or -1 for a child ended by a signal.
    int wait()
    {
        if (!m_status) {
            int raw = 0;
            while (::waitpid(m_pid, &raw, 0) < 0 && errno == EINTR) {
            }
            m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        return *m_status;
    }
    // Whether the child has ended within timeout; its status is then wait()'s.
    bool endsWithin(std::chrono::milliseconds timeout)
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            int raw = 0;
            const pid_t ended = ::waitpid(m_pid, &raw, WNOHANG);
            if (ended == m_pid) {
                m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The child's resident memory now, from /proc, in KiB (0 once it has ended).
    long residentKib() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string field;
        while (status >> field)
            if (field == "VmRSS:") {
                long kib = 0;
                status >> kib;
                return kib;
            }
        return 0;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::optional<int> m_status;
};

// Writes lines to a child's standard input from a thread until it has written count of them
// (endless with 0) or the child stops reading, then closes it.
class Feeder {
public:
    Feeder(ChildProcess &child, std::function<std::string(long)> line, long count = 0)
        : m_thread([&child, line, count] {
              std::signal(SIGPIPE, SIG_IGN);
              std::string buffer;
              for (long n = 1; count == 0 || n <= count; ++n) {
                  buffer += line(n);
                  if (buffer.size() < (1 << 16) && n != count)
                      continue;
                  for (std::string_view left = buffer; !left.empty();) {
                      const ssize_t written = ::write(child.inputPipe(), left.data(), left.size());
                      if (written < 0) {
                          child.closeInput(); // the child has stopped reading
                          return;
                      }
                      left.remove_prefix(std::size_t(written));
                  }
                  buffer.clear();
              }
              child.closeInput();
          })
    {
    }
    void join() { m_thread.join(); }

private:
    std::thread m_thread;
};
