// CXGraph.cpp - the lists, properties and operations of the curve chart window.
#include "xgraph/CXGraph.h"

#include "xgraph/CXGraphLogAxis.h"
#include "xgraph/XGraphPixels.h"

#include "draftkernel/BitmapFile.h"
#include "ui/CBitmap.h"

#include <algorithm>
#include <cmath>

// Keeps the chart's axes, curves and objects in owning lists and ties them together by number: a
// curve names its axes by index, and a notation names its curve by index. SetData is the main way
// in; it adds or refills a curve, adds axes on demand, then runs LayoutAxes, Rescale and Repaint
// in that order. LayoutAxes gives each axis its pixel span, which the cursor methods use to turn
// values into positions and back. The delete methods renumber what refers to later entries, and
// the first object, the legend box, has to stay in place throughout.
const CRuntimeClass CXGraph::classCXGraph = {"CXGraph", 0xFFFF, nullptr, &CWnd::classCWnd};

CXGraph::CXGraph() : m_life(std::make_shared<int>(0)) {
  // the legend box, the first object of the list, which stays
  auto legend = std::make_unique<CXGraphObject>();
  legend->m_pGraph = this;
  legend->m_bVisible = false;
  m_Objects.push_back(std::move(legend));
}

CXGraph::~CXGraph() {
  // DestroyWindow can lead to PostNcDestroy, which would run `delete this` a second time if the
  // flag were still set.
  m_bFreeWithWindow = false; // being deleted already
  if (IsWindow())
    DestroyWindow();
}

bool CXGraph::Create(const CRect& rect, CWnd* parent, UINT id) {
  if (!parent || !parent->IsWindow() || IsWindow())
    return false;
  if (!CreateChild(parent, static_cast<int>(id), rect))
    return false;
  ModifyStyle(0, WS_CHILD | WS_VISIBLE);
  LayoutAxes();
  return true;
}

// Once `delete this` has run no member may be touched, so the flag is cleared before it and
// nothing follows it.
void CXGraph::PostNcDestroy() {
  if (m_bFreeWithWindow) {
    m_bFreeWithWindow = false;
    delete this;
  }
}

void CXGraph::Repaint() {
  if (IsWindow())
    InvalidateRect(nullptr, true);
}

// The message is posted, not sent, so the parent handles it after the caller has gone on. An
// lParam must therefore not point to anything that lives only for the duration of the call.
void CXGraph::Notify(int message, LPARAM lParam) {
  if (CWnd* parent = GetParent(); parent && parent->IsWindow())
    parent->PostMessage(static_cast<UINT>(message), static_cast<WPARAM>(GetDlgCtrlID()), lParam);
}

// Takes the margins off the client area. When they leave no room, the plot is still made one pixel
// wide or high, so code that works over its width or height never meets an empty or reversed
// rectangle.
CRect CXGraph::PlotRect() const {
  CRect client;
  GetClientRect(&client);
  client = xgraph::BoundRect(client);
  const CRect margins = xgraph::BoundRect(m_Margins);
  CRect plot(client.left + margins.left, client.top + margins.top, client.right - margins.right,
             client.bottom - margins.bottom);
  if (plot.right <= plot.left)
    plot.right = plot.left + 1;
  if (plot.bottom <= plot.top)
    plot.bottom = plot.top + 1;
  return plot;
}

