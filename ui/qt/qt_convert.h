// Conversions between the control model's value types and Qt's.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "ui/control.h"
#include "ui/geometry.h"
#include "ui/image/image.h"

namespace ui::qt {

inline QRect to_qrect(const Rect& r) {
    return {r.left, r.top, r.width, r.height};
}
inline Rect to_rect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// A property colour 0x00BBGGRR.
inline QColor to_qcolor(Colour c) {
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                  static_cast<int>((c >> 16) & 0xFFu));
}

// A model text (UTF-8) as shown on screen: CR LF and lone CR become line breaks.
QString display_text(const Text& text);

// A model image as a QImage to paint or scale from, the right way up; a null image for an
// empty or inconsistent one. Colours and indices are viewed where they lie, without a
// copy, and such a view is valid while the model image is; the rows of a 24-bit file are
// converted (Qt scales that format only slowly, and cannot describe rows stored
// bottom-up) into `scratch`, whose memory is reused from call to call while the size stays
// the same: the image returned shares it, and must be let go before the next call.
QImage image_of(const Image& image, QImage& scratch);

// A deep copy of a model image, the right way up; null for an empty one.
QImage to_qimage(const Image& image);

}  // namespace ui::qt
