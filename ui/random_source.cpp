// xoshiro256** generator, initialised through splitmix64.
#include "ui/random_source.h"

#include <utility>

namespace ui {
namespace {

// Generates integers from a state filled from a clock value and a reseed count. splitmix64 spreads
// that single seed over state_, next() steps the state and between() maps a draw to a range. The
// constructor seeds with clock value 0, so the real time plays a part only after a call to
// reseed_from_clock.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    // k must lie from 1 to 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

}  // namespace

ClockRandom::ClockRandom() {
    reseed_from_clock(0);
}

void ClockRandom::reseed_from_clock(std::int64_t clock_ms) {
    // The reseed count is mixed in so that two reseeds within one millisecond differ.
    std::uint64_t x = static_cast<std::uint64_t>(clock_ms) ^ (++reseeds_ * 0xD1B54A32D192ED03ull);
    // Each call advances x, so the words differ.
    for (auto& word : state_) word = splitmix64(x);
}

std::uint64_t ClockRandom::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes below.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int ClockRandom::between(int low, int high) {
    // Bounds may come in either order, and both are included.
    if (low > high) std::swap(low, high);
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    // For 1 to 6 the span is 6 and the top 4 of the 2^64 values are drawn again, leaving a
    // multiple of 6.
    std::uint64_t r = next();
    while (r >= limit) r = next();
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(r % span));
}

}  // namespace ui
