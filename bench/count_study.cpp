// count_study CASE N: N whole studies of one case, for
//   valgrind --tool=callgrind bench/count_study CASE N
// CASE is scheme1 … scheme9, or empty (the set-up alone, to subtract).
#include "StudyCases.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: count_study CASE N   (CASE: empty, scheme1 … scheme9)\n");
        return 64;
    }
    const long n = std::strtol(argv[2], nullptr, 10);
    const bench::StudyCase* chosen = nullptr;
    for (const auto& c : bench::kStudyCases)
        if (std::strcmp(argv[1], c.name) == 0) chosen = &c;
    const bool empty = std::strcmp(argv[1], "empty") == 0;
    if (!chosen && !empty) {
        std::fprintf(stderr, "count_study: unknown case %s\n", argv[1]);
        return 64;
    }
    const study::StudyInput in = bench::studyInput(chosen ? *chosen : bench::kStudyCases[0]);
    study::StudyResult result;
    study::StudyObserver quiet;
    double sum = 0;
    for (long k = 0; k < n && chosen; ++k) {
        study::runStudy(in, ",", result, quiet);
        sum += result.KPDt[1].value_or(0.0);
    }
    std::printf("%.17g\n", sum);
    return 0;
}
