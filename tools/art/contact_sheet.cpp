// Blocks of tiles at 180, 135, 108 and 90 pixels with a one-pixel tile border, then a row of
// the other pictures, all over the light face colour of the window.
#include "contact_sheet.h"

#include <QFont>
#include <QPainter>
#include <array>

namespace {

// Lays out every picture on one image in two passes: the height is summed first, because the sheet
// is allocated once, then a cursor y moves down through the tile blocks and x runs along the last
// row. Both passes take their sizes from block_height, so the space reserved matches the space
// used. Pictures and animation frames become opaque images before SheetPainter, which owns the
// only painter on the sheet, draws them.
constexpr int kSheetWidth = 1880;
constexpr int kMargin = 20;
constexpr int kGap = 8;
constexpr int kHeading = 34;
const QColor kFace(0xf0, 0xf0, 0xf0);
const QColor kInk(0x30, 0x30, 0x30);
const QColor kTileBorder(0x80, 0x80, 0x80);

// The picture as the game shows it: composited over white.
QImage over_white(const QImage& picture) {
    QImage result(picture.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    return result;
}

// Looks up each palette index, stored row by row, to build an RGB image. The frame number and the
// indices are not checked, so both must be in range.
QImage animation_frame(const IndexedAnimation& animation, std::size_t frame) {
    QImage image(animation.width, animation.height, QImage::Format_RGB32);
    const auto& indices = animation.frames[frame];
    for (int y = 0; y < animation.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < animation.width; ++x) {
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(animation.width) +
                           static_cast<std::size_t>(x);
            row[x] = animation.palette[indices[i]];
        }
    }
    return image;
}

// The last tile in a row needs no gap after it, hence the extra kGap: at 180 pixels, 1848 / 188
// gives 9 columns.
int columns_for(int tile) {
    return (kSheetWidth - 2 * kMargin + kGap) / (tile + kGap);
}

// Rounds the row count up, so 37 pictures in 9 columns take 5 rows and 34 + 5 * 188 = 974 pixels.
// With no pictures only the heading's height remains.
int block_height(int tile, int count) {
    const int rows = (count + columns_for(tile) - 1) / columns_for(tile);
    return kHeading + rows * (tile + kGap);
}

// The sheet must outlive this object, since the painter draws into it directly. Methods that draw
// text or borders set their own pen, because tile leaves the border colour behind.
class SheetPainter {
  public:
    SheetPainter(QImage& sheet, const QString& family) : painter_(&sheet) {
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font(family);
        font.setPixelSize(22);
        painter_.setFont(font);
    }

    void heading(int y, const QString& text) {
        painter_.setPen(kInk);
        painter_.drawText(QRect(kMargin, y, kSheetWidth - 2 * kMargin, kHeading - 6),
                          Qt::AlignLeft | Qt::AlignBottom, text);
    }

    // The text box reaches 40 pixels past each side, so a caption can be wider than a narrow
    // picture.
    void caption(const QRect& under, const QString& text) {
        painter_.setPen(kInk);
        painter_.drawText(QRect(under.left() - 40, under.bottom() + 4, under.width() + 80, 28),
                          Qt::AlignHCenter | Qt::AlignTop, text);
    }

    // A picture box with a one-pixel border, the picture stretched to its inside.
    void tile(const QRect& box, const QImage& picture) {
        painter_.setPen(kTileBorder);
        painter_.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the one-pixel line on pixel centres, which keeps it sharp
        // under antialiasing.
        painter_.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        painter_.drawImage(box.adjusted(1, 1, -1, -1), picture);
    }

    void image(const QRect& box, const QImage& picture) { painter_.drawImage(box, picture); }

    void fill(const QRect& box, const QColor& colour) { painter_.fillRect(box, colour); }

  private:
    QPainter painter_;
};

}  // namespace

