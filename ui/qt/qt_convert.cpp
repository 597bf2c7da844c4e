// Conversions between the control model's value types and Qt's.
#include "ui/qt/qt_convert.h"

#include <QList>
#include <cstdlib>

#include "ui/image/bgr_rows.h"

namespace ui::qt {

QString display_text(const Text& text) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QImage image_of(const Image& image, QImage& scratch) {
    if (image.width <= 0 || image.height <= 0) return {};
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.file_rows()) {
        const Bytes* file = image.rows.file.get();
        const std::ptrdiff_t stride = image.rows.stride;
        const std::ptrdiff_t row_bytes = static_cast<std::ptrdiff_t>(image.width) * 3;
        if (!file || std::abs(stride) < row_bytes) return {};
        // Every row must lie within the file.
        const std::uint8_t* lowest =
            stride > 0 ? image.rows.top : image.rows.top + stride * (image.height - 1);
        const std::ptrdiff_t at = lowest - file->data();
        const std::ptrdiff_t span = std::abs(stride) * (image.height - 1) + row_bytes;
        if (at < 0 || static_cast<std::size_t>(at + span) > file->size()) return {};
        if (scratch.size() != QSize(image.width, image.height) ||
            scratch.format() != QImage::Format_RGB32) {
            scratch = QImage(image.width, image.height, QImage::Format_RGB32);
            if (scratch.isNull()) return {};
        }
        for (int y = 0; y < image.height; ++y) {
            bgr_row_to_argb(image.rows.top + stride * y,
                            reinterpret_cast<std::uint32_t*>(scratch.scanLine(y)),
                            static_cast<std::size_t>(image.width));
        }
        return scratch;
    }
    if (image.indexed()) {
        if (image.indices.size() != count || !image.palette || image.palette->size() > 256)
            return {};
        QImage view(image.indices.data(), image.width, image.height, image.width,
                    QImage::Format_Indexed8);
        view.setColorTable(QList<QRgb>(image.palette->begin(), image.palette->end()));
        return view;
    }
    if (image.pixels.size() != count) return {};
    // The model's colour layout is that of Format_ARGB32.
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                  static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
}

QImage to_qimage(const Image& image) {
    QImage converted;
    QImage qimage = image_of(image, converted);
    // A view shares the model's pixels; the copy detaches it.
    return image.file_rows() ? qimage : qimage.copy();
}

}  // namespace ui::qt
