// The text services: numbers to decimal text and back, and equality.
#include "ui/text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// Whole numbers come out as plain decimal digits with a sign only when negative.
TEST(ToText, Integers) {
    EXPECT_EQ(ui::to_text(0), "0");
    EXPECT_EQ(ui::to_text(7), "7");
    EXPECT_EQ(ui::to_text(36), "36");
    EXPECT_EQ(ui::to_text(-12), "-12");
}

// Reals: at most 13 significant digits, no trailing zeros, no point for whole numbers.
TEST(ToText, Reals) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {10.0 - 1.0, "9"},
        {1.0 - 1.0, "0"},
        {-1.0, "-1"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {2.25, "2.25"},
        {1.0 / 3.0, "0.3333333333333"},
        {2.0 / 3.0, "0.6666666666667"},
        {123456.0, "123456"},
        {0.1, "0.1"},
        {1234567890123.5, "1234567890124"},  // a tie at the 14th digit: to the even digit
        {1234567890122.5, "1234567890122"},
        {99999999999999.0, "1e+14"},
        {1e100, "1e+100"},
        {DBL_MAX, "1.797693134862e+308"},
        {-5e-324, "-4.940656458412e-324"},  // the smallest subnormal
        {HUGE_VAL, "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::to_text(c.value), c.text) << c.value;
}

// A locale that writes a decimal comma, by the name the C runtime knows it.
#if defined(_WIN32)
constexpr const char* decimal_comma_locale = "German_Germany.1252";
#else
constexpr const char* decimal_comma_locale = "de_DE.UTF-8";
#endif

// Under a locale that writes a decimal comma (as a desktop's Qt sets it up for the user),
// numbers still come out and go back in with a decimal point.
TEST(ToText, IndependentOfTheLocale) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the browser's C library has no locale with a decimal comma";
#endif
    ASSERT_NE(std::setlocale(LC_ALL, decimal_comma_locale), nullptr)
        << "the test's locale is missing";
    char c_formatted[8];
    std::snprintf(c_formatted, sizeof c_formatted, "%.1f", 0.5);
    EXPECT_STREQ(c_formatted, "0,5") << "the locale writes a decimal comma";
    EXPECT_EQ(ui::to_text(0.5), "0.5");
    EXPECT_EQ(ui::to_text(-2.25), "-2.25");
    EXPECT_EQ(ui::to_number("0.5"), 0.5);
    EXPECT_EQ(ui::to_number(ui::to_text(1.0 / 3.0)), 0.3333333333333);
#if !defined(_WIN32)
    // The C library's conversions too, which the locale would otherwise change.
    EXPECT_EQ(ui::detail::to_text_c_library(-2.25), "-2.25");
    EXPECT_EQ(ui::detail::to_number_c_library("0.5"), 0.5);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), decimal_comma_locale) << "left as it was";
#endif
    std::setlocale(LC_ALL, "C");
}

// The number at the start of the text, after leading white space; none gives 0.
TEST(ToNumber, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"10", 10},
        {"", 0},
        {"0", 0},
        {"-1", -1},
        {"  7", 7},
        {"\t\r\n 3", 3},
        {"+2", 2},
        {"12abc", 12},
        {"4.5x", 4.5},
        {"abc", 0},
        {"-", 0},
        {"0x1A", 0},
        {"inf", 0},
        {"nan", 0},
        {"1e3", 1},
        {" - 5", 0},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-.25", -0.25},
        {"0.1", 0.1},
        {"0.30000000000000004", 0.30000000000000004},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::to_number(c.text), c.value) << '"' << c.text << '"';
}

// Past the largest double a number reads as infinity, below the smallest as 0.
TEST(ToNumber, OutOfRange) {
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(ui::to_number(huge), HUGE_VAL);
    EXPECT_EQ(ui::to_number("-" + huge + ".5"), -HUGE_VAL);
    EXPECT_EQ(ui::to_number(tiny), 0.0);
    EXPECT_EQ(ui::to_number("0." + std::string(323, '0') + "5"), 5e-324);
}

#if STF_FLOAT_CHARCONV && !defined(_WIN32)
// The C library's conversions, which replace to_chars and from_chars where the C++ library
// lacks them (the browser build), give the same texts and numbers for doubles of every
// magnitude and for long runs of digits.
TEST(ToText, TheCLibraryAgrees) {
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value)) continue;
        const ui::Text text = ui::to_text(value);
        ASSERT_EQ(ui::detail::to_text_c_library(value), text) << bits;
        ASSERT_EQ(ui::detail::to_number_c_library(text), ui::to_number(text)) << text;
    }
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<std::size_t> length(1, 40);
    for (int i = 0; i < 20000; ++i) {
        std::string text(length(random), '0');
        for (char& c : text) c = static_cast<char>(digit(random));
        text.insert(std::uniform_int_distribution<std::size_t>(0, text.size())(random), 1, '.');
        ASSERT_EQ(ui::detail::to_number_c_library(text), ui::to_number(text)) << text;
    }
}
#endif

// Counting down through the services reaches "0" and goes on into negative numbers.
TEST(ToNumber, CountdownRoundTrip) {
    std::string caption = "10";
    for (int expected = 9; expected >= -3; --expected) {
        caption = ui::to_text(ui::to_number(caption) - 1.0);
        EXPECT_EQ(caption, ui::to_text(expected));
    }
}

}  // namespace
