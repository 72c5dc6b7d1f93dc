// The random draws of the pick, behind an interface so tests can script them.
#pragma once

#include <cstdint>
#include <random>

namespace quiz {

class Random {
public:
    virtual ~Random() = default;
    // A whole number drawn uniformly from lo to hi, both included (lo <= hi).
    virtual int uniform(int lo, int hi) = 0;
};

// A Mersenne Twister seeded once, when made. Reseeding before every draw
// would tie consecutive draws to nearby clock readings; one seed from the
// system's entropy source gives independent draws for the program's life.
class EntropyRandom final : public Random {
public:
    EntropyRandom();                            // seeded from std::random_device
    explicit EntropyRandom(std::uint64_t seed);  // repeatable
    int uniform(int lo, int hi) override;

private:
    std::mt19937_64 engine_;
};

}  // namespace quiz
