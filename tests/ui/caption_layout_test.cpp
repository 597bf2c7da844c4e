// Caption layout: where captions break into lines and where each line is drawn, measured
// in a font whose ASCII characters are 10 pixels wide and every other character 20.
#include "ui/caption_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ui {

void PrintTo(const CaptionRun& run, std::ostream* os) {
    *os << "{\"" << run.text << "\" at " << run.x << ", " << run.baseline
        << (run.white ? " white}" : "}");
}

}  // namespace ui

namespace {

using ui::CaptionRun;
using ui::CaptionStyle;
using ui::HAlign;
using ui::VAlign;

// Cell 20 (ascent 16, descent 4), line spacing 24, character height 18.
class FixedWidthFont : public ui::TextMeasurer {
  public:
    ui::FontMetrics metrics() const override { return font; }
    ui::TextExtents extents(std::string_view text) const override {
        ++measured;
        ui::TextExtents e;
        e.overhang = overhang;
        int end = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte & 0xC0u) == 0x80u) continue;  // a continuation byte
            end += byte < 0x80 ? 10 : 20;
            e.ends.push_back(end);
        }
        return e;
    }

    ui::FontMetrics font{16, 4, 24, 18};
    int overhang = 0;
    mutable int measured = 0;
};

class CaptionLayout : public ::testing::Test {
  protected:
    std::vector<std::string> lines(std::string_view text, int width, bool wrap = true) const {
        std::vector<std::string> texts;
        for (const ui::CaptionLine& line : ui::caption_lines(text, width, wrap, font)) {
            texts.push_back(line.text);
        }
        return texts;
    }
    std::vector<CaptionRun> layout(std::string_view text, ui::Rect box, CaptionStyle style) const {
        return ui::layout_caption(text, box, style, font);
    }
    std::vector<int> baselines(std::string_view text, ui::Rect box, VAlign v) const {
        std::vector<int> ys;
        for (const CaptionRun& run : layout(text, box, {HAlign::left, v, false, false})) {
            ys.push_back(run.baseline);
        }
        return ys;
    }

    FixedWidthFont font;
};

using Lines = std::vector<std::string>;

// Wrapped text breaks before the piece that would overflow: ideographs anywhere, Latin
// words only at spaces, closing punctuation never at a line's start, a word wider than the
// box on a line of its own, and no line starting or ending with spaces.
TEST_F(CaptionLayout, BreaksWrappedText) {
    const struct {
        const char* text;
        int width;
        Lines expected;
    } cases[] = {
        {"少儿成长专注教育", 60, {"少儿成", "长专注", "教育"}},
        {"少儿成长专注教育", 59, {"少儿", "成长", "专注", "教育"}},
        {"少儿成长专注教育", 1000, {"少儿成长专注教育"}},
        {"少儿成；专注", 60, {"少儿", "成；专", "注"}},
        {"少儿成长；；专注", 80, {"少儿成", "长；；专", "注"}},
        {"ab，cd", 30, {"ab，", "cd"}},
        {"By: Zelvorin here", 100, {"By:", "Zelvorin", "here"}},
        {"By: Zelvorin here", 120, {"By: Zelvorin", "here"}},
        {"a verylongword b", 50, {"a", "verylongword", "b"}},
        {"verylongword", 30, {"verylongword"}},
        {"abc少儿", 40, {"abc", "少儿"}},
        {"少 ab", 30, {"少", "ab"}},
        {"   ab cd", 1000, {"ab cd"}},
        {"ab      cd", 30, {"ab", "cd"}},
        {"ab   ", 1000, {"ab"}},
        {"   ", 1000, {""}},
        {"𠀀𠀁𠀂", 40, {"𠀀𠀁", "𠀂"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines(c.text, c.width), c.expected) << c.text << " in " << c.width;
    }
}

// A line break of any form always breaks, wrapped or not; an empty paragraph is an empty
// line; unwrapped text keeps its leading spaces and loses only its trailing ones.
TEST_F(CaptionLayout, LineBreaks) {
    const struct {
        const char* text;
        bool wrap;
        Lines expected;
    } cases[] = {
        {"一二\n\n三", true, {"一二", "", "三"}},
        {"一二\r\n三\r四", true, {"一二", "三", "四"}},
        {"一\r\r\n二", false, {"一", "", "二"}},
        {"\r\n\r\n", true, {"", "", ""}},
        {"\n", false, {"", ""}},
        {"一二三四五六", false, {"一二三四五六"}},
        {"  ab  \n cd", false, {"  ab", " cd"}},
        {"", true, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines(c.text, 40, c.wrap), c.expected) << c.text;
}

// Bytes that are not UTF-8 read as U+FFFD, one for each byte that begins no valid sequence
// and one for each sequence cut short; the characters around them survive.
TEST_F(CaptionLayout, MalformedUtf8) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xE4\xB8"
         "a",
         r + "a"},
        {"a\xE5", "a" + r},
        {"\x80\x80", r + r},
        {"\xC0\xAF", r + r},                       // overlong "/"
        {"\xE0\x80\xAF", r + r + r},               // overlong "/"
        {"\xED\xA0\x80", r + r + r},               // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},       // above U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // U+1F600 itself
        {"少\xE5\xB0"
         "儿",
         "少" + r + "儿"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lines(c.text, 1000, false), Lines{c.expected}) << testing::PrintToString(c.text);
        EXPECT_EQ(lines(c.text, 1000, true), Lines{c.expected}) << testing::PrintToString(c.text);
    }
}

