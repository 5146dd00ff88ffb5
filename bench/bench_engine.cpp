// Prime form and set-class name of every pitch-class set.
#include "catalogue.h"
#include "settext.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<std::string> allSets()
{
    std::vector<std::string> sets;
    for (int mask = 1; mask < 4096; ++mask) {
        std::string text;
        for (int pc = 11; pc >= 0; --pc)
            if (mask & (1 << pc))
                text += ' ' + std::to_string(pc);
        sets.push_back(text);
    }
    return sets;
}

void PrimeFormAndNameOfAllSets(benchmark::State &state)
{
    const auto sets = allSets();
    DecimalNoteList list;
    std::uint8_t count = 0;
    for (auto _ : state) {
        for (const auto &set : sets) {
            ParseSetText(set, list, count);
            list.PrimeForm();
            const std::string prime = FormatSetText(list);
            const auto n = list.GetCount();
            std::string name;
            if (n >= 3 && n <= 9)
                name = SetClassName(prime, static_cast<std::uint8_t>(n));
            benchmark::DoNotOptimize(name);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(sets.size()));
}
BENCHMARK(PrimeFormAndNameOfAllSets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
