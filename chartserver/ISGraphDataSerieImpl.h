// ISGraphDataSerieImpl.h - the curve level of the chart-object wrappers: how a curve is drawn, its
// label, kind, count, number and axes, and its trends and moving averages handed out as new point
// arrays from the task allocator (the client frees them with CoTaskMemFree).
#pragma once

#include "ISGraphObjectImpl.h"

#include "xgraph/CXGraphDataSerie.h"

#include <optional>

// A copy of `points` from the task allocator; null for none or an empty list.
TDataPoint* TaskArrayOf(const std::optional<xgraph::Points>& points);

// Each member finds the curve afresh from the stored handle through a helper of the base levels or
// through Array, and passes it to a small lambda that does the work. No curve pointer is kept
// between calls, so a curve deleted meanwhile turns a call into a no-op that answers S_OK. A
// client therefore can't tell from S_OK alone that an out value was written. The `this->template`
// spelling is needed because the helpers are member templates of a base that depends on Itf.
template <class Itf> class ISGraphDataSerieImpl : public ISGraphObjectImpl<Itf> {
  using Cv = CXGraphDataSerie;

public:
  // The count goes to the curve unchecked. The client gets a bare pointer with no length, so it
  // must work the size out itself: by the interface's rule a curve of 10 points asked for 5 more
  // gives 15 entries.
  HRESULT GetLinearTrend(TDataPoint** p, LONG n) override {
    return Array(p, [n](const Cv& c) { return c.GetLinearTrend(n); });
  }
  HRESULT GetCubicTrend(TDataPoint** p, LONG n) override {
    return Array(p, [n](const Cv& c) { return c.GetCubicTrend(n); });
  }
  HRESULT GetPolynomialTrend(TDataPoint** p, int degree, int n) override {
    return Array(p, [degree, n](const Cv& c) { return c.GetPolynomialTrend(degree, n); });
  }
  // The averages differ from the trends in that free functions compute them from the curve's point
  // list. The span is handed on as given, and a calculation that yields nothing reaches the client
  // as S_OK with a null array.
  HRESULT GetSimpleMovingAverage(TDataPoint** p, int span) override {
    return Array(p, [span](const Cv& c) { return xgraph::SimpleMovingAverage(c.PointList(), span); });
  }
  HRESULT GetExponentialMovingAverage(TDataPoint** p, int span) override {
    return Array(p, [span](const Cv& c) { return xgraph::ExponentialMovingAverage(c.PointList(), span); });
  }
  HRESULT GetLinearMovingAverage(TDataPoint** p, int span) override {
    return Array(p, [span](const Cv& c) { return xgraph::LinearMovingAverage(c.PointList(), span); });
  }
  HRESULT GetTriangularMovingAverage(TDataPoint** p, int span) override {
    return Array(p, [span](const Cv& c) { return xgraph::TriangularMovingAverage(c.PointList(), span); });
  }
  HRESULT GetSineWeightedMovingAverage(TDataPoint** p, int span) override {
    return Array(p, [span](const Cv& c) { return xgraph::SineWeightedMovingAverage(c.PointList(), span); });
  }
  // The plain setters store the number as it comes, with no range check at this level.
  HRESULT SetLineSize(int v) override { return this->template Set<Cv>([v](Cv& c) { c.m_nLineSize = v; }); }
  HRESULT SetFillStyle(int v) override { return this->template Set<Cv>([v](Cv& c) { c.m_nFillStyle = v; }); }
  HRESULT SetMarkerType(int v) override { return this->template Set<Cv>([v](Cv& c) { c.m_nMarkerType = v; }); }
  HRESULT SetMarker(int v) override { return this->template Set<Cv>([v](Cv& c) { c.m_nMarker = v; }); }
  HRESULT SetMarkerSize(int v) override { return this->template Set<Cv>([v](Cv& c) { c.m_nMarkerSize = v; }); }
  // Flags arrive as LONG and count as set for any nonzero value. The getter answers 1 or 0, so a
  // client that writes -1 reads back 1 and should test for nonzero instead of comparing with what
  // it wrote.
  HRESULT SetShowMarker(LONG v) override { return this->template Set<Cv>([v](Cv& c) { c.m_bShowMarker = v != 0; }); }
  HRESULT SetFillColor(ULONG v) override { return this->template Set<Cv>([v](Cv& c) { c.m_crFillColor = v; }); }
  // The fill curve keeps the low 16 bits of the number, as a signed 16-bit value.
  HRESULT SetFillCurve(int v) override {
    // Worked values: 3 stays 3, 65535 becomes -1, and 70000 (0x11170) loses its high bits and
    // becomes 4464.
    return this->template Set<Cv>([v](Cv& c) { c.m_nFillCurve = static_cast<std::int16_t>(v & 0xFFFF); });
  }
  // Both values change under a single lookup of the handle. The curve number is stored even when
  // `b` is 0, so switching the fill off also replaces the number set earlier by SetFillCurve.
  HRESULT SetFillBeneath(LONG b, int v) override {
    return this->template Set<Cv>([b, v](Cv& c) {
      c.m_bFillBeneath = b != 0;
      c.m_nFillCurve = static_cast<std::int16_t>(v & 0xFFFF);
    });
  }
  HRESULT SetFillTransparent(LONG v) override {
    return this->template Set<Cv>([v](Cv& c) { c.m_bFillTransparent = v != 0; });
  }
  // A null BSTR leaves the old label in place and answers S_FALSE.
  HRESULT SetLabel(BSTR b) override {
    return this->template SetTextProp<Cv>(b, [](Cv& c, std::string s) { c.m_cLabel = std::move(s); });
  }
  // Any value other than gtScatter is stored as gtLine, so the field can't take an undeclared
  // number from a late-bound caller.
  HRESULT SetType(EGraphType t) override {
    return this->template Set<Cv>([t](Cv& c) { c.m_gtType = t == gtScatter ? gtScatter : gtLine; });
  }
  HRESULT GetCount(LONG* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.GetCount(); }); }
  // The index and the two axis numbers have getters but no setters in this interface, so a client
  // can't move a curve to another axis through the wrapper.
  HRESULT GetIndex(int* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nIndex; }); }
  HRESULT GetXAxis(int* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nXAxis; }); }
  HRESULT GetYAxis(int* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nYAxis; }); }
  HRESULT GetLineSize(int* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nLineSize; }); }
  HRESULT GetFillStyle(int* p) override {
    return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nFillStyle; });
  }
  HRESULT GetMarkerType(int* p) override {
    return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nMarkerType; });
  }
  HRESULT GetMarker(int* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nMarker; }); }
  HRESULT GetMarkerSize(int* p) override {
    return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nMarkerSize; });
  }
  HRESULT GetLineStyle(UINT* p) override {
    return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nLineStyle; });
  }
  HRESULT GetShowMarker(LONG* p) override {
    return this->template Get<Cv>(p, [](const Cv& c) { return c.m_bShowMarker ? 1 : 0; });
  }
  HRESULT GetFillBeneath(LONG* p) override {
    return this->template Get<Cv>(p, [](const Cv& c) { return c.m_bFillBeneath ? 1 : 0; });
  }
  HRESULT GetFillCurve(int* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.m_nFillCurve; }); }
  HRESULT GetFillTransparent(LONG* p) override {
    return this->template Get<Cv>(p, [](const Cv& c) { return c.m_bFillTransparent ? 1 : 0; });
  }
  // A null `p` is answered with S_OK here, where the numeric getters answer S_FALSE. The BSTR
  // behind `p` has to be null or a valid string on entry, because PutBstr reallocates whatever it
  // finds there.
  HRESULT GetLabel(BSTR* p) override {
    return this->template GetTextProp<Cv>(p, [](const Cv& c) { return c.m_cLabel; }, S_OK);
  }
  HRESULT GetType(EGraphType* p) override { return this->template Get<Cv>(p, [](const Cv& c) { return c.m_gtType; }); }
  HRESULT SetLineStyle(UINT v) override { return this->template Set<Cv>([v](Cv& c) { c.m_nLineStyle = v; }); }

