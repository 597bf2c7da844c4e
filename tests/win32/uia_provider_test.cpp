// The UI Automation provider's elements as a client calls them, here on the window's own
// thread: they answer from the model's description, refuse a null out pointer, and once
// the canvas has gone answer that their element is not available, leaving nothing in their
// out pointers for the client to read or release.
#include "ui/win32/uia_provider.h"

#include <gtest/gtest.h>
#include <oleauto.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fake_platform.h"
#include "ui/accessibility.h"
#include "ui/win32/accessible_canvas.h"
#include "ui/win32/dpi.h"
#include "ui/window.h"

namespace {

using ui::win32::AccessibleCanvas;
using ui::win32::UiaElement;
using ui::win32::UiaItem;
using ui::win32::UiaRoot;
namespace uia = ui::win32::uia;

// A window of this thread for the canvas to answer for: calls on it run at once.
HWND message_window() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"UiaProviderTest";
    // Each test makes its own window, so from the second one in a process the class already exists
    // and only the window is new.
    RegisterClassW(&wc);  // fails harmlessly once the class is registered
    // HWND_MESSAGE makes a message-only window: it is never shown and has no place on the screen,
    // so the tests need no visible desktop window.
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
}

// A reference of the test's own, let go at the end.
template <class T>
struct Held {
    // The pointer handed in stays the caller's; this adds a count of its own, which keeps the
    // object alive after its other owners let go. Null is accepted and then neither counted nor
    // released.
    explicit Held(T* object) : p(object) {
        if (p) p->AddRef();
    }
    // A copy would release a second time for a single AddRef.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    T* p;
};

// What a property or a string answer says, as text; "?" for anything but a string.
std::wstring text_of(const VARIANT& v) {
    if (v.vt != VT_BSTR) return L"?";
    // A null BSTR stands for the empty string. The length comes from the BSTR's own prefix, so
    // embedded nulls would be kept.
    return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
}

std::wstring property_text(IRawElementProviderSimple* e, PROPERTYID id) {
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(e->GetPropertyValue(id, &v), S_OK);
    // The text is copied out before VariantClear frees the string the variant owns.
    std::wstring out = text_of(v);
    VariantClear(&v);
    return out;
}

// Something no answer leaves: an out pointer must be cleared before a call fails.
template <class T>
T* stale() {
    // The address is never dereferenced. It only has to differ from null, so that a call that
    // leaves its out pointer untouched is told apart from one that clears it.
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(0x1234));
}

// Each test gets a fresh window model with a button, a list and a check box, and a canvas that
// answers for them. Members are initialised in the order they are declared, so the controls follow
// the window that makes them, and the canvas comes last because it takes the window, the handle
// and the scale.
class Provider : public ::testing::Test {
  protected:
    Provider() {
        // The captions and items set here are what the tests read back through the provider: the
        // list holds rows 0 and 1, with row 0 current.
        button.set_caption("开始");
        list.set_items({"3x3", "4x4"});
        list.set_current_item(0);
    }
    ~Provider() override {
        // The canvas was given the handle, so it goes first. Left to member destruction, it would
        // outlive the window destroyed on the next line.
        canvas.reset();
        DestroyWindow(hwnd);
    }

    ui::Window window{"reader", 200, 60};
    ui::Control& button = window.add(ui::Kind::push_button, "start", nullptr, {10, 10, 80, 24});
    ui::Control& list = window.add(ui::Kind::combo_box, "size", nullptr, {100, 10, 80, 24});
    ui::Control& box = window.add(ui::Kind::check_box, "sound", nullptr, {10, 40, 80, 16});
    HWND hwnd = message_window();
    ui::win32::Scale scale;
    std::unique_ptr<AccessibleCanvas> canvas =
        std::make_unique<AccessibleCanvas>(window, hwnd, scale);
};

