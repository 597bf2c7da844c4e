// The UI Automation provider's elements: the model's description in UI Automation's terms.
#include "ui/win32/uia_provider.h"

#include <oleauto.h>

#include <algorithm>
#include <vector>

#include "ui/win32/accessible_canvas.h"
#include "ui/win32/variant.h"

namespace ui::win32 {
namespace {

// A runtime identifier below the window's: UiaAppendRuntimeId and the given parts.
SAFEARRAY* runtime_id(std::initializer_list<int> parts) {
    // One element more than the parts, for the marker in front: {7, 3} becomes [3, 7, 3], where
    // the first 3 is append_runtime_id. The array belongs to whoever receives it; null means that
    // memory ran out.
    SAFEARRAY* out = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(parts.size() + 1));
    if (!out) return nullptr;
    LONG i = 0;
    int first = uia::append_runtime_id;
    SafeArrayPutElement(out, &i, &first);
    for (int part : parts) {
        // Moved on before the write, because index 0 already holds the marker; the first part
        // lands at index 1.
        ++i;
        SafeArrayPutElement(out, &i, &part);
    }
    return out;
}

// RECT holds edges while UiaRect holds a corner and a size: left 10, top 20, right 110, bottom 50
// becomes {10, 20, 100, 30}.
UiaRect uia_rect(const RECT& r) {
    return {static_cast<double>(r.left), static_cast<double>(r.top),
            static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)};
}

// Hands an object out by COM's rule that the receiver owns a reference and releases it. A null
// object gives a null result with S_OK, which clients read as "there is none", not as a failure.
template <class T>
HRESULT give(T* object, T** out) {
    *out = object;
    if (object) object->AddRef();
    return S_OK;
}

// The element of the control at `offset` places from `c` in the reading order (null at
// either end, or where `c` is not exposed).
const Control* beside(const AccessibleSnapshot& s, const Control& c, int offset) {
    // Looks for the address and not for an equal control, so `c` must be the window's own object
    // and not a copy.
    const auto it = std::find(s.order.begin(), s.order.end(), &c);
    if (it == s.order.end()) return nullptr;
    // The sum is signed, so stepping back from the first control gives -1 and is caught below
    // instead of wrapping round to a huge index. With three controls, index 2 and offset 1 give 3,
    // which is past the end and also null.
    const auto at = (it - s.order.begin()) + offset;
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(s.order.size())) return nullptr;
    return s.order[static_cast<std::size_t>(at)];
}

bool has(const std::vector<AccessibleAction>& actions, AccessibleAction a) {
    return std::find(actions.begin(), actions.end(), a) != actions.end();
}

}  // namespace

// Role::none leaves the switch and becomes a group, as would a value outside the enum. There is no
// default case, so a compiler that warns about unhandled enum values can point out a newly added
// role.
CONTROLTYPEID uia_control_type(Role role) {
    switch (role) {
        case Role::button:
            return uia::button_type;
        case Role::check_box:
            return uia::check_box_type;
        case Role::combo_box:
            return uia::combo_box_type;
        case Role::static_text:
            return uia::text_type;
        case Role::graphic:
            return uia::image_type;
        case Role::none:
            break;
    }
    return uia::group_type;
}

// The window handle is kept beside the canvas pointer because canvas_ can be null later in the
// object's life, which describe_now and the items test for, while a client may still hold a
// reference.
UiaObject::UiaObject(AccessibleCanvas& canvas) : canvas_(&canvas), window_(canvas.hwnd()) {}

// UI Automation may call a provider from threads other than the window's, but the model and the
// focus belong to the window's thread. This step reads window_ and not canvas_, so it does not
// depend on the canvas pointer still being set.
HRESULT UiaObject::on_window_thread(const std::function<HRESULT()>& call) const {
    return AccessibleCanvas::on_thread_of(window_, call);
}

