// CSGraph.cpp - the members of the chart control object and their late-bound calls.
#include "CSGraph.h"

#include "CSGraphAxis.h"
#include "CSGraphDataSerie.h"
#include "CSGraphLabel.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

// A new wrapper of class W for `object` in *out, carrying one reference (null when it cannot be made).
template <class W, class Itf> void HandOut(Itf** out, const IID& iid, CXGraphObject* object) {
  if (!out)
    return;
  *out = nullptr;
  void* p = nullptr;
  if (FAILED(W::CreateInstance(nullptr, iid, &p)) || !p)
    return;
  auto* wrapper = static_cast<Itf*>(p);
  wrapper->SetObjectHandle(object);
  *out = wrapper;
}

// "x,y;x,y;..." (blanks allowed around the numbers); false for any other text.
bool PointsFromText(const std::string& text, std::vector<TDataPoint>& points) {
  points.clear();
  const char* p = text.data();
  const char* end = p + text.size();
  auto skip = [&] {
    while (p < end && (*p == ' ' || *p == '\t'))
      ++p;
  };
  auto number = [&](double& v) {
    skip();
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || !std::isfinite(v))
      return false;
    p = next;
    skip();
    return true;
  };
  skip();
  while (p < end) {
    TDataPoint pt;
    if (!number(pt.fXVal) || p >= end || *p++ != ',' || !number(pt.fYVal))
      return false;
    points.push_back(pt);
    if (p < end && *p++ != ';')
      return false;
    skip();
  }
  return true;
}

} // namespace

CSGraph::CSGraph() : CChartDispatch(IID_ISGraph, "ISGraph") { MakeInvokers(); }

CXGraphDataSerie* CSGraph::SerieOf(ISGraphDataSerie* serie) const {
  void* handle = nullptr;
  if (!serie || FAILED(serie->GetObjectHandle(&handle)) || !handle)
    return nullptr;
  auto* curve = dynamic_cast<CXGraphDataSerie*>(CXGraphObject::FromHandle(handle));
  return curve && Chart() && curve->m_pGraph == Chart() ? curve : nullptr;
}

HRESULT CSGraph::SetData(ISGraphDataSerie** pSerie, TDataPoint* pValues, LONG nCount, int nCurve, int nXAxis,
                         int nYAxis, LONG bAutoDelete) {
  CXGraph* chart = Chart();
  if (!chart)
    return S_FALSE;
  CXGraphDataSerie* curve = chart->SetData(pValues, nCount, nCurve, nXAxis, nYAxis, bAutoDelete != 0);
  HandOut<CSGraphDataSerie>(pSerie, IID_ISGraphDataSerie, curve);
  return S_OK;
}

HRESULT CSGraph::GetXAxis(ISGraphAxis** pGraphAxis, int nAxis) {
  CXGraph* chart = Chart();
  if (!chart || !chart->GetXAxis(nAxis))
    return pGraphAxis ? (*pGraphAxis = nullptr, S_FALSE) : S_FALSE;
  HandOut<CSGraphAxis>(pGraphAxis, IID_ISGraphAxis, chart->GetXAxis(nAxis));
  return S_OK;
}

HRESULT CSGraph::GetYAxis(ISGraphAxis** pGraphAxis, int nAxis) {
  CXGraph* chart = Chart();
  if (!chart || !chart->GetYAxis(nAxis))
    return pGraphAxis ? (*pGraphAxis = nullptr, S_FALSE) : S_FALSE;
  HandOut<CSGraphAxis>(pGraphAxis, IID_ISGraphAxis, chart->GetYAxis(nAxis));
  return S_OK;
}

HRESULT CSGraph::GetCurve(ISGraphDataSerie** pGraphAxis, int nCurve) {
  CXGraph* chart = Chart();
  if (!chart || !chart->GetCurve(nCurve))
    return pGraphAxis ? (*pGraphAxis = nullptr, S_FALSE) : S_FALSE;
  HandOut<CSGraphDataSerie>(pGraphAxis, IID_ISGraphDataSerie, chart->GetCurve(nCurve));
  return S_OK;
}

