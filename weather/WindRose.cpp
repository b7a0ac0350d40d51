// WindRose.cpp - the geometry of the wind rose.
#include "weather/WindRose.h"

#include "ui/CDC.h"

#include "base/Cp936.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Values above 0 by at least this count for the scale.
constexpr double kScaleEps = 0.00001;

CPoint Round(double x, double y) {
  return CPoint{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

void AddSeries(const double (&values)[kWindDirections], double scale, COLORREF color, SWindRoseLayout& out) {
  for (int d = 0; d < kWindDirections; ++d) {
    if (values[d] == 0)
      continue;
    SWindRoseShape s;
    s.direction = d;
    s.centre = out.centre;
    s.point = WindRosePoint(out.centre, values[d] / scale * out.radius, d);
    s.color = color;
    const int next = (d + 1) % kWindDirections;
    const int prev = (d + kWindDirections - 1) % kWindDirections;
    const int neighbour = values[next] != 0 ? next : values[prev] != 0 ? prev : -1;
    if (neighbour >= 0) {
      s.kind = SWindRoseShape::kTriangle;
      s.neighbour = WindRosePoint(out.centre, values[neighbour] / scale * out.radius, neighbour);
      s.penWidth = 1;
    } else {
      s.kind = SWindRoseShape::kLine;
      s.penWidth = 2;
    }
    out.shapes.push_back(s);
  }
}

} // namespace

CPoint WindRosePoint(CPoint centre, double radius, int code) {
  const double a = code * M_PI / 8 - M_PI / 2;
  return Round(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
}

SWindRoseLayout LayoutWindRose(const CRect& group, const SWindStats& stats) {
  SWindRoseLayout out;
  out.area = CRect{group.left + 15, group.top + 45, group.right - 15, group.bottom - 15};
  out.legend = CRect{out.area.right - 130, out.area.bottom - 130, out.area.right, out.area.bottom};
  double percent[kWindDirections];
  double maxValue = 0;
  for (int d = 0; d < kWindDirections; ++d) {
    percent[d] = stats.frequency[d] * 100;
    if (percent[d] >= kScaleEps)
      maxValue = std::max(maxValue, percent[d]);
    if (stats.speed[d] >= kScaleEps)
      maxValue = std::max(maxValue, stats.speed[d]);
  }
  out.rings = static_cast<int>(std::ceil(maxValue / 5));
  out.scaleMax = 5 * out.rings;
  out.radius = static_cast<int>(0.3 * std::min(out.area.Width(), out.area.Height()));
  out.centre = CPoint{(out.area.left + out.area.right) / 2 - 20, (out.area.top + out.area.bottom) / 2 - 10};
  for (int d = 0; d < kWindDirections; ++d) {
    const CPoint c = WindRosePoint(out.centre, out.radius, d);
    const int w = static_cast<int>(Cp936Length(WindDirectionName(d))) * kTextByteWidth;
    const int h = kTextLineHeight;
    if (d == 0)
      out.labels[d] = CRect{c.x - w / 2, c.y - h, c.x - w / 2 + w, c.y};
    else if (d == kWindDirections / 2)
      out.labels[d] = CRect{c.x - w / 2, c.y, c.x - w / 2 + w, c.y + h};
    else if (d < kWindDirections / 2)
      out.labels[d] = CRect{c.x + 2, c.y - h / 2, c.x + 2 + w, c.y - h / 2 + h};
    else
      out.labels[d] = CRect{c.x - 2 - w, c.y - h / 2, c.x - 2, c.y - h / 2 + h};
  }
  if (out.rings == 0)
    return out; // nothing to scale: no rings and no values
  for (int i = 0; i < out.rings; ++i) {
    const double r = std::lround((1 - static_cast<double>(i) / out.rings) * out.radius);
    std::vector<CPoint> web;
    // Corner k at k π / 8 from east, turning towards north (up on the screen).
    for (int k = 0; k < kWindDirections; ++k)
      web.push_back(Round(out.centre.x + r * std::cos(k * M_PI / 8), out.centre.y - r * std::sin(k * M_PI / 8)));
    out.webs.push_back(web);
  }
  AddSeries(percent, out.scaleMax, kWindRoseFrequencyColor, out);
  AddSeries(stats.speed, out.scaleMax, kWindRoseSpeedColor, out);
  return out;
}

int HitWindRoseLabel(const SWindRoseLayout& layout, CPoint point) {
  for (int d = 0; d < kWindDirections; ++d)
    if (layout.labels[d].PtInRect(point.x, point.y))
      return d;
  return -1;
}

std::vector<std::string> WindRoseLegendLines(const SWindStats& stats, int current, const std::string& unit) {
  const int d = current >= 0 && current < kWindDirections ? current : 0;
  return {StrFormat("当前风向=%s", WindDirectionName(d)), StrFormat("当前风频=%.1f%%", stats.frequency[d] * 100),
          StrFormat("平均风速=%.1f%s", stats.speed[d], unit.c_str()), StrFormat("静风=%.1f%%", stats.calm * 100)};
}

void MakeWindRoseFont(const CFont* base, CFont& font) {
  LOGFONT lf;
  if (base != nullptr && base->GetSafeHandle() != nullptr)
    base->GetLogFont(&lf);
  else
    lf.lfFaceName = "宋体";
  lf.lfHeight = 12;
  lf.lfWidth = 0;
  lf.lfWeight = 700;
  font.DeleteObject();
  font.CreateFontIndirect(&lf);
}

void DrawWindRose(CDC& dc, const SWindRoseLayout& layout, const SWindStats& stats, int current,
                  const std::string& unit, CFont* font, CPoint origin) {
  auto at = [&](CPoint p) { return CPoint{p.x - origin.x, p.y - origin.y}; };
  auto box = [&](const CRect& r) { return CRect{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y}; };
  constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kCurrent = RGB(0, 128, 0);
  dc.FillSolidRect(box(layout.area), kWhite);
  CPen black(PS_SOLID, 1, kBlack);
  CPen* oldPen = dc.SelectObject(&black);
  CFont* oldFont = font != nullptr ? dc.SelectObject(font) : nullptr;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc.SetTextColor(kBlack);
  const UINT oldAlign = dc.SetTextAlign(TA_RIGHT | TA_TOP);
  const CPoint centre = at(layout.centre);

  // Rings, each a web of its 16 corners, with their scale values left of and below their north
  // corners (the outermost the scale maximum); 0 at the centre.
  for (size_t i = 0; i < layout.webs.size(); ++i) {
    const std::vector<CPoint>& web = layout.webs[i];
    for (size_t k = 0; k < web.size(); ++k) {
      const CPoint corner = at(web[k]), previous = at(web[(k + web.size() - 1) % web.size()]);
      dc.MoveTo(centre);
      dc.LineTo(corner);
      dc.LineTo(previous);
      dc.LineTo(centre);
    }
    const CPoint north = at(web[kWindDirections / 4]);
    dc.TextOut(north.x - 1, north.y + 1, StrFormat("%d", 5 * (layout.rings - static_cast<int>(i))));
  }
  if (layout.rings > 0)
    dc.TextOut(centre.x - 1, centre.y + 1, "0");

  // The values: lines of 2 pixels for lone directions, triangles outlined in black with neighbours.
  for (const SWindRoseShape& s : layout.shapes) {
    if (s.kind == SWindRoseShape::kLine) {
      CPen pen(PS_SOLID, s.penWidth, s.color);
      dc.SelectObject(&pen);
      dc.MoveTo(at(s.centre));
      dc.LineTo(at(s.point));
      dc.SelectObject(&black);
    } else {
      CBrush fill(s.color);
      CBrush* oldBrush = dc.SelectObject(&fill);
      const CPoint corners[3] = {at(s.centre), at(s.point), at(s.neighbour)};
      dc.Polygon(corners, 3);
      dc.SelectObject(oldBrush);
    }
  }

  // The direction names beside the outermost corners: north and south centred, the east half
  // from the corner to the right, the west half up to it from the left.
  for (int d = 0; d < kWindDirections; ++d) {
    const UINT side = d == 0 || d == kWindDirections / 2 ? DT_CENTER : d < kWindDirections / 2 ? DT_LEFT : DT_RIGHT;
    dc.SetTextColor(d == current ? kCurrent : kBlack);
    dc.DrawText(WindDirectionName(d), box(layout.labels[d]), side | DT_VCENTER | DT_SINGLELINE);
  }
  dc.SetTextColor(kBlack);

  // The legend: the current direction's lines above a box of the two series.
  const CRect legend = box(layout.legend);
  const CRect key{legend.left + 5, legend.bottom - 45, legend.left + 125, legend.bottom - 5};
  CBrush* oldBrush = dc.SelectObject(CBrush::Null());
  dc.Rectangle(key);
  const struct {
    COLORREF color;
    std::string text;
  } series[2] = {{kWindRoseFrequencyColor, "风频(%)"}, {kWindRoseSpeedColor, StrFormat("风速(%s)", unit.c_str())}};
  for (int i = 0; i < 2; ++i) {
    const int y = key.top + 5 + 18 * i;
    dc.FillSolidRect(CRect{key.left + 6, y + 1, key.left + 18, y + 13}, series[i].color);
    dc.DrawText(series[i].text, CRect{key.left + 24, y, key.right - 2, y + 14}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  const std::vector<std::string> lines = WindRoseLegendLines(stats, current, unit);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int y = key.top - 4 - 15 * static_cast<int>(lines.size() - i);
    dc.DrawText(lines[i], CRect{legend.left, y, legend.right, y + 14}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }

  dc.SelectObject(oldBrush);
  dc.SetTextAlign(oldAlign);
  dc.SetTextColor(oldText);
  dc.SetBkMode(oldMode);
  if (oldFont != nullptr)
    dc.SelectObject(oldFont);
  dc.SelectObject(oldPen);
}