protected:
  // The keys of `m_invokers` are the dispatch ids that late-bound clients use, so a number here
  // can't be changed without breaking them. The base constructors have filled the lower ids before
  // this body runs.
  ISGraphDataSerieImpl(const IID& iid, const char* interfaceName) : ISGraphObjectImpl<Itf>(iid, interfaceName) {
    auto& inv = this->m_invokers;
    using I = ISGraphDataSerieImpl;
    // Copies the GetGraph invoker that ISGraphObjectImpl's constructor has just stored, so both
    // ids end in the same function.
    inv[20] = inv[13];
    // From here to id 57 the ids rise in the order in which ISGraphDataSerie declares its members.
    // A member inserted in the middle would shift the vtable and no longer match this numbering.
    inv[21] = DispBind(this, &I::GetLinearTrend);
    inv[22] = DispBind(this, &I::GetCubicTrend);
    inv[23] = DispBind(this, &I::GetPolynomialTrend);
    inv[24] = DispBind(this, &I::GetSimpleMovingAverage);
    inv[25] = DispBind(this, &I::GetExponentialMovingAverage);
    inv[26] = DispBind(this, &I::GetLinearMovingAverage);
    inv[27] = DispBind(this, &I::GetTriangularMovingAverage);
    inv[28] = DispBind(this, &I::GetSineWeightedMovingAverage);
    inv[29] = DispBind(this, &I::SetLineSize);
    inv[30] = DispBind(this, &I::SetFillStyle);
    inv[31] = DispBind(this, &I::SetMarkerType);
    inv[32] = DispBind(this, &I::SetMarker);
    inv[33] = DispBind(this, &I::SetMarkerSize);
    inv[34] = DispBind(this, &I::SetShowMarker);
    inv[35] = DispBind(this, &I::SetFillColor);
    inv[36] = DispBind(this, &I::SetFillCurve);
    inv[37] = DispBind(this, &I::SetFillBeneath);
    inv[38] = DispBind(this, &I::SetFillTransparent);
    inv[39] = DispBind(this, &I::SetLabel);
    inv[40] = DispBind(this, &I::SetType);
    inv[41] = DispBind(this, &I::GetCount);
    inv[42] = DispBind(this, &I::GetIndex);
    inv[43] = DispBind(this, &I::GetXAxis);
    inv[44] = DispBind(this, &I::GetYAxis);
    inv[45] = DispBind(this, &I::GetLineSize);
    inv[46] = DispBind(this, &I::GetFillStyle);
    inv[47] = DispBind(this, &I::GetMarkerType);
    inv[48] = DispBind(this, &I::GetMarker);
    inv[49] = DispBind(this, &I::GetMarkerSize);
    inv[50] = DispBind(this, &I::GetLineStyle);
    inv[51] = DispBind(this, &I::GetShowMarker);
    inv[52] = DispBind(this, &I::GetFillBeneath);
    inv[53] = DispBind(this, &I::GetFillCurve);
    inv[54] = DispBind(this, &I::GetFillTransparent);
    inv[55] = DispBind(this, &I::GetLabel);
    inv[56] = DispBind(this, &I::GetType);
    inv[57] = DispBind(this, &I::SetLineStyle);
  }

private:
  // An array out: S_OK without an object; S_FALSE for a null `pRef`; else the new array or null.
  template <class F> HRESULT Array(TDataPoint** pRef, F make) const {
    // The object is looked up before `pRef` is tested, so without a curve even a null `pRef` gives
    // S_OK. In that case `*pRef` is left as it was, and a client should set it to null before the
    // call.
    const Cv* c = this->template Kit<Cv>();
    if (!c)
      return S_OK;
    // Tested before `make` runs, so no array is computed or allocated that nobody could free.
    if (!pRef)
      return S_FALSE;
    *pRef = TaskArrayOf(make(*c));
    // S_OK covers the null array too; the client has to test the pointer before reading points.
    return S_OK;
  }
};