// An item lies nowhere while its list is closed, and on the row the list's window draws
// for it while it is open.
TEST_F(Provider, AnOpenListsItemsLieOnTheirRows) {
    testing_support::FakePlatform platform;
    window.connect(platform, platform);
    canvas->set_list_rows([](int row) { return RECT{300, 200 + 20 * row, 380, 220 + 20 * row}; });
    Held<UiaItem> item(canvas->uia_item(list, 1));
    // Nonzero at the start, so the zero width and height below must have been written by the call.
    UiaRect rect{1, 2, 3, 4};
    ASSERT_EQ(item->get_BoundingRectangle(&rect), S_OK);
    EXPECT_EQ(rect.width, 0);
    EXPECT_EQ(rect.height, 0);

    // The list is opened through the same model action an accessibility client would trigger, and
    // the next line confirms that the window regards this list as the open one.
    ASSERT_TRUE(ui::perform(window, list, ui::AccessibleAction::open_list));
    ASSERT_EQ(window.open_list(), &list);
    ASSERT_EQ(item->get_BoundingRectangle(&rect), S_OK);
    // For row 1 the callback gives {300, 220, 380, 240}, which UI Automation states as an origin
    // and a size: width 380 - 300 = 80, height 240 - 220 = 20.
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.top, 220);
    EXPECT_EQ(rect.width, 80);
    EXPECT_EQ(rect.height, 20);
}

TEST_F(Provider, ElementsAnswerFromTheModel) {
    ASSERT_NE(hwnd, nullptr);
    UiaRoot* root = canvas->uia_root();

    // The root's first child is the first control read, the button; then the list.
    IRawElementProviderFragment* first = stale<IRawElementProviderFragment>();
    ASSERT_EQ(root->Navigate(NavigateDirection_FirstChild, &first), S_OK);
    // The cast gives both sides the same interface type, so this compares identity. It also shows
    // that the canvas hands out the same element for a control each time it is asked.
    ASSERT_EQ(first, static_cast<IRawElementProviderFragment*>(canvas->uia_element(button)));
    // Navigate returns a counted reference, which the caller must release. The pointers from
    // uia_element and uia_item are used here without a release.
    first->Release();
    UiaElement* start = canvas->uia_element(button);
    // The escapes are the two characters of the caption 开始, which the fixture set as a narrow
    // string and the provider returns as wide text.
    EXPECT_EQ(property_text(start, uia::name_property), L"\u5F00\u59CB");
    VARIANT type;
    VariantInit(&type);
    ASSERT_EQ(start->GetPropertyValue(uia::control_type_property, &type), S_OK);
    EXPECT_EQ(type.vt, VT_I4);
    EXPECT_EQ(type.lVal, uia::button_type);

    IRawElementProviderFragment* next = nullptr;
    ASSERT_EQ(start->Navigate(NavigateDirection_NextSibling, &next), S_OK);
    EXPECT_EQ(next, static_cast<IRawElementProviderFragment*>(canvas->uia_element(list)));
    // The expectation above doesn't stop the test when it fails, so next may still be null here.
    if (next) next->Release();

    // The last control read has no next sibling: no element, and no failure.
    box.set_checked(true);
    UiaElement* sound = canvas->uia_element(box);
    next = stale<IRawElementProviderFragment>();
    EXPECT_EQ(sound->Navigate(NavigateDirection_NextSibling, &next), S_OK);
    EXPECT_EQ(next, nullptr);
    // Starts at -1 so that the state compared below must come from the call.
    int toggle = -1;
    EXPECT_EQ(sound->get_ToggleState(&toggle), S_OK);
    EXPECT_EQ(toggle, uia::toggle_on);

    // The list: its value, read-only, and its items as its children.
    UiaElement* size = canvas->uia_element(list);
    BSTR value = nullptr;
    ASSERT_EQ(size->get_Value(&value), S_OK);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::wstring(value, SysStringLen(value)), L"3x3");
    // The caller owns the returned string and frees it.
    SysFreeString(value);
    // Refused although 4x4 is one of the list's items: the value can be read but not set through
    // this pattern.
    EXPECT_EQ(size->SetValue(L"4x4"), uia::element_not_enabled);

    IRawElementProviderFragment* last = nullptr;
    ASSERT_EQ(size->Navigate(NavigateDirection_LastChild, &last), S_OK);
    // The list has two items, so its last child is the one at index 1.
    ASSERT_EQ(last, static_cast<IRawElementProviderFragment*>(canvas->uia_item(list, 1)));
    last->Release();
    UiaItem* four = canvas->uia_item(list, 1);
    EXPECT_EQ(property_text(four, uia::name_property), L"4x4");
    BOOL selected = FALSE;
    // Selection follows the model's current item, 0 since the fixture set it, so item 1 must
    // answer FALSE into the same variable that item 0 has just made TRUE.
    EXPECT_EQ(canvas->uia_item(list, 0)->get_IsSelected(&selected), S_OK);
    EXPECT_TRUE(selected);  // the current item
    EXPECT_EQ(four->get_IsSelected(&selected), S_OK);
    EXPECT_FALSE(selected);
    // A selected item can't be taken out through this call, and neither can this unselected one:
    // the answer is a refusal, not a silent success.
    EXPECT_EQ(four->RemoveFromSelection(), uia::element_not_enabled);
    IRawElementProviderSimple* container = nullptr;
    ASSERT_EQ(four->get_SelectionContainer(&container), S_OK);
    // The container is the list's own element, compared through the interface the call returns.
    EXPECT_EQ(container, static_cast<IRawElementProviderSimple*>(size));
    if (container) container->Release();

    // The patterns follow what a control is made to do, whether or not it can now: a
    // disabled list keeps expand/collapse, and its items answer that none can be picked.
    list.set_disabled(true);
    IUnknown* pattern = nullptr;
    ASSERT_EQ(size->GetPatternProvider(uia::expand_collapse_pattern, &pattern), S_OK);
    EXPECT_NE(pattern, nullptr);
    if (pattern) pattern->Release();
    pattern = stale<IUnknown>();
    // A pattern the control doesn't have isn't an error: the call succeeds and the pointer is
    // cleared.
    EXPECT_EQ(size->GetPatternProvider(uia::toggle_pattern, &pattern), S_OK);
    EXPECT_EQ(pattern, nullptr);
    VARIANT enabled;
    VariantInit(&enabled);
    ASSERT_EQ(four->GetPropertyValue(uia::is_enabled_property, &enabled), S_OK);
    EXPECT_EQ(enabled.vt, VT_BOOL);
    // Only the list was disabled; the item takes its enabled state from it.
    EXPECT_EQ(enabled.boolVal, VARIANT_FALSE);
    EXPECT_EQ(four->Select(), uia::element_not_enabled);
}

