// CDC.cpp - the recording device context, its objects and the text metric.
#include "ui/CDC.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "ui/CWnd.h"
#include "ui/CanvasPaint.h"
#include "ui/InvertCopy.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

CSize TextExtent(std::string_view text) {
  return {static_cast<int>(Cp936Length(text)) * kTextByteWidth, kTextLineHeight};
}

COLORREF GetSysColor(int index) {
  switch (index) {
  case COLOR_MENU:
    return RGB(240, 240, 240);
  case COLOR_WINDOW:
    return RGB(255, 255, 255);
  case COLOR_WINDOWTEXT:
  case COLOR_BTNTEXT:
    return RGB(0, 0, 0);
  case COLOR_BTNFACE:
    return RGB(240, 240, 240);
  case COLOR_GRAYTEXT:
    return RGB(109, 109, 109);
  case COLOR_HIGHLIGHT:
    return RGB(0, 120, 215);
  default:
    return RGB(0, 0, 0);
  }
}

const CBrush* GetSysColorBrush(int index) {
  constexpr int kColours = 31; // system colour indices 0..30
  static const std::vector<CBrush> brushes = [] {
    std::vector<CBrush> b;
    for (int i = 0; i < kColours; ++i)
      b.emplace_back(GetSysColor(i));
    return b;
  }();
  if (index < 0 || index >= kColours)
    return nullptr;
  return &brushes[static_cast<std::size_t>(index)];
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0)
    return -1;
  const std::int64_t product = std::int64_t{number} * numerator;
  std::int64_t q = product / denominator;
  const std::int64_t r = product % denominator;
  // Round half away from zero: compare twice the remainder with the divisor, by magnitude.
  if (2 * (r < 0 ? -r : r) >= (denominator < 0 ? -std::int64_t{denominator} : denominator))
    q += ((product < 0) != (denominator < 0)) ? -1 : 1;
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
    return -1;
  return static_cast<int>(q);
}

bool CPen::CreatePen(int style, int width, COLORREF color) {
  m_style = style;
  m_width = width;
  m_color = color;
  return true;
}

bool CPen::CreatePen(int style, int width, const LOGBRUSH* brush) {
  m_style = style;
  m_width = width;
  m_color = brush ? brush->lbColor : 0;
  if (brush && brush->lbStyle == BS_NULL)
    m_style = (style & ~PS_STYLE_MASK) | PS_NULL;
  return true;
}

CBrush* CBrush::Null() {
  static CBrush* brush = [] {
    auto* b = new CBrush;
    b->m_null = true;
    return b;
  }();
  return brush;
}

bool CFont::CreatePointFont(int pointSize10, std::string_view face) {
  m_point10 = pointSize10;
  m_log = LOGFONT{};
  m_log.lfFaceName = std::string(face);
  // Tenths of a point at 96 pixels per inch: the characters' height in pixels.
  m_log.lfHeight = -MulDiv(pointSize10, kScreenPixelsPerInch, 720);
  m_created = true;
  return true;
}

bool CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, std::uint8_t italic,
                       std::uint8_t underline, std::uint8_t strikeOut, std::uint8_t charSet, std::uint8_t outPrecision,
                       std::uint8_t clipPrecision, std::uint8_t quality, std::uint8_t pitchAndFamily,
                       std::string_view face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  lf.lfFaceName = std::string(face);
  return CreateFontIndirect(&lf);
}

bool CFont::CreateFontIndirect(const LOGFONT* font) {
  if (!font)
    return false;
  m_log = *font;
  // Points of the height, for readers of the point size: 72 points per 96 pixels.
  const int px = font->lfHeight < 0 ? -font->lfHeight : font->lfHeight;
  m_point10 = MulDiv(px, 720, kScreenPixelsPerInch);
  m_created = true;
  return true;
}

bool CFont::DeleteObject() {
  if (!m_created)
    return false;
  m_created = false;
  m_log = LOGFONT{};
  m_point10 = 0;
  return true;
}

