// One control of a window: its kind, name, place, design-time looks and the properties
// that handlers read and write. Writes go through the owning Window so that it can
// repaint what changed and keep timers running.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/geometry.h"
#include "ui/image/image.h"
#include "ui/text.h"

namespace ui {

class Window;

enum class Kind {
    group_box,
    label,              // opaque: background, border, caption
    transparent_label,  // caption only, over whatever lies beneath
    picture_box,
    push_button,
    check_box,
    combo_box,
    timer,              // invisible; raises its tick while its period is above 0
};

// Colours in properties and looks are 0x00BBGGRR: 0 is black, 255 is red.
using Colour = std::uint32_t;
inline constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

// How a picture box places its picture.
enum class DisplayMode {
    natural = 0,  // natural size at the top-left, clipped
    stretch = 1,  // stretched to fill
    fit = 2,      // centred, scaled down keeping proportions, never enlarged
};

struct Font {
    std::string face;      // empty: the platform's default face
    int pixel_height = 0;  // character height in pixels; 0: the default dialog font
    bool bold = false;
    bool italic = false;
};

// Design-time looks: set by the window definition, never written by handlers.
struct Looks {
    std::optional<Colour> background;  // none: the platform's face colour
    Font font;
    HAlign h_align = HAlign::center;
    VAlign v_align = VAlign::center;
    bool wrap = false;          // wrapped over several lines from the top
    bool border = false;        // single-line border one pixel wide
    bool white_offset_copy = false;  // a white copy of the caption one pixel right and down
    DisplayMode display = DisplayMode::stretch;
    bool hand_cursor = false;   // the pointer over this control is the hand pointer
    bool tab_stop = false;      // takes the focus with Tab
};

enum class Event { created, pressed, moved, clicked, item_selected, tick };

class Control {
public:
    Control(Window& window, Kind kind, std::string name, Control* parent, Rect place);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    // Children in stacking order: the first lies on top.
    const std::vector<Control*>& children() const { return children_; }

    Looks looks;

    // Place, relative to the container's top-left corner.
    const Rect& rect() const { return rect_; }
    int left() const { return rect_.left; }
    int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }
    void set_left(int v);
    void set_top(int v);
    void set_width(int v);
    void set_height(int v);

    Text tag() const { return tag_; }
    void set_tag(std::string_view v) { tag_ = v; }

    bool visible() const { return visible_; }
    void set_visible(bool v);

    bool disabled() const { return disabled_; }
    void set_disabled(bool v);

    Text caption() const { return caption_; }
    const Text& caption_ref() const { return caption_; }
    void set_caption(std::string_view v);

    Colour text_colour() const { return text_colour_; }
    void set_text_colour(Colour v);

    // Image file bytes: BMP, PNG or GIF told by their first bytes. Empty bytes remove the
    // picture; bytes that cannot be decoded leave the box empty. Once the window is created
    // the bytes are decoded at once, for the paint that follows the handler. The pictures
    // of the window definition are kept as bytes and decoded when first read, so that one
    // never shown is never decoded; and hiding a container lets go of the decoded form of
    // such pictures inside it, to be decoded again if it shows again.
    void set_picture(ByteSpan file);
    // The same, taking over the bytes: a picture of 24-bit rows is then shown from them as
    // they lie, with no copy at all.
    void set_picture(Bytes file);
    void set_picture(std::shared_ptr<const Picture> decoded);
    // A picture built into the program, its bytes valid for as long as the program runs:
    // kept by reference rather than copied, and decoded when first read.
    void set_built_in_picture(ByteSpan file);
    // The decoded picture, or null for none; decodes bytes still waiting.
    const Picture* picture() const;
    // Changes with every picture write; lets a painter cache what it made of the picture.
    std::uint64_t picture_serial() const { return picture_serial_; }

    bool checked() const { return checked_; }
    void set_checked(bool v);  // raises no event

    const std::vector<Text>& items() const { return items_; }
    void set_items(std::vector<Text> items) { items_ = std::move(items); }
    int current_item() const { return current_item_; }
    void set_current_item(int v);  // raises no event

    int timer_period() const { return timer_period_; }
    // 0 stops; a new value above 0 restarts the timer with it; the period in force changes nothing.
    void set_timer_period(int ms);

private:
    friend class Window;
    void set_rect(Rect r);
    void repaint();
    // A picture is set, decoded or as bytes still to decode.
    bool holds_picture() const;
    // A new picture, decoded or as bytes to decode when read (`file`, or else `source`,
    // which outlives the control): a new serial and a repaint.
    void picture_written(std::shared_ptr<const Picture> decoded,
                         std::shared_ptr<const Bytes> file, ByteSpan source);
    // Drops the decoded form of this control's picture and of those inside it, where
    // they can be decoded again from their bytes.
    void release_decoded_pictures();

    Window& window_;
    Kind kind_;
    std::string name_;
    Control* parent_;
    std::vector<Control*> children_;
    Rect rect_;
    Text tag_;
    bool visible_ = true;
    bool disabled_ = false;
    Text caption_;
    Colour text_colour_ = 0;
    // The picture as read. With bytes (a picture given before creation) it is decoded
    // from them at a read while not decoded_: from picture_file_ if set, else from
    // picture_source_.
    mutable std::shared_ptr<const Picture> picture_;
    std::shared_ptr<const Bytes> picture_file_;
    ByteSpan picture_source_;
    mutable bool decoded_ = true;
    std::uint64_t picture_serial_ = 0;
    bool checked_ = false;
    std::vector<Text> items_;
    int current_item_ = -1;
    int timer_period_ = 0;
};

}  // namespace ui