QImage draw_contact_sheet(const ArtSet& art, const QString& label_family) {
    constexpr std::array<int, 4> kTiles = {180, 135, 108, 90};
    const int count = static_cast<int>(art.pictures.size());
    // Leaves room for pictures up to 300 pixels high and for the caption, which ends within 32
    // pixels below its box.
    constexpr int kOthersHeight = kHeading + 300 + 40;
    int height = kMargin + kOthersHeight + kMargin;
    for (int tile : kTiles) {
        height += block_height(tile, count);
    }

    QImage sheet(kSheetWidth, height, QImage::Format_RGB32);
    sheet.fill(kFace);
    SheetPainter painter(sheet, label_family);

    // Composited once here and reused by all four tile sizes.
    std::vector<QImage> shown;
    for (const QImage& p : art.pictures) {
        shown.push_back(over_white(p));
    }

    int y = kMargin;
    for (int tile : kTiles) {
        painter.heading(
            y,
            QStringLiteral("Pictures 0-36 at %1 px (board of %2 x %2)").arg(tile).arg(540 / tile));
        const int columns = columns_for(tile);
        for (int i = 0; i < count; ++i) {
            // At 180 pixels, picture 10 falls in column 1 of row 1, so its left edge is 20 + 188 =
            // 208.
            const int left = kMargin + (i % columns) * (tile + kGap);
            const int top = y + kHeading + (i / columns) * (tile + kGap);
            // The tile size scales the 300-pixel picture smoothly, as the board does.
            painter.tile(QRect(left, top, tile, tile),
                         shown[static_cast<std::size_t>(i)].scaled(
                             tile - 2, tile - 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        y += block_height(tile, count);
    }

    painter.heading(y, QStringLiteral("Window icon, fingerprint frames 0 / 12 / 24 / 36 and at "
                                      "80 px, logo at 300 px and in its 139 x 136 box, hand "
                                      "pointer at 1x and 6x"));
    y += kHeading;
    // With a 128-pixel icon the row ends at x = 1843, inside the right margin at 1860, so anything
    // added or widened here has only 17 pixels to spare.
    int x = kMargin;
    const QRect icon_box(x, y, art.icon.width(), art.icon.height());
    painter.image(icon_box, art.icon);
    painter.caption(icon_box, QStringLiteral("icon 128 x 140"));
    x += art.icon.width() + 3 * kGap;

    // Frame 36 is read without a check, so the animation needs at least 37 frames.
    for (std::size_t f : {std::size_t{0}, std::size_t{12}, std::size_t{24}, std::size_t{36}}) {
        const QRect box(x, y, 200, 200);
        painter.image(box, animation_frame(art.fingerprint, f)
                               .scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.caption(box, QStringLiteral("frame %1").arg(f));
        x += 200 + kGap;
    }
    const QRect small_print(x, y, 80, 80);
    painter.image(small_print,
                  animation_frame(art.fingerprint, 20)
                      .scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.caption(small_print, QStringLiteral("80 px"));
    x += 80 + 3 * kGap;

    const QRect logo_box(x, y, 300, 296);
    painter.image(logo_box,
                  art.logo.scaled(logo_box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.caption(logo_box, QStringLiteral("logo"));
    x += 300 + kGap;
    const QRect logo_small(x, y, 139, 136);
    painter.fill(logo_small, Qt::white);
    const QImage small =
        art.logo.scaled(logo_small.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Keeping the aspect ratio can leave one side short, so the logo is centred: a square one
    // becomes 136 x 136 and starts 1 pixel from the left.
    painter.image(
        QRect(logo_small.topLeft() + QPoint((139 - small.width()) / 2, (136 - small.height()) / 2),
              small.size()),
        small);
    painter.caption(logo_small, QStringLiteral("139 x 136"));
    x += 139 + 3 * kGap;

    const QRect hand_on_white(x, y, 64, 64);
    painter.fill(hand_on_white, Qt::white);
    // An inset of 16 centres the 32-pixel pointer in its 64-pixel box.
    painter.image(QRect(x + 16, y + 16, 32, 32), art.hand);
    painter.caption(hand_on_white, QStringLiteral("1x"));
    x += 64 + kGap;
    const QRect hand_big(x, y, 32 * 6, 32 * 6);
    painter.fill(hand_big, Qt::white);
    // Scaling without the smooth option repeats whole pixels, so each one shows as a hard 6 x 6
    // block.
    painter.image(hand_big, art.hand.scaled(32 * 6, 32 * 6));
    painter.caption(hand_big, QStringLiteral("6x, hot spot (6, 0)"));
    return sheet;
}
