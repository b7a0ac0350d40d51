// CSGraphLabel.cpp - the font and the late-bound calls of the label wrapper.
#include "CSGraphLabel.h"

#include <cstring>

CSGraphLabel::CSGraphLabel() : ISGraphObjectImpl(IID_ISGraphLabel, "ISGraphLabel") {
  auto& inv = m_invokers;
  inv[80] = [](const DispArgs&, VARIANT*) { return DISP_E_TYPEMISMATCH; };
  inv[81] = DispBind(this, &CSGraphLabel::SetText);
  inv[82] = DispBind(this, &CSGraphLabel::GetText);
  inv[83] = inv[11];
  inv[84] = inv[12];
  inv[85] = DispBind(this, &CSGraphLabel::SetTextColor);
  inv[86] = DispBind(this, &CSGraphLabel::GetTextColor);
  inv[87] = DispBind(this, &CSGraphLabel::SetBorder);
  inv[88] = DispBind(this, &CSGraphLabel::GetBorder);
  inv[89] = DispBind(this, &CSGraphLabel::SetTransparent);
  inv[90] = DispBind(this, &CSGraphLabel::GetTransparent);
  inv[91] = DispBind(this, &CSGraphLabel::SetAlignment);
  inv[92] = DispBind(this, &CSGraphLabel::GetAlignment);
  inv[93] = DispBind(this, &CSGraphLabel::SetCurve);
  inv[94] = DispBind(this, &CSGraphLabel::GetCurve);
}

// The 92 bytes are copied, then the face name again as a wide string cut to its 31 characters and
// a terminating zero, so that the label's copy always ends its name.
HRESULT CSGraphLabel::SetFont(LOGFONTW* pLogFontw) {
  Lb* k = Kit<Lb>();
  if (!k)
    return S_OK;
  if (!pLogFontw)
    return S_FALSE;
  LOGFONTW font;
  std::memcpy(static_cast<void*>(&font), static_cast<const void*>(pLogFontw), sizeof font);
  std::size_t n = 0;
  while (n < 31 && pLogFontw->lfFaceName[n] != 0)
    ++n;
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::memcpy(font.lfFaceName, pLogFontw->lfFaceName, n * sizeof(char16_t));
  k->SetFont(font);
  return S_OK;
}
