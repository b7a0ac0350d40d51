// ColorRuler.h - the colour ruler of the temperature-field view: its box of pixels over the field,
// the mouse handling that moves and resizes the box, and the layout of the bar and its labels.
//
// Positions are client pixels (y downwards); the drawing maps each through the view's window-to-
// model mapping so that the ruler stays fixed on the screen. Temperatures are °C; -100 is the
// no-value mark.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The cursor a ruler hit asks for.
enum class RulerCursor { kCross, kArrow, kSizeNS, kSizeNWSE, kSizeWE, kSizeNESW, kSizeAll };

// What a hit test asks of the control.
struct RulerHitResult {
  bool invalidate = false;            // the hit code changed
  std::optional<RulerCursor> cursor;  // the window class cursor to set, when it changes
};

class ColorRuler {
public:
  // The box: client pixels.
  int m_left = 5;
  int m_top = 5;
  int m_height = 250;
  int m_width = 90;
  // Mouse position inside the box when a move started.
  double m_grabX = 0.0;
  double m_grabY = 0.0;
  // Where the mouse is over the box: 1 bottom-left, 2 left, 3 top-left, 4 top, 5 top-right,
  // 6 right, 7 bottom-right, 8 bottom, 9 inside, 0 elsewhere.
  int m_hitCode = 0;
  // A resize of the box is under way.
  bool m_dragging = false;

  // The hit code of (x, y) against the box, without changing anything.
  int HitCodeAt(int x, int y) const;
  // Updates the hit code for a mouse move in display mode `mode`.
  RulerHitResult HitTestRuler(int x, int y, int mode);
  // Moves the edge or corner named by the hit code to (x, y). A width is taken only above 45
  // pixels and a height only above 200; a left or top edge moves only with its accepted size.
  void ResizeRuler(int x, int y);
  // Starts a move: the grab offset becomes (x - left, y - top).
  void StartMove(int x, int y);
  // A move step: the box follows the mouse, kept at least at (1, 1) and then inside the client
  // area (a box wider or higher than the client area goes to client size - box size).
  void MoveRuler(int x, int y, int clientWidth, int clientHeight);
  // The box height follows a new control height (the ratio shared by all views).
  void FollowControlHeight(int controlHeight);

  // Ruler height / control height of the first view sized, shared by all views; 0 until then.
  static double& HeightRatio();
  // The display mode of the last hit test of any view; empty before the first.
  static std::optional<int>& LastHitMode();
};

// Cursor for a hit code: sizing arrows on the edges and corners, the four-way arrow inside, and
// outside the cross (modes 0, 1) or the arrow (modes 2, 3).
RulerCursor RulerCursorFor(int hitCode, int mode);

// One colour interval of the bar: its window rows and its colouring.
struct RulerInterval {
  double top = 0.0;              // window y of the upper edge
  double bottom = 0.0;           // window y of the lower edge
  double topTemperature = 0.0;   // smooth display: the upper edge's temperature
  double bottomTemperature = 0.0;// smooth display: the lower edge's temperature
  bool drawn = true;             // smooth display: false when an edge meets the no-value mark
  unsigned long colour = 0;      // iso-band display: the interval's flat colour
};

// One label: its text and the window y of the limit it names (the text is centred on it).
struct RulerLabel {
  std::string text;
  double limitY = 0.0;
};

// Where the ruler's parts go for one paint (colours by the current g_dMax / g_dMin, which the
// caller sets to the view's limits for the pass).
struct RulerLayout {
  int unit = 0;          // u = round(H / 50)
  int barTop = 0;        // top + 2u, or top + 7u with the minimum entry
  int barHeight = 0;     // H - 3u - top margin
  int barWidth = 0;      // round(0.2 * W)
  double rowHeight = 0;  // barHeight / n
  std::vector<RulerInterval> intervals;
  std::vector<double> lineYs;      // iso-band display with at most 30 intervals: the band limits
  std::vector<RulerLabel> labels;  // min(n, 15) + 1 of them
  std::string longestText;         // the widest of the n + 1 limit texts, which fixes the font
  int labelWidthLimit = 0;         // round(0.7 * (W - Wb - 5))
  int labelHeightLimit = 0;        // round(0.7 * label step)
};

// The layout of `ruler`'s box for n intervals from tmax down to tmin in display mode `mode`
// (2 smooth, 3 iso-band). Nothing for n < 1.
RulerLayout LayoutColorRuler(const ColorRuler& ruler, int n, double tmax, double tmin, int mode, bool showMinimum);

// A label font: height and character width in pixels.
struct LabelFont {
  int height = 0;
  int charWidth = 0;
};

struct TextSize {
  int cx = 0;
  int cy = 0;
};

// The label font search: `fit` makes and selects a font and measures `text` with it (false when it
// cannot). The first font is the height limit tall; when that text is too wide, narrower fonts
// (width limit / c characters, for c from the text length up) are tried until the text fits both
// limits. Returns the last measured size; (1, 1) without any font when a limit is 1 or less.
template <class Fit>
TextSize FitLabelFontWith(int textLength, int widthLimit, int heightLimit, Fit&& fit);

// Round to the nearest integer, halves away from zero.
int RoundHalfAway(double v);

template <class Fit>
TextSize FitLabelFontWith(int textLength, int widthLimit, int heightLimit, Fit&& fit) {
  if (widthLimit <= 1 || heightLimit <= 1) return {1, 1};
  TextSize size;
  if (!fit(LabelFont{heightLimit, RoundHalfAway(0.6 * heightLimit)}, size)) return size;
  if (size.cx <= widthLimit) return size;
  for (int c = textLength < 1 ? 1 : textLength; size.cx > widthLimit || size.cy > heightLimit; ++c) {
    const int charWidth = RoundHalfAway(static_cast<double>(widthLimit) / c);
    const int height = RoundHalfAway(charWidth / 0.6);
    if (charWidth < 1 || height < 1) break;
    TextSize measured;
    if (!fit(LabelFont{height, charWidth}, measured)) break;
    size = measured;
  }
  return size;
}
