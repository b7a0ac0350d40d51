// CSlide.cpp - reading, writing and painting slides.
#include "draftkernel/CSlide.h"

#include "ui/CDC.h"

#include "base/FileIO.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Reads one finite number; false when the word is none.
bool Number(const std::string& word, double& v) {
  if (word.empty())
    return false;
  char* end = nullptr;
  v = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v);
}

// The words of a line and where each starts.
struct SWords {
  std::vector<std::string> words;
  std::vector<std::size_t> starts;
};

SWords Split(const std::string& line) {
  SWords w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    if (i >= line.size())
      break;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
      ++i;
    w.words.push_back(line.substr(start, i - start));
    w.starts.push_back(start);
  }
  return w;
}

std::string Num(double v) { return StrFormatC("%.6g", v); }

int Pixel(double v) { return static_cast<int>(std::lround(v)); }

// The painting area: the target rectangle with a margin of its own size on every side. What lies
// outside cannot show, and device coordinates far beyond it would make a line cost its length in
// steps (or overflow the integer coordinates), so lines and polygons are clipped to it first.
struct SBox {
  double left, top, right, bottom;
  bool Holds(const SSlidePoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// The part of the segment a-b inside the box (Liang-Barsky); false when none is.
bool ClipSegment(const SBox& box, SSlidePoint& a, SSlidePoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return false;
  }
  const SSlidePoint from = a;
  a = {from.x + t0 * dx, from.y + t0 * dy};
  b = {from.x + t1 * dx, from.y + t1 * dy};
  return true;
}

// The polygon clipped to the box, one side after the other (Sutherland-Hodgman).
std::vector<SSlidePoint> ClipPolygon(const SBox& box, std::vector<SSlidePoint> poly) {
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    auto inside = [&](const SSlidePoint& p) {
      return side == 0 ? p.x >= box.left : side == 1 ? p.x <= box.right : side == 2 ? p.y >= box.top : p.y <= box.bottom;
    };
    auto cross = [&](const SSlidePoint& a, const SSlidePoint& b) {
      const double t = side < 2 ? ((side == 0 ? box.left : box.right) - a.x) / (b.x - a.x)
                                : ((side == 2 ? box.top : box.bottom) - a.y) / (b.y - a.y);
      return SSlidePoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    };
    std::vector<SSlidePoint> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const SSlidePoint& cur = poly[i];
      const SSlidePoint& prev = poly[(i + poly.size() - 1) % poly.size()];
      if (inside(cur)) {
        if (!inside(prev))
          out.push_back(cross(prev, cur));
        out.push_back(cur);
      } else if (inside(prev)) {
        out.push_back(cross(prev, cur));
      }
    }
    poly = std::move(out);
  }
  return poly;
}

} // namespace