int CFont::GetLogFont(LOGFONT* font) const {
  if (!m_created || !font)
    return 0;
  *font = m_log;
  return 1;
}

std::vector<CDCOp> CDCRecording::Of(CDCOp::Kind kind) const {
  std::vector<CDCOp> out;
  std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), [&](const CDCOp& op) { return op.kind == kind; });
  return out;
}

CDC::CDC() : m_pen(&m_defaultPen), m_brush(&m_defaultBrush), m_font(&m_systemFont) {
  m_systemFont.CreatePointFont(90, "System");
  m_stockBitmap.CreateBitmap(1, 1);
}

CDC::~CDC() = default;

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = m_pen;
  m_pen = pen ? pen : &m_defaultPen;
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = m_brush;
  m_brush = brush ? brush : &m_defaultBrush;
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* old = m_font;
  m_font = font ? font : &m_systemFont;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }
int CDC::SetBkMode(int mode) { return std::exchange(m_bkMode, mode); }

CPoint CDC::MoveTo(int x, int y) { return std::exchange(m_pos, CPoint(x, y)); }

namespace {

// The pixel steps of a cosmetic pen's dashes one pixel wide: on, off, on, off ...
std::vector<int> CosmeticDashes(int style) {
  switch (style & PS_STYLE_MASK) {
  case PS_DASH:
    return {18, 6};
  case PS_DOT:
    return {3, 3};
  case PS_DASHDOT:
    return {9, 6, 3, 6};
  case PS_DASHDOTDOT:
    return {9, 3, 3, 3, 3, 3};
  default:
    return {};
  }
}

// A line one pixel wide from `a` to `b` by the classic stepping rule, without its last point;
// dashes step along the major axis, their gaps drawn in the background colour when `gapColor` is given.
void StepLine(CBitmap& bmp, CPoint a, CPoint b, COLORREF color, int style, const COLORREF* gapColor) {
  const std::vector<int> dashes = CosmeticDashes(style);
  int period = 0;
  for (int d : dashes)
    period += d;
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  const int steps = std::max(dx, dy);
  int x = a.x, y = a.y;
  int err = (dx > dy ? dx : -dy) / 2;
  for (int i = 0; i < steps; ++i) {
    bool on = true;
    if (period > 0) {
      int at = i % period;
      for (std::size_t k = 0; k < dashes.size(); ++k) {
        if (at < dashes[k]) {
          on = k % 2 == 0;
          break;
        }
        at -= dashes[k];
      }
    }
    if (on)
      bmp.SetPixel(x, y, color);
    else if (gapColor)
      bmp.SetPixel(x, y, *gapColor);
    const int e2 = err;
    if (e2 > -dx) {
      err -= dy;
      x += sx;
    }
    if (e2 < dy) {
      err += dx;
      y += sy;
    }
  }
}

bool IsThinCosmetic(int style, int width) { return (style & PS_GEOMETRIC) == 0 && width <= 1; }

// Whether an operation paints every pixel of its rectangle (so what lay below is gone).
bool IsOpaqueCover(const CDCOp& op) {
  return op.kind == CDCOp::kFill || op.kind == CDCOp::kCopy || op.kind == CDCOp::kGradient;
}

} // namespace

void CDC::Record(CDCOp op) {
  // An opaque operation over the whole bitmap leaves nothing of what was drawn before it.
  if (const CBitmap* b = GetCurrentBitmap(); b && IsOpaqueCover(op) && op.rect.left <= 0 && op.rect.top <= 0 &&
                                             op.rect.right >= b->Width() && op.rect.bottom >= b->Height())
    m_recording.ops.clear();
  m_recording.ops.push_back(std::move(op));
}

void CDC::StampShape(CDCOp& op) const {
  op.color = m_pen->GetColor();
  op.penWidth = m_pen->GetWidth();
  op.penStyle = m_pen->GetStyle();
  op.filled = !m_brush->IsNull();
  op.fillColor = m_brush->GetColor();
  op.bkMode = m_bkMode;
  op.bkColor = m_bkColor;
}

