// The one boundary every public decoder runs through, and the errors' names and messages.
#include "ui/image/decoded.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/image/parse_error.h"

namespace {

using ui::DecodeError;
using ui::ParseError;

using Values = std::vector<int>;

// A reader's value comes through untouched; a ParseError empties it and leaves its kind
// and message, the detail after the description; running out of memory is out_of_memory.
TEST(Guarded, TurnsWhatTheReaderRaisesIntoAnEmptyResult) {
    const ui::Decoded<Values> read = ui::guarded([] { return Values{1, 2, 3}; });
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.value, (Values{1, 2, 3}));
    EXPECT_EQ(read.message, "");

    const ui::Decoded<Values> damaged = ui::guarded(
        []() -> Values { throw ParseError(DecodeError::damaged_png, "IHDR: CRC error"); });
    EXPECT_FALSE(damaged.ok());
    EXPECT_TRUE(damaged.value.empty());
    EXPECT_EQ(damaged.error, DecodeError::damaged_png);
    EXPECT_EQ(damaged.message,
              std::string(ui::describe(DecodeError::damaged_png)) + ": IHDR: CRC error");

    const ui::Decoded<Values> plain =
        ui::guarded([]() -> Values { throw ParseError(DecodeError::truncated); });
    EXPECT_EQ(plain.error, DecodeError::truncated);
    EXPECT_EQ(plain.message, ui::describe(DecodeError::truncated));

    const ui::Decoded<Values> starved = ui::guarded([]() -> Values { throw std::bad_alloc(); });
    EXPECT_TRUE(starved.value.empty());
    EXPECT_EQ(starved.error, DecodeError::out_of_memory);
}

// What is not a decoding failure is not hidden: other exceptions pass the boundary.
TEST(Guarded, LetsOtherExceptionsPass) {
    EXPECT_THROW(ui::guarded([]() -> Values { throw std::logic_error("a fault of ours"); }),
                 std::logic_error);
}

// Every error has its own name and a description, so that tables and manifests can name
// it and people can read it.
TEST(DecodeErrors, EachHasItsOwnNameAndDescription) {
    std::set<std::string> names;
    for (int i = 0; i <= static_cast<int>(DecodeError::out_of_memory); ++i) {
        const auto error = static_cast<DecodeError>(i);
        const std::string name(ui::error_name(error));
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_NE(name, "unknown") << i;
        EXPECT_FALSE(ui::describe(error).empty()) << name;
    }
    EXPECT_EQ(ui::error_name(DecodeError::none), "none");
    EXPECT_EQ(ui::error_name(DecodeError::bad_lzw_data), "bad_lzw_data");
}

}  // namespace
