// CanvasPaint.h - drawing of lines, shapes, text and gradients with cairo and Pango, shared by the
// raster canvas of memory device contexts and the SVG pictures of their recordings.
//
// Coordinates are pixels; a pixel (x, y) covers the square [x, x + 1) x [y, y + 1), so lines and
// outlines run through pixel centres. Colours are COLORREF values: on a bitmap's pixels (cairo's
// 32-bit RGB surface over our 0x00BBGGRR words) red and blue are handed to cairo swapped, so that
// cairo writes our words directly; on any other surface they are handed as they are.
#pragma once

#include "ui/CDC.h"

#include <cairo.h>

namespace canvas {

// A cairo context on the pixels of a bitmap; the pixels' unused high byte is cleared again when it
// ends, so that every pixel is a plain COLORREF.
class BitmapCanvas {
public:
  explicit BitmapCanvas(CBitmap& bitmap);
  ~BitmapCanvas();
  BitmapCanvas(const BitmapCanvas&) = delete;
  BitmapCanvas& operator=(const BitmapCanvas&) = delete;
  cairo_t* Get() const { return m_cr; }

private:
  CBitmap& m_bitmap;
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cr = nullptr;
};

// How a context draws: colours swapped for a bitmap's pixels, antialiasing off there.
struct Target {
  cairo_t* cr = nullptr;
  bool swapRedBlue = false;
};

void SetColor(const Target& t, COLORREF c);
// Strokes the current path with the pen (width, dashes, caps and joins); nothing for PS_NULL.
void StrokeWithPen(const Target& t, int penStyle, int penWidth, COLORREF color);
void Ellipse(const Target& t, const CDCOp& op);
void Rectangle(const Target& t, const CDCOp& op);
void Pie(const Target& t, const CDCOp& op);
void Polygon(const Target& t, const CDCOp& op);
void Polyline(const Target& t, const CDCOp& op);
// A line of a pen wider than one pixel (or any line on a vector surface).
void Line(const Target& t, const CDCOp& op);
// Text at op.from with op.align (TextOut) or in op.rect with op.format (DrawText).
void Text(const Target& t, const CDCOp& op);
// The extent of one line of text in the font: width and cell height in pixels.
CSize MeasureText(const LOGFONT& font, std::string_view text);
// A copy's pixels placed at op.rect (vector surfaces).
void Image(const Target& t, const CDCOp& op);
void Gradient(const Target& t, const CDCOp& op);

} // namespace canvas