ULONG UiaObject::release() {
    // The new count is taken into a local because the object may be gone after the delete, and
    // refs_ with it. The interlocked call matters since references can be dropped on several
    // threads at once.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// --- The root ------------------------------------------------------------------------

HRESULT UiaRoot::QueryInterface(REFIID riid, void** out) {
    // Each cast picks the base whose vtable the client will use, so the pointers can differ for
    // one object. IUnknown must give the same pointer every time, as COM compares objects by it;
    // it shares the branch of IRawElementProviderSimple for that reason.
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, __uuidof(IUnknown)) ||
        IsEqualIID(riid, __uuidof(IRawElementProviderSimple))) {
        *out = static_cast<IRawElementProviderSimple*>(this);
    } else if (IsEqualIID(riid, __uuidof(IRawElementProviderFragment))) {
        *out = static_cast<IRawElementProviderFragment*>(this);
    } else if (IsEqualIID(riid, __uuidof(IRawElementProviderFragmentRoot))) {
        *out = static_cast<IRawElementProviderFragmentRoot*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Reached when an interface was found, so a refused request leaves the count alone.
    AddRef();
    return S_OK;
}

HRESULT UiaRoot::get_ProviderOptions(ProviderOptions* options) {
    if (!options) return E_POINTER;
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
}

// S_OK without an object is how a provider says that it does not support the pattern; an error
// code would mean that the question itself failed.
HRESULT UiaRoot::GetPatternProvider(PATTERNID, IUnknown** out) {
    return entry(out, [] { return S_OK; });
}

HRESULT UiaRoot::GetPropertyValue(PROPERTYID id, VARIANT* out) {
    return entry(out, [&]() -> HRESULT {
        // Answers what the window's host provider cannot know or would tell differently. A
        // property left unset here is taken from the host provider, such as the window's title for
        // the name.
        switch (id) {
            case uia::control_type_property:
                set_int(out, uia::pane_type);
                break;
            case uia::is_keyboard_focusable_property:
                set_bool(out, true);
                break;
            case uia::has_keyboard_focus_property:
                // The leading :: is needed, as the class has a GetFocus of its own. The system's
                // function knows the focus of the calling thread's windows, so the answer is right
                // on the window's thread and would be null on another.
                set_bool(out, ::GetFocus() == canvas_->hwnd());
                break;
            default:
                break;
        }
        return S_OK;
    });
}

HRESULT UiaRoot::get_HostRawElementProvider(IRawElementProviderSimple** out) {
    return entry(out, [&]() -> HRESULT {
        // Called without a null test, so a root may be given to clients only where core().loaded()
        // is true.
        return uia::core().host_provider_from_hwnd(canvas_->hwnd(), out);
    });
}

HRESULT UiaRoot::Navigate(NavigateDirection direction, IRawElementProviderFragment** out) {
    return entry(out, [&]() -> HRESULT {
        if (direction != NavigateDirection_FirstChild && direction != NavigateDirection_LastChild) {
            return S_OK;  // the host window's provider gives the parent and the siblings
        }
        // One snapshot serves both the empty test and the pick, so front() and back() are never
        // called on an empty order.
        const AccessibleSnapshot s = canvas_->now();
        if (s.order.empty()) return S_OK;
        const Control* c =
            direction == NavigateDirection_FirstChild ? s.order.front() : s.order.back();
        return give<IRawElementProviderFragment>(canvas_->uia_element(*c), out);
    });
}

HRESULT UiaRoot::GetRuntimeId(SAFEARRAY** out) {
    return entry(out, [] { return S_OK; });  // the host window's
}

HRESULT UiaRoot::get_BoundingRectangle(UiaRect* out) {
    return entry(out, [&]() -> HRESULT {
        RECT r;
        // The system already gives screen coordinates, which is what UI Automation expects. If the
        // call fails, `r` holds nothing usable and is not read.
        if (GetWindowRect(canvas_->hwnd(), &r)) *out = uia_rect(r);
        return S_OK;
    });
}

HRESULT UiaRoot::GetEmbeddedFragmentRoots(SAFEARRAY** out) {
    return entry(out, [] { return S_OK; });
}