// A line's width is measured from one measurement of its paragraph, trailing spaces left
// out, and the overhang of a simulated style counts once per line, also when it decides
// whether a piece still fits.
TEST_F(CaptionLayout, WidthsFromOneMeasurementPerParagraph) {
    font.overhang = 3;
    const auto measured = ui::caption_lines("少儿成长\r\n\r\nab cd  ", 63, true, font);
    ASSERT_EQ(measured.size(), 4u);
    EXPECT_EQ(measured[0].text, "少儿成");
    EXPECT_EQ(measured[0].width, 63);
    EXPECT_EQ(measured[1].width, 23);
    EXPECT_EQ(measured[2].width, 0);
    EXPECT_EQ(measured[3].text, "ab cd");
    EXPECT_EQ(measured[3].width, 53);
    EXPECT_EQ(font.measured, 2) << "one measurement per paragraph with text";

    EXPECT_EQ(lines("少儿成长", 62), (Lines{"少儿", "成长"}));
}

// One line lies by its width and the font's cell: left, centred or right, at the top,
// centre or bottom of the box, the baseline an ascent below the cell's top.
TEST_F(CaptionLayout, PlacesOneLine) {
    const ui::Rect box{10, 20, 200, 100};
    const struct {
        HAlign h;
        VAlign v;
        int x;
        int baseline;
    } cases[] = {
        {HAlign::left, VAlign::top, 10, 36},       {HAlign::center, VAlign::top, 100, 36},
        {HAlign::right, VAlign::top, 190, 36},     {HAlign::left, VAlign::center, 10, 76},
        {HAlign::center, VAlign::center, 100, 76}, {HAlign::right, VAlign::bottom, 190, 116},
    };
    for (const auto& c : cases) {
        const auto runs = layout("ab", box, {c.h, c.v, false, false});
        EXPECT_EQ(runs, (std::vector<CaptionRun>{{"ab", c.x, c.baseline, false}}))
            << static_cast<int>(c.h) << " " << static_cast<int>(c.v);
    }
    // Each line of several lies by its own width.
    const auto runs = layout("a\n少儿成", box, {HAlign::right, VAlign::top, false, false});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].x, 200);
    EXPECT_EQ(runs[1].x, 150);
}

// Several lines spread to fill the box, their baselines never closer than the character
// height (18) nor further apart than the line spacing (24); empty lines keep their place.
TEST_F(CaptionLayout, SpreadsSeveralLines) {
    const struct {
        const char* text;
        int height;
        VAlign v;
        std::vector<int> baselines;
    } cases[] = {
        {"a\nb\nc", 60, VAlign::top, {36, 56, 76}},     // spread: fills the box exactly
        {"a\nb\nc", 60, VAlign::bottom, {36, 56, 76}},  // and so lies the same anywhere
        {"a\nb\nc", 100, VAlign::top, {36, 60, 84}},    // no further apart than the spacing
        {"a\nb\nc", 100, VAlign::center, {52, 76, 100}},
        {"a\nb\nc", 100, VAlign::bottom, {68, 92, 116}},
        {"a\nb\nc\nd\ne", 60, VAlign::top, {36, 54, 72, 90, 108}},  // no closer than a character
        {"a\nb\nc\nd\ne", 60, VAlign::center, {20, 38, 56, 74, 92}},
        {"a\n\n\nd", 100, VAlign::top, {36, 108}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(baselines(c.text, {0, 20, 100, c.height}, c.v), c.baselines)
            << c.text << " in " << c.height;
    }

    // A font whose character height exceeds its line spacing sets lines by the spacing.
    font.font.em = 30;
    EXPECT_EQ(baselines("a\nb", {0, 20, 100, 200}, VAlign::top), (std::vector<int>{36, 60}));
}

// An offset caption draws every line's white copy first, one pixel right and down, then
// the ink where the caption alone would be drawn.
TEST_F(CaptionLayout, WhiteOffsetCopyComesFirst) {
    const ui::Rect box{0, 0, 100, 100};
    const auto plain = layout("ab\n\n少", box, {HAlign::center, VAlign::top, true, false});
    const auto offset = layout("ab\n\n少", box, {HAlign::center, VAlign::top, true, true});
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(offset.size(), 4u);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const CaptionRun& white = offset[i];
        EXPECT_TRUE(white.white);
        EXPECT_EQ(white.text, plain[i].text);
        EXPECT_EQ(white.x, plain[i].x + 1);
        EXPECT_EQ(white.baseline, plain[i].baseline + 1);
        EXPECT_EQ(offset[plain.size() + i], plain[i]);
    }
}

// Nothing is drawn for an empty caption or in an empty box, and nothing is measured.
TEST_F(CaptionLayout, NothingToDraw) {
    const CaptionStyle style{HAlign::center, VAlign::center, true, true};
    EXPECT_TRUE(layout("", {0, 0, 100, 100}, style).empty());
    EXPECT_TRUE(layout("ab", {0, 0, 0, 100}, style).empty());
    EXPECT_TRUE(layout("ab", {0, 0, 100, 0}, style).empty());
    EXPECT_TRUE(layout("\n \n", {0, 0, 100, 100}, style).empty());
    EXPECT_EQ(font.measured, 0);
}

}  // namespace
