// The canvas's accessibility on Windows: the objects readers ask for, the news as events,
// the actions posted.
#include "ui/win32/accessible_canvas.h"

#include <ole2.h>
#include <oleacc.h>

#include "ui/win32/msaa_client.h"
#include "ui/win32/uia_api.h"
#include "ui/win32/uia_provider.h"
#include "ui/win32/variant.h"

namespace ui::win32 {
namespace {

// The code of a posted pick beside the model's own actions (0 to 3).
constexpr LPARAM pick_code = 16;  // plus the item

// Tells UI Automation's listeners that a property changed, and lets go of the values.
void raise_property(IRawElementProviderSimple* element, PROPERTYID id, VARIANT before,
                    VARIANT now) {
    // The two variants are owned here once passed in: callers hand over freshly made ones and must
    // not clear them again, or a string in them would be freed twice.
    uia::core().raise_property_changed(element, id, before, now);
    VariantClear(&before);
    VariantClear(&now);
}

}  // namespace

AccessibleCanvas::AccessibleCanvas(Window& window, HWND canvas, const Scale& scale)
    : window_(window), hwnd_(canvas), scale_(scale) {}

// Disconnects each object before releasing it, because a reader may hold references of its own and
// Release() then leaves the object alive after the canvas is gone. COM is closed last, when the
// canvas has let go of its objects.
AccessibleCanvas::~AccessibleCanvas() {
    if (started_ && uia::core().loaded()) {
        // Lets go of every provider UI Automation holds for the window.
        uia::core().return_raw_element_provider(hwnd_, 0, 0, nullptr);
        if (uia_root_ && uia::core().disconnect_provider) {
            uia::core().disconnect_provider(uia_root_);
        }
    }
    for (auto& [control, element] : elements_) {
        element->disconnect();
        element->Release();
    }
    for (auto& [key, item] : items_) {
        item->disconnect();
        item->Release();
    }
    if (uia_root_) {
        uia_root_->disconnect();
        uia_root_->Release();
    }
    if (msaa_) {
        msaa_->disconnect();
        msaa_->Release();
    }
    if (com_started_) CoUninitialize();
}

// Runs when a reader first asks for an object, and does nothing on later calls. The snapshot taken
// here is what the first news is compared with, so only changes after this moment are reported.
void AccessibleCanvas::start() {
    if (started_) return;
    started_ = true;
    // A success has to be matched by CoUninitialize, even when COM was already running on this
    // thread; a failure, such as a thread in another apartment mode, must not be. The flag
    // remembers which it was for the destructor.
    com_started_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    told_ = snapshot(window_);
}

// `answered` tells the caller whether the result is a reply. It stays false for other object ids,
// and for UI Automation's id when its library is not loaded.
LRESULT AccessibleCanvas::get_object(WPARAM wparam, LPARAM lparam, bool& answered) {
    answered = false;
    // The id is in the low 32 bits. Going through DWORD drops the upper half, so OBJID_CLIENT
    // comes out as -4 whether or not a 64-bit lparam was sign-extended.
    const auto object = static_cast<LONG>(static_cast<DWORD>(lparam));
    if (object == uia::root_object_id) {
        start();
        if (!uia::core().loaded()) return 0;
        answered = true;
        return uia::core().return_raw_element_provider(hwnd_, wparam, lparam, uia_root());
    }
    if (object == static_cast<LONG>(OBJID_CLIENT)) {
        start();
        answered = true;
        return LresultFromObject(__uuidof(IAccessible), wparam, static_cast<IAccessible*>(msaa()));
    }
    return 0;
}

// Many changes in a row cost one message: the first sets queued_ and posts, the rest return, and
// the comparison in send_changes() finds them all together. Before start() there is no snapshot to
// compare with, so nothing is posted.
void AccessibleCanvas::model_changed() {
    if (!started_ || queued_) return;
    queued_ = true;
    PostMessageW(hwnd_, news_message, 0, 0);
}

HRESULT AccessibleCanvas::on_thread_of(HWND window, const std::function<HRESULT()>& call) {
    if (!IsWindow(window)) return uia::element_not_available;
    // A caller already on the window's thread needs no message. Any other thread has the call
    // carried over by call_message and run in run_posted(), so the model is read on the window's
    // own thread.
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) return call();
    Call sent{&call, uia::element_not_available};
    DWORD_PTR ignored = 0;
    // The window's thread may be asleep in a turn's pause: a reader waits that long.
    if (!SendMessageTimeoutW(window, call_message, 0, reinterpret_cast<LPARAM>(&sent), SMTO_NORMAL,
                             30000, &ignored)) {
        return uia::element_not_available;
    }
    return sent.result;
}

