// VARIANT and BSTR values of the model's numbers, truth values and UTF-8 text.
#include "ui/win32/variant.h"

#include <oleauto.h>

#include <string>

#include "ui/win32/utf16.h"

namespace ui::win32 {

BSTR to_bstr(std::string_view utf8) {
    // The length is passed along, so a null character inside the text does not cut it short. Empty
    // text gives a BSTR of length zero, not a null one.
    const std::wstring wide = to_utf16(utf8);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

void set_int(VARIANT* v, LONG value) {
    v->vt = VT_I4;
    v->lVal = value;
}

void set_bool(VARIANT* v, bool value) {
    v->vt = VT_BOOL;
    // VARIANT_TRUE is -1, all bits set, so a plain C++ true (1) must not be stored here.
    v->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void set_text(VARIANT* v, std::string_view utf8) {
    v->vt = VT_BSTR;
    v->bstrVal = to_bstr(utf8);
}

VARIANT int_variant(LONG value) {
    VARIANT v;
    VariantInit(&v);
    set_int(&v, value);
    return v;
}

VARIANT bool_variant(bool value) {
    VARIANT v;
    VariantInit(&v);
    set_bool(&v, value);
    return v;
}

VARIANT text_variant(std::string_view utf8) {
    VARIANT v;
    VariantInit(&v);
    // The BSTR goes with the returned VARIANT. Copying a VARIANT copies only the pointer, so just
    // one of the copies may be cleared.
    set_text(&v, utf8);
    return v;
}

}  // namespace ui::win32
