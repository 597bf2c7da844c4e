// A small pseudo-random generator with a fixed starting state, so every run of the tool draws
// the same brush texture and writes identical files.
#pragma once

#include <cstdint>

class FixedRandom {
  public:
    explicit FixedRandom(std::uint64_t state) : state_(state) {}

    // Next value of the SplitMix64 sequence.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // Uniform in [low, high).
    double uniform(double low, double high) {
        const double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
        return low + (high - low) * unit;
    }

  private:
    std::uint64_t state_;
};
