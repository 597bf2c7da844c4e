// A floating-point picture in premultiplied colour on which layers are laid one over another
// with per-pixel coverage; it turns into an 8-bit image with straight (not premultiplied)
// alpha whose fully transparent pixels are exactly white with alpha 0.
#pragma once

#include <QColor>
#include <QImage>
#include <vector>

// A straight colour with channels from 0 to 1.
struct Colour {
    float r;
    float g;
    float b;

    static Colour from_rgb(QRgb rgb);
    Colour mixed(Colour other, float amount) const;  // amount 0 keeps this, 1 gives other
};

class RgbaCanvas {
  public:
    RgbaCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Lays colour over (x, y) with the given coverage (0..1), the usual "over" operation.
    void lay(int x, int y, Colour colour, float coverage);

    // Straight 8-bit ARGB; where alpha rounds to 0 the pixel is 0x00FFFFFF.
    QImage to_straight_image() const;

  private:
    struct Pixel {
        float r = 0;
        float g = 0;
        float b = 0;
        float a = 0;
    };
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};