namespace {

// Draws a recorded shape into the bitmap.
void RasterShape(CBitmap& bmp, const CDCOp& op) {
  canvas::BitmapCanvas c(bmp);
  const canvas::Target t{c.Get(), true};
  switch (op.kind) {
  case CDCOp::kLine:
    canvas::Line(t, op);
    break;
  case CDCOp::kEllipse:
    canvas::Ellipse(t, op);
    break;
  case CDCOp::kRectangle:
    canvas::Rectangle(t, op);
    break;
  case CDCOp::kPie:
    canvas::Pie(t, op);
    break;
  case CDCOp::kPolygon:
    canvas::Polygon(t, op);
    break;
  case CDCOp::kPolyline:
    canvas::Polyline(t, op);
    break;
  case CDCOp::kText:
    canvas::Text(t, op);
    break;
  default:
    break;
  }
}

} // namespace

bool CDC::LineTo(int x, int y) {
  CDCOp op;
  op.kind = CDCOp::kLine;
  op.from = m_pos;
  op.to = CPoint(x, y);
  StampShape(op);
  m_pos = op.to;
  if (CBitmap* b = GetCurrentBitmap()) {
    if ((op.penStyle & PS_STYLE_MASK) == PS_NULL) {
    } else if (IsThinCosmetic(op.penStyle, op.penWidth)) {
      StepLine(*b, op.from, op.to, op.color, op.penStyle, m_bkMode == OPAQUE ? &m_bkColor : nullptr);
    } else {
      RasterShape(*b, op);
    }
  }
  Record(std::move(op));
  return true;
}

bool CDC::Polyline(const CPoint* points, int count) {
  if (!points || count < 2)
    return false;
  CDCOp op;
  op.kind = CDCOp::kPolyline;
  op.points.assign(points, points + count);
  StampShape(op);
  op.filled = false;
  if (CBitmap* b = GetCurrentBitmap()) {
    if ((op.penStyle & PS_STYLE_MASK) == PS_NULL) {
    } else if (IsThinCosmetic(op.penStyle, op.penWidth)) {
      for (int i = 1; i < count; ++i)
        StepLine(*b, points[i - 1], points[i], op.color, op.penStyle, m_bkMode == OPAQUE ? &m_bkColor : nullptr);
    } else {
      RasterShape(*b, op);
    }
  }
  Record(std::move(op));
  return true;
}

bool CDC::Polygon(const CPoint* points, int count) {
  if (!points || count < 2)
    return false;
  CDCOp op;
  op.kind = CDCOp::kPolygon;
  op.points.assign(points, points + count);
  StampShape(op);
  if (CBitmap* b = GetCurrentBitmap()) {
    CDCOp fill = op;
    fill.penStyle = PS_NULL;
    RasterShape(*b, fill);
    if ((op.penStyle & PS_STYLE_MASK) != PS_NULL && IsThinCosmetic(op.penStyle, op.penWidth)) {
      for (int i = 0; i < count; ++i)
        StepLine(*b, points[i], points[(i + 1) % count], op.color, op.penStyle, nullptr);
    } else {
      CDCOp outline = op;
      outline.filled = false;
      RasterShape(*b, outline);
    }
  }
  Record(std::move(op));
  return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom) {
  CDCOp op;
  op.kind = CDCOp::kEllipse;
  op.rect = CRect(left, top, right, bottom);
  StampShape(op);
  if (CBitmap* b = GetCurrentBitmap())
    RasterShape(*b, op);
  Record(std::move(op));
  return true;
}

bool CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  CDCOp op;
  op.kind = CDCOp::kPie;
  op.rect = CRect(left, top, right, bottom);
  op.points = {CPoint(x1, y1), CPoint(x2, y2)};
  StampShape(op);
  if (CBitmap* b = GetCurrentBitmap()) {
    if (x1 == x2 && y1 == y2) {
      CDCOp whole = op;
      whole.kind = CDCOp::kEllipse;
      RasterShape(*b, whole);
    } else {
      RasterShape(*b, op);
    }
  }
  Record(std::move(op));
  return true;
}

