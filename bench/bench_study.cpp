// Wall time of one whole study (15 variants) per scheme, through runStudy as
// the window calls it, and of the table texts the window then writes.
#include "StudyCases.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// The first study runs outside the timed loop: a refused study would return early and its short
// time would pass for a real one, so the benchmark stops instead. The same result object is then
// reused by each iteration.
void runCase(benchmark::State& state, const bench::StudyCase& c) {
    const study::StudyInput in = bench::studyInput(c);
    study::StudyResult result;
    study::StudyObserver quiet;
    if (study::runStudy(in, ",", result, quiet).rejection)
        throw std::logic_error(std::string(c.name) + ": the default study is refused");
    for (auto _ : state) {
        auto outcome = study::runStudy(in, ",", result, quiet);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(result);
    }
}

void cellTexts(benchmark::State& state) {
    study::StudyResult result;
    study::runStudy(study::StudyInput{}, ",", result);
    // One iteration writes the whole table, kTableVariants times kResultColumns texts, with
    // variants and columns counted from 1.
    for (auto _ : state)
        for (int v = 1; v <= study::kTableVariants; ++v)
            for (int c = 1; c <= study::kResultColumns; ++c)
                benchmark::DoNotOptimize(study::cellText(result, c, v, ","));
}

// Runs during static initialisation, so the cases are registered before main looks for them.
// Capturing c by reference is sound because kStudyCases lives as long as the program.
[[maybe_unused]] const bool registered = [] {
    for (const auto& c : bench::kStudyCases)
        benchmark::RegisterBenchmark((std::string("BM_Study/") + c.name).c_str(),
                                     [&c](benchmark::State& s) { runCase(s, c); })
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_StudyTableTexts", cellTexts)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
