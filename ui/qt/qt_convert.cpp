// Conversions between the control model's value types and Qt's.
#include "ui/qt/qt_convert.h"

namespace ui::qt {

// Translates key codes from Qt to the model, and texts and images from the model to Qt. The
// functions keep no state, and a key or image that cannot be converted gives an empty result
// instead of an error.
std::optional<Key> key_of(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Tab:
            return Key::tab;
        // Qt reports Shift+Tab as a key of its own.
        case Qt::Key_Backtab:
            return Key::backtab;
        case Qt::Key_Space:
            return Key::space;
        case Qt::Key_Return:
        // Key_Enter is the one on the keypad.
        case Qt::Key_Enter:
            return Key::enter;
        case Qt::Key_Escape:
            return Key::escape;
        case Qt::Key_Up:
            return Key::up;
        case Qt::Key_Down:
            return Key::down;
        default:
            return std::nullopt;
    }
}

QString display_text(const Text& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Pairs go first; otherwise the CR and the LF of one pair would make two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QImage to_qimage(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    QImage copy(image.width, image.height, QImage::Format_ARGB32);
    // The pixels are written as one run, which needs rows without padding.
    if (copy.isNull() || copy.bytesPerLine() != image.width * 4) return {};
    // The model's pixel layout 0xAARRGGBB is that of Format_ARGB32.
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (!read_argb(image, {reinterpret_cast<std::uint32_t*>(copy.bits()), count})) return {};
    return copy;
}

}  // namespace ui::qt
