// CXGraphPaint.cpp - the picture of the curve chart: background, plot area, colour ranges, axes
// with ticks, grid and markers, curves, objects, legend, cursor, measures and the zoom rectangle.
// The picture is composed off screen and copied to the window in one copy.
#include "xgraph/CXGraph.h"
#include "xgraph/XGraphPixels.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using Gdiplus::ARGB;
using Gdiplus::Brush;
using Gdiplus::Font;
using Gdiplus::Graphics;
using Gdiplus::Pen;
using Gdiplus::RectF;

namespace {

// COLORREF keeps red in its low byte, ARGB keeps blue there, so the outer two bytes change places
// and green stays: 0x000000FF (red) becomes 0xFFFF0000 at full alpha. A COLORREF passed on without
// this would swap red and blue.
ARGB Argb(COLORREF c, unsigned alpha = 0xFF) {
  return (static_cast<ARGB>(alpha) << 24) | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
float F(int v) { return static_cast<float>(v); }
// A box of the chart as drawn: its corners kept to drawable coordinates first.
RectF ToRectF(const CRect& box) {
  // Bounded before the width and height are taken, so that right - left cannot overflow int for a
  // box with extreme corners.
  const CRect r = xgraph::BoundRect(box);
  return {F(r.left), F(r.top), F(r.Width()), F(r.Height())};
}
// A size in pixels (a tick, a line width, a marker) as drawn.
int SizeOf(int v) { return xgraph::BoundPixel(static_cast<long long>(v)); }
const Font kTextFont{"", 8, 0};
// The translucent alpha of transparent fills and the zoom rectangle.
constexpr unsigned kTranslucent = 0x60;

} // namespace

void CXGraph::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  auto picture = std::make_unique<Gdiplus::Bitmap>(client.Width(), client.Height());
  if (!picture->Ok())
    return;
  Render(*picture);
  CBitmap bitmap;
  if (bitmap.CreateBitmap(client.Width(), client.Height())) {
    COLORREF* bits = bitmap.Bits();
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) {
        const ARGB p = picture->GetPixel(x, y);
        // The reverse of Argb: red returns to the low byte and the alpha is dropped. Rows lie one
        // after another without padding, so pixel (3, 2) of a picture 100 wide is element 203.
        bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(client.Width()) + static_cast<std::size_t>(x)] =
            ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
      }
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap* old = memory.SelectObject(&bitmap);
    paint.BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap goes back first: GDI will not delete a bitmap that is still selected into a
    // device context, and `bitmap` is destroyed at the end of this block.
    memory.SelectObject(old);
    memory.DeleteDC();
  }
  // Replaces the kept picture even when no window bitmap could be made; on the early return above
  // the earlier picture stays.
  m_picture = std::move(picture);
}

