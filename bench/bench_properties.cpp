// Wall-clock time per call of the property functions, one benchmark per case
// of property_points.h, each cycling over its fixed point set.
#include "property_points.h"

#include <benchmark/benchmark.h>

namespace {

const property_points::PointSets& sets() {
    static const property_points::PointSets s = property_points::makePointSets();
    return s;
}

void runCase(benchmark::State& state, property_points::CaseFn call) {
    const property_points::PointSets& s = sets();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(call(s, i++));
    state.SetItemsProcessed(state.iterations());
}

const bool registered = [] {
    for (const auto& c : property_points::cases())
        if (std::string(c.name) != "empty") benchmark::RegisterBenchmark(c.name, runCase, c.call);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
