// A coverage mask in floating point: the raw material of soft shadows and embossed edges.
// Shapes are rendered into it anti-aliased, then shifted, blurred and read back per pixel.
#pragma once

#include <QPainterPath>
#include <vector>

class AlphaMask {
  public:
    AlphaMask(int width, int height);

    // Anti-aliased coverage of the path, 0 outside and 1 inside.
    static AlphaMask from_path(const QPainterPath& path, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Coverage at (x, y); anything outside the mask counts as empty.
    float at(int x, int y) const;
    void set(int x, int y, float value);

  private:
    int width_;
    int height_;
    std::vector<float> values_;
};
