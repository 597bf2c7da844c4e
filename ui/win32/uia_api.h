// What the UI Automation provider needs of the system beyond the MinGW-w64 headers: the
// control pattern interfaces, the control type, event and other identifiers as the system
// defines them, and the functions of uiautomationcore.dll, looked up when a client first
// asks for the window (MinGW-w64 ships no import library for it, and a program that no
// reader asks never loads it).
#pragma once

#include <ole2.h>
#include <uiautomationcore.h>
#include <windows.h>

namespace ui::win32::uia {

// --- Identifiers ----------------------------------------------------------------------
inline constexpr CONTROLTYPEID button_type = 50000;
inline constexpr CONTROLTYPEID check_box_type = 50002;
inline constexpr CONTROLTYPEID combo_box_type = 50003;
inline constexpr CONTROLTYPEID image_type = 50006;
inline constexpr CONTROLTYPEID list_item_type = 50007;
inline constexpr CONTROLTYPEID text_type = 50020;
inline constexpr CONTROLTYPEID group_type = 50026;
inline constexpr CONTROLTYPEID pane_type = 50033;

// A provider hands out a pattern object for one of these numbers, while QueryInterface is asked by
// the interface identifiers further down. Both routes must lead to the same interface:
// invoke_pattern goes with iid_invoke_provider, toggle_pattern with iid_toggle_provider, and so
// on.
inline constexpr PATTERNID invoke_pattern = 10000;
inline constexpr PATTERNID selection_pattern = 10001;
inline constexpr PATTERNID value_pattern = 10002;
inline constexpr PATTERNID expand_collapse_pattern = 10005;
inline constexpr PATTERNID selection_item_pattern = 10010;
inline constexpr PATTERNID toggle_pattern = 10015;

inline constexpr PROPERTYID runtime_id_property = 30000;
inline constexpr PROPERTYID bounding_rectangle_property = 30001;
inline constexpr PROPERTYID process_id_property = 30002;
inline constexpr PROPERTYID control_type_property = 30003;
inline constexpr PROPERTYID name_property = 30005;
inline constexpr PROPERTYID has_keyboard_focus_property = 30008;
inline constexpr PROPERTYID is_keyboard_focusable_property = 30009;
inline constexpr PROPERTYID is_enabled_property = 30010;
inline constexpr PROPERTYID automation_id_property = 30011;
inline constexpr PROPERTYID class_name_property = 30012;
inline constexpr PROPERTYID help_text_property = 30013;
inline constexpr PROPERTYID is_control_element_property = 30016;
inline constexpr PROPERTYID is_content_element_property = 30017;
inline constexpr PROPERTYID is_offscreen_property = 30022;
inline constexpr PROPERTYID framework_id_property = 30024;
// The "available" properties tell a client whether a pattern is there without asking for the
// pattern object, so their answers have to agree with GetPatternProvider.
inline constexpr PROPERTYID is_expand_collapse_available_property = 30028;
inline constexpr PROPERTYID is_invoke_available_property = 30031;
inline constexpr PROPERTYID is_selection_item_available_property = 30036;
inline constexpr PROPERTYID is_selection_available_property = 30037;
inline constexpr PROPERTYID is_toggle_available_property = 30041;
inline constexpr PROPERTYID is_value_available_property = 30043;
inline constexpr PROPERTYID value_value_property = 30045;
inline constexpr PROPERTYID value_is_read_only_property = 30046;
inline constexpr PROPERTYID selection_can_select_multiple_property = 30060;
inline constexpr PROPERTYID selection_is_selection_required_property = 30061;
inline constexpr PROPERTYID expand_collapse_state_property = 30070;
inline constexpr PROPERTYID selection_item_is_selected_property = 30079;
inline constexpr PROPERTYID toggle_state_property = 30086;
inline constexpr PROPERTYID live_setting_property = 30135;

inline constexpr EVENTID structure_changed_event = 20002;
inline constexpr EVENTID focus_changed_event = 20005;
inline constexpr EVENTID invoked_event = 20009;
inline constexpr EVENTID live_region_changed_event = 20024;

// Put first in a runtime identifier, it makes UI Automation set the host window's own identifier
// in its place, so the numbers after it need to be unique within the window alone.
inline constexpr int append_runtime_id = 3;     // UiaAppendRuntimeId
// WM_GETOBJECT carries this in its lParam. Compare it as a 32-bit LONG, since the upper half of a
// 64-bit lParam need not be sign-extended.
inline constexpr LONG root_object_id = -25;     // UiaRootObjectId
inline constexpr int live_polite = 1;           // LiveSetting: Polite
inline constexpr int children_invalidated = 2;  // StructureChangeType
// The literal does not fit a signed 32-bit long and is therefore unsigned, hence the cast. The top
// bit stays set, so FAILED() is true for both of these codes.
inline constexpr HRESULT element_not_available = static_cast<HRESULT>(0x80040201L);
inline constexpr HRESULT element_not_enabled = static_cast<HRESULT>(0x80040200L);

// The system's third value, 2 for indeterminate, has no name here: the provider answers with one
// of these two.
enum ToggleState { toggle_off = 0, toggle_on = 1 };
// The numbers are the system's and skip 2, its partially expanded state, so the values must stay
// written out.
enum ExpandCollapseState { collapsed = 0, expanded = 1, leaf_node = 3 };

// --- The control pattern interfaces (their identifiers and methods as the system's) -----
inline constexpr IID iid_invoke_provider = {
    0x54fcb24b, 0xe18e, 0x47a2, {0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2}};
inline constexpr IID iid_toggle_provider = {
    0x56d00bd0, 0xc4f4, 0x433c, {0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92}};
inline constexpr IID iid_expand_collapse_provider = {
    0xd847d3a5, 0xcab0, 0x4a98, {0x8c, 0x32, 0xec, 0xb4, 0x5c, 0x59, 0xad, 0x24}};
inline constexpr IID iid_value_provider = {
    0xc7935180, 0x6fb3, 0x4201, {0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a}};
inline constexpr IID iid_selection_provider = {
    0xfb8b03af, 0x3bdf, 0x48d4, {0xbd, 0x36, 0x1a, 0x65, 0x79, 0x3b, 0xe1, 0x68}};
inline constexpr IID iid_selection_item_provider = {
    0x2acad808, 0xb2d4, 0x452d, {0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2}};

// Clients call through the vtable, so the order of the methods is the binary contract: IUnknown
// takes slots 0 to 2 and Invoke slot 3. Adding, removing or reordering a method in these
// interfaces sends calls to the wrong function.
struct IInvokeProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

struct IToggleProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
    // The state is passed as a plain int, which has the size of the system's enum, and takes the
    // values of ToggleState.
    virtual HRESULT STDMETHODCALLTYPE get_ToggleState(int* state) = 0;
};

