// Placement and hit-testing of the open list.
#include "ui/list_layout.h"

#include <algorithm>

namespace ui {

// With a total of 160, a control 20 tall at top 500 and rows of 16, the list is 140 tall and spans
// 520 to 660. If the work area ends at 600, it moves up to 360.
Rect ListLayout::place(const Rect& control, int row_height, const Rect& work_area, int total) {
    const int height = std::max(total - control.height, row_height + 2 * frame);
    Rect area{control.left, control.bottom(), control.width, height};
    if (area.bottom() > work_area.bottom() && control.top - height >= work_area.top) {
        area.top = control.top - height;
    }
    return area;
}

Rect ListLayout::row_rect(int row, int width, int row_height) {
    return {frame, frame + row * row_height, width - 2 * frame, row_height};
}

int ListLayout::row_at(Point p, const Rect& size, int row_height, int rows) {
    // Without the frame test, y = 0 would divide to row 0, since integer division truncates
    // towards zero.
    if (!Rect{0, 0, size.width, size.height}.contains(p) || p.y < frame) return -1;
    const int row = (p.y - frame) / std::max(1, row_height);
    return row < rows ? row : -1;
}

}  // namespace ui
