// The canvas as MSAA sees it: an IAccessible for the client area whose children are the
// exposed controls in the model's reading order, each a simple element (a child ID: the
// control's stable number plus one) with the model's role, name, description, value,
// states, place and default action. Readers that speak MSAA, and Wine, where UI Automation
// serves no MSAA, read the same tree as UI Automation clients do.
#pragma once

#include <ole2.h>
#include <oleacc.h>
#include <windows.h>

#include <vector>

#include "ui/accessibility.h"

namespace ui::win32 {

class AccessibleCanvas;

// The model's role and states in MSAA's terms.
long msaa_role(Role role);
long msaa_states(const AccessibleStates& states);

class MsaaClient final : public IAccessible, public IEnumVARIANT {
  public:
    explicit MsaaClient(AccessibleCanvas& canvas) : canvas_(&canvas) {}
    void disconnect() { canvas_ = nullptr; }

    // --- IUnknown ---------------------------------------------------------------------
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // --- IDispatch: not offered (readers call the methods directly) --------------------
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // --- IAccessible ------------------------------------------------------------------
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

    // --- IEnumVARIANT: the children in reading order, as child IDs ----------------------
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override;

  private:
    // The control a child ID names, with its description in `s`; CHILDID_SELF gives a
    // null info and S_OK. E_INVALIDARG for an ID that names no control that speaks.
    HRESULT find(const VARIANT& child, AccessibleSnapshot& s, const AccessibleInfo*& info) const;
    std::vector<long> child_ids() const;

    AccessibleCanvas* canvas_;
    LONG refs_ = 1;
    ULONG cursor_ = 0;  // the enumeration's next child
};

}  // namespace ui::win32
