// Number formatting and parsing independent of the C locale.
//
// Both conversions are exact: the text is the value correctly rounded to 13 significant
// digits, and the number read is the double nearest to the text. Where the C++ library has
// floating-point to_chars and from_chars (STF_FLOAT_CHARCONV, found when configuring), they
// do it; they know no locale. Elsewhere (LLVM 13's libc++ in the browser build) the C
// library does it, whose printf and strtod are exact too, under a "C" locale object made
// current for this thread alone (POSIX newlocale and uselocale), so the program's own locale
// (a decimal comma) is neither seen nor changed. Either way the texts are the same.
#include "ui/text.h"

#include <cmath>

#if STF_FLOAT_CHARCONV
#include <charconv>
#endif
#if !defined(_WIN32)
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace ui {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The number at the start of a text: its sign, and its digits in plain fixed notation
// (digits, a point, digits: no hexadecimal, exponent, "inf" or "nan"), empty if none.
struct Leading {
    bool negative = false;
    std::string_view digits;
};

Leading leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    Leading leading;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        leading.negative = text[i] == '-';
        ++i;
    }
    std::size_t end = i;
    while (end < text.size() && is_digit(text[end])) ++end;
    const bool whole = end > i;
    if (end < text.size() && text[end] == '.' &&
        (whole || (end + 1 < text.size() && is_digit(text[end + 1])))) {
        ++end;
        while (end < text.size() && is_digit(text[end])) ++end;
    }
    if (end > i && (whole || end > i + 1)) leading.digits = text.substr(i, end - i);
    return leading;
}

// A value as text by `write` (13 significant digits); 0, -0 and NaN are "0".
template <typename Write>
Text text_of(double value, Write write) {
    if (value == 0.0 || std::isnan(value)) return "0";
    return write(value);
}

// The number a text starts with, its digits read by `read`; 0 if there is none.
template <typename Read>
double number_of(std::string_view text, Read read) {
    const Leading leading = leading_number(text);
    if (leading.digits.empty()) return 0.0;
    const double value = read(leading.digits);
    return leading.negative ? -value : value;
}

#if STF_FLOAT_CHARCONV
Text general_13(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
    return Text(buffer, result.ptr);
}

// Digits too many for a double give infinity when the whole part has them, else 0.
double read_fixed(std::string_view digits) {
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        const bool huge = digits.find_first_not_of("0.") < digits.find('.');
        return huge ? HUGE_VAL : 0.0;
    }
    return value;
}
#endif

#if !defined(_WIN32)
// Makes the "C" locale this thread's own for the scope's lifetime.
class CLocaleScope {
  public:
    CLocaleScope() : previous_(uselocale(c_locale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    static locale_t c_locale() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
        return locale;
    }
    locale_t previous_;
};

Text general_13_c_library(double value) {
    char buffer[32];
    const CLocaleScope c_locale;
    const int length = std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return Text(buffer, static_cast<std::size_t>(length));
}

// strtod gives infinity past the largest double and 0 (or the nearest subnormal) below
// the smallest, as read_fixed does.
double read_fixed_c_library(std::string_view digits) {
    const std::string copy(digits);  // strtod reads up to a terminating zero
    const CLocaleScope c_locale;
    return std::strtod(copy.c_str(), nullptr);
}
#endif

#if !STF_FLOAT_CHARCONV
#if defined(_WIN32)
#error "no floating-point to_chars and from_chars, and no POSIX locales to fall back on"
#endif
Text general_13(double value) {
    return general_13_c_library(value);
}

double read_fixed(std::string_view digits) {
    return read_fixed_c_library(digits);
}
#endif

}  // namespace

Text to_text(int value) {
    return std::to_string(value);
}

Text to_text(double value) {
    return text_of(value, general_13);
}

double to_number(std::string_view text) {
    return number_of(text, read_fixed);
}

#if !defined(_WIN32)
namespace detail {

Text to_text_c_library(double value) {
    return text_of(value, general_13_c_library);
}

double to_number_c_library(std::string_view text) {
    return number_of(text, read_fixed_c_library);
}

}  // namespace detail
#endif

}  // namespace ui