bool CSlide::Parse(const std::string& text, std::string& error) {
  m_width = m_height = 0;
  m_records.clear();
  double width = 0, height = 0;
  std::vector<SSlideRecord> records;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = StrFormatC("第%d行：", lineNo) + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const SWords w = Split(line);
    if (w.words.empty() || w.words[0][0] == '#')
      continue;
    const std::string& op = w.words[0];
    const std::size_t n = w.words.size();
    if (width <= 0) {
      if (op != "SLIDE")
        return fail("第一行应是 SLIDE <宽> <高>");
      if (n != 3 || !Number(w.words[1], width) || !Number(w.words[2], height) || width <= 0 || height <= 0)
        return fail("SLIDE 的宽和高要大于0");
      continue;
    }
    if (records.size() >= kSlideMaxRecords)
      return fail(StrFormatC("记录多于%zu条", kSlideMaxRecords));
    SSlideRecord r;
    if (op == "COLOR") {
      r.kind = SSlideRecord::kColor;
      if (n == 2 && w.words[1] == "FOREGROUND") {
        r.foreground = true;
      } else {
        double c[3];
        if (n != 4 || !Number(w.words[1], c[0]) || !Number(w.words[2], c[1]) || !Number(w.words[3], c[2]))
          return fail("应是 COLOR <r> <g> <b> 或 COLOR FOREGROUND");
        for (double v : c)
          if (v < 0 || v > 255 || v != std::floor(v))
            return fail("颜色分量应是0到255的整数");
        r.color = RGB(static_cast<unsigned>(c[0]), static_cast<unsigned>(c[1]), static_cast<unsigned>(c[2]));
      }
    } else if (op == "WIDTH") {
      r.kind = SSlideRecord::kWidth;
      if (n != 2 || !Number(w.words[1], r.value) || r.value < 0)
        return fail("应是 WIDTH <不小于0的线宽>");
    } else if (op == "LINETYPE") {
      r.kind = SSlideRecord::kLineType;
      const std::string t = n == 2 ? w.words[1] : std::string();
      r.code = t == "SOLID" ? 0 : t == "DASH" ? 1 : t == "DOT" ? 2 : -1;
      if (r.code < 0)
        return fail("应是 LINETYPE SOLID、DASH 或 DOT");
    } else if (op == "STYLE") {
      r.kind = SSlideRecord::kStyle;
      const std::string t = n == 2 ? w.words[1] : std::string();
      r.code = t == "NORMAL" ? 0 : t == "BOLD" ? 1 : t == "ITALIC" ? 2 : t == "BOLDITALIC" ? 3 : -1;
      if (r.code < 0)
        return fail("应是 STYLE NORMAL、BOLD、ITALIC 或 BOLDITALIC");
    } else if (op == "LINE" || op == "FILL") {
      r.kind = op == "LINE" ? SSlideRecord::kLine : SSlideRecord::kFill;
      const std::size_t least = op == "LINE" ? 2 : 3;
      if ((n - 1) % 2 != 0 || (n - 1) / 2 < least)
        return fail(op + StrFormatC(" 至少要%zu个点（x y 成对）", least));
      for (std::size_t i = 1; i < n; i += 2) {
        SSlidePoint p;
        if (!Number(w.words[i], p.x) || !Number(w.words[i + 1], p.y))
          return fail(op + "：“" + w.words[i] + " " + w.words[i + 1] + "”不是点");
        r.points.push_back(p);
      }
    } else if (op == "TEXT") {
      r.kind = SSlideRecord::kText;
      SSlidePoint p;
      if (n < 6 || !Number(w.words[1], p.x) || !Number(w.words[2], p.y) || !Number(w.words[3], r.value) || r.value <= 0)
        return fail("应是 TEXT <x> <y> <大于0的字高> L|C|R <文字>");
      const std::string& a = w.words[4];
      r.code = a == "L" ? 0 : a == "C" ? 1 : a == "R" ? 2 : -1;
      if (r.code < 0)
        return fail("TEXT：对齐方式应是 L、C 或 R");
      r.points.push_back(p);
      r.text = line.substr(w.starts[5]);
      while (!r.text.empty() && (r.text.back() == ' ' || r.text.back() == '\t'))
        r.text.pop_back();
    } else {
      return fail("未知的记录“" + op + "”");
    }
    records.push_back(std::move(r));
  }
  if (width <= 0) {
    lineNo = std::max(lineNo, 1);
    return fail("没有 SLIDE 记录");
  }
  m_width = width;
  m_height = height;
  m_records = std::move(records);
  return true;
}

bool CSlide::Load(const std::string& path, std::string& error) {
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why)) {
    m_width = m_height = 0;
    m_records.clear();
    error = why;
    return false;
  }
  if (!Parse(bytes, error)) {
    error = path + "：" + error;
    return false;
  }
  return true;
}

std::string CSlide::ToText() const {
  std::string out = "SLIDE " + Num(m_width) + " " + Num(m_height) + "\n";
  for (const SSlideRecord& r : m_records) {
    switch (r.kind) {
    case SSlideRecord::kColor:
      out += r.foreground ? std::string("COLOR FOREGROUND")
                          : StrFormatC("COLOR %d %d %d", GetRValue(r.color), GetGValue(r.color), GetBValue(r.color));
      break;
    case SSlideRecord::kWidth: out += "WIDTH " + Num(r.value); break;
    case SSlideRecord::kLineType: out += r.code == 1 ? "LINETYPE DASH" : r.code == 2 ? "LINETYPE DOT" : "LINETYPE SOLID"; break;
    case SSlideRecord::kStyle:
      out += r.code == 1 ? "STYLE BOLD" : r.code == 2 ? "STYLE ITALIC" : r.code == 3 ? "STYLE BOLDITALIC" : "STYLE NORMAL";
      break;
    case SSlideRecord::kLine:
    case SSlideRecord::kFill:
      out += r.kind == SSlideRecord::kLine ? "LINE" : "FILL";
      for (const SSlidePoint& p : r.points)
        out += " " + Num(p.x) + " " + Num(p.y);
      break;
    case SSlideRecord::kText:
      out += "TEXT " + Num(r.points[0].x) + " " + Num(r.points[0].y) + " " + Num(r.value) + " " +
             (r.code == 1 ? "C" : r.code == 2 ? "R" : "L") + " " + r.text;
      break;
    }
    out += "\n";
  }
  return out;
}