// Painting order is stacking order: each step covers the ones before it, so grid lines lie under
// the curves, and the curves under labels, legend and zoom rectangle. Besides drawing, this
// updates the rectangles of notations and of the legend, which follow from where they are painted.
void CXGraph::Render(Gdiplus::Bitmap& picture) {
  Graphics g(picture);
  if (!g.Ok())
    return;
  LayoutAxes();
  const CRect plot = PlotRect();
  g.Clear(Argb(m_crBackColor));
  g.FillRectangle(Brush::Solid(Argb(m_crInnerColor)), ToRectF(plot));
  // colour ranges: bands across the plot, shaded from the low colour to the high one
  for (const auto& a : m_YAxis)
    for (const CColorRange& r : a->m_ColorRanges) {
      // Screen y grows downwards, so the high value gives the upper edge. Clamping cuts the band
      // to the plot: with the plot from 10 to 210, ends at 250 and 300 both become 210, and the
      // test below skips the empty band.
      const int y1 = std::clamp(a->GetPointForValue(r.fMax), plot.top, plot.bottom);
      const int y2 = std::clamp(a->GetPointForValue(r.fMin), plot.top, plot.bottom);
      if (y2 > y1)
        g.FillRectangle(Brush::Linear({0, F(y2)}, {0, F(y1)}, Argb(r.crMinColor, kTranslucent), Argb(r.crMaxColor, kTranslucent)),
                        {F(plot.left), F(y1), F(plot.Width()), F(y2 - y1)});
    }
  for (const auto& a : m_XAxis)
    if (a->m_bVisible)
      PaintAxis(g, *a, plot);
  for (const auto& a : m_YAxis)
    if (a->m_bVisible)
      PaintAxis(g, *a, plot);
  g.DrawRectangle(Pen(Argb(m_crGraphColor), 1), ToRectF(plot));
  for (const auto& c : m_Data)
    if (c->m_bVisible)
      PaintCurve(g, *c, plot);
  PaintObjects(g);
  if (m_bShowLegend)
    PaintLegend(g, plot);
  PaintCursorAndMeasures(g, plot);
  if (m_bDragging && m_opOperation == opZoom) {
    // The drag may run in any direction, so the corners are sorted: from (120, 80) to (40, 200)
    // gives left 40, top 80, right 120, bottom 200.
    const CRect r(std::min(m_DragStart.x, m_DragNow.x), std::min(m_DragStart.y, m_DragNow.y),
                  std::max(m_DragStart.x, m_DragNow.x), std::max(m_DragStart.y, m_DragNow.y));
    g.FillRectangle(Brush::Solid(Argb(0x00C08080, kTranslucent)), ToRectF(r));
    g.DrawRectangle(Pen(Argb(m_crGraphColor), 1), ToRectF(r));
  }
}

void CXGraph::PaintAxis(Graphics& g, const CXGraphAxis& axis, const CRect& plot) {
  const ARGB colour = Argb(axis.m_crColor);
  const float width = axis.m_bSelected ? 2.0f : 1.0f;
  const CRect& band = axis.m_clRect;
  const bool right = !axis.IsHorizontal() && axis.m_Placement == apRight;
  // The side of the axis band that faces the plot: the top of a horizontal axis, the left of a
  // right-hand one, the right of any other vertical one. Ticks and numbers are placed outwards
  // from it.
  const int edge = axis.IsHorizontal() ? band.top : (right ? band.left : band.right);
  if (axis.IsHorizontal())
    g.DrawLine(Pen(colour, width), F(band.left), F(edge), F(band.right), F(edge));
  else
    g.DrawLine(Pen(colour, width), F(edge), F(band.top), F(edge), F(band.bottom));
  // Bounded first, so that a huge tick size cannot overflow the sums with `edge` below.
  const int tick = SizeOf(axis.m_nTickSize);
  for (double v : axis.TickValues()) {
    const int p = axis.GetPointForValue(v);
    const std::string text = axis.FormatValue(v);
    // Measured before drawing, because the number is centred on its tick, or on a left-hand axis
    // ends next to it; both need the size of the text.
    const RectF extent = g.MeasureString(text, kTextFont, {0, 0});
    if (axis.IsHorizontal()) {
      if (axis.m_bShowGrid)
        g.DrawLine(Pen(Argb(axis.m_crGridColor), 0.5f), F(p), F(plot.top), F(p), F(plot.bottom));
      g.DrawLine(Pen(colour, 1), F(p), F(edge), F(p), F(edge + tick));
      g.DrawString(text, kTextFont, {F(p) - extent.Width / 2, F(edge + tick + 1), extent.Width + 1, extent.Height}, Brush::Solid(colour), false);
    } else {
      if (axis.m_bShowGrid)
        g.DrawLine(Pen(Argb(axis.m_crGridColor), 0.5f), F(plot.left), F(p), F(plot.right), F(p));
      // For a left-hand axis with the edge at 60 and a tick of 5, the tick ends at 55 and a number
      // 20 wide starts at 54 - 20 = 34. A right-hand axis mirrors this and needs no text width.
      const int out = right ? edge + tick : edge - tick;
      g.DrawLine(Pen(colour, 1), F(edge), F(p), F(out), F(p));
      const float tx = right ? F(out + 1) : F(out - 1) - extent.Width;
      g.DrawString(text, kTextFont, {tx, F(p) - extent.Height / 2, extent.Width + 1, extent.Height}, Brush::Solid(colour), false);
    }
  }
  // Markers run across the whole plot at their value. They are painted with the axis, so curves
  // painted later cover them.
  if (axis.m_bShowMarker)
    for (const CAxisMarker& m : axis.m_AxisMarkers) {
      const int p = axis.GetPointForValue(m.fValue);
      const Pen pen(Argb(m.crColor), 1);
      if (axis.IsHorizontal()) {
        g.DrawLine(pen, F(p), F(plot.top), F(p), F(plot.bottom));
        // The label starts just right of the line and may use the width left up to the plot's
        // right edge.
        g.DrawString(m.cLabel, kTextFont, {F(p) + 2, F(plot.top) + 2, F(plot.right - p), 14}, Brush::Solid(Argb(m.crColor)), true);
      } else {
        g.DrawLine(pen, F(plot.left), F(p), F(plot.right), F(p));
        g.DrawString(m.cLabel, kTextFont, {F(plot.left) + 2, F(p) - 14, F(plot.Width()), 14}, Brush::Solid(Argb(m.crColor)), true);
      }
    }
  // The axis title sits centred at the bottom of a horizontal axis's band, but just above the band
  // of a vertical axis, so a vertical title needs free room there.
  if (!axis.m_cLabel.empty()) {
    const RectF extent = g.MeasureString(axis.m_cLabel, kTextFont, {0, 0});
    if (axis.IsHorizontal())
      g.DrawString(axis.m_cLabel, kTextFont, {F((band.left + band.right) / 2) - extent.Width / 2, F(band.bottom) - extent.Height, extent.Width + 1, extent.Height}, Brush::Solid(colour), false);
    else
      g.DrawString(axis.m_cLabel, kTextFont, {F(band.left), F(band.top) - extent.Height - 1, extent.Width + 1, extent.Height}, Brush::Solid(colour), false);
  }
}

