// ISObjectImpl.cpp - text out of the chart-object wrappers.
#include "ISObjectImpl.h"

void PutBstr(BSTR* out, const std::string& text) {
  const std::u16string wide = Utf16FromUtf8(text);
  if (*out) {
    SysReAllocString(out, wide.c_str());
    return;
  }
  *out = SysAllocStringLen(wide.data(), static_cast<std::uint32_t>(wide.size()));
}
