// Conversions between the control model's value types and Qt's.
#include "ui/qt/qt_convert.h"

namespace ui::qt {

QString display_text(const Text& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QImage to_qimage(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    if (image.pixels.size() !=
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        return {};
    }
    // The model's pixel layout is that of Format_ARGB32, so the pixels are wrapped, then copied.
    const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width,
                      image.height, static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
    return view.copy();
}

}  // namespace ui::qt
