// MSAA's view of the canvas: the model's description translated.
#include "ui/win32/msaa_client.h"

#include <algorithm>
#include <string>

#include "names/texts.h"
#include "ui/win32/accessible_canvas.h"
#include "ui/win32/variant.h"

namespace ui::win32 {
namespace {

// Text as MSAA answers it: S_FALSE, and no string, for none.
HRESULT text_out(const std::string& utf8, BSTR* out) {
    if (utf8.empty()) return S_FALSE;
    *out = to_bstr(utf8);
    // The callers null `*out` first, so S_FALSE leaves a null string behind; a BSTR that was made
    // belongs to the reader, who frees it.
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The default action as the system's controls name it, in the program's language.
const char* action_name(const AccessibleInfo& info) {
    // Only the first action counts as the default one, the same one accDoDefaultAction posts. Null
    // makes get_accDefaultAction answer S_FALSE.
    if (info.actions.empty()) return nullptr;
    switch (info.actions.front()) {
        case AccessibleAction::press:
            return texts::press_action;
        case AccessibleAction::toggle:
            // The name says what the action would do next, so a checked box offers to uncheck.
            return info.states.checked ? texts::uncheck_action : texts::check_action;
        case AccessibleAction::open_list:
            return texts::open_action;
        case AccessibleAction::close_list:
            return texts::close_action;
    }
    return nullptr;
}

}  // namespace

long msaa_role(Role role) {
    switch (role) {
        case Role::button:
            return ROLE_SYSTEM_PUSHBUTTON;
        case Role::check_box:
            return ROLE_SYSTEM_CHECKBUTTON;
        case Role::combo_box:
            return ROLE_SYSTEM_COMBOBOX;
        case Role::static_text:
            return ROLE_SYSTEM_STATICTEXT;
        case Role::graphic:
            return ROLE_SYSTEM_GRAPHIC;
        case Role::none:
            break;
    }
    // Role::none ends here too. The client area itself does not pass through this function:
    // get_accRole gives it ROLE_SYSTEM_CLIENT.
    return ROLE_SYSTEM_GROUPING;
}

// Each flag sets its own bit, so states add up: a focusable, focused and checked box gives
// 0x100000 + 0x4 + 0x10 = 0x100014.
long msaa_states(const AccessibleStates& s) {
    long out = 0;
    if (s.disabled) out |= STATE_SYSTEM_UNAVAILABLE;
    if (s.focusable) out |= STATE_SYSTEM_FOCUSABLE;
    if (s.focused) out |= STATE_SYSTEM_FOCUSED;
    if (s.pressed) out |= STATE_SYSTEM_PRESSED;
    if (s.checked) out |= STATE_SYSTEM_CHECKED;
    if (s.expanded) out |= STATE_SYSTEM_EXPANDED;
    if (s.collapsed) out |= STATE_SYSTEM_COLLAPSED;
    if (s.has_popup) out |= STATE_SYSTEM_HASPOPUP;
    if (s.invisible) out |= STATE_SYSTEM_INVISIBLE;
    if (s.offscreen) out |= STATE_SYSTEM_OFFSCREEN;
    return out;
}

HRESULT MsaaClient::QueryInterface(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    // Both base interfaces derive from IUnknown, so the cast has to pick one. IUnknown goes
    // through IAccessible every time, because COM compares objects by that pointer.
    if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
        IsEqualIID(riid, __uuidof(IAccessible))) {
        *out = static_cast<IAccessible*>(this);
    } else if (IsEqualIID(riid, __uuidof(IEnumVARIANT))) {
        *out = static_cast<IEnumVARIANT*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The pointer handed out carries its own reference, which the reader gives back with Release.
    AddRef();
    return S_OK;
}

ULONG MsaaClient::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
}

ULONG MsaaClient::Release() {
    // The count starts at 1 for whoever created the object. The result is kept in a local because
    // `refs_` is gone once the object has deleted itself.
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT MsaaClient::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT MsaaClient::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT MsaaClient::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT MsaaClient::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

// Nearly every method that takes a child ID starts here. Callers test the HRESULT first and `info`
// second, since null with S_OK means the client area itself. They keep `s` alive as long as they
// use `info`, which describes a control within that snapshot.
HRESULT MsaaClient::find(const VARIANT& child, AccessibleSnapshot& s,
                         const AccessibleInfo*& info) const {
    info = nullptr;
    // After disconnect() readers may still hold references to this object, so the canvas pointer
    // is tested before any use.
    if (!canvas_) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    s = canvas_->now();
    if (child.lVal == CHILDID_SELF) return S_OK;
    // ID 0 is CHILDID_SELF, hence the shift by one: control number 0 is child 1, and child 5 is
    // control number 4.
    const Control* c = canvas_->control_of(child.lVal - 1);
    // A control that exists but has no description in this snapshot is refused just like an
    // unknown ID.
    info = c ? info_in(s, *c) : nullptr;
    return info ? S_OK : E_INVALIDARG;
}

std::vector<long> MsaaClient::child_ids() const {
    std::vector<long> out;
    // With the canvas gone the list is empty, so an enumeration simply ends instead of failing.
    if (!canvas_) return out;
    for (const Control* c : canvas_->now().order) out.push_back(canvas_->id_of(*c) + 1);
    return out;
}

HRESULT MsaaClient::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!canvas_) return CO_E_OBJNOTCONNECTED;
    // The parent is the system's own object for the canvas window, not for the frame around it;
    // the reference it returns is the reader's.
    return AccessibleObjectFromWindow(canvas_->hwnd(), static_cast<DWORD>(OBJID_WINDOW),
                                      __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT MsaaClient::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    if (!canvas_) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(canvas_->now().order.size());
    return S_OK;
}

HRESULT MsaaClient::get_accChild(VARIANT child, IDispatch** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    // CHILDID_SELF is refused, since the client area is not a child of itself.
    return info ? S_FALSE : E_INVALIDARG;  // a simple element: its parent answers for it
}

HRESULT MsaaClient::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    // The client area has no name of its own and answers S_FALSE with a null string.
    return info ? text_out(info->name, name) : S_FALSE;
}

