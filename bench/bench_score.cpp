// Reading a score and cutting it into attacks, and annotating it: a generated MusicXML score of
// 1 MB, laid out as notation programs write it (four parts, chords, ties, a second voice).
// Besides the time, the counter peak_per_byte is the most heap the work held at once over the
// file's size. Targets: the annotation of 1 MB in under 100 ms, its peak under 10 times the file.
// And a quartet movement of 10 MB (some 25,000 notes) read and cut into sonorities beside a bare
// pugixml parse of the same bytes: the reading within 1.2 times the parse.
#include "score/readers.h"
#include "score/segmentfields.h"
#include "score/segments.h"
#include "scoregen.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> heldBytes{0}, peakBytes{0};

void *counted(void *block)
{
    if (block) {
        const std::size_t now = heldBytes += malloc_usable_size(block);
        std::size_t peak = peakBytes.load();
        while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
        }
    }
    return block;
}

void *countedMalloc(std::size_t size)
{
    return counted(std::malloc(size));
}

void countedFree(void *block)
{
    if (block) {
        heldBytes -= malloc_usable_size(block);
        std::free(block);
    }
}

void BM_ReadMusicXmlAndSegmentByAttack(benchmark::State &state)
{
    const std::string xml = scoregen::fourParts(static_cast<std::size_t>(state.range(0)) << 10);
    pugi::set_memory_management_functions(countedMalloc, countedFree);
    std::size_t segments = 0, notes = 0, peak = 0;
    for (auto _ : state) {
        const std::size_t before = heldBytes;
        peakBytes = before;
        const ScoreReading reading = ReadMusicXml(xml);
        if (!reading.score) {
            state.SkipWithError(reading.error.c_str());
            break;
        }
        const std::vector<Segment> attacks = SegmentScore(*reading.score, SegmentBy::Attack);
        segments = attacks.size();
        notes = reading.score->notes.size();
        peak = std::max(peak, peakBytes - before);
        benchmark::DoNotOptimize(attacks.data());
    }
    state.counters["file_bytes"] = static_cast<double>(xml.size());
    state.counters["notes"] = static_cast<double>(notes);
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(xml.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadMusicXmlAndSegmentByAttack)->Arg(1024)->Unit(benchmark::kMillisecond);

// --annotate's work once the score is read: the labels of every attack written into the text.
void BM_AnnotateMusicXml(benchmark::State &state)
{
    const std::string xml = scoregen::fourParts(static_cast<std::size_t>(state.range(0)) << 10);
    pugi::set_memory_management_functions(countedMalloc, countedFree);
    const ScoreReading reading = ReadMusicXml(xml);
    if (!reading.score) {
        state.SkipWithError(reading.error.c_str());
        return;
    }
    SegmentCards cards;
    const auto labels = SegmentLabels(SegmentScore(*reading.score, SegmentBy::Attack), cards);
    std::size_t peak = 0, written = 0;
    for (auto _ : state) {
        const std::size_t before = heldBytes;
        peakBytes = before;
        // As --annotate writes it: into a file as it is made (here, counted and dropped).
        std::string error;
        written = 0;
        if (!WriteAnnotatedMusicXml(
                xml, *reading.score, labels,
                [&written](std::string_view bytes) {
                    written += bytes.size();
                    return true;
                },
                error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        peak = std::max(peak, peakBytes - before);
    }
    state.counters["file_bytes"] = static_cast<double>(xml.size());
    state.counters["labels"] = static_cast<double>(labels.size());
    state.counters["written_bytes"] = static_cast<double>(written);
    state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(xml.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_AnnotateMusicXml)->Arg(1024)->Unit(benchmark::kMillisecond);

const std::string &quartet()
{
    static const std::string xml = scoregen::quartetMovement(10u << 20);
    return xml;
}

// What the reading is held to: pugixml's own parse of the bytes, into its tree, nothing read.
void BM_PugixmlParseQuartet(benchmark::State &state)
{
    const std::string &xml = quartet();
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
        if (!result) {
            state.SkipWithError(result.description());
            break;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.counters["file_bytes"] = static_cast<double>(xml.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PugixmlParseQuartet)->Unit(benchmark::kMillisecond);

void BM_ReadQuartetAndSegmentBySonority(benchmark::State &state)
{
    const std::string &xml = quartet();
    std::size_t notes = 0, segments = 0;
    for (auto _ : state) {
        const ScoreReading reading = ReadMusicXml(xml);
        if (!reading.score) {
            state.SkipWithError(reading.error.c_str());
            break;
        }
        const std::vector<Segment> sonorities = SegmentScore(*reading.score, SegmentBy::Sonority);
        notes = reading.score->notes.size();
        segments = sonorities.size();
        benchmark::DoNotOptimize(sonorities.data());
    }
    state.counters["file_bytes"] = static_cast<double>(xml.size());
    state.counters["notes"] = static_cast<double>(notes);
    state.counters["segments"] = static_cast<double>(segments);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadQuartetAndSegmentBySonority)->Unit(benchmark::kMillisecond);

} // namespace

// Every allocation is counted, so that the peak is the reader's whole working memory.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void *operator new(std::size_t size)
{
    if (void *block = countedMalloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
void operator delete(void *block) noexcept
{
    countedFree(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    countedFree(block);
}

BENCHMARK_MAIN();
