// The text services the handlers use: numbers to decimal text and back.
// Texts are byte strings (UTF-8 on this platform); an absent text is the empty string.
#pragma once

#include <string>
#include <string_view>

namespace ui {

using Text = std::string;

// Decimal digits, "-" before a negative.
Text to_text(int value);
// At most 13 significant digits, no trailing zeros, no decimal point for a whole number.
Text to_text(double value);
// The decimal number at the start of the text after leading white space; 0 if there is none.
double to_number(std::string_view text);

#if !defined(_WIN32)
namespace detail {
// The same two conversions done by the C library under a "C" locale of this thread's own:
// what to_text and to_number use where the C++ library has no floating-point to_chars and
// from_chars, and what they must agree with everywhere else.
Text to_text_c_library(double value);
double to_number_c_library(std::string_view text);
}  // namespace detail
#endif

}  // namespace ui