HRESULT MsaaClient::get_accValue(VARIANT child, BSTR* value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    return info ? text_out(info->value, value) : S_FALSE;
}

HRESULT MsaaClient::get_accDescription(VARIANT child, BSTR* description) {
    if (!description) return E_POINTER;
    *description = nullptr;
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    return info ? text_out(info->description, description) : S_FALSE;
}

HRESULT MsaaClient::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    // Initialised before the lookup, so a failing call still leaves the reader an empty VARIANT
    // that can be cleared.
    VariantInit(role);
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    set_int(role, info ? msaa_role(info->role) : ROLE_SYSTEM_CLIENT);
    return S_OK;
}

HRESULT MsaaClient::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    VariantInit(state);
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    if (info) {
        set_int(state, msaa_states(info->states));
    } else {
        // The client area always counts as focusable, and as focused while its window has the
        // keyboard focus, even if a control inside reports the focus as well.
        set_int(state, STATE_SYSTEM_FOCUSABLE |
                           (::GetFocus() == canvas_->hwnd() ? STATE_SYSTEM_FOCUSED : 0));
    }
    return S_OK;
}

// No element has help text, so the child ID is not looked at and the answer is the same after
// disconnect().
HRESULT MsaaClient::get_accHelp(VARIANT, BSTR* help) {
    if (!help) return E_POINTER;
    *help = nullptr;
    return S_FALSE;
}

HRESULT MsaaClient::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
}

HRESULT MsaaClient::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    return S_FALSE;
}

HRESULT MsaaClient::get_accFocus(VARIANT* focus) {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!canvas_) return CO_E_OBJNOTCONNECTED;
    // When the focus is in another window the VARIANT stays empty: nothing in here has it.
    if (::GetFocus() != canvas_->hwnd()) return S_FALSE;
    const Control* c = focused_in(canvas_->now());
    // If the window has the focus but no control does, the client area is named instead.
    set_int(focus, c ? canvas_->id_of(*c) + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT MsaaClient::get_accSelection(VARIANT* selection) {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    return S_FALSE;
}

HRESULT MsaaClient::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    // The client area and a control without actions both end up with a null name, and so with
    // S_FALSE.
    const char* name = info ? action_name(*info) : nullptr;
    return name ? text_out(name, action) : S_FALSE;
}

HRESULT MsaaClient::accSelect(long, VARIANT child) {
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    // The ID is still checked, so a bad one gets E_INVALIDARG and only a valid one hears that
    // selecting is not offered.
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    return DISP_E_MEMBERNOTFOUND;  // the model moves its focus by the pointer and keys
}

