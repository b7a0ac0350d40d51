// CChart2d.cpp - the members of the 2D chart object and their late-bound calls.
#include "CChart2d.h"

const IID IID_IChart2d = MakeGuid("{ECE4272A-8D64-4BB9-A23E-A12A14C194D9}");
const CLSID CLSID_Chart2d = MakeGuid("{9359379E-5EB1-4038-AEE5-BDFDC74BB95C}");

namespace {

std::string TextOf(BSTR b) { return b ? Utf8FromBstr(b) : std::string(); }

} // namespace

CChart2d::CChart2d() : CChartDispatch(IID_IChart2d, "IChart2d") {
  MakeInvokers();
}

CChart2d::~CChart2d() {
  m_pGraph.reset(); // destroys the window and everything it owns
}

void CChart2d::MakeInvokers() {
  CChart2d* self = this;
  m_invokers = {
      {1, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->ShowGraphLegend(static_cast<LONG>(a0));  return res; }},
      {2, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; ULONG a0 = 0; const HRESULT res = self->GetGraphLegendTextColor(&a0); if (r) { r->vt = VT_I8; r->llVal = a0; } return res; }},
      {3, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphLegendTextColor(a0);  return res; }},
      {4, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; ULONG a0 = 0; const HRESULT res = self->GetGraphLegendBackgroundColor(&a0); if (r) { r->vt = VT_I8; r->llVal = a0; } return res; }},
      {5, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphLegendBackgroundColor(a0);  return res; }},
      {6, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphLabelsColor(a0);  return res; }},
      {7, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; ULONG a0 = 0; const HRESULT res = self->GetGraphLabelsColor(&a0); if (r) { r->vt = VT_I8; r->llVal = a0; } return res; }},
      {8, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; ULONG a0 = 0; const HRESULT res = self->GetGraphSubtitleColor(&a0); if (r) { r->vt = VT_I8; r->llVal = a0; } return res; }},
      {9, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphSubtitleColor(a0);  return res; }},
      {10, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; ULONG a0 = 0; const HRESULT res = self->GetGraphTitleColor(&a0); if (r) { r->vt = VT_I8; r->llVal = a0; } return res; }},
      {11, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphTitleColor(a0);  return res; }},
      {12, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; LONG a0 = 0; const HRESULT res = self->GetGraphSubtitleShadow(&a0); if (r) { r->vt = VT_I4; r->lVal = a0; } return res; }},
      {13, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphSubtitleShadow(static_cast<LONG>(a0));  return res; }},
      {14, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; LONG a0 = 0; const HRESULT res = self->GetGraphTitleShadow(&a0); if (r) { r->vt = VT_I4; r->lVal = a0; } return res; }},
      {15, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphTitleShadow(static_cast<LONG>(a0));  return res; }},
      {16, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; const HRESULT res = self->GetGradientFillType(&a0); if (r) { r->vt = VT_I4; r->lVal = a0; } return res; }},
      {17, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGradientFillType(a0);  return res; }},
      {18, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; std::uint32_t a1 = 0; if (HRESULT hr = a.UInt(1, a1); FAILED(hr)) return hr; const HRESULT res = self->SetGraphGradientColors(a0, a1);  return res; }},
      {19, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; const HRESULT res = self->GetGraphFillType(&a0); if (r) { r->vt = VT_I4; r->lVal = a0; } return res; }},
      {20, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphFillType(a0);  return res; }},
      {21, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->Delete2DLineGraphSeries(a0);  return res; }},
      {22, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); std::uint32_t a1 = 0; if (HRESULT hr = a.UInt(1, a1); FAILED(hr)) return hr; const HRESULT res = self->Add2DLineGraphSeries(a0b, a1); SysFreeString(a0b); return res; }},
      {23, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; int a1 = 0; if (HRESULT hr = a.Int(1, a1); FAILED(hr)) return hr; int a2 = 0; if (HRESULT hr = a.Int(2, a2); FAILED(hr)) return hr; const HRESULT res = self->Set2DLineGraphValue(a0, a1, a2);  return res; }},
      {24, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->Delete2DLineGraphSegment(a0);  return res; }},
      {25, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->Add2DLineGraphSegment(a0b); SysFreeString(a0b); return res; }},
      {26, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->Detele2DBarGraphSeries(a0);  return res; }},
      {27, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); std::uint32_t a1 = 0; if (HRESULT hr = a.UInt(1, a1); FAILED(hr)) return hr; const HRESULT res = self->Add2DBarGraphSeries(a0b, a1); SysFreeString(a0b); return res; }},
      {28, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; int a1 = 0; if (HRESULT hr = a.Int(1, a1); FAILED(hr)) return hr; int a2 = 0; if (HRESULT hr = a.Int(2, a2); FAILED(hr)) return hr; const HRESULT res = self->Set2DBarGraphValue(a0, a1, a2);  return res; }},
      {29, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->Delete2DBarGraphSegment(a0);  return res; }},
      {30, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->Add2DBarGraphSegment(a0b); SysFreeString(a0b); return res; }},
      {31, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; int a1 = 0; if (HRESULT hr = a.Int(1, a1); FAILED(hr)) return hr; const HRESULT res = self->SetGraphPosition(a0, a1);  return res; }},
      {32, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; int a1 = 0; if (HRESULT hr = a.Int(1, a1); FAILED(hr)) return hr; const HRESULT res = self->SetGraphSize(a0, a1);  return res; }},
      {33, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; int a1 = 0; if (HRESULT hr = a.Int(1, a1); FAILED(hr)) return hr; std::uint32_t a2 = 0; if (HRESULT hr = a.UInt(2, a2); FAILED(hr)) return hr; std::string a3; bool a3null = false; if (HRESULT hr = a.Text(3, a3, &a3null); FAILED(hr)) return hr; BSTR a3b = a3null ? nullptr : BstrFromUtf8(a3); const HRESULT res = self->Update2DPieGraphSegment(a0, a1, a2, a3b); SysFreeString(a3b); return res; }},
      {34, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->SetGraphSubtitle(a0b); SysFreeString(a0b); return res; }},
      {35, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::string a0; bool a0null = false; if (HRESULT hr = a.Text(0, a0, &a0null); FAILED(hr)) return hr; BSTR a0b = a0null ? nullptr : BstrFromUtf8(a0); const HRESULT res = self->SetGraphTitle(a0b); SysFreeString(a0b); return res; }},
      {36, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; ULONG a0 = 0; const HRESULT res = self->GetGraphBackgroundColor(&a0); if (r) { r->vt = VT_I8; r->llVal = a0; } return res; }},
      {37, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; std::uint32_t a0 = 0; if (HRESULT hr = a.UInt(0, a0); FAILED(hr)) return hr; const HRESULT res = self->SetGraphBackgroundColor(a0);  return res; }},
      {38, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; LONG a0 = 0; const HRESULT res = self->GetGraphAnimation(&a0); if (r) { r->vt = VT_I4; r->lVal = a0; } return res; }},
      {39, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; int a1 = 0; if (HRESULT hr = a.Int(1, a1); FAILED(hr)) return hr; const HRESULT res = self->SetGraphAnimation(static_cast<LONG>(a0), a1);  return res; }},
      {40, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->Delete2DPieGraphSegment(a0);  return res; }},
      {41, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; double a0 = 0; if (HRESULT hr = a.Double(0, a0); FAILED(hr)) return hr; std::uint32_t a1 = 0; if (HRESULT hr = a.UInt(1, a1); FAILED(hr)) return hr; std::string a2; bool a2null = false; if (HRESULT hr = a.Text(2, a2, &a2null); FAILED(hr)) return hr; BSTR a2b = a2null ? nullptr : BstrFromUtf8(a2); const HRESULT res = self->Add2DPieGraphSegment(a0, a1, a2b); SysFreeString(a2b); return res; }},
      {42, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r;  const HRESULT res = self->Clear2DPieGraph();  return res; }},
      {43, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->CreateGraph(a0);  return res; }},
      {44, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; int a0 = 0; if (HRESULT hr = a.Int(0, a0); FAILED(hr)) return hr; const HRESULT res = self->Invalidate(static_cast<LONG>(a0));  return res; }},
      {45, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; HWND a0 = nullptr; const HRESULT res = self->GetHandle(&a0); if (r) { r->vt = VT_I8; r->llVal = reinterpret_cast<std::intptr_t>(a0); } return res; }},
      {46, [self](const DispArgs& a, VARIANT* r) { (void)a; (void)r; tagRECT a0; bool a0given = false; if (HRESULT hr = a.Rect(0, a0, a0given); FAILED(hr)) return hr; std::intptr_t a1 = 0; if (HRESULT hr = a.Handle(1, a1); FAILED(hr)) return hr; std::uint32_t a2 = 0; if (HRESULT hr = a.UInt(2, a2); FAILED(hr)) return hr; const HRESULT res = self->Create(a0given ? &a0 : nullptr, reinterpret_cast<HWND>(a1), a2);  return res; }},
  };
}