// Paints in three passes, fill, lines, then markers, so that each stays visible over the one
// before. The curve names its axes by number; if either lookup fails, nothing is drawn.
void CXGraph::PaintCurve(Graphics& g, const CXGraphDataSerie& curve, const CRect& plot) {
  const CXGraphAxis* x = GetXAxis(curve.m_nXAxis);
  const CXGraphAxis* y = GetYAxis(curve.m_nYAxis);
  if (!x || !y || curve.GetCount() == 0)
    return;
  const TDataPoint* pts = curve.GetPoints();
  const ARGB colour = Argb(curve.m_crColor);
  // A line is at least one pixel wide, and selection adds one: size 0 gives 1, a selected curve of
  // size 3 gives 4.
  const float width = F(std::max(1, SizeOf(curve.m_nLineSize))) + (curve.m_bSelected ? 1.0f : 0.0f);
  if (curve.m_bFillBeneath && curve.m_gtType == gtLine && curve.GetCount() > 1) {
    Gdiplus::GraphicsPath path;
    // The fill stands on the pixel of the axis minimum, kept within the plot's height.
    const float base = F(std::clamp(y->GetPointForValue(y->GetMin()), plot.top, plot.bottom));
    float lastX = F(x->GetPointForValue(pts[0].fXVal));
    // The outline goes up from the base to the first point, along the curve, and down again at the
    // last x. For points at pixels (10, 50) and (20, 40) with the base at 100 it runs (10, 100),
    // (10, 50), (20, 40), (20, 100) and closes.
    path.AddLine(lastX, base, lastX, F(y->GetPointForValue(pts[0].fYVal)));
    for (long i = 1; i < curve.GetCount(); ++i) {
      const float px = F(x->GetPointForValue(pts[i - 1].fXVal)), py = F(y->GetPointForValue(pts[i - 1].fYVal));
      lastX = F(x->GetPointForValue(pts[i].fXVal));
      path.AddLine(px, py, lastX, F(y->GetPointForValue(pts[i].fYVal)));
    }
    path.AddLine(lastX, F(y->GetPointForValue(pts[curve.GetCount() - 1].fYVal)), lastX, base);
    path.CloseFigure();
    g.FillPath(Brush::Solid(Argb(curve.m_crFillColor, curve.m_bFillTransparent ? kTranslucent : 0xFF)), path);
  }
  if (curve.m_gtType == gtLine)
    for (long i = 1; i < curve.GetCount(); ++i) {
      const TDataPoint& a = pts[i - 1];
      const TDataPoint& b = pts[i];
      // A point that is not finite leaves a gap instead of a line to a made-up place: if only
      // point 3 is NaN, the segments 2-3 and 3-4 are skipped and the rest is drawn.
      if (!std::isfinite(a.fYVal) || !std::isfinite(b.fYVal) || !std::isfinite(a.fXVal) || !std::isfinite(b.fXVal))
        continue;
      g.DrawLine(Pen(colour, width), F(x->GetPointForValue(a.fXVal)), F(y->GetPointForValue(a.fYVal)),
                 F(x->GetPointForValue(b.fXVal)), F(y->GetPointForValue(b.fYVal)));
    }
  // A scatter curve gets its markers whatever the flag says, since no lines are drawn for it.
  if (curve.m_bShowMarker || curve.m_gtType == gtScatter) {
    // Half the side, so that the box is centred on the point: size 5 reaches 2.5 pixels each way.
    // Sizes below 1 count as 1.
    const float half = F(std::max(1, SizeOf(curve.m_nMarkerSize))) / 2;
    for (long i = 0; i < curve.GetCount(); ++i) {
      if (!std::isfinite(pts[i].fXVal) || !std::isfinite(pts[i].fYVal))
        continue;
      const float px = F(x->GetPointForValue(pts[i].fXVal)), py = F(y->GetPointForValue(pts[i].fYVal));
      const RectF box{px - half, py - half, 2 * half, 2 * half};
      // Only the parity of the type counts: even types are squares, odd ones circles. A negative
      // odd type has remainder -1 and is a circle too.
      if (curve.m_nMarkerType % 2 == 0)
        g.FillRectangle(Brush::Solid(colour), box);
      else
        g.FillEllipse(Brush::Solid(colour), box);
    }
  }
}