HRESULT CSGraph::DeleteXAxis(int nAxis) {
  CXGraph* chart = Chart();
  return chart && chart->DeleteXAxis(nAxis) ? S_OK : S_FALSE;
}
HRESULT CSGraph::DeleteYAxis(int nAxis) {
  CXGraph* chart = Chart();
  return chart && chart->DeleteYAxis(nAxis) ? S_OK : S_FALSE;
}
HRESULT CSGraph::DeleteCurve(int nCurve) {
  CXGraph* chart = Chart();
  return chart && chart->DeleteCurve(nCurve) ? S_OK : S_FALSE;
}
HRESULT CSGraph::InsertDataNotation(int nCurve, int nIndex) {
  CXGraph* chart = Chart();
  return chart && chart->InsertDataNotation(nCurve, nIndex) ? S_OK : S_FALSE;
}

HRESULT CSGraph::AddLinearTrend(ISGraphDataSerie* pSerie) {
  CXGraphDataSerie* curve = SerieOf(pSerie);
  return curve && Chart()->AddLinearTrend(*curve) ? S_OK : S_FALSE;
}
HRESULT CSGraph::AddCubicTrend(ISGraphDataSerie* pSerie) {
  CXGraphDataSerie* curve = SerieOf(pSerie);
  return curve && Chart()->AddCubicTrend(*curve) ? S_OK : S_FALSE;
}

HRESULT CSGraph::GetXAxisCount(int* p) { return ReadChart(p, [](const CXGraph& c) { return c.GetXAxisCount(); }); }
HRESULT CSGraph::GetYAxisCount(int* p) { return ReadChart(p, [](const CXGraph& c) { return c.GetYAxisCount(); }); }
HRESULT CSGraph::GetCurveCount(int* p) { return ReadChart(p, [](const CXGraph& c) { return c.GetCurveCount(); }); }

HRESULT CSGraph::SelectXAxis(int n) {
  CXGraph* chart = Chart();
  if (!chart || !chart->GetXAxis(n))
    return S_FALSE;
  chart->SelectXAxis(n);
  return S_OK;
}
HRESULT CSGraph::SelectYAxis(int n) {
  CXGraph* chart = Chart();
  if (!chart || !chart->GetYAxis(n))
    return S_FALSE;
  chart->SelectYAxis(n);
  return S_OK;
}
HRESULT CSGraph::SelectCurve(int n) {
  CXGraph* chart = Chart();
  if (!chart || !chart->GetCurve(n))
    return S_FALSE;
  chart->SelectCurve(n);
  return S_OK;
}

HRESULT CSGraph::SetGraphMargins(int l, int t, int r, int b) {
  return WithChart([=](CXGraph& c) { c.SetGraphMargins(l, t, r, b); });
}

HRESULT CSGraph::SaveBitmap(BSTR bstrText) {
  CXGraph* chart = Chart();
  if (!chart || !bstrText)
    return S_FALSE;
  return chart->SaveBitmap(Utf8FromBstr(bstrText)) ? S_OK : S_FALSE;
}

HRESULT CSGraph::Operate(EOperation op) {
  return WithChart([op](CXGraph& c) { c.SetOperation(op); });
}
HRESULT CSGraph::ResetZoom() {
  return WithChart([](CXGraph& c) { c.ResetZoom(); });
}
HRESULT CSGraph::Pan() {
  return WithChart([](CXGraph& c) { c.Pan(); });
}
HRESULT CSGraph::ResetAll() {
  return WithChart([](CXGraph& c) { c.ResetAll(); });
}
HRESULT CSGraph::GetZoomDepth(int* p) { return ReadChart(p, [](const CXGraph& c) { return c.GetZoomDepth(); }); }

// The chart draws no background picture: the call is taken and changes nothing.
HRESULT CSGraph::SetBackgroundBitmap(ISGraphBitmap*, UINT) { return S_FALSE; }

