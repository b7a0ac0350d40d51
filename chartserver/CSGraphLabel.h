// CSGraphLabel.h - the wrapper of a chart label (coclass SGraphLabel): its font, text, colours,
// border and transparent flags, alignment and curve number. SetColor and GetColor reach the label's
// colour (the fill of its box and its border) under both of their dispatch ids.
//
// A font description cannot be taken from a late-bound caller (it is an address in the caller's
// memory): SetFont through Invoke is refused.
#pragma once

#include "ISGraphObjectImpl.h"

#include "xgraph/CXGraphLabel.h"

class CSGraphLabel final : public ISGraphObjectImpl<ISGraphLabel> {
  using Lb = CXGraphLabel;

public:
  static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    return CreateObject<CSGraphLabel>(outer, riid, object);
  }

  HRESULT SetFont(LOGFONTW* pLogFontw) override;
  HRESULT SetText(BSTR b) override {
    Lb* k = Kit<Lb>();
    if (!k)
      return S_OK;
    if (!b)
      return S_FALSE;
    k->m_cText = Utf8FromBstr(b);
    return S_OK;
  }
  HRESULT GetText(BSTR* p) override {
    return GetTextProp<Lb>(p, [](const Lb& l) { return l.m_cText; }, S_FALSE);
  }
  HRESULT SetTextColor(ULONG c) override { return Set<Lb>([c](Lb& l) { l.m_crTextColor = c; }); }
  HRESULT GetTextColor(ULONG* p) override { return Get<Lb>(p, [](const Lb& l) { return l.m_crTextColor; }); }
  HRESULT SetBorder(LONG v) override { return Set<Lb>([v](Lb& l) { l.m_bBorder = v != 0; }); }
  HRESULT GetBorder(LONG* p) override { return Get<Lb>(p, [](const Lb& l) { return l.m_bBorder ? 1 : 0; }); }
  HRESULT SetTransparent(LONG v) override { return Set<Lb>([v](Lb& l) { l.m_bTransparent = v != 0; }); }
  HRESULT GetTransparent(LONG* p) override {
    return Get<Lb>(p, [](const Lb& l) { return l.m_bTransparent ? 1 : 0; });
  }
  HRESULT SetAlignment(UINT v) override { return Set<Lb>([v](Lb& l) { l.m_nAlignment = v; }); }
  HRESULT GetAlignment(UINT* p) override { return Get<Lb>(p, [](const Lb& l) { return l.m_nAlignment; }); }
  HRESULT SetCurve(int v) override { return Set<Lb>([v](Lb& l) { l.m_nCurve = v; }); }
  HRESULT GetCurve(int* p) override { return Get<Lb>(p, [](const Lb& l) { return l.m_nCurve; }); }

private:
  friend class CChartDispatch<ISGraphLabel>;
  CSGraphLabel();
  ~CSGraphLabel() override = default;
};