struct IExpandCollapseProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Expand() = 0;
    virtual HRESULT STDMETHODCALLTYPE Collapse() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(int* state) = 0;
};

struct IValueProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    // The provider allocates the BSTR and the caller frees it with SysFreeString, so a stored
    // string must be handed out as a copy.
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
    // A 32-bit BOOL with TRUE as 1, unlike the 16-bit VARIANT_BOOL with -1 that a VARIANT holds
    // for the same property.
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* read_only) = 0;
};

struct ISelectionProvider : IUnknown {
    // The array holds VT_UNKNOWN elements and passes to the caller, who destroys it and thereby
    // releases the references inside.
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** selection) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* multiple) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* required) = 0;
};

struct ISelectionItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** c) = 0;
};

// --- uiautomationcore.dll --------------------------------------------------------------
struct Core {
    // The pointers stay null until a lookup fills them. WINAPI has to be part of each type,
    // because on 32-bit x86 a wrong calling convention would upset the stack.
    LRESULT(WINAPI* return_raw_element_provider)
    (HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* host_provider_from_hwnd)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raise_automation_event)(IRawElementProviderSimple*, EVENTID) = nullptr;
    // The VARIANTs go in by value and still belong to the caller, who clears them after the call.
    HRESULT(WINAPI* raise_property_changed)
    (IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT) = nullptr;
    // Here the runtime identifier is a plain int array with its length, not the SAFEARRAY that
    // GetRuntimeId returns.
    HRESULT(WINAPI* raise_structure_changed)
    (IRawElementProviderSimple*, int, int*, int) = nullptr;
    BOOL(WINAPI* clients_are_listening)() = nullptr;
    // May be null even when loaded() is true, so test it before a call, as with the other
    // functions loaded() leaves out.
    HRESULT(WINAPI* disconnect_provider)(IRawElementProviderSimple*) = nullptr;  // Windows 8

    // Whether the library and the functions every provider needs were found.
    bool loaded() const { return return_raw_element_provider && host_provider_from_hwnd; }
    // False where the function is missing, so a caller that asks here first raises no events in
    // that case.
    bool listening() const { return clients_are_listening && clients_are_listening(); }
};

// The library's functions, looked up on the first call; none where it is missing.
const Core& core();

}  // namespace ui::win32::uia
