// Text at the Win32 API: the game's UTF-8 texts reach the wide functions intact, line
// breaks of any form become one, and bytes that are not UTF-8 become U+FFFD.
#include "ui/win32/utf16.h"

#include <gtest/gtest.h>

namespace {

using ui::win32::to_utf16;
using ui::win32::to_utf8;

TEST(Utf16, ChineseTextConvertsBothWays) {
    const std::string title = "闪图坊 - 记忆力训练 v1.2 测试版";
    const std::wstring wide = to_utf16(title);
    EXPECT_EQ(wide.substr(0, 3), L"\u95EA\u56FE\u574A");
    EXPECT_EQ(wide.size(), 20u);
    EXPECT_EQ(to_utf8(wide), title);
    EXPECT_EQ(to_utf16(""), L"");
    EXPECT_EQ(to_utf8(L""), "");
}

TEST(Utf16, LineBreaksOfAnyFormBecomeOneForCaptions) {
    EXPECT_EQ(to_utf16("一\r\n二\r三\n四", true), L"一\n二\n三\n四");
    EXPECT_EQ(to_utf16("a\r\n\r\nb", true), L"a\n\nb");
    EXPECT_EQ(to_utf16("a\r\nb"), L"a\r\nb");  // left alone where no caption is drawn
}

TEST(Utf16, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    EXPECT_EQ(to_utf16("a\xFF"
                       "b"),
              L"a\uFFFDb");
    EXPECT_EQ(to_utf16("\xE9\x97"), L"\uFFFD");  // a truncated sequence
}

}  // namespace