HRESULT CSGraph::InsertLabel(BSTR bstrText, tagRECT* pRect, ISGraphLabel** pGraphLabel) {
  CXGraph* chart = Chart();
  if (!chart)
    return S_FALSE;
  CRect rect;
  if (pRect)
    rect = CRect(pRect->left, pRect->top, pRect->right, pRect->bottom);
  CXGraphLabel* label = chart->InsertLabel(bstrText ? Utf8FromBstr(bstrText) : std::string(), pRect ? &rect : nullptr);
  HandOut<CSGraphLabel>(pGraphLabel, IID_ISGraphLabel, label);
  return S_OK;
}

HRESULT CSGraph::InsertBitmap(tagRECT*, ISGraphBitmap*, ISGraphBitmap** pBitmapout) {
  if (pBitmapout)
    *pBitmapout = nullptr;
  return S_FALSE;
}

HRESULT CSGraph::SetBackColor(ULONG v) {
  return WithChart([v](CXGraph& c) { c.m_crBackColor = v; });
}
HRESULT CSGraph::SetGraphColor(ULONG v) {
  return WithChart([v](CXGraph& c) { c.m_crGraphColor = v; });
}
HRESULT CSGraph::SetInnerColor(ULONG v) {
  return WithChart([v](CXGraph& c) { c.m_crInnerColor = v; });
}
HRESULT CSGraph::SetDoubleBuffer(LONG v) {
  return WithChart([v](CXGraph& c) { c.m_bDoubleBuffer = v != 0; });
}
HRESULT CSGraph::SetShowLegend(LONG v) {
  return WithChart([v](CXGraph& c) { c.m_bShowLegend = v != 0; });
}
HRESULT CSGraph::SetInteraction(LONG v) {
  return WithChart([v](CXGraph& c) { c.m_bInteraction = v != 0; });
}
HRESULT CSGraph::SetSnapCursor(LONG v) {
  return WithChart([v](CXGraph& c) { c.m_bSnapCursor = v != 0; });
}
HRESULT CSGraph::SetLegendAlignment(EAlignment v) {
  if (static_cast<int>(v) < 0 || static_cast<int>(v) > 3)
    return S_FALSE;
  return WithChart([v](CXGraph& c) { c.m_LegendAlignment = v; });
}
HRESULT CSGraph::SetSnapRange(int v) {
  return WithChart([v](CXGraph& c) { c.m_nSnapRange = v; });
}
HRESULT CSGraph::SetPrintHeader(BSTR b) {
  if (!b)
    return S_FALSE;
  return WithChart([b](CXGraph& c) { c.m_cPrintHeader = Utf8FromBstr(b); });
}
HRESULT CSGraph::SetPrintFooter(BSTR b) {
  if (!b)
    return S_FALSE;
  return WithChart([b](CXGraph& c) { c.m_cPrintFooter = Utf8FromBstr(b); });
}
HRESULT CSGraph::SetCursor(LONG x, LONG y) {
  return WithChart([x, y](CXGraph& c) { c.SetCursor(CPoint(x, y)); });
}
HRESULT CSGraph::SetCursorFlags(UINT v) {
  return WithChart([v](CXGraph& c) { c.m_nCursorFlags = v; });
}
HRESULT CSGraph::Autoscale(int x, int y, int curve) {
  CXGraph* chart = Chart();
  if (!chart || !chart->GetCurve(curve) || !chart->GetXAxis(x) || !chart->GetYAxis(y))
    return S_FALSE;
  chart->Autoscale(x, y, curve);
  return S_OK;
}
HRESULT CSGraph::DeleteMeasures() {
  return WithChart([](CXGraph& c) { c.DeleteMeasures(); });
}
HRESULT CSGraph::ForceSnap(int n) {
  return WithChart([n](CXGraph& c) { c.ForceSnap(n); });
}

