// The UI Automation provider: the canvas as a fragment root whose children are the exposed
// controls in the model's reading order, each control a fragment with the model's control
// type, name, help text, bounds, states and the patterns that fit its actions (Invoke,
// Toggle, ExpandCollapse; the list also Value and Selection, its items as children that
// can be selected). Every call reads one snapshot of the model; actions are posted.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "ui/accessibility.h"
#include "ui/win32/uia_api.h"

namespace ui::win32 {

class AccessibleCanvas;

// The model's role as a UI Automation control type.
CONTROLTYPEID uia_control_type(Role role);

// Reference counting, the link to the canvas, which is cut when the canvas goes, and the
// way to the window's thread.
class UiaObject {
  public:
    virtual ~UiaObject() = default;
    // Called on the window's thread as the canvas goes.
    void disconnect() { canvas_ = nullptr; }

  protected:
    explicit UiaObject(AccessibleCanvas& canvas);
    ULONG add_ref() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG release();
    // Runs a call of a client's on the window's thread, where the model lives: UI
    // Automation calls a provider on threads of its own, and the model is read and written
    // on the window's thread alone. Element not available once the window has gone.
    HRESULT on_window_thread(const std::function<HRESULT()>& call) const;

    // The way into every method a client calls that reads or acts on the model: `body`
    // runs on the window's thread, and only while the canvas lives (element not available
    // once it has gone, checked again there: the canvas goes on that thread).
    template <class F>
    HRESULT entry(F&& body) const {
        return on_window_thread(
            [&]() -> HRESULT { return canvas_ ? body() : uia::element_not_available; });
    }
    // The same for a method that answers through `out`: E_POINTER for a null `out`, which
    // is otherwise cleared first, so that a failure never leaves the client a value to
    // read or release; `body` then fills it in, or leaves it clear for "none".
    template <class Out, class F>
    HRESULT entry(Out* out, F&& body) const {
        if (!out) return E_POINTER;
        clear(out);
        return entry(std::forward<F>(body));
    }

    // Read and written on the window's thread alone.
    AccessibleCanvas* canvas_;

  private:
    HWND window_;  // the canvas's, which a client's thread may use
    static void clear(VARIANT* out) { VariantInit(out); }
    template <class Out>
    static void clear(Out* out) {
        *out = Out{};
    }

    LONG refs_ = 1;
};

// The canvas: the root of the fragment.
class UiaRoot final : public UiaObject,
                      public IRawElementProviderSimple,
                      public IRawElementProviderFragment,
                      public IRawElementProviderFragmentRoot {
  public:
    explicit UiaRoot(AccessibleCanvas& canvas) : UiaObject(canvas) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** out) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override;

    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                       IRawElementProviderFragment** out) override;
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override;
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override;
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override;
    HRESULT STDMETHODCALLTYPE SetFocus() override;
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override;

    HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                       IRawElementProviderFragment** out) override;
    HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** out) override;
};

// One control of the model.
class UiaElement final : public UiaObject,
                         public IRawElementProviderSimple,
                         public IRawElementProviderFragment,
                         public uia::IInvokeProvider,
                         public uia::IToggleProvider,
                         public uia::IExpandCollapseProvider,
                         public uia::IValueProvider,
                         public uia::ISelectionProvider {
  public:
    UiaElement(AccessibleCanvas& canvas, const Control& control)
        : UiaObject(canvas), control_(control) {}
    const Control& control() const { return control_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID id, IUnknown** out) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override;

    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                       IRawElementProviderFragment** out) override;
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override;
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override;
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override;
    HRESULT STDMETHODCALLTYPE SetFocus() override;
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override;

    HRESULT STDMETHODCALLTYPE Invoke() override;
    HRESULT STDMETHODCALLTYPE Toggle() override;
    HRESULT STDMETHODCALLTYPE get_ToggleState(int* state) override;
    HRESULT STDMETHODCALLTYPE Expand() override;
    HRESULT STDMETHODCALLTYPE Collapse() override;
    HRESULT STDMETHODCALLTYPE get_ExpandCollapseState(int* state) override;
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR) override;
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* read_only) override;
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** selection) override;
    HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* multiple) override;
    HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* required) override;

  private:
    // The control's description now; element_not_available if the canvas is gone.
    HRESULT describe_now(AccessibleSnapshot& s, const AccessibleInfo*& info) const;
    // entry() for a method that reads the control's description: `body` is given it, and
    // element not available where the control no longer speaks.
    template <class Out, class F>
    HRESULT described(Out* out, F&& body) const {
        return entry(out, [&]() -> HRESULT {
            AccessibleSnapshot s;
            const AccessibleInfo* info = nullptr;
            if (const HRESULT hr = describe_now(s, info); FAILED(hr)) return hr;
            return body(*info);
        });
    }
    bool offers(const AccessibleInfo& info, AccessibleAction action) const;
    HRESULT act(AccessibleAction action);

    const Control& control_;
};

// One item of a list: a child of the list that can be selected.
class UiaItem final : public UiaObject,
                      public IRawElementProviderSimple,
                      public IRawElementProviderFragment,
                      public uia::ISelectionItemProvider {
  public:
    UiaItem(AccessibleCanvas& canvas, const Control& combo, int item)
        : UiaObject(canvas), combo_(combo), item_(item) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID id, IUnknown** out) override;
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID id, VARIANT* out) override;
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override;

    HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                       IRawElementProviderFragment** out) override;
    HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** out) override;
    HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* out) override;
    HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** out) override;
    HRESULT STDMETHODCALLTYPE SetFocus() override;
    HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** out) override;

    HRESULT STDMETHODCALLTYPE Select() override;
    HRESULT STDMETHODCALLTYPE AddToSelection() override;
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override;
    HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) override;
    HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** out) override;

  private:
    bool exists() const;
    // The model's description of the item, or null once the list has fewer items.
    const AccessibleItem* described(AccessibleInfo& info) const;

    const Control& combo_;
    int item_;
};

}  // namespace ui::win32