// Gives every axis its pixel span and its strip in the margin. With the default margins and a 400
// by 300 client the plot is (60, 20, 380, 260), and two x axes share the 40 pixels below it as
// strips 260 to 280 and 280 to 300. It has to run again after any change of size, margins or axis
// lists.
void CXGraph::LayoutAxes() {
  const CRect plot = PlotRect();
  const CRect margins = xgraph::BoundRect(m_Margins);
  CRect client;
  GetClientRect(&client);
  for (std::size_t i = 0; i < m_XAxis.size(); ++i) {
    CXGraphAxis& a = *m_XAxis[i];
    a.SetSpan(plot.left, plot.right);
    const int band = std::max(1, margins.bottom / static_cast<int>(m_XAxis.size()));
    a.m_clRect = CRect(plot.left, plot.bottom + static_cast<int>(i) * band, plot.right,
                       plot.bottom + static_cast<int>(i + 1) * band);
  }
  // Y axes stack outwards from the plot on their own side, but the strip width divides by the
  // count of all y axes. With three, one of them on the right, and the default margins, left
  // strips are 60 / 3 = 20 pixels wide and the right one 20 / 3 = 6.
  int leftUsed = 0, rightUsed = 0;
  const int count = std::max<int>(1, static_cast<int>(m_YAxis.size()));
  for (auto& a : m_YAxis) {
    // The span runs from bottom to top because pixel y grows downwards while values grow upwards.
    a->SetSpan(plot.bottom, plot.top);
    if (a->m_Placement == apRight) {
      const int band = std::max(1, margins.right / count);
      a->m_clRect = CRect(plot.right + rightUsed, plot.top, plot.right + rightUsed + band, plot.bottom);
      rightUsed += band;
    } else {
      const int band = std::max(1, margins.left / count);
      a->m_clRect = CRect(plot.left - leftUsed - band, plot.top, plot.left - leftUsed, plot.bottom);
      leftUsed += band;
    }
  }
}

void CXGraph::OnSize(UINT, int, int) { LayoutAxes(); }

CXGraphAxis* CXGraph::GetXAxis(int n) const {
  // The sign is tested before the cast; a negative number turned into size_t would become a huge
  // index. The -1 of a curve without an axis therefore gives null here.
  return n >= 0 && n < GetXAxisCount() ? m_XAxis[static_cast<std::size_t>(n)].get() : nullptr;
}
CXGraphAxis* CXGraph::GetYAxis(int n) const {
  return n >= 0 && n < GetYAxisCount() ? m_YAxis[static_cast<std::size_t>(n)].get() : nullptr;
}
CXGraphDataSerie* CXGraph::GetCurve(int n) const {
  return n >= 0 && n < GetCurveCount() ? m_Data[static_cast<std::size_t>(n)].get() : nullptr;
}

CXGraphDataSerie* CXGraph::SetData(const TDataPoint* pValues, long nCount, int nCurve, int nXAxis, int nYAxis,
                                   bool bAutoDelete) {
  // All numbers are checked before anything is added, so a refused call leaves the lists as they
  // were. A number equal to the count passes, as it asks for a new entry: on an empty chart, 0 for
  // curve and both axes creates all three.
  if (!pValues || nCount <= 0 || nCurve < 0 || nCurve > GetCurveCount() || nXAxis < 0 || nXAxis > GetXAxisCount() ||
      nYAxis < 0 || nYAxis > GetYAxisCount())
    return nullptr;
  if (nXAxis == GetXAxisCount()) {
    auto a = std::make_unique<CXGraphAxis>(true);
    a->m_pGraph = this;
    m_XAxis.push_back(std::move(a));
  }
  if (nYAxis == GetYAxisCount()) {
    auto a = std::make_unique<CXGraphAxis>(false);
    a->m_pGraph = this;
    m_YAxis.push_back(std::move(a));
  }
  CXGraphDataSerie* curve = nullptr;
  if (nCurve == GetCurveCount()) {
    auto c = std::make_unique<CXGraphDataSerie>();
    c->m_pGraph = this;
    c->m_nIndex = nCurve;
    // a colour of its own for each new curve, from a short cycle
    static constexpr COLORREF kCycle[] = {0x000000FF, 0x00008000, 0x00FF0000, 0x00008080, 0x00800080, 0x00808000};
    // The cycle has six colours, so curve 6 takes 6 % 6 = 0 and starts again with red (COLORREF
    // keeps red in the low byte).
    c->m_crColor = kCycle[static_cast<std::size_t>(nCurve) % std::size(kCycle)];
    c->m_crFillColor = c->m_crColor;
    c->SetPoints(pValues, nCount, bAutoDelete);
    // The raw pointer is taken before the move empties `c`; the curve itself stays at the same
    // address.
    curve = c.get();
    m_Data.push_back(std::move(c));
  } else {
    // an existing curve passes its values as a new one does: a copy with the flag, else in place
    curve = m_Data[static_cast<std::size_t>(nCurve)].get();
    curve->SetPoints(pValues, nCount, bAutoDelete);
  }
  curve->m_bAutoDelete = bAutoDelete;
  // The axis numbers must be stored before Rescale, which reads them from the curve.
  curve->m_nXAxis = nXAxis;
  curve->m_nYAxis = nYAxis;
  LayoutAxes();
  Rescale(*curve);
  Repaint();
  return curve;
}

