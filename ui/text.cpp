// Number formatting and parsing independent of the C locale.
#include "ui/text.h"

#include <charconv>
#include <cmath>

namespace ui {

Text to_text(int value) {
    return std::to_string(value);
}

Text to_text(double value) {
    if (value == 0.0 || std::isnan(value)) return "0";  // also turns -0 into "0"
    // to_chars knows no locale: the decimal separator is always a point.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 13);
    return Text(buffer, result.ptr);
}

double to_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only plain fixed notation counts: no hexadecimal, exponent, "inf" or "nan".
    auto is_digit = [&](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    if (!is_digit(i) && !(i < text.size() && text[i] == '.' && is_digit(i + 1))) return 0.0;
    double value = 0.0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    if (result.ec == std::errc::result_out_of_range) value = HUGE_VAL;
    return negative ? -value : value;
}

}  // namespace ui