HRESULT UiaRoot::SetFocus() {
    return entry([&]() -> HRESULT {
        ::SetFocus(canvas_->hwnd());
        return S_OK;
    });
}

HRESULT UiaRoot::get_FragmentRoot(IRawElementProviderFragmentRoot** out) {
    // The root of the fragment is this object itself, so it is handed out with a reference of its
    // own like any other element.
    return entry(out,
                 [&]() -> HRESULT { return give<IRawElementProviderFragmentRoot>(this, out); });
}

HRESULT UiaRoot::ElementProviderFromPoint(double x, double y, IRawElementProviderFragment** out) {
    return entry(out, [&]() -> HRESULT {
        const AccessibleSnapshot s = canvas_->now();
        // The cast cuts the fraction off towards zero, so 120.7 becomes 120. The point is on the
        // screen and has to be turned into client coordinates before it can be matched with the
        // controls.
        const POINT screen{static_cast<LONG>(x), static_cast<LONG>(y)};
        const Control* c = accessible_at(canvas_->window(), s.order, canvas_->client_point(screen));
        // A point on no exposed control still lies in the window's area, so the root answers for
        // it.
        if (!c) return give<IRawElementProviderFragment>(this, out);
        return give<IRawElementProviderFragment>(canvas_->uia_element(*c), out);
    });
}

HRESULT UiaRoot::GetFocus(IRawElementProviderFragment** out) {
    return entry(out, [&]() -> HRESULT {
        const Control* c = focused_in(canvas_->now());
        // With no focused control the answer is S_OK and no element, meaning that nothing below
        // the root has the focus.
        return c ? give<IRawElementProviderFragment>(canvas_->uia_element(*c), out) : S_OK;
    });
}

// --- A control -----------------------------------------------------------------------