void CXGraph::PaintObjects(Graphics& g) {
  // Starts at 1 because entry 0 stands for the legend, whose rectangle PaintLegend sets. Later
  // entries are painted over earlier ones.
  for (std::size_t i = 1; i < m_Objects.size(); ++i) {
    CXGraphObject& o = *m_Objects[i];
    if (!o.m_bVisible)
      continue;
    const RectF box = ToRectF(o.m_clRect);
    const float border = o.m_bSelected ? 2.0f : 1.0f;
    if (const auto* label = dynamic_cast<const CXGraphLabel*>(&o)) {
      if (!label->m_bTransparent)
        g.FillRectangle(Brush::Solid(Argb(label->m_crColor)), box);
      // A selected label gets its frame even with the border flag off, so that the selection can
      // be seen. The frame is black unless box and text share one colour, in which case it takes
      // that colour.
      if (label->m_bBorder || label->m_bSelected)
        g.DrawRectangle(Pen(Argb(label->m_crColor == label->m_crTextColor ? label->m_crColor : 0), border), box);
      Font font = kTextFont;
      const LOGFONTW& lf = label->GetFont();
      font.face = FaceNameOf(lf);
      // The sign of lfHeight only tells cell height from character height, so it is dropped.
      // Pixels become points at 96 per inch: -16 gives 12 points. The result is kept within 4 to
      // 72; a height of 0 leaves the size of kTextFont.
      if (lf.lfHeight != 0)
        font.points = std::clamp(std::fabs(static_cast<float>(lf.lfHeight)) * 72.0f / 96.0f, 4.0f, 72.0f);
      // The drawing font knows only bold or not: weights from 700 up are bold, 600 is drawn as
      // regular.
      font.style = (lf.lfWeight >= 700 ? Gdiplus::FontStyleBold : 0) | (lf.lfItalic ? Gdiplus::FontStyleItalic : 0);
      g.DrawString(label->m_cText, font, {box.X + 2, box.Y + 2, box.Width - 4, box.Height - 4}, Brush::Solid(Argb(label->m_crTextColor)), true);
    } else if (const auto* dn = dynamic_cast<const CXGraphDataNotation*>(&o)) {
      // A notation is placed by its curve and point number, not by its stored rectangle, so it
      // follows the point when the axes change.
      const CXGraphDataSerie* c = GetCurve(dn->m_nCurve);
      const CXGraphAxis* x = c ? GetXAxis(c->m_nXAxis) : nullptr;
      const CXGraphAxis* y = c ? GetYAxis(c->m_nYAxis) : nullptr;
      // x is null whenever c is, so c is used only when the curve exists. A notation whose curve,
      // axis or point is gone is skipped and keeps its last rectangle.
      if (!x || !y || dn->m_nIndex < 0 || dn->m_nIndex >= c->GetCount())
        continue;
      const TDataPoint& p = c->GetPoints()[dn->m_nIndex];
      const float px = F(x->GetPointForValue(p.fXVal)), py = F(y->GetPointForValue(p.fYVal));
      const RectF extent = g.MeasureString(dn->m_cText, kTextFont, {0, 0});
      // The tag sits up and to the right of the point. For a point at (100, 80) and text of 30 by
      // 12 it starts at (106, 62), measures 34 by 14 and ends at y = 76, where the leader line
      // meets its lower left corner.
      const RectF tag{px + 6, py - extent.Height - 6, extent.Width + 4, extent.Height + 2};
      // Written back on each paint, so the stored rectangle matches what was last drawn; a value
      // set from elsewhere does not last. The bounds keep the float to int conversions in range.
      o.m_clRect = CRect(xgraph::BoundPixel(static_cast<double>(tag.X)), xgraph::BoundPixel(static_cast<double>(tag.Y)),
                         xgraph::BoundPixel(static_cast<double>(tag.X + tag.Width)),
                         xgraph::BoundPixel(static_cast<double>(tag.Y + tag.Height)));
      g.DrawLine(Pen(Argb(dn->m_crColor), 1), px, py, tag.X, tag.Y + tag.Height);
      g.FillRectangle(Brush::Solid(0xFFFFFFE0), tag);
      g.DrawRectangle(Pen(Argb(dn->m_crColor), border), tag);
      g.DrawString(dn->m_cText, kTextFont, {tag.X + 2, tag.Y + 1, extent.Width + 1, extent.Height}, Brush::Solid(0xFF000000), false);
    } else if (const auto* bmp = dynamic_cast<const CXGraphBitmap*>(&o)) {
      if (bmp->m_bBorder || bmp->m_bSelected)
        g.DrawRectangle(Pen(Argb(bmp->m_crColor), border), box);
    }
  }
}