// The canvas is alive throughout, so E_POINTER can only come from the null argument. The calls go
// through the root, a control and an item in turn, as each type has its own set of methods.
TEST_F(Provider, NullOutPointersAreRefused) {
    ASSERT_NE(hwnd, nullptr);
    UiaRoot* root = canvas->uia_root();
    UiaElement* size = canvas->uia_element(list);
    UiaItem* item = canvas->uia_item(list, 0);

    EXPECT_EQ(root->GetPatternProvider(uia::invoke_pattern, nullptr), E_POINTER);
    EXPECT_EQ(root->GetPropertyValue(uia::name_property, nullptr), E_POINTER);
    EXPECT_EQ(root->get_HostRawElementProvider(nullptr), E_POINTER);
    EXPECT_EQ(root->Navigate(NavigateDirection_FirstChild, nullptr), E_POINTER);
    EXPECT_EQ(root->GetRuntimeId(nullptr), E_POINTER);
    EXPECT_EQ(root->get_BoundingRectangle(nullptr), E_POINTER);
    EXPECT_EQ(root->GetEmbeddedFragmentRoots(nullptr), E_POINTER);
    EXPECT_EQ(root->get_FragmentRoot(nullptr), E_POINTER);
    EXPECT_EQ(root->ElementProviderFromPoint(0, 0, nullptr), E_POINTER);
    EXPECT_EQ(root->GetFocus(nullptr), E_POINTER);

    EXPECT_EQ(size->GetPatternProvider(uia::value_pattern, nullptr), E_POINTER);
    EXPECT_EQ(size->GetPropertyValue(uia::name_property, nullptr), E_POINTER);
    EXPECT_EQ(size->get_HostRawElementProvider(nullptr), E_POINTER);
    EXPECT_EQ(size->Navigate(NavigateDirection_FirstChild, nullptr), E_POINTER);
    EXPECT_EQ(size->GetRuntimeId(nullptr), E_POINTER);
    EXPECT_EQ(size->get_BoundingRectangle(nullptr), E_POINTER);
    EXPECT_EQ(size->GetEmbeddedFragmentRoots(nullptr), E_POINTER);
    EXPECT_EQ(size->get_FragmentRoot(nullptr), E_POINTER);
    // A list has no toggle state to give, yet the null pointer is still what the call reports.
    EXPECT_EQ(size->get_ToggleState(nullptr), E_POINTER);
    EXPECT_EQ(size->get_ExpandCollapseState(nullptr), E_POINTER);
    EXPECT_EQ(size->get_Value(nullptr), E_POINTER);
    EXPECT_EQ(size->get_IsReadOnly(nullptr), E_POINTER);
    EXPECT_EQ(size->GetSelection(nullptr), E_POINTER);
    EXPECT_EQ(size->get_CanSelectMultiple(nullptr), E_POINTER);
    EXPECT_EQ(size->get_IsSelectionRequired(nullptr), E_POINTER);

    EXPECT_EQ(item->GetPatternProvider(uia::selection_item_pattern, nullptr), E_POINTER);
    EXPECT_EQ(item->GetPropertyValue(uia::name_property, nullptr), E_POINTER);
    EXPECT_EQ(item->get_HostRawElementProvider(nullptr), E_POINTER);
    // Items are asked for their parent here, where the root and the list were asked for their
    // first child; the direction makes no difference to the refusal.
    EXPECT_EQ(item->Navigate(NavigateDirection_Parent, nullptr), E_POINTER);
    EXPECT_EQ(item->GetRuntimeId(nullptr), E_POINTER);
    EXPECT_EQ(item->get_BoundingRectangle(nullptr), E_POINTER);
    EXPECT_EQ(item->GetEmbeddedFragmentRoots(nullptr), E_POINTER);
    EXPECT_EQ(item->get_FragmentRoot(nullptr), E_POINTER);
    EXPECT_EQ(item->get_IsSelected(nullptr), E_POINTER);
    EXPECT_EQ(item->get_SelectionContainer(nullptr), E_POINTER);
}

