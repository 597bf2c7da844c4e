// Build-time tool: draws the theme icons from the window icon. The largest image of the
// icon file is centred on a transparent square and scaled, with area-averaging filtering,
// to each requested size; each result is written as <root>/<N>x<N>/apps/<id>.png.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "ui/image/image.h"

namespace {

ui::Bytes read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return ui::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The icon's image with its width and height made equal by transparent margins, so that
// scaling keeps its proportions and the emblem stays centred.
QImage square_canvas(const ui::Image& image) {
    const QImage wrapped(reinterpret_cast<const uchar*>(image.pixels.data()), image.width,
                         image.height, image.width * 4, QImage::Format_ARGB32);
    const int side = std::max(image.width, image.height);
    // Premultiplied alpha keeps the colours of transparent pixels out of the filtered edges.
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((side - image.width) / 2, (side - image.height) / 2, wrapped);
    return square;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ICON_FILE OUTPUT_ROOT APP_ID SIZE...\n", argv[0]);
        return 2;
    }
    const ui::Bytes file = read_file(argv[1]);
    const ui::Image image = ui::decode_icon(file);
    if (image.empty()) {
        std::fprintf(stderr, "%s: cannot read an image from %s\n", argv[0], argv[1]);
        return 1;
    }
    const QImage square = square_canvas(image);
    const QString app_id = QString::fromLocal8Bit(argv[3]);

    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QString dir =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, app_id);
        const QImage scaled =
            square.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        if (!QDir().mkpath(dir) || !scaled.save(path, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
