// Conversions between the control model's value types and Qt's.
#include "ui/qt/qt_convert.h"

#include <QList>
#include <cstdlib>

namespace ui::qt {

QString display_text(const Text& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

ImageView view_of(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.file_rows()) {
        const Bytes* file = image.rows.file.get();
        const std::ptrdiff_t stride = image.rows.stride;
        const std::ptrdiff_t row_bytes = static_cast<std::ptrdiff_t>(image.width) * 3;
        if (!file || (stride < row_bytes && stride > -row_bytes)) return {};
        // The row lowest in memory, and the rows must lie within the file.
        const std::uint8_t* first =
            stride > 0 ? image.rows.top : image.rows.top + stride * (image.height - 1);
        const auto at = first - file->data();
        const auto span = std::abs(stride) * (image.height - 1) + row_bytes;
        if (at < 0 || static_cast<std::size_t>(at + span) > file->size()) return {};
        return {QImage(first, image.width, image.height, std::abs(stride), QImage::Format_BGR888),
                stride < 0};
    }
    if (image.indexed()) {
        if (image.indices.size() != count || !image.palette || image.palette->size() > 256)
            return {};
        QImage view(image.indices.data(), image.width, image.height, image.width,
                    QImage::Format_Indexed8);
        view.setColorTable(QList<QRgb>(image.palette->begin(), image.palette->end()));
        return {view, false};
    }
    if (image.pixels.size() != count) return {};
    // The model's colour layout is that of Format_ARGB32.
    return {QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                   static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32),
            false};
}

QImage to_qimage(const Image& image) {
    const ImageView view = view_of(image);
    return view.upside_down ? view.image.mirrored(false, true) : view.image.copy();
}

}  // namespace ui::qt
