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
