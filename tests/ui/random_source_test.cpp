// The random source: inclusive bounds, every value reachable, distinct after reseeding.
#include "ui/random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Equal bounds give that value; reversed bounds still give a value between them.
TEST(ClockRandom, Bounds) {
    ui::ClockRandom r;
    r.reseed_from_clock(42);
    EXPECT_EQ(r.between(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.between(1, 9);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 9);
        const int w = r.between(9, 1);
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 9);
    }
}

// The full range of int is drawn across, not folded onto a part of it: draws fall in its
// lowest and its highest quarter alike.
TEST(ClockRandom, FullRangeSpreadsAcrossIt) {
    ui::ClockRandom r;
    r.reseed_from_clock(99);
    int lowest_quarter = 0;
    int highest_quarter = 0;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.between(INT_MIN, INT_MAX);
        lowest_quarter += v < INT_MIN / 2;
        highest_quarter += v > INT_MAX / 2;
    }
    EXPECT_GT(lowest_quarter, 150);
    EXPECT_GT(highest_quarter, 150);
}

// random(1, 36) produces every value from 1 to 36, both bounds included.
TEST(ClockRandom, EveryValueReachable) {
    ui::ClockRandom r;
    r.reseed_from_clock(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(r.between(1, 36));
    EXPECT_EQ(seen.size(), 36u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 36);
}

// Two reseeds from the same millisecond still give different sequences.
TEST(ClockRandom, ReseedsInOneMillisecondDiffer) {
    ui::ClockRandom r;
    auto draw = [&] {
        std::vector<int> v;
        for (int i = 0; i < 16; ++i) v.push_back(r.between(1, 1000000));
        return v;
    };
    r.reseed_from_clock(123456);
    const auto first = draw();
    r.reseed_from_clock(123456);
    EXPECT_NE(first, draw());
}

}  // namespace