// Returns true when the message was one of the canvas's own, even if there was nothing left to do
// for it.
bool AccessibleCanvas::run_posted(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == call_message) {
        auto* sent = reinterpret_cast<Call*>(lparam);
        sent->result = (*sent->call)();
        return true;
    }
    if (message == news_message) {
        // Cleared before the news goes out, so a change made while it is being sent posts a new
        // message instead of being lost.
        queued_ = false;
        send_changes();
        return true;
    }
    if (message != action_message) return false;
    const Control* c = control_of(static_cast<int>(wparam));
    // The id is looked up on arrival, some time after posting; if it no longer names a control,
    // the action is dropped.
    if (!c) return true;
    // The model drops the action if a handler runs now (the exit question's loop).
    if (lparam >= pick_code) {
        pick(window_, *c, static_cast<int>(lparam - pick_code));
    } else {
        perform(window_, *c, static_cast<AccessibleAction>(lparam));
    }
    return true;
}

RECT AccessibleCanvas::screen_rect(const Rect& place) const {
    RECT r = scale_.to_device(RECT{place.left, place.top, place.right(), place.bottom()});
    // With a count of 2 the corners are treated as one rectangle, which keeps left below right in
    // a mirrored window too.
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Undoes screen_rect() in reverse order: first to the window's device pixels, then to the model's
// units.
Point AccessibleCanvas::client_point(POINT screen) const {
    ScreenToClient(hwnd_, &screen);
    return {scale_.to_model(screen.x), scale_.to_model(screen.y)};
}

// Returns without waiting for the action, which runs from the window's message queue, so the
// reader's call is not held up by a handler. The control travels as its id, not as a pointer.
void AccessibleCanvas::post(const Control& c, AccessibleAction action) {
    PostMessageW(hwnd_, action_message, static_cast<WPARAM>(id_of(c)), static_cast<LPARAM>(action));
}

void AccessibleCanvas::post_pick(const Control& combo, int item) {
    // Item 3 travels as 19, clear of the action codes, and run_posted() takes the 16 off again.
    PostMessageW(hwnd_, action_message, static_cast<WPARAM>(id_of(combo)), pick_code + item);
}

int AccessibleCanvas::id_of(const Control& c) const {
    return index_of(window_, c);
}

const Control* AccessibleCanvas::control_of(int id) const {
    return ui::control_of(window_, id);
}

MsaaClient* AccessibleCanvas::msaa() {
    if (!msaa_) msaa_ = new MsaaClient(*this);
    return msaa_;
}

UiaRoot* AccessibleCanvas::uia_root() {
    if (!uia_root_) uia_root_ = new UiaRoot(*this);
    return uia_root_;
}

// A new key starts as a null pointer, filled in through the reference, so asking again for a
// control gives the same provider. The canvas keeps its reference until the destructor; the key is
// the control's address, which therefore must not change.
UiaElement* AccessibleCanvas::uia_element(const Control& c) {
    auto& element = elements_[&c];
    if (!element) element = new UiaElement(*this, c);
    return element;
}

UiaItem* AccessibleCanvas::uia_item(const Control& combo, int item) {
    // Packs control and item into one key: item 5 of control 3 is 3 * 1024 + 5 = 3077. Keys stay
    // distinct for items 0 to 1023. Widening before the multiplication keeps it out of int's
    // range.
    auto& made = items_[static_cast<long long>(id_of(combo)) * 1024 + item];
    if (!made) made = new UiaItem(*this, combo, item);
    return made;
}

void AccessibleCanvas::send_changes() {
    AccessibleSnapshot now = snapshot(window_);
    // Has to run before told_ is moved from, as it reads the old snapshot. `before` then keeps the
    // old values for the events that carry them.
    const std::vector<AccessibleChange> news = changes(told_, now);
    const AccessibleSnapshot before = std::move(told_);
    told_ = std::move(now);
    for (const AccessibleChange& change : news) send(change, before, told_);
}

void AccessibleCanvas::send(const AccessibleChange& change, const AccessibleSnapshot& before,
                            const AccessibleSnapshot& now) {
    using What = AccessibleChange::What;
    // When nobody listens through UI Automation no provider is made for the change; the
    // NotifyWinEvent calls below do not depend on this.
    const bool uia_listens = uia::core().loaded() && uia::core().listening();
    // Handled first because it concerns the whole canvas: change.control is not read for it.
    if (change.what == What::order) {
        NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd_, OBJID_CLIENT, CHILDID_SELF);
        if (uia_listens && uia::core().raise_structure_changed) {
            uia::core().raise_structure_changed(uia_root(), uia::children_invalidated, nullptr, 0);
        }
        return;
    }
    const Control& c = *change.control;
    // Child 0 is CHILDID_SELF, the canvas itself, so controls count from 1: id 0 is child 1.
    const LONG child = id_of(c) + 1;
    const AccessibleInfo* was = info_in(before, c);
    const AccessibleInfo* is = info_in(now, c);
    // A control missing from the new snapshot gets no event. `was` may be null as well, and the
    // cases below allow for that.
    if (!is) return;
    IRawElementProviderSimple* element = uia_listens ? uia_element(c) : nullptr;
    switch (change.what) {
        case What::shown:
            NotifyWinEvent(EVENT_OBJECT_SHOW, hwnd_, OBJID_CLIENT, child);
            break;
        case What::hidden:
            NotifyWinEvent(EVENT_OBJECT_HIDE, hwnd_, OBJID_CLIENT, child);
            break;
        case What::name:
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, child);
            // A live text is announced even though the focus is elsewhere, so it gets an event of
            // its own besides the change of name.
            if (is->live)
                NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, hwnd_, OBJID_CLIENT, child);
            if (element) {
                raise_property(element, uia::name_property, text_variant(was ? was->name : ""),
                               text_variant(is->name));
                if (is->live && uia::core().raise_automation_event) {
                    uia::core().raise_automation_event(element, uia::live_region_changed_event);
                }
            }
            break;
        case What::value:
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd_, OBJID_CLIENT, child);
            if (element) {
                raise_property(element, uia::value_value_property,
                               text_variant(was ? was->value : ""), text_variant(is->value));
            }
            break;
        case What::states: {
            NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd_, OBJID_CLIENT, child);
            // A property event needs both the old and the new value; without the old one, only the
            // event above is sent.
            if (!element || !was) break;
            const AccessibleStates& d = change.states;
            // Several flags can be set in one change, so each is tested by itself. The property is
            // the opposite of the state: a control that becomes disabled goes from true to false.
            if (d.disabled) {
                raise_property(element, uia::is_enabled_property,
                               bool_variant(!was->states.disabled),
                               bool_variant(!is->states.disabled));
            }
            if (d.checked) {
                raise_property(element, uia::toggle_state_property,
                               int_variant(was->states.checked ? uia::toggle_on : uia::toggle_off),
                               int_variant(is->states.checked ? uia::toggle_on : uia::toggle_off));
            }
            if (d.expanded) {
                raise_property(element, uia::expand_collapse_state_property,
                               int_variant(was->states.expanded ? uia::expanded : uia::collapsed),
                               int_variant(is->states.expanded ? uia::expanded : uia::collapsed));
            }
            if (d.focused) {
                raise_property(element, uia::has_keyboard_focus_property,
                               bool_variant(was->states.focused), bool_variant(is->states.focused));
            }
            break;
        }
        case What::focus:
            NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, child);
            if (element && uia::core().raise_automation_event) {
                uia::core().raise_automation_event(element, uia::focus_changed_event);
            }
            break;
        case What::order:
            break;
    }
}

}  // namespace ui::win32
