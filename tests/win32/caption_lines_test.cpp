// Caption wrapping: ideographs break anywhere, Latin words only between them, closing
// punctuation never starts a line, and line breaks in the text always break.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/win32/caption_painter.h"
#include "ui/win32/fonts.h"

namespace {

using ui::win32::caption_lines;

// The limits come from the same context and font that caption_lines measures with, so the expected
// breaks don't depend on the pixel widths of whatever face is selected.
class CaptionLines : public ::testing::Test {
  protected:
    CaptionLines() {
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, fonts.get(ui::Font{"", 20, false, false}));
    }
    ~CaptionLines() override {
        // This body runs before the members are destroyed, so the font is out of the context
        // before fonts goes.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    int width(const std::wstring& s) const {
        SIZE size{};
        // If the measurement fails, size keeps its zeros and the width is 0.
        GetTextExtentPoint32W(dc, s.data(), static_cast<int>(s.size()), &size);
        return size.cx;
    }

    ui::win32::Fonts fonts;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(CaptionLines, IdeographsFillEachLineAsFarAsTheyFit) {
    const std::wstring text = L"少儿成长专注教育";
    // The limit is exactly three ideographs wide, so a line that just fits must be accepted: eight
    // split as 3, 3 and 2.
    const auto lines = caption_lines(dc, text, width(L"少儿成"), true);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"少儿成", L"长专注", L"教育"}));
}

TEST_F(CaptionLines, ClosingPunctuationStaysWithTheLineBefore) {
    const auto lines = caption_lines(dc, L"少儿成；专注", width(L"少儿成"), true);
    ASSERT_GE(lines.size(), 2u);
    // Three ideographs would fit, but then ； would start the second line, so 成 moves down with it.
    EXPECT_EQ(lines[0], L"少儿");
    EXPECT_EQ(lines[1].substr(0, 2), L"成；");
    std::wstring all;
    for (const std::wstring& line : lines) all += line;
    EXPECT_EQ(all, L"少儿成；专注");
}

TEST_F(CaptionLines, LatinWordsBreakOnlyBetweenWords) {
    const auto lines = caption_lines(dc, L"By: Zelvorin here", width(L"By: Zelvor"), true);
    // The limit falls inside Zelvorin, so the whole word moves down. The space after a word stays
    // at the end of its line.
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"By: ", L"Zelvorin ", L"here"}));
}

// Each line holds as many ideographs as fit, checked against a measurement of the whole
// line as it would be drawn, in regular, bold and italic.
TEST_F(CaptionLines, EachLineFitsAndTheNextIdeographWouldNot) {
    const std::wstring text = L"少儿成长专注教育记忆训练图片游戏";
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SelectObject(dc, fonts.get(ui::Font{"", 20, bold, italic}));
        for (const int chars : {2, 3, 5}) {
            // The slack is one pixel per ideograph, 2, 3 or 5 in all, so the limit isn't an exact
            // fit here.
            const int limit = width(text.substr(0, chars)) + chars;  // a little room left
            const auto lines = caption_lines(dc, text, limit, true);
            std::wstring all;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic
                                                << " line " << i << " of " << chars);
                EXPECT_LE(width(lines[i]), limit);
                if (i + 1 < lines.size()) {
                    // The last line is left out, having no following ideograph to try.
                    EXPECT_GT(width(lines[i] + lines[i + 1][0]), limit);
                }
                all += lines[i];
            }
            EXPECT_EQ(all, text);
        }
    }
}

TEST_F(CaptionLines, LineBreaksAlwaysBreakAndUnwrappedTextStaysWhole) {
    // Two breaks in a row leave an empty line between them; it must be kept.
    EXPECT_EQ(caption_lines(dc, L"一二三四\n\n五", 1000, true),
              (std::vector<std::wstring>{L"一二三四", L"", L"五"}));
    // With wrapping off, a limit one ideograph wide is ignored.
    EXPECT_EQ(caption_lines(dc, L"一二三四五六", width(L"一"), false),
              (std::vector<std::wstring>{L"一二三四五六"}));
}

}  // namespace
