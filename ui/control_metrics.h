// The desktop's measures of the drawn parts of controls, in the model's pixels (96 dots
// per inch), which every painter lays its controls out by where its toolkit does not say.
#pragma once

namespace ui::metrics {

// Left of a group box's caption, and the gap kept around it in the frame.
inline constexpr int group_caption_indent = 8;
inline constexpr int group_caption_gap = 2;
// The check box's square, and its gap to the caption.
inline constexpr int check_size = 13;
inline constexpr int check_gap = 4;
// A combo box's text indent, and the width of its drop-down button.
inline constexpr int combo_indent = 4;
inline constexpr int combo_button = 17;

}  // namespace ui::metrics