bool CDC::Rectangle(const CRect& r) {
  CDCOp op;
  op.kind = CDCOp::kRectangle;
  op.rect = r;
  StampShape(op);
  if (CBitmap* b = GetCurrentBitmap()) {
    if (op.filled)
      b->FillRect(r, op.fillColor);
    if ((op.penStyle & PS_STYLE_MASK) == PS_NULL || r.Width() <= 0 || r.Height() <= 0) {
      // an empty box draws nothing
    } else if (IsThinCosmetic(op.penStyle, op.penWidth)) {
      const CPoint c[4] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
      for (int i = 0; i < 4; ++i)
        StepLine(*b, c[i], c[(i + 1) % 4], op.color, op.penStyle, nullptr);
    } else {
      CDCOp outline = op;
      outline.filled = false;
      RasterShape(*b, outline);
    }
  }
  Record(std::move(op));
  return true;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
  m_bkColor = color;
  CDCOp op;
  op.kind = CDCOp::kFill;
  op.rect = rect;
  op.color = color;
  if (CBitmap* b = GetCurrentBitmap())
    b->FillRect(rect, color);
  Record(std::move(op));
}

void CDC::FillRect(const CRect& rect, const CBrush* brush) {
  const COLORREF color = brush ? brush->GetColor() : m_brush->GetColor();
  CDCOp op;
  op.kind = CDCOp::kFill;
  op.rect = rect;
  op.color = color;
  if (CBitmap* b = GetCurrentBitmap())
    b->FillRect(rect, color);
  Record(std::move(op));
}

bool CDC::PatBlt(int x, int y, int width, int height, std::uint32_t rop) {
  if (rop != PATCOPY)
    return false;
  if (m_brush->IsNull())
    return true;
  FillRect(CRect(x, y, x + width, y + height), m_brush);
  return true;
}

bool CDC::GradientFill(const TRIVERTEX* vertices, std::uint32_t vertexCount, const void* mesh, std::uint32_t meshCount,
                       std::uint32_t mode) {
  if (!vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
    return false;
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  for (std::uint32_t i = 0; i < meshCount; ++i) {
    if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
      return false;
    const TRIVERTEX& a = vertices[rects[i].UpperLeft];
    const TRIVERTEX& z = vertices[rects[i].LowerRight];
    CDCOp op;
    op.kind = CDCOp::kGradient;
    op.rect = CRect(std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y));
    // The colour of the vertex that stands first in the gradient's direction starts it.
    const bool aFirst = mode == GRADIENT_FILL_RECT_H ? a.x <= z.x : a.y <= z.y;
    const TRIVERTEX& first = aFirst ? a : z;
    const TRIVERTEX& last = aFirst ? z : a;
    op.color = RGB(first.Red >> 8, first.Green >> 8, first.Blue >> 8);
    op.fillColor = RGB(last.Red >> 8, last.Green >> 8, last.Blue >> 8);
    op.format = mode;
    if (CBitmap* b = GetCurrentBitmap()) {
      const CRect& r = op.rect;
      const int n = mode == GRADIENT_FILL_RECT_H ? r.Width() : r.Height();
      for (int k = 0; k < n; ++k) {
        // 16-bit channels interpolated over the rectangle's extent, the byte taken from the top.
        auto mix = [&](std::uint16_t c0, std::uint16_t c1) {
          const std::int64_t v = c0 + (static_cast<std::int64_t>(c1) - c0) * k / std::max(n, 1);
          return static_cast<unsigned>(v >> 8);
        };
        const COLORREF c = RGB(mix(first.Red, last.Red), mix(first.Green, last.Green), mix(first.Blue, last.Blue));
        if (mode == GRADIENT_FILL_RECT_H)
          b->FillRect(CRect(r.left + k, r.top, r.left + k + 1, r.bottom), c);
        else
          b->FillRect(CRect(r.left, r.top + k, r.right, r.top + k + 1), c);
      }
    }
    Record(std::move(op));
  }
  return true;
}

