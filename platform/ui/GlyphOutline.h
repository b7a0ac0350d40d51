// GlyphOutline.h - the shapes of a font's characters: their native outlines (contours of line and
// quadratic-spline records in 16.16 fixed-point pixels, y up from the baseline at the character's
// origin) and their one-bit bitmaps, from the installed fonts.
//
// The font is taken from a LOGFONT: its face name (an installed font holding the character is used
// when the named one does not), its height in pixels (negative: the character height, positive: the
// cell height; 0 counts as 12), weight 600 and above bold, and italic.
#pragma once

#include "ui/CDC.h"

#include <cstdint>
#include <vector>

// A 16.16 fixed-point value: 65536 is one pixel.
using GlyphFixed = std::int32_t;

struct GlyphPoint {
  GlyphFixed x = 0;
  GlyphFixed y = 0;
};

// One record of a contour, continuing from the end of the previous one (the contour's start for the
// first): a line record runs straight through its points; a quadratic-spline record holds the
// control points q0 .. qn-2 and the end point qn-1, with an on-curve point implied halfway between
// each two consecutive control points.
struct GlyphCurve {
  enum Kind { kLine = 1, kQSpline = 2 };
  Kind kind = kLine;
  std::vector<GlyphPoint> points;
};

struct GlyphContour {
  GlyphPoint start;
  std::vector<GlyphCurve> curves;
};

// What a character occupies: its ink box in pixels, the box's upper-left corner relative to the
// origin (y up), and the advance to the next character's origin.
struct GlyphMetrics {
  int blackBoxX = 0;
  int blackBoxY = 0;
  int originX = 0;
  int originY = 0;
  int cellIncX = 0;
  int cellIncY = 0;
};

// The outline of `ch` (a Unicode code point). False when no installed font gives the character.
// A blank character answers true with no contour.
bool GetGlyphOutline(const LOGFONT& font, char32_t ch, std::vector<GlyphContour>& contours, GlyphMetrics* metrics = nullptr);

// The one-bit bitmap of `ch` (unhinted, as the outline): metrics.blackBoxY rows of metrics.blackBoxX bits from the top row,
// each row padded to whole bytes, the leftmost pixel in the high bit of its byte.
bool GetGlyphBitmap(const LOGFONT& font, char32_t ch, std::vector<std::uint8_t>& bits, GlyphMetrics& metrics);
