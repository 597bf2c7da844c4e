// Captions through GDI: the measurer's ends of a run agree with GDI's own measurement of
// the text up to each character, its metrics are the font's, a caption's ink lies in the
// cell the layout gives it, and a missing face stands back for the first installed one of
// its fallbacks.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "ui/win32/caption_painter.h"
#include "ui/win32/fonts.h"

namespace {

using ui::win32::CaptionMeasurer;

class GdiCaptions : public ::testing::Test {
  protected:
    GdiCaptions() {
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, fonts.get(font(false, false)));
    }
    ~GdiCaptions() override {
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    static ui::Font font(bool bold, bool italic) {
        return ui::Font{"", 20, bold, italic, {"Microsoft YaHei"}};
    }
    int width(const std::wstring& s) const {
        SIZE size{};
        GetTextExtentPoint32W(dc, s.data(), static_cast<int>(s.size()), &size);
        return size.cx;
    }

    ui::win32::Fonts fonts;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

// Each end, with the overhang a simulated bold or italic adds once, is the width GDI
// measures for the text up to that character, in regular, bold and italic; a character
// outside the basic plane (a surrogate pair) is one code point.
TEST_F(GdiCaptions, EndsAgreeWithWholeMeasurements) {
    const std::wstring text = L"By: 少儿成长；专注 AVA \U00020000x";
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic);
        SelectObject(dc, fonts.get(font(bold, italic)));
        const ui::TextExtents extents =
            CaptionMeasurer(dc).extents("By: 少儿成长；专注 AVA \xF0\xA0\x80\x80x");
        ASSERT_EQ(extents.ends.size(), text.size() - 1);
        std::size_t code_point = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (IS_HIGH_SURROGATE(text[i])) continue;
            EXPECT_EQ(extents.ends[code_point] + extents.overhang, width(text.substr(0, i + 1)))
                << "after " << i;
            ++code_point;
        }
    }
}

// The metrics are the font's: its cell, its line spacing, and the character height it
// was asked for.
TEST_F(GdiCaptions, MetricsAreTheFonts) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const ui::FontMetrics m = CaptionMeasurer(dc).metrics();
    EXPECT_EQ(m.ascent + m.descent, tm.tmHeight);
    EXPECT_EQ(m.line_spacing, tm.tmHeight + tm.tmExternalLeading);
    EXPECT_EQ(m.em, 20);
    EXPECT_GE(m.line_spacing, m.em);
}

// A caption's ink lies inside the cell of the line the layout places, and the white copy
// of an offset caption inside the same cell one pixel right and down.
TEST_F(GdiCaptions, DrawsWhereTheLayoutPlaces) {
    constexpr int size_x = 200;
    constexpr int size_y = 80;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size_x, -size_y, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, size_x, size_y};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    const RECT box{20, 10, 180, 70};
    const HFONT face = fonts.get(font(false, false));
    // Measured in a font of its own, whatever the context has selected meanwhile.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    const ui::win32::FontMeasurer measurer(dc, face);
    const ui::FontMetrics m = measurer.metrics();
    const auto runs =
        ui::layout_caption("少儿成长", {20, 10, 160, 60},
                           {ui::HAlign::center, ui::VAlign::center, false, true}, measurer);
    ASSERT_EQ(runs.size(), 2u);
    ui::win32::draw_runs(dc, face, runs, box, RGB(0, 0, 0));
    GdiFlush();
    const ui::CaptionRun& ink = runs[1];
    const auto in_cell = [&](int x, int y, int offset) {
        return x >= ink.x + offset && y >= ink.baseline + offset - m.ascent &&
               y < ink.baseline + offset + m.descent;
    };
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    int dark = 0;
    int light = 0;
    for (int y = 0; y < size_y; ++y) {
        for (int x = 0; x < size_x; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * size_x + x)];
            const std::uint32_t channels[] = {p & 0xFFu, (p >> 8) & 0xFFu, (p >> 16) & 0xFFu};
            if (std::max({channels[0], channels[1], channels[2]}) < 0x40u) {
                ++dark;
                EXPECT_TRUE(in_cell(x, y, 0)) << "ink outside its cell at " << x << ", " << y;
            } else if (std::min({channels[0], channels[1], channels[2]}) > 0xC0u) {
                ++light;
                EXPECT_TRUE(in_cell(x, y, 1)) << "white outside its cell at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(dark, 100);
    EXPECT_GT(light, 20);
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
}

// A named face the system lacks stands back for the first of its fallbacks that is
// installed.
TEST_F(GdiCaptions, MissingFaceTakesTheFirstInstalledFallback) {
    if (!ui::win32::face_installed(L"DejaVu Serif") || !ui::win32::face_installed(L"DejaVu Sans")) {
        GTEST_SKIP() << "the host's DejaVu faces are not there to fall back to";
    }
    ASSERT_FALSE(ui::win32::face_installed(L"No Such Face"));
    SelectObject(
        dc,
        fonts.get(
            {"No Such Face", 20, false, false, {"Nor This One", "DejaVu Serif", "DejaVu Sans"}}));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    EXPECT_STREQ(face, L"DejaVu Serif");
}

}  // namespace
