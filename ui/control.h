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
#include "ui/image/picture_file.h"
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
    timer,  // invisible; raises its tick while its period is above 0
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

// What assistive technology is told a control is.
enum class Role { none, button, check_box, combo_box, static_text, graphic };

struct Accessible {
    Role role = Role::none;   // none: a screen reader is not told of the control at all
    std::string name;         // spoken when the control shows no caption of its own
    std::string description;  // what it is for, where its name does not say so
    bool live = false;        // its name is news a reader announces as it changes
};

struct Font {
    std::string face;      // empty: none named; the fallbacks, or the platform's default
    int pixel_height = 0;  // character height in pixels; 0: the default dialog font
    bool bold = false;
    bool italic = false;
    // Faces tried in order after the named face: where it is missing, and for the
    // characters it lacks.
    std::vector<std::string> fallbacks;

    // Character height of the default dialog font, in pixels.
    static constexpr int default_pixel_height = 12;
    // The character height it is drawn at: its own, or the default dialog font's.
    int height() const { return pixel_height > 0 ? pixel_height : default_pixel_height; }

    friend bool operator==(const Font&, const Font&) = default;
};

// Design-time looks: set by the window definition, never written by handlers.
struct Looks {
    std::optional<Colour> background;  // none: the platform's face colour
    Font font;
    HAlign h_align = HAlign::center;
    VAlign v_align = VAlign::center;
    bool wrap = false;               // wrapped over several lines from the top
    bool border = false;             // single-line border one pixel wide
    bool white_offset_copy = false;  // a white copy of the caption one pixel right and down
    DisplayMode display = DisplayMode::stretch;
    bool hand_cursor = false;  // the pointer over this control is the hand pointer
    bool tab_stop = false;     // takes the focus with Tab
    Accessible accessible;     // a role by kind unless the definition says otherwise
};

enum class Event { created, pressed, moved, clicked, item_selected, tick };
// The number of events above: tick is the last.
inline constexpr std::size_t event_count = static_cast<std::size_t>(Event::tick) + 1;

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

    // An image file, BMP, PNG or GIF told by its first bytes; an empty file removes the
    // picture. The window decodes it while the box shows (a file that cannot be decoded
    // leaves the box empty) and lets the decoded form go while it does not.
    void set_picture(PictureFile file);
    const PictureFile& picture_file() const { return picture_file_; }
    // The decoded picture while the box shows; null for none, or while it is hidden.
    const Picture* picture() const { return picture_.get(); }
    // The frame of an animated picture that shows now.
    int frame() const { return frame_; }
    // Changes with every picture write; lets a painter cache what it made of the picture.
    std::uint64_t picture_serial() const { return picture_serial_; }
    // Why the picture file shows nothing, for a log: the decoder's error when it was last
    // decoded, none while it shows or has not been decoded.
    DecodeError picture_error() const { return picture_error_; }
    const std::string& picture_error_message() const { return picture_error_message_; }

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
    PictureFile picture_file_;
    // Decoded while the box shows in a created window: the window keeps this up to date.
    std::shared_ptr<Picture> picture_;
    bool decoded_ = false;
    int frame_ = 0;
    std::uint64_t picture_serial_ = 0;
    DecodeError picture_error_ = DecodeError::none;
    std::string picture_error_message_;
    bool checked_ = false;
    std::vector<Text> items_;
    int current_item_ = -1;
    int timer_period_ = 0;
};

}  // namespace ui
