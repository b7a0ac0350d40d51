// GdiPlus.cpp - paths, brushes, bitmaps and drawing on cairo, text on Pango.
#include "ui/GdiPlus.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace Gdiplus {

namespace {

std::atomic<int> g_starts{0};
std::atomic<std::uintptr_t> g_nextToken{1};

constexpr double kRad = std::numbers::pi / 180.0;

cairo_t* Cr(void* p) { return static_cast<cairo_t*>(p); }

// The ellipse parameter of the point at true angle `deg` (radians), kept within a quarter turn of
// the angle so that a sweep keeps its turns.
double Param(double deg, double rx, double ry) {
  const double th = deg * kRad;
  if (rx <= 0 || ry <= 0)
    return th;
  const double t = std::atan2(rx * std::sin(th), ry * std::cos(th));
  return th + std::remainder(t - th, 2 * std::numbers::pi);
}

// Appends the arc as line pieces, joined to the current point when `join`.
void ArcTo(cairo_t* cr, const GraphicsPath::Item& it, bool join) {
  const double rx = it.c / 2.0, ry = it.d / 2.0;
  const double cx = it.a + rx, cy = it.b + ry;
  const double t0 = Param(it.start, rx, ry);
  const double t1 = Param(static_cast<double>(it.start) + it.sweep, rx, ry);
  const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(static_cast<double>(it.sweep)))));
  for (int i = 0; i <= steps; ++i) {
    const double t = t0 + (t1 - t0) * i / steps;
    const double x = cx + rx * std::cos(t), y = cy + ry * std::sin(t);
    if (i == 0 && !join)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
}

void Append(cairo_t* cr, const std::vector<GraphicsPath::Item>& items) {
  for (const auto& it : items) {
    const bool join = !it.newFigure && cairo_has_current_point(cr);
    switch (it.kind) {
    case GraphicsPath::Kind::Line:
      if (join)
        cairo_line_to(cr, it.a, it.b);
      else
        cairo_move_to(cr, it.a, it.b);
      cairo_line_to(cr, it.c, it.d);
      break;
    case GraphicsPath::Kind::Arc:
      ArcTo(cr, it, join);
      break;
    case GraphicsPath::Kind::Pie:
      cairo_new_sub_path(cr);
      cairo_move_to(cr, it.a + it.c / 2.0, it.b + it.d / 2.0);
      if (std::fabs(it.sweep) >= 360.0f) { // a whole ellipse: no spoke
        cairo_new_sub_path(cr);
        ArcTo(cr, it, false);
      } else {
        ArcTo(cr, it, true);
      }
      cairo_close_path(cr);
      break;
    case GraphicsPath::Kind::Ellipse: {
      GraphicsPath::Item whole = it;
      whole.start = 0, whole.sweep = 360;
      cairo_new_sub_path(cr);
      ArcTo(cr, whole, false);
      cairo_close_path(cr);
      break;
    }
    case GraphicsPath::Kind::Close:
      cairo_close_path(cr);
      break;
    }
  }
}