void CXGraph::Rescale(CXGraphDataSerie& curve) { Autoscale(curve.m_nXAxis, curve.m_nYAxis, curve.m_nIndex); }

// `nCurve` only has to exist; the ranges come from every curve that has an extent and uses the
// given axes. Two curves on the same y axis with values 1 to 5 and 3 to 9 pass 1 and 9 to its
// AutoScale. The x and y axes are matched separately, so a curve may count for just one of them.
void CXGraph::Autoscale(int nXAxis, int nYAxis, int nCurve) {
  CXGraphDataSerie* curve = GetCurve(nCurve);
  if (!curve)
    return;
  // every curve drawn against an axis counts for its range
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool xAny = false, yAny = false;
  for (const auto& c : m_Data) {
    double a = 0, b = 0, cc = 0, d = 0;
    if (!c->Extent(a, b, cc, d))
      continue;
    if (c->m_nXAxis == nXAxis) {
      // The first extent found replaces the initial 0 instead of being compared with it; otherwise
      // values of 5 to 9 would give a range starting at 0.
      xMin = xAny ? std::min(xMin, a) : a;
      xMax = xAny ? std::max(xMax, b) : b;
      xAny = true;
    }
    if (c->m_nYAxis == nYAxis) {
      yMin = yAny ? std::min(yMin, cc) : cc;
      yMax = yAny ? std::max(yMax, d) : d;
      yAny = true;
    }
  }
  if (CXGraphAxis* x = GetXAxis(nXAxis); x && xAny)
    x->AutoScale(xMin, xMax);
  if (CXGraphAxis* y = GetYAxis(nYAxis); y && yAny)
    y->AutoScale(yMin, yMax);
}

namespace {
template <class T> bool EraseAt(std::vector<std::unique_ptr<T>>& list, int n) {
  if (n < 0 || n >= static_cast<int>(list.size()))
    return false;
  list.erase(list.begin() + n);
  return true;
}
} // namespace

bool CXGraph::DeleteXAxis(int n) {
  if (!EraseAt(m_XAxis, n))
    return false;
  // With axes 0, 1 and 2, deleting 1 moves the curves of axis 2 to number 1 and sets those of axis
  // 1 to -1, for which GetXAxis returns null.
  for (auto& c : m_Data)
    if (c->m_nXAxis > n)
      --c->m_nXAxis;
    else if (c->m_nXAxis == n)
      c->m_nXAxis = -1;
  LayoutAxes();
  return true;
}

bool CXGraph::DeleteYAxis(int n) {
  if (!EraseAt(m_YAxis, n))
    return false;
  for (auto& c : m_Data)
    if (c->m_nYAxis > n)
      --c->m_nYAxis;
    else if (c->m_nYAxis == n)
      c->m_nYAxis = -1;
  LayoutAxes();
  return true;
}

bool CXGraph::DeleteCurve(int n) {
  if (!EraseAt(m_Data, n))
    return false;
  // A drag may hold this curve's number or a pointer to one of the notations erased below, so it
  // has to end first.
  EndDrag();
  for (std::size_t i = 0; i < m_Data.size(); ++i)
    m_Data[i]->m_nIndex = static_cast<int>(i);
  // notations of the deleted curve go; those of the curves behind it are renumbered
  std::erase_if(m_Objects, [n](const std::unique_ptr<CXGraphObject>& o) {
    const auto* dn = dynamic_cast<const CXGraphDataNotation*>(o.get());
    return dn && dn->m_nCurve == n;
  });
  for (auto& o : m_Objects)
    if (auto* dn = dynamic_cast<CXGraphDataNotation*>(o.get()); dn && dn->m_nCurve > n)
      --dn->m_nCurve;
  if (m_nForcedSnapCurve == n)
    m_nForcedSnapCurve = -1;
  return true;
}