HRESULT CSGraph::GetBackColor(ULONG* p) { return ReadChart(p, [](const CXGraph& c) { return c.m_crBackColor; }); }
HRESULT CSGraph::GetGraphColor(ULONG* p) { return ReadChart(p, [](const CXGraph& c) { return c.m_crGraphColor; }); }
HRESULT CSGraph::GetInnerColor(ULONG* p) { return ReadChart(p, [](const CXGraph& c) { return c.m_crInnerColor; }); }
HRESULT CSGraph::GetDoubleBuffer(LONG* p) {
  return ReadChart(p, [](const CXGraph& c) { return c.m_bDoubleBuffer ? 1 : 0; });
}
HRESULT CSGraph::GetShowLegend(LONG* p) {
  return ReadChart(p, [](const CXGraph& c) { return c.m_bShowLegend ? 1 : 0; });
}
HRESULT CSGraph::GetInteraction(LONG* p) {
  return ReadChart(p, [](const CXGraph& c) { return c.m_bInteraction ? 1 : 0; });
}
HRESULT CSGraph::GetSnapCursor(LONG* p) {
  return ReadChart(p, [](const CXGraph& c) { return c.m_bSnapCursor ? 1 : 0; });
}
HRESULT CSGraph::GetLegendAlignment(EAlignment* p) {
  return ReadChart(p, [](const CXGraph& c) { return c.m_LegendAlignment; });
}
HRESULT CSGraph::GetSnapRange(int* p) { return ReadChart(p, [](const CXGraph& c) { return c.m_nSnapRange; }); }

// A null y pointer is refused like a null x pointer: nothing is written.
HRESULT CSGraph::GetCursor(LONG* px, LONG* py) {
  const CXGraph* chart = Chart();
  if (!chart || !px || !py)
    return S_FALSE;
  *px = chart->GetCursor().x;
  *py = chart->GetCursor().y;
  return S_OK;
}

HRESULT CSGraph::GetOperation(EOperation* p) { return ReadChart(p, [](const CXGraph& c) { return c.GetOperation(); }); }

HRESULT CSGraph::GetCursorAbsolute(int nCurve, TDataPoint* pPoint) {
  const CXGraph* chart = Chart();
  if (!chart || !pPoint)
    return S_FALSE;
  TDataPoint point;
  if (!chart->GetCursorAbsolute(nCurve, point))
    return S_FALSE;
  *pPoint = point;
  return S_OK;
}

HRESULT CSGraph::SetCursorAbsolute(int nCurve, TDataPoint* pPoint, LONG bForceVisible) {
  CXGraph* chart = Chart();
  if (!chart || !pPoint)
    return S_FALSE;
  return chart->SetCursorAbsolute(nCurve, *pPoint, bForceVisible != 0) ? S_OK : S_FALSE;
}

HRESULT CSGraph::Save(BSTR bstrFile, UINT nFlags) {
  CXGraph* chart = Chart();
  if (!chart || !bstrFile)
    return S_FALSE;
  return chart->Save(Utf8FromBstr(bstrFile), nFlags) ? S_OK : S_FALSE;
}

HRESULT CSGraph::Load(BSTR bstrFile) {
  CXGraph* chart = Chart();
  if (!chart || !bstrFile)
    return S_FALSE;
  return chart->Load(Utf8FromBstr(bstrFile)) ? S_OK : S_FALSE;
}

// The window object is freed again, and the object stays without a chart, when the window cannot
// be made (no live parent window).
HRESULT CSGraph::Create(BSTR, tagRECT* rect, HWND hWnd, UINT nID) {
  if (Chart())
    return S_FALSE;
  if (!rect)
    return S_FALSE;
  auto chart = std::make_unique<CXGraph>();
  if (!chart->Create(CRect(rect->left, rect->top, rect->right, rect->bottom), hWnd, nID))
    return E_FAIL;
  chart->SetFreeWithWindow(true);
  m_life = chart->LifeToken();
  m_pChart = chart.release(); // from now on owned by its window
  return S_OK;
}

HRESULT CSGraph::Invalidate(LONG bErase) {
  return WithChart([bErase](CXGraph& c) { c.InvalidateRect(nullptr, bErase != 0); });
}

HRESULT CSGraph::PostMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
  CXGraph* chart = Chart();
  if (!chart || !chart->IsWindow())
    return S_FALSE;
  chart->CWnd::PostMessage(message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
  return S_OK;
}

