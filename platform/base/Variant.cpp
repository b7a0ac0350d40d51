// Variant.cpp - the automation value, its copies, conversions and comparison.
#include "base/Variant.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>
#include <limits>
#include <new>
#include <string>

namespace {

bool IsArrayType(VARTYPE vt) { return vt == (VT_ARRAY | VT_I4) || vt == (VT_ARRAY | VT_I8); }

bool IsHeld(VARTYPE vt) {
  switch (vt) {
  case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR:
  case VT_ERROR: case VT_BOOL: case VT_UI1: case VT_I8:
    return true;
  default:
    return IsArrayType(vt);
  }
}

bool IsNumeric(VARTYPE vt) {
  switch (vt) {
  case VT_EMPTY: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BOOL: case VT_UI1: case VT_I8:
    return true;
  default:
    return false;
  }
}

bool IsInteger(VARTYPE vt) {
  return vt == VT_EMPTY || vt == VT_I2 || vt == VT_I4 || vt == VT_BOOL || vt == VT_UI1 || vt == VT_I8;
}

std::int64_t IntegerOf(const VARIANT& v) {
  switch (v.vt) {
  case VT_I2: return v.iVal;
  case VT_I4: return v.lVal;
  case VT_BOOL: return v.boolVal;
  case VT_UI1: return v.bVal;
  case VT_I8: return v.llVal;
  default: return 0;
  }
}

double DoubleOf(const VARIANT& v) {
  switch (v.vt) {
  case VT_R4: return v.fltVal;
  case VT_R8: return v.dblVal;
  default: return static_cast<double>(IntegerOf(v));
  }
}

// The C-locale reading of a whole text as a finite number (blanks around it allowed).
bool ParseNumber(const std::string& text, double& out) {
  double d = 0;
  if (!ParseDouble(text, d) || !std::isfinite(d))
    return false;
  out = d;
  return true;
}

std::string FormatNumber(double d) { return StrFormatC("%.15g", d); }

// A double rounded half to even, checked against [lo, hi].
HRESULT RoundToInteger(double d, double lo, double hi, std::int64_t& out) {
  if (!std::isfinite(d))
    return DISP_E_OVERFLOW;
  const double r = std::nearbyint(d); // the default rounding mode: half to even
  if (r < lo || r > hi)
    return DISP_E_OVERFLOW;
  out = static_cast<std::int64_t>(r);
  return S_OK;
}

// The source read as a number: integer when it is one, else a double. DISP_E_TYPEMISMATCH for a
// text that is no number, a null, an error or an array.
HRESULT NumberOf(const VARIANT& src, bool& isInt, std::int64_t& i, double& d) {
  if (IsInteger(src.vt)) {
    isInt = true;
    i = IntegerOf(src);
    d = static_cast<double>(i);
    return S_OK;
  }
  if (src.vt == VT_R4 || src.vt == VT_R8) {
    isInt = false;
    d = DoubleOf(src);
    return S_OK;
  }
  if (src.vt == VT_BSTR) {
    const std::string t = Utf8FromBstr(src.bstrVal);
    if (t == "True" || t == "true" || t == "TRUE") {
      isInt = true;
      i = -1;
      d = -1;
      return S_OK;
    }
    if (t == "False" || t == "false" || t == "FALSE") {
      isInt = true;
      i = 0;
      d = 0;
      return S_OK;
    }
    if (!ParseNumber(t, d))
      return DISP_E_TYPEMISMATCH;
    isInt = false;
    return S_OK;
  }
  return DISP_E_TYPEMISMATCH;
}

} // namespace

