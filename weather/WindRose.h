// WindRose.h - the geometry of the wind rose of a period's statistics, in the dialog's client pixels
// (y down): the scale rings as 16-cornered webs, and per direction the frequency (percent) and the
// mean speed as a filled triangle with a neighbouring direction or, alone, a 2-pixel line; and the
// drawing of the rose on a raster context.
#pragma once

#include "weather/WindStatistics.h"

#include "ui/UiDefs.h"

#include <string>
#include <vector>

class CDC;
class CFont;

constexpr COLORREF kWindRoseFrequencyColor = RGB(128, 128, 225);
constexpr COLORREF kWindRoseSpeedColor = RGB(128, 0, 64);

struct SWindRoseShape {
  enum Kind { kLine, kTriangle };
  Kind kind = kLine;
  int direction = 0;
  CPoint centre, point, neighbour; // the neighbour's point only for a triangle
  int penWidth = 1;                // 2 for a line, 1 for a triangle's black outline
  COLORREF color = 0;              // line colour or triangle fill
};

struct SWindRoseLayout {
  CRect area;      // the rose area, filled white
  int rings = 0;   // n; 0 when no frequency or speed is above 0
  int scaleMax = 0; // S = 5 n, percent or speed unit
  int radius = 0;  // R, pixels
  CPoint centre;
  std::vector<std::vector<CPoint>> webs; // ring i (outermost first): its 16 corners
  std::vector<SWindRoseShape> shapes;    // frequencies first, then speeds
  CRect legend;    // the last 130 × 130 pixels at the bottom right of the area
  // The direction names beside the corners of the outermost ring (north and south centred above and
  // below, the east half to the right, the west half to the left), in code order; their rectangles
  // are the hit areas of the directions.
  CRect labels[kWindDirections];
};

// The rose for `stats` in the result group box `group` (client pixels).
SWindRoseLayout LayoutWindRose(const CRect& group, const SWindStats& stats);
// The direction whose label holds the point, or -1.
int HitWindRoseLabel(const SWindRoseLayout& layout, CPoint point);
// The legend's lines above its box, top to bottom: current direction, its frequency in percent, its
// mean speed with the unit and the calm fraction in percent.
std::vector<std::string> WindRoseLegendLines(const SWindStats& stats, int current, const std::string& unit);
// The point at `radius` pixels from `centre` in the compass direction `code` (north up, clockwise).
CPoint WindRosePoint(CPoint centre, double radius, int code);

// Draws the rose on a memory context whose bitmap covers the rose area, `origin` being the area's
// top left corner in the layout's pixels: the area white, the rings in a black pen of one pixel with
// their scale values, the values' lines and triangles, the direction names (the current one green)
// and the legend, text in `font` (the dialog's font made 12 pixels high and bold by the caller).
void DrawWindRose(CDC& dc, const SWindRoseLayout& layout, const SWindStats& stats, int current,
                  const std::string& unit, CFont* font, CPoint origin);
// The font of the rose's texts: `base` (null: the system font) at a height of 12 pixels, bold.
void MakeWindRoseFont(const CFont* base, CFont& font);