CXGraphDataNotation* CXGraph::InsertDataNotation(int nCurve, int nIndex) {
  const CXGraphDataSerie* curve = GetCurve(nCurve);
  if (!curve || nIndex < 0 || nIndex >= curve->GetCount())
    return nullptr;
  auto dn = std::make_unique<CXGraphDataNotation>(nCurve, nIndex);
  dn->m_pGraph = this;
  const TDataPoint& p = curve->GetPoints()[nIndex];
  const CXGraphAxis* x = GetXAxis(curve->m_nXAxis);
  const CXGraphAxis* y = GetYAxis(curve->m_nYAxis);
  // The text is composed from the point's values at this moment. Without an axis to format it, a
  // value is written by std::to_string with six decimals, such as 2.500000.
  dn->m_cText = (x ? x->FormatValue(p.fXVal) : std::to_string(p.fXVal)) + ", " +
                (y ? y->FormatValue(p.fYVal) : std::to_string(p.fYVal));
  dn->m_crColor = curve->m_crColor;
  CXGraphDataNotation* out = dn.get();
  m_Objects.push_back(std::move(dn));
  Repaint();
  return out;
}

CXGraphDataSerie* CXGraph::AddTrendCurve(const CXGraphDataSerie& serie, bool cubic) {
  const auto trend = cubic ? serie.GetCubicTrend(0) : serie.GetLinearTrend(0);
  if (!trend || trend->empty())
    return nullptr;
  const int xAxis = serie.m_nXAxis, yAxis = serie.m_nYAxis;
  // Both axes must exist already, because SetData would take a number equal to the count as a
  // request for a new axis.
  if (!GetXAxis(xAxis) || !GetYAxis(yAxis))
    return nullptr;
  const std::string label = serie.m_cLabel + (cubic ? " cubic trend" : " linear trend");
  // The copy flag must be true: the trend points live in a local vector that is gone when this
  // method returns.
  CXGraphDataSerie* c = SetData(trend->data(), static_cast<long>(trend->size()), GetCurveCount(), xAxis, yAxis, true);
  if (c)
    c->m_cLabel = label;
  return c;
}

CXGraphDataSerie* CXGraph::AddLinearTrend(const CXGraphDataSerie& serie) { return AddTrendCurve(serie, false); }
CXGraphDataSerie* CXGraph::AddCubicTrend(const CXGraphDataSerie& serie) { return AddTrendCurve(serie, true); }

namespace {
// A number outside the list returns early and leaves the present selection alone rather than
// clearing it.
template <class T> void SelectOnly(std::vector<std::unique_ptr<T>>& list, int n) {
  if (n < 0 || n >= static_cast<int>(list.size()))
    return;
  for (std::size_t i = 0; i < list.size(); ++i)
    list[i]->m_bSelected = static_cast<int>(i) == n;
}
} // namespace

void CXGraph::SelectXAxis(int n) { SelectOnly(m_XAxis, n); }
void CXGraph::SelectYAxis(int n) { SelectOnly(m_YAxis, n); }
void CXGraph::SelectCurve(int n) { SelectOnly(m_Data, n); }

void CXGraph::SetGraphMargins(int left, int top, int right, int bottom) {
  m_Margins = CRect(std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom));
  LayoutAxes();
}

bool CXGraph::SaveBitmap(const std::string& path) {
  CRect client;
  GetClientRect(&client);
  Gdiplus::Bitmap picture(client.Width(), client.Height());
  if (!picture.Ok())
    return false;
  // The picture is composed afresh at the client size, so saving does not depend on an earlier
  // paint.
  Render(picture);
  CBitmap bmp;
  if (!bmp.CreateBitmap(client.Width(), client.Height()))
    return false;
  COLORREF* bits = bmp.Bits();
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x) {
      const Gdiplus::ARGB p = picture.GetPixel(x, y);
      // ARGB has blue in the low byte and COLORREF has red there, so the two change places and
      // alpha is dropped: 0xFF102030 becomes 0x00302010.
      bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(client.Width()) + static_cast<std::size_t>(x)] =
          ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
    }
  return SaveBitmapToFile(bmp, path);
}