// ---- Arrays ----

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count) {
  if (vt != VT_I4 && vt != VT_I8)
    return nullptr;
  auto* a = new (std::nothrow) SAFEARRAY;
  if (!a)
    return nullptr;
  a->vt = vt;
  a->lLbound = lowerBound;
  a->data.assign(count, 0);
  return a;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  delete array;
  return S_OK;
}

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, ULONG dim, LONG* bound) {
  if (!array || !bound)
    return E_INVALIDARG;
  if (dim != 1)
    return DISP_E_BADINDEX;
  *bound = array->lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, ULONG dim, LONG* bound) {
  if (!array || !bound)
    return E_INVALIDARG;
  if (dim != 1)
    return DISP_E_BADINDEX;
  *bound = array->lLbound + static_cast<LONG>(array->data.size()) - 1;
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* index, const void* value) {
  if (!array || !index || !value)
    return E_INVALIDARG;
  const std::int64_t at = static_cast<std::int64_t>(*index) - array->lLbound;
  if (at < 0 || at >= static_cast<std::int64_t>(array->data.size()))
    return DISP_E_BADINDEX;
  array->data[static_cast<size_t>(at)] =
      array->vt == VT_I4 ? *static_cast<const std::int32_t*>(value) : *static_cast<const std::int64_t*>(value);
  return S_OK;
}

HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* index, void* value) {
  if (!array || !index || !value)
    return E_INVALIDARG;
  const std::int64_t at = static_cast<std::int64_t>(*index) - array->lLbound;
  if (at < 0 || at >= static_cast<std::int64_t>(array->data.size()))
    return DISP_E_BADINDEX;
  if (array->vt == VT_I4)
    *static_cast<std::int32_t*>(value) = static_cast<std::int32_t>(array->data[static_cast<size_t>(at)]);
  else
    *static_cast<std::int64_t*>(value) = array->data[static_cast<size_t>(at)];
  return S_OK;
}

// ---- Values ----

void VariantInit(VARIANT* v) {
  if (v) {
    v->vt = VT_EMPTY;
    v->llVal = 0;
  }
}

HRESULT VariantClear(VARIANT* v) {
  if (!v)
    return E_INVALIDARG;
  if (!IsHeld(v->vt))
    return DISP_E_BADVARTYPE;
  if (v->vt == VT_BSTR)
    SysFreeString(v->bstrVal);
  else if (IsArrayType(v->vt))
    SafeArrayDestroy(v->parray);
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src)
    return E_INVALIDARG;
  if (dest == src)
    return S_OK;
  if (!IsHeld(src->vt))
    return DISP_E_BADVARTYPE;
  VARIANT copy;
  copy.vt = src->vt;
  if (src->vt == VT_BSTR) {
    copy.bstrVal = nullptr;
    if (src->bstrVal) {
      copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
      if (!copy.bstrVal)
        return E_OUTOFMEMORY;
    }
  } else if (IsArrayType(src->vt)) {
    copy.parray = nullptr;
    if (src->parray) {
      copy.parray = new (std::nothrow) SAFEARRAY(*src->parray);
      if (!copy.parray)
        return E_OUTOFMEMORY;
    }
  } else {
    copy.llVal = src->llVal;
  }
  const HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *dest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, std::uint16_t, VARTYPE vt) {
  if (!dest || !src)
    return E_INVALIDARG;
  if (!IsHeld(src->vt) || !IsHeld(vt))
    return DISP_E_BADVARTYPE;
  if (src->vt == vt)
    return VariantCopy(dest, src);
  VARIANT out;
  out.vt = vt;
  if (vt == VT_EMPTY) {
    // nothing to hold
  } else if (vt == VT_NULL || vt == VT_ERROR || IsArrayType(vt) || IsArrayType(src->vt) || src->vt == VT_ERROR) {
    return DISP_E_TYPEMISMATCH;
  } else if (src->vt == VT_NULL) {
    return DISP_E_TYPEMISMATCH;
  } else if (vt == VT_BSTR) {
    std::string text;
    if (src->vt == VT_BOOL)
      text = src->boolVal ? "True" : "False";
    else if (src->vt == VT_EMPTY)
      text.clear();
    else if (IsInteger(src->vt))
      text = std::to_string(IntegerOf(*src));
    else
      text = FormatNumber(DoubleOf(*src));
    out.bstrVal = BstrFromUtf8(text);
    if (!out.bstrVal)
      return E_OUTOFMEMORY;
  } else {
    bool isInt = false;
    std::int64_t i = 0;
    double d = 0;
    const HRESULT hr = NumberOf(*src, isInt, i, d);
    if (FAILED(hr))
      return hr;
    std::int64_t r = i;
    auto toInt = [&](double lo, double hi) -> HRESULT {
      if (isInt)
        return (static_cast<double>(i) < lo || static_cast<double>(i) > hi) ? DISP_E_OVERFLOW : S_OK;
      return RoundToInteger(d, lo, hi, r);
    };
    HRESULT c = S_OK;
    switch (vt) {
    case VT_I2:
      c = toInt(-32768.0, 32767.0);
      out.iVal = static_cast<std::int16_t>(r);
      break;
    case VT_I4:
      c = toInt(-2147483648.0, 2147483647.0);
      out.lVal = static_cast<LONG>(r);
      break;
    case VT_UI1:
      c = toInt(0.0, 255.0);
      out.bVal = static_cast<std::uint8_t>(r);
      break;
    case VT_I8:
      c = toInt(-9223372036854775808.0, 9223372036854774784.0);
      out.llVal = r;
      break;
    case VT_R4:
      if (std::fabs(d) > std::numeric_limits<float>::max())
        c = DISP_E_OVERFLOW;
      out.fltVal = static_cast<float>(d);
      break;
    case VT_R8:
      out.dblVal = d;
      break;
    case VT_BOOL:
      out.boolVal = (isInt ? i != 0 : d != 0.0) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default:
      return DISP_E_BADVARTYPE;
    }
    if (FAILED(c))
      return c;
  }
  VariantClear(dest);
  *dest = out;
  return S_OK;
}