namespace {

// The source pixel that a target pixel of a stretched copy takes (nearest pixel).
COLORREF StretchedPixel(const CBitmap& src, int xSrc, int ySrc, int widthSrc, int heightSrc, int width, int height,
                        int i, int j) {
  const int sx = xSrc + static_cast<int>(static_cast<std::int64_t>(i) * widthSrc / std::max(width, 1));
  const int sy = ySrc + static_cast<int>(static_cast<std::int64_t>(j) * heightSrc / std::max(height, 1));
  return src.GetPixel(sx, sy);
}

} // namespace

bool CDC::AlphaBlend(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int widthSrc,
                     int heightSrc, BLENDFUNCTION blend) {
  const CBitmap* from = src ? src->GetCurrentBitmap() : nullptr;
  CBitmap* to = GetCurrentBitmap();
  if (!from || !to || width < 0 || height < 0 || widthSrc < 0 || heightSrc < 0 || blend.BlendOp != AC_SRC_OVER)
    return false;
  const unsigned a = blend.SourceConstantAlpha;
  // Through a buffer: the source may be this very bitmap.
  std::vector<COLORREF> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), CLR_INVALID);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const COLORREF s = StretchedPixel(*from, xSrc, ySrc, widthSrc, heightSrc, width, height, i, j);
      const COLORREF d = to->GetPixel(x + i, y + j);
      if (s == CLR_INVALID || d == CLR_INVALID)
        continue;
      auto ch = [&](int sv, int dv) { return static_cast<unsigned>((sv * a + dv * (255 - a)) / 255); };
      out[static_cast<std::size_t>(j) * width + i] =
          RGB(ch(GetRValue(s), GetRValue(d)), ch(GetGValue(s), GetGValue(d)), ch(GetBValue(s), GetBValue(d)));
    }
  CDCOp op;
  op.kind = CDCOp::kCopy;
  op.rect = CRect(x, y, x + width, y + height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      COLORREF& c = out[static_cast<std::size_t>(j) * width + i];
      if (c != CLR_INVALID)
        to->SetPixel(x + i, y + j, c);
      c = to->GetPixel(x + i, y + j) == CLR_INVALID ? 0 : to->GetPixel(x + i, y + j);
    }
  op.pixels = std::move(out);
  Record(std::move(op));
  return true;
}

bool CDC::TransparentBlt(int x, int y, int width, int height, const CDC* src, int xSrc, int ySrc, int widthSrc,
                         int heightSrc, COLORREF transparent) {
  const CBitmap* from = src ? src->GetCurrentBitmap() : nullptr;
  CBitmap* to = GetCurrentBitmap();
  if (!from || !to || width < 0 || height < 0 || widthSrc < 0 || heightSrc < 0)
    return false;
  std::vector<COLORREF> taken(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      taken[static_cast<std::size_t>(j) * width + i] =
          StretchedPixel(*from, xSrc, ySrc, widthSrc, heightSrc, width, height, i, j);
  CDCOp op;
  op.kind = CDCOp::kCopy;
  op.rect = CRect(x, y, x + width, y + height);
  op.pixels.resize(taken.size());
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const COLORREF s = taken[static_cast<std::size_t>(j) * width + i];
      if (s != CLR_INVALID && s != transparent)
        to->SetPixel(x + i, y + j, s);
      const COLORREF now = to->GetPixel(x + i, y + j);
      op.pixels[static_cast<std::size_t>(j) * width + i] = now == CLR_INVALID ? 0 : now;
    }
  Record(std::move(op));
  return true;
}