// Measures first, then draws: the box needs the widest label and the tallest row before it can be
// placed. Hidden curves are listed too.
void CXGraph::PaintLegend(Graphics& g, const CRect& plot) {
  if (m_Data.empty())
    return;
  float width = 0, row = 0;
  for (const auto& c : m_Data) {
    const RectF e = g.MeasureString(c->m_cLabel, kTextFont, {0, 0});
    width = std::max(width, e.Width);
    row = std::max(row, e.Height);
  }
  const float swatch = 16, pad = 4;
  // The three pads across lie left of the swatch, between swatch and label, and right of the
  // label. With labels up to 50 wide and three rows of 12, the box is 50 + 16 + 12 = 78 wide and
  // 36 + 8 = 44 high.
  const float w = width + swatch + 3 * pad, h = row * F(static_cast<int>(m_Data.size())) + 2 * pad;
  // The starting place is the top right corner, which `right` keeps; the other cases change only
  // the coordinates that differ.
  float x = F(plot.right) - w - pad, y = F(plot.top) + pad;
  switch (m_LegendAlignment) {
  case EAlignment::left:
    x = F(plot.left) + pad;
    break;
  case EAlignment::top:
    x = F((plot.left + plot.right) / 2) - w / 2;
    break;
  case EAlignment::bottom:
    x = F((plot.left + plot.right) / 2) - w / 2;
    y = F(plot.bottom) - h - pad;
    break;
  case EAlignment::right:
    break;
  }
  // The legend's box is recorded in entry 0 of the object list, so that list must not be empty
  // when a legend is painted.
  m_Objects.front()->m_clRect =
      CRect(xgraph::BoundPixel(static_cast<double>(x)), xgraph::BoundPixel(static_cast<double>(y)),
            xgraph::BoundPixel(static_cast<double>(x + w)), xgraph::BoundPixel(static_cast<double>(y + h)));
  g.FillRectangle(Brush::Solid(0xFFFFFFFF), {x, y, w, h});
  g.DrawRectangle(Pen(Argb(m_crGraphColor), 1), {x, y, w, h});
  float ry = y + pad;
  for (const auto& c : m_Data) {
    g.DrawLine(Pen(Argb(c->m_crColor), 2), x + pad, ry + row / 2, x + pad + swatch, ry + row / 2);
    g.DrawString(c->m_cLabel, kTextFont, {x + 2 * pad + swatch, ry, width + 1, row}, Brush::Solid(0xFF000000), false);
    ry += row;
  }
}

