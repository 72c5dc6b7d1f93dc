/*
 * Draws bounded integers from one Mersenne Twister, seeded by eight device words or a given
 * number.
 */
#include "Random.h"

#include <array>

namespace quiz {

namespace {
std::mt19937_64 seededFromEntropy() {
    std::random_device device;
    std::array<std::uint32_t, 8> words{};
    for (auto& w : words) w = device();
    std::seed_seq seq(words.begin(), words.end());
    return std::mt19937_64(seq);
}
}  // namespace

EntropyRandom::EntropyRandom() : engine_(seededFromEntropy()) {}

EntropyRandom::EntropyRandom(std::uint64_t seed) : engine_(seed) {}

int EntropyRandom::uniform(int lo, int hi) {
    // The distribution is rebuilt for each call's bounds; only engine_ persists.
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

}  // namespace quiz
