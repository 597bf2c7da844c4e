// The one random source of the program: reseeded once from the clock, then serving
// the preface decision, every deal and every question.
#pragma once

#include <cstdint>

namespace ui {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Starts a new sequence from the clock reading; two calls in one millisecond still differ.
    virtual void reseed_from_clock(std::int64_t clock_ms) = 0;
    // A whole number from low to high, both included; equal bounds give that value.
    virtual int between(int low, int high) = 0;
};

// xoshiro256** with unbiased bounded draws.
class ClockRandom final : public RandomSource {
  public:
    ClockRandom();
    void reseed_from_clock(std::int64_t clock_ms) override;
    int between(int low, int high) override;

  private:
    std::uint64_t next();
    std::uint64_t state_[4];
    std::uint64_t reseeds_ = 0;
};

}  // namespace ui