void CXGraph::PaintCursorAndMeasures(Graphics& g, const CRect& plot) {
  const Pen pen(Argb(m_crGraphColor), 1);
  // The cursor shows only in cursor mode and while its position lies inside the plot, so its lines
  // never start from a point outside it.
  if (m_opOperation == opCursor && plot.PtInRect(m_CursorPosition.x, m_CursorPosition.y)) {
    if (m_nCursorFlags & XGC_HORIZ)
      g.DrawLine(pen, F(plot.left), F(m_CursorPosition.y), F(plot.right), F(m_CursorPosition.y));
    if (m_nCursorFlags & XGC_VERT)
      g.DrawLine(pen, F(m_CursorPosition.x), F(plot.top), F(m_CursorPosition.x), F(plot.bottom));
    // The readout uses the first x and the first y axis, whichever axes the curves use. The
    // lookups by number come first because front() on an empty list is undefined.
    if ((m_nCursorFlags & XGC_LEGEND) && GetXAxis(0) && GetYAxis(0)) {
      const std::string text = m_XAxis.front()->FormatValue(m_XAxis.front()->GetValueForPos(m_CursorPosition.x)) + ", " +
                               m_YAxis.front()->FormatValue(m_YAxis.front()->GetValueForPos(m_CursorPosition.y));
      const RectF e = g.MeasureString(text, kTextFont, {0, 0});
      g.DrawString(text, kTextFont, {F(m_CursorPosition.x) + 4, F(m_CursorPosition.y) - e.Height - 2, e.Width + 1, e.Height}, Brush::Solid(Argb(m_crGraphColor)), false);
    }
  }
  // Checked only here, because the cursor lines above need no axis while the measures do.
  if (!GetXAxis(0) || !GetYAxis(0))
    return;
  const CXGraphAxis& x = *m_XAxis.front();
  const CXGraphAxis& y = *m_YAxis.front();
  for (const CXGraphMeasure& m : m_Measures) {
    // Measures are kept as values, not pixels, so they move with the data when the range changes.
    const float x1 = F(x.GetPointForValue(m.from.fXVal)), y1 = F(y.GetPointForValue(m.from.fYVal));
    const float x2 = F(x.GetPointForValue(m.to.fXVal)), y2 = F(y.GetPointForValue(m.to.fYVal));
    g.DrawLine(pen, x1, y1, x2, y2);
    // The differences are signed, end minus start: from (2, 5) to (6, 3) dx is 4 and dy is -2,
    // each in its axis's number format. On a logarithmic axis too they are differences of values,
    // not of decades.
    const std::string text = "dx " + x.FormatValue(m.to.fXVal - m.from.fXVal) + ", dy " + y.FormatValue(m.to.fYVal - m.from.fYVal);
    const RectF e = g.MeasureString(text, kTextFont, {0, 0});
    g.DrawString(text, kTextFont, {(x1 + x2) / 2 + 2, (y1 + y2) / 2 - e.Height - 2, e.Width + 1, e.Height}, Brush::Solid(Argb(m_crGraphColor)), false);
  }
}