bool CSlide::Paint(CDC& dc, const CRect& rect, COLORREF background, COLORREF foreground) const {
  if (Empty() || rect.Width() <= 0 || rect.Height() <= 0)
    return false;
  dc.FillSolidRect(rect, background);
  const double scale = std::min(rect.Width() / m_width, rect.Height() / m_height);
  const double left = rect.left + (rect.Width() - m_width * scale) / 2.0;
  const double bottom = rect.top + (rect.Height() + m_height * scale) / 2.0;
  // Device coordinates, unrounded, and the box they are clipped to.
  auto device = [&](const SSlidePoint& p) { return SSlidePoint{left + p.x * scale, bottom - p.y * scale}; };
  auto pixel = [](const SSlidePoint& p) { return CPoint(Pixel(p.x), Pixel(p.y)); };
  const SBox box{rect.left - static_cast<double>(rect.Width()), rect.top - static_cast<double>(rect.Height()),
                 rect.right + static_cast<double>(rect.Width()), rect.bottom + static_cast<double>(rect.Height())};

  COLORREF color = foreground;
  double width = 0;
  int lineType = 0, style = 0;
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const UINT oldAlign = dc.GetTextAlign();
  for (const SSlideRecord& r : m_records) {
    switch (r.kind) {
    case SSlideRecord::kColor: color = r.foreground ? foreground : r.color; break;
    case SSlideRecord::kWidth: width = r.value; break;
    case SSlideRecord::kLineType: lineType = r.code; break;
    case SSlideRecord::kStyle: style = r.code; break;
    case SSlideRecord::kLine: {
      // A pen wider than the painting area covers it whole at that width already.
      const int px = std::max(1, Pixel(std::min(width * scale, box.bottom - box.top)));
      CPen pen(lineType == 1 ? PS_DASH : lineType == 2 ? PS_DOT : PS_SOLID, px, color);
      CPen* old = dc.SelectObject(&pen);
      std::vector<SSlidePoint> line;
      for (const SSlidePoint& p : r.points)
        line.push_back(device(p));
      if (std::all_of(line.begin(), line.end(), [&](const SSlidePoint& p) { return box.Holds(p); })) {
        std::vector<CPoint> points;
        for (const SSlidePoint& p : line)
          points.push_back(pixel(p));
        dc.Polyline(points.data(), static_cast<int>(points.size()));
      } else {
        // Each segment's visible part on its own.
        for (std::size_t i = 1; i < line.size(); ++i) {
          SSlidePoint a = line[i - 1], b = line[i];
          if (!ClipSegment(box, a, b))
            continue;
          const CPoint ends[2] = {pixel(a), pixel(b)};
          dc.Polyline(ends, 2);
        }
      }
      dc.SelectObject(old);
      break;
    }
    case SSlideRecord::kFill: {
      CPen pen(PS_NULL, 1, color);
      CBrush brush(color);
      CPen* oldPen = dc.SelectObject(&pen);
      CBrush* oldBrush = dc.SelectObject(&brush);
      std::vector<SSlidePoint> poly;
      for (const SSlidePoint& p : r.points)
        poly.push_back(device(p));
      if (!std::all_of(poly.begin(), poly.end(), [&](const SSlidePoint& p) { return box.Holds(p); }))
        poly = ClipPolygon(box, std::move(poly));
      std::vector<CPoint> points;
      for (const SSlidePoint& p : poly)
        points.push_back(pixel(p));
      if (points.size() >= 3)
        dc.Polygon(points.data(), static_cast<int>(points.size()));
      dc.SelectObject(oldBrush);
      dc.SelectObject(oldPen);
      break;
    }
    case SSlideRecord::kText: {
      // A text whose place or letters lie far beyond the rectangle cannot show.
      const SSlidePoint place = device(r.points[0]);
      if (!box.Holds(place) || r.value * scale > box.bottom - box.top)
        break;
      const int height = Pixel(r.value * scale);
      if (height < 1)
        break;
      CFont font;
      font.CreateFont(-height, 0, 0, 0, (style & 1) ? FW_BOLD : FW_NORMAL, (style & 2) ? 1 : 0, 0, 0, 1, 2, 1, 2, 0,
                      kSlideFontFace);
      CFont* old = dc.SelectObject(&font);
      dc.SetTextColor(color);
      dc.SetTextAlign((r.code == 1 ? TA_CENTER : r.code == 2 ? TA_RIGHT : TA_LEFT) | TA_BASELINE);
      const CPoint p = pixel(place);
      dc.TextOut(p.x, p.y, r.text);
      dc.SelectObject(old);
      break;
    }
    }
  }
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  return true;
}
