#pragma once

#include <cstdint>

namespace kerfline::improve {

// The improvement's own random numbers (splitmix64): the same seed gives the same numbers on
// every platform, and drawing them never disturbs the job's own generator.
class SearchRandom {
public:
    explicit SearchRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number below n (n >= 1).
    int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint64_t>(n)); }
    // True with the chance per_thousand / 1000.
    bool Chance(int per_thousand) { return Below(1000) < per_thousand; }

private:
    uint64_t state_;
};

} // namespace kerfline::improve
