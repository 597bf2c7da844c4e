// UTF-8 and UTF-16 through the system's own converters.
#include "ui/win32/utf16.h"

#include <windows.h>

#include <limits>

namespace ui::win32 {

// Input that is empty or longer than an int can count skips the conversion and gives an empty
// string: the system's converter takes its length as an int and refuses a length of zero.
std::wstring to_utf16(std::string_view utf8, bool lines) {
    std::wstring wide;
    if (!utf8.empty() && utf8.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        const int size = static_cast<int>(utf8.size());
        // Called without a buffer, the converter only counts the units needed; the second call
        // fills exactly that many. The length is given, so no terminator is counted.
        const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
        if (n > 0) {
            wide.resize(static_cast<std::size_t>(n));
            MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), n);
        }
    }
    if (!lines) return wide;
    std::wstring out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // "a\r\nb\rc" becomes "a\nb\nc": the index steps over the "\n" of a pair, so that one
        // break does not turn into two.
        if (wide[i] == L'\r') {
            out += L'\n';
            if (i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
        } else {
            out += wide[i];
        }
    }
    return out;
}

std::string to_utf8(std::wstring_view utf16) {
    std::string narrow;
    // A UTF-16 unit takes at most three bytes in UTF-8, so a third of the int range keeps the byte
    // count within an int.
    if (utf16.empty() ||
        utf16.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3)) {
        return narrow;
    }
    const int size = static_cast<int>(utf16.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (n > 0) {
        narrow.resize(static_cast<std::size_t>(n));
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), n, nullptr, nullptr);
    }
    return narrow;
}

}  // namespace ui::win32
