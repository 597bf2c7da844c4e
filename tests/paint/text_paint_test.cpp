// Captions: every text of the window has glyphs in the font chosen for it, the named
// faces fall back to installed ones of their kind, wrapped text fits its label, and the
// verdict shows in its colours.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <string>
#include <utility>

#include "names/controls.h"
#include "names/texts.h"
#include "painted_window.h"
#include "ui/qt/caption_painter.h"
#include "ui/qt/font_for.h"
#include "ui/qt/qt_convert.h"

namespace {

using paint_testing::PaintedWindow;

// The face each control's font resolves to has every character of its captions and list
// items itself, so no text is left to a stray fallback face or shows as empty boxes.
TEST(TextPaint, EveryCaptionHasGlyphsInItsFace) {
    PaintedWindow pw(1);
    int checked = 0;
    for (const ui::Control& c : pw.w.controls()) {
        const QFont font = ui::qt::font_for(c.looks.font);
        QFont face(QFontInfo(font).family());
        face.setPixelSize(font.pixelSize());
        face.setBold(font.bold());
        face.setItalic(font.italic());
        const QRawFont raw = QRawFont::fromFont(face);
        ASSERT_TRUE(raw.isValid()) << c.name();
        std::vector<ui::Text> texts = c.items();
        texts.push_back(c.caption());
        if (c.name() == "答案标签") texts.insert(texts.end(), {texts::right, texts::wrong});
        if (c.name() == texts::start) texts.push_back(texts::answer);
        for (const ui::Text& text : texts) {
            for (const char32_t ch : ui::qt::display_text(text).toStdU32String()) {
                if (ch == U'\n') continue;
                EXPECT_TRUE(raw.supportsCharacter(static_cast<uint>(ch)))
                    << c.name() << " in " << raw.familyName().toStdString() << ": U+" << std::hex
                    << static_cast<unsigned>(ch);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 60);
}

// The faces named by the definition resolve to installed faces of the same kind through
// its fallbacks: 黑体 to a CJK sans, the decorative Latin face to an italic serif, the
// default face to a CJK face.
TEST(TextPaint, NamedFacesFallBack) {
    PaintedWindow pw(1);
    const QFontInfo heiti(ui::qt::font_for(pw[names::verdict].looks.font));
    EXPECT_TRUE(heiti.family().contains(QStringLiteral("CJK"))) << heiti.family().toStdString();
    EXPECT_EQ(heiti.pixelSize(), 35);

    const QFontInfo signature(ui::qt::font_for(pw[names::signature].looks.font));
    EXPECT_TRUE(signature.family().contains(QStringLiteral("Serif")))
        << signature.family().toStdString();
    EXPECT_TRUE(signature.italic());

    const QFontInfo plain(ui::qt::font_for(pw[names::preface_heading].looks.font));
    EXPECT_TRUE(plain.family().contains(QStringLiteral("CJK"))) << plain.family().toStdString();
    EXPECT_TRUE(plain.bold());
}

// The Qt measurer gives one end per code point, in regular, bold and italic: the last at
// the advance of the whole run, each within two pixels of the advance of the text up to it
// (which lacks the kerning with the character after it); a character outside the basic
// plane is one code point.
TEST(TextPaint, MeasurerEndsAgreeWithTheAdvance) {
    PaintedWindow pw(1);
    const QString text =
        QStringLiteral("By: 少儿成长；专注 AVA") + QString::fromUcs4(U"\U00020000x", 2);
    const std::u32string code_points = text.toStdU32String();
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic);
        ui::Font font = pw[names::preface_statement].looks.font;
        font.bold = bold;
        font.italic = italic;
        const QFont qfont = ui::qt::font_for(font);
        const QFontMetricsF metrics(qfont);
        const ui::TextExtents extents = ui::qt::CaptionMeasurer(qfont).extents(text.toStdString());
        ASSERT_EQ(extents.ends.size(), code_points.size());
        EXPECT_EQ(extents.overhang, 0);
        EXPECT_NEAR(extents.ends.back(), metrics.horizontalAdvance(text), 1.0);
        for (std::size_t i = 0; i < code_points.size(); ++i) {
            const QString prefix = QString::fromStdU32String(code_points.substr(0, i + 1));
            EXPECT_NEAR(extents.ends[i], metrics.horizontalAdvance(prefix), 2.0) << "after " << i;
        }
    }
}

// Captions render as ink in their colours: the button's black text, the orange heading,
// the red countdown; CJK text differs from the box a missing glyph would draw.
TEST(TextPaint, CaptionsRenderAsText) {
    const auto count = [](PaintedWindow& pw, const char* name, QColor colour) {
        return paint_testing::count_pixels(pw.render(), pw.rect(name), [&](QColor q) {
            return paint_testing::near(q, colour, 40);
        });
    };
    PaintedWindow board(5);
    EXPECT_GT(count(board, texts::start, Qt::black), 20);
    PaintedWindow pw(1);
    EXPECT_GT(count(pw, "透明标签1", QColor(0xFF, 0x80, 0x00)), 300);
    EXPECT_GT(count(pw, "计时1", Qt::red), 40);

    // The same caption drawn with glyphs the fonts lack: it must look different.
    const ui::Control& heading = pw[names::preface_heading];
    const auto draw = [&](const QString& text) {
        QImage out(heading.width(), heading.height(), QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter p(&out);
        const QFont font = ui::qt::font_for(heading.looks.font);
        const ui::Looks& looks = heading.looks;
        ui::qt::draw_runs(
            p, font,
            ui::layout_caption(text.toStdString(), {0, 0, out.width(), out.height()},
                               {looks.h_align, looks.v_align, looks.wrap, looks.white_offset_copy},
                               ui::qt::CaptionMeasurer(font)),
            Qt::black);
        return out;
    };
    const QImage real = draw(QStringLiteral("前言"));
    const QImage missing = draw(QString(QChar(0xE000)) + QChar(0xE001));
    EXPECT_GT(paint_testing::count_pixels(real, real.rect(), paint_testing::dark), 200);
    EXPECT_NE(real, missing);
}

// The seven-line preface text wraps from the top and fits its label: its four lines of
// statements all show as separate bands of ink, none cut off at the bottom.
TEST(TextPaint, PrefaceTextFitsItsLabel) {
    PaintedWindow pw(1);
    const QImage image = pw.render();
    const QRect label = pw.rect("透明标签2");
    int bands = 0;
    bool in_band = false;
    int last_ink_row = -1;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        const bool ink = paint_testing::count_pixels(
                             image, QRect(label.left(), y, label.width(), 1), [](QColor q) {
                                 return paint_testing::near(q, QColor(0xFF, 0x80, 0x00), 40);
                             }) > 0;
        if (ink && !in_band) ++bands;
        if (ink) last_ink_row = y;
        in_band = ink;
    }
    EXPECT_EQ(bands, 4);
    EXPECT_LT(last_ink_row, label.bottom()) << "the last line is not cut by the label's edge";
}

// The verdict shows in red after a right guess and in black after a wrong one.
TEST(TextPaint, VerdictColours) {
    for (const bool right : {true, false}) {
        PaintedWindow pw(5);
        pw.click(pw.centre(names::start));  // Start press: deal
        pw.click(pw.centre(names::start));  // Answer press: the question
        const ui::Text question = pw[names::question_text].caption();
        int guess = 0;
        for (int i = 1; i <= 9 && guess == 0; ++i) {
            const bool is_answer = pw["文字" + std::to_string(i)].tag() == question;
            if (is_answer == right) guess = i;
        }
        ASSERT_NE(guess, 0);
        pw.click(pw.centre("文字" + std::to_string(guess)));
        ASSERT_EQ(pw[names::verdict].caption(), right ? texts::right : texts::wrong);

        const QImage image = pw.render();
        const QRect verdict = pw.rect("答案标签");
        const int red = paint_testing::count_pixels(
            image, verdict, [](QColor q) { return paint_testing::near(q, Qt::red, 60); });
        const int black = paint_testing::count_pixels(
            image, verdict, [](QColor q) { return paint_testing::near(q, Qt::black, 60); });
        EXPECT_EQ(red > 100, right) << red;
        EXPECT_EQ(black > 100, !right) << black;
    }
}

}  // namespace
