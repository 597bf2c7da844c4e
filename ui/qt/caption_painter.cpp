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

    const qreal glyph_box = metrics.ascent() + metrics.descent();
    const auto count = static_cast<qreal>(lines.size());
    qreal advance = glyph_box;
    if (lines.size() > 1) {
        const qreal em = looks.font.pixelSize() > 0 ? looks.font.pixelSize() : metrics.height();
        advance = std::clamp(box.height() / count, std::min(em, metrics.lineSpacing()),
                             metrics.lineSpacing());
    }
    const qreal block = advance * count;
    qreal top = box.top();
    if (looks.v_align == VAlign::center) top += (box.height() - block) / 2;
    if (looks.v_align == VAlign::bottom) top += box.height() - block;
    // Each line's glyph box sits centred in its share of the block.
    const qreal baseline = (advance - glyph_box) / 2 + metrics.ascent();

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