HRESULT CSGraph::SendMessage(UINT message, std::uintptr_t wParam, std::intptr_t lParam) {
  CXGraph* chart = Chart();
  if (!chart || !chart->IsWindow())
    return S_FALSE;
  chart->CWnd::SendMessage(message, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
  return S_OK;
}

HRESULT CSGraph::GetHandle(HWND* phWnd) {
  if (!phWnd)
    return S_FALSE;
  CXGraph* chart = Chart();
  *phWnd = chart && chart->IsWindow() ? chart : nullptr;
  return *phWnd ? S_OK : S_FALSE;
}

void CSGraph::MakeInvokers() {
  auto& inv = m_invokers;
  // Points from a late-bound caller come as the text "x,y;x,y;..." and the curve always keeps a
  // copy (the text's points do not outlive the call); the count is at most the points given.
  inv[1] = [this](const DispArgs& a, VARIANT* r) -> HRESULT {
    std::string text;
    int count = 0, curve = 0, xAxis = 0, yAxis = 0, autoDelete = 0;
    HRESULT hr = a.Text(1, text);
    for (auto [i, v] : {std::pair{2u, &count}, {3u, &curve}, {4u, &xAxis}, {5u, &yAxis}, {6u, &autoDelete}})
      if (SUCCEEDED(hr))
        hr = a.Int(i, *v);
    if (FAILED(hr))
      return hr;
    std::vector<TDataPoint> points;
    if (!PointsFromText(text, points))
      return DISP_E_TYPEMISMATCH;
    ISGraphDataSerie* serie = nullptr;
    const LONG n = std::min<LONG>(count, static_cast<LONG>(points.size()));
    const HRESULT res = SetData(&serie, points.empty() ? nullptr : points.data(), n, curve, xAxis, yAxis, TRUE);
    if (r) {
      r->vt = VT_I8;
      r->llVal = reinterpret_cast<std::intptr_t>(serie);
    } else if (serie) {
      serie->Release();
    }
    return res;
  };
  inv[2] = DispBind(this, &CSGraph::GetXAxis);
  inv[3] = DispBind(this, &CSGraph::GetYAxis);
  inv[4] = DispBind(this, &CSGraph::GetCurve);
  inv[5] = DispBind(this, &CSGraph::DeleteXAxis);
  inv[6] = DispBind(this, &CSGraph::DeleteYAxis);
  inv[7] = DispBind(this, &CSGraph::DeleteCurve);
  inv[8] = DispBind(this, &CSGraph::InsertDataNotation);
  inv[9] = DispBind(this, &CSGraph::AddLinearTrend);
  inv[10] = DispBind(this, &CSGraph::AddCubicTrend);
  inv[11] = DispBind(this, &CSGraph::GetXAxisCount);
  inv[12] = DispBind(this, &CSGraph::GetYAxisCount);
  inv[13] = DispBind(this, &CSGraph::GetCurveCount);
  inv[14] = DispBind(this, &CSGraph::SelectXAxis);
  inv[15] = DispBind(this, &CSGraph::SelectYAxis);
  inv[16] = DispBind(this, &CSGraph::SelectCurve);
  inv[17] = DispBind(this, &CSGraph::SetGraphMargins);
  inv[18] = DispBind(this, &CSGraph::SaveBitmap);
  inv[19] = DispBind(this, &CSGraph::Edit);
  inv[20] = DispBind(this, &CSGraph::Zoom);
  inv[21] = DispBind(this, &CSGraph::ResetZoom);
  inv[22] = DispBind(this, &CSGraph::Pan);
  inv[23] = DispBind(this, &CSGraph::NoOp);
  inv[24] = DispBind(this, &CSGraph::Cursor);
  inv[25] = DispBind(this, &CSGraph::Measure);
  inv[26] = DispBind(this, &CSGraph::ResetAll);
  inv[27] = DispBind(this, &CSGraph::GetZoomDepth);
  inv[28] = DispBind(this, &CSGraph::SetBackgroundBitmap);
  inv[29] = DispBind(this, &CSGraph::InsertLabel);
  inv[30] = DispBind(this, &CSGraph::InsertBitmap);
  inv[31] = DispBind(this, &CSGraph::SetBackColor);
  inv[32] = DispBind(this, &CSGraph::SetGraphColor);
  inv[33] = DispBind(this, &CSGraph::SetInnerColor);
  inv[34] = DispBind(this, &CSGraph::SetDoubleBuffer);
  inv[35] = DispBind(this, &CSGraph::SetShowLegend);
  inv[36] = DispBind(this, &CSGraph::SetInteraction);
  inv[37] = DispBind(this, &CSGraph::SetSnapCursor);
  inv[38] = DispBind(this, &CSGraph::SetLegendAlignment);
  inv[39] = DispBind(this, &CSGraph::SetSnapRange);
  inv[40] = DispBind(this, &CSGraph::SetPrintHeader);
  inv[41] = DispBind(this, &CSGraph::SetPrintFooter);
  inv[42] = DispBind(this, &CSGraph::SetCursor);
  inv[43] = DispBind(this, &CSGraph::SetCursorFlags);
  inv[44] = DispBind(this, &CSGraph::Autoscale);
  inv[45] = DispBind(this, &CSGraph::DeleteMeasures);
  inv[46] = DispBind(this, &CSGraph::ForceSnap);
  inv[47] = DispBind(this, &CSGraph::GetBackColor);
  inv[48] = DispBind(this, &CSGraph::GetGraphColor);
  inv[49] = DispBind(this, &CSGraph::GetInnerColor);
  inv[50] = DispBind(this, &CSGraph::GetDoubleBuffer);
  inv[51] = DispBind(this, &CSGraph::GetShowLegend);
  inv[52] = DispBind(this, &CSGraph::GetInteraction);
  inv[53] = DispBind(this, &CSGraph::GetSnapCursor);
  inv[54] = DispBind(this, &CSGraph::GetLegendAlignment);
  inv[55] = DispBind(this, &CSGraph::GetSnapRange);
  // Pairs come back to a late-bound caller as the text "x,y", and a point goes in as one.
  inv[56] = [this](const DispArgs&, VARIANT* r) -> HRESULT {
    LONG x = 0, y = 0;
    const HRESULT hr = GetCursor(&x, &y);
    if (hr == S_OK && r) {
      r->vt = VT_BSTR;
      r->bstrVal = BstrFromUtf8(std::to_string(x) + "," + std::to_string(y));
    }
    return hr;
  };
  inv[57] = DispBind(this, &CSGraph::GetOperation);
  inv[58] = [this](const DispArgs& a, VARIANT* r) -> HRESULT {
    int curve = 0;
    if (const HRESULT hr = a.Int(0, curve); FAILED(hr))
      return hr;
    TDataPoint point;
    const HRESULT hr = GetCursorAbsolute(curve, &point);
    if (hr == S_OK && r) {
      r->vt = VT_BSTR;
      r->bstrVal = BstrFromUtf8(StrFormat("%.17g,%.17g", point.fXVal, point.fYVal));
    }
    return hr;
  };
  inv[59] = [this](const DispArgs& a, VARIANT*) -> HRESULT {
    int curve = 0, force = 0;
    std::string text;
    HRESULT hr = a.Int(0, curve);
    if (SUCCEEDED(hr))
      hr = a.Text(1, text);
    if (SUCCEEDED(hr))
      hr = a.Int(2, force);
    if (FAILED(hr))
      return hr;
    std::vector<TDataPoint> points;
    if (!PointsFromText(text, points) || points.size() != 1)
      return DISP_E_TYPEMISMATCH;
    return SetCursorAbsolute(curve, points.data(), force);
  };
  inv[60] = DispBind(this, &CSGraph::Save);
  inv[61] = DispBind(this, &CSGraph::Load);
  inv[62] = DispBind(this, &CSGraph::Create);
  inv[63] = DispBind(this, &CSGraph::Invalidate);
  inv[64] = DispBindMessage(this, &CSGraph::PostMessage);
  inv[65] = DispBindMessage(this, &CSGraph::SendMessage);
  inv[66] = DispBind(this, &CSGraph::GetHandle);
  inv[67] = DispBind(this, &CSGraph::GetXGraphMsgInfo);
  inv[68] = DispBind(this, &CSGraph::GetXGraphPersistInfo);
  inv[69] = DispBind(this, &CSGraph::GetXGraphXgcInfo);
}
