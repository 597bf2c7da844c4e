// A short soak: twenty thousand random events keep every invariant of the game.
#include "soak.h"

#include <gtest/gtest.h>

namespace {

// Each stream is a different random player; all of them keep the game playable.
TEST(Soak, TwentyThousandEvents) {
    for (const std::int64_t stream : {1, 2, 3, 4}) {
        const soak::Result r = soak::run(stream, 5'000);
        EXPECT_TRUE(r.ok()) << "stream " << stream << ": " << r.failure;
        EXPECT_GT(r.turns_dealt, 10) << "stream " << stream;
        EXPECT_GT(r.verdicts_right + r.verdicts_wrong, 10) << "stream " << stream;
    }
}

}  // namespace
