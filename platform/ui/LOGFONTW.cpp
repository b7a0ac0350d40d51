// LOGFONTW.cpp - the face name of a wide font description.
#include "ui/LOGFONTW.h"

#include "base/Automation.h"

std::string FaceNameOf(const LOGFONTW& font) {
  std::u16string face;
  for (char16_t c : font.lfFaceName) {
    if (c == 0)
      break;
    face.push_back(c);
  }
  BSTR b = SysAllocStringLen(face.data(), static_cast<std::uint32_t>(face.size()));
  std::string out = b ? Utf8FromBstr(b) : std::string();
  SysFreeString(b);
  return out;
}
