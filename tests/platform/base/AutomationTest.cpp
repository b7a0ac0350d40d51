// AutomationTest.cpp - identities, the automation text and the automation value: conversions in
// the C locale, comparison, deep copies.
#include "base/Automation.h"
#include "base/Variant.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(Guid, text_round_trip_and_malformed_texts) {
  GUID g;
  ASSERT_TRUE(GuidFromString("{d752d31e-7be0-4ae5-8997-96989774c6ca}", g));
  EXPECT_EQ(g.Data1, 0xD752D31Eu);
  EXPECT_EQ(g.Data2, 0x7BE0);
  EXPECT_EQ(g.Data3, 0x4AE5);
  EXPECT_EQ(g.Data4[0], 0x89);
  EXPECT_EQ(g.Data4[7], 0xCA);
  EXPECT_EQ(GuidToString(g), "{D752D31E-7BE0-4AE5-8997-96989774C6CA}");
  GUID same;
  ASSERT_TRUE(GuidFromString("D752D31E-7BE0-4AE5-8997-96989774C6CA", same)) << "braces are optional";
  EXPECT_EQ(g, same);
  for (const char* bad : {"", "{}", "{D752D31E-7BE0-4AE5-8997-96989774C6C}", "{D752D31E-7BE0-4AE5-8997-96989774C6CAX}",
                          "{D752D31E+7BE0-4AE5-8997-96989774C6CA}", "{G752D31E-7BE0-4AE5-8997-96989774C6CA}",
                          "{D752D31E-7BE0-4AE5-8997-96989774C6CA"}) {
    GUID out = g;
    EXPECT_FALSE(GuidFromString(bad, out)) << bad;
    EXPECT_EQ(out, g) << "unchanged on failure: " << bad;
  }
}

TEST(Bstr, length_prefix_utf16_units_and_utf8_round_trip) {
  // "热工" is two BMP characters; U+1D11E takes a surrogate pair (D834 DD1E).
  const std::string text = "热工\xF0\x9D\x84\x9E" "a";
  BSTR b = BstrFromUtf8(text);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 5u);
  EXPECT_EQ(b[0], 0x70ED);
  EXPECT_EQ(b[1], 0x5DE5);
  EXPECT_EQ(b[2], 0xD834);
  EXPECT_EQ(b[3], 0xDD1E);
  EXPECT_EQ(b[4], u'a');
  EXPECT_EQ(b[5], 0) << "terminated";
  EXPECT_EQ(*(reinterpret_cast<const std::uint32_t*>(b) - 1), 10u) << "the prefix counts bytes";
  EXPECT_EQ(Utf8FromBstr(b), text);

  EXPECT_TRUE(SysReAllocString(&b, u"ab"));
  EXPECT_EQ(SysStringLen(b), 2u);
  EXPECT_EQ(Utf8FromBstr(b), "ab");
  SysFreeString(b);

  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(Utf8FromBstr(nullptr), "");
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
  // An embedded zero is part of a text made with a length.
  const char16_t withZero[] = {u'a', 0, u'b'};
  BSTR z = SysAllocStringLen(withZero, 3);
  EXPECT_EQ(SysStringLen(z), 3u);
  SysFreeString(z);
  // Invalid UTF-8 and an unpaired surrogate become U+FFFD.
  BSTR bad = BstrFromUtf8("\xFF" "x");
  EXPECT_EQ(bad[0], 0xFFFD);
  EXPECT_EQ(bad[1], u'x');
  SysFreeString(bad);
  const char16_t lone[] = {0xD800, u'y', 0};
  BSTR l = SysAllocString(lone);
  EXPECT_EQ(Utf8FromBstr(l), "\xEF\xBF\xBDy");
  SysFreeString(l);
}

VARIANT Text(const char* s) { return VariantText(s); }

struct SChange {
  VARIANT (*make)();
  VARTYPE to;
  HRESULT hr;
  double expect; // numeric result, when hr is S_OK and the target is numeric
  const char* what;
};

