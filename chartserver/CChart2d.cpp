// CChart2d.cpp - the members of the 2D chart object and their late-bound calls.
#include "CChart2d.h"

// Exposes the 2D chart as a COM object whose members forward to a graph window held in m_pGraph.
// The constructor fills a table that leads late-bound calls to the same members that direct
// callers use. Create must come first, since until it succeeds the setters do nothing and the
// getters give zero; CreateGraph then chooses the kind of graph, and the line, bar and pie members
// act only when the graph object hands out that kind. Texts arrive as BSTR and are passed on as
// UTF-8.
const IID IID_IChart2d = MakeGuid("{ECE4272A-8D64-4BB9-A23E-A12A14C194D9}");
const CLSID CLSID_Chart2d = MakeGuid("{9359379E-5EB1-4038-AEE5-BDFDC74BB95C}");

namespace {

// A null BSTR stands for an empty string by COM convention, so callers of this helper need no
// check of their own.
std::string TextOf(BSTR b) { return b ? Utf8FromBstr(b) : std::string(); }

} // namespace

CChart2d::CChart2d() : CChartDispatch(IID_IChart2d, "IChart2d") {
  // The table binds to this object's own address, so it is built for each instance.
  MakeInvokers();
}

CChart2d::~CChart2d() {
  m_pGraph.reset(); // destroys the window and everything it owns
}

void CChart2d::MakeInvokers() {
  // The numbers are the keys under which late-bound calls find a member. Callers may have them
  // compiled in, so an existing number must stay with its member and a new member needs a new
  // number.
  auto& inv = m_invokers;
  inv[1] = DispBind(this, &CChart2d::ShowGraphLegend);
  inv[2] = DispBind(this, &CChart2d::GetGraphLegendTextColor);
  inv[3] = DispBind(this, &CChart2d::SetGraphLegendTextColor);
  inv[4] = DispBind(this, &CChart2d::GetGraphLegendBackgroundColor);
  inv[5] = DispBind(this, &CChart2d::SetGraphLegendBackgroundColor);
  inv[6] = DispBind(this, &CChart2d::SetGraphLabelsColor);
  inv[7] = DispBind(this, &CChart2d::GetGraphLabelsColor);
  inv[8] = DispBind(this, &CChart2d::GetGraphSubtitleColor);
  inv[9] = DispBind(this, &CChart2d::SetGraphSubtitleColor);
  inv[10] = DispBind(this, &CChart2d::GetGraphTitleColor);
  inv[11] = DispBind(this, &CChart2d::SetGraphTitleColor);
  inv[12] = DispBind(this, &CChart2d::GetGraphSubtitleShadow);
  inv[13] = DispBind(this, &CChart2d::SetGraphSubtitleShadow);
  inv[14] = DispBind(this, &CChart2d::GetGraphTitleShadow);
  inv[15] = DispBind(this, &CChart2d::SetGraphTitleShadow);
  inv[16] = DispBind(this, &CChart2d::GetGradientFillType);
  inv[17] = DispBind(this, &CChart2d::SetGradientFillType);
  inv[18] = DispBind(this, &CChart2d::SetGraphGradientColors);
  inv[19] = DispBind(this, &CChart2d::GetGraphFillType);
  inv[20] = DispBind(this, &CChart2d::SetGraphFillType);
  inv[21] = DispBind(this, &CChart2d::Delete2DLineGraphSeries);
  inv[22] = DispBind(this, &CChart2d::Add2DLineGraphSeries);
  inv[23] = DispBind(this, &CChart2d::Set2DLineGraphValue);
  inv[24] = DispBind(this, &CChart2d::Delete2DLineGraphSegment);
  inv[25] = DispBind(this, &CChart2d::Add2DLineGraphSegment);
  inv[26] = DispBind(this, &CChart2d::Detele2DBarGraphSeries);
  inv[27] = DispBind(this, &CChart2d::Add2DBarGraphSeries);
  inv[28] = DispBind(this, &CChart2d::Set2DBarGraphValue);
  inv[29] = DispBind(this, &CChart2d::Delete2DBarGraphSegment);
  inv[30] = DispBind(this, &CChart2d::Add2DBarGraphSegment);
  inv[31] = DispBind(this, &CChart2d::SetGraphPosition);
  inv[32] = DispBind(this, &CChart2d::SetGraphSize);
  inv[33] = DispBind(this, &CChart2d::Update2DPieGraphSegment);
  inv[34] = DispBind(this, &CChart2d::SetGraphSubtitle);
  inv[35] = DispBind(this, &CChart2d::SetGraphTitle);
  inv[36] = DispBind(this, &CChart2d::GetGraphBackgroundColor);
  inv[37] = DispBind(this, &CChart2d::SetGraphBackgroundColor);
  inv[38] = DispBind(this, &CChart2d::GetGraphAnimation);
  inv[39] = DispBind(this, &CChart2d::SetGraphAnimation);
  inv[40] = DispBind(this, &CChart2d::Delete2DPieGraphSegment);
  inv[41] = DispBind(this, &CChart2d::Add2DPieGraphSegment);
  inv[42] = DispBind(this, &CChart2d::Clear2DPieGraph);
  inv[43] = DispBind(this, &CChart2d::CreateGraph);
  inv[44] = DispBind(this, &CChart2d::Invalidate);
  inv[45] = DispBind(this, &CChart2d::GetHandle);
  inv[46] = DispBind(this, &CChart2d::Create);
}

// ---- The members ----

