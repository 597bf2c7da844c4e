// Conversions between the control model's value types and Qt's.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

#include "ui/control.h"
#include "ui/geometry.h"
#include "ui/image/image.h"
#include "ui/window.h"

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

// The model's key for a Qt key code; none for keys the model does not take.
std::optional<Key> key_of(int qt_key);

// A model text (UTF-8) as shown on screen: CR LF and lone CR become line breaks.
QString display_text(const Text& text);

// A copy of a decoded image (the window icon, a pointer), the right way up; null for an
// empty or inconsistent one.
QImage to_qimage(const Image& image);

}  // namespace ui::qt