HRESULT MsaaClient::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    *left = *top = *width = *height = 0;
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    // Stays all zero for a control that is not exposed, which then reports an empty place at 0,0
    // with S_OK.
    RECT r{};
    if (!info) {
        GetWindowRect(canvas_->hwnd(), &r);
    } else if (info->exposed) {
        r = canvas_->screen_rect(info->place);
    }
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT MsaaClient::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    VariantInit(end);
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(start, s, info); FAILED(hr)) return hr;
    // From the client area one can only go down to its first or last child.
    if (!info) {
        if (direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD) {
            return S_FALSE;  // the window's own object answers for the client's neighbours
        }
        if (s.order.empty()) return S_FALSE;
        const Control* c = direction == NAVDIR_FIRSTCHILD ? s.order.front() : s.order.back();
        set_int(end, canvas_->id_of(*c) + 1);
        return S_OK;
    }
    // Siblings are neighbours in the reading order, not on the screen. With the order A, B, C,
    // next from B gives C, and next from C gives S_FALSE.
    const auto it = std::find(s.order.begin(), s.order.end(), info->control);
    if (it == s.order.end()) return S_FALSE;
    // Down and right count as next, as up and left below count as previous, whatever the layout
    // looks like.
    if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN || direction == NAVDIR_RIGHT) {
        if (it + 1 == s.order.end()) return S_FALSE;
        set_int(end, canvas_->id_of(**(it + 1)) + 1);
        return S_OK;
    }
    if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP || direction == NAVDIR_LEFT) {
        if (it == s.order.begin()) return S_FALSE;
        set_int(end, canvas_->id_of(**(it - 1)) + 1);
        return S_OK;
    }
    // First and last child also end here when asked of a control, as simple elements have no
    // children.
    return S_FALSE;
}

HRESULT MsaaClient::accHitTest(long left, long top, VARIANT* child) {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!canvas_) return CO_E_OBJNOTCONNECTED;
    RECT r;
    const POINT p{left, top};
    // A point outside the window hits nothing, and the VARIANT stays empty. PtInRect leaves out
    // the right and bottom edges.
    if (!GetWindowRect(canvas_->hwnd(), &r) || !PtInRect(&r, p)) return S_FALSE;
    const AccessibleSnapshot s = canvas_->now();
    // The point comes in screen coordinates and is converted for the model. Where no control is
    // found, the hit is the client area itself.
    const Control* c = accessible_at(canvas_->window(), s.order, canvas_->client_point(p));
    set_int(child, c ? canvas_->id_of(*c) + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT MsaaClient::accDoDefaultAction(VARIANT child) {
    AccessibleSnapshot s;
    const AccessibleInfo* info = nullptr;
    if (const HRESULT hr = find(child, s, info); FAILED(hr)) return hr;
    // The client area itself has nothing to perform, so it is refused like a control without
    // actions.
    if (!info || info->actions.empty()) return DISP_E_MEMBERNOTFOUND;
    // Returns at once; the model performs it once the message loop is free, as a click
    // would come, and not at all if a handler runs then.
    canvas_->post(*info->control, info->actions.front());
    return S_OK;
}

HRESULT MsaaClient::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT MsaaClient::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT MsaaClient::Next(ULONG count, VARIANT* out, ULONG* fetched) {
    if (!out) return E_POINTER;
    const std::vector<long> ids = child_ids();
    ULONG n = 0;
    // The cursor is a position in the list, which is read afresh on each call. With 5 children and
    // the cursor at 3, asking for 4 yields 2, leaves the cursor at 5 and returns S_FALSE.
    while (n < count && cursor_ < ids.size()) {
        VariantInit(&out[n]);
        set_int(&out[n], ids[cursor_]);
        ++n;
        ++cursor_;
    }
    // `fetched` may be null; the return value then still tells whether all items came.
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
}

HRESULT MsaaClient::Skip(ULONG count) {
    const std::size_t total = child_ids().size();
    cursor_ = static_cast<ULONG>(std::min<std::size_t>(total, cursor_ + count));
    return cursor_ < total || count == 0 ? S_OK : S_FALSE;
}

HRESULT MsaaClient::Reset() {
    // QueryInterface hands out this same object as the enumerator, so everyone who holds it shares
    // one cursor.
    cursor_ = 0;
    return S_OK;
}

HRESULT MsaaClient::Clone(IEnumVARIANT** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

}  // namespace ui::win32
