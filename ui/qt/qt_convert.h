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

// A read-only view of a model image's pixels, made without copying them; a null image for
// an empty or inconsistent one. QImage cannot describe rows stored bottom-up, so such rows
// are viewed upside down and `upside_down` says that whatever is made from the view must
// be mirrored. The view is valid while the model image is.
struct ImageView {
    QImage image;
    bool upside_down = false;
};
ImageView view_of(const Image& image);

// A deep copy of a model image, the right way up; null for an empty one.
QImage to_qimage(const Image& image);

}  // namespace ui::qt