#define WITH_GRAPH(stmt)                                                                                               \
  do {                                                                                                                 \
    if (m_pGraph) {                                                                                                    \
      stmt;                                                                                                            \
    }                                                                                                                  \
  } while (0)

// The macro returns from the member that uses it: a null out pointer ends the call with S_FALSE.
// Without a window the value expression is not evaluated and the caller gets 0 with S_OK, so for a
// colour this cannot be told from black.
#define GET_INTO(out, value)                                                                                           \
  do {                                                                                                                 \
    if (!(out))                                                                                                        \
      return S_FALSE;                                                                                                  \
    *(out) = m_pGraph ? (value) : 0;                                                                                   \
  } while (0)

HRESULT CChart2d::ShowGraphLegend(LONG legend) {
  // Without a window the call is skipped and still returns S_OK, so the result does not tell a
  // caller whether anything was changed. The other setters built on this macro behave the same
  // way.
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
  // The commas inside the call's parentheses do not split the macro argument; a comma outside them
  // would.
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
  // The inner test skips the call when there is no line graph. A refused index shows a message box
  // in the graph's data, and the caller still receives S_OK.
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->DeleteSeries(index));
  return S_OK;
}
HRESULT CChart2d::Add2DLineGraphSeries(BSTR bstrText, ULONG color) {
  // The colour is a COLORREF with red in the lowest byte, so 255 is pure red and 16711680 is pure
  // blue. At least one segment must exist before a series is added, or the data refuses it with a
  // message.
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->AddSeries(TextOf(bstrText), color));
  return S_OK;
}
HRESULT CChart2d::Set2DLineGraphValue(int segment, int series, int value) {
  // The segment comes before the series and both count from 1: a call with 2, 1, 40 stores 40 as
  // the second value of the first series.
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->SetValue(segment, series, value));
  return S_OK;
}
HRESULT CChart2d::Delete2DLineGraphSegment(int index) {
  // Later segments move down by one after a deletion. To remove segments 2 and 3, delete 3 first,
  // or delete 2 twice.
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->DeleteSegment(index));
  return S_OK;
}
HRESULT CChart2d::Add2DLineGraphSegment(BSTR bstrText) {
  // A null text still adds a segment, with an empty name; the pie's add member ignores such a call
  // instead.
  WITH_GRAPH(if (auto* g = m_pGraph->LineGraph()) g->AddSegment(TextOf(bstrText)));
  return S_OK;
}
HRESULT CChart2d::Detele2DBarGraphSeries(int index) {
  // The bar members follow the pattern of the line members, but ask for the bar graph, so a call
  // made while another kind is shown has no effect.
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
  // The percent is a whole number here, while Add2DPieGraphSegment takes fractions, so a share of
  // 12.5 can be added but not set by an update. A null text gives the slice an empty label.
  WITH_GRAPH(if (auto* g = m_pGraph->PieGraph()) g->UpdateSegment(index, percent, color, TextOf(bstrText)));
  return S_OK;
}
HRESULT CChart2d::SetGraphSubtitle(BSTR bstrsubtitle) {
  // Null is refused before the window is looked at. S_FALSE counts as success for the SUCCEEDED
  // macro, so a caller has to compare the result itself. An empty but non-null BSTR is passed on.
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
  // A null text means that no slice is added, yet the result is S_OK. With a text, the share may
  // still be cut or dropped by the rule in AcceptedPiePercent.
  if (!bstrText)
    return S_OK;
  WITH_GRAPH(if (auto* g = m_pGraph->PieGraph()) g->AddSegment(percent, color, TextOf(bstrText)));
  return S_OK;
}
HRESULT CChart2d::Clear2DPieGraph() {
  // Clearing also sets the percent sum to 0, so the next slice can again take up to the full
  // circle. The animation settings stay as they were.
  WITH_GRAPH(if (auto* g = m_pGraph->PieGraph()) g->Clear());
  return S_OK;
}
HRESULT CChart2d::CreateGraph(int type) {
  // Both statements form one macro argument and so share its test for a window. The graph is
  // created before the window is shown.
  WITH_GRAPH(m_pGraph->CreateGraph(type); m_pGraph->ShowWindow(SW_SHOW));
  return S_OK;
}
HRESULT CChart2d::Invalidate(LONG bErase) {
  // Comparing with 0 accepts both 1 and the -1 that Automation uses for true.
  WITH_GRAPH(m_pGraph->InvalidateGraph(bErase != 0));
  return S_OK;
}
HRESULT CChart2d::GetHandle(HWND* phWnd) {
  // S_FALSE is returned only for a null out pointer; a missing window gives a null handle with
  // S_OK, which lets a caller find out whether Create has succeeded.
  if (!phWnd)
    return S_FALSE;
  *phWnd = m_pGraph ? m_pGraph->GetSafeHwnd() : nullptr;
  return S_OK;
}
HRESULT CChart2d::Create(tagRECT* rect, HWND hWnd, UINT nID) {
  // One object holds one window for its lifetime, so a second Create is refused and the existing
  // graph stays as it is.
  if (m_pGraph || !rect)
    return S_FALSE;
  // The new window stays in a local pointer until its creation has succeeded. The other members
  // take a non-null m_pGraph to mean a created window, so it must not be set earlier.
  auto graph = std::make_unique<CGraphObject>();
  if (!graph->Create(CRect(rect->left, rect->top, rect->right, rect->bottom), hWnd, nID))
    return E_FAIL; // the window object is freed and the object stays without a window
  m_pGraph = std::move(graph);
  return S_OK;
}

#undef WITH_GRAPH
#undef GET_INTO