void CXGraph::SetOperation(EOperation op) {
  m_opOperation = op;
  EndDrag();
  Repaint();
}

void CXGraph::ResetZoom() {
  for (auto& a : m_XAxis)
    a->ResetZoom();
  for (auto& a : m_YAxis)
    a->ResetZoom();
  Notify(XG_ZOOMCHANGE, 0);
  Repaint();
}

void CXGraph::Pan() {
  for (auto& a : m_XAxis)
    a->m_bAutoScale = false;
  for (auto& a : m_YAxis)
    a->m_bAutoScale = false;
  SetOperation(opPan);
}

void CXGraph::ResetAll() {
  EndDrag();
  m_Data.clear();
  m_XAxis.clear();
  m_YAxis.clear();
  // Shrinking to one entry keeps the legend box that the constructor put first; EndDrag above has
  // already let go of any object deleted here.
  m_Objects.resize(1);
  m_Measures.clear();
  m_nForcedSnapCurve = -1;
  Repaint();
}

int CXGraph::GetZoomDepth() const { return m_XAxis.empty() ? 0 : m_XAxis.front()->GetZoomDepth(); }

CXGraphLabel* CXGraph::InsertLabel(const std::string& text, const CRect* rect) {
  auto label = std::make_unique<CXGraphLabel>();
  label->m_pGraph = this;
  label->m_cText = text;
  if (rect) {
    label->m_clRect = *rect;
  } else {
    CRect client;
    GetClientRect(&client);
    // In a 400 by 300 client the centre is (200, 150) and the box (150, 100, 250, 200).
    const int cx = (client.left + client.right) / 2, cy = (client.top + client.bottom) / 2;
    label->m_clRect = CRect(cx - 50, cy - 50, cx + 50, cy + 50);
  }
  CXGraphLabel* out = label.get();
  m_Objects.push_back(std::move(label));
  return out;
}

bool CXGraph::GetCursorAbsolute(int nCurve, TDataPoint& point) const {
  const CXGraphDataSerie* c = GetCurve(nCurve);
  const CXGraphAxis* x = c ? GetXAxis(c->m_nXAxis) : nullptr;
  const CXGraphAxis* y = c ? GetYAxis(c->m_nYAxis) : nullptr;
  if (!x || !y)
    return false;
  point.fXVal = x->GetValueForPos(m_CursorPosition.x);
  point.fYVal = y->GetValueForPos(m_CursorPosition.y);
  return true;
}

bool CXGraph::SetCursorAbsolute(int nCurve, const TDataPoint& point, bool bForceVisible) {
  const CXGraphDataSerie* c = GetCurve(nCurve);
  CXGraphAxis* x = c ? GetXAxis(c->m_nXAxis) : nullptr;
  CXGraphAxis* y = c ? GetYAxis(c->m_nYAxis) : nullptr;
  // NaN fails both range comparisons below and would end up as an axis range, so values that are
  // not finite are refused here.
  if (!x || !y || !std::isfinite(point.fXVal) || !std::isfinite(point.fYVal))
    return false;
  if (bForceVisible) {
    for (auto [axis, v] : {std::pair{x, point.fXVal}, std::pair{y, point.fYVal}}) {
      if (v >= axis->GetMin() && v <= axis->GetMax())
        continue;
      // The range keeps its width and is centred on the value: 0 to 10 with value 25 becomes 20 to
      // 30. On a logarithmic axis of 1 to 100, value 0.5 would need a lower end of -49, so that
      // axis stays as it is.
      const double half = (axis->GetMax() - axis->GetMin()) / 2;
      if (axis->IsLog() && v - half <= 0)
        continue; // a logarithmic range cannot be moved below zero
      axis->m_bAutoScale = false;
      axis->SetRange(v - half, v + half);
    }
  }
  // The positions are worked out after the ranges have moved; before that they would belong to the
  // old ranges.
  m_CursorPosition = CPoint(x->GetPointForValue(point.fXVal), y->GetPointForValue(point.fYVal));
  Notify(XG_CURSORMOVED, 0);
  Repaint();
  return true;
}
