// A random source for tests: returns scripted values first, then a fixed pseudo-random
// sequence, so every run draws the same numbers.
#pragma once

#include <deque>
#include <stdexcept>

#include "ui/random_source.h"

namespace testing_support {

class ScriptedRandom : public ui::RandomSource {
  public:
    // `stream` picks the fixed sequence that follows the scripted values.
    explicit ScriptedRandom(std::int64_t stream = 0) { fallback_.reseed_from_clock(stream); }

    std::deque<int> script;
    int reseeds = 0;

    void reseed_from_clock(std::int64_t) override { ++reseeds; }
    int between(int low, int high) override {
        if (script.empty()) return fallback_.between(low, high);
        const int v = script.front();
        script.pop_front();
        if (v < low || v > high) throw std::logic_error("scripted value out of range");
        return v;
    }

  private:
    ui::ClockRandom fallback_;  // never reseeded from the real clock: the same sequence every run
};

}  // namespace testing_support