// A client may hold an element past the window: every call then fails the same way, and
// clears what it would have answered.
TEST_F(Provider, ElementsOfAGoneCanvasAreNotAvailable) {
    ASSERT_NE(hwnd, nullptr);
    // The canvas hands out pointers without a reference for the caller, so the test takes its own
    // before the reset; the calls below need the objects to be still there.
    Held<UiaRoot> root(canvas->uia_root());
    Held<UiaElement> size(canvas->uia_element(list));
    Held<UiaItem> item(canvas->uia_item(list, 0));
    // Only the canvas goes. The window model, its controls and the window handle live on until the
    // fixture ends, so the failures below follow from the canvas alone.
    canvas.reset();

    const HRESULT gone = uia::element_not_available;
    IUnknown* pattern = stale<IUnknown>();
    IRawElementProviderSimple* simple = stale<IRawElementProviderSimple>();
    IRawElementProviderFragment* fragment = stale<IRawElementProviderFragment>();
    IRawElementProviderFragmentRoot* fragment_root = stale<IRawElementProviderFragmentRoot>();
    SAFEARRAY* array = stale<SAFEARRAY>();
    VARIANT v;
    // Puts a plausible answer, the integer 7, in the variant before a call. A failed call must
    // turn it to VT_EMPTY, or a client could take the leftover for a real property.
    const auto stale_variant = [&v] {
        v.vt = VT_I4;
        v.lVal = 7;
    };
    UiaRect rect{1, 2, 3, 4};
    // All four fields are compared, since each starts nonzero and a partly cleared rectangle would
    // still look like a place.
    const auto empty = [](const UiaRect& r) {
        return r.left == 0 && r.top == 0 && r.width == 0 && r.height == 0;
    };

    // The root.
    EXPECT_EQ(root->GetPatternProvider(uia::invoke_pattern, &pattern), gone);
    EXPECT_EQ(pattern, nullptr);
    stale_variant();
    EXPECT_EQ(root->GetPropertyValue(uia::control_type_property, &v), gone);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(root->get_HostRawElementProvider(&simple), gone);
    EXPECT_EQ(simple, nullptr);
    EXPECT_EQ(root->Navigate(NavigateDirection_FirstChild, &fragment), gone);
    EXPECT_EQ(fragment, nullptr);
    array = stale<SAFEARRAY>();
    EXPECT_EQ(root->GetRuntimeId(&array), gone);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(root->get_BoundingRectangle(&rect), gone);
    EXPECT_TRUE(empty(rect));
    // The call before left array null, so it is made stale again. Otherwise the null check would
    // pass even if this call wrote nothing. The same goes for the other variables reused below.
    array = stale<SAFEARRAY>();
    EXPECT_EQ(root->GetEmbeddedFragmentRoots(&array), gone);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(root->get_FragmentRoot(&fragment_root), gone);
    EXPECT_EQ(fragment_root, nullptr);
    fragment = stale<IRawElementProviderFragment>();
    EXPECT_EQ(root->ElementProviderFromPoint(5, 5, &fragment), gone);
    EXPECT_EQ(fragment, nullptr);
    fragment = stale<IRawElementProviderFragment>();
    EXPECT_EQ(root->GetFocus(&fragment), gone);
    EXPECT_EQ(fragment, nullptr);
    // No out pointer to clear here, so the result code is the whole answer.
    EXPECT_EQ(root->SetFocus(), gone);

    // A control, the list.
    pattern = stale<IUnknown>();
    EXPECT_EQ(size->GetPatternProvider(uia::value_pattern, &pattern), gone);
    EXPECT_EQ(pattern, nullptr);
    stale_variant();
    EXPECT_EQ(size->GetPropertyValue(uia::name_property, &v), gone);
    EXPECT_EQ(v.vt, VT_EMPTY);
    simple = stale<IRawElementProviderSimple>();
    EXPECT_EQ(size->get_HostRawElementProvider(&simple), gone);
    EXPECT_EQ(simple, nullptr);
    fragment = stale<IRawElementProviderFragment>();
    EXPECT_EQ(size->Navigate(NavigateDirection_Parent, &fragment), gone);
    EXPECT_EQ(fragment, nullptr);
    array = stale<SAFEARRAY>();
    EXPECT_EQ(size->GetRuntimeId(&array), gone);
    EXPECT_EQ(array, nullptr);
    // The root's call cleared the rectangle, so it gets nonzero fields again before the list is
    // asked.
    rect = {1, 2, 3, 4};
    EXPECT_EQ(size->get_BoundingRectangle(&rect), gone);
    EXPECT_TRUE(empty(rect));
    array = stale<SAFEARRAY>();
    EXPECT_EQ(size->GetEmbeddedFragmentRoots(&array), gone);
    EXPECT_EQ(array, nullptr);
    fragment_root = stale<IRawElementProviderFragmentRoot>();
    EXPECT_EQ(size->get_FragmentRoot(&fragment_root), gone);
    EXPECT_EQ(fragment_root, nullptr);
    EXPECT_EQ(size->SetFocus(), gone);
    EXPECT_EQ(size->Invoke(), gone);
    EXPECT_EQ(size->Toggle(), gone);
    EXPECT_EQ(size->Expand(), gone);
    EXPECT_EQ(size->Collapse(), gone);
    // With a live canvas this same call answers element_not_enabled. Once the canvas has gone,
    // that must take precedence over the refusal.
    EXPECT_EQ(size->SetValue(L"4x4"), gone);
    // 7 is a marker that must be gone after the call: a failed state query leaves 0.
    int state = 7;
    EXPECT_EQ(size->get_ToggleState(&state), gone);
    EXPECT_EQ(state, 0);
    state = 7;
    EXPECT_EQ(size->get_ExpandCollapseState(&state), gone);
    EXPECT_EQ(state, 0);
    // A BSTR is a pointer to OLECHAR, so the stale pointer is made for that type. It must be
    // cleared, as a client would pass a leftover to SysFreeString.
    BSTR value = stale<OLECHAR>();
    EXPECT_EQ(size->get_Value(&value), gone);
    EXPECT_EQ(value, nullptr);
    // BOOL is an int, so it can hold 7, which is distinct from both TRUE and FALSE and shows
    // whether the call wrote the flag.
    BOOL flag = 7;
    EXPECT_EQ(size->get_IsReadOnly(&flag), gone);
    EXPECT_EQ(flag, FALSE);
    array = stale<SAFEARRAY>();
    EXPECT_EQ(size->GetSelection(&array), gone);
    EXPECT_EQ(array, nullptr);
    flag = 7;
    EXPECT_EQ(size->get_CanSelectMultiple(&flag), gone);
    EXPECT_EQ(flag, FALSE);
    flag = 7;
    EXPECT_EQ(size->get_IsSelectionRequired(&flag), gone);
    EXPECT_EQ(flag, FALSE);

    // An item of the list.
    pattern = stale<IUnknown>();
    EXPECT_EQ(item->GetPatternProvider(uia::selection_item_pattern, &pattern), gone);
    EXPECT_EQ(pattern, nullptr);
    stale_variant();
    EXPECT_EQ(item->GetPropertyValue(uia::name_property, &v), gone);
    EXPECT_EQ(v.vt, VT_EMPTY);
    simple = stale<IRawElementProviderSimple>();
    EXPECT_EQ(item->get_HostRawElementProvider(&simple), gone);
    EXPECT_EQ(simple, nullptr);
    fragment = stale<IRawElementProviderFragment>();
    // The parent would be the list's element, which the test still holds, but the item must not
    // hand it out once the canvas has gone.
    EXPECT_EQ(item->Navigate(NavigateDirection_Parent, &fragment), gone);
    EXPECT_EQ(fragment, nullptr);
    array = stale<SAFEARRAY>();
    EXPECT_EQ(item->GetRuntimeId(&array), gone);
    EXPECT_EQ(array, nullptr);
    rect = {1, 2, 3, 4};
    EXPECT_EQ(item->get_BoundingRectangle(&rect), gone);
    EXPECT_TRUE(empty(rect));
    array = stale<SAFEARRAY>();
    EXPECT_EQ(item->GetEmbeddedFragmentRoots(&array), gone);
    EXPECT_EQ(array, nullptr);
    fragment_root = stale<IRawElementProviderFragmentRoot>();
    EXPECT_EQ(item->get_FragmentRoot(&fragment_root), gone);
    EXPECT_EQ(fragment_root, nullptr);
    EXPECT_EQ(item->SetFocus(), gone);
    EXPECT_EQ(item->Select(), gone);
    EXPECT_EQ(item->AddToSelection(), gone);
    // As with SetValue on the list, the missing canvas outranks the refusal this call gives while
    // the canvas lives.
    EXPECT_EQ(item->RemoveFromSelection(), gone);
    flag = 7;
    EXPECT_EQ(item->get_IsSelected(&flag), gone);
    EXPECT_EQ(flag, FALSE);
    simple = stale<IRawElementProviderSimple>();
    EXPECT_EQ(item->get_SelectionContainer(&simple), gone);
    EXPECT_EQ(simple, nullptr);

    // What needs no model still answers.
    ProviderOptions options{};
    // The options are the same whether or not the canvas is there, so this call succeeds where the
    // others fail. They start at zero, so the flag compared below was written by the call.
    EXPECT_EQ(size->get_ProviderOptions(&options), S_OK);
    EXPECT_EQ(options, ProviderOptions_ServerSideProvider);
}

}  // namespace
