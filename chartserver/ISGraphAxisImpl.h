// ISGraphAxisImpl.h - the axis level of the chart-object wrappers: kind, flags, sizes, grid, label
// and number format, placement, markers and colour ranges of one chart axis. On a logarithmic axis
// the value at a position is the logarithmic axis's own.
#pragma once

#include "ISGraphObjectImpl.h"

#include "xgraph/CXGraphLogAxis.h"

// Carries out the axis members of the interface Itf by forwarding them to a CXGraphAxis. The base
// class supplies Set, Get, SetTextProp and GetTextProp, each given a small lambda that touches the
// axis, and their result is returned as the HRESULT. No axis value is kept at this level, so a
// read takes what the axis itself holds. The constructor enters the same members in the invoker
// table, which gives them a second route in by number. A new member therefore needs both an
// override and a slot.
template <class Itf> class ISGraphAxisImpl : public ISGraphObjectImpl<Itf> {
  using Ax = CXGraphAxis;

public:
  // A value other than atLog is stored as atLinear, so an unknown number from a client never
  // reaches m_AxisType.
  HRESULT SetAxisType(EAxisType t) override {
    // The template keyword is required because Set belongs to a base that depends on Itf; without
    // it the compiler would read < as less-than.
    return this->template Set<Ax>([t](Ax& a) { a.m_AxisType = t == atLog ? atLog : atLinear; });
  }
  HRESULT GetAxisType(EAxisType* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_AxisType; });
  }
  // Any nonzero LONG counts as true, and the getter returns 1 for it. Setting VARIANT_TRUE (-1)
  // therefore reads back as 1, so callers should test for nonzero and not compare with what they
  // set. The other flags of the axis follow the same rule.
  HRESULT SetShowMarker(LONG v) override { return this->template Set<Ax>([v](Ax& a) { a.m_bShowMarker = v != 0; }); }
  HRESULT GetShowMarker(LONG* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_bShowMarker ? 1 : 0; });
  }
  HRESULT SetDateTime(LONG v) override { return this->template Set<Ax>([v](Ax& a) { a.m_bDateTime = v != 0; }); }
  HRESULT GetDateTime(LONG* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_bDateTime ? 1 : 0; });
  }
  HRESULT SetShowGrid(LONG v) override { return this->template Set<Ax>([v](Ax& a) { a.m_bShowGrid = v != 0; }); }
  HRESULT GetShowGrid(LONG* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_bShowGrid ? 1 : 0; });
  }
  HRESULT SetAutoScale(LONG v) override { return this->template Set<Ax>([v](Ax& a) { a.m_bAutoScale = v != 0; }); }
  HRESULT GetAutoScale(LONG* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_bAutoScale ? 1 : 0; });
  }
  // Sizes are stored as given, with no range check at this level; a negative number reaches the
  // axis unchanged.
  HRESULT SetArcSize(int v) override { return this->template Set<Ax>([v](Ax& a) { a.m_nArcSize = v; }); }
  HRESULT GetArcSize(int* p) override { return this->template Get<Ax>(p, [](const Ax& a) { return a.m_nArcSize; }); }
  HRESULT SetMarkerSize(int v) override { return this->template Set<Ax>([v](Ax& a) { a.m_nMarkerSize = v; }); }
  HRESULT GetMarkerSize(int* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_nMarkerSize; });
  }
  HRESULT SetTickSize(int v) override { return this->template Set<Ax>([v](Ax& a) { a.m_nTickSize = v; }); }
  HRESULT GetTickSize(int* p) override { return this->template Get<Ax>(p, [](const Ax& a) { return a.m_nTickSize; }); }
  HRESULT SetGridStyle(UINT v) override { return this->template Set<Ax>([v](Ax& a) { a.m_nGridStyle = v; }); }
  HRESULT GetGridStyle(UINT* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_nGridStyle; });
  }
  HRESULT SetLabel(BSTR b) override {
    // The lambda takes s by value, so the string is its own and can be moved into the axis without
    // another copy.
    return this->template SetTextProp<Ax>(b, [](Ax& a, std::string s) { a.m_cLabel = std::move(s); });
  }
  HRESULT GetLabel(BSTR* p) override {
    // The last argument is S_OK here but S_FALSE in GetDisplayFmt, so the two reads must not be
    // merged into one helper that drops it.
    return this->template GetTextProp<Ax>(p, [](const Ax& a) { return a.m_cLabel; }, S_OK);
  }
  HRESULT SetDisplayFmt(BSTR b) override {
    return this->template SetTextProp<Ax>(b, [](Ax& a, std::string s) { a.m_cDisplayFmt = std::move(s); });
  }
  HRESULT GetDisplayFmt(BSTR* p) override {
    return this->template GetTextProp<Ax>(p, [](const Ax& a) { return a.m_cDisplayFmt; }, S_FALSE);
  }
  HRESULT SetGridColor(ULONG c) override { return this->template Set<Ax>([c](Ax& a) { a.m_crGridColor = c; }); }
  HRESULT GetGridColor(ULONG* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_crGridColor; });
  }
  HRESULT SetPlacement(EAxisPlacement v) override {
    return this->template Set<Ax>([v](Ax& a) {
      // An out-of-range placement is ignored and the old one stays. The lambda returns nothing, so
      // the caller is not told through it. The test relies on apLeft being the lowest and
      // apAutomatic the highest enumerator; a new placement must lie between them.
      if (v >= apLeft && v <= apAutomatic)
        a.m_Placement = v;
    });
  }
  HRESULT GetPlacement(EAxisPlacement* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_Placement; });
  }
  HRESULT GetAxisMarkerCount(LONG* p) override {
    return this->template Get<Ax>(p, [](const Ax& a) { return a.m_AxisMarkers.size(); });
  }
  HRESULT GetValueForPos(int nPos, double* p) override {
    // Called through a CXGraphAxis reference, so a logarithmic axis answers with its own
    // conversion and no test of m_AxisType is needed here.
    return this->template Get<Ax>(p, [nPos](const Ax& a) { return a.GetValueForPos(nPos); });
  }
  HRESULT SetAxisMarker(int nMarker, double fValue, ULONG crColor, UINT nStyle) override {
    return this->template Set<Ax>([=](Ax& a) { a.SetAxisMarker(nMarker, fValue, crColor, nStyle); });
  }
  // The name must match the member of Itf, or override fails to compile; the axis method it
  // reaches is spelled SetMarkerLabel.
  HRESULT SetMaskerLabel(int nPos, BSTR b) override {
    return this->template SetTextProp<Ax>(b, [nPos](Ax& a, const std::string& s) { a.SetMarkerLabel(nPos, s); });
  }
  HRESULT SetColorRange(int nRange, double fMin, double fMax, ULONG crMin, ULONG crMax, BSTR bstrLabel,
                        UINT nStyle) override {
    // Goes through SetTextProp and not Set because the label needs converting from BSTR to
    // std::string; the numbers and colours are captured by value and passed on with it.
    return this->template SetTextProp<Ax>(bstrLabel, [=](Ax& a, const std::string& s) {
      a.SetColorRange(nRange, fMin, fMax, crMin, crMax, s, nStyle);
    });
  }
  HRESULT DeleteColorRange(int n) override { return this->template Set<Ax>([n](Ax& a) { a.DeleteColorRange(n); }); }
  HRESULT DeleteAllColorRanges() override { return this->template Set<Ax>([](Ax& a) { a.DeleteAllColorRanges(); }); }