HRESULT UiaElement::QueryInterface(REFIID riid, void** out) {
    // The pattern interfaces are answered here whatever the role, so a button also yields
    // IToggleProvider. GetPatternProvider is where a pattern is matched to the control, and act()
    // turns down an action the control does not offer at that moment.
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, __uuidof(IUnknown)) ||
        IsEqualIID(riid, __uuidof(IRawElementProviderSimple))) {
        *out = static_cast<IRawElementProviderSimple*>(this);
    } else if (IsEqualIID(riid, __uuidof(IRawElementProviderFragment))) {
        *out = static_cast<IRawElementProviderFragment*>(this);
    } else if (IsEqualIID(riid, uia::iid_invoke_provider)) {
        *out = static_cast<uia::IInvokeProvider*>(this);
    } else if (IsEqualIID(riid, uia::iid_toggle_provider)) {
        *out = static_cast<uia::IToggleProvider*>(this);
    } else if (IsEqualIID(riid, uia::iid_expand_collapse_provider)) {
        *out = static_cast<uia::IExpandCollapseProvider*>(this);
    } else if (IsEqualIID(riid, uia::iid_value_provider)) {
        *out = static_cast<uia::IValueProvider*>(this);
    } else if (IsEqualIID(riid, uia::iid_selection_provider)) {
        *out = static_cast<uia::ISelectionProvider*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

HRESULT UiaElement::describe_now(AccessibleSnapshot& s, const AccessibleInfo*& info) const {
    // Cleared first, so that `info` is null on every failing path. The snapshot is the caller's
    // object because `info` is looked up in it: keep `s` alive for as long as `info` is used.
    info = nullptr;
    if (!canvas_) return uia::element_not_available;
    s = canvas_->now();
    info = info_in(s, control_);
    // A control that the snapshot does not hold is reported as gone, even though this object still
    // exists for the clients that refer to it.
    return info ? S_OK : uia::element_not_available;
}

HRESULT UiaElement::get_ProviderOptions(ProviderOptions* options) {
    if (!options) return E_POINTER;
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
}

// The patterns follow what the control is made to do, not whether it can act now: a
// disabled button still has Invoke, which then answers that the element is not enabled.
HRESULT UiaElement::GetPatternProvider(PATTERNID id, IUnknown** out) {
    return entry(out, [&]() -> HRESULT {
        // `abilities` is the lasting list, while act() checks `actions`, the list for the present
        // moment. Using `actions` here would make patterns come and go as a control is disabled
        // and enabled.
        const std::vector<AccessibleAction> can = describe(canvas_->window(), control_).abilities;
        const bool list = has(can, AccessibleAction::open_list);
        bool fits = false;
        switch (id) {
            case uia::invoke_pattern:
                fits = has(can, AccessibleAction::press);
                break;
            case uia::toggle_pattern:
                fits = has(can, AccessibleAction::toggle);
                break;
            case uia::expand_collapse_pattern:
            case uia::value_pattern:
            case uia::selection_pattern:
                fits = list;
                break;
            default:
                break;
        }
        if (!fits) return S_OK;
        // The default case stands for the selection pattern: the first switch leaves `fits` false
        // for an identifier it does not know, so no other one gets this far. A new pattern needs a
        // case in both switches, or it would be handed out as ISelectionProvider.
        switch (id) {
            case uia::invoke_pattern:
                *out = static_cast<uia::IInvokeProvider*>(this);
                break;
            case uia::toggle_pattern:
                *out = static_cast<uia::IToggleProvider*>(this);
                break;
            case uia::expand_collapse_pattern:
                *out = static_cast<uia::IExpandCollapseProvider*>(this);
                break;
            case uia::value_pattern:
                *out = static_cast<uia::IValueProvider*>(this);
                break;
            default:
                *out = static_cast<uia::ISelectionProvider*>(this);
                break;
        }
        // The interfaces share one count, so it does not matter through which of them the client
        // later releases the object.
        AddRef();
        return S_OK;
    });
}

HRESULT UiaElement::GetPropertyValue(PROPERTYID id, VARIANT* out) {
    return described(out, [&](const AccessibleInfo& info) -> HRESULT {
        // The role decides here, while GetPatternProvider goes by the ability to open a list.
        // Change the two together, or a client could be told of a pattern that it then does not
        // get.
        const bool list = info.role == Role::combo_box;
        switch (id) {
            case uia::control_type_property:
                set_int(out, uia_control_type(info.role));
                break;
            case uia::name_property:
                set_text(out, info.name);
                break;
            case uia::help_text_property:
                // An empty description leaves the property unset, so the client falls back to its
                // default instead of receiving a text with nothing in it.
                if (!info.description.empty()) set_text(out, info.description);
                break;
            case uia::automation_id_property:
                // The identifier comes from the control itself and the name above from its
                // description, so clients can find the control by one and read out the other.
                set_text(out, control_.name());
                break;
            case uia::is_enabled_property:
                set_bool(out, !info.states.disabled);
                break;
            case uia::has_keyboard_focus_property:
                set_bool(out, info.states.focused);
                break;
            case uia::is_keyboard_focusable_property:
                set_bool(out, info.states.focusable);
                break;
            case uia::is_offscreen_property:
                set_bool(out, info.states.offscreen);
                break;
            case uia::is_control_element_property:
            case uia::is_content_element_property:
                set_bool(out, true);
                break;
            case uia::live_setting_property:
                // Unset means the default, off, so controls without live text need no value.
                if (info.live) set_int(out, uia::live_polite);
                break;
            case uia::is_invoke_available_property: {
                IUnknown* p = nullptr;
                // Asks the pattern lookup instead of the role, because pressing is an ability and
                // not tied here to one role. A provider that comes back carries a reference, and
                // without the Release below each query would leak one.
                GetPatternProvider(uia::invoke_pattern, &p);
                set_bool(out, p != nullptr);
                if (p) p->Release();
                break;
            }
            case uia::is_toggle_available_property:
                set_bool(out, info.role == Role::check_box);
                break;
            case uia::is_expand_collapse_available_property:
            case uia::is_value_available_property:
            case uia::is_selection_available_property:
                set_bool(out, list);
                break;
            // The patterns' own properties too: a client that reads properties alone (UI
            // Automation under Wine cannot yet reach a pattern) still hears the states.
            case uia::toggle_state_property:
                // Other roles leave the state unset, so that a button is not reported as a check
                // box that happens to be off.
                if (info.role == Role::check_box) {
                    set_int(out, info.states.checked ? uia::toggle_on : uia::toggle_off);
                }
                break;
            case uia::expand_collapse_state_property:
                if (list) set_int(out, info.states.expanded ? uia::expanded : uia::collapsed);
                break;
            case uia::value_value_property:
                if (list) set_text(out, info.value);
                break;
            case uia::value_is_read_only_property:
                // Matches get_IsReadOnly and SetValue, which refuses every text; the two
                // properties below likewise repeat the answers of the ISelectionProvider methods.
                if (list) set_bool(out, true);
                break;
            case uia::selection_can_select_multiple_property:
                if (list) set_bool(out, false);
                break;
            case uia::selection_is_selection_required_property:
                if (list) set_bool(out, true);
                break;
            default:
                break;
        }
        return S_OK;
    });
}

HRESULT UiaElement::get_HostRawElementProvider(IRawElementProviderSimple** out) {
    // Only the root stands for a window of its own; the controls are drawn inside it and have no
    // host provider to name.
    return entry(out, [] { return S_OK; });
}

HRESULT UiaElement::Navigate(NavigateDirection direction, IRawElementProviderFragment** out) {
    return entry(out, [&]() -> HRESULT {
        const int items = static_cast<int>(control_.items().size());
        switch (direction) {
            case NavigateDirection_Parent:
                return give<IRawElementProviderFragment>(canvas_->uia_root(), out);
            case NavigateDirection_NextSibling:
            case NavigateDirection_PreviousSibling: {
                const AccessibleSnapshot s = canvas_->now();
                // The neighbours come from the snapshot's reading order, the same one the root
                // takes its first and last child from, so walking forwards and backwards meets the
                // same controls. A control missing from the order has no siblings.
                const Control* c =
                    beside(s, control_, direction == NavigateDirection_NextSibling ? 1 : -1);
                if (!c) return S_OK;
                return give<IRawElementProviderFragment>(canvas_->uia_element(*c), out);
            }
            case NavigateDirection_FirstChild:
            case NavigateDirection_LastChild:
                // The items count as children whether the list is open or closed. Without the test
                // for zero, the last child of an empty list would be asked for at index -1; with
                // four items it is index 3.
                if (control_.looks.accessible.role != Role::combo_box || items == 0) return S_OK;
                return give<IRawElementProviderFragment>(
                    canvas_->uia_item(control_,
                                      direction == NavigateDirection_FirstChild ? 0 : items - 1),
                    out);
        }
        return S_OK;
    });
}

HRESULT UiaElement::GetRuntimeId(SAFEARRAY** out) {
    // The control's number follows the marker: number 7 gives [3, 7]. The items of a list build on
    // the same number, so it must stay the same for the life of the control, or clients would take
    // it for a new element.
    return entry(out, [&]() -> HRESULT {
        *out = runtime_id({canvas_->id_of(control_)});
        return *out ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT UiaElement::get_BoundingRectangle(UiaRect* out) {
    return described(out, [&](const AccessibleInfo& info) {
        // A control that is not exposed leaves the rectangle unset. `place` needs converting,
        // because UI Automation works in screen coordinates.
        if (info.exposed) *out = uia_rect(canvas_->screen_rect(info.place));
        return S_OK;
    });
}

HRESULT UiaElement::GetEmbeddedFragmentRoots(SAFEARRAY** out) {
    return entry(out, [] { return S_OK; });
}

HRESULT UiaElement::SetFocus() {
    return entry([&]() -> HRESULT {
        // The model moves its focus by the pointer and the keys only; the window takes the
        // keyboard, and a press (Invoke, Toggle) moves the focus as a click does.
        ::SetFocus(canvas_->hwnd());
        return S_OK;
    });
}

HRESULT UiaElement::get_FragmentRoot(IRawElementProviderFragmentRoot** out) {
    return entry(out, [&]() -> HRESULT {
        return give<IRawElementProviderFragmentRoot>(canvas_->uia_root(), out);
    });
}

HRESULT UiaElement::act(AccessibleAction action) {
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    // The description is taken afresh for each action, so a control that has vanished or been
    // disabled since the client found it is noticed here.
    if (const HRESULT hr = describe_now(s, info); FAILED(hr)) return hr;
    // A disabled button keeps its Invoke pattern but lacks `press` in `actions`, and so ends here.
    if (!has(info->actions, action)) return uia::element_not_enabled;
    // S_OK tells the client that the action was handed to the canvas, not what came of it; the new
    // state has to be read separately.
    canvas_->post(control_, action);
    return S_OK;
}

HRESULT UiaElement::Invoke() {
    return entry([&] { return act(AccessibleAction::press); });
}

HRESULT UiaElement::Toggle() {
    return entry([&] { return act(AccessibleAction::toggle); });
}

HRESULT UiaElement::get_ToggleState(int* state) {
    return described(state, [&](const AccessibleInfo& info) {
        *state = info.states.checked ? uia::toggle_on : uia::toggle_off;
        return S_OK;
    });
}

HRESULT UiaElement::Expand() {
    return entry([&]() -> HRESULT {
        // Expanding an open list succeeds without doing anything. The test comes before act(),
        // which would answer "not enabled" if opening is not among the present actions. The
        // addresses are compared, as the window names its open list by the control it belongs to.
        if (canvas_->window().open_list() == &control_) return S_OK;
        return act(AccessibleAction::open_list);
    });
}

HRESULT UiaElement::Collapse() {
    return entry([&]() -> HRESULT {
        // Also true when another control's list is open: this one is then collapsed already, and
        // the other list must not be closed on its behalf.
        if (canvas_->window().open_list() != &control_) return S_OK;
        return act(AccessibleAction::close_list);
    });
}

HRESULT UiaElement::get_ExpandCollapseState(int* state) {
    // Gives one of two states; leaf_node is not used, as a control that cannot expand does not get
    // this pattern from GetPatternProvider.
    return described(state, [&](const AccessibleInfo& info) {
        *state = info.states.expanded ? uia::expanded : uia::collapsed;
        return S_OK;
    });
}

HRESULT UiaElement::SetValue(LPCWSTR) {
    // Read-only: a list's value changes by a pick.
    return entry([] { return uia::element_not_enabled; });
}

HRESULT UiaElement::get_Value(BSTR* value) {
    return described(value, [&](const AccessibleInfo& info) {
        *value = to_bstr(info.value);
        // A null string is taken as a failed allocation. The BSTR passes to the client, which
        // frees it.
        return *value ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT UiaElement::get_IsReadOnly(BOOL* read_only) {
    return entry(read_only, [&]() -> HRESULT {
        *read_only = TRUE;
        return S_OK;
    });
}

HRESULT UiaElement::GetSelection(SAFEARRAY** selection) {
    return entry(selection, [&]() -> HRESULT {
        const int current = control_.current_item();
        // An index of -1 or one past the items counts as nothing chosen. With four items, 2 gives
        // an array of one element, while -1 or 4 gives an empty array and still S_OK.
        const bool chosen = current >= 0 && current < static_cast<int>(control_.items().size());
        *selection = SafeArrayCreateVector(VT_UNKNOWN, 0, chosen ? 1 : 0);
        if (!*selection) return E_OUTOFMEMORY;
        if (chosen) {
            // The cast below goes through IRawElementProviderSimple because an item has several
            // IUnknown bases and a direct conversion would be ambiguous. This also gives the same
            // IUnknown pointer as the item's QueryInterface.
            LONG i = 0;
            // SafeArrayPutElement takes its own reference.
            IUnknown* item =
                static_cast<IRawElementProviderSimple*>(canvas_->uia_item(control_, current));
            SafeArrayPutElement(*selection, &i, item);
        }
        return S_OK;
    });
}

HRESULT UiaElement::get_CanSelectMultiple(BOOL* multiple) {
    return entry(multiple, [&]() -> HRESULT {
        *multiple = FALSE;
        return S_OK;
    });
}

HRESULT UiaElement::get_IsSelectionRequired(BOOL* required) {
    return entry(required, [&]() -> HRESULT {
        *required = TRUE;
        return S_OK;
    });
}

// --- An item of a list ---------------------------------------------------------------

HRESULT UiaItem::QueryInterface(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, __uuidof(IUnknown)) ||
        IsEqualIID(riid, __uuidof(IRawElementProviderSimple))) {
        *out = static_cast<IRawElementProviderSimple*>(this);
    } else if (IsEqualIID(riid, __uuidof(IRawElementProviderFragment))) {
        *out = static_cast<IRawElementProviderFragment*>(this);
    } else if (IsEqualIID(riid, uia::iid_selection_item_provider)) {
        *out = static_cast<uia::ISelectionItemProvider*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

bool UiaItem::exists() const {
    // The object keeps an index, not the item, and the list can change under it: index 2 in a list
    // that has shrunk to two items no longer exists. Methods that use the index therefore ask
    // first.
    return canvas_ && item_ < static_cast<int>(combo_.items().size());
}

const AccessibleItem* UiaItem::described(AccessibleInfo& info) const {
    if (!canvas_) return nullptr;
    // Written into the caller's object because the returned pointer points into its `items`; it is
    // valid only while `info` lives and is not filled again.
    info = describe(canvas_->window(), combo_);
    if (item_ >= static_cast<int>(info.items.size())) return nullptr;
    return &info.items[static_cast<std::size_t>(item_)];
}

HRESULT UiaItem::get_ProviderOptions(ProviderOptions* options) {
    if (!options) return E_POINTER;
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
}

HRESULT UiaItem::GetPatternProvider(PATTERNID id, IUnknown** out) {
    return entry(out, [&]() -> HRESULT {
        // Offered for disabled items too; Select() is what turns those down.
        if (id == uia::selection_item_pattern) {
            *out = static_cast<uia::ISelectionItemProvider*>(this);
            AddRef();
        }
        return S_OK;
    });
}

HRESULT UiaItem::GetPropertyValue(PROPERTYID id, VARIANT* out) {
    return entry(out, [&]() -> HRESULT {
        AccessibleInfo info;
        const AccessibleItem* item = described(info);
        // Tested before the switch, so an item that is gone gives an error even for its control
        // type, which would otherwise need no lookup.
        if (!item) return uia::element_not_available;
        switch (id) {
            case uia::control_type_property:
                set_int(out, uia::list_item_type);
                break;
            case uia::name_property:
                set_text(out, item->name);
                break;
            case uia::is_enabled_property:
                set_bool(out, item->enabled);
                break;
            case uia::is_offscreen_property:
                set_bool(out, !item->shown);
                break;
            case uia::is_control_element_property:
            case uia::is_content_element_property:
                set_bool(out, true);
                break;
            case uia::is_selection_item_available_property:
                set_bool(out, true);
                break;
            case uia::selection_item_is_selected_property:
                set_bool(out, item->selected);
                break;
            default:
                break;
        }
        return S_OK;
    });
}

HRESULT UiaItem::get_HostRawElementProvider(IRawElementProviderSimple** out) {
    return entry(out, [] { return S_OK; });
}

HRESULT UiaItem::Navigate(NavigateDirection direction, IRawElementProviderFragment** out) {
    return entry(out, [&]() -> HRESULT {
        if (!exists()) return uia::element_not_available;
        // Read after exists(), so item_ is below the count in the comparisons that follow.
        const int count = static_cast<int>(combo_.items().size());
        switch (direction) {
            case NavigateDirection_Parent:
                // The parent is the list's control and not the root, mirroring
                // UiaElement::Navigate, which gives the items as that control's children. If the
                // two disagreed, a client walking the tree could lose its way.
                return give<IRawElementProviderFragment>(canvas_->uia_element(combo_), out);
            case NavigateDirection_NextSibling:
                // In a list of four, index 3 gives 4 >= 4 and ends the walk. The items wrap round
                // at neither end.
                if (item_ + 1 >= count) return S_OK;
                return give<IRawElementProviderFragment>(canvas_->uia_item(combo_, item_ + 1), out);
            case NavigateDirection_PreviousSibling:
                if (item_ == 0) return S_OK;
                return give<IRawElementProviderFragment>(canvas_->uia_item(combo_, item_ - 1), out);
            default:
                return S_OK;
        }
    });
}

HRESULT UiaItem::GetRuntimeId(SAFEARRAY** out) {
    // The list's number and then the position counted from 1: the third item of control 7 gives
    // [3, 7, 3], distinct from the control's own [3, 7]. The number follows the position, so a
    // different item at the same place gets the same identifier.
    return entry(out, [&]() -> HRESULT {
        *out = runtime_id({canvas_->id_of(combo_), item_ + 1});
        return *out ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT UiaItem::get_BoundingRectangle(UiaRect* out) {
    return entry(out, [&]() -> HRESULT {
        if (!exists()) return uia::element_not_available;
        // Its row in the list's own window while the list is open; empty while it is not.
        if (canvas_->window().open_list() == &combo_) {
            *out = uia_rect(canvas_->list_row_on_screen(item_));
        }
        return S_OK;
    });
}

HRESULT UiaItem::GetEmbeddedFragmentRoots(SAFEARRAY** out) {
    return entry(out, [] { return S_OK; });
}

HRESULT UiaItem::SetFocus() {
    // Moves nothing: the answer just tells whether the item is still there.
    return entry([&] { return exists() ? S_OK : uia::element_not_available; });
}

HRESULT UiaItem::get_FragmentRoot(IRawElementProviderFragmentRoot** out) {
    return entry(out, [&]() -> HRESULT {
        return give<IRawElementProviderFragmentRoot>(canvas_->uia_root(), out);
    });
}

HRESULT UiaItem::Select() {
    return entry([&]() -> HRESULT {
        AccessibleInfo info;
        const AccessibleItem* item = described(info);
        if (!item) return uia::element_not_available;
        // Checked after the item was found and before the pick is handed on, so a client hears of
        // a disabled item as an error.
        if (!item->enabled) return uia::element_not_enabled;
        canvas_->post_pick(combo_, item_);
        return S_OK;
    });
}

HRESULT UiaItem::AddToSelection() {
    // One item is picked at a time, so adding an item comes to the same as picking it, with the
    // same checks.
    return Select();
}

HRESULT UiaItem::RemoveFromSelection() {
    // A list always has one item picked.
    return entry([] { return uia::element_not_enabled; });
}

HRESULT UiaItem::get_IsSelected(BOOL* selected) {
    return entry(selected, [&]() -> HRESULT {
        AccessibleInfo info;
        const AccessibleItem* item = described(info);
        // Without this test a vanished item would be read through a null pointer; the client gets
        // an error rather than "not selected".
        if (!item) return uia::element_not_available;
        *selected = item->selected;
        return S_OK;
    });
}

HRESULT UiaItem::get_SelectionContainer(IRawElementProviderSimple** out) {
    return entry(out, [&]() -> HRESULT {
        if (!exists()) return uia::element_not_available;
        // Gives the same element that Navigate names as the parent, so a client can go from an
        // item to its list by either way.
        return give<IRawElementProviderSimple>(canvas_->uia_element(combo_), out);
    });
}

}  // namespace ui::win32
