// Variant.h - the automation value (VARIANT): a type code and one value of that type.
//
// Types held: VT_EMPTY (0), VT_NULL (1), VT_I2 (2), VT_I4 (3), VT_R4 (4), VT_R8 (5), VT_BSTR (8),
// VT_ERROR (10), VT_BOOL (11, true is -1), VT_UI1 (17), VT_I8 (20), and a one-dimensional array
// (VT_ARRAY combined with VT_I4 or VT_I8). A VARIANT owns its text and its array: VariantClear
// frees them, VariantCopy copies them.
//
// Conversions (VariantChangeType) work in the C locale, whatever the process's locale: a number
// becomes text as "%.15g" would write it ("True"/"False" for a boolean), a text becomes a number
// when the whole text (blanks around it allowed) is one, else DISP_E_TYPEMISMATCH; integers are
// reached by rounding half to even, and a value outside the target's range is DISP_E_OVERFLOW.
#pragma once

#include "base/Automation.h"

#include <cstdint>
#include <vector>

using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_UI1 = 17,
  VT_I8 = 20,
  VT_ARRAY = 0x2000,
};

// A one-dimensional array of integers with its lower bound.
struct SAFEARRAY {
  VARTYPE vt = VT_I4; // element type: VT_I4 or VT_I8
  LONG lLbound = 0;
  std::vector<std::int64_t> data;
};

// Null for an element type other than VT_I4 / VT_I8.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, ULONG dim, LONG* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, ULONG dim, LONG* bound);
// `value` points to an int32_t (VT_I4) or int64_t (VT_I8) element. DISP_E_BADINDEX outside the bounds;
// DISP_E_OVERFLOW for a VT_I4 array and a value that does not fit 32 bits.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* index, const void* value);
HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* index, void* value);

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    std::int16_t iVal;
    LONG lVal;
    float fltVal;
    double dblVal;
    BSTR bstrVal;
    SCODE scode;
    VARIANT_BOOL boolVal;
    std::uint8_t bVal;
    std::int64_t llVal;
    SAFEARRAY* parray;
  };
  VARIANT() : llVal(0) {}
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* v);
// Frees what the value owns and leaves VT_EMPTY. E_INVALIDARG for a null pointer,
// DISP_E_BADVARTYPE for a type this layer does not hold (then nothing is freed).
HRESULT VariantClear(VARIANT* v);
// Clears `dest` and makes it a deep copy of `src` (dest == src does nothing).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Converts `src` to type `vt` into `dest` (which may be `src`); `dest` is cleared first only on
// success. Flags are accepted and ignored.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, std::uint16_t flags, VARTYPE vt);

// Results of VarCmp.
constexpr HRESULT VARCMP_LT = 0;
constexpr HRESULT VARCMP_EQ = 1;
constexpr HRESULT VARCMP_GT = 2;
constexpr HRESULT VARCMP_NULL = 3;
// Compares two values: numbers (booleans and empty included; empty is 0) by value, texts by their
// UTF-16 code units, a text with a number by converting the text when it is a number (a text that
// is none is greater than any number); VT_NULL on either side: VARCMP_NULL. Arrays and errors:
// DISP_E_TYPEMISMATCH.
HRESULT VarCmp(const VARIANT* left, const VARIANT* right, LCID lcid = 0, ULONG flags = 0);

// ---- Small makers used throughout ----
VARIANT VariantI4(LONG value);
VARIANT VariantR8(double value);
VARIANT VariantBool(bool value);
VARIANT VariantError(SCODE code);
// Owns a fresh copy of the text (UTF-8 in).
VARIANT VariantText(std::string_view utf8);

// Holds a VARIANT and clears it when it goes away.
class CComVariant : public VARIANT {
public:
  CComVariant() = default;
  CComVariant(const VARIANT& v) { VariantCopy(this, &v); }
  CComVariant(const CComVariant& v) : VARIANT() { VariantCopy(this, &v); }
  CComVariant& operator=(const CComVariant& v) {
    VariantCopy(this, &v);
    return *this;
  }
  ~CComVariant() { VariantClear(this); }
};
