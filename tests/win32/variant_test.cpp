// The values handed to screen readers: text arrives as UTF-16 of its full length, an empty
// text as an empty string (a real one: a null answer would mean the memory ran out), and
// numbers and truth values in the types and forms COM defines.
#include "ui/win32/variant.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <string>

namespace {

using ui::win32::bool_variant;
using ui::win32::int_variant;
using ui::win32::text_variant;
using ui::win32::to_bstr;

std::wstring text_of(BSTR b) {
    return std::wstring(b, SysStringLen(b));
}

TEST(Variant, TextIsUtf16OfItsFullLength) {
    BSTR b = to_bstr("棋盘 3x3");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 6u);
    EXPECT_EQ(text_of(b), L"\u68CB\u76D8 3x3");
    SysFreeString(b);

    VARIANT v = text_variant("按");
    EXPECT_EQ(v.vt, VT_BSTR);
    ASSERT_NE(v.bstrVal, nullptr);
    EXPECT_EQ(text_of(v.bstrVal), std::wstring(1, L'\x6309'));
    EXPECT_EQ(VariantClear(&v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST(Variant, EmptyTextIsAnEmptyString) {
    BSTR b = to_bstr("");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 0u);
    EXPECT_EQ(b[0], L'\0');
    SysFreeString(b);
}

TEST(Variant, NumbersAndTruthValues) {
    VARIANT n = int_variant(-50033);
    EXPECT_EQ(n.vt, VT_I4);
    EXPECT_EQ(n.lVal, -50033);

    // COM's true is all bits set, not 1.
    VARIANT yes = bool_variant(true);
    EXPECT_EQ(yes.vt, VT_BOOL);
    EXPECT_EQ(yes.boolVal, VARIANT_TRUE);
    EXPECT_EQ(yes.boolVal, -1);
    VARIANT no = bool_variant(false);
    EXPECT_EQ(no.vt, VT_BOOL);
    EXPECT_EQ(no.boolVal, VARIANT_FALSE);
}

TEST(Variant, SetIntoAnEmptyVariant) {
    VARIANT v;
    VariantInit(&v);
    ui::win32::set_text(&v, "3x3");
    EXPECT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(text_of(v.bstrVal), L"3x3");
    VariantClear(&v);
    ui::win32::set_bool(&v, true);
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_EQ(v.boolVal, VARIANT_TRUE);
    ui::win32::set_int(&v, 3);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 3);
}

}  // namespace
