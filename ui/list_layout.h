// The open list of a combo box on the screen: where it goes, where its rows lie and which
// row is under a point. Every backend's popup places and hit-tests its rows by these.
#pragma once

#include "ui/geometry.h"

namespace ui {

struct ListLayout {
    // The combo box and its list together are this tall, in the model's pixels.
    static constexpr int total_height = 160;
    // The list's one-pixel frame, and the indent of a row's text.
    static constexpr int frame = 1;
    static constexpr int text_indent = 3;

    // The list's rectangle on the screen: right under `control` (the combo box's
    // rectangle on the screen), so that the two are `total` pixels tall in all, and never
    // less than one row; above the control instead where the work area ends too soon
    // below and there is room above. `total` is total_height at the screen's scale.
    static Rect place(const Rect& control, int row_height, const Rect& work_area, int total);

    // A row's height: the font's line, or a finger's touch (Window::touch_size) where that
    // is taller, so that each row takes a fingertip.
    static int row_height(int line_height, int touch_size) {
        return line_height > touch_size ? line_height : touch_size;
    }
    // The `total` for place() that holds every one of `rows` rows under a combo box
    // `control_height` tall: total_height (at the screen's scale, `scaled_total`) unless
    // the rows need more.
    static int total_for(int scaled_total, int control_height, int rows, int row_height) {
        const int needed = control_height + rows * row_height + 2 * frame;
        return scaled_total > needed ? scaled_total : needed;
    }

    // Row `row` of a list `width` pixels wide, in the list's own coordinates.
    static Rect row_rect(int row, int width, int row_height);
    // The row under `p` (the list's own coordinates) of a list of `size` holding `rows`
    // rows; -1 outside the list, on its frame or below its last row.
    static int row_at(Point p, const Rect& size, int row_height, int rows);
};

}  // namespace ui