TEST(Variant, change_type_table) {
  const SChange cases[] = {
      {[] { return Text("12"); }, VT_I4, S_OK, 12, "a whole number text"},
      {[] { return Text(" 7 "); }, VT_I4, S_OK, 7, "blanks around it"},
      {[] { return Text("12.5"); }, VT_I4, S_OK, 12, "half rounds to even (down)"},
      {[] { return Text("13.5"); }, VT_I4, S_OK, 14, "half rounds to even (up)"},
      {[] { return Text("-2.5"); }, VT_I4, S_OK, -2, "negative half to even"},
      {[] { return Text("1e3"); }, VT_I4, S_OK, 1000, "exponent"},
      {[] { return Text("abc"); }, VT_I4, DISP_E_TYPEMISMATCH, 0, "no number"},
      {[] { return Text("12abc"); }, VT_I4, DISP_E_TYPEMISMATCH, 0, "trailing letters"},
      {[] { return Text(""); }, VT_I4, DISP_E_TYPEMISMATCH, 0, "empty text"},
      {[] { return Text("nan"); }, VT_R8, DISP_E_TYPEMISMATCH, 0, "not a finite number"},
      {[] { return Text("3000000000"); }, VT_I4, DISP_E_OVERFLOW, 0, "beyond 32 bits"},
      {[] { return Text("3000000000"); }, VT_I8, S_OK, 3000000000.0, "fits 64 bits"},
      {[] { return Text("0.25"); }, VT_R8, S_OK, 0.25, "double"},
      {[] { return VariantR8(2.5); }, VT_I4, S_OK, 2, "double half to even"},
      {[] { return VariantR8(40000); }, VT_I2, DISP_E_OVERFLOW, 0, "beyond 16 bits"},
      {[] { return VariantR8(-1); }, VT_UI1, DISP_E_OVERFLOW, 0, "negative byte"},
      {[] { return VariantI4(5); }, VT_BOOL, S_OK, -1, "non-zero is true (-1)"},
      {[] { return VariantI4(0); }, VT_BOOL, S_OK, 0, "zero is false"},
      {[] { return VariantBool(true); }, VT_I4, S_OK, -1, "true is -1"},
      {[] { return VARIANT(); }, VT_I4, S_OK, 0, "empty is 0"},
      {[] {
         VARIANT v;
         v.vt = VT_NULL;
         return v;
       },
       VT_I4, DISP_E_TYPEMISMATCH, 0, "null has no number"},
      {[] { return VariantError(5); }, VT_I4, DISP_E_TYPEMISMATCH, 0, "an error code is no number"},
  };
  for (const SChange& c : cases) {
    VARIANT src = c.make();
    VARIANT dst;
    const HRESULT hr = VariantChangeType(&dst, &src, 0, c.to);
    EXPECT_EQ(hr, c.hr) << c.what;
    if (SUCCEEDED(hr) && hr == c.hr) {
      EXPECT_EQ(dst.vt, c.to) << c.what;
      CComVariant r8;
      ASSERT_EQ(VariantChangeType(&r8, &dst, 0, VT_R8), S_OK) << c.what;
      EXPECT_DOUBLE_EQ(r8.dblVal, c.expect) << c.what;
    } else {
      EXPECT_EQ(dst.vt, VT_EMPTY) << "destination untouched on failure: " << c.what;
    }
    VariantClear(&src);
    VariantClear(&dst);
  }
}

TEST(Variant, to_text) {
  struct {
    VARIANT v;
    const char* text;
  } cases[] = {
      {VariantR8(0.1), "0.1"}, {VariantR8(-1234.5), "-1234.5"}, {VariantI4(-7), "-7"},
      {VariantBool(true), "True"}, {VariantBool(false), "False"}, {VARIANT(), ""},
  };
  for (auto& c : cases) {
    CComVariant t;
    ASSERT_EQ(VariantChangeType(&t, &c.v, 0, VT_BSTR), S_OK) << c.text;
    EXPECT_EQ(Utf8FromBstr(t.bstrVal), c.text);
  }
}

