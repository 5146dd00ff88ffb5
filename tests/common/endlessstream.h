// A batch program fed an endless stream through a pipe: a line of 64 MiB, which it must pass
// over without holding it, then many lines, while its memory is watched.
#pragma once

#include "childprocess.h"
#include "runprogram.h"

#include <algorithm>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
inline constexpr long StreamedLines = 10'000;
// AddressSanitizer keeps freed memory in quarantine, 256 MiB of it by default.
inline constexpr long MemoryBoundKib = 512 * 1024;
#else
inline constexpr long StreamedLines = 100'000;
inline constexpr long MemoryBoundKib = 48 * 1024;
#endif

struct StreamOutcome {
    int status;
    long peakKib; // the largest resident size seen while it ran
    std::string errors;
};

// Runs program with args reading standard input, fed 64 MiB of filler in one line, then count
// lines alternating odd and even (each ending in a newline); standard error goes to errorFile.
inline StreamOutcome RunEndlessStream(const std::string &program,
                                      const std::vector<std::string> &args, char filler,
                                      const std::string &odd, const std::string &even, long count,
                                      const std::string &errorFile)
{
    ChildProcess child(program, args, {.pipeInput = true, .errorFile = errorFile});
    constexpr long LongLineChunks = 1024;
    Feeder feeder(
        child,
        [&](long n) {
            if (n <= LongLineChunks)
                return std::string(64 * 1024, filler);
            return std::string(n == LongLineChunks + 1 ? "\n" : "") + (n % 2 ? odd : even);
        },
        LongLineChunks + count);
    long peakKib = 0;
    while (!child.endsWithin(std::chrono::milliseconds(20)))
        peakKib = std::max(peakKib, child.residentKib());
    feeder.join();
    return {child.wait(), peakKib, slurp(errorFile)};
}