int CDC::GetClipBox(CRect* rect) const {
  if (!rect)
    return 0;
  const CBitmap* b = GetCurrentBitmap();
  *rect = b ? CRect(0, 0, b->Width(), b->Height()) : CRect();
  return b ? 2 : 1; // SIMPLEREGION, NULLREGION
}

CSize CDC::GetTextExtent(std::string_view text) const {
  if (m_memory)
    return canvas::MeasureText(m_font->Log(), text);
  return TextExtent(text);
}

bool CDC::TextOut(int x, int y, std::string_view text) {
  CDCOp op;
  op.kind = CDCOp::kText;
  op.from = CPoint(x, y);
  op.text = std::string(text);
  op.format = 0xFFFFFFFFu;
  op.align = m_align;
  op.color = m_textColor;
  op.bkMode = m_bkMode;
  op.bkColor = m_bkColor;
  op.font = m_font->Log();
  op.fontFace = m_font->GetFaceName();
  op.fontPoint10 = m_font->GetPointSize10();
  const CSize size = GetTextExtent(text);
  op.rect = CRect(x, y, x + size.cx, y + size.cy);
  if (CBitmap* b = GetCurrentBitmap())
    RasterShape(*b, op);
  Record(std::move(op));
  return true;
}

bool CDC::CreateCompatibleDC(const CDC* dc) {
  (void)dc;
  if (m_memory)
    return false;
  m_memory = true;
  m_bitmap = &m_stockBitmap;
  return true;
}

bool CDC::DeleteDC() {
  if (!m_memory)
    return false;
  m_memory = false;
  m_bitmap = nullptr;
  return true;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  if (!m_memory || !bitmap || !bitmap->GetSafeHandle())
    return nullptr;
  return std::exchange(m_bitmap, bitmap);
}

bool CDC::BitBlt(int x, int y, int cx, int cy, const CDC* src, int xSrc, int ySrc, std::uint32_t rop) {
  const CBitmap* from = src ? src->GetCurrentBitmap() : nullptr;
  if ((rop != SRCCOPY && rop != SRCINVERT) || !from || cx < 0 || cy < 0)
    return false;
  if (rop == SRCINVERT && !GetCurrentBitmap())
    return false; // a window keeps no pixels to combine with
  CDCOp op;
  op.kind = CDCOp::kCopy;
  op.rect = CRect(x, y, x + cx, y + cy);
  if (CBitmap* to = GetCurrentBitmap()) {
    if (rop == SRCINVERT && cx > 0 && cy > 0) {
      // the source read whole first: it may be the target itself; outside it counts as black
      CBitmap source;
      if (!CBitmap::IsValidSize(cx, cy) || !source.CreateBitmap(cx, cy))
        return false;
      source.CopyFrom(0, 0, cx, cy, *from, xSrc, ySrc);
      for (int r = 0; r < cy; ++r)
        for (int c = 0; c < cx; ++c) {
          const COLORREF px = to->GetPixel(x + c, y + r);
          if (px != CLR_INVALID)
            to->SetPixel(x + c, y + r, (px ^ source.GetPixel(c, r)) & 0x00FFFFFFu);
        }
    } else if (rop == SRCCOPY) {
      to->CopyFrom(x, y, cx, cy, *from, xSrc, ySrc); // also within one bitmap: it buffers the rows
    }
    // What the copy left, for the pictures of the recording (outside the bitmap: black).
    op.pixels.reserve(static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy));
    for (int r = 0; r < cy; ++r)
      for (int c = 0; c < cx; ++c) {
        const COLORREF px = to->GetPixel(x + c, y + r);
        op.pixels.push_back(px == CLR_INVALID ? 0 : px);
      }
  } else {
    // A window keeps no pixels: the recording carries what was copied (outside the source: black).
    CBitmap copied;
    if (CBitmap::IsValidSize(cx, cy) && copied.CreateBitmap(cx, cy)) {
      copied.CopyFrom(0, 0, cx, cy, *from, xSrc, ySrc);
      op.pixels = copied.Pixels();
    }
  }
  Record(std::move(op));
  return true;
}

