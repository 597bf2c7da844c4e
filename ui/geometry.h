// Pixel geometry of the control model: points and half-open rectangles.
#pragma once

#include <algorithm>

namespace ui {

// Also serves as an offset, as in Rect::translated.
struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point, Point) = default;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;

    int right() const { return left + width; }   // one past the last column
    int bottom() const { return top + height; }  // one past the last row
    // A negative size counts as empty too.
    bool empty() const { return width <= 0 || height <= 0; }
    // With left 10 and width 5, x from 10 to 14 is inside; an empty rectangle contains no point.
    bool contains(Point p) const {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    Rect translated(Point by) const { return {left + by.x, top + by.y, width, height}; }
    Rect intersected(const Rect& o) const {
        const int l = std::max(left, o.left);
        const int t = std::max(top, o.top);
        const int r = std::min(right(), o.right());
        const int b = std::min(bottom(), o.bottom());
        // Rectangles that only touch share no pixel: columns 0 to 9 and 10 to 14 give l = r = 10.
        // The result is then the default Rect, without a position.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
};

}  // namespace ui