// ---- The members ----

#define WITH_GRAPH(stmt)                                                                                               \
  do {                                                                                                                 \
    if (m_pGraph) {                                                                                                    \
      stmt;                                                                                                            \
    }                                                                                                                  \
  } while (0)

#define GET_INTO(out, value)                                                                                           \
  do {                                                                                                                 \
    if (!(out))                                                                                                        \
      return S_FALSE;                                                                                                  \
    *(out) = m_pGraph ? (value) : 0;                                                                                   \
  } while (0)

HRESULT CChart2d::ShowGraphLegend(LONG legend) {
  WITH_GRAPH(m_pGraph->ShowGraphLegend(legend));
  return S_OK;
}
HRESULT CChart2d::GetGraphLegendTextColor(ULONG* color) {
  GET_INTO(color, m_pGraph->GetGraphLegendTextColor());
  return S_OK;
}
HRESULT CChart2d::SetGraphLegendTextColor(ULONG color) {
  WITH_GRAPH(m_pGraph->SetGraphLegendTextColor(color));
  return S_OK;
}
HRESULT CChart2d::GetGraphLegendBackgroundColor(ULONG* pColor) {
  GET_INTO(pColor, m_pGraph->GetGraphLegendBackgroundColor());
  return S_OK;
}
HRESULT CChart2d::SetGraphLegendBackgroundColor(ULONG color) {
  WITH_GRAPH(m_pGraph->SetGraphLegendBackgroundColor(color));
  return S_OK;
}
HRESULT CChart2d::SetGraphLabelsColor(ULONG color) {
  WITH_GRAPH(m_pGraph->SetGraphLabelsColor(color));
  return S_OK;
}
HRESULT CChart2d::GetGraphLabelsColor(ULONG* pColor) {
  GET_INTO(pColor, m_pGraph->GetGraphLabelsColor());
  return S_OK;
}
HRESULT CChart2d::GetGraphSubtitleColor(ULONG* pColor) {
  GET_INTO(pColor, m_pGraph->GetGraphSubtitleColor());
  return S_OK;
}
HRESULT CChart2d::SetGraphSubtitleColor(ULONG color) {
  WITH_GRAPH(m_pGraph->SetGraphSubtitleColor(color));
  return S_OK;
}
HRESULT CChart2d::GetGraphTitleColor(ULONG* pColor) {
  GET_INTO(pColor, m_pGraph->GetGraphTitleColor());
  return S_OK;
}
HRESULT CChart2d::SetGraphTitleColor(ULONG color) {
  WITH_GRAPH(m_pGraph->SetGraphTitleColor(color));
  return S_OK;
}
HRESULT CChart2d::GetGraphSubtitleShadow(LONG* bShadow) {
  GET_INTO(bShadow, m_pGraph->GetGraphSubtitleShadow());
  return S_OK;
}
HRESULT CChart2d::SetGraphSubtitleShadow(LONG bShadow) {
  WITH_GRAPH(m_pGraph->SetGraphSubtitleShadow(bShadow));
  return S_OK;
}
HRESULT CChart2d::GetGraphTitleShadow(LONG* pbShadow) {
  GET_INTO(pbShadow, m_pGraph->GetGraphTitleShadow());
  return S_OK;
}
HRESULT CChart2d::SetGraphTitleShadow(LONG bShadow) {
  WITH_GRAPH(m_pGraph->SetGraphTitleShadow(bShadow));
  return S_OK;
}
HRESULT CChart2d::GetGradientFillType(int* nType) {
  GET_INTO(nType, m_pGraph->GetGradientFillType());
  return S_OK;
}
HRESULT CChart2d::SetGradientFillType(int nType) {
  WITH_GRAPH(m_pGraph->SetGradientFillType(nType));
  return S_OK;
}
HRESULT CChart2d::SetGraphGradientColors(ULONG col1, ULONG col2) {
  WITH_GRAPH(m_pGraph->SetGraphGradientColors(col1, col2));
  return S_OK;
}
HRESULT CChart2d::GetGraphFillType(int* nType) {
  GET_INTO(nType, m_pGraph->GetGraphFillType());
  return S_OK;
}
HRESULT CChart2d::SetGraphFillType(int nType) {
  WITH_GRAPH(m_pGraph->SetGraphFillType(nType));
  return S_OK;
}
HRESULT CChart2d::Delete2DLineGraphSeries(int index) {
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->DeleteSeries(index));
  return S_OK;
}
HRESULT CChart2d::Add2DLineGraphSeries(BSTR bstrText, ULONG color) {
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->AddSeries(TextOf(bstrText), color));
  return S_OK;
}
HRESULT CChart2d::Set2DLineGraphValue(int segment, int series, int value) {
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->SetValue(segment, series, value));
  return S_OK;
}
HRESULT CChart2d::Delete2DLineGraphSegment(int index) {
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->DeleteSegment(index));
  return S_OK;
}
HRESULT CChart2d::Add2DLineGraphSegment(BSTR bstrText) {
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->AddSegment(TextOf(bstrText)));
  return S_OK;
}
HRESULT CChart2d::Detele2DBarGraphSeries(int index) {
  WITH_GRAPH(if (auto* g = m_pGraph->BarGraph()) g->DeleteSeries(index));
  return S_OK;
}
HRESULT CChart2d::Add2DBarGraphSeries(BSTR bstrText, ULONG color) {
  WITH_GRAPH(if (auto* g = m_pGraph->BarGraph()) g->AddSeries(TextOf(bstrText), color));
  return S_OK;
}
HRESULT CChart2d::Set2DBarGraphValue(int segment, int series, int value) {
  WITH_GRAPH(if (auto* g = m_pGraph->BarGraph()) g->SetValue(segment, series, value));
  return S_OK;
}
HRESULT CChart2d::Delete2DBarGraphSegment(int index) {
  WITH_GRAPH(if (auto* g = m_pGraph->BarGraph()) g->DeleteSegment(index));
  return S_OK;
}
HRESULT CChart2d::Add2DBarGraphSegment(BSTR bstrText) {
  WITH_GRAPH(if (auto* g = m_pGraph->BarGraph()) g->AddSegment(TextOf(bstrText)));
  return S_OK;
}
HRESULT CChart2d::SetGraphPosition(int x, int y) {
  WITH_GRAPH(m_pGraph->SetGraphPosition(x, y));
  return S_OK;
}
HRESULT CChart2d::SetGraphSize(int width, int height) {
  WITH_GRAPH(m_pGraph->SetGraphSize(width, height));
  return S_OK;
}
HRESULT CChart2d::Update2DPieGraphSegment(int index, int percent, ULONG color, BSTR bstrText) {
  WITH_GRAPH(if (auto* g = m_pGraph->PieGraph()) g->UpdateSegment(index, percent, color, TextOf(bstrText)));
  return S_OK;
}
HRESULT CChart2d::SetGraphSubtitle(BSTR bstrsubtitle) {
  if (!bstrsubtitle)
    return S_FALSE;
  WITH_GRAPH(m_pGraph->SetGraphSubtitle(TextOf(bstrsubtitle)));
  return S_OK;
}
HRESULT CChart2d::SetGraphTitle(BSTR bstrtitle) {
  if (!bstrtitle)
    return S_FALSE;
  WITH_GRAPH(m_pGraph->SetGraphTitle(TextOf(bstrtitle)));
  return S_OK;
}
HRESULT CChart2d::GetGraphBackgroundColor(ULONG* pColor) {
  GET_INTO(pColor, m_pGraph->GetGraphBackgroundColor());
  return S_OK;
}
HRESULT CChart2d::SetGraphBackgroundColor(ULONG color) {
  WITH_GRAPH(m_pGraph->SetGraphBackgroundColor(color));
  return S_OK;
}
HRESULT CChart2d::GetGraphAnimation(LONG* pbAnimation) {
  GET_INTO(pbAnimation, m_pGraph->GetGraphAnimation());
  return S_OK;
}
HRESULT CChart2d::SetGraphAnimation(LONG animation, int type) {
  WITH_GRAPH(m_pGraph->SetGraphAnimation(animation, type));
  return S_OK;
}
HRESULT CChart2d::Delete2DPieGraphSegment(int index) {
  WITH_GRAPH(if (auto* g = m_pGraph->PieGraph()) g->DeleteSegment(index));
  return S_OK;
}
HRESULT CChart2d::Add2DPieGraphSegment(double percent, ULONG color, BSTR bstrText) {
  if (!bstrText)
    return S_OK;
  WITH_GRAPH(if (auto* g = m_pGraph->PieGraph()) g->AddSegment(percent, color, TextOf(bstrText)));
  return S_OK;
}
HRESULT CChart2d::Clear2DPieGraph() {
  WITH_GRAPH(if (auto* g = m_pGraph->PieGraph()) g->Clear());
  return S_OK;
}
HRESULT CChart2d::CreateGraph(int type) {
  WITH_GRAPH(m_pGraph->CreateGraph(type); m_pGraph->ShowWindow(SW_SHOW));
  return S_OK;
}
HRESULT CChart2d::Invalidate(LONG bErase) {
  WITH_GRAPH(m_pGraph->InvalidateGraph(bErase != 0));
  return S_OK;
}
HRESULT CChart2d::GetHandle(HWND* phWnd) {
  if (!phWnd)
    return S_FALSE;
  *phWnd = m_pGraph ? m_pGraph->GetSafeHwnd() : nullptr;
  return S_OK;
}
HRESULT CChart2d::Create(tagRECT* rect, HWND hWnd, UINT nID) {
  if (m_pGraph || !rect)
    return S_FALSE;
  auto graph = std::make_unique<CGraphObject>();
  if (!graph->Create(CRect(rect->left, rect->top, rect->right, rect->bottom), hWnd, nID))
    return E_FAIL; // the window object is freed and the object stays without a window
  m_pGraph = std::move(graph);
  return S_OK;
}
