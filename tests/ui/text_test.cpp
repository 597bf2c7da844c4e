// The text services: numbers to decimal text and back, and equality.
#include "ui/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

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
        {123456.0, "123456"},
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
    ASSERT_NE(std::setlocale(LC_ALL, decimal_comma_locale), nullptr)
        << "the test's locale is missing";
    char c_formatted[8];
    std::snprintf(c_formatted, sizeof c_formatted, "%.1f", 0.5);
    EXPECT_STREQ(c_formatted, "0,5") << "the locale writes a decimal comma";
    EXPECT_EQ(ui::to_text(0.5), "0.5");
    EXPECT_EQ(ui::to_text(-2.25), "-2.25");
    EXPECT_EQ(ui::to_number("0.5"), 0.5);
    EXPECT_EQ(ui::to_number(ui::to_text(1.0 / 3.0)), 0.3333333333333);
    std::setlocale(LC_ALL, "C");
}

// The number at the start of the text, after leading white space; none gives 0.
TEST(ToNumber, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"10", 10}, {"", 0},       {"0", 0},      {"-1", -1},  {"  7", 7}, {"\t\r\n 3", 3},
        {"+2", 2},  {"12abc", 12}, {"4.5x", 4.5}, {"abc", 0},  {"-", 0},   {"0x1A", 0},
        {"inf", 0}, {"nan", 0},    {"1e3", 1},    {" - 5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::to_number(c.text), c.value) << '"' << c.text << '"';
}

// Counting down through the services reaches "0" and goes on into negative numbers.
TEST(ToNumber, CountdownRoundTrip) {
    std::string caption = "10";
    for (int expected = 9; expected >= -3; --expected) {
        caption = ui::to_text(ui::to_number(caption) - 1.0);
        EXPECT_EQ(caption, ui::to_text(expected));
    }
}

}  // namespace