void SetSource(cairo_t* cr, const Brush& b) {
  auto channel = [](ARGB c, int shift) { return ((c >> shift) & 0xFF) / 255.0; };
  if (!b.IsGradient() || b.Color1() == b.Color2()) {
    const ARGB c = b.Color1();
    cairo_set_source_rgba(cr, channel(c, 16), channel(c, 8), channel(c, 0), channel(c, 24));
    return;
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(b.From().X, b.From().Y, b.To().X, b.To().Y);
  for (int i = 0; i < 2; ++i) {
    const ARGB c = i ? b.Color2() : b.Color1();
    cairo_pattern_add_color_stop_rgba(p, i, channel(c, 16), channel(c, 8), channel(c, 0), channel(c, 24));
  }
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const Font& font) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, font.face.empty() ? "Sans" : font.face.c_str());
  pango_font_description_set_weight(desc, (font.style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(desc, (font.style & FontStyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(desc, std::max(1.0, font.points * 96.0 / 72.0) * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (font.style & (FontStyleUnderline | FontStyleStrikeout)) {
    PangoAttrList* attrs = pango_attr_list_new();
    if (font.style & FontStyleUnderline)
      pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.style & FontStyleStrikeout)
      pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

} // namespace

Status GdiplusStartup(std::uintptr_t* token) {
  if (!token)
    return Status::InvalidParameter;
  *token = g_nextToken++;
  ++g_starts;
  return Status::Ok;
}

void GdiplusShutdown(std::uintptr_t token) {
  if (token)
    --g_starts;
}

int GdiplusStartCount() { return g_starts; }

void GraphicsPath::AddLine(float x1, float y1, float x2, float y2) {
  m_items.push_back({Kind::Line, x1, y1, x2, y2, 0, 0, m_newFigure});
  m_newFigure = false;
}

void GraphicsPath::AddArc(const RectF& r, float start, float sweep) {
  m_items.push_back({Kind::Arc, r.X, r.Y, r.Width, r.Height, start, sweep, m_newFigure});
  m_newFigure = false;
}

void GraphicsPath::AddPie(const RectF& r, float start, float sweep) {
  m_items.push_back({Kind::Pie, r.X, r.Y, r.Width, r.Height, start, sweep, true});
  m_newFigure = true;
}

void GraphicsPath::AddEllipse(const RectF& r) {
  m_items.push_back({Kind::Ellipse, r.X, r.Y, r.Width, r.Height, 0, 360, true});
  m_newFigure = true;
}

void GraphicsPath::CloseFigure() {
  m_items.push_back({Kind::Close, 0, 0, 0, 0, 0, 0, false});
  m_newFigure = true;
}

void GraphicsPath::AddPath(const GraphicsPath& other) {
  for (Item it : other.m_items) {
    m_items.push_back(it);
  }
  if (!other.m_items.empty()) {
    // the first figure of `other` stands apart from ours
    m_items[m_items.size() - other.m_items.size()].newFigure = true;
  }
  m_newFigure = true;
}

void GraphicsPath::Reset() {
  m_items.clear();
  m_newFigure = true;
}

bool GraphicsPath::IsVisible(float x, float y) const {
  if (m_items.empty())
    return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Append(cr, m_items);
  const bool in = cairo_in_fill(cr, x, y);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return in;
}

Bitmap::Bitmap(int width, int height) : m_width(width), m_height(height) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384)
    return;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return;
  }
  m_surface = s;
}

Bitmap::~Bitmap() {
  if (m_surface)
    cairo_surface_destroy(static_cast<cairo_surface_t*>(m_surface));
}

ARGB Bitmap::GetPixel(int x, int y) const {
  if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height)
    return 0;
  auto* s = static_cast<cairo_surface_t*>(m_surface);
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
  ARGB p = 0;
  std::copy_n(row + static_cast<std::ptrdiff_t>(x) * 4, 4, reinterpret_cast<unsigned char*>(&p));
  const ARGB a = p >> 24;
  if (a == 0 || a == 255)
    return p;
  auto un = [a](ARGB c) { return std::min<ARGB>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

Graphics::Graphics(Bitmap& target) {
  if (!target.Ok())
    return;
  cairo_t* cr = cairo_create(static_cast<cairo_surface_t*>(target.Surface()));
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    return;
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  m_cr = cr;
}

Graphics::~Graphics() {
  if (m_cr) {
    cairo_surface_flush(cairo_get_target(Cr(m_cr)));
    cairo_destroy(Cr(m_cr));
  }
}

void Graphics::Clear(ARGB color) {
  if (!m_cr)
    return;
  cairo_t* cr = Cr(m_cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSource(cr, Brush::Solid(color));
  cairo_paint(cr);
  cairo_restore(cr);
}

void Graphics::FillRectangle(const Brush& b, const RectF& r) {
  GraphicsPath p;
  p.AddLine(r.X, r.Y, r.X + r.Width, r.Y);
  p.AddLine(r.X + r.Width, r.Y + r.Height, r.X, r.Y + r.Height);
  p.CloseFigure();
  FillPath(b, p);
}

void Graphics::DrawRectangle(const Pen& pen, const RectF& r) {
  GraphicsPath p;
  p.AddLine(r.X, r.Y, r.X + r.Width, r.Y);
  p.AddLine(r.X + r.Width, r.Y + r.Height, r.X, r.Y + r.Height);
  p.CloseFigure();
  DrawPath(pen, p);
}

void Graphics::FillPath(const Brush& b, const GraphicsPath& path) {
  if (!m_cr)
    return;
  cairo_t* cr = Cr(m_cr);
  cairo_new_path(cr);
  Append(cr, path.Items());
  SetSource(cr, b);
  cairo_fill(cr);
}

void Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) {
  if (!m_cr)
    return;
  cairo_t* cr = Cr(m_cr);
  cairo_new_path(cr);
  Append(cr, path.Items());
  SetSource(cr, pen.GetBrush());
  cairo_set_line_width(cr, std::max(0.01f, pen.Width()));
  cairo_stroke(cr);
}

void Graphics::FillPie(const Brush& b, const RectF& r, float start, float sweep) {
  GraphicsPath p;
  p.AddPie(r, start, sweep);
  FillPath(b, p);
}

void Graphics::DrawPie(const Pen& pen, const RectF& r, float start, float sweep) {
  GraphicsPath p;
  p.AddPie(r, start, sweep);
  DrawPath(pen, p);
}

void Graphics::FillEllipse(const Brush& b, const RectF& r) {
  GraphicsPath p;
  p.AddEllipse(r);
  FillPath(b, p);
}

void Graphics::DrawEllipse(const Pen& pen, const RectF& r) {
  GraphicsPath p;
  p.AddEllipse(r);
  DrawPath(pen, p);
}

void Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
  GraphicsPath p;
  p.AddLine(x1, y1, x2, y2);
  DrawPath(pen, p);
}

RectF Graphics::MeasureString(const std::string& text, const Font& font, PointF origin) const {
  if (!m_cr)
    return {origin.X, origin.Y, 0, 0};
  PangoLayout* layout = MakeLayout(Cr(m_cr), text, font);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return {origin.X, origin.Y, static_cast<float>(w), static_cast<float>(h)};
}

void Graphics::DrawString(const std::string& text, const Font& font, const RectF& r, const Brush& b, bool clip) {
  if (!m_cr)
    return;
  cairo_t* cr = Cr(m_cr);
  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, r.X, r.Y, r.Width, r.Height);
    cairo_clip(cr);
  }
  cairo_new_path(cr);
  PangoLayout* layout = MakeLayout(cr, text, font);
  SetSource(cr, b);
  cairo_move_to(cr, r.X, r.Y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_restore(cr);
}

} // namespace Gdiplus