COLORREF CDC::GetPixel(int x, int y) const {
  const CBitmap* b = GetCurrentBitmap();
  return b ? b->GetPixel(x, y) : CLR_INVALID;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  CBitmap* b = GetCurrentBitmap();
  return b && b->SetPixel(x, y, color) ? color : CLR_INVALID;
}

int CDC::GetDeviceCaps(int index) const {
  switch (index) {
  case LOGPIXELSX:
  case LOGPIXELSY:
    return kScreenPixelsPerInch;
  case BITSPIXEL:
    return 32;
  case PLANES:
    return 1;
  default:
    return 0;
  }
}

int CDC::DrawText(std::string_view text, CRect* rect, UINT format) {
  if (!rect)
    return 0;
  const CSize size = GetTextExtent(text);
  if (format & DT_CALCRECT) {
    rect->right = rect->left + size.cx;
    rect->bottom = rect->top + size.cy;
    return size.cy;
  }
  CDCOp op;
  op.kind = CDCOp::kText;
  op.rect = *rect;
  op.text = std::string(text);
  op.format = format;
  op.color = m_textColor;
  op.bkMode = m_bkMode;
  op.bkColor = m_bkColor;
  op.fontFace = m_font->GetFaceName();
  op.fontPoint10 = m_font->GetPointSize10();
  op.font = m_font->Log();
  if (CBitmap* b = GetCurrentBitmap())
    RasterShape(*b, op);
  Record(std::move(op));
  return size.cy;
}

int CDC::DrawText(std::string_view text, const CRect& rect, UINT format) {
  CRect r = rect;
  return DrawText(text, &r, format & ~DT_CALCRECT);
}

bool CDC::DrawFrameControl(const CRect& rect, UINT kind, UINT state) {
  CDCOp op;
  op.kind = CDCOp::kFrameControl;
  op.rect = rect;
  op.format = kind;
  op.state = state;
  Record(std::move(op));
  return true;
}

void CDC::DrawFocusRect(const CRect& rect) {
  CDCOp op;
  op.kind = CDCOp::kFocusRect;
  op.rect = rect;
  Record(std::move(op));
}