HRESULT VarCmp(const VARIANT* left, const VARIANT* right, LCID, ULONG) {
  if (!left || !right)
    return E_INVALIDARG;
  if (left->vt == VT_NULL || right->vt == VT_NULL)
    return VARCMP_NULL;
  const bool lText = left->vt == VT_BSTR, rText = right->vt == VT_BSTR;
  if ((!lText && !IsNumeric(left->vt)) || (!rText && !IsNumeric(right->vt)))
    return DISP_E_TYPEMISMATCH;
  if (lText && rText) {
    const std::uint32_t ln = SysStringLen(left->bstrVal), rn = SysStringLen(right->bstrVal);
    for (std::uint32_t k = 0; k < ln && k < rn; ++k)
      if (left->bstrVal[k] != right->bstrVal[k])
        return left->bstrVal[k] < right->bstrVal[k] ? VARCMP_LT : VARCMP_GT;
    return ln == rn ? VARCMP_EQ : (ln < rn ? VARCMP_LT : VARCMP_GT);
  }
  bool li = false, ri = false;
  std::int64_t lI = 0, rI = 0;
  double lD = 0, rD = 0;
  const bool lOk = SUCCEEDED(NumberOf(*left, li, lI, lD));
  const bool rOk = SUCCEEDED(NumberOf(*right, ri, rI, rD));
  if (!lOk)
    return VARCMP_GT; // a text that is no number is above every number
  if (!rOk)
    return VARCMP_LT;
  if (li && ri)
    return lI < rI ? VARCMP_LT : (lI == rI ? VARCMP_EQ : VARCMP_GT);
  return lD < rD ? VARCMP_LT : (lD == rD ? VARCMP_EQ : VARCMP_GT);
}

VARIANT VariantI4(LONG value) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT VariantR8(double value) {
  VARIANT v;
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

VARIANT VariantBool(bool value) {
  VARIANT v;
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT VariantError(SCODE code) {
  VARIANT v;
  v.vt = VT_ERROR;
  v.scode = code;
  return v;
}

VARIANT VariantText(std::string_view utf8) {
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = BstrFromUtf8(utf8);
  return v;
}
