// GdiPlus.h - the 2D drawing of the chart windows with alpha colours, float coordinates, gradients,
// paths and hit-testing, on the same cairo and Pango canvas as the device contexts (CanvasPaint.h).
//
// Colours are 32-bit ARGB words (alpha in the top byte). Angles are degrees, 0 at the right and
// growing clockwise on screen; an arc or pie in a rectangle is a piece of the ellipse inscribed in
// it, its angles measured as true angles from the ellipse's centre. Paths fill by the alternate
// (even-odd) rule. Font sizes are points at 96 pixels per inch; an empty or unknown face falls back
// to the generic sans-serif family.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {

using ARGB = std::uint32_t;

enum class Status { Ok = 0, GenericError = 1, InvalidParameter = 2, OutOfMemory = 3 };

struct PointF {
  float X = 0, Y = 0;
};
struct RectF {
  float X = 0, Y = 0, Width = 0, Height = 0;
};

// Startup and shutdown of the drawing library: a token per successful start.
Status GdiplusStartup(std::uintptr_t* token);
void GdiplusShutdown(std::uintptr_t token);
// How many starts are not yet shut down.
int GdiplusStartCount();

// A figure list: lines, arcs, pies and ellipses, each drawn in the order added.
class GraphicsPath {
public:
  enum class Kind { Line, Arc, Pie, Ellipse, Close };
  struct Item {
    Kind kind;
    float a, b, c, d;     // line: x1 y1 x2 y2; others: the rectangle
    float start, sweep;   // arc and pie angles
    bool newFigure;       // starts a figure of its own (not connected to the one before)
  };
  void AddLine(float x1, float y1, float x2, float y2);
  void AddArc(const RectF& r, float start, float sweep);
  void AddPie(const RectF& r, float start, float sweep);
  void AddEllipse(const RectF& r);
  void CloseFigure();
  void StartFigure() { m_newFigure = true; }
  // Appends the figures of `other`; unconnected: they start figures of their own.
  void AddPath(const GraphicsPath& other);
  void Reset();
  bool Empty() const { return m_items.empty(); }
  const std::vector<Item>& Items() const { return m_items; }
  // Whether the point lies inside under the alternate fill rule.
  bool IsVisible(float x, float y) const;

private:
  std::vector<Item> m_items;
  bool m_newFigure = true;
};

// A solid colour, or a linear gradient between two points (tiled beyond them).
class Brush {
public:
  static Brush Solid(ARGB color) { return Brush(color, color, {}, {}, false); }
  static Brush Linear(PointF from, PointF to, ARGB c1, ARGB c2) { return Brush(c1, c2, from, to, true); }
  void SetColor(ARGB c) { m_c1 = m_c2 = c; }
  void SetLinearColors(ARGB c1, ARGB c2) { m_c1 = c1, m_c2 = c2; }
  bool IsGradient() const { return m_gradient; }
  ARGB Color1() const { return m_c1; }
  ARGB Color2() const { return m_c2; }
  PointF From() const { return m_from; }
  PointF To() const { return m_to; }

private:
  Brush(ARGB c1, ARGB c2, PointF from, PointF to, bool gradient) : m_c1(c1), m_c2(c2), m_from(from), m_to(to), m_gradient(gradient) {}
  ARGB m_c1, m_c2;
  PointF m_from, m_to;
  bool m_gradient;
};

// A pen: a width in pixels and a colour, or a brush filling its stroke.
class Pen {
public:
  Pen(ARGB color, float width) : m_brush(Brush::Solid(color)), m_width(width) {}
  Pen(const Brush& brush, float width) : m_brush(brush), m_width(width) {}
  void SetColor(ARGB c) { m_brush = Brush::Solid(c); }
  void SetBrush(const Brush& b) { m_brush = b; }
  const Brush& GetBrush() const { return m_brush; }
  float Width() const { return m_width; }

private:
  Brush m_brush;
  float m_width;
};

// Style bits of a font.
constexpr int FontStyleBold = 1;
constexpr int FontStyleItalic = 2;
constexpr int FontStyleUnderline = 4;
constexpr int FontStyleStrikeout = 8;

struct Font {
  std::string face;
  float points = 10;
  int style = 0;
};

// A 32-bit ARGB picture of width x height pixels, transparent black when made.
class Bitmap {
public:
  Bitmap(int width, int height);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  bool Ok() const { return m_surface != nullptr; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The pixel at (x, y) as straight (not premultiplied) ARGB; 0 outside.
  ARGB GetPixel(int x, int y) const;
  void* Surface() const { return m_surface; }

private:
  int m_width, m_height;
  void* m_surface = nullptr;
};

// Drawing on a bitmap, antialiased.
class Graphics {
public:
  explicit Graphics(Bitmap& target);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  bool Ok() const { return m_cr != nullptr; }

  void Clear(ARGB color);
  void FillRectangle(const Brush& b, const RectF& r);
  void DrawRectangle(const Pen& p, const RectF& r);
  void FillPath(const Brush& b, const GraphicsPath& path);
  void DrawPath(const Pen& p, const GraphicsPath& path);
  void FillPie(const Brush& b, const RectF& r, float start, float sweep);
  void DrawPie(const Pen& p, const RectF& r, float start, float sweep);
  void FillEllipse(const Brush& b, const RectF& r);
  void DrawEllipse(const Pen& p, const RectF& r);
  void DrawLine(const Pen& p, float x1, float y1, float x2, float y2);
  // The extent of one line of text (width and height in pixels).
  RectF MeasureString(const std::string& text, const Font& font, PointF origin) const;
  // Text from the top-left corner of `layout`; with `clip` it is cut at the rectangle and, past its
  // width, lines that do not fit whole are left out.
  void DrawString(const std::string& text, const Font& font, const RectF& layout, const Brush& b, bool clip);

private:
  void* m_cr = nullptr;
};

} // namespace Gdiplus