void CDC::Replay(const CDCRecording& recording) {
  // Brushes, pens and fonts of the recorded state, selected for each operation and dropped after.
  const CDCRecording copy = recording; // the recording may be this context's own
  for (const CDCOp& op : copy.ops) {
    CPen pen(op.penStyle, op.penWidth, op.color);
    CBrush brush(op.fillColor);
    CPen* oldPen = SelectObject(&pen);
    CBrush* oldBrush = SelectObject(op.filled ? &brush : CBrush::Null());
    const int oldMode = SetBkMode(op.bkMode ? op.bkMode : OPAQUE);
    const COLORREF oldBk = SetBkColor(op.bkColor);
    switch (op.kind) {
    case CDCOp::kLine:
      MoveTo(op.from);
      LineTo(op.to);
      break;
    case CDCOp::kEllipse:
      Ellipse(op.rect);
      break;
    case CDCOp::kRectangle:
      Rectangle(op.rect);
      break;
    case CDCOp::kFill: {
      CBrush fill(op.color);
      FillRect(op.rect, &fill);
      break;
    }
    case CDCOp::kPie:
      if (op.points.size() == 2)
        Pie(op.rect.left, op.rect.top, op.rect.right, op.rect.bottom, op.points[0].x, op.points[0].y, op.points[1].x,
            op.points[1].y);
      break;
    case CDCOp::kPolygon:
      Polygon(op.points.data(), static_cast<int>(op.points.size()));
      break;
    case CDCOp::kPolyline:
      Polyline(op.points.data(), static_cast<int>(op.points.size()));
      break;
    case CDCOp::kText: {
      CFont font;
      font.CreateFontIndirect(&op.font);
      CFont* oldFont = SelectObject(&font);
      const COLORREF oldText = SetTextColor(op.color);
      if (op.format == 0xFFFFFFFFu) {
        const UINT oldAlign = SetTextAlign(op.align);
        TextOut(op.from.x, op.from.y, op.text);
        SetTextAlign(oldAlign);
      } else {
        DrawText(op.text, op.rect, op.format);
      }
      SetTextColor(oldText);
      SelectObject(oldFont);
      break;
    }
    case CDCOp::kCopy:
      if (CBitmap* b = GetCurrentBitmap(); b && op.pixels.size() == static_cast<std::size_t>(op.rect.Width()) *
                                                                         static_cast<std::size_t>(op.rect.Height()))
        for (int r = 0; r < op.rect.Height(); ++r)
          for (int c = 0; c < op.rect.Width(); ++c)
            b->SetPixel(op.rect.left + c, op.rect.top + r, op.pixels[static_cast<std::size_t>(r) * op.rect.Width() + c]);
      Record(op);
      break;
    case CDCOp::kGradient: {
      TRIVERTEX v[2];
      v[0].x = op.format == GRADIENT_FILL_RECT_H ? op.rect.left : op.rect.left;
      v[0].y = op.rect.top;
      v[1].x = op.rect.right;
      v[1].y = op.rect.bottom;
      v[0].Red = static_cast<std::uint16_t>(GetRValue(op.color) << 8);
      v[0].Green = static_cast<std::uint16_t>(GetGValue(op.color) << 8);
      v[0].Blue = static_cast<std::uint16_t>(GetBValue(op.color) << 8);
      v[1].Red = static_cast<std::uint16_t>(GetRValue(op.fillColor) << 8);
      v[1].Green = static_cast<std::uint16_t>(GetGValue(op.fillColor) << 8);
      v[1].Blue = static_cast<std::uint16_t>(GetBValue(op.fillColor) << 8);
      GRADIENT_RECT g{0, 1};
      GradientFill(v, 2, &g, 1, op.format);
      break;
    }
    default:
      Record(op);
      break;
    }
    SetBkColor(oldBk);
    SetBkMode(oldMode);
    SelectObject(oldBrush);
    SelectObject(oldPen);
  }
}

namespace {

cairo_status_t AppendSvg(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool SaveSvgPicture(const CDCRecording& recording, CSize size, const std::string& path, std::string* error) {
  if (size.cx < 1 || size.cy < 1) {
    if (error)
      *error = path + ": the picture has no size";
    return false;
  }
  std::string bytes;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendSvg, &bytes, size.cx, size.cy);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX); // one unit a pixel, not a point
  cairo_t* cr = cairo_create(surface);
  const canvas::Target t{cr, false};
  for (const CDCOp& op : recording.ops) {
    switch (op.kind) {
    case CDCOp::kLine:
      canvas::Line(t, op);
      break;
    case CDCOp::kEllipse:
      canvas::Ellipse(t, op);
      break;
    case CDCOp::kRectangle:
      canvas::Rectangle(t, op);
      break;
    case CDCOp::kPie:
      canvas::Pie(t, op);
      break;
    case CDCOp::kPolygon:
      canvas::Polygon(t, op);
      break;
    case CDCOp::kPolyline:
      canvas::Polyline(t, op);
      break;
    case CDCOp::kText:
      canvas::Text(t, op);
      break;
    case CDCOp::kFill:
      canvas::SetColor(t, op.color);
      cairo_rectangle(cr, op.rect.left, op.rect.top, op.rect.Width(), op.rect.Height());
      cairo_fill(cr);
      break;
    case CDCOp::kCopy:
      canvas::Image(t, op);
      break;
    case CDCOp::kGradient:
      canvas::Gradient(t, op);
      break;
    default:
      break;
    }
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS || bytes.empty()) {
    if (error)
      *error = path + ": " + cairo_status_to_string(status);
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}

CPaintDC::~CPaintDC() {
  if (m_wnd)
    m_wnd->SetLastPaint(std::make_shared<const CDCRecording>(std::move(m_recording)));
}
