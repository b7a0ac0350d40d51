// CSlide.h - a slide: a vector picture of lines, filled polygons and texts, read from a slide file
// (".sld") and painted scaled into a rectangle.
//
// A slide file is UTF-8 text, one record a line; blank lines and lines beginning with "#" are
// skipped, words are separated by blanks. The first record states the drawing's extent; every
// coordinate is in slide units, x to the right and y upwards from the lower-left corner:
//   SLIDE <width> <height>         the extent (both above 0); the first record, once
//   COLOR <r> <g> <b>              the colour of the records that follow (0 to 255 each)
//   COLOR FOREGROUND               the painter's foreground colour (the colour before any COLOR)
//   WIDTH <w>                      the pen width of lines in slide units (0: one pixel, the start)
//   LINETYPE SOLID|DASH|DOT        the pen's pattern (SOLID at the start)
//   STYLE NORMAL|BOLD|ITALIC|BOLDITALIC   the texts' style (NORMAL at the start)
//   LINE <x1> <y1> <x2> <y2> ...   a polyline through two or more points
//   FILL <x1> <y1> <x2> <y2> <x3> <y3> ...   a polygon of three or more points, filled in the
//                                  colour (alternate rule), without outline
//   TEXT <x> <y> <height> L|C|R <text>   a line of text (the rest of the line, blanks kept) whose
//                                  baseline starts (L), is centred (C) or ends (R) at (x, y); the
//                                  height is the font's character height
// Every number must be finite; a file breaking a rule is refused whole with its line named. Texts
// are drawn in the face kSlideFontFace.
#pragma once

#include "ui/UiDefs.h"

#include <cstdint>
#include <string>
#include <vector>

class CDC;

constexpr const char* kSlideFontFace = "WenQuanYi Zen Hei";
// More records than this are refused: a slide is a small picture.
constexpr std::size_t kSlideMaxRecords = 100000;

struct SSlidePoint {
  double x = 0, y = 0;
};

struct SSlideRecord {
  enum Kind { kColor, kWidth, kLineType, kStyle, kLine, kFill, kText };
  Kind kind = kLine;
  std::vector<SSlidePoint> points; // kLine, kFill; kText: its reference point
  bool foreground = false;         // kColor: the painter's foreground
  COLORREF color = 0;              // kColor
  double value = 0;                // kWidth: width; kText: height
  int code = 0;                    // kLineType: 0 solid, 1 dash, 2 dot; kStyle: bit 1 bold, bit 2 italic;
                                   // kText: 0 left, 1 centre, 2 right
  std::string text;                // kText
};

class CSlide {
public:
  // Reads a slide file's text; false with "第N行：<reason>" in `error`, the slide left empty.
  bool Parse(const std::string& text, std::string& error);
  // Reads a slide file; false with "<path>：<reason>" in `error` (ReadFileBytes's reason when the
  // file cannot be read).
  bool Load(const std::string& path, std::string& error);
  // The slide file's text of the records (Parse of it gives the same slide).
  std::string ToText() const;

  // Paints the background colour over `rect`, then the slide scaled to fit it (the same scale both
  // ways, centred); false for an empty slide or rectangle. Lines and fills are clipped to the
  // rectangle with a margin of its own size on every side first, texts placed beyond that margin
  // are left out, so a point far outside costs nothing.
  bool Paint(CDC& dc, const CRect& rect, COLORREF background, COLORREF foreground) const;

  double Width() const { return m_width; }
  double Height() const { return m_height; }
  const std::vector<SSlideRecord>& Records() const { return m_records; }
  bool Empty() const { return m_width <= 0 || m_height <= 0; }

private:
  double m_width = 0, m_height = 0;
  std::vector<SSlideRecord> m_records;
};
