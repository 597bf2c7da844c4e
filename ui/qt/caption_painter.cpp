// Caption layout: paragraphs split at line breaks, wrapped to the box width when asked.
#include "ui/qt/caption_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "ui/qt/font_for.h"

namespace ui::qt {
namespace {

// Space kept above the first and below the last line of a caption of several lines.
constexpr qreal line_padding = 2;

QStringList wrapped_lines(const QString& paragraph, const QFont& font, qreal width) {
    if (paragraph.isEmpty()) return {QString()};
    QStringList lines;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

CaptionLooks caption_looks(const Looks& looks) {
    return {font_for(looks.font), looks.h_align, looks.v_align, looks.wrap,
            looks.white_offset_copy};
}

void draw_caption(QPainter& painter, const QRect& box, const QString& text,
                  const CaptionLooks& looks, const QColor& colour) {
    if (text.isEmpty() || box.isEmpty()) return;
    const QFontMetricsF metrics(looks.font);

    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (looks.wrap) {
            lines << wrapped_lines(paragraph, looks.font, box.width());
        } else {
            lines << paragraph;
        }
    }

    // One line: the font's box centred as a whole. Several: the ink of the text sets
    // the spacing, so that the lines fill the box without their glyphs being cut.
    const auto count = static_cast<qreal>(lines.size());
    qreal ink_top = -metrics.ascent();  // relative to the baseline
    qreal ink_height = metrics.ascent() + metrics.descent();
    qreal advance = 0;
    qreal pad = 0;
    if (lines.size() > 1) {
        const QRectF ink = metrics.tightBoundingRect(lines.join(QString()));
        if (!ink.isEmpty()) {
            ink_top = ink.top();
            ink_height = ink.height();
        }
        pad = line_padding;
        // Never closer than one character height, never further than the font's spacing.
        const qreal em = looks.font.pixelSize() > 0 ? looks.font.pixelSize() : metrics.height();
        advance = std::clamp((box.height() - 2 * pad - ink_height) / (count - 1),
                             std::min(em, metrics.lineSpacing()), metrics.lineSpacing());
    }
    const qreal block = advance * (count - 1) + ink_height + 2 * pad;
    qreal top = box.top();
    if (looks.v_align == VAlign::center) top += (box.height() - block) / 2;
    if (looks.v_align == VAlign::bottom) top += box.height() - block;
    const qreal baseline = pad - ink_top;

    painter.save();
    painter.setFont(looks.font);
    auto draw_all = [&](const QColor& pen, qreal dx, qreal dy) {
        painter.setPen(pen);
        qreal y = top + baseline;
        for (const QString& line : lines) {
            QString shown = line;
            while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
            if (!shown.isEmpty()) {
                const qreal width = metrics.horizontalAdvance(shown);
                qreal x = box.left();
                if (looks.h_align == HAlign::center) x += (box.width() - width) / 2;
                if (looks.h_align == HAlign::right) x += box.width() - width;
                painter.drawText(QPointF(x + dx, y + dy), shown);
            }
            y += advance;
        }
    };
    if (looks.white_offset_copy) draw_all(Qt::white, 1, 1);
    draw_all(colour, 0, 0);
    painter.restore();
}

}  // namespace ui::qt