class VariantDecimalComma : public DecimalCommaLocaleTest {};

TEST_F(VariantDecimalComma, conversions_stay_in_the_c_locale) {
  CComVariant src;
  static_cast<VARIANT&>(src) = VariantText("0.5");
  CComVariant d;
  ASSERT_EQ(VariantChangeType(&d, &src, 0, VT_R8), S_OK);
  EXPECT_DOUBLE_EQ(d.dblVal, 0.5);
  CComVariant back;
  ASSERT_EQ(VariantChangeType(&back, &d, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Utf8FromBstr(back.bstrVal), "0.5");
}

TEST(Variant, compare_table) {
  struct {
    VARIANT l, r;
    HRESULT expect;
    const char* what;
  } cases[] = {
      {VariantI4(3), VariantI4(3), VARCMP_EQ, "equal integers"},
      {VariantI4(-1), VariantI4(2), VARCMP_LT, "less"},
      {VariantR8(2.5), VariantI4(2), VARCMP_GT, "across types"},
      {VariantI4(12), Text("12"), VARCMP_EQ, "a number text equals its number"},
      {Text("abc"), VariantI4(12), VARCMP_GT, "a text that is no number is above numbers"},
      {VariantI4(12), Text("abc"), VARCMP_LT, "the same the other way"},
      {Text("外墙1"), Text("外墙1"), VARCMP_EQ, "texts"},
      {Text("a"), Text("ab"), VARCMP_LT, "a prefix is less"},
      {VARIANT(), VariantI4(0), VARCMP_EQ, "empty is 0"},
      {VariantBool(true), VariantI4(-1), VARCMP_EQ, "true is -1"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(VarCmp(&c.l, &c.r), c.expect) << c.what;
    VariantClear(&c.l);
    VariantClear(&c.r);
  }
  VARIANT null;
  null.vt = VT_NULL;
  VARIANT one = VariantI4(1);
  EXPECT_EQ(VarCmp(&null, &one), VARCMP_NULL);
}

TEST(Variant, copies_are_deep_and_clear_frees) {
  CComVariant a;
  static_cast<VARIANT&>(a) = VariantText("构造");
  CComVariant b(a);
  ASSERT_EQ(b.vt, VT_BSTR);
  EXPECT_NE(b.bstrVal, a.bstrVal) << "its own text";
  EXPECT_EQ(Utf8FromBstr(b.bstrVal), "构造");
  VariantClear(&a);
  EXPECT_EQ(a.vt, VT_EMPTY);
  EXPECT_EQ(Utf8FromBstr(b.bstrVal), "构造") << "the copy outlives the original";

  VARIANT arr;
  arr.vt = VT_ARRAY | VT_I8;
  arr.parray = SafeArrayCreateVector(VT_I8, 0, 2);
  const std::int64_t big = 1LL << 40;
  LONG i0 = 0, i1 = 1, i2 = 2;
  ASSERT_EQ(SafeArrayPutElement(arr.parray, &i1, &big), S_OK);
  EXPECT_EQ(SafeArrayPutElement(arr.parray, &i2, &big), DISP_E_BADINDEX);
  CComVariant copy(arr);
  VariantClear(&arr);
  std::int64_t got = 0;
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &i1, &got), S_OK);
  EXPECT_EQ(got, big);
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &i0, &got), S_OK);
  EXPECT_EQ(got, 0);
  LONG lb = -1, ub = -1;
  EXPECT_EQ(SafeArrayGetLBound(copy.parray, 1, &lb), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(copy.parray, 1, &ub), S_OK);
  EXPECT_EQ(lb, 0);
  EXPECT_EQ(ub, 1);
  VARIANT nums = VariantI4(1);
  EXPECT_EQ(VariantChangeType(&nums, &copy, 0, VT_I4), DISP_E_TYPEMISMATCH) << "an array is no number";
  EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 1), nullptr) << "integer arrays only";

  VARIANT bogus;
  bogus.vt = 0x4000;
  EXPECT_EQ(VariantClear(&bogus), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

} // namespace
