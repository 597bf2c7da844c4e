// A window of the control model: owns the control tree, finds controls by name, applies
// the stacking order and the pointer rule, keeps the focus and dispatches events to the
// bound handlers one at a time. Knows nothing of the screen: a backend's View shows it and
// feeds it input, and its Services run the clock, timers and the question.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/control.h"
#include "ui/geometry.h"
#include "ui/scaled_pictures.h"
#include "ui/services.h"
#include "ui/view.h"

namespace ui {

enum class Key { tab, backtab, space, enter, escape, up, down };
enum class Pointer { arrow, hand };

class Window {
  public:
    Window(std::string title, int client_width, int client_height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Connects the window to the services its handlers use and the view that shows it.
    // Before this, changes are not shown and timers do not run.
    void connect(Services& services, View& view);
    // The connected services; throws std::logic_error before connect().
    Services& services() const;

    const std::string& title() const { return title_; }
    int client_width() const { return client_width_; }
    int client_height() const { return client_height_; }

    // --- Building the tree ---------------------------------------------------------
    // Adds a control beneath every control already in its container (parent null: the
    // window's client area). Names are unique.
    // Its accessible role is the usual one for its kind until the definition says otherwise.
    Control& add(Kind kind, std::string_view name, Control* parent, Rect place);
    void set_tab_order(std::vector<Control*> order) { tab_order_ = std::move(order); }
    void bind(Control& control, Event event, std::function<void()> handler);
    void on_created(std::function<void()> handler) { created_ = std::move(handler); }

    // Raises the created event; runs once, before the window is first shown.
    void create();
    // Makes a change from outside any handler (a picture that has arrived) as an event of
    // its own, so that what it changes is repainted and animated as a handler's changes
    // are. Inside a running handler it is simply part of that handler's event.
    void change(const std::function<void()>& change);
    // Whether create() has run to its end, the created handler included.
    bool created() const { return was_created_; }

    // --- Reading the tree -----------------------------------------------------------
    Control& operator[](std::string_view name) const;
    Control* find(std::string_view name) const;
    // Top-level controls in stacking order: the first lies on top.
    const std::vector<Control*>& top_level() const { return top_level_; }
    // Every control in creation order.
    const std::deque<Control>& controls() const { return controls_; }

    // The control's rectangle in client coordinates.
    Rect client_rect(const Control& control) const;
    // The part of it that its containers let show.
    Rect clipped_rect(const Control& control) const;
    // Visible itself and inside visible containers.
    bool shown(const Control& control) const;
    bool enabled(const Control& control) const;
    bool has_handler(const Control& control, Event event) const;

    // The control that takes a press or a move at this client point: the topmost shown,
    // enabled control under it that is not a group box. Group boxes pass the pointer to
    // whatever lies beneath them. Null where only the window's own background lies.
    Control* control_at(Point p) const;
    // Whether a press on the control does something: a button, a check box, a combo box,
    // or a control with a press handler.
    bool takes_press(const Control& control) const;
    // The pointer is a finger whose touch is `pixels` client pixels across (0: a mouse or
    // a pen, exact). A child's fingertip is larger than many controls: where it lands on
    // nothing that takes a press, it means the nearest control that does and that it can
    // reach, if that control's rectangle, grown to `pixels` each way where it is smaller,
    // holds the point.
    void set_touch_size(int pixels) { touch_size_ = pixels; }
    int touch_size() const { return touch_size_; }
    // The control the pointer means at this point: control_at(), widened for a finger.
    Control* target_at(Point p) const;

    Control* focus() const { return focus_; }
    // The push button or check box held down by the mouse, and whether the pointer is
    // still over it (it then draws pressed).
    Control* armed() const { return armed_; }
    bool armed_inside() const { return armed_inside_; }
    // The combo box whose list is open, and the highlighted row of that list.
    Control* open_list() const { return open_list_; }
    int list_highlight() const { return list_highlight_; }
    // The touch size the open list was opened with: a list opened by a finger keeps rows a
    // fingertip high for as long as it is open, whatever points at the window meanwhile.
    int list_touch_size() const { return list_touch_size_; }

    // The control under the pointer (null: none, or the pointer is outside the window).
    // Push buttons, check boxes and combo boxes look hot under it.
    const Control* hovered() const { return hovered_; }
    // The pointer's shape at a client point: the hand over controls that ask for it.
    Pointer pointer_at(Point p) const;
    // Whether the window itself holds the keyboard focus (its frame is active).
    bool focused() const { return focused_; }
    // Whether a key that moves or acts has been pressed since the window opened: the
    // focused control shows its focus cue only from then on, as desktop controls do.
    bool keyboard_used() const { return keyboard_used_; }

    // --- Input from the platform ----------------------------------------------------
    // The pointer's input also moves the hover; a backend calls pointer_left() when the
    // pointer leaves the client area.
    void press(Point p);    // left button down
    void release(Point p);  // left button up
    void move(Point p);
    void pointer_left();
    // A press and release of the left button at a client point that is not the pointer's
    // (a screen reader's press): it acts as a click there, and the hover stays where the
    // pointer is.
    void click_at(Point p);
    // A key press; `repeated` for the repeats of a held key, which move the focus or the
    // list's highlight again but never click, choose or close again.
    void key(Key k, bool repeated = false);
    // The window gained or lost the keyboard focus.
    void set_focused(bool focused);
    void choose_item(int index);  // a pick in the open list (the selected item included)
    void close_list();
    void timer_fired(const Control& timer);
    // The pointer or the keys move the highlight of the open list to `row` (-1: none).
    void highlight_item(int row);
    // The pointer in the open list, at a row (-1: on none). A release picks the row under
    // it only once the pointer has pressed or moved inside the list since it opened, so the
    // release of the press that opened the list picks nothing.
    void list_pointer_pressed(int row);
    void list_pointer_moved(int row);
    void list_pointer_released(int row);
    // An animated picture moves on to its next frame, decoding it first if need be.
    void advance_frame(const Control& box);

    // Each shown picture box with an animated picture runs a timer of its own through the
    // services (keyed by the box), due after the shown frame's delay, and moves on a frame
    // when it fires; no event is raised. A frame that asks for no delay, or for less than
    // the floor, shows for the fallback delay. A box that hides stops its timer, and one
    // shown again starts from its first frame.
    static constexpr int frame_fallback_ms = 100;
    static constexpr int frame_floor_ms = 20;
    static int frame_delay(const Picture& picture, int frame);

    // The shown pictures scaled for the screen; a painter draws picture boxes from here.
    ScaledPictures& scaled_pictures() const { return scaled_; }

    // Whether a handler is running now. Input that arrives meanwhile (in the nested loop
    // of the question) is dropped: one handler runs at a time, to its end.
    bool handling() const { return running_; }

    // --- Called by controls when a write changes what shows --------------------------
    void invalidate(const Control& control);
    void timer_period_changed(Control& timer, int old_period);
    void visibility_changed(Control& control);
    void picture_written(Control& box);

  private:
    // Runs one piece of input to its end, then tells the view what changed; dropped while
    // a handler runs.
    template <typename Input>
    void dispatch(Input&& input);
    void event_done();
    // Decodes the pictures of shown boxes, in `control` and inside it, and lets go of those
    // of hidden ones.
    void sync_pictures(Control& control);
    void sync_picture(Control& box);
    // Starts the timers of animations that newly show, and stops those that no longer do.
    void sync_animations();
    void frame_due(const Control& box);
    // The window owns its controls: a control it is handed back is its own to change.
    Control& own(const Control& control) const;

    void raise(Control& control, Event event);
    void click(Control& control);
    void set_focus(Control* control);
    void set_hovered(const Control* control);
    void press_at(Point p);
    void release_at(Point p);
    void list_key(Key k);
    void choose(int index);
    void open_list_of(Control& combo);
    void move_focus(bool backwards);
    bool takes_focus(const Control& control) const;
    Control* hit(const std::vector<Control*>& stack, Point p) const;

    std::string title_;
    int client_width_;
    int client_height_;
    Services* services_ = nullptr;
    View* view_ = nullptr;
    std::deque<Control> controls_;  // stable addresses
    std::unordered_map<std::string_view, Control*> by_name_;
    std::vector<Control*> top_level_;
    std::vector<Control*> tab_order_;
    std::unordered_map<const Control*, std::array<std::function<void()>, event_count>> handlers_;
    std::function<void()> created_;
    bool was_created_ = false;
    bool running_ = false;
    bool pictures_changed_ = false;
    Control* focus_ = nullptr;
    Control* armed_ = nullptr;
    bool armed_inside_ = false;
    Control* open_list_ = nullptr;
    int list_highlight_ = -1;
    int list_touch_size_ = 0;
    bool list_pointer_inside_ = false;
    const Control* hovered_ = nullptr;
    // The animations running, by box, with the picture serial each was started for.
    std::unordered_map<const Control*, std::uint64_t> animating_;
    mutable ScaledPictures scaled_;
    bool focused_ = false;
    int touch_size_ = 0;
    bool keyboard_used_ = false;
};

}  // namespace ui
