// Captions on the Qt backend: the model lays them out, Qt measures and draws the strings.
#include "ui/qt/caption_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <cmath>

#include "ui/qt/font_for.h"

namespace ui::qt {

FontMetrics CaptionMeasurer::metrics() const {
    const QFontMetrics m(font_);
    // The font is asked for by its character height in pixels.
    const int em = font_.pixelSize() > 0 ? font_.pixelSize() : m.height();
    return {m.ascent(), m.descent(), m.lineSpacing(), em};
}

TextExtents CaptionMeasurer::extents(std::string_view text) const {
    TextExtents extents;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (s.isEmpty()) return extents;
    QTextLayout layout(s, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();  // lays the whole run out on the one line
    extents.ends.reserve(static_cast<std::size_t>(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A surrogate pair is one code point: it ends after its second half.
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            continue;
        }
        extents.ends.push_back(
            static_cast<int>(std::lround(line.cursorToX(static_cast<int>(i + 1)))));
    }
    return extents;
}

void draw_runs(QPainter& painter, const QFont& font, const std::vector<CaptionRun>& runs,
               const QColor& colour) {
    if (runs.empty()) return;
    painter.save();
    painter.setFont(font);
    for (const CaptionRun& run : runs) {
        painter.setPen(run.white ? QColor(Qt::white) : colour);
        painter.drawText(QPoint(run.x, run.baseline), QString::fromStdString(run.text));
    }
    painter.restore();
}

}  // namespace ui::qt