protected:
  // Protected, so only a derived class can construct this level; it passes the IID and interface
  // name through to the base.
  ISGraphAxisImpl(const IID& iid, const char* interfaceName) : ISGraphObjectImpl<Itf>(iid, interfaceName) {
    auto& inv = this->m_invokers;
    using I = ISGraphAxisImpl;
    // Slots run from 21 to 53 in the order of the members above: SetLabel, the 19th, sits at 21 +
    // 18 = 39. The bitmap level starts at 20 instead, so its numbers cannot be carried over. A
    // slot bound to the wrong member would send calls by number to that member while direct calls
    // still worked.
    inv[21] = DispBind(this, &I::SetAxisType);
    inv[22] = DispBind(this, &I::GetAxisType);
    inv[23] = DispBind(this, &I::SetShowMarker);
    inv[24] = DispBind(this, &I::GetShowMarker);
    inv[25] = DispBind(this, &I::SetDateTime);
    inv[26] = DispBind(this, &I::GetDateTime);
    inv[27] = DispBind(this, &I::SetShowGrid);
    inv[28] = DispBind(this, &I::GetShowGrid);
    inv[29] = DispBind(this, &I::SetAutoScale);
    inv[30] = DispBind(this, &I::GetAutoScale);
    inv[31] = DispBind(this, &I::SetArcSize);
    inv[32] = DispBind(this, &I::GetArcSize);
    inv[33] = DispBind(this, &I::SetMarkerSize);
    inv[34] = DispBind(this, &I::GetMarkerSize);
    inv[35] = DispBind(this, &I::SetTickSize);
    inv[36] = DispBind(this, &I::GetTickSize);
    inv[37] = DispBind(this, &I::SetGridStyle);
    inv[38] = DispBind(this, &I::GetGridStyle);
    inv[39] = DispBind(this, &I::SetLabel);
    inv[40] = DispBind(this, &I::GetLabel);
    inv[41] = DispBind(this, &I::SetDisplayFmt);
    inv[42] = DispBind(this, &I::GetDisplayFmt);
    inv[43] = DispBind(this, &I::SetGridColor);
    inv[44] = DispBind(this, &I::GetGridColor);
    inv[45] = DispBind(this, &I::SetPlacement);
    inv[46] = DispBind(this, &I::GetPlacement);
    inv[47] = DispBind(this, &I::GetAxisMarkerCount);
    inv[48] = DispBind(this, &I::GetValueForPos);
    inv[49] = DispBind(this, &I::SetAxisMarker);
    inv[50] = DispBind(this, &I::SetMaskerLabel);
    inv[51] = DispBind(this, &I::SetColorRange);
    inv[52] = DispBind(this, &I::DeleteColorRange);
    inv[53] = DispBind(this, &I::DeleteAllColorRanges);
  }
};
