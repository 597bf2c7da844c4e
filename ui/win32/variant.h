// Values in the forms COM's accessibility interfaces pass them: VARIANTs that hold a
// number, a truth value or text, and text as a BSTR. UI Automation's properties and events
// and MSAA's answers all take the model's UTF-8 text through these.
#pragma once

#include <ole2.h>
#include <windows.h>

#include <string_view>

namespace ui::win32 {

// The UTF-8 text as a new BSTR, which the receiver frees; null when out of memory.
BSTR to_bstr(std::string_view utf8);

// Stores a 32-bit integer (VT_I4), a truth value (VT_BOOL) or text (VT_BSTR) in `v`,
// which must hold nothing that needs releasing (empty, as VariantInit leaves it).
void set_int(VARIANT* v, LONG value);
void set_bool(VARIANT* v, bool value);
void set_text(VARIANT* v, std::string_view utf8);

// The same as new VARIANTs, for VariantClear to release.
VARIANT int_variant(LONG value);
VARIANT bool_variant(bool value);
VARIANT text_variant(std::string_view utf8);

}  // namespace ui::win32
