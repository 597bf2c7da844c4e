// Text at the Win32 API: the model's UTF-8 captions and items as UTF-16 for the wide
// functions, and back.
#pragma once

#include <string>
#include <string_view>

namespace ui::win32 {

// UTF-8 to UTF-16; a byte that is not UTF-8 becomes U+FFFD. Line breaks of any form
// ("\r\n", "\r", "\n") become "\n" when `lines` is set, as captions are drawn.
std::wstring to_utf16(std::string_view utf8, bool lines = false);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string to_utf8(std::wstring_view utf16);

}  // namespace ui::win32
