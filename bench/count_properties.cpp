// count_properties CASE N: makes N calls of one benchmark case, for counting
// instructions with callgrind. The point sets are built in full whatever the
// case, so the count of a case minus that of "empty" is the cost of N calls.
#include "property_points.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr, "usage: count_properties CASE N\ncases:");
    for (const auto& c : property_points::cases()) std::fprintf(stderr, " %s", c.name);
    std::fprintf(stderr, "\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const property_points::Case* chosen = nullptr;
    for (const auto& c : property_points::cases())
        if (std::strcmp(c.name, argv[1]) == 0) chosen = &c;
    char* end = nullptr;
    const long n = std::strtol(argv[2], &end, 10);
    if (!chosen || *end != '\0' || n < 0) return usage();

    const property_points::PointSets sets = property_points::makePointSets();
    volatile double sink = 0;
    for (long i = 0; i < n; ++i) sink = chosen->call(sets, std::size_t(i));
    std::printf("%s %ld calls, last %.17g\n", chosen->name, n, double(sink));
    return 0;
}
